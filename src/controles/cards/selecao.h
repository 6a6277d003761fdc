#pragma once
// Segmented selection: one of a few options side by side, as segments of one
// framed track or as separate pills. Options may carry values the screen reads
// through Valor. OnMudou fires only for the user's choices (click, keys,
// Proximo, Anterior); Indice and Valor never fire it.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"

#include <QStringList>
#include <functional>

namespace mesalto::controles {

enum TEstiloSelecaoC { esSegmentado, esChips };

// Segment i of n across campo with gaps of vao: the width left over after an
// even split goes one pixel each to the first segments. Empty out of range.
QRect SegmentoDaFaixa(const QRect& campo, int n, int vao, int i);

class TSelecaoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TSelecaoC(QWidget* parent = nullptr);

    const QStringList& Opcoes() const { return FOpcoes; }
    void setOpcoes(const QStringList& o);
    const QStringList& Valores() const { return FValores; }
    void setValores(const QStringList& v);
    int Indice() const { return FIndice; }
    void setIndice(int i);
    QString Valor() const { return ValorDe(FIndice); }
    void setValor(const QString& v) { setIndice(IndiceDoValor(v)); }

    TEstiloSelecaoC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloSelecaoC e);
    TColor Cor() const { return FCor; }
    void setCor(TColor c);
    TColor CorTexto() const { return FCorTexto; }
    void setCorTexto(TColor c);
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor c);
    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor c);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int r);
    int Espaco() const { return FEspaco; }
    void setEspaco(int e);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void setSomenteLeitura(bool s);
    bool MostrarFoco() const { return FMostrarFoco; }
    void setMostrarFoco(bool m);
    QString Rotulo() const { return FRotulo; }
    void setRotulo(const QString& r);
    TFonteTemaC& FonteRotulo() { return FFonteRotulo; }
    int AlturaRotulo() const { return FAlturaRotulo; }
    void setAlturaRotulo(int a);
    bool Obrigatorio() const { return FObrigatorio; }
    void setObrigatorio(bool o);
    bool Erro() const { return FErro; }
    void setErro(bool e);

    std::function<void(TSelecaoC*)> OnMudou;

    QRect AreaCampo() const;
    int Quantidade() const { return FOpcoes.size(); }
    QRect RetanguloDoSegmento(int i) const;
    int SegmentoEm(int x, int y) const;
    QString ValorDe(int i) const;
    int IndiceDoValor(const QString& v) const;
    void Proximo();
    void Anterior();
    int LarguraIdeal() const;
    int SobIndice() const { return FSobIndice; }

    virtual void Escolher(int i);
    virtual bool PodeInteragir() const;

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void ListasMudaram();
    template <class T> void Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return;
        campo = valor;
        update();
    }

    QStringList FOpcoes;
    QStringList FValores;
    int FIndice = -1;
    TEstiloSelecaoC FEstilo = esSegmentado;
    TColor FCor = clDefault;
    TColor FCorTexto = clDefault;
    TColor FCorFundo = clDefault;
    TColor FCorBorda = clDefault;
    int FRaioCanto = -1;
    int FEspaco = 6;
    bool FSomenteLeitura = false;
    bool FMostrarFoco = true;
    int FSobIndice = -1;
    int FPressionadoEm = -1;
    QString FRotulo;
    TFonteTemaC FFonteRotulo;
    QFont FFonteSelo;
    int FAlturaRotulo = 16;
    bool FObrigatorio = false;
    bool FErro = false;
};

} // namespace mesalto::controles
