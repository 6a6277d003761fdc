// The first-generation AnotaAI panel's rules and new-order alert, without a display.

#include "domain/controllers/config_chave.h"
#include "integracao_legado/painel_anotaai.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QElapsedTimer>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using namespace mesalto::domain::ChavesConfig;

namespace {

// Each test gets a new TDMAnotaAI on the test connection with both callbacks replaced by
// recorders: sound paths go to sons and column refreshes are counted in atualizacoes. A test
// inserts rows with linha, calls the monitor or the alert, then compares the recorders with what
// it expects.
class PainelAnotaAI : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        dm = std::make_unique<TDMAnotaAI>(conn());
        dm->TocarSom = [this](const QString& a) { sons << a; };
        dm->AtualizarColunasAbertas = [this] { ++atualizacoes; };
    }
    void linha(const char* id, const char* check, int numero = 1, const char* cliente = "Ana") {
        conn().executar(QStringLiteral("insert into anotaaipedido (id, _check, numeropedido, cliente) values (:i, :c, :n, :k)"),
                        {{"i", QString::fromLatin1(id)},
                         {"c", QString::fromLatin1(check)},
                         {"n", numero},
                         {"k", QString::fromLatin1(cliente)}});
    }
    // Counts only non-empty paths, since an empty path given to TocarSom stops the bell and is not
    // a ring.
    int tocou() const { return int(std::count_if(sons.begin(), sons.end(), [](const QString& s) { return !s.isEmpty(); })); }

    std::unique_ptr<TDMAnotaAI> dm;
    QStringList sons;
    int atualizacoes = 0;
};

} // namespace

TEST_F(PainelAnotaAI, monitorEAlerta) {
    linha("a1", "0");
    // An order is already waiting here, so the silence and the idle timer come from the setting
    // alone.
    dm->IniciarMonitorAnotaAI(); // off: nothing
    EXPECT_TRUE(sons.isEmpty());
    EXPECT_FALSE(dm->tmAlertanovoPedido.isActive());

    AnotaAiAtivo.Gravar(conn(), true);
    // The same object is started again after the setting changes, so the setting has to be read on
    // each start and not kept from the first.
    dm->IniciarMonitorAnotaAI();
    EXPECT_EQ(tocou(), 1) << "an order waits at login: the bell at once";
    EXPECT_TRUE(sons.last().endsWith(QStringLiteral("/Sons/campainha.wav")));
    EXPECT_TRUE(dm->tmAlertanovoPedido.isActive());

    struct Passo {
        const char* nova; // a new row, or nullptr
        bool painel, automatico;
        // Both are running totals since the start of the test, not counts per step. toques starts
        // at 1 from the bell at login, goes to 2 with a2, and stays there for a3 and a4, while
        // atualizacoes goes to 1 with a3.
        int toques, atualizacoes;
    } passos[] = {
        {nullptr, false, false, 1, 0}, // nothing new
        {"a2", false, false, 2, 0},    // new, panel closed: rings
        {"a3", true, false, 2, 1},     // panel open: refreshes, no bell
        {"a4", false, true, 2, 1},     // automatic import on: silent
        {nullptr, false, false, 2, 1},
    };
    // The steps depend on their order, because each compares with the code remembered by the one
    // before. The last one adds no row and has the automatic import off again: it stays silent
    // only if a4 was remembered although it did not ring.
    for (const auto& p : passos) {
        if (p.nova)
            linha(p.nova, "0");
        dm->PainelAberto = p.painel;
        AnotaAiAceiteAutomatico.Gravar(conn(), p.automatico);
        dm->AlertaNovoPedido();
        EXPECT_EQ(tocou(), p.toques) << (p.nova ? p.nova : "-");
        EXPECT_EQ(atualizacoes, p.atualizacoes) << (p.nova ? p.nova : "-");
    }
    EXPECT_GT(dm->CodUltimoPedido, 0);
    // The newest open order moves on: the highest code changes and rings.
    conn().executar(QStringLiteral("update anotaaipedido set _check = '3' where id = 'a4'"));
    // With a4 closed, the highest open code drops back to the one of a3. No row was added, yet the
    // bell goes from 2 to 3, so the alert compares for a different code and not for a greater one.
    dm->AlertaNovoPedido();
    EXPECT_EQ(tocou(), 3);
}

// The timer's alert reads on a thread of its own: while the server hangs its
// ticks return at once; the bell rings when the answer comes.
TEST_F(PainelAnotaAI, alertaDoTimerLidoForaDaTelaMesmoComOServidorTravado) {
    // Only the data module's connection passes through the proxy; conn() goes straight to the
    // server, so rows and settings can still be written. Declaration order matters too: the module
    // is destroyed first, then its connection, then the proxy.
    ProxyBanco proxy(banco().parametros());
    bd::Conexao c(proxy.parametros());
    TDMAnotaAI d(c);
    d.TocarSom = [this](const QString& a) { sons << a; };
    AnotaAiAtivo.Gravar(conn(), true);
    d.IniciarMonitorAnotaAI();
    EXPECT_EQ(tocou(), 0);
    linha("b1", "0");
    // The command count of the module's own connection is kept here and compared at the end: an
    // equal count shows that the alert's query did not use that connection.
    const qint64 naTela = c.contadorComandos();
    proxy.travar();
    QElapsedTimer t;
    t.start();
    d.AlertaNovoPedidoEmSegundoPlano();
    // The second tick arrives while the first still waits for its answer. It must neither block
    // nor lead to a second ring below.
    d.AlertaNovoPedidoEmSegundoPlano();
    EXPECT_LT(t.elapsed(), 200);
    // qWait keeps the event loop running, so an answer that had arrived would have been delivered
    // and counted by now.
    QTest::qWait(300);
    EXPECT_EQ(tocou(), 0);
    proxy.soltar();
    // Waits up to 250 x 20 ms, that is 5 seconds, and leaves at the first ring.
    for (int i = 0; i < 250 && tocou() == 0; ++i)
        QTest::qWait(20);
    EXPECT_EQ(tocou(), 1);
    EXPECT_EQ(c.contadorComandos(), naTela);
}

TEST_F(PainelAnotaAI, colunasBuscasEAcoesDosCartoes) {
    linha("n1", "0", 10, "Ana Souza");
    linha("n2", "0", 11, "Bruno");
    linha("p1", "1", 12, "Carla");
    conn().executar(QStringLiteral("update anotaaipedido set erroimportacao = 'Produto não Vinculado: X' where id = 'p1'"));
    const auto novos = ListarCartoesAnotaAI(conn(), QStringLiteral("0"));
    ASSERT_EQ(novos.size(), 2);
    EXPECT_EQ(novos[0].Id, QStringLiteral("n2")) << "newest first";
    EXPECT_EQ(ListarCartoesAnotaAI(conn(), QStringLiteral("0"), QStringLiteral("10")).size(), 1);
    // A number search that is not a number gives an empty list, neither an error nor the
    // unfiltered column.
    EXPECT_EQ(ListarCartoesAnotaAI(conn(), QStringLiteral("0"), QStringLiteral("abc")).size(), 0);
    EXPECT_EQ(ListarCartoesAnotaAI(conn(), QStringLiteral("0"), {}, QStringLiteral("souza")).value(0).Id, QStringLiteral("n1"));
    // The typed quotes and percent sign must be matched as plain text; read as SQL, the condition
    // would let both rows through.
    EXPECT_EQ(ListarCartoesAnotaAI(conn(), QStringLiteral("0"), {}, QStringLiteral("%' or '1'='1")).size(), 0);

    const TCartaoAnotaAI producao = ListarCartoesAnotaAI(conn(), QStringLiteral("1")).value(0);
    EXPECT_EQ(TextoAlertasCartao(producao), QStringLiteral("Produto não Vinculado: X"));
    EXPECT_EQ(TextoAlertasCartao(novos[0]), QStringLiteral("Pedido Sem Alertas."));
    // The copy differs from producao only in its delivery code, so the opposite answers for Pronto
    // and Importar below come from CodEntrega alone.
    TCartaoAnotaAI importado = producao;
    importado.CodEntrega = 8;
    struct Caso {
        TAcaoCartaoAnotaAI acao;
        const TCartaoAnotaAI* cartao;
        // An empty text means the action is allowed.
        const char* recusa;
    } casos[] = {
        {TAcaoCartaoAnotaAI::Pronto, &producao, "Pedido Não Importado"},
        {TAcaoCartaoAnotaAI::Finalizar, &producao, "Pedido Não Importado"},
        {TAcaoCartaoAnotaAI::Importar, &producao, ""},
        {TAcaoCartaoAnotaAI::Pronto, &importado, ""},
        {TAcaoCartaoAnotaAI::Importar, &importado, "Pedido Já Importado"},
        {TAcaoCartaoAnotaAI::Cancelar, &producao, ""},
        {TAcaoCartaoAnotaAI::Aceitar, &novos[0], ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecusaAcaoCartao(c.acao, *c.cartao), QString::fromUtf8(c.recusa)) << int(c.acao);
}
