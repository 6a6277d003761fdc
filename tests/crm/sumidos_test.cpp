/*
 * Drives the building of the SUMIDOS queue in crm_envio and the routine that takes messages from
 * it, against a real database connection. A test inserts customers and orders, runs
 * MontarFilaSumidos, and reads the resulting rows back with SQL. Settings travel by two paths: cfg
 * is handed straight to the build and count functions, while TRotinaSumidos loads its own through
 * LerConfiguracao, so a value set in cfg does not reach it. Builds are repeatable, and many checks
 * run a second one to see which rows are kept, rewritten or dropped.
 */
#include "crm_teste.h"

#include <thread>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;

namespace {

// Googletest creates a new fixture object for each test, so changes one test makes to cfg or
// contexto do not carry over to the next.
class Sumidos : public TesteCrm {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines after it already use conn(). contexto
        // keeps the address of that connection, not a copy.
        TesteCrm::SetUp();
        contexto.Conexao = &conn();
        contexto.Casa = TCasaCrm::LerDe(conn());
    }
    // Counts calendar days, not 24-hour spans, and defaults to noon, so the resulting date is the
    // same whatever the time of the run.
    static QDateTime diasAtras(int dias, QTime hora = QTime(12, 0)) {
        return QDateTime(QDate::currentDate().addDays(-dias), hora);
    }
    // A customer with an older order and the last one `dias` days ago.
    int sumido(const QString& nome, int dias, const QString& celular = QStringLiteral("11 98765-0000")) {
        // One order is not enough to be queued, as UM PEDIDO shows below, hence the pair: dias =
        // 30 gives orders 50 and 30 days ago.
        const int c = cliente(nome, celular);
        entrega(c, diasAtras(dias + 20));
        entrega(c, diasAtras(dias));
        return c;
    }
    // Returns one string per row, its columns joined with '|'. campos is pasted into the SQL as
    // text, so pass only fixed column lists.
    QStringList fila(const QString& campos = QStringLiteral("codcliente")) {
        QStringList r;
        // There is no filter on status: when a customer is absent from the result, the row is
        // really gone and has not merely changed state.
        const auto res = sql(QStringLiteral("select %1 from crm_envio where rotina = 'SUMIDOS' order by codcrmenvio")
                                 .arg(campos));
        for (int i = 0; i < res.linhas(); ++i) {
            QStringList l;
            for (int c = 0; c < res.colunas(); ++c)
                l << res.valor(i, c).toString();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    TContextoMotorCrm contexto;
    TConfigSumidos cfg;
};

} // namespace

TEST_F(Sumidos, JanelaDe30a44DiasEQuemNuncaEntra) {
    // Both edges of the default window with the nearest day outside: 29 is too recent, 30 and 44
    // are queued, 45 is too late.
    const int d29 = sumido("C29", 29), d30 = sumido("C30", 30), d44 = sumido("C44", 44), d45 = sumido("C45", 45);
    // The orders and phone are like those of the queued customers; the name alone keeps this one
    // out.
    const int consumidor = sumido("Consumidor Final", 35);
    const int inativo = sumido("INATIVO", 35);
    sql("update cliente set inativo = true where codcliente = :c", {{"c", inativo}});
    const int bloqueado = sumido("BLOQUEADO", 35);
    sql("update cliente set vozzi_bloquear_mensagens = true where codcliente = :c", {{"c", bloqueado}});
    const int umPedido = cliente("UM PEDIDO", "11987650001");
    entrega(umPedido, diasAtras(35));
    // iFood orders do not count; another marketplace's do; a counter order counts
    const int ifood = cliente("IFOOD", "11987650002");
    const int outra = cliente("OUTRA", "11987650003");
    const int balcao = cliente("BALCAO", "11987650004");
    for (int c : {ifood, outra}) {
        // Two orders per customer, the later one 35 days ago and inside the window, so the
        // platform written below decides the outcome.
        for (int dias : {55, 35}) {
            const int e = entrega(c, diasAtras(dias), "ENTREGA", "Fechada", 40, 1);
            sql("insert into integracaodeliverypedido (codentrega, plataforma) values (:e, :p)",
                {{"e", e}, {"p", c == ifood ? "ifood" : "ANOTAAI"}});
        }
    }
    entrega(balcao, diasAtras(50), "BALCAO");
    entrega(balcao, diasAtras(35), "BALCAO");
    entrega(balcao, diasAtras(34), "ENTREGA", "Cancelada");

    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    QStringList esperado;
    for (int c : {d30, d44, outra, balcao})
        esperado << QString::number(c);
    // Both lists are sorted as text because the order in which the build inserts customers is not
    // what this test checks.
    QStringList obtido = fila();
    obtido.sort();
    esperado.sort();
    EXPECT_EQ(obtido, esperado);
    // The first count applies the whole window and the second only its lower edge: d30, d44, outra
    // and balcao make 4, and d45 makes 5.
    EXPECT_EQ(ContarFilaSumidos(conn(), cfg), 4);
    EXPECT_EQ(ContarSumidos(conn(), cfg), 5); // 45 days is still gone missing
    (void)d29;
    (void)d45;
    (void)consumidor;
    (void)umPedido;

    cfg.SoEntrega = true;
    EXPECT_EQ(ContarFilaSumidos(conn(), cfg), 3);
    // balcao already has a pending row from the first build. Rebuilding with the narrower setting
    // must remove it, not just refrain from adding it.
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_FALSE(fila().contains(QString::number(balcao)));
}

TEST_F(Sumidos, LinhaComTelefoneTicketEAgendaDoDia) {
    // The checks below compare with today's date and a 23:59 send hour, so they would not hold if
    // midnight passed halfway through.
    foraDoUltimoMinuto();
    const int c = sumido("ANA SOUZA", 31, "9 8765-4321"); // completed with the house's area code 47
    const int fixo = sumido("FIXO", 31, "(11) 3456-7890");
    const int sem = sumido("SEM", 31, "");
    cfg.HoraEnvio = QTime(23, 59, 0);
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    const auto r = sql("select status, telefone, pedidos, ticket, referencia, ultimo_pedido, agendar_para from "
                       "crm_envio where codcliente = :c",
                       {{"c", c}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("NA_FILA"));
    // "9 8765-4321" has nine digits and no area code: 47 goes in front, then country code 55,
    // giving 5547987654321.
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("5547987654321"));
    EXPECT_EQ(r.valor(0, 2).toInt(), 2);
    EXPECT_DOUBLE_EQ(r.valor(0, 3).toDouble(), 50);
    // The reference is made from the date of the last order, so it stays the same across builds
    // until the customer orders on another day.
    EXPECT_EQ(r.valor(0, 4).toString(), QStringLiteral("ULTIMO:") + QDate::currentDate().addDays(-31).toString(Qt::ISODate));
    EXPECT_EQ(r.valor(0, 5).toDate(), QDate::currentDate().addDays(-31));
    EXPECT_EQ(r.valor(0, 6).toDateTime(), QDateTime(QDate::currentDate(), QTime(23, 59)));
    // A landline still gets a row, but with plain digits, no 55 and no send time. The coalesce
    // matters: in SQL, joining a NULL with || would turn the whole string into NULL.
    EXPECT_EQ(valor("select status || '|' || telefone || '|' || coalesce(agendar_para::text, '-') from crm_envio "
                    "where codcliente = :c",
                    {{"c", fixo}})
                  .toString(),
              QStringLiteral("FIXO|1134567890|-"));
    EXPECT_EQ(valor("select status from crm_envio where codcliente = :c", {{"c", sem}}).toString(), "SEM_CELULAR");

    // "Enviar agora" moves the time; a later build of the day keeps it
    EXPECT_EQ(AnteciparFila(conn(), QStringLiteral("SUMIDOS")), 1);
    const QDateTime agora = valor("select agendar_para from crm_envio where codcliente = :c", {{"c", c}}).toDateTime();
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select agendar_para from crm_envio where codcliente = :c", {{"c", c}}).toDateTime(), agora);
    // a time left from another day becomes today's send hour
    sql("update crm_envio set agendar_para = now() - interval '1 day' where codcliente = :c", {{"c", c}});
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select agendar_para from crm_envio where codcliente = :c", {{"c", c}}).toDateTime(),
              QDateTime(QDate::currentDate(), QTime(23, 59)));
    // an edited order count rewrites the pending row; a row taken by the engine is left alone
    sql("update crm_envio set pedidos = 9 where codcliente = :c", {{"c", c}});
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select pedidos from crm_envio where codcliente = :c", {{"c", c}}).toInt(), 2);
    sql("update crm_envio set status = 'ENVIANDO', pedidos = 9 where codcliente = :c", {{"c", c}});
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select pedidos || status from crm_envio where codcliente = :c", {{"c", c}}).toString(),
              QStringLiteral("9ENVIANDO"));
}

TEST_F(Sumidos, DescansoDe45DiasDepoisDeUmaMensagem) {
    const int a = sumido("A", 32), b = sumido("B", 32);
    // The 2020 references differ from the one a build would make now (an order 32 days ago), so
    // only the date of sending can hold a customer back.
    linha("SUMIDOS", a, "ULTIMO:2020-01-01", "ENVIADA", "5511987650000");
    linha("SUMIDOS", b, "ULTIMO:2020-01-02", "ENVIADA", "5511987650000");
    // The hours show that the rest is counted in calendar days. Run at 10:00, A's message is 45
    // days and 2 hours old and still blocks; B's, at 20:00 on the day before, is not yet 46 full
    // days old and no longer does.
    sql("update crm_envio set enviada_em = (current_date - 45) + time '08:00' where codcliente = :c", {{"c", a}});
    sql("update crm_envio set enviada_em = (current_date - 46) + time '20:00' where codcliente = :c", {{"c", b}});
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select count(*) from crm_envio where status = 'NA_FILA'").toInt(), 1);
    // A and B have the same phone, yet B is queued while A rests: the rest period follows the
    // customer, not the number.
    EXPECT_EQ(valor("select codcliente from crm_envio where status = 'NA_FILA'").toInt(), b);
    // a row of the same last-order date that already left the pending states keeps the customer out
    sql("update crm_envio set status = 'ERRO' where status = 'NA_FILA'");
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select count(*) from crm_envio where status = 'NA_FILA'").toInt(), 0);
    // The two sent rows plus the one now in ERRO; the last build added nothing.
    EXPECT_EQ(valor("select count(*) from crm_envio").toInt(), 3);
}

TEST_F(Sumidos, PediuDeNovoSaiDaFilaOuEDescartadoNaVez) {
    // All three get the default phone of sumido(), which the stop answer near the end relies on.
    const int a = sumido("ANA", 33), b = sumido("BETO", 33), c = sumido("CAIO", 33);
    cfg.Ligada = true;
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    sql("update crm_envio set agendar_para = now() - interval '1 minute'");
    ASSERT_EQ(fila().size(), 3);
    // A orders again: the next build drops the pending row
    entrega(a, QDateTime::currentDateTime().addSecs(-60));
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_FALSE(fila().contains(QString::number(a)));
    // just after midnight "a minute ago" is yesterday and the build moves the rest to today's hour
    sql("update crm_envio set agendar_para = now() - interval '1 minute' where status = 'NA_FILA'");
    // B's order on the same day as its last one does not count as ordering again;
    // a later one does, and the due row is discarded instead of sent
    TRotinaSumidos rotina;
    // The routine works from what it loads here, not from the cfg used for the builds above.
    rotina.LerConfiguracao(conn());
    entrega(b, diasAtras(33, QTime(20, 0)));
    sql("update crm_envio set pedidos = 50 where codcliente = :b", {{"b", b}});
    TEnvioCrm envio;
    TMensagemVozzi msg;
    // An assertion that stops the test, since envio and msg are only worth checking when there is
    // something to send. The row stays in the queue after this answer, so the next call to Proxima
    // looks at B again.
    ASSERT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrMandar);
    EXPECT_EQ(envio.CodCliente, b);
    EXPECT_EQ(msg.Numero, QStringLiteral("5511987650000"));
    EXPECT_TRUE(msg.Texto.startsWith(QStringLiteral("Oi, Beto! Aqui é da Cantina da Nona.")));
    EXPECT_TRUE(msg.Texto.endsWith(RodapeOptOut));
    EXPECT_TRUE(msg.Botoes.empty());
    // The order is still open, and that is enough to count as ordering again.
    sql("insert into entrega (codcliente, datahorasolicitacao, status, tipo) values (:b, now(), 'Aberta', 'ENTREGA')",
        {{"b", b}});
    EXPECT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrDescartada);
    EXPECT_FALSE(fila().contains(QString::number(b)));
    // C is blocked through a stop answer of any routine on the same phone
    linha("PESQUISA", 999, "ENTREGA:1", "PAROU", "5511987650000");
    // The stop answer belongs to customer 999, so it can only reach C through the phone number.
    EXPECT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrDescartada);
    EXPECT_EQ(rotina.Proxima(contexto, envio, msg), TVezRotinaCrm::vrNenhuma);
    (void)c;
}

TEST_F(Sumidos, MaximoDoDiaAtingidoTiraAHoraDeTodos) {
    for (int i = 0; i < 3; ++i)
        sumido(QStringLiteral("C%1").arg(i), 31);
    cfg.MaximoPorDia = 2;
    cfg.Ligada = true;
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    // count(column) skips NULL: all three customers are queued, but only two, the daily maximum,
    // have a send time.
    EXPECT_EQ(valor("select count(agendar_para) from crm_envio where status = 'NA_FILA'").toInt(), 2);
    linha("SUMIDOS", 900, "ULTIMO:2020-01-01", "ENVIADA", "5511911110000");
    // A row still being sent uses up the day's quota like one already sent: 1 + 1 reaches the
    // maximum of 2, and the next build clears the times of the pending rows.
    linha("SUMIDOS", 901, "ULTIMO:2020-01-01", "ENVIANDO", "5511911110001");
    sql("update crm_envio set enviada_em = now() where codcliente = 900");
    MontarFilaSumidos(conn(), cfg, contexto.Casa);
    EXPECT_EQ(valor("select count(agendar_para) from crm_envio where status = 'NA_FILA'").toInt(), 0);
    TRotinaSumidos rotina;
    config("crm", "sumidos", "maximo", "2");
    rotina.LerConfiguracao(conn());
    EXPECT_FALSE(rotina.PodeEnviarHoje(contexto));
}

TEST_F(Sumidos, PainelEMotorMontandoAoMesmoTempo) {
    // i % 14 spreads the customers over 30 to 43 days, all inside the window, and each gets a
    // different phone number.
    for (int i = 0; i < 40; ++i)
        sumido(QStringLiteral("CLIENTE %1").arg(i), 30 + i % 14, QStringLiteral("11 9%1").arg(87650000 + i));
    std::atomic<int> erros{0};
    auto montar = [&] {
        // Each thread opens its own connection, so the two builds really compete in the database.
        // cfg and contexto.Casa are shared by reference and must not change before the joins.
        auto c = banco().novaConexao();
        for (int i = 0; i < 5; ++i) {
            try {
                MontarFilaSumidos(*c, cfg, contexto.Casa);
            } catch (...) {
                // An exception leaving a thread function would end the whole process, so it is
                // counted here and checked after the joins.
                ++erros;
            }
        }
    };
    std::thread t1(montar), t2(montar);
    t1.join();
    t2.join();
    EXPECT_EQ(erros.load(), 0);
    EXPECT_EQ(valor("select count(*) from crm_envio").toInt(), 40);
    // Together with the row count this shows that the competing builds neither duplicated nor lost
    // a customer.
    EXPECT_EQ(valor("select count(distinct codcliente) from crm_envio").toInt(), 40);
}

TEST_F(Sumidos, MontarDoMotorSoLigadaEUmaVezPorHora) {
    sumido("A", 31);
    TRotinaSumidos rotina;
    rotina.LerConfiguracao(conn());
    // With nothing configured the routine is off, and Montar leaves the queue empty even though A
    // qualifies.
    rotina.Montar(contexto);
    EXPECT_EQ(fila().size(), 0);
    config("crm", "sumidos", "ligada", "True");
    rotina.LerConfiguracao(conn());
    // The earlier call made while the routine was off does not count as this hour's build.
    EXPECT_TRUE(rotina.PrecisaMontar());
    rotina.Montar(contexto);
    EXPECT_EQ(fila().size(), 1);
    EXPECT_FALSE(rotina.PrecisaMontar());
    sumido("B", 31);
    // Montar checks the hour itself, so calling it without asking PrecisaMontar first is harmless:
    // B waits for a later build.
    rotina.Montar(contexto);
    EXPECT_EQ(fila().size(), 1); // within the hour nothing is rebuilt
}
