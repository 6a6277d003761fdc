/*
 * Checks how a delivery order becomes a sale, and the order upkeep around it: numbering, splitting
 * composed products and cancelling items. The fixture seeds the fiscal series, register, city,
 * issuer and customer that closing an order draws on, and its helpers insert products and order
 * lines directly in SQL. TController_Entrega then creates, saves and closes the orders, and the
 * tests read sale, stock and series rows back. The last test closes one order from several
 * connections at once.
 */
#include "entrega/controller_entrega.h"
#include "domain/venda/estruturado.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;
using entrega::TController_Entrega;

class Entregas : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        c.executar(QStringLiteral("delete from configuracao"));
        // The deletes before the inserts leave one settings row in each table, so the tests can
        // update them without a where clause.
        c.executar(QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo, taxaentrega) "
                                  "values (true, true, 6)"));
        c.executar(QStringLiteral("delete from configuracao2"));
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
        c.executar(QStringLiteral("insert into cfop (codigo) values (5102)"));
        c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
        // The series starts at number 1; a sale that takes a number moves it to 2, which the tests
        // use to count how many numbers were spent.
        c.executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1)"));
        m_caixa = c.executar(QStringLiteral("insert into caixa (codmodeloserie, numerocaixa, emcontigencia) values (1, '001', false) "
                                            "returning codcaixa")).unicoValor().toInt();
        c.executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)"));
        c.executar(QStringLiteral("insert into emitente (codcidade) values (1)"));
        m_cliente = c.executar(QStringLiteral("insert into cliente (razaosocialnome) values ('C') returning codcliente")).unicoValor().toInt();
    }
    // Each product starts with 100 in stock, so a stock check reads as 100 less what was sold.
    // tipo and individual matter only to the composed product test.
    int produto(double preco, const QString& tipo = QString(), bool individual = false) {
        return conn()
            .executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, quantidade, tipo, "
                                     "registraritenscompostoindividualmente) values ('P', 1, :p, 100, :t, :i) returning codproduto"),
                      {{"p", preco}, {"t", tipo}, {"i", individual}})
            .unicoValor()
            .toInt();
    }
    // The unit price is worked out from the total, for example 20 / 2 = 10, so qtd must not be
    // zero. A non-zero acrescimo is the sequencia of the line this one is an add-on of. The
    // insertion time is fixed so that the closing time of the order can be compared exactly.
    int item(int e, int prod, double qtd, double total, int acrescimo = 0) {
        return conn()
            .executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                                     "sequenciaacrescimo, cancelado, datahorainsercao) values (:e, :p, :q, :u, :t, :a, false, "
                                     "'2024-05-01 12:30') returning sequencia"),
                      {{"e", e}, {"p", prod}, {"q", qtd}, {"u", total / qtd}, {"t", total}, {"a", acrescimo}})
            .unicoValor()
            .toInt();
    }
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    int m_caixa = 0, m_cliente = 0;
};

TEST_F(Entregas, EntregaViraVendaComTaxaComoAcrescimoEFechada) {
    TController_Entrega ctl(conn());
    auto e = ctl.Nova(m_cliente, QStringLiteral("ENTREGA"));
    EXPECT_DOUBLE_EQ(e->Taxaentrega, 6);
    // The surcharge on the sale is the fee less this discount: 6 - 1 = 5.
    e->DescontoEntrega = 1;
    e->Status = QStringLiteral("Aberta");
    ctl.Salvar(*e, true);
    const int prod = produto(10);
    const int principal = item(e->Codentrega, prod, 2, 20);
    // An add-on of the main line, with a total of 4 that the payment below does not include: 20 +
    // 6 - 1 = 25.
    item(e->Codentrega, prod, 1, 4, principal);
    const int f = conn().executar(QStringLiteral("insert into formapagamento (descricao) values ('PIX') returning codformapagamento"))
                      .unicoValor().toInt();
    conn().executar(QStringLiteral("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) "
                                   "values (:e, :f, 25, 0, false)"),
                    {{"e", e->Codentrega}, {"f", f}});

    QStringList etapas;
    // The callback receives the progress texts in order; they are compared at the end, once the
    // sale number that the second one carries is known.
    ctl.GerarVenda(m_caixa, e->Codentrega, false, false, false, false, {}, {},
                   [&](entrega::TEtapaNFCe, const QString& t) { etapas << t; });
    const int v = valor(QStringLiteral("select codvenda from entrega where codentrega = :e"), {{"e", e->Codentrega}}).toInt();
    ASSERT_GT(v, 0);
    // the series' number, taken with the delivery's commit
    EXPECT_EQ(valor(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}).toInt(), 1);
    // One number was taken, so the series now offers 2.
    EXPECT_EQ(valor(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")).toInt(), 2);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select descontoacrescimoproduto from venda where codvenda = :v"), {{"v", v}}).toDouble(), 5);
    // The fee travels as a surcharge on the products and is not repeated as freight, which would
    // charge it twice.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select coalesce(valorfrete,0) from venda where codvenda = :v"), {{"v", v}}).toDouble(), 0);
    EXPECT_EQ(valor(QStringLiteral("select informacaocomplementaradicional from venda where codvenda = :v"), {{"v", v}}).toString(),
              QStringLiteral("ENTREGA: %1").arg(e->Codentrega));
    // The sale holds one line of zero total beside the priced one, so the add-on still reaches the
    // sale and its stock without raising the amount.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtovenda where codvenda = :v and valortotal = 0"), {{"v", v}}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :v"), {{"v", v}}).toInt(), 1);
    auto fechada = ctl.Get(e->Codentrega);
    EXPECT_EQ(fechada->Status, QStringLiteral("Fechada"));
    EXPECT_EQ(fechada->Etapa, QStringLiteral("FINALIZADO"));
    // The closing time equals the insertion time given to the items, not the moment the sale was
    // made.
    EXPECT_EQ(fechada->Datahorafechamento, QDateTime(QDate(2024, 5, 1), QTime(12, 30)));
    EXPECT_EQ(etapas, (QStringList{QStringLiteral("Gerando a venda do pedido"), QStringLiteral("Venda %1").arg(v)}));
    // The main line takes 2 and the add-on 1 of the same product: 100 - 3 = 97.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}).toDouble(), 97);
}

// A composed product registered by its parts is replaced by one line for each recipe entry. Each
// share of 33.33% of 10 is 3.33, which adds up to 9.99; the cent left over goes to the first part,
// 3.34, so the parts still sum to the price of the product.
TEST_F(Entregas, ProdutoCompostoDivididoPelaReceitaComRestoNaPrimeiraParte) {
    const int composto = produto(10, QStringLiteral("Composto"), true);
    const int a = produto(1), b = produto(1), c = produto(1);
    for (int o : {a, b, c})
        conn().executar(QStringLiteral("insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade, percentualpreco) "
                                       "values (:f, :o, 1, 33.33)"),
                        {{"f", composto}, {"o", o}});
    TController_Entrega ctl(conn());
    auto e = ctl.Nova(m_cliente, QStringLiteral("BALCAO"));
    item(e->Codentrega, composto, 1, 10);
    const auto itens = ctl.ProdutosParaVenda(e->Codentrega, false, true);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_NEAR(itens[0]->Valortotal, 3.34, 1e-9);
    EXPECT_NEAR(itens[1]->Valortotal, 3.33, 1e-9);
    EXPECT_NEAR(itens[2]->Valortotal, 3.33, 1e-9);
    EXPECT_NEAR(itens[0]->Valorunitario, 3.34, 1e-9);
    // With this option on, lines that carry a sequenciaacrescimo are left out of what goes to the
    // sale: the line added next, marked with 99, leaves the count at 3 instead of 4.
    conn().executar(QStringLiteral("update configuracao2 set naoimportaracrescimoentrega = true"));
    item(e->Codentrega, a, 1, 2, 99);
    EXPECT_EQ(ctl.ProdutosParaVenda(e->Codentrega, false, true).size(), 3u);
}

// Deliveries and counter orders count apart until the unified option is set. The steps build on
// one another, so their order matters.
TEST_F(Entregas, NumeracaoDiariaSeparadaEUnificada) {
    TController_Entrega ctl(conn());
    EXPECT_EQ(ctl.Nova(m_cliente, QStringLiteral("ENTREGA"))->Sequenciadiariaentrega, 1);
    EXPECT_EQ(ctl.Nova(m_cliente, QStringLiteral("ENTREGA"))->Sequenciadiariaentrega, 2);
    // A customer code of 0 is accepted for a counter order; the controller fills in a real
    // customer.
    auto balcao = ctl.Nova(0, QStringLiteral("BALCAO"));
    EXPECT_EQ(balcao->Sequenciadiariabalcao, 1);
    EXPECT_GT(balcao->Codcliente, 0); // the consumer-final customer
    // Only the delivery flag is raised, so the next delivery goes back to 1 while the counter
    // order goes on from 1 to 2.
    conn().executar(QStringLiteral("update configuracao set zerarsequenciadiaria = true"));
    EXPECT_EQ(ctl.Nova(m_cliente, QStringLiteral("ENTREGA"))->Sequenciadiariaentrega, 1);
    EXPECT_EQ(ctl.Nova(0, QStringLiteral("BALCAO"))->Sequenciadiariabalcao, 2);
    conn().executar(QStringLiteral("update configuracao set sequenciaunificada = true"));
    auto u = ctl.Nova(0, QStringLiteral("BALCAO"));
    // At this point the last delivery has 1 and the last counter order 2; the unified number
    // follows the higher one, and 3 is written to both columns.
    EXPECT_EQ(u->Sequenciadiariabalcao, 3);
    EXPECT_EQ(u->Sequenciadiariaentrega, 3);
}

// A sub-item is tied to its main line by seq_principal_adicional and an add-on by
// sequenciaacrescimo. Cancelling the main line must follow both links, and a sub-item may not be
// cancelled alone.
TEST_F(Entregas, CancelarItemPrincipalLevaSubitensEAcrescimos) {
    TController_Entrega ctl(conn());
    auto e = ctl.Nova(m_cliente, QStringLiteral("ENTREGA"));
    const int prod = produto(10);
    const int principal = item(e->Codentrega, prod, 1, 10);
    const int sub = item(e->Codentrega, prod, 1, 10);
    conn().executar(QStringLiteral("update produtoentrega set seq_principal_adicional = :p where sequencia = :s"),
                    {{"p", principal}, {"s", sub}});
    item(e->Codentrega, prod, 1, 2, principal);
    domain::venda::TController_InsercaoItens ins(conn());
    try {
        // Must throw. If it returns, FAIL records the failure and leaves the test, so the cancel
        // of the main line below is not reached.
        ins.CancelarEntrega(sub);
        FAIL();
    } catch (const std::runtime_error& ex) {
        EXPECT_EQ(QString::fromUtf8(ex.what()),
                  QStringLiteral("Item %1 nao pode ser cancelado individualmente — e subitem do principal sequencia=%2. "
                                 "Cancele o principal pra cancelar a estrutura inteira.").arg(sub).arg(principal));
    }
    ins.CancelarEntrega(principal);
    // The main line, sub-item and add-on are gone from the table, not just marked as cancelled.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtoentrega")).toInt(), 0);
}

// Four terminals closing one delivery at once: one sale, stock taken once,
// every terminal answered with that sale.
TEST_F(Entregas, QuatroTerminaisFechandoAMesmaEntregaGeramUmaVenda) {
    TController_Entrega ctl(conn());
    auto e = ctl.Nova(m_cliente, QStringLiteral("BALCAO"));
    const int prod = produto(10), outro = produto(4);
    item(e->Codentrega, prod, 2, 20);
    item(e->Codentrega, outro, 1, 4);
    constexpr int Terminais = 4;
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    // A connection for each thread makes the terminals compete as separate database sessions, as
    // real ones do.
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    // A start gate: each thread counts itself in and waits until the four are ready, so that the
    // closings overlap instead of running one after another.
    std::atomic<int> prontos{0};
    std::vector<std::string> erros(Terminais);
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i)
        threads.emplace_back([&, i] {
            TController_Entrega t(*conexoes[i]);
            ++prontos;
            while (prontos.load() < Terminais)
                std::this_thread::yield();
            // An exception that leaves a thread's function ends the whole program, so it is kept
            // as text and checked after the join. Each thread writes to its own slot, and the
            // vector was sized beforehand, so no lock is needed.
            try {
                t.GerarVenda(m_caixa, e->Codentrega, false, false, false, false, {}, {});
            } catch (const std::exception& ex) {
                erros[i] = ex.what();
            }
        });
    // The joins come before any check, as erros and the tables are final only once the threads
    // have ended.
    for (auto& t : threads)
        t.join();
    // A terminal that finds the sale already made must return normally, not with an error.
    for (const auto& er : erros)
        EXPECT_TRUE(er.empty()) << er;
    EXPECT_EQ(valor(QStringLiteral("select count(*) from venda")).toInt(), 1);
    // the terminals that found the sale made took no number
    EXPECT_EQ(valor(QStringLiteral("select numeronf from venda")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtovenda")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select codvenda from entrega where codentrega = :e"), {{"e", e->Codentrega}}).toInt(),
              valor(QStringLiteral("select codvenda from venda")).toInt());
    // Stock left once, not four times: 100 - 2 = 98 here and 100 - 1 = 99 for the other product.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}).toDouble(), 98);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", outro}}).toDouble(), 99);
}
