#include "integracao/falha_plataforma.h"

#include "integracao/request.h"
#include "plataforma/bd/erro.h"
#include "plataforma/erros/erro_operador.h"

#include <algorithm>
#include <QDateTime>
#include <QRegularExpression>

namespace mesalto::integracao {

namespace {

// Longer texts are documents or stack traces rather than a sentence.
constexpr int LimiteTextoCurto = 160;

QString causaDoStatus(int status) {
    switch (status) {
    case 400: return QStringLiteral("A plataforma recusou a chamada por dados inválidos");
    case 401: return QStringLiteral("A plataforma não aceitou a autorização desta loja; reative a integração se persistir");
    case 403: return QStringLiteral("A plataforma negou o acesso a esta loja");
    case 404: return QStringLiteral("A plataforma não encontrou o registro pedido");
    case 408: return QStringLiteral("A plataforma desistiu de esperar a chamada");
    case 409: return QStringLiteral("A plataforma recusou a mudança no estado atual do registro");
    case 413: return QStringLiteral("A plataforma recusou o tamanho do envio");
    case 422: return QStringLiteral("A plataforma recusou os dados enviados");
    case 429: return QStringLiteral("A plataforma está limitando as chamadas");
    case 500: return QStringLiteral("A plataforma teve um erro interno");
    case 502:
    case 504: return QStringLiteral("A plataforma está fora do ar ou não respondeu a tempo");
    case 503: return QStringLiteral("A plataforma está indisponível no momento");
    default: break;
    }
    if (status >= 500)
        return QStringLiteral("A plataforma teve uma falha");
    if (status >= 400)
        return QStringLiteral("A plataforma recusou a chamada");
    if (status >= 300)
        return QStringLiteral("A plataforma respondeu com um redirecionamento inesperado");
    if (status >= 200)
        return QStringLiteral("A plataforma respondeu sem o resultado esperado");
    return QStringLiteral("A plataforma não respondeu");
}

} // namespace

QString MensagemFalhaTransporte(http::Falha falha, int tempoMs) {
    switch (falha) {
    case http::Falha::Resolucao:
        return QStringLiteral("O endereço da plataforma não foi encontrado na rede; confira a internet deste computador.");
    case http::Falha::Conexao:
        return QStringLiteral("Sem conexão com a plataforma; confira a internet deste computador.");
    case http::Falha::TempoEsgotado:
        return QStringLiteral("A plataforma não respondeu em %1 s; tente de novo em instantes.")
            .arg(qMax(1, (tempoMs + 999) / 1000));
    case http::Falha::Tls:
        return QStringLiteral("A conexão segura com a plataforma falhou (certificado não confirmado).");
    case http::Falha::Nenhuma:
    case http::Falha::Outra: break;
    }
    return QStringLiteral("A comunicação com a plataforma foi interrompida; tente de novo em instantes.");
}

int RetryAfterSegundos(const QList<QPair<QByteArray, QByteArray>>& cabecalhos) {
    for (const auto& [nome, valor] : cabecalhos) {
        if (nome.trimmed().compare("retry-after", Qt::CaseInsensitive) != 0)
            continue;
        const QString v = QString::fromLatin1(valor).trimmed();
        bool ok = false;
        const qlonglong seg = v.toLongLong(&ok);
        if (ok)
            return seg >= 0 ? int(std::min<qlonglong>(seg, RetryAfterMaximoSeg)) : -1;
        // digits beyond any number: as long as we ever wait
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (digitos.match(v).hasMatch())
            return RetryAfterMaximoSeg;
        const QDateTime quando = QDateTime::fromString(v, Qt::RFC2822Date);
        if (quando.isValid())
            return int(qBound(qint64(0), QDateTime::currentDateTimeUtc().secsTo(quando), qint64(RetryAfterMaximoSeg)));
        return -1;
    }
    return -1;
}

QString TextoCurtoDaPlataforma(const QString& corpo) {
    const QString t = ExtrairMensagemErroHttp(corpo).simplified();
    if (t.isEmpty() || t.size() > LimiteTextoCurto)
        return {};
    // Markup, documents and code are not a sentence for the operator.
    static const QRegularExpression marcacao(QStringLiteral("[<>{}\\[\\]]"));
    if (t.contains(marcacao) || corpo.trimmed().startsWith(QLatin1Char('<')))
        return {};
    return t;
}

QString TextoRecusaPlataforma(const QString& texto) {
    // the platform's words are never the operator's sentence
    (void)texto;
    return QStringLiteral("A plataforma não confirmou a operação.");
}

QString TraduzirFalhaPlataforma(int status, const QString& corpo, int esperaSeg) {
    QString s = causaDoStatus(status);
    if (status > 0)
        s += QStringLiteral(" (HTTP %1)").arg(status);
    if (esperaSeg >= 0)
        s += QStringLiteral("; nova tentativa em %1 s").arg(qMax(1, esperaSeg));
    else if (status == 429 || status == 503)
        s += QStringLiteral("; tente de novo em instantes");
    s += QLatin1Char('.');
    // what the platform answered is never the operator's sentence
    (void)corpo;
    return s;
}

QString TextoFalhaHttp(const TRetorno& r) {
    // the platform's answer goes to the log, what the call sent masked in it
    if (!r.Mensagem.trimmed().isEmpty()) {
        QString corpo = r.Mensagem.left(2000);
        for (const QString& v : r.Enviados)
            corpo.replace(v, QStringLiteral("***"));
        erros::RegistrarOriginal(QStringLiteral("TextoFalhaHttp"), QStringLiteral("HTTP %1: %2").arg(r.StatusCode).arg(corpo));
    }
    return TraduzirFalhaPlataforma(r.StatusCode, r.Mensagem, r.EsperaSeg);
}

QString TextoFalhaOperador(const std::exception& e) {
    // an integration's refusal, the database's cause or any sentence of the
    // system; anything else is replaced and logged
    if (erros::EhErroDoSistema(e))
        return erros::TextoErroOperador(e);
    erros::RegistrarOriginal(QStringLiteral("TextoFalhaOperador"), QString::fromUtf8(e.what()));
    return QStringLiteral("Erro inesperado; a operação não foi concluída. Detalhes no log de erros.");
}

TResultadoIntegracao ChamarPlataforma(const std::function<TResultadoIntegracao()>& f) {
    try {
        return f();
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(e.mensagem());
    }
}

} // namespace mesalto::integracao
