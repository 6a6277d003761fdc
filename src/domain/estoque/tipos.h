#pragma once
// The vocabulary shared by the stock parts and their callers: the kind of a
// movement (which table holds the moved item) and the stock kind of a product.

#include "plataforma/nucleo/tipos_comuns.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QString>
#include <stdexcept>

namespace mesalto::domain {

// The enumerations are shared with the shell (plataforma/nucleo/tipos_comuns.h);
// their enumerators are unscoped, so each is brought in by name.
using mesalto::TTipoMovimentacao;
using mesalto::tmVenda;
using mesalto::tmPedido;
using mesalto::tmEntrega;
using mesalto::tmPedidoVenda;
using mesalto::tmCompra;
using mesalto::tmOrdemProducao;
using mesalto::TTipoProduto;
using mesalto::pNormal;
using mesalto::pGrade;
using mesalto::pBaixar;
using mesalto::pComposto;
using mesalto::pAcrescimo;

// produto.tipo compared exactly: "Acréscimo", "Composto", "Produto Baixar",
// "Grade"; anything else (empty included) is pNormal.
TTipoProduto TipoProdutoDeTexto(const QString& tipo);

// A refusal of a stock part; what() is the operator's text in UTF-8.
// Stock's refusals: sentences of the system.
class ErroEstoque : public erros::ErroOperador {
public:
    explicit ErroEstoque(const QString& mensagem) : erros::ErroOperador(FraseDoSistema{mensagem}) {}
    const QString& mensagem() const { return frase(); }
};

// R(x) of the stock rules: four places, ABNT NBR 5891, tolerance 0.00001.
double ArredondarEstoque(double x);

} // namespace mesalto::domain
