#include "controles/foundation/espera_banco.h"

#include "controles/foundation/plantao.h"
#include "plataforma/bd/conexao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWidget>
#include <memory>

namespace mesalto::controles {

namespace {

QMutex g_trava;
std::unique_ptr<TSinalDeEsperaC> g_sinal; // GUI thread; read under the lock
// GUI thread: when the last wait ended (ms of a monotonic clock; -1 none);
// a notice opened within a second after it follows from it
qint64 g_fimDeEspera = -1;
bool g_entregando = false;
qint64 agoraMs() {
    static QElapsedTimer relogio = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return relogio.elapsed();
}

QWidget* janelaDaFrente() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    // without a window manager nothing may be active: the last one shown
    QWidget* ultima = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            ultima = w;
    return ultima;
}

void aoEsperar(const bd::Conexao*, bool esperando) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    std::unique_ptr<TSinalDeEsperaC> novo;
    if (esperando)
        novo = std::make_unique<TSinalDeEsperaC>(janelaDaFrente(), QString::fromUtf8(TextoEsperaBanco));
    std::unique_ptr<TSinalDeEsperaC> velho;
    {
        QMutexLocker l(&g_trava);
        velho = std::move(g_sinal);
        g_sinal = std::move(novo);
    }
    if (!esperando)
        g_fimDeEspera = agoraMs(); // keys may have queued meanwhile
}

} // namespace

void InstalarSinalDeEsperaDoBanco() { bd::definirAoEsperarServidor(aoEsperar); }

void RemoverSinalDeEsperaDoBanco() {
    bd::definirAoEsperarServidor(nullptr);
    std::unique_ptr<TSinalDeEsperaC> velho;
    QMutexLocker l(&g_trava);
    velho = std::move(g_sinal);
}

void EntregarTeclasDaEspera() {
    if (g_fimDeEspera < 0 || agoraMs() - g_fimDeEspera > 1000 || g_entregando ||
        !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    g_fimDeEspera = -1;
    g_entregando = true;
    // what the window system holds (the keys among it), no timers nor sockets
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    g_entregando = false;
}

bool EntregandoTeclasDaEspera() { return g_entregando; }

bool SinalDeEsperaAtivo() {
    QMutexLocker l(&g_trava);
    return g_sinal != nullptr;
}

bool SinalDeEsperaNaTela() {
    QMutexLocker l(&g_trava);
    return g_sinal && g_sinal->NaTela();
}

} // namespace mesalto::controles
