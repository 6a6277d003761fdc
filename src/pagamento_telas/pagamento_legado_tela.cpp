/*
 * Shows the classic payment window, its pay-by-item window and the reason prompt, and routes what
 * the operator does to rule objects that decide the outcome. AbrirPagamentoLegadoTela ties a
 * window, a questions object and the rules together for one payment, and Ligar must run before the
 * window can act. Keys and field leaves pass through the window's event filter to FTela, the rules
 * change the datasets, and Atualizar then repaints from those datasets. The questions object
 * answers the rules through the program's dialogs and builds table utilities when it needs them.
 * InstalarPagamentoLegadoNoPrograma hooks all this into the delivery and table screens.
 */
#include "pagamento_telas/pagamento_legado_tela.h"

#include "controles/grid/db_controles.h"
#include "entrega/dm_entrega.h"
#include "controles/grid/db_grid.h"
#include "impressao/impressores.h"
#include "mesa/classica_funcoes.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dialogos_legado.h"
#include "mesa/lancamento_v2.h"
#include "mesa_telas/senha_adm_rest.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"
#include "shell/obter_campo.h"
#include "shell/seleciona_caixa.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::pagamento_telas {

namespace {

// Width of the payment column alone. Preparar shows the side panel only when asked for more than
// this, so 539 gives the plain window. The column itself is 539 - 12 = 527 px wide, the 12 being
// the 6 px margins on the left and right.
constexpr int LarguraPagamento = 539;

QLabel* rotulo(const QString& t, QWidget* pai, bool negrito = false) {
    auto* l = new QLabel(t, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLineEdit* campoValor(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0,00"));
    return e;
}

// Money typed the Brazilian way; false for anything else.
bool lerValor(const QLineEdit* e, Currency& v) {
    const QString t = e->text().trimmed();
    // An empty field counts as zero and succeeds, so clearing a field is a valid way to type 0,00.
    // Only text that TryStrToCurr refuses gives false, and callers must then not treat `v` as what
    // was typed.
    if (t.isEmpty()) {
        v = Currency();
        return true;
    }
    return TryStrToCurr(t, v);
}

QString texto(Currency v) { return FormatarNumero(v.paraDouble(), 2); }

// The list's check box, ticked or not.
QPixmap caixaMarcada(bool marcada) {
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(QStringLiteral("#5C6470")), 1.2));
    p.setBrush(Qt::white);
    // The box spans 1.5 to 14.5 and the 1.2 pen adds 0.6 on either side, so the outline stays
    // inside the 16 px pixmap and is not clipped.
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (marcada) {
        p.setPen(QPen(QColor(QStringLiteral("#2E7D4F")), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    }
    return px;
}

// The grid shows those fields, in that order and with those captions, each
// column as wide as its caption and its texts (`elastica` takes the room left).
void colunas(controles::TDBGridC* g, const QList<QPair<QString, QString>>& vistas, const QString& elastica = {}) {
    // Works on a copy of the column list and applies it in one go. A column not named in `vistas`
    // ends hidden, and a name in `vistas` that the grid lacks is simply passed over.
    auto cs = g->ColunasGrade();
    for (auto& c : cs) {
        c.Visivel = false;
        for (const auto& [campo, titulo] : vistas)
            if (c.Campo.compare(campo, Qt::CaseInsensitive) == 0) {
                c.Visivel = true;
                c.Titulo = titulo;
            }
    }
    g->AplicarColunasGrade(cs);
    QHeaderView* h = g->horizontalHeader();
    // Next visual place to fill. It advances only when a listed field is found, so an absent field
    // leaves no gap and the ones after it move up.
    int posicao = 0;
    for (const auto& vista : vistas)
        for (int i = 0; i < g->Colunas(); ++i)
            if (g->CampoDaColuna(i).compare(vista.first, Qt::CaseInsensitive) == 0) {
                // moveSection works with visual positions while `i` is a logical column, hence the
                // conversion. If the first wanted field sits at visual 4, it moves from 4 to 0 and
                // the columns before it shift right by one; the next field is looked up again with
                // its new visual index, so earlier moves do not upset later ones.
                if (h->visualIndex(i) != posicao)
                    h->moveSection(h->visualIndex(i), posicao);
                ++posicao;
                break;
            }
    controles::TLargurasPeloConteudoC medida;
    medida.Elastica = elastica;
    g->LargurasPeloConteudo(medida);
}

// Gives zero when the dataset is closed or has no rows, so the refresh code can read it without
// checking first. On an open dataset with rows the field is fetched with FieldByName, so the name
// must belong to that query.
Currency moeda(dados::ConjuntoDados& q, const char* campo) {
    if (!q.Active() || q.IsEmpty())
        return {};
    return Currency::deDouble(q.FieldByName(QString::fromLatin1(campo)).AsFloat());
}

// Same contract as moeda for text: a closed or empty dataset reads as an empty string, which
// blanks the label it feeds.
QString textoCampo(dados::ConjuntoDados& q, const char* campo) {
    if (!q.Active() || q.IsEmpty())
        return {};
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

// Buttons show their caption in bold while they have the focus.
class TBotaoNegrito : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The base handler runs first so that Qt's own focus handling still happens; the bold is only
    // added on top.
    void focusInEvent(QFocusEvent* e) override {
        QPushButton::focusInEvent(e);
        negrito(true);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPushButton::focusOutEvent(e);
        negrito(false);
    }

private:
    void negrito(bool b) {
        QFont f = font();
        f.setBold(b);
        setFont(f);
    }
};

} // namespace

// ---------------------------------------------------------------- reason

TFMotivoDescontoAcrescimo::TFMotivoDescontoAcrescimo(QWidget* APai)
    : QDialog(APai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // The window flags leave a title bar without a close button, so the ways out are Confirmar and
    // Escape.
    setObjectName(QStringLiteral("TFMotivoDescontoAcrescimo"));
    setFixedSize(420, 220);
    auto* l = new QVBoxLayout(this);
    FRotulo = rotulo({}, this, true);
    FRotulo->setAlignment(Qt::AlignCenter);
    l->addWidget(FRotulo);
    FMemo = new QPlainTextEdit(this);
    FMemo->installEventFilter(this);
    l->addWidget(FMemo, 1);
    FConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    l->addWidget(FConfirmar);
    connect(FConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    // Capitals, at most 255 characters.
    connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = FMemo->toPlainText();
        // toUpper runs before the cut because upper-casing can lengthen a text (a sharp s becomes
        // SS); cutting first could leave more than 255 characters.
        const QString certo = t.toUpper().left(255);
        if (t != certo) {
            // setPlainText emits textChanged itself; blocking the memo's signals keeps this
            // handler from being entered again from within.
            const QSignalBlocker b(FMemo);
            // The cursor is read before setPlainText, which sends it back to the start, and is
            // capped at the new length. With 260 characters pasted and the cursor at 260, the text
            // is cut to 255 and the cursor goes to 255.
            const int pos = std::min(int(certo.size()), FMemo->textCursor().position());
            FMemo->setPlainText(certo);
            QTextCursor c = FMemo->textCursor();
            c.setPosition(pos);
            FMemo->setTextCursor(c);
        }
    });
}

void TFMotivoDescontoAcrescimo::Preparar(const QString& ATexto) {
    FRotulo->setText(ATexto);
    setWindowTitle(ATexto);
}

void TFMotivoDescontoAcrescimo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Cleared at each show, so a dialog object shown twice does not offer the earlier reason
    // again.
    FMemo->clear();
    FMemo->setFocus();
}

bool TFMotivoDescontoAcrescimo::eventFilter(QObject* o, QEvent* e) {
    // Enter moves on as Tab does.
    if (o == FMemo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Returning true swallows the key, so Enter adds no line break to the reason. With the
            // focus now on Confirmar, a second Enter accepts the dialog.
            FConfirmar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Runs the dialog modally and returns the memo's text however it was closed, since the result of
// exec is not looked at. A caller can tell that no reason was typed only by the empty string.
QString TFMotivoDescontoAcrescimo::Executar(bool AAcrescimo) {
    TFMotivoDescontoAcrescimo f;
    f.Preparar(AAcrescimo ? QString::fromUtf8("Motivo do Acréscimo") : QStringLiteral("Motivo do Desconto"));
    f.exec();
    return f.Memo()->toPlainText();
}

// ---------------------------------------------------------------- payment window

TFPagamento::TFPagamento(QWidget* APai) : QDialog(APai, Qt::Tool) {
    setObjectName(QStringLiteral("TFPagamento"));
    setWindowTitle(QStringLiteral("Pagamentos - Subtotal R$ 0.000,00"));
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);

    auto* area = new QWidget(this);
    area->setFixedWidth(LarguraPagamento - 12);
    auto* l = new QGridLayout(area);
    l->setContentsMargins(0, 0, 0, 0);
    // Running grid row: the last widget of a row uses `linha++`, so whatever is added next starts
    // a new row. Keep the increment on the last widget when inserting fields, or two rows will
    // overlap.
    int linha = 0;
    l->addWidget(rotulo(QStringLiteral("F. Pagamento"), area), linha, 0);
    l->addWidget(rotulo(QStringLiteral("Valor"), area), linha++, 2);
    FForma = new controles::TDBLookupComboBoxC(area);
    l->addWidget(FForma, linha, 0, 1, 2);
    FValor = campoValor(area);
    l->addWidget(FValor, linha++, 2, 1, 2);
    FPagamentos = new controles::TDBGridC(area);
    FPagamentos->setObjectName(QStringLiteral("dgPagamentos"));
    FPagamentos->setMinimumHeight(150);
    l->addWidget(FPagamentos, linha++, 0, 1, 4);
    // A payment cancelled while shown: white on red (the query skips cancelled rows).
    FPagamentos->_OnDrawColumnCell = [this](QPainter& p, const QRect& r, controles::TColunaDBGridC* col, bool) {
        if (!FRegras || !col)
            return;
        auto& q = FRegras->DM().TabPagamento;
        // rowAt gives -1 where there is no row, and the grid may repaint while the query is closed
        // or shorter than before; the checks below cover each of these before any value is read by
        // row number.
        const int linha = FPagamentos->rowAt(r.center().y());
        if (!q.Active() || linha < 0 || linha >= q.RecordCount() || !q.FindField(QStringLiteral("cancelado")) ||
            !q.FindField(col->FieldName))
            return;
        // The value is read by row number, so painting does not need to move the dataset's current
        // record, which the delete action relies on.
        if (!q.FieldByName(QStringLiteral("cancelado")).ValorNaLinha(linha).toBool())
            return;
        const dados::Campo& campo = q.FieldByName(col->FieldName);
        // Fields whose name starts with "valor" are treated as amounts and aligned right:
        // valorpago goes right, nomepagador left.
        const bool numero = campo.FieldName().startsWith(u"valor");
        // The grid's painter is shared with the cells drawn afterwards, so the white pen is undone
        // by the restore below.
        p.save();
        p.fillRect(r, QColor(Qt::red));
        p.setPen(Qt::white);
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft),
                   campo.TextoNaLinha(linha));
        p.restore();
    };
    FRecebido = rotulo({}, area, true);
    FRestante = rotulo({}, area, true);
    FTroco = rotulo({}, area, true);
    const std::pair<const char*, QLabel*> rodape[] = {
        {"Total Recebido", FRecebido}, {"Restante", FRestante}, {"Troco", FTroco}};
    // Captions go in row `linha` and their values in the row beneath, which is why the row counter
    // moves on by two after the loop.
    for (int i = 0; i < 3; ++i) {
        l->addWidget(rotulo(QString::fromUtf8(rodape[i].first), area), linha, i);
        l->addWidget(rodape[i].second, linha + 1, i);
    }
    linha += 2;
    FAcrescimo = campoValor(area);
    FDesconto = campoValor(area);
    FTotal = campoValor(area);
    FTaxa = campoValor(area);
    FRotuloTaxa = rotulo(QStringLiteral("Taxa"), area);
    l->addWidget(FRotuloTaxa, linha, 0);
    l->addWidget(rotulo(QStringLiteral("Acrescimo"), area), linha, 1);
    l->addWidget(rotulo(QStringLiteral("Desconto"), area), linha, 2);
    l->addWidget(rotulo(QStringLiteral("Total"), area), linha++, 3);
    l->addWidget(FTaxa, linha, 0);
    l->addWidget(FAcrescimo, linha, 1);
    l->addWidget(FDesconto, linha, 2);
    l->addWidget(FTotal, linha++, 3);
    for (QLineEdit* e : {FTaxa, FAcrescimo, FDesconto, FTotal, FValor})
        e->installEventFilter(this);
    l->addWidget(rotulo(QStringLiteral("Consumidor"), area), linha, 0, 1, 3);
    l->addWidget(rotulo(QStringLiteral("CPF / CNPJ"), area), linha++, 3);
    FConsumidor = rotulo({}, area, true);
    FDocumento = rotulo({}, area, true);
    l->addWidget(FConsumidor, linha, 0, 1, 3);
    l->addWidget(FDocumento, linha++, 3);
    FGravar = new TBotaoNegrito(QStringLiteral("Gravar"), area);
    FCancelar = new TBotaoNegrito(QStringLiteral("Voltar"), area);
    for (QPushButton* b : {FGravar, FCancelar}) {
        // In a QDialog an auto-default button would react to Enter pressed elsewhere. Enter is
        // handled in Tecla, which clicks a button only when that button has the focus.
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
    }
    l->addWidget(FGravar, linha, 0, 1, 2);
    l->addWidget(FCancelar, linha++, 2, 1, 2);
    FLegenda = rotulo({}, area);
    FLegenda->setWordWrap(true);
    l->addWidget(FLegenda, linha++, 0, 1, 4);
    l->setRowStretch(linha, 1);
    raiz->addWidget(area);

    FLateral = new QWidget(this);
    auto* s = new QVBoxLayout(FLateral);
    s->setContentsMargins(6, 0, 0, 0);
    auto* dados = new QGridLayout;
    FMesa = rotulo({}, FLateral, true);
    FPessoas = rotulo({}, FLateral, true);
    FPorPessoa = rotulo({}, FLateral, true);
    dados->addWidget(rotulo(QStringLiteral("MESA/COMANDA:"), FLateral), 0, 0);
    dados->addWidget(FMesa, 0, 1);
    dados->addWidget(rotulo(QString::fromUtf8("Nº Pessoas..........:"), FLateral), 1, 0);
    dados->addWidget(FPessoas, 1, 1);
    auto* x = new QPushButton(QStringLiteral("X"), FLateral);
    x->setFixedWidth(28);
    x->setAutoDefault(false);
    dados->addWidget(x, 1, 2);
    dados->addWidget(rotulo(QStringLiteral("Total Por Pessoa.:"), FLateral), 2, 0);
    dados->addWidget(FPorPessoa, 2, 1);
    s->addLayout(dados);
    FComissaoZerada = rotulo(QString::fromUtf8("Comissão Zerada"), FLateral, true);
    FComissaoZerada->setStyleSheet(QStringLiteral("color: #B00020;"));
    s->addWidget(FComissaoZerada);
    auto* consumo = new QGroupBox(QStringLiteral(" Consumo Mesa "), FLateral);
    auto* lc = new QVBoxLayout(consumo);
    FItens = new controles::TDBGridC(consumo);
    FItens->setObjectName(QStringLiteral("dbItensPedido"));
    lc->addWidget(FItens);
    s->addWidget(consumo, 1);
    auto* obs = new QGroupBox(QString::fromUtf8(" Observações Produto "), FLateral);
    auto* lo = new QVBoxLayout(obs);
    FObservacoes = rotulo({}, obs);
    FObservacoes->setWordWrap(true);
    lo->addWidget(FObservacoes);
    s->addWidget(obs);
    auto* ajuste = new QGroupBox(QString::fromUtf8(" Desconto / Acréscimo Produto "), FLateral);
    auto* la = new QHBoxLayout(ajuste);
    FDescontoItem = rotulo({}, ajuste, true);
    FAcrescimoItem = rotulo({}, ajuste, true);
    la->addWidget(rotulo(QStringLiteral("Desconto:"), ajuste));
    la->addWidget(FDescontoItem);
    la->addWidget(rotulo(QString::fromUtf8("Acréscimo:"), ajuste));
    la->addWidget(FAcrescimoItem);
    s->addWidget(ajuste);
    auto* botoes = new QGridLayout;
    const std::pair<const char*, int> laterais[] = {{"F3 - Conferir", Qt::Key_F3},   {"F6 - Pgto.", Qt::Key_F6},
                                                    {"F5 - Cancelar", Qt::Key_F5},   {"F10 - Cliente", Qt::Key_F10},
                                                    {"F11 - Pag. Por Item", Qt::Key_F11}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(laterais[i].first), FLateral);
        b->setAutoDefault(false);
        // Without focus of their own, these buttons leave the cursor in the field being typed, so
        // a click does not count as leaving an adjustment field and Atualizar keeps its unfinished
        // text.
        b->setFocusPolicy(Qt::NoFocus);
        const int tecla = laterais[i].second;
        // A click replays the button's shortcut through FTela, so mouse and keyboard follow the
        // same rules. The key is captured by value because `laterais` is gone once the constructor
        // returns.
        connect(b, &QPushButton::clicked, this, [this, tecla] {
            if (FTela)
                FTela->Tecla(tecla, Qt::NoModifier);
            Atualizar();
        });
        // Two buttons per row: the third (i = 2) goes to row 1, column 0, and the fifth (i = 4) to
        // row 2, column 0.
        botoes->addWidget(b, i / 2, i % 2);
    }
    s->addLayout(botoes);
    raiz->addWidget(FLateral, 1);

    FMenuPagamentos = new QMenu(this);
    FMenuPagamentos->addAction(QStringLiteral("Excluir Pagamento Selecionado"), this, [this] { ExcluirSelecionado(); });
    FMenuPagamentos->addAction(QStringLiteral("Excluir Todos"), this, [this] {
        if (FTela)
            FTela->ExcluirTodos();
        Atualizar();
    });
    FPagamentos->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport, not to the whole widget, so it
    // is the viewport that maps it to the screen; otherwise the menu would open off by the
    // header's height.
    connect(FPagamentos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FMenuPagamentos->popup(FPagamentos->viewport()->mapToGlobal(p)); });
    FMenuItens = new QMenu(this);
    // Acts on the current row of the items query, and does nothing while that query is closed or
    // empty. Both menu actions keep their own copy of this lambda, since the local one ends with
    // the constructor.
    const auto itemAjuste = [this](bool acrescimo) {
        if (!FRegras || !FRegras->DM().QItensPedido.Active() || FRegras->DM().QItensPedido.IsEmpty())
            return;
        const int seq = FRegras->DM().QItensPedido.FieldByName(QStringLiteral("sequencia")).AsInteger();
        if (acrescimo)
            FRegras->AcrescimoItemPagamento(seq);
        else
            FRegras->DescontoItemPagamento(seq);
        Atualizar();
    };
    FMenuItens->addAction(QString::fromUtf8("Acréscimo"), this, [itemAjuste] { itemAjuste(true); });
    FMenuItens->addAction(QStringLiteral("Desconto"), this, [itemAjuste] { itemAjuste(false); });
    FItens->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FItens, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FMenuItens->popup(FItens->viewport()->mapToGlobal(p)); });

    connect(FGravar, &QPushButton::clicked, this, [this] {
        if (FRegras)
            FRegras->GravarPagamento();
        // Skipped when the window is no longer on screen after the save, as there is nothing left
        // to repaint.
        if (isVisible())
            Atualizar();
    });
    connect(FCancelar, &QPushButton::clicked, this, [this] { Fechar(false); });
    connect(x, &QPushButton::clicked, this, [this] {
        if (FRegras)
            FRegras->InformarPessoasPagamento();
        Atualizar();
    });
}

// Covers a window destroyed while still visible, when hideEvent has not taken the filter off the
// application. Removing a filter that is not installed does nothing, so the usual case is
// unaffected.
TFPagamento::~TFPagamento() { qApp->removeEventFilter(this); }

// Connects the window to the rules of one payment. It keeps only a pointer, so the rules must live
// as long as the window is in use. An action the caller supplied is kept and a missing one gets
// the program's own dialog or print, which lets a caller replace just the ones it needs. Until
// this has run FRegras and FTela are null, and the handlers that need them do nothing.
void TFPagamento::Ligar(pagamento::TPagamentoLegado& ARegras, TAcoesTelaPagamentoLegado AAcoes) {
    FRegras = &ARegras;
    if (!AAcoes.Mensagem)
        AAcoes.Mensagem = [](const QString& t) { shell::ExibirMensagem(t); };
    if (!AAcoes.PermissaoDescontoAcrescimo)
        AAcoes.PermissaoDescontoAcrescimo = [] {
            return mesa_telas::SenhaAdministrador(mesa::TCTipoUsuario::TCDescontoAcrescimo);
        };
    if (!AAcoes.ConsultarCliente)
        AAcoes.ConsultarCliente = [] {
            if (auto* d = mesa::DialogosLegadoRest())
                d->ConsultarClienteRest();
        };
    if (!AAcoes.ImprimirConta)
        AAcoes.ImprimirConta = [](int pedido) {
            auto& i = impressao::ImpressoresRestV3();
            i.GuiaContaMesa(pedido, {}, {}, i.GetImpressoraContaMesa());
        };
    if (!AAcoes.ImprimirPagamentos)
        AAcoes.ImprimirPagamentos = [](int pedido) { impressao::ImpressoresRestV3().GuiaPagamentosMesa(pedido); };
    if (!AAcoes.Carregando)
        AAcoes.Carregando = [](const std::function<void()>& f) {
            shell::Carregando(shell::TCCarregando::TCInicio);
            // The loading window must go away on both paths: after a failure it is closed first
            // and the same exception then carries on to the caller.
            try {
                f();
            } catch (...) {
                shell::Carregando(shell::TCCarregando::TCFim);
                throw;
            }
            shell::Carregando(shell::TCCarregando::TCFim);
        };
    // These four are set even if the caller passed its own, because they act on this window's
    // widgets. They come before the move into FTela below; anything assigned to AAcoes after that
    // would be lost.
    AAcoes.FocarForma = [this] { FocarFormaPagamento(); };
    AAcoes.FocarGravar = [this] { FGravar->setFocus(); };
    AAcoes.MenuPagamentos = [this] { FMenuPagamentos->popup(FPagamentos->mapToGlobal(QPoint(20, 20))); };
    AAcoes.Cancelar = [this] { Fechar(false); };
    FTela = std::make_unique<TRegrasTelaPagamentoLegado>(ARegras, std::move(AAcoes));
    auto& dm = ARegras.DM();
    FForma->SetListSource(&dm.QListaFP);
    FForma->SetKeyField(QStringLiteral("codformapagamento"));
    FForma->SetListField(QStringLiteral("descricao"));
    FForma->installEventFilter(this);
    FPagamentos->SetDataSource(&dm.TabPagamento);
    FItens->SetDataSource(&dm.QItensPedido);
    // Drops the link made by an earlier call, so linking twice does not refresh the window twice
    // for each move. On the first call there is no connection yet and this has no effect.
    disconnect(FConexaoItens);
    // Moving to another item changes the notes, discount and surcharge shown for it, so the panel
    // is repainted with the row.
    FConexaoItens = connect(&dm.QItensPedido, &dados::ConjuntoDados::cursorMoveu, this, [this] { Atualizar(); });
}

// Single place that pairs each adjustment with its edit box; SairAjuste, MostrarGuardado and the
// event filter all go through it. The null return is reached only by a value outside the four
// cases, and callers use the pointer unchecked, so a new enum value needs its case here.
QLineEdit* TFPagamento::Campo(TCampoAjusteLegado ACampo) const {
    switch (ACampo) {
    case TCampoAjusteLegado::caAcrescimo: return FAcrescimo;
    case TCampoAjusteLegado::caDesconto: return FDesconto;
    case TCampoAjusteLegado::caTaxa: return FTaxa;
    case TCampoAjusteLegado::caTotal: return FTotal;
    }
    return nullptr;
}

void TFPagamento::Preparar(int ALargura, const QString& ATextoCancelar) {
    // Starts each showing as not paid. Only Fechar(true) changes it, so leaving with Escape or
    // Voltar yields false from Exibir.
    FResultado = false;
    FCancelar->setText(ATextoCancelar);
    const bool lateral = ALargura > LarguraPagamento;
    FLateral->setVisible(lateral);
    if (!lateral) {
        setFixedWidth(ALargura);
    } else {
        // The side panel gives way on a screen narrower than the design width,
        // down to 1024 px; never wider than the design.
        setMinimumWidth(std::min(ALargura, 1024));
        setMaximumWidth(ALargura);
        const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
        const int area = tela ? tela->availableGeometry().width() : ALargura;
        // With a design width of 1200, a 1100 px screen gives 1100, an 800 px one gives 1024 and a
        // 1920 px one gives 1200. For a design width of 900 both limits become 900; taking the
        // minimum with 1024 keeps the lower limit from passing the upper one, which std::clamp
        // requires.
        resize(std::clamp(area, std::min(ALargura, 1024), ALargura), height());
    }
    // The screen rules start before the legend and the refresh, since both ask FTela for its
    // state.
    if (FTela)
        FTela->Mostrar();
    AtualizarLegenda();
    Atualizar();
    // The loading window of whoever opened the payment goes away.
    shell::Carregando(shell::TCCarregando::TCFim);
}

void TFPagamento::AtualizarLegenda() {
    QStringList l{QStringLiteral("F1 - Forma De Pagamento"), QStringLiteral("F8 - Excluir Pagamento"),
                  QStringLiteral("F2 - Zera Taxa"), QStringLiteral("CTRL + G - Abrir Gaveta"),
                  QStringLiteral("F7 - Remover Consumidor"), QStringLiteral("F9 - Lista Cliente")};
    if (FTela && FTela->LegendaCashback())
        l << QStringLiteral("CTRL + C - Cashback") << QStringLiteral("CTRL + S - Saldo Cashback");
    FLegenda->setText(l.join(QStringLiteral("   ")));
}

// Repaints everything from the rules' datasets and holds no figures of its own, so it can be
// called after any action and as often as needed. Before Ligar it returns at once.
void TFPagamento::Atualizar() {
    if (!FRegras)
        return;
    auto& dm = FRegras->DM();
    // The queries are reopened by the rules: their columns are chosen again.
    colunas(FPagamentos, {{QStringLiteral("descformapgto"), QStringLiteral("F. Pagamento")},
                          {QStringLiteral("valorpago"), QStringLiteral("Valor Pago")},
                          {QStringLiteral("nomepagador"), QStringLiteral("Nome Pagador")}},
            QStringLiteral("descformapgto"));
    colunas(FItens, {{QStringLiteral("hora"), QStringLiteral("Hora")},
                     {QStringLiteral("descricao"), QStringLiteral("Produto")},
                     {QStringLiteral("quantidade"), QStringLiteral("QTD.")},
                     {QStringLiteral("valortotal"), QStringLiteral("Total")},
                     {QStringLiteral("referencia"), QString::fromUtf8("Referência")}},
            QStringLiteral("descricao"));
    // Money in the grids with two decimals (kept across reopens).
    for (auto [q, campo] : {std::pair{&dm.TabPagamento, "valorpago"}, std::pair{&dm.QItensPedido, "valortotal"}})
        if (auto* f = q->FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The adjustment fields follow the account row (a field being typed keeps its text).
    {
        // An order and a delivery keep the same four amounts under different field names. The
        // order here (fee, surcharge, discount, total) must match both DefinirGuardados and the
        // `campos` array below, as they are paired by index.
        auto& conta = FRegras->EhPedido() ? dm.TabPedido : dm.TabEntrega;
        const bool p = FRegras->EhPedido();
        const Currency valores[] = {moeda(conta, p ? "acrescimo" : "taxaentrega"),
                                    moeda(conta, p ? "acrescimopedido" : "acrescimoentrega"),
                                    moeda(conta, p ? "descontopedido" : "descontoentrega"),
                                    moeda(conta, p ? "valortotalnf" : "taxatotalgeral")};
        if (FTela && conta.Active() && !conta.IsEmpty()) {
            // The stored values are renewed even for the field being typed in, because SairAjuste
            // compares the typed amount with them. Only the visible text of the focused field is
            // left alone.
            FTela->DefinirGuardados(valores[0], valores[1], valores[2], valores[3]);
            QLineEdit* campos[] = {FTaxa, FAcrescimo, FDesconto, FTotal};
            for (int i = 0; i < 4; ++i)
                if (!campos[i]->hasFocus())
                    campos[i]->setText(texto(valores[i]));
        }
    }
    // the account's rule: received net of the change, as every screen and the bill
    const auto saldo = FRegras->SaldoConta();
    // If 100,00 is handed over for an account of 80,00, this shows 80,00 received and the change
    // label 20,00. Without payments both show zero.
    FRecebido->setText(texto(saldo.TemPagamentos ? saldo.Liquido() : Currency()));
    // before any payment the whole account is still owed
    FRestante->setText(texto(saldo.Restante()));
    FTroco->setText(texto(saldo.TemPagamentos ? saldo.Troco() : Currency()));
    FConsumidor->setText(textoCampo(dm.QCliente, "razaosocialnome"));
    FDocumento->setText(textoCampo(dm.QCliente, "cnpjcpf"));
    FMesa->setText(textoCampo(dm.QDadosPedido, "nome"));
    FPessoas->setText(textoCampo(dm.QDadosPedido, "numpessoas"));
    FPorPessoa->setText(texto(moeda(dm.QDadosPedido, "vlporpessoa")));
    FObservacoes->setText(textoCampo(dm.QItensPedido, "observacoes"));
    FDescontoItem->setText(texto(moeda(dm.QItensPedido, "desconto")));
    FAcrescimoItem->setText(texto(moeda(dm.QItensPedido, "acrescimo")));
}

// Deletes the payment on the current row of the grid's dataset. Checking FTela is enough to use
// FRegras, since Ligar sets both.
void TFPagamento::ExcluirSelecionado() {
    if (!FTela)
        return;
    auto& q = FRegras->DM().TabPagamento;
    if (!q.Active() || q.IsEmpty())
        return;
    FTela->ExcluirSelecionado(q.FieldByName(QStringLiteral("codpagamentoparcial")).AsInteger());
    Atualizar();
}

void TFPagamento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Filtering the whole application lets the window see a key before the focused child does, so
    // shortcuts work from any field. It lasts only while the window is shown.
    qApp->installEventFilter(this);
}

void TFPagamento::hideEvent(QHideEvent* e) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

bool TFPagamento::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    // The application filter also sees objects that are not widgets, for which the cast gives
    // null, and widgets of other windows. Message boxes and menus are windows of their own, so
    // their keys are not taken for payment shortcuts.
    if (e->type() == QEvent::KeyPress && w && w->window() == this)
        return Tecla(o, static_cast<QKeyEvent*>(e));
    // FSaindo is set while SairAjuste is at work; a focus change caused by its own message or
    // question must not start a second round for the same field.
    if (e->type() == QEvent::FocusOut && !FSaindo) {
        const auto* f = static_cast<QFocusEvent*>(e);
        // A question of the handler itself steals the focus: not a leave.
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason) {
            for (auto c : {TCampoAjusteLegado::caAcrescimo, TCampoAjusteLegado::caDesconto, TCampoAjusteLegado::caTaxa,
                           TCampoAjusteLegado::caTotal})
                if (o == Campo(c))
                    SairAjuste(c);
            if (o == FValor && FValor->text().trimmed().isEmpty())
                FValor->setText(QStringLiteral("0,00"));
            // Tabbing out of the value goes where Enter would; a click keeps its target.
            if (o == FValor && (f->reason() == Qt::TabFocusReason || f->reason() == Qt::BacktabFocusReason))
                QTimer::singleShot(0, this, [this] {
                    if (FTela && isVisible())
                        FTela->MoverFoco();
                });
        }
    }
    return QDialog::eventFilter(o, e);
}

// Offers the key to the rules first; only if they do not take it is Enter given its meaning for
// the focused widget. Returning false hands the key back to Qt, so ordinary typing reaches the
// field.
bool TFPagamento::Tecla(QObject* AAlvo, QKeyEvent* e) {
    if (!FTela)
        return false;
    if (FTela->Tecla(e->key(), e->modifiers())) {
        if (isVisible())
            Atualizar();
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (AAlvo == FValor) {
        Currency v;
        if (!lerValor(FValor, v)) {
            FTela->AvisarValorInvalido();
            FValor->setFocus();
            FValor->selectAll();
            return true;
        }
        // Passes the amount with the payment form now selected. What EnterValor returns becomes
        // the field's new text, ready for the next payment.
        const Currency resto = FTela->EnterValor(v, FForma->KeyValue().toInt());
        FValor->setText(texto(resto));
        Atualizar();
        return true;
    }
    if (AAlvo == FForma) {
        Currency v;
        // A form chosen while the value is empty, zero or unreadable gets the amount EnterForma
        // suggests. A value already typed, such as 15,00, is kept.
        if (!lerValor(FValor, v) || v == Currency())
            FValor->setText(texto(FTela->EnterForma(Currency())));
        FValor->setFocus();
        FValor->selectAll();
        return true;
    }
    // Needed because the Enter key was caught by the filter and the buttons are not auto-default;
    // without this Enter would do nothing on Gravar or Voltar.
    if (auto* b = qobject_cast<QPushButton*>(AAlvo)) {
        b->click();
        return true;
    }
    // Enter moves on as Tab does.
    focusNextChild();
    return true;
}

// Settles an adjustment field as it loses focus. Invalid or negative text is replaced by the
// stored value with a warning, an unchanged amount is only reformatted, and a changed one goes to
// the rules, whose refusal also brings the stored value back.
void TFPagamento::SairAjuste(TCampoAjusteLegado ACampo) {
    QLineEdit* e = Campo(ACampo);
    Currency v;
    if (!lerValor(e, v) || v < Currency()) {
        // Read before MostrarGuardado overwrites the text. It separates the two warnings: "-5"
        // parses to a negative amount and gets the negative one, while "abc" gets the invalid one.
        const bool negativo = e->text().trimmed().startsWith(QLatin1Char('-'));
        MostrarGuardado(ACampo);
        FSaindo = true;
        if (negativo && v < Currency())
            FTela->AvisarValorNegativo();
        else
            FTela->AvisarValorInvalido();
        FSaindo = false;
        return;
    }
    // With 5,00 stored, typing "5" ends here: the text becomes 5,00 again and the rules are not
    // asked, so merely passing through a field changes nothing.
    if (v == FTela->Guardado(ACampo)) {
        MostrarGuardado(ACampo);
        return;
    }
    FSaindo = true;
    bool aplicado = false;
    // This runs inside Qt's event delivery, where an exception must not escape. It is logged and
    // shown instead, `aplicado` stays false so the stored value returns, and FSaindo is reset on
    // this path too.
    try {
        aplicado = FTela->SairAjuste(ACampo, v);
    } catch (const std::exception& ex) {
        shell::ExibirMensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFPagamento.SairAjuste")));
    }
    FSaindo = false;
    if (!aplicado)
        MostrarGuardado(ACampo);
    Atualizar();
}

void TFPagamento::MostrarGuardado(TCampoAjusteLegado ACampo) { Campo(ACampo)->setText(texto(FTela->Guardado(ACampo))); }

// Blocks until the window closes. The answer comes from FResultado, which Preparar cleared, and
// not from the code exec returns.
bool TFPagamento::Exibir(int Largura, const QString& TextoCancelar) {
    Preparar(Largura, TextoCancelar);
    exec();
    return FResultado;
}

void TFPagamento::DefinirCabecalho(const QString& Titulo, const QString& RotuloTaxa, bool TaxaHabilitada) {
    setWindowTitle(Titulo);
    FRotuloTaxa->setText(RotuloTaxa);
    FTaxa->setEnabled(TaxaHabilitada);
}

// Records the amounts in FTela before showing them, so leaving a field just filled here does not
// look like a change. Unlike Atualizar, it overwrites a focused field as well.
void TFPagamento::MostrarValores(Currency Taxa, Currency Acrescimo, Currency Desconto, Currency Total) {
    if (FTela)
        FTela->DefinirGuardados(Taxa, Acrescimo, Desconto, Total);
    FTaxa->setText(texto(Taxa));
    FAcrescimo->setText(texto(Acrescimo));
    FDesconto->setText(texto(Desconto));
    FTotal->setText(texto(Total));
}

void TFPagamento::MostrarComissaoZerada(bool Visivel) { FComissaoZerada->setVisible(Visivel); }

void TFPagamento::FocarFormaPagamento() { FForma->setFocus(); }

void TFPagamento::SelecionarFormaPagamento(int CodFormaPagamento) { FForma->SetKeyValue(CodFormaPagamento); }

void TFPagamento::DefinirValorAPagar(Currency Valor) { FValor->setText(texto(Valor)); }

int TFPagamento::FormaPagamentoSelecionada() { return FForma->KeyValue().toInt(); }

// The result is stored before done, which ends the exec loop that Exibir is waiting in.
void TFPagamento::Fechar(bool Resultado) {
    FResultado = Resultado;
    done(Resultado ? QDialog::Accepted : QDialog::Rejected);
}

void TFPagamento::ExibirPagamentoPorItem(int CodFormaPagamento) {
    if (!FRegras)
        return;
    // A copy, so the defaults and the lambdas tied to this window do not stay behind in
    // AcoesPorItem, and functions set there by the owner still win over the defaults.
    TAcoesTelaPagamentoProdutoLegado a = AcoesPorItem;
    if (!a.Mensagem)
        a.Mensagem = [](const QString& t) { shell::ExibirMensagem(t); };
    if (!a.Confirmar)
        a.Confirmar = [](const QString& t) { return shell::ExibirMensagem(t, shell::TTipoAlerta::TASimNao); };
    if (!a.ObterCampo)
        a.ObterCampo = [](const QString& t, const QString& r, QString& v) {
            return shell::ObterCampo(t, r, v, 3, 0, shell::TCOperacaoCampo::tcString);
        };
    a.FormaDaTelaPagamento = [this] { return FormaPagamentoSelecionada(); };
    a.DefinirFormaDaTelaPagamento = [this](int cod) { SelecionarFormaPagamento(cod); };
    TFPagamentoProduto p(*FRegras, a, this);
    // Set before the window appears, because its show event copies the rules' form into the combo
    // box.
    p.Tela().FormaMudou(CodFormaPagamento);
    // With the hook set, the window is shown without a modal loop and passed to the hook;
    // otherwise it runs modally. Either way it is a local object that ends with this method, so
    // the hook must not keep a reference to it.
    if (AoMostrarPagamentoProduto) {
        p.show();
        AoMostrarPagamentoProduto(p);
    } else {
        p.exec();
    }
    // Payments may have been made in the item window, so the totals and the grid are read again.
    Atualizar();
}

// ---------------------------------------------------------------- pay by item

TFPagamentoProduto::TFPagamentoProduto(pagamento::TPagamentoLegado& ARegras, TAcoesTelaPagamentoProdutoLegado AAcoes,
                                       QWidget* APai)
    : QDialog(APai, Qt::Tool), FRegras(ARegras), FTela(ARegras, std::move(AAcoes)) {
    setObjectName(QStringLiteral("TFPagamentoProduto"));
    setWindowTitle(QStringLiteral("Pagamento Item"));
    resize(720, 480);
    auto* l = new QVBoxLayout(this);
    FLista = new controles::TDBGridC(this);
    FLista->_10UsaCampoMarcador = true;
    FLista->_11CampoMarcador = QStringLiteral("marcador");
    FLista->_12ImgTrue = caixaMarcada(true);
    FLista->_13ImgFalse = caixaMarcada(false);
    FLista->SetDataSource(&ARegras.DM().QListaPagamentoProduto);
    // Paid rows in green.
    FLista->_OnDrawColumnCell = [this](QPainter& p, const QRect& r, controles::TColunaDBGridC*, bool) {
        auto& q = FRegras.DM().QListaPagamentoProduto;
        const int linha = FLista->indexAt(r.center()).row();
        if (!q.Active() || linha < 0 || linha >= q.RecordCount() || !q.FindField(QStringLiteral("pago")))
            return;
        if (q.ValorNaLinha(linha, q.FieldByName(QStringLiteral("pago")).Index()).toBool())
            p.fillRect(r, QColor(46, 125, 79, 70));
    };
    FLista->_OnDepoisExecutarMarcador = [this] {
        // A mark still being edited is posted first, so the rules count it when they work out the
        // total. Then the rules update and only after that the labels are drawn.
        auto& q = FRegras.DM().QListaPagamentoProduto;
        if (q.State() == dados::EstadoConjunto::Edicao)
            q.Post();
        FTela.MarcadorMudou();
        Pintar();
    };
    l->addWidget(FLista, 1);
    auto* linha = new QGridLayout;
    linha->addWidget(rotulo(QStringLiteral("Formas De Pagamentos"), this), 0, 0);
    FForma = new controles::TDBLookupComboBoxC(this);
    FForma->SetListSource(&ARegras.DM().QListaFP);
    FForma->SetKeyField(QStringLiteral("codformapagamento"));
    FForma->SetListField(QStringLiteral("descricao"));
    FForma->_OnChange = [this](QWidget*) {
        // The rules have the last word on the form: if CodForma differs from what was picked, the
        // combo is set back to it. The comparison avoids setting a value the combo already holds.
        FTela.FormaMudou(FForma->KeyValue().toInt());
        if (FForma->KeyValue().toInt() != FTela.CodForma())
            FForma->SetKeyValue(FTela.CodForma());
        Pintar();
    };
    linha->addWidget(FForma, 1, 0);
    FTotal = rotulo(QStringLiteral("R$ 0,00"), this, true);
    QFont f = FTotal->font();
    f.setPixelSize(22);
    FTotal->setFont(f);
    linha->addWidget(FTotal, 1, 1);
    FRotuloDinheiro = rotulo(QStringLiteral("Valor Recebido"), this);
    FDinheiro = campoValor(this);
    linha->addWidget(FRotuloDinheiro, 2, 0);
    linha->addWidget(FDinheiro, 3, 0);
    FRotuloTroco = rotulo(QStringLiteral("Troco:"), this);
    FTroco = rotulo({}, this, true);
    linha->addWidget(FRotuloTroco, 2, 1);
    linha->addWidget(FTroco, 3, 1);
    l->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    FPagar = new QPushButton(QStringLiteral("Pagar"), this);
    FVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    for (QPushButton* b : {FPagar, FVoltar}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    connect(FPagar, &QPushButton::clicked, this, [this] { Pagar(); });
    connect(FVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires for typing only, so the setText in Pintar does not come back here. While
    // the text cannot be read as money the rules keep the last amount they were given.
    connect(FDinheiro, &QLineEdit::textEdited, this, [this] {
        Currency v;
        if (lerValor(FDinheiro, v))
            FTela.DigitarDinheiro(v);
        Pintar();
    });
    FMenu = new QMenu(this);
    FMenu->addAction(QStringLiteral("Dividir Item"), this, [this] {
        FTela.Dividir();
        Pintar();
    });
    FMenu->addAction(QString::fromUtf8("Reverter Divisão"), this, [this] {
        FTela.Reverter();
        Pintar();
    });
    FLista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FLista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FMenu->popup(FLista->viewport()->mapToGlobal(p)); });
}

void TFPagamentoProduto::Mostrar() {
    // The rules load first, then the combo takes their form and the labels their totals; in
    // another order the window would draw the earlier state.
    FTela.Mostrar();
    FForma->SetKeyValue(FTela.CodForma());
    Pintar();
}

void TFPagamentoProduto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    auto& q = FRegras.DM().QListaPagamentoProduto;
    // Formats and columns depend on the fields the query has when the window is shown, so they are
    // set here and not in the constructor. FindField gives null for a missing field, which is then
    // left out.
    if (auto* f = q.FindField(QStringLiteral("quantidade")))
        f->SetDisplayFormat(QStringLiteral("0.000"));
    if (auto* f = q.FindField(QStringLiteral("valortotal")))
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (auto* f = q.FindField(QStringLiteral("divisao")))
        f->SetDisplayValues(QString::fromUtf8("Sim;Não"));
    colunas(FLista, {{QStringLiteral("marcador"), QStringLiteral(".")},
                     {QStringLiteral("codprodutopedido"), QString::fromUtf8("Nº")},
                     {QStringLiteral("descricao"), QStringLiteral("Produto")},
                     {QStringLiteral("quantidade"), QStringLiteral("Quantidade")},
                     {QStringLiteral("valortotal"), QString::fromUtf8("Total + Comissão")},
                     {QStringLiteral("divisao"), QStringLiteral("Dividido")},
                     {QStringLiteral("nomepagador"), QStringLiteral("Pago Por")}},
            QStringLiteral("descricao"));
    Mostrar();
}

void TFPagamentoProduto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Toggles a row's mark from code, following the same path as a click on the box: post,
// MarcadorMudou, Pintar. A row out of range is ignored.
void TFPagamentoProduto::Marcar(int ALinha) {
    auto& q = FRegras.DM().QListaPagamentoProduto;
    if (ALinha < 0 || ALinha >= q.RecordCount())
        return;
    // Rows count from zero and record numbers from one, so row 0 is record 1.
    q.SetRecNo(ALinha + 1);
    q.Edit();
    auto& m = q.FieldByName(QStringLiteral("marcador"));
    m.SetValue(!m.AsBoolean());
    q.Post();
    FTela.MarcadorMudou();
    Pintar();
}

void TFPagamentoProduto::Pagar() {
    FTela.Pagar();
    // Paying can change the form held by the rules, so the combo is brought back in line before
    // the labels are drawn.
    FForma->SetKeyValue(FTela.CodForma());
    Pintar();
}

// Draws the labels from FTela's state alone; each handler calls it after changing that state, as
// nothing else repaints them.
void TFPagamentoProduto::Pintar() {
    FTotal->setText(FTela.TextoTotal());
    FRotuloDinheiro->setVisible(FTela.DinheiroVisivel());
    FDinheiro->setVisible(FTela.DinheiroVisivel());
    // Resets the cash box once the rules hold no cash, but not while it has the focus, or an
    // operator who has just emptied it to type another amount would see 0,00 put back under the
    // cursor.
    if (FTela.Dinheiro() == Currency() && !FDinheiro->hasFocus())
        FDinheiro->setText(texto(Currency()));
    FRotuloTroco->setVisible(FTela.TrocoVisivel());
    FTroco->setVisible(FTela.TrocoVisivel());
    FTroco->setText(FTela.TrocoVisivel() ? FormatarMoeda(FTela.Troco()) : QString());
}

// ---------------------------------------------------------------- questions

void TPerguntasPagamentoLegadoTela::Mensagem(const QString& Texto) { shell::ExibirMensagem(Texto); }

bool TPerguntasPagamentoLegadoTela::Confirmar(const QString& Texto) {
    return shell::ExibirMensagem(Texto, shell::TTipoAlerta::TASimNao);
}

bool TPerguntasPagamentoLegadoTela::ObterCampo(const QString& Titulo, const QString& Rotulo, QString& Texto) {
    return shell::ObterCampo(Titulo, Rotulo, Texto, 15, 0, shell::TCOperacaoCampo::tcString);
}

QString TPerguntasPagamentoLegadoTela::PedirMotivoDescontoAcrescimo(bool Acrescimo) {
    return TFMotivoDescontoAcrescimo::Executar(Acrescimo);
}

// The employee's name is filled in whether or not the release was given, so the returned flag, not
// the name, tells if it was granted.
bool TPerguntasPagamentoLegadoTela::PedirLiberacaoZerarComissao(QString& Nome) {
    const auto r = mesa_telas::PedirLiberacaoUsuario(mesa::TCTipoUsuario::TCZerarComissao);
    Nome = r.NomeFuncionario;
    return r.Liberado;
}

bool TPerguntasPagamentoLegadoTela::ValidarAdministrador() {
    return mesa_telas::SenhaAdministrador(mesa::TCTipoUsuario::TCAdministrador);
}

int TPerguntasPagamentoLegadoTela::SelecionarCliente() {
    auto* d = mesa::DialogosLegadoRest();
    // Zero stands for no customer when the program has no dialogs installed.
    return d ? d->LocalizarClienteRest() : 0;
}

void TPerguntasPagamentoLegadoTela::ExibirSaldoCashback(int CodCliente) {
    if (AbridorSaldoCashbackV2)
        AbridorSaldoCashbackV2(CodCliente);
}

// The table routines' questions through the program's boxes.
class TPerguntasMesaPagamento : public mesa::IPerguntasClassicas {
public:
    // Keeps a reference to the connection and uses it for user releases, so the connection must
    // outlive this object.
    explicit TPerguntasMesaPagamento(bd::Conexao& c) : m_c(c) {}
    void Mensagem(const QString& Texto) override { shell::ExibirMensagem(Texto); }
    bool SimNao(const QString& Texto, bool ANaoPrimeiro) override {
        // ANaoPrimeiro picks the box type that puts No first; the answer is still true for yes in
        // both cases.
        return shell::ExibirMensagem(Texto, ANaoPrimeiro ? shell::TTipoAlerta::TANaoSim : shell::TTipoAlerta::TASimNao);
    }
    bool ObterCampo(const QString& Titulo, const QString& Rotulo, mesa::TTipoCampoClassico Tipo,
                    QString& Texto) override {
        if (Tipo == mesa::TTipoCampoClassico::tcInteger)
            return shell::ObterCampo(Titulo, Rotulo, Texto, 5, 0, shell::TCOperacaoCampo::tcInteger);
        return shell::ObterCampo(Titulo, Rotulo, Texto, 15, 0,
                                 Tipo == mesa::TTipoCampoClassico::tcDouble ? shell::TCOperacaoCampo::tcDouble
                                                                            : shell::TCOperacaoCampo::tcString);
    }
    mesa::TDadosLiberacaoUsuario PedirLiberacaoUsuario(mesa::TCTipoUsuario Tipo) override {
        return mesa_telas::PedirLiberacaoUsuario(Tipo, &m_c);
    }
    bool SenhaAdministrador(mesa::TCTipoUsuario Tipo) override { return mesa_telas::SenhaAdministrador(Tipo); }
    int MostrarDlgMelhorado(const QString&, mesa::TTipoDlgMelhorado, const QString&, const QStringList&) override {
        return 4;
    }
    int EscolherCodAlternativo(const QString&, const QVector<mesa::TProdutoAlternativo>&) override { return 0; }

private:
    bd::Conexao& m_c;
};

// Builds the table controller, the questions and the utilities for one call and destroys them on
// return, in reverse order, so the utilities go before the objects they refer to. `f` runs
// synchronously and must not keep the reference it receives.
void TPerguntasPagamentoLegadoTela::comUtilidades(const std::function<void(mesa::TUtilidadesClassicas&)>& f) {
    auto controlador = mesa::CriarControllerMesa(m_c);
    TPerguntasMesaPagamento p(m_c);
    mesa::TUtilidadesClassicas u(*controlador, p, mesa::DialogosLegadoRest());
    f(u);
}

void TPerguntasPagamentoLegadoTela::InformarNumPessoas(int CodPedido) {
    comUtilidades([&](mesa::TUtilidadesClassicas& u) { u.InformarNumPessoas(CodPedido); });
}

void TPerguntasPagamentoLegadoTela::AcrescimoPercentualItem(int Sequencia) {
    comUtilidades([&](mesa::TUtilidadesClassicas& u) { u.AcrescimoPercentualItem(Sequencia); });
}

void TPerguntasPagamentoLegadoTela::DescontoPercentualItem(int Sequencia) {
    comUtilidades([&](mesa::TUtilidadesClassicas& u) { u.DescontoPercentualItem(Sequencia); });
}

bool TPerguntasPagamentoLegadoTela::CancelarMesaLegado(int CodMesa, int CodPedido) {
    bool r = false;
    // Capturing `r` by reference is sound because comUtilidades runs the lambda before it returns.
    comUtilidades([&](mesa::TUtilidadesClassicas& u) { r = u.CancelarMesaLegado(CodMesa, CodPedido); });
    return r;
}

} // namespace mesalto::pagamento_telas

namespace mesalto::pagamento_telas {

// Runs one payment from start to end with objects that live only for this call. The window and the
// questions are declared before the rules because the context holds pointers to both; the rules
// are thus destroyed first and never outlive what they point to.
bool AbrirPagamentoLegadoTela(bd::Conexao& c, int ACodigo, pagamento::tTipoPagamento ATipo) {
    TFPagamento janela;
    TPerguntasPagamentoLegadoTela perguntas(c);
    pagamento::TContextoPagamentoLegado ctx;
    ctx.Conta = ContextoPagamentoDoPrograma(c);
    ctx.Perguntas = &perguntas;
    ctx.Dialogos = mesa::DialogosLegadoRest();
    ctx.Visao = &janela;
    pagamento::TPagamentoLegado regras(c, ctx);
    // Must come before the opening below: the rules work through `janela` as their view, and an
    // unlinked window has no datasets or key handling.
    janela.Ligar(regras);
    return regras.AbrirPagamentoLegado(ACodigo, ATipo);
}

// Both hooks capture the connection by reference and stay installed after this returns, so `c`
// must outlive every later opening. They differ only in the kind of account: a delivery code goes
// in as tpEntrega and an order code as tpPedido.
void InstalarPagamentoLegadoNoPrograma(bd::Conexao& c, entrega::TDMEntrega& ADM) {
    ADM.Portas.AbrirPagamentoLegado = [&c](int ACodEntrega) {
        return AbrirPagamentoLegadoTela(c, ACodEntrega, pagamento::tTipoPagamento::tpEntrega);
    };
    // The classic table's bill settles in this classic window, not the V2 one.
    mesa::GanchoAbrirPagamentoLegado = [&c](int ACodPedido) {
        return AbrirPagamentoLegadoTela(c, ACodPedido, pagamento::tTipoPagamento::tpPedido);
    };
}

} // namespace mesalto::pagamento_telas
