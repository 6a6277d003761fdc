#pragma once
// The printer choice asked when a setting wants the operator to say where a
// guide prints: the V2 dialog (installed as the V2 screens' opener) lists the
// usable registered printers by name and answers the queue of the one chosen.

#include "mesa_telas/dialogos_v2.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::impressao {

// Usable printers (active, with a queue), by name: name and queue.
QList<QPair<QString, QString>> ImpressorasSelecao(bd::Conexao& c);

class TFSelecionarImpressoraRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFSelecionarImpressoraRestV2(bd::Conexao& c, QWidget* APai = nullptr);

    void Preparar(const QString& AGuia) { FGuia = AGuia; }
    // The queue chosen; empty and ACancelou true unless "Imprimir".
    static QString Executar(bd::Conexao& c, const QString& AGuia, bool& ACancelou);

    QComboBox* Impressoras() const { return cbImpressora; }
    QLabel* Detalhe() const { return FDetalhe; }
    QString Destino() const { return FDestino; }
    void Imprimir();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CarregarDestinos();
    bd::Conexao& m_c;
    QString FGuia, FDestino;
    QStringList FDestinos;
    QLabel* FDetalhe;
    QComboBox* cbImpressora;
};

// Installs the V2 dialog as the printer choice opener of the V2 screens, on
// the connection given.
void InstalarEscolhaImpressoraV2(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::impressao

namespace mesalto::impressao {

// The classic choice ("Menu"): the same printers in a drop-down list.
class TFSelecionarImpressora : public QDialog {
    Q_OBJECT
public:
    TFSelecionarImpressora(bd::Conexao& c, const QString& Titulo, QWidget* APai = nullptr);
    static QString Executar(bd::Conexao& c, const QString& Titulo, bool& Cancelado);

    QComboBox* Impressoras() const { return cbimpressora; }
    QPushButton* BotaoOk() const { return btnOk; }
    void Ok();

    QString impressora, nomeimpressora;
    bool Cancelado = true;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    QComboBox* cbimpressora;
    QPushButton *btnOk, *btnCancelar;
};

// Installs the classic choice for the print unit (asked while no V2 screen
// installed its own), on the connection given.
void InstalarEscolhaImpressoraClassica(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::impressao
