#pragma once
// The till's dialogs: supply and withdrawal, the count at close, the
// payment-method adjustment with its movement chooser. They bind the rules
// of regras_telas_caixa.h and of the till; Enter moves like Tab, Esc cancels.

#include "pagamento_caixa_telas/regras_telas_caixa.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace mesalto::pagamento::caixa_telas {

// Enter and Return move the focus like Tab (a button under the focus is
// pressed instead); Esc rejects.
class TDialogoCaixa : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFSuprimentoSangria : public TDialogoCaixa {
    Q_OBJECT
public:
    TFSuprimentoSangria(const TConfigOperacoesCaixa& Cfg, QWidget* APai = nullptr);

    // Fills the dialog for the command: the lists and the starting values.
    void Preparar(TTipoOperacaoTela Tipo, const caixa::TOperacaoInformada& Inicio, const QList<TItemLista>& Planos,
                  const QList<TItemLista>& Clientes);
    // What the dialog gives back (value 0 after Cancelar or Esc).
    caixa::TOperacaoInformada Dados() const { return m_dados; }

    QLineEdit* Valor() const { return edtValorSupSang; }
    QLineEdit* Motivo() const { return edtMotivo; }
    QComboBox* Plano() const { return dblPlanoConta; }
    QComboBox* Cliente() const { return dblCliente; }
    QLabel* RotuloValor() const { return lblValor; }
    QLabel* RotuloMotivo() const { return lblMotivo; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    QWidget* Teclado() const { return pnTeclado; }

    void Confirmar();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TConfigOperacoesCaixa m_cfg;
    caixa::TOperacaoInformada m_dados;
    QLabel *lblValor, *lblMotivo;
    QLineEdit *edtValorSupSang, *edtMotivo;
    QComboBox *dblPlanoConta, *dblCliente;
    QPushButton *btnConfirmar, *btnCancelar;
    QWidget* pnTeclado;
};

class TFConferenciaFechamento : public TDialogoCaixa {
    Q_OBJECT
public:
    explicit TFConferenciaFechamento(QWidget* APai = nullptr);

    // One caption and amount edit per method, in the order given.
    void MontarCampos(const QList<TLinhaContagem>& Linhas);
    // The lines with the texts typed.
    QList<TLinhaContagem> Linhas() const;
    const QList<QLineEdit*>& Edits() const { return FEdits; }
    QPushButton* BotaoGravar() const { return btnGravar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    // The numeric keypad (hidden on show unless the workstation uses the
    // on-screen keyboard): its keys type into the amount that has the focus.
    QWidget* Teclado() const { return pnTeclado; }

    // Refuses a text that is no amount, then asks "Confirma os Valores Informados?".
    void Gravar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<TLinhaContagem> m_linhas;
    QList<QLineEdit*> FEdits;
    QWidget* m_area;
    QPushButton *btnGravar, *btnCancelar;
    QWidget* pnTeclado;
};

class TFSelecionaMovimento : public TDialogoCaixa {
    Q_OBJECT
public:
    TFSelecionaMovimento(bd::Conexao& c, caixa::TOperacoesCaixa& Operacoes, QWidget* APai = nullptr);

    // Lists the movements of the day (kept when the date is not valid).
    void Carregar(const QDate& Dia);
    // The chosen movement; CodMovimento 0 when none.
    caixa::TMovimentoAjuste Escolhido() const;

    QLineEdit* Data() const { return edtData; }
    QTableWidget* Grade() const { return grdMovimentos; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    caixa::TOperacoesCaixa& m_ops;
    QList<caixa::TMovimentoAjuste> m_movimentos;
    QLineEdit* edtData;
    QTableWidget* grdMovimentos;
    QPushButton *btnConfirmar, *btnCancelar;
};

class TFAjustaPagamento : public TDialogoCaixa {
    Q_OBJECT
public:
    TFAjustaPagamento(bd::Conexao& c, caixa::TOperacoesCaixa& Operacoes, QWidget* APai = nullptr);

    // The movement chooser behind the magnifier (tests replace it).
    std::function<std::optional<caixa::TMovimentoAjuste>()> EscolherMovimento;

    void DefinirMovimento(const std::optional<caixa::TMovimentoAjuste>& m);
    caixa::TAjustePagamento Ajuste() const;

    QLineEdit* DataHora() const { return edtDataHora; }
    QComboBox* Forma() const { return dblForma; }
    QLineEdit* Valor() const { return edtValor; }
    QPlainTextEdit* Motivo() const { return memMotivo; }
    QPushButton* BotaoLupa() const { return btnLupa; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }
    QLabel* Movimento() const { return lblMovimento; }

    void SelecionarMovimentoAjuste();
    void Confirmar();

private:
    caixa::TAjustePagamento m_ajuste;
    QLineEdit *edtDataHora, *edtValor;
    QLabel* lblMovimento;
    QComboBox* dblForma;
    QPlainTextEdit* memMotivo;
    QPushButton *btnLupa, *btnConfirmar, *btnCancelar;
};

// The till operations' screens for TOperacoesCaixa: the dialogs above,
// messages through the shell, receipts through `Imprimir`.
class TTelasOperacoesCaixaQt : public caixa::ITelasOperacoesCaixa {
public:
    explicit TTelasOperacoesCaixaQt(bd::Conexao& c) : m_c(c) {}
    // Set after construction (the operations take these screens).
    caixa::TOperacoesCaixa* Operacoes = nullptr;
    // The receipt of a till operation; throws when the printer fails.
    std::function<void(int CodOperadorDeCaixa, int Vias)> Imprimir;

    void Mensagem(const QString& Texto) override;
    bool InformarSuprimento(caixa::TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg) override;
    bool InformarSangria(caixa::TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg) override;
    bool InformarContagem(QList<TLinhaContagem>& Linhas) override;
    bool InformarAjuste(caixa::TAjustePagamento& Ajuste) override;
    void ImprimirComprovante(int CodOperadorDeCaixa, int Vias) override;

private:
    bool informar(TTipoOperacaoTela Tipo, caixa::TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg);
    bd::Conexao& m_c;
};

} // namespace mesalto::pagamento::caixa_telas
