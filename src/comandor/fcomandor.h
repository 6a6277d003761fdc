#pragma once
// The tray form of Comandor: shows the time of the last tick and the server's
// status (also in the tray icon's tooltip, so that printing stopped for a lost
// database shows at a glance) and the latest papers a printer lost (also as
// a tray message), hides itself in the notification area and asks before
// closing.
// Every show (the first one and each "Abrir" from the tray) reconfigures the
// print server; the first show then minimises the form into the tray.
#include <QWidget>

class QLabel;
class QSystemTrayIcon;

namespace mesalto::comandor {

class TServidorImpressao;

// "Comandor: " + the major version of the program (empty when it has none).
QString TituloComandor();

class TFComandor : public QWidget {
    Q_OBJECT
public:
    explicit TFComandor(TServidorImpressao& servidor, QWidget* pai = nullptr);
    ~TFComandor() override;

    // Shows the form from the tray: restored and in front.
    void Abrir();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TServidorImpressao& m_servidor;
    QLabel* m_hora = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_avisos = nullptr; // the papers printers lost
    QSystemTrayIcon* m_bandeja = nullptr;
    bool m_minimizouNaAbertura = false;
};

} // namespace mesalto::comandor
