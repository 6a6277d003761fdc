/*
 * Runs the closing-report dialog and its till-session picker, and supplies the connection and
 * report module that the other report dialogs also use. InstalarRelatoriosTelas stores the
 * connection provider and puts its own handler in front of the shell's Relatorio service; a menu
 * entry then reaches ChamaRelFechamento or one of the sibling openers. DMRelatoriosTela gives the
 * reports a connection of their own, kept until the provider returns a different one. The dialog
 * reads permissions and till sessions through the provider's connection, while Gerar copies its
 * fields and hands the building of the report to GerarRelatorio.
 */
#include "relatorios_telas/fechamento_telas.h"

#include "relatorios_telas/periodo_telas.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/relatorio/relatorio.h"
#include "relatorios/dm_relatorio_rest.h"
#include "relatorios/periodo.h"
#include "shell/dialogos.h"
#include "shell/principal_servicos.h"
#include "shell/progresso_rede.h"
#include "shell/tamanho_dedo.h"
#include "plataforma/erros/erro_operador.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace mesalto::relatorios {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
const QString FormatoTexto = QStringLiteral("dd/MM/yyyy HH:mm:ss");

std::function<bd::Conexao*()> g_conexao;
// Only compared with the provider's current pointer, never followed; a null value makes
// DMRelatoriosTela open a new report connection.
bd::Conexao* g_conexaoDM = nullptr;  // the one the data module was made on
std::function<void(TFRelFechamento&)> g_exibir;
} // namespace

// Sessions are matched by the day they started, so one opened at 22:00 on the 5th and closed at
// 02:00 on the 6th is listed under the 5th only. The left join keeps a session whose employee is
// not found, with an empty operator.
QList<TSessaoCaixa> SessoesCaixaDoDia(bd::Conexao& c, const QDate& dia) {
    const auto r = c.executar(
        QStringLiteral("select m.codmovimentoacumulado, coalesce(cx.numerocaixa, ''), m.datainicial, m.datafinal, "
                       "coalesce(f.nome, '') from movimentoacumulado m join caixa cx on cx.codcaixa = m.codcaixa "
                       "left join funcionario f on f.codfuncionario = m.codfuncionario "
                       "where cast(m.datainicial as date) = :dia and coalesce(cx.restaurante, false) "
                       "order by m.datainicial, m.codmovimentoacumulado"),
        {{QStringLiteral("dia"), dia}});
    QList<TSessaoCaixa> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toDateTime(),
                  r.valor(i, 3).toDateTime(), r.valor(i, 4).toString()});
    return l;
}

std::optional<std::pair<QString, QString>> PeriodoDasSessoes(bd::Conexao& c, const QList<int>& codigos) {
    // An empty list would produce "in ()", which is not valid SQL.
    if (codigos.isEmpty())
        return std::nullopt;
    // Each ticked code is its own bound parameter, never text in the SQL.
    QStringList marcadores;
    bd::Parametros p;
    for (int i = 0; i < codigos.size(); ++i) {
        // Two codes give the names c0 and c1 and the SQL text ":c0, :c1"; parameter name and
        // marker must stay in step.
        const QString nome = QStringLiteral("c%1").arg(i);
        marcadores << QLatin1Char(':') + nome;
        p.definir(nome, codigos[i]);
    }
    const auto r = c.executar(QStringLiteral("select min(m.datainicial), max(m.datafinal) from movimentoacumulado m "
                                             "where m.codmovimentoacumulado in (%1)")
                                  .arg(marcadores.join(QStringLiteral(", "))),
                              p);
    // An aggregate query returns one row even when no code matches, so the null minimum is what
    // tells that nothing was found.
    if (r.linhas() == 0 || r.valor(0, 0).isNull())
        return std::nullopt;
    return std::make_pair(r.valor(0, 0).toDateTime().toString(FormatoTexto),
                          r.valor(0, 1).toDateTime().toString(FormatoTexto));
}

TFSelecionaPeriodo::TFSelecionaPeriodo(bd::Conexao& c, QWidget* APai) : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FSelecionaPeriodo"));
    setWindowTitle(QStringLiteral("Reimprimir Operador"));
    setWindowFlag(Qt::Tool);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    edtData = new QDateEdit(this);
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    h->addWidget(new QLabel(QStringLiteral("Data"), this));
    h->addWidget(edtData);
    h->addStretch();
    v->addLayout(h);
    grid = new QTableWidget(0, 5, this);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Caixa"), QStringLiteral("Data Inicial"),
                                     QStringLiteral("Data Final"), QStringLiteral("Operador")});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumWidth(560);
    v->addWidget(grid);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (auto* x : {btnConfirmar, btnCancelar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    v->addLayout(b);
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A click anywhere on a row toggles its tick.
    connect(grid, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == 0)
            return;  // the check box toggles itself
        auto* it = grid->item(linha, 0);
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(edtData, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d.isValid())
            Carregar(d);
    });
    // Setting the date would fire dateChanged and load the day; the blocker leaves that to the
    // explicit call below, so the query runs once. It lasts until the constructor ends.
    const QSignalBlocker bloqueio(edtData);
    const QDate hoje = Relogio::hoje();
    edtData->setDate(hoje);
    Carregar(hoje);
    // a finger's buttons and rows on a touch workstation
    for (auto* x : {btnConfirmar, btnCancelar})
        shell::BotoesNoTamanhoDoDedo(x);
    shell::LinhasNoTamanhoDoDedo(grid);
}

// Replaces the whole grid with the sessions of the day. m_codigos holds the code of row i at
// position i, and Marcados depends on that, so rows must not be sorted or removed without moving
// the codes too.
void TFSelecionaPeriodo::Carregar(const QDate& dia) {
    const auto sessoes = SessoesCaixaDoDia(m_c, dia);
    m_codigos.clear();
    grid->setRowCount(int(sessoes.size()));
    for (int i = 0; i < sessoes.size(); ++i) {
        const auto& s = sessoes[i];
        m_codigos << s.CodMovimento;
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Checked);
        // The table owns its items, and setItem deletes the one a previous day left in the cell.
        grid->setItem(i, 0, marca);
        grid->setItem(i, 1, new QTableWidgetItem(s.NumeroCaixa));
        grid->setItem(i, 2, new QTableWidgetItem(s.Inicio.toString(FormatoTexto)));
        grid->setItem(i, 3, new QTableWidgetItem(s.Fim.isValid() ? s.Fim.toString(FormatoTexto) : QString()));
        grid->setItem(i, 4, new QTableWidgetItem(s.Operador));
    }
    grid->resizeColumnsToContents();
}

// Codes in grid order. An empty list means that nothing is ticked, which is a different answer
// from the nullopt of a cancelled picker.
QList<int> TFSelecionaPeriodo::Marcados() const {
    QList<int> l;
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->item(i, 0)->checkState() == Qt::Checked)
            l << m_codigos[i];
    return l;
}

std::optional<QList<int>> SelecionarSessoesCaixa(bd::Conexao& c) {
    TFSelecionaPeriodo f(c);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.Marcados();
}

// A cancelled picker, an unset seletor, an empty choice and codes that match no session end the
// same way: false, with both edits as they were, because the texts are set only after the period
// is known.
bool PreencherPeriodoPorCaixa(bd::Conexao& c, QLineEdit* inicio, QLineEdit* fim, const TSeletorSessoes& seletor) {
    const auto codigos = seletor ? seletor(c) : std::nullopt;
    if (!codigos)
        return false;
    const auto periodo = PeriodoDasSessoes(c, *codigos);
    if (!periodo)
        return false;
    inicio->setText(periodo->first);
    fim->setText(periodo->second);
    return true;
}

TCamposPeriodo MontarCamposPeriodo(QWidget* dono, QVBoxLayout* v) {
    TCamposPeriodo c;
    auto* p = new QGridLayout;
    c.Inicio = new QLineEdit(dono);
    c.Fim = new QLineEdit(dono);
    for (auto* e : {c.Inicio, c.Fim}) {
        // Each 0 in the mask accepts a digit but may stay blank, so a time without seconds can be
        // typed; the mask does not check that the digits form a date.
        e->setInputMask(QStringLiteral("00/00/0000 00:00:00"));
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 24);
        e->setToolTip(QStringLiteral("dd/mm/aaaa hh:mm (os segundos são opcionais)"));
    }
    // The period starts on today, whole.
    const QDate hoje = Relogio::hoje();
    c.Inicio->setText(QDateTime(hoje, QTime(0, 0)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    c.Fim->setText(QDateTime(hoje, QTime(23, 59, 59)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    c.Caixas = new QPushButton(QStringLiteral("Caixas..."), dono);
    c.Caixas->setToolTip(QStringLiteral("Preencher o período pelos caixas"));
    c.Caixas->setAutoDefault(false);
    p->addWidget(new QLabel(QStringLiteral("Data Inicial"), dono), 0, 0);
    p->addWidget(c.Inicio, 0, 1);
    p->addWidget(new QLabel(QStringLiteral("Data Final"), dono), 1, 0);
    p->addWidget(c.Fim, 1, 1);
    p->addWidget(c.Caixas, 0, 2, 2, 1);
    v->addLayout(p);
    c.Periodo = new QCheckBox(T("Entre o Horário Informado"), dono);
    c.Periodo->setObjectName(QStringLiteral("cbPeriodo"));
    v->addWidget(c.Periodo);
    return c;
}

QString TextoSemSecoesFechamento() {
    return QStringLiteral("Este usuário não tem permissão para nenhuma seção do relatório de fechamento. "
                          "Peça a um supervisor para emitir o relatório ou para liberar as seções no cadastro "
                          "do funcionário.");
}

TFRelFechamento::TFRelFechamento(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : QDialog(APai), m_c(c), m_dm(dm) {
    // Every box starts ticked here; the employee's permissions are applied later, in showEvent,
    // because CodFuncionario is set after construction. Both references must outlive the dialog.
    setObjectName(QStringLiteral("FRelFechamento"));
    setWindowTitle(T("Relatório Fechamento"));
    setWindowFlag(Qt::Tool);
    auto* v = new QVBoxLayout(this);
    const TCamposPeriodo campos = MontarCamposPeriodo(this, v);
    edtInicio = campos.Inicio;
    edtFim = campos.Fim;
    btnCaixas = campos.Caixas;
    cbPeriodo = campos.Periodo;
    auto* g = new QGroupBox(QStringLiteral(" Exibir "), this);
    auto* gg = new QGridLayout(g);
    const auto& caixas = CaixasSecoesFechamento();
    for (size_t i = 0; i < caixas.size(); ++i) {
        auto* cb = new QCheckBox(QString::fromUtf8(caixas[i].Legenda), g);
        cb->setObjectName(QString::fromLatin1(caixas[i].Nome));
        cb->setChecked(true);
        // Eight boxes to a column: index 7 lands in row 7 of column 0, index 8 in row 0 of column
        // 1, and the last, index 14, in row 6 of column 1.
        gg->addWidget(cb, int(i % 8), int(i / 8));
        // Stored by table position but read by section number in Caixa(), so the table must list
        // the sections in the order of TSecaoFechamento.
        m_caixas[i] = cb;
    }
    v->addWidget(g);
    lblSemSecoes = new QLabel(TextoSemSecoesFechamento(), this);
    lblSemSecoes->setObjectName(QStringLiteral("lblSemSecoes"));
    lblSemSecoes->setWordWrap(true);
    lblSemSecoes->setVisible(false);
    v->addWidget(lblSemSecoes);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    for (auto* x : {btnCancelar, btnGerar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    v->addLayout(b);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGerar, &QPushButton::clicked, this, &TFRelFechamento::Gerar);
    connect(btnCaixas, &QPushButton::clicked, this, [this] { PreencherPeriodoPorCaixa(m_c, edtInicio, edtFim, Seletor); });
}

// Applies the employee's permissions each time the dialog appears, replacing ticks left from an
// earlier showing. CodFuncionario must be set before that; with 0 the boxes stay as they are and
// no hour limit holds.
void TFRelFechamento::showEvent(QShowEvent* e) {
    IntervaloRel = 0;
    if (CodFuncionario > 0) {
        const TEstadoFechamento estado = CarregarEstadoFechamento(m_c, CodFuncionario);
        for (size_t i = 0; i < m_caixas.size(); ++i) {
            m_caixas[i]->setChecked(estado.Marcada[i]);
            m_caixas[i]->setEnabled(estado.Habilitada[i]);
        }
        IntervaloRel = estado.IntervaloRel;
    }
    // Every box greyed: the dialog says why before anyone presses "Gerar".
    lblSemSecoes->setVisible(Secoes().Habilitada == std::array<bool, QtdSecoesFechamento>{});
    QDialog::showEvent(e);
}

// A snapshot by value, so a report being built does not see later clicks. A box that is ticked but
// greyed comes back with both Marcada and Habilitada false.
TEstadoFechamento TFRelFechamento::Secoes() const {
    TEstadoFechamento e;
    for (size_t i = 0; i < m_caixas.size(); ++i) {
        // A box the employee may not use never prints its section.
        e.Marcada[i] = m_caixas[i]->isChecked() && m_caixas[i]->isEnabled();
        e.Habilitada[i] = m_caixas[i]->isEnabled();
    }
    e.IntervaloRel = IntervaloRel;
    return e;
}

void TFRelFechamento::Gerar() {
    try {
        // Hours are truncated before the comparison: with a limit of 24, a period of 24 h 59 min
        // counts as 24 and passes, while one of 25 h is refused.
        const QString recusa = VerificarIntervalo(edtInicio->text(), edtFim->text(), IntervaloRel);
        if (!recusa.isEmpty()) {
            shell::ExibirMensagem(recusa);
            return;
        }
    } catch (const ErroRelatorioRest& e) {
        shell::ExibirMensagem(e.mensagem());
        return;
    }
    const TEstadoFechamento secoes = Secoes();
    // A report of no section would print its header alone.
    if (secoes.Marcada == std::array<bool, QtdSecoesFechamento>{}) {
        shell::ExibirMensagem(secoes.Habilitada == std::array<bool, QtdSecoesFechamento>{}
                                  ? TextoSemSecoesFechamento()
                                  : QStringLiteral("Marque ao menos uma seção em Exibir para gerar o relatório."));
        return;
    }
    // Widgets may be read only on this thread, and the function below runs on a worker, so it
    // receives copies.
    const QString ini = edtInicio->text(), fim = edtFim->text();
    const bool periodo = cbPeriodo->isChecked();
    GerarRelatorio(m_dm, QStringLiteral("ImprimirFechamento"), [=](TDMRelatorioRest& dm) {
        // The address is that of the lambda's own copy, which lives through the call.
        return dm.MontarFechamento(ini, fim, periodo, &secoes);
    });
}

void DefinirExibicaoRelFechamento(std::function<void(TFRelFechamento&)> exibir) { g_exibir = std::move(exibir); }

bd::Conexao* ConexaoRelatoriosTela() { return g_conexao ? g_conexao() : nullptr; }

// Returns the report module, first opening a new report connection when the provider's pointer has
// changed. It gives nullptr when there is no connection, when the wait is not completed or when
// connecting fails; of these, only a failed connection shows a message here.
TDMRelatorioRest* DMRelatoriosTela() {
    bd::Conexao* c = ConexaoRelatoriosTela();
    if (!c)
        return nullptr;
    // A new login may bring a new report connection. The reports run on a
    // session of their own, opened from its settings: their statements run on
    // a worker thread while the screens go on using theirs.
    if (c != g_conexaoDM) {
        // A copy, so the longer limit set below does not reach the screens' own connection.
        bd::ParametrosConexao parametros = c->parametros();
        // a report over a long period may take longer than a statement of the screens
        parametros.tempoLimiteComandoSeg = parametros.tempoLimiteLongoSeg;
        std::unique_ptr<bd::Conexao> propria;
        try {
            if (!shell::AguardarComProgresso(QStringLiteral("Conectando ao banco de dados..."),
                                             [&](const std::atomic<bool>&) {
                                                 propria = std::make_unique<bd::Conexao>(parametros);
                                             }))
                return nullptr;
        } catch (const std::exception& e) {
            shell::ExibirMensagem(erros::RegistrarErroOperador(
                e, QStringLiteral("DMRelatoriosTela"), QString::fromUtf8("Os relatórios não puderam ser abertos.")));
            return nullptr;
        }
        // Order matters: the connection is handed over before the module is asked for, and
        // g_conexaoDM is recorded only after success, so a failed or cancelled attempt is repeated
        // at the next report.
        DefinirConexaoPropriaRelatorios(std::move(propria));
        g_conexaoDM = c;
    }
    TDMRelatorioRest* dm = CriarDMRelatorioRest();
    if (dm && !dm->EscolherArquivo)
        dm->EscolherArquivo = [](const QString& titulo, const QString& filtro, const QString& extensao) {
            auto* janela = shell::JanelaPrincipal();
            QFileDialog d(janela ? janela->Widget() : nullptr, titulo, QString(), filtro);
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setDefaultSuffix(extensao);
            return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first()
                                                                                  : QString();
        };
    return dm;
}

// The dialog lives on the stack for this call only, so a function set by
// DefinirExibicaoRelFechamento must not keep its reference. The employee is assigned before the
// dialog is shown, because showEvent loads the permissions from it.
void ChamaRelFechamento(int codfuncionario) {
    if (codfuncionario <= 0)
        return;
    bd::Conexao* c = ConexaoRelatoriosTela();
    TDMRelatorioRest* dm = DMRelatoriosTela();
    if (!c || !dm)
        return;
    auto* janela = shell::JanelaPrincipal();
    TFRelFechamento f(*c, *dm, janela ? janela->Widget() : nullptr);
    f.CodFuncionario = codfuncionario;
    if (g_exibir)
        g_exibir(f);
    else
        f.exec();
}

void InstalarRelatoriosTelas(std::function<bd::Conexao*()> conexao) {
    g_conexao = std::move(conexao);
    // Null makes the next DMRelatoriosTela connect anew, even if the new provider returns the same
    // pointer.
    g_conexaoDM = nullptr;
    auto& s = shell::ServicosPrincipal();
    // Copied before the service is overwritten and captured by value, since the entries not
    // handled here are passed on to it. A second installation would wrap the first.
    auto anterior = s.Relatorio;
    s.Relatorio = [anterior](shell::TEntradaRelatorio entrada, int codfuncionario) {
        using E = shell::TEntradaRelatorio;
        switch (entrada) {
        case E::Fechamento:
            ChamaRelFechamento(codfuncionario);
            return;
        case E::CurvaABC:
            ChamaRelCurvaABC();
            return;
        case E::Entregas:
            ChamaRelEntrega();
            return;
        case E::RankingEntregas:
            ChamaRankingEntregas();
            return;
        case E::LucratividadeGeral:
            ChamaRelLucratividade();
            return;
        case E::PorTipoMovimento:
            ChamaRelProdutoPorTipoMovimento();
            return;
        case E::MesaPorVendedor:
            ChamaRelProdutoMesaPorVendedor();
            return;
        case E::PagamentoDetalhado:
            ChamaRelPagamentoDetalhado(codfuncionario);
            return;
        default:
            if (anterior)
                anterior(entrada, codfuncionario);
        }
    };
}

} // namespace mesalto::relatorios
