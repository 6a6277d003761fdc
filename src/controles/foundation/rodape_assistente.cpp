#include "controles/foundation/rodape_assistente.h"

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace mesalto::controles {

TWizardFooterC::TWizardFooterC(QWidget* parent)
    : TControleJanelaC(parent), FTextoVoltar(QStringLiteral("Voltar")), FTextoAvancar(QStringLiteral("Avançar")),
      FTextoConcluir(QStringLiteral("Concluir")), FTextoCancelar(QStringLiteral("Cancelar")) {
    FFonteBotao.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, true, false, clDefault);
    FFonteStatus.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, Paleta.TextoMuted);
    setMouseTracking(true);
    setFixedHeight(56);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TWizardFooterC::~TWizardFooterC() {
    if (FJanelaFiltrada)
        FJanelaFiltrada->removeEventFilter(this);
}

void TWizardFooterC::setPasso(int v) {
    v = std::clamp(v, 0, std::max(FTotalPassos - 1, 0));
    if (v == FPasso)
        return;
    FPasso = v;
    update();
}

void TWizardFooterC::setTotalPassos(int v) {
    if (v <= 0 || v == FTotalPassos)
        return;
    FTotalPassos = v;
    if (FPasso > FTotalPassos - 1)
        FPasso = FTotalPassos - 1;
    update();
}

#define MESALTO_SETTER(Nome, Tipo, Campo)       \
    void TWizardFooterC::set##Nome(Tipo v) {    \
        if (v == Campo)                         \
            return;                             \
        Campo = v;                              \
        update();                               \
    }
MESALTO_SETTER(Status, const QString&, FStatus)
MESALTO_SETTER(MostrarCancelar, bool, FMostrarCancelar)
MESALTO_SETTER(PodeAvancar, bool, FPodeAvancar)
MESALTO_SETTER(TextoVoltar, const QString&, FTextoVoltar)
MESALTO_SETTER(TextoAvancar, const QString&, FTextoAvancar)
MESALTO_SETTER(TextoConcluir, const QString&, FTextoConcluir)
MESALTO_SETTER(TextoCancelar, const QString&, FTextoCancelar)
MESALTO_SETTER(CorAcento, TColor, FCorAcento)
MESALTO_SETTER(CorCancelar, TColor, FCorCancelar)
#undef MESALTO_SETTER

void TWizardFooterC::setAlturaBotao(int v) {
    if (v <= 15 || v == FAlturaBotao)
        return;
    FAlturaBotao = v;
    update();
}

void TWizardFooterC::setRecuo(int v) {
    if (v < 0 || v == FRecuo)
        return;
    FRecuo = v;
    update();
}

void TWizardFooterC::setFonteBotao(const QFont& f) {
    FFonteBotao.setFonte(f);
    update();
}

void TWizardFooterC::setFonteStatus(const QFont& f) {
    FFonteStatus.setFonte(f);
    update();
}

void TWizardFooterC::Escalar(int m, int d) {
    EscalarMedida(FAlturaBotao, m, d);
    EscalarMedida(FRecuo, m, d);
    EscalarFonte(&FFonteBotao, m, d);
    EscalarFonte(&FFonteStatus, m, d);
}

bool TWizardFooterC::AcaoVisivel(TAcaoWizard a) const {
    switch (a) {
    case awVoltar: return FPasso > 0;
    case awCancelar: return FMostrarCancelar;
    case awAvancar: return true;
    }
    return false;
}

QString TWizardFooterC::TextoDaAcao(TAcaoWizard a) const {
    switch (a) {
    case awVoltar: return FTextoVoltar;
    case awCancelar: return FTextoCancelar;
    case awAvancar: return EhUltimoPasso() ? FTextoConcluir : FTextoAvancar;
    }
    return {};
}

int TWizardFooterC::LarguraDoBotao(const QString& texto) const {
    return std::max(LarguraDoTexto(FFonteBotao.fonte(), texto) + controles::Escalar(38), controles::Escalar(92));
}

TColor TWizardFooterC::CorAcentoEfetiva() const { return FCorAcento == clDefault ? Paleta.Acento : FCorAcento; }

TColor TWizardFooterC::CorDoCancelar() const { return FCorCancelar == clDefault ? CorAcentoEfetiva() : FCorCancelar; }

void TWizardFooterC::CalcularAreas() {
    EscopoFatorCorrente escopo(this, FatorJanela());
    Layout(nullptr);
}

void TWizardFooterC::Layout(QPainter* p) {
    const QRect cliente = rect();
    const QRect clip = p && !p->clipBoundingRect().isEmpty() ? p->clipBoundingRect().toAlignedRect() : cliente;
    for (int a = 0; a < 3; ++a)
        FVisivel[a] = AcaoVisivel(TAcaoWizard(a));
    const int altura = FAlturaBotao;
    const int topo = cliente.top() + (cliente.height() - altura) / 2;
    const bool habilitado = isEnabled();

    int inicioStatus = cliente.left() + FRecuo;
    FAreas[awCancelar] = QRect();
    if (FVisivel[awCancelar]) {
        const QString t = TextoDaAcao(awCancelar);
        FAreas[awCancelar] = QRect(cliente.left() + FRecuo, topo, LarguraDoBotao(t), altura);
        inicioStatus = FAreas[awCancelar].left() + FAreas[awCancelar].width() + 2 * controles::Escalar(8);
        if (p && FAreas[awCancelar].intersects(clip))
            DesenharAcao(*p, FAreas[awCancelar], t, false, habilitado, FHoverA == awCancelar,
                         FPressionadoA == awCancelar, CorDoCancelar());
    }
    int direita = cliente.left() + cliente.width() - FRecuo;
    int maisEsquerda = direita;
    for (TAcaoWizard a : {awAvancar, awVoltar}) {
        FAreas[a] = QRect();
        if (!FVisivel[a])
            continue;
        const QString t = TextoDaAcao(a);
        const int w = LarguraDoBotao(t);
        FAreas[a] = QRect(direita - w, topo, w, altura);
        maisEsquerda = FAreas[a].left();
        direita = FAreas[a].left() - controles::Escalar(8);
        if (p && FAreas[a].intersects(clip)) {
            const bool pode = habilitado && (a != awAvancar || FPodeAvancar);
            DesenharAcao(*p, FAreas[a], t, a == awAvancar, pode, FHoverA == a, FPressionadoA == a,
                         CorAcentoEfetiva());
        }
    }
    const int fimStatus = maisEsquerda - controles::Escalar(8) - controles::Escalar(12);
    const int alturaAg = AlturaDaLinha(FFonteStatus.fonte());
    const int topoStatus = cliente.top() + (cliente.height() - alturaAg) / 2;
    FAreaStatus = QRect(QPoint(inicioStatus, topoStatus), QPoint(fimStatus - 1, cliente.bottom()));
    if (p && !FStatus.isEmpty() && FAreaStatus.width() > 0) {
        p->setFont(FFonteStatus.fonte());
        p->setPen(ParaQColor(FFonteStatus.cor()));
        p->setBrush(Qt::NoBrush);
        if (LarguraDoTexto(FFonteStatus.fonte(), FStatus) <= FAreaStatus.width()) {
            DesenharTexto(*p, FStatus, FAreaStatus, DT_LEFT);
        } else {
            // A status longer than its room takes a second line before it is cut.
            const int altura2 = 2 * alturaAg;
            const QRect duas(FAreaStatus.left(), cliente.top() + (cliente.height() - altura2) / 2,
                             FAreaStatus.width(), altura2);
            DesenharTextoQuebrado(*p, FStatus, duas, alEsquerda, vaMeio, 2);
        }
    }
}

void TWizardFooterC::Pintar(QPainter& p) {
    const QRect cliente = rect();
    PreencherRetangulo(p, cliente, clWhite);
    DesenharLinhaHorizontal(p, cliente.left(), cliente.left() + cliente.width(), cliente.top(), Paleta.Separador, 1);
    Layout(&p);
}

void TWizardFooterC::DesenharAcao(QPainter& p, const QRect& r, const QString& texto, bool primario,
                                  bool habilitado, bool hover, bool pressionado, TColor cor) {
    const quint8 estado = !habilitado ? 3 : pressionado ? 2 : hover ? 1 : 0;
    const QFont fonte = FFonteBotao.fonte();
    TConteudoBotaoC c = ConteudoBotao(texto, icNenhum, &fonte);
    DesenharBotao(p, r, c, primario ? ebPrimario : ebSecundario, estado, cor, Paleta.RaioBotao(), 0);
}

int TWizardFooterC::AcaoEm(const QPoint& p) const {
    for (int a : {int(awVoltar), int(awCancelar), int(awAvancar)})
        if (FVisivel[a] && FAreas[a].contains(p))
            return a;
    return -1;
}

void TWizardFooterC::InvalidarAcao(int a) {
    if (a < 0 || a > 2 || FAreas[a].isEmpty())
        return;
    const int g = controles::Escalar(2);
    update(FAreas[a].adjusted(-g, -g, g, g));
}

bool TWizardFooterC::Disparar(TAcaoWizard a) {
    if (!AcaoVisivel(a))
        return false;
    switch (a) {
    case awVoltar:
        if (OnVoltar)
            OnVoltar(this);
        return true;
    case awCancelar:
        if (OnCancelar)
            OnCancelar(this);
        return true;
    case awAvancar:
        if (!FPodeAvancar)
            return false;
        if (EhUltimoPasso()) {
            if (OnConcluir)
                OnConcluir(this);
        } else if (OnAvancar) {
            OnAvancar(this);
        }
        return true;
    }
    return false;
}

bool TWizardFooterC::FocoEmCampoDeTexto() {
    QWidget* f = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f) ||
           qobject_cast<QAbstractSpinBox*>(f);
}

bool TWizardFooterC::CMDialogKey(int tecla) {
    if (!isEnabled() || !isVisible())
        return false;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        return Disparar(awAvancar);
    if (tecla == Qt::Key_Escape && !FocoEmCampoDeTexto())
        return Disparar(awCancelar);
    return false;
}

void TWizardFooterC::showEvent(QShowEvent* e) {
    TControleJanelaC::showEvent(e);
    // Dialog keys reach the window once the focused control lets them go.
    QWidget* janela = window();
    if (janela != FJanelaFiltrada) {
        if (FJanelaFiltrada)
            FJanelaFiltrada->removeEventFilter(this);
        FJanelaFiltrada = janela;
        if (janela && janela != this)
            janela->installEventFilter(this);
    }
}

bool TWizardFooterC::eventFilter(QObject* o, QEvent* e) {
    if (o == FJanelaFiltrada && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            EscopoFatorCorrente escopo(this, FatorJanela());
            if (CMDialogKey(k->key()))
                return true;
        }
    }
    return TControleJanelaC::eventFilter(o, e);
}

void TWizardFooterC::mousePressEvent(QMouseEvent* e) {
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    FPressionadoA = AcaoEm(e->position().toPoint());
    InvalidarAcao(FPressionadoA);
}

void TWizardFooterC::mouseMoveEvent(QMouseEvent* e) {
    TControleJanelaC::mouseMoveEvent(e);
    const int a = AcaoEm(e->position().toPoint());
    if (a == FHoverA)
        return;
    const int antigo = FHoverA;
    FHoverA = a;
    if (FPressionadoA >= 0 && FPressionadoA != a) {
        InvalidarAcao(FPressionadoA);
        FPressionadoA = -1;
    }
    const bool mao = a >= 0 && !(a == awAvancar && !FPodeAvancar);
    setCursor(mao ? Qt::PointingHandCursor : Qt::ArrowCursor);
    InvalidarAcao(antigo);
    InvalidarAcao(a);
}

void TWizardFooterC::mouseReleaseEvent(QMouseEvent* e) {
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const int a = FPressionadoA;
    FPressionadoA = -1;
    if (a < 0)
        return;
    InvalidarAcao(a);
    if (AcaoEm(e->position().toPoint()) == a)
        Disparar(TAcaoWizard(a));
}

void TWizardFooterC::leaveEvent(QEvent* e) {
    TControleJanelaC::leaveEvent(e);
    FPressionadoA = -1;
    if (FHoverA >= 0) {
        FHoverA = -1;
        setCursor(Qt::ArrowCursor);
        update();
    }
}

void TWizardFooterC::changeEvent(QEvent* e) {
    TControleJanelaC::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            FHoverA = -1;
            FPressionadoA = -1;
        }
        update();
    }
}

} // namespace mesalto::controles
