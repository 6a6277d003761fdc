/*
 * Builds the card template for a list of order items and binds it to a dataset. Geometry is
 * computed once from the width of the first card, then anchors let the parts follow the right
 * edge. One flag switches between the plain card and the one with badge, stripe and framed current
 * card.
 */
#include "entrega_telas/cards_itens_v2.h"

#include "controles/cards/badge.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/grid/rotulo.h"
#include "entrega_telas/comum_telas.h"

namespace mesalto::entrega_telas {

using namespace controles;

namespace {

constexpr int AlturaCard = 76;
constexpr int LarguraValor = 120;

// Creates a bound label and sets its anchors in one step, so no label is left without them.
TRotuloC* rotulo(TPainelCardC* m, const char* nome, const QRect& r, TVarianteRotuloC v, dados::ConjuntoDados* ds,
                 const char* campo, int ancoras) {
    TRotuloC* l = RotuloDeCard(m, QLatin1String(nome), r, v, ds, campo);
    DefinirAncoras(l, ancoras);
    return l;
}

} // namespace

TCardsDeItensV2 MontarCardsDeItensV2(TListaCardsC* ALista, dados::ConjuntoDados* ADados, TCacheImagensC* AFotos,
                                     bool ASituacao, const QString& ATextoVazio, const QString& ASubtextoVazio) {
    ALista->setObjectName(QStringLiteral("lstItens"));
    ALista->setLayout(lcLista);
    ALista->setAlturaCard(AlturaCard);
    ALista->setEspacoVertical(6);
    ALista->setSelecao(msNenhuma);
    ALista->setMostrarMarcador(false);
    // Frame, colour bar and the corfaixa field go together under ASituacao; a query bound without
    // it need not supply that column.
    ALista->setRealcarCorrente(ASituacao);
    ALista->setMostrarBarraCor(ASituacao);
    ALista->CampoChave = QStringLiteral("sequencia");
    if (ASituacao)
        ALista->CampoCor = QStringLiteral("corfaixa");
    ALista->setTextoVazio(ATextoVazio);
    ALista->setSubtextoVazio(ASubtextoVazio);

    // The template takes its design from the first card: the list is laid
    // out by now, and what sits on the right follows the right edge.
    const int w = ALista->RetanguloDe(0).width();
    TPainelCardC* m = ALista->Modelo();
    TCardsDeItensV2 c;
    // The extra 6 pixels on the left leave room for the colour bar.
    const int x = ASituacao ? 18 : 12;
    c.Foto = new TFotoCardC(m);
    c.Foto->setObjectName(QStringLiteral("fotoItem"));
    c.Foto->setGeometry(x, 12, 52, 52);
    c.Foto->setImagens(AFotos);
    c.Foto->setDataSource(ADados);
    c.Foto->setCampoChave(QStringLiteral("codproduto"));
    c.Foto->setPermitirTrocar(false);
    c.Foto->setAjuste(afPreencher);
    c.Foto->setRaioCanto(8);
    // Example with w = 400 and ASituacao: x0 = 18 + 52 + 12 = 82 and xValor = 400 - 12 - 120 =
    // 268, so the name gets 268 - 8 - 82 = 178 pixels and stops 8 short of the value.
    const int x0 = x + 52 + 12, xValor = w - 12 - LarguraValor;
    c.Nome = rotulo(m, "txtDescricao", QRect(x0, 9, xValor - 8 - x0, 22), trTitulo, ADados, "descricao",
                    akLeft | akTop | akRight);
    c.Nome->SetCampoRiscado(QStringLiteral("cancelado"));
    c.Nome->SetCampoCor(QStringLiteral("cornome"));
    c.Valor = rotulo(m, "txtValor", QRect(xValor, 9, LarguraValor, 22), trTitulo, ADados, "valortexto", akTop | akRight);
    c.Valor->SetAlinhamento(Qt::AlignRight);
    c.Valor->SetPrefixo(QStringLiteral("R$ "));
    // Without the badge the support line may run under the value up to the right margin; with it,
    // the line stops where the name does.
    c.Apoio = rotulo(m, "txtApoio", QRect(x0, 31, (ASituacao ? xValor - 8 : w - 12) - x0, 17), trAjuda, ADados,
                     "linhaapoio", akLeft | akTop | akRight);
    // Situacao stays null when the flag is off, so callers must test it before use.
    if (ASituacao) {
        c.Situacao = new TBadgeC(m);
        c.Situacao->setObjectName(QStringLiteral("bdgSituacao"));
        c.Situacao->setGeometry(xValor, 32, LarguraValor, 17);
        c.Situacao->setAlinhamento(abDireita);
        c.Situacao->setDataSource(ADados);
        c.Situacao->setCampoTexto(QStringLiteral("situacaotexto"));
        c.Situacao->setCampoCor(QStringLiteral("corsituacao"));
        DefinirAncoras(c.Situacao, akTop | akRight);
    }
    // The sub-rows: "+ " chips, never an add chip, what does not fit as "+n".
    c.Chips = new TChipsCardC(m);
    c.Chips->setObjectName(QStringLiteral("chpSubitens"));
    // Ends at 51 + 20 = 71, inside the card height of 76.
    c.Chips->setGeometry(x0, 51, w - 12 - x0, 20);
    c.Chips->setDataSource(ADados);
    c.Chips->setCampoTexto(QStringLiteral("chipstexto"));
    c.Chips->setCampoCor(QStringLiteral("chipscor"));
    c.Chips->setPrefixo(QStringLiteral("+ "));
    c.Chips->setMostrarAdicionar(maNunca);
    c.Chips->setMostrarRemover(false);
    c.Chips->setExcedente(ecResumir);
    c.Chips->setTextoVazio(QString());
    DefinirAncoras(c.Chips, akLeft | akTop | akRight);
    // Comes after every part has its geometry and anchors, and before the list is bound to the
    // data.
    m->FixarDesenho();
    ALista->setDataSource(ADados);
    return c;
}

} // namespace mesalto::entrega_telas
