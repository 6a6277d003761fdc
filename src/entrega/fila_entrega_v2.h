#pragma once
// The V2 list of every counter and delivery order of a period (closed and
// cancelled ones too): counters by type and status, an in-memory search by
// customer, number or code, and the operator's actions on one order. The
// change, cancellation and reopening of an own order are also the delivery
// board's. Screens open through the openers below; notices go to the
// screen's toast.

#include "plataforma/nucleo/gancho.h"
#include "entrega/dm_entrega.h"
#include "mesa/acoes_v2.h"
#include "plataforma/dados/consulta.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace mesalto::entrega {

// Installed by the screens that provide them; unset: nothing opens.
// The order entry screen on an order; true when it was closed there.
inline TGancho<bool(int ACodEntrega)> AbridorLancamentoEntregaV2{"entrega::AbridorLancamentoEntregaV2"};
// Batch closing; the number of orders closed.
inline TGancho<int()> AbridorFecharEmLoteV2{"entrega::AbridorFecharEmLoteV2"};
// The NFC-e of a closed order (code, label, total); true when issued.
inline TGancho<bool(int ACodEntrega, const QString& ARotulo, double ATotal)> AbridorCupomEntregaV2{"entrega::AbridorCupomEntregaV2"};

// Trimmed, lower case, accents removed (á→a, ç→c, ñ→n, ý→y...).
QString NormalizarBusca(const QString& ATexto);

// Reopens an open order for change in the entry screen.
bool AlterarPedidoEntregaV2(TDMEntrega& DM, int ACodEntrega);
// Cancels an open order with supervisor authorisation and reason when configured.
bool CancelarPedidoEntregaV2(TDMEntrega& DM, int ACodEntrega, const mesa::TAvisoV2* AAviso);
// Reopens a closed own order without sale, back at PRONTO; refuses a
// marketplace order, an order with a sale and, with the setting on, without
// an administrator.
bool ReabrirPedidoEntregaV2(TDMEntrega& DM, int ACodEntrega, const mesa::TAvisoV2* AAviso);
// Unlinks the order's sale so the PDV may import it again: an
// administrator, a confirmation, refused while the sale has an authorised or
// contingency NFC-e; recorded in entrega_liberacao_pdv.
bool LiberarPedidoParaPdvV2(TDMEntrega& DM, int ACodEntrega, const mesa::TAvisoV2* AAviso);

class TRegrasFilaEntregaV2 {
public:
    TRegrasFilaEntregaV2(TDMEntrega& ADM, mesa::TAvisoV2 AAviso);

    dados::Consulta QFila, QResumo;

    // Today from 00:00 to 23:59 and the type given ("BALCAO", "ENTREGA" or empty).
    void Abrir(const QString& ATipoInicial);
    QDateTime De, Ate;
    const QString& Tipo() const { return FTipo; }
    const QString& Status() const { return FStatus; }

    void Recarregar();
    void AtualizarContadores();
    void AbrirFila();
    int Contador(const QString& AChave) const { return FContadores.value(AChave, 0); }
    // Tags 1 "BALCAO", 2 "ENTREGA", else all; statuses 1 "Aberta", 2 "Fechada", 3 "Cancelada".
    void DefinirTipoPorTag(int ATag);
    void DefinirStatusPorTag(int ATag);

    void DefinirBusca(const QString& ATexto);
    bool BuscaAtiva() const { return !FBusca.isEmpty(); }
    QString Titulo() const;
    QString TextoVazio() const;
    QString SubtextoVazio() const;

    // The order on the list's current row (0 with none).
    int CodAtual() const;
    // One action of the buttons and menus ("novobalcao", "ficha", "fichalote",
    // "novaentrega", "editar", "entregador", "imprimir", "cancelar",
    // "fechar", "fecharlote", "reabrir", "producao", "liberarpdv", "cupom");
    // reloads and answers true when something changed.
    bool Executar(const QString& AAcao);
    // The NFC-e of the current order, or why not.
    bool GerarCupom();

private:
    bool linhaExigida(int& ACod);
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) const;
    QString texto(const char* ACampo) const;

    TDMEntrega& FDM;
    mesa::TAvisoV2 FAviso;
    QString FTipo, FStatus, FBusca, FBuscaTexto;
    bool FBuscaNumero = false;
    qint64 FNumeroBuscado = 0;
    int FTotalFila = 0;
    QHash<QString, int> FContadores;
};

} // namespace mesalto::entrega
