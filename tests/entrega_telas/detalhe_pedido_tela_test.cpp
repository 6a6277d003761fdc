// "Detalhe do Pedido" for a marketplace order with links missing (fixed from
// the window), for an own order, the JSON saved under a safe name, and the
// pending-links dialog.
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/cards/toolbar.h"
#include "entrega/adapter_pedidos_falso.h"
#include "entrega/v2_fixture.h"
#include "controles/foundation/glifo_botao.h"
#include "entrega_telas/detalhe_pedido_v2.h"
#include "entrega_telas/pendencias_vinculo_v2.h"
#include "integracao/adapters.h"
#include "integracao/pedido_delivery.h"
#include "retrato.h"
#include "suporte/disco_cheio.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega_telas;
using namespace mesalto::integracao;

namespace {

// A combo without link whose add-on has none either, paid in cash.
std::unique_ptr<TPedidoDelivery> PedidoDoDetalhe(const QString&) {
    // The text handed in is ignored, so the same order comes back whatever JSON is stored: a total
    // of 46, one item worth 40 and a payment of 46.
    auto p = std::make_unique<TPedidoDelivery>();
    p->ValorTotal = 46;
    auto a = std::make_unique<TPedidoDeliveryItem>();
    a->IdExterno = QStringLiteral("it-1");
    a->Descricao = QStringLiteral("Combo da casa");
    a->Quantidade = 1;
    a->ValorTotal = 40;
    auto ad = std::make_unique<TPedidoDeliveryItem>();
    ad->IdExterno = QStringLiteral("ad-1");
    ad->Descricao = QStringLiteral("Bacon extra");
    ad->Quantidade = 2;
    // The add-on goes under the combo, not under the order, so the order has one top-level item.
    // The test below expects "Itens (1)" and "1 item sem vínculo" although neither the combo nor
    // the add-on has a link. Fields must be set before the move, which leaves the pointer null.
    a->Itens.push_back(std::move(ad));
    p->Itens.push_back(std::move(a));
    auto pg = std::make_unique<TPedidoDeliveryPagamento>();
    pg->IdExterno = QStringLiteral("pg-1");
    pg->Descricao = QStringLiteral("Dinheiro");
    pg->Valor = 46;
    p->Pagamentos.push_back(std::move(pg));
    return p;
}

// Gives each test a store, an adapter that returns the order above, and a cash form already
// linked. Tests that need an order insert it through pedido() and load the window by its code.
class DetalhePedidoTela : public teste_v2::EntregaV2 {
protected:
    int loja = 0;
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        teste_v2::RegistrarAdapterFalso(PedidoDoDetalhe);
        // With cash linked here the payment starts resolved: the tab reads "Pagamentos" without a
        // count, and the item is the one thing that blocks the import.
        conn().executar("update configuracao2 set integracao_dinheiro = :f", {{"f", m_dinheiro}});
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao) values ('ZAPETA', 'Loja') "
                       "returning codintegracaodeliveryloja");
    }
    void TearDown() override {
        // Dropped before the base fixture is torn down, so the data module does not carry over
        // into the next test's setup.
        DescartarDMDeliveryRestV2();
        EntregaV2::TearDown();
    }
    // Inserts a new order on each call and returns its code. The slash in '88/1' matters to the
    // file name check, and the one-line JSON to the check of the saved text.
    int pedido() {
        const int p = inteiro("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, numero_pedido, "
                              "id_externo, status_v2, cliente, json_pedido) values (:l, 'ZAPETA', '88/1', 'z-88', 'NOVO', "
                              "'Carla Mota', '{\"id\":\"z-88\"}') returning codintegracaodeliverypedido",
                              {{"l", loja}});
        // Both rows take the same :p. The history is expected to show 3 entries, one more than the
        // two written here.
        conn().executar("insert into integracaodeliverylog (codintegracaodeliverypedido, criado_em, evento, mensagem) "
                        "values (:p, '2026-03-10 12:01', 'RECEBIDO', 'pedido recebido'), "
                        "(:p, '2026-03-10 12:02', 'ERRO_IMPORTACAO', '1 item sem vínculo')",
                        {{"p", p}});
        return p;
    }
};

TEST_F(DetalhePedidoTela, VinculoCorrigidoDaJanelaLiberaAImportacao) {
    TFDetalhePedidoRestV2 f(conn());
    int escolhas = 0;
    // Stands in for the product picker, so no dialog opens. The counter shows when the action
    // really runs, not just what it returns.
    f.EscolherProduto = [&] {
        ++escolhas;
        return m_lanche;
    };
    f.CarregarPedido(pedido());
    f.resize(794, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), "Pedido #88/1");
    EXPECT_EQ(f.Abas()->tabText(0), "Itens (1)");
    EXPECT_EQ(f.Abas()->tabText(1), "Pagamentos");
    EXPECT_EQ(f.Bloqueio()->text(), "1 item sem vínculo — travam a importação");
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(f.SomaFormas()->text(), "Soma das formas: R$ 46,00");
    EXPECT_EQ(f.Historico()->Quantidade(), 3);
    entrega_telas::teste::Retratar(&f, "detalhe_pedido_sem_vinculo");

    // The link action runs after the click, one at a time.
    EXPECT_TRUE(f.PedirAcao(TFDetalhePedidoRestV2::acItem));
    EXPECT_FALSE(f.PedirAcao(TFDetalhePedidoRestV2::acItem)) << "a second action waits for the first";
    // PedirAcao has only queued the work: the picker has not been called yet. The events processed
    // next run it, and the count ends at 1, not 2, because the second request was refused and not
    // queued.
    EXPECT_EQ(escolhas, 0);
    QApplication::processEvents();
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(f.Itens().FieldByName("status").AsString(), "OK");
    EXPECT_EQ(f.Abas()->tabText(0), "Itens");
    EXPECT_EQ(f.AvisoRodape()->text(), "Tudo vinculado — pode importar.");
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    entrega_telas::teste::Retratar(&f, "detalhe_pedido_vinculado");

    // The payment link through the form picker: the footer follows.
    f.EscolherForma = [&] { return m_dinheiro; };
    // Removes the cash link behind the window's back, which makes the payment pending again.
    conn().executar("update configuracao2 set integracao_dinheiro = null");
    // The payment settings are kept by the data module. Without this call the reload could still
    // see the old link and show no pending payment.
    f.Regras().DM().DescartarConfigPagamento();
    // Reloads the order already open; calling pedido() again would insert a second one.
    f.CarregarPedido(f.Regras().CodPedido());
    EXPECT_EQ(f.Abas()->tabText(1), "Pagamentos (1)");
    // Puts the cursor on the cash row, whose status is read after the action. A failed Locate ends
    // the test here, since the checks that follow would read another row.
    ASSERT_TRUE(f.Pagamentos().Locate("forma", "Dinheiro"));
    EXPECT_TRUE(f.PedirAcao(TFDetalhePedidoRestV2::acForma));
    QApplication::processEvents();
    EXPECT_EQ(f.Pagamentos().FieldByName("status").AsString(), "OK");
    EXPECT_EQ(f.Abas()->tabText(1), "Pagamentos");

    // "Salvar .json" proposes a safe name and writes the memo.
    QTemporaryDir dir;
    QString sugerido;
    f.EscolherArquivo = [&](const QString& s) {
        sugerido = s;
        // The path is returned without an extension, yet the file is read back as "saida.json":
        // SalvarJson appends it.
        return dir.filePath("saida");
    };
    f.SalvarJson();
    // The slash of "88/1" is dropped, not replaced, which gives 881.
    EXPECT_EQ(sugerido, "pedido-881.json");
    QFile arq(dir.filePath("saida.json"));
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    // The stored JSON is one line; the saved one is indented by two spaces and ends with a line
    // break. The file is opened without text mode, so the line endings are compared byte by byte.
    EXPECT_EQ(QString::fromUtf8(arq.readAll()), "{\n  \"id\": \"z-88\"\n}\n");

    // A save the disk refuses says why in our words (never Qt's) and leaves
    // no half file: the write is checked.
    mesalto::teste::DiscoCheio cheio;
    // GTEST_SKIP leaves the test at once, so this part stands last, after the checks that need no
    // full disk. The filling is tried only if the disk was mounted.
    if (!cheio.montado() || !cheio.encher())
        GTEST_SKIP() << "no full disk on this machine";
    f.EscolherArquivo = [&](const QString&) { return cheio.arquivo("pedido"); };
    f.SalvarJson();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio. O arquivo "
                                              "anterior foi mantido.")
                                   .arg(cheio.arquivo("pedido.json")));
    EXPECT_FALSE(QFile::exists(cheio.arquivo("pedido.json")));
}

TEST_F(DetalhePedidoTela, EntregaPropriaSoLeitura) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    item(e, m_batata, 2, 4);
    pagar(e, 8);
    TFDetalhePedidoRestV2 f(conn());
    // The second argument is the number shown in the title, "Entrega #15"; the delivery itself is
    // found by its code.
    f.CarregarEntregaInterna(e, "15");
    f.resize(794, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), "Entrega #15");
    // The last two tabs are hidden, not removed, so the indexes used for the others stay the same.
    EXPECT_FALSE(f.Abas()->isTabVisible(2));
    EXPECT_FALSE(f.Abas()->isTabVisible(3));
    EXPECT_FALSE(f.BotaoConfirmar()->isVisible());
    EXPECT_EQ(f.ListaItens()->Quantidade(), 1);
    EXPECT_EQ(f.ListaPagamentos()->Quantidade(), 1);
    EXPECT_FALSE(f.PedirAcao(TFDetalhePedidoRestV2::acItem)) << "read-only";
    entrega_telas::teste::Retratar(&f, "detalhe_entrega_propria");
}

TEST(PendenciasVinculo, TitulosSeparadoresEMensagem) {
    entrega_telas::teste::FonteDosRetratos();
    const TPendencias p = PendenciasDosTextos({"2 item(ns) sem vinculo de produto", "X-Burger", "Pudim",
                                               "1 forma(s) de pagamento sem vinculo", "VALE"});
    TFPendenciasVinculoRestV2 d(&p, QString());
    d.show();
    QApplication::processEvents();
    auto* r = d.Resumo();
    // Five texts give six rows: heading, X-Burger, Pudim, separator, heading, VALE. The extra row
    // is the separator before the second heading.
    ASSERT_EQ(r->Quantidade(), 6);
    EXPECT_EQ(r->Linha(0)->Tipo(), controles::lrTitulo) << "no separator above the first heading";
    EXPECT_EQ(r->Linha(1)->Tipo(), controles::lrPendente);
    EXPECT_EQ(r->Linha(3)->Tipo(), controles::lrSeparador);
    EXPECT_EQ(r->Linha(4)->Texto(), "1 forma(s) de pagamento sem vinculo");
    // The footer's two buttons with their icons: magnifier and X.
    EXPECT_EQ(d.BotaoConfirmar()->Texto(), "Abrir o detalhe para corrigir agora");
    EXPECT_EQ(d.BotaoConfirmar()->Glifo()->Icone(), controles::icLupa);
    EXPECT_EQ(d.BotaoCancelar()->Texto(), "Fechar");
    EXPECT_EQ(d.BotaoCancelar()->Glifo()->Icone(), controles::icX);
    entrega_telas::teste::Retratar(&d, "pendencias_vinculo");
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected) << "Esc does not open the detail";

    // Without a list of pending links the dialog falls back on the message, one row per line. The
    // blank line between the two is dropped, so two rows remain, and they are neutral because
    // plain text does not tell headings from items.
    TFPendenciasVinculoRestV2 m(nullptr, "Produto sem vínculo\r\n\r\nForma sem vínculo");
    ASSERT_EQ(m.Resumo()->Quantidade(), 2);
    EXPECT_EQ(m.Resumo()->Linha(1)->Texto(), "Forma sem vínculo");
    EXPECT_EQ(m.Resumo()->Linha(1)->Tipo(), controles::lrNeutro);
}

} // namespace
