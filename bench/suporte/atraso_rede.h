#pragma once
// The benchmarks at LAN latency: a connection to the benchmark's database
// through the tests' database proxy, which holds what each side sends for the
// given milliseconds each way. 0 gives the database's own connection (local
// socket), so one benchmark reports both.

#include "suporte/proxy_banco.h"
#include "suporte/banco_teste.h"

#include <chrono>
#include <memory>

namespace mesalto::bench {

class ConexaoComAtraso {
public:
    ConexaoComAtraso(teste::BancoTeste& banco, int ms) : m_banco(banco) {
        if (ms <= 0)
            return;
        m_proxy = std::make_unique<teste::ProxyBanco>(banco.parametros(), true,
                                                      std::chrono::milliseconds(ms));
        m_conexao = std::make_unique<bd::Conexao>(m_proxy->parametros());
    }
    bd::Conexao& operator*() { return m_conexao ? *m_conexao : m_banco.conexao(); }
    bd::Conexao* operator->() { return &**this; }

private:
    teste::BancoTeste& m_banco;
    std::unique_ptr<teste::ProxyBanco> m_proxy;
    std::unique_ptr<bd::Conexao> m_conexao;
};

} // namespace mesalto::bench
