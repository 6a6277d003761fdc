/*
 * Checks the authorization prompt: who is offered in the list, which answers are accepted and what
 * is recorded afterwards. The dialog is replaced by a recorder that hands out prepared answers and
 * keeps each request, so the tests see both sides of the exchange. Results are read from the
 * return value, the last message, the authorizing employee kept in dm1 and the operacaoadm table.
 */
#include "plataforma/seguranca/senha.h"
#include "shell/administrador.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// ANA is an active administrator, BETO an ordinary user with a clear-text password, and CARLA an
// inactive administrator with ANA's password.
class Administrador : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        dm1.Conectar(banco().parametros());
        conn().executar("insert into configuracao default values");
        conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha, administrador, inativo) values "
                        "(1, 'ANA', 'ana', :h, true, false), (2, 'BETO', 'beto', 'abc', false, false), "
                        "(3, 'CARLA', 'carla', :h, true, true)",
                        {{"h", seguranca::gerarHashSenha("9876", 1000)}});
    }
    // Reads the most recent request, so ValidarAdministrador must have opened the prompt at least
    // once; last() is not valid on an empty list.
    QList<int> codigosOferecidos() {
        QList<int> l;
        for (const auto& f : fake.PedidosAdm.last().Funcionarios)
            l << f.Codigo;
        return l;
    }
    TDM1 dm1;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};

} // namespace

TEST_F(Administrador, CasosDeAutorizacao) {
    struct Caso {
        TTipoValidacao tipo;
        TRespostaAdministrador resposta;
        bool esperado;
        QString mensagem;
        int liberacao;
    };
    // BETO's correct password is refused when an administrator is required and accepted for any
    // user. CARLA's is correct too, so she gets the inactive message and not the wrong-password
    // one.
    const Caso casos[] = {
        {TTipoValidacao::Administrador, {true, 1, "9876"}, true, "", 1},
        {TTipoValidacao::Administrador, {true, 1, "0000"}, false, "Senha Incorreta!", 0},
        {TTipoValidacao::Administrador, {true, 0, "9876"}, false, "Senha Incorreta!", 0},  // nobody chosen
        {TTipoValidacao::Administrador, {true, 2, "abc"}, false, "Senha Incorreta!", 0},   // not an administrator
        {TTipoValidacao::Administrador, {true, 3, "9876"}, false, "Usuário Inativo!", 0},
        {TTipoValidacao::Administrador, {false, 1, "9876"}, false, "", 0},                 // cancelled
        {TTipoValidacao::QualquerUsuario, {true, 2, "abc"}, true, "", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.Codigo);
        fake.Mensagens.clear();
        // No case expects 99, so finding 0 after a refusal or a cancel proves that the previous
        // authorization was cleared and not merely left alone.
        dm1.CodFuncionarioLiberacao = 99;
        fake.RespostasAdm = {c.resposta};
        EXPECT_EQ(ValidarAdministrador(c.tipo), c.esperado);
        EXPECT_EQ(fake.Ultimo(), c.mensagem);
        EXPECT_EQ(dm1.CodFuncionarioLiberacao, c.liberacao);
    }
    // The clear-text password of BETO was re-stored hashed when it matched.
    EXPECT_TRUE(seguranca::ehHashSenha(conn().executar("select senha from funcionario where codfuncionario = 2").valor(0, 0).toString()));
}

TEST_F(Administrador, ListaSoAdministradoresEEscondeInativosQuandoPedido) {
    // The answer is a default one and the results are ignored, because this test looks only at the
    // title and the employees offered.
    fake.RespostasAdm = {{}};
    ValidarAdministrador(TTipoValidacao::Administrador);
    EXPECT_EQ(fake.PedidosAdm.last().Titulo, "Administrador");
    EXPECT_EQ(codigosOferecidos(), QList<int>({1, 3}));
    ValidarAdministrador(TTipoValidacao::QualquerUsuario);
    EXPECT_EQ(fake.PedidosAdm.last().Titulo, "Usuário");
    // Inactive CARLA, code 3, is still offered here; the setting changed below is what removes
    // her.
    EXPECT_EQ(codigosOferecidos(), QList<int>({1, 2, 3}));
    conn().executar("update configuracao set naoexibir_usuario_inativo = true");
    ValidarAdministrador(TTipoValidacao::QualquerUsuario);
    EXPECT_EQ(codigosOferecidos(), QList<int>({1, 2}));
}

TEST_F(Administrador, AutorizacaoComOperacaoGravaOperacaoAdm) {
    // Answers for the three calls in order, the last with a wrong password.
    fake.RespostasAdm = {{true, 1, "9876"}, {true, 1, "9876"}, {true, 1, "errada"}};
    EXPECT_TRUE(ValidarAdministrador(TTipoValidacao::Administrador, "Alterou o cadastro", "FPesquisaBairro"));
    EXPECT_TRUE(ValidarAdministrador(TTipoValidacao::Administrador));
    EXPECT_FALSE(ValidarAdministrador(TTipoValidacao::Administrador, "Liberou a mesa", "FMesa"));
    const auto r = conn().executar("select formulario, codusuario, tipooperacao from operacaoadm");
    // One row from three calls: the second names no operation and the third was refused. The row
    // carries the code of the employee who authorized it.
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), "FPesquisaBairro");
    EXPECT_EQ(r.valor(0, 1).toInt(), 1);
    EXPECT_EQ(r.valor(0, 2).toString(), "Alterou o cadastro");
}
