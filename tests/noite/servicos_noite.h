#pragma once
// The night's own PostgreSQL cluster and CUPS scheduler, started by the
// project's scripts in a folder of this run (so restarting them touches no
// other test), and stopped with their folders when the object goes. The
// process's environment points at them (MESALTO_TEST_PG, CUPS_SERVER) from
// the constructor on: build it before any database or print queue is used.
#include <QString>

namespace mesalto::teste {

class ServicosDaNoite {
public:
    ServicosDaNoite();
    ~ServicosDaNoite();
    ServicosDaNoite(const ServicosDaNoite&) = delete;
    ServicosDaNoite& operator=(const ServicosDaNoite&) = delete;

    bool prontos() const { return m_prontos; }
    const QString& erro() const { return m_erro; }
    // Stops the server (every session ends) and starts it again; false when
    // it did not come back.
    bool reiniciarBanco(int paradoMs);

private:
    bool pg(const QString& acao, QString* saida = nullptr);

    QString m_pasta, m_porta, m_cups;
    bool m_prontos = false;
    QString m_erro;
};

} // namespace mesalto::teste
