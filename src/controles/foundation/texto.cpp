/*
 * Measures, shortens, wraps and paints text. Single-line work uses plain font metrics unless the
 * text seems to hold emoji, in which case a text layout does the measuring and drawing. Wrapped
 * text goes through one routine that lays out the paragraph, cuts it to a line limit and, when no
 * cut was needed, hands the finished layout back so that measuring, listing and painting need not
 * repeat it. Callers recognise a cut or an unlimited text by the missing layout and then lay out
 * the returned string themselves.
 */
#include "controles/foundation/texto.h"

#include <QRegularExpression>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace mesalto::controles {

namespace {

// Characters removed from the end of a shortened text, so that the ellipsis does not follow a
// comma, a dash or a blank.
const QString cortaveis = QStringLiteral(".,;: -/");

// A laid-out paragraph: every line exactly one font line high, as GDI lines are.
struct Paragrafo {
    std::unique_ptr<QTextLayout> layout;
    QString texto;
    int alturaLinha = 0;
    int ascendente = 0;
    struct Linha {
        int inicio = 0, fim = 0;  // end without trailing blanks
        double esquerda = 0, largura = 0;
    };
    QVector<Linha> linhas;

    double maiorLinha() const
    {
        double m = 0;
        for (const auto& l : linhas) m = std::max(m, l.largura);
        return m;
    }
    int altura() const { return alturaLinha * int(linhas.size()); }
};

// maxLinhas > 0 stops the layout there: cutting needs no more than one line past the limit.
Paragrafo criarParagrafo(const QFont& fonte, const QString& texto, int alinhamento, double largura,
                         int maxLinhas = 0)
{
    Paragrafo par;
    par.texto = NormalizarQuebras(texto);
    QString paraLayout = par.texto;
    // The layout breaks lines at the separator character. It replaces the newline one for one, so
    // positions in the layout remain valid in par.texto.
    paraLayout.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFontMetrics fm(fonte);
    par.alturaLinha = fm.height();
    par.ascendente = fm.ascent();
    par.layout = std::make_unique<QTextLayout>(paraLayout, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opcao.setAlignment(alinhamento == alDireita  ? Qt::AlignRight
                       : alinhamento == alCentro ? Qt::AlignHCenter
                                                 : Qt::AlignLeft);
    par.layout->setTextOption(opcao);
    par.layout->beginLayout();
    int y = 0;
    for (;;) {
        // The text past this point never enters the layout, so the paragraph's height and widest
        // line describe just the lines made so far.
        if (maxLinhas > 0 && par.linhas.size() >= maxLinhas) break;
        QTextLine linha = par.layout->createLine();
        if (!linha.isValid()) break;
        linha.setLineWidth(largura);
        // Lines are spaced by the font's height and not by their own, so a fallback font with
        // taller glyphs does not push the following lines down.
        linha.setPosition(QPointF(0, y));
        y += par.alturaLinha;
        Paragrafo::Linha l;
        l.inicio = linha.textStart();
        // The range may include the blanks and the newline that ended the line: for "ab \ncd" the
        // first line's end moves back to 2.
        l.fim = linha.textStart() + linha.textLength();
        while (l.fim > l.inicio && par.texto[l.fim - 1].isSpace()) --l.fim;
        l.esquerda = linha.naturalTextRect().left();
        l.largura = linha.naturalTextWidth();
        par.linhas.push_back(l);
    }
    par.layout->endLayout();
    return par;
}

void pintarParagrafo(QPainter& p, const Paragrafo& par, const QRect& r, double x, int vertical)
{
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    double y = r.top();
    if (vertical == vaBase)
        y = r.top() + r.height() - par.altura();
    else if (vertical == vaMeio)
        y = r.top() + std::trunc((r.height() - par.altura()) / 2.0);
    // Puts the baseline on a whole pixel.
    y = std::nearbyint(y + par.ascendente) - par.ascendente;
    // A capital's accent ("Á", "É") reaches past the ascent: in a box about
    // the text's height its top would fall outside the clip. Moved down
    // while the ink below still fits.
    if (par.layout) {
        // The ink is measured from the baseline: cima is the top of the first line's ink and baixo
        // the bottom of the last line's. With a box from 0 to 20, ascent 12, line height 15 and
        // ink from −13 to 3, cima is −1 and baixo 15, so the text moves down by 1 of the 5 pixels
        // free. With no room below, it stays put.
        const QFontMetricsF fm(p.font());
        const QRectF tinta = fm.tightBoundingRect(par.layout->text());
        const double cima = y + par.ascendente + tinta.top();
        const double baixo = y + par.altura() - (par.alturaLinha - par.ascendente) + tinta.bottom();
        if (!tinta.isEmpty() && cima < r.top()) {
            const double dy = std::min(std::ceil(r.top() - cima), std::floor(r.bottom() + 1 - baixo));
            if (dy > 0) y += dy;
        }
    }
    // A solid brush stands for an opaque text background, filled line by line to the width of the
    // text and not of the box. It has to precede the glyphs.
    if (p.brush().style() == Qt::SolidPattern) {
        double topo = y;
        for (const auto& l : par.linhas) {
            p.fillRect(QRectF(x + l.esquerda, topo, l.largura, par.alturaLinha), p.brush());
            topo += par.alturaLinha;
        }
    }
    par.layout->draw(&p, QPointF(x, y));
    p.restore();
}

int larguraSkia(const QFont& fonte, const QString& texto)
{
    if (texto.isEmpty()) return 0;
    // The huge width leaves ordinary text to break at its own newlines alone, so the result is the
    // widest of those lines, rounded up.
    const Paragrafo par = criarParagrafo(fonte, texto, alEsquerda, 100000);
    return std::max(0, int(std::ceil(par.maiorLinha())));
}

} // namespace

// Glues a multiplication sign to both its neighbours, and "R$" to its amount, with no-break spaces
// so that wrapping does not part them. A run of several blanks shrinks to one; a sign without
// blanks on both sides is left alone.
QString ValoresSemQuebra(QString texto)
{
    const QString junto(QChar(0xA0));
    static const QRegularExpression vezes(QStringLiteral(" +\u00D7 +"));
    static const QRegularExpression reais(QStringLiteral("R\\$ +"));
    texto.replace(vezes, junto + QChar(0x00D7) + junto);
    texto.replace(reais, QStringLiteral("R$") + junto);
    return texto;
}

QString NormalizarQuebras(const QString& texto)
{
    QString s = texto;
    // The pair goes first; otherwise its carriage return would become a second newline and add an
    // empty line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// A broad test that picks the measuring path, not an exact one: a high surrogate is enough, so
// characters beyond the basic plane count even when they are no emoji.
bool TemEmoji(const QString& texto)
{
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (u == 0x200D || u == 0x20E3 || (u >= 0x2600 && u <= 0x27BF) || (u >= 0x2B00 && u <= 0x2BFF)
            || (u >= 0xD800 && u <= 0xDBFF) || u == 0xFE0F)
            return true;
    }
    return false;
}

int LarguraSkia(const QFont& fonte, const QString& texto) { return larguraSkia(fonte, texto); }

int LarguraDoTexto(const QFont& fonte, const QString& texto)
{
    if (TemEmoji(texto)) return larguraSkia(fonte, texto);
    return QFontMetrics(fonte).horizontalAdvance(texto);
}

// The metrics are built once for the whole list; the result is 0 when quantos is 0 or less.
int LarguraDoMaisLargo(const QFont& fonte, int quantos, const std::function<QString(int)>& texto)
{
    const QFontMetrics fm(fonte);
    int w = 0;
    for (int i = 0; i < quantos; ++i) {
        const QString t = texto(i);
        w = std::max(w, TemEmoji(t) ? larguraSkia(fonte, t) : fm.horizontalAdvance(t));
    }
    return w;
}

int AlturaDaLinha(const QFont& fonte) { return QFontMetrics(fonte).height(); }

// Estimates the cut from the average character width, then corrects it by measuring: first shorter
// until text and ellipsis fit, then longer while they still do. For 40 characters 200 wide, a
// limit of 100 and an ellipsis of 15, the estimate is 20 and equal widths bring it down to 17.
// With forcar the ellipsis is added even to text that fits. Empty text or a limit of 0 or less
// comes back unchanged.
QString TextoQueCabeCom(const std::function<int(const QString&)>& largura, const QString& texto,
                        int larguraMax, bool forcar)
{
    if (texto.isEmpty() || larguraMax <= 0) return texto;
    const int w = largura(texto);
    if (w <= larguraMax && !forcar) return texto;
    const int total = int(texto.size());
    int n = total;
    if (w > 0) n = std::min<qint64>(n, qint64(larguraMax) * n / w);
    n = std::max(n, 0);
    // A surrogate pair is one character; cutting between its halves would leave an invalid one,
    // hence the steps of two below as well.
    if (n >= 1 && n < total && texto[n - 1].isHighSurrogate()) --n;
    QString r = texto.left(n);
    while (!r.isEmpty() && largura(r + Reticencias) > larguraMax) {
        const bool par = r.size() >= 2 && r.back().isLowSurrogate()
                         && r[r.size() - 2].isHighSurrogate();
        r.chop(par ? 2 : 1);
    }
    while (r.size() < total) {
        int proximo = 1;
        const int i = int(r.size());
        if (texto[i].isHighSurrogate() && i + 1 < total) proximo = 2;
        const QString maior = texto.left(i + proximo);
        if (largura(maior + Reticencias) > larguraMax) break;
        r = maior;
    }
    while (!r.isEmpty() && cortaveis.contains(r.back())) r.chop(1);
    // If nothing fits, the ellipsis stands alone, even where it is wider than the limit.
    return r + Reticencias;
}

QString TextoQueCabe(const QFont& fonte, const QString& texto, int larguraMax)
{
    if (TemEmoji(texto))
        return TextoQueCabeCom([&](const QString& s) { return larguraSkia(fonte, s); }, texto,
                               larguraMax);
    const QFontMetrics fm(fonte);
    return TextoQueCabeCom([&](const QString& s) { return fm.horizontalAdvance(s); }, texto,
                           larguraMax);
}

namespace {

// The cut of LimitarLinhas over normalised text. Laying out stops one line past
// the limit and the last kept line is fitted from a piece only a little longer
// than itself, so the cost follows the lines kept, not the whole text. When
// nothing is cut and `inteiro` is given, it receives the paragraph already laid
// out (alinhamento, max(largura, 1)).
QString limitar(const QFont& fonte, const QString& t, int largura, int maxLinhas, int alinhamento,
                bool* cortado, Paragrafo* inteiro)
{
    if (cortado) *cortado = false;
    if (maxLinhas <= 0 || t.isEmpty()) return t;
    const int w = std::max(largura, 1);
    // One line more than allowed is enough to tell whether the text goes on.
    Paragrafo par = criarParagrafo(fonte, t, alinhamento, w, maxLinhas + 1);
    if (par.linhas.size() <= maxLinhas) {
        if (inteiro) *inteiro = std::move(par);
        return t;
    }
    if (cortado) *cortado = true;
    // What precedes the last kept line stays as it is; from here on the rest of the text competes
    // for that one line.
    const int s = par.linhas[maxLinhas - 1].inicio;
    QString prefixo = t.left(s);
    while (!prefixo.isEmpty() && prefixo.back().isSpace()) prefixo.chop(1);
    QString ultima = t.mid(s);
    const int quebra = int(ultima.indexOf(QLatin1Char('\n')));
    const bool cortouQuebra = quebra >= 0;
    // The text after the newline is lost even if this piece fits, so the ellipsis is forced below.
    // With two lines allowed and enough width, "um\ndois\ntres" becomes "um\ndois...".
    if (cortouQuebra) ultima = ultima.left(quebra);
    // Leading blanks are counted before trimming because the cut position below has to be relative
    // to the trimmed string.
    int brancos = 0;
    while (brancos < ultima.size() && ultima[brancos].isSpace()) ++brancos;
    ultima = ultima.trimmed();
    const auto medida = [&](const QString& x) { return larguraSkia(fonte, x); };
    // The last kept line and the next one: wider than the line already, so the
    // longest prefix that fits with "..." lies inside it. Checked, else the
    // whole; worth a measure only when the rest is much longer.
    int corte = par.linhas[maxLinhas].fim - s - brancos;
    if (corte > 0 && 2 * corte < ultima.size()) {
        // Takes in the second half of a pair instead of splitting it.
        if (ultima[corte - 1].isHighSurrogate()) ++corte;
        const QString trecho = ultima.left(corte);
        if (medida(trecho) > w) ultima = trecho;
    }
    ultima = TextoQueCabeCom(medida, ultima, w, cortouQuebra);
    // An empty line comes back from the fitting without an ellipsis, which would hide that text
    // was cut.
    if (cortouQuebra && ultima.isEmpty()) ultima = Reticencias;
    // A soft wrap before the last line becomes a real newline here, so a later layout at the same
    // width starts that line at the same place.
    return prefixo.isEmpty() ? ultima : prefixo + QLatin1Char('\n') + ultima;
}

} // namespace

QString LimitarLinhas(const QFont& fonte, const QString& texto, int largura, int maxLinhas,
                      int alinhamento, bool* cortado)
{
    return limitar(fonte, NormalizarQuebras(texto), largura, maxLinhas, alinhamento, cortado, nullptr);
}

QStringList LinhasDoTexto(const QFont& fonte, const QString& texto, int largura, int maxLinhas)
{
    if (texto.trimmed().isEmpty()) return {};
    Paragrafo par;
    const QString reduzido =
        limitar(fonte, NormalizarQuebras(texto), largura, maxLinhas, alEsquerda, nullptr, &par);
    // No layout means the text was cut or no limit was given; either way the returned string still
    // has to be laid out.
    if (!par.layout) par = criarParagrafo(fonte, reduzido, alEsquerda, std::max(largura, 1));
    QStringList linhas;
    for (const auto& l : par.linhas) linhas << par.texto.mid(l.inicio, l.fim - l.inicio);
    return linhas;
}

// Measures the text after the cut, so the height covers the kept lines alone. Blank text yields
// the default result without any layout. The width is rounded up, as a box a fraction too narrow
// would wrap again.
TMedidaTexto MedirTextoQuebrado(const QFont& fonte, const QString& texto, int largura,
                                int maxLinhas)
{
    TMedidaTexto m;
    if (texto.trimmed().isEmpty()) return m;
    Paragrafo par;
    const QString reduzido =
        limitar(fonte, NormalizarQuebras(texto), largura, maxLinhas, alEsquerda, &m.Cortado, &par);
    if (!par.layout) par = criarParagrafo(fonte, reduzido, alEsquerda, std::max(largura, 1));
    m.Largura = std::max(0, int(std::ceil(par.maiorLinha())));
    m.Altura = par.altura();
    m.Linhas = int(par.linhas.size());
    return m;
}

void DesenharTexto(QPainter& p, const QString& texto, const QRect& r, quint32 flags)
{
    if (texto.isEmpty() || r.width() <= 0) return;
    QString s = TextoQueCabe(p.font(), texto, r.width());
    // Asked of the shortened text: if the cut removed the emoji, the plain path draws the rest.
    if (TemEmoji(s)) {
        s = NormalizarQuebras(s);
        // This path draws a single line, so newlines turn into blanks before the layout can break
        // at them.
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const Paragrafo par = criarParagrafo(p.font(), s, alEsquerda, 100000);
        const double w = par.maiorLinha();
        double x = r.left();
        // Right wins over centre, and bottom over middle, when both flags are set; the plain path
        // below keeps the same order.
        if (flags & DT_RIGHT)
            x = std::nearbyint(r.left() + r.width() - w);
        else if (flags & DT_CENTER)
            x = std::nearbyint((r.width() - w) / 2) + r.left();
        const int vertical = (flags & DT_BOTTOM) ? vaBase : (flags & DT_VCENTER) ? vaMeio : vaTopo;
        pintarParagrafo(p, par, r, x, vertical);
        return;
    }
    int alinhamento = Qt::TextSingleLine;
    alinhamento |= (flags & DT_RIGHT) ? Qt::AlignRight : (flags & DT_CENTER) ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
    alinhamento |= (flags & DT_BOTTOM)    ? Qt::AlignBottom
                   : (flags & DT_VCENTER) ? Qt::AlignVCenter
                                          : Qt::AlignTop;
    if (p.brush().style() == Qt::SolidPattern) {
        // An opaque text background, as the platform paints it under a solid brush.
        const QRect fundo = p.boundingRect(r, alinhamento, s).intersected(r);
        p.fillRect(fundo, p.brush());
    }
    p.drawText(r, alinhamento, s);
}

// Centres by moving the top of the box, so flags should leave the text at the top. A box 30 high
// with an 18 pixel font starts 6 lower and is 24 high; one only 12 high starts 3 above and is
// stretched to 19.
void DesenharTextoCentrado(QPainter& p, const QString& texto, const QRect& r, quint32 flags)
{
    QRect q = r;
    const int alturaAg = QFontMetrics(p.font()).height();
    q.setTop(r.top() + (r.height() - alturaAg) / 2);
    // At least the font's line: shorter, drawText clips to the box and cuts
    // the accent of a capital ("É") that reaches past the ascent.
    q.setHeight(std::max(r.bottom() - q.top() + 1, int(std::ceil(QFontMetricsF(p.font()).height())) + 1));
    DesenharTexto(p, texto, q, flags);
}

void DesenharTextoQuebrado(QPainter& p, const QString& texto, const QRect& r, int alinhamento,
                           int vertical, int maxLinhas)
{
    if (texto.trimmed().isEmpty() || r.width() <= 0 || r.height() <= 0) return;
    const QFont fonte = p.font();
    // Without a limit, as many whole lines as fit are allowed, and at least one: 50 pixels at 18 a
    // line give 2.
    if (maxLinhas <= 0) maxLinhas = std::max(1, r.height() / AlturaDaLinha(fonte));
    Paragrafo par;
    const QString reduzido =
        limitar(fonte, NormalizarQuebras(texto), r.width(), maxLinhas, alinhamento, nullptr, &par);
    // Same width and alignment as in the call above, so a cut text wraps and aligns like an uncut
    // one.
    if (!par.layout) par = criarParagrafo(fonte, reduzido, alinhamento, r.width());
    pintarParagrafo(p, par, r, r.left(), vertical);
}

} // namespace mesalto::controles
