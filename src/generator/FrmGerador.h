#pragma once
// The generator window: period, entity, output folder and internal controller; starts a
// generation run, shows the file list fill and cancels. It owns the generation module and
// hands it its controls through `TTela`. Shown as the maximized child of the main window.
#include <QIcon>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TdmGerador;
class TEvDateEdit;

namespace plat {
class FbConnection;
}

class TFrmGerador : public QWidget {
    Q_OBJECT
public:
    // `conexao`: the main connection, which the generation module reads.
    explicit TFrmGerador(plat::FbConnection& conexao, QWidget* parent = nullptr);
    ~TFrmGerador() override;

    // The module, created when the window is first shown.
    TdmGerador* dmGerador() const { return _dmGerador; }
    // A run is in progress: the window must not close nor be replaced.
    bool emExecucao() const;
    // The glyphs of "&Gerar Arquivos" and "Cancela&r", each with its disabled image. They are
    // the image module's (images 6/7 and 10/11 of ImgGeral32x32), which sits above this
    // library: the main window hands them over when it creates the window.
    void setGlifos(const QIcon& gerar, const QIcon& cancelar, QSize tamanho);

    // The controls, for the main window and tests.
    QComboBox* CbRef = nullptr;
    QComboBox* CbEnt = nullptr;
    QWidget* pnlData = nullptr;
    TEvDateEdit* EvDataIni = nullptr;
    TEvDateEdit* EvDataFim = nullptr;
    QLineEdit* edtNomeContrInterno = nullptr;
    QLineEdit* edtCpfContrInterno = nullptr;
    QLineEdit* EdtLocal = nullptr;
    QToolButton* sb = nullptr;
    QPushButton* BtnExigibilidade = nullptr;
    QCheckBox* chkConsolidado = nullptr;
    QTreeWidget* lstArqs = nullptr;
    QProgressBar* p3 = nullptr;
    QPushButton* RzBitBtn1 = nullptr;
    QPushButton* RzBitBtn2 = nullptr;
    QLabel* PnTitulo = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void criarControles();
    void FormShow();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void sbClick();
    void CbRefChange();
    void BtnExigibilidadeClick();

    plat::FbConnection& conexao_;
    TdmGerador* _dmGerador = nullptr;
    int ano = 0;
};
