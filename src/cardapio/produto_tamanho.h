#pragma once
// A new product for one size of a family: the rules of its dialog and the
// copy of the facade's row that gives it the facade's fiscal and other
// settings with its own code, description, group, price and size.

#include "plataforma/bd/conexao.h"

#include <QString>

namespace mesalto::cardapio {

struct TDadosProdutoTamanho {
    QString Descricao;
    int CodGrupo = 0;
    double Preco = 0;
    int CodTamanho = 0;
    QString NomeTamanho;
};

// "cad. #07" for a code above 0 (at least two digits), else empty.
QString RotuloCodigoTamanho(int cod);
// The facade's description with the size name at the end.
QString DescricaoComTamanho(const QString& base, const QString& tamanho);

struct ValidacaoProdutoTamanho {
    bool Ok = true;
    QString Texto;
    double Preco = 0;
};
// "12.50" and "12,50" both read as twelve and a half.
ValidacaoProdutoTamanho ValidarProdutoTamanho(const QString& descricao, bool grupoEscolhido, bool tamanhoEscolhido,
                                              const QString& preco);

class ProductCopier {
public:
    explicit ProductCopier(bd::Conexao& c) : m_c(c) {}
    // The new product's code, or 0 after showing "Não foi possível criar o
    // produto:" with the reason; nothing is left behind on failure.
    int CriarProdutoDoTamanho(int codFachada, const TDadosProdutoTamanho& d);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::cardapio
