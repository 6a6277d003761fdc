/*
 * Turns keystrokes and assigned numbers into the formatted text of a host field, and reads the
 * number back. When FDigitacaoPorCentavos is on, FDigitos and FPosVirgula hold the value and the
 * text is rewritten from them; otherwise the host's text is the value. Keys pass through
 * TeclaPressionada, AoEntrar rebuilds the digits when the field is entered, and AoSair normalises
 * and reports a change. FHost is used without a null check, so it must be set before these calls.
 * The unit methods lay out a suffix at the field's right edge.
 */
#include "controles/grid/motor_valor.h"

#include "controles/foundation/paleta.h"
#include "controles/grid/valores.h"

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {

// Holds the engine's writing flag for a scope.
struct Escrita {
    // antes takes the old flag before the body raises it, so a nested scope ends with the flag
    // still up and only the outermost one lowers it.
    explicit Escrita(bool& f) : flag(f), antes(f) { flag = true; }
    ~Escrita() { flag = antes; }
    bool& flag;
    bool antes;
};

double InteiroDe(const QString& digitos)
{
    bool ok = false;
    const qint64 v = digitos.toLongLong(&ok);
    // An empty or unreadable string gives 0.
    return ok ? double(v) : 0.0;
}

// Any whole number of 15 digits fits exactly in both qint64 and double, so the conversions in
// InteiroDe lose nothing.
constexpr int MaxDigitos = 15;

} // namespace

double TMotorValorC::Valor() const
{
    if (FDigitacaoPorCentavos) {
        // FPosVirgula is -1 until a comma is typed; up to then FCasas alone places the decimals.
        if (FPosVirgula < 0) return TValoresC::ValorDosDigitos(FDigitos, FCasas);
        const QString inteiros = FDigitos.left(FPosVirgula);
        const QString decimais = FDigitos.mid(FPosVirgula);
        double v = inteiros.isEmpty() ? 0.0 : InteiroDe(inteiros);
        // FPosVirgula counts the digits before the comma. Digits "125" with FPosVirgula 2 give 12
        // + 5 / 10 = 12.5.
        if (!decimais.isEmpty()) v += InteiroDe(decimais) / std::pow(10.0, decimais.size());
        return v;
    }
    double v = 0;
    return TValoresC::Interpretar(FHost->TextoHospede(), v) ? v : 0.0;
}

QString TMotorValorC::TextoFormatado(double v) const
{
    return TValoresC::Formatar(v, FCasas, FMostrarMoeda, FSeparadorMilhar);
}

bool TMotorValorC::ForaDosLimites(double v) const
{
    // A bound of 0 means no bound on that side, so with FMinimo 0 and FMaximo 100 only values
    // above 100 are out.
    if (FMinimo == 0 && FMaximo == 0) return false;
    return (FMinimo != 0 && v < FMinimo) || (FMaximo != 0 && v > FMaximo);
}

void TMotorValorC::EscreverTexto(const QString& t)
{
    // The raised flag makes Normalizar return at once if the write leads back into it.
    Escrita e(FNormalizando);
    FHost->EscreverTextoHospede(t);
}

void TMotorValorC::Reescrever()
{
    {
        Escrita e(FNormalizando);
        // A comma typed before any digit also counts as content, so the field shows a formatted
        // zero even with FComecarVazio.
        if (!FDigitos.isEmpty() || FPosVirgula >= 0) FHost->EscreverTextoHospede(TextoFormatado(Valor()));
        else if (FComecarVazio) FHost->EscreverTextoHospede(QString());
        else FHost->EscreverTextoHospede(TextoFormatado(0));
    }
    FHost->CursorNoFimHospede();
}

void TMotorValorC::TeclaPressionada(char16_t& tecla)
{
    // Setting tecla to 0 is how a key is swallowed; a key left unchanged goes on to the host.
    if (tecla == 0) return;
    const QChar c(tecla);
    if (!FDigitacaoPorCentavos) {
        if (!TValoresC::TeclaAceita(c, FPermitirNegativo)) tecla = 0;
        return;
    }
    if (FHost->SomenteLeituraHospede()) return;
    if (c >= u'0' && c <= u'9') {
        if (FPosVirgula < 0) {
            // A leading zero adds nothing before the comma and is not stored. After the comma
            // zeros are kept, since in 0,05 they set the place of the 5.
            const bool zeroInicial = c == u'0' && FDigitos.isEmpty();
            if (!zeroInicial && FDigitos.size() < MaxDigitos) {
                FDigitos += c;
                Reescrever();
            }
        } else if (FDigitos.size() - FPosVirgula < FCasas && FDigitos.size() < MaxDigitos) {
            FDigitos += c;
            Reescrever();
        }
        tecla = 0;
        return;
    }
    if (c == u',' || c == u'.') {
        // A second comma, or one in a field without decimals, is swallowed with no effect.
        if (FCasas > 0 && FPosVirgula < 0) {
            FPosVirgula = int(FDigitos.size());
            Reescrever();
        }
        tecla = 0;
        return;
    }
    if (tecla == TeclaApagar) {
        // A comma with no decimals after it is removed before any digit is.
        if (FPosVirgula >= 0 && FDigitos.size() == FPosVirgula) FPosVirgula = -1;
        else if (!FDigitos.isEmpty()) FDigitos.chop(1);
        Reescrever();
        tecla = 0;
        return;
    }
    switch (tecla) {
    // These keys are left for the host to handle; anything else that gets here, such as a letter
    // or a minus sign, is swallowed.
    case CtrlA: case CtrlC: case TeclaEnter: case CtrlV: case CtrlX: case TeclaEsc: return;
    default: tecla = 0;
    }
}

void TMotorValorC::DefinirValor(double v)
{
    {
        Escrita e(FNormalizando);
        if (FDigitacaoPorCentavos) {
            FDigitos = TValoresC::DigitosDoValor(v, FCasas);
            FPosVirgula = -1;
            FHost->EscreverTextoHospede(FComecarVazio && FDigitos.isEmpty()
                                            ? QString()
                                            : TextoFormatado(TValoresC::ValorDosDigitos(FDigitos, FCasas)));
        } else {
            FHost->EscreverTextoHospede(FComecarVazio && v == 0 ? QString() : TextoFormatado(v));
        }
    }
    FHost->DefinirErroHospede(ForaDosLimites(v));
    // Reads the value back instead of keeping v, because formatting to FCasas may round it. AoSair
    // then sees no change for a value set by code.
    FUltimoValor = Valor();
}

void TMotorValorC::Normalizar()
{
    if (FNormalizando) return;
    if (FDigitacaoPorCentavos) {
        Reescrever();
        FHost->DefinirErroHospede(ForaDosLimites(Valor()));
        return;
    }
    const QString texto = FHost->TextoHospede();
    double v = 0;
    if (!TValoresC::Interpretar(texto, v)) {
        FHost->DefinirErroHospede(true);
        return;
    }
    // The sign is dropped before the limits are checked, so -5 is tested and written as 5.
    if (v < 0 && !FPermitirNegativo) v = -v;
    FHost->DefinirErroHospede(ForaDosLimites(v));
    // Writes only when the text would differ, and leaves a blank field blank.
    if (!texto.trimmed().isEmpty() && TextoFormatado(v) != texto) EscreverTexto(TextoFormatado(v));
}

bool TMotorValorC::Valida() const
{
    double v = 0;
    if (!TValoresC::Interpretar(FHost->TextoHospede(), v)) return false;
    return !ForaDosLimites(v);
}

void TMotorValorC::AoEntrar()
{
    if (!FDigitacaoPorCentavos) return;
    // Valor must run while FPosVirgula still tells how to read the old digits; resetting it first
    // would change the number.
    FDigitos = TValoresC::DigitosDoValor(Valor(), FCasas);
    FPosVirgula = -1;
    FHost->CursorNoFimHospede();
}

void TMotorValorC::AoSair()
{
    // Normalising first means the comparison, and whoever handles OnValorMudou, sees the value as
    // finally written.
    Normalizar();
    const double v = Valor();
    if (v != FUltimoValor) {
        FUltimoValor = v;
        if (OnValorMudou) OnValorMudou();
    }
}

void TMotorValorC::DefinirCasas(int n)
{
    n = std::clamp(n, 0, 6);
    if (n == FCasas) return;
    // Taken before FCasas changes, since the same digits read with other decimals are another
    // number.
    const double v = Valor();
    FCasas = n;
    // An empty field stays empty instead of turning into a formatted zero.
    if (!TextoVazio()) DefinirValor(v);
}

void TMotorValorC::DefinirMostrarMoeda(bool b)
{
    if (b == FMostrarMoeda) return;
    const double v = Valor();
    FMostrarMoeda = b;
    if (!TextoVazio()) DefinirValor(v);
}

void TMotorValorC::DefinirSeparadorMilhar(bool b)
{
    if (b == FSeparadorMilhar) return;
    const double v = Valor();
    FSeparadorMilhar = b;
    if (!TextoVazio()) DefinirValor(v);
}

void TMotorValorC::DefinirDigitacaoPorCentavos(bool b)
{
    if (b == FDigitacaoPorCentavos) return;
    // Read under the old mode, because the flag decides whether the digits or the text hold the
    // value.
    const double v = Valor();
    FDigitacaoPorCentavos = b;
    if (b) {
        FDigitos = TValoresC::DigitosDoValor(v, FCasas);
        FPosVirgula = -1;
        if (!TextoVazio()) Reescrever();
    }
}

void TMotorValorC::DefinirUnidade(const QString& s)
{
    if (s == FUnidade) return;
    FUnidade = s;
    // The old width belonged to the old text. Until DefinirLarguraUnidade is called again,
    // AreaUnidade estimates one from the character count, so set the unit first and its width
    // after.
    FLarguraUnidade = 0;
    FHost->ReposicionarHospede();
}

void TMotorValorC::DefinirLarguraUnidade(int w)
{
    if (w == FLarguraUnidade) return;
    FLarguraUnidade = w;
    FHost->ReposicionarHospede();
}

void TMotorValorC::DefinirVaoUnidade(int n)
{
    // -1 means follow the host's own inset; anything lower is ignored.
    if (n < -1 || n == FVaoUnidade) return;
    FVaoUnidade = n;
    FHost->ReposicionarHospede();
}

void TMotorValorC::DefinirRecuoUnidade(int n)
{
    if (n < -1 || n == FRecuoUnidade) return;
    FRecuoUnidade = n;
    FHost->ReposicionarHospede();
}

int TMotorValorC::VaoUnidadeEfetivo() const { return FVaoUnidade >= 0 ? FVaoUnidade : FHost->RecuoHospede(); }
int TMotorValorC::RecuoUnidadeEfetivo() const
{
    return FRecuoUnidade >= 0 ? FRecuoUnidade : FHost->RecuoHospede();
}

QRect TMotorValorC::AreaUnidade() const
{
    if (FUnidade.isEmpty()) return {};
    const QRect campo = FHost->AreaCampoHospede();
    const int recuo = FHost->RecuoHospede();
    const QRect r = campo.adjusted(recuo, recuo, -recuo, -recuo);
    if (r.isEmpty()) return {};
    const int largura = FLarguraUnidade > 0 ? FLarguraUnidade : int(FUnidade.size()) * mesalto::controles::Escalar(7);
    // QRect edges are inclusive, hence the + 1 here and the - 1 below. With campo.right() 99, an
    // inset of 4 and a width of 20, direita is 96 and the unit covers 76 to 95.
    const int direita = campo.right() + 1 - RecuoUnidadeEfetivo();
    return QRect(QPoint(direita - largura, r.top()), QPoint(direita - 1, r.bottom()));
}

int TMotorValorC::LarguraReservada() const
{
    if (FUnidade.isEmpty()) return 0;
    // One host inset is taken off the total. With a unit 20 wide and both gaps following a host
    // inset of 6, this gives 20 + 6 + 6 - 6 = 26.
    return AreaUnidade().width() + VaoUnidadeEfetivo() + RecuoUnidadeEfetivo() - FHost->RecuoHospede();
}

void TMotorValorC::EscalarUnidade(int m, int d)
{
    EscalarMedida(FVaoUnidade, m, d);
    EscalarMedida(FRecuoUnidade, m, d);
}

} // namespace mesalto::controles
