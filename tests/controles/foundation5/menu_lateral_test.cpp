// The side menu: user selection with its events against the program's silent
// choice, navigation, item changes, pages and focus, layout and scrolling.
#include "controles/foundation/menu_lateral.h"

#include "controles/foundation/desenho.h"

#include "controles/retrato_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// A, B (action), C, D (footer).
struct MenuABCD {
    // The handlers below capture this, so a copy of the struct would go on writing into the
    // eventos of the first one; the tests keep it as a plain local.
    TRegrasMenuLateralC r;
    // Events are noted in the order they fire, so comparing the whole list checks the sequence and
    // also that nothing else was raised.
    QStringList eventos;
    MenuABCD()
    {
        r.Acrescentar(QStringLiteral("A"));
        // Acrescentar returns the new item, so its flags are set after it has joined the list.
        r.Acrescentar(QStringLiteral("B"))->setAcao(true);
        r.Acrescentar(QStringLiteral("C"));
        r.Acrescentar(QStringLiteral("D"))->setRodape(true);
        // The bool is left untouched, and the selection then goes ahead: permission is the default
        // and a handler has to refuse.
        r.OnPodeSelecionar = [this](int i, bool&) { eventos << QStringLiteral("pode %1").arg(i); };
        r.OnAntesDeSelecionar = [this] { eventos << QStringLiteral("antes"); };
        // Reads the index inside the handler, which shows that the active item has already changed
        // when OnSelecionar fires.
        r.OnSelecionar = [this] { eventos << QStringLiteral("selecionou %1").arg(r.IndiceAtivo()); };
        r.OnAcionar = [this](TItemMenuC* it) { eventos << QStringLiteral("acionou ") + it->Texto(); };
    }
};
} // namespace

TEST(MenuLateralRegras, NavegacaoPulaAcaoEVaiAoRodape)
{
    MenuABCD m;
    EXPECT_EQ(m.r.IndiceAtivo(), 0); // the first item became active when added
    // From 0 the next index is 1, but B is an action and cannot be active, so the move lands on 2.
    m.r.Proximo();
    EXPECT_EQ(m.r.IndiceAtivo(), 2);
    m.r.Proximo();
    EXPECT_EQ(m.r.IndiceAtivo(), 3);
    m.r.Proximo(); // nothing after the footer
    EXPECT_EQ(m.r.IndiceAtivo(), 3);
    m.r.Primeiro();
    EXPECT_EQ(m.r.IndiceAtivo(), 0);
    m.r.Anterior(); // already first
    EXPECT_EQ(m.r.IndiceAtivo(), 0);
    m.r.Ultimo();
    EXPECT_EQ(m.r.IndiceAtivo(), 3);
    m.r.Anterior();
    EXPECT_EQ(m.r.IndiceAtivo(), 2);
    // The moves above raised events too; clearing isolates what the next call does.
    m.eventos.clear();
    m.r.Selecionar(1); // the action fires and the active item stays
    EXPECT_EQ(m.eventos, QStringList{QStringLiteral("acionou B")});
    EXPECT_EQ(m.r.IndiceAtivo(), 2);
    m.eventos.clear();
    m.r.Selecionar(0);
    // The veto is asked first, then the notice before the change, then the one after it.
    EXPECT_EQ(m.eventos, (QStringList{QStringLiteral("pode 0"), QStringLiteral("antes"),
                                      QStringLiteral("selecionou 0")}));
    m.eventos.clear();
    m.r.Selecionar(0); // already active
    m.r.Selecionar(9); // out of range
    m.r.Item(2)->setHabilitado(false);
    m.r.Selecionar(2); // disabled: the user cannot choose it
    EXPECT_TRUE(m.eventos.isEmpty());
    // From 0 it passes the action at 1 and the disabled item at 2, and reaches 3.
    m.r.Proximo(); // skips the disabled C
    EXPECT_EQ(m.r.IndiceAtivo(), 3);
    m.r.setIndiceAtivo(2); // the program may choose a disabled item, silently
    EXPECT_EQ(m.r.IndiceAtivo(), 2);
    m.r.setIndiceAtivo(1); // never an action
    // 4 is one past the last item and −2 is below −1, the value for no selection; both leave the
    // index as it was.
    m.r.setIndiceAtivo(4);
    m.r.setIndiceAtivo(-2);
    EXPECT_EQ(m.r.IndiceAtivo(), 2);
    // The list was last cleared before Selecionar(0) was repeated, so it also proves that the
    // setIndiceAtivo calls raised nothing.
    EXPECT_EQ(m.eventos, (QStringList{QStringLiteral("pode 3"), QStringLiteral("antes"),
                                      QStringLiteral("selecionou 3")})); // only the move to D
}

TEST(MenuLateralRegras, VetoEHandlerQueEscolheOutroItemVence)
{
    MenuABCD m;
    // This replaces the recording handler, so the empty list below speaks for the other two
    // events.
    m.r.OnPodeSelecionar = [&](int, bool& permitir) { permitir = false; };
    m.r.Selecionar(2);
    EXPECT_EQ(m.r.IndiceAtivo(), 0);
    EXPECT_TRUE(m.eventos.isEmpty()); // neither before nor selected

    m.r.OnPodeSelecionar = nullptr;
    // The handler moves the active item to D in the middle of Selecionar(2). The outer call must
    // notice this and give up, or it would overwrite the handler's choice with C.
    m.r.OnAntesDeSelecionar = [&] { m.r.setIndiceAtivo(3); };
    m.r.Selecionar(2);
    EXPECT_EQ(m.r.IndiceAtivo(), 3);
    EXPECT_TRUE(m.eventos.isEmpty());

    // A handler deleting the chosen item: nothing is selected.
    m.r.OnAntesDeSelecionar = [&] { m.r.Excluir(2); };
    // D is active at 3 and C is the target at 2. Once the handler deletes C, index 2 names D, so a
    // call that trusted the index alone would report a selection of D; the empty event list shows
    // that it does not.
    m.r.Selecionar(2);
    EXPECT_EQ(m.r.IndiceAtivo(), 2); // D moved to index 2 and stays active
    EXPECT_EQ(m.r.ItemAtivo()->Texto(), QStringLiteral("D"));
    EXPECT_TRUE(m.eventos.isEmpty());
}

TEST(MenuLateralRegras, MudancasDeItensMantemOuTrocamOAtivo)
{
    struct Caso {
        const char* nome;
        int ativo;
        std::function<void(TRegrasMenuLateralC&)> mudar;
        QString esperado;
    };
    // All four items are ordinary here. When the active one can no longer be active, the next
    // takes over, or the previous if there is none: hiding B gives C, and hiding D, the last, also
    // gives C. Texts are compared because indexes shift: after Excluir(1), C itself stands at 1.
    const Caso casos[] = {
        {"esconder passa ao seguinte", 1, [](auto& r) { r.Item(1)->setVisivel(false); }, "C"},
        {"esconder o ultimo volta ao anterior", 3, [](auto& r) { r.Item(3)->setVisivel(false); }, "C"},
        {"virar acao passa ao seguinte", 1, [](auto& r) { r.Item(1)->setAcao(true); }, "C"},
        {"excluir no meio pega o que entra no lugar", 1, [](auto& r) { r.Excluir(1); }, "C"},
        {"mover segue o objeto", 1, [](auto& r) { r.Mover(1, 3); }, "B"},
        {"esconder outro nao muda", 1, [](auto& r) { r.Item(0)->setVisivel(false); }, "B"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRegrasMenuLateralC r;
        for (const char* t : {"A", "B", "C", "D"}) r.Acrescentar(QString::fromLatin1(t));
        r.setIndiceAtivo(c.ativo);
        c.mudar(r);
        // An ASSERT, because the next line goes through the pointer.
        ASSERT_NE(r.ItemAtivo(), nullptr);
        EXPECT_EQ(r.ItemAtivo()->Texto(), c.esperado);
        // Index and object must still name the same item after the list has been reordered or
        // shortened.
        EXPECT_EQ(r.Item(r.IndiceAtivo()), r.ItemAtivo());
    }

    TRegrasMenuLateralC r;
    r.Acrescentar(QStringLiteral("A"));
    // A new list activates its first item by itself; −1 records that the program wants none, and
    // later additions must respect it.
    r.setIndiceAtivo(-1);
    r.Acrescentar(QStringLiteral("B")); // the chosen absence holds
    EXPECT_EQ(r.IndiceAtivo(), -1);
    r.Limpar();
    // After Limpar the index is 0 although the list is empty, so ItemAtivo, not the index, tells
    // whether an item is active.
    EXPECT_EQ(r.IndiceAtivo(), 0);
    EXPECT_EQ(r.ItemAtivo(), nullptr);
}

TEST(MenuLateralRegras, LayoutComCabecalhoCorpoERodape)
{
    TRegrasMenuLateralC r;
    for (int i = 0; i < 5; ++i) r.Acrescentar(QStringLiteral("I%1").arg(i));
    r.Item(1)->setRodape(true);
    r.Item(3)->setRodape(true);
    r.Item(4)->setVisivel(false);
    // 200 x 300, header 60, items 44, footer margin 4.
    const TLayoutMenuC l = r.Dispor(200, 300, 60, 44, 4, 0);
    // Two footer items take 2 × 44 = 88 above the margin of 4, so the band for the other items
    // ends at 208.
    EXPECT_EQ(l.FimDaFaixa, 300 - 4 - 88);
    EXPECT_EQ(l.Itens[0], QRect(0, 60, 200, 44));
    // Item 1 went to the footer, so item 2 follows item 0 directly at 60 + 44 = 104.
    EXPECT_EQ(l.Itens[2], QRect(0, 104, 200, 44));
    EXPECT_EQ(l.Itens[1], QRect(0, 208, 200, 44));
    EXPECT_EQ(l.Itens[3], QRect(0, 252, 200, 44));
    // A hidden item keeps its place in Itens with an empty rectangle, so positions there match the
    // item indexes.
    EXPECT_TRUE(l.Itens[4].isEmpty());
    const QVector<bool> rod = r.Rodapes();
    EXPECT_EQ(l.ItemEm({10, 30}, rod), -1); // header
    EXPECT_EQ(l.ItemEm({10, 70}, rod), 0);
    // The last body item ends at 148 and the footer starts at 208, so 160 falls between them.
    EXPECT_EQ(l.ItemEm({10, 160}, rod), -1); // empty band
    EXPECT_EQ(l.ItemEm({10, 260}, rod), 3);
    EXPECT_EQ(l.ItemEm({10, 298}, rod), -1); // under the footer
}

namespace {
// A window with the menu on the left and three pages beside it. Items 0 to 2 each own a page and
// item 3 is an action in the footer. Pages and menu are children of janela, which deletes them.
struct Tela {
    QWidget janela;
    TMenuLateralC* menu;
    QWidget* paginas[3];
    QLineEdit* campos[3];
    Tela()
    {
        janela.resize(700, 420);
        menu = new TMenuLateralC(&janela);
        menu->move(0, 0);
        menu->resize(220, 420);
        menu->setTitulo(QStringLiteral("Análises"));
        menu->setSubtitulo(QStringLiteral("Loja Centro"));
        menu->setIconeTitulo(icGrafico);
        const char* nomes[] = {"Vendas", "Produtos", "Garçons"};
        for (int i = 0; i < 3; ++i) {
            paginas[i] = new QWidget(&janela);
            // The pages share one rectangle, so they would cover each other if more than one were
            // visible.
            paginas[i]->setGeometry(230, 10, 460, 400);
            campos[i] = new QLineEdit(paginas[i]);
            campos[i]->setText(QString::fromUtf8(nomes[i]));
            menu->Acrescentar(QString::fromUtf8(nomes[i]), icCardapio, paginas[i]);
        }
        menu->Itens().Item(1)->setBadge(QStringLiteral("3"));
        auto* sair = menu->Acrescentar(QStringLiteral("Sair"), icNenhum);
        sair->setRodape(true);
        sair->setAcao(true);
        // isVisible() is false for a child of a window not yet shown, so the page checks need
        // this.
        janela.show();
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
    }
};
} // namespace

TEST(MenuLateral, PaginasFocoTeclasEClique)
{
    Tela t;
    // Adding the first item made it active, and its page came up without a call to Selecionar.
    EXPECT_TRUE(t.paginas[0]->isVisible());
    EXPECT_FALSE(t.paginas[1]->isVisible());
    // The focus has to be inside the page about to be hidden; that is the case in which it moves
    // to the new page.
    t.campos[0]->setFocus();
    t.menu->Selecionar(1);
    EXPECT_TRUE(t.paginas[1]->isVisible());
    EXPECT_FALSE(t.paginas[0]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), t.campos[1]); // the focus followed into the new page

    t.menu->setFocus();
    QTest::keyClick(t.menu, Qt::Key_Down);
    EXPECT_EQ(t.menu->IndiceAtivo(), 2);
    QTest::keyClick(t.menu, Qt::Key_Home);
    EXPECT_EQ(t.menu->IndiceAtivo(), 0);
    EXPECT_EQ(QApplication::focusWidget(), t.menu); // focus was on the menu, not the page

    int acionou = 0;
    t.menu->setOnAcionar([&](TItemMenuC*) { ++acionou; });
    // Item 3 is the action, so the click raises OnAcionar and the active index stays at 0.
    QTest::mouseClick(t.menu, Qt::LeftButton, {}, t.menu->RetanguloDoItem(3).center());
    EXPECT_EQ(acionou, 1);
    EXPECT_EQ(t.menu->IndiceAtivo(), 0);
    QTest::mouseClick(t.menu, Qt::LeftButton, {}, t.menu->RetanguloDoItem(2).center());
    EXPECT_EQ(t.menu->IndiceAtivo(), 2);

    t.menu->setIndiceAtivo(-1); // hides every page
    for (QWidget* p : t.paginas) EXPECT_FALSE(p->isVisible());

    // A freed page is forgotten by its item and as the page shown.
    t.menu->setIndiceAtivo(1);
    delete t.paginas[1];
    EXPECT_EQ(t.menu->Itens().Item(1)->Pagina(), nullptr);
    // paginas[1] still holds the old address, so it must not be used after this.
    EXPECT_EQ(t.menu->PaginaMostrada(), nullptr);
}

TEST(MenuLateral, PaginaQueContemOMenuERecusada)
{
    QWidget painel;
    // The name is set because the error text quotes it in brackets.
    painel.setObjectName(QStringLiteral("PainelPrincipal"));
    auto* menu = new TMenuLateralC(&painel);
    auto* item = menu->Acrescentar(QStringLiteral("Vendas"));
    try {
        item->setPagina(&painel);
        // FAIL ends the test here, so a missing exception cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "A pagina do item \"Vendas\" nao pode ser o proprio menu nem um "
                               "conteiner dele (PainelPrincipal).");
    }
    EXPECT_THROW(item->setPagina(menu), std::logic_error);
    // A refused page must not be kept by the item.
    EXPECT_EQ(item->Pagina(), nullptr);
}

TEST(MenuLateral, RodaParaEm488LimitesEDicaRecolhido)
{
    TMenuLateralC menu;
    menu.resize(220, 400);
    for (int i = 0; i < 20; ++i) menu.Acrescentar(QStringLiteral("Item %1").arg(i + 1));
    // Sends the event straight to the menu, which has no parent and is never shown. A delta of 120
    // is one notch of a common wheel, and a negative one scrolls down.
    auto roda = [&](int delta) {
        QWheelEvent e(QPointF(50, 200), QPointF(50, 200), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&menu, &e);
    };
    roda(-120);
    EXPECT_EQ(menu.Rolagem(), 44);
    for (int i = 0; i < 20; ++i) roda(-120);
    // The content is 20 × 44 = 880 plus 8 above it, less the height of 400: the limit is 488. The
    // 21 notches would otherwise reach 924.
    EXPECT_EQ(menu.Rolagem(), 20 * 44 + 8 - 400);
    roda(120);
    EXPECT_EQ(menu.Rolagem(), 488 - 44);
    menu.setIndiceAtivo(1); // brought into view: its top at the header's 8
    EXPECT_EQ(menu.Rolagem(), 44);

    // Widths and heights that are too small are raised to a minimum, not ignored: 50 becomes 80,
    // 10 becomes 24 and 20 becomes 40. The menu is open, so its own width follows at once.
    menu.setLarguraAberto(50);
    menu.setAlturaItem(10);
    menu.setLarguraColapsado(20);
    EXPECT_EQ(menu.LarguraAberto(), 80);
    EXPECT_EQ(menu.AlturaItem(), 24);
    EXPECT_EQ(menu.LarguraColapsado(), 40);
    EXPECT_EQ(menu.width(), 80);
    menu.Alternar();
    EXPECT_EQ(menu.width(), 40);

    menu.setAlturaItem(44);
    menu.Itens().Item(0)->setBadge(QStringLiteral("3"));
    menu.Itens().Item(0)->setTexto(QStringLiteral("Pedidos"));
    menu.Itens().Item(1)->setTexto(QString());
    // Returns to the top of the list, so that items 0 and 1 are inside the view when their centres
    // are used.
    menu.Rolar(-10000);
    // The hint stands in for the text that a collapsed menu does not show, with the badge in
    // brackets; an item without text has no hint, nor has an open menu.
    EXPECT_EQ(menu.HintEm(menu.RetanguloDoItem(0).center()), QStringLiteral("Pedidos (3)"));
    EXPECT_EQ(menu.HintEm(menu.RetanguloDoItem(1).center()), QString());
    menu.setColapsado(false);
    EXPECT_EQ(menu.HintEm(menu.RetanguloDoItem(0).center()), QString());
    // Only a lower bound, because the text width depends on the font.
    EXPECT_GT(menu.LarguraIdeal(), 8 + 12 + 16);
}

TEST(MenuLateral, RetratosAbertoERecolhido)
{
    Tela t;
    t.menu->setIndiceAtivo(1);
    QImage aberto = Retratar(t.menu, QStringLiteral("menu_lateral_aberto"));
    const QRect ativo = t.menu->RetanguloDoItem(1);
    // The active item is tinted with the accent over the surface.
    EXPECT_EQ(aberto.pixelColor(ativo.right() - 6, ativo.center().y()),
              ParaQColor(MisturarCores(Paleta.Superficie, Paleta.Acento, 0.14)));
    EXPECT_EQ(aberto.pixelColor(ativo.right() - 6, t.menu->RetanguloDoItem(0).center().y()),
              ParaQColor(Paleta.Superficie));
    // x = 219 is the last column of a menu 220 wide.
    EXPECT_EQ(aberto.pixelColor(219, 200), ParaQColor(Paleta.Borda)); // the edge line
    // QRect::bottom() is top + height − 1, so a footer that ends at 416 gives 415.
    EXPECT_EQ(t.menu->RetanguloDoItem(3).bottom(), 420 - 4 - 1); // footer at the bottom
    t.menu->setColapsado(true);
    // Nothing here sets the collapsed width, so 56 is the default.
    EXPECT_EQ(t.menu->width(), 56);
    Retratar(t.menu, QStringLiteral("menu_lateral_recolhido"));
}
