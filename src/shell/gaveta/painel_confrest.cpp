/*
 * Shows and edits the settings of "confrest.ini" in a panel of check boxes and combo boxes.
 * CarregarIni fills the widgets and GravaIni builds a record from them and writes it, so between
 * the two the widgets hold the only copy of unsaved edits. Showing the panel may read the file
 * again, then refills the printer and port lists around the texts already there. Testar tries the
 * drawer with what is on screen, without saving.
 */
#include "shell/gaveta/painel_confrest.h"

#include "impressao/saida_cups.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/gaveta/gaveta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::shell {

TPainelConfRest::TPainelConfRest(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PainelConfRest"));
    // A caller can still replace both sources after construction, since the lists are filled only
    // on showing.
    ListarImpressoras = [] { return impressao::ImpressorasInstaladas(); };
    ListarPortas = [] { return ListarPortasGaveta(); };
    auto* v = new QVBoxLayout(this);

    auto* abrir = new QGroupBox(QStringLiteral(" Abrir junto com o Vianor Restaurante "), this);
    auto* va = new QVBoxLayout(abrir);
    ckAbrirImpressoes = new QCheckBox(QStringLiteral("Servidor de Impressão"), abrir);
    ckAbrirAPI = new QCheckBox(QStringLiteral("API do Aplicativo"), abrir);
    ckAbrirImportadorDelivery = new QCheckBox(QStringLiteral("Integração Delivery"), abrir);
    for (QCheckBox* c : {ckAbrirImpressoes, ckAbrirAPI, ckAbrirImportadorDelivery})
        va->addWidget(c);
    v->addWidget(abrir);

    auto* terminal = new QGroupBox(QStringLiteral(" Este terminal "), this);
    auto* vt = new QVBoxLayout(terminal);
    ckTecladoNaTela = new QCheckBox(QStringLiteral("Teclado na tela (monitor de toque sem teclado físico)"), terminal);
    vt->addWidget(ckTecladoNaTela);
    v->addWidget(terminal);

    auto* local = new QGroupBox(QStringLiteral("Só Neste Computador (confrest.ini)"), this);
    auto* f = new QFormLayout(local);
    cbV3ImpContaLocal = new QComboBox(local);
    cbV3ImpContaLocal->setEditable(true);
    CBImpressoraFichaIndividual = new QComboBox(local);
    CBImpressoraFichaIndividual->setEditable(true);
    cbPorta = new QComboBox(local);
    cbPorta->setEditable(true);
    // lineEdit() exists only once the combo box is editable, so setEditable comes first.
    cbPorta->lineEdit()->setPlaceholderText(QStringLiteral("Escolha na lista ou digite (ex.: COM3, TCP:192.168.0.50:9100)"));
    cbPorta->setToolTip(cbPorta->lineEdit()->placeholderText());
    ComboBox3 = new QComboBox(local);
    ComboBox3->addItems(ModelosGaveta());
    // addItems selects the first model by itself; -1 leaves the choice empty until CarregarIni
    // finds the stored one.
    ComboBox3->setCurrentIndex(-1);
    btnTestar = new QPushButton(QStringLiteral("Testar"), local);
    btnTestar->setToolTip(QStringLiteral("Manda o comando de abrir para a gaveta com a porta e o modelo escolhidos, sem gravar"));
    for (QComboBox* c : {cbV3ImpContaLocal, CBImpressoraFichaIndividual, cbPorta, ComboBox3})
        c->setMinimumWidth(320);
    f->addRow(QStringLiteral("Impressora de Conta Local"), cbV3ImpContaLocal);
    f->addRow(QStringLiteral("Impressora da Ficha Individual"), CBImpressoraFichaIndividual);
    f->addRow(QStringLiteral("Porta da Gaveta"), cbPorta);
    f->addRow(QStringLiteral("Modelo da Gaveta"), ComboBox3);
    f->addRow(QString(), btnTestar);
    v->addWidget(local);
    v->addStretch(1);
    connect(btnTestar, &QPushButton::clicked, this, [this] { Testar(); });
    CarregarIni();
}

void TPainelConfRest::CarregarIni() {
    const TConfRest c = LerConfRest();
    ckAbrirImpressoes->setChecked(FlagLigada(c.Impressoes));
    ckAbrirAPI->setChecked(FlagLigada(c.ApiAplicativo));
    ckAbrirImportadorDelivery->setChecked(FlagLigada(c.ImportadorExportador));
    ckTecladoNaTela->setChecked(FlagLigada(c.NaTela));
    cbV3ImpContaLocal->setCurrentText(c.Conta);
    CBImpressoraFichaIndividual->setCurrentText(c.ImpressoraFichaIndividual);
    cbPorta->setCurrentText(c.Porta);
    // This list is not editable: a text that matches no model exactly gives -1, and GravaIni then
    // stores a blank model.
    ComboBox3->setCurrentIndex(ComboBox3->findText(c.Modelo, Qt::MatchExactly));
}

void TPainelConfRest::GravaIni() {
    // The record starts new, not from the file, so a field added to TConfRest must be set here or
    // it is written with its default.
    TConfRest c;
    c.Conta = cbV3ImpContaLocal->currentText();
    c.ImpressoraFichaIndividual = CBImpressoraFichaIndividual->currentText();
    c.Porta = cbPorta->currentText();
    c.Modelo = ComboBox3->currentIndex() >= 0 ? ComboBox3->currentText() : QString();
    auto flag = [](QCheckBox* ck) { return ck->isChecked() ? QStringLiteral("SIM") : QStringLiteral("NAO"); };
    c.Impressoes = flag(ckAbrirImpressoes);
    c.ApiAplicativo = flag(ckAbrirAPI);
    c.ImportadorExportador = flag(ckAbrirImportadorDelivery);
    c.NaTela = flag(ckTecladoNaTela);
    GravarConfRest(c);
    // Called after the write, so that whoever reads the file again here finds the new values.
    if (AoGravar)
        AoGravar();
}

void TPainelConfRest::PreencherImpressoras() {
    const QStringList filas = ListarImpressoras ? ListarImpressoras() : QStringList();
    // Both texts are kept aside because clear() empties the edit line too, and adding items to an
    // empty combo box selects the first one. Without the restore a blank field would come back
    // showing a printer.
    const QString conta = cbV3ImpContaLocal->currentText();
    const QString ficha = CBImpressoraFichaIndividual->currentText();
    cbV3ImpContaLocal->clear();
    cbV3ImpContaLocal->addItem(QString());
    cbV3ImpContaLocal->addItems(filas);
    cbV3ImpContaLocal->setCurrentText(conta);
    CBImpressoraFichaIndividual->clear();
    CBImpressoraFichaIndividual->addItems(filas);
    CBImpressoraFichaIndividual->setCurrentText(ficha);
}

void TPainelConfRest::PreencherPortasGaveta(const QString& atual) {
    const QString texto = atual.trimmed();
    cbPorta->clear();
    QStringList portas = ListarPortas ? ListarPortas() : QStringList();
    portas << ModeloPortaTcp();
    // The template is already in the list, so it is not repeated when it is the current text. With
    // COM3 typed and only /dev/ttyS0 found, the entries are COM3, /dev/ttyS0 and the template.
    if (!texto.isEmpty() && !portas.contains(texto))
        portas.prepend(texto);
    cbPorta->addItems(portas);
    cbPorta->setCurrentText(texto);
}

QString TPainelConfRest::Testar() {
    QString motivo;
    const QString modelo = ComboBox3->currentIndex() >= 0 ? ComboBox3->currentText() : QString();
    if (!GavetaDaTelaValida(cbPorta->currentText(), modelo, motivo)) {
        ExibirMensagem(motivo);
        return motivo;
    }
    QString erro;
    // The send blocks this thread; the wait for a TCP connection alone may take three seconds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        AbrirGavetaModeloPorta(modelo, cbPorta->currentText().trimmed());
    } catch (const std::exception& e) {
        // The exception stops here, so the cursor is restored on both paths before the message
        // opens.
        erro = erros::RegistrarErroOperador(e, QStringLiteral("TPainelConfRest.Testar"));
    }
    QApplication::restoreOverrideCursor();
    // An empty erro means only that the bytes were sent; no reply is read from the printer, so the
    // text does not claim that the drawer opened.
    const QString texto = !erro.isEmpty()
                              ? QStringLiteral("A gaveta não abriu: ") + erro
                              : QStringLiteral("Comando enviado para a gaveta. Se ela não abriu, confira a porta e o "
                                               "modelo. Para a comanda usar esta gaveta, clique em Gravar.");
    ExibirMensagem(texto);
    return texto;
}

void TPainelConfRest::showEvent(QShowEvent* e) {
    // The order counts: the file first, then the login's printer over it, and the lists last,
    // since the refills keep whatever text the fields hold by then. With LerAoMostrar off only the
    // lists are renewed and unsaved edits stay.
    if (LerAoMostrar) {
        CarregarIni();
        if (ContaDoLogin)
            cbV3ImpContaLocal->setCurrentText(ContaDoLogin());
    }
    PreencherImpressoras();
    PreencherPortasGaveta(cbPorta->currentText());
    QWidget::showEvent(e);
}

} // namespace mesalto::shell
