#pragma once
// The main window: an MDI frame with the top band, the group bar of actions on the left and
// the status bar. When first shown it connects, shows the client and the fiscal year and
// imports the court's reference tables when the year has none. Its buttons open the
// generator as its only child window, show the last error log and open the maintenance
// windows modally.
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QWidget;
class TFrmGerador;
class TLetreiro;

class TFrmPrincipalNOVRA2018 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalNOVRA2018(QWidget* parent = nullptr);
    ~TFrmPrincipalNOVRA2018() override;

    // Top band.
    QWidget* RzPanel1;
    QLabel* Image7;
    QLabel* lblAno;
    QToolButton* SpeedButton1;  // "Sair"
    // Group bar: "Geração" and "Parâmetros".
    QWidget* RzGroupBar1;
    QToolButton* SpeedButton3;   // "Gerador XML"
    QToolButton* SpeedButton7;   // "Log de Erros"
    QToolButton* SpeedButton2;   // "Tipo Unid.Orçam."
    QToolButton* SpeedButton4;   // "Tipo Conta Banc."
    QToolButton* SpeedButton5;   // "Vinculo NOVRA"
    QToolButton* SpeedButton6;   // "Cad. Vinculo"
    QToolButton* SpeedButton8;   // "Tipo Ficha Extra"
    QToolButton* SpeedButton10;  // "Receitas Deduç." (hidden)
    QToolButton* SpeedButton9;   // "Publ. RGF/RREO"
    QToolButton* SpeedButton11;  // "Unidade Gestora"
    // Status bar panes, from the left.
    QLabel* VRS;
    QLabel* Exerc;
    TLetreiro* Letreiro;
    QLabel* Scliente;
    // Client area: while no child window is open PCenter covers the MDI area, centred by the
    // side panels; hidden with them while a child is open.
    QWidget* PLeft;
    QWidget* PCenter;
    QWidget* PRight;
    QMdiArea* mdiArea;

    // Opens a window as the single maximized child window: the child open before is closed
    // and freed first (when it refuses to close, nothing changes). Returns the new window.
    QWidget* ABRE(const std::function<QWidget*()>& criaJanela);
    template <class T>
    void ABRE(QPointer<T>& referencia) {
        referencia = static_cast<T*>(ABRE([] { return new T(); }));
    }

    // The visible child window, or nullptr.
    QMdiSubWindow* filhaVisivel() const;

    // Width of each side panel for a window of that width: half of what exceeds 1024
    // pixels, halves away from zero; 0 for narrower windows.
    static int larguraLateral(int larguraJanela);

    // Button handlers (the buttons call them).
    void SpeedButton3Click();  // Gerador XML
    void SpeedButton7Click();  // Log de Erros
    void SpeedButton1Click();  // Sair
    void SpeedButton6Click();  // Cad. Vinculo
    void SpeedButton9Click();  // Publ. RGF/RREO

    // Runs a maintenance window modally, centred on this window, and frees it (nothing
    // while a generation run is in progress).
    void abreModal(const std::function<QDialog*(QWidget*)>& criaJanela);

    // While a generation run is in progress the buttons are disabled: nothing may close or
    // replace the generator under it.
    bool execucaoEmAndamento() const;

    // SIGTERM, SIGINT or SIGHUP: the program ends as "Sair" ends it, without asking; a run
    // in progress stops at its next test of the cancel flag, leaving no half-written file.
    // The exit status is 128 + the signal's number.
    void EncerraPorSinal(int sinal);
    // A run in progress stops at its next test of the cancel flag (the program is ending).
    void cancelaExecucao();

protected:
    void setVisible(bool visible) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void montaFaixaSuperior();
    void montaBarraGrupos();
    void montaBarraStatus();
    QToolButton* botao(const QString& nome, const QString& texto, const QString& figura);
    void fechaFilha(QMdiSubWindow* filha, bool* fechou);
    void habilitaBotoes(bool habilitar);
    // The buttons of the mapping screens: each opens its window by abreModal.
    void conectaMapeamentos();
    void acompanhaExecucao(QWidget* janela);

    QWidget* fundo_;  // holds PLeft, PCenter and PRight over the MDI area
    bool mostrada_ = false;
    // The child's frame. Held as a QObject: it is matched while being destroyed, when it is
    // no longer a QMdiSubWindow and must not be cast to one.
    QPointer<QObject> filha_;
    QMdiSubWindow* filha() const;
    // The generator when it is the child window, else nullptr.
    TFrmGerador* gerador() const;
    // The buttons of the actions that exist and may be disabled during a run.
    std::vector<QToolButton*> acoes_;
};

extern TFrmPrincipalNOVRA2018* FrmPrincipalNOVRA2018;
