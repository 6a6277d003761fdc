// Columns as wide as what they show: the classic grid sets each shown column
// from its title and every row, in the font the rows are painted in, and again
// when rows arrive; the newer grid measures a column over every row, not only
// those in view.
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using dados::ConjuntoDados;
using dados::TipoCampo;

namespace {

// The three strings grow in width. kMaisLarga starts with the whole of kCelulaLarga, so it is the
// wider of the two in whatever font the platform picks.
const QString kTituloLargo = QStringLiteral("Observação para a cozinha");
const QString kCelulaLarga = QStringLiteral("Pizza de quatro queijos com borda recheada");
const QString kMaisLarga = QStringLiteral("Pizza de quatro queijos com borda recheada e catupiry extra");

// One dataset of four fields and two rows feeds a grid only 300 pixels wide, so full-width columns
// cannot all be in view. The tests call LargurasPeloConteudo themselves; SetUp leaves the columns
// at the widths they had before it.
class LargurasClassicas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Inteiro32).SetDisplayLabel(QStringLiteral("Cód."));
        ds.AdicionarCampo(QStringLiteral("descricao"), TipoCampo::Texto, 200).SetDisplayLabel(QStringLiteral("Descrição"));
        ds.AdicionarCampo(QStringLiteral("obs"), TipoCampo::Texto, 80).SetDisplayLabel(kTituloLargo);
        ds.AdicionarCampo(QStringLiteral("interno"), TipoCampo::Texto, 80).SetDisplayLabel(QStringLiteral("Interno"));
        ds.Open();
        // Values follow the order of the AdicionarCampo calls. The widest description sits in the
        // second row, so measuring the first row alone would fail, and the field that gets hidden
        // holds the longest text in both rows.
        ds.AppendRecord({1, QStringLiteral("Suco"), QStringLiteral("sem gelo"), kMaisLarga});
        ds.AppendRecord({2, kCelulaLarga, QString(), kMaisLarga});
        ds.First();
        grade.resize(300, 200);
        grade.SetDataSource(&ds);
        grade.setSelectionBehavior(QAbstractItemView::SelectRows);
        auto colunas = grade.ColunasGrade();
        // Only "interno" is hidden. It keeps index 3 in the model, so the tests loop over columns
        // 0 to 2 and look at 3 apart.
        for (auto& c : colunas)
            c.Visivel = c.Campo != QLatin1String("interno");
        grade.AplicarColunasGrade(colunas);
        grade.show();
        // Pending show and layout events run here, so the viewport width that a test compares with
        // is the laid-out one.
        QApplication::processEvents();
    }
    int Largura(int c) const { return grade.columnWidth(c); }
    // Every row reads whole in `fonte` as the cells paint it (2 in from each side).
    bool LinhasInteiras(int c, const QFont& fonte) const
    {
        const QFontMetrics fm(fonte);
        for (int r = 0; r < grade.model()->rowCount(); ++r) {
            const QString t = grade.model()->index(r, c).data().toString();
            // elidedText returns its input unchanged when it fits, so any difference means that
            // the cell would be cut. An empty text passes at once, as in rows whose "obs" is null.
            if (fm.elidedText(t, Qt::ElideRight, Largura(c) - 4) != t)
                return false;
        }
        return true;
    }
    // The title fits inside the header's margins in bold: the header paints
    // the sections of a selected row so, and a sorted column's title always.
    bool TituloInteiro(int c) const
    {
        // Starting from the model's own header font keeps a title's size and family; bold is then
        // forced whether or not the column is sorted, which asks for the widest case.
        QFont f = grade.model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        f.setBold(true);
        const int margem = grade.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grade.horizontalHeader());
        return QFontMetrics(f).horizontalAdvance(grade.model()->headerData(c, Qt::Horizontal).toString()) + 2 * margem <=
               Largura(c);
    }
    QFont Negrito() const
    {
        QFont f = grade.font();
        f.setBold(true);
        return f;
    }

    // Members are destroyed in reverse order, so the grid goes before the dataset it points to.
    // Swapping these two lines would leave it holding a dead pointer during its destruction.
    ConjuntoDados ds;
    TDBGridC grade;
};

TEST_F(LargurasClassicas, CadaColunaMostraSeuTituloESuasLinhasInteiros)
{
    const int interno = Largura(3);
    grade.LargurasPeloConteudo();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(TituloInteiro(c)) << c;
        EXPECT_TRUE(LinhasInteiras(c, grade.font())) << c;
    }
    // The row text plus 10 pixels still leaves room to spare, which shows that the wider of title
    // and rows wins, not the rows alone.
    EXPECT_LT(QFontMetrics(grade.font()).horizontalAdvance(QStringLiteral("sem gelo")) + 10, Largura(2))
        << "the wide title, not the row, sets the column";
    EXPECT_EQ(Largura(3), interno) << "a hidden column is left alone";
    // This is the control for the bold test: the width that fits the regular font fails in bold,
    // so passing there needs a measure really taken in bold.
    EXPECT_FALSE(LinhasInteiras(1, Negrito())) << "the fixture's wide cell needs more room in bold";
    EXPECT_GT(grade.horizontalHeader()->length(), grade.viewport()->width()) << "the grid scrolls sideways to them";
    // Interactive mode means the measured widths are a starting point that the user can still
    // drag.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grade.horizontalHeader()->sectionResizeMode(c), QHeaderView::Interactive) << c;
}

// Rows a screen paints bold are measured bold; a sorted column's bold title
// with its arrow reads whole; the elastic column takes the room over.
TEST_F(LargurasClassicas, NegritoTituloOrdenadoEColunaElastica)
{
    grade.OrdenarPelaColuna(2);
    // Sorting has to come before measuring, and this confirms that the title turned bold;
    // otherwise the title check below would say nothing about sorted columns.
    ASSERT_TRUE(grade.TituloNegrito(2));
    // The elastic column is named in capitals while the field is "codigo", so the match must
    // ignore case. Options left out of the braces take their defaults.
    grade.LargurasPeloConteudo({.Negrito = true, .Elastica = QStringLiteral("CODIGO")});
    EXPECT_TRUE(TituloInteiro(2)) << grade.TituloDaColuna(2).toStdString();
    EXPECT_TRUE(LinhasInteiras(1, Negrito()));
    EXPECT_TRUE(LinhasInteiras(2, Negrito()));
    EXPECT_EQ(grade.horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(grade.horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    // The default options name no elastic column, so column 0 must go back from Stretch to
    // Interactive rather than keep the mode of the earlier call.
    grade.LargurasPeloConteudo();
    EXPECT_EQ(grade.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive)
        << "each call says which column stretches";
}

TEST_F(LargurasClassicas, LinhasQueChegamDepoisSaoMedidasQuandoPedido)
{
    grade.LargurasPeloConteudo();
    const int antes = Largura(1);
    // The new text is wider than both earlier descriptions, so an unchanged width can only mean
    // that nothing was measured.
    ds.AppendRecord({3, kMaisLarga, QString(), QString()});
    EXPECT_EQ(Largura(1), antes) << "without AoChegarLinhas the screen measures again itself";
    // The call measures at once, taking in row 3 that is already there, and also asks for a new
    // measure on later arrivals.
    grade.LargurasPeloConteudo({.AoChegarLinhas = true});
    EXPECT_TRUE(LinhasInteiras(1, grade.font()));
    const int medida = Largura(1);

    // This text extends the widest one so far, so the column must grow strictly. No events are
    // processed before the check: the new width has to be in place when AppendRecord returns.
    ds.AppendRecord({4, kMaisLarga + QStringLiteral(" e azeitonas"), QString(), QString()});
    EXPECT_GT(Largura(1), medida);
    EXPECT_TRUE(LinhasInteiras(1, grade.font()));
    // Edit works on the current record, so Last moves to row 4 first. Its "obs" was null, and the
    // posted text is longer than the title that had set that column's width.
    ds.Last();
    ds.Edit();
    ds.FieldByName(QStringLiteral("obs")).SetValue(kMaisLarga);
    ds.Post();
    EXPECT_TRUE(LinhasInteiras(2, grade.font())) << "a row edited in place";

    // A reload: the header forgets its sizes on the reset, the grid measures after it.
    ds.EmptyDataSet();
    ds.AppendRecord({5, QStringLiteral("Água"), QStringLiteral("gelada"), QString()});
    // The measure can shrink a column as well as widen it: only "Água" and the title count now.
    EXPECT_LT(Largura(1), medida) << "the long rows are gone";
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(TituloInteiro(c)) << c;
        EXPECT_TRUE(LinhasInteiras(c, grade.font())) << c;
    }
    // The request to follow new rows outlives the reload, with no further call to
    // LargurasPeloConteudo.
    ds.AppendRecord({6, kMaisLarga, QString(), QString()});
    EXPECT_TRUE(LinhasInteiras(1, grade.font()));

    grade.LargurasPeloConteudo();
    const int parado = Largura(1);
    // The text is doubled so that a measure still running could not miss it.
    ds.AppendRecord({7, kMaisLarga + kMaisLarga, QString(), QString()});
    EXPECT_EQ(Largura(1), parado) << "a later call without AoChegarLinhas stops the re-measure";
}

// Thirty rows go into a grid too short to show them all, with the wide texts near the end. The
// column "nome" carries "fone" as a second, smaller line, so two texts in two fonts compete for
// its width. The window owns the grid and deletes it.
class LargurasV2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 80);
        ds.AdicionarCampo(QStringLiteral("fone"), TipoCampo::Texto, 80);
        ds.AdicionarCampo(QStringLiteral("valor"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("obs"), TipoCampo::Texto, 20);
        ds.Open();
        // Row 25 has the wide name and row 27 the wide phone, so neither row alone gives the
        // answer. The others stay short, such as "Cliente 12" with "9999-0002" for i = 12.
        for (int i = 0; i < 30; ++i)
            ds.AppendRecord({i == 25 ? kCelulaLarga : QStringLiteral("Cliente %1").arg(i),
                             i == 27 ? kMaisLarga : QStringLiteral("9999-000%1").arg(i % 10), 10.0 * i,
                             QStringLiteral("ok")});
        // Back to the first record, so that the view starts at the top and the wide rows stay
        // below it.
        ds.First();
        janela.resize(520, 340);
        grid = new TDBGridCv2(&janela);
        grid->setGeometry(10, 10, 480, 300);
        cNome = grid->Acrescentar(QStringLiteral("nome"), tcTexto, 120, QStringLiteral("Nome"));
        cNome->SetCampoSubtexto(QStringLiteral("fone"));
        cValor = grid->Acrescentar(QStringLiteral("valor"), tcValor, 80, QStringLiteral("Valor"));
        cObs = grid->Acrescentar(QStringLiteral("obs"), tcTexto, 60, kTituloLargo);
        grid->SetDataSource(&ds);
        janela.show();
        QApplication::processEvents();
    }
    // The room a text has in a cell of width w: 8 in from each side.
    static int Dentro(int w) { return w - 2 * Escalar(8); }

    QWidget janela;
    ConjuntoDados ds;
    TDBGridCv2* grid = nullptr;
    TColunaGridCv2 *cNome = nullptr, *cValor = nullptr, *cObs = nullptr;
};

TEST_F(LargurasV2, TodasAsLinhasNaoSoAsVisiveis)
{
    // With 25 or more rows in view, a measure of the visible rows alone could pass too, so the
    // test stops here if the grid is too tall.
    ASSERT_LT(grid->LinhasVisiveis(), 25) << "the wide rows are out of view";
    QFont miuda = grid->font();
    miuda.setPointSize(Paleta.TamanhoMiudo);
    const int w = grid->LarguraDoConteudo(cNome);
    // The same width must hold the name in the grid's font and the phone in the small one, so it
    // is the larger of the two needs.
    EXPECT_LE(LarguraDoTexto(grid->font(), kCelulaLarga), Dentro(w));
    EXPECT_LE(LarguraDoTexto(miuda, kMaisLarga), Dentro(w)) << "the support line under the name";
    EXPECT_GT(w, grid->LarguraIdeal(cNome, 0)) << "the rows in view alone are narrower";

    QFont negrito = grid->font();
    negrito.setBold(true);
    EXPECT_LE(LarguraDoTexto(negrito, kTituloLargo) + 2 * Escalar(8), grid->LarguraDoConteudo(cObs))
        << "the title in the header's bold";
    EXPECT_LT(LarguraDoTexto(grid->font(), QStringLiteral("ok")) + 2 * Escalar(8), grid->LarguraDoConteudo(cObs));
    // The style changes after a first measure of this column, so the second result must follow the
    // new header and not an earlier one.
    grid->SetEstiloCabecalho(ecFlat);
    EXPECT_LE(LarguraDoTexto(negrito, kTituloLargo.toUpper()) + 2 * Escalar(8), grid->LarguraDoConteudo(cObs))
        << "in capitals when the header is flat";

    cNome->SetNegrito(true);
    const int emNegrito = grid->LarguraDoConteudo(cNome);
    EXPECT_LE(LarguraDoTexto(negrito, kCelulaLarga), Dentro(emNegrito)) << "a bold column is measured bold";
    EXPECT_GT(emNegrito, w);
}

TEST_F(LargurasV2, RodapeELinhasQueChegam)
{
    cValor->SetResumo(rsSoma);
    grid->SetMostrarRodape(true);
    const int antes = grid->LarguraDoConteudo(cValor);
    // The rows add up to 10 * (0 + ... + 29) = 4350 before this one and to 123461139 after it, so
    // both the cell and the footer total get longer.
    ds.AppendRecord({QStringLiteral("Cliente novo"), QString(), 123456789.0, QString()});
    const int depois = grid->LarguraDoConteudo(cValor);
    EXPECT_GT(depois, antes) << "a row arriving after the first measure";
    QFont negrito = grid->font();
    negrito.setBold(true);
    EXPECT_LE(LarguraDoTexto(negrito, grid->TextoDoResumo(cValor)), Dentro(depois)) << "the footer's bold total";

    // Closing leaves no rows to measure. The title must still give a width, neither zero nor the
    // one from the closed rows.
    ds.Close();
    EXPECT_EQ(grid->LarguraDoConteudo(cObs), grid->LarguraDoCabecalho(cObs)) << "a closed dataset: the title alone";
}

TEST_F(LargurasV2, LinhaDeApoioQueQuebra)
{
    QFont miuda = grid->font();
    miuda.setPointSize(Paleta.TamanhoMiudo);
    const int altura = grid->AlturaLinhaEfetiva();
    // The support line is already set, with one line: that first line belongs to the normal row
    // height, and only lines beyond it count as extra.
    EXPECT_EQ(grid->AlturaExtraDosSubitens(), 0);

    // wrapping in three: two more small lines in every row, and the support
    // line no longer sets the column's width (its name still does)
    cNome->Subitem()->SetLinhas(3);
    // Three lines less the one already counted gives two, each as high as a line of the small
    // font.
    EXPECT_EQ(grid->AlturaExtraDosSubitens(), 2 * AlturaDaLinha(miuda));
    EXPECT_EQ(grid->AlturaLinhaEfetiva(), altura + 2 * AlturaDaLinha(miuda));
    const int w = grid->LarguraDoConteudo(cNome);
    EXPECT_LE(LarguraDoTexto(grid->font(), kCelulaLarga), Dentro(w));
    // The width left for text is now smaller than the phone on a single line, which proves that
    // the wrapped text was left out of the measure.
    EXPECT_LT(Dentro(w), LarguraDoTexto(miuda, kMaisLarga));

    // a hidden column's support line takes no height
    cNome->SetVisible(false);
    EXPECT_EQ(grid->AlturaExtraDosSubitens(), 0);
}

} // namespace
