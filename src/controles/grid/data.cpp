/*
 * Runs a framed edit as a date, date-and-time or time field. The widget passes paint, click, key
 * and focus events to its engine, which filters keys, adds separators, steps the value and tidies
 * the text. The text is the one store of the value: Valor parses it and DefinirValor formats into
 * it, both by the TDatasC rules. FUltimoValor is the value last set or reported; leaving the field
 * compares the text with it to decide on a change notice.
 */
#include "controles/grid/data.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/grid/calendario.h"

#include <QKeyEvent>
#include <QPainter>

namespace mesalto::controles {

TMotorDataC::TMotorDataC(TEditC* host) : FHost(host) {}

int TMotorDataC::LarguraReservada() const
{
    // The calendar picks days, so a time field has no button. A width of 22 with an inset of 2
    // reserves 24.
    return FMostrarBotao && FFormato != TFormatoDataC::fdHora ? FLarguraBotao + FHost->Recuo() : 0;
}

QRect TMotorDataC::AreaBotao() const
{
    if (LarguraReservada() == 0) return {};
    const int recuo = FHost->Recuo();
    const QRect r = FHost->AreaCampo().adjusted(recuo, recuo, -recuo, -recuo);
    if (r.isEmpty()) return {};
    const int lado = std::min(FLarguraBotao, r.height());
    // QRect::right() is the last pixel inside, hence the + 1. The width stays whole while the
    // height shrinks with the field: 22 wide in an inner height of 18 gives 22 x 18.
    return {r.right() + 1 - FLarguraBotao, r.top() + (r.height() - lado) / 2, FLarguraBotao, lado};
}

void TMotorDataC::Pintar(QPainter& p) const
{
    const QRect b = AreaBotao();
    if (b.isEmpty()) return;
    const int dx = std::max(2, b.width() / 6), dy = std::max(2, b.height() / 6);
    const QRect r = b.adjusted(dx, dy, -dx, -dy);
    if (r.width() <= 0 || r.height() <= 0) return;
    // The body starts g below the top so that the two rings stick out above it. A 22 x 18 button
    // leaves a 16 x 12 drawing, so bb is 2 and both g and marca are 1.
    const int bb = std::max(1, r.height() / 5), g = bb / 2, marca = std::max(g, 1);
    const TColor cor = FHost->isEnabled() ? Paleta.TextoMuted : Paleta.TextoDesabilitado;
    const int pena = std::max(1, controles::Escalar(1));
    DesenharBordaArredondada(p, QRect(QPoint(r.left(), r.top() + g), r.bottomRight()), controles::Escalar(3), cor, pena,
                             false);
    DesenharLinhaHorizontal(p, r.left(), r.right(), r.top() + g + bb, cor, pena);
    for (const int x : {r.left() + r.width() / 3, r.right() - r.width() / 3}) {
        DesenharLinhaVertical(p, x, r.top(), r.top() + bb, cor, pena);
        PreencherRetangulo(p, QRect(QPoint(x - 1, r.bottom() - 2 * bb), QPoint(x + marca, r.bottom() - 2 * bb + marca)),
                           cor);
    }
}

bool TMotorDataC::Clicou(const QPoint& p)
{
    // False leaves the click to the edit's own handling. A time field needs no test here, because
    // its button area is empty and contains no point.
    if (!FMostrarBotao || !FHost->isEnabled() || FHost->ReadOnly() || !AreaBotao().contains(p)) return false;
    AbrirCalendario();
    return true;
}

QDateTime TMotorDataC::Valor() const
{
    QDateTime v;
    // Blank and unreadable text both come back invalid; Valida tells them apart.
    return TDatasC::Interpretar(FFormato, FHost->Text(), v) ? v : QDateTime();
}

void TMotorDataC::EscreverTexto(const QString& t)
{
    // Normalizar returns at once while this flag is up, so a text change made here cannot start a
    // second pass.
    FNormalizando = true;
    FHost->setText(t);
    FNormalizando = false;
}

void TMotorDataC::DefinirValor(const QDateTime& v)
{
    // An invalid value blanks the text. The baseline moves too, so a value set by code is not
    // reported when the focus leaves.
    EscreverTexto(TDatasC::Formatar(FFormato, v));
    FHost->setErro(false);
    FUltimoValor = v;
}

bool TMotorDataC::Valida() const
{
    QDateTime v;
    return TDatasC::Interpretar(FFormato, FHost->Text(), v);
}

void TMotorDataC::Normalizar()
{
    if (FNormalizando) return;
    QDateTime v;
    if (!TDatasC::Interpretar(FFormato, FHost->Text(), v)) {
        // Unreadable text stays in the field, marked, for the user to correct.
        FHost->setErro(true);
        return;
    }
    FHost->setErro(false);
    const QString t = TDatasC::Formatar(FFormato, v);
    // "5/3/24" is rewritten as "05/03/2024"; text already in full form is left untouched.
    if (t != FHost->Text()) EscreverTexto(t);
}

void TMotorDataC::AoSair()
{
    Normalizar();
    const QDateTime v = Valor();
    // Compared as shown: midnight of a time field and no value are both empty.
    if (TDatasC::Formatar(FFormato, v) == TDatasC::Formatar(FFormato, FUltimoValor)) return;
    // Stored before the notice, so a value the handler sets in its turn is not overwritten
    // afterwards.
    FUltimoValor = v;
    if (OnValorMudou) OnValorMudou(FHost);
}

bool TMotorDataC::TeclaPressionada(QChar c)
{
    if (!TDatasC::TeclaAceita(c)) return true;
    if (!c.isDigit()) return false;
    TEditInterno* e = FHost->EditNativo();
    const QString t = e->text();
    // Separators and the length limit apply to typing at the end. With a selection or the cursor
    // further back, the digit goes in as it is.
    if (e->hasSelectedText() || e->cursorPosition() != t.size()) return false;
    if (TDatasC::Cheio(FFormato, t)) return true;
    const QChar sep = TDatasC::SeparadorApos(FFormato, t);
    // With "12" in the field, typing 3 first inserts "/", and the false below lets the edit add
    // the digit: "12/3".
    if (!sep.isNull() && !t.isEmpty() && t.back().isDigit()) e->insert(QString(sep));
    return false;
}

bool TMotorDataC::TeclaBaixo(int tecla, Qt::KeyboardModifiers shift)
{
    // Tested before the stepping keys, since a Down with Alt would otherwise step the value.
    if ((tecla == Qt::Key_Down && (shift & Qt::AltModifier)) || tecla == Qt::Key_F4) {
        AbrirCalendario();
        return true;
    }
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down && tecla != Qt::Key_PageUp && tecla != Qt::Key_PageDown)
        return false;
    // Unreadable text is not stepped, which would replace what was typed. Blank text is valid and
    // steps from now.
    if (FHost->ReadOnly() || !Valida()) return false;
    DefinirValor(TDatasC::Passo(FFormato, Valor(), tecla));
    FHost->EditNativo()->end(false);
    return true;
}

void TMotorDataC::AbrirCalendario()
{
    if (FFormato == TFormatoDataC::fdHora || !FHost->isEnabled() || FHost->ReadOnly()) return;
    const QRect campo = FHost->AreaCampo();
    const QRect ancora(FHost->mapToGlobal(campo.topLeft()), campo.size());
    const QDateTime atual = Valor();
    AbrirCalendarioSuspenso(FHost, ancora, atual.isValid() ? atual.date() : QDate(),
                            [this](QObject*, const QDate& d) { DataEscolhida(d); });
}

void TMotorDataC::DataEscolhida(const QDate& dia)
{
    const QDateTime atual = Valor();
    // In a date-and-time field a new day keeps the time: 05/03/2024 14:30 with day 9 picked
    // becomes 09/03/2024 14:30.
    const QTime hora = FFormato == TFormatoDataC::fdDataHora && atual.isValid() ? atual.time() : QTime(0, 0);
    DefinirValor(QDateTime(dia, hora));
    // Always reported, also when the same day was picked again.
    if (OnValorMudou) OnValorMudou(FHost);
    if (FHost->isEnabled() && FHost->isVisible()) FHost->SetFocus();
}

void TMotorDataC::DefinirFormato(TFormatoDataC f)
{
    if (f == FFormato) return;
    QDateTime v;
    const bool leu = TDatasC::Interpretar(TFormatoDataC::fdDataHora, FHost->Text(), v);
    // Compared while FFormato is still the old one; a hint that is not the old mask belongs to the
    // caller and stays.
    if (FHost->TextHint() == TDatasC::Mascara(FFormato)) FHost->setTextHint(TDatasC::Mascara(f));
    FFormato = f;
    if (leu && v.isValid()) EscreverTexto(TDatasC::Formatar(f, v));
    // The format decides whether there is a button, so the room for the inner edit may have
    // changed.
    FHost->PosicionarEdit();
    FHost->update();
}

void TMotorDataC::DefinirMostrarBotao(bool b)
{
    if (b == FMostrarBotao) return;
    FMostrarBotao = b;
    FHost->PosicionarEdit();
    FHost->update();
}

void TMotorDataC::Escalar(int m, int d) { FLarguraBotao = MulDiv(FLarguraBotao, m, d); }

// ---------------------------------------------------------------- edit

TDataC::TDataC(QWidget* pai) : TEditC(pai), FMotor(std::make_unique<TMotorDataC>(this))
{
    FMotor->OnValorMudou = [this](QObject* s) {
        if (OnValorMudou) OnValorMudou(s);
    };
    resize(controles::Escalar(140), height());
    setTextHint(TDatasC::Mascara(TFormatoDataC::fdData));
    EditNativo()->installEventFilter(this);
    PosicionarEdit();
}

TDataC::~TDataC()
{
    // The calendar's callback holds the engine, which dies with this object, so the calendar
    // closes first.
    FecharCalendarioSuspensoDe(this);
    EditNativo()->removeEventFilter(this);
}

void TDataC::Escalar(int m, int d)
{
    TEditC::Escalar(m, d);
    FMotor->Escalar(m, d);
}

void TDataC::Pintar(QPainter& p)
{
    TEditC::Pintar(p);
    FMotor->Pintar(p);
}

void TDataC::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && FMotor->Clicou(e->position().toPoint())) {
        e->accept();
        return;
    }
    TEditC::mousePressEvent(e);
}

bool TDataC::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo != EditNativo()) return TEditC::eventFilter(alvo, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (FMotor->TeclaBaixo(k->key(), k->modifiers())) return true;
        // Characters only: Tab, Enter and shortcuts keep their own way.
        const QString t = k->text();
        const bool caractere = t.size() == 1 && !(k->modifiers() & Qt::ControlModifier) && k->key() != Qt::Key_Tab
                               && k->key() != Qt::Key_Backtab;
        if (caractere && FMotor->TeclaPressionada(t.at(0))) return true;
    } else if (e->type() == QEvent::FocusOut) {
        // Not consumed: the false below lets the inner edit handle its own loss of focus.
        FMotor->AoSair();
    }
    return false;
}

} // namespace mesalto::controles
