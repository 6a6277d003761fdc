// A dialog asked for while the thread holds a transaction open is counted
// and logged; the count follows every way a transaction ends.
#include "plataforma/bd/transacoes_abertas.h"
#include "shell/alerta.h"
#include "shell/dialogo_em_transacao.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "shell/progresso_rede.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

class DialogoEmTransacao : public teste::TesteComBanco {};

// Whatever modal window opens is answered with ESC, as an operator would.
class FecharModais {
public:
    FecharModais() {
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &esc);
                ++fechadas;
            }
        });
        m_t.start(5);
    }
    int fechadas = 0;

private:
    QTimer m_t;
};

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

// Dialogs opened straight through Qt, not the shell's routines, count the
// same when they show with the GUI thread's transaction open; the shell's own
// alert, which noted itself, counts once.
TEST_F(DialogoEmTransacao, contaTodoDialogoModalQueAbreComATransacaoAberta) {
    FecharModais fechar;
    TDialogosQt qt;
    EscopoDialogos escopo(&qt);
    const struct {
        const char* nome;
        std::function<void()> abrir;
        int conta;
    } casos[] = {
        {"caixa de mensagem", [] { QMessageBox::warning(nullptr, QStringLiteral("Caixa"), QStringLiteral("Sem troco")); }, 1},
        {"formulário com exec",
         [] {
             QDialog d;
             d.setWindowTitle(QStringLiteral("Formulário"));
             d.exec();
         },
         1},
        {"espera na rede",
         [] {
             AguardarComProgresso(QStringLiteral("Consultando..."),
                                  [](const std::atomic<bool>&) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
         },
         1},
        {"alerta do programa", [] { ExibirMensagem(QStringLiteral("Pedido já importado!")); }, 1},
        {"pergunta do programa",
         [] { Dialogos().ExibirMensagem(QStringLiteral("Confirma?"), TTipoAlerta::TASimNao, {}, {}); }, 1},
        {"janela não modal",
         [] {
             QDialog d;
             d.show();
             QCoreApplication::processEvents();
         },
         0},
    };
    for (const auto& c : casos) {
        int antes = DialogosEmTransacao();
        c.abrir();
        EXPECT_EQ(DialogosEmTransacao(), antes) << c.nome << ": no transaction open";
        {
            bd::Transacao t(conn());
            bd::Transacao ponto(conn()); // a savepoint does not count twice
            c.abrir();
            EXPECT_EQ(DialogosEmTransacao(), antes + c.conta) << c.nome;
        }
        antes = DialogosEmTransacao();
        // another thread's transaction is not the screen's
        auto outra = banco().novaConexao();
        std::atomic<bool> aberta{false}, fim{false};
        std::thread th([&] {
            bd::Transacao t(*outra);
            aberta = true;
            while (!fim)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        while (!aberta)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        c.abrir();
        fim = true;
        th.join();
        EXPECT_EQ(DialogosEmTransacao(), antes) << c.nome << ": another thread's transaction";
    }
    EXPECT_GE(fechar.fechadas, 15);
    const int antes = DialogosEmTransacao();
    {
        bd::Transacao t(conn());
        QMessageBox::information(nullptr, QStringLiteral("Estoque"), QStringLiteral("Estoque insuficiente"));
    }
    EXPECT_EQ(DialogosEmTransacao(), antes + 1);
    EXPECT_TRUE(UltimoDialogoEmTransacao().contains(QStringLiteral("Estoque insuficiente")))
        << UltimoDialogoEmTransacao().toStdString();
}

} // namespace
