/*
 * Tests paying a restaurant order item by item, both through the rules object and through the
 * window that wraps it. The fixture opens a table in the test database, shapes the rows with
 * direct SQL and swaps the user prompts for callbacks that write to a shared log and answer from
 * preset values. Tests then mark, split, revert and pay groups, checking the log, the group texts
 * and the rows in pagamentoparcial. Prepared items must exist before a rules object or window is
 * built. A last test mixes a payment by amount with payments by item on the same bill.
 */
#include "fixture.h"

#include "pagamento_telas/pagamento_produto_rest_v2.h"
#include "pagamento_telas/regras_pagamento_produto_rest_v2.h"
#include "retrato.h"

#include "controles/cards/botao.h"

#include <QComboBox>

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Bacon;
using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using mesa::teste_mesa::Suco;
using pagamento::teste_conta::Crediario;
using pagamento::teste_conta::Dinheiro;

// A table of a Burger with two complements, two juices, a 10.00 and a 15.50 line.
class PorItemTeste : public TelaPagamentoTeste {
protected:
    // The base SetUp runs first because abrir, conn(), ctrl and pg are used right after it. The
    // SQL updates come before AtualizarTotaisPedido, and the account is loaded last, so pg sees
    // totals computed from the final rows.
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        pedido = abrir(1);
        seqs = lancar(1, pedido, {{Burger, 1, 20}, {Bacon, 1, 3}, {Coca, 1, 5}, {Suco, 2, 6}, {Coca, 1, 10},
                                  {Suco, 1, 15.5}});
        // Hangs Bacon and the first Coca under the Burger. The six launched lines thus show as
        // four groups, and the Burger group totals 20 + 3 + 5 = 28.
        conn().executar(QStringLiteral("update produtopedido set seq_principal_adicional = :b where sequencia in (:x, :y)"),
                        {{QStringLiteral("b"), seqs[0]}, {QStringLiteral("x"), seqs[1]}, {QStringLiteral("y"), seqs[2]}});
        // The blanks and lower case are deliberate: the by-client test opens with "Joao" and must
        // still match these two lines.
        conn().executar(QStringLiteral("update produtopedido set referencia = ' joao ' where sequencia in (:x, :y)"),
                        {{QStringLiteral("x"), seqs[4]}, {QStringLiteral("y"), seqs[5]}});
        conn().executar(QStringLiteral("update pedido set zerarcomissao = true where codpedido = :p"),
                        {{QStringLiteral("p"), pedido}});
        ctrl->AtualizarTotaisPedido(pedido);
        legado = std::make_unique<pagamento::TPagamentoLegado>(conn());
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        // Only the text is logged; the tone of the notice is dropped, so no test here can check
        // it.
        acoesItem.Aviso = [this](const QString& t, mesa::TTomAvisoV2) { log << QStringLiteral("aviso|") + t; };
        // The suggested text is logged before it is overwritten, so the log shows what the user
        // would have been offered. An empty answer queue acts as the user cancelling.
        acoesItem.DigitarTexto = [this](const QString& titulo, const QString& rotulo, QString& texto, int) {
            log << QStringLiteral("texto|%1|%2|%3").arg(titulo, rotulo, texto);
            if (respostasTexto.isEmpty())
                return false;
            texto = respostasTexto.takeFirst();
            return true;
        };
        // Logs the proposed number and its limits, then always confirms with partes. A test sets
        // partes before calling Dividir.
        acoesItem.PerguntarInteiro = [this](const QString&, const QString& texto, int& v, int min, int max) {
            log << QStringLiteral("inteiro|%1|%2|%3-%4").arg(texto).arg(v).arg(min).arg(max);
            v = partes;
            return true;
        };
    }
    // Each call replaces r, so a reference from an earlier call must not be used afterwards.
    // PrepararItens runs before the constructor, and Mostrar before any group is read.
    TRegrasPagamentoProdutoRestV2& abrirPorItem(bool porCliente = false, const QString& cliente = {}) {
        TRegrasPagamentoProdutoRestV2::PrepararItens(*legado, pedido);
        r = std::make_unique<TRegrasPagamentoProdutoRestV2>(*pg, *legado, pedido, QStringLiteral("Mesa 1"), porCliente,
                                                            cliente, acoesItem);
        r->Mostrar();
        return *r;
    }
    // Returns the position in the current list, or -1 when that part does not exist; an undivided
    // item counts as part 1. Positions shift when groups are paid or split, so look them up again
    // after each such step. With equal descriptions, as for the two Suco lines, the first one
    // wins.
    int indice(const QString& descricao, int parte = 1) {
        for (int i = 0; i < r->Grupos().size(); ++i)
            if (r->Grupos()[i].Descricao == descricao && r->Grupos()[i].Parte == parte)
                return i;
        return -1;
    }
    int pedido = 0;
    // Same order as the launched lines: 0 is the Burger, 1 and 2 its complements, 3 the two
    // juices, 4 the 10.00 line and 5 the 15.50 line.
    QList<int> seqs;
    std::unique_ptr<pagamento::TPagamentoLegado> legado;
    TAcoesPagamentoProdutoV2 acoesItem;
    // Declared after legado and acoesItem, so it is destroyed before both of them.
    std::unique_ptr<TRegrasPagamentoProdutoRestV2> r;
    // Answers are consumed from the front, one for each text question.
    QStringList respostasTexto;
    int partes = 3;
};

TEST_F(PorItemTeste, GruposComComplementosQuantidadeEMarcacao) {
    auto& t = abrirPorItem();
    ASSERT_EQ(t.Grupos().size(), 4) << t.ContagemItens().toStdString();
    EXPECT_EQ(t.ContagemItens(), QStringLiteral("4 itens"));
    const auto& burger = t.Grupos()[indice(QStringLiteral("Burger"))];
    EXPECT_EQ(burger.Linha2(), QString::fromUtf8("+ Bacon · Coca"));
    EXPECT_EQ(burger.ValorTotal, R("28"));
    EXPECT_EQ(t.Grupos()[indice(QStringLiteral("Suco"))].Linha2(), QString::fromUtf8("2 × R$ 6,00"));
    EXPECT_EQ(t.FormaEscolhida(), Dinheiro);
    EXPECT_EQ(t.DicaForma(), QString::fromUtf8("À vista — pede o valor recebido"));
    EXPECT_FALSE(t.PagarHabilitado());

    // Found by total and not by description, because two groups are called Suco and indice would
    // return only the first.
    int dez = -1, quinze = -1;
    for (int i = 0; i < t.Grupos().size(); ++i) {
        if (t.Grupos()[i].ValorTotal == R("10"))
            dez = i;
        if (t.Grupos()[i].ValorTotal == R("15.5"))
            quinze = i;
    }
    t.Marcar(dez, true);
    t.Marcar(quinze, true);
    EXPECT_EQ(t.ValorPagar(), R("25.5"));
    EXPECT_EQ(t.TextoPagar(), QStringLiteral("Pagar R$ 25,50"));
    EXPECT_EQ(t.TextoMarcados(), QStringLiteral("2 DE 4 ITENS MARCADOS"));
    EXPECT_TRUE(t.RecebidoVisivel());
    t.DefinirRecebido(R("30"));
    EXPECT_TRUE(t.TrocoVisivel());
    // 30.00 received less the 25.50 marked.
    EXPECT_EQ(t.Troco(), R("4.5"));
    // A credit form hides the received value and the change.
    t.EscolherForma(Crediario);
    EXPECT_FALSE(t.RecebidoVisivel());
    EXPECT_FALSE(t.TrocoVisivel());
    EXPECT_EQ(t.DicaForma(), QString::fromUtf8("A prazo — sem troco"));
    t.EscolherForma(Dinheiro);

    // The payer is asked; cancelling stops.
    t.Pagar();
    // No answer is queued, so the payer question counts as cancelled and no payment row is
    // written. The marks survive: the next Pagar charges the 25.50 without marking again.
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    // The blanks around the name must be gone by the time the paid group shows "pago por Ana".
    respostasTexto = {QStringLiteral(" Ana ")};
    t.Pagar();
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valorpago from pagamentoparcial where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}}).toDouble(), 25.5);
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Pagamento lançado."));
    EXPECT_EQ(t.ValorPagar(), Currency());
    // Paid groups go last, say who paid and cannot be marked.
    const auto& ultimo = t.Grupos().last();
    EXPECT_EQ(ultimo.Selo(), QStringLiteral("PAGO"));
    EXPECT_TRUE(ultimo.Linha2().endsWith(QStringLiteral(" · pago por Ana")));
    EXPECT_FALSE(t.Marcar(t.Grupos().size() - 1, true));
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Este item já foi pago."));
    // Nothing marked: told to mark.
    t.Pagar();
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Marque os itens que vão ser pagos."));
}

TEST_F(PorItemTeste, RecebidoLidoComoOOperadorDigita) {
    struct {
        const char* texto;
        bool ok;
        const char* valor;
    } casos[] = {{"50", true, "50"},       {"R$ 50,00", true, "50"}, {"r$12.5", true, "12.5"}, {" 7 , 25 ", true, "7.25"},
                 {"abc", false, "0"},      {"-5", false, "0"},       {"1,2,3", false, "0"},    {"", false, "0"}};
    // Currency prefix in either case and inner blanks are ignored, and both comma and point work
    // as decimal mark: " 7 , 25 " reads as 7.25. Signs, words, repeated commas and empty text are
    // refused. The value is compared only for accepted texts, so the "0" in refused rows is never
    // used.
    for (const auto& c : casos) {
        Currency v;
        EXPECT_EQ(TRegrasPagamentoProdutoRestV2::LerRecebido(QString::fromLatin1(c.texto), v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(v, R(c.valor)) << c.texto;
        }
    }
    auto& t = abrirPorItem();
    // The first answer is refused and the question comes back with the hint; the second is
    // accepted. Both are consumed by the single PerguntarRecebido call.
    respostasTexto = {QStringLiteral("cinquenta"), QStringLiteral("50")};
    EXPECT_TRUE(t.PerguntarRecebido());
    EXPECT_EQ(t.Recebido(), R("50"));
    EXPECT_TRUE(log.last().contains(QString::fromUtf8("só o número (ex.: 50,00)")));
}

TEST_F(PorItemTeste, PorClienteMarcaSoOsDeleEPagaSemPerguntar) {
    auto& t = abrirPorItem(true, QStringLiteral("Joao"));
    // Nothing was marked by hand: opening by client marks the lines whose reference matches, 10 +
    // 15.5.
    EXPECT_EQ(t.ValorPagar(), R("25.5"));
    EXPECT_EQ(t.PagadorSugerido(), QStringLiteral("JOAO"));
    t.Pagar();
    // The suggested payer is taken as it is. Had the question been asked, the empty queue would
    // have cancelled the payment.
    EXPECT_FALSE(log.join('\n').contains(QStringLiteral("texto|")));
    EXPECT_EQ(valor(QStringLiteral("select nomepagador from pagamentoparcial where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QStringLiteral("JOAO"));
}

TEST_F(PorItemTeste, DividirEmPartesEReverterComParteJaPaga) {
    auto& t = abrirPorItem();
    t.Dividir(indice(QStringLiteral("Burger")));
    // The log holds the proposal of 2 and the range 2 to 20, while the split uses the fixture's
    // partes, 3.
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("inteiro|Dividir Burger em quantas partes?|2|2-20")));
    EXPECT_EQ(log.last(), QStringLiteral("aviso|Item dividido em 3."));
    ASSERT_GE(indice(QStringLiteral("Burger"), 3), 0);
    const auto& parte2 = t.Grupos()[indice(QStringLiteral("Burger"), 2)];
    EXPECT_TRUE(parte2.Linha2().startsWith(QString::fromUtf8("parte 2 de 3 · + Bacon · Coca")));
    EXPECT_EQ(parte2.Selo(), QStringLiteral("DIVIDIDO"));

    // Pay part 1, then revert: asked first, the payment goes.
    t.Marcar(indice(QStringLiteral("Burger"), 1), true);
    respostasTexto = {QStringLiteral("Beto")};
    t.Pagar();
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    dialogos.respostas = {false};
    // Reverting starts from part 2 although part 1 is the paid one, so the check has to cover the
    // whole split. Answering no leaves the payment active.
    t.Reverter(indice(QStringLiteral("Burger"), 2));
    EXPECT_TRUE(logTem(QString::fromUtf8("confirmar|Reverter divisão|Uma das partes já foi paga.")));
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    dialogos.respostas = {true};
    t.Reverter(indice(QStringLiteral("Burger"), 2));
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Divisão revertida."));
    // The parts are joined again, so a second part is no longer found.
    EXPECT_EQ(indice(QStringLiteral("Burger"), 2), -1);

    // An item never split cannot be reverted.
    t.Reverter(indice(QStringLiteral("Suco")));
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Reverter divisão|A divisão não foi revertida.")));
}

TEST_F(PorItemTeste, JanelaComItemDivididoEGrupoPago) {
    FonteDosRetratos();
    TRegrasPagamentoProdutoRestV2::PrepararItens(*legado, pedido);
    TFPagamentoProdutoRestV2 j(*pg, *legado, pedido, QStringLiteral("Mesa 1"), false, {}, acoesItem);
    // Qt reports a child as visible only while its window is shown, so the isVisible checks below
    // depend on this call.
    j.show();
    j.resize(900, 620);
    QCoreApplication::processEvents();
    // These are the window's own rules: calls made directly on t must also show up in its widgets.
    auto& t = j.Regras();
    ASSERT_EQ(t.Grupos().size(), 4);
    EXPECT_FALSE(j.BotaoPagar()->isEnabled());
    // Split the juices in two, pay the 15.50 line.
    for (int i = 0; i < t.Grupos().size(); ++i)
        if (t.Grupos()[i].Linha2().startsWith(QStringLiteral("2 ")))
        {
            // The "2 " prefix picks the line with quantity two, giving two parts of 1 × 6.00. The
            // loop stops there because the split changes the list it walks.
            partes = 2;
            t.Dividir(i);
            break;
        }
    // Searched again after the split, since the earlier positions may no longer hold.
    for (int i = 0; i < t.Grupos().size(); ++i)
        if (t.Grupos()[i].ValorTotal == R("15.5"))
            j.ClicarCard(i);
    respostasTexto = {QStringLiteral("Ana")};
    t.Pagar();
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    // Marking 10.00 and one juice part of 6.00.
    for (int i = 0; i < t.Grupos().size(); ++i)
        if (t.Grupos()[i].ValorTotal == R("10") || (t.Grupos()[i].Partes == 2 && t.Grupos()[i].Parte == 1))
            j.ClicarCard(i);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.ValorPagar()->text(), QStringLiteral("R$ 16,00"));
    EXPECT_EQ(j.BotaoPagar()->Texto(), QStringLiteral("Pagar R$ 16,00"));
    EXPECT_TRUE(j.BotaoPagar()->isEnabled());
    // Five groups: the Burger, the 10.00 line, the paid 15.50 line and the two juice parts. Paid
    // groups still count in the total; the marked ones add up to 10 + 6 = 16.
    EXPECT_EQ(j.Marcados()->text(), QStringLiteral("2 DE 5 ITENS MARCADOS"));
    EXPECT_TRUE(j.Recebido()->isVisible());
    const QStringList textos = TextosVisiveis(&j);
    EXPECT_TRUE(textos.contains(QStringLiteral("PAGO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("DIVIDIDO")));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("parte 2 de 2 · 1 × R$ 6,00")));
    Retratar(&j, QStringLiteral("pagamento_por_item"));
    // A credit form hides received and change.
    j.Formas()->setCurrentIndex(j.Formas()->findData(Crediario));
    QCoreApplication::processEvents();
    EXPECT_FALSE(j.Recebido()->isVisible());
    EXPECT_FALSE(j.Troco()->isVisible());
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

namespace mesalto::pagamento_telas::teste {
namespace {

// A 110,00 table (33 / 22 / 55): 40,00 by amount, item A by item, 37,00 owed.
// Item C (55,00) in cash asks only the 37,00 owed; 55,00 handed over shows the
// 18,00 that goes back, and the bill ends settled with what the drawer keeps.
TEST_F(TelaPagamentoTeste, PorItemDepoisDePagamentoPorValor) {
    using mesa::teste_mesa::Burger;
    using mesa::teste_mesa::Coca;
    using mesa::teste_mesa::Suco;
    const int pedido = abrir(2);
    lancar(2, pedido, {{Burger, 1, 33}, {Coca, 1, 22}, {Suco, 1, 55}});
    conn().executar(QStringLiteral("update pedido set zerarcomissao = true where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    ctrl->AtualizarTotaisPedido(pedido);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_EQ(pg->TotalConta(), R("110"));
    QString msg;
    ASSERT_GT(pg->InserirPagamentoV2(pagamento::teste_conta::Dinheiro, R("40"), nullptr, msg), 0) << msg.toStdString();
    pagamento::TPagamentoLegado legado(conn());
    TAcoesPagamentoProdutoV2 acoes;
    acoes.Aviso = [](const QString&, mesa::TTomAvisoV2) {};
    // Always answers the payer question, so each Pagar here goes through. PerguntarInteiro stays
    // unset because nothing is split.
    acoes.DigitarTexto = [](const QString&, const QString&, QString& texto, int) {
        texto = QStringLiteral("Ana");
        return true;
    };
    TRegrasPagamentoProdutoRestV2::PrepararItens(legado, pedido);
    TRegrasPagamentoProdutoRestV2 t(*pg, legado, pedido, QStringLiteral("Mesa 2"), false, {}, acoes);
    t.Mostrar();
    // Paid groups remain in the list, so they are skipped and only an open group with that total
    // is returned.
    const auto indice = [&](const char* valor) {
        for (int i = 0; i < t.Grupos().size(); ++i)
            if (t.Grupos()[i].ValorTotal == R(valor) && !t.Grupos()[i].Pago)
                return i;
        return -1;
    };
    ASSERT_TRUE(t.Marcar(indice("33"), true));
    // 70.00 is still owed after the first payment, more than the item costs, so the full price is
    // asked.
    EXPECT_EQ(t.ValorPagar(), R("33"));
    t.Pagar();
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(pg->ValorRestante(), R("37"));

    ASSERT_TRUE(t.Marcar(indice("55"), true));
    // Owed is 110 - 40 - 33 = 37, less than the 55.00 marked, so the smaller amount is asked. The
    // change is then counted from 37 and not from the item price.
    EXPECT_EQ(t.ValorPagar(), R("37"));
    t.DefinirRecebido(R("55"));
    EXPECT_TRUE(t.TrocoVisivel());
    EXPECT_EQ(t.Troco(), R("18"));
    t.Pagar();
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 3);
    // what the drawer keeps: 40 + 33 + (55 - 18)
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(valorpago - troco) from pagamentoparcial where codpedido = :p "
                                          "and not cancelado"),
                           {{QStringLiteral("p"), pedido}}).toDouble(),
                     110);
    // Payments are loaded again so the final checks do not rest on what Pagar left in pg. The bill
    // must be settled with no change still pending.
    pg->CarregarPagamentosV2();
    EXPECT_TRUE(pg->ContaQuitada());
    EXPECT_EQ(pg->ValorTroco(), Currency());
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
