#include "shell/leitor_segundo_plano.h"

#include <QPointer>

namespace mesalto::shell {

// Lives on the reader's thread; its connection is made and used there only.
class TLeitorSegundoPlano::TTrabalho : public QObject {
public:
    void ler(const bd::ParametrosConexao& p, const std::function<void(bd::Conexao&)>& trabalho) {
        if (m_conexao && m_conexao->parametros().conninfo() != p.conninfo())
            m_conexao.reset();
        // a lost one is restored by its next statement, paced and unlogged
        if (!m_conexao)
            m_conexao = std::make_unique<bd::Conexao>(p);
        trabalho(*m_conexao);
    }
    void fechar() { m_conexao.reset(); }

private:
    std::unique_ptr<bd::Conexao> m_conexao;
};

TLeitorSegundoPlano::TLeitorSegundoPlano(std::function<bd::ParametrosConexao()> parametros, QObject* pai)
    : QObject(pai), m_parametros(std::move(parametros)) {
    m_trabalho = new TTrabalho;
    m_trabalho->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_trabalho, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("LeitorSegundoPlano"));
    m_thread.start();
}

TLeitorSegundoPlano::~TLeitorSegundoPlano() {
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->fechar(); }, Qt::QueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool TLeitorSegundoPlano::lerCru(std::function<void(bd::Conexao&)> trabalho,
                                 std::function<void(std::exception_ptr)> fim) {
    if (m_lendo)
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
        m_trabalho,
        [t = m_trabalho, eu, p, trabalho = std::move(trabalho), fim = std::move(fim)] {
            std::exception_ptr falha;
            try {
                t->ler(p, trabalho);
            } catch (...) {
                falha = std::current_exception();
            }
            QMetaObject::invokeMethod(
                eu.data(),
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
