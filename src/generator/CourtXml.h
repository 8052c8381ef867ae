#pragma once
// The court's XML file and the normaliser through which the producers pass every value before
// it goes into a layout field. The generation data module forwards to these.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Field.h"
#include "platform/SafeFile.h"

namespace plat {
class RecordSet;
class RowValues;
}  // namespace plat

// The normalised text of a value for one layout field. Kinds, without regard to case:
// "I" digits padded with zeros to the width; "S" text cut to the width, accents and listed
// symbols replaced, line breaks removed; "V" amount with two decimals (one when the width is
// 1) and "." as decimal point; "D" date "DD/MM/YYYY". A "V" value that is not a number or a
// "D" value that is not a date raises plat::EConvertError naming the value.
QString formatarCampo(const QString& tipo, int tamanho, const QString& valor);
// The same with the kind as a C string (a literal: no text is built for it).
QString formatarCampo(const char* tipo, int tamanho, const QString& valor);

// The text from its first "-" or digit 1 to 9 on, at most 20 characters; empty without one.
QString removerZerosEsquerda(const QString& texto);

// Writes the layout record set as the court file folder + fileName (the folder ends with a
// path delimiter): Windows-1252 bytes under the ISO-8859-1 declaration, CR LF line ends, one
// element per record named after the file name without ".xml"/".XML", one line per field
// named by its display label. Values are escaped ("&", "<", ">") and control characters
// other than tab, CR and LF become blanks. The file is written beside the target and put in
// its place only when complete. Returns false, writing nothing (an earlier file of that name
// stays as it was), when the run is cancelled (tested before the file, each record and each
// field) or on an I/O error, which is reported through MensagemOK.
bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const bool& cancelar);
// The same with the cancel test as a function.
bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const std::function<bool()>& cancelado);
// The same, giving the text of the error that kept the file from being written (empty when
// it was written or the run was cancelled).
bool gerarXML(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& cds,
              const std::function<bool()>& cancelado, QString* erro);

// The element name of a file's records: the file name without ".xml" and ".XML".
QString elementoDoArquivo(const QString& nomeArquivo);

// The writer's warning for a file it could not write ("Ocorreu um erro ao gerar ...").
void avisarFalhaGravacao(const QString& elemento, const QString& erro);

// One court file written record by record into a temporary file beside its target, and put
// in its place by `concluir` only, through the careful save (platform/SafeFile.h): destroyed
// before that (a cancel, an error), it leaves no file, and an earlier file of that name as it
// was. Errors raise plat::Exception naming the file and the system's reason.
class ArquivoCorte {
public:
    ArquivoCorte(const QString& pasta, const QString& nomeArquivo,
                 const std::vector<plat::FieldDef>& campos);
    ~ArquivoCorte();
    ArquivoCorte(const ArquivoCorte&) = delete;
    ArquivoCorte& operator=(const ArquivoCorte&) = delete;

    const QString& elemento() const { return elemento_; }
    // Creates the temporary file with the declaration and the root (done by the first record).
    void abrir();
    // One record from values in field order (a layout's edit buffer), or from a stored row
    // with the cancel tested before each field (false: cancelled).
    void registro(const std::vector<QVariant>& valores);
    bool registro(const plat::RowValues& valores, const std::function<bool()>& cancelado);
    // Closes the root and puts the file in place as `caminho`, replacing a file there.
    void concluir(const QString& caminho);

private:
    void fimLinha();
    void descarrega();
    void escreverTexto(QStringView s);
    void escreverLatin1(const unsigned char* p, qsizetype n);
    void escreverValor(int campo, const QVariant& v);

    static constexpr qsizetype kBloco = 256 * 1024;
    QString elemento_;
    plat::SafeFile arquivo_;
    std::vector<plat::FieldDef> campos_;
    QByteArray abreRegistro_, fechaRegistro_;
    std::vector<QByteArray> abre_, fecha_;
    // The file's bytes, handed to the file in large pieces.
    struct Bloco {
        std::unique_ptr<char[]> dados;
        qsizetype tamanho = 0;
        qsizetype capacidade = 0;
        // Room for n more bytes, where they go.
        char* reservar(qsizetype n);
        void por(const char* p, qsizetype n) {
            std::memcpy(reservar(n), p, size_t(n));
            tamanho += n;
        }
        void por(const QByteArray& b) { por(b.constData(), b.size()); }
    } buf_;
    bool aberto_ = false;
};
