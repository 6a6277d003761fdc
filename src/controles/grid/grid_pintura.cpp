// The grid's painting: cells of the sixteen column types in real and sample
// mode, the header, the state overlays, the frame and the sample painting.
#include "controles/grid/grid.h"

#include "controles/cards/card_dados.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/vazio.h"
#include "plataforma/nucleo/relogio.h"
#include "controles/grid/grid_geometria.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace mesalto::controles {

namespace {
// Paints the whole grid in one pass, either from the data set or, in sample mode, from made-up
// values. paintEvent opens the rule engine's pass, raises FPintando and hands the viewport to a
// short-lived TPintorGridC, whose PintarTudo goes through the header and the rows cell by cell.
// PintarCelulaDeDados settles the colours and the layout of a cell, and PintarConteudo then draws
// what the column type asks for. The state overlays come after the cells and the rounded corners
// after those, so each layer covers the one before. Painting also writes grid state: the
// rectangles of the empty-state and error buttons are stored as they are drawn.
const double kAmostras[3] = {1234.5, 89.9, 12.0};
const QString kNomeAmostra = QStringLiteral("Ana Souza");

TAlinhaCelulaC AlinhaDe(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return acDireita;
    if (a & Qt::AlignHCenter) return acCentro;
    return acEsquerda;
}
quint32 FlagsDe(Qt::Alignment a)
{
    // Vertical centring is part of every result; callers only choose the horizontal side, with
    // left as the fallback.
    return (a & Qt::AlignRight ? DT_RIGHT : a & Qt::AlignHCenter ? DT_CENTER : DT_LEFT) | DT_VCENTER;
}
// QRect::right() is the last pixel inside, hence the + 1. For a cell from 0 to 99 and a width of
// 20, right alignment gives 80, centring gives 40 and left gives 0.
int XAlinhado(const QRect& i, int w, Qt::Alignment a)
{
    if (a & Qt::AlignRight) return i.right() + 1 - w;
    if (a & Qt::AlignHCenter) return (i.left() + i.right() + 1 - w) / 2;
    return i.left();
}
// The exception's class name as written in the source.
QString NomeDaClasse(const std::exception& ex)
{
    int status = 0;
    // The demangler returns a buffer from malloc, so it must be released with free, which also
    // accepts the null left by a failure. In that case the raw type name is used.
    char* nome = abi::__cxa_demangle(typeid(ex).name(), nullptr, nullptr, &status);
    const QString r = QString::fromLatin1(status == 0 && nome ? nome : typeid(ex).name());
    std::free(nome);
    return r;
}
// Weighted brightness from 0 to 255 in integer arithmetic: pure red gives 76, pure green 149,
// yellow 225 and white 255. The chip compares it with 151 to choose between light-on-dark and
// normal text colours.
int Luminancia(TColor c)
{
    const TColor k = ColorToRGB(c);
    return (299 * Vermelho(k) + 587 * VerdeDe(k) + 114 * AzulDe(k)) / 1000;
}
} // namespace

// Paints one grid; friend of the grid so it reads its state without accessors.
class TPintorGridC {
public:
    // Holds only references, so the painter object must not outlive the grid or the QPainter it
    // was given; callers create it on the stack for one job.
    TPintorGridC(TDBGridCv2& g, QPainter& p) : g(g), p(p) {}

    void PintarTudo(const QRect& area);
    // The parameter linha is the row on screen, counted from 0 at FTopo; the record number is
    // worked out inside as FTopo + linha.
    void PintarCelulaDeDados(int col, const QRect& r, int linha, bool corrente, bool amostra);
    void PintarCabecalho(int col, const QRect& r);
    void PintarEstados();
    void PintarAmostraSemColunas();
    void PintarCantos();

private:
    // Receives both numbers: linha drives the sample values and the hot button, registro reads the
    // data. With subitem true the cell is the support line under the main text.
    void PintarConteudo(TColunaGridCv2* c, const QRect& r, int linha, int registro, bool corrente, bool amostra,
                        const TEstiloCelulaGridCv2& e, bool subitem);
    void TextoComIcone(const QString& texto, const QRect& r, Qt::Alignment a, TIconeC icone, TColor corIcone);
    void PintarEsqueleto(const QRect& area);
    void PintarVazio(const QRect& area);
    void PintarErro(const QRect& area);
    void PintarSelo(const QRect& area);
    bool RepeteLinhaAnterior(const TColunaGridCv2* c, int registro, int linha) const;
    bool ProximaLinhaContinua(int registro) const;

    TDBGridCv2& g;
    QPainter& p;
};

void TPintorGridC::TextoComIcone(const QString& texto, const QRect& r, Qt::Alignment a, TIconeC icone,
                                 TColor corIcone)
{
    // Without an icon the text gets the whole rectangle and its own alignment. With one, icon and
    // text are placed as a block and the text is then drawn from the left.
    if (icone == icNenhum) {
        DesenharTexto(p, texto, r, FlagsDe(a));
        return;
    }
    const int lado = LadoDoIcone(0.75);
    const int wt = LarguraDoTexto(p.font(), texto);
    int x = r.left();
    // The block is as wide as the icon, a gap of 4 and the text. The max keeps a block wider than
    // the cell at the left edge, so the icon stays visible and the text loses its end.
    if (a & Qt::AlignRight)
        x = std::max(r.left(), r.right() + 1 - wt - Escalar(4) - lado);
    else if (a & Qt::AlignHCenter)
        x = std::max(r.left(), (r.left() + r.right() + 1 - wt - Escalar(4) - lado) / 2);
    // With clDefault the icon takes the pen's colour, so the pen has to be set before the call.
    const TColor cor = corIcone == clDefault ? DeQColor(p.pen().color()) : corIcone;
    DesenharIcone(p, icone, QRect(x, r.top() + (r.height() - lado) / 2, lado, lado), cor, 0.75);
    const QRect resto(x + lado + Escalar(4), r.top(), r.right() + 1 - (x + lado + Escalar(4)), r.height());
    if (resto.width() > 0)
        DesenharTexto(p, texto, resto, DT_LEFT | DT_VCENTER);
}

bool TPintorGridC::RepeteLinhaAnterior(const TColunaGridCv2* c, int registro, int linha) const
{
    // The first row on screen always shows its text, even in the middle of a group; otherwise a
    // scrolled grid could open with a blank cell. The test also keeps registro - 1 from going
    // below zero.
    if (linha < 1 || !c->Field())
        return false;
    return c->TextoPrincipal(registro) == c->TextoPrincipal(registro - 1);
}

bool TPintorGridC::ProximaLinhaContinua(int registro) const
{
    const dados::ConjuntoDados* ds = g.DataSet();
    if (!ds || registro + 1 >= ds->RecordCount())
        return false;
    // Stays false when no visible column hides its repeats, so ordinary grids keep all their row
    // separators.
    bool alguma = false;
    for (const auto& c : g.FColunas) {
        if (!c->Visible() || !c->OcultarRepetidos() || !c->Field())
            continue;
        alguma = true;
        // One difference is enough to end the group. If client and order both hide repeats, the
        // rows "Ana, 10" and "Ana, 11" still get a line between them.
        if (c->TextoPrincipal(registro) != c->TextoPrincipal(registro + 1))
            return false;
    }
    return alguma;
}

void TPintorGridC::PintarCelulaDeDados(int col, const QRect& r, int linha, bool corrente, bool amostra)
{
    TColunaGridCv2* c = g.Coluna(col);
    const int registro = g.FTopo + linha;
    const bool destaque = corrente && g.FRealcarCorrente;
    const bool habilitada = g.isEnabled();
    TEstiloCelulaGridCv2 e;
    e.CorFundo = Paleta.Superficie;
    // The stripe follows the position on screen and not the record, so scrolling by one row moves
    // a record from one stripe to the other.
    if (g.FZebrada && (linha % 2) == 1)
        e.CorFundo = MisturarCores(Paleta.Superficie, Paleta.SuperficieArea, 0.6);
    // The highlight replaces the stripe, while the hover colour is blended half and half into it.
    // The current row never takes the hover colour when the highlight is on.
    if (destaque)
        e.CorFundo = g.FCorCorrente == clDefault ? Paleta.Halo : g.FCorCorrente;
    else if (g.FRealcarSobMouse && !amostra && linha == g.FLinhaQuente)
        e.CorFundo = MisturarCores(e.CorFundo, Paleta.Halo, 0.5);
    // Disabled blending comes after stripe and highlight so that it dims whichever of them was
    // chosen.
    if (!habilitada)
        e.CorFundo = MisturarCores(e.CorFundo, Paleta.DesabilitadoFundo, 0.7);
    e.CorTexto = !habilitada ? Paleta.TextoMuted : c->CorTexto() == clDefault ? Paleta.Texto : c->CorTexto();
    e.Negrito = c->Negrito();
    if (!amostra) {
        // Rules run over the base style and OnPrepararLinha after them, so the handler has the
        // last word on both colours; clDefault means it leaves a colour as it was. Sample mode
        // skips both, since there is no record to judge.
        g.AplicarRegrasNaCelula(col, registro, e);
        if (g.OnPrepararLinha) {
            TColor fundo = clDefault, texto = clDefault;
            g.OnPrepararLinha(&g, c, fundo, texto);
            if (fundo != clDefault) e.CorFundo = fundo;
            if (texto != clDefault) e.CorTexto = texto;
        }
    }
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    // The painter state must come back on every way out, including the early return of the support
    // line and an exception, because PintarTudo catches the exception and goes on with the same
    // painter.
    struct Restaurar {
        QPainter& p;
        ~Restaurar() { p.restore(); }
    } restaurar{p};
    PreencherRetangulo(p, r, e.CorFundo);
    // The separator is left out between two rows of the same group, so the hidden repeats read as
    // one block.
    if (amostra || !ProximaLinhaContinua(registro))
        DesenharLinhaHorizontal(p, r.left(), r.right() + 1, r.bottom(), Paleta.Separador, 1);
    const TColor acento = habilitada ? Paleta.Acento : Paleta.DesabilitadoBorda;
    if (destaque) {
        DesenharLinhaHorizontal(p, r.left(), r.right() + 1, r.top(), acento, 1);
        DesenharLinhaHorizontal(p, r.left(), r.right() + 1, r.bottom(), acento, 1);
    }
    if (col == g.PrimeiraColunaVisivel()) {
        // The strip that a rule asked for wins over the accent bar of the current row. It is drawn
        // only in the first visible column, so it appears once per row.
        if (e.CorFaixa != clDefault)
            PreencherRetangulo(p, QRect(r.left(), r.top(), Escalar(3), r.height() - 1), e.CorFaixa);
        else if (destaque)
            PreencherRetangulo(p, QRect(r.left(), r.top(), Escalar(2), r.height()), acento);
    }
    // Hides the main text only; background, separators and strip are already painted, so a
    // repeated cell still looks like part of its row.
    const bool visivel = !e.Oculto && (amostra || !c->OcultarRepetidos() || !RepeteLinhaAnterior(c, registro, linha));
    if (c->TemSubitem()) {
        TColunaGridCv2* s = c->Subitem();
        // The support line starts from a copy of the main style and then drops the icon, the strip
        // and the hidden flag, so a rule that hides the main text does not hide the line below it.
        TEstiloCelulaGridCv2 es = e;
        es.CorTexto = !habilitada ? Paleta.TextoMuted : s->CorTexto() == clDefault ? Paleta.TextoMuted : s->CorTexto();
        es.Negrito = s->Negrito();
        es.Icone = icNenhum;
        es.CorIcone = es.CorFaixa = clDefault;
        es.Oculto = false;
        bool vazio = false;
        if (!amostra) {
            double v;
            // An empty support line gives its space back: the cell is then drawn as if the column
            // had no subitem, with the main text centred in the full height.
            vazio = (s->Tipo() == tcTexto && s->TextoPrincipal(registro).trimmed().isEmpty()) ||
                    ((s->Tipo() == tcValor || s->Tipo() == tcDuracao) && !s->ValorDe(registro, v));
        }
        if (!es.Oculto && !vazio) {
            // A wrapping support line takes the lines it needs of the row's
            // extra height; the pair stays centred in the row.
            const int extra = g.AlturaExtraDosSubitens();
            int proprio = 0;
            if (extra > 0 && s->Tipo() == tcTexto && s->Linhas() > 1 && !amostra) {
                QFont fs = s->Fonte ? *s->Fonte : g.font();
                if (!s->Fonte)
                    fs.setPointSize(Paleta.TamanhoMiudo);
                fs.setBold(s->Negrito());
                // The width must match the padding of 8 on each side that PintarConteudo applies,
                // otherwise the measured line count would differ from the lines drawn.
                const int n = MedirTextoQuebrado(fs, s->TextoPrincipal(registro), r.width() - 2 * Escalar(8),
                                                 s->Linhas()).Linhas;
                // Only the lines after the first need extra room, and never more than the row
                // offers. Three lines of 14 ask for 28, but with an extra of 20 they get 20.
                proprio = std::min(extra, std::max(0, n - 1) * AlturaDaLinha(fs));
            }
            // With a row from 0 to 59, an extra of 20 and 10 of it used, topo is 5, base is 44 and
            // meio is 25. The support line may then run 10 past base, which leaves 5 free above
            // the pair and 5 below.
            const int topo = r.top() + (extra - proprio) / 2;
            const int base = r.bottom() - extra + (extra - proprio) / 2;
            const int meio = (topo + base + 1) / 2;
            // The two rectangles overlap slightly around meio, which brings the lines closer
            // together than a plain split in halves.
            if (visivel)
                PintarConteudo(c, QRect(QPoint(r.left(), topo + Escalar(3)), QPoint(r.right(), meio + Escalar(1) - 1)),
                               linha, registro, corrente, amostra, e, false);
            // Main text and support line check their repeats separately, so one can be blank while
            // the other still shows.
            if (amostra || !s->OcultarRepetidos() || !RepeteLinhaAnterior(s, registro, linha))
                PintarConteudo(s, QRect(QPoint(r.left(), meio - Escalar(1)), QPoint(r.right(), base + proprio - Escalar(2))),
                               linha, registro, corrente, amostra, es, true);
            return;
        }
    }
    if (visivel)
        PintarConteudo(c, r, linha, registro, corrente, amostra, e, false);
}

void TPintorGridC::PintarConteudo(TColunaGridCv2* c, const QRect& r, int linha, int registro, bool corrente,
                                  bool amostra, const TEstiloCelulaGridCv2& e, bool subitem)
{
    // Content keeps 8 free on each side, and the last pixel row is left to the separator.
    const QRect I(QPoint(r.left() + Escalar(8), r.top()), QPoint(r.right() - Escalar(8), r.bottom() - 1));
    const bool habilitada = g.isEnabled();
    const TColor corPadrao = habilitada ? Paleta.Acento : Paleta.TextoMuted;
    // True only while the text colour is still the default one. A column colour, a rule or the
    // handler makes it false, and the automatic colours for signs and links then stay out of the
    // way.
    const bool corAutomatica = habilitada && c->CorTexto() == clDefault &&
                               e.CorTexto == (subitem ? Paleta.TextoMuted : Paleta.Texto);
    // The column's own font is used as it is; only the grid's font is made smaller for a support
    // line. Bold comes from the style and not from the font, so rules can switch it.
    QFont f = c->Fonte ? *c->Fonte : g.font();
    if (subitem && !c->Fonte)
        f.setPointSize(Paleta.TamanhoMiudo);
    f.setBold(e.Negrito);
    // Only the main text: the support line below stays legible.
    f.setStrikeOut(e.Riscado && !subitem);
    p.setFont(f);
    p.setBrush(Qt::NoBrush);
    p.setPen(ParaQColor(e.CorTexto));
    const Qt::Alignment a = c->AlinhamentoEfetivo();
    // The three sample numbers repeat by row: 1234.5, 89.9, 12.0 and again 1234.5.
    const double numeroAmostra = kAmostras[linha % 3];

    switch (c->Tipo()) {
    case tcTexto: {
        const QString t = amostra ? QStringLiteral("[%1]").arg(c->FieldName().isEmpty() ? c->Titulo() : c->FieldName())
                                  : c->TextoPrincipal(registro);
        // A column with a subitem stays on a single line here, since its cell is only about half
        // of the row. Text that wraps is drawn without the rule's icon.
        if (c->Linhas() < 2 || c->TemSubitem())
            TextoComIcone(t, I, a, e.Icone, e.CorIcone);
        else
            DesenharTextoQuebrado(p, t, I, a & Qt::AlignRight ? alDireita : a & Qt::AlignHCenter ? alCentro : alEsquerda,
                                  vaMeio, 0);
        break;
    }
    case tcValor: {
        double v = numeroAmostra;
        const bool tem = amostra || c->ValorDe(registro, v);
        // A missing value leaves the cell blank instead of showing a zero.
        if (!tem)
            break;
        if (corAutomatica && !amostra) {
            // Negative numbers turn to the error colour by default, positive ones only with
            // CorPorSinal, and zero keeps the normal text colour.
            if (v < 0)
                p.setPen(ParaQColor(Paleta.Erro));
            else if (v > 0 && c->CorPorSinal())
                p.setPen(ParaQColor(Paleta.Sucesso));
        }
        TextoComIcone(c->TextoDoValor(v), I, a, e.Icone, e.CorIcone);
        break;
    }
    case tcChip: {
        QString texto;
        TColor cor = corPadrao;
        TIconeC icone = icNenhum;
        const TRegraGridCv2* regra = nullptr;
        if (amostra) {
            const QStringList ciclo = c->Regras().ValoresDoCiclo();
            if (ciclo.isEmpty())
                texto = QStringLiteral("[chip]");
            else {
                // Sample chips walk through the values of the rules, so with two values rows 0 and
                // 2 show the first and row 1 the second. The search that follows finds the rule
                // for equality, to borrow its colour and icon.
                texto = ciclo[linha % ciclo.size()];
                for (int i = 0; i < c->Regras().Count(); ++i)
                    if (c->Regras()[i].Condicao == rcIgual &&
                        c->Regras()[i].Valor.compare(texto, Qt::CaseInsensitive) == 0) {
                        regra = &c->Regras()[i];
                        break;
                    }
            }
        } else {
            texto = c->TextoPrincipal(registro).trimmed();
            regra = c->RegraDoChip(registro);
            if (!regra)
                cor = habilitada ? c->CorDoCampo(registro, corPadrao) : corPadrao;
        }
        if (regra) {
            // A rule's text replaces the field's text, so even an empty field can show a pill.
            // Without text from either side nothing is drawn.
            if (!regra->Texto.isEmpty())
                texto = regra->Texto;
            cor = regra->Cor == clDefault ? corPadrao : regra->Cor;
            icone = regra->Icone;
        }
        if (texto.isEmpty())
            break;
        // The contrast colour matters only for the solid style; the other styles pass clDefault. A
        // pure green at 149 still gets SobreAcento, a yellow at 225 gets the normal text colour.
        const TColor corTexto = Luminancia(cor) < 151 ? Paleta.SobreAcento : Paleta.Texto;
        PintarPilulaNaLinha(p, r, texto, cor, c->Estilo(), AlinhaDe(a), &f, -1, -1, icone, -1,
                            c->Estilo() == ebSolido ? corTexto : clDefault);
        break;
    }
    case tcLookup: {
        QRect area = I;
        // The arrow appears only where the cell can be edited, and the text area shrinks by its
        // width plus a gap of 4 so that long text does not run under it.
        if (c->Editavel()) {
            const int lado = LadoDoIcone(0.75);
            DesenharIcone(p, icSetaBaixo, QRect(I.right() + 1 - lado, I.top() + (I.height() - lado) / 2, lado, lado),
                          Paleta.TextoMuted, 0.75);
            area.setRight(I.right() - lado - Escalar(4));
        }
        const QString t = amostra ? QStringLiteral("[%1]").arg(c->CampoLista().isEmpty() ? QStringLiteral("lookup")
                                                                                          : c->CampoLista())
                                  : c->TextoDaLista(c->TextoPrincipal(registro));
        TextoComIcone(t, area, a, e.Icone, e.CorIcone);
        break;
    }
    case tcCheck:
    case tcMarcado: {
        const int lado = Escalar(16);
        TColor cor = !habilitada ? Paleta.TextoMuted : c->Cor() == clDefault ? Paleta.Acento : c->Cor();
        bool marcado;
        // The two types start in opposite states: row 0 of a check column is ticked and row 0 of a
        // mark column is not.
        if (amostra)
            marcado = c->Tipo() == tcCheck ? linha % 2 == 0 : linha % 2 == 1;
        else {
            // A check reads its field, while a mark is looked up by key in the grid's own set and
            // does not touch the record.
            marcado = c->Tipo() == tcCheck ? c->MarcadoNoCampo(registro)
                                           : g.EstaMarcado(g.ChaveDaLinha(c, registro));
            if (const TRegraGridCv2* regra = c->RegraDoChip(registro); regra && regra->Cor != clDefault)
                cor = regra->Cor;
        }
        PintarCaixaDeMarcacao(p, QRect(XAlinhado(I, lado, a), r.top() + (r.height() - lado) / 2, lado, lado), marcado,
                              cor);
        break;
    }
    case tcFoto: {
        int s = c->Lado() > 0 ? Escalar(c->Lado()) : r.height() - Escalar(8);
        // The side is held between 12 and what the cell allows. A side of 40 in a row 36 high
        // becomes 34, at a scale of 1 and with enough width.
        s = std::max(Escalar(12), std::min({s, r.height() - Escalar(2), I.width()}));
        // The additional - 1 centres the tile in the height above the separator: 36 high with a
        // tile of 28 leaves 7, so it starts at 3.
        const QRect tile(XAlinhado(I, s, a), (r.top() + r.bottom() + 1 - s - 1) / 2, s, s);
        const QString chave = amostra ? QString() : c->TextoPrincipal(registro).trimmed();
        const TPngImage* img = nullptr;
        // An empty key and the key "0" both mean no picture, so the cache is not asked. The size
        // requested is that of the inner area, 2 less on each side of the tile.
        if (TCacheImagensC* cache = c->CacheEfetivo(); cache && !chave.isEmpty() && chave != QStringLiteral("0"))
            img = cache->ImagemDe(chave, s - Escalar(4));
        // An image that is null or empty leads to the placeholder drawing, so the tile never stays
        // blank.
        if (img && !img->vazia()) {
            DesenharRetanguloArredondado(p, tile, Paleta.RaioTile(), Paleta.SuperficieAlt, Paleta.Borda, 1);
            const QRect dentro = tile.adjusted(Escalar(2), Escalar(2), -Escalar(2), -Escalar(2));
            DesenharPng(p, img, RetanguloProporcional(img, dentro), {});
        } else {
            DesenharIlustracaoVazio(p, tile.center().x(), tile.center().y(), std::max(Escalar(6), (s - Escalar(12)) / 2),
                                    Paleta.Borda);
        }
        break;
    }
    case tcAcoes: {
        // Rows other than the current one stay empty when the actions belong to the current row
        // only; the sample ignores this and shows buttons in each row.
        if (!amostra && c->AcoesSoNaCorrente() && !corrente)
            break;
        QList<int> mostrados;
        TAcoesGridCv2 reserva;
        const TAcoesGridCv2* acoes = &c->Acoes();
        if (amostra) {
            QList<int> vis;
            for (int i = 0; i < c->Acoes().Count(); ++i)
                if (c->Acoes()[i].Visivel)
                    vis << i;
            // A column without visible actions borrows two buttons for the sample. The list is a
            // local that must live until the buttons are drawn, because acoes points to it.
            if (vis.isEmpty()) {
                reserva.Acrescentar(icLapis, {}, {}, {}, ebSutil);
                reserva.Acrescentar(icReticencias, {}, {}, {}, ebSutil);
                acoes = &reserva;
                vis = {0, 1};
            }
            mostrados = BotoesMostrados(vis, c->MaximoDeBotoes());
        } else {
            mostrados = g.BotoesDaLinha(g.FColunas.size() ? int(std::find_if(g.FColunas.begin(), g.FColunas.end(),
                                                                             [c](const auto& k) { return k.get() == c; }) -
                                                                g.FColunas.begin())
                                                          : 0,
                                        registro);
        }
        QRect celula = r;
        // Buttons are laid out in the full row height even when r is only the upper part of a cell
        // with a support line.
        celula.setHeight(g.AlturaLinhaEfetiva());
        const QList<QRect> rs = RetangulosDosBotoes(*acoes, mostrados, celula, a, g.font());
        const int colIndice = int(std::find_if(g.FColunas.begin(), g.FColunas.end(),
                                               [c](const auto& k) { return k.get() == c; }) -
                                  g.FColunas.begin());
        for (int k = 0; k < mostrados.size() && k < rs.size(); ++k) {
            const int idx = mostrados[k];
            // kAcaoMais stands for the overflow button and is not a position in the list, so it
            // has to be tested before the list is indexed. The same holds for the colour below.
            const TAcaoGridCv2& acao = idx == kAcaoMais ? g.FAcaoMais : (*acoes)[idx];
            // The state passed on is 0 for normal, 1 for hot, 2 for pressed and 3 for disabled.
            // Hot needs column, screen row and action to match together.
            quint8 estado = 0;
            if (!habilitada)
                estado = 3;
            else if (!amostra && g.FAcaoQuenteCol == colIndice && g.FAcaoQuenteLinha == linha &&
                     g.FAcaoQuenteIndice == idx)
                estado = g.FAcaoPressionada ? 2 : 1;
            TColor cor = amostra ? (acao.Cor == clDefault ? c->Cor() : acao.Cor)
                                 : idx == kAcaoMais ? c->Cor()
                                                    : CorDaAcao(c->Acoes(), idx, c->Cor(), c->Regras(), g.DataSet(),
                                                                registro, c->FieldName());
            const QFont fonte = g.font();
            DesenharBotao(p, rs[k], ConteudoBotao(acao.Texto, acao.Icone, &fonte), acao.Estilo, estado, cor, -1, 0,
                          clDefault, e.CorFundo);
        }
        break;
    }
    case tcAvatar: {
        int d = c->Lado() > 0 ? Escalar(c->Lado()) : r.height() - Escalar(12);
        d = std::max(Escalar(16), std::min({d, r.height() - Escalar(4), I.width()}));
        const QString nome = amostra ? kNomeAmostra : c->TextoPrincipal(registro);
        // With the name shown, the circle goes to the left edge and the column's alignment no
        // longer applies.
        const int x = c->MostrarNome() ? I.left() : XAlinhado(I, d, a);
        const QRect circ(x, (r.top() + r.bottom() + 1 - d - 1) / 2, d, d);
        const TPngImage* foto = nullptr;
        if (!amostra && !c->CampoFoto().isEmpty())
            if (TCacheImagensC* cache = c->CacheEfetivo())
                if (const dados::Campo* cf = g.DataSet() ? g.DataSet()->FindField(c->CampoFoto()) : nullptr) {
                    // The photo key comes from its own field, apart from the name. An empty key or
                    // "0" leaves foto null, and the initials take over.
                    const QString k = cf->TextoNaLinha(registro).trimmed();
                    if (!k.isEmpty() && k != QStringLiteral("0"))
                        foto = cache->ImagemDe(k, d);
                }
        if (foto && !foto->vazia()) {
            DesenharImagemArredondada(p, circ, d / 2.0, e.CorFundo, [&](QPainter& q) {
                DesenharPng(q, foto, circ, {});
            });
        } else if (!nome.trimmed().isEmpty()) {
            PreencherCirculo(p, circ.left(), circ.top(), d, TAvatarC::CorDoNome(nome));
            QFont fi = g.font();
            fi.setBold(true);
            // The initials scale with the circle: 32 across gives 9 pixels, and a circle of 16
            // would give 4 but is held at 6.
            fi.setPixelSize(std::max(6, int(std::lround(d * 0.28))));
            p.setFont(fi);
            p.setPen(ParaQColor(Paleta.SobreAcento));
            DesenharTexto(p, TAvatarC::IniciaisDe(nome), circ, DT_CENTER | DT_VCENTER);
            // The name beside the circle is drawn after this, so the cell's font and colour must
            // be put back first.
            p.setFont(f);
            p.setPen(ParaQColor(e.CorTexto));
        }
        if (c->MostrarNome())
            DesenharTexto(p, nome, QRect(QPoint(circ.right() + 1 + Escalar(8), I.top()), I.bottomRight()),
                          DT_LEFT | DT_VCENTER);
        break;
    }
    case tcData: {
        QDateTime d;
        if (amostra)
            d = Relogio::agora().addDays(c->RelativoAHoje() ? -2 : 0);
        else if (!c->DataDe(registro, d))
            break;
        if (c->RelativoAHoje()) {
            // The cell is split at its middle: the relative wording above in the cell's style, the
            // formatted date below in small muted text. Only the upper line carries the rule's
            // icon.
            const int m = (I.top() + I.bottom() + 1) / 2;
            TextoComIcone(TColunaGridCv2::TextoDataRelativa(d, Relogio::agora()),
                          QRect(QPoint(I.left(), I.top() + Escalar(3)), QPoint(I.right(), m + Escalar(1) - 1)), a, e.Icone,
                          e.CorIcone);
            QFont fm = f;
            fm.setPointSize(Paleta.TamanhoMiudo);
            fm.setBold(false);
            p.setFont(fm);
            p.setPen(ParaQColor(Paleta.TextoMuted));
            DesenharTexto(p, c->FormatarData(d),
                          QRect(QPoint(I.left(), m - Escalar(1)), QPoint(I.right(), I.bottom() - Escalar(3))), FlagsDe(a));
        } else {
            TextoComIcone(c->FormatarData(d), I, a, e.Icone, e.CorIcone);
        }
        break;
    }
    case tcProgresso: {
        double razao = 0, v = 0;
        // The sample rows fill 25, 55 and 85 percent of the bar.
        if (amostra)
            razao = (linha % 3) * 0.3 + 0.25;
        else if (c->ValorDe(registro, v) && c->Maximo() > 0)
            razao = v / c->Maximo();
        // The bar cannot leave its track: 150 of 100 is drawn as full and a negative value as
        // empty.
        razao = std::clamp(razao, 0.0, 1.0);
        QRect area = I;
        if (c->MostrarValor()) {
            // The number's box is always as wide as "100%", so the tracks of all rows end at the
            // same place whatever their values.
            const int wCaixa = LarguraDoTexto(f, QStringLiteral("100%")) + Escalar(4);
            DesenharTexto(p, QString::number(int(std::lround(razao * 100))) + QLatin1Char('%'),
                          QRect(I.right() + 1 - wCaixa, I.top(), wCaixa, I.height()), DT_RIGHT | DT_VCENTER);
            area.setRight(I.right() - wCaixa - Escalar(8));
        }
        const int H = Escalar(6);
        const QRect trilha(area.left(), area.top() + (area.height() - H) / 2, std::max(H, area.width()), H);
        DesenharRetanguloArredondado(p, trilha, H / 2, Paleta.SuperficieAlt, clNone, 0);
        TColor cor = habilitada ? c->CorDoCampo(registro, c->Cor() == clDefault ? Paleta.Acento : c->Cor()) : corPadrao;
        // The limit is compared with the raw value and not with the percentage: with a maximum of
        // 200 and a limit of 50, a value of 40 is drawn in the alert colour at 20 percent.
        if (!amostra && c->LimiteAlerta() > 0 && v < c->LimiteAlerta())
            cor = Paleta.Alerta;
        int w = int(std::lround(trilha.width() * razao));
        // Anything above zero shows at least a round dot as wide as the track is high: 2 percent
        // of a track of 100 would be 2 and becomes 6 at a scale of 1.
        if (razao > 0)
            w = std::max(w, H);
        if (w >= 1)
            DesenharRetanguloArredondado(p, QRect(trilha.left(), trilha.top(), w, H), H / 2, cor, clNone, 0);
        break;
    }
    case tcEtiquetas: {
        const QStringList tags = amostra ? QStringList{QStringLiteral("etiqueta"), QStringLiteral("outra")}
                                         : c->Etiquetas(registro);
        const TColor cor = c->Cor() == clDefault ? Paleta.TextoMuted : c->Cor();
        const int m = (I.top() + I.bottom() + 1) / 2;
        const QRect faixa(QPoint(I.left(), m - Escalar(15)), QPoint(I.right(), m + Escalar(15)));
        int x = I.left();
        for (int k = 0; k < tags.size(); ++k) {
            const int w = LarguraDaPilula(tags[k], &f, ebSuave, icNenhum);
            if (x + w > I.right() + 1) {
                // Counts the tags left over, the one that did not fit included: with five tags and
                // no room from the third on, it reads "+3". If the counter itself does not fit, it
                // is left out too.
                const QString mais = QStringLiteral("+%1").arg(tags.size() - k);
                if (x + LarguraDaPilula(mais, &f, ebSuave, icNenhum) <= I.right() + 1)
                    PintarPilulaNaLinha(p, faixa, mais, cor, ebSuave, acEsquerda, &f, x);
                break;
            }
            PintarPilulaNaLinha(p, faixa, tags[k], cor, ebSuave, acEsquerda, &f, x);
            x += w + Escalar(4);
        }
        break;
    }
    case tcInterruptor: {
        const bool ligado = amostra ? linha % 2 == 1 : c->MarcadoNoCampo(registro);
        const int w = Escalar(30), h = Escalar(16);
        const QRect trilha(XAlinhado(I, w, a), r.top() + (r.height() - h) / 2, w, h);
        const TColor cor = !habilitada ? Paleta.DesabilitadoBorda
                           : ligado    ? (c->Cor() == clDefault ? Paleta.Sucesso : c->Cor())
                                       : Paleta.Borda;
        DesenharRetanguloArredondado(p, trilha, h / 2, cor, cor, 1);
        // The knob is 4 smaller than the track, which leaves 2 around it. At a scale of 1 it
        // measures 12 and starts 2 from the left when off, or 16 from the left when on.
        const int diam = h - Escalar(4);
        const int x = ligado ? trilha.right() + 1 - Escalar(2) - diam : trilha.left() + Escalar(2);
        PreencherCirculo(p, x, trilha.top() + Escalar(2), diam, Paleta.Superficie);
        break;
    }
    case tcLink: {
        QFont fl = f;
        fl.setUnderline(true);
        p.setFont(fl);
        // The accent colour is used only if nothing else set the text colour; the underline stays
        // in either case.
        if (corAutomatica)
            p.setPen(ParaQColor(Paleta.Acento));
        DesenharTexto(p, amostra ? QStringLiteral("[%1]").arg(c->FieldName()) : c->TextoPrincipal(registro), I,
                      FlagsDe(a));
        break;
    }
    case tcIcone: {
        int t = c->Lado() > 0 ? Escalar(c->Lado()) : r.height() - Escalar(12);
        t = std::max(Escalar(14), std::min({t, r.height() - Escalar(4), I.width()}));
        const int x = c->MostrarNome() ? I.left() : XAlinhado(I, t, a);
        const QRect tile(x, (r.top() + r.bottom() + 1 - t - 1) / 2, t, t);
        const TColor cor = amostra ? (c->Cor() == clDefault ? Paleta.Acento : c->Cor()) : c->CorDoTile(registro);
        TIconeC icone = amostra ? (c->Icone() == icNenhum ? icAjustes : c->Icone()) : c->IconeDoTile(registro);
        DesenharRetanguloArredondado(p, tile, c->RaioDoTile(t), cor, clNone, 0);
        // The icon takes 56 percent of the tile, so a tile of 40 asks for 22.4. Dividing by the
        // side at scale 1 turns that into the factor DesenharIcone expects, and the max guards the
        // division.
        if (icone != icNenhum)
            DesenharIcone(p, icone, tile, TColunaGridCv2::CorDeTextoSobre(cor),
                          t * 0.56 / std::max(1, LadoDoIcone(1)));
        if (c->MostrarNome())
            DesenharTexto(p, amostra ? QStringLiteral("Produto") : c->TextoPrincipal(registro),
                          QRect(QPoint(tile.right() + 1 + Escalar(8), I.top()), I.bottomRight()), DT_LEFT | DT_VCENTER);
        break;
    }
    case tcDuracao: {
        double v = numeroAmostra;
        if (!amostra && !c->ValorDe(registro, v))
            break;
        TextoComIcone(c->TextoDaDuracaoDaColuna(v), I, a, e.Icone, e.CorIcone);
        break;
    }
    }
}

void TPintorGridC::PintarCabecalho(int col, const QRect& r)
{
    TColunaGridCv2* c = g.Coluna(col);
    const TColor fundo = g.CorFundoCabecalho();
    const TColor texto = g.CorTextoCabecalhoEfetiva(c);
    PreencherRetangulo(p, r, fundo);
    DesenharLinhaHorizontal(p, r.left(), r.right() + 1, r.bottom(), g.FEstiloCabecalho == ecAcento ? fundo : Paleta.Borda,
                            1);
    // The column being edited gets a bar of 3 at the bottom, in a colour that stands out from the
    // header style in use.
    if (c == g.FColunaEmDesign)
        PreencherRetangulo(p, QRect(QPoint(r.left(), r.bottom() + 1 - Escalar(3)), r.bottomRight()),
                           g.FCorTextoCabecalho != clDefault ? g.FCorTextoCabecalho
                           : g.FEstiloCabecalho == ecAcento  ? Paleta.Superficie
                                                             : Paleta.Acento);
    QFont f = g.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(ParaQColor(texto));
    // This rectangle shrinks from the right as the arrow and then the sort icon take their space;
    // the title gets what is left, so the order of the steps below matters.
    QRect T(QPoint(r.left() + Escalar(8), r.top()), QPoint(r.right() - Escalar(8), r.bottom() - 1));
    // With multiple selection a box replaces the title, and the early return skips the arrow and
    // the sort icon as well.
    if (c->Tipo() == tcMarcado && g.FSelecao == seMultipla) {
        const int lado = Escalar(16);
        const TColor cor = !g.isEnabled() ? Paleta.TextoMuted : c->Cor() == clDefault ? Paleta.Acento : c->Cor();
        const QRect caixa(XAlinhado(T, lado, c->AlinhamentoDoTitulo()), T.top() + (T.height() - lado) / 2, lado, lado);
        // While paintEvent runs, this does not count rows. A dirty count is posted and the box
        // shows the last known state until then.
        const auto estado = g.EstadoDosMarcados();
        PintarCaixaDeMarcacao(p, caixa, estado == TDBGridCv2::emTodos, cor);
        // The partial state draws the box as unticked and adds a bar over its middle.
        if (estado == TDBGridCv2::emParcial)
            PreencherRetangulo(p, QRect(QPoint(caixa.left() + Escalar(4), caixa.center().y() - Escalar(1)),
                                        QPoint(caixa.right() - Escalar(4), caixa.center().y() + Escalar(1))),
                               cor);
        return;
    }
    if (g.ColunaComSeta(c)) {
        const int lado = Escalar(16);
        const QRect seta(r.right() - Escalar(4) - lado + 1, (r.top() + r.bottom() - lado - 1) / 2, lado, lado);
        g.PintarSeta(p, c, seta, texto);
        T.setRight(seta.left() - Escalar(4) - 1);
    }
    if (c == g.FColunaOrdenada) {
        const int lado = LadoDoIcone(0.75);
        DesenharIcone(p, g.FOrdemCrescente ? icSetaCima : icSetaBaixo,
                      QRect(T.right() + 1 - lado, T.top() + (T.height() - lado) / 2, lado, lado), texto, 0.75);
        T.setRight(T.right() - lado - Escalar(4));
    }
    const QString legenda = g.FEstiloCabecalho == ecFlat ? c->Titulo().toUpper() : c->Titulo();
    DesenharTexto(p, legenda, T, FlagsDe(c->AlinhamentoDoTitulo()));
}

void TPintorGridC::PintarTudo(const QRect& area)
{
    const bool amostra = g.MostrandoAmostra();
    if (amostra && g.FColunas.empty()) {
        PreencherRetangulo(p, area, Paleta.Superficie);
        PintarAmostraSemColunas();
        PintarCantos();
        return;
    }
    PreencherRetangulo(p, area, Paleta.Superficie);
    int larguraFixa = 0;
    // Only visible fixed columns add to the width; it is the left limit for the clip, the skip
    // test and the shadow below.
    for (int i = 0; i < g.FFixasEfetivas; ++i)
        if (g.Coluna(i)->Visible())
            larguraFixa += g.Coluna(i)->Width();
    const int corrente = g.RegistroCorrente();
    // The sample shows one to three rows. A viewport 100 high with a header of 32 and rows of 36
    // gives 68 / 36 + 1, which is 2. While loading, no data row is painted, as the skeleton will
    // cover the area.
    const int linhas = amostra ? std::min(3, std::max(1, (g.viewport()->height() - g.AlturaCabecalho()) /
                                                             std::max(1, g.AlturaLinhaEfetiva()) + 1))
                               : (g.FCarregando || !g.DataSet() ? 0 : g.FLinhasVisiveis);
    // An error in one cell is recorded with its class name and cell, and the other cells are still
    // painted. It also lets the loop reach its p.restore.
    auto protegido = [&](const QRect& cel, const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& ex) {
            g.RegistrarErroDePintura(NomeDaClasse(ex), QString::fromUtf8(ex.what()), &p, cel);
        }
    };
    // Row by row (the row-rule cache holds one row), scrolling columns first,
    // fixed ones over them; the header is row −1.
    for (int l = -1; l < linhas; ++l) {
        if (l >= 0 && g.TopoDaLinha(l) >= area.bottom() + 1)
            break;
        for (int passo = 0; passo < 2; ++passo)
            for (int col = 0; col < g.ColumnCount(); ++col) {
                const bool fixa = col < g.FFixasEfetivas;
                // The first pass accepts scrolling columns and the second fixed ones, so this one
                // test handles both passes.
                if ((passo == 0) == fixa || !g.Coluna(col)->Visible())
                    continue;
                const int x = g.XDaColuna(col);
                const int w = g.Coluna(col)->Width();
                // A scrolling column that lies wholly under the fixed part is skipped; one that is
                // partly covered is painted and cut by the clip below.
                if (x + w <= (fixa ? 0 : larguraFixa) || x >= area.right() + 1)
                    continue;
                p.save();
                if (!fixa)
                    p.setClipRect(QRect(larguraFixa, 0, area.width() - larguraFixa, area.height()));
                if (l < 0) {
                    const QRect rc(x, 0, w, g.AlturaCabecalho());
                    protegido(rc, [&] { PintarCabecalho(col, rc); });
                } else {
                    const QRect cel(x, g.TopoDaLinha(l), w, g.AlturaDaLinhaVisivel(l));
                    QRect pintada = cel;
                    // The row with the open detail is taller than the others. Its cells use only
                    // the normal height at the top, and the rest is cleared to the plain surface.
                    if (l == g.FLinhaDetalhe) {
                        pintada.setHeight(g.AlturaLinhaEfetiva());
                        PreencherRetangulo(p, QRect(cel.left(), pintada.bottom() + 1, w, cel.height() - pintada.height()),
                                           Paleta.Superficie);
                    }
                    protegido(pintada, [&] {
                        // In the sample the first row plays the current one; with data, the screen
                        // row is turned into a record before the comparison.
                        PintarCelulaDeDados(col, pintada, l, amostra ? l == 0 : g.FTopo + l == corrente, amostra);
                    });
                }
                // Shadow of the fixed part over the first scrolling column.
                if (!fixa && g.FFixasEfetivas > 0 && g.FDesloc > 0 && x <= larguraFixa && x + w > larguraFixa) {
                    const int topo = l < 0 ? 0 : g.TopoDaLinha(l);
                    const int altura = l < 0 ? g.AlturaCabecalho() : g.AlturaDaLinhaVisivel(l);
                    DesenharEsmaecimentoHorizontal(p, QRect(larguraFixa, topo, Escalar(8), altura), Paleta.Texto, 30, 0);
                }
                p.restore();
            }
    }
    // Overlays are for real data only, and they have to come before the corners, which trim
    // whatever lies beneath them.
    if (!amostra)
        PintarEstados();
    PintarCantos();
}

QVector<TDBGridCv2::TBarraEsqueletoC> TDBGridCv2::VaosDoEsqueleto() const
{
    QVector<TBarraEsqueletoC> r;
    const QRect area = AreaDeDados();
    if (!FColunas.empty()) {
        for (int i = 0; i < ColumnCount(); ++i)
            if (Coluna(i)->Visible()) {
                const int x = XDaColuna(i);
                r.push_back({x + Escalar(8), x + Coluna(i)->Width() - Escalar(8), i});
            }
    } else {
        // Without columns the area is divided in three: a width of 300 gives spans from 8 to 92,
        // 108 to 192 and 208 to 292 at a scale of 1.
        const int terco = area.width() / 3;
        for (int j = 0; j < 3; ++j)
            r.push_back({area.left() + j * terco + Escalar(8), area.left() + (j + 1) * terco - Escalar(8), j});
    }
    return r;
}

void TPintorGridC::PintarEsqueleto(const QRect& area)
{
    PreencherRetangulo(p, area, Paleta.Superficie);
    const int h = g.AlturaLinhaEfetiva();
    const auto vaos = g.VaosDoEsqueleto();
    for (int i = 0; i < 8; ++i) {
        const int topo = area.top() + i * h;
        // A row is left out once its middle falls below the area, since the bar sits around that
        // middle.
        if (topo + h / 2 > area.bottom() + 1)
            break;
        for (const auto& v : vaos) {
            const int comp = ComprimentoBarraEsqueleto(v.X2 - v.X1, i, v.Coluna);
            if (comp <= 0)
                continue;
            const QRect barra(v.X1, topo + (h - Escalar(10)) / 2, comp, Escalar(10));
            DesenharRetanguloArredondado(p, barra, Escalar(5), Paleta.SuperficieAlt, Paleta.SuperficieAlt, 1);
            const int faixa = std::max(comp / 3, Escalar(24));
            // The highlight's right edge travels the bar's length plus its own. For a bar of 90
            // the strip is 30: at phase 0 it is still outside, at 0.5 it covers 30 to 60, and at 1
            // it has left again.
            const int direita = barra.left() + int(std::lround(g.FFase * (comp + faixa)));
            const QRect brilho = QRect(direita - faixa, barra.top(), faixa, barra.height()).intersected(barra);
            // Very narrow slices at the two ends are not drawn.
            if (brilho.width() > Escalar(4))
                DesenharRetanguloArredondado(p, brilho, Escalar(5),
                                             MisturarCores(Paleta.SuperficieAlt, Paleta.Superficie, 0.6), clNone, 0);
        }
    }
}

void TPintorGridC::PintarVazio(const QRect& area)
{
    PreencherRetangulo(p, area, Paleta.Superficie);
    const int meio = area.top() + area.height() / 2;
    DesenharIlustracaoVazio(p, area.center().x(), meio - Escalar(18), Escalar(18), Paleta.Borda);
    p.setFont(g.font());
    DesenharTextosVazio(p, area.left(), area.right() + 1, meio, g.TextoVazioEfetivo(), g.FSubtextoVazio);
    if (g.FTextoAcaoVazio.isEmpty())
        return;
    const QFont fonte = g.font();
    const TConteudoBotaoC conteudo = ConteudoBotao(g.FTextoAcaoVazio, icNenhum, &fonte);
    const int w = LarguraIdealBotao(conteudo, Escalar(20));
    // The button sits lower when there is a second line of text: 48 instead of 30 below the
    // middle, plus 10.
    const int topo = meio + Escalar(g.FSubtextoVazio.isEmpty() ? 30 : 48) + Escalar(10);
    const QRect botao(area.left() + (area.width() - w) / 2, topo, w, Escalar(30));
    // A button that does not fit is neither drawn nor stored. FBotaoVazio then stays empty, as
    // PintarEstados cleared it beforehand.
    if (botao.bottom() + 1 > area.bottom() + 1 - Escalar(4))
        return;
    g.FBotaoVazio = botao;
    DesenharBotao(p, botao, conteudo, ebPrimario, 0, clDefault, -1, 0, clDefault, Paleta.Superficie);
}

void TPintorGridC::PintarErro(const QRect& area)
{
    const QRect faixa(area.left(), area.top(), area.width(), std::min(Escalar(34), area.height()));
    PreencherRetangulo(p, faixa, Paleta.ErroFundo);
    DesenharLinhaHorizontal(p, faixa.left(), faixa.right() + 1, faixa.bottom(), Paleta.ErroBorda, 1);
    QRect texto(QPoint(faixa.left() + Escalar(12), faixa.top()), QPoint(faixa.right() - Escalar(12), faixa.bottom() - 1));
    QFont f = g.font();
    // The button exists only with a handler to call. It is placed first because the message then
    // ends 10 before it.
    if (g.OnTentarDeNovo) {
        const TConteudoBotaoC conteudo = ConteudoBotao(g.TextoTentarDeNovoEfetivo(), icAtualizar, &f);
        const int w = LarguraIdealBotao(conteudo, Escalar(8));
        const QRect botao(QPoint(faixa.right() + 1 - Escalar(10) - w, faixa.top() + Escalar(4)),
                          QPoint(faixa.right() - Escalar(10), faixa.bottom() - Escalar(5)));
        g.FBotaoErro = botao;
        DesenharBotao(p, botao, conteudo, ebSecundario, 0, Paleta.Erro, -1, 0, clDefault, Paleta.ErroFundo);
        texto.setRight(botao.left() - Escalar(10) - 1);
    }
    f.setBold(true);
    p.setFont(f);
    p.setPen(ParaQColor(Paleta.Erro));
    DesenharTexto(p, g.FTextoErro, texto, DT_LEFT | DT_VCENTER);
}

// The width adds up the same pieces that PintarSelo lays out, namely margin, icon, gap, text,
// suffix and margin, so a change to one of the two needs the same change in the other. A badge
// that does not fit in the data area gives an empty rectangle, and nothing is painted.
QRect TDBGridCv2::RetanguloSeloDeBusca() const
{
    const QRect area = AreaDeDados();
    QFont fb = font();
    fb.setBold(true);
    const QString sufixo = FBuscaAchou ? QString() : QStringLiteral("  sem resultado");
    const int lado = LadoDoIcone(0.75);
    const int w = lado + Escalar(12) + Escalar(8) + LarguraDoTexto(fb, FBusca) + LarguraDoTexto(font(), sufixo) +
                  Escalar(12);
    const QRect r(area.right() + 1 - Escalar(12) - w, area.top() + Escalar(8), w, Escalar(28));
    if (r.left() < area.left() || r.bottom() > area.bottom())
        return {};
    return r;
}

void TPintorGridC::PintarSelo(const QRect&)
{
    if (!g.SeloDeBuscaVisivel())
        return;
    const QRect r = g.RetanguloSeloDeBusca();
    if (r.isEmpty())
        return;
    DesenharRetanguloArredondado(p, r, r.height() / 2, Paleta.Superficie, Paleta.Borda, 1);
    const int lado = LadoDoIcone(0.75);
    DesenharIcone(p, icLupa, QRect(r.left() + Escalar(12), r.top() + (r.height() - lado) / 2, lado, lado), Paleta.Acento,
                  0.75);
    QFont fb = g.font();
    fb.setBold(true);
    p.setFont(fb);
    p.setPen(ParaQColor(Paleta.Acento));
    const int x = r.left() + Escalar(12) + lado + Escalar(8);
    const int wb = LarguraDoTexto(fb, g.FBusca);
    DesenharTextoCentrado(p, g.FBusca, QRect(x, r.top(), wb + 2, r.height()));
    if (!g.FBuscaAchou) {
        p.setFont(g.font());
        p.setPen(ParaQColor(Paleta.Erro));
        DesenharTextoCentrado(p, QStringLiteral("  sem resultado"), QRect(x + wb, r.top(), r.right() - x - wb, r.height()));
    }
}

void TPintorGridC::PintarEstados()
{
    // Both rectangles are cleared on each pass, so they are filled only when their buttons are
    // drawn in this one.
    g.FBotaoVazio = g.FBotaoErro = QRect();
    const QRect area = g.AreaDeDados();
    if (area.isEmpty())
        return;
    if (g.FCarregando)
        PintarEsqueleto(area);
    else if (g.MostrandoVazio())
        PintarVazio(area);
    // The error strip is independent of the other states and covers the top of the skeleton, the
    // empty message or the rows.
    if (!g.FTextoErro.isEmpty())
        PintarErro(area);
    PintarSelo(area);
}

void TPintorGridC::PintarAmostraSemColunas()
{
    const int w = g.viewport()->width();
    const QRect cab(0, 0, w, g.AlturaCabecalho());
    PreencherRetangulo(p, cab, Paleta.SuperficieArea);
    DesenharLinhaHorizontal(p, 0, w, cab.bottom(), Paleta.Borda, 1);
    QFont f = g.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(ParaQColor(Paleta.TextoMuted));
    DesenharTexto(p, QStringLiteral("[%1: sem colunas]").arg(g.Name()), cab.adjusted(Escalar(8), 0, -Escalar(8), 0),
                  DT_LEFT | DT_VCENTER);
    const int h = g.AlturaLinhaEfetiva();
    p.setFont(g.font());
    for (int i = 0; i < 3; ++i) {
        const QRect r(0, cab.bottom() + 1 + i * h, w, h);
        // The first row wears the current-row colour, as in the sample with columns.
        PreencherRetangulo(p, r, i == 0 ? (g.FCorCorrente == clDefault ? Paleta.Halo : g.FCorCorrente) : Paleta.Superficie);
        DesenharLinhaHorizontal(p, 0, w, r.bottom(), Paleta.Separador, 1);
        p.setPen(ParaQColor(Paleta.TextoMuted));
        DesenharTexto(p, QStringLiteral("[campo]"), r.adjusted(Escalar(8), 0, 0, 0), DT_LEFT | DT_VCENTER);
    }
}

void TPintorGridC::PintarCantos()
{
    const int raio = g.RaioEfetivo();
    if (raio <= 0)
        return;
    // The frame's rounded corners seen from the viewport: the outside is the parent's background.
    const QPoint o = g.viewport()->mapTo(&g, QPoint(0, 0));
    QPainterPath fora;
    // The grid's outline is moved into viewport coordinates: if the viewport starts at (1, 1) of
    // the grid, the outline starts at (-1, -1). With the odd-even rule the rounded shape cancels
    // the rectangle, and only the four corners are filled.
    fora.addRect(QRectF(g.rect()).translated(-o));
    fora.addPath(FormaArredondada(-o.x() + 0.5, -o.y() + 0.5, g.width() - 1, g.height() - 1, raio));
    fora.setFillRule(Qt::OddEvenFill);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fundo = g.parentWidget() ? g.parentWidget()->palette().color(QPalette::Window)
                                          : ParaQColor(Paleta.Superficie);
    p.fillPath(fora, fundo);
    p.restore();
    // The border is drawn again because the corner fill may have covered part of it.
    DesenharBordaArredondada(p, QRect(-o, g.size()), raio, Paleta.Borda, 1, false);
}

void TDBGridCv2::paintEvent(QPaintEvent* e)
{
    ++FSeriePintura;
    FMotor.IniciarPassagem();
    // The destructors close the pass in reverse order even if painting throws: the QPainter ends
    // first, then FPintando drops, then the rule engine is told.
    struct Fim {
        TMotorRegrasGridC& m;
        ~Fim() { m.FimDaPassagem(); }
    } fim{FMotor};
    // While this is above zero, EstadoDosMarcados posts its recount instead of walking the rows.
    ++FPintando;
    struct Pintando {
        int& n;
        ~Pintando() { --n; }
    } pintando{FPintando};
    QPainter p(viewport());
    TPintorGridC pintor(*this, p);
    pintor.PintarTudo(viewport()->rect());
    Q_UNUSED(e);
    PintarArraste(p);
    if (!MostrandoAmostra())
        PosicionarPainelDetalhe();
}

// Draws one header into any painter without passing through paintEvent, so FPintando is not raised
// here and a dirty mark count may be settled on the spot.
void TDBGridCv2::PintarCabecalhoEm(QPainter& p, int col, const QRect& r)
{
    TPintorGridC pintor(*this, p);
    pintor.PintarCabecalho(col, r);
}

void TDBGridCv2::PintarMoldura(QPainter& p, const QRect& r)
{
    PreencherRetangulo(p, r.adjusted(1, 1, -1, -1), Paleta.Superficie);
    const int raio = RaioEfetivo();
    if (raio > 0) {
        // The corners outside the rounded frame take the parent's background, the same choice as
        // in PintarCantos, so frame and viewport meet without a visible seam.
        const QColor fundo = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                            : ParaQColor(Paleta.Superficie);
        p.fillRect(r, fundo);
        DesenharRetanguloArredondado(p, r, raio, Paleta.Superficie, Paleta.Borda, 1);
    } else {
        // Without a radius the frame is four straight lines, each one pixel inside the edge of r.
        DesenharLinhaHorizontal(p, r.left(), r.right() + 1, r.top(), Paleta.Borda, 1);
        DesenharLinhaHorizontal(p, r.left(), r.right() + 1, r.bottom(), Paleta.Borda, 1);
        DesenharLinhaVertical(p, r.left(), r.top(), r.bottom() + 1, Paleta.Borda, 1);
        DesenharLinhaVertical(p, r.right(), r.top(), r.bottom() + 1, Paleta.Borda, 1);
    }
    if (FMostrarRodape)
        PintarRodape(p);
    PintarBarrasFinas(p);
}

void TDBGridCv2::PintarAmostraEm(QPainter& p, const QRect& r)
{
    const bool antes = FModoAmostra;
    FModoAmostra = true;
    // Puts the earlier mode back on every way out and computes the layout again for it. The flag
    // has to change before LayoutChanged, both here and on entry, so that the layout matches the
    // mode.
    struct Volta {
        TDBGridCv2& g;
        bool v;
        ~Volta() { g.FModoAmostra = v; g.LayoutChanged(); }
    } volta{*this, antes};
    LayoutChanged();
    // grab renders the widget at once through its normal painting, while the sample mode is on. Of
    // r only the top left corner counts; the image keeps the grid's own size.
    const QImage img = grab().toImage();
    p.drawImage(r.topLeft(), img);
}

} // namespace mesalto::controles
