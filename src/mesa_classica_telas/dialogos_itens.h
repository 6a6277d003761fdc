/*
 * Declares the dialogs that edit an item or a table's customer, and the adapter that exposes them
 * as mesa::IDialogosMesaClassica. Code that knows just the interface passes domain objects or
 * output references and learns from a bool whether the operator confirmed. Price and quantity
 * share one window and differ by a flag. The dialogs and the adapter keep references to objects
 * they do not own, which must outlive them.
 */
#pragma once
// The classic item and table dialogs: observation, surcharges, quantity,
// price and the customer of a table. They edit in memory; the caller saves.

#include "mesa/classica_funcoes.h"
#include "mesa/classica_itens.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <functional>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

// Combines ticked predefined texts with free text. Read MontaOBS() after exec() and before the
// dialog is destroyed.
class TFGetObsProduto : public QDialog {
    Q_OBJECT
public:
    TFGetObsProduto(bd::Conexao& c, int ACodProduto, QWidget* parent = nullptr);
    QString MontaOBS() const;
    QLineEdit* mObs() const { return m_obs; }
    controles::TDBGridC* Lista() const { return m_lista; }
    void Marcar(int linha, bool v);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Same order as the rows of m_dsObs; a row number is used as an index here.
    QStringList m_textos;
    dados::ConjuntoDados m_dsObs;  // marcado, observacao
    QLineEdit* m_obs;
    controles::TDBGridC* m_lista;
};

// Lets the operator set a quantity per surcharge. The quantities are kept in m_linhas and shown
// through m_dsAcrescimos.
class TFGetAcrescimoProduto : public QDialog {
    Q_OBJECT
public:
    TFGetAcrescimoProduto(bd::Conexao& c, QWidget* parent = nullptr);
    // Stays 0 until MontaListaAcrescimo() is called, so fetch the list first.
    double ValorAcrescimos = 0;
    orm::ListaEntidades<domain::TAcrescimo> MontaListaAcrescimo();
    void Somar(int linha, int delta);
    QLineEdit* Busca() const { return m_busca; }
    controles::TDBGridC* Grade() const { return m_grade; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVector<mesa::TAcrescimoEscolha> m_linhas;
    dados::ConjuntoDados m_dsAcrescimos;
    QLineEdit* m_busca;
    controles::TDBGridC* m_grade;
};

// "Alterar Quantidade" or the price dialog of one item.
class TFAlterarValorItem : public QDialog {
    Q_OBJECT
public:
    TFAlterarValorItem(domain::TProdutoPedido& AItem, bool APreco, mesa::IPerguntasClassicas& p,
                       QWidget* parent = nullptr);
    QDoubleSpinBox* Valor() const { return m_valor; }
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The caller's own item, changed in place on confirmation; it must not be moved or freed while
    // the dialog is open.
    domain::TProdutoPedido& m_item;
    // True edits the unit price with two decimals, false the quantity with three. It also picks
    // the rule that Confirmar applies.
    bool m_preco;
    mesa::IPerguntasClassicas& m_p;
    QDoubleSpinBox* m_valor;
};

// The price and the quantity dialogs: the shared window with its value fixed.
class TFAlterarPrecoItem : public TFAlterarValorItem {
public:
    TFAlterarPrecoItem(domain::TProdutoPedido& AItem, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr)
        : TFAlterarValorItem(AItem, true, p, parent) {}
};
class TFAlterarQuantidadeItem : public TFAlterarValorItem {
public:
    TFAlterarQuantidadeItem(domain::TProdutoPedido& AItem, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr)
        : TFAlterarValorItem(AItem, false, p, parent) {}
};

// Checks required fields and closes; it stores nothing itself, so the caller reads both inputs
// after acceptance.
class TFAlterarNomeCliente : public QDialog {
    Q_OBJECT
public:
    TFAlterarNomeCliente(mesa::TController_Mesa& m, const domain::TMesa& AMesa, mesa::IPerguntasClassicas& p,
                         QWidget* parent = nullptr);
    QLineEdit* edtNomeCliente() const { return m_nome; }
    QLineEdit* edtTelefone() const { return m_tel; }
    QLabel* lbNomeMesa() const { return m_titulo; }
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    mesa::IPerguntasClassicas& m_p;
    QLabel* m_titulo;
    QLineEdit *m_nome, *m_tel;
};

// Creates a new dialog per call, so no input carries over from one call to the next.
class TDialogosMesaClassicaQt : public mesa::IDialogosMesaClassica {
public:
    TDialogosMesaClassicaQt(mesa::TController_Mesa& m, mesa::IPerguntasClassicas& p, std::function<void()> AVendedores)
        : FM(m), FP(p), FVendedores(std::move(AVendedores)) {}
    bool AlterarNomeCliente(const domain::TMesa& AMesa, QString& ANome, QString& ATelefone) override;
    bool AlterarPrecoItem(domain::TProdutoPedido& AItem) override;
    bool AlterarQuantidadeItem(domain::TProdutoPedido& AItem) override;
    bool ObservacaoProduto(int ACodProduto, QString& AObs) override;
    bool AcrescimosProduto(int ACodProduto, orm::ListaEntidades<domain::TAcrescimo>& ALista, double& AValor) override;
    void ListarVendedoresRapido() override;

private:
    mesa::TController_Mesa& FM;
    mesa::IPerguntasClassicas& FP;
    // Optional: when empty, ListarVendedoresRapido() returns without doing anything.
    std::function<void()> FVendedores;
};

} // namespace mesalto::mesa_classica_telas
