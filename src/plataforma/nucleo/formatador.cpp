/*
 * Turns numbers, money and dates into text by a pattern, and reads typed text back into values. A
 * number first becomes a Decimal, digit text plus a point position, so rounding is done on decimal
 * digits and not in binary. Its pattern is split into sections that are parsed once and kept in a
 * small cache for each thread; formatar picks the section and renderizar writes it. Dates take a
 * separate path that scans the pattern letter by letter. Reading goes through normalizarNumero,
 * which reduces the accepted number forms to plain dot notation before converting.
 */
#include "plataforma/nucleo/formatador.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace mesalto {

namespace {

// A non-negative decimal number as digit text: value = 0.<digitos> x 10^ponto,
// i.e. `ponto` digits stand before the decimal point.
struct Decimal {
    // May carry zeros at either end, so code must not take the first digit as significant.
    QString digitos;
    // 1234.5 is "12345" with ponto 4 and 0.05 is "5" with ponto -1; ponto may also exceed the
    // digit count, as in 1500, kept as "15" with ponto 4.
    int ponto = 0;

    bool ehZero() const {
        for (QChar c : digitos)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }

    // Half away from zero, at `casas` decimals.
    void arredondar(int casas) {
        // Number of leading digits that survive; if all of them do, there is nothing to round.
        int manter = ponto + casas;
        if (manter >= digitos.size())
            return;
        // The first dropped place lies before the first stored digit, so it is a zero and the
        // value rounds to zero: 0.005 at one decimal.
        if (manter < 0) {
            digitos = QStringLiteral("0");
            ponto = 1;
            return;
        }
        bool sobe = digitos[manter] >= QLatin1Char('5');
        digitos.truncate(manter);
        if (sobe) {
            // Carries through the nines: 9.99 at one decimal keeps "99", which turns to "00".
            int i = manter - 1;
            for (; i >= 0; --i) {
                if (digitos[i] == QLatin1Char('9')) {
                    digitos[i] = QLatin1Char('0');
                } else {
                    digitos[i] = QChar(digitos[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran off the left end, so a new digit is needed and the point moves with
            // it: "00" becomes "100" with ponto 2, which is 10.0. This also serves 0.5 at zero
            // decimals, where no digit was kept and the result is 1.
            if (i < 0) {
                digitos.prepend(QLatin1Char('1'));
                ++ponto;
            }
        }
        // All digits were dropped without rounding up; a written zero keeps digitos from being
        // empty.
        if (digitos.isEmpty()) {
            digitos = QStringLiteral("0");
            ponto = 1;
        }
    }

    QString parteInteira() const {
        QString r;
        // Places past the stored digits are zeros: "15" with ponto 4 reads "1500".
        for (int i = 0; i < ponto; ++i)
            r += i < digitos.size() ? digitos[i] : QLatin1Char('0');
        int n = 0;
        while (n < r.size() - 1 && r[n] == QLatin1Char('0'))
            ++n;
        r = r.mid(n);
        // A zero integer part comes back empty, so that "#" can show nothing; callers that want a
        // "0" pad it themselves.
        return r == QLatin1String("0") ? QString() : r;
    }

    QString parteFracao() const {
        // Restores the zeros between the point and the first stored digit: "5" with ponto -2 gives
        // "005".
        if (ponto < 0)
            return QString(-ponto, QLatin1Char('0')) + digitos;
        return ponto >= digitos.size() ? QString() : digitos.mid(ponto);
    }
};

// 15 significant digits, as the Delphi formatting routines take from a double.
Decimal decimalDeDouble(double v) {
    Decimal d;
    v = std::fabs(v);
    if (v == 0.0 || !std::isfinite(v)) {
        d.digitos = QStringLiteral("0");
        d.ponto = 1;
        return d;
    }
    // A value with at most four decimals and 15 digits in all (quantities,
    // money, most report figures): v * 10^k lands on that integer exactly as
    // rounding v to 15 significant digits would, so its digits are the
    // integer's, without going through text.
    static constexpr double potencias[] = {1, 10, 100, 1000, 10000};
    // 1234.5 fails at k = 0 and gives 12345 at k = 1, hence five digits and ponto 5 - 1 = 4.
    for (int k = 0; k < 5; ++k) {
        const double w = v * potencias[k];
        // From here on an integer would need more than 15 digits, so the text route below does the
        // rounding.
        if (w >= 1e15)
            break;
        if (w == std::floor(w)) {
            char buf[24];
            const int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(w));
            int fim = n;
            // Trailing zeros can go because ponto is computed from n, the full length: 1500 keeps
            // "15" and ponto 4.
            while (fim > 1 && buf[fim - 1] == '0')
                --fim;
            d.digitos = QString::fromLatin1(buf, fim);
            d.ponto = n - k;
            return d;
        }
    }
    char buf[64];
    // One digit before the point and 14 after it make 15 significant digits. As the first digit
    // stands before the point, ponto is the exponent plus one.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    QString s = QString::fromLatin1(buf);
    int e = s.indexOf(QLatin1Char('e'));
    QString mant = s.left(e).remove(QLatin1Char('.'));
    int exp = s.mid(e + 1).toInt();
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0')))
        mant.chop(1);
    d.digitos = mant;
    d.ponto = exp + 1;
    return d;
}

Decimal decimalDeCurrency(Currency c) {
    std::int64_t b = c.bruto();
    // Negates as unsigned, because the smallest 64-bit value has no positive counterpart in the
    // signed type.
    unsigned long long a = b < 0 ? 0ULL - static_cast<unsigned long long>(b)
                                 : static_cast<unsigned long long>(b);
    QString s = QString::number(a);
    // Five digits at least, so one always stands before the four decimals: 0.05 is 500 units and
    // becomes "00500" with ponto 1.
    while (s.size() < 5)
        s.prepend(QLatin1Char('0'));
    Decimal d;
    d.digitos = s;
    d.ponto = s.size() - 4;
    return d;
}

QString agrupar(const QString& inteiro) {
    QString r;
    int n = 0;
    for (int i = inteiro.size() - 1; i >= 0; --i) {
        // The test on n keeps a dot from appearing after the last digit; "1234567" gives
        // "1.234.567".
        if (n > 0 && n % 3 == 0)
            r.prepend(QLatin1Char('.'));
        r.prepend(inteiro[i]);
        ++n;
    }
    return r;
}

// One section of a number pattern, split into what the renderer needs.
struct SecaoNumero {
    QString prefixo, sufixo;
    // "0" places force a digit and "#" places only allow one: "#,##0.0#" reads as minInteiro 1,
    // minDecimais 1, maxDecimais 2 and milhares true.
    int minInteiro = 0;
    int minDecimais = 0, maxDecimais = 0;
    bool milhares = false;
    bool temPonto = false;
    // Literals inside the integer part: (placeholders to their right, text).
    std::vector<std::pair<int, QString>> literaisInteiros;
    // Literals inside the fraction: (placeholders to their left, text).
    std::vector<std::pair<int, QString>> literaisFracao;
    bool cientifico = false;
    bool expSinalSempre = false;
    int expDigitos = 0;
};

QStringList dividirSecoes(const QString& m) {
    QStringList r;
    QString atual;
    QChar aspas;
    for (QChar c : m) {
        // A semicolon inside quotes is text and does not split. The quotes themselves are kept,
        // since lerSecao needs them to recognise the literal.
        if (!aspas.isNull()) {
            atual += c;
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            atual += c;
        } else if (c == QLatin1Char(';')) {
            r << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    r << atual;
    return r;
}

SecaoNumero lerSecao(const QString& m) {
    SecaoNumero s;
    // tokens: placeholder '0'/'#', point, literal text
    struct Tok {
        char tipo; // '0', '#', '.', 'L'
        QString texto;
    };
    std::vector<Tok> toks;
    for (int i = 0; i < m.size(); ++i) {
        QChar c = m[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // An unclosed quote runs to the end of the section.
            int f = m.indexOf(c, i + 1);
            if (f < 0)
                f = m.size();
            toks.push_back({'L', m.mid(i + 1, f - i - 1)});
            i = f;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            toks.push_back({char(c.toLatin1()), {}});
        } else if (c == QLatin1Char('.') && !s.temPonto) {
            s.temPonto = true;
            toks.push_back({'.', {}});
        } else if (c == QLatin1Char('.')) {
            // a second point is plain text
            toks.push_back({'L', QStringLiteral(".")});
        } else if (c == QLatin1Char(',')) {
            // A comma anywhere in the section turns grouping on; its position has no meaning and
            // it is never printed.
            s.milhares = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < m.size() &&
                   (m[i + 1] == QLatin1Char('+') || m[i + 1] == QLatin1Char('-'))) {
            // An E counts as an exponent only with a sign right after it; otherwise it is literal
            // text. The zeros that follow set the least number of exponent digits.
            s.cientifico = true;
            s.expSinalSempre = m[i + 1] == QLatin1Char('+');
            i += 2;
            while (i < m.size() && m[i] == QLatin1Char('0')) {
                ++s.expDigitos;
                ++i;
            }
            // The inner loop stopped on the first character after the zeros, and the for loop will
            // step over one more, so go back one.
            --i;
        } else {
            toks.push_back({'L', QString(c)});
        }
    }
    // Text outside the first and last digit places becomes prefix or suffix; only text between
    // them has to be positioned among the digits.
    int primeiro = -1, ultimo = -1;
    for (int i = 0; i < int(toks.size()); ++i)
        if (toks[i].tipo != 'L') {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    // With no digit place, all the text goes to the prefix. A zero value then shows just that
    // text, because its integer part is empty.
    if (primeiro < 0) {
        for (auto& t : toks)
            s.prefixo += t.tipo == 'L' ? t.texto : QString();
        return s;
    }
    for (int i = 0; i < primeiro; ++i)
        s.prefixo += toks[i].texto;
    for (int i = ultimo + 1; i < int(toks.size()); ++i)
        s.sufixo += toks[i].texto;
    bool naFracao = false;
    int fracaoVistos = 0;
    std::vector<std::pair<int, QString>> inteirosPorEsquerda; // (placeholders to left)
    int inteirosVistos = 0;
    for (int i = primeiro; i <= ultimo; ++i) {
        const Tok& t = toks[i];
        if (t.tipo == '.') {
            naFracao = true;
        } else if (t.tipo == 'L') {
            if (naFracao)
                s.literaisFracao.push_back({fracaoVistos, t.texto});
            else
                inteirosPorEsquerda.push_back({inteirosVistos, t.texto});
        } else if (naFracao) {
            ++fracaoVistos;
            // The last "0" seen wins, so a "#" before it is forced too: "0.0#0#" needs 3 decimals
            // and allows 4.
            if (t.tipo == '0')
                s.minDecimais = fracaoVistos;
        } else {
            ++inteirosVistos;
            // The total of integer places is not known yet, so the position of the first "0" is
            // stored as a negative mark. In "#,##0" it is place 4, and later 4 - 4 + 1 = 1; in
            // "#00" it is place 2 of 3, giving 2.
            if (t.tipo == '0' && s.minInteiro == 0)
                s.minInteiro = -inteirosVistos; // marked; fixed below
        }
    }
    // minimum integer digits: from the first '0' to the point
    if (s.minInteiro < 0)
        s.minInteiro = inteirosVistos + s.minInteiro + 1;
    s.maxDecimais = fracaoVistos;
    // Turns the count from the left into a distance from the point, which stays the same however
    // many digits the number has.
    for (auto& [esq, txt] : inteirosPorEsquerda)
        s.literaisInteiros.push_back({inteirosVistos - esq, txt});
    return s;
}

QString renderizar(const SecaoNumero& s, Decimal d, bool negativo) {
    if (s.cientifico) {
        // d.ponto moves to leave minInteiro (at least 1) digits before the point
        int inteiros = std::max(1, s.minInteiro);
        int exp = 0;
        if (!d.ehZero()) {
            // Leading zeros must go first, or they would count as significant digits and make the
            // exponent too large. For 12345 under "0.00E+00", ponto goes from 5 to 1 and exp is 4,
            // giving "1,23E+04".
            int n = 0;
            while (n < d.digitos.size() && d.digitos[n] == QLatin1Char('0'))
                ++n;
            d.digitos = d.digitos.mid(n);
            d.ponto -= n;
            exp = d.ponto - inteiros;
            d.ponto = inteiros;
        }
        d.arredondar(s.maxDecimais);
        // Rounding may have added a digit: 9.999 at two decimals turns into 10.00, so the point
        // goes back to one digit and exp rises by one.
        if (d.ponto > inteiros) {
            exp += d.ponto - inteiros;
            d.ponto = inteiros;
        }
        QString ip = d.parteInteira();
        while (ip.size() < inteiros)
            ip.prepend(QLatin1Char('0'));
        QString fr = d.parteFracao().left(s.maxDecimais);
        while (fr.size() < s.maxDecimais)
            fr += QLatin1Char('0');
        // Filled up to the maximum above, then trimmed, so that optional decimals disappear only
        // while they are zero.
        while (fr.size() > s.minDecimais && fr.endsWith(QLatin1Char('0')))
            fr.chop(1);
        QString e = QString::number(std::abs(exp));
        while (e.size() < s.expDigitos)
            e.prepend(QLatin1Char('0'));
        QString sinalExp = exp < 0 ? QStringLiteral("-") : (s.expSinalSempre ? QStringLiteral("+") : QString());
        return (negativo ? QStringLiteral("-") : QString()) + s.prefixo + ip +
               (fr.isEmpty() ? QString() : QStringLiteral(",") + fr) + QStringLiteral("E") + sinalExp +
               e + s.sufixo;
    }
    d.arredondar(s.maxDecimais);
    QString ip = d.parteInteira();
    // "000" shows 7 as "007". With no "0" place the integer part may stay empty, so 0.5 under
    // "#.##" prints ",5".
    while (ip.size() < s.minInteiro)
        ip.prepend(QLatin1Char('0'));
    QString fr = d.parteFracao().left(s.maxDecimais);
    while (fr.size() < s.maxDecimais)
        fr += QLatin1Char('0');
    // Under "0.0#", 1.5 is filled to "50" and trimmed to "5", while 1 stops at the required "0".
    while (fr.size() > s.minDecimais && fr.endsWith(QLatin1Char('0')))
        fr.chop(1);

    QString inteiro;
    if (s.literaisInteiros.empty()) {
        inteiro = s.milhares ? agrupar(ip) : ip;
    } else {
        // literals between digit placeholders sit at fixed distances from the point
        int n = 0;
        // Walks from the units leftwards with n counting the digits already written. For 123456
        // under "000-000" the dash has distance 3, so it goes in after 4, 5 and 6 are placed.
        for (int i = ip.size() - 1; i >= 0; --i) {
            for (auto& [dir, txt] : s.literaisInteiros)
                if (dir == n && n > 0)
                    inteiro.prepend(txt);
            inteiro.prepend(ip[i]);
            ++n;
            if (s.milhares && n % 3 == 0 && i > 0)
                inteiro.prepend(QLatin1Char('.'));
        }
        for (auto& [dir, txt] : s.literaisInteiros)
            if (dir >= n)
                inteiro.prepend(txt);
    }
    QString fracao;
    // Goes one step past the last digit so that a literal right after the shown decimals still
    // prints; those further right vanish with the trimmed digits.
    for (int i = 0; i <= fr.size(); ++i) {
        for (auto& [esq, txt] : s.literaisFracao)
            if (esq == i)
                fracao += txt;
        if (i < fr.size())
            fracao += fr[i];
    }
    QString r = s.prefixo + inteiro;
    // The comma appears only when decimals remain: 5 under "0.##" prints "5".
    if (!fr.isEmpty())
        r += QLatin1Char(',');
    r += fracao + s.sufixo;
    // The sign goes in front of the prefix, so a currency symbol in the pattern stays next to the
    // digits.
    return (negativo ? QStringLiteral("-") : QString()) + r;
}

// A pattern's sections as read; the negative and zero ones only when given.
struct MascaraNumero {
    bool lida = false;
    QString mascara;
    // Also serves negatives and zeros whose own section is absent or empty.
    SecaoNumero positiva;
    std::optional<SecaoNumero> negativa, zero;
};

// A long report formats thousands of values with one or two patterns: each
// thread keeps the last patterns it read.
const MascaraNumero& lerMascara(const QString& mascara) {
    // Being per thread, the cache needs no lock.
    thread_local std::array<MascaraNumero, 4> lidas;
    thread_local size_t proxima = 0;
    for (const MascaraNumero& m : lidas)
        if (m.lida && m.mascara == mascara)
            return m;
    // Slots are reused in turn, so the reference returned holds only until this thread has read
    // four further new patterns; use it at once and do not store it.
    MascaraNumero& m = lidas[proxima];
    proxima = (proxima + 1) % lidas.size();
    // Unmarked while it is being refilled, so that an exception halfway cannot leave a half-read
    // slot that a later call would match.
    m.lida = false;
    const QStringList secoes = dividirSecoes(mascara);
    m.positiva = lerSecao(secoes[0]);
    // The slot may still hold sections of the pattern it served before.
    m.negativa.reset();
    m.zero.reset();
    if (secoes.size() >= 2 && !secoes[1].isEmpty())
        m.negativa = lerSecao(secoes[1]);
    if (secoes.size() >= 3 && !secoes[2].isEmpty())
        m.zero = lerSecao(secoes[2]);
    m.mascara = mascara;
    m.lida = true;
    return m;
}

QString formatar(const QString& mascara, const Decimal& original, bool negativo) {
    const MascaraNumero& m = lerMascara(mascara);
    // The section is chosen on the value rounded as the first section shows it.
    Decimal arred = original;
    // With "0.00;(0.00);zero", -0.001 rounds to 0.00, so it takes the zero section and not the
    // negative one.
    arred.arredondar(m.positiva.maxDecimais);
    bool zero = arred.ehZero();
    // Passes the unrounded original, since each section rounds to its own number of decimals and
    // rounding twice could change the result.
    if (zero && m.zero)
        return renderizar(*m.zero, original, false);
    // No automatic minus here: a negative section writes its own sign or parentheses.
    if (negativo && !zero && m.negativa)
        return renderizar(*m.negativa, original, false);
    // A negative that rounds to zero loses its sign, so "-0,00" is not printed.
    return renderizar(m.positiva, original, negativo && !zero);
}

// Sunday comes first, to match the index dow computed in formatarDataHora.
const char* const kDiasCurtos[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kDiasLongos[] = {"domingo",     "segunda-feira", "terça-feira", "quarta-feira",
                                   "quinta-feira", "sexta-feira",   "sábado"};
const char* const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMesesLongos[] = {"janeiro", "fevereiro", "março",    "abril",
                                    "maio",    "junho",     "julho",    "agosto",
                                    "setembro", "outubro",  "novembro", "dezembro"};

QString dois(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
void anexarDois(QString& r, int v) {
    // Values from 0 to 99 are written digit by digit without building a temporary string; others
    // go through dois.
    if (v >= 0 && v < 100) {
        r += QChar(char16_t(u'0' + v / 10));
        r += QChar(char16_t(u'0' + v % 10));
    } else {
        r += dois(v);
    }
}

int contarIguais(const QString& m, int i) {
    // Starts at 1, so the caller's loop always advances. Case is ignored, so "Dd" is one run of
    // two.
    int n = 1;
    while (i + n < m.size() && m[i + n].toLower() == m[i].toLower())
        ++n;
    return n;
}

QString formatarDataHora(const QString& mascara, const QDate& d, const QTime& t, bool temData,
                         bool temHora);

// Expands the built-in forms by running a fixed pattern through the same formatter. Those patterns
// hold none of the tokens that lead back here, so the recursion stops after one level.
QString expandir(const QString& mascara, const QDate& d, const QTime& t) {
    return formatarDataHora(mascara, d, t, true, true);
}

QString formatarDataHora(const QString& mascara, const QDate& d, const QTime& t, bool, bool) {
    QString r;
    r.reserve(mascara.size() + 8);
    const QStringView m(mascara);
    // A single search for "a" spares the two longer ones in patterns that have no such letter. The
    // marker must be known before the loop, because the hour usually comes ahead of it.
    const bool temA = mascara.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    bool ampm = temA && (mascara.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                         mascara.contains(QLatin1String("a/p"), Qt::CaseInsensitive));
    bool ultimoFoiHora = false;
    // The remainder turns Qt's Sunday, 7, into 0 and leaves Monday to Saturday as 1 to 6.
    int dow = d.isValid() ? d.dayOfWeek() % 7 : 0; // Qt: Monday=1..Sunday=7
    for (int i = 0; i < mascara.size();) {
        QChar c = mascara[i];
        QChar l = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int f = mascara.indexOf(c, i + 1);
            if (f < 0)
                f = mascara.size();
            // Quoted text is copied as it stands, so letters such as the "de" in a long date are
            // not taken as tokens.
            r += m.mid(i + 1, f - i - 1);
            i = f + 1;
            continue;
        }
        if (l == QLatin1Char('a') && m.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            r += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (l == QLatin1Char('a') && m.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            r += t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
            continue;
        }
        int n = contarIguais(mascara, i);
        bool eraHora = false;
        if (l == QLatin1Char('d')) {
            // The length of the run picks the form: one or two letters give the day number, three
            // or four its name, five the short date, and more the long date.
            if (n == 1)
                r += QString::number(d.day());
            else if (n == 2)
                anexarDois(r, d.day());
            else if (n == 3)
                r += QString::fromUtf8(kDiasCurtos[dow]);
            else if (n == 4)
                r += QString::fromUtf8(kDiasLongos[dow]);
            else if (n == 5)
                r += expandir(QStringLiteral("dd/mm/yyyy"), d, t);
            else
                r += expandir(QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"), d, t);
        } else if (l == QLatin1Char('m')) {
            // "m" is a month unless an hour came just before: "hh:mm" gives minutes and "dd/mm"
            // the month. Three or more letters always give the month name.
            if (ultimoFoiHora && n == 1)
                r += QString::number(t.minute());
            else if (ultimoFoiHora && n == 2)
                anexarDois(r, t.minute());
            else if (n == 1)
                r += QString::number(d.month());
            else if (n == 2)
                anexarDois(r, d.month());
            else if (n == 3)
                r += QString::fromUtf8(kMesesCurtos[d.month() - 1]);
            else
                r += QString::fromUtf8(kMesesLongos[d.month() - 1]);
        } else if (l == QLatin1Char('y')) {
            // One or two letters give the last two digits, so 2005 shows "05"; longer runs give
            // the whole year.
            if (n <= 2)
                anexarDois(r, d.year() % 100);
            else
                r += QString::number(d.year());
        } else if (l == QLatin1Char('h')) {
            int h = t.hour();
            if (ampm) {
                // Twelve-hour clock: 13 becomes 1, and both midnight and noon show 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            if (n == 1)
                r += QString::number(h);
            else
                anexarDois(r, h);
            eraHora = true;
        } else if (l == QLatin1Char('n')) {
            if (n == 1)
                r += QString::number(t.minute());
            else
                anexarDois(r, t.minute());
        } else if (l == QLatin1Char('s')) {
            if (n == 1)
                r += QString::number(t.second());
            else
                anexarDois(r, t.second());
        } else if (l == QLatin1Char('z')) {
            // Three or more letters pad to three places, so 7 milliseconds show as "007" instead
            // of "7".
            r += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'))
                        : QString::number(t.msec());
        } else if (l == QLatin1Char('t')) {
            r += expandir(n == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), d, t);
        } else if (l == QLatin1Char('c') && n == 1) {
            r += expandir(QStringLiteral("dd/mm/yyyy"), d, t);
            // The time is added only when it is not midnight, so a date without a time shows
            // alone.
            if (t.isValid() && t != QTime(0, 0))
                r += QLatin1Char(' ') + expandir(QStringLiteral("hh:nn:ss"), d, t);
        } else {
            // Separators such as "/" and ":" are copied through here, as is any letter with no
            // meaning.
            r += QString(n, c);
        }
        // Only a following 'm' cares whether the previous token was an hour;
        // plain text (":" for instance) in between keeps the link, as in Delphi.
        if (eraHora)
            ultimoFoiHora = true;
        else if (l.isLetter())
            ultimoFoiHora = false;
        i += n;
    }
    return r;
}

QString normalizarNumero(const QString& entrada, bool& ok) {
    // Stays false until a form has matched; the text returned means nothing unless ok is true.
    ok = false;
    QString t = entrada.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    QString sinal;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        if (t[0] == QLatin1Char('-'))
            sinal = QStringLiteral("-");
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return {};
    // Dots before a comma must form proper groups: "1.234,56" is accepted and "12.34,5" is
    // refused.
    static const QRegularExpression comVirgula(
        QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d*),(\\d*)$"));
    // Tried before the decimal point form, so "1.250" reads as 1250, while "1.25" fails here and
    // reads as one and a quarter.
    static const QRegularExpression grupos(QStringLiteral("^\\d{1,3}(?:\\.\\d{3})+$"));
    static const QRegularExpression ponto(QStringLiteral("^(\\d*)\\.(\\d+)$"));
    static const QRegularExpression inteiro(QStringLiteral("^\\d+$"));
    QString ip, fr;
    if (auto m = comVirgula.match(t); m.hasMatch()) {
        ip = m.captured(1).remove(QLatin1Char('.'));
        fr = m.captured(2);
    } else if (grupos.match(t).hasMatch()) {
        ip = t;
        ip.remove(QLatin1Char('.'));
    } else if (auto p = ponto.match(t); p.hasMatch()) {
        ip = p.captured(1);
        fr = p.captured(2);
    } else if (inteiro.match(t).hasMatch()) {
        ip = t;
    } else {
        return {};
    }
    // A lone comma matches the first form with both parts empty, so it has to be refused here.
    if (ip.isEmpty() && fr.isEmpty())
        return {};
    ok = true;
    // Builds dot notation: ",5" becomes "0.5" and "5," becomes "5".
    return sinal + (ip.isEmpty() ? QStringLiteral("0") : ip) +
           (fr.isEmpty() ? QString() : QStringLiteral(".") + fr);
}

} // namespace

QString FormatFloat(const QString& mascara, double v) {
    // Handled before the conversion, because decimalDeDouble turns values that are not finite into
    // zero.
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (mascara.isEmpty())
        return FloatToStr(v);
    // A Decimal holds only the magnitude, so the sign travels separately.
    return formatar(mascara, decimalDeDouble(v), v < 0);
}

QString FormatCurr(const QString& mascara, Currency v) {
    if (mascara.isEmpty())
        return CurrToStr(v);
    // The digits come from the integer units and never pass through a double, so large amounts
    // keep all four decimals.
    return formatar(mascara, decimalDeCurrency(v), v.bruto() < 0);
}

QString FormatDateTime(const QString& mascara, const QDateTime& v) {
    if (!v.isValid())
        return {};
    return formatarDataHora(mascara, v.date(), v.time(), true, true);
}

QString FormatDateTime(const QString& mascara, const QDate& v) {
    if (!v.isValid())
        return {};
    // Midnight stands in for the missing time, so time letters show zeros and "c" shows the date
    // alone.
    return formatarDataHora(mascara, v, QTime(0, 0), true, false);
}

QString FormatDateTime(const QString& mascara, const QTime& v) {
    if (!v.isValid())
        return {};
    // Delphi's day zero is 30/12/1899: a bare time shows that date.
    return formatarDataHora(mascara, QDate(1899, 12, 30), v, false, true);
}

QString DateToStr(const QDate& d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }
QString TimeToStr(const QTime& t) { return FormatDateTime(QStringLiteral("hh:nn:ss"), t); }
QString DateTimeToStr(const QDateTime& dt) { return FormatDateTime(QStringLiteral("c"), dt); }

QString FloatToStr(double v) {
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    Decimal d = decimalDeDouble(v);
    // Returns before any sign is written, so a negative zero also prints "0".
    if (d.ehZero())
        return QStringLiteral("0");
    // Delphi switches to exponent form past 15 integer digits or tiny values.
    if (d.ponto > 15 || d.ponto < -3) {
        // 1e15 has ponto 16 and prints "1E+15"; 0.00001 has ponto -4 and prints "1E-5", while
        // 0.0001, at -3, is still written out in full.
        QString m = d.digitos;
        QString r = m.left(1);
        if (m.size() > 1)
            r += QLatin1Char(',') + m.mid(1);
        int e = d.ponto - 1;
        r += QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
             QString::number(std::abs(e));
        return (v < 0 ? QStringLiteral("-") : QString()) + r;
    }
    QString ip = d.parteInteira();
    // parteInteira is empty below 1, and the leading zero is wanted here: "0,5".
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    QString fr = d.parteFracao();
    while (fr.endsWith(QLatin1Char('0')))
        fr.chop(1);
    return (v < 0 ? QStringLiteral("-") : QString()) + ip +
           (fr.isEmpty() ? QString() : QStringLiteral(",") + fr);
}

// FormatCurr calls this for an empty pattern; the pattern passed back is not empty, so the two do
// not call each other endlessly.
QString CurrToStr(Currency v) { return FormatCurr(QStringLiteral("0.####"), v); }

QString FormatarNumero(double v, int casas) {
    QString m = QStringLiteral("#,##0");
    // Two places make "#,##0.00", so 1234.5 prints "1.234,50"; zero or fewer leave the decimals
    // out.
    if (casas > 0)
        m += QLatin1Char('.') + QString(casas, QLatin1Char('0'));
    return FormatFloat(m, v);
}

QString FormatarMoeda(Currency v) {
    // The negative section puts the minus before the symbol: -5 prints "-R$ 5,00". An amount of
    // -0.004 rounds to zero, takes the first section and prints "R$ 0,00".
    return FormatCurr(QStringLiteral("\"R$ \"#,##0.00;-\"R$ \"#,##0.00"), v);
}

QString FormatarMoeda(double v) {
    return FormatFloat(QStringLiteral("\"R$ \"#,##0.00;-\"R$ \"#,##0.00"), v);
}

bool TryStrToFloat(const QString& texto, double& v) {
    bool ok = false;
    QString n = normalizarNumero(texto, ok);
    if (!ok)
        return false;
    double r = n.toDouble(&ok); // QString::toDouble is always the C locale
    if (!ok)
        return false;
    // Written only on success, so the caller's variable keeps its value when the text is refused.
    v = r;
    return true;
}

double StrToFloatDef(const QString& texto, double padrao) {
    double v;
    // v has no initial value; it is read only after TryStrToFloat has returned true and filled it.
    return TryStrToFloat(texto, v) ? v : padrao;
}

bool TryStrToCurr(const QString& texto, Currency& v) {
    bool ok = false;
    QString n = normalizarNumero(texto, ok);
    if (!ok)
        return false;
    try {
        int p = n.indexOf(QLatin1Char('.'));
        // Up to four decimals fit the type exactly and go straight from text; a longer fraction is
        // converted through a double and rounded by deDouble.
        if (p >= 0 && n.size() - p - 1 > 4) {
            double d = n.toDouble(&ok);
            if (!ok)
                return false;
            v = Currency::deDouble(d);
        } else {
            v = Currency::deTexto(n);
        }
        return true;
    } catch (const std::exception&) {
        // An amount out of range makes the conversions above throw; here it becomes an ordinary
        // refusal.
        return false;
    }
}

Currency StrToCurrDef(const QString& texto, Currency padrao) {
    Currency v;
    return TryStrToCurr(texto, v) ? v : padrao;
}

QDateTime StrToDateTimeDef(const QString& texto, const QDateTime& padrao) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    auto m = re.match(texto);
    if (!m.hasMatch())
        return padrao;
    int ano = m.captured(3).toInt();
    // Two-digit years pivot at 50: 49 is 2049 and 50 is 1950.
    if (m.captured(3).size() == 2)
        ano += ano < 50 ? 2000 : 1900;
    // The pattern only counts digits; QDate rejects impossible dates such as 31/02.
    QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return padrao;
    QTime t(0, 0);
    if (!m.captured(4).isEmpty()) {
        // Seconds are optional: the missing group is empty and converts to 0. An hour such as 25
        // matches the pattern but gives an invalid time, and so the default.
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!t.isValid())
            return padrao;
    }
    return QDateTime(d, t);
}

QDate StrToDateDef(const QString& texto, const QDate& padrao) {
    // An invalid QDateTime marks failure here. A time in the text is checked too, so a bad one
    // rejects the whole text even though only the date is returned.
    QDateTime dt = StrToDateTimeDef(texto, QDateTime());
    return dt.isValid() ? dt.date() : padrao;
}

} // namespace mesalto
