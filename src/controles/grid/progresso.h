#pragma once
// TProgressoC: the thin rounded progress bar of the newer screens. A share of
// a total (optionally read from fields of each card), with a caption at its
// right (percentage or value over maximum), a colour that turns to alert or
// error above set percentages, or a row of coloured slices on one bar.

#include "controles/cards/card_dados.h"

#include <QVector>

namespace mesalto::controles {

enum TFormatoProgressoC { fpPercentual, fpValorDeMaximo };
enum TFaixaProgressoC { fxNormal, fxAlerta, fxErro };

struct TFatiaProgressoC {
    double Valor = 0;
    TColor Cor = clDefault;
    QString Rotulo;
};

class TProgressoC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TProgressoC(QWidget* parent = nullptr);

    // 0 when maximo ≤ 0, else valor / maximo within 0..1.
    static double Fracao(double valor, double maximo);
    // The percentage rounded half to even against the limits (0 = off).
    static TFaixaProgressoC FaixaDe(double percentual, int limiteAlerta, int limiteErro);

    QString CampoValor() const { return CampoLigado(); }
    void SetCampoValor(const QString& f)
    {
        setCampoLigado(f);
        DadosMudaram();
    }
    QString CampoMaximo() const { return FCampoMaximo; }
    void SetCampoMaximo(const QString& f);
    double Valor() const { return FValor; }
    void SetValor(double v);
    double Maximo() const { return FMaximo; }
    void SetMaximo(double v);
    int Espessura() const { return FEspessura; }
    void SetEspessura(int v);
    int RaioCanto() const { return FRaioCanto; }
    void SetRaioCanto(int v);
    void SetCor(TColor c) { Definir(FCor, c); }
    void SetCorAlerta(TColor c) { Definir(FCorAlerta, c); }
    void SetCorErro(TColor c) { Definir(FCorErro, c); }
    void SetCorTexto(TColor c) { Definir(FCorTexto, c); }
    void SetCorBorda(TColor c) { Definir(FCorBorda, c); }
    void SetCorTrilho(TColor c) { Definir(FCorTrilho, c); }
    int LimiteAlerta() const { return FLimiteAlerta; }
    void SetLimiteAlerta(int v);
    int LimiteErro() const { return FLimiteErro; }
    void SetLimiteErro(int v);
    bool MostrarTexto() const { return FMostrarTexto; }
    void SetMostrarTexto(bool b);
    void SetFormato(TFormatoProgressoC f);

    const QVector<TFatiaProgressoC>& Fatias() const { return FFatias; }
    void DefinirFatias(const QVector<TFatiaProgressoC>& f);
    void Acrescentar(double valor, TColor cor = clDefault, const QString& rotulo = {});
    double SomaFatias() const;

    double ValorEfetivo() const;
    double MaximoEfetivo() const;
    double Percentual() const;
    TFaixaProgressoC Faixa() const;
    TColor CorEfetiva() const;
    QString TextoEfetivo() const;
    QRect Trilho() const;
    QRect RetanguloDaFatia(int indice) const;
    TColor CorDaFatia(int indice) const;

protected:
    QString TextoDoCard() const override;
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;

private:
    void Definir(TColor& campo, TColor c);
    int EspessuraEfetiva() const;
    int RaioDaBarra(int h) const;
    int FimPreenchido(const QRect& trilho) const;

    double FValor = 0, FMaximo = 100;
    QString FCampoMaximo;
    QVector<TFatiaProgressoC> FFatias;
    int FEspessura = 0, FRaioCanto = -1;
    TColor FCor = clDefault, FCorAlerta = clDefault, FCorErro = clDefault, FCorTexto = clDefault,
           FCorBorda = clDefault, FCorTrilho = clDefault;
    int FLimiteAlerta = 0, FLimiteErro = 0;
    bool FMostrarTexto = false;
    TFormatoProgressoC FFormato = fpPercentual;
};

} // namespace mesalto::controles
