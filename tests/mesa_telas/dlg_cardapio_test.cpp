/*
 * Checks the menu window in which a waiter builds a cart of products and launches it on a table.
 * Plain tests drive TCarrinhoV2 alone for its texts, badges and prices. Database tests pass a
 * ready cart to LancarCarrinhoV2 and read back the rows and the print hook. Window tests prepare a
 * TFCardapioRestV2, touch or type into it, and compare the cart with the cards, labels and
 * snapshots that show it. Global hooks, the default locale and the configuration object outlive a
 * test, so what is installed for one is put back before it ends.
 */
#include "controles/cards/botao.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/escala_formulario.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/acoes_v2.h"
#include "mesa/fixture.h"
#include "mesa/lancamento_v2.h"
#include "mesa/producao_v2.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa/dialogos_falsos.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/toque_campo.h"
#include "shell/dialogos.h"
#include "retrato.h"
#include "suporte/dica_teste.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLayout>
#include <QDoubleSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

// Cart rules without database or window. The steps share one cart c, so each expected number
// depends on the lines added, changed and removed above it.
TEST(DlgCardapio, ChipsBadgeETextos) {
    // The count is written only when it is positive and differs from 1, with a decimal comma: 0.5
    // gives "0,5x Bacon", while 1, 0 and -1 all give plain "Bacon". A blank text gives no chip
    // text even with a quantity of 2.
    struct Caso {
        const char* texto;
        double qtd;
        const char* chip;
    } casos[] = {{"Bacon", 1, "Bacon"},      {"Bacon", 2, "2x Bacon"}, {"Bacon", 0.5, "0,5x Bacon"},
                 {"Bacon", 1.25, "1,25x Bacon"}, {"Bacon", 0, "Bacon"}, {"Bacon", -1, "Bacon"},
                 {"  ", 2, ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(TCarrinhoV2::TextoChip(QString::fromUtf8(c.texto), c.qtd), QString::fromUtf8(c.chip)) << c.qtd;
    // A bare number gets the word "Mesa" in front; a text that already names its place is kept as
    // it stands.
    EXPECT_EQ(TCarrinhoV2::NomeMesa(QStringLiteral("12")), QStringLiteral("Mesa 12"));
    EXPECT_EQ(TCarrinhoV2::NomeMesa(QStringLiteral("comanda 7")), QStringLiteral("comanda 7"));
    // "Mesa" drops to lower case inside the button's sentence, but another label such as "COMANDA
    // 7" keeps its own letters.
    EXPECT_EQ(TCarrinhoV2::TextoBotaoLancar(QStringLiteral("Mesa 12")), QStringLiteral("Lançar na mesa 12"));
    EXPECT_EQ(TCarrinhoV2::TextoBotaoLancar(QStringLiteral("COMANDA 7")), QStringLiteral("Lançar na COMANDA 7"));

    TCarrinhoV2 c;
    EXPECT_EQ(c.ResumoTotal(), QStringLiteral("toque no produto para montar"));
    // The returned id is the handle to this line: the later calls that change, annotate, read and
    // remove it all use it rather than a position in the list.
    const int a = c.AdicionarSimples(4, QStringLiteral("Coca"), 5, 1, {});
    EXPECT_EQ(c.PerguntaSair(), QStringLiteral("Há 1 item no lançamento que ainda não foram gravados."));
    EXPECT_EQ(c.ResumoTotal(), QStringLiteral("1 item  ·  1 unidade"));
    EXPECT_EQ(c.DescricaoCliente(), QStringLiteral("1 × Coca"));
    // The same product with an option makes a line of its own instead of raising the first line's
    // quantity, so each line can carry different choices.
    c.AdicionarSimples(4, QStringLiteral("Coca"), 5, 1, {{7, 2, QStringLiteral("sem gelo")}});
    // The first line goes from 1 to 2, so with the second line the card counts 2 + 1 = 3 units and
    // the total is 3 x 5 = 15. Items count lines and units count quantities, which is why the
    // summary reads 2 items and 3 units.
    c.MudarQuantidade(a, 2);
    EXPECT_DOUBLE_EQ(c.Badge(4), 3);  // two lines of the same card
    EXPECT_DOUBLE_EQ(c.Total(), 15);
    EXPECT_EQ(c.PerguntaSair(), QStringLiteral("Há 2 itens no lançamento que ainda não foram gravados."));
    EXPECT_EQ(c.ResumoTotal(), QStringLiteral("2 itens  ·  3 unidades"));
    EXPECT_EQ(c.InfoPainel(), QStringLiteral("3 unidades"));
    EXPECT_EQ(c.DescricaoCliente(), QStringLiteral("2 itens do cardápio"));
    EXPECT_EQ(c.TextoAguarde(), QStringLiteral("Lançando 2 itens…"));
    // The note is trimmed before it becomes a chip, and its "Aviso" theme sets it apart from the
    // chips of chosen options.
    c.Observar(a, QStringLiteral("  bem gelada "));
    const auto chips = c.ChipsDoCard(*c.Item(a));
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips[0].Texto, QStringLiteral("bem gelada"));
    EXPECT_EQ(chips[0].CorTema, QStringLiteral("Aviso"));
    EXPECT_TRUE(c.Remover(a));
    // A repeated removal reports false and changes nothing: the badge falls from 3 to 1, losing
    // just the 2 units of the removed line.
    EXPECT_FALSE(c.Remover(a));
    EXPECT_DOUBLE_EQ(c.Badge(4), 1);

    // A weighed line counts its kilograms apart from the units.
    TCarrinhoV2 p;
    const int buffet = p.AdicionarSimples(31, QStringLiteral("Buffet por quilo"), 79.9, 0.45, {});
    // The weighed flag belongs to the cart line. It is set on the line itself here because this
    // call to AdicionarSimples passes nothing that says the product goes by weight.
    p.Item(buffet)->PorPeso = true;
    EXPECT_EQ(p.ResumoTotal(), QStringLiteral("1 item  ·  0,450 kg"));
    EXPECT_EQ(p.InfoPainel(), QStringLiteral("0,450 kg"));
    p.AdicionarSimples(4, QStringLiteral("Coca"), 5, 1, {});
    // The item count takes in both lines, but the 0,450 kg is not added to the units, so the Coca
    // alone makes 1 unit.
    EXPECT_EQ(p.ResumoTotal(), QStringLiteral("2 itens  ·  1 unidade  ·  0,450 kg"));

    // A built-to-order line: named by its first row, the others as chips,
    // priced by the rows' sum over its quantity.
    domain::venda::TItemEstruturadoConfig cfg;
    // The main product 31 differs on purpose from the card 30 used below. The line must launch as
    // 31 and still count on the badge of the card that was touched.
    cfg.CodProdutoPrincipal = 31;
    cfg.Quantidade = 2;
    cfg.Acrescimos = {{9, QStringLiteral("Borda"), 1, 4, 4}};
    cfg.Opcoes = {{5, 1, QStringLiteral("Bem passada")}};
    QVector<domain::venda::TItemEstruturado> linhas(3);
    // Row totals already cover the whole quantity. The sum is 60 + 8 = 68, Calabresa adding
    // nothing, and dividing by the configured quantity of 2 gives a unit price of 34.
    linhas[0].Descricao = QStringLiteral("Pizza G"), linhas[0].ValorTotal = 60, linhas[0].Quantidade = 2;
    linhas[1].Descricao = QStringLiteral("Calabresa"), linhas[1].Quantidade = 0.5;
    linhas[2].Descricao = QStringLiteral("Bacon"), linhas[2].ValorTotal = 8, linhas[2].Quantidade = 2;
    // Without rows there is no first row to name the line, so the call returns false.
    EXPECT_FALSE(c.AdicionarMontado(30, cfg, {}));
    ASSERT_TRUE(c.AdicionarMontado(30, cfg, linhas));
    const auto& m = c.Itens().last();
    EXPECT_TRUE(m.Montado);
    EXPECT_EQ(m.CodProduto, 31);
    EXPECT_EQ(m.CodProdutoCard, 30);
    EXPECT_EQ(m.Descricao, QStringLiteral("Pizza G"));
    EXPECT_DOUBLE_EQ(m.Preco, 34);
    QStringList textos, temas;
    for (const auto& e : m.Escolhas)
        textos << e.Texto, temas << e.CorTema;
    // The order is fixed: first the rows after the first one, then the extras, then the options.
    // Extras and options come from the configuration, not from the rows, and the themes below
    // follow the same order.
    EXPECT_EQ(textos, (QStringList{"0,5x Calabresa", "2x Bacon", "Borda", "Bem passada"}));
    EXPECT_EQ(temas, (QStringList{"Acento", "Acento", "Sucesso", ""}));
    // The badge is looked up by card code 30 and shows the configured quantity of 2, not the
    // number of rows.
    EXPECT_DOUBLE_EQ(c.Badge(30), 2);
}

// Launches carts against a test database. The configuration object is pointed at the test's
// connection, and each order sent to the production print hook is collected in impressos instead
// of being printed.
class DlgCardapioLancar : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The connection is set before the reload so that the settings are read from this test's
        // database. A test that updates a setting later has to call Recarregar again to see it.
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
        mesa::GanchoGuiaProducaoMesa = [this](int p) { impressos << p; };
    }
    void TearDown() override {
        // The hook holds this fixture's address and the configuration holds its connection. Both
        // are released before the base class tears down, so neither is left pointing at something
        // gone.
        mesa::GanchoGuiaProducaoMesa = nullptr;
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Reads the print mark of each row of an order, in launch sequence. SQL null becomes the text
    // "NULL" so that a held row can be told from one marked "0".
    QStringList impressao(int pedido) {
        QStringList r;
        const auto res = conn().executar(
            QStringLiteral("select coalesce(impressao, 'NULL') from produtopedido where codpedido = %1 order by sequencia")
                .arg(pedido));
        for (int i = 0; i < res.linhas(); ++i)
            r << res.valor(i, 0).toString();
        return r;
    }
    // Three lines worth 2 x 5 + 20 + 7 = 37, the amount the customer question is expected to
    // receive.
    TCarrinhoV2 tres() {
        TCarrinhoV2 c;
        c.AdicionarSimples(mesa::teste_mesa::Coca, QStringLiteral("Coca"), 5, 2, {});
        c.AdicionarSimples(mesa::teste_mesa::Burger, QStringLiteral("Burger"), 20, 1, {});
        c.AdicionarSimples(mesa::teste_mesa::Suco, QStringLiteral("Suco"), 7, 1, {});
        return c;
    }
    // One entry per call of the print hook, so a list holding one order number means that order
    // was printed once.
    QList<int> impressos;
};

TEST_F(DlgCardapioLancar, TresLinhasRetidasOuEnviadasEUmaImpressao) {
    // Written straight to the table, so the reload that follows is what makes the launch see it.
    // With it on, rows keep a null print mark until they are sent.
    conn().executar(QStringLiteral("update configuracao2 set restimprimirsemenviarproimpressoes = true"));
    cfg().Recarregar();
    const int p = abrir(1);
    // Counts how often the attendant is asked: once for the whole cart, not once for each of its
    // three lines.
    int perguntas = 0;
    TPerguntasCarrinhoV2 perg;
    perg.Atendente = [&](int, int& v) {
        ++perguntas;
        v = 2;
        return true;
    };
    // The customer question gets a description and total of the whole cart. The answer " bia " is
    // trimmed and put in capitals before it is stored, as the query for 'BIA' further down shows.
    perg.Cliente = [&](const QString& item, double valor, QString& c) {
        EXPECT_EQ(item, QStringLiteral("3 itens do cardápio"));
        EXPECT_DOUBLE_EQ(valor, 37);
        c = QStringLiteral(" bia ");
        return true;
    };
    // Starts with the opposite of the expected value, so the check below proves that the launch
    // itself wrote it.
    bool parou = true;
    EXPECT_EQ(LancarCarrinhoV2(*ctrl, tres(), 1, p, perg, parou), 3);
    EXPECT_FALSE(parou);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(impressao(p), (QStringList{"NULL", "NULL", "NULL"}));  // held
    EXPECT_EQ(impressos, (QList<int>{p}));                          // once, after the cart
    // Printing is suspended while the lines are written. The depth has to return to zero, or later
    // launches would go on holding their prints.
    EXPECT_EQ(mesa::ProfundidadeSuspensaoImpressao(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = %1 and codvendedor = 2 "
                                   "and referencia = 'BIA'")
                        .arg(p))
                  .toInt(),
              3);

    // With the counter switch every line goes to production at once.
    conn().executar(QStringLiteral("update configuracao set impressaoautomaticabalcao = true"));
    cfg().Recarregar();
    impressos.clear();
    const int p2 = abrir(2);
    // The same callbacks serve again, so the expected description and total of 37 are checked a
    // second time, now on another table.
    EXPECT_EQ(LancarCarrinhoV2(*ctrl, tres(), 2, p2, perg, parou), 3);
    EXPECT_EQ(impressao(p2), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(impressos, (QList<int>{p2}));
}

// Refusing either question stops the launch before a row is written: the result is 0, parou is
// true and the order stays empty.
TEST_F(DlgCardapioLancar, PerguntaCanceladaNaoLancaNada) {
    const int p = abrir(1);
    TPerguntasCarrinhoV2 perg;
    perg.Atendente = [](int, int&) { return false; };
    bool parou = false;
    EXPECT_EQ(LancarCarrinhoV2(*ctrl, tres(), 1, p, perg, parou), 0);
    EXPECT_TRUE(parou);
    // With the attendant callback emptied, the customer callback is the only one left that can
    // refuse.
    perg.Atendente = {};
    perg.Cliente = [](const QString&, double, QString&) { return false; };
    EXPECT_EQ(LancarCarrinhoV2(*ctrl, tres(), 1, p, perg, parou), 0);
    EXPECT_TRUE(parou);
    EXPECT_EQ(impressao(p), QStringList());
    // The cancelled paths must also leave no print suspension open.
    EXPECT_EQ(mesa::ProfundidadeSuspensaoImpressao(), 0);
}

// Base for the window tests: a prepared dining room, with the snapshot font set up before a window
// is created.
class DlgCardapioTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
    }
};

// Two touches on one product make two cart lines and a badge of 2. Closing with a filled cart asks
// first, and a refusal keeps the window open.
TEST_F(DlgCardapioTela, TocarDuasVezesSomaOBadgeEFecharPergunta) {
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    QStringList perguntas;
    bool descartar = false;
    // Answers the leaving question in place of a real dialog. descartar is captured by reference,
    // so the same callback refuses the first close and accepts the second.
    f.ConfirmarSaida = [&](const QString& m) {
        perguntas << m;
        return descartar;
    };
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Lançar na mesa 3"));
    // An empty cart can't be launched: the button stays disabled and the total shows a dash until
    // the first product is touched.
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_GE(f.Grupos()->Quantidade(), 3);
    EXPECT_EQ(f.Total()->text(), QStringLiteral("-"));
    ASSERT_GT(f.Produtos()->Quantidade(), 0);
    const QString nome = f.Produto(0)->Descricao;
    EXPECT_EQ(f.Produtos()->DadosDe(0).Texto, nome);
    // A product that is not in the cart has an empty badge, not a "0".
    EXPECT_EQ(f.TextoBadge(0), QString());
    f.TocarProduto(0);
    f.TocarProduto(0);
    ASSERT_EQ(f.Carrinho().Itens().size(), 2);
    EXPECT_EQ(f.TextoBadge(0), QStringLiteral("2")) << "the sum of the cart's lines of that product";
    EXPECT_EQ(f.Contador()->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(f.TotalResumo()->text(), QStringLiteral("2 itens  ·  2 unidades"));
    // A search of one letter keeps the group.
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("c"));
    EXPECT_NE(f.GrupoAtual()->text(), QStringLiteral("·  busca"));
    // The box now holds "coc", and the header changes from the group's name to the search mark.
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("oc"));
    EXPECT_EQ(f.GrupoAtual()->text(), QStringLiteral("·  busca"));
    teste::Retratar(&f, QStringLiteral("cardapio"));
    {
        // Each product card's add button names what it does.
        auto* l = f.Produtos();
        // The card's rectangle goes through TelaDe first, because the tooltip is looked up at a
        // point of the widget as shown on screen.
        const QRect card = l->TelaDe(l->RetanguloDe(0));
        EXPECT_EQ(::mesalto::teste::DicaEm(l, f.BotaoLancarProduto(card).center()), QStringLiteral("Lançar este produto"));
        // Near the card's corner there is no tooltip, so the text belongs to the add button and
        // not to the card as a whole.
        EXPECT_EQ(::mesalto::teste::DicaEm(l, card.topLeft() + QPoint(4, 4)), QString());
    }
    f.reject();
    EXPECT_EQ(perguntas, (QStringList{"Há 2 itens no lançamento que ainda não foram gravados."}));
    EXPECT_TRUE(f.isVisible());
    // The second close is accepted: the window goes away with both lines dropped and nothing
    // launched.
    descartar = true;
    f.reject();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Lancados(), 0);
}

// By keys: the search has the keys on opening, Enter on a search puts the
// first product found in the cart, Down goes to the products where Enter
// puts the focused one and typing goes back to the search; Enter with no
// search launches the cart ("Lançar na mesa" is the default).
TEST_F(DlgCardapioTela, PorTeclasBuscaEnterNoProdutoELancar) {
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.show();
    // Qt reports keyboard focus only inside the active window, so without this the focus checks
    // below would fail even with the right field chosen.
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    EXPECT_TRUE(f.Busca()->Campo()->hasFocus());
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("gua"));
    ASSERT_EQ(f.GrupoAtual()->text(), QStringLiteral("·  busca"));
    ASSERT_GT(f.Produtos()->Quantidade(), 0);
    const QString achado = f.Produto(0)->Descricao;
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    ASSERT_EQ(f.Carrinho().Itens().size(), 1);
    EXPECT_EQ(f.Carrinho().Itens()[0].Descricao, achado);
    // The search text stays after Enter but selected, so the next word typed replaces it.
    EXPECT_EQ(f.Busca()->Campo()->selectedText(), QStringLiteral("gua"));
    // Clearing the search changes the list, which is why the first product's name is read again
    // below before Enter is pressed on it.
    f.Busca()->setText({});
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Down);
    EXPECT_TRUE(f.Produtos()->hasFocus());
    EXPECT_EQ(f.Produtos()->IndiceFoco(), 0);
    const QString primeiro = f.Produto(0)->Descricao;
    QTest::keyClick(f.Produtos(), Qt::Key_Return);
    ASSERT_EQ(f.Carrinho().Itens().size(), 2);
    EXPECT_EQ(f.Carrinho().Itens()[1].Descricao, primeiro);
    // The letter typed over the products is not lost: it moves the focus to the search and becomes
    // its text.
    QTest::keyClicks(f.Produtos(), QStringLiteral("x"));
    EXPECT_TRUE(f.Busca()->Campo()->hasFocus());
    EXPECT_EQ(f.Busca()->Text(), QStringLiteral("x"));
    // The search has to be empty here, since Enter on a new search would add a product instead of
    // launching the cart.
    f.Busca()->setText({});
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    EXPECT_EQ(f.Lancados(), 2);
    EXPECT_FALSE(f.isVisible());
    mesa::EsconderAguarde();
}

// By keys after a weighed product: Enter on the same search launches the cart
// (the weight is asked once); a changed search touches its product again.
TEST_F(DlgCardapioTela, EnterNaMesmaBuscaDepoisDoPesadoLancaOCarrinho) {
    mesa::teste_v2::DialogosFalsos dialogos;
    // The fake dialog returns this weight only when a true answer is waiting in respostas, so one
    // is set before each weighing the test means to accept.
    dialogos.pesoDigitado = 0.45;
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    // The search ignores case and matches inside a name: "franc" finds "Pão Francês".
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("franc"));
    ASSERT_GT(f.Produtos()->Quantidade(), 0);
    ASSERT_EQ(f.Produto(0)->Descricao, QStringLiteral("Pão Francês"));
    dialogos.respostas = {true};
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    ASSERT_EQ(f.Carrinho().Itens().size(), 1);
    EXPECT_DOUBLE_EQ(f.Carrinho().Itens()[0].Quantidade, 0.45);
    // Another search touches its own product; typing it back is a new search too.
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("coca"));
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    ASSERT_EQ(f.Carrinho().Itens().size(), 2);
    f.Busca()->Campo()->selectAll();
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("franc"));
    dialogos.respostas = {true};
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    ASSERT_EQ(f.Carrinho().Itens().size(), 3);
    // Two accepted weighings, one for each time "franc" was newly typed. The count is kept to
    // compare after the last Enter.
    const int pesos = int(dialogos.log.filter(QStringLiteral("digitar peso|")).size());
    EXPECT_EQ(pesos, 2);
    // Enter again on that unchanged search: the cart goes to the table.
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    EXPECT_EQ(dialogos.log.filter(QStringLiteral("digitar peso|")).size(), pesos) << "no second weight";
    // Two weighed lines and the Coca between them.
    EXPECT_EQ(f.Lancados(), 3);
    EXPECT_FALSE(f.isVisible());
    mesa::EsconderAguarde();
}

// A product sold by the kilogram: its weight is asked as at the launch field
// (no scale here: typed), a cancelled weight puts nothing in the cart; the
// cart's box reads pt_BR whatever the machine's locale, so "0,450" typed is
// 450 grams, its arrows move by 100 g, and by touch it opens the keypad; a
// unit product keeps its whole units.
TEST_F(DlgCardapioTela, PesoPerguntadoECorrigidoNoCarrinho) {
    // Keeps the current default locale for the end of the test. The C locale set next uses a
    // decimal point, so "0,450" reads as a weight only if the box sets its own locale.
    const QLocale antes;
    QLocale::setDefault(QLocale::c());
    mesa::teste_v2::DialogosFalsos dialogos;
    dialogos.pesoDigitado = 0.3;
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.show();
    QApplication::processEvents();
    ASSERT_GT(f.Produtos()->Quantidade(), 1);
    // The unit of the loaded product decides whether it is weighed, so changing it here is enough.
    // The product at index 1 keeps its own unit and serves as the contrast.
    f.Produto(0)->Unidade = QStringLiteral("KG");
    const double preco = f.Produto(0)->Preco;
    const QString nome = f.Produto(0)->Descricao;
    f.TocarProduto(0);  // weight cancelled
    EXPECT_TRUE(f.Carrinho().Itens().isEmpty());
    dialogos.respostas = {true};
    f.TocarProduto(0);
    // Both touches asked for the weight, the first one being cancelled for lack of an answer. Only
    // the second put a line in the cart.
    EXPECT_EQ(dialogos.log, (QStringList{"digitar peso|" + nome, "digitar peso|" + nome}));
    f.TocarProduto(1);
    ASSERT_EQ(f.Carrinho().Itens().size(), 2);
    EXPECT_DOUBLE_EQ(f.Carrinho().Itens()[0].Quantidade, 0.3);
    EXPECT_EQ(dialogos.log.size(), 2) << "a unit product is not weighed";
    auto* item = f.ListaCarrinho()->itemWidget(f.ListaCarrinho()->item(0));
    ASSERT_NE(item, nullptr);
    auto* q = item->findChild<QDoubleSpinBox*>(QStringLiteral("qtdItem"));
    ASSERT_NE(q, nullptr);
    q->setFocus();
    q->selectAll();
    QTest::keyClicks(q, QStringLiteral("0,450"));
    // Leaving the box with Tab ends the edit, so the typed weight is taken into the cart line.
    QTest::keyClick(q, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f.Carrinho().Itens()[0].Quantidade, 0.45);
    EXPECT_EQ(f.TotalResumo()->text(), QStringLiteral("2 itens  ·  1 unidade  ·  0,450 kg"));
    EXPECT_NEAR(f.Carrinho().Total(), 0.45 * preco + f.Carrinho().Itens()[1].Preco, 1e-9);
    // One step takes off 0.1 kg: 0.45 becomes 0.35.
    q->stepDown();
    EXPECT_NEAR(f.Carrinho().Itens()[0].Quantidade, 0.35, 1e-9);
    // A full step from 0.05 would go to -0.05, so the box stops at its minimum of 0.001 kg
    // instead.
    q->setValue(0.05);
    q->stepDown();
    EXPECT_NEAR(q->value(), 0.001, 1e-9) << "never below a gram";
    auto* outro = f.ListaCarrinho()->itemWidget(f.ListaCarrinho()->item(1))->findChild<QDoubleSpinBox*>(
        QStringLiteral("qtdItem"));
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(outro->minimum(), 1);
    EXPECT_EQ(outro->singleStep(), 1);
    teste::Retratar(&f, QStringLiteral("cardapio_peso"));

    // By touch the box opens the keypad for the weight.
    shell::DefinirTecladoNaTela([] { return true; });
    QStringList pedidos;
    // Replaces the keypad. The text passed in is the box's current value, "0,001" from the step
    // above, and returning true accepts the new "0,5".
    GanchoPromptToqueV2 = [&](const TToqueCampoV2& o, QString& v) {
        pedidos << QStringLiteral("%1|%2|%3").arg(o.Rotulo, v).arg(int(o.Tipo));
        v = QStringLiteral("0,5");
        return true;
    };
    // The click goes to the line edit inside the spin box, the part that receives the mouse when
    // its number is touched.
    QTest::mouseClick(q->findChild<QLineEdit*>(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("Peso do item (kg)|0,001|%1").arg(int(TTipoToqueV2::Peso))});
    EXPECT_DOUBLE_EQ(f.Carrinho().Itens()[0].Quantidade, 0.5);
    // The hook refers to the local list pedidos, so it is removed as soon as the touch part is
    // done.
    GanchoPromptToqueV2 = nullptr;

    // The buffet at 79,90 the kilo: 0,615 kg then corrected to 0,500. The
    // line says what "Total a lançar" says, and both what the launch writes.
    f.Produto(0)->Preco = 79.90;
    while (!f.Carrinho().Itens().isEmpty())
        f.RemoverDoCarrinho(f.Carrinho().Itens().front().Id);
    // 0.615 x 79.90 = 49.1385, shown as 49,14; corrected to 0.5 it is 39.95 exactly. The first
    // weight makes any difference in rounding between the line and the total visible.
    dialogos.pesoDigitado = 0.615;
    dialogos.respostas = {true};
    f.TocarProduto(0);
    ASSERT_EQ(f.Carrinho().Itens().size(), 1);
    // Looks up the row's card on each call instead of keeping a pointer, since the list can
    // replace its widgets when the cart changes. A missing card or label gives an empty text.
    auto linhaTotal = [&] {
        auto* card = f.ListaCarrinho()->itemWidget(f.ListaCarrinho()->item(0));
        auto* l = card ? card->findChild<QLabel*>(QStringLiteral("totalLinhaCarrinho")) : nullptr;
        return l ? l->text() : QString();
    };
    auto totalALancar = [&] { return f.Total()->text(); };
    EXPECT_EQ(linhaTotal(), QStringLiteral("R$ 49,14"));
    EXPECT_EQ(totalALancar(), QStringLiteral("R$ 49,14"));
    // The earlier box q belonged to a line removed by the loop above, so the new line's box has to
    // be found again.
    auto* peso = f.ListaCarrinho()->itemWidget(f.ListaCarrinho()->item(0))->findChild<QDoubleSpinBox*>(
        QStringLiteral("qtdItem"));
    ASSERT_NE(peso, nullptr);
    peso->setValue(0.5);
    QApplication::processEvents();
    EXPECT_EQ(linhaTotal(), QStringLiteral("R$ 39,95")) << "the corrected weight's price";
    EXPECT_EQ(totalALancar(), QStringLiteral("R$ 39,95"));
    // The cart must use the same rounding as the table's own line total, or the window would
    // promise a price other than the one recorded.
    EXPECT_DOUBLE_EQ(TCarrinhoV2::TotalDaLinha(f.Carrinho().Itens()[0]), mesa::TotalDaLinhaMesaV2(0.5, 79.90));
    shell::DefinirTecladoNaTela({});
    f.ConfirmarSaida = [](const QString&) { return true; };
    f.reject();
    QLocale::setDefault(antes);
}

// A built-to-order product opens the wizard with the table as its destination label.
TEST_F(DlgCardapioTela, MontadoLevaAMesaNoRotuloDoWizard) {
    struct Wizard : mesa::IWizardMontadoMesa {
        bool Exige(bool, bool) override { return true; }
        mesa::TWizardMontadoResultado Configurar(const mesa::TParametrosMontadoMesa& p,
                                                 domain::venda::TItemEstruturadoConfig&) override {
            // Only the label is recorded. Returning cancelled then shows that an abandoned wizard
            // leaves the cart empty.
            rotulos << p.RotuloDestino;
            return mesa::TWizardMontadoResultado::wrCancelado;
        }
        QStringList rotulos;
    } wizard;
    // The wizard is registered by address and lives in this function, so it is unregistered right
    // after the touch.
    mesa::DefinirWizardMontadoMesa(&wizard);
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.show();
    QApplication::processEvents();
    ASSERT_GT(f.Produtos()->Quantidade(), 0);
    // This flag sends the touch to the wizard instead of adding the product directly.
    f.Produto(0)->Fachada = true;
    f.TocarProduto(0);
    mesa::DefinirWizardMontadoMesa(nullptr);
    EXPECT_EQ(wizard.rotulos, QStringList{QStringLiteral("Mesa 3")});
    EXPECT_TRUE(f.Carrinho().Itens().isEmpty());
    f.ConfirmarSaida = [](const QString&) { return true; };
    f.reject();
}

// A half-and-half pizza on the cart: both flavours and the border as whole
// chips on its card, none cut by the card or the list's row.
TEST_F(DlgCardapioTela, PizzaMeioAMeioMostraSaboresEBordaInteirosNoCarrinho) {
    // Only product 200 is marked to be shown on the tablet; the flavours and the border exist just
    // as parts of it. Their names are long on purpose, to put pressure on the width of the chips.
    conn().executar(QStringLiteral(
        "insert into produto (codproduto, descricao, unidademedida, preco, codgrupo, exibirtablet, inativo) values "
        "(200, 'PIZZA GRANDE', 'UN', 0, 1, true, false), (201, 'CALABRESA ACEBOLADA COM CATUPIRY', 'UN', 52, 1, false, false), "
        "(202, 'QUATRO QUEIJOS ESPECIAL DA CASA', 'UN', 58, 1, false, false), "
        "(203, 'BORDA RECHEADA DE CHEDDAR', 'UN', 9, 1, false, false)"));
    struct Wizard : mesa::IWizardMontadoMesa {
        bool Exige(bool, bool) override { return true; }
        mesa::TWizardMontadoResultado Configurar(const mesa::TParametrosMontadoMesa&,
                                                 domain::venda::TItemEstruturadoConfig& c) override {
            // The main product gives only the size, so both flavours come from SaboresAdicionais.
            // With the border that makes the three chips expected at least.
            c.CodProdutoPrincipal = 200;
            c.Quantidade = 1;
            c.PrincipalSoTamanho = true;
            c.SaboresAdicionais = {201, 202};
            c.Acrescimos = {{203, QStringLiteral("BORDA RECHEADA DE CHEDDAR"), 1, 9, 9}};
            return mesa::TWizardMontadoResultado::wrConfigurado;
        }
    } wizard;
    mesa::DefinirWizardMontadoMesa(&wizard);
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.ConfirmarSaida = [](const QString&) { return true; };
    f.resize(1024, 768);
    f.show();
    QApplication::processEvents();
    // The card is found by product code, as its position depends on what else the group lists.
    int pizza = -1;
    for (int i = 0; i < f.Produtos()->Quantidade(); ++i)
        if (f.Produto(i)->CodProduto == 200)
            pizza = i;
    ASSERT_GE(pizza, 0);
    f.Produto(pizza)->Fachada = true;
    f.TocarProduto(pizza);
    mesa::DefinirWizardMontadoMesa(nullptr);
    ASSERT_EQ(f.Carrinho().Itens().size(), 1);
    // Lets the list lay out the new row before its chips are counted and measured.
    QApplication::processEvents();
    const auto chips = f.ListaCarrinho()->findChildren<controles::TChipsCardC*>();
    ASSERT_EQ(chips.size(), 1);
    QStringList textos;
    for (int i = 0; i < chips[0]->Chips().Count(); ++i)
        textos << chips[0]->Chips().Items(i)->Texto();
    EXPECT_GE(textos.size(), 3) << textos.join('|').toStdString();
    EXPECT_EQ(chips[0]->Escondidos(), 0) << "every chip shows";
    EXPECT_TRUE(textos.filter(QStringLiteral("BORDA")).size() == 1) << textos.join('|').toStdString();
    // Every chip painted whole: the snapshot check finds nothing cut, and each
    // chip text stands inside the list's visible row.
    const QStringList defeitos = ::mesalto::teste::DefeitosDoRetrato(&f);
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join('\n').toStdString();
    auto* linha = f.ListaCarrinho()->item(0);
    const QRect visivel = f.ListaCarrinho()->visualItemRect(linha);
    // A long flavour wraps inside its chip: its lines, read in order, give it whole.
    QStringList pintados;
    for (const auto& t : ::mesalto::teste::TextosPintados(&f)) {
        // The window paints many texts; only those drawn by this line's chips matter here.
        if (t.autor != chips[0] || t.texto.trimmed().isEmpty())
            continue;
        pintados << t.texto.trimmed();
        const QRect caixa = t.caixa.toAlignedRect();
        // Painted boxes are in window coordinates while visualItemRect uses the list's viewport,
        // so the corner is mapped before comparing. toAlignedRect rounds outwards, so even a
        // fraction of a pixel outside the row counts.
        const QRect naLista(f.ListaCarrinho()->viewport()->mapFrom(&f, caixa.topLeft()), caixa.size());
        EXPECT_TRUE(visivel.contains(naLista)) << t.texto.toStdString();
    }
    // Wrapped lines are joined with a space, so a name broken between words reads as one text
    // again and can be searched for whole.
    const QString lido = pintados.join(QLatin1Char(' '));
    for (const QString& t : textos)
        EXPECT_TRUE(lido.contains(t)) << "not whole: " << t.toStdString() << " in " << lido.toStdString();
    teste::Retratar(&f, QStringLiteral("cardapio_pizza_meio_a_meio"));
}

// The product and group cards show their photos from the database, the
// cart's lines their choices as chips, and the window scales with its size.
// Product names on the terminal: a name longer than the card's line breaks
// onto a second line, a longer one takes a smaller font; none loses its end.
TEST_F(DlgCardapioTela, NomesDosProdutosInteirosNosCards) {
    const char* const nomes[] = {"Filé à parmegiana", "Filé à parmegiana com fritas", "Espaguete à carbonara com bacon",
                                 "Refrigerante lata"};
    int cod = 100;
    for (const char* n : nomes)
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao, unidademedida, preco, codgrupo, "
                                       "exibirtablet, inativo, posicao) values (:c, :d, 'UN', 49.9, 1, true, false, 0)"),
                        {{QStringLiteral("c"), cod++}, {QStringLiteral("d"), QString::fromUtf8(n)}});
    // The window is created after the inserts so that its product list already includes them.
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.ConfirmarSaida = [](const QString&) { return true; };
    f.resize(1024, 768);
    f.show();
    QApplication::processEvents();
    // This compares the names the cards hold, in whatever order they appear; the snapshot below
    // covers how they are drawn.
    QStringList listados;
    for (int i = 0; i < f.Produtos()->Quantidade(); ++i)
        listados << f.Produtos()->DadosDe(i).Texto;
    for (const char* n : nomes)
        EXPECT_TRUE(listados.contains(QString::fromUtf8(n))) << n;
    // The shared check fails on a name drawn elided.
    teste::Retratar(&f, QStringLiteral("cardapio_nomes_longos"));
    f.reject();
}

TEST_F(DlgCardapioTela, FotosNosCardsChipsNoCarrinhoEEscalaDaJanela) {
    QImage foto(60, 60, QImage::Format_RGB32);
    foto.fill(QColor(200, 30, 30));
    // The buffer writes the PNG into this byte array, which is then stored as the photo of every
    // product and group, so it doesn't matter which card comes first.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    foto.save(&buf, "PNG");
    conn().executar(QStringLiteral("update produto set fotonobanco = :f"), {{QStringLiteral("f"), png}});
    conn().executar(QStringLiteral("update grupo set foto = :f"), {{QStringLiteral("f"), png}});
    TFCardapioRestV2 f(conn());
    f.Preparar(3, 30, QStringLiteral("3"));
    f.ConfirmarSaida = [](const QString&) { return true; };
    // Stands in for the options dialog and always answers with one choice, which should end up as
    // the single chip on the cart line.
    AbridorOpcoesItemV2 = [](const QString&, int, int, QVector<mesa::TOpcaoItemRestV2>& o) {
        o = {{1, 1, QStringLiteral("Mal passado")}};
        return true;
    };
    f.show();
    QApplication::processEvents();
    ASSERT_GT(f.Produtos()->Quantidade(), 0);
    ASSERT_GT(f.Grupos()->Quantidade(), 1);
    // Photos come in batches from a timer: wait until the first card has its own.
    const auto vermelho = [](const QImage& img, const QRect& r) {
        // Looks at the centre pixel only. The limits are looser than the photo's 200, 30, 30,
        // which leaves room for small colour changes when it is scaled and drawn.
        const QColor c = img.pixelColor(r.center());
        return c.red() > 180 && c.green() < 60 && c.blue() < 60;
    };
    const auto retrato = [&] { return f.Produtos()->grab().toImage(); };
    // The image rectangle is given in the scrolled content, so the scroll offset is taken off to
    // match the grabbed picture.
    const QRect ri = f.Produtos()->RetanguloImagem(0).translated(0, -f.Produtos()->TopoRolagem());
    QElapsedTimer t;
    // The same 3 seconds cover both waits: the groups get what the products left over. qWait keeps
    // the event loop running, without which the photo timer would never fire.
    t.start();
    while (!vermelho(retrato(), ri) && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_TRUE(vermelho(retrato(), ri)) << "the product's photo on its card";
    const QRect rg = f.Grupos()->RetanguloImagem(1).translated(0, -f.Grupos()->TopoRolagem());
    while (!vermelho(f.Grupos()->grab().toImage(), rg) && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_TRUE(vermelho(f.Grupos()->grab().toImage(), rg)) << "the group's photo on its card";

    // A group card chosen: its products, its name in the header.
    f.EscolherGrupo(1);
    EXPECT_EQ(f.Grupos()->Marcados(), QList<int>{1}) << "one group highlighted";
    EXPECT_EQ(f.GrupoAtual()->text(), QStringLiteral("·  ") + f.Grupos()->DadosDe(1).Texto);

    // Options and a kitchen note become chips on the cart's card.
    int comOpcoes = -1;
    // Takes the first product that has a price and needs neither the wizard nor extras, so that
    // the options are the only thing its touch asks for.
    for (int i = 0; i < f.Produtos()->Quantidade() && comOpcoes < 0; ++i)
        if (f.Produto(i)->Preco > 0 && !f.Produto(i)->Fachada && !f.Produto(i)->Adicionais) {
            // Gives the loaded product an option group in memory only; this is what makes the
            // touch call the options hook.
            f.Produto(i)->QtdOpcoes = 1;
            f.Produto(i)->CodGrupoOpcoes = 3;
            comOpcoes = i;
        }
    ASSERT_GE(comOpcoes, 0);
    f.TocarProduto(comOpcoes);
    ASSERT_EQ(f.Carrinho().Itens().size(), 1);
    QApplication::processEvents();
    const auto chips = f.ListaCarrinho()->findChildren<controles::TChipsCardC*>();
    ASSERT_EQ(chips.size(), 1);
    ASSERT_EQ(chips[0]->Chips().Count(), 1);
    EXPECT_EQ(chips[0]->Chips().Items(0)->Texto(), QStringLiteral("Mal passado"));
    EXPECT_TRUE(chips[0]->isVisible());
    teste::Retratar(&f, QStringLiteral("cardapio_fotos"));

    // Maximised on a larger screen, everything grows by one factor.
    ASSERT_NE(f.Escala(), nullptr);
    EXPECT_TRUE(f.Escala()->Capturado());
    // pixelSize is -1 for a font set in points, so the point size is used then. The same choice is
    // made after the resize, to compare like with like.
    const int fonte = f.Total()->font().pixelSize() > 0 ? f.Total()->font().pixelSize() : f.Total()->font().pointSize();
    // 1536 is 1.5 times the width of 1024 at which the factor reads 1.0 further down, hence the
    // expected 1.5.
    f.resize(1536, 1050);
    QApplication::processEvents();
    EXPECT_NEAR(f.Escala()->FatorAplicado(), 1.5, 0.01);
    const int depois = f.Total()->font().pixelSize() > 0 ? f.Total()->font().pixelSize() : f.Total()->font().pointSize();
    EXPECT_GT(depois, fonte);
    teste::Retratar(&f, QStringLiteral("cardapio_escalado"));
    f.resize(1920, 1080);
    QApplication::processEvents();
    teste::Retratar(&f, QStringLiteral("cardapio_1920x1080"));
    // Back on a 1024 x 768 terminal the columns narrow with the factor.
    f.resize(1024, 768);
    QApplication::processEvents();
    // A window can't be made smaller than its layout's minimum, so getting exactly this size back
    // proves that the enlarged columns did shrink.
    EXPECT_EQ(f.size(), QSize(1024, 768));
    EXPECT_NEAR(f.Escala()->FatorAplicado(), 1.0, 0.01);
    EXPECT_LE(f.layout()->minimumSize().width(), 1024);
    teste::Retratar(&f, QStringLiteral("cardapio_1024x768"));
    // The options hook is global, so it is cleared before the next test can meet it.
    AbridorOpcoesItemV2 = nullptr;
    f.reject();
}

} // namespace
} // namespace mesalto::mesa_telas
