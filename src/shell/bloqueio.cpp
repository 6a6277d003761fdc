/*
 * Locks the screen until the logged employee gives the exact user name and password. TBloqueio
 * holds the rules: it checks the waiting time, the name and the password, and reports each result
 * to the attempt counter. TFBloqueio is the window over it: it passes on what was typed, accepts
 * on success and otherwise starts over with empty fields. Esc, Enter and close requests are
 * swallowed, which leaves unlocking or the confirmed exit button as the ways out.
 */
#include "shell/bloqueio.h"

#include "domain/controllers/pessoas.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mesalto::shell {

QString TBloqueio::MensagemIncorreta() {
    return QStringLiteral("Usúario ou Senha Incorretos, Digite os Dados novamente");
}

bool TBloqueio::Desbloquear(const QString& usuario, const QString& senha) {
    // Comes before any query: while the wait lasts even the right password is refused, and the try
    // is not counted as another failure.
    if (const int espera = m_tentativas.Espera(usuario); espera > 0) {
        ExibirMensagem(TControleTentativas::MensagemEspera(espera));
        return false;
    }
    // The user name is compared here, not by the database collation, so that
    // letter case always matters.
    const auto r = m_c.executar(QStringLiteral("select usuario from funcionario where codfuncionario = :c"),
                                {{QStringLiteral("c"), m_cod}});
    // The order matters: valor(0, 0) needs a row, and the password is checked only once the name
    // matches. A code of 0 or less never unlocks. All these failures give the same message, which
    // does not tell which part was wrong.
    const bool ok = m_cod > 0 && r.linhas() > 0 && r.valor(0, 0).toString() == usuario &&
                    domain::TController_Funcionario(m_c).ConferirSenha(m_cod, senha);
    if (!ok) {
        // Counted under the name as typed, the same key that Espera() is asked with above.
        m_tentativas.Falhou(usuario);
        ExibirMensagem(MensagemIncorreta());
        return false;
    }
    m_tentativas.Acertou(usuario);
    return true;
}

QString TFBloqueio::PerguntaSair() { return QStringLiteral("Deseja sair do programa ?"); }

// Qt::CustomizeWindowHint with only the title hint asks for a title bar without a close button.
TFBloqueio::TFBloqueio(bd::Conexao& c, int codfuncionarioLogado, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_regras(c, codfuncionarioLogado) {
    setObjectName(QStringLiteral("FBloqueio"));
    setWindowTitle(QStringLiteral("Tela Bloqueada"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto rotulo = [this](const QString& t) {
        auto* l = new QLabel(t, this);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        l->setFont(f);
        return l;
    };
    m_usuario = new QLineEdit(this);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    m_usuario->setMinimumWidth(240);
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("Edit2"));
    m_senha->setEchoMode(QLineEdit::Password);
    g->addWidget(rotulo(QStringLiteral("Usuário")), 0, 0);
    g->addWidget(m_usuario, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Senha")), 1, 0);
    g->addWidget(m_senha, 1, 1);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    m_sair = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    m_sair->setToolTip(QStringLiteral("Sair do programa"));
    m_desbloquear = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    m_desbloquear->setToolTip(QStringLiteral("Desbloquear"));
    for (QPushButton* b : {m_sair, m_desbloquear}) {
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(64, 48);
        // Otherwise QDialog could pick one of them, the exit button first, as its default for
        // Enter; here Enter belongs to the fields' returnPressed.
        b->setAutoDefault(false);
    }
    h->addWidget(m_sair);
    h->addStretch(1);
    h->addWidget(m_desbloquear);
    v->addLayout(h);
    // Enter moves on like Tab; on the password it unlocks.
    connect(m_usuario, &QLineEdit::returnPressed, this, [this] { m_senha->setFocus(); });
    connect(m_senha, &QLineEdit::returnPressed, this, [this] { desbloquear(); });
    connect(m_desbloquear, &QPushButton::clicked, this, [this] { desbloquear(); });
    connect(m_sair, &QPushButton::clicked, this, [this] {
        if (!ExibirMensagem(PerguntaSair(), TTipoAlerta::TASimNao))
            return;
        // AoSair replaces the exit entirely: when set, this window does not end the application
        // itself.
        if (AoSair)
            AoSair();
        else
            QApplication::exit(0);
    });
    m_usuario->setFocus();
}

void TFBloqueio::desbloquear() {
    // Both outcomes empty the two fields, so no password stays in the window for the next time it
    // is shown.
    if (m_regras.Desbloquear(m_usuario->text(), m_senha->text())) {
        m_usuario->clear();
        m_senha->clear();
        accept();
        return;
    }
    m_usuario->clear();
    m_senha->clear();
    m_usuario->setFocus();
}

// QDialog would reject on Esc, and that would end the lock. Accepting the event also keeps the key
// from travelling on to the parent.
void TFBloqueio::keyPressEvent(QKeyEvent* e) {
    // Esc and Enter never close the lock by themselves.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Alt+F4 and a close from the window manager arrive here; ignoring the event keeps the window
// open.
void TFBloqueio::closeEvent(QCloseEvent* e) {
    // Only the right password (or leaving the program) ends the lock.
    e->ignore();
}

} // namespace mesalto::shell
