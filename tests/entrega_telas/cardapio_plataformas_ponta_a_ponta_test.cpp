// Both menu screens over the program's own service and a fake Zapeta menu:
// products marked and sent from "Enviar produtos" reach the platform and
// come back linked, and "Cardápio nas plataformas" reads them from there.
#include "cardapio_plataformas_fixture.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/lista_cards.h"
#include "controles/grid/rotulo.h"
#include "entrega/manutencao_cardapio_dados.h"
#include "entrega_telas/enviar_produtos_telas.h"
#include "entrega_telas/manutencao_cardapio_telas.h"
#include "integracao/falsos/cardapios_falsos.h"
#include "integracao/request.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/dados/conjunto.h"

#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Runs the sending screen and the menu screen with their standard services against a fake Zapeta
// server, so requests, stored links and grids are checked together. SetUp points the Zapeta store
// at the fake and gives it the same token the fake was built with. One test sends two products and
// reads the menu back; the other makes the platform fail and looks for the stored links.
const QString Token = QStringLiteral("zap-tela-7781");

class CardapioPontaAPonta : public entrega_telas::teste::CardapioPlataformas {
protected:
    // The base SetUp goes first because it creates the store whose code is used in the update. The
    // certificate bundle is the test chain, which lets the client accept the fake, and the shorter
    // timeout keeps a failing request from holding the test for long.
    void SetUp() override {
        CardapioPlataformas::SetUp();
        integracao::DefinirCaBundleIntegracao(mesalto::teste::cadeiaTeste().ca);
        integracao::DefinirTempoLimiteIntegracaoMs(4000);
        conn().executar("update integracaodeliveryloja set url_base = :u, api_key = :k where codintegracaodeliveryloja = :l",
                        {{"u", falso.urlBase() + "/"}, {"k", Token}, {"l", m_zapeta}});
    }
    // The timeout and the bundle are set through free functions and would outlive the fixture, so
    // both are put back before the base TearDown.
    void TearDown() override {
        integracao::DefinirTempoLimiteIntegracaoMs(15000);
        integracao::DefinirCaBundleIntegracao(QString());
        CardapioPlataformas::TearDown();
    }
    mesalto::teste::ZapetaCardapioFalso falso{Token};
};

TEST_F(CardapioPontaAPonta, EnviadosChegamAoCardapioEVoltamVinculados) {
    auto loja = lerLoja(m_zapeta);
    auto portas = PortasEnviarProdutosPadrao(conn());
    // Takes the place of the confirmation dialog and accepts the sending.
    portas.Confirmar = [](const QString&, const QString&) { return true; };
    entrega::TResumoEnvioV2 resumo;
    // Keeps the summary instead of showing it. It is captured by reference, so resumo is declared
    // outside the block in which the form lives.
    portas.MostrarResumo = [&](const QString&, const entrega::TResumoEnvioV2& r) { resumo = r; };
    {
        TFEnviarProdutosRestV2 f(portas);
        f.DefinirLoja(loja.get());
        f.show();
        QApplication::processEvents();
        // Marks go by product code, so the current row and the order of the grid do not matter.
        f.Regras().Marcar(m_burger, true);
        f.Regras().Marcar(m_batata, true);
        f.Enviar();
        EXPECT_FALSE(mesa_telas::TFAguardeV2::EstaVisivel()) << "the wait overlay is hidden after the batch";
        EXPECT_EQ(resumo.Introducao, "Envio concluído: 2 de 2 produtos chegaram ao cardápio.")
            << resumo.Falhas.join('\n').toStdString();
        EXPECT_EQ(resumo.Sucessos, QStringList{"2 criado(s) no cardápio da plataforma"});
        const auto publicados = falso.publicados();
        EXPECT_TRUE(publicados.contains(QString::number(m_burger)));
        EXPECT_TRUE(publicados.contains(QString::number(m_batata)));
        // Listed again: both are on the menu now.
        ASSERT_TRUE(f.Produtos().Locate("codproduto", m_burger));
        EXPECT_TRUE(f.Produtos().FieldByName("no_cardapio").AsBoolean());
        // A finished batch clears its marks, so another Enviar would not repeat it.
        EXPECT_EQ(f.Regras().QuantidadeMarcados(), 0);
    }

    // The menu read back from the platform shows them linked, beside an item made on its portal.
    falso.adicionarProduto({{"produto_id", 502}, {"nome", "Refri"}, {"preco", 7}, {"categoria", {{"nome", "Bebidas"}}}});
    entrega::TDadosManutencaoCardapioSql dados(conn());
    TFManutencaoCardapioRestV2 m(conn(), dados, ServicoCardapioPadrao(conn()));
    m.show();
    QApplication::processEvents();
    m.SelecionarLoja(m.ComboLoja()->IndicePorCodigo(m_zapeta));
    EXPECT_FALSE(mesa_telas::TFAguardeV2::EstaVisivel());
    // The two products sent plus "Refri", which was added straight to the platform.
    ASSERT_EQ(m.Cardapio().RecordCount(), 3);
    // "Refri" has no stored link, so it is the one to resolve; the two sent products came back
    // linked.
    EXPECT_EQ(m.Contador()->Texto(), "1 a resolver · 2 ok");
    ASSERT_TRUE(m.Cardapio().Locate("item", "X-Burger"));
    EXPECT_EQ(m.Cardapio().FieldByName("status").AsString(), "OK");
    // X-Burger was created with price 20 and the store sends the sale price.
    EXPECT_EQ(m.Cardapio().FieldByName("preco_plataforma").AsString(), "R$ 20,00");
    entrega_telas::teste::Retratar(&m, "manutencao_cardapio_zapeta");
}

// The platform goes down while the screen is open: the stored links stay on
// screen and the download asked for says why.
TEST_F(CardapioPontaAPonta, PlataformaForaDoArMostraOsVinculosGravados) {
    // The item's name differs from the product's, "Batata frita", so the grid's text shows that
    // the row comes from the stored link.
    vinculo(m_zapeta, "zp-9", "Batata frita grande", m_batata);
    entrega::TDadosManutencaoCardapioSql dados(conn());
    TFManutencaoCardapioRestV2 m(conn(), dados, ServicoCardapioPadrao(conn()));
    m.show();
    QApplication::processEvents();
    const mesalto::teste::RespostaHttp fora{500, "Erro", "application/json", R"({"mensagem":"fora do ar"})"};
    // Scripted after the screen is shown and before the store is selected, so the failure meets
    // the download made by the selection.
    falso.roteirizar("/api/integracoes/v1/produtos", fora);
    m.SelecionarLoja(m.ComboLoja()->IndicePorCodigo(m_zapeta));
    // A failure while selecting a store raises no notice; the stored link simply appears.
    EXPECT_TRUE(m.UltimoAviso().isEmpty());
    ASSERT_EQ(m.Cardapio().RecordCount(), 1);
    EXPECT_EQ(m.Cardapio().FieldByName("item").AsString(), "Batata frita grande");
    EXPECT_EQ(m.Cardapio().FieldByName("status").AsString(), "OK");
    // The failure is scripted again for the second request, this time asked for with the button,
    // and there the user is told the reason.
    falso.roteirizar("/api/integracoes/v1/produtos", fora);
    QTest::mouseClick(m.BotaoBaixar(), Qt::LeftButton);
    EXPECT_TRUE(m.UltimoAviso().startsWith("Falha ao baixar o cardápio da plataforma: ")) << m.UltimoAviso().toStdString();
    EXPECT_TRUE(m.UltimoAviso().endsWith("\nExibindo os vínculos já gravados."));
    EXPECT_FALSE(mesa_telas::TFAguardeV2::EstaVisivel());
    // The failed download did not clear the row already on screen.
    EXPECT_EQ(m.Cardapio().RecordCount(), 1);
}

} // namespace
