// The grid's footer totals and refresh, marks by key over filters and sorts,
// the copied text and the type-ahead search.
#include "controles/grid/grid.h"

#include "controles/foundation/fator_janela.h"
#include "controles/foundation/paleta.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using dados::ConjuntoDados;
using dados::TipoCampo;

namespace {

// Five records with uneven data on purpose: nulls in total, text mixed with numbers in misto,
// several truth words in pago and a tab inside a name. The field pago has no column at first, so
// tests can read it as a plain field or add a check column for it.
class Rodape : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Texto, 10);
        ds.AdicionarCampo(QStringLiteral("cliente"), TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("total"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("misto"), TipoCampo::Texto, 10);
        ds.AdicionarCampo(QStringLiteral("pago"), TipoCampo::Texto, 5);
        ds.Open();
        // total: null in two rows; misto: text before the first number
        const QVariant nulo;
        // The non-null totals are 10, 30 and 20, so sum 60, count 3 and mean 20. The numbers in
        // misto are 7, 4.5 and 12, with text in the first and fourth rows.
        ds.AppendRecord({QStringLiteral("A1"), QStringLiteral("Ana Souza"), 10.0, QStringLiteral("abc"), QStringLiteral("S")});
        ds.AppendRecord({QStringLiteral("A2"), QStringLiteral("Bruno Lima"), nulo, QStringLiteral("7"), QStringLiteral("sim")});
        ds.AppendRecord({QStringLiteral("A3"), QStringLiteral("Carla Dias"), 30.0, QStringLiteral("4,5"), QStringLiteral("N")});
        ds.AppendRecord({QStringLiteral("A4"), QStringLiteral("Clara Nunes"), nulo, QStringLiteral("x"), nulo});
        ds.AppendRecord({QStringLiteral("A5"), QStringLiteral("Diego\tAlves"), 20.0, QStringLiteral("12"), QStringLiteral("V")});
        ds.First();
        janela.resize(620, 300);
        grid = new TDBGridCv2(&janela);
        grid->setGeometry(10, 10, 600, 260);
        // The marks column is bound to codigo, so a mark is kept under a key such as "A1" and not
        // under a row number. This is what lets marks outlive filters and sorts.
        cMarca = grid->Acrescentar(QStringLiteral("codigo"), tcMarcado, 36, QStringLiteral("Sel"));
        cCliente = grid->Acrescentar(QStringLiteral("cliente"), tcTexto, 180, QStringLiteral("Cliente"));
        cTotal = grid->Acrescentar(QStringLiteral("total"), tcValor, 110, QStringLiteral("Total"));
        cMisto = grid->Acrescentar(QStringLiteral("misto"), tcTexto, 90, QStringLiteral("Misto"));
        grid->SetDataSource(&ds);
        janela.show();
        QApplication::processEvents();
    }
    // The tick source is static and shared by the grids. The search test sets one that refers to a
    // local variable, so it must be taken out before the next test.
    void TearDown() override { TDBGridCv2::DefinirFonteDeTicks(nullptr); }

    QWidget janela;
    ConjuntoDados ds;
    TDBGridCv2* grid = nullptr;
    TColunaGridCv2 *cMarca, *cCliente, *cTotal, *cMisto;
};

TEST_F(Rodape, ResumosPorTipoSemNulosEMinimoDoPrimeiroNumero)
{
    struct Caso {
        TColunaGridCv2* col;
        TResumoGridCv2 resumo;
        double esperado;
    };
    const Caso casos[] = {
        {cTotal, rsSoma, 60},      {cTotal, rsContagem, 3}, {cTotal, rsMedia, 20},  // nulls are not counted
        {cTotal, rsMinimo, 10},    {cTotal, rsMaximo, 30},
        {cMisto, rsMinimo, 4.5},   // the first rows are text: min starts from the first number, not 0
        {cMisto, rsMaximo, 12},    {cMisto, rsContagem, 5}, // text rows count
        {cMisto, rsMedia, 23.5 / 3},
    };
    // One column is used for several summaries in turn, so changing the type must give a new
    // result without the data changing.
    for (const Caso& c : casos) {
        c.col->SetResumo(c.resumo);
        EXPECT_DOUBLE_EQ(grid->ValorDoResumo(c.col), c.esperado) << c.col->FieldName().toStdString() << " " << c.resumo;
    }
    TResumoCalculadoGridCv2 t;
    EXPECT_EQ(ValorDoResumoCalculado(t, rsMinimo), 0);  // nothing counted
    // The row without a number carries a 0 that must not enter the limits. After the -3 both
    // limits are -3, whereas counting that 0 would leave the maximum at 0.
    AcumularResumo(t, false, 0);
    AcumularResumo(t, true, -3);
    EXPECT_EQ(t.Minimo, -3);
    EXPECT_EQ(t.Maximo, -3);
}

TEST_F(Rodape, LinhasQueContamPelaMarcaEPeloCampo)
{
    cTotal->SetResumo(rsSoma);
    cTotal->SetResumoDe(reMarcados);
    EXPECT_EQ(grid->ValorDoResumo(cTotal), 0);  // no marks: 0
    grid->Marcar(QStringLiteral("A1"), true);
    grid->Marcar(QStringLiteral("A3"), true);
    // A1 has 10 and A3 has 30, so the marked rows add up to 40.
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 40);

    // the truth words of a text field, null is off
    cTotal->SetResumoDe(reCampoMarcado);
    cTotal->SetCampoResumo(QStringLiteral("pago"));
    // "S" and "V" bring 10 and 20, and "sim" counts but adds a null. "N" and null are off.
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 30);  // S, sim (null total), V
    // a check column with its own "on" value decides instead
    TColunaGridCv2* cPago = grid->Acrescentar(QStringLiteral("pago"), tcCheck, 40, QStringLiteral("Pago"));
    // Here 30 comes from the single row A3, and not from 10 + 20 as before. The equal totals come
    // from different rows.
    cPago->SetValorMarcado(QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 30);  // only A3
    // no field named and no check column: every row counts
    grid->RemoverColuna(4);
    // An empty name means that no field decides, so the sum covers the five rows. A name that does
    // not exist is another case and counts none, giving 0.
    cTotal->SetCampoResumo({});
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 60);
    cTotal->SetCampoResumo(QStringLiteral("naoexiste"));
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 0);
}

TEST_F(Rodape, TextosFormatoEUmaLinha)
{
    cTotal->SetResumo(rsSoma);
    cTotal->SetRotuloResumo(QStringLiteral("Soma"));
    cMisto->SetResumo(rsContagem);
    EXPECT_EQ(grid->TextoDoResumo(cTotal), QStringLiteral("60,00"));
    // The pattern is written with a point for decimals and a comma for thousands, while the text
    // comes out with the local decimal comma.
    cTotal->SetFormatoResumo(QStringLiteral("#,##0.0"));
    EXPECT_EQ(grid->TextoDoResumo(cTotal), QStringLiteral("60,0"));
    cTotal->SetFormatoResumo(QStringLiteral("   "));  // blanks: by type
    EXPECT_EQ(grid->TextoDoResumo(cTotal), QStringLiteral("60,00"));
    // A column without a label uses its title, as Misto does, and the count is shown without
    // decimals. TextoDoResumo gives the bare value, and the labels are added when the line is put
    // together.
    EXPECT_EQ(grid->TextoDoRodape(), QStringLiteral("Soma: 60,00     Misto: 5"));
    // The handler leaves the text as it came, so the signature that tells whether the footer
    // changed must equal the plain text.
    grid->OnTextoRodape = [](TDBGridCv2*, QString&) {};
    EXPECT_EQ(grid->AssinaturaDoRodape(), grid->TextoDoRodape());
}

TEST_F(Rodape, UmaAtualizacaoPorRajadaERepinturaSoQuandoMuda)
{
    cTotal->SetResumo(rsSoma);
    grid->SetMostrarRodape(true);
    QApplication::processEvents();
    // Read after the first paint has settled, so the counts below are differences from this point.
    const int recalculos = grid->Recalculos(), repinturas = grid->RepinturasDoRodape();
    // Five inserts in a row should ask for a single refresh. Each adds 1.0, which takes the sum
    // from 60 to 65.
    for (int i = 0; i < 5; ++i)
        ds.AppendRecord({QStringLiteral("B%1").arg(i), QStringLiteral("Novo"), 1.0, QString(), QString()});
    EXPECT_TRUE(grid->Pendente(mgRodape));
    EXPECT_EQ(grid->Recalculos(), recalculos);  // nothing walked yet
    QApplication::processEvents();
    EXPECT_EQ(grid->Recalculos(), recalculos + 1);
    EXPECT_EQ(grid->RepinturasDoRodape(), repinturas + 1);
    // Reading the value here must use the totals already worked out. Another walk would make the
    // count after Refresh one too many.
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 65);
    // a refresh whose text stays the same repaints nothing
    ds.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(grid->Recalculos(), recalculos + 2);
    EXPECT_EQ(grid->RepinturasDoRodape(), repinturas + 1);
}

TEST_F(Rodape, EditandoGuardaOsTotaisEAVistaFicaNoLugar)
{
    cTotal->SetResumo(rsSoma);
    ds.SetRecNo(4);
    const int topo = grid->Topo();
    // Working out the sum goes over the rows, and neither the current record nor the top row may
    // move because of it.
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 60);
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(grid->Topo(), topo);
    ds.Edit();
    ds.FieldByName(QStringLiteral("total")).SetValue(100.0);
    // Tells the grid directly that the data changed while a row is in edit. The totals are marked
    // as stale and the old 60 is kept until the row is posted.
    grid->DadosMudaram();
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 60);  // not walked while editing
    EXPECT_TRUE(grid->TotaisSujos());
    ds.Post();
    // The edited record had a null total, so posting 100 takes the sum from 60 to 160.
    EXPECT_DOUBLE_EQ(grid->ValorDoResumo(cTotal), 160);
}

// The band is reserved in scaled pixels: a window's new factor reserves it
// again, so it neither hangs below the grid nor leaves a gap under it.
TEST_F(Rodape, NovoFatorReservaORodapeDeNovo)
{
    cTotal->SetResumo(rsSoma);
    grid->SetMostrarRodape(true);
    // The factors are in thousandths and go up, down and back to the start, so the band is
    // measured both after growing and after shrinking.
    for (quintptr milesimos : {1000u, 1500u, 800u, 1000u}) {
        SCOPED_TRACE(milesimos);
        // The first round sends nothing when the window is already at 1.0. The last one does send
        // 1000, because the factor is then 0.8.
        if (milesimos != 1000u || FatorJanelaDe(grid) != 1.0)
            EnviarMensagem(grid, WM_DEFINIRFATORJANELA, milesimos);
        QApplication::processEvents();
        // Stays in force to the end of the round, so the heights asked for below are scaled by the
        // same factor that was sent to the grid.
        EscopoFatorCorrente escopo(grid, milesimos / 1000.0);
        const QRect banda = grid->RetanguloRodape();
        EXPECT_EQ(banda.height(), grid->AlturaRodape());
        EXPECT_EQ(banda.bottom(), grid->rect().bottom() - 1);
    }
}

TEST_F(Rodape, RetratoDoRodape)
{
    cTotal->SetResumo(rsSoma);
    cMisto->SetResumo(rsMaximo);
    grid->SetMostrarRodape(true);
    grid->SetBarrasFinas(true);
    QApplication::processEvents();
    QApplication::processEvents();  // the refresh posted by the first paint
    EXPECT_FALSE(grid->TotaisSujos());
    const QImage img = teste::Retratar(grid, QStringLiteral("grid_rodape"));
    const QRect banda = grid->RetanguloRodape();
    ASSERT_FALSE(banda.isEmpty());
    // The point 3 pixels from the left lies on the band's background, away from the text, so its
    // colour shows that the band was painted.
    EXPECT_EQ(img.pixelColor(banda.left() + 3, banda.center().y()), ParaQColor(Paleta.SuperficieArea));
    // the sum is drawn under its column
    const QRect cel = grid->RetanguloCelula(2, 0).translated(grid->viewport()->geometry().topLeft());
    // Looking for one dark pixel proves that the sum was drawn under its column without tying the
    // test to a font. The scan starts 2 pixels below the top to stay off the band's edge.
    bool escuro = false;
    for (int x = cel.left(); x <= cel.right() && !escuro; ++x)
        for (int y = banda.top() + 2; y < banda.bottom(); ++y)
            if (img.pixelColor(x, y).lightness() < 120)
                escuro = true;
    EXPECT_TRUE(escuro);
    EXPECT_FALSE(grid->CalhaVertical().isEmpty());
}

// Columns wider than the grid with the native bars: the horizontal bar sits
// under the footer, never over it, in both bar styles.
TEST_F(Rodape, RodapeNaoFicaSobABarraHorizontalQuandoAsColunasTransbordam)
{
    cTotal->SetResumo(rsSoma);
    // The columns now add up to 36 + 420 + 110 + 200 = 766 in a grid 600 wide, so a horizontal bar
    // is needed.
    cCliente->SetWidth(420);
    cMisto->SetWidth(200);
    grid->SetMostrarRodape(true);
    for (bool finas : {false, true}) {
        SCOPED_TRACE(finas ? "thin bars" : "native bars");
        grid->SetBarrasFinas(finas);
        QApplication::processEvents();
        QApplication::processEvents();
        const QRect banda = grid->RetanguloRodape();
        const QRect vp = grid->viewport()->geometry();
        ASSERT_FALSE(banda.isEmpty());
        EXPECT_EQ(banda.height(), grid->AlturaRodape());
        const QImage img = teste::Retratar(grid, finas ? QStringLiteral("grid_rodape_transborda_finas")
                                                       : QStringLiteral("grid_rodape_transborda"));
        if (!finas) {
            const QScrollBar* hb = grid->horizontalScrollBar();
            ASSERT_TRUE(hb->isVisible()) << "the columns overflow";
            // The bar's position is mapped to the grid, since its parent may be another widget and
            // its own geometry would not compare with the band.
            const QRect barra(hb->mapTo(grid, QPoint(0, 0)), hb->size());
            EXPECT_FALSE(banda.intersects(barra));
            EXPECT_LT(banda.bottom(), barra.top());
            // From top to bottom come the viewport, the band and the bar. QRect's bottom is the
            // last row inside it, so + 1 means that the two touch without a gap.
            EXPECT_EQ(banda.top(), vp.bottom() + 1);
        } else {
            const QRect calha = grid->CalhaHorizontal();
            ASSERT_FALSE(calha.isEmpty());
            // With thin bars the band stays at the grid's bottom edge, and the gutter must keep
            // clear of it.
            EXPECT_FALSE(banda.intersects(calha));
            EXPECT_EQ(banda.bottom(), grid->rect().bottom() - 1);
        }
        EXPECT_EQ(img.pixelColor(banda.left() + 3, banda.center().y()), ParaQColor(Paleta.SuperficieArea));
        // the sum drawn under its column, inside the band
        const QRect cel = grid->RetanguloCelula(2, 0).translated(vp.topLeft());
        bool escuro = false;
        // The sideways range is cut to the band, because a column that overflows can reach past it
        // and its pixels there would belong to something else.
        for (int x = std::max(cel.left(), banda.left()); x <= std::min(cel.right(), banda.right()) && !escuro; ++x)
            for (int y = banda.top() + 2; y < banda.bottom(); ++y)
                if (img.pixelColor(x, y).lightness() < 120)
                    escuro = true;
        EXPECT_TRUE(escuro);
    }
}

// ---- marks -------------------------------------------------------------------------

TEST_F(Rodape, SelecaoUnicaEMudancaDeSelecao)
{
    QStringList avisos;
    grid->OnMarcar = [&](TDBGridCv2*, const QString& k, bool m) { avisos << k + (m ? "+" : "-"); };
    grid->SetSelecao(seUnica);
    grid->Marcar(QStringLiteral("A1"), true);
    grid->Marcar(QStringLiteral("A2"), true);
    // In single selection a new mark takes the place of the old one, so A1 is gone without a call
    // to unmark it.
    EXPECT_EQ(grid->ChavesMarcadas(), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(avisos, (QStringList{"A1+", "A2+"}));  // the cleared A1 is not told
    grid->Marcar(QString(), true);                       // an empty key is never stored
    EXPECT_EQ(grid->QuantidadeMarcada(), 1);

    grid->SetSelecao(seMultipla);
    grid->SetSelecao(seUnica);  // one mark: kept
    EXPECT_EQ(grid->QuantidadeMarcada(), 1);
    grid->SetSelecao(seMultipla);
    grid->Marcar(QStringLiteral("A4"), true);
    avisos.clear();
    grid->SetSelecao(seUnica);  // two marks: both cleared
    EXPECT_EQ(grid->QuantidadeMarcada(), 0);
    // When the change of mode clears the marks, each one is told. This differs from the silent
    // replacement above.
    EXPECT_EQ(avisos.size(), 2);
    grid->SetSelecao(seNenhuma);
    // With selection turned off the call is accepted and stores nothing.
    grid->Marcar(QStringLiteral("A1"), true);
    EXPECT_EQ(grid->QuantidadeMarcada(), 0);
}

TEST_F(Rodape, TresEstadosSobreAsLinhasFiltradas)
{
    // The comparison keeps Ana, Bruno and Carla. "Clara Nunes" is longer than "Clara" and so sorts
    // after it, which leaves it out.
    ds.DefinirFiltro(QStringLiteral("tela"), [](const dados::Registro& r) {
        return r.valor(QStringLiteral("cliente")).toString() < QStringLiteral("Clara");
    });
    EXPECT_EQ(ds.RecordCount(), 3);
    grid->TitleClick(cMarca);  // marks the three in view
    EXPECT_EQ(grid->QuantidadeMarcada(), 3);
    EXPECT_EQ(grid->EstadoDosMarcados(), TDBGridCv2::emTodos);
    ds.RemoverFiltro(QStringLiteral("tela"));
    // The state is measured against the rows in view: three marks were all of them under the
    // filter and are part of five without it.
    EXPECT_EQ(grid->EstadoDosMarcados(), TDBGridCv2::emParcial);
    // the header box shows the partial state: a bar, not a tick
    const QImage img = teste::Retratar(grid, QStringLiteral("grid_marcas"));
    const QRect cab = grid->RetanguloCelula(0, -1).translated(grid->viewport()->geometry().topLeft());
    EXPECT_EQ(img.pixelColor(cab.center()), ParaQColor(Paleta.Acento));
    grid->Marcar(QStringLiteral("A4"), true);
    grid->Marcar(QStringLiteral("A5"), true);
    // Hides A5, which is marked. The four rows left are all marked, so the state is still complete
    // although there are five marks.
    ds.DefinirFiltro(QStringLiteral("tela"), [](const dados::Registro& r) {
        return r.valor(QStringLiteral("codigo")).toString() != QStringLiteral("A5");
    });
    EXPECT_EQ(grid->EstadoDosMarcados(), TDBGridCv2::emTodos);
    grid->TitleClick(cMarca);  // clears every mark, the hidden A5's too
    EXPECT_EQ(grid->QuantidadeMarcada(), 0);
    EXPECT_EQ(grid->EstadoDosMarcados(), TDBGridCv2::emNenhum);
}

TEST_F(Rodape, IntervaloComShiftEDepoisDeReordenar)
{
    ds.SetRecNo(2);
    grid->AlternarMarca(cMarca, false);
    ds.SetRecNo(4);
    // The second argument stands for Shift. The first call left the anchor on record 2, so this
    // one marks records 2 to 4.
    grid->AlternarMarca(cMarca, true);
    QStringList marcadas = grid->ChavesMarcadas();
    // The keys are sorted before comparing, so the test does not depend on the order in which the
    // grid returns them.
    marcadas.sort();
    EXPECT_EQ(marcadas, (QStringList{"A2", "A3", "A4"}));
    // shift on the anchor row itself toggles it
    grid->DesmarcarTodos();
    ds.SetRecNo(2);
    grid->AlternarMarca(cMarca, false);  // anchor A2 at record 2
    grid->AlternarMarca(cMarca, true);
    EXPECT_EQ(grid->QuantidadeMarcada(), 0);
    grid->AlternarMarca(cMarca, false);
    // re-sorted: record 2 now holds another key, so shift toggles only the clicked row
    ds.SetIndexFieldNames(QStringLiteral("codigo DESC"));
    // In descending order record 5 is A1 and record 2 is A4. An anchor trusted by number alone
    // would mark A4 to A1, so the grid must notice that the key there is no longer A2.
    ds.SetRecNo(5);
    grid->AlternarMarca(cMarca, true);
    marcadas = grid->ChavesMarcadas();
    marcadas.sort();
    EXPECT_EQ(marcadas, (QStringList{"A1", "A2"}));
}

TEST_F(Rodape, CopiaComTabulacoesEClipboardIntocadoSemNada)
{
    ds.Edit();
    // Holds both kinds of line break. In the copied text each one must become a single space,
    // "\r\n" included, or the row would split when pasted.
    ds.FieldByName(QStringLiteral("misto")).SetValue(QStringLiteral("a\r\nb\nc"));
    ds.Post();
    ds.Locate(QStringLiteral("codigo"), QStringLiteral("A5"));
    grid->Marcar(QStringLiteral("A1"), true);
    grid->Marcar(QStringLiteral("A5"), true);
    // Marked rows are copied in row order, with the header line first and no line break at the
    // end. The marks column is left out, and the tab inside Diego's name becomes a space so that
    // it does not open a new column.
    EXPECT_EQ(grid->TextoParaCopiar(true), QStringLiteral("Cliente\tTotal\tMisto\r\n"
                                                          "Ana Souza\t10,00\ta b c\r\n"
                                                          "Diego Alves\t20,00\t12"));
    grid->SetCopiarCabecalho(false);
    EXPECT_EQ(grid->TextoParaCopiar(false), QStringLiteral("Diego Alves\t20,00\t12"));  // the current row

    // without a marks column the current row is copied
    grid->RemoverColuna(0);
    ds.First();
    EXPECT_EQ(grid->TextoParaCopiar(true), QStringLiteral("Ana Souza\t10,00\ta b c"));
    // The key came from the marks column. Without that column the record number takes its place,
    // here "1".
    EXPECT_EQ(grid->ChaveDaLinha(nullptr), QStringLiteral("1"));

    QApplication::clipboard()->setText(QStringLiteral("antes"));
    ds.Close();
    grid->SetCopiarCabecalho(false);
    // With the dataset closed there is nothing to copy, and the text placed there before must
    // survive instead of being replaced by an empty one.
    grid->CopiarParaClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    ds.Open();
}

TEST_F(Rodape, BuscaDigitadaExpiraDepoisDaPausa)
{
    qint64 agora = 1000;
    // Replaces the clock with a variable, so the pause is made by adding to it and the test does
    // not wait.
    TDBGridCv2::DefinirFonteDeTicks([&] { return agora; });
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C);
    // "c" alone would stop at Carla, the first match. The second letter has to join the first,
    // because "cl" is what leads to Clara.
    QTest::keyClick(grid, Qt::Key_L);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("Clara Nunes"));
    EXPECT_EQ(grid->BuscaAtual(), QStringLiteral("cl"));
    EXPECT_TRUE(grid->BuscaAchou());
    // After 1501 ms the typed text has expired, so the next key starts again with "b" instead of
    // making "clb".
    agora += 1501;
    QTest::keyClick(grid, Qt::Key_B);
    EXPECT_EQ(grid->BuscaAtual(), QStringLiteral("b"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("cliente")).AsString(), QStringLiteral("Bruno Lima"));
    // "bz" matches no client. The failed letter stays in the search text, so Backspace removes
    // just that letter and leaves "b".
    QTest::keyClick(grid, Qt::Key_Z);
    EXPECT_FALSE(grid->BuscaAchou());
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid->BuscaAtual(), QStringLiteral("b"));
    // space marks the current row and is not typed into the search
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(grid->EstaMarcado(QStringLiteral("A2")));
    EXPECT_EQ(grid->BuscaAtual(), QStringLiteral("b"));
    // with editing on, typing goes to the cell editor
    grid->SetEdicaoNaGrade(true);
    // The letter opens the editor in the cell, and the search text must stay as it was.
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(grid->BuscaAtual(), QStringLiteral("b"));
    ASSERT_TRUE(grid->Editor() && grid->Editor()->isVisible());
}

} // namespace
