#pragma once
// The classic neighbourhood register: the row being edited and the search
// list other screens pick a neighbourhood from. Names are saved normalised
// and checked by their key, as in the V2 editor.

#include "cadastro/funcoes.h"
#include "plataforma/bd/conexao.h"

#include <functional>
#include <memory>

namespace mesalto::entrega {

class TDMBairro {
public:
    explicit TDMBairro(bd::Conexao& c);
    static cadastro::DeclaracaoCadastro Declaracao();

    bd::Conexao& Conexao() const { return m_c; }
    cadastro::ConsultaCadastro& TabBairro() { return *m_tab; }
    dados::Consulta& QPesquisaBairro() { return *m_pesquisa; }

    // A new row, its code drawn from bairro_codbairro_seq.
    void BairroNovo();
    // The list's current neighbourhood in edit; "Não Existe Informação A Ser
    // Alterada!" on an empty list.
    bool BairroAlterar(const dados::ConjuntoDados& lista);
    // Required fields, then the key and fee rules of every neighbourhood
    // screen under the neighbourhood lock, then the save with its history.
    // `lista` (may be null) is refreshed on the saved code.
    bool BairroGravar(bool fechar, const std::vector<cadastro::ControleCadastro>& controles,
                      dados::ConjuntoDados* lista, const std::function<void()>& aoFechar = {},
                      const std::function<void()>& focarNome = {});
    // "Operação Cancelada Com Sucesso!"; the sequence goes back when nobody drew after it.
    void BairroCancelar();
    // Whether changing a neighbourhood asks for the administrator.
    bool SenhaParaAlterar();

private:
    bd::Conexao& m_c;
    std::unique_ptr<cadastro::ConsultaCadastro> m_tab;
    std::unique_ptr<dados::Consulta> m_pesquisa;
};

} // namespace mesalto::entrega
