#pragma once
// The print server of Comandor: the timer and the passes that print what the
// queue holds (deliveries, bill requests, table transfers, production items of
// open tables) and mark it printed. No widgets: the tray form only shows what
// it reports.
//
// Two programs on two workstations never print the same job: every pass
// claims its rows (SELECT ... FOR UPDATE SKIP LOCKED, inside one transaction
// per document, on the print unit's own connection) before printing; a
// document whose rows another program holds is left for a later tick, and a
// failed print keeps its rows pending when the claim is released.
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace mesalto::impressao {
class TImpressoresRestV3;
}

namespace mesalto::comandor {

class TServidorImpressao : public QObject {
    Q_OBJECT
public:
    // `conexao` gives the print unit's connection (the same one the unit's
    // queries run on, so the claims cover them). The timer runs from here, at
    // 3000 ms until configured.
    TServidorImpressao(std::function<bd::Conexao&()> conexao,
                       impressao::TImpressoresRestV3& unidade, QObject* pai = nullptr);
    ~TServidorImpressao() override;

    // Connects from "arquivo.ini", upgrades the schema, points the second
    // connection at the database, then PrepararPasses. A failure is logged and
    // shown; the steps after it do not run and the timer keeps its interval.
    // Returns false on failure.
    bool ConfigurarServidorImpressao();
    // Reopens the settings, resets the delivery queue (states other than NULL
    // and '1' become '1') and sets the interval from [comanda] tempo.
    void PrepararPasses();

    void RecarregaConfiguracao();
    void Entregas();
    void ContaMesa();
    void TransferenciaMesa();
    void ProducaoMesa();

    // The timer's event: stops the timer, runs the five steps each in its own
    // error trap (logged as "Timer1." + step), starts the timer again.
    void Tick();

    QTimer& Timer1() { return m_timer; }
    const QString& Status() const { return m_status; }
    const QDateTime& UltimoTick() const { return m_ultimoTick; }

signals:
    void statusMudou(const QString& texto);
    void tickIniciado(const QDateTime& momento);

private:
    bd::Conexao& con() { return m_conexao(); }
    void definirStatus(const QString& s);

    std::function<bd::Conexao&()> m_conexao;
    impressao::TImpressoresRestV3& m_unidade;
    QTimer m_timer;
    bool m_esconder = false; // first tick done
    bool m_transferencia = false;
    bool m_informaDataFicha = false;
    QString m_status;
    QDateTime m_ultimoTick;
};

} // namespace mesalto::comandor
