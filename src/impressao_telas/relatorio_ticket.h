#pragma once
// The ticket report ("Relatório de Tickets"): per product, the quantities
// sold as app fichas or tickets and the quantities validated, over a period
// of sale or of validation.

#include "plataforma/bd/conexao.h"
#include "plataforma/relatorio/relatorio.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::impressao {

enum class TFiltroTicket { Venda, Validacao };
enum class TOrdemTicket { Produto, QtdVenda, QtdValidado };

// "dd/mm/aaaa hh:mm:ss" as typed in the masked edit (seconds and time may be
// left blank); nullopt when it is no date-time.
std::optional<QDateTime> LerDataHoraTicket(const QString& Texto);

struct TRelatorioTicket {
    relatorio::Relatorio Relatorio;
    std::unique_ptr<dados::ConjuntoDados> Dados;
    int Linhas = 0;
};
// The filled report; the period bound as typed date-times.
TRelatorioTicket MontarRelatorioTickets(bd::Conexao& c, const QDateTime& Inicio, const QDateTime& Fim,
                                        TFiltroTicket Filtro, TOrdemTicket Ordem, const QString& TextoInicio,
                                        const QString& TextoFim);

class TFRelTicket : public QDialog {
    Q_OBJECT
public:
    explicit TFRelTicket(bd::Conexao& c, QWidget* APai = nullptr);
    // Shows the prepared report (default: preview with the report logo).
    std::function<void(relatorio::Relatorio&)> Imprimir;

    QLineEdit* Inicio() const { return edtInicio; }
    QLineEdit* Fim() const { return edtFim; }
    QComboBox* Filtro() const { return cbFiltro; }
    QComboBox* Ordem() const { return cbOrdem; }
    QPushButton* BotaoGerar() const { return btnGerar; }
    void Gerar();

private:
    bd::Conexao& m_c;
    QLineEdit *edtInicio, *edtFim;
    QComboBox *cbFiltro, *cbOrdem;
    QPushButton *btnGerar, *btnCancelar;
};

} // namespace mesalto::impressao
