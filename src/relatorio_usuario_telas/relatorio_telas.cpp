/*
 * Runs the user reports of one module: listing, searching, creating, changing, deleting and
 * printing them. InstalarDesignerRelatorio registers a callback that builds a short-lived
 * TDesignerRelatorio for each request, and the modal windows receive a reference to that designer.
 * The row under edit lives in m_tabela, which RelatorioNovo or RelatorioAlterar must fill before
 * the edit window runs. RelatorioGravar and RelatorioCancelar then act on that row, guided by
 * m_novo (the report is not yet saved) and m_editor (the window to close). Exceptions caught along
 * the way end in Erro.
 */
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/relatorio_telas_p.h"

#include "cadastro_telas/ligacoes_campos.h"
#include "relatorio_usuario/dialogos.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QApplication>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;
using namespace interno;

// Visible columns come first, in the grid's order, then the dataset's remaining fields in their
// own order, marked not visible. With fields codigo, nome, valor and visible names valor, x, the
// result is valor (visible), codigo, nome; x is skipped because FindField returns null for it.
std::vector<ColunaGrade> ColunasDaGrade(const ConjuntoDados& ds, const QStringList& visiveis)
{
    std::vector<ColunaGrade> v;
    auto por = [&](const dados::Campo& f, bool visivel) {
        QString tipo = f.ClassName();
        // Money columns total and format as decimals.
        if (f.DataType() == dados::TipoCampo::Moeda)
            tipo = QStringLiteral("TFloatField");
        v.push_back({f.FieldName(), f.DisplayLabel(), tipo, visivel, 64,
                     f.IsCurrency() || f.DataType() == dados::TipoCampo::Moeda});
    };
    for (const QString& n : visiveis)
        if (const dados::Campo* f = ds.FindField(n))
            por(*f, true);
    // The comparison ignores case, so a visible name that differs from the field's only in case
    // does not bring the field in a second time as hidden.
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (!visiveis.contains(ds.Field(i).FieldName(), Qt::CaseInsensitive))
            por(ds.Field(i), false);
    return v;
}

// ---- TDesignerRelatorio

TDesignerRelatorio::TDesignerRelatorio(bd::Conexao& c, QString modulo, ConsultaLista lista, std::vector<ColunaGrade> grade)
    : m_c(c), m_dm(c), m_modulo(std::move(modulo)), m_consulta(std::move(lista)), m_grade(std::move(grade)),
      m_lista(std::make_unique<dados::Consulta>(c)), m_pesquisa(std::make_unique<dados::Consulta>(c)),
      m_tabela(std::make_unique<cadastro::ConsultaCadastro>(c))
{
    // Only the text is set here; :modulo needs its value before the query is opened.
    m_lista->SetSQL(QStringLiteral("select codrelatorio, nomerelatorio, orientacao from relatorio "
                                   "where modulo = :modulo order by codrelatorio"));
    cadastro::Rotular(*m_lista, {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
                                {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
                                {QStringLiteral("orientacao"), QStringLiteral("Orientação")}});
    // A second dataset over the same query, so that opening or moving in the search leaves the
    // list's own position alone.
    m_pesquisa->SetSQL(m_lista->SQL());
    cadastro::Rotular(*m_pesquisa, {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
                                   {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
                                   {QStringLiteral("orientacao"), QStringLiteral("Orientação")}});
    m_tabela->SetSQL(QStringLiteral("select codrelatorio, nomerelatorio, modulo, orientacao, tamanhofonte, zebrado, "
                                    "numerorelatorio from relatorio where codrelatorio = :codrelatorio"));
    // The key of a new report is drawn with its columns, not by the append.
    m_tabela->SetPadroesDoBanco(false);
    cadastro::Rotular(*m_tabela, {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
                                 {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
                                 {QStringLiteral("tamanhofonte"), QStringLiteral("Tamanho")}});
    // Both lambdas read Pai when they are called, so a parent assigned after construction still
    // counts. They also capture this, which ties them to this very object: a copy would still
    // point back at the original.
    PedirFiltros = [this](std::vector<FiltroPedido>& f) { return PedirFiltrosRelatorio(f, Pai); };
    Saida = [this](const relatorio::Relatorio& r) { r.visualizar(Pai); };
}

TDesignerRelatorio::~TDesignerRelatorio() = default;

// An ErroRelatorioUsuario is a message meant for the user and is shown without being logged; any
// other exception goes to the error log.
void TDesignerRelatorio::Erro(const QString& rotina, const std::exception& e) const
{
    if (const auto* r = dynamic_cast<const ErroRelatorioUsuario*>(&e)) {
        aviso(r->mensagem());
        return;
    }
    shell::GravarLogErro(kModulo, QStringLiteral("relatorio"), rotina, e, 1);
}

void TDesignerRelatorio::ChamaListaRelatorio()
{
    try {
        TFListaRelatorio f(*this, Pai);
        cadastro::MostrarModal(f);
    } catch (const std::exception& e) {
        Erro(QStringLiteral("ChamaListaRelatorio"), e);
    }
}

void TDesignerRelatorio::PesquisaRelatorio(ConjuntoDados* lista)
{
    // Stays 0 when the window fails with an exception, and the test after the block then leaves
    // the caller's list where it was.
    int codigo = 0;
    try {
        TFPesquisaRelatorio f(*this, Pai);
        f.ListaChamada = lista;
        cadastro::MostrarModal(f);
        // Taken out of the window before it is destroyed at the end of the block, since the list
        // is positioned only afterwards.
        codigo = f.codigo;
    } catch (const std::exception& e) {
        Erro(QStringLiteral("PesquisaRelatorio"), e);
    }
    cadastro::LiberaMemoria();
    if (lista && codigo > 0)
        cadastro::PesquisaPadrao(QStringLiteral("codrelatorio"), codigo, *lista);
}

void TDesignerRelatorio::abrirTabela(int cod)
{
    // Closed first so that the next Open runs with the new key instead of keeping the previous
    // report's row.
    m_tabela->Close();
    m_tabela->ParamByName(QStringLiteral("codrelatorio"), cod);
    m_tabela->Open();
}

void TDesignerRelatorio::RelatorioNovo(ConjuntoDados* lista)
{
    try {
        // Yields the new report's code from the module and grid columns before the window opens;
        // the report row itself is only appended in m_tabela and waits there for RelatorioGravar.
        const int cod = m_dm.RelatorioNovo(m_modulo, m_grade);
        abrirTabela(0);
        m_tabela->Append();
        // The initial values come from a default-constructed DadosRelatorio, so changing the
        // defaults there changes them here too.
        const DadosRelatorio padrao;
        m_tabela->FieldByName(QStringLiteral("codrelatorio")).SetValue(cod);
        m_tabela->FieldByName(QStringLiteral("modulo")).SetValue(m_modulo);
        m_tabela->FieldByName(QStringLiteral("orientacao")).SetValue(padrao.orientacao);
        m_tabela->FieldByName(QStringLiteral("tamanhofonte")).SetValue(padrao.tamanhofonte);
        m_tabela->FieldByName(QStringLiteral("zebrado")).SetValue(padrao.zebrado);
        m_novo = true;
        TFCadastroRelatorio f(*this, Pai);
        // Points at a window on the stack, so it is valid only while exec runs; it is cleared on
        // the normal path and in the handler alike, or it would dangle.
        m_editor = &f;
        f.ListaChamada = lista;
        f.exec();
        m_editor = nullptr;
    } catch (const std::exception& e) {
        m_editor = nullptr;
        Erro(QStringLiteral("RelatorioNovo"), e);
    }
}

void TDesignerRelatorio::RelatorioAlterar(ConjuntoDados* lista)
{
    try {
        if (!lista || !lista->Active() || lista->IsEmpty()) {
            aviso(QStringLiteral("Não Existe Informação A Ser Alterada!"));
            return;
        }
        const int cod = int(lista->FieldByName(QStringLiteral("codrelatorio")).AsInteger());
        // The result is not tested: a refusal arrives as an exception, which skips the edit window
        // and is reported by Erro.
        m_dm.VerificarAlteravel(cod);
        abrirTabela(cod);
        m_tabela->Edit();
        m_novo = false;
        TFCadastroRelatorio f(*this, Pai);
        m_editor = &f;
        f.ListaChamada = lista;
        f.exec();
        m_editor = nullptr;
    } catch (const std::exception& e) {
        m_editor = nullptr;
        Erro(QStringLiteral("RelatorioAlterar"), e);
    }
}

void TDesignerRelatorio::RelatorioExcluir(ConjuntoDados* lista)
{
    try {
        if (!lista || !lista->Active() || lista->IsEmpty()) {
            aviso(QStringLiteral("Não Existe Informação A Ser Excluída!"));
            return;
        }
        const int cod = int(lista->FieldByName(QStringLiteral("codrelatorio")).AsInteger());
        // Checked before the question, so the user is not asked to confirm a deletion that would
        // be refused.
        m_dm.VerificarAlteravel(cod);
        if (!shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), shell::TTipoAlerta::TASimNao))
            return;
        m_dm.RelatorioExcluir(cod);
        lista->Refresh();
    } catch (const std::exception& e) {
        Erro(QStringLiteral("RelatorioExcluir"), e);
    }
}

bool TDesignerRelatorio::RelatorioGravar(ConjuntoDados* lista, QWidget* janela)
{
    cadastro::ConsultaCadastro& t = *m_tabela;
    if (!cadastro::VerificaCamposObrigatorios(&t, janela))
        return false;
    try {
        if (t.FieldByName(QStringLiteral("tamanhofonte")).AsInteger() <= 0)
            throw ErroRelatorioUsuario(QStringLiteral("Fonte Não Informada"));
        // An existing report is checked again here, because its edit window may have been open for
        // some time since RelatorioAlterar checked it.
        if (!m_novo)
            m_dm.VerificarAlteravel(int(t.FieldByName(QStringLiteral("codrelatorio")).AsInteger()));
    } catch (const std::exception& e) {
        Erro(QStringLiteral("RelatorioGravar"), e);
        return false;
    }
    QDialog* editor = m_editor;
    // The callback closes the edit window; with no editor the cast of a null pointer gives null
    // and nothing happens.
    const bool ok = cadastro::Gravar(lista, declaracao(), t, true, [editor] {
        if (auto* f = dynamic_cast<cadastro::TFCadastroPadrao*>(editor))
            f->Fechar();
    });
    // Cleared only on success: after a failed save, cancelling still treats the report as new and
    // undoes it, while after a good one cancelling must not remove it.
    if (ok)
        m_novo = false;
    return ok;
}

void TDesignerRelatorio::RelatorioCancelar()
{
    try {
        // Read before Cancel, which discards an appended row together with its code.
        const int cod = int(m_tabela->FieldByName(QStringLiteral("codrelatorio")).AsInteger());
        m_tabela->Cancel();
        // The new report's columns and children go and its key comes back.
        m_dm.RelatorioCancelar(cod, m_novo);
        m_novo = false;
        aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    } catch (const std::exception& e) {
        Erro(QStringLiteral("RelatorioCancelar"), e);
    }
    // Outside the try block, so the window closes even when cancelling failed and the error was
    // reported.
    if (auto* f = dynamic_cast<cadastro::TFCadastroPadrao*>(m_editor))
        f->Fechar();
}

void TDesignerRelatorio::ImprimirRelatorio(int cod)
{
    try {
        if (cod <= 0) {
            aviso(QStringLiteral("Não Existe Relatório Para Ser Impresso!"));
            return;
        }
        auto montado = MontarRelatorio(m_dm, cod, m_consulta, PedirFiltros, RazaoSocial ? RazaoSocial() : QString());
        // An empty result means there is nothing to output, and the method ends without a message.
        if (montado)
            Saida(montado->relatorio);
    } catch (const std::exception& e) {
        Erro(QStringLiteral("ImprimirRelatorio"), e);
    }
}

// The callback keeps references to the connection and the services, so both must outlive it.
void InstalarDesignerRelatorio(bd::Conexao& c)
{
    TServicosRelatorio& s = InstalarServicosRelatorio(c);
    s.AbrirListaRelatorio = [&c, &s](const QString& modulo, const ConsultaLista& lista,
                                     const cadastro::GradeImpressao& grade) {
        // A grid without a dataset gives an empty column list instead of dereferencing null. The
        // designer is local: it lasts until the modal list returns, and its parent and company
        // name must be set before that call.
        TDesignerRelatorio d(c, modulo, lista, grade.Dados ? ColunasDaGrade(*grade.Dados, grade.Colunas)
                                                           : std::vector<ColunaGrade>{});
        d.Pai = QApplication::activeWindow();
        d.RazaoSocial = s.RazaoSocial;
        d.ChamaListaRelatorio();
    };
}

} // namespace mesalto::relatorio_usuario
