/*
 * Asks three questions at a table in modal dialogs: who sits there, who ordered an item, and who
 * is paying. In the two list dialogs a rules object holds the marked line and the wording, and the
 * window repaints itself from that state after each change. Data flows from Preparar, which must
 * come before the window is shown, through showEvent, which fills the controls, to the static
 * Executar, which copies the answer out only when the dialog is accepted. The list dialogs also
 * share a loading flag that keeps the program's own row changes from being taken for a choice by
 * the user.
 */
#include "mesa_telas/dlg_clientes.h"

#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/lancamento_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/funcoes_uteis.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

namespace {

using controles::TTomAvisoC;

// The height is the control's own ideal height but at least 58 pixels, so a field without a label
// stays as tall as the others.
controles::TEditC* campo(const QString& rotulo, const QString& dica, QWidget* pai) {
    auto* e = new controles::TEditC(pai);
    e->setRotulo(rotulo);
    e->setTextHint(dica);
    QFont f = e->Campo()->font();
    f.setPixelSize(16);
    e->Campo()->setFont(f);
    e->setFixedHeight(std::max(e->AlturaIdeal(), 58));
    return e;
}

QListWidget* lista(QWidget* pai) {
    auto* l = new QListWidget(pai);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #C8D4E5; border-radius: 6px; background: white; }"
                                    "QListWidget::item { padding: 6px; border-bottom: 1px solid #EEF1F5; }"
                                    "QListWidget::item:selected { background: #E6EEF9; color: #1B1F24; }"));
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    return l;
}

// Enter confirms; Up and Down move the mark. False for any other key.
template <class Confirmar, class Mover>
bool TeclaDeLista(QKeyEvent* e, Confirmar confirmar, Mover mover) {
    // Returns whether the key was used, so the caller hands other keys to the base dialog. Up
    // becomes -1 and Down +1. The event is accepted before the callback runs, because confirming
    // may close the dialog.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        confirmar();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        e->accept();
        mover(e->key() == Qt::Key_Up ? -1 : 1);
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------- table customer

TRegrasNomeClienteV2::TCampo TRegrasNomeClienteV2::Recusa(const QString& ANome, const QString& ATelefone,
                                                          QString& AAviso) const {
    // Checks the name before the telephone, so when both are required and blank only the name is
    // reported. Spaces alone count as blank. The returned field tells the caller where to put the
    // focus, and the notice stays empty when nothing is refused.
    AAviso.clear();
    if (FNomeObrigatorio && ANome.trimmed().isEmpty()) {
        AAviso = QStringLiteral("Informe o nome do cliente.");
        return TCampo::Nome;
    }
    if (FTelefoneObrigatorio && ATelefone.trimmed().isEmpty()) {
        AAviso = QStringLiteral("Informe o telefone do cliente.");
        return TCampo::Telefone;
    }
    return TCampo::Nenhum;
}

TFNomeClienteRestV2::TFNomeClienteRestV2(bd::Conexao* AConexao, std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cliente da mesa"), QStringLiteral("#33496B"), APai), FTeclado(ATeclado) {
    // The connection is optional. Without one both data modules stay null, and showEvent then
    // shows no table card and requires neither field. FComum is created first because FDM receives
    // a pointer to it.
    if (AConexao) {
        FComum = std::make_unique<mesa::TDMComumRestV2>(*AConexao);
        FDM = std::make_unique<mesa::TDMRestauranteV2>(*AConexao, FComum.get());
    }
    setFixedWidth(460);
    Titulo()->setIconeTitulo(controles::icPessoa);
    auto* l = LayoutCorpo();
    l->setSpacing(12);
    FCartao = new TCartaoMesaDlg(Corpo());
    l->addWidget(FCartao);
    FNome = campo(QStringLiteral("Nome do cliente"), QStringLiteral("nome do cliente"), Corpo());
    FNome->setMaxLength(60);
    FTelefone = campo(QStringLiteral("Telefone"), QStringLiteral("(00) 00000-0000"), Corpo());
    FTelefone->setMaxLength(20);
    l->addWidget(FNome);
    l->addWidget(FTelefone);
    l->addStretch(1);
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Salvar cliente"));
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    // Focus, touch and Enter handling for both fields lives in eventFilter, which needs this
    // registration to see their events.
    for (auto* e : {FNome, FTelefone})
        e->Campo()->installEventFilter(this);
}

// Defined here, where the data module types held by the smart pointers are complete and can be
// deleted.
TFNomeClienteRestV2::~TFNomeClienteRestV2() = default;

// Only stores the values; showEvent puts them on the screen, so this has to run before the dialog
// is shown.
void TFNomeClienteRestV2::Preparar(const QString& ANomeMesa, const QString& ANome, const QString& ATelefone,
                                   const QString& ATextoConfirmar) {
    FNomeMesa = ANomeMesa;
    FNomeTexto = ANome;
    FTelefoneTexto = ATelefone;
    FTextoConfirmar = ATextoConfirmar;
}

void TFNomeClienteRestV2::showEvent(QShowEvent* e) {
    bool temMesa = false;
    // The table is looked up by its name. An unknown table, an empty name or no connection hides
    // both the card and the title pill, since neither would have a record to read.
    if (FComum && !FNomeMesa.isEmpty()) {
        FComum->CarregarMesaOrigem(FNomeMesa);
        temMesa = !FComum->QMesaOrigem.IsEmpty();
    }
    FCartao->setVisible(temMesa);
    if (temMesa)
        FCartao->Carregar(FComum->QMesaOrigem, QStringLiteral("detalheabertura"));
    Titulo()->setMostrarPill(temMesa);
    if (temMesa)
        Titulo()->setTextoPill(FComum->QMesaOrigem.FieldByName(QStringLiteral("textopill")).AsString());
    // The opening settings decide which fields are required. The null test on FDM makes both
    // optional when there is no connection.
    FRegras.Preparar(FDM && FDM->InformarNomeClienteAbertura(), FDM && FDM->InformarTelefoneClienteAbertura());
    FNome->setText(FNomeTexto);
    FTelefone->setText(FTelefoneTexto);
    FNome->setObrigatorio(FRegras.NomeObrigatorio());
    FTelefone->setObrigatorio(FRegras.TelefoneObrigatorio());
    // An empty text keeps the "Salvar cliente" set in the constructor.
    if (!FTextoConfirmar.isEmpty())
        BotaoConfirmar()->setTexto(FTextoConfirmar);
    // Runs after the card has been shown or hidden, so the height fits what is really visible.
    adjustSize();
    TJanelaDialogoV2::showEvent(e);
    FNome->Campo()->setFocus();
    FNome->Campo()->setCursorPosition(FNome->Campo()->text().size());
}

bool TFNomeClienteRestV2::eventFilter(QObject* o, QEvent* e) {
    // Formats the telephone when the user leaves the field. A blank field is skipped so that it
    // stays blank for the required check.
    if (e->type() == QEvent::FocusOut && o == FTelefone->Campo() && !FTelefone->Campo()->text().trimmed().isEmpty())
        FTelefone->setText(shell::FormatarTelefone(FTelefone->Campo()->text()));
    // With the touch keyboard on, a tap opens a text prompt in place of typing in the field. The
    // prompt limits, 60 and 20, match the maximum lengths given to the fields. The release is
    // consumed even when the prompt is cancelled, and the field then keeps its text.
    if (e->type() == QEvent::MouseButtonRelease && TecladoDlg(FTeclado)) {
        if (o == FNome->Campo()) {
            QString t = FNome->Campo()->text();
            if (PerguntarTexto(QStringLiteral("Nome do cliente"), QStringLiteral("Quem esta na ") + FNomeMesa, t, 60))
                FNome->setText(t);
            return true;
        }
        if (o == FTelefone->Campo()) {
            QString t = FTelefone->Campo()->text();
            // An emptied telephone is stored as it is; only real text goes through the formatter.
            if (PerguntarTexto(QStringLiteral("Telefone do cliente"), QStringLiteral("Telefone com DDD"), t, 20))
                FTelefone->setText(t.trimmed().isEmpty() ? t : shell::FormatarTelefone(t));
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter walks from name to telephone to the confirm button without confirming, so saving
        // takes one more press on the button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == FNome->Campo())
                FTelefone->Campo()->setFocus();
            else
                BotaoConfirmar()->setFocus();
            return true;
        }
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

void TFNomeClienteRestV2::Confirmar() {
    // Formats once more because confirming does not guarantee that the telephone field lost the
    // focus first.
    if (!FTelefone->Campo()->text().trimmed().isEmpty())
        FTelefone->setText(shell::FormatarTelefone(FTelefone->Campo()->text()));
    QString aviso;
    switch (FRegras.Recusa(FNome->Campo()->text(), FTelefone->Campo()->text(), aviso)) {
    case TRegrasNomeClienteV2::TCampo::Nome:
        // A refusal shows the notice, focuses the field at fault and leaves the dialog open;
        // accept is reached only when nothing is refused.
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        FNome->Campo()->setFocus();
        return;
    case TRegrasNomeClienteV2::TCampo::Telefone:
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        FTelefone->Campo()->setFocus();
        return;
    case TRegrasNomeClienteV2::TCampo::Nenhum:
        break;
    }
    accept();
}

// ANome and ATelefone carry the current values in and the trimmed new ones out. On cancel both are
// left untouched. After a true result either may still be empty when the settings do not require
// it.
bool TFNomeClienteRestV2::Executar(bd::Conexao* AConexao, const QString& ANomeMesa, QString& ANome,
                                   QString& ATelefone, const QString& ATextoConfirmar) {
    TFNomeClienteRestV2 f(AConexao);
    f.Preparar(ANomeMesa, ANome, ATelefone, ATextoConfirmar);
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    ANome = f.Nome()->Campo()->text().trimmed();
    ATelefone = f.Telefone()->Campo()->text().trimmed();
    return true;
}

// ---------------------------------------------------------------- customer of an item

void TRegrasClienteItemV2::Preparar(bool AAlterar, const QString& ANome) {
    // Resets everything for a new question. FPrimeiraCarga lets the first load, and no later one,
    // choose a default name.
    FAlterar = AAlterar;
    FNomeInicial = mesa::NormalizarReferencia(ANome);
    FPrimeiraCarga = true;
    FDigitado.clear();
    FMarcado.clear();
    FEscolhido.clear();
    FNomes.clear();
}

// Takes the result of a search and decides the mark. The target is the typed text, or the initial
// name when nothing is typed, and it is marked only on an exact match. With "ANA" and "RUI"
// listed, typing "RUI" marks that line, while typing "RU" marks nothing and the choice becomes
// "RU" itself. Clearing the text brings the initial name back as the target.
void TRegrasClienteItemV2::Carregou(const QString& ADigitado, const QStringList& ANomes) {
    FDigitado = mesa::NormalizarReferencia(ADigitado);
    FNomes = ANomes;
    // The person who ordered last is offered first when launching.
    if (FPrimeiraCarga && FNomeInicial.isEmpty() && !FAlterar && !ANomes.isEmpty())
        FNomeInicial = ANomes.first();
    // Cleared even when the first list was empty, so names arriving in later searches do not
    // become the default.
    FPrimeiraCarga = false;
    const QString alvo = FDigitado.isEmpty() ? FNomeInicial : FDigitado;
    FMarcado.clear();
    if (!alvo.isEmpty() && FNomes.contains(alvo))
        FMarcado = alvo;
    escolher();
}

// An empty name removes the mark, and the choice falls back to the typed text.
void TRegrasClienteItemV2::Marcar(const QString& ANome) {
    FMarcado = ANome;
    escolher();
}

bool TRegrasClienteItemV2::Mover(int ADelta) {
    // With nothing marked, Down goes to the first name and Up is refused. Otherwise the mark moves
    // by ADelta and stops at the ends without wrapping: with three names, Down on index 2 gives 3
    // and returns false. False means nothing changed and no repaint is needed.
    const int i = IndiceMarcado();
    int novo;
    if (i < 0) {
        if (ADelta <= 0 || FNomes.isEmpty())
            return false;
        novo = 0;
    } else {
        novo = i + ADelta;
        if (novo < 0 || novo >= FNomes.size())
            return false;
    }
    Marcar(FNomes.at(novo));
    return true;
}

// A marked name wins over the typed one. With neither, the choice is empty, which means no name at
// all. It has to run after each change to the mark or the typed text.
void TRegrasClienteItemV2::escolher() { FEscolhido = FMarcado.isEmpty() ? FDigitado : FMarcado; }

QString TRegrasClienteItemV2::Selo() const {
    // The badge appears only for typed text that matches no listed name exactly, the case in which
    // confirming uses a new name.
    return !FDigitado.isEmpty() && FDigitado != FMarcado && !FNomes.contains(FDigitado) ? QStringLiteral("NOVO")
                                                                                          : QString();
}

QString TRegrasClienteItemV2::TextoBotao() const {
    // The button spells out what confirming will do, so an empty choice reads as an explicit "no
    // name" and not as a missing answer.
    if (FAlterar)
        return FEscolhido.isEmpty() ? QStringLiteral("Deixar sem nome") : QStringLiteral("Trocar para ") + FEscolhido;
    return FEscolhido.isEmpty() ? QStringLiteral("Lançar sem nome") : QStringLiteral("Lançar para ") + FEscolhido;
}

QString TRegrasClienteItemV2::VazioTitulo() const {
    return FDigitado.isEmpty() ? QStringLiteral("Nenhum cliente nesta mesa ainda")
                               : QStringLiteral("Nenhum cliente com esse nome na mesa");
}

QString TRegrasClienteItemV2::VazioDetalhe() const {
    if (!FDigitado.isEmpty())
        return QStringLiteral("Confirme para usar o nome novo");
    return FAlterar ? QStringLiteral("Digite o nome de quem pediu")
                    : QStringLiteral("Digite o nome de quem pediu, ou lance sem nome");
}

TFClienteItemRestV2::TFClienteItemRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cliente do item"), QStringLiteral("#33496B"), APai), FTeclado(ATeclado) {
    FDM = std::make_unique<mesa::TDMRestauranteV2>(AConexao);
    setFixedWidth(480);
    Titulo()->setIconeTitulo(controles::icCliente);
    auto* l = LayoutCorpo();
    l->setSpacing(10);
    FItem = RotuloDlg({}, 16, QStringLiteral("#1B1F24"), true, Corpo());
    FItem->setTextFormat(Qt::RichText);
    FItem->setWordWrap(true);
    l->addWidget(FItem);
    FNome = campo({}, QStringLiteral("Nome de quem pediu"), Corpo());
    FNome->setMaxLength(100);
    FNome->setIcone(controles::icPessoa);
    l->addWidget(FNome);
    FLista = lista(Corpo());
    FLista->setMinimumHeight(114);
    FLista->setMaximumHeight(468);
    l->addWidget(FLista, 1);
    // The empty-list message is a child of the list and outside any layout; Pintar places it and
    // shows it only when there are no rows.
    FVazio = RotuloDlg({}, 13, QStringLiteral("#5C6470"), false, FLista);
    FVazio->setTextFormat(Qt::RichText);
    FVazio->setAlignment(Qt::AlignCenter);
    FVazio->setWordWrap(true);
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->setTexto(QStringLiteral("Lançar sem nome"));
    BotaoConfirmar()->OnClick = [this] { accept(); };
    // Each change of the text runs the search again, including text set after the touch prompt.
    QObject::connect(FNome->Campo(), &QLineEdit::textChanged, this, [this] { Carregar(); });
    QObject::connect(FLista, &QListWidget::currentRowChanged, this, [this](int r) {
        // Ignores row changes made while the list is being filled or repainted; otherwise they
        // would overwrite the mark and call Pintar again from inside itself.
        if (FCarregando)
            return;
        // The name comes from the item's user data because the visible text also holds the tick
        // and the second line. No row gives an empty name, which clears the mark.
        FRegras.Marcar(r >= 0 && FLista->item(r) ? FLista->item(r)->data(Qt::UserRole).toString() : QString());
        Pintar();
    });
    FNome->Campo()->installEventFilter(this);
    FLista->installEventFilter(this);
    setFixedHeight(560);
}

TFClienteItemRestV2::~TFClienteItemRestV2() = default;

void TFClienteItemRestV2::Preparar(const QString& ANomeMesa, int ACodPedido, const QString& AItem, double AValor,
                                   bool AAlterar, const QString& ANome) {
    // Must run before showEvent, whose first load already needs the order code and the freshly
    // reset rules.
    FNomeMesa = ANomeMesa;
    FCodPedido = ACodPedido;
    FItemTexto = AItem;
    FValor = AValor;
    FRegras.Preparar(AAlterar, ANome);
}

void TFClienteItemRestV2::showEvent(QShowEvent* e) {
    // The label is rich text, so the item's description is escaped before the price markup is
    // added. A negative value leaves the price out; zero is still shown.
    QString item = FItemTexto.toHtmlEscaped();
    if (FValor >= 0)
        item += QStringLiteral(" <span style=\"color:#5C6470; font-weight:normal\">R$ %1</span>")
                    .arg(FormatFloat(QStringLiteral("#,##0.00"), FValor));
    FItem->setText(item);
    FCarregando = true;
    FNome->setText({});
    FCarregando = false;
    // Called explicitly because a field that was already empty emits no textChanged.
    Carregar();
    TJanelaDialogoV2::showEvent(e);
    FNome->Campo()->setFocus();
}

void TFClienteItemRestV2::Carregar() {
    // Rebuilds the list from the query for the typed text. The flag covers the clearing, the
    // filling and the row selection, all of which can emit row changes that are not the user's.
    FCarregando = true;
    const QString digitado = mesa::NormalizarReferencia(FNome->Campo()->text());
    FDM->AbrirClientesItem(FCodPedido, digitado);
    QStringList nomes;
    FLista->clear();
    auto& q = FDM->QClientesItem;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("nome")).AsString();
        nomes << nome;
        auto* it = new QListWidgetItem(nome + QLatin1Char('\n') + q.FieldByName(QStringLiteral("subtexto")).AsString(),
                                       FLista);
        // Keeps the plain name apart from the text, which Pintar rewrites.
        it->setData(Qt::UserRole, nome);
    }
    // The rules must receive the new names before the row is selected, since the marked index
    // refers to this list.
    FRegras.Carregou(digitado, nomes);
    FLista->setCurrentRow(FRegras.IndiceMarcado());
    FCarregando = false;
    Pintar();
}

void TFClienteItemRestV2::Pintar() {
    // Remembers the flag and restores it at the end instead of forcing it to false, so a call made
    // during a load would leave the signals muted.
    const bool carregando = FCarregando;
    FCarregando = true;
    for (int i = 0; i < FLista->count(); ++i) {
        QListWidgetItem* it = FLista->item(i);
        const QString nome = it->data(Qt::UserRole).toString();
        // Everything after the first line break is the subtext. Rebuilding the text from the
        // stored name plus this part keeps ticks from piling up: "✓ Ana" above "2 itens" becomes
        // "Ana" above "2 itens" once the mark moves away.
        const QString resto = it->text().section(QLatin1Char('\n'), 1);
        const bool marcado = nome == FRegras.Marcado();
        it->setText((marcado ? QStringLiteral("✓ ") : QString()) + nome + QLatin1Char('\n') + resto);
    }
    FLista->setCurrentRow(FRegras.IndiceMarcado());
    FCarregando = carregando;
    FVazio->setText(
        QStringLiteral("<b>%1</b><br>%2").arg(FRegras.VazioTitulo().toHtmlEscaped(), FRegras.VazioDetalhe().toHtmlEscaped()));
    // Recomputed on each repaint because no layout resizes this label; it keeps 8 pixels free on
    // every side.
    FVazio->setGeometry(FLista->rect().adjusted(8, 8, -8, -8));
    FVazio->setVisible(FLista->count() == 0);
    FNome->setTextoSelo(FRegras.Selo());
    BotaoConfirmar()->setTexto(FRegras.TextoBotao());
}

void TFClienteItemRestV2::keyPressEvent(QKeyEvent* e) {
    if (!TeclaDeLista(e, [this] { accept(); },
                      [this](int d) {
                          // Repaints only when the mark really moved; at the ends of the list the
                          // key is still consumed.
                          if (FRegras.Mover(d))
                              Pintar();
                      }))
        TJanelaDialogoV2::keyPressEvent(e);
}

bool TFClienteItemRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Sends these keys from both the name field and the list to the dialog's own handler. The
        // user can keep typing and move the mark without leaving the field, and the list does not
        // move its row by itself.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up || k == Qt::Key_Down) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    if (o == FNome->Campo() && e->type() == QEvent::MouseButtonRelease && TecladoDlg(FTeclado)) {
        QString t = FNome->Campo()->text();
        // The new text goes through the field, so its change signal reloads the list just as
        // typing does.
        if (PerguntarTexto(QStringLiteral("Cliente do item"), QStringLiteral("Nome de quem pediu"), t, 100))
            FNome->setText(t);
        return true;
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// ANome is the current name on the way in and the chosen one on the way out. True with an empty
// name means the user confirmed "no name"; false means cancelled, with ANome unchanged.
bool TFClienteItemRestV2::Executar(bd::Conexao& AConexao, const QString& ANomeMesa, int ACodPedido,
                                   const QString& AItem, double AValor, bool AAlterar, QString& ANome) {
    TFClienteItemRestV2 f(AConexao);
    f.Preparar(ANomeMesa, ACodPedido, AItem, AValor, AAlterar, ANome);
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    ANome = f.Regras().Escolhido();
    return true;
}

// ---------------------------------------------------------------- who pays

void TRegrasQuemPagaV2::Preparar(const QVector<TPaganteV2>& ALinhas) {
    // Starts on the first line. With no lines the key is empty and the type stays 0, the whole
    // bill.
    FLinhas = ALinhas;
    FTipo = 0;
    FNome.clear();
    FChave = FLinhas.isEmpty() ? QString() : FLinhas.first().Chave;
}

bool TRegrasQuemPagaV2::PrecisaPerguntar() const {
    // The question is worth asking only when the first line is the whole bill (type 0), it still
    // has more than 0.004 open, and at least one line belongs to a named person (type 1). An open
    // amount of 0.003 therefore skips the question, while 0.01 with a named person asks it.
    if (FLinhas.isEmpty() || FLinhas.first().Tipo != 0 || FLinhas.first().Aberto <= 0.004)
        return false;
    return std::any_of(FLinhas.begin(), FLinhas.end(), [](const TPaganteV2& p) { return p.Tipo == 1; });
}

void TRegrasQuemPagaV2::Marcar(const QString& AChave) {
    // Falls back to the whole bill before searching, so an empty or unknown key cannot leave the
    // previous person selected. The name is kept for the button text and the key for finding the
    // line again.
    FTipo = 0;
    FNome.clear();
    FChave.clear();
    for (const TPaganteV2& p : FLinhas)
        if (p.Chave == AChave && !AChave.isEmpty()) {
            FTipo = p.Tipo;
            FNome = p.Nome;
            FChave = p.Chave;
        }
}

bool TRegrasQuemPagaV2::Mover(int ADelta) {
    // Finds the marked line by its key. If no line has it, either arrow goes to the first line;
    // otherwise the mark moves without wrapping. Returns false when the list is empty, the end is
    // reached or the line would stay the same.
    int i = -1;
    for (int k = 0; k < FLinhas.size(); ++k)
        if (FLinhas[k].Chave == FChave)
            i = k;
    const int novo = i < 0 ? 0 : i + ADelta;
    if (FLinhas.isEmpty() || novo < 0 || novo >= FLinhas.size() || novo == i)
        return false;
    Marcar(FLinhas[novo].Chave);
    return true;
}

QString TRegrasQuemPagaV2::TextoBotao() const {
    // Type 1 is a named person and type 2 the items without a name; any other type opens the whole
    // bill.
    if (FTipo == 1)
        return QStringLiteral("Pagar os itens de ") + FNome;
    if (FTipo == 2)
        return QStringLiteral("Pagar os itens sem nome");
    return QStringLiteral("Abrir a conta inteira");
}

TFQuemPagaRestV2::TFQuemPagaRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Quem vai pagar?"), QStringLiteral("#33496B"), APai) {
    FDM = std::make_unique<mesa::TDMRestauranteV2>(AConexao);
    setFixedSize(480, 520);
    Titulo()->setIconeTitulo(controles::icCliente);
    auto* l = LayoutCorpo();
    FConta = RotuloDlg({}, 17, QStringLiteral("#1B1F24"), true, Corpo());
    FConta->setTextFormat(Qt::RichText);
    l->addWidget(FConta);
    FLista = lista(Corpo());
    l->addWidget(FLista, 1);
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->OnClick = [this] { accept(); };
    QObject::connect(FLista, &QListWidget::currentRowChanged, this, [this](int r) {
        if (FCarregando)
            return;
        // The row number is used directly as an index into the rules' lines, so the list must keep
        // one item per line in the same order, as showEvent builds it.
        FRegras.Marcar(r >= 0 && r < FRegras.Linhas().size() ? FRegras.Linhas()[r].Chave : QString());
        Pintar();
    });
}

TFQuemPagaRestV2::~TFQuemPagaRestV2() = default;

// Loads the payers and returns whether the dialog is needed at all; the caller must skip showing
// it on false.
bool TFQuemPagaRestV2::Preparar(const QString& ANomeMesa, int ACodPedido) {
    FNomeMesa = ANomeMesa;
    FRegras.Preparar(FDM->AbrirPagantes(ACodPedido));
    return FRegras.PrecisaPerguntar();
}

void TFQuemPagaRestV2::showEvent(QShowEvent* e) {
    setWindowTitle(QStringLiteral("Quem vai pagar?"));
    // The heading takes its amount and subtext from the first line, and both are escaped because
    // the label is rich text.
    if (!FRegras.Linhas().isEmpty()) {
        const TPaganteV2& conta = FRegras.Linhas().first();
        FConta->setText(QStringLiteral("Falta receber %1 <span style=\"color:#5C6470; font-weight:normal\">· %2</span>")
                            .arg(conta.ValorTexto.toHtmlEscaped(), conta.Subtexto.toHtmlEscaped()));
    }
    FCarregando = true;
    FLista->clear();
    // Creates blank items, one per payer, and greys the line for items without a name. Pintar
    // writes their texts afterwards, as these depend on the mark.
    for (const TPaganteV2& p : FRegras.Linhas()) {
        auto* it = new QListWidgetItem(FLista);
        if (p.Tipo == 2)
            it->setForeground(QColor(QStringLiteral("#5C6470")));
    }
    // Showing the dialog starts again from the first line, whatever was marked before.
    FRegras.Marcar(FRegras.Linhas().isEmpty() ? QString() : FRegras.Linhas().first().Chave);
    FCarregando = false;
    Pintar();
    TJanelaDialogoV2::showEvent(e);
    FLista->setFocus();
}

void TFQuemPagaRestV2::Pintar() {
    // Selecting the row below would otherwise reach the row handler and start another repaint.
    FCarregando = true;
    int atual = -1;
    // Bounded by both counts, so a list that is not filled yet cannot lead to a null item.
    for (int i = 0; i < FRegras.Linhas().size() && i < FLista->count(); ++i) {
        const TPaganteV2& p = FRegras.Linhas()[i];
        const bool marcado = p.Chave == FRegras.Chave();
        if (marcado)
            atual = i;
        const QString icone = p.Tipo == 0 ? QStringLiteral("≡ ") : QString();
        FLista->item(i)->setText((marcado ? QStringLiteral("✓ ") : QString()) + icone + p.Nome + QStringLiteral("   ") +
                                 p.ValorTexto + QLatin1Char('\n') + p.Subtexto);
    }
    // Stays -1 when no line has the marked key, which leaves the list without a current row.
    FLista->setCurrentRow(atual);
    FCarregando = false;
    BotaoConfirmar()->setTexto(FRegras.TextoBotao());
}

void TFQuemPagaRestV2::keyPressEvent(QKeyEvent* e) {
    if (!TeclaDeLista(e, [this] { accept(); },
                      [this](int d) {
                          if (FRegras.Mover(d))
                              Pintar();
                      }))
        TJanelaDialogoV2::keyPressEvent(e);
}

// False means only that the user cancelled. When there is nothing to ask it returns true without
// showing a window, with APorCliente false and ACliente empty, and the caller goes on with the
// whole bill. Both outputs are reset first, so a cancel does not leave an old customer in them.
bool TFQuemPagaRestV2::Executar(bd::Conexao& AConexao, const QString& ANomeMesa, int ACodPedido, bool& APorCliente,
                                QString& ACliente) {
    APorCliente = false;
    ACliente.clear();
    TFQuemPagaRestV2 f(AConexao);
    if (!f.Preparar(ANomeMesa, ACodPedido))
        return true;
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    APorCliente = f.Regras().PorCliente();
    ACliente = f.Regras().Cliente();
    return true;
}

} // namespace mesalto::mesa_telas
