#include "impressao/impressao_segundo_plano.h"

#include "impressao/entrega_fila.h"
#include "shell/erro_operador.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace mesalto::impressao {

namespace {

// The same printers left out again within this time: one notice, not one per order.
constexpr qint64 IntervaloAvisoMs = 60000;

void registrar(const QString& tag, const QString& texto) {
    try {
        shell::GravarLog(tag, texto);
    } catch (...) {
        // the papers go on without the log
    }
}

QString donoDestaEstacao() {
    return QStringLiteral("Mesalto:%1:%2:%3")
        .arg(QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid())
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// On the GUI thread; the log always has it.
void avisar(int codEntrega, const QString& texto) {
    registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), texto);
    if (!AvisoImpressaoEntrega)
        return;
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [texto] {
                if (AvisoImpressaoEntrega)
                    AvisoImpressaoEntrega(texto);
            },
            Qt::QueuedConnection);
}

} // namespace

struct TImpressaoSegundoPlano::Impl {
    struct Trabalho {
        int codEntrega = 0;
        bool alteracao = false;
        bd::ParametrosConexao parametros;
    };

    std::function<bd::ParametrosConexao()> parametros;
    OpcoesImpressao opcoes;
    QString dono = donoDestaEstacao();
    mutable std::mutex mx;
    mutable std::condition_variable mudou;
    std::deque<Trabalho> fila;
    int emCurso = 0;
    bool parar = false;
    std::map<QString, qint64> avisados; // printers told, when
    std::thread linha;

    void laco() {
        std::unique_ptr<bd::Conexao> con;
        std::unique_ptr<TImpressoresRestV3> unidade;
        for (;;) {
            Trabalho t;
            {
                std::unique_lock<std::mutex> l(mx);
                mudou.wait(l, [&] { return parar || !fila.empty(); });
                if (fila.empty())
                    return;
                t = std::move(fila.front());
                fila.pop_front();
                ++emCurso;
            }
            imprimir(t, con, unidade);
            {
                std::lock_guard<std::mutex> l(mx);
                --emCurso;
            }
            mudou.notify_all();
        }
    }

    void imprimir(const Trabalho& t, std::unique_ptr<bd::Conexao>& con, std::unique_ptr<TImpressoresRestV3>& unidade) {
        try {
            if (con && con->parametros().conninfo() != t.parametros.conninfo()) {
                unidade.reset();
                con.reset();
            }
            if (!con)
                con = std::make_unique<bd::Conexao>(t.parametros);
            if (!unidade) {
                bd::Conexao* c = con.get();
                unidade = std::make_unique<TImpressoresRestV3>([c]() -> bd::Conexao& { return *c; }, opcoes);
            }
            const ResultadoEntregaFila r = ImprimirEntregaDaFila(*unidade, *con, t.codEntrega, t.alteracao, dono);
            if (r.impresso || r.deOutro || r.naoImprimiram.isEmpty())
                return;
            const QString texto = AvisoEntregaNaoImpressa(t.codEntrega, r.naoImprimiram);
            const QString quem = r.naoImprimiram.join(u'|');
            const qint64 agora = QDateTime::currentMSecsSinceEpoch();
            auto it = avisados.find(quem);
            if (it != avisados.end() && agora - it->second < IntervaloAvisoMs) {
                registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(t.codEntrega), texto);
                return;
            }
            avisados[quem] = agora;
            avisar(t.codEntrega, texto);
        } catch (const std::exception& e) {
            // the lines stay in the queue: the print server prints them
            avisar(t.codEntrega,
                   shell::RegistrarErroOperador(
                       e, QStringLiteral("ImpressaoV3.Entrega") + QString::number(t.codEntrega),
                       QStringLiteral("Pedido %1: as guias não saíram nesta estação. O Comandor imprime o pedido.")
                           .arg(t.codEntrega)));
        }
    }
};

TImpressaoSegundoPlano::TImpressaoSegundoPlano(std::function<bd::ParametrosConexao()> parametros,
                                               OpcoesImpressao opcoes)
    : m(std::make_unique<Impl>()) {
    m->parametros = std::move(parametros);
    m->opcoes = std::move(opcoes);
    // asks nothing and shows nothing: nobody answers a window from here
    m->opcoes.programa = Programa::Comandor;
    m->opcoes.semPrevia = true;
    m->opcoes.avisar = nullptr;
    m->opcoes.atualizarTotaisPedido = nullptr;
    // a paper is out once its queue took it: the thread never waits on a
    // slow printer, or orders closed behind it would wait too
    m->opcoes.esperaTrabalhoMs = 0;
    m->linha = std::thread([i = m.get()] { i->laco(); });
}

TImpressaoSegundoPlano::~TImpressaoSegundoPlano() {
    {
        std::lock_guard<std::mutex> l(m->mx);
        m->parar = true;
    }
    m->mudou.notify_all();
    if (m->linha.joinable())
        m->linha.join();
}

void TImpressaoSegundoPlano::ImprimirEntrega(int codEntrega, bool alteracao) {
    Impl::Trabalho t;
    t.codEntrega = codEntrega;
    t.alteracao = alteracao;
    t.parametros = m->parametros();
    {
        std::lock_guard<std::mutex> l(m->mx);
        m->fila.push_back(std::move(t));
    }
    m->mudou.notify_all();
}

int TImpressaoSegundoPlano::Pendentes() const {
    std::lock_guard<std::mutex> l(m->mx);
    return int(m->fila.size()) + m->emCurso;
}

bool TImpressaoSegundoPlano::Esperar(int ms) const {
    std::unique_lock<std::mutex> l(m->mx);
    return m->mudou.wait_for(l, std::chrono::milliseconds(ms), [&] { return m->fila.empty() && m->emCurso == 0; });
}

namespace {
TImpressaoSegundoPlano* g_segundoPlano = nullptr;
}

TImpressaoSegundoPlano* ImpressaoSegundoPlano() { return g_segundoPlano; }

void IniciarImpressaoSegundoPlano(std::function<bd::ParametrosConexao()> parametros, OpcoesImpressao opcoes) {
    delete g_segundoPlano;
    g_segundoPlano = new TImpressaoSegundoPlano(std::move(parametros), std::move(opcoes));
}

void EncerrarImpressaoSegundoPlano() {
    delete g_segundoPlano;
    g_segundoPlano = nullptr;
}

void ImprimirEntregaFinalizada(TImpressoresRestV3& unidade, bd::Conexao& c, int codEntrega, bool alteracao) {
    if (codEntrega <= 0)
        return;
    if (TImpressaoSegundoPlano* s = ImpressaoSegundoPlano(); s && EntregaImprimeSemPerguntas(c, codEntrega)) {
        s->ImprimirEntrega(codEntrega, alteracao);
        return;
    }
    // the settings ask the operator something: here, as the close always did
    static const QString dono = donoDestaEstacao();
    try {
        const ResultadoEntregaFila r =
            ImprimirEntregaDaFila(unidade, unidade.CriaDM().conexao(), codEntrega, alteracao, dono);
        if (!r.impresso && !r.deOutro && !r.naoImprimiram.isEmpty()) {
            const QString texto = AvisoEntregaNaoImpressa(codEntrega, r.naoImprimiram);
            registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), texto);
            if (AvisoImpressaoEntrega)
                AvisoImpressaoEntrega(texto);
        }
    } catch (const std::exception& e) {
        registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), QString::fromUtf8(e.what()));
    }
}

} // namespace mesalto::impressao
