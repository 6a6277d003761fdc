/*
 * Checks that the program's wiring hands the table controllers their sale, cash book and error
 * log, and that installing it fills the shell's services and the global hooks. One test builds
 * contexts directly from options and configuration; the other installs everything and then works
 * through the hooks as the program would. What gets installed is global to the process, so the
 * fixture takes it down after each test.
 */
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_mesa.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa_ligacao/ligacao_mesa.h"
#include "shell/principal_servicos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::ligacao {
namespace {

class LigacaoMesa : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        cfg().UsarConexao(&conn());
        // The row is added when the table is empty, so that the later update of `tipomesa` has
        // something to change.
        conn().executar(QStringLiteral("insert into configuracao (versaobanco) select null "
                                       "where not exists (select 1 from configuracao)"));
    }
    void TearDown() override {
        // These globals outlive the test. They are emptied, and the configuration lets go of the
        // connection, before the base class tears the database down.
        DefinirContextoMesaDoPrograma({});
        DefinirNotificadorPedido({});
        shell::ServicosPrincipal() = {};
        LiberarDMMesa();
        cfg().UsarConexao(nullptr);
        TesteComBanco::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
};

TEST_F(LigacaoMesa, ControladoresDoProgramaLevamVendaCaixaELog) {
    EXPECT_EQ(CriarControllerMesa(conn())->TipoMesa(), QStringLiteral("Mesa")); // nothing installed: defaults

    TOpcoesMesaPrograma op;
    op.Dashboard = false;
    const auto ctx = MontarContextoMesa(conn(), op);
    EXPECT_TRUE(ctx.Venda);
    EXPECT_TRUE(ctx.LivroCaixa);
    EXPECT_TRUE(ctx.RegistrarErro);
    EXPECT_FALSE(ctx.Dashboard);
    EXPECT_TRUE(ctx.Venda->CriarNFCe(false)); // the NFC-e factory is wired
    EXPECT_TRUE(MontarContextoMesa(conn(), {}).Dashboard);

    conn().executar(QStringLiteral("update configuracao set tipomesa = false"));
    // The update went straight to the database; the configuration object sees "Comanda" after
    // reloading.
    cfg().Recarregar();
    EXPECT_EQ(MontarContextoMesa(conn(), op).TipoMesa, QStringLiteral("Comanda"));
}

TEST_F(LigacaoMesa, InstalarLigaContextoCriacaoDeMesasEConsultas) {
    InstalarMesaNoPrograma(conn());
    EXPECT_TRUE(ContextoMesaDoPrograma(conn()).Venda);
    ASSERT_TRUE(DMMesa());
    auto& s = shell::ServicosPrincipal();
    ASSERT_TRUE(s.CriarMesas && s.QuantidadeMesas);
    s.CriarMesas(conn(), 12);
    // Asking for 12 twice still leaves 12 tables: the number is a target, not an increment.
    s.CriarMesas(conn(), 12);
    EXPECT_EQ(s.QuantidadeMesas(conn()), 12);
    ASSERT_TRUE(s.EnviarItensProducao);
    ASSERT_TRUE(GanchoCodVendedorLogado && GanchoImprimirCupomPromocional && GanchoVerificarOperadorAberto);
    EXPECT_EQ(GanchoCodVendedorLogado(), 0); // nobody logged in
    // a held line of an open order goes to production through the classic service
    conn().executar(QStringLiteral("insert into pedido (codpedido, codmesa) values (9, 1)"));
    // Table '1' exists because CriarMesas ran above; without it this update would match no row.
    conn().executar(QStringLiteral("update mesa set status = 'ABERTA', codpedido = 9 where nome = '1'"));
    conn().executar(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, situacao) "
                                   "values (9, 1, 1, 'Válido')"));
    s.EnviarItensProducao(9);
    EXPECT_EQ(conn().executar(QStringLiteral("select impressao from produtopedido where codpedido = 9")).unicoValor(),
              QVariant(QStringLiteral("0")));
}

} // namespace
} // namespace mesalto::mesa::ligacao
