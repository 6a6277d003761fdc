/*
 * Fills the hooks through which the delivery rules, the order board and the payment code open
 * screens, so those callers need no direct call to a dialog. A single function, run at start-up,
 * assigns a lambda to every hook; nothing is opened until a caller invokes one. The lambdas share
 * the delivery module and its connection through captured pointers. Two function-local statics
 * serve as long-lived adapters for the options picker and the item change dialog.
 */
#include "entrega_telas/instalar_entrega_v2.h"

#include "domain/venda/estruturado.h"
#include "entrega/delivery_rest_v2_quadro.h"
#include "entrega/dm_entrega.h"
#include "entrega/impressao_importada.h"
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega_telas/despachar_varios_v2.h"
#include "entrega_telas/detalhe_pedido_v2.h"
#include "entrega_telas/pendencias_vinculo_v2.h"
#include "entrega_telas/dialogos_item_v2.h"
#include "entrega_telas/fechar_lote_v2.h"
#include "entrega_telas/fila_entrega_v2.h"
#include "entrega_telas/importar_pedido_v2.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "entrega_telas/quadro_delivery_v2.h"
#include "mesa/busca_lancamento_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/dialogos_legado.h"
#include "mesa/lancamento_v2.h"
#include "shell/config_ini.h"
#include "impressao/guia_entrega.h"
#include "impressao/impressores.h"
#include "integracao/loja.h"
#include "mesa_telas/alterar_item_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/item_entrega_v2.h"
#include "montado/wizard_montado_venda.h"
#include "montado_telas/wizard_montado_entrega.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

namespace mesalto::entrega_telas {

namespace {

// Adapter that lets code knowing just the mesa interface reach the delivery options dialog. It
// adds the connection to the arguments and passes the dialog's answer back unchanged; AOpcoes
// carries the chosen options out by reference.
class TOpcoesItemV2 : public mesa::IOpcoesItemV2 {
public:
    explicit TOpcoesItemV2(bd::Conexao& c) : FConexao(c) {}
    bool Escolher(const QString& ADescricao, int ACodGrupo, int AQtdOpcoes, QVector<mesa::TOpcaoItemRestV2>& AOpcoes) override {
        return TFOpcoesItemRestV2::Executar(FConexao, ADescricao, ACodGrupo, AQtdOpcoes, AOpcoes);
    }

private:
    // Held by reference, so the connection must outlive this object, which InstalarTelasEntregaV2
    // keeps as a static.
    bd::Conexao& FConexao;
};

} // namespace

void InstalarTelasEntregaV2(entrega::TDMEntrega& ADM) {
    // The lambdas below copy these pointers. They run long after this function has returned, so
    // they depend on ADM and its connection staying alive, not on any local of this call.
    auto* dm = &ADM;
    bd::Conexao* c = &ADM.Conexao();
    // Static because its address is handed out below and used after this function ends. It is
    // built on the first call and keeps that call's connection.
    static TOpcoesItemV2 opcoes(*c);
    // Also static, which lets the item change lambda at the end use it without capturing it.
    static mesa_telas::TItemEntregaV2 itemEntrega(ADM, *c);
    // The one built-to-order door for deliveries: price stored as the wizard showed it.
    montado::InstalarWizardMontadoNaEntrega(ADM);
    ADM.Portas.AbrirPagamentoV2 = [](int cod) {
        return pagamento_telas::AbrirPagamentoRestV2(cod, pagamento::TTipoPagamentoRestV2::tprEntrega);
    };
    // The second flag is ignored. The first one decides the text given to the list: BALCAO for the
    // counter, otherwise an empty string.
    ADM.Portas.Telas.ListaEntrega = [dm](bool balcao, bool) {
        TFListaEntregaBalcaoRestV2::Executar(*dm, balcao ? QStringLiteral("BALCAO") : QString());
    };
    mesa::DefinirOpcoesItemV2(&opcoes);
    // The board's own-order steps (cancel, reopen, close, courier) run on the program's module.
    entrega::DMEntregaDoQuadroV2 = [dm] { return dm; };
    entrega::AbridorLancamentoEntregaV2 = [dm](int cod) { return TFLancamentoEntregaRestV2::Executar(*dm, cod); };
    entrega::AbridorFecharEmLoteV2 = [dm] { return TFFecharEmLoteRestV2::Executar(*dm); };
    // True just for rcEmitido; any other result of the receipt dialog reaches the caller as false.
    entrega::AbridorCupomEntregaV2 = [c](int cod, const QString& rotulo, double total) {
        return pagamento_telas::EmitirCupomV2(*c, pagamento_telas::TOrigemCupomV2::ocEntrega, cod, rotulo, QString(), total,
                                              true) == pagamento_telas::TResultadoCupomV2::rcEmitido;
    };
    entrega::AbridorOpcoesItemEntregaV2 = [c](const QString& nome, int grupo, int qtd, QVector<mesa::TOpcaoItemRestV2>& o) {
        return TFOpcoesItemRestV2::Executar(*c, nome, grupo, qtd, o);
    };
    entrega::AbridorAcrescimoEntregaV2 = [c](const QString& nome, QVector<entrega::TAcrescimoEscolhidoRest>& e) {
        return TFAcrescimoEntregaRestV2::Executar(*c, nome, e);
    };
    entrega::AbridorImportarPedidoV2 = [c](int cod, int cliente) { return TFImportarPedidoRestV2::Executar(*c, cod, cliente); };
    // The text argument is not used. The payment picker's hook is looked up at the moment of the
    // call, so it may be filled after this one; while it is empty the answer is 0, meaning no
    // customer.
    entrega::AbridorSelecionarClienteEntregaV2 = [](const QString&) {
        return pagamento_telas::AbridorSelecionarClienteV2 ? pagamento_telas::AbridorSelecionarClienteV2() : 0;
    };
    // The V2 screen's delivery page and what its buttons open.
    InstalarQuadroDeliveryV2(*c);
    // Here the non-counter case is spelled ENTREGA, unlike the list openers, which pass an empty
    // string for it.
    AbridorNovoPedidoQuadroV2 = [dm](bool balcao) {
        entrega::NovoPedidoEntregaV2(*dm, balcao ? QStringLiteral("BALCAO") : QStringLiteral("ENTREGA"), false);
    };
    AbridorDespacharVariosV2 = [c] { return TFDespacharVariosRestV2::Executar(*c); };
    entrega::AbridorDetalhePedidoV2 = [c](int cod) { return TFDetalhePedidoRestV2::ExecutarPedido(*c, cod); };
    AbridorEntregaInternaV2 = [c](int cod, const QString& numero) {
        TFDetalhePedidoRestV2::ExecutarEntregaInterna(*c, cod, numero);
    };
    // The texts are turned back into pending entries first. The dialog receives a pointer to this
    // local, which is valid just until Mostrar returns.
    entrega::AbridorPendenciasVinculoV2 = [](const QStringList& linhas, const QString& mensagem) {
        const integracao::TPendencias p = PendenciasDosTextos(linhas);
        return TFPendenciasVinculoRestV2::Mostrar(&p, mensagem);
    };
    // The platform's cancellation reasons go through the one reason picker of the table dialogs.
    entrega::AbridorSelecionarMotivoCancelamentoV2 = [](const QStringList& motivos, QString& codigo, QString& descricao) {
        // The dialogs are asked for at call time. Without them the result is false and codigo and
        // descricao stay as the caller set them.
        auto* d = mesa::DialogosLegadoRest();
        return d && d->EscolherMotivoCancelamento(motivos, codigo, descricao);
    };
    entrega::CaixaDaEstacaoV2 = [c] { return CaixaDaEstacao(*c); };
    entrega::ImprimirEntregaImportadaV2 = [c](int loja, int pedido, int cod) {
        // A pointer is used because a reference could not be declared before the try and bound
        // inside it. A logic_error from the accessor ends the job quietly, before the store is
        // read; other exceptions still reach the caller.
        impressao::TImpressoresRestV3* u = nullptr;
        try {
            u = &impressao::ImpressoresRestV3();
        } catch (const std::logic_error&) {
            return; // no print unit in this program
        }
        // The local l owns the store record for as long as the print call uses the raw pointer
        // taken from it.
        const auto l = integracao::TController_IntegracaoDeliveryLoja(*c).Get(loja);
        entrega::ImprimirEntregaImportada(*u, l.get(), pedido, cod, entrega::TOrigemImpressaoDelivery::oidPainel);
    };
    entrega::ZerarSequenciaDiariaV2 = [dm] { dm->ZerarSequenciaDiaria(); };
    AbridorCaixaQuadroV2 = [] { mesa_telas::RegistroComandosV2().Executar(QStringLiteral("caixa")); };
    ImprimirGuiaEntregaV2 = [](int cod) { impressao::ImprimirGuiaEntrega(impressao::ImpressoresRestV3(), cod); };
    AbridorPedidosDoDiaV2 = [dm] { TFListaEntregaBalcaoRestV2::Executar(*dm, QString()); };
    // Answers true whether the order was closed or the screen was merely left, since the result of
    // Executar is dropped.
    AbridorAlterarPedidoQuadroV2 = [dm](int cod) {
        TFLancamentoEntregaRestV2::Executar(*dm, cod);
        return true;
    };
    entrega::AbridorAlterarItemEntregaV2 = [c](int seq, const QString& unidade, bool fracionavel) {
        // Created the first time an item is changed and reused afterwards, so start-up does not
        // pay for it. The dialog opens in quantity mode, and itemEntrega is what ties it to
        // delivery items.
        static auto controlador = mesa::CriarControllerMesa(*c);
        return mesa_telas::TFAlterarItemRestV2::Executar(controlador.get(), &itemEntrega, seq,
                                                         mesa::TModoAlterarItemV2::maQuantidade, unidade, fracionavel,
                                                         mesa::TOrigemItemV2::oiEntrega);
    };
}

} // namespace mesalto::entrega_telas
