/*
 * Runs the database functions that hand out pickup and production numbers and checks their ranges,
 * their daily restart and their behaviour under concurrent calls. The tests set the stored counter
 * or insert rows directly, then read the result through the same functions. In the concurrent
 * tests each thread opens its own connection and writes to its own slot of a vector sized
 * beforehand, so no lock is needed and the results are read after the joins.
 */
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

using SenhaRetirada = TesteComBanco;

TEST_F(SenhaRetirada, PrimeiroNumeroDoDiaEViradaDepoisDe9999) {
    const int primeiro = conn().executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt();
    EXPECT_GE(primeiro, 10);
    EXPECT_LE(primeiro, 99);
    const int segundo = conn().executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt();
    // A number moves on by 1 to 15, so 42 is followed by something from 43 to 57.
    EXPECT_GE(segundo, primeiro + 1);
    EXPECT_LE(segundo, primeiro + 15);
    // From 9985 the largest step gives 10000, one past the top, so this call may either stay in
    // range or wrap; both must end at 9999 or less.
    conn().executar("UPDATE rest_sequencia_producao SET ultimo = 9985");
    EXPECT_LE(conn().executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt(), 9999);
    // From 9999 every step passes the top, so the count has to go back to two digits.
    conn().executar("UPDATE rest_sequencia_producao SET ultimo = 9999");
    EXPECT_LE(conn().executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt(), 99);
    // another counting day starts again from 10..99
    conn().executar("UPDATE rest_sequencia_producao SET ultimo = 5000, dia = (localtimestamp - interval '6 hours')::date - 1");
    // The counting day turns at 06:00, hence the 6 hours taken off. Without the restart the result
    // would lie in 5001 to 5015.
    EXPECT_LE(conn().executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt(), 99);
}

TEST_F(SenhaRetirada, ChamadasConcorrentesNuncaRepetemNumero) {
    constexpr int Threads = 6, Cada = 15;
    std::vector<std::vector<int>> obtidos(Threads);
    std::vector<std::thread> ts;
    for (int t = 0; t < Threads; ++t)
        ts.emplace_back([&, t] {
            auto c = banco().novaConexao();
            for (int i = 0; i < Cada; ++i)
                obtidos[t].push_back(c->executar("SELECT fn_rest_proxima_senha()").unicoValor().toInt());
        });
    for (auto& t : ts) t.join();
    std::set<int> todos;
    for (auto& v : obtidos) todos.insert(v.begin(), v.end());
    // 90 calls advance the count by at most 1350, too little to go round and meet a number again.
    EXPECT_EQ(todos.size(), size_t(Threads * Cada));
}

TEST_F(SenhaRetirada, UmLoteConcorrenteRecebeUmNumeroSoEUmaVezNovo) {
    conn().executar("INSERT INTO produtopedido (codpedido, codproduto, impressao, quantidade)"
                    " SELECT 77, g, '0', 1 FROM generate_series(1, 5) g");
    constexpr int Threads = 5;
    std::vector<std::pair<int, bool>> r(Threads);
    std::vector<std::thread> ts;
    for (int t = 0; t < Threads; ++t)
        ts.emplace_back([&, t] {
            auto c = banco().novaConexao();
            const auto x = c->executar("SELECT numero, novo FROM fn_rest_sequencia_producao(77)");
            r[t] = {x.valor(0, "numero").toInt(), x.valor(0, "novo").toBool()};
        });
    for (auto& t : ts) t.join();
    int novos = 0;
    for (auto& [n, novo] : r) {
        EXPECT_EQ(n, r[0].first);
        novos += novo;
    }
    // Every caller gets the same number, but just one is told it is new.
    EXPECT_EQ(novos, 1);
    EXPECT_EQ(conn().executar("SELECT count(DISTINCT sequenciaproducao) FROM produtopedido WHERE codpedido = 77")
                  .unicoValor().toInt(), 1);
}

TEST_F(SenhaRetirada, BalcaoGuardaONumeroEReimpressaoNaoGera) {
    conn().executar("INSERT INTO entrega (codentrega, tipo) VALUES (40, 'BALCAO'), (41, 'BALCAO')");
    auto senha = [&](int cod, bool gerar) {
        const auto x = conn().executar("SELECT numero, novo FROM fn_rest_senha_balcao(:c, :g)", {{"c", cod}, {"g", gerar}});
        return std::pair<QVariant, bool>{x.valor(0, "numero"), x.valor(0, "novo").toBool()};
    };
    // Asking without generating gives null for a delivery that has no number yet.
    EXPECT_TRUE(senha(41, false).first.isNull());
    const auto a = senha(40, true);
    EXPECT_TRUE(a.second);
    const auto b = senha(40, true);
    EXPECT_EQ(b.first, a.first);
    EXPECT_FALSE(b.second);
    EXPECT_EQ(senha(40, false).first, a.first);
}
