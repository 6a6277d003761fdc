/*
 * Asks the operator for a registered printer and answers with its queue, through a V2 dialog and a
 * classic one. Both fill their combo from ImpressorasSelecao each time they are shown, preselect a
 * sole printer and otherwise wait for a choice. Each static Executar runs its dialog modally and
 * reports cancellation apart from the queue. The two Instalar functions place these calls behind
 * global openers that other units invoke, fetching the connection at the moment of asking.
 */
#include "impressao_telas/selecionar_impressora.h"

#include "controles/cards/botao.h"
#include "controles/foundation/aviso.h"
#include "impressao/consultas.h"
#include "mesa_telas/dialogos_reais.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "impressao/impressores.h"
#include "shell/dialogos.h"
#include "plataforma/bd/conexao.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::impressao {

// Columns 1 and 2 of the query supply the name and the queue, so its select list must keep that
// order.
QList<QPair<QString, QString>> ImpressorasSelecao(bd::Conexao& c) {
    const auto r = c.executar(sql::QImpressorasSelecaoV3);
    QList<QPair<QString, QString>> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 1).toString(), r.valor(i, 2).toString()});
    return l;
}

// Widgets are parented to the body the base window provides, and the base's confirm button is
// routed to Imprimir, the same path the Enter key takes.
TFSelecionarImpressoraRestV2::TFSelecionarImpressoraRestV2(bd::Conexao& c, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Escolher impressora"), QStringLiteral("#33496B"), APai), m_c(c) {
    setObjectName(QStringLiteral("FSelecionarImpressoraRestV2"));
    setFixedSize(420, 230);
    BotaoCancelar()->setTexto(QStringLiteral("Não imprimir"));
    BotaoConfirmar()->setTexto(QStringLiteral("Imprimir"));
    auto* pergunta = new QLabel(QStringLiteral("Em qual impressora sai esta guia?"), Corpo());
    QFont f = pergunta->font();
    f.setPixelSize(14);
    pergunta->setFont(f);
    auto* rotulo = new QLabel(QStringLiteral("Impressora"), Corpo());
    FDetalhe = new QLabel(Corpo());
    FDetalhe->setObjectName(QStringLiteral("lblDetalhe"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(FDetalhe, 1);
    cbImpressora = new QComboBox(Corpo());
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    cbImpressora->setPlaceholderText(QStringLiteral("selecione a impressora"));
    cbImpressora->setMinimumHeight(34);
    LayoutCorpo()->setContentsMargins(12, 12, 12, 8);
    LayoutCorpo()->addWidget(pergunta);
    LayoutCorpo()->addSpacing(6);
    LayoutCorpo()->addLayout(linha);
    LayoutCorpo()->addWidget(cbImpressora);
    LayoutCorpo()->addStretch(1);
    BotaoConfirmar()->OnClick = [this] { Imprimir(); };
}

// FDestinos runs parallel to the combo: item i prints to queue i. Both are cleared and filled
// together, and sorting or inserting in just one would send guides to the wrong printer. Since the
// lookup goes by index, two printers with the same name keep their own queues.
void TFSelecionarImpressoraRestV2::CarregarDestinos() {
    cbImpressora->clear();
    FDestinos.clear();
    for (const auto& [nome, fila] : ImpressorasSelecao(m_c)) {
        cbImpressora->addItem(nome);
        FDestinos << fila;
    }
    // One printer gives index 0, ready to confirm; none or several give -1, which shows the
    // placeholder and makes the operator choose.
    cbImpressora->setCurrentIndex(FDestinos.size() == 1 ? 0 : -1);
    if (FDestinos.isEmpty())
        Aviso()->Mostrar(QStringLiteral("Nenhuma impressora ativa no cadastro."), controles::TTomAvisoC::taAlerta);
}

// Reloading on show picks up changes in the printer register and drops the earlier selection in
// the combo.
void TFSelecionarImpressoraRestV2::showEvent(QShowEvent* e) {
    if (!FGuia.isEmpty())
        FDetalhe->setText(QStringLiteral("· ") + FGuia);
    CarregarDestinos();
    TJanelaDialogoV2::showEvent(e);
    if (cbImpressora->isEnabled())
        cbImpressora->setFocus();
}

// Enter confirms from here and is not passed on to the base window; other keys keep the base
// behaviour.
void TFSelecionarImpressoraRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        Imprimir();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

// An index of -1, from an empty list or no choice yet, keeps the dialog open with a notice.
void TFSelecionarImpressoraRestV2::Imprimir() {
    const int i = cbImpressora->currentIndex();
    if (i < 0 || i >= FDestinos.size()) {
        Aviso()->Mostrar(QStringLiteral("Escolha a impressora."), controles::TTomAvisoC::taAlerta);
        cbImpressora->setFocus();
        return;
    }
    // The queue is stored before accept ends the modal run, because Executar reads it right
    // afterwards.
    FDestino = FDestinos[i];
    accept();
}

// Preparar must come before the modal run, since the guide text is put on the label in showEvent.
QString TFSelecionarImpressoraRestV2::Executar(bd::Conexao& c, const QString& AGuia, bool& ACancelou) {
    TFSelecionarImpressoraRestV2 f(c);
    f.Preparar(AGuia);
    // Whatever result is not Accepted counts as a cancel, including closing the window.
    ACancelou = mesa_telas::ExibirModalV2(&f) != QDialog::Accepted;
    return ACancelou ? QString() : f.Destino();
}

// The lambda keeps its own copy of AConexao and calls it per request, so a connection opened or
// replaced after installation is the one used. Without a connection the answer is a cancel and no
// dialog appears.
void InstalarEscolhaImpressoraV2(std::function<bd::Conexao*()> AConexao) {
    mesa_telas::AbridorEscolherImpressoraV2 = [AConexao](const QString& guia, bool& cancelou) {
        bd::Conexao* c = AConexao ? AConexao() : nullptr;
        if (!c) {
            cancelou = true;
            return QString();
        }
        return TFSelecionarImpressoraRestV2::Executar(*c, guia, cancelou);
    };
}

} // namespace mesalto::impressao

namespace mesalto::impressao {

TFSelecionarImpressora::TFSelecionarImpressora(bd::Conexao& c, const QString& Titulo, QWidget* APai)
    : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FSelecionarImpressora"));
    setWindowTitle(QStringLiteral("Menu"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(Titulo, this);
    titulo->setObjectName(QStringLiteral("Label2"));
    cbimpressora = new QComboBox(this);
    cbimpressora->setObjectName(QStringLiteral("cbimpressora"));
    cbimpressora->setToolTip(QStringLiteral("Selecione uma impressora"));
    v->addWidget(titulo);
    v->addWidget(cbimpressora);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    h->addWidget(btnOk);
    h->addWidget(btnCancelar);
    v->addLayout(h);
    connect(btnOk, &QPushButton::clicked, this, &TFSelecionarImpressora::Ok);
    // Cancelado is set again here because a successful Ok may have cleared it during an earlier
    // showing of the same object.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Cancelado = true;
        reject();
    });
    setMinimumWidth(320);
}

// Each showing starts as cancelled with empty results, so leaving by Esc or the window's close
// button needs no handling of its own. Ok is what clears the flag.
void TFSelecionarImpressora::showEvent(QShowEvent* e) {
    impressora.clear();
    nomeimpressora.clear();
    Cancelado = true;
    cbimpressora->clear();
    // The queue travels as the item's data, so unlike the V2 dialog no parallel list has to be
    // kept in step.
    for (const auto& [nome, fila] : ImpressorasSelecao(m_c))
        cbimpressora->addItem(nome, fila);
    cbimpressora->setCurrentIndex(cbimpressora->count() == 1 ? 0 : -1);
    QDialog::showEvent(e);
    cbimpressora->setFocus();
}

// The results are filled and the flag cleared before accept, as the caller reads these public
// fields once exec returns.
void TFSelecionarImpressora::Ok() {
    if (cbimpressora->currentIndex() < 0) {
        shell::ExibirMensagem(QStringLiteral("Selecione uma impressora"), shell::TTipoAlerta::TAPressioneESC);
        return;
    }
    nomeimpressora = cbimpressora->currentText();
    impressora = cbimpressora->currentData().toString();
    Cancelado = false;
    accept();
}

// The flag decides the outcome, not the value exec returns; on a cancel the queue comes back
// empty.
QString TFSelecionarImpressora::Executar(bd::Conexao& c, const QString& Titulo, bool& Cancelado) {
    TFSelecionarImpressora f(c, Titulo);
    f.exec();
    Cancelado = f.Cancelado;
    return f.Cancelado ? QString() : f.impressora;
}

// Same contract as the V2 opener: the connection is looked up per request, and a null one is
// answered as a cancel.
void InstalarEscolhaImpressoraClassica(std::function<bd::Conexao*()> AConexao) {
    DialogoSelecionarImpressoraClassico = [AConexao](const QString& titulo, bool& cancelou) {
        bd::Conexao* c = AConexao ? AConexao() : nullptr;
        if (!c) {
            cancelou = true;
            return QString();
        }
        return TFSelecionarImpressora::Executar(*c, titulo, cancelou);
    };
}

} // namespace mesalto::impressao
