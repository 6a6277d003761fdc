// The ordering apps' menu configuration with 2,000 products on the local
// database: loading, searching, one drag with its renumbering and save, and
// the thumbnails of one screen of cards. Reports the statements each sends.
#include "cardapio/cardapio_config.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// Measures the menu configuration model against a test database seeded afresh in each benchmark
// function, before its timed loop begins. The measured calls run through one small wrapper, which
// compares the connection's statement counter before and after and publishes the difference as a
// counter. The model and the wrapper must share the same connection, or the count would miss the
// model's statements.
constexpr int kGrupos = 40, kPorGrupo = 50; // 2,000 products

void semear(bd::Conexao& c)
{
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo, exibirgrupotablet, posicaogrupotablet) "
                              "select g, 'Grupo ' || g, true, g from generate_series(1, %1) g").arg(kGrupos));
    // Integer division fills the groups in blocks: product 51 gets group 1 + 50 / 50 = 2 and
    // position 1 + 50 % 50 = 1. Products 1 to 200 get a photo of 20,000 bytes (two hex digits a
    // byte); the others get null, as the case has no else.
    c.executar(QStringLiteral(
        "insert into produto (codproduto, descricao, preco, codgrupo, posicao, inativo, exibirtablet, exibirnoappcliente, "
        "eh_fachada, fotonobanco) select p, 'Produto ' || p, 10 + p % 7, 1 + (p - 1) / %1, 1 + (p - 1) % %1, false, true, "
        "p % 3 = 0, false, case when p <= 200 then decode(repeat('ab', 20000), 'hex') end from generate_series(1, %2) p")
                   .arg(kPorGrupo)
                   .arg(kGrupos * kPorGrupo));
    c.executar(QStringLiteral("insert into impressora (id, nome, impressora, ativo) values (1, 'Cozinha', 'coz', true), "
                              "(2, 'Bar', 'bar', true)"));
    // Odd products go to printer 2 and even ones to printer 1, so the printers above must exist
    // first.
    c.executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto, ordem) "
                              "select 1 + p % 2, p, 1 from generate_series(1, %1) p").arg(kGrupos * kPorGrupo));
}

struct Medida {
    benchmark::State& state;
    bd::Conexao& c;
    qint64 comandos = 0;
    template <class F>
    void operator()(F&& f)
    {
        const qint64 antes = c.contadorComandos();
        f();
        // Assigned, not added up: the counter shows the last iteration's statements, whatever the
        // number of iterations.
        comandos = c.contadorComandos() - antes;
    }
    // Published on leaving the benchmark function, once the loop has ended.
    ~Medida() { state.counters["comandos"] = double(comandos); }
};

void BM_Carregar(benchmark::State& state)
{
    teste::BancoTeste banco;
    semear(banco.conexao());
    MenuConfigModel m(banco.conexao(), TPublicoCardapioC::pcApp);
    Medida medir{state, banco.conexao()};
    for (auto _ : state)
        medir([&] { m.Carregar(); });
    state.counters["produtos"] = double(m.Produtos().size());
}
BENCHMARK(BM_Carregar)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Filtrar(benchmark::State& state)
{
    teste::BancoTeste banco;
    semear(banco.conexao());
    MenuConfigModel m(banco.conexao(), TPublicoCardapioC::pcApp);
    m.Carregar();
    Medida medir{state, banco.conexao()};
    int mostrados = 0;
    for (auto _ : state)
        medir([&] {
            m.AplicarBusca(QStringLiteral("grupo 3"), QStringLiteral("15"));
            // Counted before the search is cleared, which leaves the next iteration an unfiltered
            // list to start from.
            mostrados = int(m.GruposMostrados().size() + m.ProdutosMostrados().size());
            m.AplicarBusca(QString(), QString());
        });
    state.counters["mostrados"] = mostrados;
}
BENCHMARK(BM_Filtrar)->Unit(benchmark::kMicrosecond);

void BM_ArrastarERenumerar(benchmark::State& state)
{
    teste::BancoTeste banco;
    semear(banco.conexao());
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    MenuConfigModel m(banco.conexao(), TPublicoCardapioC::pcApp);
    m.Carregar();
    m.SelecionarGrupo(20);
    Medida medir{state, banco.conexao()};
    for (auto _ : state)
        medir([&] {
            // Moving the last product to the front shifts the other 49 down one place, so every
            // iteration changes all 50 positions.
            m.ReordenarProdutos(kPorGrupo - 1, 0);
            m.Salvar(); // 50 renumbered rows, then the reload
        });
}
BENCHMARK(BM_ArrastarERenumerar)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MiniaturasDeUmaTela(benchmark::State& state)
{
    teste::BancoTeste banco;
    semear(banco.conexao());
    MenuConfigModel m(banco.conexao(), TPublicoCardapioC::pcApp);
    QStringList chaves;
    // Keys 1 to 6 fall within the 200 products seeded with a photo.
    for (int i = 1; i <= 6; ++i)
        chaves << QString::number(i);
    Medida medir{state, banco.conexao()};
    qint64 bytes = 0;
    for (auto _ : state)
        medir([&] {
            // Reset each time, so the counter holds one screen's bytes and not the sum over the
            // iterations.
            bytes = 0;
            for (const auto& f : m.Fotos(false, chaves))
                bytes += f.second.size();
        });
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_MiniaturasDeUmaTela)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
