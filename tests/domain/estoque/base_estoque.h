#pragma once
// A small stock fixture: products with balances, recipes, items in each
// carrier table, and the three settings.

#include "domain/estoque/estoque.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <QString>
#include <QVariant>

namespace mesalto::teste {

class BaseEstoque : public TesteComBanco {
protected:
    void SetUp() override;

    // Settings row: restaurant lowering, composite through production, negative stock.
    void configurar(bool baixaRestaurante, bool baixaComposicao, bool estoqueNegativo);
    int produto(const QString& tipo, double saldo, bool permiteNegativo = false);
    void receita(int final, int origem, double quantidade);
    int cfop(bool naoAlteraEstoque);
    int itemVenda(int codVenda, int codProduto, double quantidade, int codCfop = 0);
    int itemPedido(int codPedido, int codProduto, double quantidade);
    int itemEntrega(int codEntrega, int codProduto, double quantidade);
    int itemCompra(int codCompra, int codProduto, double quantidade, int codCfop = 0);
    int itemOrdem(int codOrdem, int codProduto, double produzido);

    // Balance as the exact numeric text ("0.7500").
    QString saldo(int codProduto);
    QVariant valor(const QString& sql);
    qlonglong contar(const QString& sql) { return valor(sql).toLongLong(); }

    std::shared_ptr<domain::iqvEstoque> estoque() { return domain::CriarEstoque(conn()); }
};

} // namespace mesalto::teste
