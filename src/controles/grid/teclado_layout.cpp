/*
 * Works out where the keypad's keys go and keeps the amount typed on it as text.
 * MontarLayoutTeclado gives the main keys their grid cells, then the extras, and computes pixel
 * rectangles last, because row height depends on how many rows the extras added. TValorTecladoC
 * holds a digit string and a comma position, -1 meaning no comma. Valor and TextoDoVisor derive
 * the amount and its text from those two on demand.
 */
#include "controles/grid/teclado_layout.h"

#include "controles/foundation/paleta.h"
#include "plataforma/nucleo/formatador.h"

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {

TTeclaC TeclaPrincipal(const QString& chave, int casas)
{
    TTeclaC t;
    t.Chave = chave;
    t.Rotulo = chave;
    if (chave == QLatin1String("BS")) {
        t.Rotulo.clear();
        t.Icone = icApagar;
        t.Papel = ptApagar;
    } else if (chave == QLatin1String("ENTER")) {
        t.Rotulo = QStringLiteral("Enter");
        t.Papel = ptEnter;
    } else if (chave == QLatin1String(",") || chave == QLatin1String(".")) {
        t.Papel = ptVirgula;
        t.Habilitada = casas > 0;
    }
    return t;
}

// Flows keys through `colunas` columns from (col, lin), wrapping a key that
// does not fit in the rest of the row.
struct Fluxo {
    int colunas, col = 0, lin = 0;
    // A span wider than colunas would overrun the row even after wrapping, so callers keep vao
    // within it. With 3 columns and col at 2, a span of 2 lands in column 0 of the next row.
    void Colocar(TTeclaC& t, int vao)
    {
        if (col + vao > colunas) {
            col = 0;
            ++lin;
        }
        t.Coluna = col;
        t.Linha = lin;
        t.Vao = vao;
        col += vao;
    }
};

} // namespace

TPosicoesTecladoC MontarLayoutTeclado(const TConfigTecladoC& c, int largura, int altura)
{
    TPosicoesTecladoC L;
    const bool android = c.Disposicao == dtAndroid;
    const int C = android ? 4 : (c.PosicaoExtras == peColuna ? 4 : 3);
    L.Colunas = C;
    // The fifth row exists when 0, 00 and BS fill the fourth, which leaves Enter a row of its own.
    L.LinhasPrincipais = !android && c.MostrarEnter && c.MostrarDuploZero ? 5 : 4;
    // Indexed as [column][row] and filled in the Android arrangement alone; it tells which cells
    // extras may take and which stay empty.
    bool usado[4][4] = {};

    // Main keys.
    if (android) {
        auto em = [&](const QString& k, int col, int lin) {
            TTeclaC t = TeclaPrincipal(k, c.CasasDoModo);
            t.Coluna = col;
            t.Linha = lin;
            usado[col][lin] = true;
            L.Teclas << t;
        };
        for (int i = 0; i < 9; ++i) em(QString::number(i + 1), i % 3, i / 3);
        em(QStringLiteral("BS"), 3, 0);
        if (c.MostrarEnter) em(QStringLiteral("ENTER"), 3, 1);
        if (c.MostrarPonto) em(QStringLiteral("."), 3, 2);
        if (c.MostrarVirgula) em(QStringLiteral(","), 3, 3);
        if (c.MostrarDuploZero) em(QStringLiteral("00"), 0, 3);
        em(QStringLiteral("0"), 1, 3);
    } else {
        // Three columns even when C is 4: the last one is then left to the extras.
        Fluxo f{3};
        auto flui = [&](const QString& k, int vao) {
            TTeclaC t = TeclaPrincipal(k, c.CasasDoModo);
            f.Colocar(t, vao);
            L.Teclas << t;
        };
        for (const char* k : {"7", "8", "9", "4", "5", "6", "1", "2", "3"}) flui(QString::fromLatin1(k), 1);
        if (c.MostrarDuploZero) {
            flui(QStringLiteral("0"), 1);
            flui(QStringLiteral("00"), 1);
            flui(QStringLiteral("BS"), 1);
            if (c.MostrarEnter) flui(QStringLiteral("ENTER"), 3);
        } else if (c.MostrarEnter) {
            flui(QStringLiteral("0"), 1);
            flui(QStringLiteral("BS"), 1);
            flui(QStringLiteral("ENTER"), 1);
        } else {
            flui(QStringLiteral("0"), 2);
            flui(QStringLiteral("BS"), 1);
        }
    }

    // Extra keys.
    int K = 0;
    if (c.PosicaoExtras == peColuna) {
        // Number of extras that go in the last column. On Android BS holds its top cell, so the
        // free ones are those of a hidden Enter, point or comma: with just Enter shown, K is 2.
        // Extras from index K on flow below the main keys.
        K = android ? int(!c.MostrarEnter) + int(!c.MostrarPonto) + int(!c.MostrarVirgula)
                    : L.LinhasPrincipais;
    }
    // Free cells beside the 0 in the Android bottom row, filled before a row is added below:
    // columns 0 and 2, or column 2 alone when 00 is shown.
    int buracos = android && c.PosicaoExtras == peAbaixo ? (c.MostrarDuploZero ? 1 : 2) : 0;
    Fluxo abaixo{C, 0, L.LinhasPrincipais};
    int linhaColuna = 0;
    bool algumAbaixo = false;
    for (int i = 0; i < c.Extras.size(); ++i) {
        const TTeclaExtraC& e = c.Extras[i];
        TTeclaC t;
        t.Chave = e.ChaveEfetiva();
        t.Rotulo = e.Rotulo;
        t.Icone = e.Icone;
        t.Cor = e.Cor;
        t.Habilitada = e.Habilitado;
        t.Chapada = e.Chapada;
        t.IconeADireita = e.IconeADireita;
        t.Acao = e.Acao;
        t.Papel = ptExtra;
        // The span counts for keys flowing below; those in the column or beside the 0 keep a span
        // of 1.
        const int vao = std::clamp(e.Colunas, 1, C);
        if (i < K) {
            if (android)
                while (linhaColuna < 4 && usado[C - 1][linhaColuna]) ++linhaColuna;
            t.Coluna = C - 1;
            t.Linha = linhaColuna;
            if (android && linhaColuna < 4) usado[C - 1][linhaColuna] = true;
            ++linhaColuna;
        } else if (buracos > 0) {
            const int col = (c.MostrarDuploZero || buracos == 1) ? 2 : 0;
            t.Coluna = col;
            t.Linha = 3;
            usado[col][3] = true;
            --buracos;
        } else {
            abaixo.Colocar(t, vao);
            algumAbaixo = true;
        }
        L.Teclas << t;
    }
    // abaixo.lin starts at the first row below whether or not a key lands there, so the flag tells
    // no extra rows from one.
    L.LinhasExtras = algumAbaixo ? abaixo.lin - L.LinhasPrincipais + 1 : 0;

    if (android) {
        for (int lin = 0; lin < 4; ++lin)
            for (int col = 0; col < 4; ++col)
                if (!usado[col][lin]) L.CelulasVazias << QPoint(col, lin);
    }

    // Geometry.
    const int M = Escalar(2);
    const int G = c.Espacamento > 0 ? c.Espacamento : Paleta.RecuoCompacto();
    const int V = c.MostrarVisor ? std::max(Escalar(28), altura / 8) : 0;
    if (c.MostrarVisor) L.Visor = QRect(QPoint(M, M), QPoint(largura - M - 1, M + V - 1));
    const int T = M + (c.MostrarVisor ? V + G : 0);
    const double W = std::max(1.0, double(largura - 2 * M - (C - 1) * G) / C);
    // Rounds from the exact width, so the error does not add up across the row. For width 220, M
    // 2, G 6 and 4 columns, W is 49.5 and columns start at 2, 58, 113 and 169; the last one ends
    // at pixel 217, M away from the edge.
    auto x = [&](int i) { return M + int(i * (W + G) + 0.5); };
    const int N = std::max(1, L.LinhasPrincipais + L.LinhasExtras);
    int H = (altura - 2 * M - (N - 1) * G - (c.MostrarVisor ? V + G : 0)) / N;
    // In a short control the rows keep this minimum and run past the bottom. AlturaTecla comes
    // afterwards and can lower the height, even under the minimum, but not raise it.
    H = std::max(H, Escalar(28));
    if (c.AlturaTecla > 0 && c.AlturaTecla < H) H = c.AlturaTecla;
    auto celula = [&](int col, int lin, int vao) {
        const int top = T + lin * (H + G);
        return QRect(QPoint(x(col), top), QPoint(x(col + vao) - G - 1, top + H - 1));
    };
    for (TTeclaC& t : L.Teclas) t.Area = celula(t.Coluna, t.Linha, t.Vao);
    for (const QPoint& v : L.CelulasVazias) L.Vazios << celula(v.x(), v.y(), 1);
    return L;
}

// ---- own value -------------------------------------------------------------

namespace {
double Inteiro(const QString& s)
{
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    return ok ? double(v) : 0.0;
}
} // namespace

// A comma changes how the digits read. With Casas 2, "1234" without one is 12.34, or 1234 when
// InteirosPrimeiro is on; "125" with the comma at 2 is 12.5, as decimals are divided by the power
// of ten of their own count.
double TValorTecladoC::Valor() const
{
    if (FPosVirgula < 0)
        return FDigitos.isEmpty() ? 0.0 : Inteiro(FDigitos) / (InteirosPrimeiro ? 1.0 : std::pow(10.0, Casas));
    const QString antes = FDigitos.left(FPosVirgula);
    const QString depois = FDigitos.mid(FPosVirgula);
    double v = antes.isEmpty() ? 0.0 : Inteiro(antes);
    if (!depois.isEmpty()) v += Inteiro(depois) / std::pow(10.0, depois.size());
    return v;
}

bool TValorTecladoC::DefinirValor(double v)
{
    const double r = std::fabs(ArredondarCasas(v, Casas));
    // The added half absorbs binary error: 0.29 * 100 comes out just under 29 and would otherwise
    // be cut to 28.
    const double escalado = std::floor(r * std::pow(10.0, Casas) + 0.5);
    QString d = escalado == 0 ? QString() : QString::number(qint64(escalado));
    int virgula = -1;
    if (InteirosPrimeiro && !d.isEmpty()) {
        // Whole units as digits; the decimals after a comma, when there are any.
        const qint64 unidades = qint64(escalado) / qint64(std::pow(10.0, Casas) + 0.5);
        // Padding keeps the zeros right after the comma: with Casas 2, 0.05 is stored as "05" with
        // the comma at 0, and 5.50 as "55" with the comma at 1.
        QString fracao = d.right(Casas).rightJustified(Casas, QLatin1Char('0'));
        while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
        d = unidades == 0 && !fracao.isEmpty() ? QString() : QString::number(unidades);
        if (!fracao.isEmpty()) {
            virgula = int(d.size());
            d += fracao;
        }
    }
    if (d.size() > MaximoDigitos) return false;
    if (d == FDigitos && FPosVirgula == virgula) return false;
    FDigitos = d;
    FPosVirgula = virgula;
    return true;
}

// tecla may hold several digits, such as "00", and is taken or refused whole. Leading zeros are
// dropped before a comma, so "00" on an empty value changes nothing. After the comma Casas is the
// limit: with Casas 2, "12,5" takes "0" but not "00".
bool TValorTecladoC::Digito(const QString& tecla)
{
    QString candidato = FDigitos + tecla;
    if (FPosVirgula < 0) {
        while (candidato.size() > 1 && candidato.startsWith(QLatin1Char('0'))) candidato.remove(0, 1);
        if (candidato == QLatin1String("0")) candidato.clear();
        if (candidato.size() > MaximoDigitos) return false;
    } else if (candidato.size() - FPosVirgula > Casas) {
        return false;
    }
    if (candidato == FDigitos) return false;
    FDigitos = candidato;
    return true;
}

bool TValorTecladoC::Virgula(bool aceita)
{
    if (!aceita || FPosVirgula >= 0) return false;
    FPosVirgula = int(FDigitos.size());
    return true;
}

bool TValorTecladoC::Apagar()
{
    // Undoes typing in reverse: "12,5" becomes "12,", then "12", then "1".
    if (FPosVirgula >= 0 && FDigitos.size() == FPosVirgula) FPosVirgula = -1;
    else if (!FDigitos.isEmpty()) FDigitos.chop(1);
    else return false;
    return true;
}

bool TValorTecladoC::Limpar()
{
    if (FDigitos.isEmpty() && FPosVirgula < 0) return false;
    FDigitos.clear();
    FPosVirgula = -1;
    return true;
}

bool TValorTecladoC::Cortar(int n)
{
    if (FDigitos.size() <= n) return false;
    FDigitos = FDigitos.left(n);
    if (FPosVirgula > FDigitos.size()) FPosVirgula = int(FDigitos.size());
    return true;
}

// Once a comma is placed the decimals are shown as typed, so "12," does not jump to "12,00" while
// the user is still typing.
QString TValorTecladoC::TextoDoVisor(TModoTecladoC modo) const
{
    if (FPosVirgula < 0) {
        if (modo == tnInteiro) return mesalto::FormatFloat(QStringLiteral("#,##0"), Valor());
        if (modo == tnDecimal)
            return mesalto::FormatFloat(QStringLiteral("#,##0.") + QString(Casas, QLatin1Char('0')), Valor());
        return FormatarMoeda(Valor());
    }
    const QString antes = FDigitos.left(FPosVirgula);
    const double inteiro = antes.isEmpty() ? 0.0 : Inteiro(antes);
    QString base;
    if (modo == tnMoeda) {
        base = FormatarMoeda(inteiro);
        // The formatted decimals are cut at the last comma to make room for the typed ones.
        const int sep = int(base.lastIndexOf(QLatin1Char(',')));
        if (sep >= 0) base = base.left(sep);
    } else {
        base = mesalto::FormatFloat(QStringLiteral("#,##0"), inteiro);
    }
    return base + QLatin1Char(',') + FDigitos.mid(FPosVirgula);
}

} // namespace mesalto::controles
