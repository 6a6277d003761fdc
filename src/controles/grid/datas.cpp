/*
 * Turns text into date and time values and back, and judges half-typed text for the fields' key
 * handling. Interpretar splits the text at its first blank and hands the parts to lerData and
 * lerHora; Formatar goes the other way. An invalid QDateTime stands for the empty value
 * throughout, and vazio makes midnight on the base date count as empty too.
 */
#include "controles/grid/datas.h"

#include "plataforma/nucleo/relogio.h"

#include <QList>

namespace mesalto::controles::TDatasC {

namespace {
bool soDigitos(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    // An empty string is not a number, so it falls to the separated reading and is refused there.
    return !s.isEmpty();
}

// Any run of other characters separates, and empty groups vanish: "5-3.24" gives 5, 3 and 24,
// "5//3" gives 5 and 3.
QList<int> numeros(const QString& s) {
    QList<int> r;
    QString atual;
    for (QChar c : s) {
        if (c.isDigit()) {
            atual += c;
        } else if (!atual.isEmpty()) {
            r << atual.toInt();
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        r << atual.toInt();
    return r;
}

// Day comes first and d is written on success alone. Without separators the length decides: "0503"
// is 5 March of the current year, "050324" and "05032024" are 5 March 2024.
bool lerData(const QString& s, QDate& d) {
    int dia, mes, ano;
    if (!soDigitos(s)) {
        const QList<int> n = numeros(s);
        if (n.size() < 2 || n.size() > 3)
            return false;
        dia = n[0];
        mes = n[1];
        ano = n.size() == 3 ? n[2] : Relogio::hoje().year();
    } else if (s.size() == 4) {
        dia = s.left(2).toInt();
        mes = s.mid(2, 2).toInt();
        ano = Relogio::hoje().year();
    } else if (s.size() == 6 || s.size() == 8) {
        dia = s.left(2).toInt();
        mes = s.mid(2, 2).toInt();
        ano = s.mid(4).toInt();
    } else {
        return false;
    }
    // Two-digit years belong to this century: 24 is 2024 and 99 is 2099.
    if (ano < 100)
        ano += 2000;
    // An impossible day such as 31/02 is refused, not rolled into the next month.
    if (!QDate::isValid(ano, mes, dia))
        return false;
    d = QDate(ano, mes, dia);
    return true;
}

// Missing parts are zero. Bare digits read by length: "9" is 09:00, "930" is 09:30 and "093015" is
// 09:30:15; five digits are refused as ambiguous.
bool lerHora(const QString& s, QTime& t) {
    int h = 0, m = 0, seg = 0;
    if (!soDigitos(s)) {
        const QList<int> n = numeros(s);
        if (n.isEmpty() || n.size() > 3)
            return false;
        h = n[0];
        m = n.size() > 1 ? n[1] : 0;
        seg = n.size() > 2 ? n[2] : 0;
    } else {
        switch (s.size()) {
        case 1:
        case 2: h = s.toInt(); break;
        case 3: h = s.left(1).toInt(); m = s.mid(1).toInt(); break;
        case 4: h = s.left(2).toInt(); m = s.mid(2).toInt(); break;
        case 6: h = s.left(2).toInt(); m = s.mid(2, 2).toInt(); seg = s.mid(4).toInt(); break;
        default: return false;
        }
    }
    if (!QTime::isValid(h, m, seg))
        return false;
    t = QTime(h, m, seg);
    return true;
}

bool vazio(const QDateTime& v) {
    return !v.isValid() || v == QDateTime(DataBase(), QTime(0, 0));
}
} // namespace

QDate DataBase() { return QDate(1899, 12, 30); }

// Shown to the user, not a Qt format: in toString a lower-case mm means minutes, so Formatar has
// its own patterns.
QString Mascara(TFormatoDataC f) {
    switch (f) {
    case TFormatoDataC::fdData: return QStringLiteral("dd/mm/aaaa");
    case TFormatoDataC::fdDataHora: return QStringLiteral("dd/mm/aaaa hh:nn");
    case TFormatoDataC::fdHora: break;
    }
    return QStringLiteral("hh:nn");
}

int Comprimento(TFormatoDataC f) { return int(Mascara(f).size()); }

QString Formatar(TFormatoDataC f, const QDateTime& v) {
    if (vazio(v))
        return {};
    switch (f) {
    case TFormatoDataC::fdData: return v.toString(QStringLiteral("dd/MM/yyyy"));
    case TFormatoDataC::fdDataHora: return v.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case TFormatoDataC::fdHora: break;
    }
    return v.toString(QStringLiteral("HH:mm"));
}

bool Interpretar(TFormatoDataC f, const QString& texto, QDateTime& valor) {
    // Reset first, so a caller that ignores the result finds an empty value after a failure.
    valor = QDateTime();
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    const qsizetype branco = t.indexOf(QLatin1Char(' '));
    QString parteData, parteHora;
    if (f == TFormatoDataC::fdData)
        parteData = branco < 0 ? t : t.left(branco);
    else if (f == TFormatoDataC::fdHora)
        parteHora = branco < 0 ? t : t.mid(branco + 1).trimmed();
    else {
        parteData = branco < 0 ? t : t.left(branco);
        parteHora = branco < 0 ? QString() : t.mid(branco + 1).trimmed();
    }
    QDate d;
    // A date-and-time text without a time is valid and means midnight.
    QTime h(0, 0);
    if (!parteData.isEmpty() && !lerData(parteData, d))
        return false;
    if (!parteHora.isEmpty() && !lerHora(parteHora, h))
        return false;
    if (f == TFormatoDataC::fdHora) {
        if (parteHora.isEmpty())
            return false;
        valor = QDateTime(DataBase(), h);
    } else {
        if (!d.isValid())
            return false;
        valor = QDateTime(d, f == TFormatoDataC::fdDataHora ? h : QTime(0, 0));
    }
    // "00:00" in a time field is accepted but comes back as the empty value.
    if (vazio(valor))
        valor = QDateTime();
    return true;
}

bool TeclaAceita(QChar c) {
    const ushort u = c.unicode();
    if (u == 1 || u == 3 || u == 22 || u == 24 || u == 8 || u == 13 || u == 27)
        return true;
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
           c == QLatin1Char(':') || (u >= '0' && u <= '9');
}

QChar SeparadorApos(TFormatoDataC f, const QString& texto) {
    struct Grupo { int tamanho; QChar sep; };
    // Digits of each group and the separator that follows it; the last group has none.
    static const Grupo data[] = {{2, '/'}, {2, '/'}, {4, QChar()}};
    static const Grupo dataHora[] = {{2, '/'}, {2, '/'}, {4, ' '}, {2, ':'}, {2, QChar()}};
    static const Grupo hora[] = {{2, ':'}, {2, QChar()}};
    const Grupo* grupos = f == TFormatoDataC::fdData ? data : f == TFormatoDataC::fdDataHora ? dataHora : hora;
    const int n = f == TFormatoDataC::fdData ? 3 : f == TFormatoDataC::fdDataHora ? 5 : 2;
    int indice = 0, atual = 0;
    for (QChar c : texto) {
        if (c.isDigit())
            ++atual;
        else {
            // A separator closes the current group. For a date, "12" is a full first group and
            // returns "/", while "12/0" has one digit of two and returns nothing.
            ++indice;
            atual = 0;
        }
    }
    // Text with more separators than the format has groups would index past the table.
    if (indice >= n || atual < grupos[indice].tamanho)
        return {};
    return grupos[indice].sep;
}

bool Cheio(TFormatoDataC f, const QString& texto) {
    int digitos = 0;
    for (QChar c : texto)
        if (c.isDigit())
            ++digitos;
    const int precisa = f == TFormatoDataC::fdData ? 8 : f == TFormatoDataC::fdDataHora ? 12 : 4;
    return digitos >= precisa;
}

QDateTime Passo(TFormatoDataC f, const QDateTime& valor, int tecla) {
    const QDateTime v = vazio(valor) ? Relogio::agora() : valor;
    if (f == TFormatoDataC::fdHora) {
        int horas;
        if (tecla == Qt::Key_Up || tecla == Qt::Key_PageUp)
            horas = 1;
        else if (tecla == Qt::Key_Down || tecla == Qt::Key_PageDown)
            horas = -1;
        else
            return {};
        // QTime wraps round the clock and no day is carried: 23:30 plus an hour is 00:30.
        const QTime t = v.time().addSecs(horas * 3600);
        return QDateTime(DataBase(), QTime(t.hour(), t.minute(), t.second()));
    }
    switch (tecla) {
    case Qt::Key_Up: return v.addDays(1);
    case Qt::Key_Down: return v.addDays(-1);
    // addMonths holds to the end of a shorter month: Page Up on 31/03/2024 gives 29/02/2024.
    case Qt::Key_PageUp: return v.addMonths(-1);
    case Qt::Key_PageDown: return v.addMonths(1);
    default: return {};
    }
}

} // namespace mesalto::controles::TDatasC
