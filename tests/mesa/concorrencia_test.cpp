#include "fixture.h"

#include <QSet>
#include <atomic>
#include <thread>

namespace mesalto::mesa::teste_mesa {
namespace {

// Eight terminals open the same free table and launch on it at once.
TEST_F(MesaTeste, OitoTerminaisAbremELancamNaMesmaMesaLivre) {
    constexpr int Terminais = 8;
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    std::vector<QString> erros(Terminais);
    std::vector<int> sequencias(Terminais, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i) {
        threads.emplace_back([&, i] {
            try {
                TController_Mesa c(*conexoes[i]);
                ++prontos;
                while (prontos.load() < Terminais)
                    std::this_thread::yield();
                auto a = c.AbrirMesa(1, 1, 1, {}, {}, {});
                int pedido = a->Mesa ? a->Mesa->Codpedido : 0;
                if (pedido == 0)
                    pedido = c.CarregarMesa(1)->Codpedido;
                ListaItens l;
                l.push_back(item(Coca, 1, 5));
                l.back()->Referencia = QStringLiteral("T%1").arg(i);
                c.LancarItensMesa(1, pedido, l, true, false, 0, {}, false);
                sequencias[i] = l.front()->Sequencia;
            } catch (const std::exception& e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        });
    }
    for (auto& t : threads)
        t.join();
    for (const auto& e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido")).toInt(), 1);
    const int pedido = ctrl->CarregarMesa(1)->Codpedido;
    auto r = conn().executar(QStringLiteral("select referencia, codprodutopedido from produtopedido where codpedido = :p"),
                             {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(r.linhas(), Terminais);
    QSet<QString> refs;
    QSet<int> numeros;
    for (int i = 0; i < r.linhas(); ++i) {
        refs.insert(r.valor(i, 0).toString());
        numeros.insert(r.valor(i, 1).toInt());
    }
    EXPECT_EQ(refs.size(), Terminais) << "every item exactly once";
    EXPECT_EQ(numeros.size(), Terminais) << "each with its own item number";
    EXPECT_EQ(estoque(Coca), 100 - Terminais);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 5 * Terminais);
}

// A launch racing a close lands before it or is refused; never after it.
TEST_F(MesaTeste, LancamentoContraFechamentoNuncaCaiNumPedidoFechado) {
    const int pedido = abrir(1);
    auto outra = banco().novaConexao();
    std::atomic<bool> vai{false};
    QString erro;
    bool lancou = false;
    std::thread t([&] {
        TController_Mesa c(*outra);
        while (!vai.load())
            std::this_thread::yield();
        ListaItens l;
        l.push_back(item(Coca, 1, 5));
        try {
            lancou = c.LancarItensMesa(1, pedido, l, false, false, 0, {}, false);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    vai = true;
    auto f = ctrl->Fechar(1, pedido);
    t.join();
    EXPECT_EQ(f->Acao, QStringLiteral("Lancamento Finalizado"));
    const int linhas = valor(QStringLiteral("select count(*) from produtopedido")).toInt();
    EXPECT_EQ(linhas, lancou ? 1 : 0);
    if (!lancou)
        EXPECT_TRUE(erro.contains(QStringLiteral("não está mais aberto"))) << erro.toStdString();
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
