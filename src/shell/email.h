#pragma once
// Sending one e-mail with an attachment over SMTP with verified TLS. The send
// runs on a worker thread; the progress texts reach the loading window by
// signal, so the screen keeps repainting while the server answers.

#include "plataforma/http/http.h"

#include "plataforma/nucleo/frase_operador.h"

#include <QObject>
#include <QString>
#include <functional>

namespace mesalto::shell {

enum class TEtapaEmail {
    Inicio, Cabecalho, Login, InicioEnvios, Destinatarios, CC, BCC, ReplyTo, Dados, Logout, Fim,
};
// The loading window's text of a stage; empty for the last one (it closes).
QString TextoEtapaEmail(TEtapaEmail etapa);

// Emits every progress text of a send with progress shown, on the UI thread.
class TProgressoEmail : public QObject {
    Q_OBJECT
public:
    static TProgressoEmail& Instancia();
signals:
    void Etapa(mesalto::shell::TEtapaEmail etapa, const QString& texto);
};

// The CA bundle that verifies the mail servers (empty: the system store).
void DefinirCaBundleEmail(const QString& ca);
QString CaBundleEmail();

// Replaces the SMTP client (tests); empty restores the real one.
using TEnviadorSmtp = std::function<http::ResultadoEmail(const http::ConfigSmtp&, const http::MensagemEmail&)>;
void DefinirEnviadorSmtp(TEnviadorSmtp enviador);
// Sends on a worker thread and waits, letting the UI events through.
http::ResultadoEmail EnviarSmtp(const http::ConfigSmtp& c, const http::MensagemEmail& m,
                                bool mostrarProgresso = false);

// Its text is the operator's sentence (a refusal of ours, or the operation's
// sentence standing for the server's or libcurl's, which go to the log).
class ErroEmail : public erros::ErroOperador {
public:
    explicit ErroEmail(const QString& frase) : erros::ErroOperador(FraseDoSistema{frase}) {}
};

// One message from `usuario` (sender address and name) to `destinatario`,
// with the file `anexo` when not empty. Errors: with `mostrarErros` shown and
// false; without, the loading window closes and ErroEmail carries the message.
bool EnviarEmail(const QString& host, const QString& porta, const QString& usuario, const QString& senha, bool ssl,
                 const QString& destinatario, const QString& assunto, const QString& anexo, const QString& corpo,
                 bool mostrarErros, bool mostrarProgresso);

} // namespace mesalto::shell
