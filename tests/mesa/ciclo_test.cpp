/*
 * Takes restaurant orders through the table controller, from opening to launch, release,
 * cancellation, transfer, closing and reopening, and checks the rows each step leaves in the
 * database. The thread through most tests is the impressao column of produtopedido: NULL is held,
 * '0' is queued for the printer, '1' is printed and '2' asks for a cancellation guide. No printer
 * takes part, so the tests write the printed state themselves. Stock and totals are read back next
 * to it, since a launch, a quantity change and a cancellation must move them together.
 */
#include "fixture.h"

#include "plataforma/nucleo/relogio.h"

namespace mesalto::mesa::teste_mesa {
namespace {

// Turns a database null into the word NULL, so that a held line can be compared as text and is not
// mistaken for an empty string.
QString txt(const QVariant& v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); }

// The kitchen gets a cancellation for whatever it may have on paper: an item
// printed, and an item still queued whose paper a print pass wrote down; an
// item no paper carries leaves the queue without one, also while a pass holds
// its order (printing another item of it), and one never sent stays unsent.
TEST_F(MesaTeste, CancelamentoVaiACozinhaQuePodeTerOPapel) {
    const int pedido = abrir(1);
    ASSERT_GT(pedido, 0);
    ListaItens l;
    for (int i = 0; i < 5; ++i)
        l.push_back(item(Coca, 1, 5));
    // The first flag is false, so the five lines are stored as held. The call also fills in each
    // item's Sequencia, which the next statement reads.
    ASSERT_TRUE(ctrl->LancarItensMesa(1, pedido, l, false, false, 0, {}, true));
    const int impresso = l[0]->Sequencia, naoEnviado = l[1]->Sequencia, naFila = l[2]->Sequencia,
              comPapel = l[3]->Sequencia, reservado = l[4]->Sequencia;
    // Plays the part of the printing process by writing the state straight into the row.
    auto estado = [&](int seq, const char* e) {
        conn().executar(QStringLiteral("update produtopedido set impressao = :e where sequencia = :s"),
                        {{QStringLiteral("e"), QString::fromLatin1(e)}, {QStringLiteral("s"), seq}});
    };
    estado(impresso, "1");
    for (int s : {naFila, comPapel, reservado})
        estado(s, "0");
    // The pass wrote the paper down and CUPS took it; the line is not marked yet.
    conn().executar(QStringLiteral("insert into impressao_papel (tabela, documento, sequencia, estado, papel, "
                                   "impressora_id, situacao, titulo) values ('produtopedido', :p, :s, '0', "
                                   "'PRODUCAO', 1, 'ENTREGUE', 'ProducaoMesa x')"),
                    {{QStringLiteral("p"), pedido}, {QStringLiteral("s"), comPapel}});
    // The table pairs each line with the state expected after its cancellation. comPapel and
    // naFila are both at '0' beforehand; the paper row alone makes the first end at '2' and the
    // second at NULL.
    struct Caso {
        int sequencia;
        const char* impressao;
        bool reserva; // a pass holds the order while this one is cancelled
    } casos[] = {{impresso, "2", false}, {naoEnviado, "NULL", false}, {naFila, "NULL", false},
                 {comPapel, "2", false}, {reservado, "NULL", true}};
    for (const auto& k : casos) {
        // The reservation is made for the whole order, not for one line, and it is not removed
        // afterwards. The case that needs it therefore has to come last, or the cases after it
        // would run under the claim too.
        if (k.reserva)
            conn().executar(QStringLiteral("insert into impressao_reserva (tabela, documento, dono, ate) values "
                                           "('produtopedido', :p, 'outro:1', localtimestamp + interval '1 minute')"),
                            {{QStringLiteral("p"), pedido}});
        auto c = ctrl->CancelaItem(1, pedido, k.sequencia, QStringLiteral("desistiu"));
        ASSERT_EQ(c->Acao, QStringLiteral("Canelamento Item OK")) << c->Mensagem.toStdString();
        EXPECT_EQ(txt(valor(QStringLiteral("select impressao from produtopedido where sequencia = :s"),
                            {{QStringLiteral("s"), k.sequencia}})),
                  QString::fromLatin1(k.impressao))
            << k.sequencia;
    }
    // The pass's claim is left as it was.
    EXPECT_EQ(valor(QStringLiteral("select string_agg(dono, ',') from impressao_reserva")).toString(),
              QStringLiteral("outro:1"));
    // With the guides off nothing prints for a cancellation: a queued line leaves the queue.
    conn().executar(QStringLiteral("update configuracao set imprimirguiacancelamento = false"));
    ListaItens m;
    m.push_back(item(Coca, 1, 5));
    ASSERT_TRUE(ctrl->LancarItensMesa(1, pedido, m, false, false, 0, {}, true));
    // Queued with no paper written down, so nothing has reached the kitchen that would need to be
    // called back.
    estado(m[0]->Sequencia, "0");
    auto c = ctrl->CancelaItem(1, pedido, m[0]->Sequencia, QStringLiteral("desistiu"));
    ASSERT_EQ(c->Acao, QStringLiteral("Canelamento Item OK")) << c->Mensagem.toStdString();
    EXPECT_EQ(txt(valor(QStringLiteral("select impressao from produtopedido where sequencia = :s"),
                        {{QStringLiteral("s"), m[0]->Sequencia}})),
              QStringLiteral("NULL"));
}

// One order is carried through the whole sequence, so each figure builds on the step before: the
// product total goes 43, 58, 32 and the coke stock 100, 98, 95. Changing an early step shifts the
// numbers expected further down.
TEST_F(MesaTeste, UmaMesaDeAberturaAoFechamentoEReabertura) {
    // Open.
    auto entrada = ctrl->PodeEntrarMesa(1, 1);
    // A free table is not entered directly: the answer asks for it to be opened first. Once it has
    // an order, the same call lets the waiter in.
    EXPECT_EQ(entrada->Acao, QStringLiteral("SolicitaAbertura"));
    const int pedido = abrir(1);
    ASSERT_GT(pedido, 0);
    EXPECT_EQ(ctrl->PodeEntrarMesa(1, 1)->Acao, QStringLiteral("PodeEntrarMesa"));
    EXPECT_EQ(ctrl->CarregarMesa(1)->Nomecliente, QStringLiteral("CLIENTE"));

    // Launch three items, the burger with two bacons; nothing released yet.
    ListaItens l;
    l.push_back(item(Coca, 2, 5));
    l.push_back(item(Burger, 1, 20));
    // The item's own total has to include its surcharges: 20 + 2 x 3 = 26. The totals checked
    // later count the bacon through this value and not a second time.
    l.back()->Acrescimos.push_back(acrescimo(Bacon, 2, 3));
    l.back()->Totalproduto = 26;
    l.back()->Valortotal = 26;
    l.back()->Observacoes = QStringLiteral("sem cebola");
    l.push_back(item(Suco, 1, 7));
    ASSERT_TRUE(ctrl->LancarItensMesa(1, pedido, l, false, false, 0, QStringLiteral("joão"), true));
    // These ids drive the reprint, the quantity change, the cancellation and the item transfer
    // below.
    const int coca = l[0]->Sequencia, burger = l[1]->Sequencia, suco = l[2]->Sequencia;

    auto linhas = conn().executar(QStringLiteral("select sequencia, codprodutopedido, sequenciaacrescimo, impressao, "
                                                 "observacoes from produtopedido where codpedido = :p order by sequencia"),
                                  {{QStringLiteral("p"), pedido}});
    // Three items make four rows, because a surcharge is stored as a row of its own. The bacon has
    // the highest sequencia, after the juice, so it is found at index 3 while its burger is at
    // index 1.
    ASSERT_EQ(linhas.linhas(), 4);
    EXPECT_EQ(linhas.valor(3, 2).toInt(), burger) << "the surcharge row hangs on the burger";
    EXPECT_EQ(linhas.valor(3, 1).toInt(), linhas.valor(1, 1).toInt()) << "and shares its item number";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(txt(linhas.valor(i, 3)), QStringLiteral("NULL")) << "held until released";
    // The typed note and the list of surcharges share one column, one per line, with a label
    // before each.
    EXPECT_EQ(linhas.valor(1, 4).toString(), QStringLiteral("OBS: sem cebola\r\nACRESC: 2 bacon"));
    // Stock leaves at launch, while the lines are still held. It does not wait for the release to
    // production.
    EXPECT_EQ(estoque(Coca), 98);
    EXPECT_EQ(estoque(Bacon), 98);
    // The name given with the launch replaces the default CLIENTE on the table and is kept in
    // capitals, accent included.
    EXPECT_EQ(ctrl->CarregarMesa(1)->Nomecliente, QStringLiteral("JOÃO"));

    // Totals: 10 + 26 + 7 = 43, commission 4.30.
    auto p = ctrl->CarregarPedido(pedido);
    EXPECT_DOUBLE_EQ(p->Valortotalproduto, 43);
    EXPECT_DOUBLE_EQ(p->Valortotalcomissao, 4.3);
    EXPECT_DOUBLE_EQ(p->ValorTotalGeral, 47.3);

    // Release to production, then a reprint of the printed ones.
    ctrl->EnviarItensProducao(pedido, {}, true, true);
    // An empty list with both switches on releases the whole order, and the surcharge row goes
    // with it, hence four and not three.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p and impressao = '0'"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              4);
    conn().executar(QStringLiteral("update produtopedido set impressao = '1' where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    // A reprint puts the line back in the queue by moving it from '1' to '0'.
    ctrl->ReimprimirItemPedido(coca);
    EXPECT_EQ(txt(valor(QStringLiteral("select impressao from produtopedido where sequencia = :s"),
                        {{QStringLiteral("s"), coca}})),
              QStringLiteral("0"));

    // Change the coke's quantity: stock follows.
    auto mudado = ctrl->CarregarItem(coca);
    // The caller supplies the new totals along with the quantity. Going from 2 to 5 cokes takes 3
    // more from stock, 98 to 95, and the products become 43 - 10 + 25 = 58.
    mudado->Quantidade = 5;
    mudado->Totalproduto = 25;
    mudado->Valortotal = 25;
    auto alt = ctrl->AlterarQuantidadeItemPedido(*mudado);
    EXPECT_EQ(alt->Acao, QStringLiteral("ALTERACAOOK")) << alt->Mensagem.toStdString();
    EXPECT_EQ(estoque(Coca), 95);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 58);

    // Cancel the burger: it and its bacon get the guide state "2" and their stock back.
    auto canc = ctrl->CancelaItem(1, pedido, burger, QStringLiteral("desistiu"));
    EXPECT_EQ(canc->Acao, QStringLiteral("Canelamento Item OK")) << canc->Mensagem.toStdString();
    EXPECT_EQ(canc->Mensagem, QStringLiteral("Produto cancelado"));
    ASSERT_TRUE(canc->Mesa && canc->Mesa->Pedido);
    // The reloaded order still lists the cancelled burger next to the coke and the juice, while
    // the bacon does not count as an item of its own.
    EXPECT_EQ(canc->Mesa->Pedido->Produtos.size(), 3u);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where (sequencia = :s or sequenciaacrescimo = :s) "
                                   "and situacao = 'Cancelado' and impressao = '2'"),
                    {{QStringLiteral("s"), burger}})
                  .toInt(),
              2);
    EXPECT_EQ(estoque(Burger), 100);
    EXPECT_EQ(estoque(Bacon), 100);
    // Cancelled lines stay in the table but leave the sum: 58 - 26 = 32, with the bacon's 6
    // already inside the 26.
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 32);

    // Transfer the juice to table 2: cancelled here, a held copy there, released to production.
    const int pedido2 = abrir(2);
    auto tr = ctrl->TransferirItem(1, 2, suco);
    EXPECT_EQ(tr->Acao, QStringLiteral("Transferencia Item OK")) << tr->Mensagem.toStdString();
    EXPECT_EQ(tr->Mensagem, QStringLiteral("Item transferido para a Mesa 2."));
    auto copia = conn().executar(QStringLiteral("select impressao, observacoes from produtopedido where codpedido = :p"),
                                 {{QStringLiteral("p"), pedido2}});
    ASSERT_EQ(copia.linhas(), 1);
    EXPECT_EQ(txt(copia.valor(0, 0)), QStringLiteral("0"));
    EXPECT_TRUE(copia.valor(0, 1).toString().endsWith(QStringLiteral(" Transferido da Mesa 1")));
    // The cancellation on table 1 gives one juice back and the copy on table 2 takes one, so the
    // stock stays where the launch left it, 100 - 1 = 99.
    EXPECT_EQ(estoque(Suco), 99);
    EXPECT_EQ(ctrl->CarregarMesa(1)->Status, QStringLiteral("ABERTA")) << "the coke is still there";

    // Transfer table 1 to the free table 3: one transfer guide, pending.
    conn().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 1"));
    // The tables arrive as text. "003" is reduced to 3, which is how both the message and the
    // guide show it.
    auto tm = ctrl->TransferirMesa(QStringLiteral("1"), QStringLiteral("003"), 0);
    EXPECT_EQ(tm->Acao, QStringLiteral("Transferenciaok"));
    EXPECT_EQ(tm->Mensagem, QStringLiteral("Mesa 1 transferida para 3"));
    auto m3 = ctrl->CarregarMesa(3);
    // Unlike an item transfer, moving a table makes no copies: the same order number now hangs on
    // table 3, so its lines keep their ids and states.
    EXPECT_EQ(m3->Codpedido, pedido);
    EXPECT_FALSE(m3->Fecharmesa) << "a bill request does not travel";
    EXPECT_EQ(ctrl->CarregarMesa(1)->Status, QStringLiteral("LIVRE"));
    auto guia = conn().executar(QStringLiteral("select mesaorigem, mesadestino, impressao, codpedido from transfmesaimpressao"));
    ASSERT_EQ(guia.linhas(), 1);
    EXPECT_EQ(guia.valor(0, 0).toString(), QStringLiteral("1"));
    EXPECT_EQ(guia.valor(0, 1).toString(), QStringLiteral("3"));
    EXPECT_EQ(guia.valor(0, 2).toInt(), 0);
    EXPECT_EQ(guia.valor(0, 3).toInt(), pedido);

    // Close and reopen.
    auto f = ctrl->Fechar(3, pedido);
    EXPECT_EQ(f->Acao, QStringLiteral("Lancamento Finalizado"));
    EXPECT_EQ(f->Mensagem, QStringLiteral("Mesa Liberada"));
    EXPECT_EQ(ctrl->CarregarMesa(3)->Status, QStringLiteral("LIVRE"));
    auto fechado = ctrl->CarregarPedido(pedido);
    EXPECT_TRUE(fechado->Fechado);
    // The customer's name is still readable from the closed order although the table is already
    // free.
    EXPECT_EQ(fechado->NomeMesaCliente, QStringLiteral("JOÃO"));
    ctrl->ReabrirMesa(3, pedido);
    EXPECT_EQ(ctrl->CarregarMesa(3)->Codpedido, pedido);
    EXPECT_FALSE(ctrl->CarregarPedido(pedido)->Fechado);
    // A notice reads table/order/event. Both are expected under table 3, where the order was
    // closed and reopened, and not under table 1, where it began.
    EXPECT_TRUE(avisos.contains(QStringLiteral("3/%1/FINALIZACAO").arg(pedido)));
    EXPECT_TRUE(avisos.contains(QStringLiteral("3/%1/ABERTURA").arg(pedido)));
}

TEST_F(MesaTeste, LancamentoPulaCanceladosNaoDuplicaLinhasDoAppEObservacoes) {
    const int pedido = abrir(1);
    ListaItens l;
    l.push_back(item(Coca, 1, 5));
    // An item already cancelled when it arrives is passed over: it gets no row, and the coke stock
    // is still 100 at the end.
    l.back()->Situacao = QStringLiteral("Cancelado");
    l.push_back(item(Suco, 1, 7));
    // Sequenciaapp and Imei together identify a row sent by a device. The second launch repeats
    // the pair, so it updates the first row, quantity 1 becoming 2, instead of adding another.
    l.back()->Sequenciaapp = 9;
    l.back()->Imei = QStringLiteral("IMEI-1");
    l.back()->Prioridade = QStringLiteral("True");
    l.back()->Observacoes = QStringLiteral("sem gelo");
    l.back()->Referencia = QStringLiteral(" maria ");
    ASSERT_TRUE(ctrl->LancarItensMesa(1, pedido, l, false, false, 0, {}, false));
    // The device sends the same row again.
    ListaItens de_novo;
    de_novo.push_back(item(Suco, 2, 7));
    de_novo.back()->Sequenciaapp = 9;
    de_novo.back()->Imei = QStringLiteral("IMEI-1");
    de_novo.back()->Prioridade = QStringLiteral("true");
    de_novo.back()->Observacoes = QStringLiteral("sem gelo");
    ASSERT_TRUE(ctrl->LancarItensMesa(1, pedido, de_novo, false, false, 0, {}, false));

    auto r = conn().executar(QStringLiteral("select codproduto, quantidade, prioridade, referencia from produtopedido "
                                            "where codpedido = :p"),
                             {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(r.linhas(), 1) << "the cancelled row is skipped and the app row updated";
    EXPECT_EQ(r.valor(0, 1).toDouble(), 2);
    // The first sending said "True", which does not count as priority, so this 1 comes from the
    // lower-case "true" of the second.
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("1"));
    // The resent item gets the id of the existing row, so the caller ends up holding the same line
    // as before.
    EXPECT_EQ(de_novo.front()->Sequencia, l[1]->Sequencia);
    EXPECT_EQ(estoque(Coca), 100);
    auto obs = conn().executar(QStringLiteral("select observacao from observacoes where codproduto = 4"));
    ASSERT_EQ(obs.linhas(), 1) << "one saved observation for both launches";
    // The note is saved for the product in capitals, and the same note launched again does not add
    // a second entry.
    EXPECT_EQ(obs.valor(0, 0).toString(), QStringLiteral("SEM GELO"));
}

TEST_F(MesaTeste, PrioridadeComTMaiusculoNaoEhPrioridade) {
    const int pedido = abrir(1);
    ListaItens l;
    l.push_back(item(Coca, 1, 5));
    l.back()->Prioridade = QStringLiteral("True");
    // Here the first flag is true, which queues the line as part of the launch, with no separate
    // call to EnviarItensProducao.
    ctrl->LancarItensMesa(1, pedido, l, true, false, 0, {}, false);
    auto r = conn().executar(QStringLiteral("select prioridade, impressao from produtopedido where sequencia = :s"),
                             {{QStringLiteral("s"), l[0]->Sequencia}});
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("0"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("0")) << "released at once";
}

TEST_F(MesaTeste, EnviarItensProducaoSegueAsDuasChaves) {
    // listados releases the lines in the list and outros the ones outside it. With three lines and
    // the coke in the list, that makes 1 and 2. outros alone with an empty list releases nothing
    // rather than all three; it takes both switches to release the whole order without a list.
    struct Caso {
        bool listados, outros;
        bool comLista;
        int liberados;
    } casos[] = {{true, false, true, 1}, {true, false, false, 0}, {false, true, true, 2},
                 {false, true, false, 0}, {true, true, false, 3}, {false, false, true, 0}};
    for (const auto& c : casos) {
        // Each case starts from no lines and a free table, so that table 1 can be opened again
        // under a new order and earlier lines do not enter the count.
        conn().executar(QStringLiteral("delete from produtopedido"));
        conn().executar(QStringLiteral("update mesa set status = 'LIVRE'"));
        const int pedido = abrir(1);
        const QList<int> s = lancar(1, pedido, {{Coca, 1, 5}, {Suco, 1, 7}, {Burger, 1, 20}});
        ctrl->EnviarItensProducao(pedido, c.comLista ? QList<int>{s[0]} : QList<int>{}, c.listados, c.outros);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p and impressao = '0'"),
                        {{QStringLiteral("p"), pedido}})
                      .toInt(),
                  c.liberados)
            << c.listados << c.outros << c.comLista;
    }
}

TEST_F(MesaTeste, LancamentoNumPedidoFechadoEhRecusadoSemGravarNada) {
    const int pedido = abrir(1);
    ASSERT_EQ(ctrl->Fechar(1, pedido)->Acao, QStringLiteral("Lancamento Finalizado"));
    ListaItens l;
    l.push_back(item(Coca, 1, 5));
    // The closed order is recognised by its number, and the launch is refused as a whole: after
    // the exception there is neither a row nor a movement in stock.
    EXPECT_THROW(ctrl->LancarItensMesa(1, pedido, l, false, false, 0, {}, false), std::runtime_error);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), 0);
    EXPECT_EQ(estoque(Coca), 100);
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
