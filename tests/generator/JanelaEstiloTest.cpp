// The generator window under the program's own look.
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <memory>

#include "GeradorTeste.h"
#include "controls/EvXPStyle.h"
#include "generator/ImagensEstado.h"
#include "support/PercursoTab.h"
#include "support/PixelsTexto.h"

using namespace testegerador;

namespace {

bool bloco(QColor c) {  // the teal-to-black gradient
    return c.red() <= 20 && std::abs(c.green() - c.blue()) <= 2 && c.green() <= 140;
}
bool claro(QColor c) {
    return std::min({c.red(), c.green(), c.blue()}) >= 200;
}
bool textoTeal(QColor c) {
    return c.red() < 80 && c.green() > 90 && std::abs(c.green() - c.blue()) < 25;
}

// Rows as a run leaves them: state image, file, status, type, records, date and size.
void linhasDeUmaExecucao(QTreeWidget& lista) {
    const struct {
        int imagem;
        QStringList textos;
    } linhas[] = {
        {1,
         {"SubFuncao.xml", "Arquivo Gerado com Sucesso", "07 - Encerramento", "5", "13/12/2026",
          "1.149 Kb"}},
        {4,
         {"BalanceteVerificacaoConsolidado.xml", "Arquivo com Erros Impeditivos",
          "07 - Encerramento", "80", "13/12/2026", "37.386 Kb"}},
        {0,
         {"LoaDespesa.xml", "Arquivo com Erros Indicativos", "07 - Encerramento", "9", "13/12/2026",
          "65.860 Kb"}},
    };
    for (const auto& l : linhas) {
        auto* item = new QTreeWidgetItem(&lista, l.textos);
        item->setIcon(0, imagemEstado(l.imagem));
    }
}

// The rectangle of a cell in the list's viewport, less its grid lines and (in the first
// column) its state image.
QRect celula(const QTreeWidget& lista, QTreeWidgetItem* item, int coluna) {
    const QRect linha = lista.visualItemRect(item);
    const int esquerda = lista.header()->sectionViewportPosition(coluna);
    QRect r(esquerda, linha.top(), lista.header()->sectionSize(coluna), linha.height());
    if (coluna == 0) r.setLeft(r.left() + 22);
    return r.adjusted(2, 1, -2, -2);
}

}  // namespace

TEST_F(Gerador, TheSelectedFileRowReadsInEveryColumnWithOrWithoutTheFocus) {
    iniciar(2021, 2);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    j.activateWindow();
    QApplication::setActiveWindow(&j);
    QTreeWidget& lista = *j.lstArqs;
    linhasDeUmaExecucao(lista);
    for (int linha = 0; linha < lista.topLevelItemCount(); ++linha)
        for (const bool focoNaLista : {true, false}) {
            QTreeWidgetItem* item = lista.topLevelItem(linha);
            lista.setCurrentItem(item);
            if (focoNaLista)
                lista.setFocus(Qt::OtherFocusReason);
            else
                j.EdtLocal->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(item->isSelected());
            ASSERT_EQ(lista.hasFocus(), focoNaLista);
            const QImage img = lista.viewport()->grab().toImage();
            // Marked as selected: not the background of the rows that are not.
            const QTreeWidgetItem* outro = lista.topLevelItem(linha == 0 ? 1 : 0);
            EXPECT_NE(testsupport::fundo(img, celula(lista, item, 1)),
                      testsupport::fundo(img, celula(lista, const_cast<QTreeWidgetItem*>(outro), 1)))
                << "row " << linha << (focoNaLista ? " focused" : " unfocused");
            for (int c = 0; c < lista.columnCount(); ++c) {
                const QRect r = celula(lista, item, c);
                EXPECT_GT(testsupport::pixelsDeTexto(img, r), 20)
                    << "row " << linha << " column " << c
                    << (focoNaLista ? " focused" : " unfocused");
                // The platform's own selection (white on its highlight blue) reads at 3.3 to 3.7:1.
                EXPECT_GE(testsupport::contrasteDoTexto(img, r), 3.0)
                    << "row " << linha << " column " << c
                    << (focoNaLista ? " focused" : " unfocused");
            }
        }
}

TEST_F(Gerador, FileListColumnsFitTheirTextsAndGiveTheRoomToNameAndStatus) {
    iniciar(2021, 2);
    TFrmGerador& j = abrirJanela();
    QTreeWidget& lista = *j.lstArqs;
    linhasDeUmaExecucao(lista);
    QApplication::processEvents();
    const QHeaderView* titulos = lista.header();
    const auto cortadas = [&] {
        QStringList cortes;
        for (int c = 0; c < lista.columnCount(); ++c)
            for (int r = 0; r < lista.topLevelItemCount(); ++r) {
                const QModelIndex i = lista.model()->index(r, c);
                if (testsupport::celulaCortada(lista, i)) cortes << i.data().toString();
            }
        return cortes.join(QLatin1Char('|')).toStdString();
    };
    // What a column's texts and title need, and whether another column has more than that.
    const auto precisa = [&](int c) {
        return std::max(titulos->sectionSizeHint(c),
                        static_cast<const QAbstractItemView&>(lista).sizeHintForColumn(c));
    };
    EXPECT_EQ(cortadas(), "");
    // The window's design gives the columns these widths in a font whose letters are 6 pixels
    // wide: in the list's font the same letters take what its metrics say (never less than
    // the design), or the column is as wide as its texts need; the spare room goes to the
    // name and status.
    const int larguras[] = {300, 180, 90, 70, 90, 102};
    const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double letra = QFontMetricsF(lista.font()).horizontalAdvance(alfabeto) / 52;
    const auto desenhada = [&](int c) {
        return std::max(larguras[c], int(std::lround(larguras[c] / 6.0 * letra)));
    };
    for (int c = 2; c < 6; ++c)
        EXPECT_EQ(lista.columnWidth(c), std::max(desenhada(c), precisa(c))) << "column " << c;
    for (int c = 0; c < 2; ++c) EXPECT_GT(lista.columnWidth(c), desenhada(c)) << c;
    EXPECT_EQ(titulos->length(), lista.viewport()->width());
    // Narrower than the designed widths: the columns wider than their texts give way, and no
    // text is cut while a column has room; narrower than the texts, the list scrolls.
    for (const int largura : {900, 700, 400}) {
        j.resize(largura, 800);
        QApplication::processEvents();
        bool cortada = false, folga = false;
        int somaPrecisa = 0;
        for (int c = 0; c < lista.columnCount(); ++c) {
            cortada = cortada || lista.columnWidth(c) < precisa(c);
            folga = folga || lista.columnWidth(c) > precisa(c);
            somaPrecisa += precisa(c);
        }
        EXPECT_FALSE(cortada) << largura;
        const bool rola = titulos->length() > lista.viewport()->width();
        EXPECT_EQ(rola, somaPrecisa > lista.viewport()->width()) << largura;
        if (rola) {
            EXPECT_FALSE(folga) << largura;
        }
    }
}

TEST_F(Gerador, TheOverallBarRestsEmptyAndItsPercentageReadsOnBothParts) {
    iniciar(2021, 2);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    QApplication::processEvents();
    QProgressBar* p3 = j.p3;
    const int meioTexto =
        QFontMetrics(p3->font()).horizontalAdvance(QStringLiteral("100%")) / 2 + 3;

    // Steps done of a total of 4 (none: the window as it opens, before any run).
    const struct {
        int feitos;
        bool total;
    } casos[] = {{0, false}, {1, true}, {2, true}, {4, true}};
    for (const auto& c : casos) {
        if (c.total) {
            dm().comandoProgresso(QStringLiteral("TOTAL"), 0, p3);
            dm().comandoProgresso(QStringLiteral("TOTAL"), 4, p3);
        }
        for (int i = 0; i < c.feitos; ++i)
            dm().comandoProgresso(QStringLiteral("INCREMENTAR"), {}, p3);
        const QImage img = p3->grab().toImage();
        const int w = img.width(), h = img.height();
        const int divisa = w * c.feitos / 4;
        // Outside the percentage, each column is the block up to the done part and empty after
        // it: Qt's busy block would show anywhere.
        QString fora;
        for (int x = 5; x < w - 5; ++x) {
            if (std::abs(x - w / 2) <= meioTexto || std::abs(x - divisa) <= 4) continue;
            const QColor px = img.pixelColor(x, h / 2);
            if (!(x < divisa ? bloco(px) : claro(px)))
                fora += QStringLiteral(" %1:%2").arg(x).arg(px.name());
        }
        EXPECT_TRUE(fora.isEmpty()) << c.feitos << " of 4, columns" << fora.left(80).toStdString();
        // The percentage: white over the block, teal over the empty part.
        int brancos = 0, teais = 0;
        for (int x = w / 2 - meioTexto; x <= w / 2 + meioTexto; ++x)
            for (int y = 3; y < h - 3; ++y) {
                if (std::abs(x - divisa) <= 1) continue;
                const QColor px = img.pixelColor(x, y);
                if (x < divisa && claro(px)) ++brancos;
                if (x > divisa && textoTeal(px)) ++teais;
            }
        EXPECT_EQ(brancos > 0, divisa > w / 2 - meioTexto) << c.feitos << " of 4";
        EXPECT_EQ(teais > 0, divisa < w / 2 + meioTexto) << c.feitos << " of 4";
    }
}

TEST_F(Gerador, TheLookFramesTheEdits) {
    iniciar(2021, 2);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    QApplication::processEvents();
    auto* edit = j.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->grab().toImage().pixelColor(0, edit->height() / 2), QColor(117, 157, 195));
}

TEST_F(Gerador, EveryTabStopShowsTheFocusAndTheFolderButtonIsNone) {
    // The period's dates (before 2020, the ninth reference), "Gerar Exigibilidade" and the
    // consolidated check (2020), the later layout.
    const struct { int ano, referencia; } casos[] = {{2019, 8}, {2020, 3}, {2021, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        iniciar(c.ano);
        auto estilo = std::make_unique<TEvXPStyle>();
        estilo->setSkipTag(66);
        TFrmGerador& j = abrirJanela();
        j.CbRef->setCurrentIndex(c.referencia);
        QApplication::processEvents();
        EXPECT_EQ(j.sb->focusPolicy(), Qt::NoFocus) << "a speed button takes no focus";

        const testsupport::PercursoTab tab = testsupport::percorreComTab(&j);
        const std::string paradas = tab.paradas.join(' ').toStdString();
        EXPECT_TRUE(tab.semMarca.isEmpty()) << "unmarked: " << tab.semMarca.join(' ').toStdString();
        for (const char* nome : {"CbRef", "CbEnt", "EdtLocal", "lstArqs", "RzBitBtn1"})
            EXPECT_TRUE(tab.paradas.contains(QLatin1String(nome))) << nome << " in " << paradas;
        EXPECT_EQ(tab.paradas.contains(QStringLiteral("EvDataIni")), c.ano == 2019) << paradas;
        EXPECT_FALSE(tab.paradas.contains(QStringLiteral("sb"))) << paradas;
        delete janela.data();
        db.exec(QStringLiteral("DELETE FROM TABEMPRESA"));
        db.exec(QStringLiteral("DELETE FROM CADCLI"));
    }
}

TEST_F(Gerador, AfterARunTheFocusedFileListShowsTheFocus) {
    iniciar(2021);
    auto estilo = std::make_unique<TEvXPStyle>();
    estilo->setSkipTag(66);
    TFrmGerador& j = abrirJanela();
    j.activateWindow();
    QApplication::setActiveWindow(&j);
    ASSERT_EQ(testsupport::preencherJanela(j, opcoes(QStringLiteral("07"))), QString());
    // One file line per producer, the list given the focus as every producer gives it.
    gTipoErro.clear();
    for (EntradaProdutor& p : dm().Produtores) p.gera = produtorDeTeste;
    j.RzBitBtn1->click();
    QApplication::processEvents();
    // More lines than the list shows: it ends scrolled to the last, the focus on it.
    ASSERT_GT(j.lstArqs->verticalScrollBar()->maximum(), 0);
    ASSERT_EQ(QApplication::focusWidget(), j.lstArqs);

    const testsupport::PercursoTab tab = testsupport::percorreComTab(&j);
    EXPECT_TRUE(tab.paradas.contains(QStringLiteral("lstArqs")))
        << tab.paradas.join(' ').toStdString();
    EXPECT_TRUE(tab.semMarca.isEmpty()) << "unmarked: " << tab.semMarca.join(' ').toStdString();
}
