/*
 * Turns raw names, templates and replies into the text the screens and messages show, and decides
 * whether a reply asks to stop. NormalizarTexto is the base of the comparisons: title detection in
 * PrimeiroNome and stop detection in PediuParaParar both work on its upper-case, accent-free
 * result, so their word lists are written in that form. A message goes from PrimeiroNome into
 * AplicarModelo, then gains the footer that TirarRodape can take off again. The date functions
 * take today from Relogio, and the only state is constant tables.
 */
#include "crm/texto.h"

#include "plataforma/nucleo/relogio.h"

#include <QStringList>

namespace mesalto::crm {

// TirarRodape matches this sentence exactly, so texts stored with another wording would keep their
// footer. The reply it asks for, PARAR, has to stay among the words PediuParaParar accepts.
const QString RodapeOptOut =
    QStringLiteral("Para não receber mais mensagens como esta, responda PARAR.");

namespace {

const QString kPrimeiroNome = QStringLiteral("[Primeiro nome]");

// The two strings run in parallel: the letter at position i of com becomes the one at position i
// of sem, so they must keep the same length and order. Only capitals are listed, so the caller
// converts to upper case first.
QChar semAcento(QChar c) {
    static const QString com = QStringLiteral("ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ");
    static const QString sem = QStringLiteral("AAAAAEEEEIIIIOOOOOUUUUC");
    const qsizetype i = com.indexOf(c);
    return i >= 0 ? sem[i] : c;
}

bool ehTitulo(const QString& normalizado) {
    static const QStringList titulos = {"DR", "DRA", "SR", "SRA", "PROF", "PROFA"};
    return titulos.contains(normalizado);
}

bool ehParticula(const QString& palavra) {
    static const QStringList particulas = {"e", "de", "da", "do", "das", "dos", "di"};
    return particulas.contains(palavra);
}

QStringList palavras(const QString& texto) {
    return texto.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Sunday first, as the weekday names are listed.
QString nomeDiaSemana(const QDate& d) {
    static const QStringList nomes = {"domingo", "segunda", "terça", "quarta",
                                      "quinta",  "sexta",   "sábado"};
    // Qt counts Monday as 1 and Sunday as 7; the remainder sends Sunday to index 0 and leaves the
    // other days as they are.
    return nomes[d.dayOfWeek() % 7];
}

QString capitalizar(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

} // namespace

// The flag branco remembers that a blank was just written, so a run of other characters gives one
// blank: "Não, obrigado!" becomes "NAO OBRIGADO".
QString NormalizarTexto(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    bool branco = false;
    for (const QChar ch : texto.toUpper()) {
        const QChar c = semAcento(ch);
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            r += c;
            branco = false;
        } else if (!branco) {
            r += QLatin1Char(' ');
            branco = true;
        }
    }
    return r.trimmed();
}

QString LetrasDoNome(const QString& palavra) {
    QString r;
    for (const QChar c : palavra)
        if (c.isLetter() || c == QLatin1Char('-') || c == QLatin1Char('\''))
            r += c;
    return r;
}

QString NomeProprio(const QString& texto) {
    const QString t = texto.trimmed();
    // The first test lets through text that already has lower-case letters, the second text
    // without any letter case, such as "123" or an empty string. "JOÃO DA SILVA" passes both and
    // becomes "João da Silva".
    if (t != t.toUpper() || t == t.toLower())
        return t;
    QStringList saida;
    for (const QString& p : palavras(t.toLower()))
        saida << (saida.isEmpty() || !ehParticula(p) ? capitalizar(p) : p);
    return saida.join(QLatin1Char(' '));
}

// "DR. J. CARLOS" gives "Carlos": "DR." normalises to the title DR, and "J." to a single letter.
QString PrimeiroNome(const QString& nomeCompleto) {
    for (const QString& p : palavras(nomeCompleto)) {
        const QString n = NormalizarTexto(p);
        if (n.size() > 1 && !ehTitulo(n))
            return NomeProprio(LetrasDoNome(p));
    }
    return {};
}

QString PrimeiraPalavra(const QString& texto) { return palavras(texto).value(0); }

QString AplicarModelo(const QString& modelo, const QString& nomeCliente, const QString& restaurante) {
    const QString primeiro = PrimeiroNome(nomeCliente);
    QString t = modelo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // This has to run before the plain replacement, which would leave the comma behind: "Olá,
    // [Primeiro nome]!" becomes "Olá!" and not "Olá, !".
    if (primeiro.isEmpty())
        t.replace(QStringLiteral(", ") + kPrimeiroNome, QString(), Qt::CaseInsensitive);
    t.replace(kPrimeiroNome, primeiro, Qt::CaseInsensitive);
    t.replace(QStringLiteral("[Restaurante]"), restaurante, Qt::CaseInsensitive);
    return t.trimmed();
}

QString AplicarModeloComRodape(const QString& modelo, const QString& nomeCliente,
                               const QString& restaurante) {
    return AplicarModelo(modelo, nomeCliente, restaurante) + QStringLiteral("\n\n") + RodapeOptOut;
}

QString TirarRodape(const QString& texto) {
    QString t = texto.trimmed();
    // The comparison is exact, letter case included. The second trim takes away the blank line
    // that AplicarModeloComRodape put before the footer.
    if (t.endsWith(RodapeOptOut)) {
        t.chop(RodapeOptOut.size());
        t = t.trimmed();
    }
    return t;
}

QString TrocarPedido(const QString& texto, const QString& pedido) {
    QString t = texto;
    return t.replace(QStringLiteral("[Pedido]"), pedido, Qt::CaseInsensitive);
}

bool PediuParaParar(const QString& resposta) {
    static const QStringList palavrasParar = {"PARAR", "PARE", "SAIR", "STOP"};
    static const QStringList frases = {"NAO QUERO RECEBER", "NAO QUERO MAIS", "NAO ME MANDE",
                                       "NAO MANDE MAIS",    "NAO MANDA MAIS", "PARE DE MANDAR",
                                       "PARA DE MANDAR"};
    const QString t = NormalizarTexto(resposta);
    // The blank after PARAR and SAIR keeps longer words such as "PARARAM" from matching. PARE and
    // STOP count only as the whole reply, while the phrases below count anywhere in it.
    if (palavrasParar.contains(t) || t.startsWith(QLatin1String("PARAR ")) ||
        t.startsWith(QLatin1String("SAIR ")))
        return true;
    for (const QString& f : frases)
        if (t.contains(f))
            return true;
    return false;
}

QString HoraCurta(const QDateTime& momento) { return momento.toString(QStringLiteral("HH:mm")); }

QString DiaRelativo(const QDateTime& valor) {
    const QDate hoje = Relogio::hoje();
    if (valor == QDateTime(hoje, QTime(0, 0)))
        return QStringLiteral("Hoje");
    if (valor == QDateTime(hoje.addDays(-1), QTime(0, 0)))
        return QStringLiteral("Ontem");
    return capitalizar(nomeDiaSemana(valor.date()));
}

// With today 15/06, a value of 10/06 gives "Terça 10/06", while 14/06 at 18:00 gives just
// "Sábado", since it is not before yesterday's midnight.
QString DiaRelativoComData(const QDateTime& valor) {
    const QString dia = DiaRelativo(valor);
    if (valor < QDateTime(Relogio::hoje().addDays(-1), QTime(0, 0)))
        return dia + QLatin1Char(' ') + valor.toString(QStringLiteral("dd/MM"));
    return dia;
}

QString QuandoFoi(const QDate& data) {
    const QDate hoje = Relogio::hoje();
    if (data == hoje)
        return QStringLiteral("hoje");
    if (data == hoje.addDays(-1))
        return QStringLiteral("ontem");
    const int dia = data.dayOfWeek();
    // Saturday (6) and Sunday (7) are masculine in Portuguese and take "no"; the other weekdays
    // take "na".
    const QString artigo = dia == 6 || dia == 7 ? QStringLiteral("no ") : QStringLiteral("na ");
    return artigo + nomeDiaSemana(data) + QLatin1Char(' ') + data.toString(QStringLiteral("dd/MM"));
}

QString DuracaoMinutos(int minutos) {
    if (minutos < 60)
        return QStringLiteral("%1 min").arg(minutos);
    // The minutes are padded to two digits and the hours are not turned into days: 125 gives "2h
    // 05m" and 1500 gives "25h 00m".
    return QStringLiteral("%1h %2m").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace mesalto::crm
