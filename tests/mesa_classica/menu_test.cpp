// The classic general menu's table dialog and launching tab on PostgreSQL.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/classica_menu.h"
#include "mesa/fixture.h"
#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

using namespace teste_mesa;

// Fixture for the menu: the tables come from the base fixture, p answers the questions, and the
// menu is built on the same f that does the table routines.
class MenuTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true"));
        // Table code 2 gets the name 12, so a test that types "12" and reaches code 2 proves that
        // the lookup goes by name and not by code.
        conn().executar(QStringLiteral("update mesa set nome = '12' where codmesa = 2"));
        cfg().Recarregar();
        f = std::make_unique<TFuncoesMesaClassica>(*ctrl, p);
        menu = std::make_unique<TMenuGeralClassico>(*ctrl, p, *f);
    }
    void TearDown() override {
        // The payment hook is a global, and a test may leave a lambda in it that refers to its own
        // local variables. It must be emptied before the next test runs.
        GanchoAbrirPagamentoLegado = {};
        menu.reset();
        f.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    PerguntasClassicasFalsas p;
    std::unique_ptr<TFuncoesMesaClassica> f;
    std::unique_ptr<TMenuGeralClassico> menu;
};

TEST_F(MenuTeste, LancarAbreMesaLivreEConfereNumero) {
    // Only empty text gets the request to type a table. Letters, zero and an unknown number all
    // end in the same "not found" message, in this order.
    for (const QString& n : {QString(), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("99")})
        EXPECT_EQ(menu->Lancar(n, 1), nullptr);
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Digite uma Mesa"), QStringLiteral("Mesa Não Localizada!"),
                                        QStringLiteral("Mesa Não Localizada!"), QStringLiteral("Mesa Não Localizada!")}));
    auto mesa = menu->Lancar(QStringLiteral("12"), 2);
    ASSERT_NE(mesa, nullptr);
    EXPECT_EQ(mesa->Codmesa, 2);
    // Opening a free table stores the attendant given to Lancar, here 2, on the new order.
    EXPECT_EQ(valor(QStringLiteral("select p.codvendedor from mesa m join pedido p on p.codpedido = m.codpedido "
                                   "where m.codmesa = 2"))
                  .toInt(),
              2);
}

TEST_F(MenuTeste, MesaDeOutroGarcomPedeSenha) {
    // With this setting on, a table opened by attendant 1 asks for the administrator's password
    // when attendant 2 enters.
    definir(QStringLiteral("update configuracao set mesafuncionario = true"));
    abrir(1, 1);
    p.admin = false;
    EXPECT_EQ(menu->Lancar(QStringLiteral("1"), 2), nullptr);
    EXPECT_EQ(p.senhas, 1);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Está Mesa já foi aberta por outro vendedor."));
    p.admin = true;
    EXPECT_NE(menu->Lancar(QStringLiteral("1"), 2), nullptr);
    // The owner enters without being asked.
    EXPECT_NE(menu->Lancar(QStringLiteral("1"), 1), nullptr);
    // One request for the refused entry and one for the accepted entry; the owner's entry adds
    // none.
    EXPECT_EQ(p.senhas, 2);
}

TEST_F(MenuTeste, ContaPedidaSoEntraAposLiberar) {
    abrir(1);
    conn().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 1"));
    // No keeps the request for the bill and blocks the entry. Yes clears fecharmesa in the
    // database and lets the attendant in.
    p.sim = {false};
    EXPECT_EQ(menu->Lancar(QStringLiteral("1"), 1), nullptr);
    EXPECT_EQ(p.perguntas.last(), QStringLiteral("Está Mesa já pediu a conta, Deseja liberar?"));
    p.sim = {true};
    EXPECT_NE(menu->Lancar(QStringLiteral("1"), 1), nullptr);
    EXPECT_FALSE(valor(QStringLiteral("select fecharmesa from mesa where codmesa = 1")).toBool());
}

TEST_F(MenuTeste, ContaEPagar) {
    int impressas = 0;
    QString falha;
    // Stands for the printer. An empty falha counts one print and succeeds; otherwise the && stops
    // before the increment, so a failed print is not counted and its text goes back through erro.
    const TImprimirContaClassica imprimir = [&](int, QString& erro) {
        erro = falha;
        return falha.isEmpty() && ++impressas > 0;
    };
    EXPECT_FALSE(menu->Conta(QStringLiteral("12"), imprimir));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa não está aberta !"));
    const int pedido = abrir(2);
    lancar(2, pedido, {{Coca, 2, 5}});
    EXPECT_TRUE(menu->Conta(QStringLiteral("12"), imprimir));
    EXPECT_EQ(impressas, 1);
    // A failing printer shows its own error.
    falha = QStringLiteral("Impressora CONTA não responde.");
    EXPECT_FALSE(menu->Conta(QStringLiteral("12"), imprimir));
    EXPECT_EQ(p.mensagens.last(), falha);
    // The order does have an item, but no printing function is given; the call answers false with
    // this sentence.
    EXPECT_FALSE(menu->ContaPedido(pedido, {}));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Nenhum produto encontrado."));

    int pagamentos = 0;
    // Counts the payment windows opened and answers yes. Table 3 is free and must not reach it, so
    // the count is 1 after both calls to Pagar.
    GanchoAbrirPagamentoLegado = [&](int) { return ++pagamentos > 0; };
    menu->Pagar(QStringLiteral("3"));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa não está aberta"));
    menu->Pagar(QStringLiteral("12"));
    EXPECT_EQ(pagamentos, 1);
}

TEST_F(MenuTeste, AdicionarECancelarItem) {
    auto mesa = menu->Lancar(QStringLiteral("12"), 1);
    ASSERT_NE(mesa, nullptr);
    bool fechar = false;
    // The entry's values are product, attendant, quantity and note. A missing product is refused
    // first; then a missing attendant is refused too, even with the setting made in SetUp.
    EXPECT_FALSE(menu->AdicionarProduto(*mesa, {0, 1, 1, {}}, fechar));
    EXPECT_FALSE(menu->AdicionarProduto(*mesa, {Suco, 0, 1, {}}, fechar));
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Selecione um produto para gravar."),
                                        QStringLiteral("Selecione um Atendente para gravar.")}));
    EXPECT_TRUE(menu->AdicionarProduto(*mesa, {Suco, 2, 3, QStringLiteral("sem gelo")}, fechar));
    // Fetches the row just written: 3 units of Suco at 7 make the 21 checked below.
    const int seq = valor(QStringLiteral("select max(sequencia) from produtopedido")).toInt();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotal from produtopedido where sequencia = :s"),
                           {{QStringLiteral("s"), seq}})
                         .toDouble(),
                     21.0);

    // A required reason left blank cancels nothing.
    definir(QStringLiteral("update configuracao set motivocancelamentoobrigatorio = true"));
    p.sim = {true};
    // Spaces alone count as blank. The yes and the text are both used up by this attempt, so the
    // next one queues them again.
    p.respostas = {QStringLiteral("   ")};
    EXPECT_FALSE(menu->CancelarItem(*mesa, seq));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Motivo cancelamento é de preenchimento obrigatório !!!"));
    p.sim = {true};
    p.respostas = {QStringLiteral("desistiu")};
    EXPECT_TRUE(menu->CancelarItem(*mesa, seq));
    // Deleting a cancelled item asks nothing.
    const int perguntas = p.perguntas.size();
    EXPECT_FALSE(menu->CancelarItem(*mesa, seq));
    EXPECT_EQ(p.perguntas.size(), perguntas);

    // The table was closed elsewhere: the menu closes.
    ctrl->CancelarMesa(2, {}, false);
    // mesa still describes the open table, so the refusal has to come from the state in the
    // database. fechar is the output that tells the caller to close the menu.
    EXPECT_FALSE(menu->AdicionarProduto(*mesa, {Suco, 2, 1, {}}, fechar));
    EXPECT_TRUE(fechar);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Esta mesa Está Livre"));
}

} // namespace
} // namespace mesalto::mesa::teste_classica
