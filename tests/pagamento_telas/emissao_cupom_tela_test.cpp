// The receipt emission window: each outcome as a user sees it, and the
// generation running on a worker while the window keeps painting and refuses
// to close.
#include "fixture.h"
#include "retrato.h"

#include "controles/cards/botao.h"
#include "controles/grid/progresso.h"
#include "pagamento/nfce/reserva_emissao.h"
#include "pagamento_telas/emissao_cupom_rest_v2.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>

namespace mesalto::pagamento_telas::teste {
namespace {

using nfce::TEtapaNFCe;

// Drives the receipt emission window end to end against a real database, with the generator and
// the printer replaced by lambdas. A test picks the outcome through gerador(), opens the window
// with abrir(), waits in terminou(), then reads the widgets, the rules object and the database.
// The generator runs on a worker thread and the checks on the test thread, so the two meet through
// the progress callback, the rows written, the portao semaphore and one atomic. The generator hook
// has to be set before abrir(), because the window emits without further prompting.
class JanelaEmissaoTeste : public TelaPagamentoTeste {
protected:
    // The base fixture comes first because conn() is used right after it. Register 1 is pointed at
    // series row 7, the same pair (1, 7) that the generators write into venda.
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        FonteDosRetratos();
        conn().executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie) values (7, '65', '1')"));
        conn().executar(QStringLiteral("update caixa set codmodeloserie = 7 where codcaixa = 1"));
        escolha.Consumidor = QStringLiteral("CPF 529.982.247-25");
        escolha.NomeConsumidor = QStringLiteral("Rita");
        escolha.Caixa = QString::fromUtf8("caixa 1 · série 1");
        ImpressorCupomV2 = [this](int v) {
            // Recorded before the possible throw, so impressos counts print attempts and not
            // printed receipts: a dead printer still leaves one entry.
            impressos << v;
            // the printing routine's own sentence, as the program's printer throws it
            if (!erroImpressora.isEmpty())
                throw erros::ErroOperador("{motivo}", {{"motivo", erroImpressora}});
            // The name returned here is the one the window puts in its notice, "Cupom impresso na
            // Caixa Bar."
            return QStringLiteral("Caixa Bar");
        };
    }
    // The window goes first, while the hooks and the base fixture it works with still exist. The
    // hooks are then emptied because their lambdas hold pointers to this fixture or references to
    // a test's locals.
    void TearDown() override {
        w.reset();
        GeradorCupomV2 = nullptr;
        ImpressorCupomV2 = nullptr;
        TelaPagamentoTeste::TearDown();
    }
    // A generator as the issue behaves, on a connection of its own (it runs
    // on the worker): the sale, then the NFC-e row with `status`, then the
    // reason thrown (the authority's refusal with `recusa`).
    void gerador(const QString& status, bool venda, const QString& erro = {}, bool contingencia = false,
                 bool recusa = false) {
        // Read on the test thread and copied into the lambda, so the worker opens its own
        // connection and does not touch conn().
        const auto p = conn().parametros();
        // The arguments are captured by value because the lambda runs after gerador() has
        // returned. Members are reached through this, so portao is read when the generator runs,
        // not when it is installed.
        GeradorCupomV2 = [=, this](TOrigemCupomV2, int pedido, int, const QString&, const QString&,
                                   const nfce::TProgressoNFCe& progresso) {
            threadDoGerador = QThread::currentThread();
            bd::Conexao c(p);
            progresso(TEtapaNFCe::enVenda, QStringLiteral("Gerando a venda da mesa"));
            // An order without a sale reads as 0. On a retry this finds the sale linked by the
            // earlier run, so no second one is inserted even with venda true.
            int v = c.executar(QStringLiteral("select coalesce(codvenda, 0) from pedido where codpedido = :p"),
                               {{QStringLiteral("p"), pedido}})
                        .unicoValor()
                        .toInt();
            if (venda && v == 0) {
                v = c.executar(QStringLiteral("insert into venda (codcaixa, codmodeloserie, numeronf) "
                                              "values (1, 7, 321) returning codvenda"))
                        .unicoValor()
                        .toInt();
                c.executar(QStringLiteral("update pedido set codvenda = :v where codpedido = :p"),
                           {{QStringLiteral("v"), v}, {QStringLiteral("p"), pedido}});
                progresso(TEtapaNFCe::enGerando, QString::fromUtf8("NFC-e nº 321 gerada"));
                progresso(TEtapaNFCe::enTransmitindo, QStringLiteral("Enviando a NFC-e para a SEFAZ"));
                // The gate sits after the sending step is announced and only on the path that
                // creates the sale. With portao null the generator runs straight through;
                // otherwise the worker blocks here until the test releases a permit.
                if (portao)
                    portao->acquire();
            }
            if (contingencia)
                c.executar(QStringLiteral("update caixa set emcontigencia = true where codcaixa = 1"));
            // The NFC-e row needs a sale to belong to. An empty status leaves the sale without a
            // row, which is how the no-answer and rejected cases are built.
            if (v > 0 && !status.isEmpty())
                c.executar(QStringLiteral("insert into nfce (codvenda, status, xmotivo, nprot, dhrecibo) values "
                                          "(:v, :s, 'Autorizado o uso da NF-e', '135260000012345', "
                                          "'2026-12-18 20:41')"),
                           {{QStringLiteral("v"), v}, {QStringLiteral("s"), status}});
            // Tested before the generic error because a rejection also carries text in erro; in
            // the other order it would leave as a plain runtime_error and lose its type.
            if (recusa)
                throw nfce::RejeicaoSefaz(778, erro);
            if (!erro.isEmpty())
                throw std::runtime_error(erro.toStdString());
        };
    }
    // The reference belongs to w and dies with w.reset() or the next abrir(). The arguments
    // describe table 1 for every order, whichever table the order was opened on.
    TFEmissaoCupomRestV2& abrir(int pedido) {
        w = std::make_unique<TFEmissaoCupomRestV2>(conn());
        w->Preparar(TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 1"), 80, escolha);
        w->show();
        return *w;
    }
    // Waits for the end of the emission running now.
    bool terminou() {
        return EsperarAte([this] {
            return w->Regras()->Retorno().Estado != TEstadoCupomV2::ecEmitindo && !w->Emitindo();
        });
    }
    // Sent straight to the window, so the result does not depend on which widget has the focus.
    // The second call lets queued events run before the test looks at the window.
    void teclar(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &e);
        QCoreApplication::processEvents();
    }

    TEscolhaCupomV2 escolha;
    std::unique_ptr<TFEmissaoCupomRestV2> w;
    QList<int> impressos;
    QString erroImpressora;
    // Not owned: it points to a semaphore local to the test, and null means no gate.
    QSemaphore* portao = nullptr;
    // Atomic because the worker writes it and the test thread reads it.
    std::atomic<QThread*> threadDoGerador{nullptr};
};

// The five outcomes, each pictured: title and its colour, the message box,
// the steps, the note and the two footer buttons.
TEST_F(JanelaEmissaoTeste, CadaResultadoComoOOperadorVe) {
    // The status column also decides the expected printing and result: a filled one means issued
    // and printed once, an empty one means failed and not printed.
    struct Caso {
        const char* nome;
        const char* status;
        bool venda, contingencia;
        const char* erro;
        const char* titulo;
        QColor cor;
        bool mensagem, passos;
        const char* esquerdo;
        const char* direito;
        const char* trecho; // of the note, or of the message box when there is no note
    } casos[] = {
        {"emissao_autorizada", "Transmitida", true, false, "", "Cupom autorizado",
         controles::ParaQColor(controles::Paleta.Sucesso), false, true, "Reimprimir  (F8)", "OK",
         "CPF 529.982.247-25 · Rita. Para outra via, Reimprimir."},
        {"emissao_contingencia", "Contingência", true, false, "", "Cupom emitido em contingência",
         QColor(QStringLiteral("#8A4500")), true, true, "Imprimir  (F8)", "OK", "saiu offline"},
        {"emissao_sem_resposta", "", true, true, "", "A SEFAZ não respondeu",
         QColor(QStringLiteral("#8A4500")), true, true, "Fechar", "Emitir em contingência",
         "O caixa entrou em contingência e a venda"},
        {"emissao_rejeitada", "", true, false, "Rejeicao: Informado NCM inexistente", "A SEFAZ rejeitou o cupom",
         controles::ParaQColor(controles::Paleta.Erro), true, false, "Fechar", "Tentar de novo",
         "ficou gravada, sem cupom. Depois de corrigir, tente de novo aqui ou pela Reabrir mesa."},
        {"emissao_sem_venda", "", false, false, "Produto 2 sem NCM", "O cupom não foi gerado",
         controles::ParaQColor(controles::Paleta.Erro), true, false, "Fechar", "Tentar de novo",
         "A venda não chegou a ser gerada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The no-answer case switches the register to contingency, and without this reset the
        // cases after it would start in that state.
        conn().executar(QStringLiteral("update caixa set emcontigencia = false"));
        impressos.clear();
        // The position in the array gives each case its own table: the first uses table 1, the
        // fifth table 5.
        const int pedido = mesaCom(1 + int(&c - casos), 80);
        // The rejection is chosen by the case's name, so renaming "emissao_rejeitada" in the table
        // has to be matched here.
        gerador(QString::fromUtf8(c.status), c.venda, QString::fromUtf8(c.erro), c.contingencia,
                QString::fromUtf8(c.nome) == QLatin1String("emissao_rejeitada"));
        auto& j = abrir(pedido);
        ASSERT_TRUE(terminou());
        EXPECT_EQ(j.TituloCabecalho()->text(), QString::fromUtf8(c.titulo));
        // QColor::name() gives lower-case hex, so "#8A4500" is searched for as "#8a4500" and the
        // style sheet has to spell it that way.
        EXPECT_TRUE(j.TituloCabecalho()->styleSheet().contains(c.cor.name())) << j.TituloCabecalho()->styleSheet().toStdString();
        EXPECT_EQ(j.CaixaMensagem()->isVisible(), c.mensagem);
        EXPECT_EQ(j.PainelPasso(1)->isVisible(), c.passos);
        EXPECT_FALSE(j.Barra()->isVisible());
        EXPECT_EQ(j.BotaoEsquerdo()->Texto(), QString::fromUtf8(c.esquerdo));
        EXPECT_EQ(j.BotaoDireito()->Texto(), QString::fromUtf8(c.direito));
        EXPECT_TRUE(j.BotaoEsquerdo()->isVisible() && j.BotaoDireito()->isVisible());
        const QString onde = j.Nota()->isVisible() ? j.Nota()->text() : j.CaixaMensagem()->text();
        EXPECT_TRUE(onde.contains(QString::fromUtf8(c.trecho))) << onde.toStdString();
        if (c.passos) {
            EXPECT_TRUE(j.TituloPasso(1)->text() == QStringLiteral("Venda gerada"));
        }
        // Printed by itself once, and only when issued.
        EXPECT_EQ(impressos.size(), QString::fromUtf8(c.status).isEmpty() ? 0 : 1);
        EXPECT_EQ(j.Regras()->Resultado(), QString::fromUtf8(c.status).isEmpty() ? TResultadoCupomV2::rcFalhou
                                                                                 : TResultadoCupomV2::rcEmitido);
        Retratar(&j, QString::fromLatin1(c.nome));
        // Destroys the window before the next case replaces the generator and the rows; j is
        // dangling from here on.
        w.reset();
    }
}

// Another terminal is issuing the sale's receipt: the window says so, keeps
// the sale step done and offers Fechar and the retry; nothing is printed.
TEST_F(JanelaEmissaoTeste, OutroTerminalEmitindoComoOOperadorVe) {
    const int pedido = mesaCom(1, 80);
    const auto p = conn().parametros();
    // the other terminal's session holds the sale while it issues
    auto outro = banco().novaConexao();
    GeradorCupomV2 = [p, &outro](TOrigemCupomV2, int ped, int, const QString&, const QString&,
                                 const nfce::TProgressoNFCe& progresso) {
        bd::Conexao c(p);
        progresso(TEtapaNFCe::enVenda, QStringLiteral("Gerando a venda da mesa"));
        const int v = c.executar(QStringLiteral("insert into venda (codcaixa, codmodeloserie, numeronf) "
                                                "values (1, 7, 321) returning codvenda"))
                          .unicoValor()
                          .toInt();
        c.executar(QStringLiteral("update pedido set codvenda = :v where codpedido = :p"),
                   {{QStringLiteral("v"), v}, {QStringLiteral("p"), ped}});
        // The casts select the two-integer form of the lock: the shared NFC-e key plus the sale
        // number. Nobody else holds that pair for a new sale, so the call returns at once.
        outro->executar(QStringLiteral("select pg_advisory_lock(cast(:k as integer), cast(:v as integer))"),
                        {{QStringLiteral("k"), nfce::ChaveReservaNFCe}, {QStringLiteral("v"), v}});
        c.executar(QStringLiteral("insert into nfce_envio (codvenda) values (:v)"), {{QStringLiteral("v"), v}});
        throw nfce::EmissaoEmOutroTerminal(v);
    };
    auto& j = abrir(pedido);
    // Waiting here also keeps outro alive while the worker's lambda, which captured it by
    // reference, is using it.
    ASSERT_TRUE(terminou());
    EXPECT_EQ(j.TituloCabecalho()->text(), QString::fromUtf8("Cupom em emissão em outro terminal"));
    EXPECT_TRUE(j.TituloCabecalho()->styleSheet().contains(QColor(QStringLiteral("#8A4500")).name()));
    EXPECT_TRUE(j.CaixaMensagem()->isVisible());
    EXPECT_TRUE(j.CaixaMensagem()->text().contains(QString::fromUtf8("Outro terminal está emitindo a NFC-e da venda")))
        << j.CaixaMensagem()->text().toStdString();
    EXPECT_TRUE(j.PainelPasso(1)->isVisible());
    EXPECT_EQ(j.TituloPasso(1)->text(), QStringLiteral("Venda gerada"));
    EXPECT_EQ(j.TituloPasso(2)->text(), QStringLiteral("NFC-e em outro terminal"));
    EXPECT_FALSE(j.Nota()->isVisible());
    EXPECT_EQ(j.BotaoEsquerdo()->Texto(), QStringLiteral("Fechar"));
    EXPECT_EQ(j.BotaoDireito()->Texto(), QStringLiteral("Tentar de novo"));
    EXPECT_TRUE(impressos.isEmpty());
    Retratar(&j, QStringLiteral("emissao_outro_terminal"));
}

// The authority is slow: the window paints the progress meanwhile, the
// generation is on another thread, and neither Esc, F8 nor the close button
// close it; afterwards Enter retries and Esc closes with OK.
TEST_F(JanelaEmissaoTeste, EnquantoEmiteATelaPintaENaoFecha) {
    // With automatic printing off, the only entry that can reach impressos is the one caused by F8
    // at the end.
    conn().executar(QStringLiteral("update configuracao2 set rest_imprimir_venda_automaticamente = false"));
    QSemaphore sefaz;
    portao = &sefaz;
    const int pedido = mesaCom(1, 80);
    // No status, no error and contingency on: once released, the run ends with a sale, no NFC-e
    // row and the register offline, which the window reports as no answer.
    gerador(QString(), true, QString(), true);
    auto& j = abrir(pedido);
    // This text is announced just before the gate, so from here the emission cannot finish until
    // the test releases it. threadDoGerador was stored before the first progress call and is
    // already set.
    ASSERT_TRUE(EsperarAte([&] { return j.TituloPasso(3)->text() == QStringLiteral("Enviando a NFC-e para a SEFAZ"); }));
    EXPECT_NE(threadDoGerador.load(), QThread::currentThread());
    EXPECT_TRUE(j.Emitindo());
    EXPECT_EQ(j.TituloCabecalho()->text(), QStringLiteral("Emitindo o cupom fiscal"));
    EXPECT_DOUBLE_EQ(j.Barra()->Valor(), 5);  // 2 x 3 - 1 of 6
    EXPECT_TRUE(j.Barra()->isVisible());
    EXPECT_EQ(j.Dica()->text(), QString::fromUtf8("Não feche o sistema: a SEFAZ costuma responder em poucos segundos."));
    EXPECT_EQ(j.TituloPasso(2)->text(), QString::fromUtf8("NFC-e nº 321 gerada"));
    EXPECT_FALSE(j.TempoPasso(1)->text().isEmpty());  // step 1 done: its time shows
    EXPECT_FALSE(j.BotaoEsquerdo()->isVisible() || j.BotaoDireito()->isVisible());
    Retratar(&j, QStringLiteral("emissao_em_andamento"));
    for (int k : {Qt::Key_Escape, Qt::Key_F8, Qt::Key_Return})
        teclar(k);
    // The two programmatic ways out of a dialog are tried as well as the keys, since each could
    // close it on its own.
    j.reject();
    j.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(impressos.isEmpty());

    sefaz.release();
    ASSERT_TRUE(terminou());
    EXPECT_EQ(j.TituloCabecalho()->text(), QString::fromUtf8("A SEFAZ não respondeu"));
    // Enter runs it again; this time the offline receipt is stored.
    gerador(QString::fromUtf8("Contingência"), false);
    sefaz.release();
    teclar(Qt::Key_Return);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(j.TituloCabecalho()->text(), QString::fromUtf8("Cupom emitido em contingência"));
    EXPECT_TRUE(impressos.isEmpty());  // automatic printing is off
    teclar(Qt::Key_F8);
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(j.UltimoAviso(), QStringLiteral("Cupom impresso na Caixa Bar."));
    teclar(Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    // A plain QDialog answers Esc with Rejected; here the receipt was issued, so Esc has to count
    // as OK.
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
    EXPECT_EQ(j.Regras()->Resultado(), TResultadoCupomV2::rcEmitido);
}

// A dead printer: the operator is told why, the sale and its receipt stay.
TEST_F(JanelaEmissaoTeste, ImpressoraMortaDizOMotivoEGuardaAVenda) {
    erroImpressora = QStringLiteral("A impressora Caixa Bar está parada.");
    const int pedido = mesaCom(1, 80);
    gerador(QStringLiteral("Transmitida"), true);
    auto& j = abrir(pedido);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(j.TituloCabecalho()->text(), QStringLiteral("Cupom autorizado"));
    // One attempt, which failed: the window does not try again by itself.
    EXPECT_EQ(impressos.size(), 1);
    ASSERT_FALSE(dialogos.log.isEmpty());
    // The logged dialog reads as kind, title, headline and reason, separated by bars. The reason
    // must be the printer's own sentence, unchanged.
    EXPECT_TRUE(dialogos.log.last().startsWith(QString::fromUtf8(
        "informar|Cupom fiscal|O cupom não foi impresso.|A impressora Caixa Bar está parada.")))
        << dialogos.log.last().toStdString();
    EXPECT_GT(valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              0);
    // The result speaks of the receipt, not of the paper: a failed print still counts as issued.
    EXPECT_EQ(j.Regras()->Resultado(), TResultadoCupomV2::rcEmitido);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
