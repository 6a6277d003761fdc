// The grid bar over a grid of customers in memory: page buttons, status
// texts, the batch bar as rows are marked, chips, search, the column menu and
// when the grid's changes re-lay the bar.
#include "controles/grid/barra_grid.h"

#include "controles/cards/botao.h"
#include "controles/grid/filtro_coluna.h"
#include "controles/grid/menu_acoes.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

std::vector<int> Tags(std::initializer_list<int> l) { return l; }

// The dataset is declared before the window, so it is destroyed after it: the grid, a child of the
// window, never outlives the records it reads. The bar and the grid start without a parent and get
// one when the layout takes them.
struct TelaComBarra {
    dados::ConjuntoDados ds;
    QWidget janela;
    TBarraGridC* barra = new TBarraGridC;
    TDBGridCv2* grid = new TDBGridCv2;
    TColunaGridCv2 *cNome = nullptr, *cCidade = nullptr;
    explicit TelaComBarra(int linhas = 25)
    {
        ds.AdicionarCampo(QStringLiteral("nome"), dados::TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("cidade"), dados::TipoCampo::Texto, 40);
        ds.Open();
        const char* cidades[] = {"São Paulo", "Santos", "Campinas"};
        // Numbers are padded to two digits, so record 12 is "Cliente 12" and the search test can
        // tell its position from its name. Cities repeat every three rows, which leaves a filter
        // on one city with only part of the records.
        for (int i = 0; i < linhas; ++i)
            ds.AppendRecord({QStringLiteral("Cliente %1").arg(i + 1, 2, 10, QLatin1Char('0')),
                             QString::fromUtf8(cidades[i % 3])});
        ds.First();
        cNome = grid->Acrescentar(QStringLiteral("nome"), tcTexto, 160, QStringLiteral("Nome"));
        cCidade = grid->Acrescentar(QStringLiteral("cidade"), tcTexto, 140, QStringLiteral("Cidade"));
        grid->SetDataSource(&ds);
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(barra);
        l->addWidget(grid);
        barra->setFixedHeight(44);
        janela.resize(640, 300);
        // The bar is attached once the grid has its columns and data, so it starts from a complete
        // grid.
        barra->SetGrid(grid);
        janela.show();
        // The pending show and resize events run here, so tests that compare geometry or count
        // layouts start from a settled bar.
        QApplication::processEvents();
    }
    // Gives one string per button, with "x" added when it is disabled. The arrows carry no text,
    // so both the previous and the next one read "<" and only their place tells them apart.
    QStringList textosDasPaginas() const
    {
        QStringList r;
        for (int i = 0; i < barra->QuantidadeBotoesPagina(); ++i) {
            TBotaoC* b = barra->BotaoPagina(i);
            r << (b->Texto().isEmpty() ? QStringLiteral("<") : b->Texto()) + (b->isEnabled() ? "" : "x");
        }
        return r;
    }
};

} // namespace

TEST(BarraGrid, RegrasDePaginasEStatus)
{
    struct Caso {
        int pagina, paginas;
        std::vector<int> tags;
    };
    // Tags -1 and -2 are the arrows around a window of at most seven pages. The current page sits
    // in the middle while there is room, so page 5 of 10 gives 2 to 8; near an end the window
    // slides instead of shrinking, so page 9 of 10 gives 4 to 10. With no pages there are no
    // arrows either.
    const Caso casos[] = {
        {1, 10, Tags({-1, 1, 2, 3, 4, 5, 6, 7, -2})},
        {9, 10, Tags({-1, 4, 5, 6, 7, 8, 9, 10, -2})},
        {1, 3, Tags({-1, 1, 2, 3, -2})},
        {5, 10, Tags({-1, 2, 3, 4, 5, 6, 7, 8, -2})},
        {1, 0, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(BotoesDePagina(c.pagina, c.paginas), c.tags) << c.pagina << "/" << c.paginas;
    EXPECT_EQ(TextoStatusDaBarra(QStringLiteral("25"), 2), QStringLiteral("25 registros · 2 marcados"));
    // Each half takes its singular from its own number. A half with nothing to say disappears
    // together with the dot between them, as the next two cases show.
    EXPECT_EQ(TextoStatusDaBarra(QStringLiteral("1"), 1), QStringLiteral("1 registro · 1 marcado"));
    EXPECT_EQ(TextoStatusDaBarra(QString(), 3), QStringLiteral("3 marcados"));
    EXPECT_EQ(TextoStatusDaBarra(QString(), 0), QString());
}

TEST(BarraGrid, SemGradeSoOCopiarAvisa)
{
    QWidget janela;
    auto* barra = new TBarraGridC(&janela);
    janela.resize(600, 44);
    janela.show();
    barra->Reorganizar();
    int copias = 0;
    barra->OnCopiar = [&](TBarraGridC*) { ++copias; };
    EXPECT_TRUE(barra->TextoContador().isEmpty());
    EXPECT_FALSE(barra->EmLote());
    EXPECT_TRUE(barra->Busca()->isVisible());
    EXPECT_EQ(barra->Busca()->placeholderText(), QStringLiteral("Buscar"));
    barra->SetTextoBusca(QStringLiteral("Buscar cliente"));
    EXPECT_EQ(barra->Busca()->placeholderText(), QStringLiteral("Buscar cliente"));
    // An empty hint does not blank the box; the default comes back.
    barra->SetTextoBusca(QString());
    EXPECT_EQ(barra->Busca()->placeholderText(), QStringLiteral("Buscar"));
    // With no grid attached these two clicks must do nothing at all, and the column menu is not
    // even created. Copying differs because its handler belongs to the screen.
    barra->BotaoDensidade()->Click();
    barra->BotaoColunas()->Click();
    EXPECT_EQ(barra->MenuColunas(), nullptr);
    barra->BotaoCopiar()->Click();
    EXPECT_EQ(copias, 1);
    EXPECT_EQ(barra->BotaoCopiar()->toolTip(), QStringLiteral("Copiar a grid"));
}

TEST(BarraGrid, BotoesDePaginaMudamAPaginaEFicamAteOCliqueAcabar)
{
    TelaComBarra t;
    t.barra->SetModo(mbStatus);
    QList<int> pedidas;
    // Only clicks are collected here: the SetPagina calls below change the page without calling
    // the handler, which is why the list holds just 5 after the first click.
    t.barra->OnMudarPagina = [&](TBarraGridC*, int p) { pedidas << p; };
    t.barra->SetPaginas(10);
    EXPECT_EQ(t.textosDasPaginas(), (QStringList{"<x", "1", "2", "3", "4", "5", "6", "7", "<"}));
    // Pages below 1 never take effect, so the bar stays on the first page.
    t.barra->SetPagina(0);
    t.barra->SetPagina(-2);
    EXPECT_EQ(t.barra->Pagina(), 1);
    t.barra->SetPagina(9);
    EXPECT_EQ(t.textosDasPaginas(), (QStringList{"<", "4", "5", "6", "7", "8", "9", "10", "<"}));
    t.barra->SetPagina(10);
    EXPECT_EQ(t.textosDasPaginas(), (QStringList{"<", "4", "5", "6", "7", "8", "9", "10", "<x"}));
    t.barra->SetPagina(9);
    // Clicking "5": the buttons are rebuilt inside the click, freed after it.
    TBotaoC* cinco = t.barra->BotaoPagina(2);
    // At page 9 the window starts at 4, so index 0 is the arrow, 1 is "4" and 2 is "5".
    ASSERT_EQ(cinco->Texto(), QStringLiteral("5"));
    // QPointer turns null when the button is destroyed, which lets the test check the moment of
    // the release without touching freed memory.
    QPointer<TBotaoC> vigia(cinco);
    QTest::mouseClick(cinco, Qt::LeftButton);
    EXPECT_EQ(pedidas, QList<int>{5});
    EXPECT_EQ(t.barra->Pagina(), 5);
    EXPECT_TRUE(vigia) << "not freed inside its own click";
    // Replaced buttons wait for the event loop. Freeing them earlier would destroy the button
    // whose mouse handler is still running.
    QApplication::processEvents();
    EXPECT_FALSE(vigia);
    EXPECT_EQ(t.barra->Descartados(), 0);
    // Previous and next; the current page does nothing.
    t.barra->BotaoPagina(0)->Click();
    // The count and the button are fetched again because the previous click rebuilt the row; a
    // pointer kept from before it would be stale. The two clicks go from 5 to 4 and back to 5.
    t.barra->BotaoPagina(t.barra->QuantidadeBotoesPagina() - 1)->Click();
    EXPECT_EQ(pedidas, (QList<int>{5, 4, 5}));
    // The current page is the primary button, laid out right to left.
    for (int i = 0; i < t.barra->QuantidadeBotoesPagina(); ++i) {
        TBotaoC* b = t.barra->BotaoPagina(i);
        EXPECT_EQ(b->Estilo(), b->Texto() == QStringLiteral("5") ? ebPrimario : ebSutil);
        // Indices grow from left to right whatever the order of placing, and neighbours may touch
        // but not overlap: right() is the last pixel inside the rectangle, so a strict comparison
        // is enough.
        if (i > 0) {
            EXPECT_LT(t.barra->BotaoPagina(i - 1)->geometry().right(), b->geometry().left());
        }
    }
    EXPECT_EQ(t.barra->TextoStatus(), QStringLiteral("25 registros"));
    // Rows are marked by key and not by position, and the bar's text follows without any call to
    // the bar.
    t.grid->Marcar(t.grid->ChaveDaLinha(t.cNome, 0), true);
    t.grid->Marcar(t.grid->ChaveDaLinha(t.cNome, 1), true);
    EXPECT_EQ(t.barra->TextoStatus(), QStringLiteral("25 registros · 2 marcados"));
    EXPECT_FALSE(t.barra->EmLote()) << "the status mode never shows the batch bar";
    teste::Retratar(t.barra, QStringLiteral("barra_grid_status"));
}

TEST(BarraGrid, MarcarTrocaParaOLoteEDesmarcarTrazAsFerramentas)
{
    TelaComBarra t;
    QStringList lote;
    t.barra->OnAcaoLote = [&](TBarraGridC*, const QString& chave) { lote << chave; };
    t.barra->AcrescentarAcaoLote(QStringLiteral("Enviar cupom"), QStringLiteral("cupom"), icNenhum);
    t.barra->AcrescentarAcaoLote(QStringLiteral("Excluir"), QStringLiteral("excluir"), icLixeira, true);
    // Batch buttons are indexed in the order they were added, and an index past the end gives
    // null. The last argument of the second action selects the danger style.
    ASSERT_TRUE(t.barra->BotaoLote(1));
    EXPECT_EQ(t.barra->BotaoLote(1)->Estilo(), ebPerigoSobreAcento);
    EXPECT_EQ(t.barra->BotaoLote(2), nullptr);
    // The batch buttons exist from the moment they are added, but stay hidden until a row is
    // marked.
    EXPECT_FALSE(t.barra->BotaoLote(0)->isVisible());

    t.grid->Marcar(t.grid->ChaveDaLinha(t.cNome, 3), true);
    EXPECT_TRUE(t.barra->EmLote());
    EXPECT_TRUE(t.barra->BotaoLote(0)->isVisible());
    EXPECT_TRUE(t.barra->BotaoLimpar()->isVisible());
    EXPECT_EQ(t.barra->BotaoLimpar()->Texto(), QStringLiteral("Limpar"));
    EXPECT_FALSE(t.barra->Busca()->isVisible());
    EXPECT_FALSE(t.barra->BotaoColunas()->isVisible());
    const QImage img = teste::Retratar(t.barra, QStringLiteral("barra_grid_lote"));
    // A point near the corner, away from the buttons, shows that the whole bar changes its
    // background in batch mode.
    EXPECT_EQ(img.pixelColor(4, 4), ParaQColor(Paleta.Acento));
    t.barra->BotaoLote(1)->Click();
    EXPECT_EQ(lote, QStringList{QStringLiteral("excluir")});

    // The button clears the marks in the grid, and the bar returns to its tools because the grid
    // has none left.
    t.barra->BotaoLimpar()->Click();
    EXPECT_EQ(t.grid->QuantidadeMarcada(), 0);
    EXPECT_FALSE(t.barra->EmLote());
    EXPECT_TRUE(t.barra->Busca()->isVisible());
    EXPECT_FALSE(t.barra->BotaoLote(0)->isVisible());
}

TEST(BarraGrid, ContadorSoRefazOLayoutQuandoMudaDeTamanho)
{
    // Starting at 98 puts both cases within two appends: 99 keeps two digits, 100 needs a third.
    TelaComBarra t(98);
    const int antes = t.barra->Layouts();
    t.ds.AppendRecord({QStringLiteral("Cliente 99"), QStringLiteral("Santos")});
    // The change is announced by hand so that the counter is up to date before the checks below.
    t.grid->AvisarMudancas();
    EXPECT_EQ(t.barra->TextoContador(), QStringLiteral("99"));
    EXPECT_EQ(t.barra->Layouts(), antes) << "98 to 99 only repaints";
    // Taken while the counter still has two digits, as the width to compare with after the third
    // one arrives.
    const int largura = t.barra->Busca()->width();
    t.ds.AppendRecord({QStringLiteral("Cliente 100"), QStringLiteral("Santos")});
    t.grid->AvisarMudancas();
    EXPECT_EQ(t.barra->Layouts(), antes + 1) << "99 to 100 re-lays the bar";
    EXPECT_LT(t.barra->Busca()->width(), largura) << "the edit narrows for the longer counter";
}

TEST(BarraGrid, ChipsProprioseDaGradeSaemPeloX)
{
    TelaComBarra t;
    QStringList removidos;
    t.barra->OnFiltroRemovido = [&](TBarraGridC* b, TFiltroBarraC* f) {
        removidos << f->Texto;
        // A handler that removes its own filters: no second free.
        if (f->Chave == QStringLiteral("todos")) b->LimparFiltros();
    };
    // The extra width leaves room for three chips, so the last one has a rectangle to click.
    t.janela.resize(1000, 300);
    QApplication::processEvents();
    t.barra->AcrescentarFiltro(QStringLiteral("Ativos"), QStringLiteral("ativos"));
    t.barra->AcrescentarFiltro(QStringLiteral("Todos"), QStringLiteral("todos"));
    TFiltroColunaC santos(tfTexto, 0);
    santos.FiltrarPorValores({QStringLiteral("Santos")}, true);
    t.grid->FiltrarColuna(t.cCidade, &santos);
    // The bar's own filters come first, in the order they were added, and the grid's column filter
    // follows, so the city chip has index 2.
    ASSERT_EQ(t.barra->QuantidadeChips(), 3);
    EXPECT_EQ(t.barra->TextoDoChip(0), QStringLiteral("Ativos"));
    EXPECT_FALSE(t.barra->TextoDoChip(2).isEmpty());
    EXPECT_FALSE(t.barra->RetanguloDoChip(2).isEmpty());
    // An index past the last chip yields an empty rectangle instead of failing.
    EXPECT_TRUE(t.barra->RetanguloDoChip(3).isEmpty());
    EXPECT_EQ(t.barra->RetanguloDoXDoChip(0).width(), 22);
    teste::Retratar(t.barra, QStringLiteral("barra_grid_ferramentas"));

    auto clicarX = [&](int i) {
        const QPoint p = t.barra->RetanguloDoXDoChip(i).center();
        QTest::mousePress(t.barra, Qt::LeftButton, {}, p);
        QTest::mouseRelease(t.barra, Qt::LeftButton, {}, p);
    };
    // The grid's chip clears its column filter.
    clicarX(2);
    // All 25 records are back. OnFiltroRemovido stays silent for the grid's chip, so the list
    // checked below holds only "Ativos".
    EXPECT_EQ(t.ds.RecordCount(), 25);
    EXPECT_EQ(t.barra->QuantidadeChips(), 2);
    clicarX(0);
    EXPECT_EQ(removidos, QStringList{QStringLiteral("Ativos")});
    EXPECT_EQ(t.barra->QuantidadeFiltros(), 1);
    clicarX(0);
    EXPECT_EQ(t.barra->QuantidadeFiltros(), 0);
    // Pressed on one mark, released on another: nothing.
    t.barra->AcrescentarFiltro(QStringLiteral("A"), QStringLiteral("a"));
    t.barra->AcrescentarFiltro(QStringLiteral("B"), QStringLiteral("b"));
    QTest::mousePress(t.barra, Qt::LeftButton, {}, t.barra->RetanguloDoXDoChip(0).center());
    QTest::mouseRelease(t.barra, Qt::LeftButton, {}, t.barra->RetanguloDoXDoChip(1).center());
    EXPECT_EQ(t.barra->QuantidadeFiltros(), 2);
}

TEST(BarraGrid, BuscaLocalizaEOXLimpaMantendoOFoco)
{
    TelaComBarra t;
    // Qt gives keyboard focus only inside an active window, so the focus checks below would fail
    // without this wait.
    t.janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.janela));
    t.grid->SetCampoBusca(QStringLiteral("nome"));
    QLineEdit* busca = t.barra->Busca();
    busca->setFocus();
    const int antes = t.barra->Layouts();
    // The search runs at every key. The full text matches one name only, so the cursor ends on
    // record 12.
    QTest::keyClicks(busca, QStringLiteral("Cliente 12"));
    EXPECT_EQ(t.ds.RecNo(), 12);
    EXPECT_EQ(t.barra->Layouts(), antes + 1) << "only the first character re-lays (the clear mark)";
    // The clear mark is an area drawn by the bar, not a widget, which is why the mouse events go
    // to the bar. The area is empty while the box has no text.
    ASSERT_FALSE(t.barra->LimparBusca().isEmpty());
    QTest::mousePress(t.barra, Qt::LeftButton, {}, t.barra->LimparBusca().center());
    QTest::mouseRelease(t.barra, Qt::LeftButton, {}, t.barra->LimparBusca().center());
    EXPECT_TRUE(busca->text().isEmpty());
    EXPECT_TRUE(busca->hasFocus());
    EXPECT_EQ(t.ds.RecNo(), 12) << "an emptied box does not move the grid";
    EXPECT_TRUE(t.barra->LimparBusca().isEmpty());

    // With OnBuscar the screen searches.
    QStringList buscas;
    // The handler gets the whole text after each key, not the key alone.
    t.barra->OnBuscar = [&](TBarraGridC*, const QString& s) { buscas << s; };
    QTest::keyClicks(busca, QStringLiteral("ab"));
    EXPECT_EQ(buscas, (QStringList{"a", "ab"}));

    // Too narrow for the capsule: the search goes and the grid takes the focus.
    busca->setFocus();
    t.barra->setFixedWidth(200);
    t.janela.resize(200, 300);
    QApplication::processEvents();
    EXPECT_FALSE(busca->isVisible());
    EXPECT_TRUE(t.barra->Capsula().isEmpty());
    // A hidden edit cannot keep the focus. Giving it to the grid keeps the keyboard on the same
    // screen instead of letting it jump to whichever widget comes next.
    EXPECT_TRUE(t.grid->hasFocus());
}

TEST(BarraGrid, MenuDeColunasNaoEscondeAUltima)
{
    TelaComBarra t;
    t.barra->AbrirMenuColunas();
    TMenuAcoesC* m = t.barra->MenuColunas();
    ASSERT_TRUE(m);
    // There is one action per column, in column order, and the key of each action is the column's
    // index as text.
    ASSERT_EQ(m->Acoes().size(), 2u);
    EXPECT_EQ(m->Acoes()[0].Texto, QStringLiteral("Nome"));
    EXPECT_TRUE(m->Acoes()[0].Marcavel && m->Acoes()[0].Marcado);
    // The handler is called directly, as a click on the item would do. It updates the mark in the
    // same open menu, so the menu need not be built again.
    m->OnAcao(m, QStringLiteral("0"), 0);
    EXPECT_FALSE(t.cNome->Visible());
    EXPECT_FALSE(m->Acoes()[0].Marcado);
    m->OnAcao(m, QStringLiteral("1"), 1);
    EXPECT_TRUE(t.cCidade->Visible()) << "the last visible column stays";
    EXPECT_TRUE(m->Acoes()[1].Marcado);
    // A key that is not a number and an index with no column are both ignored; the next call then
    // shows "Nome" again.
    m->OnAcao(m, QStringLiteral("x"), 1);
    m->OnAcao(m, QStringLiteral("7"), 1);
    m->OnAcao(m, QStringLiteral("0"), 0);
    EXPECT_TRUE(t.cNome->Visible());
    m->Fechar();
    // Density switches and the grid hears of its layout.
    const auto densidade = t.grid->Densidade();
    t.barra->BotaoDensidade()->Click();
    EXPECT_NE(t.grid->Densidade(), densidade);
}
