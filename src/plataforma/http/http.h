#pragma once
// The one HTTP(S) request wrapper of the system, on libcurl: synchronous
// calls with time-outs, TLS 1.2 or later and peer verification always on.
// Expected failures (no connection, time-out, TLS refused) come back in the
// result, never as exceptions.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mesalto::http {

// A client certificate held in memory (PKCS#12 bytes and their password).
struct CertificadoCliente {
    QByteArray pfx;
    QByteArray senha;
};

// One part of a multipart/form-data body.
struct ParteFormulario {
    QByteArray nome;
    QByteArray valor;        // used when arquivo is empty
    QString arquivo;         // a file sent as the part's content
    QByteArray tipo;         // content type of the part, optional
};

struct Requisicao {
    QByteArray metodo = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
    std::vector<ParteFormulario> formulario; // non-empty: multipart body
    int tempoConexaoMs = 10000;
    int tempoTotalMs = 30000;
    // CA bundle file that verifies the server; empty uses the system store.
    QString caBundle;
    std::optional<CertificadoCliente> certificado;
    // Non-empty: the answer body is written to this file (created or
    // emptied first) instead of Resposta::corpo.
    QString arquivoCorpo;
    // Called repeatedly during the transfer with the bytes received so far; returning
    // false cancels the transfer (Resposta::cancelado).
    std::function<bool(qint64 recebidos)> progresso;
};

enum class Falha { Nenhuma, Resolucao, Conexao, TempoEsgotado, Tls, Outra };

struct Resposta {
    Falha falha = Falha::Nenhuma;
    QString erro;            // libcurl's text when falha != Nenhuma
    int status = 0;          // HTTP status code
    QString textoStatus;     // reason phrase of the status line
    QByteArray corpo;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    // The connection (and TLS handshake) was made, so the request may have
    // reached the server even when no answer came (time-out, connection lost).
    bool conectou = false;
    // The transfer was stopped by the progress callback.
    bool cancelado = false;

    bool transportou() const { return falha == Falha::Nenhuma; }
    bool ok() const { return transportou() && status >= 200 && status < 300; }
};

Resposta executar(const Requisicao& r);

// SMTP with TLS (implicit on port 465 or when ssl is set, STARTTLS required
// otherwise).
struct ConfigSmtp {
    QString host;
    int porta = 587;
    QString usuario;
    QString senha;
    bool ssl = false;
    QString caBundle;
    int tempoTotalMs = 60000;
    // A server that never answers the connection is given up after this.
    int tempoConexaoMs = 10000;
};

struct AnexoEmail {
    QString nome;            // file name shown to the recipient
    QByteArray conteudo;
    QByteArray tipo = "application/octet-stream";
};

struct MensagemEmail {
    QString remetente;       // address
    QString nomeRemetente;
    QStringList destinatarios;
    QStringList copias;      // "Cc"
    QString assunto;
    QString texto;
    std::vector<AnexoEmail> anexos;
};

struct ResultadoEmail {
    bool ok = false;
    QString erro;
};

ResultadoEmail enviarEmail(const ConfigSmtp& c, const MensagemEmail& m);

} // namespace mesalto::http
