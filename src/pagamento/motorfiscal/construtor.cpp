/*
 * Collects the inputs of a fiscal calculation through chained setters and hands them to the
 * engine. One object plays all four builder roles, so Item, Emitente, Destinatario and Operacao
 * return the same object seen through another interface. Apart from Bruto, setters store what they
 * receive without checks, and repeating one replaces its earlier value. No tax is computed until
 * Calcular passes the four inputs and the provider to TMotorFiscal::Executar.
 */
#include "pagamento/motorfiscal/construtor.h"

#include "pagamento/motorfiscal/motor.h"

namespace mesalto::motorfiscal {

// The four interfaces inherit IFiscalNav virtually, so one override of each navigation method and
// of Calcular serves them all. A new setter needs a pure virtual in its interface and an override
// here.
class TFiscalBuilder final : public IItemBuilder,
                             public IEmitenteBuilder,
                             public IDestinatarioBuilder,
                             public IOperacaoBuilder {
public:
    explicit TFiscalBuilder(std::shared_ptr<IProvedorRegrasRT> AProvedor)
        : FProvedor(std::move(AProvedor)) {}

    // Navigation changes only the static type of the reference, which decides the setters that can
    // follow.
    IItemBuilder& Item() override { return *this; }
    IEmitenteBuilder& Emitente() override { return *this; }
    IDestinatarioBuilder& Destinatario() override { return *this; }
    IOperacaoBuilder& Operacao() override { return *this; }
    // The inputs are not reset here, so values set for one run carry into the next on the same
    // builder. FEmit and FDest share a type, so swapping them would still compile.
    std::unique_ptr<TResultadoFiscal> Calcular() override {
        return TMotorFiscal::Executar(FItem, FEmit, FDest, FOp, FProvedor);
    }

    IItemBuilder& VProd(Currency v) override {
        FItem.VProd = v;
        return *this;
    }
    IItemBuilder& Quantidade(Currency v) override {
        FItem.Quantidade = v;
        return *this;
    }
    // BaseRT counts freight regardless; the IPI and PIS/COFINS base counts it only with
    // FreteCompoeBase.
    IItemBuilder& Frete(Currency v) override {
        FItem.VFrete = v;
        return *this;
    }
    IItemBuilder& Seguro(Currency v) override {
        FItem.VSeg = v;
        return *this;
    }
    IItemBuilder& Outras(Currency v) override {
        FItem.VOutro = v;
        return *this;
    }
    IItemBuilder& Desconto(Currency v) override {
        FItem.VDesc = v;
        return *this;
    }
    IItemBuilder& ImpostoImportacao(Currency v) override {
        FItem.VII = v;
        return *this;
    }
    // Above zero, it replaces VProd as the base of ISS and withholdings; BaseRT adds both.
    IItemBuilder& Servico(Currency v) override {
        FItem.VServ = v;
        return *this;
    }
    IItemBuilder& Origem(const QString& v) override {
        FItem.Origem = v;
        return *this;
    }
    IItemBuilder& Cst(const QString& v) override {
        FItem.ICMS.CstCsosn = v;
        return *this;
    }
    IItemBuilder& AliqICMS(Currency v) override {
        FItem.ICMS.PICMS = v;
        return *this;
    }
    IItemBuilder& ReducaoICMS(Currency v) override {
        FItem.ICMS.PReducaoICMS = v;
        return *this;
    }
    IItemBuilder& Desoneracao(int AMotivo) override {
        FItem.ICMS.MotivoDesoneracao = AMotivo;
        return *this;
    }
    // The flag separates a given base of 0 from no base at all. No setter clears it; Bruto can.
    IItemBuilder& BaseICMS(Currency v) override {
        FItem.ICMS.BaseICMSInformada = true;
        FItem.ICMS.VBCICMSInformada = v;
        return *this;
    }
    IItemBuilder& DestacaICMSSimples(bool v) override {
        FItem.Devolucao.DestacaICMSProprioSN = v;
        return *this;
    }
    IItemBuilder& ICMSInformado(Currency v) override {
        FItem.Devolucao.UsarVICMSInformado = true;
        FItem.Devolucao.VICMSInformado = v;
        return *this;
    }
    IItemBuilder& STInformado(Currency v) override {
        FItem.Devolucao.UsarVICMSSTInformado = true;
        FItem.Devolucao.VICMSSTInformado = v;
        return *this;
    }
    IItemBuilder& FCP(Currency AAliq, bool ACalcula) override {
        FItem.ICMS.PFCP = AAliq;
        FItem.ICMS.CalculaFCP = ACalcula;
        return *this;
    }
    IItemBuilder& MVA(Currency v) override {
        FItem.ST.PMVA = v;
        return *this;
    }
    IItemBuilder& AliqInterestadual(Currency v) override {
        FItem.ICMS.PICMSInterestadual = v;
        return *this;
    }
    IItemBuilder& AliqInternaDestino(Currency v) override {
        FItem.ICMS.PICMSInternaDestino = v;
        return *this;
    }
    IItemBuilder& FCPST(Currency v) override {
        FItem.ST.PFCPST = v;
        return *this;
    }
    IItemBuilder& AliqICMSST(Currency v) override {
        FItem.ST.PICMSST = v;
        return *this;
    }
    // IPI and IPIPorUnidade both set the mode, and the last call wins: IPIPorUnidade(2) then
    // IPI(10) selects 10%. The unit value stays stored, but TCalculoIPI does not read it in that
    // mode.
    IItemBuilder& IPI(Currency AAliq) override {
        FItem.IPI.Modo = miPercentual;
        FItem.IPI.PIPI = AAliq;
        return *this;
    }
    IItemBuilder& IPIPorUnidade(Currency AValorUnidade) override {
        FItem.IPI.Modo = miPorUnidade;
        FItem.IPI.VPorUnidade = AValorUnidade;
        return *this;
    }
    // Has effect only in percentage mode, since the per-unit path returns before the reduction.
    IItemBuilder& ReducaoIPI(Currency v) override {
        FItem.IPI.PReducao = v;
        return *this;
    }
    IItemBuilder& CstIPI(const QString& v) override {
        FItem.IPI.Cst = v;
        return *this;
    }
    // For code 03 the amount comes from AliqPisPorUnidade and Quantidade, not from AAliq.
    IItemBuilder& Pis(const QString& ACst, Currency AAliq) override {
        FItem.PISCOFINS.CstPis = ACst;
        FItem.PISCOFINS.PPIS = AAliq;
        return *this;
    }
    IItemBuilder& Cofins(const QString& ACst, Currency AAliq) override {
        FItem.PISCOFINS.CstCofins = ACst;
        FItem.PISCOFINS.PCOFINS = AAliq;
        return *this;
    }
    // One base serves both contributions and, once given, overrides AbaterICMSPisCofins.
    IItemBuilder& BasePisCofins(Currency v) override {
        FItem.PISCOFINS.BaseInformada = true;
        FItem.PISCOFINS.VBCInformada = v;
        return *this;
    }
    IItemBuilder& AbaterICMSPisCofins(bool v) override {
        FItem.PISCOFINS.AbaterICMS = v;
        return *this;
    }
    IItemBuilder& AliqISS(Currency v) override {
        FItem.ISS.PISS = v;
        return *this;
    }
    // While this is empty, the IBS, CBS, Selective and regular-taxation calculators return at
    // once.
    IItemBuilder& CClassTrib(const QString& v) override {
        FItem.Reforma.CClassTrib = v;
        return *this;
    }
    // Kept apart from VDesc: neither BaseMercadoria nor BaseRT subtracts it.
    IItemBuilder& DescontoCondicional(Currency v) override {
        FItem.VDescCondicional = v;
        return *this;
    }
    IItemBuilder& FreteCompoeBase(bool v) override {
        FItem.FreteCompoeBase = v;
        return *this;
    }
    IItemBuilder& DiferimentoICMS(Currency APercentual) override {
        FItem.ICMS.PDiferimentoICMS = APercentual;
        return *this;
    }
    IItemBuilder& CredSimples(Currency APAliq) override {
        FItem.ICMS.PCredSN = APAliq;
        return *this;
    }
    IItemBuilder& ReducaoBaseST(Currency v) override {
        FItem.ST.PReducaoBaseST = v;
        return *this;
    }
    IItemBuilder& DifalBaseDupla(bool v) override {
        FItem.DIFAL.BaseDupla = v;
        return *this;
    }
    // An amount per unit, not a percentage; CalcularPisOuCofins uses it for code 03 only.
    IItemBuilder& AliqPisPorUnidade(Currency AVPorUnidade) override {
        FItem.PISCOFINS.VPisPorUnidade = AVPorUnidade;
        return *this;
    }
    IItemBuilder& AliqCofinsPorUnidade(Currency AVPorUnidade) override {
        FItem.PISCOFINS.VCofinsPorUnidade = AVPorUnidade;
        return *this;
    }
    // RetPIS, RetCOFINS and RetCSLL are judged as a sum against the floor, so changing one can
    // switch all three on or off. The floor itself, Retencoes.Piso, is set through Bruto.
    IItemBuilder& RetPIS(Currency APAliq) override {
        FItem.Retencoes.PRetPIS = APAliq;
        return *this;
    }
    IItemBuilder& RetCOFINS(Currency APAliq) override {
        FItem.Retencoes.PRetCOFINS = APAliq;
        return *this;
    }
    IItemBuilder& RetCSLL(Currency APAliq) override {
        FItem.Retencoes.PRetCSLL = APAliq;
        return *this;
    }
    IItemBuilder& RetIRRF(Currency APAliq) override {
        FItem.Retencoes.PRetIRRF = APAliq;
        return *this;
    }
    // Quantity and amount per unit: 1000 and 1.50 yield 1500.00 of tax before deferral.
    IItemBuilder& MonofasicoICMS(Currency AQtde, Currency AAdRem) override {
        FItem.Mono.QBCMonoICMS = AQtde;
        FItem.Mono.AdRemICMS = AAdRem;
        return *this;
    }
    IItemBuilder& MonofasicoICMSReten(Currency AQtde, Currency AAdRem) override {
        FItem.Mono.QBCMonoRetenICMS = AQtde;
        FItem.Mono.AdRemICMSReten = AAdRem;
        return *this;
    }
    IItemBuilder& MonofasicoICMSRet(Currency AQtde, Currency AAdRem) override {
        FItem.Mono.QBCMonoRetICMS = AQtde;
        FItem.Mono.AdRemICMSRet = AAdRem;
        return *this;
    }
    // Read by TCalculoICMSMono53; the base class and its other subclasses here defer nothing.
    IItemBuilder& DiferimentoICMSMono(Currency APercentual) override {
        FItem.Mono.PDifICMSMono = APercentual;
        return *this;
    }
    // Naming a rate also turns the deduction on, even at 0.
    IItemBuilder& DeduzICMSProprioST(Currency APAliq) override {
        FItem.ST.DeduzICMSProprioST = true;
        FItem.ST.PICMSProprioST = APAliq;
        return *this;
    }
    IItemBuilder& Bruto(const std::function<void(TItemFiscal&)>& AProc) override {
        // Calling an empty std::function would throw std::bad_function_call. AProc runs at once on
        // the stored item, so later setters can overwrite its changes.
        if (AProc)
            AProc(FItem);
        return *this;
    }

    IEmitenteBuilder& Regime(TRegimeTributario v) override {
        FEmit.Regime = v;
        return *this;
    }
    IEmitenteBuilder& UF(const QString& v) override {
        FEmit.UF = v;
        return *this;
    }
    IEmitenteBuilder& Municipio(const QString& v) override {
        FEmit.CodMunicipio = v;
        return *this;
    }

    // State and municipality of the recipient, with the issue date, select the IBS, CBS and
    // Selective rates.
    IDestinatarioBuilder& DestUF(const QString& v) override {
        FDest.UF = v;
        return *this;
    }
    IDestinatarioBuilder& DestMunicipio(const QString& v) override {
        FDest.CodMunicipio = v;
        return *this;
    }
    IDestinatarioBuilder& ConsumidorFinal(bool v) override {
        FDest.ConsumidorFinal = v;
        return *this;
    }
    IDestinatarioBuilder& Contribuinte(bool v) override {
        FDest.Contribuinte = v;
        return *this;
    }

    IOperacaoBuilder& Documento(TTipoDocumento v) override {
        FOp.TipoDocumento = v;
        return *this;
    }
    IOperacaoBuilder& Finalidade(TFinalidadeOperacao v) override {
        FOp.Finalidade = v;
        return *this;
    }
    IOperacaoBuilder& Cfop(const QString& v) override {
        FOp.Cfop = v;
        return *this;
    }
    IOperacaoBuilder& DataEmissao(const QDateTime& v) override {
        FOp.DataEmissao = v;
        return *this;
    }
    // Stored as given; setting the two states does not change it.
    IOperacaoBuilder& Interestadual(bool v) override {
        FOp.Interestadual = v;
        return *this;
    }
    // Replaces the whole set, so taxes from an earlier call are dropped.
    IOperacaoBuilder& Tributos(TTributos v) override {
        FOp.Tributos = v;
        return *this;
    }

private:
    TItemFiscal FItem;
    TPerfilFiscal FEmit;
    TPerfilFiscal FDest;
    TOperacaoFiscal FOp;
    std::shared_ptr<IProvedorRegrasRT> FProvedor;
};

std::shared_ptr<IFiscalNav> CriarFiscalBuilder(std::shared_ptr<IProvedorRegrasRT> AProvedor) {
    // The shared_ptr made for TFiscalBuilder destroys the full object even when held as
    // IFiscalNav. Each call gives an independent builder, while the provider is shared.
    return std::make_shared<TFiscalBuilder>(std::move(AProvedor));
}

} // namespace mesalto::motorfiscal
