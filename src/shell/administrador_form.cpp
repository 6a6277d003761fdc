/*
 * Builds the modal window that asks for an employee and a password, filled from the request it
 * receives. Confirmar copies the fields into m_resultado and accepts, while Cancelar and Escape
 * reset it and reject. Nothing is verified here: the password leaves as typed, for the caller to
 * check.
 */
#include "shell/administrador_form.h"

#include "shell/teclado_tela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::shell {

TFADM::TFADM(const TPedidoAdministrador& pedido, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pedido(pedido) {
    setModal(true);
    setWindowTitle(pedido.Titulo);
    setAutoFillBackground(true);
    // The blue shows around the white panel, which fills its own background.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x66, 0x97, 0xD8));
    setPalette(p);

    auto* fora = new QHBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    QPalette pp = painel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pp);
    fora->addWidget(painel, 1);

    auto* g = new QGridLayout(painel);
    m_titulo = new QLabel(pedido.Titulo, painel);
    QFont fb = m_titulo->font();
    fb.setBold(true);
    m_titulo->setFont(fb);
    m_lista = new QComboBox(painel);
    // The code travels as item data, so employees with the same name stay distinct.
    for (const auto& f : pedido.Funcionarios)
        m_lista->addItem(f.Nome, f.Codigo);
    // A combo box selects its first item when filled; -1 undoes that, so the operator has to
    // choose.
    m_lista->setCurrentIndex(-1);
    m_lista->setMinimumWidth(220);
    auto* rotSenha = new QLabel(QStringLiteral("Senha"), painel);
    rotSenha->setFont(fb);
    m_senha = new QLineEdit(painel);
    m_senha->setEchoMode(QLineEdit::Password);
    g->addWidget(m_titulo, 0, 0);
    g->addWidget(m_lista, 1, 0);
    g->addWidget(rotSenha, 2, 0);
    g->addWidget(m_senha, 3, 0);
    auto* botoes = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), painel);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), painel);
    // Enter in the password field then acts as Confirmar.
    m_confirmar->setDefault(true);
    botoes->addWidget(m_confirmar);
    botoes->addWidget(m_cancelar);
    g->addLayout(botoes, 4, 0);
    // Rows stay together at the top however tall the window is.
    g->setRowStretch(5, 1);

    // The numeric keypad at the right, kept only on touch workstations.
    m_teclado = new TTecladoTela(TTecladoTela::Layout::NumPad, this);
    fora->addWidget(m_teclado);
    // Must run before the isHidden() test below. That test works before the window is shown, when
    // isVisible() would be false even for a keypad that stays.
    OcultarTecladoNaTela(this, true);
    // Without the keypad nothing needs its height: fit the fields.
    if (m_teclado->isHidden())
        resize(width(), sizeHint().height());

    connect(m_confirmar, &QPushButton::clicked, this, [this] {
        // The answer is filled before accept(), which ends the dialog.
        m_resultado.Confirmado = true;
        // No selection gives code 0, which ValidarAdministrador refuses as an unknown employee.
        m_resultado.Codigo = m_lista->currentIndex() >= 0 ? m_lista->currentData().toInt() : 0;
        m_resultado.Senha = m_senha->text();
        accept();
    });
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        m_resultado = {};
        reject();
    });
    m_lista->setFocus();
}

void TFADM::keyPressEvent(QKeyEvent* e) {
    // QDialog would also reject on Escape, but without resetting m_resultado.
    if (e->key() == Qt::Key_Escape) {
        m_resultado = {};
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::shell
