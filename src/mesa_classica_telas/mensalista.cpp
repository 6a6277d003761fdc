/*
 * Asks for a customer and a period and hands them to the function that produces the statement. The
 * customer can be typed as a code or picked from the list, and each choice updates the other.
 * Gerar checks customer and dates, then passes the dates on as text. Messages and errors leave
 * through the message function, and the dialog stays open afterwards.
 */
#include "mesa_classica_telas/mensalista.h"
#include "plataforma/erros/erro_operador.h"

#include "plataforma/bd/conexao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace mesalto::mesa_classica_telas {

TFMensalista::TFMensalista(bd::Conexao& c, std::function<void(int, const QString&, const QString&)> AGerar,
                           std::function<void(const QString&)> AMensagem, QWidget* parent)
    : QDialog(parent), m_c(c), m_gerar(std::move(AGerar)), m_msg(std::move(AMensagem)) {
    setWindowTitle(QStringLiteral("Mensalista"));
    auto* l = new QGridLayout(this);
    m_d1 = new QLineEdit(this);
    m_d2 = new QLineEdit(this);
    for (auto* e : {m_d1, m_d2}) {
        e->setInputMask(QStringLiteral("99/99/9999 99:99:99;_"));  // every digit required
        // Room for the whole date and time, the frame and the cursor.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 24);
    }
    m_cliente = new QComboBox(this);
    m_cliente->setObjectName(QStringLiteral("dblCliente"));
    m_cliente->setMinimumWidth(280);
    m_cod = new QLineEdit(this);
    // Nine digits at most, so the largest code, 999999999, still fits the int that toInt returns.
    m_cod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_cod));
    m_cod->setMaximumWidth(90);
    l->addWidget(new QLabel(QStringLiteral("Data/Hora Inicial  "), this), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Data/Hora Final"), this), 0, 1);
    l->addWidget(m_d1, 1, 0);
    l->addWidget(m_d2, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Cliente"), this), 2, 0);
    l->addWidget(new QLabel(QStringLiteral("Cód."), this), 2, 1);
    l->addWidget(m_cliente, 3, 0);
    l->addWidget(m_cod, 3, 1);
    auto* b = new QHBoxLayout;
    auto* gerar = new QPushButton(QStringLiteral("Gerar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // In a dialog an auto-default button is clicked by Enter in a line edit; off, Enter in the
    // code only ends the editing.
    gerar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    b->addStretch();
    b->addWidget(gerar);
    b->addWidget(cancelar);
    l->addLayout(b, 4, 0, 1, 2);
    connect(gerar, &QPushButton::clicked, this, &TFMensalista::Gerar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes from the user's choice and not from setCurrentIndex, so the code handler
    // below doesn't loop back here.
    connect(m_cliente, &QComboBox::activated, this, [this] {
        if (m_cliente->currentIndex() >= 0)
            m_cod->setText(m_cliente->currentData().toString());
    });
    connect(m_cod, &QLineEdit::editingFinished, this, [this] {
        // An unknown code gives -1 from findData and clears the selection; an empty code leaves
        // the selection as it is.
        if (!m_cod->text().isEmpty())
            m_cliente->setCurrentIndex(m_cliente->findData(m_cod->text().toInt()));
    });
}

// The customers are read again on each show and none is selected, so an earlier choice can't be
// reused by accident. The two dates are left as they were.
void TFMensalista::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_cod->clear();
    const auto r = m_c.executar(QStringLiteral("select codcliente, razaosocialnome, cnpjcpf from cliente order by 2"));
    m_cliente->clear();
    for (int i = 0; i < r.linhas(); ++i)
        m_cliente->addItem(r.valor(i, 1).toString(), r.valor(i, 0).toInt());
    m_cliente->setCurrentIndex(-1);
}

void TFMensalista::Gerar() {
    // The code typed and the lookup agree before anything reaches the database.
    if (!m_cod->text().isEmpty())
        m_cliente->setCurrentIndex(m_cliente->findData(m_cod->text().toInt()));
    // A code that isn't in the list ends here as well: the lookup above has just set the index to
    // -1.
    if (m_cliente->currentIndex() < 0) {
        m_msg(QStringLiteral("Selecione um cliente."));
        return;
    }
    // Tests the input mask, which is met when each digit position is filled.
    if (!m_d1->hasAcceptableInput() || !m_d2->hasAcceptableInput()) {
        m_msg(QStringLiteral("Data Invalida!"));
        return;
    }
    try {
        m_gerar(m_cliente->currentData().toInt(), m_d1->text(), m_d2->text());
    } catch (const std::exception& e) {
        m_msg(erros::TextoErroOperador(e));
    }
}

} // namespace mesalto::mesa_classica_telas
