#pragma once
// Toast notices: a rounded balloon with a short text shown inside a host widget
// (top centre or bottom right), with a tone by kind, that fades out after a few
// seconds. One notice at a time per TAvisoC: a new Mostrar replaces it at once.

#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace mesalto::controles {

enum class TTomAvisoC { taNormal, taAlerta, taErro, taSucesso };
enum class TPosicaoAvisoC { apTopoCentro, apRodapeDireita };

// The tone number (1..4) a kind of notice plays.
quint8 TomDoAviso(TTomAvisoC tom);

// Inputs of the balloon layout, in pixels of the current factor.
struct TEntradaLayoutAvisoC {
    QSize Cliente;           // the host's client size
    int Recuo = 0;           // ≤ 0: the palette's Recuo
    int MargemTopo = 0;      // 0: Recuo
    int LarguraMaxima = 0;   // ≤ 0: client width − 2 Recuo
    TPosicaoAvisoC Posicao = TPosicaoAvisoC::apTopoCentro;
};
// The balloon's bounds; medir gives the wrapped text's size within a width.
QRect LayoutDoAviso(const TEntradaLayoutAvisoC& e,
                    const std::function<TMedidaTexto(int largura)>& medir);

class TAvisoC;

// The balloon, a child of the host.
class TJanelaAvisoC : public QWidget {
    Q_OBJECT
public:
    explicit TJanelaAvisoC(TAvisoC* dono);
    quint8 Alfa() const { return FAlfa; }
    double FatorJanela() const { return FFatorJanela; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    friend class TAvisoC;
    void PintarBalao(QPainter& p);
    TAvisoC* FDono;
    double FFatorJanela = 0;
    QImage FBalao;
    quint8 FAlfa = 255;
};

class TAvisoC : public QObject {
    Q_OBJECT
public:
    explicit TAvisoC(QObject* owner = nullptr);
    ~TAvisoC() override;

    void Mostrar(const QString& texto);
    void Mostrar(const QString& texto, TTomAvisoC tom);
    void Ocultar();

    QWidget* Hospedeiro() const { return FHospedeiro; }
    void setHospedeiro(QWidget* w);
    int Duracao() const { return FDuracao; }
    void setDuracao(int ms) { FDuracao = ms; }
    TPosicaoAvisoC Posicao() const { return FPosicao; }
    void setPosicao(TPosicaoAvisoC p);
    int Recuo() const { return FRecuo; }
    void setRecuo(int v);
    int MargemTopo() const { return FMargemTopo; }
    void setMargemTopo(int v);  // negative ignored
    int LarguraMaxima() const { return FLarguraMaxima; }
    void setLarguraMaxima(int v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);
    bool FecharAoClicar = true;
    bool Som = true;
    TColor CorNormal = clDefault;
    TColor CorAlerta = clDefault;
    TColor CorErro = clDefault;
    TColor CorSucesso = clDefault;
    TColor CorTexto = clDefault;
    const TFonteTemaC& Fonte() const { return FFonte; }
    void setFonte(const QFont& f);

    std::function<void(TAvisoC*)> OnClique;
    std::function<void(TAvisoC*)> OnMostrar;
    // Plays a tone; TocarTomDoAviso unless replaced.
    std::function<void(quint8)> Tocador;

    // State, for screens and tests.
    bool Visivel() const;
    bool Sumindo() const { return FSumindo; }
    QString Texto() const { return FTexto; }
    TTomAvisoC Tom() const { return FTom; }
    TJanelaAvisoC* Janela() const { return FJanela; }
    bool TimerAtivo() const { return FTimer.isActive(); }
    // The time-out (the timer's handler).
    void TempoEsgotado();
    // One step of the fade at time agora; false when it ended.
    bool PassoSumico(qint64 agora);
    // A click on the balloon: OnClique, then hidden when FecharAoClicar.
    void Clicou();

private:
    friend class TJanelaAvisoC;
    QWidget* HospedeiroEfetivo() const;
    TJanelaAvisoC* GarantirJanela();
    void Posicionar();
    void CancelarSumico();
    TColor CorDoTom() const;

    QPointer<TJanelaAvisoC> FJanela;
    QPointer<QWidget> FHospedeiro;
    QTimer FTimer;
    QString FTexto;
    TTomAvisoC FTom = TTomAvisoC::taNormal;
    bool FSumindo = false;
    qint64 FInicioSumico = 0;
    int FDuracao = 3500;
    TPosicaoAvisoC FPosicao = TPosicaoAvisoC::apTopoCentro;
    int FRecuo = 0;
    int FMargemTopo = 0;
    int FLarguraMaxima = 0;
    int FRaioCanto = -1;
    TFonteTemaC FFonte;
};

} // namespace mesalto::controles
