// The grid's input: thin bars and their thumbs, clicks that complete only on
// the pressed cell, keys and default actions, header sorting through the
// screen, the in-place editor, column sizing, header drag and the layout text.
#include "controles/grid/grid.h"

#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/paleta.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using dados::ConjuntoDados;
using dados::TipoCampo;

namespace {

// Shared setup for the tests below: a shown window with a five-column grid over 20 records filled
// in code, record 1 current. The helpers turn a column and a row in view into a viewport point, so
// the tests hold no pixel sums of their own for rows. Rows in view count from 0 and records from
// 1. The grid is a child of janela, which deletes it.
class Entrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Inteiro32);
        ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("valor"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("pronto"), TipoCampo::Booleano);
        ds.Open();
        // For i = 0 this gives 1, "Pedido 01", 0.0 and true. Later tests lean on that first
        // record: the editor must open with "Pedido 01", and its check starts out on.
        for (int i = 0; i < 20; ++i)
            ds.AppendRecord({i + 1, QStringLiteral("Pedido %1").arg(i + 1, 2, 10, QLatin1Char('0')), 10.0 * i, i % 2 == 0});
        ds.First();
        janela.resize(700, 500);
        grid = new TDBGridCv2(&janela);
        cCodigo = grid->Acrescentar(QStringLiteral("codigo"), tcValor, 70, QStringLiteral("Nº"));
        cCodigo->SetCasas(0);
        cNome = grid->Acrescentar(QStringLiteral("nome"), tcTexto, 260, QStringLiteral("Nome"));
        cValor = grid->Acrescentar(QStringLiteral("valor"), tcValor, 200, QStringLiteral("Valor"));
        cPronto = grid->Acrescentar(QStringLiteral("pronto"), tcCheck, 90, QStringLiteral("Pronto"));
        cAcoes = grid->Acrescentar({}, tcAcoes, 120, QStringLiteral("Ações"));
        cAcoes->Acoes().Acrescentar(icLapis, QStringLiteral("editar"), QStringLiteral("Editar"), {}, ebSutil);
        cAcoes->Acoes().Acrescentar(icLixeira, QStringLiteral("excluir"), QStringLiteral("Excluir"), {}, ebPerigo);
        grid->SetDataSource(&ds);
        grid->SetBarrasFinas(true);
        // ten whole rows under the header
        grid->setGeometry(10, 10, 480, 2 + grid->AlturaCabecalho() + 10 * grid->AlturaLinhaEfetiva() +
                                              grid->LarguraDaBarraFina());
        // Keeps just the action's name, so a test can compare which actions ran and in what order.
        grid->OnAcao = [this](TDBGridCv2*, TColunaGridCv2*, TAcaoGridCv2* a) { acoes << a->Nome; };
        janela.show();
        // Delivers the pending show and layout events, because the helpers read rectangles that
        // must come from a grid already laid out.
        QApplication::processEvents();
    }
    QPoint CentroDaCelula(int col, int linha) { return grid->RetanguloCelula(col, linha).center(); }
    void Clicar(const QPoint& pv, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(grid->viewport(), Qt::LeftButton, m, pv);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, m, pv);
    }
    // linha is the row in view, so Topo() is added to reach the record's index. An index past the
    // end gives a null rectangle, so two missing buttons would share one point.
    QPoint CentroDaAcao(int col, int linha, int indice)
    {
        QRect cel = grid->RetanguloCelula(col, linha);
        cel.setHeight(grid->AlturaLinhaEfetiva());
        return grid->RetangulosDasAcoes(col, grid->Topo() + linha, cel).value(indice).center();
    }
    // Presses, moves 8 pixels to the right and then goes to the target, leaving the button down so
    // that a test can look at the drag in progress. The caller must send the release. The moves
    // are built by hand to carry the left button as held, with NoButton as the cause because no
    // button changes during a move.
    void Arrastar(QWidget* w, QPoint de, QPoint para)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, de);
        QMouseEvent m1(QEvent::MouseMove, QPointF(de + QPoint(8, 0)), w->mapToGlobal(QPointF(de + QPoint(8, 0))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &m1);
        QMouseEvent m2(QEvent::MouseMove, QPointF(para), w->mapToGlobal(QPointF(para)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &m2);
    }

    QWidget janela;
    ConjuntoDados ds;
    TDBGridCv2* grid = nullptr;
    TColunaGridCv2 *cCodigo, *cNome, *cValor, *cPronto, *cAcoes;
    QStringList acoes;
};

TEST_F(Entrada, PolegarAoMeioPoeORegistroCincoNoTopo)
{
    ASSERT_EQ(grid->LinhasVisiveis(), 10);
    const QRect pol = grid->PolegarVertical();
    ASSERT_FALSE(pol.isEmpty());
    const QRect trilho = grid->TrilhoVertical();
    EXPECT_NEAR(pol.height(), trilho.height() / 2, 2);  // 10 of 20 in view
    // Half of the thumb's travel stands for half of the scroll range. With 20 records and 10 rows
    // in view the top can go from 0 to 10, so the drag must end on 5.
    const int meio = CursoDoPolegar(trilho, trilho.height()) / 2;
    QTest::mousePress(grid, Qt::LeftButton, {}, pol.center());
    QMouseEvent m(QEvent::MouseMove, QPointF(pol.center() + QPoint(0, meio)),
                  grid->mapToGlobal(QPointF(pol.center() + QPoint(0, meio))), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(grid, &m);
    EXPECT_EQ(grid->Topo(), 5);
    EXPECT_EQ(ds.RecNo(), 1);  // scrolling does not move the current record
    QTest::mouseRelease(grid, Qt::LeftButton, {}, pol.center() + QPoint(0, meio));
    // a press on the gutter below the thumb scrolls one page
    grid->SetTopo(0);
    // With the top back at 0 the thumb covers the upper half of the track, so a point near the
    // bottom falls on the gutter. A page is the 10 rows in view: the top goes from 0 to 10, which
    // is also the last position for 20 records.
    const QRect pol2 = grid->PolegarVertical();
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(pol2.center().x(), trilho.bottom() - 1));
    EXPECT_EQ(grid->Topo(), 10);
    teste::Retratar(grid, QStringLiteral("grid_barras_finas"));
}

TEST_F(Entrada, CliqueNaLinhaGuardaARolagemHorizontal)
{
    grid->SetDeslocamentoHorizontal(150);
    // The offset is read back instead of assuming 150, since what matters below is that it stays
    // the same, whatever value the grid settled on.
    const int desloc = grid->DeslocamentoHorizontal();
    ASSERT_GT(desloc, 0);
    // Row 3 in view with the top at 0 is record 4. The column clicked is another one, so a grid
    // that scrolled sideways to the clicked cell would show up here.
    Clicar(CentroDaCelula(2, 3));
    EXPECT_EQ(ds.RecNo(), 4);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(ds.RecNo(), 5);
    EXPECT_EQ(grid->DeslocamentoHorizontal(), desloc);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ds.RecNo(), 20);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(grid->DeslocamentoHorizontal(), desloc);
}

TEST_F(Entrada, AcaoSoComPressaoESolturaNaMesma)
{
    // With filling off the set widths hold: 70 + 120 + 80 + 90 + 120 = 480, the grid's own width,
    // which brings the actions column within reach of the mouse.
    grid->SetPreencherLargura(false);
    cNome->SetWidth(120);
    cValor->SetWidth(80);
    QApplication::processEvents();
    Clicar(CentroDaCelula(0, 0));
    const QPoint editar = CentroDaAcao(4, 0, 0), excluir = CentroDaAcao(4, 0, 1);
    ASSERT_NE(editar, excluir);
    // Press and release fall on different buttons of the same cell, so neither action may run. The
    // full click that follows must then leave exactly one name in the list.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, editar);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, excluir);
    EXPECT_TRUE(acoes.isEmpty());
    Clicar(excluir);
    EXPECT_EQ(acoes, QStringList{QStringLiteral("excluir")});
    // Enter: the first action that is not destructive; Delete: the first destructive one
    acoes.clear();
    // The styles given in SetUp decide both keys: "excluir" was added with ebPerigo, so Enter
    // passes over it and Delete picks it.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(acoes, (QStringList{QStringLiteral("editar"), QStringLiteral("excluir")}));
}

TEST_F(Entrada, CheckSoLeituraAindaAvisaOClique)
{
    int cliques = 0;
    cPronto->OnClick = [&](TColunaGridCv2*) { ++cliques; };
    cPronto->SetEditavel(true);
    grid->SetPreencherLargura(false);
    // Narrowing Nome puts the check column at 70 + 120 + 200 = 390, so its centre is visible and
    // can be clicked.
    cNome->SetWidth(120);
    QApplication::processEvents();
    Clicar(CentroDaCelula(3, 0));  // row 0 is current: the click toggles
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("pronto")).AsBoolean());
    EXPECT_EQ(cliques, 1);
    // Drops the pending change, so the field goes back to true. Without this the read-only check
    // below would start from false and prove nothing.
    ds.Cancel();
    cPronto->SetReadOnly(true);
    Clicar(CentroDaCelula(3, 0));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("pronto")).AsBoolean());
    EXPECT_EQ(cliques, 2);
}

TEST_F(Entrada, CabecalhoOrdenaSoPeloEventoDaTela)
{
    const QPoint titulo = grid->RetanguloCelula(1, -1).center();
    Clicar(titulo);
    EXPECT_EQ(grid->ColunaOrdenada(), nullptr);  // without OnOrdenar nothing changes
    QList<std::pair<TColunaGridCv2*, bool>> pedidos;
    // The earlier click without a handler must not count as the ascending turn, or the first
    // request recorded here would already be descending.
    grid->OnOrdenar = [&](TDBGridCv2*, TColunaGridCv2* c, bool cresc) { pedidos.append({c, cresc}); };
    Clicar(titulo);
    Clicar(titulo);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0], std::make_pair(cNome, true));
    EXPECT_EQ(pedidos[1], std::make_pair(cNome, false));
    EXPECT_TRUE(ds.IndexFieldNames().isEmpty());  // the grid never sorts the data itself
}

TEST_F(Entrada, EditorNaCelulaGravaTextoEValor)
{
    grid->SetEdicaoNaGrade(true);
    int mudancas = 0;
    grid->OnCelulaMudou = [&](TDBGridCv2*, TColunaGridCv2*) { ++mudancas; };
    // Makes the code column unfit for editing, so the editor opens on Nome, as the text read below
    // confirms.
    cCodigo->SetReadOnly(true);
    QTest::keyClick(grid, Qt::Key_Return);  // the row's default action comes first
    EXPECT_EQ(acoes, QStringList{QStringLiteral("editar")});
    // Column 4 is the actions column. While it exists Enter runs its default action, and once it
    // is gone the same key opens the editor. cAcoes must not be used after this.
    grid->RemoverColuna(4);
    QTest::keyClick(grid, Qt::Key_Return);
    QWidget* ed = grid->Editor();
    ASSERT_TRUE(ed && ed->isVisible());
    // The cast is unchecked and relies on a text column being edited in a QLineEdit. Both pointers
    // are used again after the editor closes and reopens, so the test also relies on the grid
    // reusing one widget.
    auto* linha = static_cast<QLineEdit*>(ed);
    EXPECT_EQ(linha->text(), QStringLiteral("Pedido 01"));
    linha->setText(QStringLiteral("Mesa 7"));
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Mesa 7"));
    EXPECT_EQ(mudancas, 1);
    // Escape drops what was typed
    QTest::keyClick(grid, Qt::Key_Return);
    linha->setText(QStringLiteral("nada"));
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Mesa 7"));
}

TEST(LarguraAposRedimensionar, DuasElasticasEm400)
{
    struct Caso {
        int nova, esperado;
        bool barra;
    };
    // The result is the width to store, not the one seen on screen. For 50, a stored 43 beside 300
    // takes 400 * 43 / 343 of the space, about 50 pixels. Asking for 200 keeps the old 100, unless
    // the last argument is true, and then the asked width is taken as it is.
    const Caso casos[] = {{50, 43, false}, {200, 100, false}, {100, 100, false}, {200, 200, true}};
    for (const Caso& c : casos)
        EXPECT_EQ(LarguraAposRedimensionar({100, 300}, {true, true}, 0, c.nova, 100, 400, c.barra), c.esperado)
            << c.nova;
    // without elastic columns every column is elastic
    EXPECT_EQ(LarguraAposRedimensionar({100, 300}, {false, false}, 0, 50, 100, 400, false), 43);
    // a fixed column beside elastic ones keeps its nova
    EXPECT_EQ(LarguraAposRedimensionar({100, 300}, {false, true}, 0, 60, 100, 400, false), 60);
}

TEST_F(Entrada, LayoutIdaEVoltaComOcultaEChavesRepetidas)
{
    // Two columns without a field and with the same title, so the layout text has to tell them
    // apart by itself. The title holds a semicolon, which is also the separator between items.
    TColunaGridCv2* a = grid->Acrescentar({}, tcTexto, 50, QStringLiteral("Obs;x"));
    TColunaGridCv2* b = grid->Acrescentar({}, tcTexto, 60, QStringLiteral("Obs;x"));
    grid->SetPreencherLargura(false);
    cValor->SetWidth(150);
    QApplication::processEvents();
    cValor->SetVisible(false);
    grid->SetDensidade(dnCompacta);
    // Items read as key=width,visible in column order. A column without a field uses # and its
    // title, with the semicolon turned into an underscore, and the second equal key gets ~2. The
    // hidden column keeps its 150 beside the 0.
    const QString texto = grid->LayoutAtual();
    EXPECT_EQ(texto.toStdString(), std::string("v1;densidade=compacta;codigo=70,1;nome=260,1;valor=150,0;pronto=90,1;#Ações=120,1;"
                                    "#Obs_x=50,1;#Obs_x~2=60,1"));
    // shuffle, then the text puts everything back
    grid->MoverColuna(0, 5);
    cValor->SetVisible(true);
    cValor->SetWidth(90);
    b->SetWidth(99);
    grid->SetDensidade(dnConfortavel);
    // The counter is attached after the shuffle, so it sees just AplicarLayout, which must restore
    // the layout without announcing a change.
    int avisos = 0;
    grid->OnLayoutMudou = [&](TDBGridCv2*) { ++avisos; };
    grid->AplicarLayout(texto);
    EXPECT_EQ(grid->LayoutAtual(), texto);
    // Both columns have the same title, so the order alone must bring back the right object: a is
    // the one 50 wide, b the one 60 wide.
    EXPECT_EQ(grid->Coluna(5), a);
    EXPECT_EQ(avisos, 0);
    cValor->SetVisible(true);
    EXPECT_EQ(cValor->Width(), 150);

    const QString antes = grid->LayoutAtual();
    // An unknown version, a text without a version and an empty text are refused as a whole, so
    // not even a valid codigo item is applied.
    for (const QString& ruim : {QStringLiteral("v2;codigo=10,1"), QStringLiteral("codigo=10,1"), QString()})
        grid->AplicarLayout(ruim);
    EXPECT_EQ(grid->LayoutAtual(), antes);
    // bad items are skipped, a density-only text switches the density
    grid->AplicarLayout(QStringLiteral("v1;lixo;naoexiste=5,1;codigo=abc,1;densidade=compacta"));
    EXPECT_EQ(grid->Densidade(), dnCompacta);
    // A width that is not a number leaves the column as it was, at 70.
    EXPECT_EQ(cCodigo->Width(), 70);
}

TEST_F(Entrada, ArrasteDeCabecalhoMoveEAutoRola)
{
    grid->SetPreencherLargura(false);
    QApplication::processEvents();
    int movidas = 0;
    grid->OnColumnMoved = [&](TDBGridCv2*, int, int) { ++movidas; };
    QWidget* vp = grid->viewport();
    // onto the gap right after itself: nothing moves
    const QRect nome = grid->RetanguloCelula(1, -1);
    // The target is still inside Nome, on its right half, which means the gap after it. Dropping
    // there would put the column where it already is, so no move is reported.
    Arrastar(vp, nome.center(), QPoint(nome.right() - 4, nome.center().y()));
    EXPECT_TRUE(grid->ArrastandoTitulo());
    EXPECT_FALSE(grid->RetanguloFantasma().isEmpty());
    teste::Retratar(grid, QStringLiteral("grid_arraste_cabecalho"));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(nome.right() - 4, nome.center().y()));
    EXPECT_EQ(movidas, 0);
    EXPECT_EQ(grid->Coluna(1), cNome);
    EXPECT_EQ(grid->ColunaOrdenada(), nullptr);
    // onto the first column's left half: Nome goes first
    Arrastar(vp, nome.center(), QPoint(5, nome.center().y()));
    // x = 5 is on the left half of the 70 pixel code column, so the drop goes before it. The old
    // rectangle of Nome still holds because the first drag moved nothing.
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(5, nome.center().y()));
    EXPECT_EQ(grid->Coluna(0), cNome);
    EXPECT_EQ(movidas, 1);
    // held at the right edge it scrolls a column per tick; Escape cancels
    const QRect cab = grid->RetanguloCelula(0, -1);
    Arrastar(vp, cab.center(), QPoint(vp->width() - 3, cab.center().y()));
    // The ticks are called directly instead of waiting for the timer. The columns add up to 740 in
    // a grid 480 wide, so four steps of a column are enough to reach the end.
    for (int i = 0; i < 4; ++i)
        grid->RolarDuranteArraste();
    EXPECT_EQ(grid->DeslocamentoHorizontal(), grid->horizontalScrollBar()->maximum());
    EXPECT_TRUE(grid->TimerArraste()->isActive());
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(grid->ArrastandoTitulo());
    EXPECT_FALSE(grid->TimerArraste()->isActive());
    EXPECT_EQ(grid->Coluna(0), cNome);
}

TEST_F(Entrada, LarguraIdealNoLimite)
{
    ds.Edit();
    // Fills the field to its size of 40 with a wide letter, so the text needs more room than the
    // limit and the limit decides the width.
    ds.FieldByName(QStringLiteral("nome")).SetValue(QString(40, QLatin1Char('W')));
    ds.Post();
    // A limit of 0 falls back to 400 scaled pixels, while a positive limit is used as given.
    EXPECT_EQ(grid->LarguraIdeal(cNome, 0), Escalar(400));
    EXPECT_EQ(grid->LarguraIdeal(cNome, 150), 150);
    const int check = grid->LarguraIdeal(cPronto, 0);
    EXPECT_GE(check, Escalar(16) + 2 * Escalar(8) + Escalar(2));
    // a double click on a header's right edge fits the column
    cCodigo->SetWidth(200);
    QApplication::processEvents();
    // The grip is at the header's last pixel. The column was widened to 200 first, so that fitting
    // it has something to take away.
    const QRect r = grid->RetanguloCelula(0, -1);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.right(), r.center().y()));
    EXPECT_EQ(cCodigo->Width(), grid->LarguraIdeal(cCodigo, 0));
    EXPECT_LT(cCodigo->Width(), 200);
}

} // namespace
