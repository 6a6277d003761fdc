#pragma once
// The ABC-curve, period, ranking and profit report dialogs of the classic
// menus. Each binds the data module's routines; messages go through the
// shell's dialogs and the save dialog through the data module's asker.

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace mesalto::bd { class Conexao; }
namespace mesalto::controles { class TDBLookupComboBoxC; }
namespace mesalto::relatorio { class Relatorio; }

namespace mesalto::relatorios {

class TDMRelatorioRest;
using TSeletorSessoesPeriodo = std::function<std::optional<QList<int>>(bd::Conexao&)>;

// Runs a report routine: an operator message for what the routine refuses,
// the error display (logged) for anything else. True when it ran.
bool ExecutarRelatorio(const QString& rotina, const std::function<void()>& f);
// Runs `ler` (a report's statements) on a worker thread under a progress
// whose "Cancelar" stops it before its next statement; true when it ended by
// itself. Its faults are thrown here, on the GUI's thread.
bool AguardarRelatorio(TDMRelatorioRest& dm, const std::function<void(TDMRelatorioRest&)>& ler);
// Fills a report with `montar` on a worker thread, under a progress whose
// "Cancelar" stops it before its next statement, then shows its preview on
// this (the GUI's) thread; nothing is shown when cancelled or refused. The
// screens go on painting meanwhile; `montar` reads no widget. True when shown.
bool GerarRelatorio(TDMRelatorioRest& dm, const QString& rotina,
                    const std::function<relatorio::Relatorio(TDMRelatorioRest&)>& montar);

// Start and end texts (mask "00/00/0000 00:00:00"), the till-session button,
// "Entre o Horário Informado", "Cancelar" and "Gerar"; subclasses add their
// controls to Corpo() and do the work in Gerar().
class TFRelPeriodo : public QDialog {
    Q_OBJECT
public:
    TFRelPeriodo(bd::Conexao& c, TDMRelatorioRest& dm, const QString& titulo, QWidget* APai = nullptr);
    TSeletorSessoesPeriodo Seletor;

    QLineEdit* Inicio() const { return edtInicio; }
    QLineEdit* Fim() const { return edtFim; }
    QCheckBox* Periodo() const { return cbPeriodo; }
    QPushButton* BotaoGerar() const { return btnGerar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    QPushButton* BotaoCaixas() const { return btnCaixas; }
    virtual void Gerar() = 0;

protected:
    QVBoxLayout* Corpo() const { return m_corpo; }
    QHBoxLayout* Botoes() const { return m_botoes; }
    controles::TDBLookupComboBoxC* NovaLista(const QString& rotulo, const QString& lista, const QString& chave,
                                             const QString& campo);
    // The lookup's key as a code (0 when none or not a number).
    static int Codigo(const controles::TDBLookupComboBoxC* l);
    bd::Conexao& m_c;
    TDMRelatorioRest& m_dm;

private:
    QLineEdit *edtInicio, *edtFim;
    QCheckBox* cbPeriodo;
    QPushButton *btnCaixas, *btnGerar, *btnCancelar;
    QVBoxLayout* m_corpo;
    QHBoxLayout* m_botoes;
};

// "Relatório Curva ABC": kind, group, "Gerar" and "Exportar".
class TFRelCurvaABC : public TFRelPeriodo {
    Q_OBJECT
public:
    TFRelCurvaABC(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai = nullptr);
    QRadioButton* Valor() const { return rbValor; }
    QRadioButton* Quantidade() const { return rbQuantidade; }
    controles::TDBLookupComboBoxC* Grupo() const { return lkGrupo; }
    QPushButton* BotaoExportar() const { return btnExportar; }
    QString Tipo() const;
    void Gerar() override;
    void Exportar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QRadioButton *rbValor, *rbQuantidade;
    controles::TDBLookupComboBoxC* lkGrupo;
    QPushButton* btnExportar;
};

// "Relatório Entrega": courier and status.
class TFRelEntrega : public TFRelPeriodo {
    Q_OBJECT
public:
    TFRelEntrega(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai = nullptr);
    controles::TDBLookupComboBoxC* Funcionario() const { return lkFuncionario; }
    QRadioButton* Status(int i) const;
    void Gerar() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    controles::TDBLookupComboBoxC* lkFuncionario;
    QButtonGroup* grpStatus;
};

// "Pagamento Detalhado": one payment method; the employee's hour limit.
class TFRelPagamentoDetalhado : public TFRelPeriodo {
    Q_OBJECT
public:
    TFRelPagamentoDetalhado(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai = nullptr);
    int CodFuncionario = 0;
    int IntervaloRel = 0;
    controles::TDBLookupComboBoxC* FormaPagamento() const { return lkForma; }
    void Gerar() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    controles::TDBLookupComboBoxC* lkForma;
};

// "Produtos Mesa Por Vendedor": waiter and "Detalhado".
class TFRelProdutoMesaProVendedor : public TFRelPeriodo {
    Q_OBJECT
public:
    TFRelProdutoMesaProVendedor(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai = nullptr);
    controles::TDBLookupComboBoxC* Vendedor() const { return lkVendedor; }
    QCheckBox* Detalhado() const { return cbDetalhado; }
    void Gerar() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    controles::TDBLookupComboBoxC* lkVendedor;
    QCheckBox* cbDetalhado;
};

// "Relatório de Produtos Por Tipo de Movimento": group, kinds, values.
class TFRelProdutoPorTipoMovimento : public TFRelPeriodo {
    Q_OBJECT
public:
    TFRelProdutoPorTipoMovimento(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai = nullptr);
    controles::TDBLookupComboBoxC* Grupo() const { return lkGrupo; }
    QCheckBox* Mesa() const { return cbMesa; }
    QCheckBox* Entrega() const { return cbEntrega; }
    QCheckBox* Balcao() const { return cbBalcao; }
    QCheckBox* SemValores() const { return cbSemValores; }
    void Gerar() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    controles::TDBLookupComboBoxC* lkGrupo;
    QCheckBox *cbMesa, *cbEntrega, *cbBalcao, *cbSemValores;
};

// The ranking's and the profit report's dialog: two days, "Ordenar",
// "Gerar" (F9) and "Cancelar" (F10).
class TFRelDias : public QDialog {
    Q_OBJECT
public:
    enum class TTipo { Ranking, Lucratividade };
    TFRelDias(TDMRelatorioRest& dm, TTipo tipo, QWidget* APai = nullptr);
    QLineEdit* DataInicial() const { return edtInicial; }
    QLineEdit* DataFinal() const { return edtFinal; }
    QRadioButton* Ordem(int i) const;
    QPushButton* BotaoGerar() const { return btnGerar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    void Gerar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMRelatorioRest& m_dm;
    TTipo m_tipo;
    QLineEdit *edtInicial, *edtFinal;
    QButtonGroup* grpOrdem;
    QPushButton *btnGerar, *btnCancelar;
};
// "Ranking De Entregas" and "Relatório Produto Por Lucro Restaurante".
class TFRankingDeEntregas : public TFRelDias {
    Q_OBJECT
public:
    explicit TFRankingDeEntregas(TDMRelatorioRest& dm, QWidget* APai = nullptr)
        : TFRelDias(dm, TTipo::Ranking, APai) {}
};
class TFRelatorioLucroRestaurante : public TFRelDias {
    Q_OBJECT
public:
    explicit TFRelatorioLucroRestaurante(TDMRelatorioRest& dm, QWidget* APai = nullptr)
        : TFRelDias(dm, TTipo::Lucratividade, APai) {}
};

// The openers the menus use (each dialog shown modally and freed).
void ChamaRelCurvaABC();
void ChamaRelEntrega();
void ChamaRelPagamentoDetalhado(int codfuncionario);
void ChamaRelProdutoMesaPorVendedor();
void ChamaRelProdutoPorTipoMovimento();
void ChamaRankingEntregas();
void ChamaRelLucratividade();
// How the openers show a dialog (replaced in tests; default exec()).
void DefinirExibicaoDialogoRelatorio(std::function<void(QDialog&)> exibir);

} // namespace mesalto::relatorios
