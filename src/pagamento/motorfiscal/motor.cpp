/*
 * Runs the calculators for one item and hands back the result. Calcular passes the inputs and the
 * engine's provider to the static Executar, which makes the result, ties it to the inputs in a
 * TContextoCalculo and lets each calculator work through that context. The engine keeps only the
 * provider between runs, and NovoCalculo gives the builder the same one.
 */
#include "pagamento/motorfiscal/motor.h"
#include "plataforma/nucleo/frase_operador.h"

#include "pagamento/motorfiscal/construtor.h"
#include "pagamento/motorfiscal/fabrica.h"

#include <stdexcept>

namespace mesalto::motorfiscal {

// The inputs and the result must outlive the context; in Executar they do, as the context is a
// local.
TContextoCalculo::TContextoCalculo(const TItemFiscal& AItem, const TPerfilFiscal& AEmitente,
                                   const TPerfilFiscal& ADestinatario,
                                   const TOperacaoFiscal& AOperacao, TResultadoFiscal& AResultado,
                                   std::shared_ptr<IProvedorRegrasRT> AProvedor)
    : m_item(AItem), m_emit(AEmitente), m_dest(ADestinatario), m_op(AOperacao), m_res(AResultado),
      m_provedor(std::move(AProvedor)) {}

// Checked at each call, not at construction, so an engine without a provider still runs as long as
// no chosen calculator asks for the rules.
IProvedorRegrasRT& TContextoCalculo::ProvedorRT() {
    // A reform calculator without rules would silently compute nothing; say so.
    if (!m_provedor)
        throw erros::ErroOperadorComo<std::logic_error>("Motor fiscal sem provedor de regras da reforma tributária");
    return *m_provedor;
}

TMotorFiscal::TMotorFiscal(std::shared_ptr<IProvedorRegrasRT> AProvedorRT)
    : FProvedorRT(std::move(AProvedorRT)) {}

std::unique_ptr<TResultadoFiscal>
TMotorFiscal::Executar(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                       const TPerfilFiscal& Destinatario, const TOperacaoFiscal& Operacao,
                       std::shared_ptr<IProvedorRegrasRT> AProvedor) {
    // Made before the context, which refers to it; the return moves the pointer and leaves the
    // object in place.
    auto resultado = std::make_unique<TResultadoFiscal>();
    TContextoCalculo ctx(Item, Emitente, Destinatario, Operacao, *resultado, std::move(AProvedor));
    for (const auto& calc : CriarCalculadores(Item, Emitente, Operacao))
        calc->Calcular(ctx);
    return resultado;
}

std::unique_ptr<TResultadoFiscal> TMotorFiscal::Calcular(const TItemFiscal& Item,
                                                         const TPerfilFiscal& Emitente,
                                                         const TPerfilFiscal& Destinatario,
                                                         const TOperacaoFiscal& Operacao) const {
    return Executar(Item, Emitente, Destinatario, Operacao, FProvedorRT);
}

std::shared_ptr<IFiscalNav> TMotorFiscal::NovoCalculo() const {
    return CriarFiscalBuilder(FProvedorRT);
}

} // namespace mesalto::motorfiscal
