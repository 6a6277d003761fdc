// The wait sign of a statement the screen waits for: up a second into the
// wait, shown by the on-duty watcher while the GUI thread is blocked, gone
// when the statement ends; nothing for quick statements nor for other threads.
#include "controles/foundation/espera_banco.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::controles;

namespace {

// When the sign came up and when the watcher showed it, seen from another thread.
struct Amostra {
    std::atomic<qint64> ativoEm{-1}, naTelaEm{-1};
    std::atomic<bool> fim{false};
    QElapsedTimer t;
    std::thread th;
    Amostra() {
        t.start();
        th = std::thread([this] {
            while (!fim) {
                if (ativoEm < 0 && SinalDeEsperaAtivo())
                    ativoEm = t.elapsed();
                if (naTelaEm < 0 && SinalDeEsperaNaTela())
                    naTelaEm = t.elapsed();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    void parar() {
        fim = true;
        th.join();
    }
};

class SinalDeEspera : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        janela.resize(800, 600);
        janela.show();
        QApplication::processEvents();
        InstalarSinalDeEsperaDoBanco();
    }
    void TearDown() override {
        RemoverSinalDeEsperaDoBanco();
        TesteComBanco::TearDown();
    }
    QWidget janela;
};

TEST_F(SinalDeEspera, comandoQueATelaEsperaMostraOSinalDepoisDeUmSegundoESomeNoFim) {
    Amostra a;
    conn().executar(QStringLiteral("select pg_sleep(2)"));
    const qint64 fimEm = a.t.elapsed();
    EXPECT_FALSE(SinalDeEsperaAtivo());
    a.parar();
    std::printf("[ figures ] wait sign up after %lld ms, on screen after %lld ms, statement %lld ms\n",
                static_cast<long long>(a.ativoEm.load()), static_cast<long long>(a.naTelaEm.load()),
                static_cast<long long>(fimEm));
    EXPECT_GE(a.ativoEm.load(), bd::AvisoEsperaMs - 50);
    EXPECT_LT(a.ativoEm.load(), bd::AvisoEsperaMs + 300);
    ASSERT_GE(a.naTelaEm.load(), a.ativoEm.load());
    EXPECT_LT(a.naTelaEm.load(), a.ativoEm.load() + 500);
}

TEST_F(SinalDeEspera, comandoRapidoEComandosDeOutraThreadNaoMostramNada) {
    Amostra a;
    for (int i = 0; i < 20; ++i)
        conn().executar(QStringLiteral("select pg_sleep(0.02)"));
    std::thread outra([this] {
        auto c = banco().novaConexao();
        c->executar(QStringLiteral("select pg_sleep(1.5)"));
    });
    outra.join();
    a.parar();
    EXPECT_EQ(a.ativoEm.load(), -1);
    EXPECT_EQ(a.naTelaEm.load(), -1);
}

// Keys typed while the screen's thread waited are queued for their window; a
// notice opened right after a failed wait would block it and Qt would drop
// them. Handed in first, they reach the field as text, marked as such (the
// fields' own reactions wait); with no wait behind nothing is handed in.
TEST_F(SinalDeEspera, teclasDaEsperaChegamAoCampoAntesDoAvisoComoTexto) {
    QLineEdit campo(&janela);
    campo.show();
    QStringList vistos;
    QObject::connect(&campo, &QLineEdit::textChanged, [&](const QString& t) {
        vistos << t + (EntregandoTeclasDaEspera() ? QStringLiteral("*") : QString());
    });
    const auto digitar = [&](const char* teclas) {
        for (const char* c = teclas; *c; ++c)
            QCoreApplication::postEvent(&campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (*c - 'a'),
                                                              Qt::NoModifier, QString(QLatin1Char(*c))));
    };
    EntregarTeclasDaEspera(); // whatever an earlier wait left
    digitar("x");
    EntregarTeclasDaEspera();
    EXPECT_TRUE(vistos.isEmpty()) << "handed in with no wait behind";
    QApplication::processEvents();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("x")});
    campo.clear();
    vistos.clear();

    digitar("ab");
    conn().executar(QStringLiteral("select pg_sleep(1.2)"));
    EXPECT_TRUE(vistos.isEmpty());
    EntregarTeclasDaEspera();
    EXPECT_EQ(campo.text(), QStringLiteral("ab"));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("a*"), QStringLiteral("ab*")}));
    EXPECT_FALSE(EntregandoTeclasDaEspera());
    // once per wait
    digitar("c");
    EntregarTeclasDaEspera();
    EXPECT_EQ(campo.text(), QStringLiteral("ab"));
    QApplication::processEvents();
    EXPECT_EQ(campo.text(), QStringLiteral("abc"));
}

} // namespace
