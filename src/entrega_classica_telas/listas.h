/*
 * Declares the classic delivery dialogs, which hold the widgets while the order logic sits in rule
 * objects of the entrega namespace. A caller passes a TDMEntrega to a constructor or to a static
 * Executar, and the windows that work on orders or customers keep their rules object by value and
 * lend it through Regras(). The two order lists share their grid, status group, search edits and
 * rules through a common base. The item list of one order borrows the rules type of the delivery
 * history instead of holding its own.
 */
#pragma once
// The service menu, the phone-order customer search, the two order lists,
// a customer's delivery history and the item list of one order. Each screen
// sees every key before its controls.

#include "entrega/classica_listas.h"

#include <QDialog>

// Forward declarations are enough here because the members of these types are pointers; code that
// calls into the widgets has to include their full headers itself.
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::entrega_classica_telas {

class TFSelecionaTipoPedido : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecionaTipoPedido(entrega::TDMEntrega& ADM, QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM);
    QPushButton *btBalcao, *btEntrega;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A reference, so the data module is not owned by the dialog and has to outlive it.
    entrega::TDMEntrega& FDM;
};

class TFTeleEntrega : public QDialog {
    Q_OBJECT
public:
    explicit TFTeleEntrega(entrega::TDMEntrega& ADM, QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM);

    // Hands out the dialog's own rules by mutable reference: a change made through it acts on this
    // window, and the reference ends with the dialog.
    entrega::TRegrasTeleEntrega& Regras() { return FRegras; }
    QLineEdit* edPesquisa;
    QLabel *lbPesquisa, *lbDica;
    QButtonGroup *rgBusca, *rgOrdem;
    controles::TDBGridC* Grade;
    QMenu* MenuGrade;
    QLabel *lbNome, *lbTelefone, *lbEndereco, *lbNumero, *lbComplemento, *lbBairro, *lbCidade;
    QPushButton *btNova, *btNovo, *btEntregas, *btAlterar, *btTodas, *btSair;

    void MudarBusca(int AModo);
    void MostrarCliente();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pesquisar(const QString& t);
    entrega::TRegrasTeleEntrega FRegras;
    bool FFormatando = false;
};

// The order grid, its legend and the two search edits shared by both lists.
class TFListaBase : public QDialog {
    Q_OBJECT
public:
    // ANova has no default value, so each derived constructor has to settle it; neither derived
    // class offers the choice to its own callers.
    TFListaBase(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, bool ANova, QWidget* APai);
    entrega::TRegrasListaEntrega& Regras() { return FRegras; }
    controles::TDBGridC* Grade;
    QLineEdit *edCodigo, *edNome, *edInicio, *edFim;
    QLabel *lbCodigo, *lbNome, *lbInicio, *lbFim;
    QButtonGroup* rgStatus;
    QLabel *lgAbertas, *lgFechadas, *lgCanceladas;
    void Pesquisar();
    // Column widths from what the rows show now.
    void larguras();

protected:
    QWidget* legenda();
    QGroupBox* grupoStatus();
    void ligarBuscas();
    // Protected rather than private, so the event handlers of both derived lists can reach the
    // rules directly.
    entrega::TRegrasListaEntrega FRegras;
};

class TFListaEntrega : public TFListaBase {
    Q_OBJECT
public:
    TFListaEntrega(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, bool ABalcao, QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, bool ABalcao);

    QLineEdit *edHoraInicio, *edHoraFim;
    QButtonGroup* rgTipo;
    QPushButton *btNovo, *btFicha, *btPesquisar;
    QMenu* MenuGrade;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFListaEntregaNova : public TFListaBase {
    Q_OBJECT
public:
    TFListaEntregaNova(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas);

    QPushButton *btFechar, *btCancelar, *btReabrir, *btAlterar, *btReimprimir, *btSair, *btPesquisar;
    QFrame *pnInicio, *pnFim, *pnCodigo, *pnNome;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFVisualizaEntregas : public QDialog {
    Q_OBJECT
public:
    TFVisualizaEntregas(entrega::TDMEntrega& ADM, int ACodCliente, QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM, int ACodCliente);

    entrega::TRegrasVisualizaEntregas& Regras() { return FRegras; }
    controles::TDBGridC* Grade;
    QButtonGroup* rgFiltro;
    QMenu* MenuGrade;
    void ListarProdutos();

protected:
    void showEvent(QShowEvent* e) override;
    // QDialog sends accept(), reject() and the closing of a visible window through done(), so this
    // one override sees all three ways out.
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void larguras();
    entrega::TRegrasVisualizaEntregas FRegras;
};

class TFListaProdutoEntrega : public QDialog {
    Q_OBJECT
public:
    // The rules come from the caller and no member is declared to keep them; ACodEntrega picks the
    // order.
    TFListaProdutoEntrega(entrega::TRegrasVisualizaEntregas& ARegras, int ACodEntrega, QWidget* APai = nullptr);
    controles::TDBGridC* Grade;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace mesalto::entrega_classica_telas
