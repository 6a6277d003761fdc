/*
 * Builds the observation text of an order item from its note, its options and its add-ons, either
 * as one entry per line or as a compact block, leaving the layout of options and add-ons to shared
 * helpers.
 */
#include "domain/entidades/produto_pedido.h"

#include "domain/internos/texto_obs.h"

#include <QStringList>

namespace mesalto::domain {

using namespace internos;

QString TProdutoPedido::GetObs(const QString& IdentificacaoAcrescimo, bool QuebrarLinha) const {
    const QString rotulo = rotuloAcrescimo(IdentificacaoAcrescimo);
    // Trimming serves only this test: a note made of spaces counts as absent, while a real note is
    // printed with its own spacing untouched.
    const bool temObs = !Observacoes.trimmed().isEmpty();
    // Here the parts are simply appended, so each one must bring its own closing CR LF; a part
    // without one would run into the next.
    if (QuebrarLinha) {
        QString r;
        if (temObs)
            r += PrefixoObs + Observacoes + Crlf;
        r += opcoesMultilinha(Opcoes);
        r += acrescimosMultilinha(rotulo, Acrescimos);
        return r;
    }
    QStringList linhas;
    // The order of this list is the printed order. Blank parts are dropped before joining so they
    // leave no empty line: a note plus add-ons without options gives two lines with a single CR LF
    // between them, and an item with none of the three gives an empty string.
    for (const QString& l : {temObs ? PrefixoObs + Observacoes : QString(), opcoesCompacto(Opcoes),
                             acrescimosCompacto(rotulo, Acrescimos)})
        if (!l.trimmed().isEmpty())
            linhas << l;
    return linhas.join(Crlf);
}

} // namespace mesalto::domain
