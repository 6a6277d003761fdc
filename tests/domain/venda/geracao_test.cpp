#include "base_venda.h"

#include "domain/venda/controller_venda.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_Venda;
using domain::venda::TOrigemValidacao;

class GeracaoVenda : public BaseVenda {};

TEST_F(GeracaoVenda, PedidoDeMesaViraVendaComAjusteNotaItensPagamentosEEstoque) {
    const int prod = produto(20), extra = produto(3);
    const int din = forma(QStringLiteral("DINHEIRO"));
    const int p = pedido(5, 2, 10);
    const int principal = itemPedido(p, prod, 2, 20);
    // The last argument ties this row to the main item as its add-on, which is why it enters the
    // sale at zero value below.
    itemPedido(p, extra, 1, 3, principal);
    pagamento(p, 0, din, 50, 3);

    TController_Venda v(conn(), contexto());
    const int cod = v.GerarVendaMesa(m_caixa, p, false, false, QString(), QString());

    EXPECT_DOUBLE_EQ(real(QStringLiteral("select descontoacrescimoproduto from venda where codvenda = :v"), {{"v", cod}}), 7);
    EXPECT_EQ(valor(QStringLiteral("select informacaocomplementaradicional from venda where codvenda = :v"), {{"v", cod}})
                  .toString(),
              QStringLiteral("Mesa/Comanda: 10"));
    EXPECT_EQ(valor(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", cod}}).toInt(), 100);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtovenda where codvenda = :v"), {{"v", cod}}), 2);
    // The add-on row is in the sale at zero value, and still moves its stock.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valortotal from produtovenda where codvenda = :v and codproduto = :p"),
                          {{"v", cod}, {"p", extra}}),
                     0);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}), 98);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", extra}}), 99);
    // 2 x 20 = 40: the add-on's 3.00 does not enter the product total.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valortotalproduto from venda where codvenda = :v"), {{"v", cod}}), 40);
    EXPECT_EQ(valor(QStringLiteral("select formapagamento from pgtomovimentoecf where codvenda = :v"), {{"v", cod}}).toString(),
              QStringLiteral("DINHEIRO"));
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = :m"), {{"m", m_mesaCod}}).toString(),
              QStringLiteral("LIVRE"));
    // The order keeps the key of the sale it became, so one can be found from the other.
    EXPECT_EQ(valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{"p", p}}).toInt(), cod);
}

TEST_F(GeracaoVenda, FalhaNoMeioNaoDeixaVendaEAMesaContinuaAberta) {
    const int prod = produto(20);
    const int p = pedido(0, 0, 0);
    itemPedido(p, prod, 2, 20);
    // The hook makes the generation fail partway. Sale, items, table status and stock have to be
    // undone together: a partial undo would leave a sale without payment or stock taken for
    // nothing.
    m_mesa->AntesDosPagamentos = [] { throw std::runtime_error("falha injetada"); };

    TController_Venda v(conn(), contexto());
    EXPECT_THROW(v.GerarVendaMesa(m_caixa, p, false, false, QString(), QString()), std::runtime_error);
    // The count covers the whole table, so it holds only while the fixture creates no sale of its
    // own.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtovenda")), 0);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = :m"), {{"m", m_mesaCod}}).toString(),
              QStringLiteral("ABERTA"));
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", prod}}), 100);
}

// A till whose series has no row gets no sale: its number cannot be read.
TEST_F(GeracaoVenda, CaixaSemSerieCadastradaRecusaAVenda) {
    const int p = pedido(0, 0, 0);
    itemPedido(p, produto(20), 1, 20);
    // Points the till at a series that does not exist, so there is no row from which to read the
    // next number.
    conn().executar(QStringLiteral("update caixa set codmodeloserie = 99 where codcaixa = :c"), {{"c", m_caixa}});

    TController_Venda v(conn(), contexto());
    try {
        v.GerarVendaMesa(m_caixa, p, false, false, QString(), QString());
        FAIL() << "sem erro";
    } catch (const std::out_of_range&) {
        FAIL() << "o erro deveria ser simples";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("99"))) << e.what();
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 0);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = :m"), {{"m", m_mesaCod}}).toString(),
              QStringLiteral("ABERTA"));
}

TEST_F(GeracaoVenda, DocumentoDoConsumidorMascaradoENomeCortado) {
    const int p = pedido(0, 0, 0);
    // The order has a registered customer, but the sale receives a document and a name of its own.
    // The customer must then not be carried over, or the sale would name two different people.
    conn().executar(QStringLiteral("update pedido set codcliente = :c where codpedido = :p"), {{"c", cliente()}, {"p", p}});
    itemPedido(p, produto(10), 1, 10);
    TController_Venda v(conn(), contexto());
    // The document comes with spaces around it and no punctuation, and must be stored trimmed and
    // masked. The name has 50 characters, of which 45 are kept.
    const int cod = v.GerarVendaMesa(m_caixa, p, false, false, QStringLiteral(" 52998224725 "), QString(50, QLatin1Char('N')));
    EXPECT_EQ(contar(QStringLiteral("select coalesce(codcliente, 0) from venda where codvenda = :v"), {{"v", cod}}), 0);
    EXPECT_EQ(valor(QStringLiteral("select cnpjcpf from venda where codvenda = :v"), {{"v", cod}}).toString(),
              QStringLiteral("529.982.247-25"));
    EXPECT_EQ(valor(QStringLiteral("select nome from venda where codvenda = :v"), {{"v", cod}}).toString().length(), 45);
}

TEST_F(GeracaoVenda, ValidacaoFiscalJuntaUmaLinhaPorProdutoComAsMensagens) {
    const int semCti = produto(10, QString());
    const int semCest = produto(10, QStringLiteral("fff"));
    const int ok = produto(10);
    const int p = pedido(0, 0, 0);
    itemPedido(p, semCti, 1, 10);
    itemPedido(p, semCest, 1, 10);
    itemPedido(p, ok, 1, 10);
    // Gives the code fff a profile with a CFOP, so that semCest gets past the CTI check and stops
    // at CEST. Without this row it would report the CTI message as well.
    conn().executar(QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('fff', 0, :c)"),
                    {{"c", m_cfop}});
    TController_Venda v(conn(), contexto());
    QString msg;
    // A product the view leaves out (no CFOP) reads as an empty profile: the CTI message.
    EXPECT_FALSE(v.ValidarProdutosFiscais(TOrigemValidacao::Mesa, m_caixa, p, true, msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("Cód. Produto: %1 Campo CTI no Cadastro do Produto Esta Vazio!\r\n").arg(semCti)));
    EXPECT_TRUE(msg.contains(QStringLiteral("Cód. Produto: %1 Campo CEST no Cadastro do Produto Esta Vazio!\r\n").arg(semCest)));
    // One line for each of the two failing products and none for ok, so each product reports a
    // single message.
    EXPECT_EQ(msg.count(QStringLiteral("\r\n")), 2);
    // With the fourth argument true the same check runs before the sale is made and stops it. The
    // other tests pass false and so can use incomplete products.
    EXPECT_THROW(v.GerarVendaMesa(m_caixa, p, false, true, QString(), QString()), std::runtime_error);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 0);

    // In contingency the products that have just failed are let through.
    conn().executar(QStringLiteral("update caixa set emcontigencia = true"));
    EXPECT_TRUE(v.ValidarProdutosFiscais(TOrigemValidacao::Mesa, m_caixa, p, true, msg));
}

TEST_F(GeracaoVenda, ValidacaoDeNcmCfopEUnidade) {
    const int semNcm = produto(10, QStringLiteral("TTT"), QStringLiteral("123"));
    TController_Venda v(conn(), contexto());
    std::unique_ptr<domain::TVTribProdutoPdv> perfil;
    QString msg;
    // The NCM is checked even with all three switches off. The message says empty although the
    // value is "123", so it also stands for a code that is filled in but not valid.
    EXPECT_FALSE(v.ValidarTributacaoItem(m_caixa, semNcm, false, false, false, perfil, msg));
    EXPECT_EQ(msg, QStringLiteral("Campo NCM no Cadastro do Produto Esta Vazio!"));
    const int semUnidade = produto(10);
    conn().executar(QStringLiteral("update produto set unidademedida = '' where codproduto = :p"), {{"p", semUnidade}});
    // The unit is checked only when the last switch is on: the same product passes here and fails
    // in the next call.
    EXPECT_TRUE(v.ValidarTributacaoItem(m_caixa, semUnidade, false, false, false, perfil, msg));
    EXPECT_FALSE(v.ValidarTributacaoItem(m_caixa, semUnidade, false, false, true, perfil, msg));
    EXPECT_EQ(msg, QStringLiteral("Campo Unidade Medida no Cadastro do Produto Esta Vazio!"));
    // A product that this test did not create is accepted with all switches on and gets a default
    // profile with CTI TTT and the fixture's CFOP. The profile comes back through perfil, which
    // must be set before it is read below.
    EXPECT_TRUE(v.ValidarTributacaoItem(m_caixa, 999, true, true, true, perfil, msg));
    EXPECT_EQ(perfil->Cti, QStringLiteral("TTT"));
    EXPECT_EQ(perfil->Codcfopsaida, m_cfop);
}

#include "mesa/venda_mesa.h"

namespace {
// Stands in for the table controller: the same calls the adapter makes.
struct MesaFalsa {
    bd::Conexao& c;
    // Built from c, so c has to stay declared above it: members are initialised in declaration
    // order. The test supplies just the connection and this default does the rest.
    OrigemMesaTeste o{c};
    bd::Conexao& Conexao() { return c; }
    std::unique_ptr<domain::TPedido> CarregarPedido(int p) { return o.CarregarPedido(p); }
    // The two switches are accepted to match the call and then ignored. TVendaMesa is a template,
    // so names and parameters must fit, but no common base class is needed.
    orm::ListaEntidades<domain::TProdutoPedido> CarregarItensPedido(int p, bool, bool) { return o.CarregarItensPedido(p); }
    orm::ListaEntidades<domain::TPagamentoParcial> CarregarPagamentosParciais(int p, bool) {
        return o.CarregarPagamentosParciais(p);
    }
    void FinalizarPedidoVenda(domain::TPedido& p, int v) { o.FinalizarPedidoVenda(p, v); }
    QString NomeMesa(int m) { return o.NomeMesa(m); }
    void DesvincularVendaPedidos(int v) { o.DesvincularVendaPedidos(v); }
};
} // namespace

TEST_F(GeracaoVenda, AdaptadorDoControladorDeMesaGeraAVendaEGravaOConsumidor) {
    const int p = pedido(0, 0, 0);
    itemPedido(p, produto(10), 1, 10);
    // Declared before the adapter that receives it, so it is also destroyed after it.
    MesaFalsa falsa{conn()};
    domain::venda::TVendaMesa<MesaFalsa> venda(falsa, contexto(), {});
    const int v = venda.GerarVendaMesa(m_caixa, p, false, false, {}, {});
    EXPECT_GT(v, 0);
    // Clears the consumer and then writes a new one, so the document read below comes from
    // GravarCliente, which applies the same mask as the generation does.
    venda.LimparCliente(v);
    venda.GravarCliente(v, QStringLiteral("Ana"), QStringLiteral("52998224725"));
    EXPECT_EQ(valor(QStringLiteral("select cnpjcpf from venda where codvenda = :v"), {{"v", v}}).toString(),
              QStringLiteral("529.982.247-25"));
    EXPECT_EQ(venda.CriarNFCe(false), nullptr);
}
