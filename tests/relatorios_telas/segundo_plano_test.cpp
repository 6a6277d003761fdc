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
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
        // the statement under way ends only now: what it read is dropped
        if (n == 20)
            Soltar();
    });
    f.BotaoGerar()->click();
    t.stop();
    EXPECT_TRUE(cancelou);
    EXPECT_GE(tiques, 20);
    EXPECT_TRUE(previas.isEmpty()) << previas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialogos.Textos().isEmpty()) << "a cancel is no error";
    EXPECT_EQ(dm->Cancelamento, nullptr);

    // the next run is not cancelled by the last one
    f.BotaoGerar()->click();
    EXPECT_EQ(previas, QStringList{QStringLiteral("frxProdutoMesaPorVendedorDetalhado")});
    EXPECT_EQ(linhas, 2);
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
