#pragma once
// "Saldo Cashback Cliente": a customer's cashback sums and every
// accumulation, coloured by what is left of it. Esc closes.

#include "plataforma/bd/conexao.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;

namespace mesalto::dados {
class Consulta;
}
namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::relatorio_usuario {

class TFSaldoCashbackCliente : public QDialog {
    Q_OBJECT
public:
    TFSaldoCashbackCliente(bd::Conexao& c, int codCliente, QWidget* pai = nullptr);
    ~TFSaldoCashbackCliente() override;

    int CodCliente = 0;
    QLabel* lbCliente = nullptr;
    QLineEdit *edAcumulado = nullptr, *edUtilizado = nullptr, *edDisponivelTotal = nullptr, *edDisponivelDia = nullptr;
    controles::TDBGridC* dgListaAcumulado = nullptr;
    dados::Consulta& ListaAcumulado() { return *m_lista; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    std::unique_ptr<dados::Consulta> m_saldo, m_lista;
};

// Shows the balance of customer `codcliente`, modal.
void ExibirSaldoCliente(bd::Conexao& c, int codcliente, QWidget* pai = nullptr);
// The payment screen's cashback balance key opens this window.
void InstalarSaldoCashback(bd::Conexao& c);

} // namespace mesalto::relatorio_usuario
