#pragma once
// Sizes a product family is sold in: the in-memory lookup of the active ones
// and the size register (edit row, search list, save and cancel).

#include "cadastro/funcoes.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace mesalto::cardapio {

// The active sizes by name and code, in display order (posicao, code).
class TLookupTamanhos {
public:
    explicit TLookupTamanhos(bd::Conexao& c) : m_c(c) {}
    void Recarregar();
    int Quantidade() const { return int(FCods.size()); }
    // -1 when absent.
    int IndiceDe(int ACod) const;
    // Empty for 0 or less, an absent code or an index without a name.
    QString NomeDe(int ACod) const;
    // 0 outside the list.
    int CodDe(int AIndice) const;
    // Empties both lists, then the head (code 0) when not empty, then every size.
    void Preencher(QStringList& ANomes, QList<int>& ACods, const QString& ACabecalho) const;

private:
    bd::Conexao& m_c;
    QStringList FNomes;
    QList<int> FCods;
};

// The size register's data: the row being edited and the search list.
class TDMTamanho {
public:
    explicit TDMTamanho(bd::Conexao& c);
    static cadastro::DeclaracaoCadastro Declaracao();

    cadastro::ConsultaCadastro& TabTamanho() { return *m_tab; }
    dados::Consulta& QPesquisaTamanho() { return *m_pesquisa; }

    // A new row: its code drawn from the key sequence, inativo false.
    void TamanhoNovo();
    // Edits the list's current size; "Não Existe Informação A Ser Alterada!"
    // on an empty list.
    bool TamanhoAlterar(const dados::ConjuntoDados& lista);
    // The name control the edit form binds (required, no repeated name).
    cadastro::ControleCadastro ControleNome(const QString& texto, std::function<void()> focar = {});
    // Required and duplicate checks, then the save with its history. `lista`
    // (may be null) is refreshed on the saved code.
    bool TamanhoGravar(bool fechar, const QString& textoNome, dados::ConjuntoDados* lista,
                       const std::function<void()>& aoFechar = {}, std::function<void()> focarNome = {});
    // Drops the pending row. The key sequence stays where it is: another
    // workstation may have drawn a key after this one.
    void TamanhoCancelar();

private:
    bd::Conexao& m_c;
    std::unique_ptr<cadastro::ConsultaCadastro> m_tab;
    std::unique_ptr<dados::Consulta> m_pesquisa;
};

// The three items of the price-mode drop-down.
QStringList ModosPrecoMeioMeio();

} // namespace mesalto::cardapio
