#pragma once
// The reprint of an earlier closing report ("Reimprimir Operador"): the
// movements started on a day and the report of the one chosen. A reprint
// leaves the close flag as it was, so after a close in this run it is
// e-mailed again.

#include "pagamento/caixa/fechamento_operador.h"
#include "plataforma/dados/conjunto.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class QPushButton;

namespace mesalto::controles {
class TDataC;
class TDBGridC;
} // namespace mesalto::controles

namespace mesalto::pagamento::caixa {

class TReimpressaoOperador {
public:
    TReimpressaoOperador(bd::Conexao& c, TFechamentoOperador& Fechamento);

    // On show: today's movements.
    void Iniciar();
    // A valid dd/mm/yyyy date reloads the list; any other text leaves it.
    bool DefinirData(const QString& Texto);
    QDate Data() const { return m_data; }
    // codmovimentoacumulado, numerocaixa ("Caixa"), datainicial ("Início"),
    // datafinal ("Fim"), nome ("Operador"), by start.
    dados::ConjuntoDados& Movimentos() { return m_movimentos; }
    // Prints the movement (0: none chosen, and the message says so). False
    // when nothing was printed.
    bool Confirmar(int CodMovimento);

private:
    void carregar();
    bd::Conexao& m_c;
    TFechamentoOperador& m_fechamento;
    QDate m_data;
    dados::ConjuntoDados m_movimentos;
};

class TFReimprimirOperador : public QDialog {
    Q_OBJECT
public:
    TFReimprimirOperador(bd::Conexao& c, TFechamentoOperador& Fechamento, QWidget* pai = nullptr);

    TReimpressaoOperador& Regras() { return m_regras; }
    controles::TDataC* EditData() const { return m_data; }
    controles::TDBGridC* Grade() const { return m_grade; }
    QPushButton* BotaoConfirmar() const { return m_confirmar; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TReimpressaoOperador m_regras;
    controles::TDataC* m_data;
    controles::TDBGridC* m_grade;
    QPushButton* m_confirmar;
};

// Shows the reprint dialog modally; it is freed when it closes.
void AbrirReimpressaoFechamento(bd::Conexao& c, TFechamentoOperador& Fechamento, QWidget* pai = nullptr);

} // namespace mesalto::pagamento::caixa
