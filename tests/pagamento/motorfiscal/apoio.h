/*
 * Lets the tax engine tests write money as text, read it in failure messages, and supply rules
 * held in memory. A test fills the provider's maps and rates, and can afterwards compare its call
 * log.
 */
#pragma once
// Small helpers shared by the tax engine tests.

#include "pagamento/motorfiscal/interfaces.h"

#include <QHash>
#include <QStringList>
#include <ostream>

namespace mesalto {
// GoogleTest finds this by argument-dependent lookup, so it must stay in Currency's own namespace.
inline void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.paraTextoSql().toStdString();
}
} // namespace mesalto

namespace mesalto::motorfiscal::teste {

// "12.34" -> Currency.
inline Currency M(const char* texto) {
    return Currency::deTexto(QString::fromLatin1(texto));
}

// Rules from memory; logs every call as "CST:x", "CLASSE:x", "ALIQ:key".
class ProvedorMemoria : public IProvedorRegrasRT {
public:
    QHash<QString, TRegraCST> csts;
    QHash<QString, TRegraClassTrib> classes;
    TAliquotasRT aliquotas{M("0.9"), M("0.1"), Currency(), Currency()};
    QStringList chamadas;

    // Logs the code as received but looks it up trimmed. An unknown code yields a default rule
    // carrying the untrimmed code, not an error.
    TRegraCST ObterCST(const QString& ACst) override {
        chamadas << QStringLiteral("CST:") + ACst;
        TRegraCST r;
        r.Cst = ACst;
        return csts.value(ACst.trimmed(), r);
    }
    TRegraClassTrib ObterClassTrib(const QString& ACClassTrib) override {
        chamadas << QStringLiteral("CLASSE:") + ACClassTrib;
        TRegraClassTrib r;
        r.CClassTrib = ACClassTrib;
        return classes.value(ACClassTrib.trimmed(), r);
    }
    TAliquotasRT ObterAliquotasVigentes(const QDateTime& AData, const QString& AUFDest,
                                        const QString& ACodMunDest) override {
        chamadas << QStringLiteral("ALIQ:") + AData.date().toString(Qt::ISODate) +
                        QLatin1Char('|') + AUFDest + QLatin1Char('|') + ACodMunDest;
        // The same rates whatever the date, state or city; those reach only the log.
        return aliquotas;
    }
};

} // namespace mesalto::motorfiscal::teste
