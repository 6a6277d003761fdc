/*
 * Builds and drives two order-entry forms and a product search over one shared TDMEntrega, which
 * the caller owns and must keep alive while a form is open. Widgets hold just text: typing and
 * focus changes feed a rules object (FRegras), and mostrarItem and mostrarPedido copy the item and
 * the order back to the screen. Each eventFilter is the hub, committing a field when it loses the
 * focus and turning keys into actions, so moving the focus in code also runs rules. The forms
 * close through accept() once the rules agree, and the search returns a product code, with 0 for
 * none.
 */
#include "entrega_classica_telas/entrada.h"

#include "controles/foundation/texto.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "entrega/itens_entrega.h"
#include "entrega_classica_telas/comum.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::entrega_classica_telas {

using comum::Leitura;
using comum::Rotulo;

namespace {

void aviso(const QString& t) { shell::ExibirMensagem(t, shell::TTipoAlerta::TAPressioneESC); }

// Qt reports the main Enter key and the keypad one under different codes, so both are tested.
bool ehEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The order's observation is written as it leaves its field; longer than its
// column it is refused with the sentence, and the field keeps the text and
// the focus. Left for a window that opens over the form (the sentence's own
// box among them), nothing is said.
bool gravarObservacao(entrega::TDMEntrega& dm, QPlainTextEdit* memo, Qt::FocusReason motivo = Qt::OtherFocusReason) {
    QString m;
    if (entrega::GravarObservacoesEntrega(dm, memo->toPlainText(), m))
        return true;
    // Opening the message box takes the activation from the form, which sends the memo another
    // FocusOut. Without this test that event would try to save again and open a second box.
    // Callers that give no reason get OtherFocusReason, so a refusal on closing is always told.
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
        aviso(m);
        memo->setFocus();
    }
    return false;
}

// The observation's label says how much it takes.
QString rotuloObservacao(const char* rotulo) {
    // The limit is asked from the same module that writes the text, so the label follows it: for a
    // limit of 200 the label ends in "(até 200)".
    return QStringLiteral("%1 (até %2)").arg(QString::fromUtf8(rotulo)).arg(entrega::TamanhoObservacaoEntrega());
}

QString quantidade(double q) { return FormatFloat(QStringLiteral("0.00;- 0.00"), q); }
QString dinheiro(Currency v) { return FormatarNumero(v.paraDouble(), 2); }

// An item's observation is stored ending in a line break (and a ticked list
// of them holds several): a grid row shows it on its one line, the breaks
// as spaces, in the grid's own row colours.
class TObservacaoNaLinha : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The pair is replaced before the single characters, so that one Windows line break gives one
    // space, not two. "SEM SAL\r\nBEM PASSADO\r\n" becomes "SEM SAL BEM PASSADO " and the trim
    // drops the last space. The text is taken by value, so the stored observation keeps its
    // breaks.
    static QString UmaLinha(QString t) {
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return t.trimmed();
    }
    // Draws the whole cell itself and does not call the base paint, so anything the base would
    // add, such as a focus frame or an icon, does not appear here.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyleOptionViewItem opt(o);
        initStyleOption(&opt, i);
        const bool selecionada = opt.state & QStyle::State_Selected;
        p->save();
        // The highlight is taken from the Active colour group, so a selected row keeps the same
        // colour when the focus moves from the grid to a field.
        p->fillRect(opt.rect, selecionada ? opt.palette.color(QPalette::Active, QPalette::Highlight)
                                          : controles::TDBGridC::CorDaLinha(i.row()));
        p->setPen(selecionada ? QColor(Qt::white) : QColor(Qt::black));
        p->setFont(opt.font);
        p->drawText(opt.rect.adjusted(2, 0, -2, 0), int(Qt::AlignLeft | Qt::AlignVCenter),
                    UmaLinha(i.data(Qt::DisplayRole).toString()));
        p->restore();
    }
    // Measures the same one-line text that paint draws. The 10 spare pixels cover the 2 that paint
    // leaves free on each side.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return {o.fontMetrics.horizontalAdvance(UmaLinha(i.data(Qt::DisplayRole).toString())) + 10,
                QStyledItemDelegate::sizeHint(o, i).height()};
    }
};

// Item grid shared by both forms. larguraObs is the smallest observation width, counted in letters
// M. The grid belongs to pai, while dm is kept by reference in the lambdas below and must outlive
// the grid.
controles::TDBGridC* gradeItens(entrega::TDMEntrega& dm, QWidget* pai, int larguraObs) {
    auto* g = new controles::TDBGridC(pai);
    g->setObjectName(QStringLiteral("dbgItens"));
    g->SetDataSource(&dm.QListaProdutoEntrega);
    // The observation column is as wide as its characters ask, wider when an
    // item's observation is longer: a cell never cuts its text.
    auto* umaLinha = new TObservacaoNaLinha(g);
    // Sets all widths again from the current content. The general fit comes first because the
    // observation and description rules below override its result.
    const auto larguras = [g, larguraObs, umaLinha] {
        g->LargurasPeloConteudo();
        for (int i = 0; i < g->Colunas(); ++i)
            if (g->CampoDaColuna(i).compare(QLatin1String("observacoes"), Qt::CaseInsensitive) == 0) {
                g->setItemDelegateForColumn(i, umaLinha);
                const int linhas = controles::LarguraDoMaisLargo(g->font(), g->model()->rowCount(), [g, i](int r) {
                    return TObservacaoNaLinha::UmaLinha(g->model()->index(r, i).data(Qt::DisplayRole).toString());
                });
                // The larger of two widths wins. With larguraObs 9 and an M of 10 pixels the
                // minimum is 90; a longest observation of 140 pixels asks for 150, so the column
                // gets 150.
                g->setColumnWidth(i, std::max(g->fontMetrics().horizontalAdvance(QLatin1Char('M')) * larguraObs,
                                              linhas + 10));
            } else {
                // Column positions can change when the columns are rebuilt. Clearing the delegate
                // here keeps a column that now stands where the observation stood from being drawn
                // by it.
                g->setItemDelegateForColumn(i, nullptr);
                if (g->CampoDaColuna(i).compare(QLatin1String("descricao"), Qt::CaseInsensitive) == 0)
                    g->setColumnWidth(i, std::max(g->columnWidth(i), 220));
            }
    };
    // Runs once now and again after each model reset. It looks the value fields up anew each time
    // and skips one that is not in the list, then rebuilds the columns before measuring them.
    const auto colunas = [g, &dm, larguras] {
        for (const char* n : {"valorunitario", "valortotal"})
            if (auto* f = dm.QListaProdutoEntrega.FindField(QLatin1String(n)))
                f->SetCurrency(true);
        comum::Colunas(g, {{QStringLiteral("codproduto"), QStringLiteral("Código")},
                           {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                           {QStringLiteral("quantidade"), QStringLiteral("Qtd")},
                           {QStringLiteral("valorunitario"), QStringLiteral("Valor Unid.")},
                           {QStringLiteral("valortotal"), QStringLiteral("Total")},
                           {QStringLiteral("observacoes"), QStringLiteral("Observação")}});
        larguras();
    };
    colunas();
    // With the grid as context object the connection ends when the grid is destroyed, so the
    // lambda never runs on a dead pointer.
    QObject::connect(g->model(), &QAbstractItemModel::modelReset, g, colunas);
    // Rows read after the reset, or edited in place, may be wider.
    QObject::connect(g->model(), &QAbstractItemModel::rowsInserted, g, larguras);
    QObject::connect(g->model(), &QAbstractItemModel::dataChanged, g, larguras);
    // This policy makes the grid emit customContextMenuRequested, which both forms connect to
    // their own menu.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

// Sequence of the item under the grid's cursor, or 0 when the list is closed or empty. Callers
// pass the value on without testing it, so 0 has to keep meaning no item.
int sequenciaAtual(entrega::TDMEntrega& dm) {
    auto& q = dm.QListaProdutoEntrega;
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QStringLiteral("sequencia")).AsInteger()) : 0;
}

QString dataDoPedido(entrega::TDMEntrega& dm) {
    // In this format mm is the month and nn the minutes; writing mm after hh would not name the
    // minutes clearly.
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), dm.Campo(QStringLiteral("datahorasolicitacao")).toDateTime());
}

} // namespace

// ---------------------------------------------------------------- keyboard form

TFEntregaNova::TFEntregaNova(entrega::TDMEntrega& ADM, QWidget* APai) : QDialog(APai), FDM(ADM), FRegras(ADM) {
    setObjectName(QStringLiteral("FEntregaNova"));
    setWindowTitle(QStringLiteral("Entrega"));
    auto* col = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    lbCodigo = new QLabel(this);
    lbSequencia = new QLabel(this);
    lbData = new QLabel(this);
    lbCliente = new QLabel(this);
    for (auto* l : {lbCodigo, lbSequencia, lbData, lbCliente}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(15);
        l->setFont(f);
    }
    topo->addWidget(Rotulo(QStringLiteral("Código"), this), 0, 0);
    topo->addWidget(lbCodigo, 1, 0);
    topo->addWidget(Rotulo(QStringLiteral("Nº Diário"), this), 0, 1);
    topo->addWidget(lbSequencia, 1, 1);
    topo->addWidget(Rotulo(QStringLiteral("Data"), this), 0, 2);
    topo->addWidget(lbData, 1, 2);
    topo->addWidget(Rotulo(QStringLiteral("Cliente"), this), 0, 3);
    topo->addWidget(lbCliente, 1, 3);
    topo->setColumnStretch(3, 1);
    col->addLayout(topo);

    auto* linha = new QGridLayout;
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    cbDescricao = new controles::TDBLookupComboBoxC(this);
    cbDescricao->setObjectName(QStringLiteral("cbDescricao"));
    // The combo shows descricao but works by codproduto, so KeyValue() gives the product code that
    // eventFilter compares with the current product.
    cbDescricao->SetListSource(&FDM.QListaProduto);
    cbDescricao->SetKeyField(QStringLiteral("codproduto"));
    cbDescricao->SetListField(QStringLiteral("descricao"));
    cbDescricao->setMinimumWidth(260);
    btBuscar = new QPushButton(QStringLiteral("B - Buscar"), this);
    // Without a focus policy, a click on this button leaves the focus in the current field, so no
    // FocusOut rule runs before the search.
    btBuscar->setFocusPolicy(Qt::NoFocus);
    edQtd = new QLineEdit(this);
    edQtd->setObjectName(QStringLiteral("edQtd"));
    edQtd->setAlignment(Qt::AlignCenter);
    edUnit = Leitura(this, "edUnit");
    edTotal = Leitura(this, "edTotal");
    edUnit->setAlignment(Qt::AlignRight);
    edTotal->setAlignment(Qt::AlignRight);
    edObs = new QLineEdit(this);
    edObs->setObjectName(QStringLiteral("edObs"));
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Descrição"), QString(), QStringLiteral("Qtd"),
                                 QStringLiteral("Valor Unid."), QStringLiteral("Total"), QStringLiteral("Observação")};
    // Titles and fields are paired by index, so a field added here needs a title at the same
    // place. The empty title stands above the search button. The stretch columns below, 1 and 6,
    // are the description and the observation.
    const QList<QWidget*> campos = {edCodigo, cbDescricao, btBuscar, edQtd, edUnit, edTotal, edObs};
    for (int i = 0; i < campos.size(); ++i) {
        linha->addWidget(Rotulo(titulos[i], this), 0, i);
        linha->addWidget(campos[i], 1, i);
    }
    linha->setColumnStretch(1, 3);
    linha->setColumnStretch(6, 3);
    col->addLayout(linha);

    Grade = gradeItens(FDM, this, 9);
    MenuGrade = new QMenu(this);
    MenuGrade->addAction(QStringLiteral("Apagar"), this, &TFEntregaNova::Apagar);
    // For a scroll area the signal gives the point in viewport coordinates, so it is mapped from
    // the viewport and not from the grid. popup() returns at once and the chosen action runs
    // later.
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(Grade->viewport()->mapToGlobal(p)); });
    col->addWidget(Grade, 1);

    auto* rodape = new QGridLayout;
    rodape->addWidget(Rotulo(rotuloObservacao("Observações pedido"), this), 0, 0);
    mmObsPedido = new QPlainTextEdit(this);
    mmObsPedido->setObjectName(QStringLiteral("mmObsPedido"));
    mmObsPedido->setMaximumHeight(60);
    rodape->addWidget(mmObsPedido, 1, 0);
    rodape->addWidget(Rotulo(QStringLiteral("Produtos"), this), 0, 1);
    lbProdutos = new QLabel(this);
    lbProdutos->setObjectName(QStringLiteral("lbProdutos"));
    QFont ft = lbProdutos->font();
    ft.setBold(true);
    ft.setPixelSize(20);
    lbProdutos->setFont(ft);
    lbProdutos->setStyleSheet(QStringLiteral("color: #1F3A66;"));
    lbProdutos->setMinimumWidth(180);
    lbProdutos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(lbProdutos, 1, 1, Qt::AlignRight);
    rodape->setColumnStretch(0, 1);
    col->addLayout(rodape);
    auto* botoes = new QHBoxLayout;
    btFechar = new QPushButton(QStringLiteral("F - Fechar"), this);
    btSair = new QPushButton(QStringLiteral("ESC - Sair"), this);
    for (auto* b : {btFechar, btSair}) {
        // In a QDialog an auto-default button may be pressed by Enter. Here Enter walks through
        // the fields and launches the item, so the buttons must not take it.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(36);
    }
    botoes->addStretch();
    botoes->addWidget(btFechar);
    botoes->addWidget(btSair);
    col->addLayout(botoes);

    connect(btFechar, &QPushButton::clicked, this, &TFEntregaNova::Fechar);
    connect(btSair, &QPushButton::clicked, this, &TFEntregaNova::Sair);
    connect(btBuscar, &QPushButton::clicked, this, &TFEntregaNova::Buscar);
    // textEdited comes from the user's typing and not from setText, so the code written by Buscar
    // or by the description does not run CodigoMudou again.
    connect(edCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        FRegras.CodigoMudou(t);
        mostrarItem();
    });
    // Refreshes the total alone. Calling mostrarItem here would rewrite edQtd in its two-decimal
    // form under the user's cursor while the number is still being typed.
    connect(edQtd, &QLineEdit::textEdited, this, [this](const QString& t) {
        FRegras.QuantidadeMudou(t);
        edTotal->setText(FRegras.TextoTotal());
    });
    // setText moves the cursor to the end, so its position is saved and put back; otherwise a
    // correction in the middle of the text would jump after one letter.
    connect(edObs, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int p = edObs->cursorPosition();
        edObs->setText(t.toUpper());
        edObs->setCursorPosition(p);
    });
    // Enter moves on with focusNextChild, which follows this chain: code, description, quantity,
    // observation. Changing the order also changes the order in which the focus rules run.
    setTabOrder(edCodigo, cbDescricao);
    setTabOrder(cbDescricao, edQtd);
    setTabOrder(edQtd, edObs);
    comum::FiltrarTeclas(this);
    // The dialog filters its own events too, so a key that is delivered to the form itself gets
    // the same Esc, F and B handling.
    installEventFilter(this);
    mostrarPedido();
    resize(1000, 640);
}

// Blocks until the form closes and returns nothing, since the work is done on ADM itself. The form
// lives on the stack and takes its child widgets with it.
void TFEntregaNova::Executar(entrega::TDMEntrega& ADM) {
    TFEntregaNova f(ADM);
    f.edCodigo->clear();
    f.edObs->clear();
    f.setWindowState(Qt::WindowMaximized);
    f.exec();
}

void TFEntregaNova::mostrarPedido() {
    lbCodigo->setText(QString::number(FDM.CodEntrega()));
    const QString tipo = FDM.Campo(QStringLiteral("tipo")).toString();
    // The order's type picks the daily counter: exactly "ENTREGA" reads sequenciadiariaentrega,
    // and any other value, an empty one included, reads sequenciadiariabalcao.
    lbSequencia->setText(FDM.Campo(tipo == QLatin1String("ENTREGA") ? QStringLiteral("sequenciadiariaentrega")
                                                                     : QStringLiteral("sequenciadiariabalcao"))
                             .toString());
    lbData->setText(dataDoPedido(FDM));
    auto& cli = FDM.QClienteEntrega;
    lbCliente->setText(cli.Active() && !cli.IsEmpty() ? cli.FieldByName(QStringLiteral("razaosocialnome")).AsString()
                                                      : QString());
    lbProdutos->setText(FormatarMoeda(Currency::deTexto(FDM.Campo(QStringLiteral("totalprodutos")).toString())));
    // While the user is in the memo its text may not be saved yet, and a refresh from the record
    // would wipe it. It is reloaded at a refresh that finds the focus elsewhere.
    if (!mmObsPedido->hasFocus())
        mmObsPedido->setPlainText(FDM.Campo(QStringLiteral("observacoes")).toString());
}

// Copies the item from the rules to the screen. The code field is left alone because this also
// runs at each typed character of the code; callers that need it changed set edCodigo themselves.
void TFEntregaNova::mostrarItem() {
    FMostrando = true;
    const auto& p = FRegras.Produto();
    if (p.Achado())
        cbDescricao->SetKeyValue(p.CodProduto);
    else
        cbDescricao->setCurrentIndex(-1);
    edQtd->setText(quantidade(FRegras.Quantidade()));
    // Without a product the unit value is left blank, so that a missing product is not read as a
    // price of zero.
    edUnit->setText(p.Achado() ? dinheiro(FRegras.ValorUnitario()) : QString());
    edTotal->setText(FRegras.TextoTotal());
    FMostrando = false;
}

// The focus is set on each show, after the base class has handled the event, so typing starts in
// the code field.
void TFEntregaNova::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    raise();
    activateWindow();
    edCodigo->setFocus();
}

// Focus events are acted on first and then still passed on, so the widget gets them too. Key
// presses come after that, and returning true keeps the key from the widget and from QDialog.
bool TFEntregaNova::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == edQtd) {
        FRegras.EntrarQuantidade();
        mostrarItem();
        // Selecting is put off until the current event is done, because a mouse click that brings
        // the focus also places the cursor and would undo the selection. With edQtd as context the
        // call is dropped if the field is destroyed first.
        QTimer::singleShot(0, edQtd, &QLineEdit::selectAll);
    } else if (e->type() == QEvent::FocusOut && o == edQtd) {
        FRegras.SairQuantidade();
        mostrarItem();
    } else if (e->type() == QEvent::FocusOut && o == cbDescricao) {
        // Acts on leaving the combo, not on each change of its row. With product 12 loaded and 15
        // picked, Escolher(15) runs and the focus is sent to the quantity. With 12 still picked,
        // only the code text is put back. No selection reads as 0 and changes nothing.
        const int cod = cbDescricao->KeyValue().toInt();
        if (cod > 0 && cod != FRegras.Produto().CodProduto) {
            FRegras.Escolher(cod);
            edCodigo->setText(FRegras.TextoCodigo());
            mostrarItem();
            edQtd->setFocus();
        } else if (cod > 0) {
            edCodigo->setText(FRegras.TextoCodigo());
        }
    } else if (e->type() == QEvent::FocusOut && o == mmObsPedido) {
        // The cast is valid because the type was tested as FocusOut. The result is not needed
        // here: on refusal gravarObservacao has already dealt with the message and the focus.
        gravarObservacao(FDM, mmObsPedido, static_cast<QFocusEvent*>(e)->reason());
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    // In these widgets the letters F and B are text. The code and quantity fields are left out on
    // purpose of the test, so F and B act as commands there. The combo's inner widgets count as
    // the combo.
    const bool emTexto = w && (w == mmObsPedido || w == edObs || w == cbDescricao || cbDescricao->isAncestorOf(w));
    // The observation is the last field of the line, so Enter there launches the item instead of
    // moving on.
    if (o == edObs && ehEnter(k)) {
        Lancar();
        return true;
    }
    // Moving the focus sends FocusOut and FocusIn, so Enter runs the same description and quantity
    // rules above as Tab does.
    if (ehEnter(k) && (o == edCodigo || o == edQtd || o == cbDescricao)) {
        focusNextChild();
        return true;
    }
    if (o == Grade && (k->key() == Qt::Key_E || k->key() == Qt::Key_Delete)) {
        Apagar();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        // Inside a text widget Esc is swallowed without leaving. It returns true in both cases
        // because QDialog would otherwise reject() on Esc and skip the rules in Sair.
        if (!emTexto)
            Sair();
        return true;
    }
    // With a modifier held, such as Ctrl+F or Shift+B, the key is not a command and goes on to the
    // widget.
    if (!emTexto && k->modifiers() == Qt::NoModifier) {
        if (k->key() == Qt::Key_F) {
            Fechar();
            return true;
        }
        if (k->key() == Qt::Key_B) {
            Buscar();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFEntregaNova::Lancar() {
    QString m;
    if (!FRegras.Lancar(edObs->text(), m)) {
        // An empty message means the refusal has nothing to tell: the typed line and the focus
        // stay as they are.
        if (!m.isEmpty()) {
            aviso(m);
            edCodigo->setFocus();
        }
        return;
    }
    edObs->clear();
    edCodigo->clear();
    mostrarItem();
    // Must come after mostrarItem, which writes the quantity held by the rules into this field.
    // The next line then starts at 1.00.
    edQtd->setText(quantidade(1));
    mostrarPedido();
    edCodigo->setFocus();
}

void TFEntregaNova::Fechar() {
    // The close button takes no focus, so clicking it from the memo sends no FocusOut and the text
    // may still be unsaved. It is written here, and a refusal keeps the form open.
    if (!gravarObservacao(FDM, mmObsPedido))
        return;
    if (FRegras.Fechar())
        accept();
}

void TFEntregaNova::Sair() {
    if (FRegras.Sair())
        accept();
}

// On success the focus goes to the quantity, which runs EntrarQuantidade through eventFilter. On
// failure the item is redrawn from the rules and the code is emptied for a new attempt.
void TFEntregaNova::Buscar() {
    if (FRegras.Buscar()) {
        edCodigo->setText(FRegras.TextoCodigo());
        mostrarItem();
        edQtd->setFocus();
    } else {
        mostrarItem();
        edCodigo->clear();
        edCodigo->setFocus();
    }
}

void TFEntregaNova::Apagar() {
    // On an empty list the sequence passed is 0. The totals are read again whatever the user
    // answers.
    entrega::ApagarProdutoEntregaConfirmando(FDM, sequenciaAtual(FDM));
    mostrarPedido();
}

// ---------------------------------------------------------------- older form

TFEntrega::TFEntrega(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas, const mesa::TChavesBalanca& AChaves,
                     QWidget* APai)
    : QDialog(APai), FDM(ADM), FRegras(ADM, APerguntas, AChaves) {
    setObjectName(QStringLiteral("FEntrega"));
    // FRegras is built before this body runs, so Preparo is already there to decide the title and
    // which fields are visible or editable. The reference points into FRegras.
    const auto& prep = FRegras.Preparo;
    setWindowTitle(prep.Tipo);
    auto* col = new QVBoxLayout(this);

    auto* topo = new QGridLayout;
    edNumeroEntrega = new QLineEdit(this);
    edNumeroEntrega->setObjectName(QStringLiteral("edNumeroEntrega"));
    edNumeroBalcao = Leitura(this, "edNumeroBalcao");
    edCodigoPedido = Leitura(this, "edCodigoPedido");
    edData = Leitura(this, "edData");
    edStatus = Leitura(this, "edStatus");
    edNome = Leitura(this, "edNome");
    btCliente = new QPushButton(QStringLiteral("..."), this);
    btCliente->setObjectName(QStringLiteral("btCliente"));
    btCliente->setToolTip(QStringLiteral("Trocar o cliente"));
    btCliente->setFocusPolicy(Qt::NoFocus);
    ckPrecoApp = new QCheckBox(QStringLiteral("R$ APP"), this);
    ckPrecoApp->setFocusPolicy(Qt::NoFocus);
    auto* numero = new QHBoxLayout;
    numero->addWidget(edNumeroEntrega);
    numero->addWidget(edNumeroBalcao);
    numero->addWidget(edCodigoPedido);
    topo->addWidget(Rotulo(QStringLiteral("Número"), this), 0, 0);
    topo->addLayout(numero, 1, 0);
    topo->addWidget(Rotulo(QStringLiteral("Data"), this), 0, 1);
    topo->addWidget(edData, 1, 1);
    topo->addWidget(Rotulo(QStringLiteral("Status"), this), 0, 2);
    topo->addWidget(edStatus, 1, 2);
    topo->addWidget(Rotulo(QStringLiteral("Nome"), this), 0, 3);
    auto* nome = new QHBoxLayout;
    nome->addWidget(edNome, 1);
    nome->addWidget(btCliente);
    topo->addLayout(nome, 1, 3);
    topo->addWidget(ckPrecoApp, 1, 4);
    topo->setColumnStretch(3, 1);
    col->addLayout(topo);

    auto* linha = new QGridLayout;
    edCod = new QLineEdit(this);
    edCod->setObjectName(QStringLiteral("edCod"));
    edCodAlt = new QLineEdit(this);
    edCodAlt->setObjectName(QStringLiteral("edCodAlt"));
    cbDescricao = new controles::TDBLookupComboBoxC(this);
    cbDescricao->setObjectName(QStringLiteral("cbDescricao"));
    cbDescricao->SetListSource(&FDM.QListaProduto);
    cbDescricao->SetKeyField(QStringLiteral("codproduto"));
    cbDescricao->SetListField(QStringLiteral("descricao"));
    cbDescricao->setMinimumWidth(240);
    // ClickFocus keeps the combo out of the Tab and Enter path. eventFilter lifts this to
    // StrongFocus when the alternative code sends the user here, and restores it when the combo is
    // left.
    cbDescricao->setFocusPolicy(Qt::ClickFocus);
    edUn = Leitura(this, "edUn");
    edQtde = new QLineEdit(this);
    edQtde->setObjectName(QStringLiteral("edQtde"));
    edUnit = new QLineEdit(this);
    edUnit->setObjectName(QStringLiteral("edUnit"));
    edTotal = new QLineEdit(this);
    edTotal->setObjectName(QStringLiteral("edTotal"));
    for (auto* e : {edQtde, edUnit, edTotal})
        e->setAlignment(Qt::AlignRight);
    // Locked values stay visible but cannot be entered. eventFilter tests isReadOnly(), so
    // DefinirUnit and DefinirTotal are not called for them.
    if (!prep.ValoresEditaveis)
        for (auto* e : {edUnit, edTotal}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    const QStringList titulos = {QStringLiteral("Cód."),    QStringLiteral("Cód. Alt."), QStringLiteral("Descrição"),
                                 QStringLiteral("Un"),      QStringLiteral("Qtde."),     QStringLiteral("R$ Unit."),
                                 QStringLiteral("R$ Total")};
    const QList<QWidget*> campos = {edCod, edCodAlt, cbDescricao, edUn, edQtde, edUnit, edTotal};
    for (int i = 0; i < campos.size(); ++i) {
        linha->addWidget(Rotulo(titulos[i], this), 0, i);
        linha->addWidget(campos[i], 1, i);
    }
    linha->setColumnStretch(2, 4);
    btPesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    btObs = new QPushButton(QStringLiteral("Observações"), this);
    linha->addWidget(btPesquisa, 1, 7);
    linha->addWidget(Rotulo(QStringLiteral("Observações do Produto"), this), 2, 0, 1, 3);
    mmProduto = new QPlainTextEdit(this);
    mmProduto->setObjectName(QStringLiteral("mmProduto"));
    mmProduto->setMaximumHeight(54);
    linha->addWidget(mmProduto, 3, 0, 1, 6);
    linha->addWidget(btObs, 3, 6);
    btGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btCancelarItem = new QPushButton(QStringLiteral("Cancelar"), this);
    linha->addWidget(btGravar, 3, 7);
    linha->addWidget(btCancelarItem, 2, 7);
    col->addLayout(linha);

    auto* acoes = new QHBoxLayout;
    btInserir = new QPushButton(QStringLiteral("Inserir"), this);
    btApagar = new QPushButton(QStringLiteral("Apagar"), this);
    acoes->addWidget(btInserir);
    acoes->addWidget(btApagar);
    acoes->addStretch();
    col->addLayout(acoes);

    Grade = gradeItens(FDM, this, 19);
    MenuGrade = new QMenu(this);
    MenuGrade->addAction(QStringLiteral("Alterar"), this, &TFEntrega::AlterarItem);
    MenuGrade->addAction(QStringLiteral("Visualizar Entregas Cliente"), this, [this] {
        FDM.AbrirVisualizarEntregasCliente();
        mostrarPedido();
    });
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(Grade->viewport()->mapToGlobal(p)); });
    col->addWidget(Grade, 1);

    auto* rodape = new QGridLayout;
    mmObsPedido = new QPlainTextEdit(this);
    mmObsPedido->setObjectName(QStringLiteral("mmObsPedido"));
    mmObsPedido->setMaximumHeight(54);
    edProdutos = Leitura(this, "edProdutos");
    edTaxa = new QLineEdit(this);
    edTaxa->setObjectName(QStringLiteral("edTaxa"));
    edTotalPedido = Leitura(this, "edTotalPedido");
    for (auto* e : {edProdutos, edTaxa, edTotalPedido})
        e->setAlignment(Qt::AlignRight);
    rodape->addWidget(Rotulo(rotuloObservacao("Observações"), this), 0, 0);
    rodape->addWidget(mmObsPedido, 1, 0);
    rodape->addWidget(Rotulo(QStringLiteral("Produtos"), this), 0, 1);
    rodape->addWidget(edProdutos, 1, 1);
    rodape->addWidget(Rotulo(QStringLiteral("Taxa"), this), 0, 2);
    rodape->addWidget(edTaxa, 1, 2);
    rodape->addWidget(Rotulo(QStringLiteral("Total"), this), 0, 3);
    rodape->addWidget(edTotalPedido, 1, 3);
    rodape->setColumnStretch(0, 1);
    col->addLayout(rodape);
    auto* botoes = new QHBoxLayout;
    btFechar = new QPushButton(QStringLiteral("F3 - Fechar"), this);
    btCancelar = new QPushButton(QStringLiteral("ESC - Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    botoes->addWidget(btCancelar);
    col->addLayout(botoes);
    // Has to stand after the last button is created, since findChildren sees just the existing
    // ones. With autoDefault off, Enter on a button is turned into a click by eventFilter.
    for (auto* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
    }

    // Header by the order's type and the daily numbers.
    edNumeroEntrega->setVisible(prep.NumeroEntrega);
    // Visible and editable are separate: an order can show its number read-only, and then the
    // field takes no focus and its leaving rule is skipped.
    edNumeroEntrega->setReadOnly(!prep.NumeroEntregaEditavel);
    if (!prep.NumeroEntregaEditavel)
        edNumeroEntrega->setFocusPolicy(Qt::NoFocus);
    edNumeroBalcao->setVisible(prep.NumeroBalcao);
    edCodigoPedido->setVisible(prep.CodigoPedido);
    btCliente->setVisible(prep.BuscaCliente);

    connect(btInserir, &QPushButton::clicked, this, &TFEntrega::Inserir);
    connect(btGravar, &QPushButton::clicked, this, &TFEntrega::Gravar);
    connect(btCancelarItem, &QPushButton::clicked, this, &TFEntrega::CancelarItem);
    connect(btApagar, &QPushButton::clicked, this, [this] {
        FRegras.Apagar(sequenciaAtual(FDM));
        mostrarPedido();
    });
    connect(btPesquisa, &QPushButton::clicked, this, &TFEntrega::Pesquisar);
    // The choice changes Memo inside the rules and is copied to the screen here. setPlainText
    // fires textChanged, which writes the same text back to Memo.
    connect(btObs, &QPushButton::clicked, this, [this] {
        FRegras.EscolherObservacoes();
        mmProduto->setPlainText(FRegras.Memo);
    });
    connect(btFechar, &QPushButton::clicked, this, &TFEntrega::Fechar);
    connect(btCancelar, &QPushButton::clicked, this, &TFEntrega::Cancelar);
    connect(btCliente, &QPushButton::clicked, this, [this] {
        FRegras.TrocarCliente();
        mostrarPedido();
    });
    connect(ckPrecoApp, &QCheckBox::toggled, this, [this](bool v) { FRegras.PrecoApp = v; });
    connect(edCod, &QLineEdit::textEdited, this, [this](const QString& t) {
        // An emptied field is not sent to the rules, so deleting the code to type another does not
        // yet touch the current item.
        if (!edCod->hasFocus() || t.trimmed().isEmpty())
            return;
        // The line is redrawn only when CodMudou returns true; otherwise the half-typed code stays
        // as the user left it. CodMudou may also put another text in Cod, which then replaces the
        // typed one.
        if (FRegras.CodMudou(t)) {
            if (edCod->text() != FRegras.Cod)
                edCod->setText(FRegras.Cod);
            mostrarItem();
        }
    });
    connect(edCodAlt, &QLineEdit::textEdited, this, [this](const QString& t) { FRegras.CodAlt = t; });
    // Runs on user choices and also when mostrarItem sets the key, hence the FMostrando test.
    // setText does not emit textEdited, so this only shows the code; the product itself is taken
    // by SairDescricao when the combo loses the focus.
    cbDescricao->_OnChange = [this](QWidget*) {
        if (FMostrando)
            return;
        const int cod = cbDescricao->KeyValue().toInt();
        if (cod > 0)
            edCod->setText(QString::number(cod));
    };
    connect(mmProduto, &QPlainTextEdit::textChanged, this, [this] { FRegras.Memo = mmProduto->toPlainText(); });
    comum::FiltrarTeclas(this);
    installEventFilter(this);
    resize(1020, 660);
}

void TFEntrega::Executar(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas) {
    // The scale settings are read at each opening, so a form sees the values as they were when it
    // opened.
    TFEntrega f(ADM, APerguntas, mesa::TChavesBalanca::Ler());
    f.exec();
}

void TFEntrega::mostrarPedido() {
    edNumeroEntrega->setText(FDM.Campo(QStringLiteral("sequenciadiariaentrega")).toString());
    edNumeroBalcao->setText(FDM.Campo(QStringLiteral("sequenciadiariabalcao")).toString());
    edCodigoPedido->setText(QString::number(FDM.CodEntrega()));
    edData->setText(dataDoPedido(FDM));
    edStatus->setText(FDM.Status());
    // The client is loaded again on every refresh because TrocarCliente may have changed it since
    // the last one. It must come before the name is read.
    FDM.CarregarClienteEntrega();
    auto& cli = FDM.QClienteEntrega;
    edNome->setText(cli.Active() && !cli.IsEmpty() ? cli.FieldByName(QStringLiteral("razaosocialnome")).AsString() : QString());
    const auto moeda = [this](const char* c) { return dinheiro(Currency::deTexto(FDM.Campo(QLatin1String(c)).toString())); };
    edProdutos->setText(moeda("totalprodutos"));
    // A fee being typed is not saved until the field is left, so a refresh must not replace it.
    if (!edTaxa->hasFocus())
        edTaxa->setText(moeda("taxaentrega"));
    edTotalPedido->setText(moeda("taxatotalgeral"));
    if (!mmObsPedido->hasFocus())
        mmObsPedido->setPlainText(FDM.Campo(QStringLiteral("observacoes")).toString());
    FMostrando = true;
    ckPrecoApp->setChecked(FRegras.PrecoApp);
    FMostrando = false;
}

void TFEntrega::mostrarItem() {
    // While set, the combo's change handler and the FocusOut rules do nothing, so filling the
    // fields is not taken for user input. It must be cleared before returning, or those rules
    // would stay off.
    FMostrando = true;
    edCod->setText(FRegras.Cod);
    edCodAlt->setText(FRegras.CodAlt);
    if (FRegras.CodProduto > 0)
        cbDescricao->SetKeyValue(FRegras.CodProduto);
    else
        cbDescricao->setCurrentIndex(-1);
    edUn->setText(FRegras.Unidade);
    const bool temProduto = FRegras.CodProduto > 0;
    // Without a product the quantity and values are blank instead of zero. The quantity shows
    // three decimals here, so 0.125 is not cut to two.
    edQtde->setText(temProduto ? FormatarNumero(FRegras.Qtde, 3) : QString());
    edUnit->setText(temProduto ? dinheiro(FRegras.Unit) : QString());
    edTotal->setText(temProduto ? dinheiro(FRegras.Total) : QString());
    // Rewriting an equal text would send the cursor to the start and fire textChanged for nothing,
    // so the memo is set only when it differs.
    if (mmProduto->toPlainText() != FRegras.Memo)
        mmProduto->setPlainText(FRegras.Memo);
    FMostrando = false;
}

// Switches between two states: entering an item (line on, Inserir and Apagar off) and resting (the
// reverse). AlterarItem reads the state from btGravar, so that button must stay in this list.
// Disabling a focused field also sends FocusOut, which the isEnabled() tests in eventFilter skip
// for the alternative code and the quantity.
void TFEntrega::habilitarLinha(bool h) {
    for (QWidget* w : std::initializer_list<QWidget*>{edCod, edCodAlt, cbDescricao, edUn, edQtde, edUnit, edTotal, mmProduto,
                                                      btPesquisa, btObs, btGravar, btCancelarItem})
        w->setEnabled(h);
    btInserir->setEnabled(!h);
    btApagar->setEnabled(!h);
}

// Each show starts from an empty, closed item line. The rules are cleared before mostrarItem
// copies them to the screen.
void TFEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FRegras.Cod.clear();
    FRegras.CodAlt.clear();
    FRegras.CodProduto = 0;
    FRegras.Memo.clear();
    mostrarItem();
    habilitarLinha(false);
    btFechar->setEnabled(true);
    ckPrecoApp->setVisible(FRegras.Preparo.PrecoAppVisivel);
    mostrarPedido();
    if (FRegras.Preparo.NumeroEntrega && FRegras.Preparo.NumeroEntregaEditavel)
        edNumeroEntrega->setFocus();
    else
        btInserir->setFocus();
}

// The message comes first, then the focus returns with the text selected, so that the next key
// replaces the refused value.
void TFEntrega::erro(QLineEdit* e, const QString& m) {
    aviso(m);
    e->setFocus();
    e->selectAll();
}

bool TFEntrega::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !FMostrando) {
        QString m;
        if (o == edCodAlt && edCodAlt->isEnabled()) {
            // Both codes are copied to the rules before SairCodAlt decides, so it works on what
            // the fields show now.
            FRegras.CodAlt = edCodAlt->text();
            FRegras.Cod = edCod->text();
            switch (FRegras.SairCodAlt()) {
            case entrega::TRegrasEntrega::TSaidaCodAlt::FocarDescricao:
                // The combo normally refuses keyboard focus, so its policy is widened before the
                // focus is handed over.
                cbDescricao->setFocusPolicy(Qt::StrongFocus);
                cbDescricao->setFocus();
                break;
            case entrega::TRegrasEntrega::TSaidaCodAlt::NaoLocalizado:
                edCodAlt->clear();
                aviso(QStringLiteral("Código Alternativo Não Localizado!"));
                break;
            case entrega::TRegrasEntrega::TSaidaCodAlt::Localizado:
                mostrarItem();
                break;
            }
        } else if (o == cbDescricao) {
            // Puts the combo back out of the keyboard path. With nothing selected, SairDescricao
            // receives 0.
            cbDescricao->setFocusPolicy(Qt::ClickFocus);
            FRegras.SairDescricao(cbDescricao->KeyValue().toInt());
            mostrarItem();
        } else if (o == edQtde && edQtde->isEnabled() && FRegras.CodProduto > 0) {
            // Reached only with a product chosen and the field enabled. A refused value stays in
            // the field for correction; an accepted one redraws the line, since a new quantity can
            // change the total.
            if (!FRegras.DefinirQtde(edQtde->text(), m))
                erro(edQtde, m);
            else
                mostrarItem();
        } else if (o == edUnit && !edUnit->isReadOnly() && FRegras.CodProduto > 0) {
            if (!FRegras.DefinirUnit(edUnit->text(), m))
                erro(edUnit, m);
            else
                mostrarItem();
        } else if (o == edTotal && !edTotal->isReadOnly() && FRegras.CodProduto > 0) {
            if (!FRegras.DefinirTotal(edTotal->text(), m))
                erro(edTotal, m);
            else
                mostrarItem();
        } else if (o == edNumeroEntrega && !edNumeroEntrega->isReadOnly() && edNumeroEntrega->isVisible()) {
            // After an accepted number the focus goes to Inserir only if it has not landed on a
            // widget of this form, so a click on another field is respected.
            if (!FRegras.SairNumeroEntrega(edNumeroEntrega->text(), m))
                erro(edNumeroEntrega, m);
            else if (!btInserir->hasFocus() && !isAncestorOf(QApplication::focusWidget()))
                btInserir->setFocus();
        } else if (o == edTaxa) {
            // The fee is part of the order's total, so the order is read again after saving. The
            // field has lost the focus by now, and mostrarPedido rewrites it with two decimals.
            if (!entrega::GravarTaxaEntrega(FDM, edTaxa->text(), m))
                erro(edTaxa, m);
            else
                mostrarPedido();
        } else if (o == mmObsPedido) {
            gravarObservacao(FDM, mmObsPedido, static_cast<QFocusEvent*>(e)->reason());
        }
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // F3 and Esc are tested before the widget is looked at, so they act from any field, the memos
    // included. Both return true, which keeps QDialog from closing on Esc by itself.
    if (k->key() == Qt::Key_F3) {
        Fechar();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        Cancelar();
        return true;
    }
    // Enter clicks a focused button and moves on from a line field or the combo. In the memos it
    // falls through to the base and inserts a line break.
    if (ehEnter(k)) {
        if (auto* b = qobject_cast<QPushButton*>(o)) {
            b->click();
            return true;
        }
        if (qobject_cast<QLineEdit*>(o) || o == cbDescricao) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFEntrega::Inserir() {
    FRegras.Inserir();
    mostrarItem();
    // The line is enabled before the focus is set, because a disabled field cannot receive it.
    habilitarLinha(true);
    if (FRegras.Preparo.CodAlternativo)
        edCodAlt->setFocus();
    else
        edCod->setFocus();
}

void TFEntrega::Gravar() {
    // Values typed and not yet left are taken as they stand.
    QString m;
    // F3 or a shortcut aside, a blank quantity is not an error here: the rules keep the one they
    // hold. A refused quantity stops before anything is saved.
    if (FRegras.CodProduto > 0 && !edQtde->text().trimmed().isEmpty() && !FRegras.DefinirQtde(edQtde->text(), m)) {
        erro(edQtde, m);
        return;
    }
    FRegras.Cod = edCod->text();
    FRegras.Memo = mmProduto->toPlainText();
    // On failure the line stays open with its values. A message is shown if there is one, and the
    // focus goes to the code only when the product or the code is what is lacking.
    if (!FRegras.Gravar(m)) {
        if (!m.isEmpty()) {
            aviso(m);
            if (FRegras.CodProduto <= 0 || FRegras.Cod.trimmed().isEmpty())
                edCod->setFocus();
        }
        return;
    }
    mostrarItem();
    habilitarLinha(false);
    mostrarPedido();
    // Has to follow habilitarLinha(false), which enables this button; before that it could not
    // take the focus.
    btInserir->setFocus();
}

void TFEntrega::CancelarItem() {
    FRegras.CancelarItem();
    habilitarLinha(false);
    btInserir->setFocus();
}

// The line is redrawn on both outcomes, and only the focus differs: the quantity after a product
// is chosen, the code to try again otherwise.
void TFEntrega::Pesquisar() {
    if (FRegras.Pesquisar()) {
        mostrarItem();
        edQtde->setFocus();
    } else {
        mostrarItem();
        edCod->setFocus();
    }
}

void TFEntrega::AlterarItem() {
    // btGravar is enabled only while an item is being entered, so it serves as the sign of an
    // unfinished insertion.
    if (btGravar->isEnabled()) {
        aviso(QStringLiteral("Finalize ou cancele a inserção do produto para continuar!"));
        return;
    }
    entrega::EditarProdutoEntrega(FDM, sequenciaAtual(FDM));
    mostrarPedido();
}

void TFEntrega::Fechar() {
    // F3 calls this directly, not through the button, so the disabled state has to be tested here
    // as well.
    if (!btFechar->isEnabled())
        return;
    // F3 pressed inside the memo moves no focus, so the observation is written here. If it is
    // refused, the form stays open.
    if (!gravarObservacao(FDM, mmObsPedido))
        return;
    if (FRegras.Fechar())
        accept();
}

void TFEntrega::Cancelar() {
    // The rules can answer false, and the form then stays open with the order as it is.
    if (FRegras.Cancelar())
        accept();
}

// ---------------------------------------------------------------- product search

TFPesquisaProdutoEntrega::TFPesquisaProdutoEntrega(entrega::TDMEntrega& ADM, QWidget* APai)
    : QDialog(APai), FRegras(ADM) {
    setObjectName(QStringLiteral("FPesquisaProdutoEntrega"));
    setWindowTitle(QStringLiteral("Pesquisa Produto Entrega"));
    auto* col = new QVBoxLayout(this);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setPlaceholderText(QStringLiteral("DIGITE AQUI PARA PESQUISAR"));
    col->addWidget(edPesquisa);
    Grade = new controles::TDBGridC(this);
    Grade->setObjectName(QStringLiteral("dbgProdutos"));
    Grade->SetDataSource(&FRegras.QPesquisa);
    col->addWidget(Grade, 1);
    auto* botoes = new QHBoxLayout;
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btOk);
    col->addLayout(botoes);
    // Called on each model reset, since the columns are rebuilt with it. The alternative code
    // column exists only when the rules ask for it, so widths are set by field name and not by
    // position; the prefix "preco" covers both price columns.
    const auto colunas = [this] {
        QList<QPair<QString, QString>> v = {{QStringLiteral("codproduto"), QStringLiteral("Cod.")}};
        if (FRegras.Alternativo())
            v.append({QStringLiteral("codalternativoa"), QStringLiteral("Cod. Alt.")});
        v.append({{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                  {QStringLiteral("preco"), QStringLiteral("Preço")},
                  {QStringLiteral("precorevenda"), QStringLiteral("Preço Aplicativo")}});
        comum::Colunas(Grade, v);
        for (int i = 0; i < Grade->Colunas(); ++i)
            if (Grade->CampoDaColuna(i) == QLatin1String("descricao"))
                Grade->setColumnWidth(i, 340);
            else if (Grade->CampoDaColuna(i).startsWith(QLatin1String("preco")))
                Grade->setColumnWidth(i, 130);
    };
    connect(Grade->model(), &QAbstractItemModel::modelReset, this, colunas);
    // Searches at each typed character with the upper-case text. setText does not emit textEdited,
    // so the handler does not call itself.
    connect(edPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int p = edPesquisa->cursorPosition();
        edPesquisa->setText(t.toUpper());
        edPesquisa->setCursorPosition(p);
        FRegras.Pesquisar(edPesquisa->text());
    });
    connect(btOk, &QPushButton::clicked, this, &TFPesquisaProdutoEntrega::Ok);
    Grade->_OnDblClick = [this] { Ok(); };
    Grade->_OnEnter = [this] { Ok(); };
    comum::FiltrarTeclas(this);
    resize(760, 520);
}

// The code goes back to 0 on each show, so an earlier choice cannot be returned by a later search.
void TFPesquisaProdutoEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CodProduto = 0;
    edPesquisa->clear();
    FRegras.Abrir();
    edPesquisa->setFocus();
}

bool TFPesquisaProdutoEntrega::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // Esc answers with 0, the same value as no choice, because Executar does not look at
            // the result of exec().
            CodProduto = 0;
            reject();
            return true;
        }
        if (o == edPesquisa && k->key() == Qt::Key_Down) {
            Grade->setFocus();
            return true;
        }
        // Enter in the search field only moves the focus on; the product is chosen with Enter or a
        // double click in the grid, or with the button.
        if (o == edPesquisa && ehEnter(k)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFPesquisaProdutoEntrega::Ok() {
    QString m;
    // The dialog closes even when Escolher leaves a message; the caller then gets whatever code
    // Escolher returned.
    CodProduto = FRegras.Escolher(m);
    if (!m.isEmpty())
        aviso(m);
    accept();
}

int TFPesquisaProdutoEntrega::Executar(entrega::TDMEntrega& ADM) {
    TFPesquisaProdutoEntrega f(ADM);
    f.exec();
    return f.CodProduto;
}

} // namespace mesalto::entrega_classica_telas
