// The V2 customer picker's search per keystroke, and the neighbourhood list
// and suggestions load, over 100,000 customers on the local database, with
// 200 alike names sorting before them all ("Antônio Silva 1" ...), which
// hold none of the common fragments.
#include "../suporte/atraso_rede.h"
#include "entrega/bairro_regras.h"
#include "entrega/cliente_v2_regras.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

teste::BancoTeste& Banco() {
    static teste::BancoTeste banco;
    static bool pronto = false;
    if (!pronto) {
        pronto = true;
        bd::Conexao& c = banco.conexao();
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        // In pieces: each statement keeps under the session's time limit on a
        // busy machine (every row feeds six trigram indexes).
        for (int de = 1; de <= 100000; de += 10000)
        c.executar(QStringLiteral(
            "insert into cliente (razaosocialnome, logradouro, numero, telefone, celular, bairro, bairroultimoendereco) "
            "select case when g % 10 = 0 then 'Vicente Antônio Brandão ' else 'Cliente ' end || g, "
            "case when g % 5 = 0 then 'Rua São João ' else 'Rua ' end || (g % 900), (g % 500)::text, '(11) ' || lpad((g * 7919 % 100000000)::text, 8, '0'), "
            "'11 9' || lpad(g::text, 8, '0'), case g % 4 when 0 then 'Centro' when 1 then 'CENTRO ' when 2 "
            "then 'Vila ' || (g % 300) else 'Jardim  São ' || (g % 50) end, case when g % 7 = 0 then 'Céntro' end "
            "from generate_series(:de, :de + 9999) g"), {{"de", de}});
        c.executar(QStringLiteral(
            "insert into cliente (razaosocialnome, logradouro, numero, telefone, celular, bairro) "
            "select 'Antônio Silva ' || g, 'Avenida Paulista', g::text, '(21) 2' || lpad(g::text, 7, '0'), '', 'Centro' "
            "from generate_series(1, 200) g"));
        c.executar(QStringLiteral("insert into entrega (codcliente, datahorasolicitacao, tipo) "
                                  "select (g % 100000) + 1, now() - (g || ' minutes')::interval, 'ENTREGA' "
                                  "from generate_series(1, 50000) g"));
        c.executar(QStringLiteral("insert into bairro (nome, taxa) select 'Vila ' || g, 5 from generate_series(1, 150) g"));
        c.executar(QStringLiteral("analyze"));
    }
    return banco;
}

// How the server ran the search: whether a table was read whole (a
// sequential scan that ran), and the server's own time.
struct PlanoDaBusca {
    bool varreuTabela = false;
    double msServidor = 0;
};
PlanoDaBusca Planejar(bd::Conexao& c, const QString& busca) {
    const auto p = ParametrosBuscaCliente(busca);
    const auto r = c.executar(QStringLiteral("explain (analyze, timing off) ") + SqlBuscarClientesV2(p),
                              {{"texto", p.Texto}, {"fone", p.Telefone}, {"limite", LimiteBuscaClienteV2}});
    PlanoDaBusca plano;
    for (int l = 0; l < r.linhas(); ++l) {
        const QString linha = r.texto(l, 0);
        if ((linha.contains(QLatin1String("Seq Scan on busca_cliente")) ||
             linha.contains(QLatin1String("Seq Scan on cliente"))) &&
            !linha.contains(QLatin1String("never executed")))
            plano.varreuTabela = true;
        if (linha.startsWith(QLatin1String("Execution Time: ")))
            plano.msServidor = linha.mid(16).section(QLatin1Char(' '), 0, 0).toDouble();
    }
    return plano;
}

// One search, on the local socket (atraso_ms:0) and through the proxy adding
// 1 ms each way (atraso_ms:1): statements and wall time; "varreu_tabela" 1
// when the plan read a table whole.
void BM_BuscaClienteV2(benchmark::State& state, const char* texto) {
    bench::ConexaoComAtraso lan(Banco(), int(state.range(0)));
    const PlanoDaBusca plano = Planejar(*lan, QString::fromUtf8(texto));
    int linhas = 0;
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = lan->contadorComandos();
        const auto r = BuscarClientesV2(*lan, QString::fromUtf8(texto));
        comandos = lan->contadorComandos() - antes;
        linhas = int(r.size());
        benchmark::DoNotOptimize(r);
    }
    state.counters["linhas"] = linhas;
    state.counters["comandos"] = double(comandos);
    state.counters["varreu_tabela"] = plano.varreuTabela ? 1 : 0;
    state.counters["ms_servidor"] = plano.msServidor;
}
#define BUSCA(nome, texto)                                                                                       \
    BENCHMARK_CAPTURE(BM_BuscaClienteV2, nome, texto)                                                           \
        ->Unit(benchmark::kMillisecond)                                                                          \
        ->UseRealTime()                                                                                          \
        ->ArgName("atraso_ms")                                                                                   \
        ->Arg(0)                                                                                                 \
        ->Arg(1)
BUSCA(telefone, "3344");
BUSCA(telefone_11_digitos, "11900012345");
// every mobile holds it, none of the first 200 names
BUSCA(telefone_comum, "9000");
// typed with its punctuation
BUSCA(telefone_pontuado, "(11) 90001-2345");
BUSCA(telefone_pontuado_parcial, "3322-11");
BUSCA(nome, "cliente 99");
// nine in ten customers hold it, none of the first 200 names
BUSCA(nome_curto, "cliente");
// a tenth of the customers, every one after all the others by name
BUSCA(nome_no_fim, "vicente");
BUSCA(endereco, "rua 45");
BUSCA(nada, "zzzz");
// shorter than a trigram
BUSCA(duas_letras_raras, "zq");
// accents and case the operator did not type
BUSCA(nome_sem_acento, "antonio brandao 9");
BUSCA(endereco_sem_acento, "sao joao 45");

void BM_CarregarListaBairros(benchmark::State& state) {
    bd::Conexao& c = Banco().conexao();
    for (auto _ : state)
        benchmark::DoNotOptimize(CarregarListaBairros(c));
}
BENCHMARK(BM_CarregarListaBairros)->Unit(benchmark::kMillisecond);

void BM_SugestoesBairro(benchmark::State& state) {
    bd::Conexao& c = Banco().conexao();
    for (auto _ : state)
        benchmark::DoNotOptimize(SugestoesBairro(c));
}
BENCHMARK(BM_SugestoesBairro)->Unit(benchmark::kMillisecond);

} // namespace
