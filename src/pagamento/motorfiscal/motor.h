#pragma once
// The tax engine: item, issuer, recipient and operation in, one result out.
// Pure calculation; the only outside access is the reform-rule provider.

#include "pagamento/motorfiscal/interfaces.h"

#include <memory>

namespace mesalto::motorfiscal {

class IFiscalNav;

// The context of one run: refers to the inputs and the result without owning
// them; shares the provider.
class TContextoCalculo final : public IContextoCalculo {
public:
    TContextoCalculo(const TItemFiscal& AItem, const TPerfilFiscal& AEmitente,
                     const TPerfilFiscal& ADestinatario, const TOperacaoFiscal& AOperacao,
                     TResultadoFiscal& AResultado, std::shared_ptr<IProvedorRegrasRT> AProvedor);

    const TItemFiscal& Item() const override { return m_item; }
    const TPerfilFiscal& Emitente() const override { return m_emit; }
    const TPerfilFiscal& Destinatario() const override { return m_dest; }
    const TOperacaoFiscal& Operacao() const override { return m_op; }
    TResultadoFiscal& Resultado() override { return m_res; }
    IProvedorRegrasRT& ProvedorRT() override;

private:
    const TItemFiscal& m_item;
    const TPerfilFiscal& m_emit;
    const TPerfilFiscal& m_dest;
    const TOperacaoFiscal& m_op;
    TResultadoFiscal& m_res;
    std::shared_ptr<IProvedorRegrasRT> m_provedor;
};

class TMotorFiscal {
public:
    explicit TMotorFiscal(std::shared_ptr<IProvedorRegrasRT> AProvedorRT = {});

    // One run: the calculators that CriarCalculadores picks, in its order, each
    // once. The new result belongs to the caller. An exception from a
    // calculator (the provider's database, say) drops the result and passes on.
    static std::unique_ptr<TResultadoFiscal> Executar(const TItemFiscal& Item,
                                                      const TPerfilFiscal& Emitente,
                                                      const TPerfilFiscal& Destinatario,
                                                      const TOperacaoFiscal& Operacao,
                                                      std::shared_ptr<IProvedorRegrasRT> AProvedor);

    // Executar with this engine's provider.
    std::unique_ptr<TResultadoFiscal> Calcular(const TItemFiscal& Item,
                                               const TPerfilFiscal& Emitente,
                                               const TPerfilFiscal& Destinatario,
                                               const TOperacaoFiscal& Operacao) const;

    // A new fluent builder bound to this engine's provider.
    std::shared_ptr<IFiscalNav> NovoCalculo() const;

    const std::shared_ptr<IProvedorRegrasRT>& ProvedorRT() const { return FProvedorRT; }

private:
    std::shared_ptr<IProvedorRegrasRT> FProvedorRT;
};

} // namespace mesalto::motorfiscal
