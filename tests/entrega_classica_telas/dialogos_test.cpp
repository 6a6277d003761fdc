// The classic item dialogs and the previous-order import on screen.
#include "controles/grid/db_grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_classica_telas/dialogos.h"
#include "entrega_classica_telas/instalar.h"
#include "retrato.h"
#include "shell/dialogos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega_classica_telas;

namespace {

// Shows the classic windows for real, works them with clicks and keys, and checks both what is
// displayed and what their rules object holds. The item dialogs are tried on their own. The import
// window is first opened directly and then by the core through the installed hook, where the call
// blocks until the window closes. Messages go to a recorder that also supplies the answers, so its
// scope must be in force before a button that asks is pressed.
class DialogosTela : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        // Set before any window is made, so the portraits are drawn with it.
        entrega_classica_telas::teste::FonteDosRetratos();
    }
};

TEST_F(DialogosTela, AcrescimosMaisMenosEBusca) {
    // Created in reverse: the list puts Cheddar on row 1 and Queijo extra on row 2, so rows don't
    // follow insertion.
    produto("Queijo extra", 2.5, 10, "Produto Baixar");
    produto("Cheddar", 3, 10, "Acréscimo");
    TFAcrescimoEntrega f(conn());
    f.show();
    // Focus and layout arrive as events, so they are processed before anything is checked.
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Acréscimo");
    EXPECT_TRUE(f.Busca()->hasFocus());
    EXPECT_EQ(f.Busca()->placeholderText(), "DIGITE AQUI PARA PESQUISAR");
    // At zero the minus button does nothing; the quantity can't go negative.
    f.Menos(0)->click();
    EXPECT_EQ(f.Qtd(0)->text(), "0");
    f.Mais(1)->click();
    f.Mais(1)->click();
    EXPECT_EQ(f.Qtd(1)->text(), "2");
    // Searching moves the current row to the match and leaves the row numbers and the quantities
    // as they were.
    QTest::keyClicks(f.Busca(), "que");
    EXPECT_EQ(f.Corrente(), 2);
    entrega_classica_telas::teste::Retratar(&f, "acrescimos");
    f.btConfirmar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Rows still at zero aren't choices, so just the Cheddar with its two comes out, though the
    // search left another row current.
    ASSERT_EQ(f.Regras().Escolhas().size(), 1);
    EXPECT_EQ(f.Regras().Escolhas()[0].Descricao, "Cheddar");
}

TEST_F(DialogosTela, ObservacoesEAlteracao) {
    TFObsProdEntrega o({"Bem passado", "Sem cebola", "Sem sal"});
    o.show();
    QApplication::processEvents();
    EXPECT_EQ(o.windowTitle(), "Observações");
    EXPECT_EQ(o.Corrente(), 0);
    EXPECT_TRUE(o.Busca()->hasFocus());
    // Capitals are ignored, and the fifth character decides: "sem " alone would also fit Sem
    // cebola on row 1.
    QTest::keyClicks(o.Busca(), "sem s");
    EXPECT_EQ(o.Corrente(), 2);
    // The tick goes on row 1 while row 2 is current, to show that the result follows the ticks and
    // not the selection.
    o.Caixa(1)->setChecked(true);
    entrega_classica_telas::teste::Retratar(&o, "observacoes");
    EXPECT_EQ(o.Regras().Marcadas(), QStringList({"Sem cebola"}));

    // The recorder is declared before the scope that points at it, so it is destroyed after it.
    shell::TDialogosGravados dlg;
    shell::EscopoDialogos escopo(&dlg);
    TFAlteracaoProdEntrega a;
    a.Preencher(1.5, "sem gelo");
    a.show();
    QApplication::processEvents();
    EXPECT_EQ(a.windowTitle(), "Alteração Produto Entrega");
    EXPECT_EQ(a.Quantidade()->text(), "1,5");
    EXPECT_TRUE(a.Observacoes()->hasFocus());
    entrega_classica_telas::teste::Retratar(&a, "alteracao_item");
    // Text that isn't a number gives a message and keeps the window open, so the operator can
    // correct it and save again.
    a.Quantidade()->setText("abc");
    a.btGravar->click();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(dlg.Ultimo(), "Quantidade inválida. Informe um número maior que zero.");
    a.Quantidade()->setText("3");
    a.btGravar->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(a.ValorQuantidade(), 3);
}

TEST_F(DialogosTela, ImportarPeloGanchoDoNucleo) {
    // The total of 43 is there to be read back in the grid; it isn't the sum of the items, which
    // come to 41,50.
    const int antigo = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao, taxatotalgeral) "
                               "values ('ENTREGA', 'Fechada', :c, '2026-12-01 19:00', 43) returning codentrega",
                               {{"c", m_cliente}});
    const int principal = item(antigo, m_lanche, 2, 20);
    item(antigo, m_bacon, 1, 1.5, 0, principal);
    // Two days later than the other, so it heads the list, and without items, to try the refusal.
    const int vazio = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao) "
                              "values ('BALCAO', 'Cancelada', :c, '2026-12-03 12:00') returning codentrega",
                              {{"c", m_cliente}});
    (void)vazio;
    const int atual = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    shell::TDialogosGravados dlg;
    shell::EscopoDialogos escopo(&dlg);

    {
        TFVisualizarEntregasCliente f(conn(), atual);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.windowTitle(), "Visualizar Entregas");
        EXPECT_EQ(f.Cliente()->text(), "Ana Lúcia");
        ASSERT_EQ(f.Regras().QListaEntregas.RecordCount(), 2);
        EXPECT_EQ(f.Regras().qListaItens.RecordCount(), 0) << "the newest, cancelled and empty, comes first";
        f.btImportar->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dlg.Ultimo(), "Impossível Importar Entrega/Balcão Sem Itens");
        // Row 1 is the older order. Its bacon counts as a row of its own here, hence two.
        f.SelecionarEntrega(1);
        EXPECT_EQ(f.Regras().qListaItens.RecordCount(), 2);
        // Money as money, and the whole date and time readable.
        auto* g = f.GradeEntregas();
        // Columns are found by field name, so the checks hold if their order changes.
        for (int c = 0; c < g->Colunas(); ++c) {
            const QString texto = g->model()->index(1, c).data().toString();
            if (g->CampoDaColuna(c) == "taxatotalgeral") {
                EXPECT_EQ(texto, "R$ 43,00");
            }
            if (g->CampoDaColuna(c) == "datahorasolicitacao") {
                EXPECT_EQ(texto, "01/12/2026 19:00");
                EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(texto));
            }
        }
        auto* gi = f.GradeItens();
        for (int c = 0; c < gi->Colunas(); ++c)
            if (gi->CampoDaColuna(c) == "preco_atual") {
                EXPECT_EQ(gi->model()->index(0, c).data().toString(), "R$ 20,00");
            }
        entrega_classica_telas::teste::Retratar(&f, "importar_entrega");
        // Answering no copies nothing, and still closes the window.
        dlg.Respostas = {false};
        f.btImportar->click();
        EXPECT_FALSE(f.isVisible()) << "no closes the window too";
        EXPECT_EQ(itens(atual), 0);
    }

    // From here the core opens the window itself, through the hook installed in m_dm.
    InstalarTelasEntregaClassica(*m_dm);
    dlg.Respostas = {true};
    // Queued before the call because that call blocks: the timer fires inside the window's own
    // event loop, when it is the active modal one.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFVisualizarEntregasCliente*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->SelecionarEntrega(1);
        f->btImportar->click();
    });
    m_dm->AbrirVisualizarEntregasCliente();
    EXPECT_EQ(itens(atual), 2);
    // 2 x 20,00 plus 1,50 of bacon.
    EXPECT_DOUBLE_EQ(valor("select totalprodutos from entrega where codentrega = :e", {{"e", atual}}).toDouble(), 41.5)
        << "the core totals after the window closes";
    // Takes the installed hooks out again before the fixture is torn down.
    m_dm->Portas.Telas = {};
}

} // namespace
