#pragma once
// The part of the settings form that edits "confrest.ini": which companion
// programs start here, the local bill and individual-ticket printers, the
// cash drawer (with "Testar") and the touch keyboard. The settings form
// embeds it and calls GravaIni on its save.

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace mesalto::shell {

class TPainelConfRest : public QWidget {
    Q_OBJECT
public:
    explicit TPainelConfRest(QWidget* parent = nullptr);

    void CarregarIni();
    void GravaIni();
    // Refills the port list keeping `atual` (shown at the top when the list
    // does not offer it).
    void PreencherPortasGaveta(const QString& atual);
    // Refills the two printer lists (the bill printer with an empty entry first).
    void PreencherImpressoras();
    // "Testar": checks the fields, sends the opening command, shows and
    // answers the outcome text. Nothing is written.
    QString Testar();

    // The bill printer the login kept; when set, it replaces the file's text on showing.
    std::function<QString()> ContaDoLogin;
    // Off when the panel sits on a tab of a form that reads the file itself
    // on showing: a tab coming back must not undo what the operator ticked.
    bool LerAoMostrar = true;
    // Called after GravaIni so cached readers of the file read it again.
    std::function<void()> AoGravar;
    // The printer queues offered (tests replace it).
    std::function<QStringList()> ListarImpressoras;
    std::function<QStringList()> ListarPortas;

    QCheckBox* ckAbrirImpressoes;
    QCheckBox* ckAbrirAPI;
    QCheckBox* ckAbrirImportadorDelivery;
    QCheckBox* ckTecladoNaTela;
    QComboBox* cbV3ImpContaLocal;
    QComboBox* CBImpressoraFichaIndividual;
    QComboBox* cbPorta;
    QComboBox* ComboBox3;
    QPushButton* btnTestar;

    static QString ModeloPortaTcp() { return QStringLiteral("TCP:192.168.X.XX:9100"); }

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace mesalto::shell
