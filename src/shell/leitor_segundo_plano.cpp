#include "shell/leitor_segundo_plano.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace mesalto::shell {

namespace {

// Lives on the readings' thread; its connection is made and used there only.
class TTrabalho : public QObject {
public:
    void ler(const bd::ParametrosConexao& p, const std::function<void(bd::Conexao&)>& trabalho) {
        if (m_conexao && m_conexao->parametros().conninfo() != p.conninfo())
            m_conexao.reset();
        // a lost one is restored by its next statement, paced and unlogged
        if (!m_conexao)
            m_conexao = std::make_unique<bd::Conexao>(p);
        trabalho(*m_conexao);
    }
    ~TTrabalho() override = default;

private:
    std::unique_ptr<bd::Conexao> m_conexao;
};

// The process's thread of readings, made at first use on the GUI thread and
// ended (its reading out finished, its connection closed there) when the
// application goes.
struct TLinha {
    QThread thread;
    TTrabalho* trabalho = nullptr;
};
TLinha* g_linha = nullptr;
bool g_encerrada = false;

TTrabalho* trabalho() {
    if (g_linha)
        return g_linha->trabalho;
    if (g_encerrada || !QCoreApplication::instance())
        return nullptr;
    g_linha = new TLinha;
    g_linha->trabalho = new TTrabalho;
    g_linha->trabalho->moveToThread(&g_linha->thread);
    QObject::connect(&g_linha->thread, &QThread::finished, g_linha->trabalho, &QObject::deleteLater);
    g_linha->thread.setObjectName(QStringLiteral("LeiturasDasTelas"));
    g_linha->thread.start();
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
        g_encerrada = true;
        if (!g_linha)
            return;
        g_linha->thread.quit();
        g_linha->thread.wait();
        delete g_linha;
        g_linha = nullptr;
    });
    return g_linha->trabalho;
}

} // namespace

TLeitorSegundoPlano::TLeitorSegundoPlano(std::function<bd::ParametrosConexao()> parametros, QObject* pai)
    : QObject(pai), m_parametros(std::move(parametros)) {}

TLeitorSegundoPlano::~TLeitorSegundoPlano() = default;

bool TLeitorSegundoPlano::lerCru(std::function<void(bd::Conexao&)> leitura,
                                 std::function<void(std::exception_ptr)> fim) {
    if (m_lendo)
        return false;
    TTrabalho* t = trabalho();
    if (!t)
        return false;
    bd::ParametrosConexao p;
    try {
        p = m_parametros();
    } catch (...) {
        return false; // no connection to copy yet
    }
    m_lendo = true;
    ++m_leituras;
    QPointer<TLeitorSegundoPlano> eu(this);
    QMetaObject::invokeMethod(
        t,
        [t, eu, p, leitura = std::move(leitura), fim = std::move(fim)] {
            std::exception_ptr falha;
            try {
                t->ler(p, leitura);
            } catch (...) {
                falha = std::current_exception();
            }
            // the reader may be gone: then the answer goes nowhere
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [eu, fim, falha] {
                    if (!eu)
                        return;
                    eu->m_lendo = false;
                    fim(falha);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace mesalto::shell
