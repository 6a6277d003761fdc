#pragma once
// Statements and wall time per named step of a benchmark's loop, reported as
// counters "cmd_<step>" (statements of the last run) and "ms_<step>" (mean
// milliseconds per iteration), and "cmd_total" when asked.

#include "plataforma/bd/conexao.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace mesalto::bench {

class EtapasMedidas {
public:
    explicit EtapasMedidas(bd::Conexao& c) : m_c(c) {}

    template <typename F>
    void operator()(const char* nome, F&& f) {
        const qint64 antes = m_c.contadorComandos();
        const auto t0 = std::chrono::steady_clock::now();
        f();
        m_ms[nome] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        m_comandos[nome] = m_c.contadorComandos() - antes;
    }

    void relatar(benchmark::State& state, bool comTotal = true) const {
        qint64 total = 0;
        for (const auto& [nome, n] : m_comandos) {
            state.counters["cmd_" + nome] = double(n);
            state.counters["ms_" + nome] = m_ms.at(nome) / double(state.iterations());
            total += n;
        }
        if (comTotal)
            state.counters["cmd_total"] = double(total);
    }

private:
    bd::Conexao& m_c;
    std::map<std::string, qint64> m_comandos;
    std::map<std::string, double> m_ms;
};

} // namespace mesalto::bench
