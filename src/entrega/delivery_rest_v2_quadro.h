#pragma once
// The delivery board's card, its actions and the screens the board service
// reaches through openers the program installs.

#include "plataforma/nucleo/gancho.h"
#include "integracao/tipos.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mesalto::dados { class ConjuntoDados; }
namespace mesalto::integracao { class TIntegracaoDeliveryLoja; }

namespace mesalto::entrega {

class TDMEntrega;

// One card of the board.
struct TPedidoQuadroV2 {
    int Cod = 0;        // marketplace order; 0 for an own order
    int CodEntrega = 0; // 0 for a marketplace order not yet imported
    QString Numero, Plataforma, Origem, Etapa;
    // Imported, but the platform has not taken its acceptance yet.
    bool AceitePendente = false;

    bool Vazio() const { return Cod <= 0 && CodEntrega <= 0; }
    bool EhEntrega() const;
    bool Proprio() const;
    // From the current row of a board dataset.
    static TPedidoQuadroV2 DaLinha(const dados::ConjuntoDados& ds);
};

struct TEtapasLigadasV2 {
    bool Pronto = true, EmRota = true, Finalizado = true;
};

enum TAcaoPedidoV2 : quint8 { apAceitar, apCancelar, apPronto, apDespachar, apFinalizar, apReabrir };

// The set of actions in one byte, bit 2^n for the action of ordinal n.
class TAcoesPedidoV2 {
public:
    TAcoesPedidoV2() = default;
    TAcoesPedidoV2(std::initializer_list<TAcaoPedidoV2> l) {
        for (auto a : l)
            *this += a;
    }
    bool contem(TAcaoPedidoV2 a) const { return FBits & (1u << a); }
    TAcoesPedidoV2& operator+=(TAcaoPedidoV2 a) { FBits |= quint8(1u << a); return *this; }
    TAcoesPedidoV2& operator-=(TAcaoPedidoV2 a) { FBits &= quint8(~(1u << a)); return *this; }
    bool operator==(const TAcoesPedidoV2& o) const { return FBits == o.FBits; }
    bool vazio() const { return FBits == 0; }
    quint8 bits() const { return FBits; }
    QString texto() const; // "[apCancelar, apFinalizar]" for messages

private:
    quint8 FBits = 0;
};

// Orders whose cancellation the channel registered and has not confirmed,
// with the time of the request; lives for the program.
QHash<int, QDateTime>& CancelamentosSolicitados();

// The platform kind of a code (trimmed, upper case); none for others.
std::optional<integracao::TIntegracaoDeliveryTipo> PlataformaParaTipo(const QString& APlataforma);

// ---- openers and hooks the program installs (unset: nothing opens)
// The order detail; true when the order was imported from it.
inline TGancho<bool(int ACodPedido)> AbridorDetalhePedidoV2{"entrega::AbridorDetalhePedidoV2"};
// The pending-links dialog; true when the operator chose to fix them.
inline TGancho<bool(const QStringList& ALinhas, const QString& AMensagem)> AbridorPendenciasVinculoV2{"entrega::AbridorPendenciasVinculoV2"};
// The reasons a platform offers ("code=description"); true with the chosen one.
inline TGancho<bool(const QStringList& AMotivos, QString& ACodigo, QString& ADescricao)> AbridorSelecionarMotivoCancelamentoV2{"entrega::AbridorSelecionarMotivoCancelamentoV2"};
inline TGancho<bool()> AbridorConfiguracaoGeralV2{"entrega::AbridorConfiguracaoGeralV2"};
// The automatic acceptance settings; true when saved.
inline TGancho<bool()> AbridorAceiteAutomaticoV2{"entrega::AbridorAceiteAutomaticoV2"};
inline TGancho<void()> AbridorManutencaoCardapioV2{"entrega::AbridorManutencaoCardapioV2"};
inline TGancho<void(integracao::TIntegracaoDeliveryLoja* ALoja)> AbridorEnviarProdutosV2{"entrega::AbridorEnviarProdutosV2"};
// The classic delivery module the board's own-order actions run on.
inline TGancho<TDMEntrega*()> DMEntregaDoQuadroV2{"entrega::DMEntregaDoQuadroV2"};
// This workstation's till (the till query of the main module); 0 when none.
inline TGancho<int()> CaixaDaEstacaoV2{"entrega::CaixaDaEstacaoV2"};
// Prints an imported order (store code, order code, new entrega).
inline TGancho<void(int ACodLoja, int ACodPedido, int ACodEntrega)> ImprimirEntregaImportadaV2{"entrega::ImprimirEntregaImportadaV2"};
// Zeroes the daily delivery and counter sequences.
inline TGancho<void()> ZerarSequenciaDiariaV2{"entrega::ZerarSequenciaDiariaV2"};

} // namespace mesalto::entrega
