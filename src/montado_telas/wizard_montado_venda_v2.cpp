#include "montado_telas/wizard_montado_venda_v2.h"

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

namespace {

constexpr int kLarguraDesign = 1024;
constexpr int kAlturaDesign = 700;
constexpr int kMaxObservacao = 200;
constexpr int kColunas = 3;

bool perguntaPadrao() {
    return mesa_telas::TFConfirmarV2::Executar(
        QStringLiteral("Sair sem lançar?"),
        QStringLiteral("O item que você montou até aqui será descartado."),
        QStringLiteral("Descartar e sair"), QString(), true, QStringLiteral("Continuar"));
}

TFWizardMontadoVendaV2::TPerguntarSaida& perguntarSaida() {
    static TFWizardMontadoVendaV2::TPerguntarSaida p = perguntaPadrao;
    return p;
}

QLabel* rotulo(const QString& estilo, QWidget* pai = nullptr) {
    auto* l = new QLabel(pai);
    l->setStyleSheet(estilo);
    l->setWordWrap(true);
    return l;
}

void limpar(QLayout* l) {
    while (auto* item = l->takeAt(0)) {
        // Later: the widget may be the one whose click is being handled.
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (auto* sub = item->layout()) {
            limpar(sub);
        }
        delete item;
    }
}

// The widget itself or its first ancestor carrying the property.
QWidget* comPropriedade(QObject* o, const char* nome) {
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
        if (w->property(nome).isValid())
            return w;
    return nullptr;
}

QPixmap pixIcone(const QString& nome, const QString& cor, int lado) {
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    const auto icone = controles::IconeDoNome(nome);
    if (icone == controles::icNenhum)
        return px;
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    controles::DesenharIconeCentrado(p, icone, QRect(0, 0, lado, lado),
                                     controles::DeQColor(QColor(cor)),
                                     controles::EscalaDoLado(lado));
    return px;
}

const char* const kCartao =
    "QFrame#cartao{background:#FFFFFF;border:1px solid #D9DEE5;border-radius:8px;}"
    "QFrame#cartao[marcado=\"true\"]{border:2px solid #1F3552;background:#EEF3F9;}"
    "QFrame#cartao[foco=\"true\"]{border:2px solid #E0A100;}"
    "QFrame#cartao:disabled{background:#F3F5F8;}";

} // namespace

double FatorDaTelaWizard(const QSize& Disponivel) {
    if (Disponivel.width() <= 0 || Disponivel.height() <= 0)
        return 1.0;
    const double f = std::min(double(Disponivel.width()) / kLarguraDesign,
                              double(Disponivel.height()) / kAlturaDesign);
    return std::clamp(f, 0.6, 1.0);
}

void TFWizardMontadoVendaV2::DefinirPerguntarSaida(TPerguntarSaida APerguntar) {
    perguntarSaida() = APerguntar ? std::move(APerguntar) : TPerguntarSaida(perguntaPadrao);
}

int TFWizardMontadoVendaV2::E(int Design) const {
    controles::EscopoFatorCorrente escopo(this, m_fator);
    return controles::Escalar(Design);
}

TFWizardMontadoVendaV2::TFWizardMontadoVendaV2(QWidget* APai, double AFator) : QDialog(APai) {
    if (AFator <= 0) {
        QScreen* tela = APai ? APai->screen() : QGuiApplication::primaryScreen();
        AFator = tela ? FatorDaTelaWizard(tela->availableGeometry().size()) : 1.0;
    }
    m_fator = AFator;
    setWindowTitle(QStringLiteral("Montar item"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(E(kLarguraDesign), E(kAlturaDesign));
    // Style sheets stop font inheritance: the scaled size goes in the sheet.
    QFont fonte = font();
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
    for (auto* b : {m_btInteira, m_btMeioMeio}) {
        b->setFixedSize(E(244), E(44));
        b->setFocusPolicy(Qt::NoFocus);
        lm->addWidget(b);
    }
    lm->addStretch();
    m_barraMeio->hide();
    lc->addWidget(m_barraMeio);
    connect(m_btInteira, &QPushButton::clicked, this, [this] {
        if (!m_sessao.Escolhas().MeioMeio)
            return;
        m_sessao.DefinirMeioMeio(false);
        AtualizarTela();
    });
    connect(m_btMeioMeio, &QPushButton::clicked, this, [this] {
        if (m_sessao.Escolhas().MeioMeio)
            return;
        m_sessao.DefinirMeioMeio(true);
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
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        // No more than 200 characters, as the note field holds.
        const QString t = m_memo->toPlainText();
        if (t.size() > kMaxObservacao) {
            m_memo->setPlainText(t.left(kMaxObservacao));
            m_memo->moveCursor(QTextCursor::End);
            return;
        }
        m_contador->setText(QStringLiteral("%1/%2").arg(t.size()).arg(kMaxObservacao));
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
    m_total->setText(QStringLiteral("-"));
    m_subTotal = rotulo(QStringLiteral("color:#8A94A3;"));
    lt2->addWidget(totalTit);
    lt2->addWidget(m_total);
    lt2->addWidget(m_subTotal);
    ld->addWidget(cartaoTotal);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(E(6));
    m_voltar = new QPushButton(QStringLiteral("Voltar"));
    m_avancar = new QPushButton(QStringLiteral("Avançar"));
    m_avancar->setDefault(true);
    m_lancar = new QPushButton(QStringLiteral("Lançar"));
    m_lancar->hide();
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
    connect(m_voltar, &QPushButton::clicked, this, [this] { IrPara(m_sessao.IdxPasso() - 1); });
    connect(m_avancar, &QPushButton::clicked, this, [this] { IrPara(m_sessao.IdxPasso() + 1); });
    connect(m_lancar, &QPushButton::clicked, this, [this] { Lancar(); });

    auto* aviso = new controles::TAvisoC(this);
    aviso->setObjectName(QStringLiteral("aviso"));
    aviso->setHospedeiro(this);
    aviso->setMargemTopo(E(48));

    // The library controls (photos, keyboard) paint at the form's factor.
    controles::PropagarFator(this, m_fator);
    qApp->installEventFilter(this);
}

TFWizardMontadoVendaV2::~TFWizardMontadoVendaV2() {
    qApp->removeEventFilter(this);
}

void TFWizardMontadoVendaV2::Preparar(bd::Conexao* AConexao, int AEmitenteID, bool ABancoUnificado,
                                      const QString& ARotuloDestino, bool ATouch,
                                      const TWizardCatalogo& ACatalogo, double AQuantidade,
                                      const QString& AObservacao) {
    m_conexao = AConexao;
    m_emitente = AEmitenteID;
    m_unificado = ABancoUnificado;
    m_fotosIndisponiveis = false;
    m_pilula->setText(ARotuloDestino);
    m_pilula->setVisible(!ARotuloDestino.isEmpty());
    m_produto->setText(ACatalogo.Descricao);
    WizardSession::TCarregarGrupo carregar;
    if (AConexao)
        carregar = [this](TWizardGrupo& g) {
            TWizardMontadoDados::CarregarItensDoGrupo(*m_conexao, m_emitente, m_unificado, g);
        };
    const QStringList obs =
        TWizardMontadoDados::CarregarObservacoes(AConexao, ACatalogo.CodProduto);
    m_sessao.Preparar(ACatalogo, AQuantidade, AObservacao, ARotuloDestino, ATouch, obs,
                      std::move(carregar));
    m_montando = true;
    m_memo->setPlainText(m_sessao.Escolhas().Observacao);
    m_montando = false;
    AtualizarTela();
    FocarCartao(-1);
}

QString TFWizardMontadoVendaV2::TextoAviso() const {
    const auto* a = findChild<controles::TAvisoC*>(QStringLiteral("aviso"));
    return a && a->Visivel() ? a->Texto() : QString();
}
QString TFWizardMontadoVendaV2::TextoBotaoLancar() const {
    return m_lancar->text();
}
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

void TFWizardMontadoVendaV2::OcultarAviso() {
    if (auto* a = findChild<controles::TAvisoC*>(QStringLiteral("aviso")); a && a->Visivel())
        a->Ocultar();
}

void TFWizardMontadoVendaV2::CarregarLoteDeFotos(const QStringList& Chaves,
                                                 controles::TDestinoImagensC& Destino) {
    // One failure (the database, for instance) and no photo is asked for again.
    if (m_fotosIndisponiveis || !m_conexao)
        return;
    QStringList codigos;
    for (const auto& c : Chaves) {
        bool ok = false;
        if (c.toInt(&ok) >= 1 && ok)
            codigos << c;
    }
    if (codigos.isEmpty())
        return;
    const bool ok = TWizardMontadoDados::CarregarFotos(
        m_conexao, codigos.join(QLatin1Char(',')), TWizardMontadoDados::TetoFotoWizard,
        [&Destino](const QString& chave, QIODevice& fluxo) { Destino.Definir(chave, &fluxo); });
    if (!ok)
        m_fotosIndisponiveis = true;
}

void TFWizardMontadoVendaV2::AtualizarTela() {
    m_montando = true;
    // Rail: an icon tile, the title and the state of each step.
    limpar(m_rail);
    const auto& passos = m_sessao.Passos();
    for (int i = 0; i < passos.size(); ++i) {
        const auto estado = m_sessao.EstadoDoPasso(i);
        QString fundo = QStringLiteral("#FFFFFF"), tile = QStringLiteral("#F3F6FA"),
                icone = QStringLiteral("#C3CBD6"), corTit = QStringLiteral("#8A94A3"),
                corEst = QStringLiteral("#AFB6C0");
        if (estado == TEstadoPassoWizard::Atual) {
            fundo = QStringLiteral("#1F3552");
            tile = QStringLiteral("#33496B");
            icone = corTit = QStringLiteral("#FFFFFF");
            corEst = QStringLiteral("#A9BCD4");
        } else if (estado == TEstadoPassoWizard::Feito) {
            tile = QStringLiteral("#E3F0E8");
            icone = corEst = QStringLiteral("#2E7D4F");
            corTit = QStringLiteral("#1B1F24");
        }
        QString nomeIcone = QStringLiteral("icCheck");
        switch (passos[i].Tipo) {
        case tpTamanho:
        case tpSabores:
            nomeIcone = QStringLiteral("icPizza");
            break;
        case tpGrupo:
            nomeIcone = QStringLiteral("icCubo");
            break;
        case tpOpcoes:
            nomeIcone = QStringLiteral("icAjustes");
            break;
        case tpObservacao:
            nomeIcone = QStringLiteral("icObservacao");
            break;
        case tpConferir:
            break;
        }
        auto* c = new QFrame;
        c->setObjectName(QStringLiteral("passo"));
        c->setStyleSheet(
            QStringLiteral("QFrame#passo{background:%1;border-radius:8px;}").arg(fundo));
        auto* l = new QHBoxLayout(c);
        l->setContentsMargins(E(6), E(5), E(6), E(5));
        l->setSpacing(E(6));
        auto* t = new QLabel;
        t->setFixedSize(E(28), E(28));
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("background:%1;border-radius:6px;").arg(tile));
        t->setPixmap(pixIcone(nomeIcone, icone, E(16)));
        auto* texto = rotulo(QStringLiteral("background:transparent;"));
        texto->setTextFormat(Qt::RichText);
        texto->setText(QStringLiteral("<span style='color:%1;font-weight:bold'>%2</span><br>"
                                      "<span style='color:%3'>%4</span>")
                           .arg(corTit, passos[i].Titulo.toHtmlEscaped(), corEst,
                                m_sessao.TextoEstadoDoPasso(i).toHtmlEscaped()));
        l->addWidget(t, 0, Qt::AlignTop);
        l->addWidget(texto, 1);
        c->setCursor(Qt::PointingHandCursor);
        c->setProperty("passo", i);
        m_rail->addWidget(c);
    }
    m_contagem->setText(m_sessao.ContagemPassos());
    // Header.
    const QString det = m_sessao.DetalheCabecalho();
    m_cab->setText(
        m_sessao.TituloCabecalho().toHtmlEscaped() +
        (det.isEmpty()
             ? QString()
             : QStringLiteral(" <span style='font-size:%1px;font-weight:normal;color:#8A94A3'>"
                              "%2</span>")
                   .arg(E(12))
                   .arg(det.toHtmlEscaped())));
    m_selo->setText(m_sessao.TextoSelo());
    m_selo->setStyleSheet(
        QStringLiteral("color:white;background:%1;border-radius:%2px;padding:2px 8px;")
            .arg(m_sessao.CorSelo())
            .arg(E(9)));
    m_ajuda->setText(m_sessao.Ajuda());
    MontarConteudo();
    // Hints.
    QString h = QStringLiteral("<b>TECLADO</b>");
    for (const auto& a : m_sessao.Atalhos())
        h += QStringLiteral(
                 "<br><span style='background:#EEF1F5;color:#1B1F24'>&nbsp;%1&nbsp;</span> %2")
                 .arg(a.Tecla.toHtmlEscaped(), a.Rotulo.toHtmlEscaped());
    m_atalhos->setText(h);
    m_montando = false;
    AtualizarItem();
}

void TFWizardMontadoVendaV2::PintarTeclaDoCartao(QLabel* Tecla, bool Atual) const {
    Tecla->setStyleSheet(
        Atual ? QStringLiteral("background:#1F3552;border:1px solid #1F3552;color:white;"
                               "border-radius:4px;padding:0 5px;font-weight:bold;")
              : QStringLiteral("background:#F0F3F8;border:1px solid #E1E7EF;color:#5C6470;"
                               "border-radius:4px;padding:0 5px;font-weight:bold;"));
}

void TFWizardMontadoVendaV2::MontarConteudo() {
    limpar(m_grade);
    m_cartoes.clear();
    m_teclasCartoes.clear();
    const auto tipoLista = m_sessao.ListaAtual();
    const bool obs = tipoLista == TListaWizard::Observacao;
    m_painelObs->setVisible(obs);
    m_barraMeio->setVisible(m_sessao.BarraMeioMeioVisivel());
    if (m_sessao.BarraMeioMeioVisivel()) {
        const QString primario =
            QStringLiteral("QPushButton{background:#1F3552;color:white;font-weight:bold;"
                           "border-radius:8px;}");
        const QString secundario = QStringLiteral("QPushButton{background:#FFFFFF;color:#1F3552;"
                                                  "border:1px solid #C3CBD6;border-radius:8px;}");
        const bool meio = m_sessao.Escolhas().MeioMeio;
        m_btMeioMeio->setStyleSheet(meio ? primario : secundario);
        m_btInteira->setStyleSheet(meio ? secundario : primario);
        m_btMeioMeio->setIcon(
            QIcon(pixIcone(QStringLiteral("icPizza"),
                           meio ? QStringLiteral("#FFFFFF") : QStringLiteral("#1F3552"), E(16))));
        m_btInteira->setIcon(
            QIcon(pixIcone(QStringLiteral("icPizza"),
                           meio ? QStringLiteral("#1F3552") : QStringLiteral("#FFFFFF"), E(16))));
    }
    if (obs) {
        m_rolagem->hide();
        MontarObservacao();
        return;
    }
    m_rolagem->setVisible(tipoLista != TListaWizard::Nenhuma);
    if (tipoLista == TListaWizard::Nenhuma)
        return;
    const auto cartoes = m_sessao.Cartoes();
    if (cartoes.isEmpty()) {
        auto* vazio = rotulo(QStringLiteral("color:#8A94A3;"));
        vazio->setTextFormat(Qt::RichText);
        vazio->setText(
            QStringLiteral("<b>Nada para escolher neste passo</b><br>Avance para o próximo"));
        vazio->setAlignment(Qt::AlignCenter);
        vazio->setMinimumWidth(E(480));
        m_grade->addWidget(vazio, 0, 0);
        m_foco = -1;
        return;
    }
    const bool linhas = tipoLista == TListaWizard::Linhas;
    const int colunas = linhas ? 1 : kColunas;
    const int alturaCartao = tipoLista == TListaWizard::Unica    ? 187
                             : tipoLista == TListaWizard::Varias ? 173
                             : tipoLista == TListaWizard::Quant  ? 189
                                                                 : 72;
    for (int i = 0; i < cartoes.size(); ++i) {
        const auto& c = cartoes[i];
        auto* f = new QFrame;
        f->setObjectName(QStringLiteral("cartao"));
        f->setProperty("marcado", c.Marcado);
        f->setProperty("foco", i == m_foco);
        f->setProperty("indice", i);
        f->setStyleSheet(QString::fromLatin1(kCartao));
        f->setEnabled(c.Habilitado);
        f->setFixedSize(linhas ? E(492) : E(160), E(alturaCartao));
        auto* tecla = rotulo(QString(), f);
        tecla->setWordWrap(false);
        tecla->setText(QString::number(i + 1));
        tecla->setAlignment(Qt::AlignCenter);
        tecla->setMinimumWidth(E(20));
        PintarTeclaDoCartao(tecla, i == m_foco);
        tecla->setVisible(i < 9); // keys reach only the first nine cards
        m_teclasCartoes << tecla;
        auto* textoPrincipal =
            rotulo(QStringLiteral("color:#1B1F24;font-weight:bold;background:transparent;"));
        textoPrincipal->setText(c.Texto);
        auto* preco = rotulo(QStringLiteral("color:#2E7D4F;background:transparent;"));
        preco->setWordWrap(false);
        preco->setText(c.Detalhe);
        if (linhas) {
            auto* l = new QHBoxLayout(f);
            l->setContentsMargins(E(12), E(6), E(12), E(6));
            l->setSpacing(E(10));
            l->addWidget(tecla);
            l->addWidget(textoPrincipal, 1);
            auto* k = new QCheckBox;
            k->setChecked(c.Marcado);
            k->setAttribute(Qt::WA_TransparentForMouseEvents);
            k->setFocusPolicy(Qt::NoFocus);
            l->addWidget(k);
            preco->deleteLater();
        } else {
            auto* l = new QVBoxLayout(f);
            l->setContentsMargins(E(6), E(6), E(6), E(6));
            l->setSpacing(E(3));
            auto* foto = new controles::TFotoCardC(f);
            foto->setImagens(m_fotos);
            foto->setChave(c.Chave);
            foto->setAjuste(controles::afPreencher);
            foto->setRaioCanto(E(6));
            foto->setFixedSize(E(148), E(tipoLista == TListaWizard::Quant ? 86 : 104));
            l->addWidget(foto);
            auto* linhaNome = new QHBoxLayout;
            linhaNome->setSpacing(E(4));
            if (tipoLista == TListaWizard::Unica) {
                auto* r = new QRadioButton;
                r->setChecked(c.Marcado);
                r->setAttribute(Qt::WA_TransparentForMouseEvents);
                r->setFocusPolicy(Qt::NoFocus);
                linhaNome->addWidget(r, 0, Qt::AlignTop);
            } else if (tipoLista == TListaWizard::Varias) {
                auto* k = new QCheckBox;
                k->setChecked(c.Marcado);
                k->setAttribute(Qt::WA_TransparentForMouseEvents);
                k->setFocusPolicy(Qt::NoFocus);
                linhaNome->addWidget(k, 0, Qt::AlignTop);
            }
            linhaNome->addWidget(textoPrincipal, 1);
            l->addLayout(linhaNome);
            if (!c.Apoio.isEmpty()) {
                auto* apoio = rotulo(QStringLiteral("color:#8A94A3;background:transparent;"));
                apoio->setText(c.Apoio);
                l->addWidget(apoio);
            }
            l->addStretch();
            if (tipoLista == TListaWizard::Quant) {
                auto* linhaQtd = new QHBoxLayout;
                linhaQtd->addWidget(preco, 1);
                auto* s = new controles::TQuantidadeC;
                s->SetMinimo(0);
                s->SetMaximo(std::max(1, m_sessao.MaximoStepper()));
                s->SetValor(m_sessao.Escolhas().QuantidadeDoItem(c.Vinculo, c.Cod));
                s->setObjectName(QStringLiteral("stepper"));
                s->setFixedSize(E(92), E(30));
                const int cod = c.Cod;
                s->OnMudou = [this, s, cod](QObject*, int, const QString&, double v) {
                    if (m_montando || m_ajustandoQuantidade)
                        return;
                    // The group's limit: what the others leave; the stepper shows what was kept.
                    const double mantido = m_sessao.QuantidadeMudou(cod, v);
                    if (mantido != v) {
                        m_ajustandoQuantidade = true;
                        s->SetValor(mantido);
                        m_ajustandoQuantidade = false;
                    }
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            AtualizarTela();
                            FocarCartao(m_foco);
                        },
                        Qt::QueuedConnection);
                };
                linhaQtd->addWidget(s);
                l->addLayout(linhaQtd);
            } else {
                l->addWidget(preco);
            }
            tecla->move(E(10), E(10));
            tecla->raise();
        }
        controles::PropagarFator(f, m_fator);
        m_grade->addWidget(f, i / colunas, i % colunas);
        m_cartoes << f;
    }
    if (m_foco >= m_cartoes.size())
        m_foco = m_cartoes.isEmpty() ? -1 : 0;
}

void TFWizardMontadoVendaV2::MontarObservacao() {
    // Runs inside AtualizarTela (change events off). Not while typing: the
    // note is the cleaned text, the memo may end in a comma still being typed.
    if (!m_digitando && m_memo->toPlainText() != m_sessao.Escolhas().Observacao) {
        m_memo->setPlainText(m_sessao.Escolhas().Observacao);
        m_memo->moveCursor(QTextCursor::End);
    }
    m_contador->setText(
        QStringLiteral("%1/%2").arg(m_memo->toPlainText().size()).arg(kMaxObservacao));
    limpar(m_listaObs);
    const auto& obs = m_sessao.ObsCadastradas();
    for (int i = 0; i < obs.size(); ++i) {
        auto* cb = new QCheckBox(obs[i]);
        cb->setMinimumHeight(E(42));
        cb->setFocusPolicy(Qt::NoFocus);
        cb->setStyleSheet(QStringLiteral("QCheckBox{color:#2E7D4F;}"));
        cb->setChecked(m_sessao.ObsCadastradaMarcada(i));
        connect(cb, &QCheckBox::clicked, this, [this, i] {
            const QString novo = m_sessao.AlternarObsCadastrada(i, m_memo->toPlainText());
            m_montando = true;
            m_memo->setPlainText(novo);
            m_memo->moveCursor(QTextCursor::End);
            m_montando = false;
            AtualizarTela();
        });
        m_listaObs->addWidget(cb);
    }
    if (obs.isEmpty()) {
        auto* vazio = rotulo(QStringLiteral("color:#8A94A3;"));
        vazio->setText(QStringLiteral("Este item não tem observações cadastradas"));
        m_listaObs->addWidget(vazio);
    }
    m_badgeCad->setText(QString::number(obs.size()));
    m_badgeCad->setVisible(!obs.isEmpty());
    // With the keyboard the registered notes keep their design height; without
    // it they reach down to where the keyboard would end.
    const bool touch = m_sessao.Touch();
    m_teclado->setVisible(touch);
    if (touch)
        m_cadastradas->setFixedHeight(E(m_alturaCadastradas));
    else {
        m_cadastradas->setMinimumHeight(E(m_alturaCadastradas));
        m_cadastradas->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void TFWizardMontadoVendaV2::AtualizarItem() {
    limpar(m_linhas);
    for (const auto& l : m_sessao.Linhas()) {
        auto* linha = new QWidget;
        linha->setFixedHeight(E(26));
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(E(6));
        auto* icone = new QLabel;
        icone->setPixmap(pixIcone(l.Icone, l.CorIcone, E(14)));
        auto* qtd = rotulo(QStringLiteral("color:#5A6372;"));
        qtd->setWordWrap(false);
        qtd->setText(l.Qtd);
        auto* nome = rotulo(QStringLiteral("color:#1B1F24;"));
        nome->setWordWrap(false);
        nome->setText(fontMetrics().elidedText(l.Nome, Qt::ElideRight, E(170)));
        nome->setToolTip(l.Nome);
        auto* preco = rotulo(QStringLiteral("color:#5A6372;"));
        preco->setWordWrap(false);
        preco->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        preco->setText(l.Preco);
        h->addWidget(icone);
        h->addWidget(qtd);
        h->addWidget(nome, 1);
        h->addWidget(preco);
        m_linhas->addWidget(linha);
    }
    if (m_sessao.Linhas().isEmpty()) {
        auto* vazio = rotulo(QStringLiteral("color:#AFB6C0;"));
        vazio->setText(QStringLiteral("nada escolhido ainda"));
        m_linhas->addWidget(vazio);
    }
    const auto& cat = m_sessao.Catalogo();
    const auto& esc = m_sessao.Escolhas();
    const bool comTamanho = esc.IdxTamanho >= 0 && esc.IdxTamanho < cat.Tamanhos.size();
    m_fotoProduto->setChave(
        QString::number(comTamanho ? cat.Tamanhos[esc.IdxTamanho].CodProduto : cat.CodProduto));
    m_sub->setText(m_sessao.SubtituloProduto());
    m_info->setText(m_sessao.TextoInfo());
    m_total->setText(m_sessao.TextoTotal());
    m_subTotal->setText(m_sessao.SubtituloTotal());
    m_voltar->setEnabled(m_sessao.VoltarHabilitado());
    m_avancar->setVisible(m_sessao.AvancarVisivel());
    m_avancar->setEnabled(m_sessao.AvancarHabilitado());
    m_avancar->setToolTip(m_sessao.DicaAvancar());
    m_lancar->setVisible(m_sessao.LancarVisivel());
    m_lancar->setEnabled(m_sessao.LancarHabilitado());
    m_lancar->setToolTip(m_sessao.DicaLancar());
    m_lancar->setText(m_sessao.TextoLancar());
}

void TFWizardMontadoVendaV2::FocarCartao(int Idx) {
    if (Idx < 0) {
        Idx = -1;
        const auto cartoes = m_sessao.Cartoes();
        for (int i = 0; i < cartoes.size() && Idx < 0; ++i)
            if (cartoes[i].Marcado)
                Idx = i;
        if (Idx < 0 && !cartoes.isEmpty())
            Idx = 0;
    }
    m_foco = Idx;
    for (auto* c : m_cartoes) {
        const int i = c->property("indice").toInt();
        c->setProperty("foco", i == m_foco);
        c->style()->unpolish(c);
        c->style()->polish(c);
        if (i < m_teclasCartoes.size())
            PintarTeclaDoCartao(m_teclasCartoes[i], i == m_foco);
        if (i == m_foco)
            m_rolagem->ensureWidgetVisible(c, 0, E(6));
    }
    if (m_sessao.ListaAtual() == TListaWizard::Observacao && isVisible())
        m_memo->setFocus();
}

void TFWizardMontadoVendaV2::IrPara(int Idx) {
    const QString aviso = m_sessao.IrParaPasso(Idx);
    if (!aviso.isEmpty()) {
        MostrarAviso(aviso);
        return;
    }
    OcultarAviso();
    m_foco = -1;
    AtualizarTela();
    FocarCartao(-1);
}

void TFWizardMontadoVendaV2::Lancar() {
    const QString erro = m_sessao.Lancar(m_memo->toPlainText());
    if (!erro.isEmpty()) {
        shell::ExibirMensagem(erro, shell::TTipoAlerta::TAPressioneESC);
        return;
    }
    accept();
}

bool TFWizardMontadoVendaV2::PodeSair() {
    if (m_sessao.Confirmou() || !m_sessao.PerguntarAoSair())
        return true;
    return perguntarSaida()();
}

void TFWizardMontadoVendaV2::reject() {
    if (m_saindo)
        return;
    m_saindo = true;
    const bool sair = PodeSair();
    m_saindo = false;
    if (sair)
        QDialog::reject();
}

void TFWizardMontadoVendaV2::closeEvent(QCloseEvent* e) {
    if (result() == QDialog::Accepted || PodeSair())
        e->accept();
    else
        e->ignore();
}

bool TFWizardMontadoVendaV2::TratarTecla(int Tecla, Qt::KeyboardModifiers Mods) {
    TTeclaWizard t = TTeclaWizard::Outra;
    int numero = 0;
    const bool alt = Mods & Qt::AltModifier;
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter)
        t = TTeclaWizard::Enter;
    else if (Tecla == Qt::Key_Escape)
        t = TTeclaWizard::Esc;
    else if (Tecla == Qt::Key_Space)
        t = TTeclaWizard::Espaco;
    else if (alt && Tecla == Qt::Key_Left)
        t = TTeclaWizard::AltEsquerda;
    else if (alt && Tecla == Qt::Key_Right)
        t = TTeclaWizard::AltDireita;
    else if (Tecla >= Qt::Key_1 && Tecla <= Qt::Key_9) {
        t = TTeclaWizard::Numero;
        numero = Tecla - Qt::Key_0;
    } else if (Tecla == Qt::Key_Plus ||
               Tecla == Qt::Key_Equal) // the "= +" key counts unshifted too
        t = TTeclaWizard::Mais;
    else if (Tecla == Qt::Key_Minus)
        t = TTeclaWizard::Menos;

    const auto lista = m_sessao.ListaAtual();
    // Plain arrows walk the cards: across a row, and a row up or down.
    if (t == TTeclaWizard::Outra && lista != TListaWizard::Observacao && !m_cartoes.isEmpty() &&
        (Tecla == Qt::Key_Up || Tecla == Qt::Key_Down || Tecla == Qt::Key_Left ||
         Tecla == Qt::Key_Right)) {
        const int linha = lista == TListaWizard::Linhas ? 1 : kColunas;
        int passo = 0;
        if (Tecla == Qt::Key_Left)
            passo = -1;
        else if (Tecla == Qt::Key_Right)
            passo = 1;
        else
            passo = Tecla == Qt::Key_Up ? -linha : linha;
        FocarCartao(std::clamp(std::max(m_foco, 0) + passo, 0, int(m_cartoes.size()) - 1));
        return true;
    }
    const int idxAntes = m_sessao.IdxPasso();
    const auto r = m_sessao.Tecla(t, numero, m_foco, m_memo->toPlainText());
    if (!r.Consumida)
        return false;
    if (r.Fechar) {
        reject();
        return true;
    }
    if (r.Lancado) {
        accept();
        return true;
    }
    if (!r.Mensagem.isEmpty()) {
        shell::ExibirMensagem(r.Mensagem, shell::TTipoAlerta::TAPressioneESC);
        return true;
    }
    if (!r.Aviso.isEmpty()) {
        MostrarAviso(r.Aviso);
        return true;
    }
    const bool mudouPasso = m_sessao.IdxPasso() != idxAntes;
    if (mudouPasso) {
        OcultarAviso();
        m_foco = -1;
    } else if (r.Foco >= 0)
        m_foco = r.Foco;
    AtualizarTela();
    FocarCartao(mudouPasso ? -1 : m_foco);
    return true;
}

bool TFWizardMontadoVendaV2::eventFilter(QObject* o, QEvent* e) {
    // The top bar drags the borderless window.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove) &&
        o->property("arrasta").isValid()) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            m_origemArraste = m->globalPosition().toPoint() - frameGeometry().topLeft();
        else if (e->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
            move(m->globalPosition().toPoint() - m_origemArraste);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && isAncestorOf(w) && w->window() == this) {
            if (auto* passo = comPropriedade(w, "passo")) {
                IrPara(passo->property("passo").toInt());
                return true;
            }
            auto* cartao = comPropriedade(w, "indice");
            bool noStepper = false;
            for (auto* p = w; cartao && p && p != cartao; p = p->parentWidget())
                noStepper = noStepper || qobject_cast<controles::TQuantidadeC*>(p);
            if (cartao && !noStepper) {
                const int i = cartao->property("indice").toInt();
                const bool quant = m_sessao.ListaAtual() == TListaWizard::Quant;
                QMetaObject::invokeMethod(
                    this,
                    [this, i, quant] {
                        if (!quant)
                            m_sessao.AlternarCard(i);
                        m_foco = i;
                        AtualizarTela();
                        FocarCartao(i);
                    },
                    Qt::QueuedConnection);
                return true;
            }
        }
    }
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (m_enterDoTeclado && w == m_memo &&
                (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                m_enterDoTeclado = false;
                IrPara(m_sessao.IdxPasso() + 1);
                return true;
            }
            return TratarTecla(k->key(), k->modifiers());
        }
    }
    return QDialog::eventFilter(o, e);
}

TWizardMontadoResultado TFWizardMontadoVendaV2::Executar(const TWizardMontadoParams& Params,
                                                         TWizardCatalogo& Catalogo,
                                                         TWizardEscolhas& Escolhas) {
    Catalogo = TWizardCatalogo();
    Escolhas.Limpar();
    TWizardMontadoResultado resultado = wrCancelado;
    QString mensagem;
    TWizardCatalogo cat;
    if (!TWizardProdutoMontado::PodeExibir(Params, cat, resultado, mensagem)) {
        if (!mensagem.isEmpty())
            shell::ExibirMensagem(mensagem, shell::TTipoAlerta::TAPressioneESC);
        return resultado;
    }
    TFWizardMontadoVendaV2 f(QApplication::activeWindow());
    f.Preparar(Params.Conexao, Params.EmitenteID, Params.BancoUnificado, Params.RotuloDestino,
               Params.Touch, cat, Params.Quantidade, Params.Observacao);
    f.exec();
    if (!f.m_sessao.Confirmou())
        return wrCancelado;
    Catalogo = f.m_sessao.Catalogo();
    Escolhas = f.m_sessao.Escolhas();
    return wrConfigurado;
}

void TFWizardMontadoVendaV2::Instalar() {
    TWizardProdutoMontado::DefinirExecutar(&TFWizardMontadoVendaV2::Executar);
}

} // namespace mesalto::montado
