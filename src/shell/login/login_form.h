#pragma once
// The login window: user and password, Confirmar / Cancelar. It binds TLogin;
// after a login it starts the services and opens the registered main screen,
// or says that none is available and ends.

#include "shell/login/login.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QLabel;

namespace mesalto::shell {

// The till screens the shell gives: messages and the till picker; the rest
// go to the installed GanchosTelasCaixa() and answer "none" without them.
class TTelasCaixaShell : public pagamento::caixa::ITelasCaixa {
public:
    explicit TTelasCaixaShell(bd::Conexao& c) : m_c(c) {}
    void Mensagem(const QString& Texto) override;
    int SelecionarCaixa() override;
    int SelecionarOperador() override;
    bool ConferirFechamento(int codMovimento) override;
    void ExecutarSuprimento() override;
    void SangriaFechamentoGravada(int codOperadorDeCaixa, bool emBranco) override;
    void ImprimirFechamentoOperador(int codMovimento, bool emBranco) override;
    void EncerrarPrograma() override;
    bool Confirmar(const QString& Texto) override;

private:
    bd::Conexao& m_c;
};

class TFLogin : public QWidget {
    Q_OBJECT
public:
    TFLogin(bd::Conexao& c, const QString& caminhoArquivoIni, QWidget* parent = nullptr);

    QLineEdit* Edit1() const { return m_usuario; }
    QLineEdit* Edit2() const { return m_senha; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    TLogin& Regras() { return m_login; }

    // Confirmar: true when the main screen opened.
    bool Confirmar();
    // Called when no main screen is registered (the program ends).
    std::function<void()> AoEncerrar;

    static QString MensagemSemTelaPrincipal();
    // The web address opened by a click on the maker's address ("https://" added when missing).
    static QString EnderecoSite(const QString& texto);
    QLabel* LabelSite() const { return m_site; }
    QLabel* LabelSlogan() const { return m_slogan; }
    bool TecladoNoLogin() const { return m_tecladoNoLogin; }
    // The touch text input for one of the two edits; false when not in use here.
    bool DigitarNaTela(QLineEdit* edit);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void avaliarTecladoNoLogin();
    TTelasCaixaShell m_telas;
    TLogin m_login;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
    QLabel* m_site;
    QLabel* m_slogan;
    bool m_tecladoNoLogin = false;
};

} // namespace mesalto::shell
