#pragma once
// "Lançamento de Produto": the classic keyboard screen that launches items
// into an open table one at a time and, on "F3 - Voltar", sends the new ones
// to production. "Pesquisa Produto" finds a product of its list by the first
// letters of the description. The rules are TLancamentoProdutoMesaClassico's.

#include "mesa/classica_lancamento.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mesalto::controles {
class TDBGridC;
class TEnterTabC;
}

namespace mesalto::mesa_classica_telas {

class TFLancamentoProdutoMesa;

class TFPesquisaProdLancamentoMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFPesquisaProdLancamentoMesa(TFLancamentoProdutoMesa& ALancamento);
    QLineEdit* EdtPesqProduto() const { return m_edit; }
    controles::TDBGridC* Grade() const { return m_grade; }
    QPushButton* BtnOk() const { return m_ok; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFLancamentoProdutoMesa& l;
    QLineEdit* m_edit;
    dados::ConjuntoDados m_lista;  // the launching screen's products
    controles::TDBGridC* m_grade;
    QPushButton* m_ok;
};

class TFLancamentoProdutoMesa : public QDialog {
    Q_OBJECT
public:
    TFLancamentoProdutoMesa(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                            mesa::TFuncoesMesaClassica& AFuncoes, QWidget* parent = nullptr);
    ~TFLancamentoProdutoMesa() override;

    // Set by the caller before showing (its order, attendant and rodízio count).
    std::unique_ptr<domain::TMesa> Mesa;

    // The product list the lookup and the search form share.
    const QVector<mesa::TProdutoLancavel>& Produtos() const { return m_produtos; }
    int LinhaProduto() const;
    void DefinirLinhaProduto(int ALinha);

    void Inserir();
    void Cancelar();
    void Gravar();
    void Voltar();
    void Pesquisar();
    void Observacao();
    void AtualizarPedido();

    QLineEdit* DBEditPedidoMesa() const { return m_pedido; }
    QLineEdit* DBEditMesa() const { return m_nomeMesa; }
    QLineEdit* DBEditGarcom() const { return m_garcom; }
    QLineEdit* EdtCodAlternativoA() const { return m_codAlt; }
    QLineEdit* EdtCodProduto() const { return m_codigo; }
    QComboBox* DBLCBProdutos() const { return m_produto; }
    QPushButton* BtnPesqProduto() const { return m_pesq; }
    QDoubleSpinBox* EdtQuantidade() const { return m_qtd; }
    QDoubleSpinBox* CEValorUnitario() const { return m_unit; }
    QLineEdit* CEValorTotal() const { return m_total; }
    QLineEdit* MemoObsProduto() const { return m_obs; }
    QPushButton* BtnObs() const { return m_btnObs; }
    QPushButton* BtnInserir() const { return m_inserir; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    QPushButton* BtnGravar() const { return m_gravar; }
    QPushButton* BtnFechar() const { return m_fechar; }
    controles::TDBGridC* DBGrid1() const { return m_grade; }
    QLineEdit* Rodape(int i) const { return m_rodape[i]; }  // 0 Produtos, 1 Taxa, 2 Tot. Geral

    // Tests and the caller answer the search form (the default shows it).
    std::function<void(TFPesquisaProdLancamentoMesa&)> MostrarPesquisa;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void limparCampos();
    void habilitarCampos(bool AEditando);
    void carregarProdutos();
    void produtoDaLinha();
    void recalcular();
    void saiuCodigo();
    void saiuCodAlternativo();

    mesa::TController_Mesa& m;
    mesa::IPerguntasClassicas& p;
    mesa::TFuncoesMesaClassica& f;
    mesa::TLancamentoProdutoMesaClassico r;
    QVector<mesa::TProdutoLancavel> m_produtos;
    bool m_carregando = false, m_fechando = false;
    controles::TEnterTabC* m_enter;
    QLineEdit *m_pedido, *m_nomeMesa, *m_garcom, *m_codAlt, *m_codigo, *m_total, *m_obs;
    QLineEdit* m_rodape[3];
    QComboBox* m_produto;
    QDoubleSpinBox *m_qtd, *m_unit;
    QPushButton *m_pesq, *m_btnObs, *m_inserir, *m_cancelar, *m_gravar, *m_fechar;
    dados::ConjuntoDados m_itens;  // the order's lines not yet sent
    controles::TDBGridC* m_grade;
};

} // namespace mesalto::mesa_classica_telas
