#pragma once
// A TCP stand-in for the database server between a program and the test
// PostgreSQL: while "down" it drops every open connection and refuses new
// ones, as a server that stopped; "up" again, it forwards as before. Other
// tests keep using the real server undisturbed. With a delay it holds every
// chunk that long in each direction, as a LAN between terminal and server.
// "Silent", it drops the open connections and takes new ones without ever
// answering, as a server host that stopped answering (a cut cable): a
// client's connect waits out its whole time-out. "Hung", it keeps every
// connection open and takes their bytes (new connections too) but forwards
// nothing either way, as a server that hangs; released, it sends on what it
// held and forwards again.
#include "plataforma/bd/conexao.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace mesalto::teste {

class ProxyBanco {
public:
    // Forwards to the server of `destino` (a socket folder or a host).
    explicit ProxyBanco(const bd::ParametrosConexao& destino, bool ligado = true,
                        std::chrono::microseconds atraso = {});
    ~ProxyBanco();
    int porta() const { return m_porta; }
    // `destino` with host and port of the proxy.
    bd::ParametrosConexao parametros() const;
    void ligar();
    // Closes every forwarded connection and refuses new ones.
    void desligar();
    // Closes every forwarded connection; new ones are held unanswered.
    void silenciar();
    // Connections taken while silent.
    int tentativasSilenciadas() const { return m_silenciadas.load(); }
    // Holds the bytes of every connection, forwarding none, until soltar().
    void travar();
    void soltar();

private:
    void aceitar();
    void encaminhar(int cliente);
    int conectarDestino() const;

    bd::ParametrosConexao m_destino;
    int m_socket = -1;
    int m_porta = 0;
    std::chrono::microseconds m_atraso;
    std::atomic<bool> m_ligado;
    std::atomic<bool> m_silencio{false};
    std::atomic<bool> m_travado{false};
    std::atomic<int> m_silenciadas{0};
    std::vector<int> m_mudos;
    std::atomic<bool> m_parar{false};
    std::thread m_aceitador;
    std::mutex m_mutex;
    std::vector<int> m_abertos;
    std::vector<std::thread> m_pares;
};

} // namespace mesalto::teste
