#pragma once
// An entity's values in SQL: the VALUES rows of INSERT, the SET list of UPDATE
// and the key condition of one entity, each with the values bound as
// parameters (":p_0", ":p_1", ... appended to a ListaParametros; what runs) or
// written as literals (text only, never run).
//
// NULL rules, the same in both forms: an empty or zero Nullable (no value,
// empty text, 0, the null date); an integer 0 on a foreign key of the dialect;
// false with BooleanFalseNull; 0.0 with DoubleZeroNull; an empty text with
// VazioNull; the date or date-time 0 (null, or 30/12/1899 00:00, DataZero); a
// null time. A valid time is always written, so midnight stays 00:00:00. Texts are cut to the
// FormatField size; numbers with a FormatField precision get that many decimals.
//
// The list operations follow the fragment convention: items are appended to
// the text given, separated by ", " (" and " for key conditions), and end with
// one blank; the single-row ValuesInsert wraps its row in parentheses.

#include "orm/entidade.h"
#include "orm/termos.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace mesalto::orm::valores_sql {

// SQL literal of one property value ("null" where a NULL rule applies), or the
// display text for people (decimal comma, "Sim"/"Não", dd/mm/yyyy).
QString FormatarValor(const TqvPropriedade& p, const TqvEntidade& e, bool Pg, bool exibicao);
// The parameter value (invalid QVariant: NULL) and its field type. Image and
// certificate properties give the bytes their column stores
// (ValorDeColunaBinaria, valores.h), not their text.
QVariant ValorParaVariant(const TqvPropriedade& p, const TqvEntidade& e, bool Pg, TFieldType* tipo = nullptr);
// Appends the value as parameter "p_<size of AParams>" (marked Secreto for a
// secret property) and returns ":p_n".
QString AdicionarParametro(const TqvPropriedade& p, const TqvEntidade& e, bool Pg, ListaParametros& AParams);

// Properties that enter INSERT, in declaration order (the same test as the
// insert column list, so values line up with columns).
std::vector<const TqvPropriedade*> PropriedadesInsert(const TqvMetadados& m, bool Pg, bool IgnoreAutoInc);

void ValuesInsert(const TqvMetadados& m, bool Pg, bool IgnoreAutoInc, const TqvEntidade& Item,
                  QString& aValues, ListaParametros* AParams = nullptr);
void ValuesInsert(const TqvMetadados& m, bool Pg, bool IgnoreAutoInc,
                  const std::vector<const TqvEntidade*>& Lista, QString& aValues,
                  ListaParametros* AParams = nullptr);
// Every updatable property, or only the named ones (array order) when aCampos
// is given.
void FieldsUpdate(const TqvMetadados& m, bool Pg, const TqvEntidade& aValue, QString& aFieldsUpdate,
                  ListaParametros* AParams = nullptr, const QStringList* aCampos = nullptr);
void WhereChave(const TqvMetadados& m, bool Pg, const TqvEntidade& aEntity, bool AliasTable,
                QString& aWhereChave, ListaParametros* AParams = nullptr);
// Display text of the property found by name; empty when none.
QString GetValueFromName(const TqvMetadados& m, const TqvEntidade& aEntity, const QString& aNome);

// A text written to a property's column, cut to its declared size. The cut
// is the last guard, never the place a long text first meets its limit (the
// forms stop at the size): each one is written to the error log with the
// table, the column and both lengths, so it is never silent.
QString CortarParaColuna(const TqvPropriedade& p, const QString& texto);

// Text prepared for a literal: cut to `tamanho` characters when above 0,
// then quotes and backslashes doubled (the quote is kept, never a blank).
QString PrepararTexto(const QString& texto, int tamanho);

} // namespace mesalto::orm::valores_sql
