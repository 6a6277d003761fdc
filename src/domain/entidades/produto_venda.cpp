/*
 * Works out the derived values of a sold item: its unit price before item-level changes, its taxes
 * from a product's profile, and the clearing of stock and IBS/CBS data. The methods change only
 * the object in memory, so the caller has to save the item afterwards. SetTributacao reads
 * Valortotal, which must be final before the call. LimparDadosRT finds its fields by name through
 * the entity's metadata instead of listing them.
 */
#include "domain/entidades/produto_venda.h"

#include "domain/internos/arredondamento.h"

namespace mesalto::domain {

// Undoes the item's own discount and addition before dividing. With Valortotal 18, Descontoitem 2
// and Quantidade 4 the result is (18 + 2 - 0) / 4 = 5. The quotient is not rounded, so a quantity
// of 3 can give a long fraction.
double TProdutoVenda::UnitarioNFE() const {
    // The stored price is returned untouched when neither amount is above zero, which avoids a
    // rounding difference from dividing a total back. The zero test on Quantidade keeps infinity
    // or NaN out of the result.
    if (Descontoitem > 0 || Acrescimoitem > 0)
        return Quantidade == 0 ? 0.0 : (Valortotal + Descontoitem - Acrescimoitem) / Quantidade;
    return Valorunitario;
}

// Copies the profile into the item and computes amounts from the current Valortotal. If Valortotal
// changes later, Baseicms, Valoricms and ValorImpostoIbpt keep the old figures until this is
// called again.
void TProdutoVenda::SetTributacao(const TVTribProdutoPdv& aTrib, const FuncaoIbpt& ibpt) {
    Cst = aTrib.Cstcsosn;
    Aliquotaicms = aTrib.Aliquotaicms;
    Ibscbs_cclasstrib = aTrib.CClassTrib_Nfce;
    // Must come after the assignment of Ibscbs_cclasstrib, from which it derives Ibscbs_cst; run
    // earlier, it would take the CST from the previous classification.
    AjustaIbsCbs_CSTbyCclassTrib();
    if (Aliquotaicms > 0) {
        Baseicms = Valortotal;
        // With Valortotal 33.35 and a rate of 18 the product is 6.003, stored as 6.00. The rate is
        // a percentage, hence the division by 100.
        Valoricms = internos::ArredondarABNT(Valortotal * Aliquotaicms / 100.0, 2);
    } else {
        // Clearing both amounts matters when a profile is applied to an item that already had one:
        // otherwise the tax of the earlier profile would remain beside a rate of zero.
        Baseicms = 0;
        Valoricms = 0;
    }
    Codcfop = aTrib.Codcfopsaida;
    NcmVenda = aTrib.Ncm;
    Cti = aTrib.Cti;
    CestVenda = aTrib.Cest;
    // An empty std::function tests as false, and calling one throws std::bad_function_call, so the
    // test also protects callers that rely on the default argument.
    ValorImpostoIbpt = ibpt ? ibpt(aTrib.Ncm, Valortotal) : 0.0;
}

void TProdutoVenda::AjustaIbsCbs_CSTbyCclassTrib() {
    // The classification "000001" gives the CST "000". A code shorter than three characters is
    // taken whole, and a blank one clears any CST left from before.
    Ibscbs_cst = Ibscbs_cclasstrib.trimmed().isEmpty() ? QString() : Ibscbs_cclasstrib.left(3);
}

// Resets the item's stock flags, links and quantities together, so that no half of an earlier
// movement survives, for instance a CodBaixar without its QuantidadeBaixar. The sold Quantidade is
// left alone. VoltouEstoque false is written as NULL, as with StatusAtualizado.
void TProdutoVenda::LimpaDadosEstoque() {
    BaixouEstoque = false;
    CodProducao = 0;
    QuantidadeBaixar = 0;
    CodBaixar = 0;
    VoltouEstoque = false;
    QuantidadeProduto = 0;
    CodBaixarNoEstoque = 0;
    TipoProduto.clear();
}

// Walks the property metadata, so a new double property whose name starts with `Ibscbs_` is zeroed
// without any change here. Properties of other types are reset only if they are listed after the
// loop; Ibscbs_cst, Ibscbs_cclasstrib and the NInteger codes keep their values.
void TProdutoVenda::LimparDadosRT() {
    for (const auto& p : metadados().Propriedades) {
        // The comparison is case-sensitive and uses the spelling of the property names; the column
        // names begin with a lower-case letter and would not match.
        if (!p.Nome.startsWith(QLatin1String("Ibscbs_")))
            continue;
        // These two rates survive the reset. They are matched by their full names as text, so
        // renaming either property without changing its string here compiles but lets the loop
        // zero the rate.
        if (p.Nome == QLatin1String("Ibscbs_gibscbsmono_gmonoreten_adremcbsreten") ||
            p.Nome == QLatin1String("Ibscbs_gibscbsmono_gmonoret_adremcbsret"))
            continue;
        // The type test has to come before Ref<double>, because the prefix also covers text,
        // integer and date properties, which must not be accessed as a double.
        if (p.Tipo == orm::TipoValor::Double)
            p.Ref<double>(*this) = 0.0;
    }
    // The loop handles doubles only, so these text and date values are put back to their
    // default-constructed state one by one. A new nullable property of the computed group needs
    // its own line here.
    Ibscbs_gibscbs_gtribregular_cstreg = orm::NString();
    Ibscbs_gibscbs_gtribregular_cclasstribreg = orm::NString();
    Ibscbs_gajustecompet_competapur = orm::NDate();
    Ibscbs_gcredpresibszfm_competapur = orm::NDate();
}

} // namespace mesalto::domain
