// Reopening a closed order from the classic window on PostgreSQL.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/classica_reabrir.h"
#include "mesa/fixture.h"
#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

using namespace teste_mesa;

// Fixture for reopening: fechado() leaves a closed order behind, and r lists it and acts on it.
class ReabrirTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
        r = std::make_unique<TReabrirMesaClassica>(*ctrl, p);
    }
    void TearDown() override {
        r.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // A closed order of table 1 with one item; answers the order.
    int fechado(int mesa = 1) {
        const int pedido = abrir(mesa);
        lancar(mesa, pedido, {{Coca, 2, 5}});
        auto a = ctrl->Fechar(mesa, pedido);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this helper must
        // return the order.
        EXPECT_EQ(a->Acao, QStringLiteral("Lancamento Finalizado")) << a->Mensagem.toStdString();
        return pedido;
    }
    PerguntasClassicasFalsas p;
    std::unique_ptr<TReabrirMesaClassica> r;
};

TEST_F(ReabrirTeste, RecusasNaOrdem) {
    // Without a table the first message wins although the order is missing too; the second call
    // has a table, so the missing order is reported.
    EXPECT_FALSE(r->Reabrir(false, nullptr));
    EXPECT_FALSE(r->Reabrir(true, nullptr));
    // Built only in memory with its flag set; the three actions refuse it with the same sentence,
    // even the reprint, which receives no printing function.
    TPedidoFechado cancelado;
    cancelado.Cancelado = true;
    EXPECT_FALSE(r->Reabrir(true, &cancelado));
    EXPECT_FALSE(r->LiberarImportacao(true, &cancelado));
    EXPECT_FALSE(r->ReimprimirConta(true, &cancelado, {}));
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Selecione uma Mesa."), QStringLiteral("Nenhum Registro Selecionado."),
                                        QStringLiteral("Impossível Reabrir uma Mesa Cancelada."),
                                        QStringLiteral("Impossível Reabrir uma Mesa Cancelada."),
                                        QStringLiteral("Impossível Reabrir uma Mesa Cancelada.")}));
}

TEST_F(ReabrirTeste, VendaSoReabreAposLiberar) {
    const int pedido = fechado();
    conn().executar(QStringLiteral("insert into venda (codvenda) values (77)"));
    conn().executar(QStringLiteral("update pedido set codvenda = 77 where codpedido = :p"), {{QStringLiteral("p"), pedido}});
    // The list is a snapshot: l[0] keeps the sale code read here until PedidosFechados is called
    // again.
    auto l = r->PedidosFechados(1);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].CodVenda, 77);
    EXPECT_EQ(r->Itens(pedido).size(), 1);
    // An order tied to a sale cannot be reopened; the sale has to be released first.
    EXPECT_FALSE(r->Reabrir(true, &l[0]));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Cupom fiscal já foi gerado para este pedido"));
    // Another terminal changed the sale meanwhile: nothing cleared.
    conn().executar(QStringLiteral("insert into venda (codvenda) values (78)"));
    conn().executar(QStringLiteral("update pedido set codvenda = 78 where codpedido = :p"), {{QStringLiteral("p"), pedido}});
    // l[0] still says sale 77 while the row now says 78, so the release must refuse. Otherwise it
    // would detach a sale the operator never saw.
    EXPECT_FALSE(r->LiberarImportacao(true, &l[0]));
    l = r->PedidosFechados(1);
    EXPECT_TRUE(r->LiberarImportacao(true, &l[0]));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("MESA/COMANDA Liberada Para Importação no PDV Novamente!"));
    // Read again after the release, so the order now shows no sale. A second release has nothing
    // to undo, and reopening is allowed.
    l = r->PedidosFechados(1);
    EXPECT_FALSE(r->LiberarImportacao(true, &l[0]));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Essa Mesa Ainda não foi importada no PDV"));
    EXPECT_TRUE(r->Reabrir(true, &l[0]));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa 1 recuperada com sucesso."));
    // The table points at the same order again, not at a new one.
    EXPECT_EQ(valor(QStringLiteral("select codpedido from mesa where codmesa = 1")).toInt(), pedido);
}

TEST_F(ReabrirTeste, MesaEmUso) {
    const int pedido = fechado();
    auto l = r->PedidosFechados(1);
    // Opening table 1 gives it a new order after the list was read, so the row in l no longer
    // tells whether the table is free.
    abrir(1);
    EXPECT_FALSE(r->Reabrir(true, &l[0]));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa já está em uso."));
    // The refusal must leave the table with its new order.
    EXPECT_NE(valor(QStringLiteral("select codpedido from mesa where codmesa = 1")).toInt(), pedido);
}

TEST_F(ReabrirTeste, SenhaDoAdministrador) {
    fechado();
    conn().executar(QStringLiteral("update configuracao2 set restsenhaadmreabrirmesa = true"));
    // The setting was changed after SetUp loaded the configuration, so it has to be loaded again.
    cfg().Recarregar();
    auto l = r->PedidosFechados(1);
    p.admin = false;
    EXPECT_FALSE(r->Reabrir(true, &l[0]));
    EXPECT_EQ(p.senhas, 1);
    // A refused password ends the attempt without a message of its own.
    EXPECT_TRUE(p.mensagens.isEmpty());
}

} // namespace
} // namespace mesalto::mesa::teste_classica
