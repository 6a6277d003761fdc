#include "shell/progresso_rede.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <exception>
#include <thread>

namespace mesalto::shell {

bool AguardarComProgresso(const QString& texto, const std::function<void(const std::atomic<bool>& cancelar)>& trabalho) {
    std::atomic<bool> cancelar{false};
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        trabalho(cancelar);
        return true;
    }
    QProgressDialog janela(texto, QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
    janela.setObjectName(QStringLiteral("FProgressoRede"));
    janela.setWindowTitle(QStringLiteral("Aguarde"));
    janela.setWindowModality(Qt::ApplicationModal);
    janela.setMinimumDuration(0);
    janela.setAutoClose(false);
    janela.setAutoReset(false);
    QEventLoop laco;
    QObject::connect(&janela, &QProgressDialog::canceled, &laco, [&] {
        cancelar = true;
        janela.setLabelText(QStringLiteral("Cancelando..."));
        janela.setCancelButton(nullptr);
    });
    std::exception_ptr erro;
    std::atomic<bool> pronto{false};
    std::thread t([&] {
        try {
            trabalho(cancelar);
        } catch (...) {
            erro = std::current_exception();
        }
        pronto = true;
        QMetaObject::invokeMethod(&laco, [&laco] { laco.quit(); }, Qt::QueuedConnection);
    });
    janela.show();
    while (!pronto)
        laco.exec();
    t.join();
    // the quit queued last is not left for a later loop
    QCoreApplication::sendPostedEvents(&laco);
    janela.hide();
    if (erro)
        std::rethrow_exception(erro);
    return !cancelar;
}

} // namespace mesalto::shell
