/*
 * Checks the period reports of TDMRelatorioRest against a seeded database. A test usually inserts
 * rows on both sides of each limit, calls a Montar routine, reads the rows back through the
 * dataset that Conjunto returns by name, then lays the report out and looks for its printed texts.
 * The fixtures build on one another: the base seeds people, customers, products and payment
 * methods, and ProdutosPorTipo adds orders and deliveries. Refused input is checked by its
 * message. The rules for kinds, statuses and dates are tested alone, with no database.
 */
#include "relatorios/dm_relatorio_rest.h"
#include "relatorios/regras_relatorios.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/relogio.h"
#include "relatorio_pronto.h"
#include "suporte/banco_teste.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <map>

namespace mesalto::relatorios {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
// March 2026 from its first to its last second, for the routines that take times as well as days.
// Rows dated in April in the tests below are there to fall outside it.
const QString Inicio = QStringLiteral("01/03/2026 00:00:00");
const QString Fim = QStringLiteral("31/03/2026 23:59:59");

class RelatoriosPeriodo : public mesalto::teste::TesteComBanco {
protected:
    // Employees 901 to 903 are waiters 11 to 13, and the two codes are not interchangeable in the
    // filters below. JOAO is stored with spaces around the name to show that the lists trim it.
    // The costs 0, 10 and 1 and the limits 300, 100 and 0 feed the profit and statement tests.
    void SetUp() override {
        TesteComBanco::SetUp();
        Executar(U(
            "insert into emitente (razaosocial, cnpjcpf, inscricaoestadualrg) values ('Cantina Bella', "
            "'12.345.678/0001-90', '123.456.789');"
            "insert into formapagamento (codformapagamento, descricao, tipotratamento, cartao, nomepagamentonfce, "
            "exibirpdv, utilizarcashback, exibirdetalhamentorestaurante) values "
            "(1, 'Dinheiro', 'À Vista', false, 'Dinheiro', true, false, false), "
            "(2, 'CARTAO', 'Cartao', true, 'Cartao', true, false, true);"
            "insert into funcionario (codfuncionario, nome) values (901, ' JOAO '), (902, 'ANA'), (903, 'CARLOS');"
            "insert into vendedor (codvendedor, nome, codfuncionario) values (11, 'JOAO', 901), (12, 'ANA', 902), "
            "(13, 'CARLOS MOTOBOY', 903);"
            "insert into cliente (codcliente, razaosocialnome, telefone, limite) values (1, 'Maria', '1199', 300), "
            "(2, 'Pedro', null, 100), (3, 'Zeca', null, 0);"
            "insert into grupo (codgrupo, nomegrupo) values (1, 'COZINHA'), (2, 'BAR');"
            "insert into produto (codproduto, descricao, codgrupo, custoreal, quantidade) values "
            "(1, 'PIZZA', 1, 0, 10), (2, 'SUCO', 2, 10, 5), (3, 'AGUA', 2, 1, 3);"));
    }
    // Runs the statements one by one in the order written. The split is on every semicolon, so a
    // text value in the SQL must not contain one.
    void Executar(const QString& comandos) {
        for (const QString& c : comandos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty())
                conn().executar(c);
    }
    // Reads one field from every row in the dataset's current order. It leaves the cursor past the
    // last row, so a caller that then reads fields must call First() again.
    QStringList Coluna(dados::ConjuntoDados& q, const char* campo) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(U(campo)).AsString();
        return l;
    }
    // The message a routine refuses with.
    template <class F>
    QString Recusa(F f) {
        // Gives an empty string when the call succeeds, so comparing with a message fails if
        // nothing was refused. Any other type of exception passes through and fails the test.
        try {
            f();
        } catch (const ErroRelatorioRest& e) {
            return e.mensagem();
        }
        return {};
    }
};

// Deliveries of one status: open ones by request time (time of day too),
// forwarded ones ignore the time option; the courier filter; payment lines.
TEST_F(RelatoriosPeriodo, ListaDeEntregasPorStatusHorarioEEntregador) {
    // Each delivery has a reason to be here: 10 and 11 differ in time of day and courier, 13 is a
    // counter sale that the list must leave out, and 14 and 15 were requested at the same hour but
    // closed at different ones. The payment of 99 is cancelled and must not show.
    Executar(U(
        "insert into entrega (codentrega, tipo, status, codcliente, datahorasolicitacao, datahorafechamento, "
        "totalprodutos, taxaentrega, acrescimoentrega, descontoentrega, taxatotalgeral, troco, "
        "codfuncionarioentrega, sequenciadiariaentrega) values "
        "(10, 'ENTREGA', 'Aberta', 1, '2026-03-05 10:00', null, 60, 5, 0, 0, 65, 5, 903, 4), "
        "(11, 'ENTREGA', 'Aberta', 2, '2026-03-05 20:00', null, 30, 5, 1, 2, 34, 0, null, 5), "
        "(12, 'ENTREGA', 'Encaminhado', 2, '2026-03-06 21:00', '2026-03-06 22:00', 30, 5, 0, 0, 35, 0, 903, 6), "
        "(13, 'BALCAO', 'Aberta', 2, '2026-03-05 10:00', null, 30, 0, 0, 0, 30, 0, null, 0), "
        "(14, 'ENTREGA', 'Fechada', null, '2026-03-07 09:00', '2026-03-07 10:30', 30, 5, 0, 0, 35, 0, 903, 7), "
        "(15, 'ENTREGA', 'Fechada', 3, '2026-03-07 09:00', '2026-03-07 18:30', 30, 5, 0, 0, 35, 0, 902, 8);"
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) values "
        "(10, 1, 50, 5, false), (10, 2, 20, 0, false), (10, 1, 99, 0, true), (12, null, null, null, false)"));
    // Twelve payments on delivery 15 make its payment text longer than the limit checked further
    // down.
    for (int i = 0; i < 12; ++i)
        conn().executar(QStringLiteral("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, "
                                       "cancelado) values (15, 1, 1234.5, 0.5, false)"));
    TDMRelatorioRest dm(conn());
    // With the time option on, the hours 09:00 to 12:00 apply to every day of the span. Delivery
    // 11, requested on 5 March at 20:00, lies between the two dates but outside those hours.
    const QString manha0 = QStringLiteral("01/03/2026 09:00:00"), manha1 = QStringLiteral("31/03/2026 12:00:00");
    struct Caso {
        const char* status;
        bool periodo;
        int entregador;
        QStringList codigos;
    } casos[] = {
        {"Aberta", true, 0, {QStringLiteral("10")}},
        {"Aberta", false, 0, {QStringLiteral("10"), QStringLiteral("11")}},
        {"Aberta", false, 903, {QStringLiteral("10")}},
        {"Encaminhado", true, 0, {QStringLiteral("12")}},
        {"Fechada", true, 0, {QStringLiteral("14")}},
        {"Fechada", false, 0, {QStringLiteral("14"), QStringLiteral("15")}},
        {"Fechada", false, 902, {QStringLiteral("15")}},
    };
    for (const auto& c : casos) {
        dm.MontarRelEntrega(manha0, manha1, c.periodo, c.entregador, U(c.status));
        auto& l = dm.Conjunto(QStringLiteral("QListaEntrega"));
        QStringList codigos = Coluna(l, "codentrega");
        // Sorted so that the comparison does not depend on the order the report gives its rows.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos) << c.status << c.periodo << c.entregador;
    }
    auto r = dm.MontarRelEntrega(Inicio, Fim, false, 0, QStringLiteral("Aberta"));
    auto& l = dm.Conjunto(QStringLiteral("QListaEntrega"));
    // Orders the rows by code, so the first is delivery 10 and the next is 11.
    l.SetIndexFieldNames(QStringLiteral("codentrega"));
    l.First();
    // One line for each payment that was not cancelled. The card comes first although the cash was
    // inserted before it, and change is mentioned just where there is some, here 5 on the cash.
    EXPECT_EQ(l.FieldByName(QStringLiteral("pagamentos")).AsString(),
              QStringLiteral("CARTAO: R$ 20,00\nDinheiro: R$ 50,00 | Troco: R$ 5,00"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("entregador")).AsString(), QStringLiteral("CARLOS MOTOBOY"));
    // Delivery 11 has no payments, which gives an empty text and not a line with zero.
    l.Next();
    EXPECT_EQ(l.FieldByName(QStringLiteral("pagamentos")).AsString(), QString());
    // The sorting was for the checks above; it is dropped before the report is laid out.
    l.SetIndexFieldNames(QString());
    const QStringList textos = impresso::Textos(impresso::Preparar(r));
    impresso::Retratar(impresso::Preparar(r), QStringLiteral("frxEntrega"));
    impresso::Papel(r, QStringLiteral("frxEntrega"));
    // Deliveries 10 and 11 add up to 65 + 34 = 99 in total and 5 + 5 = 10 in fees, and the count
    // is 2.
    for (const char* t : {"Nº: 10", "05/03/2026 10:00", "Motoboy: CARLOS MOTOBOY", "Maria", "1199", "Produtos", "Acésc.",
                          "Conferido", "TOTAL :", "99,00", "TOTAL TAXA:", "10,00", "QTD ENTREGA : 2", "De: " "01/03/2026 00:00:00"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();

    // A NULL method and amount still make a line; the lines stop at 200.
    dm.MontarRelEntrega(Inicio, Fim, false, 0, QStringLiteral("Encaminhado"));
    dm.Conjunto(QStringLiteral("QListaEntrega")).First();
    EXPECT_EQ(dm.Conjunto(QStringLiteral("QListaEntrega")).FieldByName(QStringLiteral("pagamentos")).AsString(),
              QStringLiteral(": R$ 0,00"));
    // Each line has 37 characters and a line break between it and the next, so twelve would take
    // 12 * 38 - 1 = 455; the text is cut at 200, in the middle of a line.
    dm.MontarRelEntrega(Inicio, Fim, false, 902, QStringLiteral("Fechada"));
    const QString longo = dm.Conjunto(QStringLiteral("QListaEntrega")).FieldByName(QStringLiteral("pagamentos")).AsString();
    EXPECT_EQ(longo.size(), 200);
    EXPECT_TRUE(longo.startsWith(QStringLiteral("Dinheiro: R$ 1234,50 | Troco: R$ 0,50\nDinheiro")));

    // Numbers follow the unified sequence setting.
    conn().executar(QStringLiteral("delete from configuracao"));
    // With the setting on, the number is the delivery's daily sequence, 7 and 8 for deliveries 14
    // and 15. Before this the print showed the code, as in Nº: 10 for a delivery whose sequence is
    // 4. The earlier row is deleted so that this one is the single configuration.
    conn().executar(QStringLiteral("insert into configuracao (sequenciaunificada) values (true)"));
    dm.MontarRelEntrega(Inicio, Fim, false, 0, QStringLiteral("Fechada"));
    QStringList numeros = Coluna(dm.Conjunto(QStringLiteral("QListaEntrega")), "numero");
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("7"), QStringLiteral("8")}));

    EXPECT_EQ(Recusa([&] { dm.MontarRelEntrega(U("  /  /       "), Fim, false, 0, QStringLiteral("Aberta")); }),
              U("Periódo Inválido"));
}

// One payment method: the method is asked for after the period; its
// payments only, with insertion time, grouped by kind with totals.
TEST_F(RelatoriosPeriodo, PagamentoDetalhadoDeUmaForma) {
    // The order is paid in two ways, 80 by card and 30 in cash with 10 of change, and the delivery
    // has a card payment of 50 beside a cancelled one of 70. Asking for the card, method 2, must
    // therefore give exactly two rows.
    Executar(U(
        "insert into mesa (codmesa, nome) values (1, '7');"
        "insert into pedido (codpedido, codmesa, codcliente, fechado, cancelado, datahorafechamento, valortotalgeral) "
        "values (1, 1, null, true, false, '2026-03-02 20:00', 100);"
        "insert into entrega (codentrega, tipo, status, codcliente, datahorafechamento, taxatotalgeral) values "
        "(20, 'ENTREGA', 'Fechada', 1, '2026-03-03 12:00', 50);"
        "insert into pagamentoparcial (codpedido, codentrega, codformapagamento, valorpago, troco, cancelado, "
        "nomepagador, datahorainsercao) values (1, null, 2, 80, 0, false, 'Ana Paula Gomes', '2026-03-02 19:58'), "
        "(1, null, 1, 30, 10, false, 'Ana Paula Gomes', '2026-03-02 19:59'), (null, 20, 2, 50, 0, false, null, "
        "'2026-03-03 11:40'), (null, 20, 2, 70, 0, true, null, '2026-03-03 11:41')"));
    TDMRelatorioRest dm(conn());
    EXPECT_EQ(Recusa([&] { dm.MontarPagamentoDetalhado(Inicio, Fim, false, 0); }),
              QStringLiteral("Selecione uma Forma de Pagamento"));
    // Both the period and the method are wrong here, and the message is about the period, which
    // proves that it is checked first.
    EXPECT_EQ(Recusa([&] { dm.MontarPagamentoDetalhado(U("abc"), Fim, false, 0); }), U("Periódo Inválido"));
    auto r = dm.MontarPagamentoDetalhado(Inicio, Fim, false, 2);
    auto& q = dm.Conjunto(QStringLiteral("QDetalhamentoPagamento"));
    EXPECT_EQ(Coluna(q, "tipo"), (QStringList{QStringLiteral("MESA"), QStringLiteral("ENTREGA")}));
    // The name typed with the payment is used where there is one. The delivery's payment has none,
    // so its registered customer, Maria, appears.
    EXPECT_EQ(Coluna(q, "cliente"), (QStringList{QStringLiteral("Ana Paula Gomes"), QStringLiteral("Maria")}));
    // The first 16 characters hold the date, hour and minute, so seconds are left out of the
    // comparison.
    EXPECT_EQ(Coluna(q, "datahorainsercao").first().left(16), QStringLiteral("02/03/2026 19:58"));
    const auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxPagamentoDetalhado"));
    impresso::Papel(r, QStringLiteral("frxPagamentoDetalhado"));
    EXPECT_EQ(impresso::Cortados(pronto), QStringList());
    const QStringList textos = impresso::Textos(pronto);
    for (const char* t : {"PAGAMENTO DETALHADO", "CARTAO", "MESA", "ENTREGA", "TOTAL :", "80,00", "50,00"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();
    // The cash payment less its change would be 30 - 10 = 20, so this text would show that another
    // method got in.
    EXPECT_FALSE(textos.contains(QStringLiteral("20,00")));
}

class ProdutosPorTipo : public RelatoriosPeriodo {
protected:
    // The base rows must exist first, since the items refer to its products and waiters. What
    // counts in March is 80 + 10 + 40 = 130 at the table, 45 delivered and 30 + 2 = 32 at the
    // counter. Left out are the cancelled table item, the April order, the cancelled counter item
    // and the cancelled counter sale.
    void SetUp() override {
        RelatoriosPeriodo::SetUp();
        Executar(U(
            "insert into mesa (codmesa, nome) values (1, '7');"
            "insert into pedido (codpedido, codmesa, fechado, cancelado, datahorafechamento, valortotalgeral) values "
            "(1, 1, true, false, '2026-03-02 20:00', 100), (2, 1, true, false, '2026-04-02 20:00', 100);"
            "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
            "sequenciaacrescimo, rodizio, datahorainsercao, datahoraimpressao) values "
            "(1, 1, 11, 2, 80, 'Válido', 0, false, '2026-03-02 19:00', '2026-03-02 19:01'), "
            "(1, 2, 12, 1, 10, 'Válido', 0, false, '2026-03-02 19:05', null), "
            "(1, 1, 11, 1, 40, 'Válido', 0, false, '2026-03-02 19:30', '2026-03-02 19:31'), "
            "(1, 2, 11, 1, 10, 'Cancelado', 0, false, '2026-03-02 19:30', null), "
            "(2, 1, 11, 9, 900, 'Válido', 0, false, '2026-04-02 19:00', null);"
            "insert into entrega (codentrega, tipo, status, datahorafechamento) values "
            "(30, 'ENTREGA', 'Fechada', '2026-03-03 12:00'), (31, 'BALCAO', 'Fechada', '2026-03-03 13:00'), "
            "(32, 'BALCAO', 'Cancelada', '2026-03-03 14:00');"
            "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado, sequenciaacrescimo) "
            "values (30, 1, 1, 45, false, 0), (31, 2, 3, 30, false, 0), (31, 3, 1, 2, false, 0), "
            "(31, 3, 1, 2, true, 0), (32, 1, 1, 45, false, 0)"));
    }
};

// The kinds ticked choose the rows and their labels; none ticked is "Geral".
TEST_F(ProdutosPorTipo, RotulosPelosTiposMarcados) {
    TDMRelatorioRest dm(conn());
    // With nothing ticked the total is still 130 + 45 + 32 = 207, under a single label. Group 2
    // holds SUCO and AGUA, so it leaves 10 at the table and 32 at the counter, 42 in all, and the
    // ENTREGA label goes because that delivery sold just PIZZA.
    struct Caso {
        bool mesa, entrega, balcao;
        int grupo;
        QStringList rotulos;
        double total;
    } casos[] = {
        {false, false, false, 0, {QStringLiteral("Geral")}, 80 + 10 + 40 + 45 + 30 + 2},
        {false, false, true, 0, {QStringLiteral("BALCAO")}, 32},
        {false, true, true, 0, {QStringLiteral("BALCAO"), QStringLiteral("ENTREGA")}, 77},
        {true, false, false, 0, {QStringLiteral("MESA")}, 130},
        {true, true, true, 0, {QStringLiteral("BALCAO"), QStringLiteral("ENTREGA"), QStringLiteral("MESA")}, 207},
        {true, true, true, 2, {QStringLiteral("BALCAO"), QStringLiteral("MESA")}, 42},
    };
    for (const auto& c : casos) {
        TDMRelatorioRest::TOpcoesTipoMovimento o;
        o.Mesa = c.mesa;
        o.Entrega = c.entrega;
        o.Balcao = c.balcao;
        dm.MontarProdutoPorTipoMovimento(Inicio, Fim, false, c.grupo, o);
        auto& q = dm.Conjunto(QStringLiteral("QProdutoPorTipoMovimento"));
        QStringList rotulos = Coluna(q, "rotulo");
        // Drops the repeats and keeps the first of each label, so the comparison also fixes the
        // order in which the labels come.
        rotulos.removeDuplicates();
        EXPECT_EQ(rotulos, c.rotulos) << c.mesa << c.entrega << c.balcao << c.grupo;
        double total = 0;
        for (q.First(); !q.Eof(); q.Next())
            total += q.FieldByName(QStringLiteral("valor")).AsFloat();
        EXPECT_NEAR(total, c.total, 0.001) << c.mesa << c.entrega << c.balcao << c.grupo;
    }
    // Options left at their defaults print a separate total for each kind, as TOTAL MESA shows,
    // unlike the case above with all three set to false.
    TDMRelatorioRest::TOpcoesTipoMovimento o;
    auto r = dm.MontarProdutoPorTipoMovimento(Inicio, Fim, false, 0, o);
    EXPECT_EQ(r.nome(), QStringLiteral("frxProdutoPorTipoMovimento"));
    auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxProdutoPorTipoMovimento"));
    impresso::Papel(r, QStringLiteral("frxProdutoPorTipoMovimento"));
    QStringList textos = impresso::Textos(pronto);
    for (const char* t : {"Produtos Por Tipo Movimento", "MESA", "TOTAL MESA", "130,00", "TOTAL BALCAO", "32,00"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();
    // This option switches to a template without amounts: 130,00 was on the print before and must
    // be gone, while the product names stay.
    o.SemValores = true;
    r = dm.MontarProdutoPorTipoMovimento(Inicio, Fim, false, 0, o);
    EXPECT_EQ(r.nome(), QStringLiteral("frxProdutoPorTipoMovimentoSemValor"));
    // The pages laid out earlier point into the template that r has just replaced, so they must be
    // prepared anew before anything reads them.
    pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxProdutoPorTipoMovimentoSemValor"));
    impresso::Papel(r, QStringLiteral("frxProdutoPorTipoMovimentoSemValor"));
    textos = impresso::Textos(pronto);
    EXPECT_FALSE(textos.contains(QStringLiteral("130,00")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PIZZA")));
}

// A waiter chosen lists only the items its employee launched; detailed is
// one row per item by waiter and launch time.
TEST_F(ProdutosPorTipo, ProdutosMesaPorVendedor) {
    TDMRelatorioRest dm(conn());
    auto r = dm.MontarProdutoMesaPorVendedor(Inicio, Fim, false, 0, false);
    auto& q = dm.Conjunto(QStringLiteral("QProdutoMesaPorVendedor"));
    // The summary joins a waiter's sales of one product: JOAO's two PIZZA items of 80 and 40
    // become one row of 120. His cancelled SUCO adds no row.
    EXPECT_EQ(Coluna(q, "nome"), (QStringList{QStringLiteral("ANA"), QStringLiteral("JOAO")}));
    EXPECT_EQ(Coluna(q, "valortotal").last(), QStringLiteral("120"));
    auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxProdutoMesaPorVendedor"));
    impresso::Papel(r, QStringLiteral("frxProdutoMesaPorVendedor"));
    QStringList textos = impresso::Textos(pronto);
    for (const char* t : {"Produtos Mesa - Por Vendedor", "TOTAL: JOAO", "120,00", "TOTAL: ANA", "10,00"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();

    // The filter takes the employee code, 901, and not JOAO's waiter code, 11.
    dm.MontarProdutoMesaPorVendedor(Inicio, Fim, false, 901, false);
    EXPECT_EQ(Coluna(dm.Conjunto(QStringLiteral("QProdutoMesaPorVendedor")), "nome"), QStringList{QStringLiteral("JOAO")});
    r = dm.MontarProdutoMesaPorVendedor(Inicio, Fim, false, 0, true);
    auto& d = dm.Conjunto(QStringLiteral("QProdutoMesaPorVendedorDetalhado"));
    // Rows go by waiter and then by launch time: ANA's single item at 19:05 comes first, then
    // JOAO's 2 at 19:00 and 1 at 19:30. The two PIZZA items stay apart here, unlike in the
    // summary.
    EXPECT_EQ(Coluna(d, "quantidade"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(Coluna(d, "mesa"), (QStringList(3, QStringLiteral("7"))));
    pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxProdutoMesaPorVendedorDetalhado"));
    impresso::Papel(r, QStringLiteral("frxProdutoMesaPorVendedorDetalhado"));
    textos = impresso::Textos(pronto);
    for (const char* t : {"D/H Lançamento", "D/H Impressão", "02/03/2026 19:00", "02/03/2026 19:01"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(impresso::Cortados(pronto), QStringList());
    // the captions stand apart: each ends at least half a millimetre before the next begins
    const QImage medidor = impresso::Medidor();
    std::map<QString, const relatorio::ElementoPronto*> legendas;
    // emplace keeps the first element found with a given text, so a later cell that repeats a
    // caption does not replace it. The map holds pointers into pronto, which must not change while
    // they are in use.
    for (const auto& e : pronto.paginas.at(0).elementos) legendas.emplace(e.texto, &e);
    const QStringList ordem{U("Mesa"), U("Cód."), U("Produto"), U("Qtd."), U("D/H Lançamento")};
    for (int i = 0; i + 1 < ordem.size(); ++i) {
        // A caption that was not printed gives a null pointer here, which the ASSERT below catches
        // before it is used.
        const auto* a = legendas[ordem[i]];
        const auto* b = legendas[ordem[i + 1]];
        ASSERT_TRUE(a && b) << ordem[i].toStdString();
        QFont f(a->fonte.familia);
        f.setPointSizeF(a->fonte.tamanho);
        f.setBold(a->fonte.negrito);
        // Right-aligned text ends at the right edge of its box. Otherwise the end is the start
        // plus the measured width, turned from pixels into millimetres at 11.811 pixels each:
        // about 118 pixels are 10 mm.
        const double fim = a->objeto->alinhamento & Qt::AlignRight
                               ? a->x + a->largura
                               : a->x + QFontMetricsF(f, &medidor).horizontalAdvance(a->texto) / (impresso::PontosPorMetro / 1000.0);
        EXPECT_LE(fim + 0.5, b->x) << ordem[i].toStdString() << " touches " << ordem[i + 1].toStdString();
    }
}

// The dialogs' lookup lists: code 0 first; methods ranked by position,
// cash, then description, without the ones the till never shows.
TEST_F(RelatoriosPeriodo, ListasDosDialogos) {
    // Codes 5 to 8 each fail a different condition of the payment list: no name for the fiscal
    // note, the name for no payment, hidden from the till, and cashback. PIX and VALE pass them
    // all and differ in position.
    Executar(U(
        "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, exibirpdv, utilizarcashback, "
        "posicao) values (3, 'PIX', 'Pix', true, false, null), (4, 'VALE', 'Vale', true, false, 2), "
        "(5, 'SEM NFCE', null, true, false, null), (6, 'SEM PGTO', 'Sem pagamento', true, false, null), "
        "(7, 'OCULTA', 'Oculta', false, false, null), (8, 'CASHBACK', 'Cashback', true, true, null)"));
    TDMRelatorioRest dm(conn());
    EXPECT_EQ(Coluna(dm.AbrirLista(QStringLiteral("QListaFP")), "descricao"),
              (QStringList{QStringLiteral("Dinheiro"), QStringLiteral("CARTAO"), QStringLiteral("VALE"),
                           QStringLiteral("PIX")}));
    // The blank first name is the row of code 0, and JOAO comes back without the spaces he was
    // stored with.
    EXPECT_EQ(Coluna(dm.AbrirLista(QStringLiteral("QFuncionario")), "nome"),
              (QStringList{QString(), QStringLiteral("ANA"), QStringLiteral("CARLOS"), QStringLiteral("JOAO")}));
    // The list is in order of waiter name, ANA, CARLOS MOTOBOY, JOAO, which is why the employee
    // codes are not ascending. The value checked is the employee code, the one that the waiter
    // filter expects.
    EXPECT_EQ(Coluna(dm.AbrirLista(QStringLiteral("QVendedor")), "codfuncionario"),
              (QStringList{QStringLiteral("0"), QStringLiteral("902"), QStringLiteral("903"), QStringLiteral("901")}));
    EXPECT_EQ(Coluna(dm.AbrirLista(QStringLiteral("QGrupo")), "nomegrupo"),
              (QStringList{QStringLiteral("Todos"), QStringLiteral("BAR"), QStringLiteral("COZINHA")}));
    // The customer list has no row for code 0, unlike the employee, waiter and group lists.
    EXPECT_EQ(Coluna(dm.AbrirLista(QStringLiteral("QListaCliente")), "razaosocialnome"),
              (QStringList{QStringLiteral("Maria"), QStringLiteral("Pedro"), QStringLiteral("Zeca")}));
}

// Nothing ticked turns on every kind as well as the general flag, while a single tick turns on
// that kind alone. The status is chosen by its position, counted from 0.
TEST(RegrasRelatorios, TiposStatusDiasEOrdens) {
    const auto geral = TiposMovimento(false, false, false);
    EXPECT_TRUE(geral.Geral && geral.Mesa && geral.Entrega && geral.Balcao);
    const auto balcao = TiposMovimento(false, false, true);
    EXPECT_FALSE(balcao.Geral || balcao.Mesa || balcao.Entrega);
    EXPECT_TRUE(balcao.Balcao);
    EXPECT_EQ(StatusEntrega(0), QStringLiteral("Aberta"));
    EXPECT_EQ(StatusEntrega(1), QStringLiteral("Fechada"));
    EXPECT_EQ(StatusEntrega(2), QStringLiteral("Encaminhado"));
    // The start day begins at 00:00:00 and the end day runs to 23:59:59, so both count whole. A
    // two-digit year is read in the 1900s: 26 gives 1926.
    const auto dias = LerDiasRelatorio(QStringLiteral("01/03/2026"), QStringLiteral("02/03/26"));
    EXPECT_EQ(dias.Inicio, QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0)));
    EXPECT_EQ(dias.Fim, QDateTime(QDate(1926, 3, 2), QTime(23, 59, 59)));
    // A blank mask, plain words and empty text are refused, and so are days that the calendar
    // lacks: 2026 is not a leap year, so 29/02/2026 does not exist.
    for (const char* t : {"  /  /    ", "32/03/2026", "abc", "", "29/02/2026"})
        EXPECT_THROW(LerDiasRelatorio(U(t), QStringLiteral("01/03/2026")), ErroRelatorioRest) << t;
}

// Adds nothing to the base rows; it gives these tests their own suite name, and each inserts its
// own sales.
class RankingELucro : public RelatoriosPeriodo {};

// Ascending by the chosen column; the start day's 00:00:00 counts; only
// closed deliveries requested in the period.
TEST_F(RankingELucro, RankingDeEntregas) {
    // Deliveries 1 and 3 sit on the first and last second of March and count. Delivery 9 is one
    // second too early and 10 one second too late, 7 is a counter sale and 8 is still open. That
    // leaves Maria 1, Pedro 2 and Zeca 3, which is 6 in the printed total.
    Executar(U(
        "insert into entrega (codentrega, tipo, status, codcliente, datahorasolicitacao) values "
        "(1, 'ENTREGA', 'Fechada', 1, '2026-03-01 00:00:00'), (2, 'ENTREGA', 'Fechada', 2, '2026-03-02 10:00'), "
        "(3, 'ENTREGA', 'Fechada', 2, '2026-03-31 23:59:59'), (4, 'ENTREGA', 'Fechada', 3, '2026-03-03 10:00'), "
        "(5, 'ENTREGA', 'Fechada', 3, '2026-03-04 10:00'), (6, 'ENTREGA', 'Fechada', 3, '2026-03-05 10:00'), "
        "(7, 'BALCAO', 'Fechada', 1, '2026-03-05 10:00'), (8, 'ENTREGA', 'Aberta', 1, '2026-03-05 10:00'), "
        "(9, 'ENTREGA', 'Fechada', 1, '2026-02-28 23:59:59'), (10, 'ENTREGA', 'Fechada', 1, '2026-04-01 00:00:00')"));
    TDMRelatorioRest dm(conn());
    dm.MontarRankingEntregas(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), 1);
    // The reference is used again after the second build below, because the same named dataset is
    // filled anew.
    auto& q = dm.Conjunto(QStringLiteral("QRankingEntregas"));
    EXPECT_EQ(Coluna(q, "razaosocialnome"),
              (QStringList{QStringLiteral("Maria"), QStringLiteral("Pedro"), QStringLiteral("Zeca")}));
    EXPECT_EQ(Coluna(q, "total_entregas"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    auto r = dm.MontarRankingEntregas(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), 0);
    EXPECT_EQ(Coluna(q, "razaosocialnome").first(), QStringLiteral("Maria"));
    const auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxRankingEntregas"));
    impresso::Papel(r, QStringLiteral("frxRankingEntregas"));
    const QStringList textos = impresso::Textos(pronto);
    for (const char* t : {"Relatório de Ranking Entregas", "Código", "Nome Cliente", "Total Entregas", "6", "Cantina Bella"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();

    // Without an issuer the report still prints, with an empty heading.
    conn().executar(QStringLiteral("delete from emitente"));
    // The report is a temporary here. It lives to the end of this statement, long enough for
    // Textos to copy the strings out of pages that point into its template.
    const QStringList semEmitente = impresso::Textos(
        impresso::Preparar(dm.MontarRankingEntregas(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), 0)));
    EXPECT_TRUE(semEmitente.contains(QStringLiteral("Zeca")));
    EXPECT_FALSE(semEmitente.contains(QStringLiteral("Cantina Bella")));
    EXPECT_EQ(Recusa([&] { dm.MontarRankingEntregas(QStringLiteral("31/02/2026"), QStringLiteral("31/03/2026"), 0); }),
              QStringLiteral("Data Invalida!"));
    // May has no deliveries, and an empty result is refused with a message instead of printing an
    // empty report.
    EXPECT_EQ(Recusa([&] { dm.MontarRankingEntregas(QStringLiteral("01/05/2026"), QStringLiteral("31/05/2026"), 0); }),
              U("Não existe Registros nesse período!"));
}

// Cost 0, twice the cost, quantities summing to 0; ordering by profit;
// shaded odd rows on A4 landscape.
TEST_F(RankingELucro, LucratividadePorProduto) {
    // PIZZA is sold both at the restaurant and by delivery, so its figures join two sources: 2 + 1
    // units and 50 + 25 in value. AGUA has a sale and a return, quantity 1 and then -1, which
    // leaves 0 units but 5 - 2 = 3 in value. The SUCO order at midnight on 1 April falls just
    // outside.
    Executar(U(
        "insert into pedido (codpedido, fechado, cancelado, datahorafechamento, valortotalgeral) values "
        "(1, true, false, '2026-03-01 00:00:00', 100), (2, true, false, '2026-04-01 00:00:00', 100);"
        "insert into produtopedido (codpedido, codproduto, quantidade, valortotal, situacao, sequenciaacrescimo, "
        "rodizio) values (1, 1, 2, 50, 'Válido', 0, false), (1, 2, 2, 40, 'Válido', 0, false), "
        "(1, 3, 1, 5, 'Válido', 0, false), (1, 3, -1, -2, 'Válido', 0, false), (2, 2, 5, 500, 'Válido', 0, false);"
        "insert into entrega (codentrega, status, datahorafechamento) values (1, 'Fechada', '2026-03-10 12:00');"
        "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado, sequenciaacrescimo) "
        "values (1, 1, 1, 25, false, 0)"));
    TDMRelatorioRest dm(conn());
    // Fixes the time that the report prints, checked below as 02/04/2026 09:30:00, so the result
    // does not depend on the day the test runs.
    RelogioFixo relogio(QDateTime(QDate(2026, 4, 2), QTime(9, 30, 0)));
    auto r = dm.MontarLucratividade(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), 2);
    auto& q = dm.Conjunto(QStringLiteral("QRelatorioLucratividade"));
    EXPECT_EQ(Coluna(q, "descricao"), (QStringList{QStringLiteral("AGUA"), QStringLiteral("SUCO"), QStringLiteral("PIZZA")}));
    // The expected values are listed by product code, so the rows must be in that order for the
    // index to match.
    q.SetIndexFieldNames(QStringLiteral("codproduto"));
    struct Esperado {
        double qtd, vendido, medio, custo, lucro, perc;
    } esperados[] = {{3, 75, 25, 0, 75, 0}, {2, 40, 20, 20, 20, 200}, {0, 3, 0, 0, 3, 0}};
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        const auto& e = esperados[i];
        EXPECT_NEAR(q.FieldByName(QStringLiteral("qtdvendida")).AsFloat(), e.qtd, 1e-6) << i;
        EXPECT_NEAR(q.FieldByName(QStringLiteral("totalvendido")).AsFloat(), e.vendido, 1e-6) << i;
        EXPECT_NEAR(q.FieldByName(QStringLiteral("unitariomedio")).AsFloat(), e.medio, 1e-6) << i;
        EXPECT_NEAR(q.FieldByName(QStringLiteral("totalcusto")).AsFloat(), e.custo, 1e-6) << i;
        EXPECT_NEAR(q.FieldByName(QStringLiteral("lucro")).AsFloat(), e.lucro, 1e-6) << i;
        EXPECT_NEAR(q.FieldByName(QStringLiteral("perclucro")).AsFloat(), e.perc, 1e-6) << i;
    }
    // Back to the order by profit before the layout, which is the order the report was asked for.
    q.SetIndexFieldNames(QStringLiteral("lucro"));
    const auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxRelatorioLucratividade"));
    impresso::Papel(r, QStringLiteral("frxRelatorioLucratividade"));
    EXPECT_DOUBLE_EQ(pronto.tamanho.width(), 297);
    EXPECT_DOUBLE_EQ(pronto.tamanho.height(), 210);
    QList<QColor> sombras;
    // Each row has a background object with this name; an element may have no object at all, hence
    // the first test.
    for (const auto& e : pronto.paginas[0].elementos)
        if (e.objeto && e.objeto->nome == QStringLiteral("Sombra"))
            sombras << e.fundo;
    // Stops the test if the number of rows is different, since the lines below index the list
    // directly.
    ASSERT_EQ(sombras.size(), 3);
    EXPECT_EQ(sombras[0], QColor(0xEB, 0xEB, 0xEB));
    EXPECT_NE(sombras[1], QColor(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(sombras[2], QColor(0xEB, 0xEB, 0xEB));
    const QStringList textos = impresso::Textos(pronto);
    // The footer adds up 3 + 2 + 0 = 5 units, 75 + 40 + 3 = 118 sold and 75 + 20 + 3 = 98 of
    // profit.
    for (const char* t : {"Relátorio Lucro Restaurante", "02/04/2026 09:30:00", "Razão Social: ", "IE/RG: ", "123.456.789",
                          "% Lucro", "200,0000", "R$ 20,0000", "Qtd. Total Vendido:", "5", "Valor Total Vendido:",
                          "R$ 118,00", "Lucro Total:", "R$ 98,00"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Recusa([&] { dm.MontarLucratividade(QStringLiteral("01/05/2026"), QStringLiteral("31/05/2026"), 0); }),
              U("Não existe Registros nesse período!"));
}

// The statement: consumption and top-ups by date; the footer's balances,
// a customer without receivables keeps all of the limit.
TEST_F(RankingELucro, ExtratoDoMensalista) {
    // Three of Maria's orders fall in March, the last at 18:00 on the closing day; order 3 is from
    // February. Two debts fall due in April, one was due on 30 March and one is paid. The second
    // top-up is in April and must not be listed.
    Executar(U(
        "insert into pedido (codpedido, fechado, cancelado, datahorafechamento) values "
        "(1, true, false, '2026-03-05 20:00'), (2, true, false, '2026-03-02 13:00'), (3, true, false, '2026-02-20 13:00'), "
        "(4, true, false, '2026-03-31 18:00');"
        "insert into contasareceber (codcontasarecebeer, codcliente, codpedido, valor, valorrecebido, datavencimento, "
        "datarecebido) values (1, 1, 1, 40, 0, '2026-04-10', null), (2, 1, 2, 25, 0, '2026-03-30', null), "
        "(3, 1, 3, 30, 30, '2026-03-10', '2026-03-09'), (4, 1, 4, 10, 0, '2026-04-20', null);"
        "insert into operadordecaixa (codcaixa, tipo, valoroperacao, fechamento, datahoraaberutra, codcliente) values "
        "(1, 'Recarga', 100, false, '2026-03-02 13:00', 1), (1, 'Recarga', 50, false, '2026-04-02 13:00', 1)"));
    TDMRelatorioRest dm(conn());
    // The date decides which debts are overdue: on 1 April the 25 due on 30 March is late, while
    // the 40 and 10 due later in the month are not.
    RelogioFixo relogio(QDateTime(QDate(2026, 4, 1), QTime(10, 0)));
    auto r = dm.MontarMensalista(1, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    auto& corpo = dm.Conjunto(QStringLiteral("QMensalistaCorpo"));
    // The end typed as a day alone takes in all of it.
    EXPECT_EQ(Coluna(corpo, "tipo"), (QStringList{QStringLiteral("RECARGA DE SALDO"), QStringLiteral("CONSUMO"),
                                                  QStringLiteral("CONSUMO"), QStringLiteral("CONSUMO")}));
    auto& rodape = dm.Conjunto(QStringLiteral("QMensalistaRodape"));
    rodape.First();
    // Reads the footer's current row at the time of the call, so it also serves for the second
    // customer once First() has been called again.
    const auto v = [&](const char* c) { return rodape.FieldByName(U(c)).AsFloat(); };
    EXPECT_DOUBLE_EQ(v("totalaberto"), 75);
    EXPECT_DOUBLE_EQ(v("avencer"), 50);
    EXPECT_DOUBLE_EQ(v("vencida"), 25);
    EXPECT_DOUBLE_EQ(v("totalpago"), 30);
    // The amount available is the limit less what is still open; the top-up of 100 does not raise
    // it.
    EXPECT_DOUBLE_EQ(v("saldo_disponivel"), 300 - 75);
    const auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("frxMensalista"));
    impresso::Papel(r, QStringLiteral("frxMensalista"));
    const QStringList textos = impresso::Textos(pronto);
    for (const char* t : {"Data Movimentação", "De: 01/03/2026", "Até: 31/03/2026", "Maria",
                          "DATA         TIPO                         VALOR", "02/03/2026", "RECARGA DE SALDO", "100,00",
                          "LIMITE..............:", "300,00", "DISPONÍVEL....:", "225,00"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();

    // Pedro has no movements: the body is empty, yet the footer still has a row, with nothing open
    // and his whole limit of 100 available. A statement without movements is thus accepted, where
    // the ranking and profit reports refuse an empty period.
    dm.MontarMensalista(2, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    rodape.First();
    EXPECT_DOUBLE_EQ(v("totalaberto"), 0);
    EXPECT_DOUBLE_EQ(v("saldo_disponivel"), 100);
    EXPECT_EQ(corpo.RecordCount(), 0);
    EXPECT_EQ(Recusa([&] { dm.MontarMensalista(1, QStringLiteral("  /  /    "), QStringLiteral("31/03/2026")); }),
              QStringLiteral("Data Invalida!"));
}

} // namespace
} // namespace mesalto::relatorios
