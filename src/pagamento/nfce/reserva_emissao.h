#pragma once
// One terminal at a time issues the NFC-e of a sale. The terminal takes the
// sale with a session advisory lock (ChaveReservaNFCe, codvenda) on the
// connection of the issue and keeps a row in nfce_envio while it works.
//
// The lock, not a row lock, because the issue waits on the authority for
// seconds: nothing else of the sale waits on it (a second terminal only tries
// it and is told at once, so it adds no wait to the table, order, items,
// stock order). Not a claim written in a row either: a claim with a time-out
// would have to outlast the slowest sending, and would free the sale of a
// live terminal that is only slow. The server drops the lock with the
// connection, so a terminal that dies never holds the sale for good. The row
// is what such a terminal leaves behind: the key and the signed document it
// was sending, which the next holder hands to the consultation before
// anything is sent again.

#include "domain/controllers/fiscal_controllers.h"
#include "plataforma/bd/conexao.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

namespace mesalto::nfce {

// First half of the advisory lock's two-integer key; the second is the sale.
inline constexpr int ChaveReservaNFCe = domain::ChaveReservaNFCe;

// Another connection holds the sale: its receipt is being issued elsewhere
// (the operator reads the sentence of TextoEmissaoEmOutroTerminal).
class EmissaoEmOutroTerminal : public erros::ErroOperador {
public:
    explicit EmissaoEmOutroTerminal(int codvenda);
    int codVenda() const { return m_codvenda; }

private:
    int m_codvenda;
};

// The sale is being issued right now: its row in nfce_envio and another
// session holding the sale. A row a stopped issue left behind (with the
// document it sent) is not an issue in progress. Read by screens that report
// the issue of another terminal.
bool EmissaoEmAndamento(bd::Conexao& c, int codvenda);

class ReservaEmissao {
public:
    // What a holder that stopped while sending left: the key and the signed
    // document as they went to the authority.
    struct EnvioInterrompido {
        QString chave;
        QByteArray xml;
    };

    // Takes the sale or throws EmissaoEmOutroTerminal. Call it outside a
    // transaction: the row must be seen by the other terminals at once.
    ReservaEmissao(bd::Conexao& c, int codvenda);
    // Removes the row and releases the sale; never throws. A document sent
    // whose outcome was not stored in the sale's own rows (envioGravado)
    // stays in the row, so the next issue consults the authority about it.
    ~ReservaEmissao();
    ReservaEmissao(const ReservaEmissao&) = delete;
    ReservaEmissao& operator=(const ReservaEmissao&) = delete;

    const std::optional<EnvioInterrompido>& interrompido() const { return m_interrompido; }
    // The interrupted sending is now recorded in the sale's own rows.
    void esquecerInterrompido();
    // Right before the document goes to the authority.
    void registrarEnvio(const QString& chave, const QByteArray& xml);
    // The key and the document sent are now in the sale's rows (with the
    // answer, or as sent without one).
    void envioGravado() { m_pendente = false; }

private:
    bd::Conexao& m_c;
    int m_codvenda;
    std::optional<EnvioInterrompido> m_interrompido;
    // the row holds a document the sale's rows do not
    bool m_pendente = false;
};

} // namespace mesalto::nfce
