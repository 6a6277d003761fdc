// suporte_x_janela <hold ms> <waits>: a register window (the edit window every
// register derives from) in the program's application object, with its
// "Suporte" (F7) fetching the tool from a local HTTPS server that holds its
// answer for <hold ms>. The settings are the program's own: [suporte] of the
// arquivo.ini in the program folder (this executable's), written here with
// the server's address, the tool's hash and the test CA. The keys come from
// outside (xdotool); what the program does goes to stdout:
//   porta N           the server's port on 127.0.0.1
//   pronto            the register window is up
//   mostrada TEXT     the wait's window showed, saying TEXT
//   escondida TEXT    it went away, saying TEXT at that moment
//   livre N           the N-th wait returned: its download work has ended
//   fim pedidos=N arquivo=0|1   requests the server got, the tool saved or not
// It ends by itself a second after the last wait returned, or after <hold ms>
// + 60 s.

#include "cadastro_telas/cadastro_padrao.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/aplicacao.h"
#include "shell/config_ini.h"
#include "shell/programa.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>

using namespace mesalto;

namespace {

void dizer(const QString& s) {
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}

// Watches the wait's window: what it says when it shows and when it goes.
class Vigia : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) &&
            o->objectName() == QLatin1String("FProgressoRede"))
            if (auto* j = qobject_cast<QProgressDialog*>(o))
                dizer((e->type() == QEvent::Show ? QStringLiteral("mostrada ")
                                                 : QStringLiteral("escondida ")) +
                      j->labelText());
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    shell::TAplicacao app(argc, argv);
    const int seguraMs = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 30000;
    const int esperas = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 1;

    const QByteArray ferramenta = "#!/bin/sh\nexit 0\n";
    std::atomic<int> pedidos{0};
    teste::ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    o.vidaMaximaMs = seguraMs + 60000;
    teste::ServidorHttpsTeste servidor(
        [&](const teste::PedidoHttp&) {
            ++pedidos;
            teste::RespostaHttp r;
            r.corpo = ferramenta;
            r.atrasoMs = seguraMs;
            return r;
        },
        o);
    if (!teste::cadeiaTeste().ok) {
        dizer(QStringLiteral("erro cadeia de certificados"));
        return 2;
    }
    const QString secao = QStringLiteral("suporte");
    shell::GravarArquivoIni(secao, QStringLiteral("host"),
                            QStringLiteral("127.0.0.1:%1").arg(servidor.porta()));
    shell::GravarArquivoIni(secao, QStringLiteral("caminho"), QStringLiteral("/suporte"));
    shell::GravarArquivoIni(secao, QStringLiteral("arquivo"), QStringLiteral("suporte"));
    shell::GravarArquivoIni(
        secao, QStringLiteral("sha256"),
        QString::fromLatin1(
            QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex()));
    shell::GravarArquivoIni(secao, QStringLiteral("cabundle"), teste::cadeiaTeste().ca);

    dizer(QStringLiteral("porta %1").arg(servidor.porta()));

    Vigia vigia;
    app.installEventFilter(&vigia);
    cadastro::TFCadastroPadrao janela;
    janela.setWindowTitle(QStringLiteral("Cadastro de teste"));
    janela.resize(640, 400);
    janela.show();
    QTimer::singleShot(300, [] { dizer(QStringLiteral("pronto")); });

    // The wait turns a loop of its own inside the key's handler: back at the
    // window's loop, the handler (and the work it waited for) has returned.
    bool viuEspera = false;
    int voltas = 0;
    QTimer laco;
    QObject::connect(&laco, &QTimer::timeout, [&] {
        const int nivel = QThread::currentThread()->loopLevel();
        if (nivel > 1) {
            viuEspera = true;
        } else if (viuEspera) {
            viuEspera = false;
            dizer(QStringLiteral("livre %1").arg(++voltas));
            if (voltas < esperas)
                return;
            laco.stop();
            QTimer::singleShot(1000, [&] {
                dizer(
                    QStringLiteral("fim pedidos=%1 arquivo=%2")
                        .arg(pedidos.load())
                        .arg(QFile::exists(shell::arquivoNaPastaPrograma(QStringLiteral("suporte")))
                                 ? 1
                                 : 0));
                QApplication::exit(0);
            });
        }
    });
    laco.start(20);
    QTimer::singleShot(seguraMs + 60000, [] { QApplication::exit(3); });
    return app.exec();
}
