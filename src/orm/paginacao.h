#pragma once
// TPaginacao: pages a list query on the database.
//
// The list's own SQL is kept once (SqlOriginal) and every opening wraps it:
//   select * from (<sql>) as _pag [where <search>] order by _pag."col" ASC
//   limit :mesalto_itens offset (:mesalto_pagina - 1) * :mesalto_itens
// Search words are always bound as parameters; ordering only names a column
// the query returned (chosen by its Origin) with ASC or DESC. The record
// count runs the same wrapped query (search included, ordering and limit
// left out) with the list's own parameter values.
// The page rules (figures, texts, button numbers, operators, search words)
// are free functions below, so screens and tests use them without a query.

#include "plataforma/bd/parametros.h"
#include "plataforma/dados/campo.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace mesalto::dados {
class Consulta;
}

namespace mesalto::orm {

enum class GrupoPaginacao { Texto, Numero, Data, Logico, Outro };
GrupoPaginacao grupoPaginacao(dados::TipoCampo t);
// "Contém", "Igual" for text; the six comparisons for numbers and dates;
// none for the others (the operator combo is then disabled).
QStringList operadoresPaginacao(dados::TipoCampo t);

// Rows per page: the limit combo's text when it is a positive number, else
// the default, else 25.
int itensPorPagina(const QString& textoLimit, int padrao);

struct FigurasPagina {
    int totalRegistros = 0;
    int paginaAtual = 1;
    int paginaTotal = 0;
    int registroInicial = 0;
    int registroFinal = 0;
    QString textoRegistros; // "Mostrando de 1 até 25 de 101 registros"
    QString textoPagina;    // "Pagina 1 / 5"
};
// An empty result reads "Mostrando de 0 até 0 de 0 registros".
FigurasPagina figurasPagina(int totalRegistros, int paginaAtual, int itensPorPagina);

// Numbers of the five page buttons (0 or less: an empty, disabled button).
std::array<int, 5> paginasDosBotoes(int paginaAtual, int paginaTotal);

// Words of a search: split at '*' and blanks; "|two words|" keeps its blank.
QStringList palavrasPesquisa(const QString& texto);
// A column title without the grid's sort arrows " ↓" and " ↑".
QString semSetasOrdenacao(QString rotulo);

// A visible field of the list, as the search and ordering see it.
struct CampoPaginacao {
    QString nome;   // column of the result
    QString rotulo; // display label
    QString origem; // "tabela.coluna" (the name when the column has none)
    dados::TipoCampo tipo = dados::TipoCampo::Texto;
};

struct CondicaoPesquisa {
    QString sql;          // empty: no condition
    bd::Parametros valores;
};
// The condition for a typed search over the wrapped columns (_pag."col").
// campoPesquisar: "Todos" or a field's label; operador: empty or one of the
// operators of that field. Words that do not fit a field's kind add nothing.
CondicaoPesquisa condicaoPesquisa(const std::vector<CampoPaginacao>& campos, const QString& campoPesquisar,
                                  const QString& operador, const QString& texto);

class TPaginacao : public QObject {
    Q_OBJECT
public:
    explicit TPaginacao(QObject* pai = nullptr);

    void SetQuery(dados::Consulta* q) { m_query = q; }
    dados::Consulta* Query() const { return m_query; }

    // Called after the SQL is restored, to set the list's parameters; and at
    // the end of every opening.
    std::function<void()> PreencherParametros;
    std::function<void()> DepoisAbrirLista;

    QString SqlOriginal;
    QString CampoPesquisar = QStringLiteral("Todos");
    QString OperadorPesquisa;
    QString TextoPesquisar;
    // A field's origin, optionally + " ASC" / " DESC"; several separated by ",".
    QString CampoOrdenacao;
    QString TextoCampoOrdenado;
    QString FundoEdtPesquisa;
    int ItensPorPaginaDefault = 0;
    // Text of the rows-per-page choice; empty when the screen has none.
    QString TextoLimit;
    int PaginaAtual = 1;
    // One-shot defaults, applied at the next opening and then cleared.
    QString CampoPesquisaPadrao, OperadorPadrao, OrdenacaoPadrao;

    int ItensPorPagina() const { return itensPorPagina(TextoLimit, ItensPorPaginaDefault); }
    const FigurasPagina& Figuras() const { return m_figuras; }
    int TotalRegistros() const { return m_figuras.totalRegistros; }
    int PaginaTotal() const { return m_figuras.paginaTotal; }
    QString TextoTotalRegistros() const { return m_figuras.textoRegistros; }
    QString TextoTotalPagina() const { return m_figuras.textoPagina; }
    std::array<int, 5> Botoes() const { return paginasDosBotoes(m_figuras.paginaAtual, m_figuras.paginaTotal); }

    // "Todos" and the labels of the visible fields (arrows removed).
    QStringList ItensCampoPesquisa() const;
    // Operators offered for the chosen field (empty: the combo is disabled).
    const QStringList& OperadoresDisponiveis() const { return m_operadores; }

    // Field chosen: clears the search text and the operator, fills the
    // operators of its kind and picks the first.
    void EscolherCampo(const QString& rotulo);
    // Operator chosen: clears the search text; "Entre" sets the range cue.
    void EscolherOperador(const QString& operador);

    // Opens the query for the current page, search and ordering. Database
    // errors reach the caller.
    void AbrirLista();
    void AdicionaPesquisa(const QString& texto);
    void Ir_Primeira();
    void Ir_Anterior();
    void Ir_Proxima();
    void Ir_Ultima();
    void IrPara(int pagina);
    void MudarLimite(const QString& textoLimit);
    // Title click of a grid: orders by the field's origin, page 1.
    void Ordenar(const QString& origem, bool descendente, const QString& rotulo);
    void RestoreSqlQuery();

    // SQL sent by the last opening (list, count), for tests and diagnostics.
    const QString& UltimoSqlLista() const { return m_sqlLista; }
    const QString& UltimoSqlContagem() const { return m_sqlContagem; }

signals:
    void Aberta();

private:
    void lerCampos();
    void aplicarPadroes();
    const CampoPaginacao* campoPorRotulo(const QString& rotulo) const;
    const CampoPaginacao* campoPorOrigem(const QString& origem) const;

    dados::Consulta* m_query = nullptr;
    std::vector<CampoPaginacao> m_campos;
    QStringList m_operadores;
    FigurasPagina m_figuras;
    QString m_sqlLista, m_sqlContagem;
};

} // namespace mesalto::orm
