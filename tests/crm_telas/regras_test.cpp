// The rules of the customer-relationship screens, without widgets.

#include "crm/texto.h"
#include "crm_telas/regras_crm.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm_telas;

namespace {

// Decodes a literal as UTF-8, so accented text compares letter by letter. Reading the same bytes
// as Latin-1 would turn "ã" into two characters and the comparisons below would fail. Status codes
// and control names are plain ASCII, so the tests read those with fromLatin1.
QString U(const char* s) { return QString::fromUtf8(s); }
// A fixed moment handed to the rules as an argument, so the results do not depend on the machine's
// clock. 14:00 lies inside the 08:00 to 20:00 window used below, and the summary's title "quarta
// 16/12" is worked out from this date.
const QDateTime Agora(QDate(2026, 12, 16), QTime(14, 0)); // a Wednesday

// Fills the three fields that make the settings count as configured and leaves the rest at their
// defaults. Tests lean on those defaults, such as the 20 seconds between messages and the 120
// messages a day. The result is a fresh copy, so a test can change it freely.
crm::TConfigVozzi VozziCompleto() {
    crm::TConfigVozzi c;
    c.Url = QStringLiteral("https://api.vozzi.com.br");
    c.Token = QStringLiteral("tk");
    c.Empresa = QStringLiteral("12");
    return c;
}
// Builds the outcome of a request to Vozzi. Status 0 is how the tests express that no answer came;
// other numbers are HTTP statuses. The two fixed texts let a test recognise them in the hint as
// "msg\ndet".
crm::TRetornoVozzi Retorno(bool ok, int status) {
    crm::TRetornoVozzi r;
    r.Ok = ok;
    r.Status = status;
    r.Mensagem = QStringLiteral("msg");
    r.Detalhe = QStringLiteral("det");
    return r;
}

} // namespace

TEST(RegrasPainelCrm, CaixaDoWhatsNosTresEstados) {
    crm::TConfigVozzi incompleto;
    // The time of the check, which goes into the failure sentence. The single-digit hour and
    // minute show that both are padded: 9 h 7 min reads "09:07".
    const QDateTime conferido(QDate(2026, 12, 16), QTime(9, 7));
    // An empty reply goes with incomplete settings because no request is made in that case. The
    // result must be "not configured" and not "no connection", although the empty reply is no
    // success either.
    auto e = EstadoWhats(incompleto, {}, conferido);
    EXPECT_EQ(e.Estado, TEstadoWhatsCrm::NaoConfigurado);
    EXPECT_EQ(e.Pill, U("Vozzi não configurado"));
    EXPECT_EQ(e.Badge, U("NÃO CONFIGURADO"));
    EXPECT_EQ(e.Tom, TTomCrm::Muted);
    EXPECT_FALSE(e.Ponto);
    EXPECT_FALSE(e.MostrarLimites);
    EXPECT_EQ(e.Falha, U("Informe o token e a empresa do Vozzi para a rotina poder enviar."));
    EXPECT_TRUE(e.DicaFalha.isEmpty());
    EXPECT_EQ(e.TextoBotao, QStringLiteral("Configurar a conexão"));

    crm::TConfigVozzi c = VozziCompleto();
    // A 401 means the service did answer, yet the state is still "no connection", because nothing
    // can be sent. The status decides the wording alone: refused token, no answer for 0, or an
    // error for 500.
    e = EstadoWhats(c, Retorno(false, 401), conferido);
    EXPECT_EQ(e.Estado, TEstadoWhatsCrm::SemConexao);
    EXPECT_EQ(e.Badge, U("SEM CONEXÃO"));
    EXPECT_EQ(e.Tom, TTomCrm::Erro);
    EXPECT_TRUE(e.Ponto);
    EXPECT_EQ(e.Falha, U("O Vozzi recusou o token às 09:07. Nada se perde: a fila espera a conexão voltar."));
    EXPECT_EQ(e.DicaFalha, QStringLiteral("msg\ndet"));
    // 33 characters take the sentence up to "09:07. " plus the first letter of the next one, which
    // proves that more text follows. The count is in QString characters, so "ã" and "à" count one
    // each.
    EXPECT_EQ(EstadoWhats(c, Retorno(false, 0), conferido).Falha.left(33), U("O Vozzi não respondeu às 09:07. N"));
    EXPECT_TRUE(EstadoWhats(c, Retorno(false, 500), conferido).Falha.startsWith(U("O Vozzi devolveu um erro às 09:07.")));

    // With Sunday off, the schedule reads "De segunda a sábado". The two hours differ from a plain
    // full hour and from each other, so a swapped or shortened time would show.
    c.EnviarDomingo = false;
    c.HoraInicio = QTime(9, 30);
    c.HoraFim = QTime(21, 0);
    e = EstadoWhats(c, Retorno(true, 200), conferido);
    EXPECT_EQ(e.Pill, QStringLiteral("Vozzi conectado"));
    EXPECT_EQ(e.Tom, TTomCrm::Sucesso);
    EXPECT_EQ(e.Icone, TIconeSeloCrm::Check);
    EXPECT_EQ(e.Horario, U("De segunda a sábado, das 09:30 às 21:00"));
    EXPECT_EQ(e.Intervalo, QStringLiteral("20 s entre uma mensagem e outra"));
    EXPECT_EQ(e.Maximo, U("Até 120 mensagens por dia"));
    // Once connected, the button to the connection form stops being the main action of the box.
    EXPECT_FALSE(e.BotaoPrimario);
}

TEST(RegrasPainelCrm, SituacaoDasRotinasEAvisoDepoisDeAtualizar) {
    // Being off wins over the second argument: a routine that is off reads DESLIGADA even with a
    // working connection. A routine that is on reads LIGADA with the connection and ESPERANDO
    // without it.
    EXPECT_EQ(SituacaoDaRotina(false, true).Texto, QStringLiteral("DESLIGADA"));
    EXPECT_EQ(SituacaoDaRotina(true, true).Texto, QStringLiteral("LIGADA"));
    EXPECT_EQ(SituacaoDaRotina(true, false).Texto, QStringLiteral("ESPERANDO"));
    EXPECT_EQ(SituacaoDaRotina(true, false).Tom, TTomCrm::Alerta);
    // incomplete settings: no request was made, so no toast
    EXPECT_TRUE(AvisoDepoisDeAtualizar({}, {}).isEmpty());
    // 403 gets the same wording as the 401 used for the box: both mean that the token was refused.
    EXPECT_EQ(AvisoDepoisDeAtualizar(VozziCompleto(), Retorno(false, 403)), U("O Vozzi recusou o token — confira a conexão"));
    EXPECT_EQ(AvisoDepoisDeAtualizar(VozziCompleto(), Retorno(false, 0)), U("Sem conexão com o Vozzi — a fila espera"));
    // A good reply yields an empty text as well, and an empty text means that no toast is shown.
    // The caller needs no separate flag.
    EXPECT_TRUE(AvisoDepoisDeAtualizar(VozziCompleto(), Retorno(true, 200)).isEmpty());
}

TEST(RegrasFilaCrm, SituacaoPorStatus) {
    // Builds a queue row from its status. Recebe is passed in and not worked out from the status,
    // so the count of receivers rests on the flag. A ticket of 10 by default keeps the sum easy to
    // follow.
    auto L = [](const char* s, QDateTime ag = {}, bool recebe = false, double ticket = 10) {
        TLinhaFilaSumidos l;
        l.Status = QString::fromLatin1(s);
        l.AgendarPara = ag;
        l.Recebe = recebe;
        l.Ticket = ticket;
        return l;
    };
    // Twelve rows, each landing in one group. ENVIADA and PAROU count as sent; ENVIANDO and the
    // row due a minute ago leave now; two rows are scheduled; the one without a time waits. One
    // row each lacks a mobile, has a landline or has a bad number, and ERRO and SEM_WHATSAPP
    // failed: 2+2+2+1+1+1+1+2 = 12.
    const std::vector<TLinhaFilaSumidos> linhas = {
        L("ENVIADA", {}, true), L("PAROU", {}, true), L("ENVIANDO", {}, true),
        L("NA_FILA", Agora.addSecs(-60), true), L("NA_FILA", Agora.addSecs(3600), true),
        L("NA_FILA", Agora.addSecs(1800), true), L("NA_FILA", {}, true), L("SEM_CELULAR"), L("FIXO"),
        L("INVALIDO"), L("ERRO"), L("SEM_WHATSAPP", {}, false, 30)};
    const TSituacaoFilaCrm s = CalcularSituacao(linhas, Agora);
    EXPECT_EQ(s.Total, 12);
    EXPECT_EQ(s.Recebem, 7);
    EXPECT_EQ(s.Enviadas, 2);
    EXPECT_EQ(s.SaemAgora, 2);
    EXPECT_EQ(s.Agendadas, 2);
    // The earliest scheduled time wins, not the first in the list: the row for 15:00 comes before
    // the one for 14:30.
    EXPECT_EQ(s.ProximaHora, Agora.addSecs(1800));
    EXPECT_EQ(s.Esperando, 1);
    EXPECT_EQ(s.SemCelular, 1);
    EXPECT_EQ(s.Fixo, 1);
    EXPECT_EQ(s.Invalido, 1);
    EXPECT_EQ(s.Falharam, 2);
    // Eleven rows of 10 and one of 30 give 140. The average divides by the total of 12 rows,
    // including those that receive nothing: 140 / 12 = 11.67.
    EXPECT_DOUBLE_EQ(s.SomaTicket, 140);
    EXPECT_EQ(TicketMedio(s), U("R$ 11,67"));
    // An empty queue keeps the largest moment as its next time, a starting value that a real
    // schedule can only lower. Its average is zero, with no division by a total of 0.
    EXPECT_EQ(CalcularSituacao({}, Agora).ProximaHora, TSituacaoFilaCrm::MaiorMomento());
    EXPECT_EQ(TicketMedio(CalcularSituacao({}, Agora)), U("R$ 0,00"));
}

TEST(RegrasFilaCrm, LinhasDoResumo) {
    using T = TTipoResumoCrm;
    // MaximoPorDia is set to 2 so that the line about tomorrow shows a limit taken from this
    // routine, not the daily maximum of the Vozzi settings. The 45 days in the last line come from
    // the default rest period.
    crm::TConfigSumidos rotina;
    rotina.Ligada = true;
    rotina.MaximoPorDia = 2;
    crm::TConfigVozzi vozzi = VozziCompleto();
    vozzi.HoraInicio = QTime(8, 0);
    vozzi.HoraFim = QTime(20, 0);
    // The counters are filled by hand and need not agree with each other or with the limit: the
    // summary puts them into words and does not recount. Fixo stays at zero, so the line with the
    // reasons leaves out landlines.
    TSituacaoFilaCrm s;
    s.Enviadas = 1;
    s.SaemAgora = 2;
    s.Agendadas = 3;
    s.ProximaHora = QDateTime(Agora.date(), QTime(16, 30));
    s.Esperando = 4;
    s.Falharam = 2;
    s.SemCelular = 1;
    s.Invalido = 1;

    auto r = ResumoSumidos(rotina, s, vozzi, Retorno(true, 200), Agora);
    // The order of the lines is part of the contract, and so are singular and plural: "1 já saiu"
    // but "2 saem". The kind of each line sets how it is marked.
    const std::vector<TLinhaResumoCrm> esperado = {
        {T::Titulo, U("Hoje, quarta 16/12")},
        {T::Novo, U("1 já saiu hoje")},
        {T::Novo, U("2 saem agora, uma a cada 20 s")},
        {T::Novo, U("3 recebem às 16:30")},
        {T::Mantido, U("4 ficam para amanhã: o limite é de 2 por dia")},
        {T::Removido, U("2 não saíram")},
        {T::Removido, U("1 sem celular, 1 com número inválido")},
        {T::Mantido, U("Quem recebe só volta à fila em 45 dias")}};
    EXPECT_EQ(r, esperado);

    // outside the window: one more kept line
    r = ResumoSumidos(rotina, s, vozzi, Retorno(true, 200), QDateTime(Agora.date(), QTime(21, 0)));
    // 21:00 is past the closing time of 20:00, so the text names the next opening, 08:00. The
    // check goes by position: a change in the lines before it moves this index.
    EXPECT_EQ(r[6], (TLinhaResumoCrm{T::Mantido, U("Fora do horário do Vozzi: sai a partir das 08:00")}));

    // no connection
    r = ResumoSumidos(rotina, s, vozzi, Retorno(false, 0), Agora);
    // Without a connection the reason comes directly after the title, ahead of the counts, and the
    // next line says that the queue is kept.
    EXPECT_EQ(r[1], (TLinhaResumoCrm{T::Pendente, U("Sem conexão com o Vozzi: nada sai")}));
    EXPECT_EQ(r[2], (TLinhaResumoCrm{T::Mantido, U("A fila espera a conexão voltar, dentro do horário")}));

    // off
    rotina.Ligada = false;
    r = ResumoSumidos(rotina, s, vozzi, Retorno(true, 200), Agora);
    // Being off is reported even though the connection is fine. The counters still hold values,
    // but the summary shrinks to four lines, since none of those messages will leave.
    EXPECT_EQ(r[1], (TLinhaResumoCrm{T::Pendente, U("A rotina está desligada: nada sai até ligar em Configurar (F2)")}));
    EXPECT_EQ(r.size(), 4u);
}

TEST(RegrasFilaCrm, LinhaDeSituacaoDetalheEBotaoEnviarAgora) {
    TLinhaFilaSumidos l;
    // One row per wording. "não sai" is for customers who cannot be written to, "não saiu" for a
    // message that failed. For NA_FILA the time decides: none means tomorrow, 5 seconds ago means
    // now, 18:05 today gives the hour. The last row is the same 18:05 with the connection down,
    // and the promise of an hour goes away.
    struct Caso {
        const char* status;
        QDateTime agendar;
        bool semConexao;
        const char* esperado;
    } casos[] = {
        {"ENVIANDO", {}, false, "saindo agora"},
        {"SEM_CELULAR", {}, false, "não sai: sem celular no cadastro"},
        {"FIXO", {}, false, "não sai: só telefone fixo"},
        {"INVALIDO", {}, false, "não sai: número inválido"},
        {"SEM_WHATSAPP", {}, false, "não saiu: o número não tem WhatsApp"},
        {"NA_FILA", {}, false, "fica para amanhã"},
        {"NA_FILA", Agora.addSecs(-5), false, "sai agora"},
        {"NA_FILA", QDateTime(Agora.date(), QTime(18, 5)), false, "sai às 18:05"},
        {"NA_FILA", QDateTime(Agora.date(), QTime(18, 5)), true, "não saiu"},
    };
    for (const auto& c : casos) {
        l.Status = QString::fromLatin1(c.status);
        l.AgendarPara = c.agendar;
        EXPECT_EQ(LinhaSituacao(l, c.semConexao, Agora), U(c.esperado)) << c.status;
    }
    l.Status = QStringLiteral("ENVIADA");
    // A sent row shows the moment it was sent, not the one it was scheduled for: AgendarPara still
    // holds the 18:05 of the last case.
    l.EnviadaEm = QDateTime(Agora.date(), QTime(10, 15));
    EXPECT_EQ(LinhaSituacao(l, false, Agora), U("enviada às 10:15"));
    l.Status = QStringLiteral("ERRO");
    // For ERRO the stored reason is appended as it stands, so the operator reads what the sending
    // reported.
    l.Erro = QStringLiteral("sem saldo");
    EXPECT_EQ(LinhaSituacao(l, false, Agora), U("não saiu: sem saldo"));

    // The card has room for one piece of news, and the counters are added step by step to show
    // which one wins. With the last argument false, scheduled beats leaving now, and leaving now
    // beats the plain number of receivers.
    TSituacaoFilaCrm s;
    s.Recebem = 5;
    EXPECT_EQ(DetalheCardSumidos(s, true, false), U("· 5 recebem"));
    EXPECT_EQ(DetalheCardSumidos(s, true, true), U("· nada saiu hoje"));
    s.SaemAgora = 2;
    EXPECT_EQ(DetalheCardSumidos(s, true, false), U("· 2 saem agora"));
    s.Agendadas = 3;
    s.ProximaHora = QDateTime(Agora.date(), QTime(17, 0));
    EXPECT_EQ(DetalheCardSumidos(s, true, false), U("· 3 recebem às 17:00"));
    s.Enviadas = 4;
    // With the last argument true the card speaks of what was sent, whatever is still scheduled.
    // With Enviadas at 0 the same argument gave "nada saiu hoje".
    EXPECT_EQ(DetalheCardSumidos(s, true, true), U("· 4 já saíram"));

    // The routine starts switched off by default, so the first refusal is about that. The reasons
    // are then removed one at a time: off, no connection, outside the hours, nothing scheduled.
    crm::TConfigSumidos rotina;
    crm::TConfigVozzi vozzi = VozziCompleto();
    vozzi.HoraInicio = QTime(8, 0);
    vozzi.HoraFim = QTime(20, 0);
    // Filled in both outcomes: a refusal gives the reason, and permission gives the button's hint
    // with its key.
    QString motivo;
    EXPECT_FALSE(PodeEnviarAgora(rotina, s, vozzi, Retorno(true, 200), Agora, motivo));
    EXPECT_EQ(motivo, U("A rotina está desligada: ligue em Configurar (F2)."));
    rotina.Ligada = true;
    EXPECT_FALSE(PodeEnviarAgora(rotina, s, vozzi, Retorno(false, 0), Agora, motivo));
    EXPECT_EQ(motivo, U("Sem conexão com o Vozzi."));
    EXPECT_FALSE(PodeEnviarAgora(rotina, s, vozzi, Retorno(true, 200), QDateTime(Agora.date(), QTime(21, 0)), motivo));
    EXPECT_EQ(motivo, U("Fora do horário do Vozzi."));
    EXPECT_TRUE(PodeEnviarAgora(rotina, s, vozzi, Retorno(true, 200), Agora, motivo));
    EXPECT_EQ(motivo, U("Mandar agora o que sairia mais tarde, hoje (F9)"));
    // SaemAgora is still 2 here, yet the answer is no. The action brings forward what is scheduled
    // for later, and messages already leaving do not need it.
    s.Agendadas = 0;
    EXPECT_FALSE(PodeEnviarAgora(rotina, s, vozzi, Retorno(true, 200), Agora, motivo));
    EXPECT_EQ(motivo, U("Nada marcado para mais tarde, hoje."));

    // With a single message the verb and the noun turn singular. The hour in the question comes
    // from ProximaHora, and the 20 seconds from the Vozzi settings.
    s.Agendadas = 1;
    EXPECT_EQ(PerguntaEnviarAgora(s), U("Mandar agora as mensagens marcadas para as 17:00?"));
    EXPECT_EQ(DetalheEnviarAgora(s, vozzi), U("1 mensagem sai, uma a cada 20 segundos."));
    EXPECT_EQ(AvisoEnviadasAgora(3), U("3 mensagens saem agora."));
}

TEST(RegrasFilaCrm, BuscaEChips) {
    // An empty search filters nothing out, even for a customer without a phone.
    EXPECT_TRUE(PassaBuscaSumidos({}, QStringLiteral("Ana"), {}));
    // The name matches anywhere inside and regardless of case: "ana" is found at the end of
    // "MARIANA".
    EXPECT_TRUE(PassaBuscaSumidos(QStringLiteral("ana"), QStringLiteral("MARIANA"), {}));
    // digits only: the phone, even when the name does not match
    EXPECT_TRUE(PassaBuscaSumidos(QStringLiteral("9876"), QStringLiteral("Ana"), QStringLiteral("5547987654321")));
    // Brackets and spaces are dropped before the phone is searched: "(47) 98765" becomes 4798765,
    // which sits in 5547987654321 right after the country code.
    EXPECT_TRUE(PassaBuscaSumidos(QStringLiteral("(47) 98765"), QStringLiteral("Ana"), QStringLiteral("5547987654321")));
    EXPECT_FALSE(PassaBuscaSumidos(QStringLiteral("1111"), QStringLiteral("Ana"), QStringLiteral("5547987654321")));
    // A search without digits must not look at the phone. Nothing would be left to look for, and
    // an empty text is contained in every number, so the whole queue would pass.
    EXPECT_FALSE(PassaBuscaSumidos(QStringLiteral("joão"), QStringLiteral("Ana"), QStringLiteral("5547987654321")));

    crm::TConfigSumidos r;
    EXPECT_EQ(ChipsSumidos(r), (QStringList{QStringLiteral("30 a 44 dias"), QStringLiteral("2+ pedidos")}));
    // The chips follow the settings: one order makes the noun singular, and the delivery chip is
    // added at the end when the option is on.
    r.PedidosMinimos = 1;
    r.SoEntrega = true;
    EXPECT_EQ(ChipsSumidos(r), (QStringList{QStringLiteral("30 a 44 dias"), QStringLiteral("1+ pedido"), U("Só entrega")}));
}

TEST(RegrasConfigCrm, ValidacaoDosSumidos) {
    // Rows walk both sides of each limit: days from 1 to 150, rest from 7, and at least 1 for the
    // daily maximum and the orders. The last row shows that the other three numbers have no small
    // upper limit. A message made of spaces counts as empty.
    struct Caso {
        int dias, descanso, maximo, pedidos;
        const char* mensagem;
        const char* campo; // "" passes
    } casos[] = {
        {0, 45, 60, 2, "x", "edDias"},      {1, 45, 60, 2, "x", ""},          {150, 45, 60, 2, "x", ""},
        {151, 45, 60, 2, "x", "edDias"},    {30, 6, 60, 2, "x", "edDescanso"}, {30, 7, 60, 2, "x", ""},
        {30, 45, 0, 2, "x", "edMaximo"},    {30, 45, 60, 0, "x", "edPedidos"}, {30, 45, 60, 2, "  ", "mmMensagem"},
        {30, 9000, 9000, 900, "x", ""},
    };
    for (const auto& c : casos) {
        crm::TConfigSumidos s;
        s.DiasSemPedir = c.dias;
        s.DescansoDias = c.descanso;
        s.MaximoPorDia = c.maximo;
        s.PedidosMinimos = c.pedidos;
        s.Mensagem = QString::fromLatin1(c.mensagem);
        const auto f = ValidarSumidos(s);
        // No failure becomes an empty QString, which equals the "" in the table. One comparison
        // therefore covers both the rows that pass and those that name a field.
        EXPECT_EQ(f ? f->Campo : QString(), QString::fromLatin1(c.campo)) << c.dias << " " << c.descanso;
    }
    crm::TConfigSumidos s;
    s.DiasSemPedir = 0;
    EXPECT_EQ(ValidarSumidos(s)->Mensagem, U("\"Sem pedir há\" vai de 1 a 150 dias."));
    // Back to the defaults, so the days broken above do not fail first and hide the rule on the
    // rest period.
    s = {};
    s.DescansoDias = 6;
    EXPECT_EQ(ValidarSumidos(s)->Mensagem, U("Deixe pelo menos 7 dias entre uma mensagem e outra para o mesmo cliente."));
}

TEST(RegrasConfigCrm, ValidacaoDaPesquisa) {
    // Applies one change to valid default settings and returns the name of the control at fault,
    // or an empty text. As the rest stays valid, the field returned can be blamed on that change.
    auto campo = [](const std::function<void(crm::TConfigPesquisa&)>& mudar) {
        crm::TConfigPesquisa c;
        mudar(c);
        const auto f = ValidarPesquisa(c);
        return f ? f->Campo : QString();
    };
    EXPECT_EQ(campo([](auto& c) { c.Entrega = c.Balcao = c.Mesa = false; }), QStringLiteral("ckEntrega"));
    // One kind of order is enough. Mesa is left at its default, which is on, and the settings
    // pass.
    EXPECT_EQ(campo([](auto& c) { c.Entrega = c.Balcao = false; }), QString());
    // Each limit is tried with the value just outside and the one on it: 5 to 720 minutes, 1 to 90
    // days between surveys, 2 to 168 hours of waiting. The two numbers not under test stay valid.
    struct Caso {
        int minutos, intervalo, espera;
        const char* campo;
    } casos[] = {{4, 15, 48, "edMinutos"},  {5, 15, 48, ""},   {720, 15, 48, ""},  {721, 15, 48, "edMinutos"},
                 {30, 0, 48, "edIntervalo"}, {30, 1, 48, ""},   {30, 90, 48, ""},   {30, 91, 48, "edIntervalo"},
                 {30, 15, 1, "edEspera"},    {30, 15, 2, ""},   {30, 15, 168, ""},  {30, 15, 169, "edEspera"}};
    for (const auto& k : casos)
        EXPECT_EQ(campo([&](auto& c) {
                      c.Minutos = k.minutos;
                      c.IntervaloDias = k.intervalo;
                      c.EsperaHoras = k.espera;
                  }),
                  QString::fromLatin1(k.campo))
            << k.minutos << "/" << k.intervalo << "/" << k.espera;
    EXPECT_EQ(campo([](auto& c) { c.Mensagem = QStringLiteral(" "); }), QStringLiteral("mmMensagem"));

    crm::TConfigPesquisa c;
    c.Minutos = 4;
    EXPECT_EQ(ValidarPesquisa(c)->Mensagem, U("\"Enviar depois de\" vai de 5 a 720 minutos."));
    c = {};
    c.EsperaHoras = 169;
    EXPECT_EQ(ValidarPesquisa(c)->Mensagem, U("\"Esperar a resposta por\" vai de 2 a 168 horas."));

    // the buttons, also checked before a test
    c = {};
    // The array counts from 0 while the message and the control name count from 1, so index 1 is
    // "botão 2" and edBotao2.
    c.Botoes[1] = QStringLiteral("  ");
    EXPECT_EQ(ValidarBotoesPesquisa(c)->Mensagem, U("Escreva o texto do botão 2."));
    EXPECT_EQ(ValidarBotoesPesquisa(c)->Campo, QStringLiteral("edBotao2"));
    c = {};
    c.Botoes[0] = U("1 - Ótimo");
    EXPECT_EQ(ValidarBotoesPesquisa(c)->Mensagem, U("O botão não começa com número: o 1, 2 ou 3 é de quem não vê os botões."));
    // The rule on buttons also fails the whole validation, so saving and testing refuse the same
    // texts.
    EXPECT_EQ(ValidarPesquisa(c)->Campo, QStringLiteral("edBotao1"));
    c = {};
    c.Botoes[0] = QStringLiteral("Bom");
    // Buttons are compared without outer spaces and without case, so "Bom" and " bom " clash. The
    // later of the two is reported, as that is the one to change.
    c.Botoes[1] = QStringLiteral(" bom ");
    EXPECT_EQ(ValidarBotoesPesquisa(c)->Mensagem, U("Os botões precisam ser diferentes."));
    EXPECT_EQ(ValidarBotoesPesquisa(c)->Campo, QStringLiteral("edBotao2"));
    c = {};
    // Accents do not tell two buttons apart either: "OTIMO" clashes with the default first button,
    // "Ótimo". A reply typed by hand could not be told apart by them.
    c.Botoes[2] = U("OTIMO");
    EXPECT_EQ(ValidarBotoesPesquisa(c)->Campo, QStringLiteral("edBotao3"));
    EXPECT_FALSE(ValidarBotoesPesquisa(crm::TConfigPesquisa{}).has_value());
}

TEST(RegrasConfigCrm, ValidacaoDaConexao) {
    auto campo = [](const std::function<void(crm::TConfigVozzi&)>& mudar) {
        crm::TConfigVozzi c = VozziCompleto();
        mudar(c);
        const auto f = ValidarConexaoVozzi(c);
        return f ? f->Campo : QString();
    };
    // the token travels as a bearer: plain http is refused in any case
    EXPECT_EQ(campo([](auto& c) { c.Url = QStringLiteral("http://api.vozzi.com.br"); }), QStringLiteral("edUrl"));
    // The scheme is compared without regard to case in both directions: an upper-case HTTP is
    // still refused, and an upper-case HTTPS a few lines below is accepted.
    EXPECT_EQ(campo([](auto& c) { c.Url = QStringLiteral("HTTP://api.vozzi.com.br"); }), QStringLiteral("edUrl"));
    EXPECT_EQ(campo([](auto& c) { c.Url = QString(); }), QStringLiteral("edUrl"));
    EXPECT_EQ(campo([](auto& c) { c.Url = QStringLiteral("HTTPS://api.vozzi.com.br"); }), QString());
    // A token without a company is half a connection and is refused. With both empty the settings
    // pass, so the other fields can be saved before the connection exists.
    EXPECT_EQ(campo([](auto& c) { c.Empresa.clear(); }), QStringLiteral("edEmpresa"));
    EXPECT_EQ(campo([](auto& c) { c.Empresa.clear(); c.Token.clear(); }), QString());
    // A window that crosses midnight is not supported: 22:00 to 06:00 fails because the end comes
    // before the start. Equal hours fail too, as the window would be empty.
    EXPECT_EQ(campo([](auto& c) { c.HoraInicio = QTime(22, 0); c.HoraFim = QTime(6, 0); }), QStringLiteral("edHoraFim"));
    EXPECT_EQ(campo([](auto& c) { c.HoraFim = c.HoraInicio; }), QStringLiteral("edHoraFim"));
    EXPECT_EQ(campo([](auto& c) { c.IntervaloSegundos = 4; }), QStringLiteral("edIntervalo"));
    EXPECT_EQ(campo([](auto& c) { c.IntervaloSegundos = 5; }), QString());
    EXPECT_EQ(campo([](auto& c) { c.MaximoPorDia = 0; }), QStringLiteral("edMaximo"));
    crm::TConfigVozzi c = VozziCompleto();
    c.Url = QStringLiteral("http://x");
    EXPECT_EQ(ValidarConexaoVozzi(c)->Mensagem, U("O endereço da API começa com https://."));
    c = VozziCompleto();
    c.IntervaloSegundos = 4;
    EXPECT_EQ(ValidarConexaoVozzi(c)->Mensagem, U("Deixe pelo menos 5 segundos entre uma mensagem e outra."));
}

TEST(RegrasConfigCrm, PreviasEContagem) {
    const QString memo = U("Oi, [Primeiro nome]! Aqui é da [Restaurante]. Pedido [Pedido].");
    // The panel shows the first name as it is stored, "ANA", while the text to the customer gets
    // "Ana". [Pedido] stays as typed, because this routine has no order to put there.
    auto p = PreviaSumidos(memo, QStringLiteral("ANA SOUZA"), QStringLiteral("Cantina da Nona"));
    EXPECT_EQ(p.Info, QStringLiteral("com"));
    EXPECT_EQ(p.Valor, QStringLiteral("ANA"));
    EXPECT_EQ(p.Texto, U("Oi, Ana! Aqui é da Cantina da Nona. Pedido [Pedido]."));
    // The counter includes what is added on sending: two line breaks for the blank line, and the
    // opt-out footer.
    EXPECT_EQ(p.Caracteres, p.Texto.size() + 2 + crm::RodapeOptOut.size());

    // without a customer the comma before the name goes too
    p = PreviaSumidos(memo, {}, QStringLiteral("Cantina da Nona"));
    EXPECT_EQ(p.Info, QStringLiteral("sem cliente na fila"));
    EXPECT_TRUE(p.Valor.isEmpty());
    EXPECT_EQ(p.Texto, U("Oi! Aqui é da Cantina da Nona. Pedido [Pedido]."));

    p = PreviaPesquisa(memo, QStringLiteral("ANA SOUZA"), QStringLiteral("57"), QStringLiteral("Cantina"));
    // For the survey the value shows the name as the message writes it, joined with the order
    // number.
    EXPECT_EQ(p.Valor, U("Ana · pedido nº 57"));
    EXPECT_EQ(p.Texto, U("Oi, Ana! Aqui é da Cantina. Pedido 57."));
    p = PreviaPesquisa(memo, {}, {}, QStringLiteral("Cantina"));
    EXPECT_EQ(p.Info, QStringLiteral("sem pedido na grade"));
    // With no order chosen the placeholder stays visible instead of leaving a gap, while the
    // missing name still takes its comma away.
    EXPECT_EQ(p.Texto, U("Oi! Aqui é da Cantina. Pedido [Pedido]."));

    // the counter goes past 1000: it counts the blank line and the footer
    p = PreviaPesquisa(QString(1000, QLatin1Char('a')), {}, {}, QStringLiteral("Cantina"));
    // 1000 letters, 2 line breaks and a footer of 58 characters make 1060. Nothing is cut at 1000.
    EXPECT_EQ(p.Caracteres, 1000 + 2 + 58);

    EXPECT_EQ(CampoDoMenu(QStringLiteral("nome")), QStringLiteral("[Primeiro nome]"));
    EXPECT_EQ(CampoDoMenu(QStringLiteral("pedido")), QStringLiteral("[Pedido]"));
    EXPECT_EQ(CampoDoMenu(QStringLiteral("restaurante")), QStringLiteral("[Restaurante]"));
}

TEST(RegrasPesquisaCrm, SatisfacaoEsperasECard) {
    crm::TDiaPesquisa d;
    d.Dia = QDate::currentDate();
    // With no answers there is nothing to divide by, so a sentence takes the place of a
    // percentage.
    auto s = Satisfacao(d);
    EXPECT_EQ(s.Texto, U("Ninguém respondeu ainda"));
    EXPECT_EQ(s.Tom, TTomCrm::Muted);

    // Great and good both count as satisfied: (7 + 2) / 10 = 90%. The tone follows the share: 50%
    // is a warning, and 1 of 3, about 33%, is an error.
    d.Otimo = 7, d.Bom = 2, d.Ruim = 1;
    s = Satisfacao(d);
    EXPECT_EQ(s.Texto, QStringLiteral("90% satisfeitos"));
    EXPECT_EQ(s.Tom, TTomCrm::Sucesso);
    d.Otimo = 1, d.Bom = 0, d.Ruim = 1;
    s = Satisfacao(d);
    EXPECT_EQ(s.Texto, QStringLiteral("50% satisfeitos"));
    EXPECT_EQ(s.Tom, TTomCrm::Alerta);
    d.Otimo = 0, d.Bom = 1, d.Ruim = 2;
    EXPECT_EQ(Satisfacao(d).Tom, TTomCrm::Erro);

    // bad answers of 95 and 130 minutes against an average of 60
    d.Otimo = 5, d.Bom = 1, d.Ruim = 2;
    // The shortest wait among the bad answers is enough: if 95 minutes is above the average of 60,
    // the others are too. For several answers it is rounded down to "mais de 1h 30m", which holds
    // for both; a single one gets the exact 1h 35m.
    d.MenorEsperaRuim = 95;
    d.MediaEspera = 60;
    EXPECT_EQ(Satisfacao(d).Detalhe, U("· os 2 ruins esperaram mais de 1h 30m"));
    d.Ruim = 1;
    EXPECT_EQ(Satisfacao(d).Detalhe, U("· o ruim esperou 1h 35m"));
    d.MediaEspera = 100; // not every bad one waited longer than the average
    EXPECT_TRUE(Satisfacao(d).Detalhe.isEmpty());

    crm::TConfigPesquisa cfg;
    crm::TDiaPesquisa vazio;
    // The day has to be today's real date, because the card's text says "Hoje" for it.
    vazio.Dia = QDate::currentDate();
    auto card = CardPesquisa(cfg, vazio);
    EXPECT_EQ(card.Fila, QStringLiteral("Nenhuma enviada"));
    EXPECT_EQ(card.Regra, QStringLiteral("30 min depois de fechar"));
    EXPECT_TRUE(card.Detalhe.isEmpty());
    // 9 of the 12 orders got a survey, and the detail explains the other 3.
    vazio.Pedidos = 12, vazio.Enviadas = 9, vazio.SemCelular = 3;
    card = CardPesquisa(cfg, vazio);
    EXPECT_EQ(card.Fila, QStringLiteral("Hoje: 9 de 12"));
    EXPECT_EQ(card.Detalhe, U("· 3 sem celular"));
}

TEST(RegrasPesquisaCrm, BuscaPorNomePedidoOuTelefone) {
    const QString nove = QStringLiteral("9");
    // The digit 9 is looked for in three places: inside the name, as the whole order number and
    // inside the phone. Order 19 does not match, or a short number would bring up half the grid.
    EXPECT_TRUE(PassaBuscaPesquisa(nove, QStringLiteral("Mesa 9"), QStringLiteral("12"), QStringLiteral("5547888")));
    EXPECT_TRUE(PassaBuscaPesquisa(nove, QStringLiteral("Ana"), QStringLiteral("9"), QStringLiteral("5547888")));
    EXPECT_TRUE(PassaBuscaPesquisa(nove, QStringLiteral("Ana"), QStringLiteral("12"), QStringLiteral("5547999")));
    EXPECT_FALSE(PassaBuscaPesquisa(nove, QStringLiteral("Ana"), QStringLiteral("19"), QStringLiteral("5547888")));
    EXPECT_TRUE(PassaBuscaPesquisa(QStringLiteral("ana"), QStringLiteral("ANA"), {}, {}));
    EXPECT_EQ(ChipsPesquisa(QDate::currentDate()), (QStringList{QStringLiteral("Hoje"), QStringLiteral("Enviadas")}));
}

TEST(RegrasConexaoCrm, DomingoAtendenteEMensagemDeTeste) {
    // Builds the orders per weekday as pairs of day and count, with 0 for Sunday. Days 1 to 6 get
    // 4 + d orders, so the range in the texts is 5 to 10.
    auto semana = [](int domingo) {
        std::vector<std::pair<int, int>> r = {{0, domingo}};
        for (int d = 1; d <= 6; ++d)
            r.push_back({d, 4 + d});
        return r;
    };
    EXPECT_EQ(TextoDomingo(semana(0)),
              U("A casa não teve pedidos aos domingos nos últimos 28 dias (nos outros dias, de 5 a 10)."));
    // A tie goes to Sunday: Saturday also has 10 orders, and Sunday is still called the busiest
    // day. The 28 days hold four Sundays.
    EXPECT_EQ(TextoDomingo(semana(10)),
              U("Domingo é o dia de mais pedidos: 10 nos últimos 4 domingos, contra 5 a 10 nos outros dias."));
    EXPECT_EQ(TextoDomingo(semana(7)), U("Nos últimos 28 dias, 7 pedidos aos domingos, contra 5 a 10 nos outros dias."));
    // no weekday orders: hidden
    EXPECT_TRUE(TextoDomingo({{0, 3}}).isEmpty());
    EXPECT_TRUE(TextoDomingo({}).isEmpty());

    const std::vector<crm::TAtendenteVozzi> um = {{7, QStringLiteral("Bia")}};
    const std::vector<crm::TAtendenteVozzi> dois = {{7, QStringLiteral("Bia")}, {9, QStringLiteral("Caio")}};
    EXPECT_EQ(AtendenteASelecionar(0, um), 7);
    // With one attendant there is no choice to make, so it replaces even a saved code that is no
    // longer listed. With two, a saved code stays if it is listed, and without one the field stays
    // empty at 0.
    EXPECT_EQ(AtendenteASelecionar(3, um), 7);
    EXPECT_EQ(AtendenteASelecionar(9, dois), 9);
    EXPECT_EQ(AtendenteASelecionar(0, dois), 0);
    EXPECT_EQ(TextoConectado(1), U("Conectado · o Vozzi devolveu 1 atendente."));
    EXPECT_EQ(TextoConectado(3), U("Conectado · o Vozzi devolveu 3 atendentes."));

    const auto m = MensagemTesteVozzi(QStringLiteral("5547987654321"), QStringLiteral("Cantina"));
    EXPECT_TRUE(m.Texto.startsWith(U("Teste do Vozzi pelo Vianor — Cantina.\nToque num botão")));
    // The size is asserted before the third button is read, since an index past the end would be
    // undefined.
    ASSERT_EQ(m.Botoes.size(), 3u);
    EXPECT_EQ(m.Botoes[2].Id, QStringLiteral("teste_3"));
}

TEST(RegrasConexaoCrm, SondagemDaRespostaAte181Segundos) {
    // The object keeps no clock of its own: the caller passes the time to each Tick and does what
    // it answers, which is nothing, read, or give up.
    TSondagemRespostaCrm s;
    const QDateTime t0(QDate(2026, 12, 16), QTime(10, 0));
    EXPECT_EQ(s.Tick(t0), TSondagemRespostaCrm::Nada); // not started
    s.Iniciar(t0);
    EXPECT_EQ(s.Tick(t0.addSecs(5)), TSondagemRespostaCrm::Ler);
    // at most one read in flight
    EXPECT_EQ(s.Tick(t0.addSecs(10)), TSondagemRespostaCrm::Nada);
    // Closes the read in flight and tells the caller whether its result still counts. Until this
    // is called, Tick asks for no other read.
    EXPECT_TRUE(s.Terminou());
    // 180 seconds after the start a read is still asked for; at 181 the answer is to give up, and
    // the polling stops by itself.
    EXPECT_EQ(s.Tick(t0.addSecs(180)), TSondagemRespostaCrm::Ler);
    EXPECT_TRUE(s.Terminou());
    EXPECT_EQ(s.Tick(t0.addSecs(181)), TSondagemRespostaCrm::Esgotou);
    EXPECT_FALSE(s.Ativa());
    // a read that ends after a stop is ignored
    s.Iniciar(t0);
    EXPECT_EQ(s.Tick(t0.addSecs(5)), TSondagemRespostaCrm::Ler);
    s.Parar();
    EXPECT_FALSE(s.Terminou());
}
