#pragma once
// Copying the items of one of the customer's earlier orders into the loaded
// classic order. Rows are copied flat at today's catalogue price (an add-on
// becomes an ordinary item). The copy is one transaction with the receiving
// order locked: the stock check, the inserts and their stock exits land
// together or not at all.

#include "plataforma/dados/consulta.h"

#include <QString>

namespace mesalto::entrega {

class TImportacaoEntregaClassica {
public:
    TImportacaoEntregaClassica(bd::Conexao& c, int CodEntrega);

    // codcliente, razaosocialnome, codentrega, datahorasolicitacao,
    // taxatotalgeral, tipo: the customer's other orders, newest first.
    dados::Consulta QListaEntregas;
    // codproduto, quantidade, descricao, observacoes, preco_atual.
    dados::Consulta qListaItens;

    void Abrir();
    // The items of the order selected above (0: empty list).
    void AbrirItens(int CodOrigem);
    QString NomeCliente() const { return FNomeCliente; }
    bool TemItens() const { return qListaItens.Active() && !qListaItens.IsEmpty(); }

    // Copies qListaItens into the loaded order; false with the refusal text
    // (nothing written).
    bool Importar(QString& Recusa);

private:
    bd::Conexao& FConexao;
    int FCodEntrega;
    QString FNomeCliente;
};

} // namespace mesalto::entrega
