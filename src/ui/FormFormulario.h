#pragma once
// The base of the record-form windows: a top panel of data-aware edits over the detail set
// (DsDetalhe) and the list grid DBGrid1 (tag 66) over the list set (dsVis), with the
// handlers every such screen shares. A double-click on the list opens its row for
// editing; Alterar and Inserir switch to editing when the module accepts; Confirmar goes
// back to browsing and reloads the list when the save succeeded; Cancelar discards;
// Excluir deletes after the module's question.
#include <QStringList>
#include <functional>

#include "platform/DataSource.h"
#include "ui/FormBase.h"

class QFrame;
class TDBEdit;
class TFrmConsulta;
class TDBGrid;
class QToolButton;
class TdmFormulario;

class TFormFormulario : public TFormBase {
    Q_OBJECT
public:
    explicit TFormFormulario(QWidget* parent = nullptr);
    ~TFormFormulario() override;

    QFrame* Panel1;    // the top panel of edits
    TDBGrid* DBGrid1;  // the list
    plat::DataSource* DsDetalhe;
    plat::DataSource* dsVis;

    TdmFormulario* modulo() const { return modulo_; }

    void DBGrid1DblClick();
    void BtnAlterarClick();
    void BtnIncluirClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnExcluirClick();

protected:
    // Creates the module (owned by the window) and binds the data sources; the screen then
    // fills the module's `tela`.
    void FormShow() override;
    virtual TdmFormulario* criaModulo() = 0;
    virtual void preencheTela() {}
    // The list's key fields, in SetCds's order.
    virtual QStringList camposChave() const = 0;
    // Focus and restrictions after Alterar and after Inserir.
    virtual void aposAlterar() {}
    virtual void aposInserir() {}
    // Whether Excluir reloads the list also after a refusal.
    virtual bool recarregaAposRecusa() const { return false; }

    // Pieces the screens share: a window without minimise and maximise boxes (in the base
    // window's colour unless the screen paints its own); a data-aware edit of the top panel
    // (width 0: free); the flat look-up button.
    void preparaJanela(int largura, int altura);
    TDBEdit* edita(const QString& nome, const QString& campo, int largura);
    QToolButton* botaoConsulta(const QString& dica);
    // Runs the look-up modally; a row chosen whose first field is not empty is either
    // refused (`recusa` shows why and answers true) or copied, those fields, into the detail
    // record (put into edit state when it is only browsed).
    void copiaDaConsulta(TFrmConsulta& consulta,
                         const std::function<bool(plat::RecordSet&)>& recusa,
                         const QStringList& campos);

private:
    // Reads the list again and sizes its columns to what it holds.
    void recarrega();
    // Runs `antes` and reads the list again; when that fails, its message is shown and the
    // window closes (core/PrimeiraExibicao.h): a list it could not read is never left
    // showing as the table's rows.
    void recarregaOuFecha(const std::function<void()>& antes = {});
    TdmFormulario* modulo_ = nullptr;
};
