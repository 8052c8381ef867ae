#include "ui/ImportaTabelasTce.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include "controls/LimiteTexto.h"
#include "core/CaminhoLocal.h"
#include "core/Caminhos.h"
#include "platform/DataPacket.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "platform/Value.h"
#include "platform/Win1252.h"
#include "ui/JanelaAguarde.h"

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kCaptionErro = QStringLiteral("Erro");
const QString kCR = QStringLiteral("\r");

// One stage: a reference file into one module table. The file's columns are the table's;
// the breakdowns also carry the fiscal year as the last key column ANO.
struct Etapa {
    const char* arquivo;
    const char* tabela;
    QStringList chave;    // key columns read from the file
    QStringList colunas;  // the other columns read from the file
    bool comAno;
    const char* rotulo;  // "Erro ao importar o ..."
};

const Etapa kEtapas[] = {
    {kArquivoGrupo,
     "NOVRA_GRUPO",
     {"GRUPO"},
     {"DESCRICAO", "TCE", "DESDOBRA"},
     false,
     "Erro ao importar o Grupo "},
    {kArquivoSubgrupo,
     "NOVRA_SUBGRUPO",
     {"GRUPO", "SUBGRUPO"},
     {"DESCRICAO", "TCE", "DESDOBRA"},
     false,
     "Erro ao importar o Subgrupo "},
    {kArquivoDesdobro,
     "NOVRA_VINCULO",
     {"GRUPO", "SUBGRUPO", "DESDOBRO"},
     {"DESCRICAO", "TCE"},
     true,
     "Erro ao importar o Desdobro "},
};

void mensagemErro(const QString& texto) {
    plat::dialogs().messageBox(texto, kCaptionErro, plat::MsgIcon::Error, plat::mbOK, 0);
}

// The text of a field of a row of the table being written (the edit buffer without a row).
QString campo(plat::RecordSet& rs, const plat::RecordSet::Row* linha, const QString& nome) {
    const int i = rs.fieldIndex(nome);
    if (i < 0) return {};
    return plat::fieldText(linha ? linha->cur[i] : rs.value(i));
}

// A column of a reference file; a file without it is named in the error.
plat::Field& colunaDoArquivo(plat::RecordSet& xml, const QString& nome, const QString& arquivo) {
    if (xml.fieldIndex(nome) < 0)
        throw plat::EDatabaseError(
            QString::fromUtf8("O arquivo \"%1\" não tem a coluna %2.").arg(arquivo, nome));
    return xml.fieldByName(nome);
}

// Trailing blanks do not make a key differ in the database, nor count against its width.
QString semBrancosFinais(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' ')) --n;
    return texto.left(n);
}

// A key (its columns' texts in order) as the database compares it: trailing blanks aside,
// case counting. The import's one equality of keys: the file's rows among themselves and
// against the table's rows.
QString chaveComoNaBase(const QStringList& valores) {
    QStringList partes;
    for (const QString& v : valores) partes << semBrancosFinais(v);
    return partes.join(QChar(0x1F));  // a unit separator, in no code
}

// "Erro ao importar o Subgrupo " + GRUPO.SUBGRUPO + "-" + DESCRICAO + CR + the reason.
QString erroEtapa(const Etapa& etapa, plat::RecordSet& rs, const plat::RecordSet::Row* linha,
                  const QString& motivo) {
    QStringList chave;
    for (const QString& c : etapa.chave) chave << campo(rs, linha, c);
    return u(etapa.rotulo) + chave.join(QLatin1Char('.')) + QLatin1Char('-') +
           campo(rs, linha, QStringLiteral("DESCRICAO")) + kCR + motivo;
}

// The first character of a text that the connection's code page has no byte for (the
// database would store "?" in its place), or the empty text.
QString foraDaPagina(const QString& texto, bool utf8) {
    if (utf8) return {};
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A pair of surrogates is one character.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() &&
                                    texto.at(i + 1).isLowSurrogate()
                                ? 2
                                : 1;
        const QString c = texto.mid(i, n);
        if (!plat::win1252::canEncode(c)) return c;
        i += n - 1;
    }
    return {};
}

// A key wider than its column would be cut, a key the code page cannot hold would be
// stored with "?", and a key given twice would merge two rows: each changes the court's
// codes, so the file is refused before any of its rows is written. The stage's error text
// naming the file, the row and the key, or the empty text.
QString chaveRecusada(const Etapa& etapa, plat::RecordSet& xml,
                      const std::vector<plat::Field*>& chave, const std::vector<int>& larguras,
                      bool utf8, const QString& arquivo) {
    QHash<QString, int> linhas;  // key as the database compares it -> first row
    int linha = 0;
    for (xml.first(); !xml.eof(); xml.next()) {
        ++linha;
        QStringList valores;
        for (plat::Field* f : chave) valores << semBrancosFinais(f->text());
        QString motivo;
        for (size_t i = 0; i < chave.size() && motivo.isEmpty(); ++i) {
            const QString& valor = valores[int(i)];
            const QString coluna = chave[i]->name();
            if (larguras[i] > 0 && valor.size() > larguras[i])
                motivo = QString::fromUtf8("o valor \"%1\" da coluna %2 tem mais de %3 caracteres")
                             .arg(valor, coluna, QString::number(larguras[i]));
            else if (const QString c = foraDaPagina(valor, utf8); !c.isEmpty())
                motivo = QString::fromUtf8(
                             "o valor \"%1\" da coluna %2 tem o caractere \"%3\", que a base "
                             "de dados não representa")
                             .arg(valor, coluna, c);
        }
        if (motivo.isEmpty()) {
            const QString k = chaveComoNaBase(valores);
            const auto repetida = linhas.constFind(k);
            if (repetida != linhas.constEnd())
                motivo = QString::fromUtf8("o código repete o da linha %1").arg(*repetida);
            else
                linhas.insert(k, linha);
        }
        if (!motivo.isEmpty())
            return erroEtapa(
                etapa, xml, nullptr,
                QString::fromUtf8("O arquivo \"%1\", linha %2: %3. Nada foi importado.")
                    .arg(arquivo, QString::number(linha), motivo));
    }
    return {};
}

// Writes one file into its table; the stage's error text, or the empty text. Errors of
// loading the file or of reading the table go on to the caller (the general message).
QString importaEtapa(const Etapa& etapa, const BaseImportacaoTce& base, const QString& pasta,
                     const QString& ano, plat::FbTransaction& td) {
    plat::RecordSet& xml = base.cdsXml;
    plat::RecordSet& tabela = base.cdsGeral;
    xml.close();
    const QString arquivo = ArquivoNoDiretorio(pasta, QString::fromLatin1(etapa.arquivo));
    plat::datapacket::loadFromFile(xml, arquivo);

    plat::Provider provedor(base.conexao, &td);
    provedor.open(tabela, QStringLiteral("SELECT A.* FROM %1 A").arg(QLatin1String(etapa.tabela)));
    QStringList indice = etapa.chave;
    if (etapa.comAno) indice << QStringLiteral("ANO");
    tabela.setIndexFieldNames(indice.join(QLatin1Char(';')));

    // Handles resolved once: a column missing from the packet is a general error.
    std::vector<plat::Field*> chave, colunas;
    for (const QString& c : etapa.chave) chave.push_back(&colunaDoArquivo(xml, c, arquivo));
    for (const QString& c : etapa.colunas) colunas.push_back(&colunaDoArquivo(xml, c, arquivo));
    std::vector<int> destinoChave, destinoColunas, larguras;
    for (const QString& c : etapa.chave) {
        destinoChave.push_back(tabela.fieldByName(c).index());
        larguras.push_back(TamanhoTexto(&tabela.fieldByName(c)));
    }
    for (const QString& c : etapa.colunas) destinoColunas.push_back(tabela.fieldByName(c).index());
    const int destinoAno = etapa.comAno ? tabela.fieldByName(QStringLiteral("ANO")).index() : -1;

    const QString recusa = chaveRecusada(etapa, xml, chave, larguras, base.conexao.utf8(), arquivo);
    if (!recusa.isEmpty()) {
        tabela.setIndexFieldNames({});
        return recusa;
    }

    // The table's rows by key as the database compares it, each with its key as stored
    // (the index finds the stored text only).
    std::vector<int> destinoIndice = destinoChave;
    if (destinoAno >= 0) destinoIndice.push_back(destinoAno);
    QHash<QString, std::vector<QVariant>> guardadas;
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        QStringList textos;
        std::vector<QVariant> valores;
        for (int i : destinoIndice) {
            valores.push_back(tabela.value(i));
            textos << plat::fieldText(valores.back());
        }
        guardadas.insert(chaveComoNaBase(textos), std::move(valores));
    }

    try {
        for (xml.first(); !xml.eof(); xml.next()) {
            QStringList valores;
            for (plat::Field* f : chave) valores << f->text();
            if (etapa.comAno) valores << ano;
            const auto guardada = guardadas.constFind(chaveComoNaBase(valores));
            if (guardada != guardadas.constEnd() && tabela.findKey(*guardada)) {
                tabela.edit();  // its key stays as stored
            } else {
                tabela.append();
                for (size_t i = 0; i < destinoIndice.size(); ++i)
                    tabela.setText(destinoIndice[i], semBrancosFinais(valores[int(i)]));
            }
            // Other texts longer than their column are cut to its width by the field.
            for (size_t i = 0; i < colunas.size(); ++i)
                tabela.setText(destinoColunas[i], colunas[i]->text());
            tabela.post();
        }
    } catch (const std::exception& e) {
        const QString texto = erroEtapa(etapa, tabela, nullptr, plat::textOf(e));
        if (tabela.state() != plat::DataSetState::Browse) tabela.cancel();
        tabela.setIndexFieldNames({});
        return texto;
    }

    plat::Resolver resolver(base.conexao);
    resolver.tableName = QString::fromLatin1(etapa.tabela);
    resolver.apply(tabela, td);
    tabela.setIndexFieldNames({});
    if (!resolver.errors().empty()) {
        const plat::RowError& erro = resolver.errors().front();
        return erroEtapa(etapa, tabela, erro.row, erro.message);
    }
    return {};
}

}  // namespace

bool AnoSemVinculos(plat::FbConnection& conexao, const QString& ano) {
    plat::FbStatement st(conexao);
    st.execute(QStringLiteral("select first 1 ano from NOVRA_VINCULO where ano = ?"), {ano});
    const bool vazio = !st.next();
    st.close();
    return vazio;
}

ResultadoImportacao ImportaTabelasTce(const BaseImportacaoTce& base, const QString& ano) {
    if (!AnoSemVinculos(base.conexao, ano)) return ResultadoImportacao::AnoJaImportado;

    const QString pasta = CaminhoLocal(RetornaCaminho(QStringLiteral("TD")));
    for (const Etapa& etapa : kEtapas) {
        if (!QFileInfo::exists(ArquivoNoDiretorio(pasta, QString::fromLatin1(etapa.arquivo)))) {
            mensagemErro(u("Efetue a atualização dos Arquivos Auxiliares do TABDEF(KOLDEV8)!"));
            return ResultadoImportacao::ArquivoAusente;
        }
    }

    JanelaAguarde aguarde(u("Importando Vínculo do NOVRA"));
    plat::FbTransaction td(base.conexao);
    ResultadoImportacao resultado = ResultadoImportacao::Falhou;
    try {
        td.start();
        QString erro;
        for (const Etapa& etapa : kEtapas) {
            erro = importaEtapa(etapa, base, pasta, ano, td);
            if (!erro.isEmpty()) break;
        }
        if (erro.isEmpty()) {
            td.commit();
            resultado = ResultadoImportacao::Importado;
        } else {
            td.rollback();
            mensagemErro(erro);
        }
    } catch (const std::exception& e) {
        if (td.inTransaction()) {
            try {
                td.rollback();
            } catch (const std::exception&) {
                // The connection is gone: the engine drops the transaction with it.
            }
        }
        mensagemErro(QStringLiteral("Erro ao Importar os Vinculos do NOVRA") + kCR +
                     plat::textOf(e));
    }
    base.cdsGeral.close();
    base.cdsXml.close();
    return resultado;
}
