/*
 * Dresses a top-level window with a shadow or rim by keeping a click-through TJanelaCamadaC
 * stacked beneath it. Each decorator is an event filter on its window, and show, hide, move and
 * resize lead to one refresh method: PosicaoMudou for the fading pop-up, Acompanhar for the rim.
 * That method takes the layer's rectangle from the window's frame plus the shadow margins, redraws
 * the image only when it is out of date, then restacks the layer. The filters only watch; the
 * events still reach the window.
 */
#include "controles/foundation/janela_suave.h"

#include "controles/foundation/animacao.h"
#include "controles/foundation/compositor_x11.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace mesalto::controles {

TJanelaCamadaC::TJanelaCamadaC()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TJanelaCamadaC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source copies alpha as well, so transparent parts of the image replace what was there
    // instead of blending over it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, Imagem);
}

namespace {
void colocarAbaixo(QWidget* camada, QWidget* janela, const QRect& r)
{
    camada->setGeometry(r);
    if (!camada->isVisible()) camada->show();
    camada->stackUnder(janela);
    camada->update();
}
} // namespace

// ---- soft pop-up ----------------------------------------------------------------

TJanelaSuaveC::TJanelaSuaveC(QWidget* janela, int raio, TElevacaoC elevacao)
    : FJanela(janela), FRaio(raio), FElevacao(elevacao)
{
    if (janela) janela->installEventFilter(this);
}

TJanelaSuaveC::~TJanelaSuaveC()
{
    // The fade step is bound to this object, so it is unsubscribed before the object goes.
    SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TJanelaSuaveC::PassoDeEntrada));
}

void TJanelaSuaveC::AjustarParams(QWidget* janela)
{
    if (!janela) return;
    // Changing flags on a shown widget hides it, so call this before the pop-up is first shown.
    janela->setWindowFlag(Qt::FramelessWindowHint, true);
    janela->setWindowFlag(Qt::NoDropShadowWindowHint, true);
}

bool TJanelaSuaveC::Ligada() const { return FJanela && FJanela->isWindow(); }

bool TJanelaSuaveC::eventFilter(QObject* o, QEvent* e)
{
    if (o == FJanela) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize: PosicaoMudou(); break;
        default: break;
        }
    }
    return QObject::eventFilter(o, e);
}

void TJanelaSuaveC::AtualizarRecorte()
{
    const QPainterPath forma = FormaArredondada(0, 0, FJanela->width(), FJanela->height(), FRaio);
    FJanela->setMask(QRegion(forma.toFillPolygon().toPolygon()));
}

void TJanelaSuaveC::PosicaoMudou()
{
    if (!Ligada()) return;
    if (FJanela->isVisible()) {
        // FNaTela tells a new showing from a move or resize while visible, so the fade starts once
        // per showing. No shadow may exist yet when alpha is applied here; AtualizarSombra gives
        // it the current alpha afterwards.
        if (!FNaTela) {
            FNaTela = true;
            if (AnimacoesAtivas()) {
                FAlfa = 0;
                FInicioEntrada = MilissegundosDecorridos();
                InscreverAnimacao(TPassoDeAnimacaoC::De(this, &TJanelaSuaveC::PassoDeEntrada));
            } else {
                FAlfa = 255;
            }
            AplicarAlfa();
        }
        if (FRaio > 0) AtualizarRecorte();
        AtualizarSombra();
    } else {
        // Clearing FNaTela lets the next showing fade again, and a fade cut short leaves alpha at
        // 255 rather than partway.
        FNaTela = false;
        SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TJanelaSuaveC::PassoDeEntrada));
        FAlfa = 255;
        if (FSombra) FSombra->hide();
    }
}

bool TJanelaSuaveC::PassoDeEntrada(qint64 agora)
{
    const double p = ProgressoDaAnimacao(FInicioEntrada, 150, agora);
    FAlfa = quint8(ArredondarPar(255 * SaidaCubica(p)));
    AplicarAlfa();
    // True while the fade has further to go, false once alpha has rounded to 255.
    return FAlfa < 255;
}

void TJanelaSuaveC::AplicarAlfa()
{
    if (Ligada() && FJanela->isVisible()) FJanela->setWindowOpacity(FAlfa / 255.0);
    if (FSombra && FSombra->isVisible()) FSombra->setWindowOpacity(FAlfa / 255.0);
}

void TJanelaSuaveC::AtualizarSombra()
{
    const TSombraCssC s = SombraDaElevacao(FElevacao, clBlack);
    const QMargins m = MargensDaSombra(s);
    const QRect janela = FJanela->frameGeometry();
    const QRect r = janela.marginsAdded(m);
    if (r.isEmpty() || s.Opacidade <= 0) return;
    if (!TranslucidezNaTela()) {
        // Drawn black with no compositor: the pop-up goes without its shadow.
        if (FSombra) FSombra->hide();
        return;
    }
    if (!FSombra) FSombra = std::make_unique<TJanelaCamadaC>();
    // A move keeps the image; a new size or radius redraws it. With 10 px margins, a 200 x 80
    // window gets a 220 x 100 image with its outline at (10, 10).
    if (r.size() != FTamanhoSombra || FRaio != FRaioSombra) {
        QImage img(r.size(), QImage::Format_ARGB32_Premultiplied);
        DesenharSombraEmPixels(img, QRectF(m.left(), m.top(), janela.width(), janela.height()), FRaio, s);
        FSombra->Imagem = img;
        FTamanhoSombra = r.size();
        FRaioSombra = FRaio;
    }
    colocarAbaixo(FSombra.get(), FJanela, r);
    FSombra->setWindowOpacity(FAlfa / 255.0);
}

// ---- rim --------------------------------------------------------------------------

TMolduraSuaveC::TMolduraSuaveC(QWidget* janela, TElevacaoC elevacao)
    : FJanela(janela), FElevacao(elevacao)
{
    if (janela) janela->installEventFilter(this);
}

TMolduraSuaveC::~TMolduraSuaveC() = default;

bool TMolduraSuaveC::eventFilter(QObject* o, QEvent* e)
{
    if (o == FJanela) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: Acompanhar(); break;
        default: break;
        }
    }
    return QObject::eventFilter(o, e);
}

// setRaio and setSombra only store their value; the change shows at the next call here.
void TMolduraSuaveC::Acompanhar()
{
    if (!FJanela || FRaio <= 0 || !FJanela->isVisible() || FJanela->isMinimized()
        || FJanela->isMaximized() || !TranslucidezNaTela()) {
        Esconder();
        return;
    }
    const QRect janela = FJanela->frameGeometry();
    if (janela.isEmpty()) return;
    const QMargins m = FSombra ? MargensDaSombra(SombraDaElevacao(FElevacao, clBlack)) : QMargins();
    const QRect r = janela.marginsAdded(m);
    if (!FMoldura) FMoldura = std::make_unique<TJanelaCamadaC>();
    // Esconder clears FNaTela, so a return to the screen takes a new picture, while a plain move
    // reuses the last one.
    if (!FNaTela || FMoldura->Imagem.size() != r.size() || FRaioDesenhado != FRaio
        || FSombraDesenhada != FSombra) {
        if (!DesenharQuadro(QRect(QPoint(m.left(), m.top()), janela.size()), r.size())) {
            Esconder();
            return;
        }
    }
    colocarAbaixo(FMoldura.get(), FJanela, r);
    FNaTela = true;
}

bool TMolduraSuaveC::DesenharQuadro(const QRect& r, const QSize& tamanho)
{
    // grab gives device pixels: at a ratio of 2 a 200-wide window yields 400, which scaled brings
    // back to the frame's 200.
    const QImage retrato = FJanela->grab().toImage();
    if (retrato.isNull()) return false;
    QImage quadro(tamanho, QImage::Format_ARGB32_Premultiplied);
    const TSombraCssC s = FSombra ? SombraDaElevacao(FElevacao, clBlack) : TSombraCssC{};
    if (!ComporJanelaComSombra(quadro, retrato.scaled(r.size()), r, FRaio, s)) return false;
    // Recorded only once composing has succeeded; after a failure Acompanhar hides the layer and
    // tries again at the next event.
    FMoldura->Imagem = quadro;
    FRaioDesenhado = FRaio;
    FSombraDesenhada = FSombra;
    return true;
}

void TMolduraSuaveC::Esconder()
{
    FNaTela = false;
    if (FMoldura && FMoldura->isVisible()) FMoldura->hide();
}

QRgb TMolduraSuaveC::PixelDoQuadro(int x, int y) const
{
    if (!FMoldura || !FMoldura->Imagem.valid(x, y)) return 0;
    return FMoldura->Imagem.pixel(x, y);
}

} // namespace mesalto::controles
