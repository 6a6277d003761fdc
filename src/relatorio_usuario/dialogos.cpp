/*
 * Implements the two modal dialogs shown before printing and the function that runs the first of
 * them. The filter dialog builds one edit box per requested filter and keeps the boxes in
 * m_edicoes in the same order, which is how PedirFiltrosRelatorio matches typed values back to
 * filters by index. Buttons and function keys lead to the same outcomes, recorded in the public
 * members Confirmou and orientacao before the dialog closes.
 */
#include "relatorio_usuario/dialogos.h"

#include "cadastro/suporte_remoto.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mesalto::relatorio_usuario {

namespace {

bool ehData(const QString& tipo) { return tipo == u"TDateField" || tipo == u"TDateTimeField"; }

QPushButton* botao(const QString& texto, const QString& dica, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setObjectName(QStringLiteral("Btn") + texto);
    // QDialog makes its push buttons auto-default; with that left on, Enter in an edit box would
    // press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFFiltroRelatorio::TFFiltroRelatorio(const std::vector<FiltroPedido>& filtros, QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Filtro Relatório"));
    setWindowFlag(Qt::Tool);
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("ScrollBox"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* area = new QWidget(rolagem);
    auto* linhas = new QVBoxLayout(area);
    linhas->setContentsMargins(4, 4, 4, 4);
    linhas->setSpacing(3);
    for (const FiltroPedido& f : filtros) {
        auto* rotulo = new QLabel(QStringLiteral("%1 (%2)").arg(f.filtro.caption, f.filtro.filtro), area);
        linhas->addWidget(rotulo);
        auto* ed = new QLineEdit(area);
        ed->setObjectName(QStringLiteral("Filtro_") + f.filtro.campo);
        // The mask goes in before the text, so a default value is fitted to the date positions as
        // it is set.
        if (ehData(f.filtro.tipocampo)) ed->setInputMask(QStringLiteral("99/99/9999;_"));
        ed->setText(f.valor);
        ed->setFixedHeight(21);
        linhas->addWidget(ed);
        // One box is stored per filter, in order; Valores and PedirFiltrosRelatorio rely on it.
        m_edicoes.push_back(ed);
    }
    linhas->addStretch();
    rolagem->setWidget(area);
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("PainelInferior"));
    barra->setFixedHeight(56);
    auto* confirmarBtn = botao(QStringLiteral("Confirmar"), QStringLiteral("F9"), barra);
    auto* cancelarBtn = botao(QStringLiteral("Cancelar"), QStringLiteral("F10"), barra);
    auto* suporteBtn = botao(QStringLiteral("Suporte"), QStringLiteral("F7"), barra);
    // side by side from x 8, wide enough for their captions
    confirmarBtn->setGeometry(8, 8, 70, 40);
    cancelarBtn->setGeometry(80, 8, 70, 40);
    suporteBtn->setGeometry(152, 8, 70, 40);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(rolagem, 1);
    v->addWidget(barra);
    connect(confirmarBtn, &QPushButton::clicked, this, &TFFiltroRelatorio::confirmar);
    connect(cancelarBtn, &QPushButton::clicked, this, &TFFiltroRelatorio::cancelar);
    connect(suporteBtn, &QPushButton::clicked, this, [] { cadastro::AbrirSuporteRemoto(); });
    // The size function covers only the filter area, so the 56 pixels of the button bar are added.
    // Three filters give 230 by 209, hence a dialog of 230 by 265.
    const QSize t = TamanhoFiltroRelatorio(int(filtros.size()));
    resize(t.width(), t.height() + 56);
}

std::vector<QString> TFFiltroRelatorio::Valores() const {
    std::vector<QString> v;
    for (auto* e : m_edicoes) {
        // With the mask, an empty box reads "//", since text() leaves out the blanks. Taking out
        // the slashes changes t, so a filled box is read again for the value.
        QString t = e->text();
        // an untouched date mask reads as nothing
        if (!e->inputMask().isEmpty() && t.remove(u'/').trimmed().isEmpty()) v.emplace_back();
        else v.push_back(e->text());
    }
    return v;
}

void TFFiltroRelatorio::confirmar() {
    Confirmou = true;
    accept();
}

void TFFiltroRelatorio::cancelar() {
    Confirmou = false;
    reject();
}

void TFFiltroRelatorio::keyPressEvent(QKeyEvent* e) {
    // Handled keys return without reaching QDialog, whose own Escape handling would skip cancelar.
    if (e->key() == Qt::Key_F9) return confirmar();
    if (e->key() == Qt::Key_F10 || e->key() == Qt::Key_Escape) return cancelar();
    QDialog::keyPressEvent(e);
}

bool PedirFiltrosRelatorio(std::vector<FiltroPedido>& filtros, QWidget* pai) {
    TFFiltroRelatorio d(filtros, pai);
    d.exec();
    // Closing the window by its frame leaves Confirmou false, so it counts as cancelling and
    // filtros stays untouched.
    if (!d.Confirmou) return false;
    const auto v = d.Valores();
    for (size_t i = 0; i < filtros.size(); ++i) filtros[i].valor = v[i];
    return true;
}

TFSelecionaOrientacao::TFSelecionaOrientacao(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Orientação de Impressão"));
    setWindowFlag(Qt::Tool);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto* g = new QGridLayout(this);
    auto* retrato = botao(QStringLiteral("Retrato"), QStringLiteral("F9"), this);
    auto* paisagem = botao(QStringLiteral("Paisagem"), QStringLiteral("F10"), this);
    // These replace the names botao derived from the captions.
    retrato->setObjectName(QStringLiteral("BtnConfirmar"));
    paisagem->setObjectName(QStringLiteral("BtnCancelar"));
    retrato->setFlat(true);
    paisagem->setFlat(true);
    retrato->setMinimumHeight(60);
    paisagem->setMinimumHeight(60);
    g->addWidget(retrato, 0, 0);
    g->addWidget(paisagem, 0, 1);
    // orientacao is set before accept(), so it is ready when exec() returns.
    connect(retrato, &QPushButton::clicked, this, [this] { orientacao = 0; accept(); });
    connect(paisagem, &QPushButton::clicked, this, [this] { orientacao = 1; accept(); });
    resize(163, 69);
}

void TFSelecionaOrientacao::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F9) { orientacao = 0; return accept(); }
    if (e->key() == Qt::Key_F10) { orientacao = 1; return accept(); }
    // Escape ends here and rejects the dialog with orientacao still 0, the same value as portrait;
    // only the result of exec() tells them apart.
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::relatorio_usuario
