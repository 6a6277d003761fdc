/*
 * Checks the queue of outgoing messages in crm_envio, from reserving a row to recording the
 * customer's reply. Reserving takes a row out of NA_FILA; the result of the send then marks it
 * sent, queues it again or closes it with an error, and a later reading of replies may mark it
 * PAROU and block the customer. The tests insert rows in the state they need, call the queue
 * functions and read the rows back with SQL. Ages and due times follow the database clock, so rows
 * are aged with envelhecer and due times are mostly compared with a tolerance.
 */
#include "crm_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;

namespace {

class FilaCrm : public TesteCrm {
protected:
    // The row as the engine holds it after reserving it.
    TEnvioCrm reservar(int id) {
        TEnvioCrm e;
        e.Id = id;
        // Read from the row on each call, so that a test reserving the same row repeatedly carries
        // the attempt count on from the last failure.
        e.Tentativas = valor("select tentativas from crm_envio where codcrmenvio = :id", {{"id", id}}).toInt();
        e.Texto = QStringLiteral("Oi");
        EXPECT_TRUE(ReservarEnvio(conn(), e));
        return e;
    }
    // Status 0 means that no HTTP answer came. The interrompido flag then separates a request that
    // never left from one that left and may have been delivered.
    static TRetornoVozzi falha(int status, const QString& corpo = {}, bool interrompido = false) {
        TRetornoVozzi r;
        r.Status = status;
        r.Corpo = corpo;
        // 608 characters in all, longer than the 500 the erro column is expected to keep.
        r.Mensagem = QStringLiteral("falhou: ") + QString(600, QLatin1Char('x'));
        r.Interrompido = interrompido;
        return r;
    }
    // Minutes from now to the row's due time.
    double minutosAteAgendar(int id) {
        return valor("select extract(epoch from agendar_para - now()) / 60 from crm_envio where codcrmenvio = :id",
                     {{"id", id}})
            .toDouble();
    }
};

} // namespace

TEST_F(FilaCrm, TresFalhasComunsEsperam15E30MinutosEDepoisErro) {
    const int id = linha("SUMIDOS", 1, "ULTIMO:2026-01-01", "NA_FILA", "5511987654321");
    TEnvioCrm e = reservar(id);
    MarcarFalha(conn(), e, falha(500));
    EXPECT_EQ(status(id), QStringLiteral("NA_FILA"));
    EXPECT_NEAR(minutosAteAgendar(id), 15, 0.2);
    EXPECT_EQ(valor("select length(erro) from crm_envio where codcrmenvio = :id", {{"id", id}}).toInt(), 500);
    // The row is not due for another 15 minutes, yet it can be reserved: ReservarEnvio goes by the
    // status, and picking rows that are due is left to its caller.
    e = reservar(id);
    MarcarFalha(conn(), e, falha(500));
    EXPECT_NEAR(minutosAteAgendar(id), 30, 0.2);
    e = reservar(id);
    // The third failure ends the retries: the row goes to ERRO with three attempts instead of
    // getting a new due time.
    MarcarFalha(conn(), e, falha(500));
    EXPECT_EQ(status(id), QStringLiteral("ERRO"));
    EXPECT_EQ(valor("select tentativas from crm_envio where codcrmenvio = :id", {{"id", id}}).toInt(), 3);
}

TEST_F(FilaCrm, FalhaSemCulpaDoClienteDevolveATentativaEInterrompidoViraErro) {
    struct Caso {
        const char* nome;
        TRetornoVozzi retorno;
        const char* status;
        int tentativas;
        bool mesmoAgendamento;
    };
    // A refused token or a request that never left is not the customer's doing, so the attempt is
    // given back and the count returns to 0. A request that left without an answer keeps its
    // attempt and goes to ERRO, because another try could deliver the message twice. A number
    // without WhatsApp gets a final status of its own.
    const Caso casos[] = {
        {"token recusado", falha(401), "NA_FILA", 0, true},
        {"não saiu", falha(0), "NA_FILA", 0, true},
        {"saiu sem resposta", falha(0, {}, true), "ERRO", 1, true},
        {"sem WhatsApp", falha(422, R"({"error":"ERR_WAPP_INVALID_CONTACT"})"), "SEM_WHATSAPP", 1, true},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        // Due three hours ago, so a due time moved to a later retry could not be mistaken for the
        // old one.
        const int id = linha("PESQUISA", 10 + n, QStringLiteral("ENTREGA:%1").arg(n), "NA_FILA", "5511987654321",
                             "now() - interval '3 hours'");
        const QDateTime antes = valor("select agendar_para from crm_envio where codcrmenvio = :id", {{"id", id}})
                                    .toDateTime();
        TEnvioCrm e = reservar(id);
        MarcarFalha(conn(), e, c.retorno);
        EXPECT_EQ(status(id), QString::fromLatin1(c.status)) << c.nome;
        EXPECT_EQ(valor("select tentativas from crm_envio where codcrmenvio = :id", {{"id", id}}).toInt(), c.tentativas)
            << c.nome;
        EXPECT_EQ(valor("select agendar_para from crm_envio where codcrmenvio = :id", {{"id", id}}).toDateTime(), antes)
            << c.nome;
    }
    const int id = linha("PESQUISA", 99, "ENTREGA:99", "NA_FILA", "5511987654321");
    TEnvioCrm e = reservar(id);
    // For an interrupted send the stored text is a fixed instruction to the operator, not the
    // message that came with the failure.
    MarcarFalha(conn(), e, falha(0, {}, true));
    EXPECT_EQ(valor("select erro from crm_envio where codcrmenvio = :id", {{"id", id}}).toString(),
              QStringLiteral("O envio foi interrompido: confira no Vozzi se a mensagem saiu."));
}

TEST_F(FilaCrm, ReservaSoTomaLinhaNaFilaEDescarteNaoApagaEnviada) {
    const int id = linha("SUMIDOS", 1, "ULTIMO:2026-01-01", "NA_FILA", "5511987654321");
    TEnvioCrm e = reservar(id);
    EXPECT_FALSE(ReservarEnvio(conn(), e)); // a second workstation gets nothing
    EXPECT_EQ(valor("select mensagem from crm_envio where codcrmenvio = :id", {{"id", id}}).toString(), "Oi");
    EXPECT_EQ(EnviadasHoje(conn(), QStringLiteral("SUMIDOS")), 1); // being sent counts
    MarcarEnviada(conn(), id);
    EXPECT_EQ(status(id), QStringLiteral("ENVIADA"));
    // A sent row survives being discarded, since the daily count and the time since the last send
    // depend on it; the unsent FIXO row below is really deleted.
    DescartarEnvio(conn(), id);
    EXPECT_EQ(status(id), QStringLiteral("ENVIADA"));
    const int pendente = linha("SUMIDOS", 2, "ULTIMO:2026-01-01", "FIXO", "1134567890");
    DescartarEnvio(conn(), pendente);
    EXPECT_EQ(valor("select count(*) from crm_envio where codcrmenvio = :id", {{"id", pendente}}).toInt(), 0);
    EXPECT_EQ(EnviadasHoje(conn(), QStringLiteral("PESQUISA")), 0);
    // Without a routine name the count is not limited to one routine.
    EXPECT_EQ(EnviadasHoje(conn(), QString()), 1);
    EXPECT_LE(SegundosDesdeUltimoEnvio(conn()), 2);
}

TEST_F(FilaCrm, SemEnvioAlgumSegundosDesdeOUltimoSao86400) {
    // One day in seconds stands for "never sent", so a caller waiting for an interval finds it
    // long past.
    EXPECT_EQ(SegundosDesdeUltimoEnvio(conn()), 86400);
    EXPECT_TRUE(FilaInstalada(conn()));
    // Dropping one column is enough for the queue to count as not installed, so the check looks
    // deeper than the table's existence.
    sql("alter table crm_envio drop column tratada_por");
    EXPECT_FALSE(FilaInstalada(conn()));
}

TEST_F(FilaCrm, RecuperarEnviandoDepoisDeDezMinutos) {
    const int velho = linha("SUMIDOS", 1, "ULTIMO:2026-01-01", "ENVIANDO", "5511987654321");
    const int novo = linha("SUMIDOS", 2, "ULTIMO:2026-01-01", "ENVIANDO", "5511987654322");
    // The limit is ten minutes: one second over is recovered, ten seconds under is left alone,
    // which also leaves time for the test itself to run. An abandoned row goes to ERRO and not
    // back to the queue, as its message may have gone out.
    envelhecer(velho, "updated_at", "10 minutes 1 second");
    envelhecer(novo, "updated_at", "9 minutes 50 seconds");
    RecuperarEnviando(conn());
    EXPECT_EQ(status(velho), QStringLiteral("ERRO"));
    EXPECT_EQ(valor("select erro from crm_envio where codcrmenvio = :id", {{"id", velho}}).toString(),
              TextoEnvioInterrompido);
    EXPECT_EQ(status(novo), QStringLiteral("ENVIANDO"));
}

TEST_F(FilaCrm, AnteciparSoAsDaRotinaNaFilaParaDepois) {
    // Only this row qualifies. The others are already due, not in NA_FILA, of another routine, or
    // without a due time, so the count must be 1.
    const int depois = linha("SUMIDOS", 1, "ULTIMO:1", "NA_FILA", "5511987654321", "now() + interval '3 hours'");
    linha("SUMIDOS", 2, "ULTIMO:1", "NA_FILA", "5511987654322", "now() - interval '1 hour'");
    linha("SUMIDOS", 3, "ULTIMO:1", "FIXO", "1134567890", "now() + interval '3 hours'");
    linha("PESQUISA", 4, "ENTREGA:1", "NA_FILA", "5511987654323", "now() + interval '3 hours'");
    linha("SUMIDOS", 5, "ULTIMO:1", "NA_FILA", "5511987654324", "null");
    EXPECT_EQ(AnteciparFila(conn(), QStringLiteral("SUMIDOS")), 1);
    EXPECT_NEAR(minutosAteAgendar(depois), 0, 0.1);
}

TEST_F(FilaCrm, LeiturasEspacadasEAteSeteDias) {
    // An empty lidaHa leaves lida_em unset, as for a message whose replies were never read.
    auto enviada = [&](int cliente, const QString& enviadaHa, const QString& lidaHa) {
        const int id = linha("PESQUISA", cliente, QStringLiteral("ENTREGA:%1").arg(cliente), "ENVIADA", "5511987654321");
        envelhecer(id, "enviada_em", enviadaHa);
        if (!lidaHa.isEmpty())
            envelhecer(id, "lida_em", lidaHa);
        return id;
    };
    // Eight days is past the seven-day limit. For messages sent an hour ago, a reading 10 minutes
    // old is too recent and one 16 minutes old is due again. The message sent a minute ago and
    // never read is due at once, while the one read 4 minutes ago still waits.
    const int oitoDias = enviada(1, "8 days", "");
    const int umaHoraLidaHa10 = enviada(2, "1 hour", "10 minutes");
    const int umaHoraLidaHa16 = enviada(3, "1 hour", "16 minutes");
    const int recemEnviada = enviada(4, "1 minute", "");
    const int lidaHa4 = enviada(5, "2 minutes", "4 minutes");
    std::vector<int> ids;
    for (const TLeituraCrm& l : LeiturasPendentes(conn())) {
        ids.push_back(l.Id);
        EXPECT_EQ(l.Rotina, QStringLiteral("PESQUISA"));
        EXPECT_TRUE(l.EnviadaEm.isValid());
        EXPECT_TRUE(l.Ticket.isEmpty());
    }
    // the longest waiting first: last read 16 minutes ago, then sent 1 minute ago
    EXPECT_EQ(ids, (std::vector<int>{umaHoraLidaHa16, recemEnviada}));
    (void)oitoDias;
    (void)umaHoraLidaHa10;
    (void)lidaHa4;
    for (int i = 0; i < 12; ++i)
        linha("PESQUISA", 100 + i, QStringLiteral("MESA:%1").arg(i), "RESPONDIDA", "5511987654321");
    // linha does not fill enviada_em, and the seven-day limit is measured from it.
    sql("update crm_envio set enviada_em = now() where status = 'RESPONDIDA'");
    // Twelve answered rows join the two still due, but one call returns at most ten. Answered rows
    // are still read because the customer may write again.
    EXPECT_EQ(LeiturasPendentes(conn()).size(), 10u);
}

TEST_F(FilaCrm, LeituraGuardaAPrimeiraRespostaEParouBloqueiaOCliente) {
    const int cli = cliente("ANA", "11987654321");
    const int id = linha("PESQUISA", cli, "ENTREGA:1", "ENVIADA", "5511987654321");
    TLeituraCrm l;
    l.Id = id;
    l.CodCliente = cli;
    l.Status = "ENVIADA";
    l.Ticket = "77";
    const QDateTime t1(QDate(2026, 6, 17), QTime(12, 5));
    // The return value tells whether the customer asked to stop; an ordinary answer gives false.
    EXPECT_FALSE(RegistrarLeitura(conn(), l, {{QStringLiteral("Ótimo"), t1}}));
    // An empty ticket and a reading without replies must not erase what is stored: the 77 is still
    // there at the end.
    l.Ticket.clear();
    EXPECT_FALSE(RegistrarLeitura(conn(), l, {}));
    // 106 characters starting with the stop word: the words after it do not cancel the request,
    // and the blocking reason quotes just the first 60.
    const QString longa = QStringLiteral("Parar ") + QString(100, QLatin1Char('a'));
    // The first reply comes again with the later ones, yet the stored answer and its time stay
    // those of the first. The blocking reason uses the stopping reply instead, hence 12:07, two
    // minutes after t1.
    EXPECT_TRUE(RegistrarLeitura(conn(), l,
                                 {{QStringLiteral("Ótimo"), t1}, {QStringLiteral("legal"), t1.addSecs(60)},
                                  {longa, t1.addSecs(120)}}));
    const auto r = sql("select status, resposta, respondida_em, ticket_vozzi, lida_em is not null from crm_envio "
                       "where codcrmenvio = :id",
                       {{"id", id}});
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("PAROU"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("Ótimo"));
    EXPECT_EQ(r.valor(0, 2).toDateTime(), t1);
    EXPECT_EQ(r.valor(0, 3).toString(), QStringLiteral("77"));
    EXPECT_TRUE(r.valor(0, 4).toBool());
    const auto c = sql("select vozzi_bloquear_mensagens, vozzi_bloqueio_motivo from cliente where codcliente = :c",
                       {{"c", cli}});
    EXPECT_TRUE(c.valor(0, 0).toBool());
    EXPECT_EQ(c.valor(0, 1).toString(), QStringLiteral("Respondeu \"") + longa.left(60) +
                                            QStringLiteral("\" a uma mensagem do CRM em 17/06/2026 12:07."));

    // the reason is cut to 255 characters, and a row without a customer blocks nobody
    const int outro = cliente("BIA", "11987650000");
    BloquearCliente(conn(), outro, {QString(300, QLatin1Char('P')), t1});
    EXPECT_EQ(valor("select vozzi_bloqueio_motivo from cliente where codcliente = :c", {{"c", outro}}).toString(),
              QStringLiteral("Respondeu \"") + QString(60, QLatin1Char('P')) +
                  QStringLiteral("\" a uma mensagem do CRM em 17/06/2026 12:05."));
    const int anonimo = linha("PESQUISA", 0, "MESA:9", "ENVIADA", "5511911112222");
    l.Id = anonimo;
    l.CodCliente = 0;
    EXPECT_TRUE(RegistrarLeitura(conn(), l, {{QStringLiteral("pare"), t1}}));
    EXPECT_EQ(status(anonimo), QStringLiteral("PAROU"));
    // Still the two customers blocked above: the row with customer code 0 became PAROU without
    // blocking anyone.
    EXPECT_EQ(valor("select count(*) from cliente where vozzi_bloquear_mensagens").toInt(), 2);
}
