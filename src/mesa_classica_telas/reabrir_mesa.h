#pragma once
// "Reabrir Mesa": the closed orders of a table with their items and
// payments; reopen, reprint the bill, release for the point of sale.

#include "mesa/classica_reabrir.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>

class QPushButton;

namespace mesalto::controles {
class TDBGridC;
class TDBLookupComboBoxC;
}

namespace mesalto::mesa_classica_telas {

class TFReabrirMesa : public QDialog {
    Q_OBJECT
public:
    TFReabrirMesa(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                  mesa::TImprimirContaClassica AImprimir, QWidget* parent = nullptr);
    controles::TDBLookupComboBoxC* dblMesa() const { return m_mesa; }
    controles::TDBGridC* dgListaPedido() const { return m_pedidos; }
    controles::TDBGridC* Produtos() const { return m_itens; }
    controles::TDBGridC* PagamentosGrade() const { return m_pagamentos; }
    QPushButton* Botao(const QString& texto) const;
    // The table reopened (0 when none).
    int MesaReaberta = 0;

    void Pesquisar();
    void Reabrir();
    void ReimprimirConta();
    void LiberarImportacao();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const mesa::TPedidoFechado* atual() const;
    void mostrarPedido();

    mesa::TReabrirMesaClassica r;
    mesa::TImprimirContaClassica m_imprimir;
    QVector<mesa::TPedidoFechado> m_lista;
    bool m_aberta = false;
    dados::ConjuntoDados m_dsMesas;  // codmesa, nome
    controles::TDBLookupComboBoxC* m_mesa;
    QVector<mesa::TItemFechado> m_itensPedido;
    dados::ConjuntoDados m_dsPedidos, m_dsItens, m_dsPagamentos;
    controles::TDBGridC *m_pedidos, *m_itens, *m_pagamentos;
};

} // namespace mesalto::mesa_classica_telas
