// captura_tela <file.png> [seconds]: waits (up to `seconds`, default 30)
// until the X screen shows something other than one flat colour, then saves
// it. Exit 0 when saved with content, 2 when the screen stayed blank, 1 when
// there is no screen.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <cstdio>

namespace {
int cores(const QImage& img) {
    QSet<QRgb> s;
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) {
            s.insert(img.pixel(x, y));
            if (s.size() > 16)
                return s.size();
        }
    return s.size();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: captura_tela <arquivo.png> [segundos]\n");
        return 1;
    }
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 30;
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return 1;
    QElapsedTimer t;
    t.start();
    QImage img;
    do {
        QCoreApplication::processEvents();
        img = tela->grabWindow(0).toImage();
        if (cores(img) > 16)
            break;
        QThread::msleep(500);
    } while (t.elapsed() < qint64(segundos) * 1000);
    if (img.isNull() || !img.save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return cores(img) > 16 ? 0 : 2;
}
