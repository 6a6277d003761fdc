/*
 * Declares five modal dialogs on a common base that holds the controller, the question interface
 * and the two footer buttons. A caller sets the public input pointers, runs exec and then reads
 * the public result members. The accessors expose the child widgets, which Qt's parent and child
 * ownership deletes together with the dialog.
 */
#pragma once
// The classic table dialogs opened by the classic main window: select a
// table by number, open a table, move a whole table, join tables and pick an
// open table by its customer's name. The rules are in mesa/classica_dialogos_mesa.h.

#include "mesa/classica_dialogos_mesa.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <functional>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

// A classic dialog: Esc cancels, Enter moves to the next control.
class TDialogoMesaClassico : public QDialog {
    Q_OBJECT
public:
    TDialogoMesaClassico(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                         QWidget* parent);
    // Both buttons are null until the derived constructor has called rodape.
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }

protected:
    QLineEdit* novoNumero(const QString& nome, int maximo);
    QHBoxLayout* rodape(QBoxLayout* l, const QString& confirmar);
    // Held by reference, so the controller and the question object have to outlive the dialog.
    mesa::TController_Mesa& m;
    mesa::IPerguntasClassicas& p;
    QPushButton *m_confirmar = nullptr, *m_cancelar = nullptr;
};

class TFMesaProduto : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFMesaProduto(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    QLineEdit* EdtMesa() const { return m_mesa; }
    // Filled by Confirmar and reset at each showing; meaningful once the dialog was accepted.
    mesa::TSelecaoMesaClassica AcaoMesa;
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_mesa;
};

class TFAberturaMesa : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFAberturaMesa(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, std::function<int()> AVendedorLogado,
                   QWidget* parent = nullptr);
    // Borrowed table, set before exec to fill in the name. The caller keeps it alive while the
    // dialog runs; null starts with an empty name.
    const domain::TMesa* MesaSelecionada = nullptr;
    // The opened table, owned by the dialog: read or move it out before the dialog is destroyed.
    std::unique_ptr<domain::TMesa> MesaAberta;
    QLineEdit* edtNomeMesa() const { return m_nome; }
    QComboBox* DBLookupComboBox1() const { return m_atendente; }
    QLineEdit* edtNumPessoas() const { return m_pessoas; }
    QLabel* RotuloAtendente() const { return m_rotAtendente; }
    QLabel* RotuloPessoas() const { return m_rotPessoas; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    mesa::TAberturaMesaClassica r;
    // May be empty; Confirmar then passes 0 as the logged seller.
    std::function<int()> m_vendedor;
    QLineEdit *m_nome, *m_pessoas;
    QComboBox* m_atendente;
    QLabel *m_rotAtendente, *m_rotPessoas;
};

class TFTransfMesa : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFTransfMesa(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    // Borrowed like MesaSelecionada, and used as the origin just when its Status is ABERTA.
    const domain::TMesa* MesaOrigemInicio = nullptr;
    // Result of the last transfer that returned without an exception; null when it was refused.
    std::unique_ptr<domain::TMesa> Mesa;
    QLineEdit* EdtMesaOrigem() const { return m_origem; }
    QLineEdit* EdtMesaDestino() const { return m_destino; }
    void Transferir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit *m_origem, *m_destino;
};

class TFJuntarMesa : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFJuntarMesa(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    // Lets the caller read the main table after exec, whatever way the dialog closed.
    mesa::TJuntarMesaClassica& Regras() { return r; }
    QLineEdit* edtMesaPrincipal() const { return m_principal; }
    QLineEdit* edtMesaJuntar() const { return m_juntar; }
    QPushButton* btnAdd() const { return m_add; }
    QPushButton* BtnDesfazer() const { return m_desfazer; }
    controles::TDBGridC* Lista() const { return m_lista; }
    QMenu* MenuDesfazer() const { return m_menu; }
    // Asked apart from the dialog's result, because an undo takes effect before Confirmar and
    // outlasts a cancel.
    bool Desfez() const { return r.Desfez(); }
    void SairPrincipal();
    void Adicionar();
    void Remover(int ACodMesa);
    void Confirmar();
    // Fills and pops up the undo menu (tests read it without popping up).
    void PrepararDesfazer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizarLista();
    void atualizarDesfazer();
    // Keeps the main table and the tables to join; m_linhas is just its picture for the grid.
    mesa::TJuntarMesaClassica r;
    QLineEdit *m_principal, *m_juntar;
    QPushButton *m_add, *m_desfazer;
    dados::ConjuntoDados m_linhas;  // the tables to join
    controles::TDBGridC* m_lista;
    QMenu* m_menu;
};

class TFSelecionaMesaPorNome : public TDialogoMesaClassico {
    Q_OBJECT
public:
    TFSelecionaMesaPorNome(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    // The chosen table, or 0 when there is none, even after an accepted dialog.
    int CodMesa = 0;
    QComboBox* dlbMesa() const { return m_mesa; }
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QComboBox* m_mesa;
};

} // namespace mesalto::mesa_classica_telas
