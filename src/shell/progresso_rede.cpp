#include "shell/progresso_rede.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <thread>

namespace mesalto::shell {

namespace {

bool aguardar(const QString& texto, const std::function<void(const std::atomic<bool>& cancelar)>& trabalho,
              bool cancelavel, Andamento* andamento) {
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
    if (!cancelavel)
        janela.setCancelButton(nullptr);
    QEventLoop laco;
    std::atomic<bool> pronto{false};
    QObject::connect(&janela, &QProgressDialog::canceled, &laco, [&] {
        if (!cancelavel)
            return;
        cancelar = true;
        janela.setLabelText(QStringLiteral("Cancelando..."));
        janela.setCancelButton(nullptr);
    });
    // ESC or the window's close button hides the dialog. Where the wait can be
    // taken back it cancels, as the button does (the dialog's reject alone left
    // the work running unseen); where it cannot, the wait goes on and is seen.
    QObject::connect(&janela, &QDialog::finished, &laco, [&] {
        if (pronto)
            return;
        if (cancelavel) {
            if (!cancelar)
                Q_EMIT janela.canceled();
            return;
        }
        QMetaObject::invokeMethod(&janela, [&janela] { janela.show(); }, Qt::QueuedConnection);
    });
    std::exception_ptr erro;
    std::thread t([&] {
        try {
            trabalho(cancelar);
        } catch (...) {
            erro = std::current_exception();
        }
        pronto = true;
        QMetaObject::invokeMethod(&laco, [&laco] { laco.quit(); }, Qt::QueuedConnection);
    });
    QTimer barra;
    if (andamento) {
        QObject::connect(&barra, &QTimer::timeout, &janela, [&] {
            const int total = andamento->total.load();
            if (total <= 0 || cancelar)
                return;
            janela.setMaximum(total);
            janela.setValue(std::min(total, andamento->feito.load()));
        });
        barra.start(100);
    }
    janela.show();
    while (!pronto)
        laco.exec();
    barra.stop();
    t.join();
    // the quit queued last is not left for a later loop
    QCoreApplication::sendPostedEvents(&laco);
    janela.hide();
    if (erro)
        std::rethrow_exception(erro);
    return !cancelar;
}

} // namespace

bool AguardarComProgresso(const QString& texto, const std::function<void(const std::atomic<bool>& cancelar)>& trabalho,
                          bool cancelavel) {
    return aguardar(texto, trabalho, cancelavel, nullptr);
}

bool AguardarComAndamento(const QString& texto,
                          const std::function<void(const std::atomic<bool>& cancelar, Andamento& andamento)>& trabalho) {
    Andamento andamento;
    return aguardar(
        texto, [&](const std::atomic<bool>& cancelar) { trabalho(cancelar, andamento); }, true, &andamento);
}

} // namespace mesalto::shell
