// The card list's layout and painting: geometry, card colours, the walk over
// the visible records, base, default content, extras, thumbnails and overlay.
#include "controles/cards/lista_cards.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/vazio.h"
#include "controles/foundation/visitante_dataset.h"

#include <QCoreApplication>
#include <QPainter>

namespace mesalto::controles {

using mesalto::dados::ConjuntoDados;

namespace {
// Paddings and icon sizes go through this shorthand for Escalar; border widths (1 or 2) and the
// 0.5 and 1.4 factors stay unscaled.
int S(int v) { return Escalar(v); }
}

// Built afresh on each call from the current sizes and Quantidade(), so no cached layout can go
// stale.
TGradeDeItensC TListaCardsC::Geometria() const
{
    TGradeDeItensC g = TGradeDeItensC::Iniciar(FLayout == lcGrade, LarguraUtil(), AlturaVisivel(), FLarguraCard,
                                               FAlturaCard, FEspacamento, FEspacoVertical, FMargem, FColunasFixas,
                                               FEncaixarCards, Quantidade());
    // Cards are laid out against LarguraUtil(), but the client width handed on is the widget's
    // whole width.
    g.LarguraCliente = width();
    return g;
}

bool TListaCardsC::Realcado(const TDadosCardC& d) const { return d.Marcado || (d.Corrente && FRealcarCorrente); }

// The first matching state wins: disabled, marked, current, hovered, plain. A card both marked and
// current therefore gets the halo even when FHaloNoCorrente is off.
TCoresCardC TListaCardsC::CoresDoCard(const TDadosCardC& d) const
{
    TCoresCardC c;
    // clDefault and clNone both fall back to the palette accent here; only PintarBaseCard tells
    // them apart, drawing no colour bar for clNone.
    c.Acento = (d.Cor == clDefault || d.Cor == clNone) ? Paleta.Acento : d.Cor;
    const TColor base = d.CorFundo == clDefault ? Paleta.Superficie : d.CorFundo;
    TColor borda;
    // The border falls back in steps: the record's own colour, then the list's FCorBordaCard, then
    // the palette.
    if (d.CorBorda != clDefault && d.CorBorda != clNone)
        borda = d.CorBorda;
    else
        borda = FCorBordaCard == clDefault ? Paleta.Borda : FCorBordaCard;
    const TColor halo = FCorCardRealcado == clDefault ? Paleta.Halo : FCorCardRealcado;
    if (!d.Habilitado) {
        c.Fundo = Paleta.DesabilitadoFundo;
        c.Borda = Paleta.DesabilitadoBorda;
    } else if (d.Marcado) {
        c.Fundo = halo;
        c.Borda = c.Acento;
    } else if (d.Corrente && FRealcarCorrente) {
        c.Fundo = FHaloNoCorrente ? halo : base;
        c.Borda = c.Acento;
    } else if (d.SobMouse) {
        c.Fundo = base;
        c.Borda = MisturarCores(borda, c.Acento, 0.5);
    } else {
        c.Fundo = base;
        c.Borda = borda;
    }
    return c;
}

// Gives AtualizarRealce the fill for the panel. Without a dataset the focused index stands for the
// current one, and an index outside the list (-1, or any on an empty list) yields the plain
// surface colour.
TColor TListaCardsC::CorInteriorCardCorrente() const
{
    const int i = DataSet() ? IndiceCorrente() : FIndiceFoco;
    if (i < 0 || i >= Quantidade()) return Paleta.Superficie;
    return CoresDoCard(DadosDe(i, false)).Fundo;
}

// The result is in the same coordinates as rc. Unscaled, a card at 0,0 that is 80 high with the
// colour bar shown gives recuo 18 and a square of 60 at (18, 10); with FLadoImagem 40 the square
// sits at y 20, centred.
QRect TListaCardsC::RetanguloImagem(const QRect& rc) const
{
    const int recuo = S(10) + (FMostrarBarraCor ? S(8) : 0);
    if (FLadoImagem <= 0) {
        const int lado = rc.height() - S(20);
        return QRect(rc.left() + recuo, rc.top() + S(10), lado, lado);
    }
    return QRect(rc.left() + recuo, rc.top() + (rc.height() - FLadoImagem) / 2, FLadoImagem, FLadoImagem);
}

// Works in content coordinates and lets the handler change the rectangle. Default painting and the
// hover test both come through here, so a moved image is drawn and hit in the same place.
QRect TListaCardsC::RetanguloImagem(int indice) const
{
    const QRect rc = RetanguloDe(indice);
    QRect r = RetanguloImagem(rc);
    if (OnRetanguloImagem) OnRetanguloImagem(const_cast<TListaCardsC*>(this), indice, rc, r);
    return r;
}

int TListaCardsC::LadoMiniatura() const
{
    int lado = FLadoImagem > 0 ? FLadoImagem : FAlturaCard - S(20);
    // Rounds down to a multiple of 8, so nearby sizes ask the cache for the same side: 60 and 63
    // both give 56. Anything under 8 becomes 8.
    lado = lado / 8 * 8;
    return std::max(8, lado);
}

// The strip lies in the lower half of the card, right-aligned and left of the check box when that
// is shown. Unscaled, a 300 by 80 card at 0,0 with the box and largura 100 gives x 164 to 263 and
// y 38 to 75.
QRect TListaCardsC::RetanguloAcessorio(const QRect& rc, int largura) const
{
    int direita = rc.left() + rc.width() - S(10);
    if (FMostrarMarcador && FSelecao != msNenhuma) direita -= S(26);
    // A largura wider than the room is cut at the card's left edge, so the result can be narrower
    // than asked.
    const int esquerda = std::max(rc.left(), direita - largura);
    const int topo = rc.top() + rc.height() / 2 - 2;
    return QRect(QPoint(esquerda, topo), QPoint(direita - 1, rc.top() + rc.height() - S(4) - 1));
}

QRect TListaCardsC::RetanguloAcessorio(int indice, int largura) const
{
    return RetanguloAcessorio(RetanguloDe(indice), largura);
}

bool TListaCardsC::ImagemSobMouse(int indice) const
{
    return FPermitirTrocarImagem && FSobreImagem && indice == FIndiceSobMouse;
}

void TListaCardsC::DesenharPistaTrocarImagem(QPainter& p, const QRect& r)
{
    if (r.isEmpty()) return;
    DesenharEsmaecimentoVertical(p, r, clBlack, 150, 150);
    // The icon's scale follows the smaller side: unscaled, 26 pixels give 1.0 and 52 give 2.0.
    DesenharIcone(p, icCamera, r, clWhite, std::min(r.width(), r.height()) / double(S(26)));
}

// The panel is a widget with its own background, so its Window colour must be set again whenever
// the current card's fill may have changed; repainting the list alone would leave the old colour
// in it.
void TListaCardsC::AtualizarRealce()
{
    FIndicePreparado = -1;
    if (FModelo && FModelo->isVisible()) {
        QPalette pal = FModelo->palette();
        pal.setColor(QPalette::Window, ParaQColor(CorInteriorCardCorrente()));
        FModelo->setPalette(pal);
        FModelo->update();
    }
    update();
}

void TListaCardsC::AjustarAlturaAoConteudo()
{
    // resize() can lead back here through the resize handling, so the flag stops a nested call.
    if (FAjustandoAltura || !FAlturaPeloConteudo || FDestruindo) return;
    // The difference between height() and AlturaVisivel() is kept on top of the content: height
    // 300, visible 290 and content 500 give 510, or 400 with a maximum of 400.
    int alvo = AlturaTotal() + (height() - AlturaVisivel());
    if (FAlturaMaximaConteudo > 0) alvo = std::min(alvo, FAlturaMaximaConteudo);
    if (alvo == height()) return;
    FAjustandoAltura = true;
    struct Baixar {
        bool& f;
        ~Baixar() { f = false; }
    } baixar{FAjustandoAltura};
    resize(width(), alvo);
}

// ---- empty state -----------------------------------------------------------

void TListaCardsC::DesenharIlustracao(QPainter& p, int x, int y, int t)
{
    // Two small cards, one above the other, centred on x and y. Unscaled with t 20, each is 52 by
    // 18, the first starting at y - 21 and the second at y + 3.
    const int w = 2 * t + S(12), h = t - 2;
    const int esquerda = x - w / 2;
    const int topo1 = y - t - 1;
    for (int topo : {topo1, topo1 + h + S(6)}) {
        const QRect r(esquerda, topo, w, h);
        DesenharRetanguloArredondado(p, r, S(4), Paleta.Superficie, Paleta.Borda, 1);
        PreencherRetangulo(p, QRect(QPoint(r.left() + S(3), r.top() + S(3)), QPoint(r.left() + S(6) - 1, r.bottom() - S(3))),
                           Paleta.AcentoClaro);
        PreencherRetangulo(p, QRect(QPoint(r.left() + S(10), r.top() + S(4)), QPoint(r.right() - S(8), r.top() + S(7) - 1)),
                           Paleta.Borda);
        PreencherRetangulo(p,
                           QRect(QPoint(r.left() + S(10), r.bottom() - S(7)), QPoint(r.right() - S(16), r.bottom() - S(4))),
                           Paleta.Separador);
    }
}

// ---- the walk over the visible cards ---------------------------------------

void TListaCardsC::DesenharConteudo(QPainter& p, const QRect& janela)
{
    if (Quantidade() == 0) return;
    ConjuntoDados* ds = DataSet();
    const bool replicas = ModeloTemControles();
    // Stays up until the function returns, so the panel update, PedirImagens and PosicionarPainel
    // also run with it set.
    FPintandoCards = true;
    struct Baixar {
        bool& f;
        ~Baixar() { f = false; }
    } baixar{FPintandoCards};
    if (ds && ds->Active() && !DataSetNavegavel(ds)) {
        // A row being typed: walking to the other rows would post it (or
        // raise its errors). Its own card alone is painted until it is
        // posted or cancelled, which repaints the list.
        int primeiro = 0, ultimo = -1;
        // The range is inclusive, and the starting values 0 and -1 stand for an empty one.
        FaixaVisivel(janela, primeiro, ultimo);
        const int c = IndiceCorrente();
        if (c >= primeiro && c <= ultimo) DesenharCard(p, c);
    } else if (ds && replicas) {
        // This path leaves the dataset on a painted record, while the plain walk below asks the
        // visit to go back to where it was.
        DesenharCardsComCorrente(p, janela);
    } else {
        int primeiro = 0, ultimo = -1;
        FaixaVisivel(janela, primeiro, ultimo);
        if (ultimo >= primeiro) {
            if (ds) {
                // RecNo counts from 1 and card indices from 0, hence the - 1 here and the + 1 in
                // the SetRecNo calls.
                AndarEPintar(p, primeiro, ultimo, ds->RecNo() - 1, true, -1);
            } else {
                for (int i = primeiro; i <= ultimo; ++i) DesenharCard(p, i);
            }
        }
    }
    // The live panel's controls show its own card again, as before the walk.
    const int vivo = ds ? IndiceCorrente() : FIndiceFoco;
    if (replicas && FModelo->isVisible() && vivo == FIndicePainel && vivo >= 0 && vivo < Quantidade())
        PrepararSemRepintura(vivo, DadosDe(vivo, ds != nullptr));
    // Asked after the walk, so the keys missing from all the painted cards go out in one request.
    PedirImagens();
    PosicionarPainel();
}

void TListaCardsC::DesenharCardsComCorrente(QPainter& p, const QRect& janela)
{
    ConjuntoDados* ds = DataSet();
    int primeiro = 0, ultimo = -1;
    FaixaVisivel(janela, primeiro, ultimo);
    if (ultimo >= primeiro) {
        // The current record always lies on a painted card.
        const int c = std::clamp(ds->RecNo() - 1, primeiro, ultimo);
        // Really moves the dataset when the current record is out of view, before AndarEPintar
        // opens its visit. With cards 3 to 7 visible and RecNo 12, c becomes 7 and the record 8.
        if (ds->RecNo() - 1 != c) ds->SetRecNo(c + 1);
        AndarEPintar(p, primeiro, ultimo, c, false, c);
    }
}

// Needs a dataset that can be navigated and a range that is not empty. While RecNo runs through
// the rows, FIndiceCorrenteEstavel keeps the index of the card that counts as current.
void TListaCardsC::AndarEPintar(QPainter& p, int primeiro, int ultimo, int estavel, bool voltar, int terminarEm)
{
    ConjuntoDados* ds = DataSet();
    FIndiceCorrenteEstavel = estavel;
    FAndando = true;
    // One visit for the whole walk: the list's own link ignores it.
    struct Fim {
        TListaCardsC* l;
        VisitaDeDados visita;
        ~Fim()
        {
            // The visit must close while FAndando is still up. Left to the member's own
            // destructor, it would close after this body, with the flags already lowered.
            visita.reset();
            l->FAndando = false;
            l->FIndiceCorrenteEstavel = -1;
        }
    } fim{this, VisitarDados(ds, &FTranca, voltar, true)};
    ds->SetRecNo(primeiro + 1);
    for (int i = primeiro; i <= ultimo; ++i) {
        DesenharCard(p, i);
        // No step after the last card, so the walk never goes past the range: cards 3 to 5 take
        // SetRecNo(4) and two Next calls.
        if (i < ultimo) ds->Next();
    }
    // Runs before fim is destroyed, so this move still belongs to the visit.
    if (terminarEm >= 0) ds->SetRecNo(terminarEm + 1);
}

void TListaCardsC::DesenharCard(QPainter& p, int i)
{
    TDadosCardC d = DadosDe(i, true);
    if (FImagens && FMostrarImagem && !d.Chave.isEmpty() && !d.Imagem) {
        d.Imagem = FImagens->ImagemDe(d.Chave, LadoMiniatura());
        // A key the cache cannot serve yet is queued once, even if several cards share it; this
        // pass paints the card without the image.
        if (!d.Imagem && !FImagensPendentes.contains(d.Chave)) FImagensPendentes.append(d.Chave);
    }
    const QRect r = TelaDe(RetanguloDe(i));
    bool tratado = false;
    // A handler that sets tratado replaces the base and the content, but the grip, the check box
    // and OnComplementarCard still follow.
    if (OnDesenharCard) OnDesenharCard(this, p, r, d, tratado);
    if (tratado)
        PintarExtrasCard(p, r, d);
    else
        DesenharConteudoCard(p, r, d);
    ComplementarCard(p, r, d);
}

void TListaCardsC::ComplementarCard(QPainter& p, const QRect& r, const TDadosCardC& d)
{
    if (!OnComplementarCard) return;
    // Whatever the handler does to the font, pen or clip is undone before the next card. Its
    // tratado value is not read.
    p.save();
    p.setFont(FFonteDetalhe.fonte());
    p.setBrush(Qt::NoBrush);
    bool tratado = false;
    OnComplementarCard(this, p, r, d, tratado);
    p.restore();
}

void TListaCardsC::DesenharConteudoCard(QPainter& p, const QRect& r, const TDadosCardC& d)
{
    PintarBaseCard(p, r, d);
    if (ModeloTemControles())
        PintarReplica(p, r, d);
    else
        DesenharConteudoPadrao(p, r, d, CoresDoCard(d));
    PintarExtrasCard(p, r, d);
}

void TListaCardsC::DesenharSombraDoCard(QPainter& p, const QRect& r, const TDadosCardC& d, const TCoresCardC& c)
{
    const int raio = RaioEfetivoCard();
    // Only one shadow is drawn. A highlighted card takes the accent-coloured one even without
    // ComSombra; if that shadow is inactive, it falls through to the ordinary ones.
    if (Realcado(d) && FSombraRealce.Ativa())
        DesenharSombra(p, r, raio, FSombraRealce.Css(c.Acento));
    else if (d.ComSombra && FSombraCard.Ativa())
        DesenharSombra(p, r, raio, FSombraCard.Css(Paleta.Texto));
    else if (d.ComSombra && FElevacaoCard > 0)
        DesenharSombraElevacao(p, r, raio, std::min(FElevacaoCard, 4), clBlack);
}

void TListaCardsC::PintarBaseCard(QPainter& p, const QRect& r, const TDadosCardC& d)
{
    const TCoresCardC c = CoresDoCard(d);
    const bool realcado = Realcado(d);
    int raio = RaioEfetivoCard();
    // Without FBordaCard the list looks like flat rows with a separator, yet a highlighted row
    // still gets the full rounded frame.
    if (realcado || FBordaCard) {
        DesenharSombraDoCard(p, r, d, c);
        DesenharRetanguloArredondado(p, r, raio, c.Fundo, c.Borda, realcado ? 2 : 1);
    } else {
        PreencherRetangulo(p, r, c.Fundo);
        DesenharLinhaHorizontal(p, r.left(), r.left() + r.width(), r.top() + r.height() - 1, Paleta.Separador, 1);
        // A flat row has square corners, so the colour bar below must not follow the card's
        // radius.
        raio = 0;
    }
    if (FMostrarBarraCor && d.Cor != clNone) {
        if (FBarraNaBorda) {
            // Matches the border width just drawn (2, 1 or none), so the strip does not cover the
            // border.
            const int recuo = realcado ? 2 : (FBordaCard ? 1 : 0);
            PintarFaixaLateral(p, r, raio, c.Acento, S(4), recuo);
        } else {
            const int recuo = std::max(raio + 2, S(10));
            PintarBarraDeStatus(p, r.translated(S(6), 0), c.Acento, S(4), recuo);
        }
    }
}

void TListaCardsC::DesenharConteudoPadrao(QPainter& p, const QRect& r, const TDadosCardC& d, const TCoresCardC& c)
{
    int recuo = S(10) + (FMostrarBarraCor ? S(8) : 0);
    // With FMostrarImagem the space is reserved even for a record without an image, so the texts
    // stay aligned from card to card.
    if (d.Imagem || FMostrarImagem) {
        const QRect ri = TelaDe(RetanguloImagem(d.Indice));
        if (d.Imagem) {
            DesenharPng(p, d.Imagem, RetanguloProporcional(d.Imagem, ri), TOpcoesImagemC());
        } else if (d.Icone != icNenhum) {
            DesenharIcone(p, d.Icone, ri, c.Acento, 1.4);
        } else {
            const int t = std::max(S(6), (std::min(ri.width(), ri.height()) - S(12)) / 2);
            DesenharIlustracaoVazio(p, ri.center().x(), ri.center().y(), t, Paleta.Borda);
        }
        if (ImagemSobMouse(d.Indice)) DesenharPistaTrocarImagem(p, ri);
        // Measured from the actual image rectangle, so the text follows when OnRetanguloImagem
        // moves or resizes it.
        recuo = ri.left() + ri.width() + S(10) - r.left();
    } else if (d.Icone != icNenhum) {
        const QRect ri(r.left() + recuo, r.top(), S(24), r.height());
        DesenharIcone(p, d.Icone, ri, c.Acento, 1.4);
        recuo = ri.left() + ri.width() + S(8) - r.left();
    }
    int direita = r.left() + r.width() - S(10);
    if (FMostrarMarcador && FSelecao != msNenhuma) direita -= S(26);
    const int esquerda = r.left() + recuo;
    const int linhas = 1 + (d.Subtexto.isEmpty() ? 0 : 1) + (d.Detalhe.isEmpty() ? 0 : 1);
    const int topo = r.top() + S(8);
    // The lines share the height equally: unscaled, an 80 high card with three lines gives (80 -
    // 16) / 3 = 21 each, and never less than 12.
    int altura = std::max(S(12), (r.top() + r.height() - S(8) - topo) / linhas);
    p.save();
    p.setBrush(Qt::NoBrush);
    int y = topo;
    // Captures y and altura by reference: each call moves y down, and a later change to altura
    // applies to the lines still to come.
    auto linha = [&](const QString& texto, const TFonteTemaC& fonte, int fim) {
        p.setFont(fonte.fonte());
        p.setPen(ParaQColor(d.Habilitado ? fonte.cor() : Paleta.TextoDesabilitado));
        DesenharTextoCentrado(p, texto, QRect(esquerda, y, fim - esquerda, altura));
        y += altura;
    };
    if (FLinhasTexto > 1) {
        // The text wraps: its block and the other lines, each one line high,
        // centred in the card together.
        const int livre = r.top() + r.height() - S(8) - topo;
        const int outras = linhas - 1;
        const int alturaOutra = outras > 0 ? AlturaDaLinha(FFonteSubtexto.fonte()) + S(4) : 0;
        QFont f;
        TMedidaTexto m;
        // Tries FLinhasTexto lines first, shrinking the font, then one line more from the full
        // size again.
        for (int n = FLinhasTexto; n <= FLinhasTexto + 1; ++n) {
            f = FFonteTexto.fonte();
            // A 14 pixel font is tried at 14, 13 and 12, unscaled. A font set in points reports
            // pixelSize -1, which makes the inner loop stop after one measurement.
            const int menor = f.pixelSize() > 0 ? f.pixelSize() - S(2) : f.pixelSize();
            for (;;) {
                m = MedirTextoQuebrado(f, d.Texto, direita - esquerda, n);
                if (!m.Cortado || f.pixelSize() <= menor) break;
                f.setPixelSize(f.pixelSize() - 1);
            }
            // The extra line is tried only if the text is still cut and one more line fits beside
            // the subtext and detail.
            if (!m.Cortado || m.Altura + AlturaDaLinha(f) + outras * alturaOutra > livre) break;
        }
        // A block taller than the free room starts at topo instead of rising above it.
        y = topo + std::max(0, (livre - m.Altura - outras * alturaOutra) / 2);
        p.setFont(f);
        p.setPen(ParaQColor(d.Habilitado ? FFonteTexto.cor() : Paleta.TextoDesabilitado));
        // Room above and below the block: a capital's accent ("Á") reaches past the ascent.
        const int folga = S(3);
        DesenharTextoQuebrado(p, d.Texto, QRect(esquerda, y - folga, direita - esquerda, m.Altura + 2 * folga), alEsquerda,
                              vaMeio, m.Linhas);
        y += m.Altura;
        altura = alturaOutra;
    } else {
        linha(d.Texto, FFonteTexto, direita);
    }
    // Only the lines below the title give up FEspacoAcessorio, since the accessory sits in the
    // card's lower half.
    if (!d.Subtexto.isEmpty()) linha(d.Subtexto, FFonteSubtexto, direita - FEspacoAcessorio);
    if (!d.Detalhe.isEmpty()) linha(d.Detalhe, FFonteDetalhe, direita - FEspacoAcessorio);
    p.restore();
}

void TListaCardsC::PintarExtrasCard(QPainter& p, const QRect& r, const TDadosCardC& d)
{
    // The grip is three short lines around the card's middle, left out when the model supplies its
    // own.
    if (TemPegador(d.Indice) && !PegadorDoModelo()) {
        const int cy = r.top() + r.height() / 2;
        for (int dy : {-S(5), 0, S(5)})
            DesenharLinhaHorizontal(p, r.left() + S(18), r.left() + S(30), cy + dy, Paleta.BordaForte, 2);
    }
    if (FMostrarMarcador && FSelecao != msNenhuma)
        PintarCaixaDeMarcacaoNaLinha(p, r, d.Marcado, d.Cor == clDefault ? Paleta.Acento : d.Cor, S(18));
}

// ---- thumbnails and overlay ------------------------------------------------

void TListaCardsC::PedirImagens()
{
    // One event at a time: repaints before it is handled only add keys to the pending list.
    if (FImagensPendentes.isEmpty() || FImagensPostado || FDestruindo) return;
    FImagensPostado = true;
    // Posting leaves the image work until after painting. Qt's queue takes ownership of the event
    // and deletes it.
    QCoreApplication::postEvent(this, new QEvent(EventoPedirImagens));
}

// Takes y in content coordinates, as RetanguloImagem returns them, and repaints only when the
// pointer enters or leaves the image.
void TListaCardsC::AtualizarHoverImagem(int x, int yConteudo)
{
    if (!FPermitirTrocarImagem || !FMostrarImagem || FIndiceSobMouse < 0) return;
    const bool sobre = RetanguloImagem(FIndiceSobMouse).contains(x, yConteudo);
    if (sobre == FSobreImagem) return;
    FSobreImagem = sobre;
    update();
}

void TListaCardsC::DesenharSobreposicao(QPainter& p, const QRect& r)
{
    TListaDeCardsAncestralC::DesenharSobreposicao(p, r);
    DesenharArraste(p, r);
    // Drawn after the ancestor's overlay and the drag feedback, so the disabled veil covers both.
    if (!isEnabled()) DesenharEsmaecimentoVertical(p, r, Paleta.DesabilitadoFundo, 150, 150);
    if (FIndicadorRolagem && AlcanceRolagem() > 0) {
        const int h = S(26);
        // bottom() is inclusive, hence the + 1. The fade thickens towards the edge that hides more
        // cards, and is absent once the scroll reaches that end.
        if (PosicaoRolagem() < AlcanceRolagem())
            DesenharEsmaecimentoVertical(p, QRect(r.left(), r.bottom() + 1 - h, r.width(), h), CorFundoEfetiva(), 0, 245);
        if (PosicaoRolagem() > 0)
            DesenharEsmaecimentoVertical(p, QRect(r.left(), r.top(), r.width(), h), CorFundoEfetiva(), 245, 0);
    }
}

} // namespace mesalto::controles
