/*
 * Checks the restaurant's closing from stored orders, deliveries and payments down to the printed
 * roll. A case seeds the database, has TDMRelatorioRest build or print the closing of March 2026,
 * and only then reads its datasets by name with Soma and Coluna, since building the report is what
 * fills them. The results are compared with separate SQL run by Valor or with figures worked out
 * by hand. The paper cases go further and examine the PDF's text, width and word positions.
 */
#include "relatorios/dm_relatorio_rest.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/relatorio/relatorio.h"
#include "fixture_fechamento.h"
#include "suporte/banco_teste.h"
#include "suporte/movimento_semeado.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QImage>
#include <set>
#include "suporte/papel_teste.h"

#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

using teste::TesteComBanco;
QString U(const char* s) { return QString::fromUtf8(s); }

// The period is written as text, day first, and reaches the last second of March. Rows dated in
// April in the cases below exist to fall outside it.
const char* const Inicio = "01/03/2026 00:00:00";
const char* const Fim = "31/03/2026 23:59:59";

// Every section's totals on a seeded month equal sums computed apart from
// the report's statements.
TEST_F(FechamentoRestaurante, MesSemeadoSomaComoConsultasProprias) {
    // The generator returns the totals of what it inserted; they serve at the end as a tally that
    // owes nothing to the report.
    const auto semeado = teste::SemearMesDeMovimento(conn());
    // Adjustments of another day outside the month and an operation of a
    // till that is not the restaurant's.
    conn().executar(QStringLiteral(
        "insert into operadordecaixa (codcaixa, tipo, valoroperacao, fechamento, datahoraaberutra) values "
        "(2, 'Suprimento', 500, false, '2026-03-10 10:00'), (1, 'Sangria', 40, true, '2026-03-10 11:00'), "
        "(1, 'Suprimento', 900, false, '2026-04-01 00:00:01')"));
    TDMRelatorioRest dm(conn());
    // The counter is read after the seeding, so the difference covers the report's own statements
    // alone.
    const qint64 antes = conn().contadorComandos();
    dm.MontarFechamento(U(Inicio), U(Fim), false);
    // One commission update, one statement per dataset and the issuer; the
    // field readers may ask the catalog once per table, never per row.
    EXPECT_LT(conn().contadorComandos() - antes, 60);

    // The same bounds as Inicio and Fim in the database's notation. The leading space lets the
    // text be appended directly to a column name.
    const QString per = QStringLiteral(" between '2026-03-01 00:00:00' and '2026-03-31 23:59:59'");
    // A payment counts through its order, closed and not cancelled, or through its delivery,
    // status Fechada, by that one's closing time and not its own. The joins are outer because a
    // payment need not have both. One arg() fills both places of %1.
    const QString pagamentos = QStringLiteral(
        "select pg.* from pagamentoparcial pg left join pedido p on p.codpedido = pg.codpedido "
        "left join entrega e on e.codentrega = pg.codentrega where pg.cancelado is not true and "
        "((p.fechado and p.cancelado is not true and p.datahorafechamento %1) or "
        "(e.status = 'Fechada' and e.datahorafechamento %1))").arg(per);
    // Each entry names a dataset, a field in it and a statement that reaches the same sum by
    // another way. The net of MovimentoPgto includes the payment adjustments, while
    // PagamentoEntregaMesa holds the payments alone.
    struct Caso {
        const char *conjunto, *campo;
        QString sql;
    } casos[] = {
        {"ListaMesa", "valortotalnf",
         QStringLiteral("select coalesce(sum(valortotalnf), 0) from pedido where fechado and cancelado is not true "
                        "and datahorafechamento") + per},
        {"MovimentoPgto", "liquido",
         QStringLiteral("select (select sum(coalesce(valorpago, 0) - coalesce(troco, 0)) from (%1) x) + "
                        "(select sum(valor) from ajustepagamentorest where datahora %2)").arg(pagamentos, per)},
        {"MovimentoPgto", "troco", QStringLiteral("select sum(coalesce(troco, 0)) from (%1) x").arg(pagamentos)},
        {"PagamentoEntregaMesa", "valorpago", QStringLiteral("select sum(valorpago) from (%1) x").arg(pagamentos)},
        {"SupSang", "valoroperacao",
         QStringLiteral("select sum(valoroperacao) from operadordecaixa where fechamento is not true and "
                        "datahoraaberutra") + per},
        {"AjustesPagamento", "valor",
         QStringLiteral("select sum(valor) from ajustepagamentorest where datahora") + per},
    };
    // Of the three operations inserted above, only the 500 of till 2 enters SupSang: the 40 is
    // marked as a closing and the 900 falls just after the period. The tolerance is half a cent.
    for (const auto& c : casos)
        EXPECT_NEAR(Soma(dm, U(c.conjunto), U(c.campo)), Valor(c.sql), 0.005) << c.conjunto << "." << c.campo;

    // Cash in the drawer: the generator's own tally (restaurant till only,
    // card adjustments out).
    const Currency saldo = semeado.Suprimentos + semeado.Recargas - semeado.Sangrias + semeado.PagamentosMesa +
                           semeado.PagamentosEntrega + semeado.Ajustes;
    // A single row makes the sum below the balance itself. The 500 of till 2, counted in SupSang,
    // must be missing here, because the generator's tally knows nothing of it.
    EXPECT_EQ(dm.Conjunto(QStringLiteral("SaldoDinheiro")).RecordCount(), 1);
    EXPECT_NEAR(Soma(dm, QStringLiteral("SaldoDinheiro"), QStringLiteral("saldo")), saldo.paraDouble(), 0.005);
}

// The rules that separate rows: table names, customers, numbering, kinds,
// items that do not count and adjustments.
TEST_F(FechamentoRestaurante, RegrasDasLinhas) {
    // Daily numbering is switched on before the report is built; deliveries that have such a
    // number then print it in place of their code.
    conn().executar(QStringLiteral("insert into configuracao (sequenciadiaria) values (true)"));
    // Order 1 carries a fee of 10, order 2 a discount of 5 and a waived commission, order 3 totals
    // zero and order 4 is cancelled. Deliveries 50 and 51 are closed, 52 is cancelled and 53 still
    // open, so only the first two are sales.
    Executar(QStringLiteral(
        "insert into mesa (codmesa, nome) values (1, '10'), (2, 'Varanda'), (3, '2');"
        "insert into cliente (codcliente, razaosocialnome) values (1, 'consumidor FINAL'), (2, 'Maria');"
        "insert into vendedor (codvendedor, nome) values (1, 'JOAO'), (2, 'ANA');"
        "insert into produto (codproduto, descricao) values (1, 'PIZZA'), (2, 'SUCO');"
        "insert into pedido (codpedido, codmesa, fechado, cancelado, datahorafechamento, valortotalnf, "
        "valortotalgeral, valortotalproduto, acrescimo, descontopedido, motivodesconto, nomemesacliente, "
        "zerarcomissao, motivocomissaozerada) values "
        "(1, 1, true, false, '2026-03-02 20:00', 110, 110, 100, 10, 0, null, 'Ana', false, null), "
        "(2, 2, true, false, '2026-03-02 21:00', 45, 45, 50, 0, 5, 'fidelidade', null, true, 'gerente'), "
        "(3, 3, true, false, '2026-03-02 22:00', 0, 0, 0, 0, 0, null, null, false, null), "
        "(4, 1, true, true, '2026-03-02 23:00', 30, 30, 30, 0, 0, null, null, false, null);"
        "update pedido set motivocancelamentopedido = 'desistiu' where codpedido = 4;"
        "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
        "sequenciaacrescimo, rodizio, motivocancelamento) values "
        "(1, 1, 1, 2, 80, 'Válido', 0, false, null), (1, 2, 2, 2, 20, 'Válido', 0, false, null), "
        "(1, 2, 2, 1, 5, 'Válido', 1, false, null), (1, 1, 1, 1, 0, 'Válido', 0, true, null), "
        "(1, 2, 1, 1, 10, 'Cancelado', 0, false, ' errado '), (2, 1, 2, 1, 50, 'Válido', 0, false, null), "
        "(3, 1, 1, 1, 0, 'Válido', 0, false, null);"
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, nomepagador) values "
        "(1, 1, 120, 10, false, null), (2, 2, 45, 0, false, 'Pedro');"
        "insert into entrega (codentrega, tipo, status, codcliente, datahorafechamento, totalprodutos, taxaentrega, "
        "acrescimoentrega, descontoentrega, taxatotalgeral, sequenciadiariaentrega, sequenciadiariabalcao, ficha, "
        "codvendedor, motivodesconto) values "
        "(50, 'ENTREGA', 'Fechada', 1, '2026-03-03 12:00', 40, 5, 0, 0, 45, 7, 0, false, null, null), "
        "(51, 'BALCAO', 'Fechada', 2, '2026-03-03 13:00', 20, 0, 0, 2, 18, 0, 0, true, 2, 'cupom'), "
        "(52, 'ENTREGA', 'Cancelada', 2, '2026-03-03 14:00', 30, 0, 0, 0, 30, 0, 0, false, null, null), "
        "(53, 'ENTREGA', 'Aberta', 2, '2026-03-03 15:00', 30, 0, 0, 0, 30, 0, 0, false, null, null);"
        "update entrega set motivocancelamento = 'endereço' where codentrega = 52;"
        "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado, sequenciaacrescimo) "
        "values (50, 2, 4, 40, false, 0), (51, 1, 1, 20, false, 0), (51, 2, 1, 3, true, 0), (50, 1, 1, 2, false, 1);"
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, nomepagador) values "
        "(50, 2, 45, 0, false, 'X'), (51, 1, 20, 2, false, null);"));
    TDMRelatorioRest dm(conn());
    // The preview and the PDF read the paper's own heading, not the template's name.
    EXPECT_EQ(dm.MontarFechamento(U(Inicio), U(Fim), false).titulo(), QStringLiteral("Fechamento Restaurante"));

    // "Varanda" after the numbered tables instead of failing the report.
    EXPECT_EQ(Coluna(dm, QStringLiteral("ListaMesa"), QStringLiteral("numero")),
              (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("Varanda")}));
    // Daily number when given, the code otherwise; "consumidor final" prints empty.
    EXPECT_EQ(Coluna(dm, QStringLiteral("ListaEntregaBalcao"), QStringLiteral("numero")),
              (QStringList{QStringLiteral("51"), QStringLiteral("7")}));
    // Same row order as the numbers: Maria belongs to 51, and the empty name to delivery 50, whose
    // customer is recognised although it is stored as "consumidor FINAL" in mixed case.
    EXPECT_EQ(Coluna(dm, QStringLiteral("ListaEntregaBalcao"), QStringLiteral("razaosocialnome")),
              (QStringList{QStringLiteral("Maria"), QString()}));
    // Delivery 51 has type BALCAO but its `ficha` flag is set, and the flag decides: it is
    // totalled under FICHA.
    EXPECT_EQ(Coluna(dm, QStringLiteral("Totalizador"), QStringLiteral("tipo")),
              (QStringList{QStringLiteral("FICHA"), QStringLiteral("ENTREGA"), QStringLiteral("MESA")}));
    // FICHA is 18 after its discount, ENTREGA is 45 and MESA is 110 + 45 = 155. The cancelled and
    // the open records add nothing.
    EXPECT_NEAR(Soma(dm, QStringLiteral("Totalizador"), QStringLiteral("total")), 18 + 45 + 155, 0.001);
    // Items: add-on, rodízio, cancelled and the zero-total order's do not count.
    EXPECT_EQ(Coluna(dm, QStringLiteral("Produtos"), QStringLiteral("descricao")),
              (QStringList{QStringLiteral("PIZZA"), QStringLiteral("SUCO")}));
    // The first three amounts come from orders 1 and 2, the last two from the deliveries: 210 in
    // all, with PIZZA at 150 and SUCO at 60.
    EXPECT_NEAR(Soma(dm, QStringLiteral("Produtos"), QStringLiteral("total")), 80 + 20 + 50 + 40 + 20, 0.001);
    // Launches count item lines, not units: five lines qualify, although their quantities add up
    // to 10.
    EXPECT_NEAR(Soma(dm, QStringLiteral("LancamentosProduto"), QStringLiteral("lancamentos")), 5, 0.001);
    // Commission: order 1 keeps its 10.00 fee, apportioned 80/20 over its items.
    EXPECT_EQ(Coluna(dm, QStringLiteral("ComissaoVendedor"), QStringLiteral("nome")),
              (QStringList{QStringLiteral("JOAO"), QStringLiteral("ANA")}));
    // JOAO's item is 80 of order 1's 100 and earns 8, ANA's is 20 and earns 2. Order 2 adds
    // nothing because its commission is waived.
    EXPECT_NEAR(Soma(dm, QStringLiteral("ComissaoVendedor"), QStringLiteral("comissao")), 10, 0.001);
    // Orders enter by the value of each seller's items, so order 2 gives 50 and not 45. Delivery
    // 51 enters by its discounted total of 18, while delivery 50 has no seller and is left out.
    EXPECT_NEAR(Soma(dm, QStringLiteral("frxDBVendaPorVendedor"), QStringLiteral("total")), 80 + 20 + 50 + 18, 0.001);
    EXPECT_EQ(Coluna(dm, QStringLiteral("CancelamentoPedido"), QStringLiteral("motivo")),
              (QStringList{U("endereço"), QStringLiteral("desistiu")}));
    // The reason is stored with blanks around it and comes out trimmed. The cancelled item of
    // delivery 51 gives no row here.
    EXPECT_EQ(Coluna(dm, QStringLiteral("CancelamentoProduto"), QStringLiteral("motivo")),
              (QStringList{QStringLiteral("errado")}));
    // Only the card shows in detail; the payer's name without a customer.
    EXPECT_EQ(Coluna(dm, QStringLiteral("PagamentoDetalhado"), QStringLiteral("cliente")),
              (QStringList{QStringLiteral("Pedro"), QStringLiteral("consumidor FINAL")}));
    // Order 2 is the one with the commission waived, and its reason comes through as stored.
    EXPECT_EQ(Coluna(dm, QStringLiteral("PedidoComissaoZerada"), QStringLiteral("motivocomissaozerada")),
              (QStringList{QStringLiteral("gerente")}));
    // Label and reason form one text divided by a line break. The fee of order 1 gives no row; the
    // two discounts do.
    EXPECT_EQ(Coluna(dm, QStringLiteral("PedidoDescontoAcrescimo"), QStringLiteral("texto")),
              (QStringList{QStringLiteral("DESCONTO\nfidelidade"), QStringLiteral("DESCONTO\ncupom")}));
}

TEST_F(FechamentoRestaurante, SecoesDesligadasEPeriodoInvalido) {
    teste::SemearMesDeMovimento(conn(), {.Dias = 3});
    // The stored commission is set to 3 while the fee is 10, so any recalculation shows as a
    // change from 3.
    conn().executar(QStringLiteral("update pedido set acrescimo = 10, comissaocalculada = 3"));
    TDMRelatorioRest dm(conn());
    // A bad period changes nothing, not even the commission.
    EXPECT_THROW(dm.MontarFechamento(U("01/03/2026"), U("  /  /    "), false), ErroRelatorioRest);
    // Day 32 matches the pattern of a date but does not exist, so a check of the format alone
    // would not be enough.
    EXPECT_THROW(dm.MontarFechamento(U("01/03/2026"), U("32/03/2026 10:00:00"), false), ErroRelatorioRest);
    // No row has moved from 3: the period is validated before the commission is written.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from pedido where comissaocalculada <> 3")), 0);

    TEstadoFechamento e;
    // One section is switched off and the others keep their default mark. The enumerator serves as
    // the index into the marks.
    e.Marcada[int(TSecaoFechamento::MovimentoCaixa)] = false;
    dm.MontarFechamento(U(Inicio), U(Fim), false, &e);
    // The datasets of a section that is off can still be found by name; they just hold no rows.
    for (const char* c : {"SupSang", "AjustesPagamento", "SaldoDinheiro"})
        EXPECT_EQ(dm.Conjunto(U(c)).RecordCount(), 0) << c;
    // Payments belong to another section and are still filled, so the switch reaches no further
    // than its own datasets.
    EXPECT_GT(dm.Conjunto(QStringLiteral("MovimentoPgto")).RecordCount(), 0);
    // The commission is recalculated even with a section off: the fee of 10 has replaced the 3 in
    // at least one order.
    EXPECT_GT(Valor(QStringLiteral("select count(*) from pedido where comissaocalculada = 10")), 0);
}

// The till's close asks for the PDF with every section.
TEST_F(FechamentoRestaurante, PdfParaOFechamentoDoCaixa) {
    teste::SemearMesDeMovimento(conn(), {.Dias = 2});
    TDMRelatorioRest dm(conn());
    // The last argument asks for a file, whose path comes back; an empty path would mean that
    // nothing was written.
    const QString caminho = dm.ImprimirFechamento(U(Inicio), U(Fim), false, true);
    ASSERT_FALSE(caminho.isEmpty());
    // The name carries the date and time with dashes, and the pattern also accepts a number after
    // them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Relatorios/frxFechamentoRestaurante_\\d\\d-\\d\\d-\\d{4}_"
                                                  "\\d\\d-\\d\\d-\\d\\d(_\\d+)?\\.pdf$"))
                    .match(caminho)
                    .hasMatch())
        << caminho.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The bytes are kept in memory because the file is deleted below, after its width has been
    // measured.
    QFile pdf(caminho);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    pdf.close();
    teste::GuardarPapel(bytes, QStringLiteral("frxFechamentoRestaurante"));
    // The page must keep the width of the 72 mm roll, with half a millimetre allowed for rounding.
    EXPECT_NEAR(teste::LarguraDoPdfMm(bytes), 72, 0.5);
    QFile::remove(caminho);
    // every total's label on one line, beside its value
    static const QRegularExpression rotulos(QStringLiteral("^\\s*(TOTAL[A-ZÇÕÃÍ ]*:)\\s+\\S"),
                                            QRegularExpression::MultilineOption);
    // Counts the labels that are followed by a value. The loop advances with next() in its header,
    // so the body is only the count.
    int totais = 0;
    for (auto it = rotulos.globalMatch(texto); it.hasNext(); it.next()) ++totais;
    EXPECT_GE(totais, 5) << texto.toStdString();
    // The opposite check: a label wrapped in a narrow column would leave its colon at the start of
    // the next line, as in "TOTAL CANCELAMENTO" with ":" beneath it.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("TOTAL [A-ZÇ]+\\s*\\n\\s*:")))) << texto.toStdString();
    for (const char* t : {"Fechamento Restaurante", "Cantina Bella", "De: 01/03/2026 00:00:00",
                          "Até: 31/03/2026 23:59:59", "TOTALIZADORES POR PAGAMENTO", "MOVIMENTO CAIXA",
                          "TOTAL DISPONÍVEL EM DINHEIRO", "TOTAL:"})
        EXPECT_TRUE(texto.contains(U(t))) << t;
    // The payments' total as the report sums it.
    const double liquido = Soma(dm, QStringLiteral("MovimentoPgto"), QStringLiteral("liquido"));
    // The number is formatted with Brazilian separators, as in 1.234,56, because the paper is
    // searched for the text and not for the value.
    EXPECT_TRUE(texto.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(liquido, 'f', 2)))
        << liquido << texto.toStdString();
}

// A closing with cancelled orders, on the till's route: each cancellation on
// its line and "TOTAL CANCELAMENTO :" with their sum, on one line of the roll.
// A delivery entry left before its first item sold nothing: its line keeps
// its reason and cancels 0,00, though its neighbourhood's fee is stored.
TEST_F(FechamentoRestaurante, CancelamentosSomadosNoPapelDoCaixa) {
    // Three cancellations in March have a value: orders 2 and 3 and delivery 60. Delivery 62
    // stores a total of 10 but has no items, order 4 is cancelled in April, and order 1 and
    // delivery 61 are ordinary sales.
    Executar(QStringLiteral(
        "insert into mesa (codmesa, nome) values (1, '12'), (2, '7');"
        "insert into pedido (codpedido, codmesa, fechado, cancelado, datahorafechamento, valortotalnf, "
        "valortotalgeral, valortotalproduto, motivocancelamentopedido) values "
        "(1, 1, true, false, '2026-03-05 20:00', 80, 80, 80, null), "
        "(2, 2, true, true, '2026-03-05 21:00', 42.5, 42.5, 42.5, 'cliente desistiu da mesa'), "
        "(3, 1, true, true, '2026-03-06 21:30', 8.35, 8.35, 8.35, 'lançado na mesa errada'), "
        "(4, 2, true, true, '2026-04-02 21:00', 99, 99, 99, 'fora do período');"
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) values "
        "(1, 1, 80, 0, false);"
        "insert into entrega (codentrega, tipo, status, datahorafechamento, totalprodutos, taxaentrega, "
        "acrescimoentrega, descontoentrega, taxatotalgeral, motivocancelamento) values "
        "(60, 'ENTREGA', 'Cancelada', '2026-03-07 19:00', 15.3, 2, 0, 0, 17.3, 'endereço não encontrado'), "
        "(61, 'ENTREGA', 'Fechada', '2026-03-07 19:30', 30, 0, 0, 0, 30, null), "
        "(62, 'ENTREGA', 'Cancelada', '2026-03-08 19:00', 0, 10, 0, 0, 10, 'Lancamento sem itens');"
        "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado, sequenciaacrescimo) "
        "values (60, 1, 1, 15.3, false, 0), (61, 1, 1, 30, false, 0);"
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) values "
        "(61, 1, 30, 0, false)"));
    // The cancellations of the month, summed apart from the report's statements.
    const double esperado = Valor(QStringLiteral(
        "select (select sum(taxatotalgeral) from entrega e where status = 'Cancelada' and datahorafechamento "
        "between '2026-03-01' and '2026-03-31 23:59:59' and exists (select 1 from produtoentrega i "
        "where i.codentrega = e.codentrega)) + (select sum(valortotalgeral) from pedido where "
        "cancelado and datahorafechamento between '2026-03-01' and '2026-03-31 23:59:59')"));
    // Guards the yardstick itself: the statement must give 68.15, having dropped delivery 62 for
    // its lack of items and order 4 for its date.
    ASSERT_NEAR(esperado, 42.5 + 8.35 + 17.3, 0.001);
    TDMRelatorioRest dm(conn());
    const QString caminho = dm.ImprimirFechamento(U(Inicio), U(Fim), false, true);
    ASSERT_FALSE(caminho.isEmpty());
    // The PDF is read whole and deleted at once; everything after this works on the bytes.
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray pdf = arquivo.readAll();
    arquivo.close();
    QFile::remove(caminho);
    teste::GuardarPapel(pdf, QStringLiteral("frxFechamentoRestaurante_cancelamentos"));
    // The dataset is compared before the paper, which tells a wrong sum apart from a wrong layout.
    EXPECT_NEAR(Soma(dm, QStringLiteral("CancelamentoPedido"), QStringLiteral("valor")), esperado, 0.001);

    const auto palavras = teste::PalavrasDoPdf(pdf);
    // Finds the first word on the paper equal to `palavra` and returns its whole line, joined with
    // single spaces, or an empty text if the word is absent. Only the first match is used, so
    // callers pass a word that marks out the line they want.
    const auto linhaCom = [&](const QString& palavra) {
        QStringList textos;
        for (const auto& w : palavras)
            if (w.texto == palavra) {
                for (const auto& q : teste::LinhaDe(palavras, w))
                    textos << q.texto;
                break;
            }
        return textos.join(QLatin1Char(' '));
    };
    // The whole line is compared, so the label, its colon and 42,50 + 8,35 + 17,30 = 68,15 must
    // stand together with nothing else beside them.
    EXPECT_EQ(linhaCom(U("CANCELAMENTO")), U("TOTAL CANCELAMENTO : 68,15"));
    // each cancellation: number, value and reason on its line
    EXPECT_TRUE(linhaCom(U("desistiu")).contains(U("7 42,50 cliente desistiu da mesa"))) << linhaCom(U("desistiu")).toStdString();
    // An order is identified by its table's name, here 12, and not by its code 3.
    EXPECT_TRUE(linhaCom(U("errada")).contains(U("12 8,35 lançado na mesa errada"))) << linhaCom(U("errada")).toStdString();
    // A delivery has no table and shows its code; the value is its full total, 15,30 of products
    // and 2 of fee.
    EXPECT_TRUE(linhaCom(U("encontrado")).contains(U("60 17,30 endereço não encontrado"))) << linhaCom(U("encontrado")).toStdString();
    EXPECT_TRUE(linhaCom(U("itens")).contains(U("62 0,00 Lancamento sem itens"))) << linhaCom(U("itens")).toStdString();
    // This word occurs in the reason of the April cancellation, so an empty result shows that the
    // order was not printed.
    EXPECT_EQ(linhaCom(U("período")), QString());
}

// A closing past ten million on the till's 72 mm roll: the figures of two
// neighbouring columns each whole and a millimetre apart, on the line of the
// payment and of "TOTAL:", none past the paper's edge.
TEST_F(FechamentoRestaurante, DezMilhoesNoRoloComFigurasInteirasEApartadas) {
    // a payment holds less than a million: a month of them passes ten, in
    // every column of the payments (received, net and change)
    Executar(QStringLiteral(
        "insert into mesa (codmesa, nome) values (1, '12');"
        "insert into pedido (codpedido, codmesa, fechado, cancelado, datahorafechamento, valortotalnf, "
        "valortotalgeral, valortotalproduto) select i, 1, true, false, timestamp '2026-03-01 20:00' + i * "
        "interval '1 day', 999999, 999999, 999999 from generate_series(1, 20) i;"
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
        "select i, 1, 999999, 583189.868, false from generate_series(1, 20) i;"
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
        "select i, 1, 999999, 0, false from generate_series(1, 20) i"));
    TDMRelatorioRest dm(conn());
    relatorio::Relatorio r = dm.MontarFechamento(U(Inicio), U(Fim), false);
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    // Lays the report out without writing a PDF, which gives access to the texts of each element
    // before they become separate words on the page.
    const relatorio::RelatorioPronto pronto = r.preparar(medidor);
    // words next to each other inside one text are a text's own blanks
    std::set<std::pair<QString, QString>> noMesmoTexto;
    // Collects each pair of consecutive words within one laid-out line. "De: 01/03/2026 00:00:00"
    // gives two pairs, which the distance check further down must ignore, since an ordinary blank
    // is narrower than the gap between columns.
    for (const auto& pg : pronto.paginas)
        for (const auto& e : pg.elementos)
            for (const QString& l : e.linhas) {
                const QStringList ws = l.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                for (int i = 0; i + 1 < ws.size(); ++i) noMesmoTexto.insert({ws[i], ws[i + 1]});
            }
    // The PDF comes from the same report object, so its words correspond to the pairs collected
    // above.
    const QByteArray pdf = r.gerarPdf();
    teste::GuardarPapel(pdf, QStringLiteral("frxFechamentoRestaurante_dez_milhoes"));
    ASSERT_NEAR(teste::LarguraDoPdfMm(pdf), 72, 0.5);
    const auto palavras = teste::PalavrasDoPdf(pdf);
    // Matches a number with an optional sign or bracket, separators and percent sign. Dates and
    // times match too, as 01/03/2026 does, while "TOTAL:" does not.
    static const QRegularExpression figura(QStringLiteral(R"(^[(\-+]?\d[\d.,:/\-]*%?\)?$)"));
    auto ehFigura = [](const QString& w) { return figura.match(w).hasMatch(); };
    // Counts whole appearances of the three large figures. Three figures on two lines, in each of
    // two sections, make the 12 required below; one cut or broken in two would not be counted.
    int grandes = 0;
    for (const auto& p : palavras) {
        if (ehFigura(p.texto)) {
            // Word positions are in points, 72 to the inch of 25.4 mm. The paper's 72 mm less 2 mm
            // gives about 198.4 points, plus 0.3 of tolerance.
            EXPECT_LE(p.x1, (72 - 2) * 72 / 25.4 + 0.3) << p.texto.toStdString() << " past the edge";
        }
        // Received is 40 payments of 999,999, or 39.999.960,00. Change is 20 times 583,189.868, or
        // 11.663.797,36. The net is the difference, 28.336.162,64.
        for (const char* valor : {"11.663.797,36", "39.999.960,00", "28.336.162,64"})
            if (p.texto == U(valor)) ++grandes;
    }
    // the payment's line and its total carry the three whole, in both sections
    EXPECT_GE(grandes, 12);
    for (const auto& p : palavras) {
        const auto linha = teste::LinhaDe(palavras, p);
        // Finds the word again within its own line by its left edge, so that the next element is
        // its neighbour to the right. The last word of a line has no neighbour and is skipped.
        const auto it = std::find_if(linha.begin(), linha.end(), [&](const auto& q) { return q.x0 == p.x0; });
        if (it == linha.end() || it + 1 == linha.end()) continue;
        const auto& q = *(it + 1);
        // Only pairs with at least one figure matter, and those from a single text are left out.
        if (!(ehFigura(p.texto) || ehFigura(q.texto)) || noMesmoTexto.count({p.texto, q.texto})) continue;
        // The required gap is given in millimetres and converted to points, less 0.2 for rounding.
        // Figures that overlap give a negative distance and fail as well.
        EXPECT_GE(q.x0 - p.x1, relatorio::FolgaEntreTextos * 72 / 25.4 - 0.2)
            << "\"" << p.texto.toStdString() << "\" and \"" << q.texto.toStdString() << "\" "
            << (q.x0 - p.x1) * 25.4 / 72 << " mm apart";
    }
    // under "TOTAL:" the net, the received and the change, each whole
    QStringList total;
    // Takes the first "TOTAL:" on the paper and gathers what stands to its right on the same page,
    // from half a point above its top to 12 points below its bottom. The band is that tall to
    // include figures set beneath the label's line.
    for (const auto& p : palavras)
        if (p.texto == U("TOTAL:")) {
            for (const auto& q : palavras)
                if (q.pagina == p.pagina && q.y0 >= p.y0 - 0.5 && q.y0 < p.y1 + 12 && q.x0 > p.x1) total << q.texto;
            break;
        }
    // Exactly one of each: zero would mean a figure broken or missing, two that the band also
    // caught another line.
    for (const char* valor : {"28.336.162,64", "39.999.960,00", "11.663.797,36"})
        EXPECT_EQ(total.count(U(valor)), 1) << valor << ": " << total.join(u' ').toStdString();
}

} // namespace
} // namespace mesalto::relatorios
