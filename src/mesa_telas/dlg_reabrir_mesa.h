#pragma once
// A table's past bills: the period's list with its state, what was consumed
// and how it was paid, and the actions on a bill: reopen it on its free
// table, reprint it, issue or print its NFC-e and release it for the point
// of sale to import again. Each action re-reads the bill first.

#include "plataforma/nucleo/gancho.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/nucleo/relogio.h"

#include <QDate>
#include <QDateTime>
#include <QVector>
#include <functional>

class QComboBox;
class QFrame;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TBotaoC;
class TBotaoFocoC;
class TListaCardsC;
}

namespace mesalto::mesa_telas {

// One bill of the list.
struct TContaV2 {
    int CodPedido = 0, CodMesa = 0, NumPessoas = 0, CodVenda = 0;
    QString Mesa, Vendedor, MotivoCancelamento, MotivoComissaoZerada, Abertura, Fechamento, Situacao, Durou,
        NumeroCaixa, Cupom, DfeStatus, Status;
    double ValorProdutos = 0, DescontoAcrescimo = 0, Servico = 0, Total = 0, PorPessoa = 0;
    bool Cancelado = false, Importada = false, Fechado = false, Aberta = false, MesaLivre = false;
    int CorStatus = 0;
    bool Reabrir = false, Conta = false, Emitir = false, ImprimirCupom = false, Liberar = false;
};

// An item of a bill: main items first, each followed by what hangs on it.
struct TItemContaBrutoV2 {
    int Sequencia = 0, LigacaoAdicional = 0, LigacaoAcrescimo = 0;
    QString Descricao, Situacao, Motivo, Vendedor, MesaOrigem, Hora;
    double Quantidade = 0, Unitario = 0, Total = 0;
};
struct TItemContaV2 {
    int Nivel = 0;  // 0 main, 1 child with a parent
    QString Descricao, Apoio, Tipo;
    double Quantidade = 0, Unitario = 0, Total = 0;
    bool Cancelado = false;
};
QVector<TItemContaV2> MontarItensContaV2(const QVector<TItemContaBrutoV2>& AItens);

struct TPagamentoContaV2 {
    QString Forma, ValorTexto, Apoio, Situacao;
    QStringList Rastro;
    double ValorValido = 0, TrocoValido = 0;
    bool Cancelado = false;
    int CorFaixa = 0;
};

// Where a payment card ARect puts its texts: the method and its amount, the
// support line wrapped beside the badge, the trace chips in rows; Altura is
// what the card needs from its top.
struct TCardPagamentoV2 {
    QRect Forma, Valor, Badge, Apoio;
    QVector<QRect> Chips;
    int Altura = 0;
};
TCardPagamentoV2 LayoutCardPagamento(const QRect& ARect, const TPagamentoContaV2& APagamento, const QFont& AForma,
                                     const QFont& AApoio);

struct TRecusaContaV2 {
    QString Titulo, Mensagem, Detalhe;
    bool Recusou() const { return !Mensagem.isEmpty(); }
};

class TRegrasReabrirMesaV2 {
public:
    // Start of the "DE" day and the last millisecond of the "ATÉ" day.
    static QDateTime InicioPeriodo(const QDate& ADe) { return ADe.startOfDay(); }
    static QDateTime FimPeriodo(const QDate& AAte) { return AAte.endOfDay(); }
    static TRecusaContaV2 RecusaReabrir(const TContaV2& AConta, bool AMesaOcupada);
    static TRecusaContaV2 RecusaEmitir(const TContaV2& AConta);
    static TRecusaContaV2 RecusaImprimirCupom(const TContaV2& AConta);
    static TRecusaContaV2 RecusaLiberar(const TContaV2& AConta);
    static TRecusaContaV2 ContaMudou(const QString& ATitulo);
    // "Mesa 12" unless the name already says MESA or COMANDA.
    static QString PillCupom(const QString& AMesa);
    static QString SituacaoCupom(const TContaV2& AConta);
    struct TResumo {
        int Contas = 0, Canceladas = 0, NoPdv = 0;
        double TotalValido = 0;
    };
    static TResumo Resumo(const QVector<TContaV2>& AContas);
};

// The database side of the screen.
class TDadosReabrirMesaV2 {
public:
    explicit TDadosReabrirMesaV2(bd::Conexao& AConexao) : FConexao(AConexao) {}
    QVector<QPair<int, QString>> Mesas();
    struct TEstadoMesa {
        bool Existe = false, Ocupada = false;
        int CodPedidoAberto = 0;
        QString Nome, DesdeAberto;
    };
    TEstadoMesa EstadoMesa(int ACodMesa);
    QVector<TContaV2> Contas(int ACodMesa, const QDateTime& AD1, const QDateTime& AD2);
    QVector<TItemContaBrutoV2> Itens(int ACodPedido);
    QVector<TPagamentoContaV2> Pagamentos(int ACodPedido);
    bool ExigeSenhaReabrir();
    // Clears the sale link only while it is still the one the screen read.
    bool DesvincularVenda(int ACodPedido, int ACodVendaLida);

private:
    bd::Conexao& FConexao;
};

// Issues a table bill's NFC-e (the payment screens install it): true when issued.
inline TGancho<bool(int ACodPedido, const QString& APill, const QString& ASituacao, double AValor)> GanchoEmitirCupomMesaV2{"mesa_telas::GanchoEmitirCupomMesaV2"};

class TFReabrirMesaRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFReabrirMesaRestV2(bd::Conexao& AConexao, int ACodMesa, QWidget* APai = nullptr);
    ~TFReabrirMesaRestV2() override;
    static bool Executar(bd::Conexao& AConexao, int ACodMesa, int& ACodMesaReaberta);

    // The bill reprint and the NFC-e print (tests replace them).
    std::function<void(int ACodPedido)> ImprimirConta;
    std::function<void(int ACodVenda)> ImprimirNFCe;
    // "Today" (tests pin it).
    std::function<QDate()> Hoje = [] { return Relogio::hoje(); };

    QComboBox* ComboMesa() const { return FMesa; }
    QDateEdit* De() const { return FDe; }
    QDateEdit* Ate() const { return FAte; }
    QTableWidget* GradeContas() const { return FContas; }
    QTableWidget* GradeItens() const { return FItens; }
    controles::TListaCardsC* Pagamentos() const { return FPagamentos; }
    QLabel* Estado() const { return FEstado; }
    QLabel* EstadoDetalhe() const { return FEstadoDetalhe; }
    QLabel* ResumoTexto() const { return FResumo; }
    QLabel* TituloDetalhe() const { return FTituloDetalhe; }
    QLabel* Banners() const { return FBanners; }
    // The "NO PDV" banner: its line and its two buttons.
    QFrame* BannerPdv() const { return FBannerPdv; }
    QLabel* BannerPdvTexto() const { return FBannerPdvTexto; }
    controles::TBotaoFocoC* BotaoImprimirCupom() const { return FBtImprimirCupom; }
    controles::TBotaoFocoC* BotaoLiberarPDV() const { return FBtLiberarPDV; }
    // "Conta sem itens" over the empty items grid.
    QLabel* VazioItens() const { return FVazioItens; }
    QLabel* Identificacao() const { return FIdent; }
    QLabel* Fechamento() const { return FFechamentoPag; }
    // The icon action of a row of the bills grid (default: the current row).
    controles::TBotaoC* Acao(const char* AChave, int ALinha = -1) const;
    const QVector<TContaV2>& Contas() const { return FListaContas; }
    const TContaV2* ContaAtual() const;
    bool Reabriu() const { return FReabriu; }
    int CodMesaReaberta() const { return FCodMesaReaberta; }
    int CodMesa() const;

    void Periodo(int ADias);
    void Localizar(int ACodPedido);
    void Reabrir();
    void Reimprimir();
    void Emitir();
    void ImprimirCupom();
    void Liberar();
    void btImprimirCupomClick();
    void btLiberarPDVClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    // The payment cards as tall as the one whose texts need the most lines.
    void AjustarAlturaDosPagamentos();
    QFont fonteForma(const TPagamentoContaV2& APagamento) const;
    void CarregarMesas();
    void AtualizarEstado();
    void CarregarContas(int ALocalizar = 0);
    void AtualizarDetalhe();
    // Refreshes the list and finds the bill again; false (after telling) when gone.
    bool Reconferir(const QString& ATitulo, TContaV2& AConta);
    void Informar(const TRecusaContaV2& ARecusa);
    bd::Conexao& FConexao;
    TDadosReabrirMesaV2 FDados;
    int FCodMesaInicial;
    QVector<int> FCodigosMesa;
    QVector<TContaV2> FListaContas;
    bool FReabriu = false, FCarregando = false;
    int FCodMesaReaberta = 0;
    QComboBox* FMesa;
    QDateEdit *FDe, *FAte;
    QLabel *FEstado, *FEstadoDetalhe, *FResumo, *FTituloDetalhe, *FBanners, *FIdent, *FFechamentoPag;
    QFrame* FBannerPdv;
    QLabel *FBannerPdvTexto, *FVazioItens;
    controles::TBotaoFocoC *FBtImprimirCupom, *FBtLiberarPDV;
    QTableWidget *FContas, *FItens;
    controles::TListaCardsC* FPagamentos;
    QVector<TPagamentoContaV2> FListaPagamentos;
    QVector<QHash<QString, controles::TBotaoC*>> FAcoes;
};

} // namespace mesalto::mesa_telas
