#pragma once
// The chart's model without a widget: points and series, the snapshot painting
// works on, value ranges and nice axes, colours, value and tick texts, hit zones
// and the painting itself (onto any QPainter). TGraficoC (grafico.h) binds it to
// a window and a dataset.

#include "controles/foundation/cor.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace mesalto::controles {

enum TTipoGraficoC : quint8 { gtBarras, gtLinha, gtPizza };
enum TLegendaGraficoC : quint8 { lgNenhuma, lgTopo, lgDireita, lgBaixo };

struct TFaixaGraficoC {
    double Menor = 0;
    double Maior = 0;
    double Passo = 0;
};

// What one paint draws: Valores[serie][ponto].
struct TDadosGraficoC {
    int N = 0;
    int S = 0;
    QStringList Rotulos;
    QVector<TColor> Cores;
    QVector<QVector<double>> Valores;
};

// The hit zone of one point in the last paint; angles in degrees, 0° right,
// clockwise on screen.
struct TZonaGraficoC {
    QRect Coluna;
    bool Fatia = false;
    int Cx = 0, Cy = 0;
    float Raio = 0;
    double Inicio = 0, Varredura = 0;
};

class TModeloGraficoC;

class TPontoGraficoC {
public:
    explicit TPontoGraficoC(TModeloGraficoC* dono) : FDono(dono) {}
    QString Rotulo() const { return FRotulo; }
    double Valor() const { return FValor; }
    TColor Cor() const { return FCor; }
    void setRotulo(const QString& v);
    void setValor(double v);
    void setCor(TColor v);
    // Serie < 1 is the value; otherwise the extra value, 0 when missing.
    double GetValores(int serie) const;
    // Serie ≤ 0 sets the value; otherwise the extras grow to serie entries.
    void SetValores(int serie, double valor);
    int NumExtras() const { return int(FExtras.size()); }

private:
    void Mudou();
    TModeloGraficoC* FDono;
    QString FRotulo;
    double FValor = 0;
    TColor FCor = clDefault;
    QVector<double> FExtras;
};

class TSerieGraficoC {
public:
    explicit TSerieGraficoC(TModeloGraficoC* dono) : FDono(dono) {}
    QString Titulo() const { return FTitulo; }
    QString CampoValor() const { return FCampoValor; }
    TColor Cor() const { return FCor; }
    void setTitulo(const QString& v);
    void setCampoValor(const QString& v);
    void setCor(TColor v);

private:
    friend class TModeloGraficoC;
    TModeloGraficoC* FDono;
    QString FTitulo, FCampoValor;
    TColor FCor = clDefault;
};

// Colour properties of the chart; clDefault takes the palette's colour.
struct TCoresGraficoC {
    TColor Grade = clDefault;
    TColor Texto = clDefault;
    TColor Positivo = clDefault;
    TColor Negativo = clDefault;
    TColor Fundo = clDefault;
};

class TModeloGraficoC {
public:
    TModeloGraficoC() = default;
    TModeloGraficoC(const TModeloGraficoC&) = delete;
    TModeloGraficoC& operator=(const TModeloGraficoC&) = delete;

    // ---- points and series
    TPontoGraficoC* Acrescentar(const QString& rotulo, double valor, TColor cor = clDefault);
    TPontoGraficoC* Acrescentar(const QString& rotulo, const QVector<double>& valores);
    int NumPontos() const { return int(FPontos.size()); }
    TPontoGraficoC* Ponto(int i) const { return FPontos.at(size_t(i)).get(); }
    void LimparPontos();
    TSerieGraficoC* AcrescentarSerie(const QString& titulo = {}, const QString& campo = {},
                                     TColor cor = clDefault);
    int NumDefinicoes() const { return int(FSeries.size()); }
    TSerieGraficoC* Serie(int i) const { return FSeries.at(size_t(i)).get(); }
    void LimparSeries();
    // At least 1.
    int NumSeries() const { return std::max<int>(1, int(FSeries.size())); }

    // A load brackets its additions: one notice at the end.
    void IniciarAtualizacao() { ++FAtualizando; }
    void TerminarAtualizacao();

    // Called on every change of a point (AoMudarPontos) or a series (AoMudarSeries).
    std::function<void()> AoMudarPontos;
    std::function<void()> AoMudarSeries;

    // ---- properties
    TTipoGraficoC Tipo = gtBarras;
    bool MostrarValores = true;
    bool IncluirZero = true;
    bool MostrarEixo = false;
    bool Minigrafico = false;
    bool CorPorSinal = false;
    TLegendaGraficoC Legenda = lgNenhuma;
    QString FormatoValor;
    TCoresGraficoC Cores;
    int PontoRealcado = -1;

    // ---- model
    TDadosGraficoC MontarDados() const;
    TFaixaGraficoC FaixaDe(const TDadosGraficoC& d) const;
    TFaixaGraficoC FaixaDosValores() const { return FaixaDe(MontarDados()); }
    static TFaixaGraficoC EixoBonito(double menor, double maior, int maxMarcas);

    TColor CorFundoEfetiva() const;
    TColor CorTextoEfetiva() const;
    TColor CorGradeEfetiva() const;
    TColor CorDoSinal(double v) const;
    static TColor CorAutomatica(int i);
    static TColor CorDeTextoSobre(TColor c);
    TColor CorDaSerie(const TDadosGraficoC& d, int s) const;
    TColor CorDaBarra(const TDadosGraficoC& d, int s, int i) const;
    TColor CorDaFatia(const TDadosGraficoC& d, int i) const;
    TColor CorDoPonto(const TDadosGraficoC& d, int s, int i) const;
    TColor AplicarRealce(TColor c, int i) const;

    QString TextoDoValor(double v) const;
    QString TextoDaMarca(double v, double passo) const;
    // The pie's percentage text of a share p (0..100).
    static QString TextoDoPercentual(double p);

    // The point under (x, y) in the zones of the last paint, −1 none.
    int PontoEm(int x, int y) const;
    const QVector<TZonaGraficoC>& Zonas() const { return FZonas; }
    const QStringList& RotulosPintados() const { return FRotulosPintados; }

    // The label step: the smallest k whose spacing clears the widest label by
    // folga; n when none does (1 for one point or no spacing).
    static int PassoDosRotulos(int n, double espacamento, int larguraMaior, int folga);

    // Paints the whole chart into r (background included) and rebuilds the zones.
    void Pintar(QPainter& p, const QRect& r, const QFont& fonte);

private:
    friend class TPontoGraficoC;
    friend class TSerieGraficoC;
    friend class TPintorGraficoC;
    void PontosMudaram();
    void SeriesMudaram();

    std::vector<std::unique_ptr<TPontoGraficoC>> FPontos;
    std::vector<std::unique_ptr<TSerieGraficoC>> FSeries;
    int FAtualizando = 0;
    bool FMudouNaAtualizacao = false;
    QVector<TZonaGraficoC> FZonas;
    QStringList FRotulosPintados;
};

// Same value with the run-time library's tolerance: 1e-12 scaled by the smaller
// magnitude, at least 1e-12.
bool MesmoValor(double a, double b);

} // namespace mesalto::controles
