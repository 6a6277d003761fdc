/*
 * Shows the built-to-order wizard as a frameless modal dialog and hands back the catalogue and
 * choices once the session confirms them. Executar checks the request, builds the form, fills it
 * through Preparar and runs it; Preparar relies on the widgets the constructor creates. The
 * half-and-half buttons and the typed note change the session first, and AtualizarTela then
 * refreshes the screen. Flags mark text set by code and a leave question already open, because Qt
 * signals and nested event loops come back into the form. Photos arrive through a cache that calls
 * the form's batch loader.
 */
#include "montado_telas/wizard_montado_venda_v2.h"
#include "montado_telas/wizard_montado_venda_v2_p.h"

#include "cardapio_telas/galeria_imagens.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/teclado_alfa.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/quantidade.h"
#include "mesa_telas/dialogos_v2.h"
#include "montado/wizard_montado_dados.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace mesalto::montado {

using namespace interno;

namespace {

// Pixels at factor 1. Across the body, the margins, gaps and three fixed columns take 8 + 164 + 4
// + 510 + 4 + 314 + 8 = 1012 of the 1024, so a column can grow by 12 at most before this width or
// another column has to change.
constexpr int kLarguraDesign = 1024;
constexpr int kAlturaDesign = 700;

// True means leave and lose the item, which is how PodeSair reads the answer.
bool perguntaPadrao() {
    return mesa_telas::TFConfirmarV2::Executar(
        QStringLiteral("Sair sem lançar?"),
        QStringLiteral("O item que você montou até aqui será descartado."),
        QStringLiteral("Descartar e sair"), QString(), true, QStringLiteral("Continuar"));
}

// One question serves every form of this class. It is created on first use and returned by
// reference, so DefinirPerguntarSaida can replace it in place.
TFWizardMontadoVendaV2::TPerguntarSaida& perguntarSaida() {
    static TFWizardMontadoVendaV2::TPerguntarSaida p = perguntaPadrao;
    return p;
}

} // namespace

// The tighter of the two ratios wins, so that both sides fit: 800 × 600 gives min(0.78, 0.86) =
// 0.78, while 1920 × 1080 is held at 1.0. Shrinking stops at 0.6, so a display 500 pixels wide
// still gets a form about 614 wide. An empty size returns 1.0 early; otherwise it would be clamped
// to 0.6.
double FatorDaTelaWizard(const QSize& Disponivel) {
    if (Disponivel.width() <= 0 || Disponivel.height() <= 0)
        return 1.0;
    const double f = std::min(double(Disponivel.width()) / kLarguraDesign,
                              double(Disponivel.height()) / kAlturaDesign);
    return std::clamp(f, 0.6, 1.0);
}

// An empty function restores the standard question instead of being stored, since calling an empty
// std::function throws.
void TFWizardMontadoVendaV2::DefinirPerguntarSaida(TPerguntarSaida APerguntar) {
    perguntarSaida() = APerguntar ? std::move(APerguntar) : TPerguntarSaida(perguntaPadrao);
}

// The scope object makes this form's factor the current one while Escalar runs, so it has to stay
// alive until the return value is computed. Sizes in this form go through here rather than
// straight to Escalar.
int TFWizardMontadoVendaV2::E(int Design) const {
    controles::EscopoFatorCorrente escopo(this, m_fator);
    return controles::Escalar(Design);
}

TFWizardMontadoVendaV2::TFWizardMontadoVendaV2(QWidget* APai, double AFator) : QDialog(APai) {
    // A factor of zero or less is worked out from the parent's screen, or from the primary screen
    // when there is no parent. With no screen at all the form keeps its design size.
    if (AFator <= 0) {
        QScreen* tela = APai ? APai->screen() : QGuiApplication::primaryScreen();
        AFator = tela ? FatorDaTelaWizard(tela->availableGeometry().size()) : 1.0;
    }
    // Set before the first call to E, which reads it; any size computed earlier would use the
    // default factor of 1.
    m_fator = AFator;
    setWindowTitle(QStringLiteral("Montar item"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(E(kLarguraDesign), E(kAlturaDesign));
    // Style sheets stop font inheritance: the scaled size goes in the sheet.
    QFont fonte = font();
    // QFontInfo gives the size in pixels even when the font was defined in points, a case where
    // QFont::pixelSize itself returns -1.
    fonte.setPixelSize(E(QFontInfo(fonte).pixelSize()));
    setFont(fonte);
    setStyleSheet(
        QStringLiteral("QDialog{background:#F8F9FB;}QLabel,QPushButton,QCheckBox,QRadioButton,"
                       "QPlainTextEdit{font-size:%1px;}")
            .arg(fonte.pixelSize()));
    const auto px = [this](int v) { return QString::number(E(v)); };

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Top bar: title, destination pill, Esc hint, close.
    auto* topo = new QFrame;
    topo->setObjectName(QStringLiteral("topo"));
    topo->setProperty("arrasta", true);
    topo->setFixedHeight(E(40));
    topo->setStyleSheet(QStringLiteral("background:#1F3552;"));
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(E(12), 0, E(8), 0);
    lt->setSpacing(E(8));
    auto* cubo = new QLabel;
    cubo->setPixmap(pixIcone(QStringLiteral("icCubo"), QStringLiteral("#FFFFFF"), E(18)));
    auto* titulo =
        rotulo(QStringLiteral("color:white;font-weight:bold;font-size:%1px;").arg(px(15)));
    titulo->setText(QStringLiteral("Montar item"));
    titulo->setWordWrap(false);
    m_pilula = rotulo(
        QStringLiteral("color:#1F3552;background:#DDE6F0;border-radius:%1px;padding:2px 8px;")
            .arg(px(9)));
    m_pilula->setWordWrap(false);
    auto* esc =
        rotulo(QStringLiteral("color:#1F3552;background:#DDE6F0;border-radius:3px;padding:0 4px;"));
    esc->setText(QStringLiteral("Esc"));
    esc->setWordWrap(false);
    auto* escFecha = rotulo(QStringLiteral("color:#A9BCD4;"));
    escFecha->setText(QStringLiteral("fecha"));
    escFecha->setWordWrap(false);
    auto* fechar = new QPushButton;
    fechar->setIcon(QIcon(pixIcone(QStringLiteral("icX"), QStringLiteral("#FFFFFF"), E(16))));
    fechar->setToolTip(QStringLiteral("Fechar sem lançar (Esc)"));
    fechar->setFlat(true);
    fechar->setFocusPolicy(Qt::NoFocus);
    // reject is virtual, so although the base class is named here, the click reaches this form's
    // own reject and its leave question.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    lt->addWidget(cubo);
    lt->addWidget(titulo);
    lt->addWidget(m_pilula, 0, Qt::AlignVCenter);
    lt->addStretch();
    lt->addWidget(esc, 0, Qt::AlignVCenter);
    lt->addWidget(escFecha);
    lt->addWidget(fechar);
    raiz->addWidget(topo);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(E(8), E(8), E(8), E(8));
    corpo->setSpacing(E(4));
    raiz->addLayout(corpo, 1);

    // Left: the rail and the key hints.
    auto* esquerda = new QFrame;
    esquerda->setFixedWidth(E(172) - E(8));
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    le->setSpacing(E(4));
    auto* passos = rotulo(QStringLiteral("font-weight:bold;color:#1B1F24;"));
    passos->setText(QStringLiteral("Passos"));
    m_contagem = rotulo(QStringLiteral("color:#8A94A3;"));
    auto* cabPassos = new QHBoxLayout;
    cabPassos->addWidget(passos, 1);
    cabPassos->addWidget(m_contagem);
    le->addLayout(cabPassos);
    m_rail = new QVBoxLayout;
    m_rail->setSpacing(E(4));
    le->addLayout(m_rail);
    le->addStretch();
    m_atalhos = rotulo(QStringLiteral("color:#5A6372;background:#FFFFFF;border:1px solid #E3E7EC;"
                                      "border-radius:6px;padding:6px;"));
    m_atalhos->setTextFormat(Qt::RichText);
    le->addWidget(m_atalhos);
    corpo->addWidget(esquerda);

    // Centre: the step.
    auto* centro = new QFrame;
    centro->setFixedWidth(E(510));
    auto* lc = new QVBoxLayout(centro);
    lc->setContentsMargins(E(4), 0, E(4), 0);
    lc->setSpacing(E(6));
    auto* cab = new QHBoxLayout;
    m_cab = rotulo(QStringLiteral("font-size:%1px;font-weight:bold;color:#1B1F24;").arg(px(17)));
    m_cab->setTextFormat(Qt::RichText);
    m_selo = rotulo(QString());
    m_selo->setWordWrap(false);
    cab->addWidget(m_cab, 1);
    cab->addWidget(m_selo, 0, Qt::AlignTop);
    lc->addLayout(cab);
    m_ajuda = rotulo(QStringLiteral("color:#5A6372;"));
    lc->addWidget(m_ajuda);

    m_barraMeio = new QWidget;
    auto* lm = new QHBoxLayout(m_barraMeio);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->setSpacing(E(6));
    m_btInteira = new QPushButton(QStringLiteral("Inteira"));
    m_btMeioMeio = new QPushButton(QStringLiteral("Meio a meio"));
    // Two buttons of 244 and a gap of 6 take 494 of the 502 pixels left inside the centre column's
    // side margins. They refuse focus, so a click does not take it from the widget that has it.
    for (auto* b : {m_btInteira, m_btMeioMeio}) {
        b->setFixedSize(E(244), E(44));
        b->setFocusPolicy(Qt::NoFocus);
        lm->addWidget(b);
    }
    lm->addStretch();
    m_barraMeio->hide();
    lc->addWidget(m_barraMeio);
    connect(m_btInteira, &QPushButton::clicked, this, [this] {
        // A click on the mode already in force does nothing, which spares the session a repeated
        // change and the screen a redraw.
        if (!m_sessao.Escolhas().MeioMeio)
            return;
        m_sessao.DefinirMeioMeio(false);
        AtualizarTela();
    });
    connect(m_btMeioMeio, &QPushButton::clicked, this, [this] {
        if (m_sessao.Escolhas().MeioMeio)
            return;
        m_sessao.DefinirMeioMeio(true);
        // Dropped before the redraw, because the old index belonged to the cards shown for the
        // whole item. FocarCartao runs after it, once the screen reflects the new mode.
        m_foco = -1;
        AtualizarTela();
        FocarCartao(-1);
    });

    // The cards: three columns (one for options), scrolled.
    m_rolagem = new QScrollArea;
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"
                                            "QScrollBar:vertical{width:%1px;}")
                                 .arg(px(8)));
    auto* grade = new QWidget;
    grade->setStyleSheet(QStringLiteral("background:transparent;"));
    m_grade = new QGridLayout(grade);
    m_grade->setContentsMargins(0, 0, 0, 0);
    m_grade->setSpacing(E(6));
    m_grade->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_rolagem->setWidget(grade);
    // The cards and the note panel both start hidden and share the centre column with the same
    // stretch, so whichever is shown alone takes the free height.
    m_rolagem->hide();
    lc->addWidget(m_rolagem, 1);

    // The note: memo with its counter, the registered notes, the keyboard.
    m_painelObs = new QWidget;
    auto* lo = new QVBoxLayout(m_painelObs);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->setSpacing(E(6));
    auto* capMemo = rotulo(QStringLiteral("color:#5A6372;font-weight:bold;"));
    capMemo->setText(QStringLiteral("Mensagem para a cozinha"));
    m_contador = rotulo(QStringLiteral("color:#8A94A3;"));
    m_contador->setWordWrap(false);
    auto* linhaCap = new QHBoxLayout;
    linhaCap->addWidget(capMemo, 1);
    linhaCap->addWidget(m_contador);
    lo->addLayout(linhaCap);
    m_memo = new QPlainTextEdit;
    m_memo->setPlaceholderText(QStringLiteral("toque para digitar o recado"));
    m_memo->setToolTip(QStringLiteral("toque para digitar o recado"));
    m_memo->setFixedHeight(E(96));
    lo->addWidget(m_memo);
    m_cadastradas = new QFrame;
    m_cadastradas->setObjectName(QStringLiteral("cadastradas"));
    m_cadastradas->setStyleSheet(
        QStringLiteral("QFrame#cadastradas{background:#FFFFFF;border:1px solid #E3E7EC;"
                       "border-radius:8px;}"));
    // A design height, stored without passing through E, unlike the fixed heights set around it.
    m_alturaCadastradas = 150;
    auto* lcad = new QVBoxLayout(m_cadastradas);
    lcad->setContentsMargins(E(10), E(8), E(10), E(8));
    lcad->setSpacing(E(4));
    auto* capCad = new QHBoxLayout;
    auto* icObs = new QLabel;
    icObs->setPixmap(pixIcone(QStringLiteral("icObservacao"), QStringLiteral("#8A4500"), E(16)));
    auto* txtCad =
        rotulo(QStringLiteral("color:#5A6372;font-weight:bold;font-size:%1px;").arg(px(11)));
    txtCad->setText(QStringLiteral("DO CADASTRO DESTE ITEM"));
    txtCad->setWordWrap(false);
    m_badgeCad =
        rotulo(QStringLiteral("color:white;background:#2E7D4F;border-radius:%1px;padding:0 6px;")
                   .arg(px(8)));
    m_badgeCad->setWordWrap(false);
    capCad->addWidget(icObs);
    capCad->addWidget(txtCad);
    capCad->addStretch();
    capCad->addWidget(m_badgeCad);
    lcad->addLayout(capCad);
    m_listaObs = new QVBoxLayout;
    m_listaObs->setSpacing(0);
    lcad->addLayout(m_listaObs);
    lcad->addStretch();
    lo->addWidget(m_cadastradas, 1);
    m_teclado = new controles::TTecladoAlfaC;
    m_teclado->setTextoEspaco(QStringLiteral("espaço"));
    m_teclado->setTextoEnter(QStringLiteral("OK"));
    m_teclado->setAlvo(m_memo);
    m_teclado->setEnviarParaFoco(false);
    m_teclado->setFixedHeight(E(216));
    m_teclado->OnComando = [this](controles::TTecladoAlfaC*, controles::TComandoTecladoC c) {
        // The keyboard's OK moves on; the Return it then types into the memo
        // is taken in eventFilter. On the last step it stays in the memo.
        if (c == controles::tcEnter && !m_sessao.UltimoPasso()) {
            // The flag lasts only until control is back in the event loop, where the zero timer
            // clears it. A Return typed later is therefore not mistaken for the one that belongs
            // to this OK.
            m_enterDoTeclado = true;
            QTimer::singleShot(0, this, [this] { m_enterDoTeclado = false; });
        }
    };
    lo->addWidget(m_teclado);
    lo->addStretch();
    m_painelObs->hide();
    lc->addWidget(m_painelObs, 1);
    lc->addStretch(0);
    corpo->addWidget(centro);
    // Runs for typing and for text set by code alike, as QPlainTextEdit emits textChanged in both
    // cases. The counter is refreshed either way; the session hears only of text that did not come
    // from Preparar.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        // No more than 200 characters, as the note field holds.
        const QString t = m_memo->toPlainText();
        if (t.size() > kMaxObservacao) {
            // Setting the shortened text emits textChanged again, and that inner call does the
            // counting and tells the session. Pasting 230 characters thus ends with "200/200", and
            // the return below keeps the long text from reaching the session afterwards.
            m_memo->setPlainText(t.left(kMaxObservacao));
            // setPlainText puts the cursor back at the start, so without this the next character
            // would land before the text.
            m_memo->moveCursor(QTextCursor::End);
            return;
        }
        m_contador->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kMaxObservacao));
        // Preparar raises this flag while it copies the session's note into the memo; passing it
        // back as typed text would be a false edit.
        if (m_montando)
            return;
        m_sessao.ObservacaoDigitada(t);
        // The rail's summary and the item panel follow the typed note.
        m_digitando = true;
        AtualizarTela();
        m_digitando = false;
    });

    // Right: the item and the buttons.
    auto* direita = new QFrame;
    direita->setObjectName(QStringLiteral("direita"));
    direita->setFixedWidth(E(314));
    direita->setStyleSheet(
        QStringLiteral("QFrame#direita{background:#FFFFFF;border:1px solid #E3E7EC;"
                       "border-radius:8px;}"));
    auto* ld = new QVBoxLayout(direita);
    ld->setContentsMargins(E(12), E(10), E(12), E(12));
    ld->setSpacing(E(6));
    auto* oItem = rotulo(QStringLiteral("font-weight:bold;color:#1B1F24;"));
    oItem->setText(QStringLiteral("O item"));
    ld->addWidget(oItem);
    m_fotos = new controles::TCacheImagensC(this);
    m_fotos->setPedirAoConsultar(true);
    m_fotos->setCarregarEmPedacos(true);
    // The ceiling is divided by 1024 because the cache takes kilobytes. CarregarLoteDeFotos hands
    // the same constant, undivided, to the database read, so both limits move together.
    m_fotos->setTamanhoMaximoKB(int(TWizardMontadoDados::TetoFotoWizard / 1024));
    m_fotos->setObjectName(QStringLiteral("cacheFotos"));
    // One batch loader per cache, as every database image source.
    cardapio_telas::PlugarCache(
        m_fotos, this,
        [this](controles::TCacheImagensC*, const QStringList& chaves,
               controles::TDestinoImagensC& destino) { CarregarLoteDeFotos(chaves, destino); },
        QStringLiteral("tela"));
    auto* cabItem = new QHBoxLayout;
    cabItem->setSpacing(E(8));
    m_fotoProduto = new controles::TFotoCardC;
    m_fotoProduto->setImagens(m_fotos);
    m_fotoProduto->setAjuste(controles::afPreencher);
    m_fotoProduto->setRaioCanto(E(6));
    m_fotoProduto->setFixedSize(E(56), E(56));
    auto* nomes = new QVBoxLayout;
    nomes->setSpacing(E(2));
    m_produto =
        rotulo(QStringLiteral("font-size:%1px;font-weight:bold;color:#1F3552;").arg(px(15)));
    m_sub = rotulo(QStringLiteral("color:#5A6372;"));
    nomes->addWidget(m_produto);
    nomes->addWidget(m_sub);
    cabItem->addWidget(m_fotoProduto, 0, Qt::AlignTop);
    cabItem->addLayout(nomes, 1);
    ld->addLayout(cabItem);
    m_info = rotulo(QStringLiteral("color:#8A94A3;"));
    ld->addWidget(m_info);
    // The kitchen lines scroll, so many add-ons never push the total away.
    auto* rolagemLinhas = new QScrollArea;
    rolagemLinhas->setWidgetResizable(true);
    rolagemLinhas->setFrameShape(QFrame::NoFrame);
    rolagemLinhas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagemLinhas->setFocusPolicy(Qt::NoFocus);
    rolagemLinhas->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* cozinha = new QWidget;
    cozinha->setObjectName(QStringLiteral("cozinha"));
    cozinha->setStyleSheet(QStringLiteral("QWidget#cozinha{background:#FFFFFF;}"));
    m_linhas = new QVBoxLayout(cozinha);
    m_linhas->setContentsMargins(0, 0, 0, 0);
    m_linhas->setSpacing(0);
    m_linhas->setAlignment(Qt::AlignTop);
    rolagemLinhas->setWidget(cozinha);
    ld->addWidget(rolagemLinhas, 1);
    auto* cartaoTotal = new QFrame;
    cartaoTotal->setObjectName(QStringLiteral("total"));
    cartaoTotal->setStyleSheet(
        QStringLiteral("QFrame#total{background:#F3F6FA;border-radius:8px;}"));
    auto* lt2 = new QVBoxLayout(cartaoTotal);
    lt2->setContentsMargins(E(10), E(8), E(10), E(8));
    lt2->setSpacing(E(2));
    auto* totalTit = rotulo(QStringLiteral("color:#5A6372;"));
    totalTit->setText(QStringLiteral("Total do item"));
    m_total = rotulo(QStringLiteral("font-size:%1px;font-weight:bold;color:#1B1F24;").arg(px(22)));
    // Placeholder until a prepared item supplies a figure.
    m_total->setText(QStringLiteral("-"));
    m_subTotal = rotulo(QStringLiteral("color:#8A94A3;"));
    lt2->addWidget(totalTit);
    lt2->addWidget(m_total);
    lt2->addWidget(m_subTotal);
    ld->addWidget(cartaoTotal);
    m_faltaLancar = rotulo(QStringLiteral("color:#A32D2D;font-weight:bold;"));
    m_faltaLancar->setObjectName(QStringLiteral("lbFaltaLancar"));
    m_faltaLancar->setWordWrap(true);
    m_faltaLancar->hide();
    ld->addWidget(m_faltaLancar);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(E(6));
    m_voltar = new QPushButton(QStringLiteral("Voltar"));
    m_avancar = new QPushButton(QStringLiteral("Avançar"));
    m_avancar->setDefault(true);
    m_lancar = new QPushButton(QStringLiteral("Lançar"));
    m_lancar->hide();
    // None of the three takes focus, so pressing one with the mouse or a finger leaves the
    // keyboard focus where it was, for instance in the memo.
    for (auto* b : {m_voltar, m_avancar, m_lancar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(E(40));
    }
    m_avancar->setStyleSheet(
        QStringLiteral("QPushButton{background:#1F3552;color:white;font-weight:bold;"
                       "border-radius:6px;}QPushButton:disabled{background:#A9B4C2;}"));
    m_lancar->setStyleSheet(
        QStringLiteral("QPushButton{background:#2E7D4F;color:white;font-weight:bold;"
                       "border-radius:6px;}QPushButton:disabled{background:#B9CCBF;}"));
    botoes->addWidget(m_voltar);
    botoes->addWidget(m_avancar, 1);
    botoes->addWidget(m_lancar, 1);
    ld->addLayout(botoes);
    corpo->addWidget(direita);
    // Both directions go through IrPara with the step next to the session's current one. The index
    // is read at the click, not when the button is connected.
    connect(m_voltar, &QPushButton::clicked, this, [this] { IrPara(m_sessao.IdxPasso() - 1); });
    connect(m_avancar, &QPushButton::clicked, this, [this] { IrPara(m_sessao.IdxPasso() + 1); });
    connect(m_lancar, &QPushButton::clicked, this, [this] { Lancar(); });

    auto* aviso = new controles::TAvisoC(this);
    // No member points to the notice: TextoAviso, MostrarAviso and OcultarAviso find it by this
    // name, so a change here has to be made in all three.
    aviso->setObjectName(QStringLiteral("aviso"));
    aviso->setHospedeiro(this);
    // The top bar's 40 plus the body's margin of 8, so the notice opens below the bar and leaves
    // the close button in reach.
    aviso->setMargemTopo(E(48));

    // The library controls (photos, keyboard) paint at the form's factor.
    controles::PropagarFator(this, m_fator);
    // Installed on the application, not on the form, so it sees events bound for any widget of the
    // program while the form exists, not just its own.
    qApp->installEventFilter(this);
}

TFWizardMontadoVendaV2::~TFWizardMontadoVendaV2() {
    // The application outlives the form, so the filter comes off here, before the form's members
    // are destroyed.
    qApp->removeEventFilter(this);
}

// Loads one item into the form. The connection is kept as a bare pointer and used again for later
// groups and photos, so it must stay valid for as long as the form is in use.
void TFWizardMontadoVendaV2::Preparar(bd::Conexao* AConexao, int AEmitenteID, bool ABancoUnificado,
                                      const QString& ARotuloDestino, bool ATouch,
                                      const TWizardCatalogo& ACatalogo, double AQuantidade,
                                      const QString& AObservacao) {
    m_conexao = AConexao;
    m_emitente = AEmitenteID;
    m_unificado = ABancoUnificado;
    // A failure seen with an earlier item or connection does not carry over: photos are asked for
    // again after each preparation.
    m_fotosIndisponiveis = false;
    m_pilula->setText(ARotuloDestino);
    m_pilula->setVisible(!ARotuloDestino.isEmpty());
    m_produto->setText(ACatalogo.Descricao);
    // Stays empty without a connection, so the session receives no group loader at all rather than
    // one that would dereference null.
    WizardSession::TCarregarGrupo carregar;
    if (AConexao)
        carregar = [this](TWizardGrupo& g) {
            // Reads the connection, issuer and unified flag when a group is loaded, not when the
            // lambda is made, which is why the fields above are set first. The lambda holds this
            // form, and the session that keeps it is a member, so it goes when the form does.
            TWizardMontadoDados::CarregarItensDoGrupo(*m_conexao, m_emitente, m_unificado, g);
        };
    const QStringList obs =
        TWizardMontadoDados::CarregarObservacoes(AConexao, ACatalogo.CodProduto);
    m_sessao.Preparar(ACatalogo, AQuantidade, AObservacao, ARotuloDestino, ATouch, obs,
                      std::move(carregar));
    m_montando = true;
    // The text is taken from the session, not from the argument, so the memo shows the note as the
    // session holds it.
    m_memo->setPlainText(m_sessao.Escolhas().Observacao);
    m_montando = false;
    // The memo's handler skipped its own refresh while the flag was up, so the first drawing has
    // to be asked for here. Focus comes last, when the screen has been brought up to date.
    AtualizarTela();
    FocarCartao(-1);
}

// A hidden notice yields an empty string even if it still holds its last text.
QString TFWizardMontadoVendaV2::TextoAviso() const {
    const auto* a = findChild<controles::TAvisoC*>(QStringLiteral("aviso"));
    return a && a->Visivel() ? a->Texto() : QString();
}
QString TFWizardMontadoVendaV2::TextoBotaoLancar() const {
    return m_lancar->text();
}
// isVisibleTo answers whether the button would show if the form did, so the result is right before
// the form is opened, when isVisible would be false.
bool TFWizardMontadoVendaV2::LancarVisivel() const {
    return m_lancar->isVisibleTo(this);
}
bool TFWizardMontadoVendaV2::AvancarVisivel() const {
    return m_avancar->isVisibleTo(this);
}

void TFWizardMontadoVendaV2::MostrarAviso(const QString& Texto) {
    if (auto* a = findChild<controles::TAvisoC*>(QStringLiteral("aviso")))
        a->Mostrar(Texto, controles::TTomAvisoC::taAlerta);
}

// Does nothing unless the notice is up, so it can be called freely.
void TFWizardMontadoVendaV2::OcultarAviso() {
    if (auto* a = findChild<controles::TAvisoC*>(QStringLiteral("aviso")); a && a->Visivel())
        a->Ocultar();
}

// Fills the destination for one batch of cache keys. Keys are product codes as text, and a key
// with no usable code is left out of the query instead of failing the batch.
void TFWizardMontadoVendaV2::CarregarLoteDeFotos(const QStringList& Chaves,
                                                 controles::TDestinoImagensC& Destino) {
    // One failure (the database, for instance) and no photo is asked for again.
    if (m_fotosIndisponiveis || !m_conexao)
        return;
    QStringList codigos;
    for (const auto& c : Chaves) {
        bool ok = false;
        // toInt runs first and sets ok; text that is no number yields 0 and fails the first test
        // already. Keys "12", "x", "0" and "7" become the list "12,7".
        if (c.toInt(&ok) >= 1 && ok)
            codigos << c;
    }
    if (codigos.isEmpty())
        return;
    // The callback holds the destination by reference, so it may only run during this call and
    // must not be kept for later.
    const bool ok = TWizardMontadoDados::CarregarFotos(
        m_conexao, codigos.join(QLatin1Char(',')), TWizardMontadoDados::TetoFotoWizard,
        [&Destino](const QString& chave, QIODevice& fluxo) { Destino.Definir(chave, &fluxo); });
    // Stays set until the next Preparar, so a database that is down costs one failed attempt
    // rather than one for each batch.
    if (!ok)
        m_fotosIndisponiveis = true;
}


// True when the form may close. The user is asked only if the item is unconfirmed and the session
// wants the question, so a launched item leaves without one.
bool TFWizardMontadoVendaV2::PodeSair() {
    if (m_sessao.Confirmou() || !m_sessao.PerguntarAoSair())
        return true;
    return perguntarSaida()();
}

// The way out for the close button and for QDialog's handling of Esc. The question may run its own
// event loop, in which a second request can arrive; the flag drops it, so questions do not pile
// up.
void TFWizardMontadoVendaV2::reject() {
    if (m_saindo)
        return;
    m_saindo = true;
    const bool sair = PodeSair();
    // Cleared whatever the answer, otherwise one "Continuar" would leave the form deaf to later
    // attempts to leave.
    m_saindo = false;
    if (sair)
        QDialog::reject();
}

// Covers closing asked of the window itself, such as by the system. QDialog's version is not
// called, so the question is put here; an accepted dialog skips it, and ignore keeps the form
// open.
void TFWizardMontadoVendaV2::closeEvent(QCloseEvent* e) {
    if (result() == QDialog::Accepted || PodeSair())
        e->accept();
    else
        e->ignore();
}


// Both outputs are emptied at the start and filled only after confirmation, so on every other
// result the caller finds them blank.
TWizardMontadoResultado TFWizardMontadoVendaV2::Executar(const TWizardMontadoParams& Params,
                                                         TWizardCatalogo& Catalogo,
                                                         TWizardEscolhas& Escolhas) {
    Catalogo = TWizardCatalogo();
    Escolhas.Limpar();
    TWizardMontadoResultado resultado = wrCancelado;
    QString mensagem;
    TWizardCatalogo cat;
    // The check fills a local catalogue and, on refusal, the result to return. A refusal without a
    // message is returned silently, and no form is built.
    if (!TWizardProdutoMontado::PodeExibir(Params, cat, resultado, mensagem)) {
        if (!mensagem.isEmpty())
            shell::ExibirMensagem(mensagem, shell::TTipoAlerta::TAPressioneESC);
        return resultado;
    }
    TFWizardMontadoVendaV2 f(QApplication::activeWindow());
    f.Preparar(Params.Conexao, Params.EmitenteID, Params.BancoUnificado, Params.RotuloDestino,
               Params.Touch, cat, Params.Quantidade, Params.Observacao);
    f.exec();
    // The session decides, not the value returned by exec, so however the dialog was closed an
    // unconfirmed item counts as cancelled. The copies below are made while the form, a local
    // object, still exists.
    if (!f.m_sessao.Confirmou())
        return wrCancelado;
    Catalogo = f.m_sessao.Catalogo();
    Escolhas = f.m_sessao.Escolhas();
    return wrConfigurado;
}

void TFWizardMontadoVendaV2::Instalar() {
    // Hands over a function pointer, so TWizardProdutoMontado can open this screen without knowing
    // its class. Executar is static for that reason.
    TWizardProdutoMontado::DefinirExecutar(&TFWizardMontadoVendaV2::Executar);
}

} // namespace mesalto::montado
