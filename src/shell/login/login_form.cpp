#include "shell/login/login_form.h"

#include "shell/dialogos.h"
#include "shell/seleciona_caixa.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::shell {

void TTelasCaixaShell::Mensagem(const QString& Texto) { ExibirMensagem(Texto); }

int TTelasCaixaShell::SelecionarCaixa() { return shell::SelecionarCaixa(m_c).toInt(); }

void TTelasCaixaShell::EncerrarPrograma() { QApplication::exit(1); }

QString TFLogin::MensagemSemTelaPrincipal() {
    return QStringLiteral("Login feito, mas nenhuma tela principal está disponível nesta versão do programa.\n"
                          "O programa será encerrado.");
}

TFLogin::TFLogin(bd::Conexao& c, const QString& caminhoArquivoIni, QWidget* parent)
    : QWidget(parent, Qt::Window), m_telas(c), m_login(c, &m_telas, caminhoArquivoIni) {
    m_login.CarregarIni();
    setWindowTitle(QStringLiteral("Vianor Comanda"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x66, 0x97, 0xD8));
    setPalette(p);

    auto* fora = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    QPalette pp = painel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pp);
    fora->addWidget(painel);
    auto* g = new QGridLayout(painel);
    auto rotulo = [painel](const QString& t) {
        auto* l = new QLabel(t, painel);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        l->setFont(f);
        return l;
    };
    m_usuario = new QLineEdit(painel);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    m_senha = new QLineEdit(painel);
    m_senha->setObjectName(QStringLiteral("Edit2"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_usuario->setMinimumWidth(260);
    g->addWidget(rotulo(QStringLiteral("Usuário")), 0, 0);
    g->addWidget(m_usuario, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Senha")), 1, 0);
    g->addWidget(m_senha, 1, 1);

    auto* rodape = new QWidget(this);
    rodape->setAutoFillBackground(true);
    rodape->setPalette(pp);
    auto* h = new QHBoxLayout(rodape);
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), rodape);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), rodape);
    h->addStretch(1);
    h->addWidget(m_confirmar);
    h->addWidget(m_cancelar);
    fora->addWidget(rodape);

    // Enter moves on like Tab; on the password it confirms.
    connect(m_usuario, &QLineEdit::returnPressed, m_senha, [this] { m_senha->setFocus(); });
    connect(m_senha, &QLineEdit::returnPressed, this, [this] { Confirmar(); });
    connect(m_confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        close();
        if (AoEncerrar)
            AoEncerrar();
    });
    m_usuario->setFocus();
}

bool TFLogin::Confirmar() {
    if (!m_login.Login(m_usuario->text(), m_senha->text())) {
        if (m_login.Limpar()) {
            m_usuario->clear();
            m_senha->clear();
        }
        m_usuario->setFocus();
        return false;
    }
    IniciarServicosDoLogin(m_login.Sessao().CodFuncionario);
    const TTelaPrincipal* tela = EscolherTelaPrincipal();
    if (!tela) {
        ExibirMensagem(MensagemSemTelaPrincipal());
        hide();
        if (AoEncerrar)
            AoEncerrar();
        return false;
    }
    if (!tela->Abrir())
        return false;
    hide();
    return true;
}

} // namespace mesalto::shell
