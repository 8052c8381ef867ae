#include "generator/CourtXml.h"

#include <QSaveFile>
#include <vector>

#include "core/Geral.h"
#include "core/Mensagens.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"
#include "platform/Win1252.h"

namespace {

// The first n characters; none for a width of zero or less.
QString cut(const QString& s, int n) {
    return n > 0 ? s.left(n) : QString();
}

QString formatarValor(int tamanho, const QString& valor) {
    if (valor.isEmpty()) return QStringLiteral("0.00");
    plat::NumberText n;
    if (!plat::parseNumberText(valor, &n))
        throw plat::EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(valor));
    // Four fixed decimals, ties to even; then two (or one) decimals, halves away from zero.
    const int casas = tamanho == 1 ? 1 : 2;
    using R = plat::NumberText::Rounding;
    return n.rounded(4, R::HalfEven)
        .rounded(casas, R::HalfAwayFromZero)
        .toFixed(casas, QLatin1Char('.'));
}

QString formatarData(const QString& valor) {
    if (valor.isEmpty()) return {};
    QString s = valor;
    s.replace(QLatin1Char('.'), QLatin1Char('/'));
    return plat::strToDate(s).toString(QStringLiteral("dd/MM/yyyy"));
}

QString textoDoCampo(const plat::FieldDef& def, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (def.type) {
        case plat::FieldType::Date:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case plat::FieldType::DateTime:
            return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        default:
            return plat::fieldText(v);
    }
}

// An I/O error in the platform's words, naming the file.
plat::Exception falha(const QSaveFile& file, const char* what) {
    return plat::Exception(QStringLiteral("%1 \"%2\". %3")
                               .arg(QLatin1String(what), file.fileName(), file.errorString()));
}

// Collects the file's Windows-1252 bytes and hands them to the file in large pieces.
class EscritorXml {
public:
    explicit EscritorXml(QSaveFile& file) : file_(file) { buf_.reserve(kBloco + 4096); }

    void bytes(const QByteArray& b) { buf_.append(b); }
    // Markup as it stands (tags, declaration).
    void texto(const QString& s) { buf_.append(plat::win1252::encode(s)); }
    // A value as the court file carries it: "&", "<" and ">" escaped, control characters
    // other than tab, CR and LF as blanks.
    void valor(const QString& s) {
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i].unicode();
            if (c == u'&')
                buf_.append("&amp;", 5);
            else if (c == u'<')
                buf_.append("&lt;", 4);
            else if (c == u'>')
                buf_.append("&gt;", 4);
            else if (c == u'\t' || c == u'\r' || c == u'\n')
                buf_.append(char(c));
            else if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
                buf_.append(' ');
            else if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
                buf_.append('?');  // one character outside the code page
                ++i;
            } else
                buf_.append(plat::win1252::encodeChar(QChar(c)));
        }
    }
    void fimLinha() {
        buf_.append("\r\n", 2);
        if (buf_.size() >= kBloco) descarrega();
    }
    void descarrega() {
        if (file_.write(buf_) != buf_.size()) throw falha(file_, "Cannot write file");
        buf_.resize(0);
    }

private:
    static constexpr qsizetype kBloco = 256 * 1024;
    QSaveFile& file_;
    QByteArray buf_;
};

}  // namespace

bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const bool& cancelar) {
    return gerarXML(pasta, nomeArquivo, cds, [&cancelar] { return cancelar; });
}

bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const std::function<bool()>& cancelado) {
    return gerarXML(pasta, nomeArquivo, cds, cancelado, nullptr);
}

bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const std::function<bool()>& cancelado, QString* erro) {
    if (erro) erro->clear();
    if (cancelado()) return false;
    QString elemento = nomeArquivo;
    elemento.remove(QStringLiteral(".xml"));
    elemento.remove(QStringLiteral(".XML"));

    QSaveFile file(pasta + nomeArquivo);
    try {
        if (!file.open(QIODevice::WriteOnly)) throw falha(file, "Cannot create file");
        // As the platform's walk from the first record: a closed record set is an error and a
        // record still being edited is posted first.
        cds.first();
        EscritorXml xml(file);
        xml.texto(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        xml.fimLinha();
        xml.texto(QStringLiteral("<SICAP>"));
        xml.fimLinha();
        // Tags encoded once.
        const QByteArray abreRegistro = plat::win1252::encode(u'<' + elemento + u'>');
        const QByteArray fechaRegistro =
            plat::win1252::encode(QStringLiteral("</") + elemento + u'>');
        const auto& defs = cds.fieldDefs();
        std::vector<QByteArray> abre, fecha;
        for (const plat::FieldDef& d : defs) {
            abre.push_back(plat::win1252::encode(u'<' + d.displayName() + u'>'));
            fecha.push_back(plat::win1252::encode(QStringLiteral("</") + d.displayName() + u'>'));
        }
        for (int r = 0; r < cds.recordCount(); ++r) {
            if (cancelado()) {
                file.cancelWriting();
                return false;
            }
            const plat::RecordSet::Row* row = cds.rowAt(r);
            xml.bytes(abreRegistro);
            xml.fimLinha();
            for (size_t f = 0; f < defs.size(); ++f) {
                if (cancelado()) {
                    file.cancelWriting();
                    return false;
                }
                xml.bytes(abre[f]);
                xml.valor(textoDoCampo(defs[f], row->cur[f]));
                xml.bytes(fecha[f]);
                xml.fimLinha();
            }
            xml.bytes(fechaRegistro);
            xml.fimLinha();
        }
        xml.texto(QStringLiteral("</SICAP>"));
        xml.fimLinha();
        xml.descarrega();
        if (!file.commit()) throw falha(file, "Cannot write file");
        return true;
    } catch (const plat::Exception& e) {
        file.cancelWriting();
        if (erro) *erro = e.message();
        MensagemOK(QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") + elemento +
                       QStringLiteral("!\rErro: ") + e.message() +
                       QString::fromUtf8("\rArquivo será ignorado!"),
                   plat::MsgDlgType::Warning);
        return false;
    }
}

QString removerZerosEsquerda(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
            return texto.mid(i, 20);
    }
    return {};
}

QString formatarCampo(const QString& tipo, int tamanho, const QString& valor) {
    const QString k = tipo.toUpper();
    if (k == QLatin1String("D")) return formatarData(valor);
    if (k == QLatin1String("V")) return formatarValor(tamanho, valor);
    QString r = valor;
    if (k == QLatin1String("S")) {
        r = RemoveQuebraLinha(RemoveAcentos(cut(valor, tamanho)));
    } else if (k == QLatin1String("I")) {
        const QString digitos = SomenteNumeros(valor);
        r = digitos.isEmpty() ? QStringLiteral("0")
                              : ZerosEsquerda(removerZerosEsquerda(digitos), tamanho);
    }
    return cut(r, tamanho);
}
