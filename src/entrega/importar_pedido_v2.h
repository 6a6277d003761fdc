#pragma once
// Repeating a customer's earlier order: the customer's other orders, the
// items of the chosen one as they would come today, and the copy into the
// order being entered. A plain item comes at today's price; an item with
// complements (built to order or with surcharges) comes whole at the price
// it had. The copy is one transaction with the receiving order locked: the
// stock check, the inserts and their stock exits land together or not at all.

#include "plataforma/dados/consulta.h"

#include <QString>

namespace mesalto::entrega {

enum class TResultadoImportarV2 { riSemItens, riDesistiu, riRecusado, riTrouxe };

class TImportarPedidoV2 {
public:
    TImportarPedidoV2(bd::Conexao& AConexao, int ACodEntrega, int ACodCliente);

    // codentrega, numero, tipo, quando, total, totaltexto.
    dados::Consulta QPedidos;
    // One line per main row of the chosen order (see the entry screen's list).
    dados::Consulta QItens;
    // Every row to copy, main rows first.
    dados::Consulta QLinhas;

    void AbrirPedidos();
    // The item list of an earlier order (0: empty list).
    void AbrirItens(int ACodOrigem);
    int CodOrigem() const { return FCodOrigem; }
    bool PodeTrazer() const { return QItens.Active() && !QItens.IsEmpty(); }
    bool TemComplementos() const;
    QString TituloPedidos() const;
    QString TituloItens() const;

    // The copy itself; false with the refusal text (nothing written).
    bool Copiar(int ACodOrigem, QString& ARecusa);
    // "Trazer os itens": the question, the copy, the refusal dialog.
    // riSemItens asks the screen for the warning notice.
    TResultadoImportarV2 Trazer();

private:
    bd::Conexao& FConexao;
    int FCodEntrega, FCodCliente;
    int FCodOrigem = 0;
};

} // namespace mesalto::entrega
