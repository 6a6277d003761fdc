/*
 * Joins tables into table 1 through the controller and then undoes the join, comparing what the
 * database holds at each stage. Rows are set up partly through the fixture and partly by direct
 * SQL, which puts print states, payments and table flags exactly where a case needs them. The
 * joined lines live on as copies in table 1's order, while the absorbed order keeps its own rows,
 * so undoing means cancelling the copies and reviving the originals. The id needed for the undo
 * comes from ListarJuncoes, which therefore has to run between JuntarMesas and DesfazerJuncao.
 */
#include "fixture.h"

namespace mesalto::mesa::teste_mesa {
namespace {

// Follows one join there and back. Everything table 2 had before (order, closing flag, customer
// name, payment, last-item time, print states) must return to the same values, so a field added to
// the join needs its counterpart in the undo.
TEST_F(MesaTeste, JuntarEDesfazerDevolveOConsumoAMesaAbsorvida) {
    const int p1 = abrir(1, 1, 3);
    const int p2 = abrir(2, 1, 2);
    lancar(1, p1, {{Coca, 1, 5}});
    const QList<int> s2 = lancar(2, p2, {{Suco, 2, 7}, {Burger, 1, 20}});
    conn().executar(QStringLiteral("insert into pagamentoparcial (codformapagamento, codpedido, valorpago, troco) values (1, :p, 10, 0)"),
                    {{QStringLiteral("p"), p2}});
    conn().executar(QStringLiteral("update mesa set fecharmesa = true, nomecliente = 'ZECA' where codmesa = 2"));
    // Read before the join so that the undo can be held to the exact earlier timestamp; a fresh
    // "now" written on reopening would fail the comparison.
    const QVariant ultimo = valor(QStringLiteral("select dataultimoitem from mesa where codmesa = 2"));
    // The juice printed; the burger queued, its ticket taken by CUPS, not marked yet.
    conn().executar(QStringLiteral("update produtopedido set impressao = '1' where sequencia = :s"), {{QStringLiteral("s"), s2[0]}});
    conn().executar(QStringLiteral("update produtopedido set impressao = '0' where sequencia = :s"), {{QStringLiteral("s"), s2[1]}});
    conn().executar(QStringLiteral("insert into impressao_papel (tabela, documento, sequencia, estado, papel, "
                                   "impressora_id, situacao, titulo) values ('produtopedido', :p, :s, '0', "
                                   "'PRODUCAO', 1, 'ENTREGUE', 'ProducaoMesa x')"),
                    {{QStringLiteral("p"), p2}, {QStringLiteral("s"), s2[1]}});
    // Turns SQL NULL into the text "NULL", which keeps a row that asks for no printing distinct
    // from '0' (queued) and '1' (printed) in the comparisons.
    auto estado = [&](int seq) {
        const QVariant v = valor(QStringLiteral("select impressao from produtopedido where sequencia = :s"),
                                 {{QStringLiteral("s"), seq}});
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    };
    // Gives "order/line" when there is exactly one paper row, otherwise the row count. A lost
    // paper reads "0" and a duplicated one "2", so neither can match the expected pair.
    auto papel = [&]() {
        const auto r = conn().executar(QStringLiteral("select documento, sequencia from impressao_papel"));
        return r.linhas() == 1 ? QStringLiteral("%1/%2").arg(r.valor(0, 0).toInt()).arg(r.valor(0, 1).toInt())
                               : QString::number(r.linhas());
    };

    ListaMesas absorvidas;
    // Loaded after the SQL updates above, so the object handed to the join carries the closing
    // flag and the customer name.
    absorvidas.push_back(ctrl->CarregarMesa(2));
    auto j = ctrl->JuntarMesas(*ctrl->CarregarMesa(1), absorvidas);
    ASSERT_EQ(j->Acao, QStringLiteral("Mesa Juntar OK")) << j->Mensagem.toStdString();
    EXPECT_EQ(j->Mensagem, QStringLiteral("Mesa Juntada com sucesso!"));

    auto principal = ctrl->CarregarPedido(p1);
    // 3 people at table 1 plus 2 from table 2.
    EXPECT_EQ(principal->Numpessoas, 5);
    EXPECT_EQ(principal->Situacao, QStringLiteral("JUNTOU DA Mesa: 2"));
    EXPECT_DOUBLE_EQ(principal->Valortotalproduto, 5 + 14 + 20);
    // Each copy in its row's print state: the printed juice stays printed, the
    // queued burger's ticket prints from table 1, once (its paper went with it).
    const int sucoCopia = valor(QStringLiteral("select sequencia from produtopedido where codpedido = :p "
                                               "and codmesaorigem = 2 and codproduto = :c"),
                                {{QStringLiteral("p"), p1}, {QStringLiteral("c"), Suco}})
                              .toInt();
    // The origin table and the product together pick out the copy; its sequence is a new one,
    // different from s2[1] in the absorbed order.
    const int burgerCopia = valor(QStringLiteral("select sequencia from produtopedido where codpedido = :p "
                                                 "and codmesaorigem = 2 and codproduto = :c"),
                                  {{QStringLiteral("p"), p1}, {QStringLiteral("c"), Burger}})
                                .toInt();
    EXPECT_EQ(estado(sucoCopia), QStringLiteral("1"));
    EXPECT_EQ(estado(burgerCopia), QStringLiteral("0"));
    // The paper row was moved, not duplicated: its document is now table 1's order and its line is
    // the burger's copy.
    EXPECT_EQ(papel(), QStringLiteral("%1/%2").arg(p1).arg(burgerCopia));
    EXPECT_EQ(estado(s2[0]), QStringLiteral("1"));
    EXPECT_EQ(estado(s2[1]), QStringLiteral("NULL")) << "the absorbed row no longer asks for its ticket";
    auto absorvido = ctrl->CarregarPedido(p2);
    EXPECT_TRUE(absorvido->Fechado && absorvido->Cancelado);
    EXPECT_EQ(absorvido->Situacao, QStringLiteral("JUNTOU NA Mesa: 1"));
    EXPECT_EQ(ctrl->CarregarMesa(2)->Status, QStringLiteral("LIVRE"));
    // The payment of 10 follows the consumption to the receiving order, so what was already paid
    // still counts there.
    EXPECT_EQ(valor(QStringLiteral("select codpedido from pagamentoparcial")).toInt(), p1);
    EXPECT_EQ(estoque(Suco), 98) << "stock returned and taken again";
    EXPECT_TRUE(avisos.contains(QStringLiteral("2/%1/CANCELAMENTO").arg(p2)));

    QVector<TJuncaoResumo> lista;
    ctrl->ListarJuncoes(lista, 1);
    // An assertion that stops the test, because the lines below index lista[0].
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].NomeOrigem, QStringLiteral("2"));
    EXPECT_TRUE(lista[0].Livre);
    // Only what came from table 2 counts: 2 × 7 + 20 = 34. Table 1's own 5 stays out.
    EXPECT_DOUBLE_EQ(lista[0].Total, 34);
    // The count is of lines, not of units: two juices and one burger are 3 units but 2 items.
    EXPECT_EQ(lista[0].Itens, QStringLiteral("Suco, Burger · 2 itens"));
    EXPECT_EQ(lista[0].Pessoas, 2);

    auto d = ctrl->DesfazerJuncao(lista[0].Id);
    ASSERT_EQ(d->Acao, QStringLiteral("Desfazer Juncao OK")) << d->Mensagem.toStdString();
    EXPECT_EQ(d->Mensagem, QStringLiteral("Mesa 2 voltou com o consumo dela."));
    auto m2 = ctrl->CarregarMesa(2);
    EXPECT_EQ(m2->Status, QStringLiteral("ABERTA"));
    EXPECT_EQ(m2->Codpedido, p2);
    EXPECT_TRUE(m2->Fecharmesa);
    EXPECT_EQ(m2->Nomecliente, QStringLiteral("ZECA"));
    // Reopening must put back the stored moment of the last item rather than stamp the time of the
    // undo.
    EXPECT_EQ(valor(QStringLiteral("select dataultimoitem from mesa where codmesa = 2")), ultimo);
    EXPECT_FALSE(ctrl->CarregarPedido(p2)->Cancelado);
    EXPECT_EQ(valor(QStringLiteral("select codpedido from pagamentoparcial")).toInt(), p2);
    principal = ctrl->CarregarPedido(p1);
    EXPECT_EQ(principal->Numpessoas, 3);
    EXPECT_TRUE(principal->Situacao.isEmpty());
    // With both copies cancelled, only the Coca launched on table 1 itself remains: 39 − 34 = 5.
    EXPECT_DOUBLE_EQ(principal->Valortotalproduto, 5);
    // The copies are kept as cancelled rows with their own reason, not deleted, so both can still
    // be counted in table 1's order.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p and situacao = 'Cancelado' "
                                   "and motivocancelamento = 'Junção desfeita'"),
                    {{QStringLiteral("p"), p1}})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(p2)->Valortotalproduto, 34);
    EXPECT_EQ(estoque(Suco), 98) << "the absorbed rows hold their stock again";
    // Both stock flags are checked because a balance of 98 alone would not show which rows hold
    // the units: the originals must be marked as taken and no longer as returned.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where sequencia = any(cast(:s as int[])) "
                                   "and baixouestoque and not voltouestoque"),
                    {{QStringLiteral("s"), QStringLiteral("{%1,%2}").arg(s2[0]).arg(s2[1])}})
                  .toInt(),
              2);
    // The queued ticket comes back with its row (and its paper); the copies ask for nothing.
    EXPECT_EQ(estado(s2[0]), QStringLiteral("1"));
    EXPECT_EQ(estado(s2[1]), QStringLiteral("0"));
    EXPECT_EQ(estado(burgerCopia), QStringLiteral("NULL"));
    EXPECT_EQ(papel(), QStringLiteral("%1/%2").arg(p2).arg(s2[1]));
    // The same id a second time is refused, which keeps a repeated request from reviving rows or
    // moving stock twice.
    EXPECT_EQ(ctrl->DesfazerJuncao(lista[0].Id)->Mensagem, QStringLiteral("Esta junção já foi desfeita."));
}

// Provokes the refusals one after another on a single join. Each obstacle is removed before the
// next is created, so every message can only come from the cause just set up.
TEST_F(MesaTeste, DesfazerJuncaoRecusaQuandoAlgoMudouDepois) {
    const int p1 = abrir(1);
    const int p2 = abrir(2);
    lancar(2, p2, {{Suco, 1, 7}});
    ListaMesas l;
    l.push_back(ctrl->CarregarMesa(2));
    ASSERT_EQ(ctrl->JuntarMesas(*ctrl->CarregarMesa(1), l)->Acao, QStringLiteral("Mesa Juntar OK"));
    QVector<TJuncaoResumo> lista;
    const int id = ctrl->ListarJuncoes(lista, 1).value(0).Id;
    // Nothing was launched on table 1 itself, so the copy is the only line of its order and the
    // query needs no filter by origin.
    const int copia = valor(QStringLiteral("select sequencia from produtopedido where codpedido = :p"),
                            {{QStringLiteral("p"), p1}})
                          .toInt();

    // Table 2 opened again meanwhile.
    const int outro = abrir(2);
    EXPECT_EQ(ctrl->DesfazerJuncao(id)->Mensagem,
              QStringLiteral("A Mesa 2 está ocupada: ela precisa estar livre para receber o consumo de volta."));
    // Frees table 2 again; otherwise its occupation would still be an obstacle when the changed
    // quantity is tested.
    ctrl->Fechar(2, outro);
    // A copy whose quantity changed.
    conn().executar(QStringLiteral("update produtopedido set quantidade = 2 where sequencia = :s"),
                    {{QStringLiteral("s"), copia}});
    EXPECT_EQ(ctrl->DesfazerJuncao(id)->Mensagem,
              QStringLiteral("O item Suco, que veio da Mesa 2, foi alterado na Mesa 1 depois da junção (quantidade ou "
                             "valor)."));
    conn().executar(QStringLiteral("update produtopedido set quantidade = 1 where sequencia = :s"),
                    {{QStringLiteral("s"), copia}});
    // The principal received more than it keeps without the copies.
    conn().executar(QStringLiteral("insert into pagamentoparcial (codformapagamento, codpedido, valorpago, troco) values (1, :p, 1234.5, 0)"),
                    {{QStringLiteral("p"), p1}});
    // Without the copy worth 7, table 1 keeps 0,00, so a received 1.234,50 could not be covered by
    // what stays. The message also pins the Brazilian number format.
    EXPECT_EQ(ctrl->DesfazerJuncao(id)->Mensagem,
              QStringLiteral("A Mesa 1 já recebeu R$ 1.234,50, mais do que fica nela sem o consumo da Mesa 2 (R$ 0,00). "
                             "Estorne um pagamento antes de desfazer."));
    // A cancelled copy.
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true"));
    // With the payment marked as cancelled just above, the received amount no longer blocks the
    // undo, and cancelling the copy becomes the only obstacle left.
    ASSERT_EQ(ctrl->CancelaItem(1, p1, copia, QStringLiteral("x"))->Acao, QStringLiteral("Canelamento Item OK"));
    EXPECT_EQ(ctrl->DesfazerJuncao(id)->Mensagem,
              QStringLiteral("O item Suco, que veio da Mesa 2, foi cancelado ou transferido na Mesa 1 depois da junção."));
}

// Covers the short item text of a join, and the order's note when two tables are joined in one
// call and only one of them goes back.
TEST_F(MesaTeste, ListarJuncoesResumeOsItens) {
    const int p1 = abrir(1);
    const int p2 = abrir(2);
    const int p3 = abrir(3);
    lancar(2, p2, {{Coca, 1, 5}, {Coca, 1, 5}, {Suco, 1, 7}, {Burger, 1, 20}});
    lancar(3, p3, {{Suco, 1, 7}});
    // Renamed after the launch but before the join, and the summary is expected to show the new
    // spelling.
    conn().executar(QStringLiteral("update produto set descricao = 'coca' where codproduto = 1"));
    ListaMesas l;
    l.push_back(ctrl->CarregarMesa(2));
    l.push_back(ctrl->CarregarMesa(3));
    ASSERT_EQ(ctrl->JuntarMesas(*ctrl->CarregarMesa(1), l)->Acao, QStringLiteral("Mesa Juntar OK"));
    EXPECT_EQ(ctrl->CarregarPedido(p1)->Situacao, QStringLiteral("JUNTOU DA Mesa: 2, 3"));
    QVector<TJuncaoResumo> lista;
    ctrl->ListarJuncoes(lista, 1);
    ASSERT_EQ(lista.size(), 2);
    // Repeated products are named once, at most two names are shown, and the ellipsis stands for
    // the rest: Coca, Coca, Suco, Burger gives two names and a count of 4 lines. Names keep the
    // launch order; by alphabet Burger would come first.
    EXPECT_EQ(lista[0].Itens, QStringLiteral("coca, Suco… · 4 itens"));
    // A single line is shown by its name alone, without the count.
    EXPECT_EQ(lista[1].Itens, QStringLiteral("Suco"));
    ASSERT_EQ(ctrl->DesfazerJuncao(lista[1].Id)->Acao, QStringLiteral("Desfazer Juncao OK"));
    // Undoing one join removes just that table from the note; table 2 is still joined and stays
    // listed.
    EXPECT_EQ(ctrl->CarregarPedido(p1)->Situacao, QStringLiteral("JUNTOU DA Mesa: 2"));
    EXPECT_TRUE(ctrl->ListarJuncoes(lista, 2).isEmpty()) << "table 2 is free";
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
