/*
 * Keeps a list of typed text lines and paints the ones inside the scroll window. Changes to text,
 * type or measures go through AtualizarResumo, which drops the cached tops, computes the content
 * height again and repaints. The tops array serves layout, hit testing and painting alike, so the
 * height a line is measured at is the height it is drawn at. A refill starts with Comecar, adds
 * lines and ends with Terminar; while the counter between them is above zero AtualizarResumo
 * returns at once.
 */
#include "controles/cards/resumo.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QPainter>
#include <algorithm>

namespace mesalto::controles {

// Gives one entry more than there are lines, so that line i spans topos[i] to topos[i + 1], the
// last one included. Heights 22 and 22 with margin 8 give 8, 30, 52; no lines give just the
// margin.
QVector<int> ToposDoResumo(const QVector<int>& alturas, int margem)
{
    QVector<int> topos;
    topos.reserve(alturas.size() + 1);
    int y = margem;
    for (int h : alturas) {
        topos.append(y);
        y += h;
    }
    topos.append(y);
    return topos;
}

int LinhaNosTopos(const QVector<int>& topos, int y)
{
    const int n = int(topos.size()) - 1;
    if (n <= 0) return 0;
    // The first line whose bottom (topos[i + 1]) is past y.
    const auto it = std::upper_bound(topos.begin() + 1, topos.end(), y);
    // With tops 8, 30, 52, y = 29 gives 0, y = 30 gives 1 and y = 52 gives 2, the count. A y
    // inside the top margin gives 0.
    return int(it - (topos.begin() + 1));
}

QString SinalDoResumo(TTipoLinhaResumoC tipo)
{
    switch (tipo) {
    case lrNovo: return QStringLiteral("+");
    case lrPendente: return QStringLiteral("!");
    case lrMantido: return QStringLiteral(">");
    case lrRemovido: return QString(QChar(0x2212));
    default: return {};
    }
}

// ---------------------------------------------------------------- line

void TLinhaResumoC::setTipo(TTipoLinhaResumoC v)
{
    if (FTipo == v || v > lrSeparador) return;
    FTipo = v;
    FDono->AtualizarResumo();
}

void TLinhaResumoC::setTexto(const QString& v)
{
    if (FTexto == v) return;
    FTexto = v;
    FDono->AtualizarResumo();
}

void TLinhaResumoC::setCor(TColor v)
{
    if (FCor == v) return;
    FCor = v;
    FDono->AtualizarResumo();
}

// ---------------------------------------------------------------- panel

TResumoC::TResumoC(QWidget* parent) : TAreaRolavelC(parent)
{
    resize(320, 200);
    FFonteLinha.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.Texto);
    FFonteTitulo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, true, false, Paleta.Acento);
    setTextoVazio(TextoVazioPadrao());
}

// From here on AtualizarResumo does nothing, so no layout or repaint runs while the lines are
// being destroyed.
TResumoC::~TResumoC() { FDestruindo = true; }

QString TResumoC::TextoVazioPadrao() const { return QStringLiteral("Nada a resumir"); }

void TResumoC::Comecar()
{
    // A counter, not a flag, so refills can nest and layout waits for the outermost Terminar.
    // Clearing destroys the lines, so pointers returned earlier by Acrescentar become invalid.
    ++FAtualizando;
    FLinhas.clear();
}

void TResumoC::Terminar()
{
    // Without a matching Comecar the counter stays at 0 and the call still lays out and scrolls to
    // the top.
    if (FAtualizando > 0) --FAtualizando;
    AtualizarResumo();
    RolarPara(0);
}

void TResumoC::Limpar()
{
    FLinhas.clear();
    AtualizarResumo();
}

// The line collection (TLinhasResumoC).
TLinhaResumoC* TResumoC::Acrescentar(TTipoLinhaResumoC tipo, const QString& texto)
{
    // The list owns the line. The returned pointer survives later additions, since the vector
    // moves only the unique_ptr. The fields are written directly because the setters would each
    // trigger a layout of their own.
    auto* l = new TLinhaResumoC(this);
    l->FTipo = tipo;
    l->FTexto = texto;
    FLinhas.emplace_back(l);
    AtualizarResumo();
    return l;
}

TLinhaResumoC* TResumoC::Linha(int i) const
{
    return i >= 0 && i < Quantidade() ? FLinhas[size_t(i)].get() : nullptr;
}

int TResumoC::Contar(TTipoLinhaResumoC tipo) const
{
    return int(std::count_if(FLinhas.begin(), FLinhas.end(), [tipo](const auto& l) { return l->FTipo == tipo; }));
}

// A value outside the range is ignored, not clamped: setAlturaLinha(7) leaves the height as it
// was.
#define RESUMO_FAIXA(nome, campo, minimo, maximo)                                                  \
    void TResumoC::set##nome(int v)                                                                \
    {                                                                                              \
        if (v < (minimo) || v > (maximo) || v == campo) return;                                    \
        campo = v;                                                                                 \
        AtualizarResumo();                                                                         \
    }
RESUMO_FAIXA(AlturaLinha, FAlturaLinha, 8, 200)
RESUMO_FAIXA(Margem, FMargem, 0, 100)
RESUMO_FAIXA(RecuoTexto, FRecuoTexto, 0, 200)
#undef RESUMO_FAIXA

void TResumoC::setQuebrarLinha(bool v)
{
    if (v == FQuebrarLinha) return;
    FQuebrarLinha = v;
    AtualizarResumo();
}

void TResumoC::setMostrarSinal(bool v)
{
    if (v == FMostrarSinal) return;
    FMostrarSinal = v;
    // A repaint is enough, because the text indent is kept whether or not the sign is shown.
    update();
}

void TResumoC::setFonteLinha(const QFont& f)
{
    FFonteLinha.setFonte(f);
    AtualizarResumo();
}

void TResumoC::setFonteTitulo(const QFont& f)
{
    FFonteTitulo.setFonte(f);
    AtualizarResumo();
}

TColor TResumoC::CorDoTipo(int indice) const
{
    return indice >= 0 && indice < 4 ? FCores[indice] : clDefault;
}

void TResumoC::setCorDoTipo(int indice, TColor c)
{
    if (indice < 0 || indice >= 4 || FCores[indice] == c) return;
    FCores[indice] = c;
    update();
}

void TResumoC::AtualizarResumo()
{
    // The tops must be invalidated before AlturaIdeal runs, or it would answer the height of the
    // old layout.
    if (FDestruindo || FAtualizando > 0) return;
    FToposValidos = false;
    AtualizarAlturaConteudo(AlturaIdeal());
    update();
}

int TResumoC::LarguraDoTexto(const TLinhaResumoC& l) const
{
    // Must match the text rectangle built in DesenharLinha, or wrapped lines would be measured at
    // another width than they are drawn. A usable width of 320 with margin 8 and indent 16 leaves
    // 304 for a title and 288 for other lines.
    int w = LarguraUtil() - 2 * FMargem;
    if (l.FTipo != lrTitulo) w -= FRecuoTexto;
    return std::max(w, 1);
}

int TResumoC::AlturaDaLinha(int i) const
{
    const TLinhaResumoC* l = Linha(i);
    if (!FQuebrarLinha || !l || l->FTipo == lrSeparador || l->FTexto.isEmpty()) return FAlturaLinha;
    const QFont& f = l->FTipo == lrTitulo ? FFonteTitulo.fonte() : FFonteLinha.fonte();
    // Wrapped text can make a line taller than FAlturaLinha but never shorter.
    return std::max(MedirTextoQuebrado(f, l->FTexto, LarguraDoTexto(*l), 0).Altura, FAlturaLinha);
}

void TResumoC::CalcularTopos()
{
    QVector<int> alturas;
    alturas.reserve(Quantidade());
    for (int i = 0; i < Quantidade(); ++i) alturas.append(AlturaDaLinha(i));
    FTopos = ToposDoResumo(alturas, FMargem);
    FToposValidos = true;
}

int TResumoC::TopoDaLinha(int i)
{
    if (!FToposValidos) CalcularTopos();
    if (i < 0) return FMargem;
    // An index past the end is clamped to the extra last entry, the end of the last line;
    // AlturaIdeal relies on this.
    return FTopos[std::min(i, Quantidade())];
}

int TResumoC::AlturaIdeal() { return TopoDaLinha(Quantidade()) + FMargem; }

int TResumoC::LinhaEm(int y)
{
    if (!FToposValidos) CalcularTopos();
    return LinhaNosTopos(FTopos, y);
}

TColor TResumoC::CorDaLinha(const TLinhaResumoC& l) const
{
    // The line's own colour wins, then the one set for its type, then the palette's. Titles take
    // theirs from the title font.
    if (l.FCor != clDefault) return l.FCor;
    auto ou = [](TColor c, TColor padrao) { return c == clDefault ? padrao : c; };
    switch (l.FTipo) {
    case lrTitulo: return FFonteTitulo.cor();
    case lrNovo: return ou(FCores[0], Paleta.Sucesso);
    case lrPendente: return ou(FCores[1], Paleta.Alerta);
    case lrMantido: return ou(FCores[2], Paleta.Texto);
    case lrRemovido: return ou(FCores[3], Paleta.Erro);
    default: return Paleta.TextoMuted;
    }
}

void TResumoC::DesenharConteudo(QPainter& p, const QRect& janela)
{
    if (FLinhas.empty() || FAlturaLinha <= 0) return;
    // LinhaEm also rebuilds stale tops, so it has to come before FTopos is read below. It answers
    // the count when the window starts below the last line.
    const int primeira = LinhaEm(janela.top());
    if (primeira >= Quantidade()) return;
    const int ultima = std::min(LinhaEm(janela.bottom()), Quantidade() - 1);
    for (int i = primeira; i <= ultima; ++i) {
        const QRect r(0, FTopos[i], LarguraUtil(), FTopos[i + 1] - FTopos[i]);
        DesenharLinha(p, TelaDe(r), *FLinhas[size_t(i)]);
    }
}

void TResumoC::DesenharLinha(QPainter& p, const QRect& r, const TLinhaResumoC& l)
{
    if (l.FTipo == lrSeparador) {
        PreencherRetangulo(p, QRect(r.left() + FMargem, r.top() + r.height() / 2, r.width() - 2 * FMargem, 1),
                           Paleta.Separador);
        return;
    }
    const bool titulo = l.FTipo == lrTitulo;
    QFont f = titulo ? FFonteTitulo.fonte() : FFonteLinha.fonte();
    p.setPen(ParaQColor(CorDaLinha(l)));
    p.setBrush(Qt::NoBrush);
    QRect rt(r.left() + FMargem, r.top(), r.width() - 2 * FMargem, r.height());
    if (!titulo) {
        const QString sinal = SinalDoResumo(l.FTipo);
        if (FMostrarSinal && !sinal.isEmpty()) {
            QFont negrito = f;
            negrito.setBold(true);
            p.setFont(negrito);
            DesenharTexto(p, sinal, QRect(rt.left(), r.top(), FRecuoTexto, r.height()), DT_LEFT);
        }
        // Indented even when no sign is drawn, so neutral lines align with marked ones.
        rt.setLeft(rt.left() + FRecuoTexto);
    }
    p.setFont(f);
    if (FQuebrarLinha) DesenharTextoQuebrado(p, l.FTexto, rt, alEsquerda, vaTopo, 0);
    else DesenharTexto(p, l.FTexto, rt, DT_LEFT);
}

void TResumoC::Escalar(int m, int d)
{
    TAreaRolavelC::Escalar(m, d);
    EscalarMedida(FAlturaLinha, m, d);
    EscalarMedida(FMargem, m, d);
    EscalarMedida(FRecuoTexto, m, d);
    // Cleared here as well because AtualizarResumo returns early during a refill, which would
    // leave tops from the old scale marked as valid.
    FToposValidos = false;
    EscalarFonte(&FFonteLinha, m, d);
    EscalarFonte(&FFonteTitulo, m, d);
    AtualizarResumo();
}

void TResumoC::resizeEvent(QResizeEvent* e)
{
    TAreaRolavelC::resizeEvent(e);
    // Only wrapped lines depend on the width.
    if (FQuebrarLinha) AtualizarResumo();
}

} // namespace mesalto::controles
