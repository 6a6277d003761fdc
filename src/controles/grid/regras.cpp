/*
 * Matches display rules against rows of a data set and turns the matches into cell styles, action
 * buttons and button colours. Casa decides whether one rule fits one row, and the style,
 * visibility and colour code all go through it. For cells, rules flagged LinhaInteira are applied
 * first, from every column, then the cell's own column adds its rules on top; while painting, the
 * row part is cached per paint series and row. For action columns, AcoesDaLinha picks the indices,
 * BotoesMostrados cuts the list, RetangulosDosBotoes lays it out and AcaoEm maps an x back to an
 * action, so the last two need the same list.
 */
#include "controles/grid/regras.h"

#include "controles/foundation/paleta.h"
#include "controles/grid/valores.h"
#include "plataforma/dados/conjunto.h"

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {
// Absolute tolerance, so a computed 0.1 + 0.2 still equals 0.3. It serves =, <>, >= and <=; the
// strict comparisons and the ranges compare exactly.
constexpr double kEpsilon = 0.000001;

bool Iguais(double a, double b) { return std::fabs(a - b) <= kEpsilon; }

// A blank text is no number here (the amount reader reads it as 0): a rule
// with a blank second operand has no range.
bool LerNumero(const QString& texto, double& v)
{
    return !texto.isEmpty() && TValoresC::Interpretar(texto, v);
}

// Expects a non-null ds and may throw; Casa takes care of both. Conditions on text are settled
// first, and only the others try to read numbers.
bool CasaSemExcecao(const TRegraGridCv2& r, const dados::ConjuntoDados* ds, int linha,
                    const QString& campoDaColuna)
{
    const QString nome = r.CampoEfetivo(campoDaColuna);
    if (nome.isEmpty())
        return false;
    const dados::Campo* campo = ds->FindField(nome);
    // An unknown field or a row outside the data set matches nothing, not even rcVazio.
    if (!campo || linha < 0 || linha >= ds->RecordCount())
        return false;
    const QVariant bruto = campo->ValorNaLinha(linha);
    const bool nulo = !bruto.isValid() || bruto.isNull();
    // Null becomes empty text and blanks are trimmed, so rcVazio matches null, "" and "   " alike.
    const QString s = nulo ? QString() : campo->textoSimples(bruto).trimmed();

    switch (r.Condicao) {
    case rcVazio:
        return s.isEmpty();
    case rcNaoVazio:
        return !s.isEmpty();
    case rcContem: {
        const QString v = r.Valor.trimmed();
        // A blank search text has to be refused here, since every string contains the empty one
        // and the rule would match all rows.
        return !v.isEmpty() && s.toUpper().contains(v.toUpper());
    }
    default:
        break;
    }

    double f = 0, v = 0, v2 = 0;
    bool temF = false;
    // Numeric fields compare their raw value, not its formatted text; other fields count as
    // numbers only if their text can be read as one. A null leaves temF false.
    if (dados::tipoNumerico(campo->DataType())) {
        if (!nulo) {
            bool ok = false;
            f = bruto.toDouble(&ok);
            temF = ok;
        }
    } else {
        temF = LerNumero(s, f);
    }
    // Both sides must be numbers. The second operand is read only after the first succeeded, so
    // faixa implies numerico.
    const bool numerico = temF && LerNumero(r.Valor.trimmed(), v);
    const bool faixa = numerico && LerNumero(r.Valor2.trimmed(), v2);

    switch (r.Condicao) {
    case rcIgual:
    case rcDiferente: {
        // Falls back to text, ignoring case, when either side is no number. A null field therefore
        // equals a blank Valor.
        const bool igual =
            numerico ? Iguais(f, v) : s.compare(r.Valor.trimmed(), Qt::CaseInsensitive) == 0;
        // True when the outcome is the one asked for: rcDiferente with igual false gives false ==
        // false, a match. A null field thus matches "<> 5".
        return (r.Condicao == rcIgual) == igual;
    }
    case rcMaior:
        return numerico && f > v;
    case rcMenor:
        return numerico && f < v;
    case rcMaiorIgual:
        return numerico && (f > v || Iguais(f, v));
    case rcMenorIgual:
        return numerico && (f < v || Iguais(f, v));
    case rcEntre:
        // The limits may come in either order and are included: Valor 10 with Valor2 5 accepts 5
        // to 10. Without a full range neither rcEntre nor rcForaDe matches.
        return faixa && f >= std::min(v, v2) && f <= std::max(v, v2);
    case rcForaDe:
        return faixa && (f < std::min(v, v2) || f > std::max(v, v2));
    default:
        return false;
    }
}

// Later rules win: each one only overrides what it sets.
void Aplicar(const TRegraGridCv2& r, bool propria, bool colunaDeAcoes, TEstiloCelulaGridCv2& e)
{
    if (r.CorFundo != clDefault)
        e.CorFundo = r.CorFundo;
    if (r.CorTexto != clDefault)
        e.CorTexto = r.CorTexto;
    if (r.Negrito)
        e.Negrito = true;
    if (r.Riscado)
        e.Riscado = true;
    if (r.CorFaixa != clDefault)
        e.CorFaixa = r.CorFaixa;
    // A row rule of another column lends only colours and font marks; its icon and hiding stay in
    // its own column.
    if (!propria)
        return;
    if (r.Icone != icNenhum) {
        e.Icone = r.Icone;
        // Icon and colour are replaced together, so a new icon never keeps the colour of an
        // earlier rule's icon.
        e.CorIcone = r.Cor;
    }
    // In an action column Visivel decides about single buttons, in AcoesDaLinha, and must not hide
    // the whole cell.
    if (!r.Visivel && !colunaDeAcoes)
        e.Oculto = true;
}
} // namespace

QString PalavraDaCondicao(TCondicaoRegraGridCv2 c)
{
    // Indexed by the enum value, so the order here must follow TCondicaoRegraGridCv2, and a new
    // condition needs its word at the same position.
    static const char* const kPalavras[] = {"=",         "<>",      ">",  "<",  "vazio", "nao vazio",
                                            "contem",    ">=",      "<=", "entre", "fora de"};
    if (c < rcIgual || c > rcForaDe)
        return QString();
    return QString::fromLatin1(kPalavras[c]);
}

QString TRegraGridCv2::CampoEfetivo(const QString& campoDaColuna) const
{
    const QString c = Campo.trimmed();
    return c.isEmpty() ? campoDaColuna : c;
}

bool TRegraGridCv2::Casa(const dados::ConjuntoDados* ds, int linha, const QString& campoDaColuna) const
{
    // Without an open data set nothing matches, including the negative conditions.
    if (!Ativa || !ds || !ds->Active())
        return false;
    try {
        return CasaSemExcecao(*this, ds, linha, campoDaColuna);
    } catch (...) {
        return false;  // a value that cannot be read is no match
    }
}

bool TRegraGridCv2::ValeParaAcao(const QString& nome) const
{
    // A blank Acao makes the rule apply to every action.
    const QString a = Acao.trimmed();
    return a.isEmpty() || a.compare(nome.trimmed(), Qt::CaseInsensitive) == 0;
}

QString TRegraGridCv2::NomeExibicao(bool colunaChip, const QString& campoDaColuna) const
{
    // An equality rule on the chip column's own field reads as a mapping: Valor "P" with Texto
    // "Pago" gives "P -> Pago". Other rules read like "total entre 5 e 10 (linha)".
    if (colunaChip && Condicao == rcIgual && Campo.trimmed().isEmpty()) {
        if (Texto.isEmpty())
            return Valor;
        return Valor + QStringLiteral(" -> ") + Texto;
    }
    QString campo = CampoEfetivo(campoDaColuna);
    if (campo.isEmpty())
        campo = QStringLiteral("?");
    QString r = campo + QLatin1Char(' ') + PalavraDaCondicao(Condicao);
    if (Condicao == rcEntre || Condicao == rcForaDe)
        r += QLatin1Char(' ') + Valor + QStringLiteral(" e ") + Valor2;
    else if (Condicao != rcVazio && Condicao != rcNaoVazio)
        r += QLatin1Char(' ') + Valor;
    if (LinhaInteira)
        r += QStringLiteral(" (linha)");
    return r;
}

TRegraGridCv2& TRegrasGridCv2::Add()
{
    FItens.emplace_back();
    return FItens.back();
}

TRegraGridCv2& TRegrasGridCv2::Acrescentar(const QString& valor, const QString& texto, TColor cor)
{
    TRegraGridCv2& r = Add();
    r.Condicao = rcIgual;
    r.Valor = valor;
    r.Texto = texto;
    r.Cor = cor;
    return r;
}

TRegraGridCv2& TRegrasGridCv2::AcrescentarCondicao(const QString& campo, TCondicaoRegraGridCv2 condicao,
                                                   const QString& valor, TColor corTexto, TColor corFundo,
                                                   bool negrito, bool linhaInteira)
{
    TRegraGridCv2& r = Add();
    r.Campo = campo;
    r.Condicao = condicao;
    r.Valor = valor;
    r.CorTexto = corTexto;
    r.CorFundo = corFundo;
    r.Negrito = negrito;
    r.LinhaInteira = linhaInteira;
    return r;
}

// List order matters the other way round than in the cell styles: here the first match wins and
// later ones are not looked at.
const TRegraGridCv2* TRegrasGridCv2::PrimeiraQueCasa(const dados::ConjuntoDados* ds, int linha,
                                                     const QString& campoDaColuna) const
{
    if (!ds)
        return nullptr;
    for (const TRegraGridCv2& r : FItens)
        if (r.Ativa && r.Casa(ds, linha, campoDaColuna))
            return &r;
    return nullptr;
}

QStringList TRegrasGridCv2::ValoresDoCiclo() const
{
    QStringList r;
    // Only equality rules on the column's own field name a value the cell can take. List order and
    // duplicates are kept.
    for (const TRegraGridCv2& x : FItens)
        if (x.Ativa && x.Condicao == rcIgual && x.Campo.trimmed().isEmpty() && !x.Valor.trimmed().isEmpty())
            r.append(x.Valor);
    return r;
}

void TMotorRegrasGridC::AvaliarRegrasDaLinha(const QList<TColunaDeRegrasC>& colunas,
                                             const dados::ConjuntoDados* ds, int linha)
{
    // The cache key is stored before the loop, so the early return on Parar also leaves a valid
    // cache.
    FSerieDasRegras = FSeriePintura;
    FLinhaDasRegras = linha;
    FRegrasDaLinha.clear();
    FRegrasDaLinhaPararam = false;
    for (int c = 0; c < colunas.size(); ++c) {
        const TRegrasGridCv2* regras = colunas[c].Regras;
        if (!regras)
            continue;
        for (int i = 0; i < regras->Count(); ++i) {
            const TRegraGridCv2& r = (*regras)[i];
            if (!r.Ativa || !r.LinhaInteira)
                continue;
            ++FAvaliacoesDeLinha;
            if (r.Casa(ds, linha, colunas[c].Campo)) {
                // Keeps a pointer into the column's rule list, so the lists must not change while
                // this paint series uses the cache. The column index later tells own rules from
                // foreign ones.
                FRegrasDaLinha.append({&r, c});
                if (r.Parar) {
                    // Parar ends the whole row: later columns are not searched, and the flag makes
                    // the cells skip their own rules too.
                    FRegrasDaLinhaPararam = true;
                    return;
                }
            }
        }
    }
}

void TMotorRegrasGridC::AplicarRegrasNaCelula(const QList<TColunaDeRegrasC>& colunas, int coluna,
                                              const dados::ConjuntoDados* ds, int linha,
                                              TEstiloCelulaGridCv2& estilo)
{
    if (!ds || !ds->Active() || colunas.isEmpty() || coluna < 0 || coluna >= colunas.size())
        return;
    const bool acoes = colunas[coluna].Acoes;
    // While painting, each row's rules are evaluated once and reused by its cells: 5 row rules
    // over 8 columns cost 5 evaluations, not 40. Only one row is held, so cells painted row by row
    // profit most. Outside painting everything is evaluated afresh.
    if (FEmPintura) {
        if (FSerieDasRegras != FSeriePintura || FLinhaDasRegras != linha)
            AvaliarRegrasDaLinha(colunas, ds, linha);
        for (const TRegraDaLinhaC& x : FRegrasDaLinha)
            Aplicar(*x.Regra, x.Coluna == coluna, acoes, estilo);
        if (FRegrasDaLinhaPararam)
            return;
    } else {
        // Must walk in the same order and honour Parar as AvaliarRegrasDaLinha does, or a queried
        // style would differ from the painted one.
        for (int c = 0; c < colunas.size(); ++c) {
            const TRegrasGridCv2* regras = colunas[c].Regras;
            if (!regras)
                continue;
            for (int i = 0; i < regras->Count(); ++i) {
                const TRegraGridCv2& r = (*regras)[i];
                if (!r.Ativa || !r.LinhaInteira)
                    continue;
                ++FAvaliacoesDeLinha;
                if (r.Casa(ds, linha, colunas[c].Campo)) {
                    Aplicar(r, c == coluna, acoes, estilo);
                    if (r.Parar)
                        return;
                }
            }
        }
    }
    const TRegrasGridCv2* proprias = colunas[coluna].Regras;
    if (!proprias)
        return;
    for (int i = 0; i < proprias->Count(); ++i) {
        const TRegraGridCv2& r = (*proprias)[i];
        // Row rules were already applied above; a second pass would let them override in the wrong
        // order.
        if (!r.Ativa || r.LinhaInteira)
            continue;
        if (r.Casa(ds, linha, colunas[coluna].Campo)) {
            Aplicar(r, true, acoes, estilo);
            if (r.Parar)
                break;
        }
    }
}

QString TAcaoGridCv2::Legenda() const
{
    if (!Texto.isEmpty())
        return Texto;
    // The caption falls back from Texto to Dica to Nome.
    return Dica.isEmpty() ? Nome : Dica;
}

TAcaoGridCv2& TAcoesGridCv2::Add()
{
    FItens.emplace_back();
    return FItens.back();
}

TAcaoGridCv2& TAcoesGridCv2::Acrescentar(TIconeC icone, const QString& nome, const QString& dica,
                                         const QString& texto, TEstiloBotaoC estilo)
{
    TAcaoGridCv2& a = Add();
    a.Icone = icone;
    a.Nome = nome;
    a.Dica = dica;
    a.Texto = texto;
    a.Estilo = estilo;
    return a;
}

int TAcoesGridCv2::Visiveis() const
{
    return int(std::count_if(FItens.begin(), FItens.end(), [](const TAcaoGridCv2& a) { return a.Visivel; }));
}

// Returns indices into acoes, in list order. An action whose own Visivel is false stays out
// whatever the rules say.
QList<int> AcoesDaLinha(const TAcoesGridCv2& acoes, const TRegrasGridCv2& regras, const dados::ConjuntoDados* ds,
                        int linha, const QString& campoDaColuna)
{
    QList<int> r;
    const bool ligado = ds && ds->Active();
    for (int i = 0; i < acoes.Count(); ++i) {
        const TAcaoGridCv2& a = acoes[i];
        if (!a.Visivel)
            continue;
        bool visivel = true;
        if (ligado)
            for (int k = 0; k < regras.Count(); ++k) {
                const TRegraGridCv2& regra = regras[k];
                // The last matching rule decides: if the first hides and a later one shows, the
                // button is shown. Parar plays no part here.
                if (regra.Ativa && regra.ValeParaAcao(a.Nome) && regra.Casa(ds, linha, campoDaColuna))
                    visivel = regra.Visivel;
            }
        if (visivel)
            r.append(i);
    }
    return r;
}

QList<int> BotoesMostrados(const QList<int>& acoes, int maximo)
{
    // Zero or less means no limit. With 5 actions and maximo 3 the result is the first three plus
    // kAcaoMais, so one entry more than maximo.
    if (maximo <= 0 || maximo >= acoes.size())
        return acoes;
    QList<int> r = acoes.mid(0, maximo);
    r.append(kAcaoMais);
    return r;
}

TColor CorDaAcao(const TAcoesGridCv2& acoes, int indice, TColor corDaColuna, const TRegrasGridCv2& regras,
                 const dados::ConjuntoDados* ds, int linha, const QString& campoDaColuna)
{
    if (indice < 0 || indice >= acoes.Count())
        return corDaColuna;
    const TAcaoGridCv2& a = acoes[indice];
    // Precedence rises from the column's colour to the action's own, then to the last matching
    // rule that sets one.
    TColor cor = a.Cor == clDefault ? corDaColuna : a.Cor;
    if (ds && ds->Active())
        for (int k = 0; k < regras.Count(); ++k) {
            const TRegraGridCv2& r = regras[k];
            if (r.Ativa && r.Cor != clDefault && r.ValeParaAcao(a.Nome) && r.Casa(ds, linha, campoDaColuna))
                cor = r.Cor;
        }
    return cor;
}

int AlturaBotaoAcao(int alturaCelula)
{
    // Leaves 10 units of the cell free, within 20 to 30. Unscaled, a cell of 36 gives 26, one of
    // 60 gives 30 and one of 24 gives 20.
    return std::max(Escalar(20), std::min(Escalar(30), alturaCelula - Escalar(10)));
}

QList<QRect> RetangulosDosBotoes(const TAcoesGridCv2& acoes, const QList<int>& mostrados, const QRect& celula,
                                 Qt::Alignment alinhamento, const QFont& fonte)
{
    const int h = AlturaBotaoAcao(celula.height());
    QList<int> larguras;
    int total = 0;
    for (int i : mostrados) {
        int w = h;
        // Entries without text, and those outside the action list, stay square with side h.
        if (i >= 0 && i < acoes.Count() && !acoes[i].Texto.isEmpty())
            w = LarguraIdealBotao(ConteudoBotao(acoes[i].Texto, acoes[i].Icone, &fonte), Escalar(4));
        larguras.append(w);
        total += w;
    }
    // There is one gap fewer than buttons: unscaled, three squares of 26 take 78 + 12 = 90.
    if (!larguras.isEmpty())
        total += Escalar(6) * int(larguras.size() - 1);
    int x;
    // The total is not clipped to the cell: centred buttons that are too wide stick out on both
    // sides.
    if (alinhamento & Qt::AlignHCenter)
        x = celula.left() + (celula.width() - total) / 2;
    else if (alinhamento & Qt::AlignRight)
        x = celula.left() + celula.width() - Escalar(8) - total;
    else
        x = celula.left() + Escalar(8);
    const int topo = (celula.top() + celula.top() + celula.height() - h) / 2;
    QList<QRect> r;
    for (int w : larguras) {
        r.append(QRect(x, topo, w, h));
        x += w + Escalar(6);
    }
    return r;
}

int AcaoEm(const QList<int>& mostrados, const QList<QRect>& retangulos, int x)
{
    // Each button covers its left edge but not the pixel after its last one, and a gap answers -1.
    // Only x is tested, so the caller must already know the row. The result is the action entry,
    // not its position.
    for (int i = 0; i < mostrados.size() && i < retangulos.size(); ++i)
        if (retangulos[i].left() <= x && x < retangulos[i].left() + retangulos[i].width())
            return mostrados[i];
    return -1;
}

} // namespace mesalto::controles
