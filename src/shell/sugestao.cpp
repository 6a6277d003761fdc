/*
 * Collects a message in a dialog and e-mails it with the account stored in the settings. Enviar
 * checks the fields, reads the account afresh, builds subject and body as plain text and passes
 * them to EnviarEmailSugestao, which tries up to two ports and reports a failure itself. The
 * functions outside the dialog take their input as parameters, so they work without it. Preparar
 * runs on each show and fills the company fields that the subject later takes from the screen.
 */
#include "shell/sugestao.h"

#include "domain/controllers/config_chave.h"
#include "shell/dialogos.h"
#include "shell/email.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::shell {

namespace {
// Reading and writing both build their keys here, so the two sides share the same first part and
// differ only by the name.
domain::TConfigString chave(const char* nome) {
    return {{QStringLiteral("faleconosco"), QString::fromLatin1(nome), QString()}};
}
// The position is the recipient's rank: reading appends in this order and writing goes by the same
// index, so reordering the names would swap the "To" address with a copy.
const char* const kDestinatarios[] = {"destinatario1", "destinatario2", "destinatario3", "destinatario4"};
} // namespace

bool TContaFaleConosco::Configurada() const {
    // One non-blank recipient is enough, in whichever position. The password is the one value
    // tested untrimmed, since blanks may belong to it.
    bool algum = false;
    for (const QString& d : Destinatarios)
        algum = algum || !d.trimmed().isEmpty();
    return !Host.trimmed().isEmpty() && !Conta.trimmed().isEmpty() && !Senha.isEmpty() && algum;
}

TContaFaleConosco LerContaFaleConosco(bd::Conexao& c) {
    TContaFaleConosco r;
    r.Host = chave("host").Ler(c);
    const QString porta = chave("porta").Ler(c);
    // A blank stored port leaves the structure's default "587" in place; other text is kept as
    // stored and trimmed only when the attempts are built.
    if (!porta.trimmed().isEmpty())
        r.Porta = porta;
    r.Conta = chave("conta").Ler(c);
    r.Senha = chave("senha").Ler(c);
    // Blank recipients are appended too, so the list has four entries and each one keeps its
    // position.
    for (const char* d : kDestinatarios)
        r.Destinatarios << chave(d).Ler(c);
    return r;
}

void GravarContaFaleConosco(bd::Conexao& c, const TContaFaleConosco& conta) {
    chave("host").Gravar(c, conta.Host);
    chave("porta").Gravar(c, conta.Porta);
    chave("conta").Gravar(c, conta.Conta);
    chave("senha").Gravar(c, conta.Senha);
    // value(i) gives an empty string past the end, so a shorter list clears the remaining settings
    // and leaves no old address behind.
    for (int i = 0; i < 4; ++i)
        chave(kDestinatarios[i]).Gravar(c, conta.Destinatarios.value(i));
}

// Type "Sugestão", company "Bar", CNPJ "1" and name "Ana" give "MSG: Sugestão Bar CNPJ: 1 NOME:
// Ana".
QString AssuntoSugestao(const QString& tipo, const QString& empresa, const QString& cnpj, const QString& nome) {
    return QStringLiteral("MSG: ") + tipo + QLatin1Char(' ') + empresa + QStringLiteral(" CNPJ: ") + cnpj +
           QStringLiteral(" NOME: ") + nome;
}

QString CorpoSugestao(const QString& mensagem, const QString& telefone, const QString& versaoPrograma,
                      const QString& versaoPdv) {
    return mensagem + QStringLiteral("\r\nTelefone / WhatsApp: ") + telefone + QStringLiteral("\r\nVersão Vianor: ") +
           versaoPrograma + QStringLiteral(" Versão PDV: ") + versaoPdv;
}

QString RecusaSugestao(const QString& nome, const QString& mensagem, const QString& tipo) {
    if (nome.trimmed().isEmpty() || mensagem.trimmed().isEmpty() || tipo.trimmed().isEmpty())
        return QStringLiteral("Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!");
    return {};
}

// "587" gives 587 with STARTTLS, then 465 with TLS at once; "465" gives the reverse order. "2525"
// with `ssl` false gives 2525 with STARTTLS, then 587. `ssl` counts only for ports other than
// these two, and text that is not a number becomes port 0, which leaves the second attempt to do
// the work.
QList<TTentativaSmtp> TentativasSugestao(const QString& porta, bool ssl) {
    const QString p = porta.trimmed();
    TTentativaSmtp primeira;
    if (p == QLatin1String("587"))
        primeira = {587, false};
    else if (p == QLatin1String("465"))
        primeira = {465, true};
    else
        primeira = {p.toInt(), ssl};
    const TTentativaSmtp segunda = p == QLatin1String("587") ? TTentativaSmtp{465, true} : TTentativaSmtp{587, false};
    return {primeira, segunda};
}

bool EnviarEmailSugestao(const QString& destinatario1, const QString& destinatario2, const QString& destinatario3,
                         const QString& destinatario4, const QString& assunto, const QString& anexo,
                         const QString& anexo2, const QString& mensagem, const QString& host, const QString& porta,
                         const QString& emitente, const QString& senha, bool ssl) {
    http::MensagemEmail m;
    m.remetente = emitente.trimmed();
    m.nomeRemetente = QStringLiteral("Vianor - Fale Conosco");
    m.assunto = assunto;
    m.texto = mensagem;
    if (!destinatario1.trimmed().isEmpty())
        m.destinatarios << destinatario1.trimmed();
    for (const QString& d : {destinatario2, destinatario3, destinatario4})
        if (!d.trimmed().isEmpty())
            m.copias << d.trimmed();
    for (const QString& a : {anexo, anexo2}) {
        // A blank path means no attachment. A file that cannot be opened is left out and the
        // message still goes, without a notice to the operator.
        if (a.trimmed().isEmpty())
            continue;
        QFile f(a);
        if (f.open(QIODevice::ReadOnly))
            m.anexos.push_back({QFileInfo(a).fileName(), f.readAll(), "application/octet-stream"});
    }
    // Must follow the gathering of copies: with the first recipient blank and "b" and "c" as
    // copies, "b" moves to "To" and "c" stays a copy, so nobody receives the message twice.
    if (m.destinatarios.isEmpty() && !m.copias.isEmpty())
        m.destinatarios << m.copias.takeFirst();

    QString erro;
    // The message is built once and reused; only port and TLS mode change between attempts. The
    // first success ends the loop, so the second port is tried only after a failure.
    for (const TTentativaSmtp& t : TentativasSugestao(porta, ssl)) {
        http::ConfigSmtp c;
        c.host = host.trimmed();
        c.porta = t.Porta;
        c.ssl = t.Implicito;
        c.usuario = emitente.trimmed();
        c.senha = senha;
        c.caBundle = CaBundleEmail();
        const auto r = EnviarSmtp(c, m);
        if (r.ok)
            return true;
        // Overwritten by each failed attempt, which is why the operator sees the error of the
        // second port and not that of the configured one.
        erro = r.erro;
    }
    ExibirMensagem(QStringLiteral("Erro ao enviar E-Mail:\r\n") + erro, TTipoAlerta::TAPressioneESC);
    return false;
}

TFSugestao::TFSugestao(bd::Conexao& c, QWidget* parent) : QDialog(parent), m_c(c) {
    setWindowTitle(QStringLiteral("Fale Conosco "));
    auto* intro = new QLabel(QStringLiteral("Envie-nos uma mensagem para que a sua experiência ao usar o software "
                                            "Vianor seja aprimorada, desde já agradecemos a sua colaboração."));
    intro->setWordWrap(true);
    m_empresa = new QLineEdit;
    m_empresa->setReadOnly(true);
    m_cnpj = new QLineEdit;
    m_cnpj->setReadOnly(true);
    m_nome = new QLineEdit;
    m_nome->setMaxLength(24);
    m_tipo = new QComboBox;
    m_tipo->addItems({QStringLiteral("Sugestão"), QStringLiteral("Reclamação")});
    m_mensagem = new QPlainTextEdit;
    m_telefone = new QLineEdit;
    m_enviar = new QPushButton(QStringLiteral("Enviar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Empresa:"), m_empresa);
    form->addRow(QStringLiteral("CNPJ:"), m_cnpj);
    form->addRow(QStringLiteral("Nome:"), m_nome);
    form->addRow(QStringLiteral("Tipo Mensagem:"), m_tipo);
    form->addRow(QStringLiteral("Mensagem:"), m_mensagem);
    form->addRow(QStringLiteral("Celular / Tel Fixo / WhatsApp"), m_telefone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_enviar, 0, Qt::AlignRight);
    resize(520, 420);

    // Set before the button can be clicked and looked up again at each click, so a replacement
    // assigned after construction takes effect.
    PerguntarOutra = [this] {
        return QMessageBox::question(this, QStringLiteral("Confirmar"),
                                     QStringLiteral("Você deseja enviar outra mensagem?")) == QMessageBox::Yes;
    };
    // A failed send keeps the dialog open with everything typed. After a success, "yes" clears
    // only the message, so name, type and telephone serve the next one; "no", or an empty
    // PerguntarOutra, closes the dialog as accepted.
    connect(m_enviar, &QPushButton::clicked, this, [this] {
        if (!Enviar())
            return;
        if (PerguntarOutra && PerguntarOutra()) {
            m_mensagem->clear();
            m_mensagem->setFocus();
        } else {
            accept();
        }
    });
}

// Takes the company with the lowest codemitente; with no row both fields become blank. Type and
// telephone keep their values.
void TFSugestao::Preparar() {
    const auto e = m_c.executar(
        QStringLiteral("select razaosocial, cnpjcpf from emitente order by codemitente limit 1"));
    m_empresa->setText(e.linhas() ? e.valor(0, 0).toString() : QString());
    m_cnpj->setText(e.linhas() ? e.valor(0, 1).toString() : QString());
    m_nome->clear();
    m_mensagem->clear();
    m_nome->setFocus();
}

void TFSugestao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Preparar();
}

// The checks run from cheap to costly: the typed fields first, then the stored account, and the
// network last. Each false return has already shown its own message, so the caller adds none.
bool TFSugestao::Enviar() {
    const QString recusa = RecusaSugestao(m_nome->text(), m_mensagem->toPlainText(), m_tipo->currentText());
    if (!recusa.isEmpty()) {
        ExibirMensagem(recusa, TTipoAlerta::TAPressioneESC);
        return false;
    }
    // Read at each send, so changed settings apply without reopening the dialog, and the password
    // lives only in this local value.
    const TContaFaleConosco conta = LerContaFaleConosco(m_c);
    if (!conta.Configurada()) {
        ExibirMensagem(QStringLiteral("O envio de mensagens não está configurado. Informe o servidor, a conta, a "
                                      "senha e os destinatários do Fale Conosco nas configurações."),
                       TTipoAlerta::TAPressioneESC);
        return false;
    }
    const auto v = m_c.executar(QStringLiteral("select versaobanco from configuracao order by codconfiguracao limit 1"));
    const QString versaoPdv = v.linhas() ? v.valor(0, 0).toString() : QString();
    const QString assunto = AssuntoSugestao(m_tipo->currentText(), m_empresa->text(), m_cnpj->text(), m_nome->text());
    const QString corpo = CorpoSugestao(m_mensagem->toPlainText(), m_telefone->text(),
                                        QCoreApplication::applicationVersion(), versaoPdv);
    // The final false is `ssl`; ports 587 and 465 ignore it, and another port starts with
    // STARTTLS.
    if (!EnviarEmailSugestao(conta.Destinatarios.value(0), conta.Destinatarios.value(1),
                             conta.Destinatarios.value(2), conta.Destinatarios.value(3), assunto, {}, {}, corpo,
                             conta.Host, conta.Porta, conta.Conta, conta.Senha, false))
        return false;
    ExibirMensagem(QStringLiteral("Mensagem enviada com sucesso!"), TTipoAlerta::TAPressioneESC);
    return true;
}

} // namespace mesalto::shell
