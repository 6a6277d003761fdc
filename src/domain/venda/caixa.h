#pragma once
// Partial payments of a table order or a delivery (may the account take one
// more, and with what change) and the cash book they post to.
//
// The cash book's running balance is kept under one transaction-level advisory
// lock: two terminals posting at once both land with correct balances, an
// entry posted again replaces its value (later balances move by the
// difference) and a deleted entry takes its value out of the later balances.

#include "domain/entidades/entrega.h"
#include "domain/entidades/venda.h"
#include "orm/entidade.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain::venda {

#define PROPS_TLIVROCAIXA(P) \
    P(int, Codlivrocaixa, Campo("codlivrocaixa", "", ""), PKPg, AutoIncPG) \
    P(QString, Tipo, Campo("tipo", "", ""), FormatField(1, 0)) \
    P(QDate, Datalancamento, Campo("datalancamento", "", "")) \
    P(double, Valor, Campo("valor", "", "")) \
    P(QString, Descricao, Campo("descricao", "", ""), FormatField(100, 0)) \
    P(double, Saldoacumulado, Campo("saldoacumulado", "", "")) \
    P(double, Valorsaldo, Campo("valorsaldo", "", "")) \
    P(int, Codplanoconta, Campo("codplanoconta", "", "")) \
    P(int, Codpagamentoparcial, Campo("codpagamentoparcial", "", ""), FKPg) \
    P(int, Codpedido, Campo("codpedido", "", ""), FKPg) \
    P(int, Codentrega, Campo("codentrega", "", ""), FKPg) \
    P(int, CodPgtoMovimentoEcf, Campo("codpgtomovimentoecf", "", ""), FKPg) \
    P(int, CodPedidoVenda, Campo("codpedidovenda", "", ""), FKPg) \
    P(int, CodPgtoPedidoVenda, Campo("codpgtopedidovenda", "", ""), FKPg) \
    P(int, CodVenda, Campo("codvenda", "", ""), FKPg) \
    P(int, CodCliente, Campo("codcliente", "", ""), FKPg) \
    P(int, CodContasaReceber, Campo("codcontasareceber", "", ""), FKPg) \
    P(int, Codnfcom, Campo("codnfcom", "", ""), FKPg)

// One cash-book entry.
class TLivroCaixa : public orm::TqvEntidade {
    QV_ENTIDADE(TLivroCaixa, PROPS_TLIVROCAIXA, Tabela("livrocaixa", "", "l"))
};

class TController_PagamentoParcial {
public:
    explicit TController_PagamentoParcial(bd::Conexao& c) : m_c(c) {}

    orm::ListaEntidades<TPagamentoParcial> ListarPorEntrega(int CodEntrega);
    // The same payments with only their form, description, value and change
    // read (the delivery's payment summary).
    orm::ListaEntidades<TPagamentoParcial> ListarResumoEntrega(int CodEntrega);
    orm::ListaEntidades<TPagamentoParcial> ListarPorPedido(int CodPedido);
    // The payment, or a new empty one.
    std::unique_ptr<TPagamentoParcial> Buscar(int CodPagamento);
    void Salvar(TPagamentoParcial& Pagamento);
    // False for no code, and for an order and a delivery that differ.
    static bool ResolverConta(int CodPedido, int CodEntrega, bool& EhEntrega, int& CodConta);
    double ValorTotalConta(bool EhEntrega, int CodConta);
    double TotalPago(bool EhEntrega, int CodConta, int CodPagamentoIgnorar);
    bool ValidarNovoPagamento(bool EhEntrega, int CodConta, int CodPagamentoIgnorar, int CodFormaPagamento,
                              double Valor, double& Troco, QString& Mensagem);
    // Refuses an order code and a delivery code that name different accounts.
    bool PodeIncluir(int CodPedido, int CodEntrega, int CodPagamentoIgnorar, int CodFormaPagamento, double Valor,
                     double& Troco, QString& Mensagem);

    // The till movement a new payment lands in, read under a share lock of
    // the till's caixa row that lasts to the end of the caller's transaction:
    // an opening or a close (which lock the row for update) waits for the
    // payment, and a payment after a close reads the till as closed. A
    // supervised till without an open movement takes no payment: false, and
    // Recusa says so. Movimento is 0 when the till has none (unsupervised).
    static bool MovimentoDoPagamento(bd::Conexao& c, int CodCaixa, int& Movimento, QString& Recusa);
    // The same reading as a statement's CTE "mov_caixa" (columns supervisionado,
    // movimento; parameter :caixa), for a payment's insert that takes its
    // movement in the statement itself: a row is inserted only from
    // "mov_caixa where" + SqlPodePagar().
    static QString SqlMovimentoDoPagamento();
    static QString SqlPodePagar();
    static constexpr const char* MensagemCaixaFechado =
        "Abra o operador!\r\nO caixa não tem movimento aberto (foi fechado em outro terminal?): o pagamento não "
        "foi lançado.";

    static constexpr const char* MensagemContaPaga =
        "Esta conta ja esta totalmente paga. Confira os pagamentos lancados antes de incluir outro.";
    static constexpr const char* MensagemContasConflitantes =
        "O pagamento informa um pedido de mesa e uma entrega diferentes. Confira a conta antes de incluir o "
        "pagamento.";

private:
    bd::Conexao& m_c;
};

class TController_LivroCaixa {
public:
    explicit TController_LivroCaixa(bd::Conexao& c) : m_c(c) {}

    void ExcluirPorEntrega(int CodEntrega);
    void ExcluirPorPedido(int CodPedido);
    void ExcluirPorPagamentoParcial(int CodPagamento);
    void ExcluirPorPagamentoVenda(int CodPgtoVenda);
    // Balance after the last entry; 0 for an empty book.
    double UltimoSaldo();
    // Origin "MESA", "ENTREGA", "BALCAO", "ENTREGA_APP" or any other text.
    void LancarPagamentoParcial(int CodPagamento, const QString& Origem, const QString& Complemento);
    // What the entry of a payment of that origin says and links (the order
    // for "MESA", the delivery for the others); false for an origin the
    // book does not name, whose new entry has no description and no link.
    struct TEntradaPagamento {
        QString Descricao;
        int CodPedido = 0;
        int CodEntrega = 0;
    };
    static bool EntradaDePagamento(const QString& Origem, const QString& Complemento, int CodPedido, int CodEntrega,
                                   const QString& DescFormaPgto, TEntradaPagamento& Entrada);
    // The book's balance before a new entry, from inside the statement that
    // writes it: the expression waits for the book's lock, then reads the
    // last entry afresh (the database function of the same name), so a
    // payment's insert can post it without statements of its own.
    static QString SqlSaldoSobTrava();
    void LancarPagamentosEntrega(int CodEntrega, const QString& Origem);
    void LancarPagamentosPedido(int CodPedido, const QString& Complemento);
    void RevincularPagamentoVenda(int CodPgtoNovo, int CodPgtoAntigo, int CodVenda);
    void DesvincularPagamentoVenda(const TPgtoVenda& Pagamento);
    // A till supply (Entrada) or withdrawal, tied to its operadordecaixa row;
    // joins the caller's transaction. Answers the entry's code.
    int LancarOperacaoCaixa(int CodOperadorDeCaixa, bool Entrada, double Valor, const QString& Descricao,
                            int CodPlanoConta, int CodMovimento);

private:
    void excluir(const char* coluna, int codigo);
    bd::Conexao& m_c;
};

} // namespace mesalto::domain::venda
