// The card list in items mode: layout, painting, selection, keys, template
// replicas, clicks on template controls, Tab across cards and dragging.
#include "controles/cards/lista_cards.h"
#include "controles/cards/edit.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fantasma_arraste.h"
#include "controles/foundation/rolagem.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/cards/modelo_teste.h"
#include "controles/retrato_teste.h"
#include "suporte/dica_teste.h"
#include "suporte/retrato_verificado.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
void encher(TListaCardsC& l, int n)
{
    l.Itens().Carregar([n](TItensCardC& it) {
        for (int i = 0; i < n; ++i) {
            TItemCardC* item = it.Acrescentar(QStringLiteral("Mesa %1").arg(i + 1),
                                              QStringLiteral("R$ %1,00").arg(40 + 5 * i), QStringLiteral("M%1").arg(i + 1));
            item->setSubtexto(i % 3 == 0 ? QStringLiteral("Ocupada · 4 pessoas") : QStringLiteral("Livre"));
        }
    });
}

// 3 columns: width 3 × 100 + 4 × 10 plus the bar's room.
void grade3(TListaCardsC& l)
{
    l.setLarguraCard(100);
    l.setAlturaCard(60);
    l.setEspacamento(10);
    l.setMostrarBarra(false);
    l.resize(340, 300);
}

int contar(const QImage& img, const QRect& r, TColor cor)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (DeQColor(img.pixelColor(x, y)) == cor) ++n;
    return n;
}
} // namespace

TEST(ListaCards, ItensCarregadosRecarregamUmaVez)
{
    TListaCardsC l;
    const int antes = l.Recargas();
    encher(l, 100);
    EXPECT_EQ(l.Recargas(), antes + 1);
    EXPECT_EQ(l.Quantidade(), 100);
    EXPECT_EQ(l.IndiceDeChave(QStringLiteral("m7")), 6); // ignoring case
    EXPECT_EQ(l.IndiceDeChave(QStringLiteral("X")), -1);
    EXPECT_EQ(l.ChaveDe(99), QStringLiteral("M100"));
    EXPECT_TRUE(l.ChaveDe(100).isEmpty());
    EXPECT_EQ(l.DadosDe(500).Indice, 500);
    EXPECT_TRUE(l.DadosDe(500).Texto.isEmpty());
    int obj = 0;
    l.Itens()[5]->Objeto = &obj;
    EXPECT_EQ(l.IndiceDeObjeto(&obj), 5);
    EXPECT_EQ(l.IndiceDeObjeto(nullptr), -1);
    EXPECT_EQ(l.Itens()[0]->NomeExibido(), QStringLiteral("Mesa 1"));
    EXPECT_EQ(l.Itens().Add()->NomeExibido(), QStringLiteral("Card 100"));
    // deleting the focused last item moves the focus to the new last one
    l.setIndiceFoco(100);
    l.Itens().Delete(100);
    EXPECT_EQ(l.IndiceFoco(), 99);
}

// A list not laid out yet (a page not shown) or lower than a card keeps the
// card asked for at its top; one that holds the card scrolls as little as it can.
TEST(ListaCards, GarantirVisivelSemAlturaMostraOTopoDoCard)
{
    TListaCardsC l;
    l.setLayout(lcLista);
    l.setAlturaCard(36);
    encher(l, 3);
    const int m = l.RetanguloDe(0).top();
    l.resize(300, 0);
    l.GarantirVisivel(0);
    EXPECT_EQ(l.PosicaoRolagem(), 0);
    l.GarantirVisivel(2);
    EXPECT_EQ(l.PosicaoRolagem(), l.RetanguloDe(2).top() - m);
    l.resize(300, 20);
    l.GarantirVisivel(1);
    EXPECT_EQ(l.PosicaoRolagem(), l.RetanguloDe(1).top() - m);
    l.resize(300, 60);
    l.GarantirVisivel(0);
    EXPECT_EQ(l.PosicaoRolagem(), 0);
    l.GarantirVisivel(2);
    EXPECT_EQ(l.PosicaoRolagem(), l.RetanguloDe(2).bottom() + 1 + m - 60);
}

TEST(ListaCards, PresetsELayout)
{
    TListaCardsC l;
    l.setPreset(prLista);
    EXPECT_EQ(l.Layout(), lcLista);
    EXPECT_TRUE(l.MostrarMarcador());
    EXPECT_TRUE(l.MostrarMoldura());
    l.setPreset(prResumo);
    EXPECT_FALSE(l.MostrarMarcador());
    EXPECT_FALSE(l.MostrarMoldura());
    l.setPreset(prGrade);
    EXPECT_EQ(l.Layout(), lcGrade);
    EXPECT_TRUE(l.MostrarMoldura());
    l.setLarguraCard(10); // under the minimum
    EXPECT_EQ(l.LarguraCard(), 180);
    EXPECT_EQ(l.RaioEfetivoCard(), Paleta.RaioCampo());
    l.setRaioCanto(0);
    EXPECT_EQ(l.RaioEfetivoCard(), 0);
    EXPECT_EQ(l.LadoMiniatura(), 56);
    l.setLadoImagem(30);
    EXPECT_EQ(l.LadoMiniatura(), 24);
}

TEST(ListaCards, AlturaPeloConteudoParaNoMaximo)
{
    QWidget pai;
    TListaCardsC l(&pai);
    l.setLayout(lcLista);
    l.setAlturaMaximaConteudo(300);
    l.setAlturaPeloConteudo(true);
    encher(l, 2);
    EXPECT_EQ(l.height(), 2 * 76 + 3 * 10);
    encher(l, 40);
    EXPECT_EQ(l.height(), 300);
    EXPECT_GT(l.AlcanceRolagem(), 0);
}

TEST(ListaCards, CoresDoCardPorEstado)
{
    TListaCardsC l;
    l.setRealcarCorrente(true);
    TDadosCardC d;
    d.Cor = clNone;
    TCoresCardC c = l.CoresDoCard(d);
    EXPECT_EQ(c.Acento, Paleta.Acento);
    EXPECT_EQ(c.Fundo, Paleta.Superficie);
    EXPECT_EQ(c.Borda, Paleta.Borda);
    d.Cor = clRed;
    d.Marcado = true;
    c = l.CoresDoCard(d);
    EXPECT_EQ(c.Fundo, Paleta.Halo);
    EXPECT_EQ(c.Borda, clRed);
    d.Marcado = false;
    d.SobMouse = true;
    EXPECT_EQ(l.CoresDoCard(d).Borda, MisturarCores(Paleta.Borda, clRed, 0.5));
    d.Corrente = true;
    EXPECT_EQ(l.CoresDoCard(d).Fundo, Paleta.Superficie); // no halo without HaloNoCorrente
    l.setHaloNoCorrente(true);
    EXPECT_EQ(l.CoresDoCard(d).Fundo, Paleta.Halo);
    d.Habilitado = false;
    c = l.CoresDoCard(d);
    EXPECT_EQ(c.Fundo, Paleta.DesabilitadoFundo);
    EXPECT_EQ(c.Borda, Paleta.DesabilitadoBorda);
}

TEST(ListaCards, SelecaoUnicaMultiplaENenhuma)
{
    TListaCardsC l;
    encher(l, 6);
    int mudancas = 0;
    l.OnSelecaoMudou = [&](TListaCardsC*) { ++mudancas; };
    l.AlternarMarca(1);
    l.AlternarMarca(1); // a click keeps the single selection
    EXPECT_EQ(l.Marcados(), QList<int>{1});
    l.AlternarMarca(3);
    EXPECT_EQ(l.Marcados(), QList<int>{3});
    l.Marcar(3, false);
    EXPECT_EQ(l.QuantidadeMarcada(), 0);

    l.setSelecao(msMultipla);
    l.LimiteSelecao = 3;
    for (int i : {0, 1, 2}) l.Marcar(i, true);
    mudancas = 0;
    l.Marcar(4, true); // refused silently
    EXPECT_EQ(l.Marcados(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(l.ChavesMarcadas(), (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}));
    // switching to the single mode with several marks clears them all
    l.setSelecao(msUnica);
    EXPECT_EQ(l.QuantidadeMarcada(), 0);

    l.setSelecao(msMultipla);
    l.LimiteSelecao = 1;
    l.Marcar(0, true);
    l.Marcar(4, true); // a limit of 1 replaces
    EXPECT_EQ(l.Marcados(), QList<int>{4});

    // a veto leaves the mark alone and reports nothing; it is not asked to unmark
    int perguntas = 0;
    l.OnPodeMarcar = [&](TListaCardsC*, int, bool& pode) {
        ++perguntas;
        pode = false;
    };
    mudancas = 0;
    l.Marcar(2, true);
    EXPECT_EQ(l.IndiceSelecionado(), 4);
    EXPECT_EQ(mudancas, 0);
    l.Marcar(4, false);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(l.QuantidadeMarcada(), 0);

    l.OnPodeMarcar = nullptr;
    l.setSelecao(msNenhuma);
    int cardCliques = 0;
    l.OnCardClick = [&](TListaCardsC*, int) { ++cardCliques; };
    l.resize(400, 300);
    const QRect r = l.TelaDe(l.RetanguloDe(0));
    Clicar(&l, r.center());
    EXPECT_EQ(cardCliques, 1);
    EXPECT_EQ(l.QuantidadeMarcada(), 0);
}

TEST(ListaCards, TecladoNaGrade)
{
    TListaCardsC l;
    grade3(l);
    encher(l, 8);
    QList<int> passados;
    l.OnTeclaArea = [&](TAreaRolavelC*, int& tecla, Qt::KeyboardModifiers) { passados << tecla; };
    l.setIndiceFoco(2);
    struct Caso {
        int tecla, foco;
        bool passa;
    };
    for (auto c : {Caso{Qt::Key_Right, 3, false}, Caso{Qt::Key_Down, 6, false}, Caso{Qt::Key_Down, 7, false},
                   Caso{Qt::Key_Down, 7, true}, Caso{Qt::Key_Home, 0, false}, Caso{Qt::Key_Left, 0, true},
                   Caso{Qt::Key_End, 7, false}, Caso{Qt::Key_Up, 4, false}}) {
        passados.clear();
        Tecla(&l, c.tecla);
        EXPECT_EQ(l.IndiceFoco(), c.foco) << c.tecla;
        EXPECT_EQ(!passados.isEmpty(), c.passa) << c.tecla;
    }
    // arrows mark in the single mode; Enter toggles the focused card's mark
    EXPECT_EQ(l.Marcados(), QList<int>{4});
    l.setSelecao(msMultipla);
    Tecla(&l, Qt::Key_Return);
    EXPECT_EQ(l.QuantidadeMarcada(), 0);
    Tecla(&l, Qt::Key_Space);
    EXPECT_EQ(l.Marcados(), QList<int>{4});
}

// A list filled before it is laid out (0 high) stays at its first card; a
// card taller than the view shows its top; a short one below the view comes
// up to its bottom edge.
TEST(ListaCards, GarantirVisivelMostraOTopoDoCard)
{
    TListaCardsC l;
    l.setLayout(lcLista);
    l.setAlturaCard(100);
    l.setMostrarBarra(false);
    encher(l, 10);
    const int m = l.RetanguloDe(0).top();   // the first card sits at the margin
    l.resize(300, 0);
    l.GarantirVisivel(0);
    EXPECT_EQ(l.TopoRolagem(), 0);
    l.resize(300, 60);
    l.GarantirVisivel(3);
    EXPECT_EQ(l.TopoRolagem(), l.RetanguloDe(3).top() - m);
    l.resize(300, 250);
    l.GarantirVisivel(0);
    EXPECT_EQ(l.TopoRolagem(), 0);
    l.GarantirVisivel(5);
    const QRect r = l.RetanguloDe(5);
    EXPECT_EQ(l.TopoRolagem(), r.top() + r.height() + m - l.AlturaVisivel());
}

TEST(ListaCards, BuscaAoDigitarRecebeOsCaracteres)
{
    QWidget janela;
    TListaCardsC l(&janela);
    QLineEdit busca(&janela);
    encher(l, 3);
    l.setBuscaAoDigitar(&busca);
    Tecla(&l, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    Tecla(&l, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_EQ(busca.text(), QStringLiteral("m1"));

    // A framed edit takes no focus itself: the characters reach its inner edit.
    TEditC moldurado(&janela);
    l.setBuscaAoDigitar(&moldurado);
    Tecla(&l, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    Tecla(&l, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(moldurado.Text(), QStringLiteral("x7"));
}

TEST(ListaCards, GradeComEstadosNaTela)
{
    TListaCardsC l;
    grade3(l);
    l.setLarguraCard(150);
    l.resize(500, 230);
    l.setMostrarBarraCor(true);
    l.setRealcarCorrente(true);
    l.setSelecao(msMultipla);
    encher(l, 8);
    l.Itens()[0]->setCor(Paleta.Sucesso);
    l.Itens()[5]->setHabilitado(false);
    l.Marcar(1, true);
    l.Marcar(2, true);
    Mover(&l, l.TelaDe(l.RetanguloDe(3)).center()); // hovered
    EXPECT_EQ(l.IndiceSobMouse(), 3);
    const QImage img = Retratar(&l, QStringLiteral("lista_grade"));
    const QRect marcado = l.TelaDe(l.RetanguloDe(1));
    EXPECT_EQ(DeQColor(img.pixelColor(marcado.left() + 40, marcado.top() + 4)), Paleta.Halo);
    EXPECT_GT(contar(img, marcado, Paleta.Acento), 100); // 2 px border and the ticked box
    const QRect desabilitado = l.TelaDe(l.RetanguloDe(5));
    EXPECT_EQ(DeQColor(img.pixelColor(desabilitado.left() + 60, desabilitado.top() + 4)), Paleta.DesabilitadoFundo);
    // the colour bar of card 0 in its accent
    EXPECT_GT(contar(img, l.TelaDe(l.RetanguloDe(0)).adjusted(0, 0, -80, 0), Paleta.Sucesso), 20);
}

TEST(ListaCards, ListaVaziaEDesabilitada)
{
    TListaCardsC l;
    l.resize(300, 200);
    EXPECT_EQ(l.TextoVazio(), QStringLiteral("Nenhum item"));
    const QImage vazia = Retratar(&l, QStringLiteral("lista_vazia"));
    EXPECT_GT(contar(vazia, QRect(100, 40, 100, 70), Paleta.AcentoClaro), 3); // the card silhouettes
    encher(l, 2);
    l.setEnabled(false);
    const QImage veu = Retratar(&l, QStringLiteral("lista_desabilitada"));
    EXPECT_NE(DeQColor(veu.pixelColor(l.TelaDe(l.RetanguloDe(0)).center())), Paleta.Superficie);
}

TEST(ListaCards, ReplicasDoModeloComEdicaoViva)
{
    QWidget janela;
    janela.resize(400, 330);
    TListaCardsC l(&janela);
    l.setGeometry(0, 0, 400, 330);
    l.setLayout(lcLista);
    l.setAlturaCard(64);
    l.setRealcarCorrente(true);
    ModeloTeste m(l);
    encher(l, 10);
    l.Marcar(2, true);
    l.setIndiceFoco(1);
    janela.show();
    QCoreApplication::processEvents();
    const QImage img = Retratar(&l, QStringLiteral("lista_replicas"));
    // the live panel stands on the current card; the other cards are replicas
    EXPECT_TRUE(l.Modelo()->isVisible());
    EXPECT_EQ(l.IndicePainel(), 1);
    EXPECT_EQ(l.Modelo()->geometry(), l.TelaDe(l.RetanguloDe(1)));
    EXPECT_TRUE(m.titulo->pintados.contains(QStringLiteral("M1")));
    EXPECT_TRUE(m.titulo->pintados.contains(QStringLiteral("M4")));
    EXPECT_FALSE(m.titulo->pintados.contains(QStringLiteral("M10"))); // off screen: never painted
    // the pill shows only on the marked card
    const QRect c2 = l.TelaDe(l.RetanguloDe(2)), c0 = l.TelaDe(l.RetanguloDe(0));
    EXPECT_GT(contar(img, c2.adjusted(140, 0, 0, -30), Paleta.Sucesso), 50);
    EXPECT_EQ(contar(img, c0.adjusted(140, 0, 0, -30), Paleta.Sucesso), 0);
    // the globals are back after painting
    EXPECT_EQ(ListaEmPintura, nullptr);
    EXPECT_EQ(m.obs->text(), QStringLiteral("Obs Mesa 2")); // the live card's own text
}

TEST(ListaCards, PrepararQueFalhaDeixaOContextoRestaurado)
{
    struct ListaExposta : TListaCardsC {
        using TListaCardsC::DesenharConteudo;
    } l;
    l.setLayout(lcLista);
    ModeloTeste m(l);
    encher(l, 3);
    l.OnPrepararCard = [](TListaCardsC*, int i, const TDadosCardC&) {
        if (i == 1) throw std::runtime_error("falhou");
    };
    QImage img(l.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    ListaEmPintura = nullptr;
    IndiceEmPintura = -7;
    EXPECT_THROW(l.DesenharConteudo(p, QRect(0, 0, 400, 260)), std::runtime_error);
    EXPECT_EQ(ListaEmPintura, nullptr);
    EXPECT_EQ(IndiceEmPintura, -7);
    EXPECT_EQ(ListaEmPreparo, nullptr);
    EXPECT_FALSE(l.Modelo()->EmReplica());
}

TEST(ListaCards, CliqueNoBotaoDoModeloDeOutroCard)
{
    QWidget janela;
    janela.resize(400, 330);
    TListaCardsC l(&janela);
    l.setGeometry(0, 0, 400, 330);
    l.setLayout(lcLista);
    l.setAlturaCard(64);
    ModeloTeste m(l);
    encher(l, 10);
    l.setIndiceFoco(0);
    janela.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(l.IndicePainel(), 0);
    int cardCliques = 0;
    l.OnCardClick = [&](TListaCardsC*, int) { ++cardCliques; };
    // the button's place on card 3, clicked on the list (a replica there)
    const QPoint alvo = l.TelaDe(l.RetanguloDe(3)).topLeft() + m.fechar->geometry().center();
    Clicar(&l, alvo);
    EXPECT_EQ(l.IndiceFoco(), 3);
    EXPECT_EQ(l.Marcados(), QList<int>{3});
    EXPECT_EQ(m.cliquesFechar, 1);
    EXPECT_EQ(m.fechados, QList<int>{3});
    EXPECT_EQ(cardCliques, 0); // the click belonged to the button
    EXPECT_EQ(l.IndicePainel(), 3);
}

// A resting pointer over a replica shows the hint of the template element in
// that place; a painted element names its own through OnDicaCard.
TEST(ListaCards, DicaDoElementoNaReplicaENoCardPintado)
{
    QWidget janela;
    janela.resize(400, 330);
    TListaCardsC l(&janela);
    l.setGeometry(0, 0, 400, 330);
    l.setLayout(lcLista);
    l.setAlturaCard(64);
    ModeloTeste m(l);
    m.fechar->setToolTip(QStringLiteral("Fechar esta mesa"));
    encher(l, 10);
    l.setIndiceFoco(0);
    janela.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(l.IndicePainel(), 0);
    const QPoint botao3 = l.TelaDe(l.RetanguloDe(3)).topLeft() + m.fechar->geometry().center();
    EXPECT_EQ(::mesalto::teste::DicaEm(&l, botao3), QStringLiteral("Fechar esta mesa"));
    EXPECT_EQ(::mesalto::teste::DicaEm(&l, l.TelaDe(l.RetanguloDe(3)).topLeft() + QPoint(2, 2)), QString());
    // A painted element: the list asks with the card and the content point.
    QList<int> perguntados;
    l.OnDicaCard = [&](TListaCardsC* lista, int i, int x, int y) {
        perguntados << i;
        const QRect r = lista->RetanguloDe(i);
        return QRect(r.left(), r.top(), 20, 20).contains(x, y) ? QStringLiteral("Canto %1").arg(i) : QString();
    };
    EXPECT_EQ(::mesalto::teste::DicaEm(&l, l.TelaDe(l.RetanguloDe(2)).topLeft() + QPoint(5, 5)), QStringLiteral("Canto 2"));
    EXPECT_EQ(perguntados, QList<int>{2});
    // Nothing painted there: the template's element still answers.
    EXPECT_EQ(::mesalto::teste::DicaEm(&l, botao3), QStringLiteral("Fechar esta mesa"));
    // Between cards: no card, no hint.
    l.setEspacoVertical(12);
    QCoreApplication::processEvents();
    const QRect c1 = l.TelaDe(l.RetanguloDe(1));
    EXPECT_EQ(::mesalto::teste::DicaEm(&l, QPoint(c1.left() + 5, c1.bottom() + 6)), QString());
}

TEST(ListaCards, TabPassaParaOProximoCard)
{
    QWidget janela;
    janela.resize(400, 330);
    TListaCardsC l(&janela);
    l.setGeometry(0, 0, 400, 330);
    l.setLayout(lcLista);
    l.setAlturaCard(64);
    ModeloTeste m(l);
    encher(l, 3);
    l.setIndiceFoco(0);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    m.fechar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), m.fechar);
    Tecla(m.fechar, Qt::Key_Tab);
    EXPECT_EQ(l.IndiceFoco(), 1);
    EXPECT_EQ(l.IndicePainel(), 1);
    EXPECT_EQ(QApplication::focusWidget(), m.obs); // the next card's first control
    Tecla(m.obs, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(l.IndiceFoco(), 0);
    EXPECT_EQ(QApplication::focusWidget(), m.fechar);
    // on the last card Tab leaves the list
    l.setIndiceFoco(2);
    QCoreApplication::processEvents();
    m.fechar->setFocus();
    Tecla(m.fechar, Qt::Key_Tab);
    EXPECT_EQ(l.IndiceFoco(), 2);
}

TEST(ListaCards, ReordenarPeloPegador)
{
    TListaCardsC l;
    l.setLayout(lcLista);
    l.resize(300, 400);
    l.ReordenarPorArraste = true;
    encher(l, 5);
    QList<QPair<int, int>> movidos;
    l.OnReordenar = [&](TListaCardsC*, int de, int para) { movidos << qMakePair(de, para); };
    int cliques = 0;
    l.OnCardClick = [&](TListaCardsC*, int) { ++cliques; };
    const QRect r0 = l.TelaDe(l.RetanguloDe(0)), r2 = l.TelaDe(l.RetanguloDe(2));
    // a short move on the grip is a click, not a reorder
    Pressionar(&l, {r0.left() + 20, r0.center().y()});
    Arrastar(&l, {r0.left() + 20, r0.center().y() + 3});
    Soltar(&l, {r0.left() + 20, r0.center().y() + 3});
    EXPECT_TRUE(movidos.isEmpty());
    EXPECT_EQ(cliques, 1);
    // dragged by the grip below card 2
    Pressionar(&l, {r0.left() + 20, r0.center().y()});
    Arrastar(&l, {r0.left() + 20, r0.center().y() + 20});
    Arrastar(&l, {r0.left() + 20, r2.bottom() - 5});
    EXPECT_TRUE(l.Reordenando());
    EXPECT_TRUE(RodaBloqueada());
    const QImage img = Retratar(&l, QStringLiteral("lista_reordenando"));
    EXPECT_GT(contar(img, l.rect(), Paleta.Acento), 100); // drop line and the floating card's border
    Soltar(&l, {r0.left() + 20, r2.bottom() - 5});
    EXPECT_EQ(movidos, (QList<QPair<int, int>>{qMakePair(0, 3)}));
    EXPECT_FALSE(RodaBloqueada());
    // outside the grip the press scrolls or clicks, never reorders
    Pressionar(&l, {r0.right() - 20, r0.center().y()});
    EXPECT_EQ(l.ItemOrigem(), -1);
    Soltar(&l, {r0.right() - 20, r0.center().y()});
}

namespace {
// Two lists side by side under a coordinator that records what it is asked.
struct Quadro : QWidget, ICoordenadorDeArrasteC {
    TListaCardsC a{this}, b{this};
    bool podeLevantar = true;
    QStringList log;
    Quadro()
    {
        resize(640, 300);
        for (TListaCardsC* l : {&a, &b}) {
            l->setLayout(lcLista);
            l->setAlturaCard(50);
        }
        a.setGeometry(0, 0, 300, 300);
        b.setGeometry(320, 0, 300, 300);
        encher(a, 3);
        encher(b, 2);
    }
    bool PodeLevantar(TAreaReordenavelC*, int i) override
    {
        log << QStringLiteral("pode %1").arg(i);
        return podeLevantar;
    }
    void ArrasteIniciado(TAreaReordenavelC*, int) override
    {
        log << QStringLiteral("iniciado");
        b.MarcarComoAlvo(eaAceita);
    }
    TAreaReordenavelC* ListaEmPonto(const QPoint& tela) override
    {
        const QPoint p = mapFromGlobal(tela);
        if (b.geometry().contains(p)) return &b;
        if (a.geometry().contains(p)) return &a;
        return nullptr;
    }
    void Soltar(TAreaReordenavelC* o, int i, TAreaReordenavelC* d, int id) override
    {
        log << QStringLiteral("soltar %1 %2 %3 %4").arg(o == &a).arg(i).arg(d == &b).arg(id);
    }
    void ArrasteTerminado(TAreaReordenavelC*) override
    {
        log << QStringLiteral("terminado");
        b.MarcarComoAlvo(eaNenhum);
    }
    bool IniciarArrasteDeFundo(TAreaReordenavelC*, const QPoint&) override { return false; }
    void MoverArrasteDeFundo(TAreaReordenavelC*, const QPoint&) override {}
    void TerminarArrasteDeFundo(TAreaReordenavelC*) override {}
};
} // namespace

TEST(ListaCards, LevantarParaOutraListaPeloCoordenador)
{
    Quadro q;
    q.show();
    const QPoint inicio = q.a.TelaDe(q.a.RetanguloDe(1)).center();
    // refused: the swipe is taken anyway (no click, no scroll) and nothing lifts
    q.podeLevantar = false;
    int cliques = 0;
    q.a.OnCardClick = [&](TListaCardsC*, int) { ++cliques; };
    Pressionar(&q.a, inicio);
    Arrastar(&q.a, inicio + QPoint(20, 1));
    EXPECT_FALSE(q.a.EstaLevantando());
    Soltar(&q.a, inicio + QPoint(20, 1));
    EXPECT_EQ(cliques, 0);
    EXPECT_EQ(q.log, QStringList{QStringLiteral("pode 1")});
    Retratar(&q, QStringLiteral("lista_levantar_recusado"));

    q.log.clear();
    q.podeLevantar = true;
    Pressionar(&q.a, inicio);
    Arrastar(&q.a, inicio + QPoint(20, 1));
    ASSERT_TRUE(q.a.EstaLevantando());
    ASSERT_NE(q.a.Fantasma(), nullptr);
    EXPECT_EQ(q.a.Fantasma()->Pega(), inicio - q.a.TelaDe(q.a.RetanguloDe(1)).topLeft());
    // over the other list: accepting becomes "over"
    const QPoint sobreB = q.a.mapFrom(&q, q.b.geometry().topLeft() + QPoint(100, 65));
    Arrastar(&q.a, sobreB);
    EXPECT_EQ(q.b.EstadoDeAlvo(), eaSobre);
    Retratar(&q, QStringLiteral("lista_levantando"));
    Soltar(&q.a, sobreB);
    EXPECT_EQ(q.log, (QStringList{QStringLiteral("pode 1"), QStringLiteral("iniciado"),
                                  QStringLiteral("soltar 1 1 1 1"), QStringLiteral("terminado")}));
    EXPECT_FALSE(q.a.EstaLevantando());
    EXPECT_EQ(q.a.Fantasma(), nullptr);

    // Escape ends the lift once, without a drop
    q.log.clear();
    QWidget receptor;
    int teclas = 0;
    struct Contador : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) ++*n;
            return false;
        }
    } contador;
    contador.n = &teclas;
    receptor.installEventFilter(&contador);
    Pressionar(&q.a, inicio);
    Arrastar(&q.a, inicio + QPoint(20, 1));
    ASSERT_TRUE(q.a.EstaLevantando());
    Tecla(&receptor, Qt::Key_Escape);
    Tecla(&receptor, Qt::Key_Escape);
    EXPECT_EQ(teclas, 0); // both taken by the lift
    QCoreApplication::processEvents();
    EXPECT_FALSE(q.a.EstaLevantando());
    EXPECT_EQ(q.log, (QStringList{QStringLiteral("pode 1"), QStringLiteral("iniciado"), QStringLiteral("terminado")}));
    Tecla(&receptor, Qt::Key_Escape);
    EXPECT_EQ(teclas, 1);
    Soltar(&q.a, inicio);
    EXPECT_EQ(q.log.count(QStringLiteral("terminado")), 1);
}

// The cards a list paints from its template land in the list's frame while
// the template's controls sit on the live card: the shared snapshot check
// judges them against where they were painted, and still sees a label too
// narrow for its text.
TEST(ListaCards, RetratoVerificadoJulgaAsReplicasOndeForamPintadas)
{
    for (const bool estreito : {false, true}) {
        QWidget janela;
        janela.resize(420, 420);
        TListaCardsC l(&janela);
        l.setGeometry(10, 60, 400, 340);
        l.setLayout(lcLista);
        l.setAlturaCard(44);
        auto* rotulo = new QLabel(QStringLiteral("Pedido da mesa do fundo"), l.Modelo());
        rotulo->setGeometry(12, 10, estreito ? 60 : 260, 24);
        encher(l, 10);
        l.setIndiceFoco(0);
        janela.show();
        QCoreApplication::processEvents();
        const QStringList cortes = TextosCortados(&janela).filter(QStringLiteral("cortado:"));
        if (estreito)
            EXPECT_FALSE(cortes.isEmpty()) << "a label narrower than its text is cut on every card";
        else
            EXPECT_TRUE(cortes.isEmpty()) << cortes.join(QLatin1Char('|')).toStdString();
    }
}
