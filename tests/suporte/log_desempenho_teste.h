#pragma once

#include <QFile>
#include <QString>

#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

namespace mesalto::teste {

// The performance log switched on for one test, in a folder of its own; the
// program's folder and the log's state come back when it goes.
class LogDesempenhoLigado {
public:
    LogDesempenhoLigado() : m_antes(shell::pastaPrograma()) {
        QFile ini(m_pasta.arquivo(QStringLiteral("arquivo.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[parametros]\nlogdesempenho=1\n");
        ini.close();
        shell::definirPastaPrograma(m_pasta.caminho());
        shell::reiniciarLogDesempenho();
    }
    ~LogDesempenhoLigado() {
        shell::reiniciarLogDesempenho();
        shell::definirPastaPrograma(m_antes);
    }
    LogDesempenhoLigado(const LogDesempenhoLigado&) = delete;
    LogDesempenhoLigado& operator=(const LogDesempenhoLigado&) = delete;

    QString caminhoLog() const { return m_pasta.arquivo(QStringLiteral("LOG/desempenho.txt")); }

private:
    PastaTemporaria m_pasta;
    QString m_antes;
};

} // namespace mesalto::teste
