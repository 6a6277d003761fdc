/*
 * Declares a seller list and the registration form it opens, both working on a connection and a
 * question interface supplied by the caller. The form exposes its controls and its employee, so it
 * can be filled and confirmed without being shown. The list reaches the form only through the
 * Editar function.
 */
#pragma once
// "Lista Vendedor" and "Cadastro Vendedor" of the classic window.

#include "mesa/classica_vendedor.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

class TFCadastroVendedorRapido : public QDialog {
    Q_OBJECT
public:
    TFCadastroVendedorRapido(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    // Owned by the form. Set it before showing to edit someone; it stays readable after the dialog
    // closes.
    std::unique_ptr<domain::TFuncionario> Funcionario;
    void Preparar();
    void Confirmar();
    QLineEdit* edtNome() const { return m_nome; }
    QLineEdit* edtUsuario() const { return m_usuario; }
    QLineEdit* edtSenha() const { return m_senha; }
    QLineEdit* edtHorasMaximaRelFechamento() const { return m_horas; }
    QCheckBox* Caixa(const QString& legenda) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Ties a check box to one boolean field of the employee. The box belongs to its Qt parent, not
    // to this entry.
    struct Ligacao {
        QCheckBox* caixa;
        std::function<bool(const domain::TFuncionario&)> ler;
        std::function<void(domain::TFuncionario&, bool)> gravar;
    };
    mesa::TCadastroVendedorRapido m_regras;
    QList<Ligacao> m_caixas;
    QLineEdit *m_nome, *m_usuario, *m_senha, *m_horas;
};

class TFListaVendedorRapido : public QDialog {
    Q_OBJECT
public:
    TFListaVendedorRapido(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent = nullptr);
    void Atualizar(int ACodFuncionario = -1);
    controles::TDBGridC* Grade() const { return m_grade; }
    // Opens the registration (tests replace it); the employee's code after it.
    std::function<int(int ACodFuncionario)> Editar;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void editar(int cod);
    // Held by reference, so both must outlive the dialog.
    bd::Conexao& m_c;
    mesa::IPerguntasClassicas& m_p;
    // Same order as the rows of m_dsLista; the grid's row number indexes it.
    QVector<mesa::TVendedorListado> m_lista;
    dados::ConjuntoDados m_dsLista;
    controles::TDBGridC* m_grade;
};

} // namespace mesalto::mesa_classica_telas
