#pragma once
// The base maintenance window: the title panel, the top row of button panels (Inserir,
// Alterar, Excluir, Localizar, Imprimir), the bottom row (Confirmar, Cancelar, Sair), and
// the body between them where each screen lays its controls. It switches between browsing
// and editing (DesabilitaEdicao, HabilitaEdicao), and after every switch calls the
// screen's hook. Esc clicks whichever of Cancelar and Sair is enabled (so it never drops an
// edit by closing); no button is a default button, so Enter presses none; in the controls
// given to navegaComTeclas Enter and Down go to the next control, Up to the previous one.
// Closing the window by its close box writes nothing.
#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <initializer_list>

class QFrame;
class QLabel;
class TImageList;

// A bit button: hand cursor, never a default button; with `glifoAcima` the glyph stands
// above the caption.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QString& nome, const QString& texto, QWidget* parent, bool glifoAcima = false);
    // The glyph from an image list as an enabled/disabled pair.
    void setGlifo(const TImageList& lista, int ativo, int inativo);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool glifoAcima_;
};

// A title panel: white bold caption on the teal gradient.
QLabel* CriaPainelTitulo(const QString& nome, const QString& texto, QWidget* parent);

class TFormBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* parent = nullptr);
    ~TFormBase() override;

    QLabel* PnTitulo;
    QFrame* PnInc;
    QWidget* pnlBtnIncluir;
    QWidget* pnlBtnAlterar;
    QWidget* pnlBtnExcluir;
    QWidget* pnlBtnLocalizar;
    QWidget* pnlBtnImprimir;
    TBitBtn* BtnIncluir;
    TBitBtn* BtnAlterar;
    TBitBtn* BtnExcluir;
    TBitBtn* BtnLocalizar;
    TBitBtn* BtnImprimir;
    // Where the screen lays its controls.
    QWidget* Corpo;
    QFrame* PnConf;
    QWidget* pnButton;
    QWidget* pnlBtnOk;
    QWidget* pnlBtnCancel;
    QWidget* pnlBtnSair;
    TBitBtn* BtnOk;
    TBitBtn* BtnCancel;
    TBitBtn* BtnSair;

    // The caption of the title panel (it starts with three blanks).
    void setTitulo(const QString& titulo);

    // Browse state (DesabilitaEdicao) or edit state (HabilitaEdicao), then aposTroca.
    void ModoNavegacao();
    void ModoEdicao();
    bool EmEdicao() const { return emEdicao_; }

    // Chains the controls in tab order as given; Enter and Down move the focus to the next
    // control in tab order, Up to the previous.
    void navegaComTeclas(std::initializer_list<QWidget*> controles);

    // Sair: closes the window with the cancel result.
    void BtnSairClick();

protected:
    // Runs once, when the window is first shown, after the caption was set.
    virtual void FormShow() {}
    // After every switch between browsing and editing.
    virtual void aposTroca(bool edicao) { (void)edicao; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mostrada_ = false;
    bool emEdicao_ = false;
    // The controls given to navegaComTeclas: only they turn Enter and arrows into Tab.
    QSet<const QObject*> navegaveis_;
};
