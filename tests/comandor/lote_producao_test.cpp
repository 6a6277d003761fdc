// A production pass over several tables: every paper goes to CUPS and the
// pass waits for none of them; later passes settle each order from what CUPS
// did, and nothing prints twice, also when the program dies in between.
#include "fixture_comandor.h"

#include "comandor/opcoes_comandor.h"

#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

class LoteProducao : public ComandorTeste {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (13, '13', 'ABERTA'), (14, '14', 'ABERTA')");
        conn().executar("INSERT INTO pedido (codpedido, codmesa, codvendedor, dataemisao, datahoraabertura)"
                        " VALUES (501, 13, 3, current_date, localtimestamp), (502, 14, 3, current_date, localtimestamp)");
        int seq = 100;
        for (int pedido : {500, 501, 502}) {
            itemMesa(++seq, pedido, 1, 1, "0"); // kitchen
            itemMesa(++seq, pedido, 3, 1, "0"); // bar
        }
    }
    int pendentes() { return inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'"); }
};

TEST_F(LoteProducao, UmPassoImprimeCadaPapelUmaVezEOsSeguintesMarcamTodos) {
    tick();
    ASSERT_TRUE(redeCozinha.esperar(3));
    ASSERT_TRUE(redeBar.esperar(3));
    ASSERT_TRUE(tickAte([&] { return pendentes() == 0; }));
    tick();
    EXPECT_EQ(redeCozinha.trabalhos().size(), 3);
    EXPECT_EQ(redeBar.trabalhos().size(), 3);
    const QStringList cozinha = textos(redeCozinha);
    for (const char* mesa : {"MESA: 12", "MESA: 13", "MESA: 14"})
        EXPECT_EQ(cozinha.filter(QString::fromLatin1(mesa)).size(), 1) << mesa;
}

TEST_F(LoteProducao, PapeisSaemSemEsperarUnsPelosOutrosEProgramaQueMorreNaoReimprime) {
    // the sending half of a pass: each paper left at CUPS, none waited for
    unidade->IniciarLote();
    for (int pedido : {500, 501, 502})
        unidade->GuiaProducaoMesa(pedido);
    const auto trabalhos = unidade->EncerrarLote();
    EXPECT_EQ(trabalhos.size(), 6);
    EXPECT_EQ(pendentes(), 6) << "nothing is marked before CUPS answers";
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel WHERE tabela = 'produtopedido' AND situacao = 'ENTREGUE'"
                      " AND trabalho > 0"),
              6)
        << "every paper is written down as out at CUPS, with its job";
    EXPECT_EQ(unidade->TrabalhosNoLote(), 0);

    // the program dies here; another one, on the same CUPS, takes over
    ASSERT_TRUE(redeCozinha.esperar(3));
    ASSERT_TRUE(redeBar.esperar(3));
    impressao::OpcoesImpressao o = comandor::OpcoesImpressaoComandor([this]() -> bd::Conexao& { return conn(); });
    impressao::TImpressoresRestV3 outra([this]() -> bd::Conexao& { return conn(); }, o);
    comandor::TServidorImpressao outro([this]() -> bd::Conexao& { return conn(); }, outra);
    outro.Timer1().stop();
    outro.PrepararPasses();
    outro.DefinirPrazoReserva(1000);
    for (int i = 0; i < 50 && pendentes() > 0; ++i) {
        outro.ProducaoMesa();
        QThread::msleep(100);
    }
    EXPECT_EQ(pendentes(), 0);
    outro.ProducaoMesa();
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 3);
    EXPECT_EQ(redeBar.trabalhos().size(), 3);
}

// The settling half alone marks what CUPS printed and sends nothing.
TEST_F(LoteProducao, AcertoMarcaOQueACupsImprimiuESemEnviarNada) {
    unidade->IniciarLote();
    unidade->GuiaProducaoMesa(500);
    const auto trabalhos = unidade->EncerrarLote();
    ASSERT_EQ(trabalhos.size(), 2);
    impressao::EsperarTrabalhos(trabalhos, 10000);
    unidade->AcertarProducaoMesaV3(501); // nothing of it was sent: stays pending
    unidade->AcertarProducaoMesaV3(500);
    EXPECT_EQ(estadoMesa(101), "1");
    EXPECT_EQ(estadoMesa(102), "1");
    EXPECT_EQ(estadoMesa(103), "0");
    EXPECT_EQ(estadoMesa(104), "0");
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
}

} // namespace

namespace {

// A kitchen that holds every ticket 3 s and a quick bar, on the same passes:
// the bar's papers never wait on the kitchen's jobs.
class CozinhaLenta : public LoteProducao {};

TEST_F(CozinhaLenta, OBarNaoEsperaACozinha) {
    redeCozinha.segurar(3000);
    entrega(900, "ENTREGA");
    itemEntrega(1001, 900, 5, 1); // a burger for the kitchen
    itemEntrega(1002, 900, 4, 1); // a beer for the bar
    tick();
    // every bar paper of the pass is out while the kitchen still holds its first ticket
    ASSERT_TRUE(redeBar.esperar(4, 10000));
    EXPECT_EQ(redeCozinha.trabalhos().size(), 0) << "the kitchen is still on its first ticket";

    // a drink launched while the kitchen's queue drains goes out at the next pass
    itemMesa(120, 500, 4, 1, "0");
    tick();
    ASSERT_TRUE(redeBar.esperar(5, 10000));
    EXPECT_LT(redeCozinha.trabalhos().size(), 4) << "the kitchen's queue is not through yet";
    EXPECT_EQ(estadoMesa(120), "0") << "not printed before CUPS says so";

    redeCozinha.segurar(0);
    ASSERT_TRUE(tickAte([&] { return pendentes() == 0 && estadoEntrega(1001) == "1" && estadoEntrega(1002) == "1"; },
                        30000));
    tick();
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 4);
    EXPECT_EQ(redeBar.trabalhos().size(), 5);
}

} // namespace
