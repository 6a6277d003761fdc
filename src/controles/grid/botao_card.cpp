/*
 * Draws a push button inside a card and tracks its hover and press. Mouse events set two flags,
 * EstadoDoBotao reduces them to one state, and PintarCard hands that state to the shared painter
 * with the caption, glyph and colours. LarguraIdeal measures the same Conteudo that is painted, so
 * both work from the same text and glyph.
 */
#include "controles/grid/botao_card.h"

#include "controles/cards/card_contexto.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

TBotaoCardC::TBotaoCardC(QWidget* parent)
    : TControleDeCardC(parent), FGlifo(this, [this](QObject*) { update(); })
{
    FFonteBotao.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
    FGlifo.setOpcoesPngDesabilitado({TOpcaoImagemC::oiEsmaecer, TOpcaoImagemC::oiTonsDeCinza});
    resize(28, 24);
}

void TBotaoCardC::SetTexto(const QString& t)
{
    if (t == FTexto) return;
    FTexto = t;
    update();
}

void TBotaoCardC::SetEstilo(TEstiloBotaoC e)
{
    if (e == FEstilo) return;
    FEstilo = e;
    update();
}

void TBotaoCardC::SetCorAcento(TColor c)
{
    if (c == FCorAcento) return;
    FCorAcento = c;
    update();
}

void TBotaoCardC::SetCorFundo(TColor c)
{
    if (c == FCorFundo) return;
    FCorFundo = c;
    update();
}

void TBotaoCardC::SetRaioCanto(int v)
{
    // -1 is the lowest value accepted: a call with -2 is dropped and the old radius stays.
    if (v < -1 || v == FRaioCanto) return;
    FRaioCanto = v;
    update();
}

void TBotaoCardC::SetFonteBotao(const QFont& f)
{
    FFonteBotao.setFonte(f);
    update();
}

TConteudoBotaoC TBotaoCardC::Conteudo() const
{
    TConteudoBotaoC c = ConteudoBotao(FTexto, icNenhum, &FFonteBotao.fonte());
    FGlifo.AplicarEm(c, height(), 0);
    return c;
}

int TBotaoCardC::LarguraIdeal() const { return LarguraIdealBotao(Conteudo()); }

quint8 TBotaoCardC::EstadoDoBotao() const
{
    // The order of the tests matters. Disabled wins over the rest, and during list painting the
    // mouse flags are skipped: they belong to the one template, so otherwise a hover would show on
    // each card drawn from it.
    if (!isEnabled()) return evDesabilitado;
    if (ListaEmPintura) return evNormal;
    if (FPressionado) return evPressionado;
    return FSobMouse ? evHover : evNormal;
}

void TBotaoCardC::PintarCard(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const TConteudoBotaoC c = Conteudo();
    DesenharBotao(p, rect(), c, FEstilo, EstadoDoBotao(), FCorAcento, FRaioCanto, 0, FCorFundo,
                  TControleDeCardC::CorDeFundo());
}

void TBotaoCardC::mousePressEvent(QMouseEvent* e)
{
    TControleDeCardC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    FPressionado = true;
    IniciarGesto(int(e->position().x()), int(e->position().y()));
    update();
}

void TBotaoCardC::mouseMoveEvent(QMouseEvent* e)
{
    TControleDeCardC::mouseMoveEvent(e);
    MoverGesto(e->buttons(), int(e->position().x()), int(e->position().y()));
}

void TBotaoCardC::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // The press ends before the base class handles the release, so whatever runs from there
        // already finds the button up.
        FPressionado = false;
        TerminarGesto();
        update();
    }
    TControleDeCardC::mouseReleaseEvent(e);
}

void TBotaoCardC::enterEvent(QEnterEvent* e)
{
    TControleDeCardC::enterEvent(e);
    FSobMouse = true;
    update();
}

void TBotaoCardC::leaveEvent(QEvent* e)
{
    TControleDeCardC::leaveEvent(e);
    // Leaving drops the press as well; on return the button shows hover, since only a new left
    // press sets that flag.
    FSobMouse = FPressionado = false;
    update();
}

void TBotaoCardC::changeEvent(QEvent* e)
{
    TControleDeCardC::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) update();
}

void TBotaoCardC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    EscalarFonte(&FFonteBotao, m, d);
    FGlifo.Escalar(m, d);
    EscalarMedida(FRaioCanto, m, d);
}

} // namespace mesalto::controles
