#pragma once
// The report designer of a list window: the list of the module's reports,
// the report editor with its pages of columns, filters and orderings, and
// the editors of a calculated column, a filter and an ordering. Columns and
// children are written as each is changed; the report row (with its
// history) when the editor is confirmed; a cancelled new report leaves
// nothing and gives its key back.

#include "cadastro/funcoes.h"
#include "cadastro_telas/cadastro_padrao.h"
#include "cadastro_telas/lista_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "relatorio_usuario/impressao.h"
#include "relatorio_usuario/servicos.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace mesalto::controles {
class TDBEditC;
class TDBGridC;
} // namespace mesalto::controles

namespace mesalto::relatorio_usuario {

// What the designer works on: the module, its list query as it ran and its
// grid's columns; and how a built report leaves.
class TDesignerRelatorio {
public:
    TDesignerRelatorio(bd::Conexao& c, QString modulo, ConsultaLista lista, std::vector<ColunaGrade> grade);
    ~TDesignerRelatorio();

    bd::Conexao& Conexao() const { return m_c; }
    TDMRelatorio& DM() { return m_dm; }
    const QString& Modulo() const { return m_modulo; }
    const std::vector<ColunaGrade>& Grade() const { return m_grade; }
    QWidget* Pai = nullptr;

    std::function<bool(std::vector<FiltroPedido>&)> PedirFiltros;
    std::function<void(const relatorio::Relatorio&)> Saida;
    std::function<QString()> RazaoSocial;

    // The module's reports (QListaRelatorio) and the edited one (TabRelatorio).
    dados::Consulta& Lista() { return *m_lista; }
    cadastro::ConsultaCadastro& Tabela() { return *m_tabela; }

    // Shows the list window, modal.
    void ChamaListaRelatorio();
    // The search window over the module's reports; the list then stands on the chosen one.
    void PesquisaRelatorio(dados::ConjuntoDados* lista);
    // QPesquisaRelatorio.
    dados::Consulta& Pesquisa() { return *m_pesquisa; }
    void RelatorioNovo(dados::ConjuntoDados* lista);
    void RelatorioAlterar(dados::ConjuntoDados* lista);
    void RelatorioExcluir(dados::ConjuntoDados* lista);
    // Checks, history and row; the editor closes.
    bool RelatorioGravar(dados::ConjuntoDados* lista, QWidget* janela);
    void RelatorioCancelar();
    // "Não Existe Relatório Para Ser Impresso!" for key 0.
    void ImprimirRelatorio(int codrelatorio);

    // Reported to the operator: a refused operation or a database failure.
    void Erro(const QString& rotina, const std::exception& e) const;

private:
    void abrirTabela(int cod);
    bd::Conexao& m_c;
    TDMRelatorio m_dm;
    QString m_modulo;
    ConsultaLista m_consulta;
    std::vector<ColunaGrade> m_grade;
    std::unique_ptr<dados::Consulta> m_lista, m_pesquisa;
    std::unique_ptr<cadastro::ConsultaCadastro> m_tabela;
    QDialog* m_editor = nullptr;
    bool m_novo = false;
};

// "Lista Relatório".
class TFListaRelatorio : public cadastro::TFListaPadrao {
    Q_OBJECT
public:
    explicit TFListaRelatorio(TDesignerRelatorio& d, QWidget* pai = nullptr);
    QString ModuloRelatorio;

protected:
    void FormShow() override;
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    void BtnApagarClick() override;
    void BtnPesquisaClick() override;
    void BtnRelatorioClick() override;

private:
    TDesignerRelatorio& m_d;
};

// "Pesquisa Relatório": its print button prints the chosen report.
class TFPesquisaRelatorio : public cadastro::TFPesquisaPadrao {
    Q_OBJECT
public:
    explicit TFPesquisaRelatorio(TDesignerRelatorio& d, QWidget* pai = nullptr);
    QString ModuloRelatorio;
    void BtnImprimirClick() override;

protected:
    void BtnNovoClick() override;
    void BtnAlterarClick() override;

private:
    TDesignerRelatorio& m_d;
};

// "Cadastro Relatório".
class TFCadastroRelatorio : public cadastro::TFCadastroPadrao {
    Q_OBJECT
public:
    TFCadastroRelatorio(TDesignerRelatorio& d, QWidget* pai = nullptr);
    ~TFCadastroRelatorio() override;

    controles::TDBEditC *DBEditC1 = nullptr, *DBEditC2 = nullptr, *DBEditC4 = nullptr;
    QRadioButton *rbRetrato = nullptr, *rbPaisagem = nullptr;
    QCheckBox* DBCheckBox1 = nullptr;
    QTabWidget* PageControl = nullptr;
    controles::TDBGridC *DGListaCampo = nullptr, *DGListaFiltro = nullptr, *DGListaOrdenacao = nullptr;
    QLineEdit* DBEditC3 = nullptr; // width of the current column
    QCheckBox* DbcTotalizar = nullptr;
    QComboBox *DbrFormatacao = nullptr, *DBRAlinhamento = nullptr;
    QToolButton *BtnNovoCampo = nullptr, *BtnAlterarCampo = nullptr, *BtnApagarCampo = nullptr,
                *BtnSubirCampo = nullptr, *BtnDescerCampo = nullptr;
    QToolButton *BtnNovoFiltro = nullptr, *BtnAlterarFiltro = nullptr, *BtnApagarFiltro = nullptr;
    QToolButton *BtnNovoOrdenacao = nullptr, *BtnAlterarOrdenacao = nullptr, *BtnApagar = nullptr,
                *BtnSubirOrdenacao = nullptr, *BtnDescerOrdenacao = nullptr;
    QMenu* PopupMenuCampos = nullptr;

    dados::Consulta& TabCampo() { return *m_campos; }
    dados::Consulta& ListaFiltro() { return *m_filtros; }
    dados::Consulta& ListaOrdenacao() { return *m_ordenacoes; }
    int Codigo() const;

    // Popup items of the column grid.
    void DesmarcarTodos1Click();
    void MarcarTodos1Click();
    void ExclurNoMarcados1Click();
    void CamposExcluidos1Click();

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;

private:
    void DSTabCampoDataChange();
    void alterarCampo();
    void reabrir(dados::Consulta& q, const QString& chave, const QVariant& posicionar = {});
    void novoCampo(bool alterar);
    void novoFiltro(bool alterar);
    void novaOrdenacao(bool alterar);
    template <class F>
    void tentar(const QString& rotina, F f);

    TDesignerRelatorio& m_d;
    std::unique_ptr<dados::Consulta> m_campos, m_filtros, m_ordenacoes;
    bool m_mostrando = false;
};

// "Cadastro Campo": a calculated column.
class TFCadastroCampoCalculado : public cadastro::TFCadastroBasicoPadrao {
    Q_OBJECT
public:
    TFCadastroCampoCalculado(TDMRelatorio& dm, CampoRelatorio campo, QWidget* pai = nullptr);
    QLineEdit* DBEditC1 = nullptr;
    QComboBox* DBLookupComboBoxC1 = nullptr;
    QToolButton* btnAdicionarXXX = nullptr;
    QPlainTextEdit* DBMemoC1 = nullptr;
    bool Gravado = false;
    void btnAdicionarXXXClick();

protected:
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;

private:
    TDMRelatorio& m_dm;
    CampoRelatorio m_campo;
};

// "Cadastro Filtro": a column, its operator and default value.
class TFCadastroFiltro : public cadastro::TFCadastroBasicoPadrao {
    Q_OBJECT
public:
    TFCadastroFiltro(TDMRelatorio& dm, FiltroRelatorio filtro, QWidget* pai = nullptr);
    QComboBox* DBLookupComboBoxC1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QComboBox *CBInteiro = nullptr, *cbString = nullptr, *cbDate = nullptr;
    QLineEdit *edtInteiro = nullptr, *edtString = nullptr, *edtDate = nullptr;
    bool Gravado = false;
    // The kind of the chosen column.
    QString TipoAtual() const;

protected:
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DBLookupComboBoxC1_OnChange();
    QComboBox* operadores() const;
    QLineEdit* valor() const;
    TDMRelatorio& m_dm;
    FiltroRelatorio m_filtro;
    std::vector<CampoRelatorio> m_colunas;
};

// "Ordenação": a visible column of the report, ascending or descending.
class TFCadastroOrdenacaoRelatorio : public cadastro::TFCadastroBasicoPadrao {
    Q_OBJECT
public:
    TFCadastroOrdenacaoRelatorio(TDMRelatorio& dm, OrdenacaoRelatorio o, QWidget* pai = nullptr);
    QComboBox* DBLookupComboBoxC1 = nullptr;
    QCheckBox* DBCheckBox1 = nullptr;
    bool Gravado = false;

protected:
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;

private:
    TDMRelatorio& m_dm;
    OrdenacaoRelatorio m_o;
};

// The columns a new report takes from a list grid: every field, visible as the grid shows it.
std::vector<ColunaGrade> ColunasDaGrade(const dados::ConjuntoDados& ds, const QStringList& visiveis);

// The report services with the designer's list window behind the report button.
void InstalarDesignerRelatorio(bd::Conexao& c);

} // namespace mesalto::relatorio_usuario
