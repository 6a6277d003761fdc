#pragma once
// Product, size, add-on group and CFOP routines. Each controller works on the
// connection it was given; GetDao gives a new data access object of its table
// on that connection. EmpresaId filters only the cloud (MySQL) schema, so it has no
// effect here; writes key on codproduto.

#include "domain/entidades/catalogo.h"
#include "domain/entidades/produto.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <memory>

namespace mesalto::domain {

struct TCClassTribProduto {
    QString Nfe;
    QString Nfce;
};

class TController_Produto {
public:
    explicit TController_Produto(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TProduto>> GetDao();

    // The product, or a new empty one (code 0); never null. A product without
    // a grupo row is not found.
    std::unique_ptr<TProduto> Buscar(int CodProduto, int EmpresaId = 0);
    // False for a text that is not a whole number or is 0, without a query.
    bool Existe(const QString& Texto);
    // The codes of the list that have a product row, in one statement.
    QSet<int> Existentes(const QList<int>& Codigos);
    // codproduto -> trimmed classification codes, for every product of the sale's items.
    QMap<int, TCClassTribProduto> CClassTribDaVenda(int CodVenda);
    // Active variants of a facade, by codtamanho then descricao.
    orm::ListaEntidades<TProduto> ListarVariacoesFachada(int CodProdutoFachada, int EmpresaId = 0);
    void DesvincularFachada(int CodProduto, int EmpresaId = 0);
    void MarcarFachada(int CodProduto, int EmpresaId = 0);
    void VincularFachada(int CodProduto, int CodProdutoFachada, int CodTamanho, int EmpresaId = 0);
    // Nothing when the facade code is 0 or less.
    void DesvincularVariacoesFachada(int CodProdutoFachada, int EmpresaId = 0);
    // Variants of the facade, inactive ones included; 0 for a code of 0 or less.
    int ContarVariacoesFachada(int CodProdutoFachada, int EmpresaId = 0);
    // The product leaves the size-family scheme.
    void GravarDadosFachada(int CodProduto, int EmpresaId = 0);
    void GravarGrupoOpcoes(int CodProduto, int CodGrupoOpcoes, int QtdOpcoes, int EmpresaId = 0);

private:
    bd::Conexao& m_c;
};

class TController_Tamanho {
public:
    explicit TController_Tamanho(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TTamanho>> GetDao();
    // By posicao then codtamanho; inactive sizes only when asked.
    orm::ListaEntidades<TTamanho> Listar(bool IncluirInativos);
    // The size, or a new empty one (code 0).
    std::unique_ptr<TTamanho> Buscar(int CodTamanho);

private:
    bd::Conexao& m_c;
};

class TController_CFOP {
public:
    explicit TController_CFOP(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TCfop>> GetDao();
    // codcfop of the row whose codigo is the (trimmed) number, inserting it
    // when missing. Two terminals asking at once create one row. A text that is
    // not a whole number and has no row throws std::invalid_argument.
    int ObterCodCfop(const QString& Texto);
    // False for 0 without a query; throws std::out_of_range when no such row.
    bool NaoAlteraEstoque(int CodCfop);

private:
    bd::Conexao& m_c;
};

// The add-on groups of products; the structured item builder reads them.
class TController_ProdutoGrupoAdicionais {
public:
    explicit TController_ProdutoGrupoAdicionais(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TProdutoGrupoAdicionais>> GetDao();

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
