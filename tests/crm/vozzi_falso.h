#pragma once
// A stand-in for the Vozzi service on 127.0.0.1 (HTTPS with the test CA): it
// records every request and answers the routes the client uses. Tickets are
// opened by sends; the replies a test adds to a ticket are what "GET
// api/messages/<ticket>" answers (page 1 holds them all, in the order added).
// A test may answer any request itself first.

#include "plataforma/http/servidor_https_teste.h"

#include <QDateTime>
#include <QMap>
#include <functional>
#include <mutex>
#include <optional>

namespace mesalto::teste {

struct EnvioRecebido {
    QString numero;
    QString texto;
    QByteArray corpo;
    QString caminho;
};

class VozziFalso {
public:
    using Especial = std::function<std::optional<RespostaHttp>(const PedidoHttp&)>;
    explicit VozziFalso(bool tls = true);

    QString base() const { return m_servidor->url(QString()); }
    int porta() const { return m_servidor->porta(); }
    QList<PedidoHttp> pedidos() const { return m_servidor->pedidos(); }
    // Sends accepted (POST api/messages/send or into a ticket), in order.
    QList<EnvioRecebido> envios() const;
    int enviosPara(const QString& numero) const;

    void definirEspecial(Especial e);
    // Only this token is accepted ("Bearer <token>" unless `semBearer`).
    void definirToken(const QByteArray& token, bool semBearer = false);
    // A customer reply in the number's ticket (the ticket is opened when missing).
    void responder(const QString& numero, const QString& texto, const QDateTime& quando,
                   bool daEmpresa = false);
    QString ticketDe(const QString& numero) const;
    void parar() { m_servidor->parar(); }

private:
    RespostaHttp atender(const PedidoHttp& p);
    QString abrirTicket(const QString& numero);

    mutable std::mutex m_mutex;
    Especial m_especial;
    QByteArray m_token = "token-teste";
    bool m_semBearer = false;
    QList<EnvioRecebido> m_envios;
    QMap<QString, QString> m_tickets;                    // number -> ticket id
    QMap<QString, QList<QByteArray>> m_mensagens;         // ticket id -> JSON objects
    int m_proximoTicket = 70;
    std::unique_ptr<ServidorHttpsTeste> m_servidor;
};

} // namespace mesalto::teste
