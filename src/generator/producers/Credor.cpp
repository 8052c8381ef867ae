// The creditors' register: every supplier holding a commitment of the year up to the period's
// end, once per tax number, with the checks of its number, address, contacts and
// registration.
#include "generator/layouts/Credor.h"

#include <QSet>

#include "core/EvCheckCNPJ.h"
#include "core/EvCheckCPF.h"
#include "core/Geral.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/ClassificacaoConsultas.h"
#include "generator/producers/Preenchimento.h"

namespace {

// Layout field indexes start at 4, after the fields definirCamposComuns sets, and each later
// enumerator is one more. So cNome is 5 and cTipoRegistro is 16.
enum Campo {
    cCodCredor = 4,
    cNome,
    cInscricaoEstadual,
    cInscricaoMunicipal,
    cEndereco,
    cCidade,
    cUF,
    cCep,
    cFone,
    cFax,
    cTipo,
    cNumeroDoRegistro,
    cTipoRegistro
};

// The one correction text attached to every error of this file.
const char* const kCorrecao =
    "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - \"Fornecedores\" e "
    "efetue o acerto.";

}  // namespace

// The lambda captures cdstemp and the checkers by reference, so one set and one pair of checkers
// serve every row of the file.
void TdmGerador::geraCredor() {
    // The normalised numbers written so far: a number met again is not written again.
    QSet<QString> cdstemp;
    TEvCheckCPF checkCPF;
    TEvCheckCNPJ checkCNPJ;
    const QString correcao = QString::fromUtf8(kCorrecao);

    gerarPorLinha(
        *this, QStringLiteral("Credor.xml"), layouts::Credor, classificacao::sqlCredor(dtfim),
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            // "02" is a person, formatted to 11 digits and checked as a CPF. "01" is a company
            // checked as a CNPJ. Any other code gets width 14 and no checksum test.
            const QString codtip = textoColuna(consulta, "CODTIP").trimmed();
            const bool pessoa = codtip == QLatin1String("02");
            const QString numero = textoColuna(consulta, "CODCREDOR");
            const QString nome = textoColuna(consulta, "NOME");
            const QString codif = textoColuna(consulta, "CODIF");
            const auto erro = [&](const QString& prefixo, const QString& sufixo) {
                gravarErro(QStringLiteral("E"),
                           prefixo + nome + QStringLiteral(" (Cod:") + codif +
                               QStringLiteral(") ") + sufixo,
                           correcao);
            };
            const QString vazio = QStringLiteral("não pode ser vazio!!!");

            // A number without digits ("ISENTO") is no number, whatever the type.
            const bool semNumero = SomenteNumeros(numero).isEmpty();
            // Duplicates are found on the formatted key, the same text that is then written to
            // cCodCredor.
            const QString chave = formatarCampo(QStringLiteral("I"), pessoa ? 11 : 14, numero);
            if (cdstemp.contains(chave)) {
                // Suppliers without a number share the key "0": each is still reported,
                // though only the first is written.
                if (semNumero) erro(QStringLiteral("CPF/CNPJ do Fornecedor "), vazio);
                return;
            }
            cdstemp.insert(chave);

            // A repeated key returns before append, so no empty record is left. The record is
            // committed by post at the end.
            layout.append();
            definirCamposComuns(*this, layout, consulta);
            layout.field(cCodCredor).setText(chave);

            if (semNumero) {
                erro(QStringLiteral("CPF/CNPJ do Fornecedor "), vazio);
            } else {
                // The checksum is run on the text read back from the field, which is what gets
                // written, not on the raw column.
                const QString normalizado = layout.field(cCodCredor).text();
                if (codtip == QLatin1String("01") && !checkCNPJ.IsValid(normalizado))
                    erro(QStringLiteral("CNPJ do Fornecedor "), QStringLiteral("Inválido!!!"));
                else if (pessoa && !checkCPF.IsValid(normalizado))
                    erro(QStringLiteral("CPF do Fornecedor "), QStringLiteral("Inválido!!!"));
            }
            // Missing values here only raise errors; address and city are still written below even
            // when empty.
            const std::pair<const char*, const char*> obrigatorios[] = {
                {"ENDERECO", "ENDEREÇO do Fornecedor "},
                {"CIDADE", "CIDADE do Fornecedor "},
                {"UF", "UF do Fornecedor "},
                {"CEP", "CEP do Fornecedor "},
                {"FONE", "FONE do Fornecedor "}};
            for (const auto& [coluna, prefixo] : obrigatorios)
                if (textoColuna(consulta, coluna).trimmed().isEmpty())
                    erro(QString::fromUtf8(prefixo), vazio);

            const QString inscricao = textoColuna(consulta, "INSCRICAOESTADUAL");
            definirCampo(layout, cNome, "S", 100, nome);
            definirCampo(layout, cInscricaoEstadual, "S", 15, inscricao);
            definirCampo(layout, cInscricaoMunicipal, "S", 15,
                         textoColuna(consulta, "INSCRICAOMUNICIPAL"));
            definirCampo(layout, cEndereco, "S", 100, textoColuna(consulta, "ENDERECO"));
            definirCampo(layout, cCidade, "S", 50, textoColuna(consulta, "CIDADE"));
            // Left unassigned when empty: an "I" value would be written "0".
            const struct {
                Campo campo;
                const char* coluna;
                const char* tipo;
                int tamanho;
            } opcionais[] = {{cUF, "UF", "S", 2},
                             {cCep, "CEP", "I", 8},
                             {cFone, "FONE", "I", 10},
                             {cFax, "FAX", "I", 10}};
            // The test here is on the untrimmed value, so a value of blanks alone is still
            // assigned.
            for (const auto& o : opcionais) {
                const QString valor = textoColuna(consulta, o.coluna);
                if (!valor.isEmpty()) definirCampo(layout, o.campo, o.tipo, o.tamanho, valor);
            }
            definirCampo(layout, cTipo, "I", 1, textoColuna(consulta, "TIPO"));

            // For a person the state-registration column is taken as the RG, and the message and
            // register type follow that choice.
            if (inscricao.trimmed().isEmpty())
                erro(pessoa ? QStringLiteral("RG do Fornecedor ")
                            : QStringLiteral("Inscrição Estadual do Fornecedor "),
                     vazio);
            definirCampo(layout, cNumeroDoRegistro, "S", 20, inscricao);
            definirCampo(layout, cTipoRegistro, "S", 255,
                         pessoa ? QStringLiteral("RG") : QStringLiteral("INSCRIÇÃO ESTADUAL"));
            layout.post();
        });
}
