// Quick waiter registration on PostgreSQL.

#include "domain/controllers/pessoas.h"
#include "mesa/classica_vendedor.h"
#include "perguntas_falsas.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

class VendedorTeste : public teste::TesteComBanco {
protected:
    PerguntasClassicasFalsas p;
    int novo(const QString& nome, const QString& usuario, const QString& senha) {
        TCadastroVendedorRapido cad(conn(), p);
        auto f = cad.Carregar(0);
        f->Nome = nome;
        f->Usuario = usuario;
        TCadastroVendedorRapido::TCampo campo;
        return cad.Confirmar(*f, senha, campo) ? f->Codfuncionario : 0;
    }
};

TEST_F(VendedorTeste, UsuarioESenha) {
    conn().executar(QStringLiteral("insert into emitente (codcidade) values (55)"));
    const int ana = novo(QStringLiteral("ana"), QStringLiteral("12"), QStringLiteral("1234"));
    ASSERT_GT(ana, 0);
    const auto l = ListarVendedoresRapido(conn());
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Nome, QStringLiteral("ANA"));
    EXPECT_TRUE(l[0].AppMesa && l[0].AppAtivo);
    const QString hash = conn().executar(QStringLiteral("select senha from funcionario where codfuncionario = :f"),
                                         {{QStringLiteral("f"), ana}})
                             .unicoValor()
                             .toString();
    EXPECT_NE(hash, QStringLiteral("1234"));
    EXPECT_TRUE(domain::TController_Funcionario(conn()).ConferirSenha(ana, QStringLiteral("1234")));

    // Another waiter with user 12 is refused; a new one without password too.
    EXPECT_EQ(novo(QStringLiteral("beto"), QStringLiteral("12"), QStringLiteral("9")), 0);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Usuário já Existe!"));
    EXPECT_EQ(novo(QStringLiteral("beto"), QStringLiteral("13"), QStringLiteral("  ")), 0);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Informe uma Senha"));
    EXPECT_EQ(novo(QStringLiteral(" "), QStringLiteral("13"), QStringLiteral("9")), 0);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Informe um Nome"));

    // Editing Ana keeping 12 and a blank password keeps her password; inactive loses the app.
    TCadastroVendedorRapido cad(conn(), p);
    auto f = cad.Carregar(ana);
    f->Inativo = true;
    TCadastroVendedorRapido::TCampo campo;
    ASSERT_TRUE(cad.Confirmar(*f, QString(), campo));
    EXPECT_TRUE(domain::TController_Funcionario(conn()).ConferirSenha(ana, QStringLiteral("1234")));
    const auto l2 = ListarVendedoresRapido(conn());
    EXPECT_FALSE(l2[0].AppAtivo);
    EXPECT_TRUE(l2[0].Destacado());
    EXPECT_EQ(conn().executar(QStringLiteral("select codcidade from funcionario where codfuncionario = :f"),
                              {{QStringLiteral("f"), ana}})
                  .unicoValor()
                  .toInt(),
              55);
    EXPECT_EQ(TCadastroVendedorRapido::LerHoras(QStringLiteral("abc")), 0);
    EXPECT_EQ(TCadastroVendedorRapido::LerHoras(QStringLiteral(" 8 ")), 8);
}

} // namespace
} // namespace mesalto::mesa::teste_classica
