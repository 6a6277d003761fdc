/*
 * Builds the edit windows of six registers and the object that ties them together. A shared base
 * class creates labelled controls bound to table fields and records them by field name; each
 * window's constructor lays out its form through it. TCadastrosFinanceiros owns one module per
 * register and the lookup queries the windows share, and passes itself to each window, so a search
 * or bank filter started there changes what the combos list. Showing a window reloads those lists
 * before the base class shows the record. A window with extra rules applies them around the
 * module's Gravar.
 */
#include "cadastro_financeiro_telas/financeiro_telas.h"

#include "cadastro_financeiro/banco.h"
#include "cadastro_financeiro/forma_pagamento.h"
#include "cadastro_financeiro/plano_contas.h"
#include "cadastro_telas/controles_formulario.h"
#include "cadastro_telas/ligacoes_campos.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/funcoes_uteis.h"
#include "shell/log.h"
#include "shell/principal_servicos.h"
#include "plataforma/bd/resultado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace mesalto::cadastro_financeiro {

using dados::ConjuntoDados;
using dados::EstadoConjunto;

namespace {

// Called by handlers just before they assign a field, because a data set that is only browsing has
// to be put into edit mode first. In Edicao or Insercao it does nothing, so a record being
// inserted stays an insertion.
void editar(ConjuntoDados& t)
{
    if (t.State() == EstadoConjunto::Navegacao)
        t.Edit();
}

// Fills the parts of a declaration that the registers share, from a table, its key and its
// description column. For the bank, SqlLookup becomes "select codbanco, nomebanco from banco". The
// names go straight into the SQL text, so they must be identifiers written in code and never text
// from a user.
cadastro::DeclaracaoModulo declaracao(const QString& modulo, const QString& tabela, const QString& chave,
                                      const QString& descricao, const QString& pesquisa)
{
    cadastro::DeclaracaoModulo d;
    d.Modulo = modulo;
    d.Tabela = tabela;
    d.Chave = chave;
    // The place marker %2 appears twice and both are replaced: table banco with key codbanco gives
    // "select * from banco where codbanco = :codbanco". The parameter therefore carries the name
    // of the key column.
    d.SqlTabela = QStringLiteral("select * from %1 where %2 = :%2").arg(tabela, chave);
    // One query serves both the list and the search window, so a column added for one appears in
    // the other as well.
    d.SqlLista = pesquisa;
    d.SqlPesquisa = pesquisa;
    d.SqlLookup = QStringLiteral("select %1, %2 from %3").arg(chave, descricao, tabela);
    d.Descricao = descricao;
    return d;
}

} // namespace

// ---- TFCadastroFinanceiro

TFCadastroFinanceiro::TFCadastroFinanceiro(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, const QString& titulo,
                                           int largura, int altura, QWidget* pai)
    : cadastro::TFCadastroModulo(m, pai), m_r(r)
{
    // The module's title is copied into a new QString before its spaces are removed, because
    // remove() changes the string it is called on. "Centro de Custo" gives the object name
    // "FCadastroCentrodeCusto".
    setObjectName(QStringLiteral("FCadastro") + QString(m.Declaracao().Modulo).remove(u' '));
    setWindowTitle(titulo);
    // The height a register passes is 56 less than the window's: 140 gives a window 196 high.
    resize(largura, altura + 56);
}

// A negative width asks for the text's own width plus 4 pixels, measured with the label's normal
// font. The label becomes a child of Alvo(), so the coordinates are relative to whichever
// container is the current target.
QLabel* TFCadastroFinanceiro::Rotulo(const QString& texto, int x, int y, int largura)
{
    auto* l = new QLabel(texto, Alvo());
    if (largura < 0)
        largura = QFontMetrics(l->font()).horizontalAdvance(texto) + 4;
    l->setGeometry(x, y, largura, 16);
    return l;
}

// Creates the title at y and the edit 16 pixels below it, then ties the two together and binds the
// edit to a field of the module's table. The three flags are separate: required, checked for
// duplicates, and digits only. Callers add the rest, such as a maximum length, to the returned
// control, which Qt destroys along with its parent.
controles::TDBEditC* TFCadastroFinanceiro::Edicao(const QString& campo, const QString& titulo, int x, int y, int largura,
                                                  bool obrigatorio, bool duplicado, bool numeros)
{
    // The title takes its own width (bold when the field is required), not a
    // fixed one that runs past the form's edge beside a narrow field.
    QFont negrito = Alvo()->font();
    negrito.setBold(true);
    QLabel* l = Rotulo(titulo, x, y, std::max(largura, QFontMetrics(negrito).horizontalAdvance(titulo) + 4));
    auto* e = new controles::TDBEditC(Alvo());
    e->setObjectName(QStringLiteral("ed_") + campo);
    e->setGeometry(x, y + 16, largura, 22);
    e->Set_02Titulo(l);
    e->Set_01Obrigatorio(obrigatorio);
    e->_04VerificaDuplicado = duplicado;
    e->_03SomenteNumeros = numeros;
    e->SetDataSource(&Modulo().Tabela());
    e->SetDataField(campo);
    // The map is how the rest of the form finds its controls: FormShow and the bank's
    // required-field code loop over it, and Controle looks up by field name. A control created
    // outside these builders has to be inserted by hand. There is one entry per field, so a second
    // control for the same field would replace the first one here.
    m_controles.insert(campo, e);
    return e;
}

// The date edit has a fixed width of 100, and its title gets at least that much. A longer title
// keeps its own width and runs past the edit, so the next control on the row needs room for it.
controles::TDBDateEditC* TFCadastroFinanceiro::Data(const QString& campo, const QString& titulo, int x, int y,
                                                     bool obrigatorio)
{
    QLabel* l = Rotulo(titulo, x, y);
    l->resize(std::max(100, l->width()), l->height());
    auto* e = new controles::TDBDateEditC(Alvo());
    e->setObjectName(QStringLiteral("ed_") + campo);
    e->setGeometry(x, y + 16, 100, 22);
    e->Set_02Titulo(l);
    e->Set_01Obrigatorio(obrigatorio);
    e->SetDataSource(&Modulo().Tabela());
    e->SetDataField(campo);
    m_controles.insert(campo, e);
    return e;
}

// The items go in before the field is bound, so a value read at binding time can already find its
// item. The combo starts out optional; a required one gets Set_01Obrigatorio from its caller.
controles::TDBComboBoxC* TFCadastroFinanceiro::Combo(const QString& campo, const QString& titulo, const QStringList& itens,
                                                     int x, int y, int largura)
{
    QLabel* l = Rotulo(titulo, x, y);
    l->resize(std::max(largura, l->width()), l->height()); // room for the title in bold when the field is required
    auto* c = new controles::TDBComboBoxC(Alvo());
    c->setObjectName(QStringLiteral("cb_") + campo);
    c->setGeometry(x, y + 16, largura, 22);
    c->addItems(itens);
    c->Set_02Titulo(l);
    c->SetDataSource(&Modulo().Tabela());
    c->SetDataField(campo);
    m_controles.insert(campo, c);
    return c;
}

// Joins two data sets: lista supplies the rows to choose from, and the module's table receives the
// chosen key in campo. Only the address of lista is handed over, so the data set must outlive the
// combo. Several combos may share one list, as the chart of accounts lookups do.
controles::TDBLookupComboBoxC* TFCadastroFinanceiro::Lookup(const QString& campo, const QString& titulo,
                                                            ConjuntoDados& lista, const QString& chave,
                                                            const QString& descricao, int x, int y, int largura,
                                                            bool obrigatorio)
{
    QLabel* l = Rotulo(titulo, x, y, largura);
    auto* c = new controles::TDBLookupComboBoxC(Alvo());
    c->setObjectName(QStringLiteral("lk_") + campo);
    c->setGeometry(x, y + 16, largura, 22);
    c->Set_02Titulo(l);
    c->Set_01Obrigatorio(obrigatorio);
    // The list side (source, key and description column) is set up before the combo is bound to
    // the record, so that the record's key has something to be looked up in.
    c->SetListSource(&lista);
    c->SetKeyField(chave);
    c->SetListField(descricao);
    c->SetDataSource(&Modulo().Tabela());
    c->SetDataField(campo);
    m_controles.insert(campo, c);
    return c;
}

// The height is that of the memo alone; its title takes 16 pixels more. A memo placed at y 140
// with height 44 occupies 156 to 200, which leaves the next row free to start at 204.
controles::TDBMemoC* TFCadastroFinanceiro::Memo(const QString& campo, const QString& titulo, int x, int y, int largura,
                                                int altura)
{
    QLabel* l = Rotulo(titulo, x, y, largura);
    auto* m = new controles::TDBMemoC(Alvo());
    m->setObjectName(QStringLiteral("mm_") + campo);
    m->setGeometry(x, y + 16, largura, altura);
    m->Set_02Titulo(l);
    m->SetDataSource(&Modulo().Tabela());
    m->SetDataField(campo);
    m_controles.insert(campo, m);
    return m;
}

// A plain QCheckBox tied to the field by LigarMarcacao. It carries its own caption, so there is no
// separate title, and it is not a TComportamentoDBC, so the loops over required controls pass it
// by.
QCheckBox* TFCadastroFinanceiro::Marcacao(const QString& campo, const QString& titulo, int x, int y, int largura)
{
    auto* cb = new QCheckBox(titulo, Alvo());
    cb->setObjectName(QStringLiteral("ck_") + campo);
    cb->setGeometry(x, y, largura, 20);
    cadastro::LigarMarcacao(cb, Modulo().Tabela(), campo);
    m_controles.insert(campo, cb);
    return cb;
}

// Adds a search button to the right of a lookup combo. The combo must already be placed and bound,
// because its geometry and field name are read once, here; moving the combo later does not move
// the button.
QToolButton* TFCadastroFinanceiro::Lupa(controles::TDBLookupComboBoxC* combo, std::function<int()> pesquisa)
{
    auto* b = new QToolButton(Alvo());
    b->setObjectName(QStringLiteral("lupa_") + combo->DataField());
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("Pesquisar"));
    const QRect g = combo->geometry();
    // QRect::right() is the last pixel inside the rectangle, not the one after it. A combo at x 16
    // with width 270 ends at 285, so the button starts at 288 and leaves a gap of 2 pixels.
    b->setGeometry(g.right() + 3, g.y(), 22, g.height());
    connect(b, &QToolButton::clicked, this, [combo, pesquisa] {
        const int k = pesquisa();
        // A result of 0 or less means nothing was chosen, and the combo keeps the key it had.
        if (k > 0)
            combo->SetKeyValue(k);
    });
    return b;
}

// Subclasses that override this call it first or in the middle of their own work. Code that reads
// a lookup or a bound check box belongs after the call, and code that changes the record before it
// is displayed belongs ahead of it.
void TFCadastroFinanceiro::FormShow()
{
    // The lists are loaded before the base class shows the record, so the lookup combos have rows
    // in which to find the record's keys.
    m_r.AtualizarListas();
    cadastro::TFCadastroModulo::FormShow();
    // A reopened list leaves its combo on the first row: each shows its own key again.
    for (QWidget* w : std::as_const(m_controles))
        if (auto* c = qobject_cast<controles::TDBLookupComboBoxC*>(w))
            c->SetListSource(c->ListSource());
}

// ---- the three registers

TFCadastroCentro_de_Custo::TFCadastroCentro_de_Custo(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Centro de Custo"), 413, 140, pai)
{
    // The code is required but disabled, so it cannot be typed here; its value has to be in the
    // record by other means before the save.
    Edicao(QStringLiteral("codcentrocusto"), QStringLiteral("Código"), 16, 12, 80, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descricao"), QStringLiteral("Descrição"), 16, 56, 380, true, true)->setMaxLength(45);
    Data(QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro"), 104, 12);
}

TFCadastroLancamento_Padrao::TFCadastroLancamento_Padrao(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m,
                                                         QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Lançamento Padrão"), 413, 190, pai)
{
    Edicao(QStringLiteral("codlancamentopadrao"), QStringLiteral("Código"), 16, 12, 80, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descricao"), QStringLiteral("Descrição"), 16, 56, 380, true)->setMaxLength(50);
    // Debit and credit choose from the same list but write different fields. The description
    // column of planoconta is named descicao in the queries, while centrocusto and
    // lancamentopadrao use descricao, so the two spellings are not interchangeable.
    auto* debito = Lookup(QStringLiteral("codplanocontadebito"), QStringLiteral("Conta Débito"), r.ListaPlano_de_Contas(),
                          QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 100, 350, true);
    // The lambda refers to the TCadastrosFinanceiros object itself and holds the combo by pointer.
    // The object therefore has to outlive the window. The combo's field is passed on to the
    // search.
    Lupa(debito, [&r, debito] { return r.PesquisaPlano_de_Contas(debito->Field()); });
    auto* credito = Lookup(QStringLiteral("codplanocontacredito"), QStringLiteral("Conta Crédito"), r.ListaPlano_de_Contas(),
                           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 144, 350, true);
    Lupa(credito, [&r, credito] { return r.PesquisaPlano_de_Contas(credito->Field()); });
}

TFCadastroPlano_de_Contas::TFCadastroPlano_de_Contas(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Plano de Contas"), 640, 470, pai)
{
    // The handlers below capture this reference, so it must refer to the module's own table rather
    // than to a local copy.
    cadastro::ConsultaCadastro& t = m.Tabela();
    Edicao(QStringLiteral("codplanoconta"), QStringLiteral("Código"), 16, 8, 80, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descicao"), QStringLiteral("Descrição"), 104, 8, 330, true, true)->setMaxLength(41);
    Data(QStringLiteral("datacadastro"), QStringLiteral("Data Cad./Alter."), 442, 8, true);

    // "Tipo" keeps the item's first letter in its one-character column.
    QLabel* lTipo = Rotulo(QStringLiteral("Tipo"), 16, 52);
    QFont obrigatorio = lTipo->font(); // styled as the required data controls style their labels
    obrigatorio.setBold(true);
    obrigatorio.setUnderline(true);
    lTipo->setFont(obrigatorio);
    // A plain QComboBox is used because the column stores a letter while the list shows a word.
    // Binding it like the other combos would tie the field to the displayed text, so reading and
    // writing are done by hand: FormShow selects the item and the handler below stores the letter.
    cbTipo = new QComboBox(PainelSuperior);
    cbTipo->setObjectName(QStringLiteral("cb_tipo"));
    cbTipo->setGeometry(16, 68, 120, 22);
    cbTipo->addItems(ItensTipoPlanoConta());
    cbTipo->setCurrentIndex(-1);
    // A plain combo has none of the data controls' own members, so the required flag, title, data
    // source and field name are attached as dynamic Qt properties under matching names. Code that
    // inspects controls through properties can then treat this one alike. A misspelled name would
    // not fail; it would just create another property.
    cbTipo->setProperty("_01Obrigatorio", true);
    cbTipo->setProperty("_02Titulo", QVariant::fromValue<QObject*>(lTipo));
    cbTipo->setProperty("DataSource", QVariant::fromValue<QObject*>(&t));
    cbTipo->setProperty("DataField", QStringLiteral("tipo"));
    m_controles.insert(QStringLiteral("tipo"), cbTipo);
    // The activated signal is emitted for a choice by the user and not for setCurrentIndex, so
    // selecting the stored type in FormShow does not put the record into edit mode.
    connect(cbTipo, &QComboBox::activated, this, [this, &t](int) {
        editar(t);
        // "Ambos" is stored as "A". Passing the text through TipoDoItem means that a text outside
        // the list gives an empty string rather than a stray first letter.
        t.FieldByName(QStringLiteral("tipo")).SetValue(TipoDoItem(cbTipo->currentText()));
    });

    // Here the field is bound to the item's text itself, and the number derived from it goes to a
    // second field, cod_nat_cc. The two columns have to change together, which is why the number's
    // edit is read-only.
    cbNatureza = Combo(QStringLiteral("naturezaconta"), QStringLiteral("Natureza"), NaturezasConta(), 144, 52, 200);
    edNat = Edicao(QStringLiteral("cod_nat_cc"), QStringLiteral("C. NAT"), 352, 52, 50);
    edNat->setReadOnly(true);
    // The nature's number follows the combo; an empty combo clears it.
    connect(cbNatureza, &QComboBox::textActivated, this, [&t](const QString& texto) {
        editar(t);
        const std::optional<int> n = CodigoNatureza(texto);
        // "Contas de passivo" stores 2. A text that is not in the list gives an invalid QVariant
        // rather than 0, so no number outside 1 to 6 is written.
        t.FieldByName(QStringLiteral("cod_nat_cc")).SetValue(n ? QVariant(*n) : QVariant());
    });
    Combo(QStringLiteral("ind_cta"), QStringLiteral("Indicador"), {QStringLiteral("Sintética"), QStringLiteral("Analítica")},
          410, 52, 120);
    Lookup(QStringLiteral("cod_cta"), QStringLiteral("Conta Analítica"), r.ListaPlano_de_Contas(),
           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 96, 290);
    Edicao(QStringLiteral("nivelconta"), QStringLiteral("Nível Conta "), 320, 96, 120)->setMaxLength(45);
    Edicao(QStringLiteral("numeroplanocontacontabil"), QStringLiteral("Nº Plano Contas Contábil"), 448, 96, 176)
        ->setMaxLength(100);
    Memo(QStringLiteral("contarelacionada"), QStringLiteral("Conta Relacionada no Plano de Contas Ref. da RFB"), 16, 140,
         608, 44);
    auto* centro = Lookup(QStringLiteral("codcentrocusto"), QStringLiteral("Centro de Custo"), r.ListaCentro_de_Custo(),
                          QStringLiteral("codcentrocusto"), QStringLiteral("descricao"), 16, 204, 270);
    Lupa(centro, [&r, centro] { return r.PesquisaCentro_de_Custo(centro->Field()); });
    Lookup(QStringLiteral("codplanocontaambos"), QStringLiteral("Plano de Conta Ambos"), r.ListaPlano_de_Contas(),
           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 320, 204, 304);
    // The bank and bank account combos form a pair: the key of the first one filters the list
    // behind the second through FiltraBanco.
    auto* banco = Lookup(QStringLiteral("codbanco"), QStringLiteral("Banco"), r.ListaBanco(), QStringLiteral("codbanco"),
                         QStringLiteral("nomebanco"), 16, 248, 270);
    Lupa(banco, [&r, banco] { return r.PesquisaBanco(banco->Field()); });
    auto* conta = Lookup(QStringLiteral("codcontabanco"), QStringLiteral("Conta Bancária"), r.ListaBanco_Conta(),
                         QStringLiteral("codconta"), QStringLiteral("numeroconta"), 320, 248, 304);
    // A bank chosen narrows the bank accounts to its own.
    banco->_OnChange = [&r, banco](QWidget*) {
        const int k = banco->KeyValue().toInt();
        // An empty bank does not reload anything at this point. The list is brought up to date
        // when the account combo is entered.
        if (k > 0)
            r.FiltraBanco(k);
    };
    // Filtering again on entry makes the list agree with the bank shown even if the bank was not
    // changed in this window, as when an existing record is opened. Without a bank the key is 0,
    // and FiltraBanco(0) lists the accounts of all banks.
    conta->_OnEnter = [&r, banco](QWidget*) { r.FiltraBanco(banco->KeyValue().toInt()); };
    Lookup(QStringLiteral("codplanocontaestorno"), QStringLiteral("Plano de Conta Estorno"), r.ListaPlano_de_Contas(),
           QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 16, 292, 290);
    // Field name and caption of each check box, in display order. The field names are plain ASCII,
    // while the captions contain accents and are therefore decoded as UTF-8.
    const std::pair<const char*, const char*> marcas[] = {
        {"planoanual", "Anual"},
        {"influenciarelatoriofechamento", "Influência Rel. De Despesas"},
        {"influenciarelatoriogerencial", "Influência Rel. Gerencial"},
        {"influenciarelatoriocaixa", "Influência Rel. Caixa"},
        {"tipodinheiro", "Tipo Dinheiro"},
        {"inativo", "Inativo"},
        {"detalhamentorelatoriocaixa", "Plano de Conta Detalhado"},
        {"abrirgavetaaolancarnolivrocaixa", "Abrir Gaveta Livro Caixa"}};
    int i = 0;
    for (const auto& [campo, titulo] : marcas) {
        // Three boxes per row: the fifth, with i equal to 4, lands in column 1 of row 1, at x 221
        // and y 364. Adding an entry to the table needs no change here, but a further row needs
        // room at the bottom of the form.
        Marcacao(QString::fromLatin1(campo), QString::fromUtf8(titulo), 16 + (i % 3) * 205, 340 + (i / 3) * 24, 200);
        ++i;
    }
}

void TFCadastroPlano_de_Contas::FormShow()
{
    TFCadastroFinanceiro::FormShow();
    // An account being changed shows its kind; a new one starts with none.
    cadastro::ConsultaCadastro& t = Modulo().Tabela();
    // The combo is not bound to the field, so the item has to be selected on each show; otherwise
    // it would keep the choice made for the previous record. An unknown letter gives -1 and shows
    // no item.
    cbTipo->setCurrentIndex(t.State() == EstadoConjunto::Edicao ? ItemDoTipo(t.FieldByName(QStringLiteral("tipo")).AsString())
                                                                : -1);
}

// Calls TFCadastroPadrao's version and then Gravar itself, because the balances may be recomputed
// only after a save that succeeded. If Gravar returns false, nothing more happens.
void TFCadastroPlano_de_Contas::BtnConfirmarClick()
{
    TFCadastroPadrao::BtnConfirmarClick();
    if (!Modulo().Gravar(true, ListaChamada))
        return;
    // Moving an account to another bank account changes the balances.
    try {
        // The account is already saved when this runs, so an exception here is logged and does not
        // undo the save. The statement rebuilds the balances from the cash book, so a later
        // successful call makes up for one that failed.
        AtualizaSaldoBanco_Conta(Modulo().Conexao());
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Conta"), QStringLiteral("contabanco"), QStringLiteral("AtualizaSaldoBanco_Conta"),
                             e, 1);
    }
}

// ---- banks and cities

TFCadastroBanco::TFCadastroBanco(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Banco"), 720, 500, pai)
{
    // The pixel positions are laid out by hand in rows 44 apart, and each edit takes its title's
    // 16 pixels plus 22. A field inserted into a row means moving the ones to its right.
    Edicao(QStringLiteral("codbanco"), QStringLiteral("Código"), 16, 8, 70, true, false, true)->setEnabled(false);
    // Name and agency number carry the duplicate flag, the same two values that DuplicadoBanco
    // takes.
    Edicao(QStringLiteral("nomebanco"), QStringLiteral("Nome Banco"), 94, 8, 300, false, true)->setMaxLength(80);
    Edicao(QStringLiteral("numbanco"), QStringLiteral("Num. Banco"), 402, 8, 80)->setMaxLength(5);
    Edicao(QStringLiteral("digbanco"), QStringLiteral("Digito Banco"), 490, 8, 80)->setMaxLength(2);
    Edicao(QStringLiteral("nomeagencia"), QStringLiteral("Nome Agência"), 16, 52, 300)->setMaxLength(50);
    Edicao(QStringLiteral("agencia"), QStringLiteral("Num. Agência"), 324, 52, 100, false, true)->setMaxLength(10);
    Edicao(QStringLiteral("digagencia"), QStringLiteral("Digito Agência"), 432, 52, 90)->setMaxLength(2);
    Edicao(QStringLiteral("numconta"), QStringLiteral("Número Conta"), 530, 52, 100);
    Edicao(QStringLiteral("digconta"), QStringLiteral("Digito Conta"), 638, 52, 70)->setMaxLength(1);
    Edicao(QStringLiteral("nossonumero"), QStringLiteral("Nosso Número"), 16, 96, 100, false, false, true);
    // Wallet and variation are created as required and stay so whatever the boleto box says,
    // because ObrigatoriosBanco lists both in either case.
    Edicao(QStringLiteral("carteira"), QStringLiteral("Carteira"), 124, 96, 70, true)->setMaxLength(3);
    Edicao(QStringLiteral("variacaomodalidade"), QStringLiteral("Variação"), 202, 96, 70, true)->setMaxLength(3);
    Edicao(QStringLiteral("cedenteconvenio"), QStringLiteral("Convênio"), 280, 96, 100)->setMaxLength(10);
    Edicao(QStringLiteral("seqremessa"), QStringLiteral("Sequência Remessa"), 388, 96, 120, false, false, true)->setMaxLength(15);
    Edicao(QStringLiteral("codigocedente"), QStringLiteral("Cód. Cedente"), 516, 96, 120);
    // The city list shows name and state together under the column name nomecidade, so cities with
    // the same name in different states can be told apart.
    auto* cidade = Lookup(QStringLiteral("codcidade"), QStringLiteral("Cidade"), r.ListaCidade(), QStringLiteral("codcidade"),
                          QStringLiteral("nomecidade"), 16, 140, 270);
    Lupa(cidade, [&r, cidade] { return r.PesquisaCidade(cidade->Field()); });
    Edicao(QStringLiteral("endereco"), QStringLiteral("Endereço"), 320, 140, 260)->setMaxLength(50);
    Edicao(QStringLiteral("numero"), QStringLiteral("Número"), 588, 140, 120)->setMaxLength(10);
    Edicao(QStringLiteral("complemento"), QStringLiteral("Complemento"), 16, 184, 120)->setMaxLength(10);
    Edicao(QStringLiteral("bairro"), QStringLiteral("Bairro"), 144, 184, 200)->setMaxLength(25);
    Edicao(QStringLiteral("cep"), QStringLiteral("CEP"), 352, 184, 90)->setInputMask(QStringLiteral("00000\\-999;_"));
    auto* telefone = Edicao(QStringLiteral("telefone"), QStringLiteral("Telefone"), 450, 184, 130);
    // The signal comes when the edit loses focus or Enter is pressed, so the number is not
    // reformatted while it is being typed. The formatting is applied to the table's field rather
    // than to the edit.
    connect(telefone, &QLineEdit::editingFinished, this, [this] {
        shell::FormatarCampoTelefoneCadastro(Modulo().Tabela().FieldByName(QStringLiteral("telefone")));
    });
    Edicao(QStringLiteral("layout"), QStringLiteral("Layout"), 16, 228, 70, false, false, true);
    Edicao(QStringLiteral("layoutlote"), QStringLiteral("Lote"), 94, 228, 70, false, false, true);
    Edicao(QStringLiteral("cnab"), QStringLiteral("CNAB"), 172, 228, 70, false, false, true);
    Edicao(QStringLiteral("tamanhonossonumero"), QStringLiteral("Tamanho Nosso Nº"), 250, 228, 110, false, false, true);
    // The empty first item lets the operator clear the choice. The document kind combo next to it
    // has no such item.
    Combo(QStringLiteral("tipocarteira"), QStringLiteral("Registro"),
          {QString(), QStringLiteral("Simples"), QStringLiteral("Registrada"), QStringLiteral("Eletrônica")}, 368, 228, 130);
    Combo(QStringLiteral("boleto_especie"), QStringLiteral("Espécie Doc"),
          {QStringLiteral("DM"), QStringLiteral("DS"), QStringLiteral("NP"), QStringLiteral("DMI"), QStringLiteral("DSI")}, 506,
          228, 100)
        ->setToolTip(QStringLiteral("Espécies da FEBRABAN: DM, DS, NP; DMI e DSI para um banco"));
    // The bank's credentials are never shown in the clear.
    for (const auto& [campo, titulo, x, y] :
         {std::tuple{"boleto_clienteid", "Client Id", 16, 272}, std::tuple{"boleto_clientesecret", "Client Secret", 256, 272},
          std::tuple{"boleto_keyuser", "Key User", 496, 272}}) {
        auto* e = Edicao(QString::fromLatin1(campo), QString::fromUtf8(titulo), x, y, 212);
        // Password mode changes only what is displayed; the field still receives the text as
        // typed.
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(255);
    }
    Edicao(QStringLiteral("boleto_arquivocrt"), QStringLiteral("Arquivo CRT"), 16, 316, 330)->setMaxLength(255);
    Edicao(QStringLiteral("boleto_arquivokey"), QStringLiteral("Arquivo KEY"), 354, 316, 354)->setMaxLength(255);
    Combo(QStringLiteral("boleto_tipochavepix"), QStringLiteral("Tipo Chave Pix"),
          {QString(), QStringLiteral("Email"), QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("Celular"),
           QStringLiteral("Aleatoria")},
          16, 360, 130);
    Edicao(QStringLiteral("boleto_chavepix"), QStringLiteral("Chave Pix"), 154, 360, 554)->setMaxLength(2000);
    // Kept in a member because AtualizaObrigatoriosBanco reads its state to decide which controls
    // are required.
    ckTipoBoleto = Marcacao(QStringLiteral("tipoboleto"), QStringLiteral("Tipo Boleto"), 16, 408, 150);
    Marcacao(QStringLiteral("influenciarrelatorio"), QStringLiteral("Influenciar Relatório"), 176, 408, 180);
    Marcacao(QStringLiteral("utilizarqrcodepixboleto"), QStringLiteral("Utilizar QR Code Pix "), 366, 408, 200);
    // This box sits on the lower panel, whereas Marcacao would create it in the current target.
    // The steps of that builder are therefore repeated by hand: name, position, binding and entry
    // in the control map.
    ckBloqueado = new QCheckBox(QStringLiteral("Bloqueado"), PainelInferior);
    ckBloqueado->setObjectName(QStringLiteral("ck_bloqueado"));
    ckBloqueado->setGeometry(600, 18, 110, 20);
    cadastro::LigarMarcacao(ckBloqueado, m.Tabela(), QStringLiteral("bloqueado"));
    m_controles.insert(QStringLiteral("bloqueado"), ckBloqueado);
    // The clicked signal is not emitted when the program sets the box, so loading a record does
    // not trigger this. FormShow covers that case with its own call.
    connect(ckTipoBoleto, &QCheckBox::clicked, this, [this] { AtualizaObrigatoriosBanco(); });
    connect(ckBloqueado, &QCheckBox::clicked, this, [this] { AtualizaObrigatoriosBanco(); });
}

void TFCadastroBanco::FormShow()
{
    TFCadastroFinanceiro::FormShow();
    // Has to come after the inherited FormShow: the rule reads the boleto box, which must first
    // show the record's value.
    AtualizaObrigatoriosBanco();
}

// Switches the required flag of the boleto controls to match the boleto box. Controls are
// recognised by the text of their title, so the captions in the constructor must equal the labels
// in ObrigatoriosBanco; changing one without the other would drop the control from the rule
// without any error.
void TFCadastroBanco::AtualizaObrigatoriosBanco()
{
    // Outside editing and inserting nothing is being filled in, so the flags are left as they are.
    const auto estado = Modulo().Tabela().State();
    if (estado != EstadoConjunto::Edicao && estado != EstadoConjunto::Insercao)
        return;
    // The full list says which controls the rule governs, and the second says which are required
    // now. Both are needed: with the short list alone, a boleto control made required earlier
    // would never be set back to optional.
    const QStringList todos = ObrigatoriosBanco(true);
    const QStringList agora = ObrigatoriosBanco(ckTipoBoleto->isChecked());
    for (QWidget* w : std::as_const(m_controles)) {
        // The map holds QWidget pointers, so this is a cast across to the data controls' common
        // interface. It gives null for plain check boxes, which the next line skips along with
        // controls that have no title and those the rule does not govern, such as the code.
        auto* c = dynamic_cast<controles::TComportamentoDBC*>(w);
        if (!c || !c->_02Titulo() || !todos.contains(c->_02Titulo()->text()))
            continue;
        c->Set_01Obrigatorio(agora.contains(c->_02Titulo()->text()));
    }
}

// Reads the flags from the controls as they stand now, so the result reflects the last run of
// AtualizaObrigatoriosBanco as well as the flags given in the constructor.
QStringList TFCadastroBanco::Obrigatorios() const
{
    QStringList r;
    for (QWidget* w : std::as_const(m_controles))
        if (auto* c = dynamic_cast<controles::TComportamentoDBC*>(w); c && c->_01Obrigatorio() && c->_02Titulo())
            r << c->_02Titulo()->text();
    // Sorting makes the result independent of the order in which the map yields its controls.
    r.sort();
    return r;
}

TFCadastroCidade::TFCadastroCidade(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Cidade"), 413, 150, pai)
{
    // Unlike the other registers' codes, this one stays enabled: the operator types the key, which
    // is why the confirm step below has to compare it with other cities.
    Edicao(QStringLiteral("codcidade"), QStringLiteral("Código"), 16, 8, 80, true, false, true);
    Edicao(QStringLiteral("nomecidade"), QStringLiteral("Cidade"), 104, 8, 290, true, true)->setMaxLength(41);
    // The member call split() binds tighter than +, so only the long text is split at its spaces
    // and the empty item is put in front. The empty first item leaves the state unchosen at the
    // start, and the required flag below then asks for a choice.
    auto* uf = Combo(QStringLiteral("uf"), QStringLiteral("UF"),
                     QStringList{QString()} + QStringLiteral("AC AL AM AP BA CE DF ES EX GO MA MG MS MT PA PB PE PI PR RJ RN "
                                                             "RO RR RS SC SE SP TO")
                                                  .split(u' '),
                     16, 52, 80);
    uf->Set_01Obrigatorio(true);
    Edicao(QStringLiteral("codigomunicipio"), QStringLiteral("Código IBGE"), 104, 52, 120, true, true, true);
    Combo(QStringLiteral("regiao"), QStringLiteral("Região"),
          {QString(), QStringLiteral("Norte"), QStringLiteral("Nordeste"), QStringLiteral("Centro-Oeste"), QStringLiteral("Sul"),
           QStringLiteral("Sudeste")},
          232, 52, 160);
    Marcacao(QStringLiteral("exterior"), QStringLiteral("Exterior"), 16, 100, 120);
}

void TFCadastroCidade::FormShow()
{
    TFCadastroFinanceiro::FormShow();
    const auto& t = Modulo().Tabela();
    // The key may be retyped during an edit, so the one the record was opened with is remembered
    // here, after the base class has shown the record. A new city has none and uses 0.
    m_chaveOriginal = t.State() == EstadoConjunto::Edicao ? int(t.FieldByName(QStringLiteral("codcidade")).AsInteger()) : 0;
}

// The key is typed too: another city's key, name (in any state) or
// municipality code is refused before the generic save.
void TFCadastroCidade::BtnConfirmarClick()
{
    TFCadastroPadrao::BtnConfirmarClick();
    auto& t = Modulo().Tabela();
    // Required fields are checked before the duplicate lookup, so a query is not made with missing
    // values. The function stops here and nothing is saved if the check fails.
    if (!cadastro::VerificaCamposObrigatorios(&t, ControlesDoFormulario(this)))
        return;
    try {
        // Two keys are passed: the original tells which row is being edited, and the typed one is
        // the candidate. Changing city 10 to code 12 passes 10 and 12, so the city's own row is
        // not mistaken for a duplicate while 12 is still checked.
        const QString dup = DuplicadoCidade(Modulo().Conexao(), m_chaveOriginal,
                                            int(t.FieldByName(QStringLiteral("codcidade")).AsInteger()),
                                            t.FieldByName(QStringLiteral("nomecidade")).AsString(),
                                            int(t.FieldByName(QStringLiteral("codigomunicipio")).AsInteger()));
        // An empty text means no duplicate; otherwise the text is the message to show, and the
        // record stays unsaved.
        if (!dup.isEmpty()) {
            shell::ExibirMensagem(dup);
            return;
        }
    } catch (const std::exception& e) {
        // If the lookup itself fails, the save is refused too, since it is then unknown whether
        // the city is a duplicate.
        shell::GravarLogErro(QStringLiteral("Cidade"), QStringLiteral("cidade"), QStringLiteral("Gravar"),
                             e, 1);
        return;
    }
    // Reached only when the required fields are filled and the lookup found no duplicate.
    Modulo().Gravar(true, ListaChamada);
}

// ---- payment methods

namespace {

// The combo gets just these texts, with no separate codes, so the text itself is the value tied to
// the field. Rewording an item would leave records saved with the old wording without a matching
// item. The list is built on the first call and shared afterwards.
const QStringList& ItensNfce()
{
    static const QStringList l{
        QStringLiteral("Dinheiro"), QStringLiteral("Cheque"), QStringLiteral("Cartão de Crédito"),
        QStringLiteral("Cartão de Débito"), QStringLiteral("Cartão da Loja (Private Label)"), QStringLiteral("Vale Alimentação"),
        QStringLiteral("Vale Refeição"), QStringLiteral("Vale Presente"), QStringLiteral("Vale Combustível"),
        QStringLiteral("Duplicata Mercantil"), QStringLiteral("Boleto Bancário"), QStringLiteral("Depósito Bancário"),
        QStringLiteral("Pagamento Instantâneo (PIX) - Dinâmico"), QStringLiteral("Transferência bancária, Carteira Digital"),
        QStringLiteral("Programa de fidelidade, Cashback, Crédito Virtual"),
        QStringLiteral("Pagamento Instantâneo (PIX) - Estático"), QStringLiteral("Crédito em Loja"),
        QStringLiteral("Pagamento Eletrônico não Informado - falha de hardware do sistema emissor"),
        QStringLiteral("Sem Pagamento"), QStringLiteral("Outros")};
    return l;
}

// The behaviour flags of the " Parâmetros " group, in the form's order.
const std::vector<std::pair<const char*, const char*>>& Parametros()
{
    // Each pair is a column of formapagamento and its caption. The constructor later fetches
    // cartao, cheque, contasreceber, contasapagar and vendasemcadastro by these names, so those
    // entries cannot be renamed or removed on their own.
    static const std::vector<std::pair<const char*, const char*>> v{
        {"vendasemcadastro", "Venda S/ Cadastro"}, {"vendacomimpedimento", "Venda C/ Impedimento"},
        {"baixarlimite", "Baixar Limite"}, {"contasreceber", "Gerar Conta a Receber"}, {"cheque", "Cheque"},
        {"ecf", "Fiscal"}, {"cartao", "Cartão"}, {"vinculado", "Emiti Cupom Vinc."}, {"contasapagar", "Gerar Conta a Pagar"},
        {"pdvlivrocaixa", "PDV Livro Caixa"}, {"cartaopos", "P.O.S"}, {"geramovimentacaocartaoavista", "PDV Mov. Car. A"},
        {"geramovimentacaocartaoaprazo", "PDV Mov. Car. P"}, {"vinculopgtocheque", "V. PGTO. Cheque"},
        {"intervaloextenso", "Exibir T. Intervalo"}, {"naopermiteprecopromocao", "Somente R$ Normal"},
        {"naofecharpedidoautomaticamente", "Não Fechar Ped. Aut."}, {"numerodocartao", "Numero do Cartão"},
        {"troca", "Troca"}, {"jurosporparcela", "Juros Por Parcela"}, {"valefuncionario", "Gerar Vale Impresso"},
        {"prevendalivrocaixa", "Pré Venda L.Caixa"}, {"enviarquitacaolivrocaixa", "Env. Quita. L. Caixa"},
        {"tipoentradaprodutopedido", "Ent. Pedido "}, {"credito", "Crédito"}, {"retiradaedevolucaopedido", "Ret./Dev. Pedido"},
        {"exibirpdv", "Exibir No PDV / Ped."}, {"exibirwhatsapp", "Exibir WhatsApp"},
        {"pdvcontasareceberdireto", "A Receber Direto PDV"}, {"imprimiduasvias", "Imprimir Duas Vias "},
        {"pdvimprimiguiapagamento", "Imprimir Guia PGTO."}, {"permitetroco", "Permitir Troco"},
        {"exibirpagamentofechamentopedido", "Exibir Pgto Fech. Pedido"}, {"naoinformaparcelasnfe", "Não Imprimir Fatura NF-e"},
        {"utilizarintervalofixoareceber", "1ª Parc/ Fixa C. Rec."}, {"brinde", "Brinde Pedido"},
        {"abrirgaveta", "Abrir Gaveta PDV/Pedido"}, {"exibirdetalhamentorestaurante", "Exibir Detal. Restaur."},
        {"exibirqrcodenatela", "Exibir QR Code Tela"}, {"exibirnoapp", "Exibir APP "},
        {"restlivrocaixa", "Restaurante Livro Caixa"}, {"utilizarcashback", "Usar Cashback"},
        {"exibirvisorpdv", "Exibir Visor / PDV"}, {"naocontabilizaros", "Não Contabilizar O.S"}, {"app_restrita", "APP Restrita"},
        {"obrigatorioselecionarcliente", "PDV Cliente Obrigatório"}, {"naoinfluenciarbi", "Não Influenciar no BI"},
        {"formaexcluisivagrupoclientes", "Exclusiva Grupo Cli."}};
    return v;
}

} // namespace

TFCadastroForma_Pagamento::TFCadastroForma_Pagamento(TCadastrosFinanceiros& r, cadastro::ModuloCadastro& m, QWidget* pai)
    : TFCadastroFinanceiro(r, m, QStringLiteral("Cadastro Forma de Pagamento"), 800, 610, pai)
{
    // The form is split into tabs. The page widgets are created without a parent because addTab
    // hands them over to the tab widget.
    auto* abas = new QTabWidget(PainelSuperior);
    abas->setObjectName(QStringLiteral("PageControl"));
    abas->setGeometry(4, 4, 792, 602);
    auto* geral = new QWidget;
    auto* tef = new QWidget;
    auto* modo = new QWidget;
    abas->addTab(geral, QStringLiteral("Geral"));
    abas->addTab(tef, QStringLiteral("TEF"));
    abas->addTab(modo, QStringLiteral("Modo (V2)"));

    // From here the builders place their controls on this page, with coordinates relative to it.
    // The target is switched again for the parameter group and for each further tab, so the
    // position of a builder call in this constructor decides where its control appears.
    SetAlvo(geral);
    Edicao(QStringLiteral("codformapagamento"), QStringLiteral("Código"), 8, 4, 70, true, false, true)->setEnabled(false);
    Edicao(QStringLiteral("descricao"), QStringLiteral("Descrição Geral"), 86, 4, 300, true, true)->setMaxLength(40);
    auto* nfce = Combo(QStringLiteral("nomepagamentonfce"), QStringLiteral("Descrição NF-e / NFC-e"), ItensNfce(), 394, 4, 380);
    nfce->Set_01Obrigatorio(true);
    // The third value says whether the field accepts digits only.
    const std::tuple<const char*, const char*, bool> numeros[] = {
        {"intervalo", "Intervalo", true},        {"parcelas", "Parcelas", true},         {"diasprimeiracobranca", "1º Cobr.", true},
        {"viaadicional", "Via Adic.", true},     {"valoracrescimo", "Vlr Acrés.", true}, {"porcentagemacrescimo", "% Acrés.", true},
        {"valordesconto", "Vlr Desconto", true}, {"porcentagemdesconto", "% Desc.", true}, {"taxaadm", "T. ADM", true},
        {"porcentagemjuros", "% Juros", false},  {"comissao", "% Comissão", false},      {"qtdparcelasaprazo", "Min. Prom.", true},
        {"posicao", "Posição", true},            {"datadmaisx", "D+(X) C.", true},       {"cashback", "% Cash B.", false},
        {"app_valor_minimo_pedido", "Vlr Min. Ped.", false}};
    int i = 0;
    for (const auto& [campo, titulo, digitos] : numeros) {
        // Eight fields per row, 96 apart, with rows 44 apart. Entry 9, the interest percentage, is
        // in column 1 of row 1, at x 104 and y 92.
        auto* e = Edicao(QString::fromLatin1(campo), QString::fromUtf8(titulo), 8 + (i % 8) * 96, 48 + (i / 8) * 44, 88,
                         false, false, digitos);
        // The limit depends on position: it applies to the first four entries of the table, from
        // intervalo to viaadicional. Inserting an entry ahead of them would move the limit to
        // other fields.
        if (i < 4)
            e->setMaxLength(8);
        ++i;
    }
    const std::tuple<const char*, const char*, int, int> contas[] = {
        {"codplanodecontascaixa", "Saídas  PDV / Restaurante", 8, 140},
        {"codplanocontasaidaretaguarda", "Saídas Retaguarda", 268, 140},
        {"codplanocontaentradaretaguarda", "Entradas Retaguarda", 528, 140}};
    for (const auto& [campo, titulo, x, y] : contas) {
        // The width of 222 leaves room for the search button: the combo at x 8 ends at 229, the
        // button covers 232 to 253, and the next combo starts at 268.
        auto* c = Lookup(QString::fromLatin1(campo), QString::fromUtf8(titulo), r.ListaPlano_de_Contas(),
                         QStringLiteral("codplanoconta"), QStringLiteral("descicao"), x, y, 222, true);
        Lupa(c, [&r, c] { return r.PesquisaPlano_de_Contas(c->Field()); });
    }
    // This lookup is bound like the others but hidden, and the standard entry lookup below takes
    // the same place. Its title is a separate widget, so both have to be hidden or the text would
    // show through under the other title.
    auto* reducao = Lookup(QStringLiteral("codplanocontoreducaoz"), QStringLiteral("Redução Z no Caixa"),
                           r.ListaPlano_de_Contas(), QStringLiteral("codplanoconta"), QStringLiteral("descicao"), 8, 184, 222);
    reducao->hide();
    reducao->_02Titulo()->hide();
    auto* lancamento = Lookup(QStringLiteral("codlancamentopadrao"), QStringLiteral("Lançamento Padrão"),
                              r.ListaLancamento_Padrao(), QStringLiteral("codlancamentopadrao"), QStringLiteral("descricao"), 8,
                              184, 222);
    Lupa(lancamento, [&r, lancamento] { return r.PesquisaLancamento_Padrao(lancamento->Field()); });
    Edicao(QStringLiteral("chavepix"), QStringLiteral("CHAVE PIX"), 268, 184, 250)->setMaxLength(100);
    Rotulo(QStringLiteral("Tipo Movimentação"), 528, 184);
    // Neither bound to a field nor entered in the control map: FormShow selects the item from
    // provisoriapermanente and BtnConfirmarClick writes it back. A choice made here does not reach
    // the record until confirmation.
    cbTipoMovimentacao = new QComboBox(geral);
    cbTipoMovimentacao->setObjectName(QStringLiteral("cbTipoMovimentacao"));
    cbTipoMovimentacao->setGeometry(528, 200, 120, 22);
    cbTipoMovimentacao->addItems({QString(), QStringLiteral("PROVISÓRIO"), QStringLiteral("PERMANENTE")});
    Combo(QStringLiteral("tipopreco"), QStringLiteral("Tipo Preço Pedido APP"),
          {QStringLiteral("Preço"), QStringLiteral("Revenda"), QStringLiteral("P.M.C")}, 656, 184, 118);
    // " Tipo de Tratamento ": stored as the button's text.
    auto* tratamento = new QGroupBox(QStringLiteral(" Tipo de Tratamento "), geral);
    tratamento->setGeometry(8, 228, 300, 40);
    // The button handlers and the reader below both capture this reference, so it has to be the
    // module's table itself.
    cadastro::ConsultaCadastro& t = m.Tabela();
    std::vector<QRadioButton*> botoes;
    int x = 8;
    for (const QString& texto : {QStringLiteral("À Vista"), QStringLiteral("À Prazo"), QStringLiteral("Outras")}) {
        auto* rb = new QRadioButton(texto, tratamento);
        rb->setGeometry(x, 16, 90, 20);
        x += 96;
        botoes.push_back(rb);
        // The text is captured by value, because the loop variable refers to an element of a
        // temporary list that is gone by the time a button is clicked. The table is captured by
        // reference.
        connect(rb, &QRadioButton::clicked, this, [&t, texto] {
            editar(t);
            t.FieldByName(QStringLiteral("tipotratamento")).SetValue(texto);
        });
    }
    // Carries the record's value to the buttons, the reverse of the click handlers. The vector of
    // pointers is copied into the lambda, since the lambda goes on living in the connections after
    // the local vector is destroyed. A closed table is read as an empty text instead of being
    // asked for a field.
    auto lerTratamento = [botoes, &t] {
        const QString v = t.Active() ? t.FieldByName(QStringLiteral("tipotratamento")).AsString() : QString();
        for (QRadioButton* rb : botoes) {
            // Signals are blocked while the buttons are being set, so that filling them from the
            // record is not reported as a choice.
            const QSignalBlocker b(rb);
            // The comparison is exact, including accents and capitals: "À Prazo" must be stored
            // just as the button spells it.
            rb->setChecked(rb->text() == v);
        }
    };
    // Opening, editing or cancelling changes the state, while moving to another record moves the
    // cursor; the buttons have to follow both. The direct call below sets them for the moment
    // before either signal arrives.
    connect(&t, &ConjuntoDados::estadoMudou, this, lerTratamento);
    connect(&t, &ConjuntoDados::cursorMoveu, this, lerTratamento);
    lerTratamento();
    // The group box stands for the field in the map, since the value belongs to three buttons
    // rather than to one control.
    m_controles.insert(QStringLiteral("tipotratamento"), tratamento);

    auto* parametros = new QGroupBox(QStringLiteral(" Parâmetros "), geral);
    parametros->setGeometry(8, 272, 770, 298);
    // The group box becomes the target, so the positions of the check boxes are counted from its
    // corner and not from the tab's.
    SetAlvo(parametros);
    i = 0;
    for (const auto& [campo, titulo] : Parametros()) {
        // Four boxes per row, 23 pixels apart. The 48 entries make 12 rows, the last one at y 271
        // and ending at 291, inside the group's height of 298. Another row would start at 294 and
        // be cut off, so adding a flag means making room as well.
        Marcacao(QString::fromLatin1(campo), QString::fromUtf8(titulo), 8 + (i % 4) * 190, 18 + (i / 4) * 23, 188);
        ++i;
    }
    // These lookups must follow the loop that creates the boxes. static_cast does not check the
    // type at run time; it is valid because the loop built these fields with Marcacao, which makes
    // a QCheckBox.
    ckCartao = static_cast<QCheckBox*>(Controle(QStringLiteral("cartao")));
    ckCheque = static_cast<QCheckBox*>(Controle(QStringLiteral("cheque")));
    ckContasReceber = static_cast<QCheckBox*>(Controle(QStringLiteral("contasreceber")));
    ckContasPagar = static_cast<QCheckBox*>(Controle(QStringLiteral("contasapagar")));
    ckVendaSemCadastro = static_cast<QCheckBox*>(Controle(QStringLiteral("vendasemcadastro")));
    connect(ckCartao, &QCheckBox::clicked, this, [this](bool marcado) {
        // The struct is filled by position, so the values must keep its member order: the two
        // checks, the three enabled flags, and last the receivable's check, which comes after its
        // own enabled flag.
        EstadoCartaoCheque e{ckCartao->isChecked(), ckCheque->isChecked(), ckCartao->isEnabled(), ckCheque->isEnabled(),
                             ckContasReceber->isEnabled(), ckContasReceber->isChecked()};
        ClicarCartao(e, marcado);
        // Only what ClicarCartao may have changed is copied back; the card box already has the
        // clicked state. Checking the card clears and disables cheque, and unchecking it enables
        // cheque and the receivable again. setChecked does not emit clicked, so this starts no
        // further click handler.
        ckCheque->setChecked(e.cheque);
        ckCheque->setEnabled(e.chequeHabilitado);
        ckContasReceber->setEnabled(e.contaReceberHabilitado);
    });
    connect(ckContasPagar, &QCheckBox::clicked, this, [this] { regraCheque(); });

    // The remaining fields go on the other two tabs, one target after the other.
    SetAlvo(tef);
    Marcacao(QStringLiteral("tef"), QStringLiteral("TEF"), 8, 8, 100);
    // ConverteModoForma_Pagamento reads the texts of this combo and the next few. An item reworded
    // here without changing the comparisons there would make the conversion fall through to
    // another mode.
    Combo(QStringLiteral("quorvelpaytipo"), QStringLiteral("Tipo Quorvelpay"),
          {QString(), QStringLiteral("Nenhum"), QStringLiteral("Cartão"), QStringLiteral("Cartão Crédito"),
           QStringLiteral("Cartão Débito"), QStringLiteral("Voucher"), QStringLiteral("Pag. Instantâneo"), QStringLiteral("Pix"),
           QStringLiteral("Mercado Pago")},
          8, 36, 200);
    Combo(QStringLiteral("tef_tipo"), QStringLiteral("Tipo"),
          {QString(), QStringLiteral("Crédito"), QStringLiteral("Débito"), QStringLiteral("Carteira Digital")}, 216, 36, 160);
    // The conversion folds "Parcelado Estabelecimento" to upper case and yields ParceladoLoja;
    // "Parcelado Emissor" yields ParceladoAdministradora; anything else, the empty item included,
    // gives AVista.
    Combo(QStringLiteral("tef_tipo_parcelamento"), QStringLiteral("Tipo Parcelamento"),
          {QString(), QStringLiteral("Á Vista"), QStringLiteral("Parcelado Emissor"), QStringLiteral("Parcelado Estabelecimento")},
          384, 36, 200);
    Edicao(QStringLiteral("tef_parcelas"), QStringLiteral("Qtd. Parcelas"), 592, 36, 90, false, false, true);
    Edicao(QStringLiteral("crttef"), QStringLiteral("CRT"), 690, 36, 80, false, false, true);
    // The voucher items also choose the subtype. "Voucher Refeição" folds to "VOUCHER REFEICAO",
    // contains "REFEI" and gives Refeicao. That happens only once the method has been recognised
    // as a voucher by another field, not through this text alone.
    Combo(QStringLiteral("tipo_picpay"), QStringLiteral("Tipo PicPay"),
          {QString(), QStringLiteral("Crédito à Vista"), QStringLiteral("Débito à Vista"), QStringLiteral("Crédito parcelado lojista"),
           QStringLiteral("Pré-autorização e confirmação"), QStringLiteral("PIX à Vista"), QStringLiteral("QRCode PICPAY"),
           QStringLiteral("Voucher Refeição"), QStringLiteral("Voucher Alimentação"), QStringLiteral("Voucher Cultura"),
           QStringLiteral("Voucher Auto"), QStringLiteral("Voucher Benefício")},
          8, 80, 260);

    SetAlvo(modo);
    // These items are spelled without accents because they are exactly the values the conversion
    // writes. The modality and subtype combos below follow the same rule, so a converted record
    // finds its item in each.
    Combo(QStringLiteral("modo"), QStringLiteral("Modo"),
          {QStringLiteral("Nenhum"), QStringLiteral("Credito"), QStringLiteral("Debito"), QStringLiteral("Pix"),
           QStringLiteral("Voucher")},
          8, 8, 160)
        ->Set_01Obrigatorio(true);
    Edicao(QStringLiteral("parcelas_maximas"), QStringLiteral("Parcelas máximas"), 176, 8, 110, false, false, true);
    Combo(QStringLiteral("modalidade_credito_padrao"), QStringLiteral("Modalidade crédito padrão"),
          {QString(), QStringLiteral("AVista"), QStringLiteral("ParceladoLoja"), QStringLiteral("ParceladoAdministradora")}, 8,
          52, 220);
    Combo(QStringLiteral("subtipo_voucher"), QStringLiteral("Subtipo voucher"),
          {QString(), QStringLiteral("Generico"), QStringLiteral("Refeicao"), QStringLiteral("Alimentacao"),
           QStringLiteral("Cultura"), QStringLiteral("Automotivo"), QStringLiteral("Beneficio")},
          236, 52, 180);
    // Ends the use of the last tab as target, so a later builder call does not place its control
    // there.
    SetAlvo(nullptr);
}

// "Cheque" checked: no card, and the receivable enabled but cleared.
void TFCadastroForma_Pagamento::regraCheque()
{
    if (ckCheque->isChecked()) {
        ckCartao->setChecked(false);
        ckCartao->setEnabled(false);
        ckContasReceber->setEnabled(true);
        ckContasReceber->setChecked(false);
    } else {
        ckCartao->setEnabled(true);
    }
}

void TFCadastroForma_Pagamento::FormShow()
{
    cadastro::ConsultaCadastro& t = Modulo().Tabela();
    // A method saved before modes existed gets one from its card settings;
    // kept only if the operator saves.
    if (t.State() == EstadoConjunto::Edicao) {
        // Two short readers that keep the copy below readable. The field's integer is narrowed to
        // int, the type of the struct's members.
        auto texto = [&t](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
        auto inteiro = [&t](const char* c) { return int(t.FieldByName(QString::fromLatin1(c)).AsInteger()); };
        ModoFormaPagamento f;
        // Each value the conversion reads or may replace is copied in first. The modality, subtype
        // and maximum are included because the conversion leaves them alone in some branches, and
        // the comparison afterwards needs their starting values.
        f.modo = texto("modo");
        f.tef = t.FieldByName(QStringLiteral("tef")).AsBoolean();
        f.tef_tipo = texto("tef_tipo");
        f.tef_tipo_parcelamento = texto("tef_tipo_parcelamento");
        f.tipo_picpay = texto("tipo_picpay");
        f.quorvelpaytipo = texto("quorvelpaytipo");
        f.modalidade_credito_padrao = texto("modalidade_credito_padrao");
        f.subtipo_voucher = texto("subtipo_voucher");
        f.parcelas_maximas = inteiro("parcelas_maximas");
        f.tef_parcelas = inteiro("tef_parcelas");
        f.parcelas = inteiro("parcelas");
        // The state before the conversion, kept so that only real differences are written to the
        // record.
        const ModoFormaPagamento antes = f;
        ConverteModoForma_Pagamento(f);
        // Assigns a field only if its value changed, so a method that already has a mode is not
        // modified just by being opened. Example: an empty mode with TEF, "Crédito", "Parcelado
        // Emissor", 12 TEF instalments and a maximum of 0 writes Credito, ParceladoAdministradora
        // and 12, while the subtype is left untouched.
        auto gravar = [&t](const char* c, const QVariant& v, const QVariant& antigo) {
            if (v != antigo)
                t.FieldByName(QString::fromLatin1(c)).SetValue(v);
        };
        gravar("modo", f.modo, antes.modo);
        gravar("modalidade_credito_padrao", f.modalidade_credito_padrao, antes.modalidade_credito_padrao);
        gravar("subtipo_voucher", f.subtipo_voucher, antes.subtipo_voucher);
        gravar("parcelas_maximas", f.parcelas_maximas, antes.parcelas_maximas);
    }
    // An edited record with a blank mode has already been given one by the conversion, so this
    // serves mainly a new record. The mode is a required field, and "Nenhum" is a valid item to
    // start from.
    if ((t.State() == EstadoConjunto::Edicao || t.State() == EstadoConjunto::Insercao) &&
        t.FieldByName(QStringLiteral("modo")).AsString().trimmed().isEmpty())
        t.FieldByName(QStringLiteral("modo")).SetValue(QStringLiteral("Nenhum"));
    // Comes after the conversion, so that the controls are shown with the converted values, and
    // before the lines below, which read the check boxes.
    TFCadastroFinanceiro::FormShow();
    // The enabled flags start as true instead of being read from the boxes, since the boxes may
    // still be disabled from the record shown before.
    EstadoCartaoCheque e{ckCartao->isChecked(), ckCheque->isChecked(), true, true, true, ckContasReceber->isChecked()};
    AplicarRegraCartaoCheque(e);
    // The whole result is copied back. For a card method, cheque ends up unchecked and disabled;
    // for a method with neither, both boxes are enabled.
    ckCartao->setChecked(e.cartao);
    ckCheque->setChecked(e.cheque);
    ckCartao->setEnabled(e.cartaoHabilitado);
    ckCheque->setEnabled(e.chequeHabilitado);
    ckContasReceber->setEnabled(e.contaReceberHabilitado);
    const QString mov = t.FieldByName(QStringLiteral("provisoriapermanente")).AsString();
    // findText returns -1 for a value that is not in the list, and the maximum turns that into 0,
    // the empty item. "PERMANENTE" selects index 2.
    cbTipoMovimentacao->setCurrentIndex(std::max(0, int(cbTipoMovimentacao->findText(mov))));
}

// Applies the form's last rules to the record and then saves it. The rules write fields, so they
// have to run before Gravar.
void TFCadastroForma_Pagamento::BtnConfirmarClick()
{
    TFCadastroPadrao::BtnConfirmarClick();
    cadastro::ConsultaCadastro& t = Modulo().Tabela();
    // Fields are assigned only while the record is being edited or inserted.
    if (t.State() == EstadoConjunto::Edicao || t.State() == EstadoConjunto::Insercao) {
        // A receivable is never a sale without a customer.
        if (ckContasReceber->isChecked()) {
            // The box and the field are both set: setChecked does not emit clicked, so the field
            // is written directly instead of relying on the box to pass the change on.
            ckVendaSemCadastro->setChecked(false);
            t.FieldByName(QStringLiteral("vendasemcadastro")).SetValue(false);
        }
        // Index 0 is the empty item and is not written. Otherwise the item's text is stored, the
        // same text FormShow later searches for.
        if (cbTipoMovimentacao->currentIndex() > 0)
            t.FieldByName(QStringLiteral("provisoriapermanente")).SetValue(cbTipoMovimentacao->currentText());
    }
    Modulo().Gravar(true, ListaChamada);
}

// ---- TCadastrosFinanceiros

TCadastrosFinanceiros::TCadastrosFinanceiros(bd::Conexao& c, QWidget* pai)
    : m_c(c), m_contas(std::make_unique<dados::Consulta>(c)), m_bancos(std::make_unique<dados::Consulta>(c)),
      m_contasBanco(std::make_unique<dados::Consulta>(c))
{
    // Creates the window settings of one register: parent, search title and the function that
    // builds its edit window. It stores them under a name and returns a reference for the module's
    // constructor.
    auto janelas = [this, pai](const QString& nome, const QString& pesquisa,
                               std::function<cadastro::TFCadastroModulo*(cadastro::ModuloCadastro&, QWidget*)> criar) {
        auto j = std::make_unique<cadastro::JanelasCadastro>();
        j->Pai = pai;
        j->TituloPesquisa = pesquisa;
        j->CriarCadastro = std::move(criar);
        // The reference is taken before the move, which leaves j empty. The map owns the object
        // through a pointer, so its address stays the same when further entries are added. Each
        // name must be used once: assigning a second object to the same name would destroy the
        // first while a module still refers to it.
        auto& r = *j;
        m_janelas[nome] = std::move(j);
        // std::ref passes on a reference. Returning r from a lambda without a declared return type
        // would return a copy instead.
        return std::ref(r);
    };
    // Each module below follows the same pattern: connection, declaration, then window settings.
    // The window function captures this object, so windows must not be created after it is
    // destroyed. The formatted date keeps the column name datacadastro, so the caption assigned
    // further down still finds it.
    m_centro = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Centro de Custo"), QStringLiteral("centrocusto"), QStringLiteral("codcentrocusto"),
                   QStringLiteral("descricao"),
                   QStringLiteral("select codcentrocusto, descricao, to_char(datacadastro, 'DD/MM/YYYY') as datacadastro "
                                  "from centrocusto order by codcentrocusto")),
        // TFPesquisaCentro_de_Custo is the module's search window (TFPesquisaModulo) under this title.
        janelas(QStringLiteral("centro"), QStringLiteral("Pesquisa Centro de Custo"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroCentro_de_Custo(*this, m, p); }));
    // planoconta is joined twice, as d for the debit account and as c for the credit account, to
    // show both descriptions. With left joins an entry stays in the list even if one of its
    // accounts does not exist; the description is then null.
    m_lancamento = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Lançamento Padrão"), QStringLiteral("lancamentopadrao"),
                   QStringLiteral("codlancamentopadrao"), QStringLiteral("descricao"),
                   QStringLiteral("select l.codlancamentopadrao, l.codplanocontadebito, l.codplanocontacredito, l.descricao, "
                                  "d.descicao as contadebito, c.descicao as contacredito from lancamentopadrao l "
                                  "left join planoconta d on d.codplanoconta = l.codplanocontadebito "
                                  "left join planoconta c on c.codplanoconta = l.codplanocontacredito "
                                  "order by l.codlancamentopadrao")),
        // TFPesquisaLancamento_Padrao is the module's search window (TFPesquisaModulo) under this title.
        janelas(QStringLiteral("lancamento"), QStringLiteral("Pesquisa Lançamento Padrão"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroLancamento_Padrao(*this, m, p); }));
    // The search selects its columns by name, and captions are assigned to them further down by
    // the same names. A column added here needs an entry there to get a caption.
    m_plano = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Plano de Contas"), QStringLiteral("planoconta"), QStringLiteral("codplanoconta"),
                   QStringLiteral("descicao"),
                   QStringLiteral("select codplanoconta, descicao, tipo, naturezaconta, tipoconta, nivelconta, "
                                  "to_char(datacadastro, 'DD/MM/YYYY') as datacadastro, cod_nat_cc, ind_cta, cod_cta, "
                                  "nome_cta, numeroplanocontacontabil, influenciarelatoriofechamento, planoanual, "
                                  "contarelacionada, codcentrocusto, codbanco, codcontabanco, codplanocontaambos, "
                                  "influenciarelatoriogerencial, influenciarelatoriocaixa, codplanocontaestorno, "
                                  "tipodinheiro from planoconta order by codplanoconta")),
        // The data module of the chart of accounts (TDMPlano_de_Contas) is this declaration.
        // TFPesquisaPlano_de_Contas is the module's search window (TFPesquisaModulo) under this title.
        janelas(QStringLiteral("plano"), QStringLiteral("Pesquisa Plano de Contas"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroPlano_de_Contas(*this, m, p); }));

    // The bank data modules (TDMBanco_Conta, TDMListaBancos) are this declaration.
    auto banco = declaracao(QStringLiteral("Banco"), QStringLiteral("banco"), QStringLiteral("codbanco"),
                            QStringLiteral("nomebanco"),
                            QStringLiteral("select b.codbanco, b.nomebanco, b.agencia, b.telefone, b.endereco, b.bairro, b.numero, "
                                           "b.complemento, b.cep, b.codcidade, b.numbanco, b.digbanco, b.nomeagencia, "
                                           "b.digagencia, b.numconta, b.digconta, b.nossonumero, b.tipoboleto, b.carteira, "
                                           "b.variacaomodalidade, b.cedenteconvenio, b.seqremessa, c.nomecidade, c.uf "
                                           "from banco b left join cidade c on c.codcidade = b.codcidade order by b.codbanco"));
    // declaracao() does not fill in the secret fields, so they are taken from the bank's own
    // declaration. This has to happen before the declaration is passed to the module on the next
    // line.
    banco.Secretos = DeclaracaoBanco().Secretos;
    m_banco = std::make_unique<cadastro::ModuloCadastro>(
        c, banco,
        // TFPesquisaBanco is the module's search window (TFPesquisaModulo) under this title.
        janelas(QStringLiteral("banco"), QStringLiteral("Pesquisa Banco"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroBanco(*this, m, p); }));
    // The city's key is entered by the operator, so the extra checks for it are in
    // TFCadastroCidade and not in this declaration.
    m_cidade = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Cidade"), QStringLiteral("cidade"), QStringLiteral("codcidade"),
                   QStringLiteral("nomecidade"),
                   QStringLiteral("select codcidade, nomecidade, uf, codigomunicipio, exterior, regiao from cidade "
                                  "order by codcidade")),
        // TFPesquisaCidade is the module's search window (TFPesquisaModulo) under this title.
        janelas(QStringLiteral("cidade"), QStringLiteral("Pesquisa Cidade"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroCidade(*this, m, p); }));
    // The payment method data module (TDMForma_Pagamento) is this declaration.
    m_forma = std::make_unique<cadastro::ModuloCadastro>(
        c,
        declaracao(QStringLiteral("Forma de Pagamento"), QStringLiteral("formapagamento"), QStringLiteral("codformapagamento"),
                   QStringLiteral("descricao"),
                   QStringLiteral("select codformapagamento, descricao, intervalo, parcelas, baixarlimite, vendasemcadastro, "
                                  "vendacomimpedimento, contasreceber, cheque, cartao, tef, contasapagar, cartaopos, "
                                  "tipotratamento, nomepagamentonfce from formapagamento order by codformapagamento")),
        // TFPesquisaForma_Pagamento is the module's search window (TFPesquisaModulo) under this title.
        janelas(QStringLiteral("forma"), QStringLiteral("Pesquisa Forma de Pagamento"),
                [this](cadastro::ModuloCadastro& m, QWidget* p) { return new TFCadastroForma_Pagamento(*this, m, p); }));
    // A new method is described for the NFC-e by the operator.
    m_forma->AoNovo = [](cadastro::ConsultaCadastro& t) {
        // The description starts out empty on a new record. The combo for it is marked as
        // required, so the operator has to pick one instead of keeping a preset value.
        t.FieldByName(QStringLiteral("nomepagamentonfce")).SetValue(QString());
    };
    // The edited table and the search query are separate data sets, so each gets its own captions.
    // Entries are matched by column name, and their order here does not have to follow the select.
    cadastro::Rotular(m_forma->Tabela(), {{QStringLiteral("codformapagamento"), QStringLiteral("Código")},
                                          {QStringLiteral("descricao"), QStringLiteral("Descrição Geral")},
                                          {QStringLiteral("nomepagamentonfce"), QStringLiteral("Descrição NF-e / NFC-e")}});
    cadastro::Rotular(m_forma->Pesquisa(),
                      {{QStringLiteral("codformapagamento"), QStringLiteral("Código")},
                       {QStringLiteral("descricao"), QStringLiteral("Descrição Geral")},
                       {QStringLiteral("intervalo"), QStringLiteral("Intervalo")},
                       {QStringLiteral("parcelas"), QStringLiteral("Parcelas")},
                       {QStringLiteral("baixarlimite"), QStringLiteral("Baixar Limite")},
                       {QStringLiteral("vendasemcadastro"), QStringLiteral("Venda S/ Cadastro")},
                       {QStringLiteral("vendacomimpedimento"), QStringLiteral("Venda C/ Impedimento")},
                       {QStringLiteral("contasreceber"), QStringLiteral("Gerar Contas a Receber")},
                       {QStringLiteral("cheque"), QStringLiteral("Cheque")},
                       {QStringLiteral("cartao"), QStringLiteral("Cartão")},
                       {QStringLiteral("tef"), QStringLiteral("TEF")},
                       {QStringLiteral("contasapagar"), QStringLiteral("Gerar Conta a Pagar")},
                       {QStringLiteral("cartaopos"), QStringLiteral("P.O.S")},
                       {QStringLiteral("tipotratamento"), QStringLiteral("Tipo de Tratamento")},
                       {QStringLiteral("nomepagamentonfce"), QStringLiteral(" Descrição NF-e / NFC-e")}});
    // These captions are for the search query, which also has nomecidade and uf from the joined
    // city. The table itself gets its own shorter list below.
    const std::vector<std::pair<QString, QString>> rotulosBanco{
        {QStringLiteral("codbanco"), QStringLiteral("Código")},
        {QStringLiteral("nomebanco"), QStringLiteral("Nome Banco")},
        {QStringLiteral("agencia"), QStringLiteral("Num. Agência")},
        {QStringLiteral("telefone"), QStringLiteral("Telefone")},
        {QStringLiteral("endereco"), QStringLiteral("Logradouro")},
        {QStringLiteral("bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("numero"), QStringLiteral("Número")},
        {QStringLiteral("complemento"), QStringLiteral("Complemento")},
        {QStringLiteral("cep"), QStringLiteral("CEP")},
        {QStringLiteral("codcidade"), QStringLiteral("Cód. Cidade")},
        {QStringLiteral("numbanco"), QStringLiteral("Número do Banco")},
        {QStringLiteral("digbanco"), QStringLiteral("Digito Banco")},
        {QStringLiteral("nomeagencia"), QStringLiteral("Nome Agência")},
        {QStringLiteral("digagencia"), QStringLiteral("Digito Agência")},
        {QStringLiteral("numconta"), QStringLiteral("Número Conta")},
        {QStringLiteral("digconta"), QStringLiteral("Digito Conta")},
        {QStringLiteral("nossonumero"), QStringLiteral("Nosso Número")},
        {QStringLiteral("tipoboleto"), QStringLiteral("Tipo Boleto")},
        {QStringLiteral("carteira"), QStringLiteral("Carteira")},
        {QStringLiteral("variacaomodalidade"), QStringLiteral("Variação")},
        {QStringLiteral("cedenteconvenio"), QStringLiteral("Convênio")},
        {QStringLiteral("seqremessa"), QStringLiteral("Sequência Remessa")},
        {QStringLiteral("nomecidade"), QStringLiteral("Cidade")},
        {QStringLiteral("uf"), QStringLiteral("UF")}};
    cadastro::Rotular(m_banco->Pesquisa(), rotulosBanco);
    cadastro::Rotular(m_banco->Tabela(), {{QStringLiteral("codbanco"), QStringLiteral("Código")},
                                          {QStringLiteral("nomebanco"), QStringLiteral("Nome Banco")},
                                          {QStringLiteral("agencia"), QStringLiteral("Num. Agência")}});
    // Both city data sets have the same columns, so one list of captions serves them both.
    const std::vector<std::pair<QString, QString>> rotulosCidade{
        {QStringLiteral("codcidade"), QStringLiteral("Código")},      {QStringLiteral("nomecidade"), QStringLiteral("Cidade")},
        {QStringLiteral("uf"), QStringLiteral("UF")},                 {QStringLiteral("codigomunicipio"), QStringLiteral("Código IBGE")},
        {QStringLiteral("exterior"), QStringLiteral("Exterior")},     {QStringLiteral("regiao"), QStringLiteral("Região")}};
    cadastro::Rotular(m_cidade->Pesquisa(), rotulosCidade);
    cadastro::Rotular(m_cidade->Tabela(), rotulosCidade);
    // Joins name and state into one text for the city combos: "Campinas" with "SP" becomes
    // "Campinas - SP". The coalesce calls matter because in SQL joining a text with null gives
    // null, which would blank the whole entry when only the state is missing.
    m_cidades = std::make_unique<dados::Consulta>(c);
    m_cidades->SetSQL(QStringLiteral("select codcidade, cast(coalesce(nomecidade, '') || ' - ' || coalesce(uf, '') as "
                                     "varchar(43)) as nomecidade from cidade order by nomecidade, uf"));

    cadastro::Rotular(m_centro->Tabela(), {{QStringLiteral("codcentrocusto"), QStringLiteral("Código")},
                                 {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                 {QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro")}});
    cadastro::Rotular(m_centro->Pesquisa(), {{QStringLiteral("codcentrocusto"), QStringLiteral("Código")},
                                   {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                   {QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro")}});
    // The table has only the account codes, while the search query also has the joined
    // descriptions, so there the codes get captions of their own that tell them apart from the
    // names.
    cadastro::Rotular(m_lancamento->Tabela(), {{QStringLiteral("codlancamentopadrao"), QStringLiteral("Código")},
                                     {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                     {QStringLiteral("codplanocontadebito"), QStringLiteral("Conta Débito")},
                                     {QStringLiteral("codplanocontacredito"), QStringLiteral("Conta Crédito")}});
    cadastro::Rotular(m_lancamento->Pesquisa(), {{QStringLiteral("codlancamentopadrao"), QStringLiteral("Código")},
                                       {QStringLiteral("codplanocontadebito"), QStringLiteral("Cód. Plano Contas Débito")},
                                       {QStringLiteral("codplanocontacredito"), QStringLiteral("Cód. Plano Contas Crédito")},
                                       {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                       {QStringLiteral("contadebito"), QStringLiteral("Conta Débito")},
                                       {QStringLiteral("contacredito"), QStringLiteral("Conta Crédito")}});
    cadastro::Rotular(m_plano->Tabela(), {{QStringLiteral("codplanoconta"), QStringLiteral("Código")},
                                {QStringLiteral("descicao"), QStringLiteral("Descrição")},
                                {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                                {QStringLiteral("datacadastro"), QStringLiteral("Data Cad./Alter.")}});
    cadastro::Rotular(m_plano->Pesquisa(),
            {{QStringLiteral("codplanoconta"), QStringLiteral("Código")},
             {QStringLiteral("descicao"), QStringLiteral("Descrição")},
             {QStringLiteral("tipo"), QStringLiteral("Tipo")},
             {QStringLiteral("naturezaconta"), QStringLiteral("Natureza")},
             {QStringLiteral("tipoconta"), QStringLiteral("Tipo")},
             {QStringLiteral("nivelconta"), QStringLiteral("Nível")},
             {QStringLiteral("datacadastro"), QStringLiteral("Data Cadastro")},
             {QStringLiteral("cod_nat_cc"), QStringLiteral("C. NAT")},
             {QStringLiteral("ind_cta"), QStringLiteral("Indicador")},
             {QStringLiteral("cod_cta"), QStringLiteral("Conta Analítica")},
             {QStringLiteral("numeroplanocontacontabil"), QStringLiteral("Nº Plano Contas Contábil")},
             {QStringLiteral("influenciarelatoriofechamento"), QStringLiteral("Influência Rel. De Despesas")},
             {QStringLiteral("planoanual"), QStringLiteral("Anual")},
             {QStringLiteral("contarelacionada"), QStringLiteral("Conta Relacionada no Plano de Contas Referenciado da RFB")},
             {QStringLiteral("codcentrocusto"), QStringLiteral("Cód. Centro de Custo")},
             {QStringLiteral("codbanco"), QStringLiteral("Cód. Banco")},
             {QStringLiteral("codcontabanco"), QStringLiteral("Cód. Conta Bancária")},
             {QStringLiteral("codplanocontaambos"), QStringLiteral("Plano de Conta Ambos")},
             {QStringLiteral("influenciarelatoriogerencial"), QStringLiteral("Influência Rel. Gerencial")},
             {QStringLiteral("influenciarelatoriocaixa"), QStringLiteral("Influência Rel. Caixa")},
             {QStringLiteral("codplanocontaestorno"), QStringLiteral("Cód. Plano de Conta Estorno")},
             {QStringLiteral("tipodinheiro"), QStringLiteral("Tipo Dinheiro")}});

    // This query and the next two have no order by. Their sorting comes from the index fields that
    // AtualizarListas sets after opening them.
    m_contas->SetSQL(QStringLiteral("select codplanoconta, descicao from planoconta"));
    m_bancos->SetSQL(QStringLiteral("select codbanco, nomebanco from banco"));
    // One statement serves both cases: with 0 the first condition holds for each row and all
    // accounts are listed; with 5 only those of bank 5 are.
    m_contasBanco->SetSQL(QStringLiteral("select codconta, numeroconta from contabanco "
                                         "where cast(:codbanco as integer) = 0 or codbanco = cast(:codbanco as integer)"));
    // The parameter gets a value before AtualizarListas first opens the query, so the list starts
    // with the accounts of all banks.
    m_contasBanco->ParamByName(QStringLiteral("codbanco"), 0);
}

TCadastrosFinanceiros::~TCadastrosFinanceiros() = default;

int TCadastrosFinanceiros::PesquisaCentro_de_Custo(dados::Campo* campo) { return m_centro->PesquisaLookup(campo); }
int TCadastrosFinanceiros::PesquisaLancamento_Padrao(dados::Campo* campo) { return m_lancamento->PesquisaLookup(campo); }
// The shared lists are reloaded before the key is returned. Lupa sets the key on a combo right
// after this call, and the combo can show it only if the list has that row. The city and account
// searches do the same.
int TCadastrosFinanceiros::PesquisaBanco(dados::Campo* campo)
{
    const int k = m_banco->PesquisaLookup(campo);
    if (k > 0)
        AtualizarListas();
    return k;
}
int TCadastrosFinanceiros::PesquisaCidade(dados::Campo* campo)
{
    const int k = m_cidade->PesquisaLookup(campo);
    if (k > 0)
        AtualizarListas();
    return k;
}
// There is no combo field to start from, so null is passed. Any negative result is turned into 0,
// which gives callers a single value for nothing chosen.
int TCadastrosFinanceiros::PesquisaForma_Pagamento()
{
    const int k = m_forma->PesquisaLookup(nullptr);
    return k > 0 ? k : 0;
}
int TCadastrosFinanceiros::PesquisaPlano_de_Contas(dados::Campo* campo)
{
    const int k = m_plano->PesquisaLookup(campo);
    if (k > 0)
        AtualizarListas();
    return k;
}

// Brings the lists behind the lookup combos up to date. It runs each time a window is shown and
// after a successful bank, city or account search.
void TCadastrosFinanceiros::AtualizarListas()
{
    // One try covers the whole sequence: an error is logged and the steps after it are skipped,
    // but no exception reaches the window that is being shown.
    try {
        for (dados::Consulta* q : {m_contas.get(), m_bancos.get(), m_contasBanco.get(), m_cidades.get()}) {
            // The first call opens the queries and later ones refresh them, so no separate opening
            // step is needed after construction.
            if (q->Active())
                q->Refresh();
            else
                q->Open();
        }
        // Sorts each list by the column its combos display. The city query is not among them
        // because its SQL already orders by name and state.
        m_contas->SetIndexFieldNames(QStringLiteral("descicao"));
        m_bancos->SetIndexFieldNames(QStringLiteral("nomebanco"));
        m_contasBanco->SetIndexFieldNames(QStringLiteral("numeroconta"));
        // The cost centre and standard entry lists come from their modules rather than from a
        // query kept here; null means no particular field asks for them.
        m_centro->ListaLookup(nullptr);
        m_lancamento->ListaLookup(nullptr);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Plano de Contas"), QStringLiteral("planoconta"), QStringLiteral("Lista"),
                             e, 1);
    }
}

// Limits the bank account list to one bank, or lists all with 0. The list is shared, so the filter
// affects each combo that uses it and stays in force until the next call with another bank.
void TCadastrosFinanceiros::FiltraBanco(int codbanco)
{
    try {
        // The new parameter takes effect when the query runs again, so it is closed, given the
        // value and reopened. The index is then set once more to keep the accounts sorted by
        // number.
        m_contasBanco->Close();
        m_contasBanco->ParamByName(QStringLiteral("codbanco"), codbanco);
        m_contasBanco->Open();
        m_contasBanco->SetIndexFieldNames(QStringLiteral("numeroconta"));
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Conta"), QStringLiteral("contabanco"), QStringLiteral("FiltraBanco"),
                             e, 1);
    }
}

void InstalarCadastrosFinanceiros()
{
    // Puts a function into the main program's service table, so code there can ask for an account
    // without depending on these windows. The connection comes with each call, and nothing is
    // captured.
    shell::ServicosPrincipal().PesquisaPlanoContas = [](bd::Conexao& c, bool entrada) {
        // A complete set of registers is built for one search and destroyed on return. Only the
        // integer key leaves the function, so nothing refers to the object afterwards.
        TCadastrosFinanceiros r(c, QApplication::activeWindow());
        const int k = r.PesquisaPlano_de_Contas();
        // A cancelled search returns 0 before the type is looked up, so no message appears.
        if (k <= 0)
            return 0;
        try {
            // The box lists one kind only: an account of the other could not show in it.
            const auto q = c.executar(QStringLiteral("select tipo from planoconta where codplanoconta = :k"), {{QStringLiteral("k"), k}});
            // The search window lists accounts of each type, so the type is checked after the
            // choice. An account stored as 'A' is refused in both cases, because only 'E' or 'S'
            // is accepted. A key with no row ends in the same message.
            if (q.linhas() > 0 && q.valor(0, 0).toString() == QLatin1String(entrada ? "E" : "S"))
                return k;
            shell::ExibirMensagem(entrada ? QStringLiteral("Selecione Uma Conta de Entrada!")
                                          : QStringLiteral("Selecione Uma Conta de Saída!"));
        } catch (const std::exception& e) {
            shell::GravarLogErro(QStringLiteral("Plano de Contas"), QStringLiteral("planoconta"),
                                 QStringLiteral("PesquisaPlanoContas"), e, 1);
        }
        // Reached after a refused account or a logged error; the caller sees both as nothing
        // chosen.
        return 0;
    };
}

} // namespace mesalto::cadastro_financeiro
