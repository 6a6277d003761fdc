#pragma once
// Lottie animations played through rlottie: a JSON document given by the form
// or read from a file, or one of three ready-made marks (success tick, alert
// sign, error cross) built here as JSON text. While playing, the animation
// clock repaints every tick, and the on-duty watcher paints frames from its
// own thread through an immutable frame painter holding its own copy.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/plantao.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace rlottie {
class Animation;
}

namespace mesalto::controles {

enum class TAnimacaoProntaC { prNenhuma, prSucesso, prAlerta, prErro };

// ---- plain rules ------------------------------------------------------------

// "[r,g,b,1]", each channel / 255 as "0.####" with a point.
QString CorLottie(TColor cor);
// The ready-made mark as Lottie JSON; empty for prNenhuma.
QString JsonMarca(TAnimacaoProntaC marca, TColor circulo, TColor simbolo);
// Milliseconds into the animation at time agora.
qint64 TempoNaAnimacao(qint64 agora, qint64 inicio, qint64 duracaoMs, bool repetir);
// The animation's box scaled to fit the client area and centred.
QRect AreaDesenhoLottie(const QRect& cliente, int largura, int altura);

// A loaded Lottie document (one rlottie animation; not shared across threads).
class TLottieC {
public:
    // nullptr when the text is not a Lottie document.
    static std::unique_ptr<TLottieC> Carregar(const QString& json);
    ~TLottieC();
    int DuracaoMs() const;  // max(1, duration rounded)
    int Largura() const;
    int Altura() const;
    // The frame at progress 0..1 rendered at the given size.
    QImage Quadro(double progresso, const QSize& tamanho) const;

private:
    explicit TLottieC(std::unique_ptr<rlottie::Animation> a);
    std::unique_ptr<rlottie::Animation> FAnimacao;
};

// Frame painter for the on-duty watcher: immutable but for its lazily made
// animation, which only the painting thread touches.
class TQuadroLottieC : public IQuadroDePlantaoC {
public:
    TQuadroLottieC(QString json, qint64 inicio, int duracaoMs, bool repetir);
    ~TQuadroLottieC() override;
    void Desenhar(QPainter& p, const QRect& r, qint64 agora) override;

private:
    const QString FJson;
    const qint64 FInicio;
    const int FDuracaoMs;
    const bool FRepetir;
    std::unique_ptr<TLottieC> FAnimacao;
    bool FTentou = false;
};

// ---- the control ----------------------------------------------------------------

class TAnimacaoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TAnimacaoC(QWidget* parent = nullptr);
    ~TAnimacaoC() override;

    TAnimacaoProntaC Pronta() const { return FPronta; }
    void setPronta(TAnimacaoProntaC v);
    QString Lottie() const { return FLottie; }
    void setLottie(const QString& json);
    bool Repetir = false;
    bool TocarAoAparecer = true;
    std::function<void(TAnimacaoC*)> OnTerminar;

    void Tocar();
    void Parar();
    bool Carregada();
    int DuracaoMs();
    bool Tocando() const { return FTocando; }
    // Reads the file as UTF-8 into Lottie; throws std::runtime_error naming it.
    void CarregarArquivo(const QString& arquivo);
    double Progresso() const;
    void setProgresso(double v);

    // The effective JSON (Lottie, else the mark).
    QString JsonEfetivo() const;
    const TFichaDePlantaoC* Plantao() const { return FPlantao.get(); }

protected:
    void Pintar(QPainter& p) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Preparar();
    void Reiniciar();
    void PararInterno();
    void AbrirPlantao();
    void AtualizarQuadro(const QRect& area, TColor fundo);
    bool Passo(qint64 agora);
    TColor Fundo() const;

    TAnimacaoProntaC FPronta = TAnimacaoProntaC::prSucesso;
    QString FLottie;
    std::unique_ptr<TLottieC> FAnimacao;
    QString FJson;
    bool FPreparada = false;
    int FDuracaoMs = 0;
    bool FTocando = false;
    qint64 FInicio = 0;
    double FProgresso = 0;
    std::unique_ptr<TFichaDePlantaoC> FPlantao;
    std::shared_ptr<TQuadroLottieC> FQuadro;
    QString FChaveQuadro;
};

} // namespace mesalto::controles
