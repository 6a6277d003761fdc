#pragma once
// The framework's reading and writing for code that holds an entity only as a
// TqvEntidade& with its TqvMetadados and runs on a bd::Conexao instead of a
// TqvDAO<T>. PostgreSQL only. The statements are TqvSQL's, the values bound
// with valores_sql's NULL rules, the reading is the record mapping of
// mapeamento.h and the value rules of valores.h; nothing here writes SQL of
// its own beyond gluing those texts.

#include "orm/metadados.h"
#include "orm/termos.h"
#include "orm/valores.h"
#include "plataforma/bd/conexao.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mesalto::orm::acesso_generico {

// Pairs each property of `m` once with the column of `r` named its
// GetNomeResultado (case ignored), then fills entities from rows with
// SetValorDoCampo: a NULL leaves number, date and byte properties as they
// are, texts become empty, Booleans false; image columns give Base64 text,
// certificate columns single-byte text; properties without a column are not
// touched. `r` must outlive the map.
class MapaResultado {
public:
    MapaResultado(const TqvMetadados& m, const bd::Resultado& r);
    // Conversion failures throw ErroConversao.
    void Preencher(int linha, TqvEntidade& e) const;

private:
    struct Par {
        const TqvPropriedade* prop;
        int coluna;
        FlagsCampo flags;
        QString nome;
        TipoColuna tipo;
    };
    const bd::Resultado& m_r;
    std::vector<Par> m_pares;
};

// "SELECT " select list " FROM " table alias [joins] of TqvSQL; with
// `propriedades` not empty, only the properties of those declared names (case
// ignored), in declaration order.
QString Select(const TqvMetadados& m, const QStringList& propriedades = {});

// A statement with its values as ":p_n" parameters.
struct Comando {
    QString sql;
    ListaParametros params;
};

// INSERT of every insert column (auto-increment ones too: the key goes in as
// the entity holds it; see GerarPKPg).
Comando InsertItem(const TqvMetadados& m, const TqvEntidade& e);
// UPDATE of every updatable column of the row selected by the key; an empty
// sql when the entity has no updatable column. ErroOrm without a key.
Comando Update(const TqvMetadados& m, const TqvEntidade& e);
// DELETE of the row selected by the key. ErroOrm without a key.
Comando DeleteItem(const TqvMetadados& m, const TqvEntidade& e);

// When the entity's first integer PostgreSQL key is 0, stores the next value
// of its column's sequence in it and answers true; false when the key was
// given or the column has no sequence (the key stays 0).
bool GerarPKPg(bd::Conexao& c, const TqvMetadados& m, TqvEntidade& e);

// Runs a statement written with ":p_n" markers (or any ":name" markers) with
// its parameter list.
bd::Resultado Executar(bd::Conexao& c, const QString& sql, const ListaParametros& params);

} // namespace mesalto::orm::acesso_generico
