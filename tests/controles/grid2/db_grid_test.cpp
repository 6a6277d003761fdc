// The older data grid on real queries: title ordering in memory and through
// the list pager, zebra rows, and marker columns that write to the table.
#include "controles/grid/db_grid.h"

#include "controles/grid/db_controles.h"
#include "controles/retrato_teste.h"
#include "orm/paginacao.h"
#include "plataforma/dados/consulta.h"
#include "suporte/banco_teste.h"

#include <QHeaderView>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// Puts six cities in a test table, shows them through a live query in a grid and checks clicks
// against the query's order, the header captions and the painted pixels. SetUp builds the base,
// query and grid in that order and TearDown undoes it in reverse, since the grid reads the query
// and the query uses the base's connection. Title clicks sort inside the query, or through a pager
// once one is attached to the grid. Messages from data controls land in mensagens, even when a
// test uses a second grid of its own.
class GradeAntiga : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral(
            "INSERT INTO cidade (codigomunicipio, nomecidade, uf) VALUES (3550308, 'São Paulo', 'SP'),"
            " (3304557, 'Rio de Janeiro', 'RJ'), (3106200, 'Belo Horizonte', 'MG'), (4106902, 'Curitiba', 'PR'),"
            " (2927408, 'Salvador', 'BA'), (5300108, 'Brasília', 'DF')"));
        q = std::make_unique<dados::Consulta>(conn());
        // Ordered by code, Salvador (2927408) comes first. Sorting by name starts with Belo
        // Horizonte or São Paulo, so row 0 is enough to tell that a sort happened.
        q->SetSQL(QStringLiteral("SELECT codcidade, nomecidade, uf FROM cidade ORDER BY codigomunicipio"));
        q->Open();
        // The labels are set before the grid is bound, because its captions start from them.
        q->FieldByName(QStringLiteral("nomecidade")).SetDisplayLabel(QStringLiteral("Cidade"));
        q->FieldByName(QStringLiteral("uf")).SetDisplayLabel(QStringLiteral("UF"));
        grade = std::make_unique<TDBGridC>();
        grade->resize(420, 220);
        grade->SetDataSource(q.get());
        grade->_01OrdenaPorTitulo = true;
        grade->show();
        DefinirRelatorControlesDB([this](QWidget*, const QString& t) { mensagens << t; });
    }
    void TearDown() override
    {
        // The callback captured this fixture, so it is removed before anything is torn down.
        DefinirRelatorControlesDB(nullptr);
        grade.reset();
        q.reset();
        TesteComBanco::TearDown();
    }
    void clicarTitulo(int secao)
    {
        QHeaderView* h = grade->horizontalHeader();
        // Header clicks are handled by the header's viewport, so the event goes there, 5 pixels
        // inside the section's left edge and at half its height.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(secao) + 5, h->height() / 2));
    }
    QString titulo(int c) const { return grade->model()->headerData(c, Qt::Horizontal).toString(); }
    bool negrito(int c) const
    {
        // A column without a font of its own yields a default QFont, which is not bold, so a
        // missing value reads as false.
        return grade->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    }
    QString primeiraCidade() const { return q->FieldByName(QStringLiteral("nomecidade")).TextoNaLinha(0); }

    std::unique_ptr<dados::Consulta> q;
    std::unique_ptr<TDBGridC> grade;
    QStringList mensagens;
};

} // namespace

TEST_F(GradeAntiga, CliquesNoTituloAlternamAscendenteEDescendente)
{
    // The sections used below rest on this order: 0 is codcidade, 1 is nomecidade and 2 is uf.
    ASSERT_EQ(grade->Columns().size(), 3u);
    EXPECT_EQ(titulo(1), QStringLiteral("Cidade")) << "captions start from the field's label";
    TDBLookupComboBoxC ordenacao;
    // Any key other than 0 would do; it makes the reset to 0 by a title click visible.
    ordenacao.SetKeyValue(7);
    grade->_09DBLookupOrdenacao = &ordenacao;
    QStringList ordem;
    grade->_03AntesdeOrdenarLista = [&](TColunaDBGridC* c) { ordem << QStringLiteral("antes ") + c->FieldName; };
    grade->_04DepoisdeOrdenarLista = [&](TColunaDBGridC* c) { ordem << QStringLiteral("depois ") + c->FieldName; };

    struct Passo {
        int secao;
        const char* indice;
        const char* titulo;
        const char* primeira;
    };
    // Clicks on the same title swap ascending and descending, and a title clicked for the first
    // time starts ascending. The down arrow goes with ASC. By state, BA comes first, which is
    // Salvador.
    const Passo passos[] = {
        {1, "nomecidade ASC", "Cidade ↓", "Belo Horizonte"},
        {1, "nomecidade DESC", "Cidade ↑", "São Paulo"},
        {1, "nomecidade ASC", "Cidade ↓", "Belo Horizonte"},
        {2, "uf ASC", "UF ↓", "Salvador"},
    };
    for (const Passo& p : passos) {
        clicarTitulo(p.secao);
        EXPECT_EQ(q->IndexFieldNames(), QString::fromUtf8(p.indice));
        EXPECT_EQ(titulo(p.secao), QString::fromUtf8(p.titulo));
        EXPECT_TRUE(negrito(p.secao));
        EXPECT_EQ(primeiraCidade(), QString::fromUtf8(p.primeira));
    }
    // The first column lost its arrow and its bold to the second.
    EXPECT_EQ(titulo(1), QStringLiteral("Cidade"));
    EXPECT_FALSE(negrito(1));
    EXPECT_EQ(ordenacao.KeyValue().toInt(), 0) << "a title ordering clears the saved ordering";
    // Four clicks, each with one call before and one after the sort.
    EXPECT_EQ(ordem.size(), 8);
    EXPECT_EQ(ordem.last(), QStringLiteral("depois uf"));

    // The captions survive a reopen; LimparTitulos takes arrows and bold away.
    q->Close();
    q->Open();
    EXPECT_EQ(titulo(2), QStringLiteral("UF ↓"));
    grade->LimparTitulos();
    EXPECT_EQ(titulo(2), QStringLiteral("UF"));
    EXPECT_FALSE(negrito(2));
    // Ordenar by name, in any case; an unknown one does nothing.
    grade->Ordenar(QStringLiteral("NOMECIDADE"));
    EXPECT_EQ(q->IndexFieldNames(), QStringLiteral("nomecidade ASC"));
    grade->Ordenar(QStringLiteral("populacao"));
    EXPECT_EQ(q->IndexFieldNames(), QStringLiteral("nomecidade ASC"));
    // Without the option a title click orders nothing.
    grade->_01OrdenaPorTitulo = false;
    // With the option on, this click would have left "uf ASC".
    clicarTitulo(2);
    EXPECT_EQ(q->IndexFieldNames(), QStringLiteral("nomecidade ASC"));
}

TEST_F(GradeAntiga, ComPaginadorOrdenaPelaOrigemNaPaginaUm)
{
    orm::TPaginacao pag;
    pag.SetQuery(q.get());
    // The pager builds its pages from this SQL, so it is copied from the open query before
    // AbrirLista. With 4 rows a page, the six cities make one page of 4 and one of 2.
    pag.SqlOriginal = q->SQL();
    pag.TextoLimit = QStringLiteral("4");
    pag.AbrirLista();
    // Starting on page 2 makes the return to page 1 after the click observable.
    pag.IrPara(2);
    ASSERT_EQ(pag.Figuras().paginaAtual, 2);
    grade->_Paginacao = &pag;

    clicarTitulo(1);
    // The name carries its table because this ordering goes into the SQL text, unlike the local
    // index, which holds the bare field name.
    EXPECT_EQ(pag.CampoOrdenacao, QStringLiteral("cidade.nomecidade ASC"));
    EXPECT_EQ(pag.PaginaAtual, 1);
    EXPECT_EQ(pag.TextoCampoOrdenado, QStringLiteral("Cidade ↓"));
    EXPECT_TRUE(q->IndexFieldNames().isEmpty()) << "the local sort is not touched";
    // Four rows mean a full first page; the second page would hold 2. Belo Horizonte at the top
    // shows that the whole table was sorted and not just the page that was loaded.
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(primeiraCidade(), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(titulo(1), QStringLiteral("Cidade ↓"));
    EXPECT_TRUE(negrito(1));

    clicarTitulo(1);
    EXPECT_EQ(pag.CampoOrdenacao, QStringLiteral("cidade.nomecidade DESC"));
    EXPECT_EQ(primeiraCidade(), QStringLiteral("São Paulo"));
    EXPECT_EQ(titulo(1), QStringLiteral("Cidade ↑"));
    EXPECT_TRUE(pag.UltimoSqlLista().contains(QStringLiteral("DESC")));
}

TEST_F(GradeAntiga, LinhasAlternadasECelulaSelecionada)
{
    grade->setCurrentIndex(grade->model()->index(0, 0));
    QApplication::processEvents();
    const QImage img = Retratar(grade.get(), QStringLiteral("db_grade_zebra"));
    // Samples a cell of the uf column near its top right corner, 3 pixels in and 2 down, where the
    // text does not reach. The point is mapped from the viewport to the grid because the picture
    // covers the whole grid, header included.
    auto corNaLinha = [&](int linha) {
        const QRect r = grade->visualRect(grade->model()->index(linha, 2));
        const QPoint p = grade->viewport()->mapTo(grade.get(), r.topLeft() + QPoint(r.width() - 3, 2));
        return img.pixelColor(p);
    };
    // Rows count from 0, so even ones are grey and odd ones white. Row 0 is checked apart because
    // it holds the selected cell.
    for (int linha = 1; linha < 6; ++linha)
        EXPECT_EQ(corNaLinha(linha), linha % 2 ? QColor(Qt::white) : QColor(233, 233, 233)) << linha;
    EXPECT_EQ(corNaLinha(0), QColor(233, 233, 233)) << "only the selected cell takes the selection colour";
    const QRect sel = grade->visualRect(grade->model()->index(0, 0));
    EXPECT_EQ(img.pixelColor(grade->viewport()->mapTo(grade.get(), sel.topLeft() + QPoint(2, 2))),
              grade->palette().color(QPalette::Active, QPalette::Highlight));
    // Selecting a row moves the dataset's cursor, and back.
    grade->setCurrentIndex(grade->model()->index(3, 1));
    // Model rows start at 0 and RecNo at 1, so row 3 is record 4.
    EXPECT_EQ(q->RecNo(), 4);
    q->First();
    EXPECT_EQ(grade->currentIndex().row(), 0);
}

TEST_F(GradeAntiga, MarcadorSoComBotaoEsquerdoEApplyRecusadoMantemAMudanca)
{
    // The constraint refuses ativo = true for the name 'Bloqueado' alone, so the same click
    // succeeds on row 1 of the table and fails on row 2.
    conn().executar(QStringLiteral(
        "CREATE TABLE marca_teste (id integer PRIMARY KEY, nome text, ativo boolean NOT NULL,"
        " CONSTRAINT bloqueado_inativo CHECK (NOT ativo OR nome <> 'Bloqueado'))"));
    conn().executar(QStringLiteral("INSERT INTO marca_teste VALUES (1, 'Livre', false), (2, 'Bloqueado', false)"));
    dados::Consulta m(conn());
    m.SetSQL(QStringLiteral("SELECT id, nome, ativo FROM marca_teste ORDER BY id"));
    // Cached updates keep a toggled value in the dataset until it is applied, which is why a
    // refused change can stay pending instead of being lost.
    m.SetCachedUpdates(true);
    m.Open();
    TDBGridC g;
    g.resize(300, 120);
    g.SetDataSource(&m);
    g._10UsaCampoMarcador = true;
    // The option takes a list of names separated by commas. "outro" is no field of this query, and
    // "ativo" has to be found despite the space before it.
    g._11CampoMarcador = QStringLiteral("outro, ativo");
    g._11ApplyAposMarcador = true;
    // Plain filled squares, so that one pixel tells which of the two pictures was painted.
    QPixmap sim(12, 12), nao(12, 12);
    sim.fill(Qt::darkGreen);
    nao.fill(Qt::red);
    g._12ImgTrue = sim;
    g._13ImgFalse = nao;
    int depois = 0;
    QList<Qt::MouseButton> soltos;
    g._OnDepoisExecutarMarcador = [&] { ++depois; };
    g._OnMouseUP = [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) { soltos << b; };
    g.show();
    // Column 2 is ativo; the click lands in the middle of its cell.
    auto clicar = [&](int linha, Qt::MouseButton b) {
        QTest::mouseClick(g.viewport(), b, {}, g.visualRect(g.model()->index(linha, 2)).center());
    };

    // The right button must not toggle the value, though the mouse-up callback still reports it,
    // as the list of buttons checks further down.
    clicar(0, Qt::RightButton);
    EXPECT_FALSE(m.FieldByName(QStringLiteral("ativo")).AsBoolean());
    EXPECT_EQ(depois, 0);
    clicar(0, Qt::LeftButton);
    EXPECT_TRUE(m.FieldByName(QStringLiteral("ativo")).AsBoolean());
    EXPECT_EQ(depois, 1);
    EXPECT_FALSE(m.UpdatesPending()) << "applied";
    // Read with a separate statement, so it shows what the table holds and not the dataset's
    // cached copy.
    EXPECT_TRUE(conn().executar(QStringLiteral("SELECT ativo FROM marca_teste WHERE id = 1")).valor(0, 0).toBool());
    EXPECT_EQ(soltos, (QList<Qt::MouseButton>{Qt::RightButton, Qt::LeftButton}));

    // The server refuses row 2: its message is shown and the change kept.
    clicar(1, Qt::LeftButton);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_FALSE(mensagens[0].isEmpty());
    EXPECT_TRUE(m.FieldByName(QStringLiteral("ativo")).AsBoolean());
    EXPECT_TRUE(m.UpdatesPending());
    // The callback runs after a refused apply as well, so it goes from 1 to 2.
    EXPECT_EQ(depois, 2);
    EXPECT_FALSE(conn().executar(QStringLiteral("SELECT ativo FROM marca_teste WHERE id = 2")).valor(0, 0).toBool());

    // A click on a column that is no marker toggles nothing.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 1)).center());
    EXPECT_TRUE(m.FieldByName(QStringLiteral("ativo")).AsBoolean());
    const QImage img = Retratar(&g, QStringLiteral("db_grade_marcadores"));
    const QRect r = g.visualRect(g.model()->index(1, 2));
    // The 12 pixel picture is centred in the cell's width, so half of the free space plus 6 gives
    // its middle column. Row 1 shows the "true" picture because the grid paints the pending value,
    // not the one on the server.
    const QPoint figura = g.viewport()->mapTo(&g, QPoint(r.left() + (r.width() - 12) / 2 + 6, r.top() + 6));
    EXPECT_EQ(img.pixelColor(figura), QColor(Qt::darkGreen));
}
