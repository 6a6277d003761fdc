// The classic general menu offscreen: "M", table 12, two items, the bill,
// Delete with a reason, letters and Esc.

#include "mesa/classica_utilidades.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "controles/grid/db_grid.h"
#include "mesa_classica_telas/menu_geral.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

using mesa::teste_classica::PerguntasClassicasFalsas;

// The cell as painted: a red background with white text on it.
bool BrancoSobreVermelho(QTableView* g, int linha, int coluna) {
    // Pending layout and paint events run first, so the picture shows the model as it is now, for
    // instance right after a row was cancelled.
    QApplication::processEvents();
    // The viewport is grabbed, not the whole grid, because visualRect answers in viewport
    // coordinates. Cell positions can then be used directly as pixel positions, without an offset
    // for the headers.
    const QImage img = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(g->model()->index(linha, coluna));
    // One pixel in from the corner stands for the background, clear of the cell's edge and
    // normally of its text.
    if (img.pixelColor(r.left() + 1, r.top() + 1) != QColor(Qt::red))
        return false;
    // The match is exact, so blended pixels at the edges of letters do not count, and one pure
    // white pixel is enough to prove white text.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == QColor(Qt::white))
                return true;
    return false;
}

class MenuGeralTela : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The configuration object is reached through a static accessor and outlives each test. It
        // is given the address of this test's connection, so TearDown has to take it back.
        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true"));
        conn().executar(QStringLiteral("update configuracao set motivocancelamentoobrigatorio = true"));
        // Every product is made visible and active, so the tests can launch products 1 and 4
        // whatever the base data says.
        conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
        // Name and code differ on purpose: the operator types "12" and the table found must be the
        // one with code 2. A search by code instead of name would show up at once.
        conn().executar(QStringLiteral("update mesa set nome = '12' where codmesa = 2"));
        // The reload comes after the updates, so the settings in use are the ones just written.
        cfg().Recarregar();
    }
    void TearDown() override {
        // The pointer is cleared before the base class tears down, so the shared configuration is
        // not left pointing at the connection of a finished test.
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Works as a script and a record: a test fills sim and respostas before the key that raises a
    // question, and reads mensagens afterwards.
    PerguntasClassicasFalsas p;
};

TEST_F(MenuGeralTela, MesaItensContaECancelamento) {
    QStringList contas;
    TServicosMenuGeral s;
    s.VendedorLogado = [] { return 2; };
    s.ImprimirConta = [&](int pedido, QString&) {
        contas << QString::number(pedido);
        return true;
    };
    // Both objects are created inside the callback but owned by the test, so they are still alive
    // after the dialog, which takes regras by reference, has gone.
    std::unique_ptr<mesa::TMenuGeralClassico> regras;
    std::unique_ptr<mesa::TFuncoesMesaClassica> funcoes;
    TFOpcoesMesa* dialogo = nullptr;
    // The table dialog, driven as the operator would: "12" and Enter.
    s.PerguntarMesa = [&](QString& numero) -> std::unique_ptr<domain::TMesa> {
        funcoes = std::make_unique<mesa::TFuncoesMesaClassica>(*ctrl, p);
        regras = std::make_unique<mesa::TMenuGeralClassico>(*ctrl, p, *funcoes);
        // The dialog is a local shown with show(), which does not block. The callback itself can
        // therefore send the keys and read the result before the dialog is destroyed.
        TFOpcoesMesa d(*regras, s.VendedorLogado, s.ImprimirConta);
        dialogo = &d;
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.EdtMesa()->hasFocus());
        QTest::keyClicks(d.EdtMesa(), QStringLiteral("12"));
        Retratar(&d, QStringLiteral("classica_opcoes_mesa"));
        QTest::keyClick(d.EdtMesa(), Qt::Key_Return);
        // Numero and Mesa are read only after Enter has been handled, since keyClick returns once
        // the widget has processed the key.
        numero = d.Numero;
        dialogo = nullptr;
        // Ownership of the table passes to the menu. The explicit move is needed because Mesa is a
        // member of the dialog and not a local, so it would not be moved implicitly.
        return std::move(d.Mesa);
    };
    TFMenuGeral f(*ctrl, p, s);
    f.resize(1000, 640);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.LancamentoVisivel());
    Retratar(&f, QStringLiteral("classica_menu_geral_topo"));
    // The whole question is answered inside this call: the key runs PerguntarMesa, which opens,
    // drives and leaves the dialog before keyClick returns.
    QTest::keyClick(&f, Qt::Key_M);
    // The dialog was a window of its own, so the menu is made active again. Without an active
    // window, hasFocus would be false for its fields and the focus check below would fail.
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    ASSERT_TRUE(f.LancamentoVisivel());
    EXPECT_EQ(f.PanelTitulo()->text(), QStringLiteral("LANÇANDO ITEM NA MESA 12"));
    EXPECT_TRUE(f.EdtCodProduto()->hasFocus());
    ASSERT_NE(f.Mesa(), nullptr);
    EXPECT_EQ(f.Mesa()->Codmesa, 2);

    // Two items: code, quantity, attendant, observation + Enter.
    const auto item = [&](const QString& cod, double qtd, const QString& obs) {
        QTest::keyClicks(f.EdtCodProduto(), cod);
        f.CEQuantidade()->setValue(qtd);
        // The attendant is set again for each item, so this test does not depend on the field
        // keeping its value.
        f.EdtCodFuncionario()->setText(QStringLiteral("1"));
        f.EditObservacoes()->setFocus();
        QTest::keyClicks(f.EditObservacoes(), obs);
        QTest::keyClick(f.EditObservacoes(), Qt::Key_Return);
    };
    // A first pass only fills in the fields and launches nothing. Code 4 must find "Suco", and 3 x
    // 7,00 must show 21,00 before Enter is pressed.
    QTest::keyClicks(f.EdtCodProduto(), QStringLiteral("4"));
    f.CEQuantidade()->setValue(3);
    EXPECT_EQ(f.DBLookupProdutos()->currentText(), QStringLiteral("Suco"));
    EXPECT_EQ(f.CETotalProduto()->text(), QStringLiteral("21,00"));
    // The typed code is removed because item() types at the cursor; a second "4" would otherwise
    // make "44".
    f.EdtCodProduto()->clear();
    item(QStringLiteral("4"), 3, QStringLiteral("sem gelo"));
    // Two units at 5,00 give the 10,00 expected below in column 5 of the second row.
    item(QStringLiteral("1"), 2, QString());
    const QAbstractItemModel* itens = f.DBGridProdutoPedido()->model();
    ASSERT_EQ(itens->rowCount(), 2);
    ASSERT_EQ(itens->columnCount(), 7);
    EXPECT_EQ(itens->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº"));
    EXPECT_EQ(itens->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Garçom"));
    EXPECT_EQ(itens->index(0, 2).data().toString(), QStringLiteral("Suco"));
    // Quantities are shown with three decimals and a decimal comma, so 3 becomes "3,000".
    EXPECT_EQ(itens->index(0, 3).data().toString(), QStringLiteral("3,000"));
    EXPECT_EQ(itens->index(1, 5).data().toString(), QStringLiteral("10,00"));
    // After Enter the form is ready for the next item: the cursor is back in the code and the old
    // observation is gone, so it cannot slip into the next line.
    EXPECT_TRUE(f.EdtCodProduto()->hasFocus());
    EXPECT_TRUE(f.EditObservacoes()->text().isEmpty());

    // "C" prints the bill of the order.
    QTest::keyClick(f.EdtCodProduto(), Qt::Key_C);
    // The callback receives the order number, which is neither the table's code 2 nor its name
    // "12".
    EXPECT_EQ(contas, QStringList{QString::number(f.Mesa()->Codpedido)});

    // Delete with a reason cancels the row: white on red.
    f.DBGridProdutoPedido()->setFocus();
    f.DBGridProdutoPedido()->selectRow(0);
    // The yes and the reason must be in place before Delete, because the questions are asked and
    // answered inside the keyClick.
    p.sim = {true};
    p.respostas = {QStringLiteral("cliente desistiu")};
    QTest::keyClick(f.DBGridProdutoPedido(), Qt::Key_Delete);
    // Cancelling keeps the row in the list and only changes how it is painted, so there are still
    // two.
    ASSERT_EQ(f.DBGridProdutoPedido()->model()->rowCount(), 2);
    EXPECT_TRUE(BrancoSobreVermelho(f.DBGridProdutoPedido(), 0, 2));
    // The second row is checked as well, to prove that only the cancelled one is red.
    EXPECT_FALSE(BrancoSobreVermelho(f.DBGridProdutoPedido(), 1, 2));
    // The total counts live items only: 21,00 + 10,00 before, 10,00 once the juice is cancelled.
    EXPECT_TRUE(f.Totais()->text().contains(QStringLiteral("PRODUTOS 10,00"))) << f.Totais()->text().toStdString();
    Retratar(&f, QStringLiteral("classica_menu_geral_lancamento"));

    // Letters typed into the observation stay there.
    f.EditObservacoes()->setFocus();
    // These letters act as commands elsewhere on the form: C prints the bill, M asks for a table
    // and B is the counter button. The bill count staying at 1 shows that C was taken as text
    // here.
    QTest::keyClicks(f.EditObservacoes(), QStringLiteral("cmb"));
    EXPECT_EQ(f.EditObservacoes()->text(), QStringLiteral("cmb"));
    EXPECT_EQ(contas.size(), 1);

    // Esc leaves the tab and asks the table again; Esc there goes back to the top.
    s.PerguntarMesa = nullptr;
    f.EdtCodProduto()->setFocus();
}

// Esc from a field that keeps its letters (the product lookup) still leaves
// the tab, and Esc on the top bar closes the form.
TEST_F(MenuGeralTela, EscDeUmaBuscaVoltaAoTopoEDepoisFecha) {
    TServicosMenuGeral s;
    s.VendedorLogado = [] { return 2; };
    int perguntas = 0;
    // The rules are declared before the form, so they are destroyed after it, and the callback can
    // use them for as long as the form lives.
    mesa::TFuncoesMesaClassica funcoes(*ctrl, p);
    mesa::TMenuGeralClassico regras(*ctrl, p, funcoes);
    s.PerguntarMesa = [&](QString& numero) -> std::unique_ptr<domain::TMesa> {
        // The first question is answered with table 12 and any later one is declined with null, so
        // going back ends at the top bar and not on another table.
        if (++perguntas > 1)
            return nullptr;
        numero = QStringLiteral("12");
        // The dialog is left out here: the table comes straight from the rules, as this test is
        // about leaving the tab.
        return regras.Lancar(numero, 2);
    };
    TFMenuGeral f(*ctrl, p, s);
    f.resize(1000, 640);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    QTest::keyClick(&f, Qt::Key_M);
    ASSERT_TRUE(f.LancamentoVisivel());
    f.DBLookupProdutos()->setFocus();
    QTest::keyClick(f.DBLookupProdutos(), Qt::Key_Escape);
    EXPECT_FALSE(f.LancamentoVisivel());
    // One question came from M and the second from Esc. As the second got no table, the form stays
    // open at the top.
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(f.isVisible());
    // The field that had the focus was hidden with its tab, so there may be no focus widget at
    // all. The form itself is then the target, since keyClick needs a widget.
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(MenuGeralTela, EscNoTopoFecha) {
    TServicosMenuGeral s;
    int perguntas = 0;
    s.PerguntarMesa = [&](QString&) -> std::unique_ptr<domain::TMesa> {
        ++perguntas;
        // Null means the operator gave up the question, so M must leave the menu as it was, with
        // no launching tab and the top buttons still shown.
        return nullptr;
    };
    TFMenuGeral f(*ctrl, p, s);
    f.show();
    QApplication::processEvents();
    QTest::keyClick(&f, Qt::Key_M);
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(f.LancamentoVisivel());
    EXPECT_TRUE(f.Botao(QStringLiteral("B - BALCAO"))->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// A touch terminal has no Esc: "ESC - VOLTAR" does what the key does, from
// the launching tab back to the table question, at the top out of the menu;
// the delivery tab keeps its own "ESC - SAIR" instead.
TEST_F(MenuGeralTela, VoltarPorToqueComoEsc) {
    TServicosMenuGeral s;
    s.VendedorLogado = [] { return 2; };
    int perguntas = 0;
    mesa::TFuncoesMesaClassica funcoes(*ctrl, p);
    mesa::TMenuGeralClassico regras(*ctrl, p, funcoes);
    s.PerguntarMesa = [&](QString& numero) -> std::unique_ptr<domain::TMesa> {
        if (++perguntas > 1)
            return nullptr;
        numero = QStringLiteral("12");
        return regras.Lancar(numero, 2);
    };
    TFMenuGeral f(*ctrl, p, s);
    f.resize(1000, 640);
    f.show();
    QApplication::processEvents();
    // The same button is followed through the top bar, the launching tab and the delivery tab. The
    // null check has to be fatal because the pointer is used right after.
    QPushButton* voltar = f.Botao(QStringLiteral("ESC - VOLTAR"));
    ASSERT_NE(voltar, nullptr);
    EXPECT_TRUE(voltar->isVisible());
    f.Botao(QStringLiteral("M - MESA"))->click();
    ASSERT_TRUE(f.LancamentoVisivel());
    EXPECT_TRUE(voltar->isVisible());
    // A mouse press and release go through the widget's event handling, which is closer to a touch
    // than click(), used for the other buttons.
    QTest::mouseClick(voltar, Qt::LeftButton);
    EXPECT_FALSE(f.LancamentoVisivel());
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(f.isVisible());
    f.Botao(QStringLiteral("E - ENTREGA"))->click();
    ASSERT_TRUE(f.EntregaVisivel());
    // Only one way back is offered at a time: this button disappears while the delivery tab is
    // open and returns when "ESC - SAIR" leaves it.
    EXPECT_FALSE(voltar->isVisible());
    f.Botao(QStringLiteral("ESC - SAIR"))->click();
    EXPECT_TRUE(voltar->isVisible());
    QTest::mouseClick(voltar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(MenuGeralTela, AbaEntregaPesquisaNovaECadastro) {
    // Two customers have a name and a telephone with punctuation. The third has no name, for the
    // refusal near the end.
    conn().executar(QStringLiteral(
        "insert into cliente (codcliente, razaosocialnome, telefone, logradouro, numero, bairro) values "
        "(1, 'Ana Souza', '(11)3456-7890', 'Rua das Flores', '120', 'Centro'), "
        "(2, 'Bruno Lima', '(21)9876-5432', 'Av. Brasil', '5', 'Jardim'), (3, null, '(31)2222-3333', null, null, null)"));
    TServicosMenuGeral s;
    QList<int> novas;
    QStringList cadastros;
    int listas = 0;
    s.NovaEntrega = [&](int c) { novas << c; };
    s.ListaEntregas = [&] { ++listas; };
    // The row is really inserted and its code returned, so the form can find customer 9 in the
    // database when it moves the list there.
    s.CadastrarClienteComDados = [&](const QString& tel, const QString& nome) {
        cadastros << tel + QLatin1Char('|') + nome;
        conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (9, :n)"),
                        {{QStringLiteral("n"), nome}});
        return 9;
    };
    TFMenuGeral f(*ctrl, p, s);
    f.resize(1000, 640);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    QTest::keyClick(&f, Qt::Key_E);
    ASSERT_TRUE(f.EntregaVisivel());
    EXPECT_FALSE(f.Botao(QStringLiteral("M - MESA"))->isVisible());
    EXPECT_FALSE(f.Botao(QStringLiteral("B - BALCAO"))->isVisible());
    EXPECT_TRUE(f.EdtPesqNomeTelefone()->hasFocus());
    EXPECT_EQ(f.EdtPesqNomeTelefone()->placeholderText(), QStringLiteral("Digite aqui para pesquisar"));
    // With nothing typed, the list holds all three customers, the nameless one included.
    EXPECT_EQ(f.DBGridCliente()->model()->rowCount(), 3);

    // Letters stay in the search edit and find by name; Enter starts the delivery.
    QTest::keyClicks(f.EdtPesqNomeTelefone(), QStringLiteral("bru"));
    // B and E are commands on the top bar, but here the letters must reach the edit. Lower case
    // "bru" still finds "Bruno Lima".
    EXPECT_EQ(f.EdtPesqNomeTelefone()->text(), QStringLiteral("bru"));
    EXPECT_EQ(f.CampoCliente(QStringLiteral("Nome"))->text(), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(f.CampoCliente(QStringLiteral("Bairro"))->text(), QStringLiteral("Jardim"));
    Retratar(&f, QStringLiteral("classica_menu_geral_entrega"));
    QTest::keyClick(f.EdtPesqNomeTelefone(), Qt::Key_Return);
    // The delivery starts for the code of the row found, 2, and not for the text typed.
    EXPECT_EQ(novas, QList<int>{2});

    // Leaving "Telefone" rewrites it in the restaurant's format.
    {
        QLineEdit* fone = f.CampoCliente(QStringLiteral("Telefone"));
        ASSERT_NE(fone, nullptr);
        fone->setText(QStringLiteral("18997110000"));
        // The event is sent straight to the edit, so its handling on exit runs without depending
        // on where the focus really is.
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(fone, &saida);
        EXPECT_EQ(fone->text(), mesa::FormatarTelefoneRestaurante(QStringLiteral("18997110000")));
        // The check above uses the form's own formatting function, so it would also pass if that
        // function changed nothing. This one proves that the text was rewritten.
        EXPECT_NE(fone->text(), QStringLiteral("18997110000"));
    }

    // Digits search the telephone.
    f.EdtPesqNomeTelefone()->clear();
    // Punctuation is skipped in the comparison: "(11)3456-7890" reads as 1134567890, which
    // contains 113, while the other two numbers do not.
    QTest::keyClicks(f.EdtPesqNomeTelefone(), QStringLiteral("113"));
    EXPECT_EQ(f.CampoCliente(QStringLiteral("Nome"))->text(), QStringLiteral("Ana Souza"));

    // Nobody by that name: Enter registers one with the text as the name, and the list moves to it.
    f.EdtPesqNomeTelefone()->clear();
    QTest::keyClicks(f.EdtPesqNomeTelefone(), QStringLiteral("Zuleica"));
    QTest::keyClick(f.EdtPesqNomeTelefone(), Qt::Key_Return);
    // The part before the bar is the telephone, empty here because the search text held letters
    // and was taken as a name.
    EXPECT_EQ(cadastros, QStringList{QStringLiteral("|Zuleica")});
    EXPECT_EQ(f.CampoCliente(QStringLiteral("Nome"))->text(), QStringLiteral("Zuleica"));

    // A customer without a name cannot start a delivery; N and E on the tab.
    f.DBGridCliente()->setFocus();
    const QAbstractItemModel* clientes = f.DBGridCliente()->model();
    // The row is looked up by the code in column 0, so the test does not rely on the order of the
    // list.
    for (int i = 0; i < clientes->rowCount(); ++i)
        if (clientes->index(i, 0).data().toString() == QStringLiteral("3"))
            f.DBGridCliente()->setCurrentIndex(clientes->index(i, 1));
    EXPECT_TRUE(f.CampoCliente(QStringLiteral("Nome"))->text().isEmpty()) << "the clicked row's data is shown";
    QTest::keyClick(f.DBGridCliente(), Qt::Key_N);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Cliente sem nome cadastrado !!"));
    // The count is still 1 from Bruno's delivery, so N stopped at the message and never reached
    // the callback.
    EXPECT_EQ(novas.size(), 1);
    // E has two meanings: on the top bar it opens this tab, and inside the tab it asks for the
    // list of deliveries.
    QTest::keyClick(f.DBGridCliente(), Qt::Key_E);
    EXPECT_EQ(listas, 1);

    // Esc goes back to the top bar without asking a table.
    QTest::keyClick(f.DBGridCliente(), Qt::Key_Escape);
    EXPECT_FALSE(f.EntregaVisivel());
    EXPECT_TRUE(f.Botao(QStringLiteral("M - MESA"))->isVisible());
    EXPECT_TRUE(f.isVisible());
}

} // namespace
} // namespace mesalto::mesa_classica_telas
