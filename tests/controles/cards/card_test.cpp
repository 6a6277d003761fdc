// Card context, the element base and its anchors.
#include "controles/cards/card_base.h"
#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/desenho.h"

#include "controles/cards/ajuda_cards.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// An element whose content ends where its text would: FimDoConteudo = left + conteudo.
struct Elemento : TControleDeCardC {
    // Content width in pixels, separate from the widget's width, so a test can tell which of the
    // two a follower uses.
    int conteudo = 40;
    explicit Elemento(QWidget* pai) : TControleDeCardC(pai) {}
    int FimDoConteudo() const override { return x() + conteudo; }
};
} // namespace

TEST(ControleDeCard, AposEAteSeguemOVizinho)
{
    QWidget pai;
    Elemento a(&pai), b(&pai), c(&pai);
    a.setGeometry(10, 0, 100, 20);
    b.setGeometry(0, 0, 50, 20);
    c.setGeometry(0, 0, 10, 20);
    // The gap is set before the anchor, so the first placement already includes it.
    b.setVaoApos(6);
    b.setApos(&a);
    EXPECT_EQ(b.x(), 10 + 40 + 6);
    a.conteudo = 70;
    // Assigning the field notifies nobody; this call is what makes the followers move.
    a.ConteudoMudou();
    EXPECT_EQ(b.x(), 10 + 70 + 6);
    a.SetBounds(QRect(20, 0, 100, 20));
    EXPECT_EQ(b.x(), 20 + 70 + 6);

    c.setGeometry(5, 0, 10, 20);
    c.setVaoAte(4);
    c.setAte(&b);
    // Ate moves the right edge and keeps the left one: b is now at 20 + 70 + 6 = 96, so the width
    // is 96 - 4 - 5 = 87.
    EXPECT_EQ(c.width(), b.x() - 4 - 5);
    c.setGeometry(200, 0, 10, 20);
    c.SeguirAncoras();
    // Here c starts to the right of b, so the formula would give 96 - 4 - 200 = -108.
    EXPECT_EQ(c.width(), 0); // never below 0

    // an anchor on another parent stays set but is ignored
    QWidget outro;
    Elemento d(&outro);
    d.setGeometry(3, 0, 10, 10);
    d.setApos(&a);
    EXPECT_EQ(d.x(), 3);
    EXPECT_EQ(d.Apos(), &a);
    // the element itself is refused
    d.setApos(&d);
    // Refusing the element itself keeps the earlier anchor rather than clearing it.
    EXPECT_EQ(d.Apos(), &a);
}

TEST(ControleDeCard, CadeiaDeDozeSeguidoresParaNoNonoNivel)
{
    QWidget pai;
    std::vector<std::unique_ptr<Elemento>> e;
    for (int i = 0; i < 13; ++i) {
        e.push_back(std::make_unique<Elemento>(&pai));
        e.back()->setGeometry(0, 0, 10, 10);
        e.back()->conteudo = 10;
    }
    // Anchors are set from the front, so each element is placed after one that is already final
    // and no long cascade is needed.
    for (int i = 1; i < 13; ++i) e[size_t(i)]->setApos(e[size_t(i) - 1].get());
    for (int i = 0; i < 13; ++i) EXPECT_EQ(e[size_t(i)]->x(), 10 * i);
    // One move at the head has to cascade. It stops after nine followers: element 9 goes to 190
    // while element 10 stays at 100.
    e[0]->SetBounds(QRect(100, 0, 10, 10));
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(e[size_t(i)]->x(), 100 + 10 * i) << i;
    for (int i = 10; i < 13; ++i) EXPECT_EQ(e[size_t(i)]->x(), 10 * i) << i;
}

TEST(ControleDeCard, ForaDeListaSemContextoNemRealce)
{
    QWidget pai;
    Elemento e(&pai);
    e.setSoNoRealce(true);
    const TContextoCardC c = ObterContextoDoCard(&e);
    EXPECT_EQ(c.Lista, nullptr);
    EXPECT_EQ(c.Indice, -1);
    EXPECT_TRUE(c.Chave.isEmpty());
    EXPECT_TRUE(e.Aparece()); // outside a list the flags have no effect
    EXPECT_FALSE(RealceDoCard(&e));
    EXPECT_EQ(CorDeFundoDoConteiner(nullptr), Paleta.Superficie);
}

TEST(ControleDeCard, CliqueSuprimidoDepoisDeRolarALista)
{
    TListaCardsC lista;
    lista.resize(300, 200);
    lista.setLayout(lcLista);
    // Thirty cards are taller than the 200 px list, which gives the swipe room to scroll.
    lista.Itens().Carregar([](TItensCardC& it) {
        for (int i = 0; i < 30; ++i) it.Acrescentar(QStringLiteral("Mesa %1").arg(i + 1), {}, {});
    });
    struct Botao : TControleDeCardC {
        explicit Botao(QWidget* p) : TControleDeCardC(p) { FGestoPelaBase = true; }
    } b(lista.Modelo());
    b.setGeometry(10, 10, 100, 40);
    int cliques = 0;
    b.OnClick = [&](TControleDeCardC*) { ++cliques; };
    // A plain click counts first, so the missing click later can only come from the swipe.
    Clicar(&b, {20, 20});
    EXPECT_EQ(cliques, 1);
    Pressionar(&b, {20, 30});
    Arrastar(&b, {20, 25});
    Arrastar(&b, {20, 12});
    Soltar(&b, {20, 12}); // released on the element, after a swipe that scrolled
    EXPECT_GT(lista.TopoRolagem(), 0);
    EXPECT_EQ(cliques, 1);
}

TEST(ControleDeCard, ChavePorIndiceEFundoRecortadoNoCard)
{
    TListaCardsC lista;
    lista.resize(300, 400);
    lista.setLayout(lcLista);
    lista.Itens().Carregar([](TItensCardC& it) {
        for (int i = 0; i < 5; ++i) it.Acrescentar(QStringLiteral("Mesa %1").arg(i + 1), {}, {}); // no keys
    });
    // Notes the card key at each paint, since the key depends on which card is being painted.
    struct Registro : TControleDeCardC {
        QStringList chaves;
        explicit Registro(QWidget* p) : TControleDeCardC(p) {}
        void PintarCard(QPainter&) override { chaves << ChaveCard(); }
    } e(lista.Modelo());
    e.setGeometry(0, 0, 30, 30);
    lista.grab();
    EXPECT_TRUE(e.chaves.contains(QStringLiteral("#3")));
    // Painting must leave no list behind in the global, or later calls would act as if still
    // inside it.
    EXPECT_EQ(ListaEmPintura, nullptr);

    // a fill touching the card's rounded corner leaves the outside of the corner alone
    ASSERT_EQ(lista.RaioEfetivoCard(), 8);
    QImage img(30, 30, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        PreencherRecortadoNoCard(&e, p, QRect(0, 0, 30, 30), clRed);
    }
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(15, 0), QColor(Qt::red));
    // inside a card, the container colour is the card's interior
    EXPECT_EQ(CorDeFundoDoConteiner(&e), lista.CorInteriorCardCorrente());
}
