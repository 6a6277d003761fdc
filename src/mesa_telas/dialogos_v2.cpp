/*
 * Builds the modal windows that ask, notify, take a date or take a supervisor's password, plus a
 * wait overlay shown over long work. The modal ones share a frame with title bar, body and footer,
 * whose Escape and Cancelar both reject. Each static Executar makes a dialog on the stack, stores
 * the texts with Preparar, runs it modally and copies the result out; the stored texts reach the
 * widgets only in showEvent, so Preparar must come first. The wait overlay is instead a single
 * reused window, and Mostrar and Esconder work as a pair around the curtain and the wait cursor.
 */
#include "mesa_telas/dialogos_v2.h"

#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/grid/carregando.h"
#include "controles/grid/cortina.h"
#include "controles/grid/data.h"
#include "controles/grid/icone_solto.h"
#include "controles/foundation/glifo_botao.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QPalette>
#include <QRegularExpression>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace mesalto::mesa_telas {

namespace {

controles::TColor corDe(const QString& hex) { return controles::DeQColor(QColor(hex)); }

QLabel* rotulo(const QString& texto, int px, const QString& cor, bool semi, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    QFont f = l->font();
    f.setPixelSize(px);
    if (semi)
        f.setWeight(QFont::DemiBold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor));
    return l;
}

// A framed edit of the control library: label above, hint inside.
controles::TEditC* campoMoldurado(const QString& rotulo, const QString& dica, int px, QWidget* pai) {
    auto* e = new controles::TEditC(pai);
    e->setRotulo(rotulo);
    e->setTextHint(dica);
    QFont f = e->Campo()->font();
    f.setPixelSize(px);
    e->Campo()->setFont(f);
    // The frame is at least as tall as the control asks for. A 15 px font with a label needs 15 +
    // 20 + 16 = 51, and without a label 35, so a larger font cannot be clipped by a small ideal
    // height.
    e->setFixedHeight(std::max(e->AlturaIdeal(), px + 20 + (rotulo.isEmpty() ? 0 : 16)));
    return e;
}

// Keys and clicks that reach the program while the wait overlay is hidden are
// dropped: what the operator typed during the wait must not act afterwards.
class FiltroDescartaEntrada : public QObject {
public:
    // Returning true ends the event's delivery. Only keyboard, mouse and wheel events are
    // swallowed; paints, timers and the rest still go through, so windows can redraw while the
    // filter is in place.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

// Maps the rules' tone to the control library's, which keeps the rules free of any widget type. A
// tone without its own case shows as normal.
controles::TTomAvisoC TomDoAvisoC(mesa::TTomAvisoV2 ATom) {
    switch (ATom) {
    case mesa::TTomAvisoV2::taErro:
        return controles::TTomAvisoC::taErro;
    case mesa::TTomAvisoV2::taSucesso:
        return controles::TTomAvisoC::taSucesso;
    case mesa::TTomAvisoV2::taAlerta:
        return controles::TTomAvisoC::taAlerta;
    default:
        return controles::TTomAvisoC::taNormal;
    }
}

// ---------------------------------------------------------------- frame

TJanelaDialogoV2::TJanelaDialogoV2(const QString& ATitulo, const QString& ACorIcone, QWidget* APai)
    : QDialog(APai, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(ATitulo);
    setObjectName(QStringLiteral("janelaV2"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#janelaV2 { background: #F8F9FB; border: 1px solid #8FA0B4; }"));
    auto* raiz = new QVBoxLayout(this);
    // One pixel is left free on each side so that the child widgets do not paint over the window's
    // border. AjustarAltura counts these as its frame of 2.
    raiz->setContentsMargins(1, 1, 1, 1);
    raiz->setSpacing(0);

    FTitulo = new controles::TToolbarC(this);
    FTitulo->setTitulo(ATitulo);
    FTitulo->setMostrarPill(false);
    FTitulo->setIconeTitulo(controles::icCheck);
    FTitulo->setCorFundoIcone(corDe(ACorIcone));
    FTitulo->setCorFundo(controles::clWhite);
    FTitulo->setCorTitulo(corDe(QStringLiteral("#1B1F24")));
    FTitulo->setEstiloBotaoJanela(controles::ebSutil);
    FTitulo->setBotoesJanela(controles::bjFechar);
    FTitulo->setAcaoAutomatica(false);
    FTitulo->setArrastaJanela(true);
    FTitulo->setFixedHeight(40);
    // The close button ends in reject(), the same result as Escape and Cancelar, so callers have
    // one cancelled outcome to handle.
    FTitulo->OnBotaoJanela = [this](controles::TToolbarC*, controles::TBotaoJanelaC b) {
        if (b == controles::bjFechar)
            reject();
    };
    FFechar = FTitulo->BotaoFechar();
    if (FFechar)
        FFechar->setToolTip(QStringLiteral("Fechar (Esc)"));
    raiz->addWidget(FTitulo);

    FCorpo = new QWidget(this);
    // The controls that fill their back with their container's colour (a
    // framed edit's label row) take the body's, not a grey band over it.
    QPalette fundo = FCorpo->palette();
    fundo.setColor(QPalette::Window, QColor(QStringLiteral("#F8F9FB")));
    FCorpo->setPalette(fundo);
    FLayoutCorpo = new QVBoxLayout(FCorpo);
    FLayoutCorpo->setContentsMargins(20, 18, 20, 18);
    raiz->addWidget(FCorpo, 1);

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("rodapeV2"));
    rodape->setAttribute(Qt::WA_StyledBackground, true);
    rodape->setStyleSheet(QStringLiteral("#rodapeV2 { border-top: 1px solid #C8D4E5; }"));
    rodape->setFixedHeight(52);
    auto* lr = new QHBoxLayout(rodape);
    lr->setContentsMargins(8, 5, 8, 4);
    lr->setSpacing(8);
    FCancelar = new controles::TBotaoFocoC(rodape);
    FCancelar->setTexto(QStringLiteral("Cancelar"));
    FCancelar->setEstilo(controles::ebSecundario);
    FCancelar->setFixedWidth(150);
    FCancelar->setCancel(true);
    FConfirmar = new controles::TBotaoFocoC(rodape);
    FConfirmar->setTexto(QStringLiteral("Confirmar"));
    FConfirmar->setEstilo(controles::ebPrimario);
    for (controles::TBotaoFocoC* b : {FCancelar, FConfirmar})
        b->setMinimumHeight(40);
    // Needs FConfirmar to exist already, since DefinirAcento colours that button at once.
    DefinirAcento(QStringLiteral("#2E7D4F"));
    lr->addWidget(FCancelar);
    lr->addWidget(FConfirmar, 1);
    raiz->addWidget(rodape);

    FAviso = new controles::TAvisoC(this);
    // below the title bar: a notice never hides the title nor its pill
    FAviso->setMargemTopo(1 + FTitulo->height() + 8);
    FCancelar->OnClick = [this] { reject(); };
}

// The focus buttons follow every focus change of their window; letting the
// focus go while the window is still whole keeps that out of its teardown.
TJanelaDialogoV2::~TJanelaDialogoV2() {
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

// Keeps the colour and paints it on the confirm button; derived dialogs call it again to change
// the default green, as the destructive question does with red.
void TJanelaDialogoV2::DefinirAcento(const QString& ACor) {
    FAcento = ACor;
    FConfirmar->setCorAcento(corDe(ACor));
}

QString TJanelaDialogoV2::UltimoAviso() const { return FAviso->Texto(); }

void TJanelaDialogoV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    // Enter acts on the focused button only: a field's own Enter is handled
    // by the dialog that owns it, never by a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        // Enter is accepted even when no button has the focus, so QDialog does not see it and
        // cannot press a default button by itself. A hidden or disabled button is not clicked
        // either.
        if (auto* b = qobject_cast<controles::TBotaoFocoC*>(focusWidget()); b && b->isVisible() && b->isEnabled())
            b->Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- confirm

TFConfirmarV2::TFConfirmarV2(QWidget* APai) : TJanelaDialogoV2(QStringLiteral("Confirmar"), QStringLiteral("#33496B"), APai) {
    setFixedWidth(420);
    // A question, destructive or not, carries the alert icon, not the check.
    Titulo()->setIconeTitulo(controles::icAlerta);
    FIcone = new controles::TIconeSoltoC(Corpo());
    FIcone->setObjectName(QStringLiteral("icAviso"));
    FIcone->setGeometry(20, 24, 44, 44);
    FIcone->setIcone(controles::icAlerta);
    FIcone->setCor(controles::clWhite);
    FIcone->setFundo(controles::fiCirculo);
    FMensagem = rotulo({}, 19, QStringLiteral("#1B1F24"), true, Corpo());
    FDetalhe = rotulo({}, 14, QStringLiteral("#5C6470"), false, Corpo());
    for (QLabel* l : {FMensagem, FDetalhe}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    BotaoConfirmar()->setTexto(QStringLiteral("Confirmar"));
    BotaoConfirmar()->Glifo()->setIcone(controles::icCheck);
    BotaoConfirmar()->OnClick = [this] { accept(); };
}

// Only stores the values; showEvent puts them on screen. Both notice flags are reset here, so an
// object used for a notice can be prepared as a question afterwards.
void TFConfirmarV2::Preparar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim,
                             const QString& ADetalhe, bool ADestrutivo, const QString& ATextoNao) {
    FTituloTexto = ATitulo;
    FMensagemTexto = AMensagem;
    FTextoSim = ATextoSim;
    FDetalheTexto = ADetalhe;
    FDestrutivo = ADestrutivo;
    FTextoNao = ATextoNao;
    FSoAviso = false;
    FFeito = false;
}

void TFConfirmarV2::PrepararAviso(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                                  const QString& ATextoOk, bool AFeito) {
    // Preparar has to run first because it clears FSoAviso and FFeito. A notice is passed as not
    // destructive, so it keeps the green accent and its confirm button receives the focus.
    Preparar(ATitulo, AMensagem, ATextoOk, ADetalhe, false, {});
    FSoAviso = true;
    FFeito = AFeito;
}

void TFConfirmarV2::showEvent(QShowEvent* e) {
    // An empty title or button text keeps what the constructor set, so a caller passing blanks
    // gets "Confirmar" and "Cancelar". The window title is then taken from the title bar, which
    // keeps the two equal in either case.
    if (!FTituloTexto.isEmpty())
        Titulo()->setTitulo(FTituloTexto);
    setWindowTitle(Titulo()->Titulo());
    FMensagem->setText(FMensagemTexto);
    FDetalhe->setText(FDetalheTexto);
    FDetalhe->setVisible(!FDetalheTexto.isEmpty());
    if (!FTextoSim.isEmpty())
        BotaoConfirmar()->setTexto(FTextoSim);
    if (!FTextoNao.isEmpty())
        BotaoCancelar()->setTexto(FTextoNao);
    // A notice has nothing to refuse and shows a single button, though Escape and the close button
    // still dismiss it.
    BotaoCancelar()->setVisible(!FSoAviso);
    DefinirAcento(FDestrutivo ? QStringLiteral("#A32D2D") : QStringLiteral("#2E7D4F"));
    BotaoConfirmar()->Glifo()->setIcone(FDestrutivo ? controles::icRemover : controles::icCheck);
    FIcone->setCorFundo(corDe(FDestrutivo ? QStringLiteral("#A32D2D") : QStringLiteral("#1F3F52")));
    // Something done is told with the check, not the alert of a question.
    const controles::TIconeC icone = FFeito ? controles::icCheck : controles::icAlerta;
    FIcone->setIcone(icone);
    Titulo()->setIconeTitulo(icone);
    // Comes after the colour chosen from FDestrutivo above and replaces it: something done gets a
    // green circle to go with its check.
    if (FFeito)
        FIcone->setCorFundo(corDe(QStringLiteral("#2E7D4F")));
    // Runs after the texts are set, because the height is worked out from how they wrap.
    AjustarAltura();
    TJanelaDialogoV2::showEvent(e);
    // Enter on a destructive question must not confirm.
    controles::TBotaoFocoC* foco = FDestrutivo && BotaoCancelar()->isVisible() ? BotaoCancelar() : BotaoConfirmar();
    foco->setFocus();
}

void TFConfirmarV2::AjustarAltura() {
    // The message wraps in its 322 px; the detail follows 6 px below it.
    const int hm = FMensagem->heightForWidth(322);
    FMensagem->setGeometry(78, 18, 322, hm);
    // The body reaches at least to the icon's bottom, 24 + 44 = 68. A 25 px message ends at 43, so
    // 68 wins and the window is 68 + 118 = 186 high. A 50 px message with a 40 px detail ends at
    // 18 + 50 + 6 + 40 = 114, which gives 232.
    int fundo = std::max(18 + hm, 24 + 44);
    if (!FDetalheTexto.isEmpty()) {
        const int hd = FDetalhe->heightForWidth(322);
        FDetalhe->setGeometry(78, 18 + hm + 6, 322, hd);
        fundo = std::max(fundo, 18 + hm + 6 + hd);
    }
    // Title bar 40, footer 52, frame 2, and 24 below the text.
    setFixedHeight(fundo + 40 + 52 + 2 + 24);
}

bool TFConfirmarV2::Executar(const QString& ATitulo, const QString& AMensagem, const QString& ATextoSim,
                             const QString& ADetalhe, bool ADestrutivo, const QString& ATextoNao) {
    TFConfirmarV2 f;
    f.Preparar(ATitulo, AMensagem, ATextoSim, ADetalhe, ADestrutivo, ATextoNao);
    // Only an accepted dialog counts as yes; Escape, the close button and Cancelar all give false.
    return controles::TCortinaDeAplicacaoC::ModalCoberto(&f) == QDialog::Accepted;
}

void TFConfirmarV2::Informar(const QString& ATitulo, const QString& AMensagem, const QString& ADetalhe,
                             const QString& ATextoOk, bool AFeito) {
    TFConfirmarV2 f;
    f.PrepararAviso(ATitulo, AMensagem, ADetalhe, ATextoOk, AFeito);
    // The result is dropped, since closing a notice by any route means the same thing.
    controles::TCortinaDeAplicacaoC::ModalCoberto(&f);
}

// ---------------------------------------------------------------- wait

namespace {
// Holds the one overlay of the process. QPointer turns null if the window is destroyed, in which
// case Mostrar builds another one instead of using a stale pointer.
QPointer<TFAguardeV2>& aguarde() {
    static QPointer<TFAguardeV2> p;
    return p;
}
} // namespace

TFAguardeV2::TFAguardeV2() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Aguarde"));
    setObjectName(QStringLiteral("aguardeV2"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#aguardeV2 { background: white; border: 1px solid #8FA0B4; border-radius: 6px; }"));
    setFixedSize(360, 170);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // A registered spinner: it keeps turning while the long work blocks this thread.
    FCarregando = new controles::TCarregandoC(this);
    FCarregando->setGeometry(155, 31, 50, 50);
    FCarregando->SetEstilo(controles::ccAnel);
    // These colours hold blue in the high byte and red in the low one, the reverse of the web
    // notation: 1F 35 52 is written 52 35 1F.
    FCarregando->SetCor(0x0052351F);      // #1F3552
    FCarregando->SetCorTrilha(0x00F4ECE6); // #E6ECF4
    FTexto = rotulo(QStringLiteral("Aguarde…"), 15, QStringLiteral("#1B1F24"), true, this);
    FTexto->setGeometry(20, 94, 320, 20);
    FTexto->setAlignment(Qt::AlignCenter);
    FAjuda = rotulo({}, 12, QStringLiteral("#5C6470"), false, this);
    FAjuda->setGeometry(20, 121, 320, 34);
    FAjuda->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FAjuda->setWordWrap(true);
}

TFAguardeV2* TFAguardeV2::Instancia() { return aguarde(); }

void TFAguardeV2::Mostrar(const QString& ATexto, const QString& AAjuda) {
    if (!aguarde())
        aguarde() = new TFAguardeV2();
    TFAguardeV2* f = aguarde();
    // The texts are replaced before the visibility test, so calling Mostrar again during the wait
    // updates the message in place.
    f->FTexto->setText(ATexto);
    f->FAjuda->setText(AAjuda);
    // An overlay already showing is just raised and redrawn. Covering with the curtain or pushing
    // the cursor again would not be balanced, as Esconder uncovers the curtain once however many
    // times Mostrar was called.
    if (f->isVisible()) {
        f->raise();
        f->repaint();
        return;
    }
    QWidget* ativa = QApplication::activeWindow();
    // Remembers the window to give activation back to. It is read before show(), which may make
    // the overlay itself the active window.
    f->FDono = ativa == f ? nullptr : ativa;
    controles::CobrirComCortina();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f->show();
    // Paints right now instead of queueing an update: the caller's long work usually blocks the
    // event loop, and a queued paint would come only after it.
    f->repaint();
}

void TFAguardeV2::Esconder() {
    // Empties the whole stack of override cursors, including any pushed by other code, and does so
    // before the visibility test, so the pointer returns to normal even when no overlay is
    // showing.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    TFAguardeV2* f = aguarde();
    if (!f || !f->isVisible())
        return;
    // Copied to a local QPointer because the events processed below can destroy that window; the
    // pointer then reads null and the activation is skipped.
    QPointer<QWidget> dono = f->FDono;
    f->FDono = nullptr;
    f->hide();
    controles::DescobrirCortina();
    // The order matters: the overlay is hidden, input left from the wait is drained with the
    // filter on the application, and the filter comes off before normal work resumes. Removing it
    // before processEvents would let a click made during the wait press a button underneath.
    FiltroDescartaEntrada filtro;
    qApp->installEventFilter(&filtro);
    // Socket notifiers are left out of this pass, so network activity is not handled in the middle
    // of closing the overlay; it stays pending for the next normal pass of the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&filtro);
    // The former window is activated only if it still exists, is visible and enabled, and can take
    // focus.
    if (dono && dono->isVisible() && dono->isEnabled() && dono->focusPolicy() != Qt::NoFocus)
        dono->activateWindow();
}

bool TFAguardeV2::EstaVisivel() { return aguarde() && aguarde()->isVisible(); }
// The labels keep their last text after hiding, so visibility is checked first and a hidden
// overlay reports an empty string.
QString TFAguardeV2::TextoAtual() { return EstaVisivel() ? aguarde()->FTexto->text() : QString(); }
QString TFAguardeV2::AjudaAtual() { return EstaVisivel() ? aguarde()->FAjuda->text() : QString(); }

// ---------------------------------------------------------------- date

namespace {
// The source of today's date sits in a function-local static, so it can be swapped through
// DefinirHoje; the program's clock is the default.
std::function<QDate()>& hoje() {
    static std::function<QDate()> f = [] { return Relogio::hoje(); };
    return f;
}
} // namespace

void TFInformarDataRestV2::DefinirHoje(std::function<QDate()> AHoje) {
    // An empty function restores the clock, so hoje() can be called without a null check.
    hoje() = AHoje ? std::move(AHoje) : [] { return Relogio::hoje(); };
}

TFInformarDataRestV2::TFInformarDataRestV2(QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Data da ficha"), QStringLiteral("#33496B"), APai) {
    // The fixed height leaves 207 - 2 - 40 - 52 = 113 for the body. Less margins of 12 and 8, the
    // 8 px gap and a 59 px field, 26 remain for the question, enough for one line of 14 px text; a
    // longer question needs a taller window.
    setFixedSize(400, 207);
    Titulo()->setIconeTitulo(controles::icRelogio);
    BotaoCancelar()->setFixedWidth(130);
    BotaoConfirmar()->setTexto(QStringLiteral("Confirmar data"));
    BotaoConfirmar()->Glifo()->setIcone(controles::icCheck);
    FPergunta = rotulo(QStringLiteral("Em que dia esta ficha vai ser usada?"), 14, QStringLiteral("#1B1F24"), false,
                       Corpo());
    // The library's date field: it types the separators and opens its calendar.
    FCampoData = new controles::TDataC(Corpo());
    FCampoData->setObjectName(QStringLiteral("edData"));
    FCampoData->setRotulo(QStringLiteral("Data de utilização"));
    FCampoData->setTextHint(QStringLiteral("dd/mm/aaaa"));
    {
        QFont f = FCampoData->Campo()->font();
        f.setPixelSize(15);
        FCampoData->Campo()->setFont(f);
    }
    FCampoData->setFixedHeight(std::max(FCampoData->AlturaIdeal(), 59));
    auto* moldura = FCampoData;
    FCampo = FCampoData->Campo();
    LayoutCorpo()->setContentsMargins(12, 12, 12, 8);
    LayoutCorpo()->addWidget(FPergunta);
    LayoutCorpo()->addSpacing(8);
    LayoutCorpo()->addWidget(moldura);
    LayoutCorpo()->addStretch(1);
    BotaoConfirmar()->OnClick = [this] { TFInformarDataRestV2::Confirmar(); };
}

void TFInformarDataRestV2::Preparar(const QString& ATitulo, const QString& APergunta, const QDate& AData) {
    FTituloTexto = ATitulo;
    FPerguntaTexto = APergunta;
    FData = AData;
}

void TFInformarDataRestV2::showEvent(QShowEvent* e) {
    if (!FTituloTexto.isEmpty()) {
        setWindowTitle(FTituloTexto);
        Titulo()->setTitulo(FTituloTexto);
    }
    if (!FPerguntaTexto.isEmpty())
        FPergunta->setText(FPerguntaTexto);
    // A caller that passes no valid date gets today as the suggestion. The text is selected once
    // the window shows, so the first key typed replaces it.
    const QDate d = FData.isValid() ? FData : hoje()();
    FCampo->setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), d));
    TJanelaDialogoV2::showEvent(e);
    FCampo->setFocus();
    FCampo->selectAll();
}

void TFInformarDataRestV2::keyPressEvent(QKeyEvent* e) {
    // Enter in the date field confirms. With a button focused the key goes to the base class,
    // which clicks that button, so Enter on Cancelar still cancels.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<controles::TBotaoFocoC*>(focusWidget())) {
        e->accept();
        Confirmar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

void TFInformarDataRestV2::Confirmar() {
    QString texto = FCampo->text().trimmed();
    // The touch keypad has no slash: "24122026" and "241226" are dates too.
    static const QRegularExpression soDigitos(QStringLiteral("^\\d{6}$|^\\d{8}$"));
    // Bare digits are cut into day, month and year. "24122026" becomes "24/12/2026"; six digits
    // get the century 20, so "241226" gives the same date. Other lengths, such as seven digits, go
    // to the parser unchanged.
    if (soDigitos.match(texto).hasMatch())
        texto = texto.left(2) + QLatin1Char('/') + texto.mid(2, 2) + QLatin1Char('/') +
                (texto.size() == 6 ? QStringLiteral("20") + texto.mid(4) : texto.mid(4));
    const QDate d = StrToDateDef(texto);
    // Empty text is refused separately, whatever the parser returns for it. FData changes only on
    // success; otherwise the dialog stays open with a notice and the focus back in the field.
    if (!texto.isEmpty() && d.isValid()) {
        FData = d;
        accept();
        return;
    }
    Aviso()->Mostrar(QStringLiteral("Informe uma data válida (dia/mês/ano)."), controles::TTomAvisoC::taAlerta);
    FCampo->setFocus();
}

bool TFInformarDataRestV2::Executar(const QString& ATitulo, const QString& APergunta, QDate& AData) {
    TFInformarDataRestV2 f;
    f.Preparar(ATitulo, APergunta, AData);
    // A cancelled dialog returns before AData is written, so the caller keeps its original date.
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    AData = f.Data();
    return true;
}

// ---------------------------------------------------------------- supervisor

TFSenhaAdmRestV2::TFSenhaAdmRestV2(bd::Conexao& AConexao, mesa::ITentativasSenha* ATentativas, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Autorização"), QStringLiteral("#B85B00"), APai), FRegras(AConexao, ATentativas) {
    setFixedWidth(420);
    BotaoCancelar()->setFixedWidth(130);
    BotaoConfirmar()->setTexto(QStringLiteral("✓  Autorizar"));
    FLiberar = rotulo(QStringLiteral("Liberar cancelamento de item"), 15, QStringLiteral("#1B1F24"), true, Corpo());
    auto* sub = rotulo(QStringLiteral("Peça a um supervisor com essa permissão."), 11, QStringLiteral("#5C6470"), false,
                       Corpo());
    FMolduraUsuario = campoMoldurado(QStringLiteral("Usuário"), QStringLiteral("usuário de quem autoriza"), 15, Corpo());
    FMolduraSenha = campoMoldurado(QStringLiteral("Senha"), QStringLiteral("Senha"), 15, Corpo());
    FMolduraSenha->setSenha(true);
    FUsuario = FMolduraUsuario->Campo();
    FSenha = FMolduraSenha->Campo();
    FErro = rotulo({}, 11, QStringLiteral("#A32D2D"), true, Corpo());
    FErro->setMinimumHeight(16);
    // A refusal reads whole, on as many lines as it takes.
    FErro->setWordWrap(true);
    FLiberar->setWordWrap(true);
    LayoutCorpo()->setSpacing(4);
    LayoutCorpo()->addWidget(FLiberar);
    LayoutCorpo()->addWidget(sub);
    LayoutCorpo()->addSpacing(10);
    LayoutCorpo()->addWidget(FMolduraUsuario);
    LayoutCorpo()->addSpacing(6);
    LayoutCorpo()->addWidget(FMolduraSenha);
    LayoutCorpo()->addWidget(FErro);
    // The filter sees taps on the two inner edits, which is how eventFilter opens the touch
    // prompts.
    FUsuario->installEventFilter(this);
    FSenha->installEventFilter(this);
    BotaoConfirmar()->OnClick = [this] { TFSenhaAdmRestV2::Verificar(); };
    // Enter moves from user to password, and from password to the check. The key may then reach
    // the dialog's keyPressEvent, which ignores it because an edit has the focus and not a button.
    connect(FUsuario, &QLineEdit::returnPressed, FSenha, qOverload<>(&QWidget::setFocus));
    connect(FSenha, &QLineEdit::returnPressed, this, &TFSenhaAdmRestV2::Verificar);
    for (QLineEdit* e : {FUsuario, FSenha})
        connect(e, &QLineEdit::textChanged, this, [this] {
            FRegras.LimparErro();
            MostrarErro();
        });
}

void TFSenhaAdmRestV2::Preparar(mesa::TCTipoUsuario ATipo) { FRegras.Preparar(ATipo); }

// An unset ATeclado follows the program's on-screen keyboard setting, and an empty APrompt means
// the library's touch dialog; given values replace them for this dialog only.
void TFSenhaAdmRestV2::UsarToque(std::optional<bool> ATeclado, TPromptToque APrompt) {
    FTeclado = ATeclado;
    FPrompt = std::move(APrompt);
}

bool TFSenhaAdmRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && (FTeclado ? *FTeclado : RestV2().TecladoNaTela())) {
        // The prompt is queued so that the edit finishes handling the mouse release before another
        // modal window opens. The event itself still goes on to the base filter.
        if (o == FUsuario)
            QMetaObject::invokeMethod(this, [this] { ToqueUsuario(); }, Qt::QueuedConnection);
        else if (o == FSenha)
            QMetaObject::invokeMethod(this, [this] { ToqueSenha(); }, Qt::QueuedConnection);
    }
    return TJanelaDialogoV2::eventFilter(o, e);
}

void TFSenhaAdmRestV2::ToqueUsuario() {
    QString v = FUsuario->text();
    const auto prompt = FPrompt ? FPrompt : [](const QString& t, const QString& r, QString& v, bool s) {
        return controles::TFDigitarTextoTouch::Executar(t, r, v, 0, s, {});
    };
    // The prompt starts from the text already in the field, and cancelling it leaves that text and
    // the focus as they were.
    if (!prompt(QStringLiteral("Autorização"), QStringLiteral("Usuário de quem autoriza"), v, false))
        return;
    FUsuario->setText(v);
    // The password waits for its own tap: a keyboard opened at once lay
    // where the operator then tapped the password field, and typed a letter.
    FSenha->setFocus();
}

void TFSenhaAdmRestV2::ToqueSenha() {
    // Starts blank instead of from the current password, and passes true where the user prompt
    // passes false. Cancelling keeps what the field held.
    QString v;
    const auto prompt = FPrompt ? FPrompt : [](const QString& t, const QString& r, QString& v, bool s) {
        return controles::TFDigitarTextoTouch::Executar(t, r, v, 0, s, {});
    };
    if (prompt(QStringLiteral("Autorização"), QStringLiteral("Senha"), v, true))
        FSenha->setText(v);
}

void TFSenhaAdmRestV2::showEvent(QShowEvent* e) {
    FLiberar->setText(FRegras.TituloLiberar());
    // Each showing starts with empty fields and no error. The resize then sets the base height,
    // from which MostrarErro can only grow the window.
    FUsuario->clear();
    FSenha->clear();
    FRegras.LimparErro();
    MostrarErro();
    resize(width(), sizeHint().height());
    TJanelaDialogoV2::showEvent(e);
    FUsuario->setFocus();
}

void TFSenhaAdmRestV2::MostrarErro() {
    using C = mesa::TRegrasSenhaAdmRestV2::TCampo;
    const C campo = FRegras.CampoComErro();
    FMolduraUsuario->setErro(campo == C::Usuario);
    FMolduraSenha->setErro(campo == C::Senha);
    FErro->setText(FRegras.Erro().isEmpty() ? QString() : QStringLiteral("⚠ ") + FRegras.Erro());
    // The window's width is fixed: its height follows the lines the texts take.
    if (QLayout* l = layout()) {
        // The layout is activated first so that the new error text counts in the measurement. The
        // height grows when a refusal wraps onto more lines but does not shrink when the error
        // clears, which keeps the buttons from jumping while the operator types.
        l->activate();
        const int h = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : sizeHint().height();
        if (h > height())
            resize(width(), h);
    }
}

void TFSenhaAdmRestV2::Verificar() {
    // The rules decide, and the window closes only when they approve. After a refusal the focus
    // goes to the user field if the rules blame it, and to the password in every other case.
    if (FRegras.Verificar(FUsuario->text(), FSenha->text())) {
        accept();
        return;
    }
    MostrarErro();
    if (FRegras.CampoComErro() == mesa::TRegrasSenhaAdmRestV2::TCampo::Usuario)
        FUsuario->setFocus();
    else
        FSenha->setFocus();
}

bool TFSenhaAdmRestV2::Executar(bd::Conexao& AConexao, mesa::ITentativasSenha* ATentativas, mesa::TCTipoUsuario ATipo,
                                int& ACodFuncionario, QString& ANomeFuncionario) {
    // Cleared before anything else, so a refused or cancelled authorization cannot leave an
    // earlier employee in the caller's variables.
    ACodFuncionario = 0;
    ANomeFuncionario.clear();
    TFSenhaAdmRestV2 f(AConexao, ATentativas);
    f.Preparar(ATipo);
    ExibirModalV2(&f);
    // The answer comes from the rules' own state and not from the modal result, so closing the
    // window by whatever route authorizes nobody unless the check had passed.
    if (!f.Regras().Liberado())
        return false;
    ACodFuncionario = f.Regras().CodFuncionario();
    ANomeFuncionario = f.Regras().NomeFuncionario();
    return true;
}

} // namespace mesalto::mesa_telas
