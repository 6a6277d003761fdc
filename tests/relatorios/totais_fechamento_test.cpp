/*
 * Runs the restaurant closing report over a seeded March 2026 and compares its datasets with sums
 * that the test computes through its own SQL. A table of section, column and query template drives
 * the main loop: each template is expanded and run, its result is compared with the dataset's sum,
 * and printed totals are looked up in the prepared report's texts. Further checks cover the totals
 * per delivery kind, the numbering and the order of the tables. The body runs twice against the
 * same database, and each pass rewrites the configuration row before it builds the report. The
 * texts gathered in the first pass are also searched for in the PDF.
 */
#include "relatorios/dm_relatorio_rest.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "fixture_fechamento.h"
#include "relatorio_pronto.h"
#include "suporte/banco_teste.h"
#include "suporte/movimento_restaurante.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

// Decodes as UTF-8 because the queries carry accented values such as 'Válido' and 'À Vista', which
// must reach the database intact.
QString U(const char* s) { return QString::fromUtf8(s); }

// The month's rows as the report's rules read them, written apart from the
// report's own statements.
const char* const Periodo = "between '2026-03-01 00:00:00' and '2026-03-31 23:59:59'";
// Fills in $P, which is also the start of $PF and $PG. Those longer marks must be gone by now, or
// "$PF" would turn into the date range followed by a stray F.
QString Sql(const char* modelo) { return U(modelo).replace(QStringLiteral("$P"), U(Periodo)); }
// A parenthesised subquery with no alias, so each use adds its own (x, p, pf). It still holds $P,
// which is filled in last. "is not true" keeps rows where cancelado is null as well as false.
const char* const PedidosFechados = "(select * from pedido where fechado and cancelado is not true and "
                                    "datahorafechamento $P)";
const char* const EntregasFechadas = "(select * from entrega where status = 'Fechada' and datahorafechamento $P)";

class TotaisFechamento : public FechamentoRestaurante {
protected:
    // The base fixture is set up before the month's rows are written through conn().
    void SetUp() override {
        FechamentoRestaurante::SetUp();
        teste::SemearMesRestaurante(conn());
    }
};

// One comparison: the dataset and column to add up in the report, and a query template that yields
// a single value to set against that sum.
struct Secao {
    const char *conjunto, *campo;
    const char* sql;
    bool impresso;   // the sum is a printed total of the section
};

const Secao Secoes[] = {
    {"ListaMesa", "valortotalnf", "select sum(valortotalnf) from $PF x", true},
    {"ListaEntregaBalcao", "taxatotalgeral", "select sum(taxatotalgeral) from $EF x", false},
    {"Totalizador", "total",
     "select (select sum(valortotalnf) from $PF x) + (select sum(taxatotalgeral) from $EF x)", true},
    {"Totalizador", "qtd", "select (select count(*) from $PF x) + (select count(*) from $EF x)", false},
    {"MovimentoPgto", "liquido",
     "select (select sum(coalesce(valorpago, 0) - coalesce(troco, 0)) from $PG x) + "
     "(select sum(valor) from ajustepagamentorest where datahora $P)", true},
    {"MovimentoPgto", "valorpago",
     "select (select sum(valorpago) from $PG x) + (select sum(valor) from ajustepagamentorest where datahora $P)", true},
    {"MovimentoPgto", "troco", "select sum(troco) from $PG x", true},
    {"PagamentoEntregaMesa", "valorpago", "select sum(valorpago) from $PG x", false},
    {"PagamentoEntregaMesa", "liquido", "select sum(coalesce(valorpago, 0) - coalesce(troco, 0)) from $PG x", false},
    {"SupSang", "valoroperacao",
     "select sum(valoroperacao) from operadordecaixa where fechamento is not true and datahoraaberutra $P", false},
    {"AjustesPagamento", "valor", "select sum(valor) from ajustepagamentorest where datahora $P", false},
    {"SaldoDinheiro", "saldo",
     "select (select sum(case when o.tipo = 'Sangria' then -o.valoroperacao else o.valoroperacao end) "
     "from operadordecaixa o join caixa c on c.codcaixa = o.codcaixa where o.fechamento is not true and "
     "o.datahoraaberutra $P and (c.restaurante or coalesce(o.imei, '') <> '')) "
     "+ (select sum(case when f.tipotratamento = 'À Vista' then g.valorpago else 0 end) - sum(coalesce(g.troco, 0)) "
     "from $PG g join formapagamento f on f.codformapagamento = g.codformapagamento) "
     "+ (select sum(a.valor) from ajustepagamentorest a join formapagamento f on f.codformapagamento = "
     "a.codformapagamento where f.tipotratamento = 'À Vista' and a.datahora $P)", true},
    {"ComissaoVendedor", "totalitens", "select sum(i.valortotal) from $IM", true},
    {"ComissaoVendedor", "comissao",
     "select sum(case when p.comissaocalculada > 0 then p.comissaocalculada / p.valortotalproduto * i.valortotal "
     "else 0 end) from $IM", true},
    {"frxDBVendaPorVendedor", "total",
     "select (select sum(i.valortotal) from $IM) + (select sum(taxatotalgeral) from $EF e where ficha or fichaapp "
     "or ingressoapp)", false},
    {"Produtos", "total",
     "select (select sum(i.valortotal) from $IM) + (select sum(i.valortotal) from $IE)", true},
    {"Produtos", "quantidade",
     "select (select sum(i.quantidade) from $IM) + (select sum(i.quantidade) from $IE)", false},
    {"LancamentosProduto", "lancamentos", "select (select count(*) from $IM) + (select count(*) from $IE)", false},
    {"CancelamentoPedido", "valor",
     "select (select sum(taxatotalgeral) from entrega where status = 'Cancelada' and datahorafechamento $P) + "
     "(select sum(valortotalgeral) from pedido where cancelado and datahorafechamento $P)", true},
    {"CancelamentoProduto", "total",
     "select sum(i.valortotal) from produtopedido i join pedido p on p.codpedido = i.codpedido where "
     "i.situacao = 'Cancelado' and i.sequenciaacrescimo = 0 and p.cancelado is not true and p.datahorafechamento $P",
     true},
    {"PagamentoDetalhado", "valor",
     "select sum(coalesce(g.valorpago, 0) - coalesce(g.troco, 0)) from $PG g join formapagamento f on "
     "f.codformapagamento = g.codformapagamento where f.exibirdetalhamentorestaurante", false},
    {"PedidoComissaoZerada", "valortotalgeral", "select sum(valortotalgeral) from $PF p where zerarcomissao", false},
    {"PedidoDescontoAcrescimo", "valor",
     "select (select sum(coalesce(descontopedido, 0) + coalesce(acrescimopedido, 0)) from $PF x) + "
     "(select sum(coalesce(descontoentrega, 0) + coalesce(acrescimoentrega, 0)) from $EF x)", false},
};

// Expands a template from the outside in: $PF and $EF first, then the marks whose text contains
// them, and $P last, since the inserted subqueries carry it.
QString Expandir(const char* modelo) {
    QString s = U(modelo);
    s.replace(QStringLiteral("$PF"), U(PedidosFechados));
    s.replace(QStringLiteral("$EF"), U(EntregasFechadas));
    // The inserted text has $PF and $EF of its own, and the replacements above have already run,
    // so they are resolved here before insertion. A payment counts when its order or its delivery
    // is closed in the period.
    s.replace(QStringLiteral("$PG"),
              U("(select g.* from pagamentoparcial g where g.cancelado is not true and "
                "(g.codpedido in (select codpedido from $PF pf) or g.codentrega in (select codentrega from $EF ef)))")
                  .replace(QStringLiteral("$PF"), U(PedidosFechados))
                  .replace(QStringLiteral("$EF"), U(EntregasFechadas)));
    // Expands to a join plus its where clause, with i for the item and p for the order. Orders
    // with a total of zero are left out, and so are rodizio items and rows with a
    // sequenciaacrescimo other than 0.
    s.replace(QStringLiteral("$IM"),
              U("produtopedido i join $PF p on p.codpedido = i.codpedido where i.situacao = 'Válido' and "
                "i.sequenciaacrescimo = 0 and i.rodizio is not true and p.valortotalgeral > 0")
                  .replace(QStringLiteral("$PF"), U(PedidosFechados)));
    // Delivery items are filtered by the cancelado flag instead of situacao, and there is no
    // condition on the delivery's total.
    s.replace(QStringLiteral("$IE"),
              U("produtoentrega i join $EF e on e.codentrega = i.codentrega where i.cancelado is not true and "
                "i.sequenciaacrescimo = 0")
                  .replace(QStringLiteral("$EF"), U(EntregasFechadas)));
    return Sql(s.toUtf8().constData());
}

// Every section's sums over the seeded month equal the test's own, and the
// printed totals are on the prepared report and in the PDF, with the daily
// numbering off and on.
TEST_F(TotaisFechamento, CadaSecaoSomaComoAsConsultasDoTeste) {
    // Fixes the time for the whole test; the PDF name checked further down is made of this date
    // and time.
    RelogioFixo relogio(QDateTime(QDate(2026, 4, 1), QTime(8, 5, 9)));
    for (bool diaria : {false, true}) {
        // Deleting first leaves exactly one configuration row, written before the report module is
        // created, so the pass cannot pick up the previous setting.
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("insert into configuracao (sequenciadiaria) values (:s)"),
                        {{QStringLiteral("s"), diaria}});
        TDMRelatorioRest dm(conn());
        // Soma and Conjunto read the datasets of this same dm afterwards, so the report has to be
        // assembled before any comparison.
        auto r = dm.MontarFechamento(QStringLiteral("01/03/2026 00:00:00"), QStringLiteral("31/03/2026 23:59:59"), false);
        const auto pronto = impresso::Preparar(r);
        const QStringList textos = impresso::Textos(pronto);
        QStringList impressos;
        for (const auto& s : Secoes) {
            const double esperado = Valor(Expandir(s.sql));
            const double soma = Soma(dm, U(s.conjunto), U(s.campo));
            // Without this check a section with no rows on either side would pass as 0 equal to 0.
            // The absolute value lets negative sums through.
            EXPECT_GT(std::abs(esperado), 0.001) << s.conjunto << "." << s.campo << ": the month has no such rows";
            // Sums must agree to within half a cent. Commission gets a wider margin because it is
            // a quotient spread over many items.
            EXPECT_NEAR(soma, esperado, QLatin1String(s.campo) == QLatin1String("comissao") ? 0.05 : 0.005)
                << s.conjunto << "." << s.campo << " diaria=" << diaria;
            if (s.impresso) {
                // Formats the report's own sum, not the expected one: within the commission margin
                // the two may differ by some cents and so give different texts.
                const QString texto = FormatFloat(QStringLiteral("#,##0.00"), soma);
                impressos << texto;
                // The list must hold an element equal to the whole text; a longer text that merely
                // includes the amount does not count.
                EXPECT_TRUE(textos.contains(texto)) << s.conjunto << "." << s.campo << " " << texto.toStdString();
            }
        }
        // Per kind of delivery-side order: count and total as printed.
        const auto porTipo = conn().executar(Sql(
            "select tipo, count(*), sum(taxatotalgeral) from entrega where status = 'Fechada' and datahorafechamento "
            "$P and tipo is not null group by tipo order by tipo"));
        // Rows without a tipo are left out above, and exactly two kinds must remain, so the loop
        // below cannot pass by running over nothing.
        ASSERT_EQ(porTipo.linhas(), 2);
        for (int i = 0; i < porTipo.linhas(); ++i) {
            const QString tipo = porTipo.valor(i, 0).toString();
            // A kind BALCAO with 12 closed rows must appear as the text "QTD BALCAO : 12".
            EXPECT_TRUE(textos.contains(QStringLiteral("QTD %1 : %2").arg(tipo, porTipo.valor(i, 1).toString())))
                << tipo.toStdString();
            EXPECT_TRUE(textos.contains(FormatFloat(QStringLiteral("#,##0.00"), porTipo.valor(i, 2).toDouble())));
        }
        // Numbers: the daily one where the setting is on and one was given.
        const double diarios = Valor(Sql(
            "select count(*) from entrega where status = 'Fechada' and datahorafechamento $P and "
            "((tipo = 'ENTREGA' and sequenciadiariaentrega > 0) or (tipo = 'BALCAO' and sequenciadiariabalcao > 0))"));
        // At least one row must have a daily number, otherwise both settings would expect the same
        // count below.
        ASSERT_GT(diarios, 0);
        // Counts rows whose number is above 700000. With the setting off that must be the full
        // list; with it on, rows that have a daily number drop out: 40 rows, 15 of them with one,
        // leave 25. The seeded daily numbers must therefore stay at or below that limit.
        int comCodigo = 0;
        auto& lista = dm.Conjunto(QStringLiteral("ListaEntregaBalcao"));
        // First rewinds the cursor, so the count does not depend on where an earlier read left it.
        for (lista.First(); !lista.Eof(); lista.Next())
            comCodigo += lista.FieldByName(QStringLiteral("numero")).AsInteger() > 700000;
        EXPECT_EQ(comCodigo, diaria ? lista.RecordCount() - int(diarios) : lista.RecordCount());
        // "Varanda" prints after the numbered tables instead of failing.
        const QStringList mesas = [&] {
            QStringList l;
            auto& q = dm.Conjunto(QStringLiteral("ListaMesa"));
            for (q.First(); !q.Eof(); q.Next())
                l << q.FieldByName(QStringLiteral("numero")).AsString();
            return l;
        }();
        // Ends as the position of the last table with a positive number, or -1 if there is none.
        // toInt gives 0 for a name such as "Varanda", so names are passed over.
        int ultimoNumerado = -1;
        for (int i = 0; i < mesas.size(); ++i)
            if (!mesas[i].isEmpty() && mesas[i].toInt() > 0)
                ultimoNumerado = i;
        // indexOf gives -1 when the name is missing, which is never greater than ultimoNumerado,
        // so this also proves that the table is listed. For "1", "2", "Varanda" it compares 2 with
        // 1.
        EXPECT_GT(mesas.indexOf(QStringLiteral("Varanda")), ultimoNumerado);

        // Runs in the first pass, with daily numbering off.
        if (!diaria) {
            impresso::Retratar(pronto, QStringLiteral("frxFechamentoRestaurante"));
            // The till's route: every section as a PDF named by the clock.
            const QString pdf = dm.ImprimirFechamento(QStringLiteral("01/03/2026 00:00:00"),
                                                      QStringLiteral("31/03/2026 23:59:59"), false, true);
            // The whole program and this one test can run at once: the second PDF gets a "_2".
            EXPECT_TRUE(QRegularExpression(QStringLiteral(
                            "/Relatorios/frxFechamentoRestaurante_01-04-2026_08-05-09(_\\d+)?\\.pdf$"))
                            .match(pdf)
                            .hasMatch())
                << pdf.toStdString();
            QProcess p;
            // The final "-" sends the extracted text to standard output, where it is read without
            // a second file.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
            // False on a timeout of 30 seconds and also when the tool could not be started; either
            // ends the test here.
            ASSERT_TRUE(p.waitForFinished(30000));
            const QString texto = QString::fromUtf8(p.readAllStandardOutput());
            // Removed once the text is in memory and before the checks, so a missing total does
            // not leave the PDF behind.
            QFile::remove(pdf);
            // Here a substring is enough, since the extracted text is one long string and not a
            // list of separate texts.
            for (const QString& t : impressos)
                EXPECT_TRUE(texto.contains(t)) << t.toStdString();
        }
    }
}

} // namespace
} // namespace mesalto::relatorios
