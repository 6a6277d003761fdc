/*
 * Runs the dashboard store against a real test database. Snapshots made by retratoMesa reach
 * dashboard_movimento in two ways: straight through GravarPayload, or staged by EnfileirarRetrato
 * in dashboard_retrato_pendente and stored later by GravarRetratosPendentes. The tests then read
 * the tables back with contar and valorTexto to see which row was matched, which snapshot won and
 * what became of the item lines. Staging also wakes background workers, so a test that stages must
 * call TDashboardSync::Finalizar before it counts rows, or the numbers could still change under
 * it.
 */
#include "nuvem/dashboard_store.h"
#include "nuvem/dashboard_sync.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte_dashboard.h"

#include <QFile>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::nuvem;
using namespace mesalto::teste;

namespace {

class DashboardStore : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The program folder decides where the error log is written, so each test gets a log of
        // its own inside the temporary folder.
        shell::definirPastaPrograma(pasta.caminho());
    }
    void TearDown() override {
        // The workers must stop first: they may still be using the database that the base class
        // takes away and the folder that is reset next.
        TDashboardSync::Finalizar();
        shell::definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    // Saving also fills in Movimento->Id on the payload passed in, which is why the parameter is
    // not const and the tests can compare ids afterwards.
    void gravar(TDashboardMovimentoPayload& p) { TController_DashboardMovimento::GravarPayload(conn(), &p, 0); }
    PastaTemporaria pasta;
};

// Only the minute varies, so snapshots order by this number alone. Keep it within 0 to 59, because
// QTime(20, 60) is an invalid time.
QDateTime momento(int minuto) {
    return QDateTime(QDate(2026, 12, 17), QTime(20, minuto));
}

} // namespace

TEST_F(DashboardStore, GravaNovoESubstituiPelaChave) {
    auto p = retratoMesa(QStringLiteral("C:MESA:1"), 10, 3);
    p->Movimento->Data_snapshot = momento(1);
    gravar(*p);
    EXPECT_GT(p->Movimento->Id, 0);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento_item")), 3);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento_pgto")), 1);
    // Puts the row in a failed state with attempts used up, so the next save has something visible
    // to reset.
    conn().executar(QStringLiteral("update dashboard_movimento set status_fila = 'FALHA', tentativas = 50"));

    // a newer snapshot without items: the row goes back to the queue, items gone
    auto q = retratoMesa(QStringLiteral("C:MESA:1"), 10, 0);
    q->Movimento->Data_snapshot = momento(2);
    gravar(*q);
    // The same id shows that the stored row was updated in place, not deleted and inserted again.
    EXPECT_EQ(q->Movimento->Id, p->Movimento->Id);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento")), 1);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento_item")), 0);
    // Status and attempt count are joined into one text, so PENDENTE0 checks both resets at once.
    EXPECT_EQ(valorTexto(conn(), QStringLiteral("select status_fila || tentativas from dashboard_movimento")),
              QStringLiteral("PENDENTE0"));
    // The stored JSON must follow the newer snapshot as well: parsed back, it has the key and no
    // items, although the first save wrote three.
    const QString json = valorTexto(conn(), QStringLiteral("select payload_json from dashboard_movimento"));
    TDashboardMovimentoPayload lido;
    lido.Parse(json);
    EXPECT_EQ(lido.Movimento->Chave_integracao, QStringLiteral("C:MESA:1"));
    EXPECT_TRUE(lido.Itens.empty());

    // deleting the header takes its lines with it
    conn().executar(QStringLiteral("delete from dashboard_movimento"));
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento_pgto")), 0);
}

TEST_F(DashboardStore, SnapshotMaisAntigoNaoSobrescreve) {
    struct Caso {
        int guardado;      // minute of the stored snapshot, -1: NULL data_snapshot
        int novo;
        bool substitui;
    };
    // A tie is won by the later write: stored minute 5 and new minute 5 replaces, while minute 4
    // is refused. The two -1 cases repeat this with the reference time taken from updated_at.
    const Caso casos[] = {{5, 4, false}, {5, 5, true}, {5, 6, true}, {-1, 4, false}, {-1, 6, true}};
    for (const auto& c : casos) {
        // Each case needs an empty table. Otherwise the row left by {5, 6} would hold minute 6 and
        // total 2, refuse the next case's first save at minute 0, and still read 2 where 1 is
        // expected.
        conn().executar(QStringLiteral("delete from dashboard_movimento"));
        auto p = retratoMesa(QStringLiteral("K"), 1);
        // A case of -1 is first saved at minute 0, since the NULL can only be put in afterwards by
        // SQL.
        p->Movimento->Data_snapshot = momento(qMax(c.guardado, 0));
        p->Movimento->Total_geral = 1.0;
        gravar(*p);
        if (c.guardado < 0) // the row's updated_at (minute 5) is the reference then
            conn().executar(QStringLiteral("update dashboard_movimento set data_snapshot = null, updated_at = :u"),
                            {{QStringLiteral("u"), momento(5)}});
        auto q = retratoMesa(QStringLiteral("K"), 1);
        q->Movimento->Data_snapshot = momento(c.novo);
        // The totals 1 and 2 tell the two snapshots apart, so reading total_geral shows which of
        // them the row now holds.
        q->Movimento->Total_geral = 2.0;
        gravar(*q);
        EXPECT_EQ(contar(conn(), QStringLiteral("select total_geral::int from dashboard_movimento")),
                  c.substitui ? 2 : 1)
            << c.guardado << " " << c.novo;
    }
}

TEST_F(DashboardStore, IdentidadePorOrigemGuardaChaveEDispositivo) {
    // a table order found by its order code after its key changed
    auto p = retratoMesa(QStringLiteral("CNPJ:MESA:CAIXA3:10"), 10, 0);
    p->Movimento->Data_snapshot = momento(1);
    gravar(*p);
    auto q = retratoMesa(QStringLiteral("CNPJ:MESA:TERMINAL9:10"), 10, 0);
    q->Movimento->Imei = QStringLiteral("TERMINAL9");
    q->Movimento->Data_snapshot = momento(2);
    // An item with no device, or with the payload's own device in any letter case, takes the
    // device kept on the stored row. An item from a third device keeps its own.
    for (const char* imei : {"", "terminal9", "OUTRO"}) {
        auto it = std::make_unique<TDashboardMovimentoItem>();
        it->Imei = QString::fromUtf8(imei);
        q->Itens.push_back(std::move(it));
    }
    gravar(*q);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento")), 1);
    // The row found by order code keeps its first key and device even though the newer snapshot
    // brings others.
    EXPECT_EQ(valorTexto(conn(), QStringLiteral("select chave_integracao || '|' || imei from dashboard_movimento")),
              QStringLiteral("CNPJ:MESA:CAIXA3:10|CAIXA3"));
    EXPECT_EQ(valorTexto(conn(), QStringLiteral("select string_agg(imei, ',' order by id) from dashboard_movimento_item")),
              QStringLiteral("CAIXA3,CAIXA3,OUTRO"));

    // other origins: server code unless "0" (then the app code); PDV never by server code
    struct Caso {
        const char* origem;
        const char* servidor;
        int app;
        bool achaGuardado;
    };
    // The stored row has server code S1 and app code 77. ENTREGA with "0" and 77 falls through to
    // the app code and matches, with "0" and 0 nothing is left to match on, and BALCAO with 78
    // misses 77.
    const Caso casos[] = {{"ENTREGA", "S1", 0, true},  {"ENTREGA", "0", 77, true}, {"ENTREGA", "0", 0, false},
                          {"PDV", "S1", 0, false},     {"PDV", "", 77, true},      {"BALCAO", "", 78, false}};
    for (const auto& c : casos) {
        conn().executar(QStringLiteral("delete from dashboard_movimento"));
        // The keys A and B differ, so a hit can come only from the codes.
        auto a = retratoMesa(QStringLiteral("A"), 0);
        a->Movimento->Origem = QString::fromUtf8(c.origem);
        a->Movimento->Cod_movimento_servidor = QStringLiteral("S1");
        a->Movimento->Cod_movimento_app = 77;
        gravar(*a);
        auto b = retratoMesa(QStringLiteral("B"), 0);
        b->Movimento->Origem = QString::fromUtf8(c.origem);
        b->Movimento->Cod_movimento_servidor = QString::fromUtf8(c.servidor);
        if (c.app)
            b->Movimento->Cod_movimento_app = c.app;
        const auto achado = TController_DashboardMovimento::BuscarExistente(conn(), 0, *b->Movimento);
        EXPECT_EQ(achado != nullptr, c.achaGuardado) << c.origem << " " << c.servidor << " " << c.app;
    }
}

TEST_F(DashboardStore, ErrosDeEntrada) {
    EXPECT_THROW(TController_DashboardMovimento::GravarPayload(conn(), nullptr, 0), std::runtime_error);
    // A key of blanks counts as missing, and the order code 1 does not stand in for it on this
    // path.
    auto p = retratoMesa(QStringLiteral("  "), 1);
    try {
        gravar(*p);
        // Reached only if the save did not throw. ADD_FAILURE records the failure without throwing
        // by default, so the catch below does not hide it.
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Chave de integracao do dashboard nao informada");
    }
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento")), 0);
}

// The staging path: a snapshot survives a kill between the operation and
// the store; the server's clock orders snapshots of one movement.
TEST_F(DashboardStore, RetratoPreparadoSobreviveEUsaRelogioDoServidor) {
    auto a = retratoMesa(QStringLiteral("K"), 10, 1);
    a->Movimento->Total_geral = 1.0;
    EnfileirarRetrato(conn(), a, 0, QStringLiteral("teste"));
    // Staging takes the payload over and leaves the caller's pointer null, so it must not be used
    // after the call.
    EXPECT_EQ(a, nullptr);
    {
        // a workstation whose clock is an hour behind stages the newer change
        RelogioFixo atrasado(QDateTime::currentDateTime().addSecs(-3600));
        auto b = retratoMesa(QStringLiteral("K"), 10, 2);
        b->Movimento->Total_geral = 2.0;
        // By its own clock this snapshot is an hour old. If that time decided the order, total 1
        // would stay; the check below expects 2.
        b->Movimento->Data_snapshot = Relogio::agora();
        EnfileirarRetrato(conn(), b, 0, QStringLiteral("teste"));
    }
    TDashboardSync::Finalizar(); // the staging woke the workers: stop them, rows stay staged or stored
    // "the next start": any connection stores what is left
    auto outra = banco().novaConexao();
    // The workers may have stored none, one or both of the snapshots by now, and the final state
    // must be the same in each case.
    GravarRetratosPendentes(*outra);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_retrato_pendente")), 0);
    EXPECT_EQ(contar(conn(), QStringLiteral("select total_geral::int from dashboard_movimento")), 2);
    // Two lines, not three: the second snapshot's items replace the first one's instead of adding
    // to them.
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento_item")), 2);
}

TEST_F(DashboardStore, RetratoQueFalhaFicaPreparadoEOsOutrosSeguem) {
    auto ruim = retratoMesa(QString(), 10);
    ruim->Movimento->Origem = QString(); // no key, no identity: cannot be stored
    auto bom = retratoMesa(QStringLiteral("K2"), 11);
    // The rows are inserted by SQL, the bad one first, to show that a snapshot that cannot be
    // stored does not hold up the one behind it.
    conn().executar(QStringLiteral("insert into dashboard_retrato_pendente (contexto, payload_json) values "
                                   "('EnfileirarMesa 4/10 ATUALIZACAO', :a), ('x', :b)"),
                    {{QStringLiteral("a"), ruim->ToJSON()}, {QStringLiteral("b"), bom->ToJSON()}});
    EXPECT_EQ(GravarRetratosPendentes(conn()), 1);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_retrato_pendente")), 1);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento")), 1);
    QFile log(shell::caminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The staged contexto is what identifies the failed snapshot in the log, with DashboardSync.
    // put before it.
    EXPECT_TRUE(texto.contains(QStringLiteral("DashboardSync.EnfileirarMesa 4/10 ATUALIZACAO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Retrato nao gravado na fila: Chave de integracao do dashboard nao informada")));
}

TEST_F(DashboardStore, UmaChaveGravadaPorDuasThreadsFicaUmaLinha) {
    for (int rodada = 0; rodada < 5; ++rodada) {
        // One key per round, so five rounds must end in exactly five rows, however the two threads
        // interleave.
        const QString chave = QStringLiteral("K%1").arg(rodada);
        std::vector<std::thread> ts;
        // The lambda copies t because the loop changes it, while chave may be captured by
        // reference since both threads are joined before the round ends.
        for (int t = 0; t < 2; ++t)
            ts.emplace_back([&, t] {
                // Each thread has its own connection, so the two saves compete as separate
                // database sessions.
                auto c = banco().novaConexao();
                auto p = retratoMesa(chave, 100 + rodada, t + 1);
                EnfileirarRetrato(*c, p, 0, QStringLiteral("t"));
                GravarRetratosPendentes(*c);
            });
        for (auto& t : ts)
            t.join();
    }
    TDashboardSync::Finalizar();
    // Stores whatever the threads and the stopped workers left staged, so that the pending table
    // can be expected empty.
    GravarRetratosPendentes(conn());
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_movimento")), 5);
    EXPECT_EQ(contar(conn(), QStringLiteral("select count(*) from dashboard_retrato_pendente")), 0);
}
