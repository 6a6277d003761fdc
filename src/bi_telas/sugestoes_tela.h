#pragma once
// The suggestions page on the window: the action list with its theme
// selector, the detail sheet with the grid behind each action, and the two
// side panels (groups bought together, when the store sells).

#include "bi/paginas_bi.h"
#include "bi_telas/acoes_tela.h"

#include <QHash>
#include <memory>

namespace mesalto::controles {
class TSelecaoC;
} // namespace mesalto::controles

namespace mesalto::bi {

class TLegendaHorasBI;

class TTelaSugestoesBI {
public:
    TTelaSugestoesBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TPaginaSugestoesBI& modelo, TMolduraBI& moldura);
    // After the page's fill.
    void Mostrar();
    void SelecionarTema(int indice);
    // The action at that row of the (filtered) list.
    void AbrirDetalheDaLinha(int linha);
    void AbrirDetalhe(int ordem);
    void FecharFolha(bool animado);

    controles::TSelecaoC* Tema = nullptr;
    controles::TListaCardsC* Lista = nullptr;
    controles::TPanelTituloC *PainelAcoes = nullptr, *PainelCesta = nullptr, *PainelQuando = nullptr;
    controles::TDBGridCv2 *Cesta = nullptr, *Horas = nullptr;
    controles::TRotuloC *RodapeCesta = nullptr, *DiasMes = nullptr;
    TLegendaHorasBI* LegendaHoras = nullptr;   // under the heat map
    std::unique_ptr<TFolhaAcaoBI> Detalhe;
    controles::TFolhaC* Folha = nullptr;
    controles::TPanelTituloC* PainelDetalhe = nullptr;
    controles::TRotuloC *DetTitulo = nullptr, *DetPorque = nullptr, *DetImpacto = nullptr, *DetLegenda = nullptr,
                        *DetQuando = nullptr;
    controles::TBadgeC* DetTema = nullptr;
    QHash<QString, controles::TDBGridCv2*> Grades;   // the detail grids by name
    controles::TDBGridCv2* GradeVisivel() const;

private:
    void criarLista(QWidget* pai);
    void criarGrades();
    TPaginaTelaBI* m_pagina;
    TDMBIV2& m_dm;
    TPaginaSugestoesBI& m_modelo;
    TMolduraBI& m_moldura;
};

} // namespace mesalto::bi
