#pragma once
// The data of the V2 delivery board: the five column datasets with their
// in-memory search, the board settings, the signature that tells the board
// whether anything it shows changed, the day summary, the waiting new
// orders, the cancellations the platforms announced, the marketplace order
// detail and small lookups for the detail, dispatch and menu screens.
//
// Every board query and the signature leave out cancelled orders and tickets
// with the predicate of the index idx_entrega_quadro, which keeps an idle
// tick cheap. Database errors reach the caller.

#include "entrega/enviar_produtos_regras.h"
#include "entrega/manutencao_cardapio_dados.h"
#include "entrega/manutencao_cardapio_regras.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace mesalto::entrega {

struct TConfigQuadroV2 {
    bool EtapaPronto = true;
    bool EtapaEmRota = true;
    bool EtapaFinalizado = true;
    bool SolicitarEntregador = false;
    bool OcultarBalcao = false;
    int RefreshSeg = 10;
};

struct TResumoDeliveryV2 {
    int Pedidos = 0;
    int Entregas = 0;
    double Valor = 0;
    int Andamento = 0;
    int Novos = 0;
};

struct TNovosAguardandoV2 {
    int Quantidade = 0;
    int MaiorCod = 0;
    QString Numero, Cliente, Plataforma, Canal;
    double Valor = 0;
};

// "Entrega", "Balcão", "Mesa", "Totem", "Garçom", the origin itself, or "-".
QString TipoPedidoLabel(const QString& AOrigem);


class TDMDeliveryRestV2 : public IDadosManutencaoCardapio {
public:
    explicit TDMDeliveryRestV2(bd::Conexao& c);
    ~TDMDeliveryRestV2() override;

    bd::Conexao& Conexao() const { return m_c; }

    // The board's columns; all return the same fields.
    dados::Consulta QNovos, QPreparo, QProntos, QEmRota, QFinalizados;
    dados::Consulta QDespachaveis, QEntregaDetalhe, QCanceladosPlataforma, QPedidoDetalhe, QPedidoLogs,
        QCardapioVinculos, QPesquisaProduto;

    TConfigQuadroV2 LerConfigQuadro();
    // AEtapas: comma-separated stages; APlataforma: "" all, "VIANOR" own orders.
    void AbrirColuna(dados::Consulta& AQuery, const QString& AEtapas, const QString& APlataforma,
                     const QDateTime& ADataIni, int ACodLoja, bool AOcultarBalcao);
    // The parameters AbrirColuna binds (those the column's SQL has), for a
    // reading made elsewhere, and the column opened on what that reading
    // brought, as AbrirColuna leaves it.
    static bd::Parametros ParametrosDaColuna(const dados::Consulta& AQuery, const QString& AEtapas,
                                             const QString& APlataforma, const QDateTime& ADataIni, int ACodLoja,
                                             bool AOcultarBalcao);
    void AbrirColunaCom(dados::Consulta& AQuery, const bd::Parametros& AParametros, bd::Resultado ALinhas);
    void AplicarFiltros(const QString& ABusca, const QString& ATipo);
    QString AssinaturaDoQuadro();
    TResumoDeliveryV2 ResumoDoDelivery();
    TNovosAguardandoV2 NovosAguardando();
    int UltimoLogIntegracao();
    void AbrirCanceladosPlataforma(int AUltimoLog);
    void CarregarDetalhe(int ACodPedido);
    bool AbrirEntregaDetalhe(int ACodEntrega);
    void AbrirDespachaveis();
    void CarregarEntregadores(QStringList* ADestino, QVector<int>& ACodigos);
    bool ProdutoExiste(int ACodProduto);
    bool ProdutoInfo(int ACodProduto, QString& ANome, bool& AInativo, double& APreco);
    int CodFormaPagamentoIntegracao(const QString& AMetodo);
    bool FormaPagamentoExiste(int ACodFormaPagamento);
    bool FormaPagamentoInfo(int ACodFormaPagamento, QString& ANome);
    void DescartarConfigPagamento();
    void AbrirCardapioVinculos(int ACodLoja);
    int DiasSemMovimentacaoNaoEnviar();
    void AbrirPesquisaProduto();
    // The products a store may receive: saleable products that are not sizes
    // of a facade; a product blocked for delivery only when the store's menu
    // already has it (so it can leave it); with the days-without-movement
    // setting above 0, only products bought or sold in that many days. Ordered
    // by description; the price sent at the level, else the effective sale
    // price. One query plus one for the prices.
    QList<TProdutoEnvioV2> CarregarProdutosParaEnvio(int ACodLoja, const QString& ANivelPreco, bool AUsarVendaSeZerado);

    // The menu maintenance screens' data (the plain SQL implementation).
    std::optional<TProdutoInfo> ProdutoInfo(int ACodProduto) override;
    int CodProdutoVinculado(int ACodLoja, const QString& AIdExterno) override;
    double PrecoDeEnvio(int ACodProduto, const QString& ANivel, bool AUsarVendaSeZerado, double APrecoVenda) override;
    QList<TVinculoGravado> VinculosDaLoja(int ACodLoja) override;
    void Preparar(int ACodLoja, const QList<int>& ACodigos, const QString& ANivel, bool AUsarVendaSeZerado) override;

    // Whether the marketplace order table exists (looked up once).
    bool TemTabelaIntegracao();
    // The readings a timer makes, on any connection (its worker's).
    static bool TemTabelaIntegracaoEm(bd::Conexao& c);
    static TNovosAguardandoV2 NovosAguardandoEm(bd::Conexao& c);
    static int UltimoLogIntegracaoEm(bd::Conexao& c);
    // The five column datasets, in board order.
    QList<dados::Consulta*> Colunas() { return {&QNovos, &QPreparo, &QProntos, &QEmRota, &QFinalizados}; }

private:
    bool Aceita(const dados::Registro& r) const;
    static void FormatarValoresQuadro(dados::Consulta& q);

    bd::Conexao& m_c;
    QString FBusca, FFiltroTipo;
    bool FPlataformaConferida = false, FTemPlataforma = false;
    bool FEtapasConferidas = false;
    bool m_configPagamentoAberta = false;
    bd::Resultado m_configPagamento;
    std::unique_ptr<TDadosManutencaoCardapioSql> m_cardapio;
};

// The one board module of the program, created on first use on `c`.
TDMDeliveryRestV2& ObterDMDeliveryRestV2(bd::Conexao& c);
// Drops it (tests, connection change).
void DescartarDMDeliveryRestV2();

} // namespace mesalto::entrega
