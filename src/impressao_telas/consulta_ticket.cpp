/*
 * Looks up one sold ticket and shows the answer as a message. ConsultarTicket does the checking
 * and the queries without touching a widget, and returns the text, the field to go back to and
 * whether the ticket was found. The dialog passes it the two typed texts and uses that answer to
 * clear the edits and place the focus.
 */
#include "impressao_telas/consulta_ticket.h"

#include "domain/controllers/integracao_delivery.h"
#include "domain/controllers/itens.h"
#include "entrega/controller_entrega.h"
#include "shell/dialogos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace mesalto::impressao {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }

// nullopt: text that is no whole number; 0 for blank.
std::optional<int> codigo(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // At most nine digits, so the largest value, 999999999, fits an int and toInt cannot overflow.
    // Ten digits, a sign or a decimal point are refused.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    // Text such as "000" gives 0 and is then treated like a blank field.
    return t.toInt();
}

QString dataHora(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }
} // namespace

TRespostaTicket ConsultarTicket(bd::Conexao& c, const QString& Sequencia, const QString& Digito) {
    // Both texts are checked for form before either is checked for being filled in: a blank
    // sequence with "x" as digit complains about the digit first.
    const auto seq = codigo(Sequencia);
    if (!seq)
        return {T("Sequência Inválida: informe somente números."), TCampoTicket::Sequencia};
    const auto dig = codigo(Digito);
    if (!dig)
        return {T("Digito Inválido: informe somente números."), TCampoTicket::Digito};
    if (*seq == 0)
        return {T("Sequência Não Informada."), TCampoTicket::Sequencia};
    if (*dig == 0)
        return {T("Digito Não Informado."), TCampoTicket::Digito};

    const auto item = domain::TController_ProdutoEntrega(c).BuscarPorSequencia(*seq);
    // A record with sequence 0 is treated as an empty one, the same as no record.
    if (!item || item->Sequencia == 0)
        return {T("Ticket Não Localizado"), TCampoTicket::Sequencia};
    // A missing delivery does not stop the answer; its status and seller lines just stay without a
    // value.
    const auto entrega = entrega::TController_Entrega(c).Get(item->Codentrega);
    // The digit goes first here, the reverse of this function's own parameters. Both are ints, so
    // the compiler would not notice a swap.
    const auto validacao = domain::TController_TicketValidacao(c).Buscar(*dig, *seq);

    QStringList l;
    l << T("Produto: ") + item->Descricao << T("Dados da Venda")
      << T("Status: ") + (entrega ? entrega->Status : QString())
      << T("Vendedor: ") + (entrega ? entrega->Funcionario : QString())
      << T("D/H: ") + dataHora(item->DataHoraInsercao) << T("Imei: ") + item->Imei;
    if (item->Datahora_Validade.HasValue())
        l << T("Validade: ") + dataHora(item->Datahora_Validade.Value());
    l << QString();
    // A ticket without validation is still a found ticket: the sale data is shown and Encontrado
    // is true.
    if (!validacao || validacao->Codticketvalidacao == 0)
        l << T("Ticket Não Validado");
    else
        l << T("Dados do Ticket") << T("Usuário: ") + validacao->NomeFuncionario << T("Imei: ") + validacao->Imei
          << T("D/H: ") + dataHora(validacao->Datahora);
    return {l.join(QStringLiteral("\r\n")), TCampoTicket::Sequencia, true};
}

TFConsultaTicket::TFConsultaTicket(bd::Conexao& c, QWidget* APai) : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FConsultaTicket"));
    setWindowTitle(QStringLiteral("Consulta Ticket"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtSequencia = new QLineEdit(this);
    edtSequencia->setObjectName(QStringLiteral("edtSequencia"));
    edtDigito = new QLineEdit(this);
    edtDigito->setObjectName(QStringLiteral("edtDigito"));
    f->addRow(T("Sequência"), edtSequencia);
    f->addRow(QStringLiteral("Digito"), edtDigito);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    // With autoDefault off, Enter does not click a button by itself and is left to keyPressEvent.
    btnLimpar->setAutoDefault(false);
    btnConsultar->setAutoDefault(false);
    h->addWidget(btnLimpar);
    h->addWidget(btnConsultar);
    v->addLayout(h);
    connect(btnConsultar, &QPushButton::clicked, this, &TFConsultaTicket::Consultar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        edtSequencia->clear();
        edtDigito->clear();
        edtSequencia->setFocus();
    });
    setMinimumWidth(320);
}

void TFConsultaTicket::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs at each showing, so a dialog shown again does not start with the last ticket's codes.
    edtSequencia->clear();
    edtDigito->clear();
    edtSequencia->setFocus();
}

void TFConsultaTicket::keyPressEvent(QKeyEvent* e) {
    // Enter walks the form: from the sequence it moves to the digit, from elsewhere it runs the
    // query. Returning here keeps QDialog from handling the key as well.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (focusWidget() == edtSequencia)
            edtDigito->setFocus();
        else
            Consultar();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFConsultaTicket::Consultar() {
    const TRespostaTicket r = ConsultarTicket(m_c, edtSequencia->text(), edtDigito->text());
    shell::ExibirMensagem(r.Mensagem, shell::TTipoAlerta::TAPressioneESC);
    // After a refusal or a miss the texts stay, so the operator can correct them.
    if (r.Encontrado) {
        edtSequencia->clear();
        edtDigito->clear();
    }
    QLineEdit* foco = r.Foco == TCampoTicket::Digito ? edtDigito : edtSequencia;
    foco->setFocus();
    // Selects what was left in the field, so that typing replaces it.
    foco->selectAll();
}

void ConsultarTicketTela(bd::Conexao& c) {
    // The dialog lives on the stack, so `c` only has to outlast this call.
    TFConsultaTicket f(c);
    f.exec();
}

} // namespace mesalto::impressao
