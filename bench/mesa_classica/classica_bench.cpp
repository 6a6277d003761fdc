// The classic window's search box per keystroke over 5,000 products with bar
// codes, and the customer lookup with credit over 100,000 customers and
// 300,000 receivables, and the reopen screen of a table with 2,000 closed
// bills. Reports statements and milliseconds per step.
#include "../../tests/mesa/fixture.h"
#include "mesa/classica_funcoes.h"
#include "mesa/classica_reabrir.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace mesalto;
using namespace mesalto::mesa;

namespace {

// Answers each question at once with no, zero or an empty value, so the code under test can't stop
// to wait for a person. A benchmark that passes it measures the path taken when nothing is
// confirmed and no field is filled in.
class PerguntasMudas : public IPerguntasClassicas {
public:
    void Mensagem(const QString&) override {}
    bool SimNao(const QString&, bool) override { return false; }
    // Returns false and leaves the QString reference as the caller set it, so no typed value ever
    // comes back through it.
    bool ObterCampo(const QString&, const QString&, TTipoCampoClassico, QString&) override { return false; }
    TDadosLiberacaoUsuario PedirLiberacaoUsuario(TCTipoUsuario) override { return {}; }
    bool SenhaAdministrador(TCTipoUsuario) override { return false; }
    int MostrarDlgMelhorado(const QString&, TTipoDlgMelhorado, const QString&, const QStringList&) override { return 0; }
    int EscolherCodAlternativo(const QString&, const QVector<TProdutoAlternativo>&) override { return 0; }
};

// Replays a 13-character bar code as it grows in the search box, one call per character.
// Statements and time are summed by hand around that call, because the figure wanted is per
// keystroke and one benchmark iteration holds 13 of them.
void BM_CodigoDigitadoPorTecla(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    teste_mesa::semear(c);
    // The offset of 100 puts these products at codes 101 to 5100: g = 1 gives 101 and g = 5000
    // gives 5100.
    c.executar(QStringLiteral(
        "insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo, exibirtablet, inativo) "
        "select 100 + g, 'Produto ' || g, 10, 1, 100, '', true, false from generate_series(1, 5000) g"));
    // '789' plus g padded to ten digits makes a 13-digit code, so g = 1 becomes 7890000000001.
    c.executar(QStringLiteral("insert into codigobarra (codproduto, codigobarra) "
                              "select 100 + g, '789' || lpad(cast(g as text), 10, '0') from generate_series(1, 5000) g"));
    // Statistics are refreshed by hand after the bulk load, so the planner knows the real row
    // counts in the timed queries instead of depending on when autovacuum runs.
    c.executar(QStringLiteral("analyze produto"));
    c.executar(QStringLiteral("analyze codigobarra"));
    TController_Mesa ctrl(c);
    PerguntasMudas p;
    TFuncoesMesaClassica f(ctrl, p);
    // Belongs to g = 4321, thus product 4421. It has to stay inside the seeded range for the last
    // keystroke to have a match.
    const QString codigo = QStringLiteral("7890000004321");
    qint64 comandos = 0, teclas = 0;
    double ms = 0;
    for (auto _ : state) {
        // i is the prefix length: 7, 78, 789 and so on up to the whole code. Just the whole code
        // comes with ENTER; the 12 shorter ones pass a null string as the key.
        for (int i = 1; i <= codigo.size(); ++i) {
            const qint64 antes = c.contadorComandos();
            const auto t0 = std::chrono::steady_clock::now();
            auto d = f.DecidirCodigoDigitado(codigo.left(i), i == codigo.size() ? QStringLiteral("ENTER") : QString());
            benchmark::DoNotOptimize(d);
            ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            comandos += c.contadorComandos() - antes;
            ++teclas;
        }
    }
    // The divisor is the number of keystrokes, not of iterations: 5 iterations of 13 give 65.
    state.counters["cmd_por_tecla"] = double(comandos) / double(teclas);
    state.counters["ms_por_tecla"] = ms / double(teclas);
}
// A fixed iteration count keeps the library from calling the function again with larger counts,
// which would seed a new database each time.
BENCHMARK(BM_CodigoDigitadoPorTecla)->Unit(benchmark::kMillisecond)->Iterations(5);

// Splits the customer lookup in two: abrir is the query that loads the list with credit, localizar
// is the search by typed text inside the list already loaded.
void BM_ConsultaLimiteClientes(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    {
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        c.executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf, limite) "
                                  "select g, 'CLIENTE ' || lpad(cast(g as text), 6, '0'), cast(g as text), 500 "
                                  "from generate_series(1, 100000) g"));
        // Each customer gets three receivables of 10, and as 100,000 leaves remainder 1 when
        // divided by 3, exactly one of the three is paid. Customer 2 has g = 1, 100001 and 200001;
        // only the last divides by 3, so 20 stays open against a limit of 500.
        c.executar(QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido) "
                                  "select 1 + (g % 100000), 10, case when g % 3 = 0 then 10 else 0 end "
                                  "from generate_series(1, 300000) g"));
        c.executar(QStringLiteral("analyze cliente"));
        c.executar(QStringLiteral("analyze contasareceber"));
    }
    double abrir = 0, localizar = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const auto l = ConsultarLimiteClientes(c);
        abrir += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        // Names are padded to six digits, so apart from case this text begins CLIENTE 099900 to
        // CLIENTE 099999. Those lie near the end of the list in name order, and the lambda picks
        // the field to compare.
        const int i = LocalizarPorInicio(l, QStringLiteral("cliente 0999"),
                                         [](const TClienteLimite& x) { return x.RazaoSocialNome; });
        benchmark::DoNotOptimize(i);
        localizar += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms_abrir"] = abrir / double(state.iterations());
    state.counters["ms_localizar"] = localizar / double(state.iterations());
}
BENCHMARK(BM_ConsultaLimiteClientes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reopen screen of a table with 2,000 closed bills (three lines and a
// payment each), among 20,000 bills of other tables: opening it (the list and
// the first bill's lines and payments) and moving to another bill.
void BM_ReabrirMesaCom2000Contas(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    teste_mesa::semear(c);
    {
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        c.executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (2, 'DINHEIRO') "
                                  "on conflict do nothing"));
        // Bills 1 to 2000 go to table 1 and the other 20,000 spread over tables 2 to 5; g = 2001
        // lands on table 3. Bill g opened g hours ago and closed one hour later, so higher numbers
        // are older.
        c.executar(QStringLiteral(
            "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, dataemisao, datahoraabertura, "
            "datahorafechamento, fechado, cancelado, valortotalproduto, valortotalnf) "
            "select g, case when g <= 2000 then 1 else 2 + g % 4 end, 1, 2, current_date, "
            "localtimestamp - make_interval(hours => g), localtimestamp - make_interval(hours => g) + interval '1 hour', "
            "true, false, 30, 33 from generate_series(1, 22000) g"));
        // Integer division gives three lines to a bill: g = 1, 2 and 3 go to bill 1, g = 66000 to
        // bill 22000. The product alternates between 4 for odd g and 1 for even g.
        c.executar(QStringLiteral(
            "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, totalproduto, "
            "valortotal, situacao, impressao, codvendedor, datahorainsercao, desconto, acrescimo) "
            "select g, 1 + (g - 1) / 3, 1 + (g % 2) * 3, 1, 10, 10, 10, 'Válido', '1', 1, localtimestamp, 0, 0 "
            "from generate_series(1, 66000) g"));
        // One payment of 33 per bill, equal to its valortotalnf. The check in the loop counts on
        // there being exactly one.
        c.executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                                  "select g, 1, 33, 0, false from generate_series(1, 22000) g"));
        for (const char* t : {"pedido", "produtopedido", "pagamentoparcial"})
            c.executar(QStringLiteral("analyze ") + QString::fromLatin1(t));
    }
    TController_Mesa ctrl(c);
    PerguntasMudas p;
    TReabrirMesaClassica r(ctrl, p);
    double abrir = 0, mover = 0;
    qint64 cmdAbrir = 0, cmdMover = 0;
    for (auto _ : state) {
        qint64 antes = c.contadorComandos();
        auto t0 = std::chrono::steady_clock::now();
        const auto pedidos = r.PedidosFechados(1);
        auto itens = r.Itens(pedidos.first().CodPedido);
        auto pagamentos = r.Pagamentos(pedidos.first().CodPedido);
        abrir += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        cmdAbrir += c.contadorComandos() - antes;
        // Guards the seed and the calls together, outside the timed span: timings over a wrong
        // number of bills or payments would mean nothing.
        if (pedidos.size() != 2000 || itens.isEmpty() || pagamentos.size() != 1)
            state.SkipWithError("unexpected reopen data");
        antes = c.contadorComandos();
        t0 = std::chrono::steady_clock::now();
        // Takes a bill from the middle of the list already held, so this step costs only the reads
        // of lines and payments and not the list again.
        itens = r.Itens(pedidos[1000].CodPedido);
        pagamentos = r.Pagamentos(pedidos[1000].CodPedido);
        benchmark::DoNotOptimize(itens);
        mover += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        cmdMover += c.contadorComandos() - antes;
    }
    const double n = double(state.iterations());
    state.counters["ms_abrir"] = abrir / n;
    state.counters["cmd_abrir"] = double(cmdAbrir) / n;
    state.counters["ms_mover"] = mover / n;
    state.counters["cmd_mover"] = double(cmdMover) / n;
}
BENCHMARK(BM_ReabrirMesaCom2000Contas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Supplies main, which reads the benchmark flags and runs what the BENCHMARK lines registered.
BENCHMARK_MAIN();
