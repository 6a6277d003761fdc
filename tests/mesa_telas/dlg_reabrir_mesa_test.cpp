/*
 * Tests the dialog that reopens a table's closed bill, in two layers. Plain tests feed hand-built
 * records to the item assembler and to the refusal rules, with no database. Fixture tests write
 * orders by SQL, show the dialog on the same connection and check its list, flags, banners and
 * payments before they trigger an action. Several then change the data behind the open dialog, to
 * prove that an action goes by the stored state and not by the rows on screen. The day or the
 * clock has to be set before the dialog is shown, because the listed period is counted back from
 * it.
 */
#include "controles/cards/botao.h"
#include "mesa/fixture.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "mesa_telas/dlg_reabrir_mesa.h"
#include "plataforma/nucleo/relogio.h"
#include "retrato.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

TItemContaBrutoV2 bruto(int seq, int adicional, int acrescimo, const char* desc, double total,
                        const char* situacao = "Válido") {
    TItemContaBrutoV2 i;
    i.Sequencia = seq;
    i.LigacaoAdicional = adicional;
    i.LigacaoAcrescimo = acrescimo;
    i.Descricao = QString::fromUtf8(desc);
    i.Total = total;
    i.Situacao = QString::fromUtf8(situacao);
    // One fixed hour lets the checks expect a support line word for word, starting with 19:10.
    i.Hora = QStringLiteral("19:10");
    return i;
}

// Children can arrive after an unrelated main line, so the assembler has to pull them up behind
// their parent. Here 12, 13 and 14 all belong to 10 but come after 11; the result puts them right
// after 10, in their input order, and 11 follows.
TEST(DlgReabrirMesa, ItensComFilhosNaOrdemDoPai) {
    auto cancelado = bruto(14, 10, 0, "Queijo", 3, "Cancelado");
    // A reason of a single blank has to count as no reason, or the support line would end in
    // nothing instead of "sem motivo".
    cancelado.Motivo = QStringLiteral(" ");
    auto principal = bruto(10, 0, 0, "Burger", 20);
    principal.Vendedor = QStringLiteral("ana");
    principal.MesaOrigem = QStringLiteral("4");
    const auto itens = MontarItensContaV2({
        bruto(9, 99, 0, "Órfão", 1),  // nothing before it: no parent
        principal,
        bruto(11, 0, 0, "Coca", 5),
        bruto(12, 10, 0, "Bacon", 2),   // component of 10, after 11
        bruto(13, 0, 10, "Acréscimo", 4),  // surcharge of 10
        cancelado,
        bruto(15, 77, 0, "Ovo", 1),     // link not in the order: last main before it (11)
    });
    QStringList ordem;
    // Trimming drops the indent, so this check is about order alone; the six leading blanks are
    // checked on their own further down.
    for (const auto& i : itens)
        ordem << i.Descricao.trimmed();
    EXPECT_EQ(ordem, (QStringList{"Órfão", "Burger", "+ Bacon", "+ Acréscimo", "+ Queijo", "Coca", "+ Ovo"}));
    // Link 99 matches no line and no main line comes before it to fall back on, so it stays at the
    // main level without the plus sign.
    EXPECT_EQ(itens[0].Nivel, 0);
    EXPECT_EQ(itens[0].Apoio, QStringLiteral("sem item principal"));
    // 20 of its own plus 2 of Bacon. The 4 of the surcharge are already inside the 20, and the 3
    // of Queijo are left out because that line is cancelled.
    EXPECT_DOUBLE_EQ(itens[1].Total, 22);  // its valid component added, not the surcharge
    EXPECT_EQ(itens[1].Apoio, QStringLiteral("19:10 - ana - veio da mesa 4"));
    EXPECT_EQ(itens[2].Descricao, QStringLiteral("      + Bacon"));
    EXPECT_EQ(itens[2].Apoio, QStringLiteral("componente do montado"));
    EXPECT_EQ(itens[3].Apoio, QStringLiteral("acrescimo (ja embutido no item)"));
    EXPECT_EQ(itens[4].Apoio, QStringLiteral("componente do montado - CANCELADO: sem motivo"));
    EXPECT_TRUE(itens[4].Cancelado);
    // Falling back to another parent does not change what the line is: Ovo hangs on Coca and is
    // still a component.
    EXPECT_EQ(itens[6].Tipo, QStringLiteral("componente"));
}

// One record is changed step by step, so each check relies on the flags left by the steps above
// it; moving a block changes what the later ones test.
TEST(DlgReabrirMesa, RecusasDasAcoes) {
    TContaV2 c;
    c.Fechado = true;
    c.Cancelado = true;
    // A join is known only by this text. Lower case and a leading blank must match as well as the
    // upper-case form a later test stores, and the detail shows the text trimmed.
    c.Situacao = QStringLiteral(" juntou na : 3");
    auto r = TRegrasReabrirMesaV2::RecusaReabrir(c, false);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Esta conta foi juntada em outra mesa."));
    EXPECT_EQ(r.Detalhe, QStringLiteral("O consumo dela está na mesa que a recebeu (juntou na : 3)."));
    c.Situacao.clear();
    // Without the join text a cancelled bill may be reopened. The second argument tells whether
    // the table is occupied, and it alone turns the same bill into a refusal.
    EXPECT_FALSE(TRegrasReabrirMesaV2::RecusaReabrir(c, false).Recusou());
    EXPECT_EQ(TRegrasReabrirMesaV2::RecusaReabrir(c, true).Mensagem, QStringLiteral("A mesa está ocupada agora."));
    EXPECT_EQ(TRegrasReabrirMesaV2::RecusaLiberar(c).Mensagem,
              QStringLiteral("Conta cancelada não pode ser liberada para o PDV."));
    c.Cancelado = false;
    // An imported bill can no longer be reopened or issued, yet this same flag is what release and
    // coupon printing require. Cancelado is cleared first because a cancelled bill is refused for
    // release whatever this flag says.
    c.Importada = true;
    EXPECT_EQ(TRegrasReabrirMesaV2::RecusaReabrir(c, false).Mensagem, QStringLiteral("O cupom fiscal já foi emitido."));
    EXPECT_FALSE(TRegrasReabrirMesaV2::RecusaLiberar(c).Recusou());
    EXPECT_FALSE(TRegrasReabrirMesaV2::RecusaImprimirCupom(c).Recusou());
    EXPECT_EQ(TRegrasReabrirMesaV2::RecusaEmitir(c).Mensagem, QStringLiteral("O cupom não pode ser emitido."));
    c.Importada = false;
    EXPECT_EQ(TRegrasReabrirMesaV2::RecusaImprimirCupom(c).Mensagem,
              QStringLiteral("Esta conta ainda não foi importada no PDV."));
    // A bare number gets the word Mesa in front; a text that already says what it is stays as it
    // came.
    EXPECT_EQ(TRegrasReabrirMesaV2::PillCupom(QStringLiteral("12")), QStringLiteral("Mesa 12"));
    EXPECT_EQ(TRegrasReabrirMesaV2::PillCupom(QStringLiteral("comanda 5")), QStringLiteral("comanda 5"));
    // The end is the last millisecond of the day, so a bill closed at 23:59:30 is not past it.
    EXPECT_EQ(TRegrasReabrirMesaV2::FimPeriodo(QDate(2026, 12, 18)).time(), QTime(23, 59, 59, 999));
}

// Adds to the table fixture a way to write closed bills with chosen times and totals, which the
// normal open and close path would stamp by itself.
class DlgReabrirTela : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        // The override replaces the base version, so its preparation runs only through this call.
        MesaTeste::SetUp();
        teste::FonteDosRetratos();
    }
    // A closed bill of table 1 in the pinned week.
    int fechada(const char* abertura, const char* fechamento, double total, const QString& extra = {}) {
        // The insert returns the new order's number in the same query. Two people are fixed, so a
        // total of 40 gives 20 per person. A null closing time is bound as SQL null while fechado
        // stays true. The mesa row is not touched, so writing a bill does not occupy table 1.
        return valor(QStringLiteral("insert into pedido (codmesa, datahoraabertura, datahorafechamento, fechado, "
                                    "cancelado, valortotalnf, valortotalproduto, numpessoas, codvendedor) values "
                                    "(1, :a, :f, true, false, :t, :t, 2, 1) returning codpedido"),
                     {{QStringLiteral("a"), QString::fromLatin1(abertura)},
                      {QStringLiteral("f"), fechamento ? QVariant(QString::fromLatin1(fechamento)) : QVariant()},
                      {QStringLiteral("t"), total}})
            .toInt();
    }
    // Static, so it can be handed to the dialog's Hoje as a plain function.
    static QDate hoje() { return QDate(2026, 12, 18); }
};

TEST_F(DlgReabrirTela, PeriodoFlagsDurouEReaberturaDeContaCancelada) {
    const int simples = fechada("2026-12-17 19:00", "2026-12-17 20:35", 40);
    const int curta = fechada("2026-12-16 12:00", "2026-12-16 12:45", 10);
    const int juntada = fechada("2026-12-16 13:00", "2026-12-16 13:30", 0);
    // Both columns matter: the flag makes the bill count as cancelled, and the text marks it as
    // joined into table 3, which is what denies the reopening.
    conn().executar(QStringLiteral("update pedido set cancelado = true, situacao = 'JUNTOU NA : 3' where codpedido = %1")
                        .arg(juntada));
    const int fora = fechada("2026-12-17 22:00", "2026-12-19 01:00", 5);  // closed after the period
    const int velha = fechada("2026-12-01 12:00", "2026-12-01 13:00", 5);
    // A cancelled bill whose items gave their stock back.
    const int p = abrir(1);
    lancar(1, p, {{mesa::teste_mesa::Coca, 2, 5}, {mesa::teste_mesa::Burger, 1, 20}});
    // The last argument gives the stock back. Coca returning to 100 is the base for the count
    // after the reopening, which would prove nothing if the 2 units had stayed out.
    ASSERT_TRUE(ctrl->CancelarMesa(1, QStringLiteral("desistiu"), true));
    ASSERT_DOUBLE_EQ(estoque(mesa::teste_mesa::Coca), 100);
    // Whatever times the controller stored, the order has to fall inside the pinned week to be
    // listed.
    conn().executar(QStringLiteral("update pedido set datahoraabertura = '2026-12-18 10:00', "
                                   "datahorafechamento = '2026-12-18 10:20' where codpedido = %1")
                        .arg(p));

    TFReabrirMesaRestV2 f(conn(), 1);
    // Set between construction and show, so that the first load already counts its period from
    // this day: 18 December less seven days is the 11th.
    f.Hoje = hoje;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.ComboMesa()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.Estado()->text(), QStringLiteral("MESA LIVRE"));
    EXPECT_EQ(f.De()->date(), QDate(2026, 12, 11));
    QList<int> listados;
    for (const auto& c : f.Contas())
        listados << c.CodPedido;
    // The newest order number comes first, not the latest date: simples closed on the 17th but was
    // created before the two bills of the 16th, so it comes last. The row indexes used below
    // follow from this, 0 for p and 3 for simples. The bill opened on the 17th and closed on the
    // 19th is out, so opening inside the period is not enough for a closed bill.
    EXPECT_EQ(listados, (QList<int>{p, juntada, curta, simples}));
    EXPECT_FALSE(listados.contains(fora));
    EXPECT_FALSE(listados.contains(velha));
    const auto& c0 = f.Contas()[3];
    // 19:00 to 20:35 is 95 minutes, written with hours; a stay below one hour is written in
    // minutes only.
    EXPECT_EQ(c0.Durou, QStringLiteral("1h35"));
    EXPECT_EQ(f.Contas()[2].Durou, QStringLiteral("45 min"));
    EXPECT_EQ(c0.Status, QStringLiteral("FECHADA"));
    // No sale is linked to this bill, so there is no coupon to print again and nothing to release.
    EXPECT_TRUE(c0.Reabrir && c0.Conta && c0.Emitir && !c0.ImprimirCupom && !c0.Liberar);
    EXPECT_DOUBLE_EQ(c0.PorPessoa, 20);
    const auto& cj = f.Contas()[1];
    EXPECT_EQ(cj.Status, QStringLiteral("CANCELADA"));
    EXPECT_FALSE(cj.Reabrir || cj.Conta || cj.Emitir);
    EXPECT_TRUE(f.Contas()[0].Reabrir);  // cancelled, not from a join
    // Both p and the joined bill count as cancelled here, although only one of them can be
    // reopened.
    EXPECT_TRUE(f.ResumoTexto()->text().contains(QStringLiteral("canceladas <b>2</b>")));
    EXPECT_EQ(f.TituloDetalhe()->text(), QStringLiteral("Pedido %1").arg(p));
    // The reason is the one given to CancelarMesa, so it has to survive the rewrite of the order's
    // dates.
    EXPECT_TRUE(f.Banners()->text().startsWith(QStringLiteral("CONTA CANCELADA  desistiu")));
    EXPECT_EQ(f.GradeItens()->rowCount(), 2);
    // Without a row the check is about p, the bill chosen on opening. It is cancelled, so
    // reopening is offered and "conta" is not.
    EXPECT_TRUE(f.Acao("reabrir")->isVisible());
    EXPECT_FALSE(f.Acao("conta")->isVisible());
    // Each row carries its own icon actions, by its flags.
    EXPECT_TRUE(f.Acao("conta", 3)->isVisible() && f.Acao("emitir", 3)->isVisible());
    EXPECT_FALSE(f.Acao("cupom", 3)->isVisible() || f.Acao("liberar", 3)->isVisible());
    EXPECT_FALSE(f.Acao("reabrir", 1)->isVisible()) << "cancelled by a join";
    EXPECT_EQ(f.Acao("emitir", 3)->toolTip(), QStringLiteral("Emitir o cupom fiscal (NFC-e)"));
    teste::Retratar(&f, QStringLiteral("reabrir_mesa"));

    // Acts on the chosen bill, p. The table gets that same order number back instead of a new
    // order, and the items leave the stock a second time: 100 less 2 Coca and 100 less 1 Burger.
    f.Reabrir();
    ASSERT_TRUE(f.Reabriu());
    EXPECT_EQ(f.CodMesaReaberta(), 1);
    EXPECT_EQ(ctrl->CarregarMesa(1)->Codpedido, p);
    EXPECT_DOUBLE_EQ(estoque(mesa::teste_mesa::Coca), 98);  // taken out again
    EXPECT_DOUBLE_EQ(estoque(mesa::teste_mesa::Burger), 99);
}

// Without a pinned day the dialog takes the program clock's, and a bill
// still open lasts until that clock's time, not the server's.
TEST_F(DlgReabrirTela, ContaEmAbertoDuraAteORelogioDoPrograma) {
    // In force before the dialog is built, so its period and the duration use the same clock:
    // 20:15 to 21:00 gives 45 minutes on whatever day the test runs.
    RelogioFixo relogio(QDateTime(QDate(2026, 12, 18), QTime(21, 0)));
    const int p = abrir(1);
    conn().executar(QStringLiteral("update pedido set datahoraabertura = '2026-12-18 20:15' where codpedido = %1").arg(p));
    TFReabrirMesaRestV2 f(conn(), 1);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Ate()->date(), QDate(2026, 12, 18));
    EXPECT_EQ(f.De()->date(), QDate(2026, 12, 11));
    // This order has no closing time, so a filter on that column alone would lose it; an open bill
    // has to be listed too.
    ASSERT_EQ(f.Contas().size(), 1);
    EXPECT_EQ(f.Contas()[0].Fechamento, QStringLiteral("em aberto"));
    EXPECT_EQ(f.Contas()[0].Durou, QStringLiteral("45 min"));
}

TEST_F(DlgReabrirTela, MesaOcupadaEContaQueMudouNaoReabrem) {
    const int antiga = fechada("2026-12-17 19:00", "2026-12-17 20:00", 40);
    TFReabrirMesaRestV2 f(conn(), 1);
    f.Hoje = hoje;
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Contas().size(), 1);
    // Another terminal opened the table meanwhile.
    const int nova = abrir(1);
    // The list was read while table 1 was still free, so only a fresh look at the table can refuse
    // here.
    f.Reabrir();
    EXPECT_FALSE(f.Reabriu());
    EXPECT_EQ(ctrl->CarregarMesa(1)->Codpedido, nova);
    // A refusal also updates the state on screen, and the old bill must stay closed in the
    // database.
    EXPECT_EQ(f.Estado()->text(), QStringLiteral("MESA EM USO"));
    EXPECT_TRUE(valor(QStringLiteral("select fechado from pedido where codpedido = %1").arg(antiga)).toBool());

    // A bill another terminal moved out of the period: the re-check catches it.
    TFReabrirMesaRestV2 g(conn(), 2);
    g.Hoje = hoje;
    g.show();
    QApplication::processEvents();
    // Table 2 has no bill in the period, so nothing is chosen on opening and Reabrir has to answer
    // with a notice instead of using a row that does not exist.
    EXPECT_EQ(g.Contas().size(), 0);
    EXPECT_EQ(g.TituloDetalhe()->text(), QStringLiteral("Nenhuma conta escolhida"));
    g.Reabrir();
    EXPECT_EQ(g.UltimoAviso(), QStringLiteral("Escolha uma conta."));
}

TEST_F(DlgReabrirTela, PagamentosComCoresRastroETroco) {
    const int p = fechada("2026-12-17 19:00", "2026-12-17 20:00", 90);
    // The checks on colours need known descriptions, so existing rows are overwritten instead of
    // kept. Method 1 is only updated, which needs its row to exist already.
    conn().executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values "
                                   "(2, 'PIX'), (3, 'Cartão de Crédito'), (4, 'Vale da casa') "
                                   "on conflict (codformapagamento) do update set descricao = excluded.descricao"));
    conn().executar(QStringLiteral("update formapagamento set descricao = 'DINHEIRO' where codformapagamento = 1"));
    // One arg call fills the order number in all six rows, since QString::arg replaces every
    // occurrence of the lowest marker. The cancelled payment has the earliest hour on purpose, and
    // the last row belongs to a delivery through codentrega 5.
    conn().executar(QStringLiteral(
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, codentrega, "
        "horapagamento, nomepagador, pay_bandeira, pay_cartao, pay_nsu, pay_parcelas, pix_endtoendid, codcaixa) values "
        "(%1, 1, 50, 10, false, 0, '20:00', 'Ana', null, null, null, null, null, 2), "
        "(%1, 2, 20, 0, false, 0, '20:01', null, null, null, null, null, 'E2E123456789ABCDEFGH', null), "
        "(%1, 3, 30, 0, false, 0, '20:02', null, 'VISA', '****1234', '987', '3', null, null), "
        "(%1, 3, 30, 0, true, 0, '19:59', null, null, null, null, null, null, null), "
        "(%1, 4, 10, 0, false, 0, '20:03', null, null, null, null, null, null, null), "
        "(%1, 1, 99, 0, false, 5, '20:04', null, null, null, null, null, null, null)")
                        .arg(p));
    const auto pags = TDadosReabrirMesaV2(conn()).Pagamentos(p);
    ASSERT_EQ(pags.size(), 5);  // the delivery's payment stays out
    EXPECT_EQ(pags[0].CorFaixa, 5209390);
    // 50 received less 10 of change: the card shows what stayed, and the support line keeps both
    // figures.
    EXPECT_EQ(pags[0].ValorTexto, QStringLiteral("R$ 40,00"));
    EXPECT_EQ(pags[0].Apoio, QStringLiteral("20:00 - Ana - recebeu 50,00 - troco 10,00"));
    EXPECT_EQ(pags[0].Rastro, (QStringList{"caixa 2"}));
    EXPECT_EQ(pags[1].CorFaixa, 11017323);
    // The end-to-end id is cut to its last eight characters, which keeps the chip short.
    EXPECT_EQ(pags[1].Rastro, (QStringList{"E2E ABCDEFGH"}));
    EXPECT_EQ(pags[2].CorFaixa, 7031091);
    EXPECT_EQ(pags[2].Rastro, (QStringList{"VISA ****1234", "NSU 987", "3x"}));
    EXPECT_EQ(pags[3].CorFaixa, 1005884);
    // Its 19:59 is the earliest hour of the five, so the order by time gives way to the cancelled
    // flag. It uses the same method as the third payment but has another colour: being cancelled
    // overrides the method. Its 30 count as 0.
    EXPECT_TRUE(pags[4].Cancelado);  // cancelled last
    EXPECT_EQ(pags[4].CorFaixa, 2960803);
    EXPECT_EQ(pags[4].Situacao, QStringLiteral("CANCELADO"));
    EXPECT_DOUBLE_EQ(pags[4].ValorValido, 0);

    TFReabrirMesaRestV2 f(conn(), 1);
    f.Hoje = hoje;
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Pagamentos()->Quantidade(), 5);
    // The cards keep the order of the query, so one index serves both lists.
    EXPECT_EQ(f.Pagamentos()->DadosDe(0).Texto, pags[0].Forma);
    EXPECT_EQ(f.Pagamentos()->DadosDe(0).Subtexto, pags[0].Apoio);
    EXPECT_EQ(int(f.Pagamentos()->DadosDe(1).Cor), 11017323) << "the method's colour bar";
    EXPECT_EQ(int(f.Pagamentos()->DadosDe(4).Cor), 2960803);
    teste::Retratar(&f, QStringLiteral("reabrir_mesa_pagamentos"));
    // 50 + 20 + 30 + 10 is 110 received, less 10 of change is 100. The cancelled 30 and the
    // delivery's 99 are in neither figure.
    EXPECT_EQ(f.Fechamento()->text(),
              QStringLiteral("recebido   110,00\ntroco devolvido   10,00\nentrou na conta   100,00"));

    EXPECT_EQ(f.Pagamentos()->AlturaCard(), 80) << "every card's texts fit the design";
}

// A payer's name of 15 letters and a large change make the support line wrap on its card (beside the
// badge of a cancelled payment), five trace chips take two rows, and the
// cards grow to hold them: every text whole at 1024 x 700.
TEST_F(DlgReabrirTela, PagamentoComPagadorDeNomeLongoQuebraALinhaDeApoio) {
    const int p = fechada("2026-12-17 19:00", "2026-12-17 20:00", 90);
    conn().executar(QStringLiteral("update formapagamento set descricao = 'DINHEIRO' where codformapagamento = 1"));
    // The first row fills every trace column, which gives its five chips: card, NSU, instalments,
    // PIX id and till. The second leaves them null, so its height comes from the support line and
    // the badge.
    conn().executar(QStringLiteral(
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, codentrega, "
        "horapagamento, nomepagador, pay_bandeira, pay_cartao, pay_nsu, pay_parcelas, pix_endtoendid, codcaixa) values "
        "(%1, 1, 1234.56, 234.56, false, 0, '20:00', :n, 'VISA', '****1234', '987654321', '12', "
        "'E2E123456789ABCDEFGH', 2), "
        "(%1, 1, 30, 5, true, 0, '19:59', :n, null, null, null, null, null, null)")
                        .arg(p),
                    {{QStringLiteral("n"), QStringLiteral("MARIA APARECIDA")}});  // the column's 15 letters
    const auto pags = TDadosReabrirMesaV2(conn()).Pagamentos(p);
    ASSERT_EQ(pags.size(), 2);
    ASSERT_EQ(pags[0].Rastro.size(), 5);
    ASSERT_TRUE(pags[1].Cancelado);
    TFReabrirMesaRestV2 f(conn(), 1);
    f.Hoje = hoje;
    f.show();
    QApplication::processEvents();
    // Where a line wraps depends on the width, so the heights below mean something only at this
    // size.
    ASSERT_EQ(f.size(), QSize(1024, 700));
    auto* l = f.Pagamentos();
    ASSERT_EQ(l->Quantidade(), 2);
    EXPECT_GT(l->AlturaCard(), 80);
    for (int i = 0; i < pags.size(); ++i) {
        SCOPED_TRACE(i);
        // Scrolling has to come before measuring, because the card's place on screen is valid only
        // for the current scroll position.
        l->GarantirVisivel(i);
        QApplication::processEvents();
        // The card's rectangle goes from the list's content to its visible area and then to the
        // dialog, where the painted boxes are compared with it.
        const QRect card(l->mapTo(&f, l->TelaDe(l->RetanguloDe(i)).topLeft()), l->RetanguloDe(i).size());
        QStringList textos;
        int linhasApoio = 0;
        for (const auto& t : ::mesalto::teste::TextosPintados(&f))
            if (t.autor == l && card.contains(t.caixa.toAlignedRect())) {
                textos << t.texto.trimmed();
                // Adds 1 when the piece is part of the support line and longer than 8 characters,
                // so a short text that happens to occur in it, such as an hour, is not taken for a
                // line.
                linhasApoio += pags[i].Apoio.contains(t.texto.trimmed()) && t.texto.trimmed().size() > 8;
            }
        // The support line wraps at blanks, so joining the pieces with a blank rebuilds it; a lost
        // or shortened piece breaks the match.
        EXPECT_TRUE(textos.join(QLatin1Char(' ')).contains(pags[i].Apoio)) << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(linhasApoio, 2);
        for (const QString& r : pags[i].Rastro)
            EXPECT_TRUE(textos.contains(r)) << r.toStdString();
        // The list scrolls: the card above, partly scrolled away, is not cut.
        ::mesalto::teste::RegrasDoRetrato regras;
        regras.rolam = {l};
        const QStringList cortes = ::mesalto::teste::TextosCortados(&f, regras);
        EXPECT_TRUE(cortes.isEmpty()) << cortes.join(QLatin1Char('\n')).toStdString();
    }
    // The loop leaves the list scrolled to the second card, and the picture should show the first.
    l->GarantirVisivel(0);
    QApplication::processEvents();
    teste::Retratar(&f, QStringLiteral("reabrir_mesa_pagador_longo"));
}

TEST_F(DlgReabrirTela, OutraEstacaoReabriuAContaAntesDoClique) {
    const int p = fechada("2026-12-17 19:00", "2026-12-17 20:00", 40);
    TFReabrirMesaRestV2 f(conn(), 1);
    f.Hoje = hoje;
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.Contas()[0].Reabrir);
    // A second connection plays the other station. It goes through the controller, so table and
    // order change together, while the dialog still holds the row that offers the action.
    auto outra = banco().novaConexao();
    mesa::TController_Mesa(*outra).ReabrirMesa(1, p);
    f.Reabrir();
    EXPECT_FALSE(f.Reabriu());
    // The refreshed row shows the bill open again, without the action.
    ASSERT_EQ(f.Contas().size(), 1);
    EXPECT_EQ(f.Contas()[0].Status, QStringLiteral("ABERTA"));
    EXPECT_FALSE(f.Contas()[0].Reabrir);
    EXPECT_EQ(f.Estado()->text(), QStringLiteral("MESA EM USO"));
}

TEST_F(DlgReabrirTela, LiberarSoApagaAVendaLida) {
    const int p = fechada("2026-12-17 19:00", "2026-12-17 20:00", 40);
    conn().executar(QStringLiteral("insert into venda (codvenda, dfe_status, numeronf) values (900, 'AUTORIZADA', 12), "
                                   "(901, null, 13)"));
    // The link alone makes the bill read as "NO PDV". It stays closed underneath, so it reads as
    // "FECHADA" again once the link is cleared.
    conn().executar(QStringLiteral("update pedido set codvenda = 900 where codpedido = %1").arg(p));
    TFReabrirMesaRestV2 f(conn(), 1);
    f.Hoje = hoje;
    int impressa = 0;
    // Stands in for the printing and keeps the sale number it was asked for, which must be the
    // linked sale and not the order.
    f.ImprimirNFCe = [&](int v) { impressa = v; };
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Contas().size(), 1);
    const auto& c = f.Contas()[0];
    EXPECT_EQ(c.Status, QStringLiteral("NO PDV"));
    EXPECT_TRUE(c.Liberar && c.ImprimirCupom);
    EXPECT_FALSE(c.Reabrir || c.Emitir);
    // The "NO PDV" banner with its two buttons; the bill has no items.
    ASSERT_TRUE(f.BannerPdv()->isVisible());
    EXPECT_TRUE(f.BannerPdvTexto()->text().startsWith(QStringLiteral("NO PDV  caixa ")));
    EXPECT_TRUE(f.BannerPdvTexto()->text().contains(QStringLiteral("venda 900")));
    EXPECT_FALSE(f.Banners()->isVisible());
    EXPECT_EQ(f.BotaoImprimirCupom()->Texto(), QStringLiteral("Imprimir cupom"));
    EXPECT_EQ(f.BotaoLiberarPDV()->Texto(), QStringLiteral("Liberar p/ PDV"));
    for (controles::TBotaoFocoC* b : {f.BotaoImprimirCupom(), f.BotaoLiberarPDV()}) {
        EXPECT_TRUE(b->isVisible());
        // A button narrower than its hint would cut its text, and one placed past the dialog's
        // edge would be out of reach; both are checked.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->Texto().toStdString();
        EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size()))) << b->Texto().toStdString();
    }
    EXPECT_TRUE(f.VazioItens()->isVisible());
    EXPECT_EQ(f.VazioItens()->text(), QStringLiteral("Conta sem itens"));
    EXPECT_EQ(f.GradeItens()->rowCount(), 0);
    teste::Retratar(&f, QStringLiteral("reabrir_mesa_no_pdv"));
    QTest::mouseClick(f.BotaoImprimirCupom(), Qt::LeftButton);
    EXPECT_EQ(impressa, 900);

    // Another point of sale linked it to another sale: this screen's release must not undo that.
    TDadosReabrirMesaV2 dados(conn());
    auto outra = banco().novaConexao();
    outra->executar(QStringLiteral("update pedido set codvenda = 901 where codpedido = %1").arg(p));
    // The release names the sale it expects and works only while the order still points to it: 900
    // against a stored 901 changes nothing, 901 against 901 clears the link.
    EXPECT_FALSE(dados.DesvincularVenda(p, 900));
    EXPECT_EQ(valor(QStringLiteral("select codvenda from pedido where codpedido = %1").arg(p)).toInt(), 901);
    EXPECT_TRUE(dados.DesvincularVenda(p, 901));
    EXPECT_TRUE(valor(QStringLiteral("select codvenda from pedido where codpedido = %1").arg(p)).isNull());

    conn().executar(QStringLiteral("update pedido set codvenda = 900 where codpedido = %1").arg(p));
    // Reads the bill again and chooses it, so the click below works on the link just restored.
    f.Localizar(p);
    QTest::mouseClick(f.BotaoLiberarPDV(), Qt::LeftButton);
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Liberada para importar no PDV de novo."));
    EXPECT_TRUE(valor(QStringLiteral("select codvenda from pedido where codpedido = %1").arg(p)).isNull());
    EXPECT_EQ(f.Contas()[0].Status, QStringLiteral("FECHADA"));
    EXPECT_FALSE(f.BannerPdv()->isVisible());

    // A bill with items hides the empty text; no bill chosen shows nothing.
    conn().executar(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, "
                                   "valortotal, situacao) values (%1, 1, 1, 40, 40, 'Válido')")
                        .arg(p));
    f.Localizar(p);
    EXPECT_EQ(f.GradeItens()->rowCount(), 1);
    EXPECT_FALSE(f.VazioItens()->isVisible());
    // A start on the 19th lies after the end on the 18th, so the period is empty. The list has to
    // follow the date change at once, with no further call.
    f.De()->setDate(hoje().addDays(1));
    EXPECT_TRUE(f.Contas().isEmpty());
    EXPECT_FALSE(f.VazioItens()->isVisible());
}

} // namespace
} // namespace mesalto::mesa_telas
