// Cost of the customer-relationship engine: an idle pass (nothing due) over a
// database with a year of history, and the build of the queue of customers
// gone missing over 50,000 customers of whom 3,000 are in the window.
// Counters: statements per pass or build.

#include "crm/fila.h"
#include "crm/hospedeiro.h"
#include "crm/motor.h"
#include "crm/restaurante.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;

namespace {

constexpr int Clientes = 50000;
constexpr int NaJanela = 3000;

struct Ambiente {
    BancoTeste banco;

    Ambiente() {
        bd::Conexao& c = banco.conexao();
        bd::LimiteDeComando longo(c); // a seed is long work: the long limit, as the upgrade has
        RegistrarRestaurante();
        LigarHospedeiro(&c, SistemaRestaurante, nullptr, nullptr);
        c.executar("insert into emitente (nomefantasia, telefone) values ('CANTINA', '(11) 3333-4444')");
        c.executar("insert into configuracaonfce (codconfiguracao, tokenapiwhatsapp) values (1, 't')");
        // a service address where nothing listens: an idle pass must not call it
        c.executar("insert into config (chave, nome, identificador, conteudo) values "
                   "('vozzi', 'url', '', 'https://127.0.0.1:9'), ('vozzi', 'empresa', '', '1'), "
                   "('crm', 'pesquisa', 'ligada', 'True'), ('crm', 'sumidos', 'ligada', 'True')");
        c.executar("insert into cliente (codcliente, razaosocialnome, celular) select g, 'CLIENTE ' || g, "
                   "'11 9' || (80000000 + g) from generate_series(1, :n) g",
                   {{"n", Clientes}});
        // two closed orders each; the last one 30-44 days back for 3,000 of them,
        // 60-400 days back for the others
        c.executar("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                   "totalprodutos) select g, now() - interval '420 days' + (g % 7) * interval '1 day', "
                   "now() - interval '420 days', 'Fechada', 'ENTREGA', 40 from generate_series(1, :n) g",
                   {{"n", Clientes}});
        c.executar("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                   "totalprodutos) select g, now() - case when g <= :j then (30 + g % 15) else (60 + g % 340) "
                   "end * interval '1 day', now() - interval '30 days', 'Fechada', 'ENTREGA', 60 from "
                   "generate_series(1, :n) g",
                   {{"n", Clientes}, {"j", NaJanela}});
        // a year of sent surveys, all read long ago
        c.executar("insert into crm_envio (rotina, codcliente, referencia, status, telefone, enviada_em, "
                   "lida_em, ultimo_pedido) select 'PESQUISA', g, 'ENTREGA:' || g, 'RESPONDIDA', "
                   "'55119' || (80000000 + g), now() - (g % 365) * interval '1 day' - interval '8 days', "
                   "now() - interval '8 days', current_date - (g % 365) from generate_series(1, 20000) g");
        for (const char* t : {"cliente", "entrega", "crm_envio", "pedido"})
            c.executar(QStringLiteral("analyze ") + QString::fromLatin1(t));
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_PassoOcioso(benchmark::State& state) {
    Ambiente& a = ambiente();
    const bd::ParametrosConexao p = a.banco.parametros();
    TTrabalhoMotorCrm t([p] { return TConexaoMotorCrm{p}; }, nullptr);
    t.Passo(); // the first pass builds the queues; later ones find nothing due
    a.banco.conexao().executar("update crm_envio set agendar_para = null where status = 'NA_FILA'");
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = bd::Conexao::contadorGlobal();
        t.Passo();
        comandos = bd::Conexao::contadorGlobal() - antes;
    }
    state.counters["comandos_por_passo"] = double(comandos);
    state.counters["espera_ms"] = t.Espera();
}
BENCHMARK(BM_PassoOcioso)->Unit(benchmark::kMillisecond);

void BM_MontarSumidos(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    const TConfigSumidos cfg = TConfigSumidos::LerDe(c);
    const TCasaCrm casa = TCasaCrm::LerDe(c);
    const bool primeira = state.range(0) == 1;
    qint64 comandos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (primeira)
            c.executar("delete from crm_envio where rotina = 'SUMIDOS'");
        state.ResumeTiming();
        const qint64 antes = c.contadorComandos();
        MontarFilaSumidos(c, cfg, casa);
        comandos = c.contadorComandos() - antes;
    }
    state.counters["na_fila"] =
        c.executar("select count(*) from crm_envio where rotina = 'SUMIDOS'").unicoValor().toDouble();
    state.counters["comandos"] = double(comandos);
}
// 1: the day's first build (every row written); 0: a later build of the day
BENCHMARK(BM_MontarSumidos)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
