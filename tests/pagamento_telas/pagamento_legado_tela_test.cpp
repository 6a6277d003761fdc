// The classic payment windows over the classic rules: layout per account,
// keys, the value field, the leave of the adjustment fields and the classic
// pay-by-item window.
#include "fixture.h"
#include "retrato.h"

#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "mesa/classica_funcoes.h"
#include "mesa/controller_mesa.h"
#include "pagamento_telas/pagamento_legado_tela.h"
#include "plataforma/nucleo/formatador.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace mesalto::pagamento_telas::teste {
namespace {

// A Qt message handler is a plain function pointer and cannot capture a fixture, so the warnings
// it collects live in this function-local static. abrirLegado clears the list before each use.
QStringList& AvisosDeConexao() {
    static QStringList avisos;
    return avisos;
}
// Keeps a message when either its category or its text marks it as a connect warning. The category
// pointer may be null, hence the fallback to an empty string. Messages that match neither test are
// dropped while this handler is installed.
void GuardarAvisoDeConexao(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
    if (QByteArray(ctx.category ? ctx.category : "").startsWith("qt.core.qobject.connect") ||
        msg.startsWith(QStringLiteral("QObject::connect")))
        AvisosDeConexao() << msg;
}


using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using pagamento::teste_conta::Dinheiro;

// Answers the questions of the classic rules with fixed values and records them in a log of its
// own, separate from the fixture's. The table operations are not faked: they build a
// TUtilidadesClassicas over conexao and run it, so their effect can be read back from the
// database.
struct PerguntasGravadas : pagamento::IPerguntasPagamentoLegado {
    QStringList log;
    QString motivo = QStringLiteral("CLIENTE FIEL");
    QString campo;
    void Mensagem(const QString& t) override { log << QStringLiteral("mensagem|") + t; }
    bool Confirmar(const QString& t) override {
        log << QStringLiteral("confirmar|") + t;
        return true;
    }
    // Accepts with whatever campo holds, which is an empty text unless a test sets it.
    bool ObterCampo(const QString& t, const QString& r, QString& v) override {
        log << QStringLiteral("campo|%1|%2").arg(t, r);
        v = campo;
        return true;
    }
    QString PedirMotivoDescontoAcrescimo(bool a) override {
        log << QStringLiteral("motivo|%1").arg(a ? "acrescimo" : "desconto");
        return motivo;
    }
    bool PedirLiberacaoZerarComissao(QString&) override { return false; }
    bool ValidarAdministrador() override { return false; }
    int SelecionarCliente() override { return 0; }
    void ExibirSaldoCashback(int) override {}
    // Without a connection this is a no-op, so tests that never set conexao can still open the
    // window.
    void InformarNumPessoas(int p) override {
        if (!conexao)
            return;
        mesa::TController_Mesa m(*conexao);
        mesa::TUtilidadesClassicas(m, classicas, dialogos).InformarNumPessoas(p);
    }
    // The table routines run for real on `conexao` with `classicas`' answers.
    bd::Conexao* conexao = nullptr;
    // Forwards the questions of the table routines to functions a test may install. A function
    // left unset acts as a refusal: the message is dropped, a yes/no question and a field answer
    // false, and the permission comes back default constructed.
    struct Classicas : mesa::IPerguntasClassicas {
        std::function<void(const QString&)> fMensagem;
        std::function<bool(const QString&)> fConfirmar;
        std::function<bool(const QString&, const QString&, QString&)> fCampo;
        std::function<mesa::TDadosLiberacaoUsuario(mesa::TCTipoUsuario)> fLiberacao;
        void Mensagem(const QString& t) override {
            if (fMensagem)
                fMensagem(t);
        }
        bool SimNao(const QString& t, bool) override { return fConfirmar && fConfirmar(t); }
        bool ObterCampo(const QString& t, const QString& r, mesa::TTipoCampoClassico, QString& v) override {
            return fCampo && fCampo(t, r, v);
        }
        mesa::TDadosLiberacaoUsuario PedirLiberacaoUsuario(mesa::TCTipoUsuario t) override {
            return fLiberacao ? fLiberacao(t) : mesa::TDadosLiberacaoUsuario{};
        }
        bool SenhaAdministrador(mesa::TCTipoUsuario) override { return false; }
        int MostrarDlgMelhorado(const QString&, mesa::TTipoDlgMelhorado, const QString&, const QStringList&) override {
            return 4;
        }
        int EscolherCodAlternativo(const QString&, const QVector<mesa::TProdutoAlternativo>&) override { return 0; }
    } classicas;
    mesa::IDialogosLegadoRest* dialogos = nullptr;
    // Dereferences conexao without a check, so a test must set it before it triggers the
    // percentage actions; MesaLegadoTelaTeste does that in its SetUp.
    void AcrescimoPercentualItem(int s) override {
        mesa::TController_Mesa m(*conexao);
        mesa::TUtilidadesClassicas(m, classicas, dialogos).AcrescimoPercentualItem(s);
    }
    void DescontoPercentualItem(int s) override {
        mesa::TController_Mesa m(*conexao);
        mesa::TUtilidadesClassicas(m, classicas, dialogos).DescontoPercentualItem(s);
    }
    bool CancelarMesaLegado(int codmesa, int codpedido) override {
        // Recorded before the connection check, so a request to cancel leaves a trace even when
        // nothing can be cancelled. The delivery test relies on this to prove that F5 never gets
        // here.
        log << QStringLiteral("cancelar mesa");
        if (!conexao)
            return false;
        mesa::TController_Mesa m(*conexao);
        return mesa::TUtilidadesClassicas(m, classicas, dialogos).CancelarMesaLegado(codmesa, codpedido);
    }
};

// The classic reason dialog: answers the typed reason.
struct DialogosLegadoFalsos : mesa::IDialogosLegadoRest {
    // Has to point at a log before a reason is asked, since the recording below dereferences it.
    // MesaLegadoTelaTeste shares the fixture's log, which keeps the reason request in sequence
    // with the messages and confirmations around it.
    QStringList* log = nullptr;
    QString motivo;
    void ConsultarClienteRest() override {}
    bool PedirMotivoCancelamento(QString& m) override {
        *log << QStringLiteral("motivo cancelamento");
        m = motivo;
        // Only an empty reason counts as abandoned. A reason made of blanks is still accepted
        // here, which lets the F5 test reach the routine's own refusal of a blank reason.
        return !motivo.isEmpty();
    }
    QString EscolherOpcoesProduto(int) override { return {}; }
    bool EscolherOpcoesDoItem(const domain::TProduto&, domain::TProdutoPedido&) override { return false; }
    int LocalizarClienteRest() override { return 0; }
    int CadastrarClienteRapido(int c) override { return c; }
    int CadastrarClienteRapidoComDados(const QString&, const QString&) override { return 0; }
    bool EscolherMotivoCancelamento(const QStringList&, QString&, QString&) override { return false; }
};

// A grid's shown captions, left to right as the header lays them out.
QStringList TitulosVisiveis(controles::TDBGridC* g) {
    QStringList r;
    auto* h = g->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        // The header can show columns in another order than the model holds them, so the visual
        // position is translated to the model's column before its caption is read.
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c))
            r << g->model()->headerData(c, Qt::Horizontal).toString();
    }
    return r;
}
// What a grid's cell reads, by row and field.
QString Celula(controles::TDBGridC* g, int linha, const QString& campo) {
    // Looks the column up by field name, so a test does not depend on column positions. The text
    // is what the grid displays, formatting included. An unknown field yields a marker naming it,
    // which makes the failing comparison explain itself.
    for (int c = 0; c < g->Colunas(); ++c)
        if (g->CampoDaColuna(c) == campo)
            return g->model()->index(linha, c).data().toString();
    return QStringLiteral("<sem coluna %1>").arg(campo);
}

// Opens the classic payment window over the real classic rules and a test database. Two logs take
// part: the window's own actions write to log, the rules' questions to perguntas.log. A test
// usually calls abrirLegado once its order exists, sends keys or calls the rules, then checks the
// logs, the widgets and the stored rows.
class LegadoTelaTeste : public TelaPagamentoTeste {
protected:
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        FonteDosRetratos();
        acoesLegado.Mensagem = [this](const QString& t) { log << QStringLiteral("mensagem|") + t; };
        // Reads permitir at the moment permission is asked, so a test can refuse first and allow
        // later on the same open window.
        acoesLegado.PermissaoDescontoAcrescimo = [this] {
            log << QStringLiteral("permissao");
            return permitir;
        };
        acoesLegado.ConsultarCliente = [this] { log << QStringLiteral("consultar cliente"); };
        acoesLegado.ImprimirConta = [this](int p) { log << QStringLiteral("conta %1").arg(p); };
        acoesLegado.ImprimirPagamentos = [this](int p) { log << QStringLiteral("pagamentos %1").arg(p); };
        // Has to run the work it is handed: the cancelling of payments happens inside f, so
        // recording the line alone would leave the payments in place.
        acoesLegado.Carregando = [this](const std::function<void()>& f) {
            log << QStringLiteral("carregando");
            f();
        };
    }
    void TearDown() override {
        // The hook is static and a test may have stored a lambda that captures its locals by
        // reference. Left in place, it would be called with dead references by a later test.
        TFPagamento::AoMostrarPagamentoProduto = nullptr;
        // The window goes before the rules it was linked to, and both go before the base fixture
        // is torn down.
        janela.reset();
        regras.reset();
        TelaPagamentoTeste::TearDown();
    }
    // Opens the window in a fixed sequence: build the window, build the rules with it as their
    // view, link the two, load the account, lay out and show. A second call in one test replaces
    // both objects, so a reference returned by the first call is dead from then on.
    TFPagamento& abrirLegado(pagamento::tTipoPagamento tipo, int codigo) {
        janela = std::make_unique<TFPagamento>();
        pagamento::TContextoPagamentoLegado ctx;
        ctx.Conta = ctxPg;
        ctx.Perguntas = &perguntas;
        // The rules receive the view when they are constructed, which is why the window has to
        // exist before them.
        ctx.Visao = janela.get();
        regras = std::make_unique<pagamento::TPagamentoLegado>(conn(), ctx);
        // A refused connect is only a warning: the window would miss its refreshes.
        AvisosDeConexao().clear();
        // The handler is installed around Ligar alone and the former one put back at once, so
        // ordinary messages from the rest of the test still reach their usual output.
        const auto anterior = qInstallMessageHandler(GuardarAvisoDeConexao);
        janela->Ligar(*regras, acoesLegado);
        qInstallMessageHandler(anterior);
        EXPECT_TRUE(AvisosDeConexao().isEmpty()) << AvisosDeConexao().join('\n').toStdString();
        regras->DefinirConta(tipo, codigo);
        regras->PrepararPagamento();
        regras->CarregarClientePagamento();
        // Anything but tpPedido gets the narrow layout. A table order is prepared with 1130 and
        // "Voltar", a delivery with 539 and "Cancelar".
        const bool pedido = tipo == pagamento::tTipoPagamento::tpPedido;
        janela->Preparar(pedido ? 1130 : 539, pedido ? QStringLiteral("Voltar") : QStringLiteral("Cancelar"));
        janela->resize(janela->width(), 640);
        janela->show();
        janela->activateWindow();
        // Lets the show and activation events arrive; the focus checks in the tests depend on them
        // having been handled.
        QCoreApplication::processEvents();
        return *janela;
    }
    // Delivers the key press straight to the given widget, whether or not it has the focus. The
    // event carries no text and no release follows, which suits function keys and Enter; the tests
    // type text and tab through QTest instead. Pending events are processed before returning, so
    // the outcome can be checked on the next line.
    void teclar(QWidget* alvo, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(alvo, &e);
        QCoreApplication::processEvents();
    }
    // The fixture's lines come first and the rules' questions after them, so the result says what
    // was recorded but not in which order across the two logs.
    QStringList todos() const { return log + perguntas.log; }

    PerguntasGravadas perguntas;
    TAcoesTelaPagamentoLegado acoesLegado;
    std::unique_ptr<TFPagamento> janela;
    std::unique_ptr<pagamento::TPagamentoLegado> regras;
    // Permission is refused unless a test grants it.
    bool permitir = false;
};

// A table order at full width, a delivery at 539 (side panel hidden); the
// function keys of table orders do nothing for a delivery.
TEST_F(LegadoTelaTeste, MesaLargaEEntregaEstreitaComSuasTeclas) {
    const int pedido = abrir(1);
    // The lines add up to 2 x 20 + 1 x 5 = 45,00, the sub-total in the window title. The total
    // field is expected to read 49,50, a tenth more than that.
    lancar(1, pedido, {{Burger, 2, 20}, {Coca, 1, 5}});
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    // The design width on a wide screen; the side panel gives way down to 1024.
    EXPECT_EQ(j.maximumWidth(), 1130);
    // If the layout's minimum grew beyond 1024, Qt would not let the window shrink to the 1024x768
    // checked further down.
    EXPECT_LE(j.minimumSizeHint().width(), 1024);
    // Asks for more than the maximum width on purpose: the request for 1920 has to be cut to 1130
    // while the height may follow.
    j.resize(1920, 1080);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.width(), 1130);
    Retratar(&j, QStringLiteral("legado_mesa_1920x1080"));
    j.resize(1024, 768);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.size(), QSize(1024, 768));
    EXPECT_TRUE(j.PainelLateral()->isVisible());
    EXPECT_EQ(j.BotaoCancelar()->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Pagamento MESA / COMANDA - Sub-Total : R$ 45,00"));
    EXPECT_EQ(j.Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("49,50"));
    EXPECT_EQ(j.GradeItens()->DataSet()->RecordCount(), 2);
    EXPECT_FALSE(j.Legenda()->text().contains(QStringLiteral("Cashback")));
    EXPECT_TRUE(j.Legenda()->text().contains(QStringLiteral("F8 - Excluir Pagamento")));
    Retratar(&j, QStringLiteral("legado_mesa_1024x768"));
    for (int k : {Qt::Key_F3, Qt::Key_F6})
        teclar(j.Valor(), k);
    // Compares the whole log, so this checks the order of the two prints and also that opening and
    // resizing the window recorded nothing.
    EXPECT_EQ(log, (QStringList{QStringLiteral("conta %1").arg(pedido), QStringLiteral("pagamentos %1").arg(pedido)}));
    teclar(j.Valor(), Qt::Key_F9);
    EXPECT_TRUE(log.contains(QStringLiteral("consultar cliente")));

    const int cod = entrega(62.9);
    log.clear();
    auto& e = abrirLegado(pagamento::tTipoPagamento::tpEntrega, cod);
    EXPECT_EQ(e.width(), 539);
    EXPECT_FALSE(e.PainelLateral()->isVisible());
    EXPECT_EQ(e.BotaoCancelar()->text(), QStringLiteral("Cancelar"));
    Retratar(&e, QStringLiteral("legado_entrega_539"));
    // F3 and F6 printed for the table above, and F5 would record "cancelar mesa" if it were let
    // through. On a delivery all five have to leave both logs empty and the window open.
    for (int k : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F10, Qt::Key_F11})
        teclar(e.Valor(), k);
    EXPECT_TRUE(todos().isEmpty()) << todos().join('|').toStdString();
    EXPECT_TRUE(e.isVisible());
    // Esc is the cancel button.
    teclar(e.Valor(), Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.Resultado());
}

// Ctrl+G is the operator's own request for the drawer, as on the V2 screen:
// the drawer routine hears it as such (and says so when there is no drawer).
TEST_F(LegadoTelaTeste, CtrlGAbreAGavetaAPedidoDoOperador) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    // Cleared once the window is open, so only a request caused by the key itself is counted.
    gavetas.clear();
    teclar(j.Valor(), Qt::Key_G, Qt::ControlModifier);
    // Stops the test when nothing was requested, since front() on an empty list is undefined.
    ASSERT_EQ(gavetas.size(), 1);
    EXPECT_TRUE(gavetas.front()) << "manual";
}

// Enter in the value field: a zero payment closes a zero account; 0 on an
// account with a total records nothing; Enter in the selector suggests the
// total, then the rest; once settled the focus goes to Gravar.
TEST_F(LegadoTelaTeste, EnterNoValorENaForma) {
    // A table whose bill is 0 is the one case here in which Enter on 0,00 records a payment. The
    // same entry on the 80,00 account below is ignored.
    const int zero = mesaCom(2, 0);
    auto& z = abrirLegado(pagamento::tTipoPagamento::tpPedido, zero);
    z.Forma()->SetKeyValue(Dinheiro);
    z.Valor()->setText(QStringLiteral("0,00"));
    teclar(z.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), zero), 1);

    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    // Before any payment the whole account is still owed.
    EXPECT_EQ(j.Restante()->text(), QStringLiteral("80,00"));
    j.Forma()->SetKeyValue(Dinheiro);
    j.Valor()->setText(QStringLiteral("0"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    // Left empty it shows 0,00; tabbing out goes back to the method selector.
    j.Valor()->setFocus();
    j.Valor()->clear();
    // Uses QTest rather than teclar because the test is about the focus actually moving on, and
    // that needs the field to hold it first.
    QTest::keyClick(j.Valor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.Valor()->text(), QStringLiteral("0,00"));
    // The selector may pass the focus to a widget inside itself, so a focused descendant counts as
    // well.
    EXPECT_TRUE(j.Forma()->hasFocus() || j.Forma()->isAncestorOf(QApplication::focusWidget()));
    // Nothing has been paid yet, so Enter in the selector proposes the full 80,00.
    teclar(j.Forma(), Qt::Key_Return);
    EXPECT_EQ(j.Valor()->text(), QStringLiteral("80,00"));
    // A partial payment: 80 - 50 leaves 30,00, and the account stays open for the next one.
    j.Valor()->setText(QStringLiteral("50,00"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_EQ(j.Restante()->text(), QStringLiteral("30,00"));
    // Put back to 0 so that the 30,00 read next can only have come from the selector's suggestion.
    j.Valor()->setText(QStringLiteral("0"));
    teclar(j.Forma(), Qt::Key_Return);
    EXPECT_EQ(j.Valor()->text(), QStringLiteral("30,00"));
    // A negative value is refused.
    j.Valor()->setText(QStringLiteral("-5"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_TRUE(log.contains(QString::fromUtf8("mensagem|Não e Possível Pagar Valor Negativo!")));
    // Paying 40 when 30 is owed settles the account: 50 + 40 = 90 against 80, so the change shows
    // 10,00 and the focus moves to Gravar.
    j.Valor()->setText(QStringLiteral("40,00"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(j.Troco()->text(), QStringLiteral("10,00"));
    EXPECT_TRUE(j.BotaoGravar()->hasFocus());
    Retratar(&j, QStringLiteral("legado_mesa_paga"));
    // Tab out of the value goes to Gravar once settled.
    j.Valor()->setFocus();
    // The same key led back to the method selector while money was still owed. Now that nothing is
    // owed, it has to lead to Gravar.
    QTest::keyClick(j.Valor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.BotaoGravar()->hasFocus());
    // Received already reaches the total: nothing more is recorded.
    j.Valor()->setText(QStringLiteral("5"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
}

// The adjustment fields on leave: permission, limit, reason, payments in the way.
TEST_F(LegadoTelaTeste, AjustesAoSairDosCampos) {
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'valor_maximo_desconto', '', '20')"));
    // With this setting on, an accepted discount also needs a reason. It is set before the window
    // opens, together with the limit of 20.
    conn().executar(QStringLiteral("update configuracao2 set rest_informarmotivodescontoacrescimo = true"));
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    // The rules are called directly with a value, so these steps check the decision alone, without
    // focus changes or text conversion in between.
    auto& t = *j.Tela();
    // 25 of discount above 20: the permission is asked; refused, nothing saved.
    EXPECT_FALSE(t.SairAjuste(TCampoAjusteLegado::caDesconto, R("25")));
    EXPECT_EQ(log, QStringList{QStringLiteral("permissao")});
    // The reason must not be asked before permission is given: a refused operator sees one
    // question, not two.
    EXPECT_TRUE(perguntas.log.isEmpty());
    // Allowed: the reason is asked and the discount stored.
    permitir = true;
    EXPECT_TRUE(t.SairAjuste(TCampoAjusteLegado::caDesconto, R("25")));
    // The reason is the rules' question, so it lands in perguntas.log, while the permission line
    // belongs to the window's actions and lands in log.
    EXPECT_EQ(perguntas.log, QStringList{QStringLiteral("motivo|desconto")});
    // The stored total is 80 - 25 = 55.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotalnf from pedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}})
                         .toDouble(),
                     55);
    j.Atualizar();
    EXPECT_EQ(j.Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("55,00"));
    // The surcharge setting asks too.
    conn().executar(QStringLiteral("update configuracao2 set restsenhainseriracrescimo = true"));
    log.clear();
    permitir = false;
    // The setting was changed without a reload of the configuration; it is expected to count at
    // the very next leave. A surcharge of 5 is refused here for want of permission, not for its
    // size.
    EXPECT_FALSE(t.SairAjuste(TCampoAjusteLegado::caAcrescimo, R("5")));
    EXPECT_EQ(log, QStringList{QStringLiteral("permissao")});
    // A total of zero is refused with its message.
    log.clear();
    // The amount is far below a cent, and the rule treats it like a total of zero.
    EXPECT_FALSE(t.SairAjuste(TCampoAjusteLegado::caTotal, R("0.00001")));
    EXPECT_EQ(log, QStringList{QStringLiteral("mensagem|Valor total nao pode ser zerado")});
    // With a payment the fields only say why they cannot change.
    regras->InserirPagamento(Dinheiro, R("10"));
    log.clear();
    // Each text fills the gap in the refusal message for its field, so it has to match the
    // program's wording letter for letter.
    const std::pair<TCampoAjusteLegado, const char*> casos[] = {
        {TCampoAjusteLegado::caAcrescimo, "do acéscimo"},
        {TCampoAjusteLegado::caDesconto, "do desconto"},
        {TCampoAjusteLegado::caTaxa, "da taxa"},
        {TCampoAjusteLegado::caTotal, "total"}};
    for (const auto& [campo, texto] : casos)
        EXPECT_FALSE(t.SairAjuste(campo, R("3")));
    // Four refusals give exactly four lines, none of them "permissao": the payment check comes
    // before the permission. The assertion also guards the indexing below.
    ASSERT_EQ(log.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(log[i], QString::fromUtf8("mensagem|Já foram informados pagamentos, para alterar o valor %1 exclua os "
                                            "pagamentos")
                              .arg(QString::fromUtf8(casos[i].second)));

    // Leaving the widget with a refused value shows the stored one again.
    auto* desconto = j.Campo(TCampoAjusteLegado::caDesconto);
    desconto->setFocus();
    // The field must really have received the focus before its text changes; otherwise moving to
    // Valor would not be a leave and nothing would be evaluated.
    QCoreApplication::processEvents();
    desconto->setText(QStringLiteral("7,00"));
    j.Valor()->setFocus();
    QCoreApplication::processEvents();
    // The payment of 10 is still there, so 7,00 is refused and the discount of 25 stored earlier
    // returns to the field.
    EXPECT_EQ(desconto->text(), QStringLiteral("25,00"));
}

// "Excluir Todos": refused with the per-form product discount; otherwise
// every payment is cancelled inside the loading window.
TEST_F(LegadoTelaTeste, ExcluirTodos) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    regras->InserirPagamento(Dinheiro, R("10"));
    regras->InserirPagamento(Dinheiro, R("20"));
    conn().executar(QStringLiteral("update configuracao2 set codformapagamentoutilizadescontoproduto = 2"));
    j.Tela()->ExcluirTodos();
    // Both payments survive, and the log below has no "carregando" line: the refusal comes before
    // the loading window is even opened.
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(log, QStringList{QString::fromUtf8("mensagem|Impossível Excluir Todos Pagamentos Quando Se Utiliza "
                                                 "Desconto Produto Por Forma de Pagamento!")});
    // "Excluir Pagamento Selecionado": the grid's current one, in the loading window.
    j.Atualizar();
    auto& q = regras->DM().TabPagamento;
    ASSERT_EQ(q.RecordCount(), 2);
    // The menu acts on the dataset's current record, so placing it on the second payment is what
    // selects that payment.
    q.SetRecNo(2);
    // Remembered before the deletion, because the grid is reread afterwards and this record is no
    // longer in it.
    const int escolhido = q.FieldByName(QStringLiteral("codpagamentoparcial")).AsInteger();
    log.clear();
    ASSERT_EQ(j.MenuPagamentos()->actions().size(), 2);
    EXPECT_EQ(j.MenuPagamentos()->actions()[0]->text(), QStringLiteral("Excluir Pagamento Selecionado"));
    j.MenuPagamentos()->actions()[0]->trigger();
    EXPECT_EQ(log, QStringList{QStringLiteral("carregando")});
    // The per-form discount setting is still on at this point. It blocks removing all the payments
    // together, not removing a single one.
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    // Cancelling marks the row rather than deleting it. Checking the remembered code proves that
    // the selected payment was cancelled and not the other one.
    EXPECT_TRUE(valor(QStringLiteral("select cancelado from pagamentoparcial where codpagamentoparcial = :c"),
                      {{QStringLiteral("c"), escolhido}})
                    .toBool());
    EXPECT_EQ(j.GradePagamentos()->DataSet()->RecordCount(), 1);
    // Brings the order back to two active payments, so that removing all of them differs from
    // removing the current one.
    regras->InserirPagamento(Dinheiro, R("20"));
    conn().executar(QStringLiteral("update configuracao2 set codformapagamentoutilizadescontoproduto = null"));
    log.clear();
    j.Tela()->ExcluirTodos();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("carregando")});
}

// Text that is not an amount, in the value field or an adjustment field, is
// told in Portuguese and nothing is recorded; a negative adjustment is refused
// (it would skip the permissions of the other field).
TEST_F(LegadoTelaTeste, ValoresInvalidosAvisamENadaGravam) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    const QString invalido =
        QString::fromUtf8("mensagem|Valor inválido: digite só o número, com vírgula nos centavos (ex.: 12,50).");
    j.Forma()->SetKeyValue(Dinheiro);
    // One sample for each way to go wrong: letters after the number, two decimal commas, a doubled
    // sign and a calculation. Every one must give exactly one message and no payment.
    for (const char* t : {"12a", "1,2,3", "--5", "5 - 2"}) {
        SCOPED_TRACE(t);
        log.clear();
        j.Valor()->setText(QString::fromUtf8(t));
        teclar(j.Valor(), Qt::Key_Return);
        EXPECT_EQ(log, QStringList{invalido});
        EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    }
    auto* desconto = j.Campo(TCampoAjusteLegado::caDesconto);
    // The first two are not numbers. "-5" is one, so it passes the conversion and is refused for
    // its sign with a different message.
    const std::pair<const char*, QString> casos[] = {
        {"abc", invalido}, {"5,00x", invalido},
        {"-5", QString::fromUtf8("mensagem|O valor não pode ser negativo.")}};
    for (const auto& [t, esperado] : casos) {
        SCOPED_TRACE(t);
        // Focus, clear the log, write, leave: this order makes the log hold only what leaving the
        // field with the bad text caused.
        desconto->setFocus();
        QCoreApplication::processEvents();
        log.clear();
        desconto->setText(QString::fromUtf8(t));
        j.Valor()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(log, QStringList{esperado});
        // The refused text is replaced by the stored discount, which is zero here, so the bad
        // entry cannot be evaluated again on the next leave.
        EXPECT_EQ(desconto->text(), QStringLiteral("0,00"));
        // The column may still be null when no discount was ever stored, and null counts as zero
        // here.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("select coalesce(descontopedido, 0) from pedido where codpedido = :p"),
                               {{QStringLiteral("p"), pedido}})
                             .toDouble(),
                         0);
    }
}

// The reason is turned into capitals and cut at 255 characters as the text changes, whether it is
// typed or set at once: 300 times "a" leaves 255 times "A".
TEST_F(LegadoTelaTeste, MotivoEmMaiusculasAte255) {
    TFMotivoDescontoAcrescimo m;
    m.Preparar(QStringLiteral("Motivo do Desconto"));
    m.show();
    QCoreApplication::processEvents();
    // The memo must have the focus when the window is active. If the platform did not activate the
    // window, there is no focus to check and the condition passes.
    EXPECT_TRUE(m.Memo()->hasFocus() || !m.isActiveWindow());
    QTest::keyClicks(m.Memo(), QStringLiteral("cliente fiel"));
    EXPECT_EQ(m.Memo()->toPlainText(), QStringLiteral("CLIENTE FIEL"));
    m.Memo()->setPlainText(QString(300, QLatin1Char('a')));
    EXPECT_EQ(m.Memo()->toPlainText(), QString(255, QLatin1Char('A')));
    Retratar(&m, QStringLiteral("legado_motivo"));
    m.Confirmar()->click();
    EXPECT_EQ(m.result(), int(QDialog::Accepted));
}

// The classic pay-by-item window from F11: two rows marked, cash and change,
// one payment for both; "Dividir Por" answered with 1 does nothing.
TEST_F(LegadoTelaTeste, PagamentoPorItemClassico) {
    const int pedido = abrir(1);
    // The three lines come to 12,50 + 7,50 + 20 = 40.
    lancar(1, pedido, {{Burger, 1, 12.5}, {Coca, 1, 7.5}, {Burger, 1, 20}});
    // With no surcharge and a total of 40, the items add up to the bill exactly, so the list can
    // be checked against the plain prices.
    conn().executar(QStringLiteral("update pedido set acrescimo = 0, valortotalnf = 40 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    // the consumption grid reads as the table's items are called
    EXPECT_EQ(TitulosVisiveis(j.GradeItens()),
              (QStringList{QStringLiteral("Hora"), QStringLiteral("Produto"), QStringLiteral("QTD."),
                           QStringLiteral("Total"), QString::fromUtf8("Referência")}));
    EXPECT_EQ(TitulosVisiveis(j.GradePagamentos()),
              (QStringList{QStringLiteral("F. Pagamento"), QStringLiteral("Valor Pago"), QStringLiteral("Nome Pagador")}));
    j.Forma()->SetKeyValue(Dinheiro);
    // These actions belong to the window opened by F11 and have to be in place before that key is
    // sent.
    j.AcoesPorItem.Mensagem = [this](const QString& t) { log << QStringLiteral("mensagem|") + t; };
    j.AcoesPorItem.ObterCampo = [this](const QString& t, const QString& r, QString& v) {
        log << QStringLiteral("campo|%1|%2").arg(t, r);
        v = QStringLiteral("1");
        return true;
    };
    // The checks on the item window sit inside a hook. Without this flag, a window that never
    // opened would let the test pass with none of them run.
    bool visto = false;
    // Called with the item window once it is shown, while the F11 sent further down is still being
    // handled. An ASSERT that fails in here leaves the hook only, not the whole test.
    TFPagamento::AoMostrarPagamentoProduto = [&](TFPagamentoProduto& p) {
        visto = true;
        QCoreApplication::processEvents();
        EXPECT_EQ(p.Total()->text(), QStringLiteral("R$ 0,00"));
        // The cash field stays hidden while nothing is marked, and appears below once there is an
        // amount to pay.
        EXPECT_FALSE(p.Dinheiro()->isVisible());
        auto* q = p.Lista()->DataSet();
        ASSERT_EQ(q->RecordCount(), 3);
        // the list's captions in their reading order, each row's figures formatted
        const QStringList titulos = TitulosVisiveis(p.Lista());
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("."), QString::fromUtf8("Nº"), QStringLiteral("Produto"),
                                        QStringLiteral("Quantidade"), QString::fromUtf8("Total + Comissão"),
                                        QStringLiteral("Dividido"), QStringLiteral("Pago Por")}));
        // A quantity is shown with three decimals, an amount with two and the split flag as a
        // word, whereas the item's code has to appear exactly as stored.
        EXPECT_EQ(Celula(p.Lista(), 0, QStringLiteral("quantidade")), QStringLiteral("1,000"));
        EXPECT_EQ(Celula(p.Lista(), 0, QStringLiteral("valortotal")), QStringLiteral("12,50"));
        EXPECT_EQ(Celula(p.Lista(), 0, QStringLiteral("divisao")), QString::fromUtf8("Não"));
        EXPECT_EQ(Celula(p.Lista(), 0, QStringLiteral("codprodutopedido")),
                  q->FieldByName(QStringLiteral("codprodutopedido")).AsString());
        // The first two rows (12.50 and 7.50).
        p.Marcar(0);
        p.Marcar(1);
        // 12,50 + 7,50: the total follows the marks at once.
        EXPECT_EQ(p.Total()->text(), QStringLiteral("R$ 20,00"));
        EXPECT_TRUE(p.Dinheiro()->isVisible());
        EXPECT_FALSE(p.Troco()->isVisible());
        p.Dinheiro()->setText(QStringLiteral("50,00"));
        // setText does not emit textEdited, which Qt reserves for the user's own typing. It is
        // emitted by hand so that the window recalculates the change.
        emit p.Dinheiro()->textEdited(p.Dinheiro()->text());
        EXPECT_TRUE(p.Troco()->isVisible());
        // 50,00 handed over for 20,00 gives 30,00 of change. With the exact 20,00 below there is
        // none, and the label disappears again.
        EXPECT_EQ(p.Troco()->text(), QStringLiteral("R$ 30,00"));
        p.Dinheiro()->setText(QStringLiteral("20,00"));
        emit p.Dinheiro()->textEdited(p.Dinheiro()->text());
        EXPECT_FALSE(p.Troco()->isVisible());
        Retratar(&p, QStringLiteral("legado_por_item"));
        p.BotaoPagar()->click();
        // Paying clears the marks, so the total is back at zero, ready for the next payer.
        EXPECT_EQ(p.Total()->text(), QStringLiteral("R$ 0,00"));
        // reread after the payment: the same captions in the same order
        EXPECT_EQ(TitulosVisiveis(p.Lista()), titulos);
        // The paid rows moved to the end, tinted green.
        const QImage pago = Retratar(&p, QStringLiteral("legado_por_item_pago"));
        // With two of three rows paid and moved down, index 2 is certainly a paid row. The picture
        // covers the whole window, so the cell's corner is mapped out of the grid's viewport.
        // Three pixels inward avoid the grid line.
        const QRect celula = p.Lista()->visualRect(p.Lista()->model()->index(2, 2));
        const QColor cor = pago.pixelColor(p.Lista()->viewport()->mapTo(&p, celula.topLeft() + QPoint(3, 3)));
        // Compares the channels instead of an exact colour: green must exceed red by more than 20,
        // which holds for a green tint and fails for white or grey.
        EXPECT_GT(cor.green(), cor.red() + 20) << cor.name().toStdString();
        // Nothing marked: nothing recorded.
        p.Pagar();
        // "Dividir Por" answered with 1 splits nothing.
        q->First();
        p.Tela().Dividir();
        // The question was answered with 1, one part, so the list keeps its three rows.
        EXPECT_EQ(q->RecordCount(), 3);
    };
    teclar(j.Valor(), Qt::Key_F11);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(log.contains(QStringLiteral("campo|Pagamento Item|Dividir Por"))) << log.join('|').toStdString();
    // Two items were paid, yet there is a single payment; neither the empty Pagar() nor the split
    // added another.
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valorpago from pagamentoparcial where codpedido = :p and not "
                                          "cancelado"),
                           {{QStringLiteral("p"), pedido}})
                         .toDouble(),
                     20);
    // Both paid items are tied to that payment, and the item left open has no payment code.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where codpedido = :p and "
                                   "coalesce(codpagamentoparcial, 0) > 0"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              3);
}

// The pay-by-item state without a window: a settled account takes no more
// and keeps the marks; "Dividir Por" answered 0, a text or nothing splits
// nothing and 2 splits; reverting a split with a paid part asks first.
TEST_F(LegadoTelaTeste, PagamentoPorItemClassicoSemJanela) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 12.5}, {Coca, 1, 7.5}});
    conn().executar(QStringLiteral("update pedido set acrescimo = 0, valortotalnf = 20 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    // No Visao is given: the rules have to work with nobody to notify.
    pagamento::TContextoPagamentoLegado ctx;
    ctx.Conta = ctxPg;
    ctx.Perguntas = &perguntas;
    regras = std::make_unique<pagamento::TPagamentoLegado>(conn(), ctx);
    regras->DefinirConta(pagamento::tTipoPagamento::tpPedido, pedido);
    regras->PrepararPagamento();
    // Builds the item list by hand, since no window does it here: the rows are generated, the list
    // is opened, and any difference to the bill is distributed before the screen state reads it.
    regras->GerarItensPagamento(pedido);
    regras->AbrirListaPagamentoProduto(pedido);
    regras->DistribuirDiferencaItens();
    // The queue of answers to "Dividir Por"; an empty queue stands for a dialog that was
    // abandoned.
    QStringList respostas;
    bool sim = false;
    TAcoesTelaPagamentoProdutoLegado a;
    a.Mensagem = [this](const QString& t) { log << QStringLiteral("mensagem|") + t; };
    a.Confirmar = [&](const QString& t) {
        log << QStringLiteral("confirmar|") + t;
        return sim;
    };
    a.ObterCampo = [&](const QString&, const QString&, QString& v) {
        if (respostas.isEmpty())
            return false;
        v = respostas.takeFirst();
        return true;
    };
    TRegrasTelaPagamentoProdutoLegado t(*regras, a);
    t.Mostrar();
    // 0 names no form. The state then keeps the one its form list stands on, so a payment still
    // has a form to go to.
    t.FormaMudou(0);
    EXPECT_EQ(t.CodForma(), regras->DM().QListaFP.FieldByName(QStringLiteral("codformapagamento")).AsInteger());
    t.FormaMudou(Dinheiro);
    auto& q = regras->DM().QListaPagamentoProduto;
    ASSERT_EQ(q.RecordCount(), 2);
    // Does what ticking a row does: edits the mark in the dataset and then tells the screen state,
    // which recalculates the amount from the marks. Rows are counted from 1, as SetRecNo expects.
    const auto marcar = [&](int linha) {
        q.SetRecNo(linha);
        q.Edit();
        q.FieldByName(QStringLiteral("marcador")).SetValue(true);
        q.Post();
        t.MarcadorMudou();
    };

    // Splitting: only a whole number above 1 splits.
    for (const QStringList& r : {QStringList{QStringLiteral("0")}, QStringList{QStringLiteral("abc")},
                                 QStringList{QStringLiteral("1")}, QStringList{}}) {
        respostas = r;
        // Splitting acts on the current row, so one is chosen each time and an unchanged count
        // cannot be due to a missing row.
        q.SetRecNo(1);
        t.Dividir();
        EXPECT_EQ(q.RecordCount(), 2) << r.join(',').toStdString();
    }
    q.First();
    // Finds the Coca by its amount, because its place in the list is not assumed. 7.5 has an exact
    // binary form, so comparing floating-point values with != is reliable here.
    while (!q.Eof() && q.FieldByName(QStringLiteral("valortotal")).AsFloat() != 7.5)
        q.Next();
    respostas = {QStringLiteral("2")};
    // Splitting by 2 replaces one row with two, so the list goes from 2 rows to 3. It is reopened
    // before counting to see the stored rows.
    t.Dividir();
    regras->AbrirListaPagamentoProduto(pedido);
    ASSERT_EQ(q.RecordCount(), 3);

    // Pay one half of the split Coca.
    int metade = 0;
    // Takes the first row that is part of a split. Rows start at 1, which leaves 0 free to mean
    // that none was found.
    for (int i = 1; i <= q.RecordCount(); ++i) {
        q.SetRecNo(i);
        if (q.FieldByName(QStringLiteral("divisao")).AsBoolean() && !metade)
            metade = i;
    }
    ASSERT_GT(metade, 0);
    marcar(metade);
    // Half of 7,50.
    EXPECT_EQ(t.ValorPagar(), R("3.75"));
    t.Pagar();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);

    // Reverting that split asks; no keeps it.
    for (int i = 1; i <= q.RecordCount(); ++i) {
        // Stops on the half that is still unpaid. Reverting starts from an open row, and the
        // warning has to come from its paid sibling.
        q.SetRecNo(i);
        if (q.FieldByName(QStringLiteral("divisao")).AsBoolean() && !q.FieldByName(QStringLiteral("pago")).AsBoolean())
            break;
    }
    log.clear();
    // sim is still false, so the question is answered with no and both halves have to stay as they
    // are.
    t.Reverter();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QString::fromUtf8("confirmar|O Item Dividido já teve pagamento")));
    regras->AbrirListaPagamentoProduto(pedido);
    EXPECT_EQ(q.RecordCount(), 3);

    // The rest paid at once without items: the account is settled, a marked
    // row asks nothing (nothing is owed) and takes nothing.
    regras->InserirPagamento(Dinheiro, R("16.25"));
    // The half paid 3,75 and this payment adds 16,25, which makes the full 20. No item is tied to
    // it, so rows remain unpaid in the list although nothing is owed.
    regras->AtualizarPagamentos();
    for (int i = 1; i <= q.RecordCount(); ++i) {
        q.SetRecNo(i);
        if (!q.FieldByName(QStringLiteral("pago")).AsBoolean()) {
            marcar(i);
            break;
        }
    }
    // The amount is limited by what is still owed, not by the price of the marked row, hence zero.
    const Currency marcado = t.ValorPagar();
    EXPECT_EQ(marcado, Currency());
    t.Pagar();
    // The two payments are those of the half and of the rest. Pagar() on the settled account added
    // none, and the amount to pay is the same as before the call.
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(t.ValorPagar(), marcado);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

#include "entrega/dm_entrega.h"

#include <QTimer>

namespace mesalto::pagamento_telas::teste {
namespace {

// The delivery routines' classic payment opens this window, narrow, on the delivery.
TEST_F(LegadoTelaTeste, EntregaClassicaAbreAJanelaInstalada) {
    entrega::TDMEntrega dm(conn());
    // Fills the delivery module's port with a function that opens the window. The assertion after
    // it keeps the test from calling an empty std::function.
    InstalarPagamentoLegadoNoPrograma(conn(), dm);
    ASSERT_TRUE(dm.Portas.AbrirPagamentoLegado);
    const int cod = entrega(62.9);
    int vistas = 0;
    // Opening the window does not return until it is closed, so the checks are queued beforehand
    // and run from the event loop that serves it.
    QTimer::singleShot(0, [&] {
        // The program creates the window itself and hands out no pointer, so it is looked up among
        // the visible top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<TFPagamento*>(w); j && j->isVisible()) {
                ++vistas;
                EXPECT_EQ(j->width(), 539);
                EXPECT_EQ(j->BotaoCancelar()->text(), QStringLiteral("Cancelar"));
                EXPECT_EQ(j->Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("62,90"));
                // Ends the window's loop; without this click the call below would wait forever.
                j->BotaoCancelar()->click();
            }
    });
    EXPECT_FALSE(dm.Portas.AbrirPagamentoLegado(cod));
    // Shows that the queued checks ran, on exactly one window. The false result above would not
    // prove that by itself.
    EXPECT_EQ(vistas, 1);
}

// The classic table's bill opens this classic window on the table's order,
// wide and with "Voltar".
TEST_F(LegadoTelaTeste, ContaDaMesaClassicaAbreAJanelaClassica) {
    entrega::TDMEntrega dm(conn());
    // The hook is global and may still be set from earlier. Emptying it first makes the assertion
    // below prove that the installer fills it.
    mesa::GanchoAbrirPagamentoLegado = {};
    InstalarPagamentoLegadoNoPrograma(conn(), dm);
    ASSERT_TRUE(mesa::GanchoAbrirPagamentoLegado);
    const int pedido = mesaCom(1, 80);
    int vistas = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<TFPagamento*>(w); j && j->isVisible()) {
                ++vistas;
                // Only the upper limit is fixed for the wide layout: the actual width may be
                // smaller when the screen is narrow.
                EXPECT_EQ(j->maximumWidth(), 1130);
                EXPECT_LE(j->width(), 1130);
                EXPECT_EQ(j->BotaoCancelar()->text(), QStringLiteral("Voltar"));
                EXPECT_EQ(j->Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("80,00"));
                j->BotaoCancelar()->click();
            }
    });
    EXPECT_FALSE(mesa::GanchoAbrirPagamentoLegado(pedido));
    EXPECT_EQ(vistas, 1);
    // The hook outlives this test's connection and delivery module, so it must not stay behind for
    // the next test.
    mesa::GanchoAbrirPagamentoLegado = {};
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

namespace mesalto::pagamento_telas::teste {
namespace {

// The classic table routines behind the consumption grid's menu and F5, with
// the classic dialogs faked.
class MesaLegadoTelaTeste : public LegadoTelaTeste {
protected:
    void SetUp() override {
        LegadoTelaTeste::SetUp();
        // Shares the fixture's log, so the reason request stays in sequence with the lines the
        // functions below write.
        falsos.log = &log;
        // From here on the table routines run against the database instead of returning early.
        perguntas.conexao = &conn();
        auto& m = perguntas.classicas;
        m.fMensagem = [this](const QString& t) { log << QStringLiteral("mensagem|") + t; };
        m.fConfirmar = [this](const QString& t) {
            log << QStringLiteral("confirmar|") + t;
            return sim;
        };
        m.fCampo = [this](const QString& t, const QString& r, QString& v) {
            log << QStringLiteral("campo|%1|%2").arg(t, r);
            // An empty queue means the operator abandoned the dialog. A queued empty text is
            // different: it was confirmed without typing anything.
            if (respostas.isEmpty())
                return false;
            v = respostas.takeFirst();
            return true;
        };
        m.fLiberacao = [this](mesa::TCTipoUsuario t) {
            // Runs inside the routine, so asking for any other kind of permission fails the test
            // that caused it.
            EXPECT_EQ(t, mesa::TCTipoUsuario::TCCancelamentoMesa);
            log << QStringLiteral("liberacao");
            return liberacao;
        };
        perguntas.dialogos = &falsos;
    }
    void configurar(const QString& sql) {
        conn().executar(sql);
        // The settings are held by the singleton; without the reload the SQL above would change
        // the table but not necessarily what the rules see.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    }
    double item(const char* coluna, int seq) {
        // The text is pasted into the statement rather than bound, so callers can pass an
        // expression such as a coalesce over the column as well as a plain name.
        return valor(QStringLiteral("select %1 from produtopedido where sequencia = :s").arg(QLatin1String(coluna)),
                     {{QStringLiteral("s"), seq}})
            .toDouble();
    }
    QVariant pedidoCol(const char* coluna, int pedido) {
        return valor(QStringLiteral("select %1 from pedido where codpedido = :p").arg(QLatin1String(coluna)),
                     {{QStringLiteral("p"), pedido}});
    }

    DialogosLegadoFalsos falsos;
    QStringList respostas;
    bool sim = true;
    mesa::TDadosLiberacaoUsuario liberacao;
};

// "Acréscimo" and "Desconto" of the consumption grid: the percentage goes on
// the unit price, the earlier value of the line is replaced, halves of a cent
// go to the even cent; bad or abandoned answers change nothing.
TEST_F(MesaLegadoTelaTeste, AcrescimoEDescontoPercentualPeloMenuDoConsumo) {
    const int pedido = abrir(1);
    const auto seqs = lancar(1, pedido, {{Burger, 2, 10}, {Coca, 1, 5}, {Burger, 1, 10.05}});
    ASSERT_EQ(seqs.size(), 3);
    // Gives the first line a surcharge before the window opens. The first case then expects 2 and
    // not 7, which shows that the old value is replaced.
    conn().executar(QStringLiteral("update produtopedido set acrescimo = 5 where sequencia = :s"),
                    {{QStringLiteral("s"), seqs[0]}});
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    ASSERT_EQ(j.MenuItens()->actions().size(), 2);
    EXPECT_EQ(j.MenuItens()->actions()[0]->text(), QString::fromUtf8("Acréscimo"));
    EXPECT_EQ(j.MenuItens()->actions()[1]->text(), QStringLiteral("Desconto"));
    // One action on one line. linha is an index into seqs, an empty respostas means the dialog is
    // abandoned, and the figures are the line's stored values after the action.
    struct Caso {
        int linha;
        bool acrescimo;
        QStringList respostas;
        QString mensagem; // empty: none
        double preco, acrescimoItem, descontoItem, total;
    };
    // The cases build on one another. First 10 plus 10 % gives 11, a surcharge of 2 x 1 = 2 and a
    // total of 22. The second starts from 11: 12,10, then 2 x 1,10 = 2,20 and 24,20. In the last
    // one the discount is taken from the rounded price, 10,05 - 9,04 = 1,01.
    const Caso casos[] = {
        {0, true, {QStringLiteral("10")}, {}, 11, 2, 0, 22},
        // Again: the line's surcharge is replaced, not added to.
        {0, true, {QStringLiteral("10")}, {}, 12.1, 2.2, 0, 24.2},
        // A discount above 100 % would make the price negative.
        {1, false, {QStringLiteral("150")}, QString::fromUtf8("Digite um valor Válido."), 5, 0, 0, 5},
        {1, false, {QStringLiteral("abc")}, QString::fromUtf8("Digite um valor Válido."), 5, 0, 0, 5},
        {1, false, {QStringLiteral("-3")}, QString::fromUtf8("Digite um valor Válido."), 5, 0, 0, 5},
        {1, false, {}, QString::fromUtf8("Operação Cancelada !"), 5, 0, 0, 5},
        {1, false, {QStringLiteral("10")}, {}, 4.5, 0, 0.5, 4.5},
        // 10.05 - 1.005 = 9.045: the half goes to the even cent.
        {2, false, {QStringLiteral("10")}, {}, 9.04, 0, 1.01, 9.04},
    };
    auto& q = regras->DM().QItensPedido;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        log.clear();
        respostas = c.respostas;
        // The menu works on the current item, so the line is located by its sequence, whatever
        // order the grid shows.
        ASSERT_TRUE(q.Locate(QStringLiteral("sequencia"), seqs[c.linha]));
        j.MenuItens()->actions()[c.acrescimo ? 0 : 1]->trigger();
        EXPECT_EQ(log.first(), QStringLiteral("campo|Digite um valor|%1")
                                   .arg(c.acrescimo ? QString::fromUtf8("Acréscimo %:") : QStringLiteral("Desconto %:")));
        // A valid answer leaves only the question in the log; any further line would be a message
        // the operator should not see.
        if (c.mensagem.isEmpty())
            EXPECT_EQ(log.size(), 1) << log.join('|').toStdString();
        else
            EXPECT_EQ(log.last(), QStringLiteral("mensagem|") + c.mensagem);
        const int s = seqs[c.linha];
        EXPECT_DOUBLE_EQ(item("valorunitario", s), c.preco);
        EXPECT_DOUBLE_EQ(item("coalesce(acrescimo, 0)", s), c.acrescimoItem);
        EXPECT_DOUBLE_EQ(item("coalesce(desconto, 0)", s), c.descontoItem);
        EXPECT_DOUBLE_EQ(item("valortotal", s), c.total);
        // The grid stays on the item.
        EXPECT_EQ(q.FieldByName(QStringLiteral("sequencia")).AsInteger(), s);
    }
    // The order's totals follow, and the window shows them.
    EXPECT_DOUBLE_EQ(pedidoCol("valortotalproduto", pedido).toDouble(), 24.2 + 4.5 + 9.04);
    // Nothing calls Atualizar() here, so the menu action itself has to have refreshed the window.
    EXPECT_EQ(j.Campo(TCampoAjusteLegado::caTotal)->text(),
              FormatarNumero(pedidoCol("valortotalnf", pedido).toDouble(), 2));
    Retratar(&j, QStringLiteral("legado_mesa_ajuste_item"));
}

// "X": the number of people; an empty or non-numeric answer saves 1, an
// abandoned one changes nothing; the side panel shows the new figure.
TEST_F(MesaLegadoTelaTeste, XInformaONumeroDePessoas) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    QPushButton* x = nullptr;
    // The button is found by its caption among the window's children.
    for (auto* b : j.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("X"))
            x = b;
    ASSERT_TRUE(x);
    // The cases run on one order and keep their effect. The second has no answer at all, so the 4
    // saved before it stays; the third confirms an empty text, which saves 1.
    const std::pair<QStringList, int> casos[] = {
        {{QStringLiteral("4")}, 4}, {{}, 4}, {{QString()}, 1}, {{QStringLiteral("3")}, 3}, {{QStringLiteral("abc")}, 1}};
    for (const auto& [resposta, pessoas] : casos) {
        SCOPED_TRACE(resposta.join(',').toStdString());
        log.clear();
        respostas = resposta;
        x->click();
        // value(0) gives an empty text when nothing was logged, so a missing question shows as a
        // failed comparison instead of an invalid access.
        EXPECT_EQ(log.value(0), QString::fromUtf8("campo|Vianor Restaurante|Informe o Número de Pessoas"));
        EXPECT_EQ(pedidoCol("numpessoas", pedido).toInt(), pessoas);
    }
    // The last case left 1 person. With 4, the bill of 80 comes to 20,00 each, the figure looked
    // for in the panel.
    respostas = {QStringLiteral("4")};
    x->click();
    EXPECT_TRUE(TextosVisiveis(&j).contains(QStringLiteral("20,00"))) << TextosVisiveis(&j).join('|').toStdString();
}

// F5: permission when the setting asks it, the question, the reason (asked
// through the classic dialogs, required when set); the window closes with
// false once the table is cancelled, the reason stored after who allowed it.
TEST_F(MesaLegadoTelaTeste, F5CancelaAMesa) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    const QString pergunta = QStringLiteral("confirmar|Deseja Cancelar Essa Mesa?");
    struct Caso {
        const char* sql;
        bool liberado, sim;
        QString motivo;
        QStringList esperado;
    };
    // Each case stops one step later: the permission is refused, then the question is answered no,
    // then the reason is blank. Settings carry over, so the third case asks no permission because
    // the second switched it off.
    const Caso casos[] = {
        {"update configuracao set restcancelarmesacomsenha = true", false, true, QStringLiteral("x"),
         {QStringLiteral("cancelar mesa"), QStringLiteral("liberacao")}},
        {"update configuracao set restcancelarmesacomsenha = false", true, false, QStringLiteral("x"),
         {QStringLiteral("cancelar mesa"), pergunta}},
        {"update configuracao set motivocancelamentoobrigatorio = true", true, true, QStringLiteral("   "),
         {QStringLiteral("cancelar mesa"), pergunta, QStringLiteral("motivo cancelamento"),
          QString::fromUtf8("mensagem|O preenchimento do motivo é obrigatório.")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        configurar(QString::fromLatin1(c.sql));
        log.clear();
        perguntas.log.clear();
        // The name is padded with blanks so that the final check can show it being trimmed before
        // it is stored.
        liberacao = {c.liberado, 7, QStringLiteral(" Ana ")};
        sim = c.sim;
        falsos.motivo = c.motivo;
        teclar(j.Valor(), Qt::Key_F5);
        // The request is recorded in perguntas.log before the routine starts, and all the routine
        // asks goes to log, so joining them in this order gives the true sequence.
        EXPECT_EQ(perguntas.log + log, c.esperado);
        EXPECT_TRUE(j.isVisible());
        // Stopping at any step must leave the order untouched and the window open, so that the
        // operator can go on with the payment.
        EXPECT_FALSE(pedidoCol("cancelado", pedido).toBool());
    }
    // The mandatory reason is still on from the last case, so this run has to pass permission,
    // question and reason.
    configurar(QStringLiteral("update configuracao set restcancelarmesacomsenha = true"));
    log.clear();
    perguntas.log.clear();
    liberacao = {true, 7, QStringLiteral(" Ana ")};
    sim = true;
    falsos.motivo = QStringLiteral("  cliente desistiu ");
    teclar(j.Valor(), Qt::Key_F5);
    EXPECT_EQ(log.last(), QStringLiteral("mensagem|Mesa Cancelada Com Sucesso!"));
    EXPECT_TRUE(pedidoCol("cancelado", pedido).toBool());
    // The stored text is the trimmed name in parentheses, a blank, and the trimmed reason.
    EXPECT_EQ(pedidoCol("motivocancelamentopedido", pedido).toString(), QStringLiteral("(Ana) cliente desistiu"));
    EXPECT_FALSE(j.isVisible());
    EXPECT_FALSE(j.Resultado());

    // Without the reason setting nothing is asked and the reason stays empty;
    // an order already cancelled is refused with the classic text.
    const int outro = mesaCom(2, 30);
    // Replaces the first window and its rules, so j must not be used after this.
    auto& k = abrirLegado(pagamento::tTipoPagamento::tpPedido, outro);
    configurar(QStringLiteral("update configuracao set restcancelarmesacomsenha = false, "
                              "motivocancelamentoobrigatorio = false"));
    configurar(QStringLiteral("update configuracao2 set naoinformarmotivocancelamentomesa = true"));
    log.clear();
    teclar(k.Valor(), Qt::Key_F5);
    EXPECT_FALSE(log.contains(QStringLiteral("motivo cancelamento")));
    EXPECT_TRUE(pedidoCol("cancelado", outro).toBool());
    // No permission was asked either, so there is no name to put in front and the text stays fully
    // empty.
    EXPECT_EQ(pedidoCol("coalesce(motivocancelamentopedido, '')", outro).toString(), QString());
    mesa::TController_Mesa m(conn());
    log.clear();
    // Goes to the routine directly, because the window closed when the order was cancelled. The
    // second attempt has to be refused even though the question is still answered with yes.
    EXPECT_FALSE(mesa::TUtilidadesClassicas(m, perguntas.classicas, &falsos).CancelarMesaLegado(2, outro));
    EXPECT_EQ(log.last(), QStringLiteral("mensagem|Ocorreu um erro ao Cancelar a Mesa"));
}

// A payment cancelled while the grid shows it is painted white on red; the
// others keep the grid's colours.
TEST_F(MesaLegadoTelaTeste, PagamentoCanceladoEmBrancoSobreVermelho) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    regras->InserirPagamento(Dinheiro, R("10"));
    regras->InserirPagamento(Dinheiro, R("20"));
    j.Atualizar();
    auto& q = regras->DM().TabPagamento;
    ASSERT_EQ(q.RecordCount(), 2);
    // Kept in memory: the row as another terminal's cancel leaves it on screen.
    q.SetCachedUpdates(true);
    // Records count from 1 and grid rows from 0, so this is the row read as index 1 below.
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName(QStringLiteral("cancelado")).SetValue(true);
    q.Post();
    q.SetRecNo(2);
    auto* g = j.GradePagamentos();
    // Removes the selection and the current cell, whose highlight could cover the row's own
    // colours in the picture.
    g->clearSelection();
    g->setCurrentIndex({});
    const QImage img = Retratar(&j, QStringLiteral("legado_pagamento_cancelado"));
    // Takes the first visible column wider than 40 pixels, which leaves room for both text and
    // background in the cell.
    int coluna = -1;
    for (int c = 0; c < g->model()->columnCount() && coluna < 0; ++c)
        if (!g->isColumnHidden(c) && g->columnWidth(c) > 40)
            coluna = c;
    ASSERT_GE(coluna, 0);
    // Counts clearly red and clearly white pixels in one cell. The border is left out because of
    // the grid lines, and the blended pixels at the edges of the letters fit neither limit, so
    // they are not counted.
    const auto contar = [&](int linha, int& vermelhos, int& brancos) {
        vermelhos = brancos = 0;
        const QRect r = g->visualRect(g->model()->index(linha, coluna));
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x) {
                // The picture shows the whole window, while the cell's rectangle is relative to
                // the grid's viewport.
                const QColor c = img.pixelColor(g->viewport()->mapTo(&j, QPoint(x, y)));
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++vermelhos;
                else if (c.red() > 235 && c.green() > 235 && c.blue() > 235)
                    ++brancos;
            }
    };
    int vermelhos = 0, brancos = 0;
    contar(1, vermelhos, brancos);
    // More red than white means that red is the background. The few white pixels required next are
    // the letters on it.
    EXPECT_GT(vermelhos, brancos);
    EXPECT_GT(brancos, 5);
    contar(0, vermelhos, brancos);
    // Only red is ruled out for the normal row, since white may well be its ordinary background.
    EXPECT_EQ(vermelhos, 0);
    // Drops the change held in memory, so the cancel never reaches the database.
    q.CancelUpdates();
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
