#pragma once
// A small sale fixture: settings, a till with its series, products with stock
// and tax data, a table with an open order, and the table-order port read
// straight from the tables.

#include "domain/venda/portas.h"
#include "suporte/banco_teste.h"

#include <QVariant>
#include <functional>

namespace mesalto::teste {

// The table-order side as the sale needs it, on the test's connection.
class OrigemMesaTeste : public domain::venda::IOrigemMesa {
public:
    explicit OrigemMesaTeste(bd::Conexao& c) : m_c(c) {}
    std::unique_ptr<domain::TPedido> CarregarPedido(int CodPedido) override;
    orm::ListaEntidades<domain::TProdutoPedido> CarregarItensPedido(int CodPedido) override;
    orm::ListaEntidades<domain::TPagamentoParcial> CarregarPagamentosParciais(int CodPedido) override;
    void FinalizarPedidoVenda(domain::TPedido& Pedido, int CodVenda) override;
    QString NomeMesa(int CodMesa) override;
    void DesvincularVendaPedidos(int CodVenda) override;

    // Runs before the payments are read: a failure injected mid-way.
    std::function<void()> AntesDosPagamentos;

private:
    bd::Conexao& m_c;
};

class BaseVenda : public TesteComBanco {
protected:
    void SetUp() override;

    // A product with stock 100 and a complete tax profile (CTI "TTT").
    int produto(double preco, const QString& cti = QStringLiteral("TTT"), const QString& ncm = QStringLiteral("21069090"));
    int forma(const QString& descricao, bool troco = false, double cashback = 0, bool utilizaCashback = false);
    int cliente();
    // Table "10" with an open order; adjustment figures of the order.
    int pedido(double desconto, double acrescimo, double comissao, double total = 0);
    int itemPedido(int codPedido, int codProduto, double qtd, double unitario, int seqAcrescimo = 0);
    int pagamento(int codPedido, int codEntrega, int codForma, double valor, double troco = 0);

    QVariant valor(const QString& sql, const bd::Parametros& p = {});
    double real(const QString& sql, const bd::Parametros& p = {}) { return valor(sql, p).toDouble(); }
    qlonglong contar(const QString& sql, const bd::Parametros& p = {}) { return valor(sql, p).toLongLong(); }

    domain::venda::TContextoVenda contexto();
    std::shared_ptr<OrigemMesaTeste> m_mesa;
    int m_cfop = 0;
    int m_caixa = 0;
    int m_mesaCod = 0;
};

} // namespace mesalto::teste
