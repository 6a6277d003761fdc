#include "shell/funcoes_uteis.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QTimeZone>
#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace mesalto::shell {

namespace {
const char* const TiposVenda[] = {"MESA", "ENTREGA", "BALCAO", "VENDA", "PEDIDO"};

QString formatarPorTamanho(const QString& d) {
    switch (d.size()) {
    case 8: return QStringLiteral("(  )") + d.left(4) + QLatin1Char('-') + d.right(4);
    case 9: return QStringLiteral("(  )") + d.left(5) + QLatin1Char('-') + d.right(4);
    case 10: return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 4) + QLatin1Char('-') + d.right(4);
    case 11: return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.right(4);
    default: return {};
    }
}

QString soDigitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
    return r;
}

// Delphi's SimpleRoundTo(x, -9): half away from zero on 9 decimals, to drop
// the binary noise of a product before looking at its digits.
// GS1 prefixes (first three digits of the GTIN-13 form) that are not issued
// for trade items: restricted circulation, in-store numbers, coupons, refunds.
bool prefixoRestrito(int p) {
    return (p >= 20 && p <= 29) || (p >= 40 && p <= 49) || (p >= 200 && p <= 299) || (p >= 980 && p <= 999);
}
} // namespace

QString TipoVendaParaTexto(int codigo) {
    if (codigo < 0 || codigo > 4)
        return {};
    return QString::fromLatin1(TiposVenda[codigo]);
}

int TextoParaTipoVenda(const QString& texto) {
    for (int i = 0; i < 5; ++i)
        if (texto == QLatin1String(TiposVenda[i]))
            return i;
    return 0;
}

double CalcularPercentual(double valor, double taxa) {
    if (valor == 0 || taxa == 0)
        return 0;
    return ArredondarABNT(valor * taxa / 100.0, 2);
}

bool GTINValido(const QString& texto) {
    const QString t = texto.trimmed();
    const int n = t.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    if (soDigitos(t).size() != n)
        return false;
    int soma = 0;
    for (int i = n - 2, peso = 3; i >= 0; --i, peso = peso == 3 ? 1 : 3)
        soma += (t.at(i).unicode() - '0') * peso;
    const int dv = (10 - soma % 10) % 10;
    if (dv != t.at(n - 1).unicode() - '0')
        return false;
    if (n == 8) {
        // GTIN-8 starting with 0 or 2 are restricted circulation numbers.
        const QChar c = t.front();
        return c != QLatin1Char('0') && c != QLatin1Char('2');
    }
    QString g13 = n == 12 ? QLatin1Char('0') + t : (n == 14 ? t.mid(1) : t);
    return !prefixoRestrito(g13.left(3).toInt());
}

QString EscaparTextoSQL(const QString& texto) {
    QString r = texto;
    // the quote doubled, as SQL writes it: O'Brien stays O'Brien
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    r.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return r;
}

QString FormatarTelefone(const QString& texto) {
    return formatarPorTamanho(soDigitos(texto));
}

QString RemoverSeparadoresTelefone(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (!QStringLiteral(". ,-/()").contains(c))
            r += c;
    return r;
}

QString MascararTelefoneCadastro(const QString& texto) {
    const QString f = formatarPorTamanho(RemoverSeparadoresTelefone(texto));
    return f.isEmpty() ? texto : f;
}

namespace {
bool emEdicao(const dados::Campo& c) {
    const auto e = c.DataSet().State();
    return e == dados::EstadoConjunto::Edicao || e == dados::EstadoConjunto::Insercao;
}

// Writes only a real change, so a NULL field does not become '' and an
// untouched record is not marked modified.
void trocarTexto(dados::Campo& c, const QString& novo) {
    if (c.AsString() != novo)
        c.SetAsString(novo);
}
} // namespace

void FormatarCampoTelefone(dados::Campo& Campo) {
    if (emEdicao(Campo))
        trocarTexto(Campo, FormatarTelefone(Campo.AsString()));
}

void FormatarCampoTelefoneCadastro(dados::Campo& Campo) {
    if (emEdicao(Campo))
        trocarTexto(Campo, MascararTelefoneCadastro(Campo.AsString()));
}

bool HoraInformada(const QString& texto) {
    static const QStringList vazios = {QString(), QStringLiteral(":"), QStringLiteral(" :"), QStringLiteral("  :"),
                                       QStringLiteral("  : "), QStringLiteral("  :  ")};
    return !vazios.contains(texto);
}

namespace {
QTime converterHora(const QString& texto, bool& ok) {
    QString t = texto;
    if (t.size() == 5)
        t += QStringLiteral(":59");
    const QStringList partes = t.trimmed().split(QLatin1Char(':'));
    ok = false;
    if (partes.size() < 2 || partes.size() > 3)
        return {};
    int hms[3] = {0, 0, 0};
    for (int i = 0; i < partes.size(); ++i) {
        bool b = false;
        hms[i] = partes[i].trimmed().toInt(&b);
        if (!b)
            return {};
    }
    QTime h(hms[0], hms[1], hms[2]);
    ok = h.isValid();
    return h;
}

QTime horaAtual() {
    const QTime t = Relogio::agora().time();
    return QTime(t.hour(), t.minute(), t.second(), t.msec());
}
} // namespace

QTime TextoParaHora(const QString& texto) {
    if (texto.trimmed().isEmpty() || texto == QLatin1String("  :  :  ") || texto == QLatin1String("  :  "))
        return horaAtual();
    bool ok = false;
    const QTime h = converterHora(texto, ok);
    return ok ? h : horaAtual();
}

QDateTime AplicarHora(const QDateTime& momento, const QString& texto) {
    const QTime h = TextoParaHora(texto);
    if (!h.isValid())
        throw erros::ErroOperadorComo<std::invalid_argument>("Hora inválida: {hora}", {{"hora", texto}});
    return QDateTime(momento.date(), QTime(h.hour(), h.minute(), h.second(), 0), momento.timeZone());
}

bool DataValida(const QString& texto) {
    if (texto == QLatin1String("  /  /    ") || texto == QLatin1String("  /  /  "))
        return false;
    QString d = texto;
    d.remove(QLatin1Char('/'));
    QString rebuilt;
    if (d.size() == 6)
        rebuilt = d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QStringLiteral("/19") + d.mid(4, 2);
    else if (d.size() == 8)
        rebuilt = d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
    else
        return false;
    const QDate data = QDate::fromString(rebuilt, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return false;
    return data.toString(QStringLiteral("dd/MM/yyyy")) == rebuilt;
}

QString NumeroParaSQL(double valor) {
    QString t = FloatToStr(valor);
    const int virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        t[virgula] = QLatin1Char('.');
    return t;
}

bool ExisteNoArray(const QString& valor, const QStringList& lista) {
    return lista.contains(valor, Qt::CaseSensitive);
}

void AdicionarInteiro(QList<int>& lista, int valor) {
    lista.append(valor);
}

void RemoverInteiro(QList<int>& lista, int valor) {
    const qsizetype i = lista.indexOf(valor);
    if (i >= 0)
        lista.removeAt(i);
}

} // namespace mesalto::shell
