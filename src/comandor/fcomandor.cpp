/*
 * Builds a small fixed-size window and a tray icon that mirror what the print server reports.
 * Server signals drive the display: status goes to a label and the tray tooltip, the tick time to
 * another label, and a lost paper to the warning label and a tray message. Opening from the tray
 * shows the window, and the show event makes the server configure itself again. Minimising leads
 * to a hidden window, while closing asks first and then ends the program.
 */
#include "comandor/fcomandor.h"

#include "comandor/servidor_impressao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::comandor {

QString TituloComandor() {
    // Takes the text before the first dot: version "3.12.1" gives "Comandor: 3", and an unset
    // version leaves just the prefix.
    const QString maior = QCoreApplication::applicationVersion().section(u'.', 0, 0).trimmed();
    return QStringLiteral("Comandor: ") + maior;
}

TFComandor::TFComandor(TServidorImpressao& servidor, QWidget* pai)
    : QWidget(pai), m_servidor(servidor) {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(TituloComandor());
    QIcon icone = QApplication::windowIcon();
    // One icon serves the window, the picture and the tray, so an application without its own
    // falls back to a standard one here, before any of them uses it.
    if (icone.isNull())
        icone = style()->standardIcon(QStyle::SP_ComputerIcon);
    setWindowIcon(icone);

    auto* lay = new QVBoxLayout(this);
    auto* painel = new QHBoxLayout;
    auto* figura = new QLabel;
    figura->setPixmap(icone.pixmap(32, 32));
    painel->addWidget(figura);
    painel->addWidget(new QLabel(QStringLiteral(" Data/Hora: ")));
    m_hora = new QLabel(QStringLiteral("Aguarde..."));
    painel->addWidget(m_hora);
    painel->addStretch();
    lay->addLayout(painel);
    m_status = new QLabel(servidor.Status());
    lay->addWidget(m_status);
    // the latest papers a printer lost, newest first
    m_avisos = new QLabel;
    m_avisos->setWordWrap(true);
    m_avisos->setObjectName(QStringLiteral("avisosComandor"));
    m_avisos->setVisible(false);
    lay->addWidget(m_avisos);
    auto* grade = new QTableWidget(0, 10);
    grade->setHorizontalHeaderLabels(
        {QStringLiteral("Mesa"), QStringLiteral("Código"), QStringLiteral("Descrição"),
         QStringLiteral("observacoes"), QStringLiteral("Quantidade"), QStringLiteral("impressora"),
         QStringLiteral("sequencia"), QStringLiteral("datahorainsercao"),
         QStringLiteral("impressao"), QStringLiteral("impressao_situacao")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(grade);
    resize(640, 360);

    connect(&servidor, &TServidorImpressao::statusMudou, m_status, &QLabel::setText);
    connect(&servidor, &TServidorImpressao::tickIniciado, this, [this](const QDateTime& m) {
        m_hora->setText(m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    });

    m_bandeja = new QSystemTrayIcon(icone, this);
    auto* menu = new QMenu(this);
    QAction* abrir = menu->addAction(QStringLiteral("Abrir"));
    menu->setDefaultAction(abrir);
    connect(abrir, &QAction::triggered, this, &TFComandor::Abrir);
    m_bandeja->setContextMenu(menu);
    connect(m_bandeja, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) {
                // A double click can also report a plain click first; both lead to Abrir, which
                // may run twice without changing the result.
                if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger)
                    Abrir();
            });
    // the tray tells at a glance when printing has stopped
    auto dica = [this](const QString& status) {
        m_bandeja->setToolTip(TituloComandor() + QStringLiteral("\n") + status);
    };
    // The signal reports later changes only, so the tooltip is filled once by hand with the status
    // the server already has.
    dica(servidor.Status());
    connect(&servidor, &TServidorImpressao::statusMudou, this, dica);
    connect(&servidor, &TServidorImpressao::papelPerdido, this, [this](const QString& texto) {
        // The server puts the new warning in its list before it emits, so rereading the first five
        // already includes this one.
        m_avisos->setText(m_servidor.Avisos().mid(0, 5).join(u'\n'));
        m_avisos->setVisible(true);
        if (QSystemTrayIcon::supportsMessages())
            m_bandeja->showMessage(TituloComandor(), texto, QSystemTrayIcon::Warning);
    });
    m_bandeja->show();
}

TFComandor::~TFComandor() = default;

void TFComandor::Abrir() {
    // showNormal also clears the minimised state the form was hidden with, which a plain show
    // would keep.
    showNormal();
    raise();
    activateWindow();
}

void TFComandor::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_servidor.ConfigurarServidorImpressao();
    // Minimises on the first show only; without the flag every "Abrir" would send the form
    // straight back to the tray. The zero timer lets the show finish before the state changes, and
    // changeEvent then hides the form.
    if (!m_minimizouNaAbertura) {
        m_minimizouNaAbertura = true;
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    }
}

void TFComandor::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // minimised means hidden: the program lives on as the tray icon
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] { hide(); });
}

void TFComandor::closeEvent(QCloseEvent* e) {
    // "No" is the default button, so pressing Enter by reflex keeps the server running.
    const auto r = QMessageBox::question(
        this, TituloComandor(),
        QStringLiteral("Fechar o servidor de impressão?\nEnquanto ele estiver fechado NADA sai nas "
                       "impressoras: "
                       "produção, conta, entrega e transferência ficam paradas na fila."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (r == QMessageBox::Yes) {
        e->accept();
        QApplication::quit();
    } else {
        e->ignore();
    }
}

} // namespace mesalto::comandor
