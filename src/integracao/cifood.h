#pragma once
// The first-generation iFood client: activation and tokens kept in the
// `integracao` row, the merchant's stores in `ifood_loja`, the events polling
// into `polling` (one row per order, upserted on its id, so two workstations
// polling at once keep one row) and the order actions.
//
// Every call goes through the integration request layer (https only, TLS 1.2+
// verified, 15000 ms). Tokens, codes and the client secret never reach a log
// line: answers written to the error log are masked first.

#include "integracao/request.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

// Address of the first-generation merchant API (`config` "integracao",
// "ifood_v1_url"); no address is built into the program.
QString UrlBaseIfoodV1(bd::Conexao& c);
void GravarUrlBaseIfoodV1(bd::Conexao& c, const QString& url);

// The two timers of the client. Neither overlaps itself: the events tick
// stops its timer for the pass and restarts it only while polling is on.
// Their passes (events polling, store status) talk to the platform, so they
// run on a worker with a connection of its own, one pass at a time; the GUI
// thread only applies what came back (a refused token stops the polling).
class TDMIfood : public QObject {
public:
    explicit TDMIfood(QObject* parent = nullptr);
    QTimer Polling;
    QTimer StatusLoja;
    bool PollingAtivo = false;
};

class TCIfood {
public:
    explicit TCIfood(bd::Conexao& c);
    ~TCIfood();

    // The operator types the authorisation code; false when cancelled.
    std::function<bool(QString& codigo)> PedirCodigo;
    // Opens the verification page (https only).
    std::function<void(const QUrl&)> AbrirEndereco;
    // The store chooser, modal; true when confirmed.
    std::function<bool()> EscolherLojas;

    void CriaDM();
    TDMIfood* DM() const { return m_dm.get(); }

    bool GetUserCode();
    bool GetToken();
    void AtualizaToken();
    bool VerificaAtivo();
    void AtivaPolling();
    void DesativaPolling();
    bool PollingAtivo() const;
    void ExecutaPolling();
    // What the timers run: the polling (or the store status) pass on the
    // worker; false while another pass is still out.
    bool ExecutaPollingEmSegundoPlano();
    bool GetStatusLojaEmSegundoPlano();
    // Waits for the pass in progress (tests, shutdown); its result is applied
    // on the next turn of the GUI thread's event loop.
    void AguardarSegundoPlano();
    void EnviarAK(const QString& aValue);
    QString GetDetalhesdoPedido(const QString& OrderId);
    bool ConfirmarPedido(const QString& OrderId);
    bool Despachar(const QString& OrderId);
    bool Pronto(const QString& OrderId);
    bool Cancelar(const QString& OrderId, int CodCancelamenteo, const QString& Motivo);
    bool GetStatusLoja();
    void AtualizaLojas();
    // Refreshes the stores, lets the operator choose, then polls the chosen
    // ones and keeps the first as the main store.
    void SelecionarLojas();
    void CarregaLojasSelecionadas();
    int TotalLojasSelecionadas() const { return m_lojas.size(); }
    int TotalLojasDisponiveis();
    bool LojaSelecionada(const QString& MerchantId) const;
    QString MerchantsHeader() const;
    QStringList LojasSelecionadas() const { return m_lojas; }
    void GetMerchantId();
    static QDateTime FormataData(const QString& aDate);

    // The cancellation body.
    static QString CorpoCancelamento(int codigo, const QString& motivo);
    // Full codes the polling stores; every other one is only acknowledged.
    static bool StatusTratado(const QString& fullCode);

private:
    struct Integracao;
    struct Trabalho;
    bool EmSegundoPlano(bool polling);
    Integracao LerIntegracao();
    std::shared_ptr<iqvRequest> Requisicao(const QString& caminho, bool autenticada, const QString& token);
    QStringList Segredos();
    bool Acao(const QString& OrderId, const QString& sufixo, const QString& rotina, const QString& corpo = {});
    void ProcessarBloco(const QStringList& bloco);
    void GravarLoja(const QString& merchantId, const QString& nome, const QString& razao);
    void DefinirLojaPrincipal();

    bd::Conexao& m_c;
    std::unique_ptr<TDMIfood> m_dm;
    QStringList m_lojas;
    // the platform refused the tokens in this object's last exchange
    bool m_tokenRecusado = false;
    std::unique_ptr<Trabalho> m_trabalho;
};

} // namespace mesalto::integracao
