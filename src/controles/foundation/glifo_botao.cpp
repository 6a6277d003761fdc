/*
 * Keeps a button's glyph settings and turns them into the painter's content record on request. A
 * setter stores a differing value and calls Mudou, which passes the host to its handler; edits of
 * the PNG get there through FPng.aoMudar. The icon list is borrowed, so a subscription made in
 * setListaIcones has to be undone by Soltar. A name outranks the index, and a non-empty own PNG
 * outranks the list.
 */
#include "controles/foundation/glifo_botao.h"

#include "controles/foundation/lista_icones.h"
#include "controles/foundation/paleta.h"

#include <QWidget>

namespace mesalto::controles {

namespace {
// The glyph's subscription on its list, told apart from the host's own.
constexpr int MarcaAssinatura = 1;
} // namespace

TGlifoBotaoC::TGlifoBotaoC(QWidget* dono, std::function<void(QObject*)> aoMudar)
    : FDono(dono), FAoMudar(std::move(aoMudar)) {
    // Whatever was derived from the old pixels is dropped first, so a host that redraws on the
    // notice cannot pick it up.
    FPng.aoMudar = [this] {
        EsquecerDerivadosPng(&FPng);
        Mudou();
    };
}

// Leaves the list before the members die, because the list's callbacks capture this.
TGlifoBotaoC::~TGlifoBotaoC() {
    Soltar();
    FPng.aoMudar = nullptr;
    EsquecerDerivadosPng(&FPng);
}

void TGlifoBotaoC::Mudou() {
    if (FAoMudar)
        FAoMudar(FDono.data());
}

void TGlifoBotaoC::Soltar() {
    if (!FListaIcones)
        return;
    QObject::disconnect(FLigacaoLista);
    FListaIcones->Desassinar(TEventoAvisoC::De(this, MarcaAssinatura, nullptr));
    FListaIcones = nullptr;
}

void TGlifoBotaoC::setListaIcones(TListaIconesC* lista) {
    if (lista == FListaIcones)
        return;
    Soltar();
    FListaIcones = lista;
    if (lista) {
        lista->Assinar(TEventoAvisoC::De(this, MarcaAssinatura, [this](QObject*) { Mudou(); }));
        // The list itself is the context object, so Qt would not cut this connection when the
        // glyph dies; Soltar has to.
        FLigacaoLista = QObject::connect(lista, &TListaIconesC::Liberando, lista,
                                         [this](TListaIconesC* l) { Notificacao(l, opRemover); });
    }
    Mudou();
}

void TGlifoBotaoC::Notificacao(QObject* componente, TOperacaoC operacao) {
    if (operacao == opRemover && componente && componente == FListaIcones)
        Soltar();
}

void TGlifoBotaoC::setIcone(TIconeC v) {
    if (v == FIcone)
        return;
    FIcone = v;
    Mudou();
}

void TGlifoBotaoC::setPng(const TPngImage* png) {
    // No Mudou here: the notice is left to FPng.aoMudar.
    if (png)
        FPng.copiarDe(*png);
    else
        FPng.limpar();
}

void TGlifoBotaoC::setIndiceIcone(int v) {
    // Choosing an index replaces the name, but during loading both are kept, so they can be
    // restored in either order. IndiceEfetivo goes on using the name then.
    if (!FNomeIcone.isEmpty() && !FCarregando) {
        FNomeIcone.clear();
        FIndiceIcone = v;
        Mudou();
        return;
    }
    if (v == FIndiceIcone)
        return;
    FIndiceIcone = v;
    Mudou();
}

void TGlifoBotaoC::setNomeIcone(const QString& v) {
    if (v == FNomeIcone)
        return;
    FNomeIcone = v;
    Mudou();
}

void TGlifoBotaoC::setTamanhoIcone(int v) {
    if (v == FTamanhoIcone)
        return;
    FTamanhoIcone = v;
    Mudou();
}

void TGlifoBotaoC::setEscalaIcone(double v) {
    if (v == FEscalaIcone)
        return;
    FEscalaIcone = v;
    Mudou();
}

void TGlifoBotaoC::setLayout(TButtonLayout v) {
    if (v == FLayout)
        return;
    FLayout = v;
    Mudou();
}

void TGlifoBotaoC::setMargem(int v) {
    if (v == FMargem)
        return;
    FMargem = v;
    Mudou();
}

void TGlifoBotaoC::setEspacamento(int v) {
    if (v == FEspacamento)
        return;
    FEspacamento = v;
    Mudou();
}

void TGlifoBotaoC::setOpcoesPngDesabilitado(TOpcoesImagemC v) {
    if (v == FOpcoesPngDesabilitado)
        return;
    FOpcoesPngDesabilitado = v;
    Mudou();
}

void TGlifoBotaoC::setFundoIcone(TColor v) {
    if (v == FFundoIcone)
        return;
    FFundoIcone = v;
    Mudou();
}

void TGlifoBotaoC::setCorIcone(TColor v) {
    if (v == FCorIcone)
        return;
    FCorIcone = v;
    Mudou();
}

int TGlifoBotaoC::IndiceEfetivo() const {
    if (!FNomeIcone.isEmpty())
        return FListaIcones ? FListaIcones->IndiceDe(FNomeIcone) : -1;
    return FIndiceIcone;
}

const TPngImage* TGlifoBotaoC::PngEfetivo(int lado) const {
    if (!FPng.vazia())
        return &FPng;
    const int indice = IndiceEfetivo();
    if (FListaIcones && indice >= 0)
        return FListaIcones->ImagemPara(indice, lado);
    return nullptr;
}

int TGlifoBotaoC::LadoParaAltura(int altura, int recuoElevacao) const {
    if (FTamanhoIcone > 0)
        return FTamanhoIcone;
    // The qualified call is needed because the member Escalar hides the free function. If
    // Escalar(10) gives 10, height 40 with inset 2 yields 26; height 20 would yield 6 and is
    // raised to 12.
    return std::max(12, altura - 2 * recuoElevacao - controles::Escalar(10));
}

// Changes the fields without calling Mudou, so the host gets no notice from here.
void TGlifoBotaoC::Escalar(int m, int d) {
    EscalarMedida(FTamanhoIcone, m, d);
    EscalarMedida(FMargem, m, d);
    EscalarMedida(FEspacamento, m, d);
}

void TGlifoBotaoC::AplicarEm(TConteudoBotaoC& c, int altura, int recuoElevacao) const {
    c.Icone = FIcone;
    c.EscalaIcone = FEscalaIcone;
    c.Layout = FLayout;
    c.Margem = FMargem;
    c.Espacamento = FEspacamento;
    c.OpcoesPngDesabilitado = FOpcoesPngDesabilitado;
    c.FundoIcone = FFundoIcone;
    c.CorIcone = FCorIcone;
    // Borrowed pointer to FPng or to an image obtained from the list; the record must not outlive
    // it.
    c.Png = PngEfetivo(LadoParaAltura(altura, recuoElevacao));
}

} // namespace mesalto::controles
