#pragma once
// The print server of Comandor: the timer and the passes that print what the
// queue holds (deliveries, bill requests, table transfers, production items of
// open tables) and mark it printed. No widgets: the tray form only shows what
// it reports.
//
// Two programs on two workstations never print the same job: every pass
// claims its document (an order's production, a delivery, a bill request, a
// transfer) in "impressao_reserva", committed, before printing, and marks the
// rows after printing, re-checking their state; no row lock is held while
// CUPS prints. A document another program holds is left for a later tick; a
// claim whose database session is gone (its program killed, its link lost)
// is taken over at once, one past its deadline too, and the per-printer
// record of the papers (impressao/registro_papeis.h), read before the rows,
// keeps the taker from printing again what the other one printed, also while
// that one is still marking it.
//
// No pass waits on a printer: a paper is left at CUPS once CUPS took it and
// its rows are marked by a later pass once CUPS completed it; one CUPS ends
// otherwise (its job aborted after the printer failed, or cancelled) goes
// back to the queue and prints again, and the window says which printer
// lost what (papelPerdido, Avisos) besides the error log.
//
// When the database goes away (or is not up at start) the passes stop, the
// server says so in its status and log and tries again with a growing pause
// (1 s doubling up to 15 s) on later ticks, never blocking the program; the
// queue prints once the database is back.
#include "impressao/papel_perdido.h"
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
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
    // The cancellation guides of counter and delivery orders that did not
    // print at the cancel (a printer stopped, CUPS gave the job up).
    void CancelamentosEntrega();
    void ContaMesa();
    void TransferenciaMesa();
    void ProducaoMesa();

    // The timer's event: stops the timer, reconnects when the database was
    // lost (at most once per pause), runs the six steps each in its own
    // error trap (logged as "Timer1." + step), starts the timer again.
    void Tick();

    // How long a claim on a document lasts (default 120 s): longer than a
    // pass takes on one document.
    void DefinirPrazoReserva(int ms) { m_prazoReservaMs = ms; }
    bool Conectado() const { return m_conectado; }

    QTimer& Timer1() { return m_timer; }
    const QString& Status() const { return m_status; }
    const QDateTime& UltimoTick() const { return m_ultimoTick; }
    // The latest papers lost at a printer, newest first, each with its time
    // ("21:14:03 A impressora BAR não imprimiu ...").
    const QStringList& Avisos() const { return m_avisos; }

signals:
    void statusMudou(const QString& texto);
    void tickIniciado(const QDateTime& momento);
    // A paper CUPS ended without printing it: which printer lost what.
    void papelPerdido(const QString& texto);

private:
    bd::Conexao& con() { return m_conexao(); }
    void definirStatus(const QString& s);
    template <typename F> void armadilha(const QString& tag, F&& f);
    template <typename F> void comReserva(const QString& tabela, int documento, F&& f);
    void perdeuConexao(const QString& erro);
    void contarPerdidos(const QList<impressao::papeis::PapelPerdido>& perdidos);
    bool reconectar();

    std::function<bd::Conexao&()> m_conexao;
    impressao::TImpressoresRestV3& m_unidade;
    QTimer m_timer;
    bool m_esconder = false; // first tick done
    bool m_transferencia = false;
    bool m_informaDataFicha = false;
    QString m_status;
    static constexpr int MaximoAvisos = 20;
    QStringList m_avisos;
    QDateTime m_ultimoTick;
    QString m_dono; // this server in the claims
    int m_prazoReservaMs = 120000;
    bool m_configurado = false; // the passes were prepared once
    bool m_conectado = true;
    bd::EsperaReconexao m_espera; // pause before the next reconnection
};

} // namespace mesalto::comandor
