#include "controles/grid/valor.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {

// The character a key press hands the engine (0: nothing to hand).
char16_t CaractereDaTecla(const QKeyEvent* k)
{
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (ctrl) {
        switch (k->key()) {
        case Qt::Key_A: return CtrlA;
        case Qt::Key_C: return CtrlC;
        case Qt::Key_V: return CtrlV;
        case Qt::Key_X: return CtrlX;
        default: return 0;
        }
    }
    switch (k->key()) {
    case Qt::Key_Backspace: return TeclaApagar;
    case Qt::Key_Return: case Qt::Key_Enter: return TeclaEnter;
    case Qt::Key_Escape: return TeclaEsc;
    default: break;
    }
    const QString t = k->text();
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

} // namespace

TValorC::TValorC(QWidget* parent) : TControleJanelaC(parent), FEdit(new QLineEdit(this)), FMotor(this)
{
    setRepintarNoHover(false);
    FEdit->setFrame(false);
    FEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FEdit->installEventFilter(this);
    setFocusProxy(FEdit);
    setFocusPolicy(Qt::StrongFocus);
    FFonteUnidade = FonteDaPaleta(Paleta.TamanhoTexto);
    connect(FEdit, &QLineEdit::textEdited, this, [this] {
        if (OnChange) OnChange(this);
    });
    FMotor.OnValorMudou = [this] {
        if (OnValorMudou) OnValorMudou(this);
    };
    resize(140, 32);
}

TValorC::~TValorC() { FEdit->removeEventFilter(this); }

void TValorC::SetText(const QString& t)
{
    if (FEdit->text() == t) return;
    FEdit->setText(t);
}

void TValorC::SetErro(bool e)
{
    if (e == FErro) return;
    FErro = e;
    update();
}

void TValorC::SetRecuo(int r)
{
    if (r < 0 || r == FRecuo) return;
    FRecuo = r;
    PosicionarEdit();
    update();
}

void TValorC::SetComecarVazio(bool b)
{
    if (b == FMotor.ComecarVazio()) return;
    FMotor.SetComecarVazio(b);
    if (FMotor.Valor() == 0) FMotor.DefinirValor(0);
}

void TValorC::SetUnidade(const QString& s)
{
    FMotor.DefinirUnidade(s);
    MedirUnidade();
}

void TValorC::SetFonteUnidade(const QFont& f)
{
    FFonteUnidade = f;
    FFonteUnidadeTocada = true;
    FMotor.DefinirLarguraUnidade(0);
    MedirUnidade();
}

QFont TValorC::FonteUnidadeEfetiva() const { return FFonteUnidadeTocada ? FFonteUnidade : font(); }

void TValorC::MedirUnidade()
{
    if (FMotor.Unidade().isEmpty()) return;
    FMotor.DefinirLarguraUnidade(LarguraDoTexto(FonteUnidadeEfetiva(), FMotor.Unidade()));
}

QRect TValorC::AreaCampo() const { return rect().adjusted(1, 1, -1, -1); }

void TValorC::PosicionarEdit()
{
    const QRect c = AreaCampo().adjusted(FRecuo, FRecuo, -FRecuo - LarguraReservadaDireita(), -FRecuo);
    FEdit->setGeometry(c.isValid() ? c : QRect());
}

void TValorC::ReposicionarHospede()
{
    PosicionarEdit();
    update();
}

void TValorC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    PosicionarEdit();
}

void TValorC::Pintar(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRect campo = AreaCampo();
    const bool habilitado = isEnabled();
    const TColor fundo = !habilitado ? Paleta.DesabilitadoFundo : FErro ? Paleta.ErroFundo : Paleta.Superficie;
    const TColor borda = !habilitado ? Paleta.DesabilitadoBorda
                         : FErro     ? Paleta.ErroBorda
                         : FEdit->hasFocus() ? Paleta.Acento
                                             : Paleta.Borda;
    p.fillRect(rect(), ParaQColor(Paleta.Superficie));
    p.setPen(QPen(ParaQColor(borda), 1));
    p.setBrush(ParaQColor(fundo));
    const int raio = Paleta.RaioCampo();
    p.drawRoundedRect(QRectF(campo).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
    QPalette pal = FEdit->palette();
    pal.setColor(QPalette::Base, ParaQColor(fundo));
    pal.setColor(QPalette::Text, ParaQColor(habilitado ? Paleta.Texto : Paleta.TextoDesabilitado));
    FEdit->setPalette(pal);

    MedirUnidade();
    const QRect u = FMotor.AreaUnidade();
    if (u.isEmpty()) return;
    p.setFont(FonteUnidadeEfetiva());
    p.setPen(ParaQColor(habilitado ? Paleta.TextoMuted : Paleta.TextoDesabilitado));
    p.setBrush(Qt::NoBrush);
    DesenharTexto(p, FMotor.Unidade(), u, DT_RIGHT | DT_VCENTER);
}

bool TValorC::eventFilter(QObject* o, QEvent* e)
{
    if (o != FEdit) return TControleJanelaC::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        char16_t tecla = CaractereDaTecla(k);
        if (tecla == 0) return false; // navigation keys go on to the edit
        const QString antes = FEdit->text();
        FMotor.TeclaPressionada(tecla);
        if (FEdit->text() != antes && OnChange) OnChange(this);
        return tecla == 0;
    }
    case QEvent::FocusIn:
        FMotor.AoEntrar();
        update();
        break;
    case QEvent::FocusOut:
        FMotor.AoSair();
        update();
        break;
    default: break;
    }
    return false;
}

void TValorC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FRecuo, m, d);
    FMotor.EscalarUnidade(m, d);
    if (FFonteUnidadeTocada) EscalarFonte(FFonteUnidade, m, d);
    FMotor.DefinirLarguraUnidade(0);
    PosicionarEdit();
}

} // namespace mesalto::controles
