#pragma once
// The workstation's serial scale settings ("Configuração Balança "): what the
// screen holds becomes the "balancarest.ini" record of the shared scale
// service; activating, testing and saving go through that service.

#include "balanca/balanca.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mesalto::shell {

extern const QStringList ModelosBalanca;     // "Nenhuma" .. "Magna"
extern const QStringList ParidadesBalanca;   // "none" .. "space"
extern const QStringList ParadasBalanca;     // "s1", "s1,5", "s2", ""
extern const QStringList ControlesBalanca;   // "Nenhum" .. "DTR/DSR"

// What the screen shows, as positions and texts.
struct TTelaBalanca {
    int Modelo = 0;
    QString Porta;
    int Serial = 0;   // the list position the file held (used when Porta is empty)
    int Baud = 6, Data = 3;
    QString Parity = QStringLiteral("none"), Stop = QStringLiteral("s1"), HandShaking = QStringLiteral("Nenhum");
    bool Integrada = false;
};
// The record written: the port normalised ("3" is "COM3"), its position
// among COM1..COM8 (-1 when none of them).
balanca::TConfigBalancaRest ConfigDaTela(const TTelaBalanca& t);
// The time-out typed; 2000 ms when it is not a whole number.
int TempoLimiteBalanca(const QString& Texto);

class TFConfiguraBalanca : public QDialog {
    Q_OBJECT
public:
    // Portas: the machine's serial ports (default: ListarPortasSeriais()).
    explicit TFConfiguraBalanca(balanca::TcBalancaRest& Balanca, QWidget* APai = nullptr);
    std::function<QStringList()> Portas;

    void LerIni();
    TTelaBalanca Tela() const;
    void Ativar();
    void Desativar();
    void Testar();
    void Gravar();

    QComboBox* Modelo() const { return cbModelo; }
    QComboBox* Porta() const { return cbPorta; }
    QComboBox* Baud() const { return cbBaud; }
    QCheckBox* Integrada() const { return chkIntegrada; }
    QLineEdit* TempoLimite() const { return edtTempo; }
    QLabel* Peso() const { return lblPeso; }
    QPushButton* BotaoAtivar() const { return btnAtivar; }
    QPushButton* BotaoDesativar() const { return btnDesativar; }
    QPushButton* BotaoTestar() const { return btnTestar; }
    QPushButton* BotaoGravar() const { return btnGravar; }
    QGroupBox* Parametros() const { return grpParametros; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void estadoConectado(bool conectado);
    balanca::TcBalancaRest& m_balanca;
    int m_serialLido = 0;
    QGroupBox* grpParametros;
    QComboBox *cbModelo, *cbPorta, *cbBaud, *cbData, *cbParidade, *cbParada, *cbControle;
    QCheckBox *chkIntegrada, *chkMonitorar;
    QLineEdit* edtTempo;
    QLabel *lblResposta, *lblPeso;
    QPushButton *btnAtivar, *btnDesativar, *btnTestar, *btnGravar, *btnCancelar;
};

} // namespace mesalto::shell
