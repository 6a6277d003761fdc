// A queued line gets its paper whatever its order became, through the real
// table controller and the real print server: a dish queued when its table
// is joined into another, a "CANCELAR" whose order leaves the list before the
// next pass (joined, cancelled whole, emptied by a move, paid and closed), and
// the ticket of a table opened with a customer's name.
#include "fixture_comandor.h"

#include "mesa/controller_mesa.h"

#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

int quantos(const QStringList& textos, const QString& trecho) { return int(textos.filter(trecho).size()); }

std::unique_ptr<domain::TProdutoPedido> prato(int produto) {
    auto i = std::make_unique<domain::TProdutoPedido>();
    i->Codproduto = produto;
    i->Quantidade = 1;
    i->Valorunitario = 10;
    i->Totalproduto = 10;
    i->Valortotal = 10;
    i->Situacao = QStringLiteral("Válido");
    i->Codvendedor = 3;
    return i;
}

class PedidoQueSai : public ComandorTeste {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        ctx.TipoMesa = QStringLiteral("MESA");
        ctrl = std::make_unique<mesa::TController_Mesa>(conn(), ctx);
        conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
        conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (3, '3', 'LIVRE'), (4, '4', 'LIVRE'),"
                        " (6, '6', 'LIVRE')");
    }
    void TearDown() override {
        ctrl.reset();
        ComandorTeste::TearDown();
    }

    int abrir(int mesa, const QString& cliente = {}, const QString& local = {}) {
        auto r = ctrl->AbrirMesa(mesa, 3, 2, cliente, {}, local);
        EXPECT_EQ(r->Acao, QStringLiteral("PodeEntrarMesa")) << r->Mensagem.toStdString();
        return r->Mesa ? r->Mesa->Codpedido : 0;
    }
    // One dish launched and sent to production; its sequence.
    int lancar(int mesa, int pedido, int produto) {
        mesa::ListaItens l;
        l.push_back(prato(produto));
        const QString cliente = ctrl->CarregarMesa(mesa)->Nomecliente;
        EXPECT_TRUE(ctrl->LancarItensMesa(mesa, pedido, l, true, false, 0, cliente, false));
        return l.front()->Sequencia;
    }
    void juntar(int principal, int absorvida) {
        mesa::ListaMesas l;
        l.push_back(ctrl->CarregarMesa(absorvida));
        auto j = ctrl->JuntarMesas(*ctrl->CarregarMesa(principal), l);
        ASSERT_EQ(j->Acao, QStringLiteral("Mesa Juntar OK")) << j->Mensagem.toStdString();
    }
    void cancelar(int mesa, int pedido, int seq) {
        auto c = ctrl->CancelaItem(mesa, pedido, seq, QStringLiteral("desistiu"));
        ASSERT_EQ(c->Acao, QStringLiteral("Canelamento Item OK")) << c->Mensagem.toStdString();
    }
    // Ticks until nothing asks for a paper, then twice more: nothing else comes.
    void imprimirTudo() {
        ASSERT_TRUE(tickAte([&] {
            return inteiro("SELECT count(*) FROM produtopedido WHERE impressao IN ('0', '2')") == 0;
        }, 15000)) << inteiro("SELECT count(*) FROM produtopedido WHERE impressao IN ('0', '2')") << " lines wait";
        tick();
        tick();
        QThread::msleep(500);
        EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "marked lines leave no record behind";
        EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_reserva"), 0);
    }

    mesa::TContextoMesa ctx;
    std::unique_ptr<mesa::TController_Mesa> ctrl;
};

// The smallest join: a beer queued on table 3 while the bar is stopped (its
// pass failed) or slow (its ticket still at CUPS); table 3 joined into 4;
// the bar back: the beer prints once, from table 4.
struct CasoJuncao {
    const char* nome;
    bool parado;
};
void PrintTo(const CasoJuncao& c, std::ostream* os) { *os << c.nome; }

class JuncaoComPratoNaFila : public PedidoQueSai, public ::testing::WithParamInterface<CasoJuncao> {};

TEST_P(JuncaoComPratoNaFila, OPratoSaiUmaVezNaMesaQueFicou) {
    const int p3 = abrir(3), p4 = abrir(4);
    ASSERT_GT(p3, 0);
    ASSERT_GT(p4, 0);
    if (GetParam().parado) {
        bar->desabilitar();
    } else {
        redeBar.segurar(3000);
    }
    const int cerveja = lancar(3, p3, 4);
    ASSERT_EQ(estadoMesa(cerveja), "0");
    tick();
    if (!GetParam().parado) {
        ASSERT_TRUE(redeBar.esperarConexao(1)) << "the ticket reached the slow bar";
    }
    ASSERT_EQ(estadoMesa(cerveja), "0") << "not printed yet";
    juntar(4, 3);
    EXPECT_EQ(estadoMesa(cerveja), "NULL") << "the absorbed line no longer asks for its ticket";
    const int copia = inteiro("SELECT sequencia FROM produtopedido WHERE codpedido = :p AND codproduto = 4",
                              {{"p", p4}});
    EXPECT_EQ(estadoMesa(copia), "0") << "the copy asks for it";

    bar->habilitar();
    redeBar.segurar(0);
    imprimirTudo();
    const QStringList papeis = textos(redeBar);
    ASSERT_EQ(papeis.size(), 1) << papeis.join("\n---\n").toStdString();
    EXPECT_TRUE(papeis.at(0).contains("CERVEJA"));
    EXPECT_TRUE(papeis.at(0).contains(GetParam().parado ? "MESA: 4" : "MESA: 3"))
        << "a ticket that left before the join names the table it was sent from";
    EXPECT_EQ(estadoMesa(copia), "1");
}

INSTANTIATE_TEST_SUITE_P(Bar, JuncaoComPratoNaFila,
                         ::testing::Values(CasoJuncao{"Parado", true}, CasoJuncao{"Lento", false}),
                         [](const ::testing::TestParamInfo<CasoJuncao>& i) { return std::string(i.param.nome); });

// A printed beer is cancelled on table 12; before the next pass its order
// leaves the list of open tables. The bar gets its "CANCELAR" once.
enum class Saida { Juntada, CanceladaInteira, EsvaziadaPorTransferencia, PagaEFechada };
struct CasoSaida {
    const char* nome;
    Saida saida;
};
void PrintTo(const CasoSaida& c, std::ostream* os) { *os << c.nome; }

class CancelarDePedidoQueSai : public PedidoQueSai, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(CancelarDePedidoQueSai, OCancelarSaiUmaVez) {
    // table 12 of the fixture holds order 500
    conn().executar("UPDATE mesa SET codpedido = NULL, status = 'LIVRE' WHERE codmesa = 12");
    conn().executar("DELETE FROM pedido WHERE codpedido = 500");
    const int p12 = abrir(12);
    const int cerveja = lancar(12, p12, 4);
    imprimirTudo();
    ASSERT_EQ(redeBar.trabalhos().size(), 1);
    const int p4 = abrir(4);
    int transferidas = 0;
    switch (GetParam().saida) {
    case Saida::Juntada:
        cancelar(12, p12, cerveja);
        juntar(4, 12);
        break;
    case Saida::CanceladaInteira:
        cancelar(12, p12, cerveja);
        ASSERT_TRUE(ctrl->CancelarMesa(12, QStringLiteral("foram embora"), false));
        break;
    case Saida::EsvaziadaPorTransferencia: {
        auto t = ctrl->TransferirItem(12, 4, cerveja);
        ASSERT_EQ(t->Acao, QStringLiteral("Transferencia Item OK")) << t->Mensagem.toStdString();
        ASSERT_EQ(ctrl->CarregarMesa(12)->Status, QStringLiteral("LIVRE")) << "its last dish moved away";
        transferidas = 1;
        break;
    }
    case Saida::PagaEFechada:
        cancelar(12, p12, cerveja);
        ASSERT_EQ(ctrl->Fechar(12, p12)->Acao, QStringLiteral("Lancamento Finalizado"));
        break;
    }
    ASSERT_EQ(estadoMesa(cerveja), "2");
    imprimirTudo();
    const QStringList papeis = textos(redeBar);
    ASSERT_EQ(papeis.size(), 2 + transferidas) << papeis.join("\n---\n").toStdString();
    EXPECT_EQ(quantos(papeis, "CANCELAR"), 1);
    EXPECT_TRUE(papeis.at(1).contains("CANCELAR") && papeis.at(1).contains("MESA: 12")) << papeis.at(1).toStdString();
    if (transferidas) {
        EXPECT_EQ(quantos(papeis, "MESA: 4"), 1) << "the moved beer prints once where it went";
    }
    EXPECT_EQ(quantos(papeis, "CERVEJA"), 2 + transferidas);
    (void)p4;
}

INSTANTIATE_TEST_SUITE_P(
    Pedido, CancelarDePedidoQueSai,
    ::testing::Values(CasoSaida{"Juntado", Saida::Juntada}, CasoSaida{"CanceladoInteiro", Saida::CanceladaInteira},
                      CasoSaida{"EsvaziadoPorTransferencia", Saida::EsvaziadaPorTransferencia},
                      CasoSaida{"PagoEFechado", Saida::PagaEFechada}),
    [](const ::testing::TestParamInfo<CasoSaida>& i) { return std::string(i.param.nome); });

// A table cancelled whole with a dish still queued: nobody is to cook it.
TEST_F(PedidoQueSai, MesaCanceladaInteiraTiraDaFilaOQueNaoSaiu) {
    bar->desabilitar();
    const int p3 = abrir(3);
    const int cerveja = lancar(3, p3, 4);
    tick();
    ASSERT_TRUE(ctrl->CancelarMesa(3, QStringLiteral("foram embora"), false));
    EXPECT_EQ(estadoMesa(cerveja), "NULL");
    bar->habilitar();
    for (int i = 0; i < 3; ++i)
        tick();
    QThread::msleep(500);
    EXPECT_TRUE(redeBar.trabalhos().isEmpty());
}

// A table opened with the customer's name: the kitchen reads the table and
// the customer apart. A house that serves order pads at a location reads
// the pad and where it is served.
TEST_F(PedidoQueSai, MesaComNomeDoClienteImprimeAMesaEOClienteSeparados) {
    const int p6 = abrir(6, QStringLiteral("cliente t6"));
    lancar(6, p6, 1);
    imprimirTudo();
    ASSERT_EQ(redeCozinha.trabalhos().size(), 1);
    const QString t = textos(redeCozinha).at(0);
    EXPECT_TRUE(t.contains("MESA: 6")) << t.toStdString();
    EXPECT_TRUE(t.contains("CLIENTE: CLIENTE T6")) << t.toStdString();
    EXPECT_FALSE(t.contains("NA MESA")) << t.toStdString();

    conn().executar("UPDATE configuracao SET utilizarlocalizacaorestaurante = true");
    const int p3 = abrir(3, QStringLiteral("joana"), QStringLiteral("varanda"));
    lancar(3, p3, 1);
    imprimirTudo();
    ASSERT_EQ(redeCozinha.trabalhos().size(), 2);
    const QString c = textos(redeCozinha).at(1);
    EXPECT_TRUE(c.contains("COMANDA: 3")) << c.toStdString();
    EXPECT_TRUE(c.contains("NA MESA: VARANDA")) << c.toStdString();
}

} // namespace
