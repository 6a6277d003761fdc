/*
 * Launches an item on a table from a search: either a scale label or a product picked from the
 * suggestions. Both routes ask their questions first (options, attendant, customer) and write only
 * after the last answer, so giving up at any prompt leaves the order untouched. The write goes
 * through TLancamentoRest with the wait message on screen; AposLancamento then counts the lines
 * and refreshes the screen, and InformarResultadoLancamento explains a refusal. FLancados is reset
 * at the start of each launch.
 */
#include "mesa/busca_lancamento_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa/funcoes_mesa_v2.h"
#include "plataforma/erros/erro_operador.h"

#include <cmath>

namespace mesalto::mesa {

namespace {
// Shared by every search object and not owned. It stays null until DefinirOpcoesItemV2 is called.
IOpcoesItemV2* g_opcoes = nullptr;

// Accepts both a null pointer and an empty function, so callers need not check whether anyone
// listens.
void avisar(const TAvisoV2* a, const QString& t, TTomAvisoV2 tom) {
    if (a && *a)
        (*a)(t, tom);
}

// Capitalises only the first letter, so "mesa" becomes "Mesa"; an empty word stays empty.
QString palavraMesa() {
    const QString t = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().TipoMesa();
    return t.left(1).toUpper() + t.mid(1);
}
} // namespace

// The object must stay alive while it is set. Passing null disconnects it, and items with options
// then cannot be launched from here.
void DefinirOpcoesItemV2(IOpcoesItemV2* AOpcoes) { g_opcoes = AOpcoes; }

// Prefers the name already on the screen and asks the database only when there is none. A failed
// lookup is ignored because the name only decorates the message and must not stop the launch.
void TBuscaLancamentoV2::aguardeLancando(int ACodMesa) {
    QString nome = NomeNaTela ? NomeNaTela(ACodMesa) : QString();
    if (nome.isEmpty()) {
        try {
            nome = m.NomeMesa(ACodMesa);
        } catch (const std::exception&) {
        }
    }
    MostrarAguarde(QStringLiteral("Lançando o item…"), QStringLiteral("gravando no pedido da ") + nome);
}

// True means "go on", with AOpcoes empty when the item has no options to ask for. False stops the
// launch, either because the choice was not completed or because no chooser is set.
bool TBuscaLancamentoV2::EscolherOpcoesDoItem(const QString& ADescricao, int ACodGrupo, int AQtdOpcoes,
                                              QVector<TOpcaoItemRestV2>& AOpcoes) {
    AOpcoes.clear();
    if (AQtdOpcoes < 1 || ACodGrupo < 1)
        return true;
    return g_opcoes && g_opcoes->Escolher(ADescricao, ACodGrupo, AQtdOpcoes, AOpcoes);
}

void TBuscaLancamentoV2::InformarResultadoLancamento(quint8 AResultado) {
    const QString texto = MensagemResultadoLancamento(AResultado, palavraMesa());
    if (texto.isEmpty())
        return;
    // These two results can be corrected by typing again and get a passing notice; the others open
    // a dialog. An empty text means there is nothing to report.
    if (AResultado == rlProdutoNaoEncontrado || AResultado == rlQuantidadeInvalida)
        avisar(FAviso, texto, TTomAvisoV2::taAlerta);
    else
        InformarV2(QStringLiteral("Lançar item"), QStringLiteral("O item não foi lançado."), texto);
}

// Must run while ALancamento still exists, as the count comes from its list of launched lines.
// With none launched the screen is still refreshed, but no success is announced.
void TBuscaLancamentoV2::AposLancamento(const TLancamentoRest& ALancamento) {
    FLancados = int(ALancamento.Lancados().size());
    if (FRecarregar)
        FRecarregar();
    if (FLancados > 0)
        avisar(FAviso, QStringLiteral("Lançado."), TTomAvisoV2::taSucesso);
}

// Returns whether the text was a scale label, not whether an item was launched. False lets the
// caller treat the text as something else; after a valid label every exit is true, even on a
// refusal or error, and FLancados tells how many lines went in.
bool TBuscaLancamentoV2::LancarEtiquetaBalanca(int ACodMesa, const QString& ATermo) {
    FLancados = 0;
    const TCodigoBalanca etiqueta = DecodificarCodigoBalanca(ATermo);
    if (!etiqueta.Valido)
        return false;
    const QString titulo = QStringLiteral("Etiqueta de balança");
    const QString falha = QStringLiteral("O item não foi lançado.");
    const auto produto = m.DadosProdutoLancamento(etiqueta.CodigoProduto);
    if (!produto || produto->Codproduto <= 0) {
        InformarV2(titulo, falha,
                   QStringLiteral("O produto %1 da etiqueta não foi encontrado.").arg(etiqueta.CodigoProduto));
        return true;
    }
    // The product's price is needed to work out the quantity, which is why the product is read
    // first. A result of zero or less is reported as a missing price.
    const double qtd = etiqueta.QuantidadePara(produto->Preco);
    if (qtd <= 0) {
        InformarV2(titulo, falha, QStringLiteral("O produto %1 da etiqueta está sem preço.").arg(etiqueta.CodigoProduto));
        return true;
    }
    QVector<TOpcaoItemRestV2> opcoes;
    if (!EscolherOpcoesDoItem(produto->Descricao, produto->CodGrupoOpcoes, produto->QtdOpcoes, opcoes))
        return true;
    int vendedor = 0;
    if (!f.EscolherAtendenteLancamento(ACodMesa, vendedor))
        return true;
    QString cliente;
    if (!f.EscolherClienteItem(ACodMesa, TextoQuantidadeDescricao(qtd, produto->Descricao), qtd * produto->Preco,
                               cliente))
        return true;
    TLancamentoRest l(m);
    quint8 r = rlFalha;
    // Shown only after the last prompt, so it does not overlap one. Every way out from here has to
    // hide it, the exception path included, and before any dialog opens.
    aguardeLancando(ACodMesa);
    try {
        r = l.LancarProdutoRest(ACodMesa, qtd, etiqueta.CodigoProduto, {}, vendedor, !etiqueta.PorPreco, nullptr, true,
                                opcoes, cliente);
        AposLancamento(l);
    } catch (const std::exception& e) {
        EsconderAguarde();
        InformarV2(QStringLiteral("Lançar item"), falha,
                   erros::RegistrarErroOperador(e, QStringLiteral("TBuscaLancamentoV2.LancarEtiquetaBalanca")));
        return true;
    }
    EsconderAguarde();
    InformarResultadoLancamento(r);
    return true;
}

// Returns the number of lines launched. Refusals, cancelled prompts and errors give zero;
// FDesistiuDoMontado tells an unfinished assembly apart from the rest.
int TBuscaLancamentoV2::LancarProdutoSugerido(int ACodMesa, const TEntradaLancamentoV2& AEntrada,
                                              const TProdutoBuscaV2& p) {
    FLancados = 0;
    FDesistiuDoMontado = false;
    if (p.Codigo <= 0)
        return 0;
    const QString falha = QStringLiteral("O item não foi lançado.");
    TLancamentoRest l(m);
    if (p.Montado) {
        auto* wizard = WizardMontadoMesa();
        if (!wizard)
            return 0;
        TParametrosMontadoMesa par;
        par.CodProduto = p.Codigo;
        par.Quantidade = 1;
        // The hook is optional; without it the wizard is told there is no on-screen keyboard.
        par.Toque = GanchoTecladoNaTela && GanchoTecladoNaTela();
        domain::venda::TItemEstruturadoConfig config;
        if (wizard->Configurar(par, config) != TWizardMontadoResultado::wrConfigurado) {
            FDesistiuDoMontado = true;
            return 0;
        }
        int vendedor = 0;
        if (!f.EscolherAtendenteLancamento(ACodMesa, vendedor))
            return 0;
        QString cliente;
        // The item's value is not worked out here, so -1 goes where the other launches pass
        // quantity times price.
        if (!f.EscolherClienteItem(ACodMesa, TextoQuantidadeDescricao(config.Quantidade, p.Descricao), -1, cliente))
            return 0;
        // The customer travels inside the configuration, since the launch call below has no
        // parameter for it.
        config.Cliente = cliente;
        bool ok = false;
        aguardeLancando(ACodMesa);
        try {
            ok = l.LancarItemMontadoNaMesa(ACodMesa, config, vendedor);
            AposLancamento(l);
        } catch (const std::exception& e) {
            EsconderAguarde();
            InformarV2(QStringLiteral("Lançar item"), falha,
                       erros::RegistrarErroOperador(e, QStringLiteral("TBuscaLancamentoV2.LancarProdutoSugerido")));
            return 0;
        }
        EsconderAguarde();
        if (!ok)
            InformarV2(QStringLiteral("Lançar item"), QStringLiteral("Não foi possível lançar o item montado."));
        return FLancados;
    }
    // The typed entry may be an amount of money instead of a quantity, so the price takes part;
    // without one the amount cannot be converted.
    double qtd = AEntrada.QuantidadeParaPreco(p.Preco);
    if (qtd <= 0) {
        InformarV2(QStringLiteral("Lançar item"), falha,
                   QStringLiteral("\"%1\" está sem preço: não dá para calcular a quantidade pelo valor.").arg(p.Descricao));
        return 0;
    }
    // Checked before the prompts, so the operator is not questioned about an item that will be
    // refused. The 1e-9 forgives division noise: 3 reached through a division passes, 1.5 does
    // not.
    if (!p.Fracionavel && std::abs(qtd - std::round(qtd)) > 1e-9) {
        avisar(FAviso, QStringLiteral("\"%1\" é vendido por %2 e não aceita quantidade fracionada.").arg(p.Descricao, p.Unidade),
               TTomAvisoV2::taErro);
        return 0;
    }
    QVector<TOpcaoItemRestV2> opcoes;
    if (!EscolherOpcoesDoItem(p.Descricao, p.CodGrupoOpcoes, p.QtdOpcoes, opcoes))
        return 0;
    int vendedor = 0;
    if (!f.EscolherAtendenteLancamento(ACodMesa, vendedor))
        return 0;
    // A weighed item with no weight typed before '*' or by its value: the
    // scale, or the weight typed where there is none.
    if (!PesarItemNaBalanca(p.Unidade, p.Descricao, qtd, !AEntrada.QuantidadeDigitada && !AEntrada.PorValor))
        return 0;
    // Asked after the weighing because the text and the value shown to the operator are both built
    // from qtd.
    QString cliente;
    if (!f.EscolherClienteItem(ACodMesa, TextoQuantidadeDescricao(qtd, p.Descricao), qtd * p.Preco, cliente))
        return 0;
    // Starts as a failure, so only the launch itself can turn it into another result.
    quint8 r = rlFalha;
    aguardeLancando(ACodMesa);
    try {
        r = l.LancarProdutoRest(ACodMesa, qtd, p.Codigo, {}, vendedor, false, nullptr, true, opcoes, cliente);
        AposLancamento(l);
    } catch (const std::exception& e) {
        EsconderAguarde();
        InformarV2(QStringLiteral("Lançar item"), falha,
                   erros::RegistrarErroOperador(e, QStringLiteral("TBuscaLancamentoV2.LancarProdutoSugerido")));
        return 0;
    }
    EsconderAguarde();
    InformarResultadoLancamento(r);
    return FLancados;
}

} // namespace mesalto::mesa
