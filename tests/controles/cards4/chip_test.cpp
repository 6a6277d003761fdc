// The chip: cycling rules, value lookup and colours, keys and clicks, the
// read-only state and the drag that scrolls an enclosing list instead.
#include "controles/cards/chip.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// A click with Shift held (the shared helpers send none).
void ClicarComShift(QWidget* w, QPoint p)
{
    // On a press the button appears both as the cause and in the set of held buttons; on the
    // release below, the held set is empty again, as Qt reports it. The local and global points
    // are given together because the receiver may read either.
    QMouseEvent d(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                  Qt::LeftButton, Qt::ShiftModifier);
    // sendEvent delivers before it returns and does not take ownership, so an event on the stack
    // is fine.
    QApplication::sendEvent(w, &d);
    QMouseEvent u(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                  Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(w, &u);
}
} // namespace

TEST(Chip, CicloProximoAnterior)
{
    struct Caso {
        int indice, n, proximo, anterior;
    };
    // Both directions wrap: from 2 of 3, next is 0. The index -1 means no selection and enters at
    // either end, 0 going forward and 2 going back. With n = 0 both must return 0 and not divide
    // by the count.
    const Caso casos[] = {{2, 3, 0, 1}, {0, 3, 1, 2}, {-1, 3, 0, 2}, {0, 1, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(TCicloChipC::Proximo(c.indice, c.n), c.proximo);
        EXPECT_EQ(TCicloChipC::Anterior(c.indice, c.n), c.anterior);
    }
}

TEST(Chip, IndiceValorCoresELimites)
{
    TChipC c;
    c.setValores({QStringLiteral("Pizza"), QStringLiteral("Lanche"), QStringLiteral("Bebida")});
    c.setIndice(1);
    c.setIndice(3);  // = count: ignored
    c.setIndice(-2); // ignored
    EXPECT_EQ(c.Indice(), 1);
    // The lookup ignores case, and a value that is not found leaves the index as it was.
    c.setValor(QStringLiteral("BEBIDA"));
    EXPECT_EQ(c.Indice(), 2);
    c.setValor(QStringLiteral("Sobremesa")); // not in the list
    EXPECT_EQ(c.Indice(), 2);
    c.setCores({QStringLiteral("Sucesso"), QStringLiteral("nada disso"), QStringLiteral(" ")});
    EXPECT_EQ(c.CorDoIndice(0), Paleta.Sucesso);
    EXPECT_EQ(c.CorDoIndice(1), Paleta.Acento); // not a colour: the accent
    EXPECT_EQ(c.CorDoIndice(2), Paleta.Acento);
    c.setCorAcento(clRed);
    // An index past the three colours given falls back to the accent too, and follows a change of
    // it.
    EXPECT_EQ(c.CorDoIndice(5), clRed);

    c.setIndice(1);
    c.setValores({}); // cleared at 1: back to 0, not −1
    EXPECT_EQ(c.Indice(), 0);
    // Counts from here on, with the list empty: stepping or clicking has nothing to change and
    // must raise no notice.
    int mudou = 0;
    c.OnMudou = [&] { ++mudou; };
    c.setPrefixo(QStringLiteral("Tipo: "));
    c.Proximo();
    c.Anterior();
    Clicar(&c, {30, 10});
    EXPECT_EQ(mudou, 0);
    EXPECT_EQ(c.TextoExibido(), QStringLiteral("Tipo: "));
}

TEST(Chip, TeclasCliquesSomenteLeituraERetrato)
{
    QWidget janela;
    janela.resize(200, 40);
    auto* c = new TChipC(&janela);
    c->setGeometry(10, 8, 120, 24);
    c->setValores({QStringLiteral("Aberto"), QStringLiteral("Pausado"), QStringLiteral("Fechado")});
    c->setCores({QStringLiteral("Sucesso"), QStringLiteral("Alerta"), QStringLiteral("Erro")});
    c->setEstilo(chSolido);
    int mudou = 0;
    c->OnMudou = [&] { ++mudou; };
    Clicar(c, {60, 12});
    EXPECT_EQ(c->Valor(), QStringLiteral("Pausado"));
    ClicarComShift(c, {60, 12});
    EXPECT_EQ(c->Indice(), 0);
    // Left steps back and wraps from 0 to 2. Down and Space then both step forward, 2 to 0 to 1.
    Tecla(c, Qt::Key_Left);
    EXPECT_EQ(c->Indice(), 2);
    Tecla(c, Qt::Key_Down);
    Tecla(c, Qt::Key_Space);
    EXPECT_EQ(c->Indice(), 1);
    Tecla(c, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(c->Indice(), 0);
    // One notice for each change so far: click, Shift click, Left, Down, Space and Shift with
    // Space.
    EXPECT_EQ(mudou, 6);
    const QImage img = Retratar(&janela, QStringLiteral("chip"));
    int solidos = 0; // the solid pill in the first value's colour
    // Walks the chip's middle row in window coordinates, 8 + 24 / 2 = 20. The text interrupts the
    // fill, so a minimum number of matching pixels is asked for and not the full width.
    for (int x = 10; x < 130; ++x)
        solidos += img.pixelColor(x, 8 + 12) == ParaQColor(Paleta.Sucesso);
    EXPECT_GT(solidos, 20);

    // Read-only drops the chip from the focus chain and ignores keys and clicks sent to it
    // directly; the index and the count stay as they were.
    c->setSomenteLeitura(true);
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    Tecla(c, Qt::Key_Right);
    Clicar(c, {60, 12});
    EXPECT_EQ(c->Indice(), 0);
    EXPECT_EQ(mudou, 6);
    c->setSomenteLeitura(false);
    EXPECT_EQ(c->focusPolicy(), Qt::StrongFocus);
    c->setRaioCanto(-3);
    EXPECT_EQ(c->RaioCanto(), -1);
    EXPECT_GT(c->LarguraIdeal(), 24);
}

TEST(Chip, ArrasteNaListaRolaEmVezDeMudar)
{
    TListaCardsC lista;
    lista.resize(300, 200);
    lista.setLayout(lcLista);
    // Thirty cards overflow the 200 pixel height. With nothing to scroll, the top would stay 0 and
    // the check below could not pass.
    lista.Itens().Carregar([](TItensCardC& it) {
        for (int i = 0; i < 30; ++i) it.Acrescentar(QStringLiteral("Pedido %1").arg(i + 1), {}, {});
    });
    auto* c = new TChipC(lista.Modelo());
    c->setGeometry(10, 10, 100, 24);
    c->setValores({QStringLiteral("Balcão"), QStringLiteral("Entrega")});
    Pressionar(c, {20, 20});
    Arrastar(c, {20, 14});
    // The pointer leaves the chip upwards, to y = -60, yet the chip keeps receiving the moves and
    // passes them to the list. With two values, a release taken as a click would leave the index
    // at 1.
    for (int y = 0; y >= -60; y -= 10) Arrastar(c, {20, y});
    Soltar(c, {20, -60});
    EXPECT_GT(lista.TopoRolagem(), 0);
    EXPECT_EQ(c->Indice(), 0);
}
