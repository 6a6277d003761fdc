#pragma once
// Helpers of the register window tests: snapshots under
// <build>/snapshots/cadastro and the modal window shown next.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace mesalto::teste {

inline void RetratarCadastro(QWidget* w, const QString& nome)
{
    ::mesalto::teste::RetratarVerificado(w, QStringLiteral("cadastro"), nome);
}

// Watchers whose dialog never came. They hold references into the test that
// armed them, so they end with it: left running, the next test's dialog of
// the same class would run a dead test's callback.
inline std::vector<QPointer<QTimer>>& VigiasDeModal()
{
    static std::vector<QPointer<QTimer>> vigias;
    return vigias;
}

class EncerraVigiasDeModal : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (auto& t : VigiasDeModal())
            delete t.data();
        VigiasDeModal().clear();
    }
};

inline const bool vigiasEncerradasAoFimDoTeste = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EncerraVigiasDeModal);
    return true;
}();

// Runs `f` on the first modal dialog of class T shown after this call (it
// must close the dialog) during the current test. `ran` tells whether it was reached.
template <class T>
void AoAbrirModal(std::function<void(T&)> f, bool* ran = nullptr)
{
    auto* timer = new QTimer;
    VigiasDeModal().push_back(timer);
    timer->setInterval(10);
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, f, ran, tentativas] {
        if (++*tentativas > 1000) { // ten seconds: the dialog never came
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            if (ran)
                *ran = true;
            f(*d);
        }
    });
    timer->start();
}

} // namespace mesalto::teste
