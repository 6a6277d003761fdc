/*
 * Decides whether a product goes through the wizard, runs the installed screen and turns its
 * choices into the configuration order entry takes. The screen is one function shared by the whole
 * program, and it must be installed before Configurar can give anything but a cancel. Configurar
 * builds the configuration only when the screen reports wrConfigurado. PodeExibir is the separate
 * check that loads the catalogue and says why there would be nothing to show.
 */
#include "montado/wizard_montado_venda.h"

#include "domain/controllers/catalogo.h"
#include "montado/wizard_montado_dados.h"
#include "montado/wizard_montado_regras.h"

namespace mesalto::montado {

namespace {
// Created on first use, so installing the screen does not depend on the order in which static
// objects start. It is empty until DefinirExecutar fills it.
TWizardProdutoMontado::TExecutar& executar() {
    static TWizardProdutoMontado::TExecutar e;
    return e;
}
} // namespace

TWizardMontadoParams TWizardMontadoParams::Criar(bd::Conexao& AConexao, int ACodProduto) {
    TWizardMontadoParams p;
    // Keeps the address, so the connection must outlive the parameters.
    p.Conexao = &AConexao;
    p.CodProduto = ACodProduto;
    return p;
}

void TWizardProdutoMontado::DefinirExecutar(TExecutar AExecutar) { executar() = std::move(AExecutar); }

bool TWizardProdutoMontado::Exige(bool EhFachada, bool TemAdicionais) {
    return ExigeWizardMontado(EhFachada, TemAdicionais);
}

bool TWizardProdutoMontado::ExigePorCodigo(int CodProduto, int EmpresaId, bd::Conexao& Conexao) {
    const auto p = domain::TController_Produto(Conexao).Buscar(CodProduto, EmpresaId);
    if (!p || p->Codproduto <= 0)
        return false;
    return Exige(p->Eh_fachada, p->tem_adicionais);
}

bool TWizardProdutoMontado::PodeExibir(const TWizardMontadoParams& Params, TWizardCatalogo& Catalogo,
                                      TWizardMontadoResultado& Resultado, QString& Mensagem) {
    // The outputs are reset first, so each early return leaves wrCancelado and no old message.
    Catalogo = TWizardCatalogo();
    Mensagem.clear();
    Resultado = wrCancelado;
    if (!Params.Conexao
        || !TWizardMontadoDados::CarregarCatalogo(*Params.Conexao, Params.CodProduto, Params.EmitenteID,
                                                  Params.BancoUnificado, Catalogo))
        return false;
    // Comes before the structure test: a facade with extras but no sizes would pass that one.
    if (Catalogo.EhFachada && Catalogo.Tamanhos.isEmpty()) {
        Mensagem = QStringLiteral("O produto \"%1\" está marcado como fachada, mas não tem nenhum tamanho vinculado. "
                                  "Ajuste o cadastro antes de vendê-lo.")
                       .arg(Catalogo.Descricao);
        return false;
    }
    if (!TemEstrutura(Catalogo)) {
        Resultado = wrSemEstrutura;
        return false;
    }
    return true;
}

TWizardMontadoResultado TWizardProdutoMontado::Configurar(const TWizardMontadoParams& Params,
                                                          domain::venda::TItemEstruturadoConfig& Config) {
    // Cleared before anything can return, so a cancelled run leaves no earlier item behind.
    Config = domain::venda::TItemEstruturadoConfig();
    if (!executar())
        return wrCancelado;
    TWizardCatalogo catalogo;
    TWizardEscolhas escolhas;
    const auto r = executar()(Params, catalogo, escolhas);
    if (r == wrConfigurado)
        MontarConfig(catalogo, escolhas, Params.SequenciaInicial, Config);
    return r;
}

void TWizardProdutoMontado::MontarConfig(const TWizardCatalogo& Catalogo, const TWizardEscolhas& Escolhas,
                                         int SequenciaInicial, domain::venda::TItemEstruturadoConfig& Config) {
    Config = domain::venda::TItemEstruturadoConfig();
    // Stays 0 without a valid size, and then just the groups open to every size are read below.
    int codTamanho = 0;
    if (Escolhas.IdxTamanho >= 0 && Escolhas.IdxTamanho < Catalogo.Tamanhos.size()) {
        Config.CodProdutoPrincipal = Catalogo.Tamanhos[Escolhas.IdxTamanho].CodProduto;
        codTamanho = Catalogo.Tamanhos[Escolhas.IdxTamanho].CodTamanho;
    } else {
        Config.CodProdutoPrincipal = Catalogo.CodProduto;
    }
    Config.Quantidade = Escolhas.Quantidade > 0 ? Escolhas.Quantidade : 1;
    Config.SequenciaInicial = SequenciaInicial;
    Config.Observacoes = Escolhas.Observacao;
    // Tells order entry that the main product names the size and is not one of the flavours. In
    // the other mode the flavours are passed on for half-and-half alone.
    if (SaboresEscolhidos(Catalogo, Escolhas)) {
        Config.SaboresAdicionais = Escolhas.Sabores;
        Config.PrincipalSoTamanho = true;
    } else if (Escolhas.MeioMeio) {
        Config.SaboresAdicionais = Escolhas.Sabores;
    }
    // Walks the catalogue instead of the choices, so extras of a group that does not fit the size
    // are dropped and the rest come in catalogue order.
    for (int i : GruposAplicaveis(Catalogo, codTamanho)) {
        const auto& g = Catalogo.Grupos[i];
        for (const auto& item : g.Itens) {
            const double q = Escolhas.QuantidadeDoItem(g.CodProdutoGrupoAdicionais, item.CodProduto);
            if (q > 0)
                Config.Adicionais.append({item.CodProduto, g.CodProdutoGrupoAdicionais, q});
        }
    }
    for (const auto& o : Catalogo.Opcoes)
        if (Escolhas.TemOpcao(o.CodOpcoesItens))
            Config.Opcoes.append({o.CodOpcoesItens, o.CodGrupoOpcoes, o.Descricao});
}

} // namespace mesalto::montado
