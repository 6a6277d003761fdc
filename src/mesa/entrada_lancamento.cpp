/*
 * Turns the text of a product search box into a product term plus an amount, and a 13-digit scale
 * label into a product code plus a weight or a price. Typed text is split at its first sign by
 * NumeroAntesDoSinal; labels are cut at fixed digit positions chosen by the settings switches.
 * Both results are plain records that know no unit price, so an amount of money becomes a quantity
 * later, when the caller passes the price in. Input that does not fit gives a neutral record
 * instead of an exception.
 */
#include "mesa/entrada_lancamento.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::mesa {

// Valor 20 at a price of 3 is 6.66667, scaled to 66666.67, plus 0.5 and truncated to 66667, so
// 6.6667.
double TEntradaLancamentoV2::QuantidadeParaPreco(double APreco) const {
    if (!PorValor)
        return Quantidade;
    if (APreco <= 0)
        return 0;
    return std::trunc(Valor / APreco * 10000.0 + 0.5) / 10000.0;
}

double TCodigoBalanca::QuantidadePara(double APreco) const {
    if (!PorPreco)
        return Peso;
    // Keeps a product without a price from causing a division by zero.
    if (APreco <= 0)
        return 0;
    return Arredondar3Par(Preco / APreco);
}

TChavesBalanca TChavesBalanca::Ler() {
    TChavesBalanca c;
    try {
        auto& cfg = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
        c.ProdutoImportado = cfg.Ligada(QStringLiteral("utilizacodbarraprodimportado"), false);
        c.ElginCodigo5 = cfg.Ligada2(QStringLiteral("pdvcodbalancaelgindtcodigo5"), false);
        c.Elgin = cfg.Ligada2(QStringLiteral("pdvcodbalancaelgindt"), false);
        c.Preco = cfg.Ligada(QStringLiteral("pdvcodbarrabalancapreco"), false);
        c.PrecoSeisDigitos = cfg.Ligada(QStringLiteral("pdvcodbarrabalancaseisdigitospreco"), false);
    } catch (const std::exception&) {
        // Switches read before the failure are dropped too, so a half-read set never picks a
        // layout.
        return {};
    }
    return c;
}

// ARestante is cleared before ATexto is searched, so the two must not be the same string.
double NumeroAntesDoSinal(QChar ASinal, const QString& ATexto, QString& ARestante) {
    ARestante.clear();
    const qsizetype p = ATexto.indexOf(ASinal);
    if (p < 0)
        return 0;
    QString numero = ATexto.left(p).trimmed();
    ARestante = ATexto.mid(p + 1).trimmed();
    numero.replace(QLatin1Char('.'), QLatin1Char(','));
    numero.remove(QLatin1Char(' '));
    double v = 0;
    return TryStrToFloat(numero, v) && std::isfinite(v) ? v : 0;
}

bool SoDigitos(const QString& ATexto) {
    if (ATexto.isEmpty())
        return false;
    for (QChar c : ATexto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

TEntradaLancamentoV2 InterpretarQuantidadeDigitada(const QString& ATexto) {
    TEntradaLancamentoV2 r;
    r.Termo = ATexto.trimmed();
    if (r.Termo.isEmpty())
        return r;
    QString resto;
    // '*' is tried first, so "2*10/5" is quantity 2 of the term "10/5". With a zero number or
    // nothing after the sign, as in "0*123" or "3*", the whole text stays the term.
    const double q = NumeroAntesDoSinal(QLatin1Char('*'), r.Termo, resto);
    if (q > 0 && !resto.isEmpty()) {
        r.Quantidade = q;
        r.QuantidadeDigitada = true;
        r.Termo = resto;
        return r;
    }
    const double v = NumeroAntesDoSinal(QLatin1Char('/'), r.Termo, resto);
    if (v > 0 && !resto.isEmpty()) {
        r.PorValor = true;
        r.Valor = v;
        r.Termo = resto;
    }
    return r;
}

namespace {

// Digits `de`..`ate` (1-based, inclusive) as a whole number.
int digitos(const QString& t, int de, int ate) {
    return t.mid(de - 1, ate - de + 1).toInt();
}

// A weighing layout: code from digit 2 with `tamanhoCodigo` digits, whole
// kilograms from `inicioPeso` to digit 9, grams in digits 10-12.
void lerPeso(const QString& t, int tamanhoCodigo, int inicioPeso, TCodigoBalanca& r) {
    r.CodigoProduto = digitos(t, 2, 1 + tamanhoCodigo);
    // With a six-digit code and weight from digit 8, "2000123015004" gives product 123, 1 kg from
    // "01" and 500 g from "500": 1.5 kg.
    r.Peso = digitos(t, inicioPeso, 9) + digitos(t, 10, 12) / 1000.0;
}

void lerPreco(const QString& t, int ultimoDigitoCodigo, TCodigoBalanca& r) {
    r.CodigoProduto = digitos(t, 2, ultimoDigitoCodigo);
    r.PorPreco = true;
    r.Preco = digitos(t, 8, 10) + digitos(t, 11, 12) / 100.0;
}

} // namespace

TCodigoBalanca DecodificarCodigoBalanca(const QString& ATexto, const TChavesBalanca& AChaves) {
    TCodigoBalanca r;
    const QString t = ATexto.trimmed();
    if (t.size() != 13 || !SoDigitos(t) || (t[0] != QLatin1Char('2') && t[0] != QLatin1Char('3')))
        return r;
    if (AChaves.ProdutoImportado)
        return r;
    // The first switch that is on wins, so their order matters when several are set.
    if (AChaves.ElginCodigo5)
        lerPeso(t, 5, 7, r);
    else if (AChaves.Elgin)
        // Read as the default layout: code 2-7 and weight 8-12 is the only
        // reading of this switch in which no digit belongs to both.
        lerPeso(t, 6, 8, r);
    else if (AChaves.Preco)
        lerPreco(t, 5, r);
    else if (AChaves.PrecoSeisDigitos)
        lerPreco(t, 7, r);
    else
        lerPeso(t, 6, 8, r);
    // A refused label may still carry a code or an amount, so Valido has to be tested first.
    r.Valido = r.CodigoProduto > 0 && (r.PorPreco ? r.Preco : r.Peso) > 0;
    return r;
}

TCodigoBalanca DecodificarCodigoBalanca(const QString& ATexto) {
    const QString t = ATexto.trimmed();
    // The settings are read only for text that may be a label.
    if (t.size() != 13 || !SoDigitos(t))
        return {};
    return DecodificarCodigoBalanca(t, TChavesBalanca::Ler());
}

} // namespace mesalto::mesa
