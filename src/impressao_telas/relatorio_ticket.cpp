/*
 * Turns a typed period, a date filter and an ordering into a ticket report of quantities sold and
 * validated per product. The dialog reads its two masked edits through LerDataHoraTicket and
 * refuses the period when either gives nothing. MontarRelatorioTickets then runs one grouped
 * query, copies the rows into a text dataset, loads the layout and fills its titles, variables and
 * dataset. The result carries report and dataset together, because the report is handed a plain
 * pointer to the dataset. The dialog passes the finished report to the replaceable Imprimir
 * callback.
 */
#include "impressao_telas/relatorio_ticket.h"

#include "impressao/relatorio_logo.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"
#include "shell/programa.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper sits at file scope and is
// called from within mesalto::impressao.
static void registrarModelosImpressaoTelas() { Q_INIT_RESOURCE(impressao_telas); }

namespace mesalto::impressao {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Groups that did not take part in the match read as empty text, and toInt makes them 0, so
// "05/03/2024" alone becomes midnight of 5 March 2024.
std::optional<QDateTime> LerDataHoraTicket(const QString& Texto) {
    // The trailing class absorbs separators the input mask leaves behind: "05/03/2024 ::" passes
    // as a date alone and "05/03/2024 10:30:" as a time without seconds. An hour without minutes,
    // "05/03/2024 10::", does not match.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*[:/ ]*$"));
    const auto m = re.match(Texto);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks digit counts alone; the calendar check comes from QDate and QTime, so
    // 31/02/2024 or 25:00 matches above and is still refused below.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t);
}

// The ticket report's data module (TDMTicket) is this routine.
TRelatorioTicket MontarRelatorioTickets(bd::Conexao& c, const QDateTime& Inicio, const QDateTime& Fim,
                                        TFiltroTicket Filtro, TOrdemTicket Ordem, const QString& TextoInicio,
                                        const QString& TextoFim) {
    // The static initialiser runs the registration once, on the first report, before the embedded
    // layout path further down can be needed.
    static const bool registrados = (registrarModelosImpressaoTelas(), true);
    (void)registrados;
    const bool porValidacao = Filtro == TFiltroTicket::Validacao;
    // The period narrows the sales or, by validation, both the items and the
    // validations counted.
    const QString ordem = Ordem == TOrdemTicket::Produto    ? QStringLiteral("descricao, codproduto")
                          : Ordem == TOrdemTicket::QtdVenda ? QStringLiteral("qtd_venda, descricao")
                                                            : QStringLiteral("qtd_validado, descricao");
    // The lateral sum yields one row per sold item, so an item of quantity 3 validated as 1 and 2
    // adds 3 sold and 3 validated; a direct join would count its sale twice. By validation, a sum
    // over no rows is null, which drops items without validations in the period. By sale,
    // validations count whatever their date. Both bounds are inclusive. The ordering is
    // concatenated from the fixed literals above, since a bound parameter cannot name columns.
    const auto r = c.executar(
        QStringLiteral(
            "select pe.codproduto, coalesce(p.descricao, '') as descricao, sum(coalesce(pe.quantidade, 0)) as qtd_venda, "
            "sum(coalesce(v.qtd, 0)) as qtd_validado from produtoentrega pe "
            "join entrega e on e.codentrega = pe.codentrega join produto p on p.codproduto = pe.codproduto "
            "left join lateral (select sum(coalesce(t.quantidade, 0)) as qtd from ticketvalidacao t "
            "where t.sequenciaprodutoentrega = pe.sequencia and (not :porvalidacao or t.datahora between :d1 and :d2)) v "
            "on true where not coalesce(pe.cancelado, false) and coalesce(e.status, '') <> 'Cancelada' "
            "and (coalesce(e.fichaapp, false) or coalesce(e.ingressoapp, false)) "
            "and (case when :porvalidacao then v.qtd is not null else e.datahorasolicitacao between :d1 and :d2 end) "
            "group by pe.codproduto, p.descricao order by ") +
            ordem,
        {{QStringLiteral("porvalidacao"), porValidacao}, {QStringLiteral("d1"), Inicio}, {QStringLiteral("d2"), Fim}});
    TRelatorioTicket rel;
    rel.Linhas = r.linhas();
    rel.Dados = std::make_unique<dados::ConjuntoDados>();
    // The fields are text because the quantities go in already formatted; their order is the one
    // AppendRecord fills below.
    rel.Dados->AdicionarCampo(QStringLiteral("codproduto"), dados::TipoCampo::Texto, 10);
    rel.Dados->AdicionarCampo(QStringLiteral("descricao"), dados::TipoCampo::Texto, 120);
    rel.Dados->AdicionarCampo(QStringLiteral("qtd_venda"), dados::TipoCampo::Texto, 20);
    rel.Dados->AdicionarCampo(QStringLiteral("qtd_validado"), dados::TipoCampo::Texto, 20);
    rel.Dados->Open();
    const QString mascara = QStringLiteral("#,##0.###");
    for (int i = 0; i < r.linhas(); ++i)
        rel.Dados->AppendRecord({r.valor(i, 0).toString(), r.valor(i, 1).toString(),
                                 FormatFloat(mascara, r.valor(i, 2).toDouble()),
                                 FormatFloat(mascara, r.valor(i, 3).toDouble())});
    rel.Dados->First();

    // A layout in the program folder takes precedence over the embedded one, so a customised
    // report is used without rebuilding.
    QString caminho = shell::arquivoNaPastaPrograma(QStringLiteral("Report/frxRelTicket.json"));
    if (!QFile::exists(caminho))
        caminho = QStringLiteral(":/impressao_telas/Report/frxRelTicket.json");
    rel.Relatorio = relatorio::Relatorio::carregar(caminho);
    const auto emi = c.executar(QStringLiteral("select coalesce(razaosocial, ''), coalesce(cnpjcpf, '') "
                                               "from emitente order by codemitente limit 1"));
    // The coalesce in the query covers null columns, while this test covers an emitente table with
    // no rows; either way the variables are defined, as empty text.
    rel.Relatorio.definirVariavel(QStringLiteral("Empresa"), emi.linhas() ? emi.valor(0, 0) : QVariant(QString()));
    rel.Relatorio.definirVariavel(QStringLiteral("Cnpj"), emi.linhas() ? emi.valor(0, 1) : QVariant(QString()));
    rel.Relatorio.objeto(QStringLiteral("mTituloRel"))
        .definirTexto(QStringLiteral("Ticket Validado\n") +
                      (porValidacao ? T("Por Data Validação") : QStringLiteral("Por Data Venda")));
    // The period is printed as it was typed, not reformatted from the parsed bounds, so blanks
    // left in the time show on paper too.
    rel.Relatorio.objeto(QStringLiteral("dtInicial")).definirTexto(QStringLiteral("DE: ") + TextoInicio);
    rel.Relatorio.objeto(QStringLiteral("dtFinal")).definirTexto(T("Até: ") + TextoFim);
    // The report gets a raw pointer while rel keeps ownership; moving rel leaves the dataset at
    // the same address, but rel must outlive any use of the report.
    rel.Relatorio.registrarConjunto(QStringLiteral("Tickets"), rel.Dados.get());
    return rel;
}

TFRelTicket::TFRelTicket(bd::Conexao& c, QWidget* APai) : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FRelTicket"));
    setWindowTitle(T("Relatório de Tickets"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtInicio = new QLineEdit(this);
    edtFim = new QLineEdit(this);
    // In a Qt mask, 0 is a digit that may be left out, which is why partial times reach
    // LerDataHoraTicket.
    for (auto* e : {edtInicio, edtFim})
        e->setInputMask(QStringLiteral("00/00/0000 00:00:00"));
    cbFiltro = new QComboBox(this);
    cbFiltro->addItems({QStringLiteral("Venda"), T("Validação")});
    cbOrdem = new QComboBox(this);
    // The entries follow the declaration order of TOrdemTicket, because Gerar casts the index
    // straight to the enum; the filter above likewise relies on index 1 being validation.
    cbOrdem->addItems({QStringLiteral("Produto"), QStringLiteral("Qtd. Venda"), QStringLiteral("Qtd. Validado")});
    f->addRow(QStringLiteral("Data/Hora Inicial"), edtInicio);
    f->addRow(QStringLiteral("Data/Hora Final"), edtFim);
    f->addRow(QStringLiteral("Filtrar Data Por"), cbFiltro);
    f->addRow(QStringLiteral("Ordenar Por"), cbOrdem);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (auto* b : {btnGerar, btnCancelar}) {
        // Otherwise QDialog would press an auto-default button when Enter is typed in an edit.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(btnGerar, &QPushButton::clicked, this, &TFRelTicket::Gerar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFRelTicket::reject);
    // The default callback captures the connection by reference, so the connection must outlive
    // this dialog. Callers may assign another callback before Gerar runs.
    Imprimir = [&c](relatorio::Relatorio& r) { ConfigurarLogoRelatorio(r, LogoRelatorio(c), QString()); };
}

// When both edits are wrong the focus goes to the start one. The dialog stays open after a report,
// so another period can be tried.
void TFRelTicket::Gerar() {
    const auto inicio = LerDataHoraTicket(edtInicio->text());
    const auto fim = LerDataHoraTicket(edtFim->text());
    // An empty edit or one that is no date-time: the period is refused
    // rather than sent to the database as text.
    if (!inicio || !fim) {
        shell::ExibirMensagem(T("Periódo Inválido"));
        (inicio ? edtFim : edtInicio)->setFocus();
        return;
    }
    // With no ordering selected the index is -1, and max turns it into 0, ordering by product.
    auto rel = MontarRelatorioTickets(m_c, *inicio, *fim,
                                      cbFiltro->currentIndex() == 1 ? TFiltroTicket::Validacao : TFiltroTicket::Venda,
                                      TOrdemTicket(std::max(0, cbOrdem->currentIndex())), edtInicio->text(),
                                      edtFim->text());
    // The report lives in this local, so the callback has to finish with it before returning.
    if (Imprimir)
        Imprimir(rel.Relatorio);
}

} // namespace mesalto::impressao
