// A framed edit inside a card template, painted as one replica per visible
// card across a 2,000-card list, its text set per card while preparing.
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

struct Itens : dados::ConjuntoDados {
    int n = 0;
    void carregar() override
    {
        // The fields are created on the first load only; a later one finds them in place and adds
        // just rows.
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("codigo"), dados::TipoCampo::Inteiro32, 0);
            novoCampo(QStringLiteral("obs"), dados::TipoCampo::Texto, 40);
        }
        for (int i = 1; i <= n; ++i) adicionarLinhaCarregada({i, QStringLiteral("sem cebola %1").arg(i)});
    }
};

void PintarEditsEmReplicas(benchmark::State& st)
{
    QWidget janela;
    janela.resize(420, 600);
    auto* l = new TListaCardsC(&janela);
    l->setGeometry(0, 0, 420, 600);
    l->setLayout(lcLista);
    l->setAlturaCard(72);
    l->CampoChave = QStringLiteral("codigo");
    auto* edit = new TEditC(l->Modelo());
    edit->setGeometry(12, 8, 300, 56);
    edit->setRotulo(QStringLiteral("Observação"));
    edit->setTextHint(QStringLiteral("nada"));
    edit->setMostrarContador(true);
    edit->setMaxLength(40);
    // Runs for each card being prepared and writes that record's key into the one shared edit, so
    // card 7 shows "7" and the replicas differ in text.
    l->OnPrepararCard = [edit](TListaCardsC*, int, const TDadosCardC& d) { edit->setText(d.Chave); };
    Itens itens;
    itens.n = int(st.range(0));
    itens.Open();
    l->setDataSource(&itens);
    l->Recarregar();
    QImage img(l->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        // Advances 997 per frame and wraps at the scroll range, so successive frames show
        // different cards. std::max keeps the modulo from dividing by zero when there is nothing
        // to scroll.
        l->RolarPara((l->TopoRolagem() + 997) % std::max(1, l->AlcanceRolagem()));
        // Scoped to the iteration: a painter must end before the next one can begin on the same
        // image.
        QPainter p(&img);
        l->render(&p);
    }
}
BENCHMARK(PintarEditsEmReplicas)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
