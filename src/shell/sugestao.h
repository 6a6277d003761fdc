#pragma once
// "Fale Conosco": a suggestion or a complaint e-mailed to the maker's
// support. The mail account, its password and the four support mailboxes are
// settings of the `config` table (key "faleconosco"), empty by default; the
// password is read only when sending and never logged.

#include "plataforma/bd/conexao.h"
#include "plataforma/http/http.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mesalto::shell {

struct TContaFaleConosco {
    QString Host;
    QString Porta = QStringLiteral("587");
    QString Conta;    // sender address and login
    QString Senha;
    QStringList Destinatarios;  // up to four: the first "To", the others copies
    bool Configurada() const;
};
// The settings as stored; a missing port reads as "587".
TContaFaleConosco LerContaFaleConosco(bd::Conexao& c);
void GravarContaFaleConosco(bd::Conexao& c, const TContaFaleConosco& conta);

QString AssuntoSugestao(const QString& tipo, const QString& empresa, const QString& cnpj, const QString& nome);
QString CorpoSugestao(const QString& mensagem, const QString& telefone, const QString& versaoPrograma,
                      const QString& versaoPdv);
// Empty when the name, message and type are filled (blanks do not count).
QString RecusaSugestao(const QString& nome, const QString& mensagem, const QString& tipo);

// One attempt: port and whether TLS starts at once (else STARTTLS).
struct TTentativaSmtp {
    int Porta = 0;
    bool Implicito = false;
};
// The first attempt by the trimmed port, then the one retry on the other
// usual port.
QList<TTentativaSmtp> TentativasSugestao(const QString& porta, bool ssl);

// Sends one message: the first non-blank recipient "To", the others copies;
// attachments only when the file exists. A failure is retried once on the
// other usual port; only the last error is shown ("Erro ao enviar E-Mail:").
bool EnviarEmailSugestao(const QString& destinatario1, const QString& destinatario2, const QString& destinatario3,
                         const QString& destinatario4, const QString& assunto, const QString& anexo,
                         const QString& anexo2, const QString& mensagem, const QString& host, const QString& porta,
                         const QString& emitente, const QString& senha, bool ssl);

class TFSugestao : public QDialog {
    Q_OBJECT
public:
    explicit TFSugestao(bd::Conexao& c, QWidget* parent = nullptr);

    QLineEdit* Empresa() const { return m_empresa; }
    QLineEdit* Cnpj() const { return m_cnpj; }
    QLineEdit* Nome() const { return m_nome; }
    QComboBox* Tipo() const { return m_tipo; }
    QPlainTextEdit* Mensagem() const { return m_mensagem; }
    QLineEdit* Telefone() const { return m_telefone; }
    QPushButton* BtnEnviar() const { return m_enviar; }

    // Refreshes the company and the versions, clears name and message.
    void Preparar();
    // "Enviar": true when the message went out.
    bool Enviar();
    // The "send another?" question (the platform's yes/no box); tests replace it.
    std::function<bool()> PerguntarOutra;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    QLineEdit* m_empresa;
    QLineEdit* m_cnpj;
    QLineEdit* m_nome;
    QComboBox* m_tipo;
    QPlainTextEdit* m_mensagem;
    QLineEdit* m_telefone;
    QPushButton* m_enviar;
};

} // namespace mesalto::shell
