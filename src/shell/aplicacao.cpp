#include "shell/aplicacao.h"

#include "plataforma/bd/erro.h"
#include "shell/dialogos.h"
#include "shell/erro_operador.h"
#include "shell/log.h"
#include "shell/tamanho_dedo.h"
#include "shell/traducoes_qt.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <exception>

namespace mesalto::shell {

namespace {

bool g_mostrando = false;
QString g_ultimo;
qint64 g_ultimoEm = 0;

// One notice at a time, and the same one not again within a minute: a timer
// failing every tick must not pile dialogs up.
void avisar(const QString& texto) {
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    if (g_mostrando || (texto == g_ultimo && agora - g_ultimoEm < 60000))
        return;
    g_ultimo = texto;
    g_ultimoEm = agora;
    g_mostrando = true;
    // Shown from the event loop, not from inside the handler that failed.
    QTimer::singleShot(0, [texto] {
        try {
            ExibirMensagem(texto);
        } catch (...) {
        }
        g_mostrando = false;
    });
}

} // namespace

namespace {
// The locale's environment comes before the application object reads it.
int& antesDaAplicacao(int& argc) {
    PrepararLocaleAntesDaAplicacao();
    return argc;
}
} // namespace

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(antesDaAplicacao(argc), argv) {
    AdotarLocaleDoPrograma();
    CarregarTraducoesDoQt();
    InstalarDialogosDoQtNoTamanhoDoDedo();
}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // A tick finding the server away is said by the status bars; an
        // operator's click or key gets its answer.
        const bool doOperador = evento && evento->type() != QEvent::Timer;
        TratarExcecaoEscapada(receptor ? receptor->metaObject()->className() : "", doOperador);
    }
    return false;
}

void TAplicacao::TratarExcecaoEscapada(const char* onde, bool doOperador) noexcept {
    try {
        const QString rotina = QStringLiteral("Evento (%1)").arg(QString::fromLatin1(onde));
        try {
            throw;
        } catch (const bd::ErroBD& e) {
            const QString texto = RegistrarErroOperador(e, rotina);
            if (doOperador || e.tipo() != bd::TipoErroBD::Conexao || e.resultadoIncerto())
                avisar(texto);
        } catch (const std::exception& e) {
            avisar(RegistrarErroOperador(e, rotina));
        } catch (...) {
            GravarLog(rotina, QStringLiteral("Exceção desconhecida."));
            avisar(TextoErroDesconhecido());
        }
    } catch (...) {
    }
}

} // namespace mesalto::shell
