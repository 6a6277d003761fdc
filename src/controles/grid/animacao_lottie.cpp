/*
 * Plays Lottie documents in a small control and builds three ready-made marks as Lottie text.
 * JsonEfetivo settles which text applies, Preparar parses it again when it has changed, and Pintar
 * draws the frame for the current progress. Tocar records the start time and subscribes Passo to
 * the animation clock; the control and the watcher's TQuadroLottieC both work out their progress
 * from that start through TempoNaAnimacao. The frame painter parses its own copy of the text, so
 * the two share no rlottie object. Playback ends through PararInterno or Passo, which fix the
 * progress and close the watcher.
 */
#include "controles/grid/animacao_lottie.h"
#include "plataforma/nucleo/frase_operador.h"

#include "controles/foundation/animacao.h"
#include "controles/foundation/paleta.h"

#include <QFile>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <rlottie.h>
#include <stdexcept>

namespace mesalto::controles {

// ---- JSON of the marks ---------------------------------------------------------

namespace {

// "0.####" with a point.
QString Num(double v)
{
    // 41.5 becomes "41.5000" and is cut to "41.5"; 100 goes through "100." to "100". Testing for
    // the point ends the loop there, so the zeros of the integer part stay.
    QString s = QString::number(v, 'f', 4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative such as -0.00001 is cut down to "-0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString Estatico(const QString& k) { return QStringLiteral("{\"a\":0,\"k\":%1}").arg(k); }

const QString TransformacaoGrupo = QStringLiteral(
    "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},"
    "\"s\":{\"a\":0,\"k\":[100,100]},\"r\":{\"a\":0,\"k\":0},\"o\":{\"a\":0,\"k\":100}}");

QString OpacidadeRetida(int quadro)
{
    return QStringLiteral("{\"a\":1,\"k\":[{\"t\":0,\"s\":[0],\"h\":1},{\"t\":%1,\"s\":[100],\"h\":1}]}")
        .arg(quadro);
}

// An open path of straight segments: the zero tangents in i and o add no curve. Both lists need
// one entry per vertex, so n must equal the number of points in vertices.
QString Caminho(const QString& vertices, int n)
{
    QStringList zeros;
    for (int i = 0; i < n; ++i) zeros << QStringLiteral("[0,0]");
    const QString z = QLatin1Char('[') + zeros.join(QLatin1Char(',')) + QLatin1Char(']');
    return QStringLiteral("{\"ty\":\"sh\",\"ks\":{\"a\":0,\"k\":{\"i\":%1,\"o\":%1,\"v\":%2,\"c\":false}}}")
        .arg(z, vertices);
}

// A stroke that draws itself from frame a to frame b: the trim moves its end from 0 to 100 percent
// of the path. The held opacity keeps the stroke, round caps included, invisible before frame a.
// The path comes ahead of the trim and the paint in the group, because they act on the shapes
// listed before them.
QString Traco(const QVector<QPointF>& v, const QString& cor, int a, int b)
{
    QStringList pts;
    for (const QPointF& p : v) pts << QStringLiteral("[%1,%2]").arg(Num(p.x()), Num(p.y()));
    const QString vertices = QLatin1Char('[') + pts.join(QLatin1Char(',')) + QLatin1Char(']');
    const QString apara = QStringLiteral(
        "{\"ty\":\"tm\",\"s\":{\"a\":0,\"k\":0},\"e\":{\"a\":1,\"k\":[{\"t\":%1,\"s\":[0],"
        "\"o\":{\"x\":[0.6],\"y\":[0]},\"i\":{\"x\":[0.3],\"y\":[1]}},{\"t\":%2,\"s\":[100]}]},"
        "\"o\":{\"a\":0,\"k\":0},\"m\":1}").arg(a).arg(b);
    const QString contorno = QStringLiteral(
        "{\"ty\":\"st\",\"c\":{\"a\":0,\"k\":%1},\"o\":%2,\"w\":{\"a\":0,\"k\":7},\"lc\":2,\"lj\":2}")
        .arg(cor, OpacidadeRetida(a));
    return QStringLiteral("{\"ty\":\"gr\",\"nm\":\"traco\",\"it\":[%1,%2,%3,%4]}")
        .arg(Caminho(vertices, int(v.size())), apara, contorno, TransformacaoGrupo);
}

// The dot is a filled circle of diameter 8: the player drops a stroke shorter
// than a fraction of a pixel, so a round-capped tiny segment never showed.
QString Ponto(int x, int y, const QString& cor, int t)
{
    const QString circulo =
        QStringLiteral("{\"ty\":\"el\",\"d\":1,\"p\":{\"a\":0,\"k\":[%1,%2]},\"s\":{\"a\":0,\"k\":[8,8]}}")
            .arg(x)
            .arg(y);
    const QString preenchimento =
        QStringLiteral("{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":%1},\"o\":%2,\"r\":1}").arg(cor, OpacidadeRetida(t));
    return QStringLiteral("{\"ty\":\"gr\",\"nm\":\"ponto\",\"it\":[%1,%2,%3]}")
        .arg(circulo, preenchimento, TransformacaoGrupo);
}

// A shape layer spanning the document's 42 frames. Its anchor is the origin, so posicao is also
// the point around which escala grows.
QString Camada(int ind, const QString& nome, const QString& posicao, const QString& escala,
               const QString& formas)
{
    return QStringLiteral(
               "{\"ddd\":0,\"ind\":%1,\"ty\":4,\"nm\":\"%2\",\"sr\":1,\"ks\":{\"o\":{\"a\":0,\"k\":100},"
               "\"r\":{\"a\":0,\"k\":0},\"p\":%3,\"a\":{\"a\":0,\"k\":[0,0,0]},\"s\":%4},\"ao\":0,"
               "\"shapes\":[%5],\"ip\":0,\"op\":42,\"st\":0,\"bm\":0}")
        .arg(ind)
        .arg(nome, posicao, escala, formas);
}

} // namespace

QString CorLottie(TColor cor)
{
    // System colours are resolved before the channels are read. Red 27, green 42, blue 63 gives
    // "[0.1059,0.1647,0.2471,1]".
    const TColor c = ColorToRGB(cor);
    return QStringLiteral("[%1,%2,%3,1]")
        .arg(Num(Vermelho(c) / 255.0), Num(VerdeDe(c) / 255.0), Num(AzulDe(c) / 255.0));
}

QString JsonMarca(TAnimacaoProntaC marca, TColor circulo, TColor simbolo)
{
    QString nome;
    QStringList tracos;
    const QString cs = CorLottie(simbolo);
    switch (marca) {
    case TAnimacaoProntaC::prNenhuma:
        return {};
    case TAnimacaoProntaC::prSucesso:
        nome = QStringLiteral("sucesso");
        tracos << Traco({{29.8, 49.3}, {41.5, 61}, {66.2, 36.3}}, cs, 12, 32);
        break;
    case TAnimacaoProntaC::prAlerta:
        nome = QStringLiteral("alerta");
        tracos << Traco({{48, 27}, {48, 40}, {48, 53}}, cs, 12, 28) << Ponto(48, 66, cs, 30);
        break;
    case TAnimacaoProntaC::prErro:
        nome = QStringLiteral("erro");
        // The second arm starts at frame 20, before the first ends at 26, so the two overlap; the
        // last one finishes at 34, within the 42 frames.
        tracos << Traco({{34, 34}, {48, 48}, {62, 62}}, cs, 12, 26)
               << Traco({{62, 34}, {48, 48}, {34, 62}}, cs, 20, 34);
        break;
    }
    // The symbol layer sits at the origin, so its points are plain coordinates of the 96 by 96
    // canvas. It is listed ahead of the circle because the first layer in the list is drawn on
    // top.
    const QString simboloCamada =
        Camada(1, QStringLiteral("simbolo"), Estatico(QStringLiteral("[0,0,0]")),
               Estatico(QStringLiteral("[100,100,100]")), tracos.join(QLatin1Char(',')));
    // The 1.56 control value carries the scale past 100 before it settles at frame 16. With a
    // diameter of 84 the circle leaves 6 units on each side for that.
    const QString escalaCirculo = QStringLiteral(
        "{\"a\":1,\"k\":[{\"t\":0,\"s\":[0,0,100],\"o\":{\"x\":[0.34,0.34,0.34],\"y\":[1.56,1.56,1.56]},"
        "\"i\":{\"x\":[0.64,0.64,0.64],\"y\":[1,1,1]}},{\"t\":16,\"s\":[100,100,100]}]}");
    const QString grupoCirculo = QStringLiteral(
        "{\"ty\":\"gr\",\"nm\":\"g\",\"it\":[{\"ty\":\"el\",\"d\":1,\"p\":{\"a\":0,\"k\":[0,0]},"
        "\"s\":{\"a\":0,\"k\":[84,84]}},{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":%1},\"o\":{\"a\":0,\"k\":100},"
        "\"r\":1},%2]}").arg(CorLottie(circulo), TransformacaoGrupo);
    const QString circuloCamada = Camada(2, QStringLiteral("circulo"),
                                         Estatico(QStringLiteral("[48,48,0]")), escalaCirculo, grupoCirculo);
    return QStringLiteral("{\"v\":\"5.7.4\",\"fr\":60,\"ip\":0,\"op\":42,\"w\":96,\"h\":96,\"nm\":\"%1\","
                          "\"ddd\":0,\"assets\":[],\"layers\":[%2,%3]}")
        .arg(nome, simboloCamada, circuloCamada);
}

qint64 TempoNaAnimacao(qint64 agora, qint64 inicio, qint64 duracaoMs, bool repetir)
{
    if (duracaoMs <= 0) return 0;
    const qint64 decorrido = std::max<qint64>(0, agora - inicio);
    // With a duration of 700, 1500 ms after the start gives 100 when repeating and 700 otherwise.
    // A repeating run therefore wraps to 0 exactly at the end, and a start in the future counts as
    // 0.
    return repetir ? decorrido % duracaoMs : std::min(decorrido, duracaoMs);
}

QRect AreaDesenhoLottie(const QRect& cliente, int largura, int altura)
{
    if (largura <= 0 || altura <= 0) return cliente;
    // The smaller ratio makes both sides fit: a 96 by 96 document in a 200 by 100 client becomes
    // 100 by 100, placed 50 pixels from the left.
    const double f = std::min(double(cliente.width()) / largura, double(cliente.height()) / altura);
    const int w = int(std::lround(largura * f));
    const int h = int(std::lround(altura * f));
    return QRect(cliente.left() + (cliente.width() - w) / 2, cliente.top() + (cliente.height() - h) / 2,
                 w, h);
}

// ---- rlottie ---------------------------------------------------------------------

TLottieC::TLottieC(std::unique_ptr<rlottie::Animation> a) : FAnimacao(std::move(a)) {}
TLottieC::~TLottieC() = default;

std::unique_ptr<TLottieC> TLottieC::Carregar(const QString& json)
{
    if (json.trimmed().isEmpty()) return nullptr;
    // No cache: every loader owns its animation, whatever thread it runs on.
    auto a = rlottie::Animation::loadFromData(json.toStdString(), std::string(), std::string(), false);
    // A document without frames is refused here too, so the other methods can rely on a playable
    // animation.
    if (!a || a->totalFrame() == 0) return nullptr;
    return std::unique_ptr<TLottieC>(new TLottieC(std::move(a)));
}

int TLottieC::DuracaoMs() const
{
    // rlottie's duration() stops at the last frame shown (op − 1); the
    // document lasts until op, totalFrame frames.
    const double fr = FAnimacao->frameRate();
    if (fr <= 0) return 1;
    // 42 frames at 60 per second give 700 ms.
    return std::max(1, int(std::lround(double(FAnimacao->totalFrame()) / fr * 1000)));
}

int TLottieC::Largura() const
{
    size_t w = 0, h = 0;
    FAnimacao->size(w, h);
    return int(w);
}

int TLottieC::Altura() const
{
    size_t w = 0, h = 0;
    FAnimacao->size(w, h);
    return int(h);
}

QImage TLottieC::Quadro(double progresso, const QSize& tamanho) const
{
    if (tamanho.isEmpty()) return {};
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const size_t quadro = FAnimacao->frameAtPos(std::clamp(progresso, 0.0, 1.0));
    rlottie::Surface s(reinterpret_cast<uint32_t*>(img.bits()), size_t(img.width()),
                       size_t(img.height()), size_t(img.bytesPerLine()));
    // false turns off rlottie's own aspect handling, so the frame is stretched to the surface;
    // callers keep the proportions by passing a size from AreaDesenhoLottie.
    FAnimacao->renderSync(quadro, s, false);
    return img;
}

TQuadroLottieC::TQuadroLottieC(QString json, qint64 inicio, int duracaoMs, bool repetir)
    : FJson(std::move(json)), FInicio(inicio), FDuracaoMs(duracaoMs), FRepetir(repetir)
{
}
TQuadroLottieC::~TQuadroLottieC() = default;

void TQuadroLottieC::Desenhar(QPainter& p, const QRect& r, qint64 agora)
{
    // Parsed on the first paint, hence on the painting thread. The flag is set even when loading
    // fails, so a bad document is not parsed again for each frame.
    if (!FTentou) {
        FTentou = true;
        FAnimacao = TLottieC::Carregar(FJson);
    }
    if (!FAnimacao || FDuracaoMs <= 0) return;
    const double prog = double(TempoNaAnimacao(agora, FInicio, FDuracaoMs, FRepetir)) / FDuracaoMs;
    p.drawImage(r.topLeft(), FAnimacao->Quadro(prog, r.size()));
}

// ---- the control ---------------------------------------------------------------------

TAnimacaoC::TAnimacaoC(QWidget* parent) : TControleJanelaC(parent)
{
    setRepintarNoHover(false);
    resize(controles::Escalar(48), controles::Escalar(48));
}

TAnimacaoC::~TAnimacaoC()
{
    // The clock and the watcher were both given this control, so they are released while it is
    // still whole.
    SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TAnimacaoC::Passo));
    FTocando = false;
    FPlantao.reset();
}

void TAnimacaoC::setPronta(TAnimacaoProntaC v)
{
    if (v == FPronta) return;
    FPronta = v;
    Reiniciar();
}

void TAnimacaoC::setLottie(const QString& json)
{
    if (json == FLottie) return;
    FLottie = json;
    Reiniciar();
}

QString TAnimacaoC::JsonEfetivo() const
{
    if (!FLottie.trimmed().isEmpty()) return FLottie;
    switch (FPronta) {
    case TAnimacaoProntaC::prSucesso: return JsonMarca(FPronta, Paleta.Sucesso, Paleta.SobreAcento);
    case TAnimacaoProntaC::prAlerta: return JsonMarca(FPronta, Paleta.Alerta, Paleta.SobreAcento);
    case TAnimacaoProntaC::prErro: return JsonMarca(FPronta, Paleta.Erro, Paleta.SobreAcento);
    case TAnimacaoProntaC::prNenhuma: break;
    }
    return {};
}

void TAnimacaoC::Preparar()
{
    const QString json = JsonEfetivo();
    // The comparison is on the text itself. A mark has its palette colours written into the JSON,
    // so a palette change yields a different text and is picked up at the next paint without any
    // notice.
    if (FPreparada && json == FJson) return;
    FPreparada = true;
    FJson = json;
    FAnimacao = TLottieC::Carregar(json);
    FDuracaoMs = FAnimacao ? FAnimacao->DuracaoMs() : 0;
    FChaveQuadro.clear();
}

bool TAnimacaoC::Carregada()
{
    Preparar();
    return FAnimacao != nullptr;
}

int TAnimacaoC::DuracaoMs()
{
    Preparar();
    return FDuracaoMs;
}

void TAnimacaoC::CarregarArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw erros::ErroOperador("Não foi possível abrir o arquivo de animação \"{arquivo}\".", {{"arquivo", arquivo}})
            .ComOriginal(f.errorString());
    setLottie(QString::fromUtf8(f.readAll()));
}

void TAnimacaoC::AbrirPlantao()
{
    // The watcher needs a created native window. Tocar may run before there is one; showEvent and
    // Pintar call this again later.
    if (FPlantao || !FTocando || !testAttribute(Qt::WA_WState_Created)) return;
    FPlantao = std::make_unique<TFichaDePlantaoC>(this);
    // The painter goes at once: a caller that starts it and blocks right away
    // gives it no paint before the block.
    Preparar();
    if (FAnimacao)
        AtualizarQuadro(AreaDesenhoLottie(rect(), FAnimacao->Largura(), FAnimacao->Altura()), Fundo());
}

void TAnimacaoC::AtualizarQuadro(const QRect& area, TColor fundo)
{
    if (!FPlantao) return;
    // The key holds the timing but not the JSON, which is why Preparar clears it when the text
    // changes. While the key matches, the same painter is kept along with its parsed animation.
    const QString chave = QStringLiteral("%1|%2|%3").arg(FInicio).arg(FDuracaoMs).arg(Repetir ? 1 : 0);
    if (!FQuadro || chave != FChaveQuadro) {
        FQuadro = std::make_shared<TQuadroLottieC>(FJson, FInicio, FDuracaoMs, Repetir);
        FChaveQuadro = chave;
    }
    FPlantao->Atualizar(area, fundo, FQuadro);
}

void TAnimacaoC::Tocar()
{
    if (!Carregada()) return;
    if (AnimacoesAtivas()) {
        FInicio = MilissegundosDecorridos();
        FTocando = true;
        FChaveQuadro.clear();
        InscreverAnimacao(TPassoDeAnimacaoC::De(this, &TAnimacaoC::Passo));
        AbrirPlantao();
        update();
        return;
    }
    // With animations turned off the control jumps to the last frame, and a run that does not
    // repeat still reports its end, so callers waiting for OnTerminar go on.
    PararInterno();
    FProgresso = 1;
    update();
    if (!Repetir && OnTerminar) OnTerminar(this);
}

void TAnimacaoC::PararInterno()
{
    // Read before FTocando is cleared: Progresso consults the clock only while playing, and the
    // frame on screen would otherwise be lost.
    if (FTocando) FProgresso = Progresso();
    FTocando = false;
    SoltarAnimacao(TPassoDeAnimacaoC::De(this, &TAnimacaoC::Passo));
    FPlantao.reset();
}

void TAnimacaoC::Parar()
{
    PararInterno();
    update();
}

double TAnimacaoC::Progresso() const
{
    if (FTocando && FDuracaoMs > 0)
        return double(TempoNaAnimacao(MilissegundosDecorridos(), FInicio, FDuracaoMs, Repetir))
               / FDuracaoMs;
    return FProgresso;
}

void TAnimacaoC::setProgresso(double v)
{
    PararInterno();
    // NaN and infinities become 0.
    FProgresso = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    update();
}

bool TAnimacaoC::Passo(qint64 agora)
{
    update();
    if (Repetir || agora - FInicio < FDuracaoMs) return true;
    FTocando = false;
    FProgresso = 1;
    // The last frame is painted at once, while the watcher still exists, so it is on screen before
    // the watcher goes and before OnTerminar runs.
    if (testAttribute(Qt::WA_WState_Created)) repaint();
    FPlantao.reset();
    if (OnTerminar) OnTerminar(this);
    return false;
}

void TAnimacaoC::Reiniciar()
{
    FChaveQuadro.clear();
    update();
    if (TocarAoAparecer && isVisible()) Tocar();
}

TColor TAnimacaoC::Fundo() const
{
    const QWidget* pai = parentWidget();
    if (pai && pai->autoFillBackground()) return DeQColor(pai->palette().color(pai->backgroundRole()));
    return Paleta.Superficie;
}

void TAnimacaoC::Pintar(QPainter& p)
{
    const TColor fundo = Fundo();
    p.fillRect(rect(), ParaQColor(fundo));
    Preparar();
    if (!FAnimacao) return;
    const QRect area = AreaDesenhoLottie(rect(), FAnimacao->Largura(), FAnimacao->Altura());
    p.drawImage(area.topLeft(), FAnimacao->Quadro(Progresso(), area.size()));
    AbrirPlantao();
    AtualizarQuadro(area, fundo);
}

void TAnimacaoC::showEvent(QShowEvent* e)
{
    TControleJanelaC::showEvent(e);
    if (e->spontaneous()) return;
    // Tocar was called before the window existed, so the run goes on from its start time and just
    // gains its watcher.
    if (FTocando) AbrirPlantao();
    else if (TocarAoAparecer) Tocar();
}

void TAnimacaoC::hideEvent(QHideEvent* e)
{
    TControleJanelaC::hideEvent(e);
    // Minimizing sends a spontaneous event and does not stop the run; a hide from the program
    // does, and the next show may start it afresh.
    if (!e->spontaneous()) PararInterno();
}

void TAnimacaoC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    update();
}

} // namespace mesalto::controles
