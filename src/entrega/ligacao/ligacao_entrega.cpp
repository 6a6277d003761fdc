/*
 * Connects the ports of a TDMEntrega to payment, printing, dialogs and the dashboard queue, and
 * points the shell's delivery routines at it. CriarDMEntrega does everything once: it sets the
 * message windows, builds the module, fills its ports, then installs the shell routines. The ports
 * are lambdas that hold their helpers through shared pointers, so the helpers live as long as the
 * ports do. The print unit is looked up again at each print instead of being stored.
 */
#include "entrega/ligacao/ligacao_entrega.h"

#include "entrega/fechamento_entrega.h"
#include "impressao/guia_entrega.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressao_segundo_plano.h"
#include "impressao/impressores.h"
#include "nuvem/dashboard_ganchos.h"
#include "nuvem/dashboard_sync.h"
#include "shell/dialogos.h"
#include "shell/rotinas_entrega.h"

#include <memory>
#include <stdexcept>

namespace mesalto::entrega::ligacao {

namespace {

// Turns the std::logic_error thrown by the lookup into a null pointer, which the print ports test
// for. Exceptions of other kinds still reach the caller.
impressao::TImpressoresRestV3* unidadeDoPrograma() {
    try {
        return &impressao::ImpressoresRestV3();
    } catch (const std::logic_error&) {
        return nullptr; // not started in this program
    }
}

} // namespace

void LigarPortasEntrega(TDMEntrega& DM, TOpcoesLigacaoEntrega Opcoes) {
    auto& c = DM.Conexao();
    // One payment object serves the four ports below; each lambda holds a share of it, so it
    // outlives this function.
    auto pagamento = std::make_shared<pagamento::TPagamentoLegado>(c, Opcoes.Pagamento);
    auto& p = DM.Portas;
    p.AtualizarCaixaEntrega = [pagamento](int e) { pagamento->AtualizarCaixaEntrega(e); };
    p.AtribuirCaixaEntrega = [pagamento](int e) { pagamento->AtribuirCaixaEntrega(e); };
    p.CancelarPagamentos = [pagamento](int e) { pagamento->CancelarPagamentos(pagamento::tTipoPagamento::tpEntrega, e); };
    p.AbrirPagamentoLegado = [pagamento](int e) {
        return pagamento->AbrirPagamentoLegado(e, pagamento::tTipoPagamento::tpEntrega);
    };
    auto contaV2 = std::make_shared<pagamento::TPagamentoRestV2>(c, Opcoes.Pagamento.Conta);
    p.FecharContaEntregaV2 = [contaV2](int e, QString& mensagem) { return contaV2->FecharContaEntregaV2(e, mensagem); };
    p.Dialogos = Opcoes.Pagamento.Dialogos;
    // A caller's own lookup wins over the program's instance.
    auto unidade = Opcoes.Impressao ? Opcoes.Impressao : std::function<impressao::TImpressoresRestV3*()>(unidadeDoPrograma);
    p.ImprimirGuiaEntrega = [unidade](int e) {
        if (auto* u = unidade())
            impressao::ImprimirGuiaEntrega(*u, e);
    };
    // Without a print unit this answers false, while the delivery guide port above just does
    // nothing.
    p.ImprimirGuiaProducao = [unidade](int e, bool cancelamento, bool reimpressao, bool alteracao) {
        auto* u = unidade();
        return u && impressao::ImprimirGuiaProducao(*u, e, cancelamento, reimpressao, alteracao);
    };
    p.ConfirmarImpressao = [](const QString& pergunta) { return impressao::ConfirmarComGancho(pergunta); };
    // A program with no print unit (a test's stand-ins) prints through the two ports above.
    if (unidade())
        p.ImprimirPedidoFinalizado = [unidade, &c](int e, bool alteracao) {
            if (auto* u = unidade())
                impressao::ImprimirEntregaFinalizada(*u, c, e, alteracao);
        };
    // Both dashboard ports are set together or both left as they were.
    if (Opcoes.Dashboard) {
        p.Dashboard = nuvem::NotificadorDashboardEntrega(c);
        p.DashboardConfirmado = [] { nuvem::TDashboardSync::SinalizarEnfileiramento(); };
    }
}

// The routines keep a plain pointer to DM, so DM must live as long as the shell can call them.
// Installing again replaces the earlier module's routines.
void InstalarRotinasEntregaNoShell(TDMEntrega& DM) {
    auto& r = shell::RotinasEntregaPrincipal();
    TDMEntrega* dm = &DM;
    r.AjustarPagamentoEntregas = [dm] { AjustarPagamentoEntregas(*dm); };
    r.AbrirMenuAtendimento = [dm] { dm->AbrirMenuAtendimento(); };
    r.NovoPedidoBalcao = [dm] {
        dm->CriarEntrega(dm->CodigoConsumidorFinal(), QStringLiteral("BALCAO"), false);
        dm->AbrirEntregaNova(false);
    };
    r.AbrirListaEntrega = [dm](bool balcao, bool nova) { dm->AbrirListaEntrega(balcao, nova); };
    r.AbrirPesquisaProdutoEntrega = [dm] { return dm->AbrirPesquisaProdutoEntrega(); };
    r.ZerarSequenciaDiaria = [dm] { dm->ZerarSequenciaDiaria(); };
}

// Only the first call uses its arguments; later calls return the same module and ignore the
// connection and options passed.
TDMEntrega& CriarDMEntrega(bd::Conexao& c, TOpcoesLigacaoEntrega Opcoes) {
    static std::unique_ptr<TDMEntrega> dm;
    if (!dm) {
        JanelaAvisoEntrega = [](const QString& t) { shell::ExibirMensagem(t, shell::TTipoAlerta::TAPressioneESC); };
        JanelaPerguntaEntrega = [](const QString& t) { return shell::ExibirMensagem(t, shell::TTipoAlerta::TASimNao); };
        dm = std::make_unique<TDMEntrega>(c);
        LigarPortasEntrega(*dm, std::move(Opcoes));
        InstalarRotinasEntregaNoShell(*dm);
    }
    return *dm;
}

} // namespace mesalto::entrega::ligacao
