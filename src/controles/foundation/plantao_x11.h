#pragma once
// The on-duty thread's own overlay windows on an X display. Qt paints widgets
// on the GUI thread only, so the thread keeps a connection of its own and
// shows its frames in override-redirect windows it creates, fills with
// XPutImage and destroys itself. Only the first two functions belong to the
// GUI thread; a TTelaXPlantaoC is used by the thread that opened it.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <memory>
#include <vector>

struct _XDisplay;

namespace mesalto::controles {

// GUI thread: the name of the X display the application shows on; empty when
// it does not run on X (offscreen, Wayland...).
QByteArray TelaXDaAplicacao();
// GUI thread: hides an overlay at once through the application's own
// connection (the window belongs to the on-duty thread's connection).
void EsconderSobreposicaoX(unsigned long janela);

struct TSobreposicaoXC;

class TTelaXPlantaoC {
public:
    // nullptr when the display cannot be opened.
    static std::unique_ptr<TTelaXPlantaoC> Abrir(const QByteArray& tela);
    ~TTelaXPlantaoC();
    TTelaXPlantaoC(const TTelaXPlantaoC&) = delete;
    TTelaXPlantaoC& operator=(const TTelaXPlantaoC&) = delete;

    // Shows the frame with its top-left at ponto of the window alvo (native
    // pixels), stacked right above alvo's top-level window; the overlay is
    // created at first use. Returns the overlay's window, 0 when nothing could
    // be shown this time.
    // `nome` (when given) names the overlay window (WM_NAME) at its creation.
    unsigned long Mostrar(TSobreposicaoXC*& s, unsigned long alvo, QPoint ponto, const QImage& quadro,
                          const QByteArray& nome = {});
    void Esconder(TSobreposicaoXC* s);
    // Destroys the overlay and frees what it holds; s becomes nullptr.
    void Descartar(TSobreposicaoXC*& s);
    // Drains the events of the connection.
    void Atender();
    // Overlay windows alive.
    int Janelas() const { return janelas_; }

private:
    explicit TTelaXPlantaoC(_XDisplay* d);
    bool Converter(const QImage& q);

    _XDisplay* d_;
    void* gc_ = nullptr;
    bool formatoDireto_ = false;  // RGB32 is the screen's own pixel layout
    bool forma_ = false;          // the shape extension is there: clicks go through
    int janelas_ = 0;
    std::vector<char> convertido_;
};

} // namespace mesalto::controles
