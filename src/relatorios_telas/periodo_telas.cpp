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

#include <QButtonGroup>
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

namespace mesalto::relatorios {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
std::function<void(QDialog&)> g_exibir;

QPushButton* Botao(const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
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

bool ExecutarRelatorio(const QString& rotina, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const ErroRelatorioRest& e) {
        shell::ExibirMensagem(e.mensagem());
    } catch (const bd::ErroBD& e) {
        shell::GravarLogErro(QStringLiteral("Relatorios"), QString(), rotina, e.paraOperador(), 1);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Relatorios"), QString(), rotina, e, 1);
    }
    return false;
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

void TFRelCurvaABC::showEvent(QShowEvent* e) {
    m_dm.AbrirLista(QStringLiteral("QGrupo"));
    lkGrupo->SetKeyValue(0);
    TFRelPeriodo::showEvent(e);
}

QString TFRelCurvaABC::Tipo() const {
    return rbQuantidade->isChecked() ? QStringLiteral("Quantidade") : QStringLiteral("Valor");
}

void TFRelCurvaABC::Gerar() {
    ExecutarRelatorio(QStringLiteral("ImprimirCurvaABC"), [this] {
        m_dm.ImprimirCurvaABC(Inicio()->text(), Fim()->text(), Periodo()->isChecked(), Tipo(), Codigo(lkGrupo), false);
    });
}

void TFRelCurvaABC::Exportar() {
    ExecutarRelatorio(QStringLiteral("ImprimirCurvaABC"),
                      [this] { m_dm.ExportarCurvaABC(Inicio()->text(), Fim()->text(), Periodo()->isChecked(), Tipo()); });
}

// ---- delivery list

TFRelEntrega::TFRelEntrega(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, T("Relatório Entrega"), APai) {
    setObjectName(QStringLiteral("FRelEntrega"));
    lkFuncionario = NovaLista(QStringLiteral("Entregador"), QStringLiteral("QFuncionario"),
                              QStringLiteral("codfuncionario"), QStringLiteral("nome"));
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
    ExecutarRelatorio(QStringLiteral("ImprimirRelEntrega"), [this] {
        m_dm.ImprimirRelEntrega(Inicio()->text(), Fim()->text(), Periodo()->isChecked(), Codigo(lkFuncionario),
                                StatusEntrega(grpStatus->checkedId()));
    });
}

// ---- payments of one method

TFRelPagamentoDetalhado::TFRelPagamentoDetalhado(bd::Conexao& c, TDMRelatorioRest& dm, QWidget* APai)
    : TFRelPeriodo(c, dm, QStringLiteral("Pagamento Detalhado"), APai) {
    setObjectName(QStringLiteral("FRelPagamentoDetalhado"));
    lkForma = NovaLista(QStringLiteral("Forma de Pagamento"), QStringLiteral("QListaFP"),
                        QStringLiteral("codformapagamento"), QStringLiteral("descricao"));
}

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
    ExecutarRelatorio(QStringLiteral("ImprimirPagamentoDetalhado"), [this] {
        const QString recusa = VerificarIntervalo(Inicio()->text(), Fim()->text(), IntervaloRel);
        if (!recusa.isEmpty())
            throw ErroRelatorioRest(recusa);
        m_dm.ImprimirPagamentoDetalhado(Inicio()->text(), Fim()->text(), Periodo()->isChecked(), Codigo(lkForma));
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

void TFRelProdutoMesaProVendedor::showEvent(QShowEvent* e) {
    m_dm.AbrirLista(QStringLiteral("QVendedor"));
    cbDetalhado->setChecked(false);
    Periodo()->setChecked(false);
    lkVendedor->SetKeyValue(0);
    TFRelPeriodo::showEvent(e);
}

void TFRelProdutoMesaProVendedor::Gerar() {
    ExecutarRelatorio(QStringLiteral("ImprimirProdutoMesaPorVendedor"), [this] {
        m_dm.ImprimirProdutoMesaPorVendedor(Inicio()->text(), Fim()->text(), Periodo()->isChecked(),
                                            Codigo(lkVendedor), cbDetalhado->isChecked());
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
    ExecutarRelatorio(QStringLiteral("ImprimirProdutoPorTipoMovimento"), [this] {
        TDMRelatorioRest::TOpcoesTipoMovimento o;
        o.Mesa = cbMesa->isChecked();
        o.Entrega = cbEntrega->isChecked();
        o.Balcao = cbBalcao->isChecked();
        o.SemValores = cbSemValores->isChecked();
        m_dm.ImprimirProdutoPorTipoMovimento(Inicio()->text(), Fim()->text(), Periodo()->isChecked(),
                                             Codigo(lkGrupo), o);
    });
}

// ---- ranking and profit

TFRelDias::TFRelDias(TDMRelatorioRest& dm, TTipo tipo, QWidget* APai) : QDialog(APai), m_dm(dm), m_tipo(tipo) {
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
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, btnGerar, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnCancelar, &QPushButton::click);
}

QRadioButton* TFRelDias::Ordem(int i) const { return static_cast<QRadioButton*>(grpOrdem->button(i)); }

void TFRelDias::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edtInicial->setFocus();
}

void TFRelDias::Gerar() {
    const int ordem = grpOrdem->checkedId();
    if (m_tipo == TTipo::Ranking)
        ExecutarRelatorio(QStringLiteral("ImprimirRankingEntregas"), [&] {
            m_dm.ImprimirRankingEntregas(edtInicial->text(), edtFinal->text(), ordem);
        });
    else
        ExecutarRelatorio(QStringLiteral("ImprimirLucratividade"),
                          [&] { m_dm.ImprimirLucratividade(edtInicial->text(), edtFinal->text(), ordem); });
}

// ---- openers

void DefinirExibicaoDialogoRelatorio(std::function<void(QDialog&)> exibir) { g_exibir = std::move(exibir); }

namespace {
template <class F>
void Abrir(int codfuncionario = 0) {
    bd::Conexao* c = ConexaoRelatoriosTela();
    TDMRelatorioRest* dm = DMRelatoriosTela();
    if (!c || !dm)
        return;
    if constexpr (std::is_base_of_v<TFRelDias, F>) {
        F f(*dm, Janela());
        Exibir(f);
    } else {
        F f(*c, *dm, Janela());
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
