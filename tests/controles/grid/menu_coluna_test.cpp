// The column menu: its texts and value-list rules as plain code, then the
// window driven by keys and clicks, alone and under a grid's arrow.
#include "controles/grid/menu_coluna.h"

#include "controles/grid/grid.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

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
    EXPECT_EQ(d.TextoDaQuantidade(1), QStringLiteral("1 pedido"));
    EXPECT_EQ(d.TextoDaQuantidade(1500), QStringLiteral("1.500 pedidos"));
}

TEST(ListaDeValores, BuscaMarcasApartesESomar)
{
    TRegrasListaValoresC r;
    r.Carregar({Valor("Rio de Janeiro", 4), Valor("São Paulo", 3), Valor("SAO JOSE", 2), Valor("Campinas", 1)},
               {false, false, false, true});
    EXPECT_EQ(r.EstadoDoTodos(), 1);
    EXPECT_TRUE(r.Buscar(QStringLiteral("sao")));
    EXPECT_EQ(r.Achados(), 2);
    EXPECT_EQ(r.QuantasLinhas(), 4);  // select-all, two values, add-to-marks
    EXPECT_EQ(r.QuantidadeDosAchados(), 5);
    EXPECT_EQ(r.TipoDaLinha(3), tlSomar);
    EXPECT_EQ(r.EstadoDoTodos(), 2);  // found values start marked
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
    EXPECT_FALSE(r.Buscar(QStringLiteral("SÃO")));  // same comparable search
}

class MenuColuna : public ::testing::Test {
protected:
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
            d->Valores[0].Chave = QStringLiteral("0");
            d->Valores[1].Chave = QStringLiteral("1");
        } else {
            for (int i = 0; i < n - 3; ++i)
                d->Valores << Valor(QStringLiteral("Cidade %1").arg(i, 3, 10, QLatin1Char('0')), 1 + i % 3);
            d->Valores << Valor("São Paulo", 5) << Valor("SAO JOSE", 2) << Valor("Sãozinho", 1);
        }
        return d;
    }
    void TearDown() override { delete menu; }
    TMenuColunaGridC* menu = new TMenuColunaGridC;
    QList<std::shared_ptr<TFiltroColunaC>> filtros;
    int fechou = 0;
    void Ligar()
    {
        menu->OnFiltrar = [this](TMenuColunaGridC*, const TFiltroColunaC* f) {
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
    EXPECT_EQ(menu->lbTitulo->text(), QStringLiteral("Filtrar Cidade"));
    EXPECT_EQ(menu->lbInfo->text(), QStringLiteral("120 valores"));
    EXPECT_FALSE(menu->btLimpar->isEnabled());  // no filter yet
    QTest::keyClicks(menu->edBusca, QStringLiteral("sao"));
    EXPECT_EQ(menu->lbSelo->text(), QStringLiteral("3 de 120"));
    teste::Retratar(menu, QStringLiteral("menu_coluna_valores"));
    // Sãozinho off, then Enter filters the two left
    menu->lsValores->Clicar(3);
    QTest::keyClick(menu->edBusca, Qt::Key_Return);
    ASSERT_EQ(filtros.size(), 1);
    EXPECT_FALSE(menu->Aberto());
    EXPECT_EQ(fechou, 1);
    EXPECT_TRUE(filtros[0]->ValorPassa(QStringLiteral("São Paulo")));
    EXPECT_TRUE(filtros[0]->ValorPassa(QStringLiteral("SAO JOSE")));
    EXPECT_FALSE(filtros[0]->ValorPassa(QStringLiteral("Sãozinho")));
    EXPECT_FALSE(filtros[0]->ValorPassa(QStringLiteral("Cidade 001")));

    // reopened with that filter: Limpar is on; unmarking everything turns Filtrar off
    auto d = Dados(tfTexto, 120);
    d->Filtro.reset(filtros[0]->Clone());
    menu->Abrir(std::move(d), QRect(100, 100, 120, 30));
    EXPECT_TRUE(menu->btLimpar->isEnabled());
    EXPECT_TRUE(menu->btFiltrar->isEnabled());
    menu->lsValores->Clicar(0);  // partial → all
    menu->lsValores->Clicar(0);  // all → none
    EXPECT_FALSE(menu->btFiltrar->isEnabled());
    QTest::keyClick(menu->edBusca, Qt::Key_Escape);
    EXPECT_FALSE(menu->Aberto());
    EXPECT_EQ(filtros.size(), 1);
}

TEST_F(MenuColuna, LogicaSemCondicoes)
{
    menu->Abrir(Dados(tfLogico, 2), QRect(100, 100, 120, 30));
    EXPECT_FALSE(menu->abCondicoes->isVisible());
    EXPECT_EQ(menu->btCrescente->text(), QStringLiteral("A a Z"));
    EXPECT_EQ(menu->lbInfo->text(), QStringLiteral("sim ou não"));
    menu->MostrarAba(true);
    EXPECT_FALSE(menu->NaAbaCondicoes());
}

TEST_F(MenuColuna, CondicoesTresDeQuatroContagemEEscComALista)
{
    Ligar();
    auto d = Dados(tfInteiro, 10);
    d->Valores = {Valor("1", 1), Valor("2", 1), Valor("3", 2)};
    for (int i = 0; i < 3; ++i)
        d->Valores[i].Numero = i + 1;
    menu->Abrir(std::move(d), QRect(100, 100, 120, 30));
    QTest::mouseClick(menu->abCondicoes, Qt::LeftButton);
    ASSERT_TRUE(menu->NaAbaCondicoes());
    EXPECT_TRUE(menu->btFiltrar->isEnabled());
    EXPECT_EQ(menu->lbContagem->text(), QStringLiteral("4 pedidos"));
    TLinhaCondicaoFiltroC* l0 = menu->Linhas()[0];
    l0->cbOperador->setCurrentIndex(int(OperadoresDoTipo(tfInteiro).indexOf(ofMaior)));
    QTest::keyClicks(l0->vlValor, QStringLiteral("2"));
    EXPECT_EQ(menu->lbContagem->text(), QStringLiteral("2 pedidos"));
    l0->vlValor->setText(QStringLiteral("2,5"));
    l0->cbOperador->setCurrentIndex(int(OperadoresDoTipo(tfInteiro).indexOf(ofMenor)));
    EXPECT_EQ(menu->lbContagem->text(), QStringLiteral("2 pedidos"));
    l0->vlValor->setText(QStringLiteral("1,5"));
    EXPECT_EQ(menu->lbContagem->text(), QStringLiteral("1 pedido"));
    EXPECT_EQ(menu->abCondicoes->text(), QStringLiteral("Condições (1)"));
    // "entre" shows two inputs with "e"; "os maiores" asks "quantos"
    l0->cbOperador->setCurrentIndex(int(OperadoresDoTipo(tfInteiro).indexOf(ofEntre)));
    EXPECT_TRUE(l0->vlAte->isVisibleTo(l0));
    EXPECT_TRUE(l0->lbE->isVisibleTo(l0));
    l0->cbOperador->setCurrentIndex(int(OperadoresDoTipo(tfInteiro).indexOf(ofMaiores)));
    EXPECT_FALSE(l0->vlAte->isVisibleTo(l0));
    EXPECT_EQ(l0->vlValor->placeholderText(), QStringLiteral("quantos"));

    // four rows: three show, the add button stays under the third
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(menu->btAdicionar, Qt::LeftButton);
    EXPECT_EQ(menu->LinhasEmUso(), 4);
    const int passo = menu->Linhas()[1]->y() - menu->Linhas()[0]->y();
    EXPECT_EQ(menu->rlCondicoes->height(), 2 * passo + l0->height());
    EXPECT_EQ(menu->btAdicionar->y(), menu->rlCondicoes->y() + 3 * passo);
    teste::Retratar(menu, QStringLiteral("menu_coluna_condicoes"));
    // removing the second row moves the third up
    menu->Linhas()[2]->cbOperador->setCurrentIndex(int(OperadoresDoTipo(tfInteiro).indexOf(ofAcimaDaMedia)));
    menu->RemoverLinha(menu->Linhas()[1]);
    EXPECT_EQ(menu->LinhasEmUso(), 3);
    EXPECT_EQ(menu->Linhas()[1]->Operador(), ofAcimaDaMedia);

    // Escape while an operator list is open goes to the list, not the menu
    l0->cbOperador->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(l0->cbOperador->view()->isVisible());
    {
        QTest::keyClick(l0->cbOperador->view(), Qt::Key_Escape);
        EXPECT_TRUE(menu->Aberto());
    }
    l0->cbOperador->hidePopup();
    QTest::keyClick(l0->cbOperador, Qt::Key_Escape);
    EXPECT_FALSE(menu->Aberto());
}

TEST_F(MenuColuna, PosicaoCabeNaArea)
{
    const QRect area(0, 0, 1000, 700);
    const QSize t(304, 328);
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(100, 100, 80, 30), t, area, 3), QPoint(100, 133));
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(900, 100, 80, 30), t, area, 3), QPoint(696, 133));
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(100, 600, 80, 30), t, area, 3), QPoint(100, 269));
    EXPECT_EQ(TMenuColunaGridC::PosicaoJuntoA(QRect(100, 200, 80, 400), QSize(304, 650), area, 3), QPoint(100, 50));
}

TEST(MenuDaGrade, SetaAbreFiltraEFechadoAgoraNaoReabre)
{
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
    c->SetRotuloResumo(QStringLiteral("pedidos"));
    grid->SetFiltroPorColuna(true);
    grid->SetDataSource(&ds);
    janela.show();
    QApplication::processEvents();
    qint64 agora = 5000;
    TDBGridCv2::DefinirFonteDeTicks([&] { return agora; });
    const QPoint seta = grid->RetanguloDaSeta(c).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    TMenuColunaGridC* menu = grid->MenuDaColuna();
    ASSERT_TRUE(menu && menu->Aberto());
    EXPECT_EQ(menu->Dados()->NomeRegistro, QStringLiteral("pedido"));
    EXPECT_EQ(menu->Dados()->Valores.size(), 4);
    EXPECT_EQ(grid->FCampoDoMenuAberto, QStringLiteral("cidade"));
    QTest::keyClicks(menu->edBusca, QStringLiteral("sao"));
    QTest::keyClick(menu->edBusca, Qt::Key_Return);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_TRUE(grid->ColunaFiltrada(c));
    EXPECT_TRUE(grid->FCampoDoMenuAberto.isEmpty());

    // closed by a click elsewhere: the press on the same arrow within 400 ms does not reopen it
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    ASSERT_TRUE(menu->Aberto());
    menu->PerdeuAtivacao();
    janela.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeWindow(), menu);
    {
        EXPECT_FALSE(menu->Aberto());
        agora += 200;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
        QApplication::processEvents();
        EXPECT_FALSE(menu->Aberto());
        agora += 500;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
        QApplication::processEvents();
        EXPECT_TRUE(menu->Aberto());
        menu->Fechar();
    }
    TDBGridCv2::DefinirFonteDeTicks(nullptr);
}

} // namespace
