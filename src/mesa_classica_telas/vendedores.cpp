/*
 * Shows a list of sellers and a modal form that edits one of them. The list fills a memory dataset
 * from the rows the rules layer returns and keeps those rows in m_lista, so that grid row i and
 * m_lista[i] describe the same employee. Editing goes through the replaceable Editar function, and
 * the list is then reloaded and placed on the employee whose code came back. The form loads its
 * fields from Funcionario when shown and writes them back on confirmation. Its check boxes are
 * held in a table of box, reader and writer, so loading and saving are plain loops over that
 * table.
 */
#include "mesa_classica_telas/vendedores.h"
#include "plataforma/erros/erro_operador.h"

#include "mesa_classica_telas/lista_dados.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {
using F = domain::TFuncionario;
// Expands to two lambdas with a comma between them, so one CAMPO(x) fills two places of a tuple:
// first the reader, then the writer of the same field. Naming the field once keeps a box from
// reading one field and writing another.
#define CAMPO(prop) [](const F& f) { return bool(f.prop); }, [](F& f, bool v) { f.prop = v; }
} // namespace

TFCadastroVendedorRapido::TFCadastroVendedorRapido(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent)
    : QDialog(parent), m_regras(c, p) {
    setWindowTitle(QStringLiteral("Cadastro Vendedor"));
    resize(640, 520);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    // The pattern also accepts an empty text, so these fields can be left blank. One validator,
    // owned by the dialog, serves user, password and hours.
    const auto digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    // Qt's default tab order follows the order of creation, so creating name, user and password in
    // this sequence is what makes Tab walk through them from left to right.
    m_nome = new QLineEdit(this);
    m_usuario = new QLineEdit(this);
    m_usuario->setValidator(digitos);
    m_usuario->setMaxLength(20);
    m_senha = new QLineEdit(this);
    m_senha->setValidator(digitos);
    m_senha->setEchoMode(QLineEdit::Password);
    // Preparar() empties this field at each load, so the hint is what the operator sees until
    // something is typed.
    m_senha->setPlaceholderText(QStringLiteral("(mantém a atual)"));
    topo->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 0);
    topo->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Senha"), this), 0, 2);
    topo->addWidget(m_nome, 1, 0);
    topo->addWidget(m_usuario, 1, 1);
    topo->addWidget(m_senha, 1, 2);
    topo->setColumnStretch(0, 2);
    auto* abas = new QTabWidget(this);
    // Builds one titled box of options on a tab and registers every check box in m_caixas. The tab
    // must already have a layout, because the finished group is added to aba->layout(); that is
    // why each setLayout below comes before the first call for its tab.
    const auto grupo = [&](QWidget* aba, const QString& titulo,
                           const QList<std::tuple<QString, std::function<bool(const F&)>, std::function<void(F&, bool)>>>& itens) {
        auto* g = new QGroupBox(titulo, aba);
        auto* gl = new QGridLayout(g);
        int i = 0;
        for (const auto& [legenda, ler, gravar] : itens) {
            auto* cb = new QCheckBox(legenda, g);
            // Three boxes to a row: the fifth item has i = 4 and lands in row 1, column 1.
            gl->addWidget(cb, i / 3, i % 3);
            // This entry is all that ties a box to its employee field. Preparar() and Confirmar()
            // walk the list, so a new permission needs just one more item in a grupo() call.
            m_caixas.push_back({cb, ler, gravar});
            ++i;
        }
        aba->layout()->addWidget(g);
    };
    auto* geral = new QWidget(abas);
    geral->setLayout(new QVBoxLayout);
    grupo(geral, QStringLiteral(" Permissões App "),
          {{QStringLiteral("Mesa"), CAMPO(App_mesa)}, {QStringLiteral("Entrega"), CAMPO(App_entrega)},
           {QStringLiteral("Balcão"), CAMPO(App_balcao)}, {QStringLiteral("Ativo"), CAMPO(App_ativo)},
           {QStringLiteral("Ingresso"), CAMPO(App_ingresso)}, {QStringLiteral("Ficha"), CAMPO(App_ficha)}});
    // With an empty title the group box has no heading.
    grupo(geral, QString(), {{QStringLiteral("Inativo"), CAMPO(Inativo)}, {QStringLiteral("Entregador"), CAMPO(Entregador)},
                             {QStringLiteral("Administrador"), CAMPO(Administrador)}});
    auto* perm = new QWidget(abas);
    perm->setLayout(new QVBoxLayout);
    grupo(perm, QStringLiteral(" Cancelamento "),
          {{QStringLiteral("Produto"), CAMPO(rest_cancelamentoproduto)},
           {QStringLiteral("Mesa"), CAMPO(rest_cancelamentomesa)},
           {QStringLiteral("Entrega / Balcão"), CAMPO(rest_cancelamentoentrega)}});
    grupo(perm, QStringLiteral(" Relatórios "),
          {{QStringLiteral("Fechamento"), CAMPO(rest_rel_fechamento)}, {QStringLiteral("Entrega"), CAMPO(rest_rel_entrega)},
           {QStringLiteral("Curva ABC"), CAMPO(rest_rel_curvaabc)},
           {QStringLiteral("Ajuste Forma Pagamento"), CAMPO(rest_rel_ajusteformapagamento)},
           {QStringLiteral("Produtos"), CAMPO(rest_rel_produtos)}, {QStringLiteral("Mensalista"), CAMPO(rest_rel_mensalista)},
           {QStringLiteral("Zerar Comissão"), CAMPO(rest_permitir_zerarcomissao)}});
    auto* rel = new QWidget(abas);
    rel->setLayout(new QVBoxLayout);
    // The hours field is not a check box, so it stays out of m_caixas; Preparar() and Confirmar()
    // handle it by name. It is added before the group below and therefore sits above it.
    m_horas = new QLineEdit(rel);
    m_horas->setValidator(digitos);
    rel->layout()->addWidget(new QLabel(QStringLiteral("Intervalo Máximo (Em horas)"), rel));
    rel->layout()->addWidget(m_horas);
    grupo(rel, QString(),
          {{QStringLiteral("Lista Mesas"), CAMPO(rest_rel_fechamento_listamesa)},
           {QStringLiteral("Lista Entrega / Balcão"), CAMPO(rest_rel_fechamento_listaentrega)},
           {QStringLiteral("Totalizadores"), CAMPO(rest_rel_fechamento_totalizadores)},
           {QStringLiteral("Totalizadores por Pagamento"), CAMPO(rest_rel_fechamento_totalizadoresporpagamento)},
           {QStringLiteral("Pagamento Por Tipo"), CAMPO(rest_rel_fechamento_pagamentoportipo)},
           {QStringLiteral("Movimento Caixa"), CAMPO(rest_rel_fechamento_movimentocaixa)},
           {QStringLiteral("Comissão de Garçom"), CAMPO(rest_rel_fechamento_comissao)},
           {QStringLiteral("Venda Por Vendedor"), CAMPO(rest_rel_fechamento_vendaporvendedor)},
           {QStringLiteral("Produtos"), CAMPO(rest_rel_fechamento_produtos)},
           {QStringLiteral("Cancelamentos"), CAMPO(rest_rel_fechamento_cancelamentos)},
           {QStringLiteral("Produtos Cancelados"), CAMPO(rest_rel_fechamento_produtocancelado)},
           {QStringLiteral("Pagamento Detalhado"), CAMPO(rest_rel_fechamento_pagamentodetalhado)},
           {QStringLiteral("Pedido Com Comissão Zerada"), CAMPO(rest_rel_fechamento_comissaozerada)},
           {QStringLiteral("Descontos e Acréscimos"), CAMPO(rest_rel_fechamento_descontoacrescimo)}});
    // The stretch has to come after the last group of each tab: it takes up the spare height and
    // keeps the groups together at the top. The casts hold because all three tabs were given a
    // QVBoxLayout above.
    static_cast<QVBoxLayout*>(rel->layout())->addStretch();
    static_cast<QVBoxLayout*>(geral->layout())->addStretch();
    static_cast<QVBoxLayout*>(perm->layout())->addStretch();
    abas->addTab(geral, QStringLiteral("Geral"));
    abas->addTab(perm, QStringLiteral("Permissões 01"));
    abas->addTab(rel, QStringLiteral("Relatório Fechamento"));
    auto* barra = new QHBoxLayout;
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them. Switching it off means the form is confirmed on purpose.
    confirmar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    connect(confirmar, &QPushButton::clicked, this, &TFCadastroVendedorRapido::Confirmar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addStretch();
    barra->addWidget(confirmar);
    barra->addWidget(cancelar);
    l->addLayout(topo);
    l->addWidget(abas, 1);
    l->addLayout(barra);
}

// Looks a box up by its visible text and returns the first match in order of creation, or null
// when there is none. Some captions occur in more than one group: "Mesa" gives the App_mesa box,
// since the application permissions are registered before the cancellation ones.
QCheckBox* TFCadastroVendedorRapido::Caixa(const QString& legenda) const {
    for (const auto& c : m_caixas)
        if (c.caixa->text() == legenda)
            return c.caixa;
    return nullptr;
}

// Copies the employee into the controls. A caller that wants to edit someone sets Funcionario
// beforehand; otherwise the record for code 0 is loaded, the code the list also uses for "Novo".
// Confirmar() dereferences Funcionario, so this must have run first.
void TFCadastroVendedorRapido::Preparar() {
    if (!Funcionario)
        Funcionario = m_regras.Carregar(0);
    const auto& f = *Funcionario;
    m_nome->setText(f.Nome);
    m_usuario->setText(f.Usuario);
    m_senha->clear();  // the stored password is never shown
    m_horas->setText(QString::number(f.rest_rel_fechamento_horas_maximo_intervalo));
    for (const auto& c : m_caixas)
        c.caixa->setChecked(c.ler(f));
    // With the name selected and focused, typing replaces it at once.
    m_nome->selectAll();
    m_nome->setFocus();
}

// Filling happens on show and not in the constructor because the caller sets Funcionario between
// the two.
void TFCadastroVendedorRapido::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Preparar();
}

// Moves the controls into the employee and hands it to the rules. The object is changed before the
// rules decide, so after a refusal it holds what was typed while the dialog stays open for another
// try. The password travels as a separate argument and is not written to the employee here.
void TFCadastroVendedorRapido::Confirmar() {
    auto& f = *Funcionario;
    f.Nome = m_nome->text();
    f.Usuario = m_usuario->text();
    f.rest_rel_fechamento_horas_maximo_intervalo = mesa::TCadastroVendedorRapido::LerHoras(m_horas->text());
    for (const auto& c : m_caixas)
        c.gravar(f, c.caixa->isChecked());
    // Filled by the rules to tell which field they refused; it is read only after a refusal.
    mesa::TCadastroVendedorRapido::TCampo campo;
    if (m_regras.Confirmar(f, m_senha->text(), campo)) {
        accept();
        return;
    }
    // Any refused field other than user or password falls back to the name. The chosen field is
    // emptied and focused, so the operator retypes it from scratch.
    QLineEdit* e = campo == mesa::TCadastroVendedorRapido::TCampo::Usuario ? m_usuario
                   : campo == mesa::TCadastroVendedorRapido::TCampo::Senha ? m_senha
                                                                           : m_nome;
    e->clear();
    e->setFocus();
}

TFListaVendedorRapido::TFListaVendedorRapido(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent)
    : QDialog(parent), m_c(c), m_p(p) {
    setWindowTitle(QStringLiteral("Lista Vendedor"));
    resize(900, 480);
    auto* l = new QVBoxLayout(this);
    using dados::TipoCampo;
    // The column order is a contract with AppendRecord in Atualizar(), which passes its values by
    // position. The yes/no columns are text because they receive "Sim" or "Não".
    CriarLista(m_dsLista, {{QStringLiteral("codfuncionario"), TipoCampo::Inteiro32, QStringLiteral("Cód Funcionário")},
                           {QStringLiteral("codvendedor"), TipoCampo::Inteiro32, QStringLiteral("Cód. Vendedor")},
                           {QStringLiteral("nome"), TipoCampo::Texto, QStringLiteral("Nome")},
                           {QStringLiteral("usuario"), TipoCampo::Texto, QStringLiteral("Usuário")},
                           {QStringLiteral("appmesa"), TipoCampo::Texto, QStringLiteral("App Mesa")},
                           {QStringLiteral("appentrega"), TipoCampo::Texto, QStringLiteral("App Entrega")},
                           {QStringLiteral("appbalcao"), TipoCampo::Texto, QStringLiteral("App Balção")},
                           {QStringLiteral("appingresso"), TipoCampo::Texto, QStringLiteral("App Ingresso")},
                           {QStringLiteral("appficha"), TipoCampo::Texto, QStringLiteral("App Ficha")},
                           {QStringLiteral("appativo"), TipoCampo::Texto, QStringLiteral("App Ativo")},
                           {QStringLiteral("inativo"), TipoCampo::Texto, QStringLiteral("Inativo")}});
    m_grade = GradeDeLista(this, m_dsLista);
    // An employee the list points out: white on red.
    CoresPorLinha(m_grade, [this](int i) {
        // The bound check matters while Atualizar() runs: m_lista is replaced before the dataset
        // is emptied. If the list shrinks from 5 to 3, old rows 3 and 4 no longer have an entry
        // and get the default colours.
        return i < m_lista.size() && m_lista[i].Destacado() ? TCoresLinha{QColor(Qt::red), QColor(Qt::white)}
                                                            : TCoresLinha{};
    });
    EsticarColuna(m_grade, QStringLiteral("nome"));
    auto* barra = new QHBoxLayout;
    auto* novo = new QPushButton(QStringLiteral("Novo"), this);
    auto* alterar = new QPushButton(QStringLiteral("Alterar"), this);
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    for (auto* b : {novo, alterar, sair}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();
    l->addWidget(m_grade, 1);
    l->addLayout(barra);
    // Code of the employee on the current row, or 0 when the grid has no current row. Since
    // editar(0) means a new employee, the callers below test for a value above 0; otherwise a
    // double click on an empty list would open a blank registration.
    const auto corrente = [this] {
        const int r = m_grade->currentIndex().row();
        return r >= 0 && r < m_lista.size() ? m_lista[r].CodFuncionario : 0;
    };
    connect(novo, &QPushButton::clicked, this, [this] { editar(0); });
    connect(alterar, &QPushButton::clicked, this, [this, corrente] {
        if (corrente() > 0)
            editar(corrente());
    });
    m_grade->_OnDblClick = [this, corrente] {
        if (corrente() > 0)
            editar(corrente());
    };
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // The employee is loaded before the dialog is shown, so Preparar() finds it set and does not
    // load code 0 over it. The code is read from the object after exec(), which lets the list look
    // for that employee whichever code was passed in.
    Editar = [this](int cod) {
        TFCadastroVendedorRapido f(m_c, m_p, this);
        f.Funcionario = mesa::TCadastroVendedorRapido(m_c, m_p).Carregar(cod);
        f.exec();
        return f.Funcionario ? f.Funcionario->Codfuncionario : cod;
    };
}

// Errors from loading or saving are shown as an operator message, and depois then still holds the
// code that was asked for. The reload lies outside the try block, so it follows a cancelled or
// failed edit as well as a saved one.
void TFListaVendedorRapido::editar(int cod) {
    int depois = cod;
    try {
        depois = Editar(cod);
    } catch (const std::exception& e) {
        m_p.Mensagem(erros::TextoErroOperador(e));
    }
    Atualizar(depois);
}

// Reloads the sellers and moves to the one with the given code, or to the last row when the code
// is not found. With codes 4, 7 and 9, asking for 7 gives alvo = 1 and record 2, while -1 leaves
// alvo = 2 and goes to record 3. If a code occurs twice, the later row wins because the loop runs
// on to the end.
void TFListaVendedorRapido::Atualizar(int ACodFuncionario) {
    m_lista = mesa::ListarVendedoresRapido(m_c);
    const auto sim = [](bool v) { return v ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    int alvo = m_lista.size() - 1;
    m_dsLista.DisableControls();
    m_dsLista.EmptyDataSet();
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& v = m_lista[i];
        m_dsLista.AppendRecord({v.CodFuncionario, v.CodVendedor, v.Nome, v.Usuario, sim(v.AppMesa), sim(v.AppEntrega),
                                sim(v.AppBalcao), sim(v.AppIngresso), sim(v.AppFicha), sim(v.AppAtivo), sim(v.Inativo)});
        if (v.CodFuncionario == ACodFuncionario)
            alvo = i;
    }
    m_dsLista.EnableControls();
    // Record numbers start at 1 and alvo at 0, hence the + 1. An empty list leaves alvo at -1 and
    // no record is selected.
    if (alvo >= 0)
        m_dsLista.SetRecNo(alvo + 1);
}

void TFListaVendedorRapido::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Atualizar();
}

// F5 remembers the employee's code and not the row number, so the selection follows the person
// even if the reload changes the order. The code is read from m_lista before Atualizar() replaces
// it; with no current row, -1 leads to the last one.
void TFListaVendedorRapido::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        const int r = m_grade->currentIndex().row();
        Atualizar(r >= 0 && r < m_lista.size() ? m_lista[r].CodFuncionario : -1);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::mesa_classica_telas
