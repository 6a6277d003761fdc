#pragma once
// Form scaling: remembers a form's design client size and every child's
// design bounds and font height, and whenever the form's client size changes
// enough rescales the whole form by one factor: every library control gets
// the new window factor, their own measures are rescaled with the scale
// registry armed (no drift over repeated rescales), and every child is put
// back at bounds computed from its design bounds and anchors.
//
// Qt widgets carry no anchors: set them with DefinirAncoras (default left and
// top). Children placed by a layout count as aligned and are left to it.
// Rescaling follows every resize (Qt has no separate end of a sizing loop).

#include "controles/foundation/paleta.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace mesalto::controles {

enum TAncoraC : int { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
void DefinirAncoras(QWidget* w, int ancoras);
int AncorasDe(const QWidget* w);

// One axis of the anchored mapping from design to current bounds.
// a0/a1: design start and end edges; p0/p1: the parent's design and current
// extent; comeco/fim: anchored at the start/end edge.
void EixoEscalado(int a0, int a1, int p0, int p1, bool comeco, bool fim, double fator, int& b0, int& b1);
// Its inverse.
void EixoDesescalado(int b0, int b1, int p0, int p1, bool comeco, bool fim, double fator, int& a0, int& a1);
// The factor for a client size: min of the two axis ratios (or the height
// ratio alone without manterProporcao), clamped to min..max per cent.
double FatorAlvo(QSize cliente, QSize design, bool manterProporcao, int fatorMinimo, int fatorMaximo);

class TEscalaTelaC : public QObject {
    Q_OBJECT
public:
    // The form is the owner; without one the component does nothing.
    explicit TEscalaTelaC(QWidget* form);
    ~TEscalaTelaC() override;

    bool Ativo() const { return FAtivo; }
    void setAtivo(bool v) { FAtivo = v; }
    bool ManterProporcao() const { return FManterProporcao; }
    void setManterProporcao(bool v) { FManterProporcao = v; }
    int LarguraDesign() const { return FLarguraDesign; }
    void setLarguraDesign(int v) { FLarguraDesign = v; }
    int AlturaDesign() const { return FAlturaDesign; }
    void setAlturaDesign(int v) { FAlturaDesign = v; }
    int FatorMinimo() const { return FFatorMinimo; }
    void setFatorMinimo(int v) { FFatorMinimo = v; }
    int FatorMaximo() const { return FFatorMaximo; }
    void setFatorMaximo(int v) { FFatorMaximo = v; }
    double FatorAplicado() const { return FFatorAplicado; }
    int Aplicacoes() const { return FAplicacoes; }
    bool Capturado() const { return FCapturado; }
    bool Enganchado() const { return FEnganchado; }
    QWidget* Form() const { return FForm; }

    // Captures the design state and starts following the form's size.
    void Iniciar();
    void Reavaliar() { AplicarEscala(); }
    void Rebasear(double f);
    void AtualizarSnapshot(QWidget* c);
    void RemoverDoSnapshot(QWidget* c);
    bool TemDesign(const QWidget* c) const { return FDesign.contains(c); }
    QRect DesignDe(const QWidget* c) const { return FDesign.value(c); }
    bool Participa() const;
    void AplicarEscala();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The hook on the form's events; TJanelaC extends it. True when consumed.
    virtual bool JanelaDoFormulario(QEvent* e);

    QPointer<QWidget> FForm;

private:
    void Esquecer(QObject* o);
    void Capturar();
    void Fotografar(QWidget* pai, bool excluido);
    bool TamanhoDoPai(QWidget* pai, QSize& design, QSize& atual) const;
    QRect RetanguloEscalado(QWidget* c, QWidget* pai, const QRect& design, double fator) const;
    bool Desviou(QWidget* c) const;
    void ReimporBounds(double fatorNovo, double fatorVelho);
    void Reimpor(QWidget* pai, double fator);
    void AplicarFontes(double fator);
    void EscalarControles(QWidget* pai, int m, int d);

    bool FAtivo = true;
    bool FManterProporcao = true;
    int FLarguraDesign = 0;
    int FAlturaDesign = 0;
    int FFatorMinimo = 100;
    int FFatorMaximo = 400;
    double FFatorAplicado = 1.0;
    bool FEscalando = false;
    bool FCapturado = false;
    bool FEnganchado = false;
    QHash<const QWidget*, QRect> FDesign;
    QHash<const QWidget*, QRect> FImposto; // where each child was last put
    QSize FClienteDesign;
    TRegistroEscalaC FRegistro;
    QHash<const QWidget*, int> FFonteDesign;
    int FFonteFormDesign = 0;
    int FAplicacoes = 0;
};

} // namespace mesalto::controles
