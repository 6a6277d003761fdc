/*
 * Previews and saves a change to one launched line. Calls go in a fixed order: Preparar sets the
 * line, mode and source, Carregar copies the line into the fields, and Confirmar does nothing
 * until that has succeeded. Resumo and Confirmar work from the same loaded fields and share
 * PrecoComPercentual and TotalDaLinhaMesaV2, so the previewed total is the one that gets saved.
 * For a table line, Confirmar writes the new figures into FItem and hands it to the controller
 * with FVisto, the figures as loaded; a delivery line goes straight to FEntrega.
 */
#include "mesa/alterar_item_v2.h"
#include "mesa/lancamento_v2.h"

#include "domain/controllers/config_chave.h"
#include "mesa/controller_mesa.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::mesa {

namespace {
// Cents, exact halves to the even neighbour.
double centavos(double v) { return ArredondarABNT(v, 2); }
const QString TituloAlterar = QStringLiteral("Alterar item");
const QString NaoAlterado = QStringLiteral("O item não foi alterado.");

// Where the house asks it, a discount or a surcharge on a line needs the
// supervisor's permission, as on the bill: its setting, or a discount above
// the house's maximum.
bool ajusteExigeAutorizacao(bd::Conexao& c, bool ADesconto, double AValor) {
    // Column 0 answers for discounts and column 1 for surcharges; the choice below relies on that
    // order. Nulls read as false, and with no configuration row the decision falls to the maximum.
    const auto r = c.executar(QStringLiteral(
        "select coalesce(restsenhainserirdesconto, false), coalesce(restsenhainseriracrescimo, false) "
        "from configuracao2 order by codconfiguracao limit 1"));
    if (r.linhas() > 0 && r.valor(0, ADesconto ? 0 : 1).toBool())
        return true;
    // The maximum applies to discounts only, so a surcharge that passed the setting needs no
    // permission.
    if (!ADesconto)
        return false;
    const double maximo = domain::ChavesConfig::ValorMaximoDesconto.Ler(c);
    // AValor is money, not a percentage. A maximum of zero means none is set. The 0.004 absorbs
    // floating-point noise below half a cent: with a maximum of 10.00, a discount of 10.00 passes
    // and 10.01 needs permission.
    return maximo > 0 && AValor > maximo + 0.004;
}
} // namespace

// Shows up to three decimals and drops trailing zeros, so 2.000 appears as 2. Percentages in the
// confirm text use it too.
QString FormatarQuantidadeV2(double AValor) { return FormatFloat(QStringLiteral("0.###"), AValor); }

// Both pointers are borrowed and must outlive this object. Carregar copes with a null one by
// reporting the line as not found.
TRegrasAlterarItemV2::TRegrasAlterarItemV2(TController_Mesa* AControlador, IItemEntregaV2* AEntrega)
    : FControlador(AControlador), FEntrega(AEntrega) {}

// Defined here because the header forward-declares TProdutoPedido, and the unique_ptr needs the
// complete type to delete it.
TRegrasAlterarItemV2::~TRegrasAlterarItemV2() = default;

// Reads nothing from the database. It drops whatever an earlier line left in FItem and
// FItemEntrega and clears FCarregado, so Confirmar cannot act on the old line before Carregar
// runs.
void TRegrasAlterarItemV2::Preparar(int ASequencia, TModoAlterarItemV2 AModo, const QString& AUnidade,
                                    bool AFracionavel, TOrigemItemV2 AOrigem) {
    FSequencia = ASequencia;
    FModo = AModo;
    // Trimmed so that a unit of blanks counts as empty in Resumo, which then leaves it off the
    // button text.
    FUnidade = AUnidade.trimmed();
    FFracionavel = AFracionavel;
    FOrigem = AOrigem;
    FCarregado = FCancelado = false;
    FItem.reset();
    FItemEntrega.reset();
}

// Fills the same fields from either source, so the getters and Resumo need not know where the line
// came from. A cancelled line still counts as loaded and can be shown; PodeConfirmar and Confirmar
// are what block it.
void TRegrasAlterarItemV2::Carregar(const TAvisoV2& AAviso) {
    FCarregado = false;
    FCodProduto = FCodProdutoPedido = 0;
    if (FOrigem == TOrigemItemV2::oiEntrega) {
        FItemEntrega = FEntrega ? FEntrega->Carregar(FSequencia) : std::nullopt;
        if (FItemEntrega) {
            FCarregado = true;
            FCancelado = FItemEntrega->Cancelado;
            FDescricao = FItemEntrega->Descricao;
            FCodProduto = FItemEntrega->CodProduto;
            FQuantidade = FItemEntrega->Quantidade;
            FPreco = FItemEntrega->Preco;
            FValorTotal = FItemEntrega->ValorTotal;
            FTextoPill = FItemEntrega->TextoPill;
            FCorPill = 12608789;
        }
    } else if (FControlador) {
        FItem = FControlador->CarregarItem(FSequencia);
        // An object whose Sequencia is zero is treated like no line at all and is released below.
        if (FItem && FItem->Sequencia > 0) {
            FCarregado = true;
            // Taken before Confirmar writes into FItem, so the save receives both the old and the
            // new figures. The values are positional: their order must match the fields of
            // TItemVisto.
            FVisto = {FItem->Quantidade, FItem->Valorunitario, FItem->Desconto, FItem->Acrescimo, FItem->Valortotal};
            FCancelado = FItem->Situacao == QLatin1String("Cancelado");
            FDescricao = FItem->Descricao;
            FCodProduto = FItem->Codproduto;
            FCodProdutoPedido = FItem->Codprodutopedido;
            FQuantidade = FItem->Quantidade;
            FPreco = FItem->Valorunitario;
            FValorTotal = FItem->Valortotal;
            lerPillDaMesa();
        } else {
            FItem.reset();
        }
    }
    if (!FCarregado) {
        if (AAviso)
            AAviso(QStringLiteral("Item não encontrado."), TTomAvisoV2::taErro);
    } else if (FCancelado && AAviso) {
        AAviso(QStringLiteral("Não dá para alterar um item cancelado."), TTomAvisoV2::taAlerta);
    }
}

// The table of the line as the common data module's item query names it.
void TRegrasAlterarItemV2::lerPillDaMesa() {
    // The defaults come first because the query returns no row when the line's order has no table;
    // the pill is then empty and keeps the default colour.
    FTextoPill.clear();
    FCorPill = 12608789;
    // The colour is picked in the query: a table with fecharmesa set gets the second one. Null
    // names and flags are coalesced, so a table with no name gives just "Mesa ".
    const auto r = FControlador->Conexao().executar(
        QStringLiteral("select 'Mesa ' || coalesce(m.nome, ''), "
                       "case when coalesce(m.fecharmesa, false) then 27887 else 12608789 end "
                       "from produtopedido pp join mesa m on m.codpedido = pp.codpedido where pp.sequencia = :s"),
        {{QStringLiteral("s"), FSequencia}});
    if (r.linhas() > 0) {
        FTextoPill = r.valor(0, 0).toString();
        FCorPill = r.valor(0, 1).toInt();
    }
}

QString TRegrasAlterarItemV2::Titulo() const {
    switch (FModo) {
    case TModoAlterarItemV2::maQuantidade: return QStringLiteral("Alterar quantidade");
    case TModoAlterarItemV2::maPreco: return QStringLiteral("Alterar preço");
    case TModoAlterarItemV2::maDesconto: return QStringLiteral("Desconto no item");
    case TModoAlterarItemV2::maAcrescimo: return QStringLiteral("Acréscimo no item");
    }
    // Reached only by a value outside the enum. A new mode needs its own case here, or the dialog
    // has an empty title.
    return {};
}

// Matches Confirmar, which looks at AReimprimir only when saving a table line's quantity.
bool TRegrasAlterarItemV2::ReimpressaoVisivel() const {
    return FModo == TModoAlterarItemV2::maQuantidade && FOrigem == TOrigemItemV2::oiMesa;
}

// Both seals show the loaded values, which Confirmar leaves untouched in FQuantidade and FPreco.
QString TRegrasAlterarItemV2::SeloQuantidade() const { return QStringLiteral("era ") + FormatarQuantidadeV2(FQuantidade); }
QString TRegrasAlterarItemV2::SeloPreco() const { return QStringLiteral("era ") + FormatarMoeda(FPreco); }

// Only maDesconto subtracts; any other mode adds. Rounding happens once, on the resulting price:
// 10 percent on 12.50 gives 11.25 as a discount and 13.75 as a surcharge.
double TRegrasAlterarItemV2::PrecoComPercentual(double APercentual) const {
    const double delta = FPreco * APercentual / 100.0;
    return centavos(FModo == TModoAlterarItemV2::maDesconto ? FPreco - delta : FPreco + delta);
}

double TRegrasAlterarItemV2::MaximoValor() const {
    switch (FModo) {
    case TModoAlterarItemV2::maQuantidade:
        return 9999;
    case TModoAlterarItemV2::maDesconto:
        return 100;
    // Zero stands for "no maximum", not for a limit of zero, so callers must test for it before
    // comparing, as Resumo does.
    default:
        return 0;
    }
}

// Changes nothing in the line, so it can be called for each typed value. Without a valid value the
// confirm text falls back to the plain action and the total to a dash.
TResumoAlterarItemV2 TRegrasAlterarItemV2::Resumo(double v) const {
    TResumoAlterarItemV2 r;
    r.ForaDoLimite = MaximoValor() > 0 && v > MaximoValor();
    if (r.ForaDoLimite)
        r.TextoLimite = FModo == TModoAlterarItemV2::maDesconto ? QStringLiteral("O desconto vai até 100%.")
                                                                : QStringLiteral("A quantidade vai até 9999.");
    double depois = 0;
    switch (FModo) {
    case TModoAlterarItemV2::maQuantidade:
        depois = TotalDaLinhaMesaV2(v, FPreco);
        r.TextoConfirmar = v > 0 ? QStringLiteral("Mudar para ") + FormatarQuantidadeV2(v) +
                                       (FUnidade.isEmpty() ? QString() : QLatin1Char(' ') + FUnidade)
                                 : QStringLiteral("Alterar quantidade");
        if (v > 0 && !r.ForaDoLimite) {
            // The kitchen detail gives the difference, not the new quantity: going from 3 to 5
            // reads "2 a mais", from 3 to 1 "2 a menos". A difference under 0.0001 leaves it
            // empty.
            const double d = v - FQuantidade;
            if (std::abs(d) >= 0.0001)
                r.DetalheReimpressao = QStringLiteral("a cozinha recebe os ") + FormatarQuantidadeV2(std::abs(d)) +
                                       (d > 0 ? QStringLiteral(" a mais") : QStringLiteral(" a menos"));
        }
        break;
    case TModoAlterarItemV2::maPreco:
        depois = TotalDaLinhaMesaV2(FQuantidade, v);
        r.TextoConfirmar = v > 0 ? QStringLiteral("Mudar para ") + FormatarMoeda(v) : QStringLiteral("Alterar preço");
        break;
    case TModoAlterarItemV2::maDesconto:
    case TModoAlterarItemV2::maAcrescimo: {
        const bool desconto = FModo == TModoAlterarItemV2::maDesconto;
        depois = TotalDaLinhaMesaV2(FQuantidade, PrecoComPercentual(v));
        r.TextoConfirmar = v > 0 ? QStringLiteral("Aplicar ") + FormatarQuantidadeV2(v) +
                                       (desconto ? QStringLiteral("% de desconto") : QStringLiteral("% de acréscimo"))
                                 : (desconto ? QStringLiteral("Aplicar desconto") : QStringLiteral("Aplicar acréscimo"));
        break;
    }
    }
    r.TotalDepois = v > 0 && !r.ForaDoLimite ? FormatarMoeda(depois) : QStringLiteral("—");
    return r;
}

// Takes ownership of the action. The outcome must be read before DestruirAcaoMesa ends it.
bool TRegrasAlterarItemV2::salvarMesa(std::unique_ptr<domain::TAcaoMesa> AAcao, const TAvisoV2& AAviso) {
    const bool ok = AcaoMesaOk(AAcao.get(), &AAviso, TituloAlterar, NaoAlterado);
    TController_Mesa::DestruirAcaoMesa(AAcao);
    return ok;
}

// Repeats the limits that Resumo previews, so a value that reaches it by another way is refused
// too. False keeps the dialog open, and FItem is changed only after the checks of its mode have
// passed.
bool TRegrasAlterarItemV2::Confirmar(double v, bool AReimprimir, const TAvisoV2& AAviso) {
    // Silent, because Carregar has already told the operator that the line was not found.
    if (!FCarregado)
        return false;
    // Returns false so that a refusal can notify and leave in a single return statement.
    auto avisar = [&](const QString& t, TTomAvisoV2 tom) {
        if (AAviso)
            AAviso(t, tom);
        return false;
    };
    if (FCancelado)
        return avisar(QStringLiteral("Não dá para alterar um item cancelado."), TTomAvisoV2::taAlerta);
    const bool entrega = FOrigem == TOrigemItemV2::oiEntrega;
    switch (FModo) {
    case TModoAlterarItemV2::maQuantidade: {
        if (v <= 0)
            return avisar(QStringLiteral("A quantidade deve ser maior que zero."), TTomAvisoV2::taAlerta);
        if (v > MaximoValor())
            return avisar(QStringLiteral("A quantidade vai até 9999."), TTomAvisoV2::taAlerta);
        // The tolerance lets through a whole number with floating-point noise: 2.000001 passes,
        // while 2.5 is half a unit from its rounded value and is refused.
        if (!FFracionavel && std::abs(v - std::round(v)) > 0.00001)
            return avisar(QStringLiteral("\"") + FDescricao + QStringLiteral("\" é vendido por ") + FUnidade +
                              QStringLiteral(" e não aceita quantidade fracionada."),
                          TTomAvisoV2::taErro);
        const double total = TotalDaLinhaMesaV2(v, FPreco);
        if (entrega) {
            try {
                // The notes go back as they were loaded, since the call takes them along with the
                // quantity. False means nothing was written; a failure arrives as an exception and
                // is logged below.
                if (!FEntrega || !FEntrega->AlterarProdutoEntrega(FSequencia, v, FItemEntrega->Observacoes))
                    return avisar(QStringLiteral("Nada mudou no item."), TTomAvisoV2::taAlerta);
            } catch (const std::exception& e) {
                InformarV2(TituloAlterar, NaoAlterado,
                           erros::RegistrarErroOperador(e, QStringLiteral("TRegrasAlterarItemV2.Confirmar")));
                return false;
            }
            // The loaded copy follows only after the write succeeded, so a failed one leaves it as
            // it was.
            FItemEntrega->Quantidade = v;
            FItemEntrega->ValorTotal = total;
            return true;
        }
        // The new figures must be in FItem before the action is created, as the action is built
        // from it.
        FItem->Quantidade = v;
        FItem->Totalproduto = total;
        FItem->Valortotal = total;
        if (!salvarMesa(FControlador->AlterarQuantidadeItemPedido(*FItem, &FVisto), AAviso))
            return false;
        // Runs only after a successful save, so the kitchen is never sent a quantity that was
        // refused. The reprint goes by line, the production printing by the whole order.
        if (AReimprimir) {
            FControlador->ReimprimirItemPedido(FSequencia);
            ImprimirProducaoSemFila(FItem->Codpedido);
        }
        return true;
    }
    case TModoAlterarItemV2::maPreco: {
        if (v <= 0)
            return avisar(QStringLiteral("O preço deve ser maior que zero."), TTomAvisoV2::taAlerta);
        // The delivery interface can change only a quantity, so the operator is told to delete the
        // line and launch it again.
        if (entrega) {
            InformarV2(TituloAlterar, QStringLiteral("O preço do item não se altera na entrega."),
                       QStringLiteral("Apague o item e lance de novo."));
            return false;
        }
        const double total = TotalDaLinhaMesaV2(FQuantidade, v);
        FItem->Valorunitario = v;
        FItem->Totalproduto = total;
        FItem->Valortotal = total;
        return salvarMesa(FControlador->AlterarValoresItem(*FItem, &FVisto), AAviso);
    }
    case TModoAlterarItemV2::maDesconto:
    case TModoAlterarItemV2::maAcrescimo: {
        const bool desconto = FModo == TModoAlterarItemV2::maDesconto;
        if (entrega)
            return avisar(QStringLiteral("Desconto e acréscimo do pedido são no rodapé (F8)."), TTomAvisoV2::taAlerta);
        if (v <= 0)
            return avisar(QStringLiteral("Informe um percentual maior que zero."), TTomAvisoV2::taAlerta);
        if (desconto && v > 100)
            return avisar(QStringLiteral("O desconto vai até 100%."), TTomAvisoV2::taAlerta);
        // The percentage applies to the loaded price, which already carries earlier adjustments.
        // Two discounts of 10 percent, with the line loaded again in between, take 100.00 to 90.00
        // and then 81.00.
        const double preco = PrecoComPercentual(v);
        const double total = TotalDaLinhaMesaV2(FQuantidade, preco);
        // The limit is compared with the money the line total moves by, after rounding. The prompt
        // opens only when permission is needed, and a refusal returns before FItem is touched.
        if (ajusteExigeAutorizacao(FControlador->Conexao(), desconto, std::abs(FItem->Valortotal - total)) &&
            !AutorizarV2(TCTipoUsuario::TCDescontoAcrescimo))
            return false;
        // Desconto and Acrescimo accumulate money over successive changes. The amount is the
        // difference between the old and new totals, so it agrees with the saved total to the
        // cent: from 25.00 to 22.50 adds 2.50 to Desconto. It must be computed before Valortotal
        // is overwritten below.
        if (desconto)
            FItem->Desconto = centavos(FItem->Desconto + (FItem->Valortotal - total));
        else
            FItem->Acrescimo = centavos(FItem->Acrescimo + (total - FItem->Valortotal));
        FItem->Valorunitario = preco;
        FItem->Totalproduto = total;
        FItem->Valortotal = total;
        return salvarMesa(FControlador->AlterarValoresItem(*FItem, &FVisto), AAviso);
    }
    }
    return false;
}

} // namespace mesalto::mesa
