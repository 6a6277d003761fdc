#include "controles/foundation/painel.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"

#include <QPainter>
#include <cmath>

namespace mesalto::controles {

TPainelC::TPainelC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;
    resize(200, 120);
    AtualizarMargens();
}

void TPainelC::setCorBorda(TColor c)
{
    if (FCorBorda == c) return;
    FCorBorda = c;
    update();
}

void TPainelC::setLarguraBorda(int v)
{
    if (v < 0 || FLarguraBorda == v) return;
    FLarguraBorda = v;
    AtualizarMargens();
    update();
}

void TPainelC::setBordaTracejada(bool v)
{
    if (FBordaTracejada == v) return;
    FBordaTracejada = v;
    update();
}

void TPainelC::setRaioCanto(int v)
{
    if (v < -1 || FRaioCanto == v) return;
    FRaioCanto = v;
    AtualizarMargens();
    update();
}

void TPainelC::setElevacao(TElevacaoC v)
{
    v = std::clamp(v, 0, 4);
    if (FElevacao == v) return;
    FElevacao = v;
    AtualizarMargens();
    update();
}

void TPainelC::setLarguraFaixa(int v)
{
    if (v < 0 || FLarguraFaixa == v) return;
    FLarguraFaixa = v;
    AtualizarMargens();
    update();
}

void TPainelC::setCorFaixa(TColor c)
{
    if (FCorFaixa == c) return;
    FCorFaixa = c;
    update();
}

void TPainelC::setAlturaFaixaTopo(int v)
{
    if (v < 0 || FAlturaFaixaTopo == v) return;
    FAlturaFaixaTopo = v;
    AtualizarMargens();
    update();
}

void TPainelC::setCorFaixaTopo(TColor c)
{
    if (FCorFaixaTopo == c) return;
    FCorFaixaTopo = c;
    update();
}

void TPainelC::setCorFaixaTopo2(TColor c)
{
    if (FCorFaixaTopo2 == c) return;
    FCorFaixaTopo2 = c;
    update();
}

void TPainelC::setColor(TColor c)
{
    if (FColor == c) return;
    FColor = c;
    update();
}

TColor TPainelC::CorDaFaixaAgora() const
{
    if (TextoCorFaixa) {
        const TColor c = TextoParaCor(TextoCorFaixa(), clDefault);
        if (c != clDefault) return c;
    }
    return FCorFaixa == clDefault ? Paleta.Acento : FCorFaixa;
}

int TPainelC::RaioPadrao() const { return Paleta.RaioCampo(); }
TColor TPainelC::CorFundoEfetiva() const { return FColor; }

int TPainelC::RaioEfetivoPainel() const
{
    return FRaioCanto >= 0 ? FRaioCanto : RaioPadrao();
}

QRect TPainelC::AreaMoldura() const
{
    return AreaSemSombra(rect(), FElevacao);
}

QRect TPainelC::AreaConteudo() const
{
    QRect r = AreaMoldura();
    r.setLeft(std::min(r.left() + FLarguraFaixa, r.right() + 1));
    r.setTop(std::min(r.top() + FAlturaFaixaTopo, r.bottom() + 1));
    return r;
}

int TPainelC::RecuoDosFilhos() const
{
    return int(std::ceil(RaioEfetivoPainel() * (1 - 1 / std::sqrt(2.0)))) + FLarguraBorda;
}

void TPainelC::AtualizarMargens()
{
    // Measured in the panel's own scale context, as everything it paints.
    EscopoFatorCorrente escopo(this, FFatorJanela > 0 ? FFatorJanela : FatorJanelaDe(this));
    int l = 0, t = 0, r = 0, b = 0;
    if (FElevacao > 0) {
        const int alcance = AlcanceSombra(FElevacao);
        const int desl = DeslocamentoSombra(FElevacao);
        l = alcance;
        r = alcance;
        t = alcance - desl;
        b = alcance + desl;
    }
    l += FLarguraFaixa;
    t += FAlturaFaixaTopo;
    const int recuo = RecuoDosFilhos();
    setContentsMargins(l + recuo, t + recuo, r + recuo, b + recuo);
}

void TPainelC::Escalar(int m, int d)
{
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FLarguraFaixa, m, d);
    EscalarMedida(FAlturaFaixaTopo, m, d);
    AtualizarMargens();
}

void TPainelC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    update();
}

bool TPainelC::event(QEvent* e)
{
    const bool r = TControleJanelaC::event(e);
    // A factor that arrives changes the scaled insets.
    if (e->type() == WM_DEFINIRFATORJANELA || e->type() == QEvent::ParentChange) AtualizarMargens();
    return r;
}

void TPainelC::Pintar(QPainter& p)
{
    const TColor fundoConteiner =
        parentWidget() ? DeQColor(parentWidget()->palette().window().color()) : FColor;
    PreencherRetangulo(p, rect(), fundoConteiner);
    const QRect moldura = AreaMoldura();
    const int raio = RaioEfetivoPainel();
    const TColor borda = FCorBorda == clDefault ? Paleta.Borda : FCorBorda;
    if (FElevacao > 0) DesenharSombraElevacao(p, moldura, raio, FElevacao, clBlack);
    if (FBordaTracejada) {
        DesenharRetanguloArredondado(p, moldura, raio, FColor, clNone, 0);
        DesenharBordaTracejada(p, moldura, raio, borda, 1.2);
    } else {
        DesenharRetanguloArredondado(p, moldura, raio, FColor, borda, FLarguraBorda);
    }
    const QRect interno = moldura.adjusted(FLarguraBorda, FLarguraBorda, -FLarguraBorda,
                                           -FLarguraBorda);
    const int raioInterno = std::max(0, raio - FLarguraBorda);
    if (FLarguraFaixa > 0 && !interno.isEmpty()) {
        p.save();
        p.setClipRect(QRect(interno.left(), interno.top(), FLarguraFaixa, interno.height()),
                      Qt::IntersectClip);
        DesenharRetanguloArredondado(p, interno, raioInterno, CorDaFaixaAgora(), clNone, 0);
        p.restore();
    }
    if (FAlturaFaixaTopo > 0 && !interno.isEmpty()) {
        const TColor c1 = FCorFaixaTopo == clDefault ? Paleta.Acento : FCorFaixaTopo;
        const TColor c2 = FCorFaixaTopo2 == clDefault ? c1 : FCorFaixaTopo2;
        const QRect faixa(interno.left(), interno.top(), interno.width(),
                          std::min(FAlturaFaixaTopo, interno.height()));
        p.save();
        p.setClipRect(faixa, Qt::IntersectClip);
        if (c1 == c2)
            DesenharRetanguloArredondado(p, interno, raioInterno, c1, clNone, 0);
        else
            PreencherRetanguloDegrade(p, interno, raioInterno, c1, c2, faixa);
        p.restore();
    }
    DesenharConteudo(p, AreaConteudo());
}

void TPainelC::DesenharConteudo(QPainter&, const QRect&) {}

} // namespace mesalto::controles
