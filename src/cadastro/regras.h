#pragma once
// Plain rules of the register windows (edit, list, search, history), kept
// apart from the widgets: what the buttons show, the status bar and the texts
// of the search and ordering.

#include "plataforma/dados/conjunto.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mesalto::cadastro {

// Bottom bar of an edit window for the state of its edit query and the
// position in the list that opened it (nullptr: opened without a list).
struct EstadoBotoesCadastro {
    bool CancelarVisivel = false;
    bool SairVisivel = true;
    bool ConfirmarHabilitado = false;
    bool Primeiro = false, Anterior = false, Proximo = false, Ultimo = false;
};
EstadoBotoesCadastro BotoesCadastro(dados::EstadoConjunto estado, const dados::ConjuntoDados* lista);

// Navigation buttons by position alone (inserting aside).
void NavegacaoHabilitar(const dados::ConjuntoDados* lista, EstadoBotoesCadastro& b);

// Field names of a sort text ("nome DESC, codigo"): " DESC", " ASC" (any
// case) and blanks removed, split at ","; empty pieces dropped.
QStringList CamposDaOrdenacao(const QString& textoOrdenacao);

// Panel 2 of a list window's status bar: "Ordenação :  " and the label of
// the sorted field when no saved ordering is in force and the list is sorted;
// otherwise `atual` unchanged.
QString TextoStatusOrdenacao(const dados::ConjuntoDados& ds, int codigoUltimaOrdenacao,
                             const QString& atual);
// Panel 2 of a list paged on the database: the same text from the pager's
// ordering ("tabela.campo ASC"), matched by the fields' origins. Only an
// ordering with a direction names a field: the pager's default ordering of a
// first opening is not one the operator chose.
QString TextoStatusOrdenacaoPaginada(const dados::ConjuntoDados& ds, const QString& campoOrdenacao,
                                     int codigoUltimaOrdenacao, const QString& atual);
// Panel 1: "Registros : " and the count.
QString TextoStatusRegistros(const dados::ConjuntoDados& ds);

// The label of a search window's simple page: the display labels of the
// sort fields that are fields of the dataset, joined by ", ".
QString RotuloPesquisaSimples(const dados::ConjuntoDados& ds);

// One field of a saved ordering.
struct CampoOrdenacao {
    QString Campo;
    bool Decrescente = false;
};
// The dataset sort text of a saved ordering: " nome DESC , codigo".
QString TextoOrdenacaoSalva(const std::vector<CampoOrdenacao>& campos);

// Terms of an advanced search: cut at "*", blanks and control characters;
// "|...|" keeps blanks inside a term ("||" inside stands for "|"). Empty
// terms dropped, a term equal to the previous one dropped.
QStringList TermosPesquisaAvancada(const QString& texto);

} // namespace mesalto::cadastro

namespace mesalto::cadastro {

// A column of a list grid as the column editor ("Alterar Coluna") sees it.
struct ColunaGrade {
    QString Campo;
    QString Titulo;
    bool Visivel = true;
};
// One line of the editor: a caption and whether it is ticked.
struct ItemEditarLista {
    QString Titulo;
    bool Marcado = false;
};
// The columns offered: those whose caption differs from their field name
// (a bare field name is a technical column), ticked when visible.
std::vector<ItemEditarLista> ItensEditarLista(const std::vector<ColunaGrade>& colunas);
// Every column whose caption equals an item's caption takes its tick.
void AplicarEditarLista(std::vector<ColunaGrade>& colunas, const std::vector<ItemEditarLista>& itens);
// "Restaurar Padrão": one column per field; visible when its label differs
// from its name and the field is visible, hidden otherwise.
std::vector<ColunaGrade> ColunasPadrao(const dados::ConjuntoDados& ds);
// The font size typed in the editor; 0 when it is not a positive number.
int LerTamanhoFonte(const QString& texto);

} // namespace mesalto::cadastro
