#pragma once
// Internal pieces shared by the dashboard window's files: the page table and
// the column and grid helpers every page's grids are built with.

#include "bi_telas/tela_bi.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"

#include <initializer_list>

namespace mesalto::bi::interno {

using namespace mesalto::controles;

inline QString U(const char* s) { return QString::fromUtf8(s); }

// A design measure at the factor of the window the widget is in.
inline int NaEscala(const QWidget* w, int medida) { return ArredondarPar(medida * FatorJanelaDe(w)); }
// Widgets whose least and greatest sizes their own code sets as they change:
// the window's rescale leaves them alone.
inline constexpr const char* MedidaPropria = "mesalto.bi.medidaPropria";

struct DefPagina {
    const char* legenda;
    TIconeC icone;
    const char* painel;
    const char* curto;
};
// The side menu's pages in their order: caption, icon, panel and short name.
extern const DefPagina Paginas[NumPaginasBI];

struct ChipBI {
    const char* valor;
    const char* texto;
    int cor;
};
// A chip column's values with their caption and colour.
inline TColunaGridCv2* Chips(TColunaGridCv2* c, std::initializer_list<ChipBI> regras) {
    for (const ChipBI& r : regras)
        c->Regras().Acrescentar(U(r.valor), U(r.texto), TColor(r.cor)).CorTexto = clWhite;
    return c;
}
// Room at the dashboard's font for a group's chip of 23 characters (the
// queries cut longer names to 22 and "…").
inline constexpr int LarguraDoChip = 202;
inline const std::initializer_list<ChipBI> Tendencias = {
    {"Subiu", "▲ Subiu", 5209390}, {"Desceu", "▼ Desceu", 2960803}, {"Igual", "= Igual", 8285533}};

// The row's icon `icone` on its colour `cor`, with or without the name.
inline TColunaGridCv2* ComIcone(TColunaGridCv2* c, bool mostrarNome) {
    c->SetTipo(tcIcone);
    c->SetCampoIcone(QStringLiteral("icone"));
    c->SetCampoCorFundo(QStringLiteral("cor"));
    c->SetLado(22);
    c->SetRaioCanto(5);
    c->SetMostrarNome(mostrarNome);
    return c;
}
// A share bar of maximum 100 without its value text, coloured by a field
// (the row's `cor`, or a name whose avatar colour it takes; none: the default).
inline TColunaGridCv2* Participacao(TDBGridCv2* g, const char* campoCor, const char* titulo = "Participação") {
    TColunaGridCv2* c = Coluna(g, "barra", tcProgresso, 110, titulo);
    if (*campoCor)
        c->SetCampoCorFundo(U(campoCor));
    c->SetMostrarValor(false);
    return c;
}
// A value coloured by its sign and shown with it.
inline TColunaGridCv2* ComSinal(TColunaGridCv2* c) {
    c->SetCorPorSinal(true);
    c->SetMostrarSinal(true);
    return c;
}
// A figure in red, grey on the rows where the field is 0.
inline TColunaGridCv2* VermelhaOuCinza(TColunaGridCv2* c, const char* campoZero) {
    c->SetCorTexto(TColor(2960803));
    c->Regras().AcrescentarCondicao(U(campoZero), rcIgual, U("0"), TColor(10720394), clDefault, false, false);
    return c;
}
// A share bar in the row's colour.
inline TColunaGridCv2* BarraNaCor(TDBGridCv2* g, const char* titulo) { return Participacao(g, "cor", titulo); }

inline TDefRankingBI Def(const char* lista, const char* barra, const char* nome, const char* detalhe, bool avatar,
                         int altura, const char* vazio) {
    return TDefRankingBI{U(lista), U(barra), U(nome), U(detalhe), avatar, altura, U(vazio)};
}

// The dashboard's read-only compact grids: zebra rows, a footer and columns
// that fill the width.
inline void GradeCompacta(TDBGridCv2* g) {
    g->SetDensidade(dnCompacta);
    g->SetZebrada(true);
    g->SetMostrarRodape(true);
    g->SetPreencherLargura(true);
}
// The settings of the PDV grids, which most pages share: besides, the row
// under the mouse lit, thin bars, no selection and the page's row height.
inline void GradeDoPdv(TDBGridCv2* g, int alturaLinha) {
    GradeCompacta(g);
    g->SetAlturaLinha(alturaLinha);
    g->SetRealcarSobMouse(true);
    g->SetBarrasFinas(true);
    g->SetSelecao(seNenhuma);
}

} // namespace mesalto::bi::interno
