/*
 * Builds the image lists the windows draw buttons from, loading each picture from the embedded
 * resources when the module is constructed. TImageList expands a list of picture names into a
 * fixed number of images, and in paired lists the images alternate between enabled and greyed
 * pictures. TDMImg owns the thirteen lists and publishes itself through the global DMImg pointer,
 * so it must exist before a window asks for a glyph. lista finds a list by its name.
 */
#include "ui/DMImg.h"

#include <QImage>
#include <QPainter>

TDMImg* DMImg = nullptr;

// The pictures live in a static library: their resource is registered by hand (outside any
// namespace).
static void initRecursosImagens() {
    Q_INIT_RESOURCE(ImagensNovra);
}

namespace {

// The greyed picture of a disabled button: grey levels, lightened, half transparent.
QPixmap desabilitada(const QPixmap& ativa) {
    // Converted to ARGB32 so each scanline can be read and written as QRgb values.
    QImage img = ativa.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = linha[x];
            // Grey is squeezed into 128..255, so black becomes 128 and white stays 255. Alpha 255
            // becomes 170.
            const int cinza = 128 + qGray(c) / 2;
            linha[x] = qRgba(cinza, cinza, cinza, qAlpha(c) * 2 / 3);
        }
    }
    return QPixmap::fromImage(img);
}

QStringList nomes(std::initializer_list<const char*> lista) {
    QStringList l;
    for (const char* n : lista) l << QString::fromLatin1(n);
    return l;
}

// The order of the general lists fixes the indexes the windows use: 2/3 exit, 6/7 generate,
// 10/11 cancel.
const QStringList kGeral =
    nomes({"confirmar", "sair",   "pasta",      "gerar",     "imprimir",   "cancelar",
           "log",       "tabela", "banco",      "vinculo",   "publicacao", "entidade",
           "conta",     "extra",  "deducao",    "localizar", "inserir",    "alterar",
           "excluir",   "info",   "calendario", "tce"});
// Maintenance buttons: 0/1 insert, 2/3 change, 4/5 delete, 6/7 find, 8/9 print.
const QStringList kCadastro32 =
    nomes({"inserir", "alterar", "excluir", "localizar",  "imprimir",   "confirmar", "cancelar",
           "sair",    "tabela",  "vinculo", "publicacao", "entidade",   "conta",     "extra",
           "deducao", "pasta",   "info",    "banco",      "calendario", "tce"});
// Confirm and cancel: 0/1, 2/3.
const QStringList kCadastro26 = nomes({"confirmar", "cancelar", "inserir", "alterar", "excluir",
                                       "localizar", "imprimir", "sair", "pasta", "info"});
const QStringList kTodos =
    nomes({"alterar", "banco",    "calendario", "cancelar", "confirmar", "conta",
           "deducao", "entidade", "excluir",    "extra",    "gerar",     "imprimir",
           "info",    "inserir",  "localizar",  "log",      "pasta",     "publicacao",
           "sair",    "tabela",   "tce",        "vinculo"});

}  // namespace

QPixmap TDMImg::figura(const QString& simbolo, QSize tamanho) {
    initRecursosImagens();
    const QPixmap original(QStringLiteral(":/novra/") + simbolo + QStringLiteral(".png"));
    // A missing picture yields a null pixmap instead of a scaled one.
    if (original.isNull()) return {};
    return original.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon TDMImg::iconePrograma() {
    initRecursosImagens();
    QIcon icone;
    // Each size is a separate file, which lets QIcon pick the closest one for each place it is
    // drawn.
    for (const int lado : {16, 32, 48, 64})
        icone.addFile(QStringLiteral(":/novra/programa%1.png").arg(lado), QSize(lado, lado));
    return icone;
}

TImageList::TImageList(QString nome, QSize tamanho, int quantidade, QStringList simbolos,
                       bool pares)
    : nome_(std::move(nome)), tamanho_(tamanho) {
    imagens_.reserve(quantidade);
    for (int i = 0; i < quantidade; ++i) {
        // With pairs, images 2k and 2k+1 share picture k, and the index wraps by modulo when a
        // list asks for more images than its names supply. Img16x16 wants 46 images from 22 names,
        // so images 44 and 45 wrap back to "confirmar".
        const int simbolo = (pares ? i / 2 : i) % simbolos.size();
        const QPixmap ativa = TDMImg::figura(simbolos[simbolo], tamanho);
        // Odd indexes in a paired list get the greyed copy.
        imagens_.push_back(pares && i % 2 == 1 ? desabilitada(ativa) : ativa);
    }
}

QPixmap TImageList::imagem(int indice) const {
    // Out-of-range indexes, including -1, give a null pixmap.
    if (indice < 0 || indice >= Count()) return {};
    return imagens_[indice];
}

QIcon TImageList::icone(int ativo, int inativo) const {
    QIcon icon;
    icon.addPixmap(imagem(ativo), QIcon::Normal);
    // A negative inativo leaves the disabled state to QIcon's own rendering.
    if (inativo >= 0) icon.addPixmap(imagem(inativo), QIcon::Disabled);
    return icon;
}

// The image counts here fix which indexes each window can use. An odd count, such as 39 in
// ImgCadastro32x32, ends on an enabled image without its greyed pair.
TDMImg::TDMImg(QObject* owner)
    : QObject(owner),
      Img16x16(QStringLiteral("Img16x16"), {16, 16}, 46, kGeral, true),
      ImgImpressao(QStringLiteral("ImgImpressao"), {24, 24}, 6,
                   nomes({"imprimir", "localizar", "pasta"}), true),
      ImgCadastro32x32(QStringLiteral("ImgCadastro32x32"), {32, 32}, 39, kCadastro32, true),
      Img24x24(QStringLiteral("Img24x24"), {24, 24}, 18, kGeral, true),
      ImgCadastro26x26(QStringLiteral("ImgCadastro26x26"), {24, 24}, 20, kCadastro26, true),
      ImgGeral32x32(QStringLiteral("ImgGeral32x32"), {32, 32}, 46, kGeral, true),
      ImgGeral26x26(QStringLiteral("ImgGeral26x26"), {24, 24}, 46, kGeral, true),
      ImgGeral48x48(QStringLiteral("ImgGeral48x48"), {48, 48}, 2, nomes({"tce"}), true),
      imgTCE(QStringLiteral("imgTCE"), {32, 32}, 3, nomes({"tce", "gerar", "log"}), false),
      ImgPopMenu(QStringLiteral("ImgPopMenu"), {16, 16}, 2, nomes({"inserir", "excluir"}), false),
      ImgBan16(QStringLiteral("ImgBan16"), {16, 16}, 27,
               nomes({"banco", "conta", "entidade", "extra", "vinculo", "tabela", "info"}), true),
      ImgPneu26x26(QStringLiteral("ImgPneu26x26"), {26, 26}, 6,
                   nomes({"calendario", "tabela", "info"}), true),
      IMG(QStringLiteral("IMG"), {16, 16}, static_cast<int>(kTodos.size()), kTodos, false) {
    setObjectName(QStringLiteral("DMImg"));
    // The global points at the newest module, and the destructor clears it only if it still points
    // here.
    DMImg = this;
}

TDMImg::~TDMImg() {
    if (DMImg == this) DMImg = nullptr;
}

const TImageList* TDMImg::lista(const QString& nome) const {
    // Searches every list in turn for an exact, case-sensitive name match.
    for (const TImageList* l :
         {&Img16x16, &ImgImpressao, &ImgCadastro32x32, &Img24x24, &ImgCadastro26x26, &ImgGeral32x32,
          &ImgGeral26x26, &ImgGeral48x48, &imgTCE, &ImgPopMenu, &ImgBan16, &ImgPneu26x26, &IMG})
        if (l->nome() == nome) return l;
    return nullptr;
}
