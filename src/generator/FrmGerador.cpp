/*
 * Builds the generator window in code inside a scroll area: period and entity combos, controller
 * fields, output path, file list, legend, overall bar and buttons. On the first show it creates a
 * TdmGerador, hands it the controls through its `tela`, and lets iniciaForm fill them. After that
 * the buttons delegate runs to it. While a run is in progress, the window refuses to close and
 * blocks the other run button. The Cancel button only raises the run's flag.
 */
#include "generator/FrmGerador.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/EvDateEdit.h"
#include "controls/LarguraColunas.h"
#include "core/Geral.h"
#include "core/Mensagens.h"
#include "core/PrimeiraExibicao.h"
#include "generator/DmGerador.h"
#include "generator/ImagensEstado.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FbStatement.h"
#include "platform/ItemDelegate.h"
#include "platform/Value.h"

namespace {

// The entity combo's widest size normally. The narrower width leaves room when the date panel sits
// beside it in the same grid row.
constexpr int kLarguraEntidade = 625;
constexpr int kLarguraEntidadeComDatas = 417;

// Shared by the title band and the overall bar's filled block.
const QString kGradiente =
    QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #008080, stop:1 #000000)");

// The overall bar. It never shows Qt's busy animation (a range of 0 to 0 draws empty), and
// its percentage stands centred, white over the teal block and teal over the empty part, so
// that it reads on both.
class BarraGeral : public QProgressBar {
public:
    explicit BarraGeral(QWidget* parent) : QProgressBar(parent) {
        setTextVisible(false);
        // The platform's range, 0 to 100, until a run gives its total.
        setRange(0, 100);
        setValue(0);
    }

protected:
    // Draws the bar with the style, then draws the percentage twice: clipped to the filled part in
    // white and to the empty part in teal.
    void paintEvent(QPaintEvent*) override {
        QStyleOptionProgressBar opt;
        initStyleOption(&opt);
        // An empty or inverted range, such as 0 to 0, is redrawn as 0 to 1 at its minimum. It
        // shows empty at 0% and avoids the division by zero below.
        if (opt.maximum <= opt.minimum) {
            opt.maximum = opt.minimum + 1;
            opt.progress = opt.minimum;
        }
        // 64-bit arithmetic keeps `area.width() * feito` from overflowing on large ranges. Values
        // under the minimum, such as the reset -1, clamp to 0.
        const qint64 total = qint64(opt.maximum) - opt.minimum;
        const qint64 feito = std::clamp<qint64>(qint64(opt.progress) - opt.minimum, 0, total);
        QPainter p(this);
        style()->drawControl(QStyle::CE_ProgressBar, &opt, &p, this);

        const QRect area = style()->subElementRect(QStyle::SE_ProgressBarContents, &opt, this);
        // Example: range 0 to 200 at 50 puts the split a quarter of the way across the contents
        // and the text at "25%".
        const int divisa = area.left() + int(area.width() * feito / total);
        const QString texto = QString::number(feito * 100 / total) + QLatin1Char('%');
        const QRect caixa = rect();
        p.save();
        // The two clips meet at `divisa`, so each pixel of the text is drawn in exactly one
        // colour.
        p.setClipRect(QRect(QPoint(caixa.left(), caixa.top()), QPoint(divisa - 1, caixa.bottom())));
        p.setPen(Qt::white);
        p.drawText(caixa, Qt::AlignCenter, texto);
        p.setClipRect(QRect(QPoint(divisa, caixa.top()), caixa.bottomRight()));
        p.setPen(QColor(0x00, 0x80, 0x80));
        p.drawText(caixa, Qt::AlignCenter, texto);
        p.restore();
    }
};

// Items side by side, each kept whole, going on to a new line where the width ends: the
// legend reads on one line on a wide screen and on two on a small one. Its height follows the
// width it was last given (not a height for width, which a scrolled window would take at the
// list's preferred height rather than its least).
class LayoutFluxo : public QLayout {
public:
    // `espaco` is the horizontal gap between items; a quarter of it separates wrapped lines.
    LayoutFluxo(QWidget* pai, int espaco) : QLayout(pai), espaco_(espaco) {
        setContentsMargins(0, 0, 0, 0);
    }
    // The layout owns its items and deletes whatever it still holds.
    ~LayoutFluxo() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }
    void addItem(QLayoutItem* item) override { itens_.append(item); }
    int count() const override { return int(itens_.size()); }
    QLayoutItem* itemAt(int i) const override { return itens_.value(i); }
    QLayoutItem* takeAt(int i) override {
        return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    // The preferred width is all items on one line with their gaps.
    QSize sizeHint() const override {
        int largura = 0;
        for (const QLayoutItem* i : itens_)
            largura += (largura > 0 ? espaco_ : 0) + i->sizeHint().width();
        return {largura, altura()};
    }
    // The minimum width is only the widest single item, so the legend can shrink to one item per
    // line.
    QSize minimumSize() const override {
        int largura = 0;
        for (const QLayoutItem* i : itens_) largura = std::max(largura, i->sizeHint().width());
        return {largura, altura()};
    }
    // When the height needed at this width changes, invalidate makes the parent ask again, and the
    // new height comes from altura().
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        const int h = dispoe(r);
        if (h != altura_) {
            altura_ = h;
            invalidate();
        }
    }

private:
    // Before the first layout there is no measured height, so the tallest item stands in for one
    // line.
    int altura() const {
        if (altura_ > 0) return altura_;
        int h = 0;
        for (const QLayoutItem* i : itens_) h = std::max(h, i->sizeHint().height());
        return h;
    }

    // Places the items and returns the height they take.
    int dispoe(const QRect& r) {
        int x = r.x(), y = r.y(), alturaLinha = 0;
        for (QLayoutItem* i : itens_) {
            const QSize s = i->sizeHint();
            // Wraps only when the item would pass the right edge and is not the first on its line.
            // An item wider than the whole area still gets a line of its own.
            if (x > r.x() && x + s.width() > r.right() + 1) {
                x = r.x();
                // With a gap of 16 the lines are 4 pixels apart.
                y += alturaLinha + espaco_ / 4;
                alturaLinha = 0;
            }
            i->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + espaco_;
            alturaLinha = std::max(alturaLinha, s.height());
        }
        // Example: a 300-pixel width with items of 200 and 150 puts the second on a new line and
        // returns two line heights plus 4.
        return y + alturaLinha - r.y();
    }

    QList<QLayoutItem*> itens_;
    int espaco_;
    int altura_ = 0;
};

}  // namespace

// `conexao_` is kept by reference and must outlive the window and the TdmGerador made from it.
TFrmGerador::TFrmGerador(plat::FbConnection& conexao, QWidget* parent)
    : QWidget(parent), conexao_(conexao) {
    setObjectName(QStringLiteral("FrmGerador"));
    // Closing the window destroys it, and the destructor takes the TdmGerador with it.
    setAttribute(Qt::WA_DeleteOnClose);
    criarControles();
}

TFrmGerador::~TFrmGerador() {
    delete _dmGerador;
}

bool TFrmGerador::emExecucao() const {
    return _dmGerador && _dmGerador->emExecucao();
}

void TFrmGerador::criarControles() {
    // On a screen too small for the window (a large font) its contents scroll, so that every
    // control can still be reached; Tab brings the control it reaches into sight.
    auto* moldura = new QVBoxLayout(this);
    moldura->setContentsMargins(0, 0, 0, 0);
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("Rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setWidgetResizable(true);
    moldura->addWidget(rolagem);
    auto* conteudo = new QWidget(rolagem);
    conteudo->setObjectName(QStringLiteral("Conteudo"));
    auto* raiz = new QVBoxLayout(conteudo);

    PnTitulo = new QLabel(QStringLiteral("   GERADOR XML (Layout 2018 Versão 2.1)"), conteudo);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; "
                                           "font-size: 14pt; padding: 8px; background: ") +
                            kGradiente + QStringLiteral("; }"));
    raiz->addWidget(PnTitulo);

    // The grid holds the form fields: labels on rows 0, 2 and 4 and their controls below them,
    // with the path and options spanning all three columns.
    auto* grade = new QGridLayout;
    auto rotulo = [conteudo](const char* texto) {
        return new QLabel(QString::fromUtf8(texto), conteudo);
    };

    CbRef = new QComboBox(conteudo);
    CbRef->setObjectName(QStringLiteral("CbRef"));
    CbRef->setMinimumWidth(280);
    grade->addWidget(rotulo("Referência"), 0, 0);
    grade->addWidget(CbRef, 1, 0);

    pnlData = new QWidget(conteudo);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    auto* datas = new QHBoxLayout(pnlData);
    datas->setContentsMargins(0, 0, 0, 0);
    EvDataIni = new TEvDateEdit(pnlData);
    EvDataIni->setObjectName(QStringLiteral("EvDataIni"));
    EvDataFim = new TEvDateEdit(pnlData);
    EvDataFim->setObjectName(QStringLiteral("EvDataFim"));
    datas->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlData));
    datas->addWidget(EvDataIni);
    datas->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlData));
    datas->addWidget(EvDataFim);
    grade->addWidget(pnlData, 1, 1);

    CbEnt = new QComboBox(conteudo);
    CbEnt->setObjectName(QStringLiteral("CbEnt"));
    // As wide as designed where the window has the room; on a small screen narrower, down to
    // twenty letters.
    CbEnt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CbEnt->setMinimumContentsLength(20);
    // The maximum is set again in FormShow and CbRefChange, depending on whether the date panel
    // shows.
    CbEnt->setMaximumWidth(kLarguraEntidade);
    grade->addWidget(rotulo("Entidade"), 0, 2);
    grade->addWidget(CbEnt, 1, 2);

    edtNomeContrInterno = new QLineEdit(conteudo);
    edtNomeContrInterno->setObjectName(QStringLiteral("edtNomeContrInterno"));
    grade->addWidget(rotulo("Nome do(a) Controlador(a) Interno(a)"), 2, 0, 1, 2);
    grade->addWidget(edtNomeContrInterno, 3, 0, 1, 2);

    edtCpfContrInterno = new QLineEdit(conteudo);
    edtCpfContrInterno->setObjectName(QStringLiteral("edtCpfContrInterno"));
    // Only digits fit the mask, and '_' marks the positions still empty.
    edtCpfContrInterno->setInputMask(QStringLiteral("000.000.000-00;_"));
    grade->addWidget(rotulo("CPF do(a) Controlador(a) Interno(a)"), 2, 2);
    grade->addWidget(edtCpfContrInterno, 3, 2);

    EdtLocal = new QLineEdit(conteudo);
    EdtLocal->setObjectName(QStringLiteral("EdtLocal"));
    sb = new QToolButton(conteudo);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setText(QStringLiteral("..."));
    sb->setFocusPolicy(Qt::NoFocus);  // a speed button: no Tab stop
    auto* local = new QHBoxLayout;
    local->addWidget(EdtLocal, 1);
    local->addWidget(sb);
    grade->addWidget(rotulo("Caminho onde os Arquivos serão Gerados"), 4, 0, 1, 3);
    grade->addLayout(local, 5, 0, 1, 3);

    BtnExigibilidade = new QPushButton(QStringLiteral("Gerar Exigibilidade"), conteudo);
    BtnExigibilidade->setObjectName(QStringLiteral("BtnExigibilidade"));
    BtnExigibilidade->setEnabled(false);
    chkConsolidado = new QCheckBox(QStringLiteral("Gerar remessa 7 consolidado"), conteudo);
    chkConsolidado->setObjectName(QStringLiteral("chkConsolidado"));
    chkConsolidado->setChecked(true);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(BtnExigibilidade);
    opcoes->addWidget(chkConsolidado);
    opcoes->addStretch();
    grade->addLayout(opcoes, 6, 0, 1, 3);
    raiz->addLayout(grade);

    // Six columns, with their widths given in the same order just below.
    lstArqs = new QTreeWidget(conteudo);
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    lstArqs->setRootIsDecorated(false);
    lstArqs->setUniformRowHeights(true);
    lstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Status"),
                              QStringLiteral("Tipo de Arquivo"), QStringLiteral("Registros"),
                              QStringLiteral("Data"), QStringLiteral("Tamanho")});
    // Room beyond the columns goes to the file's name and status.
    DistribuiColunas(lstArqs, {300, 180, 90, 70, 90, 102}, {0, 1});
    auto* linhas = new plat::ItemDelegate(lstArqs);
    linhas->setGridLines(true);
    lstArqs->setItemDelegate(linhas);
    raiz->addWidget(lstArqs, 1);

    // Created with no parent and attached by `raiz->addLayout`; the four items appear in the
    // array's order.
    auto* legenda = new LayoutFluxo(nullptr, 16);
    const std::pair<int, const char*> itens[] = {{1, "Arquivo Gerado com Sucesso"},
                                                 {0, "Arquivo Criado com Erros Indicativos"},
                                                 {4, "Arquivo Criado com Erros Impeditivos"},
                                                 {2, "Arquivo sem Registros"}};
    for (const auto& [imagem, texto] : itens) {
        auto* item = new QWidget(conteudo);
        auto* par = new QHBoxLayout(item);
        par->setContentsMargins(0, 0, 0, 0);
        auto* icone = new QLabel(item);
        icone->setPixmap(imagemEstado(imagem).pixmap(16, 16));
        par->addWidget(icone);
        par->addWidget(new QLabel(QString::fromUtf8(texto), item));
        legenda->addWidget(item);
    }
    raiz->addLayout(legenda);

    raiz->addWidget(
        rotulo("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas"));
    // Empty until a run gives it its total; after the run it keeps where the run left it.
    p3 = new BarraGeral(conteudo);
    p3->setObjectName(QStringLiteral("p3"));
    p3->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: ") + kGradiente +
                      QStringLiteral("; }"));
    raiz->addWidget(p3);

    // The '&' in each caption gives the button its Alt shortcut.
    RzBitBtn1 = new QPushButton(QStringLiteral("&Gerar Arquivos"), conteudo);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn2 = new QPushButton(QStringLiteral("Cancela&r"), conteudo);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(RzBitBtn1);
    botoes->addWidget(RzBitBtn2);
    raiz->addLayout(botoes);

    // Each slot is wrapped with plat::guarded and connected with `this` as context, so it is
    // disconnected once the window is gone.
    connect(RzBitBtn1, &QPushButton::clicked, this,
            plat::guarded([this](bool) { RzBitBtn1Click(); }));
    connect(RzBitBtn2, &QPushButton::clicked, this,
            plat::guarded([this](bool) { RzBitBtn2Click(); }));
    connect(sb, &QToolButton::clicked, this, plat::guarded([this](bool) { sbClick(); }));
    connect(BtnExigibilidade, &QPushButton::clicked, this,
            plat::guarded([this](bool) { BtnExigibilidadeClick(); }));
    connect(CbRef, &QComboBox::currentIndexChanged, this,
            plat::guarded([this](int) { CbRefChange(); }));
    rolagem->setWidget(conteudo);
}

// Sets both run buttons' icons. The minimum size is taken from sizeHint after the icon and its
// size are set, so it already includes the glyph.
void TFrmGerador::setGlifos(const QIcon& gerar, const QIcon& cancelar, QSize tamanho) {
    for (const auto& [botao, glifo] :
         {std::pair{RzBitBtn1, gerar}, std::pair{RzBitBtn2, cancelar}}) {
        botao->setIcon(glifo);
        botao->setIconSize(tamanho);
        // Room around glyph and caption, as the bit buttons of the maintenance windows have.
        botao->setMinimumSize(botao->sizeHint() + QSize(24, 10));
    }
}

// Only the first show sets things up. FormShow creates `_dmGerador`, so later shows skip it.
void TFrmGerador::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_dmGerador) PreparaOuFecha(*this, [this] { FormShow(); });
}

// Reads `ano` from CADCLI. With no row, `ano` keeps its previous value, and the layout title and
// the options shown depend on it.
void TFrmGerador::FormShow() {
    {
        plat::FbStatement st(conexao_);
        st.execute(QStringLiteral("SELECT MEXER FROM CADCLI"));
        if (st.next()) ano = plat::fieldText(st.value(0)).trimmed().toInt();
        st.close();
    }
    setWindowTitle(QStringLiteral("NOVRA (") + VersaoArquivo() + QLatin1Char(')'));

    // The TdmGerador drives the controls only through `tela`, so every pointer must be set before
    // iniciaForm runs.
    _dmGerador = new TdmGerador(conexao_);
    TTela& t = _dmGerador->tela;
    t.lstArqs = lstArqs;
    t.p3 = p3;
    t.cbRef = CbRef;
    t.cbEnt = CbEnt;
    t.edtLocal = EdtLocal;
    t.edtNomeContrInterno = edtNomeContrInterno;
    t.edtCpfContrInterno = edtCpfContrInterno;
    t.evDataIni = EvDataIni;
    t.evDataFim = EvDataFim;
    t.sb = sb;
    t.rzbitbtn1 = RzBitBtn1;
    _dmGerador->Ano = QString::number(ano);

    // The date panel starts hidden, whatever the year; CbRefChange shows it for one period before
    // 2020.
    pnlData->hide();
    CbEnt->setMaximumWidth(kLarguraEntidade);
    if (ano == 2020) {
        PnTitulo->setText(QStringLiteral("   GERADOR XML (Layout versão 2020.1)"));
    } else if (ano > 2020) {
        PnTitulo->setText(QStringLiteral("   GERADOR XML (Layout versão 2021.1)"));
        // From 2021 on the option is unchecked as well as hidden, so RzBitBtn1Click always passes
        // false.
        chkConsolidado->setChecked(false);
        chkConsolidado->hide();
    }
    _dmGerador->iniciaForm();
}

// Ignored while a run is in progress. The button state is saved first, so it can be restored after
// the run.
void TFrmGerador::RzBitBtn1Click() {
    if (!_dmGerador || _dmGerador->emExecucao()) return;
    _dmGerador->remessa7Consolidado = chkConsolidado->isChecked();
    // The payables button must not start its run over this one.
    const bool exigibilidade = BtnExigibilidade->isEnabled();
    BtnExigibilidade->setEnabled(false);
    // Restores the payables button when this scope ends, including when botaoGerarArquivos throws.
    struct Restaura {
        QPushButton* b;
        bool e;
        ~Restaura() { b->setEnabled(e); }
    } restaura{BtnExigibilidade, exigibilidade};
    _dmGerador->botaoGerarArquivos();
}

void TFrmGerador::BtnExigibilidadeClick() {
    if (!_dmGerador || _dmGerador->emExecucao()) return;
    // Disabled while its run goes on; afterwards it follows the period again.
    BtnExigibilidade->setEnabled(false);
    struct Restaura {
        TFrmGerador* j;
        ~Restaura() {
            const int indice = j->CbRef->currentIndex();
            // Indices 3 and 6 are "03 - BIMESTRE" and "06 - BIMESTRE" in the list iniciaForm
            // builds.
            j->BtnExigibilidade->setEnabled(indice == 3 || indice == 6);
        }
    } restaura{this};
    _dmGerador->botaoGerarExigibilidade();
}

// Acts as Close when idle. During a run it only sets `Cancelar` on the TdmGerador and informs the
// user.
void TFrmGerador::RzBitBtn2Click() {
    if (!emExecucao()) {
        close();
        return;
    }
    // The controls come back when the run has ended, not before: until then no second run
    // may start.
    _dmGerador->Cancelar = true;
    MensagemOK(QString::fromUtf8("Geração dos Arquivos!"), plat::MsgDlgType::Information);
}

// Cancelling the folder dialog returns an empty string and leaves the path as it was. A chosen
// folder is stored with a trailing '/'.
void TFrmGerador::sbClick() {
    const QString pasta = plat::dialogs().selectFolder(
        QString::fromUtf8("Selecione onde o Arquivo será Gerado"), EdtLocal->text());
    if (pasta.isEmpty()) return;
    EdtLocal->setText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
}

void TFrmGerador::CbRefChange() {
    const int indice = CbRef->currentIndex();
    // Index 8 is "07 - ENCERRAMENTO DO EXERCÍCIO". For 2020 and later it leaves the date panel as
    // it was, hidden since FormShow, and keeps the entity combo at its normal width.
    if (indice != 8) {
        pnlData->hide();
        CbEnt->setMaximumWidth(kLarguraEntidade);
    } else if (ano < 2020) {
        pnlData->show();
        CbEnt->setMaximumWidth(kLarguraEntidadeComDatas);
    }
    // Skipped during a run, so changing the period cannot re-enable the payables button while a
    // run is going on. BtnExigibilidadeClick sets it when the run ends.
    if (!emExecucao()) BtnExigibilidade->setEnabled(indice == 3 || indice == 6);
    plat::processMessages();
}

// Refuses to close while a run is in progress, which also keeps WA_DeleteOnClose from destroying
// the TdmGerador mid-run.
void TFrmGerador::closeEvent(QCloseEvent* event) {
    if (emExecucao()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
