#pragma once
// The table controller: every change to a table (mesa), its open order
// (pedido) and the order's rows (produtopedido) goes through it.
//
// The controller works on the connection it was given (one per thread). Each
// operation is one transaction: a failure leaves the table, its order and its
// rows as they were; an operation called inside another joins it through a
// savepoint. Operations that act on a table first lock its mesa row
// (SELECT ... FOR UPDATE; two tables in code order), so two terminals acting on
// one table are serialised: opening a free table from two terminals opens one
// order, and a launch racing a close either lands before it or is refused.
//
// Table operations answer a TAcaoMesa: a success keyword, or "Mensagem" with
// the refusal or failure text. Helpers throw std::runtime_error (or
// bd::ErroBD) with a Portuguese message. Dashboard snapshots are staged inside
// the outermost transaction, just before it commits, and never raise.

#include "domain/entidades/configuracao.h"
#include "domain/entidades/entrega.h"
#include "domain/entidades/mesa.h"
#include "domain/entidades/produto.h"
#include "mesa/juncao.h"
#include "mesa/portas.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mesalto::bd {
class Conexao;
class Resultado;
}

namespace mesalto::mesa {

using domain::TAcaoMesa;
using domain::TMesa;
using domain::TPagamentoParcial;
using domain::TPedido;
using domain::TProduto;
using domain::TProdutoPedido;
using ListaItens = orm::ListaEntidades<TProdutoPedido>;
using ListaMesas = orm::ListaEntidades<TMesa>;
using ListaPagamentos = orm::ListaEntidades<TPagamentoParcial>;
// Old row sequence -> new sequence of its copy.
using TMapaSequencias = QHash<int, int>;

// Totals of an order as SomarItensPedido computes them.
// An order line's money as a screen read it.
struct TItemVisto {
    double Quantidade = 0, Valorunitario = 0, Desconto = 0, Acrescimo = 0, Valortotal = 0;
};

struct TTotaisPedido {
    double TotalProdutos = 0;
    double Comissao = 0;
    double TotalGeral = 0;
    int QtdRodizio = 0;
};

// One join that can still be undone, as a screen lists it.
struct TJuncaoResumo {
    int Id = 0;
    int CodMesaOrigem = 0;
    QString NomeOrigem;
    bool Livre = false;
    double Total = 0;
    QString Itens;
    int Pessoas = 0;
    QDateTime Hora;
};

// What the program hands the controller; everything is optional.
struct TContextoMesa {
    // The word for a table in every message: "Mesa" or "Comanda".
    QString TipoMesa = QStringLiteral("Mesa");
    TNotificadorDashboard Dashboard;
    // After the commit of an operation that staged snapshots (wakes the sender).
    std::function<void()> DashboardConfirmado;
    TRegistroErro RegistrarErro;
    std::shared_ptr<IVendaMesa> Venda;
    // Without one, the controller uses the cash book of the sale routines on its connection.
    std::shared_ptr<ILivroCaixaMesa> LivroCaixa;
};

// Settings the table rules read; one read per operation.
struct TConfiguracaoMesa {
    bool CalculaComissao = false;
    double ComissaoPedido = 0;
    bool PermitirLancarItensMesaConta = false;
    bool MesaFuncionario = false;
    bool UtilizarLocalizacaoRestaurante = false;
    bool ImprimirGuiaCancelamento = false;
    bool ImprimeGuiaTransfMesa = false;
    bool GravarObsPedidoComandaMobile = false;
    bool App_InformarTelefoneClienteAberturaMesa = false;
    QString Rest_SemComissaoInicio;
    QString Rest_SemComissaoFim;
    QString IdentificacaoAcrescimo;
    bool Rest_QuebrarLinhaObsItens = false;
    int AppCodCaixa = 0;
    // utilizarbaixaestoquerestaurante, handed to the stock exit of the same operation.
    bool BaixaEstoqueRestaurante = false;
};

// One product launched on a table with its checks made on the rows the launch
// locks (table, then order), for a caller that asks the operator nothing
// between the checks and the insert. The routines run under the locks, again
// on every try of a launch that lost a conflict; a code other than 0 is the
// refusal answered, with nothing written.
struct TLancamentoConferido {
    int CodProduto = 0;
    bool LiberarLancado = false;
    // On the locked table row (Codmesa 0 when there is no such table).
    std::function<int(const TMesa& Mesa)> ConferirMesa;
    // Builds the row from the table (its order's seller and rodízio count
    // read too) and the product as read under the order's lock (null when
    // not found).
    std::function<int(const TMesa& Mesa, const TProduto* Produto, TProdutoPedido& Item)> Montar;
    // Answered when the restaurant moves stock and the product's falls short.
    int SemEstoque = 0;
};

// "Já foram informados pagamentos. Para cancelar a mesa, exclua os pagamentos."
erros::FraseSistema TextoCancelarComPagamentos(const QString& TipoMesa);

// The reason a moved item's row is cancelled with on its source table,
// before the destination's name: the consumption lists read it as moved.
inline constexpr const char* PrefixoMotivoTransferencia = "Transferência para ";

class TController_Mesa {
public:
    explicit TController_Mesa(bd::Conexao& Conexao, TContextoMesa Contexto = {});
    ~TController_Mesa();
    TController_Mesa(const TController_Mesa&) = delete;
    TController_Mesa& operator=(const TController_Mesa&) = delete;

    bd::Conexao& Conexao() const { return m_c; }
    const QString& TipoMesa() const { return m_ctx.TipoMesa; }

    // ---- Loaders. A loader that finds nothing answers a new empty entity (key 0).
    // By code when above 0, else by name read as a number ("007" is table 7,
    // "A" is table 0), else the first row. Order, rows and payments on request;
    // rows never include surcharge rows.
    std::unique_ptr<TMesa> CarregarMesa(int CodMesa, const QString& NomeMesa = {}, bool ComPedido = false,
                                        bool ComItens = false, bool ComPagamentos = false,
                                        bool ItensCancelados = true);
    std::unique_ptr<TPedido> CarregarPedido(int CodPedido);
    // By insertion time.
    ListaItens CarregarItensPedido(int CodPedido, bool IncluirCancelados, bool IncluirAcrescimos);
    ListaPagamentos CarregarPagamentosParciais(int CodPedido, bool IncluirCancelados);
    std::unique_ptr<TProdutoPedido> CarregarItem(int Sequencia);
    // The table holding the order, without order.
    std::unique_ptr<TMesa> MesaDoPedido(int CodPedido);
    // std::out_of_range when no table matches.
    QString NomeMesa(int CodMesa);
    int CodigoMesaPorNome(const QString& NomeMesa);
    // Latest insertion time of the order's rows; invalid when none.
    QDateTime UltimaInsercaoPedido(int CodPedido);

    // Destroyers: ownership is carried by the smart pointers; these only end it.
    static void DestruirAcaoMesa(std::unique_ptr<TAcaoMesa>& Acao) { Acao.reset(); }
    static void DestruirMesa(std::unique_ptr<TMesa>& Mesa) { Mesa.reset(); }
    static void DestruirPedido(std::unique_ptr<TPedido>& Pedido) { Pedido.reset(); }
    static void DestruirItem(std::unique_ptr<TProdutoPedido>& Item) { Item.reset(); }
    static void DestruirListaItens(ListaItens& Lista) { Lista.clear(); }
    static void DestruirListaMesas(ListaMesas& Lista) { Lista.clear(); }

    // In memory only: the table becomes free; the caller saves it.
    static void LiberarMesa(TMesa& Mesa);
    // The house keeps the location in nomecliente and the name in nomecliente2.
    bool UsarNomeCliente2();
    // "hh:mm" -> minutes of the day; only the two characters after ':' are read.
    static bool LerHorario(const QString& Texto, int& Minutos);
    // Inside the daily commission-free window; Texto names the window.
    bool HorarioSemComissao(const QDateTime& Momento, QString& Texto);

    // ---- Entry and opening.
    std::unique_ptr<TAcaoMesa> PodeEntrarMesa(int CodMesa, int CodVendedor);
    std::unique_ptr<TAcaoMesa> AbrirMesa(int CodMesa, int CodVendedor, int NumPessoas, const QString& NomeCliente,
                                         const QString& TelefoneCliente, const QString& Localizacao);

    // ---- Launching, production, totals.
    // Inserts the list's valid rows (and their surcharge rows) into the order,
    // takes their stock out, updates the table's customer text and the totals,
    // and releases rows to production as asked. Throws when the order is no
    // longer the table's open order.
    bool LancarItensMesa(int CodMesa, int CodPedido, ListaItens& Itens, bool LiberarLancados, bool LiberarOutros,
                         int CodMesaOrigem, const QString& Cliente, bool Notificar);
    // The launch of TLancamentoConferido: 0 with Item inserted (its sequence
    // set) and Mesa as read under the lock, else the refusal. Stock out and
    // totals as LancarItensMesa; throws as it does when the order is no longer open.
    int LancarProdutoConferido(int CodMesa, const TLancamentoConferido& Lancamento,
                               std::unique_ptr<TProdutoPedido>& Item, TMesa& Mesa);
    // Releases held rows of the order to production as the flags ask; false,
    // with nothing released, when rows were asked for and the order is closed
    // or cancelled (or gone).
    bool EnviarItensProducao(int CodPedido, const QList<int>& Sequencias, bool LiberarListados, bool LiberarOutros);
    void ReimprimirItensPedido(int CodPedido);
    void ReimprimirItemPedido(int Sequencia);
    void DefinirReferenciaItem(int Sequencia, const QString& Referencia);
    void LimparReferenciasPedido(int CodPedido);
    void GravarObservacaoProduto(int CodProduto, const QString& Observacao);
    std::unique_ptr<TProduto> DadosProdutoLancamento(int CodProduto);
    bool AlterarDadosClienteMesa(int CodMesa, const QString& Cliente, bool Notificar);
    bool LiberarMesaLancamento(int CodMesa);
    TTotaisPedido SomarItensPedido(const TPedido& Pedido, const QList<int>& Deixar = {},
                                   const TProdutoPedido* Substituto = nullptr);
    double TotalGeralPedido(int CodPedido, const QList<int>& Deixar = {}, const TProdutoPedido* Substituto = nullptr);
    void AtualizarTotaisPedido(int CodPedido);

    // ---- Item changes and cancellation.
    bool ItensComPagamento(const QList<int>& Sequencias);
    bool VerificarPagamentosItem(const TProdutoPedido& Item, QString& Texto);
    bool PodeAlterarItem(const TProdutoPedido& Item, QString& Texto);
    // Visto: the item's money as the screen showed it. When given, the change is
    // refused if another terminal changed those values since (checked under the lock).
    std::unique_ptr<TAcaoMesa> AlterarValoresItem(const TProdutoPedido& Item, const TItemVisto* Visto = nullptr);
    std::unique_ptr<TAcaoMesa> AlterarQuantidadeItemPedido(const TProdutoPedido& Item,
                                                           const TItemVisto* Visto = nullptr);
    std::unique_ptr<TAcaoMesa> CancelaItem(int CodMesa, int CodPedido, int Sequencia, const QString& Motivo);

    // ---- Transfers.
    // The row, then its valid surcharge rows, then its valid add-on rows.
    ListaItens CarregarEstruturaItem(int Sequencia);
    // Mode 0 held and released to production, 1 print state kept, 2 printed
    // (with the origin table). Fills Mapa old -> new sequence.
    void ReinserirItens(ListaItens& Itens, int CodPedidoDestino, int CodMesaOrigem, int Modo,
                        const QString& TextoObs, TMapaSequencias& Mapa);
    QString DesfazerTransferenciaItem(QString& Relatorio, const TMesa& Origem, const TMesa& Destino,
                                      int SequenciaAntiga, TMapaSequencias& Mapa, ListaItens& Copia);
    bool LiberarMesaSemItens(int CodMesa);
    std::unique_ptr<TAcaoMesa> TransferirItem(int CodMesaOrigem, int CodMesaDestino, int Sequencia);
    std::unique_ptr<TAcaoMesa> TransferirMesa(const QString& NomeOrigem, const QString& NomeDestino,
                                              int CodVendedor);

    // ---- Joins.
    QString ValidarMesaJuncao(QString& Texto, const TMesa& Mesa);
    std::unique_ptr<TAcaoMesa> ValidarMesaJuncaoPorNome(const QString& NomeMesa);
    int RegistrarJuncao(const TMesa& Principal, const TMesa& Absorvida);
    void RegistrarItensJuncao(int& Id, const TMapaSequencias& Mapa);
    void RegistrarPagamentosJuncao(int& Id, const ListaPagamentos* Pagamentos);
    void MoverPagamentosItens(const TMapaSequencias& Mapa, int CodPedidoDestino);
    // Absorbed tables are replaced in the list by their reloaded objects.
    std::unique_ptr<TAcaoMesa> JuntarMesas(const TMesa& Principal, ListaMesas& Absorvidas);
    QVector<TJuncaoResumo> ListarJuncoes(QVector<TJuncaoResumo>& Juncoes, int CodMesa);
    std::unique_ptr<TAcaoMesa> DesfazerJuncao(int Id);

    // ---- Closing, cancelling, reopening, sale.
    std::unique_ptr<TAcaoMesa> Fechar(int CodMesa, int CodPedido);
    // Fechar inside the caller's transaction, which already holds the table's
    // and then the order's lock, writing the change with the order row. Its
    // failure leaves that transaction to be rolled back; its notice is the
    // caller's to send after the commit.
    std::unique_ptr<TAcaoMesa> FecharSobTrava(int CodMesa, int CodPedido, double Troco);
    // Refused while the order holds a payment not deleted
    // (TextoCancelarComPagamentos): the money stays with an open bill.
    bool CancelarMesa(int CodMesa, const QString& Motivo, bool LevantarErro);
    // The order holds a payment not deleted (the screens ask before the
    // cancel's questions; the cancel checks again under its locks).
    bool PedidoComPagamentos(int CodPedido);
    void ReabrirMesa(int CodMesa, int CodPedido);
    // Nil when the NFC-e was not issued (the sale stays linked to the order).
    std::unique_ptr<TPedido> GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas, bool MostrarStatus,
                                            bool ImprimirCupom, bool ValidarProdutos, const QString& Documento,
                                            const QString& Nome, TProgressoNFCe Progresso = {});
    void FinalizarPedidoVenda(TPedido& Pedido, int CodVenda);
    void VincularVendaPedido(int CodPedido, int CodVenda);
    void DesvincularVendaPedidos(int CodVenda);
    std::unique_ptr<TAcaoMesa> AlterarNumPessoas(int CodPedido, int NumPessoas);
    std::unique_ptr<TAcaoMesa> AlterarClienteMesa(int CodMesa, const QString& Nome, const QString& Telefone);
    void AlterarAtendentePedido(int CodPedido, int CodVendedor);
    std::unique_ptr<TPedido> AlterarClientePedido(int CodPedido, int CodCliente);

    // Settings as read for the running operation.
    const TConfiguracaoMesa& Configuracao();
    // The settings read along with a statement of the running operation
    // (internos::colunasConfiguracao from column col), kept for the rest of it.
    void adotarConfiguracao(const bd::Resultado& r, int col);

private:
    class Unidade;
    friend class Unidade;

    std::unique_ptr<TAcaoMesa> abrirMesa(int CodMesa, int CodVendedor, int NumPessoas, const QString& NomeCliente,
                                         const QString& TelefoneCliente, const QString& Localizacao);
    bool lancarItensMesa(int CodMesa, int CodPedido, ListaItens& Itens, bool LiberarLancados, bool LiberarOutros,
                         int CodMesaOrigem, const QString& Cliente, bool Notificar);
    int lancarProdutoConferido(int CodMesa, const TLancamentoConferido& Lancamento,
                               std::unique_ptr<TProdutoPedido>& Item, TMesa& Mesa);
    // The order's lines as read under its lock (leituraTotais) and what the
    // totals need of the rows being launched: the insert writes the totals.
    struct TTotaisLidos {
        const bd::Resultado* Lidos = nullptr;
        double TotalPago = 0;
        bool NaoCobrarTaxa = false;
        bool IndicadorRodizio = false;
    };
    // The launch's writes under the caller's locks of the table and the order
    // (settings adopted). ConferirEstoque, when set, runs once the stock rows
    // are locked: false writes nothing and answers false.
    bool gravarLancamento(int CodMesa, int CodPedido, ListaItens& Itens, bool LiberarLancados, bool LiberarOutros,
                          int CodMesaOrigem, const QString& Cliente, bool Notificar,
                          const std::function<bool()>& ConferirEstoque, const TTotaisLidos* Totais);
    void travarMesas(QList<int> Codigos);
    // Fechar's checks and writes under the locks; Troco, when given, goes with the order row.
    std::unique_ptr<TAcaoMesa> fecharTravada(int CodMesa, int CodPedido, const double* Troco);
    // Under the locks: empty when the order is open and held by its table,
    // else the refusal for a stale screen.
    erros::FraseSistema conferirPedidoAberto(int CodPedido, int CodMesa);
    // What conferirItem read of the row and its order under the locks.
    struct TItemTravado {
        double Valortotal = 0;
        bool Pago = false;
        qint64 Pagamentos = 0;
        double TotalPago = 0;
    };
    // Locks the table holding the row's order, then the order; empty when the
    // row is valid on an open order held by its table, else the refusal.
    QString conferirItem(int Sequencia, int& CodPedido, const TItemVisto* Visto = nullptr,
                         TItemTravado* Lido = nullptr);
    // PodeAlterarItem on what conferirItem read; empty when allowed, else the refusal.
    QString podeAlterarItem(const TProdutoPedido& Item, int CodPedido, const TItemTravado& Lido);
    // Runs one outermost operation again (a bounded number of times) when it
    // lost a deadlock or a serialisation conflict and wrote nothing.
    template <class F>
    auto repetir(F&& f) -> decltype(f());
    // The operator's text of a failure; notes a conflict worth another try.
    erros::FraseSistema textoFalha(const std::exception& e);
    void gravarObservacoes(const QList<QPair<int, QString>>& Observacoes);
    void notificar(int CodMesa, int CodPedido, const QString& Operacao);
    void notificarPorMesa(int CodMesa, const QString& Operacao);
    void notificarPorPedido(int CodPedido, const QString& Operacao);
    void registrarErro(const QString& Rotina, const QString& Mensagem);
    void cancelarSequencias(int CodPedido, const QList<int>& Sequencias, int SequenciaPrincipal,
                            const QString& Motivo);
    // Whether a print pass may have put these queued rows on paper: a paper
    // written down of them in state '0'. Locks the rows until the caller's
    // unit ends.
    bool cozinhaPodeTerOPapel(const QList<int>& Sequencias);
    // EnviarItensProducao's release, for a caller that holds the order open under its lock.
    void liberarParaProducao(int CodPedido, const QList<int>& Sequencias, bool LiberarListados, bool LiberarOutros);
    // The print queue of the rows of `Mapa` (old sequence → new) passes to the
    // new ones: their papers, and the old rows leave the queue. Under the
    // caller's lock of the rows.
    void moverFilaImpressao(const TMapaSequencias& Mapa, int CodPedidoDestino);
    // ReinserirItens under the caller's locks of the destination order and the rows' stock.
    void reinserirItens(ListaItens& Itens, int CodPedidoDestino, int CodMesaOrigem, int Modo, const QString& TextoObs,
                        TMapaSequencias& Mapa);
    // CancelaItem under the caller's lock of the table (its read locks the order): empty
    // when cancelled, else the refusal. Writes the order's totals.
    QString cancelarItem(int CodMesa, int CodPedido, int Sequencia, const QString& Motivo);
    // The read of AtualizarTotaisPedido (from pedido o, the lines as l) with the
    // caller's columns after its twelve; the caller adds its where clause.
    static QString leituraTotais(const QString& Extras);
    // The order's grand total from that read, without the rows in Deixar.
    double totalGeralLido(const bd::Resultado& r, const QList<int>& Deixar);
    // Writes the totals from that read, without the rows in Deixar (cancelled since).
    void gravarTotais(int CodPedido, const bd::Resultado& r, const QList<int>& Deixar,
                      std::optional<double> TotalPago);
    // The totals update of that read (plus the rows in Novas, not stored yet):
    // the statement and its parameters (names t_*).
    struct TLinhaNova {
        int Sequenciaacrescimo = 0;
        double Totalproduto = 0, Quantidade = 0;
        bool NaoCobrarTaxa = false, IndicadorRodizio = false;
    };
    std::pair<QString, bd::Parametros> atualizacaoTotais(int CodPedido, const bd::Resultado& r,
                                                         const QList<int>& Deixar, std::optional<double> TotalPago,
                                                         const std::vector<TLinhaNova>& Novas = {});
    double totalPago(int CodPedido);
    QString nomeTabela(const TMesa& m) const;

    bd::Conexao& m_c;
    TContextoMesa m_ctx;
    std::optional<TConfiguracaoMesa> m_cfg;
    struct Aviso {
        int mesa;
        int pedido;
        QString operacao;
        bool porMesa;
        bool porPedido;
    };
    std::vector<Aviso> m_avisos;
    // The stock lowering of a launch that is the whole operation, and the
    // operation's commit (after the dashboard's staging): the statement that
    // takes the stock rows goes with the commit, so they are held for it only.
    std::function<void(bd::Transacao&)> m_baixaAoConfirmar;
    bool m_conflito = false;
    bool m_confirmou = false;
};

} // namespace mesalto::mesa
