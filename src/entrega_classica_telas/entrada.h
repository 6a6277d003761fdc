/*
 * Declares two order-entry dialogs and a product search, all QDialogs that own their rules object
 * by value and expose it through Regras(). The entry forms also hold a reference to the shared
 * TDMEntrega, while the search keeps just its rules. Callers enter through the static Executar
 * functions, which the start-up wiring binds to the delivery openers; the search's Executar hands
 * back an int. Showing a form goes through showEvent, and key presses go through eventFilter.
 */
#pragma once
// The classic entry forms of a delivery or counter order (the keyboard form
// and the older item-line form) and the product search. The forms see every
// key before their controls.

#include "entrega/classica_entrada.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace mesalto::controles {
class TDBGridC;
class TDBLookupComboBoxC;
} // namespace mesalto::controles

namespace mesalto::entrega_classica_telas {

class TFEntregaNova : public QDialog {
    Q_OBJECT
public:
    explicit TFEntregaNova(entrega::TDMEntrega& ADM, QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM);

    // The reference points into the form, so it is valid just as long as the form lives.
    entrega::TRegrasEntregaNova& Regras() { return FRegras; }
    // These pointers have no initialiser, so they must not be read before the constructor has
    // assigned them.
    QLineEdit *edCodigo, *edQtd, *edUnit, *edTotal, *edObs;
    controles::TDBLookupComboBoxC* cbDescricao;
    QPlainTextEdit* mmObsPedido;
    QLabel *lbCodigo, *lbSequencia, *lbData, *lbCliente, *lbProdutos;
    controles::TDBGridC* Grade;
    QMenu* MenuGrade;
    QPushButton *btBuscar, *btFechar, *btSair;

    void Lancar();
    void Fechar();
    void Sair();
    void Buscar();
    void Apagar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrarItem();
    void mostrarPedido();
    // Held by reference, so the data module must outlive the form.
    entrega::TDMEntrega& FDM;
    entrega::TRegrasEntregaNova FRegras;
    bool FMostrando = false;
};

class TFEntrega : public QDialog {
    Q_OBJECT
public:
    // AChaves comes from the caller here, but Executar has no such parameter, so Executar has to
    // obtain the keys itself before it builds the form.
    TFEntrega(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, const mesa::TChavesBalanca& AChaves,
              QWidget* APai = nullptr);
    static void Executar(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas);

    entrega::TRegrasEntrega& Regras() { return FRegras; }
    QLineEdit *edNumeroEntrega, *edNumeroBalcao, *edCodigoPedido, *edData, *edStatus, *edNome;
    QCheckBox* ckPrecoApp;
    QPushButton* btCliente;
    QLineEdit *edCod, *edCodAlt, *edUn, *edQtde, *edUnit, *edTotal;
    controles::TDBLookupComboBoxC* cbDescricao;
    QPlainTextEdit* mmProduto;
    QPushButton *btPesquisa, *btObs, *btGravar, *btCancelarItem, *btInserir, *btApagar;
    controles::TDBGridC* Grade;
    QMenu* MenuGrade;
    QLineEdit *edProdutos, *edTaxa, *edTotalPedido;
    QPlainTextEdit* mmObsPedido;
    QPushButton *btFechar, *btCancelar;

    void Inserir();
    void Gravar();
    void CancelarItem();
    void Pesquisar();
    void AlterarItem();
    void Fechar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void habilitarLinha(bool h);
    void mostrarItem();
    void mostrarPedido();
    void erro(QLineEdit* e, const QString& m);
    entrega::TDMEntrega& FDM;
    entrega::TRegrasEntrega FRegras;
    bool FMostrando = false;
};

class TFPesquisaProdutoEntrega : public QDialog {
    Q_OBJECT
public:
    explicit TFPesquisaProdutoEntrega(entrega::TDMEntrega& ADM, QWidget* APai = nullptr);
    static int Executar(entrega::TDMEntrega& ADM);

    entrega::TRegrasPesquisaProdutoEntrega& Regras() { return FRegras; }
    QLineEdit* edPesquisa;
    controles::TDBGridC* Grade;
    QPushButton* btOk;
    // Starts at 0, so a search closed before a product is set leaves 0 here.
    int CodProduto = 0;
    void Ok();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    entrega::TRegrasPesquisaProdutoEntrega FRegras;
};

} // namespace mesalto::entrega_classica_telas
