/*
 * Runs a modal dialog for typing one line of text by touch, with room for an on-screen keyboard,
 * and supplies its push button and the helper that fits a form to the screen. PedirTexto picks
 * this dialog or the ordinary input; Executar builds it, stores the request with Preparar, runs it
 * and writes the text back only on acceptance. The constructor lays out everything at 760 × 416,
 * then showEvent applies the request and calls AjustarJanelaTouch, which shrinks the form on a
 * small screen. A keyboard factory has to be registered before the dialog is constructed, because
 * only the constructor asks for it.
 */
#include "controles/foundation/digitar_texto_touch.h"

#include "controles/foundation/pecas_dialogo.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/input.h"
#include "controles/foundation/janela.h"
#include "controles/foundation/painel.h"
#include "controles/foundation/sombra.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace mesalto::controles {

// ---- button ----------------------------------------------------------------

TBotaoToqueC::TBotaoToqueC(QWidget* parent)
    : TControleJanelaC(parent),
      FGlifo(std::make_unique<TGlifoBotaoC>(this, [this](QObject*) { update(); })) {
    // Focus by Tab as well as by click lets the dialog's Enter handling move onto the button.
    setFocusPolicy(Qt::StrongFocus);
    FGlifo->setOpcoesPngDesabilitado({TOpcaoImagemC::oiEsmaecer, TOpcaoImagemC::oiTonsDeCinza});
}

TBotaoToqueC::~TBotaoToqueC() = default;

// Like the setters below, it compares first, so assigning the same value causes no repaint.
void TBotaoToqueC::setTexto(const QString& v) {
    if (v == FTexto)
        return;
    FTexto = v;
    update();
}

void TBotaoToqueC::setAtalho(const QString& v) {
    if (v == FAtalho)
        return;
    FAtalho = v;
    update();
}

void TBotaoToqueC::setEstilo(TEstiloBotaoC v) {
    if (v == FEstilo)
        return;
    FEstilo = v;
    update();
}

void TBotaoToqueC::setCorAcento(TColor v) {
    if (v == FCorAcento)
        return;
    FCorAcento = v;
    update();
}

void TBotaoToqueC::setElevacao(TElevacaoC v) {
    if (v == FElevacao)
        return;
    FElevacao = v;
    update();
}

void TBotaoToqueC::setCorFundo(TColor v) {
    if (v == FCorFundo)
        return;
    FCorFundo = v;
    update();
}

// There is no update() here: repainting is left to the callback given to FGlifo in the
// constructor.
void TBotaoToqueC::setIcone(TIconeC v) {
    FGlifo->setIcone(v);
}

// Built afresh on each paint. The content starts with no icon and FGlifo then adds its glyph,
// given the button's height and the reach of its shadow.
TConteudoBotaoC TBotaoToqueC::Conteudo() const {
    TConteudoBotaoC c = ConteudoBotao(FTexto, icNenhum, nullptr);
    FGlifo->AplicarEm(c, height(), AlcanceSombra(FElevacao));
    c.Atalho = FAtalho;
    return c;
}

void TBotaoToqueC::Pintar(QPainter& p) {
    // The whole rectangle is filled first because the paint buffer can still hold earlier pixels.
    PreencherRetangulo(p, rect(), FCorFundo);
    const TConteudoBotaoC c = Conteudo();
    DesenharBotao(p, rect(), c, FEstilo, EstadoVisual(), FCorAcento, -1, FElevacao, clDefault,
                  FCorFundo);
    // The focus ring goes on last, over the finished button, one pixel inside the area left
    // without the shadow.
    if (hasFocus() && isEnabled())
        DesenharBordaArredondada(p, AreaSemSombra(rect(), FElevacao).adjusted(1, 1, -1, -1),
                                 Paleta.RaioBotao(), Paleta.AcentoClaro, 2.0, false);
}

// Only the glyph is rescaled here; the base calls this when the form is rescaled with M ≠ D.
void TBotaoToqueC::Escalar(int m, int d) {
    FGlifo->Escalar(m, d);
}

// Both pointer and keyboard activation end here. No member may be touched after acao() returns,
// since the button may be gone by then; both event handlers call this as their last step for the
// same reason.
void TBotaoToqueC::Clicar() {
    if (!isEnabled())
        return;
    // A copy: the handler may close and free the form that owns the button.
    const auto acao = OnClick;
    if (acao)
        acao();
}

void TBotaoToqueC::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) &&
        e->modifiers() == Qt::NoModifier) {
        // Accepted before the click, while the event and the button are certain to exist. Handling
        // Enter here also keeps it from the dialog, which would move the focus instead of pressing
        // the button.
        e->accept();
        Clicar();
        return;
    }
    TControleJanelaC::keyPressEvent(e);
}

void TBotaoToqueC::mouseReleaseEvent(QMouseEvent* e) {
    // Read before the base handler runs, as handling the release may clear the flag.
    const bool pressionado = FPressionado;
    TControleJanelaC::mouseReleaseEvent(e);
    // Sliding off the button before letting go cancels the click.
    if (pressionado && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Clicar();
}

// The focus ring is part of Pintar, so gaining or losing focus needs a repaint.
void TBotaoToqueC::focusInEvent(QFocusEvent* e) {
    TControleJanelaC::focusInEvent(e);
    update();
}

void TBotaoToqueC::focusOutEvent(QFocusEvent* e) {
    TControleJanelaC::focusOutEvent(e);
    update();
}

// ---- touch dialog ----------------------------------------------------------

namespace {

constexpr int LarguraDesign = 760;
constexpr int AlturaDesign = 416;

// The dialog's focus-in after showing would select the whole text: the
// field keeps the caret at the end instead, so typing adds to the value.
class TCampoToqueC : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        // The base handler comes first because it is what may select the text; the two calls after
        // it undo that.
        QLineEdit::focusInEvent(e);
        deselect();
        end(false);
    }
};

// A function-local static is created on first use, so registration works even from another file's
// static initialiser. It stays empty until then, and the dialog's constructor tests for that.
TCriarTecladoC& CriadorDoTeclado() {
    static TCriarTecladoC criar;
    return criar;
}

// Returns the widget with its own type, so creation, placement and assignment fit in one
// expression.
template <class W> W* colocar(W* w, const QRect& r, int ancoras) {
    w->setGeometry(r);
    DefinirAncoras(w, ancoras);
    return w;
}

} // namespace

TFDigitarTextoTouch::TFDigitarTextoTouch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Digitar"));
    setModal(true);
    resize(LarguraDesign, AlturaDesign);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ParaQColor(Paleta.SuperficieArea));
    setPalette(pal);
    const int todas = akLeft | akTop | akRight | akBottom;

    pnJanela = colocar(new TPainelC(this), QRect(0, 0, LarguraDesign, AlturaDesign), todas);
    pnJanela->setObjectName(QStringLiteral("pnJanela"));
    pnJanela->setRaioCanto(0);
    pnJanela->setElevacao(0);
    pnJanela->setColor(Paleta.SuperficieArea);

    tbTopo = CriarBarraDeDialogo(pnJanela);
    colocar(tbTopo->Widget(), QRect(1, 1, LarguraDesign - 2, 40), akLeft | akTop | akRight);
    tbTopo->Widget()->setObjectName(QStringLiteral("tbTopo"));
    tbTopo->setTitulo(QStringLiteral("Digitar"));
    tbTopo->setIcone(icTeclado);
    // Closing from the title bar takes the same path as Cancelar and Escape.
    tbTopo->setAoFechar([this] { btCancelarClick(); });

    const int alturaRodape = 52;
    const int topoCorpo = 41;
    // 416 - 41 - 52 - 1 = 322: the body covers rows 41 to 362, the footer 363 to 414, and the last
    // row of pnJanela stays uncovered.
    const int alturaCorpo = AlturaDesign - topoCorpo - alturaRodape - 1;
    pnCorpo =
        colocar(new QWidget(pnJanela), QRect(1, topoCorpo, LarguraDesign - 2, alturaCorpo), todas);
    pnCorpo->setObjectName(QStringLiteral("pnCorpo"));
    const int larguraCorpo = LarguraDesign - 2;

    lbTexto = colocar(new QLabel(QStringLiteral("Texto"), pnCorpo),
                      QRect(8 + 13, 8, larguraCorpo - 16 - 13, 20), akLeft | akTop | akRight);
    QFont negrito = FonteDaPaleta(Paleta.TamanhoSubtitulo, true);
    lbTexto->setFont(negrito);

    const TCampoTextoC campo = CriarCampoDeTexto(pnCorpo);
    if (campo.Real()) {
        edTexto = campo.Edit;
        edMoldura = campo.Moldura;
        edTexto->installEventFilter(this);
    } else {
        // The unused frame is deleted so it does not remain as a child of pnCorpo; deleting a null
        // pointer does nothing.
        delete campo.Moldura;
        edTexto = new TCampoToqueC(pnCorpo);
        edMoldura = edTexto;
    }
    // Geometry goes to the frame, which is the outer widget in both cases.
    colocar(edMoldura, QRect(8, 30, larguraCorpo - 16, 48), akLeft | akTop | akRight);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    QFont fonteTexto = edTexto->font();
    fonteTexto.setPixelSize(19);
    edMoldura->setFont(fonteTexto);
    edTexto->setFont(fonteTexto);
    if (!campo.Real()) {
        edTexto->setClearButtonEnabled(true);
        edTexto->setStyleSheet(
            QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 13px; "
                           "background: white; } QLineEdit:focus { border: 2px solid %2; }")
                .arg(ParaQColor(Paleta.Borda).name(), ParaQColor(Paleta.AcentoBorda).name()));
    }

    lbContador =
        colocar(new QLabel(pnCorpo), QRect(8, 80, larguraCorpo - 16, 16), akLeft | akTop | akRight);
    lbContador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pc = lbContador->palette();
    pc.setColor(QPalette::WindowText, ParaQColor(Paleta.TextoMuted));
    lbContador->setPalette(pc);

    // Where the on-screen keyboard goes.
    pnTeclado =
        colocar(new QWidget(pnCorpo), QRect(8, 100, larguraCorpo - 16, alturaCorpo - 108), todas);
    // If a factory is registered, the keyboard is built inside this widget. Its callback reads
    // tecAlfa through the dialog at each command, not at the time the callback is created.
    pnTeclado->setObjectName(QStringLiteral("tecAlfa"));
    if (const TCriarTecladoC& criar = CriadorDoTeclado())
        tecAlfa = criar(pnTeclado, [this](TComandoTecladoC c) { tecAlfaComando(tecAlfa, c); });

    // Anchored to the bottom and not the top, so the footer keeps its height and follows the lower
    // edge.
    pnRodape = colocar(new TPainelC(pnJanela),
                       QRect(1, AlturaDesign - alturaRodape - 1, larguraCorpo, alturaRodape),
                       akLeft | akRight | akBottom);
    pnRodape->setObjectName(QStringLiteral("pnRodape"));
    pnRodape->setRaioCanto(0);
    // The footer has no border of its own; sepRodape draws the single line along its top.
    pnRodape->setCorBorda(clNone);
    pnRodape->setLarguraBorda(0);
    pnRodape->setColor(clWhite);

    sepRodape =
        colocar(new QWidget(pnRodape), QRect(0, 0, larguraCorpo, 1), akLeft | akTop | akRight);
    sepRodape->setAutoFillBackground(true);
    QPalette ps = sepRodape->palette();
    ps.setColor(QPalette::Window, ParaQColor(Paleta.Separador));
    sepRodape->setPalette(ps);

    btCancelar = CriarBotaoDeDialogo(pnRodape);
    colocar(btCancelar->Widget(), QRect(8, 4, 160, 44), akLeft | akTop);
    btCancelar->Widget()->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setTexto(QStringLiteral("Cancelar"));
    btCancelar->setAtalho(QStringLiteral("Esc"));
    btCancelar->setEstilo(ebSecundario);
    btCancelar->setAoClicar([this] { btCancelarClick(); });

    btConfirmar = CriarBotaoDeDialogo(pnRodape);
    colocar(btConfirmar->Widget(), QRect(larguraCorpo - 8 - 206, 1, 206, 50), akTop | akRight);
    btConfirmar->Widget()->setObjectName(QStringLiteral("btConfirmar"));
    btConfirmar->setTexto(QStringLiteral("Confirmar"));
    btConfirmar->setIcone(icCheck);
    btConfirmar->setCorAcento(Paleta.Sucesso);
    btConfirmar->setElevacao(1);
    btConfirmar->setAoClicar([this] { btConfirmarClick(); });

    // Enter moves on like Tab: from the field to Confirmar, never onto
    // Cancelar, so a second Enter keeps what was typed.
    setTabOrder(edTexto, btConfirmar->Widget());
    // Continues the chain begun by the previous call, giving field, Confirmar, Cancelar.
    setTabOrder(btConfirmar->Widget(), btCancelar->Widget());

    janela = new TJanelaC(this);
    janela->setObjectName(QStringLiteral("janela"));
    // Starting values only: showEvent records the design size again through AjustarJanelaTouch.
    janela->setLarguraDesign(LarguraDesign);
    janela->setAlturaDesign(AlturaDesign);
    janela->setFatorMinimo(60);
    janela->setFatorMaximo(100);

    connect(edTexto, &QLineEdit::textChanged, this, [this] { AtualizarContador(); });
    // No change has been signalled yet, so the first count is written by hand.
    AtualizarContador();
}

// Only stores the request; the widgets receive it in showEvent. It must therefore run before the
// dialog is shown, and a call while it is visible has no effect until the next show.
void TFDigitarTextoTouch::Preparar(const QString& ATitulo, const QString& ARotulo,
                                   const QString& AValor, int AMaximo, bool ASenha,
                                   const QString& APill) {
    FTitulo = ATitulo;
    FRotulo = ARotulo;
    FValor = AValor;
    FMaximo = AMaximo;
    FSenha = ASenha;
    FPill = APill;
}

bool TFDigitarTextoTouch::Executar(const QString& ATitulo, const QString& ARotulo, QString& AValor,
                                   int AMaximo, bool ASenha, const QString& APill) {
    // With no active window the parent is null and the dialog stands alone.
    TFDigitarTextoTouch f(QApplication::activeWindow());
    f.Preparar(ATitulo, ARotulo, AValor, AMaximo, ASenha, APill);
    if (f.exec() != QDialog::Accepted)
        return false;
    // Reached only on acceptance, so cancelling leaves the caller's value unchanged. An entry of
    // nothing but spaces returns true with an empty value.
    AValor = f.edTexto->text().trimmed();
    return true;
}

void TFDigitarTextoTouch::AtualizarContador() {
    // Counts UTF-16 units, as the field's maximum length does, so a character outside the basic
    // plane counts as two. Three units show as "3/20" with a limit of 20 and as "3" without one.
    const int n = int(edTexto->text().size());
    lbContador->setText(FMaximo > 0 ? QStringLiteral("%1/%2").arg(n).arg(FMaximo)
                                    : QString::number(n));
}

void TFDigitarTextoTouch::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!FTitulo.isEmpty()) {
        tbTopo->setTitulo(FTitulo);
        setWindowTitle(FTitulo);
    }
    if (!FRotulo.isEmpty())
        lbTexto->setText(FRotulo);
    // Set even when empty, unlike the title and label, which keep the constructor's text if none
    // was given.
    tbTopo->setPill(FPill);
    // The limit goes in before the text, so a longer initial value is cut to fit: 8 characters
    // with a limit of 5 keep the first 5. A limit of 0 or less falls back to 32767, the field's
    // usual maximum.
    edTexto->setMaxLength(FMaximo > 0 ? FMaximo : 32767);
    if (FSenha) {
        edTexto->setEchoMode(QLineEdit::Password);
        if (edMoldura == edTexto)
            edTexto->setStyleSheet(edTexto->styleSheet() +
                                   QStringLiteral(" QLineEdit { lineedit-password-character: 42; }"));
    } else {
        edTexto->setEchoMode(QLineEdit::Normal);
    }
    edTexto->setText(FValor);
    // Called directly because setText signals nothing when the text stays the same, although the
    // limit shown may have changed.
    AtualizarContador();
    AjustarJanelaTouch(this, janela, true);
    if (edTexto->isEnabled()) {
        edTexto->setFocus();
        edTexto->deselect();
        edTexto->end(false);
    }
}

void TFDigitarTextoTouch::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        btCancelarClick();
        return;
    }
    // Enter on anything but a button moves the focus on, like Tab.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
        // Enter in the field thus leads to Confirmar, where the button handles the next Enter
        // itself. Passing the key to QDialog would look for a default button instead.
        e->accept();
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFDigitarTextoTouch::eventFilter(QObject* o, QEvent* e) {
    // The framed edit's focus-in may select the text: keep the caret at the
    // end as the stand-in field does, once the edit has handled the event.
    if (o == edTexto && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(
            edTexto,
            [ed = edTexto] {
                // Queued on edTexto itself, so the call is dropped if the field is destroyed first
                // and the captured pointer is not used after that.
                ed->deselect();
                ed->end(false);
            },
            Qt::QueuedConnection);
    // The event is only observed and still reaches the field.
    return QDialog::eventFilter(o, e);
}

// Replaces any earlier factory and affects dialogs constructed afterwards; an empty function
// leaves them without a keyboard.
void RegistrarTecladoDeToque(TCriarTecladoC criar) {
    CriadorDoTeclado() = std::move(criar);
}

// Enter on the on-screen keyboard confirms at once, unlike a physical Enter in the field, which
// only moves the focus. Other commands are ignored here.
void TFDigitarTextoTouch::tecAlfaComando(QObject*, TComandoTecladoC comando) {
    if (comando == tcEnter)
        accept();
}

void TFDigitarTextoTouch::btConfirmarClick() {
    accept();
}

void TFDigitarTextoTouch::btCancelarClick() {
    reject();
}

// ---- touch helpers ---------------------------------------------------------

bool PedirTexto(const QString& Titulo, const QString& Rotulo, QString& Valor, int TamanhoMaximo,
                bool Touch) {
    // The touch path asks for neither password masking nor a pill; a caller needing those uses
    // Executar directly.
    if (Touch)
        return TFDigitarTextoTouch::Executar(Titulo, Rotulo, Valor, TamanhoMaximo, false,
                                             QString());
    return TInputC::Texto(Titulo, Rotulo, Valor, TamanhoMaximo, false);
}

void AjustarJanelaTouch(QWidget* Form, TJanelaC* Janela, bool Recapturar) {
    if (!Form || !Janela)
        return;
    // Falls back to the primary screen if the form has none; with no screen at all the form is
    // left as it is.
    QScreen* tela = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    AjustarJanelaTouch(Form, Janela, Recapturar, tela->availableGeometry());
}

void AjustarJanelaTouch(QWidget* Form, TJanelaC* Janela, bool Recapturar,
                        const QRect& AreaTrabalho) {
    if (!Form || !Janela)
        return;
    // Recapturing takes the form's present size as its design size, with scaling off meanwhile.
    // Passing false keeps the recorded size, which suits a form that has already been shrunk.
    if (Recapturar) {
        Janela->setAtivo(false);
        Janela->setLarguraDesign(Form->width());
        Janela->setAlturaDesign(Form->height());
        Janela->Iniciar();
    }
    const int ld = Janela->LarguraDesign();
    const int ad = Janela->AlturaDesign();
    // Also protects the divisions below from a zero design size.
    if (ld < 1 || ad < 1)
        return;
    const int W = AreaTrabalho.width();
    const int H = AreaTrabalho.height();
    // The tighter side decides: 760 × 416 in a 600 × 400 area gives min(0.789, 0.962), so the form
    // becomes about 600 × 328 and is centred 36 pixels down.
    const double F = std::min(double(W) / ld, double(H) / ad);
    // Adding the area's own left and top keeps the form on the right monitor when the area does
    // not start at (0, 0).
    auto centrar = [&](int w, int h) {
        Form->setGeometry(AreaTrabalho.left() + (W - w) / 2, AreaTrabalho.top() + (H - h) / 2, w,
                          h);
    };
    // A form that fits is shown at its design size and not enlarged. Scaling is switched off
    // before the geometry is set.
    if (F >= 1) {
        Janela->setAtivo(false);
        centrar(ld, ad);
        return;
    }
    centrar(ArredondarPar(ld * F), ArredondarPar(ad * F));
    Janela->setAtivo(true);
    // Qt delivered the size change while the scaling was off: apply it now.
    Janela->Reavaliar();
}

} // namespace mesalto::controles
