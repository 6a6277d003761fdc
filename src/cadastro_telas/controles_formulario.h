#pragma once
// The data-aware controls of an edit form read through their QObject
// properties, in the form's order (depth first, creation order):
//   _01Obrigatorio (bool), _02Titulo (the caption's label, or its text),
//   _04VerificaDuplicado (bool); the bound field as DataSource (the
//   dataset) and DataField (its name); a lookup also has ListSource and
//   KeyField (the list dataset and its key field).
// A widget takes part when it carries _01Obrigatorio. Its text is read from
// plainText (memo), currentText (combo and lookup) or text.

#include "cadastro/funcoes.h"

#include <QObject>
#include <vector>

namespace mesalto::controles {
class TDBEditC;
class TDBLookupComboBoxC;
}

namespace mesalto::cadastro {

std::vector<ControleCadastro> ControlesDoFormulario(const QObject* formulario);

// The checks over a form's controls.
bool VerificaCamposObrigatorios(const dados::ConjuntoDados* tabela, const QObject* formulario);
bool VerificaRegistroExistente(bd::Conexao& c, const QString& tabela, const QString& campoChave,
                               const QString& campoExtra, const dados::ConjuntoDados& ds,
                               const QObject* formulario);

// A key chosen in a search written through a lookup (above 0 only): its
// list refreshed (the record may be new), its bound field (put in edit) set,
// then the key shown. A failure is logged and shown.
void PesquisaPadrao(int codigo, controles::TDBLookupComboBoxC& lookup);
// A value chosen in a search written to an edit's bound field (put in edit).
void PesquisaPadrao(const QString& valor, controles::TDBEditC& edit);

} // namespace mesalto::cadastro
