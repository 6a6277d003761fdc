/*
 * Turns the dates an operator types into date-times and binds them to report statements.
 * LerDataHora does the parsing, and LerPeriodo adds the refusal of unusable input. The binding
 * functions look up which parameters a statement declares, through a cache shared by all threads,
 * and set just those. CondicaoPeriodo supplies the SQL text that uses the same parameter names.
 */
#include "relatorios/periodo.h"

#include <QHash>
#include <QStringList>

#include <mutex>

namespace mesalto::relatorios {

QDateTime LerDataHora(const QString& texto) {
    // A masked field typed to the minute keeps the seconds' blank
    // placeholders: "28/12/2026 00:00:" reads as "28/12/2026 00:00".
    QString t = texto.trimmed();
    // Also reduces a mask whose time was left blank: "28/12/2026   :  :" is cut back to
    // "28/12/2026" and reads as midnight.
    while (!t.isEmpty() && (t.back() == QLatin1Char(':') || t.back().isSpace()))
        t.chop(1);
    static const char* const formatos[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                                           "d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy"};
    // The first format that fits wins. The unpadded forms come last and accept input such as
    // "5/3/2026", which is 5 March.
    for (const char* f : formatos) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QString FormatarDataSQL(const QString& texto) {
    const QDateTime d = LerDataHora(texto);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : texto;
}

TPeriodoRelatorio LerPeriodo(const QString& inicio, const QString& fim, bool periodo) {
    const auto temDigito = [](const QString& s) {
        for (QChar ch : s)
            if (ch.isDigit())
                return true;
        return false;
    };
    const QString invalido = QString::fromUtf8("Periódo Inválido");
    // An untouched mask holds only separators and blanks, so it is refused here before any
    // parsing.
    if (!temDigito(inicio) || !temDigito(fim))
        throw ErroRelatorioRest(invalido);
    TPeriodoRelatorio p{LerDataHora(inicio), LerDataHora(fim), periodo};
    if (!p.Inicio.isValid() || !p.Fim.isValid())
        throw ErroRelatorioRest(invalido);
    return p;
}

namespace {
// The parameters a statement declares, read once per text: a report binds
// the same long statements on every run.
QStringList Nomes(const QString& sql) {
    static std::mutex guarda;
    static QHash<QString, QStringList> lidos;
    std::lock_guard<std::mutex> l(guarda);
    if (const auto it = lidos.constFind(sql); it != lidos.constEnd())
        return *it;
    // Keeps the cache bounded: at 512 statements it is emptied and fills again as reports run. The
    // result is returned by value, so a caller's list survives the clearing.
    if (lidos.size() >= 512)
        lidos.clear();
    return *lidos.insert(sql, bd::paraPosicional(sql).nomes);
}
bool Declara(const QString& sql, const char* nome) { return Nomes(sql).contains(QString::fromLatin1(nome)); }
} // namespace

void PreencherParametrosPeriodo(bd::Parametros& p, const QString& sql, const TPeriodoRelatorio& periodo,
                                int codfuncionario) {
    // Abrir binds every item in p, so a name the statement lacks must not be added.
    const QStringList nomes = Nomes(sql);
    if (nomes.contains(QStringLiteral("d1")))
        p.definir(QStringLiteral("d1"), periodo.Inicio);
    if (nomes.contains(QStringLiteral("d2")))
        p.definir(QStringLiteral("d2"), periodo.Fim);
    if (nomes.contains(QStringLiteral("periodo")))
        p.definir(QStringLiteral("periodo"), periodo.Periodo);
    if (nomes.contains(QStringLiteral("codfuncionario")))
        p.definir(QStringLiteral("codfuncionario"), codfuncionario);
}

void LimparParametrosPeriodo(bd::Parametros& p, const QString& sql) {
    for (const char* nome : {"d1", "d2", "periodo"})
        if (Declara(sql, nome))
            p.definir(QString::fromLatin1(nome), QVariant());
}

// Both places marked %1 receive coluna as SQL text, so it must be a column expression written in
// the program, never typed input. For 01/12 08:00 to 03/12 12:00, a row at 02/12 15:00 passes;
// with periodo set it drops out, as 15:00 is not between 08:00 and 12:00.
QString CondicaoPeriodo(const QString& coluna) {
    return QStringLiteral("(%1 between cast(:d1 as timestamp) and cast(:d2 as timestamp) and "
                          "(not cast(:periodo as boolean) or cast(%1 as time) between "
                          "cast(cast(:d1 as timestamp) as time) and cast(cast(:d2 as timestamp) as time)))")
        .arg(coluna);
}

} // namespace mesalto::relatorios
