#pragma once
// The two printer settings of an employee. One printer redirection ("Redirecionamento por
// funcionário"): what would print on printer A prints on printer B for that
// employee. The row is checked by the main data module before it is written.

#include "plataforma/bd/conexao.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace mesalto::shell {

class TFCadRedirImpressoraV3 : public QDialog {
    Q_OBJECT
public:
    // Id: the row edited (0 for a new one).
    TFCadRedirImpressoraV3(bd::Conexao& c, int Id, QWidget* APai = nullptr);
    // Novo: a new row; else the row Id (false at once, silently, when there
    // is none). True when the row was saved.
    static bool Executar(bd::Conexao& c, bool Novo, int Id = 0);
    // The lists' refusal before the dialog shows; empty when it may open.
    static QString RecusaListas(bd::Conexao& c);

    QComboBox* Funcionario() const { return dblFuncionario; }
    QComboBox* Origem() const { return dblOrigem; }
    QComboBox* Destino() const { return dblDestino; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }
    // Posts the row (the data module's checks first); accepted when saved.
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    int m_id;
    QComboBox *dblFuncionario, *dblOrigem, *dblDestino;
    QPushButton *btnConfirmar, *btnCancelar;
};

// The bill printer of an employee ("Impressora da conta por funcionário"):
// a bill the employee asks for prints there instead of on the default one.
class TFCadImpressoraContaV3 : public QDialog {
    Q_OBJECT
public:
    TFCadImpressoraContaV3(bd::Conexao& c, int Id, QWidget* APai = nullptr);
    static bool Executar(bd::Conexao& c, bool Novo, int Id = 0);
    static QString RecusaListas(bd::Conexao& c);

    QComboBox* Funcionario() const { return dblFuncionario; }
    QComboBox* Impressora() const { return dblImpressora; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    int m_id;
    QComboBox *dblFuncionario, *dblImpressora;
    QPushButton *btnConfirmar, *btnCancelar;
};

} // namespace mesalto::shell
