/*
 * Gives the table tests a seeded database, a controller on top of it and short helpers to open
 * tables, launch items and read values back. SetUp seeds first and builds the controller
 * afterwards, and the helpers then act through that controller or query the same connection
 * directly. Notices sent by the controller through its context are collected as text for tests to
 * compare.
 */
#pragma once
// A small restaurant: five free tables, two waiters and a handful of products
// with stock, settings that charge 10 % commission and move stock.

#include "mesa/controller_mesa.h"
#include "suporte/banco_teste.h"

#include <QStringList>
#include <memory>

namespace mesalto::mesa::teste_mesa {

// The values equal the codproduto numbers inserted by semear, so a change on one side must be made
// on the other.
enum Produto { Coca = 1, Burger = 2, Bacon = 3, Suco = 4, Rodizio = 5, Couvert = 6 };

inline void semear(bd::Conexao& c) {
    // The schema upgrade already wrote the settings row; there is one row of each.
    c.executar(QStringLiteral("insert into configuracao (versaobanco) select null "
                              "where not exists (select 1 from configuracao)"));
    // The update has no where clause and relies on the table holding a single row. Later tests
    // expect the 10 % set here: a 20,00 burger becomes a 22,00 bill.
    c.executar(QStringLiteral(
        "update configuracao set calculacomissao = true, comissaopedido = 10, utilizarbaixaestoquerestaurante = true, "
        "imprimirguiacancelamento = true, imprimeguiatransfmesa = true, gravarobspedidocomandamobile = true, "
        "mesafuncionario = false, permitirlancaritensmesaconta = false"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) select 1 "
                              "where not exists (select 1 from configuracao2)"));
    c.executar(QStringLiteral("update configuracao2 set identificacaoacrescimo = 'ACRESC:', "
                              "rest_quebrarlinhaobsitens = false"));
    c.executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (1, 'GERAL')"));
    // Three products differ from the plain ones: Bacon has the type of an addition, Rodizio
    // carries the rodizio flag and Couvert is exempt from the service charge. Stock starts at 100
    // for all six, which makes movements easy to read.
    c.executar(QStringLiteral(
        "insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo, naocobrartaxa, "
        "indicadorrodizio) values "
        "(1, 'Coca', 5, 1, 100, '', false, false), (2, 'Burger', 20, 1, 100, '', false, false), "
        "(3, 'Bacon', 3, 1, 100, 'Acréscimo', false, false), (4, 'Suco', 7, 1, 100, '', false, false), "
        "(5, 'Rodizio', 50, 1, 100, '', false, true), (6, 'Couvert', 10, 1, 100, '', true, false)"));
    c.executar(QStringLiteral("insert into formapagamento (codformapagamento) values (1)"));
    c.executar(QStringLiteral("insert into vendedor (codvendedor, nome) values (1, 'ANA'), (2, 'BETO')"));
    c.executar(QStringLiteral("insert into mesa (codmesa, nome, status) values (1, '1', 'LIVRE'), (2, '2', 'LIVRE'), "
                              "(3, '3', 'LIVRE'), (4, '4', 'LIVRE'), (5, '5', 'LIVRE')"));
}

// Builds a row in memory without saving it; the caller owns it. The price is whatever the test
// passes and is not looked up in produto. Both totals are quantity times price, so 2 at 5 gives
// 10.
inline std::unique_ptr<domain::TProdutoPedido> item(int produto, double qtd, double preco) {
    auto i = std::make_unique<domain::TProdutoPedido>();
    i->Codproduto = produto;
    i->Quantidade = qtd;
    i->Valorunitario = preco;
    i->Totalproduto = qtd * preco;
    i->Valortotal = qtd * preco;
    i->Situacao = QStringLiteral("Válido");
    i->Codvendedor = 1;
    return i;
}

inline std::unique_ptr<domain::TAcrescimo> acrescimo(int produto, double qtd, double preco) {
    auto a = std::make_unique<domain::TAcrescimo>();
    a->Codproduto = produto;
    // The description is fixed whatever product code is passed.
    a->Descricao = QStringLiteral("Bacon");
    a->Quantidade = qtd;
    a->Preco = preco;
    a->Total = qtd * preco;
    return a;
}

class MesaTeste : public teste::TesteComBanco {
protected:
    // The order matters: the base class provides the connection, seeding needs it, and the context
    // gets its callback before it is handed to the controller.
    void SetUp() override {
        TesteComBanco::SetUp();
        semear(conn());
        ctx.Dashboard = [this](int m, int p, const QString& op) {
            // Joins the three arguments with slashes, so 2, 7 and "X" are kept as "2/7/X".
            avisos << QStringLiteral("%1/%2/%3").arg(m).arg(p).arg(op);
        };
        ctrl = std::make_unique<TController_Mesa>(conn(), ctx);
    }
    void TearDown() override {
        // The controller works on the test connection, so it goes before the base class tears that
        // down.
        ctrl.reset();
        TesteComBanco::TearDown();
    }

    QVariant valor(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    double estoque(int produto) {
        return valor(QStringLiteral("select quantidade from produto where codproduto = :p"), {{QStringLiteral("p"), produto}})
            .toDouble();
    }
    void config(const QString& coluna, const QVariant& v) {
        // A column name cannot be a bound parameter, so it is joined into the SQL and must be a
        // literal from the test; the value is bound.
        conn().executar(QStringLiteral("update configuracao set ") + coluna + QStringLiteral(" = :v"),
                        {{QStringLiteral("v"), v}});
    }
    // Opens the table and answers its order.
    int abrir(int mesa, int vendedor = 1, int pessoas = 2) {
        auto r = ctrl->AbrirMesa(mesa, vendedor, pessoas, QStringLiteral("cliente"), QStringLiteral("1199"), {});
        // EXPECT is used because the fatal ASSERT form cannot be used in a function that returns a
        // value. The test therefore goes on after a failure, and the next line answers 0 if no
        // table came back.
        EXPECT_EQ(r->Acao, QStringLiteral("PodeEntrarMesa")) << r->Mensagem.toStdString();
        return r->Mesa ? r->Mesa->Codpedido : 0;
    }
    // Launches one row per (product, quantity, price) and answers their sequences.
    QList<int> lancar(int mesa, int pedido, QList<std::tuple<int, double, double>> linhas, bool liberar = false) {
        ListaItens l;
        for (auto [p, q, v] : linhas)
            l.push_back(item(p, q, v));
        // The launch writes the sequence numbers into the very rows passed in, which is why they
        // are read from the list afterwards, in the order of the input.
        EXPECT_TRUE(ctrl->LancarItensMesa(mesa, pedido, l, liberar, false, 0, {}, true));
        QList<int> s;
        for (const auto& i : l)
            s << i->Sequencia;
        return s;
    }

    TContextoMesa ctx;
    std::unique_ptr<TController_Mesa> ctrl;
    QStringList avisos;
};

} // namespace mesalto::mesa::teste_mesa
