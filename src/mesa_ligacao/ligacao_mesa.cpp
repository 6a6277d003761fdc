/*
 * Connects the table controllers to the rest of the program by filling contexts, services and
 * global hooks with lambdas. MontarContextoMesa() builds the context for one connection, and
 * InstalarMesaNoPrograma() registers it as the factory for the program's controllers before it
 * installs the other hooks. Many of those lambdas hold the program's connection by reference and
 * run long after the installation has returned. Hooks that depend on the login, the settings or
 * the installed services look them up at each call.
 */
#include "mesa_ligacao/ligacao_mesa.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "impressao/impressao_segundo_plano.h"
#include "impressao/impressores.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_mesa.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/producao_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa/venda_mesa.h"
#include "mesa_telas/dialogos_reais.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "nuvem/dashboard_ganchos.h"
#include "nuvem/dashboard_programa.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"
#include "shell/dm_conexao.h"
#include "shell/log.h"
#include "shell/principal_servicos.h"

namespace mesalto::mesa::ligacao {

namespace {

// The sale side of a close needs a controller of its own on the same
// connection; this keeps it alive as long as the context holding the sale.
class TVendaMesaPrograma final : public IVendaMesa {
public:
    TVendaMesaPrograma(bd::Conexao& c, domain::venda::TVendaMesa<TController_Mesa>::FabricaNFCe f,
                       domain::venda::TContextoVenda ctx)
        : origem(c), venda(origem, std::move(ctx), std::move(f)) {}
    int GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas, bool ValidarProdutos, const QString& Documento,
                       const QString& Nome) override {
        return venda.GerarVendaMesa(CodCaixa, CodPedido, ManterDatas, ValidarProdutos, Documento, Nome);
    }
    void LimparCliente(int CodVenda) override { venda.LimparCliente(CodVenda); }
    void GravarCliente(int CodVenda, const QString& Nome, const QString& Documento) override {
        venda.GravarCliente(CodVenda, Nome, Documento);
    }
    std::unique_ptr<INFCeMesa> CriarNFCe(bool MostrarStatus) override { return venda.CriarNFCe(MostrarStatus); }

private:
    // Must stay declared before venda: members are built in this order, and venda is constructed
    // with origem. Destruction runs the other way, so venda goes first.
    TController_Mesa origem;
    domain::venda::TVendaMesa<TController_Mesa> venda;
};

// The configured word for a table with its first letter in upper case, or "Mesa" when nothing is
// configured. The rest is left alone: "comanda" becomes "Comanda" and "COMANDA" stays as it is.
QString palavraMesa() {
    const QString t = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().TipoMesa();
    return t.isEmpty() ? QStringLiteral("Mesa") : t.left(1).toUpper() + t.mid(1);
}

} // namespace

TContextoMesa MontarContextoMesa(bd::Conexao& c, const TOpcoesMesaPrograma& AOpcoes) {
    TContextoMesa ctx;
    ctx.TipoMesa = palavraMesa();
    ctx.RegistrarErro = [](const QString& rotina, const QString& mensagem) {
        try {
            shell::GravarLogErro({}, {}, rotina, mensagem);
        } catch (...) {
            // an unwritable log never stops a table operation
        }
    };
    // Shared ownership lets copies of the context use the same sale, with its controller living
    // until the last copy is gone.
    ctx.Venda = std::make_shared<TVendaMesaPrograma>(c, nfce::ligacao::fabricaNFCeMesa(c, AOpcoes.NFCe),
                                                     AOpcoes.NFCe.venda);
    ctx.LivroCaixa = std::make_shared<domain::venda::TLivroCaixaMesa>(c);
    if (AOpcoes.Dashboard)
        nuvem::LigarDashboard(ctx, c);
    return ctx;
}

void InstalarMesaNoPrograma(bd::Conexao& c, TOpcoesMesaPrograma AOpcoes) {
    // The default has to be filled in before the options are copied into the lambda below; set
    // later, it would not reach the contexts built there.
    if (!AOpcoes.NFCe.aoMensagem)
        AOpcoes.NFCe.aoMensagem = [](const QString& m) { shell::ExibirMensagem(m); };
    // Works on the connection each controller passes in, not on c, and keeps its own copy of the
    // options.
    DefinirContextoMesaDoPrograma([AOpcoes](bd::Conexao& conexao) { return MontarContextoMesa(conexao, AOpcoes); });
    if (AOpcoes.Dashboard)
        DefinirNotificadorPedido([&c](int CodPedido, const QString& Operacao) {
            nuvem::EnfileirarMesaNoDashboardPorPedido(c, CodPedido, Operacao);
        });
    CriarDMMesa(c);
    auto& s = shell::ServicosPrincipal();
    // A short-lived data module for each call, on the connection the caller hands over.
    s.QuantidadeMesas = [](bd::Conexao& conexao) { return TDMMesa(conexao).QuantidadeMesas(); };
    s.CriarMesas = [](bd::Conexao& conexao, int qtd) {
        try {
            TDMMesa(conexao).CriarMesas(qtd);
        } catch (const std::exception& e) {
            shell::ExibirMensagem(erros::RegistrarErroOperador(e, QStringLiteral("InstalarMesaNoPrograma")));
        }
    };
    // A production service that was installed earlier is kept.
    if (!s.EnviarItensProducao)
        s.EnviarItensProducao = [&c](int codpedido) { EnviarParaProducao(*CriarControllerMesa(c), codpedido); };
    GanchoTecladoNaTela = [] { return mesa_telas::RestV2().TecladoNaTela(); };
    // The logged employee's active seller; 0 when the user is no seller.
    GanchoCodVendedorLogado = [&c] {
        // No data module or no logged row means nobody is logged in, which counts as no seller.
        shell::TDMConexao* dm = shell::DMConexao();
        if (!dm || dm->QFuncionarioLogado().linhas() == 0)
            return 0;
        const int funcionario = dm->QFuncionarioLogado().valor(0, QStringLiteral("codfuncionario")).toInt();
        if (funcionario <= 0)
            return 0;
        // A null inativo counts as active. When an employee has several active sellers, the lowest
        // code is taken, so the answer is the same each time.
        const auto r = c.executar(QStringLiteral("select codvendedor from vendedor where codfuncionario = :f "
                                                 "and coalesce(inativo, false) = false order by codvendedor limit 1"),
                                  {{QStringLiteral("f"), funcionario}});
        return r.linhas() ? r.valor(0, 0).toInt() : 0;
    };
    // The till check of the classic services when installed (it shows its own message).
    GanchoVerificarOperadorAberto = [] {
        // Without an installed check the answer is true, so the operation goes ahead.
        auto& servicos = shell::ServicosPrincipal();
        return servicos.VerificarOperadorAberto ? servicos.VerificarOperadorAberto() : true;
    };
    GanchoImprimirCupomPromocional = [](int codpedido, int qtd) {
        impressao::ImpressoresRestV3().ImprimirCupomPromocional(codpedido, qtd);
    };
    mesa_telas::InstalarDialogosV2([&c] { return &c; });

    // Both print services below receive this object, so its fields are set before either is
    // started.
    impressao::OpcoesImpressao imp;
    imp.programa = impressao::Programa::Mesalto;
    imp.atualizarTotaisPedido = [&c](int codpedido) { CriarControllerMesa(c)->AtualizarTotaisPedido(codpedido); };
    imp.avisar = [](const QString& m) { shell::ExibirMensagem(m); };
    // The explicit return type is needed: without it the lambda would return a Conexao by value
    // instead of a reference to c.
    impressao::IniciarImpressoesRestV3([&c]() -> bd::Conexao& { return c; }, imp);
    // A finished counter or delivery order's papers go off the GUI thread,
    // on a connection of their own; what did not print is told here.
    impressao::IniciarImpressaoSegundoPlano([&c] { return c.parametros(); }, imp);
    impressao::AvisoImpressaoEntrega = [](const QString& m) { shell::ExibirMensagem(m); };
}

} // namespace mesalto::mesa::ligacao
