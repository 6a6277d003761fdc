#include "controles/foundation/espera_banco.h"

#include "controles/foundation/plantao.h"
#include "plataforma/bd/conexao.h"

#include <QApplication>
#include <QMutex>
#include <QThread>
#include <QWidget>
#include <memory>

namespace mesalto::controles {

namespace {

QMutex g_trava;
std::unique_ptr<TSinalDeEsperaC> g_sinal; // GUI thread; read under the lock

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
}

} // namespace

void InstalarSinalDeEsperaDoBanco() { bd::definirAoEsperarServidor(aoEsperar); }

void RemoverSinalDeEsperaDoBanco() {
    bd::definirAoEsperarServidor(nullptr);
    std::unique_ptr<TSinalDeEsperaC> velho;
    QMutexLocker l(&g_trava);
    velho = std::move(g_sinal);
}

bool SinalDeEsperaAtivo() {
    QMutexLocker l(&g_trava);
    return g_sinal != nullptr;
}

bool SinalDeEsperaNaTela() {
    QMutexLocker l(&g_trava);
    return g_sinal && g_sinal->NaTela();
}

} // namespace mesalto::controles
