// A delivery board of five columns holding 2,000 cards; every card carries a
// chips card fed by an items dataset of 10,000 rows, a badge and a photo:
// the items index build, one viewport paint per column, a wheel step and
// Recarregar with the scrolls restored.
#include "controles/cards/badge.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/kanban.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

// Text rows keyed by the running number: de = 400 and n = 400 give the codes "400" to "799". Both
// fields must be set before Open, because with the default n of 0 the loop adds no rows.
struct Pedidos : dados::ConjuntoDados {
    int de = 0, n = 0;
    void carregar() override
    {
        // Fields are created just while there are none, so a repeated load adds rows without a
        // second set of columns.
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("codentrega"), dados::TipoCampo::Texto, 10);
            novoCampo(QStringLiteral("cliente"), dados::TipoCampo::Texto, 40);
            novoCampo(QStringLiteral("etapa"), dados::TipoCampo::Texto, 20);
        }
        for (int i = de; i < de + n; ++i)
            adicionarLinhaCarregada({QString::number(i), QStringLiteral("Cliente %1").arg(i), QStringLiteral("NOVO")});
    }
};

// The order code is i % pedidos, so with the defaults each order gets 10,000 / 2,000 = 5 items.
// Order "1", for example, owns rows 1, 2001, 4001, 6001 and 8001.
struct Itens : dados::ConjuntoDados {
    int pedidos = 2000, linhas = 10000;
    void carregar() override
    {
        if (FieldCount() == 0) {
            novoCampo(QStringLiteral("codentrega"), dados::TipoCampo::Texto, 10);
            novoCampo(QStringLiteral("produto"), dados::TipoCampo::Texto, 40);
        }
        for (int i = 0; i < linhas; ++i)
            adicionarLinhaCarregada({QString::number(i % pedidos), QStringLiteral("Produto %1").arg(i % 37)});
    }
};

struct Quadro {
    QWidget janela;
    TKanbanC* k;
    TListaCardsC* listas[5];
    TChipsCardC* chips[5];
    Pedidos pedidos[5];
    Itens itens;
    Quadro()
    {
        janela.resize(1200, 700);
        k = new TKanbanC(&janela);
        k->setGeometry(0, 0, 1200, 700);
        itens.Open();
        for (int c = 0; c < 5; ++c) {
            auto* col = new TColunaKanbanC(k);
            col->setTitulo(QStringLiteral("Coluna %1").arg(c));
            col->move(c, 0);
            col->setMostrarContagem(true);
            auto* l = new TListaCardsC(col);
            l->setLayout(lcLista);
            l->setAlturaCard(96);
            l->CampoChave = QStringLiteral("codentrega");
            l->CampoTexto = QStringLiteral("cliente");
            col->layout()->addWidget(l);
            // The element goes on the list's template, so there is one chips object per column and
            // not one per card. All five share the single items dataset.
            chips[c] = new TChipsCardC(l->Modelo());
            chips[c]->setGeometry(10, 56, 170, 26);
            // The link compares the same text that both loaders make with QString::number, so the
            // codes of Pedidos and Itens must keep one format.
            chips[c]->setCampoVinculo(QStringLiteral("codentrega"));
            chips[c]->setCampoTexto(QStringLiteral("produto"));
            chips[c]->setDataSourceItens(&itens);
            auto* badge = new TBadgeC(l->Modelo());
            badge->setGeometry(10, 30, 90, 20);
            badge->setTexto(QStringLiteral("NOVO"));
            auto* foto = new TFotoCardC(l->Modelo());
            foto->setGeometry(150, 8, 40, 40);
            foto->setTextoSelo(QStringLiteral("3"));
            listas[c] = l;
        }
        janela.show();
        // The card templates take their design size from the laid-out lists.
        QCoreApplication::processEvents();
        // Column c takes the codes c * 400 to c * 400 + 399. The five ranges join without overlap
        // into 0 to 1999, the same span as Itens::pedidos, so every item has exactly one card.
        for (int c = 0; c < 5; ++c) {
            pedidos[c].de = c * 400;
            pedidos[c].n = 400;
            pedidos[c].Open();
            listas[c]->setDataSource(&pedidos[c]);
        }
    }
};

// The first caller builds the board and the other benchmarks reuse it, so scroll positions left by
// one are the starting point of the next.
Quadro& O()
{
    // Never destroyed: the application goes first.
    static Quadro* q = new Quadro;
    return *q;
}

void IndiceDosItens(benchmark::State& st)
{
    Quadro& q = O();
    for (auto _ : st) {
        q.chips[0]->Recarregar();
        // Reading the count inside the loop keeps in the measurement any work put off until the
        // count is asked for.
        benchmark::DoNotOptimize(q.chips[0]->Quantidade());
    }
}
BENCHMARK(IndiceDosItens)->Unit(benchmark::kMillisecond);

void PinturaDeCadaColuna(benchmark::State& st)
{
    Quadro& q = O();
    QImage img(q.listas[0]->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st)
        for (TListaCardsC* l : q.listas) {
            // The columns share one image, so each painter must end before the next begins. One
            // iteration is five paints, and the reported time covers them all.
            QPainter p(&img);
            l->render(&p);
        }
}
BENCHMARK(PinturaDeCadaColuna)->Unit(benchmark::kMillisecond);

void PassoDeRoda(benchmark::State& st)
{
    Quadro& q = O();
    QImage img(q.listas[0]->size(), QImage::Format_ARGB32_Premultiplied);
    int sentido = -120;
    for (auto _ : st) {
        TListaCardsC* l = q.listas[2];
        l->RolarPara(l->TopoRolagem() + (sentido < 0 ? 100 : -100));
        // Tested after the move, so a turn at either end takes effect in the next iteration. Just
        // the sign of sentido matters: negative adds 100 to the position, positive takes 100 off.
        if (l->TopoRolagem() == 0 || l->TopoRolagem() == l->AlcanceRolagem()) sentido = -sentido;
        QPainter p(&img);
        l->render(&p);
    }
}
BENCHMARK(PassoDeRoda)->Unit(benchmark::kMicrosecond);

void RecarregarComRolagem(benchmark::State& st)
{
    Quadro& q = O();
    for (TListaCardsC* l : q.listas) l->RolarPara(l->AlcanceRolagem() / 2);
    for (auto _ : st) {
        // One iteration reloads six datasets: the five order sets, then the shared items.
        q.k->Recarregar([&] {
            for (Pedidos& p : q.pedidos) p.Refresh();
            q.itens.Refresh();
        });
    }
    // The reload brings the same rows back, so the first column must still stand at half its
    // range. Otherwise the run is reported as an error instead of a time.
    if (q.listas[0]->TopoRolagem() != q.listas[0]->AlcanceRolagem() / 2) st.SkipWithError("rolagem perdida");
}
BENCHMARK(RecarregarComRolagem)->Unit(benchmark::kMillisecond);

} // namespace
