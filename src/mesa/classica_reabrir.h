#pragma once
// Reopening a closed order of a table from the classic window: the closed
// orders, their items and payments, and the three commands (reopen, reprint
// the bill, release for the point of sale to import again).

#include "mesa/classica_menu.h"

#include <QDateTime>
#include <QVector>

namespace mesalto::mesa {

struct TPedidoFechado {
    int CodPedido = 0, CodMesa = 0, CodVenda = 0, NumPessoas = 0;
    QDateTime Abertura, Fechamento;
    double TotalProdutos = 0, Comissao = 0, DescontoAcrescimo = 0, ValorTotal = 0;
    bool Cancelado = false;
    QString MotivoCancelamento, MotivoComissaoZerada, Situacao;
    QString Status() const { return Cancelado ? QStringLiteral("Cancelado") : QStringLiteral("Fechado"); }
};
struct TItemFechado {
    int CodProduto = 0;
    QString Descricao, Atendente, Hora, Motivo, Situacao;
    double Unitario = 0, Quantidade = 0, Total = 0;
};
struct TPagamentoFechado {
    QString Forma;
    double Valor = 0;
};

class TReabrirMesaClassica {
public:
    TReabrirMesaClassica(TController_Mesa& AControlador, IPerguntasClassicas& APerguntas)
        : m(AControlador), p(APerguntas) {}

    QVector<QPair<int, QString>> Mesas();
    // Newest first.
    QVector<TPedidoFechado> PedidosFechados(int ACodMesa);
    QVector<TItemFechado> Itens(int ACodPedido);
    QVector<TPagamentoFechado> Pagamentos(int ACodPedido);

    // APedido: the selected row (nullptr when the list is empty); ALista: the
    // list was opened for a table. True when the order is open again.
    bool Reabrir(bool ALista, const TPedidoFechado* APedido);
    bool ReimprimirConta(bool ALista, const TPedidoFechado* APedido, const TImprimirContaClassica& AImprimir);
    bool LiberarImportacao(bool ALista, const TPedidoFechado* APedido);

private:
    bool conferir(bool ALista, const TPedidoFechado* APedido);

    TController_Mesa& m;
    IPerguntasClassicas& p;
};

} // namespace mesalto::mesa
