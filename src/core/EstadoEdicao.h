#pragma once
// Switches a maintenance window between browsing and editing: every control the window
// holds (in creation order) is enabled or disabled, coloured and cleared by its class, its
// tag (2, 55, 99) and, for buttons, its name. Controls are matched by class name, so that
// the data-aware controls (src/controls) are told apart without this library depending on
// them. Only the window's own controls are visited: the parts of a composite control (a
// date edit's button, a spin box's or editable combo box's line edit, a grid's cell
// editor) and other windows (a calendar window) are left alone.
#include <QColor>

class QWidget;

// Colours of the switch.
QColor CorSomenteLeitura();  // #E8E8E8: a data control that cannot be typed into
QColor CorJanela();          // the system's window colour: one that can
QColor CorGradeAtiva();      // #EFEFE6: a grid in its active colour
QColor CorFaceBotao();       // the system's button face: a grid in its passive colour
// The window's background colour.
void PintaJanela(QWidget* janela, const QColor& cor);

// Browse state.
void DesabilitaEdicao(QWidget* janela);
// Edit state.
void HabilitaEdicao(QWidget* janela);

// The background colour the switch gave a control (its palette's base).
QColor CorDeFundo(const QWidget* controle);
