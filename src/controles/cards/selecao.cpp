/*
 * A strip of options of which at most one is selected, drawn as one segmented field or as separate
 * chips. Geometry comes from SegmentoDaFaixa, used both for painting and for finding the segment
 * under the mouse, so the two agree. Mouse and keyboard choices end in Escolher, which checks that
 * interaction is allowed, stores the index, clears the error and calls OnMudou. Setting the index
 * from code through setIndice skips those steps. An index of −1 means no selection.
 */
#include "controles/cards/selecao.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

QRect SegmentoDaFaixa(const QRect& campo, int n, int vao, int i)
{
    if (n <= 0 || i < 0 || i >= n) return {};
    // The pixels left over by the division go one each to the first segments, so the strip is
    // filled exactly. Width 100, gap 4 and 3 segments give w = 30 and sobra = 2: widths 31, 31, 30
    // at offsets 0, 35, 70.
    const int w = (campo.width() - vao * (n - 1)) / n;
    const int sobra = campo.width() - vao * (n - 1) - n * w;
    const int x = campo.left() + i * (vao + w) + std::min(i, sobra);
    return QRect(x, campo.top(), w + (i < sobra ? 1 : 0), campo.height());
}

TSelecaoC::TSelecaoC(QWidget* parent) : TControleJanelaC(parent)
{
    resize(240, 32);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FFonteRotulo.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clWindowText);
    FFonteSelo = FonteDaPaleta(Paleta.TamanhoMiudo, true);
}

void TSelecaoC::ListasMudaram()
{
    // A selection that no longer exists is dropped without calling OnMudou. An index still in
    // range is kept, even if its option now has another text.
    if (FIndice >= FOpcoes.size()) FIndice = -1;
    update();
}

void TSelecaoC::setOpcoes(const QStringList& o)
{
    FOpcoes = o;
    ListasMudaram();
}

void TSelecaoC::setValores(const QStringList& v)
{
    FValores = v;
    ListasMudaram();
}

void TSelecaoC::setIndice(int i)
{
    // −1 is accepted and clears the selection; other values out of range are ignored. Works on a
    // read-only or disabled control too.
    if (i < -1 || i >= FOpcoes.size()) return;
    Trocar(FIndice, i);
}

void TSelecaoC::setEstilo(TEstiloSelecaoC e) { Trocar(FEstilo, e); }
void TSelecaoC::setCor(TColor c) { Trocar(FCor, c); }
void TSelecaoC::setCorTexto(TColor c) { Trocar(FCorTexto, c); }
void TSelecaoC::setCorFundo(TColor c) { Trocar(FCorFundo, c); }
void TSelecaoC::setCorBorda(TColor c) { Trocar(FCorBorda, c); }
void TSelecaoC::setRaioCanto(int r) { Trocar(FRaioCanto, r); }
void TSelecaoC::setEspaco(int e) { Trocar(FEspaco, std::max(0, e)); }
void TSelecaoC::setSomenteLeitura(bool s) { Trocar(FSomenteLeitura, s); }
void TSelecaoC::setMostrarFoco(bool m) { Trocar(FMostrarFoco, m); }
void TSelecaoC::setRotulo(const QString& r) { Trocar(FRotulo, r); }
void TSelecaoC::setAlturaRotulo(int a)
{
    if (a >= 0) Trocar(FAlturaRotulo, a);
}
void TSelecaoC::setObrigatorio(bool o) { Trocar(FObrigatorio, o); }
void TSelecaoC::setErro(bool e) { Trocar(FErro, e); }

QRect TSelecaoC::AreaCampo() const
{
    QRect r = rect();
    // The limit of bottom + 1 gives a field of height 0, not a negative one, when the control is
    // shorter than its label.
    if (!FRotulo.isEmpty() || FObrigatorio) r.setTop(std::min(r.top() + FAlturaRotulo, r.bottom() + 1));
    return r;
}

QRect TSelecaoC::RetanguloDoSegmento(int i) const
{
    // Only chips have gaps; a point inside a gap belongs to no segment, so SegmentoEm answers −1
    // there.
    return SegmentoDaFaixa(AreaCampo(), FOpcoes.size(), FEstilo == esChips ? FEspaco : 0, i);
}

int TSelecaoC::SegmentoEm(int x, int y) const
{
    for (int i = 0; i < FOpcoes.size(); ++i)
        if (RetanguloDoSegmento(i).contains(x, y)) return i;
    return -1;
}

QString TSelecaoC::ValorDe(int i) const
{
    if (i < 0 || i >= FOpcoes.size()) return {};
    // FValores may be shorter than FOpcoes; options without a value use their own text.
    return i < FValores.size() ? FValores[i] : FOpcoes[i];
}

int TSelecaoC::IndiceDoValor(const QString& v) const
{
    // All values are tried before any option text, ignoring case, and the first match wins. With
    // options A, B and values B, C, looking for B answers 0.
    for (int i = 0; i < FOpcoes.size(); ++i)
        if (QString::compare(ValorDe(i), v, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < FOpcoes.size(); ++i)
        if (QString::compare(FOpcoes[i], v, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TSelecaoC::Proximo()
{
    // With no selection this picks the first option. On the last one the index stays the same and
    // Escolher ignores it, so there is no wrap-around and no OnMudou.
    if (!FOpcoes.isEmpty()) Escolher(std::min(FIndice + 1, int(FOpcoes.size()) - 1));
}

void TSelecaoC::Anterior()
{
    if (!FOpcoes.isEmpty()) Escolher(std::max(FIndice - 1, 0));
}

int TSelecaoC::LarguraIdeal() const
{
    const QFontMetrics fm(font());
    int maior = 0;
    for (const QString& o : FOpcoes) maior = std::max(maior, fm.horizontalAdvance(o));
    const int n = std::max(1, int(FOpcoes.size()));
    // Segments share the width equally, so the widest text sets the size of each. A widest text of
    // 40 with 3 options gives 64 × 3 = 192, plus two gaps for chips.
    int w = (maior + 24) * n;
    if (FEstilo == esChips) w += (n - 1) * FEspaco;
    return w;
}

bool TSelecaoC::PodeInteragir() const { return isEnabled() && !FSomenteLeitura && !FOpcoes.isEmpty(); }

void TSelecaoC::Escolher(int i)
{
    // Choosing the current option again does nothing, so it neither clears the error nor notifies.
    // OnMudou comes last so that its handler sees the new index.
    if (!PodeInteragir() || i < 0 || i >= FOpcoes.size() || i == FIndice) return;
    setIndice(i);
    setErro(false);
    if (OnMudou) OnMudou(this);
}

void TSelecaoC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    // A negative radius stands for the palette's and must not be scaled.
    if (FRaioCanto > 0) EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FEspaco, m, d);
    EscalarMedida(FAlturaRotulo, m, d);
    EscalarFonte(&FFonteRotulo, m, d);
    EscalarFonte(FFonteSelo, m, d);
}

void TSelecaoC::mouseMoveEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    // The hover index follows the mouse even when the control is read-only; Pintar decides whether
    // to show it.
    Trocar(FSobIndice, SegmentoEm(p.x(), p.y()));
}

void TSelecaoC::leaveEvent(QEvent* e)
{
    TControleJanelaC::leaveEvent(e);
    Trocar(FSobIndice, -1);
}

void TSelecaoC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        FPressionadoEm = SegmentoEm(p.x(), p.y());
    }
}

void TSelecaoC::mouseReleaseEvent(QMouseEvent* e)
{
    // The pressed segment is taken and reset before anything else, so a release of any button ends
    // the pending click.
    const int pressionado = FPressionadoEm;
    FPressionadoEm = -1;
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (focusPolicy() != Qt::NoFocus && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    // The click counts only when released over the segment where it began; dragging away cancels
    // it.
    if (pressionado >= 0 && SegmentoEm(p.x(), p.y()) == pressionado) Escolher(pressionado);
}

void TSelecaoC::keyPressEvent(QKeyEvent* e)
{
    if (!PodeInteragir()) {
        TControleJanelaC::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Home: Escolher(0); break;
    case Qt::Key_End: Escolher(FOpcoes.size() - 1); break;
    case Qt::Key_Left:
    case Qt::Key_Up: Anterior(); break;
    case Qt::Key_Right:
    case Qt::Key_Down: Proximo(); break;
    default: TControleJanelaC::keyPressEvent(e); return;
    }
    // Arrow keys are accepted even at the ends, where the selection does not move.
    e->accept();
}

void TSelecaoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TSelecaoC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

void TSelecaoC::Pintar(QPainter& p)
{
    PintarFundoDoConteiner(this, p);
    const QRect campo = AreaCampo();
    if (!FRotulo.isEmpty() || FObrigatorio)
        PintarRotuloObrigatorio(p, QRect(2, 0, width() - 4, campo.top()), FRotulo, FFonteRotulo.fonte(), &FFonteSelo,
                                FObrigatorio);
    if (FOpcoes.isEmpty()) return;

    const bool ativo = isEnabled();
    TColor escolhida = FCor == clDefault ? Paleta.Acento : FCor;
    TColor texto = FCorTexto == clDefault ? Paleta.Texto : FCorTexto;
    TColor textoEscolhido = Paleta.SobreAcento;
    const TColor fundo = FCorFundo == clDefault ? Paleta.SuperficieAlt : FCorFundo;
    const TColor borda = FCorBorda == clDefault ? Paleta.Borda : FCorBorda;
    // Runs after the custom colours are resolved, so a disabled control looks disabled whatever
    // colours were set.
    if (!ativo) {
        escolhida = Paleta.DesabilitadoBorda;
        texto = textoEscolhido = Paleta.TextoDesabilitado;
    }
    const bool comErro = FErro && ativo;
    const TColor moldura = comErro ? Paleta.Erro : borda;
    const double larguraMoldura = comErro ? 2 : 1;
    // A radius of 0 is kept and means square corners; only negative values take the palette's.
    const int raio = FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto;
    const TColor corHover = MisturarCores(fundo, escolhida, 0.12);
    const bool podeHover = ativo && !FSomenteLeitura;

    auto pintarTexto = [&](int i, bool marcada) {
        QFont f = font();
        f.setBold(marcada);
        p.setFont(f);
        p.setPen(ParaQColor(marcada ? textoEscolhido : texto));
        DesenharTexto(p, FOpcoes[i], RetanguloDoSegmento(i), DT_CENTER | DT_VCENTER);
    };

    if (FEstilo == esSegmentado) {
        // The frame is drawn once for the whole field. The marks below are inset by 2, with a
        // radius smaller by 2, so they stay inside it and follow its corners.
        DesenharRetanguloArredondado(p, campo, raio, fundo, moldura, larguraMoldura);
        for (int i = 0; i < FOpcoes.size(); ++i) {
            const QRect s = RetanguloDoSegmento(i);
            const bool marcada = i == FIndice;
            if (marcada)
                DesenharRetanguloArredondado(p, s.adjusted(2, 2, -2, -2), std::max(0, raio - 2), escolhida, clNone, 0);
            else if (i == FSobIndice && podeHover)
                DesenharRetanguloArredondado(p, s.adjusted(2, 2, -2, -2), std::max(0, raio - 2), corHover, clNone, 0);
            // Dividers sit on a segment's left edge and are left out on both sides of the selected
            // one. With 4 options and index 1 only the line before option 3 is drawn; with no
            // selection all inner lines are.
            if (i > 0 && i != FIndice && i != FIndice + 1) {
                p.setPen(ParaQColor(borda));
                p.drawLine(s.left(), s.top() + 8, s.left(), s.bottom() - 8);
            }
            pintarTexto(i, marcada);
        }
    } else {
        for (int i = 0; i < FOpcoes.size(); ++i) {
            const QRect s = RetanguloDoSegmento(i);
            // Limited to half the height, so a large radius gives a chip with fully round ends.
            const int r = std::min(raio, s.height() / 2);
            const bool marcada = i == FIndice;
            if (marcada)
                DesenharRetanguloArredondado(p, s, r, escolhida, clNone, 0);
            else
                DesenharRetanguloArredondado(p, s.adjusted(0, 0, -1, -1), r,
                                             i == FSobIndice && podeHover ? corHover : fundo, moldura, 1);
            pintarTexto(i, marcada);
        }
    }

    if (FMostrarFoco && hasFocus() && ativo) {
        // With nothing selected the focus border goes around the whole field, so keyboard focus
        // stays visible.
        const QRect alvo = FIndice >= 0 ? RetanguloDoSegmento(FIndice) : campo;
        DesenharBordaArredondada(p, alvo.adjusted(1, 1, -1, -1), std::max(0, raio - 1), escolhida, 1, true, 200);
    }
}

} // namespace mesalto::controles
