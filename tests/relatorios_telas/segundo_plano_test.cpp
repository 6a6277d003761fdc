// A report's statements run off the screen's thread: while they wait (here on
// a table another session holds) the screen's timers keep ticking, the
// preview comes on the screen's thread with every row, and "Cancelar" on the
// progress stops the run and shows nothing.
#include "relatorios_telas/periodo_telas.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/dm_relatorio_rest.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"
#include "apoio_telas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace mesalto::relatorios {
namespace {

using telas_teste::Mostrar;

class RelatorioForaDaTela : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        for (const char* sql : {
                 "insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '12.345.678/0001-90')",
                 "insert into funcionario (codfuncionario, nome) values (903, 'CARLOS')",
                 "insert into vendedor (codvendedor, nome, codfuncionario) values (13, 'CARLOS', 903)",
                 "insert into produto (codproduto, descricao) values (1, 'PIZZA'), (2, 'SUCO')",
                 "insert into pedido (codpedido, fechado, cancelado, datahorafechamento, valortotalgeral) values "
                 "(1, true, false, '2026-03-02 20:00', 100)",
                 "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
                 "sequenciaacrescimo, rodizio) values (1, 1, 13, 2, 80, 'Válido', 0, false), "
                 "(1, 2, 13, 1, 20, 'Válido', 0, false)"})
            conn().executar(QString::fromUtf8(sql));
        dm = std::make_unique<TDMRelatorioRest>(conn());
        dm->Visualizar = [this](relatorio::Relatorio& r) {
            previas << r.nome();
            previaNaTela = QThread::currentThread() == QApplication::instance()->thread();
            linhas = dm->Conjunto(QStringLiteral("QProdutoMesaPorVendedorDetalhado")).RecordCount();
        };
        outra = std::make_unique<bd::Conexao>(banco().parametros());
    }
    void TearDown() override {
        bloqueio.reset();
        outra.reset();
        dm.reset();
        TesteComBanco::TearDown();
    }
    // Another session holds the items' table until soltar().
    void Prender() {
        bloqueio = std::make_unique<bd::Transacao>(*outra);
        outra->executar(QStringLiteral("lock table produtopedido in access exclusive mode"));
    }
    void Soltar() { bloqueio.reset(); }
    void Preparar(TFRelProdutoMesaProVendedor& f) {
        Mostrar(&f);
        f.Inicio()->setText(QStringLiteral("01/03/2026 00:00:00"));
        f.Fim()->setText(QStringLiteral("31/03/2026 23:59:59"));
        f.Detalhado()->setChecked(true);
    }
    // A timer of the screen, calling `aoTicar(tique)` every 10 ms.
    void Relogio(QTimer& t, std::function<void(int)> aoTicar) {
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [this, aoTicar] { aoTicar(++tiques); });
        t.start();
    }

    std::unique_ptr<TDMRelatorioRest> dm;
    std::unique_ptr<bd::Conexao> outra;
    std::unique_ptr<bd::Transacao> bloqueio;
    QStringList previas;
    bool previaNaTela = false;
    int linhas = -1;
    int tiques = 0;
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo{&dialogos};
};

TEST_F(RelatorioForaDaTela, ATelaSegueTicandoEnquantoAsConsultasEsperam) {
    TFRelProdutoMesaProVendedor f(conn(), *dm);
    Preparar(f);
    Prender();
    int soltoEm = 0;
    QTimer t;
    Relogio(t, [&](int n) {
        if (n == 25 && bloqueio) {
            soltoEm = n;
            Soltar();
        }
    });
    f.BotaoGerar()->click();
    t.stop();
    EXPECT_EQ(soltoEm, 25) << "the screen's timer stopped while the statements waited";
    EXPECT_GE(tiques, 25);
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoMesaPorVendedorDetalhado")});
    EXPECT_TRUE(previaNaTela);
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(RelatorioForaDaTela, CancelarParaENaoMostraNada) {
    TFRelProdutoMesaProVendedor f(conn(), *dm);
    Preparar(f);
    Prender();
    bool cancelou = false;
    QTimer t;
    Relogio(t, [&](int n) {
        if (n == 10) {
            auto* p = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr) << "no progress while the statements run";
            for (auto* b : p->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar")) {
                    b->click();
                    cancelou = true;
                }
        }
    });
    f.BotaoGerar()->click();
    t.stop();
    EXPECT_TRUE(cancelou);
    EXPECT_GE(tiques, 10);
    EXPECT_TRUE(previas.isEmpty()) << previas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << "a cancel is no error";
    EXPECT_EQ(dm->Cancelamento, nullptr);

    // the next run is not cancelled by the last one
    Soltar();
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoMesaPorVendedorDetalhado")});
    EXPECT_EQ(linhas, 2);
}

// "Cancelar" while a statement waits for a lock another terminal holds (and
// would hold past every limit): the server stops the statement, the run ends
// while the lock is still held, with no message, and the reports' session
// has nothing left running; asked again once the lock is gone, it reports.
TEST_F(RelatorioForaDaTela, CancelarParaOComandoNoServidorEASessaoServeAoProximo) {
    // The reports' own session, which waits for a lock without limit.
    bd::ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 0;
    p.tempoLimiteComandoSeg = 3600;
    p.aplicacao = QStringLiteral("RelatoriosProprios");
    bd::Conexao propria(p);
    TDMRelatorioRest dmProprio(propria);
    dmProprio.Visualizar = [&](relatorio::Relatorio& r) {
        previas << r.nome();
        linhas = dmProprio.Conjunto(QStringLiteral("QProdutoMesaPorVendedorDetalhado")).RecordCount();
    };
    // watched from outside any transaction (one caches what it reads of pg_stat_activity)
    bd::Conexao vigia(banco().parametros());
    const auto sessao = [&](const char* campo) {
        return vigia.executar(QStringLiteral("select %1 from pg_stat_activity where application_name = "
                                              "'RelatoriosProprios'")
                                   .arg(QLatin1String(campo)))
            .unicoValor()
            .toString();
    };
    TFRelProdutoMesaProVendedor f(propria, dmProprio);
    Preparar(f);
    Prender();
    bool cancelou = false, esperavaOBloqueio = false, soltouPorFalta = false;
    QTimer t;
    Relogio(t, [&](int n) {
        // the statement waits for the lock, then "Cancelar"
        if (!cancelou && n >= 5 && sessao("wait_event_type") == QLatin1String("Lock")) {
            esperavaOBloqueio = true;
            auto* pr = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pr, nullptr) << "no progress while the statements run";
            for (auto* b : pr->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar")) {
                    b->click();
                    cancelou = true;
                }
        }
        // a cancel that never reached the server would wait for ever
        if (n == 3000 && bloqueio) {
            soltouPorFalta = true;
            Soltar();
        }
    });
    f.BotaoGerar()->click();
    t.stop();
    EXPECT_TRUE(esperavaOBloqueio);
    EXPECT_TRUE(cancelou);
    EXPECT_FALSE(soltouPorFalta) << "the statement ran until the lock was let go";
    EXPECT_TRUE(bloqueio != nullptr) << "the run ended only when the lock went";
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(QStringLiteral(" | ")).toStdString();
    // Nothing of it runs at the server any more: the session is idle.
    EXPECT_EQ(sessao("state"), QStringLiteral("idle")) << sessao("query").toStdString();
    EXPECT_EQ(propria.executar(QStringLiteral("select 1")).unicoValor().toInt(), 1);

    // Asked again on the same session, once the other terminal lets go.
    Soltar();
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoMesaPorVendedorDetalhado")});
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(QStringLiteral(" | ")).toStdString();
}

// "Cancelar" while the server process of the reports' session is stalled (it
// stops, so it neither answers nor heeds the cancel): the run ends within
// seconds with no message, and the next "Gerar" runs at once on a new,
// free session while that process is still stopped; once it resumes it
// finds its session gone and ends.
TEST_F(RelatorioForaDaTela, CancelarComOProcessoDoServidorParadoDeixaOProximoGerarNumaSessaoLivre) {
    bd::ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 0;
    p.tempoLimiteComandoSeg = 3600;
    p.aplicacao = QStringLiteral("RelatoriosParados");
    bd::Conexao propria(p);
    TDMRelatorioRest dmProprio(propria);
    dmProprio.Visualizar = [&](relatorio::Relatorio& r) {
        previas << r.nome();
        linhas = dmProprio.Conjunto(QStringLiteral("QProdutoMesaPorVendedorDetalhado")).RecordCount();
    };
    bd::Conexao vigia(banco().parametros());
    const int pid = propria.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
    const auto esperandoTrava = [&] {
        return vigia
                   .executar(QStringLiteral("select count(*) from pg_stat_activity where pid = :p and "
                                            "wait_event_type = 'Lock'"),
                             {{QStringLiteral("p"), pid}})
                   .unicoValor()
                   .toInt() == 1;
    };
    // the stopped process resumes however the test ends
    struct Retomar {
        int pid;
        bool parado = false;
        void parar() { parado = ::kill(pid_t(pid), SIGSTOP) == 0; }
        void retomar() {
            if (parado)
                ::kill(pid_t(pid), SIGCONT);
            parado = false;
        }
        ~Retomar() { retomar(); }
    } processo{pid};
    TFRelProdutoMesaProVendedor f(propria, dmProprio);
    Preparar(f);
    Prender();
    bool cancelou = false, semSinal = false;
    QElapsedTimer desdeOCancelar;
    QTimer t;
    Relogio(t, [&](int n) {
        if (!processo.parado && !semSinal && n >= 5 && esperandoTrava()) {
            processo.parar();
            semSinal = !processo.parado;
        }
        if (processo.parado && !cancelou) {
            auto* pr = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pr, nullptr) << "no progress while the statements run";
            for (auto* b : pr->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar")) {
                    b->click();
                    cancelou = true;
                    desdeOCancelar.start();
                }
        }
        // a run that waits for the stopped process would wait for ever
        if (n == 3000 || semSinal) {
            processo.retomar();
            Soltar();
        }
    });
    f.BotaoGerar()->click();
    t.stop();
    if (semSinal)
        GTEST_SKIP() << "this user cannot stop the server's process";
    ASSERT_TRUE(cancelou);
    EXPECT_LT(desdeOCancelar.elapsed(), 5000);
    EXPECT_TRUE(processo.parado) << "the run ended only when the process went on";
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(QStringLiteral(" | ")).toStdString();

    // with the old process still stopped, asked again: at once, on a new session
    Soltar();
    QElapsedTimer segunda;
    segunda.start();
    f.BotaoGerar()->click();
    EXPECT_LT(segunda.elapsed(), 5000);
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoMesaPorVendedorDetalhado")});
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << dialogos.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(propria.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt(), pid);

    processo.retomar();
    bool foi = false;
    for (int i = 0; i < 500 && !foi; ++i, QThread::msleep(10))
        foi = vigia.executar(QStringLiteral("select count(*) from pg_stat_activity where pid = :p"),
                             {{QStringLiteral("p"), pid}})
                  .unicoValor()
                  .toInt() == 0;
    EXPECT_TRUE(foi) << "the resumed process keeps a session nobody holds";
}

// A fault of the run on the worker reaches the operator on the screen's
// thread as a sentence, and nothing is shown.
TEST_F(RelatorioForaDaTela, ErroDaConsultaViraMensagemSemPrevia) {
    TFRelProdutoMesaProVendedor f(conn(), *dm);
    Preparar(f);
    conn().executar(QStringLiteral("alter table produtopedido rename to produtopedido_fora"));
    f.BotaoGerar()->click();
    EXPECT_TRUE(previas.isEmpty());
    ASSERT_FALSE(dialogos.Textos().isEmpty());
    const QString texto = dialogos.Ultimo();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("O relatório não foi gerado."))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("produtopedido"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("select"), Qt::CaseInsensitive)) << texto.toStdString();
}

} // namespace
} // namespace mesalto::relatorios
