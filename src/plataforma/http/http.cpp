/*
 * Runs HTTP requests and sends e-mail through libcurl, one blocking call and one fresh handle at a
 * time. executar turns a Requisicao into handle options, lets the callbacks fill the Resposta or
 * the output file during curl_easy_perform, and then sorts the outcome into a Falha. enviarEmail
 * checks addresses and host first, then builds the SMTP envelope, the headers and the MIME body
 * separately. Both share the one-time libcurl start and the TLS settings. Whatever the handle
 * points to, such as lists, buffers and callback state, has to outlive the transfer.
 */
#include "plataforma/http/http.h"

#include <QRegularExpression>

#include <QFile>
#include <QStringList>
#include <curl/curl.h>
#include <mutex>

namespace mesalto::http {

namespace {

// libcurl's global start has to come before any handle is used, and the once_flag keeps threads
// that make their first request together from running it twice.
void iniciarCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called once per received block, so it appends. Returning anything but the full byte count would
// make libcurl abort the transfer.
size_t receberCorpo(char* p, size_t t, size_t n, void* ud) {
    static_cast<QByteArray*>(ud)->append(p, qsizetype(t * n));
    return t * n;
}

size_t receberArquivo(char* p, size_t t, size_t n, void* ud) {
    auto* f = static_cast<QFile*>(ud);
    // A short write, on a full disk for instance, returns 0; libcurl then stops with a write
    // error, which classificar reports as Outra.
    return f->write(p, qint64(t * n)) == qint64(t * n) ? t * n : 0;
}

// Carries the caller's function into the C callback and brings the cancellation back. It only
// points at the function in the request, which must stay alive until the transfer ends.
struct EstadoProgresso {
    const std::function<bool(qint64)>* progresso;
    bool cancelado = false;
};

int informarProgresso(void* ud, curl_off_t, curl_off_t recebidos, curl_off_t, curl_off_t) {
    auto* e = static_cast<EstadoProgresso*>(ud);
    if (!(*e->progresso)(qint64(recebidos))) {
        // libcurl reports an abort by callback as an error like others, which ends up as Outra;
        // this flag is what tells a cancellation apart.
        e->cancelado = true;
        return 1;
    }
    return 0;
}

// libcurl delivers one whole header line per call, including the status line and the blank line at
// the end, which matches neither branch and is dropped.
size_t receberCabecalho(char* p, size_t t, size_t n, void* ud) {
    auto* r = static_cast<Resposta*>(ud);
    QByteArray linha(p, qsizetype(t * n));
    linha = linha.trimmed();
    if (linha.startsWith("HTTP/")) {
        // a new status line (redirect or 100-continue): start over
        r->cabecalhos.clear();
        const int e1 = linha.indexOf(' ');
        const int e2 = e1 < 0 ? -1 : linha.indexOf(' ', e1 + 1);
        // The reason phrase is what follows the second space: "HTTP/1.1 404 Not Found" gives "Not
        // Found", while "HTTP/2 200" has no second space and gives an empty text.
        r->textoStatus = e2 < 0 ? QString() : QString::fromLatin1(linha.mid(e2 + 1));
    } else if (const int dp = linha.indexOf(':'); dp > 0) {
        // Splits at the first colon only, so a value with colons stays whole. Repeated names, such
        // as several Set-Cookie lines, remain separate entries in order of arrival.
        r->cabecalhos.append({linha.left(dp).trimmed(), linha.mid(dp + 1).trimmed()});
    }
    return t * n;
}

// Groups libcurl's codes by the stage that failed. A time-out while connecting and one while
// waiting for the answer share the same code, so executar needs the timing as well to set
// conectou.
Falha classificar(CURLcode c) {
    switch (c) {
    case CURLE_OK: return Falha::Nenhuma;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return Falha::Resolucao;
    case CURLE_COULDNT_CONNECT: return Falha::Conexao;
    case CURLE_OPERATION_TIMEDOUT: return Falha::TempoEsgotado;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return Falha::Tls;
    default: return Falha::Outra;
    }
}

// Common TLS settings: verification on, TLS 1.2 minimum, client certificate
// from memory (never written to disk).
void configurarTls(CURL* h, const QString& caBundle, const std::optional<CertificadoCliente>& cert,
                   QByteArray& caGuardado, QByteArray& senhaGuardada, curl_blob& blob) {
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate be issued for the host in the URL; a valid chain
    // alone is not enough.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!caBundle.isEmpty()) {
        caGuardado = QFile::encodeName(caBundle);
        curl_easy_setopt(h, CURLOPT_CAINFO, caGuardado.constData());
    }
    if (cert && !cert->pfx.isEmpty()) {
        blob.data = const_cast<char*>(cert->pfx.constData());
        blob.len = size_t(cert->pfx.size());
        // With the copy flag libcurl keeps its own bytes, so neither blob nor the certificate has
        // to live on for its sake.
        blob.flags = CURL_BLOB_COPY;
        curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &blob);
        curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
        senhaGuardada = cert->senha;
        curl_easy_setopt(h, CURLOPT_KEYPASSWD, senhaGuardada.constData());
    }
}

} // namespace

// Every request of the system goes through here (TCIdHTTP).
Resposta executar(const Requisicao& r) {
    iniciarCurl();
    Resposta resp;
    CURL* h = curl_easy_init();
    if (!h) {
        resp.falha = Falha::Outra;
        resp.erro = QStringLiteral("Não foi possível iniciar a conexão HTTP");
        return resp;
    }
    // Starts empty so that, after a failure, an empty buffer means libcurl gave no detail and the
    // generic text for the code is used.
    char erro[CURL_ERROR_SIZE] = {0};
    const QByteArray url = r.url.toUtf8();
    QByteArray ca, senha;
    curl_blob blob{};
    curl_slist* cab = nullptr;
    curl_mime* mime = nullptr;

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(r.tempoConexaoMs));
    // This limit covers the whole exchange, connecting included, so a large download needs a
    // larger tempoTotalMs.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(r.tempoTotalMs));
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    QFile arquivo;
    // Opened before anything is sent, so a path that cannot be written ends the call without a
    // request. The previous content is gone from here on, even when the transfer fails later.
    if (!r.arquivoCorpo.isEmpty()) {
        arquivo.setFileName(r.arquivoCorpo);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            curl_easy_cleanup(h);
            resp.falha = Falha::Outra;
            resp.erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(r.arquivoCorpo, arquivo.errorString());
            return resp;
        }
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receberArquivo);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &arquivo);
    } else {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receberCorpo);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &resp.corpo);
    }
    EstadoProgresso progresso{&r.progresso};
    if (r.progresso) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, informarProgresso);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progresso);
        // libcurl has progress reports off by default; without this line the callback would not
        // run.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
    if (r.metodo == "HEAD")
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, receberCabecalho);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &resp);
    configurarTls(h, r.caBundle, r.certificado, ca, senha, blob);

    for (const auto& [nome, valor] : r.cabecalhos)
        cab = curl_slist_append(cab, (nome + ": " + valor).constData());
    // libcurl keeps only the pointer to this list, which is why it is freed after the transfer and
    // not here.
    if (cab) curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab);

    // A form wins over corpo: when both are filled, only the form is sent.
    if (!r.formulario.empty()) {
        mime = curl_mime_init(h);
        for (const auto& p : r.formulario) {
            curl_mimepart* parte = curl_mime_addpart(mime);
            curl_mime_name(parte, p.nome.constData());
            if (!p.arquivo.isEmpty())
                curl_mime_filedata(parte, QFile::encodeName(p.arquivo).constData());
            else
                curl_mime_data(parte, p.valor.constData(), size_t(p.valor.size()));
            if (!p.tipo.isEmpty()) curl_mime_type(parte, p.tipo.constData());
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime);
    } else if (r.metodo == "POST" || !r.corpo.isEmpty()) {
        // libcurl does not copy this body; it reads r.corpo during the transfer. Setting it also
        // selects POST, so a body with metodo left at GET goes out as a POST. The explicit size
        // lets the body hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.corpo.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.corpo.size()));
    }
    if (r.metodo != "GET" && r.metodo != "POST" && r.metodo != "HEAD")
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, r.metodo.constData());

    const CURLcode c = curl_easy_perform(h);
    // Only transport problems count as a failure: a 404 or 500 leaves falha at Nenhuma and shows
    // in status. A 302 also comes back as it is, since libcurl does not follow redirects unless
    // told to.
    resp.falha = classificar(c);
    resp.cancelado = progresso.cancelado;
    if (arquivo.isOpen())
        arquivo.close();
    {
        // connected (TLS handshake done) and about to send: the request went out
        curl_off_t preparo = 0;
        // The time stays 0 until the transfer is ready to start. A time-out with preparo 0 never
        // got that far, while one with 85000 microseconds may have left a request at the server.
        curl_easy_getinfo(h, CURLINFO_PRETRANSFER_TIME_T, &preparo);
        resp.conectou = resp.falha != Falha::Resolucao && resp.falha != Falha::Conexao &&
                        resp.falha != Falha::Tls && preparo > 0;
    }
    if (c != CURLE_OK) {
        resp.erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(c));
        // Drops a partly received body so it cannot be taken for a full answer; status stays 0,
        // though headers already received are kept.
        resp.corpo.clear();
    } else {
        long st = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &st);
        resp.status = int(st);
    }
    if (mime) curl_mime_free(mime);
    curl_slist_free_all(cab);
    curl_easy_cleanup(h);
    return resp;
}

namespace {

// A header is one line: a line break (or any control character) in a
// subject, a name or a file name would start a header of its own.
QString umaLinha(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar ch : s)
        r += (ch.unicode() < 32 || ch.unicode() == 127 || ch.category() == QChar::Separator_Line ||
              ch.category() == QChar::Separator_Paragraph)
                 ? QLatin1Char(' ')
                 : ch;
    // Folds the blanks that replaced a line break: "Nota", CR, LF, "Bcc: x" ends as the single
    // line "Nota Bcc: x".
    return r.simplified();
}

// Plain ASCII goes out unchanged; any other text becomes one Base64 encoded word, since a header
// carries ASCII: "Olá" turns into =?UTF-8?B?T2zDoQ==?=.
QByteArray cabecalhoCodificado(const QString& texto) {
    const QString s = umaLinha(texto);
    bool ascii = true;
    for (QChar ch : s)
        if (ch.unicode() > 126 || ch.unicode() < 32) ascii = false;
    if (ascii) return s.toLatin1();
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

// The same bracketed form serves the envelope and the headers. An empty sender yields <>, the SMTP
// null sender.
QByteArray endereco(const QString& a) {
    return "<" + a.trimmed().toUtf8() + ">";
}


// An address goes into the SMTP commands and the headers as it is: a line
// break or an angle bracket would let it add commands or recipients.
bool enderecoSeguro(const QString& a) {
    // Blank is judged on the trimmed text, but the loop reads the text untrimmed, so a line break
    // at the very end is refused too.
    if (a.trimmed().isEmpty()) return false;
    for (QChar ch : a)
        if (ch.unicode() < 32 || ch.unicode() == 127 || ch == QLatin1Char('<') || ch == QLatin1Char('>') ||
            ch.category() == QChar::Separator_Line || ch.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

} // namespace

// All checks on the input come before the handle is created, so their early returns have nothing
// to release.
ResultadoEmail enviarEmail(const ConfigSmtp& c, const MensagemEmail& m) {
    iniciarCurl();
    ResultadoEmail res;
    if (m.destinatarios.isEmpty()) {
        res.erro = QStringLiteral("E-mail sem destinatário");
        return res;
    }
    QStringList enderecos = m.destinatarios + m.copias;
    if (!m.remetente.isEmpty()) enderecos << m.remetente;
    for (const QString& a : enderecos)
        if (!enderecoSeguro(a)) {
            res.erro = QStringLiteral("Endereço de e-mail inválido: ") + QString(a).simplified();
            return res;
        }
    // The server's name goes into the address: nothing but a host name or an
    // address (no user, path or line break).
    static const QRegularExpression hostValido(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+)$"));
    // The port comes from c.porta, so "mail:25" is refused as a host; an IPv6 address must be in
    // brackets, as in [::1].
    if (!hostValido.match(c.host.trimmed()).hasMatch()) {
        res.erro = QStringLiteral("Servidor de e-mail inválido: ") + umaLinha(c.host);
        return res;
    }
    CURL* h = curl_easy_init();
    if (!h) {
        res.erro = QStringLiteral("Não foi possível iniciar o envio de e-mail");
        return res;
    }
    char erro[CURL_ERROR_SIZE] = {0};
    const bool implicito = c.ssl || c.porta == 465;
    const QByteArray url = (implicito ? "smtps://" : "smtp://") + c.host.trimmed().toUtf8() + ":" +
                           QByteArray::number(c.porta);
    const QByteArray usuario = c.usuario.toUtf8(), senha = c.senha.toUtf8();
    const QByteArray de = endereco(m.remetente);
    QByteArray ca, senhaCert;
    curl_blob blob{};
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(c.tempoTotalMs));
    // Zero would mean libcurl's own, much longer default, so zero and negative values become ten
    // seconds.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(c.tempoConexaoMs > 0 ? c.tempoConexaoMs : 10000));
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    configurarTls(h, c.caBundle, std::nullopt, ca, senhaCert, blob);
    if (!c.usuario.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    curl_slist* rcpt = nullptr;
    QList<QByteArray> destinos;
    QList<QByteArray> copias;
    for (const QString& d : m.destinatarios) destinos << endereco(d);
    for (const QString& d : m.copias) copias << endereco(d);
    // The envelope decides who receives the message; the To and Cc headers below are only shown.
    // Copies therefore have to be in both places.
    for (const QByteArray& d : destinos + copias) rcpt = curl_slist_append(rcpt, d.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);

    curl_slist* cab = nullptr;
    const QByteArray from = "From: " +
        (m.nomeRemetente.isEmpty() ? QByteArray() : cabecalhoCodificado(m.nomeRemetente) + " ") + de;
    QByteArray to = "To: ";
    for (int i = 0; i < destinos.size(); ++i) to += (i ? ", " : "") + destinos[i];
    const QByteArray assunto = "Subject: " + cabecalhoCodificado(m.assunto);
    cab = curl_slist_append(cab, from.constData());
    cab = curl_slist_append(cab, to.constData());
    QByteArray cc = "Cc: ";
    for (int i = 0; i < copias.size(); ++i) cc += (i ? ", " : "") + copias[i];
    if (!copias.isEmpty()) cab = curl_slist_append(cab, cc.constData());
    cab = curl_slist_append(cab, assunto.constData());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab);

    curl_mime* mime = curl_mime_init(h);
    const QByteArray texto = m.texto.toUtf8();
    curl_mimepart* corpo = curl_mime_addpart(mime);
    curl_mime_data(corpo, texto.constData(), size_t(texto.size()));
    curl_mime_type(corpo, "text/plain; charset=UTF-8");
    // Turns accented letters into ASCII sequences, so the text survives servers that pass only
    // seven bits.
    curl_mime_encoder(corpo, "quoted-printable");
    std::vector<QByteArray> nomes;
    nomes.reserve(m.anexos.size());
    for (const auto& a : m.anexos) {
        curl_mimepart* p = curl_mime_addpart(mime);
        // libcurl copies the content into the part, so each attachment is held in memory twice
        // until the MIME tree is freed.
        curl_mime_data(p, a.conteudo.constData(), size_t(a.conteudo.size()));
        curl_mime_type(p, a.tipo.constData());
        nomes.push_back(umaLinha(a.nome).toUtf8());
        curl_mime_filename(p, nomes.back().constData());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime);
    const CURLcode rc = curl_easy_perform(h);
    // Success means the server accepted the message, not that it was delivered. By libcurl's
    // default, one refused recipient fails the whole sending.
    res.ok = rc == CURLE_OK;
    if (!res.ok) res.erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
    curl_mime_free(mime);
    curl_slist_free_all(cab);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(h);
    return res;
}

} // namespace mesalto::http
