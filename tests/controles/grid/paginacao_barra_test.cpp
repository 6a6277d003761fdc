// The pager bar over a real list: texts, numbered buttons, clicks and the
// search typed in the edit.
#include "controles/grid/paginacao_barra.h"

#include "controles/retrato_teste.h"
#include "plataforma/dados/consulta.h"
#include "suporte/banco_teste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace mesalto;
using namespace mesalto::controles;

namespace {
// Adds nothing to the database fixture, which supplies conn(); it gives the suite its name.
class BarraPaginacao : public teste::TesteComBanco {};
}

TEST_F(BarraPaginacao, mostraPaginasEAtendeCliquesEPesquisa) {
    conn().executar("create table pb_produto (id serial primary key, nome text not null, preco numeric(10,2))");
    // The price equals the row number, so a price range has a known count. At 25 a page, 101 rows
    // make four full pages and a fifth with one row.
    conn().executar("insert into pb_produto (nome, preco) select 'Produto ' || lpad(g::text, 3, '0'), g "
                    "from generate_series(1, 101) g");
    dados::Consulta q(conn());
    q.SetSQL("select id, nome, preco from pb_produto");
    orm::TPaginacao pag;
    pag.SetQuery(&q);
    // The bar works on pag, which points to the query, so the three are declared in this order and
    // destroyed in reverse. The bar already exists when the list opens and has to pick up the
    // result.
    TBarraPaginacaoC barra(pag);
    barra.resize(1100, 44);
    pag.AbrirLista();
    barra.show();

    EXPECT_EQ(barra.LbRegistros()->text(), "Mostrando de 1 até 25 de 101 registros");
    EXPECT_EQ(barra.LbPagina()->text(), "Pagina 1 / 5");
    EXPECT_EQ(barra.BtnPg(0)->text(), "1");
    EXPECT_TRUE(barra.BtnPg(0)->font().bold());
    // The three columns plus one more entry. With the initial choice the operator is disabled;
    // picking preco enables it.
    EXPECT_EQ(barra.CbCampoPesquisa()->count(), 4);
    EXPECT_FALSE(barra.CbOperadorPesquisa()->isEnabled());
    teste::Retratar(&barra, "paginacao_barra");

    // Buttons count from 0, so this is page 4, which starts at record 3 × 25 + 1 = 76.
    QTest::mouseClick(barra.BtnPg(3), Qt::LeftButton);
    EXPECT_EQ(pag.PaginaAtual, 4);
    EXPECT_EQ(barra.LbRegistros()->text(), "Mostrando de 76 até 100 de 101 registros");
    EXPECT_TRUE(barra.BtnPg(3)->font().bold());
    EXPECT_FALSE(barra.BtnPg(0)->font().bold());
    QTest::mouseClick(barra.BtnUltima(), Qt::LeftButton);
    EXPECT_EQ(barra.LbPagina()->text(), "Pagina 5 / 5");

    barra.CbCampoPesquisa()->setCurrentText("preco");
    EXPECT_TRUE(barra.CbOperadorPesquisa()->isEnabled());
    barra.CbOperadorPesquisa()->setCurrentText("Entre");
    EXPECT_EQ(barra.EdtPesquisa()->placeholderText(), "De: preco Até: preco");
    // The asterisk separates the two bounds and the comma is the decimal mark. Prices 10 to 19
    // fit, 20 does not, so 10 rows remain.
    QTest::keyClicks(barra.EdtPesquisa(), "10*19,5");
    QTest::keyClick(barra.EdtPesquisa(), Qt::Key_Return);
    EXPECT_EQ(pag.TotalRegistros(), 10);
    EXPECT_EQ(barra.LbRegistros()->text(), "Mostrando de 1 até 10 de 10 registros");
    EXPECT_FALSE(barra.BtnPg(0)->isEnabled());
    // With a single page its number moves to button 4, and button 0 is disabled.
    EXPECT_EQ(barra.BtnPg(4)->text(), "1");

    barra.CbLimit()->setCurrentText("50");
    EXPECT_EQ(pag.ItensPorPagina(), 50);
    teste::Retratar(&barra, "paginacao_barra_pesquisa");
}
