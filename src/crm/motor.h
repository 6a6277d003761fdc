#pragma once
// The customer-relationship engine: one background thread "CRM" per program
// that wakes every few seconds, builds every routine's queue, sends at most
// one message per pass through Vozzi and reads the replies to messages sent.
// It works on a connection of its own, made from the host's settings (never
// the host's connection). Workstations sharing the database take turns
// through the PostgreSQL advisory lock 6517357; a pass runs only while its
// connection holds it. Nothing raises into the program and nothing is logged:
// outcomes are in the send queue rows.

#include "crm/rotinas.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace mesalto::crm {

// The database settings the engine copies from the host's connection.
struct TConexaoMotorCrm {
    bd::ParametrosConexao Parametros;
    static TConexaoMotorCrm DaConexao(const bd::Conexao& conexao);
};

// The engine's work between two waits, apart from the thread so that a pass
// can be run and looked at on its own.
class TTrabalhoMotorCrm {
public:
    inline static constexpr qint64 ChaveBloqueio = 6517357;

    // `conexao` gives the settings for a new connection; `parar` tells whether
    // the thread was asked to end. The routines are those available now.
    TTrabalhoMotorCrm(std::function<TConexaoMotorCrm()> conexao, std::function<bool()> parar);
    ~TTrabalhoMotorCrm();
    TTrabalhoMotorCrm(const TTrabalhoMotorCrm&) = delete;
    TTrabalhoMotorCrm& operator=(const TTrabalhoMotorCrm&) = delete;

    // One pass; any failure drops the connection and makes the next wait 120 s.
    void Passo();
    // Milliseconds of the next wait: 20000 before the first pass, 30000 after
    // an ordinary one, the send interval after a send, the remaining seconds
    // of the interval, 1000 after a discarded row, 120000 after an error.
    int Espera() const { return m_espera; }
    void Desconectar();
    TContextoMotorCrm& Contexto() { return m_contexto; }
    const std::vector<std::unique_ptr<TRotinaCrm>>& Rotinas() const { return m_rotinas; }

private:
    void Rodada();
    void Conectar();
    void Trabalhar();
    bool PodeEnviarAgora();
    void EnviarUma();
    void EnviarReservada(TEnvioCrm& envio, const TMensagemVozzi& mensagem);
    void LerRespostasPendentes();
    void LerUma(TLeituraCrm& leitura);
    TRotinaCrm* RotinaPorCodigo(const QString& codigo) const;

    std::function<TConexaoMotorCrm()> m_fonteConexao;
    std::function<bool()> m_parar;
    std::unique_ptr<bd::Conexao> m_conexao;
    int m_espera = 20000;
    TContextoMotorCrm m_contexto;
    std::vector<std::unique_ptr<TRotinaCrm>> m_rotinas;
};

// One engine: its thread, its wake-up event and the settings it copied.
class TMotorCrmThread {
public:
    // How a wait of the given milliseconds really lasts; tests record the
    // waits and shorten them. Empty: as asked.
    using DuracaoEspera = std::function<std::chrono::milliseconds(int esperaMs)>;

    explicit TMotorCrmThread(DuracaoEspera duracao = {});
    ~TMotorCrmThread();
    TMotorCrmThread(const TMotorCrmThread&) = delete;
    TMotorCrmThread& operator=(const TMotorCrmThread&) = delete;

    // Copies the connection's settings; starts the thread unless it runs (a
    // second call only refreshes the settings used at the next reconnection).
    void Iniciar(const bd::Conexao& conexao);
    // Asks the thread to end, wakes it and waits for it; a second call does nothing.
    void Finalizar();
    // Ends the current wait at once (or the next one, during a pass).
    void Sinalizar();
    bool Rodando() const;
    void DefinirDuracaoEspera(DuracaoEspera duracao);

private:
    void Executar();
    void Esperar(int ms);
    TConexaoMotorCrm ConexaoAtual() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_evento;
    bool m_sinal = false;
    bool m_terminar = false;
    TConexaoMotorCrm m_conexao;
    std::unique_ptr<std::thread> m_thread;
    DuracaoEspera m_duracao;
};

// The program's engine (class-level operations).
class TMotorCrm {
public:
    // Copies the bound host connection's settings and starts the thread;
    // ErroCrm when the module was not bound (nothing starts).
    static void Iniciar();
    static void Finalizar();
    static void Sinalizar();
    static bool Rodando();
    // Tests: how the waits of the program's engine last.
    static void DefinirDuracaoEspera(TMotorCrmThread::DuracaoEspera duracao);

private:
    static TMotorCrmThread& Instancia();
};

} // namespace mesalto::crm
