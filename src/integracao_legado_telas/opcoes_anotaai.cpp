/*
 * Shows one AnotaAI order in a modal form whose value labels are built from a table and found
 * again by object name. The opening function refuses a blank id, sets the form's public id and
 * then runs it, because the order is read when the form is shown. That read also keeps the order
 * number and delivery code, which the finishing step passes to the integration together with the
 * id.
 */
#include "integracao_legado_telas/opcoes_anotaai.h"

#include "integracao_legado/integracao_anotaai.h"
#include "plataforma/nucleo/formatador.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::integracao {

namespace {
struct Linha {
    const char* nome;
    const char* titulo;
};
// Carregar looks the value labels up by nome and uses them at once, so an entry renamed here must
// be renamed there too. The order of the entries is the order of the rows on screen.
const Linha Linhas[] = {
    {"lbTipo", "Tipo"},
    {"lbCodigo", "Nº Pedido"},
    {"lbHoraPedido", "Hora do Pedido"},
    {"lbCliente", "Cliente"},
    {"lbValorTotal", "Valor Total"},
    {"lbTelefone", "Telefone"},
    {"lbDescricaoPagamento", "Pagamento"},
    {"lbEndereco", "Endereço"},
    {"lbEntregaImportada", "Entrega Importada"},
};
} // namespace

TFOpcoesPedidoAnotaAI::TFOpcoesPedidoAnotaAI(bd::Conexao& c, TIntegracaoAnotaAI& integracao, QWidget* parent)
    : QDialog(parent), m_c(c), m_i(integracao) {
    setWindowTitle(QStringLiteral("Opcoes Pedido Anota AI"));
    resize(520, 340);
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    int linha = 0;
    for (const Linha& l : Linhas) {
        auto* t = new QLabel(QString::fromUtf8(l.titulo) + QLatin1Char(':'), this);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        auto* v = new QLabel(this);
        v->setObjectName(QString::fromUtf8(l.nome));
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grade->addWidget(t, linha, 0, Qt::AlignTop);
        grade->addWidget(v, linha, 1);
        ++linha;
    }
    grade->setColumnStretch(1, 1);
    raiz->addLayout(grade);
    raiz->addStretch();
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    auto* finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    finalizar->setObjectName(QStringLiteral("btnFinalizar"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press Finalizar and
    // finish the order by accident.
    finalizar->setAutoDefault(false);
    barra->addWidget(finalizar);
    raiz->addLayout(barra);
    connect(finalizar, &QPushButton::clicked, this, [this] { Finalizar(); });
}

QLabel* TFOpcoesPedidoAnotaAI::Rotulo(const QString& nome) const { return findChild<QLabel*>(nome); }
QPushButton* TFOpcoesPedidoAnotaAI::Botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

void TFOpcoesPedidoAnotaAI::showEvent(QShowEvent* e) {
    // Loading here rather than in the constructor lets the caller set id after building the form.
    Carregar();
    QDialog::showEvent(e);
}

void TFOpcoesPedidoAnotaAI::Carregar() {
    const TAnotaAiPedido p = TController_AnotaAiPedido(m_c).BuscarPorId(id);
    m_numero = p.NumeroPedido;
    m_codEntrega = p.CodEntrega;
    Rotulo(QStringLiteral("lbTipo"))->setText(p.Tipo);
    Rotulo(QStringLiteral("lbCodigo"))->setText(QString::number(p.NumeroPedido));
    // An order without a valid start time gets an empty label, not a formatted null date.
    Rotulo(QStringLiteral("lbHoraPedido"))
        ->setText(p.PreparationStartDateTime.isValid() ? FormatDateTime(QStringLiteral("hh-nn-ss"), p.PreparationStartDateTime)
                                                       : QString());
    Rotulo(QStringLiteral("lbCliente"))->setText(p.Cliente);
    Rotulo(QStringLiteral("lbValorTotal"))->setText(FormatarMoeda(p.ValorTotal));
    Rotulo(QStringLiteral("lbTelefone"))->setText(p.Telefone);
    Rotulo(QStringLiteral("lbDescricaoPagamento"))->setText(p.DescricaoPagamento);
    Rotulo(QStringLiteral("lbEndereco"))->setText(p.Endereco);
    // A code of 0 or less counts as no imported delivery and leaves the label empty; 57 shows
    // "Cód.: 57".
    Rotulo(QStringLiteral("lbEntregaImportada"))
        ->setText(p.CodEntrega > 0 ? QStringLiteral("Cód.: %1").arg(p.CodEntrega) : QString());
}

void TFOpcoesPedidoAnotaAI::Finalizar() {
    // The number and delivery code are the ones Carregar kept when the form was shown; they are
    // not read again here.
    m_i.FinalizarPedidoAnotaAISomenteLocal(id, m_numero, m_codEntrega);
    close();
}

void AbrirOpcoesPedidoAnotaAI(bd::Conexao& c, TIntegracaoAnotaAI& integracao, const QString& Id, QWidget* parent) {
    if (Id.trimmed().isEmpty())
        return;
    TFOpcoesPedidoAnotaAI f(c, integracao, parent);
    f.id = Id;
    f.exec();
}

} // namespace mesalto::integracao
