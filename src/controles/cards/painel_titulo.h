#pragma once
// The panel with a header: a title on the left and, on the same row, a
// right-aligned info block (optional coloured dot, a value, an info text and a
// separator between them), with a thin line under the header. Children start
// below the line. An info block that does not fit beside the title is left out.

#include "controles/foundation/painel.h"
#include "controles/foundation/paleta.h"

#include <functional>

namespace mesalto::controles {

class TPanelTituloC : public TPainelC {
    Q_OBJECT
public:
    explicit TPanelTituloC(QWidget* parent = nullptr);

    QString Titulo() const { return FTitulo; }
    void setTitulo(const QString& v);
    QString Info() const { return FInfo; }
    void setInfo(const QString& v);
    QString InfoValor() const { return FInfoValor; }
    void setInfoValor(const QString& v);
    TColor CorInfo() const { return FCorInfo; }
    void setCorInfo(TColor c);
    TColor CorPontoInfo() const { return FCorPontoInfo; }
    void setCorPontoInfo(TColor c);
    bool PontoSoComValor() const { return FPontoSoComValor; }
    void setPontoSoComValor(bool v);
    bool InfoValorDepois() const { return FInfoValorDepois; }
    void setInfoValorDepois(bool v);
    QString SeparadorInfo() const { return FSeparadorInfo; }
    void setSeparadorInfo(const QString& v);
    int AlturaSeparador() const { return FAlturaSeparador; }
    void setAlturaSeparador(int v);
    TColor CorSeparador() const { return FCorSeparador; }
    void setCorSeparador(TColor c);
    int AlturaCabecalho() const { return FAlturaCabecalho; }
    void setAlturaCabecalho(int v);
    int RecuoTitulo() const { return FRecuoTitulo; }
    void setRecuoTitulo(int v);
    int MargemTopoTitulo() const { return FMargemTopoTitulo; }
    void setMargemTopoTitulo(int v);

    // Changes made through these mark the font touched; call FontesMudaram after.
    TFonteTemaC& FonteTitulo() { return FFonteTitulo; }
    TFonteTemaC& FonteInfo() { return FFonteInfo; }
    TFonteTemaC& FonteValorInfo() { return FFonteValorInfo; }
    void FontesMudaram();

    std::function<void(TPanelTituloC*)> OnClickInfo;

    int AlturaDoCabecalho() const;
    QRect AreaUtil() const;
    QRect AreaTitulo() const { return Layout().titulo; }
    QRect AreaInfo() const { return Layout().info; }
    bool SobreInfo(const QPoint& p) const;
    bool MostrarPontoInfo() const;

    // Where each piece of the info block was last painted (empty when not painted).
    QRect PintadoValor() const { return FPintadoValor; }
    QRect PintadoInfo() const { return FPintadoInfo; }
    QRect PintadoSeparador() const { return FPintadoSeparador; }

protected:
    virtual QString TextoDoTitulo() const { return FTitulo; }
    void DesenharConteudo(QPainter& p, const QRect& areaConteudo) override;
    int RaioPadrao() const override;
    int TopoExtraDosFilhos() const override;
    void Escalar(int m, int d) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // The header changed height: children move.
    void Realinhar();
    void InvalidarCabecalho();

private:
    struct TLayout {
        QRect titulo;
        QRect info;
    };
    TLayout Layout() const;
    QFont FonteDoValor() const;
    QFont FonteDaInfo() const;
    int LarguraDoSeparador() const;
    template <class T> bool Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return false;
        campo = valor;
        return true;
    }

    QString FTitulo;
    QString FInfo;
    QString FInfoValor;
    TColor FCorInfo = clDefault;
    TColor FCorPontoInfo = clNone;
    bool FPontoSoComValor = false;
    bool FInfoValorDepois = false;
    QString FSeparadorInfo;
    int FAlturaSeparador = 1;
    TColor FCorSeparador = clDefault;
    int FAlturaCabecalho = 0;
    int FRecuoTitulo = 10;
    int FMargemTopoTitulo = -1;
    TFonteTemaC FFonteTitulo;
    TFonteTemaC FFonteInfo;
    TFonteTemaC FFonteValorInfo;
    bool FInfoApertada = false;
    QRect FPintadoValor;
    QRect FPintadoInfo;
    QRect FPintadoSeparador;
};

} // namespace mesalto::controles
