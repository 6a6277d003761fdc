// The installed classic entries drive the main window's search box.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/dialogos_legado.h"
#include "controles/grid/db_controles.h"
#include "mesa/fixture.h"
#include "mesa/lancamento_v2.h"
#include "mesa_classica_telas/dialogos_item_mesa.h"
#include "mesa_classica_telas/instalar_classica.h"
#include "mesa_telas/selecionar_atendente_v2.h"
#include "shell/dialogos.h"
#include "shell/principal_servicos.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

class JanelaGravada final : public shell::IJanelaPrincipal {
public:
    QStringList log;
    // This double has no real widget, so there is no parent window to offer.
    QWidget* Widget() override { return nullptr; }
    void SelecionaMesa(int m, bool edit) override { log << QStringLiteral("mesa %1 %2").arg(m).arg(edit); }
    // Not logged, so item selection does not appear in the sequences the tests compare.
    void SelecionaItem(int, int) override {}
    QString TextoBuscaProduto() const override { return {}; }
    void LimparTextoBusca() override { log << QStringLiteral("limpar"); }
    void SelecionarTextoBusca() override { log << QStringLiteral("selecionar"); }
    void PreencherListaProdutos(const QList<QPair<int, QString>>& l) override {
        QStringList c;
        for (const auto& p : l)
            c << QString::number(p.first);
        // Product codes alone are logged, joined by commas; a list holding just product 4 becomes
        // "lista 4".
        log << QStringLiteral("lista ") + c.join(QLatin1Char(','));
    }
    void MostrarListaProdutos(bool v) override { log << QStringLiteral("mostrar %1").arg(v); }
    void FocarListaProdutos() override { log << QStringLiteral("focar"); }
    void DefinirProdutoDaLista(int c) override { log << QStringLiteral("atual %1").arg(c); }
    void ExecutarRelatorio(shell::TEntradaRelatorio) override {}
    void ConfigurarCardapio(bool) override {}
    void AbrirConfiguracao() override {}
};

class InstalarClassica : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
        // Gives product 4 a barcode, which the search test types with a quantity in front.
        conn().executar(QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (4, '7891000100103')"));
        cfg().Recarregar();
        // The service table is global: it is kept aside for teardown and emptied, so an entry
        // found later was put there by the installation below.
        anterior = shell::ServicosPrincipal();
        shell::ServicosPrincipal() = {};
        shell::DefinirJanelaPrincipal(&janela);
        // The connection is handed over as a function that captures this fixture, so the entries
        // must not be called after teardown.
        InstalarMesaClassica([this] { return &conn(); });
    }
    void TearDown() override {
        // Window, services, legacy dialogs and payment hook are all global, and they are withdrawn
        // while the fixture still exists.
        shell::DefinirJanelaPrincipal(nullptr);
        shell::ServicosPrincipal() = anterior;
        mesa::DefinirDialogosLegadoRest(nullptr);
        mesa::GanchoAbrirPagamentoLegado = {};
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    shell::TServicosPrincipal anterior;
    JanelaGravada janela;
    shell::TDialogosGravados caixas;
};

TEST_F(InstalarClassica, BuscaDaJanelaLancaECuidaDaLista) {
    shell::EscopoDialogos escopo(&caixas);
    auto& s = shell::ServicosPrincipal();
    ASSERT_TRUE(s.LancarCodigoDigitado && s.LancarProdutoMesa && s.FecharContaMesaLegado && s.MenuGeral);
    EXPECT_NE(mesa::DialogosLegadoRest(), nullptr);
    // The launch asks the attendant through the V2 chooser: kept as it opens.
    int atendentes = 0;
    // Launching blocks inside the attendant chooser. A repeating timer keeps looking for it there
    // and confirms the attendant it opened on, whenever it appears.
    QTimer atendente;
    QObject::connect(&atendente, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<mesa_telas::TFGetAtendente*>(w); f && f->isVisible()) {
                ++atendentes;
                f->Confirmar();
            }
    });
    atendente.start(20);
    const int pedido = abrir(1);
    // Typing letters fills the list; arrow down moves into it.
    s.LancarCodigoDigitado(1, QStringLiteral("suc"), QStringLiteral("BAIXO"));
    // Product 4 is the match for "suc" and becomes the current one; the final "focar" comes from
    // the arrow-down key name passed in.
    EXPECT_EQ(janela.log, (QStringList{QStringLiteral("lista 4"), QStringLiteral("atual 4"), QStringLiteral("mostrar 1"),
                                       QStringLiteral("focar")}));
    janela.log.clear();
    // The part before the star is the quantity and the rest the code: two units of the barcode
    // that belongs to product 4.
    s.LancarCodigoDigitado(1, QStringLiteral("2*7891000100103"), QStringLiteral("ENTER"));
    EXPECT_EQ(janela.log, (QStringList{QStringLiteral("limpar"), QStringLiteral("mostrar 0"), QStringLiteral("mesa 1 1")}));
    EXPECT_EQ(valor(QStringLiteral("select sum(quantidade) from produtopedido where codpedido = :p and codproduto = 4"),
                    {{QStringLiteral("p"), pedido}})
                  .toDouble(),
              2.0);
    // The quantity takes a decimal comma: "0,5*12" gives 0.5, and the 12 is left as the code.
    EXPECT_DOUBLE_EQ(s.InterpretarQuantidadeCodigo(QStringLiteral("0,5*12")), 0.5);
    // The bill of a free table.
    s.FecharContaMesaLegado(2, 0);
    EXPECT_EQ(caixas.Ultimo(), QStringLiteral("Abra um pedido primeiro."));
}

// "Alterar Garçom" asks through the V2 board's attendant chooser, which opens
// on the table's attendant; the chosen one goes on the order.
TEST_F(InstalarClassica, AlterarGarcomPeloEscolhedorDeAtendente) {
    shell::EscopoDialogos escopo(&caixas);
    auto& s = shell::ServicosPrincipal();
    ASSERT_TRUE(s.AlterarGarcom);
    const int pedido = abrir(1, 1);
    int vistas = 0;
    // Queued before the blocking call below, so it fires once the chooser's own event loop is
    // running.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<mesa_telas::TFGetAtendente*>(w); f && f->isVisible()) {
                ++vistas;
                EXPECT_EQ(f->Vendedor()->currentData().toInt(), 1);
                // Chosen by the attendant code kept as item data, not by position or name.
                f->Vendedor()->setCurrentIndex(f->Vendedor()->findData(2));
                f->Confirmar();
            }
    });
    s.AlterarGarcom(1);
    // The checks inside the timer are skipped if the chooser never opens; this count makes that a
    // failure.
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(valor(QStringLiteral("select codvendedor from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              2);
}

// The window's item commands reach the classic cancel and move dialogs
// through the installed entries, with the table's valid items loaded.
TEST_F(InstalarClassica, CancelarEMoverItemPelasEntradas) {
    shell::EscopoDialogos escopo(&caixas);
    auto& s = shell::ServicosPrincipal();
    ASSERT_TRUE(s.ItensValidos && s.CancelarItem && s.TransferirProduto && s.SelecionarMesa && s.AberturaMesa &&
                s.TransferirMesa && s.JuntarMesas && s.SelecionarMesaPorNome && s.LancamentoProduto);
    const int pedido = abrir(1);
    const auto seqs = lancar(1, pedido, {{1, 1, 5}, {4, 1, 7}}, true);
    EXPECT_EQ(s.ItensValidos(1), 2);
    EXPECT_EQ(s.ItensValidos(2), 0);
    // lancar returns sequence numbers, while the item entries take the item's code as text; this
    // looks one up from the other.
    const auto numero = [&](int seq) {
        return valor(QStringLiteral("select codprodutopedido from produtopedido where sequencia = :s"),
                     {{QStringLiteral("s"), seq}})
            .toString();
    };
    int vistos = 0;
    // Must be queued before CancelarItem, which does not return until the modal dialog is closed.
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TFApagaItem*>(QApplication::activeModalWidget())) {
            ++vistos;
            EXPECT_EQ(f->edtNomeProduto()->text(), QStringLiteral("Coca"));
            f->MemoMotivoCancelamento()->setPlainText(QStringLiteral("derramou"));
            f->Confirmar();
        }
    });
    EXPECT_TRUE(s.CancelarItem(1, QStringLiteral("Carla"), numero(seqs[0])));
    EXPECT_EQ(vistos, 1);
    // The stored reason puts the name passed to the entry, in parentheses, before the text typed
    // in the dialog.
    EXPECT_EQ(valor(QStringLiteral("select motivocancelamento from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), seqs[0]}})
                  .toString(),
              QStringLiteral("(Carla) derramou"));
    // The cancelled row remains with its reason but no longer counts as valid: two items become
    // one.
    EXPECT_EQ(s.ItensValidos(1), 1);

    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TFtransfproduto*>(QApplication::activeModalWidget())) {
            ++vistos;
            // Picks the destination by table code, and Gravar then closes the dialog as its button
            // would.
            f->dblMesa()->SetKeyValue(3);
            f->Gravar();
        }
    });
    // Moving to the free table 3 asks to open it (the recorded box answers yes).
    caixas.Respostas = {true};
    // The entry returns the destination table, and the item must then count as valid on table 3.
    EXPECT_EQ(s.TransferirProduto(1, numero(seqs[1])), 3);
    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(s.ItensValidos(3), 1);
}

TEST(ContaClassica, ImpressoraParadaMostraOErro) {
    // No print unit started in this program: its error, not "nothing to print".
    QString erro;
    // The error comes back through the second argument, so a false result must bring a text to
    // show the user.
    EXPECT_FALSE(ImprimirContaMesa(1, erro));
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace
} // namespace mesalto::mesa_classica_telas
