/*
 * Checks who may authorize a restricted operation. One test fills an employee record in memory and
 * asks which kinds of operation it grants. The others check logins against four inserted
 * employees: first through an object that keeps its state and points to the field in error, then
 * through a single call that answers with a result and a message. The two treat the typed user
 * name differently, and only the first is given an attempt counter, which can hold back even a
 * right password.
 */
#include "domain/entidades/pessoas.h"
#include "mesa/autorizacao.h"
#include "plataforma/seguranca/senha.h"
#include "suporte/banco_teste.h"

#include <QHash>

namespace mesalto::mesa {
namespace {

using T = TCTipoUsuario;

TEST(Autorizacao, CadaTipoTemSuaColunaESeuRotulo) {
    struct Caso {
        T tipo;
        bool domain::TFuncionario::*coluna;
        const char* rotulo;
    };
    // Ties each kind to the one column that grants it. Go by this table and not by the column's
    // name: Restaurantepermitircancelarmesasemseradm grants discounts and surcharges, not the
    // cancelling of a table.
    const Caso casos[] = {
        {T::TCDescontoAcrescimo, &domain::TFuncionario::Restaurantepermitircancelarmesasemseradm, "Desconto ou acréscimo"},
        {T::TCCancelamentoProduto, &domain::TFuncionario::rest_cancelamentoproduto, "Cancelamento de item"},
        {T::TCCancelamentoMesa, &domain::TFuncionario::rest_cancelamentomesa, "Cancelamento de mesa"},
        {T::TCCancelamentoEntrega, &domain::TFuncionario::rest_cancelamentoentrega, "Cancelamento de entrega"},
        {T::TCRel_Fechamento, &domain::TFuncionario::rest_rel_fechamento, "Relatório de fechamento"},
        {T::TCRel_Entrega, &domain::TFuncionario::rest_rel_entrega, "Relatório de entregas"},
        {T::TCRel_CurvaAbc, &domain::TFuncionario::rest_rel_curvaabc, "Relatório curva ABC"},
        {T::TCRel_Mensalista, &domain::TFuncionario::rest_rel_mensalista, "Relatório de mensalistas"},
        {T::TCRel_Produtos, &domain::TFuncionario::rest_rel_produtos, "Relatório de produtos"},
        {T::TCRel_AjusteFormaPagamento, &domain::TFuncionario::rest_rel_ajusteformapagamento,
         "Ajuste de forma de pagamento"},
        {T::TCZerarComissao, &domain::TFuncionario::rest_permitir_zerarcomissao, "Zerar comissão"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(DescricaoTipoAutorizacao(c.tipo), QString::fromUtf8(c.rotulo));
        domain::TFuncionario f;
        f.*c.coluna = true;
        // Granted exactly the kind of its column (and the general kind).
        for (int k = 0; k <= int(T::TCZerarComissao); ++k)
            EXPECT_EQ(FuncionarioTemPermissao(f, T(k)), T(k) == c.tipo || T(k) == T::TcGeral) << k;
    }
    domain::TFuncionario adm;
    adm.Administrador = true;
    // This loop and the one above stop at TCZerarComissao, so a kind numbered after it is not
    // covered until both bounds are raised.
    for (int k = 0; k <= int(T::TCZerarComissao); ++k)
        EXPECT_TRUE(FuncionarioTemPermissao(adm, T(k))) << k;
    EXPECT_EQ(DescricaoTipoAutorizacao(T::TcGeral), QStringLiteral("Autorização"));
    EXPECT_EQ(DescricaoTipoAutorizacao(T::TCAdministrador), QStringLiteral("Operação restrita ao administrador"));
}

// Counts failures per user in memory: from the third on the wait is 30 seconds, and one success
// clears the count. A user never seen counts as zero.
class TentativasFalsas : public ITentativasSenha {
public:
    int Espera(const QString& u) const override { return falhas.value(u) >= 3 ? 30 : 0; }
    void Falhou(const QString& u) override { ++falhas[u]; }
    void Acertou(const QString& u) override { falhas.remove(u); }
    QString MensagemEspera(int s) const override { return QStringLiteral("Aguarde %1 s.").arg(s); }
    QHash<QString, int> falhas;
};

class AutorizacaoBanco : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        const auto h = [](const char* s) { return seguranca::gerarHashSenha(QString::fromLatin1(s), 1000); };
        // An administrator, a waiter whose only permission is for discounts and whose password has
        // a space at each end, an inactive administrator, and an employee whose password is stored
        // as clear text.
        conn().executar(
            QStringLiteral("insert into funcionario (codfuncionario, nome, usuario, senha, administrador, inativo, "
                           "restaurantepermitircancelarmesasemseradm) values "
                           "(1, 'CHEFE', 'chefe', :a, true, false, false), (2, 'GARCOM', 'garcom', :b, false, false, true), "
                           "(3, 'VELHO', 'velho', :c, true, true, false), (4, 'CLARO', 'claro', 'texto', false, false, false)"),
            {{QStringLiteral("a"), h("1234")}, {QStringLiteral("b"), h(" 99 ")}, {QStringLiteral("c"), h("x")}});
    }
};

TEST_F(AutorizacaoBanco, PromptV2FicaAbertoComOErroNoCampo) {
    TentativasFalsas tent;
    TRegrasSenhaAdmRestV2 r(conn(), &tent);
    r.Preparar(T::TCZerarComissao);
    EXPECT_EQ(r.TituloLiberar(), QStringLiteral("Liberar zerar comissão"));
    using C = TRegrasSenhaAdmRestV2::TCampo;
    struct Caso {
        const char* usuario;
        const char* senha;
        T tipo;
        bool liberado;
        C campo;
        const char* erro;
    };
    // A wrong password, an unknown user and a missing permission mark the password field; a blank
    // or inactive user marks the user field. The waiter's same login passes for a discount and
    // fails for cancelling a table, so the kind asked for decides, not the login alone.
    const Caso casos[] = {
        {"  ", "1234", T::TCZerarComissao, false, C::Usuario, "Informe o usuário."},
        {"chefe", "errada", T::TCZerarComissao, false, C::Senha, "Senha incorreta."},
        {"ninguem", "1234", T::TCZerarComissao, false, C::Senha, "Usuário não localizado."},
        {" chefe ", "1234", T::TCAdministrador, true, C::Nenhum, ""}, // user trimmed
        {"garcom", "99", T::TcGeral, false, C::Senha, "Senha incorreta."}, // password never trimmed
        {"garcom", " 99 ", T::TCDescontoAcrescimo, true, C::Nenhum, ""},
        {"garcom", " 99 ", T::TCCancelamentoMesa, false, C::Senha,
         "Este usuário não tem permissão para cancelamento de mesa."},
        {"garcom", " 99 ", T::TcGeral, true, C::Nenhum, ""},
        {"velho", "x", T::TCAdministrador, false, C::Usuario, "Usuário inativo."},
        {"claro", "texto", T::TcGeral, true, C::Nenhum, ""}, // clear text matches once...
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.senha);
        // The same object serves all the cases, so each one has to set its own kind before
        // verifying.
        r.Preparar(c.tipo);
        EXPECT_EQ(r.Verificar(QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha)), c.liberado);
        EXPECT_EQ(r.Liberado(), c.liberado);
        EXPECT_EQ(r.CampoComErro(), c.campo);
        EXPECT_EQ(r.Erro(), QString::fromUtf8(c.erro));
    }
    // ... and is stored hashed.
    EXPECT_TRUE(seguranca::ehHashSenha(
        conn().executar(QStringLiteral("select senha from funcionario where codfuncionario = 4")).unicoValor().toString()));
    r.Preparar(T::TcGeral);
    ASSERT_TRUE(r.Verificar(QStringLiteral("garcom"), QStringLiteral(" 99 ")));
    EXPECT_EQ(r.CodFuncionario(), 2);
    EXPECT_EQ(r.NomeFuncionario(), QStringLiteral("GARCOM"));

    // Failed tries make the user wait, whatever the password then.
    for (int i = 0; i < 3; ++i)
        r.Verificar(QStringLiteral("chefe"), QStringLiteral("nao"));
    EXPECT_FALSE(r.Verificar(QStringLiteral("chefe"), QStringLiteral("1234")));
    EXPECT_EQ(r.Erro(), QStringLiteral("Aguarde 30 s."));
}

TEST_F(AutorizacaoBanco, PromptClassicoTentaUmaVez) {
    struct Caso {
        const char* usuario;
        const char* senha;
        T tipo;
        bool liberado;
        const char* mensagem;
    };
    // Here a leading space makes the user unknown, where the other prompt trims it. An employee
    // without the permission is asked for an administrator, and the message does not name the
    // operation.
    const Caso casos[] = {
        {"chefe", "errada", T::TcGeral, false, "Senha Incorreta!"},
        {" chefe", "1234", T::TcGeral, false, "Usuário Não Localizado!"}, // user as typed
        {"velho", "x", T::TcGeral, false, "Usuário Inativo!"},
        {"garcom", " 99 ", T::TCCancelamentoProduto, false, "Informe um Usuário Administrador!"},
        {"chefe", "1234", T::TCCancelamentoProduto, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Starts with junk, so the empty text expected on success shows that the call clears the
        // message itself.
        QString msg = QStringLiteral("lixo");
        const auto d = VerificarSenhaADMRest(conn(), QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha),
                                             c.tipo, msg);
        EXPECT_EQ(d.Liberado, c.liberado);
        EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        // The administrator is the only one released in these cases, so code 1 and his name can be
        // fixed here. A refusal must give code 0 and no name, even when the employee was found, as
        // with the inactive one.
        EXPECT_EQ(d.CodFuncionario, c.liberado ? 1 : 0);
        EXPECT_EQ(d.NomeFuncionario, c.liberado ? QStringLiteral("CHEFE") : QString());
    }
}

} // namespace
} // namespace mesalto::mesa
