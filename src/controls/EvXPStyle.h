#pragma once
// The program's own look: flat one-pixel frames, soft gradients and hot-tracking on the
// standard controls and on the menus of the windows. The component decides which widgets get
// the look (the recognised controls of a window when the window is first shown, never a
// control inside one carrying the skip tag); an application style over Fusion draws them.
#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;
class QTableView;

class TEvXPStyle : public QObject {
    Q_OBJECT
public:
    // Installs the look as the application's style (the application owns it).
    explicit TEvXPStyle(QObject* owner = nullptr);
    // Leaves a plain Fusion style in its place.
    ~TEvXPStyle() override;

    bool Active() const { return FActive; }
    // True restyles every window now open; false only stops windows shown later.
    void setActive(bool ativo);
    int SkipTag() const { return FSkipTag; }
    void setSkipTag(int tag);

    // Sets the named colour for every window; another name changes nothing. No repaint.
    static void ChangeColor(const QString& nome, const QColor& cor);
    // Gives the look to the recognised controls below the widget.
    void InitControls(QWidget* janela);
    // Gives the look to the menu bar and menus the window holds now.
    void InitMenus(QWidget* janela);

    // Whether the look is drawn on this widget now (given, and not inside a skipped control).
    static bool restilizado(const QWidget* w);
    // The grid's sort mark for a column: 0 none, 1 ascending, 2 descending.
    static int GridSortState(const QTableView* grade, int coluna);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void InitAll();
    bool FActive = true;
    int FSkipTag = 0;
    bool FPintandoVista = false;  // a view paints itself before its focus mark goes on
};
