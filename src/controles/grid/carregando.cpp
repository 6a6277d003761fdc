/*
 * Turns a clock reading into a spinner phase and paints it, both in the widget and in a frame
 * painter handed to the on-duty watcher. While turning, FOrigem holds the truth and the phase is
 * computed from it; while stopped, FFase does, and AtualizarGiro converts one into the other at
 * each switch. Activation, show, hide and enable changes all go through AtualizarGiro, which also
 * subscribes to the animation clock and takes or drops the watcher token. Every paint passes its
 * colours and square on to the watcher, so both draw the same picture from the same origin.
 */
#include "controles/grid/carregando.h"

#include "controles/foundation/animacao.h"
#include "controles/foundation/carregando.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace mesalto::controles {

double FaseCarregando(qint64 origem, qint64 agora)
{
    // The C++ remainder keeps the sign of the dividend, so a clock time before the origin needs
    // one turn added: origin 1000 and now 900 give -100, then 860, a phase of about 0.896.
    qint64 r = (agora - origem) % VoltaCarregandoMs;
    if (r < 0) r += VoltaCarregandoMs;
    return double(r) / VoltaCarregandoMs;
}

QRect QuadradoCarregando(int largura, int altura, int faixaTexto)
{
    // The largest square that fits above the caption: 100 x 60 with a band of 20 gives a side of
    // 40 at (30, 0).
    int s = std::min(largura, altura - faixaTexto);
    if (s < 4) s = std::max(4, std::min(largura, altura));
    return QRect((largura - s) / 2, (altura - faixaTexto - s) / 2, s, s);
}

// Uses its const copies and the time passed in, nothing of the widget, so a frame can be drawn
// while the GUI thread is stuck.
void TQuadroCarregandoC::Desenhar(QPainter& p, const QRect& r, qint64 agora)
{
    const double fase = FaseCarregando(FOrigem, agora);
    switch (FEstilo) {
    case ccGiro: DesenharSpinnerGiroSk(p, r, fase, FCor, FFundo, 10); break;
    case ccAnel: DesenharSpinnerAnelSk(p, r, fase, FCor, FTrilha); break;
    case ccPontos: DesenharSpinnerPontosSk(p, r, fase, FCor, FFundo); break;
    }
}

TCarregandoC::TCarregandoC(QWidget* parent) : TControleJanelaC(parent)
{
    setRepintarNoHover(false);
    resize(mesalto::controles::Escalar(48), mesalto::controles::Escalar(48));
}

TCarregandoC::~TCarregandoC()
{
    // Set first: it makes AtualizarGiro refuse to start again if it is reached during the teardown
    // below.
    FDestruindo = true;
    SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TCarregandoC::Passo));
    FGirando = false;
    DesligarPlantao();
}

void TCarregandoC::SetEstilo(TEstiloCarregandoC e)
{
    if (e == FEstilo) return;
    FEstilo = e;
    // The watcher's painter is not touched here; the repaint reaches AtualizarQuadro, where the
    // changed key replaces it.
    update();
}

void TCarregandoC::SetCor(TColor c)
{
    if (c == FCor) return;
    FCor = c;
    update();
}

void TCarregandoC::SetCorTrilha(TColor c)
{
    if (c == FCorTrilha) return;
    FCorTrilha = c;
    update();
}

void TCarregandoC::SetAtivo(bool b)
{
    if (b == FAtivo) return;
    FAtivo = b;
    AtualizarGiro();
}

void TCarregandoC::SetTexto(const QString& t)
{
    if (t == FTexto) return;
    FTexto = t;
    update();
}

double TCarregandoC::Fase() const
{
    return FGirando ? FaseCarregando(FOrigem, MilissegundosDecorridos()) : FFase;
}

void TCarregandoC::SetFase(double x)
{
    // Keeps the fraction, also below zero: 1.25 gives 0.25 and -0.25 gives 0.75. A tiny negative
    // can round up to exactly 1, hence the next line.
    double f = x - std::floor(x);
    if (f >= 1) f = 0;
    if (f == FFase && !FGirando) return;
    FFase = f;
    // Moves the start back so that the running clock yields f now: 0.25 puts the origin 240 ms
    // ago.
    if (FGirando) FOrigem = MilissegundosDecorridos() - std::llround(f * VoltaCarregandoMs);
    update();
}

bool TCarregandoC::Passo(qint64)
{
    update();
    return true;
}

void TCarregandoC::AtualizarGiro()
{
    const bool deve = FAtivo && isVisible() && isEnabled() && !FDestruindo;
    if (deve != FGirando) {
        if (deve) {
            FOrigem = MilissegundosDecorridos() - std::llround(FFase * VoltaCarregandoMs);
            // Must be set before LigarPlantao, which returns at once when not turning.
            FGirando = true;
            InscreverAnimacao(TPassoDeAnimacaoC::De(this, &TCarregandoC::Passo));
            LigarPlantao();
        } else {
            FFase = FaseCarregando(FOrigem, MilissegundosDecorridos());
            FGirando = false;
            SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TCarregandoC::Passo));
            DesligarPlantao();
        }
    }
    update();
}

void TCarregandoC::LigarPlantao()
{
    if (!FGirando || FPlantao) return;
    FPlantao = std::make_unique<TFichaDePlantaoC>(this);
    FChaveQuadro.clear();
    // The painter goes at once: a caller that shows the spinner and blocks
    // right away gives it no paint before the block.
    AtualizarQuadro(Quadrado(), CorDeFundo(), CorEfetiva(), CorDaTrilha());
    update();
}

// The key covers all the painter copies, so a change builds a new object instead of altering one
// the watcher may be using. The square is not in the key and is passed on each call.
void TCarregandoC::AtualizarQuadro(const QRect& q, TColor fundo, TColor cor, TColor trilha)
{
    if (!FPlantao) return;
    const QString chave =
        QStringLiteral("%1|%2|%3|%4|%5").arg(int(FEstilo)).arg(cor).arg(trilha).arg(fundo).arg(FOrigem);
    if (chave != FChaveQuadro) {
        FQuadro = std::make_shared<TQuadroCarregandoC>(FEstilo, cor, trilha, fundo, FOrigem);
        FChaveQuadro = chave;
    }
    FPlantao->Atualizar(q, fundo, FQuadro);
}

void TCarregandoC::DesligarPlantao()
{
    FPlantao.reset();
    FQuadro.reset();
    FChaveQuadro.clear();
}

void TCarregandoC::showEvent(QShowEvent* e)
{
    TControleJanelaC::showEvent(e);
    AtualizarGiro();
}

// Qt still reports a minimised window's widgets as visible, so minimising alone does not stop the
// turning.
void TCarregandoC::hideEvent(QHideEvent* e)
{
    TControleJanelaC::hideEvent(e);
    AtualizarGiro();
}

void TCarregandoC::changeEvent(QEvent* e)
{
    TControleJanelaC::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) AtualizarGiro();
}

TColor TCarregandoC::CorDeFundo() const
{
    TColor c = clNone;
    if (parentWidget()) c = DeQColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
    else c = DeQColor(palette().color(backgroundRole()));
    return c == clNone ? Paleta.Superficie : c;
}

TColor TCarregandoC::CorDaTrilha() const
{
    return FCorTrilha != clDefault ? FCorTrilha : MisturarCores(CorEfetiva(), CorDeFundo(), 0.85);
}

int TCarregandoC::FaixaTexto() const
{
    // "Ay" has both an ascender and a descender, so the band keeps its height whatever the caption
    // says.
    return FTexto.isEmpty() ? 0 : QFontMetrics(font()).boundingRect(QStringLiteral("Ay")).height()
                                      + mesalto::controles::Escalar(6);
}

QRect TCarregandoC::Quadrado() const { return QuadradoCarregando(width(), height(), FaixaTexto()); }

void TCarregandoC::Pintar(QPainter& p)
{
    const TColor fundo = CorDeFundo();
    const TColor cor = CorEfetiva();
    const TColor trilha = CorDaTrilha();
    p.fillRect(rect(), ParaQColor(fundo));
    const int h = FaixaTexto();
    const QRect q = Quadrado();
    const double fase = Fase();
    switch (FEstilo) {
    case ccGiro: DesenharSpinnerGiro(p, q, fase, cor, fundo, 10); break;
    case ccAnel: DesenharSpinnerAnel(p, q, fase, cor, trilha); break;
    case ccPontos: DesenharSpinnerPontos(p, q, fase, cor, fundo); break;
    }
    AtualizarQuadro(q, fundo, cor, trilha);
    if (!FTexto.isEmpty()) {
        p.setFont(font());
        p.setPen(ParaQColor(Paleta.TextoMuted));
        p.setBrush(Qt::NoBrush);
        DesenharTexto(p, FTexto, QRect(0, height() - h, width(), h), DT_CENTER | DT_VCENTER);
    }
}

} // namespace mesalto::controles
