#pragma once
// Client of the Vozzi messaging service (HTTPS, JSON): sending a message
// (opening or reusing the customer's ticket), listing attendants to test the
// connection, reading the customer's messages of a ticket. Synchronous; never
// raises: every outcome comes back as a TRetornoVozzi. Only https:// addresses
// are called, because the token travels as a bearer; the token never appears
// in a result's texts.

#include "crm/vozzi_config.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace mesalto::crm {

struct TBotaoVozzi {
    QString Id;
    QString Texto;
    static TBotaoVozzi Novo(const QString& id, const QString& texto) { return {id, texto}; }
};

struct TMensagemVozzi {
    QString Numero; // normalised number
    QString Texto;
    std::vector<TBotaoVozzi> Botoes;
};

struct TAtendenteVozzi {
    int Id = 0;
    QString Nome;
};

struct TRespostaVozzi {
    QString Texto;
    QDateTime RecebidaEm; // local time
};

struct TRetornoVozzi {
    bool Ok = false;   // the last request answered 200-299
    int Status = 0;    // HTTP status of the last request; 0 without an answer
    QString Mensagem;  // for the operator when not Ok
    QString Detalhe;   // technical detail when not Ok
    QString Corpo;     // the answer body
    QString Ticket;    // the ticket found (reading replies)
    // The request left (connection made) but no answer came: the service may
    // have acted on it.
    bool Interrompido = false;

    bool TokenRecusado() const { return Status == 401 || Status == 403; }
    bool SemResposta() const { return !Ok && Status == 0; }
    bool NumeroSemWhatsApp() const;
};

// The message for a service error text ("invalid token" ...), empty when the
// text holds none of the known keys.
QString TraduzirErroVozzi(const QString& erro);
// The operator's message for a failed answer: the service's error translated,
// else by status.
QString MensagemDeFalha(int status, const QString& corpo);

// Network settings every client uses (process-wide): the CA bundle that
// verifies the service (empty: the system store) and the time-outs.
struct OpcoesRedeVozzi {
    QString caBundle;
    int tempoConexaoMs = 5000;
    int tempoLeituraMs = 20000;
};
void DefinirOpcoesRedeVozzi(const OpcoesRedeVozzi& opcoes);
OpcoesRedeVozzi OpcoesRedeAtuais();

class TVozzi {
public:
    explicit TVozzi(const TConfigVozzi& config);

    TRetornoVozzi TestarConexao(std::vector<TAtendenteVozzi>& atendentes);
    TRetornoVozzi Enviar(const TMensagemVozzi& mensagem);
    // The customer's messages since the moment (minus 2 minutes), oldest first.
    TRetornoVozzi LerRespostas(const QString& numero, const QDateTime& desde,
                               std::vector<TRespostaVozzi>& respostas);
    // The customer's open ticket, looked up by number.
    TRetornoVozzi AcharTicket(const QString& numero, QString& ticket);

private:
    struct Pedido;
    TRetornoVozzi Tentar(const Pedido& p);
    TRetornoVozzi Executar(const Pedido& p, bool bearer);
    TRetornoVozzi BuscarMensagens(const QString& ticket);
    QString Url(const QString& caminho) const;
    QString SemToken(QString texto) const;

    TConfigVozzi m_config;
};

} // namespace mesalto::crm
