#pragma once
// The on-duty watcher of loading animations. The animation clock gives a
// heartbeat on every tick; a background thread ("Quorvel.Animacao.Plantao")
// checks it every 33 ms while animations are registered. When the GUI thread
// has not ticked for more than 120 ms the registered animations' frames are
// painted by their frame painters and shown in small overlays laid exactly over
// their controls; once the GUI is alive again an overlay stays until the control
// paints itself (Atualizar) or 250 ms have passed.
//
// Frames are rendered on the watcher into images (the painter must draw only
// from data it owns). On X the watcher shows them in override-redirect windows
// of its own connection, so they appear while the GUI thread is frozen; on
// other platforms (offscreen) it keeps the same rounds and decisions but shows
// nothing.

#include "controles/foundation/cor.h"

#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class QWidget;

namespace mesalto::controles {

class IQuadroDePlantaoC {
public:
    virtual ~IQuadroDePlantaoC() = default;
    // Paints one frame into r (top-left 0, 0) at time agora. Runs on the
    // on-duty thread.
    virtual void Desenhar(QPainter& p, const QRect& r, qint64 agora) = 0;
};

// ---- timing rules ------------------------------------------------------------

inline constexpr qint64 LimiteParadaMs = 120;
inline constexpr qint64 EsperaRetomadaMs = 250;
inline constexpr int IntervaloPlantaoMs = 33;

enum class TAcaoPlantaoC { Nada, Pintar, Esconder };

struct TEstadoPlantaoC {
    bool NaTela = false;     // the overlay is shown
    qint64 Retomada = 0;     // heartbeat at which the GUI was seen alive again; 0 none
};

// One round for one registration: what to do with its overlay. Updates the state.
TAcaoPlantaoC DecidirPlantao(TEstadoPlantaoC& estado, bool visivel, qint64 agora, qint64 pulso,
                             qint64 pintadaEm);

// The overlay can be shown: a painter, a non-empty area, the control shown and
// its window not minimised.
bool PlantaoPintavel(bool temQuadro, const QRect& area, bool alvoVisivel, bool janelaMinimizada);

// ---- registration --------------------------------------------------------------

struct TFichaInternaC;

// A control's registration with the watcher; ends when destroyed.
class TFichaDePlantaoC {
public:
    explicit TFichaDePlantaoC(QWidget* alvo);
    ~TFichaDePlantaoC();
    TFichaDePlantaoC(const TFichaDePlantaoC&) = delete;
    TFichaDePlantaoC& operator=(const TFichaDePlantaoC&) = delete;

    // Called by the control whenever it paints a frame itself: the animation's
    // area (client coordinates), its opaque background and frame painter.
    void Atualizar(const QRect& area, TColor fundo, std::shared_ptr<IQuadroDePlantaoC> quadro);

    // For tests: the overlay is shown, and frames painted by the watcher.
    bool OverlayNaTela() const;
    int QuadrosPintados() const;

private:
    std::shared_ptr<TFichaInternaC> FInterna;
};

// ---- wait sign ---------------------------------------------------------------

// What the wait sign of a statement the screen waits for says.
inline constexpr const char* TextoEsperaBanco = "Aguardando o banco de dados…";

// A wait sign over a window whose GUI thread is about to wait (a statement
// the screen must wait for): while the GUI thread is stalled the watcher
// shows `texto` beside a turning ring in an overlay centred on `janela`'s
// window (on X a window named after the text); it goes with the object.
// Made and destroyed on the GUI thread; nothing without a visible window.
class TSinalDeEsperaC {
public:
    TSinalDeEsperaC(QWidget* janela, const QString& texto);
    ~TSinalDeEsperaC();
    TSinalDeEsperaC(const TSinalDeEsperaC&) = delete;
    TSinalDeEsperaC& operator=(const TSinalDeEsperaC&) = delete;

    // The sign's area in its window's coordinates (empty without one).
    QRect Area() const;
    // For tests: shown, and frames painted by the watcher.
    bool NaTela() const;
    int QuadrosPintados() const;

private:
    std::shared_ptr<TFichaInternaC> FInterna;
    QRect FArea;
};

// Number of live registrations.
int RegistrosDePlantao();
// The watcher shows its overlays on an X display of its own connection.
bool PlantaoNaTelaX();
// Overlay windows the watcher holds.
int JanelasDoPlantao();

} // namespace mesalto::controles
