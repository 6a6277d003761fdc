#include "apps/mesalto/atendimento/atendimento.h"

#include "apps/mesalto/atendimento/servicos_classicos.h"

#include "bi_telas/tela_bi.h"
#include "crm_telas/instalar_crm.h"
#include "entrega/ligacao/ligacao_entrega.h"
#include "entrega_classica_telas/instalar.h"
#include "entrega_telas/bairro_v2_telas.h"
#include "entrega_telas/cliente_v2_telas.h"
#include "entrega_telas/dialogos_item_v2.h"
#include "entrega_telas/instalar_entrega_v2.h"
#include "mesa_classica_telas/instalar_classica.h"
#include "mesa_ligacao/ligacao_mesa.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/dlg_instalar.h"
#include "mesa_telas/dlg_reabrir_mesa.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/senha_adm_rest.h"
#include "montado_telas/wizard_montado_mesa.h"
#include "pagamento_caixa_telas/instalar_caixa.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"

namespace mesalto::programa {

entrega::TDMEntrega& InstalarAtendimento(bd::Conexao& c, TOpcoesAtendimento o) {
    // Table service: the controllers' context (sale, NFC-e, cash book,
    // dashboard), the V2 dialogs, table creation and immediate production.
    mesa::ligacao::TOpcoesMesaPrograma om;
    om.Dashboard = o.Dashboard;
    mesa::ligacao::InstalarMesaNoPrograma(c, om);
    mesa_telas::InstalarDialogosMesaV2Telas([&c] { return &c; });
    // The table screens' options and kitchen-note dialogs are the delivery screens' own.
    mesa_telas::AbridorOpcoesItemV2 = [&c](const QString& d, int grupo, int qtd, QVector<mesa::TOpcaoItemRestV2>& op) {
        return entrega_telas::TFOpcoesItemRestV2::Executar(c, d, grupo, qtd, op);
    };
    mesa_telas::AbridorObservacaoItemV2 = [&c](const QString& d, QString& texto, int maximo, int produto) {
        return entrega_telas::TFObservacaoItemRestV2::Executar(c, d, texto, maximo, produto);
    };
    // The classic window's typed-code launching, bill and item commands, and
    // the classic customer, reason and option dialogs.
    mesa_classica_telas::InstalarMesaClassica([&c] { return &c; });
    // Built-to-order items: the wizard behind the board's launches.
    montado::InstalarWizardMontadoNoPrograma(c);
    // The V2 payment behind the board's payment entry, and the receipt after a close.
    pagamento_telas::InstalarPagamentoNoPrograma(c);
    // The reopen screen's NFC-e of a closed bill.
    mesa_telas::GanchoEmitirCupomMesaV2 = [&c](int cod, const QString& pill, const QString& sit, double valor) {
        return pagamento_telas::EmitirCupomV2(c, pagamento_telas::TOrigemCupomV2::ocMesa, cod, pill, sit, valor, true) ==
               pagamento_telas::TResultadoCupomV2::rcEmitido;
    };
    entrega::ligacao::TOpcoesLigacaoEntrega oe;
    oe.Dashboard = o.Dashboard;
    auto& dmEntrega = entrega::ligacao::CriarDMEntrega(c, oe);
    // The V2 counter and delivery screens behind the delivery routines.
    entrega_telas::InstalarTelasEntregaV2(dmEntrega);
    // The classic delivery screens and the courier pickers.
    entrega_classica_telas::InstalarTelasEntregaClassica(dmEntrega);
    // The general menu's delivery tab opens the newer entry form and list.
    mesa_classica_telas::InstalarEntregaNoMenuGeral(
        [&dmEntrega](int cliente) {
            dmEntrega.CriarEntrega(cliente, QStringLiteral("ENTREGA"), false);
            dmEntrega.AbrirEntregaNova(true);
        },
        [&dmEntrega] { dmEntrega.AbrirListaEntrega(false, true); });
    // The V2 customer picker of the delivery entry and the payment screen.
    entrega_telas::InstalarSelecionarClienteV2(c);
    entrega_telas::InstalarListaBairroV2(c);
    // The supervisor prompt behind the classic screen's reports and
    // cancellations and the till's payment-method adjustment.
    static_assert(int(mesa::TCTipoUsuario::TCZerarComissao) == int(shell::TCTipoUsuario::TCZerarComissao) &&
                  int(mesa::TCTipoUsuario::TCRel_AjusteFormaPagamento) ==
                      int(shell::TCTipoUsuario::TCRel_AjusteFormaPagamento));
    shell::ServicosPrincipal().PedirLiberacaoUsuario = [](shell::TCTipoUsuario tipo) {
        const auto r = mesa_telas::PedirLiberacaoUsuario(mesa::TCTipoUsuario(int(tipo)));
        return shell::TDadosLiberacaoUsuario{r.Liberado, r.CodFuncionario, r.NomeFuncionario};
    };
    // The classic window's remaining commands and the V2 counter openers.
    InstalarServicosClassicos(c, dmEntrega);
    return dmEntrega;
}

void InstalarCaixaDoLogin(bd::Conexao& c, shell::TFLogin& login) {
    pagamento::caixa_telas::InstalarTelasCaixa(c, login.Regras().Caixa());
    mesa_telas::RegistrarComandosBaseV2();
    mesa_telas::RegistrarComandosCaixaV2({pagamento::caixa_telas::ExecutarSupervisor,
                                          pagamento::caixa_telas::ExecutarSuprimento,
                                          pagamento::caixa_telas::ExecutarSangria,
                                          pagamento::caixa_telas::ExecutarAjustarPagamentosAutorizado,
                                          pagamento::caixa_telas::ExecutarReimpressaoFechamento});
    InstalarServicosDoLogin(c, login);
}

void RegistrarComandosGerenciaV2(bd::Conexao& c) {
    auto& r = mesa_telas::RegistroComandosV2();
    r.Registrar(QStringLiteral("crm"), [] { crm_telas::ExecutarRelacionamento(); });
    r.Registrar(QStringLiteral("vozzi"), [] { crm_telas::ExecutarConexaoVozzi(); });
    // Revenue, profit, payables and the cash book: administrators only.
    r.Registrar(QStringLiteral("bi"), [&c] { bi::ChamaListaRestaurante(c); }, true);
}

} // namespace mesalto::programa
