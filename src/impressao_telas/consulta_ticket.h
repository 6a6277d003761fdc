#pragma once
// The ticket query: what is known about one sold ticket (sale data and its
// validation), looked up by the item's sequence and the printed digit.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::impressao {

enum class TCampoTicket { Sequencia, Digito };
struct TRespostaTicket {
    QString Mensagem;
    TCampoTicket Foco = TCampoTicket::Sequencia;
    bool Encontrado = false;   // the sale data was shown: both edits are cleared
};
// Codes are whole numbers; text with anything else is refused.
TRespostaTicket ConsultarTicket(bd::Conexao& c, const QString& Sequencia, const QString& Digito);

class TFConsultaTicket : public QDialog {
    Q_OBJECT
public:
    explicit TFConsultaTicket(bd::Conexao& c, QWidget* APai = nullptr);

    QLineEdit* Sequencia() const { return edtSequencia; }
    QLineEdit* Digito() const { return edtDigito; }
    QPushButton* BotaoConsultar() const { return btnConsultar; }
    QPushButton* BotaoLimpar() const { return btnLimpar; }
    void Consultar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    QLineEdit *edtSequencia, *edtDigito;
    QPushButton *btnConsultar, *btnLimpar;
};

// Shows the ticket query modally.
void ConsultarTicketTela(bd::Conexao& c);

} // namespace mesalto::impressao
