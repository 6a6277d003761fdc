// The dashboard's promotions page offscreen: a month with promotions and an
// empty one, what the cards, chips and bars show, and what a click on a
// promotion does to the products beside it and to the bars.
#include "suporte/retrato_verificado.h"
#include "bi_telas/promocoes_tela.h"
#include "bi_telas/tela_bi.h"
#include "controles/cards/badge.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/foundation/grafico.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/data.h"
#include "controles/grid/grid.h"
#include "controles/grid/rotulo.h"
#include "bi/texto_legivel.h"
#include "suporte/banco_teste.h"
#include "suporte/vendas_bi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

using namespace mesalto::controles;
// Object names and column names go through here as well as the accented texts.
QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

// Each test gets its own seeded database and a shown screen set to March 2025, but no page
// selected or refreshed. The tests do that themselves, which lets one of them move to another
// period before its first refresh.
class TelaPromocoesBI : public teste::TesteComBanco {
protected:
    void SetUp() override {
        // The base class goes first, because everything below works through its connection.
        TesteComBanco::SetUp();
        teste::SemearVendasBI(conn());
        // Pizza and juices over the seeded sales; a can sold at 5,00 that
        // costs 4,90; Easter not started; a promotion with no product.
        teste::ExecutarBI(conn(), U(
            "insert into produto (codproduto, descricao, codgrupo, custoreal) values "
            "(5, 'REFRIGERANTE LATA 350ML', 2, 4.9);"
            "insert into promocao (codpromocao, descricao, datainicio, datafinal, status) values "
            "(1, 'Pizza da quinzena', '2025-03-01', '2025-03-15', true), "
            "(2, 'Sucos em dobro', '2025-03-10', '2025-03-31', false), "
            "(3, 'Lata a 5 reais', '2025-03-03', '2025-03-30', true), "
            "(4, 'Páscoa doce', '2025-03-28', '2025-04-20', null), "
            "(5, null, '2025-02-20', '2025-03-02', false);"
            "insert into promocaoproduto (codpromocao, codproduto, precoantigo, precopromocao) values "
            "(1, 1, 55, 50), (2, 2, 9, 8), (3, 5, 6, 5), (4, 4, 12, 9), (4, 3, 10, 8)"));
        // Adds the can to sales already seeded on days 3, 6 and so on to 30: ten sales of 6 cans
        // at 5,00. Each one brings in 30,00 against a cost of 6 x 4,90 = 29,40, so the ten leave a
        // profit of 6,00 on 300,00, the 2% margin checked later.
        for (int dia = 3; dia <= 30; dia += 3)
            conn().executar(U("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, valorunitario)"
                              " values (:v, 5, 6, 30, 5)"),
                            {{U("v"), V::VendaDoDia(dia)}});
        // The data module is created before the screen, which is built on it.
        dm = std::make_unique<TDMBIV2>(conn());
        tela = std::make_unique<TFBIV2>(*dm, nullptr, pasta.arquivo(QStringLiteral("arquivo.ini")));
        tela->show();
        Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
        pg = TelaPromocoes(*tela);
    }
    // Sets the two date fields and then calls the period handler with the same values, so that the
    // fields and the frame agree. The end is taken to 23:59 to bring in the sales of the last day.
    void Periodo(QDate a, QDate b) {
        tela->DataInicial()->setValor(QDateTime(a, QTime(0, 0)));
        tela->DataFinal()->setValor(QDateTime(b, QTime(23, 59)));
        tela->Moldura().dtPeriodoMudou(QDateTime(a, QTime(0, 0)), QDateTime(b, QTime(23, 59)));
    }
    void Foto(const char* nome) {
        // Pending layout and paint events run first, so that the picture shows the finished state.
        QApplication::processEvents();
        mesalto::teste::RetratarNasDuasTelas(tela.get(), QStringLiteral("bi"), QStringLiteral("bi-%1").arg(U(nome)));
    }
    // Looks the card up by its object name. An unknown name gives null, and the callers use the
    // result directly, so the names must match the page's exactly.
    TCardKpiBI* Card(const char* nome) { return tela->findChild<TCardKpiBI*>(U(nome)); }
    // A missing column is recorded as a failure and column 0 is returned, so the test goes on to
    // its other checks instead of stopping on a null pointer.
    TColunaGridCv2* Coluna(TDBGridCv2* g, const char* campo) {
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Coluna(i)->FieldName() == U(campo))
                return g->Coluna(i);
        ADD_FAILURE() << campo;
        return g->Coluna(0);
    }
    // Returns the position among all the grid's columns, which is what the cell functions expect,
    // or -1 when the field is not there.
    int IndiceDe(TDBGridCv2* g, const char* campo) {
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->Coluna(i)->FieldName() == U(campo))
                return i;
        return -1;
    }
    // The margin cell's text colour in row `linha`.
    TColor CorDaMargem(TDBGridCv2* g, int linha) {
        // The style starts at its defaults and the grid's rules change it. A colour that comes
        // back as clDefault means no rule for the text applied to that row.
        TEstiloCelulaGridCv2 e;
        g->AplicarRegrasNaCelula(IndiceDe(g, "margem"), linha, e);
        return e.CorTexto;
    }
    // The page decides the order of the rows, so tests find a promotion by its code. The search
    // reads by row number and makes no call to move the current record, the one the products and
    // bars follow.
    int Linha(TDBGridCv2* g, int codigo) {
        auto* ds = g->DataSet();
        for (int i = 0; i < ds->RecordCount(); ++i)
            if (ds->ValorNaLinha(i, ds->FieldByName(U("codpromocao")).Index()).toInt() == codigo)
                return i;
        ADD_FAILURE() << codigo;
        return 0;
    }
    // A user's click on the row's name cell.
    void Clicar(TDBGridCv2* g, int linha) {
        // Cell rectangles count rows from the first visible one, hence the subtraction: with the
        // grid scrolled to row 2, row 4 is asked for as 2. The row has to be in view for the click
        // to land on it.
        const QPoint pt = g->RetanguloCelula(IndiceDe(g, "descricao"), linha - g->Topo()).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event, so the left button is down on
            // the press and no button is on the release.
            QMouseEvent e(t, QPointF(pt), g->viewport()->mapToGlobal(QPointF(pt)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // Qt scroll areas take the mouse on their viewport, so the event goes there and not to
            // the grid itself.
            QApplication::sendEvent(g->viewport(), &e);
        }
        QApplication::processEvents();
    }
    // Colours in the order of the bars, so position 0 is the first bar drawn.
    QList<TColor> Cores(TGraficoC* g) {
        QList<TColor> l;
        for (int i = 0; i < g->Modelo().NumPontos(); ++i)
            l << g->Modelo().Ponto(i)->Cor();
        return l;
    }
    // Members are destroyed in reverse order: the screen goes first, then the data module it uses,
    // and the folder of its ini file last. Reordering these lines would break that.
    teste::PastaTemporaria pasta;
    std::unique_ptr<TDMBIV2> dm;
    std::unique_ptr<TFBIV2> tela;
    TTelaPromocoesBI* pg = nullptr;
};

TEST_F(TelaPromocoesBI, MesComPromocoesEOCliqueNumaPromocao) {
    ASSERT_NE(pg, nullptr);
    // the page is offered in the side menu and shows the classification selector
    EXPECT_TRUE(tela->Menu()->Itens().Item(pbPromocoes)->Visivel());
    // The page is chosen before the refresh, so that it is the one on screen when the data is
    // loaded.
    tela->Menu()->Selecionar(pbPromocoes);
    tela->Atualizar();
    QApplication::processEvents();
    // These two stop the test at once, since every figure below would fail for the same reason if
    // the query had not run.
    ASSERT_EQ(tela->UltimoErro(), QString());
    ASSERT_TRUE(tela->Moldura().FPaginaPronta[pbPromocoes]);
    EXPECT_FALSE(tela->SelClassificacao()->isHidden());

    // pizza 850,00, juices 352,00, cans 10 x 30,00 = 300,00 at a profit of 6,00
    EXPECT_EQ(Card("kpProVendido")->Rotulo->Texto(), U("VENDIDO EM PROMOÇÃO"));
    // renamed, the cards keep the white look of the others
    for (const char* c : {"kpProVendido", "kpProQtd"})
        EXPECT_EQ(Card(c)->grab().toImage().pixelColor(60, 6), QColor(Qt::white)) << c;
    // 850 + 352 + 300 = 1502.
    EXPECT_EQ(Card("kpProVendido")->Valor->Texto(), U("R$ 1.502,00"));
    // The same units at their old prices: 17 pizzas at 55, 44 juices at 9 and 60 cans at 6 give
    // 935 + 396 + 360 = 1691.
    EXPECT_EQ(Card("kpProNormal")->Valor->Texto(), U("R$ 1.691,00"));
    EXPECT_TRUE(Card("kpProNormal")->Badge->isHidden());
    // The discount is 1691 - 1502 = 189, and 189 over 1691 is 11,2%.
    EXPECT_EQ(Card("kpProDesconto")->Badge->Texto(), U("11,2%"));
    EXPECT_EQ(Card("kpProDesconto")->Badge->Cor(), Paleta.Alerta);
    // 510 from the pizza, 220 from the juices and 6 from the cans; 736 over 1502 is the 49,00% of
    // the badge.
    EXPECT_EQ(Card("kpProLucro")->Valor->Texto(), U("R$ 736,00"));
    EXPECT_EQ(Card("kpProLucro")->Badge->Texto(), U("49,00%"));
    EXPECT_EQ(Card("kpProLucro")->Badge->Cor(), Paleta.Alerta);   // below the store's margin
    EXPECT_EQ(Card("kpProQtd")->Valor->Texto(), U("5"));
    // The stored status decides, not the dates: true is active, false is closed and null is still
    // to start. The pizza ended on 15/03 and still counts as active, and Easter, which began
    // inside the period, as to start.
    EXPECT_EQ(Card("kpProQtd")->Sub->Texto(), U("2 encerradas · 2 ativas · 1 a iniciar"));

    TDBGridCv2* g = pg->Promocoes;
    // The fifth one ran from 20/02 to 02/03: overlapping the period by two days is enough to be
    // listed.
    ASSERT_EQ(g->DataSet()->RecordCount(), 5);
    EXPECT_EQ(g->TextoDoResumo(Coluna(g, "descricao")), U("5"));
    EXPECT_EQ(Coluna(g, "descricao")->RotuloResumo(), U("promoções"));
    EXPECT_EQ(g->TextoDoResumo(Coluna(g, "lucro")), U("736,00"));
    // status chips in their colours; the can's margin of 2 % in red, the pizza's 60 % not
    const struct {
        int codigo;
        const char* chip;
        int cor;
    } chips[] = {{1, "Ativa", 5209390}, {2, "Encerrada", 8285533}, {4, "A iniciar", 12416770}};
    for (const auto& c : chips) {
        const TRegraGridCv2* r = Coluna(g, "situacao")->RegraDoChip(Linha(g, c.codigo));
        // A row without a chip gives null, so this must hold before the text and colour are read.
        ASSERT_NE(r, nullptr) << c.chip;
        EXPECT_EQ(r->Texto, U(c.chip));
        EXPECT_EQ(r->Cor, TColor(c.cor)) << c.chip;
    }
    EXPECT_EQ(CorDaMargem(g, Linha(g, 3)), TColor(2960803));
    EXPECT_EQ(CorDaMargem(g, Linha(g, 1)), clDefault);

    // Easter starts last: it is the first row, its products show, its bars stand out
    EXPECT_EQ(g->DataSet()->RecNo(), 1);
    EXPECT_EQ(pg->PainelProdutos->Titulo(), U("Produtos · Páscoa doce"));
    EXPECT_EQ(pg->PainelProdutos->Info(), U("2 produtos"));
    // Promotions that sold nothing keep their bar, so both charts have as many bars as the list
    // has rows.
    ASSERT_EQ(pg->Lucro->Modelo().NumPontos(), 5);
    ASSERT_EQ(pg->Itens->Modelo().NumPontos(), 5);
    // Bars run from the highest value down and are labelled with the promotion's start date, so
    // the two charts can begin with different promotions.
    EXPECT_EQ(pg->Lucro->Modelo().Ponto(0)->Rotulo(), U("01/03"));   // the pizza's 510
    EXPECT_EQ(pg->Itens->Modelo().Ponto(0)->Rotulo(), U("03/03"));   // the cans' 60
    const TColor neutra(TPaginaPromocoesBI::CorNeutra);
    // Only the current promotion takes the accent; the other four stay neutral.
    EXPECT_EQ(Cores(pg->Lucro).count(Paleta.Acento), 1);
    EXPECT_EQ(Cores(pg->Lucro).count(neutra), 4);
    Foto("promocoes");
    // every column of both grids in view at the design size, the names taking what is left
    for (TDBGridCv2* grade : {pg->Promocoes, pg->Produtos}) {
        int soma = 0;
        for (int i = 0; i < grade->ColumnCount(); ++i)
            soma += grade->Coluna(i)->Width();
        EXPECT_LE(soma, grade->LarguraDisponivel()) << grade->objectName().toStdString();
        EXPECT_GT(Coluna(grade, "descricao")->Width(), 100) << grade->objectName().toStdString();
    }

    // a click on the cans: their product beside, their bars in the accent
    Clicar(g, Linha(g, 3));
    // The click moves the current record of the query itself, and the title, the products and the
    // bars are all drawn from that record.
    EXPECT_EQ(dm->Q(U("QPromocoes")).FieldByName(U("codpromocao")).AsInteger(), 3);
    EXPECT_EQ(pg->PainelProdutos->Titulo(), U("Produtos · Lata a 5 reais"));
    EXPECT_EQ(pg->PainelProdutos->Info(), U("1 produto"));
    TDBGridCv2* itens = pg->Produtos;
    ASSERT_EQ(itens->DataSet()->RecordCount(), 1);
    EXPECT_EQ(itens->DataSet()->FieldByName(U("descricao")).AsString(), U("REFRIGERANTE LATA 350ML"));
    // The old price was 6 and the new one is 5, so the discount is 1 / 6 = 16,7%.
    EXPECT_EQ(Coluna(itens, "descricao")->TextoSecundario(0), U("bar · desc. 16,7%"));
    EXPECT_EQ(CorDaMargem(itens, 0), TColor(2960803));
    // The cans sold the most units, so their accented bar is the first of this chart. The first
    // bar of the profit chart belongs to the pizza and must be back to neutral.
    EXPECT_EQ(Cores(pg->Itens).value(0), Paleta.Acento);
    EXPECT_EQ(Cores(pg->Itens).count(Paleta.Acento), 1);
    EXPECT_EQ(Cores(pg->Lucro).value(0), neutra);
    Foto("promocoes-lata");

    // by sector the products' subtitle is the sector (the can's group has none)
    tela->SelClassificacao()->setIndice(1);
    // The change handler is called by hand after the index is set. No refresh follows, so the
    // subtitle has to change through the handler alone.
    tela->SelClassificacao()->OnMudou(tela->SelClassificacao());
    EXPECT_EQ(Coluna(itens, "descricao")->TextoSecundario(0), U("sem setor · desc. 16,7%"));

    // the promotion with no product: nothing beside it, "Escolha uma promoção"
    Clicar(g, Linha(g, 5));
    // This promotion has a null description, and its code takes the place of the name.
    EXPECT_EQ(pg->PainelProdutos->Titulo(), U("Produtos · PROMOÇÃO 5"));
    EXPECT_EQ(pg->PainelProdutos->Info(), U("0 produtos"));
    EXPECT_TRUE(itens->MostrandoVazio());
    EXPECT_EQ(itens->TextoVazioEfetivo(), U("Escolha uma promoção"));
}

TEST_F(TelaPromocoesBI, PeriodoSemPromocoes) {
    tela->Menu()->Selecionar(pbPromocoes);
    // The period changes after the page is selected and before its first refresh. The seeded
    // promotions all end in 2025, so none reaches January 2027.
    Periodo(QDate(2027, 1, 1), QDate(2027, 1, 31));
    tela->Atualizar();
    QApplication::processEvents();
    ASSERT_EQ(tela->UltimoErro(), QString());
    for (const char* c : {"kpProVendido", "kpProNormal", "kpProDesconto", "kpProLucro"})
        EXPECT_EQ(Card(c)->Valor->Texto(), U("R$ 0,00")) << c;
    // With no sales there is nothing to divide by, and the share must read as zero.
    EXPECT_EQ(Card("kpProVendido")->Badge->Texto(), U("0,0%"));
    // A margin of zero would be below the store's, but without sales it is not a warning, so the
    // badge stays muted.
    EXPECT_EQ(Card("kpProLucro")->Badge->Cor(), Paleta.TextoMuted);
    EXPECT_EQ(Card("kpProQtd")->Valor->Texto(), U("0"));
    // The part about promotions to start disappears when there are none, while closed and active
    // are written even at zero.
    EXPECT_EQ(Card("kpProQtd")->Sub->Texto(), U("0 encerradas · 0 ativas"));
    EXPECT_TRUE(pg->Promocoes->MostrandoVazio());
    EXPECT_EQ(pg->Promocoes->TextoVazioEfetivo(), U("Sem promoções no período"));
    // An empty period must leave the charts without bars, not with bars at zero.
    EXPECT_EQ(pg->Lucro->Modelo().NumPontos(), 0);
    EXPECT_EQ(pg->Itens->Modelo().NumPontos(), 0);
    // No promotion is current, so the title has no name after it and the info is blank. That
    // differs from a chosen promotion without products, which reads "0 produtos".
    EXPECT_EQ(pg->PainelProdutos->Titulo(), U("Produtos"));
    EXPECT_EQ(pg->PainelProdutos->Info(), QString());
    EXPECT_TRUE(pg->Produtos->MostrandoVazio());
    EXPECT_EQ(pg->Produtos->TextoVazioEfetivo(), U("Escolha uma promoção"));
    Foto("promocoes-vazio");
}

} // namespace
} // namespace mesalto::bi
