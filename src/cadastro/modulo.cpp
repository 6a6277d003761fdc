/*
 * Drives one register from its declaration: it opens the record to insert, change or delete, has
 * the window interface show it, and passes saving and cancelling to the shared record routines.
 * The queries are created on first use and then kept, so the edit window and the commands work on
 * the same edit dataset. A command first loads the record by key, then changes its state, then
 * shows the window. The caller's list is separate and supplies the selected key; after a save or
 * deletion it is refreshed and repositioned.
 */
#include "cadastro/modulo.h"

#include "cadastro/historico.h"
#include "plataforma/dados/campo.h"
#include "shell/dialogos.h"
#include "shell/log.h"

namespace mesalto::cadastro {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

ModuloCadastro::ModuloCadastro(bd::Conexao& c, DeclaracaoModulo d, IJanelasCadastro& janelas)
    : m_c(c), m_d(std::move(d)), m_janelas(janelas)
{
}

ModuloCadastro::~ModuloCadastro() = default;

ConsultaCadastro& ModuloCadastro::Tabela()
{
    if (!m_tabela) {
        m_tabela = std::make_unique<ConsultaCadastro>(m_c);
        m_tabela->SetSQL(m_d.SqlTabela);
    }
    return *m_tabela;
}

namespace {
// The SQL is set only at creation, and the query is returned closed; opening it is left to the
// user of the reference.
dados::Consulta& criar(std::unique_ptr<dados::Consulta>& q, bd::Conexao& c, const QString& sql)
{
    if (!q) {
        q = std::make_unique<dados::Consulta>(c);
        q->SetSQL(sql);
    }
    return *q;
}
} // namespace

dados::Consulta& ModuloCadastro::Lista() { return criar(m_lista, m_c, m_d.SqlLista); }
dados::Consulta& ModuloCadastro::Pesquisa() { return criar(m_pesquisa, m_c, m_d.SqlPesquisa); }
dados::Consulta& ModuloCadastro::Lookup() { return criar(m_lookup, m_c, m_d.SqlLookup); }
dados::Consulta& ModuloCadastro::Historico()
{
    return criar(m_historico, m_c, SqlHistorico(m_d.Tabela, m_d.Chave, m_d.Descricao));
}

// The query is closed first so that the new key takes effect on Open and any row left pending by a
// cancelled edit is discarded. SqlTabela must have a parameter named after the key field.
void ModuloCadastro::abrirTabela(const QVariant& chave)
{
    ConsultaCadastro& t = Tabela();
    t.Close();
    t.ParamByName(m_d.Chave, chave);
    t.Open();
}

void ModuloCadastro::Novo(ConjuntoDados* lista)
{
    try {
        abrirTabela(0);
        Tabela().Append();
        // Runs after Append, so the column defaults are already in place and the hook can read or
        // replace them before the window appears.
        if (AoNovo)
            AoNovo(Tabela());
        m_janelas.MostrarCadastro(*this, lista);
    } catch (const std::exception& e) {
        shell::GravarLogErro(m_d.Modulo, m_d.Tabela, QStringLiteral("Novo"), e, 1);
    }
}

void ModuloCadastro::Alterar(ConjuntoDados* lista)
{
    try {
        if (!lista || !lista->Active() || lista->IsEmpty()) {
            shell::ExibirMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"));
            return;
        }
        // The record is read again by key, so the edit starts from the database's values and not
        // from the list's copy.
        abrirTabela(lista->FieldByName(m_d.Chave).Value());
        // The list can still show a row that another user has deleted meanwhile.
        if (Tabela().IsEmpty()) {
            shell::ExibirMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"));
            return;
        }
        Tabela().Edit();
        m_janelas.MostrarCadastro(*this, lista);
    } catch (const std::exception& e) {
        shell::GravarLogErro(m_d.Modulo, m_d.Tabela, QStringLiteral("Alterar"), e, 1);
    }
}

bool ModuloCadastro::Excluir(ConjuntoDados* lista)
{
    try {
        if (!lista || !lista->Active() || lista->IsEmpty()) {
            shell::ExibirMensagem(QStringLiteral("Não Existe Informação A Ser Excluída!"));
            return false;
        }
        if (!shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"),
                                   shell::TTipoAlerta::TASimNao))
            return false;
        abrirTabela(lista->FieldByName(m_d.Chave).Value());
        // A record that is already gone ends here without a message; a refused deletion has had
        // its own from ExcluirRegistro.
        if (Tabela().IsEmpty() || !ExcluirRegistro(m_d, Tabela()))
            return false;
        // The list stands on the row before the deleted one.
        if (lista->RecordCount() <= 1) {
            lista->Refresh();
            return true;
        }
        // The neighbour's key is taken before the refresh, while the deleted row is still in the
        // list. With keys 10, 20 and 30, deleting 20 lands on 10; deleting 10, the first, lands on
        // 20.
        if (lista->RecNo() > 1)
            lista->Prior();
        else
            lista->Next();
        const QVariant anterior = lista->FieldByName(m_d.Chave).Value();
        lista->Refresh();
        lista->Locate(m_d.Chave, anterior);
        return true;
    } catch (const std::exception& e) {
        shell::GravarLogErro(m_d.Modulo, m_d.Tabela, QStringLiteral("Excluir"), QString::fromUtf8(e.what()), 0);
        shell::ExibirMensagem(QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"));
        return false;
    }
}

bool ModuloCadastro::Gravar(bool fechar, ConjuntoDados* lista)
{
    ConsultaCadastro& t = Tabela();
    const std::vector<ControleCadastro> controles = m_janelas.ControlesCadastro(*this);
    // This check also refuses, without a message, a table that is not being edited, so the
    // duplicate search and the save run only on an open edit.
    if (!VerificaCamposObrigatorios(&t, controles))
        return false;
    if (!VerificaRegistroExistente(m_c, m_d.Tabela, m_d.Chave, {}, t, controles))
        return false;
    // The window is closed by the callback only when fechar is set and after the transaction is
    // confirmed, so a failed save leaves it open.
    return cadastro::Gravar(lista, m_d, t, fechar, [this] { m_janelas.FecharCadastro(*this); });
}

void ModuloCadastro::Cancelar()
{
    // The sequence reset reads the drawn key from the pending row, so it has to come before the
    // window closes.
    cadastro::Cancelar(m_d, Tabela());
    m_janelas.FecharCadastro(*this);
}

void ModuloCadastro::ChamaHistorico(ConjuntoDados* lista)
{
    try {
        // Without a selected row the code is 0 and the history window still opens.
        const int codigo = lista && lista->Active() && !lista->IsEmpty()
                               ? int(lista->FieldByName(m_d.Chave).AsInteger())
                               : 0;
        m_janelas.MostrarHistorico(*this, codigo);
    } catch (const std::exception& e) {
        shell::GravarLogErro(m_d.Modulo, m_d.Tabela, QStringLiteral("ChamaHistorico"), e, 1);
    }
}

int ModuloCadastro::PesquisaLookup(dados::Campo* campo)
{
    try {
        if (campo && campo->ReadOnly())
            return 0;
        const int codigo = m_janelas.MostrarPesquisa(*this);
        // Zero or less means nothing was chosen, and the field keeps its value.
        if (codigo <= 0)
            return 0;
        // An open lookup list is reloaded before the field is set, so that a record created during
        // the search can be found in it.
        if (Lookup().Active())
            Lookup().Refresh();
        if (campo) {
            // Only a browsing dataset is put in edit; one already inserting or editing keeps its
            // state.
            if (campo->DataSet().State() == EstadoConjunto::Navegacao)
                campo->DataSet().Edit();
            campo->SetValue(codigo);
        }
        return codigo;
    } catch (const std::exception& e) {
        shell::GravarLogErro(m_d.Modulo, m_d.Tabela, QStringLiteral("Pesquisa"), e, 1);
        return 0;
    }
}

bool ModuloCadastro::ListaLookup(const dados::Campo* campo, bool ordemPropria)
{
    try {
        dados::Consulta& q = Lookup();
        if (q.Active())
            q.Refresh();
        else
            q.Open();
        if (!ordemPropria && !m_d.Descricao.isEmpty())
            q.SetIndexFieldNames(m_d.Descricao);
        // The list is reloaded and sorted even for a read-only field; the result only tells
        // whether a choice may be made. A null field counts as writable.
        return !(campo && campo->ReadOnly());
    } catch (const std::exception& e) {
        shell::GravarLogErro(m_d.Modulo, m_d.Tabela, QStringLiteral("Lista"), e, 1);
        return false;
    }
}

} // namespace mesalto::cadastro
