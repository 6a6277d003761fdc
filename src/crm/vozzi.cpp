/*
 * Sends messages to the Vozzi service and reads back attendants, tickets and replies. A public
 * call builds a Pedido, Tentar sends it through Executar, and the answer comes back as a
 * TRetornoVozzi whose Corpo the caller then parses. The JSON helpers accept several key names and
 * value types, so a missing or oddly typed field ends as empty text and not as an error. Failures
 * get their operator text from the translation table first and from the HTTP status second. The
 * network options are the one piece of changeable state shared between clients, guarded by a
 * mutex; a client itself holds just its configuration.
 */
#include "crm/vozzi.h"

#include "crm/telefone.h"
#include "plataforma/http/http.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>

namespace mesalto::crm {

using Json = nlohmann::json;
using JsonOrdenado = nlohmann::ordered_json;

namespace {

// Guards g_rede. Readers take a copy under the lock and work on that copy, so no request holds the
// lock while it waits for the network.
std::mutex g_mutexRede;
OpcoesRedeVozzi g_rede;

// Keys must be in lower case, because the error text is lowered before the search. Order matters
// when a text holds two keys: "Invalid token, try to assign a new one" must reach the
// expired-token message before the general "invalid token" entry.
struct Traducao {
    const char* chave;
    const char* mensagem;
};

// Tried in this order; the first key found inside the error text wins.
const Traducao kTraducoes[] = {
    {"try to assign a new one", "O token do Vozzi venceu: gere um novo token no Vozzi."},
    {"jwt must be provided", "O token do Vozzi não foi informado."},
    {"invalid token", "O Vozzi recusou o token."},
    {"jwt malformed", "O Vozzi recusou o token."},
    {"jwt expired", "O token do Vozzi venceu: gere um novo token no Vozzi."},
    {"unauthorized", "O Vozzi recusou o token."},
    {"forbidden", "O Vozzi negou o acesso a este token."},
    {"user not found", "O atendente escolhido não existe no Vozzi."},
    {"invalid user", "O atendente escolhido não existe no Vozzi."},
    {"company not found", "A empresa informada não existe no Vozzi."},
    {"invalid company", "A empresa informada não existe no Vozzi."},
    {"queue_not_found", "O Vozzi não achou a fila: confira se o WhatsApp está conectado no Vozzi."},
    {"queue not found", "O Vozzi não achou a fila: confira se o WhatsApp está conectado no Vozzi."},
    {"err_wapp_not_initialized", "O WhatsApp do Vozzi está desconectado: leia o QR Code no Vozzi."},
    {"wapp_found", "O Vozzi não tem um WhatsApp conectado para enviar."},
    {"err_wapp_check_contact", "Este número não tem WhatsApp."},
    {"err_wapp_invalid_contact", "Este número não tem WhatsApp."},
    {"outro atendimento", "Este contato já está em atendimento no Vozzi."},
};

const QString kSemConexao =
    QStringLiteral("Sem conexão com o Vozzi. Confira a internet e o endereço da API.");

// Parsing runs without exceptions; a body that is empty or not JSON becomes a null value, in which
// the lookups below find nothing.
Json lerJson(const QString& corpo) {
    Json j = Json::parse(corpo.toStdString(), nullptr, false);
    return j.is_discarded() ? Json() : j;
}

// Gives numbers and strings the same form, so an id sent as 7 or as "7" reads "7". Null and blank
// strings both come out empty, which valor takes as absent.
QString textoDe(const Json& v) {
    if (v.is_null())
        return {};
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>()).trimmed();
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number_unsigned())
        return QString::number(v.get<quint64>());
    if (v.is_number_float())
        return QString::number(v.get<double>(), 'g', 17);
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Objects and arrays come back as their JSON text, so an error nested in an object can still
    // be searched for the known keys.
    return QString::fromStdString(v.dump());
}

// The first path (dotted: into objects) with a non-null, non-blank value.
QString valor(const Json& j, std::initializer_list<const char*> caminhos) {
    for (const char* c : caminhos) {
        // p walks inside j without copying. For "ticket.id" it goes to the member ticket, then to
        // its id; a missing key or a step into something that is not an object ends this path and
        // the next one is tried.
        const Json* p = &j;
        for (const QString& parte : QString::fromLatin1(c).split(QLatin1Char('.'))) {
            if (!p->is_object()) {
                p = nullptr;
                break;
            }
            const auto it = p->find(parte.toStdString());
            if (it == p->end()) {
                p = nullptr;
                break;
            }
            p = &*it;
        }
        if (p) {
            const QString t = textoDe(*p);
            if (!t.isEmpty())
                return t;
        }
    }
    return {};
}

// Accepts true, "true" in any letter case, 1 and "1"; everything else, a missing field included,
// is false.
bool logico(const Json& j, std::initializer_list<const char*> caminhos) {
    const QString t = valor(j, caminhos);
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}

// The answer itself when it is an array, else the first key holding one.
const Json* lista(const Json& j, std::initializer_list<const char*> chaves) {
    // The pointer returned refers into j, so the caller has to keep the parsed answer in a
    // variable for as long as it uses the list.
    if (j.is_array())
        return &j;
    if (!j.is_object())
        return nullptr;
    for (const char* k : chaves) {
        const auto it = j.find(k);
        if (it != j.end() && it->is_array())
            return &*it;
    }
    return nullptr;
}

// The service's error text of an answer, else the trimmed body.
QString textoErro(const QString& corpo) {
    // An answer that is not JSON, such as an HTML error page, is returned whole, so the known keys
    // are still looked for in it.
    const QString t = valor(lerJson(corpo), {"message", "error", "msg", "detail"});
    return t.isEmpty() ? corpo.trimmed() : t;
}

// A company code that reads as a whole number is sent as a JSON number, any other as a string:
// "12" becomes 12, "abc" stays "abc".
JsonOrdenado valorEmpresa(const QString& empresa) {
    bool ok = false;
    const qint64 n = empresa.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return empresa.trimmed().toStdString();
}

JsonOrdenado interativo(const std::vector<TBotaoVozzi>& botoes) {
    JsonOrdenado lista = JsonOrdenado::array();
    // Buttons after the third are dropped without notice and labels are cut to 20 characters; the
    // ids go out in full.
    for (size_t i = 0; i < botoes.size() && i < 3; ++i)
        lista.push_back({{"id", botoes[i].Id.toStdString()},
                         {"text", botoes[i].Texto.left(20).toStdString()}});
    return {{"type", "buttons"}, {"buttons", lista}};
}

QString nomeFalha(http::Falha f) {
    switch (f) {
    case http::Falha::Resolucao: return QStringLiteral("ErroResolucao");
    case http::Falha::Conexao: return QStringLiteral("ErroConexao");
    case http::Falha::TempoEsgotado: return QStringLiteral("TempoEsgotado");
    case http::Falha::Tls: return QStringLiteral("ErroTls");
    default: return QStringLiteral("ErroRede");
    }
}

} // namespace

// Searches the whole body and not just the extracted error text. The two keys are the ones the
// table translates as a number without WhatsApp.
bool TRetornoVozzi::NumeroSemWhatsApp() const {
    const QString c = Corpo.toLower();
    return !Ok && (c.contains(QLatin1String("err_wapp_check_contact")) ||
                   c.contains(QLatin1String("err_wapp_invalid_contact")));
}

QString TraduzirErroVozzi(const QString& erro) {
    const QString t = erro.toLower();
    for (const Traducao& tr : kTraducoes)
        if (t.contains(QLatin1String(tr.chave)))
            return QString::fromUtf8(tr.mensagem);
    return {};
}

// The translated text goes first because it says more than the status: a 401 with "jwt expired"
// tells the operator to create a new token, while a 401 with an unknown text just says the token
// was refused.
QString MensagemDeFalha(int status, const QString& corpo) {
    const QString traduzida = TraduzirErroVozzi(textoErro(corpo));
    if (!traduzida.isEmpty())
        return traduzida;
    if (status == 401 || status == 403)
        return QStringLiteral("O Vozzi recusou o token.");
    if (status == 404)
        return QStringLiteral("O Vozzi não reconheceu o endereço. Confira o endereço da API.");
    if (status >= 500 && status <= 599)
        return QStringLiteral("O Vozzi está com problema (código %1). Tente de novo em alguns minutos.")
            .arg(status);
    return QStringLiteral("O Vozzi não aceitou o pedido (código %1).").arg(status);
}

// Replaces all options at once. A request already under way keeps the copy it took; the next one
// uses the new values.
void DefinirOpcoesRedeVozzi(const OpcoesRedeVozzi& opcoes) {
    std::lock_guard l(g_mutexRede);
    g_rede = opcoes;
}

OpcoesRedeVozzi OpcoesRedeAtuais() {
    std::lock_guard l(g_mutexRede);
    return g_rede;
}

// One request without its token, so that Tentar can send the same one twice with different
// headers. The path has no leading slash, as Url adds it, and its variable parts must arrive
// already encoded. Without corpo, neither a body nor a Content-Type is sent.
struct TVozzi::Pedido {
    QByteArray metodo;
    QString caminho;
    QList<QPair<QString, QString>> consulta;
    std::optional<JsonOrdenado> corpo;
};

TVozzi::TVozzi(const TConfigVozzi& config) : m_config(config) {}

QString TVozzi::Url(const QString& caminho) const { return m_config.Base() + QLatin1Char('/') + caminho; }

QString TVozzi::SemToken(QString texto) const {
    const QString token = m_config.Token.trimmed();
    // Replacing an empty string would make Qt insert the asterisks around every character, hence
    // the test.
    if (!token.isEmpty())
        texto.replace(token, QStringLiteral("***"));
    return texto;
}

// Makes a single exchange and has three ways to fail: address refused before any network use, no
// answer, and an answer outside 200-299. In the first two Status stays 0 and Corpo empty.
TRetornoVozzi TVozzi::Executar(const Pedido& p, bool bearer) {
    TRetornoVozzi r;
    const QString endereco = Url(p.caminho);
    // This test comes before the request is built, so the token is not sent to an address without
    // encryption.
    if (!endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        r.Mensagem = QStringLiteral("O endereço da API começa com https://.");
        r.Detalhe = endereco;
        return r;
    }
    const OpcoesRedeVozzi rede = OpcoesRedeAtuais();
    http::Requisicao req;
    req.metodo = p.metodo;
    QStringList consulta;
    // Parameters with an empty value are left out. Values are percent-encoded but names are not,
    // so names must be plain ASCII words.
    for (const auto& [nome, v] : p.consulta)
        if (!v.isEmpty())
            consulta << nome + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(v));
    req.url = consulta.isEmpty() ? endereco : endereco + QLatin1Char('?') + consulta.join(QLatin1Char('&'));
    req.cabecalhos.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    const QByteArray token = m_config.Token.trimmed().toUtf8();
    if (!token.isEmpty())
        req.cabecalhos.append({"Authorization", bearer ? "Bearer " + token : token});
    if (p.corpo) {
        req.cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        req.corpo = QByteArray::fromStdString(p.corpo->dump());
    }
    req.tempoConexaoMs = rede.tempoConexaoMs;
    // The total limit covers connecting and reading together: 5000 + 20000 = 25000 ms with the
    // default options.
    req.tempoTotalMs = rede.tempoConexaoMs + rede.tempoLeituraMs;
    req.caBundle = rede.caBundle;

    const http::Resposta resp = http::executar(req);
    if (!resp.transportou()) {
        // Tells a caller whether repeating is harmless: once the connection was made, the service
        // may already have sent the message.
        r.Interrompido = resp.conectou;
        r.Mensagem = kSemConexao;
        r.Detalhe = SemToken(nomeFalha(resp.falha) + QStringLiteral(": ") + resp.erro);
        return r;
    }
    r.Status = resp.status;
    // The token is masked here, before the body is used for Mensagem and Detalhe, so both are
    // built from the masked text.
    r.Corpo = SemToken(QString::fromUtf8(resp.corpo));
    r.Ok = resp.status >= 200 && resp.status <= 299;
    if (!r.Ok) {
        r.Mensagem = MensagemDeFalha(r.Status, r.Corpo);
        // The two-argument form of arg fills both places in one pass, so percent signs in the
        // address or the body are not taken for place markers.
        r.Detalhe = QStringLiteral("HTTP %1 em %2: %3").arg(r.Status).arg(endereco, r.Corpo.left(500));
    }
    return r;
}

// Only a 401 or 403 leads to a second request, and the caller then sees that second result. A
// time-out has Status 0 and is not repeated here, which avoids sending a message twice.
TRetornoVozzi TVozzi::Tentar(const Pedido& p) {
    TRetornoVozzi r = Executar(p, true);
    // some installations take the token without the "Bearer " prefix
    if (r.TokenRecusado())
        r = Executar(p, false);
    return r;
}

namespace {

// The result given before any request when the configuration is incomplete: Ok false and Status 0.
TRetornoVozzi incompleta() {
    TRetornoVozzi r;
    r.Mensagem = QStringLiteral("Preencha o endereço, o token e a empresa do Vozzi.");
    return r;
}

} // namespace

TRetornoVozzi TVozzi::TestarConexao(std::vector<TAtendenteVozzi>& atendentes) {
    // Emptied before anything can fail, so the caller never sees attendants from an earlier call.
    atendentes.clear();
    if (!m_config.Completa())
        return incompleta();
    JsonOrdenado corpo = {{"companyId", valorEmpresa(m_config.Empresa)}};
    TRetornoVozzi r = Tentar({"POST", QStringLiteral("api/users/export"), {}, corpo});
    if (!r.Ok)
        return r;
    const Json j = lerJson(r.Corpo);
    // Takes either a bare array or an object with "users". An answer of 200 without such a list
    // still returns Ok, with no attendants.
    if (const Json* l = lista(j, {"users"})) {
        for (const Json& e : *l) {
            TAtendenteVozzi a;
            // A missing or non-numeric id converts to 0, which the test below drops along with
            // entries without a name.
            a.Id = valor(e, {"id"}).toInt();
            a.Nome = valor(e, {"name", "nome"});
            if (a.Id > 0 && !a.Nome.isEmpty())
                atendentes.push_back(a);
        }
    }
    std::stable_sort(atendentes.begin(), atendentes.end(), [](const auto& a, const auto& b) {
        return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
    });
    return r;
}

// Sends in up to two steps: first as a new message by number and, if the service answers that the
// contact already has a ticket, straight into that ticket. Without the second step, customers
// already in a conversation could not be reached.
TRetornoVozzi TVozzi::Enviar(const TMensagemVozzi& m) {
    if (!m_config.Completa())
        return incompleta();
    JsonOrdenado corpo;
    corpo["number"] = m.Numero.toStdString();
    corpo["body"] = m.Texto.toStdString();
    // Without a chosen attendant the field is left out altogether, not sent as 0.
    if (m_config.Atendente > 0)
        corpo["userId"] = m_config.Atendente;
    corpo["companyId"] = valorEmpresa(m_config.Empresa);
    corpo["sendSignature"] = m_config.Assinar;
    corpo["closeTicket"] = false;
    corpo["noRegister"] = false;
    corpo["msdelay"] = 0;
    corpo["openTicket"] = "enabled";
    corpo["statusTicket"] = "pending";
    corpo["forceSend"] = true;
    if (!m.Botoes.empty())
        corpo["interactive"] = interativo(m.Botoes);
    TRetornoVozzi r = Tentar({"POST", QStringLiteral("api/messages/send"), {}, corpo});
    if (r.Ok)
        return r;

    const QString erro = textoErro(r.Corpo).toLower();
    // Any other failure ends here. That includes a time-out, whose body is empty and so holds none
    // of these texts: the message is not sent a second time. The accented variant is a
    // QStringLiteral because QLatin1String would misread its UTF-8 bytes.
    if (!erro.contains(QLatin1String("outro atendimento")) &&
        !erro.contains(QLatin1String("ticket ja existe")) &&
        !erro.contains(QStringLiteral("ticket já existe")))
        return r;
    // the customer already has an open ticket: the message goes into it
    QString ticket = valor(lerJson(r.Corpo), {"ticketId", "ticket.id", "data.ticketId", "data.id",
                                              "error.ticketId", "id"});
    // The search by number costs more requests and runs only when the refusal names no ticket. Its
    // own result is not looked at, since a failed search leaves ticket empty and is handled below.
    if (ticket.isEmpty())
        AcharTicket(m.Numero, ticket);
    if (ticket.isEmpty()) {
        // r is still the first refusal, with its status and body; only the operator's text
        // changes.
        r.Mensagem = QStringLiteral("Este contato já está em atendimento no Vozzi, e o Vozzi não "
                                    "liberou o envio automático. Continue a conversa pelo Vozzi.");
        return r;
    }
    JsonOrdenado noTicket;
    noTicket["body"] = m.Texto.toStdString();
    if (!m.Botoes.empty())
        noTicket["interactive"] = interativo(m.Botoes);
    // The result of this second request is the one returned, so Ok tells whether the message
    // entered the ticket.
    return Tentar({"POST", QStringLiteral("api/messages/") + SegmentoCaminho(ticket), {}, noTicket});
}

// An Ok result with an empty ticket means that the search worked and found nothing; callers have
// to test both.
TRetornoVozzi TVozzi::AcharTicket(const QString& numero, QString& ticket) {
    ticket.clear();
    if (!m_config.Completa())
        return incompleta();
    // Comparing keys makes the ninth digit and the country code irrelevant: "5511987654321" and
    // "1187654321" both give "1187654321".
    const QString chave = ChaveTelefone(numero);
    auto buscar = [&](const QString& procurado) {
        TRetornoVozzi r = Tentar({"GET",
                                  QStringLiteral("api/tickets"),
                                  {{QStringLiteral("searchParam"), procurado},
                                   {QStringLiteral("showAll"), QStringLiteral("true")},
                                   {QStringLiteral("pageNumber"), QStringLiteral("1")},
                                   {QStringLiteral("companyId"), m_config.Empresa.trimmed()}},
                                  std::nullopt});
        if (!r.Ok)
            return r;
        const Json j = lerJson(r.Corpo);
        if (const Json* l = lista(j, {"tickets", "data", "rows", "items"})) {
            for (const Json& e : *l) {
                const QString contato = valor(e, {"contact.number", "number", "contact.phone"});
                // The service's search may return other contacts, so each number is checked
                // against the key, and the first match ends the loop.
                if (!contato.isEmpty() && ChaveTelefone(contato) == chave) {
                    ticket = valor(e, {"id", "ticketId"});
                    break;
                }
            }
        }
        return r;
    };
    TRetornoVozzi r = buscar(numero);
    // Contacts may be stored without the country code, so a search that finds nothing is repeated
    // without "55". The key still comes from the full number, so the match is as strict as before.
    if (r.Ok && ticket.isEmpty() && numero.startsWith(QLatin1String("55")))
        r = buscar(numero.mid(2));
    return r;
}

TRetornoVozzi TVozzi::BuscarMensagens(const QString& ticket) {
    const QList<QPair<QString, QString>> pagina = {{QStringLiteral("pageNumber"), QStringLiteral("1")}};
    TRetornoVozzi r = Tentar({"GET", QStringLiteral("api/messages/") + SegmentoCaminho(ticket), pagina, std::nullopt});
    // A 404 here is taken as a sign that messages live under the other path, which is then tried.
    // Both requests ask for page 1 only.
    if (r.Status == 404)
        r = Tentar({"GET", QStringLiteral("api/chats/") + SegmentoCaminho(ticket) + QStringLiteral("/messages"), pagina,
                    std::nullopt});
    return r;
}

TRetornoVozzi TVozzi::LerRespostas(const QString& numero, const QDateTime& desde,
                                   std::vector<TRespostaVozzi>& respostas) {
    respostas.clear();
    QString ticket;
    TRetornoVozzi r = AcharTicket(numero, ticket);
    // No ticket is not an error: the result stays Ok, with Ticket and respostas empty.
    if (!r.Ok || ticket.isEmpty())
        return r;
    r = BuscarMensagens(ticket);
    // Set after the fetch, which replaced r, and before the test, so the caller learns the ticket
    // even when reading its messages fails.
    r.Ticket = ticket;
    if (!r.Ok)
        return r;
    // Allows for clocks that differ by up to two minutes: for 10:00:00 a message of 09:58:00 is
    // accepted and one of 09:57:59 is not. A message from just before the moment can therefore be
    // returned too.
    const QDateTime limite = desde.addSecs(-120);
    const Json j = lerJson(r.Corpo);
    if (const Json* l = lista(j, {"messages", "data", "rows", "items"})) {
        for (const Json& e : *l) {
            // Messages sent by the restaurant's side are skipped, so that they are not read as the
            // customer's replies.
            if (logico(e, {"fromMe"}) || logico(e, {"from_me"}))
                continue;
            TRespostaVozzi resp;
            resp.Texto = valor(e, {"body", "text", "message"});
            const QString quando = valor(e, {"createdAt", "created_at"});
            // A time marked Z is read as UTC and then converted: 12:00Z becomes 09:00 where local
            // time is UTC-3.
            resp.RecebidaEm = QDateTime::fromString(quando, Qt::ISODateWithMs).toLocalTime();
            // a message whose date cannot be read counts as older than any moment
            if (resp.Texto.isEmpty() || !resp.RecebidaEm.isValid() || resp.RecebidaEm < limite)
                continue;
            respostas.push_back(resp);
        }
    }
    // Sorting here means the order the service lists messages in does not matter; messages with
    // equal times keep that order.
    std::stable_sort(respostas.begin(), respostas.end(),
                     [](const auto& a, const auto& b) { return a.RecebidaEm < b.RecebidaEm; });
    return r;
}

} // namespace mesalto::crm
