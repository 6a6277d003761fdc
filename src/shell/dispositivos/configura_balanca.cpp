/*
 * Lets the operator edit the scale's serial settings and try them on the same TcBalancaRest object
 * the caller passes in. Each show refills the port list and loads the saved settings into the
 * widgets; Tela() gathers the widgets back and ConfigDaTela turns them into a configuration for
 * connecting or saving. estadoConectado keeps the buttons in step with the connection. Every way
 * of closing ends in done(), which makes the scale reload its saved settings.
 */
#include "shell/dispositivos/configura_balanca.h"

#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::shell {

// The position in this list is what gets saved as Modelo, so inserting or reordering entries would
// change the meaning of settings already stored.
const QStringList ModelosBalanca = {"Nenhuma", "Filizola", "Toledo", "Toledo2180", "Urano", "LucasTec", "Magna"};
// Parity, stop bits and handshaking are saved as text, not by position. Renaming an entry loses
// the match with stored values, and the first entry is the fallback for unknown ones.
const QStringList ParidadesBalanca = {"none", "odd", "even", "mark", "space"};
const QStringList ParadasBalanca = {"s1", "s1,5", "s2", ""};
const QStringList ControlesBalanca = {"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"};

balanca::TConfigBalancaRest ConfigDaTela(const TTelaBalanca& t) {
    balanca::TConfigBalancaRest c;
    c.Modelo = t.Modelo;
    // The port text wins. Only when it normalizes to nothing is the index read from the settings
    // used, and the first port when that index is out of range.
    QString porta = balanca::NormalizarPortaSerial(t.Porta);
    if (porta.isEmpty())
        porta = t.Serial >= 0 && t.Serial < balanca::PortasCOM.size() ? balanca::PortasCOM[t.Serial]
                                                                      : balanca::PortasCOM.first();
    c.PortaSerial = porta;
    // Derived again from the final port, not copied from t.Serial, so that index and name describe
    // the same port after the operator picks another one.
    c.Serial = balanca::IndicePortaSerial(porta);
    c.Baud = t.Baud;
    c.Data = t.Data;
    c.Parity = t.Parity;
    c.Stop = t.Stop;
    c.HandShaking = t.HandShaking;
    c.Integrada = t.Integrada;
    return c;
}

// " 500 " gives 500, while an empty text, "abc" or "2,5" gives 2000. Zero and negative numbers
// parse and are returned unchanged.
int TempoLimiteBalanca(const QString& Texto) {
    bool ok = false;
    const int v = Texto.trimmed().toInt(&ok);
    return ok ? v : 2000;
}

namespace {
QComboBox* combo(const QStringList& itens, QWidget* pai, bool editavel = false) {
    auto* c = new QComboBox(pai);
    c->addItems(itens);
    c->setEditable(editavel);
    return c;
}
void escolher(QComboBox* c, const QString& texto) {
    // MatchFixedString ignores letter case, so a stored "ODD" still selects "odd".
    const int i = c->findText(texto, Qt::MatchFixedString);
    c->setCurrentIndex(i >= 0 ? i : 0);
}
} // namespace

// Only a reference to the scale is kept, so Balanca must outlive the dialog; done() still uses it
// on closing.
TFConfiguraBalanca::TFConfiguraBalanca(balanca::TcBalancaRest& Balanca, QWidget* APai)
    : QDialog(APai), m_balanca(Balanca) {
    setObjectName(QStringLiteral("FConfiguraBalanca"));
    setWindowTitle(QString::fromUtf8("Configuração Balança "));
    // Kept as a replaceable function and called at each show, so ports plugged in between two
    // openings appear. An empty function gives an empty list.
    Portas = [] { return balanca::ListarPortasSeriais(); };
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    grpParametros = new QGroupBox(QString::fromUtf8(" Parâmetros "), this);
    auto* f = new QFormLayout(grpParametros);
    cbModelo = combo(ModelosBalanca, grpParametros);
    // Editable, so a port missing from the detected list can still be typed or shown.
    cbPorta = combo({}, grpParametros, true);
    cbPorta->setObjectName(QStringLiteral("cbPorta"));
    cbBaud = combo(balanca::TaxasBaud, grpParametros);
    cbData = combo(balanca::BitsDados, grpParametros);
    cbParidade = combo(ParidadesBalanca, grpParametros);
    cbParada = combo(ParadasBalanca, grpParametros);
    cbControle = combo(ControlesBalanca, grpParametros);
    chkIntegrada = new QCheckBox(QString::fromUtf8("Usar Balança integrada"), grpParametros);
    f->addRow(QStringLiteral("Modelo"), cbModelo);
    f->addRow(QStringLiteral("Porta Serial"), cbPorta);
    f->addRow(QStringLiteral("Baud"), cbBaud);
    f->addRow(QStringLiteral("Data Bits"), cbData);
    f->addRow(QStringLiteral("Paridade"), cbParidade);
    f->addRow(QStringLiteral("Stop Bits"), cbParada);
    f->addRow(QStringLiteral("Handshaking"), cbControle);
    f->addRow(chkIntegrada);
    auto* resposta = new QGroupBox(QStringLiteral(" Resposta Balança "), this);
    auto* r = new QVBoxLayout(resposta);
    chkMonitorar = new QCheckBox(QStringLiteral("Monitorar a Balança"), resposta);
    chkMonitorar->setChecked(true);
    edtTempo = new QLineEdit(QStringLiteral("2000"), resposta);
    edtTempo->setObjectName(QStringLiteral("edtTempo"));
    lblResposta = new QLabel(resposta);
    lblPeso = new QLabel(resposta);
    lblPeso->setObjectName(QStringLiteral("lblPeso"));
    QFont fp = lblPeso->font();
    fp.setPixelSize(22);
    fp.setBold(true);
    lblPeso->setFont(fp);
    auto* ft = new QFormLayout;
    ft->addRow(QStringLiteral("TimeOut (ms)"), edtTempo);
    r->addWidget(chkMonitorar);
    r->addLayout(ft);
    r->addWidget(lblResposta);
    r->addWidget(lblPeso);
    r->addStretch();
    h->addWidget(grpParametros);
    h->addWidget(resposta);
    v->addLayout(h);
    auto* b = new QHBoxLayout;
    btnAtivar = new QPushButton(QStringLiteral("Ativar"), this);
    btnDesativar = new QPushButton(QStringLiteral("Desativar"), this);
    btnTestar = new QPushButton(QStringLiteral("Testar"), this);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Qt makes push buttons in a dialog auto-default; without this, Enter in the timeout field
    // would press one of them.
    for (auto* x : {btnAtivar, btnDesativar, btnTestar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    b->addStretch();
    for (auto* x : {btnGravar, btnCancelar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    v->addLayout(b);
    connect(btnAtivar, &QPushButton::clicked, this, &TFConfiguraBalanca::Ativar);
    connect(btnDesativar, &QPushButton::clicked, this, &TFConfiguraBalanca::Desativar);
    connect(btnTestar, &QPushButton::clicked, this, &TFConfiguraBalanca::Testar);
    connect(btnGravar, &QPushButton::clicked, this, &TFConfiguraBalanca::Gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFConfiguraBalanca::reject);
    estadoConectado(false);
}

// The parameters are locked while connected, so what the screen shows remains what the connection
// was opened with. Changing them requires Desativar first.
void TFConfiguraBalanca::estadoConectado(bool conectado) {
    btnAtivar->setEnabled(!conectado);
    grpParametros->setEnabled(!conectado);
    btnDesativar->setEnabled(conectado);
    btnTestar->setEnabled(conectado);
}

void TFConfiguraBalanca::showEvent(QShowEvent* e) {
    // The list is filled before LerIni, because clearing and adding items changes the current text
    // and would overwrite the saved port.
    cbPorta->clear();
    cbPorta->addItems(Portas ? Portas() : QStringList());
    LerIni();
    QDialog::showEvent(e);
}

void TFConfiguraBalanca::LerIni() {
    // Drops any connection first, which also unlocks the fields and brings the buttons to a known
    // state before loading.
    Desativar();
    const balanca::TConfigBalancaRest c = m_balanca.Ler();
    // No widget shows this index. It is kept for Tela(), where it serves as the fallback for an
    // unusable port text.
    m_serialLido = c.Serial;
    cbModelo->setCurrentIndex(c.Modelo >= 0 && c.Modelo < cbModelo->count() ? c.Modelo : 0);
    cbPorta->setCurrentText(c.PortaTexto());
    // A stored index outside the list would leave the combo without a selection, so each has a
    // fixed fallback: 0 for the model, 6 here and 3 for the data bits.
    cbBaud->setCurrentIndex(c.Baud >= 0 && c.Baud < cbBaud->count() ? c.Baud : 6);
    cbData->setCurrentIndex(c.Data >= 0 && c.Data < cbData->count() ? c.Data : 3);
    escolher(cbParidade, c.Parity);
    escolher(cbParada, c.Stop);
    escolher(cbControle, c.HandShaking);
    chkIntegrada->setChecked(c.Integrada);
    // Must stay last: Ativar reads the configuration from the widgets, so all of them have to be
    // filled by now.
    if (c.Integrada)
        Ativar();
}

TTelaBalanca TFConfiguraBalanca::Tela() const {
    TTelaBalanca t;
    t.Modelo = cbModelo->currentIndex();
    t.Porta = cbPorta->currentText();
    t.Serial = m_serialLido;
    t.Baud = cbBaud->currentIndex();
    t.Data = cbData->currentIndex();
    t.Parity = cbParidade->currentText();
    t.Stop = cbParada->currentText();
    t.HandShaking = cbControle->currentText();
    t.Integrada = chkIntegrada->isChecked();
    return t;
}

void TFConfiguraBalanca::Ativar() {
    // Connects with what is on the screen, saved or not. Success is judged by Ativa() afterwards.
    m_balanca.Conectar(ConfigDaTela(Tela()));
    // A scale that does not open leaves the screen as it was, silently.
    if (m_balanca.Ativa())
        estadoConectado(true);
}

void TFConfiguraBalanca::Desativar() {
    m_balanca.Desconectar();
    estadoConectado(false);
}

void TFConfiguraBalanca::Testar() {
    // Cleared first so that a weight from an earlier test is not left beside a new reading.
    lblPeso->clear();
    const double peso = m_balanca.LePeso(TempoLimiteBalanca(edtTempo->text()));
    // An empty text means the weight is acceptable. Otherwise the label shows "--" and the value
    // itself is never displayed.
    const QString ruim = balanca::MensagemPesoInvalido(peso);
    if (!ruim.isEmpty()) {
        lblPeso->setText(QStringLiteral("--"));
        ExibirMensagem(ruim);
        return;
    }
    lblPeso->setText(FormatarNumero(peso, 3));
}

void TFConfiguraBalanca::Gravar() {
    // Saving has to come before accept(), since closing reloads the stored settings and would
    // otherwise bring back the old ones.
    m_balanca.Gravar(ConfigDaTela(Tela()));
    ExibirMensagem(QString::fromUtf8("Configuração gravada\ncom sucesso!"));
    accept();
}

void TFConfiguraBalanca::done(int r) {
    // accept(), reject(), Esc and the window's close button all arrive here, so the reload needs
    // no copy in each button's handler.
    QDialog::done(r);
    // Whatever happened here, the scale follows the file again.
    m_balanca.Recarregar();
}

} // namespace mesalto::shell
