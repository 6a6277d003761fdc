/*
 * Drives the windows for choosing a printer, ticking a product's printers and registering a new
 * one, against four printers: two usable, one inactive and one without a queue. Some tests act on
 * a dialog directly; others go through the global hooks that the rest of the program calls, with a
 * queued timer answering the blocking dialog. Those hooks outlive a test and hold its connection,
 * so the tests that install them clear them again.
 */
#include "apoio.h"
#include "impressao_telas/escolher_impressoras.h"
#include "impressao_telas/selecionar_impressora.h"
#include "impressao/impressores.h"
#include "mesa_telas/dialogos_reais.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace mesalto::impressao {
namespace {

using namespace teste;

class ImpressorasTeste : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into impressora (id, nome, impressora, ativo) values "
                                       "(1, 'COZINHA', 'cozinha_termica', true), (2, 'BAR', 'bar_termica', true), "
                                       "(3, 'CHAPA', 'chapa', false), (4, 'SOBREMESA', null, true)"));
        // Rows inserted with explicit ids do not move the sequence. Setting it to 4 makes the next
        // printer 5, which later tests expect, instead of colliding with id 1.
        conn().executar(QStringLiteral("select setval('impressora_id_seq', 4)"));
    }
    // The ticking dialog gets this as its reload step, so the register it shows follows rows added
    // while it is open.
    void recarregar() {
        const auto r = conn().executar(QStringLiteral("select id, nome, impressora, ativo from impressora order by id"));
        vinculos.CarregarCadastro(&r);
    }
    TVinculosImpressora vinculos;
};

TEST_F(ImpressorasTeste, EscolhaV2ListaAsUsaveisEDevolveAFila) {
    TFSelecionarImpressoraRestV2 f(conn());
    f.Preparar(U("Guia de entrega"));
    Mostrar(&f);
    Retratar(&f, QStringLiteral("escolher_impressora_v2"));
    EXPECT_EQ(f.Detalhe()->text(), U("· Guia de entrega"));
    ASSERT_EQ(f.Impressoras()->count(), 2);   // inactive and queue-less left out
    // Listed by name, not by id: BAR has id 2 and comes before COZINHA.
    EXPECT_EQ(f.Impressoras()->itemText(0), U("BAR"));
    // With two choices none is preselected, so a quick Enter cannot print at the wrong place.
    EXPECT_EQ(f.Impressoras()->currentIndex(), -1);
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.UltimoAviso(), U("Escolha a impressora."));
    EXPECT_TRUE(f.isVisible());
    f.Impressoras()->setCurrentIndex(1);
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The result is the queue name that printing needs, not the name shown in the list.
    EXPECT_EQ(f.Destino(), U("cozinha_termica"));

    // One printer: preselected. None: the notice, only cancel.
    conn().executar(QStringLiteral("update impressora set ativo = false where id = 2"));
    TFSelecionarImpressoraRestV2 um(conn());
    Mostrar(&um);
    EXPECT_EQ(um.Impressoras()->currentIndex(), 0);
    conn().executar(QStringLiteral("update impressora set ativo = false"));
    TFSelecionarImpressoraRestV2 nenhum(conn());
    Mostrar(&nenhum);
    Retratar(&nenhum, QStringLiteral("escolher_impressora_v2_vazio"));
    EXPECT_EQ(nenhum.UltimoAviso(), U("Nenhuma impressora ativa no cadastro."));
    QTest::keyClick(&nenhum, Qt::Key_Escape);
    EXPECT_EQ(nenhum.result(), QDialog::Rejected);
    EXPECT_TRUE(nenhum.Destino().isEmpty());
}

TEST_F(ImpressorasTeste, EscolhaV2InstaladaNoAbridor) {
    // Emptied first, so the assertion below can pass only if the installer fills the hook.
    mesa_telas::AbridorEscolherImpressoraV2 = {};
    InstalarEscolhaImpressoraV2([this] { return &conn(); });
    ASSERT_TRUE(mesa_telas::AbridorEscolherImpressoraV2);
    // Queued before the call because the dialog blocks; it runs once the dialog's event loop is
    // turning.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFSelecionarImpressoraRestV2*>(w)) {
                d->Impressoras()->setCurrentIndex(0);
                d->Imprimir();
            }
    });
    bool cancelou = true;
    EXPECT_EQ(mesa_telas::EscolherImpressoraV2(U("Ficha"), cancelou), U("bar_termica"));
    EXPECT_FALSE(cancelou);
    // The installed function captures this fixture, so it must not stay behind.
    mesa_telas::AbridorEscolherImpressoraV2 = {};
}

TEST_F(ImpressorasTeste, EscolhaClassicaQuandoNenhumaV2) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    TFSelecionarImpressora f(conn(), U("Guia de balcão"));
    Mostrar(&f);
    Retratar(&f, QStringLiteral("selecionar_impressora"));
    EXPECT_EQ(f.windowTitle(), U("Menu"));
    EXPECT_EQ(f.Impressoras()->count(), 2);
    f.BotaoOk()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Selecione uma impressora"));
    // Cancelled is the state until OK is pressed with a printer chosen, so closing the window by
    // other means counts as a cancel.
    EXPECT_TRUE(f.Cancelado);
    f.Impressoras()->setCurrentIndex(0);
    f.BotaoOk()->click();
    EXPECT_FALSE(f.Cancelado);
    EXPECT_EQ(f.nomeimpressora, U("BAR"));
    // Both are returned here: the registered name and, separately, the queue.
    EXPECT_EQ(f.impressora, U("bar_termica"));

    // The print unit asks the classic one only while no V2 screen installed its own.
    InstalarEscolhaImpressoraClassica([this] { return &conn(); });
    DialogoSelecionarImpressora = [](const QString&, bool& c) {
        c = false;
        return U("v2");
    };
    bool cancelou = true;
    EXPECT_EQ(DialogoSelecionarImpressora(U("x"), cancelou), U("v2"));
    DialogoSelecionarImpressora = nullptr;
    conn().executar(QStringLiteral("update impressora set ativo = false where id = 2"));
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFSelecionarImpressora*>(w); d && d->isVisible())
                d->Ok();   // the only printer comes selected
    });
    // The classic chooser has a hook of its own and still works after the other was cleared. With
    // BAR switched off, COZINHA is the only choice and can be confirmed at once.
    EXPECT_EQ(DialogoSelecionarImpressoraClassico(U("Guia"), cancelou), U("cozinha_termica"));
    EXPECT_FALSE(cancelou);
    DialogoSelecionarImpressoraClassico = nullptr;
}

// The starting ids hold a repeat and a -1. Both are dropped, leaving {2, 3}, and the inactive 3
// keeps its tick so that opening the window does not lose an existing link.
TEST_F(ImpressorasTeste, MarcarImpressorasComUmaInativa) {
    recarregar();
    TFEscolherImpressoras f(vinculos, U("Lanches"), [this] { recarregar(); }, {2, 2, -1, 3});
    Mostrar(&f);
    Retratar(&f, QStringLiteral("escolher_impressoras"));
    EXPECT_EQ(f.windowTitle(), U("Impressoras de Lanches"));
    ASSERT_EQ(f.Lista()->count(), 4);
    EXPECT_EQ(f.Lista()->item(2)->text(), U("CHAPA   (inativa)\nchapa"));
    // A printer with no queue is listed with a notice in place of the queue name.
    EXPECT_EQ(f.Lista()->item(3)->text(), U("SOBREMESA\nsem impressora do Windows definida"));
    EXPECT_EQ(f.Lista()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(f.Lista()->item(2)->foreground().color(), f.palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(f.Marcados(), (QList<int>{2, 3}));
    f.Lista()->item(0)->setCheckState(Qt::Checked);
    f.Lista()->item(1)->setCheckState(Qt::Unchecked);
    // The order is that of ticking, not of the list: 3 was already there and 1 was added after it.
    EXPECT_EQ(f.Marcados(), (QList<int>{3, 1}));

    // A printer registered from here comes back ticked.
    f.NovaImpressora = [this] {
        return conn().executar(QStringLiteral("insert into impressora (nome, impressora) values ('FORNO', 'forno') "
                                              "returning id")).unicoValor().toInt();
    };
    // Calls NovaImpressora, then the reload step, and ticks the id it got back. Without the reload
    // the new printer would have no row to tick.
    f.AcrescentarNova();
    ASSERT_EQ(f.Lista()->count(), 5);
    EXPECT_EQ(f.Lista()->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(f.Marcados(), (QList<int>{3, 1, 5}));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    TVinculosImpressora vazio;
    // With an empty register the window shows a hint, and it accepts an empty reload step.
    TFEscolherImpressoras g(vazio, U("Bebidas"), {}, {});
    Mostrar(&g);
    EXPECT_TRUE(g.Vazio()->isVisible());
    EXPECT_TRUE(g.Vazio()->text().startsWith(U("Nenhuma impressora cadastrada")));
}

TEST_F(ImpressorasTeste, NovaImpressoraValidaERecusaNomeRepetido) {
    // Takes the installed queues and the one to preselect.
    TFNovaImpressora f(conn(), {U("bar_termica"), U("caixa_termica")}, U("caixa_termica"));
    Mostrar(&f);
    Retratar(&f, QStringLiteral("nova_impressora"));
    EXPECT_EQ(f.Windows()->currentText(), U("caixa_termica"));
    f.BotaoCadastrar()->click();
    EXPECT_EQ(f.Erro()->text(), U("Informe o nome da impressora."));
    // Spaces around the name are cut and case is ignored, so this clashes with COZINHA; the
    // message quotes the trimmed text as typed.
    QTest::keyClicks(f.Nome(), QStringLiteral("  cozinha "));
    EXPECT_TRUE(f.Erro()->text().isEmpty());   // typing clears the error
    f.BotaoCadastrar()->click();
    EXPECT_EQ(f.Erro()->text(), U("Já existe uma impressora chamada \"cozinha\"."));
    f.Nome()->setText(U(" Caixa "));
    f.BotaoCadastrar()->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    // The two refused attempts used up no id: the sequence stood at 4.
    EXPECT_EQ(f.IdNovo(), 5);
    EXPECT_EQ(conn().executar(QStringLiteral("select nome || '/' || impressora || '/' || ativo from impressora "
                                             "where id = 5")).unicoValor().toString(),
              U("Caixa/caixa_termica/true"));

    // With no queue to choose from, the window says so at once and registering is disabled.
    TFNovaImpressora semFilas(conn(), {}, {});
    Mostrar(&semFilas);
    EXPECT_EQ(semFilas.Erro()->text(), U("Nenhuma impressora instalada neste computador."));
    EXPECT_FALSE(semFilas.BotaoCadastrar()->isEnabled());
}

} // namespace
} // namespace mesalto::impressao
