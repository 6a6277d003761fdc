/*
 * Builds the texts of the column menu and keeps the marks of its searchable value list. The list
 * works on line numbers, which TipoDaLinha and ValorDaLinha translate for painting and clicks.
 * Carregar must come first, since it fills the parallel lists the rest index into. Buscar then
 * narrows FAchados, and Resultado turns the marks into one flag per loaded value.
 */
#include "controles/grid/menu_coluna_regras.h"

#include "plataforma/nucleo/formatador.h"

namespace mesalto::controles {

int TDadosMenuColunaC::Total() const
{
    int n = 0;
    for (const auto& v : Valores)
        n += v.Quantidade;
    return n;
}

QString TDadosMenuColunaC::TextoDaQuantidade(int n) const
{
    // Zero takes the plural too: with the default names, 0 gives "0 registros".
    if (n == 1)
        return QStringLiteral("1 ") + NomeRegistro;
    return FormatFloat(QStringLiteral("#,##0"), n) + QLatin1Char(' ') + NomeRegistros;
}

QString TextoDeInfoDoMenu(TTipoFiltroC tipo, int casas, int valores)
{
    // casas only matters for tfDecimal and valores only for tfTexto.
    switch (tipo) {
    case tfTexto:
        return valores == 1 ? QStringLiteral("1 valor") : FormatFloat(QStringLiteral("#,##0"), valores) + QStringLiteral(" valores");
    case tfInteiro: return QStringLiteral("número inteiro");
    case tfDecimal: return casas == 1 ? QStringLiteral("número, 1 casa") : QStringLiteral("número, %1 casas").arg(casas);
    case tfData: return QStringLiteral("data");
    case tfLogico: return QStringLiteral("sim ou não");
    }
    return {};
}

QString TextoOrdemCrescente(TTipoFiltroC tipo)
{
    return tipo == tfInteiro || tipo == tfDecimal ? QStringLiteral("1 a 9")
           : tipo == tfData                       ? QStringLiteral("Mais antiga")
                                                  : QStringLiteral("A a Z");
}

QString TextoOrdemDecrescente(TTipoFiltroC tipo)
{
    return tipo == tfInteiro || tipo == tfDecimal ? QStringLiteral("9 a 1")
           : tipo == tfData                       ? QStringLiteral("Mais recente")
                                                  : QStringLiteral("Z a A");
}

void TRegrasListaValoresC::Carregar(const QList<TValorFiltroC>& valores, const QList<bool>& marcados)
{
    FValores = valores;
    FComparaveis.clear();
    FMarcados.clear();
    for (int i = 0; i < valores.size(); ++i) {
        FComparaveis << TextoComparavel(valores[i].Texto);
        // Values beyond the end of marcados start marked, so an empty list marks everything.
        FMarcados << (i < marcados.size() ? marcados[i] : true);
    }
    FBusca.clear();
    FSomar = false;
    FAchados.clear();
    for (int i = 0; i < valores.size(); ++i)
        FAchados << i;
    FMarcadosBusca = QList<bool>(FAchados.size(), true);
}

bool TRegrasListaValoresC::Buscar(const QString& texto)
{
    const QString b = TextoComparavel(texto);
    // Texts with the same comparable form count as the same search, so the marks made under it
    // survive.
    if (b == FBusca)
        return false;
    FBusca = b;
    FAchados.clear();
    for (int i = 0; i < FValores.size(); ++i)
        if (b.isEmpty() || FComparaveis[i].contains(b))
            FAchados << i;
    // A changed search starts with every match marked. Marks made under the previous search are
    // dropped, while FMarcados and FSomar stay as they were.
    FMarcadosBusca = QList<bool>(FAchados.size(), true);
    return true;
}

TTipoLinhaListaC TRegrasListaValoresC::TipoDaLinha(int linha) const
{
    if (linha <= 0)
        return tlTodos;
    return linha <= FAchados.size() ? tlValor : tlSomar;
}

int TRegrasListaValoresC::ValorDaLinha(int linha) const
{
    return linha >= 1 && linha <= FAchados.size() ? FAchados[linha - 1] : -1;
}

bool TRegrasListaValoresC::MarcaDaLinha(int linha) const
{
    switch (TipoDaLinha(linha)) {
    case tlTodos: return EstadoDoTodos() == 2;
    case tlSomar: return FSomar;
    case tlValor: return Buscando() ? FMarcadosBusca[linha - 1] : FMarcados[FAchados[linha - 1]];
    }
    return false;
}

int TRegrasListaValoresC::EstadoDoTodos() const
{
    if (FAchados.isEmpty())
        return 0;
    int n = 0;
    for (int l = 1; l <= FAchados.size(); ++l)
        n += MarcaDaLinha(l) ? 1 : 0;
    return n == 0 ? 0 : n == FAchados.size() ? 2 : 1;
}

int TRegrasListaValoresC::QuantidadeDosAchados() const
{
    int n = 0;
    for (int i : FAchados)
        n += FValores[i].Quantidade;
    return n;
}

void TRegrasListaValoresC::Clicar(int linha)
{
    switch (TipoDaLinha(linha)) {
    case tlTodos: {
        // A partly marked list becomes fully marked; only a full one is cleared.
        const bool marcar = EstadoDoTodos() != 2;
        for (int l = 0; l < FAchados.size(); ++l) {
            if (Buscando())
                FMarcadosBusca[l] = marcar;
            else
                FMarcados[FAchados[l]] = marcar;
        }
        break;
    }
    case tlValor:
        if (Buscando())
            FMarcadosBusca[linha - 1] = !FMarcadosBusca[linha - 1];
        else
            FMarcados[FAchados[linha - 1]] = !FMarcados[FAchados[linha - 1]];
        break;
    case tlSomar: FSomar = !FSomar; break;
    }
}

QList<bool> TRegrasListaValoresC::Resultado() const
{
    if (!Buscando())
        return FMarcados;
    QList<bool> r(FValores.size(), false);
    // FSomar decides whether the marks from before the search join in. With A and B marked earlier
    // and a search that finds and marks C, the result is A, B and C with FSomar, and C alone
    // without it.
    for (int i = 0; i < FValores.size(); ++i)
        r[i] = FSomar && FMarcados[i];
    for (int l = 0; l < FAchados.size(); ++l)
        if (FMarcadosBusca[l])
            r[FAchados[l]] = true;
    return r;
}

bool TRegrasListaValoresC::AlgumMarcado() const
{
    for (bool b : Resultado())
        if (b)
            return true;
    return false;
}

// Keeps the order of FValores, so key i belongs to flag i of Resultado.
QStringList TRegrasListaValoresC::Chaves() const
{
    QStringList r;
    for (const auto& v : FValores)
        r << v.Chave;
    return r;
}

} // namespace mesalto::controles
