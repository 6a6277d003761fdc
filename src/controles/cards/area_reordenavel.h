#pragma once
// TAreaReordenavelC: a scrollable area whose items the user can drag: within
// the area to reorder them, out of it to another area (a "lift", arbitrated by
// a coordinator found among the parents), and, on the empty background, a pan
// that the coordinator handles. Items are known only through the protected
// virtual operations below, so any layout can serve.

#include "controles/cards/area_rolavel.h"

#include <QImage>
#include <QEvent>
#include <QPointer>

namespace mesalto::controles {

class TAreaReordenavelC;
class TFantasmaArrasteC;

// This area as a drop target.
enum TEstadoDeAlvoC { eaNenhum, eaAceita, eaRecusa, eaSobre };

// Posted to an area to end a running lift without a drop.
inline const QEvent::Type EventoFimDoLevantamento = QEvent::Type(QEvent::User + 45976);

// Arbitrates drags between areas (the kanban board implements it). A parent
// widget that also derives from this interface is found by CoordenadorDoArraste.
class ICoordenadorDeArrasteC {
public:
    virtual ~ICoordenadorDeArrasteC() = default;
    virtual bool PodeLevantar(TAreaReordenavelC* lista, int indice) = 0;
    // The lift began: mark the other areas with MarcarComoAlvo.
    virtual void ArrasteIniciado(TAreaReordenavelC* lista, int indice) = 0;
    // The target area under a screen point, or nullptr.
    virtual TAreaReordenavelC* ListaEmPonto(const QPoint& pontoTela) = 0;
    virtual void Soltar(TAreaReordenavelC* origem, int indice, TAreaReordenavelC* destino,
                        int indiceDestino) = 0;
    // Dropped or cancelled.
    virtual void ArrasteTerminado(TAreaReordenavelC* lista) = 0;
    virtual bool IniciarArrasteDeFundo(TAreaReordenavelC* lista, const QPoint& pontoTela) = 0;
    virtual void MoverArrasteDeFundo(TAreaReordenavelC* lista, const QPoint& pontoTela) = 0;
    virtual void TerminarArrasteDeFundo(TAreaReordenavelC* lista) = 0;
};

class TAreaReordenavelC : public TAreaRolavelC {
    Q_OBJECT
public:
    explicit TAreaReordenavelC(QWidget* parent = nullptr);
    ~TAreaReordenavelC() override;

    // The first parent implementing the coordinator interface, or nullptr.
    ICoordenadorDeArrasteC* CoordenadorDoArraste() const;
    void MarcarComoAlvo(TEstadoDeAlvoC estado, const QString& motivo = {});
    TEstadoDeAlvoC EstadoDeAlvo() const { return FEstadoDeAlvo; }
    QString MotivoDeRecusa() const { return FMotivoDeRecusa; }
    // A reorder or a lift runs.
    bool ArrastandoCard() const { return FReordenando || FLevantando; }
    bool EstaLevantando() const { return FLevantando; }
    bool Reordenando() const { return FReordenando; }
    int ItemOrigem() const { return FItemOrigem; }
    int ItemDestino() const { return FItemDestino; }
    const TFantasmaArrasteC* Fantasma() const { return FFantasma; }
    // Ends a pan, a lift (without a drop) or a reorder (without a move).
    void CancelarArraste();

protected:
    virtual int QuantidadeDeItens() const { return 0; }
    // Content coordinates.
    virtual QRect RetanguloDoItem(int indice) const;
    virtual bool PodeArrastarItem(int x, int yConteudo, int& indice);
    virtual int IndiceDeDestino(int x, int yConteudo) const;
    virtual int VaoEntreItens() const { return 0; }
    virtual int RaioDoItem() const;
    virtual void ItemMovido(int de, int para);
    virtual void SoltouSemArrastar(Qt::MouseButton botao, Qt::KeyboardModifiers mods, int x, int yConteudo);
    virtual int ItemEmPonto(int x, int yConteudo) const;
    // Where an item from another area lands.
    virtual int IndiceDeInsercao(int x, int yConteudo) const;
    virtual void DesenharEstadoDeAlvo(QPainter& p);

    // Descendants call it from DesenharSobreposicao.
    void DesenharArraste(QPainter& p, const QRect& r);
    bool AssumirGesto(int xIni, int yIni, int dx, int dy) override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    QImage CapturarRetrato(int indice);
    void IniciarLevantamento(int item, const QPoint& inicioCliente, const QPoint& agoraCliente);
    void MoverLevantamento(const QPoint& pontoTela);
    void SoltarLevantamento(const QPoint& pontoTela);
    void EncerrarLevantamento();
    void DefinirAlvoAtual(TAreaReordenavelC* alvo);
    void TerminarFundo();
    void LimparReordenacao();

    bool FReordenando = false;
    int FItemOrigem = -1;
    int FItemDestino = -1;
    int FYPressionado = 0;
    int FYArrasteAtual = 0;
    QImage FRetratoArraste;
    bool FSoltandoBotao = false;
    bool FLevantando = false;
    ICoordenadorDeArrasteC* FCoordenador = nullptr;
    TFantasmaArrasteC* FFantasma = nullptr;
    QPointer<TAreaReordenavelC> FAlvoAtual;
    bool FCancelamentoPostado = false;
    TEstadoDeAlvoC FEstadoDeAlvo = eaNenhum;
    QString FMotivoDeRecusa;
    ICoordenadorDeArrasteC* FCoordenadorFundo = nullptr;
    bool FBloqueouRoda = false;
    bool FDestruindo = false;
};

} // namespace mesalto::controles
