/*
 * Ties the edit, list and search windows to a ModuloCadastro and shows them modally for it. The
 * button handlers combine the base window's step with a call to the module, which does the saving,
 * cancelling, inserting and deleting, so the windows themselves hold no data rules.
 * JanelasCadastro keeps track of the edit window while it runs, so that it can be closed or its
 * controls listed from elsewhere. The windows hold the module by reference, so it must outlive
 * them.
 */
#include "cadastro_telas/janelas_cadastro.h"

#include "cadastro_telas/controles_formulario.h"

#include "cadastro/funcoes.h"
#include "cadastro/pesquisa.h"
#include "plataforma/dados/campo.h"

#include <memory>

namespace mesalto::cadastro {

// ---- TFCadastroModulo

TFCadastroModulo::TFCadastroModulo(ModuloCadastro& m, QWidget* pai) : TFCadastroPadrao(pai), m_m(m) {}

void TFCadastroModulo::FormShow()
{
    TFCadastroPadrao::FormShow();
    HabilitaBotoesNavegacao(true);
    NavegacaoHabilitar();
    DSTabelaStateChange();
}

// The true marks the confirming save, where the navigation buttons pass false for the quiet one.
// ListaChamada is the list MostrarCadastro was given.
void TFCadastroModulo::BtnConfirmarClick()
{
    TFCadastroPadrao::BtnConfirmarClick();
    m_m.Gravar(true, ListaChamada);
}

void TFCadastroModulo::BtnCancelarClick()
{
    TFCadastroPadrao::BtnCancelarClick();
    m_m.Cancelar();
}

// A pending change is saved before the window moves; in browse state the
// save does nothing (the mandatory check refuses it silently).
void TFCadastroModulo::BtnPrimeiroClick()
{
    m_m.Gravar(false, ListaChamada);
    TFCadastroPadrao::BtnPrimeiroClick();
}
void TFCadastroModulo::BtnAnteriorClick()
{
    m_m.Gravar(false, ListaChamada);
    TFCadastroPadrao::BtnAnteriorClick();
}
void TFCadastroModulo::BtnProximoClick()
{
    m_m.Gravar(false, ListaChamada);
    TFCadastroPadrao::BtnProximoClick();
}
void TFCadastroModulo::BtnUltimoClick()
{
    m_m.Gravar(false, ListaChamada);
    TFCadastroPadrao::BtnUltimoClick();
}

// ---- TFListaModulo

TFListaModulo::TFListaModulo(ModuloCadastro& m, QWidget* pai) : TFListaPadrao(pai), m_m(m)
{
    // Gives each module's list its own object name: a Modulo of "Clientes" becomes
    // "FListaClientes".
    setObjectName(QStringLiteral("FLista") + m.Declaracao().Modulo);
    Modulo = m.Declaracao().Modulo;
    // The true turns paging on. The pager rewrites this query's SQL, and TFListaPadrao puts it
    // back when the window closes or is destroyed.
    SetLista(&m.Lista(), true);
}

// The page is read again after Novo whatever came of it, while BtnApagarClick reloads just when
// Excluir reports a deletion.
void TFListaModulo::BtnNovoClick()
{
    TFListaPadrao::BtnNovoClick();
    m_m.Novo(Lista());
    RecarregarPagina(m_m.Declaracao().Chave);
}
void TFListaModulo::BtnAlterarClick()
{
    TFListaPadrao::BtnAlterarClick();
    m_m.Alterar(Lista());
}
void TFListaModulo::BtnApagarClick()
{
    TFListaPadrao::BtnApagarClick();
    if (m_m.Excluir(Lista()))
        RecarregarPagina(m_m.Declaracao().Chave);
}
// The code coming from the search is handed on together with the key field's name, so that the
// record is sought in the list behind this window.
void TFListaModulo::BtnPesquisaClick()
{
    TFListaPadrao::BtnPesquisaClick();
    const int codigo = m_m.PesquisaLookup(nullptr);
    if (Lista())
        PesquisaPadrao(m_m.Declaracao().Chave, codigo, *Lista());
}
void TFListaModulo::BtnHistoricoClick()
{
    TFListaPadrao::BtnHistoricoClick();
    m_m.ChamaHistorico(Lista());
}

// ---- TFPesquisaModulo

TFPesquisaModulo::TFPesquisaModulo(ModuloCadastro& m, QWidget* pai) : TFPesquisaPadrao(pai), m_m(m)
{
    setObjectName(QStringLiteral("FPesquisa") + m.Declaracao().Modulo);
    Modulo = m.Declaracao().Modulo;
    CampoCodigo = m.Declaracao().Chave;
    SetPesquisa(&m.Pesquisa());
}

// Passes the search query as the calling list, so the module works from this window's rows and not
// from the main list.
void TFPesquisaModulo::BtnNovoClick()
{
    TFPesquisaPadrao::BtnNovoClick();
    m_m.Novo(Pesquisa());
}
void TFPesquisaModulo::BtnAlterarClick()
{
    TFPesquisaPadrao::BtnAlterarClick();
    m_m.Alterar(Pesquisa());
}

// ---- JanelasCadastro

void JanelasCadastro::MostrarCadastro(ModuloCadastro& m, dados::ConjuntoDados* lista)
{
    // Whatever CriarCadastro returns is owned and deleted here, so it must hand over a new window
    // on each call.
    std::unique_ptr<TFCadastroModulo> f(CriarCadastro ? CriarCadastro(m, Pai) : new TFCadastroModulo(m, Pai));
    // Published before exec(), because FecharCadastro and ControlesCadastro need it while the
    // modal loop is running.
    m_cadastro = f.get();
    f->ListaChamada = lista;
    f->SetTabela(&m.Tabela());
    f->exec();
    m_cadastro = nullptr;
    // Destroyed here rather than at the end of the scope, so the window is gone before
    // LiberaMemoria runs.
    f.reset();
    LiberaMemoria();
}

int JanelasCadastro::MostrarPesquisa(ModuloCadastro& m)
{
    TFPesquisaModulo f(m, Pai);
    if (!TituloPesquisa.isEmpty())
        f.setWindowTitle(TituloPesquisa);
    f.exec();
    const int codigo = f.codigo;
    LiberaMemoria();
    return codigo;
}

// Query, module and code are set before exec(), since showing the dialog runs its filter at once
// with them.
void JanelasCadastro::MostrarHistorico(ModuloCadastro& m, int codigo)
{
    TFHistoricoPadrao f(Pai);
    if (!TituloHistorico.isEmpty())
        f.setWindowTitle(TituloHistorico);
    f.SetHistorico(&m.Historico());
    f.modulo = m.Declaracao().Modulo;
    f.CodigoSelecionado = codigo;
    f.exec();
}

void JanelasCadastro::FecharCadastro(ModuloCadastro&)
{
    if (m_cadastro)
        m_cadastro->Fechar();
}

std::vector<ControleCadastro> JanelasCadastro::ControlesCadastro(ModuloCadastro&)
{
    return ControlesDoFormulario(m_cadastro.data());
}

} // namespace mesalto::cadastro
