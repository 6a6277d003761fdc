#pragma once
// What the classic payment windows do with their keys and fields, over the
// classic payment rules: the payment window (the value typed, Enter in the
// method selector, the leave of the surcharge, discount, fee and total
// fields with their permissions and limits, "Excluir Todos") and the
// pay-by-item window (marked sum, cash and change, "Pagar", split and
// revert). The windows only bind these classes.

#include "pagamento/conta/pagamento_legado.h"

#include <QString>
#include <functional>

namespace mesalto::pagamento_telas {

enum class TCampoAjusteLegado { caAcrescimo, caDesconto, caTaxa, caTotal };

struct TAcoesTelaPagamentoLegado {
    // The classic message window.
    std::function<void(const QString&)> Mensagem;
    // The supervisor's TCDescontoAcrescimo permission.
    std::function<bool()> PermissaoDescontoAcrescimo;
    std::function<void()> FocarForma, FocarGravar;
    // F8: the payments grid's pop-up menu; F9: the customer search.
    std::function<void()> MenuPagamentos, ConsultarCliente;
    // F3 and F6: the bill and the payments guide of the order.
    std::function<void(int ACodPedido)> ImprimirConta, ImprimirPagamentos;
    // The cancel button: result false and close.
    std::function<void()> Cancelar;
    // Runs the work inside the loading window.
    std::function<void(const std::function<void()>&)> Carregando;
};

class TRegrasTelaPagamentoLegado {
public:
    TRegrasTelaPagamentoLegado(pagamento::TPagamentoLegado& ARegras, TAcoesTelaPagamentoLegado AAcoes);

    pagamento::TPagamentoLegado& Regras() { return FRegras; }
    // On showing; errors are ignored (as the window shows what it can).
    void Mostrar();
    // The legend lines of cashback are shown only when cashback is on.
    bool LegendaCashback();

    // True when the key was the window's.
    bool Tecla(int AKey, Qt::KeyboardModifiers AMod);

    // Enter in the value field with the method chosen; answers the value
    // the field shows afterwards.
    Currency EnterValor(Currency AValor, int ACodForma);
    // Enter in the method selector: the value to suggest (AValor when not 0).
    Currency EnterForma(Currency AValor);
    // Where the focus goes after the value (Gravar once settled).
    void MoverFoco();

    // The stored values of the account the adjustment fields show.
    void DefinirGuardados(Currency ATaxa, Currency AAcrescimo, Currency ADesconto, Currency ATotal);
    Currency Guardado(TCampoAjusteLegado ACampo) const;
    // Leaving a field with its typed value: false when the field must show
    // the stored value again (nothing saved).
    bool SairAjuste(TCampoAjusteLegado ACampo, Currency AValor);

    // A typed amount that is not one (letters, a stray sign): says so; a
    // negative adjustment is refused too (it would bypass the permissions).
    void AvisarValorInvalido();
    void AvisarValorNegativo();

    void ExcluirSelecionado(int ACodPagamentoParcial);
    void ExcluirTodos();

    bool TemPagamento();
    Currency Restante();
    // Net of the change given, as every screen and paper counts it.
    Currency TotalRecebido();

private:
    bool ligado(const char* AColuna);
    void carregando(const std::function<void()>& f);

    pagamento::TPagamentoLegado& FRegras;
    TAcoesTelaPagamentoLegado FAcoes;
    Currency FTaxa, FAcrescimo, FDesconto, FTotal;
};

// The classic pay-by-item window's state.
struct TAcoesTelaPagamentoProdutoLegado {
    std::function<void(const QString&)> Mensagem;
    std::function<bool(const QString&)> Confirmar;
    // ObterCampo: a typed text; false when abandoned.
    std::function<bool(const QString& ATitulo, const QString& ARotulo, QString& ATexto)> ObterCampo;
    // The classic payment window's selector: read and set.
    std::function<int()> FormaDaTelaPagamento;
    std::function<void(int)> DefinirFormaDaTelaPagamento;
};

class TRegrasTelaPagamentoProdutoLegado {
public:
    TRegrasTelaPagamentoProdutoLegado(pagamento::TPagamentoLegado& ARegras, TAcoesTelaPagamentoProdutoLegado AAcoes);

    void Mostrar();
    // After a row's mark changed.
    void MarcadorMudou();
    // The method chosen (0 or less: the first of the list).
    void FormaMudou(int ACodForma);
    int CodForma() const { return FCodForma; }
    void DigitarDinheiro(Currency AValor);
    void Pagar();
    void Dividir();
    void Reverter();

    Currency ValorPagar() const { return FValorPagar; }
    Currency TotalVenda() const { return FTotalVenda; }
    QString TextoTotal() const;
    bool DinheiroVisivel() const { return FDinheiroVisivel; }
    Currency Dinheiro() const { return FDinheiro; }
    bool TrocoVisivel() const { return FTrocoVisivel; }
    Currency Troco() const { return FTroco; }
    QString GetCodigoAtualizar();

private:
    void atualizarDinheiro();

    pagamento::TPagamentoLegado& FRegras;
    TAcoesTelaPagamentoProdutoLegado FAcoes;
    Currency FValorPagar, FTotalVenda, FDinheiro, FTroco;
    // The account as read when the marks last changed.
    domain::venda::TSaldoConta FSaldo;
    bool FDinheiroVisivel = false, FTrocoVisivel = false;
    int FCodForma = 0;
};

// Money of the classic windows: "R$ 1.234,50".
QString MoedaLegado(Currency AValor);

} // namespace mesalto::pagamento_telas
