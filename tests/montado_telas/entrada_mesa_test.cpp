// A facade launched on a table goes through the program's door to the wizard
// and lands as the size chosen there.
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa/lancamento_v2.h"
#include "montado/fixture_catalogo.h"
#include "montado/wizard_montado_dados.h"
#include "montado/wizard_montado_regras.h"
#include "montado_telas/wizard_montado_mesa.h"
#include "montado_telas/wizard_montado_venda_v2.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

// Fixture for launches on a table. It points the configuration singleton at the test's database
// and undoes in TearDown the three process-wide settings its tests touch: the executor, the
// table's wizard and that connection.
class EntradaMesa : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The singleton needs this connection before it can reload, and the reload has to follow
        // the update below; in another order it would not hold the changed setting.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = true"));
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    }
    void TearDown() override {
        TWizardProdutoMontado::DefinirExecutar({});
        mesa::DefinirWizardMontadoMesa(nullptr);
        // The singleton outlives the test, so it lets go of the connection before the base fixture
        // tears it down.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
};

TEST_F(EntradaMesa, FachadaLancadaNaMesaChegaAoWizard) {
    // The size allows one flavour. Its generated key ties the variant inserted below to it.
    const int tamanho =
        valor(QStringLiteral("insert into tamanho (nome, max_sabores, modo_preco_meio_meio) values "
                             "('G', 1, 'MAIOR') returning codtamanho"))
            .toInt();
    // Product 2 is the seed's Burger, the one launched below; the mark is what sends its launch to
    // the wizard.
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 2"));
    // The variant is the real product behind the facade in size G: it points back through
    // codproduto_fachada and carries the price, 27.5, that the launch has to use.
    const int variante =
        valor(QStringLiteral(
                  "insert into produto (codproduto, descricao, preco, codgrupo, codtamanho, "
                  "quantidade, unidademedida, codproduto_fachada) values (20, 'Burger G', "
                  "27.5, 1, :t, 100, 'UN', 2) returning codproduto"),
              {{QStringLiteral("t"), tamanho}})
            .toInt();
    InstalarWizardMontadoNoPrograma(conn());
    // The screen stands in: it sees what the table asked and picks the size.
    TWizardMontadoParams visto;
    TWizardProdutoMontado::DefinirExecutar(
        [&](const TWizardMontadoParams& p, TWizardCatalogo& c, TWizardEscolhas& e) {
            // Copied because p belongs to the call and the checks run after it has returned.
            visto = p;
            if (!TWizardMontadoDados::CarregarCatalogo(*p.Conexao, p.CodProduto, p.EmitenteID,
                                                       false, c))
                return wrCancelado;
            // The first size in the catalogue; the variant above is the one the facade was given.
            e.IdxTamanho = 0;
            e.Quantidade = p.Quantidade;
            return wrConfigurado;
        });
    abrir(1);
    mesa::TLancamentoRest lanc(*ctrl);
    // The second argument is the quantity: the wizard has to receive it as 2, together with the
    // note.
    ASSERT_EQ(lanc.LancarProdutoRest(1, 2, mesa::teste_mesa::Burger, QStringLiteral("sem sal"), 1,
                                     false, nullptr, false, {}, {}),
              mesa::rlLancado);
    EXPECT_EQ(visto.CodProduto, int(mesa::teste_mesa::Burger));
    EXPECT_EQ(visto.Host, whMesa);
    EXPECT_EQ(visto.Quantidade, 2);
    EXPECT_EQ(visto.Observacao, QStringLiteral("sem sal"));
    // One product without add-ons gives one row, and Lancados() holds its sequence for the query
    // below.
    ASSERT_EQ(lanc.Lancados().size(), 1);
    const auto linha =
        conn().executar(QStringLiteral("select codproduto, valortotal from produtopedido "
                                       "where sequencia = :s"),
                        {{QStringLiteral("s"), lanc.Lancados().value(0)}});
    ASSERT_EQ(linha.linhas(), 1);
    // The row carries the variant chosen in the wizard, not the facade that was asked for.
    EXPECT_EQ(linha.valor(0, 0).toInt(), variante);
    // 2 x 27.50 = 55.00.
    EXPECT_DOUBLE_EQ(linha.valor(0, 1).toDouble(), 55.0);

    // Cancelled in the wizard: nothing lands.
    TWizardProdutoMontado::DefinirExecutar([](const TWizardMontadoParams&, TWizardCatalogo&,
                                              TWizardEscolhas&) { return wrCancelado; });
    // The first launch has already left a row, so the cancelled one is checked against the count
    // before it and not against zero.
    const auto antes = valor(QStringLiteral("select count(*) from produtopedido")).toInt();
    // What matters here is that the launch does not report success; which refusal it gives is left
    // open.
    EXPECT_NE(lanc.LancarProdutoRest(1, 1, mesa::teste_mesa::Burger, {}, 1, false, nullptr, false,
                                     {}, {}),
              mesa::rlLancado);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), antes);
}

// The caller's destination label reaches the wizard's top bar.
TEST_F(EntradaMesa, RotuloDoDestinoChegaAoWizard) {
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 2"));
    InstalarWizardMontadoNoPrograma(conn());
    TWizardMontadoParams visto;
    // Cancelling at once is enough, because the test is about the parameters and needs neither
    // catalogue nor choices.
    TWizardProdutoMontado::DefinirExecutar(
        [&](const TWizardMontadoParams& p, TWizardCatalogo&, TWizardEscolhas&) {
            visto = p;
            return wrCancelado;
        });
    // The port is called directly, without a launch, so the label can be set by hand and followed
    // to the wizard.
    mesa::TParametrosMontadoMesa par;
    par.CodProduto = mesa::teste_mesa::Burger;
    par.RotuloDestino = QStringLiteral("Mesa 12");
    domain::venda::TItemEstruturadoConfig config;
    ASSERT_NE(mesa::WizardMontadoMesa(), nullptr);
    // The wizard's cancel comes back as the table module's own result, and config is not looked
    // at.
    EXPECT_EQ(mesa::WizardMontadoMesa()->Configurar(par, config),
              mesa::TWizardMontadoResultado::wrCancelado);
    EXPECT_EQ(visto.RotuloDestino, QStringLiteral("Mesa 12"));
}

using teste::R;

// The pizza beside the table seed; its serial keys start above the seed's.
class EntradaMesaPizza : public mesa::teste_mesa::MesaTeste, public teste::PizzaNoBanco {
protected:
    // Makes the pizza go into the same database as the table seed, so one launch can use both.
    bd::Conexao& bancoDaPizza() override { return conn(); }
    void SetUp() override {
        MesaTeste::SetUp();
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = true"));
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        // setval with 100 makes the next key 101, so groups created by CriarPizza cannot collide
        // with low keys already in the table. The same holds for the products below.
        conn().executar(
            QStringLiteral("select setval(pg_get_serial_sequence('grupo', 'codgrupo'), 100)"));
        conn().executar(
            QStringLiteral("select setval(pg_get_serial_sequence('produto', 'codproduto'), 100)"));
        // Runs after both sequences have been moved, because it draws its keys from them.
        CriarPizza();
        // Messages are recorded instead of opening a dialog that would wait for an operator. The
        // earlier handler is kept so that TearDown can put it back.
        anterior = shell::DefinirDialogos(&dialogos);
    }
    void TearDown() override {
        // Done while dialogos still exists, so the shell is not left pointing at a destroyed
        // member.
        shell::DefinirDialogos(anterior);
        TWizardProdutoMontado::DefinirExecutar({});
        mesa::DefinirWizardMontadoMesa(nullptr);
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    shell::TDialogosGravados dialogos;
    shell::IDialogosShell* anterior = nullptr;
};

TEST_F(EntradaMesaPizza, MeioAMeioComAdicionaisEObservacaoPelaTelaGravaOTotalMostrado) {
    InstalarWizardMontadoNoPrograma(conn());
    abrir(1);
    // An assertion that fails inside the timer's lambda leaves the lambda but not the test. This
    // flag lets the test body check that the screen was really found and driven.
    bool dirigiu = false;
    QString totalMostrado;
    Currency totalDoItem;
    // The real screen, modal inside the launch: driven as an operator would.
    QTimer::singleShot(0, [&] {
        // The timer fires in the event loop that the modal screen runs inside LancarProdutoRest,
        // so the active modal widget is the wizard.
        auto* f = qobject_cast<TFWizardMontadoVendaV2*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        dirigiu = true;
        // Events are processed after each key, so the next key meets the step as the last one left
        // it.
        const auto tecla = [f](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(f, k, m);
            QApplication::processEvents();
        };
        // Finds the first visible button whose text starts with the given words, or null. A prefix
        // is enough because the launch button goes on with the destination after "Lançar".
        const auto botao = [f](const QString& inicio) -> QPushButton* {
            for (auto* b : f->findChildren<QPushButton*>())
                if (b->isVisible() && b->text().startsWith(inicio))
                    return b;
            return nullptr;
        };
        tecla(Qt::Key_3); // size G: up to three flavours
        // Alt+Right moves one step on, here from the sizes to the flavours.
        tecla(Qt::Key_Right, Qt::AltModifier);
        ASSERT_NE(botao(QStringLiteral("Meio a meio")), nullptr);
        botao(QStringLiteral("Meio a meio"))->click();
        QApplication::processEvents();
        // With half-and-half on, the digits pick flavour cards: the first two, which leaves the
        // third place open.
        tecla(Qt::Key_1);
        tecla(Qt::Key_2);
        tecla(Qt::Key_Return); // the charged edges: two
        // In a quantity group the digit just focuses a card, and each Plus adds one: two edges
        // here, one sauce in the next group.
        tecla(Qt::Key_1);
        tecla(Qt::Key_Plus);
        tecla(Qt::Key_Plus);
        tecla(Qt::Key_Return); // the free sauces: one
        tecla(Qt::Key_1);
        tecla(Qt::Key_Plus);
        tecla(Qt::Key_Return); // the dough
        // Space marks the focused dough. The word "Grossa" is expected in the stored note further
        // down.
        tecla(Qt::Key_Space);
        tecla(Qt::Key_Return); // the note
        // The text is typed into the memo itself, so it needs the focus there and not on the form.
        f->Memo()->setFocus();
        QTest::keyClicks(f->Memo(), QStringLiteral("sem cebola"));
        QApplication::processEvents();
        // Both totals are read before the click, because launching ends the screen. One is the
        // text on display, the other is worked out again from the session's catalogue and choices.
        totalMostrado = f->Sessao().TextoTotal();
        totalDoItem = TotalDoItem(f->Sessao().Catalogo(), f->Sessao().Escolhas());
        auto* lancar = botao(QStringLiteral("Lançar"));
        ASSERT_NE(lancar, nullptr);
        // If the button is disabled, its tooltip is printed, so the failure tells what was still
        // missing.
        ASSERT_TRUE(lancar->isEnabled()) << qPrintable(lancar->toolTip());
        // The click ends the modal loop, and LancarProdutoRest goes on to write the rows.
        lancar->click();
    });
    mesa::TLancamentoRest lanc(*ctrl);
    // Does not return until the lambda above has driven the screen to its end.
    ASSERT_EQ(lanc.LancarProdutoRest(1, 1, fachada, {}, 1, false, nullptr, false, {}, {}),
              mesa::rlLancado);
    ASSERT_TRUE(dirigiu);
    EXPECT_EQ(totalDoItem, R("60.00")); // the highest flavour, 50.00, and two edges of 5.00
    EXPECT_EQ(totalMostrado, FormatarMoeda(R("60.00")));

    // Size, two flavours, edge and sauce. The dough and the note get no row of their own.
    ASSERT_EQ(lanc.Lancados().size(), 5);
    // The first sequence is that of the main row, which the other four must point to.
    const int principal = lanc.Lancados().value(0);
    // The five sequences go in as one array literal, so rows of other launches stay out. The
    // coalesce turns a missing main row into 0, which the loop below relies on.
    const auto linhas = conn().executar(
        QStringLiteral(
            "select codproduto, quantidade, valortotal, coalesce(seq_principal_adicional, 0), "
            "coalesce(observacoes, '') from produtopedido where sequencia = any(cast(:s as int[])) "
            "order by sequencia"),
        {{QStringLiteral("s"), QStringLiteral("{%1,%2,%3,%4,%5}")
                                   .arg(lanc.Lancados()[0])
                                   .arg(lanc.Lancados()[1])
                                   .arg(lanc.Lancados()[2])
                                   .arg(lanc.Lancados()[3])
                                   .arg(lanc.Lancados()[4])}});
    ASSERT_EQ(linhas.linhas(), 5);
    QList<int> produtos;
    double soma = 0;
    for (int i = 0; i < linhas.linhas(); ++i) {
        produtos << linhas.valor(i, 0).toInt();
        soma += linhas.valor(i, 2).toDouble();
        // The main row refers to nothing and gives 0; each of the others holds the main row's
        // sequence.
        EXPECT_EQ(linhas.valor(i, 3).toInt(), i == 0 ? 0 : principal);
    }
    // Fixes the order as well as the products: size first, then the flavours, then the add-ons.
    EXPECT_EQ(produtos, (QList<int>{vG, queijos, calabresa, catupiry, alho}));
    // The cent-exact total shown must come out of the stored rows, however it was spread over
    // them.
    EXPECT_DOUBLE_EQ(soma, totalDoItem.paraDouble());
    // The typed note and the marked dough are both kept in the main row's text.
    const QString obs = linhas.valor(0, 4).toString();
    EXPECT_TRUE(obs.contains(QStringLiteral("sem cebola"))) << qPrintable(obs);
    EXPECT_TRUE(obs.contains(QStringLiteral("Grossa"))) << qPrintable(obs);
    // An ordinary launch has to finish without a message to the operator.
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
}

} // namespace
} // namespace mesalto::montado
