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
    // Enabled states from the rules (run at show and after every command).
    void HabilitaBotoes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void clicar(TBotaoSupervisor b);
    TRegrasSupervisor& m_regras;
    QWidget* m_painel;
    std::array<QPushButton*, QtdBotoesSupervisor> m_botoes{};
};

class TFSelecionaOperador : public TDialogoCaixa {
    Q_OBJECT
public:
    TFSelecionaOperador(bd::Conexao& c, QWidget* APai = nullptr);

    // Reloads the list and goes to its first row.
    void Carregar();
    int codoperador = 0;

    QComboBox* Lista() const { return dblOperador; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    void Confirmar();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    QList<TOperadorLista> m_lista;
    QComboBox* dblOperador;
    QPushButton *btnConfirmar, *btnCancelar;
};

// Shows the chooser; the chosen employee's code, 0 when cancelled.
int SelecionarOperador(bd::Conexao& c);

} // namespace mesalto::pagamento::caixa_telas
