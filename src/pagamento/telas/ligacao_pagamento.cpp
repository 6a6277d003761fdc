/*
 * Connects the payment window to the rest of the program. InstalarPagamentoNoPrograma fills the
 * hooks that create and open payments, and the factory it installs builds a new context for each
 * payment from the settings, the table context and the printers. The hooks keep a reference to the
 * connection, not a copy.
 */
#include "pagamento/telas/ligacao_pagamento.h"

#include "impressao/impressores.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/funcoes_mesa_v2.h"
#include "pagamento/telas/pagamento_rest_v2_tela.h"
#include "shell/config_ini.h"
#include "shell/log.h"

#include <stdexcept>

namespace mesalto::pagamento_telas {

namespace {

// Holds no state: each call fetches the shared printers object again, so one instance can serve
// several payments.
class TImpressaoPagamentoPrograma final : public pagamento::IImpressaoPagamento {
public:
    bool TemPromissoria(const QString& Origem, int Codigo) override {
        return impressao::ImpressoresRestV3().TemPromissoria(Origem, Codigo);
    }
    void ImprimirPromissoria(const QString& Origem, int Codigo) override {
        auto& i = impressao::ImpressoresRestV3();
        // The promissory note goes to the printer configured for the table bill.
        i.ImprimirPromissoria(Origem, Codigo, i.GetImpressoraContaMesa());
    }
    void GuiaContaMesa(int CodPedido) override {
        auto& i = impressao::ImpressoresRestV3();
        i.GuiaContaMesa(CodPedido, {}, {}, i.GetImpressoraContaMesa());
    }
    void GuiaPagamentosMesa(int CodPedido) override { impressao::ImpressoresRestV3().GuiaPagamentosMesa(CodPedido); }
    // No print of a movement's tickets exists on this side yet: the rules log
    // this instead of pretending the ticket came out.
    void ImprimirCashback(int, int) override {
        throw std::runtime_error("A impressão do cashback não está disponível nesta estação.");
    }
};

} // namespace

std::shared_ptr<pagamento::IImpressaoPagamento> ImpressaoPagamentoDoPrograma() {
    return std::make_shared<TImpressaoPagamentoPrograma>();
}

pagamento::TContextoPagamentoRestV2 ContextoPagamentoDoPrograma(bd::Conexao& c) {
    pagamento::TContextoPagamentoRestV2 ctx;
    // A missing or non-numeric setting gives 0, because toInt returns 0 on failure.
    ctx.CodCaixa = shell::lerChaveIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt();
    ctx.ContextoMesa = mesa::ContextoMesaDoPrograma(c);
    // Dashboard and error log are taken from the table context, so payment and table screens
    // report to the same place.
    ctx.Dashboard = ctx.ContextoMesa.Dashboard;
    ctx.RegistrarErro = ctx.ContextoMesa.RegistrarErro;
    ctx.AbrirGaveta = [](bool manual) { mesa::AbrirGavetaV2(manual); };
    ctx.Impressao = ImpressaoPagamentoDoPrograma();
    ctx.MarcarDesempenho = [](const QString& marca) { shell::MarcarLogDesempenho(marca); };
    return ctx;
}

void InstalarPagamentoNoPrograma(bd::Conexao& c) {
    // Captured by reference: the connection must outlive these hooks. The context is built inside
    // the lambda, so a changed codcaixa takes effect at the next payment.
    FabricaPagamentoRestV2 = [&c] {
        return std::make_unique<pagamento::TPagamentoRestV2>(c, ContextoPagamentoDoPrograma(c));
    };
    InstalarTelasCupomV2([&c] { return &c; });
    // Payments opened from a table are always of type tprMesa.
    mesa::AbridorPagamentoMesaV2 = [](int ACodPedido, bool APorCliente, const QString& ACliente) {
        return AbrirPagamentoRestV2(ACodPedido, TTipoPagamentoRestV2::tprMesa, APorCliente, ACliente);
    };
}

} // namespace mesalto::pagamento_telas
