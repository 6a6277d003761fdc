// The data grid over an in-memory dataset: layout, listeners, the painting
// error report, overlays, the detail row, rules per pass, actions and what
// the cells show.
#include "controles/grid/grid.h"

#include "controles/foundation/paleta.h"
#include "controles/foundation/desenho.h"
#include "controles/grid/menu_acoes.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

// Paints real grids off live records and reads the result back as pixels, rectangles and record
// numbers. Two fixtures build a dataset and a grid, and the tests change one property at a time,
// then either ask the grid for its numbers or grab its viewport and look for palette colours.
// Expected positions are worked out from the 32-pixel header and 40-pixel rows of the default
// density. Clicks go through the viewport like a user's, and callbacks record what came of them in
// local variables. The tick source and the error reporter belong to the grid class rather than to
// one grid, so a test that replaces one has to have it put back.
MESALTO_AMBIENTE_TELA;

using namespace mesalto;
using namespace mesalto::controles;
using dados::ConjuntoDados;
using dados::TipoCampo;

namespace {

// Whether some pixel of the rectangle is (nearly) the colour.
bool TemCor(const QImage& img, const QRect& r, TColor cor, int tolerancia = 12)
{
    // The rectangle is clipped to the image first, and QRect's right and bottom are inclusive. A
    // rectangle empty or wholly outside the image has no pixel to visit and gives false. The
    // tolerance applies to each channel on its own, which lets antialiased text still match.
    const QColor alvo = ParaQColor(cor);
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - alvo.red()) <= tolerancia && std::abs(c.green() - alvo.green()) <= tolerancia &&
                std::abs(c.blue() - alvo.blue()) <= tolerancia)
                return true;
        }
    return false;
}

// Thirty records under a grid with three columns of 160, 120 and 120 pixels, 400 in total, so at
// 480 wide there is room to spare and nothing to scroll sideways until a test adds or widens a
// column.
class Grade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("valor"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("status"), TipoCampo::Texto, 20);
        ds.Open();
        // The values follow the index: rows 1, 4, 7 and so on are negative (row 1 is -10, row 4 is
        // -40), and odd rows are "PRONTO". Tests pick their cells by this pattern, so changing it
        // moves their expected colours.
        for (int i = 0; i < 30; ++i)
            ds.AppendRecord({QStringLiteral("Cliente %1").arg(i), i % 3 == 1 ? -10.0 * i : 10.0 * i,
                             i % 2 ? QStringLiteral("PRONTO") : QStringLiteral("NOVO")});
        // Appending leaves the position to the dataset; the tests count on starting from record 1,
        // which is row 0 of the grid.
        ds.First();
        janela.resize(520, 340);
        // The window is the parent and deletes the grid, so the fixture keeps a plain pointer and
        // never frees it.
        grid = new TDBGridCv2(&janela);
        grid->setObjectName(QStringLiteral("Pedidos"));
        grid->setGeometry(10, 10, 480, 300);
        cNome = grid->Acrescentar(QStringLiteral("nome"), tcTexto, 160, QStringLiteral("Nome"));
        cValor = grid->Acrescentar(QStringLiteral("valor"), tcValor, 120, QStringLiteral("Valor"));
        cStatus = grid->Acrescentar(QStringLiteral("status"), tcChip, 120, QStringLiteral("Status"));
        grid->SetDataSource(&ds);
        janela.show();
        // Lets the pending show, resize and layout events run before a test measures anything.
        QApplication::processEvents();
    }
    // The source is shared by all grids, and a test's lambda may refer to its own locals, so it
    // must not stay installed for the next test.
    void TearDown() override { TDBGridCv2::DefinirFonteDeTicks(nullptr); }
    // Grabbing paints synchronously, so changes made just before are in the picture. Image pixels
    // are compared directly with viewport coordinates, which holds at a device pixel ratio of 1.
    QImage Imagem() { return grid->viewport()->grab().toImage(); }
    // The events go to the viewport because that is the widget that receives the mouse in a scroll
    // area; the point is in the same coordinates as the cell and button rectangles.
    void Clicar(const QPoint& pt)
    {
        QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    }

    QWidget janela;
    ConjuntoDados ds;
    TDBGridCv2* grid = nullptr;
    TColunaGridCv2 *cNome = nullptr, *cValor = nullptr, *cStatus = nullptr;
};

TEST_F(Grade, LinhasECabecalhoPelaDensidade)
{
    EXPECT_EQ(grid->AlturaLinhaEfetiva(), 40);
    EXPECT_EQ(grid->AlturaCabecalho(), 32);
    // A partly visible row counts: with 266 pixels below the header, 266 / 40 is 6 with 26 left
    // over, so 7 rows are visible.
    const int area = grid->viewport()->height() - 32;
    EXPECT_EQ(grid->LinhasVisiveis(), area / 40 + (area % 40 ? 1 : 0));  // partial row has a record
    grid->SetDensidade(dnCompacta);
    EXPECT_EQ(grid->AlturaLinhaEfetiva(), 28);
    EXPECT_EQ(grid->AlturaCabecalho(), 26);
    // A second line of text in any column raises the height of all rows, here from 28 to 34 in the
    // compact density.
    cNome->SetCampoSubtexto(QStringLiteral("status"));
    EXPECT_EQ(grid->AlturaLinhaEfetiva(), 34);
    // A negative height is stored as 0 rather than kept.
    grid->SetAlturaLinha(-3);
    EXPECT_EQ(grid->AlturaLinha(), 0);
}

TEST_F(Grade, PreencherLarguraSoComAsElasticas)
{
    cNome->SetElastica(true);
    cStatus->SetElastica(true);
    // Measured before the fill is switched on; afterwards the columns already take the whole width
    // and the difference would be 0.
    const int sobra = grid->LarguraDisponivel() - grid->LarguraDasColunas();
    grid->SetPreencherLargura(true);
    EXPECT_EQ(cValor->Width(), 120);
    // 280 is 160 + 120, the two elastic columns before the fill. Their sum is compared, which
    // leaves open how the spare pixels are split between them.
    EXPECT_EQ(cNome->Width() + cStatus->Width(), 280 + sobra);
    EXPECT_EQ(grid->LarguraDasColunas(), grid->LarguraDisponivel());
}

// Columns declared one by one before the grid is on screen keep their
// widths: the spare width goes to the elastic column once the grid shows,
// and so on a page of a stack that is shown later.
TEST(GradeAntesDaTela, ColunasDeclaradasGuardamALarguraEAElasticaLevaASobra)
{
    QWidget janela;
    janela.resize(700, 300);
    auto* pilha = new QStackedWidget(&janela);
    pilha->setGeometry(0, 0, 700, 300);
    TDBGridCv2* grades[2];
    for (TDBGridCv2*& g : grades) {
        auto* pagina = new QWidget(pilha);
        auto* l = new QVBoxLayout(pagina);
        g = new TDBGridCv2(pagina);
        // Filling is on before the first column exists, so every added column meets a grid whose
        // final width is not known yet. Widths stretched at that stage must not be kept.
        g->SetPreencherLargura(true);
        g->Acrescentar(QStringLiteral("codigo"), tcValor, 50, QStringLiteral("Cód."));
        g->Acrescentar(QStringLiteral("nome"), tcTexto, 160, QStringLiteral("Nome"))->SetElastica(true);
        g->Acrescentar(QStringLiteral("valor"), tcValor, 100, QStringLiteral("Valor"));
        l->addWidget(g);
        pilha->addWidget(pagina);
    }
    janela.show();
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        // The second page is hidden until this call, so its grid gets its real size only now; the
        // events have to run before its widths are read.
        pilha->setCurrentIndex(i);
        QApplication::processEvents();
        TDBGridCv2* g = grades[i];
        EXPECT_EQ(g->Coluna(0)->Width(), 50) << i;
        EXPECT_EQ(g->Coluna(2)->Width(), 100) << i;
        // 150 is the two fixed columns, 50 + 100.
        EXPECT_EQ(g->Coluna(1)->Width(), g->LarguraDisponivel() - 150) << i;
    }
}

// With the system's bars, each shows only while there is something to scroll
// to, also after the columns came to fill the width and the rows to fit.
TEST(GradeAntesDaTela, BarrasDoSistemaSoQuandoHaOQueRolar)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 40);
    ds.Open();
    for (int i = 0; i < 3; ++i)
        ds.AppendRecord({QStringLiteral("Linha %1").arg(i)});
    ds.First();
    QWidget janela;
    janela.resize(700, 400);
    auto* g = new TDBGridCv2(&janela);
    g->setGeometry(0, 0, 300, 300);
    g->SetPreencherLargura(true);
    g->Acrescentar(QStringLiteral("nome"), tcTexto, 600, QStringLiteral("Nome"));
    g->SetDataSource(&ds);
    janela.show();
    QApplication::processEvents();
    // At 600 the column was wider than the 300-pixel grid and needed the horizontal bar; at 120 it
    // fits, and so do the rows, since 32 + 3 * 40 is 152.
    g->Coluna(0)->SetWidth(120);
    QApplication::processEvents();
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(g->verticalScrollBar()->isVisible());
    // Now 33 rows of 40 pixels need 1320, far more than the grid's height, so the vertical bar has
    // to come back.
    for (int i = 0; i < 30; ++i)
        ds.AppendRecord({QStringLiteral("Mais %1").arg(i)});
    QApplication::processEvents();
    EXPECT_TRUE(g->verticalScrollBar()->isVisible());
}

// Each layout starts from the widths set: what a fill added goes back when
// another column shows, and a shrink is undone when the grid is wide again.
TEST_F(Grade, PreencherEEncolherVoltamAsLargurasDefinidas)
{
    cNome->SetElastica(true);
    grid->SetPreencherLargura(true);
    cStatus->SetVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(cNome->Width(), grid->LarguraDisponivel() - 120);
    // The width on screen and the width set are separate: the fill changes the first and leaves
    // 160 as the base of the next layout.
    EXPECT_EQ(cNome->LarguraDefinida(), 160);
    cStatus->SetVisible(true);
    cValor->SetWidth(300);   // more than the grid has: it scrolls, nothing grown is kept
    QApplication::processEvents();
    EXPECT_EQ(cNome->Width(), 160);
    // 160 + 300 + 120. The total is above the available width, so there is nothing to share out
    // and the elastic column falls back to its set width.
    EXPECT_EQ(grid->LarguraDasColunas(), 580);

    grid->SetEncolherParaCaber(true);
    QApplication::processEvents();
    EXPECT_TRUE(grid->Encolhidas());
    EXPECT_LT(cValor->Width(), 300);
    // At 700 the 580 set fit again, so the shrink is dropped and the elastic column takes up the
    // remainder.
    grid->setGeometry(10, 10, 700, 300);
    QApplication::processEvents();
    EXPECT_FALSE(grid->Encolhidas());
    EXPECT_EQ(cValor->Width(), 300);
    EXPECT_EQ(cStatus->Width(), 120);
    EXPECT_EQ(grid->LarguraDasColunas(), grid->LarguraDisponivel());
}

TEST_F(Grade, EncolherAteOMinimoDoTitulo)
{
    cNome->SetWidth(600);
    grid->SetEncolherParaCaber(true);  // alone: no effect
    EXPECT_EQ(cNome->Width(), 600);
    grid->SetPreencherLargura(true);
    EXPECT_TRUE(grid->Encolhidas());
    EXPECT_LE(grid->LarguraDasColunas(), grid->LarguraDisponivel());
    // However tight the space, no column goes below 24 pixels; the shrink stops there.
    for (int i = 0; i < grid->ColumnCount(); ++i)
        EXPECT_GE(grid->Coluna(i)->Width(), 24);
}

TEST_F(Grade, OuvintesUmaVezPorDonoECopiaDaLista)
{
    int a = 0, b = 0;
    // Only the addresses of these two serve, as the keys under which the listeners are kept; their
    // values are never read.
    int donoA, donoB;
    grid->AssinarMudancas(&donoA, [&](TDBGridCv2* g) {
        ++a;
        g->DesassinarMudancas(&donoB);  // unsubscribing inside a call
    });
    grid->AssinarMudancas(&donoA, [&](TDBGridCv2*) { a += 100; });  // same owner: ignored
    grid->AssinarMudancas(&donoB, [&](TDBGridCv2*) { ++b; });
    grid->AvisarMudancas();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);  // the copy was taken before the first call
    // By now the first listener has removed the second, so only a moves. Had the repeated
    // subscription been accepted, a would have jumped by 100.
    grid->AvisarMudancas();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    grid->DesassinarMudancas(&b);  // not subscribed: nothing
    ds.Next();
    ds.Refresh();
    // A lower bound, because the move and the refresh may each notify.
    EXPECT_GE(a, 3);  // a data change notifies
}

TEST_F(Grade, MuitosErrosDePinturaUmRelatoComOUltimoTexto)
{
    QStringList relatos;
    TDBGridCv2::DefinirRelatorDeErros([&](TDBGridCv2*, const QString& t) { relatos << t; });
    int n = 0;
    // Throws for each cell prepared, with a growing number in the text. The grid must catch it and
    // go on to the next cell; n above 5 after one paint shows that the pass was not cut short.
    grid->OnPrepararLinha = [&](TDBGridCv2*, TColunaGridCv2*, TColor&, TColor&) {
        throw std::runtime_error(QStringLiteral("falha %1").arg(++n).toStdString());
    };
    const QImage img = Imagem();
    EXPECT_GT(n, 5);
    Imagem();
    // The report is delivered from the event loop, not during painting, which is how two paints
    // full of failures end as one message carrying the last number.
    QApplication::processEvents();
    // The reporter is shared by all grids and refers to the local list, so it is taken out before
    // the list goes away.
    TDBGridCv2::DefinirRelatorDeErros(nullptr);
    ASSERT_EQ(relatos.size(), 1);
    EXPECT_TRUE(relatos[0].startsWith(QStringLiteral("Erro ao pintar a grade Pedidos: ")));
    EXPECT_TRUE(relatos[0].endsWith(QStringLiteral(": std::runtime_error: falha %1").arg(n))) << qPrintable(relatos[0]);
    // the failed cell is left in the surface colour
    const QRect cel = grid->RetanguloCelula(1, 0);
    EXPECT_EQ(img.pixelColor(cel.center()), ParaQColor(Paleta.Superficie));
}

TEST_F(Grade, RegrasDeLinhaUmaVezPorLinhaEPassagem)
{
    // The last argument makes it a rule for the whole row: the condition is tested on "status",
    // but the background also reaches the other columns.
    TRegraGridCv2& r = cStatus->Regras().AcrescentarCondicao({}, rcIgual, QStringLiteral("PRONTO"), clDefault,
                                                             0x00E0E0FF, false, true);
    Q_UNUSED(r);
    // The counter accumulates over paints, so the cost of one pass is the difference. With a
    // single rule that is one evaluation per visible row, not one per cell.
    const int antes = grid->AvaliacoesDeRegrasDeLinha();
    Imagem();
    EXPECT_EQ(grid->AvaliacoesDeRegrasDeLinha() - antes, grid->LinhasVisiveis());
    // the whole row takes the rule's background, every column
    const QImage img = Imagem();
    const QRect cel = grid->RetanguloCelula(0, 1);  // row 1 is "PRONTO"
    EXPECT_EQ(img.pixelColor(cel.left() + 100, cel.top() + 3), ParaQColor(0x00E0E0FF));
}

TEST_F(Grade, NegativoEmVermelhoSalvoQuandoUmaRegraDaACorDoTexto)
{
    // Cells are addressed as column, then row; row -1 is the header.
    const QRect neg = grid->RetanguloCelula(1, 1);  // -10
    EXPECT_TRUE(TemCor(Imagem(), neg, Paleta.Erro));
    // -10 is less than 0, so the rule applies and its text colour replaces the automatic red. Its
    // background is clDefault and changes nothing.
    cValor->Regras().AcrescentarCondicao({}, rcMenor, QStringLiteral("0"), 0x00008000, clDefault, false, false);
    QImage img = Imagem();
    EXPECT_FALSE(TemCor(img, neg, Paleta.Erro));
    EXPECT_TRUE(TemCor(img, neg, 0x00008000));
    // OnPrepararLinha wins over the rule; clDefault leaves the rule's colour
    grid->OnPrepararLinha = [](TDBGridCv2*, TColunaGridCv2*, TColor& fundo, TColor&) { fundo = 0x00CCFFFF; };
    img = Imagem();
    EXPECT_EQ(img.pixelColor(neg.left() + 3, neg.top() + 4), ParaQColor(0x00CCFFFF));
    EXPECT_TRUE(TemCor(img, neg, 0x00008000));
}

TEST_F(Grade, GradeDesabilitadaMisturaOFundo)
{
    grid->setEnabled(false);
    const QImage img = Imagem();
    // Row 2 is not the current row, so no highlight mixes into the expected colour; the pixel 3
    // below the top edge lies above the text.
    const QRect cel = grid->RetanguloCelula(0, 2);
    EXPECT_EQ(img.pixelColor(cel.left() + 100, cel.top() + 3),
              ParaQColor(MisturarCores(Paleta.Superficie, Paleta.DesabilitadoFundo, 0.7)));
    EXPECT_FALSE(TemCor(img, grid->RetanguloCelula(1, 1), Paleta.Erro));
}

TEST_F(Grade, CincoAcoesComMaximoDoisEMenuDeMais)
{
    TColunaGridCv2* c = grid->Acrescentar({}, tcAcoes, 160, QStringLiteral("Ações"));
    // With no fixed columns all of them scroll, so the new fourth column can be brought into view
    // below.
    grid->SetColunasFixas(0);
    QStringList ordem;
    for (int i = 0; i < 5; ++i) {
        TAcaoGridCv2& a = c->Acoes().Acrescentar(icLapis, QStringLiteral("a%1").arg(i), {},
                                                 QStringLiteral("Ação %1").arg(i), ebSutil);
        a.OnClick = [&ordem, i](TAcaoGridCv2*) { ordem << QStringLiteral("click %1").arg(i); };
    }
    c->Acoes()[0].Texto.clear();  // square
    c->Acoes()[1].Texto.clear();
    c->SetMaximoDeBotoes(2);
    grid->OnAcao = [&](TDBGridCv2*, TColunaGridCv2* col, TAcaoGridCv2* a) {
        ordem << QStringLiteral("grid %1 %2").arg(col == c).arg(a->Nome);
    };
    EXPECT_EQ(grid->BotoesDaLinha(3, 0), (QList<int>{0, 1, kAcaoMais}));
    // The columns add up to 560 and the grid is 480 wide; an offset far past the end stops at the
    // last column.
    grid->SetDeslocamentoHorizontal(10000);
    const QRect cel = grid->RetanguloCelula(3, 0);
    ASSERT_FALSE(cel.isEmpty());
    QRect celula = cel;
    celula.setHeight(grid->AlturaLinhaEfetiva());
    const QList<QRect> rs = grid->RetangulosDasAcoes(3, 0, celula);
    ASSERT_EQ(rs.size(), 3);
    EXPECT_EQ(rs[0].height(), 30);
    EXPECT_EQ(rs[2].right(), cel.right() - 8);
    Clicar(rs[0].center());
    // The action's own handler runs first, then the grid's; the "1" is the column comparison
    // printed as a number.
    EXPECT_EQ(ordem, (QStringList{"click 0", "grid 1 a0"}));
    Clicar(rs[2].center());
    TMenuAcoesC* menu = grid->MenuDasAcoes();
    ASSERT_TRUE(menu->Aberto());
    ASSERT_EQ(menu->Acoes().size(), 3u);
    EXPECT_EQ(menu->Acoes()[0].Texto, QStringLiteral("Ação 2"));
    // The menu holds the actions left out of the row, 2 to 4, and the key is the index in the
    // column: menu item 2 is action 4.
    EXPECT_EQ(menu->Acoes()[2].Chave, QStringLiteral("4"));
    mesalto::teste::Retratar(menu->Janela(), QStringLiteral("grid_menu_mais"));
    ordem.clear();
    menu->Janela()->Fechar(2);
    EXPECT_EQ(ordem, (QStringList{"click 4", "grid 1 a4"}));
    grid->AcaoDoMenuEscolhida(QStringLiteral("x"));  // no menu column: ignored
    // 0 means no limit, so all five return and the button for the rest is gone.
    c->SetMaximoDeBotoes(0);
    EXPECT_EQ(grid->BotoesDaLinha(3, 0).size(), 5);
}

TEST_F(Grade, LinhaDeDetalheSegueACorrente)
{
    QWidget painel;
    grid->SetPainelDetalhe(&janela);  // contains the grid: refused
    EXPECT_EQ(grid->PainelDetalhe(), nullptr);
    grid->SetPainelDetalhe(&painel);
    grid->SetMostrarDetalhe(true);
    EXPECT_EQ(grid->LinhaDetalhe(), 0);
    EXPECT_EQ(painel.parentWidget(), grid->viewport());
    EXPECT_TRUE(painel.isVisible());
    // Header 32 plus first row 40 puts the panel at 72, with the default height of 80.
    EXPECT_EQ(painel.geometry(), QRect(0, 32 + 40, grid->viewport()->width(), 80));
    ds.Next();
    EXPECT_EQ(grid->LinhaDetalhe(), 1);
    EXPECT_EQ(painel.geometry().top(), 32 + 40 + 40);  // the lower 80 of the enlarged second row
    Clicar(QPoint(50, 32 + 10));  // a click on the first row moves the current row back
    // Record numbers start at 1 and grid rows at 0, so record 1 is row 0.
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(grid->LinhaDetalhe(), 0);
    // Without height there is no detail row, even with showing still switched on, and the panel is
    // hidden.
    grid->SetAlturaDetalhe(0);
    EXPECT_EQ(grid->LinhaDetalhe(), -1);
    EXPECT_FALSE(painel.isVisible());
    // The panel lives on this function's stack, so the grid has to let go of it before the
    // function returns.
    grid->SetPainelDetalhe(nullptr);
}

TEST_F(Grade, PainelEscondidoDevolveOFocoAGrade)
{
    QLineEdit painel;
    grid->SetPainelDetalhe(&painel);
    grid->SetMostrarDetalhe(true);
    // Qt gives keyboard focus only within the active window, so this comes before setFocus.
    janela.activateWindow();
    painel.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(painel.hasFocus());
    grid->SetMostrarDetalhe(false);
    EXPECT_FALSE(painel.isVisible());
    EXPECT_TRUE(grid->hasFocus());
    grid->SetPainelDetalhe(nullptr);
}

TEST_F(Grade, ColunaEmDesignMarcadaSobOTitulo)
{
    grid->SetColunaEmDesign(cValor);
    const QRect cab = grid->RetanguloCelula(1, -1);
    EXPECT_EQ(Imagem().pixelColor(cab.center().x(), cab.bottom() - 1), ParaQColor(Paleta.Acento));
    // Removing the marked column also clears the mark, so no pointer to a removed column is left
    // behind.
    grid->RemoverColuna(1);
    EXPECT_EQ(grid->ColunaEmDesign(), nullptr);
}

TEST_F(Grade, CarregandoPintaEsqueletoEParaOTimer)
{
    grid->SetCarregando(true);
    EXPECT_TRUE(grid->TimerCarregando()->isActive());
    // Steps by hand; no events run in between, so the timer cannot add a step and the phase is
    // exactly one advance of 0.04.
    grid->PassoEsqueleto();
    EXPECT_NEAR(grid->FaseEsqueleto(), 0.04, 1e-9);
    const QImage img = Imagem();
    EXPECT_FALSE(TemCor(img, grid->RetanguloCelula(1, 1), Paleta.Erro));  // no data rows
    EXPECT_TRUE(TemCor(img, grid->AreaDeDados(), Paleta.SuperficieAlt, 0));
    grid->SetCarregando(false);
    EXPECT_FALSE(grid->TimerCarregando()->isActive());
    EXPECT_EQ(grid->FaseEsqueleto(), 0);
    // sample mode has priority: no animation
    grid->SetDataSource(nullptr);
    grid->SetCarregando(true);
    grid->SetModoAmostra(true);
    EXPECT_FALSE(grid->TimerCarregando()->isActive());
}

TEST_F(Grade, VazioComBotaoEErroComTentarDeNovo)
{
    int vazio = 0, tentar = 0;
    // Counts only if the sender is this grid.
    grid->OnAcaoVazio = [&](TDBGridCv2* g) { vazio += g == grid; };
    grid->OnTentarDeNovo = [&](TDBGridCv2*) { ++tentar; };
    ds.Close();
    EXPECT_TRUE(grid->MostrandoVazio());
    grid->SetTextoAcaoVazio(QStringLiteral("Novo pedido"));
    grid->SetTextoErro(QStringLiteral("Sem conexão com o banco"));
    Imagem();
    ASSERT_FALSE(grid->BotaoVazio().isEmpty());
    ASSERT_FALSE(grid->BotaoErro().isEmpty());
    EXPECT_EQ(grid->BotaoErro().right(), grid->viewport()->width() - 1 - 10);
    EXPECT_EQ(grid->BotaoErro().top(), grid->AreaDeDados().top() + 4);
    Clicar(grid->BotaoVazio().center());
    Clicar(grid->BotaoErro().center());
    EXPECT_EQ(vazio, 1);
    EXPECT_EQ(tentar, 1);
    grid->OnTentarDeNovo = nullptr;
    // Both times the test paints before it reads the button rectangles. Without a handler the
    // retry button is not offered, though the error text remains.
    Imagem();
    EXPECT_TRUE(grid->BotaoErro().isEmpty());
}

TEST_F(Grade, SeloDeBuscaSomeDepoisDe1500ms)
{
    // A clock moved by hand: shown at 1000, the badge is still visible at 2500 and gone at 2600,
    // with no waiting. No events run here, so the hiding comes from the ticks and not from the
    // timer.
    qint64 agora = 1000;
    TDBGridCv2::DefinirFonteDeTicks([&] { return agora; });
    grid->DefinirBusca(QStringLiteral("xyz"), false);
    grid->MostrarSeloDeBusca();
    EXPECT_TRUE(grid->TimerBusca()->isActive());
    EXPECT_EQ(grid->TimerBusca()->interval(), 1600);
    const QRect selo = grid->RetanguloSeloDeBusca();
    ASSERT_FALSE(selo.isEmpty());
    EXPECT_EQ(selo.right(), grid->viewport()->width() - 1 - 12);
    EXPECT_TRUE(TemCor(Imagem(), selo, Paleta.Erro, 30));
    agora += 1500;
    EXPECT_TRUE(grid->SeloDeBuscaVisivel());
    agora += 100;  // the badge timer fires at 1600
    EXPECT_FALSE(grid->SeloDeBuscaVisivel());
    EXPECT_FALSE(TemCor(Imagem(), selo, Paleta.Erro, 30));
}

TEST_F(Grade, ColunasFixasSombraAoRolar)
{
    grid->Acrescentar(QStringLiteral("nome"), tcTexto, 200, QStringLiteral("Extra"));
    grid->SetColunasFixas(1);
    EXPECT_EQ(grid->ColunasFixasEfetivas(), 1);
    grid->SetDeslocamentoHorizontal(50);
    EXPECT_EQ(grid->RetanguloCelula(0, 0).left(), 0);
    // The scrolled column starts at 110, under the fixed one that covers 0 to 159; the rectangle
    // is not cut at that edge.
    EXPECT_EQ(grid->RetanguloCelula(1, 0).left(), 160 - 50);
    const QImage img = Imagem();
    // Pixel 161 is just right of the fixed column, where the shadow darkens a background that
    // would otherwise be the plain surface.
    EXPECT_NE(img.pixelColor(161, grid->RetanguloCelula(0, 2).top() + 3), ParaQColor(Paleta.Superficie));
}

TEST_F(Grade, DicaSoQuandoOTextoNaoCabe)
{
    EXPECT_TRUE(grid->TextoDaDicaDaCelula(0, 0, grid->RetanguloCelula(0, 0)).isEmpty());
    // The rectangle passed in decides whether the text fits, so a 40-pixel one forces the hint
    // without resizing the column.
    EXPECT_EQ(grid->TextoDaDicaDaCelula(0, 0, QRect(0, 0, 40, 40)), QStringLiteral("Cliente 0"));
    cNome->SetCampoSubtexto(QStringLiteral("status"));
    EXPECT_EQ(grid->TextoDaDicaDaCelula(0, 0, QRect(0, 0, 40, 40)), QStringLiteral("Cliente 0\r\nNOVO"));
    EXPECT_TRUE(grid->TextoDaDicaDaCelula(2, 0, QRect(0, 0, 400, 40)).isEmpty());
    EXPECT_TRUE(grid->TextoDaDicaDaCelula(99, 0, QRect(0, 0, 40, 40)).isEmpty());
}

TEST_F(Grade, PaginasMovemACorrentePelasLinhasVisiveis)
{
    const int pagina = grid->LinhasVisiveis();
    grid->RolarPaginas(1);
    // With 7 rows visible the current record goes from 1 to 8, one past those on screen, so the
    // top row must move too.
    EXPECT_EQ(ds.RecNo(), 1 + pagina);
    EXPECT_GE(grid->Topo(), 1);
    grid->RolarPaginas(10);
    EXPECT_EQ(ds.RecNo(), 30);
    // Ten pages would pass the end; the move stops at record 30 and the last page stays full.
    EXPECT_EQ(grid->Topo() + grid->LinhasVisiveis(), 30);
    grid->RolarPaginas(-100);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(grid->Topo(), 0);
}

TEST_F(Grade, FotoSemImagemPintaAIlustracao)
{
    TCacheImagensC cache;
    grid->SetImagens(&cache);
    TColunaGridCv2* foto = grid->Acrescentar(QStringLiteral("nome"), tcFoto, 60, QStringLiteral("Foto"));
    grid->SetColunasFixas(0);
    grid->SetDeslocamentoHorizontal(10000);
    const QRect cel = grid->RetanguloCelula(3, 0);
    ASSERT_FALSE(cel.isEmpty());
    EXPECT_EQ(foto->CacheEfetivo(), &cache);
    // The field holds plain text such as "Cliente 0", so there is no picture to show. The inset
    // leaves out the cell's edges, where a line could pass for the illustration.
    EXPECT_TRUE(TemCor(Imagem(), cel.adjusted(8, 4, -8, -4), Paleta.Borda, 4));
}

TEST_F(Grade, AmostraEmOutraTelaVoltaAoModoAnterior)
{
    QImage img(480, 300, QImage::Format_ARGB32);
    // Black makes any pixel that was not painted stand out from the header colour.
    img.fill(Qt::black);
    QPainter p(&img);
    grid->PintarAmostraEm(p, QRect(0, 0, 480, 300));
    p.end();
    EXPECT_FALSE(grid->ModoAmostra());
    EXPECT_EQ(img.pixelColor(300, 5), ParaQColor(Paleta.SuperficieArea));  // the header was painted
}

// Records in groups of three with the same "mesa": 0 to 2 are "Mesa 1", 3 to 5 are "Mesa 2". The
// grid is declared after the dataset and so is destroyed before it.
class GradeRepetida : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("mesa"), TipoCampo::Texto, 20);
        ds.AdicionarCampo(QStringLiteral("item"), TipoCampo::Texto, 20);
        ds.Open();
        for (int i = 0; i < 24; ++i)
            ds.AppendRecord({QStringLiteral("Mesa %1").arg(i / 3 + 1), QStringLiteral("Item %1").arg(i)});
        ds.First();
        grid.resize(300, 200);
        cMesa = grid.Acrescentar(QStringLiteral("mesa"), tcTexto, 120, QStringLiteral("Mesa"));
        cMesa->SetOcultarRepetidos(true);
        grid.Acrescentar(QStringLiteral("item"), tcTexto, 120, QStringLiteral("Item"));
        // Row 0 is current and its background is compared with the plain surface, so the highlight
        // has to be off.
        grid.SetRealcarCorrente(false);
        grid.SetDataSource(&ds);
        grid.show();
    }
    QImage Imagem() { return grid.viewport()->grab().toImage(); }
    ConjuntoDados ds;
    TDBGridCv2 grid;
    TColunaGridCv2* cMesa = nullptr;
};

TEST_F(GradeRepetida, RepetidosSemTextoESemSeparadorMasOTopoSempreMostra)
{
    QImage img = Imagem();
    const QRect r0 = grid.RetanguloCelula(0, 0), r1 = grid.RetanguloCelula(0, 1), r2 = grid.RetanguloCelula(0, 2);
    EXPECT_TRUE(TemCor(img, r0.adjusted(8, 2, -8, -2), Paleta.Texto, 40));
    EXPECT_FALSE(TemCor(img, r1.adjusted(8, 2, -8, -2), Paleta.Texto, 40));  // repeats the row above
    // rows of one group have no separator; the last of the group has one
    EXPECT_EQ(img.pixelColor(200, r0.bottom()), ParaQColor(Paleta.Superficie));
    EXPECT_EQ(img.pixelColor(200, r2.bottom()), ParaQColor(Paleta.Separador));
    grid.SetTopo(1);  // the top row repeats a record scrolled out: it still shows
    img = Imagem();
    // Rows count from the top of the view, so row 0 is now record 1, whose text was hidden a
    // moment ago.
    EXPECT_TRUE(TemCor(img, grid.RetanguloCelula(0, 0).adjusted(8, 2, -8, -2), Paleta.Texto, 40));
}

TEST(GradeAmostra, SemColunasMostraONomeETresLinhas)
{
    QWidget janela;
    janela.resize(400, 260);
    // Declared after its parent window, so it is destroyed first and the window does not try to
    // delete an object on the stack.
    TDBGridCv2 g(&janela);
    g.setObjectName(QStringLiteral("Pedidos"));
    g.setGeometry(0, 0, 400, 240);
    g.SetModoAmostra(true);
    janela.show();
    const QImage img = mesalto::teste::Retratar(&g, QStringLiteral("grid_amostra_sem_colunas"));
    EXPECT_EQ(img.pixelColor(390, 5), ParaQColor(Paleta.SuperficieArea));
    // This picture is of the whole grid, not the viewport, so everything sits 1 pixel lower. 5
    // pixels into the first sample row the highlight shows; 45 is 5 pixels into the second, which
    // is plain.
    EXPECT_EQ(img.pixelColor(390, 1 + 32 + 5), ParaQColor(Paleta.Halo));
    EXPECT_EQ(img.pixelColor(390, 1 + 32 + 45), ParaQColor(Paleta.Superficie));
    EXPECT_FALSE(g.MostrandoVazio());
}

} // namespace
