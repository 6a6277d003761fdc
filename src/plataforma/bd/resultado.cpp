/*
 * Turns the text cells of a PostgreSQL result into Qt values, and copies parts of a result into a
 * new one. There are two ways to read a cell. valor() copies the text and hands it to
 * converterValorTexto(), while the typed readers parse it in place after celula() has checked
 * range, column type and NULL. A reader that returns false leaves the cell to valor(), so the two
 * paths must agree on whatever both accept. The rows and column descriptions live in a shared
 * Dados, whose destructor frees the libpq result, so pointers into cells last as long as it does.
 */
#include "plataforma/bd/resultado.h"

#include "plataforma/bd/erro.h"
#include "plataforma/bd/resultado_p.h"

#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <new>

namespace mesalto::bd {

namespace oid {
// PostgreSQL's fixed numbers for built-in types. A type left out, such as an enum, takes the
// default branch of both switches below and is read as text.
constexpr unsigned Bool = 16, Bytea = 17, Char = 18, Int8 = 20, Int2 = 21, Int4 = 23,
                   Oid = 26, Float4 = 700, Float8 = 701, Numeric = 1700, Date = 1082,
                   Time = 1083, Timestamp = 1114, Timestamptz = 1184;
}

// Must name the same type that converterValorTexto() produces for the oid: valor() uses it for
// NULL cells, so a NULL numeric is a null Double and a filled one a real Double. A type added to
// one switch belongs in the other too.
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

// The fraction is cut to three digits and padded on the right: "12:30:05.25" gives "25", then
// "250", so 250 ms, and ".123456" gives 123 ms.
QTime lerHora(QStringView t) {
    // hh:mm:ss[.ffffff]
    QTime h = QTime::fromString(t.left(8).toString(), QStringLiteral("HH:mm:ss"));
    if (t.size() > 9 && t[8] == QLatin1Char('.')) {
        QString frac = t.mid(9).toString().left(3).leftJustified(3, QLatin1Char('0'));
        h = h.addMSecs(frac.toInt());
    }
    return h;
}

// The readers below take only the server's usual text and give up on
// anything else, so that whatever they accept gives the value valor() gives.

bool digitos(const char* s, int n, int& v) {
    // After a false return v holds whatever was read so far ("20x" leaves 20), so callers use it
    // on true only.
    v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    return true;
}

// The length test comes first because the fixed positions are read without further checks.
// "infinity" and dates with longer years fail here, and QDate::isValid() turns down impossible
// days such as 2023-02-30.
bool dataIso(const char* s, qsizetype n, QDate& d) {
    int a, m, dia;
    if (n != 10 || s[4] != '-' || s[7] != '-' || !digitos(s, 4, a) || !digitos(s + 5, 2, m) ||
        !digitos(s + 8, 2, dia))
        return false;
    d = QDate(a, m, dia);
    return d.isValid();
}

// hh:mm:ss[.f...]; the fraction (up to microseconds) kept to the millisecond,
// truncated.
bool horaIso(const char* s, qsizetype n, QTime& t) {
    int h, m, seg;
    // At least the eight characters of hh:mm:ss must be there before the colons are looked at.
    if (n < 8 || s[2] != ':' || s[5] != ':' || !digitos(s, 2, h) || !digitos(s + 3, 2, m) ||
        !digitos(s + 6, 2, seg))
        return false;
    int ms = 0;
    if (n > 8) {
        // Lengths 10 to 15 mean the dot plus one to six digits; a lone dot is refused.
        if (s[8] != '.' || n < 10 || n > 15)
            return false;
        for (qsizetype i = 9; i < n; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            // Positions 9 to 11 are the milliseconds; later digits are checked but add nothing.
            if (i < 12)
                ms = ms * 10 + (s[i] - '0');
        }
        // Scales a short fraction: for ".5", n is 10 and one digit was read, so 5 becomes 50 and
        // then 500.
        for (qsizetype casas = n - 9; casas < 3; ++casas)
            ms *= 10;
    }
    // "24:00:00" passes the digit checks but is no valid QTime, so it is refused here.
    t = QTime(h, m, seg, ms);
    return t.isValid();
}

} // namespace

// Expects the text form of a cell that is not NULL. Bad text does not throw: a number that cannot
// be parsed gives 0 and a date gives an invalid QDate.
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
    case oid::Date: {
        // the server's usual text read by hand: a long report reads it per row
        QDate d;
        if (dataIso(bruto.constData(), bruto.size(), d))
            return QVariant(d);
        return QVariant(QDate::fromString(QString::fromLatin1(bruto), QStringLiteral("yyyy-MM-dd")));
    }
    case oid::Time:
        return QVariant(lerHora(QString::fromLatin1(bruto)));
    case oid::Timestamp:
    case oid::Timestamptz: {
        // Fast path for "2024-03-05 14:07:09.5". The 19 is ten characters of date, a space and
        // eight of time, which also makes bruto[10] readable. Timestamptz stays out because the
        // offset at its end has to be converted.
        if (t == oid::Timestamp && bruto.size() >= 19 && bruto[10] == ' ') {
            QDate d;
            QTime h;
            if (dataIso(bruto.constData(), 10, d) && horaIso(bruto.constData() + 11, bruto.size() - 11, h))
                return QVariant(QDateTime(d, h));
        }
        const QString s = QString::fromLatin1(bruto);
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        QStringView resto = QStringView(s).mid(11);
        int fimHora = 0;
        // Splits the time from the offset: in "14:07:09.5-03" the scan stops at index 10, the
        // minus sign. The date's own hyphens were already skipped by mid(11).
        while (fimHora < resto.size() && resto[fimHora] != QLatin1Char('+') &&
               resto[fimHora] != QLatin1Char('-'))
            ++fimHora;
        const QTime h = lerHora(resto.left(fimHora));
        if (t == oid::Timestamptz && fimHora < resto.size()) {
            // Offset "+hh", "+hh:mm" or "-hh:mm:ss": convert to local time.
            QStringView off = resto.mid(fimHora);
            int sinal = off[0] == QLatin1Char('-') ? -1 : 1;
            QStringList partes = off.mid(1).toString().split(QLatin1Char(':'));
            // Missing parts count as 0, and the sign applies to the whole sum: "-03:30" gives 3 *
            // 3600 + 30 * 60 = 12600, so an offset of -12600 seconds.
            int seg = partes.value(0).toInt() * 3600 + partes.value(1).toInt() * 60 +
                      partes.value(2).toInt();
            QDateTime utc(d, h, Qt::OffsetFromUTC, sinal * seg);
            return QVariant(utc.toLocalTime());
        }
        return QVariant(QDateTime(d, h));
    }
    case oid::Bytea: {
        size_t len = 0;
        // libpq takes no input length here and stops at the terminating zero, which the copy made
        // in valor() has. The buffer it returns is libpq's, so it is copied into b before
        // PQfreemem() releases it.
        unsigned char* p = PQunescapeBytea(reinterpret_cast<const unsigned char*>(bruto.constData()), &len);
        QByteArray b(reinterpret_cast<const char*>(p), qsizetype(len));
        PQfreemem(p);
        return QVariant(b);
    }
    default:
        return QVariant(QString::fromUtf8(bruto));
    }
}

// An empty result still has a Dados, with a null res and no columns, so linhas() and colunas()
// answer 0.
Resultado::Resultado() : d(std::make_shared<Dados>()) {}
Resultado::Resultado(std::shared_ptr<Dados> dados) : d(std::move(dados)) {}
Resultado::~Resultado() = default;
// Moving leaves the source without a Dados. After that it may be assigned to or destroyed, but its
// other methods would dereference a null pointer.
Resultado::Resultado(Resultado&&) noexcept = default;
Resultado& Resultado::operator=(Resultado&&) noexcept = default;

int Resultado::linhas() const { return d->res ? PQntuples(d->res) : 0; }
int Resultado::colunas() const { return int(d->colunas.size()); }
// Out of range throws std::out_of_range from at(), not ErroBD; a negative c becomes a huge size_t
// and is caught the same way.
const ColunaResultado& Resultado::coluna(int c) const { return d->colunas.at(size_t(c)); }

// With duplicate names, as a join can give, the leftmost column wins.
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

// Makes no range check of its own, so the caller keeps linha and coluna within linhas() and
// colunas().
bool Resultado::ehNulo(int linha, int coluna) const {
    return PQgetisnull(d->res, linha, coluna) != 0;
}

QVariant Resultado::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= colunas())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Linha %1, coluna %2 fora do resultado")
                                          .arg(linha)
                                          .arg(coluna));
    const unsigned t = d->colunas[size_t(coluna)].tipoOid;
    // NULL has to be tested before the value is read: libpq gives an empty string for it, which
    // would turn into 0 or an empty text.
    if (PQgetisnull(d->res, linha, coluna))
        return QVariant(QMetaType(tipoQtDoOid(t)));
    const QByteArray bruto(PQgetvalue(d->res, linha, coluna), PQgetlength(d->res, linha, coluna));
    return converterValorTexto(t, bruto);
}

// Searches the column names on each call; a loop over many rows can look up indiceColuna() once
// and pass the index.
QVariant Resultado::valor(int linha, const QString& nomeColuna) const {
    const int c = indiceColuna(nomeColuna);
    if (c < 0)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("O resultado não tem a coluna \"%1\"").arg(nomeColuna));
    return valor(linha, c);
}

QString Resultado::texto(int linha, int coluna) const {
    // NULL gives a default QString, which compares equal to the text of an empty cell; ehNulo()
    // tells the two apart.
    if (PQgetisnull(d->res, linha, coluna))
        return {};
    return QString::fromUtf8(PQgetvalue(d->res, linha, coluna), PQgetlength(d->res, linha, coluna));
}

namespace {

void exigirCelula(const Resultado::Dados& d, int linha, int coluna) {
    // The test for a null res stands before PQntuples(), so an empty Resultado reports the cell as
    // out of range.
    if (linha < 0 || coluna < 0 || !d.res || linha >= PQntuples(d.res) || coluna >= int(d.colunas.size()))
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Linha %1, coluna %2 fora do resultado")
                                          .arg(linha)
                                          .arg(coluna));
}

// The cell's text when it is not NULL and its column has one of `Oids`.
template <unsigned... Oids>
bool celula(const Resultado::Dados& d, int linha, int coluna, const char*& s, qsizetype& n) {
    exigirCelula(d, linha, coluna);
    const unsigned t = d.colunas[size_t(coluna)].tipoOid;
    // The fold is true when t differs from each listed oid. On false, s and n stay unset, so
    // callers must stop before they touch them.
    if (((t != Oids) && ...) || PQgetisnull(d.res, linha, coluna))
        return false;
    // Points into the libpq result; nothing is copied or owned by the caller.
    s = PQgetvalue(d.res, linha, coluna);
    n = PQgetlength(d.res, linha, coluna);
    return true;
}

} // namespace

QByteArrayView Resultado::bruto(int linha, int coluna) const {
    exigirCelula(*d, linha, coluna);
    return QByteArrayView(PQgetvalue(d->res, linha, coluna), PQgetlength(d->res, linha, coluna));
}

bool Resultado::lerInteiro(int linha, int coluna, qint64& v) const {
    const char* s;
    qsizetype n;
    if (!celula<oid::Int2, oid::Int4, oid::Int8, oid::Oid>(*d, linha, coluna, s, n))
        return false;
    qint64 x;
    const auto r = std::from_chars(s, s + n, x);
    // The whole cell must be consumed, so "12x" is refused, as is a number beyond 64 bits. Parsing
    // goes into x, which keeps v unchanged on failure.
    if (n == 0 || r.ec != std::errc() || r.ptr != s + n)
        return false;
    v = x;
    return true;
}

bool Resultado::lerReal(int linha, int coluna, double& v) const {
    const char* s;
    qsizetype n;
    if (!celula<oid::Float4, oid::Float8, oid::Numeric>(*d, linha, coluna, s, n))
        return false;
    // Plain decimal only: NaN and the infinities go the general way.
    if (n == 0 || !(s[0] == '-' || s[0] == '.' || (s[0] >= '0' && s[0] <= '9')))
        return false;
    double x;
    const auto r = std::from_chars(s, s + n, x);
    // "-Infinity" gets past the first-character test because of its minus sign, and from_chars
    // accepts it, so isfinite() is what turns it away.
    if (r.ec != std::errc() || r.ptr != s + n || !std::isfinite(x))
        return false;
    v = x;
    return true;
}

bool Resultado::lerBooleano(int linha, int coluna, bool& v) const {
    const char* s;
    qsizetype n;
    if (!celula<oid::Bool>(*d, linha, coluna, s, n) || n != 1 || (s[0] != 't' && s[0] != 'f'))
        return false;
    v = s[0] == 't';
    return true;
}

bool Resultado::lerData(int linha, int coluna, QDate& v) const {
    const char* s;
    qsizetype n;
    // dataIso() may store an invalid date in v before it returns false, so v is meaningful on true
    // only.
    return celula<oid::Date>(*d, linha, coluna, s, n) && dataIso(s, n, v);
}

bool Resultado::lerHora(int linha, int coluna, QTime& v) const {
    const char* s;
    qsizetype n;
    return celula<oid::Time>(*d, linha, coluna, s, n) && horaIso(s, n, v);
}

bool Resultado::lerDataHora(int linha, int coluna, QDateTime& v) const {
    const char* s;
    qsizetype n;
    QDate data;
    QTime hora;
    // The short circuit matters: s and n are set once celula() succeeds, and n < 19 guards s[10].
    if (!celula<oid::Timestamp>(*d, linha, coluna, s, n) || n < 19 || s[10] != ' ' ||
        !dataIso(s, 10, data) || !horaIso(s + 11, n - 11, hora))
        return false;
    v = QDateTime(data, hora);
    return true;
}

qlonglong Resultado::linhasAfetadas() const {
    if (!d->res)
        return 0;
    // libpq gives the count as text, empty for a command without one such as CREATE TABLE, and
    // empty text converts to 0.
    return QByteArray(PQcmdTuples(d->res)).toLongLong();
}

// No row at all throws, while one row holding NULL returns a null QVariant.
QVariant Resultado::unicoValor() const {
    if (linhas() != 1 || colunas() < 1)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("Esperava uma linha e recebeu %1").arg(linhas()));
    return valor(0, 0);
}

// recorte(3, 2, {5, 0}) gives two rows: source row 5 and then row 0, each with source columns 3
// and 4. A row may be listed twice. Ranges are checked before anything is built.
Resultado Resultado::recorte(int primeira, int quantas, const std::vector<int>& linhas) const {
    if (primeira < 0 || quantas < 0 || primeira + quantas > colunas())
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Colunas %1 a %2 fora do resultado")
                                          .arg(primeira)
                                          .arg(primeira + quantas - 1));
    for (int l : linhas)
        if (l < 0 || l >= this->linhas())
            throw ErroBD(TipoErroBD::Uso, QStringLiteral("Linha %1 fora do resultado").arg(l));
    auto n = std::make_shared<Dados>();
    // n owns the new result from here on, so the exceptions thrown below free it through ~Dados().
    n->res = PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK);
    if (!n->res)
        throw std::bad_alloc();
    // Holds the bytes that each a.name points to; it must live until PQsetResultAttrs() has copied
    // them.
    std::vector<QByteArray> nomes;
    std::vector<PGresAttDesc> atributos(static_cast<size_t>(quantas));
    nomes.reserve(size_t(quantas));
    for (int c = 0; c < quantas; ++c) {
        const ColunaResultado& col = d->colunas[size_t(primeira + c)];
        nomes.push_back(col.nome.toUtf8());
        PGresAttDesc& a = atributos[size_t(c)];
        a.name = nomes.back().data();
        a.tableid = col.tabelaOid;
        a.columnid = col.colunaTabela;
        a.format = d->res ? PQfformat(d->res, primeira + c) : 0;
        a.typid = col.tipoOid;
        a.typlen = d->res ? PQfsize(d->res, primeira + c) : -1;
        a.atttypmod = col.modificador;
        n->colunas.push_back(col);
    }
    if (quantas > 0 && !PQsetResultAttrs(n->res, quantas, atributos.data()))
        throw std::bad_alloc();
    // An empty source cannot get here with rows to copy, since linhas() is 0 and the check above
    // refuses each index. With quantas 0 no cell is set, so the copy has no rows.
    for (size_t i = 0; i < linhas.size(); ++i) {
        for (int c = 0; c < quantas; ++c) {
            const int o = primeira + c;
            const bool nulo = PQgetisnull(d->res, linhas[i], o);
            // PQsetvalue() adds a row when the index equals the current row count, so rows must be
            // filled from 0 upwards. Length -1 marks NULL; an empty text has length 0 and stays
            // distinct.
            if (!PQsetvalue(n->res, int(i), c, nulo ? nullptr : PQgetvalue(d->res, linhas[i], o),
                            nulo ? -1 : PQgetlength(d->res, linhas[i], o)))
                throw std::bad_alloc();
        }
    }
    return Resultado(std::move(n));
}

// Runs when the last shared owner goes. Dados cannot be copied, so the result is cleared once.
Resultado::Dados::~Dados() {
    if (res)
        PQclear(res);
}

} // namespace mesalto::bd
