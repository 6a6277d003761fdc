// Papers of table orders that no longer want them, through the real table
// controller and the real print server: a send for an order cancelled whole,
// paid and closed or joined away (a screen that showed it before) prints
// nothing new, a ticket that waited for a stopped printer never names the
// table's next party, a reopened order does not print again what already
// went out, and the "CANCELAR" of a dish moved to another table says where
// it went.
#include "fixture_comandor.h"

#include "mesa/controller_mesa.h"
#include "mesa/producao_v2.h"
#include "plataforma/nucleo/frase_operador.h"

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

class PedidoEncerrado : public ComandorTeste {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        ctx.TipoMesa = QStringLiteral("Mesa");
        ctrl = std::make_unique<mesa::TController_Mesa>(conn(), ctx);
        conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
        conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (3, '3', 'LIVRE'), (4, '4', 'LIVRE'),"
                        " (5, '5', 'LIVRE')");
    }
    void TearDown() override {
        ctrl.reset();
        ComandorTeste::TearDown();
    }

    int abrir(int mesa, const QString& cliente = {}) {
        auto r = ctrl->AbrirMesa(mesa, 3, 2, cliente, {}, {});
        EXPECT_EQ(r->Acao, QStringLiteral("PodeEntrarMesa")) << r->Mensagem.toStdString();
        return r->Mesa ? r->Mesa->Codpedido : 0;
    }
    // One dish launched, sent to production at once or held; its sequence.
    int lancar(int mesa, int pedido, int produto, bool enviar = true) {
        mesa::ListaItens l;
        l.push_back(prato(produto));
        const QString cliente = ctrl->CarregarMesa(mesa)->Nomecliente;
        EXPECT_TRUE(ctrl->LancarItensMesa(mesa, pedido, l, enviar, false, 0, cliente, false));
        return l.front()->Sequencia;
    }
    // The bar takes the ticket and holds it: a slow printer, the paper out at CUPS.
    void barLento() {
        unidade->opcoes().esperaTrabalhoMs = 300;
        redeBar.segurar(4000);
    }
    // Ticks until nothing asks for a paper and nothing is out at CUPS, then
    // twice more: nothing else comes.
    void imprimirTudo() {
        ASSERT_TRUE(tickAte([&] {
            return inteiro("SELECT count(*) FROM produtopedido WHERE impressao IN ('0', '2')") == 0 &&
                   inteiro("SELECT count(*) FROM impressao_papel WHERE situacao <> 'IMPRESSO'") == 0;
        }, 20000)) << inteiro("SELECT count(*) FROM produtopedido WHERE impressao IN ('0', '2')") << " lines wait";
        tick();
        tick();
        QThread::msleep(500);
    }

    mesa::TContextoMesa ctx;
    std::unique_ptr<mesa::TController_Mesa> ctrl;
};

// A beer out at the slow bar, a second one launched and held, then the
// order ends; the next party sits at table 3 and the launch's send for the
// old order comes: refused, nothing new prints, the bar has the first beer
// once.
enum class Fim { CanceladaInteira, PagaEFechada, Juntada };
struct CasoFim {
    const char* nome;
    Fim fim;
    const char* estadoDoPrimeiro; // the beer that is out, once the order ended
};
void PrintTo(const CasoFim& c, std::ostream* os) { *os << c.nome; }

class EnvioDepoisDoFim : public PedidoEncerrado, public ::testing::WithParamInterface<CasoFim> {};

TEST_P(EnvioDepoisDoFim, NaoImprimeNadaNovoNemParaOProximoCliente) {
    const int p3 = abrir(3, QStringLiteral("ana"));
    ASSERT_GT(p3, 0);
    barLento();
    const int primeira = lancar(3, p3, 4);
    tick();
    ASSERT_TRUE(redeBar.esperarConexao(1)) << "the first beer reached the slow bar";
    ASSERT_EQ(estadoMesa(primeira), "0") << "out at CUPS, not printed yet";
    const int segunda = lancar(3, p3, 4, false);
    ASSERT_EQ(estadoMesa(segunda), "NULL");

    switch (GetParam().fim) {
    case Fim::CanceladaInteira:
        ASSERT_TRUE(ctrl->CancelarMesa(3, QStringLiteral("foram embora"), false));
        break;
    case Fim::PagaEFechada:
        ASSERT_EQ(ctrl->Fechar(3, p3)->Acao, QStringLiteral("Lancamento Finalizado"));
        break;
    case Fim::Juntada: {
        const int p4 = abrir(4);
        ASSERT_GT(p4, 0);
        mesa::ListaMesas l;
        l.push_back(ctrl->CarregarMesa(3));
        auto j = ctrl->JuntarMesas(*ctrl->CarregarMesa(4), l);
        ASSERT_EQ(j->Acao, QStringLiteral("Mesa Juntar OK")) << j->Mensagem.toStdString();
        break;
    }
    }
    if (GetParam().fim != Fim::Juntada) {
        EXPECT_EQ(estadoMesa(primeira), GetParam().estadoDoPrimeiro);
    }
    const int proximo = abrir(3, QStringLiteral("bruno"));
    ASSERT_GT(proximo, 0);
    ASSERT_NE(proximo, p3);

    EXPECT_THROW(mesa::EnviarParaProducao(*ctrl, p3), erros::ErroOperador);
    EXPECT_EQ(estadoMesa(segunda), "NULL") << "the held beer of the ended order stays held";
    EXPECT_FALSE(ctrl->EnviarItensProducao(p3, {segunda}, true, false)) << "nor by its sequence";
    EXPECT_EQ(estadoMesa(segunda), "NULL");

    redeBar.segurar(0);
    imprimirTudo();
    ASSERT_TRUE(redeBar.esperar(1, 15000)) << "the first beer's paper comes out of the slow bar";
    tick();
    QThread::msleep(500);
    const QStringList papeis = textos(redeBar);
    ASSERT_EQ(papeis.size(), 1) << papeis.join("\n---\n").toStdString();
    EXPECT_EQ(redeBar.conexoes(), 1) << "one job sent to the bar";
    EXPECT_TRUE(papeis.at(0).contains("CERVEJA"));
    EXPECT_TRUE(papeis.at(0).contains("CLIENTE: ANA")) << papeis.at(0).toStdString();
    EXPECT_EQ(quantos(papeis, "BRUNO"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pedido, EnvioDepoisDoFim,
    ::testing::Values(CasoFim{"CanceladoInteiro", Fim::CanceladaInteira, "1"},
                      CasoFim{"PagoEFechado", Fim::PagaEFechada, "0"}, CasoFim{"Juntado", Fim::Juntada, ""}),
    [](const ::testing::TestParamInfo<CasoFim>& i) { return std::string(i.param.nome); });

// A send for an open order still releases what it holds, and one for an
// order that does not exist releases nothing.
TEST_F(PedidoEncerrado, EnvioDePedidoAbertoLiberaOQueEstaRetido) {
    const int p3 = abrir(3);
    const int cerveja = lancar(3, p3, 4, false);
    EXPECT_NO_THROW(mesa::EnviarParaProducao(*ctrl, p3));
    EXPECT_EQ(estadoMesa(cerveja), "0");
    EXPECT_FALSE(ctrl->EnviarItensProducao(987654, {}, true, true));
    EXPECT_TRUE(ctrl->EnviarItensProducao(987654, {}, false, false)) << "nothing asked, nothing refused";
}

// A dish queued, the table paid and closed before the print server's next
// pass (a stopped printer, a busy pass), the next party sits: the ticket and
// the batch's pickup guide name the party that ordered it, not the one at
// the table now.
TEST_F(PedidoEncerrado, TicketQueEsperouNaoSaiComONomeDoProximoCliente) {
    conn().executar("UPDATE configuracao2 SET rest_senha_retirada_mesa = true, impressora_retirada_id = :g",
                    {{"g", idGuia}});
    const int p3 = abrir(3, QStringLiteral("ana"));
    lancar(3, p3, 4);
    ASSERT_EQ(ctrl->Fechar(3, p3)->Acao, QStringLiteral("Lancamento Finalizado"));
    abrir(3, QStringLiteral("bruno"));
    imprimirTudo();
    const QStringList bar = textos(redeBar);
    ASSERT_EQ(bar.size(), 1) << bar.join("\n---\n").toStdString();
    EXPECT_TRUE(bar.at(0).contains("MESA: 3")) << bar.at(0).toStdString();
    EXPECT_TRUE(bar.at(0).contains("CLIENTE: ANA")) << bar.at(0).toStdString();
    EXPECT_FALSE(bar.at(0).contains("BRUNO")) << bar.at(0).toStdString();
    // the pickup guide of the batch, printed with it, names the same party
    const QStringList retirada = textos(redeGuia);
    ASSERT_EQ(retirada.size(), 1) << retirada.join("\n---\n").toStdString();
    EXPECT_TRUE(retirada.at(0).contains("CLIENTE: ANA")) << retirada.at(0).toStdString();
    EXPECT_FALSE(retirada.at(0).contains("BRUNO")) << retirada.at(0).toStdString();
}

// A table cancelled whole while its beer is out at the slow bar, then
// reopened and sent again: the beer that went out is not sent a second
// time; the one held when it was cancelled goes, once.
TEST_F(PedidoEncerrado, MesaCanceladaEReabertaNaoReimprimeOQueJaSaiu) {
    const int p3 = abrir(3);
    barLento();
    const int primeira = lancar(3, p3, 4);
    tick();
    ASSERT_TRUE(redeBar.esperarConexao(1));
    const int segunda = lancar(3, p3, 3, false);
    ASSERT_TRUE(ctrl->CancelarMesa(3, QStringLiteral("engano"), false));
    EXPECT_EQ(estadoMesa(primeira), "1") << "its paper is out: counted as printed";
    EXPECT_EQ(estadoMesa(segunda), "NULL");
    ASSERT_NO_THROW(ctrl->ReabrirMesa(3, p3));
    ASSERT_NO_THROW(mesa::EnviarParaProducao(*ctrl, p3));
    EXPECT_EQ(estadoMesa(primeira), "1");
    EXPECT_EQ(estadoMesa(segunda), "0");
    redeBar.segurar(0);
    imprimirTudo();
    const QStringList papeis = textos(redeBar);
    ASSERT_EQ(papeis.size(), 2) << papeis.join("\n---\n").toStdString();
    EXPECT_EQ(quantos(papeis, "CERVEJA"), 1);
    EXPECT_EQ(quantos(papeis, "SUCO LARANJA"), 1);
}

// A printed dish moved from table 5 to table 3: two papers, the "CANCELAR"
// for table 5 naming where the dish went, and the ticket of table 3 saying
// where it came from. Read back from the printed paper, at 80 and 58 mm.
class CancelarDeTransferido : public PedidoEncerrado, public ::testing::WithParamInterface<int> {};

TEST_P(CancelarDeTransferido, DizParaOndeOPratoFoi) {
    conn().executar("UPDATE configuracao2 SET rest_largura_papel = :l", {{"l", GetParam()}});
    const int p5 = abrir(5), p3 = abrir(3);
    ASSERT_GT(p5, 0);
    ASSERT_GT(p3, 0);
    const int pizza = lancar(5, p5, 1);
    lancar(5, p5, 5); // the table keeps a dish: only the moved one is cancelled
    imprimirTudo();
    ASSERT_EQ(redeCozinha.trabalhos().size(), 1);
    auto t = ctrl->TransferirItem(5, 3, pizza);
    ASSERT_EQ(t->Acao, QStringLiteral("Transferencia Item OK")) << t->Mensagem.toStdString();
    EXPECT_EQ(estadoMesa(pizza), "2");
    imprimirTudo();
    const QStringList papeis = textos(redeCozinha);
    ASSERT_EQ(papeis.size(), 3) << papeis.join("\n---\n").toStdString();
    const QStringList cancelar = papeis.filter("CANCELAR");
    ASSERT_EQ(cancelar.size(), 1) << papeis.join("\n---\n").toStdString();
    const QString c = QString(cancelar.at(0)).simplified();
    EXPECT_TRUE(c.contains("MESA: 5")) << c.toStdString();
    EXPECT_TRUE(c.contains("PIZZA CALABRESA")) << c.toStdString();
    EXPECT_TRUE(c.contains("Transferência para Mesa 3")) << c.toStdString();
    EXPECT_FALSE(c.contains("HAMBURGUER")) << "the dish that stayed is not cancelled";
    const QStringList destino = papeis.filter("MESA: 3");
    ASSERT_EQ(destino.size(), 1) << papeis.join("\n---\n").toStdString();
    const QString d = QString(destino.at(0)).simplified();
    EXPECT_FALSE(d.contains("CANCELAR")) << d.toStdString();
    EXPECT_TRUE(d.contains("Transferido da Mesa 5")) << d.toStdString();
}

// Another cancellation's "CANCELAR" carries no destination.
TEST_F(PedidoEncerrado, CancelarComumNaoFalaDeTransferencia) {
    const int p5 = abrir(5);
    const int pizza = lancar(5, p5, 1);
    lancar(5, p5, 5);
    imprimirTudo();
    auto c = ctrl->CancelaItem(5, p5, pizza, QStringLiteral("cliente desistiu"));
    ASSERT_EQ(c->Acao, QStringLiteral("Canelamento Item OK")) << c->Mensagem.toStdString();
    imprimirTudo();
    const QStringList papeis = textos(redeCozinha).filter("CANCELAR");
    ASSERT_EQ(papeis.size(), 1);
    EXPECT_FALSE(papeis.at(0).contains("Transferência")) << papeis.at(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rolo, CancelarDeTransferido, ::testing::Values(80, 58),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "mm"; });

} // namespace
