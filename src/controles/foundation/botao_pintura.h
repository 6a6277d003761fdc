#pragma once
// The one painter behind the library's buttons: colours by style and visual
// state, the elevation shadow, the rounded body, and the content (vector icon
// or PNG, optionally on a badge, caption single-line or wrapped, subtitle,
// counter pill and keyboard shortcut drawn as key caps). Also the ideal width
// of a button for its content.

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/sombra.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace mesalto::controles {

enum TEstiloBotaoC {
    ebPrimario,
    ebSecundario,
    ebSutil,
    ebSobreAcento,
    ebPerigo,
    ebPerigoSobreAcento,
    ebSutilSobreAcento
};

enum TPosicaoAtalhoC { paDepoisDoTexto, paCantoSuperior };

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// What a button shows. `Fonte` null means the palette font; `Png` (not
// owned) replaces the vector icon when not empty.
struct TConteudoBotaoC {
    QString Texto;
    TIconeC Icone = icNenhum;
    const TPngImage* Png = nullptr;
    const QFont* Fonte = nullptr;
    double EscalaIcone = 1.0;
    TColor FundoIcone = clDefault;
    TColor CorIcone = clDefault;
    TButtonLayout Layout = blGlyphLeft;
    int Margem = -1;
    int Espacamento = 6;
    TOpcoesImagemC OpcoesPngDesabilitado{TOpcaoImagemC::oiEsmaecer, TOpcaoImagemC::oiTonsDeCinza};
    QString Atalho;
    TPosicaoAtalhoC PosicaoAtalho = paDepoisDoTexto;
    QString Subtexto;
    QString Contador;
    TColor CorContador = clDefault;
    bool QuebrarTexto = false;
    int Recuo = -1;
    int RecuoDireito = -1;
};

// The defaults, with Espacamento = Escalar(6).
TConteudoBotaoC ConteudoBotao(const QString& texto, TIconeC icone, const QFont* fonte);

struct TMetricasTeclaC {
    int Altura;
    int Intervalo;
    int MargemTexto;
    int LarguraMinima;
    int Raio;
};
TMetricasTeclaC MetricasDeTecla(TPosicaoAtalhoC posicao);

// Where each part of the content goes inside its rectangle.
struct TLayoutBotaoC {
    QRect Icone;
    QRect Legenda;
    QRect Pilula;
    QRect Teclas;      // the area the caps are centred in (inline or corner)
    int XTeclas = 0;   // left of the first cap
    QRect Subtitulo;
    bool SoIcone = false;
};
TLayoutBotaoC LayoutDoBotao(const TConteudoBotaoC& c, const QRect& r);

// Fonts of the parts.
QFont FonteLegenda(const TConteudoBotaoC& c);
QFont FonteSubtitulo(const QFont& legenda);
QFont FonteContador(const QFont& legenda);
QFont FonteAtalho(const QFont& legenda);
// The counter pill's size for its text.
QSize TamanhoPilula(const TConteudoBotaoC& c);

void CoresDoBotao(TEstiloBotaoC estilo, quint8 estado, TColor corAcento, TColor& preenchimento, TColor& borda,
                  TColor& texto);

// corAcento clDefault: the palette's Acento; raio < 0: the palette's button
// radius; corFundo and corBorda clDefault: no override; fundo: the colour
// behind the button.
void DesenharBotao(QPainter& p, const QRect& r, const TConteudoBotaoC& c, TEstiloBotaoC estilo, quint8 estado,
                   TColor corAcento = clDefault, int raio = -1, TElevacaoC elevacao = 0,
                   TColor corFundo = clDefault, TColor fundo = clDefault, bool tracejado = false,
                   TColor corBorda = clDefault);
void DesenharConteudoBotao(QPainter& p, const TConteudoBotaoC& c, const QRect& r, TColor corTexto,
                           TColor corCorpo, bool desabilitado, TColor fundo);
int LarguraIdealBotao(const TConteudoBotaoC& c, int extra = 0);

QStringList SepararTeclas(const QString& atalho);
int LarguraDasTeclas(const QFont& fonte, const QStringList& teclas, const TMetricasTeclaC& m);
// Caps drawn with the painter's font from x, centred in altura below y.
void DesenharTeclas(QPainter& p, const QStringList& teclas, int x, int y, int altura, const TMetricasTeclaC& m,
                    TColor preenchimento, TColor texto, TColor borda, bool relevo);
void CoresDeTecla(TColor corCorpo, TColor corTexto, TColor& preenchimento, TColor& texto, TColor& borda);
// (299 R + 587 G + 114 B) / 1000.
int LuminanciaDe(TColor cor);

} // namespace mesalto::controles
