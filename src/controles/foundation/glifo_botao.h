#pragma once
// The glyph settings a library button owns: which vector icon, own PNG or
// icon-list entry to show, its size, position, margins, colours and disabled
// look. AplicarEm turns them into the content record the shared button
// painter draws. Every change calls the host's change handler with the host
// as sender; so does a change of the icon list in use.

#include "controles/foundation/botao_pintura.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace mesalto::controles {

class TListaIconesC;

enum TOperacaoC { opInserir, opRemover };

class TGlifoBotaoC {
public:
    TGlifoBotaoC(QWidget* dono, std::function<void(QObject*)> aoMudar);
    ~TGlifoBotaoC();
    TGlifoBotaoC(const TGlifoBotaoC&) = delete;
    TGlifoBotaoC& operator=(const TGlifoBotaoC&) = delete;

    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    // The own bitmap icon; a change made to it in place also notifies.
    TPngImage* Png() { return &FPng; }
    const TPngImage* Png() const { return &FPng; }
    // Copies the image (null clears).
    void setPng(const TPngImage* png);
    TListaIconesC* ListaIcones() const { return FListaIcones; }
    void setListaIcones(TListaIconesC* lista);
    int IndiceIcone() const { return FIndiceIcone; }
    // With a name set (and the host not loading) the name is cleared and
    // the host notified even when the index is equal.
    void setIndiceIcone(int v);
    QString NomeIcone() const { return FNomeIcone; }
    void setNomeIcone(const QString& v);
    int TamanhoIcone() const { return FTamanhoIcone; }
    void setTamanhoIcone(int v);
    double EscalaIcone() const { return FEscalaIcone; }
    void setEscalaIcone(double v);
    TButtonLayout Layout() const { return FLayout; }
    void setLayout(TButtonLayout v);
    int Margem() const { return FMargem; }
    void setMargem(int v);
    int Espacamento() const { return FEspacamento; }
    void setEspacamento(int v);
    TOpcoesImagemC OpcoesPngDesabilitado() const { return FOpcoesPngDesabilitado; }
    void setOpcoesPngDesabilitado(TOpcoesImagemC v);
    TColor FundoIcone() const { return FFundoIcone; }
    void setFundoIcone(TColor v);
    TColor CorIcone() const { return FCorIcone; }
    void setCorIcone(TColor v);

    // The host sets it while it restores stored settings.
    bool Carregando() const { return FCarregando; }
    void setCarregando(bool v) { FCarregando = v; }

    // The list index in use: the name's index when a name is set (−1 without
    // a list or a match), else IndiceIcone.
    int IndiceEfetivo() const;
    // The own PNG when not empty, else the list's image for the side, else nil.
    const TPngImage* PngEfetivo(int lado) const;
    // TamanhoIcone when above 0, else altura − 2 × recuo − Escalar(10), at least 12.
    int LadoParaAltura(int altura, int recuoElevacao) const;
    // Size, margin and spacing by M/D when above 0 (automatic values stay).
    void Escalar(int m, int d);
    void AplicarEm(TConteudoBotaoC& conteudo, int altura, int recuoElevacao) const;
    // The host passes its component notifications on: a list being removed
    // is forgotten without a change notice.
    void Notificacao(QObject* componente, TOperacaoC operacao);

    // Stored-tests of the host's properties.
    bool IndiceArmazenavel() const { return FNomeIcone.isEmpty() && FIndiceIcone != -1; }
    bool EscalaArmazenavel() const { return FEscalaIcone != 1.0; }

private:
    void Mudou();
    void Soltar();

    QPointer<QWidget> FDono;
    std::function<void(QObject*)> FAoMudar;
    TIconeC FIcone = icNenhum;
    TPngImage FPng;
    TListaIconesC* FListaIcones = nullptr;
    int FIndiceIcone = -1;
    int FTamanhoIcone = 0;
    double FEscalaIcone = 1.0;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargem = -1;
    int FEspacamento = 6;
    TOpcoesImagemC FOpcoesPngDesabilitado;
    TColor FFundoIcone = clDefault;
    TColor FCorIcone = clDefault;
    QString FNomeIcone;
    bool FCarregando = false;
    QMetaObject::Connection FLigacaoLista;
};

} // namespace mesalto::controles
