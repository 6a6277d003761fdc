#pragma once
// The column menu's rules as plain code: what the grid tells the menu about
// one column, the texts the menu shows, and the value list's marks and search
// (marks made while searching live apart until the menu filters).

#include "controles/grid/filtro_coluna.h"

#include <QList>
#include <QString>
#include <memory>

namespace mesalto::controles {

struct TDadosMenuColunaC {
    QString Chave;
    QString Titulo;
    TTipoFiltroC Tipo = tfTexto;
    int Casas = 0;
    bool Milhar = false;
    bool Chips = false;
    QList<TValorFiltroC> Valores;
    std::unique_ptr<TFiltroColunaC> Filtro;  // a copy of the column's filter, or none
    bool PodeOrdenar = false;
    QString NomeRegistro = QStringLiteral("registro");
    QString NomeRegistros = QStringLiteral("registros");

    int Total() const;
    // "1 pedido", "1.234 pedidos".
    QString TextoDaQuantidade(int n) const;
};

// "1 valor", "1.234 valores", "número inteiro", "número, 2 casas", "data", "sim ou não".
QString TextoDeInfoDoMenu(TTipoFiltroC tipo, int casas, int valores);
// The two sort buttons' captions.
QString TextoOrdemCrescente(TTipoFiltroC tipo);
QString TextoOrdemDecrescente(TTipoFiltroC tipo);

enum TTipoLinhaListaC { tlTodos, tlValor, tlSomar };

class TRegrasListaValoresC {
public:
    void Carregar(const QList<TValorFiltroC>& valores, const QList<bool>& marcados);
    // Comparable text contains the search; true when the search changed.
    bool Buscar(const QString& texto);
    bool Buscando() const { return !FBusca.isEmpty(); }
    int QuantasLinhas() const { return int(FAchados.size()) + 1 + (Buscando() ? 1 : 0); }
    TTipoLinhaListaC TipoDaLinha(int linha) const;
    // Index into the values of a value line; −1 otherwise.
    int ValorDaLinha(int linha) const;
    bool MarcaDaLinha(int linha) const;
    // 0 none marked (or none found), 1 some, 2 all of the found values.
    int EstadoDoTodos() const;
    int QuantidadeDosAchados() const;
    void Clicar(int linha);
    bool Somar() const { return FSomar; }
    QList<bool> Resultado() const;
    bool AlgumMarcado() const;
    int Achados() const { return int(FAchados.size()); }
    int Total() const { return int(FValores.size()); }
    const QList<TValorFiltroC>& Valores() const { return FValores; }
    QStringList Chaves() const;

private:
    QList<TValorFiltroC> FValores;
    QStringList FComparaveis;
    QList<bool> FMarcados;
    QString FBusca;
    QList<int> FAchados;
    QList<bool> FMarcadosBusca;
    bool FSomar = false;
};

} // namespace mesalto::controles
