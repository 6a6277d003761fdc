// The dashboard over a year of sales (60,000 sales, 300,000 items, 5,000
// customers, 2,000 products): the PDV page's first load (its queries and the
// out-of-sales list), the profitability month by month over the year and the
// revenue history; the suggestion queries, the whole suggestions page and the
// rules over their rows; and the plans, which must reach venda by its
// issue-date index and the items and payments by their sale key.
#include "ano_bi.h"
#include "bi/paginas_bi.h"
#include "bi/acoes_mix_bi.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace mesalto;

namespace mesalto::bench_bi {

namespace {
struct Base {
    std::unique_ptr<teste::BancoTeste> banco;
};
} // namespace

bd::Conexao& Ano() {
    static Base b;
    if (!b.banco) {
        b.banco = std::make_unique<teste::BancoTeste>();
        bd::Conexao& c = b.banco->conexao();
        for (const char* s : {
                 "insert into formapagamento (codformapagamento, descricao, naoinfluenciarbi) values "
                 "(1, 'DINHEIRO', false), (2, 'CARTAO', false), (3, 'PIX', false), (4, 'VALE', true)",
                 "insert into modeloserie (codmodeloserie, modelo) values (1, '65'), (2, '55')",
                 "insert into caixa (codcaixa, numerocaixa) values (1, '001'), (2, '002'), (3, '000')",
                 "insert into grupo (codgrupo, nomegrupo) select g, 'GRUPO ' || g from generate_series(1, 20) g",
                 "insert into produto (codproduto, descricao, codgrupo, custoreal) "
                 "select p, 'PRODUTO ' || p, 1 + p % 20, 1 + p % 7 from generate_series(1, 2000) p",
                 "update produto set quantidade = p % 40 - 5, custodecompra = 1 + p % 9 from generate_series(1, 2000) p "
                 "where codproduto = p",
                 "insert into cliente (codcliente, razaosocialnome) select c, 'CLIENTE ' || c from generate_series(1, 5000) c",
                 "insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status, codcaixa, codoperador, "
                 "codcliente, valortotalnf, descontoacrescimoproduto, descontoitens, acrescimoitens, codformapagamento) "
                 "select v, date '2025-01-01' + (v % 365), lpad((10 + v % 13)::text, 2, '0') || ':00:00', "
                 "case when v % 50 = 0 then 2 else 1 end, case when v % 97 = 0 then 'Cancelada' else 'Transmitida' end, "
                 "1 + v % 3, 1, 1 + v % 5000, 100, 0, 0, 0, 1 from generate_series(1, 60000) v",
                 "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem, "
                 "aliquotaicms, cst, baseicms, valoricms, codcupomimportado) "
                 "select 1 + i / 5, 1 + (i * 7) % 2000, 1, 20, 0, 0, 18, '000', 20, 3.6, "
                 "case when i % 5 = 0 and (1 + i / 5) % 50 = 0 then (1 + i / 5) - 1 else null end "
                 "from generate_series(0, 299999) i",
                 "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
                 "select v, 1 + v % 4, 100, 0, false from generate_series(1, 60000) v",
                 // a purchase a month per product: 24,000 purchase lines
                 "insert into cfop (codcfop, codigo) values (10, 1102)",
                 "insert into compra (codcompra, dataentrada, codcfop) "
                 "select k, date '2025-01-01' + (k * 7) % 365, 10 from generate_series(1, 1200) k",
                 "insert into produtocompra (codcompra, codproduto, quantidade) "
                 "select 1 + (i % 1200), 1 + (i % 2000), 5 + i % 40 from generate_series(0, 23999) i",
                 "analyze"})
            c.executar(QString::fromUtf8(s));
    }
    return b.banco->conexao();
}

} // namespace mesalto::bench_bi

namespace {

using mesalto::bench_bi::Ano;

void Periodo(bi::TMolduraBI& m, QDate a, QDate b) {
    m.dtPeriodoMudou(QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(23, 59)));
    m.PrepararPeriodo();
}

void BM_PdvPrimeiraCarga(benchmark::State& state) {
    bd::Conexao& c = Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    for (auto _ : state) {
        Periodo(m, QDate(2025, 6, 1), QDate(2025, 6, 30));   // closes everything, forgets the list
        bi::TPaginaPdvBI p;
        p.Carregar(m);
        benchmark::DoNotOptimize(p.Venda.Valor);
    }
}
BENCHMARK(BM_PdvPrimeiraCarga)->Unit(benchmark::kMillisecond);

void BM_Consulta(benchmark::State& state, const char* nome, QDate a, QDate b) {
    bd::Conexao& c = Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    Periodo(m, a, b);
    dm.ListaForaDaVenda();
    for (auto _ : state) {
        dm.Q(QString::fromLatin1(nome)).Close();
        m.AbrirConsulta(QString::fromLatin1(nome));
        benchmark::DoNotOptimize(dm.Q(QString::fromLatin1(nome)).RecordCount());
    }
}
BENCHMARK_CAPTURE(BM_Consulta, QLucPeriodo_ano_mensal, "QLucPeriodo", QDate(2025, 1, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QMensalFaturamento, "QMensalFaturamento", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QPdvProdutos_mes, "QPdvProdutos", QDate(2025, 6, 1), QDate(2025, 6, 30))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QPdvPagamentos_mes, "QPdvPagamentos", QDate(2025, 6, 1), QDate(2025, 6, 30))
    ->Unit(benchmark::kMillisecond);
// The suggestion windows end at the final date whatever the start.
BENCHMARK_CAPTURE(BM_Consulta, QSugCesta, "QSugCesta", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QSugProdutos, "QSugProdutos", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QSugClientes, "QSugClientes", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QSugHorario, "QSugHorario", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Consulta, QPanEstoque, "QPanEstoque", QDate(2025, 12, 1), QDate(2025, 12, 31))
    ->Unit(benchmark::kMillisecond);

void BM_PaginaSugestoes(benchmark::State& state) {
    bd::Conexao& c = Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    for (auto _ : state) {
        Periodo(m, QDate(2025, 12, 1), QDate(2025, 12, 31));
        bi::TPaginaSugestoesBI p;
        p.Carregar(m);
        benchmark::DoNotOptimize(p.Acoes.RecordCount());
    }
}
BENCHMARK(BM_PaginaSugestoes)->Unit(benchmark::kMillisecond);

// The rules alone over the rows the queries gave.
void BM_RegrasSugestoes(benchmark::State& state) {
    bd::Conexao& c = Ano();
    bi::TDMBIV2 dm(c);
    bi::TMolduraBI m(dm, QStringLiteral("/tmp/bi_bench.ini"));
    m.FormCreate();
    Periodo(m, QDate(2025, 12, 1), QDate(2025, 12, 31));
    for (const char* q : {"QSugProdutos", "QSugHorario", "QSugSozinhos", "QSugCesta"})
        m.AbrirConsulta(QString::fromLatin1(q));
    QVector<bi::TProdutoSugerido> produtos;
    auto& qp = dm.Q(QStringLiteral("QSugProdutos"));
    for (qp.First(); !qp.Eof(); qp.Next())
        produtos << bi::LerProdutoSugerido(qp);
    const auto horas = bi::LerLinhas(dm.Q(QStringLiteral("QSugHorario")), &bi::LerHorarioSug);
    const auto sozinhos = bi::LerLinhas(dm.Q(QStringLiteral("QSugSozinhos")), &bi::LerSozinhoSug);
    const auto cesta = bi::LerLinhas(dm.Q(QStringLiteral("QSugCesta")), &bi::LerCestaSug);
    dados::ConjuntoDados vt;
    for (auto _ : state) {
        bi::CriarTabelaAcoes(vt);
        bi::SugerirPeloEstoque(produtos, vt);
        bi::SugerirPelosCuponsDeUmItem(sozinhos, cesta, vt);
        bi::SugerirPeloHorario(horas, vt);
        benchmark::DoNotOptimize(vt.RecordCount());
    }
    state.counters["produtos"] = double(produtos.size());
}
BENCHMARK(BM_RegrasSugestoes)->Unit(benchmark::kMicrosecond);

// The plan of a one-month query: counters say whether venda is reached by its
// issue-date index (1) and whether produtovenda / pgtomovimentoecf are read
// whole (1 = a sequential scan, which must not happen).
void BM_Plano(benchmark::State& state, const char* nome) {
    bd::Conexao& c = Ano();
    bi::TDMBIV2 dm(c);
    QString sql = dm.Q(QString::fromLatin1(nome)).SQL();
    sql.replace(QStringLiteral("CAST(:D2 AS DATE)"), QStringLiteral("CAST('2025-06-30' AS DATE)"));
    sql.replace(QStringLiteral(":FORA_DA_VENDA"), QStringLiteral("'{}'"));
    sql.replace(QStringLiteral(":DA1"), QStringLiteral("'2025-05-01'"));
    sql.replace(QStringLiteral(":D1"), QStringLiteral("'2025-06-01'"));
    sql.replace(QStringLiteral(":D2"), QStringLiteral("'2025-06-30'"));
    QString plano;
    for (auto _ : state) {
        // BI_ANALISAR=1 runs the query for the real row counts and times
        bd::Resultado r = c.executar((qEnvironmentVariableIsSet("BI_ANALISAR") ? QStringLiteral("EXPLAIN ANALYZE ")
                                                                               : QStringLiteral("EXPLAIN ")) + sql);
        plano.clear();
        for (int i = 0; i < r.linhas(); ++i)
            plano += r.valor(i, 0).toString() + QLatin1Char('\n');
    }
    if (qEnvironmentVariableIsSet("BI_PLANO"))
        fprintf(stderr, "%s\n", qPrintable(plano));
    state.counters["venda_por_data"] = plano.contains(QStringLiteral("venda_dataemisao_idx")) ? 1 : 0;
    state.counters["seq_produtovenda"] = plano.contains(QStringLiteral("Seq Scan on produtovenda")) ? 1 : 0;
    state.counters["seq_pgtomovimentoecf"] = plano.contains(QStringLiteral("Seq Scan on pgtomovimentoecf")) ? 1 : 0;
    state.counters["seq_cliente"] = plano.contains(QStringLiteral("Seq Scan on cliente")) ? 1 : 0;
}
BENCHMARK_CAPTURE(BM_Plano, QPdvProdutos, "QPdvProdutos")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QPdvPagamentos, "QPdvPagamentos")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QPdvResumo, "QPdvResumo")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QSugCesta, "QSugCesta")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QSugProdutos, "QSugProdutos")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QSugClientes, "QSugClientes")->Iterations(1);
BENCHMARK_CAPTURE(BM_Plano, QPanEstoque, "QPanEstoque")->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
