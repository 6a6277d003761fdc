// A facade launched on a table goes through the program's door to the wizard
// and lands as the size chosen there.
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa/lancamento_v2.h"
#include "montado/wizard_montado_dados.h"
#include "montado_telas/wizard_montado_mesa.h"

#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

class EntradaMesa : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = true"));
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    }
    void TearDown() override {
        TWizardProdutoMontado::DefinirExecutar({});
        mesa::DefinirWizardMontadoMesa(nullptr);
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
};

TEST_F(EntradaMesa, FachadaLancadaNaMesaChegaAoWizard) {
    const int tamanho = valor(QStringLiteral("insert into tamanho (nome, max_sabores, modo_preco_meio_meio) values "
                                             "('G', 1, 'MAIOR') returning codtamanho"))
                            .toInt();
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 2"));
    const int variante = valor(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, codtamanho, "
                                              "quantidade, unidademedida, codproduto_fachada) values (20, 'Burger G', "
                                              "27.5, 1, :t, 100, 'UN', 2) returning codproduto"),
                               {{QStringLiteral("t"), tamanho}})
                             .toInt();
    InstalarWizardMontadoNoPrograma(conn());
    // The screen stands in: it sees what the table asked and picks the size.
    TWizardMontadoParams visto;
    TWizardProdutoMontado::DefinirExecutar([&](const TWizardMontadoParams& p, TWizardCatalogo& c, TWizardEscolhas& e) {
        visto = p;
        if (!TWizardMontadoDados::CarregarCatalogo(*p.Conexao, p.CodProduto, p.EmitenteID, false, c))
            return wrCancelado;
        e.IdxTamanho = 0;
        e.Quantidade = p.Quantidade;
        return wrConfigurado;
    });
    abrir(1);
    mesa::TLancamentoRest lanc(*ctrl);
    ASSERT_EQ(lanc.LancarProdutoRest(1, 2, mesa::teste_mesa::Burger, QStringLiteral("sem sal"), 1, false, nullptr,
                                     false, {}, {}),
              mesa::rlLancado);
    EXPECT_EQ(visto.CodProduto, int(mesa::teste_mesa::Burger));
    EXPECT_EQ(visto.Host, whMesa);
    EXPECT_EQ(visto.Quantidade, 2);
    EXPECT_EQ(visto.Observacao, QStringLiteral("sem sal"));
    ASSERT_EQ(lanc.Lancados().size(), 1);
    const auto linha = conn().executar(QStringLiteral("select codproduto, valortotal from produtopedido "
                                                      "where sequencia = :s"),
                                       {{QStringLiteral("s"), lanc.Lancados().value(0)}});
    ASSERT_EQ(linha.linhas(), 1);
    EXPECT_EQ(linha.valor(0, 0).toInt(), variante);
    EXPECT_DOUBLE_EQ(linha.valor(0, 1).toDouble(), 55.0);

    // Cancelled in the wizard: nothing lands.
    TWizardProdutoMontado::DefinirExecutar(
        [](const TWizardMontadoParams&, TWizardCatalogo&, TWizardEscolhas&) { return wrCancelado; });
    const auto antes = valor(QStringLiteral("select count(*) from produtopedido")).toInt();
    EXPECT_NE(lanc.LancarProdutoRest(1, 1, mesa::teste_mesa::Burger, {}, 1, false, nullptr, false, {}, {}),
              mesa::rlLancado);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), antes);
}

} // namespace
} // namespace mesalto::montado
