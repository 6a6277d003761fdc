#pragma once
// Colour values of the control library. Colours are kept in the 0x00BBGGRR
// layout the palette is written in, so palette constants read as designed and
// the two markers (no colour, theme colour) travel in the same type.

#include <QColor>
#include <QtGlobal>

namespace mesalto::controles {

using TColor = qint32;

// "Draw nothing" in a fill, border or shadow colour.
inline constexpr TColor clNone = 0x1FFFFFFF;
// "Take the palette colour of the control's role", resolved at paint time.
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;

// System colours carry 0xFF in the top byte and an index below.
inline constexpr TColor clSistemaBase = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clBtnFace = clSistemaBase | 15;
inline constexpr TColor clWindow = clSistemaBase | 5;
inline constexpr TColor clWindowText = clSistemaBase | 8;
inline constexpr TColor clHighlight = clSistemaBase | 13;
inline constexpr TColor clHighlightText = clSistemaBase | 14;
inline constexpr TColor clGrayText = clSistemaBase | 17;
inline constexpr TColor clBtnText = clSistemaBase | 18;

// Builds a colour from its channels.
constexpr TColor RGBCor(int r, int g, int b)
{
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int Vermelho(TColor c) { return c & 0xFF; }
constexpr int VerdeDe(TColor c) { return (c >> 8) & 0xFF; }
constexpr int AzulDe(TColor c) { return (c >> 16) & 0xFF; }

// System colours become their RGB value; other values keep their low 24 bits.
// The two markers have no RGB value: callers test for them first.
TColor ColorToRGB(TColor c);

// The colour as a QColor at the given alpha; clNone gives a transparent colour.
QColor ParaQColor(TColor c, int alfa = 255);
// A QColor's RGB as a TColor (alpha dropped).
TColor DeQColor(const QColor& c);

} // namespace mesalto::controles
