/*
 * Asks the user for an iFood cancellation reason and returns the choice, with free text when the
 * first reason is picked. The state lives in m_regras: clicks and typing update it, and Mostrar
 * copies it back to the widgets. One form is reused, so each showing starts by clearing the
 * previous answer. Executar reads the answer from that state once the dialog closes.
 */
#include "integracao_legado_telas/cancelamento_ifood.h"

#include "controles/grid/enter_tab.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mesalto::integracao {

TFIntegracaoCancelamento::TFIntegracaoCancelamento(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Cancelamento"));
    auto* raiz = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnMotivo"));
    painel->setAutoFillBackground(true);
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pal);
    auto* lp = new QVBoxLayout(painel);
    auto* caixa = new QGroupBox(QStringLiteral(" Motivo Cancelamento "), painel);
    auto* lc = new QVBoxLayout(caixa);
    m_grupo = new QButtonGroup(this);
    const auto& motivos = MotivosCancelamentoIfood();
    for (int i = 0; i < motivos.size(); ++i) {
        auto* r = new QRadioButton(motivos[i].Texto, caixa);
        // The button id is the reason's position in the list, and position 0 is the one that opens
        // the text box, so the order of the reasons matters.
        m_grupo->addButton(r, i);
        lc->addWidget(r);
    }
    lp->addWidget(caixa);
    m_vazio = new QLabel(QStringLiteral("O motivo nao pode estar vazio"), painel);
    m_vazio->setStyleSheet(QStringLiteral("color: #C00000"));
    m_qual = new QLabel(QStringLiteral("Qual o Motivo ?"), painel);
    m_memo = new QPlainTextEdit(painel);
    m_memo->setObjectName(QStringLiteral("MMotivo"));
    m_memo->setFixedHeight(70);
    lp->addWidget(m_vazio);
    lp->addWidget(m_qual);
    lp->addWidget(m_memo);
    raiz->addWidget(painel);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    const auto botao = [this, barra](const QString& texto, const char* nome, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setToolTip(dica);
        // Without this, Enter could click one of these buttons, since push buttons in a dialog are
        // auto-default.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    auto* cancelar = botao(QStringLiteral("Cancelar"), "btnCancelar", QStringLiteral("F10"));
    auto* confirmar = botao(QStringLiteral("Confirmar"), "btnConfirmar", QStringLiteral("F9"));
    auto* sair = botao(QStringLiteral("Sair"), "btnSair", {});
    sair->setVisible(false);
    raiz->addLayout(barra);

    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    // idClicked comes from clicks and not from setChecked, so clearing the buttons in showEvent
    // does not pass through Escolher.
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) { Escolher(id); });
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { m_regras.Texto = m_memo->toPlainText(); });
    new controles::TEnterTabC(this);
    Mostrar();
}

QPushButton* TFIntegracaoCancelamento::Botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

// The memo is written only when its text differs, which leaves the cursor alone, and its signals
// are blocked so that the write does not come back through textChanged.
void TFIntegracaoCancelamento::Mostrar() {
    m_vazio->setVisible(m_regras.TextoVisivel);
    m_qual->setVisible(m_regras.TextoVisivel);
    m_memo->setVisible(m_regras.TextoVisivel);
    if (m_memo->toPlainText() != m_regras.Texto) {
        const QSignalBlocker b(m_memo);
        m_memo->setPlainText(m_regras.Texto);
    }
}

void TFIntegracaoCancelamento::Escolher(int posicao) {
    m_regras.Escolher(posicao);
    Mostrar();
}

// Clears the state, then the buttons, then redraws, all before the base class handles the event.
void TFIntegracaoCancelamento::showEvent(QShowEvent* e) {
    m_regras.Abrir();
    // No reason chosen: an exclusive group keeps its check unless released.
    m_grupo->setExclusive(false);
    for (QAbstractButton* b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
    Mostrar();
    QDialog::showEvent(e);
}

// F9 and F10 do the same as the two buttons. Other keys go to QDialog, where Escape rejects.
void TFIntegracaoCancelamento::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F9) {
        accept();
        return;
    }
    if (e->key() == Qt::Key_F10) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Position and text are filled in after a cancel too, so Confirmado must be read first. Confirming
// without a choice gives Posicao -1, as this form does not prevent it.
TRespostaMotivo TFIntegracaoCancelamento::Executar() {
    TRespostaMotivo r;
    r.Confirmado = exec() == QDialog::Accepted;
    r.Posicao = m_regras.Posicao;
    r.Texto = m_regras.Texto;
    return r;
}

TRespostaMotivo EscolherMotivoCancelamentoIfood() {
    // The form has no parent, so it is scheduled for deletion when the application quits. QPointer
    // turns null once it is gone, and a later call would build a new one instead of using a dead
    // pointer.
    static QPointer<TFIntegracaoCancelamento> form;
    if (!form) {
        form = new TFIntegracaoCancelamento;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    }
    return form->Executar();
}

} // namespace mesalto::integracao
