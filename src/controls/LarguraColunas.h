#pragma once
// Column widths of a grid over a record set: each column as wide as its contents, but where
// they pass the grid's width the long text columns (names, descriptions) give way, so that
// codes, keys and mapping columns stay in sight; a long column clips its text.
class QTableView;

// Sizes every column to its contents, then fits them with EncaixaColunas.
void AjustaLarguraColunas(QTableView* grade);
// Narrows the long text columns, each in proportion to its width and never below its
// title, until all columns fit the grid's width (as far as the titles allow).
void EncaixaColunas(QTableView* grade);
