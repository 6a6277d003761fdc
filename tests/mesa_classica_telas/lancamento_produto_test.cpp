// The classic launching screen offscreen: idle and editing states, choosing
// by code, alternative code and the search form, "Gravar", F3 sending to
// production, and a Comandor pass printing what was sent on a raw CUPS queue.

#include "comandor/opcoes_comandor.h"
#include "comandor/servidor_impressao.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "impressao/impressores.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "controles/grid/db_grid.h"
#include "mesa_classica_telas/lancamento_produto.h"
#include "plataforma/nucleo/formatador.h"
#include "suporte/cups_teste.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

using mesa::teste_classica::PerguntasClassicasFalsas;

// The fixture opens table 3 with one line already sent and adds products 7 and 8 with known
// prices. Each test starts its own screen with tela().
class LancamentoTela : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        // The settings are given fixed values, so the tests don't depend on what the database
        // starts with. A test that needs another value changes it and calls Recarregar before
        // opening the screen.
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true, "
                                       "restimprimiraolancarf9 = false, restimprimirsemenviarproimpressoes = false, "
                                       "restalterarvalorunitario = false"));
        conn().executar(QStringLiteral("update configuracao set permitirvalorzeradoproduto = false, "
                                       "exibircodalternativoa = false"));
        // Applies to the products that exist at this point; the two inserted below carry their own
        // flags.
        conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
        conn().executar(QStringLiteral("update produto set codalternativoa = 'A7' where codproduto = 4"));
        // Both descriptions begin with C but only one with "Ca", which the search test needs. The
        // prices give totals that are easy to check: 2 x 9.5 is 19,00.
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo, "
                                       "exibirtablet, inativo) values (7, 'Cerveja Long Neck', 9.5, 1, 100, '', "
                                       "true, false), (8, 'Caipirinha de Limão', 18, 1, 100, '', true, false)"));
        cfg().Recarregar();
        pedido = abrir(3);
        lancar(3, pedido, {{2, 1, 20}}, true);  // already sent: not in the grid
        f = std::make_unique<mesa::TFuncoesMesaClassica>(*ctrl, p);
    }
    void TearDown() override {
        // Released before the base class tears down, because it was built on the controller and
        // the fake dialogs.
        f.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Gives the print state of every line of the order in launch order, such as "2:1 8:null". The
    // coalesce matters: joining a null gives null, and string_agg skips nulls, so an unsent line
    // would vanish from the result.
    QString impressoes() {
        return valor(QStringLiteral("select string_agg(codproduto || ':' || coalesce(impressao, 'null'), ' ' order by "
                                    "sequencia) from produtopedido where codpedido = :p"),
                     {{QStringLiteral("p"), pedido}})
            .toString();
    }
    // The table is set before show(), and the screen takes ownership of it. The window is made
    // active because hasFocus() is true only in the active window, and the pending events must run
    // before a test looks at the focus.
    std::unique_ptr<TFLancamentoProdutoMesa> tela() {
        auto t = std::make_unique<TFLancamentoProdutoMesa>(*ctrl, p, *f);
        t->Mesa = ctrl->CarregarMesa(3, {}, true);
        t->show();
        QApplication::setActiveWindow(t.get());
        QApplication::processEvents();
        return t;
    }
    // Inserir, code, quantity, Gravar.
    void item(TFLancamentoProdutoMesa& t, const QString& codigo, double qtd) {
        t.BtnInserir()->click();
        QTest::keyClicks(t.EdtCodProduto(), codigo);
        t.EdtQuantidade()->setValue(qtd);
        t.BtnGravar()->click();
    }

    PerguntasClassicasFalsas p;
    std::unique_ptr<mesa::TFuncoesMesaClassica> f;
    int pedido = 0;
};

// "R$ Total" is unit price times quantity to cents, halves away from zero, and
// the line stores what it showed, ties and doubles just under a tie included.
TEST_F(LancamentoTela, TotalMostradoEOTotalGravado) {
    struct Caso {
        double unitario, quantidade;
        const char* mostrado;
    };
    // The third row is 0,525 and the fourth 18,525, both ties that go up. The last two are not
    // ties: 9,50 x 2 is exact, and 0,10989 rounds to 0,11 in the usual way.
    const Caso casos[] = {
        {2.25, 0.5, "1,13"},    // a half cent
        {3.75, 0.3, "1,13"},    // 1,125 as a double is 1,12499...
        {1.05, 0.5, "0,53"},    // ties to even would store 0,52
        {12.35, 1.5, "18,53"},
        {9.50, 2, "19,00"},
        {0.33, 0.333, "0,11"},  // 0,10989
    };
    // Without this the unit price is read-only and stays the product's, and the cases need prices
    // of their own.
    conn().executar(QStringLiteral("update configuracao2 set restalterarvalorunitario = true"));
    cfg().Recarregar();
    auto t = tela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado);
        t->BtnInserir()->click();
        // Product 7 is used in every case. The code must come before the price, because choosing
        // the product fills in its own 9,50, which the case then replaces.
        QTest::keyClicks(t->EdtCodProduto(), QStringLiteral("7"));
        t->CEValorUnitario()->setValue(c.unitario);
        t->EdtQuantidade()->setValue(c.quantidade);
        EXPECT_EQ(t->CEValorTotal()->text(), QString::fromLatin1(c.mostrado));
        t->BtnGravar()->click();
        // The highest sequencia belongs to the line just saved, so earlier cases don't get in the
        // way.
        const QString gravado = valor(QStringLiteral("select valortotal from produtopedido where codpedido = :p "
                                                     "order by sequencia desc limit 1"),
                                      {{QStringLiteral("p"), pedido}})
                                    .toString();
        // The stored amount is read as text and turned into Currency, so no double takes part in
        // the comparison and adds a rounding of its own.
        EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency::deTexto(gravado)), QString::fromLatin1(c.mostrado));
        // The grid's last row is the new line, and column 4 is its total. Screen, database and
        // grid must agree.
        EXPECT_EQ(t->DBGrid1()->model()->index(t->DBGrid1()->model()->rowCount() - 1, 4).data().toString(),
                  QString::fromLatin1(c.mostrado));
    }
}

TEST_F(LancamentoTela, EstadosCodigoGravarEF3) {
    auto t = tela();
    // Idle: only "Inserir", focused; the header shows the order.
    EXPECT_TRUE(t->BtnInserir()->isEnabled());
    EXPECT_TRUE(t->BtnInserir()->hasFocus());
    for (QWidget* w : std::initializer_list<QWidget*>{t->BtnGravar(), t->BtnCancelar(), t->EdtCodProduto(),
                                                      t->DBLCBProdutos(), t->BtnPesqProduto(), t->MemoObsProduto()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(t->DBEditPedidoMesa()->text(), QString::number(pedido));
    EXPECT_EQ(t->DBEditMesa()->text(), QStringLiteral("3"));
    EXPECT_EQ(t->DBEditGarcom()->text(), QStringLiteral("ANA"));
    EXPECT_EQ(t->DBGrid1()->model()->rowCount(), 0) << "lines already sent are not shown";

    // Editing: quantity 1, focus in "Código"; the code picks the product and prices it.
    t->BtnInserir()->click();
    // "Inserir" and "Gravar" swap: one is enabled while the other is not.
    EXPECT_FALSE(t->BtnInserir()->isEnabled());
    EXPECT_TRUE(t->BtnGravar()->isEnabled());
    EXPECT_TRUE(t->EdtCodProduto()->hasFocus());
    EXPECT_EQ(t->EdtQuantidade()->value(), 1);
    EXPECT_FALSE(t->CEValorUnitario()->hasFocus());
    EXPECT_TRUE(t->CEValorUnitario()->isReadOnly()) << "the unit price is the product's unless the setting allows";
    QTest::keyClicks(t->EdtCodProduto(), QStringLiteral("7"));
    EXPECT_EQ(t->DBLCBProdutos()->currentText(), QStringLiteral("Cerveja Long Neck"));
    t->EdtQuantidade()->setValue(2);
    EXPECT_EQ(t->CEValorTotal()->text(), QStringLiteral("19,00"));
    // Product 7 was inserted without an alternative code, so the field stays empty.
    EXPECT_EQ(t->EdtCodAlternativoA()->text(), QString());

    // A code of no product clears the prices when the edit is left.
    t->EdtCodProduto()->setFocus();
    t->EdtCodProduto()->setText(QStringLiteral("999"));
    t->EdtQuantidade()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(t->EdtCodProduto()->text().isEmpty());
    EXPECT_EQ(t->CEValorUnitario()->value(), 0);
    EXPECT_TRUE(t->CEValorTotal()->text().isEmpty());

    // The alternative code finds its product.
    QTest::keyClicks(t->EdtCodAlternativoA(), QStringLiteral("A7"));
    EXPECT_EQ(t->EdtCodProduto()->text(), QStringLiteral("4"));
    EXPECT_EQ(t->DBLCBProdutos()->currentText(), QStringLiteral("Suco"));

    // "Gravar" without a product refuses and keeps editing.
    t->Cancelar();
    t->BtnInserir()->click();
    t->BtnGravar()->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione um produto para gravar."));
    EXPECT_TRUE(t->BtnGravar()->isEnabled());
    t->Cancelar();

    item(*t, QStringLiteral("7"), 2);
    item(*t, QStringLiteral("4"), 1);
    ASSERT_EQ(t->DBGrid1()->model()->rowCount(), 2);
    EXPECT_EQ(t->DBGrid1()->model()->index(0, 1).data().toString(), QStringLiteral("Cerveja Long Neck"));
    // 2 x 9,50. Quantities in the grid show three decimals, as in the 1,000 of the next check.
    EXPECT_EQ(t->DBGrid1()->model()->index(0, 4).data().toString(), QStringLiteral("19,00"));
    EXPECT_EQ(t->DBGrid1()->model()->index(1, 2).data().toString(), QStringLiteral("1,000"));
    EXPECT_EQ(t->DBGrid1()->currentIndex().row(), 1) << "the last line launched is current";
    // The footer is larger than the sum of the two visible lines. With Suco at 7,00 it is 19,00 +
    // 7,00 plus the 20,00 of the line sent earlier, which the grid leaves out.
    EXPECT_EQ(t->Rodape(0)->text(), QStringLiteral("46,00"));
    EXPECT_TRUE(t->BtnInserir()->hasFocus());
    t->BtnInserir()->click();
    QTest::keyClicks(t->EdtCodProduto(), QStringLiteral("8"));
    Retratar(t.get(), QStringLiteral("classica_lancamento_produto"));
    // Product 8 is dropped without being saved, so it must not appear in the print states at the
    // end of the test.
    t->Cancelar();

    // Esc and closing from the title bar do not leave the screen.
    QTest::keyClick(t.get(), Qt::Key_Escape);
    EXPECT_TRUE(t->isVisible());
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(t->close());
    EXPECT_TRUE(t->isVisible());

    // F3: asked, answered yes, the two new lines go to "0".
    p.sim = {true};
    // The key goes to the button that has the focus, and the screen still acts on it.
    QTest::keyClick(t->BtnInserir(), Qt::Key_F3);
    EXPECT_FALSE(t->isVisible());
    // The whole list is compared, so this also proves that nothing was asked earlier in the test.
    EXPECT_EQ(p.perguntas, QStringList{QStringLiteral("Enviar Produtos Para Produção?")});
    // Product 2 comes first because its line is the oldest. The two lines after it had no print
    // state until F3 was confirmed.
    EXPECT_EQ(impressoes(), QStringLiteral("2:0 7:0 4:0"));
}

TEST_F(LancamentoTela, PesquisaPorInicioDaDescricaoEmQualquerCaixa) {
    auto t = tela();
    QTest::keyClick(t->BtnInserir(), Qt::Key_F1);
    EXPECT_FALSE(t->BtnPesqProduto()->isEnabled());  // idle: F1 opens nothing (no dialog, no hang)
    t->BtnInserir()->click();
    // The checks on the search form sit inside the callback. If it were never called they would
    // all be skipped, so this flag is asserted afterwards.
    bool mostrou = false;
    // The callback receives the search form and drives it from here: it shows it, types and
    // confirms. It captures local variables by reference and must run before the test ends.
    t->MostrarPesquisa = [&](TFPesquisaProdLancamentoMesa& d) {
        mostrou = true;
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.EdtPesqProduto()->hasFocus());
        // Lower case finds "Caipirinha de Limão", and the product list of the screen behind
        // follows while the form is still open.
        QTest::keyClicks(d.EdtPesqProduto(), QStringLiteral("ca"));
        EXPECT_EQ(t->DBLCBProdutos()->currentText(), QStringLiteral("Caipirinha de Limão"));
        // The text is now "caI", mixed case, and still matches. The form's grid and the screen use
        // the same row number.
        QTest::keyClicks(d.EdtPesqProduto(), QStringLiteral("I"));
        EXPECT_EQ(d.Grade()->currentIndex().row(), t->LinhaProduto());
        EXPECT_EQ(d.Grade()->model()->index(t->LinhaProduto(), 2).data().toString(), QStringLiteral("18,00"));
        Retratar(&d, QStringLiteral("classica_pesquisa_produto"));
        // Down moves from the text to the grid and leaves the chosen product as it was: code 8 is
        // what reaches the screen below.
        QTest::keyClick(d.EdtPesqProduto(), Qt::Key_Down);
        EXPECT_TRUE(d.Grade()->hasFocus());
        d.BtnOk()->click();
    };
    QTest::keyClick(t->EdtCodProduto(), Qt::Key_F1);
    ASSERT_TRUE(mostrou);
    EXPECT_EQ(t->EdtCodProduto()->text(), QStringLiteral("8"));
    EXPECT_EQ(t->CEValorUnitario()->value(), 18);
    // focusWidget() names the child that would get the focus even when the window is not the
    // active one, which hasFocus() would not accept after another window was shown.
    EXPECT_EQ(t->focusWidget(), t->EdtQuantidade());
}

// Repeats the condition about every 20 ms, with the event loop running in between, until it holds
// or the time is over. The condition is called once more for the result, so one with side effects
// runs again after it first succeeds and must still hold then.
bool esperar(const std::function<bool()>& pronto, int ms = 20000) {
    QElapsedTimer r;
    r.start();
    while (!pronto() && r.elapsed() < ms)
        QTest::qWait(20);
    return pronto();
}

TEST_F(LancamentoTela, F3EnviaEComandorImprimeUmaVez) {
    ASSERT_TRUE(teste::exigirCups());
    // The queue below points at this printer's port, so the printer is declared first; being
    // destroyed in reverse order, the queue goes before it.
    teste::ImpressoraDeRede rede;
    teste::FilaCups cozinha(teste::nomeFilaUnico(QStringLiteral("COZCL")), rede.porta());
    conn().executar(QStringLiteral("insert into emitente (nomefantasia, razaosocial) values ('CASA', 'CASA LTDA')"));
    // Here nome is the name of the printer in the system, and impressora holds the name of the
    // CUPS queue. The returned id links the product to it.
    const int impressora = conn()
                               .executar(QStringLiteral("insert into impressora (nome, impressora) values "
                                                        "('COZINHA', :f) returning id"),
                                         {{QStringLiteral("f"), cozinha.nome()}})
                               .unicoValor()
                               .toInt();
    // Only product 8 is tied to the printer.
    conn().executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto) values (:i, 8)"),
                    {{QStringLiteral("i"), impressora}});
    // The line sent before this screen was already printed.
    conn().executar(QStringLiteral("update produtopedido set impressao = '1' where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});

    auto t = tela();
    item(*t, QStringLiteral("8"), 2);
    EXPECT_EQ(impressoes(), QStringLiteral("2:1 8:null"));
    p.sim = {true};
    // The close button takes the same path as F3: it asks, and on yes the unsent line goes from
    // null to "0". The line already at "1" is left alone.
    t->BtnFechar()->click();
    EXPECT_EQ(impressoes(), QStringLiteral("2:1 8:0"));

    impressao::OpcoesImpressao o = comandor::OpcoesImpressaoComandor([this]() -> bd::Conexao& { return conn(); });
    o.esperaTrabalhoMs = 15000;
    impressao::TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); }, o);
    comandor::TServidorImpressao servidor([this]() -> bd::Conexao& { return conn(); }, unidade);
    // Passes must run only when the test calls Tick. The timer is stopped again after each one,
    // because the waits below run the event loop and could let it start a pass by itself.
    servidor.Timer1().stop();
    servidor.PrepararPasses();
    ASSERT_TRUE(esperar([&] {
        servidor.Tick();
        servidor.Timer1().stop();
        return impressoes() == QStringLiteral("2:1 8:1");
    }));
    // The mark in the database and the arrival of the job at the printer are separate events, so
    // the job is waited for as well.
    ASSERT_TRUE(rede.esperar(1));
    const QString papel = teste::textoDoPdf(rede.trabalhos().first());
    // Compared without regard to case, so the layout may print the name in capitals.
    EXPECT_TRUE(papel.contains(QStringLiteral("Caipirinha"), Qt::CaseInsensitive)) << papel.toStdString();
    // Another pass prints nothing more.
    servidor.Tick();
    servidor.Timer1().stop();
    // A second job would take a moment to arrive; counting at once could miss it.
    QTest::qWait(500);
    EXPECT_EQ(rede.trabalhos().size(), 1);
}

} // namespace
} // namespace mesalto::mesa_classica_telas
