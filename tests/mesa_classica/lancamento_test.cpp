// The classic launching screen's rules on PostgreSQL: what "Gravar" refuses
// and stores, and what leaving the screen sends to production.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/classica_lancamento.h"
#include "mesa/fixture.h"
#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

using namespace teste_mesa;
using TEntrada = TLancamentoProdutoMesaClassico::TEntrada;

// Fixture for the launching screen: an open order on table 1, a screen object l working on it, and
// p answering its questions. Tests type an entry with entrada(), save it with Gravar, and read the
// stored rows back with linhas().
class LancamentoClassicoTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The configuration is reached through a static accessor and is shared between tests, so
        // it borrows this test's connection here. TearDown hands it back as null before the base
        // fixture is torn down.
        cfg().UsarConexao(&conn());
        // entrada() names no attendant, so launching must not require one. The two print switches
        // are off so that Voltar has to ask before it sends; one test turns the first back on.
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true, "
                                       "restimprimiraolancarf9 = false, restimprimirsemenviarproimpressoes = false"));
        // The refusal of a zero price in the first test depends on this being off.
        conn().executar(QStringLiteral("update configuracao set permitirvalorzeradoproduto = false"));
        conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
        // The settings were changed by plain SQL, so the configuration object must read them again
        // before the objects under test use it.
        cfg().Recarregar();
        f = std::make_unique<TFuncoesMesaClassica>(*ctrl, p);
        l = std::make_unique<TLancamentoProdutoMesaClassico>(*ctrl, p, *f);
        pedido = abrir(1);
    }
    void TearDown() override {
        // l was built on *f, so it goes first.
        l.reset();
        f.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    // Loads the table afresh on each call, so a change made by SQL just before, such as
    // qtdrodizio, reaches the next Gravar.
    std::unique_ptr<TMesa> mesa() { return ctrl->CarregarMesa(1, {}, true); }
    // "produto:quantidade:valorunitario:impressao" of each line, in order.
    QString linhas() {
        // The casts to float8 drop trailing zeros, so a price of 7.00 reads "7". A NULL impressao
        // is spelled out because || with a NULL gives NULL and string_agg would skip that line.
        // The outer coalesce turns an order without lines into an empty string.
        return valor(QStringLiteral("select coalesce(string_agg(codproduto || ':' || quantidade::float8 || ':' || "
                                    "valorunitario::float8 || ':' || coalesce(impressao, 'null'), ' ' order by "
                                    "sequencia), '') from produtopedido where codpedido = :p"),
                     {{QStringLiteral("p"), pedido}})
            .toString();
    }
    TEntrada entrada(int produto, double qtd, double preco, const QString& obs = {}) {
        TEntrada e;
        e.CodProduto = produto;
        e.Quantidade = qtd;
        e.ValorUnitario = preco;
        // The plain product, not rounded: 0.5 x 2.25 gives 1.125. The test on ties replaces it
        // with the total the screen shows.
        e.ValorTotal = qtd * preco;
        e.Observacao = obs;
        return e;
    }

    PerguntasClassicasFalsas p;
    std::unique_ptr<TFuncoesMesaClassica> f;
    std::unique_ptr<TLancamentoProdutoMesaClassico> l;
    int pedido = 0;
};

TEST_F(LancamentoClassicoTeste, GravarRecusaEntradasRuinsENadaGrava) {
    struct Caso {
        TEntrada e;
        const char* mensagem;
    };
    // Product 0 means nothing was chosen, and 999, which has no product behind it, gets the same
    // sentence. The zero price and the negative price have separate messages, while quantities 0
    // and -2 share one.
    const Caso casos[] = {
        {entrada(0, 1, 5), "Selecione um produto para gravar."},
        {entrada(4, 1, 0), "Impossível registrar esse produto com preço de venda ZERADO!"},
        {entrada(4, 0, 7), "Informe uma quantidade maior que zero."},
        {entrada(4, -2, 7), "Informe uma quantidade maior que zero."},
        {entrada(4, 1, -7), "O Preço digitado deve ser maior do que 0."},
        {entrada(999, 1, 7), "Selecione um produto para gravar."},
    };
    for (const auto& c : casos) {
        // Emptied for each case, so the comparison below also proves that a refusal shows exactly
        // one message.
        p.mensagens.clear();
        l->Inserir();
        EXPECT_FALSE(l->Gravar(*mesa(), c.e));
        EXPECT_EQ(p.mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(l->Editando()) << "a refusal keeps the entries";
    }
    // Checked once after the loop: none of the six refusals left a line in the order.
    EXPECT_EQ(linhas(), QString());
}

TEST_F(LancamentoClassicoTeste, GravarLancaRetidoComOGarcomDaMesa) {
    l->Inserir();
    ASSERT_TRUE(l->Gravar(*mesa(), entrada(4, 3, 7, QStringLiteral("sem gelo"))));
    EXPECT_FALSE(l->Editando());
    // A NULL impressao is what marks the line as held, that is, not sent to production yet.
    EXPECT_EQ(linhas(), QStringLiteral("4:3:7:null"));
    // 3 x 7 gives 21. The entry carried no attendant, so the 1 comes from the table, and the note
    // is stored with "OBS: " in front.
    EXPECT_EQ(valor(QStringLiteral("select valortotal::float8 || '|' || codvendedor || '|' || observacoes "
                                   "from produtopedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}})
                  .toString(),
              QStringLiteral("21|1|OBS: sem gelo"));
    const auto itens = ItensNaoEnviados(conn(), pedido);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].Descricao, QStringLiteral("Suco"));
}

// The classic launch rounds half away from zero on the exact value; the line
// shown is the line stored, on ties, fractional and weighed quantities.
TEST_F(LancamentoClassicoTeste, TotalDaLinhaMostradoEGravadoNosEmpates) {
    // Worked values: 0.5 x 2.25 = 1.125 becomes 1.13, where rounding half to even would give 1.12;
    // 3 x 3.335 = 10.005 becomes 10.01; 0.452 x 59.90 = 27.0748 is no tie and becomes 27.07.
    struct Caso {
        double q, preco;
        const char* total;
    } casos[] = {{0.5, 2.25, "1.13"}, {0.25, 12.90, "3.23"}, {1.5, 0.75, "1.13"},
                 {0.25, 4.22, "1.06"}, {0.452, 59.90, "27.07"}, {3, 3.335, "10.01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.q).arg(c.preco).toStdString());
        const double mostrado = l->TotalDaLinha(c.preco, c.q);
        EXPECT_EQ(QString::number(mostrado, 'f', 2), QLatin1String(c.total));
        TEntrada e = entrada(4, c.q, c.preco);
        // Saves the total that was shown, as the screen does, so both checks compare against the
        // same literal.
        e.ValorTotal = mostrado;
        l->Inserir();
        ASSERT_TRUE(l->Gravar(*mesa(), e)) << p.mensagens.join('|').toStdString();
        // Lines of earlier cases stay in the order, so only the one with the highest sequencia
        // belongs to this case.
        EXPECT_EQ(valor(QStringLiteral("select round(valortotal::numeric, 2)::text from produtopedido "
                                       "where codpedido = :p order by sequencia desc limit 1"),
                        {{QStringLiteral("p"), pedido}})
                      .toString(),
                  QLatin1String(c.total));
    }
}

TEST_F(LancamentoClassicoTeste, RodizioNaMesaComRodizioSaiDePrecoZero) {
    // The zero price needs both the product's rodizio flag and a qtdrodizio above zero on the
    // order. The second half of the test removes only the latter.
    definir(QStringLiteral("update produto set rodizio = true where codproduto = 4"));
    conn().executar(QStringLiteral("update pedido set qtdrodizio = 2 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(mesa()->QtdRodizio, 2);
    ASSERT_TRUE(l->Gravar(*mesa(), entrada(4, 1, 7)));
    EXPECT_EQ(linhas(), QStringLiteral("4:1:0:null"));
    // Without rodízio people on the table the same product keeps its price.
    conn().executar(QStringLiteral("update pedido set qtdrodizio = 0 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    ASSERT_TRUE(l->Gravar(*mesa(), entrada(4, 1, 7)));
    // The first line keeps its zero price; the change to the order affects only what is launched
    // afterwards.
    EXPECT_EQ(linhas(), QStringLiteral("4:1:0:null 4:1:7:null"));
}

TEST_F(LancamentoClassicoTeste, VoltarSemItensNovosNaoPerguntaNemEnvia) {
    // The last argument stores the line as sent, which linhas() shows as impressao 0 instead of
    // null.
    lancar(1, pedido, {{1, 1, 5}}, true);  // already sent
    EXPECT_FALSE(l->Voltar(pedido));
    EXPECT_TRUE(p.perguntas.isEmpty());
    EXPECT_EQ(linhas(), QStringLiteral("1:1:5:0"));
}

TEST_F(LancamentoClassicoTeste, VoltarPerguntaEEnviaSoComSim) {
    ASSERT_TRUE(l->Gravar(*mesa(), entrada(4, 2, 7)));
    // One queued answer serves one question. The line is still held after a no, so the second
    // Voltar asks again and needs its own answer.
    p.sim = {false};
    EXPECT_FALSE(l->Voltar(pedido));
    EXPECT_EQ(p.perguntas, QStringList{QStringLiteral("Enviar Produtos Para Produção?")});
    EXPECT_EQ(linhas(), QStringLiteral("4:2:7:null")) << "answered no: the line stays held";
    p.sim = {true};
    EXPECT_TRUE(l->Voltar(pedido));
    EXPECT_EQ(linhas(), QStringLiteral("4:2:7:0"));
}

// As the screen was written: leaving it sends every held line of the order,
// also one another terminal launched and has not sent yet.
TEST_F(LancamentoClassicoTeste, VoltarEnviaTodasAsLinhasRetidasDoPedido) {
    // Written by the fixture's helper and not through l, so Voltar can find this line only by
    // looking at the order itself.
    lancar(1, pedido, {{2, 1, 20}});  // held by another terminal
    ASSERT_TRUE(l->Gravar(*mesa(), entrada(1, 1, 5)));
    p.sim = {true};
    EXPECT_TRUE(l->Voltar(pedido));
    EXPECT_EQ(linhas(), QStringLiteral("2:1:20:0 1:1:5:0"));
}

TEST_F(LancamentoClassicoTeste, VoltarEnviaSemPerguntarQuandoAEstacaoEnviaNoF3) {
    // No answer is queued, and the fake would say no if asked, so a sent line can only mean that
    // the question was skipped.
    definir(QStringLiteral("update configuracao2 set restimprimiraolancarf9 = true"));
    ASSERT_TRUE(l->Gravar(*mesa(), entrada(1, 1, 5)));
    EXPECT_TRUE(l->Voltar(pedido));
    EXPECT_TRUE(p.perguntas.isEmpty());
    EXPECT_EQ(linhas(), QStringLiteral("1:1:5:0"));
}

} // namespace
} // namespace mesalto::mesa::teste_classica
