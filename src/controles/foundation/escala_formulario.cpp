#include "controles/foundation/escala_formulario.h"

#include "controles/foundation/controle_base.h"
#include "controles/foundation/fator_janela.h"

#include <QChildEvent>
#include <QLayout>
#include <QWidget>

#include <cmath>

namespace mesalto::controles {

namespace {

const char* PropriedadeAncoras = "mesalto.ancoras";

int R(double x) { return ArredondarPar(x); }

int alturaFonte(const QWidget* w) {
    const QFont& f = w->font();
    return f.pixelSize() > 0 ? f.pixelSize() : R(f.pointSizeF() * 96.0 / 72.0);
}

// A child placed by its parent's layout is aligned: the layout owns its bounds.
bool alinhado(const QWidget* c) {
    const QWidget* pai = c->parentWidget();
    return pai && pai->layout() && pai->layout()->indexOf(const_cast<QWidget*>(c)) >= 0;
}

} // namespace

void DefinirAncoras(QWidget* w, int ancoras) {
    if (w)
        w->setProperty(PropriedadeAncoras, ancoras);
}

int AncorasDe(const QWidget* w) {
    const QVariant v = w->property(PropriedadeAncoras);
    return v.isValid() ? v.toInt() : (akLeft | akTop);
}

void EixoEscalado(int a0, int a1, int p0, int p1, bool comeco, bool fim, double fator, int& b0, int& b1) {
    const int L = R(a1 * fator) - R(a0 * fator);
    if (comeco && fim) {
        b0 = R(a0 * fator);
        b1 = p1 - R((p0 - a1) * fator);
    } else if (fim) {
        b1 = p1 - R((p0 - a1) * fator);
        b0 = b1 - L;
    } else if (comeco) {
        b0 = R(a0 * fator);
        b1 = b0 + L;
    } else {
        b0 = R((a0 + a1) / 2.0 * p1 / p0) - L / 2;
        b1 = b0 + L;
    }
}

void EixoDesescalado(int b0, int b1, int p0, int p1, bool comeco, bool fim, double fator, int& a0, int& a1) {
    const int L = R((b1 - b0) / fator);
    if (comeco && fim) {
        a0 = R(b0 / fator);
        a1 = p0 - R((p1 - b1) / fator);
    } else if (fim) {
        a1 = p0 - R((p1 - b1) / fator);
        a0 = a1 - L;
    } else if (comeco) {
        a0 = R(b0 / fator);
        a1 = a0 + L;
    } else {
        a0 = R((b0 + b1) / 2.0 * p0 / p1) - L / 2;
        a1 = a0 + L;
    }
}

double FatorAlvo(QSize cliente, QSize design, bool manterProporcao, int fatorMinimo, int fatorMaximo) {
    if (design.width() <= 0 || design.height() <= 0)
        return 1.0;
    const double H = double(cliente.width()) / design.width();
    const double V = double(cliente.height()) / design.height();
    const double alvo = manterProporcao ? std::min(H, V) : V;
    return std::clamp(alvo, fatorMinimo / 100.0, std::max(fatorMinimo, fatorMaximo) / 100.0);
}

TEscalaTelaC::TEscalaTelaC(QWidget* form) : QObject(form), FForm(form) {}

TEscalaTelaC::~TEscalaTelaC() {
    if (FForm && FEnganchado)
        FForm->removeEventFilter(this);
}

void TEscalaTelaC::Iniciar() {
    if (!FForm || FEnganchado)
        return;
    Capturar();
    FForm->installEventFilter(this);
    FEnganchado = true;
    AplicarEscala();
}

void TEscalaTelaC::Capturar() {
    if (FCapturado || !FForm)
        return;
    if (FLarguraDesign <= 0)
        FLarguraDesign = FForm->width();
    if (FAlturaDesign <= 0)
        FAlturaDesign = FForm->height();
    if (FLarguraDesign <= 0 || FAlturaDesign <= 0)
        return;
    FClienteDesign = FForm->size();
    FFonteFormDesign = alturaFonte(FForm);
    Fotografar(FForm, false);
    FCapturado = true;
}

void TEscalaTelaC::Fotografar(QWidget* pai, bool excluido) {
    for (QObject* o : pai->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow())
            continue;
        const bool fora = excluido || EnviarMensagem(c, WM_LAYOUTPROPRIO) == 1;
        if (!fora) {
            FDesign.insert(c, c->geometry());
            FImposto.insert(c, c->geometry());
        }
        if (c->testAttribute(Qt::WA_SetFont))
            FFonteDesign.insert(c, alturaFonte(c));
        connect(c, &QObject::destroyed, this, &TEscalaTelaC::Esquecer, Qt::UniqueConnection);
        Fotografar(c, fora);
    }
}

bool TEscalaTelaC::TamanhoDoPai(QWidget* pai, QSize& design, QSize& atual) const {
    if (pai == FForm) {
        design = FClienteDesign;
        atual = FForm->size();
    } else if (FDesign.contains(pai)) {
        design = FDesign.value(pai).size();
        atual = pai->size();
    } else {
        return false;
    }
    return design.width() >= 1 && design.height() >= 1;
}

QRect TEscalaTelaC::RetanguloEscalado(QWidget* c, QWidget* pai, const QRect& d, double fator) const {
    QSize pd, pa;
    if (alinhado(c) || !TamanhoDoPai(pai, pd, pa))
        return QRect(QPoint(R(d.left() * fator), R(d.top() * fator)),
                     QPoint(R((d.left() + d.width()) * fator) - 1, R((d.top() + d.height()) * fator) - 1));
    const int a = AncorasDe(c);
    int x0, x1, y0, y1;
    EixoEscalado(d.left(), d.left() + d.width(), pd.width(), pa.width(), a & akLeft, a & akRight, fator, x0, x1);
    EixoEscalado(d.top(), d.top() + d.height(), pd.height(), pa.height(), a & akTop, a & akBottom, fator, y0, y1);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool TEscalaTelaC::Desviou(QWidget* c) const {
    // Nothing but this component moves a child in Qt, so a child that is
    // more than 2 pixels away from where it was last put was moved by its
    // own code.
    const QRect esperado = FImposto.value(c, c->geometry());
    const QRect g = c->geometry();
    auto longe = [](int a, int b) { return std::abs(a - b) > 2; };
    return longe(g.left(), esperado.left()) || longe(g.top(), esperado.top()) ||
           longe(g.left() + g.width(), esperado.left() + esperado.width()) ||
           longe(g.top() + g.height(), esperado.top() + esperado.height());
}

void TEscalaTelaC::AtualizarSnapshot(QWidget* c) {
    if (!c || FFatorAplicado <= 0)
        return;
    const QRect g = c->geometry();
    QWidget* pai = c->parentWidget();
    QSize pd, pa;
    QRect d;
    if (pai && !alinhado(c) && TamanhoDoPai(pai, pd, pa)) {
        const int a = AncorasDe(c);
        int x0, x1, y0, y1;
        EixoDesescalado(g.left(), g.left() + g.width(), pd.width(), pa.width(), a & akLeft, a & akRight,
                        FFatorAplicado, x0, x1);
        EixoDesescalado(g.top(), g.top() + g.height(), pd.height(), pa.height(), a & akTop, a & akBottom,
                        FFatorAplicado, y0, y1);
        d = QRect(x0, y0, x1 - x0, y1 - y0);
    } else {
        d = QRect(R(g.left() / FFatorAplicado), R(g.top() / FFatorAplicado), R(g.width() / FFatorAplicado),
                  R(g.height() / FFatorAplicado));
    }
    FDesign.insert(c, d);
}

void TEscalaTelaC::Esquecer(QObject* o) {
    // The pointer only serves as a key: the widget is being destroyed.
    const auto* w = static_cast<const QWidget*>(o);
    FDesign.remove(w);
    FImposto.remove(w);
    FFonteDesign.remove(w);
}

void TEscalaTelaC::RemoverDoSnapshot(QWidget* c) {
    if (c && c != FForm)
        FDesign.remove(c);
}

bool TEscalaTelaC::Participa() const { return FAtivo || std::abs(FFatorAplicado - 1.0) > 0.0005; }

void TEscalaTelaC::EscalarControles(QWidget* pai, int m, int d) {
    for (QObject* o : pai->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        if (auto* j = qobject_cast<TControleJanelaC*>(w))
            j->ChangeScale(m, d, false);
        else if (auto* g = qobject_cast<TControleGraficoC*>(w))
            g->ChangeScale(m, d, false);
        EscalarControles(w, m, d);
    }
}

void TEscalaTelaC::AplicarEscala() {
    if (FEscalando || !FAtivo || !FForm || !FCapturado || FForm->isMinimized())
        return;
    const double alvo = FatorAlvo(FForm->size(), QSize(FLarguraDesign, FAlturaDesign), FManterProporcao,
                                  FFatorMinimo, FFatorMaximo);
    if (std::abs(alvo - FFatorAplicado) < 0.02) {
        ReimporBounds(FFatorAplicado, FFatorAplicado);
        return;
    }
    FEscalando = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{FEscalando};
    const QSize cliente = FForm->size();
    PropagarFator(FForm, alvo);
    const double anterior = FFatorAplicado;
    FFatorAplicado = alvo;
    FRegistro.Armar(anterior, alvo);
    ++FAplicacoes;
    {
        struct Desarmar {
            TRegistroEscalaC& r;
            ~Desarmar() { r.Desarmar(); }
        } desarmar{FRegistro};
        EscalarControles(FForm, R(alvo / anterior * 1000.0), 1000);
    }
    if (FForm->size() != cliente)
        FForm->resize(cliente);
    ReimporBounds(alvo, anterior);
}

void TEscalaTelaC::ReimporBounds(double fatorNovo, double fatorVelho) {
    if (FDesign.isEmpty())
        return;
    AplicarFontes(fatorNovo);
    Reimpor(FForm, fatorNovo);
}

// A scroll area's content is laid out in its own viewport, so no scroll position is put aside first (TRolagemGuardada).
void TEscalaTelaC::Reimpor(QWidget* pai, double fator) {
    for (QObject* o : pai->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow())
            continue;
        if (FDesign.contains(c)) {
            QRect design = FDesign.value(c);
            if (!alinhado(c) && Desviou(c)) {
                AtualizarSnapshot(c);
                design = FDesign.value(c);
            }
            if (!alinhado(c)) {
                const QRect novo = RetanguloEscalado(c, pai, design, fator);
                c->setGeometry(novo);
                FImposto.insert(c, novo);
            }
        }
        Reimpor(c, fator);
    }
}

void TEscalaTelaC::AplicarFontes(double fator) {
    auto aplicar = [fator](QWidget* w, int design) {
        if (design == 0)
            return;
        const int h = ArredondarAfastandoDoZero(design * fator);
        if (alturaFonte(w) == h)
            return;
        QFont f = w->font();
        f.setPixelSize(h);
        w->setFont(f);
    };
    aplicar(FForm, FFonteFormDesign);
    for (auto it = FFonteDesign.begin(); it != FFonteDesign.end(); ++it)
        aplicar(const_cast<QWidget*>(it.key()), it.value());
}

void TEscalaTelaC::Rebasear(double f) {
    if (f <= 0)
        return;
    if (FLarguraDesign > 0)
        FLarguraDesign = R(FLarguraDesign * f);
    if (FAlturaDesign > 0)
        FAlturaDesign = R(FAlturaDesign * f);
    FClienteDesign = QSize(R(FClienteDesign.width() * f), R(FClienteDesign.height() * f));
    FFonteFormDesign = R(FFonteFormDesign * f);
    for (auto it = FFonteDesign.begin(); it != FFonteDesign.end(); ++it)
        it.value() = R(it.value() * f);
    FRegistro.Rebasear(f);
    if (FCapturado)
        for (auto it = FDesign.begin(); it != FDesign.end(); ++it) {
            const QRect d = it.value();
            it.value() = QRect(QPoint(R(d.left() * f), R(d.top() * f)),
                               QPoint(R((d.left() + d.width()) * f) - 1, R((d.top() + d.height()) * f) - 1));
        }
}

bool TEscalaTelaC::JanelaDoFormulario(QEvent* e) {
    if (e->type() == WM_OBTERFATORJANELA) {
        if (!Participa())
            return false;
        auto* m = static_cast<TMensagemC*>(e);
        m->Result = qintptr(R(FFatorAplicado * 1000.0));
        m->accept();
        return true;
    }
    if (e->type() == WM_FORMULARIOAVISADO) {
        auto* m = static_cast<TMensagemC*>(e);
        auto* c = reinterpret_cast<QWidget*>(m->WParam);
        if (c && FDesign.contains(c))
            AtualizarSnapshot(c);
        m->Result = 1;
        m->accept();
        return true;
    }
    if (e->type() == QEvent::ChildAdded && Participa()) {
        auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
        if (w && !w->isWindow())
            EnviarMensagem(w, WM_DEFINIRFATORJANELA, quintptr(R(FFatorAplicado * 1000.0)));
    }
    if (e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(this, [this] { AplicarEscala(); }, Qt::DirectConnection);
    return false;
}

bool TEscalaTelaC::eventFilter(QObject* o, QEvent* e) {
    if (o == FForm && JanelaDoFormulario(e))
        return true;
    return QObject::eventFilter(o, e);
}

} // namespace mesalto::controles
