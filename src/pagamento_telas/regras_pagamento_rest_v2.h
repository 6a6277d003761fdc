#pragma once
// Rules and state of the V2 payment screen: the step on the left stage, the
// chosen form and the suggested value, the key map, the texts and figures the
// screen shows, and every button's action. The payment rules write; this
// class only asks them and says what to show. Dialogs of the V2 screens go
// through mesa::DialogosV2(); the dialogs of other screens and subsystems
// through TAcoesPagamentoRestV2, so the whole screen runs headless in tests.

#include "plataforma/nucleo/gancho.h"
#include "mesa/acoes_v2.h"
#include "mesa/funcoes_mesa_v2.h"
#include "pagamento/conta/pagamento_rest_v2.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace mesalto::mesa {
class TDMRestauranteV2;
}

namespace mesalto::pagamento_telas {

using pagamento::TAlvoAjusteRestV2;
using pagamento::TTipoPagamentoRestV2;

enum class TPaginaPalcoV2 { ppForma, ppValor, ppQuitada };

// The icon of a payment form, from its kind or its description.
enum class TIconeFormaV2 { ifDinheiro, ifPix, ifCheque, ifCartao, ifOutro };
TIconeFormaV2 IconeDaForma(const QString& ATipo);

// The confirmation and reason dialog of the V2 screens.
struct TPedidoMotivoV2 {
    QString Titulo, AlvoRotulo, Alvo, Consequencia;
    bool PedirMotivo = false, Obrigatorio = false;
    QString TextoConfirmar;
    bool Destrutiva = false;
    QString NomeMesa;
};

// What the payment screen hands to the receipt issue once a table is closed.
struct TCupomV2 {
    QString Origem;  // "MESA"
    int CodPedido = 0;
    QString Rotulo;  // the account label ("Mesa 7")
    QString Texto;   // "Mesa 7 fechada: conta de R$ 80,00 paga."
    Currency Total;
};

// Openers other screens install; unset: nothing is chosen, nothing shown.
// The V2 customer picker (0 when none was chosen).
inline TGancho<int()> AbridorSelecionarClienteV2{"pagamento_telas::AbridorSelecionarClienteV2"};
// The customer's cashback balance window.
inline TGancho<void(int ACodCliente)> AbridorSaldoCashbackV2{"pagamento_telas::AbridorSaldoCashbackV2"};
// The touch text input (title, label, text in/out, maximum) -> confirmed.
inline TGancho<bool(const QString&, const QString&, QString&, int)> AbridorDigitarTextoV2{"pagamento_telas::AbridorDigitarTextoV2"};

// configuracao2.app_codcaixa; 0 when NULL, and 0 after logging when unreadable.
int CodCaixaNFCe(bd::Conexao& AConexao);

// The screen's own dialogs and windows; unset members fall back to the
// openers above.
struct TAcoesPagamentoRestV2 {
    std::function<bool(const TPedidoMotivoV2&, QString& AMotivo)> ConfirmarMotivo;
    std::function<bool(const QString&, const QString&, QString&, int)> DigitarTexto;
    std::function<int()> SelecionarCliente;
    // The adjustment dialog: true when it applied a change; its notice text.
    std::function<bool(TAlvoAjusteRestV2 AAlvo, const QString& ARotulo, QString& AMensagem)> AjustarConta;
    // The pay-by-item screen (order, title pill, customer or empty).
    std::function<void(int ACodPedido, const QString& APill, const QString& ACliente)> PagarPorItem;
    std::function<bool(int ASequencia, bool ADesconto)> AlterarItem;
    std::function<void(int ACodCliente)> SaldoCashback;
    std::function<void(const TCupomV2&)> EmitirCupom;
    // The screen's toast.
    mesa::TAvisoV2 Aviso;
    // Closes the screen with its result.
    std::function<void(bool AOk)> Fechar;
    std::function<void()> CobrirTela, DescobrirTela;
    // The cash register for receipts; default CodCaixaNFCe on the account's connection.
    std::function<int()> CaixaNFCe;
};

// One slice of the received bar.
struct TFatiaV2 {
    double Percentual = 0;
    QString Rotulo;
};

// What the screen shows after a refresh.
struct TQuadroPagamentoV2 {
    QString Pill, Subtotal;
    bool Quitada = false;
    QString EstadoTitulo;
    Currency EstadoValor, Total, Recebido, Restante, Troco;
    // What was handed (the payments' values): Recebido is that less Troco,
    // what stays against the bill.
    Currency Entregue;
    // The state block's two figures, each named for what it is:
    // "Recebido R$ 90,00" (handed) and "Troco R$ 10,00" (given back).
    QString TextoEntregue, TextoTroco;
    bool RecebidoApagado = true, TrocoApagado = true;
    double Progresso = 0;
    QList<TFatiaV2> Fatias;
    QString TextoRecebido;
    // The four value cards.
    QString RotuloTaxa;
    Currency Taxa, Acrescimo, Desconto;
    bool TaxaApagada = true, AcrescimoApagado = true, DescontoApagado = true, TotalApagado = true;
    QString SeloTaxa;
    // The payments column.
    QString InfoPagamentos;
    bool FaltaLancarVisivel = false;
    bool SugestaoVisivel = false;
    QString SugestaoForma;
    // The consumer.
    QString ConsumidorNome, ConsumidorDocumento;
    // A table's panel.
    QString ConsumoTexto, NomeMesa, SeloComissao, BotaoComissao;
    bool SeloComissaoErro = false;
    Currency Produtos, ValorPorPessoa;
    int Pessoas = 0;
    // The settled stage.
    QString SeloTroco;
    bool SeloTrocoVisivel = false;
    bool GravarHabilitado = false;
};

// One payment card.
struct TCardPagamentoV2 {
    int CodPagamentoParcial = 0;
    QString Forma, Pagador;
    TIconeFormaV2 Icone = TIconeFormaV2::ifOutro;
    Currency Valor, Troco;
    QStringList Chips;
    QString SeloTroco;  // "troco R$ 5,00" when above 0.004
};

// One payment-form card.
struct TCardFormaV2 {
    int CodForma = 0;
    QString Descricao;
    TIconeFormaV2 Icone = TIconeFormaV2::ifOutro;
    QString Tecla;  // "1".."9" for the first nine
    bool Corrente = false;
};

// Money as the screen shows it: "R$ 1.234,50".
QString Moeda(Currency AValor);

class TRegrasPagamentoRestV2 : public pagamento::IPerguntasPagamentoRest {
public:
    // AConta: the loaded account; AConsumo: the table's item list (may be null).
    TRegrasPagamentoRestV2(pagamento::TPagamentoRestV2& AConta, mesa::TDMRestauranteV2* AConsumo,
                           TAcoesPagamentoRestV2 AAcoes);
    ~TRegrasPagamentoRestV2() override;

    // Called after every change the screen must show.
    std::function<void()> Mudou;

    pagamento::TPagamentoRestV2& Conta() { return FConta; }
    bool EhMesa() const { return FConta.ContaEhMesa(); }

    // ---- Showing.
    // Resets the state, counts the forms, refreshes, goes to the form choice.
    void Mostrar(bool APorCliente = false, const QString& ACliente = {});
    // After the first paint: pay by item for the customer given to Mostrar.
    void DepoisDaPintura();
    void AtualizarTela();
    void VoltarParaForma();

    bool Resultado() const { return FResultado; }
    TPaginaPalcoV2 Pagina() const { return FPagina; }
    // The page's first control should take the focus at the next paint,
    // also when the page stays the same (F1 from a box of the side panel);
    // reading it clears it.
    bool TomarPedidoDeFoco() { return std::exchange(FPedidoDeFoco, false); }
    bool Ocupado() const { return FOcupado; }
    const TQuadroPagamentoV2& Quadro() const { return FQuadro; }
    QString TextoVoltar() const;
    bool CashbackVisivel();
    static QString DicaForma();

    // ---- Forms.
    void Filtrar(const QString& ATexto);
    const QString& Filtro() const { return FFiltro; }
    int TotalFormas() const { return FTotalFormas; }
    // "3 de 5".
    QString ContagemFiltro() const;
    QList<TCardFormaV2> Formas() const;
    // The visible form on which the list stands (1-based; 0 when none).
    int FormaCorrente() const;
    void IrParaForma(int AIndice);
    // Picks the n-th visible form (1-based); beyond the list picks nothing.
    bool EscolherForma(int AIndice);
    bool EscolherFormaCorrente();
    int CodFormaEscolhida() const { return FCodFormaEscolhida; }
    QString NomeFormaEscolhida() const { return FNomeForma; }

    // ---- The value.
    Currency Valor() const { return FValor; }
    bool Sugerido() const { return FSugerido; }
    QString RotuloValor() const { return FRotuloValor; }
    // The field's value as typed (removes the suggestion when typed by the operator).
    void ValorDigitado(Currency AValor);
    // The keypad wrote a value; "LIMPAR" clears both.
    void ValorDoTeclado(Currency AValor);
    void LimparValor();
    // Text typed in the field: false (value kept) unless it reads as a number.
    bool ValorDeTexto(const QString& ATexto);

    // ---- Payments.
    QList<TCardPagamentoV2> Pagamentos();
    void Lancar();
    void ExcluirPagamento(int ACodPagamentoParcial);
    void Gravar();
    void Voltar();

    // ---- Account actions.
    void BuscarConsumidor();
    void RemoverConsumidor();
    void AlterarPessoas(double AValor);
    bool Atualizando() const { return FAtualizando; }
    void Comissao();
    void TaxaEntrega();
    void Ajustar(TAlvoAjusteRestV2 AAlvo);
    void OpcaoItem(int ASequencia, int AQtdSubitens, bool ADesconto);
    // The complements of a chip text, blank parts left out.
    static QStringList Complementos(const QString& AChips);
    void Cashback();
    void SaldoCashback();
    void PorItem(const QString& ACliente = {});
    void Conferir();
    void CancelarMesa();
    void ImprimirPagamentos();
    void Cardapio();
    void Gaveta();

    // ---- Keys. True when the key was used or swallowed; false lets it
    // reach the focused control (letters to the filter, digits to the value).
    bool Tecla(int AKey, Qt::KeyboardModifiers AMod);

    // ---- IPerguntasPagamentoRest.
    QString PerguntarNomePagante() override;
    int EscolherCliente() override;
    bool AutorizarAcimaDoLimite(Currency AValor) override;

private:
    class TOcupado;
    void mudou();
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom = mesa::TTomAvisoV2::taSucesso);
    void irPara(TPaginaPalcoV2 APagina);
    void sugerir();
    // The change of the payment that came last (the settling one); 0 without payments.
    Currency trocoDoUltimoPagamento();
    bool confirmarMotivo(const TPedidoMotivoV2& APedido, QString& AMotivo);
    int codMesa();
    int codPedido();
    QString nomeMesa();
    QString rotuloConta();
    void recarregarConsumo();
    void reler();

    pagamento::TPagamentoRestV2& FConta;
    mesa::TDMRestauranteV2* FConsumo;
    TAcoesPagamentoRestV2 FAcoes;
    TQuadroPagamentoV2 FQuadro;

    bool FResultado = false;
    TPaginaPalcoV2 FPagina = TPaginaPalcoV2::ppForma;
    bool FPedidoDeFoco = false;
    int FCodFormaEscolhida = 0;
    QString FNomeForma;
    QString FFiltro;
    int FTotalFormas = 0;
    bool FSugerido = false;
    bool FAtualizando = false;
    bool FOcupado = false;
    bool FPorCliente = false;
    QString FClienteItens;
    Currency FValor;
    QString FRotuloValor;
    // One person's share when the value started at it (0 otherwise), and
    // whether the chosen form gives change.
    Currency FParte;
    bool FPermiteTroco = false;
};

} // namespace mesalto::pagamento_telas
