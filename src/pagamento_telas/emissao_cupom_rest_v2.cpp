/*
 * Shows a fiscal receipt being issued, step by step, while a worker thread does the work. Preparar
 * creates the rules, the first paint queues Emitir, and Emitir starts the thread. The thread
 * reports progress and its end through queued calls, so the rules' state and the widgets change
 * only on the screen's own thread. Terminar then joins the thread, prints if the rules ask for it
 * and emits Concluida. Pintar turns the rules' view into widgets after each change, and the dialog
 * refuses to be dismissed while the worker exists.
 */
#include "pagamento_telas/emissao_cupom_rest_v2.h"

#include "controles/cards/botao.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/carregando.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/progresso.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::pagamento_telas {

// The round mark of the header and of each step: spinner, ring, or a glyph.
class TMarcaCupomV2 : public QWidget {
public:
    enum Tipo { Girando, Anel, Ok, Alerta, Erro };

    // The timer is a child of the mark and stays stopped until Definir asks for Girando.
    explicit TMarcaCupomV2(int ALado, QWidget* APai) : QWidget(APai), FRelogio(new QTimer(this)) {
        setFixedSize(ALado, ALado);
        setAttribute(Qt::WA_TranslucentBackground);
        FRelogio->setInterval(40);
        QObject::connect(FRelogio, &QTimer::timeout, this, [this] {
            // Each tick adds 0.04 and fmod wraps at 1, so 25 ticks of 40 ms take the phase round
            // in about one second.
            FFase = std::fmod(FFase + 0.04, 1.0);
            update();
        });
    }
    // Only the spinner needs the timer; stopping it for the other kinds avoids repainting a still
    // picture. AFundo matters only to Anel, since the glyph kinds fill their disc with ATraco.
    void Definir(Tipo ATipo, const QColor& ATraco = {}, const QColor& AFundo = {}) {
        FTipo = ATipo;
        FTraco = ATraco;
        FFundo = AFundo;
        if (ATipo == Girando)
            FRelogio->start();
        else
            FRelogio->stop();
        update();
    }
    Tipo TipoAtual() const { return FTipo; }
    QColor Traco() const { return FTraco; }
    QColor Fundo() const { return FFundo; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        const double w = r.width();
        switch (FTipo) {
        case Girando:
            controles::DesenharSpinnerAnel(p, rect(), FFase, controles::Paleta.Acento, controles::Paleta.Borda);
            return;
        case Anel:
            // The line scales with the mark but is never thinner than 2 px: a 22 px mark has w =
            // 19 and a line of about 2.1. The w / 8 inset keeps the thick line inside the widget.
            p.setPen(QPen(FTraco, std::max(2.0, w / 9)));
            p.setBrush(FFundo);
            p.drawEllipse(r.adjusted(w / 8, w / 8, -w / 8, -w / 8));
            return;
        default: break;
        }
        p.setPen(Qt::NoPen);
        // Ok, Alerta and Erro share a filled disc with a white glyph on top. The glyph points are
        // fractions of w, so one drawing serves both the 44 px and the 22 px mark.
        p.setBrush(FTraco);
        p.drawEllipse(r);
        QPen caneta(Qt::white, std::max(2.0, w / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        const double x = r.left(), y = r.top();
        if (FTipo == Ok) {
            QPainterPath c;
            c.moveTo(x + w * 0.28, y + w * 0.52);
            c.lineTo(x + w * 0.44, y + w * 0.68);
            c.lineTo(x + w * 0.74, y + w * 0.36);
            p.drawPath(c);
        } else if (FTipo == Alerta) {
            p.drawLine(QPointF(x + w / 2, y + w * 0.26), QPointF(x + w / 2, y + w * 0.58));
            // The pen's round cap makes this single point a dot as wide as the line above it.
            p.drawPoint(QPointF(x + w / 2, y + w * 0.74));
        } else {
            p.drawLine(QPointF(x + w * 0.32, y + w * 0.32), QPointF(x + w * 0.68, y + w * 0.68));
            p.drawLine(QPointF(x + w * 0.68, y + w * 0.32), QPointF(x + w * 0.32, y + w * 0.68));
        }
    }

private:
    Tipo FTipo = Anel;
    QColor FTraco, FFundo;
    double FFase = 0;
    QTimer* FRelogio;
};

namespace {

QColor corPaleta(controles::TColor c) { return controles::ParaQColor(c); }
QColor sucesso() { return corPaleta(controles::Paleta.Sucesso); }
QColor alerta() { return corPaleta(controles::Paleta.Alerta); }
QColor erro() { return corPaleta(controles::Paleta.Erro); }

// The rules name the palette's colours, or give the ones the screen sets itself.
QColor corDaVista(const QString& c) {
    if (c == QLatin1String("sucesso"))
        return sucesso();
    if (c == QLatin1String("erro"))
        return erro();
    // Any other text is handed to QColor as it stands, so it has to be a colour QColor can parse.
    return QColor(c);
}

QLabel* rotulo(int px, bool negrito, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    // Room for a capital's accent ("NÃO") above the font's ascent.
    l->setContentsMargins(0, 1, 0, 1);
    return l;
}

// Sets weight and colour together, since a step's title changes both with its state. The style
// sheet is replaced whole, so it restates the transparent background.
void pintarTexto(QLabel* l, const QColor& c, bool negrito) {
    QFont f = l->font();
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
}

} // namespace

// Builds an empty screen with three fixed steps; Pintar fills it. Only the width is fixed, leaving
// the height free to follow the texts.
TFEmissaoCupomRestV2::TFEmissaoCupomRestV2(bd::Conexao& AConexao, QWidget* APai)
    : mesa_telas::TJanelaDialogoV2(QStringLiteral("Cupom fiscal"), QStringLiteral("#33496B"), APai),
      FConexao(AConexao) {
    setObjectName(QStringLiteral("TFEmissaoCupomRestV2"));
    setFixedWidth(520);
    auto* l = LayoutCorpo();
    l->setSpacing(12);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(14);
    FIcone = new TMarcaCupomV2(44, Corpo());
    cabecalho->addWidget(FIcone, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    FTitulo = rotulo(19, true, Corpo());
    FSubtitulo = rotulo(13, false, Corpo());
    FSubtitulo->setWordWrap(true);
    pintarTexto(FSubtitulo, QColor(QStringLiteral("#5C6470")), false);
    textos->addWidget(FTitulo);
    textos->addWidget(FSubtitulo);
    cabecalho->addLayout(textos, 1);
    l->addLayout(cabecalho);

    FMensagem = rotulo(13, false, Corpo());
    FMensagem->setWordWrap(true);
    FMensagem->setObjectName(QStringLiteral("caixaMensagem"));
    l->addWidget(FMensagem);

    FListaPassos = new QWidget(Corpo());
    auto* lp = new QVBoxLayout(FListaPassos);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        auto& p = FPassos[i];
        p.Painel = new QFrame(FListaPassos);
        // Numbered from 1, giving passo1 to passo3. Pintar addresses its style sheets to these
        // names.
        p.Painel->setObjectName(QStringLiteral("passo%1").arg(i + 1));
        // At least a step's two lines; a long failure text (the server's
        // reason) breaks onto more and the step grows with it.
        p.Painel->setMinimumHeight(54);
        auto* h = new QHBoxLayout(p.Painel);
        h->setContentsMargins(12, 6, 12, 6);
        h->setSpacing(12);
        p.Marca = new TMarcaCupomV2(22, p.Painel);
        h->addWidget(p.Marca);
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        p.Titulo = rotulo(14, false, p.Painel);
        p.Detalhe = rotulo(12, false, p.Painel);
        p.Detalhe->setWordWrap(true);
        pintarTexto(p.Detalhe, QColor(QStringLiteral("#5C6470")), false);
        v->addWidget(p.Titulo);
        v->addWidget(p.Detalhe);
        h->addLayout(v, 1);
        p.Tempo = rotulo(12, false, p.Painel);
        pintarTexto(p.Tempo, QColor(QStringLiteral("#8A94A3")), false);
        // Room for the longest time a step takes, so a new time never waits
        // for a relayout to be shown whole.
        p.Tempo->setMinimumWidth(p.Tempo->fontMetrics().horizontalAdvance(QStringLiteral("000,0 s")) + 2);
        p.Tempo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(p.Tempo);
        lp->addWidget(p.Painel);
    }
    l->addWidget(FListaPassos);

    FNota = rotulo(12, false, Corpo());
    FNota->setWordWrap(true);
    pintarTexto(FNota, QColor(QStringLiteral("#5C6470")), false);
    l->addWidget(FNota);

    FPainelProgresso = new QWidget(Corpo());
    auto* lb = new QVBoxLayout(FPainelProgresso);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(6);
    FBarra = new controles::TProgressoC(FPainelProgresso);
    // The scale on which the view gives its Barra value: 3 is half full and 6 is complete.
    FBarra->SetMaximo(6);
    FBarra->SetMostrarTexto(false);
    FBarra->setFixedHeight(8);
    lb->addWidget(FBarra);
    FDica = rotulo(12, false, FPainelProgresso);
    FDica->setWordWrap(true);
    pintarTexto(FDica, QColor(QStringLiteral("#5C6470")), false);
    lb->addWidget(FDica);
    l->addWidget(FPainelProgresso);
    l->addStretch();

    // Esc and Enter are this screen's own keys (see keyPressEvent).
    BotaoCancelar()->setCancel(false);
    // One button plays two parts, printing while the view offers it and closing otherwise. The
    // view is read at the click, so the action matches the label Pintar last gave it.
    BotaoCancelar()->OnClick = [this] {
        if (FRegras && FRegras->Vista().BotaoImprimir)
            Imprimir();
        else
            reject();
    };
    // Closes when the view offers OK, or emits again when it offers a retry text. With neither, a
    // click does nothing.
    BotaoConfirmar()->OnClick = [this] {
        if (!FRegras)
            return;
        if (FRegras->Vista().BotaoOk)
            accept();
        else if (!FRegras->Vista().TextoRepetir.isEmpty())
            Emitir();
    };
}

TFEmissaoCupomRestV2::~TFEmissaoCupomRestV2() {
    // Only reachable mid-emission when the program itself goes away.
    if (FTrabalho) {
        // The thread works on the rules through a plain pointer. Members are destroyed after this
        // body, so waiting here keeps the rules alive until Gerar has returned.
        FTrabalho->wait();
        delete FTrabalho;
    }
}

void TFEmissaoCupomRestV2::Preparar(TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa, const QString& APill,
                                    double AValor, const TEscolhaCupomV2& AEscolha) {
    FRegras = std::make_unique<TRegrasEmissaoCupomRestV2>(FConexao, AOrigem, ACodigo, ACodCaixa, APill, AValor,
                                                          AEscolha);
    // Raised again at each Preparar, so new rules get an emission of their own at the next paint.
    FPrimeiraPintura = true;
}

void TFEmissaoCupomRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    if (!FRegras)
        return;
    // Puts the view in its starting state, so the first picture already shows the steps and not an
    // empty dialog.
    FRegras->PrepararEmissao();
    Pintar();
}

void TFEmissaoCupomRestV2::paintEvent(QPaintEvent* e) {
    TJanelaDialogoV2::paintEvent(e);
    // The emission starts once the screen is on view, never before.
    if (FPrimeiraPintura && FRegras) {
        // Lowered before the call is queued, so further paints cannot queue a second emission.
        FPrimeiraPintura = false;
        // Queued because Emitir paints with repaint, which must not run inside a paint event; the
        // call waits until this one is over.
        QMetaObject::invokeMethod(this, [this] { Emitir(); }, Qt::QueuedConnection);
    }
}

// Starts one emission on a worker thread and returns at once. It serves both the automatic start
// and the retry.
void TFEmissaoCupomRestV2::Emitir() {
    // FTrabalho is tested besides Emitindo because the thread object exists until Terminar has
    // joined it, and a second start would overwrite the pointer.
    if (!FRegras || FRegras->Emitindo() || FTrabalho)
        return;
    // The rules enter the emitting state and are painted before the thread starts, so no progress
    // can arrive ahead of it.
    FRegras->Iniciar();
    Pintar();
    setCursor(Qt::BusyCursor);
    // Cleared by Qt when the dialog is destroyed, which is what the queued calls test before
    // touching it.
    QPointer<TFEmissaoCupomRestV2> tela(this);
    const TRegrasEmissaoCupomRestV2* regras = FRegras.get();
    // Copied on this thread, so the worker uses its own copy of the generator instead of reading
    // the global one.
    const TGeradorCupomV2 gerador = GeradorCupomV2;
    FTrabalho = QThread::create([tela, regras, gerador] {
        const QString motivo = regras->Gerar(gerador, [tela](nfce::TEtapaNFCe etapa, const QString& texto) {
            // Runs on the worker, so it only queues the step and a copy of its text. Progresso and
            // Pintar run later on the screen's thread.
            QMetaObject::invokeMethod(
                tela, [tela, etapa, texto] {
                    if (!tela || !tela->FRegras)
                        return;
                    tela->FRegras->Progresso(etapa, texto);
                    tela->Pintar();
                },
                Qt::QueuedConnection);
        });
        // Queued from the same thread to the same object as the progress calls, so Qt delivers it
        // after them and the last step is painted before the end.
        QMetaObject::invokeMethod(
            tela, [tela, motivo] {
                if (tela)
                    tela->Terminar(motivo);
            },
            Qt::QueuedConnection);
    });
    FTrabalho->setObjectName(QStringLiteral("EmissaoCupom"));
    FTrabalho->start();
}

// Ends an emission on the screen's thread. The order matters: join the thread, let the rules
// conclude, paint the outcome, print if asked and only then announce the end.
void TFEmissaoCupomRestV2::Terminar(const QString& AMotivo) {
    if (FTrabalho) {
        // This call is queued by the thread's last statement, so the thread may still be winding
        // down; deleting a QThread that is running would abort the program.
        FTrabalho->wait();
        delete FTrabalho;
        FTrabalho = nullptr;
    }
    unsetCursor();
    // The reason returned by Gerar goes to the rules unread; they answer whether the receipt
    // should be printed right away.
    const bool imprimir = FRegras->Concluir(AMotivo);
    Pintar();
    if (imprimir)
        Imprimir();
    // Comes after the printing attempt and with FTrabalho already null, so a listener may close
    // the dialog or start another emission.
    emit Concluida();
}

// Prints on the screen's own thread, so the window does not respond until ImprimirCupom returns.
// Called by the button, the key and Terminar; it does nothing during an emission.
void TFEmissaoCupomRestV2::Imprimir() {
    if (!FRegras || FRegras->Emitindo())
        return;
    // The printer can take a while: say so before waiting on it.
    FDica->setText(QStringLiteral("Imprimindo o cupom…"));
    FPainelProgresso->setVisible(true);
    // The bar measures the emission's steps, so only the text of the panel is shown while
    // printing.
    FBarra->setVisible(false);
    setCursor(Qt::BusyCursor);
    // Draws at once. A mere update would wait for the event loop, which does not run again until
    // the printing is over.
    repaint();
    QString aviso;
    const bool ok = FRegras->ImprimirCupom(aviso);
    unsetCursor();
    FBarra->setVisible(true);
    // Hands the panel back to the view, which may want it hidden now that the printing is done.
    FPainelProgresso->setVisible(FRegras->Vista().ProgressoVisivel);
    if (ok)
        Aviso()->Mostrar(aviso, controles::TTomAvisoC::taSucesso);
}

// Puts the rules' whole view on the screen. It keeps nothing from the previous call, so it can be
// repeated after any change.
void TFEmissaoCupomRestV2::Pintar() {
    if (!FRegras)
        return;
    const TVistaCupomV2& v = FRegras->Vista();
    switch (v.Animacao) {
    case TAnimacaoCupomV2::acGirando: FIcone->Definir(TMarcaCupomV2::Girando); break;
    case TAnimacaoCupomV2::acSucesso: FIcone->Definir(TMarcaCupomV2::Ok, sucesso()); break;
    case TAnimacaoCupomV2::acAlerta: FIcone->Definir(TMarcaCupomV2::Alerta, alerta()); break;
    case TAnimacaoCupomV2::acErro: FIcone->Definir(TMarcaCupomV2::Erro, erro()); break;
    }
    FTitulo->setText(v.Titulo);
    pintarTexto(FTitulo, corDaVista(v.CorTitulo), true);
    FSubtitulo->setText(v.Subtitulo);

    FMensagem->setText(v.TextoCaixa);
    FMensagem->setVisible(v.Caixa != TTomCaixaCupomV2::tcOculta);
    // Only tcAviso gets the amber box; other tones use the red one. For tcOculta the colours do
    // not matter, as the box was hidden above.
    const bool aviso = v.Caixa == TTomCaixaCupomV2::tcAviso;
    FMensagem->setStyleSheet(QStringLiteral("QLabel#caixaMensagem { background: %1; border: 1px solid %2; color: %3; "
                                            "border-radius: 6px; padding: 10px; }")
                                 .arg(aviso ? QStringLiteral("#FBF0E4") : QStringLiteral("#FCEBEB"),
                                      aviso ? QStringLiteral("#E4C79E") : QStringLiteral("#F09595"),
                                      aviso ? QStringLiteral("#8A4500") : QStringLiteral("#7A1F1F")));

    // Each step gets its mark, title style and background from its state. Every state sets both
    // mark and title, so nothing remains from the previous one after a retry.
    FListaPassos->setVisible(v.PassosVisiveis);
    for (int i = 0; i < 3; ++i) {
        const TPassoCupomV2& s = v.Passos[i];
        Passo& p = FPassos[i];
        p.Titulo->setText(s.Titulo);
        p.Detalhe->setText(s.Detalhe);
        p.Detalhe->setVisible(!s.Detalhe.isEmpty());
        p.Tempo->setText(s.Tempo);
        // White unless the step is the active one, the only state that tints its panel.
        QString fundo = QStringLiteral("white");
        switch (s.Estado) {
        case TEstadoPassoV2::epPendente:
            p.Marca->Definir(TMarcaCupomV2::Anel, QColor(QStringLiteral("#C8D4E5")), QColor(QStringLiteral("#C8D4E5")));
            pintarTexto(p.Titulo, QColor(QStringLiteral("#8A94A3")), false);
            break;
        case TEstadoPassoV2::epAtivo:
            p.Marca->Definir(TMarcaCupomV2::Anel, QColor(QStringLiteral("#1F3552")), QColor(QStringLiteral("#E6ECF4")));
            pintarTexto(p.Titulo, QColor(QStringLiteral("#1B1F24")), true);
            fundo = QStringLiteral("#F3F6FA");
            break;
        case TEstadoPassoV2::epConcluido:
            p.Marca->Definir(TMarcaCupomV2::Ok, sucesso());
            pintarTexto(p.Titulo, QColor(QStringLiteral("#1B1F24")), false);
            break;
        case TEstadoPassoV2::epAviso:
            p.Marca->Definir(TMarcaCupomV2::Alerta, alerta());
            pintarTexto(p.Titulo, QColor(QStringLiteral("#8A4500")), false);
            break;
        case TEstadoPassoV2::epErro:
            p.Marca->Definir(TMarcaCupomV2::Erro, erro());
            pintarTexto(p.Titulo, erro(), false);
            break;
        }
        // The selector names this one panel, so the border and background do not spread to the
        // labels inside it. For the first step %1 becomes 1 and %2 the background.
        p.Painel->setStyleSheet(QStringLiteral("QFrame#passo%1 { background: %2; border: 1px solid #E3E8EF; "
                                               "border-radius: 6px; }")
                                    .arg(i + 1)
                                    .arg(fundo));
    }

    FNota->setText(v.Nota);
    FNota->setVisible(!v.Nota.isEmpty());
    FPainelProgresso->setVisible(v.ProgressoVisivel);
    FBarra->SetValor(v.Barra);
    FDica->setText(v.Dica);

    auto* esquerdo = BotaoCancelar();
    auto* direito = BotaoConfirmar();
    // When the view offers no button, the focus is left where it is.
    const bool botoes = v.BotaoImprimir || v.BotaoOk || v.BotaoFechar || !v.TextoRepetir.isEmpty();
    // Printing and closing share the left button; if the view offers both, printing takes the
    // label and, in OnClick, the action.
    esquerdo->setVisible(v.BotaoImprimir || v.BotaoFechar);
    esquerdo->setTexto(v.BotaoImprimir ? v.TextoImprimir + QStringLiteral("  (F8)") : QStringLiteral("Fechar"));
    direito->setVisible(v.BotaoOk || !v.TextoRepetir.isEmpty());
    direito->setTexto(v.BotaoOk ? QStringLiteral("OK") : v.TextoRepetir);
    if (botoes) {
        // isVisibleTo asks about the button's own state, even if the dialog is not on screen yet.
        // The right button, OK or retry, gets the focus first.
        if (direito->isVisibleTo(this))
            direito->setFocus();
        else if (esquerdo->isVisibleTo(this))
            esquerdo->setFocus();
    }
    // The header's close button may not exist, hence the test. It is off while the rules are
    // emitting, in line with reject and closeEvent.
    if (BotaoFechar())
        BotaoFechar()->setEnabled(!FRegras->Emitindo());
    // The width is fixed at 520, so this changes only the height, following long messages and
    // hidden parts.
    adjustSize();
    repaint();
}

// Refuses to close while the worker exists. FTrabalho also covers the short time between the end
// of the work and Terminar.
void TFEmissaoCupomRestV2::reject() {
    if (Emitindo() || FTrabalho)
        return;
    TJanelaDialogoV2::reject();
}

// The same refusal for a close coming from the window system, which has to be ignored explicitly
// for the window to stay.
void TFEmissaoCupomRestV2::closeEvent(QCloseEvent* e) {
    if (Emitindo() || FTrabalho) {
        e->ignore();
        return;
    }
    TJanelaDialogoV2::closeEvent(e);
}

void TFEmissaoCupomRestV2::keyPressEvent(QKeyEvent* e) {
    // Accepted first, so no key pressed here travels on to a parent, not even one dropped during
    // the emission.
    e->accept();
    if (!FRegras || FTrabalho)
        return;
    // The rules translate the key according to the state of the view, so one key can close in one
    // state and emit again in another.
    switch (FRegras->Tecla(e->key())) {
    case TAcaoTeclaCupomV2::atFecharOk: accept(); return;
    case TAcaoTeclaCupomV2::atFecharCancelar: reject(); return;
    case TAcaoTeclaCupomV2::atImprimir: Imprimir(); return;
    case TAcaoTeclaCupomV2::atRepetir: Emitir(); return;
    case TAcaoTeclaCupomV2::atNada: break;
    }
    // Esc and Enter stop here if the rules gave them no action. In the base dialog Esc would close
    // it and Enter would press its default button, behind the rules' back.
    if (e->key() != Qt::Key_Escape && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        TJanelaDialogoV2::keyPressEvent(e);
}

// The dialog's own return code is ignored. The result comes from the rules, so closing the window
// with Esc or a button does not change what is reported about the receipt.
TResultadoCupomV2 TFEmissaoCupomRestV2::Executar(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo,
                                                 int ACodCaixa, const QString& APill, double AValor,
                                                 const TEscolhaCupomV2& AEscolha) {
    TFEmissaoCupomRestV2 f(AConexao);
    f.Preparar(AOrigem, ACodigo, ACodCaixa, APill, AValor, AEscolha);
    mesa_telas::ExibirModalV2(&f);
    return f.Regras()->Resultado();
}

// Registers this dialog as the global opener. The lambda keeps the function and not a connection,
// so the connection is asked for at each opening. With no function or a null connection, no dialog
// opens and the answer is rcNaoEmitido.
void InstalarEmissaoCupomV2(std::function<bd::Conexao*()> AConexao) {
    AbridorEmissaoCupomV2 = [AConexao](TOrigemCupomV2 o, int cod, int caixa, const QString& pill, double valor,
                                       const TEscolhaCupomV2& escolha) {
        bd::Conexao* c = AConexao ? AConexao() : nullptr;
        return c ? TFEmissaoCupomRestV2::Executar(*c, o, cod, caixa, pill, valor, escolha)
                 : TResultadoCupomV2::rcNaoEmitido;
    };
}

} // namespace mesalto::pagamento_telas
