// The classic delivery screens on the local database: the phone-order
// customer list of 100,000 customers (open, then one search per keystroke,
// with no statement), the older order list over a day of 2,000 orders and
// the product search re-run per keystroke over 5,000 products.
#include "entrega/classica_entrada.h"
#include "entrega/classica_listas.h"
#include "entrega/dm_entrega.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Leaves one row in each settings table, whatever the new database came with, and adds the group
// that the product seed refers to. Each benchmark here calls it before building its TDMEntrega.
void base(bd::Conexao& c) {
    c.executar(QStringLiteral("delete from configuracao"));
    c.executar(QStringLiteral("insert into configuracao (taxaentrega, sequenciadiaria) values (5, true)"));
    c.executar(QStringLiteral("delete from configuracao2"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'Geral')"));
}

void BM_TeleEntrega100MilClientes(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    base(c);
    {
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        // lpad also cuts text longer than its width, so the number's first four digits remain:
        // customer 10350 gets 30072450, cut to 3007, and the phone (18)3007-0350. That is the
        // number typed below.
        c.executar(QStringLiteral(
            "insert into cliente (razaosocialnome, telefone, celular, logradouro, numero, bairro) "
            "select 'Cliente ' || g, '(18)' || lpad(cast(30000000 + g * 7 as text), 4) || '-' || lpad(cast(g % 10000 as text), 4, '0'), "
            "'(18)9' || lpad(cast(g as text), 4, '0') || '-' || lpad(cast(g % 10000 as text), 4, '0'), 'Rua ' || (g % 500), "
            "cast(g % 900 as text), 'Centro' from generate_series(1, 100000) g"));
    }
    TDMEntrega dm(c);
    TRegrasTeleEntrega r(dm);
    const QString digitos = QStringLiteral("1830070350");
    qint64 comandos = 0;
    double abrir = 0;
    for (auto _ : state) {
        // Opening is timed by hand because the benchmark's own time covers the opening and the ten
        // searches together. The variable is overwritten, so abrir_ms is the last of the three
        // passes.
        const auto t0 = std::chrono::steady_clock::now();
        r.Abrir();
        abrir = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Read after Abrir, so any statements the opening sends stay out of comandos_busca.
        const qint64 antes = c.contadorComandos();
        // One search per digit typed: "1", "18", "183" and so on to all ten.
        for (int i = 1; i <= digitos.size(); ++i)
            benchmark::DoNotOptimize(r.Buscar(digitos.left(i)));
        comandos = c.contadorComandos() - antes;
    }
    state.counters["abrir_ms"] = abrir;
    state.counters["comandos_busca"] = double(comandos);
    state.counters["teclas"] = double(digitos.size());
}
BENCHMARK(BM_TeleEntrega100MilClientes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TeleEntregaUmaTecla(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    base(c);
    {
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        c.executar(QStringLiteral("insert into cliente (razaosocialnome, telefone) select 'Cliente ' || g, "
                                  "'(18)' || cast(30000000 + g as text) from generate_series(1, 100000) g"));
    }
    TDMEntrega dm(c);
    TRegrasTeleEntrega r(dm);
    // Opening stays outside the loop here, so the time is that of Buscar alone.
    r.Abrir();
    r.DefinirModo(TBuscaClienteTele::Nome);
    // Changes the text on each pass, from "cliente 90" to "cliente 99998", then starts again, so
    // two searches in a row never share a text.
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.Buscar(QStringLiteral("cliente 9%1").arg(i++ % 9999)));
}
BENCHMARK(BM_TeleEntregaUmaTecla)->Unit(benchmark::kMicrosecond);

void BM_ListaLegadaDiaDe2000Pedidos(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    base(c);
    c.executar(QStringLiteral("insert into cliente (razaosocialnome) select 'Cliente ' || g from generate_series(1, 500) g"));
    // Type and status both follow g % 3, so counter orders are all open and deliveries are closed
    // or cancelled. At 40 seconds apart, order 2000 falls at 22:13:20, which keeps them all within
    // today.
    c.executar(QStringLiteral(
        "insert into entrega (tipo, status, codcliente, datahorasolicitacao, sequenciadiariaentrega, sequenciadiariabalcao, "
        "totalprodutos, taxatotalgeral) select case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, "
        "(array['Aberta','Fechada','Cancelada'])[1 + g % 3], 1 + g % 500, current_date + (g * interval '40 second'), g, g, "
        "20 + g % 50, 25 + g % 50 from generate_series(1, 2000) g"));
    TDMEntrega dm(c);
    TRegrasListaEntrega l(dm, nullptr, false);
    l.Abrir(false);
    l.Tipo = QStringLiteral("TODOS");
    int linhas = 0;
    for (auto _ : state) {
        l.Pesquisar();
        benchmark::DoNotOptimize(l.LocalizarNome(QStringLiteral("cliente 49")));
        linhas = l.Lista().RecordCount();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaLegadaDiaDe2000Pedidos)->Unit(benchmark::kMillisecond);

void BM_PesquisaProdutoPorTecla5000(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    base(c);
    c.executar(QStringLiteral("insert into produto (descricao, codgrupo, preco, tipo, exibirtablet, inativo) "
                              "select 'Produto ' || g || case when g % 7 = 0 then ' pizza' else ' lanche' end, 1, 10 + g % 40, "
                              "'Produto', true, false from generate_series(1, 5000) g"));
    c.executar(QStringLiteral("insert into cliente (razaosocialnome) values ('Ana')"));
    TDMEntrega dm(c);
    // The order is made for customer code 1, which counts on Ana being the first customer inserted
    // into this new database.
    dm.CriarEntrega(1, QStringLiteral("ENTREGA"), false);
    TRegrasPesquisaProdutoEntrega p(dm);
    p.Abrir();
    const QString texto = QStringLiteral("PIZZA");
    int i = 0;
    for (auto _ : state) {
        // Types one to five letters in turn, then starts over: P, PI, PIZ, PIZZ, PIZZA, P. Case
        // aside, P occurs in every description ("Produto"), while the longer texts occur just in
        // the 714 pizzas, so the reported time is a mean of broad and narrow searches.
        p.Pesquisar(texto.left(1 + i++ % texto.size()));
        benchmark::DoNotOptimize(p.QPesquisa.RecordCount());
    }
}
BENCHMARK(BM_PesquisaProdutoPorTecla5000)->Unit(benchmark::kMillisecond);

} // namespace
