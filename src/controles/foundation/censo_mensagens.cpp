/*
 * Tallies events through a single filter on the application object. Each event that VeioDaFila
 * accepts goes to Contar, which turns it into an id and updates one shared Estado; the query
 * methods and Relatorio only read that state. Filter and state live apart, so removing the filter
 * leaves the numbers in place. The shared maps have no lock, so calls belong on the GUI thread.
 */
#include "controles/foundation/censo_mensagens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace mesalto::controles {

namespace {

struct Pinturas {
    int conta = 0;
    // Kept as text because the painted object may be gone by the time the report is written.
    QString descricao;
};

struct Estado {
    std::map<quint32, int> mensagens;
    // The pointer serves only as an identity and is never dereferenced from here.
    std::unordered_map<const QObject*, Pinturas> pinturas;
    std::map<QString, int> marcas;
    int total = 0;
    QElapsedTimer inicio;
};

class Filtro : public QObject {
public:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (TCensoMensagensC::VeioDaFila(e))
            TCensoMensagensC::Contar(alvo, e);
        return false; // always passed on
    }
};

std::unique_ptr<Estado>& estado() {
    // Null until the first Iniciar, which is how the readers tell "never started" from "nothing
    // counted".
    static std::unique_ptr<Estado> e;
    return e;
}

QPointer<Filtro>& filtro() {
    // The QPointer turns null by itself when the filter is deleted; Ativo and Iniciar rely on
    // that.
    static QPointer<Filtro> f;
    return f;
}

// Gives "name: Class" for a named object and "(Class)" for one without a name.
QString descricaoDe(const QObject* o) {
    const QString classe = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty())
        return o->objectName() + QStringLiteral(": ") + classe;
    return QStringLiteral("(") + classe.left(127) + QStringLiteral(")");
}

template <typename K>
std::vector<std::pair<K, int>> ordenados(const std::map<K, int>& m) {
    std::vector<std::pair<K, int>> v(m.begin(), m.end());
    // The map hands over its pairs in key order and the sort is stable, so equal counts stay in
    // ascending key order.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return v;
}

} // namespace

// Called for each event the filter sees, before anything is counted, so it must stay cheap and
// free of side effects.
bool TCensoMensagensC::VeioDaFila(const QEvent* e) {
    // Qt clears its private "posted" mark before delivery, so the kind of
    // event decides: what the window system sends, and the kinds Qt only
    // ever posts (timers, queued calls, deferred deletes, update requests,
    // the paints they cause) plus the library's own private events.
    if (e->spontaneous())
        return true;
    switch (e->type()) {
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::DeferredDelete:
    case QEvent::Quit:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Paint:
    case QEvent::SockAct:
        return true;
    default:
        return e->type() >= QEvent::User;
    }
}

quint32 TCensoMensagensC::IdDoEvento(const QEvent* e) {
    const int t = e->type();
    // The cast holds only because botao is called for the three mouse button types alone. Buttons
    // other than right and middle count as left.
    auto botao = [e](quint32 esquerdo, quint32 direito, quint32 meio) -> quint32 {
        const auto* m = static_cast<const QMouseEvent*>(e);
        if (m->button() == Qt::RightButton)
            return direito;
        if (m->button() == Qt::MiddleButton)
            return meio;
        return esquerdo;
    };
    switch (t) {
    case QEvent::Paint: return 15;
    case QEvent::Quit: return 18;
    case QEvent::NonClientAreaMouseMove: return 160;
    case QEvent::KeyPress: return 256;
    case QEvent::KeyRelease: return 257;
    case QEvent::Timer: return 275;
    case QEvent::MouseMove: return 512;
    case QEvent::MouseButtonPress: return botao(513, 516, 519);
    case QEvent::MouseButtonRelease: return botao(514, 517, 520);
    case QEvent::MouseButtonDblClick: return botao(515, 518, 521);
    case QEvent::Wheel: return 522;
    case QEvent::Leave: return 675;
    case QEvent::DeferredDelete: return 0x8FFE;
    case QEvent::MetaCall: return 0x8FFF;
    default: break;
    }
    // QEvent::User + 3 becomes 0x0403, which NomeDaMensagem writes as "WM_USER+3".
    if (t >= QEvent::User)
        return quint32(t - QEvent::User + 0x0400);
    // The offset marks a Qt type that has no id above, and NomeDaMensagem subtracts it again:
    // FocusIn, type 8, is counted as 0x10008.
    return 0x10000u + quint32(t);
}

QString TCensoMensagensC::NomeDaMensagem(quint32 id) {
    switch (id) {
    case 0: return QStringLiteral("WM_NULL");
    case 15: return QStringLiteral("WM_PAINT");
    case 18: return QStringLiteral("WM_QUIT");
    case 160: return QStringLiteral("WM_NCMOUSEMOVE");
    case 256: return QStringLiteral("WM_KEYDOWN");
    case 257: return QStringLiteral("WM_KEYUP");
    case 258: return QStringLiteral("WM_CHAR");
    case 275: return QStringLiteral("WM_TIMER");
    case 280: return QStringLiteral("WM_SYSTIMER (caret/scroll do sistema)");
    case 512: return QStringLiteral("WM_MOUSEMOVE");
    case 513: return QStringLiteral("WM_LBUTTONDOWN");
    case 514: return QStringLiteral("WM_LBUTTONUP");
    case 522: return QStringLiteral("WM_MOUSEWHEEL");
    case 675: return QStringLiteral("WM_MOUSELEAVE");
    case 0x8FFE: return QStringLiteral("CM_DESTROYWINDOW (System.Classes)");
    case 0x8FFF: return QStringLiteral("CM_EXECPROC (TThread.Queue/Synchronize)");
    case 0xB384: return QStringLiteral("CM_IMAGENSPENDENTES (TListaCardsC)");
    case 0xB385: return QStringLiteral("CM_MOSTRARPAINEL (TListaCardsC)");
    default: break;
    }
    // Exact names have been tried by now. These two ranges lie above 1024, so they must be tested
    // before the "WM_USER+" fallback: 0xB010 gives "CM_+16".
    if (id >= 0xBC00 && id <= 0xCBFF)
        return QStringLiteral("CN_+") + QString::number(id - 0xBC00);
    if (id >= 0xB000 && id <= 0xBBFF)
        return QStringLiteral("CM_+") + QString::number(id - 0xB000);
    // Ids below 1024 with no name above are shown in hexadecimal: 516, the right button press,
    // gives "WM_0204".
    if (id < 1024)
        return QStringLiteral("WM_") + QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
    if (id >= 0x10000) {
        const QMetaEnum tipos = QMetaEnum::fromType<QEvent::Type>();
        const char* nome = tipos.valueToKey(int(id - 0x10000));
        // valueToKey returns null for a value the enum does not name; the plain number is written
        // then.
        return QStringLiteral("QEvent::") + (nome ? QString::fromLatin1(nome) : QString::number(id - 0x10000));
    }
    return QStringLiteral("WM_USER+") + QString::number(id - 1024);
}

void TCensoMensagensC::Iniciar() {
    if (!estado())
        estado() = std::make_unique<Estado>();
    // Runs on a repeated call too, so calling Iniciar again drops the earlier counts but keeps the
    // installed filter.
    Zerar();
    // With no application object there is nothing to filter: the state exists, yet Ativo stays
    // false.
    if (!filtro() && QCoreApplication::instance()) {
        filtro() = new Filtro;
        QCoreApplication::instance()->installEventFilter(filtro());
    }
}

void TCensoMensagensC::Parar() {
    if (filtro()) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(filtro());
        // Deleting the object also clears the QPointer, so Ativo turns false and a later Iniciar
        // can install a new filter.
        delete filtro().data();
    }
}

void TCensoMensagensC::Zerar() {
    if (!estado())
        return;
    estado()->mensagens.clear();
    estado()->pinturas.clear();
    estado()->marcas.clear();
    estado()->total = 0;
    // Restarts the clock with the counts, so the report's time runs from the last reset.
    estado()->inicio.start();
}

bool TCensoMensagensC::Ativo() { return !filtro().isNull(); }

int TCensoMensagensC::Total() { return estado() ? estado()->total : 0; }

int TCensoMensagensC::Contagem(quint32 id) {
    if (!estado())
        return 0;
    // Uses find because operator[] would insert a zero entry, which would then show up in the
    // report.
    auto it = estado()->mensagens.find(id);
    return it == estado()->mensagens.end() ? 0 : it->second;
}

int TCensoMensagensC::PinturasDe(const QObject* janela) {
    if (!estado())
        return 0;
    auto it = estado()->pinturas.find(janela);
    return it == estado()->pinturas.end() ? 0 : it->second.conta;
}

void TCensoMensagensC::Marcar(const QString& evento) {
    // A mark made before Iniciar or after Parar is dropped, so controls can call this without
    // checking first.
    if (!Ativo() || !estado())
        return;
    ++estado()->marcas[evento];
}

int TCensoMensagensC::Marcas(const QString& evento) {
    if (!estado())
        return 0;
    auto it = estado()->marcas.find(evento);
    return it == estado()->marcas.end() ? 0 : it->second;
}

void TCensoMensagensC::Contar(QObject* alvo, const QEvent* e) {
    // Only the state is required, not the filter: a direct call still counts after Parar.
    if (!estado())
        return;
    Estado& s = *estado();
    ++s.total;
    const quint32 id = IdDoEvento(e);
    ++s.mensagens[id];
    // Id 15 comes from QEvent::Paint alone. The description is written anew at each paint, so the
    // report shows the last name the object had when painted.
    if (id == 15 && alvo) {
        Pinturas& p = s.pinturas[alvo];
        ++p.conta;
        p.descricao = descricaoDe(alvo);
    }
}

QString TCensoMensagensC::Relatorio(int top) {
    if (!estado())
        return QStringLiteral("censo: nunca iniciado\n");
    const Estado& s = *estado();
    // The time is read at this call, so after Parar it goes on growing while the counts stand
    // still.
    QString r = QString::asprintf("censo: %d mensagens retiradas da fila em %d ms\n", s.total,
                                  int(s.inicio.isValid() ? s.inicio.elapsed() : 0));
    const auto msgs = ordenados(s.mensagens);
    // A top of zero or less lists no messages; the heading with the total is still written.
    for (int i = 0; i < int(msgs.size()) && i < top; ++i)
        r += QString::asprintf("  %6d x %s ($%04X)\n", msgs[i].second,
                               NomeDaMensagem(msgs[i].first).toUtf8().constData(), msgs[i].first);
    if (!s.pinturas.empty()) {
        r += QStringLiteral("  WM_PAINT por janela:\n");
        // Copied into a vector because an unordered_map cannot be sorted. This list ignores top
        // and shows every painted object.
        std::vector<Pinturas> ps;
        for (const auto& [k, v] : s.pinturas)
            ps.push_back(v);
        std::stable_sort(ps.begin(), ps.end(), [](const auto& a, const auto& b) { return a.conta > b.conta; });
        for (const auto& p : ps)
            r += QString::asprintf("  %6d x %s\n", p.conta, p.descricao.toUtf8().constData());
    }
    if (!s.marcas.empty()) {
        r += QStringLiteral("  marcas (quem invalidou / quem pintou):\n");
        const auto ms = ordenados(s.marcas);
        for (int i = 0; i < int(ms.size()) && i < top; ++i)
            r += QString::asprintf("  %6d x %s\n", ms[i].second, ms[i].first.toUtf8().constData());
    }
    return r;
}

} // namespace mesalto::controles
