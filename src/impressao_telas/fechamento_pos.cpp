/*
 * Lists the till movements opened on devices, gathers the figures of the chosen one and turns them
 * into a printable report. MovimentosPOS fills the dialog's grid, and Gerar passes the selected
 * row's movement to CarregarFechamentoPOS, which runs the queries and returns a plain
 * TFechamentoPOS. MontarRelatorioFechamentoPOS needs no connection: it flattens that struct into
 * text rows and report variables, and the dialog's Imprimir callback receives the result. The
 * report reads its rows through a raw pointer, so the report and its dataset must stay together
 * until the output is finished.
 */
#include "impressao_telas/fechamento_pos.h"

#include "domain/controllers/fiscal_controllers.h"
#include "impressao/relatorio_logo.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/programa.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Stays outside the namespace because Q_INIT_RESOURCE declares an external function, which inside
// mesalto::impressao would get a name the linker cannot find.
static void registrarModelosFechamentoPOS() { Q_INIT_RESOURCE(impressao_telas); }

namespace mesalto::impressao {

namespace {

// A null cell becomes zero. Values are read as text, so an amount does not pass through a double
// on its way into Currency.
Currency moeda(const bd::Resultado& r, int l, int c) {
    return r.ehNulo(l, c) ? Currency() : Currency::deTexto(r.valor(l, c).toString());
}

// An invalid date gives an empty string, which is how a movement without a closing time appears in
// the grid and in the report.
QString dataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }

// One row per payment of the movement, with its source: closed deliveries
// of the movement (app fichas, app tickets, others), payments of orders not
// cancelled, and point-of-sale payments; cancelled payments never count.
const char* const SqlPagamentos = R"(
  select origem, descricao, tt, sum(valorpago), sum(troco) from (
    select case when coalesce(e.fichaapp, false) then 'FICHA'
                when coalesce(e.ingressoapp, false) then 'INGRESSO' else 'ENTREGA' end as origem,
           coalesce(nullif(p.descformapgto, ''), f.descricao, '') as descricao, coalesce(f.tipotratamento, '') as tt,
           coalesce(p.valorpago, 0) as valorpago, coalesce(p.troco, 0) as troco
      from pagamentoparcial p join entrega e on e.codentrega = p.codentrega
      left join formapagamento f on f.codformapagamento = p.codformapagamento
     where e.codmovimentoacumulado = :m and e.status = 'Fechada' and not coalesce(p.cancelado, false)
    union all
    select 'MESA', coalesce(nullif(p.descformapgto, ''), f.descricao, ''), coalesce(f.tipotratamento, ''),
           coalesce(p.valorpago, 0), coalesce(p.troco, 0)
      from pagamentoparcial p join pedido d on d.codpedido = p.codpedido
      left join formapagamento f on f.codformapagamento = p.codformapagamento
     where p.codmovimentoacumulado = :m and p.codentrega is null and not coalesce(p.cancelado, false)
       and not coalesce(d.cancelado, false)
    union all
    select 'PDV', coalesce(f.descricao, p.formapagamento, ''), coalesce(f.tipotratamento, ''),
           coalesce(p.valorpago, 0), coalesce(p.troco, 0)
      from pgtomovimentoecf p left join formapagamento f on f.codformapagamento = p.codformapagamento
     where p.codmovimentoacumulado = :m and not coalesce(p.cancelado, false)
       -- a table's or delivery's sale: its payments are counted above
       and not %1) o
  group by origem, descricao, tt order by descricao, tt)";

void somar(QList<TPagamentoPOS>& lista, const TPagamentoPOS& p) {
    for (auto& x : lista)
        if (x.Descricao == p.Descricao && x.TipoTratamento == p.TipoTratamento) {
            x.ValorPago += p.ValorPago;
            x.Troco += p.Troco;
            return;
        }
    lista << p;
}

} // namespace

// Both days are included whole, from 00:00 of Inicio to 23:59:59.999 of Fim, and an Inicio after
// Fim simply returns no rows. The filter looks at the opening time alone, so a movement closed on
// a later day is still listed under the day it was opened. Movements with a blank imei are left
// out.
QList<TMovimentoPOS> MovimentosPOS(bd::Conexao& c, const QDate& Inicio, const QDate& Fim) {
    const auto r = c.executar(
        QStringLiteral(
            "select m.codmovimentoacumulado, case when coalesce(m.codapp, 0) > 0 then m.codapp::text "
            "else m.codmovimentoacumulado::text end, m.datainicial, m.datafinal, left(coalesce(f.nome, ''), 60), "
            "m.imei, coalesce(m.saldofinal, 0) from movimentoacumulado m "
            "left join funcionario f on f.codfuncionario = m.codfuncionario "
            "where btrim(coalesce(m.imei, '')) <> '' and m.datainicial between :d1 and :d2 "
            "order by m.datainicial desc, m.codmovimentoacumulado desc"),
        {{QStringLiteral("d1"), QDateTime(Inicio, QTime(0, 0))},
         {QStringLiteral("d2"), QDateTime(Fim, QTime(23, 59, 59, 999))}});
    QList<TMovimentoPOS> l;
    for (int i = 0; i < r.linhas(); ++i)
        l << TMovimentoPOS{r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toDateTime(),
                           r.ehNulo(i, 3) ? QDateTime() : r.valor(i, 3).toDateTime(), r.valor(i, 4).toString(),
                           r.valor(i, 5).toString(), moeda(r, i, 6)};
    return l;
}

// Runs one query after another for the same movement and only reads. An unknown movement throws;
// the other parts may be empty and then leave their lists empty or their amounts at zero.
TFechamentoPOS CarregarFechamentoPOS(bd::Conexao& c, int CodMovimento) {
    const bd::Parametros m{{QStringLiteral("m"), CodMovimento}};
    TFechamentoPOS f;
    const auto mov = c.executar(
        QStringLiteral("select m.codmovimentoacumulado, case when coalesce(m.codapp, 0) > 0 then m.codapp::text "
                       "else m.codmovimentoacumulado::text end, m.datainicial, m.datafinal, "
                       "left(coalesce(f.nome, ''), 60), coalesce(m.imei, ''), coalesce(m.saldofinal, 0) "
                       "from movimentoacumulado m left join funcionario f on f.codfuncionario = m.codfuncionario "
                       "where m.codmovimentoacumulado = :m"),
        m);
    // Checked before any cell is read, since the lines below take row 0 for granted.
    if (!mov.linhas())
        throw erros::ErroOperador("Movimento {movimento} não encontrado.", {{"movimento", CodMovimento}});
    f.Movimento = {mov.valor(0, 0).toInt(), mov.valor(0, 1).toString(), mov.valor(0, 2).toDateTime(),
                   mov.ehNulo(0, 3) ? QDateTime() : mov.valor(0, 3).toDateTime(), mov.valor(0, 4).toString(),
                   mov.valor(0, 5).toString(), moeda(mov, 0, 6)};

    const auto emi = c.executar(QStringLiteral(
        "select coalesce(nullif(btrim(nomefantasia), ''), razaosocial, ''), coalesce(cnpjcpf, '') "
        "from emitente order by codemitente limit 1"));
    // Without an issuer row the company name and number stay empty and the report is still built.
    if (emi.linhas()) {
        f.Empresa = emi.valor(0, 0).toString();
        f.Cnpj = emi.valor(0, 1).toString();
    }

    // An aggregate without group by returns exactly one row even when nothing matches, and
    // coalesce turns the null sum into 0, so row 0 can be read without a check.
    const auto ops = c.executar(QStringLiteral(
        "select coalesce(sum(valoroperacao) filter (where upper(tipo) = 'SUPRIMENTO'), 0), "
        "coalesce(sum(valoroperacao) filter (where upper(tipo) = 'SANGRIA'), 0) "
        "from operadordecaixa where codmovimentoacumulado = :m"), m);
    f.Suprimento = moeda(ops, 0, 0);
    f.Sangria = moeda(ops, 0, 1);

    // The arg call puts the shared condition in place of %1, the one marker in the text; another
    // percent sign followed by a digit in the SQL would disturb that substitution. The movement is
    // bound once by name and serves the three branches of the union.
    const auto pg = c.executar(QString::fromUtf8(SqlPagamentos).arg(QLatin1String(domain::SqlPagamentoFiscalDeConta)), m);
    for (int i = 0; i < pg.linhas(); ++i) {
        const QString origem = pg.valor(i, 0).toString();
        const TPagamentoPOS p{pg.valor(i, 1).toString(), pg.valor(i, 2).toString(), moeda(pg, i, 3), moeda(pg, i, 4)};
        // Every row counts in Recebimentos and then in the list of its source. ENTREGA has no list
        // of its own, so Recebimentos can add up to more than Ficha, Ingresso, Mesa and Pdv
        // together.
        somar(f.Recebimentos, p);
        if (origem == QLatin1String("FICHA"))
            somar(f.Ficha, p);
        else if (origem == QLatin1String("INGRESSO"))
            somar(f.Ingresso, p);
        else if (origem == QLatin1String("MESA"))
            somar(f.Mesa, p);
        else if (origem == QLatin1String("PDV"))
            somar(f.Pdv, p);
        // A form counts as cash when its treatment contains VISTA in any letter case. The change
        // is taken off: 50.00 paid with 5.00 change adds 45.00. With 100.00 of Suprimento and
        // 30.00 of Sangria, Disponivel then gives 115.00.
        if (p.TipoTratamento.toUpper().contains(QLatin1String("VISTA")))
            f.AVista += p.ValorPago - p.Troco;
    }

    // Authorised transactions are summed per mode, blank modes together under 'Nenhum', largest
    // amount first. Nsu stays empty because a row stands for several transactions.
    const auto tr = c.executar(QStringLiteral(
        "select coalesce(nullif(btrim(modo), ''), 'Nenhum'), sum(coalesce(valor, 0)), count(*) "
        "from transacao_pagamento where codmovimentoacumulado = :m and status = 'Autorizada' "
        "group by 1 order by 2 desc, 1"), m);
    for (int i = 0; i < tr.linhas(); ++i)
        f.Transacoes << TTransacaoPOS{tr.valor(i, 0).toString(), moeda(tr, i, 1), tr.valor(i, 2).toInt(), {}};
    // Reversed and refused transactions are listed one by one, each with quantity 1, so that its
    // NSU can be shown; those without a time come last.
    const auto ca = c.executar(QStringLiteral(
        "select coalesce(nullif(btrim(modo), ''), 'Nenhum'), coalesce(valor, 0), coalesce(nsu, '') "
        "from transacao_pagamento where codmovimentoacumulado = :m and status in ('Estornada', 'Negada') "
        "order by datahora nulls last, id"), m);
    for (int i = 0; i < ca.linhas(); ++i)
        f.Canceladas << TTransacaoPOS{ca.valor(i, 0).toString(), moeda(ca, i, 1), 1, ca.valor(i, 2).toString()};

    // Covers only closed deliveries flagged as ficha or ingresso, so items of tables and other
    // deliveries do not appear. Cancelled items and lines with a nonzero seq_principal_adicional
    // or sequenciaacrescimo are skipped. Grouping by product code keeps two products with the same
    // description apart.
    const auto pr = c.executar(QStringLiteral(
        "select coalesce(p.descricao, ''), sum(coalesce(pe.quantidade, 0)), sum(coalesce(pe.valortotal, 0)) "
        "from produtoentrega pe join entrega e on e.codentrega = pe.codentrega "
        "left join produto p on p.codproduto = pe.codproduto "
        "where e.codmovimentoacumulado = :m and e.status = 'Fechada' "
        "and (coalesce(e.fichaapp, false) or coalesce(e.ingressoapp, false)) and not coalesce(pe.cancelado, false) "
        "and coalesce(pe.seq_principal_adicional, 0) = 0 and coalesce(pe.sequenciaacrescimo, 0) = 0 "
        "group by pe.codproduto, p.descricao order by 3 desc, 1"), m);
    for (int i = 0; i < pr.linhas(); ++i)
        f.Produtos << TProdutoPOS{pr.valor(i, 0).toString(), pr.valor(i, 1).toDouble(), moeda(pr, i, 2)};
    return f;
}

// Builds one flat dataset in which secao tells the blocks apart and each row repeats its block's
// total. A block with an empty list adds no rows at all.
TRelatorioFechamentoPOS MontarRelatorioFechamentoPOS(const TFechamentoPOS& f) {
    // The static initialiser runs once per process, and it must come before the template is
    // loaded, because the fallback path below points into these resources.
    static const bool registrados = (registrarModelosFechamentoPOS(), true);
    (void)registrados;
    TRelatorioFechamentoPOS rel;
    // The dataset lives on the heap so that its address stays the same when rel is returned or
    // moved; the report keeps using that address.
    rel.Linhas = std::make_unique<dados::ConjuntoDados>();
    auto& ds = *rel.Linhas;
    // This order is the column order of every AppendRecord below, which passes six values by
    // position. The fields are all text, so amounts are formatted before they are stored.
    for (const char* n : {"secao", "descricao", "extra", "valor", "rotulo_total", "total"})
        ds.AdicionarCampo(QString::fromLatin1(n), dados::TipoCampo::Texto, 120);
    ds.Open();
    const auto valor = [](Currency v) { return FormatarNumero(v.paraDouble(), 2); };
    // The total is summed in a first pass because even the first row must carry it. A payment of
    // 50.00 with 5.00 change gives three rows, 50.00, Troco 5.00 and Liquido 45.00, and adds 45.00
    // to the total; without change there is only the payment row.
    const auto pagamentos = [&](const QString& secao, const QList<TPagamentoPOS>& l) {
        Currency total;
        for (const auto& p : l)
            total += p.ValorPago - p.Troco;
        for (const auto& p : l) {
            ds.AppendRecord({secao, p.Descricao, QString(), valor(p.ValorPago), QStringLiteral("Total"), valor(total)});
            if (!(p.Troco == Currency())) {
                ds.AppendRecord({secao, QStringLiteral("  Troco"), QString(), valor(p.Troco), QStringLiteral("Total"),
                                 valor(total)});
                ds.AppendRecord({secao, QStringLiteral("  Liquido"), QString(), valor(p.ValorPago - p.Troco),
                                 QStringLiteral("Total"), valor(total)});
            }
        }
    };
    // With comNsu the NSU, when there is one, joins the description and extra stays blank;
    // otherwise extra shows the count, such as 3x.
    const auto transacoes = [&](const QString& secao, const QList<TTransacaoPOS>& l, bool comNsu) {
        Currency total;
        for (const auto& t : l)
            total += t.Valor;
        for (const auto& t : l)
            ds.AppendRecord({secao, comNsu && !t.Nsu.isEmpty() ? t.Modo + QStringLiteral(" NSU ") + t.Nsu : t.Modo,
                             comNsu ? QString() : QString::number(t.Quantidade) + QLatin1Char('x'), valor(t.Valor),
                             QStringLiteral("Total"), valor(total)});
    };
    // The order of these calls is the order of the blocks in the dataset.
    pagamentos(QStringLiteral("RECEBIMENTOS"), f.Recebimentos);
    transacoes(QStringLiteral("TRANSACOES"), f.Transacoes, false);
    transacoes(QStringLiteral("TRANSACOES CANCELADAS"), f.Canceladas, true);
    pagamentos(QStringLiteral("TOTAIS FICHA"), f.Ficha);
    pagamentos(QStringLiteral("TOTAIS INGRESSO"), f.Ingresso);
    pagamentos(QStringLiteral("TOTAIS MESA"), f.Mesa);
    pagamentos(QStringLiteral("TOTAIS PDV"), f.Pdv);
    Currency produtos;
    for (const auto& p : f.Produtos)
        produtos += p.Total;
    for (const auto& p : f.Produtos)
        ds.AppendRecord({QStringLiteral("PRODUTOS"), FormatarNumero(p.Quantidade, 3) + QStringLiteral("x ") + p.Descricao,
                         QString(), valor(p.Total), QStringLiteral("Total Produtos"), valor(produtos)});
    // Back to the first row, since the appends moved through the dataset.
    ds.First();

    // A template in the program folder takes precedence over the embedded one, so a layout can be
    // changed without rebuilding.
    QString caminho = shell::arquivoNaPastaPrograma(QStringLiteral("Report/frxFechamentoPOS.json"));
    if (!QFile::exists(caminho))
        caminho = QStringLiteral(":/impressao_telas/Report/frxFechamentoPOS.json");
    rel.Relatorio = relatorio::Relatorio::carregar(caminho);
    auto& r = rel.Relatorio;
    // Templates refer to these variables by name, so renaming one here means changing the embedded
    // template and any copy in the program folder.
    const auto var = [&](const char* n, const QVariant& v) { r.definirVariavel(QString::fromLatin1(n), v); };
    var("Empresa", f.Empresa);
    var("Cnpj", f.Cnpj);
    var("Abertura", dataHora(f.Movimento.Abertura));
    var("Fechamento", dataHora(f.Movimento.Fechamento));
    var("Operador", f.Movimento.Operador);
    var("Codigo", f.Movimento.Codigo);
    var("Imei", f.Movimento.Imei);
    var("Suprimento", valor(f.Suprimento));
    var("Sangria", valor(f.Sangria));
    var("Disponivel", valor(f.Disponivel()));
    // The report gets a plain pointer and rel.Linhas keeps the ownership, so callers must hold on
    // to the whole struct while they use the report.
    r.registrarConjunto(QStringLiteral("Linhas"), rel.Linhas.get());
    return rel;
}

// Only builds and wires the widgets; the dates and the first search wait for showEvent.
TFFechamentoPOS::TFFechamentoPOS(bd::Conexao& c, QWidget* APai) : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FFechamentoPOS"));
    setWindowTitle(QStringLiteral("Reimpressao de Fechamento (POS)"));
    resize(760, 420);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    edtInicio = new QDateEdit(this);
    edtFim = new QDateEdit(this);
    for (auto* e : {edtInicio, edtFim}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setMinimumWidth(130);
    }
    h->addWidget(new QLabel(QStringLiteral("Data inicial"), this));
    h->addWidget(edtInicio);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("Data final"), this));
    h->addWidget(edtFim);
    h->addSpacing(12);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    h->addWidget(btnFiltrar);
    h->addStretch();
    v->addLayout(h);
    grdMovimentos = new QTableWidget(0, 5, this);
    grdMovimentos->setObjectName(QStringLiteral("gridMovimentos"));
    grdMovimentos->setHorizontalHeaderLabels(
        {QStringLiteral("Codigo"), QStringLiteral("Abertura"), QStringLiteral("Fechamento"), QStringLiteral("Operador"),
         QStringLiteral("IMEI")});
    grdMovimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMovimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMovimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMovimentos->verticalHeader()->setVisible(false);
    grdMovimentos->horizontalHeader()->setStretchLastSection(true);
    // Four widths for five columns: the last one, IMEI, stretches over what remains.
    const int larguras[] = {80, 160, 160, 170};
    for (int c = 0; c < 4; ++c)
        grdMovimentos->setColumnWidth(c, larguras[c]);
    v->addWidget(grdMovimentos);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Without this, QDialog would let Enter in a date field press one of the buttons.
    for (auto* x : {btnFiltrar, btnGerar, btnCancelar}) {
        x->setAutoDefault(false);
        if (x != btnFiltrar)
            b->addWidget(x);
    }
    v->addLayout(b);
    connect(btnFiltrar, &QPushButton::clicked, this, &TFFechamentoPOS::Filtrar);
    connect(btnGerar, &QPushButton::clicked, this, &TFFechamentoPOS::Gerar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFFechamentoPOS::reject);
    // Set as a default that the owner may replace before Gerar runs. The lambda refers to the
    // caller's connection, which must outlive the dialog.
    Imprimir = [&c](relatorio::Relatorio& r) { ConfigurarLogoRelatorio(r, LogoRelatorio(c), QString()); };
}

// Each show puts both dates back to today and searches again, so dates set before the dialog is
// shown are overwritten.
void TFFechamentoPOS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edtInicio->setDate(Relogio::hoje());
    edtFim->setDate(Relogio::hoje());
    Filtrar();
}

// Row i of the grid must stay element i of m_movimentos, because Gerar uses the current row as an
// index. Turning on sorting in the grid would break that match. setItem deletes the item it
// replaces, and a smaller row count drops the surplus rows.
void TFFechamentoPOS::Filtrar() {
    m_movimentos = MovimentosPOS(m_c, edtInicio->date(), edtFim->date());
    grdMovimentos->setRowCount(int(m_movimentos.size()));
    for (int i = 0; i < m_movimentos.size(); ++i) {
        const auto& m = m_movimentos[i];
        const QStringList t{m.Codigo, dataHora(m.Abertura), dataHora(m.Fechamento), m.Operador, m.Imei};
        for (int c = 0; c < t.size(); ++c)
            grdMovimentos->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    // Selecting the first row gives Gerar a current row without a click.
    if (!m_movimentos.isEmpty())
        grdMovimentos->selectRow(0);
}

void TFFechamentoPOS::Gerar() {
    const int linha = grdMovimentos->currentRow();
    // currentRow is -1 when no cell is current, and this check keeps it from being used as an
    // index.
    if (m_movimentos.isEmpty() || linha < 0 || linha >= m_movimentos.size()) {
        shell::ExibirMensagem(QStringLiteral("Nenhum movimento na lista para imprimir."));
        return;
    }
    try {
        // rel lives only until the end of this block, so Imprimir must finish with the report
        // before it returns and must not keep the reference.
        auto rel = MontarRelatorioFechamentoPOS(CarregarFechamentoPOS(m_c, m_movimentos[linha].CodMovimento));
        if (Imprimir)
            Imprimir(rel.Relatorio);
    } catch (const std::exception& ex) {
        shell::ExibirMensagem(QStringLiteral("Não foi possível gerar o fechamento.\r\n") +
                              erros::RegistrarErroOperador(ex, QStringLiteral("TFFechamentoPOS.Gerar")));
    }
}

void FechamentoPOSTela(bd::Conexao& c) {
    TFFechamentoPOS f(c);
    f.exec();
}

} // namespace mesalto::impressao
