// Each controller's data access object reads and writes its own table with
// the entity's joins, on the controller's connection.
#include "domain/controllers/catalogo.h"
#include "domain/controllers/cliente.h"
#include "domain/controllers/integracao_delivery.h"
#include "domain/controllers/itens.h"
#include "domain/controllers/pessoas.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class GetDao : public teste::TesteComBanco {};

// A Count and a read run the entity's select with its joins against the schema.
template <class Controller>
void consulta(bd::Conexao& c, const char* nome) {
    SCOPED_TRACE(nome);
    auto dao = Controller(c).GetDao();
    EXPECT_EQ(&dao->Conn(), &c);
    EXPECT_TRUE(dao->IsPg());
    EXPECT_EQ(dao->Count(), 0);
    EXPECT_TRUE(dao->Find(1).Itens().empty());
}

TEST_F(GetDao, CadaControladorConsultaSuaTabela) {
    consulta<TController_Produto>(conn(), "Produto");
    consulta<TController_Tamanho>(conn(), "Tamanho");
    consulta<TController_CFOP>(conn(), "CFOP");
    consulta<TController_ProdutoGrupoAdicionais>(conn(), "ProdutoGrupoAdicionais");
    consulta<TController_ProdutoPedido>(conn(), "ProdutoPedido");
    consulta<TController_ProdutoEntrega>(conn(), "ProdutoEntrega");
    consulta<TController_Cliente>(conn(), "Cliente");
    consulta<TController_Cidade>(conn(), "Cidade");
    consulta<TController_Emitente>(conn(), "Emitente");
    consulta<TController_Funcionario>(conn(), "Funcionario");
    consulta<TController_Dispositivos>(conn(), "Dispositivos");
    consulta<TController_IntegracaoDeliveryLog>(conn(), "IntegracaoDeliveryLog");
    consulta<TController_TicketValidacao>(conn(), "TicketValidacao");
}

TEST_F(GetDao, GrupoDeAdicionaisGravadoERelidoPeloDao) {
    TController_ProdutoGrupoAdicionais c(conn());
    TProdutoGrupoAdicionais g;
    g.Codproduto = 5;
    g.Codgrupo = 9;
    g.Tipo = QStringLiteral("GRATIS");
    c.GetDao()->InsertOrUpdate(g);
    ASSERT_GT(g.Codprodutogrupoadicionais, 0);

    auto dao = c.GetDao();
    const auto lido = dao->AddWhere(QStringLiteral("codproduto"), 5).Find().First();
    EXPECT_EQ(lido->Codprodutogrupoadicionais, g.Codprodutogrupoadicionais);
    EXPECT_EQ(lido->Codgrupo, 9);
    EXPECT_EQ(lido->Tipo, QStringLiteral("GRATIS"));
    EXPECT_EQ(lido->Modo_selecao, QStringLiteral("UNICO"));
    EXPECT_FALSE(lido->Codtamanho_aplicavel.HasValue());
}

} // namespace
