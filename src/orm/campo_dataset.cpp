/*
 * Converts a column's QVariant into text or bytes and maps PostgreSQL type oids to column classes.
 * Both conversions choose by the type the variant really holds, not by tipo, so a wrongly classed
 * column still converts the same way.
 */
#include "orm/campo_dataset.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace mesalto::orm {

QString CampoDataset::texto() const {
    if (ehNulo())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Bytes are read as UTF-8, so sequences that are not valid UTF-8 turn into replacement
    // characters; bytes() returns them unchanged.
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return valor.toString();
    }
}

QByteArray CampoDataset::bytes() const {
    if (ehNulo())
        return QByteArray();
    if (valor.typeId() == QMetaType::QByteArray)
        return valor.toByteArray();
    // Uses QVariant's own conversion instead of texto(), so a boolean gives "true" here but "True"
    // there.
    return valor.toString().toUtf8();
}

TipoColuna tipoColunaDoOid(unsigned oid) {
    switch (oid) {
    case 20:
    case 21:
    case 23:
    case 26:
        return TipoColuna::Inteiro;
    case 700:
    case 701:
    case 1700:
    case 790:
        return TipoColuna::Float;
    case 1082:
        return TipoColuna::Date;
    case 1083:
    case 1266:
        return TipoColuna::Time;
    case 1114:
    case 1184:
        return TipoColuna::DateTime;
    case 16:
        return TipoColuna::Boolean;
    case 17:
        return TipoColuna::Binario;
    case 25:
    case 114:
    case 3802:
        return TipoColuna::Memo;
    case 1042:
    case 1043:
    case 18:
    case 19:
        return TipoColuna::String;
    // An unlisted oid is no error: Outro makes ehBlob, ehInteiro and ehNumericoOuData all answer
    // false.
    default:
        return TipoColuna::Outro;
    }
}

} // namespace mesalto::orm
