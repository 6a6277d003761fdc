#pragma once
// What the NFC-e object needs from the sale side (preparation of the sale,
// contingency copy, undoing a cancelled sale's stock and finances). The
// sale-assembly routines plug in here; ServicosVendaBD runs the simple
// look-ups and setters through the domain's TController_Venda and leaves the
// preparation, the stock and the item numbering to its subclass.

#include "plataforma/bd/conexao.h"

namespace mesalto::nfce {

class ServicosVenda {
public:
    virtual ~ServicosVenda() = default;
    // Spreads discounts, recomputes taxes and totals, saves the sale.
    virtual void prepararVendaNFCe(int codvenda) = 0;
    // Copies a sale whose receipt failed into a new contingency sale; its code.
    virtual int duplicarVendaContingencia(int codvenda) = 0;
    // Runs after every receipt status write (marks the sale for the cloud,
    // takes pending stock out).
    virtual void aoCancelarVenda(int codvenda) = 0;
    // Stock of the sale's items comes back (cancelled or voided receipt).
    virtual void voltarEstoque(int codvenda) = 0;
    // Stock leaves again (a cancelled receipt the authority reports authorised).
    virtual void baixarEstoqueNovamente(int codvenda) = 0;
    virtual void desvincularVenda(int codvenda) = 0;
    virtual void cancelarPagamentos(int codvenda) = 0;

    // std::out_of_range when there is no such sale.
    virtual int codCaixa(int codvenda) = 0;
    virtual void atualizarDataEmissao(int codvenda) = 0;
    virtual void gravarCNF(int codvenda, int cnf) = 0;
    virtual void gravarJustificativaCancelamento(int codvenda, const QString& texto) = 0;
    // Numbers the sale's current items 1, 2, 3 ... by sequencia (nitemnfe).
    virtual void ajustarItens(int codvenda) = 0;
};

class ServicosVendaBD : public ServicosVenda {
public:
    explicit ServicosVendaBD(bd::Conexao& c) : m_c(c) {}
    void prepararVendaNFCe(int) override {}
    int duplicarVendaContingencia(int codvenda) override;
    void aoCancelarVenda(int codvenda) override;
    void voltarEstoque(int) override {}
    void baixarEstoqueNovamente(int) override {}
    void desvincularVenda(int) override {}
    void cancelarPagamentos(int) override {}
    int codCaixa(int codvenda) override;
    void atualizarDataEmissao(int codvenda) override;
    void gravarCNF(int codvenda, int cnf) override;
    void gravarJustificativaCancelamento(int codvenda, const QString& texto) override;

protected:
    bd::Conexao& m_c;
};

} // namespace mesalto::nfce
