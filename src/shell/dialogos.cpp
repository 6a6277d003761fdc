/*
 * Passes messages and password requests to the installed dialog set, or to a silent one, and
 * records those made while the calling thread has a database transaction open. The free
 * ExibirMensagem and the wrapper returned by Dialogos() both note the request, mark the route as
 * busy and then call atuais(). An event filter on the application catches modal dialogs opened
 * outside these routes, and the per-thread route counter keeps it from noting the same dialog
 * twice. Shared pointers and the count are atomic; the last text and the keyboard reader have
 * their own mutexes.
 */
#include "shell/dialogos.h"
#include "shell/teclas_da_espera.h"

#include "plataforma/bd/transacoes_abertas.h"
#include "shell/dialogo_em_transacao.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace mesalto::shell {

namespace {

// False also when no application object exists, so ExibirMensagem tests for the instance
// separately before it treats a call as background work.
bool naThreadDaTela() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void escreverErro(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::fflush(stderr);
}

// Without a screen: messages to the standard error, questions answered "no".
class TDialogosSemTela : public IDialogosShell {
public:
    bool ExibirMensagem(const QString& mensagem, TTipoAlerta, const QString&, const QString&) override {
        escreverErro(mensagem);
        return false;
    }
    // The default answer has Confirmado false and Codigo 0, which reads as cancelled.
    TRespostaAdministrador PedirAdministrador(const TPedidoAdministrador&) override { return {}; }
};

TDialogosSemTela g_semTela;
std::atomic<int> g_emTransacao{0};
std::mutex g_mEmTransacao;
QString g_ultimoEmTransacao;

} // namespace

// Only transactions of the calling thread matter; one open in a worker does not count against a
// dialog on the screen's thread.
void NotarDialogoEmTransacao(const QString& texto) {
    if (bd::TransacoesAbertasNaThread() == 0)
        return;
    ++g_emTransacao;
    {
        // The lock covers just the text and is released before the log is written. The count has
        // already risen, so another thread may briefly see the new count with the previous text.
        std::lock_guard l(g_mEmTransacao);
        g_ultimoEmTransacao = texto;
    }
    GravarLog(QStringLiteral("Dialogos"), QStringLiteral("Diálogo aberto com uma transação do banco aberta: ") + texto);
}

namespace {
std::atomic<IDialogosShell*> g_dialogos{nullptr};
std::mutex g_mTeclado;
std::function<bool()> g_teclado;

// A depth instead of a flag, because one route can open another while its window is up; the outer
// one stays marked when the inner ends. Being per thread, it silences no other thread's dialogs.
thread_local int t_naRota = 0;

// Every modal dialog, however it is opened (QMessageBox, a form's exec, a
// progress window), passes its Show event through the application.
class VigiaDialogos : public QObject {
public:
    using QObject::QObject;
    // Returns false on each path, so the event still reaches its dialog. The event type is tested
    // first because events of all kinds pass through here, and isWidgetType must come before the
    // static_cast.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || t_naRota > 0 || !o->isWidgetType() || !o->inherits("QDialog"))
            return false;
        const auto* w = static_cast<const QWidget*>(o);
        // exec sets the modality before showing, so it can already be read here. Embedded and
        // non-modal dialogs are left out.
        if (!w->isWindow() || !w->isModal() || bd::TransacoesAbertasNaThread() == 0)
            return false;
        QString texto = w->windowTitle();
        if (const auto* caixa = qobject_cast<const QMessageBox*>(w))
            texto += QStringLiteral(": ") + caixa->text();
        NotarDialogoEmTransacao(QStringLiteral("(%1) %2").arg(QString::fromLatin1(o->metaObject()->className()), texto));
        return false;
    }
};

// The application is the filter's parent and deletes it.
void instalarVigia() {
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new VigiaDialogos(app));
}

} // namespace

// Qt runs this while the application object is being constructed, so instance() is not null in
// instalarVigia.
Q_COREAPP_STARTUP_FUNCTION(instalarVigia)

RotaDeDialogo::RotaDeDialogo() { ++t_naRota; }
RotaDeDialogo::~RotaDeDialogo() { --t_naRota; }

TAparenciaAlerta AparenciaAlerta(TTipoAlerta tipo, const QString& legenda1, const QString& legenda2,
                                 bool tecladoNaTela) {
    TAparenciaAlerta a;
    switch (tipo) {
    case TTipoAlerta::TAConfirmaCancela:
        a.Botoes = true;
        a.Legenda1 = QStringLiteral("Confirmar");
        a.Legenda2 = QStringLiteral("Cancelar");
        break;
    // Both kinds show "Sim" first and "Não" second; they differ only in the focus, so a true
    // answer means "Sim" for either.
    case TTipoAlerta::TASimNao:
    case TTipoAlerta::TANaoSim:
        a.Botoes = true;
        a.Legenda1 = QStringLiteral("Sim");
        a.Legenda2 = QStringLiteral("Não");
        a.FocoNoSegundo = tipo == TTipoAlerta::TANaoSim;
        break;
    case TTipoAlerta::TAPersonalizado:
        a.Botoes = true;
        a.Legenda1 = legenda1;
        a.Legenda2 = legenda2;
        break;
    case TTipoAlerta::TAPressioneESC:
        a.CliqueFecha = true;
        a.Rodape = tecladoNaTela ? QStringLiteral("Toque Aqui Para Continuar.")
                                 : QStringLiteral("Pressione ESC ou Click Aqui Para Continuar");
        break;
    }
    return a;
}

// A text of 500 by 40 gives 516 by 136: the width grows with the text, while 40 + 75 = 115 stays
// under the minimum height.
TTamanhoAlerta TamanhoAlerta(int larguraTexto, int alturaTexto) {
    return {std::max(larguraTexto + 16, 406), std::max(alturaTexto + 75, 136)};
}

// On a 1366 by 768 screen an alert of 406 by 136 lands at 683 - 203 = 480 and 384 - 68 = 316. One
// larger than the screen gets negative coordinates.
void PosicaoAlerta(int larguraTela, int alturaTela, int largura, int altura, int& esquerda, int& topo) {
    esquerda = larguraTela / 2 - largura / 2;
    topo = alturaTela / 2 - altura / 2;
}

namespace {
// The pointer is loaded on each call, so a reference kept from Dialogos() follows a later
// DefinirDialogos. The installed set is not owned and must outlive calls in progress.
IDialogosShell& atuais() {
    IDialogosShell* d = g_dialogos.load();
    return d ? *d : g_semTela;
}
} // namespace

namespace {
// What Dialogos() hands out: each call is noted, then goes to the installed set.
class TDialogosNotados : public IDialogosShell {
public:
    bool ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1,
                        const QString& legenda2) override {
        NotarDialogoEmTransacao(mensagem);
        EntregarTeclasDaEspera();
        RotaDeDialogo r;
        return atuais().ExibirMensagem(mensagem, tipo, legenda1, legenda2);
    }
    TRespostaAdministrador PedirAdministrador(const TPedidoAdministrador& pedido) override {
        // A fixed text is noted, so neither employee names nor the title of the request reach the
        // log.
        NotarDialogoEmTransacao(QStringLiteral("(pedido de senha)"));
        RotaDeDialogo r;
        return atuais().PedirAdministrador(pedido);
    }
};
TDialogosNotados g_notados;
} // namespace

IDialogosShell& Dialogos() { return g_notados; }

int DialogosEmTransacao() { return g_emTransacao.load(); }

QString UltimoDialogoEmTransacao() {
    std::lock_guard l(g_mEmTransacao);
    return g_ultimoEmTransacao;
}

namespace {
std::atomic<void (*)()> g_entregarTeclas{nullptr};
} // namespace

void DefinirEntregaDeTeclas(void (*entregar)()) { g_entregarTeclas = entregar; }

// The pointer is loaded once and that copy is called, so clearing it from another thread between
// test and call cannot cause a null call.
void EntregarTeclasDaEspera() {
    if (auto f = g_entregarTeclas.load())
        f();
}

IDialogosShell* DefinirDialogos(IDialogosShell* d) {
    return g_dialogos.exchange(d);
}

bool ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1, const QString& legenda2) {
    // Background work logs; only the screen's thread may open a dialog.
    if (QCoreApplication::instance() && !naThreadDaTela()) {
        escreverErro(mensagem);
        return false;
    }
    // Repeats the wrapper's steps and calls atuais() directly; going through Dialogos() would note
    // the same message twice.
    NotarDialogoEmTransacao(mensagem);
    EntregarTeclasDaEspera(); // before the notice blocks the window they were typed in
    RotaDeDialogo r;
    return atuais().ExibirMensagem(mensagem, tipo, legenda1, legenda2);
}

void DefinirTecladoNaTela(std::function<bool()> leitor) {
    std::lock_guard l(g_mTeclado);
    g_teclado = std::move(leitor);
}

// The reader is copied under the lock and called outside it, so it may be slow or call
// DefinirTecladoNaTela itself without a deadlock.
bool UsaTecladoNaTela() {
    std::function<bool()> f;
    {
        std::lock_guard l(g_mTeclado);
        f = g_teclado;
    }
    return f ? f() : false;
}

bool TDialogosGravados::ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1,
                                       const QString& legenda2) {
    Mensagens.append({mensagem, tipo, legenda1, legenda2});
    // An answer is taken from the queue even for TAPressioneESC, whose result is always false.
    // With Respostas {true}, a notice followed by a question uses up the true on the notice, and
    // the question gets "no".
    const bool r = Respostas.isEmpty() ? false : Respostas.takeFirst();
    return tipo == TTipoAlerta::TAPressioneESC ? false : r;
}

TRespostaAdministrador TDialogosGravados::PedirAdministrador(const TPedidoAdministrador& pedido) {
    PedidosAdm.append(pedido);
    return RespostasAdm.isEmpty() ? TRespostaAdministrador{} : RespostasAdm.takeFirst();
}

QStringList TDialogosGravados::Textos() const {
    QStringList l;
    for (const auto& m : Mensagens)
        l << m.Texto;
    return l;
}

} // namespace mesalto::shell
