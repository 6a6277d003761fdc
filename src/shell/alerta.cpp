/*
 * Shows the shell's messages as a frameless modal box and turns the operator's reaction into a
 * bool. The constructor lays the box out once from what AparenciaAlerta decides, then fixes its
 * size and place. Every show clears the answer and sets the focus; the buttons, Esc and, where
 * allowed, a click end in responder(), which stores the answer before the dialog closes.
 * TDialogosQt builds its dialogs on the stack and reads the answer after exec() returns.
 */
#include "shell/alerta.h"

#include "shell/administrador_form.h"
#include "shell/tamanho_dedo.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace mesalto::shell {

namespace {
// The alert's own colours, as designed: a blue frame around a white panel.
const QColor CorMoldura(0x66, 0x97, 0xD8);
} // namespace

TFAlerta::TFAlerta(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1, const QString& legenda2,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), TipoAlerta(tipo) {
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, CorMoldura);
    setPalette(p);

    // Must be filled before the footer and buttons below are built from it; the event handlers go
    // on reading it.
    m_aparencia = AparenciaAlerta(tipo, legenda1, legenda2, UsaTecladoNaTela());

    auto* fora = new QVBoxLayout(this);
    // These 3 pixels are the frame: the window's own blue shows around the white panel.
    fora->setContentsMargins(3, 3, 3, 3);
    m_painel = new QWidget(this);
    m_painel->setAutoFillBackground(true);
    QPalette pp = m_painel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    pp.setColor(QPalette::WindowText, Qt::black);
    m_painel->setPalette(pp);
    fora->addWidget(m_painel);

    auto* v = new QVBoxLayout(m_painel);
    v->setContentsMargins(4, 4, 4, 4);
    m_texto = new QLabel(mensagem, m_painel);
    QFont ft = m_texto->font();
    ft.setPixelSize(16);
    ft.setBold(true);
    m_texto->setFont(ft);
    m_texto->setAlignment(Qt::AlignCenter);
    m_texto->setWordWrap(true);
    // Plain text keeps a message holding "<" or "&" literal instead of letting the label guess
    // that it is rich text.
    m_texto->setTextFormat(Qt::PlainText);
    v->addWidget(m_texto, 1);

    m_rodape = new QLabel(m_aparencia.Rodape, m_painel);
    QFont fr = m_rodape->font();
    fr.setPixelSize(13);
    m_rodape->setFont(fr);
    m_rodape->setAlignment(Qt::AlignCenter);
    // Footer and button strip exclude each other, but both are created whatever the type, so the
    // accessors never return null.
    m_rodape->setVisible(!m_aparencia.Botoes);
    v->addWidget(m_rodape);

    // a finger's buttons on a touch workstation
    const bool toque = UsaTecladoNaTela();
    m_faixa = new QWidget(m_painel);
    m_faixa->setFixedHeight(toque ? AlturaDedo : 28);
    auto* h = new QHBoxLayout(m_faixa);
    h->setContentsMargins(0, 0, 0, 0);
    m_confirmar = new QPushButton(m_aparencia.Legenda1, m_faixa);
    m_cancelar = new QPushButton(m_aparencia.Legenda2, m_faixa);
    for (auto* b : {m_confirmar, m_cancelar}) {
        b->setMinimumSize(toque ? TamanhoBotaoDedo : QSize(75, 28));
        b->setAutoDefault(true);
    }
    h->addStretch(1);
    h->addWidget(m_confirmar);
    h->addSpacing(8);
    h->addWidget(m_cancelar);
    h->addStretch(1);
    m_faixa->setVisible(m_aparencia.Botoes);
    v->addWidget(m_faixa);
    connect(m_confirmar, &QPushButton::clicked, this, [this] { responder(true); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { responder(false); });

    // A click lands on the panel or a label, not on the dialog itself, so the filter has to sit on
    // them.
    for (QWidget* w : {m_painel, static_cast<QWidget*>(m_texto), static_cast<QWidget*>(m_rodape)})
        w->installEventFilter(this);

    // Size for the trimmed text, wrapped within half the screen's width.
    QScreen* tela = QGuiApplication::primaryScreen();
    const QSize st = tela ? tela->geometry().size() : QSize(1024, 768);
    // Measured with the same bold font as the label. On a 1920-pixel screen the text wraps at 960;
    // the huge height only keeps the rectangle from limiting the lines.
    const QRect medido = QFontMetrics(ft).boundingRect(QRect(0, 0, std::max(1, st.width() / 2), 100000),
                                                       Qt::TextWordWrap | Qt::TextExpandTabs, mensagem.trimmed());
    TTamanhoAlerta t = TamanhoAlerta(medido.width(), medido.height());
    // The strip was made AlturaDedo high instead of 28, so the window grows by the difference.
    if (toque && m_aparencia.Botoes)
        t.Altura += AlturaDedo - 28;
    setFixedSize(t.Largura, t.Altura);
    int x = 0, y = 0;
    PosicaoAlerta(st.width(), st.height(), t.Largura, t.Altura, x, y);
    move(x, y);
}

void TFAlerta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    raise();
    activateWindow();
    Resposta = false;
    if (m_aparencia.Botoes) {
        QPushButton* b = m_aparencia.FocoNoSegundo ? m_cancelar : m_confirmar;
        b->setDefault(true);
        b->setFocus();
    } else {
        // With no button to hold the focus the dialog takes it, so that Esc and Copy reach
        // keyPressEvent.
        setFocus();
    }
}

void TFAlerta::responder(bool r) {
    Resposta = r;
    // Raised before done(), because closeEvent refuses every close while it is false. It is not
    // lowered again, so each message needs a new TFAlerta.
    m_fechando = true;
    done(r ? QDialog::Accepted : QDialog::Rejected);
}

void TFAlerta::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(m_texto->text());
        return;
    }
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))
        return;  // swallowed: only the buttons or Esc close the alert
    // Esc counts as "no" even when the buttons are visible.
    if (e->key() == Qt::Key_Escape) {
        responder(false);
        return;
    }
    if (!m_aparencia.Botoes && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
        return;
    QDialog::keyPressEvent(e);
}

void TFAlerta::closeEvent(QCloseEvent* e) {
    if (!m_fechando)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

bool TFAlerta::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && m_aparencia.CliqueFecha) {
        responder(false);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

bool TDialogosQt::ExibirMensagem(const QString& mensagem, TTipoAlerta tipo, const QString& legenda1,
                                 const QString& legenda2) {
    TFAlerta f(mensagem, tipo, legenda1, legenda2, QApplication::activeWindow());
    f.exec();
    // An alert that only asks for Esc has no "yes", so it answers false however it ended.
    return tipo != TTipoAlerta::TAPressioneESC && f.Resposta;
}

TRespostaAdministrador TDialogosQt::PedirAdministrador(const TPedidoAdministrador& pedido) {
    TFADM f(pedido, QApplication::activeWindow());
    f.exec();
    return f.Resultado();
}

} // namespace mesalto::shell
