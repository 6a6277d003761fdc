#pragma once
// Records that pass between the engine, the routines and the send queue.

#include <QDateTime>
#include <QString>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::crm {

// A routine's answer when asked for its next message.
enum class TVezRotinaCrm {
    vrNenhuma,    // nothing to send now: ask the next routine
    vrDescartada, // a queued row was dropped (blocked customer...): look again in 1 s
    vrMandar      // the row and the message are filled: send
};

// One queued row offered for sending.
struct TEnvioCrm {
    int Id = 0;
    int CodCliente = 0;
    QString Nome;
    QString Telefone;
    int Tentativas = 0;   // attempts before this one, as read
    bool Bloqueado = false;
    bool PediuDepois = false;
    bool Recente = false;
    QString Pedido;
    QString Texto;        // stored in crm_envio.mensagem when reserved
    QString Erro;
    QDateTime AgendarPara;
};

// One sent row due for a reply check.
struct TLeituraCrm {
    int Id = 0;
    int CodCliente = 0;
    QString Rotina;
    QString Status;
    QString Telefone;
    QDateTime EnviadaEm;
    QString Ticket;
};

// The restaurant as messages name it.
struct TCasaCrm {
    QString Nome;
    QString DDD;
    // The first emitente row: trade name (else company name) in name case and
    // the area code of its phone.
    static TCasaCrm LerDe(bd::Conexao& conexao);
};

// Counters of phone classes while a routine builds its queue.
struct TResumoTelefonesCrm {
    int NaFila = 0;
    int SemCelular = 0;
    int Fixo = 0;
    int Invalido = 0;
    void Contar(const QString& status);
    int Total() const { return NaFila + SemCelular + Fixo + Invalido; }
};

} // namespace mesalto::crm
