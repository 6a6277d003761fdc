#pragma once
// The item cards of the V2 order screens (entry and repeat): one card per
// main line of an item query — photo by product, name (struck through and
// muted by the query's columns), value on the right, support line below and
// the sub-rows as "+ " chips, the excess summarised. Both screens bind their
// own query; the entry screen adds the state badge and the stripe.

#include <QString>

namespace mesalto::dados {
class ConjuntoDados;
}
namespace mesalto::controles {
class TCacheImagensC;
class TChipsCardC;
class TFotoCardC;
class TListaCardsC;
class TRotuloC;
class TBadgeC;
}

namespace mesalto::entrega_telas {

struct TCardsDeItensV2 {
    controles::TFotoCardC* Foto = nullptr;
    controles::TRotuloC *Nome = nullptr, *Valor = nullptr, *Apoio = nullptr;
    controles::TChipsCardC* Chips = nullptr;
    controles::TBadgeC* Situacao = nullptr; // the entry screen's only
};

// Lays the list and its card template out over ADados (fields codproduto,
// sequencia, descricao, cancelado, cornome, valortexto, linhaapoio,
// chipstexto, chipscor) and binds it; call it once the list has its width.
// ASituacao (the entry screen, whose keys act on the current card): the
// state badge (situacaotexto, corsituacao), the stripe (corfaixa) and the
// current card framed.
TCardsDeItensV2 MontarCardsDeItensV2(controles::TListaCardsC* ALista, dados::ConjuntoDados* ADados,
                                     controles::TCacheImagensC* AFotos, bool ASituacao, const QString& ATextoVazio,
                                     const QString& ASubtextoVazio);

} // namespace mesalto::entrega_telas
