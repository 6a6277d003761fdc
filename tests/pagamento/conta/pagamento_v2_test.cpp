/*
 * Exercises TPagamentoRestV2, the account behind table and delivery payments, together with the
 * rows it leaves in the database. An account is normally loaded with CarregarContaV2 and then paid
 * through InserirPagamentoV2, which returns the new payment's code, or 0 with the reason in msg;
 * an empty msg means the payment was ignored without a word. Closing, deletion, credit, the cash
 * book and commission are checked both through the object's figures and through SQL. Second
 * instances, some on a connection of their own, play another terminal.
 */
#include "fixture.h"

#include "domain/venda/caixa.h"
#include "plataforma/nucleo/relogio.h"

#include <chrono>
#include <optional>
#include <thread>

namespace mesalto::pagamento::teste_conta {
namespace {

using mesa::teste_mesa::Burger;

// Covers what makes an account settled and which payments the insertion lets in. Being settled
// takes a payment as well as a remainder of zero, otherwise a table without consumption would look
// paid as soon as it is opened.
TEST_F(ContaTeste, QuitacaoSoComPagamentoEPortaDeInsercao) {
    QString msg;
    // Total 0: not settled without a payment; one payment of 0 settles it; a second is ignored.
    const int zero = abrir(1);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, zero);
    EXPECT_FALSE(pg->ContaQuitada());
    EXPECT_GT(pg->InserirPagamentoV2(Dinheiro, Currency(), nullptr, msg), 0) << msg.toStdString();
    EXPECT_TRUE(pg->ContaQuitada());
    EXPECT_EQ(pg->InserirPagamentoV2(Dinheiro, Currency(), nullptr, msg), 0);
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), zero), 1);

    const int pedido = mesaCom(2, 10);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // The cases run in order against one account of 10 and depend on each other: the final 1 is
    // refused because 9.996 has just settled the bill, as the missing 0.004 is below half a cent.
    // The card's 11 fails for exceeding what is owed, not for the form itself.
    struct Caso {
        const char* valor;
        int forma;
        bool entra;
        const char* mensagem;
    } casos[] = {
        {"-1", Dinheiro, false, "Não é possível pagar valor negativo!"},
        {"0", Dinheiro, false, ""},                 // zero while owing: ignored silently
        {"11", Cartao, false, "Valor acima"},       // a card gives no change
        {"9.996", Cartao, true, ""},                // leaves 0.004: settled
        {"1", Dinheiro, false, "Esta conta ja esta totalmente paga"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const int cod = pg->InserirPagamentoV2(c.forma, R(c.valor), nullptr, msg);
        EXPECT_EQ(cod > 0, c.entra);
        // An empty expected text demands an empty msg. The variable still holds the previous
        // case's sentence, so this also proves that the insertion clears it.
        if (*c.mensagem)
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        else
            EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
    }
    EXPECT_TRUE(pg->ContaQuitada());
    // The account is settled here, so just the refusal is checked; the sentence for an unknown
    // form is checked further down, once the account is open again.
    EXPECT_EQ(pg->InserirPagamentoV2(99, R("1"), nullptr, msg), 0);

    // All payments deleted: open again, and deleted rows stay cancelled.
    const int cod = pg->DM().TabPagamento.FieldByName(QStringLiteral("codpagamentoparcial")).AsInteger();
    // The code was taken from the payment dataset's current row, and 9.996 is the one payment that
    // got in. Deleting it brings the remainder back to the full 10.
    pg->ExcluirPagamentoV2(cod);
    EXPECT_FALSE(pg->ContaQuitada());
    EXPECT_EQ(pg->ValorRestante(), R("10"));
    // A deletion marks the row as cancelled and does not remove it, so queries over payments have
    // to filter on that column.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where codpedido = :p and cancelado"),
                    {{QStringLiteral("p"), pedido}}).toInt(), 1);
    EXPECT_EQ(pg->InserirPagamentoV2(99, R("1"), nullptr, msg), 0);
    EXPECT_EQ(msg, QString::fromUtf8("Forma de pagamento não localizada."));
}

// The screen read the bill open; another terminal settled it before this
// payment: nothing goes in, and the operator is told why.
TEST_F(ContaTeste, ContaQuitadaEmOutroTerminalRecusaDizendoPorque) {
    const int pedido = mesaCom(3, 40);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // A connection of its own makes this a separate database session, as a second terminal would
    // be. It is declared before the object that uses it, so it is destroyed after it.
    auto outraConexao = banco().novaConexao();
    TPagamentoRestV2 outro(*outraConexao, ctxPg);
    // Both objects load the bill while it is open. From the next payment on, what pg holds in
    // memory is out of date, and that is the situation under test.
    outro.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    QString msg;
    ASSERT_GT(outro.InserirPagamentoV2(Cartao, R("40"), nullptr, msg), 0) << msg.toStdString();
    // pg still believes 40 is owed, so the refusal shows that the insertion looks at the database
    // again before it writes.
    EXPECT_EQ(pg->InserirPagamentoV2(Dinheiro, R("40"), nullptr, msg), 0);
    EXPECT_EQ(msg, QString::fromUtf8("Esta conta já foi paga em outro terminal: nada foi lançado. Confira os "
                                     "pagamentos na tela."));
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    // The test does not reload pg: the refused insertion itself has brought the other terminal's
    // payment into its figures.
    EXPECT_TRUE(pg->ContaQuitada());
}

// Follows a cash payment through the payer's name, the items it covers, the till stamp and the
// drawer, and then through its deletion and a new payment that closes the table.
TEST_F(ContaTeste, PagadorItensEGaveta) {
    const int pedido = mesaCom(1, 30);
    conn().executar(QStringLiteral("update configuracao2 set rest_solicita_nome_pagante = true"));
    conn().executar(QStringLiteral("insert into pagamentoprodutopedido (codpagamentoprodutopedido, codpedido, "
                                   "valortotal) values (12, :p, 10), (13, :p, 10), (15, :p, 10)"),
                    {{QStringLiteral("p"), pedido}});
    PerguntasGravadas perguntas;
    perguntas.nome = QStringLiteral("  Bartolomeu Gusmão de Souza ");
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // The item list is read leniently: blanks around a code are ignored, and "x" and 0 are skipped
    // without failing the payment. Items 12 and 15 are linked, while 13, which is not listed,
    // stays free.
    const int cod = pg->InserirPagamentoV2(Dinheiro, R("20"), &perguntas, msg, QStringLiteral("12, x,0 ,15"));
    ASSERT_GT(cod, 0) << msg.toStdString();
    EXPECT_EQ(perguntas.feitas, QStringList{QStringLiteral("nome")});
    // The name is trimmed before it is cut: the result has 15 characters counted from the B.
    // Cutting first would have spent two of them on the leading blanks.
    const QString cortado = QStringLiteral("Bartolomeu Gusm");
    EXPECT_EQ(valor(QStringLiteral("select nomepagador from pagamentoparcial where codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), cod}}).toString(), cortado);
    // The join of payment code, paid flag and name in one filter checks that the items carry the
    // same shortened name as the payment.
    const auto r = conn().executar(QStringLiteral("select codpagamentoprodutopedido from pagamentoprodutopedido "
                                                  "where codpagamentoparcial = :c and pago and nomepagador = :n "
                                                  "order by 1"),
                                   {{QStringLiteral("c"), cod}, {QStringLiteral("n"), cortado}});
    ASSERT_EQ(r.linhas(), 2);
    EXPECT_EQ(r.valor(0, 0).toInt(), 12);
    EXPECT_EQ(r.valor(1, 0).toInt(), 15);
    // A single entry, so the drawer was signalled once for this payment, and the object remembers
    // it in GavetaJaAberta.
    EXPECT_EQ(gavetas, QList<bool>{false});
    EXPECT_TRUE(pg->GavetaJaAberta());
    // Stamped with the till and its movement; the trace text names the till.
    EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from pagamentoparcial where codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), cod}}).toInt(), Movimento);
    EXPECT_TRUE(pg->DM().TabPagamento.FieldByName(QStringLiteral("rastrotexto")).AsString().endsWith(
        QStringLiteral("|caixa 1")));

    // Deleting unlinks the items; settling and closing does not open the drawer again.
    pg->ExcluirPagamentoV2(cod);
    // The items that were linked to the deleted payment are free to be paid again; a paid flag
    // left behind would block them.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where pago")).toInt(), 0);
    EXPECT_GT(pg->InserirPagamentoV2(Dinheiro, R("50"), &perguntas, msg), 0);
    EXPECT_EQ(pg->ValorTroco(), R("20"));  // 50 on 30
    EXPECT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString();
    // One entry for each of the two cash payments. Closing the account adds none, although it was
    // paid in cash and has change to give.
    EXPECT_EQ(gavetas.size(), 2);
    EXPECT_TRUE(avisos.contains(QStringLiteral("1/%1/FINALIZACAO").arg(pedido)));
    EXPECT_TRUE(avisos.contains(QStringLiteral("1/%1/ATUALIZACAO").arg(pedido)));
}

TEST_F(ContaTeste, FechamentoPeloControladorELiberaAMesa) {
    const int pedido = mesaCom(3, 25);
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // Nothing has been paid yet, so closing returns false and the table stays taken.
    EXPECT_FALSE(pg->FecharContaV2(msg, false));
    EXPECT_EQ(msg, QString::fromUtf8("Total recebido inferior ao total!"));
    ASSERT_GT(pg->InserirPagamentoV2(Cartao, R("20"), nullptr, msg), 0);
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg), 0);
    EXPECT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString();
    // The order and its table are read in one query, because closing has to change both: the order
    // becomes closed with its change, and the table becomes free. 20 + 10 received on 25 gives the
    // 5 of change.
    const auto r = conn().executar(QStringLiteral("select p.fechado, p.troco, m.status, m.codpedido from pedido p "
                                                  "join mesa m on m.codmesa = p.codmesa where p.codpedido = :p"),
                                   {{QStringLiteral("p"), pedido}});
    EXPECT_TRUE(r.valor(0, 0).toBool());
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 5);
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("LIVRE"));
    // Closing twice never frees the table again.
    EXPECT_FALSE(pg->FecharContaV2(msg, false));
    // The account was refused a second closing just above, since by then the table could already
    // belong to other guests.
    EXPECT_TRUE(pg->MesaSemConsumo(pedido));
}

TEST_F(ContaTeste, EntregaComTrocoECreditoSemCliente) {
    const int e = entrega(42);
    QString msg;
    // This second object shares the connection but is never loaded: FecharContaEntregaV2 gets the
    // delivery's code and works from the database, so it sees payments that pg inserted.
    TPagamentoRestV2 outro(conn(), ctxPg);
    EXPECT_FALSE(outro.FecharContaEntregaV2(e, msg));
    EXPECT_EQ(msg, QString::fromUtf8("sem pagamento lançado"));
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, e);
    // No customer is on the delivery and no questions object is passed, so there is no way to find
    // one. The payment is refused, and the row already written for it stays as cancelled.
    EXPECT_EQ(pg->InserirPagamentoV2(Crediario, R("10"), nullptr, msg), 0);
    EXPECT_EQ(msg, QString::fromUtf8("Pagamento a prazo precisa de um cliente: o pagamento não foi lançado."));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where codentrega = :e and cancelado"),
                    {{QStringLiteral("e"), e}}).toInt(), 1);
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("12"), nullptr, msg), 0);
    EXPECT_FALSE(outro.FecharContaEntregaV2(e, msg));
    // 42 - 12 leaves 30. The cancelled credit of 10 is not counted, otherwise the message would
    // say 20.
    EXPECT_EQ(msg, QStringLiteral("falta R$ 30,00"));
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("50"), nullptr, msg), 0);
    EXPECT_TRUE(outro.FecharContaEntregaV2(e, msg)) << msg.toStdString();
    // The valid payments are 12 and 50, so 62 on 42 gives 20 of change.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select troco from entrega where codentrega = :e"),
                           {{QStringLiteral("e"), e}}).toDouble(), 20);
    EXPECT_TRUE(gavetas.isEmpty()) << "the drawer opens only for a table";
    EXPECT_TRUE(avisos.filter(QStringLiteral("ATUALIZACAO")).isEmpty()) << "no dashboard for a delivery";
}

TEST_F(ContaTeste, ContaAReceberLimiteEDocumento) {
    // Freezes the clock so that the due date checked below, one month after 10 March, does not
    // depend on the day the test runs.
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 10), QTime(20, 15)));
    // The table and the order are inserted with fixed codes and a fixed name because both end up
    // in the texts expected of the receivable.
    conn().executar(QStringLiteral("insert into mesa (codmesa, nome, status, codpedido) values (9, 'Mesa 5', 'ABERTA', 812)"));
    conn().executar(QStringLiteral("insert into pedido (codpedido, codmesa, valortotalproduto, valortotalnf, acrescimo, "
                                   "fechado) values (812, 9, 200, 200, 0, false)"));
    // The customer already owes 60. With the 40 paid below the limit is reached exactly, which is
    // why a single cent more is refused afterwards.
    conn().executar(QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido) values (20, 60, 0)"));
    PerguntasGravadas perguntas;
    perguntas.cliente = Cliente;
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, 812);
    const int cod = pg->InserirPagamentoV2(Crediario, R("40"), &perguntas, msg);
    ASSERT_GT(cod, 0) << msg.toStdString();
    EXPECT_EQ(perguntas.feitas, QStringList{QStringLiteral("cliente")});
    const auto r = conn().executar(QStringLiteral("select documento, datavencimento, observacao, codplanoconta, valor, "
                                                  "situacao from contasareceber where codpagamentoparcial = :c"),
                                   {{QStringLiteral("c"), cod}});
    ASSERT_EQ(r.linhas(), 1);
    // The document is "MESA", the table's name and the order's code after a slash. The table is
    // itself called "Mesa 5", hence the word appearing twice.
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("MESAMesa 5/812"));
    EXPECT_EQ(r.valor(0, 1).toDate(), QDate(2026, 4, 10));
    EXPECT_EQ(r.valor(0, 2).toString(), QString::fromUtf8("Parcela Gerada Através da Mesa: Mesa 5"));
    EXPECT_EQ(r.valor(0, 3).toInt(), 7);
    EXPECT_EQ(r.valor(0, 5).toString(), QStringLiteral("0"));
    // The customer chosen for the credit becomes the order's: later payers carry its name.
    EXPECT_EQ(valor(QStringLiteral("select codcliente from pedido where codpedido = 812")).toInt(), Cliente);

    // The limit is used up: one cent over is refused unless a supervisor allows it.
    perguntas.feitas.clear();
    // The question recorded is "limite" alone: the customer is not asked for again, since the
    // order has one by now.
    EXPECT_EQ(pg->InserirPagamentoV2(Crediario, R("0.01"), &perguntas, msg), 0);
    EXPECT_EQ(msg, QString::fromUtf8("Cliente sem limite disponível."));
    EXPECT_EQ(perguntas.feitas, QStringList{QStringLiteral("limite")});
    perguntas.autoriza = true;
    const int acima = pg->InserirPagamentoV2(Crediario, R("0.01"), &perguntas, msg);
    EXPECT_GT(acima, 0);
    // The name is cut to 15 characters and the cut falls right after "Silva", so the stored value
    // ends in a blank. Anything that compares this column has to expect it.
    EXPECT_EQ(valor(QStringLiteral("select nomepagador from pagamentoparcial where codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), acima}}).toString(), QStringLiteral("Maria da Silva "));
    // A form sold with impediment never asks.
    perguntas.feitas.clear();
    perguntas.autoriza = false;
    // The credit is already used up and the supervisor would refuse, yet 50 goes in: for this form
    // the limit is not consulted.
    EXPECT_GT(pg->InserirPagamentoV2(Impedimento, R("50"), &perguntas, msg), 0) << msg.toStdString();
    EXPECT_TRUE(perguntas.feitas.isEmpty());
    // The three are the credits of 40, 0.01 and 50. The earlier debt of 60 was inserted without an
    // order, so this count leaves it out.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from contasareceber where codpedido = 812")).toInt(), 3);
    // Deleting a credit payment deletes its receivable.
    pg->ExcluirPagamentoV2(cod);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from contasareceber where codpedido = 812")).toInt(), 2);
}

// Checks the figures shown for an account before and after a payment above the bill, and the order
// in which the payment forms are listed.
TEST_F(ContaTeste, RodapeEOrdemDasFormas) {
    const int pedido = mesaCom(1, 8);
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    EXPECT_FALSE(pg->TemPagamentos());
    EXPECT_EQ(pg->ValorRestante(), R("8"));
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg), 0);
    EXPECT_EQ(pg->TotalRecebido(), R("10"));
    // Paying 10 on 8 leaves a remainder of zero and not -2; the excess shows up as change.
    EXPECT_EQ(pg->ValorRestante(), Currency());
    EXPECT_EQ(pg->ValorTroco(), R("2"));
    EXPECT_TRUE(pg->ContaQuitada());
    auto& fp = pg->DM().QListaFP;
    QStringList ordem;
    for (fp.First(); !fp.Eof(); fp.Next())
        ordem << fp.FieldByName(QStringLiteral("descricao")).AsString();
    // Dinheiro ranks 0, "Fiado livre" has position 1, the others their row in name order (Cartão 1,
    // Crediário 2), ties by name; no cashback form.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("Dinheiro"), QString::fromUtf8("Cartão"), QStringLiteral("Fiado livre"),
                                  QString::fromUtf8("Crediário")}));
}

// Makes the database itself fail at two different points of an insertion and checks what remains.
// The points differ on purpose: a failed receivable leaves a cancelled payment behind, while a
// failed cash-book entry leaves no trace of the payment.
TEST_F(ContaTeste, FalhasInjetadasNaoDeixamMeioPagamento) {
    const int pedido = mesaCom(1, 80);
    // With a customer on the order the credit sale gets past the customer check without any
    // questions, so it reaches the receivable, where the fault waits.
    conn().executar(QStringLiteral("update pedido set codcliente = 20 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    conn().executar(QStringLiteral("update formapagamento set restlivrocaixa = true, codplanodecontascaixa = 3"));
    conn().executar(QStringLiteral("insert into pagamentoprodutopedido (codpagamentoprodutopedido, codpedido) "
                                   "values (30, :p)"), {{QStringLiteral("p"), pedido}});
    // One trigger function serves both faults; it is attached to one table at a time and dropped
    // before the next block, so a failure can be traced to a single step.
    conn().executar(QStringLiteral(
        "create function falha() returns trigger language plpgsql as $$ begin raise exception 'disco cheio'; end $$"));
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);

    // The receivable fails: the payment stays cancelled and unlinked, no cash-book row.
    conn().executar(QStringLiteral("create trigger t before insert on contasareceber for each row execute function falha()"));
    EXPECT_EQ(pg->InserirPagamentoV2(Crediario, R("10"), nullptr, msg, QStringLiteral("30")), 0);
    EXPECT_TRUE(msg.startsWith(QString::fromUtf8("Não foi possível gerar a conta a receber: "))) << msg.toStdString();
    // The database's own text is carried inside the message, so the operator sees the cause and
    // not just that the payment failed.
    EXPECT_TRUE(msg.contains(QStringLiteral("disco cheio")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where cancelado")).toInt(), 1);
    // Looks for either sign of a link, the paid flag or the payment code, because an item with
    // just one of them would be half paid.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where pago "
                                   "or codpagamentoparcial is not null")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from livrocaixa")).toInt(), 0);
    conn().executar(QStringLiteral("drop trigger t on contasareceber"));

    // The cash book fails: nothing of the payment is left.
    conn().executar(QStringLiteral("create trigger t before insert on livrocaixa for each row execute function falha()"));
    EXPECT_EQ(pg->InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg, QStringLiteral("30")), 0);
    EXPECT_TRUE(msg.startsWith(QString::fromUtf8("Impossível inserir o pagamento: "))) << msg.toStdString();
    // The one row is the cancelled credit from the block above, so the cash payment was rolled
    // back whole, and its item was released with it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where pago")).toInt(), 0);
    // The drawer must not open for money that was not recorded, so it has to wait until the
    // insertion has succeeded.
    EXPECT_TRUE(gavetas.isEmpty());
    conn().executar(QStringLiteral("drop trigger t on livrocaixa"));

    // Working again: the payment and its cash-book row land together.
    EXPECT_GT(pg->InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg), 0) << msg.toStdString();
    // The book was empty after both faults, so this single entry belongs to the payment that has
    // just worked.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from livrocaixa")).toInt(), 1);
}

// A payment posts its cash-book entry in its own insert: the entry says what
// the book always said of a table's payment, and its running balance counts
// an entry another terminal was writing at that moment (the payment waits
// for the book and reads the balance after that entry is committed).
TEST_F(ContaTeste, PagamentoNoLivroCaixaSegueOLancamentoDeOutroTerminal) {
    const int pedido = mesaCom(1, 80);
    conn().executar(QStringLiteral("update formapagamento set restlivrocaixa = true, codplanodecontascaixa = 3"));
    // Gives the book a known balance of 50 to continue from; the later balances are counted from
    // here.
    conn().executar(QStringLiteral("insert into livrocaixa (tipo, valor, saldoacumulado) values ('E', 50, 50)"));
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    auto outro = banco().novaConexao();
    // Held in an optional so that the transaction can be ended at a chosen point in the middle of
    // the test. Until it is confirmed, the entry of 20 is written but not visible to other
    // connections.
    std::optional<bd::Transacao> suprimento(std::in_place, *outro);
    domain::venda::TController_LivroCaixa(*outro).LancarOperacaoCaixa(0, true, 20, QStringLiteral("Suprimento"), 3, 0);
    int codigo = 0;
    QString msg;
    // The payment needs a thread of its own: it waits for the other terminal's entry, and the
    // commit that frees it comes from this thread. A direct call here would wait for a commit that
    // could not happen.
    std::thread t([&] { codigo = pg->InserirPagamentoV2(Dinheiro, R("30"), nullptr, msg); });
    // Gives the payment time to reach the book while the other entry is still uncommitted. If it
    // arrives later, it finds the 20 already committed and the expected balance is the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    suprimento->confirmar();
    suprimento.reset();
    // codigo and msg are written by the thread, so they may be read just after the join. The join
    // in turn has to follow the commit, or both sides would wait for each other.
    t.join();
    ASSERT_GT(codigo, 0) << msg.toStdString();
    const auto r = conn().executar(
        QStringLiteral("select tipo, valor, saldoacumulado, descricao, codplanoconta, codpedido, codentrega, "
                       "valorsaldo, datalancamento from livrocaixa where codpagamentoparcial = :c"),
        {{QStringLiteral("c"), codigo}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), "E");
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 30);
    EXPECT_DOUBLE_EQ(r.valor(0, 2).toDouble(), 100) << "50 before, 20 of the other terminal, then 30";
    EXPECT_TRUE(r.valor(0, 3).toString().startsWith(QStringLiteral("Mov. Mesa / Pedido: "))) << r.texto(0, 3).toStdString();
    EXPECT_TRUE(r.valor(0, 3).toString().endsWith(QStringLiteral(" / %1 | Dinheiro").arg(pedido)))
        << r.texto(0, 3).toStdString();
    EXPECT_EQ(r.valor(0, 4).toInt(), 3);
    EXPECT_EQ(r.valor(0, 5).toInt(), pedido);
    // A table's entry leaves the delivery empty in the database sense, null and not 0.
    EXPECT_TRUE(r.ehNulo(0, 6));
    EXPECT_DOUBLE_EQ(r.valor(0, 7).toDouble(), 0);
    EXPECT_EQ(r.valor(0, 8).toDate(), Relogio::hoje());

    // Deleting the payment takes its entry out of the balances after it.
    pg->InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg);
    // Before the deletion the balances run 50, 70, 100 and 110. Taking the 30 out lowers the entry
    // after it to 80, so the later rows are recalculated and not left as they were.
    pg->ExcluirPagamentoV2(codigo);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from livrocaixa where codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), codigo}})
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select saldoacumulado from livrocaixa order by codlivrocaixa desc limit 1"))
                         .toDouble(),
                     80);
}

// Goes through the changes allowed while nothing is paid, namely customer, number of guests and
// commission, and ends by showing that one payment locks them.
TEST_F(ContaTeste, ConsumidorPessoasEComissao) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 100}});
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    EXPECT_FALSE(pg->TemConsumidor());
    pg->DefinirConsumidor(Cliente);
    EXPECT_TRUE(pg->TemConsumidor());
    EXPECT_TRUE(pg->PodeRemoverConsumidor(msg));
    pg->RemoverConsumidorV2();
    EXPECT_FALSE(pg->TemConsumidor());
    // Zero guests is refused, which also keeps the value per person from being divided by zero.
    EXPECT_FALSE(pg->AlterarNumeroPessoas(0, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Informe ao menos uma pessoa."));
    EXPECT_TRUE(pg->AlterarNumeroPessoas(4, msg)) << msg.toStdString();
    EXPECT_EQ(pg->NumeroPessoas(), 4);
    EXPECT_EQ(pg->ValorPorPessoa(), R("27.5"));  // 100 + 10 % commission over 4
    // The helper trims both parts and puts the name in parentheses, so " ANA " and " cliente vip"
    // are stored as "(ANA) cliente vip".
    EXPECT_TRUE(pg->ZerarComissaoV2(TPagamentoRestV2::MontarMotivoAutorizado(QStringLiteral(" ANA "),
                                                                             QStringLiteral(" cliente vip")),
                                    msg)) << msg.toStdString();
    EXPECT_TRUE(pg->ComissaoZerada());
    EXPECT_EQ(pg->TotalConta(), R("100"));
    EXPECT_EQ(valor(QStringLiteral("select motivocomissaozerada from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QStringLiteral("(ANA) cliente vip"));
    // Recalculating undoes the zeroing: the 10 % comes back and the total returns from 100 to 110.
    EXPECT_TRUE(pg->RecalcularComissaoV2(msg));
    EXPECT_EQ(pg->TotalConta(), R("110"));
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("5"), nullptr, msg), 0);
    // A payment of 5 is enough. Changing the commission now would alter the total under money
    // already received, so the message sends the operator to delete the payments first.
    EXPECT_FALSE(pg->PodeRemoverConsumidor(msg));
    EXPECT_FALSE(pg->ZerarComissaoV2(QStringLiteral("x"), msg));
    EXPECT_EQ(msg, QString::fromUtf8("Já foram informados pagamentos. Para alterar a conta, exclua os pagamentos."));
}

} // namespace
} // namespace mesalto::pagamento::teste_conta

namespace mesalto::pagamento::teste_conta {
namespace {

// One guest's share of a split table handed above it: that guest's change,
// whatever the note, while the share is still owed; exactly what is owed
// typed pays it all, and a form without change or the last share follows
// the account's own rule (no value).
TEST(TrocoDaParte, SoDeQuemEntregouANota) {
    // A null parte means the bill is not split, and a null troco means no value is expected. Where
    // there is one, it is the note minus the share: 100 - 43.27 = 56.73. The 86.51 owed is one
    // share of 43.27 plus a last one of 43.24, so once 43.24 is left a share of 43.27 is no longer
    // owed whole.
    const struct {
        const char *valor, *parte;
        bool permiteTroco;
        const char *restante, *troco;
    } casos[] = {
        {"100", "43.27", true, "86.51", "56.73"},   // a note above two shares
        {"50", "43.27", true, "86.51", "6.73"},     // above the share, below what is owed
        {"500", "43.27", true, "43.27", "456.73"},  // the last share, exact, with a big note
        {"86.51", "43.27", true, "86.51", nullptr}, // what is owed, typed: the rest paid
        {"100", "43.27", false, "86.51", nullptr},  // a card gives no change
        {"50", "43.27", true, "43.24", nullptr},    // the share is no longer owed whole
        {"43.27", "43.27", true, "86.51", nullptr}, // the share itself
        {"100", nullptr, true, "86.51", nullptr},   // no split
    };
    for (const auto& c : casos) {
        // parte may be null, and building a string from a null pointer is undefined, hence the "-"
        // in the trace.
        SCOPED_TRACE(std::string(c.valor) + " / " + (c.parte ? c.parte : "-") + " / " + c.restante);
        const auto troco = TPagamentoRestV2::TrocoDaParte(
            R(c.valor), c.parte ? std::optional<Currency>(R(c.parte)) : std::nullopt, c.permiteTroco, R(c.restante));
        // Checks that a value is present or absent as expected before the optional is read; going
        // on after a mismatch would dereference an empty one.
        ASSERT_EQ(troco.has_value(), c.troco != nullptr);
        if (c.troco) {
            EXPECT_EQ(*troco, R(c.troco));
        }
    }
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
