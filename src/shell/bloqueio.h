#pragma once
// The screen lock: only the logged employee, by exact user name and password,
// opens it again; the exit button asks before ending the program.

#include "plataforma/bd/conexao.h"
#include "shell/tentativas.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace mesalto::shell {

class TBloqueio {
public:
    TBloqueio(bd::Conexao& c, int codfuncionarioLogado) : m_c(c), m_cod(codfuncionarioLogado) {}
    // True when `usuario` is the logged employee's user name (case matters)
    // and the password matches. Otherwise shows the refusal (or the wait
    // after repeated failures) and answers false.
    bool Desbloquear(const QString& usuario, const QString& senha);
    void DefinirFuncionario(int cod) { m_cod = cod; }
    TControleTentativas& Tentativas() { return m_tentativas; }
    static QString MensagemIncorreta();

private:
    bd::Conexao& m_c;
    int m_cod;
    TControleTentativas m_tentativas;
};

class TFBloqueio : public QDialog {
    Q_OBJECT
public:
    TFBloqueio(bd::Conexao& c, int codfuncionarioLogado, QWidget* parent = nullptr);
    QLineEdit* Edit1() const { return m_usuario; }
    QLineEdit* Edit2() const { return m_senha; }
    QPushButton* BtnSair() const { return m_sair; }
    QPushButton* BtnDesbloquear() const { return m_desbloquear; }
    TBloqueio& Regras() { return m_regras; }
    // What the exit button does after "Sim" (default: end the application).
    std::function<void()> AoSair;

    static QString PerguntaSair();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void desbloquear();
    TBloqueio m_regras;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
    QPushButton* m_sair;
    QPushButton* m_desbloquear;
};

} // namespace mesalto::shell
