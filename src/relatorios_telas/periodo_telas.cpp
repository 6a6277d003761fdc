/*
 * Holds the period, ranking and profit dialogs and the steps by which they and the closing dialog
 * run a report. An opener goes through Abrir, which obtains the connection and the module and
 * shows the dialog; its Gerar copies the fields and calls GerarRelatorio. That builds the report
 * under a progress wait through AguardarRelatorio and shows it after the wait has ended, with
 * ExecutarRelatorio turning exceptions into messages in both steps. The period dialogs share the
 * fields and buttons of TFRelPeriodo, while ranking and profit share TFRelDias.
 */
#include "relatorios_telas/periodo_telas.h"

#include "controles/grid/db_controles.h"
#include "plataforma/bd/erro.h"
#include "plataforma/dados/consulta.h"
#include "relatorios/dm_relatorio_rest.h"
#include "relatorios/periodo.h"
#include "relatorios/regras_fechamento.h"
#include "relatorios/regras_relatorios.h"
#include "relatorios_telas/fechamento_telas.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/principal_servicos.h"
#include "shell/progresso_rede.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/relatorio/relatorio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <optional>

namespace mesalto::relatorios {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
std::function<void(QDialog&)> g_exibir;

QPushButton* Botao(const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    // A QDialog makes its push buttons autodefault, so without this Enter in an edit would press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// A radio group in a titled frame; the first choice ticked.
QButtonGroup* Radios(const QString& titulo, const QStringList& opcoes, QWidget* pai, QLayout* onde) {
    auto* g = new QGroupBox(titulo, pai);
    auto* h = new QHBoxLayout(g);
    auto* grupo = new QButtonGroup(pai);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], g);
        // The button's id is its index in opcoes, and checkedId() gives it back; StatusEntrega and
        // the functions that pick the ordering choose by that number, so the order of the texts
        // matters.
        grupo->addButton(r, i);
        h->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    onde->addWidget(g);
    return grupo;
}

void Exibir(QDialog& d) {
    if (g_exibir)
        g_exibir(d);
    else
        d.exec();
}

QWidget* Janela() {
    auto* j = shell::JanelaPrincipal();
    return j ? j->Widget() : nullptr;
}
} // namespace

// Runs one step of a report and turns what it throws into a message: ErroRelatorioRest shows its
// own text, other standard exceptions go through RegistrarErroOperador with the routine's name,
// and the rest get TextoErroDesconhecido. True means only that f returned, so callers must note a
// cancelled wait themselves.
bool ExecutarRelatorio(const QString& rotina, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const ErroRelatorioRest& e) {
        shell::ExibirMensagem(e.mensagem());
    } catch (const std::exception& e) {
        shell::ExibirMensagem(erros::RegistrarErroOperador(e, rotina, QString::fromUtf8("O relatório não foi gerado.")));
    } catch (...) {
        shell::ExibirMensagem(erros::TextoErroDesconhecido());
    }
    return false;
}

// Runs ler behind the progress window and returns true only when the wait finished and no cancel
// interrupted the reading. An exception that comes after the cancel flag was set is swallowed and
// becomes false; one that comes without it is thrown on.
bool AguardarRelatorio(TDMRelatorioRest& dm, const std::function<void(TDMRelatorioRest&)>& ler) {
    bool cancelado = false;
    const bool terminou = shell::AguardarComProgresso(
        QString::fromUtf8("Consultando os dados do relatório..."), [&](const std::atomic<bool>& cancelar) {
            // the screens wait in their loop meanwhile and touch neither the
            // module nor its connection; "Cancelar" stops the statement under
            // way at the server
            dm.DefinirCancelamento(&cancelar);
            // The flag is lent by the wait, so the module must drop its pointer on both ways out,
            // by return and by exception, or a later statement could follow a dead address.
            try {
                ler(dm);
            } catch (...) {
                dm.DefinirCancelamento(nullptr);
                // what a stopped statement throws is the cancel, not a fault
                if (!cancelar)
                    throw;
                cancelado = true;
            }
            dm.DefinirCancelamento(nullptr);
        });
    return terminou && !cancelado;
}

bool GerarRelatorio(TDMRelatorioRest& dm, const QString& rotina,
                    const std::function<relatorio::Relatorio(TDMRelatorioRest&)>& montar) {
    // Works in two steps under the same routine name: montar and the logo run inside the wait, and
    // the finished report is shown after it. True means the report was built and shown without an
    // exception; a cancel gives false with no message from here.
    std::optional<relatorio::Relatorio> montado;
    QByteArray logo;
    bool terminou = false;
    // without a window manager nobody gives the dialog back its keys after the wait
    const QPointer<QWidget> ativa = QApplication::activeWindow();
    const auto reativar = [&] {
        if (ativa && ativa->isVisible() && !QApplication::activeWindow())
            QApplication::setActiveWindow(ativa);
    };
    const bool rodou = ExecutarRelatorio(rotina, [&] {
        terminou = AguardarRelatorio(dm, [&](TDMRelatorioRest& m) {
            relatorio::Relatorio r = montar(m);
            // The logo comes from the module too, so it is read inside the wait; montado is filled
            // last and stays empty if either call throws.
            logo = m.LogoRelatorio();
            montado.emplace(std::move(r));
        });
    });
    reativar();
    // cancelled: nothing half-filled is shown
    if (!rodou || !terminou || !montado)
        return false;
    const bool exibiu = ExecutarRelatorio(rotina, [&] { dm.ExibirComLogo(*montado, logo); });
    reativar();
    return exibiu;
}

// ---- the period dialogs' common part

TFRelPeriodo::TFRelPeriodo(bd::Conexao& c, TDMRelatorioRest& dm, const QString& titulo, QWidget* APai)
    : QDialog(APai), Seletor(SelecionarSessoesCaixa), m_c(c), m_dm(dm) {
    setWindowTitle(titulo);
    setWindowFlag(Qt::Tool);
    auto* v = new QVBoxLayout(this);
    const TCamposPeriodo campos = MontarCamposPeriodo(this, v);
    edtInicio = campos.Inicio;
    edtFim = campos.Fim;
    btnCaixas = campos.Caixas;
    cbPeriodo = campos.Periodo;
    // Keeps a place between the period and the buttons, where NovaLista adds its rows; the
    // controls of each derived dialog therefore appear above Cancelar and Gerar.
    m_corpo = new QVBoxLayout;
    v->addLayout(m_corpo);
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch();
    btnCancelar = Botao(QStringLiteral("Cancelar"), this);
    btnGerar = Botao(QStringLiteral("Gerar"), this);
    m_botoes->addWidget(btnCancelar);
    m_botoes->addWidget(btnGerar);
    v->addLayout(m_botoes);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    connect(btnCaixas, &QPushButton::clicked, this,
            [this] { PreencherPeriodoPorCaixa(m_c, edtInicio, edtFim, Seletor); });
}

controles::TDBLookupComboBoxC* TFRelPeriodo::NovaLista(const QString& rotulo, const QString& lista,
                                                       const QString& chave, const QString& campo) {
    // The combo's source is the address of the module's own list, so the module must outlive the
    // dialog. The object name joins lk and the list's name, as in lkQGrupo.
    auto* h = new QHBoxLayout;
    auto* l = new QLabel(rotulo, this);
    auto* c = new controles::TDBLookupComboBoxC(this);
    c->setObjectName(QStringLiteral("lk") + lista);
    c->Set_02Titulo(l);
    c->SetListSource(&m_dm.AbrirLista(lista));
    c->SetKeyField(chave);
    c->SetListField(campo);
    c->setMinimumWidth(240);
    h->addWidget(l);
    h->addWidget(c, 1);
    m_corpo->addLayout(h);
    return c;
}

// A key that is null or no number counts as 0, the same value the showEvent methods set when
// nothing is preselected.
int TFRelPeriodo::Codigo(const controles::TDBLookupComboBoxC* l) {
    bool ok = false;
    const int v = l->KeyValue().toInt(&ok);
    return ok ? v : 0;
}

// ---- ABC curve

TFRelCurvaABC::TFRelCurvaABC(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, T("Relatório Curva ABC"), APai) {
    setObjectName(QStringLiteral("FRelCurvaABC"));
    auto* tipo = Radios(QStringLiteral(" Tipo "), {QStringLiteral("Valor"), QStringLiteral("Quantidade")}, this, Corpo());
    rbValor = static_cast<QRadioButton*>(tipo->button(0));
    rbQuantidade = static_cast<QRadioButton*>(tipo->button(1));
    lkGrupo = NovaLista(QStringLiteral("Grupo"), QStringLiteral("QGrupo"), QStringLiteral("codgrupo"),
                        QStringLiteral("nomegrupo"));
    btnExportar = Botao(QStringLiteral("Exportar"), this);
    Botoes()->addWidget(btnExportar);
    connect(btnExportar, &QPushButton::clicked, this, &TFRelCurvaABC::Exportar);
}

// Asks the module for the list again at each showing and sets the group back to 0 before the base
// class handles the event; the period and the Tipo choice keep their values.
void TFRelCurvaABC::showEvent(QShowEvent* e) {
    m_dm.AbrirLista(QStringLiteral("QGrupo"));
    lkGrupo->SetKeyValue(0);
    TFRelPeriodo::showEvent(e);
}

QString TFRelCurvaABC::Tipo() const {
    return rbQuantidade->isChecked() ? QStringLiteral("Quantidade") : QStringLiteral("Valor");
}

// Reads every control before the wait, because the lambda runs on the worker thread and must not
// touch widgets. It captures copies; with no group chosen, grupo is 0.
void TFRelCurvaABC::Gerar() {
    const QString ini = Inicio()->text(), fim = Fim()->text(), tipo = Tipo();
    const bool periodo = Periodo()->isChecked();
    const int grupo = Codigo(lkGrupo);
    GerarRelatorio(m_dm, QStringLiteral("ImprimirCurvaABC"), [=](TDMRelatorioRest& dm) {
        return dm.MontarCurvaABC(ini, fim, periodo, tipo, grupo);
    });
}

// Reads and writes in separate steps, so the export is written only after a complete reading. leu
// alone is not enough: a cancelled wait raises nothing and leaves leu true, with terminou false.
void TFRelCurvaABC::Exportar() {
    const QString ini = Inicio()->text(), fim = Fim()->text(), tipo = Tipo();
    const bool periodo = Periodo()->isChecked();
    std::vector<TLinhaCurvaABC> linhas;
    bool terminou = false;
    const bool leu = ExecutarRelatorio(QStringLiteral("ImprimirCurvaABC"), [&] {
        terminou = AguardarRelatorio(m_dm, [&](TDMRelatorioRest& dm) {
            linhas = dm.LinhasExportacaoCurvaABC(ini, fim, periodo, tipo);
        });
    });
    if (leu && terminou)
        ExecutarRelatorio(QStringLiteral("ImprimirCurvaABC"), [&] { m_dm.GravarExportacaoCurvaABC(linhas); });
}

// ---- delivery list

TFRelEntrega::TFRelEntrega(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, T("Relatório Entrega"), APai) {
    setObjectName(QStringLiteral("FRelEntrega"));
    lkFuncionario = NovaLista(QStringLiteral("Entregador"), QStringLiteral("QFuncionario"),
                              QStringLiteral("codfuncionario"), QStringLiteral("nome"));
    // The order follows StatusEntrega: 0 gives Aberta, 1 Fechada and 2 Encaminhado, so the plural
    // labels stay on screen and the singular names go to the report.
    grpStatus = Radios(QStringLiteral(" Status "),
                       {QStringLiteral("Abertas"), QStringLiteral("Fechadas"), QStringLiteral("Encaminhado")}, this,
                       Corpo());
}

QRadioButton* TFRelEntrega::Status(int i) const { return static_cast<QRadioButton*>(grpStatus->button(i)); }

void TFRelEntrega::showEvent(QShowEvent* e) {
    m_dm.AbrirLista(QStringLiteral("QFuncionario"));
    lkFuncionario->SetKeyValue(0);
    TFRelPeriodo::showEvent(e);
}

void TFRelEntrega::Gerar() {
    const QString ini = Inicio()->text(), fim = Fim()->text(), status = StatusEntrega(grpStatus->checkedId());
    const bool periodo = Periodo()->isChecked();
    const int funcionario = Codigo(lkFuncionario);
    GerarRelatorio(m_dm, QStringLiteral("ImprimirRelEntrega"), [=](TDMRelatorioRest& dm) {
        return dm.MontarRelEntrega(ini, fim, periodo, funcionario, status);
    });
}

// ---- payments of one method

TFRelPagamentoDetalhado::TFRelPagamentoDetalhado(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, QStringLiteral("Pagamento Detalhado"), APai) {
    setObjectName(QStringLiteral("FRelPagamentoDetalhado"));
    lkForma = NovaLista(QStringLiteral("Forma de Pagamento"), QStringLiteral("QListaFP"),
                        QStringLiteral("codformapagamento"), QStringLiteral("descricao"));
}

// Unlike the other lists, this one starts with a choice: the record the list stands on, or 0 when
// the list is empty. The hour limit is loaded here as well, so CodFuncionario must be set before
// the dialog is shown; without an employee the limit is 0, meaning none.
void TFRelPagamentoDetalhado::showEvent(QShowEvent* e) {
    auto& fp = m_dm.AbrirLista(QStringLiteral("QListaFP"));
    lkForma->SetKeyValue(fp.RecordCount() > 0 ? fp.FieldByName(QStringLiteral("codformapagamento")).Value()
                                              : QVariant(0));
    IntervaloRel = 0;
    if (CodFuncionario > 0)
        IntervaloRel = CarregarEstadoFechamento(m_c, CodFuncionario).IntervaloRel;
    TFRelPeriodo::showEvent(e);
}

void TFRelPagamentoDetalhado::Gerar() {
    const QString ini = Inicio()->text(), fim = Fim()->text();
    const bool periodo = Periodo()->isChecked();
    const int forma = Codigo(lkForma);
    const bool permitido = ExecutarRelatorio(QStringLiteral("ImprimirPagamentoDetalhado"), [&] {
        // A refused period is thrown as ErroRelatorioRest, so it is shown by the same path as the
        // error VerificarIntervalo raises for a text that is no date. Either way permitido stays
        // false and the report is not started.
        const QString recusa = VerificarIntervalo(ini, fim, IntervaloRel);
        if (!recusa.isEmpty())
            throw ErroRelatorioRest(recusa);
    });
    if (permitido)
        GerarRelatorio(m_dm, QStringLiteral("ImprimirPagamentoDetalhado"), [=](TDMRelatorioRest& dm) {
            return dm.MontarPagamentoDetalhado(ini, fim, periodo, forma);
        });
}

// ---- table products per waiter

TFRelProdutoMesaProVendedor::TFRelProdutoMesaProVendedor(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, QStringLiteral("Produtos Mesa Por Vendedor"), APai) {
    setObjectName(QStringLiteral("FRelProdutoMesaProVendedor"));
    lkVendedor = NovaLista(QStringLiteral("Vendedor"), QStringLiteral("QVendedor"), QStringLiteral("codfuncionario"),
                           QStringLiteral("nome"));
    cbDetalhado = new QCheckBox(QStringLiteral("Detalhado"), this);
    Corpo()->addWidget(cbDetalhado);
}

// Detalhado and the period tick are cleared along with the chosen waiter at each showing, while
// the typed dates stay.
void TFRelProdutoMesaProVendedor::showEvent(QShowEvent* e) {
    m_dm.AbrirLista(QStringLiteral("QVendedor"));
    cbDetalhado->setChecked(false);
    Periodo()->setChecked(false);
    lkVendedor->SetKeyValue(0);
    TFRelPeriodo::showEvent(e);
}

void TFRelProdutoMesaProVendedor::Gerar() {
    const QString ini = Inicio()->text(), fim = Fim()->text();
    const bool periodo = Periodo()->isChecked(), detalhado = cbDetalhado->isChecked();
    const int vendedor = Codigo(lkVendedor);
    GerarRelatorio(m_dm, QStringLiteral("ImprimirProdutoMesaPorVendedor"), [=](TDMRelatorioRest& dm) {
        return dm.MontarProdutoMesaPorVendedor(ini, fim, periodo, vendedor, detalhado);
    });
}

// ---- products per kind of order

TFRelProdutoPorTipoMovimento::TFRelProdutoPorTipoMovimento(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, T("Relatório de Produtos Por Tipo de Movimento"), APai) {
    setObjectName(QStringLiteral("FRelProdutoPorTipoMovimento"));
    lkGrupo = NovaLista(QStringLiteral("Grupo"), QStringLiteral("QGrupo"), QStringLiteral("codgrupo"),
                        QStringLiteral("nomegrupo"));
    auto* g = new QGroupBox(QStringLiteral(" Exibir "), this);
    auto* h = new QHBoxLayout(g);
    cbMesa = new QCheckBox(QStringLiteral("Mesa"), g);
    cbEntrega = new QCheckBox(QStringLiteral("Entrega"), g);
    cbBalcao = new QCheckBox(T("Balcão"), g);
    // With all three ticked TiposMovimento gives {false, true, true, true}; with none it gives
    // four true values, so clearing every box is a valid choice and is not refused here.
    for (auto* cb : {cbMesa, cbEntrega, cbBalcao}) {
        cb->setChecked(true);
        h->addWidget(cb);
    }
    Corpo()->addWidget(g);
    cbSemValores = new QCheckBox(T("Não Exibir Valores"), this);
    Corpo()->addWidget(cbSemValores);
}

void TFRelProdutoPorTipoMovimento::showEvent(QShowEvent* e) {
    m_dm.AbrirLista(QStringLiteral("QGrupo"));
    lkGrupo->SetKeyValue(0);
    TFRelPeriodo::showEvent(e);
}

void TFRelProdutoPorTipoMovimento::Gerar() {
    TDMRelatorioRest::TOpcoesTipoMovimento o;
    o.Mesa = cbMesa->isChecked();
    o.Entrega = cbEntrega->isChecked();
    o.Balcao = cbBalcao->isChecked();
    o.SemValores = cbSemValores->isChecked();
    const QString ini = Inicio()->text(), fim = Fim()->text();
    const bool periodo = Periodo()->isChecked();
    const int grupo = Codigo(lkGrupo);
    GerarRelatorio(m_dm, QStringLiteral("ImprimirProdutoPorTipoMovimento"), [=](TDMRelatorioRest& dm) {
        return dm.MontarProdutoPorTipoMovimento(ini, fim, periodo, grupo, o);
    });
}

// ---- ranking and profit

TFRelDias::TFRelDias(TDMRelatorioRest& dm, TTipo tipo, QWidget* APai) : QDialog(APai), m_dm(dm), m_tipo(tipo) {
    // One class serves both dialogs: tipo picks the names, the title and the Ordenar choices here,
    // and the report in Gerar.
    const bool ranking = tipo == TTipo::Ranking;
    setObjectName(ranking ? QStringLiteral("FRankingDeEntregas") : QStringLiteral("FRelatorioLucroRestaurante"));
    setWindowTitle(ranking ? QStringLiteral("Ranking De Entregas") : T("Relatório Produto Por Lucro Restaurante"));
    auto* v = new QVBoxLayout(this);
    auto* p = new QGridLayout;
    edtInicial = new QLineEdit(this);
    edtFinal = new QLineEdit(this);
    for (auto* e : {edtInicial, edtFinal})
        e->setInputMask(QStringLiteral("00/00/0000"));
    p->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 0);
    p->addWidget(edtInicial, 1, 0);
    p->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 1);
    p->addWidget(edtFinal, 1, 1);
    v->addLayout(p);
    // Positions match OrdemRanking, where 1 is total_entregas, and OrdemLucratividade, where 0, 1
    // and 2 are descricao, codproduto and lucro; a choice inserted in the middle would shift them.
    grpOrdem = Radios(QStringLiteral("Ordenar"),
                      ranking ? QStringList{QStringLiteral("Nome "), QStringLiteral("Total Entregas")}
                              : QStringList{T("Descrição"), T("Código"), QStringLiteral("Lucro")},
                      this, v);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btnGerar = Botao(QStringLiteral("Gerar"), this);
    btnGerar->setToolTip(QStringLiteral("F9"));
    btnCancelar = Botao(QStringLiteral("Cancelar"), this);
    btnCancelar->setToolTip(QStringLiteral("F10"));
    b->addWidget(btnGerar);
    b->addWidget(btnCancelar);
    v->addLayout(b);
    connect(btnGerar, &QPushButton::clicked, this, &TFRelDias::Gerar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The keys go through click(), so they do what the button does, and nothing while it is
    // disabled.
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, btnGerar, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnCancelar, &QPushButton::click);
}

QRadioButton* TFRelDias::Ordem(int i) const { return static_cast<QRadioButton*>(grpOrdem->button(i)); }

void TFRelDias::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edtInicial->setFocus();
}

// Passes the dates on as typed, with no check here, and the order as an index; the kind fixed at
// construction decides which builder receives them.
void TFRelDias::Gerar() {
    const int ordem = grpOrdem->checkedId();
    const QString inicial = edtInicial->text(), final_ = edtFinal->text();
    if (m_tipo == TTipo::Ranking)
        GerarRelatorio(m_dm, QStringLiteral("ImprimirRankingEntregas"), [=](TDMRelatorioRest& dm) {
            return dm.MontarRankingEntregas(inicial, final_, ordem);
        });
    else
        GerarRelatorio(m_dm, QStringLiteral("ImprimirLucratividade"), [=](TDMRelatorioRest& dm) {
            return dm.MontarLucratividade(inicial, final_, ordem);
        });
}

// ---- openers

void DefinirExibicaoDialogoRelatorio(std::function<void(QDialog&)> exibir) { g_exibir = std::move(exibir); }

namespace {
// Opens a dialog of type F on the stack, so a function set by DefinirExibicaoDialogoRelatorio must
// not keep the reference it is given. With no connection or no module it opens nothing.
template <class F>
void Abrir(int codfuncionario = 0) {
    bd::Conexao* c = ConexaoRelatoriosTela();
    TDMRelatorioRest* dm = DMRelatoriosTela();
    if (!c || !dm)
        return;
    // The branch is chosen at compile time because the two families have different constructors:
    // dialogs derived from TFRelDias work through the module alone and take no connection.
    if constexpr (std::is_base_of_v<TFRelDias, F>) {
        F f(*dm, Janela());
        Exibir(f);
    } else {
        F f(*c, *dm, Janela());
        // Assigned before Exibir, since showEvent reads it. The discarded branch is not compiled
        // for the other dialogs, which therefore need no such member.
        if constexpr (std::is_same_v<F, TFRelPagamentoDetalhado>)
            f.CodFuncionario = codfuncionario;
        Exibir(f);
    }
}
} // namespace

void ChamaRelCurvaABC() { Abrir<TFRelCurvaABC>(); }
void ChamaRelEntrega() { Abrir<TFRelEntrega>(); }
void ChamaRelPagamentoDetalhado(int codfuncionario) { Abrir<TFRelPagamentoDetalhado>(codfuncionario); }
void ChamaRelProdutoMesaPorVendedor() { Abrir<TFRelProdutoMesaProVendedor>(); }
void ChamaRelProdutoPorTipoMovimento() { Abrir<TFRelProdutoPorTipoMovimento>(); }
void ChamaRankingEntregas() { Abrir<TFRankingDeEntregas>(); }
void ChamaRelLucratividade() { Abrir<TFRelatorioLucroRestaurante>(); }

} // namespace mesalto::relatorios
