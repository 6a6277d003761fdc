// The window of a network wait: the work runs off the GUI thread while the
// loop turns; a wait that cannot be taken back offers no way out.

#include "shell/progresso_rede.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;

namespace {

QProgressDialog* janela() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("FProgressoRede"))
            return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

TEST(ProgressoRede, esperaSemCancelarNaoTemBotaoEResisteAoEsc) {
    const struct {
        const char* nome;
        bool cancelavel;
        bool terminou;   // what the wait answers after ESC
        bool comBotao;
    } casos[] = {
        {"cancelável", true, false, true},
        {"sem volta", false, true, false},
    };
    for (const auto& c : casos) {
        std::atomic<bool> fim{false}, viuCancelar{false}, escEnviado{false}, vistaDepoisDoEsc{false};
        bool botao = false;
        int escs = 0;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] {
            QProgressDialog* j = janela();
            if (!j)
                return;
            if (escs == 0) {
                for (auto* b : j->findChildren<QPushButton*>())
                    botao = botao || (b->isVisible() && b->text() == QLatin1String("Cancelar"));
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // ESC alone, as the keyboard sends it: it must cancel where the wait can be taken back
                QCoreApplication::sendEvent(j, &esc);
                ++escs;
                escEnviado = true;
            } else {
                vistaDepoisDoEsc = true;
            }
        });
        t.start(10);
        // the work lasts until the operator has pressed ESC and the window has
        // answered it (cancelled, or still in sight)
        const bool r = shell::AguardarComProgresso(
            QStringLiteral("Confirmando..."),
            [&](const std::atomic<bool>& cancelar) {
                QElapsedTimer limite;
                limite.start();
                while (limite.elapsed() < 10000 && !cancelar && !(escEnviado && vistaDepoisDoEsc))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                viuCancelar = cancelar.load();
                fim = true;
            },
            c.cancelavel);
        t.stop();
        EXPECT_TRUE(fim) << c.nome;
        EXPECT_EQ(escs, 1) << c.nome;
        EXPECT_EQ(botao, c.comBotao) << c.nome;
        EXPECT_EQ(r, c.terminou) << c.nome;
        EXPECT_EQ(viuCancelar.load(), !c.terminou) << c.nome;
        if (!c.cancelavel) {
            EXPECT_TRUE(vistaDepoisDoEsc) << "the wait goes on in sight";
        }
        EXPECT_EQ(janela(), nullptr) << c.nome;
    }
}

} // namespace
