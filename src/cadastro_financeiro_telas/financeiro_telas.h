#pragma once
// The finance registers' windows on the module pattern: cost centres,
// standard entries, the chart of accounts, banks, cities and payment methods. Rows are created and changed
// from the search windows (no list, history or delete); the account lookups
// also serve other forms.

#include "cadastro_telas/janelas_cadastro.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace mesalto::controles {
class TDBComboBoxC;
class TDBDateEditC;
class TDBEditC;
class TDBLookupComboBoxC;
class TDBMemoC;
} // namespace mesalto::controles

namespace mesalto::cadastro_financeiro {

class TCadastrosFinanceiros;

// An edit window of a finance register: its controls placed by position,
// each bound to a column of the module's edit query.
class TFCadastroFinanceiro : public cadastro::TFCadastroModulo {
    Q_OBJECT
public:
    TFCadastroFinanceiro(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, const QString& titulo, int largura,
                         int altura, QWidget* pai = nullptr);

    // Controls by field name.
    QWidget* Controle(const QString& campo) const { return m_controles.value(campo); }

protected:
    controles::TDBEditC* Edicao(const QString& campo, const QString& titulo, int x, int y, int largura,
                                bool obrigatorio = false, bool duplicado = false, bool numeros = false);
    controles::TDBDateEditC* Data(const QString& campo, const QString& titulo, int x, int y, bool obrigatorio = false);
    controles::TDBComboBoxC* Combo(const QString& campo, const QString& titulo, const QStringList& itens, int x, int y,
                                   int largura);
    controles::TDBLookupComboBoxC* Lookup(const QString& campo, const QString& titulo, dados::ConjuntoDados& lista,
                                          const QString& chave, const QString& descricao, int x, int y, int largura,
                                          bool obrigatorio = false);
    controles::TDBMemoC* Memo(const QString& campo, const QString& titulo, int x, int y, int largura, int altura);
    QCheckBox* Marcacao(const QString& campo, const QString& titulo, int x, int y, int largura = 200);
    // The magnifier beside a lookup: the register's search, the key chosen set.
    QToolButton* Lupa(controles::TDBLookupComboBoxC* combo, std::function<int()> pesquisa);
    // largura < 0: the title's own width.
    QLabel* Rotulo(const QString& texto, int x, int y, int largura = -1);
    // Where the next controls go (the upper panel unless a page is set).
    QWidget* Alvo() const { return m_alvo ? m_alvo : PainelSuperior; }
    void SetAlvo(QWidget* w) { m_alvo = w; }

    void FormShow() override;

    TCadastrosFinanceiros& m_r;
    QMap<QString, QWidget*> m_controles;

private:
    QWidget* m_alvo = nullptr;
};

class TFCadastroCentro_de_Custo : public TFCadastroFinanceiro {
    Q_OBJECT
public:
    TFCadastroCentro_de_Custo(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
};

class TFCadastroLancamento_Padrao : public TFCadastroFinanceiro {
    Q_OBJECT
public:
    TFCadastroLancamento_Padrao(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
};

class TFCadastroPlano_de_Contas : public TFCadastroFinanceiro {
    Q_OBJECT
public:
    TFCadastroPlano_de_Contas(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
    QComboBox* cbTipo = nullptr;
    controles::TDBComboBoxC* cbNatureza = nullptr;
    controles::TDBEditC* edNat = nullptr;

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;
};

class TFCadastroBanco : public TFCadastroFinanceiro {
    Q_OBJECT
public:
    TFCadastroBanco(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
    QCheckBox *ckTipoBoleto = nullptr, *ckBloqueado = nullptr;
    // The twelve boleto controls required only with "Tipo Boleto"; in browse
    // state nothing changes.
    void AtualizaObrigatoriosBanco();
    // The controls flagged required now, by label.
    QStringList Obrigatorios() const;

protected:
    void FormShow() override;
};

class TFCadastroCidade : public TFCadastroFinanceiro {
    Q_OBJECT
public:
    TFCadastroCidade(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;

private:
    int m_chaveOriginal = 0;
};

class TFCadastroForma_Pagamento : public TFCadastroFinanceiro {
    Q_OBJECT
public:
    TFCadastroForma_Pagamento(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
    QCheckBox *ckCartao = nullptr, *ckCheque = nullptr, *ckContasReceber = nullptr, *ckContasPagar = nullptr,
              *ckVendaSemCadastro = nullptr;
    QComboBox* cbTipoMovimentacao = nullptr;

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;

private:
    void regraCheque();
};

class TCadastrosFinanceiros {
public:
    explicit TCadastrosFinanceiros(bd::Conexao& c, QWidget* pai = nullptr);
    ~TCadastrosFinanceiros();

    bd::Conexao& Conexao() const { return m_c; }
    cadastro::ModuloCadastro& Centro_de_Custo() { return *m_centro; }
    cadastro::ModuloCadastro& Lancamento_Padrao() { return *m_lancamento; }
    cadastro::ModuloCadastro& Plano_de_Contas() { return *m_plano; }
    cadastro::ModuloCadastro& Banco() { return *m_banco; }
    cadastro::ModuloCadastro& Cidade() { return *m_cidade; }
    cadastro::ModuloCadastro& Forma_Pagamento() { return *m_forma; }

    // The search windows (the chosen key; 0: none). From a lookup, the
    // field is set and its list refreshed.
    int PesquisaCentro_de_Custo(dados::Campo* campo = nullptr);
    int PesquisaLancamento_Padrao(dados::Campo* campo = nullptr);
    int PesquisaPlano_de_Contas(dados::Campo* campo = nullptr);
    int PesquisaBanco(dados::Campo* campo = nullptr);
    int PesquisaCidade(dados::Campo* campo = nullptr);
    // The chosen method's key; 0 when none or not positive.
    int PesquisaForma_Pagamento();

    // Lookup lists, ordered by description: every account, banks, bank
    // accounts (of one bank with FiltraBanco), cost centres.
    dados::Consulta& ListaPlano_de_Contas() { return *m_contas; }
    dados::Consulta& ListaBanco() { return *m_bancos; }
    dados::Consulta& ListaBanco_Conta() { return *m_contasBanco; }
    dados::Consulta& ListaCentro_de_Custo() { return m_centro->Lookup(); }
    dados::Consulta& ListaLancamento_Padrao() { return m_lancamento->Lookup(); }
    // Cities as "<name> - <UF>", by name and then state.
    dados::Consulta& ListaCidade() { return *m_cidades; }
    void AtualizarListas();
    // Only the accounts of bank `codbanco` in ListaBanco_Conta (bound).
    void FiltraBanco(int codbanco);

private:
    bd::Conexao& m_c;
    std::map<QString, std::unique_ptr<cadastro::JanelasCadastro>> m_janelas;
    std::unique_ptr<cadastro::ModuloCadastro> m_centro, m_lancamento, m_plano, m_banco, m_cidade, m_forma;
    std::unique_ptr<dados::Consulta> m_contas, m_bancos, m_contasBanco, m_cidades;
};

// The chart-of-accounts search behind the settings form's account boxes:
// an account of the other kind is refused with a message.
void InstalarCadastrosFinanceiros();

} // namespace mesalto::cadastro_financeiro
