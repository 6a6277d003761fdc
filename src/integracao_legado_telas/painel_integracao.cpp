/*
 * Lists one day's iFood orders in a grid and shows, for the current row, the order's text and the
 * buttons that apply to it. A reload refills an in-memory dataset, and one refresh method, driven
 * by that dataset's cursor and data signals, keeps the right-hand side in step with the row. The
 * action buttons take the row's polling code and call the shared module, with errors turned into a
 * message. The module can also ask for a reload through a callback that is set while the panel
 * exists.
 */
#include "integracao_legado_telas/painel_integracao.h"

#include "controles/grid/db_grid.h"
#include "controles/foundation/janela_na_tela.h"
#include "integracao/ipedido.h"
#include "integracao_legado/integracao_ifood.h"
#include "integracao_legado/painel_ifood.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mesalto::integracao {

namespace {

const QString FiltroPesquisa = QStringLiteral("pesquisa");
// Turns null by itself when the dialog is deleted, which is what allows the panel to be opened
// again.
QPointer<TFPainelIntegracao> g_painel;

QLabel* Rotulo(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    return l;
}

} // namespace

TFPainelIntegracao::TFPainelIntegracao(bd::Conexao& c, TDMIntegracao& dm, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_c(c), m_dm(dm) {
    setWindowTitle(QStringLiteral("Painel Integração"));

    using dados::TipoCampo;
    struct Def {
        const char* nome;
        TipoCampo tipo;
        const char* titulo;
        bool visivel;
    };
    // The order of the entries is the order of the values AtualizarListaIntegracao passes to
    // AppendRecord. The hidden codpolling and pedido are needed all the same: one identifies the
    // order for the actions, the other holds the source of its text.
    const Def defs[] = {
        {"codentrega", TipoCampo::Inteiro32, "Cód. Importado", true},
        {"displayid", TipoCampo::Texto, "Nº Pedido IFOOD", true},
        {"datahorapedido", TipoCampo::DataHora, "Feito ás", true},
        {"fullcodeexibido", TipoCampo::Texto, "Status IFood", true},
        {"tipo", TipoCampo::Texto, "Tipo", true},
        {"status", TipoCampo::Texto, "Status", true},
        {"codpolling", TipoCampo::Inteiro32, "codpolling", false},
        {"fullcode", TipoCampo::Texto, "fullcode", false},
        {"pedido", TipoCampo::Memo, "pedido", false},
    };
    for (const Def& d : defs) {
        dados::Campo& f = m_lista.AdicionarCampo(QString::fromUtf8(d.nome), d.tipo, d.tipo == TipoCampo::Texto ? 30 : 0);
        f.SetDisplayLabel(QString::fromUtf8(d.titulo));
        f.SetVisible(d.visivel);
    }
    // Formats the display alone; the field still holds the full date and time.
    m_lista.FieldByName(QStringLiteral("datahorapedido")).SetDisplayFormat(QStringLiteral("hh:nn"));
    m_lista.Open();

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 3);

    auto* busca = new QHBoxLayout;
    busca->addWidget(Rotulo(QStringLiteral("Pesquisar Pedido"), this));
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    // Lets in digits or nothing, since the search compares the typed text with the whole order
    // number.
    m_pesquisa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_pesquisa));
    busca->addWidget(m_pesquisa);
    busca->addWidget(Rotulo(QStringLiteral("Data Pedidos"), this));
    m_data = new QDateEdit(this);
    m_data->setObjectName(QStringLiteral("edtDataInicial"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    busca->addWidget(m_data);
    busca->addStretch();
    esquerda->addLayout(busca);

    auto* pnStatus = new QWidget(this);
    pnStatus->setObjectName(QStringLiteral("pnStatus"));
    auto* ls = new QVBoxLayout(pnStatus);
    ls->setContentsMargins(0, 4, 0, 4);
    m_status = new QLabel(pnStatus);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    m_motivo = new QLabel(pnStatus);
    m_motivo->setObjectName(QStringLiteral("lbMotivo"));
    for (QLabel* l : {m_status, m_motivo}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        ls->addWidget(l);
    }
    QFont negrito = m_status->font();
    negrito.setBold(true);
    negrito.setPixelSize(16);
    m_status->setFont(negrito);
    esquerda->addWidget(pnStatus);

    m_grade = new controles::TDBGridC(this);
    m_grade->setObjectName(QStringLiteral("grdPedidos"));
    m_grade->_01OrdenaPorTitulo = false;
    m_grade->SetDataSource(&m_lista);
    esquerda->addWidget(m_grade, 1);
    const int car = m_grade->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // In characters: each title and value whole, the six within the list's
    // share of a 1024-wide terminal.
    const QList<QPair<const char*, int>> larguras = {{"codentrega", 14}, {"displayid", 15}, {"datahorapedido", 10},
                                                     {"fullcodeexibido", 13}, {"tipo", 8}, {"status", 11}};
    // The widths are counted in digits of the grid's font plus 12 px: with a 7 px digit,
    // codentrega takes 14 * 7 + 12 = 110 px. A field without a column in the grid is skipped.
    for (const auto& [campo, largura] : larguras)
        if (auto* col = m_grade->Coluna(QString::fromUtf8(campo)))
            m_grade->setColumnWidth(col->Indice, largura * car + 12);

    auto* aviso = new QLabel(QStringLiteral("ATENÇÃO - Não Habilite a Importação Automática no Gerenciador do IFood"), this);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold"));
    esquerda->addWidget(aviso);

    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita, 2);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MPedido"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setStyleSheet(QStringLiteral("background: #FFFBE6"));
    // A fixed-width font, together with the wrapping turned off above, keeps text aligned with
    // spaces in its columns.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(12);
    m_memo->setFont(mono);
    direita->addWidget(m_memo, 1);

    auto* barra = new QHBoxLayout;
    const auto botao = [this, barra](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    m_aceitar = botao(QStringLiteral("Aceitar"), "btnAceitar");
    m_atualizar = botao(QStringLiteral("Atualizar"), "btnAtualizar");
    m_sair = botao(QStringLiteral("Sair"), "btnSair");
    m_despachar = botao(QStringLiteral("Despachar"), "btnDespachar");
    m_cancelar = botao(QStringLiteral("Cancelar"), "btnCancelar");
    m_despachar->setVisible(false);
    direita->addLayout(barra);

    connect(m_aceitar, &QPushButton::clicked, this,
            [this] { Acao([this](int cod) { m_dm.ImportarPedidoComTrava(cod, false); }); });
    connect(m_atualizar, &QPushButton::clicked, this, [this] { AtualizarListaIntegracao(); });
    connect(m_sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_despachar, &QPushButton::clicked, this, [this] {
        // One button serves both kinds of order: type ENTREGA is dispatched, and any other type
        // goes to ProntoPedidoIntegracao. LinhaMudou sets the caption to match the row.
        const bool entrega = ValorAtual(QStringLiteral("tipo")) == QLatin1String("ENTREGA");
        Acao([this, entrega](int cod) {
            if (entrega)
                m_dm.DespacharPedidoIntegracao(cod);
            else
                m_dm.ProntoPedidoIntegracao(cod);
        });
    });
    connect(m_cancelar, &QPushButton::clicked, this,
            [this] { Acao([this](int cod) { m_dm.CancelarPedidoIntegracao(cod); }); });
    connect(m_data, &QDateEdit::dateChanged, this, [this] { AtualizarListaIntegracao(); });
    connect(m_pesquisa, &QLineEdit::textChanged, this, [this](const QString& t) { Pesquisar(t); });
    // The current row can change because the cursor moves or because the data under it does, so
    // both signals lead to the same refresh.
    connect(&m_lista, &dados::ConjuntoDados::cursorMoveu, this, [this] { LinhaMudou(); });
    connect(&m_lista, &dados::ConjuntoDados::dadosMudaram, this, [this] { LinhaMudou(); });

    m_dm.AtualizarListaIntegracao = [this] { AtualizarListaIntegracao(); };
    // No rows are loaded yet, so this puts the buttons and the text in their state for no order.
    LinhaMudou();
    // Its design size where the screen allows it: "Atualizar" and "Sair"
    // stay on a 1024 x 768 terminal.
    controles::CaberNaTela(this, QSize(1100, 640));
}

// The callback captures this panel and must not be left behind for the module to call once the
// panel is gone.
TFPainelIntegracao::~TFPainelIntegracao() { m_dm.AtualizarListaIntegracao = nullptr; }

QPushButton* TFPainelIntegracao::Botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

void TFPainelIntegracao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    AtualizarStatusLojaPainel();
}

int TFPainelIntegracao::CodPollingAtual() const {
    // Zero stands for no current order; LinhaMudou shows an order's text for codes above zero.
    if (m_lista.IsEmpty())
        return 0;
    return int(m_lista.FieldByName(QStringLiteral("codpolling")).AsInteger());
}

QString TFPainelIntegracao::ValorAtual(const QString& campo) const {
    // An empty list gives an empty string, so LinhaMudou can ask for its values without testing
    // for a row first.
    return m_lista.IsEmpty() ? QString() : m_lista.FieldByName(campo).AsString();
}

void TFPainelIntegracao::AtualizarListaIntegracao() {
    {
        // Blocked so that emptying the edit does not run Pesquisar on the old rows just before
        // they are replaced. The filter it had set is removed explicitly below.
        const QSignalBlocker b(m_pesquisa);
        m_pesquisa->clear();
    }
    m_lista.DisableControls();
    m_lista.RemoverFiltro(FiltroPesquisa);
    m_lista.EmptyDataSet();
    // A missing delivery code or time is stored as an invalid QVariant, a null, instead of a value
    // such as 0 that would read as real data.
    for (const TLinhaPainelIntegracao& l : ListarPedidosIntegracao(m_c, m_data->date()))
        m_lista.AppendRecord({l.CodEntrega > 0 ? QVariant(l.CodEntrega) : QVariant(), l.DisplayId,
                              l.DataHoraPedido.isValid() ? QVariant(l.DataHoraPedido) : QVariant(),
                              l.FullCodeExibido, l.Tipo, l.Status, l.CodPolling, l.FullCode, l.Pedido});
    m_lista.First();
    m_lista.EnableControls();
    // A reload puts the orders in front of the operator, so it also silences the bell, including
    // when the module itself asked for the reload.
    m_dm.PararCampainha();
    // Called directly so that the buttons and text match the final list, even when the day has no
    // orders.
    LinhaMudou();
}

void TFPainelIntegracao::Pesquisar(const QString& texto) {
    if (texto.isEmpty()) {
        m_lista.RemoverFiltro(FiltroPesquisa);
    } else {
        const QString numero = texto;
        const int campo = m_lista.FieldByName(QStringLiteral("displayid")).Index();
        // The match is exact: "123" does not find 1234. The function is kept by the dataset after
        // this call returns, so it captures copies.
        m_lista.DefinirFiltro(FiltroPesquisa,
                              [numero, campo](const dados::Registro& r) { return r.valor(campo).toString() == numero; });
    }
    // The row that was current may have been filtered out, so the cursor goes to the first one
    // that remains.
    m_lista.First();
    LinhaMudou();
}

void TFPainelIntegracao::LinhaMudou() {
    // Cleared first, because with no current order nothing below writes to it and the previous
    // order's text would stay on screen.
    m_memo->clear();
    const TBotoesPedidoIntegracao b =
        BotoesPedidoIntegracao(CodPollingAtual(), ValorAtual(QStringLiteral("tipo")), ValorAtual(QStringLiteral("status")),
                               ValorAtual(QStringLiteral("fullcodeexibido")));
    m_cancelar->setVisible(b.Cancelar);
    m_aceitar->setVisible(b.Aceitar);
    m_despachar->setVisible(b.Despachar);
    m_despachar->setText(b.LegendaDespachar);
    if (CodPollingAtual() > 0)
        ExibirPedidoIntegracao();
}

void TFPainelIntegracao::ExibirPedidoIntegracao() {
    m_memo->setPlainText(TextoPedidoIntegracao(ValorAtual(QStringLiteral("pedido"))).join(QLatin1Char('\n')));
}

void TFPainelIntegracao::AtualizarStatusLojaPainel() {
    QString texto;
    try {
        // Reads a single row, the one with the lowest codintegracao. A null status becomes an
        // empty text, and no row leaves the text empty, so both cases end in cleared labels.
        const auto r = m_c.executar(QStringLiteral("select coalesce(statusloja, '') from integracao "
                                                   "order by codintegracao limit 1"));
        if (r.linhas())
            texto = r.valor(0, 0).toString();
    } catch (const std::exception& e) {
        // A failed read is logged and then treated as an empty status, so the panel still opens.
        shell::GravarLog(QStringLiteral("AtualizarStatusLojaPainel"), QString::fromUtf8(e.what()));
    }
    if (texto.trimmed().isEmpty()) {
        m_status->clear();
        m_motivo->clear();
        return;
    }
    // Status text that cannot be turned into a TiStatusLoja throws; the labels are then cleared,
    // which avoids showing a title without its matching reason.
    try {
        const TiStatusLoja s = TiStatusLoja::New(texto);
        m_status->setText(s.Titulo);
        m_motivo->setText(s.SubTitulo);
        if (const auto cor = CorStatusLoja(s.Status)) {
            const QString css = QStringLiteral("color: %1").arg(cor->name());
            m_status->setStyleSheet(css);
            m_motivo->setStyleSheet(css);
        }
    } catch (const std::exception& e) {
        m_status->clear();
        m_motivo->clear();
        shell::GravarLog(QStringLiteral("AtualizarStatusLojaPainel"), QString::fromUtf8(e.what()));
    }
}

void TFPainelIntegracao::Acao(const std::function<void(int)>& f) {
    // The code is taken before the action runs, because the action can lead to a reload that moves
    // the cursor to another order.
    const int cod = CodPollingAtual();
    try {
        f(cod);
    } catch (const std::exception& e) {
        // Keeps the exception out of Qt's event loop, since the actions run inside a button's
        // click handler.
        shell::ExibirMensagem(erros::RegistrarErroOperador(e, QStringLiteral("TFPainelIntegracao.Acao")));
    }
}

void AbrirPainelIntegracao(bd::Conexao& c, TDMIntegracao& dm, QWidget* parent) {
    if (g_painel)
        return;
    g_painel = new TFPainelIntegracao(c, dm, parent);
    TFPainelIntegracao* p = g_painel;
    {
        // Setting the date would emit dateChanged and load the list. Blocking it leaves one load,
        // the explicit one below, which runs inside the try block.
        const QSignalBlocker b(p->edtDataInicial());
        p->edtPesquisa()->clear();
        p->edtDataInicial()->setDate(Relogio::hoje());
    }
    try {
        p->AtualizarListaIntegracao();
        dm.PararCampainha();
        p->exec();
    } catch (...) {
        // Deletes the panel before passing the error on, so that its callback is withdrawn and
        // g_painel does not block the next opening.
        delete p;
        throw;
    }
    delete p;
}

TFPainelIntegracao* PainelIntegracaoAberto() { return g_painel; }

} // namespace mesalto::integracao
