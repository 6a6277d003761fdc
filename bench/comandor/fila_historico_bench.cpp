// The print queue's reads over years of sales (1,000,000 closed table
// orders and 250,000 deliveries, freshly analysed): the print server's list
// of orders (open or not), one order's production list, the papers a
// cancellation and a join read, the delivery list and a finished order's
// lines, each planned with EXPLAIN. Counters: sequential
// reads of pedido, produtopedido, entrega or produtoentrega in the plans
// (expected 0), and the time of the list of orders.
#include "../suporte/historico_vendas.h"
#include "comandor/consultas_comandor.h"
#include "impressao/consultas.h"
#include "suporte/banco_teste.h"

#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <iostream>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

struct Historico {
    BancoTeste banco;
    int pedido = 0;

    Historico() {
        bd::Conexao& c = banco.conexao();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO impressora (id, nome, impressora) VALUES (1, 'COZINHA', 'COZ')");
        c.executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES (1, 'PIZZA', 'Produto')");
        c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) VALUES (1, 1)");
        c.executar("INSERT INTO mesa (codmesa, nome, status) SELECT g, g::text, 'LIVRE' FROM generate_series(1, 40) g");
        {
            // years of sales take longer than an operator's statement may
            bd::LimiteDeComando semLimite(c, 3600);
            bench::SemearHistoricoVendas(c, 1'000'000);
            // the deliveries' lines, printed long ago
            c.executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, impressao)"
                       " SELECT codentrega, 1, 1, '1' FROM entrega");
        }
        // tonight: a table with a queued dish, one paid and closed with one
        // still queued, a counter order being printed
        c.executar("UPDATE mesa SET status = 'ABERTA' WHERE codmesa <= 2");
        pedido = c.executar("INSERT INTO pedido (codmesa, dataemisao) VALUES (1, current_date) RETURNING codpedido")
                     .unicoValor()
                     .toInt();
        c.executar("INSERT INTO pedido (codmesa, dataemisao, fechado) VALUES (2, current_date, true)");
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, impressao, situacao, datahorainsercao,"
                   " prioridade) SELECT codpedido, 1, 1, '0', 'Válido', localtimestamp, '0' FROM pedido"
                   " WHERE dataemisao = current_date");
        c.executar("INSERT INTO entrega (tipo, status, datahorasolicitacao) VALUES ('BALCAO', 'Aberta', localtimestamp)");
        c.executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, impressao)"
                   " SELECT max(codentrega), 1, 1, NULL FROM entrega");
        for (const char* t : {"pedido", "produtopedido", "entrega", "produtoentrega", "mesa", "impressao_papel",
                              "impressao_reserva"})
            c.executar(QStringLiteral("ANALYZE ") + QLatin1String(t));
    }
};

Historico& historico() {
    static Historico h;
    return h;
}

int varreduras(bd::Conexao& c, const QString& sql, const bd::Parametros& p) {
    static const QRegularExpression seq(QStringLiteral("Seq Scan on (pedido|produtopedido|entrega|produtoentrega)\\b"));
    const bd::Resultado r = c.executar(QStringLiteral("EXPLAIN ") + sql, p);
    QString plano;
    for (int l = 0; l < r.linhas(); ++l)
        plano += r.texto(l, 0) + u'\n';
    if (!seq.match(plano).hasMatch())
        return 0;
    std::cerr << plano.toStdString() << '\n';
    return 1;
}

void BM_FilaComHistorico(benchmark::State& state) {
    Historico& h = historico();
    bd::Conexao& c = h.banco.conexao();
    const QString seqs = c.executar("SELECT string_agg(sequencia::text, ',') FROM produtopedido WHERE codpedido = :p",
                                    {{"p", h.pedido}})
                             .unicoValor()
                             .toString();
    const QString mapa = QStringLiteral("[{\"o\": %1, \"n\": %1}]").arg(seqs.section(u',', 0, 0));
    const std::pair<QString, bd::Parametros> consultas[] = {
        {comandor::sql::QListaImpressaoV3, {}},
        {impressao::sql::QListaItensProducaoV3, {{"codpedido", h.pedido}, {"sequencias", QVariant()}}},
        {comandor::sql::QListaEntrega, {}},
        // a cancellation: the papers of its lines
        {QStringLiteral("select exists (select 1 from impressao_papel where tabela = 'produtopedido' "
                        "and sequencia = any(cast(:s as int[])) and estado = '0')"),
         {{"s", QLatin1Char('{') + seqs + QLatin1Char('}')}}},
        // a join: its lines' papers and queue
        {QStringLiteral("update impressao_papel ip set sequencia = v.n, documento = :d "
                        "from jsonb_to_recordset(cast(:j as jsonb)) as v(o int, n int) "
                        "where ip.tabela = 'produtopedido' and ip.sequencia = v.o"),
         {{"d", h.pedido}, {"j", mapa}}},
        {QStringLiteral("update produtopedido set impressao = null where sequencia = any(cast(:s as int[])) "
                        "and impressao = '0'"),
         {{"s", QLatin1Char('{') + seqs + QLatin1Char('}')}}},
        // a table cancelled whole
        {QStringLiteral("update produtopedido set impressao = null where codpedido = :p and impressao = '0'"),
         {{"p", h.pedido}}},
        // a finished counter order's lines, then their marking
        {QStringLiteral("update produtoentrega set impressao = null where codentrega = :e and impressao = 'R' "
                        "returning sequencia"),
         {{"e", 1}}},
        {QStringLiteral("UPDATE produtoentrega SET impressao = '1' WHERE codentrega = :e AND impressao IS NULL"
                        " AND sequencia = ANY (string_to_array(CAST(:s AS text), ',')::int[])"),
         {{"e", 1}, {"s", QStringLiteral("1,2")}}},
    };
    int n = 0;
    int pedidos = 0;
    for (auto _ : state) {
        pedidos = c.executar(comandor::sql::QListaImpressaoV3).linhas();
    }
    for (const auto& [sql, p] : consultas)
        n += varreduras(c, sql, p);
    state.counters["varreduras"] = n;
    state.counters["pedidos_na_lista"] = pedidos;
}
BENCHMARK(BM_FilaComHistorico)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
