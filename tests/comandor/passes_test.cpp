// Comandor's passes end to end: queue rows in the real database, ticks of the
// print server, tickets read back from the CUPS queues.
#include "fixture_comandor.h"

#include "mesa/controller_mesa.h"
#include "shell/log.h"

#include <QFile>
#include <QProcess>
#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

// A table item's impressao is '0' when it asks for a paper, '1' once printed and NULL while held.
// Product 1 goes to the kitchen, 3 and 4 to the bar, so the first pass owes one paper to each
// printer.
TEST_F(ComandorTeste, ItensDeProducaoSaemUmaVezPorImpressoraEFicamImpressos) {
    itemMesa(101, 500, 1, 2, "0", "sem cebola");
    itemMesa(102, 500, 3, 1, "0");
    itemMesa(103, 500, 4, 1, nullptr); // held: not sent to production yet
    // printed once CUPS completed their papers, a pass after it took them
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1" && estadoMesa(102) == "1"; }));

    // These waits are ASSERTs because at(0) on an empty list is out of range: a missing paper has
    // to end the test here.
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    const QString coz = textos(redeCozinha).at(0);
    EXPECT_TRUE(coz.contains("PIZZA CALABRESA")) << coz.toStdString();
    EXPECT_TRUE(coz.contains("sem cebola"));
    EXPECT_FALSE(coz.contains("SUCO"));
    EXPECT_TRUE(textos(redeBar).at(0).contains("SUCO LARANJA"));
    // The held beer belongs to the same bar as the juice, so its absence shows that the state
    // decides, not the printer.
    EXPECT_FALSE(textos(redeBar).at(0).contains("CERVEJA"));
    EXPECT_EQ(estadoMesa(101), "1");
    EXPECT_EQ(estadoMesa(102), "1");
    EXPECT_EQ(estadoMesa(103), "NULL");

    // released later: only the new item prints, on the next tick
    conn().executar("UPDATE produtopedido SET impressao = '0' WHERE sequencia = 103");
    // The printer's job count runs on from the first part of the test: one paper from before plus
    // the beer makes 2, and the beer's ticket is at index 1.
    tick();
    ASSERT_TRUE(redeBar.esperar(2));
    ASSERT_TRUE(tickAte([&] { return estadoMesa(103) == "1"; }));
    // A duplicate would arrive late, so the counts are read after a pause; read at once, they
    // could pass too early.
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    ASSERT_EQ(redeBar.trabalhos().size(), 2);
    EXPECT_TRUE(textos(redeBar).at(1).contains("CERVEJA"));
    EXPECT_EQ(estadoMesa(103), "1");
}

// Two lines share a pass: one has nowhere to print, the other belongs to an order already closed.
// Neither may hold up the other.
TEST_F(ComandorTeste, ItemSemImpressoraNaoImprimeEOQueFicouNaFilaDeMesaJaLivreImprime) {
    itemMesa(101, 500, 6, 1, "0"); // no printer linked
    // a table closed with a dish still queued: the dish was paid, it is made
    conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (13, '13', 'LIVRE')");
    // Order 501 is closed and table 13 is free; the pass must go by the item's own '0' and not by
    // either of these.
    conn().executar(
        "INSERT INTO pedido (codpedido, codmesa, dataemisao, fechado) VALUES (501, 13, current_date, true)");
    itemMesa(102, 501, 1, 1, "0");
    tick();
    ASSERT_TRUE(redeCozinha.esperar(1));
    // The first tick hands the paper over; this one finds it completed and marks the item '1'. It
    // would also bring out a second copy if the item were still taken as new.
    tick();
    QThread::msleep(300);
    ASSERT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_TRUE(textos(redeCozinha).at(0).contains("MESA: 13"));
    // Without a printer the item stays queued: it is not marked as printed when no paper came out.
    EXPECT_EQ(estadoMesa(101), "0");
    EXPECT_EQ(estadoMesa(102), "1");
}

// A delivery item waits with NULL, where a table item waits with '0'. The order yields a guide
// with the customer's data on its own printer, plus one production ticket for each printer that
// has items.
TEST_F(ComandorTeste, EntregaImprimeGuiaDoPedidoEProducaoUmaVez) {
    entrega(900, "ENTREGA");
    // The complement has its price on the same line as its name, so the kitchen ticket has to cut
    // inside the line: "+ 1 BACON" stays and "5,90" goes.
    itemEntrega(1001, 900, 1, 1, "+ 1 BACON  R$ 5,90\nbem assada");
    itemEntrega(1002, 900, 3, 2);
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1001) == "1"; }));

    ASSERT_TRUE(redeGuia.esperar(1));
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    const QString pedido = textos(redeGuia).at(0);
    EXPECT_TRUE(pedido.contains("PEDIDO Nº : 900")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("MARIA SILVA"));
    EXPECT_TRUE(pedido.contains("RUA DAS FLORES"));
    EXPECT_TRUE(pedido.contains("PIZZA CALABRESA"));
    const QString coz = textos(redeCozinha).at(0);
    EXPECT_TRUE(coz.contains("ENTREGA")) << coz.toStdString();
    EXPECT_TRUE(coz.contains("DADOS DO CLIENTE"));
    EXPECT_TRUE(coz.contains("+ 1 BACON"));
    EXPECT_FALSE(coz.contains("5,90")) << "the complement's price is not for the kitchen";
    EXPECT_FALSE(coz.contains("SUCO"));
    EXPECT_EQ(estadoEntrega(1001), "1");
    EXPECT_EQ(estadoEntrega(1002), "1");

    // Both items are '1' by now, so one more pass must leave the three counts at 1.
    tick();
    QThread::msleep(300);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
}

TEST_F(ComandorTeste, BalcaoComSenhaMostraNumeroEImprimeRetiradaUmaVez) {
    // The pickup guide is sent to the order guides' printer, which is why that printer is expected
    // to get two papers for one order.
    conn().executar(
        "UPDATE configuracao2 SET rest_senha_retirada_balcao = true, impressora_retirada_id = :g,"
        " guia_producao_agrupada_balcao = true, rest_modelo_guia_retirada = 2",
        {{"g", idGuia}});
    entrega(901, "BALCAO");
    itemEntrega(1011, 901, 1, 1);
    itemEntrega(1012, 901, 3, 1);
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1011) == "1"; }));

    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    ASSERT_TRUE(redeGuia.esperar(2)); // order guide and pickup guide
    // The number is given during the passes and stored on the order, so the test reads it back and
    // looks for that same value on the tickets.
    const int senha = inteiro("SELECT sequenciaproducao FROM entrega WHERE codentrega = 901");
    ASSERT_GE(senha, 10);
    // grouped counter production: every printer gets every block
    for (const QString& t : {textos(redeCozinha).at(0), textos(redeBar).at(0)}) {
        EXPECT_TRUE(t.contains(QStringLiteral("SENHA %1").arg(senha))) << t.toStdString();
        EXPECT_TRUE(t.contains("PIZZA CALABRESA"));
        EXPECT_TRUE(t.contains("SUCO LARANJA"));
    }
    const QStringList guias = textos(redeGuia);
    // Both guides come out of one printer; filtering by text keeps the check independent of which
    // came first.
    EXPECT_EQ(guias.filter("RETIRADA").size(), 1);
    EXPECT_EQ(estadoEntrega(1011), "1");
}

// An order with several papers is done when the last of them is out. The papers that did go out
// must be remembered apart from the item's state, or a retry would print them again.
TEST_F(ComandorTeste, ProducaoQueFalhaDeixaEntregaPendenteEReimprimeDepois) {
    entrega(902, "ENTREGA");
    itemEntrega(1021, 902, 1, 1);
    // The kitchen now points to a queue CUPS does not have, so its paper fails while the order
    // guide can still print.
    conn().executar("UPDATE impressora SET impressora = 'FILA_QUE_NAO_EXISTE' WHERE id = :c",
                    {{"c", idCozinha}});
    tick();
    ASSERT_TRUE(redeGuia.esperar(1));
    EXPECT_EQ(estadoEntrega(1021), "NULL");
    // The failure is written in the item's history although its state still says pending.
    EXPECT_TRUE(
        conn()
            .executar("SELECT historico_impressao FROM produtoentrega WHERE sequencia = 1021")
            .unicoValor()
            .toString()
            .contains("NAO IMPRESSO"));

    // Restoring the queue name is all the recovery needed: the item is still NULL, so the next
    // passes pick it up again.
    conn().executar("UPDATE impressora SET impressora = :f WHERE id = :c",
                    {{"f", cozinha->nome()}, {"c", idCozinha}});
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1021) == "1"; }));
    ASSERT_TRUE(redeCozinha.esperar(1));
    // the order guide went out with the first run: not again for the kitchen
    QThread::msleep(300);
    EXPECT_EQ(redeGuia.trabalhos().size(), 1);
    tick();
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
}

// Unlike a queue that does not exist, this one exists but is stopped, so a job could remain in it
// and print when it starts again, next to the paper of the retry.
TEST_F(ComandorTeste, ImpressoraParadaQueVoltaImprimeNoTickSeguinteUmaVez) {
    itemMesa(101, 500, 1, 1, "0");
    itemMesa(102, 500, 3, 1, "0");
    cozinha->desabilitar();
    // Waiting on the bar's item shows that the stopped kitchen does not hold back the other
    // printer's work.
    ASSERT_TRUE(tickAte([&] { return estadoMesa(102) == "1"; }));
    ASSERT_TRUE(redeBar.esperar(1));
    EXPECT_EQ(estadoMesa(101), "0") << "its paper did not go out";
    EXPECT_TRUE(conn()
                    .executar("SELECT historico_impressao FROM produtopedido WHERE sequencia = 101")
                    .unicoValor()
                    .toString()
                    .contains("NAO IMPRESSO"));
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty());

    cozinha->habilitar();
    tick();
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1"; }));
    tick();
    // This pause is longer than the 300 ms used elsewhere, to give a job left in the reenabled
    // queue time to come out and be counted.
    QThread::msleep(1500);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1) << "the cancelled job must not come out later";
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
}

TEST_F(ComandorTeste, SolicitacaoDeContaImprimeNaImpressoraDoGarcomUmaVez) {
    // With this key on, the bill goes to the printer linked to the employee who asked for it, here
    // employee 7 and the bar.
    conn().executar("UPDATE configuracao SET utilizarimprssorafuncionario = true");
    conn().executar(
        "INSERT INTO impressora_conta_funcionario (codfuncionario, impressora_id) VALUES (7, :b)",
        {{"b", idBar}});
    // The item is already '1', so it asks for no production ticket and the papers counted below
    // are bills.
    itemMesa(101, 500, 1, 1, "1");
    conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (14, '14', 'ABERTA')");
    // Eleven days is one past the 10-day limit, so the request for order 502 has to be passed
    // over.
    conn().executar(
        "INSERT INTO pedido (codpedido, codmesa, dataemisao) VALUES (502, 14, current_date - 11)");
    itemMesa(111, 502, 1, 1, "1");
    conn().executar(
        "INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento, codfuncionario)"
        " VALUES (12, 500, 0, 'C', 7), (14, 502, 0, 'D', 7)");
    ASSERT_TRUE(tickAte([&] { return inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500") == 1; }));

    ASSERT_TRUE(redeBar.esperar(1));
    const QString t = textos(redeBar).at(0);
    EXPECT_TRUE(t.contains("PIZZA")) << t.toStdString();
    EXPECT_TRUE(t.contains("JOANA"));
    EXPECT_TRUE(t.contains("Total GERAL")) << "totals recomputed before the bill";
    EXPECT_EQ(inteiro("SELECT round(valortotalproduto) FROM pedido WHERE codpedido = 500"), 10);
    EXPECT_EQ(inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500"), 1);
    // The old request is skipped and not consumed: it keeps its 0 instead of being marked as
    // printed.
    EXPECT_EQ(inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 502"), 0)
        << "older than 10 days";
    // The bill also sets fecharmesa on the table; the CASE turns the boolean into a number that
    // inteiro can read.
    EXPECT_TRUE(
        inteiro("SELECT CASE WHEN fecharmesa THEN 1 ELSE 0 END FROM mesa WHERE codmesa = 12"));

    tick();
    QThread::msleep(300);
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
    // The employee's printer replaces the usual bill printer; the bill is not printed on both.
    EXPECT_TRUE(redeConta.trabalhos().isEmpty());
}

// The test launches nothing on order 500, so there is nothing to charge. The request is still
// marked 1, otherwise it would come back at each pass. One tick is enough, as no job has to
// complete.
TEST_F(ComandorTeste, SolicitacaoSemItemCobravelEhMarcadaSemPapel) {
    conn().executar("INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento) "
                    "VALUES (12, 500, 0, 'D')");
    tick();
    QThread::msleep(300);
    EXPECT_EQ(inteiro("SELECT impressao FROM solicitacaoconta WHERE codpedido = 500"), 1);
    EXPECT_TRUE(redeConta.trabalhos().isEmpty());
}

TEST_F(ComandorTeste, TransferenciaEsperaAChaveEImprimeUmaVez) {
    // Both items are already printed, so they ask for no ticket. They are here because the
    // transfer row names no printer: its papers go where the order's items are made, pizza in the
    // kitchen and juice at the bar.
    itemMesa(101, 500, 1, 1, "1");
    itemMesa(102, 500, 3, 1, "1");
    conn().executar(
        "INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
        " VALUES (70, '12', '20', 0, 500)");
    // While the key is off the row keeps its 0, so the transfer is not lost and prints once the
    // key is turned on.
    tick();
    QThread::msleep(300);
    EXPECT_EQ(inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70"), 0);
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty());

    conn().executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    ASSERT_TRUE(tickAte([&] { return inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70") == 1; }));
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    EXPECT_TRUE(textos(redeCozinha).at(0).contains("20"))
        << textos(redeCozinha).at(0).toStdString();
    EXPECT_EQ(inteiro("SELECT impressao FROM transfmesaimpressao WHERE codtransf = 70"), 1);
    tick();
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
}

// For a delivery NULL is the waiting state, so '0', which queues a table item, counts here as a
// stray value just like 'X'. PrepararPasses turns both into '1' and leaves NULL waiting.
TEST_F(ComandorTeste, AoConfigurarEstadosEstranhosDaEntregaViramImpresso) {
    entrega(903, "ENTREGA");
    itemEntrega(1031, 903, 6, 1, "", 0, "X");
    itemEntrega(1032, 903, 6, 1, "", 0, "0");
    itemEntrega(1033, 903, 6, 1, "", 0, nullptr);
    servidor->PrepararPasses();
    EXPECT_EQ(estadoEntrega(1031), "1");
    EXPECT_EQ(estadoEntrega(1032), "1");
    EXPECT_EQ(estadoEntrega(1033), "NULL");
}

TEST_F(ComandorTeste, ErroDeUmPassoFicaNoLogEOsOutrosPassosRodam) {
    itemMesa(101, 500, 1, 1, "0");
    // Renaming the table makes the transfer pass fail in the database while the other passes keep
    // what they need.
    conn().executar("ALTER TABLE transfmesaimpressao RENAME TO transfmesaimpressao_fora");
    conn().executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    // Tick is called on the server itself, so that the timer's state can be checked right after a
    // pass that failed.
    servidor->Tick();
    EXPECT_TRUE(servidor->Timer1().isActive()) << "the timer runs again after a tick";
    // The timer is stopped so that it does not start passes of its own between the test's ticks.
    servidor->Timer1().stop();
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1"; }));
    QFile log(shell::caminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The log entry carries the name of the pass that failed.
    EXPECT_TRUE(texto.contains("Timer1.TransferenciaMesa")) << texto.toStdString();
}

// Here the controller writes the queue rows instead of the test's own SQL, so the test breaks if
// the controller and the print server stop agreeing on what marks an item as queued.
TEST_F(ComandorTeste, ItensLancadosPeloControladorDeMesaSaemNaProducao) {
    conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (15, '15', 'LIVRE')");
    mesa::TController_Mesa ctrl(conn());
    const int pedido = ctrl.AbrirMesa(15, 3, 2, QStringLiteral("ANA"), {}, {})->Mesa->Codpedido;
    ASSERT_GT(pedido, 0);
    mesa::ListaItens itens;
    // Products 1 and 3 belong to different printers, so one launch must give a kitchen ticket and
    // a bar ticket.
    for (int prod : {1, 3}) {
        auto i = std::make_unique<domain::TProdutoPedido>();
        i->Codproduto = prod;
        i->Quantidade = 1;
        i->Valorunitario = 12;
        i->Totalproduto = 12;
        i->Valortotal = 12;
        i->Situacao = QStringLiteral("Válido");
        i->Codvendedor = 3;
        itens.push_back(std::move(i));
    }
    // The fourth argument sends the items to production at once; with false they would be held
    // with NULL and no ticket would come.
    ASSERT_TRUE(ctrl.LancarItensMesa(15, pedido, itens, true, false, 0, {}, false));
    ASSERT_TRUE(tickAte([&] {
        return inteiro("SELECT count(*) FROM produtopedido WHERE codpedido = :p AND impressao = '1'", {{"p", pedido}}) ==
               2;
    }));
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    EXPECT_TRUE(textos(redeCozinha).at(0).contains("MESA: 15"))
        << textos(redeCozinha).at(0).toStdString();
    // The name was given when the table was opened and is not set on the items, so the ticket has
    // to take it from the order or its table.
    EXPECT_TRUE(textos(redeCozinha).at(0).contains("CLIENTE: ANA"));
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE codpedido = :p AND impressao = '1'",
                      {{"p", pedido}}),
              2);
}
