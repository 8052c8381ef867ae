#include "generator/CourtXml.h"

#include <QDate>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Geral.h"
#include "core/Mensagens.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"
#include "platform/Win1252.h"

namespace {

// The first n characters; none for a width of zero or less.
QString cut(const QString& s, int n) {
    return n > 0 ? s.left(n) : QString();
}

QString textoDoCampo(const plat::FieldDef& def, const QVariant& v) {
    // A null or invalid value gives an empty element.
    if (!v.isValid() || v.isNull()) return {};
    switch (def.type) {
        case plat::FieldType::Date:
            // Dates are written as yyyy-MM-dd; for a date-time, the time of day is dropped.
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case plat::FieldType::DateTime:
            return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        default:
            return plat::fieldText(v);
    }
}

QByteArray tag(const QString& nome, bool fecha) {
    // Tag names go through the same Windows-1252 encoding as the content.
    return plat::win1252::encode((fecha ? QStringLiteral("</") : QStringLiteral("<")) + nome +
                                 u'>');
}

// A Latin-1 byte that goes to the file as it stands.
inline bool simples(unsigned char b) {
    // Printable ASCII except &, < and >, plus every byte from 0xA0 up; control bytes and 0x7F–0x9F
    // need handling by the callers.
    return (b >= 0x20 && b < 0x7F && b != '&' && b != '<' && b != '>') || b >= 0xA0;
}

}  // namespace

QString elementoDoArquivo(const QString& nomeArquivo) {
    QString elemento = nomeArquivo;
    // Only these two spellings are removed, and at every place they occur; a name ending in ".Xml"
    // keeps its suffix.
    elemento.remove(QStringLiteral(".xml"));
    elemento.remove(QStringLiteral(".XML"));
    return elemento;
}

ArquivoCorte::ArquivoCorte(const QString& pasta, const QString& nomeArquivo,
                           const std::vector<plat::FieldDef>& campos)
    : elemento_(elementoDoArquivo(nomeArquivo)), arquivo_(pasta + nomeArquivo), campos_(campos) {
    // Reserved up front so that the first block of lines does not need to grow the buffer.
    buf_.reservar(kBloco + 4096);
    // The tags are encoded once here and reused for every record; `abre_` and `fecha_` are indexed
    // like `campos_`.
    abreRegistro_ = tag(elemento_, false);
    fechaRegistro_ = tag(elemento_, true);
    for (const plat::FieldDef& d : campos_) {
        abre_.push_back(tag(d.displayName(), false));
        fecha_.push_back(tag(d.displayName(), true));
    }
}

ArquivoCorte::~ArquivoCorte() = default;

// Returns a pointer to free space without advancing `tamanho`; the caller adds what it wrote.
// Growth at least doubles and copies only the used bytes: with capacity 100, size 90 and n = 30,
// the new capacity is 200.
char* ArquivoCorte::Bloco::reservar(qsizetype n) {
    if (tamanho + n > capacidade) {
        const qsizetype nova = std::max(2 * capacidade, tamanho + n);
        std::unique_ptr<char[]> maior(new char[size_t(nova)]);
        if (tamanho > 0) std::memcpy(maior.get(), dados.get(), size_t(tamanho));
        dados = std::move(maior);
        capacidade = nova;
    }
    return dados.get() + tamanho;
}

void ArquivoCorte::abrir() {
    // Safe to call again: `registro` and `concluir` both call it, and the header is written only
    // once.
    if (aberto_) return;
    // The flag is set after `open`, so an open that throws leaves the file unopened.
    arquivo_.open();
    aberto_ = true;
    buf_.por(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    fimLinha();
    buf_.por("<SICAP>", 7);
    fimLinha();
}

void ArquivoCorte::fimLinha() {
    buf_.por("\r\n", 2);
    // The block is written out only at line ends, so it can pass `kBloco` by up to one line, which
    // `reservar` makes room for.
    if (buf_.tamanho >= kBloco) descarrega();
}

void ArquivoCorte::descarrega() {
    // Writes every pending byte and empties the block while keeping its capacity.
    arquivo_.write(buf_.dados.get(), buf_.tamanho);
    buf_.tamanho = 0;
}

void ArquivoCorte::escreverTexto(QStringView s) {
    const qsizetype n = s.size();
    // Five bytes for each UTF-16 unit covers the worst case, so the loop below writes without
    // further checks.
    char* const inicio = buf_.reservar(5 * n);  // the most a character becomes: "&amp;"
    char* o = inicio;
    const auto poe = [&o](const char* t, int k) {
        std::memcpy(o, t, size_t(k));
        o += k;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        // The common case of a Latin-1 character that passes `simples` is copied as one byte.
        if (c < 0x100 && simples(static_cast<unsigned char>(c)))
            *o++ = char(c);
        else if (c == u'&')
            poe("&amp;", 5);
        else if (c == u'<')
            poe("&lt;", 4);
        else if (c == u'>')
            poe("&gt;", 4);
        else if (c == u'\t' || c == u'\r' || c == u'\n')
            *o++ = char(c);
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            *o++ = ' ';
        else if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            *o++ = '?';  // one character outside the code page
            // A surrogate pair gives one "?" and consumes both units.
            ++i;
        } else
            *o++ = plat::win1252::encodeChar(QChar(c));
    }
    // Only now is the buffer's size advanced by what was written.
    buf_.tamanho += o - inicio;
}

// Byte text: each run of bytes that pass `simples` is copied in one call; only the bytes between
// runs are examined one at a time.
void ArquivoCorte::escreverLatin1(const unsigned char* p, qsizetype n) {
    qsizetype i = 0;
    while (i < n) {
        const qsizetype inicio = i;
        while (i < n && simples(p[i])) ++i;
        if (i > inicio) buf_.por(reinterpret_cast<const char*>(p + inicio), i - inicio);
        if (i == n) break;
        const unsigned char b = p[i++];
        if (b == '&')
            buf_.por("&amp;", 5);
        else if (b == '<')
            buf_.por("&lt;", 4);
        else if (b == '>')
            buf_.por("&gt;", 4);
        else if (b == '\t' || b == '\r' || b == '\n')
            buf_.por(reinterpret_cast<const char*>(&b), 1);
        else
            buf_.por(" ", 1);  // other control characters
    }
}

// A QString value is written directly; any other value first becomes text through `textoDoCampo`
// under its field's type.
void ArquivoCorte::escreverValor(int campo, const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        escreverTexto(*static_cast<const QString*>(v.constData()));
    else
        escreverTexto(textoDoCampo(campos_[size_t(campo)], v));
}

// A field without a value gives an empty element; values beyond the field count are ignored.
void ArquivoCorte::registro(const std::vector<QVariant>& valores) {
    abrir();
    buf_.por(abreRegistro_);
    fimLinha();
    for (size_t f = 0; f < campos_.size(); ++f) {
        buf_.por(abre_[f]);
        if (f < valores.size()) escreverValor(int(f), valores[f]);
        buf_.por(fecha_[f]);
        fimLinha();
    }
    buf_.por(fechaRegistro_);
    fimLinha();
}

// Returns false as soon as `cancelado` reports true before a field, leaving the record unfinished
// in the buffer; `gerarXML` then drops the whole file.
bool ArquivoCorte::registro(const plat::RowValues& valores,
                            const std::function<bool()>& cancelado) {
    abrir();
    buf_.por(abreRegistro_);
    fimLinha();
    for (size_t f = 0; f < campos_.size(); ++f) {
        if (cancelado()) return false;
        buf_.por(abre_[f]);
        const unsigned char* p = nullptr;
        qsizetype n = 0;
        bool largo = false;
        // `textSpan` gives the field's raw text: UTF-16 units when `largo` is set, single bytes
        // otherwise.
        if (valores.textSpan(int(f), &p, &n, &largo)) {
            if (largo)
                escreverTexto(QStringView(reinterpret_cast<const QChar*>(p), n));
            else
                escreverLatin1(p, n);
        } else if (!valores.isNull(int(f))) {
            escreverValor(int(f), valores[int(f)]);
        }
        buf_.por(fecha_[f]);
        fimLinha();
    }
    buf_.por(fechaRegistro_);
    fimLinha();
    return true;
}

// `abrir` is called here so that a record set with no rows still yields the declaration and an
// empty root.
void ArquivoCorte::concluir(const QString& caminho) {
    abrir();
    buf_.por("</SICAP>", 8);
    fimLinha();
    descarrega();
    arquivo_.commit(caminho);
}

void avisarFalhaGravacao(const QString& elemento, const QString& erro) {
    MensagemOK(QStringLiteral("Ocorreu um erro ao gerar o arquivo XML para ") + elemento +
                   QStringLiteral("!\rErro: ") + erro +
                   QString::fromUtf8("\rArquivo será ignorado!"),
               plat::MsgDlgType::Warning);
}

bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const bool& cancelar) {
    // The flag is read at every check, so a value set elsewhere while the file is being written is
    // seen.
    return gerarXML(pasta, nomeArquivo, cds, [&cancelar] { return cancelar; });
}

bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const std::function<bool()>& cancelado) {
    return gerarXML(pasta, nomeArquivo, cds, cancelado, nullptr);
}

bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const std::function<bool()>& cancelado, QString* erro) {
    // Cleared first, so the text stays empty on success and on cancellation.
    if (erro) erro->clear();
    if (cancelado()) return false;
    try {
        // As the platform's walk from the first record: a closed record set is an error and a
        // record still being edited is posted first.
        cds.first();
        ArquivoCorte arquivo(pasta, nomeArquivo, cds.fieldDefs());
        arquivo.abrir();
        // The file is dropped when the run is cancelled: nothing half-written is left.
        for (int r = 0; r < cds.recordCount(); ++r) {
            if (cancelado()) return false;
            // Each row's current values are written.
            if (!arquivo.registro(cds.rowAt(r)->cur, cancelado)) return false;
        }
        arquivo.concluir(pasta + nomeArquivo);
        return true;
    } catch (const plat::Exception& e) {
        if (erro) *erro = e.message();
        avisarFalhaGravacao(elementoDoArquivo(nomeArquivo), e.message());
        return false;
    }
}

// Returns up to 20 characters from the first "-" or nonzero digit: "0a12" gives "12", "00-5" gives
// "-5", and "000" or "" gives an empty string.
QString removerZerosEsquerda(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('-') || (c >= QLatin1Char('1') && c <= QLatin1Char('9')))
            return texto.mid(i, 20);
    }
    return {};
}

namespace {

// Declared ahead so the kinds can be dispatched by the function below.
QString formatarCampoDoTipo(char16_t k, int tamanho, const QString& valor);

// Kind "I" in one pass: the digits without leading zeros (at most 20), padded with "0" to
// the width and cut to it; "0" when there is no digit.
QString formatarInteiro(int tamanho, QStringView valor) {
    char16_t digitos[20];
    int n = 0;
    bool algum = false;
    for (QChar c : valor) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') continue;
        algum = true;
        // Leading zeros are skipped and digits beyond the 20th are dropped; every non-digit was
        // already skipped above.
        if ((n == 0 && u == u'0') || n == 20) continue;
        digitos[n++] = u;
    }
    // With no digit at all, the result is "0" cut to the width; a text of only zeros has digits
    // and is padded with zeros instead.
    if (!algum) return cut(QStringLiteral("0"), tamanho);
    if (tamanho <= 0) return {};
    // With width 5, "0042" gives "00042"; with width 2, "12345" gives "12", keeping the leading
    // digits.
    const int zeros = std::max(tamanho - n, 0);
    const int total = std::min(zeros + n, tamanho);
    QString r(total, Qt::Uninitialized);
    QChar* o = r.data();
    for (int i = 0; i < total; ++i) o[i] = QChar(i < zeros ? u'0' : digitos[i - zeros]);
    return r;
}

// Kind "V" for plain amounts of at most 16 digits ([-]digits[separator digits]), in
// integer arithmetic with the same two roundings; false for anything else.
bool formatarValorInteiro(int tamanho, QStringView valor, QString* out) {
    // Only the program's decimal separator marks the fraction; any other character sends the value
    // to the general path.
    const QChar sep = plat::formatSettings().decimalSeparator;
    qsizetype i = 0;
    const qsizetype n = valor.size();
    const bool negativo = n > 0 && valor[0] == QLatin1Char('-');
    if (negativo) ++i;
    std::int64_t v = 0;
    int digitos = 0, decimais = 0, inteiros = 0;
    bool naFracao = false;
    for (; i < n; ++i) {
        const char16_t u = valor[i].unicode();
        if (u >= u'0' && u <= u'9') {
            // More than 16 digits, or more than 14 before the separator, go to the general path;
            // with at most 16 digits, the value and the scaling to four decimals stay within
            // int64.
            if (++digitos > 16 || (!naFracao && inteiros >= 14)) return false;
            v = v * 10 + (u - u'0');
            (naFracao ? decimais : inteiros)++;
        } else if (valor[i] == sep && !naFracao) {
            naFracao = true;
        } else {
            return false;
        }
    }
    // A lone "-", a value with no digit before the separator, or a separator with nothing after it
    // goes to the general path.
    if (inteiros == 0 || (naFracao && decimais == 0)) return false;
    static constexpr std::int64_t p10[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000};
    // Four fixed decimals, ties to even.
    if (decimais > 4) {
        const std::int64_t d = p10[decimais - 4];
        const std::int64_t q = v / d, r = v % d;
        // "1,23456" holds 123456 with five decimals: q = 12345, r = 6, so it rounds up to 12346.
        // For 100005, r = 5 is a tie and q is even, so it stays at 10000.
        v = q + ((2 * r > d || (2 * r == d && (q & 1))) ? 1 : 0);
    } else {
        v *= p10[4 - decimais];
    }
    // Then two (or one) decimals, halves away from zero.
    const int casas = tamanho == 1 ? 1 : 2;
    const std::int64_t d = p10[4 - casas];
    // `v` carries no sign here, so adding half of `d` rounds halves away from zero: 12346 with two
    // places gives (12346 + 50) / 100 = 123, written "1.23".
    v = (v + d / 2) / d;
    char buf[32];
    int k = 32;
    std::int64_t fracao = v % p10[casas], inteiro = v / p10[casas];
    for (int c = 0; c < casas; ++c, fracao /= 10) buf[--k] = char('0' + fracao % 10);
    buf[--k] = '.';
    do buf[--k] = char('0' + inteiro % 10);
    while ((inteiro /= 10) != 0);
    // The minus sign appears only for a nonzero result, so "-0,001" gives "0.00".
    if (negativo && v != 0) buf[--k] = '-';
    *out = QString::fromLatin1(buf + k, 32 - k);
    return true;
}

QString formatarValor(int tamanho, const QString& valor) {
    // An empty value gives "0.00", even at width 1.
    if (valor.isEmpty()) return QStringLiteral("0.00");
    QString r;
    if (formatarValorInteiro(tamanho, valor, &r)) return r;
    plat::NumberText n;
    // A text that the platform cannot read as a number raises `EConvertError`.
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

// Kind "D". The usual "dd/mm/yyyy" (or with points) under the program's date format is
// checked and kept as it stands; anything else is read by the platform's date reading.
QString formatarData(const QString& valor) {
    if (valor.isEmpty()) return {};
    const plat::FormatSettings& fs = plat::formatSettings();
    // The fast path applies only when the program's date format is dd/mm/yyyy with "/" as its
    // separator.
    if (valor.size() == 10 && fs.dateSeparator == QLatin1Char('/') &&
        fs.shortDateFormat.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0) {
        const QChar* c = valor.constData();
        const auto dig = [](QChar x) { return x >= QLatin1Char('0') && x <= QLatin1Char('9'); };
        const auto sep = [](QChar x) { return x == QLatin1Char('/') || x == QLatin1Char('.'); };
        if (dig(c[0]) && dig(c[1]) && sep(c[2]) && dig(c[3]) && dig(c[4]) && sep(c[5]) &&
            dig(c[6]) && dig(c[7]) && dig(c[8]) && dig(c[9])) {
            const auto num = [c](int i, int len) {
                int v = 0;
                for (int k = i; k < i + len; ++k) v = v * 10 + (c[k].unicode() - u'0');
                return v;
            };
            const int ano = num(6, 4);
            // The day and month must form a valid date in a year of at least 1; the text is
            // returned as it was, with both separators made "/".
            if (ano >= 1 && QDate::isValid(ano, num(3, 2), num(0, 2))) {
                QString r = valor;
                r[2] = r[5] = QLatin1Char('/');
                return r;
            }
        }
    }
    // Any other form has its points turned into slashes and is read by the platform, then written
    // as dd/MM/yyyy.
    QString s = valor;
    s.replace(QLatin1Char('.'), QLatin1Char('/'));
    return plat::strToDate(s).toString(QStringLiteral("dd/MM/yyyy"));
}

QString formatarCampoDoTipo(char16_t k, int tamanho, const QString& valor) {
    switch (k) {
        case u'D':
            return formatarData(valor);
        case u'V':
            return formatarValor(tamanho, valor);
        case u'S':
            // The text is cut to the width before accents and line breaks are removed; a width
            // below zero is taken as zero.
            return RemoveAcentosEQuebras(QStringView(valor).left(std::max(tamanho, 0)));
        case u'I':
            return formatarInteiro(tamanho, valor);
        default:
            // An unknown kind just cuts the value to the width.
            return cut(valor, tamanho);
    }
}

}  // namespace

QString formatarCampo(const QString& tipo, int tamanho, const QString& valor) {
    // Only a one-character kind counts, case-insensitively; an empty or longer kind becomes 0 and
    // falls to the cut.
    return formatarCampoDoTipo(tipo.size() == 1 ? QChar(tipo[0]).toUpper().unicode() : 0, tamanho,
                               valor);
}

QString formatarCampo(const char* tipo, int tamanho, const QString& valor) {
    // A null pointer, an empty string or a kind longer than one character also becomes 0.
    const bool um = tipo && tipo[0] && !tipo[1];
    return formatarCampoDoTipo(um ? QChar::fromLatin1(tipo[0]).toUpper().unicode() : 0, tamanho,
                               valor);
}
