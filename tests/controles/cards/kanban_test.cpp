// Kanban board over in-memory lists: column layout and overflow, folded
// values, selection, the drag coordinator (permission, refusal notice,
// deferred move), autoscroll, wheels, counts and Recarregar.
#include "controles/cards/kanban.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QCoreApplication>
#include <QLayout>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// Exercises the board without a database, through the calls its lists make: CardClicado,
// PodeLevantar, ArrasteIniciado, ListaEmPonto, Soltar and ArrasteTerminado. Quadro builds a fresh
// five-column board and turns the board's callbacks into strings in eventos, so a test can compare
// both what was raised and in which order. Soltar queues its move, hence the processEvents calls
// before a result is read. Many expected numbers follow from the column width given to Quadro:
// 1000 overflows by 132 px, while 1200 fits.
const char* const Titulos[] = {"Novos", "Em preparo", "Prontos", "Em rota", "Finalizados"};
const char* const Valores[] = {"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"};

// A board of the delivery flow, its lists filled from memory.
struct Quadro {
    QWidget janela;
    TKanbanC* k;
    TColunaKanbanC* col[5];
    TListaCardsC* lista[5];
    TAvisoC aviso;
    // Log of the callbacks as text, such as "mover NOVO EM_PREPARO 1"; a cleared selection is
    // written as "selecao -".
    QStringList eventos;

    // cards fills the first column, the second gets one card and the other three stay empty.
    // largura is the width of the column area, without the board's margins.
    explicit Quadro(int largura = 1000, int cards = 3)
    {
        janela.resize(largura + 40, 420);
        k = new TKanbanC(&janela);
        for (int i = 0; i < 5; ++i) {
            col[i] = new TColunaKanbanC(k);
            col[i]->setTitulo(QString::fromUtf8(Titulos[i]));
            col[i]->Valor = QString::fromLatin1(Valores[i]);
            col[i]->move(i * 10, 0);
            lista[i] = new TListaCardsC(col[i]);
            lista[i]->setLayout(lcLista);
            col[i]->layout()->addWidget(lista[i]);
        }
        Encher(0, cards);
        Encher(1, 1);
        k->setAviso(&aviso);
        aviso.setHospedeiro(&janela);
        k->OnCardClick = [this](TKanbanC*, TColunaKanbanC* c, int i) {
            eventos << QStringLiteral("click %1 %2").arg(c->Valor).arg(i);
        };
        k->OnSelecaoMudou = [this](TKanbanC* q) {
            eventos << QStringLiteral("selecao %1").arg(q->ColunaSelecionada() ? q->ColunaSelecionada()->Valor : "-");
        };
        k->OnMover = [this](TKanbanC*, TColunaKanbanC* de, TColunaKanbanC* para, int destino) {
            eventos << QStringLiteral("mover %1 %2 %3").arg(de->Valor, para->Valor).arg(destino);
        };
        Dimensionar(largura);
        janela.show();
    }
    void Encher(int c, int n, const QString& prefixo = QStringLiteral("P"))
    {
        // Replaces the whole content. Numbering starts at 1, so index 1 holds "P2", and a refill
        // with the same prefix repeats the same strings.
        lista[c]->Itens().Carregar([&](TItensCardC& itens) {
            itens.Clear();
            for (int i = 0; i < n; ++i)
                itens.Acrescentar(QStringLiteral("%1%2").arg(prefixo).arg(i + 1), {},
                                  QStringLiteral("%1%2").arg(prefixo).arg(i + 1));
        });
    }
    // The board sized so its columns get exactly `largura` pixels.
    void Dimensionar(int largura)
    {
        const QMargins m = k->contentsMargins();
        k->setGeometry(10, 10, largura + m.left() + m.right(), 380);
    }
    QPoint Tela(TColunaKanbanC* c) const { return c->mapToGlobal(c->rect().center()); }
};

} // namespace

TEST(Kanban, ColunasLarguraMinimaEBarra)
{
    struct Caso {
        int largura;
        int w, ultima, alcance;
    };
    // Five columns have four gaps of 8 px. At 1000, 968 / 5 is 193, below the 220 minimum, so they
    // take 5 × 220 + 32 = 1132 and 132 overflows. At 1200, 1168 / 5 is 233 and the last column
    // absorbs the remainder: 1168 - 4 × 233 = 236. At 1132 they fit exactly, with no bar.
    const Caso casos[] = {{1000, 220, 220, 132}, {1200, 233, 236, 0}, {1132, 220, 220, 0}};
    for (const Caso& c : casos) {
        Quadro q(c.largura);
        const QRect r = q.k->contentsRect();
        ASSERT_EQ(r.width(), c.largura);
        EXPECT_EQ(q.k->Alcance(), c.alcance) << c.largura;
        EXPECT_EQ(q.k->PodeRolar(), c.alcance > 0);
        EXPECT_EQ(q.col[0]->width(), c.w) << c.largura;
        EXPECT_EQ(q.col[4]->width(), c.ultima) << c.largura;
        EXPECT_EQ(q.col[1]->x(), r.left() + c.w + 8);
        EXPECT_EQ(q.k->Trilho().isEmpty(), c.alcance == 0);
        if (c.alcance > 0) {
            // Columns stop above the bar band.
            EXPECT_LT(q.col[0]->geometry().bottom(), q.k->Trilho().top());
            EXPECT_EQ(q.k->FaixaBarra().bottom(), r.bottom());
            // A target past the end is clamped to the range, and RolarPor then returns false
            // because nothing is left to scroll.
            q.k->RolarPara(1000);
            EXPECT_EQ(q.k->Posicao(), c.alcance);
            EXPECT_EQ(q.col[0]->x(), r.left() - c.alcance);
            EXPECT_FALSE(q.k->RolarPor(10));
        }
    }
}

TEST(Kanban, ColunaOcultaDobraSeuValorNaVizinha)
{
    Quadro q(1200);
    TKanbanC* k = q.k;
    EXPECT_EQ(k->ColunaQueMostra("despachado"), q.col[3]);
    EXPECT_EQ(k->ValoresDaColuna(q.col[2]), QStringList{"PRONTO"});
    // Hiding folds the stage into the visible column before it, so its cards still have a place on
    // the board; flow positions and neighbours then skip the hidden column.
    q.col[3]->hide();
    EXPECT_EQ(k->ColunaQueMostra("DESPACHADO"), q.col[2]);
    EXPECT_EQ(k->ValoresDaColuna(q.col[2]), (QStringList{"PRONTO", "DESPACHADO"}));
    EXPECT_TRUE(k->ValoresDaColuna(q.col[3]).isEmpty());
    EXPECT_EQ(k->OrdemNoFluxo(q.col[4]), 3);
    EXPECT_EQ(k->OrdemNoFluxo(q.col[3]), -1);
    EXPECT_EQ(k->ColunaSeguinte(q.col[2]), q.col[4]);
    EXPECT_EQ(k->ColunaAnterior(q.col[4]), q.col[2]);
    // The hidden column keeps its place in the left order.
    EXPECT_EQ(k->Colunas().indexOf(q.col[3]), 3);
    EXPECT_EQ(q.col[4]->width(), 1200 - 3 * (1200 - 24) / 4 - 24);  // four share the width now

    q.col[0]->hide();  // the first of the flow folds forward
    EXPECT_EQ(k->ColunaQueMostra("NOVO"), q.col[1]);
    // Values come in flow order, so the folded NOVO precedes the column's own EM_PREPARO.
    EXPECT_EQ(k->ValoresDaColuna(q.col[1]), (QStringList{"NOVO", "EM_PREPARO"}));
    EXPECT_EQ(k->ColunaAnterior(q.col[1]), nullptr);
    EXPECT_EQ(k->ColunaQueMostra("XYZ"), nullptr);
    EXPECT_TRUE(k->ValoresDaColuna(nullptr).isEmpty());
}

TEST(Kanban, SelecaoEntreColunasEContagem)
{
    Quadro q;
    q.k->CardClicado(q.lista[0], 1);
    q.k->CardClicado(q.lista[0], 2);  // same column: no selection change
    q.k->CardClicado(q.lista[1], 0);
    EXPECT_EQ(q.eventos, (QStringList{"click NOVO 1", "selecao NOVO", "click NOVO 2", "click EM_PREPARO 0",
                                      "selecao EM_PREPARO"}));
    EXPECT_TRUE(q.lista[1]->RealcarCorrente());
    EXPECT_FALSE(q.lista[0]->RealcarCorrente());
    q.eventos.clear();
    q.col[1]->hide();  // the selected column hidden: selection cleared
    EXPECT_EQ(q.eventos, QStringList{"selecao -"});
    EXPECT_EQ(q.k->ColunaSelecionada(), nullptr);

    EXPECT_EQ(q.col[0]->TextoDoTitulo(), QStringLiteral("Novos"));
    q.col[0]->setMostrarContagem(true);
    EXPECT_EQ(q.col[0]->TextoDoTitulo(), QStringLiteral("Novos (3)"));
    q.Encher(0, 5);  // the list tells the board its count changed
    EXPECT_EQ(q.col[0]->TextoDoTitulo(), QStringLiteral("Novos (5)"));
}

TEST(Kanban, ArrastePermissaoRecusaEMovimentoAdiado)
{
    Quadro q;
    // aceita arrives true: a column this handler leaves alone accepts the card, as list 1 shows
    // below.
    q.k->OnPodeMover = [](TKanbanC*, TColunaKanbanC*, TColunaKanbanC* para, bool& aceita, QString& motivo) {
        if (para->Valor == "FINALIZADO") aceita = false;                        // default text
        if (para->Valor == "DESPACHADO") aceita = false, motivo = "Sem motoboy";  // own reason
    };
    bool podeLevantar = false;
    q.k->OnLevantarCard = [&](TKanbanC*, TColunaKanbanC*, bool& pode) { pode = podeLevantar; };
    EXPECT_FALSE(q.k->PodeLevantar(q.lista[0], 1));
    EXPECT_EQ(q.k->ColunaSelecionada(), q.col[0]);  // the lift selects even when refused
    podeLevantar = true;
    ASSERT_TRUE(q.k->PodeLevantar(q.lista[0], 1));
    EXPECT_FALSE(q.k->PodeLevantar(q.lista[0], 9));  // no such card

    q.k->ArrasteIniciado(q.lista[0], 1);
    EXPECT_TRUE(q.k->Arrastando());
    // The source list is not marked as a target; the other columns have their answers as soon as
    // the drag starts.
    EXPECT_EQ(q.lista[0]->EstadoDeAlvo(), eaNenhum);
    EXPECT_EQ(q.lista[1]->EstadoDeAlvo(), eaAceita);
    EXPECT_EQ(q.lista[4]->EstadoDeAlvo(), eaRecusa);
    EXPECT_EQ(q.lista[3]->MotivoDeRecusa(), QStringLiteral("Sem motoboy"));
    // Refused with false and without calling the loader, since a reload would replace the cards in
    // the middle of the drag.
    EXPECT_FALSE(q.k->Recarregar([] { FAIL() << "recarregou durante o arraste"; }));
    Retratar(&q.janela, QStringLiteral("kanban_arrastando"));

    EXPECT_EQ(q.k->ListaEmPonto(q.Tela(q.col[1])), q.lista[1]);
    EXPECT_EQ(q.k->ListaEmPonto(q.k->mapToGlobal(QPoint(-5, 5))), nullptr);

    q.eventos.clear();
    q.k->Soltar(q.lista[0], 1, q.lista[4], 0);  // refused: the default text
    q.k->Soltar(q.lista[0], 1, q.lista[0], 0);  // same column: nothing
    q.k->Soltar(q.lista[0], 1, nullptr, 0);     // outside: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(q.aviso.Texto(), QStringLiteral("O card não pode ir para \"Finalizados\"."));
    EXPECT_EQ(q.aviso.Tom(), TTomAvisoC::taAlerta);
    q.k->Soltar(q.lista[0], 1, q.lista[3], 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(q.aviso.Texto(), QStringLiteral("Sem motoboy"));
    EXPECT_TRUE(q.eventos.filter("mover").isEmpty());

    q.k->Soltar(q.lista[0], 1, q.lista[1], 1);
    EXPECT_TRUE(q.eventos.filter("mover").isEmpty());  // only after the list's mouse handling
    // Moves the focus away after the drop, so finding it on index 1 afterwards proves that the
    // deferred move put it back.
    q.lista[0]->FocarPorIndice(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(q.eventos.filter("mover"), QStringList{"mover NOVO EM_PREPARO 1"});
    EXPECT_EQ(q.lista[0]->IndiceFoco(), 1);  // the moved card is focused again in its list

    // A pending move whose card vanished meanwhile is dropped.
    q.k->Soltar(q.lista[0], 2, q.lista[1], 0);
    // The list held P1 to P3 and index 2 was P3; with two cards left there is nothing to move, so
    // the number of moves stays at 1.
    q.Encher(0, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(q.eventos.filter("mover").size(), 1);

    q.k->ArrasteTerminado(q.lista[0]);
    EXPECT_FALSE(q.k->Arrastando());
    for (TListaCardsC* l : q.lista) EXPECT_EQ(l->EstadoDeAlvo(), eaNenhum);
}

TEST(Kanban, ColunaQueApareceDuranteOArrasteEPerguntada)
{
    Quadro q;
    int perguntas = 0;
    q.k->OnPodeMover = [&](TKanbanC*, TColunaKanbanC*, TColunaKanbanC*, bool& aceita, QString&) {
        ++perguntas;
        aceita = false;
    };
    q.col[2]->hide();
    q.k->ArrasteIniciado(q.lista[0], 0);
    // Columns 1, 3 and 4 are asked: the source is skipped, and so is hidden column 2. Showing that
    // column during the drag adds one question, for it alone.
    EXPECT_EQ(perguntas, 3);
    q.col[2]->show();
    EXPECT_EQ(perguntas, 4);
    EXPECT_EQ(q.lista[2]->EstadoDeAlvo(), eaRecusa);
    q.k->ArrasteTerminado(q.lista[0]);
}

TEST(Kanban, AutoRolagemNaBordaCresceComAProfundidade)
{
    Quadro q(1000);
    const QRect a = q.k->AreaColunas();
    const int y = a.center().y();
    auto tela = [&](int x) { return q.k->mapToGlobal(QPoint(x, y)); };
    // QRect::right() is the last pixel inside, so this is the first one outside; the depths in the
    // table are measured from it.
    const int direita = a.right() + 1;
    struct Caso {
        int x, velocidade;
    };
    const Caso casos[] = {
        {direita - 48, 4},       // entering the zone
        {direita - 24, 4 + 9},   // half-way
        {direita - 1, 4 + 18},   // deepest pixel: 47 × 18 / 48 rounds up
        {direita + 30, 4 + 18},  // past the edge: capped
        {a.center().x(), 0},
        {a.left() + 10, 0},  // at position 0 nothing to the left
    };
    // The speed is 4 plus depth × 18 / 48, where depth is how far the pointer has gone into the 48
    // px zone: 24 px in gives 4 + 9 = 13. Past the edge the depth stays at 48, which gives 22.
    for (const Caso& c : casos) EXPECT_EQ(q.k->VelocidadeDeAutoRolagem(tela(c.x)), c.velocidade) << c.x;
    EXPECT_EQ(q.k->VelocidadeDeAutoRolagem(q.k->mapToGlobal(QPoint(direita - 1, a.top() - 1))), 0);

    // The ticks scroll until the end of the range, then the timer stops.
    q.k->ArrasteIniciado(q.lista[0], 0);
    // Asking for the list under the pointer also feeds the autoscroll: with the pointer in the
    // zone, the timer is running after this call.
    q.k->ListaEmPonto(tela(direita - 1));
    EXPECT_TRUE(q.k->AutoRolagemAtiva());
    int tiques = 0;
    // The limit of 50 keeps the test from hanging if the timer does not stop.
    while (q.k->AutoRolagemAtiva() && tiques < 50) {
        q.k->AutoRolagemTique();
        ++tiques;
    }
    EXPECT_EQ(q.k->Posicao(), q.k->Alcance());
    EXPECT_EQ(tiques, 132 / 22 + 1);  // six steps of 22, then the one that stops
    // Negative means leftwards, which is possible now that the board has left position 0.
    EXPECT_EQ(q.k->VelocidadeDeAutoRolagem(tela(a.left() + 1)), -(4 + 18));
    q.k->ArrasteTerminado(q.lista[0]);
    EXPECT_FALSE(q.k->AutoRolagemAtiva());
}

TEST(Kanban, RodasEPanDeFundo)
{
    Quadro q(1000);
    // One notch of 120 moves the board 100 px, and a negative delta goes right.
    EXPECT_TRUE(q.k->RolarQuadro(-120));  // Shift+wheel from a list
    EXPECT_EQ(q.k->Posicao(), 100);
    QWheelEvent h(QPointF(5, 5), QPointF(q.k->mapToGlobal(QPoint(5, 5))), {}, QPoint(120, 0), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(q.k, &h);
    EXPECT_EQ(q.k->Posicao(), 0);

    // A pan by the board's own background: nothing until the threshold.
    ASSERT_TRUE(q.k->IniciarArrasteDeFundo(nullptr, QPoint(500, 10)));
    q.k->MoverArrasteDeFundo(nullptr, QPoint(497, 10));
    EXPECT_EQ(q.k->Posicao(), 0);
    // The offset is counted from the press point, 500 - 440 = 60, not from where the threshold was
    // crossed, so the board stays under the pointer. Coming back to 498 leaves 2.
    q.k->MoverArrasteDeFundo(nullptr, QPoint(440, 10));
    EXPECT_EQ(q.k->Posicao(), 60);
    q.k->MoverArrasteDeFundo(nullptr, QPoint(498, 10));  // past the threshold, small moves count
    EXPECT_EQ(q.k->Posicao(), 2);
    q.k->TerminarArrasteDeFundo(nullptr);

    // The bar: a press beside the thumb pages.
    const QRect t = q.k->Trilho();
    // This point is near the right end of the track, away from the thumb at position 2; one page
    // is enough to reach the end of the 132 px range.
    Clicar(q.k, QPoint(t.right() - 2, t.center().y()));
    EXPECT_EQ(q.k->Posicao(), 132);

    Quadro cabe(1200);
    // When the columns fit there is nothing to scroll, and false tells the caller that the wheel
    // or the press was not used.
    EXPECT_FALSE(cabe.k->RolarQuadro(-120));
    EXPECT_FALSE(cabe.k->IniciarArrasteDeFundo(nullptr, QPoint(0, 0)));
}

TEST(Kanban, RecarregarRestauraRolagemEContagemMesmoQuandoACargaFalha)
{
    Quadro q(1000, 30);
    q.col[0]->setMostrarContagem(true);
    q.lista[0]->RolarPara(250);
    const int rolagem = q.lista[0]->TopoRolagem();
    ASSERT_GT(rolagem, 0);
    EXPECT_TRUE(q.k->Recarregar([&] {
        q.Encher(0, 30);
        // The loader itself scrolls to the top, so an unchanged offset can come only from the
        // board restoring it.
        q.lista[0]->RolarParaOInicio();
    }));
    EXPECT_EQ(q.lista[0]->TopoRolagem(), rolagem);

    // Lists without a dataset have no current record: a reload drops the selection.
    q.k->CardClicado(q.lista[0], 0);
    q.eventos.clear();
    EXPECT_THROW(q.k->Recarregar([&] {
        q.Encher(0, 25, QStringLiteral("Q"));
        q.lista[0]->RolarParaOInicio();
        // Thrown after the list was refilled: the board still has to restore the offset, settle
        // the selection and update the count before the exception reaches the caller.
        throw std::runtime_error("queda");
    }),
                 std::runtime_error);
    EXPECT_EQ(q.eventos, QStringList{"selecao -"});
    EXPECT_FALSE(q.lista[0]->RealcarCorrente());
    EXPECT_EQ(q.lista[0]->TopoRolagem(), rolagem);
    EXPECT_EQ(q.col[0]->TextoDoTitulo(), QStringLiteral("Novos (25)"));
}

TEST(Kanban, SoltarNumaColunaQueSumiuNaoMoveNada)
{
    Quadro q;
    ASSERT_TRUE(q.k->PodeLevantar(q.lista[0], 0));
    q.k->ArrasteIniciado(q.lista[0], 0);
    // The target is still visible when the move is queued, so the board has to check it again when
    // the move runs.
    q.k->Soltar(q.lista[0], 0, q.lista[1], 0);
    q.k->ArrasteTerminado(q.lista[0]);
    q.col[1]->hide();  // gone before the deferred move runs
    QCoreApplication::processEvents();
    EXPECT_TRUE(q.eventos.filter("mover").isEmpty());
    // A list outside the board's columns is no target either.
    TListaCardsC solta(&q.janela);
    // solta is declared after q, so it is destroyed first and leaves the window's children before
    // the window deletes them.
    q.k->Soltar(q.lista[0], 0, &solta, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(q.eventos.filter("mover").isEmpty());
    EXPECT_FALSE(q.k->PodeLevantar(&solta, 0));
}
