// A waiter's launch and Comandor's bill pass on one table at the same moment.
#include "fixture_comandor.h"

#include "comandor/opcoes_comandor.h"
#include "mesa/controller_mesa.h"

#include <QElapsedTimer>
#include <QThread>

#include <barrier>
#include <mutex>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

// Each round runs one launch of one item against one bill pass. Both sides wait for each other
// before and after, so launch i can only overlap pass i and the next bill goes in after both have
// ended.
TEST_F(ComandorTeste, LancamentoEContaNaMesmaMesaAoMesmoTempoTerminamSemImpasse) {
    constexpr int Rodadas = 8;
    // The fixture leaves table 12 open with order 500, so this test opens a free table of its own.
    conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (15, '15', 'LIVRE')");
    const int pedido = mesa::TController_Mesa(conn())
                           .AbrirMesa(15, 3, 2, QStringLiteral("ANA"), {}, {})
                           ->Mesa->Codpedido;
    ASSERT_GT(pedido, 0);
    // Row locks conflict only between sessions, so each side needs its own connection; conn()
    // stays with the main thread for its inserts and counts.
    auto cGarcom = banco().novaConexao();
    auto cComandor = banco().novaConexao();
    auto fonte = [&]() -> bd::Conexao& { return *cComandor; };
    impressao::OpcoesImpressao o = comandor::OpcoesImpressaoComandor(fonte);
    impressao::TImpressoresRestV3 u(fonte, o);
    comandor::TServidorImpressao servidor(fonte, u);
    // With the timer stopped, bill passes run only where ContaMesa is called below.
    servidor.Timer1().stop();

    // Both loops must arrive the same number of times, twice a round. That is why the thread
    // catches inside the round: an exception that skipped the second arrival would leave the main
    // thread blocked.
    std::barrier juntos(2);
    std::mutex m;
    QStringList erros;
    std::thread garcom([&] {
        mesa::TController_Mesa ctrl(*cGarcom);
        for (int i = 0; i < Rodadas; ++i) {
            juntos.arrive_and_wait();
            try {
                mesa::ListaItens itens;
                auto it = std::make_unique<domain::TProdutoPedido>();
                it->Codproduto = 6;
                it->Quantidade = 1;
                it->Valorunitario = 12;
                it->Totalproduto = 12;
                it->Valortotal = 12;
                it->Situacao = QStringLiteral("Válido");
                it->Codvendedor = 3;
                itens.push_back(std::move(it));
                ctrl.LancarItensMesa(15, pedido, itens, false, false, 0, {}, false);
            } catch (const std::exception& e) {
                std::lock_guard g(m);
                erros << QStringLiteral("lançamento: ") + QString::fromUtf8(e.what());
            }
            juntos.arrive_and_wait();
        }
    });
    for (int i = 0; i < Rodadas; ++i) {
        // Inserted before the barrier, so the bill is already pending when the pass starts.
        conn().executar("INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento)"
                        " VALUES (15, :p, 0, 'D')",
                        {{"p", pedido}});
        juntos.arrive_and_wait();
        servidor.ContaMesa();
        juntos.arrive_and_wait();
    }
    // After the join nothing writes to erros any more, so it can be read below without the mutex.
    garcom.join();
    // the last bills are marked by later passes, once CUPS completed them
    QElapsedTimer t;
    t.start();
    // After 20 s the loop gives up, and the count expected below fails instead of the test
    // hanging.
    while (inteiro("SELECT count(*) FROM solicitacaoconta WHERE impressao = 0") > 0 && t.elapsed() < 20000) {
        QThread::msleep(100);
        servidor.ContaMesa();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE codpedido = :p", {{"p", pedido}}), Rodadas);
    // a bill whose pass hit a deadlock stays pending
    EXPECT_EQ(inteiro("SELECT count(*) FROM solicitacaoconta WHERE impressao = 0"), 0);
    // Eight launches of 12 must add up to 96; an update lost between the two sessions would leave
    // less.
    EXPECT_EQ(inteiro("SELECT round(valortotalproduto) FROM pedido WHERE codpedido = :p", {{"p", pedido}}),
              12 * Rodadas);
    // CUPS hands the bills to the printer in its own time: a loaded machine needs longer
    EXPECT_TRUE(redeConta.esperar(Rodadas, 60000));
}
