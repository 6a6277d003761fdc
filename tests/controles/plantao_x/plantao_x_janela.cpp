// plantao_x_janela <block ms> teclas: a window with a focused field; the
// first key typed into it blocks the GUI thread for <block ms> under the
// wait sign (as a statement the screen waits for does), and the keys typed
// meanwhile must reach the field after it:
//   pronto            the field has the keyboard
//   bloqueado         the GUI thread waits under the sign
//   liberado          the wait is over
//   texto T           the field's text, 1.5 s after the wait
//
// plantao_x_janela <block ms> [imediato|destruir]: a window with a running
// loading spinner whose GUI thread is blocked for <block ms> in a slot: once
// the window has painted, or, with "imediato", right after show() in the same
// slot, before Qt ever painted it. With "destruir" the spinner is destroyed
// halfway through the block. Afterwards it runs for a while, then the spinner
// is destroyed and the program ends. Each step goes to stdout for the
// checking script:
//   area X Y W H      the spinner square, in screen pixels
//   bloqueado         the GUI thread is about to block
//   destruido         the spinner was destroyed during the block
//   liberado          the block is over
//   janelas N         overlay windows the watcher holds after the spinner went
#include "controles/foundation/plantao.h"
#include "controles/grid/carregando.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace mesalto::controles;

namespace {
void Dizer(const QString& s)
{
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int bloqueioMs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 2000;

    const QByteArray modo = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool imediato = modo == "imediato";
    const bool destruir = modo == "destruir";

    if (modo == "teclas") {
        QWidget janela;
        janela.setWindowTitle(QStringLiteral("Teclas na espera"));
        janela.setGeometry(120, 90, 480, 240);
        auto* campo = new QLineEdit(&janela);
        campo->setGeometry(20, 100, 440, 40);
        bool esperou = false;
        QObject::connect(campo, &QLineEdit::textEdited, &janela, [&](const QString&) {
            if (esperou)
                return;
            esperou = true;
            {
                TSinalDeEsperaC sinal(&janela, QStringLiteral("Aguardando o banco de dados…"));
                Dizer(QStringLiteral("bloqueado"));
                QThread::msleep(ulong(bloqueioMs));
            }
            Dizer(QStringLiteral("liberado"));
            QTimer::singleShot(1500, &janela, [&] {
                Dizer(QStringLiteral("texto ") + campo->text());
                QTimer::singleShot(300, &app, &QApplication::quit);
            });
        });
        janela.show();
        campo->setFocus();
        QTimer::singleShot(500, &janela, [] { Dizer(QStringLiteral("pronto")); });
        return app.exec();
    }

    QWidget tela;
    tela.setWindowTitle(QStringLiteral("Plantão"));
    tela.setAutoFillBackground(true);
    QPalette pal = tela.palette();
    pal.setColor(QPalette::Window, Qt::white);
    tela.setPalette(pal);
    tela.setGeometry(120, 90, 360, 240);
    QPointer<TCarregandoC> c = new TCarregandoC(&tela);
    c->setGeometry(60, 40, 120, 120);

    auto bloquear = [&] {
        const QRect q = c->Quadrado();
        const qreal s = c->devicePixelRatioF();
        const QPoint g = c->mapToGlobal(q.topLeft());
        Dizer(QStringLiteral("area %1 %2 %3 %4")
                  .arg(qRound(g.x() * s))
                  .arg(qRound(g.y() * s))
                  .arg(qRound(q.width() * s))
                  .arg(qRound(q.height() * s)));
        Dizer(QStringLiteral("bloqueado"));
        // a long call on the GUI thread
        if (destruir) {
            QThread::msleep(ulong(bloqueioMs / 2));
            delete c;
            Dizer(QStringLiteral("destruido"));
            QThread::msleep(ulong(bloqueioMs - bloqueioMs / 2));
        } else {
            QThread::msleep(ulong(bloqueioMs));
        }
        Dizer(QStringLiteral("liberado"));
        QTimer::singleShot(2500, &tela, [&] {
            delete c;
            QElapsedTimer t;
            t.start();
            while (JanelasDoPlantao() != 0 && t.elapsed() < 3000) QThread::msleep(10);
            Dizer(QStringLiteral("janelas %1").arg(JanelasDoPlantao()));
            QTimer::singleShot(1500, &app, &QApplication::quit);
        });
    };
    if (imediato) {
        QTimer::singleShot(0, &tela, [&] {
            tela.show();
            bloquear();
        });
    } else {
        tela.show();
        QTimer::singleShot(1200, &tela, bloquear);
    }
    return app.exec();
}
