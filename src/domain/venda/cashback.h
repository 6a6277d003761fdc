#pragma once
// Cashback: accrual on closed bills, the spendable balance, redemption drawn
// from the accumulations that expire first. The remaining value of each
// accumulation is kept by the database from its detail rows.
//
// Accrual and redemption are each one transaction; a redemption locks the
// customer's open accumulations, so two terminals cannot spend one balance
// twice, and a shortfall leaves nothing behind.

#include "orm/entidade.h"
#include "plataforma/bd/conexao.h"

#include <QDate>
#include <QDateTime>
#include <memory>

namespace mesalto::domain::venda {

#define PROPS_TCASHBACKACUMULADO(P) \
    P(int, Id, Campo("id", "", "ca"), PKPg, AutoIncPG) \
    P(int, Codcliente, Campo("codcliente", "", "ca"), FKPg) \
    P(QString, Origem, Campo("origem", "", "ca")) \
    P(int, CodMovimento, Campo("codmovimento", "", "ca"), FKPg) \
    P(int, CodOperacao, Campo("codoperacao", "", "ca"), FKPg) \
    P(int, Codformapagamento, Campo("codformapagamento", "", "ca"), FKPg) \
    P(double, Valoroperacao, Campo("valoroperacao", "", "ca")) \
    P(double, Porcentagem, Campo("porcentagem", "", "ca")) \
    P(double, Valor_original, Campo("valor_original", "", "ca")) \
    P(double, Valor, Campo("valor", "", "ca")) \
    P(QDateTime, Data, Campo("data", "", "ca")) \
    P(orm::NDate, Data_validade, Campo("data_validade", "", "ca"))

#define PROPS_TCASHBACKUTILIZADO(P) \
    P(int, Id, Campo("id", "", "cu"), PKPg, AutoIncPG) \
    P(int, Codcliente, Campo("codcliente", "", "cu"), FKPg) \
    P(QString, Origem, Campo("origem", "", "cu"), FormatField(0, 0)) \
    P(int, Codmovimento, Campo("codmovimento", "", "cu")) \
    P(int, Codoperacao, Campo("codoperacao", "", "cu")) \
    P(int, Codformapagamento, Campo("codformapagamento", "", "cu"), FKPg) \
    P(double, Valor_total_utilizado, Campo("valor_total_utilizado", "", "cu")) \
    P(QDateTime, Datahora, Campo("datahora", "", "cu"))

#define PROPS_TCASHBACKUTILIZADODETALHE(P) \
    P(int, Id, Campo("id", "", "cud"), PKPg, AutoIncPG) \
    P(int, Id_utilizado, Campo("id_utilizado", "", "cud"), FKPg) \
    P(int, Id_acumulado, Campo("id_acumulado", "", "cud"), FKPg) \
    P(double, Valor, Campo("valor", "", "cud"))

#define PROPS_TVOPERACAOCASHBACK(P) \
    P(QString, Operacao, Campo("operacao", "", "vo"), FormatField(20, 0)) \
    P(int, CodFormaPagamento, Campo("codformapagamento", "", "vo")) \
    P(int, CodCliente, Campo("codcliente", "", "vo")) \
    P(int, Codmovimento, Campo("codmovimento", "", "vo")) \
    P(QString, Numerooperacao, Campo("numerooperacao", "", "vo"), FormatField(20, 0)) \
    P(QString, Caixa, Campo("caixa", "", "vo")) \
    P(QDate, Dataoperacao, Campo("dataoperacao", "", "vo")) \
    P(int, Codoperacao, Campo("codoperacao", "", "vo")) \
    P(QString, Formapagamento, Campo("formapagamento", "", "vo"), FormatField(40, 0)) \
    P(double, Cashback, Campo("cashback", "", "vo")) \
    P(double, Valoroperacao, Campo("valoroperacao", "", "vo")) \
    P(bool, UtilizarCashback, Campo("utilizarcashback", "", "vo"))

#define PROPS_TVCASHBACKSALDO(P) \
    P(int, Codcliente, Campo("codcliente", "", "cs")) \
    P(double, Acumulado, Campo("acumulado", "", "cs")) \
    P(double, Utilizado, Campo("utilizado", "", "cs")) \
    P(double, Disponivel_total, Campo("disponivel_total", "", "cs")) \
    P(double, Disponivel_dia, Campo("disponivel_dia", "", "cs"))

// What one payment earned.
class TCashbackAcumulado : public orm::TqvEntidade {
    QV_ENTIDADE(TCashbackAcumulado, PROPS_TCASHBACKACUMULADO, Tabela("cashback_acumulado", "", "ca"))
};
// What one cashback payment spent.
class TCashbackUtilizado : public orm::TqvEntidade {
    QV_ENTIDADE(TCashbackUtilizado, PROPS_TCASHBACKUTILIZADO, Tabela("cashback_utilizado", "", "cu"))
};
// The share of a spend taken from one accumulation.
class TCashbackUtilizadoDetalhe : public orm::TqvEntidade {
    QV_ENTIDADE(TCashbackUtilizadoDetalhe, PROPS_TCASHBACKUTILIZADODETALHE,
                Tabela("cashback_utilizado_detalhe", "", "cud"))
};
// One payment of a movement as the accrual sees it.
class TVOperacaoCashback : public orm::TqvEntidade {
    QV_ENTIDADE(TVOperacaoCashback, PROPS_TVOPERACAOCASHBACK, Tabela("voperacaocashback", "", "vo"))
};
// A customer's balance.
class TVCashback_Saldo : public orm::TqvEntidade {
    QV_ENTIDADE(TVCashback_Saldo, PROPS_TVCASHBACKSALDO, Tabela("vcashback_saldo", "", "cs"))
};

// Origin of a money movement: 0 MESA, 1 ENTREGA, 2 BALCAO, 3 VENDA, 4 PEDIDO.
QString TipoVendaParaTexto(int Origem);

class TController_Cashback {
public:
    explicit TController_Cashback(bd::Conexao& c) : m_c(c) {}

    bool Habilitado(int Origem);
    double ValorMaximoUtilizavel(int CodCliente, double ValorCompra);
    // Throws std::runtime_error "Saldo de cashback insuficiente." when the
    // customer's valid accumulations do not cover the value; nothing stays.
    bool Utilizar(int CodCliente, int CodMovimento, int CodOperacao, int CodFormaPagamento, int Origem, double Valor);
    // Replaces the movement's accrual. Accumulations already drawn upon are
    // kept: their original value becomes the new accrual of the same payment
    // (never below what was spent), or what was spent when the payment no
    // longer earns; the untouched ones are deleted and written again.
    void AcumularMovimento(int CodMovimento, int Origem);
    double AcumularOperacao(const TVOperacaoCashback& Operacao, int Origem);

    std::unique_ptr<TVCashback_Saldo> Saldo(int CodCliente);
    // valor > 0, valid today or without validity; soonest expiry first, then newest.
    orm::ListaEntidades<TCashbackAcumulado> ListarDisponiveis(int CodCliente, bool Travar = false);
    orm::ListaEntidades<TVOperacaoCashback> ListarElegiveis(int CodMovimento, const QString& Origem);

    static constexpr const char* MensagemSaldoInsuficiente = "Saldo de cashback insuficiente.";

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain::venda
