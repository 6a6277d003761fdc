// The data grid with ten typed columns (chip with rules and a whole-row rule,
// money, relative date, lookup, tags, check, progress, duration, actions)
// over 1,000 and 100,000 rows, in memory and from a real query: binding, a
// frame at the top, scrolling to the end, sorting by a text and a money
// column and a dataset filter, each with a frame. Frame time must follow the
// visible rows, not the total. Counters: whole-row rule tests per frame,
// statements sent after the open, peak memory.
#include "controles/grid/grid.h"
#include "plataforma/dados/consulta.h"

#include "suporte/banco_teste.h"
#include "../../suporte/principal_gui.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include "medidas.h"

using namespace mesalto;
using namespace mesalto::controles;

namespace {
using bench::PicoMiB;

// In-memory counterpart of the query in DoBanco, with the same field names so that Montagem's
// columns fit both. n must be set before Open(), which loads the rows.
struct Memoria : dados::ConjuntoDados {
    int n = 0;
    void carregar() override
    {
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("codentrega"), dados::TipoCampo::Inteiro32, 0);
            novoCampo(QStringLiteral("cliente"), dados::TipoCampo::Texto, 60);
            novoCampo(QStringLiteral("codcidade"), dados::TipoCampo::Inteiro32, 0);
            novoCampo(QStringLiteral("status"), dados::TipoCampo::Texto, 20);
            novoCampo(QStringLiteral("totalprodutos"), dados::TipoCampo::Flutuante, 0);
            novoCampo(QStringLiteral("datahorasolicitacao"), dados::TipoCampo::DataHora, 0);
            novoCampo(QStringLiteral("observacoes"), dados::TipoCampo::Texto, 200);
            novoCampo(QStringLiteral("ficha"), dados::TipoCampo::Booleano, 0);
        }
        static const char* st[] = {"NOVO", "PREPARO", "SAIU", "ENTREGUE", "CANCELADO"};
        const QDateTime base(QDate(2026, 3, 10), QTime(20, 0));
        // The values follow the order in which the fields were created above. 7919 shares no
        // factor with 1,000 or 100,000, so each client name appears once, but out of order, and
        // the text sort has real work. Each row is ten minutes older than the one before: i = 1 is
        // at 19:50.
        for (int i = 0; i < n; ++i)
            adicionarLinhaCarregada({i + 1, QStringLiteral("Cliente %1").arg((i * 7919) % n), 1 + i % 2,
                                     QString::fromLatin1(st[i % 5]), 10.0 + (i * 37) % 500, base.addSecs(-600LL * i),
                                     QStringLiteral("a;b;c"), i % 2 == 0});
    }
};

// The grid with its columns and the image it is painted on. cidades is declared before grid
// because the lookup column points at it, so it has to outlive the grid.
struct Montagem {
    dados::ConjuntoDados cidades;
    TDBGridCv2 grid;
    QImage img{900, 600, QImage::Format_ARGB32_Premultiplied};

    Montagem()
    {
        cidades.AdicionarCampo(QStringLiteral("codcidade"), dados::TipoCampo::Inteiro32);
        cidades.AdicionarCampo(QStringLiteral("nomecidade"), dados::TipoCampo::Texto, 40);
        cidades.Open();
        cidades.AppendRecord({1, QStringLiteral("São Paulo")});
        cidades.AppendRecord({2, QStringLiteral("Rio de Janeiro")});
        grid.resize(900, 600);
        grid.Acrescentar(QStringLiteral("cliente"), tcTexto, 160);
        TColunaGridCv2* c = grid.Acrescentar(QStringLiteral("status"), tcChip, 100);
        for (const char* s : {"NOVO", "PREPARO", "SAIU", "ENTREGUE", "CANCELADO"})
            c->Regras().Acrescentar(QString::fromLatin1(s), QString::fromLatin1(s).toLower(), 0x00C06515);
        // The whole-row rule, whose tests regras_por_quadro counts. One row in five is CANCELADO,
        // so a frame normally holds both matching and other rows.
        c->Regras().AcrescentarCondicao({}, rcIgual, QStringLiteral("CANCELADO"), 0x00808080, clDefault, false, true);
        grid.Acrescentar(QStringLiteral("totalprodutos"), tcValor, 90)->SetMoeda(true);
        grid.Acrescentar(QStringLiteral("datahorasolicitacao"), tcData, 110)->SetRelativoAHoje(true);
        c = grid.Acrescentar(QStringLiteral("codcidade"), tcLookup, 110);
        c->SetListSource(&cidades);
        c->SetCampoChave(QStringLiteral("codcidade"));
        c->SetCampoLista(QStringLiteral("nomecidade"));
        grid.Acrescentar(QStringLiteral("observacoes"), tcEtiquetas, 120);
        grid.Acrescentar(QStringLiteral("ficha"), tcCheck, 50);
        // The same field as the money column, now as progress. The values run from 10 to 509, so a
        // few rows go past the maximum of 500.
        grid.Acrescentar(QStringLiteral("totalprodutos"), tcProgresso, 80)->SetMaximo(500);
        grid.Acrescentar(QStringLiteral("codentrega"), tcDuracao, 60);
        c = grid.Acrescentar({}, tcAcoes, 100);
        c->Acoes().Acrescentar(icLapis, QStringLiteral("editar"), {}, {}, ebSutil);
        c->Acoes().Acrescentar(icImpressora, QStringLiteral("imprimir"), {}, {}, ebSutil);
        c->Acoes().Acrescentar(icLixeira, QStringLiteral("cancelar"), {}, {}, ebPerigo);
        c->SetMaximoDeBotoes(2);
        // Ties the action "cancelar" to the status: it is not visible on rows already CANCELADO.
        // The call returns a reference, so Acao and Visivel are set on the rule the column holds;
        // a copy would leave that rule unchanged.
        TRegraGridCv2& r = c->Regras().AcrescentarCondicao(QStringLiteral("status"), rcIgual,
                                                           QStringLiteral("CANCELADO"), clDefault, clDefault, false,
                                                           false);
        r.Acao = QStringLiteral("cancelar");
        r.Visivel = false;
    }
    void Quadro()
    {
        QPainter p(&img);
        // Renders the viewport alone, without the frame and scroll bars around it.
        grid.viewport()->render(&p);
    }
};

// avaliacoesAntes is the grid's running total before the loop, so only the difference is reported:
// 600 tests over 20 frames give 30 per frame. std::max avoids a division by zero when no frame was
// drawn.
void Contadores(benchmark::State& st, Montagem& m, int avaliacoesAntes, int quadros)
{
    st.counters["regras_por_quadro"] =
        double(m.grid.AvaliacoesDeRegrasDeLinha() - avaliacoesAntes) / std::max(1, quadros);
    st.counters["pico_MiB"] = PicoMiB();
}

// Shared loop for the cases that draw: one step, one frame. Binding happens first and both
// starting totals are read after it, so neither its rule tests nor its statements are counted.
// conexao is null for rows in memory, and the statement counter is then left out.
template <typename F>
void Rodar(benchmark::State& st, dados::ConjuntoDados& ds, Montagem& m, F&& passo, bd::Conexao* conexao)
{
    m.grid.SetDataSource(&ds);
    const qint64 comandos = conexao ? conexao->contadorComandos() : 0;
    const int antes = m.grid.AvaliacoesDeRegrasDeLinha();
    int quadros = 0;
    for (auto _ : st) {
        passo();
        m.Quadro();
        ++quadros;
    }
    Contadores(st, m, antes, quadros);
    if (conexao)
        st.counters["comandos_apos_abrir"] = double(conexao->contadorComandos() - comandos);
}

// The values travel as the second benchmark argument, and Casos loops from Vincular to Filtrar. A
// new case must go between those two or it will not run.
enum Caso { Vincular, QuadroNoTopo, RolarAoFim, OrdenarTexto, OrdenarValor, Filtrar };

void Executar(benchmark::State& st, dados::ConjuntoDados& ds, bd::Conexao* conexao)
{
    Montagem m;
    const Caso caso = Caso(st.range(1));
    bool alterna = false;
    switch (caso) {
    // Unbinding first makes every iteration a full bind. This case draws no frame, so it passes 1
    // as the divisor and regras_por_quadro is the total for the whole run.
    case Vincular: {
        const int antes = m.grid.AvaliacoesDeRegrasDeLinha();
        for (auto _ : st) {
            m.grid.SetDataSource(nullptr);
            m.grid.SetDataSource(&ds);
        }
        Contadores(st, m, antes, 1);
        break;
    }
    case QuadroNoTopo:
        Rodar(st, ds, m, [] {}, conexao);
        break;
    case RolarAoFim:
        // The flag flips before it is used, so the first iteration goes to the end and the second
        // back to the start. Calling Last() every time would stop moving after the first.
        Rodar(st, ds, m, [&] { alterna = !alterna; alterna ? ds.Last() : ds.First(); }, conexao);
        break;
    case OrdenarTexto:
        // Switches between ascending and descending so that each iteration asks for an order the
        // dataset does not already have.
        Rodar(st, ds, m, [&] { alterna = !alterna; ds.SetIndexFieldNames(alterna ? "cliente" : "cliente DESC"); },
              conexao);
        break;
    case OrdenarValor:
        Rodar(st, ds, m,
              [&] { alterna = !alterna; ds.SetIndexFieldNames(alterna ? "totalprodutos" : "totalprodutos DESC"); },
              conexao);
        break;
    case Filtrar:
        Rodar(st, ds, m,
              [&] {
                  alterna = !alterna;
                  // The two filters are complements: of 1,000 rows the first keeps 200 and the
                  // second 800, so the visible set changes on every iteration.
                  ds.DefinirFiltroExpressao(QStringLiteral("tela"), alterna ? QStringLiteral("status = 'NOVO'")
                                                                             : QStringLiteral("status <> 'NOVO'"));
              },
              conexao);
        break;
    }
}

void EmMemoria(benchmark::State& st)
{
    Memoria ds;
    ds.n = int(st.range(0));
    ds.Open();
    Executar(st, ds, nullptr);
}

void DoBanco(benchmark::State& st)
{
    teste::BancoTeste banco;
    banco.conexao().executar(QStringLiteral(
        "INSERT INTO cidade (codigomunicipio, nomecidade) VALUES (1, 'São Paulo'), (2, 'Rio de Janeiro')"));
    banco.conexao().executar(QStringLiteral("INSERT INTO cliente (razaosocialnome, codcidade) "
                                            "SELECT 'Cliente ' || g, 1 + g % 2 FROM generate_series(1, 500) g"));
    // min(codcliente) + g % 500 reaches 500 codes in a row, which relies on the clients just
    // inserted having consecutive codes. Status, total and date follow the same pattern as
    // Memoria.
    banco.conexao().executar(
        QStringLiteral("INSERT INTO entrega (codcliente, status, totalprodutos, datahorasolicitacao, observacoes, "
                       "ficha) SELECT (SELECT min(codcliente) FROM cliente) + g % 500, "
                       "(ARRAY['NOVO','PREPARO','SAIU','ENTREGUE','CANCELADO'])[1 + g % 5], 10 + (g * 37) % 500, "
                       "timestamp '2026-03-10 20:00' - g * interval '10 minutes', 'a;b;c', g % 2 = 0 "
                       "FROM generate_series(1, :n) g"),
        {{QStringLiteral("n"), QVariant(int(st.range(0)))}});
    // Declared after banco, so the query is destroyed while its connection still exists.
    dados::Consulta q(banco.conexao());
    // The aliases give the names the grid's columns look for; razaosocialnome has to arrive as
    // cliente.
    q.SetSQL(QStringLiteral("SELECT e.codentrega, c.razaosocialnome AS cliente, c.codcidade, e.status, "
                            "e.totalprodutos, e.datahorasolicitacao, e.observacoes, e.ficha FROM entrega e "
                            "JOIN cliente c ON c.codcliente = e.codcliente ORDER BY e.codentrega"));
    q.Open();
    Executar(st, q, &banco.conexao());
}

void Casos(benchmark::internal::Benchmark* b)
{
    // Two sizes times six cases: twelve runs for each function that applies this.
    for (int n : {1000, 100000})
        for (int c = Vincular; c <= Filtrar; ++c)
            b->Args({n, c});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(EmMemoria)->Apply(Casos);
// With a fixed count the library does not call the function again and again to find one, and each
// call would create and seed another database.
BENCHMARK(DoBanco)->Apply(Casos)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return mesalto::bench::ExecutarBenchmarksGui(argc, argv); }
