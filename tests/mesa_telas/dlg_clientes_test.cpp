/*
 * Checks three windows that ask about people at a table: who an item is for, who is paying, and
 * the customer's name when a table is opened. The TEST cases drive the rule classes alone with
 * values in memory, while the TEST_F cases open the real windows on the fixture's database and
 * type, select and confirm as an operator would. A window and its rules object must agree, so the
 * first two window cases read the choice back through Regras(). Windows are prepared before they
 * are shown, and events are processed before focus or visibility is checked.
 */
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_clientes.h"
#include "mesa_telas/dlg_comum.h"
#include "retrato.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

// Preparar sets the mode and the starting name, and Carregou then takes the typed text with the
// names that match it. One object serves the blocks in turn, so a mark left by one block must not
// show up in the next.
TEST(DlgClienteItem, MarcaOUltimoAoLancarEComparaNomesNormalizados) {
    TRegrasClienteItemV2 r;
    // Launching on a table whose last item was for BIA: BIA comes marked.
    r.Preparar(false, {});
    // The order of the names carries meaning: the first counts as the latest to order, which is
    // why BIA and not ANA is marked while nothing is typed.
    r.Carregou({}, {QStringLiteral("BIA"), QStringLiteral("ANA")});
    EXPECT_EQ(r.Marcado(), QStringLiteral("BIA"));
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Lançar para BIA"));
    EXPECT_EQ(r.Selo(), QString());
    // Another letter case and blanks: the existing card, no "NOVO".
    r.Carregou(QStringLiteral("  ana "), {QStringLiteral("ANA")});
    EXPECT_EQ(r.Marcado(), QStringLiteral("ANA"));
    EXPECT_EQ(r.Selo(), QString());
    // Part of a name filters but is a new name unless a card is marked.
    r.Carregou(QStringLiteral("an"), {QStringLiteral("ANA")});
    EXPECT_EQ(r.Marcado(), QString());
    EXPECT_EQ(r.Selo(), QStringLiteral("NOVO"));
    // With no card marked, the choice falls back to the typed text in upper case, so "an" gives
    // "AN".
    EXPECT_EQ(r.Escolhido(), QStringLiteral("AN"));
    EXPECT_EQ(r.VazioTitulo(), QStringLiteral("Nenhum cliente com esse nome na mesa"));
    // A mark outranks the typed text: "an" is still in the field, yet the answer becomes ANA.
    r.Marcar(QStringLiteral("ANA"));
    EXPECT_EQ(r.Escolhido(), QStringLiteral("ANA"));
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Lançar para ANA"));

    // Changing an item without a name: nothing marked.
    r.Preparar(true, {});
    // These are the same names as in the first block, where BIA came marked; the changed mode
    // alone makes the difference.
    r.Carregou({}, {QStringLiteral("BIA"), QStringLiteral("ANA")});
    EXPECT_EQ(r.Marcado(), QString());
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Deixar sem nome"));
    EXPECT_EQ(r.VazioDetalhe(), QStringLiteral("Digite o nome de quem pediu"));
    EXPECT_FALSE(r.Mover(-1));  // Up with no mark does nothing
    // From no mark, one step down lands on index 0, BIA, and the next on index 1, ANA. A step that
    // cannot be taken returns false and leaves the mark alone, so the button still names ANA.
    EXPECT_TRUE(r.Mover(1));
    EXPECT_EQ(r.Marcado(), QStringLiteral("BIA"));
    EXPECT_TRUE(r.Mover(1));
    EXPECT_FALSE(r.Mover(1));  // past the end
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Trocar para ANA"));

    // The starting name is trimmed and upper-cased, accent included: " zé " becomes "ZÉ". It does
    // not count as a choice by itself, since Carregou receives an empty text.
    r.Preparar(false, QStringLiteral(" zé "));
    r.Carregou({}, {});
    EXPECT_EQ(r.NomeInicial(), QStringLiteral("ZÉ"));
    EXPECT_EQ(r.Escolhido(), QString());  // not on the table: nothing marked
    EXPECT_EQ(r.VazioDetalhe(), QStringLiteral("Digite o nome de quem pediu, ou lance sem nome"));
}

TEST(DlgQuemPaga, PerguntaSoComValorAbertoEUmaPessoaComNome) {
    // Builds one payer line. Type 0 is the whole bill, 1 a named person and 2 the unnamed items.
    // The key joins type and name, as in "1:ANA", so a person who happened to be called "Sem nome"
    // would not share a key with the unnamed line.
    auto linha = [](int tipo, const char* nome, double aberto) {
        TPaganteV2 p;
        p.Tipo = tipo;
        p.Nome = QString::fromUtf8(nome);
        p.Chave = QString::number(tipo) + QLatin1Char(':') + p.Nome;
        p.Aberto = aberto;
        return p;
    };
    // Two conditions must hold before the question is asked. The open amount must be worth a cent
    // after rounding: 0.005 still asks, 0.004 does not. There must also be a line of type 1, which
    // is why the fourth case does not ask although 10 is open.
    struct Caso {
        QVector<TPaganteV2> linhas;
        bool pergunta;
    } casos[] = {
        {{linha(0, "Conta inteira", 10), linha(1, "ANA", 10)}, true},
        {{linha(0, "Conta inteira", 0.005), linha(1, "ANA", 0.005)}, true},
        {{linha(0, "Conta inteira", 0.004), linha(1, "ANA", 0.004)}, false},  // fully paid
        {{linha(0, "Conta inteira", 10), linha(2, "Sem nome", 10)}, false},   // every item unnamed
        {{}, false},
    };
    // Whatever the answer, the selection starts on the whole bill, even for an empty list, so the
    // result can be used when the question is skipped.
    for (const Caso& c : casos) {
        TRegrasQuemPagaV2 r;
        r.Preparar(c.linhas);
        EXPECT_EQ(r.PrecisaPerguntar(), c.pergunta) << c.linhas.size();
        EXPECT_EQ(r.TextoBotao(), QStringLiteral("Abrir a conta inteira"));
        EXPECT_FALSE(r.PorCliente());
    }
    TRegrasQuemPagaV2 r;
    r.Preparar({linha(0, "Conta inteira", 30), linha(1, "ANA", 20), linha(2, "Sem nome", 10)});
    EXPECT_TRUE(r.Mover(1));
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Pagar os itens de ANA"));
    EXPECT_EQ(r.Cliente(), QStringLiteral("ANA"));
    EXPECT_TRUE(r.Mover(1));
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Pagar os itens sem nome"));
    // The unnamed items and the whole bill both give an empty Cliente. PorCliente tells them
    // apart, so the two must be read together.
    EXPECT_TRUE(r.PorCliente());
    EXPECT_EQ(r.Cliente(), QString());
    EXPECT_FALSE(r.Mover(1));
    // An empty key matches none of the lines, and the selection goes back to the whole bill.
    r.Marcar({});
    EXPECT_EQ(r.Tipo(), 0);
}

class DlgClientesTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        // The base set-up comes first because the statements below build on order 70, which must
        // already exist.
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
        // A second person on table 7, who ordered last.
        conn().executar(QStringLiteral(
            "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, totalproduto, "
            "valortotal, situacao, impressao, referencia, seq_principal_adicional, sequenciaacrescimo, rodizio, "
            "datahorainsercao, codprodutopedido) values (703, 70, 8, 2, 3, 6, 6, 'Válido', '0', 'Bia', 0, 0, false, "
            "'2026-12-18 21:40', 3)"));
        // The order's totals do not follow from the insert, so they are set by hand: 15 before,
        // plus 2 × 3 = 6 for the new line, makes 21.
        conn().executar(QStringLiteral("update pedido set valortotalnf = 21, valortotalproduto = 21 where codpedido = 70"));
    }
};

TEST_F(DlgClientesTela, ClienteDoItemMarcaQuemPediuPorUltimoEAceitaNomeNovo) {
    TFClienteItemRestV2 f(conn(), false);
    f.Preparar(QStringLiteral("7"), 70, QStringLiteral("2 × Coca"), 10, false, {});
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Lista()->count(), 2);
    // The row was inserted as 'Bia', so names coming from the database are normalised as typed
    // ones are.
    EXPECT_EQ(f.Regras().Marcado(), QStringLiteral("BIA"));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Lançar para BIA"));
    EXPECT_TRUE(f.Item()->text().contains(QStringLiteral("R$ 10,00")));
    EXPECT_TRUE(f.Nome()->Campo()->hasFocus());
    teste::Retratar(&f, QStringLiteral("cliente_item_lancar"));

    // Keys arrive one at a time and the list is filtered along the way. The full "ana" equals an
    // existing name, hence a mark and no "NOVO".
    QTest::keyClicks(f.Nome()->Campo(), QStringLiteral("ana"));
    EXPECT_EQ(f.Lista()->count(), 1);
    EXPECT_EQ(f.Regras().Marcado(), QStringLiteral("ANA"));
    EXPECT_EQ(f.Nome()->TextoSelo(), QString());
    // Text set from code must refresh the list, the badge and the button just as typing does.
    f.Nome()->setText(QStringLiteral("zé"));
    EXPECT_EQ(f.Lista()->count(), 0);
    EXPECT_TRUE(f.Vazio()->isVisible());
    EXPECT_EQ(f.Nome()->TextoSelo(), QStringLiteral("NOVO"));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Lançar para ZÉ"));
    teste::Retratar(&f, QStringLiteral("cliente_item_novo"));
    // With the list empty there is no card to choose, so Return accepts the typed name.
    QTest::keyClick(f.Nome()->Campo(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Regras().Escolhido(), QStringLiteral("ZÉ"));
}

TEST_F(DlgClientesTela, QuemPagaListaContaPessoasESemNome) {
    TFQuemPagaRestV2 f(conn());
    ASSERT_TRUE(f.Preparar(QStringLiteral("7"), 70));
    f.show();
    QApplication::processEvents();
    // The whole bill stands at row 0, the people follow, and the unnamed items close the list at
    // row 3. The row numbers used below depend on this order.
    ASSERT_EQ(f.Lista()->count(), 4);
    EXPECT_TRUE(f.Conta()->text().startsWith(QStringLiteral("Falta receber R$")));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Abrir a conta inteira"));
    EXPECT_EQ(f.Regras().Linhas().last().Tipo, 2);
    teste::Retratar(&f, QStringLiteral("quem_paga"));
    f.Lista()->setCurrentRow(3);
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Pagar os itens sem nome"));
    f.Lista()->setCurrentRow(1);
    EXPECT_EQ(f.Regras().Cliente(), f.Regras().Linhas()[1].Nome);
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Regras().PorCliente());

    // Every item unnamed: no question, the whole bill.
    conn().executar(QStringLiteral("update produtopedido set referencia = null where codpedido = 70"));
    // A false from Preparar says that there is nothing to ask, so this window is not shown.
    TFQuemPagaRestV2 g(conn());
    EXPECT_FALSE(g.Preparar(QStringLiteral("7"), 70));
}

TEST_F(DlgClientesTela, NomeDaMesaObrigatorioPelaConfiguracao) {
    // The setting is written before the window is built, so that the window finds it when it reads
    // the configuration.
    definir(QStringLiteral("configuracao2"), QStringLiteral("app_restaurante_nomeaberturamesa"), true);
    TFNomeClienteRestV2 f(&conn(), false);
    f.Preparar(QStringLiteral("3"), {}, QStringLiteral("11987654321"), QStringLiteral("Abrir a mesa 3"));
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.Nome()->Obrigatorio());
    EXPECT_FALSE(f.Telefone()->Obrigatorio());
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Abrir a mesa 3"));
    EXPECT_TRUE(f.CartaoMesa()->isVisible());
    EXPECT_TRUE(f.Nome()->Campo()->hasFocus());
    teste::Retratar(&f, QStringLiteral("nome_cliente_mesa"));
    f.Confirmar();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Informe o nome do cliente."));
    // QDialog::Rejected is also 0, so this proves that the window was not accepted, and the same
    // window can be confirmed again below.
    EXPECT_EQ(f.result(), 0);
    f.Nome()->setText(QStringLiteral(" Maria "));
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_NE(f.Telefone()->Campo()->text(), QStringLiteral("11987654321"));  // formatted

    TRegrasNomeClienteV2 r;
    QString aviso;
    // Here the name is optional and the phone required, the reverse of the window above. A phone
    // made of blanks counts as missing, while "1" passes: presence is checked, not length.
    r.Preparar(false, true);
    EXPECT_EQ(r.Recusa(QStringLiteral("x"), QStringLiteral(" "), aviso), TRegrasNomeClienteV2::TCampo::Telefone);
    EXPECT_EQ(aviso, QStringLiteral("Informe o telefone do cliente."));
    EXPECT_EQ(r.Recusa({}, QStringLiteral("1"), aviso), TRegrasNomeClienteV2::TCampo::Nenhum);
}

} // namespace
} // namespace mesalto::mesa_telas
