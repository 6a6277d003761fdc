/*
 * Runs the grid's columns, layout, scrolling, detail panel, row actions and keys over a dataset
 * link whose notices enter at AoMudarAtivo, DadosMudaram and AoRolar. Most changes end in
 * LayoutChanged, whose steps settle rows, column widths, fixed columns, scroll bars and the detail
 * panel in that order, since later steps read earlier results. FTopo, the first record shown, and
 * FDesloc, the sideways shift in pixels, are the scroll state that the bars mirror. Work that must
 * wait for the current call to finish goes through Postar and comes back in event.
 */
#include "controles/grid/grid.h"

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/visitante_dataset.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/grid_geometria.h"
#include "controles/grid/menu_acoes.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>

namespace mesalto::controles {

namespace {

std::function<void(TDBGridCv2*, const QString&)>& Relator()
{
    // One reporter serves all grids of the process. Being local to the function, it is built on
    // first use, so the order in which static objects start does not matter.
    static std::function<void(TDBGridCv2*, const QString&)> r = [](TDBGridCv2*, const QString& texto) {
        qWarning("%s", qPrintable(texto));
    };
    return r;
}

std::function<qint64()>& FonteTicks()
{
    // The clock is replaceable, and SeloDeBuscaVisivel measures time through it.
    static std::function<qint64()> f = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return f;
}

// The message number is added to QEvent::User here and subtracted again in event.
QEvent::Type TipoDaMensagem(TMensagemGridC m) { return QEvent::Type(QEvent::User + int(m)); }

} // namespace

void TDBGridCv2::DefinirRelatorDeErros(std::function<void(TDBGridCv2*, const QString&)> relator)
{
    // An empty function becomes one that does nothing, which is how a caller silences the reports.
    Relator() = relator ? std::move(relator) : [](TDBGridCv2*, const QString&) {};
}

void TDBGridCv2::DefinirFonteDeTicks(std::function<qint64()> fonte)
{
    // An empty source brings back the system clock, so Ticks has something to call.
    FonteTicks() = fonte ? std::move(fonte) : [] { return QDateTime::currentMSecsSinceEpoch(); };
}

qint64 TDBGridCv2::Ticks() { return FonteTicks()(); }

TDBGridCv2::TDBGridCv2(QWidget* pai) : QAbstractScrollArea(pai)
{
    FAcaoMais.Icone = icReticencias;
    FAcaoMais.Nome = QStringLiteral("...");
    FAcaoMais.Dica = QStringLiteral("Mais acoes");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FTimer1.setInterval(80);
    connect(&FTimer1, &QTimer::timeout, this, [this] { PassoEsqueleto(); });
    FTimer2.setSingleShot(true);
    // Longer than the 1500 ms that SeloDeBuscaVisivel allows, so when this repaint comes the badge
    // is already due to vanish.
    FTimer2.setInterval(1600);
    connect(&FTimer2, &QTimer::timeout, this, [this] { viewport()->update(RetanguloSeloDeBusca().adjusted(0, 0, 0, Escalar(48))); });
    FTimer3.setInterval(60);
    connect(&FTimer3, &QTimer::timeout, this, [this] { RolarDuranteArraste(); });
    // The grid's data link (TLinkGridCv2) is the library's one link.
    FLigacao.AoMudarAtivo = [this] { AoMudarAtivo(); };
    // These callbacks hold the bare grid pointer, which is why the destructor empties them.
    FLigacao.AoMudarDados = [this] { DadosMudaram(); };
    FLigacao.AoRolar = [this] { AoRolar(); };
    FLigacao.AoMudarRegistro = [this](int) { viewport()->update(); };
    resize(480, 240);
    AtualizarMargens();
}

TDBGridCv2::~TDBGridCv2()
{
    // Set first, because LayoutChanged, DadosMudaram and AvisarMudancas test it and return if
    // anything below reaches them.
    FDestruindo = true;
    DesinstalarFiltros();
    // the menu lives with the window; it must not call a grid that is gone
    delete FJanelaMenuColuna.data();
    for (const auto& c : FCaches)
        if (c)
            c->Desassinar(this);
    // A panel left as a child of the viewport would be deleted with it by Qt. It was handed in
    // from outside, so it is released instead.
    if (FPainelDetalhe && FPainelDetalhe->parentWidget() == viewport())
        FPainelDetalhe->setParent(nullptr);
    // The link is a member and outlives this body; with its callbacks emptied it cannot call into
    // a grid already half gone.
    FLigacao.AoMudarAtivo = nullptr;
    FLigacao.AoMudarDados = nullptr;
    FLigacao.AoRolar = nullptr;
    FLigacao.AoMudarRegistro = nullptr;
}

// ---- data and columns ---------------------------------------------------------

void TDBGridCv2::SetDataSource(dados::ConjuntoDados* ds) { FLigacao.DefinirConjunto(ds); }

TColunaGridCv2* TDBGridCv2::Acrescentar(const QString& campo, TTipoColunaGridCv2 tipo, int largura,
                                        const QString& titulo)
{
    ++FGeracaoColunas;
    // The columns collection (TColunasGridCv2).
    FColunas.push_back(std::make_unique<TColunaGridCv2>(this));
    TColunaGridCv2* c = FColunas.back().get();
    // With the flag up, a ColunaMudou raised by the setters skips its layout, and the single
    // LayoutChanged below covers them all. The grid owns the returned column, and the pointer dies
    // in RemoverColuna.
    FDentroDoLayout = true;
    c->SetFieldName(campo);
    c->SetTipo(tipo);
    if (largura > 0)
        c->SetWidth(largura);
    if (!titulo.isEmpty())
        c->SetTitulo(titulo);
    FDentroDoLayout = false;
    LayoutChanged();
    return c;
}

void TDBGridCv2::RemoverColuna(int i)
{
    if (i < 0 || i >= ColumnCount())
        return;
    TColunaGridCv2* c = Coluna(i);
    // Erasing destroys the column, so the pointers that may refer to it are cleared first.
    if (FColunaOrdenada == c)
        FColunaOrdenada = nullptr;
    if (FColunaDoMenu == c)
        FColunaDoMenu = nullptr;
    if (FColunaEmDesign == c)
        FColunaEmDesign = nullptr;
    ++FGeracaoColunas;
    FColunas.erase(FColunas.begin() + i);
    LayoutChanged();
}

void TDBGridCv2::ColunaMudou(TColunaGridCv2*)
{
    // The footer's totals are marked stale even while a layout is under way; only the new layout
    // is held back.
    FTotaisSujos = true;
    AgendarRodape();
    if (!FDentroDoLayout)
        LayoutChanged();
}

void TDBGridCv2::AoMudarAtivo()
{
    // Limits such as an average came from the earlier data.
    if (DataSet() && !FFiltros.isEmpty())
        FLimitesSujos = true;
    // The view returns to its origin before the layout, which would otherwise work from the scroll
    // position of the earlier data.
    FTopo = 0;
    FDesloc = 0;
    LayoutChanged();
    DadosMudaram();
}

void TDBGridCv2::AoRolar()
{
    // The top row is settled first, since the detail row is counted from FTopo.
    GarantirCorrenteVisivel();
    AtualizarLinhaDetalhe();
    viewport()->update();
}

void TDBGridCv2::DadosMudaram()
{
    // a walk of our own, or the end of a read-only visit, changes nothing to count
    if (FDestruindo || FRecalculando || DataSetEmVisita(DataSet()))
        return;
    FTotaisSujos = true;
    SujarContagemDeMarcados();
    AgendarRodape();
    AjustarAlturas();
    GarantirCorrenteVisivel();
    AtualizarLinhaDetalhe();
    // A change that arrives while the filters are being applied asks for no new pass, so applying
    // them does not call for itself again.
    if (!FAplicandoFiltros) {
        // limits such as "os maiores" follow the data, once per change
        for (const auto& f : FFiltros)
            if (f->PrecisaDeLimites())
                FLimitesSujos = true;
        PedirReafirmacao();
    }
    AvisarMudancas();
    viewport()->update();
}

// ---- properties ----------------------------------------------------------------

#define MESALTO_SETTER(Nome, T, campo, depois)                                                      \
    void TDBGridCv2::Set##Nome(T v)                                                                \
    {                                                                                              \
        if (campo == v)                                                                            \
            return;                                                                                \
        campo = v;                                                                                 \
        depois;                                                                                    \
    }

// Each use yields a setter that does nothing when the value is unchanged, and otherwise stores it
// and runs the last argument. That argument can hold several statements because the preprocessor
// splits at commas, not semicolons, and leaves commas inside parentheses alone. A bare comma there
// would break the call.
MESALTO_SETTER(BordaArredondada, bool, FBordaArredondada, update(); viewport()->update())
MESALTO_SETTER(EstiloCabecalho, TEstiloCabecalhoGridCv2, FEstiloCabecalho, viewport()->update())
MESALTO_SETTER(Zebrada, bool, FZebrada, viewport()->update())
MESALTO_SETTER(Densidade, TDensidadeGridCv2, FDensidade, LayoutChanged(); AtualizarMargens())
MESALTO_SETTER(RealcarCorrente, bool, FRealcarCorrente, viewport()->update())
MESALTO_SETTER(RealcarSobMouse, bool, FRealcarSobMouse, FLinhaQuente = -1; viewport()->update())
MESALTO_SETTER(MostrarRodape, bool, FMostrarRodape, FTotaisSujos = true; AtualizarMargens(); LayoutChanged(); update())
MESALTO_SETTER(CorCabecalho, TColor, FCorCabecalho, viewport()->update())
MESALTO_SETTER(CorTextoCabecalho, TColor, FCorTextoCabecalho, viewport()->update())
MESALTO_SETTER(CorCorrente, TColor, FCorCorrente, viewport()->update())
MESALTO_SETTER(ModoAmostra, bool, FModoAmostra,
               if (FCarregando && !MostrandoAmostra()) FTimer1.start(); else FTimer1.stop();
               LayoutChanged(); viewport()->update())
MESALTO_SETTER(ColunaEmDesign, TColunaGridCv2*, FColunaEmDesign, viewport()->update(QRect(0, 0, viewport()->width(), AlturaCabecalho())))
MESALTO_SETTER(OrdemCrescente, bool, FOrdemCrescente, viewport()->update())
MESALTO_SETTER(TextoVazio, const QString&, FTextoVazio, viewport()->update())
MESALTO_SETTER(SubtextoVazio, const QString&, FSubtextoVazio, viewport()->update())
MESALTO_SETTER(TextoAcaoVazio, const QString&, FTextoAcaoVazio, viewport()->update())
MESALTO_SETTER(TextoErro, const QString&, FTextoErro, viewport()->update())
MESALTO_SETTER(ColunaOrdenada, TColunaGridCv2*, FColunaOrdenada, viewport()->update())
#undef MESALTO_SETTER

void TDBGridCv2::SetRaioCanto(int v)
{
    if (v < 0 || v == FRaioCanto)
        return;
    FRaioCanto = v;
    update();
    viewport()->update();
}

void TDBGridCv2::SetImagens(TCacheImagensC* c)
{
    if (c == FImagens.data())
        return;
    FImagens = c;
    AssinarCache(c);
    viewport()->update();
}

void TDBGridCv2::SetPreencherLargura(bool v)
{
    if (v == FPreencherLargura)
        return;
    FPreencherLargura = v;
    if (!FCarregando)
        LayoutChanged();
}

void TDBGridCv2::SetEncolherParaCaber(bool v)
{
    if (v == FEncolherParaCaber)
        return;
    FEncolherParaCaber = v;
    if (!FCarregando)
        LayoutChanged();
}

void TDBGridCv2::SetColunasFixas(int n)
{
    if (n < 0 || n == FColunasFixas)
        return;
    FColunasFixas = n;
    LayoutChanged();
}

void TDBGridCv2::SetAlturaLinha(int n)
{
    if (n < 0 || n == FAlturaLinha)
        return;
    FAlturaLinha = n;
    LayoutChanged();
}

void TDBGridCv2::SetCarregando(bool v)
{
    if (v == FCarregando)
        return;
    FCarregando = v;
    // The animation starts over from the beginning each time loading goes on. Its timer runs only
    // while loading without the sample, so an idle grid does not keep repainting.
    FFase = 0;
    if (!v || MostrandoAmostra())
        FTimer1.stop();
    else
        FTimer1.start();
    viewport()->update();
}

void TDBGridCv2::PassoEsqueleto()
{
    // The phase stays from 0 up to but not including 1: 0.98 goes to 1.02 and then to 0.02. With a
    // step every 80 ms a full cycle takes 25 steps, or 2 seconds.
    FFase += 0.04;
    FFase -= int(FFase);
    viewport()->update(AreaDeDados());
}

QString TDBGridCv2::TextoVazioEfetivo() const
{
    return FTextoVazio.isEmpty() ? QStringLiteral("Nenhum registro") : FTextoVazio;
}

QString TDBGridCv2::TextoTentarDeNovoEfetivo() const
{
    return FTextoTentarDeNovo.isEmpty() ? QStringLiteral("Tentar de novo") : FTextoTentarDeNovo;
}

void TDBGridCv2::SetPainelDetalhe(QWidget* w)
{
    if (w == FPainelDetalhe.data())
        return;
    // The panel becomes a child of the viewport, so a widget that contains this grid would end up
    // inside itself.
    if (w && w->isAncestorOf(this))
        return;
    // The old panel is hidden while FPainelDetalhe still points to it. Null is accepted and leaves
    // the grid without a panel.
    EsconderPainelDetalhe();
    FPainelDetalhe = w;
    LayoutChanged();
}

void TDBGridCv2::SetMostrarDetalhe(bool v)
{
    if (v == FMostrarDetalhe)
        return;
    FMostrarDetalhe = v;
    if (!v)
        EsconderPainelDetalhe();
    LayoutChanged();
}

void TDBGridCv2::SetAlturaDetalhe(int v)
{
    if (v < 0 || v == FAlturaDetalhe)
        return;
    FAlturaDetalhe = v;
    LayoutChanged();
}

void TDBGridCv2::DefinirBusca(const QString& texto, bool achou)
{
    FBusca = texto;
    FBuscaAchou = achou;
    // The time of the last search starts the badge's life; repainting is left to
    // MostrarSeloDeBusca.
    FTickBusca = Ticks();
}

void TDBGridCv2::MostrarSeloDeBusca()
{
    const QRect a = AreaDeDados();
    viewport()->update(QRect(a.left(), a.top(), a.width(), Escalar(48)));
    FTimer2.start();
}

bool TDBGridCv2::SeloDeBuscaVisivel() const
{
    return !FBusca.isEmpty() && qint32(Ticks() - FTickBusca) <= 1500;
}

// ---- geometry ------------------------------------------------------------------

int TDBGridCv2::AlturaDaFonte() const
{
    return QFontMetrics(font()).height();
}

bool TDBGridCv2::TemSubitensVisiveis() const
{
    return std::any_of(FColunas.begin(), FColunas.end(),
                       [](const auto& c) { return c->Visible() && c->TemSubitem(); });
}

int TDBGridCv2::AlturaLinhaEfetiva() const
{
    // Only text columns without a subitem can raise the line count here; the lines of subitems are
    // added by AlturaExtraDosSubitens.
    int maxLinhas = 1;
    for (const auto& c : FColunas)
        if (c->Visible() && c->Tipo() == tcTexto && !c->TemSubitem())
            maxLinhas = std::max(maxLinhas, c->Linhas());
    return CalcularAlturaLinha(FDensidade == dnCompacta, TemSubitensVisiveis(), maxLinhas, AlturaDaFonte(),
                               FAlturaLinha) +
           AlturaExtraDosSubitens();
}

int TDBGridCv2::AlturaExtraDosSubitens() const
{
    int linhas = 1;
    for (const auto& c : FColunas)
        if (c->Visible() && c->TemSubitem() && c->Subitem()->Tipo() == tcTexto)
            linhas = std::max(linhas, c->Subitem()->Linhas());
    if (linhas < 2)
        return 0;
    QFont f = font();
    f.setPointSize(Paleta.TamanhoMiudo);
    // Only lines past the first are added: a subitem of 3 lines at 14 each adds 28. They are
    // measured in the small font, not the grid's.
    return (linhas - 1) * AlturaDaLinha(f);
}

int TDBGridCv2::AlturaCabecalho() const { return Escalar(FDensidade == dnCompacta ? 26 : 32); }
int TDBGridCv2::AlturaRodape() const { return Escalar(FDensidade == dnCompacta ? 26 : 30); }
int TDBGridCv2::RaioEfetivo() const { return FBordaArredondada ? Escalar(std::max(0, FRaioCanto)) : 0; }

TColor TDBGridCv2::CorFundoCabecalho() const
{
    // A colour set by the caller wins over the header style.
    if (FCorCabecalho != clDefault)
        return FCorCabecalho;
    switch (FEstiloCabecalho) {
    case ecFlat: return Paleta.Superficie;
    case ecAcento: return Paleta.Acento;
    default: return Paleta.SuperficieArea;
    }
}

TColor TDBGridCv2::CorTextoCabecalhoEfetiva(const TColunaGridCv2* c) const
{
    if (FCorTextoCabecalho != clDefault)
        return FCorTextoCabecalho;
    if (FEstiloCabecalho == ecAcento)
        return Paleta.Superficie;
    // In the flat style the sorted column stands out by its text colour; a null column gets the
    // ordinary colour.
    if (FEstiloCabecalho == ecFlat && c && c == FColunaOrdenada)
        return Paleta.Acento;
    return Paleta.TextoMuted;
}

int TDBGridCv2::LarguraDasColunas() const
{
    int s = 0;
    for (const auto& c : FColunas)
        if (c->Visible())
            s += c->Width();
    return s;
}

int TDBGridCv2::LarguraDisponivel() const { return viewport()->width(); }

bool TDBGridCv2::MostrandoAmostra() const { return FModoAmostra && !FLigacao.Ativa(); }

bool TDBGridCv2::MostrandoVazio() const
{
    // Loading and sample rows take the place of the empty state, so they are ruled out before the
    // dataset is looked at.
    if (FCarregando || MostrandoAmostra())
        return false;
    const dados::ConjuntoDados* ds = DataSet();
    return !ds || ds->RecordCount() == 0;
}

int TDBGridCv2::PrimeiraColunaVisivel() const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (Coluna(i)->Visible())
            return i;
    return -1;
}

QRect TDBGridCv2::AreaDeDados() const
{
    const QRect r = viewport()->rect();
    // The header is drawn inside the viewport, so data starts below it. A viewport shorter than
    // the header gives height 0, not a negative one.
    return QRect(r.left(), AlturaCabecalho(), r.width(), std::max(0, r.height() - AlturaCabecalho()));
}

int TDBGridCv2::RegistroCorrente() const
{
    const dados::ConjuntoDados* ds = DataSet();
    // RecNo counts from 1 and the grid from 0: record 1 gives 0. Without a dataset the answer is
    // -1.
    return ds ? ds->RecNo() - 1 : -1;
}

int TDBGridCv2::XDaColuna(int col) const
{
    // The -1 for a hidden column is not a unique mark, because a visible column scrolled to the
    // left also has a negative x. Callers must test visibility as well.
    if (col < 0 || col >= ColumnCount() || !Coluna(col)->Visible())
        return -1;
    int x = 0;
    for (int i = 0; i < col; ++i) {
        // The shift is taken off once, on reaching the first column that scrolls. With one fixed
        // column of 50, then 100 and 80, and a shift of 30, the third column starts at 50 - 30 +
        // 100 = 120.
        if (i == FFixasEfetivas)
            x -= FDesloc;
        if (Coluna(i)->Visible())
            x += Coluna(i)->Width();
    }
    // The loop stops before the asked column, so the first scrolling one gets its shift here: 50 -
    // 30 = 20 in the same example.
    if (col >= FFixasEfetivas && FFixasEfetivas == col)
        x -= FDesloc;
    return x;
}

void TDBGridCv2::SetDeslocamentoHorizontal(int x)
{
    horizontalScrollBar()->setValue(x);
    // Held to the bar's range, so the arrow keys may ask for values below 0 or past the end.
    FDesloc = std::clamp(x, 0, std::max(0, horizontalScrollBar()->maximum()));
    viewport()->update();
}

int TDBGridCv2::TopoDaLinha(int linha) const
{
    // The row is counted from FTopo, not from the first record. The panel hangs below its own row,
    // so only later rows move down. With a header of 32, rows of 28 and a panel of 100 on row 1,
    // row 1 starts at 60 and row 2 at 188.
    int y = AlturaCabecalho() + linha * AlturaLinhaEfetiva();
    if (FLinhaDetalhe >= 0 && FLinhaDetalhe < linha)
        y += Escalar(FAlturaDetalhe);
    return y;
}

int TDBGridCv2::AlturaDaLinhaVisivel(int linha) const
{
    return AlturaLinhaEfetiva() + (linha == FLinhaDetalhe ? Escalar(FAlturaDetalhe) : 0);
}

QRect TDBGridCv2::RetanguloCelula(int col, int linha) const
{
    const int x = XDaColuna(col);
    // A negative x alone may be a column partly scrolled away, which still has a rectangle.
    if (x < 0 && (col < 0 || col >= ColumnCount() || !Coluna(col)->Visible()))
        return {};
    // A negative row asks for the header cell. The row that carries the detail panel returns a
    // rectangle that includes the panel's height.
    const QRect r = linha < 0 ? QRect(x, 0, Coluna(col)->Width(), AlturaCabecalho())
                              : QRect(x, TopoDaLinha(linha), Coluna(col)->Width(), AlturaDaLinhaVisivel(linha));
    if (linha >= FLinhasVisiveis && linha >= 0 && !MostrandoAmostra())
        return {};
    if (!r.intersects(viewport()->rect()))
        return {};
    return r;
}

int TDBGridCv2::SobraDaAltura() const
{
    const int h = AlturaLinhaEfetiva();
    if (h <= 0)
        return 0;
    const int resto = viewport()->height() - AlturaCabecalho();
    // With a height of 300, a header of 32 and rows of 28, 268 pixels hold 9 whole rows and 16 are
    // left over.
    return resto > 0 ? resto % h : 0;
}

int TDBGridCv2::LarguraMinimaDaColuna(const TColunaGridCv2* c) const
{
    QFont f = font();
    f.setBold(true);
    const int w = std::max(LarguraDoTexto(f, c->Titulo()) + Escalar(28), Escalar(24));
    // The minimum does not exceed the present width, so a column already narrower than its title
    // is not given a larger one.
    return std::min(w, c->Width());
}

int TDBGridCv2::LinhaNoPonto(int y) const
{
    // Answers -1 for the header and -2 below the last row; callers test for 0 or more before
    // adding FTopo.
    if (y < AlturaCabecalho())
        return -1;
    // A search and not a division, because the row with the detail panel is taller than the
    // others.
    for (int l = 0; l < FLinhasVisiveis; ++l)
        if (y >= TopoDaLinha(l) && y < TopoDaLinha(l) + AlturaDaLinhaVisivel(l))
            return l;
    return -2;
}

int TDBGridCv2::ColunaNoPonto(int x) const
{
    int larguraFixa = 0;
    for (int i = 0; i < FFixasEfetivas; ++i)
        if (Coluna(i)->Visible())
            larguraFixa += Coluna(i)->Width();
    for (int i = 0; i < ColumnCount(); ++i) {
        const int cx = XDaColuna(i);
        if (cx < 0 && !Coluna(i)->Visible())
            continue;
        // Scrolling columns pass beneath the fixed ones, so a point over the fixed strip must not
        // match a column hidden under it.
        if (i >= FFixasEfetivas && x < larguraFixa)
            continue;
        if (x >= cx && x < cx + Coluna(i)->Width())
            return i;
    }
    return -1;
}

// ---- layout pipeline --------------------------------------------------------

void TDBGridCv2::LayoutChanged()
{
    // A request made during a layout is dropped, not queued. Code that raises the flag itself, as
    // Acrescentar does, must call this after lowering it.
    if (FDentroDoLayout || FDestruindo)
        return;
    FDentroDoLayout = true;
    AposLayout();
    FDentroDoLayout = false;
    viewport()->update();
}

TColunaGridCv2* TDBGridCv2::ColunaDaOrdem() const
{
    // A sort column already set is kept. Otherwise the first index field picks it: "NOME,DATA
    // DESC" is cut at the blank to "NOME,DATA" and then at the comma to "NOME".
    if (FColunaOrdenada || !DataSet() || DataSet()->IndexFieldNames().isEmpty())
        return FColunaOrdenada;
    const QString campo = DataSet()->IndexFieldNames().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 0, 0);
    for (const auto& c : FColunas)
        if (c->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TDBGridCv2::AposLayout()
{
    FColunaOrdenada = ColunaDaOrdem();
    for (const auto& c : FColunas)
        if (c->Visible() && c->Width() > 0)
            c->GuardarLargura(c->Width());
    AjustarAlturas();
    if (FPreencherLargura)
        DistribuirLargura();
    // Must come before the bars, which split the widths into fixed and scrolling by the count
    // found here.
    AplicarColunasFixas();
    AtualizarBarras();
    AtualizarLinhaDetalhe();
    // with thin bars and fill-width the bottom gutter comes and goes with the overflow
    if (FBarrasFinas && FPreencherLargura)
        Postar(mgBarras);
    AvisarMudancas();
}

void TDBGridCv2::AjustarAlturas()
{
    // The flag also tells AtualizarLinhaDetalhe not to call back in here.
    if (FDestruindo || FDentroDeAlturas)
        return;
    FDentroDeAlturas = true;
    EscopoFatorCorrente escopo(this, FFatorJanela);
    const int h = AlturaLinhaEfetiva();
    const dados::ConjuntoDados* ds = DataSet();
    const int registros = ds ? ds->RecordCount() : 0;
    const int area = AreaDeDados().height() - (FLinhaDetalhe >= 0 ? Escalar(FAlturaDetalhe) : 0);
    // Counts whole rows, and at least one, so even a tiny view can scroll through the records.
    const int inteiras = h > 0 ? std::max(1, area / h) : 1;
    // With 9 whole rows and 100 records the top can go no further than 91, which keeps the last
    // page full. When records vanish the top is pulled back here.
    FTopo = std::clamp(FTopo, 0, std::max(0, registros - inteiras));
    // The cap keeps rows past the last record out of the count that hit tests and cell rectangles
    // use.
    FLinhasVisiveis = std::min(LinhasDaVista(area, h, FTopo, registros), std::max(0, registros - FTopo));
    FDentroDeAlturas = false;
    AtualizarBarras();
}

void TDBGridCv2::DistribuirLargura()
{
    // A grid not on screen has no width of its own yet: filling then would give
    // the first columns declared the whole default width.
    if (FColunas.empty() || !isVisible())
        return;
    FEncolhidas = false;
    // From the widths set, not the ones an earlier fill left: other columns
    // shown, or a narrower grid, take the extra back.
    QVector<int> larguras, minimos;
    QVector<bool> elasticas;
    QVector<TColunaGridCv2*> visiveis;
    int soma = 0;
    // The lists run in parallel over visible columns only, so an index into them is not a column
    // index.
    for (const auto& c : FColunas)
        if (c->Visible()) {
            visiveis << c.get();
            larguras << c->LarguraDefinida();
            elasticas << c->Elastica();
            minimos << LarguraMinimaDaColuna(c.get());
            soma += larguras.last();
        }
    const int d = LarguraDisponivel() - soma;
    QVector<int> novas = larguras;
    // Too narrow shrinks the columns when that is allowed; otherwise they go back to the widths
    // set and the grid scrolls. Columns of 100 and 200 in a view of 360 have 60 to share out.
    if (d < 0 && FEncolherParaCaber) {
        novas = LargurasEncolhidas(larguras, minimos, LarguraDisponivel());
        FEncolhidas = true;
    } else if (d > 0) {
        novas = LargurasPreenchidas(larguras, elasticas, LarguraDisponivel());
    }
    for (int i = 0; i < visiveis.size(); ++i)
        if (visiveis[i]->Width() != novas[i])
            visiveis[i]->AjustarNoLayout(novas[i]);
}

void TDBGridCv2::AplicarColunasFixas()
{
    int n = 0;
    if (FColunasFixas > 0 && !FColunas.empty() && !MostrandoAmostra()) {
        QVector<bool> vis;
        for (const auto& c : FColunas)
            vis << c->Visible();
        n = QuantasColunasFixas(vis, FColunasFixas);
    }
    FFixasEfetivas = n;
}

void TDBGridCv2::AtualizarMargens()
{
    const int w = LarguraDaBarraFina();
    FReservaHorizontal = BarraHorizontalReservada();
    // The 1 on each side leaves room for the frame; the thin bars and the footer take their space
    // outside the viewport. The reservation is remembered so that mgBarras can tell whether it
    // still holds.
    setViewportMargins(1, 1, 1 + w, 1 + (FMostrarRodape ? AlturaRodape() : 0) + (FReservaHorizontal ? w : 0));
}

void TDBGridCv2::AtualizarBarras()
{
    const dados::ConjuntoDados* ds = DataSet();
    const int registros = ds ? ds->RecordCount() : 0;
    const int h = std::max(1, AlturaLinhaEfetiva());
    const int inteiras = std::max(1, AreaDeDados().height() / h);
    QScrollBar* v = verticalScrollBar();
    QScrollBar* hb = horizontalScrollBar();
    const int maximoVAntes = v->maximum(), maximoHAntes = hb->maximum();
    {
        const QSignalBlocker b1(v);
        v->setRange(0, std::max(0, registros - inteiras));
        v->setPageStep(inteiras);
        v->setValue(FTopo);
    }
    int larguraFixa = 0, rolavel = 0;
    // Fixed columns take room from the view but do not scroll, so the two widths are summed apart.
    for (int i = 0; i < ColumnCount(); ++i)
        if (Coluna(i)->Visible())
            (i < FFixasEfetivas ? larguraFixa : rolavel) += Coluna(i)->Width();
    // With a view of 300, 50 fixed and 400 scrolling, 250 are left for the scrolling part and the
    // bar runs to 150.
    const int maximo = std::max(0, rolavel - (viewport()->width() - larguraFixa));
    {
        const QSignalBlocker b2(hb);
        hb->setRange(0, maximo);
        hb->setPageStep(std::max(1, viewport()->width() - larguraFixa));
        // When columns narrow or the view widens, the old shift could lie past the end.
        FDesloc = std::min(FDesloc, maximo);
        hb->setValue(FDesloc);
    }
    // The blockers keep the values from scrolling back into the grid, but the
    // scroll area shows or hides a system bar only when told its range changed.
    if (v->maximum() != maximoVAntes)
        emit v->rangeChanged(v->minimum(), v->maximum());
    if (hb->maximum() != maximoHAntes)
        emit hb->rangeChanged(hb->minimum(), hb->maximum());
}

void TDBGridCv2::SetTopo(int topo)
{
    // Only the lower end is checked here; AjustarAlturas holds the top to the last full page.
    FTopo = std::max(0, topo);
    AjustarAlturas();
    AtualizarLinhaDetalhe();
    AvisarMudancas();
    viewport()->update();
}

void TDBGridCv2::GarantirCorrenteVisivel()
{
    const int cur = RegistroCorrente();
    if (cur < 0)
        return;
    const int h = std::max(1, AlturaLinhaEfetiva());
    // Room for the panel is set aside whenever details are on, because the current record is the
    // one that carries it.
    const int inteiras = std::max(1, (AreaDeDados().height() - (FMostrarDetalhe ? Escalar(FAlturaDetalhe) : 0)) / h);
    // The view moves as little as it can. With 9 whole rows, top 0 and record 12 current, the top
    // becomes 4 and record 12 is the last whole row.
    if (cur < FTopo)
        FTopo = cur;
    else if (cur >= FTopo + inteiras)
        FTopo = cur - inteiras + 1;
    AjustarAlturas();
}

void TDBGridCv2::RolarPaginas(int paginas)
{
    dados::ConjuntoDados* ds = DataSet();
    if (!ds)
        return;
    const int pagina = std::max(1, FLinhasVisiveis);
    const int alvo = std::clamp(ds->RecNo() - 1 + paginas * pagina, 0, std::max(0, ds->RecordCount() - 1));
    // The top moves by the same number of rows as the record, so the current row keeps its place
    // on screen where the ends allow. It is set before SetRecNo, so a scroll notice raised by that
    // call already finds the new top.
    FTopo = std::max(0, FTopo + paginas * pagina);
    ds->SetRecNo(alvo + 1);
    GarantirCorrenteVisivel();
    AvisarMudancas();
    viewport()->update();
}

void TDBGridCv2::scrollContentsBy(int, int)
{
    // The pixel deltas are ignored because the vertical bar counts records. The position is read
    // from the bars, and the current record does not move.
    const int v = verticalScrollBar()->value();
    const int hx = horizontalScrollBar()->value();
    const bool vertical = v != FTopo;
    FTopo = v;
    FDesloc = hx;
    // Moving sideways leaves the rows as they were.
    if (vertical)
        AjustarAlturas();
    AtualizarLinhaDetalhe();
    AvisarMudancas();
    viewport()->update();
}

void TDBGridCv2::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    LayoutChanged();
    PosicionarPainelDetalhe();
}

void TDBGridCv2::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    // the columns fill the width the grid has now that it is on screen
    if (FPreencherLargura)
        LayoutChanged();
}

// ---- listeners and posted messages --------------------------------------------

void TDBGridCv2::AssinarMudancas(void* dono, std::function<void(TDBGridCv2*)> ouvinte)
{
    // One listener per owner: a second subscription is ignored and does not replace the first.
    for (const auto& o : FOuvintes)
        if (o.Dono == dono)
            return;
    FOuvintes.push_back({dono, std::move(ouvinte)});
}

void TDBGridCv2::DesassinarMudancas(void* dono)
{
    auto it = std::find_if(FOuvintes.begin(), FOuvintes.end(), [dono](const TOuvinteC& o) { return o.Dono == dono; });
    if (it != FOuvintes.end())
        FOuvintes.erase(it);
}

void TDBGridCv2::AvisarMudancas()
{
    if (FDestruindo)
        return;
    // Walks a copy, so a listener may subscribe or unsubscribe while being told. One removed
    // during the round is still called in that round.
    const auto copia = FOuvintes;
    for (const auto& o : copia)
        if (o.Aviso)
            o.Aviso(this);
}

void TDBGridCv2::Postar(TMensagemGridC m)
{
    // Message numbers start at 151, so 151 uses slot 0 and 156 slot 5. A new message outside that
    // range needs the array and the test in event extended.
    const int i = int(m) - 151;
    // Repeated requests collapse into one: ten calls before the event loop runs leave a single
    // event.
    if (FPendentes[i])
        return;
    FPendentes[i] = true;
    // Qt owns the posted event and discards it if the grid is destroyed first.
    QCoreApplication::postEvent(this, new QEvent(TipoDaMensagem(m)));
}

bool TDBGridCv2::Pendente(TMensagemGridC m) const { return FPendentes[int(m) - 151]; }

void TDBGridCv2::TratarMensagem(TMensagemGridC m)
{
    switch (m) {
    case mgRodape: CMAtualizarRodape(); break;
    case mgFiltros: ReafirmarFiltros(); break;
    case mgBarras:
        // Checked again on delivery, since the need for the bar may have changed after the message
        // was posted.
        if (!FDestruindo && BarraHorizontalReservada() != FReservaHorizontal) {
            AtualizarMargens();
            LayoutChanged();
            update();
        }
        break;
    case mgMenuColuna:
        // The index was stored when the message was posted, and columns may have been removed
        // since.
        if (FColunaMenuPostada >= 0 && FColunaMenuPostada < ColumnCount())
            AbrirMenuDaColuna(Coluna(FColunaMenuPostada));
        break;
    case mgMarcados:
        if (FMarcadosNaVistaSujo && !FDestruindo) {
            ContarMarcadosNaVista();
            // The count can end with the mark still set; the header is then left unpainted.
            if (!FMarcadosNaVistaSujo)
                viewport()->update(0, 0, viewport()->width(), AlturaCabecalho());
        }
        break;
    case mgErroDePintura: {
        const QString texto = QStringLiteral("Erro ao pintar a grade %1: %2").arg(Name(), FErroDePintura);
        if (Relator())
            Relator()(this, texto);
        break;
    }
    default:
        // footer, marks, thin bars, filters and the column menu belong to the
        // grid's later layers; their messages are accepted and dropped here
        break;
    }
}

bool TDBGridCv2::event(QEvent* e)
{
    const double fatorAntes = FFatorJanela;
    if (TratarMensagemFator(this, e, FFatorJanela)) {
        // the footer's band and the bars are reserved in scaled pixels: a
        // new factor reserves them again
        if (e->type() == WM_DEFINIRFATORJANELA && FFatorJanela != fatorAntes && !FDestruindo) {
            EscopoFatorCorrente escopo(this, FFatorJanela);
            AtualizarMargens();
            LayoutChanged();
        }
        return true;
    }
    const int t = int(e->type()) - int(QEvent::User);
    if (t >= 151 && t <= 156) {
        // Cleared before the work, so the handler can post the same message again without its
        // request being swallowed.
        FPendentes[t - 151] = false;
        TratarMensagem(TMensagemGridC(t));
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::MouseButtonRelease) {
        EscopoFatorCorrente escopo(this, FFatorJanela);
        // The gutter gets the first look at the mouse, and what it declines goes on to the scroll
        // area.
        if (TratarMouseNaCalha(e))
            return true;
    }
    // This paints the grid's own surface, the frame and the reserved margins; the viewport
    // receives its own paint event.
    if (e->type() == QEvent::Paint) {
        EscopoFatorCorrente escopo(this, FFatorJanela);
        QPainter p(this);
        PintarMoldura(p, rect());
        return true;
    }
    EscopoFatorCorrente escopo(this, FFatorJanela);
    return QAbstractScrollArea::event(e);
}

bool TDBGridCv2::viewportEvent(QEvent* e)
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int linha = LinhaNoPonto(h->pos().y());
        const int col = ColunaNoPonto(h->pos().x());
        QString dica;
        // The filter arrow wins over the cell. For a cell, a button's hint comes before the cell's
        // full text.
        if (const int seta = SetaEm(h->pos()); seta >= 0) {
            dica = ColunaFiltrada(Coluna(seta)) ? DescricaoDoFiltro(Coluna(seta)) : QStringLiteral("Filtrar e ordenar");
        } else if (linha >= 0 && col >= 0 && DataSet()) {
            QRect cel = RetanguloCelula(col, linha);
            // The rectangle is cut back to the plain row, since on the detail row it also covers
            // the panel.
            cel.setHeight(AlturaLinhaEfetiva());
            const int acao = AcaoEm(col, FTopo + linha, h->pos().x(), cel);
            if (acao >= 0)
                dica = Coluna(col)->Acoes()[acao].Dica;
            else if (acao == kAcaoMais)
                dica = FAcaoMais.Dica;
            else
                dica = TextoDaDicaDaCelula(col, FTopo + linha, cel);
        }
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), dica, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// ---- painting errors and caches ---------------------------------------------

void TDBGridCv2::RegistrarErroDePintura(const QString& classe, const QString& mensagem, QPainter* p,
                                        const QRect& celula)
{
    if (p) {
        // Clearing the cell may itself fail, and an exception must not leave the code that is
        // already dealing with one.
        try {
            p->fillRect(celula, ParaQColor(Paleta.Superficie));
        } catch (...) {
        }
    }
    FErroDePintura = classe + QStringLiteral(": ") + mensagem;
    // Only the first error posts a report while the flag is set; later ones just replace the text.
    // The report reads the text on delivery, so it carries the latest one, and posting keeps the
    // reporter from running in the middle of a paint.
    if (!FErroDePinturaAvisado) {
        FErroDePinturaAvisado = true;
        Postar(mgErroDePintura);
    }
}

void TDBGridCv2::AssinarCache(TCacheImagensC* c)
{
    if (!c)
        return;
    // A cache already in the list is not subscribed twice, which would repaint more than once per
    // notice.
    for (const auto& k : FCaches)
        if (k == c)
            return;
    // The callback holds a guarded pointer, so a notice that comes after the grid is gone does
    // nothing.
    QPointer<TDBGridCv2> eu(this);
    c->Assinar(this, [eu](QObject*) {
        if (eu)
            eu->viewport()->update();
    });
    FCaches << c;
}

// ---- detail row ---------------------------------------------------------------

void TDBGridCv2::AtualizarLinhaDetalhe()
{
    EscopoFatorCorrente escopo(this, FFatorJanela);
    int alvo = -1;
    const int cur = RegistroCorrente();
    // The panel belongs to the current record and only while that record is in view; otherwise the
    // target stays -1. The row is kept relative to FTopo, so this must run after the top changes.
    if (FMostrarDetalhe && FAlturaDetalhe > 0 && FLigacao.Ativa() && !MostrandoAmostra() && cur >= FTopo &&
        cur < FTopo + std::max(1, FLinhasVisiveis))
        alvo = cur - FTopo;
    if (alvo != FLinhaDetalhe) {
        FLinhaDetalhe = alvo;
        // Showing or removing the panel changes how many rows fit. When the call comes from inside
        // AjustarAlturas, that calculation is already running.
        if (!FDentroDeAlturas)
            AjustarAlturas();
        viewport()->update();
    }
    PosicionarPainelDetalhe();
}

QRect TDBGridCv2::RetanguloDetalhe() const
{
    if (FLinhaDetalhe < 0 || FLinhaDetalhe >= std::max(1, FLinhasVisiveis))
        return {};
    const int primeira = PrimeiraColunaVisivel();
    if (primeira < 0)
        return {};
    const int x = XDaColuna(primeira);
    // With no fixed columns, a sideways scroll would push the panel's left edge out of view, so it
    // is not shown.
    if (primeira >= FFixasEfetivas && FDesloc > 0)
        return {};
    const int topoLinha = TopoDaLinha(FLinhaDetalhe);
    int baixo = topoLinha + AlturaDaLinhaVisivel(FLinhaDetalhe);
    // The panel takes the lower part of the tall row and does not rise over the row's own cells.
    const int topo = std::max(baixo - Escalar(FAlturaDetalhe), topoLinha + AlturaLinhaEfetiva());
    baixo = std::min(baixo, viewport()->height());
    if (topo >= baixo)
        return {};
    // A QRect built from two corners includes both, hence the 1 taken from right and bottom.
    return QRect(QPoint(x, topo), QPoint(viewport()->width() - 1, baixo - 1));
}

void TDBGridCv2::PosicionarPainelDetalhe()
{
    if (!FPainelDetalhe || FDestruindo)
        return;
    const QRect r = RetanguloDetalhe();
    if (r.isEmpty() || !FMostrarDetalhe) {
        EsconderPainelDetalhe();
        return;
    }
    // Qt leaves a widget hidden after setParent, so the show below is also what brings back a
    // panel just moved here.
    if (FPainelDetalhe->parentWidget() != viewport())
        FPainelDetalhe->setParent(viewport());
    if (FPainelDetalhe->geometry() != r)
        FPainelDetalhe->setGeometry(r);
    if (FPainelDetalhe->isHidden())
        FPainelDetalhe->show();
    FPainelDetalhe->raise();
}

void TDBGridCv2::EsconderPainelDetalhe()
{
    // A panel that has since been given another parent is no longer the grid's to hide.
    if (!FPainelDetalhe || FPainelDetalhe->parentWidget() != viewport())
        return;
    if (FPainelDetalhe->isVisible()) {
        QWidget* foco = QApplication::focusWidget();
        // If the focus sits inside the panel the grid takes it before hiding, so the keyboard does
        // not jump to some other control.
        if (foco && FPainelDetalhe->isAncestorOf(foco) && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::OtherFocusReason);
    }
    FPainelDetalhe->hide();
}

// ---- rules and actions --------------------------------------------------------

void TDBGridCv2::AplicarRegrasNaCelula(int col, int registro, TEstiloCelulaGridCv2& estilo)
{
    const dados::ConjuntoDados* ds = DataSet();
    if (!ds || FColunas.empty())
        return;
    QList<TColunaDeRegrasC> colunas;
    colunas.reserve(int(FColunas.size()));
    // Hidden columns are listed too, so that col means the same position here as in FColunas.
    for (const auto& c : FColunas)
        colunas << c->ParaRegras();
    FMotor.AplicarRegrasNaCelula(colunas, col, ds, registro, estilo);
}

QList<int> TDBGridCv2::AcoesDaLinha(int col, int registro) const
{
    if (col < 0 || col >= ColumnCount())
        return {};
    const TColunaGridCv2* c = Coluna(col);
    // The numbers returned are positions in the column's own list of actions, which the button and
    // menu code uses to look them up.
    return controles::AcoesDaLinha(c->Acoes(), c->Regras(), DataSet(), registro, c->FieldName());
}

QList<int> TDBGridCv2::BotoesDaLinha(int col, int registro) const
{
    if (col < 0 || col >= ColumnCount())
        return {};
    return BotoesMostrados(AcoesDaLinha(col, registro), Coluna(col)->MaximoDeBotoes());
}

QList<QRect> TDBGridCv2::RetangulosDasAcoes(int col, int registro, const QRect& celula) const
{
    if (col < 0 || col >= ColumnCount())
        return {};
    const TColunaGridCv2* c = Coluna(col);
    const QList<int> mostrados = BotoesDaLinha(col, registro);
    return RetangulosDosBotoes(c->Acoes(), mostrados, celula, c->AlinhamentoEfetivo(), font());
}

int TDBGridCv2::AcaoEm(int col, int registro, int x, const QRect& celula) const
{
    if (col < 0 || col >= ColumnCount() || Coluna(col)->Tipo() != tcAcoes)
        return -1;
    const QList<int> mostrados = BotoesDaLinha(col, registro);
    return controles::AcaoEm(mostrados, RetangulosDasAcoes(col, registro, celula), x);
}

TMenuAcoesC* TDBGridCv2::MenuDasAcoes()
{
    // Created on first use as a child of the grid, so Qt deletes it along with the grid.
    if (!FMenuAcoes) {
        FMenuAcoes = new TMenuAcoesC(this);
        FMenuAcoes->OnAcao = [this](TMenuAcoesC*, const QString& chave, int) { AcaoDoMenuEscolhida(chave); };
    }
    return FMenuAcoes;
}

void TDBGridCv2::AbrirMenuDeMais(int col, int registro, const QRect& celula)
{
    if (col < 0 || col >= ColumnCount())
        return;
    TColunaGridCv2* c = Coluna(col);
    const QList<int> acoes = AcoesDaLinha(col, registro);
    const QList<int> mostrados = BotoesMostrados(acoes, c->MaximoDeBotoes());
    // The menu opens only when the last button shown is the one for the remaining actions.
    if (mostrados.isEmpty() || mostrados.last() != kAcaoMais)
        return;
    TMenuAcoesC* menu = MenuDasAcoes();
    menu->Acoes().clear();
    // Actions past the button limit go to the menu, keyed by their position in the column's list
    // and not in the menu. With a limit of 2 and actions 0, 1, 4 and 5, the menu gets the keys "4"
    // and "5".
    for (int k = c->MaximoDeBotoes(); k < acoes.size(); ++k) {
        const TAcaoGridCv2& a = c->Acoes()[acoes[k]];
        menu->Acrescentar(a.Legenda(), a.Icone, QString::number(acoes[k])).Destrutiva = a.Destrutiva();
    }
    FColunaDoMenu = c;
    const QList<QRect> rs = RetangulosDasAcoes(col, registro, celula);
    const QRect mais = rs.isEmpty() ? celula : rs.last();
    // Opens just under the button, or under the cell when no button rectangle was found.
    menu->MostrarEm(this, viewport()->mapToGlobal(QPoint(mais.left(), mais.bottom() + 1 + Escalar(2))));
}

void TDBGridCv2::AcaoDoMenuEscolhida(const QString& chave)
{
    if (chave == QStringLiteral("copiar")) {
        FColunaDoMenu = nullptr;
        CopiarParaClipboard();
        return;
    }
    TColunaGridCv2* c = FColunaDoMenu;
    // Cleared before the action runs, so a handler that opens the menu again does not have its
    // column wiped afterwards.
    FColunaDoMenu = nullptr;
    bool ok = false;
    int i = chave.toInt(&ok);
    if (!ok)
        i = -1;
    // The column may have been removed while the menu was open, which nulls the pointer, and the
    // list of actions may have become shorter.
    if (!c || i < 0 || i >= c->Acoes().Count())
        return;
    DispararAcao(c, &c->Acoes()[i]);
}

void TDBGridCv2::DispararAcao(TColunaGridCv2* c, TAcaoGridCv2* a)
{
    // The action's own handler runs before the grid's.
    if (a->OnClick)
        a->OnClick(a);
    if (OnAcao)
        OnAcao(this, c, a);
}

void TDBGridCv2::MarcarAcaoQuente(int linha, int col, int indice)
{
    // Mouse moves come often, so the grid repaints only when the highlighted button really
    // changes.
    if (linha == FAcaoQuenteLinha && col == FAcaoQuenteCol && indice == FAcaoQuenteIndice)
        return;
    FAcaoQuenteLinha = linha;
    FAcaoQuenteCol = col;
    FAcaoQuenteIndice = indice;
    viewport()->update();
}

QString TDBGridCv2::TextoDaDicaDaCelula(int col, int registro, const QRect& celula) const
{
    if (col < 0 || col >= ColumnCount())
        return {};
    TColunaGridCv2* c = Coluna(col);
    if (!c->Field())
        return {};
    QString principal, segundo;
    if (c->Tipo() == tcLookup)
        principal = c->TextoDaLista(c->TextoPrincipal(registro).trimmed());
    else {
        principal = c->TextoPrincipal(registro);
        segundo = c->TextoSecundario(registro);
    }
    // Text has 8 of padding on each side: a cell of 100 at normal scale leaves 84.
    const int sala = celula.width() - 2 * Escalar(8);
    QFont f = c->Fonte ? *c->Fonte : font();
    f.setBold(c->Negrito());
    bool naoCabe = LarguraDoTexto(f, principal) > sala;
    // Wrapped text is judged by height instead of width, and only when there is no second text
    // sharing the cell.
    if (segundo.isEmpty() && c->Linhas() > 1)
        naoCabe = MedirTextoQuebrado(f, principal, sala, 0).Altura > celula.height() - Escalar(4);
    if (!segundo.isEmpty()) {
        QFont fs = font();
        fs.setPointSize(Paleta.TamanhoMiudo);
        fs.setBold(c->Subitem()->Negrito());
        const int linhas = c->Subitem()->Tipo() == tcTexto ? c->Subitem()->Linhas() : 1;
        // The hint is needed when either text is cut: a subitem of several lines is compared by
        // lines, one of a single line by width.
        naoCabe = naoCabe || (linhas > 1 ? MedirTextoQuebrado(fs, segundo, sala, 0).Linhas > linhas
                                         : LarguraDoTexto(fs, segundo) > sala);
    }
    // Text that fits needs no hint, and the empty answer makes viewportEvent hide the one on
    // screen.
    if (!naoCabe)
        return {};
    return segundo.isEmpty() ? principal : principal + QStringLiteral("\r\n") + segundo;
}

// ---- keys (mouse and the rest of the input: grid_entrada.cpp) ---------------------

bool TDBGridCv2::ExecutarAcaoPadrao(bool destrutiva)
{
    dados::ConjuntoDados* ds = DataSet();
    const int registro = RegistroCorrente();
    if (!ds || registro < 0)
        return false;
    // Enter asks for the first action that is not destructive, Delete for the first that is. The
    // search ends at the first visible action column even when nothing there matches.
    for (int col = 0; col < ColumnCount(); ++col) {
        TColunaGridCv2* c = Coluna(col);
        if (!c->Visible() || c->Tipo() != tcAcoes)
            continue;
        // only the first visible action column
        for (int i : AcoesDaLinha(col, registro))
            if (c->Acoes()[i].Destrutiva() == destrutiva) {
                DispararAcao(c, &c->Acoes()[i]);
                return true;
            }
        return false;
    }
    return false;
}

void TDBGridCv2::keyPressEvent(QKeyEvent* e)
{
    dados::ConjuntoDados* ds = DataSet();
    if (!ds) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    // The keypad mark is dropped so that Enter and the arrows on the keypad act like the main
    // ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool editando = FEditor && FEditor->isVisible();
    // A drag under way gets the key before anything else does.
    if (TratarTeclaDeArraste(e))
        return;
    // Enter runs the row's action and falls back to the editor; it goes no further even when
    // neither applies.
    if (!editando && mods == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (ExecutarAcaoPadrao(false))
            e->accept();
        else if (FEdicaoNaGrade)
            AbrirEditor();
        return;
    }
    if (!editando && mods == Qt::NoModifier && e->key() == Qt::Key_Delete) {
        if (ExecutarAcaoPadrao(true))
            e->accept();
        return;
    }
    if (!editando && mods == Qt::ControlModifier && (e->key() == Qt::Key_C || e->key() == Qt::Key_Insert)) {
        CopiarParaClipboard();
        e->accept();
        return;
    }
    if (mods == Qt::NoModifier && e->key() == Qt::Key_Space) {
        // Toggles the first visible mark column. Without one the blank goes on and is treated as
        // typed text below.
        for (const auto& c : FColunas)
            if (c->Visible() && c->Tipo() == tcMarcado) {
                AlternarMarca(c.get(), false);
                e->accept();
                return;
            }
    }
    switch (e->key()) {
    case Qt::Key_Down: ds->Next(); break;
    case Qt::Key_Up: ds->Prior(); break;
    case Qt::Key_PageDown: RolarPaginas(1); break;
    case Qt::Key_PageUp: RolarPaginas(-1); break;
    case Qt::Key_Home:
        // With Ctrl, or with no columns to scroll across, Home goes to the first record; otherwise
        // it returns the view to the left. End mirrors this.
        if (mods & Qt::ControlModifier || FColunas.empty())
            ds->First();
        else
            SetDeslocamentoHorizontal(0);
        break;
    case Qt::Key_End:
        if (mods & Qt::ControlModifier || FColunas.empty())
            ds->Last();
        else
            SetDeslocamentoHorizontal(horizontalScrollBar()->maximum());
        break;
    case Qt::Key_Left: SetDeslocamentoHorizontal(FDesloc - Escalar(40)); break;
    case Qt::Key_Right: SetDeslocamentoHorizontal(FDesloc + Escalar(40)); break;
    // Codes up to 31 are control characters, such as Escape and Backspace, and do not open the
    // editor. Text that the search declines goes to the scroll area.
    default:
        // what is typed goes to the in-place editor when editing is on, else to the search
        if (FEdicaoNaGrade && !e->text().isEmpty() && e->text().at(0).unicode() > 31 && !(mods & Qt::ControlModifier)) {
            AbrirEditor(e->text());
            e->accept();
            return;
        }
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)) && DigitarBusca(e->text(), e->key())) {
            e->accept();
            return;
        }
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    // Keys handled by the switch stop here, so a parent does not scroll with them as well.
    e->accept();
}

} // namespace mesalto::controles
