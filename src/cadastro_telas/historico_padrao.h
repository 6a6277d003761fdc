#pragma once
// TFHistoricoPadrao: a module's change history by period, for the logged
// employee or (with an administrator's consent) everybody, for the record
// selected in the list or every record, with a text search over the rows
// loaded. A double click shows one change in TFVisualizaHistoricoRegistro.

#include "controles/grid/db_grid.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace mesalto::dados {
class Consulta;
}
namespace mesalto::controles {
class TDataC;
class TDBMemoC;
}

namespace mesalto::cadastro {

class TFVisualizaHistoricoRegistro : public QDialog {
    Q_OBJECT
public:
    explicit TFVisualizaHistoricoRegistro(QWidget* pai = nullptr);
    controles::TDBMemoC* dbmHistorico = nullptr;
    QWidget* Panel1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFHistoricoPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFHistoricoPadrao(QWidget* pai = nullptr);

    QTabWidget* PageControl1 = nullptr;
    controles::TDBGridC* DGLista = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* gbPeriodo = nullptr;
    controles::TDataC* dtInicial = nullptr;
    controles::TDataC* dtFinal = nullptr;
    QToolButton* btnFiltroData = nullptr;
    QGroupBox* rgUsuario = nullptr;
    QRadioButton *rbLogado = nullptr, *rbTodosUsuarios = nullptr;
    QGroupBox* rgFiltroRegistro = nullptr;
    QRadioButton *rbSelecionado = nullptr, *rbTodosRegistros = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* edtFiltro = nullptr;

    QString modulo;
    int CodigoSelecionado = 0;

    // dsHistoricoRegistro: the module's history query (SqlHistorico).
    void SetHistorico(dados::Consulta* q);
    dados::Consulta* Historico() const { return m_historico; }

    void FiltrarHistoricoRegistro();
    void VisualizaHistorico();
    void rgUsuarioClick();
    void rgFiltroRegistroClick();
    // The viewer while it is shown (tests).
    TFVisualizaHistoricoRegistro* Visualizador() const { return m_visualizador; }

protected:
    virtual void FormShow();
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void rotular();
    dados::Consulta* m_historico = nullptr;
    TFVisualizaHistoricoRegistro* m_visualizador = nullptr;
    bool m_ajustando = false;
};

} // namespace mesalto::cadastro
