/*
 * Runs a board of three columns of AnotaAI orders, where a card list draws from an in-memory
 * dataset that a reload refills from the database. Searches are named filters over those datasets,
 * so typing runs no query. The buttons on a card are not widgets: one geometry function places
 * them for painting, clicks and hints, and a click ends in the action object, which can call back
 * to reload the lists. While the panel exists it is registered with the shared module through a
 * flag and a callback, both withdrawn by the destructor.
 */
#include "integracao_legado_telas/painel_anotaai_tela.h"

#include "controles/cards/lista_cards.h"
#include "controles/foundation/janela_na_tela.h"
#include "domain/controllers/config_chave.h"
#include "integracao_legado_telas/opcoes_anotaai.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"
#include "shell/seleciona_caixa.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QVBoxLayout>

namespace mesalto::integracao {

namespace {

// A QPointer turns null by itself when the dialog is deleted, so the test for an open panel needs
// no reset on any closing path.
QPointer<TFPainelIntetgracaoAnotaAI> g_painel;
// The number search and the name search share this one filter name, so removing it undoes either
// of them.
const QString FiltroBusca = QStringLiteral("busca");

struct CoresColuna {
    const char* titulo;
    QColor faixa, cartao;
};
// Indexed by column. The strong colour paints the title band, the card's outline and most buttons;
// the light one fills the card.
const CoresColuna Cores[TFPainelIntetgracaoAnotaAI::Colunas] = {
    {"Em análise", QColor(0xFB, 0x79, 0x38), QColor(0xFD, 0xA8, 0x80)},
    {"Em produção", QColor(0xFD, 0xA9, 0x3E), QColor(0xFE, 0xCE, 0x94)},
    {"Prontos para entrega", QColor(0x3F, 0x9E, 0x4D), QColor(0xBF, 0xE3, 0xC3)},
};
// Parallel to Cores: the entry at a column's index is what Carregar hands to the card query to
// pick that column's orders.
const char* const Checks[TFPainelIntetgracaoAnotaAI::Colunas] = {"0", "1", "2"};

constexpr int MargemCartao = 6;
constexpr int AlturaAcoes = 22;
constexpr int AlturaLinha = 15;
constexpr int FolgaRotulo = 5;  // between a label and its button's edge
constexpr int VaoAcoes = 4;     // between two buttons

// The labels of a card's buttons: bold, 11 px, or smaller until they all fit
// the strip with their margins.
QFont FonteDasAcoes(const QFont& base, const QList<TAcaoCartaoAnotaAI>& acoes, int largura) {
    QFont f = base;
    f.setBold(true);
    // If even 8 px is too wide, the loop simply ends and the 8 px font is returned, so the result
    // is the smallest size tried and not a failure.
    for (int px = 11; px >= 8; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        // There is one gap fewer than there are buttons: three buttons need 2 * 4 = 8 px of gaps,
        // and each label then adds its own width plus 10 px for its two margins.
        int precisa = VaoAcoes * (int(acoes.size()) - 1);
        for (TAcaoCartaoAnotaAI a : acoes)
            precisa += fm.horizontalAdvance(RotuloAcaoCartao(a)) + 2 * FolgaRotulo;
        if (precisa <= largura)
            break;
    }
    return f;
}

} // namespace

TFPainelIntetgracaoAnotaAI::TFPainelIntetgracaoAnotaAI(bd::Conexao& c, TDMAnotaAI& dm,
                                                       const std::function<void(TIntegracaoAnotaAI&)>& ligar,
                                                       QWidget* parent)
    : QDialog(parent, Qt::Tool), m_c(c), m_dm(dm), m_integracao(std::make_unique<TIntegracaoAnotaAI>(c)) {
    setWindowTitle(QStringLiteral("Painel Anota AI"));
    setObjectName(QStringLiteral("FPainelIntetgracaoAnotaAI"));
    setStyleSheet(QStringLiteral("#FPainelIntetgracaoAnotaAI { background: #F4F1EC; }"));
    // An empty function is accepted and skips the wiring. The hooks are set before the action
    // object is built on this integration.
    if (ligar)
        ligar(*m_integracao);
    // The member is declared after m_integracao and so is destroyed before it: the integration
    // outlives the actions that were built on it. The callbacks below capture the panel, which
    // owns this object.
    m_acoes = std::make_unique<TAcoesCartaoAnotaAI>(*m_integracao);
    m_acoes->Carregando = [](bool inicio) {
        shell::Carregando(inicio ? shell::TCCarregando::TCInicio : shell::TCCarregando::TCFim);
    };
    m_acoes->AbreListasPainel = [this] { AbreListasPainel(); };
    m_acoes->AbrirOpcoes = [this](const QString& id) { AbrirOpcoesPedidoAnotaAI(m_c, *m_integracao, id, this); };

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* limpar = new QPushButton(QStringLiteral("Limpar Filtro"), this);
    limpar->setObjectName(QStringLiteral("btnLimparFiltro"));
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("edtNumero"));
    m_numero->setPlaceholderText(QStringLiteral("Nº Pedido"));
    m_numero->setToolTip(QStringLiteral("Nº Pedido"));
    m_numero->setFixedWidth(110);
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("edtNome"));
    m_nome->setPlaceholderText(QStringLiteral("Buscar pelo Nome"));
    m_nome->setToolTip(QStringLiteral("Buscar pelo Nome"));
    m_nome->setFixedWidth(200);
    m_automatico = new QCheckBox(QStringLiteral("Importar Automaticamente"), this);
    m_automatico->setObjectName(QStringLiteral("chkImportarAutomaticamente"));
    auto* aviso = new QLabel(QStringLiteral("ATENÇÃO - Não Habilite a Importação Automática no Gerenciador do Anota AI"), this);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    aviso->setWordWrap(true);
    auto* atualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    atualizar->setObjectName(QStringLiteral("btnAtualizar"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnSair"));
    // With auto-default left on, Enter typed in a search edit could press one of these buttons.
    for (auto* b : {limpar, atualizar, sair})
        b->setAutoDefault(false);
    topo->addWidget(limpar);
    topo->addWidget(m_numero);
    topo->addWidget(m_nome);
    topo->addWidget(m_automatico);
    topo->addWidget(aviso, 1);
    topo->addWidget(atualizar);
    topo->addWidget(sair);
    raiz->addLayout(topo);

    auto* colunas = new QHBoxLayout;
    raiz->addLayout(colunas, 1);
    for (int k = 0; k < Colunas; ++k) {
        dados::ConjuntoDados& ds = m_dados[k];
        using dados::TipoCampo;
        // The order of these calls is the order in which Carregar lists the values for
        // AppendRecord, while CartaoDe reads them back by name. A new field has to be added in all
        // three places, and in the same position here and in Carregar.
        ds.AdicionarCampo(QStringLiteral("codanotaaipedido"), TipoCampo::Inteiro32);
        for (const char* n : {"id", "tipo"})
            ds.AdicionarCampo(QString::fromUtf8(n), TipoCampo::Texto, 100);
        ds.AdicionarCampo(QStringLiteral("numeropedido"), TipoCampo::Inteiro32);
        for (const char* n : {"horapedido", "horario_maximo", "cliente"})
            ds.AdicionarCampo(QString::fromUtf8(n), TipoCampo::Texto, 100);
        ds.AdicionarCampo(QStringLiteral("valortotal"), TipoCampo::Flutuante);
        for (const char* n : {"telefone", "descricaopagamento"})
            ds.AdicionarCampo(QString::fromUtf8(n), TipoCampo::Texto, 100);
        for (const char* n : {"endereco", "erroimportacao"})
            ds.AdicionarCampo(QString::fromUtf8(n), TipoCampo::Memo);
        ds.AdicionarCampo(QStringLiteral("codentrega"), TipoCampo::Inteiro32);
        ds.AdicionarCampo(QStringLiteral("entregaimportada"), TipoCampo::Texto, 100);
        ds.Open();

        auto* coluna = new QVBoxLayout;
        auto* titulo = new QLabel(QString::fromUtf8(Cores[k].titulo), this);
        titulo->setObjectName(QStringLiteral("lbTitulo%1").arg(k));
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setFixedHeight(32);
        titulo->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: bold; font-size: 15px")
                                  .arg(Cores[k].faixa.name()));
        m_titulos[k] = titulo;
        coluna->addWidget(titulo);
        auto* l = new controles::TListaCardsC(this);
        l->setObjectName(QStringLiteral("lstColuna%1").arg(k));
        l->setLayout(controles::lcLista);
        l->setEspacoVertical(6);
        l->setAlturaCard(126);
        l->setMargem(6);
        l->setMostrarMarcador(false);
        l->CampoChave = QStringLiteral("id");
        l->setDataSource(&ds);
        l->OnDesenharCard = [this, k](controles::TListaCardsC*, QPainter& p, const QRect& r,
                                      const controles::TDadosCardC& d, bool& tratado) {
            Pintar(k, p, r, d.Indice);
            tratado = true;
        };
        // The point is tested against RetanguloAcao, which works in list content coordinates. A
        // click that hits no button leaves tratado as it came.
        l->OnCardClickXY = [this, k](controles::TListaCardsC* lista, int i, int x, int y, bool& tratado) {
            for (TAcaoCartaoAnotaAI a : AcoesDaColunaAnotaAI(k))
                if (RetanguloAcao(k, i, a).contains(x, y)) {
                    tratado = true;
                    // After the click is over: the action reloads this list.
                    QTimer::singleShot(0, this, [this, k, i, a] { ExecutarAcao(k, i, a); });
                    return;
                }
            Q_UNUSED(lista);
        };
        m_listas[k] = l;
        l->installEventFilter(this);
        coluna->addWidget(l, 1);
        colunas->addLayout(coluna, 1);
    }

    connect(limpar, &QPushButton::clicked, this, [this] {
        setFocus();
        {
            // Both edits are silenced while they are emptied, so the search handlers do not run
            // and the filters are removed once, below.
            const QSignalBlocker a(m_numero), b(m_nome);
            m_numero->clear();
            m_nome->clear();
        }
        LimpaFiltro();
    });
    connect(atualizar, &QPushButton::clicked, this, [this] { AbreListasPainel(); });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked signal comes from the user's click and not from setChecked, so ticking the box
    // from the stored setting when the panel opens does not write that setting back.
    connect(m_automatico, &QCheckBox::clicked, this,
            [this](bool v) { domain::ChavesConfig::AnotaAiAceiteAutomatico.Gravar(m_c, v); });
    // A search filters only what is typed into it (the edit holds the focus).
    connect(m_numero, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_numero->hasFocus())
            FiltraListas(t, true);
    });
    connect(m_nome, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_nome->hasFocus())
            FiltraListas(t, false);
    });
    m_numero->installEventFilter(this);
    m_nome->installEventFilter(this);

    // From here on the module can call into this panel, so its lists and datasets must already
    // exist.
    m_dm.PainelAberto = true;
    m_dm.AtualizarColunasAbertas = [this] { AtualizarColunasAbertas(); };
    // Its design size where the screen allows it: "Atualizar" and "Sair"
    // stay on a 1024 x 768 terminal.
    controles::CaberNaTela(this, QSize(1194, 771));
}

TFPainelIntetgracaoAnotaAI::~TFPainelIntetgracaoAnotaAI() {
    // The callback captures this panel; left in place, it would be called on a destroyed object.
    m_dm.PainelAberto = false;
    m_dm.AtualizarColunasAbertas = nullptr;
}

QPushButton* TFPainelIntetgracaoAnotaAI::Botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

QString TFPainelIntetgracaoAnotaAI::DicaEm(int k, const QPoint& naLista) const {
    if (k < 0 || k >= Colunas || !m_listas[k])
        return {};
    // The point is relative to the visible part of the list, and adding the scroll position turns
    // it into content coordinates. With the list scrolled by 200 px, a point at y = 30 is looked
    // up at y = 230.
    const QPoint c = naLista + QPoint(0, m_listas[k]->PosicaoRolagem());
    const int i = m_listas[k]->IndiceEmPonto(c.x(), c.y());
    if (i < 0)
        return {};
    for (TAcaoCartaoAnotaAI a : AcoesDaColunaAnotaAI(k))
        if (RetanguloAcao(k, i, a).contains(c))
            return DicaAcaoCartao(a);
    return {};
}

bool TFPainelIntetgracaoAnotaAI::eventFilter(QObject* o, QEvent* e) {
    // The buttons are drawn, not widgets, so Qt cannot keep a tooltip for each one. The list's
    // tooltip event is answered here and consumed even off the buttons, where a hint still on
    // screen is hidden.
    if (e->type() == QEvent::ToolTip) {
        for (int k = 0; k < Colunas; ++k)
            if (o == m_listas[k]) {
                auto* h = static_cast<QHelpEvent*>(e);
                const QString dica = DicaEm(k, h->pos());
                if (dica.isEmpty())
                    QToolTip::hideText();
                else
                    QToolTip::showText(h->globalPos(), dica, m_listas[k]);
                return true;
            }
    }
    if (e->type() == QEvent::FocusIn) {
        // The two searches exclude each other: entering one edit empties the other. The emptied
        // edit has no focus, so its handler ignores the change and the current filter stays until
        // something is typed.
        QLineEdit* outro = o == m_numero ? m_nome : o == m_nome ? m_numero : nullptr;
        if (outro)
            outro->clear();
    }
    return QDialog::eventFilter(o, e);
}

void TFPainelIntetgracaoAnotaAI::Carregar(int k) {
    dados::ConjuntoDados& ds = m_dados[k];
    // The query runs before the dataset is touched, so if it throws, the column keeps its rows and
    // its controls stay enabled.
    const auto cartoes = ListarCartoesAnotaAI(m_c, QString::fromLatin1(Checks[k]));
    ds.DisableControls();
    ds.EmptyDataSet();
    for (const TCartaoAnotaAI& x : cartoes)
        ds.AppendRecord({x.CodAnotaAiPedido, x.Id, x.Tipo, x.NumeroPedido, x.HoraPedido, x.HorarioMaximo, x.Cliente,
                         x.ValorTotal, x.Telefone, x.DescricaoPagamento, x.Endereco, x.ErroImportacao, x.CodEntrega,
                         x.EntregaImportada});
    ds.First();
    ds.EnableControls();
}

void TFPainelIntetgracaoAnotaAI::AbreListasPainel() {
    {
        // Blocked so that emptying the edits does not run a search over lists that are about to be
        // reloaded.
        const QSignalBlocker a(m_numero), b(m_nome);
        m_numero->clear();
        m_nome->clear();
    }
    for (int k = 0; k < Colunas; ++k) {
        // The filter goes together with the text that set it; otherwise the column could stay
        // narrowed while the edits are empty.
        m_dados[k].RemoverFiltro(FiltroBusca);
        Carregar(k);
    }
}

void TFPainelIntetgracaoAnotaAI::AtualizarColunasAbertas() {
    // Leaves the search edits and their filter alone, unlike AbreListasPainel, so a refresh asked
    // for by the module does not discard a search the operator is typing.
    Carregar(0);
    Carregar(1);
}

void TFPainelIntetgracaoAnotaAI::LimpaFiltro() {
    for (auto& ds : m_dados)
        ds.RemoverFiltro(FiltroBusca);
}

void TFPainelIntetgracaoAnotaAI::FiltraListas(const QString& Filtro, bool PorNumero) {
    // Text made of blanks alone counts as no search and removes the filter.
    const QString f = Filtro.trimmed();
    if (f.isEmpty()) {
        LimpaFiltro();
        return;
    }
    for (auto& ds : m_dados) {
        // The number has to match as a whole, so "12" finds order 12 but not 123. The name matches
        // by part and ignores case, so "ana" finds "Mariana".
        if (PorNumero) {
            const int campo = ds.FieldByName(QStringLiteral("numeropedido")).Index();
            // The filter function outlives this call, so it holds copies of the text and of the
            // field index; the index is resolved once here instead of for every record tested.
            ds.DefinirFiltro(FiltroBusca,
                             [f, campo](const dados::Registro& r) { return r.valor(campo).toString() == f; });
        } else {
            const int campo = ds.FieldByName(QStringLiteral("cliente")).Index();
            ds.DefinirFiltro(FiltroBusca, [f, campo](const dados::Registro& r) {
                return r.valor(campo).toString().contains(f, Qt::CaseInsensitive);
            });
        }
    }
}

TCartaoAnotaAI TFPainelIntetgracaoAnotaAI::CartaoDe(int k, int i) const {
    const dados::ConjuntoDados& ds = m_dados[k];
    TCartaoAnotaAI x;
    // An index outside the rows gives a default card, whose empty Id is how Pintar and
    // ExecutarAcao recognise that there is no card. A reload between a click and its deferred
    // action can lead here.
    if (i < 0 || i >= ds.RecordCount())
        return x;
    const auto v = [&](const char* campo) { return ds.ValorNaLinha(i, ds.FieldByName(QString::fromUtf8(campo)).Index()); };
    x.CodAnotaAiPedido = v("codanotaaipedido").toInt();
    x.Id = v("id").toString();
    x.Tipo = v("tipo").toString();
    x.NumeroPedido = v("numeropedido").toInt();
    x.HoraPedido = v("horapedido").toString();
    x.HorarioMaximo = v("horario_maximo").toString();
    x.Cliente = v("cliente").toString();
    x.ValorTotal = v("valortotal").toDouble();
    x.Telefone = v("telefone").toString();
    x.DescricaoPagamento = v("descricaopagamento").toString();
    x.Endereco = v("endereco").toString();
    x.ErroImportacao = v("erroimportacao").toString();
    x.CodEntrega = v("codentrega").toInt();
    x.EntregaImportada = v("entregaimportada").toString();
    return x;
}

QRect TFPainelIntetgracaoAnotaAI::RetanguloAcao(int k, int i, TAcaoCartaoAnotaAI acao) const {
    const QList<TAcaoCartaoAnotaAI> acoes = AcoesDaColunaAnotaAI(k);
    const int pos = acoes.indexOf(acao);
    // The position is -1 when this column does not offer the action. Past this test the list of
    // actions has at least one entry, so the divisions by its size below cannot be by zero.
    if (pos < 0 || i < 0)
        return {};
    const QRect card = m_listas[k]->RetanguloDe(i);
    // The button strip hangs from the card's bottom edge. QRect::bottom() is the last row inside
    // the rectangle, so for a card whose bottom is 125 the strip starts at 125 - 6 - 22 = 97 and
    // its last row is 118.
    const QRect faixa(card.left() + MargemCartao, card.bottom() - MargemCartao - AlturaAcoes,
                      card.width() - 2 * MargemCartao, AlturaAcoes);
    // Each button as wide as its label and margins, the strip's spare room
    // shared out evenly: a long label ("Importar", "Cancelar") never touches its edges.
    const QFontMetrics fm(FonteDasAcoes(m_listas[k]->font(), acoes, faixa.width()));
    QList<int> larguras;
    int ocupada = VaoAcoes * (int(acoes.size()) - 1);
    for (TAcaoCartaoAnotaAI a : acoes) {
        larguras << fm.horizontalAdvance(RotuloAcaoCartao(a)) + 2 * FolgaRotulo;
        ocupada += larguras.last();
    }
    // Clamped at zero: when the labels do not fit even in the smallest font, the buttons keep
    // their natural widths instead of receiving a negative share.
    const int sobra = std::max(0, faixa.width() - ocupada);
    const int n = int(acoes.size());
    int x = faixa.left();
    // The spare pixels that do not divide evenly go one each to the leftmost buttons, so the strip
    // is filled exactly. Natural widths of 50, 60 and 40 with 8 px of gaps in a 180 px strip leave
    // 22 spare: 7 each and 1 over. The buttons become 58, 67 and 47 wide and start at 0, 62 and
    // 133 from the strip's left.
    for (int j = 0; j < pos; ++j)
        x += larguras[j] + sobra / n + (j < sobra % n ? 1 : 0) + VaoAcoes;
    return QRect(x, faixa.top(), larguras[pos] + sobra / n + (pos < sobra % n ? 1 : 0), faixa.height());
}

void TFPainelIntetgracaoAnotaAI::Pintar(int k, QPainter& p, const QRect& r, int indice) {
    const TCartaoAnotaAI x = CartaoDe(k, indice);
    if (x.Id.isEmpty())
        return;
    // The painter belongs to the list, so the font, pen and render hint changed here are undone by
    // the restore at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    // The half-pixel inset puts the one-pixel outline on pixel centres; on whole coordinates
    // antialiasing would smear it over two rows.
    forma.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(forma, Cores[k].cartao);
    p.setPen(Cores[k].faixa.darker(120));
    p.drawPath(forma);

    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x2B, 0x2B, 0x2B));
    const QRect texto = r.adjusted(MargemCartao + 2, MargemCartao, -MargemCartao - 2, 0);
    int y = texto.top();
    // Draws one line, cut with an ellipsis at the card's width, and moves y down, so the order of
    // the calls below is the order of the lines.
    const auto linha = [&](const QString& t) {
        p.drawText(QRect(texto.left(), y, texto.width(), AlturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(t, Qt::ElideRight, texto.width()));
        y += AlturaLinha;
    };
    // The type, number and time share the first line, at left, centre and right, which is why y
    // advances once after the three of them.
    p.drawText(QRect(texto.left(), y, texto.width(), AlturaLinha), Qt::AlignLeft | Qt::AlignVCenter, x.Tipo);
    p.drawText(QRect(texto.left(), y, texto.width(), AlturaLinha), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Nº %1").arg(x.NumeroPedido));
    p.drawText(QRect(texto.left(), y, texto.width(), AlturaLinha), Qt::AlignRight | Qt::AlignVCenter, x.HoraPedido);
    y += AlturaLinha;
    f.setBold(false);
    f.setPixelSize(11);
    p.setFont(f);
    linha(x.Cliente);
    linha(FormatarMoeda(x.ValorTotal) + QStringLiteral("   ") + x.Telefone);
    linha(x.DescricaoPagamento);
    linha(x.Endereco);
    // The first column leaves out the imported-delivery line.
    if (k > 0)
        linha(x.EntregaImportada);

    const QList<TAcaoCartaoAnotaAI> acoes = AcoesDaColunaAnotaAI(k);
    // Starts from the list's font, not the painter's, as RetanguloAcao does, so the labels are
    // drawn in the size the rectangles were measured for.
    const QFont fa = FonteDasAcoes(m_listas[k]->font(), acoes, r.width() - 2 * MargemCartao);
    for (TAcaoCartaoAnotaAI a : acoes) {
        // RetanguloAcao answers in content coordinates; TelaDe converts them to where the card is
        // being painted on the scrolled list.
        const QRect ra = m_listas[k]->TelaDe(RetanguloAcao(k, indice, a));
        QPainterPath b;
        b.addRoundedRect(QRectF(ra), 5, 5);
        p.fillPath(b, a == TAcaoCartaoAnotaAI::Cancelar ? QColor(0xC6, 0x28, 0x28) : Cores[k].faixa.darker(115));
        p.setFont(fa);
        p.setPen(Qt::white);
        p.drawText(ra, Qt::AlignCenter, RotuloAcaoCartao(a));
    }
    p.restore();
}

void TFPainelIntetgracaoAnotaAI::ExecutarAcao(int k, int i, TAcaoCartaoAnotaAI acao) {
    // The card is looked up now, after the click has been delivered, and nothing happens if that
    // row is gone.
    const TCartaoAnotaAI cartao = CartaoDe(k, i);
    if (cartao.Id.isEmpty())
        return;
    // This runs from a timer event, and an exception must not escape into Qt's event loop. It is
    // recorded and shown to the operator instead.
    try {
        m_acoes->Executar(acao, cartao);
    } catch (const std::exception& e) {
        shell::ExibirMensagem(
            erros::RegistrarErroOperador(e, QStringLiteral("TFPainelIntetgracaoAnotaAI.ExecutarAcao")));
    }
}

void AbrirPainelAnotaAI(bd::Conexao& c, TDMAnotaAI& dm, const std::function<void(TIntegracaoAnotaAI&)>& ligar,
                        QWidget* parent) {
    // Comes before the test for an open panel, so asking for the panel again still silences the
    // alert.
    dm.PararSom();
    if (g_painel)
        return;
    g_painel = new TFPainelIntetgracaoAnotaAI(c, dm, ligar, parent);
    TFPainelIntetgracaoAnotaAI* p = g_painel;
    try {
        p->chkImportarAutomaticamente()->setChecked(domain::ChavesConfig::AnotaAiAceiteAutomatico.Ler(c));
        p->AbreListasPainel();
        p->exec();
    } catch (...) {
        // A parent would keep the dialog alive until its own end. Deleting it here runs the
        // destructor, which unregisters the panel, and turns g_painel null so that it can be
        // opened again.
        delete p;
        throw;
    }
    delete p;
}

TFPainelIntetgracaoAnotaAI* PainelAnotaAIAberto() { return g_painel; }

} // namespace mesalto::integracao
