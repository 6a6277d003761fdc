#pragma once
// The print unit shared by Mesalto and Comandor: production guides, pickup
// guides, bills, payment summaries and transfer guides, printed from report
// templates on the CUPS queues named by the printer register.
//
// The two programs differ only through OpcoesImpressao::programa (one build).
// Failures to print are never raised by the production, pickup and transfer
// guides: they go to the error log under "ImpressaoV3.FALHA." + context and
// into the items' print history. The bill raises printing errors.
//
// A production job is marked printed only when CUPS completed its paper: the
// items of a printer that failed stay pending (with a dated "NAO IMPRESSO"
// history line) while the items of the printers that printed are marked; a
// paper CUPS still prints is settled by a later pass.
#include "plataforma/nucleo/gancho.h"
#include "impressao/registro_papeis.h"
#include "impressao/saida_cups.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/relatorio/relatorio.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace mesalto::dados { class ConjuntoDados; }

namespace mesalto::impressao {

class TDMEtiquetaRest; // etiquetas.h

enum class Programa { Mesalto, Comandor };

struct OpcoesImpressao {
    Programa programa = Programa::Mesalto;
    // Folder of the templates; empty: pastaPrograma() + "/Report". A template
    // missing there is read from the copies built into the program.
    QString pastaRelatorios;
    // How long a print waits for its job to complete on its queue. A job
    // still printing then is left to CUPS (never cancelled) and settled from
    // its final state by a later pass. Below 0: never waits (the job is left
    // to CUPS as soon as CUPS takes it).
    int esperaTrabalhoMs = 20000;
    // Recomputes an order's totals before its bill (the table controller's
    // AtualizarTotaisPedido); unset: the stored totals are printed.
    std::function<void(int codpedido)> atualizarTotaisPedido;
    // Shows a notice to the operator (Mesalto); unset: the notice is logged.
    std::function<void(const QString&)> avisar;
    // Never a preview, whatever the settings (a unit off the GUI thread).
    bool semPrevia = false;
};

// Dialog hooks (unset at start; Mesalto's V2 screens install them).
extern TGancho<bool(const QString& pergunta)> DialogoConfirmarImpressao;
extern TGancho<bool(QDateTime& data)> DialogoDataFicha;
extern TGancho<QString(const QString& titulo, bool& cancelou)> DialogoSelecionarImpressora;
// The classic printer choice, asked while DialogoSelecionarImpressora is
// unset (the classic screens); unset too, nothing is asked.
extern TGancho<QString(const QString& titulo, bool& cancelou)> DialogoSelecionarImpressoraClassico;
// Yes/no through DialogoConfirmarImpressao; without the hook, the classic
// yes/no message box where a display exists, and yes where none does (nobody
// can answer, and a paper left unprinted would be lost).
bool ConfirmarComGancho(const QString& pergunta);
// Value prompt (caption, label, text in/out) → confirmed. Unset: cancelled.
extern TGancho<bool(const QString& titulo, const QString& rotulo, QString& valor)> DialogoObterCampo;

// Settings the unit reads at every operation (destinations resolved to the
// queue name of an active printer; empty when unset or inactive).
struct ConfiguracaoImpressao {
    QString guiabalcao, guiaentrega, conferencia, etiquetaentrega, promissoria, retirada;
    int guiabalcaoId = 0, guiaentregaId = 0, conferenciaId = 0, etiquetaentregaId = 0, promissoriaId = 0,
        retiradaId = 0;
    bool visualizar = false;
    bool agrupadaMesa = false;
    bool senhaRetiradaMesa = false, senhaRetiradaBalcao = false;
    int modeloGuiaRetirada = 1;
    QString imagemConta;
    bool contaSemObs = false;
    bool contaAgrupada = false;
    bool contaAoInvesDaPromissoria = false;
    double larguraPapel = 80;
};

// The report data module: the connection, the settings and the templates.
class TDMImpressoesRestV3 {
public:
    TDMImpressoesRestV3(bd::Conexao& conexao, const OpcoesImpressao& opcoes);
    bd::Conexao& conexao() { return m_conexao; }
    void ReabrirConfiguracao();
    const ConfiguracaoImpressao& config() const { return m_config; }
    // A fresh copy of a template by base name ("frxContaV3"), with the paper
    // width of the settings. Throws relatorio::ErroRelatorio.
    relatorio::Relatorio Modelo(const QString& nome) const;

private:
    bd::Conexao& m_conexao;
    const OpcoesImpressao& m_opcoes;
    ConfiguracaoImpressao m_config;
};

// Rows of a result as an in-memory dataset (for the templates), optionally
// only the rows a filter accepts.
std::unique_ptr<dados::ConjuntoDados> conjuntoDe(const bd::Resultado& r,
                                                 const std::function<bool(int linha)>& filtro = {});

class TImpressoresRestV3 {
public:
    // `conexao` gives the connection of the print queries (the second
    // connection of the program).
    TImpressoresRestV3(std::function<bd::Conexao&()> conexao, OpcoesImpressao opcoes = {});
    ~TImpressoresRestV3();

    const OpcoesImpressao& opcoes() const { return m_opcoes; }
    OpcoesImpressao& opcoes() { return m_opcoes; }
    TDMImpressoesRestV3& CriaDM();

    // Table production (forwarders keep the older names).
    void GuiaProducaoMesa(int codPedido) { GuiaProducaoMesaV3(codPedido); }
    void GuiaProducaoMesaV3(int codPedido);
    // Settles an order's production from what CUPS made of the papers sent
    // (as a later pass would): marks the rows every printer they go to
    // printed. Prints nothing.
    void AcertarProducaoMesaV3(int codPedido);
    // The orders whose last production run here left papers at CUPS, still
    // printing; and their settling together (claimed by the caller), over the
    // rows each was printed from (the marking checks each row's state again),
    // in a few statements whatever their number: their papers read, the ones
    // still out asked of CUPS, their rows marked, their children. Prints
    // nothing; an order still printing is settled by its next run.
    QList<int> PedidosComPapelNaCups() const;
    void AcertarProducaoNaCupsV3(const QList<int>& pedidos);

    // A pass whose papers wait on no printer (Comandor's passes): while a
    // batch is open a paper goes to CUPS once written down and is left out
    // there (ResultadoPapel::Fora) without waiting for its job, to be settled
    // by a later pass from what CUPS made of it; the batch keeps the jobs,
    // and its documents print by the settings read once for it. EncerrarLote
    // closes it and gives the jobs.
    void IniciarLote();
    QList<TrabalhoCups> EncerrarLote();
    bool LoteAberto() const { return m_lote.has_value(); }
    // Jobs the open batch holds so far (0 without a batch).
    int TrabalhosNoLote() const { return m_lote ? int(m_lote->size()) : 0; }
    // How long a paper sent now waits for its job (below 0: not at all).
    int EsperaDoEnvio() const { return m_lote ? -1 : m_opcoes.esperaTrabalhoMs; }

    // Bill and payment summary. GuiaContaMesaV3 returns false when the order
    // has no billable item; printing errors are raised.
    bool GuiaContaMesa(int codPedido, const QString& tipo, const QString& solicitante, const QString& impressora) {
        return GuiaContaMesaV3(codPedido, tipo, solicitante, impressora);
    }
    bool GuiaContaMesaV3(int codPedido, const QString& tipo, const QString& solicitante, const QString& impressora);
    enum class ResultadoPapel { Impresso, Fora, Falhou };
    // The bill of the request pass (Comandor), written down as `registro`
    // for printer 0 before it goes, as the production papers are: Impresso
    // when it printed or the order has no billable item, Fora while CUPS
    // still prints it; a failure is raised.
    ResultadoPapel GuiaContaMesaRegistrada(int codPedido, const QString& tipo, const QString& solicitante,
                                           const QString& impressora, const RegistroPapel& registro);
    void GuiaPagamentosMesa(int codPedido);
    QString GetImpressoraContaMesa();
    void BloqueiaMesa(int codMesa);

    // Transfer guide of a pending transfer, on each printer of the order's
    // products that has not printed it yet (recorded per printer, as the
    // production papers are). True when every one of them printed it, or the
    // transfer is no longer pending; false when there is no such transfer,
    // no printer, or a printer failed or still prints.
    bool ImprimirGuiaTransferencia(int codTransf) { return ImprimirGuiaTransferenciaV3(codTransf); }
    bool ImprimirGuiaTransferenciaV3(int codTransf);

    // Promissory notes of a credit sale, one per receivable (promissoria.cpp).
    // `tipo` "PEDIDO" (table order) or "ENTREGA" (delivery); any other kind
    // has none. A table order's notes go to `impressora` and printing errors
    // are raised; a delivery's go to the register's promissory-note printer
    // (when set, it must be installed here, else nothing prints) or, when
    // unset, to `impressora`; their failures are logged, never raised.
    bool TemPromissoria(const QString& tipo, int codigo);
    void ImprimirPromissoria(const QString& tipo, int codigo, const QString& impressora);

    // Promotional coupons (cupom_promocional.cpp): asks how many
    // (DialogoObterCampo), then prints them on the ficha printer. Printing
    // errors are raised.
    void CupomPromocional(int codPedido);
    void ImprimirCupomPromocional(int codPedido, int quantidade);

    // Delivery labels (etiquetas.cpp): the model of the settings on the
    // register's label printer; nothing, and no log, when that printer is not
    // installed here. Failures to print are logged.
    void ImprimirEtiquetasEntrega(int codEntrega);

    // Building blocks.
    // `itens`: the items the paper carries, for the failure history (empty:
    // the pending items linked to `impressoraId`, or all when it is 0).
    bool ImprimirEm(relatorio::Relatorio& relatorio, const QString& impressora, const QString& contexto,
                    const QString& tabelaItem, int codDoc, int impressoraId, const QList<int>& itens = {});
    // ImprimirEm with the paper written down for printer `impressoraId`
    // (registro_papeis.h): Impresso when CUPS completed it, Fora when CUPS
    // took it and it is still printing, Falhou when it did not go out (a
    // printer that failed, or a row of it that changed state meanwhile).
    ResultadoPapel ImprimirRegistrado(relatorio::Relatorio& relatorio, const QString& impressora,
                                      const QString& contexto, int impressoraId, const RegistroPapel& registro,
                                      const QList<int>& itens = {});
    bool DestinoValido(const QString& destino, const QString& contexto);
    // The items' print history: `tabelaItem` "produtopedido" or
    // "produtoentrega"; the papers of any other queue keep none.
    void RegistrarFalhaNoItem(const QString& tabelaItem, int codDoc, int impressoraId, const QString& motivo,
                              const QList<int>& itens = {});
    void LimparHistoricoDaRodada(const QString& tabelaItem, int codDoc);
    void LerSequenciaDaRodadaV3(int codPedido, int& rodada, int& cancelada, bool& nova);
    void LerSenhaBalcaoV3(int codEntrega, bool gerar, int& senha, bool& nova);
    // `consulta` is the SQL of a pickup query (parameters numero and codpedido
    // or codentrega, after the item table).
    void GuiaRetiradaV3(const QString& consulta, const QString& contexto, const QString& tabelaItem, int codDoc,
                        int numero);
    void MarcarFilhoPendenteV3(int codPedido);

private:
    // The bill; nothing (no value) when the order has no billable item.
    std::optional<ResultadoPapel> contaMesa(int codPedido, const QString& tipo, const QString& solicitante,
                                            const QString& impressora, const RegistroPapel* registro);
    ResultadoPapel imprimir(relatorio::Relatorio& rel, const QString& impressora, const QString& contexto,
                            const QString& tabelaItem, int codDoc, int impressoraId, const QList<int>& itens,
                            const RegistroPapel* registro);
    TDMImpressoesRestV3& dmAtual();
    void log(const QString& tag, const QString& mensagem);
    void avisar(const QString& texto);

    std::function<bd::Conexao&()> m_fonte;
    OpcoesImpressao m_opcoes;
    std::unique_ptr<TDMImpressoesRestV3> m_dm;
    std::shared_ptr<TDMEtiquetaRest> m_dmEtiqueta; // label data module, created on first use
    std::optional<QList<TrabalhoCups>> m_lote;     // the open batch's jobs
    bool m_configDoLote = false; // the open batch read the settings already
    // the rows each order whose papers are still at CUPS was printed from
    std::map<int, bd::Resultado> m_linhasNaCups;
};

// The program's instance (created by IniciarImpressoesRestV3).
TImpressoresRestV3& ImpressoresRestV3();
void IniciarImpressoesRestV3(std::function<bd::Conexao&()> conexao, OpcoesImpressao opcoes);
void EncerrarImpressoesRestV3();

} // namespace mesalto::impressao
