/*
 * Runs the login window from the typed credentials to an open main screen. Confirmar hands both
 * edits to TLogin, which reaches the operator through TTelasCaixaShell; on success it starts the
 * services, opens the chosen main screen and hides the window. Touch typing and the click on the
 * site label share one event filter installed on those three widgets. Whether touch typing is in
 * use is worked out in the constructor and again at each show. Ending the program is left to the
 * AoEncerrar hook, which may be empty.
 */
#include "shell/login/login_form.h"

#include "shell/aplicacao.h"

#include "controles/foundation/digitar_texto_touch.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/inicio.h"
#include "shell/seleciona_caixa.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QShowEvent>
#include <QUrl>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::shell {

void TTelasCaixaShell::Mensagem(const QString& Texto) { ExibirMensagem(Texto); }

// The qualifier is needed: a plain SelecionarCaixa would find this method, which takes no
// connection. Text that is not a number becomes 0.
int TTelasCaixaShell::SelecionarCaixa() { return shell::SelecionarCaixa(m_c).toInt(); }

// Only asks the event loop to end with code 1; the call returns, so the caller's next lines still
// run.
void TTelasCaixaShell::EncerrarPrograma() { QApplication::exit(1); }

bool TTelasCaixaShell::Confirmar(const QString& Texto) { return ExibirMensagem(Texto, TTipoAlerta::TANaoSim); }

int TTelasCaixaShell::SelecionarOperador() {
    // The hooks are looked up at each call, so a library may install its screens after this object
    // exists. Without a chooser the answer is 0.
    const auto& g = GanchosTelasCaixa();
    return g.SelecionarOperador ? g.SelecionarOperador() : 0;
}

bool TTelasCaixaShell::ConferirFechamento(int codMovimento) {
    const auto& g = GanchosTelasCaixa();
    // The test comes first because calling an empty std::function throws; a missing count screen
    // therefore answers false.
    return g.ConferirFechamento && g.ConferirFechamento(codMovimento);
}

void TTelasCaixaShell::ExecutarSuprimento() {
    if (const auto& g = GanchosTelasCaixa(); g.ExecutarSuprimento)
        g.ExecutarSuprimento();
}

void TTelasCaixaShell::SangriaFechamentoGravada(int codOperadorDeCaixa, bool emBranco) {
    if (const auto& g = GanchosTelasCaixa(); g.SangriaFechamentoGravada)
        g.SangriaFechamentoGravada(codOperadorDeCaixa, emBranco);
}

void TTelasCaixaShell::ImprimirFechamentoOperador(int codMovimento, bool emBranco) {
    if (const auto& g = GanchosTelasCaixa(); g.ImprimirFechamentoOperador)
        g.ImprimirFechamentoOperador(codMovimento, emBranco);
}

void TFLogin::avaliarTecladoNoLogin() {
    // Touch input only where the V2 board is the configured screen and the
    // workstation uses the on-screen keyboard.
    const TTelaPrincipal* tela = EscolherTelaPrincipal();
    // EscolherTelaPrincipal falls back to the first registered screen, so getting one does not
    // prove it is the configured one; its own condition is asked again. A screen registered
    // without a condition leaves touch typing off.
    m_tecladoNoLogin = tela && tela->Configurada && tela->Configurada() && UsaTecladoNaTela();
}

void TFLogin::showEvent(QShowEvent* e) {
    // The program registers its main screens after creating this window.
    avaliarTecladoNoLogin();
    QWidget::showEvent(e);
}

QString TFLogin::MensagemSemTelaPrincipal() {
    return QStringLiteral("Login feito, mas nenhuma tela principal está disponível nesta versão do programa.\n"
                          "O programa será encerrado.");
}

// m_login keeps working with the address of m_telas, so m_telas must stay declared before it:
// members are built in declaration order and destroyed in reverse.
TFLogin::TFLogin(bd::Conexao& c, const QString& caminhoArquivoIni, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_telas(c),
      m_login(c, &m_telas, caminhoArquivoIni) {
    setObjectName(QStringLiteral("FLogin"));
    m_login.CarregarIni();
    avaliarTecladoNoLogin();
    setWindowTitle(QStringLiteral("Vianor Comanda"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x66, 0x97, 0xD8));
    setPalette(p);

    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(10, 10, 10, 10);
    fora->setSpacing(8);
    auto branco = [this](QWidget* w) {
        w->setAutoFillBackground(true);
        QPalette pp = w->palette();
        pp.setColor(QPalette::Window, Qt::white);
        w->setPalette(pp);
    };
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    branco(painel);
    fora->addWidget(painel);
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(24, 20, 24, 20);
    g->setVerticalSpacing(12);
    auto* marca = new QLabel(QStringLiteral("Vianor Comanda"), painel);
    QFont fm(QStringLiteral("Arial Black"));
    fm.setBold(true);
    fm.setPointSize(font().pointSize() + 9);
    marca->setFont(fm);
    marca->setAlignment(Qt::AlignCenter);
    QPalette pm = marca->palette();
    pm.setColor(QPalette::WindowText, QColor(0x66, 0x97, 0xD8));
    marca->setPalette(pm);
    g->addWidget(marca, 0, 0, 1, 2);
    auto rotulo = [painel, this](const QString& t) {
        auto* l = new QLabel(t, painel);
        QFont f(QStringLiteral("Arial Black"));
        f.setBold(true);
        f.setPointSize(font().pointSize() + 3);
        l->setFont(f);
        return l;
    };
    QFont fe = font();
    fe.setPointSize(fe.pointSize() + 3);
    m_usuario = new QLineEdit(painel);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    m_senha = new QLineEdit(painel);
    m_senha->setObjectName(QStringLiteral("Edit2"));
    m_senha->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {m_usuario, m_senha}) {
        e->setFont(fe);
        e->setMinimumHeight(32);
        // The filter sees the mouse release on either edit, which is what opens the touch input.
        e->installEventFilter(this);
    }
    m_usuario->setMinimumWidth(280);
    g->addWidget(rotulo(QStringLiteral("Usuário")), 1, 0);
    g->addWidget(m_usuario, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Senha")), 2, 0);
    g->addWidget(m_senha, 2, 1);

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("Panel2"));
    branco(rodape);
    auto* vr = new QVBoxLayout(rodape);
    auto* h = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), rodape);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), rodape);
    for (QPushButton* b : {m_confirmar, m_cancelar}) {
        b->setMinimumSize(120, 36);
        b->setAutoDefault(false);
    }
    h->addStretch(1);
    h->addWidget(m_confirmar);
    h->addWidget(m_cancelar);
    vr->addLayout(h);
    // The maker's address and slogan are settings of the workstation; empty ones are not shown.
    const auto lerSuporte = [](const char* chave) {
        // A setting that cannot be read counts as empty, so its label is hidden and the login
        // window still opens.
        try {
            return LerArquivoIni(QStringLiteral("suporte"), QString::fromLatin1(chave)).trimmed();
        } catch (...) {
            return QString();
        }
    };
    m_site = new QLabel(lerSuporte("site"), rodape);
    m_site->setObjectName(QStringLiteral("Label1"));
    m_site->setCursor(Qt::PointingHandCursor);
    m_site->setAlignment(Qt::AlignCenter);
    QPalette ps = m_site->palette();
    ps.setColor(QPalette::WindowText, QColor(0x1F, 0x4E, 0x9A));
    m_site->setPalette(ps);
    m_site->setVisible(!m_site->text().isEmpty());
    // A QLabel has no clicked signal; the event filter stands in for it.
    m_site->installEventFilter(this);
    m_slogan = new QLabel(lerSuporte("slogan"), rodape);
    m_slogan->setObjectName(QStringLiteral("Label2"));
    m_slogan->setAlignment(Qt::AlignCenter);
    m_slogan->setWordWrap(true);
    m_slogan->setVisible(!m_slogan->text().isEmpty());
    vr->addWidget(m_site);
    vr->addWidget(m_slogan);
    fora->addWidget(rodape);

    // Enter moves on like Tab; on the password it confirms.
    connect(m_usuario, &QLineEdit::returnPressed, m_senha, [this] { m_senha->setFocus(); });
    connect(m_senha, &QLineEdit::returnPressed, this, [this] { Protegido("Login", [this] { Confirmar(); }); });
    connect(m_confirmar, &QPushButton::clicked, this, [this] { Protegido("Login", [this] { Confirmar(); }); });
    // Cancel ends through the same hook as a login that finds no main screen. With no hook set,
    // only the window closes.
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        close();
        if (AoEncerrar)
            AoEncerrar();
    });
    m_usuario->setFocus();
}

// Blank text stays empty, which makes an invalid QUrl and so opens nothing. The prefix test
// ignores case, and a text with any scheme other than these two is treated as having none and gets
// the prefix as well.
QString TFLogin::EnderecoSite(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    return t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                   t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
               ? t
               : QStringLiteral("https://") + t;
}

// The result tells whether touch input is in use, not whether the operator accepted: a cancelled
// input also returns true and leaves the edit's text as it was.
bool TFLogin::DigitarNaTela(QLineEdit* edit) {
    if (!m_tecladoNoLogin)
        return false;
    // Any edit other than the password one is handled as the user, with its title and prompt and
    // without the password flag.
    const bool senha = edit == m_senha;
    QString v = edit->text();
    if (controles::TFDigitarTextoTouch::Executar(senha ? QStringLiteral("Senha") : QStringLiteral("Usuário"),
                                                 senha ? QStringLiteral("Informe a senha") : QStringLiteral("Informe o usuário"),
                                                 v, 0, senha, QString())) {
        edit->setText(v);
        if (edit->isEnabled() && edit->isVisible())
            edit->setFocus();
    }
    return true;
}

bool TFLogin::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == m_usuario || o == m_senha) {
            DigitarNaTela(static_cast<QLineEdit*>(o));
        } else if (o == m_site) {
            const QUrl url(EnderecoSite(m_site->text()));
            // Only web addresses are passed to the desktop. QUrl gives the scheme in lower case,
            // so a setting typed in capitals passes too.
            if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
                QDesktopServices::openUrl(url);
        }
    }
    // The release is handed on, not swallowed, so the edit still finishes its own click handling.
    return QWidget::eventFilter(o, e);
}

// False covers three cases: the login was refused, no main screen is registered, or the screen
// could not open. Only the second one calls AoEncerrar.
bool TFLogin::Confirmar() {
    QElapsedTimer relogio;
    relogio.start();
    if (!m_login.Login(m_usuario->text(), m_senha->text())) {
        // When the operator left through the product list's exit, Limpar is false and the typed
        // user and password stay for another try.
        if (m_login.Limpar()) {
            m_usuario->clear();
            m_senha->clear();
        }
        m_usuario->setFocus();
        return false;
    }
    // Must follow a successful Login, since the employee code comes from the session it filled.
    // The services start before a main screen is looked for, so they run even when none is found.
    IniciarServicosDoLogin(m_login.Sessao().CodFuncionario);
    const TTelaPrincipal* tela = EscolherTelaPrincipal();
    if (!tela) {
        ExibirMensagem(MensagemSemTelaPrincipal());
        hide();
        if (AoEncerrar)
            AoEncerrar();
        return false;
    }
    // The window is hidden only after the screen has opened; on failure it stays visible with the
    // edits untouched.
    if (!tela->Abrir())
        return false;
    hide();
    // The time counts from the start of Confirmar, so it includes the login checks, the services
    // and whatever time the operator spent answering dialogs during them.
    avisarInicio(QStringLiteral("tela principal \"%1\" aberta em %2 ms após Confirmar").arg(tela->Nome).arg(relogio.elapsed()));
    return true;
}

} // namespace mesalto::shell
