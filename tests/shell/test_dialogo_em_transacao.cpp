// A dialog asked for while the thread holds a transaction open is counted
// and logged; the count follows every way a transaction ends.
#include "plataforma/bd/transacoes_abertas.h"
#include "shell/dialogo_em_transacao.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

class DialogoEmTransacao : public teste::TesteComBanco {};

TEST_F(DialogoEmTransacao, contaSoODialogoComTransacaoAbertaNaPropriaThread) {
    TDialogosGravados dialogos;
    EscopoDialogos escopo(&dialogos);
    const int antes = DialogosEmTransacao();
    conn().executar(QStringLiteral("create table t (i int primary key)"));

    ExibirMensagem(QStringLiteral("fora"));
    EXPECT_EQ(DialogosEmTransacao(), antes);
    {
        bd::Transacao tr(conn());
        {
            bd::Transacao interna(conn()); // a savepoint is not another transaction
            EXPECT_EQ(bd::TransacoesAbertasNaThread(), 1);
        }
        ExibirMensagem(QStringLiteral("Pedido já importado!"));
        EXPECT_EQ(DialogosEmTransacao(), antes + 1);
        EXPECT_EQ(UltimoDialogoEmTransacao(), QStringLiteral("Pedido já importado!"));
        Dialogos().PedirAdministrador({});
        exibirAviso(QStringLiteral("aviso"));
        EXPECT_EQ(DialogosEmTransacao(), antes + 3);
        tr.confirmar();
    }
    // every way out of a transaction closes its count
    struct Caso {
        const char* nome;
        std::function<void(bd::Transacao&)> fim;
    };
    const Caso casos[] = {
        {"confirmada", [](bd::Transacao& t) { t.confirmar(); }},
        {"desfeita", [](bd::Transacao& t) { t.desfazer(); }},
        {"abandonada", [](bd::Transacao&) {}},
        {"falhou", [this](bd::Transacao& t) {
             EXPECT_THROW(conn().executar(QStringLiteral("insert into t values (1), (1)")), bd::ErroBD);
             EXPECT_THROW(t.confirmar(), bd::ErroBD);
         }},
    };
    for (const Caso& c : casos) {
        {
            bd::Transacao t(conn());
            c.fim(t);
        }
        EXPECT_EQ(bd::TransacoesAbertasNaThread(), 0) << c.nome;
    }
    ExibirMensagem(QStringLiteral("depois"));
    EXPECT_EQ(DialogosEmTransacao(), antes + 3);

    // another thread's transaction is not this thread's
    auto outra = banco().novaConexao();
    std::thread([&] {
        bd::Transacao t(*outra);
        EXPECT_EQ(bd::TransacoesAbertasNaThread(), 1);
    }).join();
    EXPECT_EQ(bd::TransacoesAbertasNaThread(), 0);
}

} // namespace
