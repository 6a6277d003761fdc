#pragma once
// Two small display controls. TCardValorC is a panel showing a figure: an
// upper-case caption, a large coloured value and a small subtitle, optionally
// beside an icon tile. TSeparadorC is a thin solid or dashed line that takes
// its container's colour around it.

#include "controles/foundation/icones.h"
#include "controles/foundation/painel.h"

#include <QVector>

namespace mesalto::controles {

// The bands of the value card's lines, each empty when its line is absent.
struct TLinhasCardValorC {
    QRect Rotulo, Valor, Subtitulo, Bloco;  // Bloco: the icon tile
};

// Without an icon: the present lines share the band R.top+5 .. R.bottom−5
// with equal gaps, or are shrunk in proportion with no gap when too tall.
// Heights of absent lines are 0.
TLinhasCardValorC LinhasCardValor(const QRect& r, int recuo, int hr, int hv, int hs);
// Beside a tile of side t: caption on the tile's top, value on its bottom
// (one alone takes the tile's height), subtitle under the tile.
TLinhasCardValorC LinhasCardValorComIcone(const QRect& r, int recuo, int t, int hr, int hv, int hs);

class TCardValorC : public TPainelC {
    Q_OBJECT
public:
    explicit TCardValorC(QWidget* parent = nullptr);

    QString Rotulo() const { return FRotulo; }
    void setRotulo(const QString& v);
    QString Valor() const { return FValor; }
    void setValor(const QString& v);
    QString Subtitulo() const { return FSubtitulo; }
    void setSubtitulo(const QString& v);
    TColor CorValor() const { return FCorValor; }
    void setCorValor(TColor v);
    int Recuo() const { return FRecuo; }
    void setRecuo(int v);  // negative ignored
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    TColor CorIcone() const { return FCorIcone; }
    void setCorIcone(TColor v);
    TColor CorFundoIcone() const { return FCorFundoIcone; }
    void setCorFundoIcone(TColor v);
    const QFont& FonteRotulo() const { return FFonteRotulo.fonte(); }
    void setFonteRotulo(const QFont& f);
    const QFont& FonteValor() const { return FFonteValor.fonte(); }
    void setFonteValor(const QFont& f);
    const QFont& FonteSubtitulo() const { return FFonteSubtitulo.fonte(); }
    void setFonteSubtitulo(const QFont& f);

    // The value colour in force: CorValor, else the accent (the text colour beside an icon).
    TColor CorValorEfetiva() const;
    // Where the lines stand now.
    TLinhasCardValorC Linhas() const;
    // The caption follows the name while it still equals the old one.
    void DefinirNome(const QString& nome);

protected:
    void DesenharConteudo(QPainter& p, const QRect& areaConteudo) override;
    int RaioPadrao() const override;
    void Escalar(int m, int d) override;

private:
    QString FRotulo, FValor, FSubtitulo;
    TColor FCorValor = clDefault;
    int FRecuo = 12;
    TIconeC FIcone = icNenhum;
    TColor FCorIcone = clDefault;
    TColor FCorFundoIcone = clDefault;
    TFonteTemaC FFonteRotulo, FFonteValor, FFonteSubtitulo;
};

enum TOrientacaoSeparadorC { osHorizontal, osVertical };

// The separator's line in a control of size s.
QRect AreaDaLinhaSeparador(const QSize& s, TOrientacaoSeparadorC o, int espessura, int recuo);
// The dashes along [inicio, fim): a dash of traco every traco + vao, the last cut at fim.
QVector<QPair<int, int>> TracosDaLinha(int inicio, int fim, int traco, int vao);

class TSeparadorC : public TControleGraficoC {
    Q_OBJECT
public:
    explicit TSeparadorC(QWidget* parent = nullptr);

    TOrientacaoSeparadorC Orientacao() const { return FOrientacao; }
    void setOrientacao(TOrientacaoSeparadorC v);
    int Espessura() const { return FEspessura; }
    void setEspessura(int v);  // below 1 ignored
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    int Recuo() const { return FRecuo; }
    void setRecuo(int v);  // negative ignored
    bool Tracejado() const { return FTracejado; }
    void setTracejado(bool v);

    QRect AreaDaLinha() const { return AreaDaLinhaSeparador(size(), FOrientacao, FEspessura, FRecuo); }

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;

private:
    TOrientacaoSeparadorC FOrientacao = osHorizontal;
    int FEspessura = 1;
    TColor FCor = clDefault;
    int FRecuo = 0;
    bool FTracejado = false;
};

} // namespace mesalto::controles
