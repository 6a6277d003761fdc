/*
 * Runs a module's change history dialog and a small read-only viewer for the text of one change.
 * Showing the history puts the period and both radio groups at their starting values and queries;
 * the filter button and the radio groups lead to the same query method, which reads the widgets,
 * fills the parameters, reopens the query and rebuilds the grid columns. The search box takes
 * another path and filters the rows already loaded. The query is borrowed, so it, the module name
 * and the selected code have to be set before the dialog is shown.
 */
#include "cadastro_telas/historico_padrao.h"
#include "plataforma/nucleo/frase_operador.h"

#include "cadastro/historico.h"
#include "cadastro_telas/glifos_p.h"
#include "cadastro_telas/telas_p.h"
#include "cadastro/pesquisa.h"
#include "controles/grid/data.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/dados/modelo_conjunto.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/administrador.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mesalto::cadastro {

namespace {

// Lets a handler log the failure and end normally, so that no exception travels up into Qt's event
// loop.
void registrar(const QString& modulo, const QString& rotina, const std::exception& e)
{
    shell::GravarLogErro(modulo, {}, rotina, e, 1);
}

controles::TDataC* campoData(QWidget* pai, const char* nome)
{
    auto* d = new controles::TDataC(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setFixedWidth(124);
    return d;
}

// Returns the box and hands the two buttons back through `ra` and `rb`. Sharing the box as parent
// makes them exclusive between themselves, so the user group and the record group do not disturb
// each other. Neither button starts checked; FormShow picks the first choice.
QGroupBox* grupoRadio(QWidget* pai, const char* nome, const QString& titulo, const QString& a, const QString& b,
                      QRadioButton*& ra, QRadioButton*& rb)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 2);
    ra = new QRadioButton(a, g);
    rb = new QRadioButton(b, g);
    l->addWidget(ra);
    l->addWidget(rb);
    return g;
}

} // namespace

// ---- TFVisualizaHistoricoRegistro

TFVisualizaHistoricoRegistro::TFVisualizaHistoricoRegistro(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FVisualizaHistoricoRegistro"));
    setWindowTitle(QStringLiteral("Visualizar"));
    // CustomizeWindowHint turns the default title bar decorations off, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    resize(307, 252);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    dbmHistorico = new controles::TDBMemoC(this);
    dbmHistorico->setObjectName(QStringLiteral("dbmHistorico"));
    dbmHistorico->setReadOnly(true);
    // Long lines scroll sideways instead of wrapping, and both bars stay on so that the text area
    // keeps its size whatever the record holds.
    dbmHistorico->setLineWrapMode(QPlainTextEdit::NoWrap);
    dbmHistorico->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dbmHistorico->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* rodape = new QLabel(QStringLiteral("Pressione ESC para Sair"), this);
    rodape->setObjectName(QStringLiteral("Panel1"));
    rodape->setAlignment(Qt::AlignCenter);
    rodape->setFixedHeight(17);
    rodape->setAutoFillBackground(true);
    rodape->setStyleSheet(QStringLiteral("background: white;"));
    Panel1 = rodape;
    l->addWidget(dbmHistorico, 1);
    l->addWidget(rodape);
}

// Escape is taken here because QDialog would answer it with reject(); this window ends with
// accept().
void TFVisualizaHistoricoRegistro::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- TFHistoricoPadrao

TFHistoricoPadrao::TFHistoricoPadrao(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FHistoricoPadrao"));
    setWindowTitle(QStringLiteral("FHistoricoPadrao"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    resize(597, 448);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(PageControl1);
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabRegistros"));
    PageControl1->addTab(tab, QStringLiteral("Registros"));
    auto* lt = new QVBoxLayout(tab);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->setSpacing(0);
    DGLista = interno::NovaGradeLista(tab);
    lt->addWidget(DGLista, 1);

    Panel1 = new QWidget(tab);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(58);
    lt->addWidget(Panel1);
    auto* lp = new QHBoxLayout(Panel1);
    lp->setContentsMargins(2, 0, 2, 2);
    lp->setSpacing(4);

    gbPeriodo = new QGroupBox(QStringLiteral(" Filtro Período "), Panel1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* lg = new QHBoxLayout(gbPeriodo);
    lg->setContentsMargins(4, 2, 4, 2);
    lg->setSpacing(3);
    lg->addWidget(new QLabel(QStringLiteral("De:"), gbPeriodo));
    dtInicial = campoData(gbPeriodo, "dtInicial");
    lg->addWidget(dtInicial);
    lg->addWidget(new QLabel(QStringLiteral("Até:"), gbPeriodo));
    dtFinal = campoData(gbPeriodo, "dtFinal");
    lg->addWidget(dtFinal);
    btnFiltroData = new QToolButton(gbPeriodo);
    btnFiltroData->setObjectName(QStringLiteral("btnFiltroData"));
    btnFiltroData->setText(QStringLiteral("Filtrar"));
    // The caption is the key of the icon lookup, so the text has to be set before this line.
    btnFiltroData->setIcon(interno::GlifoCadastro(btnFiltroData->text()));
    btnFiltroData->setIconSize(QSize(14, 14));
    btnFiltroData->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lg->addWidget(btnFiltroData);
    lp->addWidget(gbPeriodo);

    rgUsuario = grupoRadio(Panel1, "rgUsuario", QStringLiteral(" Filtro Usuário "), QStringLiteral("Logado"),
                           QStringLiteral("Todos"), rbLogado, rbTodosUsuarios);
    lp->addWidget(rgUsuario);
    rgFiltroRegistro = grupoRadio(Panel1, "rgFiltroRegistro", QStringLiteral("Filtro Registro "),
                                  QStringLiteral("Selecionado"), QStringLiteral("Todos"), rbSelecionado,
                                  rbTodosRegistros);
    lp->addWidget(rgFiltroRegistro);
    GroupBox1 = new QGroupBox(QStringLiteral(" Pesquisa "), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* lb = new QHBoxLayout(GroupBox1);
    lb->setContentsMargins(4, 2, 4, 2);
    edtFiltro = new QLineEdit(GroupBox1);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    lb->addWidget(edtFiltro);
    lp->addWidget(GroupBox1, 1);

    connect(btnFiltroData, &QToolButton::clicked, this, [this] { FiltrarHistoricoRegistro(); });
    // The signal is clicked and not toggled: setChecked() does not emit it, so FormShow and
    // rgUsuarioClick can set a button from code without starting another query.
    for (QRadioButton* r : {rbLogado, rbTodosUsuarios})
        connect(r, &QRadioButton::clicked, this, [this] { rgUsuarioClick(); });
    for (QRadioButton* r : {rbSelecionado, rbTodosRegistros})
        connect(r, &QRadioButton::clicked, this, [this] { rgFiltroRegistroClick(); });
    // The signal also fires when code clears a box that held text. The search gets the names of
    // the visible columns, so the hidden technical ones are left out of it, and before the query
    // is open typing has no effect.
    connect(edtFiltro, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (m_historico && m_historico->Active())
            PesquisaFiltrarLista(*m_historico, DGLista->ColunasVisiveis(), texto, ModoPesquisa::Avancada);
    });
    DGLista->_OnDblClick = [this] { VisualizaHistorico(); };
}

// Keeps a borrowed pointer, so the query must outlive the dialog. It is not opened here: that
// waits for FiltrarHistoricoRegistro, which also labels the columns.
void TFHistoricoPadrao::SetHistorico(dados::Consulta* q)
{
    m_historico = q;
    DGLista->SetDataSource(q);
}

// Captions of the history columns; the others are technical and hidden.
void TFHistoricoPadrao::rotular()
{
    // Field names are compared exactly, case included, so a query returning "DataHora" instead of
    // "datahora" would leave that column hidden.
    static const std::pair<const char*, const char*> rotulos[] = {
        {"datahora", "Data / Hora"}, {"fhnome", "Funcionário"}, {"codregistro", "Código"},
        {"descricao", "Registro"},   {"tipoalteracao", "Operação"}};
    for (int i = 0; i < m_historico->FieldCount(); ++i) {
        dados::Campo& f = m_historico->Field(i);
        // Hidden first and shown again on a match: a result with codigo, datahora and descricao
        // ends with two visible columns, "Data / Hora" and "Registro".
        f.SetVisible(false);
        for (const auto& [campo, rotulo] : rotulos) {
            if (f.FieldName() == QLatin1String(campo)) {
                f.SetDisplayLabel(QString::fromUtf8(rotulo));
                f.SetVisible(true);
            }
        }
    }
    // The fields shown and their labels changed after the open: new columns.
    DGLista->SetDataSource(m_historico);
    // The order matters: labels and visibility, then the reload, then the default columns, and the
    // widths last, so that they are measured on the final captions and rows.
    if (DGLista->Modelo())
        DGLista->Modelo()->recarregar();
    DGLista->RestaurarPadrao();
    DGLista->resizeColumnsToContents();
}

// Works from the state on screen, so any caller gets what the widgets show. The query is closed
// before the dates are checked: an invalid date leaves it closed rather than showing rows of the
// former period under the new one. Failures are logged here and do not reach the click handlers'
// own catch blocks.
void TFHistoricoPadrao::FiltrarHistoricoRegistro()
{
    try {
        // The new result starts with an empty search box. If it held text, this runs the search
        // handler at once, while the old rows are still open.
        edtFiltro->clear();
        if (!m_historico)
            throw erros::ErroOperador("O histórico não tem consulta.");
        m_historico->Close();
        // The time part is dropped; an empty or invalid value gives an invalid QDate and is
        // refused below.
        const QDate inicio = dtInicial->Valor().date(), fim = dtFinal->Valor().date();
        if (!inicio.isValid() || !fim.isValid())
            throw erros::ErroOperador("Informe uma data válida no período.");
        const PeriodoHistorico p = PeriodoDoHistorico(inicio, fim);
        m_historico->ParamByName(QStringLiteral("d1"), p.D1);
        m_historico->ParamByName(QStringLiteral("d2"), p.D2);
        m_historico->ParamByName(QStringLiteral("modulo"), modulo);
        m_historico->ParamByName(QStringLiteral("codigo"), CodigoSelecionado);
        const bool logado = !rbTodosUsuarios->isChecked();
        // These texts are parameter values for the query, not captions: renaming a button must not
        // change them.
        m_historico->ParamByName(QStringLiteral("tipofuncionario"), logado ? QStringLiteral("Logado") : QStringLiteral("Todos"));
        m_historico->ParamByName(QStringLiteral("codfuncionario"), FuncionarioLogado().Codigo);
        m_historico->ParamByName(QStringLiteral("tiporegistro"),
                                 rbTodosRegistros->isChecked() ? QStringLiteral("Todos") : QStringLiteral("Selecionado"));
        m_historico->Open();
        // Has to follow Open, because it walks the fields of the result.
        rotular();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("FHistoricoPadrao"), QStringLiteral("FiltrarHistoricoRegistro"), e);
    }
}

void TFHistoricoPadrao::rgUsuarioClick()
{
    try {
        if (rbTodosUsuarios->isChecked() && !m_ajustando) {
            const bool ok = m_historico && shell::ValidarAdministrador(m_historico->conexao(),
                                                                       shell::TTipoValidacao::Administrador);
            if (!ok)
                rbLogado->setChecked(true);
        }
        FiltrarHistoricoRegistro();
    } catch (const std::exception& e) {
        // Reached when the validation throws, as FiltrarHistoricoRegistro logs its own errors. The
        // choice returns to the narrower filter and the rows on screen stay as they were.
        rbLogado->setChecked(true);
        registrar(QStringLiteral("TFHistoricoPadrao"), QStringLiteral("rgUsuarioClick"), e);
    }
}

// Announces the scope and reloads. Nothing is asked of the operator, so unlike rgUsuarioClick
// there is no choice to undo.
void TFHistoricoPadrao::rgFiltroRegistroClick()
{
    try {
        shell::ExibirMensagem(rbTodosRegistros->isChecked()
                                  ? QStringLiteral("Será Exibido o Histórico de todos os Itens deste Módulo!")
                                  : QStringLiteral("Será Exibido o Histórico do Item Selecionado na Lista Principal!"));
        FiltrarHistoricoRegistro();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFHistoricoPadrao"), QStringLiteral("rgFiltroRegistroClick"), e);
    }
}

// Shows the current row in a modal viewer that lives on the stack. The memo is bound to the query
// itself, not given a copy of the text, which is why the field is locked before binding and the
// memo unbound before returning. Without an open query with rows nothing happens.
void TFHistoricoPadrao::VisualizaHistorico()
{
    if (!m_historico || !m_historico->Active() || m_historico->IsEmpty())
        return;
    TFVisualizaHistoricoRegistro v(this);
    // Read only while bound: the viewer never writes the history.
    dados::Campo& informacoes = m_historico->FieldByName(QStringLiteral("informacoes"));
    // The former flag is remembered so that a field that was already read only stays that way
    // afterwards.
    const bool somenteLeitura = informacoes.ReadOnly();
    informacoes.SetReadOnly(true);
    v.dbmHistorico->SetDataSource(m_historico);
    v.dbmHistorico->SetDataField(QStringLiteral("informacoes"));
    // Published while exec() blocks and cleared right after it, because `v` dies with this method
    // and the pointer would dangle.
    m_visualizador = &v;
    v.exec();
    m_visualizador = nullptr;
    // Unbound before the flag goes back, so the memo has no hold on the field once it may be
    // writable again.
    v.dbmHistorico->SetDataSource(nullptr);
    informacoes.SetReadOnly(somenteLeitura);
}

// Puts the filters back to their starting state: the month MesDoHistorico gives for today, the
// logged employee and the selected record. Choices made in an earlier showing are dropped.
void TFHistoricoPadrao::FormShow()
{
    try {
        const PeriodoHistorico mes = MesDoHistorico(Relogio::hoje());
        dtInicial->setValor(QDateTime(mes.D1.date(), QTime(0, 0)));
        dtFinal->setValor(QDateTime(mes.D2.date(), QTime(0, 0)));
        // Marks the button changes below as made by code; while it is set rgUsuarioClick does not
        // ask for the administrator.
        m_ajustando = true;
        rbLogado->setChecked(true);
        rbSelecionado->setChecked(true);
        m_ajustando = false;
        FiltrarHistoricoRegistro();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFHistoricoPadrao"), QStringLiteral("FormShow"), e);
    }
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. They are skipped so that the operator's filters are not reset.
void TFHistoricoPadrao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFHistoricoPadrao::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::cadastro
