#pragma once
// What the item cards of the entry and repeat screens show, read as a user
// sees it: a card's chips with their colour names, and the photos arrived.

#include "controles/cards/chips_card.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/paleta.h"
#include "entrega_telas/cards_itens_v2.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::entrega_telas::teste {

// "+ 2x Bacon/Sucesso": each chip's text as painted and its colour's name.
inline QStringList ChipsDoCard(controles::TListaCardsC* ALista, const TCardsDeItensV2& ACards, int ACard) {
    EXPECT_TRUE(ALista->FocarPorIndice(ACard));
    auto* c = ACards.Chips;
    QStringList r;
    for (int i = 0; i < c->Quantidade(); ++i) {
        const auto d = c->ChipDe(i);
        const controles::TColor cor = c->CorDoChip(d);
        r << c->TextoFormatado(d) + (cor == controles::Paleta.Sucesso  ? "/Sucesso"
                                     : cor == controles::Paleta.Acento ? "/Acento"
                                     : cor == controles::Paleta.Erro   ? "/Erro"
                                                                       : "/?");
    }
    return r;
}

// Photos come in batches from a timer: waits until AQuantas are cached.
inline void EsperarFotos(controles::TCacheImagensC* ACache, int AQuantas) {
    QElapsedTimer t;
    t.start();
    while (ACache->Quantidade() < AQuantas && t.elapsed() < 3000)
        QTest::qWait(20);
}

} // namespace mesalto::entrega_telas::teste
