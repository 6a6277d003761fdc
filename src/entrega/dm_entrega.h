#pragma once
// The classic delivery screens' shared state: the loaded order and the
// routines that create and total it. Notices and questions go through hooks;
// no routine here shows a window of its own.

#include "entrega/taxa_bairro.h"

#include <QString>
#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

using TGanchoAvisoEntrega = std::function<void(const QString& Texto)>;
using TGanchoPerguntaEntrega = std::function<bool(const QString& Texto)>;

// Installed by the V2 delivery screens while they are open.
extern TGanchoAvisoEntrega GanchoAvisoEntrega;
extern TGanchoPerguntaEntrega GanchoPerguntaEntrega;
// The program's message window, installed once at start; used while the
// hooks above are empty. Without it a notice is dropped and a question
// answers no.
extern TGanchoAvisoEntrega JanelaAvisoEntrega;
extern TGanchoPerguntaEntrega JanelaPerguntaEntrega;

void AvisarEntrega(const QString& Texto);
bool PerguntarEntrega(const QString& Texto);

class TDMEntrega {
public:
    explicit TDMEntrega(bd::Conexao& c) : m_c(c) {}

    QString Tipo;             // type of the order created last
    bool EmAlteracao = false; // the loaded order is altered after its first entry

    int CodEntrega() const { return m_codEntrega; }
    void CarregarEntrega(int CodEntrega) { m_codEntrega = CodEntrega > 0 ? CodEntrega : 0; }

    // A new open order with its daily number; it becomes the loaded one.
    int CriarEntrega(int CodCliente, const QString& Tipo, bool Ficha);
    // Products total and grand total of the loaded order, in one statement;
    // an error becomes a notice.
    void AtualizarTotaisEntrega();
    // Arms the restart of both daily numbers at the next order.
    void ZerarSequenciaDiaria();
    int CodigoConsumidorFinal();

    bd::Conexao& Conexao() { return m_c; }

private:
    bd::Conexao& m_c;
    int m_codEntrega = 0;
};

// Writes the customer's neighbourhood fee into the loaded delivery order and
// totals it; false, writing nothing, without a loaded delivery order of type
// "ENTREGA" or for a marketplace order (its fee comes from the platform).
bool AplicarTaxaDoBairroEntrega(TDMEntrega* DM, TTaxaDoBairro& Taxa);

} // namespace mesalto::entrega
