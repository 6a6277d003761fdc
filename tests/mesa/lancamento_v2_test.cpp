/*
 * Exercises the launching of items on a table, from the text helpers to stored lines, stock, order
 * totals and locking between terminals. Fake dialogues and a fake wizard stand in for the user and
 * log or count their calls, so a test can check which questions came and in what order.
 * LancamentoTeste opens table 1 and registers those fakes in global hooks, which its TearDown has
 * to clear again. Launches take two ways: one that may ask questions, and one with no question
 * object and immediate sending that checks under row locks. The concurrent tests give each
 * terminal its own connection and use row locks to force the order of events.
 */
#include "dialogos_falsos.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "fixture.h"
#include "mesa/dialogos_legado.h"
#include "mesa/lancamento_v2.h"
#include "mesa/producao_v2.h"
#include "mesa/travas.h"
#include "plataforma/nucleo/relogio.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace mesalto::mesa::teste_mesa {
namespace {

// Questions answered from the test; every call is logged in order.
class PerguntasFalsas : public IPerguntasLancamentoRest {
public:
    explicit PerguntasFalsas(QStringList& l) : log(l) {}
    // The text is handed over in either case, but the answer counts as given only when obs is not
    // empty, so a default object behaves like a user who leaves the note blank.
    bool Observacao(int cod, QString& texto) override {
        log << QStringLiteral("obs %1").arg(cod);
        texto = obs;
        return !obs.isEmpty();
    }
    // Adds one Bacon at price 3 when comBacon is set. The call is logged either way, so a test can
    // tell "asked and nothing chosen" from "not asked".
    void Acrescimos(domain::TProdutoPedido& item) override {
        log << QStringLiteral("acrescimos");
        if (comBacon)
            item.Acrescimos.push_back(acrescimo(Bacon, 1, 3));
    }
    // Logs the attendant that was proposed and answers with another one. With 1 proposed and 2
    // answered, a stored 2 proves that the answer was used.
    int Atendente(int atual) override {
        log << QStringLiteral("atendente %1").arg(atual);
        return atendente;
    }
    // A reference to the fixture's list, which LegadoFalso writes to as well; sharing it is what
    // makes the order of questions across both interfaces visible.
    QStringList& log;
    QString obs;
    bool comBacon = false;
    int atendente = 2;
};

// Only the choice of item options has a behaviour here; the remaining dialogues answer as if
// nothing had been chosen (false, 0 or empty text).
class LegadoFalso : public IDialogosLegadoRest {
public:
    explicit LegadoFalso(QStringList& l) : log(l) {}
    void ConsultarClienteRest() override {}
    bool PedirMotivoCancelamento(QString&) override { return false; }
    QString EscolherOpcoesProduto(int) override { return {}; }
    bool EscolherOpcoesDoItem(const domain::TProduto& p, domain::TProdutoPedido& item) override {
        log << QStringLiteral("opcoes %1").arg(p.Codproduto);
        // The refusal comes after the log entry, so a cancelled choice still shows up as a
        // question that was asked.
        if (!aceitar)
            return false;
        // The item takes ownership of the option. Its text "Sem gelo" matters: the test of the
        // question order types the same words in the note to see them dropped there.
        auto o = std::make_unique<domain::TOpcoesItens>();
        o->Codopcoesitens = 1;
        o->Codgrupoopcoes = 1;
        o->Descricao = QStringLiteral("Sem gelo");
        item.Opcoes.push_back(std::move(o));
        return true;
    }
    int LocalizarClienteRest() override { return 0; }
    int CadastrarClienteRapido(int) override { return 0; }
    int CadastrarClienteRapidoComDados(const QString&, const QString&) override { return 0; }
    bool EscolherMotivoCancelamento(const QStringList&, QString&, QString&) override { return false; }
    QStringList& log;
    bool aceitar = true;
};

// Stands in for the built-to-order wizard: it counts how often it was opened and returns whatever
// outcome the test has set.
class WizardFalso : public IWizardMontadoMesa {
public:
    // Either flag on the product is enough to require the wizard; the tests below use one flag
    // each.
    bool Exige(bool fachada, bool adicionais) override { return fachada || adicionais; }
    // Fills in just the product and the quantity, the least a configuration needs, and leaves the
    // rest of the structure as received.
    TWizardMontadoResultado Configurar(const TParametrosMontadoMesa& p, domain::venda::TItemEstruturadoConfig& c) override {
        chamadas++;
        c.CodProdutoPrincipal = p.CodProduto;
        c.Quantidade = p.Quantidade;
        return resultado;
    }
    TWizardMontadoResultado resultado = TWizardMontadoResultado::wrSemEstrutura;
    int chamadas = 0;
};

// Base of the launch tests: table 1 is open with attendant 1, and every question and setting is
// under the test's control.
class LancamentoTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The settings object is a single shared instance, so it is pointed at this test's
        // connection before anything reads from it and detached again in TearDown.
        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = false"));
        // A direct SQL update does not reach values already loaded, hence the reload. With this
        // switch off, the question about the attendant is asked.
        cfg().Recarregar();
        DefinirDialogosLegadoRest(&legado);
        lanc = std::make_unique<TLancamentoRest>(*ctrl);
        // Attendant 1 of table 1 is what a line receives when the launch names nobody else.
        auto a = ctrl->AbrirMesa(1, 1, 2, QStringLiteral("JOAO"), {}, {});
        pedido = a->Mesa->Codpedido;
    }
    // Undoes SetUp before the base fixture goes away. The launcher is dropped first because it
    // works on ctrl, and the global hooks are emptied because they may still point at objects
    // local to the test that just ended.
    void TearDown() override {
        lanc.reset();
        DefinirDialogosLegadoRest(nullptr);
        DefinirWizardMontadoMesa(nullptr);
        DefinirNotificadorPedido({});
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Changes a setting and reloads, so the next launch sees the new value. Use this instead of a
    // bare update when a test switches configuration.
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    // Shorthand for a launch that is held rather than sent to production: the false after the
    // question object is the immediate-sending flag.
    quint8 lancar(int mesa, double qtd, int produto, IPerguntasLancamentoRest* p = nullptr, bool ku = false) {
        return lanc->LancarProdutoRest(mesa, qtd, produto, {}, 0, ku, p, false, {}, {});
    }
    // Counts every row of the order, including add-ons and cancelled lines, so "nothing was
    // written" can be checked by comparing two counts.
    int linhas() {
        return valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p"),
                     {{QStringLiteral("p"), pedido}})
            .toInt();
    }
    // Declared ahead of legado, which keeps a reference to it, so it is constructed earlier and
    // destroyed later.
    QStringList log;
    LegadoFalso legado{log};
    std::unique_ptr<TLancamentoRest> lanc;
    int pedido = 0;
};

// Only codes 1 and 2 put the kind of table into the text; the others read the same for Mesa and
// Comanda. Codes 0, 7 and 9 must give an empty text, so nothing is shown for them.
TEST(TextosLancamento, MensagensPorCodigoETipoDeMesa) {
    const struct {
        quint8 codigo;
        const char *mesa, *comanda;
    } casos[] = {
        {0, "", ""},
        {1, "Essa Mesa está fechada — faça o pagamento para liberá-la.",
         "Essa Comanda está fechada — faça o pagamento para liberá-la."},
        {2, "Abra a Mesa antes de adicionar itens.", "Abra a Comanda antes de adicionar itens."},
        {3, "Produto não encontrado.", "Produto não encontrado."},
        {4, "Quantidade inválida.", "Quantidade inválida."},
        {5, "Este produto está com preço zerado.", "Este produto está com preço zerado."},
        {6, "Estoque insuficiente para este produto.", "Estoque insuficiente para este produto."},
        {7, "", ""},
        {8, "Não foi possível lançar o item.", "Não foi possível lançar o item."},
        {9, "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MensagemResultadoLancamento(c.codigo, QStringLiteral("Mesa")), QString::fromUtf8(c.mesa));
        EXPECT_EQ(MensagemResultadoLancamento(c.codigo, QStringLiteral("Comanda")), QString::fromUtf8(c.comanda));
    }
}

TEST(TextosLancamento, ReferenciaQuantidadeEObservacao) {
    // Upper-casing has to cover accented letters too: "ã" becomes "Ã".
    EXPECT_EQ(NormalizarReferencia(QStringLiteral("  joão silva ")), QStringLiteral("JOÃO SILVA"));
    // A reference is cut at 100 characters: 150 go in, 100 come out.
    EXPECT_EQ(NormalizarReferencia(QString(150, QLatin1Char('a'))).size(), 100);
    EXPECT_EQ(TextoQuantidadeDescricao(2, QStringLiteral(" Coca ")), QStringLiteral("2 × Coca"));
    EXPECT_EQ(TextoQuantidadeDescricao(0.5, QStringLiteral("Picanha")), QStringLiteral("0,5 × Picanha"));
    // At most three decimals with a decimal comma, rounded: 1.2345 becomes 1,235. Trailing zeros
    // are left out, as 2 and 0,5 above show.
    EXPECT_EQ(TextoQuantidadeDescricao(1.2345, QStringLiteral("Queijo")), QStringLiteral("1,235 × Queijo"));
    const QStringList opcoes{QStringLiteral("Sem gelo"), QStringLiteral(" "), QStringLiteral("Com limão")};
    // The note is compared with the options piece by piece and without regard to case; the blank
    // option in the list must not match anything.
    EXPECT_EQ(ObservacaoSemOpcoes(QStringLiteral("SEM GELO, bem gelada"), opcoes), QStringLiteral("bem gelada"));
    // Commas and line breaks both separate pieces. The first two pieces match options and go, the
    // empty one between the commas is dropped, and "meia" and "porção" are joined again with a
    // comma.
    EXPECT_EQ(ObservacaoSemOpcoes(QStringLiteral("com limão\r\nsem gelo\nmeia, , porção"), opcoes),
              QStringLiteral("meia, porção"));
    // Without options to compare, the note is merely trimmed.
    EXPECT_EQ(ObservacaoSemOpcoes(QStringLiteral("  sem gelo  "), {}), QStringLiteral("sem gelo"));
    EXPECT_EQ(ObservacaoSemOpcoes(QStringLiteral("   "), opcoes), QString());
}

TEST_F(LancamentoTeste, RecusasComSeusCodigos) {
    // Product 7 has stock and a group, so its zero price is the one reason left to refuse it.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo) "
                                   "values (7, 'Brinde', 0, 1, 100, '')"));
    auto conta = ctrl->AbrirMesa(2, 1, 1, {}, {}, {});
    // Table 2 keeps its open order but is marked as closing, which must give a different code from
    // table 3, which was not opened at all.
    conn().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 2"));
    PerguntasFalsas perguntas(log);
    struct Caso {
        int mesa;
        double qtd;
        int produto;
        quint8 esperado;
    } casos[] = {
        {999, 1, Coca, rlFalha},
        {0, 1, Coca, rlFalha},
        {3, 1, Coca, rlMesaNaoAberta},
        {2, 1, Coca, rlMesaFechada},
        {1, 1, 999, rlProdutoNaoEncontrado},
        {1, 0, Coca, rlQuantidadeInvalida},
        {1, -2, Coca, rlQuantidadeInvalida},
        {1, 1, 7, rlPrecoZerado},
        {1, 500, Coca, rlSemEstoque},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(lancar(c.mesa, c.qtd, c.produto, &perguntas), c.esperado);
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(';').toStdString(); // no question before a refusal
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(lanc->Lancados().isEmpty());

    // the switches that lift two of them
    definir(QStringLiteral("update configuracao set permitirlancaritensmesaconta = true, permitirvalorzeradoproduto = true"));
    // Table 2 is still marked as closing and product 7 still costs 0; only the two switches
    // changed, so they alone explain the acceptance.
    EXPECT_EQ(lancar(2, 1, Coca), rlLancado);
    EXPECT_EQ(lancar(1, 1, 7), rlLancado);
}

// The launch that asks nothing (the board's search box) makes its checks on
// the rows it locks: the same refusals, and nothing stays written or open.
TEST_F(LancamentoTeste, SemPerguntasAsRecusasSaoAsMesmasENadaFicaGravado) {
    // Product 8 has a price and stock but points at group 99, which isolates the missing group as
    // the cause of its refusal.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo) "
                                   "values (7, 'Brinde', 0, 1, 100, ''), (8, 'Sem grupo', 5, 99, 100, '')"));
    ctrl->AbrirMesa(2, 1, 1, {}, {}, {});
    conn().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 2"));
    PerguntasFalsas perguntas(log);
    struct Caso {
        int mesa;
        double qtd;
        int produto;
        quint8 esperado;
    } casos[] = {
        {999, 1, Coca, rlFalha},
        {0, 1, Coca, rlFalha},
        {3, 1, Coca, rlMesaNaoAberta},
        {2, 1, Coca, rlMesaFechada},
        {2, 1, 999, rlMesaFechada}, // the table's refusal comes before the product's
        {1, 1, 999, rlProdutoNaoEncontrado},
        {1, 1, 8, rlProdutoNaoEncontrado}, // a product outside any group is not sold
        {1, 0, Coca, rlQuantidadeInvalida},
        {1, -2, Coca, rlQuantidadeInvalida},
        {1, 1, 7, rlPrecoZerado},
        {1, 500, Coca, rlSemEstoque},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        // Each case runs through both ways, with questions and without, and must give the same
        // code, so a check changed in one needs the same change in the other.
        EXPECT_EQ(lancar(c.mesa, c.qtd, c.produto, &perguntas), c.esperado);
        EXPECT_EQ(lanc->LancarProdutoRest(c.mesa, c.qtd, c.produto, {}, 0, false, nullptr, true, {}, {}), c.esperado);
        // A refusal has to end the transaction it opened. Left open, it would keep the row locks
        // and the next case would run inside it.
        EXPECT_EQ(conn().profundidadeTransacao(), 0);
    }
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(lanc->Lancados().isEmpty());
    EXPECT_DOUBLE_EQ(estoque(Coca), 100);
    // Counts over all orders, since the cases also aim at table 2, which linhas() does not look
    // at.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), 0);

    definir(QStringLiteral("update configuracao set permitirlancaritensmesaconta = true, permitirvalorzeradoproduto = true"));
    EXPECT_EQ(lanc->LancarProdutoRest(2, 1, Coca, {}, 0, false, nullptr, true, {}, {}), rlLancado);
    EXPECT_EQ(lanc->LancarProdutoRest(1, 1, 7, {}, 0, false, nullptr, true, {}, {}), rlLancado);
    // Two launches succeeded, yet one entry is expected: the list holds the latest launch and does
    // not accumulate.
    EXPECT_EQ(lanc->Lancados().size(), 1);
    EXPECT_DOUBLE_EQ(estoque(Coca), 99);
}

// The launch that asks nothing writes the order's totals with its insert, from
// the lines it read under the order's lock: they are what summing the stored
// lines gives (commission, a line it does not cover, rodízio count, order
// surcharge and discount, a commission-free hour with and without a payment).
TEST_F(LancamentoTeste, TotaisEscritosComALinhaSaoOsDaSomaDasLinhasGravadas) {
    // Reads the order's totals as one string. The amounts are cast to text in the database, so
    // they are compared digit by digit, without a detour through floating point.
    const auto totais = [this](int codpedido) {
        const auto r = conn().executar(
            QStringLiteral("select valortotalproduto::text, valortotalprod::text, acrescimo::text, "
                           "valortotalcomissao::text, valortotalgeral::text, valortotalnf::text, qtdrodizio, "
                           "coalesce(zerarcomissao, false), coalesce(motivocomissaozerada, '') "
                           "from pedido where codpedido = :p"),
            {{QStringLiteral("p"), codpedido}});
        QStringList l;
        for (int c = 0; c < r.colunas(); ++c)
            l << r.valor(0, c).toString();
        return l.join(QLatin1Char('|'));
    };
    const auto lancarSemPerguntas = [this](int mesa, double qtd, int produto) {
        return lanc->LancarProdutoRest(mesa, qtd, produto, {}, 0, false, nullptr, true, {}, {});
    };
    // An order surcharge of 2.5 and a discount of 1 are set beforehand, so both have to enter the
    // totals written with each line.
    conn().executar(QStringLiteral("update pedido set acrescimopedido = 2.5, descontopedido = 1 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    conn().executar(QStringLiteral("update produto set preco = 3.33 where codproduto = 4"));
    const struct {
        int produto;
        double qtd;
    } linhasLancadas[] = {{Coca, 0.333}, {Couvert, 1}, {Rodizio, 2}, {Suco, 3}, {Burger, 1}};
    for (const auto& l : linhasLancadas) {
        SCOPED_TRACE(l.produto);
        ASSERT_EQ(lancarSemPerguntas(1, l.qtd, l.produto), rlLancado);
        // The written totals must be captured before AtualizarTotaisPedido runs, because that call
        // overwrites them with the sums of the stored lines. Comparing after each line also covers
        // totals built on top of earlier ones.
        const QString escritos = totais(pedido);
        ctrl->AtualizarTotaisPedido(pedido);
        EXPECT_EQ(escritos, totais(pedido));
    }
    EXPECT_EQ(valor(QStringLiteral("select qtdrodizio from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              2);
    // Guards the comparisons above: if the commission were 0 on both sides, they would match
    // without having tested it.
    EXPECT_GT(valor(QStringLiteral("select valortotalcomissao from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}})
                  .toDouble(),
              0);

    // The commission-free window crosses midnight, so 23:30 lies inside it although its end,
    // 02:00, is the smaller clock time.
    conn().executar(QStringLiteral("update configuracao2 set rest_sem_comissao_inicio = '22:00', "
                                   "rest_sem_comissao_fim = '02:00'"));
    int semPagamento = 0, comPagamento = 0;
    {
        // Both tables are opened at 15:00, outside the window, so a zeroed commission can only
        // come from the later launch. The block ends the fixed afternoon clock before the night
        // one is set.
        RelogioFixo tarde(QDateTime(QDate(2026, 3, 6), QTime(15, 0)));
        semPagamento = ctrl->AbrirMesa(3, 1, 1, {}, {}, {})->Mesa->Codpedido;
        comPagamento = ctrl->AbrirMesa(4, 1, 1, {}, {}, {})->Mesa->Codpedido;
    }
    RelogioFixo noite(QDateTime(QDate(2026, 3, 6), QTime(23, 30)));
    conn().executar(QStringLiteral("insert into pagamentoparcial (codpedido, valorpago, troco, cancelado) "
                                   "values (:p, 10, 0, false)"),
                    {{QStringLiteral("p"), comPagamento}});
    // Same hour, same item: table 3 has no payment and loses its commission, while table 4, with
    // 10 already received, keeps it.
    for (const auto& [mesa, codpedido, zerada] : {std::tuple{3, semPagamento, true}, std::tuple{4, comPagamento, false}}) {
        SCOPED_TRACE(mesa);
        ASSERT_EQ(lancarSemPerguntas(mesa, 2, Burger), rlLancado);
        const QString escritos = totais(codpedido);
        // Field 7, counting from 0, is the commission-free flag in the string built by totais; a
        // column added before it in the query would shift this index.
        EXPECT_EQ(escritos.section(QLatin1Char('|'), 7, 7), zerada ? QStringLiteral("true") : QStringLiteral("false"));
        ctrl->AtualizarTotaisPedido(codpedido);
        EXPECT_EQ(escritos, totais(codpedido));
    }
}

// Two terminals launch the last unit of a product on one table at once: the
// stock is checked under the launch's locks, so one gets it and the other is
// refused; the balance never goes below zero.
TEST_F(LancamentoTeste, DoisTerminaisSemPerguntasNaoVendemAMesmaUltimaUnidade) {
    conn().executar(QStringLiteral("update produto set quantidade = 1 where codproduto = 1"));
    // what the launches read of the settings, read here before they share it
    PerguntarAtendenteMesa();
    ImpressaoImediataPermitida();
    cfg().Ligada(QStringLiteral("permitirlancaritensmesaconta"), false);
    cfg().Ligada(QStringLiteral("permitirvalorzeradoproduto"), false);
    // A third connection holds the row of table 1, so both launches pile up behind it. Without
    // this, one thread could finish before the other had started and the race would not be tested.
    auto trava = banco().novaConexao();
    bd::Transacao t(*trava);
    trava->executar(QStringLiteral("select 1 from mesa where codmesa = 1 for update"));
    // One connection per thread, as separate terminals would have; the fixture's own stays free
    // for the queries of the main thread.
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    conexoes.push_back(banco().novaConexao());
    conexoes.push_back(banco().novaConexao());
    // Starting from a failure code means a thread that throws cannot be taken for a successful
    // launch.
    quint8 resultados[2] = {rlFalha, rlFalha};
    QString erros[2];
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            // An exception that leaves a thread function ends the whole process, so its text is
            // kept and checked after the join.
            try {
                TController_Mesa c(*conexoes[size_t(i)]);
                TLancamentoRest l(c);
                resultados[i] = l.LancarProdutoRest(1, 1, Coca, {}, 0, false, nullptr, true, {}, {});
            } catch (const std::exception& e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        });
    // both wait on the table's lock before it is let go
    for (int n = 0; n < 500; ++n) {
        // Polls until two sessions of this database wait on a lock, for up to 500 × 10 ms, about 5
        // seconds of pauses, and then goes on regardless.
        if (valor(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                 "and wait_event_type = 'Lock'"))
                .toInt() >= 2)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Releases the table. This has to come before the joins, or the threads would wait for a lock
    // that the main thread still holds.
    t.desfazer();
    for (auto& th : threads)
        th.join();
    EXPECT_TRUE(erros[0].isEmpty() && erros[1].isEmpty()) << erros[0].toStdString() << erros[1].toStdString();
    // Either thread may win, so the pair is sorted instead of tied to an index. This relies on
    // rlLancado being numerically lower than rlSemEstoque.
    EXPECT_EQ(std::min(resultados[0], resultados[1]), rlLancado);
    EXPECT_EQ(std::max(resultados[0], resultados[1]), rlSemEstoque);
    EXPECT_DOUBLE_EQ(estoque(Coca), 0);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(LancamentoTeste, LinhaGravadaComPrecoReferenciaEAtendenteDaMesa) {
    // No attendant (0) and no price are given, so the line takes attendant 1 from the table and 20
    // from the product: 3 × 20 = 60. The reference " maria " is stored trimmed and in capitals.
    EXPECT_EQ(lanc->LancarProdutoRest(1, 3, Burger, QStringLiteral("ao ponto"), 0, false, nullptr, false, {},
                                     QStringLiteral(" maria ")),
              rlLancado);
    ASSERT_EQ(lanc->Lancados().size(), 1);
    const auto r = conn().executar(
        QStringLiteral("select quantidade, valorunitario, valortotal, codvendedor, referencia, observacoes, situacao, "
                       "impressao from produtopedido where sequencia = :s"),
        {{QStringLiteral("s"), lanc->Lancados()[0]}});
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 3);
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 20);
    EXPECT_DOUBLE_EQ(r.valor(0, 2).toDouble(), 60);
    EXPECT_EQ(r.valor(0, 3).toInt(), 1);
    EXPECT_EQ(r.valor(0, 4).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(r.valor(0, 5).toString(), QStringLiteral("OBS: ao ponto"));
    EXPECT_EQ(r.valor(0, 6).toString(), QStringLiteral("Válido"));
    EXPECT_TRUE(r.ehNulo(0, 7)); // held: not sent to production
    EXPECT_DOUBLE_EQ(estoque(Burger), 97);

    // a given price wins over the product's; the attendant given wins over the table's
    EXPECT_EQ(lanc->LancarProdutoComPreco(1, 2, 4.5, Coca, {}, 2, true, {}, {}), rlLancado);
    const auto c = conn().executar(QStringLiteral("select valortotal, codvendedor, impressao from produtopedido "
                                                  "where sequencia = :s"),
                                   {{QStringLiteral("s"), lanc->Lancados().value(0)}});
    EXPECT_DOUBLE_EQ(c.valor(0, 0).toDouble(), 9);
    EXPECT_EQ(c.valor(0, 1).toInt(), 2);
    // Sent at once, the line is queued as '0', in contrast to the NULL of the held line above.
    EXPECT_EQ(c.valor(0, 2).toString(), QStringLiteral("0"));
}

// The V2 launch rounds a line by ABNT NBR 5891 on the exact value; the screen's
// "R$ total" is the same routine, so a half-cent tie shows what is stored.
TEST_F(LancamentoTeste, TotalDaLinhaMostradoEGravadoNosEmpates) {
    // Exact ties go to the even cent: 0.5 × 2.25 = 1.125 gives 1.12, while 0.25 × 4.22 = 1.055
    // gives 1.06. Values off the tie round as usual: 0.452 × 59.90 = 27.0748 gives 27.07. Plain
    // half-up rounding would fail the first three cases.
    struct Caso {
        double qtd, preco;
        double total;
    } casos[] = {{0.5, 2.25, 1.12}, {0.25, 12.90, 3.22}, {1.5, 0.75, 1.12}, {0.25, 4.22, 1.06},
                 {0.452, 59.90, 27.07}, {0.3, 3.75, 1.12}, {3, 19.90, 59.70}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.qtd).arg(c.preco).toStdString());
        EXPECT_DOUBLE_EQ(TotalDaLinhaMesaV2(c.qtd, c.preco), c.total);
        // The amount shown and the amount stored are checked against the same figure, so changing
        // the rounding on one side alone breaks the test.
        ASSERT_EQ(lanc->LancarProdutoComPreco(1, c.qtd, c.preco, Coca, {}, 0, false, {}, {}), rlLancado);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotal from produtopedido where sequencia = :s"),
                               {{QStringLiteral("s"), lanc->Lancados().value(0)}})
                             .toDouble(),
                         c.total);
    }
}

// Two exceptions to the ordinary line: a rodízio product may go in at price 0 without the
// zero-price switch, and a KU product may have its quantity multiplied by 1000.
TEST_F(LancamentoTeste, RodizioAPrecoZeroEUnidadeKU) {
    definir(QStringLiteral("update produto set rodizio = true where codproduto = 5"));
    conn().executar(QStringLiteral("update pedido set qtdrodizio = 2 where codpedido = :p"), {{QStringLiteral("p"), pedido}});
    conn().executar(QStringLiteral("update produto set preco = 0 where codproduto = 5"));
    EXPECT_EQ(lancar(1, 1, Rodizio), rlLancado); // zero prices not allowed, still launched
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotal from produtopedido where sequencia = :s"),
                           {{QStringLiteral("s"), lanc->Lancados().value(0)}})
                         .toDouble(),
                     0);

    // The unit is written in lower case on purpose, and the large stock leaves room for the
    // converted quantity of 250.
    conn().executar(QStringLiteral("update produto set unidademedida = 'ku', quantidade = 100000 where codproduto = 1"));
    conn().executar(QStringLiteral("update produto set unidademedida = 'KG' where codproduto = 4"));
    const struct {
        int produto;
        bool ku;
        double esperada;
    } casos[] = {{Coca, true, 250}, {Coca, false, 0.25}, {Suco, true, 0.25}};
    // The conversion needs both the flag of the launch and the KU unit of the product: 0.25
    // becomes 250 only in the first case. Without the flag, or with a KG product, it stays 0.25.
    for (const auto& c : casos) {
        ASSERT_EQ(lancar(1, 0.25, c.produto, nullptr, c.ku), rlLancado);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produtopedido where sequencia = :s"),
                               {{QStringLiteral("s"), lanc->Lancados().value(0)}})
                             .toDouble(),
                         c.esperada);
    }
}

TEST_F(LancamentoTeste, OrdemDasPerguntasEOpcoesCanceladas) {
    conn().executar(QStringLiteral("insert into grupoopcoes (codgrupoopcoes) values (1) on conflict do nothing"));
    // Turns on every question for the burger at once (add-on, note and options), so that their
    // relative order can be read from the log.
    conn().executar(QStringLiteral("update produto set ofereceracrescimo = true, oferecerobs = true, qtdopcoes = 1, "
                                   "codgrupoopcoes = 1 where codproduto = 2"));
    PerguntasFalsas p(log);
    p.obs = QStringLiteral("sem gelo, bem passado");
    p.comBacon = true;
    EXPECT_EQ(lancar(1, 1, Burger, &p), rlLancado);
    // The attendant is asked last and is offered 1, the table's own. The 2 that the fake answers
    // is what the stored line shows further down.
    EXPECT_EQ(log, (QStringList{"obs 2", "acrescimos", "opcoes 2", "atendente 1"}));
    const int seq = lanc->Lancados().value(0);
    const QString obs = valor(QStringLiteral("select observacoes from produtopedido where sequencia = :s"),
                              {{QStringLiteral("s"), seq}})
                            .toString();
    EXPECT_TRUE(obs.startsWith(QStringLiteral("OBS: bem passado\r\n"))) << obs.toStdString();
    EXPECT_EQ(obs.count(QStringLiteral("sem gelo"), Qt::CaseInsensitive), 1); // the option's text is not printed twice
    EXPECT_EQ(valor(QStringLiteral("select codvendedor from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), seq}})
                  .toInt(),
              2);
    // The add-on is a row of its own, tied to the main line through sequenciaacrescimo.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where sequenciaacrescimo = :s"),
                    {{QStringLiteral("s"), seq}})
                  .toInt(),
              1);

    log.clear();
    definir(QStringLiteral("update configuracao2 set rest_opcoesantesdeacrescimo = true"));
    EXPECT_EQ(lancar(1, 1, Burger, &p), rlLancado);
    // The first entry, the note, is skipped: the switch only swaps options and add-ons.
    EXPECT_EQ(log.mid(1, 2), (QStringList{"opcoes 2", "acrescimos"}));

    log.clear();
    definir(QStringLiteral("update configuracao2 set rest_opcoesantesdeacrescimo = false"));
    legado.aceitar = false;
    const int antes = linhas();
    EXPECT_EQ(lancar(1, 1, Burger, &p), rlCancelado);
    // The log ends at the refused options: the attendant is no longer asked, and the add-on
    // already chosen is not written either.
    EXPECT_EQ(log.mid(1), (QStringList{"acrescimos", "opcoes 2"}));
    EXPECT_EQ(linhas(), antes);

    // options brought by the caller are not asked again
    log.clear();
    EXPECT_EQ(lanc->LancarProdutoComPreco(1, 1, -1, Burger, QStringLiteral("x"), 1, false,
                                         {{5, 1, QStringLiteral("Bem passado")}}, {}),
              rlLancado);
    // The fake still refuses options here, so asking again would also have cancelled the launch.
    EXPECT_TRUE(log.isEmpty());
}

// The wizard's outcome decides: without a structure the product is sold as an ordinary line, and a
// cancelled wizard writes nothing. The call count shows that it opens for the burger and not for
// the Coca.
TEST_F(LancamentoTeste, MontadoSemEstruturaVendeComum) {
    WizardFalso w;
    DefinirWizardMontadoMesa(&w);
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 2"));
    EXPECT_EQ(lancar(1, 1, Burger), rlLancado);
    EXPECT_EQ(w.chamadas, 1);
    EXPECT_EQ(linhas(), 1);
    w.resultado = TWizardMontadoResultado::wrCancelado;
    EXPECT_EQ(lancar(1, 1, Burger), rlCancelado);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(lancar(1, 1, Coca), rlLancado); // an ordinary product never opens it
    EXPECT_EQ(w.chamadas, 2);
}

// Found under the locks to need the wizard, the launch lets them go and takes
// the way that opens it (no lock is held across the wizard).
TEST_F(LancamentoTeste, SemPerguntasOMontadoLargaAsTravasEAbreOAssistente) {
    WizardFalso w;
    DefinirWizardMontadoMesa(&w);
    conn().executar(QStringLiteral("update produto set tem_adicionais = true where codproduto = 2"));
    auto outra = banco().novaConexao();
    bool livre = false;
    // Wraps the fake wizard and, at the moment it is opened, tries from a second connection to
    // lock the same table. Results and call counts still come from the wrapped object.
    struct Espiao : IWizardMontadoMesa {
        WizardFalso& w;
        bd::Conexao& outra;
        bool& livre;
        Espiao(WizardFalso& a, bd::Conexao& c, bool& l) : w(a), outra(c), livre(l) {}
        bool Exige(bool f, bool a) override { return w.Exige(f, a); }
        TWizardMontadoResultado Configurar(const TParametrosMontadoMesa& p,
                                           domain::venda::TItemEstruturadoConfig& c) override {
            // another terminal takes the table's lock at once while the wizard is open
            outra.executar(QStringLiteral("set lock_timeout = '200ms'"));
            bd::Transacao t(outra);
            // With the short lock timeout, a table still locked by the launch makes this statement
            // fail instead of hanging the test; livre turns true only when the row is returned.
            livre = outra.executar(QStringLiteral("select 1 from mesa where codmesa = 1 for update")).linhas() == 1;
            return w.Configurar(p, c);
        }
    } espiao(w, *outra, livre);
    DefinirWizardMontadoMesa(&espiao);
    EXPECT_EQ(lanc->LancarProdutoRest(1, 1, Burger, {}, 0, false, nullptr, true, {}, {}), rlLancado);
    EXPECT_EQ(w.chamadas, 1);
    EXPECT_TRUE(livre);
    EXPECT_EQ(linhas(), 1); // no structure: sold as an ordinary product
    // The spy keeps a reference to w, so changing the result here also changes what the registered
    // spy returns.
    w.resultado = TWizardMontadoResultado::wrCancelado;
    EXPECT_EQ(lanc->LancarProdutoRest(1, 1, Burger, {}, 0, false, nullptr, true, {}, {}), rlCancelado);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(LancamentoTeste, MontadoNaoGravaEmMesaQueFechou) {
    domain::venda::TItemEstruturadoConfig cfgItem;
    cfgItem.CodProdutoPrincipal = Burger;
    cfgItem.Quantidade = 1;
    // Sent at once, so the main line must be queued as '0', as with an ordinary item.
    ASSERT_TRUE(lanc->LancarItemMontadoComEnvio(1, cfgItem, 0, true));
    EXPECT_FALSE(lanc->Lancados().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select impressao from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), lanc->Lancados().value(0)}})
                  .toString(),
              QStringLiteral("0"));
    // A snapshot taken while the table is open. It goes stale with the cancellation on the next
    // line, so the refusal must come from the stored state and not from the object passed in.
    const auto mesa = ctrl->CarregarMesa(1);
    ASSERT_TRUE(ctrl->CancelarMesa(1, QStringLiteral("teste"), true));
    const int antes = linhas();
    EXPECT_FALSE(lanc->GravarItemMontado(*mesa, cfgItem, false, 0, nullptr)); // the screen still showed it open
    EXPECT_EQ(linhas(), antes);
    EXPECT_FALSE(lanc->LancarItemMontadoComEnvio(3, cfgItem, 0, false)); // free table, no order
}

// Another terminal is closing the table (holding its locks) while this one
// launches a built-to-order item from a screen that still shows it open: the
// launch waits for the close and then stores nothing.
TEST_F(LancamentoTeste, MontadoEsperaOFechamentoDeOutroTerminalENaoGrava) {
    domain::venda::TItemEstruturadoConfig cfgItem;
    cfgItem.CodProdutoPrincipal = Burger;
    cfgItem.Quantidade = 1;
    // Gives the order a line of its own, so the count taken below starts above zero and "nothing
    // added" is compared with a real value.
    ASSERT_EQ(lancar(1, 1, Coca), rlLancado);
    const auto mesa = ctrl->CarregarMesa(1);
    const int antes = linhas();

    auto outro = banco().novaConexao();
    bd::Transacao fechamento(*outro);
    // Takes the locks inside the open transaction, which keeps them until it is confirmed; the
    // launch has to ask for the same ones to be held back.
    TravarMesaEPedido(*outro, mesa->Codpedido);
    // Atomic because the main thread reads it while the launch is still running. gravou can be a
    // plain bool since it is read only after the join.
    std::atomic<bool> terminou{false};
    // Starts as true, so the false expected at the end must have been returned by the call.
    bool gravou = true;
    // The fixture's connection belongs to this thread until the join; in the meantime the main
    // thread works through outro alone.
    std::thread lancamento([&] {
        gravou = lanc->GravarItemMontado(*mesa, cfgItem, false, 0, nullptr);
        terminou = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(terminou); // waits behind the close's locks
    outro->executar(QStringLiteral("update pedido set fechado = true where codpedido = :p"),
                    {{QStringLiteral("p"), mesa->Codpedido}});
    // Commits the closing and releases the locks together, so the waiting launch finds the order
    // closed when it resumes. Joining before this would block both threads for good.
    fechamento.confirmar();
    lancamento.join();
    EXPECT_FALSE(gravou);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(LancamentoTeste, AtendenteDosItensMudaSaboresEAcrescimos) {
    QStringList avisos;
    // Writes to a list local to the test, which is why TearDown replaces the notifier with an
    // empty one.
    DefinirNotificadorPedido([&](int p, const QString& op) { avisos << QStringLiteral("%1/%2").arg(p).arg(op); });
    PerguntasFalsas p(log);
    p.comBacon = true;
    conn().executar(QStringLiteral("update produto set ofereceracrescimo = true where codproduto = 2"));
    ASSERT_EQ(lanc->LancarProdutoRest(1, 1, Burger, {}, 1, false, &p, false, {}, {}), rlLancado);
    const int principal = lanc->Lancados().value(0);
    ASSERT_EQ(lanc->LancarProdutoRest(1, 1, Coca, {}, 1, false, nullptr, false, {}, {}), rlLancado);
    const int outra = lanc->Lancados().value(0);
    // a flavour row of the main line
    conn().executar(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, situacao, codvendedor, "
                                   "seq_principal_adicional) values (:p, 4, 1, 'Válido', 1, :s)"),
                    {{QStringLiteral("p"), pedido}, {QStringLiteral("s"), principal}});

    // The next three calls lack the lines, the order or the attendant in turn. The unchanged
    // command counter shows that they return without touching the database.
    const qint64 antes = conn().contadorComandos();
    lanc->AtualizarAtendenteItens(pedido, {}, 2);
    lanc->AtualizarAtendenteItens(0, {principal}, 2);
    lanc->AtualizarAtendenteItens(pedido, {principal}, 0);
    EXPECT_EQ(conn().contadorComandos(), antes);
    EXPECT_TRUE(avisos.isEmpty());

    lanc->AtualizarAtendenteItens(pedido, {principal}, 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p and codvendedor = 2"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              3); // main line, its add-on and its flavour
    // The Coca belongs to the same order but was not in the list, so it keeps attendant 1.
    EXPECT_EQ(valor(QStringLiteral("select codvendedor from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), outra}})
                  .toInt(),
              1);
    // One notice for the order, although three rows changed.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("%1/ATUALIZACAO").arg(pedido)});
}

// The second terminal's line falls between two launches of the first. A list built from
// "everything newer than my last line" would pick it up and have 2 entries instead of 1.
TEST_F(LancamentoTeste, LancadosSaoSoOsDoLancamentoNaoOsDeOutroTerminal) {
    ASSERT_EQ(lancar(1, 1, Coca), rlLancado);
    const int minha = lanc->Lancados().value(0);
    // another terminal launches on the same order meanwhile
    auto outro = banco().novaConexao();
    TController_Mesa ctrl2(*outro);
    TLancamentoRest lanc2(ctrl2);
    ASSERT_EQ(lanc2.LancarProdutoRest(1, 1, Suco, {}, 0, false, nullptr, false, {}, {}), rlLancado);
    ASSERT_EQ(lancar(1, 2, Burger), rlLancado);
    EXPECT_EQ(lanc->Lancados().size(), 1);
    EXPECT_GT(lanc->Lancados().value(0), minha);
    EXPECT_NE(lanc->Lancados().value(0), lanc2.Lancados().value(0));
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
