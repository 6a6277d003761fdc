// Two terminals reaching the NFC-e of one sale, each on its own connection:
// the one that takes the sale sends it, the other is told at once and sends
// nothing; a terminal cut off while sending leaves the sale free, and the
// next one asks the authority before it sends anything.
#include "pagamento/nfce/nfce_fixture.h"

#include "pagamento/nfce/reserva_emissao.h"

#include <QSemaphore>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// A terminal: its own connection, sale services and issuing object.
struct Terminal {
    std::unique_ptr<bd::Conexao> c;
    std::unique_ptr<ServicosVendaTeste> servicos;
    std::unique_ptr<nfce::TqvNFe> nfe;
    int pid() { return c->executar(QStringLiteral("SELECT pg_backend_pid()")).unicoValor().toInt(); }
};

} // namespace

class DoisTerminais : public NFCeTeste {
protected:
    void TearDown() override {
        soltar.release(10);
        if (primeiro.joinable()) primeiro.join();
        NFCeTeste::TearDown();
    }
    Terminal terminal() {
        Terminal t;
        t.c = banco().novaConexao();
        t.servicos = std::make_unique<ServicosVendaTeste>(*t.c);
        t.nfe = std::make_unique<nfce::TqvNFe>(*t.c, *t.servicos, opcoes);
        return t;
    }
    // The first terminal issues the sale on a thread of its own; the
    // authority holds its sending until soltar is released (at most 5 s, so
    // that a second sending queued behind it is still served).
    void emitirSegurando(Terminal t) {
        terminalPrimeiro = std::move(t);
        sefaz->aoReceber = [this](const QString& servico) {
            if (servico != QLatin1String("NFeAutorizacao4") || segurou.exchange(true)) return;
            chegou.release();
            soltar.tryAcquire(1, 5000);
        };
        okPrimeiro = false;
        erroPrimeiro.clear();
        primeiro = std::thread([this] {
            try {
                int v = venda;
                okPrimeiro = terminalPrimeiro.nfe->Transmitir(v, false);
            } catch (const std::exception& e) {
                erroPrimeiro = QString::fromUtf8(e.what());
            }
        });
    }
    QString nfce(const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM nfce WHERE codvenda = :v").arg(QLatin1String(coluna)),
                     {{"v", venda}});
    }
    QString ultimoXml() {
        return valor(QStringLiteral("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v "
                                    "ORDER BY codxmlvenda DESC LIMIT 1"),
                     {{"v", venda}});
    }
    int emAndamento() { return contar(QStringLiteral("SELECT count(*) FROM nfce_envio")); }

    QSemaphore chegou, soltar;
    std::atomic<bool> segurou{false};
    Terminal terminalPrimeiro;
    std::thread primeiro;
    bool okPrimeiro = false;
    QString erroPrimeiro;
};

TEST_F(DoisTerminais, oSegundoEAvisadoNaHoraENadaSaiDuasVezes) {
    emitirSegurando(terminal());
    Terminal b = terminal();
    ASSERT_TRUE(chegou.tryAcquire(1, 30000)) << "o primeiro terminal não chegou à SEFAZ";

    // the second terminal reaches the step while the first waits for the answer
    int v = venda;
    try {
        b.nfe->Transmitir(v, false);
        ADD_FAILURE() << "o segundo terminal também transmitiu a venda";
    } catch (const nfce::EmissaoEmOutroTerminal& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("A NFC-e da venda %1 está sendo emitida em outro terminal. Aguarde a emissão "
                                 "terminar e tente de novo para ver o cupom.")
                      .arg(venda));
    }
    EXPECT_TRUE(nfce::EmissaoEmAndamento(conn(), venda));
    soltar.release();
    primeiro.join();

    EXPECT_TRUE(okPrimeiro) << erroPrimeiro.toStdString();
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 1);
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(contar("SELECT count(*) FROM nfce WHERE codvenda = :v", {{"v", venda}}), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 1);
    EXPECT_FALSE(nfce::EmissaoEmAndamento(conn(), venda));

    // Later the second terminal finds the receipt issued (the first one's
    // connection still open): nothing is sent, consulted or rewritten.
    const QString protocolo = nfce("nprot");
    v = venda;
    EXPECT_TRUE(b.nfe->Transmitir(v, false));
    EXPECT_EQ(v, venda);
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 1);
    EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4"), 0);
    EXPECT_EQ(nfce("nprot"), protocolo);
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 1);
}

// The first terminal loses its database connection while its document is at
// the authority (the server drops its session, as for a terminal that dies);
// the authority either kept the document or never got it.
TEST_F(DoisTerminais, terminalCortadoNoEnvioLiberaAVendaEAProximaConsultaAntesDeEnviar) {
    struct Caso {
        const char* nome;
        bool autoridadeRecebeu;
    };
    for (const Caso caso : {Caso{"autorizada e sem resposta", true}, Caso{"perdida no caminho", false}}) {
        SCOPED_TRACE(caso.nome);
        venda = inserirVenda();
        segurou = false;
        sefaz->cenario(CenarioAutorizacao::Autorizar);
        const int enviosAntes = sefaz->pedidos("NFeAutorizacao4");
        const int consultasAntes = sefaz->pedidos("NFeConsultaProtocolo4");
        Terminal a = terminal();
        const int pid = a.pid();
        emitirSegurando(std::move(a));
        ASSERT_TRUE(chegou.tryAcquire(1, 30000));
        conn().executar(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{"p", pid}});
        if (!caso.autoridadeRecebeu) sefaz->cenario(CenarioAutorizacao::ForaDoAr);
        soltar.release();
        primeiro.join();
        EXPECT_FALSE(erroPrimeiro.isEmpty()) << "o terminal cortado não deveria concluir";
        for (int i = 0; i < 500 && contar("SELECT count(*) FROM pg_stat_activity WHERE pid = :p", {{"p", pid}}); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sefaz->cenario(CenarioAutorizacao::Autorizar);

        // the next attempt, on another terminal, is not refused and settles it
        Terminal b = terminal();
        const QString chaveEnviada = b.nfe->GerarChaveVenda(venda, 1);
        int v = venda;
        ASSERT_TRUE(b.nfe->Transmitir(v, false)) << b.nfe->UltimaMensagem().toStdString();
        EXPECT_EQ(v, venda);
        EXPECT_EQ(nfce("status"), "Transmitida");
        EXPECT_EQ(nfce("chnfe"), chaveEnviada);
        EXPECT_EQ(nfce("nprot"), sefaz->protocolo(chaveEnviada));
        EXPECT_TRUE(ultimoXml().contains(QStringLiteral("<nProt>%1</nProt>").arg(sefaz->protocolo(chaveEnviada))));
        // one document reached the authority in all, and the consultation came first
        EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4") - enviosAntes, 1);
        EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4") - consultasAntes, 1);
        EXPECT_EQ(emAndamento(), 0);
        // a terminal whose machine vanishes is noticed by the server over TCP too
        EXPECT_EQ(b.c->executar(QStringLiteral("SELECT count(*) FROM pg_settings WHERE name LIKE 'tcp_keepalives_%' "
                                               "AND source = 'session'"))
                      .unicoValor()
                      .toInt(),
                  3);
    }
}

// Inside a transaction the row would be unseen and the lock could outlive a
// failure: refused before anything is built or sent.
TEST_F(DoisTerminais, dentroDeUmaTransacaoNadaSaiEAVendaFicaLivre) {
    Terminal a = terminal(), b = terminal();
    {
        bd::Transacao t(*a.c);
        int v = venda;
        EXPECT_THROW(a.nfe->Transmitir(v, false), bd::ErroBD);
    }
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 0);
    int v = venda;
    EXPECT_TRUE(b.nfe->Transmitir(v, false));
    EXPECT_EQ(nfce("status"), "Transmitida");
}

// Whatever the first terminal's outcome, the sale is free again on its still
// open connection, and nothing of its run makes the next one consult first.
TEST_F(DoisTerminais, aVendaFicaLivreDepoisDeCadaDesfecho) {
    struct Caso {
        const char* nome;
        CenarioAutorizacao cenario;
        const char* statusDepois; // after the second terminal's attempt
        int consultas;            // of the two attempts
    };
    const Caso casos[] = {
        {"rejeitada", CenarioAutorizacao::Rejeitar, "", 2},
        {"SEFAZ fora do ar", CenarioAutorizacao::ForaDoAr, "Contingência", 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        conn().executar("UPDATE caixa SET emcontigencia = false, qtdemcontigencia = 0");
        venda = inserirVenda();
        sefaz->cenario(caso.cenario);
        const int consultasAntes = sefaz->pedidos("NFeConsultaProtocolo4");
        Terminal a = terminal(), b = terminal();
        for (Terminal* t : {&a, &b}) {
            int v = venda;
            try {
                t->nfe->Transmitir(v, false);
            } catch (const nfce::EmissaoEmOutroTerminal& e) {
                ADD_FAILURE() << e.what();
            } catch (const std::exception&) {
                // the rejection reaches the caller, as before
            }
            EXPECT_EQ(emAndamento(), 0);
        }
        EXPECT_EQ(nfce("status"), QString::fromUtf8(caso.statusDepois));
        EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4") - consultasAntes, caso.consultas);
    }
}

// The terminal dies between writing the issued status and its document (the
// session ends inside the document's insert). An issued receipt is never
// sent again, so that status must not stand alone: the next terminal issues
// the receipt whole, with its document.
TEST_F(DoisTerminais, terminalQueMorreAoGravarNaoDeixaStatusSemDocumento) {
    conn().executar(QStringLiteral(
        "CREATE FUNCTION morrer_ao_gravar_xml() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$"));
    struct Caso {
        const char* nome;
        bool contingencia;
        const char* status;
    };
    for (const Caso caso : {Caso{"autorizada", false, "Transmitida"}, Caso{"offline", true, "Contingência"}}) {
        SCOPED_TRACE(caso.nome);
        venda = inserirVenda();
        conn().executar("UPDATE caixa SET emcontigencia = :c, datahoraentradacontigencia = now(), "
                        "qtdemcontigencia = 0",
                        {{"c", caso.contingencia}});
        conn().executar("CREATE TRIGGER morrer BEFORE INSERT ON xmlvenda FOR EACH ROW "
                        "EXECUTE FUNCTION morrer_ao_gravar_xml()");
        Terminal a = terminal();
        const int pid = a.pid();
        int v = venda;
        EXPECT_ANY_THROW(a.nfe->Transmitir(v, false));
        conn().executar("DROP TRIGGER morrer ON xmlvenda");
        EXPECT_NE(nfce("status"), QString::fromUtf8(caso.status));
        for (int i = 0; i < 500 && contar("SELECT count(*) FROM pg_stat_activity WHERE pid = :p", {{"p", pid}}); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));

        Terminal b = terminal();
        v = venda;
        ASSERT_TRUE(b.nfe->Transmitir(v, false)) << b.nfe->UltimaMensagem().toStdString();
        EXPECT_EQ(nfce("status"), QString::fromUtf8(caso.status));
        EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v AND status = :s",
                         {{"v", venda}, {"s", QString::fromUtf8(caso.status)}}),
                  1);
    }
}
