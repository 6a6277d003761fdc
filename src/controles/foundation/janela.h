#pragma once
// The chrome of a borderless form: form scaling (TEscalaTelaC) plus resize
// borders at the client edge, a rounded window mask with an optional
// anti-aliased rim and shadow drawn in a window behind it, the platform drop
// shadow, and minimising the whole application from a secondary window.
//
// Qt gives a frameless window no hit test: a press that reaches the form in
// the band (library controls pass edge presses on) starts the platform's
// sizing for that edge or corner; where the platform has none the form
// follows the pointer itself until the button is released. The rounded
// "region" is the window mask; the drop shadow is the window hint, whose
// effect is the window manager's.

#include "controles/foundation/escala_formulario.h"

#include <QPoint>
#include <QSize>
#include <memory>

namespace mesalto::controles {

class TMolduraSuaveC;

// Zones of ZonaDoPonto, with the values of the platform's hit-test codes.
inline constexpr int HTCLIENT = 1;
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;

// The edges a border zone sizes; none for HTCLIENT.
Qt::Edges BordasDaZona(int zona);

class TJanelaC : public TEscalaTelaC {
    Q_OBJECT
public:
    explicit TJanelaC(QWidget* form);
    // Removes the margin property from the form and frees the rim.
    ~TJanelaC() override;

    bool MinimizarComoPrincipal() const { return FMinimizarComoPrincipal; }
    void setMinimizarComoPrincipal(bool v) { FMinimizarComoPrincipal = v; }
    bool BordaRedimensionavel() const { return FBordaRedimensionavel; }
    void setBordaRedimensionavel(bool v);
    int MargemBorda() const { return FMargemBorda; }
    void setMargemBorda(int v);
    bool Sombra() const { return FSombra; }
    void setSombra(bool v);
    int RaioJanela() const { return FRaioJanela; }
    void setRaioJanela(int v);
    bool CantoSuave() const { return FCantoSuave; }
    void setCantoSuave(bool v);

    int UltimaZona() const { return FUltimaZona; }
    TMolduraSuaveC* Moldura() const { return FMoldura.get(); }

    // A secondary window (owned by another, so without a taskbar entry of
    // its own) minimises the whole application.
    bool MinimizaAplicacao() const;
    bool BordaAtiva() const;
    // Escalar(MargemBorda), at least 1.
    int MargemEfetiva() const;
    // Escalar(RaioJanela) × FatorAplicado, ties to even, at least 1.
    int RaioEfetivo() const;
    // The ellipse diameter of the rounded mask: 2 × (R + 3) with CantoSuave,
    // 2 × R + 2 without.
    int DiametroDaRegiao() const;
    // The size the mask was last set for (0,0 none).
    QSize RegiaoDe() const { return FRegiaoDe; }
    // The zone of a point in screen coordinates.
    int ZonaDoPonto(const QPoint& global) const;
    // The title bar's minimise: the application when MinimizaAplicacao, else the form.
    void Minimizar();
    // True while the form follows the pointer in a sizing of its own.
    bool Redimensionando() const { return FBordasArrasto != Qt::Edges(); }

protected:
    bool JanelaDoFormulario(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AplicarSombraDeClasse();
    void AplicarRegiao();
    void AtualizarMoldura();
    void PublicarMargem();
    void RemoverMargem();
    bool IniciarRedimensionamento(int zona, const QPoint& global);
    void MinimizarAplicacao();
    bool ForaDoDesigner() const;

    bool FMinimizarComoPrincipal = true;
    bool FBordaRedimensionavel = false;
    int FMargemBorda = 6;
    bool FSombra = false;
    int FRaioJanela = 0;
    bool FCantoSuave = false;
    int FUltimaZona = HTCLIENT;
    QSize FRegiaoDe{0, 0};
    QWidget* FHandleDaRegiao = nullptr;
    int FDiametroAplicado = 0;
    std::unique_ptr<TMolduraSuaveC> FMoldura;

    Qt::Edges FBordasArrasto;
    QPoint FPontoArrasto;
    QRect FGeometriaArrasto;
    bool FMinimizandoAplicacao = false;
};

} // namespace mesalto::controles
