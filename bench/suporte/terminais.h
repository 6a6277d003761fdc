#pragma once
// Terminals at once, each on a thread of its own: each gets ready, all
// start together, and each repeats its step until the time is up. The
// restaurant they work in: tables 6 to 100 free, dishes 100 to 499 with
// stock to spare, so each terminal can have a table and dishes of its own.

#include "plataforma/bd/conexao.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace mesalto::bench {

inline void semearSalao(bd::Conexao& c) {
    c.executar(QStringLiteral("insert into mesa (codmesa, nome, status) select m, m::text, 'LIVRE' "
                              "from generate_series(6, 100) m"));
    c.executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo, "
                              "naocobrartaxa, indicadorrodizio) select p, 'Prato ' || p, 10, 1, 0, '', false, false "
                              "from generate_series(100, 499) p"));
    c.executar(QStringLiteral("update produto set quantidade = 1000000"));
}

struct Rodada {
    std::vector<double> tempos; // ms of every step that counted, all terminals, in order
    int recusas = 0;            // steps refused
    double segundos = 0;        // from the start together to the end
    QString erro;               // a terminal's failure, if any
    double quantil(double q) const {
        return tempos.empty() ? 0.0 : tempos[size_t(q * double(tempos.size() - 1))];
    }
    double maximo() const { return tempos.empty() ? 0.0 : tempos.back(); }
};

// `preparar(i)` runs on terminal i's thread before the start and returns its
// step; the step answers the milliseconds it measured, or nothing when it
// was refused (counted in `recusas`). A terminal that fails stops; the
// others go on to the end.
template <typename Preparar>
Rodada rodarTerminais(int terminais, std::chrono::milliseconds duracao, Preparar&& preparar) {
    const size_t n = size_t(terminais);
    std::atomic<int> prontos{0};
    std::atomic<bool> parar{false};
    std::vector<std::vector<double>> tempos(n);
    std::vector<int> recusas(n, 0);
    std::vector<QString> falhas(n);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            bool pronto = false;
            try {
                auto passo = preparar(int(i));
                pronto = true;
                ++prontos;
                while (prontos.load() < terminais)
                    std::this_thread::yield();
                while (!parar.load()) {
                    if (const std::optional<double> ms = passo())
                        tempos[i].push_back(*ms);
                    else
                        ++recusas[i];
                }
            } catch (const std::exception& e) {
                falhas[i] = QString::fromUtf8(e.what());
                if (!pronto)
                    ++prontos; // the start waits for no one who failed getting ready
            }
        });
    while (prontos.load() < terminais)
        std::this_thread::yield();
    const auto inicio = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(duracao);
    parar = true;
    for (auto& t : threads)
        t.join();
    Rodada r;
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    for (size_t i = 0; i < n; ++i) {
        r.tempos.insert(r.tempos.end(), tempos[i].begin(), tempos[i].end());
        r.recusas += recusas[i];
        if (!falhas[i].isEmpty())
            r.erro = falhas[i];
    }
    std::sort(r.tempos.begin(), r.tempos.end());
    return r;
}

// The milliseconds `f` took.
template <typename F>
double medirMs(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace mesalto::bench
