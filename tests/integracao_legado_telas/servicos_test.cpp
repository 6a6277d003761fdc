// The classic window's iFood and AnotaAI buttons: installing the integrations
// fills both services, and each opens its panel wired to the program.

#include "entrega/dm_entrega.h"
#include "integracao_legado/integracao_anotaai.h"
#include "integracao_legado_telas/painel_anotaai_tela.h"
#include "integracao_legado_telas/painel_integracao.h"
#include "integracao_legado_telas/retrato.h"
#include "integracao_ligacao/ligacao_integracao.h"
#include "shell/principal_servicos.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;

TEST(ServicosIntegracaoLegado, botoesDaJanelaClassicaAbremOsPaineisLigados) {
    BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    PastaTemporaria pasta;
    // The program folder is a process-wide setting, so it is pointed at a temporary folder here
    // and emptied again at the end of the test.
    shell::definirPastaPrograma(pasta.caminho());
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, integracaoifood) values (1, true)"));
    entrega::TDMEntrega entregas(c);
    shell::TServicosPrincipal& s = shell::ServicosPrincipal();
    // The services are shared by the whole process. Both are cleared first, so that finding them
    // filled proves the installation did it and not an earlier test.
    s.PainelIfood = nullptr;
    s.PainelAnotaAI = nullptr;
    integracao::ligacao::InstalarIntegracoesLegado(c, entregas);
    ASSERT_TRUE(s.PainelIfood);
    ASSERT_TRUE(s.PainelAnotaAI);

    bool ifood = false;
    // Armed before the service is called, because the panel is modal: Escape closes it and lets
    // the call return.
    QuandoModal([&](QWidget* w) {
        ifood = qobject_cast<TFPainelIntegracao*>(w) != nullptr;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    s.PainelIfood();
    EXPECT_TRUE(ifood);

    // The panel's own integration cancels and closes through the delivery routines.
    bool anota = false, ganchos = false;
    QuandoModal([&](QWidget* w) {
        auto* p = qobject_cast<TFPainelIntetgracaoAnotaAI*>(w);
        anota = p != nullptr;
        // Reads the hooks while the panel is open, as its integration is reached through it. With
        // another window on screen `ganchos` stays false and the test fails.
        if (p)
            ganchos = bool(p->Integracao().funCancelaEntrega) && bool(p->Integracao().funFinalizaEntrega);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    s.PainelAnotaAI();
    EXPECT_TRUE(anota);
    EXPECT_TRUE(ganchos);
    EXPECT_EQ(PainelAnotaAIAberto(), nullptr);
    shell::definirPastaPrograma({});
}
