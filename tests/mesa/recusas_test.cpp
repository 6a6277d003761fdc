/*
 * Drives the table controller into operations it must refuse and checks the exact word and text of
 * the answer, then that the database is unchanged. Each test opens tables and launches rows
 * through the fixture helpers, which return the order code and the row sequences that the later
 * calls need. Some states are written straight into the tables by SQL, so the controller meets
 * rows it did not create in that test. The last two tests cover a launch that fails halfway and
 * the lookup of tables by name.
 */
#include "fixture.h"

namespace mesalto::mesa::teste_mesa {
namespace {

TEST_F(MesaTeste, CadaRecusaTemSuaPalavraESeuTexto) {
    const int p1 = abrir(1, 1);
    abrir(2, 1);
    // Each entry is product, quantity and unit value, and the returned sequences follow the launch
    // order, so s[0] is the coke and s[1] the juice.
    const QList<int> s = lancar(1, p1, {{Coca, 1, 5}, {Suco, 1, 7}});
    // An add-on row of a built-to-order item under the coke.
    conn().executar(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, totalproduto, "
                                   "valortotal, situacao, seq_principal_adicional) values (:p, 4, 1, 1, 1, 'Válido', :s)"),
                    {{QStringLiteral("p"), p1}, {QStringLiteral("s"), s[0]}});
    // The add-on was inserted last, so the highest sequence is its own. It hangs from s[0] through
    // seq_principal_adicional, which is what makes it a subitem in the cases below.
    const int adicional = valor(QStringLiteral("select max(sequencia) from produtopedido")).toInt();

    // The operation is stored as a function and not as a result, so a case runs when the loop
    // reaches it and its name is at hand if it fails.
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<TAcaoMesa>()> operacao;
        QString acao;
        QString mensagem;
    };
    // The cases share one database and run in this order. Tables 1 and 2 are open, 3 and 4 are
    // free and 99 does not exist, and a case that alters a setting or flag must put it back before
    // it returns. The lambdas capture by reference, which holds because the loop runs while s, p1
    // and adicional are still in scope.
    const Caso casos[] = {
        {"abrir mesa com pedido", [&] { return ctrl->AbrirMesa(1, 1, 1, {}, {}, {}); }, QStringLiteral("Mensagem"),
         QStringLiteral("Já existe pedido aberto para esta Mesa, atualize a lista!")},
        {"mesa de outro vendedor",
         [&] {
             // The order belongs to attendant 1 and attendant 2 tries to enter, which is refused
             // while this setting is on. It is switched off again before returning, or the cases
             // that follow would run under it.
             config(QStringLiteral("mesafuncionario"), true);
             auto r = ctrl->PodeEntrarMesa(1, 2);
             config(QStringLiteral("mesafuncionario"), false);
             return r;
         },
         QStringLiteral("Senha Entrar Mesa"), QStringLiteral("Está Mesa já foi aberta por outro vendedor.")},
        {"conta pedida",
         [&] {
             conn().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 2"));
             // The answer is kept before the flag is lifted. Table 2 is a transfer and join target
             // further down, and a bill still asked there could change which refusal those cases
             // get.
             auto r = ctrl->PodeEntrarMesa(2, 1);
             ctrl->LiberarMesaLancamento(2);
             return r;
         },
         QStringLiteral("Mensagem"),
         QStringLiteral("Está Mesa já pediu a conta. É preciso liberar no caixa para continuar consumindo.")},
        {"item para a mesma mesa", [&] { return ctrl->TransferirItem(1, 1, s[0]); }, QStringLiteral("Mensagem"),
         QStringLiteral("O item já está nesta Mesa.")},
        {"origem livre", [&] { return ctrl->TransferirItem(3, 1, s[0]); }, QStringLiteral("Mensagem"),
         QStringLiteral("Mesa de origem não está aberta.")},
        {"destino livre", [&] { return ctrl->TransferirItem(1, 3, s[0]); }, QStringLiteral("Mensagem"),
         QStringLiteral("Mesa de destino não está aberta.")},
        {"subitem transferido", [&] { return ctrl->TransferirItem(1, 2, adicional); }, QStringLiteral("Mensagem"),
         QStringLiteral("Este é um subitem: transfira o item principal, e ele vai com a estrutura inteira.")},
        {"item de outra mesa", [&] { return ctrl->TransferirItem(2, 1, s[0]); }, QStringLiteral("Mensagem"),
         QStringLiteral("Item não encontrado na Mesa 2.")},
        {"subitem cancelado", [&] { return ctrl->CancelaItem(1, p1, adicional, QStringLiteral("x")); },
         QStringLiteral("Mensagem"),
         QStringLiteral("Item nao pode ser cancelado individualmente — e subitem do principal sequencia=%1. Cancele o "
                        "principal pra cancelar a estrutura inteira.")
             .arg(s[0])},
        {"mesa para mesa ocupada", [&] { return ctrl->TransferirMesa(QStringLiteral("1"), QStringLiteral("2"), 0); },
         QStringLiteral("Mensagem"), QStringLiteral("Mesa de Destino não está Livre!")},
        {"mesa livre transferida", [&] { return ctrl->TransferirMesa(QStringLiteral("3"), QStringLiteral("4"), 0); },
         QStringLiteral("Mensagem"), QStringLiteral("Somente Mesa ABERTA pode ser transferida!")},
        {"destino inexistente", [&] { return ctrl->TransferirMesa(QStringLiteral("1"), QStringLiteral("99"), 0); },
         QStringLiteral("Mensagem"), QStringLiteral("Mesa não encontrada!")},
        {"junção com mesa livre",
         [&] {
             // Table 3 is free, so it is refused as a table to add although the main table 1 is
             // valid. The message starts with the table concerned, since a list may hold several.
             ListaMesas l;
             l.push_back(ctrl->CarregarMesa(3));
             return ctrl->JuntarMesas(*ctrl->CarregarMesa(1), l);
         },
         QStringLiteral("Mensagem"), QStringLiteral("Mesa: 3\nSomente Mesa ABERTA pode ser adicionada")},
        {"junção consigo mesma",
         [&] {
             ListaMesas l;
             l.push_back(ctrl->CarregarMesa(1));
             return ctrl->JuntarMesas(*ctrl->CarregarMesa(1), l);
         },
         QStringLiteral("Mensagem"), QStringLiteral("Mesa: 1\nUma Mesa não pode ser juntada com ela mesma.")},
        {"junção inexistente", [&] { return ctrl->DesfazerJuncao(999); }, QStringLiteral("Mensagem"),
         QStringLiteral("Junção não encontrada: ela foi feita antes da atualização, ou o registro dela ficou "
                        "incompleto.")},
        {"validar junção por nome", [&] { return ctrl->ValidarMesaJuncaoPorNome(QStringLiteral("4")); },
         QStringLiteral("Mensagem"), QStringLiteral("Somente Mesa ABERTA pode ser adicionada")},
    };
    for (const auto& c : casos) {
        auto r = c.operacao();
        // A fatal check, because the next two lines dereference the pointer.
        ASSERT_TRUE(r) << c.nome;
        EXPECT_EQ(r->Acao, c.acao) << c.nome;
        EXPECT_EQ(r->Mensagem, c.mensagem) << c.nome;
    }
    // None of them changed the tables or the rows.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where situacao = 'Válido'")).toInt(), 3);
    // Tables 1 and 2 are still the open ones. The row count above is the coke, the juice and the
    // add-on, so a refused transfer or cancellation has not touched the subitem either.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from mesa where status = 'ABERTA'")).toInt(), 2);
    // The accepted counterpart of the last case: "02" is found as table 2, which is open, so the
    // refusal of "4" comes from its state and not from the lookup.
    EXPECT_EQ(ctrl->ValidarMesaJuncaoPorNome(QStringLiteral("02"))->Acao, QStringLiteral("Get Mesa Juntar OK"));
}

TEST_F(MesaTeste, PagamentosProtegemCancelamentoEAlteracao) {
    const int p = abrir(1);
    const QList<int> s = lancar(1, p, {{Couvert, 1, 10}, {Coca, 9, 5}});
    // 55.00 worth with no commission on the couvert: 10 + 45 + 4.50.
    conn().executar(QStringLiteral("insert into pagamentoparcial (codformapagamento, codpedido, valorpago, troco) values (1, :p, 50, 0)"),
                    {{QStringLiteral("p"), p}});
    // Cancelling the couvert takes 10 off 59.50 and leaves 49.50, less than the 50 already paid,
    // so it is refused.
    auto r = ctrl->CancelaItem(1, p, s[0], QStringLiteral("x"));
    EXPECT_EQ(r->Mensagem, QStringLiteral("Impossível cancelar este item pois a mesa já possui um pagamento e cancelar o "
                                          "item resultaria em um valor pago superior ao total dos itens restantes."));
    // Paid 49.50: exactly what is left, within the tolerance.
    conn().executar(QStringLiteral("update pagamentoparcial set valorpago = 49.505"));
    // The payment sent is 49.505, half a cent above the remaining 49.50, and the cancellation
    // still passes.
    EXPECT_EQ(ctrl->CancelaItem(1, p, s[0], QStringLiteral("x"))->Acao, QStringLiteral("Canelamento Item OK"));

    // A row paid by item cannot be cancelled; an unpaid assignment is discarded.
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true"));
    // The partial payment was cancelled just above so that the amount check cannot refuse first;
    // what is left to block the coke is this paid share of the row.
    conn().executar(QStringLiteral("insert into pagamentoprodutopedido (sequencia, codpedido, pago) values (:s, :p, true)"),
                    {{QStringLiteral("s"), s[1]}, {QStringLiteral("p"), p}});
    EXPECT_EQ(ctrl->CancelaItem(1, p, s[1], QStringLiteral("x"))->Mensagem,
              QStringLiteral("Impossível realizar esta operação pois o item (ou parte dele) já possui um pagamento."));
    conn().executar(QStringLiteral("update pagamentoprodutopedido set pago = false"));
    EXPECT_EQ(ctrl->CancelaItem(1, p, s[1], QStringLiteral("x"))->Acao, QStringLiteral("Canelamento Item OK"));
    // The share was still there with pago false when the coke was cancelled, so the cancellation
    // itself must have removed it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido")).toInt(), 0);

    // Lowering a value below what was paid is refused; raising it passes.
    const QList<int> n = lancar(1, p, {{Suco, 1, 7}});
    conn().executar(QStringLiteral("insert into pagamentoparcial (codformapagamento, codpedido, valorpago, troco) values (1, :p, 7, 0)"),
                    {{QStringLiteral("p"), p}});
    // Both earlier rows are cancelled by now, so the juice alone stands against the payment of 7.
    // At 5, or 5.50 with commission, it no longer covers the payment; at 9 it does.
    auto it = ctrl->CarregarItem(n[0]);
    it->Totalproduto = it->Valortotal = 5;
    EXPECT_EQ(ctrl->AlterarValoresItem(*it)->Mensagem,
              QStringLiteral("Impossível alterar este item pois a mesa já possui um pagamento e alterar o item "
                             "resultaria em um valor pago superior ao total dos itens restantes."));
    it->Totalproduto = it->Valortotal = 9;
    EXPECT_EQ(ctrl->AlterarValoresItem(*it)->Acao, QStringLiteral("ALTERACAOOK"));
    // The order total counts the juice alone: the cancelled couvert and coke are out of it, and so
    // is the commission.
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(p)->Valortotalproduto, 9);
}

// The valid juice goes first in the list and the unknown product second, so the failure comes when
// there is already work to undo. Afterwards the order must hold just the coke: one row, a total of
// 5 and the juice stock still at 100.
TEST_F(MesaTeste, FalhaNoMeioDeUmaOperacaoNaoDeixaNadaPelaMetade) {
    const int p = abrir(1);
    lancar(1, p, {{Coca, 1, 5}});
    ListaItens l;
    l.push_back(item(Suco, 1, 7));
    l.push_back(item(999, 1, 7)); // no such product: its stock movement fails after the rows were written
    EXPECT_ANY_THROW(ctrl->LancarItensMesa(1, p, l, false, false, 0, {}, false));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), 1);
    EXPECT_EQ(estoque(Suco), 100);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(p)->Valortotalproduto, 5);
}

TEST_F(MesaTeste, CarregarMesaPorNomeLeONumero) {
    // With code 0 the name is the key, and it is compared as a number: "003" finds table 3, while
    // "A" finds nothing.
    EXPECT_EQ(ctrl->CarregarMesa(0, QStringLiteral("003"))->Codmesa, 3);
    EXPECT_EQ(ctrl->CarregarMesa(0, QStringLiteral("A"))->Codmesa, 0);
    // An unknown table comes back as an object with code 0 and an empty status, not as a null
    // pointer, so callers test Codmesa. NomeMesa has no such empty answer and throws instead.
    auto nada = ctrl->CarregarMesa(77);
    EXPECT_EQ(nada->Codmesa, 0);
    EXPECT_TRUE(nada->Status.isEmpty());
    EXPECT_THROW(ctrl->NomeMesa(77), std::out_of_range);
    EXPECT_EQ(ctrl->CodigoMesaPorNome(QStringLiteral("05")), 5);
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
