/*
 * Runs the classic delivery screens around the entry forms: a service menu, a customer search for
 * phone orders, two order lists, a customer's delivery history and the products of one delivery.
 * Apart from the menu, a window binds its grid to a query of a rules object, and the window copies
 * filters in and shows results while that object does the work. The two lists share a base that
 * creates the grid and fields, and the derived constructors lay them out. Keys pass through the
 * dialogs' eventFilter first, and the lists and the history load their rows in showEvent.
 */
#include "entrega_classica_telas/listas.h"

#include "controles/grid/db_grid.h"
#include "entrega_classica_telas/comum.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::entrega_classica_telas {

using comum::Rotulo;

namespace {

bool ehEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The screen's keys: each clicks its button.
bool clicar(QKeyEvent* k, std::initializer_list<std::pair<int, QPushButton*>> teclas) {
    // The first pair with the pressed key wins. click() does nothing on a disabled button, yet the
    // key still counts as handled, so it doesn't fall through to the focused control.
    for (const auto& [tecla, botao] : teclas)
        if (k->key() == tecla) {
            botao->click();
            return true;
        }
    return false;
}

// Gives each radio button its index in opcoes as its id, so idClicked hands the handlers a number
// they turn into an enum or a status. The order of opcoes is therefore part of the meaning: with
// Nome, Endereço, Telefone, a click on Telefone sends 2. setChecked doesn't emit idClicked, so the
// starting tick triggers no search.
QButtonGroup* radios(QGroupBox* caixa, const QStringList& opcoes, int marcado, bool horizontal = true) {
    auto* g = new QButtonGroup(caixa);
    QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(caixa)) : new QVBoxLayout(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], caixa);
        r->setFocusPolicy(Qt::NoFocus);
        g->addButton(r, i);
        l->addWidget(r);
        if (i == marcado)
            r->setChecked(true);
    }
    return g;
}

// In a QDialog Enter presses an auto-default button, so that is switched off to leave Enter to the
// search fields. With Qt::NoFocus a mouse click also leaves the cursor in the field being typed
// in.
QPushButton* botao(const QString& t, QWidget* pai) {
    auto* b = new QPushButton(t, pai);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(34);
    return b;
}

void negrito(QLabel* l, bool b) {
    QFont f = l->font();
    f.setBold(b);
    l->setFont(f);
}

// Two-digit day and month match the 99/99/9999 mask of the date fields: 5 March 2024 becomes
// 05/03/2024.
QString hoje() { return Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// ---------------------------------------------------------------- service menu

TFSelecionaTipoPedido::TFSelecionaTipoPedido(entrega::TDMEntrega& ADM, QWidget* APai) : QDialog(APai), FDM(ADM) {
    setObjectName(QStringLiteral("FSelecionaTipoPedido"));
    setWindowTitle(QStringLiteral("Menu Atendimento"));
    auto* l = new QHBoxLayout(this);
    btBalcao = new QPushButton(QStringLiteral("F2 - Balcão"), this);
    btEntrega = new QPushButton(QStringLiteral("F3 - Entrega"), this);
    for (auto* b : {btBalcao, btEntrega}) {
        b->setAutoDefault(false);
        b->setMinimumSize(180, 90);
        QFont f = b->font();
        f.setBold(true);
        f.setPixelSize(18);
        b->setFont(f);
        l->addWidget(b);
    }
    connect(btBalcao, &QPushButton::clicked, this, [this] { FDM.AbrirListaEntrega(true, false); });
    connect(btEntrega, &QPushButton::clicked, this, [this] { FDM.AbrirTeleEntrega(); });
    comum::FiltrarTeclas(this);
    // The dialog filters itself as well, so a key delivered to it directly, with no child holding
    // the focus, takes the same path as one typed in a child.
    installEventFilter(this);
}

// F2 and F3 click the buttons, so mouse and keyboard share one handler. Neither closes the menu:
// when the opened screen returns, the operator is back here, and Esc leaves.
bool TFSelecionaTipoPedido::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F2) {
            btBalcao->click();
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            btEntrega->click();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFSelecionaTipoPedido::Executar(entrega::TDMEntrega& ADM) {
    TFSelecionaTipoPedido f(ADM);
    f.exec();
}

// ---------------------------------------------------------------- phone orders

TFTeleEntrega::TFTeleEntrega(entrega::TDMEntrega& ADM, QWidget* APai) : QDialog(APai), FRegras(ADM) {
    setObjectName(QStringLiteral("FTeleEntrega"));
    setWindowTitle(QStringLiteral("Entrega"));
    // Opens the rules before the grid and the panel read their query; MostrarCliente() already
    // runs at the end of this constructor.
    FRegras.Abrir();
    auto* col = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* gbBusca = new QGroupBox(QStringLiteral(" Buscar Cliente por "), this);
    // The ids are cast straight to TBuscaClienteTele in MudarBusca(), so the options must keep the
    // order of that enum; rgOrdem below has the same tie to TOrdemClienteTele. The starting tick
    // on index 2 goes with the "Telefone" caption set below.
    rgBusca = radios(gbBusca, {QStringLiteral("Nome"), QStringLiteral("Endereço"), QStringLiteral("Telefone"),
                               QStringLiteral("Celular")},
                     2);
    auto* gbOrdem = new QGroupBox(QStringLiteral(" Ordenação "), this);
    rgOrdem = radios(gbOrdem, {QStringLiteral("Código Cliente"), QStringLiteral("Nome"), QStringLiteral("Telefone")}, 2);
    topo->addWidget(gbBusca);
    topo->addWidget(gbOrdem);
    topo->addStretch();
    col->addLayout(topo);
    auto* busca = new QHBoxLayout;
    lbPesquisa = Rotulo(QStringLiteral("Telefone"), this);
    lbPesquisa->setObjectName(QStringLiteral("lbPesquisa"));
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setPlaceholderText(QStringLiteral("PESQUISAR"));
    QFont fe = edPesquisa->font();
    fe.setPixelSize(18);
    edPesquisa->setFont(fe);
    lbDica = new QLabel(QStringLiteral("Ex.: 1832221234"), this);
    lbDica->setStyleSheet(QStringLiteral("color: #555555;"));
    busca->addWidget(lbPesquisa);
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(lbDica);
    col->addLayout(busca);

    auto* meio = new QHBoxLayout;
    Grade = new controles::TDBGridC(this);
    Grade->setObjectName(QStringLiteral("dbgClientes"));
    Grade->SetDataSource(&FRegras.QListaClientes);
    // Sets the columns and their widths, 260 pixels for the name and 120 for the others. It runs
    // now and again after a model reset, so a reload doesn't leave the grid with other columns.
    const auto colunas = [this] {
        comum::Colunas(Grade, {{QStringLiteral("codcliente"), QStringLiteral("Código")},
                               {QStringLiteral("razaosocialnome"), QStringLiteral("Nome")},
                               {QStringLiteral("telefone"), QStringLiteral("Telefone")},
                               {QStringLiteral("celular"), QStringLiteral("Celular")}});
        for (int i = 0; i < Grade->Colunas(); ++i)
            Grade->setColumnWidth(i, Grade->CampoDaColuna(i) == QLatin1String("razaosocialnome") ? 260 : 120);
        comum::PedirLarguraDasColunas(Grade);
    };
    colunas();
    connect(Grade->model(), &QAbstractItemModel::modelReset, this, colunas);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    MenuGrade = new QMenu(this);
    // The panel is refreshed by hand after the rules act, since the deleted customer may be the
    // one it shows.
    MenuGrade->addAction(QStringLiteral("Deletar Cliente"), this, [this] {
        FRegras.DeletarCliente();
        MostrarCliente();
    });
    // For a scroll area Qt gives the click in viewport coordinates, so the point is mapped through
    // the viewport; mapping it through the grid would shift the menu by the header and frame.
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(Grade->viewport()->mapToGlobal(p)); });
    meio->addWidget(Grade, 3);
    auto* gbCliente = new QGroupBox(QStringLiteral(" Cliente Selecionado "), this);
    auto* lc = new QGridLayout(gbCliente);
    const QStringList rotulos = {QStringLiteral("Nome"),     QStringLiteral("Telefone"), QStringLiteral("Endereço"),
                                 QStringLiteral("Número"),   QStringLiteral("Complemento"), QStringLiteral("Bairro"),
                                 QStringLiteral("Cidade")};
    // Pairs with rotulos by index, so the loop can create a value label and store it in its
    // member. Both lists have seven entries and must grow together: an extra caption would index
    // past the end of this list, an extra member would stay unset.
    QList<QLabel**> valores = {&lbNome, &lbTelefone, &lbEndereco, &lbNumero, &lbComplemento, &lbBairro, &lbCidade};
    for (int i = 0; i < rotulos.size(); ++i) {
        lc->addWidget(Rotulo(rotulos[i], gbCliente), i, 0, Qt::AlignTop);
        *valores[i] = new QLabel(gbCliente);
        (*valores[i])->setWordWrap(true);
        lc->addWidget(*valores[i], i, 1);
    }
    lc->setRowStretch(rotulos.size(), 1);
    lc->setColumnStretch(1, 1);
    gbCliente->setMinimumWidth(300);
    meio->addWidget(gbCliente, 2);
    col->addLayout(meio, 1);

    auto* botoes = new QHBoxLayout;
    btNova = botao(QStringLiteral("F2 - Nova Entrega"), this);
    btNovo = botao(QStringLiteral("F4 - Cliente Novo"), this);
    btEntregas = botao(QStringLiteral("F5 - Entrega Cliente"), this);
    btAlterar = botao(QStringLiteral("F6 - Alterar Cliente"), this);
    btTodas = botao(QStringLiteral("F7 - Todas Entregas"), this);
    btSair = botao(QStringLiteral("ESC - Sair"), this);
    for (auto* b : {btNova, btNovo, btEntregas, btAlterar, btTodas, btSair})
        botoes->addWidget(b);
    col->addLayout(botoes);

    connect(rgBusca, &QButtonGroup::idClicked, this, &TFTeleEntrega::MudarBusca);
    connect(rgOrdem, &QButtonGroup::idClicked, this, [this](int i) {
        FRegras.DefinirOrdem(static_cast<entrega::TOrdemClienteTele>(i));
        MostrarCliente();
    });
    // textEdited fires for the user's changes and not for clear() or setText(), so emptying the
    // field from code starts no search.
    connect(edPesquisa, &QLineEdit::textEdited, this, &TFTeleEntrega::pesquisar);
    connect(btNova, &QPushButton::clicked, this, [this] {
        FRegras.NovaEntrega();
        MostrarCliente();
    });
    connect(btNovo, &QPushButton::clicked, this, [this] {
        FRegras.ClienteNovo(edPesquisa->text());
        MostrarCliente();
    });
    connect(btEntregas, &QPushButton::clicked, this, [this] { FRegras.EntregaCliente(); });
    connect(btAlterar, &QPushButton::clicked, this, [this] {
        FRegras.AlterarCliente();
        MostrarCliente();
    });
    connect(btTodas, &QPushButton::clicked, this, [this] {
        edPesquisa->clear();
        FRegras.TodasEntregas();
    });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // Moving the cursor in the grid or reloading the query refreshes the panel through these two
    // signals, so it follows the current customer.
    connect(&FRegras.QListaClientes, &dados::ConjuntoDados::cursorMoveu, this, &TFTeleEntrega::MostrarCliente);
    connect(&FRegras.QListaClientes, &dados::ConjuntoDados::dadosMudaram, this, &TFTeleEntrega::MostrarCliente);
    comum::FiltrarTeclas(this);
    installEventFilter(this);
    MostrarCliente();
    resize(1000, 620);
}

void TFTeleEntrega::Executar(entrega::TDMEntrega& ADM) {
    TFTeleEntrega f(ADM);
    f.exec();
}

void TFTeleEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edPesquisa->setFocus();
}

// Switches what the field searches for. The sort order can change with the mode, so the radio
// button is read back from the rules; setChecked sends no idClicked, so DefinirOrdem() isn't
// called again. The old text is dropped because it belonged to the other kind of search.
void TFTeleEntrega::MudarBusca(int AModo) {
    FRegras.DefinirModo(static_cast<entrega::TBuscaClienteTele>(AModo));
    lbPesquisa->setText(FRegras.Rotulo());
    if (auto* b = rgOrdem->button(int(FRegras.Ordem())))
        b->setChecked(true);
    edPesquisa->clear();
    edPesquisa->setFocus();
    MostrarCliente();
}

// Serves typed text and the Backspace path of eventFilter(). The rules search first; then, in the
// two phone modes, their formatted text replaces what was typed, with the cursor at the end for
// the next digit. In the name and address modes the field stays as typed.
void TFTeleEntrega::pesquisar(const QString& t) {
    if (FFormatando)
        return;
    FRegras.Buscar(t);
    const auto m = FRegras.Modo();
    if (m == entrega::TBuscaClienteTele::Telefone || m == entrega::TBuscaClienteTele::Celular) {
        FFormatando = true;
        edPesquisa->setText(FRegras.TextoFormatado());
        edPesquisa->setCursorPosition(int(edPesquisa->text().size()));
        FFormatando = false;
    }
    MostrarCliente();
}

// Copies the current customer into the labels. With a closed or empty query the lambda v returns
// empty strings, so the panel is blanked and no field is read without a row.
void TFTeleEntrega::MostrarCliente() {
    auto& q = FRegras.QListaClientes;
    const bool tem = q.Active() && !q.IsEmpty();
    const auto v = [&](const char* c) { return tem ? q.FieldByName(QLatin1String(c)).AsString() : QString(); };
    lbNome->setText(v("razaosocialnome"));
    lbTelefone->setText(v("telefone"));
    lbEndereco->setText(v("endereco"));
    lbNumero->setText(v("numero"));
    lbComplemento->setText(v("complemento"));
    lbBairro->setText(v("bairro"));
    const QString cidade = v("nomecidade");
    // The state is shown just with a city: "Santos" and "SP" give "Santos - SP", while a missing
    // city hides the state too, so no lone dash appears.
    lbCidade->setText(cidade.isEmpty() ? QString() : cidade + QStringLiteral(" - ") + v("uf"));
}

// The screen's function keys and Esc are tried first, whichever control has the focus. The rules
// after them apply to the search field alone; other keys go on to their control.
bool TFTeleEntrega::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (clicar(k, {{Qt::Key_F2, btNova}, {Qt::Key_F4, btNovo}, {Qt::Key_F5, btEntregas}, {Qt::Key_F6, btAlterar},
                   {Qt::Key_F7, btTodas}, {Qt::Key_Escape, btSair}}))
        return true;
    if (o == edPesquisa) {
        if (ehEnter(k)) {
            FRegras.Enter(edPesquisa->text());
            MostrarCliente();
            return true;
        }
        if (k->key() == Qt::Key_Backspace && (FRegras.Modo() == entrega::TBuscaClienteTele::Telefone ||
                                             FRegras.Modo() == entrega::TBuscaClienteTele::Celular)) {
            // The edit shows the formatted number: one typed digit goes.
            QString d = FRegras.TextoDigitado();
            // Works on the typed digits and not on the shown text: a separator deleted from the
            // shown text would just come back at the next formatting. From 18322 it searches for
            // 1832; chop() on an empty string does nothing.
            d.chop(1);
            pesquisar(d);
            return true;
        }
        // Drops printable characters the current mode doesn't accept. Arrows, Home and the like
        // carry no text, so they pass and still move the cursor.
        if (!k->text().isEmpty() && k->text()[0].isPrint() && !FRegras.AceitaTecla(k->text()[0]))
            return true;
        if (k->key() == Qt::Key_Down) {
            Grade->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- list base

TFListaBase::TFListaBase(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, bool ANova, QWidget* APai)
    : QDialog(APai), FRegras(ADM, APerguntas, ANova) {
    // The base creates these widgets and the derived constructor places them. Until then they are
    // children of the dialog without a layout, so a new derived list has to add them to one.
    Grade = new controles::TDBGridC(this);
    Grade->setObjectName(QStringLiteral("dbgEntregas"));
    Grade->SetDataSource(&FRegras.Lista());
    // The columns are set again after a model reset and then measured, so the widths belong to the
    // new column set.
    const auto colunas = [this] {
        comum::Colunas(Grade, {{QStringLiteral("codigo"), QStringLiteral("Código")},
                               {QStringLiteral("razaosocialnome"), QStringLiteral("Cliente")},
                               {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                               {QStringLiteral("totalprodutos"), QStringLiteral("Produtos")},
                               {QStringLiteral("taxatotalgeral"), QStringLiteral("Total")},
                               {QStringLiteral("status"), QStringLiteral("Status")},
                               {QStringLiteral("data"), QStringLiteral("Data")},
                               {QStringLiteral("hora"), QStringLiteral("Hora")},
                               {QStringLiteral("tempo_permanecido"), QStringLiteral("Tempo")},
                               {QStringLiteral("ENTREGADOR"), QStringLiteral("Entregador")}});
        larguras();
    };
    colunas();
    connect(Grade->model(), &QAbstractItemModel::modelReset, this, colunas);
    // The rows arrive after the reset, their money format after the rows.
    connect(Grade->model(), &QAbstractItemModel::rowsInserted, this, [this] { larguras(); });
    comum::PintarPorStatus(Grade);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edInicio = new QLineEdit(this);
    edInicio->setObjectName(QStringLiteral("edInicio"));
    edFim = new QLineEdit(this);
    edFim->setObjectName(QStringLiteral("edFim"));
    for (auto* e : {edInicio, edFim}) {
        // A field left blank under this mask reads as "//", the separators alone; Pesquisar()
        // tests for that.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(110);
    }
    lbCodigo = new QLabel(ANova ? QStringLiteral("Código Entrega") : QStringLiteral("Código Pedido"), this);
    lbNome = new QLabel(QStringLiteral("Nome Cliente"), this);
    lbInicio = new QLabel(QStringLiteral("Início"), this);
    lbFim = new QLabel(QStringLiteral("Fim"), this);
}

// Builds the status filter and ties it to the search: picking an option stores the matching status
// in the rules and queries at once. rgStatus is created here, so a derived list has to call this
// to have the filter.
QGroupBox* TFListaBase::grupoStatus() {
    auto* gb = new QGroupBox(QStringLiteral(" Status "), this);
    rgStatus = radios(gb, {QStringLiteral("Todas"), QStringLiteral("Canceladas"), QStringLiteral("Fechadas"),
                           QStringLiteral("Abertas")},
                      0);
    connect(rgStatus, &QButtonGroup::idClicked, this, [this](int i) {
        FRegras.Status = entrega::StatusDaOpcao(i);
        Pesquisar();
    });
    return gb;
}

// The colours come from comum::CorStatus by the singular status name, for instance "Aberta" for
// the label "Abertas", so a colour changed there changes here too.
QWidget* TFListaBase::legenda() {
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    lgAbertas = new QLabel(QStringLiteral("Abertas"), w);
    lgFechadas = new QLabel(QStringLiteral("Fechadas"), w);
    lgCanceladas = new QLabel(QStringLiteral("Canceladas"), w);
    const QList<QPair<QLabel*, QString>> cores = {
        {lgAbertas, QStringLiteral("Aberta")}, {lgFechadas, QStringLiteral("Fechada")}, {lgCanceladas, QStringLiteral("Cancelada")}};
    for (const auto& [lb, st] : cores) {
        lb->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(comum::CorStatus(st).name()));
        l->addWidget(lb);
    }
    l->addStretch();
    return w;
}

// While the user types, these two fields go to the rules' Localizar functions and not through
// Pesquisar(), so a keystroke doesn't send the date fields to the rules.
void TFListaBase::ligarBuscas() {
    connect(edCodigo, &QLineEdit::textEdited, this, [this](const QString& t) { FRegras.LocalizarCodigo(t); });
    connect(edNome, &QLineEdit::textEdited, this, [this](const QString& t) { FRegras.LocalizarNome(t); });
}

// Hands the dates to the rules, queries and measures the columns again. A blank masked field reads
// "//" and is passed as an empty string; "05/03/2024" goes as it stands. Status, type and times
// aren't read here: their own handlers have to store them in the rules before this runs.
void TFListaBase::Pesquisar() {
    FRegras.DataInicial = edInicio->text().trimmed() == QLatin1String("//") ? QString() : edInicio->text();
    FRegras.DataFinal = edFim->text().trimmed() == QLatin1String("//") ? QString() : edFim->text();
    FRegras.Pesquisar();
    larguras();
}

// In the bold of the status painting; the customer's column takes what the
// grid has over, so the columns fill it and none reads cut at its edge.
void TFListaBase::larguras() {
    // Bold text is wider than regular text, so measuring without Negrito could give columns too
    // narrow for the painted rows.
    const controles::TLargurasPeloConteudoC medida{.Negrito = true, .Elastica = QStringLiteral("razaosocialnome")};
    Grade->LargurasPeloConteudo(medida);
    // Measures once more when control is back in the event loop, after work that was still queued
    // at the first call. With Grade as the context object, Qt drops the call if the grid is
    // destroyed first.
    QTimer::singleShot(0, Grade, [this, medida] { Grade->LargurasPeloConteudo(medida); });
}

// ---------------------------------------------------------------- older list

TFListaEntrega::TFListaEntrega(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, bool ABalcao, QWidget* APai)
    : TFListaBase(ADM, APerguntas, false, APai) {
    setObjectName(QStringLiteral("FListaEntrega"));
    setWindowTitle(QStringLiteral("Lista de balcao/entregas"));
    // Tells the rules which kind of order to start with; the type radio below is ticked to match,
    // 1 for counter and 2 for delivery.
    FRegras.Abrir(ABalcao);
    auto* col = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    auto* gbIntervalo = new QGroupBox(QStringLiteral(" Intervalo "), this);
    auto* li = new QGridLayout(gbIntervalo);
    edHoraInicio = new QLineEdit(this);
    edHoraInicio->setObjectName(QStringLiteral("edHoraInicio"));
    edHoraFim = new QLineEdit(this);
    edHoraFim->setObjectName(QStringLiteral("edHoraFim"));
    for (auto* e : {edHoraInicio, edHoraFim}) {
        e->setInputMask(QStringLiteral("99:99;_"));
        e->setMaximumWidth(60);
    }
    li->addWidget(lbInicio, 0, 0);
    li->addWidget(edInicio, 1, 0);
    li->addWidget(edHoraInicio, 1, 1);
    li->addWidget(lbFim, 0, 2);
    li->addWidget(edFim, 1, 2);
    li->addWidget(edHoraFim, 1, 3);
    filtros->addWidget(gbIntervalo);
    filtros->addWidget(grupoStatus());
    auto* gbTipo = new QGroupBox(QStringLiteral(" Tipo "), this);
    rgTipo = radios(gbTipo, {QStringLiteral("Todas"), QStringLiteral("Balcao"), QStringLiteral("Entrega")}, ABalcao ? 1 : 2);
    connect(rgTipo, &QButtonGroup::idClicked, this, [this](int i) {
        FRegras.Tipo = entrega::TipoDaOpcao(i);
        Pesquisar();
    });
    filtros->addWidget(gbTipo);
    btPesquisar = botao(QStringLiteral("Pesquisar"), this);
    filtros->addWidget(btPesquisar);
    filtros->addStretch();
    col->addLayout(filtros);
    auto* buscas = new QGridLayout;
    buscas->addWidget(lbCodigo, 0, 0);
    buscas->addWidget(edCodigo, 1, 0);
    buscas->addWidget(lbNome, 0, 1);
    buscas->addWidget(edNome, 1, 1);
    buscas->setColumnStretch(1, 1);
    col->addLayout(buscas);
    col->addWidget(Grade, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(legenda());
    btNovo = botao(QStringLiteral("F2 - Novo"), this);
    btFicha = botao(QStringLiteral("F3 - Ficha"), this);
    rodape->addWidget(btNovo);
    rodape->addWidget(btFicha);
    col->addLayout(rodape);
    btNovo->setVisible(ABalcao);
    btFicha->setVisible(ABalcao);

    // Closing, reopening, cancelling and changing an order live in this menu, since the older list
    // has no buttons for them. The entries go straight to the rules, which leaves this window no
    // order state of its own.
    MenuGrade = new QMenu(this);
    MenuGrade->addAction(QStringLiteral("Fechar"), this, [this] { FRegras.Fechar(); });
    MenuGrade->addAction(QStringLiteral("Reabrir"), this, [this] { FRegras.Reabrir(); });
    MenuGrade->addAction(QStringLiteral("Cancelar"), this, [this] { FRegras.Cancelar(); });
    MenuGrade->addAction(QStringLiteral("Alterar"), this, [this] { FRegras.Alterar(); });
    auto* re = MenuGrade->addMenu(QStringLiteral("Reimprimir"));
    re->addAction(QStringLiteral("Guia Pedido"), this, [this] { FRegras.GuiaPedido(); });
    re->addAction(QStringLiteral("Produtos Producao"), this, [this] { FRegras.ProdutosProducao(); });
    auto* en = MenuGrade->addMenu(QStringLiteral("Entregador"));
    en->addAction(QStringLiteral("Informar Entregador"), this, [this] { FRegras.InformarEntregador(); });
    en->addAction(QStringLiteral("Remover Entregador"), this, [this] { FRegras.RemoverEntregador(); });
    auto* li2 = MenuGrade->addMenu(QStringLiteral("Liberação"));
    li2->addAction(QStringLiteral("Liberar Entrega/Balcão P/ Importar No PDV Novamente"), this, [this] { FRegras.Liberar(); });
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(Grade->viewport()->mapToGlobal(p)); });

    connect(btPesquisar, &QPushButton::clicked, this, &TFListaEntrega::Pesquisar);
    connect(btNovo, &QPushButton::clicked, this, [this] { FRegras.Novo(); });
    connect(btFicha, &QPushButton::clicked, this, [this] { FRegras.Ficha(); });
    ligarBuscas();
    edCodigo->clear();
    edNome->clear();
    // Both dates start at today, so the first search, run by showEvent(), covers the current day.
    edInicio->setText(hoje());
    edFim->setText(hoje());
    comum::FiltrarTeclas(this);
    installEventFilter(this);
    resize(1040, 640);
}

void TFListaEntrega::Executar(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, bool ABalcao) {
    TFListaEntrega f(ADM, APerguntas, ABalcao);
    f.exec();
}

// Pesquisar() copies the dates but not the times, so the times are stored in the rules first; then
// the list is loaded and the cursor is put in the code field.
void TFListaEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FRegras.HoraInicial = edHoraInicio->text();
    FRegras.HoraFinal = edHoraFim->text();
    Pesquisar();
    edCodigo->setFocus();
}

bool TFListaEntrega::eventFilter(QObject* o, QEvent* e) {
    // Code and name are alternative searches: entering one clears the other and makes its own
    // caption bold. The focus events aren't consumed, so the fields still get their normal
    // handling.
    if (e->type() == QEvent::FocusIn && (o == edCodigo || o == edNome)) {
        (o == edCodigo ? edNome : edCodigo)->clear();
        negrito(lbCodigo, o == edCodigo);
        negrito(lbNome, o == edNome);
    } else if (e->type() == QEvent::FocusOut && (o == edHoraInicio || o == edHoraFim)) {
        FRegras.HoraInicial = edHoraInicio->text();
        FRegras.HoraFinal = edHoraFim->text();
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F2) {
        FRegras.Novo();
        return true;
    }
    if (k->key() == Qt::Key_F3) {
        FRegras.Ficha();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- delivery list

namespace {

// Wraps a caption, which the base made as a child of the dialog, in a raised frame. The frame
// becomes its parent and so deletes it.
QFrame* painelRotulo(QLabel* l, QWidget* pai) {
    auto* f = new QFrame(pai);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(l);
    l->setParent(f);
    return f;
}

// Shows which field has the focus: its caption sinks in and turns bold lime on black. The label
// gets a style of its own because the frame's sheet sets just the background. Empty style sheets
// bring back the normal look.
void destacarPainel(QFrame* f, QLabel* l, bool ativo) {
    f->setFrameShadow(ativo ? QFrame::Sunken : QFrame::Raised);
    f->setStyleSheet(ativo ? QStringLiteral("QFrame { background: black; }") : QString());
    f->setAutoFillBackground(ativo);
    l->setStyleSheet(ativo ? QStringLiteral("color: lime; background: black;") : QString());
    negrito(l, ativo);
}

} // namespace

TFListaEntregaNova::TFListaEntregaNova(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, QWidget* APai)
    : TFListaBase(ADM, APerguntas, true, APai) {
    setObjectName(QStringLiteral("FListaEntregaNova"));
    setWindowTitle(QStringLiteral("Lista entrega"));
    // Opens the rules in their newer mode, in step with the true passed to the base, which also
    // turns the code caption into "Código Entrega".
    FRegras.AbrirNova();
    auto* col = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    pnInicio = painelRotulo(lbInicio, this);
    pnFim = painelRotulo(lbFim, this);
    pnCodigo = painelRotulo(lbCodigo, this);
    pnNome = painelRotulo(lbNome, this);
    auto* g = new QGridLayout;
    g->addWidget(pnInicio, 0, 0);
    g->addWidget(edInicio, 1, 0);
    g->addWidget(pnFim, 0, 1);
    g->addWidget(edFim, 1, 1);
    g->addWidget(pnCodigo, 0, 2);
    g->addWidget(edCodigo, 1, 2);
    g->addWidget(pnNome, 0, 3);
    g->addWidget(edNome, 1, 3);
    g->setColumnStretch(3, 1);
    filtros->addLayout(g, 1);
    filtros->addWidget(grupoStatus());
    btPesquisar = botao(QStringLiteral("Pesquisar"), this);
    filtros->addWidget(btPesquisar);
    col->addLayout(filtros);
    col->addWidget(Grade, 1);
    col->addWidget(legenda());
    auto* botoes = new QHBoxLayout;
    btFechar = botao(QStringLiteral("F - Fechar"), this);
    btCancelar = botao(QStringLiteral("C - Cancelar"), this);
    btReabrir = botao(QStringLiteral("R - Reabrir"), this);
    btAlterar = botao(QStringLiteral("A - Alterar"), this);
    btReimprimir = botao(QStringLiteral("i - Reimprimir"), this);
    btSair = botao(QStringLiteral("Esc - Sair"), this);
    for (auto* b : {btFechar, btCancelar, btReabrir, btAlterar, btReimprimir, btSair})
        botoes->addWidget(b);
    col->addLayout(botoes);
    connect(btPesquisar, &QPushButton::clicked, this, &TFListaEntregaNova::Pesquisar);
    connect(btFechar, &QPushButton::clicked, this, [this] { FRegras.Fechar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { FRegras.Cancelar(); });
    connect(btReabrir, &QPushButton::clicked, this, [this] { FRegras.Reabrir(); });
    connect(btAlterar, &QPushButton::clicked, this, [this] { FRegras.Alterar(); });
    connect(btReimprimir, &QPushButton::clicked, this, [this] { FRegras.Reimprimir(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    ligarBuscas();
    edCodigo->clear();
    edNome->clear();
    // Unlike the older list, the dates start blank, so the first search hands the rules empty
    // strings for both instead of today.
    edInicio->clear();
    edFim->clear();
    comum::FiltrarTeclas(this);
    installEventFilter(this);
    resize(1040, 640);
}

void TFListaEntregaNova::Executar(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas) {
    TFListaEntregaNova f(ADM, APerguntas);
    f.exec();
}

void TFListaEntregaNova::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Pesquisar();
    edCodigo->setFocus();
}

bool TFListaEntregaNova::eventFilter(QObject* o, QEvent* e) {
    // Ties a field to its frame and caption, so one loop can light up the right panel for the four
    // of them.
    const QList<QPair<QLineEdit*, QPair<QFrame*, QLabel*>>> paineis = {{edInicio, {pnInicio, lbInicio}},
                                                                         {edFim, {pnFim, lbFim}},
                                                                         {edCodigo, {pnCodigo, lbCodigo}},
                                                                         {edNome, {pnNome, lbNome}}};
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        for (const auto& [ed, p] : paineis)
            if (o == ed)
                destacarPainel(p.first, p.second, e->type() == QEvent::FocusIn);
        // As in the older list, entering code or name empties the other, so Enter acts on a single
        // search.
        if (e->type() == QEvent::FocusIn && (o == edCodigo || o == edNome))
            (o == edCodigo ? edNome : edCodigo)->clear();
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool emBusca = o == edCodigo || o == edNome;
    // Enter in a search field asks the rules to change the order typed there, by code or by name.
    // Blank text, spaces included, starts nothing, but the key is still consumed so the dialog
    // doesn't see it. The focus then returns to the same field for the next search.
    if (emBusca && ehEnter(k)) {
        auto* ed = static_cast<QLineEdit*>(o);
        if (!ed->text().trimmed().isEmpty()) {
            if (ed == edCodigo)
                FRegras.AlterarPorCodigo(ed->text());
            else
                FRegras.AlterarPorNome(ed->text());
        }
        ed->setFocus();
        return true;
    }
    // Letters typed in code or name are text, so the shortcuts must not run there: an F would
    // close an order instead of starting a name. Ctrl and Alt combinations are let through too, or
    // Ctrl+C would cancel an order. Esc in a search field isn't lost: QLineEdit ignores it, so it
    // reaches the dialog, which filters itself, and clicks btSair.
    if (emBusca || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QDialog::eventFilter(o, e);
    if (clicar(k, {{Qt::Key_F, btFechar}, {Qt::Key_C, btCancelar}, {Qt::Key_R, btReabrir}, {Qt::Key_A, btAlterar},
                   {Qt::Key_I, btReimprimir}, {Qt::Key_Escape, btSair}}))
        return true;
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- history

TFVisualizaEntregas::TFVisualizaEntregas(entrega::TDMEntrega& ADM, int ACodCliente, QWidget* APai)
    : QDialog(APai), FRegras(ADM, ACodCliente) {
    setObjectName(QStringLiteral("FVisualizaEntregas"));
    setWindowTitle(QStringLiteral("Visualizar Entregas"));
    auto* col = new QVBoxLayout(this);
    auto* gb = new QGroupBox(QStringLiteral("FILTRO"), this);
    // The order differs from the lists' status group: here "Todas" comes last, so the starting
    // tick is 3 and not 0.
    rgFiltro = radios(gb, {QStringLiteral("Abertas"), QStringLiteral("Canceladas"), QStringLiteral("Fechadas"),
                           QStringLiteral("Todas")},
                      3);
    connect(rgFiltro, &QButtonGroup::idClicked, this, [this](int i) {
        // Parallel to the captions by index: 0 gives "Aberta", 2 gives "Fechada", and 3 gives an
        // empty string, which names no status. value() also returns an empty string for an index
        // out of range, where [] would not.
        static const QStringList s = {QStringLiteral("Aberta"), QStringLiteral("Cancelada"), QStringLiteral("Fechada"),
                                      QString()};
        FRegras.Filtrar(s.value(i));
    });
    auto* topo = new QHBoxLayout;
    topo->addWidget(gb);
    topo->addStretch();
    col->addLayout(topo);
    Grade = new controles::TDBGridC(this);
    Grade->setObjectName(QStringLiteral("dbgEntregas"));
    Grade->SetDataSource(&FRegras.QEntregas);
    const auto colunas = [this] {
        comum::Colunas(Grade, {{QStringLiteral("codentrega"), QStringLiteral("Entrega")},
                               {QStringLiteral("razaosocialnome"), QStringLiteral("Nome")},
                               {QStringLiteral("sequenciadiariaentrega"), QStringLiteral("sequencia")},
                               {QStringLiteral("datahorasolicitacao"), QStringLiteral("Data/Hora Pedido")},
                               {QStringLiteral("codcliente"), QStringLiteral("codcliente")},
                               {QStringLiteral("totalprodutos"), QStringLiteral("Total Produtos")},
                               {QStringLiteral("taxaentrega"), QStringLiteral("Taxa Entrega")},
                               {QStringLiteral("taxatotalgeral"), QStringLiteral("Total Pedido")},
                               {QStringLiteral("observacoes"), QStringLiteral("Observações")},
                               {QStringLiteral("status"), QStringLiteral("Status")},
                               {QStringLiteral("formapagamento"), QStringLiteral("formapagamento")},
                               {QStringLiteral("pgto"), QStringLiteral("pgto")}});
        larguras();
    };
    colunas();
    connect(Grade->model(), &QAbstractItemModel::modelReset, this, colunas);
    // The rows arrive after the reset, their money format after the rows.
    connect(Grade->model(), &QAbstractItemModel::rowsInserted, this, [this] { larguras(); });
    comum::PintarPorStatus(Grade);
    Grade->_OnDblClick = [this] { ListarProdutos(); };
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    MenuGrade = new QMenu(this);
    MenuGrade->addAction(QStringLiteral("Cancela Entrega"), this, [this] { FRegras.Cancelar(); });
    MenuGrade->addAction(QStringLiteral("Alterar Entrega"), this, [this] { FRegras.Alterar(); });
    MenuGrade->addAction(QStringLiteral("Reabrir Entrega"), this, [this] { FRegras.Reabrir(); });
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(Grade->viewport()->mapToGlobal(p)); });
    col->addWidget(Grade, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(Rotulo(QStringLiteral("F2 - Lista Produtos da entrega"), this));
    rodape->addStretch();
    rodape->addWidget(Rotulo(QStringLiteral("ESC - Sair"), this));
    col->addLayout(rodape);
    comum::FiltrarTeclas(this);
    installEventFilter(this);
    resize(1040, 560);
}

// Every column as wide as its title and its rows' bold texts; the twelve together
// are wider than the window, so the grid scrolls sideways to them.
void TFVisualizaEntregas::larguras() {
    // Unlike TFListaBase::larguras(), this names no elastic column, so no column is asked to take
    // up spare width.
    const controles::TLargurasPeloConteudoC medida{.Negrito = true};
    Grade->LargurasPeloConteudo(medida);
    QTimer::singleShot(0, Grade, [this, medida] { Grade->LargurasPeloConteudo(medida); });
}

void TFVisualizaEntregas::Executar(entrega::TDMEntrega& ADM, int ACodCliente) {
    TFVisualizaEntregas f(ADM, ACodCliente);
    f.exec();
}

// Opens the rules when the window is shown, the counterpart of Fechou() in done(); the grid was
// bound to the query in the constructor and gets its columns again when the model resets.
void TFVisualizaEntregas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FRegras.Abrir();
    Grade->setFocus();
}

// accept(), reject() and closing by the title bar end in done(), so this one place tells the rules
// that the window is going. They are told before QDialog hides the window and ends exec().
void TFVisualizaEntregas::done(int r) {
    FRegras.Fechou();
    QDialog::done(r);
}

// A code of zero or less means there is no current delivery, and nothing opens. The product window
// borrows this window's rules, so it runs modally on the stack and is gone before they are.
void TFVisualizaEntregas::ListarProdutos() {
    const int cod = FRegras.CodAtual();
    if (cod <= 0)
        return;
    TFListaProdutoEntrega f(FRegras, cod, this);
    f.exec();
}

bool TFVisualizaEntregas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F2) {
            ListarProdutos();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TFListaProdutoEntrega::TFListaProdutoEntrega(entrega::TRegrasVisualizaEntregas& ARegras, int ACodEntrega, QWidget* APai)
    : QDialog(APai) {
    setObjectName(QStringLiteral("FListaProdutoEntrega"));
    setWindowTitle(QStringLiteral("Lista Produto Entrega"));
    // The products are opened before the grid is bound and measured, because the widths are taken
    // once here and not again on a reset. ARegras isn't stored, but the grid is bound to its
    // QProdutos, so the rules must outlive this dialog.
    ARegras.AbrirProdutos(ACodEntrega);
    auto* col = new QVBoxLayout(this);
    Grade = new controles::TDBGridC(this);
    Grade->setObjectName(QStringLiteral("dbgProdutos"));
    Grade->SetDataSource(&ARegras.QProdutos);
    comum::Colunas(Grade, {{QStringLiteral("codentrega"), QStringLiteral("Entrega")},
                           {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                           {QStringLiteral("codproduto"), QStringLiteral("Codigo Produto")},
                           {QStringLiteral("quantidade"), QStringLiteral("Quantidade")},
                           {QStringLiteral("valorunitario"), QStringLiteral("Valor Unitário")},
                           {QStringLiteral("valortotal"), QStringLiteral("Valor Total")},
                           {QStringLiteral("observacoes"), QStringLiteral("Observações")},
                           {QStringLiteral("impressao"), QStringLiteral("Impressão")},
                           {QStringLiteral("sequencia"), QStringLiteral("Sequência")},
                           {QStringLiteral("cancelado"), QStringLiteral("Cancelado")}});
    Grade->resizeColumnsToContents();
    comum::PedirLarguraDasColunas(Grade);
    col->addWidget(Grade, 1);
    col->addWidget(Rotulo(QStringLiteral("ESC - Sair"), this));
    comum::FiltrarTeclas(this);
    installEventFilter(this);
    resize(900, 420);
}

// Esc is the one key handled here; others go on to the grid, so its own navigation keeps working.
bool TFListaProdutoEntrega::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace mesalto::entrega_classica_telas
