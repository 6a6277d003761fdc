#pragma once
// Printing a user report: the list window's query (SQL and parameter values
// as it ran) wrapped by the dataset layer with the report's filters as bound
// conditions on its result columns, the sort keys applied in memory, and the
// page built on the portrait or landscape template of the report layer.

#include "plataforma/dados/consulta.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorio_usuario/modelo.h"

#include <QSize>
#include <functional>
#include <memory>

namespace mesalto::relatorio_usuario {

// Row height in report units (1/96 inch) for a font size.
double AlturaLinhaRelatorio(int tamanhoFonte);
// Report units to millimetres.
double UnidadesEmMm(double unidades);

// Alignment and number format of a value or total from the stored texts.
void FormatarMemoRelatorio(relatorio::ObjetoRelatorio& o, const QString& alinhamento, const QString& formato);

// The expression of a calculated column: each "caption" (any case) of a
// visible numeric column becomes its field in `conjunto`; the footer form
// sums over `bandaMestre`. ErroRelatorioUsuario naming the column when a
// quoted caption is unknown or the formula does not parse.
QString ConverterFormulaRelatorio(const CampoRelatorio& coluna, const std::vector<CampoRelatorio>& numericas,
                                  bool rodape, const QString& conjunto = QStringLiteral("DSImprimeRelatorio"),
                                  const QString& bandaMestre = QStringLiteral("MasterData1"));

// The filter dialog's size for n filters (40 px each): height 4 + 40n + 85
// while below 650, else the design height with room for the scroll bar.
QSize TamanhoFiltroRelatorio(int filtros);

// The list query as the list window ran it.
struct ConsultaLista {
    QString sql;
    std::vector<std::pair<QString, QVariant>> parametros;
};

// A filter with the value the operator typed (text as typed).
struct FiltroPedido {
    FiltroRelatorio filtro;
    QString valor;
};

// Bound conditions for the filters on the result columns `colunas` (lower
// case names). Empty values add nothing. ErroRelatorioUsuario for a column
// not in the result, an operator outside the kind's table, letters in a
// number or an impossible date.
std::vector<dados::CondicaoExtra> CondicoesFiltro(const std::vector<FiltroPedido>& filtros,
                                                  const QStringList& colunas);

// " campo DESC, outro" as the dataset's in-memory sort takes it.
QString OrdemRelatorio(const std::vector<OrdenacaoRelatorio>& ordenacoes);

// The two page templates (JSON of the report layer).
QByteArray ModeloPagina(bool paisagem);

// A report ready to preview, print or save.
struct RelatorioMontado {
    std::unique_ptr<dados::Consulta> linhas;
    std::unique_ptr<dados::ConjuntoDados> emitente;
    relatorio::Relatorio relatorio;
};

// Builds the report `cod` over the list query. `pedirFiltros` gets the
// filters with their defaults and returns false when the operator cancels
// (then nullptr). ErroRelatorioUsuario for the refusals above and for a
// missing report; database errors pass through.
std::unique_ptr<RelatorioMontado> MontarRelatorio(TDMRelatorio& dm, int cod, const ConsultaLista& lista,
                                                  const std::function<bool(std::vector<FiltroPedido>&)>& pedirFiltros,
                                                  const QString& razaoSocial = {});

// Where a list's columns go on a band `largura` mm wide, for a type of
// `tamanho` points: from 2 units in with 2 between, at their widths (1/96
// inch), while they fit; otherwise the widths and the type shrink together,
// down to a legible floor, and past it the columns go on as many lines of
// the band as they need, as large as those lines allow. No column runs past
// the band.
struct LugarColuna {
    double x = 0, largura = 0; // mm in the band
    int linha = 0;             // line of the band, from 0
};
struct DisposicaoColunas {
    std::vector<LugarColuna> colunas;
    double tamanho = 0; // points
    int linhas = 1;
};
// The smallest type a list shrinks to: of its own size, never under 6 pt.
double TamanhoMinimoColunas(double tamanho);
DisposicaoColunas DisporColunas(const std::vector<double>& largurasUnidades, double largura, double tamanho);

// The grid print: the grid's visible columns on the chosen orientation, the
// title "Relatório de <modulo>", shaded rows and "Filtro Aplicado:" when a
// search or filter text is given.
struct ColunaImpressao {
    QString campo, titulo;
    double largura = 64; // pixels
    bool moeda = false;
    QString mascara{};   // number or date mask of the value (MascaraDoCampo)
};
// The grid's columns at their widths (pixels as report units) and in the
// grid's font, fitted to the page by DisporColunas; money prints
// "R$ 1.234,50", other amounts as the grid shows them.
relatorio::Relatorio MontarGrade(dados::ConjuntoDados& ds, const std::vector<ColunaImpressao>& colunas,
                                 const QString& modulo, const QString& pesquisa, const QString& filtro,
                                 bool paisagem, const QString& razaoSocial, int tamanhoFonte = 8,
                                 const QString& familiaFonte = {});

// The mask a printed value takes to read as the field shows it: its
// DisplayFormat, "R$ #,##0.00" for money, "#,##0.00" for other fractional
// amounts; none for the rest.
QString MascaraDoCampo(const dados::Campo& f);

} // namespace mesalto::relatorio_usuario
