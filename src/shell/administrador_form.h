#pragma once
// The administrator prompt: an employee list ("Administrador" or "Usuário"),
// a password edit and Confirmar / Cancelar. It only collects the answer;
// ValidarAdministrador checks it.

#include "shell/dialogos.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mesalto::shell {

class TFADM : public QDialog {
    Q_OBJECT
public:
    explicit TFADM(const TPedidoAdministrador& pedido, QWidget* parent = nullptr);
    TRespostaAdministrador Resultado() const { return m_resultado; }

    QLabel* Titulo() const { return m_titulo; }
    QComboBox* Lista() const { return m_lista; }
    QLineEdit* Senha() const { return m_senha; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    QWidget* PainelTeclado() const { return m_teclado; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TPedidoAdministrador m_pedido;
    TRespostaAdministrador m_resultado;
    QLabel* m_titulo;
    QComboBox* m_lista;
    QLineEdit* m_senha;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
    QWidget* m_teclado;
};

} // namespace mesalto::shell
