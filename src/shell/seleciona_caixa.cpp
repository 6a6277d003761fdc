/*
 * Lets the user pick the restaurant till for this workstation and runs the loading window shown
 * during long work. The till dialog reloads its combo when shown, and confirming writes the chosen
 * code to the ini file before closing. The loading window is a single shared instance behind a
 * guarded pointer, created on demand and deleted at the end. Its timer runs only while it is
 * visible, and events are processed by hand so that it can paint while the caller is busy.
 */
#include "shell/seleciona_caixa.h"

#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace mesalto::shell {

TFSelecionaCaixa::TFSelecionaCaixa(bd::Conexao& c, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_c(c) {
    setObjectName(QStringLiteral("FSelecionaCaixa"));
    setWindowTitle(QStringLiteral("Caixa"));
    auto* v = new QVBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("Nº Caixa"), this);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    m_lista = new QComboBox(this);
    m_lista->setMinimumWidth(220);
    v->addWidget(rotulo);
    v->addWidget(m_lista);
    auto* h = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Enter in the dialog confirms the till shown.
    m_confirmar->setDefault(true);
    h->addWidget(m_confirmar);
    h->addWidget(m_cancelar);
    v->addLayout(h);
    connect(m_confirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { cancelar(); });
}

QString TFSelecionaCaixa::MensagemSemCaixa() {
    return QStringLiteral("Nenhum caixa está marcado para o restaurante. Cadastre um caixa do restaurante e tente de novo.");
}

// The combo shows the till number and carries the till code as item data. A till numbered "2" with
// code 7 is shown as 2 and stored as "7".
void TFSelecionaCaixa::CarregarCaixas() {
    m_lista->clear();
    const auto r = m_c.executar(QStringLiteral(
        "select codcaixa, coalesce(numerocaixa, '') from caixa where restaurante is true order by numerocaixa, codcaixa"));
    for (int i = 0; i < r.linhas(); ++i)
        m_lista->addItem(r.valor(i, 1).toString(), r.valor(i, 0).toInt());
    m_lista->setCurrentIndex(m_lista->count() > 0 ? 0 : -1);
}

void TFSelecionaCaixa::showEvent(QShowEvent* e) {
    CarregarCaixas();
    QDialog::showEvent(e);
    m_lista->setFocus();
}

void TFSelecionaCaixa::confirmar() {
    // What is stored is what the combo shows; an empty list stores nothing.
    if (m_lista->currentIndex() < 0) {
        // The dialog stays open here, so the user can still cancel.
        ExibirMensagem(MensagemSemCaixa());
        return;
    }
    CodCaixa = QString::number(m_lista->currentData().toInt());
    GravarArquivoIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa"), CodCaixa);
    ExibirMensagem(QStringLiteral("Caixa Gravado com sucesso!"));
    accept();
}

// Leaves the ini file untouched; the empty CodCaixa is what tells the caller that no till was
// chosen.
void TFSelecionaCaixa::cancelar() {
    CodCaixa.clear();
    ExibirMensagem(QStringLiteral("Operação Cancelada!"));
    reject();
}

QString SelecionarCaixa(bd::Conexao& c) {
    ExibirMensagem(QStringLiteral("Caixa Não Definido, Informe o Número do Caixa!"));
    auto f = std::make_unique<TFSelecionaCaixa>(c, QApplication::activeWindow());
    f->exec();
    return f->CodCaixa;
}

// From 0, the 20th tick reaches 100 and is stored as 1. From 1, nineteen ticks lead to 96, and the
// next is capped from 101 to 100 and wraps again. Posicao is therefore never left at 100.
bool TBarraCarregando::Passo() {
    Posicao = std::min(Posicao + 5, 100);
    if (Posicao >= 100) {
        Posicao = 1;
        return true;
    }
    return false;
}

TFCarregando::TFCarregando(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FCarregando"));
    setWindowTitle(QStringLiteral("Carregando"));
    auto* v = new QVBoxLayout(this);
    m_mensagem = new QLabel(QStringLiteral("Processando..."), this);
    QFont f = m_mensagem->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_mensagem->setFont(f);
    m_mensagem->setAlignment(Qt::AlignCenter);
    m_barra = new QProgressBar(this);
    m_barra->setRange(0, 100);
    m_barra->setValue(0);
    m_barra->setTextVisible(false);
    m_barra->setMinimumWidth(300);
    v->addWidget(m_mensagem);
    v->addWidget(m_barra);
    m_timer = new QTimer(this);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &TFCarregando::Tick);
}

// Pending events are let through once per wrap, that is every 20 ticks, not on each timer shot.
void TFCarregando::Tick() {
    const bool voltou = m_passo.Passo();
    m_barra->setValue(m_passo.Posicao);
    if (voltou)
        QCoreApplication::processEvents();
}

void TFCarregando::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_timer->start();
}

// Stopping the timer here keeps a hidden window from ticking; showEvent starts it again.
void TFCarregando::hideEvent(QHideEvent* e) {
    m_timer->stop();
    QDialog::hideEvent(e);
}

namespace {
// QPointer becomes null when the window is destroyed, also when its parent deletes it, so the
// tests below never see a dangling address.
QPointer<TFCarregando> g_carregando;
}

// The pointer may die the next time events are processed, so callers should ask again instead of
// keeping it.
TFCarregando* JanelaCarregando() { return g_carregando.data(); }

void Carregando(TCCarregando passo) {
    const bool inicio = passo == TCCarregando::TCInicio;
    try {
        if (!g_carregando)
            g_carregando = new TFCarregando(QApplication::activeWindow());
        if (inicio) {
            g_carregando->show();
            // Gives the window a chance to paint before the caller goes on with work that blocks
            // the event loop.
            QCoreApplication::processEvents();
            // The events let through may have closed it already (a send that
            // finished at once).
            if (g_carregando)
                g_carregando->raise();
        } else {
            // Closing hides the window and so stops its timer. Deleting it nulls the guarded
            // pointer, and the next TCInicio builds a fresh window with the default text.
            g_carregando->close();
            delete g_carregando.data();
        }
    } catch (const std::exception& e) {
        // A failure while writing the log is dropped too, so it cannot interrupt the work the
        // window accompanies.
        try {
            GravarLog(inicio ? QStringLiteral("Carregando.TCInicio") : QStringLiteral("Carregando.TCFim"),
                      QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}

void AtualizarMensagemCarregando(const QString& texto) {
    if (!g_carregando || texto.isEmpty())
        return;
    g_carregando->Mensagem()->setText(texto);
    // Paints the new text at once. The window may be closed by these events, so it is not touched
    // afterwards.
    QCoreApplication::processEvents();
}

} // namespace mesalto::shell
