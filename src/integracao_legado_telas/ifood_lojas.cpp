/*
 * Lets the user tick which iFood stores this installation reads and saves the ticks to the
 * database. Each showing reloads the stores, filling the visible list and a parallel list of
 * merchant ids. Confirming pairs the two again by row, asks first if no store is ticked among
 * several, saves and only then accepts.
 */
#include "integracao_legado_telas/ifood_lojas.h"

#include "shell/dialogos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::integracao {

namespace {
const QString SubtituloPadrao =
    QStringLiteral("Marque apenas as lojas desta unidade. Sem nenhuma marcada, a integração lê todas.");
}

TFIfoodLojas::TFIfoodLojas(bd::Conexao& c, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint), m_c(c) {
    setWindowTitle(QStringLiteral("Lojas do Ifood"));
    resize(520, 420);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 8);
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnTitulo"));
    topo->setAutoFillBackground(true);
    QPalette pal = topo->palette();
    pal.setColor(QPalette::Window, Qt::white);
    topo->setPalette(pal);
    auto* lt = new QVBoxLayout(topo);
    auto* titulo = new QLabel(QStringLiteral("Lojas que esta integração vai ler"), topo);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPixelSize(15);
    titulo->setFont(f);
    m_subtitulo = new QLabel(SubtituloPadrao, topo);
    m_subtitulo->setWordWrap(true);
    lt->addWidget(titulo);
    lt->addWidget(m_subtitulo);
    raiz->addWidget(topo);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("clbLojas"));
    auto* meio = new QVBoxLayout;
    meio->setContentsMargins(8, 0, 8, 0);
    meio->addWidget(m_lista);
    raiz->addLayout(meio, 1);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(8, 0, 8, 0);
    barra->addStretch();
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    confirmar->setToolTip(QStringLiteral("F9"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setToolTip(QStringLiteral("F10"));
    for (auto* b : {confirmar, cancelar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    // The button goes through Confirmar and not straight to accept, which would close the dialog
    // without the question or the saving.
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* TFIfoodLojas::Botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

// Loading here and not in the constructor means that showing the dialog again drops unsaved ticks
// and picks up the stored ones.
void TFIfoodLojas::showEvent(QShowEvent* e) {
    Carregar();
    QDialog::showEvent(e);
}

// Row i of m_lista and entry i of FMerchants must describe the same store, so both are cleared and
// filled together. Sorting the widget or removing a single row would break the pairing.
void TFIfoodLojas::Carregar() {
    m_lista->clear();
    FMerchants.clear();
    for (const TLojaEscolha& l : LojasParaEscolha(m_c)) {
        // Passing the list as parent also appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(l.Texto, m_lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(l.Marcada ? Qt::Checked : Qt::Unchecked);
        FMerchants << l.MerchantId;
    }
    if (FMerchants.isEmpty()) {
        m_subtitulo->setText(QStringLiteral("Nenhuma loja foi retornada pelo iFood para este token."));
        m_subtitulo->setStyleSheet(QStringLiteral("color: red"));
    } else {
        m_subtitulo->setText(SubtituloPadrao);
        // Removes the red left by an earlier empty load, since the same label serves both
        // messages.
        m_subtitulo->setStyleSheet({});
    }
}

// Rebuilds the store list from the ticks on screen. The database is not touched until the answer
// is settled.
void TFIfoodLojas::Confirmar() {
    QList<TLojaEscolha> lojas;
    for (int i = 0; i < m_lista->count(); ++i) {
        TLojaEscolha l;
        l.MerchantId = FMerchants.value(i);
        l.Texto = m_lista->item(i)->text();
        l.Marcada = m_lista->item(i)->checkState() == Qt::Checked;
        lojas << l;
    }
    // The question is shown only when the rule asks for it. Answering no returns with the dialog
    // still open and the ticks as they were.
    if (PerguntarAoConfirmarLojas(lojas) && !shell::ExibirMensagem(PerguntaNenhumaLoja, shell::TTipoAlerta::TASimNao))
        return;
    // Saving comes before accept, so an exception while writing does not close the dialog as
    // confirmed.
    GravarLojasEscolhidas(m_c, lojas);
    accept();
}

// F9 runs the same steps as the button, question included. Escape and F10 leave without saving.
void TFIfoodLojas::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F9:
        Confirmar();
        return;
    case Qt::Key_F10:
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// True means the selection was saved, because accept is reached only after the write. The dialog
// lives just for this call.
bool EscolherLojasIfood(bd::Conexao& c, QWidget* parent) {
    TFIfoodLojas f(c, parent);
    return f.exec() == QDialog::Accepted;
}

} // namespace mesalto::integracao
