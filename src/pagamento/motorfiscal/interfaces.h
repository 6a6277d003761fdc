#pragma once
// Contracts between the engine, its calculators and the reform-rule provider.

#include "pagamento/motorfiscal/modelo.h"

#include <QDateTime>

namespace mesalto::motorfiscal {

// Source of the reform rules. Never raises for a code without a rule: the
// record comes back with every flag false; an empty code gives a record that
// carries that code. Rates are those in force on the date for the recipient's
// state and municipality, or built-in rates when none is recorded. Database
// errors do propagate.
class IProvedorRegrasRT {
public:
    virtual ~IProvedorRegrasRT() = default;
    virtual TRegraCST ObterCST(const QString& ACst) = 0;
    virtual TRegraClassTrib ObterClassTrib(const QString& ACClassTrib) = 0;
    virtual TAliquotasRT ObterAliquotasVigentes(const QDateTime& AData, const QString& AUFDest,
                                                const QString& ACodMunDest) = 0;
};

// What a calculator sees of one run.
class IContextoCalculo {
public:
    virtual ~IContextoCalculo() = default;
    virtual const TItemFiscal& Item() const = 0;
    virtual const TPerfilFiscal& Emitente() const = 0;
    virtual const TPerfilFiscal& Destinatario() const = 0;
    virtual const TOperacaoFiscal& Operacao() const = 0;
    virtual TResultadoFiscal& Resultado() = 0;
    // Throws std::logic_error when the engine was given no provider.
    virtual IProvedorRegrasRT& ProvedorRT() = 0;
};

// One calculator: reads the inputs through the context, writes its own groups.
class ITributoCalculavel {
public:
    virtual ~ITributoCalculavel() = default;
    virtual void Calcular(IContextoCalculo& Ctx) = 0;
};

} // namespace mesalto::motorfiscal
