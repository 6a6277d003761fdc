#pragma once
// Rules of the V2 pay-by-item screen: the order's per-item rows grouped with
// their complements and parts (QGrupos), the marking, the value to pay, the
// received value and change, the payer, the payment, and splitting and
// reverting an item. The rows are built and split by the classic rules; the
// payment goes through the V2 rules, which link the paid rows.

#include "domain/venda/saldo_conta.h"
#include "mesa/acoes_v2.h"
#include "pagamento/conta/pagamento_legado.h"
#include "plataforma/dados/consulta.h"

#include <QList>
#include <QSet>
#include <functional>

namespace mesalto::pagamento_telas {

struct TGrupoItemV2 {
    QString Chave;
    int Raiz = 0, Parte = 1, Partes = 1;
    QString Descricao;
    double Quantidade = 0;
    Currency ValorTotal, ValorAPagar;
    bool Pago = false, AlgumPago = false, Divisao = false;
    QString Componentes, NomePagador, Cliente;
    // "+ Bacon · Queijo", or "2 × R$ 6,00"; with the part and the payers.
    QString Linha2() const;
    // "PAGO", "PARTE PAGA", "DIVIDIDO" or empty.
    QString Selo() const;
};

struct TAcoesPagamentoProdutoV2 {
    // The touch text input (title, label, text in/out, maximum) -> confirmed.
    std::function<bool(const QString&, const QString&, QString&, int)> DigitarTexto;
    // The integer question (title, text, value in/out, minimum, maximum) -> confirmed.
    std::function<bool(const QString&, const QString&, int&, int, int)> PerguntarInteiro;
    std::function<int()> SelecionarCliente;
    mesa::TAvisoV2 Aviso;
};

class TRegrasPagamentoProdutoRestV2 : public pagamento::IPerguntasPagamentoRest {
public:
    // AConta: the table's account loaded in the V2 rules; ALegado: the classic
    // rules over the order's per-item rows.
    TRegrasPagamentoProdutoRestV2(pagamento::TPagamentoRestV2& AConta, pagamento::TPagamentoLegado& ALegado,
                                  int ACodPedido, const QString& ANomeMesa, bool APorCliente, const QString& ACliente,
                                  TAcoesPagamentoProdutoV2 AAcoes);

    // Points the classic rules at the order, rebuilds its rows and balances them.
    static void PrepararItens(pagamento::TPagamentoLegado& ALegado, int ACodPedido);

    std::function<void()> Mudou;

    // Fills the forms, loads the groups, marks the customer's.
    void Mostrar();
    const QString& NomeMesa() const { return FNomeMesa; }
    const QString& PagadorSugerido() const { return FPagadorSugerido; }

    // ---- Forms.
    struct TFormaV2 {
        int Codigo = 0;
        QString Descricao, Tratamento;
    };
    const QList<TFormaV2>& Formas() const { return FFormas; }
    int FormaEscolhida() const { return FForma; }
    void EscolherForma(int ACodigo);
    bool FormaAVista() const;
    QString DicaForma() const;

    // ---- Groups and marking.
    void CarregarGrupos();
    const QList<TGrupoItemV2>& Grupos() const { return FGrupos; }
    QString ContagemItens() const;
    bool Marcado(int AIndice) const { return FMarcados.contains(AIndice); }
    // False (with the notice) for a paid group.
    bool Marcar(int AIndice, bool AMarcar);
    void DesmarcarTodos();
    void MarcarCliente();

    // ---- Summary. Every change of the marking reads the account again: what
    // is asked is never more than it owes now (another terminal may have paid).
    Currency ValorPagar() const { return FValorPagar; }
    const QString& CodigosMarcados() const { return FCodigos; }
    QString TextoMarcados() const;
    QString TextoPagar() const { return QStringLiteral("Pagar ") + moeda(FValorPagar); }
    bool PagarHabilitado() const { return FValorPagar > Currency(); }
    bool RecebidoVisivel() const { return FormaAVista() && FValorPagar > Currency(); }
    Currency Recebido() const { return FRecebido; }
    void DefinirRecebido(Currency AValor) { FRecebido = AValor; }
    bool TrocoVisivel() const { return RecebidoVisivel() && FRecebido - FValorPagar > Currency(); }
    Currency Troco() const { return FRecebido - FValorPagar; }
    // "R$" (any case) and blanks removed, "." or "," as the decimal point; 0 or more.
    static bool LerRecebido(const QString& ATexto, Currency& AValor);
    // The touch question until it parses or is cancelled.
    bool PerguntarRecebido();

    // ---- Actions.
    void Pagar();
    bool Ocupado() const { return FOcupado; }
    void Dividir(int AIndice);
    void Reverter(int AIndice);

    // ---- IPerguntasPagamentoRest.
    QString PerguntarNomePagante() override { return FNomePagador; }
    int EscolherCliente() override;
    bool AutorizarAcimaDoLimite(Currency AValor) override;

private:
    static QString moeda(Currency v);
    void resumo();
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom = mesa::TTomAvisoV2::taSucesso);
    void mudou();
    QList<int> codigosDoGrupo(int AIndice) const;

    pagamento::TPagamentoRestV2& FConta;
    pagamento::TPagamentoLegado& FLegado;
    dados::Consulta QGrupos;
    int FCodPedido;
    QString FNomeMesa;
    bool FPorCliente;
    QString FClienteItens, FPagadorSugerido, FNomePagador;
    TAcoesPagamentoProdutoV2 FAcoes;
    QList<TFormaV2> FFormas;
    int FForma = 0;
    QList<TGrupoItemV2> FGrupos;
    QSet<int> FMarcados;
    Currency FValorPagar, FRecebido;
    // The account as read when the marking last changed.
    domain::venda::TSaldoConta FSaldo;
    QString FCodigos;
    bool FOcupado = false;
};

} // namespace mesalto::pagamento_telas
