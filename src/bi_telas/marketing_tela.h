#pragma once
// The marketing page on the window: the action list, the customer profiles,
// the products that bring people in, and the detail sheet that an action or
// a profile opens over one of its eight grids.

#include "bi/paginas_bi.h"
#include "bi_telas/acoes_tela.h"
#include "bi_telas/ranking_bi.h"

#include <memory>

namespace mesalto::bi {


class TTelaMarketingBI {
public:
    TTelaMarketingBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TPaginaMarketingBI& modelo, TMolduraBI& moldura);
    // After the page's fill.
    void Mostrar();
    // The action or profile at that row of its list; nothing when there is none.
    void AbrirDetalheDaAcao(int linha);
    void AbrirDetalheDoPerfil(int linha);
    void FecharFolha(bool animado);

    controles::TPanelTituloC *PainelAcoes = nullptr, *PainelProdutos = nullptr;
    controles::TListaCardsC* Acoes = nullptr;
    std::unique_ptr<TPainelRankingBI> Perfis;
    controles::TDBGridCv2* Produtos = nullptr;
    std::unique_ptr<TFolhaAcaoBI> Detalhe;

private:
    void criarGrades();
    void mostrarFolha();
    TPaginaTelaBI* m_pagina;
    TDMBIV2& m_dm;
    TPaginaMarketingBI& m_modelo;
    TMolduraBI& m_moldura;
};

} // namespace mesalto::bi
