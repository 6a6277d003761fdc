/*
 * Declares the chained interface through which a caller fills in item, issuer, recipient and
 * operation and then asks for the result. IFiscalNav carries navigation and Calcular; each of the
 * four builders adds its own setters on top, so a chain can change group or calculate at any
 * point. Every setter returns its own builder type, which keeps that group's setters available to
 * the next call.
 */
#pragma once
// Fluent builder of the engine's inputs. Every setter writes input fields and
// returns the builder through its own group's interface, so calls chain:
//   motor.NovoCalculo()->Item().VProd(v).Cst("00").AliqICMS(p)
//        .Operacao().Tributos({tiICMS}).Calcular();
// The builder owns its four inputs; each result of Calcular belongs to the
// caller. Keep the shared_ptr from NovoCalculo alive while chaining.

#include "pagamento/motorfiscal/interfaces.h"

#include <functional>
#include <memory>

namespace mesalto::motorfiscal {

// IFiscalNav returns references to these types before they are defined, so they are declared
// first.
class IItemBuilder;
class IEmitenteBuilder;
class IDestinatarioBuilder;
class IOperacaoBuilder;

// Base shared by the builders, and the type a new builder is first held as; it has no setters, so
// a chain that sets inputs starts with one of its navigation calls.
class IFiscalNav {
public:
    virtual ~IFiscalNav() = default;
    virtual IItemBuilder& Item() = 0;
    virtual IEmitenteBuilder& Emitente() = 0;
    virtual IDestinatarioBuilder& Destinatario() = 0;
    virtual IOperacaoBuilder& Operacao() = 0;
    // Works on the inputs as they stand at the call, so setters belong before it.
    virtual std::unique_ptr<TResultadoFiscal> Calcular() = 0;
};

// Virtual inheritance leaves one IFiscalNav in a class that implements all four builders; without
// it, converting that class to IFiscalNav would be ambiguous. It also rules out a static_cast from
// IFiscalNav to a builder, so use the navigation methods.
class IItemBuilder : public virtual IFiscalNav {
public:
    virtual IItemBuilder& VProd(Currency v) = 0;
    // Multiplies the per-unit values of IPI and PIS/COFINS; the single-phase ICMS setters take
    // their own quantity.
    virtual IItemBuilder& Quantidade(Currency v) = 0;
    virtual IItemBuilder& Frete(Currency v) = 0;
    virtual IItemBuilder& Seguro(Currency v) = 0;
    virtual IItemBuilder& Outras(Currency v) = 0;
    virtual IItemBuilder& Desconto(Currency v) = 0;
    virtual IItemBuilder& ImpostoImportacao(Currency v) = 0;
    virtual IItemBuilder& Servico(Currency v) = 0;
    virtual IItemBuilder& Origem(const QString& v) = 0;
    virtual IItemBuilder& Cst(const QString& v) = 0;
    virtual IItemBuilder& AliqICMS(Currency v) = 0;
    virtual IItemBuilder& ReducaoICMS(Currency v) = 0;
    virtual IItemBuilder& Desoneracao(int AMotivo) = 0;
    virtual IItemBuilder& BaseICMS(Currency v) = 0;
    virtual IItemBuilder& DestacaICMSSimples(bool v) = 0;
    virtual IItemBuilder& ICMSInformado(Currency v) = 0;
    virtual IItemBuilder& STInformado(Currency v) = 0;
    virtual IItemBuilder& FCP(Currency AAliq, bool ACalcula) = 0;
    virtual IItemBuilder& MVA(Currency v) = 0;
    virtual IItemBuilder& AliqInterestadual(Currency v) = 0;
    virtual IItemBuilder& AliqInternaDestino(Currency v) = 0;
    virtual IItemBuilder& FCPST(Currency v) = 0;
    virtual IItemBuilder& AliqICMSST(Currency v) = 0;
    virtual IItemBuilder& IPI(Currency AAliq) = 0;
    virtual IItemBuilder& IPIPorUnidade(Currency AValorUnidade) = 0;
    virtual IItemBuilder& ReducaoIPI(Currency v) = 0;
    virtual IItemBuilder& CstIPI(const QString& v) = 0;
    virtual IItemBuilder& Pis(const QString& ACst, Currency AAliq) = 0;
    virtual IItemBuilder& Cofins(const QString& ACst, Currency AAliq) = 0;
    // Applies to PIS and COFINS alike; zero counts as a given base.
    virtual IItemBuilder& BasePisCofins(Currency v) = 0;
    virtual IItemBuilder& AbaterICMSPisCofins(bool v) = 0;
    virtual IItemBuilder& AliqISS(Currency v) = 0;
    // Enables the reform taxes. The class for regular taxation, CClassTribReg, has no setter and
    // goes in through Bruto.
    virtual IItemBuilder& CClassTrib(const QString& v) = 0;
    virtual IItemBuilder& DescontoCondicional(Currency v) = 0;
    virtual IItemBuilder& FreteCompoeBase(bool v) = 0;
    virtual IItemBuilder& DiferimentoICMS(Currency APercentual) = 0;
    virtual IItemBuilder& CredSimples(Currency APAliq) = 0;
    virtual IItemBuilder& ReducaoBaseST(Currency v) = 0;
    virtual IItemBuilder& DifalBaseDupla(bool v) = 0;
    virtual IItemBuilder& AliqPisPorUnidade(Currency AVPorUnidade) = 0;
    virtual IItemBuilder& AliqCofinsPorUnidade(Currency AVPorUnidade) = 0;
    virtual IItemBuilder& RetPIS(Currency APAliq) = 0;
    virtual IItemBuilder& RetCOFINS(Currency APAliq) = 0;
    virtual IItemBuilder& RetCSLL(Currency APAliq) = 0;
    virtual IItemBuilder& RetIRRF(Currency APAliq) = 0;
    // The three Monofasico setters feed separate groups; which of them is used depends on the
    // single-phase calculator that runs.
    virtual IItemBuilder& MonofasicoICMS(Currency AQtde, Currency AAdRem) = 0;
    virtual IItemBuilder& MonofasicoICMSReten(Currency AQtde, Currency AAdRem) = 0;
    virtual IItemBuilder& MonofasicoICMSRet(Currency AQtde, Currency AAdRem) = 0;
    virtual IItemBuilder& DiferimentoICMSMono(Currency APercentual) = 0;
    virtual IItemBuilder& DeduzICMSProprioST(Currency APAliq) = 0;
    // Gives the item itself to AProc (when set): the way to fields without a setter.
    virtual IItemBuilder& Bruto(const std::function<void(TItemFiscal&)>& AProc) = 0;
};

class IEmitenteBuilder : public virtual IFiscalNav {
public:
    virtual IEmitenteBuilder& Regime(TRegimeTributario v) = 0;
    virtual IEmitenteBuilder& UF(const QString& v) = 0;
    virtual IEmitenteBuilder& Municipio(const QString& v) = 0;
};

class IDestinatarioBuilder : public virtual IFiscalNav {
public:
    // Cannot be called UF: one class implements this interface and IEmitenteBuilder, and a single
    // UF(const QString&) cannot return two unrelated reference types.
    virtual IDestinatarioBuilder& DestUF(const QString& v) = 0;
    virtual IDestinatarioBuilder& DestMunicipio(const QString& v) = 0;
    virtual IDestinatarioBuilder& ConsumidorFinal(bool v) = 0;
    virtual IDestinatarioBuilder& Contribuinte(bool v) = 0;
};

class IOperacaoBuilder : public virtual IFiscalNav {
public:
    virtual IOperacaoBuilder& Documento(TTipoDocumento v) = 0;
    virtual IOperacaoBuilder& Finalidade(TFinalidadeOperacao v) = 0;
    virtual IOperacaoBuilder& Cfop(const QString& v) = 0;
    // Passed to the provider to find the IBS, CBS and Selective rates in force.
    virtual IOperacaoBuilder& DataEmissao(const QDateTime& v) = 0;
    virtual IOperacaoBuilder& Interestadual(bool v) = 0;
    virtual IOperacaoBuilder& Tributos(TTributos v) = 0;
};

// A new builder with default inputs, bound to the provider.
std::shared_ptr<IFiscalNav> CriarFiscalBuilder(std::shared_ptr<IProvedorRegrasRT> AProvedor);

} // namespace mesalto::motorfiscal
