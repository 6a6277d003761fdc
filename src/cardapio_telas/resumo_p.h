/*
 * Empties a summary panel and refills it from a list of typed lines, passing each text to the
 * panel method for its kind, all between one Comecar and one Terminar.
 */
#pragma once
// Review lines of the menu models into the summary panel.

#include "cardapio/familia_tamanhos.h"
#include "controles/cards/resumo.h"

namespace mesalto::cardapio_telas {

inline void PreencherResumo(controles::TResumoC* r, const QList<cardapio::TLinhaResumo>& linhas)
{
    using cardapio::TTipoLinhaResumo;
    r->Comecar();
    r->Limpar();
    for (const auto& l : linhas) {
        switch (l.Tipo) {
        case TTipoLinhaResumo::Titulo: r->Titulo(l.Texto); break;
        case TTipoLinhaResumo::Novo: r->Novo(l.Texto); break;
        case TTipoLinhaResumo::Pendente: r->Pendente(l.Texto); break;
        case TTipoLinhaResumo::Mantido: r->Mantido(l.Texto); break;
        case TTipoLinhaResumo::Removido: r->Removido(l.Texto); break;
        case TTipoLinhaResumo::Separador: r->Separador(); break;
        // A kind without its own case still appears, as a neutral line.
        default: r->Neutro(l.Texto);
        }
    }
    r->Terminar();
}

} // namespace mesalto::cardapio_telas
