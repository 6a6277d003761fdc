// The column menu: its texts and value-list rules as plain code, then the
// window driven by keys and clicks, alone and under a grid's arrow.
#include "controles/grid/menu_coluna.h"

#include "controles/cards/abas.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/selecao.h"
#include "controles/foundation/rolagem.h"
#include "controles/grid/calendario.h"
#include "controles/grid/data.h"
#include "controles/grid/grid.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/valor.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

// The operator as the user picks it from the list.
void Escolher(TComboC* cb, int indice)
{
    cb->setIndice(indice);
    // The handler runs after the index is set, so it already reads the new operator when it
    // updates the row and the count.
    if (cb->OnMudou)
        cb->OnMudou(cb);
}

// What the user types over the field's text.
void Digitar(TEditC* e, const QString& texto)
{
    e->Campo()->setFocus();
    // With the old text selected the keys replace it; otherwise "2,5" typed after "2" would join
    // it.
    e->Campo()->selectAll();
    QTest::keyClicks(e->Campo(), texto);
}

// A list value whose key equals its text. Numero is left alone, so tests with number or date
// conditions fill it in themselves.
TValorFiltroC Valor(const QString& texto, int quantidade)
{
    TValorFiltroC v;
    v.Chave = texto;
    v.Texto = texto;
    v.Quantidade = quantidade;
    return v;
}

TEST(MenuColunaTextos, InfoOrdemEQuantidade)
{
    struct Caso {
        TTipoFiltroC tipo;
        int casas, valores;
        const char *info, *cresc, *decr;
    };
    // Only text columns describe themselves by the number of values, with a singular for 1 and a
    // dot for thousands. Decimal columns use the number of places instead, again with a singular,
    // and the other types have a fixed text.
    const Caso casos[] = {
        {tfTexto, 0, 1, "1 valor", "A a Z", "Z a A"},
        {tfTexto, 0, 1234, "1.234 valores", "A a Z", "Z a A"},
        {tfInteiro, 0, 5, "número inteiro", "1 a 9", "9 a 1"},
        {tfDecimal, 1, 5, "número, 1 casa", "1 a 9", "9 a 1"},
        {tfDecimal, 2, 5, "número, 2 casas", "1 a 9", "9 a 1"},
        {tfData, 0, 5, "data", "Mais antiga", "Mais recente"},
        {tfLogico, 0, 2, "sim ou não", "A a Z", "Z a A"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoDeInfoDoMenu(c.tipo, c.casas, c.valores), QString::fromUtf8(c.info));
        EXPECT_EQ(TextoOrdemCrescente(c.tipo), QString::fromUtf8(c.cresc));
        EXPECT_EQ(TextoOrdemDecrescente(c.tipo), QString::fromUtf8(c.decr));
    }
    TDadosMenuColunaC d;
    d.NomeRegistro = QStringLiteral("pedido");
    d.NomeRegistros = QStringLiteral("pedidos");
    // The caller supplies both forms of the record name; 1 picks the singular and 1500 the plural
    // with a grouped number.
    EXPECT_EQ(d.TextoDaQuantidade(1), QStringLiteral("1 pedido"));
    EXPECT_EQ(d.TextoDaQuantidade(1500), QStringLiteral("1.500 pedidos"));
}

// Follows one list through a search. The select-all state is 0 for none, 1 for some and 2 for all,
// and during a search it speaks of the found values alone. Marks outside the search survive only
// while the add-to-marks row is on.
TEST(ListaDeValores, BuscaMarcasApartesESomar)
{
    TRegrasListaValoresC r;
    // The second list holds the marks the values come in with: Campinas alone, hence state 1
    // below.
    r.Carregar({Valor("Rio de Janeiro", 4), Valor("São Paulo", 3), Valor("SAO JOSE", 2), Valor("Campinas", 1)},
               {false, false, false, true});
    EXPECT_EQ(r.EstadoDoTodos(), 1);
    // Case and accents are ignored, so "sao" finds both São Paulo and SAO JOSE. Their 3 and 2
    // records give the 5 expected below.
    EXPECT_TRUE(r.Buscar(QStringLiteral("sao")));
    EXPECT_EQ(r.Achados(), 2);
    EXPECT_EQ(r.QuantasLinhas(), 4);  // select-all, two values, add-to-marks
    EXPECT_EQ(r.QuantidadeDosAchados(), 5);
    EXPECT_EQ(r.TipoDaLinha(3), tlSomar);
    EXPECT_EQ(r.EstadoDoTodos(), 2);  // found values start marked
    // Row 0 is select-all, so row 2 is the second found value. The result still has one entry per
    // loaded value, in loading order, not per visible row.
    r.Clicar(2);                      // SAO JOSE off
    EXPECT_EQ(r.Resultado(), (QList<bool>{false, true, false, false}));  // Campinas dropped without Somar
    r.Clicar(3);
    EXPECT_EQ(r.Resultado(), (QList<bool>{false, true, false, true}));  // added to what was marked
    r.Clicar(0);  // some found marked: all on
    EXPECT_EQ(r.EstadoDoTodos(), 2);
    r.Clicar(0);  // all on: all off
    EXPECT_EQ(r.EstadoDoTodos(), 0);
    EXPECT_TRUE(r.AlgumMarcado());  // Campinas, kept by "Somar"
    r.Clicar(3);
    EXPECT_FALSE(r.AlgumMarcado());
    // Returns false because "SÃO" reduces to the same search as "sao", so there is nothing to
    // redo.
    EXPECT_FALSE(r.Buscar(QStringLiteral("SÃO")));  // same comparable search
}

// Holds one column menu, builds the data it opens with and records what it reports. Tests that
// need the reports call Ligar first; the others run the menu with no callbacks.
class MenuColuna : public ::testing::Test {
protected:
    // Makes n values for text and number columns: n - 3 numbered cities and three names that start
    // alike once accents and case are dropped. With n = 120 that is 117 cities, and the search
    // "sao" finds 3. A logical column gets its two values whatever n is.
    std::unique_ptr<TDadosMenuColunaC> Dados(TTipoFiltroC tipo, int n)
    {
        auto d = std::make_unique<TDadosMenuColunaC>();
        d->Chave = QStringLiteral("cidade");
        d->Titulo = QStringLiteral("Cidade");
        d->Tipo = tipo;
        d->PodeOrdenar = true;
        d->NomeRegistro = QStringLiteral("pedido");
        d->NomeRegistros = QStringLiteral("pedidos");
        if (tipo == tfLogico) {
            d->Valores = {Valor("Não", 3), Valor("Sim", 1)};
            // The texts shown are "Não" and "Sim", but the keys are "0" and "1", so the two are
            // set apart here.
            d->Valores[0].Chave = QStringLiteral("0");
            d->Valores[1].Chave = QStringLiteral("1");
        } else {
            for (int i = 0; i < n - 3; ++i)
                d->Valores << Valor(QStringLiteral("Cidade %1").arg(i, 3, 10, QLatin1Char('0')), 1 + i % 3);
            d->Valores << Valor("São Paulo", 5) << Valor("SAO JOSE", 2) << Valor("Sãozinho", 1);
        }
        return d;
    }
    // TearDown runs before the fixture's members are destroyed, so the list and the counter used
    // by the callbacks still exist while the menu is deleted.
    void TearDown() override { delete menu; }
    TMenuColunaGridC* menu = new TMenuColunaGridC;
    QList<std::shared_ptr<TFiltroColunaC>> filtros;
    int fechou = 0;
    void Ligar()
    {
        menu->OnFiltrar = [this](TMenuColunaGridC*, const TFiltroColunaC* f) {
            // The menu only lends the filter for the call. A clone lets the test query it after
            // the menu has closed or been opened with other data.
            filtros << std::shared_ptr<TFiltroColunaC>(f->Clone());
        };
        menu->OnFechou = [this](TMenuColunaGridC*) { ++fechou; };
    }
};

TEST_F(MenuColuna, BuscaSeloEFiltrarPelosAchados)
{
    Ligar();
    menu->Abrir(Dados(tfTexto, 120), QRect(100, 100, 120, 30));
    EXPECT_TRUE(menu->Aberto());
    EXPECT_EQ(menu->lbTitulo->Texto(), QStringLiteral("Filtrar Cidade"));
    EXPECT_EQ(menu->lbInfo->Texto(), QStringLiteral("120 valores"));
    EXPECT_FALSE(menu->btLimpar->isEnabled());  // no filter yet
    QTest::keyClicks(menu->edBusca->Campo(), QStringLiteral("sao"));
    EXPECT_EQ(menu->edBusca->TextoSelo(), QStringLiteral("3 de 120"));
    teste::Retratar(menu, QStringLiteral("menu_coluna_valores"));
    // Sãozinho off, then Enter filters the two left
    menu->lsValores->Clicar(3);
    QTest::keyClick(menu->edBusca->Campo(), Qt::Key_Return);
    ASSERT_EQ(filtros.size(), 1);
    EXPECT_FALSE(menu->Aberto());
    EXPECT_EQ(fechou, 1);
    EXPECT_TRUE(filtros[0]->ValorPassa(QStringLiteral("São Paulo")));
    EXPECT_TRUE(filtros[0]->ValorPassa(QStringLiteral("SAO JOSE")));
    EXPECT_FALSE(filtros[0]->ValorPassa(QStringLiteral("Sãozinho")));
    // This value was never unmarked by hand; it is out because the search did not find it.
    EXPECT_FALSE(filtros[0]->ValorPassa(QStringLiteral("Cidade 001")));

    // reopened with that filter: Limpar is on; unmarking everything turns Filtrar off
    auto d = Dados(tfTexto, 120);
    // The data is handed over to the menu together with its filter, so it gets its own clone and
    // the recorded one stays with the test.
    d->Filtro.reset(filtros[0]->Clone());
    menu->Abrir(std::move(d), QRect(100, 100, 120, 30));
    EXPECT_TRUE(menu->btLimpar->isEnabled());
    EXPECT_TRUE(menu->btFiltrar->isEnabled());
    // The filter leaves 2 of 120 values marked, a partial state, so a single click would mark
    // everything; it takes a second one to clear the list.
    menu->lsValores->Clicar(0);  // partial → all
    menu->lsValores->Clicar(0);  // all → none
    EXPECT_FALSE(menu->btFiltrar->isEnabled());
    QTest::keyClick(menu->edBusca->Campo(), Qt::Key_Escape);
    EXPECT_FALSE(menu->Aberto());
    // Escape closed the menu without reporting a filter, so the count is still the one from the
    // first half.
    EXPECT_EQ(filtros.size(), 1);
}

TEST_F(MenuColuna, LogicaSemCondicoes)
{
    menu->Abrir(Dados(tfLogico, 2), QRect(100, 100, 120, 30));
    EXPECT_FALSE(menu->abModo->Abas().Items(1)->Visivel());
    EXPECT_EQ(menu->btCrescente->Texto(), QStringLiteral("A a Z"));
    EXPECT_EQ(menu->lbInfo->Texto(), QStringLiteral("sim ou não"));
    // Asking for the conditions tab in code is refused as well, not just hidden from the user.
    menu->MostrarAba(true);
    EXPECT_FALSE(menu->NaAbaCondicoes());
}

TEST_F(MenuColuna, CondicoesTresDeQuatroContagemEEscComALista)
{
    Ligar();
    auto d = Dados(tfInteiro, 10);
    // Three values standing for 1 + 1 + 2 = 4 records. The count label adds up these quantities,
    // not the number of values.
    d->Valores = {Valor("1", 1), Valor("2", 1), Valor("3", 2)};
    for (int i = 0; i < 3; ++i)
        d->Valores[i].Numero = i + 1;
    // The menu takes ownership of the data here, so the values and their numbers must be complete
    // before this call.
    menu->Abrir(std::move(d), QRect(100, 100, 120, 30));
    // Clicks the middle of the tab's own rectangle, so the test takes the user's route instead of
    // calling MostrarAba.
    QTest::mouseClick(menu->abModo, Qt::LeftButton, {}, menu->abModo->RetanguloDaAba(1).center());
    ASSERT_TRUE(menu->NaAbaCondicoes());
    EXPECT_TRUE(menu->pnCondicoes->isVisible());
    EXPECT_TRUE(menu->btFiltrar->isEnabled());
    // A row without an operand filters nothing, so every record counts.
    EXPECT_EQ(menu->lbContagem->Texto(), QStringLiteral("4 pedidos"));
    TLinhaCondicaoFiltroC* l0 = menu->Linhas()[0];
    // The combo lists the operators in the order of OperadoresDoTipo, so the position there is the
    // index to pick.
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfInteiro).indexOf(ofMaior)));
    Digitar(l0->vlValor, QStringLiteral("2"));
    // Above 2 leaves the value 3 alone, which stands for 2 records.
    EXPECT_EQ(menu->lbContagem->Texto(), QStringLiteral("2 pedidos"));
    Digitar(l0->vlValor, QStringLiteral("2,5"));
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfInteiro).indexOf(ofMenor)));
    // Below 2,5 leaves the values 1 and 2, one record each. The total matches the previous one, so
    // the next step with 1,5 is what tells the two operators apart.
    EXPECT_EQ(menu->lbContagem->Texto(), QStringLiteral("2 pedidos"));
    Digitar(l0->vlValor, QStringLiteral("1,5"));
    EXPECT_EQ(menu->lbContagem->Texto(), QStringLiteral("1 pedido"));
    EXPECT_EQ(menu->abModo->Abas().Items(1)->Badge(), QStringLiteral("1"));
    // "entre" shows two inputs with "e"; "os maiores" asks "quantos"
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfInteiro).indexOf(ofEntre)));
    // isVisibleTo asks about the field within its row, so the answer does not depend on whether
    // the windows around the row are on screen.
    EXPECT_TRUE(l0->vlAte->isVisibleTo(l0));
    EXPECT_TRUE(l0->lbE->isVisibleTo(l0));
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfInteiro).indexOf(ofMaiores)));
    EXPECT_FALSE(l0->vlAte->isVisibleTo(l0));
    EXPECT_EQ(l0->vlValor->TextHint(), QStringLiteral("quantos"));

    // four rows: three show, the add button stays under the third
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(menu->btAdicionar, Qt::LeftButton);
    // The menu starts with one row in use, and three clicks make four.
    EXPECT_EQ(menu->LinhasEmUso(), 4);
    // The step from one row to the next, gap included. Three visible rows need two steps plus one
    // row height, as the last has no gap after it; the button sits a full three steps down.
    const int passo = menu->Linhas()[1]->y() - menu->Linhas()[0]->y();
    EXPECT_EQ(menu->rlCondicoes->height(), 2 * passo + l0->height());
    EXPECT_EQ(menu->btAdicionar->y(), menu->rlCondicoes->y() + 3 * passo);
    teste::Retratar(menu, QStringLiteral("menu_coluna_condicoes"));
    // removing the second row moves the third up
    Escolher(menu->Linhas()[2]->cbOperador, int(OperadoresDoTipo(tfInteiro).indexOf(ofAcimaDaMedia)));
    menu->RemoverLinha(menu->Linhas()[1]);
    EXPECT_EQ(menu->LinhasEmUso(), 3);
    EXPECT_EQ(menu->Linhas()[1]->Operador(), ofAcimaDaMedia);

    // Escape while an operator list is open goes to the list, not the menu
    l0->cbOperador->setFocus();
    l0->cbOperador->AbrirLista();
    QApplication::processEvents();
    ASSERT_TRUE(ListaSuspensaAberta());
    QTest::keyClick(l0->cbOperador, Qt::Key_Escape);
    EXPECT_TRUE(menu->Aberto());
    // The first Escape may or may not have closed the list, and the test accepts both. It must be
    // closed from here on, or the next Escape would not be the menu's.
    if (ListaSuspensaAberta())
        FecharListaSuspensa();
    QApplication::processEvents();
    QTest::keyClick(l0->cbOperador, Qt::Key_Escape);
    EXPECT_FALSE(menu->Aberto());
}

// A date condition is typed in the library's date box, which has its calendar
// and refuses a day that does not exist; a number condition groups thousands
// in the column's places, and "os maiores" takes a whole count.
TEST_F(MenuColuna, CondicoesDeDataENumeroNosCamposDaBiblioteca)
{
    // Dates are compared as day numbers counted from 30/12/1899. For example, 01/02/2026 is 46054
    // and 15/02/2026 is 46068.
    const QDate zero(1899, 12, 30);
    auto d = Dados(tfData, 10);
    d->Titulo = QStringLiteral("Data");
    // Drops the city values made by Dados, which have no day number to compare.
    d->Valores.clear();
    for (const QDate dia : {QDate(2026, 2, 1), QDate(2026, 2, 15), QDate(2026, 3, 1)}) {
        TValorFiltroC v = Valor(dia.toString(QStringLiteral("dd/MM/yyyy")), 1);
        v.Numero = double(zero.daysTo(dia));
        d->Valores << v;
    }
    menu->Abrir(std::move(d), QRect(100, 100, 120, 30));
    menu->MostrarAba(true);
    TLinhaCondicaoFiltroC* l0 = menu->Linhas()[0];
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfData).indexOf(ofMaior)));
    ASSERT_TRUE(l0->dtValor->isVisibleTo(l0));
    EXPECT_TRUE(l0->dtValor->MostrarBotao());
    EXPECT_FALSE(l0->dtValor->AreaBotao().isEmpty());
    // digits alone, as from the touch keypad; leaving the box counts
    QApplication::setActiveWindow(menu);
    Digitar(l0->dtValor, QStringLiteral("10022026"));
    // The button only receives the focus here; it is not clicked, so the row stays.
    l0->btRemover->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(l0->Condicao().TemNumero, true);
    // Of the three days, 15/02 and 01/03 come after 10/02, with one record each.
    EXPECT_EQ(menu->lbContagem->Texto(), QStringLiteral("2 pedidos"));
    EXPECT_EQ(menu->abModo->Abas().Items(1)->Badge(), QStringLiteral("1"));
    // 31/02 is no day: no operand, so no condition
    Digitar(l0->dtValor, QStringLiteral("31022026"));
    l0->btRemover->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(l0->Condicao().TemNumero);
    EXPECT_EQ(menu->abModo->Abas().Items(1)->Badge(), QString());
    l0->dtValor->AbrirCalendario();
    QApplication::processEvents();
    // Stops the test when there is no calendar, since the next line uses the pointer.
    ASSERT_NE(CalendarioSuspenso(), nullptr);
    EXPECT_TRUE(CalendarioSuspenso()->isVisible());
    // Closes the calendar through the field that opened it, before the picture is taken and the
    // menu is opened again.
    FecharCalendarioSuspensoDe(l0->dtValor);
    teste::Retratar(menu, QStringLiteral("menu_coluna_data"));

    // The same menu is opened again for a decimal column, which checks that the fields take the
    // new column's format instead of keeping the earlier one.
    auto n = Dados(tfDecimal, 10);
    n->Casas = 2;
    n->Milhar = true;
    menu->Abrir(std::move(n), QRect(100, 100, 120, 30));
    menu->MostrarAba(true);
    // The row is read again after the reopening instead of relying on the pointer from the date
    // column.
    l0 = menu->Linhas()[0];
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfDecimal).indexOf(ofEntre)));
    l0->vlAte->SetValor(12345.5);
    // Two places and grouping come from Casas and Milhar set above: 12345.5 is shown as 12.345,50.
    EXPECT_EQ(l0->vlAte->Text(), QStringLiteral("12.345,50"));
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfDecimal).indexOf(ofMaiores)));
    // As a count of records the operand loses both places and grouping, so 1234 is shown plain.
    // Going back to ofMaior below must bring the column's format back, giving 1.234,00 for the
    // same number.
    EXPECT_EQ(l0->vlValor->Casas(), 0);
    l0->vlValor->SetValor(1234);
    EXPECT_EQ(l0->vlValor->Text(), QStringLiteral("1234"));
    Escolher(l0->cbOperador, int(OperadoresDoTipo(tfDecimal).indexOf(ofMaior)));
    l0->vlValor->SetValor(1234);
    EXPECT_EQ(l0->vlValor->Text(), QStringLiteral("1.234,00"));
}

TEST_F(MenuColuna, PosicaoCabeNaArea)
{
    const QRect area(0, 0, 1000, 700);
    const QSize t(304, 328);
    // The menu starts at the anchor's left edge, 3 px under it: 100 + 30 + 3 = 133.
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(100, 100, 80, 30), t, area, 3), QPoint(100, 133));
    // Starting at 900 it would pass the right edge, so it is pushed left to 1000 - 304 = 696.
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(900, 100, 80, 30), t, area, 3), QPoint(696, 133));
    // There is no room below, so it goes above: 600 - 3 - 328 = 269.
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(100, 600, 80, 30), t, area, 3), QPoint(100, 269));
    // At 650 high it fits neither under nor over the anchor, so it covers it and ends at the
    // bottom of the area: 700 - 650 = 50.
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(100, 200, 80, 400), QSize(304, 650), area, 3), QPoint(100, 50));
}

TEST(MenuDaGrade, SetaAbreFiltraEFechadoAgoraNaoReabre)
{
    // Declared before the window so that it is destroyed after the grid that reads it.
    dados::ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("cidade"), dados::TipoCampo::Texto, 30);
    ds.Open();
    for (const char* c : {"São Paulo", "SAO JOSE", "Rio", "Rio", "Campinas"})
        ds.AppendRecord({QString::fromUtf8(c)});
    QWidget janela;
    janela.resize(400, 300);
    auto* grid = new TDBGridCv2(&janela);
    grid->setGeometry(10, 10, 380, 280);
    TColunaGridCv2* c = grid->Acrescentar(QStringLiteral("cidade"), tcTexto, 200, QStringLiteral("Cidade"));
    c->SetResumo(rsContagem);
    // The menu takes its record name from this summary label and makes the singular itself:
    // "pedidos" becomes "pedido".
    c->SetRotuloResumo(QStringLiteral("pedidos"));
    grid->SetFiltroPorColuna(true);
    grid->SetDataSource(&ds);
    janela.show();
    QApplication::processEvents();
    // A hand-driven clock in milliseconds, so the 400 ms rule is tested without waiting.
    qint64 agora = 5000;
    TDBGridCv2::DefinirFonteDeTicks([&] { return agora; });
    // The point is in viewport coordinates, which is why the clicks below go to the viewport and
    // not to the grid.
    const QPoint seta = grid->RetanguloDaSeta(c).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    TMenuColunaGridC* menu = grid->MenuDaColuna();
    ASSERT_TRUE(menu && menu->Aberto());
    EXPECT_EQ(menu->Dados()->NomeRegistro, QStringLiteral("pedido"));
    // Five records but four values, since "Rio" appears twice.
    EXPECT_EQ(menu->Dados()->Valores.size(), 4);
    EXPECT_EQ(grid->FCampoDoMenuAberto, QStringLiteral("cidade"));
    EXPECT_FALSE(menu->btCrescente->isEnabled());  // the screen sorts nothing
    menu->Fechar();
    QList<bool> ordens;
    // The grid only reports the order asked for; this handler sorts the dataset. It has to be set
    // before the menu is opened again, since the sort buttons were disabled without it.
    grid->OnOrdenar = [&](TDBGridCv2*, TColunaGridCv2* col, bool cresc) {
        ordens << cresc;
        ds.SetIndexFieldNames(col->FieldName() + (cresc ? " ASC" : " DESC"));
    };
    // The clock has not moved since the first click and the menu still opens. A close made by
    // Fechar, by sorting or by filtering does not hold the arrow back; that is kept for a loss of
    // activation.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    ASSERT_TRUE(menu->Aberto());
    QTest::mouseClick(menu->btDecrescente, Qt::LeftButton);
    EXPECT_EQ(ordens, QList<bool>{false});
    EXPECT_EQ(grid->ColunaOrdenada(), c);
    EXPECT_FALSE(grid->OrdemCrescente());
    EXPECT_FALSE(menu->Aberto());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    QTest::keyClicks(menu->edBusca->Campo(), QStringLiteral("sao"));
    QTest::keyClick(menu->edBusca->Campo(), Qt::Key_Return);
    // Enter filtered by the two values found, São Paulo and SAO JOSE, with one record each.
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_TRUE(grid->ColunaFiltrada(c));
    EXPECT_TRUE(grid->FCampoDoMenuAberto.isEmpty());

    // closed by a click elsewhere: the press on the same arrow within 400 ms does not reopen it
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    ASSERT_TRUE(menu->Aberto());
    // Reports the loss of activation directly, so the close does not depend on the window system,
    // and the clock reading of 5000 is the moment it counts from.
    menu->PerdeuAtivacao();
    janela.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeWindow(), menu);
    {
        EXPECT_FALSE(menu->Aberto());
        // 200 ms after the close is within the limit, so this press is taken as the one that
        // closed the menu.
        agora += 200;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
        QApplication::processEvents();
        EXPECT_FALSE(menu->Aberto());
        // Now 700 ms after the close and 500 after the ignored press, beyond 400 ms by either
        // count.
        agora += 500;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
        QApplication::processEvents();
        EXPECT_TRUE(menu->Aberto());
        menu->Fechar();
    }
    // The tick source is set for the whole class and reads a local variable of this test, so it is
    // removed before the test ends.
    TDBGridCv2::DefinirFonteDeTicks(nullptr);
}

} // namespace
