/*
 * Converts a sale item's doubles to fixed-point engine inputs, runs the engine on them and
 * flattens the result into column and value pairs. The class code gates the work: without one,
 * neither the engine nor its provider is used. With one, the full column list comes back, holding
 * zeros or empty text where a group does not apply, so a caller that writes the whole list also
 * overwrites figures from an earlier calculation.
 */
#include "pagamento/motorfiscal/venda_rt.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/nucleo/relogio.h"

#include <stdexcept>

namespace mesalto::motorfiscal {

namespace {

// A date-time counts as set when it is past the zero of the stored date-times.
bool dataPositiva(const QDateTime& d) {
    // The comparison is by day, so any time on 1899-12-30 itself still counts as unset.
    return d.isValid() && d.date() > QDate(1899, 12, 30);
}

} // namespace

TEntradasRT MontarEntradasRT(const TItemVendaRT& AItem) {
    TEntradasRT e;
    TItemFiscal& I = e.Item;
    I.VProd = Currency::deDouble(AItem.TotalNFE);
    I.Quantidade = Currency::deDouble(AItem.Quantidade);
    I.VFrete = Currency::deDouble(AItem.ValorFrete);
    I.VSeg = Currency::deDouble(AItem.ValorSeguro);
    I.VOutro = Currency::deDouble(AItem.AcrescimoTotal);
    I.VDesc = Currency::deDouble(AItem.DescontoTotal);
    I.Reforma.CClassTrib = AItem.CClassTrib.trimmed();
    I.Reforma.CClassTribReg = AItem.CClassTribReg.trimmed();
    e.Emitente.Regime = rtNormal;
    e.Operacao.TipoDocumento = tdNFe;
    // An undated item takes the clock at the moment of the call, so calculating it again later
    // gives it another emission date.
    e.Operacao.DataEmissao = dataPositiva(AItem.DataVenda) ? AItem.DataVenda : Relogio::agora();
    e.Operacao.Tributos = TTributos{tiIBSCBS};
    return e;
}

std::optional<TColunasRT> CalcularTributacaoRTItem(const TMotorFiscal& AMotor,
                                                   const TItemVendaRT& AItem) {
    const QString classe = AItem.CClassTrib.trimmed();
    // Tested before the provider, so an item without a class code yields nothing even when the
    // engine has no provider, instead of throwing.
    if (classe.isEmpty())
        return std::nullopt;
    // Also guards the direct use of ProvedorRT() further down, which has no null test of its own.
    if (!AMotor.ProvedorRT())
        throw erros::ErroOperadorComo<std::logic_error>("Motor fiscal sem provedor de regras da reforma tributária");
    const TEntradasRT e = MontarEntradasRT(AItem);
    const auto r = AMotor.Calcular(e.Item, e.Emitente, e.Destinatario, e.Operacao);
    // The engine result is not the source of this CST: the provider is asked again, with the same
    // trimmed code that MontarEntradasRT put in the item.
    const QString cst = AMotor.ProvedorRT()->ObterClassTrib(classe).Cst;

    TColunasRT c;
    auto num = [&c](const char* coluna, Currency v) {
        c.emplace_back(QLatin1String(coluna), QVariant(v.paraDouble()));
    };
    auto txt = [&c](const char* coluna, const QString& v) {
        // A null string is replaced by an empty one, so the column receives empty text. The
        // regular-taxation CST relies on this when its group does not apply.
        c.emplace_back(QLatin1String(coluna), QVariant(v.isNull() ? QStringLiteral("") : v));
    };
    const Currency zero;

    txt("ibscbs_cst", cst);
    num("ibscbs_gibscbs_vbc", r->IBSUF.VBC);
    // IBS is the sum of the state and municipal parts: 1.00 and 0.50 are written as 1.50. The base
    // is not summed; it is taken from the state part alone.
    num("ibscbs_gibscbs_vibs", r->IBSUF.VTrib + r->IBSMun.VTrib);

    // Adds the six columns of one tax. Prefix "ibscbs_gibscbs_gcbs" with "_pcbs" gives
    // "ibscbs_gibscbs_gcbs_pcbs"; the rate and amount suffixes vary by tax, while the four _gdif
    // and _gred suffixes are shared.
    auto imposto = [&](const char* prefixo, const char* aliq, const char* valor,
                       const TResImpostoRT& x) {
        const QString p = QLatin1String(prefixo);
        c.emplace_back(p + QLatin1String(aliq), x.PAliq.paraDouble());
        c.emplace_back(p + QLatin1String(valor), x.VTrib.paraDouble());
        c.emplace_back(p + QLatin1String("_gdif_pdif"), x.PDif.paraDouble());
        c.emplace_back(p + QLatin1String("_gdif_vdif"), x.VDif.paraDouble());
        c.emplace_back(p + QLatin1String("_gred_predaliq"), x.PRedAliq.paraDouble());
        c.emplace_back(p + QLatin1String("_gred_paliqefet"), x.PAliqEfet.paraDouble());
    };
    imposto("ibscbs_gibscbs_gibsuf", "_pibsuf", "_vibsuf", r->IBSUF);
    imposto("ibscbs_gibscbs_gibsmun", "_pibsmun", "_vibsmun", r->IBSMun);
    imposto("ibscbs_gibscbs_gcbs", "_pcbs", "_vcbs", r->CBS);

    // The three gdevtrib columns are a constant zero here; nothing in the engine result feeds
    // them.
    num("ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", zero);
    num("ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", zero);
    num("ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", zero);

    const TResTribRegular& t = r->TribRegular;
    // When the group does not apply, its fields are not read at all: the six figures become zero
    // and the CST empty text.
    const bool reg = t.Aplicavel;
    txt("ibscbs_gibscbs_gtribregular_cstreg", reg ? t.CstReg : QString());
    num("ibscbs_gibscbs_gtribregular_paliqefetregibsuf", reg ? t.PAliqEfetRegIBSUF : zero);
    num("ibscbs_gibscbs_gtribregular_vtribregibsuf", reg ? t.VTribRegIBSUF : zero);
    num("ibscbs_gibscbs_gtribregular_paliqefetregibsmun", reg ? t.PAliqEfetRegIBSMun : zero);
    num("ibscbs_gibscbs_gtribregular_vtribregibsmun", reg ? t.VTribRegIBSMun : zero);
    num("ibscbs_gibscbs_gtribregular_paliqefetregcbs", reg ? t.PAliqEfetRegCBS : zero);
    num("ibscbs_gibscbs_gtribregular_vtribregcbs", reg ? t.VTribRegCBS : zero);

    // Like gdevtrib, these are zero in each calculation, but they stay in the list so that the
    // column set keeps the same shape.
    for (const char* col :
         {"ibscbs_gibscbs_gtribcompragov_paliqibsuf", "ibscbs_gibscbs_gtribcompragov_vtribibsuf",
          "ibscbs_gibscbs_gtribcompragov_paliqibsmun", "ibscbs_gibscbs_gtribcompragov_vtribibsmun",
          "ibscbs_gibscbs_gtribcompragov_paliqcbs", "ibscbs_gibscbs_gtribcompragov_vtribcbs"})
        num(col, zero);

    // Unlike the regular-taxation group, these values are copied without testing a flag, so they
    // are whatever the engine left in the result.
    const TResIBSCBSMono& m = r->IBSCBSMono;
    num("ibscbs_gibscbsmono_gmonopadrao_qbcmono", m.Padrao.QBCMono);
    num("ibscbs_gibscbsmono_gmonopadrao_adremibs", m.Padrao.AdRemIBS);
    num("ibscbs_gibscbsmono_gmonopadrao_adremcbs", m.Padrao.AdRemCBS);
    num("ibscbs_gibscbsmono_gmonopadrao_vibsmono", m.Padrao.VIBSMono);
    num("ibscbs_gibscbsmono_gmonopadrao_vcbsmono", m.Padrao.VCBSMono);
    // The gmonoreten columns come from m.Reten and the gmonoret ones from m.Ret. Both have fields
    // of the same names, so a mix-up would compile and silently swap the two groups.
    num("ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", m.Reten.QBCMono);
    num("ibscbs_gibscbsmono_gmonoreten_adremibsreten", m.Reten.AdRemIBS);
    num("ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", m.Reten.VIBSMono);
    num("ibscbs_gibscbsmono_gmonoreten_adremcbsreten", m.Reten.AdRemCBS);
    num("ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", m.Reten.VCBSMono);
    num("ibscbs_gibscbsmono_gmonoret_qbcmonoret", m.Ret.QBCMono);
    num("ibscbs_gibscbsmono_gmonoret_adremibsret", m.Ret.AdRemIBS);
    num("ibscbs_gibscbsmono_gmonoret_vibsmonoret", m.Ret.VIBSMono);
    num("ibscbs_gibscbsmono_gmonoret_adremcbsret", m.Ret.AdRemCBS);
    num("ibscbs_gibscbsmono_gmonoret_vcbsmonoret", m.Ret.VCBSMono);
    num("ibscbs_gibscbsmono_gmonodif_pdifibs", m.Dif.PDifIBS);
    num("ibscbs_gibscbsmono_gmonodif_vibsmonodif", m.Dif.VIBSMonoDif);
    num("ibscbs_gibscbsmono_gmonodif_pdifcbs", m.Dif.PDifCBS);
    num("ibscbs_gibscbsmono_gmonodif_vcbsmonodif", m.Dif.VCBSMonoDif);
    // The item totals are taken from the engine as they are, not added up from the groups above.
    num("ibscbs_gibscbsmono_vtotibsmonoitem", m.VTotIBSMonoItem);
    num("ibscbs_gibscbsmono_vtotcbsmonoitem", m.VTotCBSMonoItem);
    return c;
}

} // namespace mesalto::motorfiscal
