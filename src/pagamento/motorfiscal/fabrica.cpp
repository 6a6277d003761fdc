/*
 * Turns the set of taxes in an operation into the list of calculators that the engine then runs in
 * list order. CriarCalculadores tests each tax flag in turn and leaves the ICMS choice to
 * CriarCalculadorICMS, which goes by the issuer's regime first and then by the normalised code
 * from CodigoCSTICMS. The calculators share one result, so one that reads another's group finds it
 * filled only if that calculator stands earlier in the list.
 */
#include "pagamento/motorfiscal/fabrica.h"

#include "pagamento/motorfiscal/calculo_difal.h"
#include "pagamento/motorfiscal/calculo_icms.h"
#include "pagamento/motorfiscal/calculo_icms_mono.h"
#include "pagamento/motorfiscal/calculo_outros.h"
#include "pagamento/motorfiscal/calculo_rt.h"

namespace mesalto::motorfiscal {

// Trims before it cuts: "060 " cut first would give "0 " and match no case. A one-character code
// comes back as it is and so ends at CST 90.
QString CodigoCSTICMS(const QString& ACstCsosn) {
    QString c = ACstCsosn.trimmed();
    if (c.size() > 2)
        c = c.right(2);
    return c;
}

std::unique_ptr<ITributoCalculavel> CriarCalculadorICMS(const TItemFiscal& Item,
                                                        TRegimeTributario Regime) {
    // Must come before the code is cut: a CSOSN has three digits, so 102 would turn into "02" and
    // pick TCalculoICMSMono02.
    if (Regime == rtSimplesNacional)
        return std::make_unique<TCalculoICMSSN>();
    const QString c = CodigoCSTICMS(Item.ICMS.CstCsosn);
    if (c == QLatin1String("00"))
        return std::make_unique<TCalculoICMS00>();
    if (c == QLatin1String("02"))
        return std::make_unique<TCalculoICMSMono02>();
    if (c == QLatin1String("15"))
        return std::make_unique<TCalculoICMSMono15>();
    if (c == QLatin1String("53"))
        return std::make_unique<TCalculoICMSMono53>();
    if (c == QLatin1String("61"))
        return std::make_unique<TCalculoICMSMono61>();
    if (c == QLatin1String("10"))
        return std::make_unique<TCalculoICMS10>();
    if (c == QLatin1String("20"))
        return std::make_unique<TCalculoICMS20>();
    if (c == QLatin1String("30"))
        return std::make_unique<TCalculoICMS30>();
    if (c == QLatin1String("40") || c == QLatin1String("41") || c == QLatin1String("50"))
        return std::make_unique<TCalculoICMS40_50>();
    if (c == QLatin1String("51"))
        return std::make_unique<TCalculoICMS51>();
    if (c == QLatin1String("60"))
        return std::make_unique<TCalculoICMS60>();
    if (c == QLatin1String("70"))
        return std::make_unique<TCalculoICMS70>();
    return std::make_unique<TCalculoICMS90>();
}

ListaCalculadores CriarCalculadores(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                    const TOperacaoFiscal& Operacao) {
    const TTributos t = Operacao.Tributos;
    // Stays empty when no flag is set; the run then returns a result with its groups at their
    // starting values.
    ListaCalculadores lista;
    if (t.contem(tiIPI))
        lista.push_back(std::make_unique<TCalculoIPI>());
    if (t.contem(tiICMS))
        lista.push_back(CriarCalculadorICMS(Item, Emitente.Regime));
    if (t.contem(tiDIFAL))
        lista.push_back(std::make_unique<TCalculoDIFAL>());
    if (t.contem(tiPISCOFINS))
        lista.push_back(std::make_unique<TCalculoPISCOFINS>());
    if (t.contem(tiISS))
        lista.push_back(std::make_unique<TCalculoISS>());
    if (t.contem(tiRetencoes))
        lista.push_back(std::make_unique<TCalculoRetencoes>());
    if (t.contem(tiIS))
        lista.push_back(std::make_unique<TCalculoSeletivo>());
    // One flag adds three calculators, so the list can be longer than the set of taxes.
    if (t.contem(tiIBSCBS)) {
        lista.push_back(std::make_unique<TCalculoIBS>());
        lista.push_back(std::make_unique<TCalculoCBS>());
        lista.push_back(std::make_unique<TCalculoTribRegular>());
    }
    return lista;
}

} // namespace mesalto::motorfiscal
