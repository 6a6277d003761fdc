/*
 * Checks the ABC curve from the class limits to the printed page. The database fixture seeds
 * products, orders and a delivery, and each case adds its own items with Item before asking
 * CalcularCurvaABC for the ranking over Marco's period. Counted items go to order 1 or delivery 1;
 * the other two orders exist to be left out. The last case takes the longer path through
 * TDMRelatorioRest and reads the PDF's text with the external program pdftotext.
 */
#include "relatorios/curva_abc.h"
#include "relatorios/dm_relatorio_rest.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/relatorio/relatorio.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

using teste::TesteComBanco;
QString U(const char* s) { return QString::fromUtf8(s); }

// Each limit belongs to the class below it: up to 70 is A, above 70 and up to 90 is B, the rest is
// C. The last pair reaches 70 by adding, as a running total does.
TEST(CurvaABC, ClassesPeloAcumulado) {
    const std::pair<double, const char*> casos[] = {{0, "A"},  {50, "A"},      {70, "A"}, {70.001, "B"},
                                                    {90, "B"}, {90.001, "C"},  {100, "C"}, {50.0 + 20.0, "A"}};
    for (const auto& [acumulado, classe] : casos)
        EXPECT_EQ(ClassificacaoABC(acumulado), U(classe)) << acumulado;
}

class CurvaABCBanco : public TesteComBanco {
protected:
    // The base SetUp runs first because the inserts need its connection.
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '1')"));
        // Three products share group 1 and VINHO is alone in group 2, which gives the group filter
        // something to drop.
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao, codgrupo) values "
                                       "(1, 'PIZZA', 1), (2, 'SUCO', 1), (3, 'AGUA', 1), (4, 'VINHO', 2)"));
        // Order 2 is closed in March with a zero total and order 3 is closed in April, so neither
        // may contribute items.
        conn().executar(QStringLiteral(
            "insert into pedido (codpedido, fechado, cancelado, datahorafechamento, valortotalgeral) values "
            "(1, true, false, '2026-03-02 20:00', 100), (2, true, false, '2026-03-02 21:00', 0), "
            "(3, true, false, '2026-04-02 21:00', 100)"));
        conn().executar(QStringLiteral(
            "insert into entrega (codentrega, status, datahorafechamento) values (1, 'Fechada', '2026-03-03 12:00')"));
    }
    // Items that never count, whatever the case adds.
    void ItensQueNaoContam() {
        // Each line fails for one reason of its own: rodízio, add-on, cancelled, zero-total order,
        // order outside the period. At 500 apiece, a single one let through would put AGUA at the
        // top and upset each expected share.
        conn().executar(QStringLiteral(
            "insert into produtopedido (codpedido, codproduto, quantidade, valortotal, situacao, sequenciaacrescimo, "
            "rodizio) values (1, 3, 50, 500, 'Válido', 0, true), (1, 3, 50, 500, 'Válido', 2, false), "
            "(1, 3, 50, 500, 'Cancelado', 0, false), (2, 3, 50, 500, 'Válido', 0, false), "
            "(3, 3, 50, 500, 'Válido', 0, false)"));
        conn().executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, "
                                       "cancelado, sequenciaacrescimo) values (1, 3, 50, 500, true, 0)"));
    }
    // Adds a valid item that is not an add-on to order 1 or, with `entrega`, to delivery 1. Both
    // statements use the same parameter names, so one list serves either. The order's own total is
    // not updated.
    void Item(int produto, double qtd, double valor, bool entrega = false) {
        conn().executar(entrega ? QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, "
                                                 "valortotal, cancelado, sequenciaacrescimo) values (1, :p, :q, :v, false, 0)")
                                : QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, "
                                                 "valortotal, situacao, sequenciaacrescimo, rodizio) values "
                                                 "(1, :p, :q, :v, 'Válido', 0, false)"),
                        {{QStringLiteral("p"), produto}, {QStringLiteral("q"), qtd}, {QStringLiteral("v"), valor}});
    }
    // The end is the last second of the month, so a sale late on the 31st still falls inside.
    TPeriodoRelatorio Marco() { return LerPeriodo(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), false); }
};

TEST_F(CurvaABCBanco, OrdenacaoAcumuladoEClasses) {
    ItensQueNaoContam();
    Item(1, 1, 50);
    Item(2, 3, 20);
    Item(2, 0, 10, true);   // the delivery's item adds to the same product
    Item(3, 6, 20);
    // By value the products hold 50, 30 and 20 of 100, accumulating 50, 80 and 100. By quantity
    // they hold 6, 3 and 1 of 10, accumulating 60, 90 and 100, where exactly 90 is still B.
    struct Caso {
        bool porValor;
        std::vector<int> ordem;
        std::vector<double> acumulado, porcValor;
        QStringList classes;
    } casos[] = {
        {true, {1, 2, 3}, {50, 80, 100}, {50, 30, 20}, {"A", "B", "C"}},
        // By quantity (60 %, 30 %, 10 %): "%" still shows the value share.
        {false, {3, 2, 1}, {60, 90, 100}, {20, 30, 50}, {"A", "B", "C"}},
    };
    for (const auto& c : casos) {
        const auto linhas = CalcularCurvaABC(conn(), Marco(), c.porValor, 0);
        // A wrong number of rows stops the test here, before the loop indexes the expected lists.
        ASSERT_EQ(linhas.size(), c.ordem.size());
        for (size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].CodProduto, c.ordem[i]) << c.porValor << i;
            EXPECT_NEAR(linhas[i].Acumulado, c.acumulado[i], 1e-9) << c.porValor << i;
            EXPECT_NEAR(linhas[i].PorcValor, c.porcValor[i], 1e-9) << c.porValor << i;
            EXPECT_EQ(linhas[i].Classe, c.classes[int(i)]) << c.porValor << i;
        }
    }
}

// Values of 70, 20 and 10 accumulate to exactly 70, 90 and 100, so a running total that drifted
// upwards by rounding would move a product to the next class.
TEST_F(CurvaABCBanco, ExatamenteSetentaENoventaEFiltroDeGrupo) {
    Item(1, 1, 70);
    Item(2, 1, 20);
    Item(4, 1, 10);
    auto linhas = CalcularCurvaABC(conn(), Marco(), true, 0);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].Classe, QStringLiteral("A"));
    EXPECT_EQ(linhas[1].Classe, QStringLiteral("B"));
    EXPECT_EQ(linhas[2].Classe, QStringLiteral("C"));
    // Group 1 only: its shares are of its own total.
    linhas = CalcularCurvaABC(conn(), Marco(), true, 1);
    ASSERT_EQ(linhas.size(), 2u);
    // Without VINHO the total is 90, so PIZZA's share rises from 70 to about 77.78 %.
    EXPECT_NEAR(linhas[0].PorcValor, 70.0 / 90 * 100, 1e-9);
    // A group without sales gives an empty list, not an error from a zero total.
    EXPECT_TRUE(CalcularCurvaABC(conn(), Marco(), true, 9).empty());
}

TEST_F(CurvaABCBanco, PdfPorQuantidade) {
    Item(1, 2, 50);
    Item(2, 5, 30);
    TDMRelatorioRest dm(conn());
    // A start that is not a date is refused with an exception, so no path is returned.
    EXPECT_THROW(dm.ImprimirCurvaABC(U("sem data"), U("31/03/2026"), false, U("Valor"), 0, true), ErroRelatorioRest);
    const QString caminho =
        dm.ImprimirCurvaABC(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), false, U("Quantidade"), 0, true);
    ASSERT_TRUE(caminho.contains(QStringLiteral("Relatorios/Curva_ABC_"))) << caminho.toStdString();
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps each printed line
    // together.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Removed before the text is checked, so a failed expectation leaves no file behind.
    QFile::remove(caminho);
    for (const char* t : {"Relatório de Vendas - Curva ABC", "Por Quantidade", "Cantina Bella", "SUCO", "PIZZA",
                          "Valor Total:", "80,00", "QTD Total:", "7,00"})
        EXPECT_TRUE(texto.contains(U(t))) << t << "\n" << texto.toStdString();
    // SUCO sold 5 units against 2, so it comes first although PIZZA brought in more money, 50
    // against 30.
    EXPECT_LT(texto.indexOf(QStringLiteral("SUCO")), texto.indexOf(QStringLiteral("PIZZA")));
}

} // namespace
} // namespace mesalto::relatorios
