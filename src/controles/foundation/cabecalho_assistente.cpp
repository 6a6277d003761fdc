/*
 * Draws a wizard's header band and turns mouse presses on it into callbacks. Setters store a value
 * and call update(); Pintar then lays the band out from the stored fields, reserving the step
 * row's width at the right and giving the texts what is left. PintarPassos records the circles in
 * FAreasPasso, which mousePressEvent tests later, so clicks follow what was last painted. The
 * picture stays in the TCacheImagensC: PedirImagem has it loaded and Pintar looks it up, both at
 * the side LadoMiniatura computes.
 */
#include "controles/foundation/cabecalho_assistente.h"

#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/vazio.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// A rectangle from its edges, right and bottom exclusive.
QRect Ret(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }
// clDefault stands for "use the theme"; it is resolved while painting, so the field itself keeps
// clDefault.
TColor Ou(TColor c, TColor padrao) { return c == clDefault ? padrao : c; }
} // namespace

TWizardHeaderC::TWizardHeaderC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;
    FFonteEyebrow.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, false, false, Paleta.AcentoClaro);
    FFonteTitulo.Padrao(Paleta.Fonte, Paleta.TamanhoTituloTela, true, false, clWhite);
    // No colour of its own: PintarPassos sets the pen from the state of the step.
    FFontePasso.Padrao(Paleta.Fonte, Paleta.TamanhoMiudo, false, false, clDefault);
    FCor = Paleta.Acento;
    resize(width(), 72);
}

TWizardHeaderC::~TWizardHeaderC() = default;

// For plain properties only: an unchanged value costs no repaint. Setters that clamp, refuse or
// request the image are written out below.
#define MESALTO_SETTER(nome, tipo, campo)                                                          \
    void TWizardHeaderC::nome(tipo v)                                                              \
    {                                                                                              \
        if (campo == v) return;                                                                    \
        campo = v;                                                                                 \
        update();                                                                                  \
    }
MESALTO_SETTER(setEyebrow, const QString&, FEyebrow)
MESALTO_SETTER(setTitulo, const QString&, FTitulo)
MESALTO_SETTER(setLadoImagem, int, FLadoImagem)
MESALTO_SETTER(setCorConcluido, TColor, FCorConcluido)
MESALTO_SETTER(setCorInativo, TColor, FCorInativo)
MESALTO_SETTER(setCorLinha, TColor, FCorLinha)
MESALTO_SETTER(setMostrarRotuloPasso, bool, FMostrarRotuloPasso)
MESALTO_SETTER(setCor, TColor, FCor)
#undef MESALTO_SETTER

void TWizardHeaderC::setImagens(TCacheImagensC* v)
{
    FImagens = v;
    PedirImagem();
    update();
}

void TWizardHeaderC::setChaveImagem(const QString& v)
{
    if (FChaveImagem == v) return;
    FChaveImagem = v;
    PedirImagem();
    update();
}

void TWizardHeaderC::setPassos(const QStringList& v)
{
    FPassos = v;
    Mudou();
}

// A shorter list pulls the active step back: with step 4 active, a new list of 3 gives 2. An empty
// list leaves the index alone, so a step chosen before the list is set survives until then.
void TWizardHeaderC::Mudou()
{
    if (!FPassos.isEmpty() && FPassoAtivo > FPassos.size() - 1) FPassoAtivo = int(FPassos.size()) - 1;
    update();
}

void TWizardHeaderC::setPassoAtivo(int v)
{
    if (v < 0) v = 0;
    if (!FPassos.isEmpty() && v > FPassos.size() - 1) v = int(FPassos.size()) - 1;
    if (v == FPassoAtivo) return;
    FPassoAtivo = v;
    update();
}

// When enlarging both measures, set the diameter first: setLarguraPasso checks against the current
// diameter and silently refuses a width too small for it.
void TWizardHeaderC::setDiametroPasso(int v)
{
    if (v < 8 || v == FDiametroPasso) return;
    FDiametroPasso = v;
    if (FLarguraPasso < v + 8) FLarguraPasso = v + 8;
    update();
}

void TWizardHeaderC::setLarguraPasso(int v)
{
    if (v < FDiametroPasso + 8 || v == FLarguraPasso) return;
    FLarguraPasso = v;
    update();
}

void TWizardHeaderC::setRecuo(int v)
{
    if (v < 0 || v == FRecuo) return;
    FRecuo = v;
    update();
}

// With no steps the limit is -1, so this returns false. Moving does not raise OnPassoClick; the
// caller learns of it from the result.
bool TWizardHeaderC::Avancar()
{
    if (FPassoAtivo >= FPassos.size() - 1) return false;
    setPassoAtivo(FPassoAtivo + 1);
    return true;
}

bool TWizardHeaderC::Voltar()
{
    if (FPassoAtivo <= 0) return false;
    setPassoAtivo(FPassoAtivo - 1);
    return true;
}

bool TWizardHeaderC::UltimoPasso() const { return FPassos.isEmpty() || FPassoAtivo >= FPassos.size() - 1; }

// Rounds down to a multiple of 8, at least 8. The cache keeps images per side, so small height
// changes reuse one entry: at factor 1 a height of 72 gives 48, and 77 gives 53, then also 48.
int TWizardHeaderC::LadoMiniatura() const
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    // Qualified because the member Escalar(m, d) hides the free function of that name.
    int lado = FLadoImagem > 0 ? FLadoImagem : height() - mesalto::controles::Escalar(24);
    lado = lado / 8 * 8;
    return lado > 0 ? lado : 8;
}

// An empty rectangle means no picture: Pintar starts the text at FRecuo, and mousePressEvent finds
// no point inside it.
QRect TWizardHeaderC::RetanguloImagem() const
{
    if (!FImagens || FChaveImagem.isEmpty()) return {};
    const int lado = LadoMiniatura();
    return QRect(FRecuo, (height() - lado) / 2, lado, lado);
}

// The cache may run its loader inside Garantir, before this returns, or only queue the key when it
// loads in pieces.
void TWizardHeaderC::PedirImagem()
{
    if (FImagens && !FChaveImagem.isEmpty()) FImagens->Garantir({FChaveImagem}, LadoMiniatura());
    update();
}

void TWizardHeaderC::Escalar(int m, int d)
{
    EscalarMedida(FDiametroPasso, m, d);
    EscalarMedida(FLarguraPasso, m, d);
    EscalarMedida(FRecuo, m, d);
    EscalarMedida(FLadoImagem, m, d);
    EscalarFonte(&FFonteTitulo, m, d);
    EscalarFonte(&FFonteEyebrow, m, d);
    EscalarFonte(&FFontePasso, m, d);
}

void TWizardHeaderC::Pintar(QPainter& p)
{
    using mesalto::controles::Escalar;
    const QRect c = rect();
    PreencherRetangulo(p, c, FCor);

    const int he = QFontMetrics(FFonteEyebrow.fonte()).height();
    const int a = FEyebrow.isEmpty() ? 0 : he + Escalar(3);
    const int ht = QFontMetrics(FFonteTitulo.fonte()).height();
    const int b = FTitulo.isEmpty() ? 0 : ht;
    // Centres eyebrow and title as one block; an empty text takes no height. If the fonts are too
    // tall for the band, the minimum top margin makes them overflow below rather than above.
    int y = std::max(c.top() + (c.height() - a - b) / 2, c.top() + Escalar(4));

    const QRect img = RetanguloImagem();
    if (!img.isEmpty()) {
        // The cache may answer with another side than the one asked for, hence the proportional
        // fit. Until an image is there, an illustration holds its place.
        const TPngImage* png = FImagens->ImagemDe(FChaveImagem, LadoMiniatura());
        if (png && !png->vazia())
            DesenharPng(p, png, RetanguloProporcional(png, img), {});
        else
            DesenharIlustracaoVazio(p, img.center().x(), img.center().y(),
                                    std::max((img.width() - Escalar(12)) / 2, Escalar(6)), Paleta.AcentoBorda);
    }

    const int n = int(FPassos.size());
    // Distance between circle starts times the gaps, plus one circle: 3 steps at 104 and 24 take 2
    // * 104 + 24 = 232.
    const int w = n == 0 ? 0 : (n - 1) * FLarguraPasso + FDiametroPasso;
    const int x = img.isEmpty() ? c.left() + FRecuo : img.left() + img.width() + Escalar(14);
    // QRect::right() is the last pixel inside, so + 1 gives the exclusive edge. In a band 800 wide
    // with those 3 steps at factor 1, the text ends at 800 - 20 - 256 = 524.
    const int direita = c.right() + 1 - FRecuo - (w > 0 ? w + Escalar(24) : 0);

    p.setBrush(Qt::NoBrush);
    if (a > 0) {
        p.setFont(FFonteEyebrow.fonte());
        p.setPen(ParaQColor(FFonteEyebrow.cor()));
        DesenharTexto(p, FEyebrow.toUpper(), Ret(x, y, direita, y + a), DT_LEFT);
    }
    y += a;
    if (b > 0) {
        p.setFont(FFonteTitulo.fonte());
        p.setPen(ParaQColor(FFonteTitulo.cor()));
        DesenharTexto(p, FTitulo, Ret(x, y, direita, y + b), DT_LEFT);
    }

    if (n == 0) {
        // Otherwise circles of an earlier paint would still answer clicks.
        FAreasPasso.clear();
        return;
    }
    PintarPassos(p, Ret(c.right() + 1 - FRecuo - w, c.top(), c.right() + 1 - FRecuo, c.bottom() + 1));
}

void TWizardHeaderC::PintarPassos(QPainter& p, const QRect& s)
{
    using mesalto::controles::Escalar;
    const int d = FDiametroPasso;
    // The caption needs room below, so the circle moves up: in a band of 72 with d = 24, y is 24
    // without captions and 17 with them.
    int y = (s.top() + s.bottom() + 1 - d) / 2;
    if (FMostrarRotuloPasso) y -= Escalar(7);
    y = std::max(y, s.top());
    const int n = int(FPassos.size());
    FAreasPasso.resize(n);
    const TColor concluido = Ou(FCorConcluido, Paleta.Sucesso);
    const TColor inativo = Ou(FCorInativo, Paleta.AcentoClaro);
    const TColor linha = Ou(FCorLinha, Paleta.AcentoBorda);
    QFont fonteNumero = FFontePasso.fonte();
    fonteNumero.setBold(true);
    for (int i = 0; i < n; ++i) {
        const int x = s.left() + i * FLarguraPasso;
        const bool feito = i < FPassoAtivo;
        const bool ativo = i == FPassoAtivo;
        const QRect circulo(x, y, d, d);
        FAreasPasso[i] = circulo;
        // The line to the next circle takes the colour of the step it leaves, and is at least 2
        // pixels thick at any scale.
        if (i < n - 1) {
            const int meia = std::max(Escalar(2) / 2, 1);
            const int cy = y + d / 2;
            PreencherRetangulo(p, Ret(x + d + Escalar(2), cy - meia, x + FLarguraPasso - Escalar(2), cy + meia),
                               feito ? concluido : linha);
        }
        // A pending circle is filled with the band's own colour, so only its outline and number
        // stand out.
        PreencherCirculo(p, x, y, d, feito ? concluido : ativo ? clWhite : FCor);
        if (!feito && !ativo) DesenharBordaArredondada(p, circulo, d / 2, inativo, 1, false);
        if (feito) {
            DesenharMarcaCheck(p, Ret(x + d / 4, y + d * 32 / 100, x + d * 75 / 100, y + d * 68 / 100), clWhite,
                               2 * FatorGlobal());
        } else {
            p.setFont(fonteNumero);
            p.setPen(ParaQColor(ativo ? FCor : inativo));
            DesenharTextoCentrado(p, QString::number(i + 1), circulo, DT_CENTER);
        }
        if (FMostrarRotuloPasso) {
            // Half the caption width, centred on the circle: at 104 it is 49, which leaves 6
            // pixels between neighbouring captions.
            const int h = (FLarguraPasso - Escalar(6)) / 2;
            p.setFont(FFontePasso.fonte());
            p.setPen(ParaQColor(ativo ? clWhite : inativo));
            DesenharTexto(p, FPassos.at(i), Ret(x + d / 2 - h, y + d + Escalar(4), x + d / 2 + h, y + d + Escalar(20)),
                          DT_CENTER);
        }
    }
}

// The picture is tested before the steps. A step click only reports the index; changing the active
// step is up to the handler. Nothing here touches a member after a handler has run.
void TWizardHeaderC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    if (OnClickImagem && RetanguloImagem().contains(pt)) {
        OnClickImagem(this);
        return;
    }
    if (!OnPassoClick) return;
    for (int i = 0; i < FAreasPasso.size(); ++i)
        if (FAreasPasso[i].contains(pt)) {
            // The list may have shrunk since the last paint, which leaves more circles than steps.
            if (i < FPassos.size()) OnPassoClick(this, i);
            return;
        }
}

} // namespace mesalto::controles
