/*
 * Decides which values a column filter lets through, by picked keys or by conditions, and words
 * the filter for the user. The FiltrarPor methods replace the whole state through Limpar and set
 * FModo, on which Aceita, Ativo and Descricao branch. Conditions on the largest values or the
 * average need CalcularLimites over the column's values before Aceita; until a limit exists they
 * let non-null values pass.
 */
#include "controles/grid/filtro_coluna.h"

#include "plataforma/nucleo/formatador.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {
// The two tables run in parallel: the character at one index here folds to the one at the same
// index in kBases. An entry added to one needs its partner in the other.
const char16_t kAcentuadas[] = u"áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ";
const char16_t kBases[] = u"aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN";

// Indexed by the value of TOperadorFiltroC, so the order must match the enum.
const char* const kLegendas[] = {
    "é igual a",   "é diferente de", "começa com", "termina com",    "contém",
    "não contém",  "está vazio",     "não está vazio", "é maior que", "a partir de",
    "é menor que", "até",            "entre",      "os maiores",     "acima da média",
    "abaixo da média",
};

// These operators compare with a limit drawn from the whole column, not with a number the user
// typed.
bool Estatistico(TOperadorFiltroC op)
{
    return op == ofMaiores || op == ofAcimaDaMedia || op == ofAbaixoDaMedia;
}

// Dates count whole days only.
double Dia(double x) { return std::trunc(x); }
} // namespace

QString TextoComparavel(const QString& s)
{
    // "  São João " becomes "SAO JOAO": the ends are trimmed, inner spaces stay, and letters are
    // replaced in place.
    QString r = s.trimmed();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            c = QChar(char16_t(u - 32));
            continue;
        }
        // The accented letters in the table start at 0xC0, so lower codes skip the search.
        if (u < 0xC0)
            continue;
        for (int i = 0; kAcentuadas[i]; ++i)
            if (kAcentuadas[i] == u) {
                char16_t b = kBases[i];
                // The base keeps the case of the accented letter, so "á" gives "a" (97), raised
                // here to "A" (65).
                if (b >= u'a' && b <= u'z')
                    b = char16_t(b - 32);
                c = QChar(b);
                break;
            }
    }
    return r;
}

QString TextoDoOperador(int op)
{
    // The bound is the last enumerator; an operator added after it needs this test and kLegendas
    // extended.
    if (op < 0 || op > ofAbaixoDaMedia)
        return QString();
    return QString::fromUtf8(kLegendas[op]);
}

QList<TOperadorFiltroC> OperadoresDoTipo(TTipoFiltroC tipo)
{
    // Numbers are offered no test for empty, dates no range, largest or average, and logical
    // columns no conditions at all.
    switch (tipo) {
    case tfTexto:
        return {ofIgual, ofDiferente, ofComecaCom, ofTerminaCom, ofContem, ofNaoContem, ofVazio, ofNaoVazio};
    case tfInteiro:
    case tfDecimal:
        return {ofIgual, ofDiferente, ofMaior,  ofAPartirDe,    ofMenor,
                ofAte,   ofEntre,     ofMaiores, ofAcimaDaMedia, ofAbaixoDaMedia};
    case tfData:
        return {ofIgual, ofDiferente, ofMaior, ofAPartirDe, ofMenor, ofAte, ofVazio, ofNaoVazio};
    case tfLogico:
        break;
    }
    return {};
}

int OperandosDoOperador(TOperadorFiltroC op)
{
    switch (op) {
    case ofVazio:
    case ofNaoVazio:
    case ofAcimaDaMedia:
    case ofAbaixoDaMedia:
        return 0;
    case ofEntre:
        return 2;
    default:
        return 1;
    }
}

TOperadorFiltroC OperadorInicial(TTipoFiltroC tipo)
{
    return tipo == tfTexto ? ofContem : ofIgual;
}

TCondicaoFiltroC NovaCondicao(TOperadorFiltroC op)
{
    TCondicaoFiltroC c;
    c.Operador = op;
    return c;
}

bool CondicaoCompleta(const TCondicaoFiltroC& c, TTipoFiltroC tipo)
{
    switch (OperandosDoOperador(c.Operador)) {
    case 0:
        return true;
    case 2:
        // A range with one end filled in is still incomplete and is dropped by
        // FiltrarPorCondicoes.
        return c.TemNumero && c.TemNumero2;
    default:
        // Blank text is refused because every text contains, starts and ends with the empty one.
        if (tipo == tfTexto)
            return !c.Texto.trimmed().isEmpty();
        if (!c.TemNumero)
            return false;
        // The limit search stores a value before it checks the count, so a request for 0 would act
        // like 1; it is refused here.
        return c.Operador != ofMaiores || c.Numero >= 1;
    }
}

TFiltroColunaC::TFiltroColunaC(TTipoFiltroC tipo, int casas)
    : FTipo(tipo), FCasas(tipo == tfInteiro ? 0 : std::max(casas, 0))
{
}

void TFiltroColunaC::Assign(const TFiltroColunaC* origem)
{
    // A null source leaves the filter cleared, with its own type and decimals kept.
    Limpar();
    if (!origem || origem == this)
        return;
    FTipo = origem->FTipo;
    FCasas = origem->FCasas;
    FModo = origem->FModo;
    FIncluir = origem->FIncluir;
    FTodas = origem->FTodas;
    FChaves = origem->FChaves;
    FOrdemDasChaves = origem->FOrdemDasChaves;
    // The limits already computed travel with the conditions, so a copy can test values without
    // computing them again.
    FCondicoes = origem->FCondicoes;
}

TFiltroColunaC* TFiltroColunaC::Clone() const
{
    // The caller owns the new object and must delete it.
    auto* f = new TFiltroColunaC(FTipo, FCasas);
    f->Assign(this);
    return f;
}

void TFiltroColunaC::Limpar()
{
    // The column's type and decimals stay, as they describe the column and not the filter.
    FModo = mfNenhum;
    FChaves.clear();
    FOrdemDasChaves.clear();
    FCondicoes.clear();
    FIncluir = true;
    FTodas = true;
}

bool TFiltroColunaC::Ativo() const
{
    switch (FModo) {
    case mfValores:
        // Including an empty set is an active filter that lets nothing through, while excluding an
        // empty set excludes nothing and counts as inactive.
        return FIncluir || !FOrdemDasChaves.isEmpty();
    case mfCondicoes:
        return std::any_of(FCondicoes.begin(), FCondicoes.end(),
                           [this](const TCondicaoFiltroC& c) { return CondicaoCompleta(c, FTipo); });
    case mfNenhum:
        break;
    }
    return false;
}

void TFiltroColunaC::FiltrarPorValores(const QStringList& chaves, bool incluir)
{
    Limpar();
    FModo = mfValores;
    FIncluir = incluir;
    // FChaves answers lookups and FOrdemDasChaves keeps the order for Descricao; both must change
    // together. The keys b, a, b are stored as b, a.
    for (const QString& k : chaves)
        if (!FChaves.contains(k)) {
            FChaves.insert(k, true);
            FOrdemDasChaves.append(k);
        }
}

void TFiltroColunaC::FiltrarPelaMarcacao(const QStringList& chaves, const QList<bool>& marcado)
{
    QStringList sim, nao;
    // A key without a matching mark counts as unmarked.
    for (int i = 0; i < chaves.size(); ++i)
        (i < marcado.size() && marcado[i] ? sim : nao).append(chaves[i]);
    if (nao.isEmpty()) {
        Limpar();
        return;
    }
    // With 9 of 10 marked, the one unmarked key is excluded; with 2 of 4, the marked ones are
    // included. The choice matters for values outside the list: an exclusion lets them pass, an
    // inclusion does not.
    if (nao.size() < sim.size())
        FiltrarPorValores(nao, false);
    else
        FiltrarPorValores(sim, true);
}

bool TFiltroColunaC::ValorPassa(const QString& chave) const
{
    if (FModo != mfValores)
        return true;
    // A key in the set passes when including, and a key outside it passes when excluding.
    return FChaves.contains(chave) == FIncluir;
}

void TFiltroColunaC::FiltrarPorCondicoes(const QList<TCondicaoFiltroC>& condicoes, bool todas)
{
    Limpar();
    FModo = mfCondicoes;
    FTodas = todas;
    for (const TCondicaoFiltroC& c : condicoes)
        if (CondicaoCompleta(c, FTipo))
            FCondicoes.append(c);
    // When no condition is complete the filter goes off instead of staying in condition mode with
    // an empty list.
    if (FCondicoes.isEmpty())
        FModo = mfNenhum;
}

bool TFiltroColunaC::PrecisaDeLimites() const
{
    // Tells the owner that the filter depends on the column's data, so its limits must be computed
    // again when the data changes.
    return FModo == mfCondicoes
           && std::any_of(FCondicoes.begin(), FCondicoes.end(),
                          [](const TCondicaoFiltroC& c) { return Estatistico(c.Operador); });
}

bool TFiltroColunaC::PrecisaDoTexto() const
{
    // Value mode tests keys, and conditions of the other types test numbers and nulls.
    return FModo == mfCondicoes && FTipo == tfTexto;
}

void TFiltroColunaC::CalcularLimites(const QList<TValorFiltroC>& valores)
{
    if (!PrecisaDeLimites())
        return;
    QList<TValorFiltroC> v;
    double s = 0;
    qint64 q = 0;
    for (const TValorFiltroC& x : valores)
        if (!x.Nulo) {
            // Quantidade is how many rows hold the value, so sum and count are weighted by rows.
            // Nulls enter neither.
            v.append(x);
            s += x.Numero * x.Quantidade;
            q += x.Quantidade;
        }
    std::stable_sort(v.begin(), v.end(),
                     [](const TValorFiltroC& a, const TValorFiltroC& b) { return a.Numero > b.Numero; });
    for (TCondicaoFiltroC& c : FCondicoes) {
        if (!Estatistico(c.Operador))
            continue;
        // Dropped first, so a limit from earlier data does not survive when the column now has no
        // values.
        c.TemLimite = false;
        if (c.Operador == ofMaiores) {
            const qint64 n = std::llround(c.Numero);
            qint64 conta = 0;
            // Walks down from the largest value until N rows are covered. With 50 once, 40 three
            // times, 30 twice and N = 2, the count goes 1, then 4, and the limit is 40. Four rows
            // then pass, since ties are not split. With fewer than N rows the smallest value
            // becomes the limit.
            for (const TValorFiltroC& x : v) {
                conta += x.Quantidade;
                c.Limite = x.Numero;
                c.TemLimite = true;
                if (conta >= n)
                    break;
            }
        } else if (q > 0) {
            // For the same values this is (50 + 120 + 60) / 6, about 38.33.
            c.Limite = s / double(q);
            c.TemLimite = true;
        }
    }
}

double TFiltroColunaC::Tolerancia() const
{
    // Half a unit of the last decimal shown: 0.005 for two decimals, 0.5 for none.
    return 0.5 * std::pow(10.0, -FCasas);
}

bool TFiltroColunaC::Iguais(double a, double b) const
{
    if (FTipo == tfData)
        return Dia(a) == Dia(b);
    return std::fabs(a - b) < Tolerancia();
}

bool TFiltroColunaC::CondicaoAceita(const TCondicaoFiltroC& c, const QString& texto, double numero,
                                    bool nulo) const
{
    // The tests for empty come before the null rule, since a null is what they look for.
    if (c.Operador == ofVazio || c.Operador == ofNaoVazio) {
        // A text of blanks counts as empty; other types are empty only when null.
        const bool vazio = nulo || (FTipo == tfTexto && texto.trimmed().isEmpty());
        return (c.Operador == ofVazio) == vazio;
    }
    // A null passes the two negative operators and fails the rest.
    if (nulo)
        return c.Operador == ofDiferente || c.Operador == ofNaoContem;
    if (FTipo != tfTexto) {
        double v = numero, a = c.Numero, b = c.Numero2;
        if (FTipo == tfData) {
            v = Dia(v);
            a = Dia(a);
            b = Dia(b);
        }
        const double l = c.Limite;
        // Strict and inclusive operators differ by the tolerance. With two decimals and a = 10,
        // the value 10.004 fails ofMaior but passes ofAPartirDe.
        switch (c.Operador) {
        case ofIgual:
            return Iguais(v, a);
        case ofDiferente:
            return !Iguais(v, a);
        case ofMaior:
            return v > a && !Iguais(v, a);
        case ofAPartirDe:
            return v > a || Iguais(v, a);
        case ofMenor:
            return v < a && !Iguais(v, a);
        case ofAte:
            return v < a || Iguais(v, a);
        case ofEntre: {
            // The ends may come in either order and both are included.
            const double lo = std::min(a, b), hi = std::max(a, b);
            return (v > lo || Iguais(v, lo)) && (v < hi || Iguais(v, hi));
        }
        case ofMaiores:
            return !c.TemLimite || v > l || Iguais(v, l);
        case ofAcimaDaMedia:
            // A value equal to the average is neither above nor below it.
            return !c.TemLimite || (v > l && !Iguais(v, l));
        case ofAbaixoDaMedia:
            return !c.TemLimite || (v < l && !Iguais(v, l));
        default:
            return true;
        }
    }
    // Both sides are folded alike, so "joao" finds "João".
    const QString t = TextoComparavel(texto);
    const QString o = TextoComparavel(c.Texto);
    switch (c.Operador) {
    case ofIgual:
        return t == o;
    case ofDiferente:
        return t != o;
    case ofComecaCom:
        return t.startsWith(o);
    case ofTerminaCom:
        return t.endsWith(o);
    case ofContem:
        return t.contains(o);
    case ofNaoContem:
        return !t.contains(o);
    default:
        return true;
    }
}

bool TFiltroColunaC::Aceita(const QString& chave, const QString& texto, double numero, bool nulo) const
{
    switch (FModo) {
    case mfValores:
        return ValorPassa(chave);
    case mfNenhum:
        return true;
    case mfCondicoes:
        break;
    }
    if (FTodas) {
        for (const TCondicaoFiltroC& c : FCondicoes)
            if (!CondicaoAceita(c, texto, numero, nulo))
                return false;
        return true;
    }
    for (const TCondicaoFiltroC& c : FCondicoes)
        if (CondicaoAceita(c, texto, numero, nulo))
            return true;
    // An empty list has no condition to fail, so the value passes.
    return FCondicoes.isEmpty();
}

int TFiltroColunaC::Contar(const QList<TValorFiltroC>& valores) const
{
    int n = 0;
    for (const TValorFiltroC& v : valores)
        if (Aceita(v))
            n += v.Quantidade;
    return n;
}

QString TFiltroColunaC::FormatarNumero(double x, const FormatarFn& formatar) const
{
    if (formatar)
        return formatar(x);
    switch (FTipo) {
    case tfData:
        // Whole days counted from 30/12/1899, as the grid stores dates.
        return DateToStr(QDate(1899, 12, 30).addDays(qint64(Dia(x))));
    case tfInteiro:
        return FormatFloat(QStringLiteral("0"), x);
    default:
        // Two decimals give the mask "#,##0.00".
        return FormatFloat(QStringLiteral("#,##0.") + QString(FCasas, QLatin1Char('0')), x);
    }
}

QString TFiltroColunaC::Descricao(const TextoDaChaveFn& textoDaChave, const FormatarFn& formatar) const
{
    switch (FModo) {
    case mfNenhum:
        return QString();
    case mfValores: {
        if (FOrdemDasChaves.isEmpty())
            return FIncluir ? QStringLiteral("nenhum valor") : QString();
        QStringList partes;
        // At most three keys are named: five picked keys read "a, b, c e mais 2", with "menos " in
        // front when they are excluded.
        for (int i = 0; i < FOrdemDasChaves.size() && i < 3; ++i) {
            const QString& k = FOrdemDasChaves[i];
            partes.append(k.isEmpty() ? QStringLiteral("(vazios)") : textoDaChave ? textoDaChave(k) : k);
        }
        QString r = partes.join(QStringLiteral(", "));
        if (FOrdemDasChaves.size() > 3)
            r += QStringLiteral(" e mais ") + QString::number(FOrdemDasChaves.size() - 3);
        if (!FIncluir)
            r.prepend(QStringLiteral("menos "));
        return r;
    }
    case mfCondicoes:
        break;
    }
    QStringList partes;
    for (const TCondicaoFiltroC& c : FCondicoes) {
        switch (c.Operador) {
        case ofVazio:
        case ofNaoVazio:
        case ofAcimaDaMedia:
        case ofAbaixoDaMedia:
            partes.append(TextoDoOperador(c.Operador));
            break;
        case ofEntre:
            // The smaller end comes first, as in CondicaoAceita, whatever order they were typed
            // in.
            partes.append(QStringLiteral("entre ")
                          + FormatarNumero(std::min(c.Numero, c.Numero2), formatar) + QStringLiteral(" e ")
                          + FormatarNumero(std::max(c.Numero, c.Numero2), formatar));
            break;
        case ofMaiores:
            partes.append(QStringLiteral("os ") + QString::number(std::llround(c.Numero))
                          + QStringLiteral(" maiores"));
            break;
        default:
            partes.append(TextoDoOperador(c.Operador) + QLatin1Char(' ')
                          + (FTipo == tfTexto ? c.Texto.trimmed() : FormatarNumero(c.Numero, formatar)));
        }
    }
    return partes.join(FTodas ? QStringLiteral(" e ") : QStringLiteral(" ou "));
}

} // namespace mesalto::controles
