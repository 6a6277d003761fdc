// The till's offline-receipt count under several terminals at once.
#include "domain/controllers/caixa_contingencia.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mesalto;

namespace {

// The fixture adds nothing of its own; conn() and banco() come from TesteComBanco.
class ContagemContingencia : public teste::TesteComBanco {};

TEST_F(ContagemContingencia, ReciboOfflineSimultaneosContamTodos) {
    // The count starts as null, so the first increment also has to work on a row that holds no
    // number yet.
    conn().executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, qtdemcontigencia) values (3, '003', null)"));
    constexpr int Terminais = 4, Recibos = 25;
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    // Each thread has its own connection, so the increments compete in the database as separate
    // sessions.
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    std::vector<std::thread> threads;
    std::vector<std::string> erros(Terminais);
    for (int i = 0; i < Terminais; ++i)
        threads.emplace_back([&, i] {
            domain::TController_Caixa cx(*conexoes[i]);
            ++prontos;
            // The threads spin until all four have arrived, so their increments overlap.
            while (prontos.load() < Terminais)
                std::this_thread::yield();
            try {
                for (int r = 0; r < Recibos; ++r)
                    cx.IncrementarQtdContingencia(3);
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the process, so its text is kept for the
                // main thread.
                erros[i] = e.what();
            }
        });
    for (auto& t : threads)
        t.join();
    for (const auto& e : erros)
        EXPECT_TRUE(e.empty()) << e;
    // From null, 4 x 25 gives 100; a lost update would leave less.
    EXPECT_EQ(conn().executar(QStringLiteral("select qtdemcontigencia from caixa where codcaixa = 3")).unicoValor().toInt(),
              Terminais * Recibos);
    EXPECT_THROW(domain::TController_Caixa(conn()).IncrementarQtdContingencia(99), std::exception);
}

} // namespace
