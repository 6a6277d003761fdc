#pragma once
// The registration module pattern as one generic piece: a register declares
// its module name, table, key and queries, and gets new, change, delete,
// save, cancel, lookup and search with history; its windows are shown
// through IJanelasCadastro, so the routines run (and are tested) without
// widgets. One data module (the queries, created on first use) per module.

#include "cadastro/funcoes.h"

#include <functional>
#include <memory>

namespace mesalto::cadastro {

struct DeclaracaoModulo : DeclaracaoCadastro {
    QString SqlTabela;      // one row, parameter named like the key
    QString SqlLista;       // every row
    QString SqlPesquisa;    // the search window's rows
    QString SqlLookup;      // key and description
    QString Descricao;      // description column of lookups and history
};

class ModuloCadastro;

// The windows of a module. The program shows its Qt windows; tests record.
class IJanelasCadastro {
public:
    virtual ~IJanelasCadastro() = default;
    // The edit window over `lista` (may be null), modal.
    virtual void MostrarCadastro(ModuloCadastro& m, dados::ConjuntoDados* lista) = 0;
    // The search window, modal; the chosen key (0: none).
    virtual int MostrarPesquisa(ModuloCadastro& m) = 0;
    // The history window for record `codigo`, modal.
    virtual void MostrarHistorico(ModuloCadastro& m, int codigo) = 0;
    // Closes the edit window being shown.
    virtual void FecharCadastro(ModuloCadastro& m) = 0;
    // The edit window's data-aware controls, for the checks.
    virtual std::vector<ControleCadastro> ControlesCadastro(ModuloCadastro& m) = 0;
};

class ModuloCadastro {
public:
    ModuloCadastro(bd::Conexao& c, DeclaracaoModulo d, IJanelasCadastro& janelas);
    ~ModuloCadastro();

    const DeclaracaoModulo& Declaracao() const { return m_d; }
    bd::Conexao& Conexao() const { return m_c; }

    // CriarDM: the queries, created once.
    ConsultaCadastro& Tabela();
    dados::Consulta& Lista();
    dados::Consulta& Pesquisa();
    dados::Consulta& Lookup();
    dados::Consulta& Historico();

    // Appends a row (its key drawn now), runs AoNovo and shows the edit window.
    void Novo(dados::ConjuntoDados* lista);
    // "Não Existe Informação A Ser Alterada!" on an empty list; else the
    // current row in edit and the edit window.
    void Alterar(dados::ConjuntoDados* lista);
    // "Não Existe Informação A Ser Excluída!" on an empty list; asks
    // "Deseja Excluir O Registro Selecionado?"; deletes with history and
    // leaves the list on the row before the deleted one. True when deleted.
    bool Excluir(dados::ConjuntoDados* lista);
    // Mandatory and duplicate checks, then the generic save. With `fechar`
    // the edit window closes and success is announced; without it (the save
    // before a navigation) nothing is shown and the window stays.
    bool Gravar(bool fechar, dados::ConjuntoDados* lista);
    // The generic cancel, then the edit window closes.
    void Cancelar();
    // The history window for the list's current row.
    void ChamaHistorico(dados::ConjuntoDados* lista);
    // Search for a lookup bound to `campo` (may be null): nothing when the
    // field is read-only; otherwise the search window and, for a key above
    // 0, the lookup list refreshed and the field (put in edit) set. Returns
    // the chosen key.
    int PesquisaLookup(dados::Campo* campo);
    // Opens or refreshes the lookup list (ordered by its description unless
    // `ordemPropria`); false when the bound field is read-only (the combo is
    // then disabled).
    bool ListaLookup(const dados::Campo* campo, bool ordemPropria = false);

    // Entity-specific values of a new row.
    std::function<void(ConsultaCadastro&)> AoNovo;

private:
    void abrirTabela(const QVariant& chave);

    bd::Conexao& m_c;
    DeclaracaoModulo m_d;
    IJanelasCadastro& m_janelas;
    std::unique_ptr<ConsultaCadastro> m_tabela;
    std::unique_ptr<dados::Consulta> m_lista, m_pesquisa, m_lookup, m_historico;
};

} // namespace mesalto::cadastro
