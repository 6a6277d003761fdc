#include "plataforma/bd/resultado.h"

#include "plataforma/bd/erro.h"
#include "plataforma/bd/resultado_p.h"

#include <libpq-fe.h>
#include <limits>

namespace mesalto::bd {

namespace oid {
constexpr unsigned Bool = 16, Bytea = 17, Char = 18, Int8 = 20, Int2 = 21, Int4 = 23,
                   Oid = 26, Float4 = 700, Float8 = 701, Numeric = 1700, Date = 1082,
                   Time = 1083, Timestamp = 1114, Timestamptz = 1184;
}

int tipoQtDoOid(unsigned t) {
    switch (t) {
    case oid::Bool:
        return QMetaType::Bool;
    case oid::Int2:
    case oid::Int4:
        return QMetaType::Int;
    case oid::Int8:
    case oid::Oid:
        return QMetaType::LongLong;
    case oid::Float4:
    case oid::Float8:
    case oid::Numeric:
        return QMetaType::Double;
    case oid::Date:
        return QMetaType::QDate;
    case oid::Time:
        return QMetaType::QTime;
    case oid::Timestamp:
    case oid::Timestamptz:
        return QMetaType::QDateTime;
    case oid::Bytea:
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

namespace {

QTime lerHora(QStringView t) {
    // hh:mm:ss[.ffffff]
    QTime h = QTime::fromString(t.left(8).toString(), QStringLiteral("HH:mm:ss"));
    if (t.size() > 9 && t[8] == QLatin1Char('.')) {
        QString frac = t.mid(9).toString().left(3).leftJustified(3, QLatin1Char('0'));
        h = h.addMSecs(frac.toInt());
    }
    return h;
}

} // namespace

QVariant converterValorTexto(unsigned t, const QByteArray& bruto) {
    switch (t) {
    case oid::Bool:
        return QVariant(bruto == "t" || bruto == "true");
    case oid::Int2:
    case oid::Int4:
        return QVariant(bruto.toInt());
    case oid::Int8:
    case oid::Oid:
        return QVariant(bruto.toLongLong());
    case oid::Float4:
    case oid::Float8:
    case oid::Numeric: {
        if (bruto == "NaN")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        return QVariant(bruto.toDouble());
    }
    case oid::Date:
        return QVariant(QDate::fromString(QString::fromLatin1(bruto), QStringLiteral("yyyy-MM-dd")));
    case oid::Time:
        return QVariant(lerHora(QString::fromLatin1(bruto)));
    case oid::Timestamp:
    case oid::Timestamptz: {
        const QString s = QString::fromLatin1(bruto);
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        QStringView resto = QStringView(s).mid(11);
        int fimHora = 0;
        while (fimHora < resto.size() && resto[fimHora] != QLatin1Char('+') &&
               resto[fimHora] != QLatin1Char('-'))
            ++fimHora;
        const QTime h = lerHora(resto.left(fimHora));
        if (t == oid::Timestamptz && fimHora < resto.size()) {
            // Offset "+hh", "+hh:mm" or "-hh:mm:ss": convert to local time.
            QStringView off = resto.mid(fimHora);
            int sinal = off[0] == QLatin1Char('-') ? -1 : 1;
            QStringList partes = off.mid(1).toString().split(QLatin1Char(':'));
            int seg = partes.value(0).toInt() * 3600 + partes.value(1).toInt() * 60 +
                      partes.value(2).toInt();
            QDateTime utc(d, h, Qt::OffsetFromUTC, sinal * seg);
            return QVariant(utc.toLocalTime());
        }
        return QVariant(QDateTime(d, h));
    }
    case oid::Bytea: {
        size_t len = 0;
        unsigned char* p = PQunescapeBytea(reinterpret_cast<const unsigned char*>(bruto.constData()), &len);
        QByteArray b(reinterpret_cast<const char*>(p), qsizetype(len));
        PQfreemem(p);
        return QVariant(b);
    }
    default:
        return QVariant(QString::fromUtf8(bruto));
    }
}

Resultado::Resultado() : d(std::make_shared<Dados>()) {}
Resultado::Resultado(std::shared_ptr<Dados> dados) : d(std::move(dados)) {}
Resultado::~Resultado() = default;
Resultado::Resultado(Resultado&&) noexcept = default;
Resultado& Resultado::operator=(Resultado&&) noexcept = default;

int Resultado::linhas() const { return d->res ? PQntuples(d->res) : 0; }
int Resultado::colunas() const { return int(d->colunas.size()); }
const ColunaResultado& Resultado::coluna(int c) const { return d->colunas.at(size_t(c)); }

int Resultado::indiceColuna(const QString& nome) const {
    for (size_t i = 0; i < d->colunas.size(); ++i)
        if (d->colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList Resultado::nomesColunas() const {
    QStringList l;
    for (const auto& c : d->colunas)
        l << c.nome;
    return l;
}

bool Resultado::ehNulo(int linha, int coluna) const {
    return PQgetisnull(d->res, linha, coluna) != 0;
}

QVariant Resultado::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= colunas())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Linha %1, coluna %2 fora do resultado")
                                          .arg(linha)
                                          .arg(coluna));
    const unsigned t = d->colunas[size_t(coluna)].tipoOid;
    if (PQgetisnull(d->res, linha, coluna))
        return QVariant(QMetaType(tipoQtDoOid(t)));
    const QByteArray bruto(PQgetvalue(d->res, linha, coluna), PQgetlength(d->res, linha, coluna));
    return converterValorTexto(t, bruto);
}

QVariant Resultado::valor(int linha, const QString& nomeColuna) const {
    const int c = indiceColuna(nomeColuna);
    if (c < 0)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("O resultado não tem a coluna \"%1\"").arg(nomeColuna));
    return valor(linha, c);
}

QString Resultado::texto(int linha, int coluna) const {
    if (PQgetisnull(d->res, linha, coluna))
        return {};
    return QString::fromUtf8(PQgetvalue(d->res, linha, coluna), PQgetlength(d->res, linha, coluna));
}

qlonglong Resultado::linhasAfetadas() const {
    if (!d->res)
        return 0;
    return QByteArray(PQcmdTuples(d->res)).toLongLong();
}

QVariant Resultado::unicoValor() const {
    if (linhas() != 1 || colunas() < 1)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("Esperava uma linha e recebeu %1").arg(linhas()));
    return valor(0, 0);
}

Resultado::Dados::~Dados() {
    if (res)
        PQclear(res);
}

} // namespace mesalto::bd
