#pragma once
// "Cancelar Item" and "Transferir Produto": one item of the selected table,
// chosen by its number, cancelled with a reason or moved to another table.
// The rules are in mesa/classica_item_mesa.h.

#include "mesa/classica_item_mesa.h"
#include "mesa_classica_telas/dialogos_mesa.h"


namespace mesalto::controles {
class TDBLookupComboBoxC;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace mesalto::mesa_classica_telas {

class TFApagaItem : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFApagaItem(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    const domain::TMesa* Mesa = nullptr;  // with its order and items
    QString CodSelecionado, FuncionarioCancelamento;
    const domain::TProdutoPedido* ProdSelecionado = nullptr;
    QLineEdit* edtNumItem() const { return m_num; }
    QLineEdit* edtNomeProduto() const { return m_nome; }
    QPlainTextEdit* MemoMotivoCancelamento() const { return m_motivo; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void localizar();
    mesa::TApagaItemClassico r;
    QLineEdit *m_num, *m_nome;
    QPlainTextEdit* m_motivo;
};

class TFtransfproduto : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFtransfproduto(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, std::function<int()> AVendedorLogado,
                    mesa::TDesfazerAbertura ADesfazer, QWidget* parent = nullptr);
    const domain::TMesa* MesaOrigem = nullptr;  // with its order and items
    QString CodSelecionado;
    const domain::TProdutoPedido* ProdSelecionado = nullptr;
    std::unique_ptr<domain::TMesa> Mesa_Dest;
    QLabel* Label1() const { return m_rotulo; }
    controles::TDBLookupComboBoxC* dblMesa() const { return m_mesa; }
    QLineEdit* edtNumItem() const { return m_num; }
    QLineEdit* edtNomeProduto() const { return m_nome; }
    void Gravar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void localizar();
    mesa::TTransfProdutoClassico r;
    std::function<int()> m_vendedor;
    QLabel* m_rotulo;
    dados::ConjuntoDados m_dsMesas;  // codmesa, nomestatus
    controles::TDBLookupComboBoxC* m_mesa;
    QLineEdit *m_num, *m_nome;
};

} // namespace mesalto::mesa_classica_telas
