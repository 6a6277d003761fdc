// The customer-relationship panel over a queue of 5,000 customers gone
// missing today: a full refresh (settings, queue rebuild, the view's query
// and counts, the survey view, the redraw), the queue view's reload alone,
// and one keystroke of the search. Counters: statements per operation.

#include "crm/hospedeiro.h"
#include "crm/restaurante.h"
#include "crm_telas/painel_crm.h"
#include "crm_telas/visao_sumidos.h"
#include "controles/grid/barra_grid.h"
#include "suporte/banco_teste.h"
#include "../suporte/principal_gui.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace mesalto;
using namespace mesalto::crm_telas;

namespace {

constexpr int NaFila = 5000;

// No dialog on screen while measuring.
class DialogosMudos : public IDialogosCrm {
public:
    int Modal(QDialog*) override { return 0; }
    void MostrarAguarde(const QString&, const QString&) override {}
    void EsconderAguarde() override {}
    void Informar(const QString&, const QString&, const QString&, const QString&) override {}
    bool Confirmar(const QString&, const QString&, const QString&, const QString&, bool, const QString&) override {
        return false;
    }
    bool PedirTexto(const QString&, const QString&, QString&, int, bool) override { return false; }
    void AbrirUrl(const QUrl&) override {}
};

struct Ambiente {
    teste::BancoTeste banco;
    DialogosMudos dialogos;
    std::unique_ptr<TFCrmPainel> painel;

    Ambiente() {
        bd::Conexao& c = banco.conexao();
        std::optional<bd::LimiteDeComando> longo(std::in_place, c); // a seed is long work
        crm::RegistrarRestaurante();
        crm::LigarHospedeiro(&c, crm::SistemaRestaurante, nullptr, nullptr);
        DefinirDialogosCrm(&dialogos);
        c.executar("insert into emitente (nomefantasia, telefone) values ('CANTINA', '(11) 3333-4444')");
        // no token: the refresh makes no request, so the figures are the database's
        c.executar("insert into config (chave, nome, identificador, conteudo) values "
                   "('crm', 'sumidos', 'ligada', 'True'), ('crm', 'sumidos', 'maximo', '9999')");
        c.executar("insert into cliente (codcliente, razaosocialnome, celular) select g, 'CLIENTE ' || g, "
                   "'11 9' || (80000000 + g) from generate_series(1, :n) g",
                   {{"n", NaFila}});
        c.executar("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                   "totalprodutos) select g, now() - interval '90 days', now() - interval '90 days', 'Fechada', "
                   "'ENTREGA', 40 from generate_series(1, :n) g",
                   {{"n", NaFila}});
        c.executar("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                   "totalprodutos) select g, now() - (30 + g % 15) * interval '1 day', now() - interval '30 days', "
                   "'Fechada', 'ENTREGA', 60 from generate_series(1, :n) g",
                   {{"n", NaFila}});
        for (const char* t : {"cliente", "entrega", "crm_envio"})
            c.executar(QStringLiteral("analyze ") + QString::fromLatin1(t));
        longo.reset(); // the panel under the operator's limit
        painel = std::make_unique<TFCrmPainel>();
        painel->resize(1024, 700);
        painel->Atualizar(); // the day's first build
    }
};

// Made on first use; gone before the application (its panel is a widget).
std::unique_ptr<Ambiente> g_ambiente;

Ambiente& ambiente() {
    if (!g_ambiente)
        g_ambiente = std::make_unique<Ambiente>();
    return *g_ambiente;
}

void BM_AtualizarPainel(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        a.painel->Atualizar();
        comandos = c.contadorComandos() - antes;
    }
    state.counters["na_fila"] = a.painel->frSumidos->Situacao().Total;
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_AtualizarPainel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecarregarFila(benchmark::State& state) {
    Ambiente& a = ambiente();
    bd::Conexao& c = a.banco.conexao();
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        a.painel->frSumidos->Recarregar();
        comandos = c.contadorComandos() - antes;
    }
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_RecarregarFila)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TeclaDaBusca(benchmark::State& state) {
    Ambiente& a = ambiente();
    QLineEdit* busca = a.painel->frSumidos->brFila->Busca();
    bd::Conexao& c = a.banco.conexao();
    int i = 0;
    qint64 comandos = 0;
    for (auto _ : state) {
        const qint64 antes = c.contadorComandos();
        // one more or one fewer character, as typing and erasing does
        busca->setText(i++ % 2 ? QStringLiteral("CLIENTE 12") : QStringLiteral("CLIENTE 123"));
        comandos = c.contadorComandos() - antes;
    }
    busca->clear();
    state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_TeclaDaBusca)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::ExecutarBenchmarksGui(argc, argv, [] { g_ambiente.reset(); }); }
