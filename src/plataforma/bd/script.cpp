#include "plataforma/bd/script.h"

#include "plataforma/bd/lexico_p.h"

namespace mesalto::bd {

namespace {

// True when the statement has something besides blanks and comments.
bool temConteudo(const QString& s) {
    int i = 0;
    while (i < s.size()) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        if (detalhe::ehComentario(s, i)) {
            i = detalhe::fimTrechoProtegido(s, i);
            continue;
        }
        return true;
    }
    return false;
}

} // namespace

QStringList dividirScript(const QString& script) {
    QStringList comandos;
    int inicio = 0;
    int i = 0;
    const int n = script.size();
    auto fechar = [&](int fim) {
        const QString cmd = script.mid(inicio, fim - inicio).trimmed();
        if (temConteudo(cmd))
            comandos << cmd;
    };
    while (i < n) {
        const int fim = detalhe::fimTrechoProtegido(script, i);
        if (fim >= 0) {
            i = fim;
            continue;
        }
        if (script[i] == QLatin1Char(';')) {
            fechar(i);
            inicio = i + 1;
        }
        ++i;
    }
    fechar(n);
    return comandos;
}

ResultadoScript executarScript(Conexao& c, const QString& script, bool pararNoErro,
                               const std::function<void(int, int)>& progresso) {
    const QStringList comandos = dividirScript(script);
    // a script may change the schema: what the session kept of it goes
    struct Esquecer {
        Conexao& c;
        ~Esquecer() { c.esquecerMemoriaDaSessao(); }
    } esquecer{c};
    ResultadoScript r;
    for (int k = 0; k < comandos.size(); ++k) {
        try {
            // Scripts are the program's own text: no parameters are bound, so a
            // ':' inside them stays as written.
            c.executarPosicional(comandos[k], {});
            ++r.executados;
        } catch (const ErroBD& e) {
            if (pararNoErro)
                throw;
            r.falhas.push_back({k, comandos[k], e.mensagem(), e.sqlstate()});
        }
        if (progresso)
            progresso(k + 1, int(comandos.size()));
    }
    return r;
}

} // namespace mesalto::bd
