#pragma once
// What a manager would find cut or overlapping on the action cards of the
// suggestions and marketing pages: each card prepared as the list paints it,
// its texts measured at the width and height the card gives them.
#include "controles/cards/lista_cards.h"
#include "controles/foundation/texto.h"
#include "controles/grid/rotulo.h"
#include "plataforma/dados/conjunto.h"

#include <QStringList>

namespace mesalto::teste {

// The label's text does not read whole in its rectangle.
inline bool RotuloCortado(const controles::TRotuloC* r) {
    if (!r->QuebrarLinha())
        return r->LarguraDoTexto() > r->width();
    const controles::TMedidaTexto m =
        controles::MedirTextoQuebrado(r->FontePrincipal(), r->TextoEfetivo(), r->width(), r->MaximoLinhas());
    return m.Altura > r->height();
}

// `curto` is the page's short name ("Sug", "Mkt"). The reason may end in "..."
// after its three lines; every other text reads whole, and the reason starts
// under the title and ends inside the card.
inline QStringList DefeitosDosCardsDeAcao(controles::TListaCardsC* lista, const QString& curto) {
    using controles::TRotuloC;
    QStringList d;
    auto rotulo = [&](const char* nome) {
        return lista->Modelo()->findChild<TRotuloC*>(QStringLiteral("lb%1%2").arg(curto, QLatin1String(nome)));
    };
    TRotuloC *titulo = rotulo("Titulo"), *porque = rotulo("Porque"), *impacto = rotulo("Impacto"),
             *legenda = rotulo("Legenda");
    if (!titulo || !porque || !impacto || !legenda)
        return {QStringLiteral("card sem os seus rótulos")};
    dados::ConjuntoDados* q = lista->DataSet();
    for (int i = 0; q && i < lista->Quantidade(); ++i) {
        q->SetRecNo(i + 1);
        lista->PrepararCard(i, lista->DadosDe(i, true));
        for (TRotuloC* r : {titulo, impacto, legenda})
            if (RotuloCortado(r))
                d << QStringLiteral("%1 cortado: %2").arg(r->objectName(), r->TextoEfetivo());
        if (porque->y() < titulo->y() + titulo->AlturaDoTexto())
            d << QStringLiteral("motivo sobre o título: ") + titulo->TextoEfetivo();
        if (porque->y() + porque->AlturaDoTexto() > std::min(porque->y() + porque->height(), lista->AlturaCard()))
            d << QStringLiteral("motivo cortado pela borda: ") + porque->TextoEfetivo();
    }
    if (q && q->RecordCount() > 0)
        q->First();
    lista->Recarregar();
    return d;
}

} // namespace mesalto::teste
