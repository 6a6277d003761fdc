#include "controles/foundation/plantao_x11.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QtGui/qguiapplication_platform.h>
#include <atomic>
#include <cstring>

// Xlib's macros (None, Bool, Status...) clash with Qt: its headers come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace mesalto::controles {

namespace {

// Errors on the on-duty thread's own connection (a control's window destroyed
// under it) are expected and dropped; every other one goes where it went before.
std::atomic<Display*> conexaoDoPlantao{nullptr};
std::atomic<XErrorHandler> tratadorAnterior{nullptr};
std::atomic<bool> tratadorInstalado{false};

int TratarErroX(Display* d, XErrorEvent* e)
{
    if (d == conexaoDoPlantao.load()) return 0;
    XErrorHandler anterior = tratadorAnterior.load();
    return anterior ? anterior(d, e) : 0;
}

Display* DisplayDaAplicacao()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x ? x->display() : nullptr;
}

// The child of the root window that holds w (the window manager's frame, or w).
Window Topo(Display* d, Window w)
{
    for (int i = 0; i < 64 && w; ++i) {
        Window raiz = 0, pai = 0, *filhos = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &raiz, &pai, &filhos, &n)) return 0;
        if (filhos) XFree(filhos);
        if (pai == raiz) return w;
        w = pai;
    }
    return 0;
}

int Deslocamento(unsigned long mascara)
{
    int s = 0;
    while (mascara && !(mascara & 1)) {
        mascara >>= 1;
        ++s;
    }
    return s;
}

unsigned long Canal(int valor, unsigned long mascara)
{
    const int s = Deslocamento(mascara);
    const unsigned long maximo = mascara >> s;
    return ((unsigned long)(valor * maximo + 127) / 255) << s;
}

} // namespace

struct TSobreposicaoXC {
    Window Janela = 0;
    int X = 0, Y = 0, Largura = 0, Altura = 0;
    bool Mapeada = false;
};

QByteArray TelaXDaAplicacao()
{
    Display* d = DisplayDaAplicacao();
    if (!d) return {};
    if (!tratadorInstalado.exchange(true)) tratadorAnterior = XSetErrorHandler(TratarErroX);
    const char* nome = DisplayString(d);
    return nome ? QByteArray(nome) : QByteArray();
}

void EsconderSobreposicaoX(unsigned long janela)
{
    Display* d = janela ? DisplayDaAplicacao() : nullptr;
    if (!d) return;
    XUnmapWindow(d, janela);
    XFlush(d);
}

std::unique_ptr<TTelaXPlantaoC> TTelaXPlantaoC::Abrir(const QByteArray& tela)
{
    if (tela.isEmpty()) return nullptr;
    Display* d = XOpenDisplay(tela.constData());
    if (!d) return nullptr;
    return std::unique_ptr<TTelaXPlantaoC>(new TTelaXPlantaoC(d));
}

TTelaXPlantaoC::TTelaXPlantaoC(_XDisplay* d) : d_(d)
{
    conexaoDoPlantao = d_;
    gc_ = XCreateGC(d_, DefaultRootWindow(d_), 0, nullptr);
    const Visual* v = DefaultVisual(d_, DefaultScreen(d_));
    const int prof = DefaultDepth(d_, DefaultScreen(d_));
    formatoDireto_ = (prof == 24 || prof == 32) && v->red_mask == 0xff0000 && v->green_mask == 0xff00
                     && v->blue_mask == 0xff && ImageByteOrder(d_) == LSBFirst
                     && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    int evento = 0, erro = 0, maior = 0, menor = 0;
    forma_ = XShapeQueryExtension(d_, &evento, &erro) && XShapeQueryVersion(d_, &maior, &menor)
             && (maior > 1 || (maior == 1 && menor >= 1));
}

TTelaXPlantaoC::~TTelaXPlantaoC()
{
    if (gc_) XFreeGC(d_, static_cast<GC>(gc_));
    XCloseDisplay(d_);
    conexaoDoPlantao = nullptr;
}

bool TTelaXPlantaoC::Converter(const QImage& q)
{
    // Screens whose pixels are not 32-bit xRGB: one pixel at a time.
    const int prof = DefaultDepth(d_, DefaultScreen(d_));
    Visual* v = DefaultVisual(d_, DefaultScreen(d_));
    XImage* img = XCreateImage(d_, v, prof, ZPixmap, 0, nullptr, q.width(), q.height(), 32, 0);
    if (!img) return false;
    convertido_.assign(size_t(img->bytes_per_line) * q.height(), 0);
    img->data = convertido_.data();
    for (int y = 0; y < q.height(); ++y) {
        const QRgb* linha = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < q.width(); ++x)
            XPutPixel(img, x, y,
                      Canal(qRed(linha[x]), v->red_mask) | Canal(qGreen(linha[x]), v->green_mask)
                          | Canal(qBlue(linha[x]), v->blue_mask));
    }
    img->data = nullptr;
    XDestroyImage(img);
    return true;
}

unsigned long TTelaXPlantaoC::Mostrar(TSobreposicaoXC*& s, unsigned long alvo, QPoint ponto,
                                      const QImage& quadro, const QByteArray& nomeJanela)
{
    if (!alvo || quadro.isNull()) return 0;
    const Window raiz = DefaultRootWindow(d_);
    int x = 0, y = 0;
    Window filho = 0;
    if (!XTranslateCoordinates(d_, alvo, raiz, ponto.x(), ponto.y(), &x, &y, &filho)) return 0;
    const int w = quadro.width(), h = quadro.height();
    if (!s) {
        XSetWindowAttributes a;
        std::memset(&a, 0, sizeof a);
        a.override_redirect = True;
        a.background_pixmap = None;  // no flash of background before the frame
        a.save_under = False;
        const Window j = XCreateWindow(d_, raiz, x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                                       InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixmap | CWSaveUnder, &a);
        if (!j) return 0;
        XClassHint classe;
        char nome[] = "plantao";
        char nomeClasse[] = "TQuorvelPlantaoDeAnimacao";
        classe.res_name = nome;
        classe.res_class = nomeClasse;
        XSetClassHint(d_, j, &classe);
        if (!nomeJanela.isEmpty()) {
            QByteArray n = nomeJanela;
            XStoreName(d_, j, n.data());
            XChangeProperty(d_, j, XInternAtom(d_, "_NET_WM_NAME", False), XInternAtom(d_, "UTF8_STRING", False), 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(n.constData()), int(n.size()));
        }
        // Clicks go to what lies beneath, as if the overlay were not there.
        if (forma_) XShapeCombineRectangles(d_, j, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        s = new TSobreposicaoXC;
        s->Janela = j;
        s->X = x;
        s->Y = y;
        s->Largura = w;
        s->Altura = h;
        ++janelas_;
    } else if (s->X != x || s->Y != y || s->Largura != w || s->Altura != h) {
        XMoveResizeWindow(d_, s->Janela, x, y, unsigned(w), unsigned(h));
        s->X = x;
        s->Y = y;
        s->Largura = w;
        s->Altura = h;
    }
    if (!s->Mapeada) {
        // Right above the control's top-level window: a dialog over it stays over it.
        if (const Window topo = Topo(d_, alvo)) {
            XWindowChanges c;
            std::memset(&c, 0, sizeof c);
            c.sibling = topo;
            c.stack_mode = Above;
            XConfigureWindow(d_, s->Janela, CWSibling | CWStackMode, &c);
        } else {
            XRaiseWindow(d_, s->Janela);
        }
        XMapWindow(d_, s->Janela);
        s->Mapeada = true;
    }
    // An unmapped window keeps no contents, so the frame goes after the map.
    if (formatoDireto_) {
        const QImage q = quadro.format() == QImage::Format_RGB32 || quadro.format() == QImage::Format_ARGB32
                             ? quadro
                             : quadro.convertToFormat(QImage::Format_RGB32);
        XImage* img = XCreateImage(d_, DefaultVisual(d_, DefaultScreen(d_)), DefaultDepth(d_, DefaultScreen(d_)),
                                   ZPixmap, 0, const_cast<char*>(reinterpret_cast<const char*>(q.constBits())),
                                   unsigned(w), unsigned(h), 32, int(q.bytesPerLine()));
        if (img) {
            XPutImage(d_, s->Janela, static_cast<GC>(gc_), img, 0, 0, 0, 0, unsigned(w), unsigned(h));
            img->data = nullptr;  // the pixels are the QImage's
            XDestroyImage(img);
        }
    } else {
        const QImage q = quadro.convertToFormat(QImage::Format_RGB32);
        const int prof = DefaultDepth(d_, DefaultScreen(d_));
        if (Converter(q)) {
            XImage* img = XCreateImage(d_, DefaultVisual(d_, DefaultScreen(d_)), prof, ZPixmap, 0,
                                       convertido_.data(), unsigned(w), unsigned(h), 32, 0);
            if (img) {
                XPutImage(d_, s->Janela, static_cast<GC>(gc_), img, 0, 0, 0, 0, unsigned(w), unsigned(h));
                img->data = nullptr;
                XDestroyImage(img);
            }
        }
    }
    XFlush(d_);
    return s->Janela;
}

void TTelaXPlantaoC::Esconder(TSobreposicaoXC* s)
{
    if (!s || !s->Mapeada) return;
    XUnmapWindow(d_, s->Janela);
    s->Mapeada = false;
    XFlush(d_);
}

void TTelaXPlantaoC::Descartar(TSobreposicaoXC*& s)
{
    if (!s) return;
    XDestroyWindow(d_, s->Janela);
    XFlush(d_);
    delete s;
    s = nullptr;
    --janelas_;
}

void TTelaXPlantaoC::Atender()
{
    while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
    }
}

} // namespace mesalto::controles
