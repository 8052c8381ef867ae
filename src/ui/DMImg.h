#pragma once
// The image module: the image lists whose pictures the windows' buttons show, by list name
// and index. Lists of buttons hold enabled/disabled pairs: image 2k enabled, 2k + 1 the same
// picture greyed. It has no behaviour; it exists before any window is created.
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class TImageList {
public:
    // `simbolos`: the pictures by index; with `pares`, each stands for two images (enabled,
    // disabled). The list has `quantidade` images, the pictures repeated when they run out.
    TImageList(QString nome, QSize tamanho, int quantidade, QStringList simbolos, bool pares);

    const QString& nome() const { return nome_; }
    QSize tamanho() const { return tamanho_; }
    int Count() const { return static_cast<int>(imagens_.size()); }

    // The image at an index (a null pixmap outside the list).
    QPixmap imagem(int indice) const;
    // A button's glyph: the enabled image, and the disabled one for the disabled state.
    QIcon icone(int ativo, int inativo = -1) const;

private:
    QString nome_;
    QSize tamanho_;
    std::vector<QPixmap> imagens_;
};

class TDMImg : public QObject {
    Q_OBJECT
public:
    explicit TDMImg(QObject* owner = nullptr);
    ~TDMImg() override;

    TImageList Img16x16;
    TImageList ImgImpressao;
    TImageList ImgCadastro32x32;
    TImageList Img24x24;
    TImageList ImgCadastro26x26;
    TImageList ImgGeral32x32;
    TImageList ImgGeral26x26;
    TImageList ImgGeral48x48;
    TImageList imgTCE;
    TImageList ImgPopMenu;
    TImageList ImgBan16;
    TImageList ImgPneu26x26;
    TImageList IMG;

    // A list by its name (nullptr when there is none).
    const TImageList* lista(const QString& nome) const;

    // A picture of the module's own by its name ("sair", "gerar", "log" ...), at a size.
    static QPixmap figura(const QString& simbolo, QSize tamanho);
    // The program's own icon, drawn at the sizes title bars and task bars take.
    static QIcon iconePrograma();
};

extern TDMImg* DMImg;
