#pragma once
// Reprinting the closing of a till movement opened on a handheld device
// ("Reimpressao de Fechamento (POS)"): the movements of a period, and the
// closing report of one of them with its receipts per source, card
// transactions and products.

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/relatorio/relatorio.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::impressao {

struct TMovimentoPOS {
    int CodMovimento = 0;
    QString Codigo;   // the device's own number when it has one
    QDateTime Abertura, Fechamento;
    QString Operador, Imei;
    Currency SaldoFinal;
};
// Movements with a device whose opening falls in the days given, newest first.
QList<TMovimentoPOS> MovimentosPOS(bd::Conexao& c, const QDate& Inicio, const QDate& Fim);

struct TPagamentoPOS {
    QString Descricao, TipoTratamento;
    Currency ValorPago, Troco;
};
struct TTransacaoPOS {
    QString Modo;
    Currency Valor;
    int Quantidade = 0;
    QString Nsu;
};
struct TProdutoPOS {
    QString Descricao;
    double Quantidade = 0;
    Currency Total;
};

struct TFechamentoPOS {
    TMovimentoPOS Movimento;
    QString Empresa, Cnpj;
    Currency Suprimento, Sangria, AVista;
    QList<TPagamentoPOS> Recebimentos, Ficha, Ingresso, Mesa, Pdv;
    QList<TTransacaoPOS> Transacoes, Canceladas;
    QList<TProdutoPOS> Produtos;
    // Cash received plus supplies minus withdrawals.
    Currency Disponivel() const { return AVista + Suprimento - Sangria; }
};
// Throws std::runtime_error when the movement does not exist.
TFechamentoPOS CarregarFechamentoPOS(bd::Conexao& c, int CodMovimento);

struct TRelatorioFechamentoPOS {
    relatorio::Relatorio Relatorio;
    std::unique_ptr<dados::ConjuntoDados> Linhas;
};
TRelatorioFechamentoPOS MontarRelatorioFechamentoPOS(const TFechamentoPOS& f);

class TFFechamentoPOS : public QDialog {
    Q_OBJECT
public:
    explicit TFFechamentoPOS(bd::Conexao& c, QWidget* APai = nullptr);
    // Shows the filled report (default: preview with the report logo).
    std::function<void(relatorio::Relatorio&)> Imprimir;

    QDateEdit* Inicio() const { return edtInicio; }
    QDateEdit* Fim() const { return edtFim; }
    QTableWidget* Movimentos() const { return grdMovimentos; }
    QPushButton* BotaoFiltrar() const { return btnFiltrar; }
    QPushButton* BotaoGerar() const { return btnGerar; }
    void Filtrar();
    void Gerar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    QList<TMovimentoPOS> m_movimentos;
    QDateEdit *edtInicio, *edtFim;
    QTableWidget* grdMovimentos;
    QPushButton *btnFiltrar, *btnGerar, *btnCancelar;
};

// Shows the screen modally.
void FechamentoPOSTela(bd::Conexao& c);

} // namespace mesalto::impressao
