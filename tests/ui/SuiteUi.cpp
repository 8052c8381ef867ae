#include "SuiteUi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include "core/FrmAguardeVista.h"
#include "platform/Application.h"
#include "platform/DataPacket.h"
#include "platform/Field.h"
#include "platform/RecordSet.h"
#include "platform/Win1252.h"
#include "ui/InicioNovra.h"

SuiteUi::SuiteUi() : raiz_(tmp_.path() + QLatin1Char('/')) {
    QDir().mkpath(pastaPrograma());
    QDir().mkpath(raiz_ + QStringLiteral("ZORP_8/cidade"));
    QDir().mkpath(pastaTabdef());
    plat::setProgramFilePath(pastaPrograma() + QStringLiteral("novra"));
    plat::setCommandLineArguments({pastaPrograma() + QStringLiteral("novra")});
    qunsetenv("APPDATA");
    plat::clearTerminateRequest();
    QFile ini(pastaPrograma() + QStringLiteral("ZORP.INI"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(plat::win1252::encode(
            QStringLiteral("[ZORP]\r\nAno=2020\r\nano=2020\r\nSO_Servidor=LINUX\r\n"
                           "Caminho_Base_Dados=%1ZORP_8/cidade/\r\n")
                .arg(raiz_)));
}

SuiteUi::~SuiteUi() {
    encerra();
    banco_.reset();
    plat::setProgramFilePath({});
    plat::setCommandLineArguments({});
    plat::clearTerminateRequest();
}

testsupport::TempDatabase& SuiteUi::banco() {
    if (!banco_) {
        banco_ = std::make_unique<testsupport::TempDatabase>();
        QFile::link(banco_->folder(), raiz_ + QStringLiteral("ZORP_8/cidade/ARQ2020"));
        banco_->exec(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, CID) VALUES ('2020', 'PREFEITURA MUNICIPAL DE "
            "SÃO TESTE', 'SÃO TESTE')"));
    }
    return *banco_;
}

void SuiteUi::pacote(const QString& arquivo, const QStringList& colunas,
                     const std::vector<QStringList>& linhas) {
    plat::RecordSet rs;
    std::vector<plat::FieldDef> defs;
    for (const QString& c : colunas) defs.push_back(plat::FieldDef::string(c, 255));
    rs.setFieldDefs(defs);
    rs.createDataSet();
    for (const QStringList& l : linhas) {
        rs.append();
        for (int i = 0; i < l.size(); ++i) rs.setText(i, l[i]);
        rs.post();
    }
    plat::datapacket::saveToFile(rs, pastaTabdef() + arquivo);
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
    pacote(QStringLiteral("NOVRA_DESDOBRO.XML"),
           {"GRUPO", "SUBGRUPO", "DESDOBRO", "DESCRICAO", "TCE"},
           {{"1", "01", "000", QString::fromUtf8("Geral"), s},
            {"2", "01", "000", QString::fromUtf8("Impostos e Transferências"), s},
            {"2", "02", "001", QString::fromUtf8("Remuneração do Magistério"), s},
            {"2", "02", "002", QString::fromUtf8("Outras Despesas"), s}});
}

ModulosNovra& SuiteUi::inicia() {
    encerra();
    modulos_ = CriaModulosNovra();
    return *modulos_;
}

void SuiteUi::encerra() {
    modulos_.reset();
    plat::clearTerminateRequest();
}

class ObservaAguarde::Filtro : public QObject {
public:
    explicit Filtro(QStringList& m) : mensagens_(m) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<TfrmAguardeVista*>(o)) mensagens_ << w->Lmens1->text();
        return false;
    }

private:
    QStringList& mensagens_;
};

ObservaAguarde::ObservaAguarde() : filtro_(std::make_unique<Filtro>(mensagens)) {
    qApp->installEventFilter(filtro_.get());
}

ObservaAguarde::~ObservaAguarde() {
    qApp->removeEventFilter(filtro_.get());
}
