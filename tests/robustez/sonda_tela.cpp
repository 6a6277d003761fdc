// How long a program's GUI thread takes to answer, seen from outside: every
// INTERVALO ms for SEGUNDOS seconds a small window of ours covers a corner of
// the program's window and goes; the uncovered spot keeps our colour until the
// program repaints it, which only its GUI thread does. Prints "sondas N maior
// M" (the longest repaint in ms; one not done in 3 s counts as 3000).
// With "--area" it prints the clipboard's text instead (what a notice's own
// Ctrl+C copied), so a test reads what the operator reads.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {
constexpr unsigned long Cor = 0xFF00FF;

unsigned long pixel(Display* d, Window raiz, int x, int y) {
    XImage* i = XGetImage(d, raiz, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!i)
        return 0;
    const unsigned long p = XGetPixel(i, 0, 0) & 0xFFFFFF;
    XDestroyImage(i);
    return p;
}
// The CLIPBOARD selection as UTF-8, asked of its owner; 1 when none answers in 3 s.
int areaDeTransferencia(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom area = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False),
               prop = XInternAtom(d, "SONDA_AREA", False);
    XConvertSelection(d, area, utf8, prop, w, CurrentTime);
    XFlush(d);
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < fim) {
        XEvent e;
        if (!XCheckTypedWindowEvent(d, w, SelectionNotify, &e)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (e.xselection.property == None)
            return 1;
        Atom tipo = 0;
        int formato = 0;
        unsigned long n = 0, resta = 0;
        unsigned char* dados = nullptr;
        XGetWindowProperty(d, w, prop, 0, 1 << 20, True, AnyPropertyType, &tipo, &formato, &n, &resta, &dados);
        if (dados) {
            std::fwrite(dados, 1, n, stdout);
            std::fputc('\n', stdout);
            XFree(dados);
        }
        return 0;
    }
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--area") {
        Display* d = XOpenDisplay(nullptr);
        if (!d)
            return 1;
        const int r = areaDeTransferencia(d);
        XCloseDisplay(d);
        return r;
    }
    if (argc != 4) {
        std::fprintf(stderr, "uso: %s JANELA SEGUNDOS INTERVALO_MS\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "sem display\n");
        return 1;
    }
    const Window alvo = std::strtoul(argv[1], nullptr, 0), raiz = DefaultRootWindow(d);
    const int segundos = std::atoi(argv[2]), intervalo = std::atoi(argv[3]);
    int x = 0, y = 0;
    Window filho = 0;
    // a spot of the window's top bar, away from anything centred on it
    if (!XTranslateCoordinates(d, alvo, raiz, 24, 8, &x, &y, &filho)) {
        std::fprintf(stderr, "janela desconhecida\n");
        return 1;
    }
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = Cor;
    const Window cobre = XCreateWindow(d, raiz, x - 4, y - 4, 8, 8, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &a);
    using Relogio = std::chrono::steady_clock;
    const auto fim = Relogio::now() + std::chrono::seconds(segundos);
    long maior = 0;
    int sondas = 0;
    while (Relogio::now() < fim) {
        XMapRaised(d, cobre);
        XSync(d, False);
        for (int i = 0; i < 50 && pixel(d, raiz, x, y) != Cor; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        XUnmapWindow(d, cobre);
        XSync(d, False);
        const auto descoberto = Relogio::now();
        long ms = 3000;
        while (true) {
            const long passou =
                long(std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - descoberto).count());
            if (pixel(d, raiz, x, y) != Cor) {
                ms = passou;
                break;
            }
            if (passou >= 3000)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ++sondas;
        if (ms > maior)
            maior = ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalo));
    }
    std::printf("sondas %d maior %ld\n", sondas, maior);
    XDestroyWindow(d, cobre);
    XCloseDisplay(d);
    return 0;
}
