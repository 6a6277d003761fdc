#pragma once
// Reading many records of one open query into entities: each property's
// column, its flags and how its cells are read, settled once per result.
// Cells of rows as the server sent them are converted straight from the
// result's text where the pair of property type and column type allows it;
// every other cell goes through SetValorDoCampo. Either way the entity ends up
// exactly as SetValorDoCampo would leave it.

#include "orm/acesso_consulta.h"
#include "orm/valores.h"

#include <vector>

namespace mesalto::orm {

class PlanoLeitura {
public:
    // The properties of `m` whose column (GetNomeResultado, case ignored) the
    // open query has; the others are left alone.
    PlanoLeitura(const TqvMetadados& m, bool Pg, const Consulta& q);

    // The query's current record into the entity. Conversion failures throw
    // as SetValorDoCampo does.
    void preencher(const Consulta& q, TqvEntidade& e);

    // How a column is read: Geral through SetValorDoCampo, the others straight
    // from the result (N... into a Nullable of that type).
    enum class Leitor : unsigned char {
        Geral,
        Inteiro, Int64, Real, Moeda, Booleano, Texto, DataHora, Data, Hora,
        NInteiro, NInt64, NReal, NMoeda, NBooleano, NTexto, NDataHora, NData, NHora,
    };

private:
    struct Coluna {
        const TqvPropriedade* prop;
        int indice;
        unsigned oid;
        Leitor leitor;
        FlagsCampo flags;
        CampoDataset campo; // reused by the general way
    };
    static bool direto(const bd::Resultado& r, int linha, const Coluna& c, TqvEntidade& e);
    static void geral(const Consulta& q, const bd::Resultado* r, int linha, Coluna& c, TqvEntidade& e);

    std::vector<Coluna> m_colunas;
};

} // namespace mesalto::orm
