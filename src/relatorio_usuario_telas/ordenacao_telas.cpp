/*
 * Keeps the saved orderings of a module's list: their windows and the service object behind them.
 * ChamaListaOrdenacao remembers the calling module and grid, then shows the list of orderings; two
 * ModuloCadastro objects, one for orderings and one for their columns, create the edit windows
 * through callbacks. The ordering window embeds the list of its columns when shown and frees it
 * when hidden. The windows hold little state of their own: the current module, grid and parent key
 * sit in TServicosOrdenacao, which must have them before a new record is started or the column
 * chooser is filled.
 */
#include "relatorio_usuario_telas/ordenacao_telas.h"

#include "cadastro_telas/ligacoes_campos.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

namespace {

const QString kOrdenacao = QStringLiteral("Ordenacao");
// The module of the ordering's columns (TDMCampos_Ordenacao).
const QString kCampos = QStringLiteral("Campos_Ordenacao");

void registrar(const QString& modulo, const QString& tabela, const QString& rotina, const std::exception& e)
{
    shell::GravarLogErro(modulo, tabela, rotina, e, 1);
}

QLabel* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura = 200)
{
    auto* l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, 16);
    return l;
}

// Builds an edit control already tied to its label, dataset and field. The label must exist first,
// since it is handed over as the control's title.
controles::TDBEditC* edicao(QWidget* pai, const char* nome, ConjuntoDados& ds, const QString& campo, QLabel* titulo,
                            int x, int y, int largura)
{
    auto* e = new controles::TDBEditC(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y, largura, 22);
    e->Set_02Titulo(titulo);
    e->SetDataSource(&ds);
    e->SetDataField(campo);
    return e;
}

} // namespace

// ---- TFListaOrdenacao

TFListaOrdenacao::TFListaOrdenacao(TServicosOrdenacao& s, QWidget* pai)
    : cadastro::TFListaModulo(s.Ordenacao(), pai), m_s(s)
{
    setWindowTitle(QStringLiteral("Lista Ordenação Filtro"));
    setWindowFlags(Qt::Tool);
    // The orderings list is not itself sorted by saved orderings, nor searched.
    for (QAction* a : PopupLayout->actions())
        if (a->objectName() == QLatin1String("Ordenao1")) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    StatusBar->hide();
    gbOrdenacao->hide();
    BtnPesquisa->hide();
}

void TFListaOrdenacao::FormShow()
{
    cadastro::TFListaModulo::FormShow();
    DGLista->resizeColumnsToContents();
}

// Goes through the service and not straight to the module's Excluir, because an ordering that
// still has columns must be refused.
void TFListaOrdenacao::BtnApagarClick()
{
    TirarFoco();
    m_s.OrdenacaoExcluir(Lista());
}

// ---- TFCadastroOrdenacao

TFCadastroOrdenacao::TFCadastroOrdenacao(TServicosOrdenacao& s, cadastro::ModuloCadastro& m, QWidget* pai)
    : cadastro::TFCadastroModulo(m, pai), m_s(s)
{
    setObjectName(QStringLiteral("FCadastroOrdenacao"));
    setWindowTitle(QStringLiteral("Cadastro Ordenação Filtro"));
    resize(520, 460);
    ConjuntoDados& t = m.Tabela();
    QLabel* lbCodigo = rotulo(PainelSuperior, QStringLiteral("Código"), 16, 12, 80);
    edCodigo = edicao(PainelSuperior, "edCodigo", t, QStringLiteral("codordenacao"), lbCodigo, 16, 30, 80);
    edCodigo->Set_01Obrigatorio(true);
    edCodigo->_03SomenteNumeros = true;
    // The code is displayed but cannot be typed in.
    edCodigo->setEnabled(false);
    QLabel* lbNome = rotulo(PainelSuperior, QStringLiteral("Nome Ordenação"), 104, 12, 300);
    edNome = edicao(PainelSuperior, "edNome", t, QStringLiteral("nomeordenacao"), lbNome, 104, 30, 400);
    edNome->Set_01Obrigatorio(true);
    edNome->_04VerificaDuplicado = true;
    edNome->setMaxLength(200);
    cbPosicionar = new QCheckBox(QStringLiteral("Posicionar no Início da Lista"), PainelSuperior);
    cbPosicionar->setObjectName(QStringLiteral("cbPosicionar"));
    cbPosicionar->setGeometry(16, 60, 300, 20);
    cadastro::LigarMarcacao(cbPosicionar, t, QStringLiteral("posicionainiciolista"));
    Panel1 = new QWidget(PainelSuperior);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 88, 504, 308);
    // ChamaListaCampos_Ordenacao adds the embedded list to this layout if the panel has one.
    // Without it the list would not follow the panel's size.
    auto* l = new QVBoxLayout(Panel1);
    l->setContentsMargins(0, 0, 0, 0);
}

TFListaCampos_Ordenacao* TFCadastroOrdenacao::ListaCampos() const { return m_s.ListaCampos(); }

// Embeds the list of columns once the base class has shown the form. The ordering's key is read
// from the table at that moment, with 0 when there is no table, and becomes the parent key of
// columns added later.
void TFCadastroOrdenacao::FormShow()
{
    cadastro::TFCadastroModulo::FormShow();
    HabilitaBotoesNavegacao(false);
    const int cod = Tabela() ? int(Tabela()->FieldByName(QStringLiteral("codordenacao")).AsInteger()) : 0;
    m_s.ChamaListaCampos_Ordenacao(Panel1, cod, Tabela());
}

// Fields go only to a saved ordering.
void TFCadastroOrdenacao::DSTabelaStateChange()
{
    // The panel is off only while the record is being inserted; it comes back as soon as the state
    // changes to anything else, and stays on without a table. Panel1 is tested first, so a call
    // without a panel does nothing more than the base class.
    cadastro::TFCadastroModulo::DSTabelaStateChange();
    if (Panel1)
        Panel1->setEnabled(!Tabela() || Tabela()->State() != EstadoConjunto::Insercao);
}

// Calls TFCadastroPadrao directly instead of the immediate base class, then stores through the
// service, whose OrdenacaoGravar adds the required-field and unique-name checks.
void TFCadastroOrdenacao::BtnConfirmarClick()
{
    TFCadastroPadrao::BtnConfirmarClick();
    m_s.OrdenacaoGravar(ListaChamada, this);
}

// The embedded list belongs to one showing of the window. Freeing it here means the next FormShow
// builds a new one.
void TFCadastroOrdenacao::hideEvent(QHideEvent* e)
{
    m_s.LiberaListaCampos_Ordenacao();
    cadastro::TFCadastroModulo::hideEvent(e);
}

// ---- TFListaCampos_Ordenacao

TFListaCampos_Ordenacao::TFListaCampos_Ordenacao(TServicosOrdenacao& s, QWidget* pai)
    : cadastro::TFListaBasicoPadrao(pai), m_s(s)
{
    setObjectName(QStringLiteral("FListaCampos_Ordenacao"));
    setWindowTitle(QStringLiteral("Campos Ordenação"));
    SetLista(&s.Campos_Ordenacao().Lista());
    // The rows are ordered by posicao, which the two arrow buttons change. Sorting by a click on a
    // title would show an order other than the one being edited.
    DGLista->_01OrdenaPorTitulo = false;
    auto* direita = new QWidget(PainelLista);
    direita->setObjectName(QStringLiteral("PainelDireito"));
    direita->setAutoFillBackground(true);
    QPalette p = direita->palette();
    p.setColor(QPalette::Window, Qt::white);
    direita->setPalette(p);
    direita->setFixedWidth(64);
    auto* ld = new QVBoxLayout(direita);
    BtnSubir = new QToolButton(direita);
    BtnSubir->setObjectName(QStringLiteral("BtnSubir"));
    BtnSubir->setText(QStringLiteral("Subir"));
    BtnSubir->setArrowType(Qt::UpArrow);
    BtnSubir->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtnSubir->setFixedSize(52, 52);
    BtnDescer = new QToolButton(direita);
    BtnDescer->setObjectName(QStringLiteral("BtnDescer"));
    BtnDescer->setText(QStringLiteral("Descer"));
    BtnDescer->setArrowType(Qt::DownArrow);
    BtnDescer->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtnDescer->setFixedSize(52, 52);
    ld->addWidget(BtnSubir);
    ld->addStretch(1);
    ld->addWidget(BtnDescer);
    // The list's panel is switched to left-to-right so that the arrows stand beside the grid. The
    // cast gives null for a layout that is not a box, and then the arrows' panel is not placed in
    // it.
    if (auto* l = qobject_cast<QBoxLayout*>(PainelLista->layout())) {
        l->setDirection(QBoxLayout::LeftToRight);
        l->addWidget(direita);
    }
    // The list is fetched at each click, so the buttons act on whatever dataset the window holds
    // at that moment.
    connect(BtnSubir, &QToolButton::clicked, this, [this] { m_s.SubirCampo_Ordenacao(Lista()); });
    connect(BtnDescer, &QToolButton::clicked, this, [this] { m_s.DescerCampo_Ordenacao(Lista()); });
}

void TFListaCampos_Ordenacao::FormShow()
{
    cadastro::TFListaBasicoPadrao::FormShow();
    // The keys are for the windows, not for the operator.
    auto colunas = DGLista->ColunasGrade();
    for (auto& c : colunas)
        if (c.Campo == QLatin1String("codordenacaocampo") || c.Campo == QLatin1String("codordenacao"))
            c.Visivel = false;
    // The loop changed a local copy of the column settings; they reach the grid only through this
    // call.
    DGLista->AplicarColunasGrade(colunas);
    DGLista->resizeColumnsToContents();
}

// The service fills the column chooser before the edit window opens, so the new record goes
// through it and not through the module directly.
void TFListaCampos_Ordenacao::BtnNovoClick()
{
    TirarFoco();
    m_s.Campos_OrdenacaoNovo(Lista());
}

void TFListaCampos_Ordenacao::BtnAlterarClick()
{
    TirarFoco();
    // As for a new record, the chooser must hold the grid's columns before the edit window shows
    // them. If it cannot be filled, the reason is logged and the window does not open.
    try {
        m_s.MontarCamposGrid();
    } catch (const std::exception& e) {
        registrar(kCampos, QStringLiteral("ordenacaocampo"), QStringLiteral("Campos_OrdenacaoAlterar"), e);
        return;
    }
    m_s.Campos_Ordenacao().Alterar(Lista());
}

void TFListaCampos_Ordenacao::BtnApagarClick()
{
    // Unlike orderings, the column rows are not checked for dependent rows here, so the module's
    // own deletion is used directly.
    TirarFoco();
    m_s.Campos_Ordenacao().Excluir(Lista());
}

// ---- TFCadastroCampos_Ordenacao

TFCadastroCampos_Ordenacao::TFCadastroCampos_Ordenacao(TServicosOrdenacao& s, cadastro::ModuloCadastro& m, QWidget* pai)
    : cadastro::TFCadastroModulo(m, pai), m_s(s)
{
    setObjectName(QStringLiteral("FCadastroCampos_Ordenacao"));
    setWindowTitle(QStringLiteral("Campos Ordenação"));
    resize(413, 180);
    QLabel* lbColuna = rotulo(PainelSuperior, QStringLiteral("Coluna"), 16, 12);
    cbColuna = new controles::TDBLookupComboBoxC(PainelSuperior);
    cbColuna->setObjectName(QStringLiteral("cbColuna"));
    cbColuna->setGeometry(16, 30, 380, 22);
    cbColuna->Set_02Titulo(lbColuna);
    // A field without a column would sort by nothing: the column is asked for.
    cbColuna->Set_01Obrigatorio(true);
    // The combo lists the captions from the chooser dataset but writes the field name into campo.
    // The caption is not written here; Campos_OrdenacaoGravar looks it up and stores it with the
    // record.
    cbColuna->SetListSource(&s.CamposGrid());
    cbColuna->SetKeyField(QStringLiteral("campo"));
    cbColuna->SetListField(QStringLiteral("caption"));
    cbColuna->SetDataSource(&m.Tabela());
    cbColuna->SetDataField(QStringLiteral("campo"));
    cbDecrescente = new QCheckBox(QStringLiteral("Decrescente"), PainelSuperior);
    cbDecrescente->setObjectName(QStringLiteral("cbDecrescente"));
    cbDecrescente->setGeometry(16, 62, 200, 20);
    cadastro::LigarMarcacao(cbDecrescente, m.Tabela(), QStringLiteral("decrescente"));
}

void TFCadastroCampos_Ordenacao::FormShow()
{
    cadastro::TFCadastroModulo::FormShow();
    HabilitaBotoesNavegacao(false);
}

void TFCadastroCampos_Ordenacao::BtnConfirmarClick()
{
    // As in the ordering window, the save is left to the service, which also refuses a repeated
    // column and fills in the caption.
    TFCadastroPadrao::BtnConfirmarClick();
    m_s.Campos_OrdenacaoGravar(ListaChamada, this);
}

// ---- TServicosOrdenacao

namespace {

// Tells the generic module how to read orderings. SqlTabela loads one record by key for editing,
// while SqlLista is limited to one module and shows the boolean as text, with null as 'Não'. The
// search uses the same query as the list, so both need the :modulo parameter.
cadastro::DeclaracaoModulo declaracaoOrdenacao()
{
    cadastro::DeclaracaoModulo d;
    d.Modulo = kOrdenacao;
    d.Tabela = QStringLiteral("ordenacao");
    d.Chave = QStringLiteral("codordenacao");
    d.SqlTabela = QStringLiteral("select codordenacao, modulo, nomeordenacao, posicionainiciolista from ordenacao "
                                 "where codordenacao = :codordenacao");
    d.SqlLista = QStringLiteral("select codordenacao, nomeordenacao, "
                                "case when posicionainiciolista then 'Sim' else 'Não' end as posicionainiciolista "
                                "from ordenacao where modulo = :modulo and tipo = 'ordenacao' order by codordenacao");
    d.SqlPesquisa = d.SqlLista;
    d.SqlLookup = QStringLiteral("select codordenacao, nomeordenacao from ordenacao where tipo = 'ordenacao'");
    d.Descricao = QStringLiteral("nomeordenacao");
    return d;
}

// The same for the columns of an ordering. The list is tied to its parent by :codordenacao,
// matching the CampoPai and CodigoPai set in ChamaListaCampos_Ordenacao, and follows posicao, with
// the key deciding between equal positions.
cadastro::DeclaracaoModulo declaracaoCampos()
{
    cadastro::DeclaracaoModulo d;
    d.Modulo = kCampos;
    d.Tabela = QStringLiteral("ordenacaocampo");
    d.Chave = QStringLiteral("codordenacaocampo");
    d.SqlTabela = QStringLiteral("select codordenacaocampo, codordenacao, campo, caption, decrescente, posicao "
                                 "from ordenacaocampo where codordenacaocampo = :codordenacaocampo");
    d.SqlLista = QStringLiteral("select codordenacaocampo, codordenacao, caption, campo, "
                                "case when decrescente then 'Sim' else 'Não' end as decrescente, posicao "
                                "from ordenacaocampo where codordenacao = :codordenacao "
                                "order by posicao, codordenacaocampo");
    d.SqlPesquisa = d.SqlLista;
    d.SqlLookup = QStringLiteral("select codordenacaocampo, caption from ordenacaocampo");
    d.Descricao = QStringLiteral("caption");
    return d;
}

} // namespace

TServicosOrdenacao::TServicosOrdenacao(bd::Conexao& c, QWidget* janela)
    : m_c(c), m_pai(janela), m_camposGrid(std::make_unique<ConjuntoDados>())
{
    // The column chooser is a dataset without a query: its two fields are declared here and
    // MontarCamposGrid fills in the rows.
    m_camposGrid->setObjectName(QStringLiteral("QCamposGrid"));
    m_camposGrid->AdicionarCampo(QStringLiteral("campo"), dados::TipoCampo::Texto, 150);
    m_camposGrid->AdicionarCampo(QStringLiteral("caption"), dados::TipoCampo::Texto, 150);

    // The ordering's history window (TFHistoricoOrdenacao) is the shared one with this title.
    m_janelasOrdenacao.TituloHistorico = QStringLiteral("Histórico Ordenação Filtro");
    // The window callbacks are set before the modules are constructed with them. They pass this
    // service to each window, which is how the windows reach the shared state.
    m_janelasOrdenacao.CriarCadastro = [this](cadastro::ModuloCadastro& m, QWidget* pai) {
        return new TFCadastroOrdenacao(*this, m, pai);
    };
    m_janelasCampos.CriarCadastro = [this](cadastro::ModuloCadastro& m, QWidget* pai) {
        return new TFCadastroCampos_Ordenacao(*this, m, pai);
    };
    m_ordenacao = std::make_unique<cadastro::ModuloCadastro>(c, declaracaoOrdenacao(), m_janelasOrdenacao);
    m_campos = std::make_unique<cadastro::ModuloCadastro>(c, declaracaoCampos(), m_janelasCampos);
    // A new ordering is stamped with the module that opened the list. m_moduloOrigem is read when
    // the record starts, not when this callback is set, so one service can serve several modules
    // in turn.
    m_ordenacao->AoNovo = [this](cadastro::ConsultaCadastro& t) {
        t.FieldByName(QStringLiteral("modulo")).SetValue(m_moduloOrigem);
        t.FieldByName(QStringLiteral("posicionainiciolista")).SetValue(false);
    };
    // A new column takes the key of the ordering whose window is open and goes to the end of its
    // sequence. m_codigoPai must therefore be set by ChamaListaCampos_Ordenacao first.
    m_campos->AoNovo = [this](cadastro::ConsultaCadastro& t) {
        t.FieldByName(QStringLiteral("codordenacao")).SetValue(m_codigoPai);
        t.FieldByName(QStringLiteral("posicao")).SetValue(ProximaPosicaoCampo_Ordenacao(m_codigoPai));
        t.FieldByName(QStringLiteral("decrescente")).SetValue(false);
    };
    cadastro::Rotular(m_ordenacao->Lista(), {{QStringLiteral("codordenacao"), QStringLiteral("Código")},
                                   {QStringLiteral("nomeordenacao"), QStringLiteral("Nome Ordenação")},
                                   {QStringLiteral("posicionainiciolista"), QStringLiteral("Posicionar no Início da Lista")}});
    cadastro::Rotular(m_ordenacao->Tabela(), {{QStringLiteral("codordenacao"), QStringLiteral("Código")},
                                    {QStringLiteral("modulo"), QStringLiteral("Módulo")},
                                    {QStringLiteral("nomeordenacao"), QStringLiteral("Nome Ordenação")},
                                    {QStringLiteral("posicionainiciolista"), QStringLiteral("Posicionar no Início da Lista")}});
    // The order of the entries matters: the two keys must stay first, because the list's labels
    // are taken from the third entry on (begin() + 2).
    const std::vector<std::pair<QString, QString>> campos{
        {QStringLiteral("codordenacaocampo"), QStringLiteral("Código")},
        {QStringLiteral("codordenacao"), QStringLiteral("Código Ordenação")},
        {QStringLiteral("campo"), QStringLiteral("Campo")},
        {QStringLiteral("caption"), QStringLiteral("Coluna")},
        {QStringLiteral("decrescente"), QStringLiteral("Decrescente")},
        {QStringLiteral("posicao"), QStringLiteral("Sequência")}};
    cadastro::Rotular(m_campos->Tabela(), campos);
    // The keys keep their bare names and so stay out of the list's columns.
    cadastro::Rotular(m_campos->Lista(), {campos.begin() + 2, campos.end()});
}

// The registration is cleared only if it still points to this object. Otherwise destroying an
// older service would also remove the one that had replaced it.
TServicosOrdenacao::~TServicosOrdenacao()
{
    if (cadastro::OrdenacoesSalvas() == this)
        cadastro::DefinirOrdenacoesSalvas(nullptr);
}

void TServicosOrdenacao::Instalar(TServicosOrdenacao* s) { cadastro::DefinirOrdenacoesSalvas(s); }

// Without a window given at construction, the active one becomes the parent; that may be null when
// no window of the application is active.
QWidget* TServicosOrdenacao::pai() const { return m_pai ? m_pai : QApplication::activeWindow(); }

void TServicosOrdenacao::ChamaListaOrdenacao(const QString& modulo, const cadastro::GradeImpressao& grade)
{
    try {
        // Module and grid are stored before the window opens because later steps read them from
        // here: the module when a new ordering starts, the grid when the column chooser is filled.
        // The grid carries a pointer to the caller's dataset, which must stay alive while these
        // windows are in use.
        m_moduloOrigem = modulo;
        m_grade = grade;
        m_janelasOrdenacao.Pai = pai();
        // The window is a local object, destroyed as soon as MostrarModal returns; its module
        // parameter is set before it is shown.
        TFListaOrdenacao f(*this, m_janelasOrdenacao.Pai);
        f.ModuloOrigem = modulo;
        f.DGListaOrigem = grade;
        f.Parametros[0] = {QStringLiteral("modulo"), modulo};
        cadastro::MostrarModal(f);
    } catch (const std::exception& e) {
        registrar(kOrdenacao, QStringLiteral("ordenacao"), QStringLiteral("ChamaListaOrdenacao"), e);
    }
}

bool TServicosOrdenacao::OrdenacaoGravar(ConjuntoDados* lista, QWidget* janela)
{
    cadastro::ConsultaCadastro& t = m_ordenacao->Tabela();
    // The checks run from cheapest to last: empty required fields, then a repeated name, and only
    // then the write. The first one to fail returns false with nothing stored.
    if (!cadastro::VerificaCamposObrigatorios(&t, janela))
        return false;
    // Names are unique across every module's orderings.
    if (!cadastro::VerificaRegistroExistente(m_c, QStringLiteral("ordenacao"), QStringLiteral("codordenacao"), {}, t,
                                             janela))
        return false;
    return cadastro::Gravar(lista, m_ordenacao->Declaracao(), t, true);
}

void TServicosOrdenacao::OrdenacaoExcluir(ConjuntoDados* lista)
{
    try {
        // The count needs a current row. With no open list or no rows it is skipped, and the
        // module's Excluir receives the list as it is.
        if (lista && lista->Active() && !lista->IsEmpty()) {
            const auto n = m_c.executar(QStringLiteral("select count(*) from ordenacaocampo where codordenacao = :c"),
                                        {{QStringLiteral("c"), lista->FieldByName(QStringLiteral("codordenacao")).Value()}});
            if (n.valor(0, 0).toInt() > 0) {
                // Its fields keep it: nothing is written, not even history.
                if (shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"),
                                          shell::TTipoAlerta::TASimNao))
                    shell::ExibirMensagem(QStringLiteral("Não Foi Possível Excluir o Registro Selecionado!"));
                // An ordering with, say, 3 columns leaves here whatever the answer: "no" ends
                // quietly and "yes" gets the refusal message. The module's Excluir is reached only
                // when the count is 0.
                return;
            }
        }
        m_ordenacao->Excluir(lista);
    } catch (const std::exception& e) {
        registrar(kOrdenacao, QStringLiteral("ordenacao"), QStringLiteral("OrdenacaoExcluir"), e);
    }
}

// Shows the columns of one ordering inside painel. The list window is created on the first call
// and used again until LiberaListaCampos_Ordenacao frees it; parent key, key field and parent
// dataset are renewed every time, before show().
void TServicosOrdenacao::ChamaListaCampos_Ordenacao(QWidget* painel, int codordenacao, ConjuntoDados* pai)
{
    try {
        // AoNovo of the columns module reads this key to link a new column and to number it.
        m_codigoPai = codordenacao;
        if (!m_listaCampos) {
            m_listaCampos = new TFListaCampos_Ordenacao(*this, painel);
            if (painel->layout())
                painel->layout()->addWidget(m_listaCampos);
        }
        m_listaCampos->CodigoPai = codordenacao;
        m_listaCampos->CampoPai = QStringLiteral("codordenacao");
        m_listaCampos->DSPai = pai;
        // The window around the panel, not the panel itself, becomes the parent of the column
        // editor.
        m_janelasCampos.Pai = painel->window();
        m_listaCampos->show();
    } catch (const std::exception& e) {
        registrar(kCampos, QStringLiteral("ordenacaocampo"), QStringLiteral("ChamaListaCampos_Ordenacao"), e);
    }
}

// Can be called again without harm: deleting a null pointer does nothing, and the pointer is reset
// so that the next call to ChamaListaCampos_Ordenacao builds a new list.
void TServicosOrdenacao::LiberaListaCampos_Ordenacao()
{
    delete m_listaCampos.data();
    m_listaCampos = nullptr;
}

void TServicosOrdenacao::MontarCamposGrid()
{
    // Fills the chooser from the calling grid. Names that the dataset does not know are left out,
    // and the rest go to the free function of the same name, which decides what is offered. That
    // call must stay qualified, because inside the class the plain name finds this method.
    std::vector<ColunaGrade> grade;
    if (m_grade.Dados)
        for (const QString& nome : m_grade.Colunas)
            if (const dados::Campo* f = m_grade.Dados->FindField(nome))
                grade.push_back({f->FieldName(), f->DisplayLabel(), {}, true, 64, false});
    const std::vector<ColunaEscolha> colunas = relatorio_usuario::MontarCamposGrid(grade);
    // Thrown before the chooser is touched, so its former rows remain. The callers log it and open
    // no window.
    if (colunas.empty())
        throw ErroRelatorioUsuario(QStringLiteral("A lista não tem colunas visíveis para ordenar."));
    if (!m_camposGrid->Active())
        m_camposGrid->Open();
    // The chooser is shared by all openings of the editor; without emptying it, each call would
    // add the same columns again.
    m_camposGrid->EmptyDataSet();
    for (const ColunaEscolha& c : colunas)
        m_camposGrid->AppendRecord({c.campo, c.caption});
    m_camposGrid->First();
}

void TServicosOrdenacao::Campos_OrdenacaoNovo(ConjuntoDados* lista)
{
    try {
        // The chooser first: a grid with no visible column shows no window.
        MontarCamposGrid();
    } catch (const std::exception& e) {
        registrar(kCampos, QStringLiteral("ordenacaocampo"), QStringLiteral("ChamaCadastroCampos_Ordenacao"), e);
        return;
    }
    m_campos->Novo(lista);
}

// Saves a column of an ordering. The steps run in order: required fields, caption lookup, repeated
// column, caption stored, write. It returns false as soon as a check fails, and also when the
// search for repeats raises an error, since the column could then not be shown to be new.
bool TServicosOrdenacao::Campos_OrdenacaoGravar(ConjuntoDados* lista, QWidget* janela)
{
    cadastro::ConsultaCadastro& t = m_campos->Tabela();
    if (!cadastro::VerificaCamposObrigatorios(&t, janela))
        return false;
    const QVariant caption = m_camposGrid->Lookup(QStringLiteral("campo"), t.FieldByName(QStringLiteral("campo")).Value(),
                                                  QStringLiteral("caption"));
    // One column once per ordering. The chooser's cursor is not the chosen
    // row, so the check reads the edited field itself.
    try {
        // The search is confined to the same ordering by the codordenacao field, so two orderings
        // may use the same column. A result above 0 is the code of the row that has it: if row 12
        // already sorts by the chosen field, the message names code 12.
        const int outro = cadastro::ProcurarDuplicado(m_c, QStringLiteral("ordenacaocampo"),
                                                      t.FieldByName(QStringLiteral("codordenacaocampo")),
                                                      t.FieldByName(QStringLiteral("campo")),
                                                      &t.FieldByName(QStringLiteral("codordenacao")));
        if (outro > 0) {
            shell::ExibirMensagem(QStringLiteral("Coluna %1 já Informado no Código %2").arg(caption.toString()).arg(outro));
            return false;
        }
    } catch (const std::exception& e) {
        registrar(kCampos, QStringLiteral("ordenacaocampo"), QStringLiteral("Campos_OrdenacaoGravar"), e);
        return false;
    }
    // The caption is kept in the record so that the list can show it without the grid. It is set
    // only while the record is being edited or inserted, and a field missing from the chooser gets
    // an empty caption instead of null.
    if (t.State() == EstadoConjunto::Edicao || t.State() == EstadoConjunto::Insercao)
        t.FieldByName(QStringLiteral("caption")).SetValue(caption.isNull() ? QVariant(QString()) : caption);
    // The callback handed to Gravar closes the column editor. OrdenacaoGravar passes none.
    return cadastro::Gravar(lista, m_campos->Declaracao(), t, true, [this] { m_janelasCampos.FecharCadastro(*m_campos); });
}

// Moves the current column up. The key is copied first because the refresh rereads the rows in
// their new order; Locate then puts the cursor back on the moved column, so that another click
// moves the same one again.
void TServicosOrdenacao::SubirCampo_Ordenacao(ConjuntoDados* lista)
{
    if (!lista || !lista->Active() || lista->IsEmpty())
        return;
    const QVariant k = lista->FieldByName(QStringLiteral("codordenacaocampo")).Value();
    TDMOrdenacao(m_c).SubirCampo(k.toInt());
    lista->Refresh();
    lista->Locate(QStringLiteral("codordenacaocampo"), k);
}

// Mirror of SubirCampo_Ordenacao, with the same guard and the same return to the moved row.
void TServicosOrdenacao::DescerCampo_Ordenacao(ConjuntoDados* lista)
{
    if (!lista || !lista->Active() || lista->IsEmpty())
        return;
    const QVariant k = lista->FieldByName(QStringLiteral("codordenacaocampo")).Value();
    TDMOrdenacao(m_c).DescerCampo(k.toInt());
    lista->Refresh();
    lista->Locate(QStringLiteral("codordenacaocampo"), k);
}

// Positions start at 1 and a new column goes last: an ordering without columns gives a maximum of
// 0 and so 1, and a highest position of 4 gives 5. A maximum below 1 also gives 1. Gaps left by
// deleted columns are not filled.
int TServicosOrdenacao::ProximaPosicaoCampo_Ordenacao(int codordenacao) const
{
    const auto r = m_c.executar(QStringLiteral("select coalesce(max(posicao), 0) from ordenacaocampo where codordenacao = :c"),
                                {{QStringLiteral("c"), codordenacao}});
    const int maior = r.valor(0, 0).toInt();
    return maior >= 1 ? maior + 1 : 1;
}

void InstalarOrdenacoesSalvas(bd::Conexao& c)
{
    static std::unique_ptr<TServicosOrdenacao> instalados;
    // On a second call the new service is built first, then the assignment destroys the old one,
    // whose destructor clears its own registration. Instalar must come after that, or nothing
    // would guarantee that the new service is the one registered. The static pointer keeps it
    // alive until the next call or the end of the program.
    instalados = std::make_unique<TServicosOrdenacao>(c);
    TServicosOrdenacao::Instalar(instalados.get());
}

} // namespace mesalto::relatorio_usuario
