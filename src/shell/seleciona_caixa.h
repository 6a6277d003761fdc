#pragma once
// The till picker (which till of the restaurant this workstation is, stored
// in "arquivo.ini") and the classic loading window.

#include "plataforma/bd/conexao.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace mesalto::shell {

class TFSelecionaCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecionaCaixa(bd::Conexao& c, QWidget* parent = nullptr);
    // The chosen till code as text; empty after Cancelar.
    QString CodCaixa;

    QComboBox* Lista() const { return m_lista; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    // Reloads the tills marked for the restaurant; the combo starts on the first.
    void CarregarCaixas();

    static QString MensagemSemCaixa();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirmar();
    void cancelar();
    bd::Conexao& m_c;
    QComboBox* m_lista;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
};

// "Caixa Não Definido, Informe o Número do Caixa!", then the picker; the
// chosen code, empty when cancelled.
QString SelecionarCaixa(bd::Conexao& c);

// The running bar of the loading window: +5 a tick; reaching 100 wraps to 1
// and asks the caller to let pending messages through.
struct TBarraCarregando {
    int Posicao = 0;
    // One tick; true when the bar wrapped.
    bool Passo();
};

class TFCarregando : public QDialog {
    Q_OBJECT
public:
    explicit TFCarregando(QWidget* parent = nullptr);
    QLabel* Mensagem() const { return m_mensagem; }
    QProgressBar* Barra() const { return m_barra; }
    QTimer* Timer1() const { return m_timer; }
    void Tick();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QLabel* m_mensagem;
    QProgressBar* m_barra;
    QTimer* m_timer;
    TBarraCarregando m_passo;
};

enum class TCCarregando { TCInicio = 0, TCFim = 1 };
// Shows (TCInicio) or closes (TCFim) the one loading window; errors are
// logged and swallowed.
void Carregando(TCCarregando passo);
// Changes the window's text when it is open and `texto` is not empty.
void AtualizarMensagemCarregando(const QString& texto);
// The open loading window, nullptr when none.
TFCarregando* JanelaCarregando();

} // namespace mesalto::shell
