/*
 * Drives TCaixaRestaurante against a PostgreSQL database and checks the rows it leaves and the
 * messages it gives, from the cash balance of one movement to closes that race with payments. The
 * tests seed tables through conn(), call the till object, then read back with valor() or from the
 * recording screens. Movement 10 on till 1 is the starting state, so a newly opened movement is
 * recognised by a higher number. The concurrent tests give each thread its own connection, because
 * the till row's lock works between database sessions.
 */
#include "pagamento/caixa/caixa_restaurante.h"
#include "domain/venda/caixa.h"
#include "pagamento/conta/fixture.h"

#include "plataforma/nucleo/relogio.h"
#include "shell/arquivo_ini.h"

#include <QFile>
#include <atomic>
#include <thread>

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;

// Answers the till's questions from plain fields and records its calls, so a test plays the
// operator by setting caixa, operador or conferir beforehand. Zero in either chooser field means
// that nothing was picked.
struct TelasGravadas : ITelasCaixa {
    QStringList mensagens;
    int caixa = 0;
    int operador = 0;
    bool conferir = true;
    QList<int> sangrias, relatorios;
    bool encerrou = false;
    void Mensagem(const QString& t) override { mensagens << t; }
    int SelecionarCaixa() override { return caixa; }
    int SelecionarOperador() override { return operador; }
    bool ConferirFechamento(int) override { return conferir; }
    void ExecutarSuprimento() override { mensagens << QStringLiteral("suprimento"); }
    void SangriaFechamentoGravada(int c, bool) override { sangrias << c; }
    // The number is recorded before the throw, so a test can tell that the report was asked for
    // although it failed. A close that prints through these screens also shows that a printing
    // error does not reach the caller.
    void ImprimirFechamentoOperador(int m, bool) override {
        relatorios << m;
        throw std::runtime_error("impressora desligada");
    }
    void EncerrarPrograma() override { encerrou = true; }
};

class CaixaTeste : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        cx = std::make_unique<TCaixaRestaurante>(conn(), &telas);
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
    }
    // The column name is pasted into the SQL because a bound parameter can carry a value but not
    // an identifier. The row is fixed to till 1, so this tells nothing about the other tills of
    // the ini test.
    QVariant caixa(const char* coluna) {
        return valor(QStringLiteral("select %1 from caixa where codcaixa = 1").arg(QLatin1String(coluna)));
    }
    // Declared before cx because members are destroyed in reverse order: cx was given a pointer to
    // these screens and has to go first.
    TelasGravadas telas;
    std::unique_ptr<TCaixaRestaurante> cx;
};

// Every source of the available cash on one movement.
TEST_F(CaixaTeste, SaldoDisponivelDeCadaOrigem) {
    auto& c = conn();
    // Two rows must stay out of the sums: the 999 withdrawal is marked fechamento, and the 500
    // supply belongs to movement 11. Without those filters Suprimentos would be 600 and Sangrias
    // 1029.
    c.executar(QStringLiteral(
        "insert into operadordecaixa (codmovimentoacumulado, tipo, valoroperacao, fechamento) values "
        "(10, 'Suprimento', 100, false), (10, 'Sangria', 30, false), (10, 'Recarga', 5, false), "
        "(10, 'Troco Solidário', 2, false), (10, 'Sangria', 999, true), (11, 'Suprimento', 500, false)"));
    // Form 1 is cash. Form 2 is a card, whose 40 does not enter the drawer though its change of 1
    // leaves it. The cancelled 70 and the rejected 80 count for nothing, while a sale in
    // Contingência counts like a transmitted one.
    c.executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codformapagamento, valorpago, troco, cancelado, status) "
        "values (10, 1, 50, 5, false, 'Transmitida'), (10, 2, 40, 1, false, 'Contingência'), "
        "(10, 1, 70, 0, true, 'Fechado'), (10, 1, 80, 0, false, 'Rejeitada')"));
    c.executar(QStringLiteral(
        "insert into contasareceber (codmovimentoacumulado, situacao, codformapagamentonorecebimento, valorrecebido) "
        "values (10, '1', 1, 12), (10, '0', 1, 50), (10, '1', 2, 50)"));
    c.executar(QStringLiteral(
        "insert into entrega (codentrega, status, taxatotalgeral) values (500, 'Fechada', 0), (501, 'Aberta', 0)"));
    c.executar(QStringLiteral(
        "insert into pedido (codpedido, cancelado, fechado) values (600, false, false), (601, true, true)"));
    // Delivery 500 brings 20 − 3 = 17, and 501 brings nothing while its status is Aberta. Table
    // 600 counts although it is still open; the 90 of cancelled table 601 and the 90 of the
    // cancelled payment are dropped.
    c.executar(QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codentrega, codpedido, codformapagamento, valorpago, "
        "troco, cancelado) values (10, 500, null, 1, 20, 3, false), (10, 501, null, 1, 60, 0, false), "
        "(10, null, 600, 1, 25, 0, false), (10, null, 600, 2, 15, 4, false), (10, null, 601, 1, 90, 0, false), "
        "(10, null, 600, 1, 90, 0, true)"));
    c.executar(QStringLiteral(
        "insert into ajustepagamentorest (codmovimentoacumulado, codformapagamento, valor) values (10, 1, -3), "
        "(10, 2, 100)"));
    // The counted amount comes back in Conferido but is not added to Disponivel, or the total
    // below would be 318.
    c.executar(QStringLiteral(
        "insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) values (10, 1, 150)"));
    const auto s = cx->SaldoMovimento(10);
    EXPECT_EQ(s.Suprimentos, R("100"));
    EXPECT_EQ(s.Sangrias, R("30"));
    EXPECT_EQ(s.PagamentosVenda, R("44"));   // 50 cash − 5 − 1 change of the card
    EXPECT_EQ(s.ContasRecebidas, R("12"));
    EXPECT_EQ(s.PagamentosEntrega, R("17"));
    EXPECT_EQ(s.PagamentosMesa, R("21"));    // 25 cash − 4 change given on a card
    EXPECT_EQ(s.Ajustes, R("-3"));
    EXPECT_EQ(s.Conferido, R("150"));
    EXPECT_EQ(s.Disponivel, R("168"));       // 100 + 44 + 5 + 2 + 12 + 17 + 21 − 3 − 30
    // Takes no movement number and gives the same 168, so it works on the till's current movement.
    EXPECT_EQ(cx->SaldoDisponivelSangria(), R("168"));
}

// A table's or delivery's sale repeats the account's payments in its own
// payment rows: the drawer holds that cash once, a counter sale's still counts.
TEST_F(CaixaTeste, DinheiroDaMesaEDaEntregaContadoUmaVez) {
    auto& c = conn();
    c.executar(QStringLiteral(
        "insert into operadordecaixa (codmovimentoacumulado, tipo, valoroperacao, fechamento) values "
        "(10, 'Suprimento', 100, false)"));
    // The codvenda link decides the source: sales 700 and 701 are named by a table and a delivery,
    // so their cash is taken from pagamentoparcial and their pgtomovimentoecf rows are skipped.
    // Sale 702 has no such link and counts. Adding both sources would give 187 + 40 + 35 = 262.
    c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado, codvenda) values (600, false, true, 700)"));
    c.executar(QStringLiteral(
        "insert into entrega (codentrega, status, taxatotalgeral, codvenda) values (500, 'Fechada', 5, 701)"));
    // Table 600 paid 50 cash with 10 of change and a card; delivery 500 paid 35 cash.
    c.executar(QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codentrega, codpedido, codformapagamento, valorpago, "
        "troco, cancelado) values (10, null, 600, 1, 50, 10, false), (10, null, 600, 2, 84.11, 0, false), "
        "(10, 500, null, 1, 35, 0, false)"));
    // Their sales' rows, and a counter sale of 12 cash.
    c.executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codvenda, codformapagamento, valorpago, troco, cancelado, "
        "status) values (10, 700, 1, 50, 10, false, 'Transmitida'), (10, 700, 2, 84.11, 0, false, 'Transmitida'), "
        "(10, 701, 1, 35, 0, false, 'Contingência'), (10, 702, 1, 12, 0, false, 'Transmitida')"));
    const auto s = cx->SaldoMovimento(10);
    EXPECT_EQ(s.PagamentosMesa, R("40"));
    EXPECT_EQ(s.PagamentosEntrega, R("35"));
    EXPECT_EQ(s.PagamentosVenda, R("12"));
    EXPECT_EQ(s.Disponivel, R("187")); // 100 + 40 + 35 + 12
}

TEST_F(CaixaTeste, AutomaticoFechaOMovimentoDeOntem) {
    conn().executar(QStringLiteral("update movimentoacumulado set datainicial = '2026-03-09 18:00' "
                                   "where codmovimentoacumulado = 10"));
    conn().executar(QStringLiteral("insert into operadordecaixa (codmovimentoacumulado, tipo, valoroperacao, "
                                   "fechamento) values (10, 'Suprimento', 80, false)"));
    // Holds the program's clock at 09:00 on the day after the movement began, so the end of the
    // old movement, the start of the new one and the text of the withdrawal can be compared to the
    // second.
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // One call closes the movement begun on an earlier date, withdraws its 80 and opens the next
    // one at the same instant. It returns true because the till ends up open.
    EXPECT_TRUE(cx->VerificarOperadorAberto());
    EXPECT_EQ(valor(QStringLiteral("select datafinal from movimentoacumulado where codmovimentoacumulado = 10"))
                  .toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    const auto r = conn().executar(QStringLiteral("select valoroperacao, motivo from operadordecaixa "
                                                  "where tipo = 'Sangria' and fechamento"));
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 80);
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("Fechamento 10/03/2026 09:00:00 Caixa : 1 Operador : CAIXA"));
    const int novo = caixa("codmovimentoacumulado").toInt();
    EXPECT_GT(novo, 10);
    EXPECT_TRUE(caixa("operadoraberto").toBool());
    EXPECT_EQ(valor(QStringLiteral("select datainicial from movimentoacumulado where codmovimentoacumulado = :m"),
                    {{QStringLiteral("m"), novo}}).toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    EXPECT_TRUE(telas.relatorios.isEmpty()) << "nothing printed by the automatic close";
    EXPECT_EQ(cx->SaldoDisponivelSangria(), Currency()) << "the closing withdrawal never counts";
    // Same day: nothing changes.
    EXPECT_TRUE(cx->VerificarOperadorAberto());
    EXPECT_EQ(caixa("codmovimentoacumulado").toInt(), novo);
    // No cash at the next close: no withdrawal row.
    EXPECT_TRUE(cx->FecharMovimento(false));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from operadordecaixa where codmovimentoacumulado = :m"),
                    {{QStringLiteral("m"), novo}}).toInt(), 0);
    EXPECT_FALSE(caixa("operadoraberto").toBool());
    QString motivo;
    // Closing a till that is already closed is refused with a reason, so a caller can tell it from
    // a close that did something.
    EXPECT_FALSE(cx->FecharMovimento(false, &motivo));
    EXPECT_FALSE(motivo.isEmpty());
    // Closed till, automatic mode: the next check opens a movement for the employee.
    EXPECT_TRUE(cx->VerificarOperadorAberto());
    EXPECT_TRUE(caixa("operadoraberto").toBool());
}

TEST_F(CaixaTeste, SupervisionadoSobreMovimentoAutomatico) {
    conn().executar(QStringLiteral("update configuracao set operadorrestaurante = true"));
    // Movement 10 was opened without a supervisor, so in supervised mode the check closes it, asks
    // for an opening and returns false. Automatic mode would have opened the next movement by
    // itself.
    EXPECT_FALSE(cx->VerificarOperadorAberto());
    EXPECT_EQ(telas.mensagens, QStringList{QStringLiteral("Abra o operador!")});
    EXPECT_FALSE(caixa("operadoraberto").toBool());
    EXPECT_TRUE(valor(QStringLiteral("select datafinal is not null from movimentoacumulado "
                                     "where codmovimentoacumulado = 10")).toBool());
    // The supervisor picks another employee: refused; the logged one: opened.
    conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (2, 'BETO')"));
    telas.mensagens.clear();
    // Employee 2 exists, so the refusal comes from the comparison with CodFuncionario, which is 1,
    // and not from a failed lookup. It gives two messages: the reason with the chosen name, then
    // the general failure.
    telas.operador = 2;
    cx->ExecutarAberturaOperador();
    ASSERT_EQ(telas.mensagens.size(), 2);
    EXPECT_TRUE(telas.mensagens[0].startsWith(QString::fromUtf8("O operador selecionado (BETO) não é o mesmo")));
    EXPECT_EQ(telas.mensagens[1], QString::fromUtf8("Não Foi Possível Abrir o Operador."));
    // Leaving the chooser with "Cancelar" is no failure: said as a cancel, nothing opened.
    telas.mensagens.clear();
    telas.operador = 0;
    cx->ExecutarAberturaOperador();
    EXPECT_EQ(telas.mensagens, QStringList{QString::fromUtf8("Abertura cancelada: o caixa continua fechado.")});
    EXPECT_FALSE(caixa("operadoraberto").toBool());
    telas.mensagens.clear();
    telas.operador = 1;
    cx->ExecutarAberturaOperador();
    EXPECT_EQ(telas.mensagens, (QStringList{QStringLiteral("Operador Aberto com Sucesso."), QStringLiteral("suprimento")}));
    EXPECT_TRUE(cx->VerificarOperadorAberto());
    // With no employee set, NomeOperadorAberto finds the one who opened the till and also writes
    // that code back to CodFuncionario, so this getter changes the object's state.
    cx->CodFuncionario = 0;
    EXPECT_EQ(cx->NomeOperadorAberto(), QStringLiteral("CAIXA"));
    EXPECT_EQ(cx->CodFuncionario, 1);
    // A cancelled count stops the close; a dead printer at the report leaves the close done.
    const int mov = cx->CodMovimentoAtual();
    telas.conferir = false;
    EXPECT_FALSE(cx->FecharOperador(false));
    EXPECT_TRUE(caixa("operadoraberto").toBool());
    telas.conferir = true;
    telas.mensagens.clear();
    EXPECT_TRUE(cx->FecharOperador(false));
    // The report is asked for by the number of the movement just closed, which is why mov was read
    // before the close.
    EXPECT_EQ(telas.relatorios, QList<int>{mov});
    EXPECT_FALSE(caixa("operadoraberto").toBool());
    EXPECT_TRUE(telas.mensagens.contains(QStringLiteral("Operador Fechado com Sucesso.")));
}

TEST_F(CaixaTeste, CaixaDoArquivoIni) {
    teste::PastaTemporaria pasta;
    const QString ini = pasta.arquivo(QStringLiteral("arquivo.ini"));
    // The QFile closes when the lambda ends, so the text is on disk before the till object reads
    // it. WriteOnly empties the file first, which keeps one case's codcaixa out of the next.
    const auto escrever = [&](const QString& texto) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    };
    const auto codcaixa = [&] { return shell::ArquivoIni(ini).ler(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")); };
    // Tills 7 and 8 are inserted with fixed codes, which does not advance the sequence. Setting it
    // to 100 makes the next code it gives 101, clear of both.
    conn().executar(QStringLiteral("select setval('caixa_codcaixa_seq', 100)"));
    conn().executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante) values (7, '07', true), "
                                   "(8, '08', false)"));
    // The caixa field holds the expected code: positive for an existing till, -1 for a newly
    // created one and 0 for a refusal. The first case is found by its number: caixa=07 matches
    // numerocaixa '07' and gives code 7.
    struct Caso {
        const char* ini;
        bool ok;
        int caixa;
    } casos[] = {
        {"[RESTAURANTE]\r\ncaixa=07\r\ncodcaixa=\r\n", true, 7},
        {"[RESTAURANTE]\r\ncodcaixa=abc\r\n", true, -1},  // no number: a new till
        {"[RESTAURANTE]\r\ncaixa=99\r\n", true, -1},      // unknown number: a new till
        {"[RESTAURANTE]\r\ncodcaixa=8\r\n", false, 0},    // not a restaurant till
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini);
        escrever(QString::fromLatin1(c.ini));
        TCaixaRestaurante t(conn(), &telas);
        EXPECT_EQ(t.DefinirCaixaRestaurante(ini), c.ok);
        if (c.caixa > 0) {
            EXPECT_EQ(t.CodCaixa, c.caixa);
        }
        if (c.caixa < 0) {
            EXPECT_GT(t.CodCaixa, 8);
            EXPECT_EQ(valor(QStringLiteral("select numerocaixa from caixa where codcaixa = :c"),
                            {{QStringLiteral("c"), t.CodCaixa}}).toString(), QString::number(t.CodCaixa));
        }
        // The code found or created is written back to the file. A refused till is wiped from it:
        // the last case begins with codcaixa=8 and ends with an empty value.
        EXPECT_EQ(codcaixa(), c.ok ? QString::number(t.CodCaixa) : QString());
    }
    EXPECT_TRUE(telas.encerrou);
    EXPECT_TRUE(telas.mensagens.contains(QString::fromUtf8("Caixa Inválido!")));
    // Supervised mode without a till and none chosen: the program ends.
    conn().executar(QStringLiteral("update configuracao set operadorrestaurante = true"));
    escrever(QStringLiteral("[RESTAURANTE]\r\n"));
    TCaixaRestaurante t(conn(), &telas);
    // SelecionarCaixa answers 0 here. Where automatic mode creates a till, supervised mode gives
    // up when none is picked.
    EXPECT_FALSE(t.DefinirCaixaRestaurante(ini));
    EXPECT_TRUE(telas.mensagens.contains(QString::fromUtf8("Caixa Não Definido, Impossível Continuiar")));
}

// Terminals pay while the till rolls over to a new day: every payment is in
// exactly one movement, and the old movement's closing withdrawal took all
// the cash paid into it.
TEST_F(CaixaTeste, PagamentosDuranteOFechamento) {
    // Two days back by the database's clock, so the movement is from an earlier date whatever the
    // hour of the run. The program's clock is not held here, because payment times are compared
    // with datafinal at the end.
    conn().executar(QStringLiteral("update movimentoacumulado set datainicial = now() - interval '2 days' "
                                   "where codmovimentoacumulado = 10"));
    constexpr int Terminais = 4;
    constexpr int Pagamentos = 6;
    QList<int> pedidos;
    for (int i = 0; i < Terminais; ++i)
        pedidos << mesaCom(i + 1, 1000);
    // One connection for each terminal and one more, at index Terminais, for the thread that rolls
    // the till over. On a shared connection there would be no second session to contest the row
    // lock.
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i <= Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    // One slot per thread, the last for the roll-over, so no two threads write the same string and
    // no lock is needed. The main thread reads them after the joins.
    std::vector<QString> erros(Terminais + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i) {
        threads.emplace_back([&, i] {
            TPagamentoRestV2 r(*conexoes[i], ctxPg);
            r.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedidos[i]);
            // Start gate: a thread counts itself in and spins until all five have arrived, since
            // prontos must pass Terminais = 4. The account is loaded before the gate so that the
            // payments themselves start together.
            ++prontos;
            while (prontos.load() <= Terminais)
                std::this_thread::yield();
            for (int k = 0; k < Pagamentos; ++k) {
                QString msg;
                if (r.InserirPagamentoV2(teste_conta::Dinheiro, R("10"), nullptr, msg) <= 0)
                    erros[i] = msg;
            }
        });
    }
    threads.emplace_back([&] {
        TCaixaRestaurante t(*conexoes[Terminais]);
        t.CodCaixa = teste_conta::Caixa;
        t.CodFuncionario = 1;
        ++prontos;
        while (prontos.load() <= Terminais)
            std::this_thread::yield();
        // Gives the payments a short lead so that the roll-over tends to fall among them. The
        // checks below hold for any split, even with all 24 payments on one side.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!t.VerificarOperadorAberto())
            erros[Terminais] = QStringLiteral("verificar");
    });
    for (auto& t : threads)
        t.join();
    for (const auto& e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial")).toInt(), Terminais * Pagamentos);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where codmovimentoacumulado is null")).toInt(), 0);
    const int novo = caixa("codmovimentoacumulado").toInt();
    EXPECT_GT(novo, 10);
    // The plain sum of valorpago can be compared with the withdrawal because these payments are
    // all cash without change and the test puts nothing else into movement 10. With no payment in
    // it, both sums are 0.
    const double noVelho = valor(QStringLiteral("select coalesce(sum(valorpago), 0) from pagamentoparcial "
                                                "where codmovimentoacumulado = 10")).toDouble();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select coalesce(sum(valoroperacao), 0) from operadordecaixa "
                                          "where codmovimentoacumulado = 10 and fechamento")).toDouble(), noVelho);
    // A movement still open has a null datafinal, which makes the comparison null and leaves its
    // payments out, so this looks at closed movements alone.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial p join movimentoacumulado m "
                                   "on m.codmovimentoacumulado = p.codmovimentoacumulado "
                                   "where p.datahorainsercao > m.datafinal")).toInt(), 0);
}

// Two workstations on one supervised till: B's payment screens are open on a
// table and a delivery when A closes the till. The close and a payment are
// decided under the till row's lock, in either order, and no payment is left
// without a period.
class CaixaSupervisionado : public CaixaTeste {
protected:
    void SetUp() override {
        CaixaTeste::SetUp();
        conn().executar(QStringLiteral("update configuracao set operadorrestaurante = true"));
        // Without this mark the movement would count as automatic, and the operator check would
        // close it as soon as supervised mode is on.
        conn().executar(QStringLiteral("update movimentoacumulado set supervisor = true where codmovimentoacumulado = 10"));
        telas.operador = 1;
    }
    int semPeriodo() {
        return valor(QStringLiteral("select count(*) from pagamentoparcial where codmovimentoacumulado is null")).toInt();
    }
    Currency retirado(int mov) {
        return Currency::deTexto(valor(QStringLiteral("select coalesce(sum(valoroperacao), 0) from operadordecaixa "
                                                      "where codmovimentoacumulado = :m and fechamento"),
                                       {{QStringLiteral("m"), mov}})
                                     .toString());
    }
    static QString caixaFechado() {
        return QString::fromUtf8(domain::venda::TController_PagamentoParcial::MensagemCaixaFechado);
    }
};

// The close first: B's cash is refused in the system's sentence and nothing
// is written; once the till is open again the same screen pays into the new
// period.
TEST_F(CaixaSupervisionado, PagamentoDepoisDoFechamentoEmOutroTerminalERecusado) {
    const int pedido = mesaCom(1, 100);
    const int codEntrega = entrega(80, QStringLiteral("BALCAO"));
    auto terminalB = banco().novaConexao();
    // Both screens are loaded while movement 10 is open and are not reloaded. What they learned
    // then is out of date after the close, so the refusal has to come from the till's state at the
    // moment of payment.
    TPagamentoRestV2 mesaB(*terminalB, ctxPg), entregaB(*terminalB, ctxPg);
    mesaB.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    entregaB.CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, codEntrega);

    ASSERT_TRUE(cx->FecharMovimento(false));
    for (auto* conta : {&mesaB, &entregaB}) {
        QString msg;
        EXPECT_EQ(conta->InserirPagamentoV2(teste_conta::Dinheiro, R("40"), nullptr, msg), 0);
        EXPECT_EQ(msg, caixaFechado());
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Abra o operador!")));
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from livrocaixa")).toInt(), 0);
    EXPECT_TRUE(gavetas.isEmpty()) << "the drawer opened for a refused payment";

    ASSERT_TRUE(cx->AbrirOperador());
    const int novo = cx->CodMovimentoAtual();
    ASSERT_GT(novo, 10);
    QString msg;
    EXPECT_GT(mesaB.InserirPagamentoV2(teste_conta::Dinheiro, R("40"), nullptr, msg), 0) << msg.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from pagamentoparcial")).toInt(), novo);
    EXPECT_EQ(cx->SaldoMovimento(novo).PagamentosMesa, R("40"));
}

// The payment first: it has read the period under the till's lock and not
// committed yet; the close waits for it, and the period it closes holds the
// payment and withdraws its cash.
TEST_F(CaixaSupervisionado, FechamentoEsperaOPagamentoQueLeuOPeriodo) {
    const int pedido = mesaCom(1, 100);
    auto terminalA = banco().novaConexao();
    auto terminalB = banco().novaConexao();
    // This transaction keeps the till row locked from MovimentoDoPagamento until confirmar.
    // Outside a transaction the lock would end with its statement and the close would not have to
    // wait.
    bd::Transacao pagamento(*terminalB);
    int mov = 0;
    QString recusa;
    ASSERT_TRUE(domain::venda::TController_PagamentoParcial::MovimentoDoPagamento(*terminalB, teste_conta::Caixa, mov,
                                                                                 recusa));
    EXPECT_EQ(mov, teste_conta::Movimento);
    std::atomic<bool> fechou{false};
    // From here to the join the checks are EXPECT and not ASSERT: an early return would destroy a
    // thread that is still joinable, which terminates the whole program.
    std::thread a([&] {
        TCaixaRestaurante t(*terminalA);
        t.CodCaixa = teste_conta::Caixa;
        t.CodFuncionario = 1;
        fechou = t.FecharMovimento(false);
    });
    // Asks PostgreSQL how many sessions of this database wait on a lock, which proves the wait
    // where a sleep could only suggest it. The loop below polls for up to 250 × 20 ms = 5 s, so a
    // close that does not wait fails the test instead of hanging it.
    const auto esperando = [&] {
        return valor(QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' "
                                    "and datname = current_database()"))
            .toInt();
    };
    for (int i = 0; i < 250 && esperando() < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(esperando(), 1) << "the close did not wait on the payment";
    EXPECT_FALSE(fechou.load());
    terminalB->executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, "
                                       "cancelado, codcaixa, codmovimentoacumulado, datahorainsercao) "
                                       "values (:p, 1, 40, 0, false, 1, :m, now())"),
                        {{QStringLiteral("p"), pedido}, {QStringLiteral("m"), mov}});
    // The commit frees the till row; the waiting close goes on and its balance now includes the
    // 40.
    pagamento.confirmar();
    a.join();
    EXPECT_TRUE(fechou.load());
    EXPECT_EQ(retirado(teste_conta::Movimento), R("40"));
    EXPECT_EQ(semPeriodo(), 0);
}

// At the same instant on two threads, round after round: B pays 40,00 in
// cash while A closes and the supervisor opens again. Each payment is either
// refused with the sentence or in the period that took its cash out at the
// close; none lands without a period or after its period's end.
TEST_F(CaixaSupervisionado, PagamentoEFechamentoNoMesmoInstante) {
    constexpr int Rodadas = 12;
    auto terminalA = banco().novaConexao();
    auto terminalB = banco().novaConexao();
    int recusados = 0;
    // One table serves all rounds: at most 12 × 40 = 480 is paid, below its 1000, so no round runs
    // out of amount to pay.
    const int pedido = mesaCom(1, 1000);
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        // Read before the threads start: this is the period the close will end, and the only one a
        // successful payment may be in, because the till is opened again after both joins.
        const int mov = cx->CodMovimentoAtual();
        ASSERT_GT(mov, 0) << rodada;
        TPagamentoRestV2 b(*terminalB, ctxPg);
        b.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        std::atomic<int> prontos{0};
        int codigo = 0;
        QString msg;
        bool fechou = false;
        std::thread pagar([&] {
            ++prontos;
            while (prontos.load() < 2)
                std::this_thread::yield();
            codigo = b.InserirPagamentoV2(teste_conta::Dinheiro, R("40"), nullptr, msg);
        });
        std::thread fechar([&] {
            TCaixaRestaurante t(*terminalA);
            t.CodCaixa = teste_conta::Caixa;
            t.CodFuncionario = 1;
            ++prontos;
            while (prontos.load() < 2)
                std::this_thread::yield();
            fechou = t.FecharMovimento(false);
        });
        pagar.join();
        fechar.join();
        ASSERT_TRUE(fechou) << rodada;
        // Which side wins is left to chance, so both outcomes are checked. A payment that came
        // first is in mov and the close took out its 40; after a refusal the close found nothing
        // to withdraw.
        if (codigo > 0) {
            EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from pagamentoparcial where "
                                           "codpagamentoparcial = :c"),
                            {{QStringLiteral("c"), codigo}})
                          .toInt(),
                      mov)
                << rodada;
            EXPECT_EQ(retirado(mov), R("40")) << rodada;
        } else {
            ++recusados;
            EXPECT_EQ(msg, caixaFechado()) << rodada;
            EXPECT_EQ(retirado(mov), Currency()) << rodada;
        }
        ASSERT_TRUE(cx->AbrirOperador()) << rodada;
    }
    EXPECT_EQ(semPeriodo(), 0);
    // Each round ends as a row or a refusal, so the two add up to 12. A payment lost despite a
    // success code, or written despite a refusal, would break the sum.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial")).toInt() + recusados, Rodadas);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial p join movimentoacumulado m "
                                   "on m.codmovimentoacumulado = p.codmovimentoacumulado "
                                   "where p.datahorainsercao > m.datafinal")).toInt(), 0);
}

} // namespace
} // namespace mesalto::pagamento::caixa
