/*
 * Runs the order entry for counter and delivery orders: it creates the order, resolves typed text
 * or scale labels to a product, prices and inserts items, and closes or cancels the order.
 * NovoPedidoEntregaV2 creates the order and hands its code to the entry opener; Abrir must then
 * run before the other steps, because it sets FCodEntrega, the settings and the header they read.
 * An item goes from ResolverBusca to SelecionarProduto to LancarItem, its state held in
 * FCodProduto, FQuantidade, FUnitario and FTotal until LimparItem. The data module FDM is shared,
 * so steps that change the order reload it with CarregarEntrega first.
 */
#include "entrega/lancamento_entrega_v2.h"

#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"

#include "domain/venda/estruturado.h"
#include "entrega/classica_entrada.h"
#include "entrega/avisos_dialogos_v2.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/fila_entrega_v2.h"
#include "entrega/internos.h"
#include "entrega/internos_v2.h"
#include "entrega/itens_entrega.h"
#include "entrega/recebimento_entrega.h"
#include "entrega/taxa_bairro.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/classica_utilidades.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/entrada_lancamento.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::entrega {

using internos::ligada;
using internos::SqlMoedaTexto;
using internos::SqlQuantidadeTexto;

namespace {

// Ends each part of the observation text that complementar builds; a part that already ends in it
// does not get a second one.
const QString Quebra = QStringLiteral("\r\n");

// The header's name and address at their display size; what does not fit
// ends in "…" (the lookup reads one letter more to know).
QString cortado(const QString& t, int tamanho) {
    // With a size of 70, a name of 70 letters passes whole; one read as 71 becomes its first 69
    // letters, trimmed, plus the ellipsis, so the result never exceeds 70.
    return t.size() > tamanho ? t.left(tamanho - 1).trimmed() + QStringLiteral("…") : t;
}

// One row per main item, its sub-rows folded in. Components (seq_principal_adicional) are added to
// valortotalitem; add-ons (sequenciaacrescimo) are not, since their value is already inside the
// main row: a main row of 30.00 that includes a 5.00 add-on, with a 4.00 component, shows 34.00.
// chipstexto and chipscor are joined with '|' in the same sequencia order, so the nth colour
// belongs to the nth text; change both orders together.
QString sqlItens() {
    return QStringLiteral(R"(
with subs as (
select m.sequencia as pai, s.sequencia, s.quantidade, coalesce(s.valortotal, 0) as valortotal,
       coalesce(s.cancelado, false) as cancelado, coalesce(s.sequenciaacrescimo, 0) = m.sequencia as acrescimo,
       coalesce(ps.descricao, '') as descricao
  from produtoentrega m
  join produtoentrega s on s.codentrega = m.codentrega and s.sequencia <> m.sequencia
                       and (coalesce(s.seq_principal_adicional, 0) = m.sequencia or coalesce(s.sequenciaacrescimo, 0) = m.sequencia)
  left join produto ps on ps.codproduto = s.codproduto
 where m.codentrega = :codentrega),
itens as (
select m.sequencia, m.codproduto, coalesce(m.quantidade, 0) as quantidade,
       left(coalesce(p.descricao, ''), 120) as descricao,
       coalesce(nullif(trim(p.unidademedida), ''), 'UN') as unidademedida,
       coalesce((select u.vendafracionada from unidademedida u where u.nomenclatura = p.unidademedida limit 1), false) as fracionavel,
       coalesce(m.valorunitario, 0) as valorunitario, coalesce(m.valortotal, 0) as valortotalproprio,
       round(coalesce((select sum(s.valortotal) from subs s where s.pai = m.sequencia and not s.acrescimo), 0), 2) as valorcomponentes,
       round(coalesce((select sum(s.valortotal) from subs s where s.pai = m.sequencia and s.acrescimo), 0), 2) as valoracrescimos,
       (select count(*) from subs s where s.pai = m.sequencia)::int as qtdsubitens,
       coalesce((select string_agg(case when s.quantidade = 1 then s.descricao else %1 || 'x ' || s.descricao end, '|'
                                   order by s.sequencia) from subs s where s.pai = m.sequencia), '') as chipstexto,
       coalesce((select string_agg(case when s.cancelado then 'Erro' when s.acrescimo then 'Sucesso' else 'Acento' end, '|'
                                   order by s.sequencia) from subs s where s.pai = m.sequencia), '') as chipscor,
       left(coalesce(m.observacoes, ''), 255) as observacoes,
       coalesce(m.cancelado, false) as cancelado, coalesce(m.impressao, '') as impressao, %2 as qtdtexto
  from produtoentrega m
  left join produto p on p.codproduto = m.codproduto
 where m.codentrega = :codentrega and coalesce(m.seq_principal_adicional, 0) = 0
   and coalesce(m.sequenciaacrescimo, 0) = 0)
select sequencia, codproduto, quantidade, descricao, unidademedida, fracionavel, valorunitario, valortotalproprio,
       valorcomponentes, valoracrescimos, valortotalproprio + valorcomponentes as valortotalitem, qtdsubitens,
       chipstexto, chipscor, observacoes, cancelado,
       case when cancelado then 'CANCELADO' when impressao = '' then 'NÃO IMPRESSO' else '' end as situacaotexto,
       case when cancelado then 2960803 else 27887 end as corsituacao,
       case when cancelado then 2960803 when impressao = '' then 27887 else 536870911 end as corfaixa,
       case when cancelado then 10720394 end as cornome,
       left(qtdtexto || ' x ' || %3 || ' - ' || unidademedida || ' - cod ' || codproduto ||
            case when trim(observacoes) <> '' then ' - ' || observacoes else '' end, 220) as linhaapoio,
       %4 as valortexto
  from itens order by sequencia)")
        .arg(SqlQuantidadeTexto(QStringLiteral("s.quantidade")), SqlQuantidadeTexto(QStringLiteral("m.quantidade")),
             SqlMoedaTexto(QStringLiteral("valorunitario")),
             SqlMoedaTexto(QStringLiteral("valortotalproprio + valorcomponentes")));
}

// The wizard is asked once: a product it has nothing to ask about goes in plain.
class SemWizard {
public:
    // Takes the wizard out of the shared data module for the life of the object. The destructor
    // puts the same pointer back, also when an exception leaves the scope; without that, later
    // products would no longer be recognised as wizard products.
    explicit SemWizard(TDMEntrega& DM) : FDM(DM), FWizard(DM.Portas.Wizard) { DM.Portas.Wizard = nullptr; }
    ~SemWizard() { FDM.Portas.Wizard = FWizard; }

private:
    TDMEntrega& FDM;
    IWizardEntrega* FWizard;
};

// Keeps the print dialogs installed only while f runs, and removes them on the normal path and on
// an exception, which goes on to the caller. What f returns is dropped, so callers bring their
// result out through a captured variable.
template <typename F> void comImpressaoV2(F&& f) {
    mesa::InstalarDialogosImpressaoV2();
    try {
        f();
    } catch (...) {
        mesa::RemoverDialogosImpressaoV2();
        throw;
    }
    mesa::RemoverDialogosImpressaoV2();
}

} // namespace

// Returns the new order's code, or 0 when no customer was chosen. AFicha counts only for counter
// orders; any ATipo other than "ENTREGA" is created as BALCAO for the final consumer.
int NovoPedidoEntregaV2(TDMEntrega& DM, const QString& ATipo, bool AFicha) {
    int cod = 0;
    if (ATipo == QLatin1String("ENTREGA")) {
        // A missing opener gives 0, the same as a cancelled choice, so no order is created without
        // a customer.
        const int cliente = AbridorSelecionarClienteEntregaV2 ? AbridorSelecionarClienteEntregaV2(QString()) : 0;
        if (cliente <= 0)
            return 0;
        cod = DM.CriarEntrega(cliente, QStringLiteral("ENTREGA"), false);
        if (cod > 0) {
            // The order already exists here, so a failure of the fee step must not lose it: the
            // error is recorded and told, and the entry still opens with the default fee.
            try {
                TTaxaDoBairro taxa;
                // A neighbourhood with no fee registered is said, never
                // priced at the default fee without a word.
                if (AplicarTaxaDoBairroEntrega(&DM, taxa) && !TaxaDoBairroTemCadastro(taxa))
                    mesa::InformarV2(QStringLiteral("Taxa do bairro"), DescreverTaxaDoBairro(taxa) + QLatin1Char('.'),
                                     QStringLiteral("Confira o bairro do cliente: com um bairro cadastrado, "
                                                    "\"Trocar cliente\" (F4) refaz a taxa."));
            } catch (const std::exception& e) {
                mesa::InformarV2(QStringLiteral("Taxa do bairro"), QStringLiteral("O pedido ficou com a taxa padrão."),
                                 erros::RegistrarErroOperador(e, QStringLiteral("NovoPedidoEntregaV2")));
            }
        }
    } else {
        cod = DM.CriarEntrega(DM.CodigoConsumidorFinal(), QStringLiteral("BALCAO"), AFicha);
    }
    // Opened last, after the fee was applied, so the entry reads the order with its fee already in
    // place.
    if (cod > 0 && AbridorLancamentoEntregaV2)
        AbridorLancamentoEntregaV2(cod);
    return cod;
}

// The three statements are set once; later uses close the query, change the parameter and open it
// again.
TRegrasLancamentoEntregaV2::TRegrasLancamentoEntregaV2(TDMEntrega& ADM, mesa::TDMComumRestV2& AComum, mesa::TAvisoV2 AAviso)
    : QItens(ADM.Conexao()), QProduto(ADM.Conexao()), QCliente(ADM.Conexao()), FDM(ADM), FComum(AComum),
      FAviso(std::move(AAviso)) {
    QItens.SetSQL(sqlItens());
    // Besides the price fields this carries the two flags that decide whether the wizard is needed
    // and the option group that complementar uses, so a column dropped here breaks more than the
    // search.
    QProduto.SetSQL(QStringLiteral(
        "select left(coalesce(descricao, ''), 120) as descricao, left(coalesce(codalternativoa, ''), 30) as codalternativoa, "
        "coalesce(nullif(trim(unidademedida), ''), 'UN') as unidademedida, coalesce(preco, 0) as preco, "
        "coalesce(precorevenda, 0) as precorevenda, coalesce(codgrupoopcoes, 0) as codgrupoopcoes, "
        "coalesce(ofereceracrescimo, false) as ofereceracrescimo, coalesce(eh_fachada, false) as eh_fachada, "
        "coalesce(tem_adicionais, false) as tem_adicionais from produto where codproduto = :codproduto"));
    // Name and address are read one letter longer (71 and 221) than the 70 and 220 that
    // MostrarCabecalho passes to cortado; change each pair together. Street, number and
    // neighbourhood each fall back to the registered value on their own when the last address
    // leaves that part empty, so a line can mix both sources.
    QCliente.SetSQL(QStringLiteral(
        "select left(coalesce(razaosocialnome, ''), 71) as nome, "
        "coalesce(nullif(trim(celular), ''), telefone, '') as fone, "
        "left(coalesce(nullif(ultimoendereco, ''), logradouro, '') "
        "|| case when coalesce(nullif(numeroultimoendereco, ''), numero, '') <> '' "
        "then ', ' || coalesce(nullif(numeroultimoendereco, ''), numero) else '' end "
        "|| case when coalesce(nullif(bairroultimoendereco, ''), bairro, '') <> '' "
        "then ' - ' || coalesce(nullif(bairroultimoendereco, ''), bairro) else '' end "
        "|| case when coalesce(tempoultimoendereco, '') <> '' then ' - ~' || tempoultimoendereco || ' min' else '' end "
        "|| case when coalesce(pontoreferencia, '') <> '' then ' - ' || pontoreferencia else '' end, 221) as endereco "
        "from cliente where codcliente = :codcliente"));
}

// The callback is optional: with none given the notice is dropped and the rule that raised it
// still refuses or goes on as before.
void TRegrasLancamentoEntregaV2::aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom) const {
    if (FAviso)
        FAviso(ATexto, ATom);
}

// Order matters: the order is loaded before its "tipo" is read, and FSequenciaDoDia is set before
// FPodeAlterarSequencia and before MostrarCabecalho, which use it. The header comes before any
// product is chosen because lerPreco takes the price table from FCabecalho.Preco2.
void TRegrasLancamentoEntregaV2::Abrir(int ACodEntrega) {
    FCodEntrega = ACodEntrega;
    FFechou = false;
    FDM.CarregarEntrega(ACodEntrega);
    FDM.AtualizarListaProdutosEntrega();
    auto& c = FDM.Conexao();
    FPodeAlterarPreco = ligada(c, "configuracao2", "entregaalterarvaloresproduto");
    FSequenciaDoDia = ligada(c, "configuracao", "sequenciadiaria");
    // The number can be edited only for a non-counter order, with daily numbering on and the
    // permission set; DefinirNumero writes the delivery sequence column, which a counter order
    // does not show.
    FPodeAlterarSequencia = FSequenciaDoDia &&
                            FDM.Campo(QStringLiteral("tipo")).toString() != QLatin1String("BALCAO") &&
                            ligada(c, "configuracao2", "permitiralterarsequenciadiariaentrega");
    LimparItem();
    MostrarCabecalho();
    RecarregarItens();
}

// Reads the order row afresh, fills a local header and assigns it at the end. It is also a source
// of rules: LancarItem reads Ficha, lerPreco reads Preco2 and Repetir reads FConsumidorFinal, so
// call it again after changing the customer or the number.
void TRegrasLancamentoEntregaV2::MostrarCabecalho() {
    auto& c = FDM.Conexao();
    TCabecalhoEntregaV2 h;
    const auto r = c.executar(QStringLiteral(
                                  "select coalesce(tipo, ''), coalesce(sequenciadiariabalcao, 0), coalesce(sequenciadiariaentrega, 0), "
                                  "coalesce(nomecliente, ''), coalesce(ficha, false), datahorasolicitacao, coalesce(codcliente, 0), "
                                  "coalesce(preco2, false) from entrega where codentrega = :e"),
                              {{QStringLiteral("e"), FCodEntrega}});
    // An order that is not found gives an empty header instead of the previous order's data.
    if (!r.linhas()) {
        FCabecalho = h;
        return;
    }
    const QString tipo = r.valor(0, 0).toString();
    const bool balcao = tipo == QLatin1String("BALCAO");
    // With daily numbering, a counter order takes column 1 and a delivery column 2; without it,
    // both show the order code. A counter order 5310 that is the 12th of the day reads "Balcão nº
    // 12", or "Balcão nº 5310" with daily numbering off.
    const QString numero =
        (FSequenciaDoDia ? r.valor(0, balcao ? 1 : 2).toString() : QString::number(FCodEntrega)).trimmed();
    // Kept so that DefinirNumero can tell an untouched number from an edited one.
    FSequenciaAnterior = numero;
    h.Numero = numero;
    h.RotuloNumero = FSequenciaDoDia ? QStringLiteral("Nº DO DIA") : QStringLiteral("Nº DO PEDIDO");
    h.NumeroEditavel = FPodeAlterarSequencia;
    h.Titulo = (balcao ? QStringLiteral("Balcão") : QStringLiteral("Entrega")) + QStringLiteral(" nº ") + numero;
    h.Cliente = r.valor(0, 3).toString();
    h.Ficha = r.valor(0, 4).toBool();
    if (balcao) {
        h.Tipo = h.Ficha ? QStringLiteral("BALCÃO · FICHA") : QStringLiteral("BALCÃO");
        h.CorTipo = CorTipoBalcao;
        h.RotuloObservacao = QStringLiteral("Observação do pedido");
        h.TaxaVisivel = false;
    } else {
        h.Tipo = QStringLiteral("ENTREGA");
        h.CorTipo = CorTipoEntrega;
    }
    if (!r.ehNulo(0, 5))
        h.Abertura = FormatDateTime(QStringLiteral("dd/mm  hh:nn"), r.valor(0, 5).toDateTime());
    h.Preco2Visivel = ligada(c, "configuracao2", "lancarentregabalcaocompreco2");
    h.Preco2 = r.valor(0, 7).toBool();
    // Cleared before the lookup, so an order without a customer, or whose customer row is not
    // found, does not keep the previous customer's answer.
    FConsumidorFinal = false;
    const int cliente = r.valor(0, 6).toInt();
    if (cliente > 0) {
        QCliente.Close();
        QCliente.ParamByName(QStringLiteral("codcliente"), cliente);
        QCliente.Open();
        if (!QCliente.IsEmpty()) {
            const QString nome = cortado(QCliente.FieldByName(QStringLiteral("nome")).AsString(), 70);
            // The final consumer is recognised by the registered name, ignoring case and outer
            // spaces, not by code. Renaming that customer would bring back the repeat button and
            // let Repetir go on.
            FConsumidorFinal = nome.trimmed().compare(QLatin1String("Consumidor Final"), Qt::CaseInsensitive) == 0;
            h.RepetirVisivel = !FConsumidorFinal;
            // The name stored on the order wins; the registered one fills in only when the order
            // has none.
            if (h.Cliente.isEmpty())
                h.Cliente = nome;
            h.Fone = QCliente.FieldByName(QStringLiteral("fone")).AsString();
            h.Endereco = cortado(QCliente.FieldByName(QStringLiteral("endereco")).AsString(), 220);
        }
    }
    FCabecalho = h;
}

// Reads the totals stored on the order row and does not add up items, so the figures are as recent
// as the last write of those totals. Values go from text to Currency, without passing through a
// double. An order not found leaves the defaults.
TTotaisEntregaV2 TRegrasLancamentoEntregaV2::Totais() const {
    TTotaisEntregaV2 t;
    const auto r = FDM.Conexao().executar(QStringLiteral(
                                              "select coalesce(totalprodutos, 0), coalesce(taxaentrega, 0), "
                                              "coalesce(descontoentrega, 0), coalesce(taxatotalgeral, 0) from entrega where codentrega = :e"),
                                          {{QStringLiteral("e"), FCodEntrega}});
    if (r.linhas()) {
        t.Produtos = Currency::deTexto(r.texto(0, 0));
        t.Taxa = Currency::deTexto(r.texto(0, 1));
        t.Desconto = Currency::deTexto(r.texto(0, 2));
        t.Total = Currency::deTexto(r.texto(0, 3));
    }
    return t;
}

// The current sequencia is taken before Close, because sequenciaAtual needs the query open. After
// reopening, the cursor returns to that item if it still exists, so a reload does not move the
// operator's selection.
void TRegrasLancamentoEntregaV2::RecarregarItens() {
    const int atual = QItens.Active() && !QItens.IsEmpty() ? sequenciaAtual() : 0;
    QItens.Close();
    QItens.ParamByName(QStringLiteral("codentrega"), FCodEntrega);
    QItens.Open();
    if (atual > 0)
        QItens.Locate(QStringLiteral("sequencia"), atual);
}

// Counts main items only, since components and add-ons come folded into their main row.
QString TRegrasLancamentoEntregaV2::TituloItens() const {
    return QStringLiteral("Itens lançados   (%1)").arg(QItens.Active() ? QItens.RecordCount() : 0);
}

// 0 stands for "no item": list closed or empty. Alterar and Apagar refuse on it.
int TRegrasLancamentoEntregaV2::sequenciaAtual() const {
    return QItens.Active() && !QItens.IsEmpty() ? int(QItens.FieldByName(QStringLiteral("sequencia")).AsInteger()) : 0;
}

QString TRegrasLancamentoEntregaV2::DicaObservacao() const {
    return FProdutoDoWizard ? QStringLiteral("a observação vem do assistente") : QStringLiteral("Observação do item");
}

// Any edit of the search text drops the chosen product, so a product picked earlier cannot be
// inserted under a different text. The result tells whether to show suggestions: digits only when
// something matched, text from two letters on even with an empty list, and a single letter never.
bool TRegrasLancamentoEntregaV2::MudouBusca(const QString& ATexto) {
    FCodProduto = 0;
    FTextoDigitado = ATexto;
    FRotulo = QStringLiteral("F9 - Código, descrição ou código alternativo");
    const auto e = mesa::InterpretarQuantidadeDigitada(ATexto);
    if (mesa::SoDigitos(e.Termo)) {
        FComum.AbrirProdutos(0, e.Termo, true);
        return !FComum.QProdutos.IsEmpty();
    }
    if (e.Termo.size() > 1) {
        FComum.AbrirProdutos(0, e.Termo, false);
        return true;
    }
    return false;
}

// Tries the narrowest reading first: exact lookup, then scale label, then the wide search. One
// wide match is selected, several return rbSugestoes with nothing chosen by this call, and none is
// announced. Empty text returns rbNada without a notice.
TResultadoBuscaV2 TRegrasLancamentoEntregaV2::ResolverBusca(const QString& ATexto) {
    FLancarDireto = false;
    const QString texto = ATexto.trimmed();
    const auto e = mesa::InterpretarQuantidadeDigitada(texto);
    if (e.Termo.isEmpty())
        return TResultadoBuscaV2::rbNada;
    const auto sucesso = [this] { return FCodProduto > 0 ? TResultadoBuscaV2::rbSucesso : TResultadoBuscaV2::rbFalhou; };
    FComum.AbrirProdutos(0, e.Termo, true);
    if (!FComum.QProdutos.IsEmpty()) {
        SelecionarProduto(int(FComum.QProdutos.FieldByName(QStringLiteral("codproduto")).AsInteger()), texto);
        return sucesso();
    }
    // Reached only when the exact lookup found nothing, so a registered code that happens to look
    // like a scale label is still taken as a code.
    const auto etiqueta = mesa::DecodificarCodigoBalanca(e.Termo);
    if (etiqueta.Valido) {
        // The typed text is left out on purpose: the digits are a label, and the quantity comes
        // from it further down.
        if (!SelecionarProduto(etiqueta.CodigoProduto, QString()))
            return TResultadoBuscaV2::rbFalhou;
        // The wizard line keeps the quantity of 1 set by SelecionarProduto; the label's quantity
        // is not used.
        if (FProdutoDoWizard) {
            FLancarDireto = true;
            return TResultadoBuscaV2::rbSucesso;
        }
        // The product's unit price is handed to the label to obtain the quantity. When none
        // results, the selection is undone as well, otherwise FCodProduto would stay set and
        // Fechar would refuse to close over a product that was never inserted.
        const double q = etiqueta.QuantidadePara(FUnitario.paraDouble());
        if (q <= 0) {
            mesa::InformarV2(QStringLiteral("Etiqueta de balança"), QStringLiteral("O item não foi lançado."),
                             QStringLiteral("Produto sem preço: a etiqueta não dá a quantidade."));
            FCodProduto = 0;
            return TResultadoBuscaV2::rbFalhou;
        }
        MudouQuantidade(q);
        // Tells CampoDepoisDeEscolher to skip quantity and observation, as the label already
        // settled the line.
        FLancarDireto = true;
        return TResultadoBuscaV2::rbSucesso;
    }
    FComum.AbrirProdutos(0, e.Termo, false);
    if (FComum.QProdutos.RecordCount() == 1) {
        SelecionarProduto(int(FComum.QProdutos.FieldByName(QStringLiteral("codproduto")).AsInteger()), texto);
        return sucesso();
    }
    if (FComum.QProdutos.RecordCount() > 1)
        return TResultadoBuscaV2::rbSugestoes;
    aviso(QStringLiteral("Produto não encontrado."), mesa::TTomAvisoV2::taAlerta);
    return TResultadoBuscaV2::rbFalhou;
}

// Needs QProduto open on the product and the header loaded. A missing price 2 leaves the unit at
// zero with a notice; it does not fall back to the normal price.
void TRegrasLancamentoEntregaV2::lerPreco() {
    if (FCabecalho.Preco2) {
        FUnitario = QProduto.FieldByName(QStringLiteral("precorevenda")).AsCurrency();
        if (FUnitario == Currency()) {
            aviso(QStringLiteral("Produto sem preço 2 cadastrado."), mesa::TTomAvisoV2::taAlerta);
            FUnitario = Currency();
        }
    } else {
        FUnitario = QProduto.FieldByName(QStringLiteral("preco")).AsCurrency();
    }
}

// Makes the product current and fills label, price, quantity and total. FCodProduto is set only
// after the row was found, because a value above zero means "product chosen" to LancarItem,
// DefinirPreco2 and Fechar.
bool TRegrasLancamentoEntregaV2::SelecionarProduto(int ACodProduto, const QString& ATextoDigitado) {
    QProduto.Close();
    QProduto.ParamByName(QStringLiteral("codproduto"), ACodProduto);
    QProduto.Open();
    if (QProduto.IsEmpty()) {
        aviso(QStringLiteral("Produto não encontrado."), mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    FCodProduto = ACodProduto;
    FTextoDigitado = ATextoDigitado;
    lerPreco();
    FTextoBusca = QProduto.FieldByName(QStringLiteral("descricao")).AsString();
    // Without a wizard port no product counts as a wizard product, and it follows the plain path.
    FProdutoDoWizard = FDM.Portas.Wizard && FDM.Portas.Wizard->Exige(QProduto.FieldByName(QStringLiteral("eh_fachada")).AsBoolean(),
                                                                     QProduto.FieldByName(QStringLiteral("tem_adicionais")).AsBoolean());
    // Total stays zero because the wizard settles the value. The unit price read above is still
    // needed: LancarItem uses it when the wizard finds nothing to ask.
    if (FProdutoDoWizard) {
        FRotulo = QStringLiteral("cód %1  ·  monta no assistente").arg(ACodProduto);
        FQuantidade = 1;
        FTotal = Currency();
        return true;
    }
    FRotulo = QStringLiteral("cód %1  ·  %2  ·  R$ %3")
                  .arg(ACodProduto)
                  .arg(QProduto.FieldByName(QStringLiteral("unidademedida")).AsString(),
                       FormatCurr(QStringLiteral("#,##0.00"), FUnitario));
    const auto e = mesa::InterpretarQuantidadeDigitada(ATextoDigitado.trimmed());
    // The typed text may carry a quantity or a value in money; the latter needs the unit price to
    // become a quantity. With no usable result the line falls back to 1, and the notice appears
    // only when a value was typed, since a plain code with no quantity is the normal case.
    double q = e.QuantidadeParaPreco(FUnitario.paraDouble());
    if (q <= 0) {
        if (e.PorValor)
            aviso(QStringLiteral("Produto sem preço: informe a quantidade."), mesa::TTomAvisoV2::taAlerta);
        q = 1;
    }
    MudouQuantidade(q);
    return true;
}

// Quantity and unit are the inputs here and the total follows, rounded to cents away from zero:
// 1.5 at 3.33 is 4.995 and becomes 5.00. A total typed earlier is overwritten.
void TRegrasLancamentoEntregaV2::MudouQuantidade(double AValor) {
    FQuantidade = AValor;
    FTotal = TotalDaLinha(FQuantidade, FUnitario, TRegraCentavos::AfastandoZero);
}

void TRegrasLancamentoEntregaV2::MudouUnitario(Currency AValor) {
    FUnitario = AValor;
    FTotal = TotalDaLinha(FQuantidade, FUnitario, TRegraCentavos::AfastandoZero);
}

// The reverse direction: the total is kept and the unit derived from it, so 10.00 for 4 gives
// 2.50. The total is not recomputed from that unit, because 10.00 for 3 has no exact unit and
// could come back a cent off. With quantity zero the unit stays as it was, which avoids dividing
// by zero.
void TRegrasLancamentoEntregaV2::MudouTotal(Currency AValor) {
    FTotal = ParaCentavos(AValor, TRegraCentavos::AfastandoZero);
    if (FQuantidade > 0)
        FUnitario = FTotal / Currency::deDouble(FQuantidade);
}

// Returns the entry fields to "no product". Setting FCodProduto to 0 is what lets Fechar go on
// after an item was inserted.
void TRegrasLancamentoEntregaV2::LimparItem() {
    FCodProduto = 0;
    FProdutoDoWizard = false;
    FLancarDireto = false;
    FQuantidade = 0;
    FUnitario = Currency();
    FTotal = Currency();
    FTextoBusca.clear();
    FTextoDigitado.clear();
    FRotulo = QStringLiteral("F9 - Código, descrição ou código alternativo");
}

// Gives the field that Enter moves to: the first focusable one in the listed order, or the insert
// button when none is. From quantity with the unit price locked it goes straight to the
// observation, even if the total could take focus.
TCampoEntregaV2 TRegrasLancamentoEntregaV2::ProximoCampo(TCampoEntregaV2 ADe,
                                                          const std::function<bool(TCampoEntregaV2)>& APodeFocar) {
    const auto primeiro = [&](std::initializer_list<TCampoEntregaV2> l) {
        for (auto c : l)
            if (APodeFocar(c))
                return c;
        return TCampoEntregaV2::ceLancar;
    };
    switch (ADe) {
    case TCampoEntregaV2::ceNumero:
        return TCampoEntregaV2::ceBusca;
    case TCampoEntregaV2::ceQuantidade:
        return primeiro({TCampoEntregaV2::ceUnitario, TCampoEntregaV2::ceObservacao});
    case TCampoEntregaV2::ceUnitario:
        return primeiro({TCampoEntregaV2::ceTotal, TCampoEntregaV2::ceObservacao});
    case TCampoEntregaV2::ceTotal:
        return primeiro({TCampoEntregaV2::ceObservacao});
    // The search and the observation have no field after them here, so both lead to inserting.
    default:
        return TCampoEntregaV2::ceLancar;
    }
}

// Lines already settled, by a scale label or by the wizard, go straight to the insert button; the
// others stop at quantity, or at the observation if quantity cannot take focus.
TCampoEntregaV2 TRegrasLancamentoEntregaV2::CampoDepoisDeEscolher(const std::function<bool(TCampoEntregaV2)>& APodeFocar) const {
    if (FLancarDireto || FProdutoDoWizard)
        return TCampoEntregaV2::ceLancar;
    for (auto c : {TCampoEntregaV2::ceQuantidade, TCampoEntregaV2::ceObservacao})
        if (APodeFocar(c))
            return c;
    return TCampoEntregaV2::ceLancar;
}

// Runs after the item was inserted, because add-on rows need its sequencia. Options become text
// only, while add-ons become rows through LancarAcrescimosEntrega, which also returns their text.
// QProduto is reopened here by code, so its current row may change for the caller.
void TRegrasLancamentoEntregaV2::complementar(int ACodProduto, int ASequencia, const QString& AObservacao, double AQuantidade) {
    auto& c = FDM.Conexao();
    QProduto.Close();
    QProduto.ParamByName(QStringLiteral("codproduto"), ACodProduto);
    QProduto.Open();
    const QString descricao = QProduto.FieldByName(QStringLiteral("descricao")).AsString();
    const int grupo = int(QProduto.FieldByName(QStringLiteral("codgrupoopcoes")).AsInteger());
    QString textoOpcoes, textoAcrescimos;
    const auto opcoes = [&] {
        if (grupo <= 0 || !AbridorOpcoesItemEntregaV2)
            return;
        QVector<mesa::TOpcaoItemRestV2> escolhidas;
        // The option dialog works with whole units: 2.7 asks for 2, and 0.35 still asks for 1.
        const int qtd = std::max(1, int(std::floor(AQuantidade)));
        if (!AbridorOpcoesItemEntregaV2(descricao, grupo, qtd, escolhidas))
            return;
        QStringList l;
        for (const auto& o : escolhidas)
            l << o.Descricao;
        textoOpcoes = l.join(QStringLiteral(" , "));
    };
    const auto acrescimos = [&] {
        if (!ProdutoOfereceAcrescimo(c, ACodProduto))
            return;
        auto* d = mesa::DialogosV2();
        // The question is skipped for products that do not offer add-ons; with no dialogs
        // available the answer counts as no.
        if (!d || !d->Confirmar(QStringLiteral("Acréscimos"), QStringLiteral("Acrescentar algo em ") + descricao + QStringLiteral("?"),
                                QStringLiteral("Escolher acréscimos"),
                                QStringLiteral("Bacon, ovo, queijo — o que estiver cadastrado como acréscimo."), false,
                                QStringLiteral("Agora não")))
            return;
        QVector<TAcrescimoEscolhidoRest> escolhidos;
        if (AbridorAcrescimoEntregaV2 && AbridorAcrescimoEntregaV2(descricao, escolhidos) && !escolhidos.isEmpty())
            textoAcrescimos = LancarAcrescimosEntrega(FDM, ASequencia, escolhidos);
    };
    // The setting changes only the order in which the operator is asked. The text written below
    // puts options before add-ons either way.
    if (ligada(c, "configuracao2", "rest_opcoesantesdeacrescimo")) {
        opcoes();
        acrescimos();
    } else {
        acrescimos();
        opcoes();
    }
    // Nothing chosen means nothing to write, and the observation given when the item was inserted
    // stays.
    if (textoOpcoes.isEmpty() && textoAcrescimos.isEmpty())
        return;
    // GravarObservacaoProdutoEntrega receives the whole text, so the typed observation must be put
    // in again. "sem cebola" with the options "Limão" and "Gelo" becomes "sem cebola", a line
    // break, "Limão , Gelo" and a line break; empty parts leave no blank line.
    QString obs;
    for (const QString& linha : {AObservacao, textoOpcoes, textoAcrescimos})
        if (!linha.isEmpty())
            obs += linha.endsWith(Quebra) ? linha : linha + Quebra;
    GravarObservacaoProdutoEntrega(FDM, ASequencia, obs);
}

// Inserts the current product and returns the field to focus next. ACampo is the field the
// operator was on, which decides whether the total or the quantity rules the line. On a refusal
// the entry fields are kept for correction.
TCampoEntregaV2 TRegrasLancamentoEntregaV2::LancarItem(const QString& AObservacao, TCampoEntregaV2 ACampo) {
    if (FCodProduto <= 0) {
        // Enter pressed before the search was resolved gets one more try with the typed text.
        // Several matches still leave no product chosen, and the line is refused.
        ResolverBusca(FTextoDigitado.isEmpty() ? FTextoBusca : FTextoDigitado);
        if (FCodProduto <= 0) {
            aviso(QStringLiteral("Informe o produto."), mesa::TTomAvisoV2::taAlerta);
            return TCampoEntregaV2::ceBusca;
        }
    }
    FDM.CarregarEntrega(FCodEntrega);
    const int cod = FCodProduto;
    if (FProdutoDoWizard) {
        int seq = 0;
        const auto r = LancarItemMontadoEntrega(FDM, cod, QString(), 1, seq);
        // Returns before LimparItem, so the product stays in the fields after a cancelled wizard.
        if (r == TWizardMontadoResultado::wrCancelado)
            return TCampoEntregaV2::ceBusca;
        if (r == TWizardMontadoResultado::wrSemEstrutura) {
            // Nothing to choose: a plain item at the product's price.
            SemWizard sem(FDM);
            // The quantity is 1, so the unit price also serves as the total. The guard lives until
            // the end of this block and so covers complementar too.
            seq = LancarProdutoEntrega(FDM, cod, QString(), FUnitario, FUnitario, 1, false);
            if (seq > 0)
                complementar(cod, seq, QString(), 1);
        }
    } else {
        // With the focus on the total, the typed total stands and the unit follows. From any other
        // field, the total is recomputed from quantity and unit.
        if (ACampo == TCampoEntregaV2::ceTotal)
            MudouTotal(FTotal);
        else
            MudouQuantidade(FQuantidade);
        if (FQuantidade <= 0) {
            aviso(QStringLiteral("A quantidade tem de ser maior que zero."), mesa::TTomAvisoV2::taAlerta);
            return TCampoEntregaV2::ceQuantidade;
        }
        // 2.0 passes and 1.5 is refused, since it differs from its floor of 1.
        if (FCabecalho.Ficha && FQuantidade != std::floor(FQuantidade)) {
            aviso(QStringLiteral("Ficha não aceita quantidade fracionada."), mesa::TTomAvisoV2::taAlerta);
            return TCampoEntregaV2::ceQuantidade;
        }
        const QString obs = AObservacao.trimmed();
        // The last argument turns off the extras question inside the insertion, because
        // complementar asks for options and add-ons right after it.
        const int seq = LancarProdutoEntrega(FDM, cod, obs, FUnitario, FTotal, FQuantidade, false);
        if (seq > 0)
            complementar(cod, seq, obs, FQuantidade);
    }
    // Comes after complementar, since add-ons change the main item's value; before it, the totals
    // would miss them. The list is then reloaded and placed on its last row, the highest
    // sequencia.
    FDM.AtualizarTotaisEntrega();
    RecarregarItens();
    QItens.Last();
    LimparItem();
    return TCampoEntregaV2::ceBusca;
}

// The order row is written only when the choice changes, but a product still in the entry fields
// is priced again either way. FCabecalho.Preco2 must be set before lerPreco, which reads it. Items
// already inserted keep their price, as only the order row is updated.
void TRegrasLancamentoEntregaV2::DefinirPreco2(bool AValor) {
    if (AValor != FCabecalho.Preco2) {
        FDM.Conexao().executar(QStringLiteral("update entrega set preco2 = :p where codentrega = :e"),
                               {{QStringLiteral("p"), AValor}, {QStringLiteral("e"), FCodEntrega}});
        FCabecalho.Preco2 = AValor;
    }
    if (FCodProduto > 0 && QProduto.Active() && !QProduto.IsEmpty()) {
        lerPreco();
        MudouQuantidade(FQuantidade);
    }
}

// Returns true when the number may stay as typed. An unchanged one passes without a write;
// letters, zero, negatives and values too large for an int are refused with a notice.
bool TRegrasLancamentoEntregaV2::DefinirNumero(const QString& ATexto) {
    const QString t = ATexto.trimmed();
    if (t == FSequenciaAnterior)
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n <= 0) {
        aviso(QStringLiteral("Informe o número da entrega."), mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    FDM.Conexao().executar(QStringLiteral("update entrega set sequenciadiariaentrega = :n where codentrega = :e"),
                           {{QStringLiteral("n"), n}, {QStringLiteral("e"), FCodEntrega}});
    // Reads the header back, which also renews the title and FSequenciaAnterior; otherwise the new
    // number would count as edited the next time.
    MostrarCabecalho();
    aviso(QStringLiteral("Entrega nº %1.").arg(n), mesa::TTomAvisoV2::taNormal);
    return true;
}

// The refusals that need only the loaded list come first, then the check by
// PodeAlterarProdutoEntrega, which supplies its own reason. The list and totals are refreshed only
// when the dialog reports a change.
void TRegrasLancamentoEntregaV2::Alterar() {
    const int seq = sequenciaAtual();
    if (seq <= 0) {
        aviso(QStringLiteral("Escolha um item da lista."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    if (QItens.FieldByName(QStringLiteral("cancelado")).AsBoolean()) {
        aviso(QStringLiteral("Item cancelado não pode ser alterado."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    if (QItens.FieldByName(QStringLiteral("qtdsubitens")).AsInteger() > 0) {
        mesa::InformarV2(QStringLiteral("Alterar item"),
                         QStringLiteral("Item com complementos não pode ser alterado: apague e lance de novo."));
        return;
    }
    QString motivo;
    if (!PodeAlterarProdutoEntrega(FDM, seq, motivo)) {
        mesa::InformarV2(QStringLiteral("Alterar item"), QStringLiteral("O item não pode ser alterado."), motivo);
        return;
    }
    FDM.CarregarEntrega(FCodEntrega);
    if (AbridorAlterarItemEntregaV2 &&
        AbridorAlterarItemEntregaV2(seq, QItens.FieldByName(QStringLiteral("unidademedida")).AsString(),
                                    QItens.FieldByName(QStringLiteral("fracionavel")).AsBoolean())) {
        FDM.AtualizarTotaisEntrega();
        RecarregarItens();
        aviso(QStringLiteral("Item alterado."), mesa::TTomAvisoV2::taSucesso);
    }
}

// The operator confirms before the transaction opens, so the order row is not locked while the
// question waits. Lock, removal and order totals then go in one transaction, and an error at any
// step reaches the same message and leaves the list as it was.
void TRegrasLancamentoEntregaV2::Apagar() {
    const int seq = sequenciaAtual();
    if (seq <= 0) {
        aviso(QStringLiteral("Escolha um item da lista."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    // Copied before anything is reloaded: the closing notice names the item after its row has left
    // the list.
    const QString descricao = QItens.FieldByName(QStringLiteral("descricao")).AsString();
    const int subs = int(QItens.FieldByName(QStringLiteral("qtdsubitens")).AsInteger());
    auto* d = mesa::DialogosV2();
    if (!d || !d->Confirmar(QStringLiteral("Apagar item"), descricao, QStringLiteral("Apagar"),
                            subs > 0 ? QStringLiteral("Os %1 complementos deste item saem junto.").arg(subs) : QString(), true,
                            QStringLiteral("Voltar")))
        return;
    auto& c = FDM.Conexao();
    try {
        bd::Transacao t(c);
        // The order first, then its items and their stock.
        if (!internos::travarEntregaEmAberto(c, FCodEntrega))
            throw erros::ErroOperador(internos::TextoEntregaEncerrada());
        // Despite its name, this call gets the item's sequencia here, not the order code. The
        // totals are written before confirmar, so item and totals change together.
        domain::venda::TController_InsercaoItens(c).CancelarEntrega(seq);
        TDMEntrega::GravarTotaisEntrega(c, FCodEntrega);
        t.confirmar();
    } catch (const std::exception& e) {
        mesa::InformarV2(QStringLiteral("Apagar item"), QStringLiteral("O item não foi apagado."),
                         erros::RegistrarErroOperador(e, QStringLiteral("TRegrasLancamentoEntregaV2.Apagar")));
        return;
    }
    // The data module still holds the order as it was before the transaction, so it is loaded
    // again before the totals and the list are refreshed.
    FDM.CarregarEntrega(FCodEntrega);
    FDM.AtualizarListaProdutosEntrega();
    FDM.AtualizarTotaisEntrega();
    RecarregarItens();
    aviso(descricao + QStringLiteral(" apagado."), mesa::TTomAvisoV2::taSucesso);
}

// Changes the customer, then the fee. The two are separate steps: if the fee fails, the customer
// change stays and the operator is told that the fee was not redone. A customer with a blank
// registered name stores null in nomecliente.
void TRegrasLancamentoEntregaV2::TrocarCliente() {
    const int cliente = AbridorSelecionarClienteEntregaV2 ? AbridorSelecionarClienteEntregaV2(QString()) : 0;
    if (cliente <= 0)
        return;
    FDM.CarregarEntrega(FCodEntrega);
    // The name shown and printed goes with the customer: a name typed for the
    // previous one must not stay on the queue, the guide and the receipt.
    FDM.Conexao().executar(QStringLiteral("update entrega set codcliente = :c, nomecliente = (select "
                                          "left(nullif(trim(razaosocialnome), ''), 100) from cliente where codcliente = :c) "
                                          "where codentrega = :e"),
                           {{QStringLiteral("c"), cliente}, {QStringLiteral("e"), FCodEntrega}});
    FDM.CarregarClienteEntrega();
    TTaxaDoBairro taxa;
    bool aplicou = false;
    try {
        aplicou = AplicarTaxaDoBairroEntrega(&FDM, taxa);
    } catch (const std::exception& e) {
        mesa::InformarV2(QStringLiteral("Taxa do bairro"), QStringLiteral("A taxa de entrega não foi refeita."),
                         erros::RegistrarErroOperador(e, QStringLiteral("TRegrasLancamentoEntregaV2.TrocarCliente")));
    }
    // Read again whether or not the fee was applied, because name, phone, address and the repeat
    // button depend on the new customer.
    MostrarCabecalho();
    // The fee is described in either case, but in the alert tone when the neighbourhood has no fee
    // registered.
    if (aplicou)
        aviso(DescreverTaxaDoBairro(taxa),
              TaxaDoBairroTemCadastro(taxa) ? mesa::TTomAvisoV2::taNormal : mesa::TTomAvisoV2::taAlerta);
}

// Brings in items from an earlier order of the same customer. The code is read from the order row,
// while the final consumer test uses what MostrarCabecalho found last. A cancelled import dialog
// leaves list and totals untouched.
void TRegrasLancamentoEntregaV2::Repetir() {
    const int cliente = FDM.Conexao()
                            .executar(QStringLiteral("select coalesce(codcliente, 0) from entrega where codentrega = :e"),
                                      {{QStringLiteral("e"), FCodEntrega}})
                            .unicoValor()
                            .toInt();
    if (cliente <= 0) {
        aviso(QStringLiteral("Este pedido não tem cliente — escolha um antes de repetir."), mesa::TTomAvisoV2::taAlerta);
        return;
    }
    if (FConsumidorFinal) {
        mesa::InformarV2(QStringLiteral("Repetir pedido"), QStringLiteral("Consumidor final não tem pedido anterior para repetir."),
                         QStringLiteral("Troque o cliente (F4) antes."));
        return;
    }
    if (!AbridorImportarPedidoV2 || !AbridorImportarPedidoV2(FCodEntrega, cliente))
        return;
    FDM.CarregarEntrega(FCodEntrega);
    FDM.AtualizarListaProdutosEntrega();
    FDM.AtualizarTotaisEntrega();
    RecarregarItens();
    QItens.Last();
    aviso(QStringLiteral("Itens trazidos do pedido anterior."), mesa::TTomAvisoV2::taSucesso);
}

// Returns true only when GravarEntrega closed the order; each refusal gives its reason and leaves
// the entry open. The checks run before anything is written.
bool TRegrasLancamentoEntregaV2::Fechar(const QString& AObservacaoEntrega) {
    // A product chosen in the entry fields and not inserted would be left out
    // of the order without a word.
    if (FCodProduto > 0) {
        aviso(QStringLiteral("O produto digitado não foi inserido: Enter insere, ou apague a busca antes de fechar."),
              mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    if (!TemLinhas()) {
        aviso(QStringLiteral("Lance ao menos um item antes de fechar."), mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    if (const QString recusa = RecusaObservacaoEntrega(AObservacaoEntrega); !recusa.isEmpty()) {
        aviso(recusa, mesa::TTomAvisoV2::taAlerta);
        return false;
    }
    auto& c = FDM.Conexao();
    FDM.CarregarEntrega(FCodEntrega);
    // Compared with the freshly loaded order, so an unchanged text causes no write. The update
    // comes before GravarEntrega and is separate from it, so the text stays even when closing does
    // not go through.
    if (AObservacaoEntrega != FDM.Campo(QStringLiteral("observacoes")).toString())
        c.executar(QStringLiteral("update entrega set observacoes = :o where codentrega = :e"),
                   {{QStringLiteral("o"), AObservacaoEntrega}, {QStringLiteral("e"), FCodEntrega}});
    comImpressaoV2([&] { FFechou = GravarEntrega(FDM, true); });
    return FFechou;
}

// True means the entry can close, false that the operator backed out or was refused. An order
// without items goes at once, with no password, reason or question.
bool TRegrasLancamentoEntregaV2::Cancelar() {
    FDM.CarregarEntrega(FCodEntrega);
    if (!TemLinhas()) {
        CancelarEntregaSemItens(FDM, FCodEntrega);
        return true;
    }
    auto& c = FDM.Conexao();
    // An order being changed may hold money: the queue's rule and texts
    // (a supervisor and a reason when something goes back).
    const TDinheiroDoCancelamento dinheiro = LerDinheiroDoCancelamento(c, FCodEntrega);
    // When money has to go back, authorisation and a reason are demanded whatever the settings
    // say; otherwise the settings decide each of them.
    const bool pago = dinheiro.Devolve();
    QString nome;
    // Without an authorisation step the name stays empty, and MotivoComAutorizador receives it
    // that way.
    if ((pago || ligada(c, "configuracao", "cancelarcomsenha")) &&
        !mesa::PedirAutorizacaoV2(mesa::TCTipoUsuario::TCCancelamentoEntrega, nome))
        return false;
    if (!mesa::AbridorMotivoCancelamentoV2)
        return false;
    const bool balcao = FDM.Campo(QStringLiteral("tipo")).toString() == QLatin1String("BALCAO");
    QString motivo;
    if (!mesa::AbridorMotivoCancelamentoV2(
            QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido"),
            (balcao ? QStringLiteral("Balcão ") : QStringLiteral("Entrega ")) + QString::number(FCodEntrega),
            (QItens.RecordCount() == 1 ? QStringLiteral("O item lançado sai do pedido.")
                                       : QStringLiteral("Os %1 itens lançados saem do pedido.").arg(QItens.RecordCount())) +
                dinheiro.Consequencia(),
            pago || ligada(c, "configuracao2", "rest_entrega_motivocancelamento"),
            pago || ligada(c, "configuracao2", "rest_entrega_motivocancelamentoobrigatorio"), motivo,
            QStringLiteral("Cancelar pedido"), true, QString()))
        return false;
    // A second check after the dialog: a reason made only of spaces does not count when money is
    // returned.
    if (pago && motivo.trimmed().isEmpty()) {
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Informe o motivo do cancelamento."));
        return false;
    }
    const QString texto = mesa::MotivoComAutorizador(nome, motivo);
    bool cancelou = false;
    domain::venda::TRecebimentoPedido devolvido;
    // The receipt is read by a callback that runs inside the cancellation and is kept in devolvido
    // for the message below, so it does not depend on what the order row holds afterwards.
    comImpressaoV2([&] {
        cancelou = CancelarEntregaAbertaV2(FDM, texto, FDM.EmAlteracao,
                                           [&] { devolvido = LerRecebimentoEntrega(c, FCodEntrega); });
    });
    // A false result is told as an order already closed or cancelled on another terminal. The
    // method still returns true after it, because there is nothing left to edit in this entry.
    if (!cancelou)
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("O pedido não foi cancelado."),
                         QStringLiteral("Ele foi fechado ou cancelado em outro terminal."));
    else if (const QString devolver = TextoDevolucao(devolvido).trimmed(); !devolver.isEmpty())
        // the entry closes at once: the money to give back is said where it stays
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido nº %1 cancelado.").arg(FCodEntrega),
                         devolver);
    return true;
}

} // namespace mesalto::entrega
