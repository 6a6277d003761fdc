/*
 * Asks for an item of a table by its number, either to cancel it, with a reason, or to transfer
 * it. Preparar stores the request, showEvent dresses the window for one of the two modes, and each
 * edit of the number runs Atualizar, which queries the item and repaints the card and the confirm
 * button. Confirmar queries once more, lets the rules refuse with a message, and only then copies
 * the answer into the fields that Executar hands back. FAchou and FCancelado carry the state of
 * the last query between these steps.
 */
#include "mesa_telas/dlg_escolher_item.h"

#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/grid/memo.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;

// Returns 0 for whatever is not a usable number, so callers need a single test. " 042 " gives 42;
// "12a", "1234567" and empty text give 0. The limit of six digits keeps the value at 999999 or
// less, so toInt can't overflow.
int TRegrasEscolherItemV2::LerNumero(const QString& ATexto) {
    const QString t = ATexto.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return 0;
    // isDigit also accepts the decimal digits of other scripts; the comparison with '9' leaves
    // just 0 to 9.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return 0;
    return t.toInt();
}

QString TRegrasEscolherItemV2::TextoVazio(int ANumero) {
    return ANumero <= 0 ? QStringLiteral("Digite o número do selo do item")
                        : QStringLiteral("Este item não existe nesta mesa");
}

// The number is judged before the reason, so with both wrong the operator is sent to the number
// first. The chain sets at most one message, and AAviso is cleared at the start so that an old
// text can't pass for a refusal.
TRegrasEscolherItemV2::TRecusa TRegrasEscolherItemV2::Recusa(int ANumero, bool AAchou, bool ACancelado,
                                                             const QString& AMotivo, QString& AAviso) const {
    AAviso.clear();
    if (ANumero <= 0)
        AAviso = QStringLiteral("Informe o número do item.");
    else if (!AAchou)
        AAviso = QStringLiteral("Não existe o item nº %1 nesta mesa.").arg(ANumero);
    else if (ACancelado)
        AAviso = QStringLiteral("O item nº %1 está cancelado.").arg(ANumero);
    if (!AAviso.isEmpty())
        return TRecusa::Numero;
    // The reason is trimmed before the test, so one made only of spaces or line breaks counts as
    // missing.
    if (MotivoObrigatorio() && AMotivo.trimmed().isEmpty()) {
        AAviso = QStringLiteral("O motivo do cancelamento é obrigatório.");
        return TRecusa::Motivo;
    }
    return TRecusa::Nenhuma;
}

// ---------------------------------------------------------------- form

TFEscolherItemRestV2::TFEscolherItemRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Cancelar item"), QStringLiteral("#A32D2D"), APai), FTeclado(ATeclado) {
    FComum = std::make_unique<mesa::TDMComumRestV2>(AConexao);
    // FDM receives a plain pointer to the common module, so FComum has to be created first and
    // stay alive as long as FDM uses it.
    FDM = std::make_unique<mesa::TDMRestauranteV2>(AConexao, FComum.get());
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(16);
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(10);
    esquerda->addWidget(RotuloDlg(QStringLiteral("O número do selo no card do consumo"), 12,
                                  QStringLiteral("#5C6470"), false, Corpo()));
    FNumero = new controles::TEditC(Corpo());
    FNumero->setRotulo(QStringLiteral("Nº do item"));
    FNumero->setMaxLength(6);
    // The pattern allows zero digits so that the field can be emptied. Its limit of six agrees
    // with LerNumero, which would read a longer text as 0.
    FNumero->Campo()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), FNumero->Campo()));
    QFont f = FNumero->Campo()->font();
    f.setPixelSize(22);
    FNumero->Campo()->setFont(f);
    FNumero->setFixedHeight(std::max(FNumero->AlturaIdeal(), 64));
    esquerda->addWidget(FNumero);

    FCartao = new QFrame(Corpo());
    FCartao->setObjectName(QStringLiteral("cartaoItem"));
    FCartao->setAttribute(Qt::WA_StyledBackground, true);
    FCartao->setStyleSheet(
        QStringLiteral("#cartaoItem { background: white; border: 1px solid #C8D4E5; border-radius: 8px; }"));
    auto* g = new QGridLayout(FCartao);
    g->setContentsMargins(12, 10, 12, 10);
    FSeloItem = RotuloDlg({}, 13, QStringLiteral("white"), true, FCartao);
    // A 40 by 40 label with a radius of 20 is drawn as a circle; the size and the radius must
    // change together.
    FSeloItem->setFixedSize(40, 40);
    FSeloItem->setAlignment(Qt::AlignCenter);
    FSeloItem->setStyleSheet(QStringLiteral("color: white; background: #33496B; border-radius: 20px;"));
    FDescricao = RotuloDlg({}, 16, QStringLiteral("#1B1F24"), true, FCartao);
    FLinha = RotuloDlg({}, 12, QStringLiteral("#5C6470"), false, FCartao);
    FValor = RotuloDlg({}, 16, QStringLiteral("#1B1F24"), true, FCartao);
    FSituacao = RotuloDlg({}, 11, QStringLiteral("white"), true, FCartao);
    FValor->setMinimumWidth(96);
    FValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FDescricao->setMinimumWidth(120);
    g->addWidget(FSeloItem, 0, 0, 2, 1);
    g->addWidget(FDescricao, 0, 1);
    g->addWidget(FValor, 0, 2, Qt::AlignRight);
    g->addWidget(FLinha, 1, 1);
    g->addWidget(FSituacao, 1, 2, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    esquerda->addWidget(FCartao);
    // Takes the place of the item card: Atualizar shows one of the two and hides the other.
    FVazio = RotuloDlg({}, 14, QStringLiteral("#5C6470"), false, Corpo());
    FVazio->setAlignment(Qt::AlignCenter);
    FVazio->setMinimumHeight(64);
    FVazio->setStyleSheet(QStringLiteral("color: #5C6470; border: 1px dashed #C8D4E5; border-radius: 8px;"));
    esquerda->addWidget(FVazio);

    FMotivo = new controles::TMemoC(Corpo());
    FMotivo->SetRotulo(QStringLiteral("Motivo do cancelamento"));
    FMotivo->SetTextHint(QStringLiteral("por que este item está sendo cancelado"));
    // The same 200 is passed to the touch text prompt in DigitarMotivoPorToque; keep them equal,
    // or one way of typing would accept a text that the other doesn't.
    FMotivo->SetMaxLength(200);
    FMotivo->SetMostrarContador(true);
    FMotivo->setFixedHeight(100);
    esquerda->addWidget(FMotivo);
    esquerda->addStretch(1);
    colunas->addLayout(esquerda, 1);
    FTecladoNum = TecladoInteiroDlg(this, Corpo());
    colunas->addWidget(FTecladoNum);
    LayoutCorpo()->addLayout(colunas);

    BotaoCancelar()->setTexto(QStringLiteral("Voltar"));
    BotaoCancelar()->setToolTip(QStringLiteral("Esc"));
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    // textChanged also fires for text set by code, so the keypad and showEvent refresh the card as
    // typing does.
    QObject::connect(FNumero->Campo(), &QLineEdit::textChanged, this, [this] { Atualizar(); });
    // The filters go on the inner editors, which are the widgets that receive the keys, not on the
    // controls around them.
    FNumero->Campo()->installEventFilter(this);
    FMotivo->Campo()->installEventFilter(this);
    // A tap lands on the memo's viewport, which the memo does not pass on to
    // its own filters.
    FMotivo->Campo()->viewport()->installEventFilter(this);
}

TFEscolherItemRestV2::~TFEscolherItemRestV2() = default;

QWidget* TFEscolherItemRestV2::Teclado() const { return FTecladoNum; }

// Only stores the request; nothing is queried or painted until showEvent, so call this before
// showing the dialog. The false is provisional: whether the reason is required is read when the
// dialog opens.
void TFEscolherItemRestV2::Preparar(const QString& ATitulo, const QString& APill, int ACodPedido,
                                    int ANumeroInicial, bool APedirMotivo) {
    FTituloTexto = ATitulo;
    FPill = APill;
    FCodPedido = ACodPedido;
    FNumeroInicial = ANumeroInicial;
    FRegras.Preparar(APedirMotivo, false);
}

void TFEscolherItemRestV2::showEvent(QShowEvent* e) {
    const bool cancelar = FRegras.PedirMotivo();
    if (!FTituloTexto.isEmpty())
        setWindowTitle(FTituloTexto);
    Titulo()->setTitulo(cancelar ? QStringLiteral("Cancelar item") : QStringLiteral("Qual item transferir?"));
    Titulo()->setIconeTitulo(cancelar ? controles::icRemover : controles::icTransferirItem);
    // Fills in the requirement that Preparar left open. It must run before setObrigatorio and
    // before any confirmation, since both rely on it.
    FRegras.Preparar(cancelar, FDM->MotivoCancelamentoObrigatorio());
    FMotivo->setVisible(cancelar);
    FMotivo->setObrigatorio(FRegras.MotivoObrigatorio());
    DefinirAcento(cancelar ? QStringLiteral("#A32D2D") : QStringLiteral("#33496B"));
    Titulo()->setCorFundoIcone(controles::DeQColor(QColor(cancelar ? "#A32D2D" : "#33496B")));
    const bool teclado = TecladoDlg(FTeclado);
    FTecladoNum->setVisible(teclado);
    setFixedWidth(teclado ? 820 : 500);
    if (!FPill.isEmpty())
        FComum->CarregarMesaOrigem(FPill);
    // The empty-name test comes first, so the source-table query is consulted only when it was
    // loaded just above.
    const bool pill = !FPill.isEmpty() && !FComum->QMesaOrigem.IsEmpty();
    Titulo()->setMostrarPill(pill);
    if (pill)
        Titulo()->setTextoPill(FComum->QMesaOrigem.FieldByName(QStringLiteral("textopill")).AsString());
    FMotivo->Clear();
    FCarregandoTeclado = true;
    FNumero->setText(FNumeroInicial > 0 ? QString::number(FNumeroInicial) : QString());
    FCarregandoTeclado = false;
    // Called explicitly because setText emits no textChanged when the text stays the same: a
    // dialog that opens with an empty number would otherwise keep its card and button unprepared.
    Atualizar();
    adjustSize();
    TJanelaDialogoV2::showEvent(e);
    // When cancelling with the number already given, only the reason is left to type, so the focus
    // goes there; in the other cases it starts on the number.
    if (FNumeroInicial > 0 && cancelar)
        FMotivo->Campo()->setFocus();
    else
        FNumero->Campo()->setFocus();
}

// Brings the form in line with the typed number and leaves FAchou and FCancelado for Confirmar. It
// runs a query per call, thus one for each digit typed.
void TFEscolherItemRestV2::Atualizar() {
    const int numero = TRegrasEscolherItemV2::LerNumero(FNumero->Campo()->text());
    FDM->CarregarItemEscolhido(FCodPedido, numero);
    auto& q = FDM->QItemEscolhido;
    FAchou = q.Active() && !q.IsEmpty();
    // The test of FAchou comes first so that the field is not read without a row.
    FCancelado = FAchou && q.FieldByName(QStringLiteral("cancelado")).AsBoolean();
    const bool valido = TRegrasEscolherItemV2::Valido(FAchou, FCancelado);
    FCartao->setVisible(FAchou);
    FVazio->setVisible(!FAchou);
    FVazio->setText(TRegrasEscolherItemV2::TextoVazio(numero));
    if (FAchou) {
        FSeloItem->setText(q.FieldByName(QStringLiteral("codprodutopedido")).AsString());
        FDescricao->setText(q.FieldByName(QStringLiteral("descricao")).AsString());
        QFont fd = FDescricao->font();
        // Set on each refresh, not just for cancelled items, so the line through the text goes
        // away when the next number is a valid item.
        fd.setStrikeOut(FCancelado);
        FDescricao->setFont(fd);
        FLinha->setText(q.FieldByName(QStringLiteral("linhaescolha")).AsString());
        FValor->setText(MoedaDlg(q.FieldByName(QStringLiteral("valortotal")).AsFloat()));
        FSituacao->setText(q.FieldByName(QStringLiteral("situacaotexto")).AsString());
        FSituacao->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;")
                                     .arg(CorVclDlg(int(q.FieldByName(QStringLiteral("corsituacao")).AsInteger()))));
        FSituacao->setVisible(!FSituacao->text().isEmpty());
    }
    FNumero->setErro(TRegrasEscolherItemV2::NumeroEmErro(numero, FAchou, FCancelado));
    BotaoConfirmar()->setEnabled(valido);
    // The button's text for a valid item comes ready from the query, in a column chosen by the
    // mode; without a valid item a fixed text is used, as there may be no row to read.
    const QString campoTexto = FRegras.PedirMotivo() ? QStringLiteral("textocancelar") : QStringLiteral("textotransferir");
    if (valido)
        BotaoConfirmar()->setTexto(q.FieldByName(campoTexto).AsString());
    else
        BotaoConfirmar()->setTexto(FRegras.PedirMotivo() ? QStringLiteral("Cancelar item")
                                                         : QStringLiteral("Transferir item"));
}

// Enter on the number moves to the reason when cancelling and confirms when transferring; Enter on
// the reason confirms. Returning true stops the key there, so neither the editor nor the dialog's
// default button acts on it a second time.
bool TFEscolherItemRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o == FNumero->Campo()) {
            if (FRegras.PedirMotivo()) {
                FMotivo->Campo()->setFocus();
                // "Próximo" by touch goes on to the reason on the touch
                // keyboard, once this key is handled.
                if (TecladoDlg(FTeclado))
                    QTimer::singleShot(0, this, [this] { DigitarMotivoPorToque(); });
            } else {
                Confirmar();
            }
            return true;
        }
        // With Shift held the key is not taken here and goes on to the memo, which leaves a way to
        // type a line break.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o == FMotivo->Campo() &&
            !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::ShiftModifier)) {
            Confirmar();
            return true;
        }
    }
    // Both the memo and its viewport are watched, since a tap arrives at the viewport. With the
    // on-screen keyboard off, the release follows its normal course and the mouse just places the
    // cursor.
    if ((o == FMotivo->Campo() || o == FMotivo->Campo()->viewport()) && e->type() == QEvent::MouseButtonRelease &&
        TecladoDlg(FTeclado)) {
        DigitarMotivoPorToque();
        return true;
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

// May run from a zero timer after the key that asked for it, and the dialog can have closed in
// between, hence the visibility test. The prompt works on a copy of the text, so giving up leaves
// the memo as it was.
void TFEscolherItemRestV2::DigitarMotivoPorToque() {
    if (!isVisible() || !FMotivo->isVisible())
        return;
    QString t = FMotivo->Text();
    if (PerguntarTexto(QStringLiteral("Motivo do cancelamento"), QStringLiteral("Por que este item está sendo cancelado"),
                       t, 200)) {
        FMotivo->SetText(t);
        FMotivo->setErro(false);
    }
    FMotivo->Campo()->setFocus();
}

// Reached by Enter as well as by the button, so it can run while the button is disabled; that is
// why the refusals are checked again here.
void TFEscolherItemRestV2::Confirmar() {
    const int numero = TRegrasEscolherItemV2::LerNumero(FNumero->Campo()->text());
    // Queries again so that the decision rests on the item as it is now, not as it was at the last
    // keystroke: it may have been cancelled meanwhile.
    Atualizar();
    QString aviso;
    switch (FRegras.Recusa(numero, FAchou, FCancelado, FMotivo->Text(), aviso)) {
    case TRegrasEscolherItemV2::TRecusa::Numero:
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        // Set after Atualizar, which sets the same mark by its own rule and would overwrite it.
        FNumero->setErro(true);
        FNumero->Campo()->setFocus();
        return;
    case TRegrasEscolherItemV2::TRecusa::Motivo:
        Aviso()->Mostrar(aviso, TTomAvisoC::taAlerta);
        FMotivo->setErro(true);
        FMotivo->Campo()->setFocus();
        return;
    case TRegrasEscolherItemV2::TRecusa::Nenhuma:
        break;
    }
    // Reading the row needs no further test: the rules answer Nenhuma only for an item that was
    // found and is not cancelled.
    auto& q = FDM->QItemEscolhido;
    FNumeroEscolhido = int(q.FieldByName(QStringLiteral("codprodutopedido")).AsInteger());
    FSequencia = int(q.FieldByName(QStringLiteral("sequencia")).AsInteger());
    FMotivoEscolhido = FRegras.PedirMotivo() ? FMotivo->Text().trimmed() : QString();
    accept();
}

// The outputs are reset first, so a dialog given up returns false with 0, 0 and an empty reason,
// whatever the caller had in them. The form lives on the stack, so the answers are copied out
// before it goes away.
bool TFEscolherItemRestV2::Executar(bd::Conexao& AConexao, const QString& ATitulo, const QString& APill,
                                    int ACodPedido, int ANumeroInicial, bool APedirMotivo, int& ANumero,
                                    int& ASequencia, QString& AMotivo) {
    ANumero = 0;
    ASequencia = 0;
    AMotivo.clear();
    TFEscolherItemRestV2 f(AConexao);
    f.Preparar(ATitulo, APill, ACodPedido, ANumeroInicial, APedirMotivo);
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    ANumero = f.NumeroEscolhido();
    ASequencia = f.SequenciaEscolhida();
    AMotivo = f.MotivoEscolhido();
    return true;
}

} // namespace mesalto::mesa_telas
