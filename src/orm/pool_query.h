#pragma once
// Pool of queries kept for reuse, keyed by connection, calling thread and SQL
// text (exactly as passed). A caller takes a query with ObterQuery, runs it,
// and always gives it back with DevolverQuery. Entries of threads that ended
// are swept when a new entry is made; above 128 entries per thread the least
// recently used idle ones go. One process-wide lock guards the pool.
//
// A connection leaves the pool when it is freed: the process-wide pool asks
// every connection's destructor to call LiberarConexao (bd::definirAoLiberarConexao).

#include "orm/acesso_consulta.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace mesalto::orm {

// The pool's state and rules; TqvPoolQuery is the process-wide instance.
class PoolConsultas {
public:
    struct Entrada {
        QString Chave;
        bd::Conexao* Conn = nullptr;
        std::unique_ptr<Consulta> Query;
        bool EmUso = false;
        qint64 Uso = 0;
        quint32 Thread = 0;
    };

    explicit PoolConsultas(int limitePorThread = 128);
    ~PoolConsultas();
    PoolConsultas(const PoolConsultas&) = delete;
    PoolConsultas& operator=(const PoolConsultas&) = delete;

    // A closed query with that text and no parameter values. `semPool`: an
    // unpooled query, freed at give-back.
    Consulta* ObterQuery(bd::Conexao* conexao, const QString& sql, bool semPool);
    // Resets the query and marks its entry idle (or frees an unpooled one).
    // Never throws; nullptr is ignored.
    void DevolverQuery(Consulta* query) noexcept;
    // Drops every entry of the connection; queries in use stay with their
    // users and are freed at give-back.
    void LiberarConexao(bd::Conexao* conexao);
    // Program end: idle entries destroyed, in-use ones left to their users;
    // afterwards every request gets an unpooled query.
    void Finalizar();

    static QString MontarChave(const bd::Conexao* conexao, quint32 thread, const QString& sql);

    // For tests and measurement.
    int totalEntradas() const;
    int entradasDaThread(quint32 thread) const;
    int limitePorThread() const { return m_limite; }
    bool temEntrada(const bd::Conexao* conexao, const QString& sql) const;

private:
    void LimparEntradas(quint32 threadAtual);

    mutable std::mutex m_lock;
    std::unique_ptr<std::vector<std::unique_ptr<Entrada>>> m_entradas;
    qint64 m_contadorUso = 0;
    int m_limite;
};

// The process-wide pool.
class TqvPoolQuery {
public:
    static Consulta* ObterQuery(bd::Conexao* conexao, const QString& sql, bool semPool = false);
    static void DevolverQuery(Consulta* query) noexcept;
    static void LiberarConexao(bd::Conexao* conexao);
    static void Finalizar();
    static PoolConsultas& instancia();
};

// Gives a query back to the process-wide pool when it leaves scope.
class ConsultaDoPool {
public:
    ConsultaDoPool(bd::Conexao* conexao, const QString& sql, bool semPool)
        : m_q(TqvPoolQuery::ObterQuery(conexao, sql, semPool)) {}
    ~ConsultaDoPool() { TqvPoolQuery::DevolverQuery(m_q); }
    ConsultaDoPool(const ConsultaDoPool&) = delete;
    ConsultaDoPool& operator=(const ConsultaDoPool&) = delete;
    Consulta* operator->() const { return m_q; }
    Consulta& operator*() const { return *m_q; }
    Consulta* get() const { return m_q; }

private:
    Consulta* m_q;
};

} // namespace mesalto::orm
