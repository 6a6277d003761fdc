/*
 * Runs two dialogs that act on one item of a table: cancelling it with a reason, or moving it to
 * another table. The caller sets the table and the item number before showing; showEvent copies
 * the number into the input and looks the item up, and typing repeats the lookup. ProdSelecionado
 * therefore follows the number field and is null when nothing matches. Confirming passes the
 * selection to the rule object r, which reports success or which input needs attention, and the
 * dialog closes on success or else stays open.
 */
#include "mesa_classica_telas/dialogos_item_mesa.h"

#include "controles/grid/db_controles.h"
#include "mesa_classica_telas/lista_dados.h"

#include "domain/entidades/mesa.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

// Returns a pointer into the table's own order, or null when there is no table or no order, so
// callers need a single null test. The list still belongs to the order.
const mesa::ListaItens* itensDe(const domain::TMesa* m) { return m && m->Pedido ? &m->Pedido->Produtos : nullptr; }

// Display field for the name of the item found. With read-only and no focus policy, Tab skips it
// and goes from the number to the next input.
QLineEdit* nomeProduto(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("edtNomeProduto"));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// ---------------------------------------------------------------- cancel

TFApagaItem::TFApagaItem(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp, QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent), r(c, pp) {
    setWindowTitle(QStringLiteral("Cancelar Item"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    m_num = novoNumero(QStringLiteral("edtNumItem"), 9);
    m_nome = nomeProduto(this);
    m_motivo = new QPlainTextEdit(this);
    m_motivo->setObjectName(QStringLiteral("MemoMotivoCancelamento"));
    // Without this, Tab would insert a tab character into the reason and keyboard users could not
    // leave the field with it.
    m_motivo->setTabChangesFocus(true);
    m_motivo->setFixedHeight(70);
    f->addRow(new QLabel(QStringLiteral("Nº do Item"), this), m_num);
    f->addRow(new QLabel(QStringLiteral("Produto"), this), m_nome);
    f->addRow(new QLabel(QStringLiteral("Motivo Cancelamento"), this), m_motivo);
    l->addLayout(f);
    rodape(l, QStringLiteral("Confirmar"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFApagaItem::Confirmar);
    connect(m_num, &QLineEdit::textChanged, this, &TFApagaItem::localizar);
    // At most 199 characters of reason.
    connect(m_motivo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_motivo->toPlainText();
        if (t.size() > 199) {
            // setPlainText fires textChanged again, so this handler re-enters once: 205 characters
            // are cut to 199, and the second pass finds 199 > 199 false and stops. Replacing the
            // text also puts the cursor at the start, hence the move to the end so that typing
            // goes on where it was.
            m_motivo->setPlainText(t.left(199));
            m_motivo->moveCursor(QTextCursor::End);
        }
    });
    resize(420, 240);
}

void TFApagaItem::localizar() {
    // Cleared before the search, so a number that matches nothing, or a table without an order,
    // leaves no earlier item selected for Confirmar.
    ProdSelecionado = nullptr;
    m_nome->clear();
    if (const auto* itens = itensDe(Mesa))
        ProdSelecionado = mesa::ItemPorNumero(*itens, m_num->text());
    if (ProdSelecionado)
        m_nome->setText(ProdSelecionado->Descricao);
}

void TFApagaItem::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_num->setText(CodSelecionado);
    // setText emits textChanged only when the text differs. If the field already holds
    // CodSelecionado, as when the dialog is shown again for the same number, the connected slot
    // does not run, and this direct call refreshes the item for the current table.
    localizar();
    m_motivo->clear();
    m_num->selectAll();
    m_num->setFocus();
}

void TFApagaItem::Confirmar() {
    if (!Mesa)
        return;
    // Filled in by the rule when it refuses; it stays at Nenhum if no field is to be focused, and
    // then the dialog just remains open.
    auto foco = mesa::TApagaItemClassico::Nenhum;
    bool ok = false;
    try {
        ok = r.Confirmar(*Mesa, ProdSelecionado, FuncionarioCancelamento, m_motivo->toPlainText(), foco);
    } catch (const std::exception& ex) {
        // An exception becomes an operator message and the dialog stays open with its inputs
        // intact, so the operator can try again.
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFApagaItem.Confirmar")));
        return;
    }
    if (ok) {
        accept();
        return;
    }
    if (foco == mesa::TApagaItemClassico::Numero) {
        // Clearing a non-empty number triggers localizar, which also resets ProdSelecionado and
        // the product name; the reason already typed is kept.
        m_num->clear();
        m_num->setFocus();
    } else if (foco == mesa::TApagaItemClassico::Motivo) {
        m_motivo->setFocus();
    }
}

// ---------------------------------------------------------------- move

TFtransfproduto::TFtransfproduto(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp,
                                 std::function<int()> AVendedorLogado, mesa::TDesfazerAbertura ADesfazer,
                                 QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent), r(c, pp, std::move(ADesfazer)), m_vendedor(std::move(AVendedorLogado)) {
    setWindowTitle(QStringLiteral("Transferir Produto"));
    // The customized flags list just the title, so the window gets no close button from them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    m_rotulo = new QLabel(this);
    m_rotulo->setObjectName(QStringLiteral("Label1"));
    // The combo shows nomestatus but yields codmesa as its key, and Gravar reads that key as the
    // destination. Both names must match the SetKeyField and SetListField calls below.
    CriarLista(m_dsMesas, {{QStringLiteral("codmesa"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                           {QStringLiteral("nomestatus"), dados::TipoCampo::Texto, QStringLiteral("Mesa")}});
    m_mesa = new controles::TDBLookupComboBoxC(this);
    m_mesa->setObjectName(QStringLiteral("dblMesa"));
    m_mesa->SetListSource(&m_dsMesas);
    m_mesa->SetKeyField(QStringLiteral("codmesa"));
    m_mesa->SetListField(QStringLiteral("nomestatus"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    m_mesa->setFont(mono);
    auto* f = new QFormLayout;
    m_num = novoNumero(QStringLiteral("edtNumItem"), 9);
    m_nome = nomeProduto(this);
    f->addRow(new QLabel(QStringLiteral("Nº do Item"), this), m_num);
    f->addRow(new QLabel(QStringLiteral("Produto"), this), m_nome);
    l->addWidget(m_rotulo);
    l->addWidget(m_mesa);
    l->addLayout(f);
    rodape(l, QStringLiteral("Gravar"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFtransfproduto::Gravar);
    connect(m_num, &QLineEdit::textChanged, this, &TFtransfproduto::localizar);
    resize(420, 220);
}

void TFtransfproduto::localizar() {
    // Same lookup as in TFApagaItem, but on the origin table's items; the pointer refers into that
    // table's order and is valid only while the order and its items exist.
    ProdSelecionado = nullptr;
    m_nome->clear();
    if (const auto* itens = itensDe(MesaOrigem))
        ProdSelecionado = mesa::ItemPorNumero(*itens, m_num->text());
    if (ProdSelecionado)
        m_nome->setText(ProdSelecionado->Descricao);
}

void TFtransfproduto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_num->setText(CodSelecionado);
    localizar();
    m_rotulo->setText(QStringLiteral("Selecione a ") + m.TipoMesa() + QStringLiteral(" de destino"));
    m_mesa->SetKeyValue(QVariant());
    // Bound controls are held still while the list is emptied and refilled. The catch sits inside
    // this pair, so EnableControls runs even if loading the tables throws; the combo is then left
    // with whatever rows were added before the failure.
    m_dsMesas.DisableControls();
    m_dsMesas.EmptyDataSet();
    try {
        for (const auto& x : mesa::MesasDestino(m.Conexao(), MesaOrigem ? MesaOrigem->Codmesa : 0))
            m_dsMesas.AppendRecord({x.CodMesa, x.NomeStatus});
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFtransfproduto.showEvent")));
    }
    m_dsMesas.EnableControls();
    // The reloaded list makes the combo show its first row: no table chosen yet.
    m_mesa->Limpar();
    m_num->selectAll();
    m_num->setFocus();
}

void TFtransfproduto::Gravar() {
    if (!MesaOrigem)
        return;
    // Tells a refusal caused by the item number apart from other refusals, since a null Mesa_Dest
    // alone does not say which input was wrong.
    bool semItem = false;
    try {
        // With no table chosen, the null key becomes 0 through toInt(), and 0 is also sent when no
        // seller callback was given. The result is an owned table kept in Mesa_Dest for the caller
        // to use after the dialog closes.
        Mesa_Dest = r.Gravar(*MesaOrigem, ProdSelecionado,
                             m_mesa->KeyValue().toInt(),
                             m_vendedor ? m_vendedor() : 0, semItem);
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFtransfproduto.Gravar")));
        return;
    }
    if (Mesa_Dest) {
        accept();
        return;
    }
    // Other refusals leave the item number as typed, so another destination can be picked without
    // entering it again.
    if (semItem) {
        m_num->clear();
        m_num->setFocus();
    }
}

} // namespace mesalto::mesa_classica_telas
