#pragma once
// Column widths of the program's lists and grids. Each column has a base width: the width the
// window's design gives it, scaled from the 8-point dialog font it was drawn for to the
// program's, or, for a grid over a record set, the width of its contents. A column is as wide
// as its base and its texts need; the room the view has beyond that goes to its text columns
// (in proportion to their widths), never to short codes and numbers. Short of room, columns
// wider than their texts give way first, so that no column cuts a text while another has room
// for it; then a grid's long text columns (names, descriptions) give way, never below their
// titles, so that codes, keys and mapping columns stay in sight; a list keeps its texts whole
// and scrolls. A cut cell shows its whole text on hover (plat::ItemDelegate). A width set
// later by the program becomes that column's base; one the user drags holds as it is.
#include <vector>

class QAbstractItemView;
class QFont;
class QTableView;
class QTreeView;

// The width that `largura` pixels laid out for an 8-point dialog font whose letters are 6
// pixels wide on average take in `fonte`.
int LarguraNaFonte(int largura, const QFont& fonte);

// Gives the list the designed widths (scaled to its font, never narrower than their titles)
// and its spare room to the columns `texto`. Its texts are measured as rows come and change.
void DistribuiColunas(QTreeView* lista, const std::vector<int>& larguras,
                      const std::vector<int>& texto);

// Sizes every column to its contents and fits them to the grid as above.
void AjustaLarguraColunas(QTableView* grade);
// Fits the columns again after the program changed some widths (which become their bases).
void EncaixaColunas(QTableView* grade);

// How much wider the grid must be for every column to show at its base width and whole
// (its whole contents after AjustaLarguraColunas), a vertical scroll bar included; 0 when it
// is wide enough.
int FaltaParaAsColunas(QTableView* grade);
