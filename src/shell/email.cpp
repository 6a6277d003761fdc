#include "shell/email.h"

#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/seleciona_caixa.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <mutex>
#include <thread>

namespace mesalto::shell {

namespace {
std::mutex g_m;
QString g_ca;
TEnviadorSmtp g_enviador;

void anunciar(TEtapaEmail etapa) {
    const QString texto = TextoEtapaEmail(etapa);
    auto* p = &TProgressoEmail::Instancia();
    QMetaObject::invokeMethod(p, [p, etapa, texto] { emit p->Etapa(etapa, texto); }, Qt::QueuedConnection);
}

// The loading window follows the stages while a send shows its progress.
void mostrarNaJanela(TEtapaEmail etapa, const QString& texto) {
    if (etapa == TEtapaEmail::Fim) {
        Carregando(TCCarregando::TCFim);
        return;
    }
    if (texto.isEmpty())
        return;
    if (!JanelaCarregando())
        Carregando(TCCarregando::TCInicio);
    AtualizarMensagemCarregando(texto);
}
} // namespace

QString TextoEtapaEmail(TEtapaEmail etapa) {
    switch (etapa) {
    case TEtapaEmail::Inicio: return QStringLiteral("Iniciando processo de envio.");
    case TEtapaEmail::Cabecalho: return QStringLiteral("Configurando o cabeçalho do e-mail.");
    case TEtapaEmail::Login: return QStringLiteral("Logando no servidor de e-mail.");
    case TEtapaEmail::InicioEnvios: return QStringLiteral("Iniciando os envios.");
    case TEtapaEmail::Destinatarios: return QStringLiteral("Processando lista de destinatários.");
    case TEtapaEmail::CC: return QStringLiteral("Processando lista CC.");
    case TEtapaEmail::BCC: return QStringLiteral("Processando lista BCC.");
    case TEtapaEmail::ReplyTo: return QStringLiteral("Processando lista ReplyTo.");
    case TEtapaEmail::Dados: return QStringLiteral("Enviando dados.");
    case TEtapaEmail::Logout: return QStringLiteral("Fazendo Logout no servidor de e-mail.");
    case TEtapaEmail::Fim: break;
    }
    return {};
}

TProgressoEmail& TProgressoEmail::Instancia() {
    static TProgressoEmail p;
    return p;
}

void DefinirCaBundleEmail(const QString& ca) {
    std::lock_guard l(g_m);
    g_ca = ca;
}

QString CaBundleEmail() {
    std::lock_guard l(g_m);
    return g_ca;
}

void DefinirEnviadorSmtp(TEnviadorSmtp enviador) {
    std::lock_guard l(g_m);
    g_enviador = std::move(enviador);
}

http::ResultadoEmail EnviarSmtp(const http::ConfigSmtp& c, const http::MensagemEmail& m, bool mostrarProgresso) {
    TEnviadorSmtp enviador;
    {
        std::lock_guard l(g_m);
        enviador = g_enviador;
    }
    if (!enviador)
        enviador = &http::enviarEmail;

    QMetaObject::Connection ligacao;
    if (mostrarProgresso)
        ligacao = QObject::connect(&TProgressoEmail::Instancia(), &TProgressoEmail::Etapa, &mostrarNaJanela);

    http::ResultadoEmail r;
    std::atomic<bool> pronto{false};
    QEventLoop laco;
    std::thread trabalho([&] {
        const auto etapa = [&](TEtapaEmail e) {
            if (mostrarProgresso)
                anunciar(e);
        };
        etapa(TEtapaEmail::Inicio);
        etapa(TEtapaEmail::Cabecalho);
        etapa(TEtapaEmail::Login);
        etapa(TEtapaEmail::InicioEnvios);
        etapa(TEtapaEmail::Destinatarios);
        if (!m.copias.isEmpty())
            etapa(TEtapaEmail::CC);
        etapa(TEtapaEmail::Dados);
        try {
            r = enviador(c, m);
        } catch (const std::exception& e) {
            r = {false, erros::RegistrarErroOperador(e, QStringLiteral("EnviarSmtp"))};
        }
        if (r.ok) {
            etapa(TEtapaEmail::Logout);
            etapa(TEtapaEmail::Fim);
        }
        pronto = true;
        QMetaObject::invokeMethod(&laco, [&laco] { laco.quit(); }, Qt::QueuedConnection);
    });
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        while (!pronto)
            laco.exec();
    trabalho.join();
    // The stages queued last reach the window before we leave.
    if (mostrarProgresso)
        QCoreApplication::sendPostedEvents(&TProgressoEmail::Instancia());
    QObject::disconnect(ligacao);
    return r;
}

bool EnviarEmail(const QString& host, const QString& porta, const QString& usuario, const QString& senha, bool ssl,
                 const QString& destinatario, const QString& assunto, const QString& anexo, const QString& corpo,
                 bool mostrarErros, bool mostrarProgresso) {
    // A refusal of ours is what the operator reads; the server's or
    // libcurl's text goes to the log and the operation's sentence stands for it.
    QString erro, paraOperador;
    http::ConfigSmtp c;
    c.host = host.trimmed();
    bool ok = false;
    c.porta = porta.trimmed().toInt(&ok);
    c.usuario = usuario;
    c.senha = senha;
    c.ssl = ssl;
    c.caBundle = CaBundleEmail();
    c.tempoTotalMs = 300000;
    http::MensagemEmail m;
    m.remetente = usuario;
    m.nomeRemetente = usuario;
    m.destinatarios = QStringList{destinatario};
    m.assunto = assunto;
    m.texto = corpo;
    if (!ok || c.porta <= 0 || c.porta > 65535)
        paraOperador = erros::Frase("Porta do servidor de e-mail inválida: {porta}", {{"porta", porta}});
    if (paraOperador.isEmpty() && !anexo.isEmpty()) {
        QFile f(anexo);
        if (!f.open(QIODevice::ReadOnly))
            paraOperador = erros::Frase("Arquivo anexo não encontrado: {anexo}", {{"anexo", anexo}});
        else
            m.anexos.push_back({QFileInfo(anexo).fileName(), f.readAll(), "application/octet-stream"});
    }
    if (paraOperador.isEmpty()) {
        const auto r = EnviarSmtp(c, m, mostrarProgresso);
        if (r.ok)
            return true;
        erro = r.erro;
        paraOperador = erros::FraseDaOperacao(QStringLiteral("O e-mail não foi enviado."),
                                              QStringLiteral("EnviarEmail"), erro);
    }
    const QString frase = paraOperador;
    if (!mostrarErros) {
        Carregando(TCCarregando::TCFim);
        throw ErroEmail(frase);
    }
    if (mostrarProgresso)
        Carregando(TCCarregando::TCFim);
    ExibirMensagem(frase, TTipoAlerta::TAPressioneESC);
    return false;
}

} // namespace mesalto::shell
