#include "relatorio_usuario_telas/relatorio_telas.h"

#include "cadastro_telas/ligacoes_campos.h"
#include "relatorio_usuario/dialogos.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

namespace {

const QString kModulo = QStringLiteral("Relatório");

cadastro::DeclaracaoCadastro declaracao()
{
    cadastro::DeclaracaoCadastro d;
    d.Modulo = kModulo;
    d.Tabela = QStringLiteral("relatorio");
    d.Chave = QStringLiteral("codrelatorio");
    return d;
}

QLabel* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura = 120)
{
    auto* l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, 16);
    return l;
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica, int x, int y,
                   int largura = 57, int altura = 49)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setGeometry(x, y, largura, altura);
    return b;
}

QToolButton* seta(QWidget* pai, const char* nome, Qt::ArrowType a, int x, int y, int altura)
{
    auto* b = botao(pai, nome, {}, {}, x, y, 31, altura);
    b->setArrowType(a);
    b->setAutoRaise(true);
    return b;
}

// A grid listing `q`, read-only, whole rows.
controles::TDBGridC* grade(QWidget* pai, const char* nome, dados::Consulta& q, int x, int y, int l, int a)
{
    auto* g = new controles::TDBGridC(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGeometry(x, y, l, a);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->SetDataSource(&q);
    return g;
}

// Only the labelled columns are shown.
void mostrarSo(controles::TDBGridC* g, const QStringList& campos)
{
    auto colunas = g->ColunasGrade();
    for (auto& c : colunas)
        c.Visivel = campos.contains(c.Campo);
    g->AplicarColunasGrade(colunas);
    g->resizeColumnsToContents();
}

void aviso(const QString& m) { shell::ExibirMensagem(m); }

bool numericoOuCalculado(const QString& tipo)
{
    return tipo == u"TFloatField" || tipo == u"Calculado";
}

} // namespace

std::vector<ColunaGrade> ColunasDaGrade(const ConjuntoDados& ds, const QStringList& visiveis)
{
    std::vector<ColunaGrade> v;
    auto por = [&](const dados::Campo& f, bool visivel) {
        QString tipo = f.ClassName();
        // Money columns total and format as decimals.
        if (f.DataType() == dados::TipoCampo::Moeda)
            tipo = QStringLiteral("TFloatField");
        v.push_back({f.FieldName(), f.DisplayLabel(), tipo, visivel, 64,
                     f.IsCurrency() || f.DataType() == dados::TipoCampo::Moeda});
    };
    for (const QString& n : visiveis)
        if (const dados::Campo* f = ds.FindField(n))
            por(*f, true);
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (!visiveis.contains(ds.Field(i).FieldName(), Qt::CaseInsensitive))
            por(ds.Field(i), false);
    return v;
}

// ---- TDesignerRelatorio

TDesignerRelatorio::TDesignerRelatorio(bd::Conexao& c, QString modulo, ConsultaLista lista, std::vector<ColunaGrade> grade)
    : m_c(c), m_dm(c), m_modulo(std::move(modulo)), m_consulta(std::move(lista)), m_grade(std::move(grade)),
      m_lista(std::make_unique<dados::Consulta>(c)), m_pesquisa(std::make_unique<dados::Consulta>(c)),
      m_tabela(std::make_unique<cadastro::ConsultaCadastro>(c))
{
    m_lista->SetSQL(QStringLiteral("select codrelatorio, nomerelatorio, orientacao from relatorio "
                                   "where modulo = :modulo order by codrelatorio"));
    cadastro::Rotular(*m_lista, {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
                                {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
                                {QStringLiteral("orientacao"), QStringLiteral("Orientação")}});
    m_pesquisa->SetSQL(m_lista->SQL());
    cadastro::Rotular(*m_pesquisa, {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
                                   {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
                                   {QStringLiteral("orientacao"), QStringLiteral("Orientação")}});
    m_tabela->SetSQL(QStringLiteral("select codrelatorio, nomerelatorio, modulo, orientacao, tamanhofonte, zebrado, "
                                    "numerorelatorio from relatorio where codrelatorio = :codrelatorio"));
    // The key of a new report is drawn with its columns, not by the append.
    m_tabela->SetPadroesDoBanco(false);
    cadastro::Rotular(*m_tabela, {{QStringLiteral("codrelatorio"), QStringLiteral("Código")},
                                 {QStringLiteral("nomerelatorio"), QStringLiteral("Nome Relatório")},
                                 {QStringLiteral("tamanhofonte"), QStringLiteral("Tamanho")}});
    PedirFiltros = [this](std::vector<FiltroPedido>& f) { return PedirFiltrosRelatorio(f, Pai); };
    Saida = [this](const relatorio::Relatorio& r) { r.visualizar(Pai); };
}

TDesignerRelatorio::~TDesignerRelatorio() = default;

void TDesignerRelatorio::Erro(const QString& rotina, const std::exception& e) const
{
    if (const auto* r = dynamic_cast<const ErroRelatorioUsuario*>(&e)) {
        aviso(r->mensagem());
        return;
    }
    shell::GravarLogErro(kModulo, QStringLiteral("relatorio"), rotina, QString::fromUtf8(e.what()), 1);
}

void TDesignerRelatorio::ChamaListaRelatorio()
{
    try {
        TFListaRelatorio f(*this, Pai);
        cadastro::MostrarModal(f);
    } catch (const std::exception& e) {
        Erro(QStringLiteral("ChamaListaRelatorio"), e);
    }
}

void TDesignerRelatorio::PesquisaRelatorio(ConjuntoDados* lista)
{
    int codigo = 0;
    try {
        TFPesquisaRelatorio f(*this, Pai);
        f.ListaChamada = lista;
        cadastro::MostrarModal(f);
        codigo = f.codigo;
    } catch (const std::exception& e) {
        Erro(QStringLiteral("PesquisaRelatorio"), e);
    }
    cadastro::LiberaMemoria();
    if (lista && codigo > 0)
        cadastro::PesquisaPadrao(QStringLiteral("codrelatorio"), codigo, *lista);
}

void TDesignerRelatorio::abrirTabela(int cod)
{
    m_tabela->Close();
    m_tabela->ParamByName(QStringLiteral("codrelatorio"), cod);
    m_tabela->Open();
}

void TDesignerRelatorio::RelatorioNovo(ConjuntoDados* lista)
{
    try {
        const int cod = m_dm.RelatorioNovo(m_modulo, m_grade);
        abrirTabela(0);
        m_tabela->Append();
        const DadosRelatorio padrao;
        m_tabela->FieldByName(QStringLiteral("codrelatorio")).SetValue(cod);
        m_tabela->FieldByName(QStringLiteral("modulo")).SetValue(m_modulo);
        m_tabela->FieldByName(QStringLiteral("orientacao")).SetValue(padrao.orientacao);
        m_tabela->FieldByName(QStringLiteral("tamanhofonte")).SetValue(padrao.tamanhofonte);
        m_tabela->FieldByName(QStringLiteral("zebrado")).SetValue(padrao.zebrado);
        m_novo = true;
        TFCadastroRelatorio f(*this, Pai);
        m_editor = &f;
        f.ListaChamada = lista;
        f.exec();
        m_editor = nullptr;
    } catch (const std::exception& e) {
        m_editor = nullptr;
        Erro(QStringLiteral("RelatorioNovo"), e);
    }
}

void TDesignerRelatorio::RelatorioAlterar(ConjuntoDados* lista)
{
    try {
        if (!lista || !lista->Active() || lista->IsEmpty()) {
            aviso(QStringLiteral("Não Existe Informação A Ser Alterada!"));
            return;
        }
        const int cod = int(lista->FieldByName(QStringLiteral("codrelatorio")).AsInteger());
        m_dm.VerificarAlteravel(cod);
        abrirTabela(cod);
        m_tabela->Edit();
        m_novo = false;
        TFCadastroRelatorio f(*this, Pai);
        m_editor = &f;
        f.ListaChamada = lista;
        f.exec();
        m_editor = nullptr;
    } catch (const std::exception& e) {
        m_editor = nullptr;
        Erro(QStringLiteral("RelatorioAlterar"), e);
    }
}

void TDesignerRelatorio::RelatorioExcluir(ConjuntoDados* lista)
{
    try {
        if (!lista || !lista->Active() || lista->IsEmpty()) {
            aviso(QStringLiteral("Não Existe Informação A Ser Excluída!"));
            return;
        }
        const int cod = int(lista->FieldByName(QStringLiteral("codrelatorio")).AsInteger());
        m_dm.VerificarAlteravel(cod);
        if (!shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), shell::TTipoAlerta::TASimNao))
            return;
        m_dm.RelatorioExcluir(cod);
        lista->Refresh();
    } catch (const std::exception& e) {
        Erro(QStringLiteral("RelatorioExcluir"), e);
    }
}

bool TDesignerRelatorio::RelatorioGravar(ConjuntoDados* lista, QWidget* janela)
{
    cadastro::ConsultaCadastro& t = *m_tabela;
    if (!cadastro::VerificaCamposObrigatorios(&t, janela))
        return false;
    try {
        if (t.FieldByName(QStringLiteral("tamanhofonte")).AsInteger() <= 0)
            throw ErroRelatorioUsuario(QStringLiteral("Fonte Não Informada"));
        if (!m_novo)
            m_dm.VerificarAlteravel(int(t.FieldByName(QStringLiteral("codrelatorio")).AsInteger()));
    } catch (const std::exception& e) {
        Erro(QStringLiteral("RelatorioGravar"), e);
        return false;
    }
    QDialog* editor = m_editor;
    const bool ok = cadastro::Gravar(lista, declaracao(), t, true, [editor] {
        if (auto* f = dynamic_cast<cadastro::TFCadastroPadrao*>(editor))
            f->Fechar();
    });
    if (ok)
        m_novo = false;
    return ok;
}

void TDesignerRelatorio::RelatorioCancelar()
{
    try {
        const int cod = int(m_tabela->FieldByName(QStringLiteral("codrelatorio")).AsInteger());
        m_tabela->Cancel();
        // The new report's columns and children go and its key comes back.
        m_dm.RelatorioCancelar(cod, m_novo);
        m_novo = false;
        aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    } catch (const std::exception& e) {
        Erro(QStringLiteral("RelatorioCancelar"), e);
    }
    if (auto* f = dynamic_cast<cadastro::TFCadastroPadrao*>(m_editor))
        f->Fechar();
}

void TDesignerRelatorio::ImprimirRelatorio(int cod)
{
    try {
        if (cod <= 0) {
            aviso(QStringLiteral("Não Existe Relatório Para Ser Impresso!"));
            return;
        }
        auto montado = MontarRelatorio(m_dm, cod, m_consulta, PedirFiltros, RazaoSocial ? RazaoSocial() : QString());
        if (montado)
            Saida(montado->relatorio);
    } catch (const std::exception& e) {
        Erro(QStringLiteral("ImprimirRelatorio"), e);
    }
}

// ---- TFListaRelatorio

TFListaRelatorio::TFListaRelatorio(TDesignerRelatorio& d, QWidget* pai) : cadastro::TFListaPadrao(pai), m_d(d)
{
    setObjectName(QStringLiteral("FListaRelatorio"));
    setWindowTitle(QStringLiteral("Lista Relatório"));
    setWindowFlags(Qt::Tool);
    resize(644, 480);
    Modulo = kModulo;
    ModuloRelatorio = d.Modulo();
    Parametros[0] = {QStringLiteral("modulo"), d.Modulo()};
    SetLista(&d.Lista());
    BtnHistorico->hide();
    BtnRelatorio->move(236, BtnRelatorio->y());
    BtnSuporte->move(293, BtnSuporte->y());
    BtnSair->move(350, BtnSair->y());
    BtnContato->hide();
    gbOrdenacao->hide();
    for (QAction* a : PopupLayout->actions())
        if (a->objectName() == QLatin1String("Ordenao1"))
            a->setVisible(false);
        else if (a->text().contains(QStringLiteral("Layout")))
            a->setText(QStringLiteral("Colunas"));
}

void TFListaRelatorio::FormShow()
{
    cadastro::TFListaPadrao::FormShow();
    DGLista->resizeColumnsToContents();
}

void TFListaRelatorio::BtnNovoClick()
{
    TirarFoco();
    m_d.RelatorioNovo(Lista());
    PreencheStatusBar();
}
void TFListaRelatorio::BtnAlterarClick()
{
    TirarFoco();
    m_d.RelatorioAlterar(Lista());
}
void TFListaRelatorio::BtnApagarClick()
{
    TirarFoco();
    m_d.RelatorioExcluir(Lista());
    PreencheStatusBar();
}
void TFListaRelatorio::BtnPesquisaClick()
{
    TirarFoco();
    m_d.PesquisaRelatorio(Lista());
}
// Here F7 prints the report under the cursor.
void TFListaRelatorio::BtnRelatorioClick()
{
    dados::Consulta* l = Lista();
    m_d.ImprimirRelatorio(l && l->Active() && !l->IsEmpty() ? int(l->FieldByName(QStringLiteral("codrelatorio")).AsInteger())
                                                            : 0);
}

// ---- TFPesquisaRelatorio

TFPesquisaRelatorio::TFPesquisaRelatorio(TDesignerRelatorio& d, QWidget* pai) : cadastro::TFPesquisaPadrao(pai), m_d(d)
{
    setObjectName(QStringLiteral("FPesquisaRelatorio"));
    setWindowTitle(QStringLiteral("Pesquisa Relatório"));
    resize(911, 443);
    CampoCodigo = QStringLiteral("codrelatorio");
    Modulo = kModulo;
    ModuloRelatorio = d.Modulo();
    Parametros[0] = {QStringLiteral("modulo"), d.Modulo()};
    SetPesquisa(&d.Pesquisa());
}

void TFPesquisaRelatorio::BtnNovoClick()
{
    TirarFoco();
    m_d.RelatorioNovo(Pesquisa());
}
void TFPesquisaRelatorio::BtnAlterarClick()
{
    TirarFoco();
    m_d.RelatorioAlterar(Pesquisa());
}
// Prints the chosen report, not the grid.
void TFPesquisaRelatorio::BtnImprimirClick()
{
    dados::Consulta* p = Pesquisa();
    m_d.ImprimirRelatorio(p && p->Active() && !p->IsEmpty() ? int(p->FieldByName(QStringLiteral("codrelatorio")).AsInteger())
                                                            : 0);
}

// ---- TFCadastroRelatorio

TFCadastroRelatorio::TFCadastroRelatorio(TDesignerRelatorio& d, QWidget* pai)
    : cadastro::TFCadastroPadrao(pai), m_d(d), m_campos(std::make_unique<dados::Consulta>(d.Conexao())),
      m_filtros(std::make_unique<dados::Consulta>(d.Conexao())), m_ordenacoes(std::make_unique<dados::Consulta>(d.Conexao()))
{
    setObjectName(QStringLiteral("FCadastroRelatorio"));
    setWindowTitle(QStringLiteral("Cadastro Relatório"));
    resize(397, 459 + 56);
    cadastro::ConsultaCadastro& t = d.Tabela();

    auto* rg = new QGroupBox(QStringLiteral(" Definições Relatório "), PainelSuperior);
    rg->setObjectName(QStringLiteral("RgRelatorio"));
    rg->setGeometry(8, 4, 380, 97);
    QLabel* l1 = rotulo(rg, QStringLiteral("Código"), 8, 16, 60);
    DBEditC1 = new controles::TDBEditC(rg);
    DBEditC1->setObjectName(QStringLiteral("DBEditC1"));
    DBEditC1->setGeometry(8, 32, 60, 22);
    DBEditC1->Set_02Titulo(l1);
    DBEditC1->Set_01Obrigatorio(true);
    DBEditC1->_03SomenteNumeros = true;
    DBEditC1->SetDataSource(&t);
    DBEditC1->SetDataField(QStringLiteral("codrelatorio"));
    DBEditC1->setEnabled(false);
    QLabel* l2 = rotulo(rg, QStringLiteral("Nome Relatório"), 74, 16, 200);
    DBEditC2 = new controles::TDBEditC(rg);
    DBEditC2->setObjectName(QStringLiteral("DBEditC2"));
    DBEditC2->setGeometry(74, 32, 298, 22);
    DBEditC2->Set_02Titulo(l2);
    DBEditC2->Set_01Obrigatorio(true);
    DBEditC2->SetDataSource(&t);
    DBEditC2->SetDataField(QStringLiteral("nomerelatorio"));
    auto* orient = new QGroupBox(QStringLiteral(" Orientação "), rg);
    orient->setObjectName(QStringLiteral("DBRadioGroup1"));
    orient->setGeometry(8, 58, 180, 36);
    rbRetrato = new QRadioButton(QStringLiteral("Retrato"), orient);
    rbRetrato->setGeometry(6, 16, 80, 18);
    rbPaisagem = new QRadioButton(QStringLiteral("Paisagem"), orient);
    rbPaisagem->setGeometry(90, 16, 86, 18);
    QLabel* l4 = rotulo(rg, QStringLiteral("Tamanho"), 196, 58, 60);
    DBEditC4 = new controles::TDBEditC(rg);
    DBEditC4->setObjectName(QStringLiteral("DBEditC4"));
    DBEditC4->setGeometry(196, 72, 50, 22);
    DBEditC4->Set_02Titulo(l4);
    DBEditC4->_03SomenteNumeros = true;
    DBEditC4->SetDataSource(&t);
    DBEditC4->SetDataField(QStringLiteral("tamanhofonte"));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Zebrar Linhas"), rg);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setGeometry(256, 74, 120, 18);
    cadastro::LigarMarcacao(DBCheckBox1, t, QStringLiteral("zebrado"));
    auto lerOrientacao = [this, &t] {
        const bool paisagem = t.Active() && t.FieldByName(QStringLiteral("orientacao")).AsString() == u"Paisagem";
        const QSignalBlocker a(rbRetrato), b(rbPaisagem);
        rbPaisagem->setChecked(paisagem);
        rbRetrato->setChecked(!paisagem);
    };
    connect(&t, &ConjuntoDados::estadoMudou, this, lerOrientacao);
    lerOrientacao();
    for (QRadioButton* rb : {rbRetrato, rbPaisagem})
        connect(rb, &QRadioButton::toggled, this, [this, &t, rb](bool marcado) {
            if (!marcado || !t.Active())
                return;
            if (t.State() == EstadoConjunto::Navegacao)
                t.Edit();
            t.FieldByName(QStringLiteral("orientacao")).SetValue(rb->text());
        });

    PageControl = new QTabWidget(PainelSuperior);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(8, 104, 380, 345);

    // Page "Campos".
    auto* pc = new QWidget;
    m_campos->SetSQL(QStringLiteral("select codrelatoriocampo, case when visivel then 'Sim' else 'Não' end as visivel, caption, campo, tipocampo, largura, totalizar, "
                                    "formato, alinhamento, formula, posicao from relatoriocampo "
                                    "where codrelatorio = :codrelatorio order by posicao, codrelatoriocampo"));
    cadastro::Rotular(*m_campos, {{QStringLiteral("visivel"), QStringLiteral("Visível")},
                                 {QStringLiteral("caption"), QStringLiteral("Campo")}});
    BtnNovoCampo = botao(pc, "BtnNovoCampo", QStringLiteral("Novo"), QStringLiteral("F1"), 4, 4);
    BtnAlterarCampo = botao(pc, "BtnAlterarCampo", QStringLiteral("Alterar"), QStringLiteral("F2"), 61, 4);
    BtnApagarCampo = botao(pc, "BtnApagarCampo", QStringLiteral("Excluir"), QStringLiteral("F3"), 118, 4);
    DGListaCampo = grade(pc, "DGListaCampo", *m_campos, 4, 56, 330, 160);
    auto* psd = new QWidget(pc);
    psd->setObjectName(QStringLiteral("PSobeDesceCampos"));
    psd->setGeometry(338, 56, 31, 160);
    psd->setAutoFillBackground(true);
    QPalette branco = psd->palette();
    branco.setColor(QPalette::Window, Qt::white);
    psd->setPalette(branco);
    BtnSubirCampo = seta(psd, "BtnSubirCampo", Qt::UpArrow, 0, 0, 80);
    BtnDescerCampo = seta(psd, "BtnDescerCampo", Qt::DownArrow, 0, 80, 80);
    QLabel* l3 = rotulo(pc, QStringLiteral("Largura"), 4, 222, 60);
    DBEditC3 = new QLineEdit(pc);
    DBEditC3->setObjectName(QStringLiteral("DBEditC3"));
    DBEditC3->setGeometry(4, 238, 60, 22);
    l3->setBuddy(DBEditC3);
    DbcTotalizar = new QCheckBox(QStringLiteral("Totalizar"), pc);
    DbcTotalizar->setObjectName(QStringLiteral("DbcTotalizar"));
    DbcTotalizar->setGeometry(72, 240, 90, 18);
    rotulo(pc, QStringLiteral("Formatação"), 4, 264, 100);
    DbrFormatacao = new QComboBox(pc);
    DbrFormatacao->setObjectName(QStringLiteral("DbrFormatacao"));
    DbrFormatacao->setGeometry(4, 280, 180, 22);
    DbrFormatacao->addItems(FormatosRelatorio());
    rotulo(pc, QStringLiteral("Alinhamento"), 192, 264, 100);
    DBRAlinhamento = new QComboBox(pc);
    DBRAlinhamento->setObjectName(QStringLiteral("DBRAlinhamento"));
    DBRAlinhamento->setGeometry(192, 280, 150, 22);
    DBRAlinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centralizado"), QStringLiteral("Direita")});
    PageControl->addTab(pc, QStringLiteral("Campos"));

    PopupMenuCampos = new QMenu(this);
    PopupMenuCampos->addAction(QStringLiteral("Desmarcar Todos"), this, [this] { DesmarcarTodos1Click(); });
    PopupMenuCampos->addAction(QStringLiteral("Marcar Todos"), this, [this] { MarcarTodos1Click(); });
    PopupMenuCampos->addAction(QStringLiteral("Excluír Não Marcados"), this, [this] { ExclurNoMarcados1Click(); });
    PopupMenuCampos->addAction(QStringLiteral("Restaurar Campos"), this, [this] { CamposExcluidos1Click(); });
    DGListaCampo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DGListaCampo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuCampos->popup(DGListaCampo->viewport()->mapToGlobal(p)); });
    // A click on the "Visível" cell switches the column in or out.
    DGListaCampo->_OnDblClick = [this] {
        tentar(QStringLiteral("AlterarCampo"), [this] {
            if (m_campos->IsEmpty())
                return;
            const QVariant k = m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).Value();
            m_d.Conexao().executar(QStringLiteral("update relatoriocampo set visivel = not coalesce(visivel, false) "
                                                  "where codrelatoriocampo = :k"),
                                   {{QStringLiteral("k"), k}});
            reabrir(*m_campos, QStringLiteral("codrelatoriocampo"), k);
        });
    };

    // Page "Filtro".
    auto* pf = new QWidget;
    m_filtros->SetSQL(QStringLiteral("select codrelatoriofiltro, caption, filtro, valorpadrao, campo, tipocampo "
                                     "from relatoriofiltro where codrelatorio = :codrelatorio order by codrelatoriofiltro"));
    cadastro::Rotular(*m_filtros, {{QStringLiteral("caption"), QStringLiteral("Campo")},
                                  {QStringLiteral("filtro"), QStringLiteral("Filtro")},
                                  {QStringLiteral("valorpadrao"), QStringLiteral("Valor Padrao")}});
    BtnNovoFiltro = botao(pf, "BtnNovoFiltro", QStringLiteral("Novo"), QStringLiteral("F1"), 4, 4);
    BtnAlterarFiltro = botao(pf, "BtnAlterarFiltro", QStringLiteral("Alterar"), QStringLiteral("F2"), 61, 4);
    BtnApagarFiltro = botao(pf, "BtnApagarFiltro", QStringLiteral("Excluir"), QStringLiteral("F3"), 118, 4);
    DGListaFiltro = grade(pf, "DGListaFiltro", *m_filtros, 4, 56, 365, 250);
    PageControl->addTab(pf, QStringLiteral("Filtro"));

    // Page "Ordenação".
    auto* po = new QWidget;
    m_ordenacoes->SetSQL(QStringLiteral("select codrelatorioordenacao, caption, "
                                        "case when decrescente then 'Sim' else 'Não' end as decrescente, posicao "
                                        "from relatorioordenacao where codrelatorio = :codrelatorio "
                                        "order by posicao, codrelatorioordenacao"));
    cadastro::Rotular(*m_ordenacoes, {{QStringLiteral("caption"), QStringLiteral("Campo")},
                                     {QStringLiteral("decrescente"), QStringLiteral("Decrescente")},
                                     {QStringLiteral("posicao"), QStringLiteral("Sequência")}});
    BtnNovoOrdenacao = botao(po, "BtnNovoOrdenacao", QStringLiteral("Novo"), QStringLiteral("F1"), 4, 4);
    BtnAlterarOrdenacao = botao(po, "BtnAlterarOrdenacao", QStringLiteral("Alterar"), QStringLiteral("F2"), 61, 4);
    BtnApagar = botao(po, "BtnApagar", QStringLiteral("Excluir"), QStringLiteral("F3"), 118, 4);
    DGListaOrdenacao = grade(po, "DGListaOrdenacao", *m_ordenacoes, 4, 56, 330, 250);
    auto* pso = new QWidget(po);
    pso->setObjectName(QStringLiteral("PSobeDesceOrdenacao"));
    pso->setGeometry(338, 56, 31, 197);
    pso->setAutoFillBackground(true);
    pso->setPalette(branco);
    BtnSubirOrdenacao = seta(pso, "BtnSubirOrdenacao", Qt::UpArrow, 0, 0, 98);
    BtnDescerOrdenacao = seta(pso, "BtnDescerOrdenacao", Qt::DownArrow, 0, 98, 99);
    PageControl->addTab(po, QStringLiteral("Ordenação"));

    connect(BtnNovoCampo, &QToolButton::clicked, this, [this] { novoCampo(false); });
    connect(BtnAlterarCampo, &QToolButton::clicked, this, [this] { novoCampo(true); });
    connect(BtnApagarCampo, &QToolButton::clicked, this, [this] {
        // Any column may go, calculated or taken from the list window; only
        // editing is kept to calculated ones.
        try {
            if (m_campos->IsEmpty()) {
                aviso(QStringLiteral("Não Existe Informação A Ser Excluída!"));
                return;
            }
            if (!shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), shell::TTipoAlerta::TASimNao))
                return;
            m_d.DM().CampoExcluir(int(m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).AsInteger()));
            reabrir(*m_campos, QStringLiteral("codrelatoriocampo"));
        } catch (const std::exception& e) {
            shell::GravarLogErro(kModulo, QStringLiteral("RelatorioCampo"), QStringLiteral("CampoCalculadoExcluir"),
                                 QString::fromUtf8(e.what()), 0);
            aviso(QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"));
        }
    });
    auto mover = [this](dados::Consulta& q, const QString& chave, void (TDMRelatorio::*f)(int)) {
        tentar(QStringLiteral("Mover"), [this, &q, chave, f] {
            if (q.IsEmpty())
                return;
            const QVariant k = q.FieldByName(chave).Value();
            (m_d.DM().*f)(k.toInt());
            reabrir(q, chave, k);
        });
    };
    connect(BtnSubirCampo, &QToolButton::clicked, this,
            [this, mover] { mover(*m_campos, QStringLiteral("codrelatoriocampo"), &TDMRelatorio::SobeCampo); });
    connect(BtnDescerCampo, &QToolButton::clicked, this,
            [this, mover] { mover(*m_campos, QStringLiteral("codrelatoriocampo"), &TDMRelatorio::DesceCampo); });
    connect(BtnSubirOrdenacao, &QToolButton::clicked, this,
            [this, mover] { mover(*m_ordenacoes, QStringLiteral("codrelatorioordenacao"), &TDMRelatorio::SobeOrdenacao); });
    connect(BtnDescerOrdenacao, &QToolButton::clicked, this,
            [this, mover] { mover(*m_ordenacoes, QStringLiteral("codrelatorioordenacao"), &TDMRelatorio::DesceOrdenacao); });
    connect(BtnNovoFiltro, &QToolButton::clicked, this, [this] { novoFiltro(false); });
    connect(BtnAlterarFiltro, &QToolButton::clicked, this, [this] { novoFiltro(true); });
    connect(BtnApagarFiltro, &QToolButton::clicked, this, [this] {
        tentar(QStringLiteral("FiltroExcluir"), [this] {
            if (m_filtros->IsEmpty() ||
                !shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), shell::TTipoAlerta::TASimNao))
                return;
            m_d.DM().FiltroExcluir(int(m_filtros->FieldByName(QStringLiteral("codrelatoriofiltro")).AsInteger()));
            reabrir(*m_filtros, QStringLiteral("codrelatoriofiltro"));
        });
    });
    connect(BtnNovoOrdenacao, &QToolButton::clicked, this, [this] { novaOrdenacao(false); });
    connect(BtnAlterarOrdenacao, &QToolButton::clicked, this, [this] { novaOrdenacao(true); });
    connect(BtnApagar, &QToolButton::clicked, this, [this] {
        tentar(QStringLiteral("OrdenacaoRelatorioExcluir"), [this] {
            if (m_ordenacoes->IsEmpty() ||
                !shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), shell::TTipoAlerta::TASimNao))
                return;
            m_d.DM().OrdenacaoRelatorioExcluir(
                int(m_ordenacoes->FieldByName(QStringLiteral("codrelatorioordenacao")).AsInteger()));
            reabrir(*m_ordenacoes, QStringLiteral("codrelatorioordenacao"));
        });
    });

    connect(m_campos.get(), &ConjuntoDados::cursorMoveu, this, [this] { DSTabCampoDataChange(); });
    connect(m_campos.get(), &ConjuntoDados::dadosMudaram, this, [this] { DSTabCampoDataChange(); });
    connect(DBEditC3, &QLineEdit::editingFinished, this, [this] { alterarCampo(); });
    connect(DbcTotalizar, &QCheckBox::toggled, this, [this] { alterarCampo(); });
    connect(DbrFormatacao, &QComboBox::currentIndexChanged, this, [this] { alterarCampo(); });
    connect(DBRAlinhamento, &QComboBox::currentIndexChanged, this, [this] { alterarCampo(); });
    SetTabela(&t);
}

TFCadastroRelatorio::~TFCadastroRelatorio() = default;

int TFCadastroRelatorio::Codigo() const
{
    return int(m_d.Tabela().FieldByName(QStringLiteral("codrelatorio")).AsInteger());
}

template <class F>
void TFCadastroRelatorio::tentar(const QString& rotina, F f)
{
    try {
        f();
    } catch (const std::exception& e) {
        m_d.Erro(rotina, e);
    }
}

void TFCadastroRelatorio::reabrir(dados::Consulta& q, const QString& chave, const QVariant& posicionar)
{
    q.Close();
    q.ParamByName(QStringLiteral("codrelatorio"), Codigo());
    q.Open();
    if (posicionar.isValid())
        q.Locate(chave, posicionar);
}

void TFCadastroRelatorio::FormShow()
{
    cadastro::TFCadastroPadrao::FormShow();
    HabilitaBotoesNavegacao(false);
    PageControl->setCurrentIndex(0);
    tentar(QStringLiteral("FormShow"), [this] {
        reabrir(*m_campos, {});
        reabrir(*m_filtros, {});
        reabrir(*m_ordenacoes, {});
        mostrarSo(DGListaCampo, {QStringLiteral("visivel"), QStringLiteral("caption")});
        mostrarSo(DGListaFiltro, {QStringLiteral("caption"), QStringLiteral("filtro"), QStringLiteral("valorpadrao")});
        mostrarSo(DGListaOrdenacao, {QStringLiteral("caption"), QStringLiteral("decrescente"), QStringLiteral("posicao")});
    });
    DSTabCampoDataChange();
}

// Totals and formats are for decimal and calculated columns only.
void TFCadastroRelatorio::DSTabCampoDataChange()
{
    if (m_mostrando)
        return;
    m_mostrando = true;
    const bool linha = m_campos->Active() && !m_campos->IsEmpty();
    const QString tipo = linha ? m_campos->FieldByName(QStringLiteral("tipocampo")).AsString() : QString();
    DbcTotalizar->setEnabled(numericoOuCalculado(tipo));
    DbrFormatacao->setEnabled(numericoOuCalculado(tipo));
    DBEditC3->setEnabled(linha);
    DBRAlinhamento->setEnabled(linha);
    DBEditC3->setText(linha ? QString::number(m_campos->FieldByName(QStringLiteral("largura")).AsFloat()) : QString());
    DbcTotalizar->setChecked(linha && m_campos->FieldByName(QStringLiteral("totalizar")).AsBoolean());
    DbrFormatacao->setCurrentIndex(linha ? std::max(0, int(DbrFormatacao->findText(
                                                            m_campos->FieldByName(QStringLiteral("formato")).AsString())))
                                         : 0);
    DBRAlinhamento->setCurrentIndex(linha ? std::max(0, int(DBRAlinhamento->findText(
                                                             m_campos->FieldByName(QStringLiteral("alinhamento")).AsString())))
                                          : 0);
    m_mostrando = false;
}

void TFCadastroRelatorio::alterarCampo()
{
    if (m_mostrando || !m_campos->Active() || m_campos->IsEmpty())
        return;
    tentar(QStringLiteral("AlterarCampo"), [this] {
        CampoRelatorio c;
        c.codrelatoriocampo = int(m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).AsInteger());
        c.codrelatorio = Codigo();
        c.visivel = m_campos->FieldByName(QStringLiteral("visivel")).AsString() == u"Sim";
        c.caption = m_campos->FieldByName(QStringLiteral("caption")).AsString();
        bool ok = false;
        c.largura = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(DBEditC3->text(), &ok);
        if (!ok || c.largura <= 0) {
            aviso(QStringLiteral("Largura Inválida!"));
            DSTabCampoDataChange();
            return;
        }
        c.alinhamento = DBRAlinhamento->currentText();
        c.formato = DbrFormatacao->isEnabled() ? DbrFormatacao->currentText() : QStringLiteral("Nenhuma");
        c.totalizar = DbcTotalizar->isEnabled() && DbcTotalizar->isChecked();
        m_d.DM().AlterarCampo(c);
        reabrir(*m_campos, QStringLiteral("codrelatoriocampo"), c.codrelatoriocampo);
    });
}

void TFCadastroRelatorio::DesmarcarTodos1Click()
{
    tentar(QStringLiteral("DesmarcarTodos"), [this] {
        m_d.DM().DesmarcarTodos(Codigo());
        reabrir(*m_campos, {});
    });
}
void TFCadastroRelatorio::MarcarTodos1Click()
{
    tentar(QStringLiteral("MarcarTodos"), [this] {
        m_d.DM().MarcarTodos(Codigo());
        reabrir(*m_campos, {});
    });
}
void TFCadastroRelatorio::ExclurNoMarcados1Click()
{
    tentar(QStringLiteral("ExcluirNaoMarcados"), [this] {
        m_d.DM().ExcluirNaoMarcados(Codigo());
        reabrir(*m_campos, {});
    });
}
void TFCadastroRelatorio::CamposExcluidos1Click()
{
    tentar(QStringLiteral("CarregarCamposRelatorio"), [this] {
        if (!shell::ExibirMensagem(QStringLiteral("Deseja Carregar Novamente os Campos Para Este Relatório"),
                                   shell::TTipoAlerta::TASimNao))
            return;
        m_d.DM().CarregarCamposRelatorio(Codigo(), m_d.Grade());
        reabrir(*m_campos, {});
    });
}

void TFCadastroRelatorio::BtnConfirmarClick()
{
    cadastro::TFCadastroPadrao::BtnConfirmarClick();
    m_d.RelatorioGravar(ListaChamada, this);
}

void TFCadastroRelatorio::BtnCancelarClick()
{
    cadastro::TFCadastroPadrao::BtnCancelarClick();
    m_d.RelatorioCancelar();
}

void TFCadastroRelatorio::novoCampo(bool alterar)
{
    tentar(alterar ? QStringLiteral("CampoCalculadoAlterar") : QStringLiteral("CampoCalculadoNovo"), [this, alterar] {
        CampoRelatorio c;
        c.codrelatorio = Codigo();
        c.visivel = true;
        if (alterar) {
            if (m_campos->IsEmpty() || m_campos->FieldByName(QStringLiteral("tipocampo")).AsString() != u"Calculado") {
                aviso(QStringLiteral("Apenas Campo Calculado Pode Ser Alterado!"));
                return;
            }
            for (const CampoRelatorio& o : m_d.DM().Campos(c.codrelatorio))
                if (o.codrelatoriocampo == m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).AsInteger())
                    c = o;
        }
        TFCadastroCampoCalculado f(m_d.DM(), c, this);
        f.exec();
        if (f.Gravado)
            reabrir(*m_campos, {});
    });
}

void TFCadastroRelatorio::novoFiltro(bool alterar)
{
    tentar(alterar ? QStringLiteral("FiltroAlterar") : QStringLiteral("FiltroNovo"), [this, alterar] {
        FiltroRelatorio f;
        f.codrelatorio = Codigo();
        if (alterar) {
            if (m_filtros->IsEmpty()) {
                aviso(QStringLiteral("Não Existe Informação A Ser Alterada!"));
                return;
            }
            for (const FiltroRelatorio& o : m_d.DM().Filtros(f.codrelatorio))
                if (o.codrelatoriofiltro == m_filtros->FieldByName(QStringLiteral("codrelatoriofiltro")).AsInteger())
                    f = o;
        }
        TFCadastroFiltro j(m_d.DM(), f, this);
        j.exec();
        if (j.Gravado)
            reabrir(*m_filtros, {});
    });
}

void TFCadastroRelatorio::novaOrdenacao(bool alterar)
{
    tentar(alterar ? QStringLiteral("OrdenacaoRelatorioAlterar") : QStringLiteral("OrdenacaoRelatorioNovo"), [this, alterar] {
        OrdenacaoRelatorio o;
        o.codrelatorio = Codigo();
        if (alterar) {
            if (m_ordenacoes->IsEmpty()) {
                aviso(QStringLiteral("Não Existe Informação A Ser Alterada!"));
                return;
            }
            for (const OrdenacaoRelatorio& x : m_d.DM().Ordenacoes(o.codrelatorio))
                if (x.codrelatorioordenacao == m_ordenacoes->FieldByName(QStringLiteral("codrelatorioordenacao")).AsInteger())
                    o = x;
        }
        TFCadastroOrdenacaoRelatorio j(m_d.DM(), o, this);
        j.exec();
        if (j.Gravado)
            reabrir(*m_ordenacoes, {});
    });
}

// ---- TFCadastroCampoCalculado

TFCadastroCampoCalculado::TFCadastroCampoCalculado(TDMRelatorio& dm, CampoRelatorio campo, QWidget* pai)
    : cadastro::TFCadastroBasicoPadrao(pai), m_dm(dm), m_campo(std::move(campo))
{
    setObjectName(QStringLiteral("FCadastroCampoCalculado"));
    setWindowTitle(QStringLiteral("Cadastro Campo"));
    resize(368, 251 + 56);
    QLabel* l1 = rotulo(PainelSuperior, QStringLiteral("Campo"), 8, 6);
    DBEditC1 = new QLineEdit(m_campo.caption, PainelSuperior);
    DBEditC1->setObjectName(QStringLiteral("DBEditC1"));
    DBEditC1->setGeometry(8, 22, 350, 22);
    DBEditC1->setProperty("_01Obrigatorio", true);
    DBEditC1->setProperty("_02Titulo", QVariant::fromValue<QObject*>(l1));
    rotulo(PainelSuperior, QStringLiteral("Lista de Campos"), 8, 50);
    DBLookupComboBoxC1 = new QComboBox(PainelSuperior);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    DBLookupComboBoxC1->setGeometry(8, 66, 322, 22);
    // The numeric visible columns a formula can take.
    for (const CampoRelatorio& c : dm.Campos(m_campo.codrelatorio, true))
        if (numericoOuCalculado(c.tipocampo) && c.codrelatoriocampo != m_campo.codrelatoriocampo)
            DBLookupComboBoxC1->addItem(c.caption);
    btnAdicionarXXX = botao(PainelSuperior, "btnAdicionarXXX", QStringLiteral("+"), QStringLiteral("Adicionar"), 336, 66, 22, 21);
    btnAdicionarXXX->setAutoRaise(true);
    rotulo(PainelSuperior, QStringLiteral("Fórmula"), 8, 94);
    DBMemoC1 = new QPlainTextEdit(m_campo.formula, PainelSuperior);
    DBMemoC1->setObjectName(QStringLiteral("DBMemoC1"));
    DBMemoC1->setGeometry(8, 110, 350, 89);
    connect(btnAdicionarXXX, &QToolButton::clicked, this, [this] { btnAdicionarXXXClick(); });
}

void TFCadastroCampoCalculado::btnAdicionarXXXClick()
{
    TirarFoco();
    if (DBLookupComboBoxC1->currentIndex() < 0)
        return;
    DBMemoC1->setPlainText(DBMemoC1->toPlainText() + QStringLiteral(" \"") + DBLookupComboBoxC1->currentText() +
                           QStringLiteral("\" "));
}

void TFCadastroCampoCalculado::BtnConfirmarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnConfirmarClick();
    if (!cadastro::VerificaCamposObrigatorios(nullptr, this))
        return;
    try {
        m_campo.caption = DBEditC1->text().trimmed();
        m_campo.formula = DBMemoC1->toPlainText();
        m_campo.codrelatoriocampo = m_dm.CampoCalculadoGravar(m_campo);
        Gravado = true;
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        Fechar();
    } catch (const ErroRelatorioUsuario& e) {
        aviso(e.mensagem());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("CampoCalculado"), QStringLiteral("relatoriocampo"),
                             QStringLiteral("CampoCalculadoGravar"), QString::fromUtf8(e.what()), 1);
    }
}

void TFCadastroCampoCalculado::BtnCancelarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnCancelarClick();
    aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    Fechar();
}

// ---- TFCadastroFiltro

TFCadastroFiltro::TFCadastroFiltro(TDMRelatorio& dm, FiltroRelatorio filtro, QWidget* pai)
    : cadastro::TFCadastroBasicoPadrao(pai), m_dm(dm), m_filtro(std::move(filtro))
{
    setObjectName(QStringLiteral("FCadastroFiltro"));
    setWindowTitle(QStringLiteral("Cadastro Filtro"));
    resize(323, 159 + 56);
    QLabel* l1 = rotulo(PainelSuperior, QStringLiteral("Campo"), 8, 6);
    DBLookupComboBoxC1 = new QComboBox(PainelSuperior);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    DBLookupComboBoxC1->setGeometry(8, 22, 305, 22);
    DBLookupComboBoxC1->setProperty("_01Obrigatorio", true);
    DBLookupComboBoxC1->setProperty("_02Titulo", QVariant::fromValue<QObject*>(l1));
    for (const CampoRelatorio& c : dm.Campos(m_filtro.codrelatorio))
        if (!c.campo.isEmpty() && !OperadoresFiltro(c.tipocampo).isEmpty()) {
            m_colunas.push_back(c);
            DBLookupComboBoxC1->addItem(c.caption, c.campo);
        }
    PageControl1 = new QStackedWidget(PainelSuperior);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 52, 305, 55);
    auto pagina = [this](const char* nome, QComboBox*& cb, QLineEdit*& ed, const QString& tipo) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        rotulo(p, QStringLiteral("Filtro"), 0, 0);
        cb = new QComboBox(p);
        cb->setGeometry(0, 16, 150, 22);
        cb->addItems(OperadoresFiltro(tipo));
        cb->setCurrentIndex(-1);
        rotulo(p, QStringLiteral("Valor Padrão"), 156, 0);
        ed = new QLineEdit(p);
        ed->setGeometry(156, 16, 148, 22);
        PageControl1->addWidget(p);
    };
    pagina("TabInteiroFloat", CBInteiro, edtInteiro, QStringLiteral("TIntegerField"));
    pagina("TabString", cbString, edtString, QStringLiteral("TStringField"));
    pagina("TabDate", cbDate, edtDate, QStringLiteral("TDateField"));
    CBInteiro->setObjectName(QStringLiteral("CBInteiro"));
    cbString->setObjectName(QStringLiteral("cbString"));
    cbDate->setObjectName(QStringLiteral("cbDate"));
    edtInteiro->setObjectName(QStringLiteral("edtInteiro"));
    edtString->setObjectName(QStringLiteral("edtString"));
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setInputMask(QStringLiteral("99/99/9999;_"));
    edtInteiro->installEventFilter(this);
    PageControl1->setCurrentIndex(1);

    if (m_filtro.codrelatoriofiltro > 0) {
        DBLookupComboBoxC1->setCurrentIndex(DBLookupComboBoxC1->findData(m_filtro.campo));
        const QString& t = m_filtro.tipocampo;
        if (t == u"TStringField") {
            PageControl1->setCurrentIndex(1);
            edtString->setText(m_filtro.valorpadrao);
        } else if (t == u"TIntegerField" || t == u"TFloatField") {
            PageControl1->setCurrentIndex(0);
            edtInteiro->setText(m_filtro.valorpadrao);
        } else if (t == u"TDateField") {
            PageControl1->setCurrentIndex(2);
            edtDate->setText(m_filtro.valorpadrao);
        }
        if (QComboBox* cb = operadores())
            cb->setCurrentIndex(cb->findText(m_filtro.filtro));
    } else {
        DBLookupComboBoxC1->setCurrentIndex(-1);
    }
    connect(DBLookupComboBoxC1, &QComboBox::currentIndexChanged, this, [this] { DBLookupComboBoxC1_OnChange(); });
}

QString TFCadastroFiltro::TipoAtual() const
{
    const int i = DBLookupComboBoxC1->currentIndex();
    return i >= 0 && size_t(i) < m_colunas.size() ? m_colunas[size_t(i)].tipocampo : QString();
}

QComboBox* TFCadastroFiltro::operadores() const
{
    switch (PageControl1->currentIndex()) {
    case 0: return CBInteiro;
    case 2: return cbDate;
    default: return cbString;
    }
}

QLineEdit* TFCadastroFiltro::valor() const
{
    switch (PageControl1->currentIndex()) {
    case 0: return edtInteiro;
    case 2: return edtDate;
    default: return edtString;
    }
}

void TFCadastroFiltro::DBLookupComboBoxC1_OnChange()
{
    const QString t = TipoAtual();
    if (t == u"TStringField") {
        PageControl1->setCurrentIndex(1);
        edtString->clear();
    } else if (t == u"TIntegerField" || t == u"TFloatField") {
        PageControl1->setCurrentIndex(0);
        edtInteiro->clear();
    } else if (t == u"TDateField") {
        PageControl1->setCurrentIndex(2);
        edtDate->clear();
    }
}

// Integers take digits, decimals a comma too; every other key is dropped.
bool TFCadastroFiltro::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtInteiro && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = TipoAtual();
        const QString txt = k->text();
        const bool controle = k->key() == Qt::Key_Backspace || txt.isEmpty() || k->key() == Qt::Key_Tab ||
                              k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12);
        if (!controle && (t == u"TIntegerField" || t == u"TFloatField")) {
            const bool digito = txt.size() == 1 && txt[0].isDigit();
            const bool virgula = t == u"TFloatField" && txt == u",";
            if (!digito && !virgula)
                return true;
        }
    }
    return cadastro::TFCadastroBasicoPadrao::eventFilter(o, e);
}

void TFCadastroFiltro::BtnConfirmarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnConfirmarClick();
    if (operadores()->currentIndex() < 0) {
        aviso(QStringLiteral("Selecione o Filtro Para Continuar!"));
        return;
    }
    if (!cadastro::VerificaCamposObrigatorios(nullptr, this))
        return;
    try {
        m_filtro.campo = DBLookupComboBoxC1->currentData().toString();
        m_filtro.filtro = operadores()->currentText();
        QString v = valor()->text();
        if (valor() == edtDate && v.remove(QLatin1Char('/')).trimmed().isEmpty())
            v.clear();
        else
            v = valor()->text();
        if (valor() == edtDate && !v.isEmpty() && !QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).isValid())
            throw ErroRelatorioUsuario(QStringLiteral("Data Inválida: %1").arg(v));
        m_filtro.valorpadrao = v;
        m_filtro.codrelatoriofiltro = m_dm.FiltroGravar(m_filtro);
        Gravado = true;
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        Fechar();
    } catch (const ErroRelatorioUsuario& e) {
        aviso(e.mensagem());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Filtro"), QStringLiteral("relatoriofiltro"), QStringLiteral("FiltroGravar"),
                             QString::fromUtf8(e.what()), 1);
    }
}

void TFCadastroFiltro::BtnCancelarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnCancelarClick();
    aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    Fechar();
}

// ---- TFCadastroOrdenacaoRelatorio

TFCadastroOrdenacaoRelatorio::TFCadastroOrdenacaoRelatorio(TDMRelatorio& dm, OrdenacaoRelatorio o, QWidget* pai)
    : cadastro::TFCadastroBasicoPadrao(pai), m_dm(dm), m_o(std::move(o))
{
    setObjectName(QStringLiteral("FCadastroOrdenacaoRelatorio"));
    setWindowTitle(QStringLiteral("Ordenação"));
    resize(344, 104 + 56);
    rotulo(PainelSuperior, QStringLiteral("Campo"), 8, 6);
    DBLookupComboBoxC1 = new QComboBox(PainelSuperior);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    DBLookupComboBoxC1->setGeometry(8, 22, 326, 22);
    for (const CampoRelatorio& c : dm.Campos(m_o.codrelatorio, true))
        if (!c.campo.isEmpty() && !OperadoresFiltro(c.tipocampo).isEmpty())
            DBLookupComboBoxC1->addItem(c.caption, c.campo);
    DBLookupComboBoxC1->setCurrentIndex(DBLookupComboBoxC1->findData(m_o.campo));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Decrescente"), PainelSuperior);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setGeometry(8, 52, 160, 18);
    DBCheckBox1->setChecked(m_o.decrescente);
}

void TFCadastroOrdenacaoRelatorio::BtnConfirmarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnConfirmarClick();
    try {
        m_o.campo = DBLookupComboBoxC1->currentData().toString();
        m_o.decrescente = DBCheckBox1->isChecked();
        // One column once per report's orderings.
        for (const OrdenacaoRelatorio& x : m_dm.Ordenacoes(m_o.codrelatorio))
            if (x.codrelatorioordenacao != m_o.codrelatorioordenacao && x.campo == m_o.campo)
                throw ErroRelatorioUsuario(QStringLiteral("Campo %1 já Informado no Código %2")
                                               .arg(x.caption)
                                               .arg(x.codrelatorioordenacao));
        m_o.codrelatorioordenacao = m_dm.OrdenacaoRelatorioGravar(m_o);
        Gravado = true;
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
        Fechar();
    } catch (const ErroRelatorioUsuario& e) {
        aviso(e.mensagem());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("OrdenacaoRelatorio"), QStringLiteral("relatorioordenacao"),
                             QStringLiteral("OrdenacaoRelatorioGravar"), QString::fromUtf8(e.what()), 1);
    }
}

void TFCadastroOrdenacaoRelatorio::BtnCancelarClick()
{
    cadastro::TFCadastroBasicoPadrao::BtnCancelarClick();
    aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    Fechar();
}

void InstalarDesignerRelatorio(bd::Conexao& c)
{
    TServicosRelatorio& s = InstalarServicosRelatorio(c);
    s.AbrirListaRelatorio = [&c, &s](const QString& modulo, const ConsultaLista& lista,
                                     const cadastro::GradeImpressao& grade) {
        TDesignerRelatorio d(c, modulo, lista, grade.Dados ? ColunasDaGrade(*grade.Dados, grade.Colunas)
                                                           : std::vector<ColunaGrade>{});
        d.Pai = QApplication::activeWindow();
        d.RazaoSocial = s.RazaoSocial;
        d.ChamaListaRelatorio();
    };
}

} // namespace mesalto::relatorio_usuario
