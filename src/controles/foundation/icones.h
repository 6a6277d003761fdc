#pragma once
// The library's own icon set: line icons as SVG path data in a 24 x 24 box,
// stroked in one colour with round caps and joins, plus a camera drawn from
// shapes. Drawn at any size and colour; screens may name an icon by text.

#include "controles/foundation/cor.h"

#include <QRect>
#include <QString>

class QPainter;

namespace mesalto::controles {

enum TIconeC : int {
    icNenhum,
    icAdicionar,
    icRemover,
    icSetaEsquerda,
    icSetaDireita,
    icSetaCima,
    icSetaBaixo,
    icCheck,
    icX,
    icLupa,
    icEngrenagem,
    icAjustes,
    icMenos,
    icCamera,
    icReticencias,
    icQuadrado,
    icRestaurar,
    icDividir,
    icIgual,
    icAtualizar,
    icTransferir,
    icJuntar,
    icRecibo,
    icDinheiro,
    icSacola,
    icPessoa,
    icCardapio,
    icNuvem,
    icGrafico,
    icCadeado,
    icCadeadoAberto,
    icGarcom,
    icImpressora,
    icLapis,
    icObservacao,
    icCliente,
    icRelogio,
    icAlerta,
    icCartao,
    icPix,
    icCheque,
    icApagar,
    icShift,
    icTelefone,
    icMesa,
    icConferir,
    icTransferirItem,
    icHamburguer,
    icPizza,
    icPorcao,
    icBebida,
    icSobremesa,
    icPrato,
    icDrink,
    icCafe,
    icSanduiche,
    icCachorroQuente,
    icCaneca,
    icTaca,
    icGarrafa,
    icLata,
    icAtendimento,
    icEscudo,
    icDesconto,
    icAvancar,
    icBaixar,
    icTeclado,
    icCubo,
    icTalheres,
    icLixeira,
    icCadeadoFechadura,
    icEscudoCheck,
    icBalanca,
    icEstrela
};

inline constexpr int QuantidadeIcones = 73;

// The value's name as written above ("icLupa").
QString NomeDoIcone(TIconeC icone);
// Trimmed, "ic" prefixed when missing, matched ignoring case; no match: icNenhum.
TIconeC IconeDoNome(const QString& nome);
// The path data; empty for icNenhum and icCamera.
QString CaminhoDoIcone(TIconeC icone);
// Side a layout reserves: Round(2 x Escalar(5) x escala) + Escalar(2).
int LadoDoIcone(double escala);
// Side of the 24-unit box when drawn: 1.2 times the layout side.
double CaixaDoIcone(double escala);
// The scale whose box is `lado` (at least 0.1).
double EscalaDoLado(double lado);
// Stroke width in box units, never thinner than 1.3 pixels at zoom 1.
double TracoDoIcone(TIconeC icone, double caixa);
// Centred on the rectangle with the stroke snapped to whole pixels.
void DesenharIcone(QPainter& p, TIconeC icone, const QRect& r, TColor cor, double escala);
// Box snapped to whole pixels; traco <= 0 means TracoDoIcone.
void DesenharIconeCentrado(QPainter& p, TIconeC icone, const QRect& r, TColor cor, double escala,
                           double traco = 0);

}  // namespace mesalto::controles
