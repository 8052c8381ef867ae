#pragma once
// Walks a shown window with the Tab key alone, as a user does, and looks at every stop.
#include <QStringList>

class QWidget;

namespace testsupport {

struct PercursoTab {
    QStringList paradas;   // the stops in Tab order, by object name (class when unnamed)
    QStringList semMarca;  // the stops that look the same with and without the focus
};

// From the window's focused control (its first stop when none has the focus), Tab by Tab
// until a stop comes round again: each stop is grabbed focused and again after the Tab that
// leaves it.
PercursoTab percorreComTab(QWidget* janela);

}  // namespace testsupport
