/*
 * Parses the path data of an SVG "d" attribute into a QPainterPath. CaminhoSvg runs one command
 * per loop turn, pulling letters, numbers and arc flags from a Leitor and carrying the current
 * point, the subpath start and the last control point from one command to the next. Arcs go
 * through arcoSvg, which emits cubic curves. Malformed input gives nullopt, not a partial path.
 */
#include "controles/foundation/desenho.h"

#include <cmath>

namespace mesalto::controles {

namespace {

// Forward-only cursor over the text. The reading methods skip spaces and commas first, so callers
// need not care how values are separated.
class Leitor {
public:
    explicit Leitor(const QString& s) : s_(s) {}

    void pularSeparadores()
    {
        while (i_ < s_.size() && (s_[i_].isSpace() || s_[i_] == QLatin1Char(','))) ++i_;
    }
    bool fim()
    {
        pularSeparadores();
        return i_ >= s_.size();
    }
    // Looks at one character without consuming it. A lone "-" passes here and then fails in
    // numero, which rejects the path.
    bool proximoEhNumero()
    {
        pularSeparadores();
        if (i_ >= s_.size()) return false;
        const QChar c = s_[i_];
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }
    // Takes whatever character comes next; the switch in CaminhoSvg rejects unknown ones. A null
    // QChar means the end.
    QChar comando()
    {
        pularSeparadores();
        return i_ < s_.size() ? s_[i_++] : QChar();
    }
    // Numbers may run together: "1.5.5" is 1.5 and .5, "-1-2" is −1 and −2.
    bool numero(double& v)
    {
        pularSeparadores();
        const int inicio = i_;
        if (i_ < s_.size() && (s_[i_] == QLatin1Char('-') || s_[i_] == QLatin1Char('+'))) ++i_;
        bool digitos = false, ponto = false;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c.isDigit()) {
                digitos = true;
                ++i_;
            } else if (c == QLatin1Char('.') && !ponto) {
                ponto = true;
                ++i_;
            } else {
                break;
            }
        }
        // A sign or dot without digits is no number; the position goes back to where it was.
        if (!digitos) {
            i_ = inicio;
            return false;
        }
        // The exponent is taken only when a digit follows: "2e3" is 2000, while "2em" stops after
        // the 2 and leaves the "e" to be read as a command.
        if (i_ < s_.size() && (s_[i_] == QLatin1Char('e') || s_[i_] == QLatin1Char('E'))) {
            int j = i_ + 1;
            if (j < s_.size() && (s_[j] == QLatin1Char('-') || s_[j] == QLatin1Char('+'))) ++j;
            if (j < s_.size() && s_[j].isDigit()) {
                while (j < s_.size() && s_[j].isDigit()) ++j;
                i_ = j;
            }
        }
        bool ok = false;
        v = s_.mid(inicio, i_ - inicio).toDouble(&ok);
        return ok;
    }
    // Arc flags are single digits that may touch the next number ("a1 1 0 01.5 2").
    bool bandeira(bool& b)
    {
        pularSeparadores();
        if (i_ >= s_.size()) return false;
        // Takes one character, where numero would swallow "01.5" whole; here it gives the flags 0
        // and 1, and numero then reads .5.
        if (s_[i_] == QLatin1Char('0') || s_[i_] == QLatin1Char('1')) {
            b = s_[i_] == QLatin1Char('1');
            ++i_;
            return true;
        }
        return false;
    }

private:
    // A reference, so the string must outlive the reader.
    const QString& s_;
    int i_ = 0;
};

// Endpoint arc of the SVG syntax turned into cubic segments.
void arcoSvg(QPainterPath& p, QPointF a, double rx, double ry, double rotacao, bool grande,
             bool horario, QPointF b)
{
    if (a == b) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A radius of zero degenerates to a line, and would divide by zero below.
    if (rx == 0 || ry == 0) {
        p.lineTo(b);
        return;
    }
    const double fi = rotacao * M_PI / 180.0;
    const double cf = std::cos(fi), sf = std::sin(fi);
    // Half the chord, turned into the ellipse's own axes with the chord's midpoint as origin.
    const double dx = (a.x() - b.x()) / 2, dy = (a.y() - b.y()) / 2;
    const double x1 = cf * dx + sf * dy;
    const double y1 = -sf * dx + cf * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // The radii are too small to span the endpoints, so both grow by the same factor: from (0,0)
    // to (10,0) with radii 1, lambda is 25 and the radii become 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After such growth the numerator should be zero; rounding can make it slightly negative,
    // which sqrt would turn into NaN.
    double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two ellipses pass through both points; the flags pick the centre by its sign.
    if (grande == horario) coef = -coef;
    const double cxp = coef * rx * y1 / ry;
    const double cyp = -coef * ry * x1 / rx;
    const double cx = cf * cxp - sf * cyp + (a.x() + b.x()) / 2;
    const double cy = sf * cxp + cf * cyp + (a.y() + b.y()) / 2;
    // Signed angle from u to v, between -pi and pi, from their cross and dot products.
    auto angulo = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angulo(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double dt = angulo((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // Turns the sweep into the requested direction; y grows downwards, so clockwise is positive. A
    // clockwise arc measured as -90 degrees becomes 270.
    if (!horario && dt > 0) dt -= 2 * M_PI;
    if (horario && dt < 0) dt += 2 * M_PI;
    // At most a quarter turn per cubic keeps the error small: 270 degrees give 3 pieces.
    const int partes = int(std::ceil(std::abs(dt) / (M_PI / 2)));
    const double passo = dt / partes;
    // Control point distance on the unit circle, about 0.5523 for 90 degrees. It is negative for a
    // negative step, which keeps the control points in the direction of travel.
    const double k = 4.0 / 3.0 * std::tan(passo / 4);
    double t = t1;
    for (int i = 0; i < partes; ++i) {
        const double c1 = std::cos(t), s1 = std::sin(t);
        const double c2 = std::cos(t + passo), s2 = std::sin(t + passo);
        // Maps a unit circle point to the ellipse: scale, rotate, then move to the centre.
        auto ponto = [&](double x, double y) {
            return QPointF(cx + rx * x * cf - ry * y * sf, cy + rx * x * sf + ry * y * cf);
        };
        p.cubicTo(ponto(c1 - k * s1, s1 + k * c1), ponto(c2 + k * s2, s2 - k * c2), ponto(c2, s2));
        t += passo;
    }
}

} // namespace

std::optional<QPainterPath> CaminhoSvg(const QString& dados)
{
    Leitor l(dados);
    QPainterPath p;
    // The control point is only meaningful while ultimo is a curve command of the same family.
    QPointF atual, inicioSub, controle;
    QChar ultimo;
    bool temSegmento = false;
    if (l.fim()) return std::nullopt;

    QChar cmd;
    while (!l.fim()) {
        // Without a new letter the previous command repeats: "M0 0 10 0 10 10" is one move and two
        // lines. Numbers before any command, or straight after a Z, are rejected.
        if (!l.proximoEhNumero()) {
            cmd = l.comando();
        } else if (cmd.isNull()) {
            return std::nullopt;
        } else if (cmd == QLatin1Char('M')) {
            cmd = QLatin1Char('L');  // numbers after a move are lines
        } else if (cmd == QLatin1Char('m')) {
            cmd = QLatin1Char('l');
        } else if (cmd.toUpper() == QLatin1Char('Z')) {
            return std::nullopt;
        }
        const bool rel = cmd.isLower();
        // Fixed before the segment is read, so the points of a relative curve are all offsets from
        // its start, not from one another.
        const QPointF base = rel ? atual : QPointF(0, 0);
        double v[7];
        auto ler = [&](int n) {
            for (int k = 0; k < n; ++k)
                if (!l.numero(v[k])) return false;
            return true;
        };
        switch (cmd.toUpper().unicode()) {
        case 'M':
            if (!ler(2)) return std::nullopt;
            atual = base + QPointF(v[0], v[1]);
            inicioSub = atual;
            p.moveTo(atual);
            break;
        case 'L':
            if (!ler(2)) return std::nullopt;
            atual = base + QPointF(v[0], v[1]);
            p.lineTo(atual);
            temSegmento = true;
            break;
        case 'H':
            if (!ler(1)) return std::nullopt;
            // Changes one coordinate only; adding base would reset y to 0 in the absolute form.
            atual.setX(rel ? atual.x() + v[0] : v[0]);
            p.lineTo(atual);
            temSegmento = true;
            break;
        case 'V':
            if (!ler(1)) return std::nullopt;
            atual.setY(rel ? atual.y() + v[0] : v[0]);
            p.lineTo(atual);
            temSegmento = true;
            break;
        case 'C':
            if (!ler(6)) return std::nullopt;
            controle = base + QPointF(v[2], v[3]);
            p.cubicTo(base + QPointF(v[0], v[1]), controle, base + QPointF(v[4], v[5]));
            atual = base + QPointF(v[4], v[5]);
            temSegmento = true;
            break;
        case 'S': {
            if (!ler(4)) return std::nullopt;
            const QChar u = ultimo.toUpper();
            // Mirrors the previous control point for a smooth join: at (10,10) with control (8,6)
            // it is (12,14). After any other command the curve starts from the current point
            // itself.
            const QPointF c1 = (u == QLatin1Char('C') || u == QLatin1Char('S'))
                                   ? 2 * atual - controle
                                   : atual;
            controle = base + QPointF(v[0], v[1]);
            atual = base + QPointF(v[2], v[3]);
            p.cubicTo(c1, controle, atual);
            temSegmento = true;
            break;
        }
        case 'Q':
            if (!ler(4)) return std::nullopt;
            controle = base + QPointF(v[0], v[1]);
            atual = base + QPointF(v[2], v[3]);
            p.quadTo(controle, atual);
            temSegmento = true;
            break;
        case 'T': {
            if (!ler(2)) return std::nullopt;
            const QChar u = ultimo.toUpper();
            // The mirrored point is stored as well, so a chain of T commands keeps reflecting.
            controle = (u == QLatin1Char('Q') || u == QLatin1Char('T')) ? 2 * atual - controle
                                                                         : atual;
            atual = base + QPointF(v[0], v[1]);
            p.quadTo(controle, atual);
            temSegmento = true;
            break;
        }
        case 'A': {
            bool grande = false, horario = false;
            if (!l.numero(v[0]) || !l.numero(v[1]) || !l.numero(v[2]) || !l.bandeira(grande)
                || !l.bandeira(horario) || !l.numero(v[3]) || !l.numero(v[4]))
                return std::nullopt;
            const QPointF fim = base + QPointF(v[3], v[4]);
            arcoSvg(p, atual, v[0], v[1], v[2], grande, horario, fim);
            atual = fim;
            temSegmento = true;
            break;
        }
        case 'Z':
            p.closeSubpath();
            // A relative command after the close counts from the subpath's start.
            atual = inicioSub;
            break;
        default:
            return std::nullopt;
        }
        // cmd may have changed from M to L above; this records the command actually carried out.
        ultimo = cmd;
    }
    // Catches data that draws nothing, such as a lone "Z".
    if (!temSegmento && p.elementCount() == 0) return std::nullopt;
    return p;
}

} // namespace mesalto::controles
