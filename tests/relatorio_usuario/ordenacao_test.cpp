// Saved orderings of a module's list on PostgreSQL.

#include "plataforma/bd/resultado.h"
#include "relatorio_usuario/ordenacao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::relatorio_usuario;

namespace {

// Two columns qualify. "oculto" is not visible and the last one has no field name, so
// MontarCamposGrid drops both and the size checked below is 2.
const std::vector<ColunaGrade> Grade{{"codigo", "Código", "TIntegerField", true, 50, false},
                                     {"nome", "Nome", "TStringField", true, 200, false},
                                     {"oculto", "Oculto", "TStringField", false, 80, false},
                                     {"", "Sem campo", "", true, 20, false}};

class Ordenacoes : public teste::TesteComBanco {
protected:
    int contar(const QString& t) { return conn().executar("select count(*) from " + t).valor(0, 0).toInt(); }
};

} // namespace

TEST_F(Ordenacoes, CamposSoDepoisDeGravarUmNomeEntreModulosEUmaColunaPorOrdenacao) {
    TDMOrdenacao dm(conn());
    const auto escolha = MontarCamposGrid(Grade);
    ASSERT_EQ(escolha.size(), 2u); // visible columns with a field, by title
    EXPECT_EQ(escolha[0].campo, QStringLiteral("codigo"));

    // Ordering 999 was never saved, so a field cannot be attached to it.
    EXPECT_THROW(dm.GravarCampo({0, 999, "nome", {}, false, 0}, escolha), ErroRelatorioUsuario);
    const int a = dm.Gravar({0, "Bancos", "Por nome", true});
    // Names clash across modules and regardless of case: "Por nome" in Bancos blocks "POR NOME" in
    // Cidades. The empty list for Cidades then shows that neither refused save left a row.
    EXPECT_THROW(dm.Gravar({0, "Cidades", "POR NOME", false}), ErroRelatorioUsuario);
    EXPECT_THROW(dm.Gravar({0, "Cidades", " ", false}), ErroRelatorioUsuario);
    EXPECT_EQ(dm.Lista("Cidades").size(), 0u);
    ASSERT_EQ(dm.Lista("Bancos").size(), 1u);

    const int nome = dm.GravarCampo({0, a, "nome", {}, true, 0}, escolha);
    EXPECT_EQ(dm.Ordem(a), QStringLiteral(" nome DESC"));
    EXPECT_THROW(dm.GravarCampo({0, a, "NOME", {}, false, 0}, escolha), ErroRelatorioUsuario);
    // A field of the grid is still refused when it is not in escolha, the columns the operator may
    // pick.
    EXPECT_THROW(dm.GravarCampo({0, a, "oculto", {}, false, 0}, escolha), ErroRelatorioUsuario);
    const int cod = dm.GravarCampo({0, a, "codigo", {}, false, 0}, escolha);
    const auto campos = dm.Campos(a);
    ASSERT_EQ(campos.size(), 2u);
    // Positions start at 1 here, while the orderings of a report start at 0. The caption was sent
    // empty and is taken from escolha.
    EXPECT_EQ(campos[0].posicao, 1);
    EXPECT_EQ(campos[1].caption, QStringLiteral("Código"));

    dm.SubirCampo(nome); // first: nothing
    dm.DescerCampo(cod); // last: nothing
    EXPECT_EQ(dm.Ordem(a), QStringLiteral(" nome DESC, codigo"));
    dm.SubirCampo(cod);
    EXPECT_EQ(dm.Ordem(a), QStringLiteral(" codigo, nome DESC"));

    // an ordering with fields is not deleted, nor anything of it
    EXPECT_THROW(dm.Excluir(a), ErroRelatorioUsuario);
    EXPECT_EQ(contar("ordenacaocampo"), 2);
    // The fields have to go first, since Excluir throws while the ordering has them.
    dm.ExcluirCampo(nome);
    dm.ExcluirCampo(cod);
    dm.Excluir(a);
    EXPECT_EQ(contar("ordenacao"), 0);
}
