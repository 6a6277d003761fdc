#include "controles/foundation/cor.h"

namespace mesalto::controles {

namespace {
// The system colours a light Windows theme gives, so colours keep one meaning
// whatever the desktop theme of the machine is.
TColor corDoSistema(int indice)
{
    switch (indice) {
    case 5: return 0xFFFFFF;           // window
    case 8: return 0x000000;           // window text
    case 13: return RGBCor(0, 120, 215);  // highlight
    case 14: return 0xFFFFFF;          // highlight text
    case 15: return RGBCor(240, 240, 240);  // button face
    case 16: return RGBCor(160, 160, 160);  // button shadow
    case 17: return RGBCor(109, 109, 109);  // grey text
    case 18: return 0x000000;          // button text
    case 20: return 0xFFFFFF;          // button highlight
    default: return RGBCor(240, 240, 240);
    }
}
} // namespace

TColor ColorToRGB(TColor c)
{
    if ((quint32(c) & 0xFF000000u) == 0xFF000000u) return corDoSistema(c & 0xFF);
    return c & 0x00FFFFFF;
}

QColor ParaQColor(TColor c, int alfa)
{
    if (c == clNone) return QColor(0, 0, 0, 0);
    const TColor rgb = ColorToRGB(c);
    return QColor(Vermelho(rgb), VerdeDe(rgb), AzulDe(rgb), alfa);
}

TColor DeQColor(const QColor& c)
{
    return RGBCor(c.red(), c.green(), c.blue());
}

} // namespace mesalto::controles
