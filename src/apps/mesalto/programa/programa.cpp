// What Mesalto installs at start, in the order it runs, so that the tests of
// the assembled program make the same calls.
#include "apps/mesalto/programa/programa.h"

#include "controles/foundation/espera_banco.h"
#include "shell/teclas_da_espera.h"
#include "controles/foundation/texto_simples.h"
#include "controles/cards/edit.h"
#include "controles/cards/pecas_dialogo.h"
#include "controles/cards/teclado_alfa.h"
#include "apps/mesalto/atendimento/atendimento.h"
#include "bi_telas/tela_bi.h"
#include "cadastro_financeiro_telas/financeiro_telas.h"
#include "cardapio_telas/configuracao_cardapio.h"
#include "crm/motor.h"
#include "crm/restaurante.h"
#include "crm_telas/instalar_crm.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "entrega/ligacao/ligacao_entrega.h"
#include "entrega_classica_telas/instalar.h"
#include "entrega_telas/dialogos_item_v2.h"
#include "entrega_telas/bairro_v2_telas.h"
#include "entrega_telas/cliente_v2_telas.h"
#include "entrega_telas/cliente_cadastro_telas.h"
#include "entrega_telas/configuracao_geral_v2_telas.h"
#include "entrega_telas/instalar_entrega_v2.h"
#include "entrega_telas/manutencao_cardapio_telas.h"
#include "impressao/impressores.h"
#include "impressao_telas/escolher_impressoras.h"
#include "impressao_telas/instalar_telas.h"
#include "impressao_telas/selecionar_impressora.h"
#include "integracao_ligacao/ligacao_integracao.h"
#include "mesa_telas/dlg_cardapio.h"
#include "mesa_telas/dlg_instalar.h"
#include "mesa_telas/dlg_reabrir_mesa.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/senha_adm_rest.h"
#include "mesa_telas/tela_principal_v2.h"
#include "mesa_ligacao/ligacao_mesa.h"
#include "mesa_classica_telas/instalar_classica.h"
#include "montado_telas/wizard_montado_mesa.h"
#include "nuvem/atualizador.h"
#include "shell/segredos.h"
#include "nuvem/dashboard_programa.h"
#include "nuvem/dashboard_sync.h"
#include "nuvem/verificar_atualizacao.h"
#include "plataforma/erros/erro_operador.h"
#include "pagamento/caixa/email_fechamento.h"
#include "pagamento_caixa_telas/instalar_caixa.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/pagamento_legado_tela.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"
#include "relatorios/email_relatorios.h"
#include "relatorios_telas/fechamento_telas.h"
#include "relatorio_usuario/servicos.h"
#include "relatorio_usuario_telas/ordenacao_telas.h"
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/saldo_cashback.h"
#include "cadastro/historico.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/grid.h"
#include "mesa/acoes_v2.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/gaveta/gaveta.h"
#include "shell/log.h"
#include "shell/obter_campo.h"
#include "shell/foco_janelas.h"
#include "shell/dispositivos/instalar_dispositivos.h"
#include "shell/dm_conexao.h"
#include "shell/inicio.h"
#include "shell/login/login.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"
#include "shell/programa.h"
#include "shell_principal/principal.h"
#include "shell_principal/sugestao_cadastro.h"

#include <QApplication>

namespace mesalto::programa {

void PrepararPrograma() {
    QApplication::setApplicationName(QStringLiteral("Vianor Comanda"));
    // This build's version values (what the update API compares).
    nuvem::DefinirInfoDoPrograma({{QStringLiteral("CompanyName"), QStringLiteral("Quorvel")},
                                  {QStringLiteral("FileDescription"), QStringLiteral("Mesalto")},
                                  {QStringLiteral("InternalName"), QStringLiteral("Mesalto")},
                                  {QStringLiteral("ProductName"), QStringLiteral("Mesalto")},
                                  {QStringLiteral("FileVersion"), QStringLiteral("400.0.0.0")}});
    QApplication::setApplicationVersion(nuvem::VersaoDoExecutavel());
    shell::instalarExibicaoAvisoPadrao();
    // The full text behind an operator's error sentence goes to the error log.
    erros::GravadorErroOperador = [](const QString& rotina, const QString& texto) { shell::GravarLog(rotina, texto); };
    // Secrets in the database are sealed with this installation's key.
    shell::InstalarSegredosOrm();
    // The keyboard back to the screen in front when a window closes.
    shell::InstalarRetornoDeFoco();
    crm::RegistrarRestaurante();
    // The customer-relationship panel and the Vozzi connection form.
    crm_telas::InstalarTelasCrm();
    // Dashboard sync: started after every login, snapshots taken by the
    // logged-in employee at this workstation's till.
    nuvem::LigarContextoRetratoDoPrograma();
    controles::RegistrarTecladoAlfa();
    controles::RegistrarEditC();
    controles::RegistrarPecasDeDialogoCards();
    // A statement the screen waits for shows the wait sign after a second.
    controles::InstalarSinalDeEsperaDoBanco();
    // ... and the keys typed meanwhile reach their field before a notice opens.
    shell::DefinirEntregaDeTeclas(controles::EntregarTeclasDaEspera);
    // Names from the database show as written, markup and all.
    controles::InstalarTextoSimplesNosRotulos();
}

bool ConectarPrograma() {
    // The cached settings reader answers from the connection data module.
    domain::TcConfiguracaoRestV2::DefinirConexaoPadrao(&shell::ConexaoDMConexao);
    if (!shell::ConectarBancoComRetentativa(QStringLiteral("Mesalto")))
        return false;
    const auto r = nuvem::VerificarAtualizacao(QStringLiteral("Mesalto"));
    shell::avisarInicio(QStringLiteral("banco na versão %1").arg(r.versaoFinal));
    // After the upgrade: the installation's key, and the secrets an older
    // program left in the clear sealed with it.
    if (shell::TDM1* dm = shell::DM1()) {
        // an arquivo.ini with the key that could not be made private: said now
        const QString aviso = shell::PrepararSegredos(dm->GetConn()).Aviso;
        if (!aviso.isEmpty())
            shell::ExibirMensagem(aviso);
    }
    shell::AtivarDB(0);
    return true;
}

namespace {

// What the libraries call and only the program can answer: the drawer of
// this workstation, the coupon count, the logged employee of the register
// histories, and where the grids and data controls report their errors.
void InstalarServicosDoPrograma() {
    // The classic "Gaveta", the V2 drawer button and the payment screens.
    mesa::GanchoGavetaConfigurada = [] { return shell::GavetaConfigurada(); };
    mesa::GanchoAbrirGaveta = [] { shell::AbrirGaveta(); };
    // "Imprimir Cupom": how many coupons to print.
    impressao::DialogoObterCampo = [](const QString& titulo, const QString& rotulo, QString& valor) {
        return shell::ObterCampo(titulo, rotulo, valor, 4, 1, shell::TCOperacaoCampo::tcInteger);
    };
    cadastro::DefinirFuncionarioLogado([] {
        cadastro::FuncionarioCadastro f;
        if (shell::TDMConexao* dm = shell::DMConexao()) {
            const auto& q = dm->QFuncionarioLogado();
            if (q.linhas() > 0) {
                f.Codigo = q.valor(0, QStringLiteral("codfuncionario")).toInt();
                f.Nome = q.valor(0, QStringLiteral("nome")).toString();
            }
        }
        return f;
    });
    controles::TDBGridCv2::DefinirRelatorDeErros([](controles::TDBGridCv2*, const QString& m) {
        shell::GravarLog(QStringLiteral("TDBGridCv2"), m);
    });
    controles::DefinirRelatorControlesDB([](QWidget*, const QString& texto) { shell::ExibirMensagem(texto); });
}

} // namespace

void InstalarPrograma(shell::TDM1& dm1) {
    InstalarServicosDoPrograma();
    // Table service, payment and delivery, as the tests that drive the program install them.
    auto& dmEntrega = InstalarAtendimento(dm1.GetConn());
    // The marketplace menu maintenance and send-products screens.
    entrega_telas::InstalarTelasCardapioV2(dm1.GetConn());
    // Quick customer registration, automatic acceptance and the integration settings.
    entrega_telas::InstalarCadastroClienteUtil();
    entrega_telas::InstalarConfiguracoesDeliveryV2(dm1.GetConn());
    // The classic payment window of a delivery.
    pagamento_telas::InstalarPagamentoLegadoNoPrograma(dm1.GetConn(), dmEntrega);
    // After every login: the dashboard sync, the first-generation iFood
    // and AnotaAI integrations (started once, when their settings are on) and
    // the closing e-mail of the till's closes.
    shell::DefinirIniciarSincronizacao([&dm1, &dmEntrega] {
        nuvem::TDashboardSync::Iniciar();
        integracao::ligacao::InstalarIntegracoesLegado(dm1.GetConn(), dmEntrega);
        pagamento::caixa::InstalarEmailFechamento(dm1.GetConn());
        auto* conexaoRelatorios = shell::ConexaoDMConexao();
        relatorios::InstalarRelatoriosFechamentoEmail(conexaoRelatorios ? *conexaoRelatorios : dm1.GetConn());
    });
    shell::InstalarSugestaoCadastro(dm1.GetConn());
    // The closing-report dialog of the classic menus, on the report connection.
    relatorios::InstalarRelatoriosTelas([&dm1] {
        auto* c = shell::ConexaoDMConexao();
        return c ? c : &dm1.GetConn();
    });
    relatorio_usuario::InstalarDesignerRelatorio(dm1.GetConn());
    relatorio_usuario::InstalarOrdenacoesSalvas(dm1.GetConn());
    // The settings form's account search and the payment screen's cashback balance.
    cadastro_financeiro::InstalarCadastrosFinanceiros();
    // "Configurar Cardápio" of the classic window: the ordering apps' menu.
    cardapio_telas::InstalarCardapioNoPrograma();
    relatorio_usuario::InstalarSaldoCashback(dm1.GetConn());
    // "Atualizar" > "Download Atualizador" of the classic screen.
    shell::ServicosPrincipal().ExecutarAtualizador = [] { nuvem::ExecutarAtualizador(); };
}

void InstalarTelasDoLogin(shell::TDM1& dm1, shell::TFLogin& login) {
    // The till's dialogs and supervision screen on the login's till; the
    // V2 board's menus and keys: the classic window's handlers and the till's commands.
    InstalarCaixaDoLogin(dm1.GetConn(), login);
    // The dashboard (behind the administrator), the customer-relationship
    // panel and the Vozzi connection.
    RegistrarComandosGerenciaV2(dm1.GetConn());
    // The printer choice of the V2 screens and the printer register's dialogs.
    impressao::InstalarEscolhaImpressoraV2([&dm1] { return &dm1.GetConn(); });
    impressao::InstalarEscolhaImpressoraClassica([&dm1] { return &dm1.GetConn(); });
    // Ticket screens, the handheld closing reprint, the login's products
    // without printer; the settings form's printer and scale dialogs.
    impressao::InstalarTelasImpressao([&dm1] { return &dm1.GetConn(); });
    shell::InstalarDialogosDispositivos();
    impressao::DefinirConexaoImpressoras([&dm1] { return &dm1.GetConn(); });
    // The classic screen, opened when the V2 screen is off.
    shell::RegistrarTelaPrincipalClassica(dm1.GetConn(),
                                          [&login] { return login.Regras().Sessao().CodFuncionario; });
    // The V2 board, opened instead when "usar_tela_restaurante_v2" is on.
    mesa_telas::RegistrarTelaPrincipalV2(dm1.GetConn());
}

} // namespace mesalto::programa
