// "Cadastro Relatório": the report editor.
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/relatorio_telas_p.h"

#include "cadastro_telas/ligacoes_campos.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;
using namespace interno;

// ---- TFCadastroRelatorio

TFCadastroRelatorio::TFCadastroRelatorio(TDesignerRelatorio& d, QWidget* pai)
    : cadastro::TFCadastroPadrao(pai), m_d(d), m_campos(std::make_unique<dados::Consulta>(d.Conexao())),
      m_filtros(std::make_unique<dados::Consulta>(d.Conexao())), m_ordenacoes(std::make_unique<dados::Consulta>(d.Conexao()))
{
    setObjectName(QStringLiteral("FCadastroRelatorio"));
    setWindowTitle(QStringLiteral("Cadastro Relatório"));
    resize(397, 459 + 56);
    // The report's own record lives in the designer's table, not in this window: the header
    // controls bind to t, and confirming or cancelling goes back through m_d. Columns, filters and
    // orderings are read from three queries the window owns and are changed row by row through
    // m_d.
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
    // Shows the stored orientation. Both buttons are kept from signalling meanwhile; otherwise
    // checking one here would run the toggled handler below and put the table into edit merely
    // because it was displayed. A closed table, or any text other than "Paisagem", shows as
    // Retrato.
    auto lerOrientacao = [this, &t] {
        const bool paisagem = t.Active() && t.FieldByName(QStringLiteral("orientacao")).AsString() == u"Paisagem";
        const QSignalBlocker a(rbRetrato), b(rbPaisagem);
        rbPaisagem->setChecked(paisagem);
        rbRetrato->setChecked(!paisagem);
    };
    connect(&t, &ConjuntoDados::estadoMudou, this, lerOrientacao);
    // Run once by hand, because the connection reports only state changes that come after it.
    lerOrientacao();
    for (QRadioButton* rb : {rbRetrato, rbPaisagem})
        connect(rb, &QRadioButton::toggled, this, [this, &t, rb](bool marcado) {
            // Switching buttons fires toggled twice. Going from Retrato to Paisagem, the call with
            // false for Retrato leaves here and the call with true for Paisagem goes on to write.
            if (!marcado || !t.Active())
                return;
            if (t.State() == EstadoConjunto::Navegacao)
                t.Edit();
            // The button's text is the stored value, and lerOrientacao compares the field with the
            // same word, so renaming a button would change the data as well as the label.
            t.FieldByName(QStringLiteral("orientacao")).SetValue(rb->text());
        });

    PageControl = new QTabWidget(PainelSuperior);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(8, 104, 380, 345);

    // Page "Campos".
    auto* pc = new QWidget;
    // visivel arrives as the text 'Sim' or 'Não', with null shown as 'Não', and alterarCampo turns
    // it back into a boolean. The key as second sort term keeps rows that share a posicao in a
    // fixed order. reabrir fills in :codrelatorio, so the query is to be opened through it.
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
    // These texts are stored as they stand and looked up again by DSTabCampoDataChange. A reworded
    // entry would no longer match the saved rows, which would then show the first entry instead.
    DBRAlinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centralizado"), QStringLiteral("Direita")});
    PageControl->addTab(pc, QStringLiteral("Campos"));

    PopupMenuCampos = new QMenu(this);
    PopupMenuCampos->addAction(QStringLiteral("Desmarcar Todos"), this, [this] { DesmarcarTodos1Click(); });
    PopupMenuCampos->addAction(QStringLiteral("Marcar Todos"), this, [this] { MarcarTodos1Click(); });
    PopupMenuCampos->addAction(QStringLiteral("Excluír Não Marcados"), this, [this] { ExclurNoMarcados1Click(); });
    PopupMenuCampos->addAction(QStringLiteral("Restaurar Campos"), this, [this] { CamposExcluidos1Click(); });
    DGListaCampo->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this grid Qt reports the position in viewport coordinates. Mapping
    // it through the grid itself would shift the menu by the size of the header.
    connect(DGListaCampo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuCampos->popup(DGListaCampo->viewport()->mapToGlobal(p)); });
    // A click on the "Visível" cell switches the column in or out.
    DGListaCampo->_OnDblClick = [this] {
        tentar(QStringLiteral("AlterarCampo"), [this] {
            if (m_campos->IsEmpty())
                return;
            // The key is read before anything else, because reabrir closes the query and then
            // needs the key to come back to the same row.
            const QVariant k = m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).Value();
            // The flip starts from the stored value, not from the text on screen. A null counts as
            // false, just as the grid's query shows it: a row that reads 'Não' because of a null
            // becomes true and reads 'Sim'.
            m_d.Conexao().executar(QStringLiteral("update relatoriocampo set visivel = not coalesce(visivel, false) "
                                                  "where codrelatoriocampo = :k"),
                                   {{QStringLiteral("k"), k}});
            reabrir(*m_campos, QStringLiteral("codrelatoriocampo"), k);
        });
    };

    // Page "Filtro".
    auto* pf = new QWidget;
    // The tab shows three of these columns; the key is selected as well because altering, deleting
    // and repositioning all find the row by it.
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
    // As with the columns, decrescente is turned into text for the grid alone. novaOrdenacao does
    // not read it from here but fetches the full record from the data module.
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
    // The two arrows share the panel's height of 197 as 98 and 99, the second starting where the
    // first ends.
    BtnSubirOrdenacao = seta(pso, "BtnSubirOrdenacao", Qt::UpArrow, 0, 0, 98);
    BtnDescerOrdenacao = seta(pso, "BtnDescerOrdenacao", Qt::DownArrow, 0, 98, 99);
    PageControl->addTab(po, QStringLiteral("Ordenação"));

    connect(BtnNovoCampo, &QToolButton::clicked, this, [this] { novoCampo(false); });
    connect(BtnAlterarCampo, &QToolButton::clicked, this, [this] { novoCampo(true); });
    connect(BtnApagarCampo, &QToolButton::clicked, this, [this] {
        // Any column may go, calculated or taken from the list window; only
        // editing is kept to calculated ones.
        try {
            // This handler has its own try block instead of using tentar, because a failed
            // deletion gets its own log entry and its own warning. The empty list is answered
            // first, so the question is put only when there is a row to delete.
            if (m_campos->IsEmpty()) {
                aviso(QStringLiteral("Não Existe Informação A Ser Excluída!"));
                return;
            }
            if (!shell::ExibirMensagem(QStringLiteral("Deseja Excluir O Registro Selecionado?"), shell::TTipoAlerta::TASimNao))
                return;
            m_d.DM().CampoExcluir(int(m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).AsInteger()));
            // No position is passed: the row that was current has just been deleted, so there is
            // nothing to go back to.
            reabrir(*m_campos, QStringLiteral("codrelatoriocampo"));
        } catch (const std::exception& e) {
            shell::GravarLogErro(kModulo, QStringLiteral("RelatorioCampo"), QStringLiteral("CampoCalculadoExcluir"),
                                 QString::fromUtf8(e.what()), 0);
            aviso(QStringLiteral("Não Foi Possível Excluir O Registro Selecionado!"));
        }
    });
    // Shared by the four arrows. The caller names the query, its key and the data module method,
    // so columns and orderings follow the same steps: read the key, move, reopen, return to the
    // row. Returning to it lets repeated clicks carry the same row further. q is captured by
    // reference and must be one of the window's own queries, which live as long as the window
    // does.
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
            // On an empty list the first operand is already true, so the question is never shown
            // and the row is not read.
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

    // Both signals refill the column editors. Refilling them changes the controls connected just
    // below, and the m_mostrando flag is what keeps that from being written back as if the
    // operator had typed it.
    connect(m_campos.get(), &ConjuntoDados::cursorMoveu, this, [this] { DSTabCampoDataChange(); });
    connect(m_campos.get(), &ConjuntoDados::dadosMudaram, this, [this] { DSTabCampoDataChange(); });
    // These four controls have no save button: a change in one of them writes the current column
    // through alterarCampo at once, without waiting for the window to be confirmed.
    connect(DBEditC3, &QLineEdit::editingFinished, this, [this] { alterarCampo(); });
    connect(DbcTotalizar, &QCheckBox::toggled, this, [this] { alterarCampo(); });
    connect(DbrFormatacao, &QComboBox::currentIndexChanged, this, [this] { alterarCampo(); });
    connect(DBRAlinhamento, &QComboBox::currentIndexChanged, this, [this] { alterarCampo(); });
    SetTabela(&t);
}

// Defined here, where consulta.h is included, because destroying the unique_ptr members needs the
// complete Consulta type.
TFCadastroRelatorio::~TFCadastroRelatorio() = default;

// Key of the report on which the designer's table stands, read afresh at each call. It ties the
// child rows to the report: reabrir filters by it, and new columns, filters and orderings are
// given it.
int TFCadastroRelatorio::Codigo() const
{
    return int(m_d.Tabela().FieldByName(QStringLiteral("codrelatorio")).AsInteger());
}

// Runs one operator action and hands a standard exception to the designer together with the
// routine's name, so it does not escape into Qt's event loop. A return inside the lambda leaves
// only the action, and an exception skips the rest of it, including a reabrir at its end.
template <class F>
void TFCadastroRelatorio::tentar(const QString& rotina, F f)
{
    try {
        f();
    } catch (const std::exception& e) {
        m_d.Erro(rotina, e);
    }
}

// Reloads one of the child queries for the current report. The parameter is set between Close and
// Open so that the rows belong to the report of this moment. chave matters only with a valid
// posicionar; callers that don't need to return to a row pass {} or leave the position out. A key
// value taken from q must be copied before the call.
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
    // The queries are opened before mostrarSo narrows the grids to the columns meant for the
    // operator. If one of them fails, the steps after it are skipped and the error goes to the
    // designer.
    tentar(QStringLiteral("FormShow"), [this] {
        reabrir(*m_campos, {});
        reabrir(*m_filtros, {});
        reabrir(*m_ordenacoes, {});
        mostrarSo(DGListaCampo, {QStringLiteral("visivel"), QStringLiteral("caption")});
        mostrarSo(DGListaFiltro, {QStringLiteral("caption"), QStringLiteral("filtro"), QStringLiteral("valorpadrao")});
        mostrarSo(DGListaOrdenacao, {QStringLiteral("caption"), QStringLiteral("decrescente"), QStringLiteral("posicao")});
    });
    // Kept outside tentar so that the editors are set even after a failure: with m_campos closed
    // there is no row, and the width and alignment controls end up disabled.
    DSTabCampoDataChange();
}

// Totals and formats are for decimal and calculated columns only.
void TFCadastroRelatorio::DSTabCampoDataChange()
{
    // Copies the current column into the editors. Setting a check box or a combo box emits the
    // same signals as an operator's change, so m_mostrando stays true for the whole refill and
    // makes alterarCampo return at once. Without it, moving the cursor would write to the
    // database. The same flag stops the method from entering itself.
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
    // findText gives -1 for a text that is not in the list, and max turns that into 0, the first
    // entry. With no row the first entry is shown too.
    DbrFormatacao->setCurrentIndex(linha ? std::max(0, int(DbrFormatacao->findText(
                                                            m_campos->FieldByName(QStringLiteral("formato")).AsString())))
                                         : 0);
    DBRAlinhamento->setCurrentIndex(linha ? std::max(0, int(DBRAlinhamento->findText(
                                                             m_campos->FieldByName(QStringLiteral("alinhamento")).AsString())))
                                          : 0);
    m_mostrando = false;
}

// Writes the editors back to the current column. The record is built from the grid row (key,
// visibility, caption) and the four controls; its other members, such as formula and position,
// keep their defaults and are not read here. It does nothing while DSTabCampoDataChange is filling
// the controls or when there is no row.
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
        // A width that is unreadable, zero or negative stops the whole change, not just the width:
        // the editors are refilled from the stored row and nothing is written.
        if (!ok || c.largura <= 0) {
            aviso(QStringLiteral("Largura Inválida!"));
            DSTabCampoDataChange();
            return;
        }
        c.alinhamento = DBRAlinhamento->currentText();
        // A disabled control may still hold a value, so its state is tested first. A column whose
        // type takes neither format nor total is written as "Nenhuma" and not totalled.
        c.formato = DbrFormatacao->isEnabled() ? DbrFormatacao->currentText() : QStringLiteral("Nenhuma");
        c.totalizar = DbcTotalizar->isEnabled() && DbcTotalizar->isChecked();
        m_d.DM().AlterarCampo(c);
        // The rows are read again and the cursor returns to the same column, so the editors end up
        // showing what was stored.
        reabrir(*m_campos, QStringLiteral("codrelatoriocampo"), c.codrelatoriocampo);
    });
}

// The menu actions on all columns share one shape: change the rows through the data module, then
// reopen without a position, since no single row was the target.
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
        // The question comes before CarregarCamposRelatorio, so a "no" leaves the columns as they
        // are. The designer's own grid is passed along with the report's key.
        if (!shell::ExibirMensagem(QStringLiteral("Deseja Carregar Novamente os Campos Para Este Relatório"),
                                   shell::TTipoAlerta::TASimNao))
            return;
        m_d.DM().CarregarCamposRelatorio(Codigo(), m_d.Grade());
        reabrir(*m_campos, {});
    });
}

// Stores the header record only. Columns, filters and orderings were already written by their own
// handlers while the window was open. ListaChamada and the window are passed on to the designer.
void TFCadastroRelatorio::BtnConfirmarClick()
{
    cadastro::TFCadastroPadrao::BtnConfirmarClick();
    m_d.RelatorioGravar(ListaChamada, this);
}

// The counterpart of BtnConfirmarClick: the base class acts first, then the designer cancels the
// report. Nothing in this method reverses the changes made in the three tabs.
void TFCadastroRelatorio::BtnCancelarClick()
{
    cadastro::TFCadastroPadrao::BtnCancelarClick();
    m_d.RelatorioCancelar();
}

// Opens the calculated column window for a new record, or for the current one when alterar is
// true. The record starts with this report's key and as visible; altering replaces it whole with
// the stored one.
void TFCadastroRelatorio::novoCampo(bool alterar)
{
    tentar(alterar ? QStringLiteral("CampoCalculadoAlterar") : QStringLiteral("CampoCalculadoNovo"), [this, alterar] {
        CampoRelatorio c;
        c.codrelatorio = Codigo();
        c.visivel = true;
        if (alterar) {
            // The empty list is tested first because the type can be read only from a row. Both
            // cases give the same message.
            if (m_campos->IsEmpty() || m_campos->FieldByName(QStringLiteral("tipocampo")).AsString() != u"Calculado") {
                aviso(QStringLiteral("Apenas Campo Calculado Pode Ser Alterado!"));
                return;
            }
            // The editor needs a complete CampoRelatorio, so the list is asked of the data module
            // again and matched by key instead of being pieced together from the grid's text
            // columns.
            for (const CampoRelatorio& o : m_d.DM().Campos(c.codrelatorio))
                if (o.codrelatoriocampo == m_campos->FieldByName(QStringLiteral("codrelatoriocampo")).AsInteger())
                    c = o;
        }
        TFCadastroCampoCalculado f(m_d.DM(), c, this);
        f.exec();
        // The grid is reopened only after a real save; a cancelled window leaves the rows and the
        // cursor where they were.
        if (f.Gravado)
            reabrir(*m_campos, {});
    });
}

// Same path as novoCampo, but a filter of any kind can be altered, so an empty list is the only
// refusal. The window works on f and reports back through Gravado.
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

// Same path as novoFiltro for orderings. The window takes the report's key from the record to load
// the columns on offer and to look for repeats, so codrelatorio must be set before it is built.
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

} // namespace mesalto::relatorio_usuario
