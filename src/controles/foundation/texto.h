#pragma once
// Text drawing and measuring of the control library. Measuring takes the font;
// drawing takes the painter's font, pen (text colour) and brush (a solid brush
// fills the text background line by line).
//
// Single-line text that does not fit is cut with a trailing "..."; wrapped text
// cut to N lines ends its last kept line with "...". Every wrapped line is as high
// as the font's line height.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace mesalto::controles {

// DrawText flags read by the routines.
inline constexpr quint32 DT_LEFT = 0;
inline constexpr quint32 DT_CENTER = 1;
inline constexpr quint32 DT_RIGHT = 2;
inline constexpr quint32 DT_VCENTER = 4;
inline constexpr quint32 DT_BOTTOM = 8;

// Alignment 0 left, 1 right, 2 centre; vertical 0 top, 1 bottom, 2 middle.
enum : int { alEsquerda = 0, alDireita = 1, alCentro = 2 };
enum : int { vaTopo = 0, vaBase = 1, vaMeio = 2 };

struct TMedidaTexto {
    int Largura = 0;
    int Altura = 0;
    int Linhas = 0;
    bool Cortado = false;
};

inline const QString Reticencias = QStringLiteral("...");

bool TemEmoji(const QString& texto);
int LarguraDoTexto(const QFont& fonte, const QString& texto);
// The widest of texto(0) .. texto(quantos - 1) in `fonte`; 0 with none.
int LarguraDoMaisLargo(const QFont& fonte, int quantos, const std::function<QString(int)>& texto);
// Width of the text laid out without wrapping, rounded up.
int LarguraSkia(const QFont& fonte, const QString& texto);
// The font's line height in pixels.
int AlturaDaLinha(const QFont& fonte);

// The text, or its longest prefix that fits in larguraMax with "..." appended
// (trailing ".,;: -/" removed before it; surrogate pairs never split).
QString TextoQueCabe(const QFont& fonte, const QString& texto, int larguraMax);
// The same rule over any width measure; forcar adds "..." even when the text fits.
QString TextoQueCabeCom(const std::function<int(const QString&)>& largura, const QString& texto,
                        int larguraMax, bool forcar = false);

// The text reduced to maxLinhas wrapped lines in `largura`, the last ending "...".
QString LimitarLinhas(const QFont& fonte, const QString& texto, int largura, int maxLinhas,
                      int alinhamento, bool* cortado = nullptr);
// The lines wrapping gives (trailing blanks removed); maxLinhas ≤ 0: no limit.
QStringList LinhasDoTexto(const QFont& fonte, const QString& texto, int largura, int maxLinhas);
// The size DesenharTextoQuebrado would take; maxLinhas ≤ 0: no limit.
TMedidaTexto MedirTextoQuebrado(const QFont& fonte, const QString& texto, int largura,
                                int maxLinhas);

// One line in r with DT_* flags, cut to fit.
void DesenharTexto(QPainter& p, const QString& texto, const QRect& r, quint32 flags = DT_LEFT);
// The same, centred vertically on the height of "Ag".
void DesenharTextoCentrado(QPainter& p, const QString& texto, const QRect& r,
                           quint32 flags = DT_LEFT);
// Wrapped text in r, at most maxLinhas lines (≤ 0: as many as fit in r's height).
void DesenharTextoQuebrado(QPainter& p, const QString& texto, const QRect& r, int alinhamento,
                           int vertical, int maxLinhas);

// The text with a money figure ("R$ 26,00") and a quantity with its price
// ("1 × R$ 79,90") kept whole where it wraps: their spaces do not break.
QString ValoresSemQuebra(QString texto);

// Normalises "\r\n" and "\r" to "\n".
QString NormalizarQuebras(const QString& texto);

} // namespace mesalto::controles
