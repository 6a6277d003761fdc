/*
 * Shows a short text in a balloon placed inside a host widget, then fades it out or hides it.
 * Mostrar finds the host, lays out the balloon, plays the tone and starts the timer; the time-out
 * starts the fade on the shared animation clock, or hides at once when animations are off. Every
 * way out ends in Ocultar, which stops the timer and the fade. The notice holds the text, tone and
 * settings, and the balloon reads them back through its owner pointer when it paints.
 */
#include "controles/foundation/aviso.h"

#include "controles/foundation/animacao.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/som.h"

#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

quint8 TomDoAviso(TTomAvisoC tom)
{
    switch (tom) {
    case TTomAvisoC::taNormal: return 1;
    case TTomAvisoC::taSucesso: return 2;
    case TTomAvisoC::taAlerta: return 3;
    case TTomAvisoC::taErro: return 4;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

// Example without scaling: client 400 x 300, Recuo 10 and a text of 100 x 20. The text is measured
// within 380 - 32 = 348; the balloon becomes 132 wide and 40 high. Top centre puts it at (134,
// 10), bottom right at (258, 250).
QRect LayoutDoAviso(const TEntradaLayoutAvisoC& e,
                    const std::function<TMedidaTexto(int largura)>& medir)
{
    const int r = e.Recuo > 0 ? e.Recuo : Paleta.Recuo();
    int m = e.LarguraMaxima > 0 ? e.LarguraMaxima : e.Cliente.width() - 2 * r;
    // The minimum of 90 wins even over a narrower client or a smaller LarguraMaxima, which keeps
    // the width given to medir positive.
    m = std::max(m, Escalar(90));
    const TMedidaTexto medida = medir(m - 2 * Escalar(16));
    int w = std::min(m, medida.Largura + 2 * Escalar(16));
    w = std::max(w, Escalar(90));
    const int h = std::max(Escalar(30), medida.Altura + 2 * Escalar(10));
    int x, y;
    if (e.Posicao == TPosicaoAvisoC::apRodapeDireita) {
        x = e.Cliente.width() - r - w;
        y = e.Cliente.height() - r - h;
    } else {
        x = (e.Cliente.width() - w) / 2;
        y = e.MargemTopo > 0 ? e.MargemTopo : r;
    }
    // A balloon larger than its host is pinned to the left or top edge, so the start of it stays
    // visible.
    return QRect(std::max(x, 0), std::max(y, 0), w, h);
}

// ---- balloon ------------------------------------------------------------------

TJanelaAvisoC::TJanelaAvisoC(TAvisoC* dono) : FDono(dono)
{
    setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool TJanelaAvisoC::event(QEvent* e)
{
    if (TratarMensagemFator(this, e, FFatorJanela, false)) return true;
    // Covers the base handler too, so painting and mouse handling run under this balloon's factor.
    EscopoFatorCorrente escopo(this, FFatorJanela);
    return QWidget::event(e);
}

void TJanelaAvisoC::PintarBalao(QPainter& p)
{
    const TColor c = FDono->CorDoTom();
    // A negative radius gives fully round ends: a height of 40 gives 20.
    const int raio = FDono->RaioCanto() < 0 ? height() / 2 : FDono->RaioCanto();
    // Corners stay unpainted: the host shows through them.
    DesenharRetanguloArredondado(p, rect(), raio, c, MisturarCores(c, clBlack, 0.12), 1);
    // These margins must match those in LayoutDoAviso, or the text would wrap differently from how
    // it was measured.
    const QRect area = rect().adjusted(Escalar(16), Escalar(10), -Escalar(16), -Escalar(10));
    p.setFont(FDono->Fonte().fonte());
    const TColor corTexto = FDono->CorTexto == clDefault ? Paleta.SobreAcento : FDono->CorTexto;
    p.setPen(ParaQColor(corTexto));
    p.setBrush(Qt::NoBrush);
    DesenharTextoQuebrado(p, FDono->Texto(), area, alCentro, vaMeio, 0);
}

void TJanelaAvisoC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // While fading, the snapshot is drawn with the current opacity. If the balloon was resized
    // since the snapshot, it is painted directly instead.
    if (FAlfa != 255 && FBalao.size() == size()) {
        p.setOpacity(FAlfa / 255.0);
        p.drawImage(0, 0, FBalao);
        return;
    }
    PintarBalao(p);
}

void TJanelaAvisoC::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // A press that is dragged off the balloon and released outside does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FDono->Clicou();
}

// ---- notice ---------------------------------------------------------------------

TAvisoC::TAvisoC(QObject* owner) : QObject(owner)
{
    // The timer repeats, so TempoEsgotado has to stop it itself.
    FTimer.setSingleShot(false);
    connect(&FTimer, &QTimer::timeout, this, [this] { TempoEsgotado(); });
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, true, false, clDefault);
    Tocador = [](quint8 tom) { TocarTomDoAviso(tom); };
}

TAvisoC::~TAvisoC()
{
    FTimer.stop();
    SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TAvisoC::PassoSumico));
    // The balloon belongs to the host, not to this object, so it is deleted here. If the host took
    // it along earlier, the QPointer is null and the delete does nothing.
    delete FJanela.data();
}

TColor TAvisoC::CorDoTom() const
{
    switch (FTom) {
    case TTomAvisoC::taAlerta: return CorAlerta == clDefault ? Paleta.Alerta : CorAlerta;
    case TTomAvisoC::taErro: return CorErro == clDefault ? Paleta.Erro : CorErro;
    case TTomAvisoC::taSucesso: return CorSucesso == clDefault ? Paleta.Sucesso : CorSucesso;
    case TTomAvisoC::taNormal: break;
    }
    return CorNormal == clDefault ? Paleta.Acento : CorNormal;
}

// The balloon's own visibility flag, as the host may itself be hidden.
bool TAvisoC::Visivel() const { return FJanela && !FJanela->isHidden(); }

// The host set explicitly wins; otherwise the nearest widget among the ancestors is used. With
// neither, the result is null and Mostrar does nothing.
QWidget* TAvisoC::HospedeiroEfetivo() const
{
    if (FHospedeiro) return FHospedeiro;
    for (QObject* o = parent(); o; o = o->parent())
        if (o->isWidgetType()) return static_cast<QWidget*>(o);
    return nullptr;
}

TJanelaAvisoC* TAvisoC::GarantirJanela()
{
    // The host owns its children: when it goes, the balloon goes with it and a
    // new one is made for the next host.
    if (!FJanela) FJanela = new TJanelaAvisoC(this);
    return FJanela;
}

void TAvisoC::setHospedeiro(QWidget* w)
{
    Ocultar();
    // Without this, the destruction of a former host would hide the notice and clear the new host.
    if (FHospedeiro) disconnect(FHospedeiro, &QObject::destroyed, this, nullptr);
    FHospedeiro = w;
    if (w)
        connect(w, &QObject::destroyed, this, [this] {
            // Stops a timer or fade still running for the host that is gone.
            Ocultar();
            FHospedeiro = nullptr;
        });
}

void TAvisoC::setPosicao(TPosicaoAvisoC p)
{
    FPosicao = p;
    // A hidden balloon needs no layout now, as Mostrar positions it again. The other layout
    // setters rely on the same.
    if (Visivel()) Posicionar();
}

void TAvisoC::setRecuo(int v)
{
    FRecuo = v;
    if (Visivel()) Posicionar();
}

void TAvisoC::setMargemTopo(int v)
{
    if (v < 0) return;
    FMargemTopo = v;
    if (Visivel()) Posicionar();
}

void TAvisoC::setLarguraMaxima(int v)
{
    FLarguraMaxima = v;
    if (Visivel()) Posicionar();
}

void TAvisoC::setRaioCanto(int v)
{
    FRaioCanto = v;
    if (Visivel()) FJanela->update();
}

void TAvisoC::setFonte(const QFont& f)
{
    FFonte.setFonte(f);
    // The font changes the measured size as well as the drawing, so both layout and paint are
    // redone.
    if (Visivel()) {
        Posicionar();
        FJanela->update();
    }
}

void TAvisoC::Posicionar()
{
    TJanelaAvisoC* j = FJanela;
    QWidget* host = j ? j->parentWidget() : nullptr;
    if (!host) return;
    // The balloon's own factor is used once it has one; until then it takes the host's.
    const double fator = j->FFatorJanela > 0 ? j->FFatorJanela : FatorJanelaDe(host);
    EscopoFatorCorrente escopo(j, fator);
    TEntradaLayoutAvisoC e;
    e.Cliente = host->size();
    e.Recuo = FRecuo;
    e.MargemTopo = FMargemTopo;
    e.LarguraMaxima = FLarguraMaxima;
    e.Posicao = FPosicao;
    const QFont fonte = FFonte.fonte();
    j->setGeometry(LayoutDoAviso(e, [&](int largura) {
        return MedirTextoQuebrado(fonte, FTexto, largura, 0);
    }));
}

// Releases the fade step and makes the balloon opaque again, so the next notice does not start
// half transparent.
void TAvisoC::CancelarSumico()
{
    SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TAvisoC::PassoSumico));
    FSumindo = false;
    if (FJanela && FJanela->FAlfa != 255) {
        FJanela->FAlfa = 255;
        FJanela->update();
    }
}

void TAvisoC::Mostrar(const QString& texto) { Mostrar(texto, TTomAvisoC::taNormal); }

void TAvisoC::Mostrar(const QString& texto, TTomAvisoC tom)
{
    QWidget* host = HospedeiroEfetivo();
    if (!host) return;
    // Must be worked out before FTexto and FTom are overwritten. Repeating the notice on screen
    // restarts its time but plays no tone.
    const bool repeticao = Visivel() && FTexto == texto && FTom == tom;
    CancelarSumico();
    FTexto = texto;
    FTom = tom;
    TJanelaAvisoC* j = GarantirJanela();
    // Qt hides a widget when its parent changes; the show below makes it visible again.
    if (j->parentWidget() != host) j->setParent(host);
    Posicionar();
    if (!j->isHidden()) j->hide();
    j->raise();
    j->show();
    j->update();
    if (Som && !repeticao && Tocador) Tocador(TomDoAviso(tom));
    FTimer.stop();
    // With a duration of zero or less, the notice stays until it is clicked away or hidden by a
    // call.
    if (FDuracao > 0) {
        FTimer.setInterval(FDuracao);
        FTimer.start();
    }
    if (OnMostrar) OnMostrar(this);
}

void TAvisoC::TempoEsgotado()
{
    FTimer.stop();
    if (FSumindo) return;
    if (AnimacoesAtivas() && Visivel()) {
        TJanelaAvisoC* j = FJanela;
        // The balloon is painted once into an image, and each fade step only redraws that image
        // with less opacity. The transparent fill keeps the corners outside the rounding clear.
        j->FBalao = QImage(j->size(), QImage::Format_ARGB32_Premultiplied);
        j->FBalao.fill(Qt::transparent);
        {
            // This painting happens outside the balloon's event handler, so the factor has to be
            // set here.
            EscopoFatorCorrente escopo(j, j->FFatorJanela);
            QPainter p(&j->FBalao);
            j->PintarBalao(p);
        }
        FSumindo = true;
        FInicioSumico = MilissegundosDecorridos();
        InscreverAnimacao(TPassoDeAnimacaoC::De(this, &TAvisoC::PassoSumico));
    } else {
        Ocultar();
    }
}

bool TAvisoC::PassoSumico(qint64 agora)
{
    const double p = ProgressoDaAnimacao(FInicioSumico, 220, agora);
    if (p >= 1) {
        // Ocultar already releases this step through CancelarSumico; the clock's second release
        // finds nothing and returns.
        Ocultar();
        return false;
    }
    if (FJanela) {
        // The fade starts slowly and ends fast: at 110 of 220 ms, p is 0.5, the eased value 0.125
        // and the alpha about 223.
        FJanela->FAlfa = quint8(ArredondarPar((1 - EntradaCubica(p)) * 255));
        FJanela->update();
    }
    return true;
}

void TAvisoC::Ocultar()
{
    FTimer.stop();
    CancelarSumico();
    if (Visivel()) {
        FJanela->hide();
        FTexto.clear();
        if (FJanela->parentWidget()) FJanela->parentWidget()->update();
    }
}

void TAvisoC::Clicou()
{
    // Runs before the hiding, so the handler can still read the text that Ocultar clears.
    if (OnClique) OnClique(this);
    if (FecharAoClicar) Ocultar();
}

} // namespace mesalto::controles
