#pragma once
// Read-only queries behind the V2 restaurant screens: the table board with its
// status texts, colours (VCL integers 0x00BBGGRR) and totals, the consumption
// lines of an order, the lists of the table dialogs, a one-row copy of the
// selected table and the settings switches those screens read. Nothing here
// writes: changes go through the table controller.

#include "plataforma/nucleo/gancho.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/dados/consulta.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace mesalto::mesa {

enum class TFiltroMesasV2 { fmTodas, fmOcupadas, fmConta, fmLivres };

struct TLinhasDoItemV2 {
    QString Quantidade, Rastreio, Rastro;
};

// The workstation's till as the status bar shows it.
struct TCaixaDaBarraV2 {
    bool Ativo = false;  // the till row was read
    bool Aberto = false;
    QString Numero;
    QString Abertura{}; // who opened it (read while open)
};

// Filled by the main data module at start (unset: the answer is empty / no
// main data module). The till's run on the connection given: the board's
// worker reads them on its own, off the GUI thread.
inline TGancho<QString()> GanchoUsuarioLogado{"mesa::GanchoUsuarioLogado"};
inline TGancho<QString(bd::Conexao&)> GanchoAberturaCaixa{"mesa::GanchoAberturaCaixa"};
inline TGancho<std::optional<TCaixaDaBarraV2>(bd::Conexao&)> GanchoCaixaBarra{"mesa::GanchoCaixaBarra"};

// "%text%" for LIKE with '%', '_' and '\' of the typed text escaped.
QString PadraoLike(const QString& ATexto);
// Codes above 0 of "7,3,5" as a PostgreSQL integer array literal "{7,3,5}",
// for a bound parameter cast to int[]; non-numeric pieces are dropped.
QString ArrayDeCodigos(const QString& ACods);

class TDMComumRestV2;

// What one reading of the board asks: its rows and, for the table on screen,
// its consumption when forced or when that table's signature moved on.
struct TPedidoQuadroV2 {
    bd::Parametros Parametros; // of the board's query
    int CodMesa = 0;           // the table on screen (0: none)
    QString AssinaturaConsumo; // its signature when its consumption was read
    bool ForcarConsumo = false;
    // The status bar's till: read always, or only when the board's rows
    // differ from AssinaturaQuadro (those on screen).
    enum class TBarra { Nao, SeMudou, Sim } Barra = TBarra::Nao;
    QByteArray AssinaturaQuadro;
};

// What it read (the results are moved into the datasets when applied).
struct TQuadroLidoV2 {
    std::shared_ptr<bd::Resultado> Mesas;
    QByteArray Assinatura; // of every cell of the board, in order
    // The consumption of CodMesa was read: Itens (none when the table has no order).
    bool ComConsumo = false;
    int CodMesa = 0, CodPedido = 0;
    std::shared_ptr<bd::Resultado> Itens;
    QString AssinaturaConsumo;
    // The status bar's till was read: Caixa (none without a main data module).
    bool ComBarra = false;
    std::optional<TCaixaDaBarraV2> Caixa;
};

// One card of the who-pays dialog.
struct TPaganteV2 {
    int Tipo = 0;  // 0 whole bill, 1 a named person, 2 items without a name
    QString Nome, Chave, Subtexto, ValorTexto;
    double Aberto = 0;
};

class TDMRestauranteV2 {
public:
    // AComum: the common module whose source-table header the transfer reads.
    explicit TDMRestauranteV2(bd::Conexao& AConexao, TDMComumRestV2* AComum = nullptr);
    ~TDMRestauranteV2();

    dados::Consulta QMesas, QItens, QUltimaSeq, QMesasDestino, QContagemDestino, QDestinoEscolhido,
        QVendedores, QMesaDigitada, QMesaDestino, QItemEscolhido, QFilaJuntar, QLancados, QAtendentes,
        QClientesItem;
    dados::ConjuntoDados cdsMesaSel;

    void AbrirMesas();
    // Refreshes the board keeping the selected table (LerQuadro here, then AplicarMesas).
    void RecarregarMesas();
    // The board's reading. PedidoQuadro on the GUI thread (the order switch
    // of the settings comes in); LerQuadro on any thread with the connection
    // given (the board's worker has its own): the same statements either way;
    // ErroBD when one fails.
    TPedidoQuadroV2 PedidoQuadro(int ACodMesa = 0, const QString& AAssinaturaConsumo = {}, bool AForcarConsumo = false);
    static TQuadroLidoV2 LerQuadro(bd::Conexao& AConexao, const TPedidoQuadroV2& APedido);
    // The rows read on the board, its filter and selected table kept (no statement).
    void AplicarMesas(TQuadroLidoV2& ALido);
    // The consumption read, when it was (no statement).
    void AplicarConsumo(TQuadroLidoV2& ALido);
    // The order's lines are on their way: none shown meanwhile, the order known.
    void EsperarConsumo(int ACodPedido);
    // The selected table's signature for its consumption, "" off a row.
    QString AssinaturaMesaCorrente() const;
    // Of a board row as the server sent it.
    static QString AssinaturaDaLinha(const bd::Resultado& AMesas, int ALinha);
    static QByteArray AssinaturaDoResultado(const bd::Resultado& r);
    // In-memory filter of the board (owner "FiltroMesas"); applies at the
    // next opening when the board is closed.
    void FiltrarMesas(const QString& ABusca, TFiltroMesasV2 AFiltro);
    // Rows of the board ignoring the filter (0 when closed).
    int TotalDeMesas();
    // The hall's counters as the board read them (every table, whatever the
    // search or the filter shows; zeros when closed or without tables).
    struct TContadoresMesas {
        int Todas = 0, Ocupadas = 0, Conta = 0;
        double TotalSalao = 0;
    };
    TContadoresMesas ContadoresMesas() const;
    void CopiarMesaSel();
    void AbrirConsumo(int ACodPedido);
    TLinhasDoItemV2 LinhasDoItem() const;
    int UltimaSequencia(int ACodPedido);
    void AbrirLancados(int ACodPedido, int ASeqInicial);
    // The till of the status bar on the connection given (GanchoCaixaBarra,
    // then GanchoAberturaCaixa while open); none without a main data module.
    static std::optional<TCaixaDaBarraV2> LerCaixaDaBarra(bd::Conexao& AConexao);
    // The bar's texts from the till read (no statement).
    void DadosDaBarra(const std::optional<TCaixaDaBarraV2>& ALido, QString& AUsuario, QString& ACaixa,
                      QString& AAbertura, QString& AServidor, bool& ACaixaAberto) const;
    void AbrirVendedores();
    void RecarregarMesaDigitada();
    // The common module's source table header, then the destinations.
    void CarregarTransferencia(const QString& ANomeOrigem);
    void CarregarItemEscolhido(int ACodPedido, int ANumero);
    // ACods: table codes separated by commas; rows come in that order.
    void CarregarFilaJuntar(int ACodPrincipal, const QString& APrincipal, const QString& ACods);
    void AbrirMesasDestino(int ACodMesaOrigem, const QString& ABusca, int AFiltro);
    void CarregarDestinoEscolhido(int ACodMesa);
    void AbrirAtendentes(int ACodAtual, const QString& ABusca);
    void AbrirClientesItem(int ACodPedido, const QString& ABusca);
    // Who may pay the order's bill: first "Conta inteira" with what the
    // account still owes (net of change, as the payment screen counts it),
    // then each person, and "Sem nome", with the items pay by item would ask
    // of them (its rows balanced to the order's total, never more than is
    // owed); people with nothing open are left out. By type, amount (largest
    // first) and name. Kept in QPagantes until the next opening.
    const QVector<TPaganteV2>& AbrirPagantes(int ACodPedido);
    QVector<TPaganteV2> QPagantes;

    bd::Conexao& Conexao() const { return *FConexao; }
    bool BancoUnificado() const { return false; }
    int CodPedido() const { return FCodPedido; }

    // Settings (off when missing).
    bool NaoInformarAtendente();
    bool InformarQtdPessoas();
    bool InformarNomeClienteAbertura();
    bool InformarTelefoneClienteAbertura();
    bool PedirClienteNaAbertura();
    bool CancelarItemComSenha();
    bool MotivoCancelamentoObrigatorio();
    bool CancelarMesaComSenha();
    bool NaoInformarMotivoCancelamentoMesa();
    bool PermitirAlterarValorUnitario();
    bool AbrirMesaComUsuarioLogado();
    // 20 when missing, NULL or negative.
    int MinutosSemPedirAlerta();
    // 15000 when missing, NULL or below 5000.
    int TempoAtualizacaoMs();

private:
    bool SincronizarAbertasPrimeiro();
    bool FiltrarRegistroMesa(const dados::Registro& r) const;
    void aplicarFiltro();

    bd::Conexao* FConexao;
    TDMComumRestV2* FComum;
    int FCodPedido = 0;
    TFiltroMesasV2 FFiltroMesas = TFiltroMesasV2::fmTodas;
    QString FBuscaMesas;
};

} // namespace mesalto::mesa
