/*
 * Lays out and paints the card. Each paint measures the fonts, asks DisporFicha for one block per
 * field, and reads the values from the dataset by field name; the setters only store and schedule
 * a repaint.
 */
#include "controles/foundation/ficha.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/campo.h"

#include <QFontMetrics>
#include <QPainter>

namespace mesalto::controles {

// Returns one block per field in the same order, which Pintar relies on when it indexes both by i.
// Example: largura 320, margem 14, vao 16 give columns of (320 - 28 - 16) / 2 = 138, at x 14 and
// 168. With passo 40, two half fields share y 14 and a whole-row field follows at y 54, 292 wide.
QVector<QRect> DisporFicha(const QVector<TCampoFichaC>& campos, int largura, int passo,
                           int margem, int vao)
{
    QVector<QRect> r;
    const int coluna = (largura - 2 * margem - vao) / 2;
    int y = margem;
    bool esquerdaAberta = false;
    for (const TCampoFichaC& c : campos) {
        // Closes a row that holds only a left field; without this the whole-row block would land
        // on top of that field.
        if (c.LinhaInteira && esquerdaAberta) {
            y += passo;
            esquerdaAberta = false;
        }
        const bool direita = !c.LinhaInteira && esquerdaAberta;
        const int x = direita ? margem + coluna + vao : margem;
        const int w = c.LinhaInteira ? largura - 2 * margem : coluna;
        r.append(QRect(x, y, w, passo));
        if (c.LinhaInteira || esquerdaAberta) {
            y += passo;
            esquerdaAberta = false;
        } else {
            esquerdaAberta = true;
        }
    }
    return r;
}

// The card's fields are a plain vector (TCamposFichaC).
TFichaC::TFichaC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;
    resize(controles::Escalar(320), controles::Escalar(200));
}

void TFichaC::SetDataSource(mesalto::dados::ConjuntoDados* ds)
{
    DefinirConjunto(ds);
    Atualizar();
}

void TFichaC::SetCampos(const QVector<TCampoFichaC>& campos)
{
    FCampos = campos;
    Atualizar();
}

// The reference points into the vector, so the next append or SetCampos may invalidate it. The
// repaint is only scheduled, so changes made through it before the event loop runs still show.
TCampoFichaC& TFichaC::Acrescentar(const QString& campo, const QString& titulo, bool linhaInteira)
{
    FCampos.append({campo, titulo, linhaInteira});
    Atualizar();
    return FCampos.last();
}

TColor TFichaC::Cor(int indice) const
{
    return indice >= 0 && indice < 3 ? FCores[indice] : clDefault;
}

void TFichaC::SetCor(int indice, TColor cor)
{
    if (indice < 0 || indice >= 3) return;
    FCores[indice] = cor;
    Atualizar();
}

QString TFichaC::ValorDoCampo(const QString& nome) const
{
    const auto* ds = DataSet();
    if (!ds) return {};
    const auto* campo = ds->FindField(nome);
    return campo ? campo->DisplayText() : QString();
}

void TFichaC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    Atualizar();
}

void TFichaC::Pintar(QPainter& p)
{
    // The palette is consulted at each paint, so an unset colour follows a palette change at the
    // next repaint.
    auto cor = [this](int i, TColor padrao) { return FCores[i] == clDefault ? padrao : FCores[i]; };
    PreencherRetangulo(p, rect(), cor(2, Paleta.Superficie));
    if (FCampos.isEmpty()) return;
    QFont fTitulo = font();
    QFont fValor = fTitulo;
    fValor.setBold(true);
    const int hT = QFontMetrics(fTitulo).size(Qt::TextSingleLine, QStringLiteral("Ay")).height();
    const int hV = QFontMetrics(fValor).size(Qt::TextSingleLine, QStringLiteral("Ay")).height();
    const int vaoValor = controles::Escalar(2);
    // Of the 10 units added to the two text heights, 2 separate title from value and 8 are left as
    // space before the next row.
    const QVector<QRect> blocos =
        DisporFicha(FCampos, width(), hT + hV + controles::Escalar(10), controles::Escalar(14), controles::Escalar(16));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < FCampos.size(); ++i) {
        const TCampoFichaC& c = FCampos[i];
        const QRect& b = blocos[i];
        p.setFont(fTitulo);
        p.setPen(ParaQColor(cor(0, Paleta.TextoMuted)));
        DesenharTexto(p, c.Titulo.isEmpty() ? c.Campo : c.Titulo, QRect(b.x(), b.y(), b.width(), hT));
        p.setFont(fValor);
        p.setPen(ParaQColor(cor(1, Paleta.Texto)));
        DesenharTexto(p, ValorDoCampo(c.Campo), QRect(b.x(), b.y() + hT + vaoValor, b.width(), hV));
    }
}

} // namespace mesalto::controles
