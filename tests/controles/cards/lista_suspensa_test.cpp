// The shared drop-down list window: opening and centring, filtering by typed
// keys on a pinned clock, keys, drag versus click, and the callback contract.
#include "controles/cards/lista_suspensa.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
QStringList Itens(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i) r << QStringLiteral("Produto %1").arg(i);
    return r;
}

struct Abridor {
    QWidget janela;
    QLineEdit* campo = new QLineEdit(&janela);
    QList<int> escolhas;
    quint64 agora = 10000;
    Abridor()
    {
        janela.resize(400, 300);
        campo->setGeometry(10, 10, 200, 30);
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
        // A test before may have sent a key with Ctrl or Alt and no release: the
        // program would still see them held, and the type-ahead refuses letters then.
        QTest::keyRelease(&janela, Qt::Key_Control, Qt::NoModifier);
        campo->setFocus();
        ListaSuspensa()->setRelogio([this] { return agora; });
    }
    ~Abridor() { FecharListaSuspensa(); }
    void Abrir(const QStringList& itens, int atual, bool busca, const QObject* dono = nullptr, bool primeiro = false)
    {
        const QRect ancora(campo->mapToGlobal(QPoint(0, 0)), campo->size());
        AbrirListaSuspensa(campo, ancora, itens, atual, nullptr, clDefault, [this](int i) { escolhas << i; },
                           dono ? dono : campo, busca, {}, false, {}, primeiro);
    }
};
} // namespace

TEST(ListaSuspensaJanela, AbreCentrandoOItemAtualSemTirarOFoco)
{
    Abridor a;
    a.Abrir(Itens(100), 40, false);
    TListaSuspensaC* l = ListaSuspensa();
    ASSERT_TRUE(ListaSuspensaAberta());
    EXPECT_TRUE(l->isVisible());
    EXPECT_TRUE(l->windowFlags() & Qt::Tool);
    EXPECT_TRUE(l->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(a.campo->hasFocus());
    // row 40 centred in the rows area
    EXPECT_EQ(l->Topo(), TopoParaCentrar(40, 34, 100 * 34, l->AlturaVisivel()));
    const int centroLinha = l->TopoConteudo() - l->Topo() + 40 * 34 + 17;
    EXPECT_NEAR(centroLinha, l->TopoConteudo() + l->AlturaVisivel() / 2, 17);
    EXPECT_EQ(l->IndiceDestacado(), 40);
    // at most half the screen's work area, in whole rows
    const QRect area = l->screen()->availableGeometry();
    EXPECT_LE(l->height(), area.height() / 2);
    EXPECT_EQ((l->height() - 16) % 34, 0);
    Retratar(l, QStringLiteral("lista_suspensa_atual"));

    a.Abrir(Itens(100), -1, false, nullptr, true);  // no current item, highlight the first
    EXPECT_EQ(l->IndiceDestacado(), 0);
    EXPECT_EQ(l->Topo(), 0);
}

TEST(ListaSuspensaJanela, FiltroDigitadoComPausaEEscDuasVezes)
{
    Abridor a;
    const QStringList itens{"Água", "Café", "Chá mate", "cafezinho", "CAFÉ COM LEITE", "Suco"};
    a.Abrir(itens, -1, true);
    TListaSuspensaC* l = ListaSuspensa();
    // keys reach the list through the global dispatcher, not the focused edit
    QTest::keyClick(a.campo, Qt::Key_C);
    a.agora += 300;
    QTest::keyClick(a.campo, Qt::Key_A);
    a.agora += 300;
    QTest::keyClick(a.campo, Qt::Key_F);
    EXPECT_EQ(a.campo->text(), QString());
    EXPECT_EQ(l->TextoDaBusca(), QStringLiteral("CAF"));
    EXPECT_EQ(l->Visiveis(), (QStringList{"Café", "cafezinho", "CAFÉ COM LEITE"}));
    Retratar(l, QStringLiteral("lista_suspensa_filtro"));
    a.agora += 1001;  // a pause starts a new filter
    QTest::keyClick(a.campo, Qt::Key_S);
    EXPECT_EQ(l->Visiveis(), (QStringList{"Suco"}));
    a.agora += 100;
    QTest::keyClick(a.campo, Qt::Key_X);
    EXPECT_EQ(l->ItensVisiveis(), 0);
    Retratar(l, QStringLiteral("lista_suspensa_nada"));
    QTest::keyClick(a.campo, Qt::Key_Escape);  // empties the filter, stays open
    EXPECT_TRUE(l->Aberta());
    EXPECT_EQ(l->ItensVisiveis(), 6);
    EXPECT_TRUE(a.escolhas.isEmpty());
    QTest::keyClick(a.campo, Qt::Key_Escape);
    EXPECT_FALSE(l->Aberta());
    EXPECT_EQ(a.escolhas, QList<int>{-1});
}

TEST(ListaSuspensaJanela, EnterNumaLinhaFiltradaDaOIndiceDoChamador)
{
    Abridor a;
    a.Abrir({"Água", "Café", "Chá", "cafezinho"}, -1, true);
    TListaSuspensaC* l = ListaSuspensa();
    l->EntregarTecla(Qt::Key_Z);
    l->EntregarTecla(Qt::Key_I);  // "ZI": only cafezinho
    EXPECT_EQ(l->IndiceDestacado(), 0);
    EXPECT_TRUE(l->EntregarTecla(Qt::Key_Return));
    EXPECT_EQ(a.escolhas, QList<int>{3});
    // keys the list does not use go on to the focused control
    a.Abrir({"a", "b"}, 0, false);
    EXPECT_FALSE(l->EntregarTecla(Qt::Key_Tab));
    EXPECT_FALSE(l->EntregarTecla(Qt::Key_A));  // no type-ahead without the filter bar
    EXPECT_TRUE(l->EntregarTecla(Qt::Key_Down));
    EXPECT_EQ(l->IndiceDestacado(), 1);
    EXPECT_TRUE(l->EntregarTecla(Qt::Key_Down));  // stays at the last row
    EXPECT_EQ(l->IndiceDestacado(), 1);
}

TEST(ListaSuspensaJanela, CincoPixelsEscolheSetePixelsRola)
{
    Abridor a;
    a.Abrir(Itens(100), -1, false);
    TListaSuspensaC* l = ListaSuspensa();
    const QPoint linha3(40, l->TopoConteudo() + 3 * 34 + 17);
    Pressionar(l, linha3);
    Arrastar(l, linha3 + QPoint(0, 5));
    Soltar(l, linha3 + QPoint(0, 5));
    EXPECT_EQ(a.escolhas, QList<int>{3});

    a.Abrir(Itens(100), 50, false);
    const int topo = l->Topo();
    Pressionar(l, linha3);
    Arrastar(l, linha3 + QPoint(0, -7));
    Soltar(l, linha3 + QPoint(0, -7));
    EXPECT_EQ(l->Topo(), topo + 7);
    EXPECT_TRUE(l->Aberta());
    EXPECT_EQ(a.escolhas, QList<int>{3});
    // the wheel scrolls three rows a notch
    EXPECT_TRUE(l->Rolar(-120));
    EXPECT_EQ(l->Topo(), topo + 7 + 3 * 34);
    // a press outside the list is a cancel
    Pressionar(l, QPoint(-20, -20));
    EXPECT_EQ(a.escolhas, (QList<int>{3, -1}));
}

TEST(ListaSuspensaJanela, AbrirParaOutroFechaSemAvisar)
{
    Abridor a;
    QObject outro;
    QList<int> doOutro;
    a.Abrir({"a", "b"}, 0, false);
    AbrirListaSuspensa(a.campo, QRect(0, 0, 100, 20), {"x", "y"}, -1, nullptr, clDefault,
                       [&](int i) { doOutro << i; }, &outro, false);
    EXPECT_TRUE(a.escolhas.isEmpty());  // A was closed silently
    EXPECT_EQ(ListaSuspensa()->DonoAbertura(), &outro);
    FecharListaSuspensaDe(a.campo);  // not the opener: nothing
    EXPECT_TRUE(ListaSuspensaAberta());
    FecharListaSuspensaDe(&outro);
    EXPECT_FALSE(ListaSuspensaAberta());
    EXPECT_TRUE(doOutro.isEmpty());
    // the callback may open the list again
    AbrirListaSuspensa(a.campo, QRect(0, 0, 100, 20), {"x"}, -1, nullptr, clDefault,
                       [&](int) { a.Abrir({"de novo"}, 0, false); }, &outro, false);
    ListaSuspensa()->EntregarTecla(Qt::Key_Escape);
    EXPECT_TRUE(ListaSuspensaAberta());
    EXPECT_EQ(ListaSuspensa()->Visiveis(), QStringList{"de novo"});
}

TEST(ListaSuspensaJanela, ColunasAlinhadasEMesmoDonoAtualizaNoLugar)
{
    Abridor a;
    const QStringList mesas{"Varanda 1\t4 lugares", "Salão 12\t8 lugares"};
    const QRect ancora(a.campo->mapToGlobal(QPoint(0, 0)), a.campo->size());
    AbrirListaSuspensa(a.campo, ancora, mesas, -1, nullptr, clDefault, {}, a.campo, false, {clRed}, true,
                       {colEsquerda, colDireita});
    TListaSuspensaC* l = ListaSuspensa();
    const QPoint pos = l->pos();
    Retratar(l, QStringLiteral("lista_suspensa_colunas"));
    AbrirListaSuspensa(a.campo, ancora, {"Varanda 1\t4 lugares"}, -1, nullptr, clDefault, {}, a.campo, false, {},
                       true, {colEsquerda, colDireita});
    EXPECT_EQ(l->pos(), pos);
    EXPECT_EQ(l->ItensVisiveis(), 1);
}

TEST(ListaSuspensaJanela, CapturaPerdidaOuProgramaDeixadoCancela)
{
    Abridor a;
    a.Abrir({"a", "b"}, 0, false);
    ASSERT_EQ(QWidget::mouseGrabber(), ListaSuspensa());
    a.campo->grabMouse();  // another widget takes the mouse
    // the check runs on a short timer: wait for it, not for a fixed time
    (void)QTest::qWaitFor([] { return !ListaSuspensaAberta(); }, 3000);
    a.campo->releaseMouse();
    EXPECT_FALSE(ListaSuspensaAberta());
    EXPECT_EQ(a.escolhas, QList<int>{-1});

    a.Abrir({"a", "b"}, 0, false);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(ListaSuspensaAberta());
    EXPECT_EQ(a.escolhas, (QList<int>{-1, -1}));
}
