#pragma once
// Property value access: how the SQL layers, the record mapping and JSON read
// and write one property of an entity. Values travel as QVariant; an invalid
// QVariant is Null (also for an empty Nullable).

#include "orm/campo_dataset.h"
#include "orm/metadados.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mesalto::orm {

// Date text read by fixed positions, first form that gives a valid date:
// "yyyy?mm?dd?hh?nn?ss", "yyyy?mm?dd", "dd?mm?yyyy?hh?nn?ss", "dd?mm?yyyy"
// (any separator, so ISO "T" text too; fractions and zones are not read).
// Text that fits none gives the date-time 0 (an invalid QDateTime).
QDateTime LerTextoData(const QString& texto);

// Boolean from text: false for "", "0", "false", "f", "n", "nao" (any case,
// surrounding blanks ignored); true for anything else.
bool TextoParaBooleano(const QString& texto);

// The property's value; for a Nullable its inner value or Null. For a TBlob
// its bytes; nested objects and lists give Null. A null instance gives Null.
QVariant ObterValor(const TqvPropriedade& prop, const TqvEntidade* instancia);
// The Nullable's own variant (Null when it has no value).
QVariant NullableParaVariant(const TqvPropriedade& prop, const TqvEntidade& instancia);
// A Nullable with no value, an empty text, an integer 0 or a floating 0
// (dates included). A Boolean false is not empty. False for non-Nullables.
bool NullableVazio(const TqvPropriedade& prop, const TqvEntidade& instancia);
bool IsNuloOuVazio(const TqvPropriedade& prop, const TqvEntidade& instancia);
// Stores a variant into a Nullable property (Null clears).
void VariantParaNullable(const TqvPropriedade& prop, TqvEntidade& instancia, const QVariant& valor);

// Flags of one column, computed once by a caller that reads many records.
struct FlagsCampo {
    bool nullable = false;
    bool fotoBytea = false;
    bool pfx = false;
    bool cifrado = false;
    static FlagsCampo De(const TqvPropriedade& prop, bool Pg) {
        return {prop.IsNullable(), prop.IsFotoBytea(), prop.IsPfx(Pg), prop.IsCifrado()};
    }
};

// A String property marked Cifrado is stored encrypted through the hooks of
// orm/cifrador.h (CifrarSegredoOrm, AbrirSegredoOrm).
//
// The same for a statement written by hand on a secret column: the value to
// bind, and the clear text of what was read (unchanged while nothing is
// installed, and for empty values). `linha` is the row's key as text (empty
// for a config row, which `coluna` names whole): a value is bound to its row.
QString SelarSegredoDaColuna(const QString& texto, const QString& coluna, const QString& linha);
QString AbrirSegredoDaColuna(const QString& armazenado, const QString& coluna, const QString& linha);
// The row's key of `e` as its secrets are bound to it (its PostgreSQL key as text).
QString LinhaDoSegredo(const TqvEntidade& e);
// Opens the Cifrado properties of an entity whose row was just read (they
// hold the stored form until then): called once the whole row is set, so the
// row's key is known.
void AbrirSegredosDaEntidade(TqvEntidade& e);

// Sets the property from the column's current value (image columns give
// their Base64 text, certificate columns their bytes as Latin-1 text).
// Conversion failures throw ErroConversao.
void SetValorDoCampo(bool Pg, const CampoDataset& campo, const TqvPropriedade& prop,
                     TqvEntidade& instancia);
void SetValorDoCampo(const FlagsCampo& flags, const CampoDataset& campo, const TqvPropriedade& prop,
                     TqvEntidade& instancia);

// What an image or certificate column stores for the value its property
// holds, the reverse of SetValorDoCampo's reading, so that reading gives back
// what was written: FotoBytea text gives the bytes its Base64 decodes to
// (characters outside the alphabet skipped; NULL when the text is empty); the
// dialect's PfxPg/PfxMy text gives its characters as bytes, one byte each
// (Latin-1); a Cifrado text its sealed form (CifrarSegredoOrm), bound to the
// row of `linha` (the entity written: a secret is written with its row only,
// and a row whose key is not known yet is refused with ErroOrm). NULL stays
// NULL; other properties and values that are not text come back unchanged.
// Every value the framework binds or writes into a record passes here.
QVariant ValorDeColunaBinaria(const TqvPropriedade& prop, bool Pg, const QVariant& valor,
                              const TqvEntidade* linha = nullptr);

// Sets the property from a variant (spreadsheet cell, JSON value). Any
// failure throws ErroOrm "Erro no SetValue() da propriedade [Name]\r\n<cause>".
void SetValorDoVariant(const TqvPropriedade& prop, const QVariant& valor, TqvEntidade& instancia);

} // namespace mesalto::orm
