#pragma once
// The alert form: a borderless, centred box with the message in large bold
// type and two buttons, or a line asking to press Esc. It only binds the
// rules of AparenciaAlerta / TamanhoAlerta.

#include "shell/dialogos.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace mesalto::shell {

class TFAlerta : public QDialog {
    Q_OBJECT
public:
    TFAlerta(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1 = {},
             const QString& legenda2 = {}, QWidget* parent = nullptr);

    bool Resposta = false;
    TTipoAlerta TipoAlerta;

    QLabel* Texto() const { return m_texto; }
    QLabel* Rodape() const { return m_rodape; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void responder(bool r);
    QWidget* m_painel;
    QLabel* m_texto;
    QLabel* m_rodape;
    QWidget* m_faixa;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
    TAparenciaAlerta m_aparencia;
    bool m_fechando = false;
};

// The Qt dialogs of the interface.
class TDialogosQt : public IDialogosShell {
public:
    bool ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1,
                        const QString& legenda2) override;
    TRespostaAdministrador PedirAdministrador(const TPedidoAdministrador& pedido) override;
};

} // namespace mesalto::shell
