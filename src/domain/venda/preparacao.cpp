/*
 * Prepares a sale for its fiscal document: spreads the sale's discount, surcharge, freight and
 * insurance over the items, computes their taxes, then totals the sale again. The steps hand data
 * to one another mostly through the produtovenda rows, not through the item list in memory, so
 * their order matters: the tax updates read the prorated columns, and the totals read the taxes.
 * The classic taxes are set-based SQL updates, while the reform taxes are computed item by item
 * and written back. The tax updates and the item numbering pass over rows whose statusatualizado
 * is filled.
 */
#include "domain/controllers/catalogo.h"
#include "plataforma/nucleo/frase_operador.h"
#include "domain/controllers/cliente.h"
#include "domain/controllers/configuracao.h"
#include "domain/controllers/fiscal_controllers.h"
#include "domain/internos/acesso.h"
#include "domain/internos/arredondamento.h"
#include "domain/venda/controller_venda.h"
#include "orm/valores.h"
#include "pagamento/motorfiscal/regras_rt.h"
#include "pagamento/motorfiscal/venda_rt.h"
#include "plataforma/nucleo/relogio.h"

#include <QElapsedTimer>
#include <stdexcept>

namespace mesalto::domain::venda {

using domain::internos::ArredondarABNT;

// Runs the whole preparation inside one transaction and returns the sale with its new totals. The
// sale is confirmed at two exits: early when it has no items, and at the end.
std::unique_ptr<TVenda> TController_Venda::PrepararVendaNFCe(int CodVenda, bool MoverFrete, int Modelo) {
    bd::Transacao t(m_c);
    auto v = Buscar(CodVenda);
    marcar(QStringLiteral("  GetVenda (207 colunas + 3 joins)"));
    // Freight of a customer who cannot be identified becomes part of the signed
    // discount/surcharge: a discount of -3.00 with freight of 8.00 turns into a surcharge of 5.00.
    // This must come before the proration, which reads both fields.
    if (MoverFrete && v->Valorfrete > 0 && !TController_Cliente(m_c).ClienteIdentificavel(v->Codcliente, true)) {
        v->DescontoAcrescimoProduto += v->Valorfrete;
        v->Valorfrete = 0;
        Salvar(*v, m_ctx.VersaoApp);
    }
    TController_ProdutoVenda pv(m_c, m_ctx);
    auto itens = pv.ListarPorVenda(CodVenda);
    marcar(QStringLiteral("  GetProdutos (%1 itens x 188 colunas + 3 joins)").arg(itens.size()));
    // RatearValor throws on an empty list, so a sale without items leaves here. Confirming keeps
    // the freight move saved above.
    if (itens.empty()) {
        t.confirmar();
        return v;
    }
    // Must write its shares to the rows before the tax updates, which take freight, discount and
    // surcharge from the table.
    pv.RatearValores(itens, *v);
    marcar(QStringLiteral("  RatearValores (%1 itens)").arg(itens.size()));
    pv.AtualizaTributacao(TController_EmitenteDFe(m_c).CrtEmitente(), CodVenda, true);
    marcar(QStringLiteral("  AtualizaTributacao (ICMS/PIS/COFINS)"));
    pv.AtualizaTributacaoRT(CodVenda, true, Modelo);
    // v still holds the totals read at the start, so the recomputed ones are copied into it before
    // it is saved again.
    AtualizaValoresProdutos(*v);
    marcar(QStringLiteral("  AtualizaValoresProdutos (totaliza a venda)"));
    Salvar(*v, m_ctx.VersaoApp);
    marcar(QStringLiteral("  SalvaVenda"));
    t.confirmar();
    return v;
}

// Recomputes the totals in the database, then reads just those columns back into Venda, leaving
// its other fields as the caller has them.
void TController_Venda::AtualizaValoresProdutos(TVenda& Venda) {
    AtualizarTotalVenda(Venda.Codvenda);
    static const QStringList colunas = {
        QStringLiteral("Valortotalproduto"), QStringLiteral("DescontoItens"), QStringLiteral("AcrescimoItens"),
        QStringLiteral("Basecalculoicms"), QStringLiteral("Valoricms"), QStringLiteral("ValorPis"),
        QStringLiteral("ValorCofins"), QStringLiteral("TotalIbpt"), QStringLiteral("Valortotalnf"),
        QStringLiteral("vICMSMono"), QStringLiteral("vICMSMonoReten"), QStringLiteral("vICMSMonoRet"),
        QStringLiteral("qbcmono"), QStringLiteral("qbcmonoret"), QStringLiteral("Vnftot")};
    const auto& m = TVenda::qv_metadados();
    // The reform totals are picked by name prefix from the metadata, so a new property with one of
    // these prefixes joins the list without a change here.
    QStringList todas = colunas;
    for (const auto& p : m.Propriedades)
        if (p.Nome.startsWith(QLatin1String("Istot_")) || p.Nome.startsWith(QLatin1String("Ibscbstot_")))
            todas << p.Nome;
    auto lido = domain::internos::primeiro<TVenda>(m_c, QStringLiteral("where v.codvenda = :c"),
                                                   {{QStringLiteral("c"), Venda.Codvenda}}, todas);
    // The same list that limited the reading limits the copying. Copying a property outside it
    // would overwrite Venda with a value that was not asked for in the query.
    for (const auto& p : m.Propriedades)
        if (todas.contains(p.Nome, Qt::CaseInsensitive))
            orm::SetValorDoVariant(p, orm::ObterValor(p, lido.get()), Venda);
}

// ---------------------------------------------------------------------------

TController_ProdutoVenda::TController_ProdutoVenda(bd::Conexao& c, TContextoVenda Contexto)
    : domain::TController_ProdutoVenda(c), m_ctx(std::move(Contexto)) {}

namespace {
// Gives the column name that goes into the SQL text, since a column cannot be a bound parameter.
// Its cases must stay in step with propriedadeRateio, or the table and the item in memory would
// receive different fields.
const char* colunaRateio(TController_ProdutoVenda::TTipoRateio t) {
    switch (t) {
    case TController_ProdutoVenda::trDesconto: return "desconto";
    case TController_ProdutoVenda::trAcrescimo: return "acrescimo";
    case TController_ProdutoVenda::trFrete: return "valorfrete";
    case TController_ProdutoVenda::trSeguro: return "valorseguro";
    }
    return "desconto";
}

// Returns a reference so that RatearValor can clear, set and add to the chosen field through the
// same call.
double& propriedadeRateio(TProdutoVenda& i, TController_ProdutoVenda::TTipoRateio t) {
    switch (t) {
    case TController_ProdutoVenda::trDesconto: return i.Desconto;
    case TController_ProdutoVenda::trAcrescimo: return i.Acrescimo;
    case TController_ProdutoVenda::trFrete: return i.Valorfrete;
    case TController_ProdutoVenda::trSeguro: return i.Valorseguro;
    }
    return i.Desconto;
}
} // namespace

// Spreads the sale's four amounts over the items, in memory and in the table.
// DescontoAcrescimoProduto is signed: above zero it is a surcharge, otherwise its opposite is the
// discount. With -5.00 the items share a discount of 5.00 and their surcharge is cleared.
void TController_ProdutoVenda::RatearValores(orm::ListaEntidades<TProdutoVenda>& Itens, const TVenda& Venda) {
    bd::Transacao t(m_c);
    const double A = Venda.DescontoAcrescimoProduto;
    const double B = Venda.Valortotalproduto;
    if (A > 0) {
        // The call with 0 is not idle: it clears the opposite column, which may hold shares from
        // an earlier run.
        RatearValor(Itens, B, 0, trDesconto, false);
        RatearValor(Itens, B, A, trAcrescimo, false);
    } else {
        RatearValor(Itens, B, -A, trDesconto, false);
        RatearValor(Itens, B, 0, trAcrescimo, false);
    }
    RatearValor(Itens, B, Venda.Valorfrete, trFrete, false);
    RatearValor(Itens, B, Venda.Valorseguro, trSeguro, false);
    // RatearValor has already set the columns to zero in the table, so with nothing to spread
    // there is nothing left to write. Otherwise one update per item stores the four shares
    // together.
    if (A != 0 || Venda.Valorfrete != 0 || Venda.Valorseguro != 0)
        for (const auto& i : Itens)
            GravarRateio(*i);
    t.confirmar();
}

// Clears one kind of share, then gives each item its part of Valor in proportion to Valortotal /
// Base, rounded to cents. With Base 30.00, Valor 10.00 and three items of 10.00, the parts are
// 3.33 and the missing 0.01 goes to the first item, which ends at 3.34.
void TController_ProdutoVenda::RatearValor(orm::ListaEntidades<TProdutoVenda>& Itens, double Base, double Valor,
                                           TTipoRateio Tipo, bool GravarCadaItem) {
    if (Itens.empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Índice da lista fora do intervalo (0)");
    // The sale code comes from the first item, so the list must hold the items of a single sale.
    ZerarValorRateado(Itens.front()->Codvenda, Tipo);
    for (auto& i : Itens)
        propriedadeRateio(*i, Tipo) = 0;
    // Leaves after the clearing, so a zero amount removes old shares. It also keeps a zero Base
    // out of the division below.
    if (Base == 0 || Valor == 0)
        return;
    const double razao = ArredondarABNT(Valor / Base, 15);
    double soma = 0, maior = -1;
    TProdutoVenda* escolhido = nullptr;
    for (auto& i : Itens) {
        // A row skipped here keeps the zero set above and cannot be chosen to take the remainder.
        if (i->StatusAtualizado)
            continue;
        const double parte = ArredondarABNT(i->Valortotal * razao, 2);
        propriedadeRateio(*i, Tipo) = parte;
        soma += parte;
        // The strict comparison keeps the first of equal items, and starting from -1 lets an item
        // worth zero be chosen too.
        if (i->Valortotal > maior) {
            maior = i->Valortotal;
            escolhido = i.get();
        }
        if (GravarCadaItem)
            GravarValorRateado(*i, Tipo);
        // Rounding up can use the amount before the list ends. For 0.03 over five items of 1.00,
        // each part of 0.006 becomes 0.01, so the third item reaches 0.03 and the last two stay at
        // 0. Going on would hand out 0.05 and push the first item to -0.01 when corrected.
        if (soma >= Valor)
            break;
    }
    // The remainder may be negative: 0.05 over three equal items gives 0.02 each, 0.06 in total,
    // and the chosen item falls to 0.01.
    const double resto = ArredondarABNT(Valor - soma, 15);
    if (escolhido && resto != 0) {
        propriedadeRateio(*escolhido, Tipo) += resto;
        if (GravarCadaItem)
            GravarValorRateado(*escolhido, Tipo);
    }
}

// Clears the column on the sale's rows whatever their statusatualizado, unlike the tax updates.
void TController_ProdutoVenda::ZerarValorRateado(int CodVenda, TTipoRateio Tipo) {
    m_c.executar(QStringLiteral("update produtovenda set %1 = 0 where codvenda = :c")
                     .arg(QLatin1String(colunaRateio(Tipo))),
                 {{QStringLiteral("c"), CodVenda}});
}

void TController_ProdutoVenda::GravarValorRateado(const TProdutoVenda& Item, TTipoRateio Tipo) {
    // The const_cast is there because propriedadeRateio returns a writable reference; the item is
    // just read here.
    m_c.executar(QStringLiteral("update produtovenda set %1 = :v where sequencia = :s")
                     .arg(QLatin1String(colunaRateio(Tipo))),
                 {{QStringLiteral("v"), propriedadeRateio(const_cast<TProdutoVenda&>(Item), Tipo)},
                  {QStringLiteral("s"), Item.Sequencia}});
}

// Writes the four shares at once, so they must have been worked out in the item before the call.
void TController_ProdutoVenda::GravarRateio(const TProdutoVenda& Item) {
    m_c.executar(QStringLiteral("update produtovenda set desconto = :d, acrescimo = :a, valorfrete = :f, "
                                "valorseguro = :s where sequencia = :seq"),
                 {{QStringLiteral("d"), Item.Desconto},
                  {QStringLiteral("a"), Item.Acrescimo},
                  {QStringLiteral("f"), Item.Valorfrete},
                  {QStringLiteral("s"), Item.Valorseguro},
                  {QStringLiteral("seq"), Item.Sequencia}});
}

namespace sqltrib {
// The current items of the sale; p is the item's product.
const char* const Filtro = " pv.codvenda = :codvenda and pv.statusatualizado is null ";
// Taxable value of an item: goods plus freight less discount plus surcharge, without insurance.
// Goods of 100.00 with freight of 8.00 and a discount of 5.00 give 103.00.
const char* const Bruto =
    "((coalesce(pv.valortotal,0) + coalesce(pv.valorfrete,0)) - coalesce(pv.desconto,0) + coalesce(pv.acrescimo,0))";

// Builds the update that copies the product's fiscal data to the items; the caller fills %1 with
// its own CST and rate columns. The inner join on aliquotaecf leaves an item untouched when no row
// matches the product's cti and rate. qtrib converts the quantity: 3 units at 0.5 per unit give
// 1.5.
QString simplesOuIcms(bool simples) {
    return QStringLiteral(
               "update produtovenda pv set ncmvenda = left(p.ncm, 8), cestvenda = p.cest, %1, cti = p.cti, "
               "codcfop = case when coalesce(p.codcfop, 0) > 0 then p.codcfop else a.codcfopsaida end, "
               "unidademedidavenda = left(p.unidademedida, 3), "
               "qtrib = case when coalesce(p.qtdtribporunitario, 0) > 0 then pv.quantidade * p.qtdtribporunitario "
               "else pv.quantidade end "
               "from produto p join aliquotaecf a on a.cti = p.cti and a.aliquota = p.aliquotaicms "
               "where p.codproduto = pv.codproduto and") +
           QLatin1String(Filtro);
}
} // namespace sqltrib

// Computes ICMS, PIS and COFINS in a chain of updates. They are separate because an UPDATE sees
// the row's old values in its expressions, so a column written by one step can be read just from
// the next step on. A Crt outside 1 to 4, or AtualizarIcms false, leaves the ICMS columns as
// stored, and PIS and COFINS still run.
void TController_ProdutoVenda::AtualizaTributacao(int Crt, int CodVenda, bool AtualizarIcms) {
    using namespace sqltrib;
    bd::Transacao t(m_c);
    const bd::Parametros par{{QStringLiteral("codvenda"), CodVenda}};
    const QString filtro = QLatin1String(Filtro);
    const QString G = QLatin1String(Bruto);
    // These items take the csosn code. Base and value are set to zero here because the steps that
    // compute them run just for Crt 2 and 3, and a leftover valoricms could be subtracted from the
    // PIS/COFINS base below.
    if (AtualizarIcms && (Crt == 1 || Crt == 4))
        m_c.executar(simplesOuIcms(true).arg(QStringLiteral(
                         "cst = p.csosn, aliquotaicms = 0, baseicms = 0, valoricms = 0")),
                     par);
    if (AtualizarIcms && (Crt == 2 || Crt == 3)) {
        m_c.executar(simplesOuIcms(false).arg(QStringLiteral(
                         "cst = p.cst, aliquotaicms = p.aliquotaicms, reducao = p.reducaoicms")),
                     par);
        // The reduction applies to codes ending in 20: 103.00 reduced by 10 percent gives a base
        // of 92.70. A rate of zero or null gives a base of 0.
        m_c.executar(QStringLiteral("update produtovenda pv set baseicms = case when pv.aliquotaicms > 0 then "
                                    "(%1 * case when right(trim(pv.cst), 2) = '20' and pv.reducao > 0 "
                                    "then (1 - pv.reducao / 100) else 1 end)::numeric(10,2) else 0 end where")
                             .arg(G) +
                         filtro,
                     par);
        // Needs the base already rounded to cents: 92.70 at 18 percent is 16.686, stored as 16.69.
        m_c.executar(QStringLiteral("update produtovenda pv set valoricms = case when pv.baseicms > 0 and "
                                    "pv.aliquotaicms > 0 then (pv.baseicms * pv.aliquotaicms / 100)::numeric(10,2) "
                                    "else 0 end where") +
                         filtro,
                     par);
        // Single-phase ICMS is an amount per taxable unit, so it multiplies qtrib, filled by the
        // first update, and not the item's price: 1.50 on 10 units gives 15.00. The code is read
        // from the second and third characters of cst. The else branches write 0, which clears
        // amounts left from a former code.
        m_c.executar(
            QStringLiteral(
                "update produtovenda pv set "
                "adremicms = case when substr(pv.cst, 2, 2) in ('02','15') then coalesce(p.adremicms,0) else 0 end, "
                "vicmsmono = case when substr(pv.cst, 2, 2) in ('02','15') then coalesce(p.adremicms,0) * coalesce(pv.qtrib,0) else 0 end, "
                "adremicmsreten = case when substr(pv.cst, 2, 2) = '15' then coalesce(p.adremicmsreten,0) else 0 end, "
                "vicmsmonoreten = case when substr(pv.cst, 2, 2) = '15' then coalesce(p.adremicmsreten,0) * coalesce(pv.qtrib,0) else 0 end, "
                "adremicmsdif = case when substr(pv.cst, 2, 2) = '53' then coalesce(p.adremicmsdif,0) else 0 end, "
                "vicmsmonodif = case when substr(pv.cst, 2, 2) = '53' then coalesce(p.adremicmsdif,0) * coalesce(pv.qtrib,0) else 0 end, "
                "adremicmsret = case when substr(pv.cst, 2, 2) = '61' then coalesce(p.adremicmsret,0) else 0 end, "
                "vicmsmonoret = case when substr(pv.cst, 2, 2) = '61' then coalesce(p.adremicmsret,0) * coalesce(pv.qtrib,0) else 0 end, "
                "qbcmono = case when substr(pv.cst, 2, 2) = '02' then coalesce(pv.qtrib,0) else 0 end, "
                "qbcmonoret = case when substr(pv.cst, 2, 2) = '61' then coalesce(pv.qtrib,0) else 0 end "
                "from produto p where p.codproduto = pv.codproduto and") +
                filtro,
            par);
    }
    // The left join on true keeps the items in the update even when configuracao has no row; the
    // general rates then become 0. The limit keeps several settings rows from matching the same
    // item.
    m_c.executar(
        QStringLiteral(
            "update produtovenda pv set cstpisvenda = p.cstpis, cstcofinsvenda = p.cstcofins, "
            "aliquotapis = case when p.cstpis in ('01','49') then coalesce(cfg.pis,0) "
            "when p.cstpis = '02' then coalesce(p.aliquotadiferenciadapis,0) "
            "when p.cstpis = '03' then coalesce(p.aliquotaporunidadepis,0) when p.cstpis = '05' then 0.65 else 0 end, "
            "aliquotacofins = case when p.cstcofins in ('01','49') then coalesce(cfg.cofins,0) "
            "when p.cstcofins = '02' then coalesce(p.aliquotadiferenciadacofins,0) "
            "when p.cstcofins = '03' then coalesce(p.aliquotaporunidadecofisn,0) when p.cstcofins = '05' then 3.0 "
            "else 0 end "
            "from produto p left join (select pis, cofins from configuracao order by codconfiguracao limit 1) cfg "
            "on true where p.codproduto = pv.codproduto and") +
            filtro,
        par);
    // Base by CST: the taxable value for the ad valorem codes, the quantity for 03, and 0 for
    // codes not listed. Codes 04 and 06 get a base although no tax is worked out on it later.
    m_c.executar(QStringLiteral("update produtovenda pv set "
                                "basepis = case when pv.cstpisvenda in ('01','02','04','06','49') then %1 "
                                "when pv.cstpisvenda = '03' then pv.quantidade else 0 end, "
                                "basecofins = case when pv.cstcofinsvenda in ('01','02','04','06','49') then %1 "
                                "when pv.cstcofinsvenda = '03' then pv.quantidade else 0 end where")
                         .arg(G) +
                     filtro,
                 par);
    // Must run after valoricms is stored and before the tax values are computed. With a base of
    // 103.00 and ICMS of 16.69, the new base is 86.31.
    if (TController_Configuracao(m_c).ReduzirIcmsBasePisCofins())
        m_c.executar(QStringLiteral("update produtovenda pv set "
                                    "basepis = case when pv.basepis > 0 and coalesce(pv.valoricms,0) > 0 "
                                    "then pv.basepis - pv.valoricms else pv.basepis end, "
                                    "basecofins = case when pv.basecofins > 0 and coalesce(pv.valoricms,0) > 0 "
                                    "then pv.basecofins - pv.valoricms else pv.basecofins end where") +
                         filtro,
                     par);
    // Last step, since it reads the final bases and rates: 86.31 at 1.65 percent gives 1.42. Codes
    // without a branch get 0, even 05, which carries a rate.
    m_c.executar(QStringLiteral(
                     "update produtovenda pv set "
                     "valorpis = (case when pv.cstpisvenda in ('01','49','02') then pv.basepis * pv.aliquotapis / 100 "
                     "when pv.cstpisvenda = '03' then pv.quantidade * pv.aliquotapis / 100 else 0 end)::numeric(10,2), "
                     "valorcofins = (case when pv.cstcofinsvenda in ('01','49','02') then "
                     "pv.basecofins * pv.aliquotacofins / 100 "
                     "when pv.cstcofinsvenda = '03' then pv.quantidade * pv.aliquotacofins / 100 else 0 end)"
                     "::numeric(10,2) where") +
                     filtro,
                 par);
    t.confirmar();
}

namespace {
// The reform columns of an item, as declared, in declaration order, then VersaoApp.
const QStringList& camposRT() {
    // Built on the first call and reused, as gravarTributacaoRT asks for it once per property of
    // each item.
    static const QStringList campos = [] {
        QStringList l;
        for (const auto& p : TProdutoVenda::qv_metadados().Propriedades)
            if (p.Nome.left(6).toUpper() == QLatin1String("IBSCBS"))
                l << p.Nome;
        l << QStringLiteral("VersaoApp");
        return l;
    }();
    return campos;
}

// Finds the item property behind a database column, ignoring case. Returns null for an unknown
// column, and the caller then drops that value.
const orm::TqvPropriedade* propriedadePorColuna(const QString& coluna) {
    for (const auto& p : TProdutoVenda::qv_metadados().Propriedades)
        if (p.IsCampo() && p.GetNomeCampoPg().compare(coluna, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Writes the item's reform columns in one update, including those the calculation left empty, so
// no old value survives in the row.
void gravarTributacaoRT(bd::Conexao& c, TProdutoVenda& item, const QString& versao) {
    // Has to come before the loop, because VersaoApp is among the columns written.
    if (item.VersaoApp.isEmpty())
        item.VersaoApp = versao;
    QStringList sets;
    bd::Parametros par;
    int n = 0;
    for (const auto& p : TProdutoVenda::qv_metadados().Propriedades) {
        if (!camposRT().contains(p.Nome))
            continue;
        // Numbered names keep each placeholder paired with its value; the counter moves just for
        // properties that are written.
        const QString nome = QStringLiteral("v%1").arg(n++);
        sets << p.GetNomeCampoPg() + QStringLiteral(" = :") + nome;
        par.definir(nome, orm::ObterValor(p, &item));
    }
    par.definir(QStringLiteral("seq"), item.Sequencia);
    c.executar(QStringLiteral("update produtovenda set ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" where sequencia = :seq"),
               par);
}
} // namespace

// Computes the reform taxes (IBS/CBS) of a sale's items and stores them. With Zerar the columns
// are first reset in the table and the class code is taken again from the product; without it the
// calculation starts from what the rows hold.
void TController_ProdutoVenda::AtualizaTributacaoRT(int CodVenda, bool Zerar, int Modelo) {
    auto& cache = motorfiscal::CacheRT();
    // The cache keeps counting across calls, so the log shows the difference from these starting
    // figures.
    const qint64 acertos0 = cache.Acertos(), faltas0 = cache.Faltas();
    qint64 msCalculo = 0, msGravacao = 0;
    int qtd = 0;
    auto registrar = [&] {
        if (m_ctx.MarcarDesempenho)
            m_ctx.MarcarDesempenho(
                QStringLiteral("  AtualizaTributacaoRT: %1 itens | calculo %2 ms, gravacao %3 ms | cache RT: %4 "
                               "acertos, %5 consultas ao banco (cache tem %6 regras)")
                    .arg(qtd)
                    .arg(msCalculo)
                    .arg(msGravacao)
                    .arg(cache.Acertos() - acertos0)
                    .arg(cache.Faltas() - faltas0)
                    .arg(cache.TotalItens()));
    };
    try {
        bd::Transacao t(m_c);
        if (Zerar) {
            QStringList sets;
            for (const auto& p : TProdutoVenda::qv_metadados().Propriedades) {
                const QString col = p.GetNomeCampoPg();
                if (!p.IsCampo() || !col.startsWith(QLatin1String("ibscbs_")))
                    continue;
                // These columns stay out of the generic reset. The last two, cclasstrib and cst,
                // are set from the product further down; the others keep their stored values.
                if (col == QLatin1String("ibscbs_gibscbsmono_gmonoreten_adremcbsreten") ||
                    col == QLatin1String("ibscbs_gibscbsmono_gmonoret_adremcbsret") ||
                    col == QLatin1String("ibscbs_gajustecompet_vibs") || col == QLatin1String("ibscbs_inddoacao") ||
                    col == QLatin1String("ibscbs_gcredpresoper_ccredpres") ||
                    col == QLatin1String("ibscbs_gcredpresibszfm_tpcredpresibszfm") ||
                    col == QLatin1String("ibscbs_cclasstrib") || col == QLatin1String("ibscbs_cst"))
                    continue;
                // A nullable property is judged by its inner type, so it is reset like a plain
                // one. Columns of types other than the three below are left alone.
                const auto tipo = p.Tipo == orm::TipoValor::Nullable ? p.TipoInterno : p.Tipo;
                if (tipo == orm::TipoValor::Double)
                    sets << col + QStringLiteral(" = 0");
                else if (tipo == orm::TipoValor::Date)
                    sets << col + QStringLiteral(" = null");
                else if (tipo == orm::TipoValor::String)
                    sets << col + QStringLiteral(" = ''");
            }
            sets << QStringLiteral("ibscbs_cclasstrib = coalesce(rc.cclasstrib, '')")
                 << QStringLiteral("ibscbs_cst = coalesce(rc.cst, '')");
            // The left join keeps items whose product code is not found in rt_cclasstrib: both
            // codes become empty instead of keeping stale ones.
            m_c.executar(QStringLiteral("update produtovenda pv set ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(" from produto p left join lateral (select r.cclasstrib, r.cst from "
                                            "rt_cclasstrib r where r.cclasstrib = p.cclasstrib_nfce limit 1) rc "
                                            "on true where p.codproduto = pv.codproduto and") +
                             QLatin1String(sqltrib::Filtro),
                         {{QStringLiteral("codvenda"), CodVenda}});
        }
        // Read after the reset so that the objects carry the new codes. Reading earlier would make
        // the write below bring the old values back.
        auto itens = ListarPorVenda(CodVenda);
        qtd = int(itens.size());
        auto provedor = std::make_shared<motorfiscal::TProvedorRegrasRT_ORM>(m_c);
        motorfiscal::TMotorFiscal motor(provedor);
        QMap<int, TCClassTribProduto> codigos;
        // Model 65 is the NFC-e, the consumer document. For other models the map stays empty and
        // the codes are not exchanged.
        if (Modelo == 65)
            codigos = TController_Produto(m_c).CClassTribDaVenda(CodVenda);
        for (auto& i : itens) {
            QElapsedTimer relogio;
            relogio.start();
            if (Modelo == 65 && !i->Ibscbs_cclasstrib.trimmed().isEmpty() && codigos.contains(i->Codproduto)) {
                const QString N = codigos[i->Codproduto].Nfe.trimmed(), C = codigos[i->Codproduto].Nfce.trimmed();
                if (!C.isEmpty() && C != N) {
                    // Replaces the code just where the item still holds the product's NF-e one; an
                    // item with a different code keeps it.
                    if (i->Ibscbs_cclasstrib.trimmed() == N)
                        i->Ibscbs_cclasstrib = C;
                    if (i->Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault().trimmed() == N)
                        i->Ibscbs_gibscbs_gtribregular_cclasstribreg = C;
                }
            }
            motorfiscal::TItemVendaRT entrada;
            entrada.TotalNFE = i->TotalNFE();
            entrada.Quantidade = i->Quantidade;
            entrada.ValorFrete = i->Valorfrete;
            entrada.ValorSeguro = i->Valorseguro;
            entrada.AcrescimoTotal = i->AcrescimoTotal();
            entrada.DescontoTotal = i->DescontoTotal();
            entrada.CClassTrib = i->Ibscbs_cclasstrib.trimmed();
            entrada.CClassTribReg = i->Ibscbs_gibscbs_gtribregular_cclasstribreg.GetValueOrDefault().trimmed();
            if (i->DataVenda.isValid())
                entrada.DataVenda = i->DataVenda.startOfDay();
            const auto colunas = motorfiscal::CalcularTributacaoRTItem(motor, entrada);
            // No result means the item has no reform tax to carry. Its fields are cleared and
            // still written below, which also empties the row.
            if (!colunas) {
                i->LimparDadosRT();
            } else {
                for (const auto& [coluna, valor] : *colunas)
                    if (const auto* p = propriedadePorColuna(coluna))
                        orm::SetValorDoVariant(*p, valor, *i);
            }
            // restart returns the time so far and begins again, so calculation and writing are
            // measured apart.
            msCalculo += relogio.restart();
            gravarTributacaoRT(m_c, *i, m_ctx.VersaoApp);
            msGravacao += relogio.elapsed();
        }
        t.confirmar();
    } catch (...) {
        // The transaction object has left scope unconfirmed by the time this handler runs. The
        // timings are logged for a failed run too, and the error goes on to the caller.
        registrar();
        throw;
    }
    registrar();
}

// Numbers the sale's current items from 1 without gaps, in sequencia order: 10, 14 and 15 become
// 1, 2 and 3. Rows with statusatualizado filled take no number and keep the nitemnfe they had.
void TController_ProdutoVenda::AjustarItens(int CodVenda) {
    m_c.executar(QStringLiteral("update produtovenda pv set nitemnfe = n.ordem from (select sequencia, "
                                "row_number() over (order by sequencia) as ordem from produtovenda where "
                                "codvenda = :codvenda and statusatualizado is null) n where pv.sequencia = n.sequencia"),
                 {{QStringLiteral("codvenda"), CodVenda}});
}

} // namespace mesalto::domain::venda
