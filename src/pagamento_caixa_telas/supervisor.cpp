#include "pagamento_caixa_telas/supervisor.h"

#include "shell/caixa_mudou.h"
#include "shell/dialogos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::pagamento::caixa_telas {

TFSupervisor::TFSupervisor(TRegrasSupervisor& Regras, QWidget* APai) : QDialog(APai), m_regras(Regras) {
    setObjectName(QStringLiteral("FSupervisor"));
    setWindowTitle(QStringLiteral("Supervisor"));
    auto* v = new QVBoxLayout(this);
    m_painel = new QWidget(this);
    m_painel->setObjectName(QStringLiteral("pnlBotoes"));
    auto* g = new QGridLayout(m_painel);
    static const char* nomes[] = {"btnAberturaOperador",   "btnSuprimento",    "btnSangria",
                                  "btnFechamentoOperador", "btnSaldoOperador", "btnReimpromirFechamento"};
    for (int i = 0; i < QtdBotoesSupervisor; ++i) {
        const auto b = TBotaoSupervisor(i);
        auto* botao = new QPushButton(TextoBotaoSupervisor(b), m_painel);
        botao->setObjectName(QString::fromLatin1(nomes[i]));
        botao->setMinimumSize(200, 56);
        botao->setAutoDefault(false);
        connect(botao, &QPushButton::clicked, this, [this, b] { clicar(b); });
        botao->installEventFilter(this);
        g->addWidget(botao, i / 2, i % 2);
        m_botoes[i] = botao;
    }
    v->addWidget(m_painel);
    // Without a window manager Esc is the only way out; a touch terminal has
    // no Esc, so it gets a button.
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("btnFechar"));
    m_fechar->setMinimumHeight(56);
    m_fechar->setAutoDefault(false);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::reject);
    m_fechar->installEventFilter(this);
    v->addWidget(m_fechar);
}

bool TFSupervisor::eventFilter(QObject* o, QEvent* e) {
    // The button the pointer is on is the one Enter presses: it takes the
    // keyboard's focus, so the highlighted button and the focused one are one.
    if (e->type() == QEvent::Enter)
        if (auto* b = qobject_cast<QPushButton*>(o); b && b->isEnabled() && b->isVisible())
            b->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(o, e);
}

void TFSupervisor::HabilitaBotoes() {
    for (int i = 0; i < QtdBotoesSupervisor; ++i)
        m_botoes[i]->setEnabled(m_regras.Habilitado(TBotaoSupervisor(i)));
}

void TFSupervisor::showEvent(QShowEvent* e) {
    m_regras.Atualizar();
    HabilitaBotoes();
    m_fechar->setVisible(shell::UsaTecladoNaTela());
    QDialog::showEvent(e);
}

void TFSupervisor::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFSupervisor::clicar(TBotaoSupervisor b) {
    m_painel->setEnabled(false);
    struct Reabilitar {
        TFSupervisor* f;
        TBotaoSupervisor b;
        ~Reabilitar() {
            f->HabilitaBotoes();
            f->m_painel->setEnabled(true);
            // The till as the command left it on the screens behind.
            if (shell::GanchoCaixaMudou)
                shell::GanchoCaixaMudou();
            // Back from the command's windows (a receipt's preview, a report):
            // the keys come back here, on the button pressed when it still
            // can be, so Esc and Enter answer at once.
            f->raise();
            f->activateWindow();
            QPushButton* foco = f->m_botoes[int(b)];
            if (!foco->isEnabled())
                for (QPushButton* outro : f->m_botoes)
                    if (outro->isEnabled()) {
                        foco = outro;
                        break;
                    }
            if (foco->isEnabled())
                foco->setFocus(Qt::OtherFocusReason);
            else
                f->setFocus(Qt::OtherFocusReason);
        }
    } r{this, b};
    m_regras.Executar(b);
}

// ---- Operator chooser --------------------------------------------------------------

TFSelecionaOperador::TFSelecionaOperador(bd::Conexao& c, QWidget* APai, int ACodAtual)
    : TDialogoCaixa(APai), m_c(c), m_codAtual(ACodAtual) {
    setObjectName(QStringLiteral("FSelecionaOperador"));
    setWindowTitle(QStringLiteral("Operador de Caixa"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    dblOperador = new QComboBox(this);
    dblOperador->setObjectName(QStringLiteral("dblOperador"));
    dblOperador->setMinimumWidth(280);
    // A finger's height, in the box and in its open list.
    dblOperador->setMinimumHeight(44);
    dblOperador->setStyleSheet(QStringLiteral("QComboBox { font-size: 16px; padding: 4px 8px; }"
                                              "QComboBox QAbstractItemView::item { min-height: 40px; }"));
    f->addRow(QStringLiteral("Operador"), dblOperador);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    for (auto* b : {btnConfirmar, btnCancelar})
        b->setMinimumSize(120, 44);
    h->addWidget(btnConfirmar);
    h->addWidget(btnCancelar);
    v->addLayout(h);
    setTabOrder(dblOperador, btnConfirmar);
    setTabOrder(btnConfirmar, btnCancelar);
    // Enter in the box confirms the employee shown (its list, when open, picks first).
    dblOperador->installEventFilter(this);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFSelecionaOperador::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFSelecionaOperador::reject);
}

bool TFSelecionaOperador::eventFilter(QObject* o, QEvent* e) {
    if (o == dblOperador && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !dblOperador->view()->isVisible()) {
            Confirmar();
            return true;
        }
    }
    return TDialogoCaixa::eventFilter(o, e);
}

void TFSelecionaOperador::Carregar() {
    m_lista = ListaOperadores(m_c);
    dblOperador->clear();
    for (const auto& o : m_lista)
        dblOperador->addItem(o.Nome, o.Codigo);
    // The employee who logged in is the usual operator: a press of
    // "Confirmar" takes them. Anyone else is still a choice away.
    int atual = dblOperador->count() ? 0 : -1;
    for (int i = 0; i < m_lista.size(); ++i)
        if (m_codAtual > 0 && m_lista[i].Codigo == m_codAtual)
            atual = i;
    dblOperador->setCurrentIndex(atual);
}

void TFSelecionaOperador::showEvent(QShowEvent* e) {
    Carregar();
    TDialogoCaixa::showEvent(e);
    dblOperador->setFocus();
}

void TFSelecionaOperador::Confirmar() {
    const int i = dblOperador->currentIndex();
    const TOperadorLista o = i >= 0 && i < m_lista.size() ? m_lista[i] : TOperadorLista{};
    const QString recusa = RecusaOperador(o);
    if (!recusa.isEmpty()) {
        shell::ExibirMensagem(recusa);
        return;
    }
    codoperador = o.Codigo;
    accept();
}

void TFSelecionaOperador::reject() {
    codoperador = 0;
    TDialogoCaixa::reject();
}

int SelecionarOperador(bd::Conexao& c, int ACodAtual) {
    TFSelecionaOperador f(c, nullptr, ACodAtual);
    f.exec();
    return f.result() == QDialog::Accepted ? f.codoperador : 0;
}

} // namespace mesalto::pagamento::caixa_telas
