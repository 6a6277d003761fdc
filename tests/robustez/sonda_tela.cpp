// How long a program's GUI thread takes to answer, seen from outside: every
// INTERVALO ms for SEGUNDOS seconds a small window of ours covers a corner of
// the program's window and goes; the uncovered spot keeps our colour until the
// program repaints it, which only its GUI thread does. Prints "sondas N maior
// M" (the longest repaint in ms; one not done in 3 s counts as 3000).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
} // namespace

int main(int argc, char** argv) {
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
