/*
 * Turns settings, the last Vozzi answer and the day's rows into the texts, tones and refusals that
 * screens display. Queue rows go through CalcularSituacao first; the summary, card, average ticket
 * and send-now functions then read its counters instead of the rows. The validators stop at the
 * first refused field, so the order of their tests decides which message the user sees. The
 * functions keep no state between calls. The exception is TSondagemRespostaCrm, which is started
 * once per test message, asked at each tick what to do, and told through Terminou when a read
 * ends.
 */
#include "crm_telas/regras_crm.h"
#include "plataforma/nucleo/contagem.h"

#include "crm/telefone.h"
#include "crm/texto.h"
#include "plataforma/nucleo/formatador.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>

namespace mesalto::crm_telas {

using crm::DuracaoMinutos;
using crm::HoraCurta;

namespace {

// Literals with accents or other non-ASCII signs go through here so that their bytes are read as
// UTF-8; plain ASCII texts can use QStringLiteral directly.
QString U(const char* s) { return QString::fromUtf8(s); }
QString Hora(const QTime& t) { return t.toString(QStringLiteral("HH:mm")); }

// campo is read as Latin-1 because it carries a widget's object name, not a text for the user. It
// has to match the name in the form exactly, or the form cannot find the field to focus.
TFalhaCampoCrm Falha(const QString& m, const char* campo) { return {m, QString::fromLatin1(campo)}; }

} // namespace

// ---------------------------------------------------------------- panel

TEstadoWhatsCrm EstadoWhats(const TConfigVozzi& config, const TRetornoVozzi& r, const QDateTime& conferidoEm) {
    // The defaults of TEstadoWhatsCrm describe the unconfigured box: muted, no dot, failure line
    // instead of limits, primary button. Each branch overrides just what differs, so a changed
    // default shows up in the branches that do not set it.
    TEstadoWhatsCrm e;
    // A good answer is tested before the settings, so Ok alone is enough for the connected box,
    // with the limits taken from config.
    if (r.Ok) {
        e.Estado = TEstadoWhatsCrm::Conectado;
        e.Pill = QStringLiteral("Vozzi conectado");
        e.Badge = QStringLiteral("CONECTADO");
        e.Tom = TTomCrm::Sucesso;
        e.Icone = TIconeSeloCrm::Check;
        e.MostrarLimites = true;
        e.Horario = QStringLiteral("%1, das %2 às %3")
                        .arg(config.EnviarDomingo ? QStringLiteral("Todos os dias") : U("De segunda a sábado"),
                             Hora(config.HoraInicio), Hora(config.HoraFim));
        e.Intervalo = QStringLiteral("%1 s entre uma mensagem e outra").arg(config.IntervaloSegundos);
        e.Maximo = QStringLiteral("Até %1 mensagens por dia").arg(config.MaximoPorDia);
        e.TextoBotao = U("Conexão e limites");
        e.BotaoPrimario = false;
        return e;
    }
    // Complete settings with a failed answer mean the connection was lost; incomplete ones fall
    // through to the invitation to configure. Without this split, a house that has typed no token
    // would be told that the connection failed.
    if (config.Completa()) {
        e.Estado = TEstadoWhatsCrm::SemConexao;
        e.Pill = U("Vozzi sem conexão");
        e.Badge = U("SEM CONEXÃO");
        e.Tom = TTomCrm::Erro;
        e.Icone = TIconeSeloCrm::X;
        e.Ponto = true;
        // The most specific cause wins: refused token, then no answer, then any other error. Each
        // of the three models needs its %1, which receives the time of the check below.
        QString modelo = r.TokenRecusado() ? U("O Vozzi recusou o token às %1.")
                         : r.SemResposta() ? U("O Vozzi não respondeu às %1.")
                                           : U("O Vozzi devolveu um erro às %1.");
        e.Falha = modelo.arg(HoraCurta(conferidoEm)) + U(" Nada se perde: a fila espera a conexão voltar.");
        // Message and detail share one hint, a line each. The trim removes the line break left
        // over when either of them is empty.
        e.DicaFalha = (r.Mensagem + QLatin1Char('\n') + r.Detalhe).trimmed();
        e.TextoBotao = U("Conferir a conexão");
        return e;
    }
    e.Estado = TEstadoWhatsCrm::NaoConfigurado;
    e.Pill = U("Vozzi não configurado");
    e.Badge = U("NÃO CONFIGURADO");
    e.Tom = TTomCrm::Muted;
    e.Falha = U("Informe o token e a empresa do Vozzi para a rotina poder enviar.");
    e.TextoBotao = U("Configurar a conexão");
    return e;
}

// Being switched off outranks the connection: a routine that is off reads DESLIGADA even while
// connected. ESPERANDO therefore means on, but with no connection to send through.
TSituacaoCardCrm SituacaoDaRotina(bool ligada, bool conectado) {
    if (!ligada)
        return {QStringLiteral("DESLIGADA"), TTomCrm::Muted};
    if (conectado)
        return {QStringLiteral("LIGADA"), TTomCrm::Sucesso};
    return {QStringLiteral("ESPERANDO"), TTomCrm::Alerta};
}

// Incomplete settings give no toast, since EstadoWhats already asks for them in the box. The
// refused token is tested before the general failure, whose text would otherwise hide the cause.
QString AvisoDepoisDeAtualizar(const TConfigVozzi& config, const TRetornoVozzi& r) {
    if (!config.Completa())
        return {};
    if (r.TokenRecusado())
        return U("O Vozzi recusou o token — confira a conexão");
    if (!r.Ok)
        return U("Sem conexão com o Vozzi — a fila espera");
    return {};
}

// Incomplete settings give false here, so texts about a lost connection stay away from a house
// still to be configured. PodeEnviarAgora tests Ok by itself instead and refuses in both
// situations.
bool SemConexaoCrm(const TConfigVozzi& config, const TRetornoVozzi& r) { return config.Completa() && !r.Ok; }

// ---------------------------------------------------------------- queue view

QDateTime TSituacaoFilaCrm::MaiorMomento() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)); }

// Each row adds to exactly one status counter, so Enviadas, SaemAgora, Esperando, Agendadas,
// SemCelular, Fixo, Invalido and Falharam sum to Total. Recebem and SomaTicket are counted apart
// from the status. SEM_WHATSAPP, ERRO and any status without a branch end in Falharam. A new
// status needs a branch here and in LinhaSituacao.
void TSituacaoFilaCrm::Acumular(const TLinhaFilaSumidos& l, const QDateTime& agora) {
    ++Total;
    SomaTicket += l.Ticket;
    if (l.Recebe)
        ++Recebem;
    const QString& s = l.Status;
    // PAROU counts as sent: the customer asked to stop in reply to a message, so one had gone out.
    if (s == QLatin1String("ENVIADA") || s == QLatin1String("PAROU"))
        ++Enviadas;
    else if (s == QLatin1String("ENVIANDO"))
        ++SaemAgora;
    else if (s == QLatin1String("NA_FILA")) {
        // For queued rows the schedule decides. With agora at 10:00, a row for 10:00 counts in
        // SaemAgora, one for 10:05 in Agendadas, and one without a time in Esperando, which the
        // screens show as left for tomorrow.
        if (!l.AgendarPara.isValid())
            ++Esperando;
        else if (l.AgendarPara <= agora)
            ++SaemAgora;
        else {
            ++Agendadas;
            // ProximaHora starts at the last moment of year 9999, so the first scheduled row
            // always replaces it. While Agendadas is 0 it still holds that marker, so check
            // Agendadas before showing it.
            ProximaHora = std::min(ProximaHora, l.AgendarPara);
        }
    } else if (s == QLatin1String("SEM_CELULAR"))
        ++SemCelular;
    else if (s == QLatin1String("FIXO"))
        ++Fixo;
    else if (s == QLatin1String("INVALIDO"))
        ++Invalido;
    else
        ++Falharam;
}

// All rows are measured against the same agora; reading the clock per row could split rows of
// equal time between SaemAgora and Agendadas.
TSituacaoFilaCrm CalcularSituacao(const std::vector<TLinhaFilaSumidos>& linhas, const QDateTime& agora) {
    TSituacaoFilaCrm s;
    for (const auto& l : linhas)
        s.Acumular(l, agora);
    return s;
}

QString NomeDiaSemana(const QDate& dia) {
    static const char* nomes[] = {"domingo", "segunda", "terça", "quarta", "quinta", "sexta", "sábado"};
    // Qt numbers Monday as 1 and Sunday as 7. The remainder by 7 turns Sunday into 0, the first
    // name, and leaves the rest: Wednesday is 3, "quarta".
    return U(nomes[dia.dayOfWeek() % 7]);
}

std::vector<TLinhaResumoCrm> ResumoSumidos(const TConfigSumidos& rotina, const TSituacaoFilaCrm& s,
                                           const TConfigVozzi& vozzi, const TRetornoVozzi& retorno,
                                           const QDateTime& agora) {
    using T = TTipoResumoCrm;
    // The order of the pushes is the order on screen: title, what happens today, who cannot
    // receive, and the rest period as the last line.
    std::vector<TLinhaResumoCrm> r;
    r.push_back({T::Titulo, QStringLiteral("Hoje, %1 %2")
                                .arg(NomeDiaSemana(agora.date()), agora.date().toString(QStringLiteral("dd/MM")))});
    // A lost connection replaces the counts, because lines such as "saem agora" would promise
    // messages that cannot leave.
    if (rotina.Ligada && SemConexaoCrm(vozzi, retorno)) {
        r.push_back({T::Pendente, U("Sem conexão com o Vozzi: nada sai")});
        r.push_back({T::Mantido, U("A fila espera a conexão voltar, dentro do horário")});
    } else if (rotina.Ligada) {
        if (s.Enviadas > 0)
            r.push_back({T::Novo, FormatarContagem(s.Enviadas, U("já saiu"), U("já saíram")) + U(" hoje")});
        if (s.SaemAgora > 0)
            r.push_back({T::Novo, QStringLiteral("%1 saem agora, uma a cada %2 s")
                                      .arg(s.SaemAgora)
                                      .arg(vozzi.IntervaloSegundos)});
        // The count guard also protects the hour: with no scheduled row, ProximaHora would print
        // its year 9999 marker.
        if (s.Agendadas > 0)
            r.push_back({T::Novo, QStringLiteral("%1 às %2")
                                      .arg(FormatarContagem(s.Agendadas, QStringLiteral("recebe"), QStringLiteral("recebem")),
                                           HoraCurta(s.ProximaHora))});
        if (s.Esperando > 0)
            r.push_back({T::Mantido, U("%1 ficam para amanhã: o limite é de %2 por dia")
                                         .arg(s.Esperando)
                                         .arg(rotina.MaximoPorDia)});
        if (s.Falharam > 0)
            r.push_back({T::Removido, FormatarContagem(s.Falharam, U("não saiu"), U("não saíram"))});
        // Shown when something is due or scheduled but the Vozzi window is closed. It comes after
        // the counts because it qualifies them: with 3 in SaemAgora before opening time, the
        // reader still sees that they wait for HoraInicio.
        if (!vozzi.DentroDoHorario(agora) && s.Agendadas + s.SaemAgora > 0)
            r.push_back({T::Mantido, U("Fora do horário do Vozzi: sai a partir das %1").arg(Hora(vozzi.HoraInicio))});
    } else {
        r.push_back({T::Pendente, U("A rotina está desligada: nada sai até ligar em Configurar (F2)")});
    }
    // Stands outside the branches above, so customers without a usable number are listed even when
    // the routine is off or the connection is lost. The parts are joined into one line, and the
    // outer test prevents an empty one.
    if (s.SemCelular > 0 || s.Fixo > 0 || s.Invalido > 0) {
        QStringList partes;
        if (s.SemCelular > 0)
            partes << QStringLiteral("%1 sem celular").arg(s.SemCelular);
        if (s.Fixo > 0)
            partes << QStringLiteral("%1 com fixo").arg(s.Fixo);
        if (s.Invalido > 0)
            partes << FormatarContagem(s.Invalido, U("com número inválido"), U("com número inválido"));
        r.push_back({T::Removido, partes.join(QStringLiteral(", "))});
    }
    r.push_back({T::Mantido, U("Quem recebe só volta à fila em %1 dias").arg(rotina.DescansoDias)});
    return r;
}

// Final statuses are answered first with their own time or reason. What remains is treated as
// waiting in the queue and is described by connection and schedule.
QString LinhaSituacao(const TLinhaFilaSumidos& l, bool semConexao, const QDateTime& agora) {
    const QString& s = l.Status;
    if (s == QLatin1String("ENVIADA"))
        return U("enviada às ") + HoraCurta(l.EnviadaEm);
    if (s == QLatin1String("PAROU"))
        return U("pediu para parar às ") + HoraCurta(l.RespondidaEm);
    if (s == QLatin1String("ENVIANDO"))
        return U("saindo agora");
    if (s == QLatin1String("SEM_CELULAR"))
        return U("não sai: sem celular no cadastro");
    if (s == QLatin1String("FIXO"))
        return U("não sai: só telefone fixo");
    if (s == QLatin1String("INVALIDO"))
        return U("não sai: número inválido");
    if (s == QLatin1String("SEM_WHATSAPP"))
        return U("não saiu: o número não tem WhatsApp");
    if (s == QLatin1String("ERRO"))
        return U("não saiu: ") + l.Erro;
    // Tested before the schedule, so that a waiting row gets no departure time while there is no
    // connection.
    if (semConexao)
        return U("não saiu");
    if (!l.AgendarPara.isValid())
        return U("fica para amanhã");
    // The same limit as in Acumular, equal time included, so a row's line agrees with the counter
    // it was added to.
    if (l.AgendarPara <= agora)
        return U("sai agora");
    return U("sai às ") + HoraCurta(l.AgendarPara);
}

// One detail fits the card, so the first match wins: already sent, connection lost, scheduled,
// leaving now, then the plain number who receive. With 5 sent and 8 scheduled the card tells of
// the 5. A lost connection is mentioned only while the routine is on.
QString DetalheCardSumidos(const TSituacaoFilaCrm& s, bool ligada, bool semConexao) {
    if (s.Enviadas > 0)
        return U("· %1 já saíram").arg(s.Enviadas);
    if (ligada && semConexao)
        return U("· nada saiu hoje");
    if (s.Agendadas > 0)
        return U("· %1 recebem às %2").arg(s.Agendadas).arg(HoraCurta(s.ProximaHora));
    if (s.SaemAgora > 0)
        return U("· %1 saem agora").arg(s.SaemAgora);
    return U("· %1 recebem").arg(s.Recebem);
}

TCardRotinaCrm CardSumidos(const TConfigSumidos& rotina, const TSituacaoFilaCrm& s, bool semConexao) {
    TCardRotinaCrm c;
    c.Icone = QStringLiteral("icRelogio");
    c.Titulo = QStringLiteral("Clientes sumidos");
    c.Regra = QStringLiteral("%1 dias sem pedir").arg(rotina.DiasSemPedir);
    c.Ligada = rotina.Ligada;
    c.Fila = QStringLiteral("%1 na fila").arg(s.Total);
    c.Detalhe = DetalheCardSumidos(s, rotina.Ligada, semConexao);
    return c;
}

// motivo is filled on every path, also on success, where it becomes the button's hint. The tests
// go from the broadest obstacle to the narrowest, so the user reads first what must be solved
// first.
bool PodeEnviarAgora(const TConfigSumidos& rotina, const TSituacaoFilaCrm& s, const TConfigVozzi& vozzi,
                     const TRetornoVozzi& retorno, const QDateTime& agora, QString& motivo) {
    if (!rotina.Ligada) {
        motivo = U("A rotina está desligada: ligue em Configurar (F2).");
        return false;
    }
    if (!retorno.Ok) {
        motivo = U("Sem conexão com o Vozzi.");
        return false;
    }
    if (!vozzi.DentroDoHorario(agora)) {
        motivo = U("Fora do horário do Vozzi.");
        return false;
    }
    // Sending now applies to scheduled rows. Those in SaemAgora are already leaving, and those in
    // Esperando do not enable the button.
    if (s.Agendadas > 0) {
        motivo = U("Mandar agora o que sairia mais tarde, hoje (F9)");
        return true;
    }
    motivo = U("Nada marcado para mais tarde, hoje.");
    return false;
}

bool PassaBuscaSumidos(const QString& busca, const QString& cliente, const QString& telefone) {
    if (busca.isEmpty() || cliente.contains(busca, Qt::CaseInsensitive))
        return true;
    // A search that is not part of the name is tried as a phone number by its digits. The empty
    // test is needed because every string contains the empty one: without it, a search made of
    // letters alone would accept every row.
    const QString digitos = crm::SoDigitos(busca);
    return !digitos.isEmpty() && telefone.contains(digitos);
}

QStringList ChipsSumidos(const TConfigSumidos& r) {
    QStringList c;
    c << QStringLiteral("%1 a %2 dias").arg(r.DiasSemPedir).arg(r.UltimoDia());
    c << (r.PedidosMinimos == 1 ? QStringLiteral("1+ pedido") : QStringLiteral("%1+ pedidos").arg(r.PedidosMinimos));
    if (r.SoEntrega)
        c << U("Só entrega");
    return c;
}

// Call it after PodeEnviarAgora has returned true: that guarantees a scheduled row, and so a real
// hour in ProximaHora. The hour shown is the earliest one, even when rows have different times.
QString PerguntaEnviarAgora(const TSituacaoFilaCrm& s) {
    return QStringLiteral("Mandar agora as mensagens marcadas para as %1?").arg(HoraCurta(s.ProximaHora));
}

QString DetalheEnviarAgora(const TSituacaoFilaCrm& s, const TConfigVozzi& vozzi) {
    return QStringLiteral("%1, uma a cada %2 segundos.")
        .arg(FormatarContagem(s.Agendadas, QStringLiteral("mensagem sai"), QStringLiteral("mensagens saem")))
        .arg(vozzi.IntervaloSegundos);
}

QString AvisoEnviadasAgora(int n) {
    return FormatarContagem(n, QStringLiteral("mensagem sai"), QStringLiteral("mensagens saem")) + QStringLiteral(" agora.");
}

QString TicketMedio(const TSituacaoFilaCrm& s) {
    // The average runs over every row added, including those that cannot receive. Without rows it
    // shows 0 instead of dividing by zero: 3 rows adding up to 150 give 50,00 in a Brazilian
    // locale.
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), s.Total > 0 ? s.SomaTicket / s.Total : 0.0);
}

// ---------------------------------------------------------------- survey view

TSatisfacaoCrm Satisfacao(const TDiaPesquisa& d) {
    TSatisfacaoCrm r;
    // With no answers there is no percentage to judge, so this leaves early with a muted tone; 0%
    // would look like a bad day.
    if (d.Respondidas() == 0) {
        r.Texto = U("Ninguém respondeu ainda");
        r.Tom = TTomCrm::Muted;
        return r;
    }
    const int p = d.Satisfeitos();
    r.Texto = QStringLiteral("%1% satisfeitos").arg(p);
    // From 70 up is success, 50 to 69 alert, below 50 error. So 70 is already green and 50 is not
    // yet red.
    r.Tom = p >= 70 ? TTomCrm::Sucesso : p < 50 ? TTomCrm::Erro : TTomCrm::Alerta;
    // The waiting time is mentioned when even the bad answer with the shortest wait exceeded the
    // day's average. With an average of 32 and bad answers from 47 minutes up, one bad answer
    // shows the exact 47, while several are described as more than 40, the minutes cut down to the
    // ten. If one bad answer came faster than average, nothing is said about waiting.
    if (d.Ruim > 0 && d.MediaEspera > 0 && d.MediaEspera < d.MenorEsperaRuim) {
        if (d.Ruim == 1)
            r.Detalhe = U("· o ruim esperou ") + DuracaoMinutos(d.MenorEsperaRuim);
        else
            r.Detalhe = U("· os %1 ruins esperaram mais de %2")
                            .arg(d.Ruim)
                            .arg(DuracaoMinutos(d.MenorEsperaRuim / 10 * 10));
    }
    return r;
}

TCardRotinaCrm CardPesquisa(const TConfigPesquisa& config, const TDiaPesquisa& d) {
    TCardRotinaCrm c;
    c.Icone = QStringLiteral("icConferir");
    c.Titulo = U("Pesquisa de satisfação");
    c.Regra = QStringLiteral("%1 min depois de fechar").arg(config.Minutos);
    c.Ligada = config.Ligada;
    // A day without orders gets a fixed text instead of a "0 de 0" count.
    c.Fila = d.Pedidos != 0 ? QStringLiteral("%1: %2 de %3")
                                  .arg(crm::DiaRelativo(d.Dia.startOfDay()))
                                  .arg(d.Enviadas)
                                  .arg(d.Pedidos)
                            : QStringLiteral("Nenhuma enviada");
    c.Detalhe = d.SemCelular > 0 ? U("· %1 sem celular").arg(d.SemCelular) : QString();
    return c;
}

bool PassaBuscaPesquisa(const QString& busca, const QString& cliente, const QString& pedido,
                        const QString& telefone) {
    if (busca.isEmpty() || cliente.contains(busca, Qt::CaseInsensitive))
        return true;
    const QString digitos = crm::SoDigitos(busca);
    // The order number must match whole while the phone may match in part: searching 12 finds
    // order 12 and not order 112, but also any phone containing 12.
    return !digitos.isEmpty() && (pedido == digitos || telefone.contains(digitos));
}

QStringList ChipsPesquisa(const QDate& dia) {
    return {crm::DiaRelativoComData(dia.startOfDay()), QStringLiteral("Enviadas")};
}

// ---------------------------------------------------------------- settings forms

std::optional<TFalhaCampoCrm> ValidarSumidos(const TConfigSumidos& c) {
    // Both ends are accepted: 1 and 150 pass, 0 and 151 are refused. The limit in the message is a
    // separate literal, so change the two together.
    if (c.DiasSemPedir < 1 || c.DiasSemPedir > 150)
        return Falha(U("\"Sem pedir há\" vai de 1 a %1 dias.").arg(150), "edDias");
    if (c.PedidosMinimos < 1)
        return Falha(U("O cliente precisa de pelo menos 1 pedido antes."), "edPedidos");
    if (c.DescansoDias < 7)
        return Falha(U("Deixe pelo menos %1 dias entre uma mensagem e outra para o mesmo cliente.").arg(7),
                     "edDescanso");
    if (c.MaximoPorDia < 1)
        return Falha(U("O máximo por dia é de pelo menos 1 mensagem."), "edMaximo");
    // Trimmed before the test, so a message made of spaces or line breaks counts as empty.
    if (c.Mensagem.trimmed().isEmpty())
        return Falha(U("Escreva a mensagem."), "mmMensagem");
    return std::nullopt;
}

std::optional<TFalhaCampoCrm> ValidarBotoesPesquisa(const TConfigPesquisa& c) {
    static const char* campos[] = {"edBotao1", "edBotao2", "edBotao3"};
    for (int i = 0; i < 3; ++i) {
        const QString t = c.Botoes[size_t(i)].trimmed();
        // This must come before the look at the first character: at(0) on an empty string is out
        // of range.
        if (t.isEmpty())
            return Falha(U("Escreva o texto do botão %1.").arg(i + 1), campos[i]);
        // A customer who cannot see the buttons answers 1, 2 or 3, so a label starting with a
        // digit could be confused with such an answer. Leading spaces were trimmed, so " 2 pontos"
        // is refused too.
        if (t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))
            return Falha(U("O botão não começa com número: o 1, 2 ou 3 é de quem não vê os botões."), campos[i]);
    }
    // Compared in the form given by TextoComparavel rather than as typed. The later button of an
    // equal pair is the one reported: a third equal to the first points at edBotao3.
    const QString a = crm::TextoComparavel(c.Botoes[0]), b = crm::TextoComparavel(c.Botoes[1]),
                  d = crm::TextoComparavel(c.Botoes[2]);
    if (a == b)
        return Falha(U("Os botões precisam ser diferentes."), "edBotao2");
    if (d == a || d == b)
        return Falha(U("Os botões precisam ser diferentes."), "edBotao3");
    return std::nullopt;
}

// The button rules run last, through the function that the test also uses, so both places refuse
// the same labels.
std::optional<TFalhaCampoCrm> ValidarPesquisa(const TConfigPesquisa& c) {
    if (!c.Entrega && !c.Balcao && !c.Mesa)
        return Falha(U("Marque de que pedidos a pesquisa sai: entrega, balcão ou mesa."), "ckEntrega");
    if (c.Minutos < 5 || c.Minutos > 720)
        return Falha(U("\"Enviar depois de\" vai de %1 a %2 minutos.").arg(5).arg(720), "edMinutos");
    if (c.IntervaloDias < 1 || c.IntervaloDias > 90)
        return Falha(U("\"No máximo uma a cada\" vai de 1 a %1 dias.").arg(90), "edIntervalo");
    if (c.EsperaHoras < 2 || c.EsperaHoras > 168)
        return Falha(U("\"Esperar a resposta por\" vai de %1 a %2 horas.").arg(2).arg(168), "edEspera");
    if (c.Mensagem.trimmed().isEmpty())
        return Falha(U("Escreva a mensagem."), "mmMensagem");
    return ValidarBotoesPesquisa(c);
}

std::optional<TFalhaCampoCrm> ValidarConexaoVozzi(const TConfigVozzi& c) {
    // Only https: the token travels as a bearer.
    if (!c.Url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return Falha(U("O endereço da API começa com https://."), "edUrl");
    // A token demands a company, but an empty token passes, so the form can be accepted before the
    // connection is complete.
    if (!c.Token.trimmed().isEmpty() && c.Empresa.trimmed().isEmpty())
        return Falha(U("Informe a empresa do Vozzi: sem ela o token não envia."), "edEmpresa");
    // The window must open and close on the same day: 18:00 to 02:00 is refused, and so are equal
    // times.
    if (c.HoraFim <= c.HoraInicio)
        return Falha(U("O horário final tem de ser depois do inicial."), "edHoraFim");
    if (c.IntervaloSegundos < 5)
        return Falha(U("Deixe pelo menos %1 segundos entre uma mensagem e outra.").arg(5), "edIntervalo");
    if (c.MaximoPorDia < 1)
        return Falha(U("O máximo por dia é de pelo menos 1 mensagem."), "edMaximo");
    return std::nullopt;
}

TPreviaCrm PreviaSumidos(const QString& memo, const QString& cliente, const QString& casa) {
    TPreviaCrm p;
    if (!cliente.trimmed().isEmpty()) {
        p.Info = QStringLiteral("com");
        p.Valor = crm::PrimeiraPalavra(cliente);
    } else {
        p.Info = QStringLiteral("sem cliente na fila");
    }
    p.Texto = crm::AplicarModelo(memo, cliente, casa);
    // The balloon shows the text without the footer, but the count includes it, so Caracteres is
    // normally larger than the visible text. QString counts UTF-16 units, so an emoji usually adds
    // 2 or more.
    p.Caracteres = int(crm::AplicarModeloComRodape(memo, cliente, casa).size());
    return p;
}

TPreviaCrm PreviaPesquisa(const QString& memo, const QString& cliente, const QString& pedido, const QString& casa) {
    TPreviaCrm p;
    if (!cliente.trimmed().isEmpty()) {
        p.Info = QStringLiteral("com");
        p.Valor = crm::PrimeiroNome(cliente) + U(" · pedido nº ") + pedido;
    } else {
        p.Info = QStringLiteral("sem pedido na grade");
    }
    // The order number is replaced before the general template step. With no order to show, the
    // memo goes on unchanged, so its placeholder is not swapped for an empty number.
    const QString texto = pedido.isEmpty() ? memo : crm::TrocarPedido(memo, pedido);
    p.Texto = crm::AplicarModelo(texto, cliente, casa);
    p.Caracteres = int(crm::AplicarModeloComRodape(texto, cliente, casa).size());
    return p;
}

QString CampoDoMenu(const QString& chave) {
    if (chave == QLatin1String("nome"))
        return QStringLiteral("[Primeiro nome]");
    if (chave == QLatin1String("pedido"))
        return QStringLiteral("[Pedido]");
    // Any key other than "nome" and "pedido" gives the restaurant placeholder, so a new menu entry
    // needs its own test above.
    return QStringLiteral("[Restaurante]");
}

// ---------------------------------------------------------------- connection form

QString TextoDomingo(const std::vector<std::pair<int, int>>& linhas) {
    // minimo starts at INT_MAX so that the first weekday replaces it. Rows (0, 12), (1, 20) and
    // (5, 45) give domingo 12, minimo 20 and maximo 45. A weekday without a row is not taken as 0.
    int domingo = 0, minimo = INT_MAX, maximo = 0;
    for (const auto& [dia, pedidos] : linhas) {
        if (dia == 0)
            domingo = pedidos;
        else {
            minimo = std::min(minimo, pedidos);
            maximo = std::max(maximo, pedidos);
        }
    }
    // Without weekday orders there is nothing to compare Sunday with. Leaving here also keeps the
    // INT_MAX start value out of the texts.
    if (maximo <= 0)
        return {};
    if (domingo == 0)
        return U("A casa não teve pedidos aos domingos nos últimos 28 dias (nos outros dias, de %1 a %2).")
            .arg(minimo)
            .arg(maximo);
    // A tie with the busiest weekday also gets this text. Zero Sundays were handled above, so
    // domingo is not 0 here.
    if (domingo >= maximo)
        return U("Domingo é o dia de mais pedidos: %1 nos últimos 4 domingos, contra %2 a %3 nos outros dias.")
            .arg(domingo)
            .arg(minimo)
            .arg(maximo);
    return U("Nos últimos 28 dias, %1 aos domingos, contra %2 a %3 nos outros dias.")
        .arg(FormatarContagem(domingo, U("pedido"), U("pedidos")))
        .arg(minimo)
        .arg(maximo);
}

int AtendenteASelecionar(int lembrado, const std::vector<crm::TAtendenteVozzi>& atendentes) {
    // Zero means no attendant, so a remembered 0 does not count as a match even if the list has
    // that Id. A remembered attendant who left the list gives way to the single one listed; with
    // two or more, the choice stays with the user.
    for (const auto& a : atendentes)
        if (a.Id == lembrado && lembrado != 0)
            return lembrado;
    return atendentes.size() == 1 ? atendentes.front().Id : 0;
}

QString TextoConectado(int n) {
    return U("Conectado · ") +
           (n == 1 ? U("o Vozzi devolveu 1 atendente") : U("o Vozzi devolveu %1 atendentes").arg(n)) +
           QLatin1Char('.');
}

crm::TMensagemVozzi MensagemTesteVozzi(const QString& numero, const QString& nomeCasa) {
    crm::TMensagemVozzi m;
    m.Numero = numero;
    m.Texto = U("Teste do Vozzi pelo Vianor — ") + nomeCasa + QLatin1Char('.') + QLatin1Char('\n') +
              U("Toque num botão ou responda 1, 2 ou 3: o sistema vai conferir se lê a sua resposta.");
    // Three buttons, like the real survey, so the test also exercises reading a reply by button or
    // by number.
    m.Botoes = {crm::TBotaoVozzi::Novo(QStringLiteral("teste_1"), U("Ótimo")),
                crm::TBotaoVozzi::Novo(QStringLiteral("teste_2"), QStringLiteral("Bom")),
                crm::TBotaoVozzi::Novo(QStringLiteral("teste_3"), QStringLiteral("Ruim"))};
    return m;
}

// Clearing FLendo lets the first tick of a new test read at once, even if the previous one was
// stopped in the middle of a read.
void TSondagemRespostaCrm::Iniciar(const QDateTime& enviadoEm) {
    FEnviadoEm = enviadoEm;
    FAtiva = true;
    FLendo = false;
}

TSondagemRespostaCrm::Acao TSondagemRespostaCrm::Tick(const QDateTime& agora) {
    if (!FAtiva || FLendo)
        return Nada;
    // The limit is tested before a read is started: at 180 seconds a tick still reads, at 181 it
    // gives Esgotou. Since FAtiva is then false, later ticks return Nada and the caller hears of
    // the timeout once.
    if (FEnviadoEm.secsTo(agora) >= LimiteSegundos) {
        FAtiva = false;
        return Esgotou;
    }
    // Marks the read as running so that ticks during a slow one do not start a second. The caller
    // must call Terminou after every Ler, also when the read fails, or the poll stays blocked and
    // not even the limit is noticed.
    FLendo = true;
    return Ler;
}

// Parar during a read clears FAtiva, so the late result comes back as false.
bool TSondagemRespostaCrm::Terminou() {
    FLendo = false;
    return FAtiva;
}

} // namespace mesalto::crm_telas
