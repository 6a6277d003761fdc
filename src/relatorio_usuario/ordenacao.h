#pragma once
// Saved orderings of a module's list and their fields. The name is unique
// across modules; fields are added only to a saved ordering, one per column,
// from the visible columns of the calling grid.

#include "relatorio_usuario/modelo.h"

namespace mesalto::relatorio_usuario {

struct Ordenacao {
    int codordenacao = 0;
    QString modulo, nomeordenacao;
    bool posicionainiciolista = false;
};

struct CampoOrdenacao {
    int codordenacaocampo = 0;
    int codordenacao = 0;
    QString campo, caption;
    bool decrescente = false;
    int posicao = 0;
};

// A column the chooser offers: visible grid columns with a field, by title.
struct ColunaEscolha {
    QString campo, caption;
};
std::vector<ColunaEscolha> MontarCamposGrid(const std::vector<ColunaGrade>& grade);

class TDMOrdenacao {
public:
    explicit TDMOrdenacao(bd::Conexao& c);

    std::vector<Ordenacao> Lista(const QString& modulo) const;
    std::vector<CampoOrdenacao> Campos(int codordenacao) const;
    // Inserts (key 0) or updates; ErroRelatorioUsuario for an empty name or
    // one another ordering of any module has (upper case).
    int Gravar(const Ordenacao& o);
    // Refused with "Não Foi Possível Excluir o Registro Selecionado!" while
    // the ordering has fields; nothing is written then.
    void Excluir(int codordenacao);

    // The column must be one of `escolha`, not already in the ordering, and
    // the ordering must be saved. New fields go after the highest position.
    int GravarCampo(CampoOrdenacao c, const std::vector<ColunaEscolha>& escolha);
    void ExcluirCampo(int codordenacaocampo);
    void SubirCampo(int codordenacaocampo);
    void DescerCampo(int codordenacaocampo);

    // " campo DESC, outro": the sort keys of the ordering.
    QString Ordem(int codordenacao) const;

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::relatorio_usuario
