/*
 * Checks the satisfaction survey from end to end: reading a score out of free text, finding closed
 * orders, queueing one row per customer, composing the message, handling replies and summing up a
 * day. The first tests need no database; the rest share a fixture whose context, configuration and
 * query source are passed to the code under test. Rows are often inserted directly in the state a
 * step expects, so each step can be tested without running the ones before it. Orders are dated
 * relative to the current time, and expectations that depend on the calendar day allow for that.
 */
#include "crm_teste.h"
#include "vozzi_falso.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;

TEST(PesquisaNotas, LerNota) {
    const std::array<QString, 3> botoes = {QStringLiteral("Ótimo"), QStringLiteral("Bom"), QStringLiteral("Ruim")};
    struct Caso {
        QString resposta;
        int nota;
        QString resto;
    };
    // A score counts only when it stands alone or is followed by a separator: "2 - demorou" is 2,
    // but "10" is not 1 and "Bom demais" is not 2. Labels match without regard to case or accents,
    // button ids match by their final digit, and the keycap emoji, a digit followed by two
    // combining characters, reads as its digit. What follows the separator is handed back as the
    // remainder.
    const std::vector<Caso> casos = {
        {QStringLiteral("1") + QChar(0xFE0F) + QChar(0x20E3), 1, {}},
        {QStringLiteral("2 - demorou"), 2, QStringLiteral("demorou")},
        {QStringLiteral(" 3) frio, e atrasou"), 3, QStringLiteral("frio, e atrasou")},
        {QStringLiteral("10"), 0, {}},
        {QStringLiteral("Ótimo!"), 1, {}},
        {QStringLiteral("otimo"), 1, {}},
        {QStringLiteral("bom, mas frio"), 2, QStringLiteral("mas frio")},
        {QStringLiteral("Bom demais"), 0, {}},
        {QStringLiteral("RUIM: chegou frio"), 3, QStringLiteral("chegou frio")},
        {QStringLiteral("crm_pesquisa_3"), 3, {}},
        {QStringLiteral("CRM_PESQUISA_2 "), 2, {}},
        {QStringLiteral("obrigado"), 0, {}},
        {QString(), 0, {}},
    };
    for (const Caso& c : casos) {
        // Starts with junk to prove that LerNota overwrites the remainder in every case, including
        // when no score is found.
        QString resto = QStringLiteral("lixo");
        EXPECT_EQ(LerNota(c.resposta, botoes, resto), c.nota) << c.resposta.toStdString();
        EXPECT_EQ(resto, c.resto) << c.resposta.toStdString();
    }
}

TEST(PesquisaNotas, AvaliarRespostas) {
    const TConfigPesquisa cfg;
    auto avaliar = [&](std::initializer_list<const char*> textos) {
        std::vector<TRespostaVozzi> r;
        for (const char* t : textos)
            r.push_back({QString::fromUtf8(t), QDateTime::currentDateTime()});
        return AvaliarRespostas(cfg, r);
    };
    // The last score wins, so a customer can correct a first answer, and bare scores leave no
    // comment behind.
    TAvaliacaoPesquisa a = avaliar({"1", "3"});
    EXPECT_EQ(a.Nota, 3);
    EXPECT_EQ(a.Comentario, QString());
    a = avaliar({"ok", "2"});
    EXPECT_EQ(a.Nota, 2);
    EXPECT_EQ(a.Comentario, QStringLiteral("ok"));
    // The comment gathers the text after the score and the later messages, joined by " / ". The
    // blank message and the stop request are left out.
    a = avaliar({"3 - frio", "  ", "demorou muito", "parar"});
    EXPECT_EQ(a.Nota, 3);
    EXPECT_EQ(a.Comentario, QStringLiteral("frio / demorou muito"));
    EXPECT_EQ(avaliar({}).Nota, 0);
    // With no answers the share is 0 instead of a division by zero. The next two cases are 1 of 8
    // and 3 of 8, both exact halves, which shows which way each is rounded.
    TDiaPesquisa d;
    EXPECT_EQ(d.Satisfeitos(), 0);
    d.Otimo = 1;
    d.Ruim = 7; // 12.5 -> 12 (halves to even)
    EXPECT_EQ(d.Satisfeitos(), 12);
    d.Otimo = 3;
    d.Ruim = 5; // 37.5 -> 38
    EXPECT_EQ(d.Satisfeitos(), 38);
}

namespace {

class Pesquisa : public TesteCrm {
protected:
    void SetUp() override {
        TesteCrm::SetUp();
        // Only the connection and the house data are filled in here. A test that reaches the
        // messaging service has to set ConfigVozzi and Vozzi itself.
        contexto.Conexao = &conn();
        contexto.Casa = TCasaCrm::LerDe(conn());
        fonte = CriarFontePesquisa();
    }
    static QDateTime horasAtras(double h) { return QDateTime::currentDateTime().addSecs(qint64(-h * 3600)); }
    // The found orders of the last 18 hours, "origem:codorigem" per row.
    QStringList fechados(bool fila) {
        // PrepararPedidos binds the parameters, so it must run between creating the query and
        // opening it. The result is sorted because these tests check which orders are found, not
        // in what order.
        auto q = NovaConsulta(conn(), fonte->PedidosFechados());
        const QDateTime agora = QDateTime::currentDateTime();
        fonte->PrepararPedidos(*q, cfg, agora.addSecs(-18 * 3600), agora, fila);
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->FieldByName("origem").AsString() + ':' + q->FieldByName("codorigem").AsString();
        r.sort();
        return r;
    }
    TContextoMotorCrm contexto;
    TConfigPesquisa cfg;
    std::unique_ptr<TFontePesquisa> fonte;
};

// Gives the same "origin:code" text that crm_envio keeps in referencia, so it serves both for
// comparing query results and for inserting rows.
QString chave(const char* origem, int cod) { return QString::fromLatin1(origem) + ':' + QString::number(cod); }

// The expected lists need the same text sort as the results, where "ENTREGA:10" comes before
// "ENTREGA:9"; the order of insertion would not do.
QStringList ordenada(QStringList l) {
    l.sort();
    return l;
}

} // namespace

TEST_F(Pesquisa, PedidosFechadosFiltrosEUmaLinhaPorChave) {
    const int ana = cliente("ANA", "11987650001");
    entrega(ana, horasAtras(5));
    // ANA has two orders inside the window and only the later one may appear, since a customer is
    // surveyed once.
    const int anaDepois = entrega(ana, horasAtras(2));
    const int ifood = cliente("IFOOD", "11987650002");
    // This order and the next differ in the platform recorded for them: the first value excludes
    // the order, the second does not.
    const int ei = entrega(ifood, horasAtras(3), "ENTREGA", "Fechada", 30, 1);
    sql("insert into integracaodeliverypedido (codentrega, plataforma) values (:e, 'IFOOD')", {{"e", ei}});
    const int zap = cliente("ZAP", "11987650003");
    const int ez = entrega(zap, horasAtras(3), "ENTREGA", "Fechada", 30, 1);
    sql("insert into integracaodeliverypedido (codentrega, plataforma) values (:e, 'Zapeta')", {{"e", ez}});
    // The generic customer name excludes this order although it has a valid mobile. VELHO, below,
    // is left out by age alone, 20 hours against a window of 18.
    entrega(cliente("Consumidor Final", "11987650004"), horasAtras(3));
    const int balcao = entrega(cliente("BALCAO", "11987650005"), horasAtras(3), "BALCAO");
    entrega(cliente("VELHO", "11987650006"), horasAtras(20));
    // anonymous table orders: one phone typed with and without punctuation
    pedidoMesa(QVariant(), "(11) 98765-0007", horasAtras(6), horasAtras(5));
    // Without a customer the phone's digits identify the person, so this order and the one before
    // it are the same guest and the later one stays.
    const int mesaDepois = pedidoMesa(QVariant(), "11987650007", horasAtras(4), horasAtras(3));
    pedidoMesa(QVariant(), "", horasAtras(4), horasAtras(3)); // no phone: never surveyed
    // CARLA's record has no phone but the order carries one, and it is found.
    const int mesaCliente = pedidoMesa(cliente("CARLA", ""), "11 98765-0008", horasAtras(4), horasAtras(2));

    EXPECT_EQ(fechados(false), ordenada({chave("ENTREGA", anaDepois), chave("ENTREGA", balcao), chave("ENTREGA", ez),
                                         chave("MESA", mesaCliente), chave("MESA", mesaDepois)}));
    // Each switch removes only its own kind of order; deliveries remain when counter and table are
    // both off.
    cfg.Balcao = false;
    cfg.Mesa = false;
    EXPECT_EQ(fechados(false), ordenada({chave("ENTREGA", anaDepois), chave("ENTREGA", ez)}));
    cfg.Balcao = cfg.Mesa = true;

    // with the queue filter, a customer with a survey still waiting gets no second one
    linha("PESQUISA", ana, "ENTREGA:1", "NA_FILA", "5511987650001", "now() + interval '1 hour'");
    // an anonymous phone surveyed for an order of the same day
    const int outraMesa = pedidoMesa(QVariant(), "11 98765.0007", horasAtras(30), horasAtras(29));
    sql("insert into crm_envio (rotina, codcliente, referencia, status, codpedido, ultimo_pedido) values "
        "('PESQUISA', 0, :r, 'ENVIADA', :p, current_date)",
        {{"r", chave("MESA", outraMesa)}, {"p", outraMesa}});
    const QStringList fila = fechados(true);
    EXPECT_FALSE(fila.contains(chave("ENTREGA", anaDepois)));
    // The expectation is worked out because the day may have changed: at 02:00 an order closed
    // three hours ago belongs to yesterday, does not share the day of the survey already sent, and
    // must still be listed.
    EXPECT_EQ(fila.contains(chave("MESA", mesaDepois)),
              horasAtras(3).date() != QDate::currentDate()); // same closing day: already surveyed
    EXPECT_TRUE(fila.contains(chave("ENTREGA", balcao)));
}

TEST_F(Pesquisa, EnfileirarGravaStatusAgendaEOrigem) {
    const int ana = cliente("ANA LIMA", "11987650001");
    const int e = entrega(ana, horasAtras(2));
    // A landline cannot receive the survey. The order still gets a row, with status FIXO and no
    // time to send, so it is accounted for without ever being due.
    const int fixo = cliente("FIXO", "(11) 3456-7890");
    const int ef = entrega(fixo, horasAtras(2));
    const int m = pedidoMesa(QVariant(), "11987650009", horasAtras(3), horasAtras(1));
    config("crm", "pesquisa", "ligada", "True");
    config("crm", "pesquisa", "minutos", "45");
    TRotinaPesquisa rotina;
    rotina.LerConfiguracao(conn());
    rotina.Montar(contexto);
    // The last column is the distance in minutes between the order's closing and the planned send,
    // which must be the 45 configured above whatever the time of the run.
    const auto r = sql("select codcliente, referencia, status, telefone, ultimo_pedido, ticket, codentrega, codpedido, "
                       "extract(epoch from agendar_para - (select datahorafechamento from entrega where codentrega = "
                       ":e)) / 60 from crm_envio where codcliente = :c",
                       {{"c", ana}, {"e", e}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 1).toString(), chave("ENTREGA", e));
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("NA_FILA"));
    EXPECT_EQ(r.valor(0, 3).toString(), QStringLiteral("5511987650001"));
    EXPECT_DOUBLE_EQ(r.valor(0, 5).toDouble(), 55); // total with fees
    EXPECT_EQ(r.valor(0, 6).toInt(), e);
    // A row points to its order through either codentrega or codpedido and leaves the other null;
    // the table order further down is the mirror image of this one.
    EXPECT_TRUE(r.ehNulo(0, 7));
    EXPECT_NEAR(r.valor(0, 8).toDouble(), 45, 0.01);
    EXPECT_EQ(valor("select status || coalesce(agendar_para::text, '-') from crm_envio where codcliente = :c",
                    {{"c", fixo}})
                  .toString(),
              QStringLiteral("FIXO-"));
    const auto rm = sql("select codcliente, codentrega, codpedido, status from crm_envio where codpedido = :m", {{"m", m}});
    ASSERT_EQ(rm.linhas(), 1);
    // An anonymous guest is stored with customer 0, not null.
    EXPECT_EQ(rm.valor(0, 0).toInt(), 0);
    EXPECT_TRUE(rm.ehNulo(0, 1));
    EXPECT_EQ(rm.valor(0, 3).toString(), QStringLiteral("NA_FILA"));
    (void)ef;
    // a later pass within five minutes does nothing new, and a forced one finds nothing new
    rotina.Montar(contexto);
    rotina.Enfileirar(conn(), QDateTime::currentDateTime());
    // ANA, the landline and the table order make three rows. Enfileirar is called directly to get
    // past the five minute limit in Montar, so here it is the existing rows that prevent
    // duplicates.
    EXPECT_EQ(valor("select count(*) from crm_envio").toInt(), 3);
}

TEST_F(Pesquisa, ProximaMensagemEDescartes) {
    const int ana = cliente("ANA", "11987650001");
    const int e = entrega(ana, horasAtras(2));
    // With the daily sequence on and not unified across kinds of order, the number quoted to the
    // customer is the sequence of the day and not codentrega.
    sql("update configuracao set sequenciadiaria = true, sequenciaunificada = false");
    sql("insert into crm_envio (rotina, codcliente, referencia, status, telefone, codentrega, agendar_para) values "
        "('PESQUISA', :c, :r, 'NA_FILA', '5511987650001', :e, now() - interval '1 minute')",
        {{"c", ana}, {"r", chave("ENTREGA", e)}, {"e", e}});
    TRotinaPesquisa rotina;
    rotina.LerConfiguracao(conn());
    TEnvioCrm envio;
    TMensagemVozzi msg;
    // Proxima only chooses the row and composes the message; nothing is sent, and the context has
    // no service set. The row stays queued, which is why the same one comes up again in the later
    // call.
    ASSERT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrMandar);
    EXPECT_EQ(envio.Pedido, QStringLiteral("7")); // the daily delivery sequence
    EXPECT_EQ(msg.Numero, QStringLiteral("5511987650001"));
    EXPECT_TRUE(msg.Texto.startsWith(QStringLiteral("Oi, Ana! Aqui é da Cantina da Nona. Seu pedido nº 7 chegou bem?")));
    EXPECT_TRUE(msg.Texto.endsWith(RodapeOptOut));
    ASSERT_EQ(msg.Botoes.size(), 3u);
    // The button ids are the texts LerNota understands, so pressing the third button comes back as
    // score 3.
    EXPECT_EQ(msg.Botoes[2].Id, QStringLiteral("crm_pesquisa_3"));

    // surveyed (any routine row of this phone sent) recently: expired with the reason
    linha("PESQUISA", 0, "MESA:1", "ENVIADA", "5511987650001");
    // This row has customer 0, so only the phone links it to ANA's. Being sent three days ago is
    // recent enough to block another survey.
    sql("update crm_envio set enviada_em = now() - interval '3 days' where referencia = 'MESA:1'");
    EXPECT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrDescartada);
    EXPECT_EQ(valor("select status || ': ' || erro from crm_envio where codcliente = :c", {{"c", ana}}).toString(),
              QStringLiteral("EXPIRADA: O cliente já recebeu uma pesquisa há pouco."));
    // The discarded row has left the queue for good, so the next call finds nothing.
    EXPECT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrNenhuma);
    // a blocked customer
    const int bia = cliente("BIA", "11987650002");
    sql("update cliente set vozzi_bloquear_mensagens = true where codcliente = :c", {{"c", bia}});
    linha("PESQUISA", bia, "ENTREGA:5", "NA_FILA", "5511987650002");
    EXPECT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrDescartada);
    EXPECT_EQ(valor("select erro from crm_envio where codcliente = :c", {{"c", bia}}).toString(),
              QStringLiteral("O cliente pediu para não receber mensagens."));
}

TEST_F(Pesquisa, ExpiracaoMesmoComARotinaDesligada) {
    const int comComentario = linha("PESQUISA", 1, "ENTREGA:1", "ENVIADA", "5511987650001");
    const int semComentario = linha("PESQUISA", 2, "ENTREGA:2", "ENVIADA", "5511987650002");
    const int motivo = linha("PESQUISA", 3, "ENTREGA:3", "MOTIVO", "5511987650003");
    const int recente = linha("PESQUISA", 4, "ENTREGA:4", "ENVIADA", "5511987650004");
    const int velha = linha("PESQUISA", 5, "ENTREGA:5", "NA_FILA", "5511987650005", "now() - interval '18 hours 1 minute'");
    const int nova = linha("PESQUISA", 6, "ENTREGA:6", "NA_FILA", "5511987650006", "now() - interval '17 hours'");
    // The limit for an answer lies between 47 and 49 hours after the send, so these three are past
    // it and the next row is not. For rows still queued, the 18 hours count from the planned time.
    sql("update crm_envio set enviada_em = now() - interval '49 hours' where codcrmenvio in (:a, :b, :c)",
        {{"a", comComentario}, {"b", semComentario}, {"c", motivo}});
    sql("update crm_envio set enviada_em = now() - interval '47 hours', comentario = 'x' where codcrmenvio = :a",
        {{"a", recente}});
    sql("update crm_envio set comentario = 'frio' where codcrmenvio = :a", {{"a", comComentario}});
    TRotinaPesquisa rotina;
    rotina.LerConfiguracao(conn());
    ASSERT_FALSE(rotina.Ligada());
    // Expiry has to run even with the routine switched off, or surveys sent before that would wait
    // for an answer forever.
    rotina.Montar(contexto);
    // A comment without a score is still an answer, so only the row with neither becomes
    // SEM_RESPOSTA. A row in MOTIVO also closes as answered, even when the reason never came.
    EXPECT_EQ(status(comComentario), QStringLiteral("RESPONDIDA"));
    EXPECT_EQ(status(semComentario), QStringLiteral("SEM_RESPOSTA"));
    EXPECT_EQ(status(motivo), QStringLiteral("RESPONDIDA"));
    // The comment alone does not close the survey: at 47 hours the customer may still send a
    // score.
    EXPECT_EQ(status(recente), QStringLiteral("ENVIADA"));
    EXPECT_EQ(status(velha), QStringLiteral("EXPIRADA"));
    EXPECT_EQ(status(nova), QStringLiteral("NA_FILA"));
}

TEST_F(Pesquisa, RespostasDaoNotaEUmaSoPerguntaDeMotivo) {
    VozziFalso v;
    configurarVozzi(v.base());
    // Read after configurarVozzi has stored the fake's address, because the client below is built
    // from this copy.
    contexto.ConfigVozzi = TConfigVozzi::LerDe(conn());
    TVozzi cliente(contexto.ConfigVozzi);
    contexto.Vozzi = &cliente;
    TRotinaPesquisa rotina;
    rotina.LerConfiguracao(conn());
    const int id = linha("PESQUISA", 1, "ENTREGA:1", "ENVIADA", "5511987650001");
    // A snapshot of the row as a reading pass would load it. The routine writes to the database
    // and not to this object, so the test moves Status on by hand before each later reading.
    TLeituraCrm l{id, 1, "PESQUISA", "ENVIADA", "5511987650001", QDateTime::currentDateTime(), {}};
    const QDateTime t = QDateTime::currentDateTime();
    // a text without a score is only a comment
    rotina.DepoisDeLer(contexto, l, {{QStringLiteral("Chegou rápido"), t}});
    EXPECT_EQ(valor("select status || '|' || coalesce(nota::text, '-') || '|' || comentario from crm_envio").toString(),
              QStringLiteral("ENVIADA|-|Chegou rápido"));
    // "3" without a comment after it: asks what happened, once
    rotina.DepoisDeLer(contexto, l, {{QStringLiteral("3"), t}});
    EXPECT_EQ(status(id), QStringLiteral("MOTIVO"));
    EXPECT_EQ(valor("select nota from crm_envio").toInt(), 3);
    ASSERT_EQ(v.envios().size(), 1);
    EXPECT_EQ(v.envios()[0].texto, QStringLiteral("Poxa, sentimos muito. Conta pra gente o que aconteceu?"));
    l.Status = QStringLiteral("MOTIVO");
    // The same "3" is handed over again, as happens when a conversation is read anew. The status
    // MOTIVO shows that the question has already been asked, so it must not go out a second time.
    rotina.DepoisDeLer(contexto, l, {{QStringLiteral("3"), t}});
    EXPECT_EQ(v.envios().size(), 1);
    rotina.DepoisDeLer(contexto, l, {{QStringLiteral("3"), t}, {QStringLiteral("veio frio"), t}});
    EXPECT_EQ(valor("select status || '|' || nota || '|' || comentario from crm_envio").toString(),
              QStringLiteral("RESPONDIDA|3|veio frio"));
    l.Status = QStringLiteral("RESPONDIDA");
    // A score sent after the survey was closed replaces the old one, 3 becoming 1, but the comment
    // already stored is not erased by a reply that has none.
    rotina.DepoisDeLer(contexto, l, {{QStringLiteral("1"), t}});
    EXPECT_EQ(valor("select status || '|' || nota || '|' || comentario from crm_envio").toString(),
              QStringLiteral("RESPONDIDA|1|veio frio"));
    EXPECT_EQ(v.envios().size(), 1);

    // without asking for the reason a bare 3 is an answer
    config("crm", "pesquisa", "perguntar_motivo", "False");
    rotina.LerConfiguracao(conn());
    const int id2 = linha("PESQUISA", 2, "ENTREGA:2", "ENVIADA", "5511987650002");
    // The label "Ruim" is score 3 as well. With the question turned off the row closes at once,
    // and the number of sends stays at the one made earlier.
    rotina.DepoisDeLer(contexto, {id2, 2, "PESQUISA", "ENVIADA", "5511987650002", t, {}}, {{QStringLiteral("Ruim"), t}});
    EXPECT_EQ(status(id2), QStringLiteral("RESPONDIDA"));
    EXPECT_EQ(v.envios().size(), 1);
}

TEST_F(Pesquisa, ResumoListasDiaDeReferenciaEAlcance) {
    const QDate hoje = QDate::currentDate();
    // the busiest of the seven days up to the last day with orders; a tie goes to the later day
    const int ana = cliente("ANA", "11987650001");
    // This gives one order six days ago, two five days ago and two three days ago; the tie between
    // the pairs goes to the later day.
    for (int d : {6, 5, 5, 3, 3}) // the newest delivery is the last one inserted
        entrega(ana, QDateTime(hoje.addDays(-d), QTime(12, 0)));
    EXPECT_EQ(DiaDeReferencia(conn()), hoje.addDays(-3));
    // A single order yesterday moves the end of the seven days but has less traffic than the pair
    // three days ago, so the answer does not change.
    entrega(ana, QDateTime(hoje.addDays(-1), QTime(12, 0)));
    EXPECT_EQ(DiaDeReferencia(conn()), hoje.addDays(-3));

    cfg.Mesa = true;
    const QDate dia = hoje.addDays(-5);
    entrega(cliente("FIXO", "(11) 3456-7890"), QDateTime(dia, QTime(13, 0)));
    entrega(cliente("SEM", ""), QDateTime(dia, QTime(14, 0)));
    // Each customer falls into one group by the kind of phone on record: a mobile, a landline or
    // none. The orders added further down come after this count and do not affect it.
    const TResumoTelefonesCrm alcance = ContarAlcance(conn(), cfg, dia);
    EXPECT_EQ(alcance.NaFila, 1); // ANA's two orders of the day are one customer
    EXPECT_EQ(alcance.Fixo, 1);
    EXPECT_EQ(alcance.SemCelular, 1);
    EXPECT_EQ(alcance.Total(), 3);

    // the day's summary, the sent list and the bad answers to handle
    const int e1 = entrega(ana, QDateTime(dia, QTime(19, 0)));
    const int e2 = entrega(ana, QDateTime(dia, QTime(20, 0)));
    const int m = pedidoMesa(QVariant(), "11987650009", QDateTime(dia, QTime(20, 30)), QDateTime(dia, QTime(21, 45)));
    // Inserts a survey row in any state and returns its key. Only rows flagged as sent get
    // enviada_em, while the order day and the ticket are the same for all.
    auto ins = [&](const QString& ref, const QString& st, const QVariant& nota, const QVariant& codentrega,
                   const QVariant& codpedido, bool enviada) {
        return valor("insert into crm_envio (rotina, codcliente, referencia, status, telefone, ultimo_pedido, ticket, "
                     "nota, codentrega, codpedido, enviada_em, respondida_em) values ('PESQUISA', 0, :r, :s, "
                     "'5511987650001', :d, 55, :n, :e, :p, case when :env then now() end, now()) returning codcrmenvio",
                     {{"r", ref}, {"s", st}, {"d", dia}, {"n", nota}, {"e", codentrega}, {"p", codpedido}, {"env", enviada}})
            .toInt();
    };
    const int ruim = ins("ENTREGA:1", "RESPONDIDA", 3, e1, QVariant(), true);
    ins("ENTREGA:2", "RESPONDIDA", 1, e2, QVariant(), true);
    ins("MESA:1", "ENVIADA", QVariant(), QVariant(), m, true);
    ins("ENTREGA:3", "FIXO", QVariant(), QVariant(), QVariant(), false);
    const TDiaPesquisa r = ResumoDoDia(conn(), dia);
    // All four rows count as orders, but only the three with a send time count as sent; the
    // landline row goes under SemCelular.
    EXPECT_EQ(r.Pedidos, 4);
    EXPECT_EQ(r.Enviadas, 3);
    EXPECT_EQ(r.SemCelular, 1);
    EXPECT_EQ(r.Otimo, 1);
    EXPECT_EQ(r.Ruim, 1);
    EXPECT_EQ(r.Aguardando, 1);
    EXPECT_EQ(r.MenorEsperaRuim, 40);
    // The table order took 75 minutes and would raise the average to about 52, so an average of 40
    // shows that it is left out.
    EXPECT_EQ(r.MediaEspera, 40);
    // One good score out of two answers. The survey still waiting is not part of the division.
    EXPECT_EQ(r.Satisfeitos(), 50);
    // The day is that of the orders, five days ago, although the rows were marked as sent just
    // now.
    EXPECT_EQ(UltimoDiaEnviado(conn()), dia);

    auto lista = NovaConsulta(conn(), fonte->EnviadasDoDia());
    lista->ParamByName("dia", dia);
    lista->Open();
    ASSERT_EQ(lista->RecordCount(), 3);
    EXPECT_EQ(lista->FieldByName("numero").AsString(), QStringLiteral("Mesa 5")); // the newest first
    EXPECT_EQ(lista->FieldByName("hora").AsString(), QStringLiteral("20:30"));
    EXPECT_EQ(lista->FieldByName("apoio").AsString(), QStringLiteral("(11) 9 8765-0001"));
    // From 20:30 to 21:45 is 75 minutes; the hour shown in the list is that of the opening, not of
    // the closing.
    EXPECT_EQ(lista->FieldByName("minutos").AsInteger(), 75);
    EXPECT_EQ(lista->FieldByName("resposta").AsString(), QStringLiteral("AGUARDANDO"));
    lista->Next();
    EXPECT_EQ(lista->FieldByName("numero").AsString(), QStringLiteral("Nº ") + QString::number(e2));
    EXPECT_EQ(lista->FieldByName("resposta").AsString(), QStringLiteral("OTIMO"));

    auto tratar = NovaConsulta(conn(), fonte->ParaTratar());
    tratar->Open();
    ASSERT_EQ(tratar->RecordCount(), 1);
    EXPECT_EQ(tratar->FieldByName("pedido").AsString(),
              QStringLiteral("Pedido nº %1 · 40 min até fechar").arg(e1));
    EXPECT_TRUE(tratar->FieldByName("sem_comentario").AsBoolean());
    // The name is cut to 60 characters, and the second call changes nothing: whoever handled the
    // complaint first stays on record.
    MarcarTratada(conn(), ruim, QString(70, QLatin1Char('o')));
    MarcarTratada(conn(), ruim, QStringLiteral("outro"));
    EXPECT_EQ(valor("select tratada_por from crm_envio where codcrmenvio = :id", {{"id", ruim}}).toString(),
              QString(60, QLatin1Char('o')));
    // The query has to be closed and opened again to see the change, and a complaint that was
    // handled leaves the list.
    tratar->Close();
    tratar->Open();
    EXPECT_EQ(tratar->RecordCount(), 0);

    auto semana = NovaConsulta(conn(), TFontesCrm::Criar<TFonteGeralCrm>()->PedidosPorDiaDaSemana());
    semana->Open();
    int total = 0;
    for (; !semana->Eof(); semana->Next())
        total += int(semana->FieldByName("pedidos").AsInteger());
    // Six deliveries for ANA, one each for FIXO and SEM and the two of the evening make ten; the
    // table order is not counted.
    EXPECT_EQ(total, 10);
}
