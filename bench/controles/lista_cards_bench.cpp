// The card list at 200, 2,000 and 20,000 cards with a template of six elements
// (an edit among them): a viewport paint of replicas, a wheel step, Recarregar,
// IndiceDeChave, QuantidadeMarcada and the key cache rebuild. Paint time must
// follow the visible cards, not the total. 2,000 cards also come from a real
// query over "mesa" rows.
#include "controles/cards/card_base.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/consulta.h"

#include "suporte/banco_teste.h"
#include "../suporte/principal_gui.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

// The smallest element that draws card data: it finds its list through the card context and paints
// the text of the card index it is given.
struct Rotulo : TControleDeCardC {
    explicit Rotulo(QWidget* p) : TControleDeCardC(p) {}
    void PintarCard(QPainter& p) override
    {
        auto* l = static_cast<TListaCardsC*>(ObterContextoDoCard(this).Lista);
        // The cast keeps a null list null, so an element outside a list draws nothing. The second
        // argument is true when this list is the one named by ListaEmPintura.
        if (l) DesenharTextoCentrado(p, l->DadosDe(IndiceCard(), ListaEmPintura == l).Texto, rect());
    }
};

// n "mesa" rows in memory, loaded in one pass.
struct Mesas : dados::ConjuntoDados {
    int n = 0;
    void carregar() override
    {
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("codmesa"), dados::TipoCampo::Inteiro32, 0);
            novoCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 20);
        }
        // Keys run from 1 to n, which lets IndiceDeChave use the row count itself as the last key.
        for (int i = 1; i <= n; ++i) adicionarLinhaCarregada({i, QStringLiteral("Mesa %1").arg(i)});
    }
};

// A window with one list and its template. With ds null it loads n rows of its own; with a dataset
// given, n is ignored, and the caller must have opened that dataset and keep it alive as long as
// the list.
struct Lista {
    QWidget janela;
    TListaCardsC* l;
    QLineEdit* obs;
    Mesas memoria;
    explicit Lista(int n, dados::ConjuntoDados* ds = nullptr)
    {
        janela.resize(420, 600);
        l = new TListaCardsC(&janela);
        l->setGeometry(0, 0, 420, 600);
        l->setLayout(lcLista);
        l->setAlturaCard(64);
        l->CampoTexto = QStringLiteral("nome");
        l->CampoChave = QStringLiteral("codmesa");
        TPainelCardC* m = l->Modelo();
        // Two by two: i = 0 to 3 land at (12, 6), (162, 6), (12, 26) and (162, 26), above the edit
        // and the button at y = 40.
        for (int i = 0; i < 4; ++i) (new Rotulo(m))->setGeometry(12 + (i % 2) * 150, 6 + (i / 2) * 20, 140, 18);
        obs = new QLineEdit(m);
        obs->setGeometry(12, 40, 150, 20);
        (new QPushButton(QStringLiteral("Fechar"), m))->setGeometry(172, 40, 80, 20);
        // The template has a single edit, so its text is replaced from the data of each card being
        // prepared. The lambda holds this, which ties the handler to the life of this object.
        l->OnPrepararCard = [this](TListaCardsC*, int, const TDadosCardC& d) { obs->setText(d.Texto); };
        if (!ds) {
            memoria.n = n;
            memoria.Open();
            ds = &memoria;
        }
        l->setDataSource(ds);
        l->setSelecao(msMultipla);
        l->Recarregar();
    }
};

void PintarViewport(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    QImage img(x.l->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        // Jumps 997 px and wraps, so successive paints show different cards. With a range of
        // 12,200, position 11,964 leads to 12,961 % 12,200 = 761. The max avoids a modulo by zero
        // when everything fits in the viewport.
        x.l->RolarPara((x.l->TopoRolagem() + 997) % std::max(1, x.l->AlcanceRolagem()));
        QPainter p(&img);
        x.l->render(&p);
    }
}
BENCHMARK(PintarViewport)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void PassoDeRoda(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    int sinal = -1;
    for (auto _ : st)
        if (!x.l->RolarRoda(120 * sinal)) sinal = -sinal;
}
BENCHMARK(PassoDeRoda)->Arg(200)->Arg(2000)->Arg(20000);

void Recarregar(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    // The dataset is not refreshed, so the time is that of the list over rows already loaded.
    for (auto _ : st) x.l->Recarregar();
}
BENCHMARK(Recarregar)->Arg(200)->Arg(2000)->Arg(20000);

void IndiceDeChave(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    // The key of the last row, converted to text before the timing starts.
    const QString ultima = QString::number(st.range(0));
    for (auto _ : st) benchmark::DoNotOptimize(x.l->IndiceDeChave(ultima));
}
BENCHMARK(IndiceDeChave)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void QuantidadeMarcada(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    // Marks cards 0, 7, 14 and so on before the timing: 29 of 200, 286 of 2,000 and 2,858 of
    // 20,000.
    for (int i = 0; i < x.l->Quantidade(); i += 7) x.l->Marcar(i, true);
    for (auto _ : st) benchmark::DoNotOptimize(x.l->QuantidadeMarcada());
}
BENCHMARK(QuantidadeMarcada)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void ReconstruirChaves(benchmark::State& st)
{
    Lista x(int(st.range(0)));
    for (auto _ : st) x.l->RecarregarChaves();
}
BENCHMARK(ReconstruirChaves)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void PintarViewportDoBanco(benchmark::State& st)
{
    teste::BancoTeste banco;
    banco.conexao().executar(QStringLiteral(
        "INSERT INTO mesa (nome, status) SELECT 'Mesa ' || g, 'LIVRE' FROM generate_series(1, 2000) g"));
    // The declaration order matters: x is destroyed first, then the query it reads, then the
    // database under both.
    dados::Consulta q(banco.conexao());
    q.SetSQL(QStringLiteral("SELECT codmesa, nome, status FROM mesa ORDER BY codmesa"));
    q.Open();
    Lista x(0, &q);
    QImage img(x.l->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        x.l->RolarPara((x.l->TopoRolagem() + 997) % std::max(1, x.l->AlcanceRolagem()));
        QPainter p(&img);
        x.l->render(&p);
    }
}
BENCHMARK(PintarViewportDoBanco)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return mesalto::bench::ExecutarBenchmarksGui(argc, argv); }
