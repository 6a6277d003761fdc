/*
 * Checks changes to a bill's discount, surcharge and fee, then payments and closes that compete
 * for one account. The adjustment tests load an account with CarregarContaV2 and push it through a
 * chain of changes, so each expected figure rests on what earlier steps left behind. The two-payer
 * tests give each thread its own connection and payment object, and a third connection holds the
 * mesa row until both have loaded the account. Outcomes are judged by return codes and by what the
 * tables hold afterwards, since either terminal may win.
 */
#include "fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace mesalto::pagamento::teste_conta {
namespace {

using A = TAlvoAjusteRestV2;

// The rows run in order on one account and build on each other. The base is 110: 100 of products
// plus 10 that stays in the total but is not part of AcrescimoConta. A total of 95 therefore gives
// a discount of 15, and 120 drops that discount and gives a surcharge of 10. A total of 250 would
// need a surcharge of 140, more than the 100 of products, and is refused.
TEST_F(ContaTeste, NovoTotalViraDescontoOuAcrescimo) {
    const int pedido = mesaCom(1, 100);
    figuras(pedido, 100, 10, 110);
    struct Caso {
        A alvo;
        const char* valor;
        bool ok;
        // These three are the figures after the call. A refused row repeats those of the last
        // accepted one, which proves that a refusal changes nothing.
        const char* total;
        const char* desconto;
        const char* acrescimo;
        const char* mensagem;
    } casos[] = {
        {A::alTotal, "95", true, "95", "15", "0", ""},
        {A::alTotal, "120", true, "120", "0", "10", ""},
        {A::alTotal, "0.004", false, "120", "0", "10", "O valor total não pode ser zerado."},
        {A::alTotal, "-5", false, "120", "0", "10", "O valor total não pode ser zerado."},
        {A::alTotal, "250", false, "120", "0", "10", "O total informado dá um acréscimo maior que o total de produtos!"},
        {A::alDesconto, "100.01", false, "120", "0", "10", "Valor do desconto superior ao total de produtos!"},
        {A::alDesconto, "-1", false, "120", "0", "10", "Informe um valor de desconto válido."},
        {A::alDesconto, "30", true, "90", "30", "10", ""},
        {A::alAcrescimo, "100.01", false, "90", "30", "10", "Valor do acréscimo superior ao total de produtos!"},
        {A::alAcrescimo, "0", true, "80", "30", "0", ""},
        {A::alTaxa, "5", false, "80", "30", "0", "Na mesa a taxa é a comissão: use Zerar comissão."},
    };
    // Loaded once, outside the loop: a reload for each row would hide a stale figure kept in pg.
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        QString msg;
        EXPECT_EQ(pg->AplicarAjusteV2(c.alvo, R(c.valor), {}, msg), c.ok) << msg.toStdString();
        // An accepted change must leave the message empty, so the text is compared on success as
        // well.
        EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(pg->TotalConta(), R(c.total));
        EXPECT_EQ(pg->DescontoConta(), R(c.desconto));
        EXPECT_EQ(pg->AcrescimoConta(), R(c.acrescimo));
    }
    // The house allows a surcharge above the products.
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'fechamento', 'permitir_acrescimo_superior', 'True')"));
    QString msg;
    // The discount of 30 still stands, so the total is 110 + 150 - 30 = 230. The same kind of
    // surcharge, at 100.01, was refused before the setting was inserted.
    EXPECT_TRUE(pg->AplicarAjusteV2(A::alAcrescimo, R("150"), {}, msg)) << msg.toStdString();
    EXPECT_EQ(pg->TotalConta(), R("230"));
    // A payment freezes the account.
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg), 0);
    // A discount of 1 is well within the limits, so the payment alone can be the cause of this
    // refusal.
    EXPECT_FALSE(pg->AplicarAjusteV2(A::alDesconto, R("1"), {}, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Já foram informados pagamentos. Para alterar a conta, exclua os pagamentos."));
    EXPECT_TRUE(avisos.contains(QStringLiteral("1/%1/ATUALIZACAO").arg(pedido)));
}

// Settings are changed by plain SQL in the middle of the test and pg is not reloaded, so each
// question must see the new value on the next call.
TEST_F(ContaTeste, MotivoSenhaEPercentual) {
    const int pedido = mesaCom(1, 100);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    QString msg;
    // Without the reason setting, nothing is asked and no reason is kept.
    EXPECT_FALSE(pg->AjusteExigeMotivo(A::alDesconto, R("10")));
    conn().executar(QStringLiteral("update configuracao2 set rest_informarmotivodescontoacrescimo = true"));
    EXPECT_TRUE(pg->AjusteExigeMotivo(A::alDesconto, R("10")));
    // A reason made of spaces counts as missing.
    EXPECT_FALSE(pg->AplicarAjusteV2(A::alDesconto, R("10"), QStringLiteral("  "), msg));
    EXPECT_EQ(msg, QString::fromUtf8("O preenchimento do motivo é obrigatório."));
    // The outer spaces are trimmed and the line break becomes a single space, so the reason is
    // stored on one line.
    EXPECT_TRUE(pg->AplicarAjusteV2(A::alDesconto, R("10"), QStringLiteral(" aniversário\r\nda casa "), msg));
    EXPECT_EQ(valor(QStringLiteral("select motivodesconto from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QString::fromUtf8("aniversário da casa"));
    // The same discount (within 0.001) needs no new reason and keeps the old one.
    EXPECT_FALSE(pg->AjusteExigeMotivo(A::alDesconto, R("10.0008")));
    EXPECT_TRUE(pg->AplicarAjusteV2(A::alDesconto, R("10.0008"), {}, msg)) << msg.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select motivodesconto from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QString::fromUtf8("aniversário da casa"));
    // This tolerance is wider than the one for the reason: 10.004 still counts as the same
    // discount, 10.005 as a new one.
    EXPECT_TRUE(pg->AjusteInalterado(A::alDesconto, R("10.004")));
    EXPECT_FALSE(pg->AjusteInalterado(A::alDesconto, R("10.005")));
    // The new discount replaces the standing one: 100 - 20 = 80. Added to the 10 already there, it
    // would give 70.
    EXPECT_EQ(pg->TotalResultante(A::alDesconto, R("20")), R("80"));

    // The discount limit asks for a supervisor even with the setting off; 0 means no limit.
    EXPECT_FALSE(pg->AjusteExigeSenha(A::alDesconto, R("25")));
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'valor_maximo_desconto', '', '20')"));
    EXPECT_TRUE(pg->AjusteExigeSenha(A::alDesconto, R("25")));
    // The limit itself is allowed; only a discount above 20 needs the password.
    EXPECT_FALSE(pg->AjusteExigeSenha(A::alDesconto, R("20")));
    EXPECT_TRUE(pg->AjusteExigeSenha(A::alTotal, R("70")));   // a 30 discount
    // A surcharge of 25 is over the same number, but the limit is for discounts only.
    EXPECT_FALSE(pg->AjusteExigeSenha(A::alAcrescimo, R("25")));
    conn().executar(QStringLiteral("update configuracao2 set restsenhainseriracrescimo = true"));
    // The standing discount of about 10 puts the total near 90, so asking for 100 raises it, and
    // the surcharge password applies.
    EXPECT_TRUE(pg->AjusteExigeSenha(A::alTotal, R("100")));
    EXPECT_FALSE(pg->AjusteExigeSenha(A::alTaxa, R("100")));

    figuras(pedido, 33.33, 0, 33.33);
    // The figures of the order changed after pg loaded it, so the account is read again before
    // percentages are taken from it.
    pg->ReabrirContaV2();
    // Results are rounded to the nearest cent: 12.5% of 33.33 is 4.16625 and gives 4.17, while 10%
    // is 3.333 and gives 3.33.
    EXPECT_EQ(pg->PercentualParaValor(12.5), R("4.17"));
    EXPECT_EQ(pg->PercentualParaValor(10), R("3.33"));
}

// Unlike on a table, the fee of a delivery can be set directly. It adds to the total beside the
// discount: 50 - 5 + 7.5 = 52.5.
TEST_F(ContaTeste, TaxaDaEntrega) {
    const int e = entrega(50);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, e);
    QString msg;
    EXPECT_FALSE(pg->AplicarAjusteV2(A::alTaxa, R("-1"), {}, msg));
    EXPECT_EQ(msg, QString::fromUtf8("Informe um valor de taxa válido."));
    EXPECT_TRUE(pg->AplicarAjusteV2(A::alDesconto, R("5"), {}, msg)) << msg.toStdString();
    EXPECT_TRUE(pg->AplicarAjusteV2(A::alTaxa, R("7.5"), {}, msg)) << msg.toStdString();
    EXPECT_EQ(pg->TotalConta(), R("52.5"));
    // The previewed fee takes the place of the 7.5: 50 - 5 + 10 = 55.
    EXPECT_EQ(pg->TotalResultante(A::alTaxa, R("10")), R("55"));
    EXPECT_FALSE(pg->PodeRemoverConsumidor(msg));
    EXPECT_EQ(msg, QString::fromUtf8("Na entrega o consumidor é o cliente da própria entrega."));
}

// Two terminals pay the last amount at once: one lands, the other is refused.
TEST_F(ContaTeste, DoisTerminaisPagandoOUltimoValor) {
    const int pedido = mesaCom(1, 50);
    constexpr int Terminais = 2;
    // One connection for each terminal, since two threads sharing one would not be two sessions
    // competing for the lock.
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    // Hold the table so both terminals are past their own reads before either locks.
    auto trava = banco().novaConexao();
    // The row lock lasts as long as this transaction. Without it, the lock would end with the
    // select and hold nobody back.
    auto t = std::make_unique<bd::Transacao>(*trava);
    trava->executar(QStringLiteral("select 1 from mesa where codmesa = 1 for update"));
    std::atomic<int> prontos{0};
    // Sized before the threads start; each thread writes only its own slot, so the results need no
    // mutex.
    std::vector<int> codigos(Terminais, 0);
    std::vector<QString> mensagens(Terminais);
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i) {
        // The index is captured by value because the loop goes on changing i while the thread
        // runs.
        threads.emplace_back([&, i] {
            TPagamentoRestV2 r(*conexoes[i], ctxPg);
            r.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
            // Raised only after the load, which must be able to finish while the mesa row is
            // locked. A load that waited for that row would keep the main thread spinning below.
            ++prontos;
            codigos[i] = r.InserirPagamentoV2(Cartao, R("50"), nullptr, mensagens[i]);
        });
    }
    while (prontos.load() < Terminais)
        std::this_thread::yield();
    // The counter goes up just before the payment call, so this pause gives both threads time to
    // reach the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t->confirmar();
    for (auto& th : threads)
        th.join();
    // Which terminal wins is up to the server; the test asks only for exactly one.
    EXPECT_EQ(int(codigos[0] > 0) + int(codigos[1] > 0), 1);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(valorpago) from pagamentoparcial where codpedido = :p "
                                          "and not cancelado"), {{QStringLiteral("p"), pedido}}).toDouble(), 50);
}

// Two terminals open the same table of 100,00 and each pays 25,50 for the same
// two items: one payment lands with the links, the other is refused under the lock.
TEST_F(ContaTeste, DoisTerminaisPagandoOsMesmosItens) {
    const int pedido = mesaCom(1, 100);
    // Items 40 and 41 make 25.50, items 42 and 43 make 74.50, and together they are the whole 100.
    conn().executar(QStringLiteral("insert into pagamentoprodutopedido (codpagamentoprodutopedido, codpedido, "
                                   "valortotal) values (40, :p, 12.75), (41, :p, 12.75), (42, :p, 37.25), "
                                   "(43, :p, 37.25)"),
                    {{QStringLiteral("p"), pedido}});
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < 2; ++i)
        conexoes.push_back(banco().novaConexao());
    auto trava = banco().novaConexao();
    auto t = std::make_unique<bd::Transacao>(*trava);
    trava->executar(QStringLiteral("select 1 from mesa where codmesa = 1 for update"));
    std::atomic<int> prontos{0};
    std::vector<int> codigos(2, 0);
    std::vector<QString> mensagens(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            TPagamentoRestV2 r(*conexoes[i], ctxPg);
            r.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
            ++prontos;
            // The last argument lists the items this payment covers. The account could take 25.50
            // twice, so only the item check can refuse the second one.
            codigos[i] = r.InserirPagamentoV2(Cartao, R("25.50"), nullptr, mensagens[i], QStringLiteral("40,41"));
        });
    }
    while (prontos.load() < 2)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t->confirmar();
    for (auto& th : threads)
        th.join();
    ASSERT_EQ(int(codigos[0] > 0) + int(codigos[1] > 0), 1);
    // Meaningful only after the assertion above: with no winner at all this would still give 1.
    const int ganhou = codigos[0] > 0 ? 0 : 1;
    EXPECT_TRUE(mensagens[1 - ganhou].contains(QString::fromUtf8("já foram pagos"))) << mensagens[1 - ganhou].toStdString();
    EXPECT_EQ(Currency::deTexto(valor(QStringLiteral("select sum(valorpago) from pagamentoparcial where codpedido = :p "
                                                     "and not cancelado"),
                                      {{QStringLiteral("p"), pedido}}).toString()),
              R("25.50"));
    // The links stay with the payment that landed.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where pago and codpagamentoparcial = :c"),
                    {{QStringLiteral("c"), codigos[ganhou]}}).toInt(), 2);

    // A stale screen offering a paid item with an open one is refused too; the open ones still pay.
    TPagamentoRestV2 atrasado(*conexoes[1 - ganhou], ctxPg);
    // Runs on the loser's connection, which also shows that the refusal left it usable.
    atrasado.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    QString msg;
    // 12.75 + 37.25 is the right amount, but item 41 is already paid, so the whole payment is
    // refused and item 42 stays open for the next one.
    EXPECT_EQ(atrasado.InserirPagamentoV2(Cartao, R("50.00"), nullptr, msg, QStringLiteral("41,42")), 0);
    EXPECT_GT(atrasado.InserirPagamentoV2(Cartao, R("74.50"), nullptr, msg, QStringLiteral("42,43")), 0)
        << msg.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where pago")).toInt(), 4);
}

// A payment racing the close of its account lands before the close or not at all.
TEST_F(ContaTeste, PagamentoContraFechamento) {
    const int pedido = mesaCom(1, 50);
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_GT(pg->InserirPagamentoV2(Cartao, R("40"), nullptr, msg), 0);
    auto outra = banco().novaConexao();
    TPagamentoRestV2 terminal(*outra, ctxPg);
    terminal.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // 40 + 10 covers the 50, while pg was last loaded before this second payment existed.
    ASSERT_GT(terminal.InserirPagamentoV2(Cartao, R("10"), nullptr, msg), 0);
    // The screen of the first terminal still shows 10 owed: its close re-reads and closes.
    EXPECT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString();
    // The second terminal's late payment finds the account fully received.
    EXPECT_EQ(terminal.InserirPagamentoV2(Dinheiro, R("10"), nullptr, msg), 0);
    // Just the 40 and the first 10 count; the late 10 left no active payment.
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
