#pragma once
// Snapshot builders of the front of house: a table order and a delivery or
// counter order read from the database and turned into one dashboard payload.
// They only read; the caller stages the payload (EnfileirarRetrato).

#include "nuvem/dashboard_movimento.h"
#include "plataforma/bd/conexao.h"

#include <QString>
#include <memory>

namespace mesalto::nuvem {

// Who and where the snapshot is taken: the logged-in employee and the
// workstation's till (0: the ordering app's till of configuracao2).
struct TContextoRetrato {
    int CodFuncionarioLogado = 0;
    int CaixaEstacao = 0;
};

// Letters and digits of the issuer's CNPJ; empty when anything fails.
QString CnpjDoEmitente(bd::Conexao& conn);
// The till's receiving terminal, else "CAIXA<n>", or "SEM_IMEI" without a till.
QString ImeiDoCaixa(bd::Conexao& conn, int codCaixa);

// Throws std::runtime_error "Pedido da mesa nao localizado para dashboard".
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoMesa(bd::Conexao& conn, int CodMesa, int CodPedido,
                                                              const QString& Operacao,
                                                              const TContextoRetrato& ctx = {});
// Throws std::runtime_error "Entrega nao localizada para dashboard".
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoEntrega(bd::Conexao& conn, int CodEntrega,
                                                                 const QString& Operacao,
                                                                 const TContextoRetrato& ctx = {});

// A PDV sale's status in its canonical form ("FECHADO" -> "Fechado",
// "CONTINGENCIA" -> "Contingência", ...); other texts trimmed.
QString NormalizarStatusPdv(const QString& status);
// Throws std::runtime_error "Venda PDV nao localizada para dashboard".
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoVendaPdv(bd::Conexao& conn, int CodVenda,
                                                                  const QString& Operacao, const QString& Tipo,
                                                                  const TContextoRetrato& ctx = {});

// A back-office document ("VENDA" or "PEDIDO") read from the back-office
// views on `conn`; null when the code is not above 0, the trimmed CNPJ is
// empty or the views hold no such document.
std::unique_ptr<TDashboardMovimentoPayload> MontarRetratoRetaguarda(bd::Conexao& conn, const QString& Cnpj,
                                                                    const QString& Documento, int Codigo);

} // namespace mesalto::nuvem
