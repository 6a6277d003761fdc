// Bank and city rules on PostgreSQL.

#include "cadastro_financeiro/banco.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro_financeiro;

TEST(Banco, ObrigatoriosSeguemOTipoBoleto) {
    EXPECT_EQ(ObrigatoriosBanco(false), (QStringList{"Carteira", "Variação"}));
    const QStringList com = ObrigatoriosBanco(true);
    EXPECT_EQ(com.size(), 14);
    for (const char* c : {"Nome Agência", "Cidade", "Convênio", "Sequência Remessa", "Nosso Número"})
        EXPECT_TRUE(com.contains(QString::fromUtf8(c))) << c;
    const auto d = DeclaracaoBanco();
    EXPECT_TRUE(d.Secretos.contains("boleto_clientesecret"));
    EXPECT_TRUE(d.Secretos.contains("boleto_clienteid"));
    EXPECT_TRUE(d.Secretos.contains("boleto_keyuser"));
}

class BancoCidade : public teste::TesteComBanco {};

TEST_F(BancoCidade, DuplicadosELista) {
    conn().executar("insert into banco (codbanco, nomebanco, agencia) values (1, 'Banco Sul', '0012')");
    EXPECT_EQ(DuplicadoBanco(conn(), 0, "BANCO SUL", "9"), QStringLiteral("Nome Banco BANCO SUL já Informado no Código 1"));
    EXPECT_FALSE(DuplicadoBanco(conn(), 0, "Outro", "0012").isEmpty());
    EXPECT_TRUE(DuplicadoBanco(conn(), 1, "Banco Sul", "0012").isEmpty()); // itself
    EXPECT_TRUE(DuplicadoBanco(conn(), 0, "O'Banco", "").isEmpty());

    conn().executar("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values "
                    "(4305108, 10, 'Canela', 'RS'), (4205407, 11, 'Florianópolis', 'SC'), (1, 12, 'Bonito', 'PE'), "
                    "(2, 13, 'Bonito', 'MS')");
    EXPECT_FALSE(DuplicadoCidade(conn(), 0, 10, "Nova", 99).isEmpty());          // key
    EXPECT_FALSE(DuplicadoCidade(conn(), 0, 20, "CANELA", 99).isEmpty());        // name in any state
    EXPECT_FALSE(DuplicadoCidade(conn(), 0, 20, "Nova", 4205407).isEmpty());     // IBGE code
    EXPECT_TRUE(DuplicadoCidade(conn(), 10, 10, "Canela", 4305108).isEmpty());
    const auto l = ListaCidade(conn());
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].descricao, QStringLiteral("Bonito - MS"));
    EXPECT_EQ(l[1].descricao, QStringLiteral("Bonito - PE"));
    EXPECT_EQ(l[3].descricao, QStringLiteral("Florianópolis - SC"));
}
