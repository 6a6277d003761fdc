// The server drops the program's connection in the middle of a payment and
// of a till close (the backend ends itself from a trigger, once, as a
// restart does): nothing of the operation is left, the operator reads why in
// Portuguese, and the next operation runs on the reconnected connection.
#include "pagamento/conta/fixture.h"
#include "pagamento/caixa/caixa_restaurante.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;

// Screens for a close with nobody at the till: the count is confirmed, printing does nothing and
// both choosers return 0.
struct Telas : ITelasCaixa {
    QStringList mensagens;
    void Mensagem(const QString& t) override { mensagens << t; }
    int SelecionarCaixa() override { return 0; }
    int SelecionarOperador() override { return 0; }
    bool ConferirFechamento(int) override { return true; }
    void ExecutarSuprimento() override {}
    void SangriaFechamentoGravada(int, bool) override {}
    void ImprimirFechamentoOperador(int, bool) override {}
    void EncerrarPrograma() override {}
};

class ConexaoPerdida : public teste_conta::ContaTeste {
protected:
    // The next row written into `tabela` ends this session's backend.
    void derrubarAoGravar(const char* tabela) {
        // The counter is a sequence because a rollback does not undo nextval. The first write
        // draws 1 and ends the session; the retry draws 2 and passes. A counter kept in a table
        // would go back with the aborted transaction and cut the retry too.
        conn().executar(QStringLiteral("create sequence if not exists derrubar_uma_vez"));
        // pg_terminate_backend only sends a signal; the sleep keeps the trigger from returning
        // before the session has acted on it.
        conn().executar(QStringLiteral(
            "create or replace function derrubar() returns trigger language plpgsql as $$ begin "
            "  if nextval('derrubar_uma_vez') = 1 then perform pg_terminate_backend(pg_backend_pid()); "
            "  perform pg_sleep(5); end if; return new; end $$"));
        conn().executar(QStringLiteral("create trigger derrubar before insert or update on %1 for each row "
                                       "execute function derrubar()")
                            .arg(QLatin1String(tabela)));
    }
    // Counts on the other connection, which stays alive when conn() is dropped and sees only
    // committed rows. It also leaves the reconnection to the operation under test.
    int contar(const QString& sql) { return outra->executar(sql).unicoValor().toInt(); }
    void SetUp() override {
        ContaTeste::SetUp();
        outra = banco().novaConexao();
    }
    void TearDown() override {
        // Closed first, so this second session is gone before the base class tears down.
        outra.reset();
        ContaTeste::TearDown();
    }
    std::unique_ptr<bd::Conexao> outra; // another terminal looking at what was written
};

TEST_F(ConexaoPerdida, pagamentoCortadoNoMeioNaoDeixaNadaEOProximoPassa) {
    const int pedido = mesaCom(1, 80);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    // Makes the cash payment write to livrocaixa too; otherwise the trigger on that table would
    // not fire.
    conn().executar(QStringLiteral("update formapagamento set restlivrocaixa = true, codplanodecontascaixa = 3"));
    const int parciaisAntes = contar(QStringLiteral("select count(*) from pagamentoparcial"));
    // Cutting the payment at its livrocaixa row shows whether the pagamentoparcial row goes with
    // it, which requires both to be in one transaction.
    derrubarAoGravar("livrocaixa");
    QString msg;
    EXPECT_EQ(pg->InserirPagamentoV2(teste_conta::Dinheiro, R("10"), nullptr, msg), 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("Sem conexão com o banco de dados"))) << msg.toStdString();
    // Words from the server's error text and from the SQL: finding one would mean that the raw
    // error had reached the operator.
    for (const char* tecnico : {"server", "terminating", "Comando", "insert", "SQLSTATE"})
        EXPECT_FALSE(msg.contains(QLatin1String(tecnico))) << msg.toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pagamentoparcial")), parciaisAntes);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from livrocaixa")), 0);
    EXPECT_TRUE(gavetas.isEmpty()) << "no drawer for a payment that is not there";

    // the operator tries again: the connection comes back and the payment lands whole
    EXPECT_GT(pg->InserirPagamentoV2(teste_conta::Dinheiro, R("10"), nullptr, msg), 0) << msg.toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pagamentoparcial where not cancelado")), parciaisAntes + 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from livrocaixa")), 1);
    EXPECT_FALSE(conn().perdida());
}

TEST_F(ConexaoPerdida, fechamentoDeCaixaCortadoNoMeioDeixaOMovimentoAbertoEOProximoFecha) {
    Telas telas;
    TCaixaRestaurante cx(conn(), &telas);
    cx.CodCaixa = teste_conta::Caixa;
    cx.CodFuncionario = 1;
    // Cash in the till makes a closing withdrawal due. With an empty drawer no such row is
    // written, and the check for zero fechamento rows would prove nothing.
    conn().executar(QStringLiteral("insert into operadordecaixa (codmovimentoacumulado, tipo, valoroperacao, "
                                   "fechamento) values (10, 'Suprimento', 50, false)"));
    derrubarAoGravar("caixa");
    QString motivo;
    EXPECT_FALSE(cx.FecharMovimento(false, &motivo));
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("O movimento continua aberto: Sem conexão com o banco de dados")))
        << motivo.toStdString();
    EXPECT_FALSE(motivo.contains(QStringLiteral("server"))) << motivo.toStdString();
    EXPECT_FALSE(motivo.contains(QStringLiteral("update"))) << motivo.toStdString();
    // nothing half-written: the movement open, no closing withdrawal, the till still open
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimentoacumulado where codmovimentoacumulado = 10 "
                                    "and datafinal is null")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from operadordecaixa where fechamento")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where codcaixa = 1 and operadoraberto "
                                    "and codmovimentoacumulado = 10")), 1);

    EXPECT_TRUE(cx.FecharMovimento(false, &motivo)) << motivo.toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimentoacumulado where codmovimentoacumulado = 10 "
                                    "and datafinal is not null")), 1);
    // Exactly one: the attempt that was cut left no withdrawal for the second close to double.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from operadordecaixa where fechamento and tipo = 'Sangria'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa where codcaixa = 1 and not operadoraberto")), 1);
}

TEST_F(ConexaoPerdida, fechamentoEsperandoORegistroDeOutroTerminalTerminaNoTempoLimiteComAMensagem) {
    // A copy of the fixture's parameters, so the one-second lock limit applies to this terminal
    // alone and conn() keeps its own.
    bd::ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 1;
    bd::Conexao terminal(p);
    Telas telas;
    TCaixaRestaurante cx(terminal, &telas);
    cx.CodCaixa = teste_conta::Caixa;
    cx.CodFuncionario = 1;
    // another terminal holds the till's row in a transaction it left open
    bd::Transacao preso(*outra);
    // FOR UPDATE holds the row until preso ends, so the close on the other connection can only
    // wait for it.
    outra->executar(QStringLiteral("select * from caixa where codcaixa = 1 for update"));
    QElapsedTimer t;
    t.start();
    QString motivo;
    EXPECT_FALSE(cx.FecharMovimento(false, &motivo));
    // Five seconds leaves room above the one-second limit on a slow machine and still tells a wait
    // cut by that limit from a much longer one.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(motivo, QStringLiteral("O movimento continua aberto: Outro terminal está usando este registro. "
                                     "Tente de novo em instantes."));
    // Frees the row. The same till object closes next, so the timed-out attempt must have left its
    // connection usable and the movement open.
    preso.desfazer();
    EXPECT_TRUE(cx.FecharMovimento(false, &motivo)) << motivo.toStdString();
}

} // namespace
} // namespace mesalto::pagamento::caixa
