#pragma once
// Per-employee layout of the list and search windows (grid columns, font,
// ordering, last saved ordering) and the saved orderings of a module.

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace mesalto::cadastro {

// What the layout routines need of a grid on the form.
class IGradeConfiguravel {
public:
    virtual ~IGradeConfiguravel() = default;
    virtual QString Nome() const = 0;
    // The grid's own column text and its reader (false: text not understood).
    virtual QString LayoutAtual() const = 0;
    virtual bool AplicarLayout(const QString& texto) = 0;
    virtual int TamanhoFonte() const = 0;
    virtual void SetTamanhoFonte(int pontos) = 0;
    virtual bool Negrito() const = 0;
    virtual void SetNegrito(bool negrito) = 0;
    // The dataset shown (nullptr: the grid is skipped).
    virtual dados::ConjuntoDados* Dados() const = 0;
    // Clears the ordering marks of the column titles.
    virtual void LimparTitulos() {}
    // A saved ordering ("campo" names in order) applied by the grid itself,
    // e.g. on the database through a pager, on the first or the last row.
    // False: not handled, the dataset is sorted in memory.
    virtual bool OrdenarPor(const std::vector<std::pair<QString, bool>>& campos, bool posicionarNoInicio)
    {
        (void)campos;
        (void)posicionarNoInicio;
        return false;
    }
};

// Stores, in one transaction, the form's row (employee, form name, last
// ordering) and one row per grid with a dataset. Failures are logged
// ("funcoes", "SalvaConfiguracaoFormulario") and shown.
void SalvaConfiguracaoFormulario(bd::Conexao& c, int codfuncionario, const QString& formulario,
                                 const std::vector<IGradeConfiguravel*>& grades, int ultimaOrdenacao);

// Restores what was stored. Without a row nothing changes and
// `ultimaOrdenacao` keeps its value. A stored sort is applied only when it is
// exactly one field name of the dataset; a `lista` the grid cannot read is
// ignored and logged.
void CarregaConfiguracaoFormulario(bd::Conexao& c, int codfuncionario, const QString& formulario,
                                   const std::vector<IGradeConfiguravel*>& grades, int& ultimaOrdenacao);

// Query of a module's saved orderings (parameter :modulo).
QString SqlListaOrdenacao();

// Applies saved ordering `codordenacao` to the grid's dataset: titles
// cleared, sort text from its fields in `posicao` order, cursor on the first
// (posicionarNoInicio) or last row, `ultimaOrdenacao` set. Key 0 or less
// does nothing; an ordering without fields stops after clearing the titles.
// Returns true when a sort was applied.
bool AplicarOrdenacao(bd::Conexao& c, int codordenacao, bool posicionarNoInicio, IGradeConfiguravel& grade,
                      int& ultimaOrdenacao);

// Reopens `ordenacoes` (SqlListaOrdenacao) for `modulo`; with
// `ultimaOrdenacao` > 0 applies that ordering (its row's
// posicionainiciolista) and returns its key for the lookup; otherwise 0 (the
// lookup is cleared).
int CarregarOrdenacao(bd::Conexao& c, const QString& modulo, dados::Consulta& ordenacoes,
                      IGradeConfiguravel& grade, int& ultimaOrdenacao);

// The filterable columns of a grid, built in memory: fields campo, caption
// and tipo (field class name), one row per visible column in order.
void MontarCamposPesquisa(const dados::ConjuntoDados& origem, const QStringList& colunasVisiveis,
                          dados::ConjuntoDados& destino);

} // namespace mesalto::cadastro
