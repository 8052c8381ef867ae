#include "SuiteUi.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>

#include "core/FrmAguardeVista.h"
#include "platform/Application.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"

SuiteUi::SuiteUi() {
    plat::setCommandLineArguments({pastaPrograma() + QStringLiteral("novra")});
    iniPadrao();
}

SuiteUi::~SuiteUi() {
    encerra();
    plat::setCommandLineArguments({});
}

testsupport::TempDatabase& SuiteUi::banco() {
    if (!banco_) {
        banco_ = &bancoDoAno();
        banco_->exec(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, CID) VALUES ('2020', 'PREFEITURA MUNICIPAL DE "
            "SÃO TESTE', 'SÃO TESTE')"));
    }
    return *banco_;
}

void SuiteUi::pacotesPadrao() {
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    pacote(QStringLiteral("NOVRA_GRUPO.XML"), {"GRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
           {{"1", QString::fromUtf8("Recursos Próprios"), s, s},
            {"2", QString::fromUtf8("Educação"), s, n}});
    pacote(QStringLiteral("NOVRA_SUBGRUPO.XML"),
           {"GRUPO", "SUBGRUPO", "DESCRICAO", "TCE", "DESDOBRA"},
           {{"1", "01", QString::fromUtf8("Tesouro Municipal"), s, s},
            {"2", "01", QString::fromUtf8("Manutenção do Ensino"), s, n},
            {"2", "02", QString::fromUtf8("Fundo da Educação Básica"), s, n}});
    desdobros({{"1", "01", "000", QString::fromUtf8("Geral"), s},
               {"2", "01", "000", QString::fromUtf8("Impostos e Transferências"), s},
               {"2", "02", "001", QString::fromUtf8("Remuneração do Magistério"), s},
               {"2", "02", "002", QString::fromUtf8("Outras Despesas"), s}});
}

void SuiteUi::desdobros(const std::vector<QStringList>& linhas) {
    pacote(QStringLiteral("NOVRA_DESDOBRO.XML"),
           {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "TCE"}, linhas);
}

ModulosNovra& SuiteUi::inicia() {
    encerra();
    modulos_ = CriaModulosNovra();
    return *modulos_;
}

ModulosNovra& SuiteUi::abrePadrao() {
    banco();
    pacotesPadrao();
    ModulosNovra& m = inicia();
    m.principal->show();
    return m;
}

void SuiteUi::encerra() {
    modulos_.reset();
    plat::clearTerminateRequest();
}

class ObservaAguarde::Filtro : public QObject {
public:
    explicit Filtro(ObservaAguarde& a) : a_(a) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* w = qobject_cast<TfrmAguardeVista*>(o)) a_.mensagens << w->Lmens1->text();
        } else if (e->type() == QEvent::Paint) {
            if (auto* w = qobject_cast<QWidget*>(o);
                w && qobject_cast<TfrmAguardeVista*>(w->window()))
                ++a_.pinturas;
        }
        return false;
    }

private:
    ObservaAguarde& a_;
};

ObservaAguarde::ObservaAguarde() : filtro_(std::make_unique<Filtro>(*this)) {
    qApp->installEventFilter(filtro_.get());
}

bool ObservaAguarde::exposta() {
    return frmAguardeVista && frmAguardeVista->windowHandle() &&
           frmAguardeVista->windowHandle()->isExposed();
}

ObservaAguarde::~ObservaAguarde() {
    qApp->removeEventFilter(filtro_.get());
}
