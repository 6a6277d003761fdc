#pragma once
// The closing-report dialog opened from the menus, its till-session picker,
// and their installation into the classic window's services.

#include "relatorios/regras_fechamento.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace mesalto::bd { class Conexao; }

namespace mesalto::relatorios {

class TDMRelatorioRest;

// A restaurant till session the picker lists.
struct TSessaoCaixa {
    int CodMovimento = 0;
    QString NumeroCaixa;
    QDateTime Inicio, Fim;
    QString Operador;
};
// The sessions of restaurant tills started on `dia`, by start.
QList<TSessaoCaixa> SessoesCaixaDoDia(bd::Conexao& c, const QDate& dia);
// Earliest start and latest end of the sessions, as "dd/mm/yyyy hh:nn:ss";
// nothing when no code is given or none is found.
std::optional<std::pair<QString, QString>> PeriodoDasSessoes(bd::Conexao& c, const QList<int>& codigos);

// Picker "Reimprimir Operador": a day and its sessions, all ticked on load.
class TFSelecionaPeriodo : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecionaPeriodo(bd::Conexao& c, QWidget* APai = nullptr);
    void Carregar(const QDate& dia);
    QList<int> Marcados() const;

    QDateEdit* Data() const { return edtData; }
    QTableWidget* Grade() const { return grid; }
    QPushButton* BotaoConfirmar() const { return btnConfirmar; }

private:
    bd::Conexao& m_c;
    QDateEdit* edtData;
    QTableWidget* grid;
    QPushButton *btnConfirmar, *btnCancelar;
    QList<int> m_codigos;
};

// The period part every report dialog starts with: start and end edits
// (mask "00/00/0000 00:00:00"), the till-session button beside them and
// "Entre o Horário Informado", added to `v`.
struct TCamposPeriodo {
    QLineEdit *Inicio, *Fim;
    QPushButton* Caixas;
    QCheckBox* Periodo;
};
TCamposPeriodo MontarCamposPeriodo(QWidget* dono, QVBoxLayout* v);

// Asks for the ticked sessions: nothing when the picker was not confirmed.
using TSeletorSessoes = std::function<std::optional<QList<int>>(bd::Conexao&)>;
// The picker shown modally (the default seletor).
std::optional<QList<int>> SelecionarSessoesCaixa(bd::Conexao& c);
// Fills the two edits from the ticked sessions; unchanged when cancelled or
// nothing ticked. True when they were filled.
bool PreencherPeriodoPorCaixa(bd::Conexao& c, QLineEdit* inicio, QLineEdit* fim,
                              const TSeletorSessoes& seletor = SelecionarSessoesCaixa);

// What the dialog says of an employee granted no section of the report.
QString TextoSemSecoesFechamento();

// "Relatório Fechamento": period, sections per the employee's permissions,
// the employee's hour limit. An employee granted no section reads why under
// the boxes, and "Gerar" with no section ticked says why instead of printing
// the header alone.
class TFRelFechamento : public QDialog {
    Q_OBJECT
public:
    TFRelFechamento(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai = nullptr);
    int CodFuncionario = 0;
    int IntervaloRel = 0;
    TSeletorSessoes Seletor = SelecionarSessoesCaixa;

    QLineEdit* Inicio() const { return edtInicio; }
    QLineEdit* Fim() const { return edtFim; }
    QCheckBox* Periodo() const { return cbPeriodo; }
    QCheckBox* Caixa(TSecaoFechamento s) const { return m_caixas[size_t(s)]; }
    QPushButton* BotaoGerar() const { return btnGerar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    QPushButton* BotaoCaixas() const { return btnCaixas; }
    QLabel* AvisoSemSecoes() const { return lblSemSecoes; }
    // The boxes as they stand.
    TEstadoFechamento Secoes() const;
    void Gerar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    TDMRelatorioRest& m_dm;
    QLineEdit *edtInicio, *edtFim;
    QCheckBox* cbPeriodo;
    std::array<QCheckBox*, QtdSecoesFechamento> m_caixas{};
    QPushButton *btnCaixas, *btnGerar, *btnCancelar;
    QLabel* lblSemSecoes;
};

// The report module and connection the menus' dialogs use (set by
// InstalarRelatoriosTelas); nullptr when there is none.
bd::Conexao* ConexaoRelatoriosTela();
TDMRelatorioRest* DMRelatoriosTela();

// Opens the dialog for an employee (the menus pass the logged one or the one
// who granted the permission); employee 0 opens nothing.
void ChamaRelFechamento(int codfuncionario);
// The dialog as ChamaRelFechamento shows it (replaced in tests).
void DefinirExibicaoRelFechamento(std::function<void(TFRelFechamento&)> exibir);

// The restaurant reports behind the classic window's report entries (the
// monthly statement and others go to what was there), on the report
// connection of the moment. Once at start.
void InstalarRelatoriosTelas(std::function<bd::Conexao*()> conexao);

} // namespace mesalto::relatorios
