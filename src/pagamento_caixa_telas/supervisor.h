#pragma once
// The till's supervision screen ("Supervisor") and the operator chooser
// ("Operador de Caixa"). The buttons' rules are TRegrasSupervisor's; the
// chooser answers the employee's code alone.

#include "pagamento_caixa_telas/dialogos_caixa.h"

#include <array>

class QComboBox;
class QPushButton;
class QWidget;

namespace mesalto::pagamento::caixa_telas {

class TFSupervisor : public QDialog {
    Q_OBJECT
public:
    TFSupervisor(TRegrasSupervisor& Regras, QWidget* APai = nullptr);

    QPushButton* Botao(TBotaoSupervisor b) const { return m_botoes[int(b)]; }
    QWidget* Painel() const { return m_painel; }
    // "Fechar", shown on a touch workstation.
    QPushButton* BotaoFechar() const { return m_fechar; }
    // Enabled states from the rules (run at show and after every command).
    void HabilitaBotoes();

protected:
    void showEvent(QShowEvent* e) override;
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent* e) override;
    // The pointer over a button gives it the focus.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void clicar(TBotaoSupervisor b);
    TRegrasSupervisor& m_regras;
    QWidget* m_painel;
    QPushButton* m_fechar;
    std::array<QPushButton*, QtdBotoesSupervisor> m_botoes{};
};

class TFSelecionaOperador : public TDialogoCaixa {
    Q_OBJECT
public:
    // ACodAtual: the row the chooser starts on (the logged-in employee);
    // the first row when it is not listed.
    TFSelecionaOperador(bd::Conexao& c, QWidget* APai = nullptr, int ACodAtual = 0);

    // Reloads the list and goes to the starting row.
    void Carregar();
    int codoperador = 0;

    QComboBox* Lista() const { return dblOperador; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    void Confirmar();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    // Enter in the employee box confirms.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bd::Conexao& m_c;
    int m_codAtual = 0;
    QList<TOperadorLista> m_lista;
    QComboBox* dblOperador;
    QPushButton *btnConfirmar, *btnCancelar;
};

// Shows the chooser on ACodAtual; the chosen employee's code, 0 when cancelled.
int SelecionarOperador(bd::Conexao& c, int ACodAtual = 0);

} // namespace mesalto::pagamento::caixa_telas
