// Two terminals lowering the same order or delivery item: the item row is
// locked for the movement, so the second sees the first one's flags and the
// stock moves once.
#include "base_estoque.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class ItensConcorrentes : public teste::BaseEstoque {
protected:
    void baixarEmDoisTerminais(TTipoMovimentacao tipo, int seq) {
        auto c1 = banco().novaConexao();
        auto c2 = banco().novaConexao();
        bd::Transacao t1(*c1);
        CriarEstoque(*c1)->Saida()->BaixaItem(tipo, seq);
        std::thread outro([&] { CriarEstoque(*c2)->Saida()->BaixaItem(tipo, seq); });
        // The second terminal is now waiting on the item row.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t1.confirmar();
        outro.join();
    }
};

TEST_F(ItensConcorrentes, ItemDePedidoBaixaUmaVez) {
    const int p = produto(QString(), 10);
    baixarEmDoisTerminais(tmPedido, itemPedido(3, p, 2));
    EXPECT_EQ(saldo(p), "8.0000");
}

TEST_F(ItensConcorrentes, ItemDeEntregaBaixaUmaVez) {
    const int p = produto(QString(), 10);
    baixarEmDoisTerminais(tmEntrega, itemEntrega(4, p, 2));
    EXPECT_EQ(saldo(p), "8.0000");
}

} // namespace
