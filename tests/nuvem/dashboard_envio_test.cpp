/*
 * Runs the sender against a fake HTTPS dashboard and a test database, then checks both ends: the
 * requests the fake received and the state left in the outbox rows. Most tests store snapshots
 * with guardar, call ExecutarEnvio on their own thread and compare the rows through estados. Time
 * is moved by rewriting the timestamp columns or by replacing Relogio, so no test sits through a
 * real retry delay. The test with the workers is the one that goes through the staging queue, and
 * it has to stop them before its local fake is destroyed.
 */
#include "nuvem/dashboard_store.h"
#include "nuvem/dashboard_sync.h"
#include "orm/funcoes_sql.h"
#include "plataforma/http/servidor_https_teste.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/segredos_teste.h"
#include "dashboard_falso.h"
#include "suporte_dashboard.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

using namespace mesalto;
using namespace mesalto::nuvem;
using namespace mesalto::teste;

namespace {

// Builds the fake's answer. The body matters as well as the code: after a refusal the sender
// records both in ultimo_erro, as in "HTTP 422 K1 ruim", while the reason phrase "X" does not show
// up there.
RespostaHttp status(int s, const QByteArray& corpo = "recusado") {
    RespostaHttp r;
    r.status = s;
    r.texto = "X";
    r.corpo = corpo;
    return r;
}

// Gives each test its own program folder and one configuration row with an API key, on top of the
// database fixture.
class DashboardEnvio : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        shell::definirPastaPrograma(pasta.caminho());
        // The spaces around the key are deliberate: the header check for plain "CHAVE-1" passes
        // only if the sender trims the stored value.
        conn().executar(QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard) values (1, ' CHAVE-1 ')"));
    }
    void TearDown() override {
        // The workers have to stop before the program folder is reset and the database fixture is
        // torn down. This runs after every test, including those that never started them.
        TDashboardSync::Finalizar();
        shell::definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    // Stores `n` snapshots straight into the outbox.
    void guardar(int n, const QString& cnpj = QStringLiteral("12345678000199"), const QString& prefixo = QStringLiteral("K"),
                 int itens = 1, int primeiroPedido = 1000) {
        for (int i = 0; i < n; ++i) {
            // Keys are the prefix plus the index, so guardar(3) stores K0, K1 and K2 with orders
            // 1000 to 1002. A second call with the same prefix would reuse those keys, so a test
            // that needs extra rows passes another prefix and another first order.
            auto p = retratoMesa(prefixo + QString::number(i), primeiroPedido + i, itens, cnpj);
            TController_DashboardMovimento::GravarPayload(conn(), p.get(), 0);
        }
    }
    // Puts the whole outbox in one string ordered by key, for example "ENVIADO:1,ERRO:1,ENVIADO:1"
    // for K0, K1 and K2. string_agg yields null over an empty table, which the coalesce turns into
    // an empty text.
    QString estados() {
        return valorTexto(conn(), QStringLiteral("select coalesce(string_agg(status_fila || ':' || tentativas, ',' "
                                                 "order by chave_integracao), '') from dashboard_movimento"));
    }
    PastaTemporaria pasta;
};

} // namespace

// All rows share one CNPJ, so only the batch limit of 25 splits them: 30 rows leave as 25 and 5.
TEST_F(DashboardEnvio, TrintaLinhasSaemEmLotesDe25E5) {
    DashboardFalso d;
    guardar(30);
    const auto r = ExecutarEnvio(conn(), d.configuracao());
    EXPECT_EQ(r.lotes, 2);
    EXPECT_EQ(r.enviados, 30);
    const auto req = d.requisicoes();
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(req[0].size(), 25u);
    EXPECT_EQ(req[1].size(), 5u);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento where status_fila = 'ENVIADO' "
                                            "and enviado_em is not null")),
              30);
    const auto pedido = d.pedidos().front();
    EXPECT_EQ(pedido.caminho, "/dashboard/Receber");
    EXPECT_EQ(pedido.cabecalho("apikeydashboard"), "CHAVE-1");
    EXPECT_EQ(pedido.cabecalho("dados_emitente"), "0");
    EXPECT_EQ(pedido.cabecalho("testar_imei"), "nao");
    EXPECT_EQ(pedido.cabecalho("Content-Type"), "text/plain");
    // nothing accepted is posted again
    EXPECT_EQ(ExecutarEnvio(conn(), d.configuracao()).requisicoes, 0);
}

// The five rows would fit in one batch, but cnpj_emitente is a header and holds for the whole
// request, so a batch can carry only one issuer.
TEST_F(DashboardEnvio, DoisCnpjsDuasRequisicoes) {
    DashboardFalso d;
    guardar(2, QStringLiteral("11111111000111"), QStringLiteral("A"));
    guardar(3, QStringLiteral("22222222000122"), QStringLiteral("B"));
    ExecutarEnvio(conn(), d.configuracao());
    const auto p = d.pedidos();
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].cabecalho("cnpj_emitente"), "11111111000111");
    EXPECT_EQ(d.requisicoes()[0].size(), 2u);
    EXPECT_EQ(p[1].cabecalho("cnpj_emitente"), "22222222000122");
    EXPECT_EQ(d.requisicoes()[1].size(), 3u);
}

TEST_F(DashboardEnvio, LoteRecusadoVaiItemAItem) {
    // the batch is refused; alone, K1 is refused and the others pass
    DashboardFalso d([](const std::vector<Json>& ps) {
        if (ps.size() > 1)
            return status(422, "lote ruim");
        return ps[0]["movimento"]["chave_integracao"] == "K1" ? status(422, "K1 ruim") : status(200);
    });
    guardar(3);
    ExecutarEnvio(conn(), d.configuracao());
    // One request for the batch of three, then one for each of its rows: 1 + 3 = 4.
    EXPECT_EQ(d.requisicoes().size(), 4u);
    // Each row was posted twice, yet tentativas is 1: it counts the claim of the row, not the
    // requests made under it.
    EXPECT_EQ(estados(), QStringLiteral("ENVIADO:1,ERRO:1,ENVIADO:1"));
    EXPECT_EQ(valorTexto(conn(), QStringLiteral("select ultimo_erro from dashboard_movimento where chave_integracao = 'K1'")),
              QStringLiteral("HTTP 422 K1 ruim"));
    EXPECT_EQ(contar(conn(), QStringLiteral("select extract(epoch from proxima_tentativa_em - ultima_tentativa_em)::int "
                                            "from dashboard_movimento where chave_integracao = 'K1'")),
              30);
}

TEST_F(DashboardEnvio, FalhaTransitoriaDevolveTentativaEPara) {
    // Neither answer is blamed on the rows: there is no item-by-item round, the run stops after
    // one request and the attempt is not charged.
    for (int s : {401, 503}) {
        conn().executar(QStringLiteral("delete from dashboard_movimento"));
        DashboardFalso d([s](const std::vector<Json>&) { return status(s, "chave errada"); });
        guardar(3);
        // Starting from 7 tells an attempt given back apart from a counter reset to zero.
        conn().executar(QStringLiteral("update dashboard_movimento set tentativas = 7"));
        const auto r = ExecutarEnvio(conn(), d.configuracao());
        EXPECT_TRUE(r.parar) << s;
        EXPECT_EQ(r.requisicoes, 1) << s;
        // tentativas: 7 + 1 for the claim - 1 given back
        EXPECT_EQ(estados(), QStringLiteral("ERRO:7,ERRO:7,ERRO:7")) << s;
        // The minimum over the three rows shows that none of them becomes due before the 60
        // seconds.
        EXPECT_EQ(contar(conn(), QStringLiteral("select min(extract(epoch from proxima_tentativa_em - updated_at))::int "
                                                "from dashboard_movimento")),
                  60);
    }
}

TEST_F(DashboardEnvio, RecusasAteFalhaComEsperaCrescente) {
    DashboardFalso d([](const std::vector<Json>&) { return status(400); });
    guardar(1);
    for (int tentativa : {1, 2, 10, 11, 49, 50}) {
        // The claim adds one, so the counter is set to one less than the attempt under test: 49
        // stored becomes 50, the attempt that turns ERRO into FALHA. A null proxima_tentativa_em
        // makes the row due at once, without the wait left by the previous round.
        conn().executar(QStringLiteral("update dashboard_movimento set status_fila = 'ERRO', proxima_tentativa_em = null, "
                                       "tentativas = :t"),
                        {{QStringLiteral("t"), tentativa - 1}});
        ExecutarEnvio(conn(), d.configuracao());
        const QString esperado = tentativa >= 50 ? QStringLiteral("FALHA:50") : QStringLiteral("ERRO:%1").arg(tentativa);
        EXPECT_EQ(estados(), esperado);
        if (tentativa < 50) {
            EXPECT_EQ(contar(conn(), QStringLiteral("select extract(epoch from proxima_tentativa_em - ultima_tentativa_em)"
                                                    "::int from dashboard_movimento")),
                      EsperaDaTentativa(tentativa));
        }
    }
    // Attempt 0 gets the same 30 seconds as the first one, so the wait does not drop to zero.
    EXPECT_EQ(EsperaDaTentativa(0), 30);
    EXPECT_EQ(EsperaDaTentativa(10), 300);
    // a row in FALHA is never selected again
    EXPECT_EQ(ExecutarEnvio(conn(), d.configuracao()).requisicoes, 0);
}

TEST_F(DashboardEnvio, CorpoComprimidoAPartirDe2048Caracteres) {
    DashboardFalso d;
    guardar(1);
    // These are the two sides of the limit: 2047 characters travel as plain text, 2048 are
    // compressed.
    for (int alvo : {2047, 2048}) {
        const QString base = QStringLiteral("{\"movimento\":{\"chave_integracao\":\"K0\",\"observacoes\":\"\"}}");
        QString texto = base;
        // Three characters from the end is the gap between the two quotes of observacoes, so the
        // text stays valid JSON. The base has 56 characters, which makes the filler 1991 or 1992
        // long.
        texto.insert(base.size() - 3, QString(alvo - base.size(), QLatin1Char('x')));
        ASSERT_EQ(texto.size(), alvo);
        // The first round leaves the row as ENVIADO, so it has to go back to PENDENTE to be picked
        // up for the second.
        conn().executar(QStringLiteral("update dashboard_movimento set status_fila = 'PENDENTE', payload_json = :t"),
                        {{QStringLiteral("t"), texto}});
        ExecutarEnvio(conn(), d.configuracao());
        const QString bruto = d.corposBrutos().back();
        EXPECT_EQ(bruto == texto, alvo < 2048) << alvo;
        // DescompactarTexto hands plain text back unchanged, which lets the same check serve both
        // sizes.
        EXPECT_EQ(orm::DescompactarTexto(bruto), texto) << alvo;
    }
    EXPECT_EQ(d.vezesAceito().at("K0"), 2);
}

TEST_F(DashboardEnvio, SubstituidoDuranteOEnvioVaiDeNovo) {
    DashboardFalso d;
    guardar(1);
    // the new snapshot arrives while the old one is being posted
    d.definirRegra([&](const std::vector<Json>&) {
        // Only the first request stores a new snapshot. If the second did so too, the row would be
        // replaced again during its own post and would not reach ENVIADO.
        static bool uma = false;
        if (!uma) {
            uma = true;
            // This runs while ExecutarEnvio is waiting for the answer on conn(), so the write
            // needs a connection of its own.
            auto c = banco().novaConexao();
            auto p = retratoMesa(QStringLiteral("K0"), 1000, 5);
            p->Movimento->Data_snapshot = QDateTime::currentDateTime().addSecs(5);
            TController_DashboardMovimento::GravarPayload(*c, p.get(), 0);
        }
        return status(200);
    });
    ExecutarEnvio(conn(), d.configuracao());
    // The answer to the old snapshot must not settle the row that now holds the new one. The row
    // stays pending with its counter back at zero, and the next call sends it.
    EXPECT_EQ(estados(), QStringLiteral("PENDENTE:0"));
    ExecutarEnvio(conn(), d.configuracao());
    EXPECT_EQ(estados(), QStringLiteral("ENVIADO:1"));
    EXPECT_EQ(d.vezesAceito().at("K0"), 2);
    EXPECT_EQ(d.aceitos().at("K0")["itens"].size(), 5u);
}

TEST_F(DashboardEnvio, DoisEnviadoresNuncaPostamAMesmaLinha) {
    DashboardFalso d;
    // With batches of 25, sixty rows make 25 + 25 + 10, enough for three senders to compete over.
    guardar(60);
    std::vector<std::thread> ts;
    for (int t = 0; t < 3; ++t)
        ts.emplace_back([&] {
            // Each sender has its own connection, as separate workstations would, so the claim in
            // the database is what keeps them apart.
            auto c = banco().novaConexao();
            ExecutarEnvio(*c, d.configuracao());
        });
    for (auto& t : ts)
        t.join();
    const auto vezes = d.vezesAceito();
    EXPECT_EQ(vezes.size(), 60u);
    // Two senders claiming the same row would show here as a count of 2.
    for (const auto& [k, n] : vezes)
        EXPECT_EQ(n, 1) << k;
}

TEST_F(DashboardEnvio, CasosSemRequisicao) {
    DashboardFalso d;
    guardar(2);
    conn().executar(QStringLiteral("update dashboard_movimento set payload_json = '  ' where chave_integracao = 'K0'"));
    // an http:// address is refused before any request
    auto cfg = d.configuracao();
    cfg.endereco.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    const auto r = ExecutarEnvio(conn(), cfg);
    EXPECT_TRUE(r.parar);
    EXPECT_TRUE(d.pedidos().isEmpty());
    // The blank payload is the row's own failure and keeps its attempt, while the refused address
    // is a communication failure and gives the attempt back.
    EXPECT_EQ(estados(), QStringLiteral("ERRO:1,ERRO:0"));
    EXPECT_EQ(valorTexto(conn(), QStringLiteral("select ultimo_erro from dashboard_movimento where chave_integracao = 'K0'")),
              QStringLiteral("payload_json vazio"));
    EXPECT_TRUE(valorTexto(conn(), QStringLiteral("select ultimo_erro from dashboard_movimento where chave_integracao = 'K1'"))
                    .startsWith(QStringLiteral("Falha de comunicacao: ")));
    // no key: nothing happens
    conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = ''"));
    // Clears the waits left by the failures above, so the missing key is what explains the absence
    // of requests.
    conn().executar(QStringLiteral("update dashboard_movimento set proxima_tentativa_em = null"));
    EXPECT_EQ(ExecutarEnvio(conn(), d.configuracao()).requisicoes, 0);
}

// A sender cut after its claim (or after the dashboard answered) leaves the
// row "ENVIANDO"; 600 s later any sender takes it over and posts the same
// snapshot once more, and nothing settled before is posted again.
TEST_F(DashboardEnvio, CorteEntreRespostaEBaixaReenviaSoAqueleLote) {
    DashboardFalso d;
    guardar(3);
    ExecutarEnvio(conn(), d.configuracao());
    // Another prefix leaves the three settled rows untouched, which lets the end of the test show
    // that they were not posted again.
    guardar(1, QStringLiteral("12345678000199"), QStringLiteral("Z"), 1, 5000);
    conn().executar(QStringLiteral("update dashboard_movimento set status_fila = 'ENVIANDO', tentativas = 1, "
                                   "ultima_tentativa_em = localtimestamp where chave_integracao = 'Z0'"));
    // the dashboard got it before the cut
    const QString snapshot = valorTexto(conn(), QStringLiteral("select data_snapshot::text from dashboard_movimento where chave_integracao = 'Z0'"));
    EXPECT_EQ(ExecutarEnvio(conn(), d.configuracao()).requisicoes, 0); // a live claim is left alone
    conn().executar(QStringLiteral("update dashboard_movimento set ultima_tentativa_em = localtimestamp - interval '601 seconds' "
                                   "where chave_integracao = 'Z0'"));
    EXPECT_EQ(ExecutarEnvio(conn(), d.configuracao()).requisicoes, 1);
    // Z0 sorts last. Its 2 is the attempt written by hand plus the one added when the claim was
    // taken over.
    EXPECT_EQ(estados(), QStringLiteral("ENVIADO:1,ENVIADO:1,ENVIADO:1,ENVIADO:2"));
    EXPECT_EQ(d.vezesAceito().at("K0"), 1);
    EXPECT_EQ(d.vezesAceito().at("Z0"), 1);
    EXPECT_FALSE(snapshot.isEmpty());
}

TEST_F(DashboardEnvio, ChaveGuardadaPor60SegundosELoteUsaUmaResposta) {
    QDateTime t(QDate(2026, 12, 17), QTime(20, 0));
    // The clock reads t by reference, so changing t below is enough to move the time.
    Relogio::usar([&] { return t; });
    EXPECT_TRUE(TDashboardSync::TemChaveApi(conn()));
    conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = null"));
    // At 59 seconds the stored answer still hides the removed key; two more seconds make 61, and
    // the database is asked again.
    t = t.addSecs(59);
    EXPECT_TRUE(TDashboardSync::TemChaveApi(conn()));
    t = t.addSecs(2);
    EXPECT_FALSE(TDashboardSync::TemChaveApi(conn()));
    TDashboardSync::FinalizarLote(); // without a batch: nothing
    // Replaces the clock function before t, which it refers to, goes out of scope.
    Relogio::fixar(QDateTime());
}

TEST_F(DashboardEnvio, LogDoDashboardLimitaRepeticoes) {
    QDateTime t(QDate(2026, 12, 17), QTime(20, 0));
    Relogio::usar([&] { return t; });
    // Counts the entries written for this source in the error log; a log that cannot be opened, as
    // before the first entry, counts as zero.
    auto blocos = [] {
        QFile f(shell::caminhoLogErro());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(QString::fromUtf8(f.readAll()).count(QStringLiteral("DashboardSync.Worker")));
    };
    RegistrarFalhaDashboard(QStringLiteral("Worker"), QStringLiteral("caiu"));
    // Differs from the previous message only in the outer spaces, so it is taken as a repetition
    // and not written.
    RegistrarFalhaDashboard(QStringLiteral("Worker"), QStringLiteral(" caiu "));
    EXPECT_EQ(blocos(), 1);
    RegistrarFalhaDashboard(QStringLiteral("Worker"), QStringLiteral("outro"));
    RegistrarFalhaDashboard(QStringLiteral("Worker"), QStringLiteral("caiu"));
    // "outro" is new, and "caiu" is written again after it: a message is compared with the last
    // one, not with all those seen before. That gives 1 + 2 = 3.
    EXPECT_EQ(blocos(), 3);
    // Once 600 seconds have passed, even an identical message is written again.
    t = t.addSecs(600);
    RegistrarFalhaDashboard(QStringLiteral("Worker"), QStringLiteral("caiu"));
    EXPECT_EQ(blocos(), 4);
    Relogio::fixar(QDateTime());
}

// The whole path with the workers running: staged snapshots reach the
// dashboard in their latest state.
TEST_F(DashboardEnvio, WorkersLevamOUltimoEstadoAoDashboard) {
    DashboardFalso d;
    auto cfg = d.configuracao();
    cfg.esperaMs = 50;
    TDashboardSync::DefinirConfiguracao(cfg);
    // Without a key Iniciar leaves the workers stopped; when the key is back, a second call starts
    // them.
    conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = null"));
    TDashboardSync::Iniciar(conn());
    EXPECT_FALSE(TDashboardSync::Rodando());
    conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = 'CHAVE-1'"));
    TDashboardSync::Iniciar(conn());
    EXPECT_TRUE(TDashboardSync::Rodando());
    for (int versao = 1; versao <= 3; ++versao)
        for (int m = 0; m < 4; ++m) {
            // The version doubles as the number of items, so a snapshot with three items is
            // recognisable as the latest one.
            auto p = retratoMesa(QStringLiteral("M%1").arg(m), 10 + m, versao);
            EnfileirarRetrato(conn(), p, 0, QStringLiteral("teste"));
        }
    // up to 30 s on a loaded machine; it leaves as soon as the dashboard has everything
    for (int espera = 0; espera < 1500; ++espera) {
        // Whether versions 1 and 2 also reach the dashboard depends on timing, so only the last
        // accepted state of each movement is checked.
        const auto a = d.aceitos();
        bool pronto = a.size() == 4;
        for (const auto& [k, j] : a)
            pronto = pronto && j["itens"].size() == 3;
        if (pronto)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The workers post to d, a local that is destroyed before TearDown runs, so they have to be
    // stopped here.
    TDashboardSync::Finalizar();
    // The configuration is shared by the whole process and would otherwise keep pointing at this
    // test's fake.
    TDashboardSync::DefinirConfiguracao(configuracaoDashboardPadrao());
    const auto a = d.aceitos();
    ASSERT_EQ(a.size(), 4u);
    for (const auto& [k, j] : a)
        EXPECT_EQ(j["itens"].size(), 3u) << k;
}

// The key is sealed with the installation's key in the database and goes
// open only into the request's header. A workstation without it sends
// nothing and says why (the worker logs the sentence); the rows wait for a
// workstation that has it.
TEST_F(DashboardEnvio, ChaveSeladaNoBancoVaiAbertaNoCabecalhoESemAChaveNadaSai) {
    EstacaoComSegredos estacao(conn(), true);
    const QString guardada = valorTexto(conn(), QStringLiteral("select apikeydashboard from configuracao2"));
    EXPECT_TRUE(guardada.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(guardada.contains(QLatin1String("CHAVE-1")));

    DashboardFalso d;
    guardar(2);
    EXPECT_EQ(ExecutarEnvio(conn(), d.configuracao()).enviados, 2);
    ASSERT_EQ(d.pedidos().size(), 1);
    EXPECT_EQ(d.pedidos().front().cabecalho("apikeydashboard"), "CHAVE-1");

    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    guardar(1, QStringLiteral("12345678000199"), QStringLiteral("S"), 1, 2000);
    // The sealed key still counts as present on a station that cannot open it. The send therefore
    // fails with an exception, instead of quietly doing nothing as it does with an empty key.
    EXPECT_TRUE(TemChaveApiDashboard(conn()));
    try {
        ExecutarEnvio(conn(), d.configuracao());
        ADD_FAILURE() << "enviou sem a chave";
    } catch (const seguranca::ErroSegredo& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Este terminal não tem a chave")));
    }
    EXPECT_EQ(d.pedidos().size(), 1);
    // The failure comes before any claim: the new row keeps zero attempts and is ready for another
    // workstation at once.
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento where status_fila = 'PENDENTE' "
                                            "and tentativas = 0")),
              1);
}
