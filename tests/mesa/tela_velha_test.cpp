// A terminal acting on what its screen showed a while ago: every operation
// checks again under its locks, refuses, and changes nothing.
#include "fixture.h"

#include "domain/venda/caixa.h"

namespace mesalto::mesa::teste_mesa {
namespace {

// Adds a text picture of the database to the table fixture, so that a test can compare the state
// before and after a refusal in a single check.
class TelaVelha : public MesaTeste {
protected:
    // Everything a refusal must leave as it was.
    QString retrato() {
        // One text per row, marked m for table, p for order, i for item and e for stock, so a free
        // table 4 gives "m4:LIVRE:0". The coalesce calls matter: in SQL a null joined to text
        // makes the whole text null, and string_agg would then skip the row. Sorting inside
        // string_agg makes equal states give equal texts, whatever order the rows are read in.
        const auto r = conn().executar(QStringLiteral(
            "select string_agg(x, ';' order by x) from ("
            "select 'm' || codmesa || ':' || status || ':' || coalesce(codpedido, 0) as x from mesa union all "
            "select 'p' || codpedido || ':' || coalesce(fechado, false) || ':' || coalesce(cancelado, false) || ':' || "
            "coalesce(valortotalproduto, 0) || ':' || coalesce(numpessoas, 0) from pedido union all "
            "select 'i' || sequencia || ':' || codpedido || ':' || situacao || ':' || quantidade || ':' || "
            "coalesce(valortotal, 0) from produtopedido union all "
            "select 'e' || codproduto || ':' || quantidade from produto) t"));
        return r.valor(0, 0).toString();
    }
};

TEST_F(TelaVelha, OperacoesSobreOQueATelaViuAntesSaoRecusadas) {
    // Table 2 absorbed into table 1; table 3 closed and opened again; table 4 closed.
    const int p1 = abrir(1), p2 = abrir(2);
    // Each block below leaves behind a code that was right once: p2 after the join, anterior after
    // table 3 was reopened with a new order, s4 after table 4 closed, and movida after its row
    // left table 1. The ASSERT lines stop the test if a step fails, since the cases would then
    // prove nothing.
    lancar(1, p1, {{Coca, 1, 5}});
    lancar(2, p2, {{Suco, 2, 7}});
    ListaMesas absorvidas;
    absorvidas.push_back(ctrl->CarregarMesa(2));
    ASSERT_EQ(ctrl->JuntarMesas(*ctrl->CarregarMesa(1), absorvidas)->Acao, QStringLiteral("Mesa Juntar OK"));
    const int anterior = abrir(3);
    ASSERT_EQ(ctrl->Fechar(3, anterior)->Acao, QStringLiteral("Lancamento Finalizado"));
    // Table 3 now has a second order, so anterior and atual share a table but just atual is
    // current.
    const int atual = abrir(3);
    const int p4 = abrir(4);
    const int s4 = lancar(4, p4, {{Burger, 1, 20}}).front();
    ASSERT_EQ(ctrl->Fechar(4, p4)->Acao, QStringLiteral("Lancamento Finalizado"));
    // A row moved from table 1 to table 3.
    const int movida = lancar(1, p1, {{Couvert, 1, 10}}).front();
    ASSERT_EQ(ctrl->TransferirItem(1, 3, movida)->Acao, QStringLiteral("Transferencia Item OK"));

    // Loads the row as stored and edits the copy, keeping the totals in step with the quantity:
    // the Burger at 20 becomes 5 x 20 = 100. Nothing is written until the copy is handed to the
    // controller.
    auto alterada = [&](int seq) {
        auto it = ctrl->CarregarItem(seq);
        it->Quantidade = 5;
        it->Totalproduto = it->Valortotal = 5 * it->Valorunitario;
        return it;
    };
    struct Caso {
        const char* nome;
        std::function<QString()> operacao;
    };
    // Reduces an answer to the refusal text, and to an empty string when the operation was
    // accepted. The pointer is read without a check, so the operation must return an object.
    auto acao = [](std::unique_ptr<TAcaoMesa> a) { return a->Acao == QLatin1String("Mensagem") ? a->Mensagem : QString(); };
    // Does the same for operations that refuse by throwing: the exception text is the refusal, and
    // a normal return gives an empty string.
    auto lancamento = [](std::function<void()> f) {
        try {
            f();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const Caso casos[] = {
        {"fechar o pedido absorvido", [&] { return acao(ctrl->Fechar(2, p2)); }},
        {"fechar o pedido absorvido pela mesa principal", [&] { return acao(ctrl->Fechar(1, p2)); }},
        {"fechar o pedido anterior da mesa", [&] { return acao(ctrl->Fechar(3, anterior)); }},
        {"reabrir sobre a mesa que tem outro pedido", [&] { return lancamento([&] { ctrl->ReabrirMesa(3, anterior); }); }},
        {"reabrir o pedido absorvido", [&] { return lancamento([&] { ctrl->ReabrirMesa(2, p2); }); }},
        {"quantidade de item de pedido fechado", [&] { return acao(ctrl->AlterarQuantidadeItemPedido(*alterada(s4))); }},
        {"valores de item de pedido fechado", [&] { return acao(ctrl->AlterarValoresItem(*alterada(s4))); }},
        {"cancelar item de pedido fechado", [&] { return acao(ctrl->CancelaItem(4, p4, s4, QStringLiteral("x"))); }},
        {"cancelar item transferido", [&] { return acao(ctrl->CancelaItem(1, p1, movida, QStringLiteral("x"))); }},
        {"quantidade de item transferido", [&] { return acao(ctrl->AlterarQuantidadeItemPedido(*alterada(movida))); }},
        {"pessoas de pedido fechado", [&] { return acao(ctrl->AlterarNumPessoas(p4, 9)); }},
        {"cliente de mesa livre", [&] { return acao(ctrl->AlterarClienteMesa(4, QStringLiteral("ZE"), {})); }},
        {"lancar no pedido absorvido", [&] {
             // The table is given as 0, so the order code p2 is what leads to the refusal: that
             // order was cancelled by the join.
             return lancamento([&] {
                 ListaItens l;
                 l.push_back(item(Coca, 1, 5));
                 ctrl->LancarItensMesa(0, p2, l, false, false, 0, {}, false);
             });
         }},
    };
    for (const auto& c : casos) {
        // The picture is taken anew for each case, so a case that does change something is
        // reported under its own name and does not make the following ones fail.
        const QString antes = retrato();
        const QString recusa = c.operacao();
        EXPECT_FALSE(recusa.isEmpty()) << c.nome;
        // A raw database error also arrives as text and would pass for a refusal. PostgreSQL
        // reports it as ERROR, or ERRO in Portuguese, so a message with either word fails the
        // case.
        EXPECT_FALSE(recusa.contains(QStringLiteral("ERRO")) || recusa.contains(QStringLiteral("ERROR"))) << c.nome;
        EXPECT_EQ(retrato(), antes) << c.nome;
    }
    // Table 3 still points to its second order, and the attempts to close or reopen the first one
    // did not close it.
    EXPECT_EQ(ctrl->CarregarMesa(3)->Codpedido, atual);
    EXPECT_FALSE(ctrl->CarregarPedido(atual)->Fechado);
    EXPECT_TRUE(ctrl->CarregarPedido(p2)->Cancelado);
}

// A paid table does not cancel: its payment and cash-book row stay with the
// open bill. Once the payment is deleted (the money handed back), cancelling
// returns the stock and reopening takes it again.
TEST_F(TelaVelha, CancelarMesaPagaRecusaEDepoisDoEstornoDevolveEstoque) {
    conn().executar(QStringLiteral("update formapagamento set descricao = 'DINHEIRO', restlivrocaixa = true, "
                                   "codplanodecontascaixa = 1"));
    // Launching takes stock at once: from 100 each, two cokes leave 98 and one burger leaves 99.
    const int p = abrir(1);
    lancar(1, p, {{Coca, 2, 5}, {Burger, 1, 20}});
    const int pg = valor(QStringLiteral("insert into pagamentoparcial (codformapagamento, codpedido, valorpago, troco, "
                                        "cancelado) values (1, :p, 15, 0, false) returning codpagamentoparcial"),
                         {{QStringLiteral("p"), p}})
                       .toInt();
    // The payment row was inserted by SQL, so its cash-book entry has to be launched separately
    // before the table counts as paid in both places.
    domain::venda::TController_LivroCaixa(conn()).LancarPagamentoParcial(pg, QStringLiteral("MESA"), QStringLiteral("1"));
    auto livro = [&] {
        return valor(QStringLiteral("select count(*) from livrocaixa where codpedido = :p"), {{QStringLiteral("p"), p}})
            .toInt();
    };
    ASSERT_EQ(livro(), 1);

    // The last argument selects how a refusal is told: true throws, false returns false. Both
    // forms are tried on the paid table, and the checks after them show that neither moved stock,
    // cash book or status.
    EXPECT_THROW(ctrl->CancelarMesa(1, QStringLiteral("desistiu"), true), std::runtime_error);
    EXPECT_FALSE(ctrl->CancelarMesa(1, QStringLiteral("desistiu"), false));
    EXPECT_EQ(livro(), 1);
    EXPECT_DOUBLE_EQ(estoque(Coca), 98);
    EXPECT_EQ(ctrl->CarregarMesa(1)->Status, QStringLiteral("ABERTA"));
    EXPECT_FALSE(ctrl->CarregarPedido(p)->Cancelado);

    // the payment deleted as the payment screens delete it
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), pg}});
    // Deleting a payment takes two steps here, flagging the row as cancelled and removing its
    // cash-book entry. With both done the same cancellation goes through.
    domain::venda::TController_LivroCaixa(conn()).ExcluirPorPagamentoParcial(pg);
    EXPECT_TRUE(ctrl->CancelarMesa(1, QStringLiteral("desistiu"), true));
    EXPECT_EQ(livro(), 0);
    EXPECT_DOUBLE_EQ(estoque(Coca), 100);
    EXPECT_DOUBLE_EQ(estoque(Burger), 100);
    EXPECT_EQ(ctrl->CarregarMesa(1)->Status, QStringLiteral("LIVRE"));
    auto cancelado = ctrl->CarregarPedido(p);
    // Cancelling also closes the order, so code that looks for open orders need not test both
    // flags.
    EXPECT_TRUE(cancelado->Cancelado && cancelado->Fechado);
    EXPECT_EQ(cancelado->MotivoCancelamentoPedido, QStringLiteral("desistiu"));
    // Nothing more to cancel: a stale screen gets the message.
    EXPECT_FALSE(ctrl->CancelarMesa(1, QStringLiteral("de novo"), false));
    EXPECT_THROW(ctrl->CancelarMesa(1, QStringLiteral("de novo"), true), std::runtime_error);

    // Reopening works on the cancelled order because table 1 is free again; with another order on
    // the table it is refused, as the cases of the previous test show.
    ctrl->ReabrirMesa(1, p);
    EXPECT_EQ(livro(), 0) << "a deleted payment stays out of the cash book";
    EXPECT_DOUBLE_EQ(estoque(Coca), 98) << "the live rows take their stock again";
    EXPECT_DOUBLE_EQ(estoque(Burger), 99);
    EXPECT_EQ(ctrl->CarregarMesa(1)->Codpedido, p);
    EXPECT_FALSE(ctrl->CarregarPedido(p)->Cancelado);
}

TEST_F(TelaVelha, PessoasEClienteDeMesaAberta) {
    const int p = abrir(1);
    auto n = ctrl->AlterarNumPessoas(p, 6);
    EXPECT_EQ(n->Acao, QStringLiteral("NumPessoas Alterada"));
    EXPECT_EQ(ctrl->CarregarPedido(p)->Numpessoas, 6);
    auto c = ctrl->AlterarClienteMesa(1, QStringLiteral("joão"), QStringLiteral("1199"));
    EXPECT_EQ(c->Acao, QStringLiteral("Cliente Alterado"));
    auto m = ctrl->CarregarMesa(1);
    // The name is stored in upper case, accented letters included.
    EXPECT_EQ(m->Nomecliente, QStringLiteral("JOÃO"));
    EXPECT_EQ(m->TelefoneCliente, QStringLiteral("1199"));
    // With the location setting the name goes to the second column.
    conn().executar(QStringLiteral("update configuracao set utilizarlocalizacaorestaurante = true"));
    conn().executar(QStringLiteral("update configuracao2 set app_informartelefoneclienteaberturamesa = true"));
    ctrl->AlterarClienteMesa(1, QStringLiteral("ana"), {});
    m = ctrl->CarregarMesa(1);
    EXPECT_EQ(m->NomeCliente2, QStringLiteral("ANA"));
    // The first column keeps the name from the earlier call, so the setting moves where the new
    // name is written and does not clear the old place.
    EXPECT_EQ(m->Nomecliente, QStringLiteral("JOÃO"));
    // A notice is table, order and kind joined by slashes, so order 12 would give
    // "1/12/ATUALIZACAO". The check is satisfied by one matching notice, whichever of the changes
    // above sent it.
    EXPECT_TRUE(avisos.contains(QStringLiteral("1/%1/ATUALIZACAO").arg(p)));
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
