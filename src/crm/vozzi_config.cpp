/*
 * Loads, stores and interprets the settings that the Vozzi client and its setup window run on.
 * Reading goes from the config rows and the token column into a TConfigVozzi, filling in fallbacks
 * on the way; saving takes the same path back and trims the text. The row keys are constants used
 * in both directions, so renaming one loses sight of the values already saved under it. The
 * remaining methods look only at the struct's fields, saved or not, so a screen can ask them about
 * values still being typed.
 */
#include "crm/vozzi_config.h"

#include <QUrl>

#include "crm/config_gravada.h"
#include "crm/erro.h"
#include "crm/hospedeiro.h"
#include "crm/rotinas.h"
#include "orm/valores.h"


namespace mesalto::crm {

const QString TConfigVozzi::EnderecoPadrao = QStringLiteral("https://api.vozzi.com.br");

namespace {

const QString kChave = QStringLiteral("vozzi");

domain::TConfigString chaveTexto(const char* nome, const QString& id = {}) {
    return {{kChave, QString::fromLatin1(nome), id}};
}
domain::TConfigInteger chaveInteiro(const char* nome, const QString& id = {}) {
    return {{kChave, QString::fromLatin1(nome), id}};
}
domain::TConfigBool chaveLogica(const char* nome) { return {{kChave, QString::fromLatin1(nome), {}}}; }

const domain::TConfigString kUrl = chaveTexto("url");
const domain::TConfigString kEmpresa = chaveTexto("empresa");
// The attendant takes two rows under one name, told apart by the third key part: "id" for the
// number, "nome" for the name.
const domain::TConfigInteger kAtendente = chaveInteiro("atendente", QStringLiteral("id"));
const domain::TConfigString kNomeAtendente = chaveTexto("atendente", QStringLiteral("nome"));
const domain::TConfigString kHoraInicio = chaveTexto("hora_inicio");
const domain::TConfigString kHoraFim = chaveTexto("hora_fim");
// Stored as a negative: a missing row reads as false, which LerDe turns into EnviarDomingo = true.
const domain::TConfigBool kNaoEnviarDomingo = chaveLogica("nao_enviar_domingo");
const domain::TConfigBool kAssinar = chaveLogica("assinar");
const domain::TConfigInteger kIntervalo = chaveInteiro("intervalo_segundos");
const domain::TConfigInteger kMaximoDia = chaveInteiro("maximo_dia");

} // namespace

QString LerTokenVozzi(bd::Conexao& conexao) {
    auto q = NovaConsulta(conexao, QStringLiteral("select tokenapiwhatsapp from configuracaonfce "
                                                  "where codconfiguracao = 1"));
    q->Open();
    // Sealed with the installation's key: a workstation without it stops
    // here with the operator's sentence (seguranca::ErroSegredo).
    return q->Eof() ? QString()
                    : orm::AbrirSegredoDaColuna(q->Field(0).AsString(), QStringLiteral("tokenapiwhatsapp"),
                                               QStringLiteral("1"))
                          .trimmed();
}

void GravarTokenVozzi(const QString& token) {
    auto q = NovaConsulta(ConexaoHospedeiro(),
                          QStringLiteral("update configuracaonfce set tokenapiwhatsapp = :token "
                                         "where codconfiguracao = 1"));
    q->ParamByName(QStringLiteral("token"), orm::SelarSegredoDaColuna(token, QStringLiteral("tokenapiwhatsapp"), QStringLiteral("1")));
    // An update that matches no row is no database error, so the count is the only sign that the
    // token was stored nowhere.
    if (q->ExecSQL() == 0)
        throw ErroCrm(QStringLiteral("A configuração da NFC-e não existe neste banco: não há onde "
                                     "gravar o token do Vozzi."));
}

TConfigVozzi TConfigVozzi::LerDe(bd::Conexao& conexao) {
    const TConfigGravada g(conexao, kChave);
    TConfigVozzi c;
    c.Url = g.Texto(kUrl);
    if (c.Url.isEmpty())
        c.Url = EnderecoPadrao;
    c.Token = LerTokenVozzi(conexao);
    c.Empresa = g.Texto(kEmpresa);
    c.Atendente = g.Inteiro(kAtendente, 0);
    c.NomeAtendente = g.Texto(kNomeAtendente);
    // The fallbacks from here on repeat the member initialisers in the header; change both
    // together, or a default-built object and one read from an empty database will differ.
    c.HoraInicio = g.Hora(kHoraInicio, 10);
    c.HoraFim = g.Hora(kHoraFim, 20);
    c.EnviarDomingo = !g.Logico(kNaoEnviarDomingo, false);
    c.Assinar = g.Logico(kAssinar, false);
    c.IntervaloSegundos = g.Inteiro(kIntervalo, 20);
    c.MaximoPorDia = g.Inteiro(kMaximoDia, 120);
    return c;
}

TConfigVozzi TConfigVozzi::Ler() { return LerDe(ConexaoHospedeiro()); }

void TConfigVozzi::Gravar() const {
    bd::Conexao& c = ConexaoHospedeiro();
    bd::Transacao t(c);
    // Throws when its row is missing; the transaction is then left without confirmar(), so no
    // setting is kept either.
    GravarTokenVozzi(Token.trimmed());
    kUrl.Gravar(c, Url.trimmed());
    kEmpresa.Gravar(c, Empresa.trimmed());
    kAtendente.Gravar(c, Atendente);
    kNomeAtendente.Gravar(c, NomeAtendente.trimmed());
    kHoraInicio.Gravar(c, HoraInicio.toString(QStringLiteral("HH:mm")));
    kHoraFim.Gravar(c, HoraFim.toString(QStringLiteral("HH:mm")));
    kNaoEnviarDomingo.Gravar(c, !EnviarDomingo);
    kAssinar.Gravar(c, Assinar);
    kIntervalo.Gravar(c, IntervaloSegundos);
    kMaximoDia.Gravar(c, MaximoPorDia);
    t.confirmar();
}

bool TConfigVozzi::Completa() const {
    // A blank Url counts as incomplete although Base() would supply the default; after LerDe it is
    // empty only if a caller clears it.
    return !Url.trimmed().isEmpty() && !Token.trimmed().isEmpty() && !Empresa.trimmed().isEmpty();
}

QString TConfigVozzi::Base() const {
    QString b = Url.trimmed();
    if (b.isEmpty())
        b = EnderecoPadrao;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b;
}

QString SegmentoCaminho(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

QString TConfigVozzi::UrlPainel(const QString& ticket) const {
    QString b = Base();
    const qsizetype i = b.indexOf(QLatin1String("://api."), 0, Qt::CaseInsensitive);
    if (i >= 0)
        b.replace(i, 7, QStringLiteral("://app."));
    b += QStringLiteral("/tickets");
    if (!ticket.trimmed().isEmpty())
        b += QLatin1Char('/') + SegmentoCaminho(ticket.trimmed());
    return b;
}

bool TConfigVozzi::DentroDoHorario(const QDateTime& momento) const {
    if (momento.date().dayOfWeek() == Qt::Sunday && !EnviarDomingo)
        return false;
    // A window across midnight, such as 22:00 to 06:00, falls here and is closed all day.
    if (HoraFim <= HoraInicio)
        return false;
    const QTime t = momento.time();
    return t >= HoraInicio && t < HoraFim;
}

} // namespace mesalto::crm
