#pragma once
// "Clientes sumidos": customers whose last counted order lies 30 to 44 days
// back (by the settings) get one message, queued once per customer and
// last-order date, scheduled at the day's send hour within a daily maximum.
// The queue is built by the engine (its own connection) and by the panel (the
// host's connection), possibly at once: the unique key and the updates
// restricted to pending rows keep them apart.

#include "crm/rotinas.h"

#include <QDate>
#include <QTime>

namespace mesalto::crm {

struct TConfigSumidos {
    bool Ligada = false;
    int DiasSemPedir = 30;
    int PedidosMinimos = 2;
    int DescansoDias = 45;
    bool SoEntrega = false;
    QTime HoraEnvio{10, 0};
    int MaximoPorDia = 60;
    QString Mensagem = MensagemPadrao();

    // The oldest age in days of a last order that still enters the queue.
    int UltimoDia() const { return DiasSemPedir + 14; }
    static QString MensagemPadrao();
    static TConfigSumidos LerDe(bd::Conexao& conexao);
    static TConfigSumidos Ler();
    // Every key on the host's connection, in one transaction.
    void Gravar() const;
};

// What the routine needs of the host's tables.
class TFonteSumidos : public TFonteCrm {
public:
    // Per customer (codcliente, pedidos, ultimo, ticket) with at least
    // :pedidos orders whose last one falls in [:desde, :ate).
    virtual QString PedidosPorCliente() const = 0;
    // The subquery's own parameters.
    virtual void Preparar(dados::Consulta& consulta, const TConfigSumidos& config) const = 0;
    // A scalar over crm_envio v: the customer's orders after v.ultimo_pedido.
    virtual QString PedidosDepois() const = 0;
};

// One selected customer before it is written.
struct TLinhaFila {
    int CodCliente = 0;
    QString Referencia; // "ULTIMO:yyyy-mm-dd"
    QString Status;
    QString Telefone;
    int Pedidos = 0;
    QDate Ultimo;
    double Ticket = 0;
};

// ErroCrm when the bound host registered no source for this routine.
std::unique_ptr<TFonteSumidos> CriarFonteSumidos();
// The selection of customers to queue (parameters :pedidos, :desde, :ate,
// :descanso and the source's own).
QString SelecaoSumidosSql(const TFonteSumidos& fonte);
// Sets the selection's parameters for last orders between DiasSemPedir and
// `maisAntigo` days back.
void PrepararSelecaoSumidos(dados::Consulta& q, const TFonteSumidos& fonte,
                            const TConfigSumidos& config, int maisAntigo);
// Builds the queue: writes the selected customers, drops pending rows no
// longer selected and schedules the day.
void MontarFilaSumidos(bd::Conexao& conexao, const TConfigSumidos& config, const TCasaCrm& casa);
// How many customers the selection yields today.
int ContarFilaSumidos(bd::Conexao& conexao, const TConfigSumidos& config);
// Customers whose last counted order lies between DiasSemPedir and 179 days back.
int ContarSumidos(bd::Conexao& conexao, const TConfigSumidos& config);

class TRotinaSumidos : public TRotinaCrm {
public:
    static QString CodigoClasse() { return QStringLiteral("SUMIDOS"); }
    static int PrioridadeClasse() { return 20; }
    static bool DisponivelClasse();

    QString Codigo() const override { return CodigoClasse(); }
    int Prioridade() const override { return PrioridadeClasse(); }
    void LerConfiguracao(bd::Conexao& conexao) override;
    bool Ligada() const override { return m_config.Ligada; }
    void Montar(TContextoMotorCrm& contexto) override;
    bool PodeEnviarHoje(TContextoMotorCrm& contexto) override;
    TVezRotinaCrm Proxima(TContextoMotorCrm& contexto, TEnvioCrm& envio,
                          TMensagemVozzi& mensagem) override;

    const TConfigSumidos& Config() const { return m_config; }
    // Not built today, or an hour has passed since the last build.
    bool PrecisaMontar() const;

private:
    TConfigSumidos m_config;
    QDateTime m_ultimaMontagem;
};

} // namespace mesalto::crm
