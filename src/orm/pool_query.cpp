#include "orm/pool_query.h"

#include "orm/threads.h"

#include <algorithm>
#include <unordered_set>

namespace mesalto::orm {

namespace {
// The connection is only bound here; a query reaches it at its first run.
Consulta* nova(bd::Conexao* conexao, const QString& sql) {
    auto q = std::make_unique<Consulta>(*conexao);
    consulta::configurar(*q);
    q->SetSQL(sql);
    return q.release();
}
} // namespace

PoolConsultas::PoolConsultas(int limitePorThread)
    : m_entradas(std::make_unique<std::vector<std::unique_ptr<Entrada>>>()),
      m_limite(limitePorThread) {}

PoolConsultas::~PoolConsultas() { Finalizar(); }

QString PoolConsultas::MontarChave(const bd::Conexao* conexao, quint32 thread, const QString& sql) {
    return QStringLiteral("%1|%2|")
               .arg(quintptr(conexao), 8, 16, QLatin1Char('0'))
               .arg(thread, 8, 16, QLatin1Char('0'))
               .toUpper() +
           sql;
}

Consulta* PoolConsultas::ObterQuery(bd::Conexao* conexao, const QString& sql, bool semPool) {
    if (semPool)
        return nova(conexao, sql);
    const quint32 thread = threads::idAtual();
    const QString chave = MontarChave(conexao, thread, sql);
    std::lock_guard l(m_lock);
    if (!m_entradas)
        return nova(conexao, sql);
    for (auto& e : *m_entradas) {
        if (!e->EmUso && e->Chave == chave) {
            e->EmUso = true;
            e->Uso = ++m_contadorUso;
            return e->Query.get();
        }
    }
    auto e = std::make_unique<Entrada>();
    e->Query.reset(nova(conexao, sql));
    e->Chave = chave;
    e->Conn = conexao;
    e->EmUso = true;
    e->Uso = ++m_contadorUso;
    e->Thread = thread;
    Consulta* q = e->Query.get();
    m_entradas->push_back(std::move(e));
    LimparEntradas(thread);
    return q;
}

void PoolConsultas::DevolverQuery(Consulta* query) noexcept {
    if (!query)
        return;
    bool resetFalhou = false;
    try {
        consulta::reiniciar(*query);
    } catch (...) {
        resetFalhou = true;
    }
    {
        std::lock_guard l(m_lock);
        if (m_entradas) {
            auto it = std::find_if(m_entradas->begin(), m_entradas->end(),
                                   [&](const auto& e) { return e->Query.get() == query; });
            if (it != m_entradas->end()) {
                if (resetFalhou)
                    m_entradas->erase(it);
                else
                    (*it)->EmUso = false;
                return;
            }
        }
    }
    try {
        delete query;
    } catch (...) {
    }
}

void PoolConsultas::LimparEntradas(quint32 threadAtual) {
    auto& lista = *m_entradas;
    std::unordered_set<quint32> vivas, encerradas;
    for (auto i = qsizetype(lista.size()) - 1; i >= 0; --i) {
        const Entrada& e = *lista[size_t(i)];
        if (e.Thread == threadAtual || vivas.count(e.Thread))
            continue;
        if (!encerradas.count(e.Thread)) {
            if (threads::viva(e.Thread)) {
                vivas.insert(e.Thread);
                continue;
            }
            encerradas.insert(e.Thread);
        }
        if (!e.EmUso)
            lista.erase(lista.begin() + i);
    }
    int total = 0;
    for (const auto& e : lista)
        if (e->Thread == threadAtual)
            ++total;
    while (total > m_limite) {
        auto menor = lista.end();
        for (auto it = lista.begin(); it != lista.end(); ++it) {
            if ((*it)->Thread != threadAtual || (*it)->EmUso)
                continue;
            if (menor == lista.end() || (*it)->Uso < (*menor)->Uso)
                menor = it;
        }
        if (menor == lista.end())
            break;
        lista.erase(menor);
        --total;
    }
}

void PoolConsultas::LiberarConexao(bd::Conexao* conexao) {
    std::lock_guard l(m_lock);
    if (!m_entradas)
        return;
    auto& lista = *m_entradas;
    for (auto i = qsizetype(lista.size()) - 1; i >= 0; --i) {
        Entrada& e = *lista[size_t(i)];
        if (e.Conn != conexao)
            continue;
        if (e.EmUso)
            (void)e.Query.release(); // stays with its user; DevolverQuery frees it
        lista.erase(lista.begin() + i);
    }
}

void PoolConsultas::Finalizar() {
    std::lock_guard l(m_lock);
    if (!m_entradas)
        return;
    for (auto& e : *m_entradas)
        if (e->EmUso)
            (void)e->Query.release();
    m_entradas.reset();
}

int PoolConsultas::totalEntradas() const {
    std::lock_guard l(m_lock);
    return m_entradas ? int(m_entradas->size()) : 0;
}

int PoolConsultas::entradasDaThread(quint32 thread) const {
    std::lock_guard l(m_lock);
    if (!m_entradas)
        return 0;
    return int(std::count_if(m_entradas->begin(), m_entradas->end(),
                             [&](const auto& e) { return e->Thread == thread; }));
}

bool PoolConsultas::temEntrada(const bd::Conexao* conexao, const QString& sql) const {
    const QString chave = MontarChave(conexao, threads::idAtual(), sql);
    std::lock_guard l(m_lock);
    return m_entradas && std::any_of(m_entradas->begin(), m_entradas->end(),
                                     [&](const auto& e) { return e->Chave == chave; });
}

PoolConsultas& TqvPoolQuery::instancia() {
    // Never destroyed: queries may still come back during static teardown.
    static PoolConsultas* p = [] {
        auto* pool = new PoolConsultas(128);
        // Any connection freed from now on leaves the pool first, whoever frees it.
        bd::definirAoLiberarConexao([](bd::Conexao* c) { TqvPoolQuery::LiberarConexao(c); });
        return pool;
    }();
    return *p;
}

Consulta* TqvPoolQuery::ObterQuery(bd::Conexao* c, const QString& sql, bool semPool) {
    return instancia().ObterQuery(c, sql, semPool);
}
void TqvPoolQuery::DevolverQuery(Consulta* q) noexcept { instancia().DevolverQuery(q); }
void TqvPoolQuery::LiberarConexao(bd::Conexao* c) { instancia().LiberarConexao(c); }
void TqvPoolQuery::Finalizar() { instancia().Finalizar(); }

} // namespace mesalto::orm
