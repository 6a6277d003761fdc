// The AnotaAI menu address kept in `config`.

#include "domain/controllers/config_chave.h"
#include "integracao/anotaai_cardapio.h"
#include "integracao/request.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;

// Fixture base supplies the database behind conn(). The address itself lives outside the fixture.
class AnotaAiCardapioConfig : public teste::TesteComBanco {};

TEST_F(AnotaAiCardapioConfig, enderecoLidoDoConfig) {
    DefinirEnderecoCardapioAnotaAI(QStringLiteral("https://antes.exemplo"));
    CarregarConfiguracaoIntegracao(conn());
    EXPECT_EQ(EnderecoCardapioAnotaAI(), QStringLiteral("https://antes.exemplo")) << "no row keeps the value";
    // The value is stored with a space at both ends and is expected back without them, so trimming
    // happens between the write and the read.
    domain::TController_Config(conn()).GravarConfig(0, QStringLiteral("integracao"),
                                                    QStringLiteral("url_cardapio_anotaai"), QString(),
                                                    QStringLiteral(" https://menu.exemplo "));
    CarregarConfiguracaoIntegracao(conn());
    EXPECT_EQ(EnderecoCardapioAnotaAI(), QStringLiteral("https://menu.exemplo"));
    // The address outlives this test, so it is emptied for the tests that follow.
    DefinirEnderecoCardapioAnotaAI(QString());
}
