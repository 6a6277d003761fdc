#pragma once
// Painting of the small marks that rows, cards and cells share: the pill (a
// rounded label with text and/or an icon), the status dot with text, the left
// status bar and band of a card, the check box, the radio button and a caption
// with a "required" pill. Plain routines over QPainter. Sizes are design sizes
// passed through Escalar here; a size, radius or margin of −1 asks for the
// default; clDefault colours take the palette colour named in the .cpp.

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace mesalto::controles {

enum TEstiloBadgeC { ebSolido, ebSuave, ebContorno, ebCampo, ebPonto };
enum TAlinhaCelulaC { acEsquerda, acCentro, acDireita };

// The pill font: a copy of fonte (or the palette font at TamanhoTexto), bold.
QFont FontePilula(const QFont* fonte);
void AplicarFontePilula(QPainter& p, const QFont* fonte);
int LarguraDaPilula(const QString& texto, const QFont* fonte, TEstiloBadgeC estilo, TIconeC icone,
                    int recuo = -1);
int LarguraDoIconeDaPilula(bool comTexto);
// The pill's rectangle in a row r: height row − 12 clamped to 18..24, centred;
// left at x when x ≥ 0, else by alignment; never past r.right − 4. Empty
// without text and icon.
QRect RetanguloDaPilula(const QRect& r, const QString& texto, TEstiloBadgeC estilo,
                        TAlinhaCelulaC alinhamento, const QFont* fonte, int x, TIconeC icone,
                        int recuo = -1);
// Paints in r (the pill's own rectangle); answers r, or an empty rectangle
// when nothing was painted.
QRect PintarPilula(QPainter& p, const QRect& r, const QString& texto, TColor cor, TEstiloBadgeC estilo,
                   const QFont* fonte, int raio = -1, TIconeC icone = icNenhum, TColor corBorda = clDefault,
                   int recuo = -1, TColor corTexto = clDefault);
QRect PintarPilulaNaLinha(QPainter& p, const QRect& r, const QString& texto, TColor cor, TEstiloBadgeC estilo,
                          TAlinhaCelulaC alinhamento, const QFont* fonte, int x = -1, int raio = -1,
                          TIconeC icone = icNenhum, int recuo = -1, TColor corTexto = clDefault);
void PintarBarraDeStatus(QPainter& p, const QRect& r, TColor cor, int largura = -1, int recuo = -1);
// The left band of a rounded card, following its corners.
void PintarFaixaLateral(QPainter& p, const QRect& r, int raio, TColor cor, int largura = -1, int recuo = -1);
void PintarPontoComTexto(QPainter& p, const QRect& r, const QString& texto, TColor cor, int tamanho = -1,
                         int recuo = -1);
void PintarCaixaDeMarcacao(QPainter& p, const QRect& r, bool marcado, TColor cor);
// The box ends 8 before r.right, vertically centred; answers its rectangle.
QRect PintarCaixaDeMarcacaoNaLinha(QPainter& p, const QRect& r, bool marcado, TColor cor, int tamanho = -1);
// (x, y) is the centre; never smaller than 8.
void PintarBotaoDeOpcao(QPainter& p, int x, int y, bool selecionado, TColor cor, int tamanho = -1);
void PintarRotuloObrigatorio(QPainter& p, const QRect& r, const QString& texto, const QFont& fonte,
                             const QFont* fontePilula, bool obrigatorio);

} // namespace mesalto::controles
