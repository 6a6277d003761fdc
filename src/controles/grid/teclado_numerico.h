#pragma once
// TTecladoNumericoC: the on-screen numeric keypad of the touch screens, drawn
// entirely by itself. Either it keeps a typed value of its own (Valor,
// OnValorMudou), or, with DigitarNoFoco, each key is sent as a key press and
// release to the window's focused control, so a focused value input receives
// it as typed keys; "Enter" then moves the focus on unless the screen handles
// OnTeclaEnter.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/sombra.h"
#include "controles/grid/teclado_layout.h"

#include <functional>

namespace mesalto::controles {

class TTecladoNumericoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TTecladoNumericoC(QWidget* parent = nullptr);

    TModoTecladoC Modo() const { return FModo; }
    void SetModo(TModoTecladoC m);
    int Decimais() const { return FDecimais; }
    void SetDecimais(int n); // 0..4
    // Digits without a comma as whole units, as the keyboard types them.
    bool InteirosPrimeiro() const { return FValor.InteirosPrimeiro; }
    void SetInteirosPrimeiro(bool b);
    int MaximoDigitos() const { return FValor.MaximoDigitos; }
    void SetMaximoDigitos(int n); // 1..15
    bool AceitaTecladoFisico() const { return FAceitaTecladoFisico; }
    void SetAceitaTecladoFisico(bool b);
    void SetMostrarVisor(bool b);
    void SetMostrarDuploZero(bool b);
    void SetMostrarEnter(bool b);
    void SetMostrarPonto(bool b);
    void SetMostrarVirgula(bool b);
    void SetDisposicao(TDisposicaoTecladoC d);
    void SetPosicaoExtras(TPosicaoExtrasC p);
    void SetAlturaTecla(int v);  // ≥ 0
    void SetEspacamento(int v);  // ≥ 0
    void SetRaioCanto(int v);    // ≥ −1
    void SetElevacao(TElevacaoC e);
    void SetAlturaBase(int v);   // ≥ 0
    void SetPintarVazios(bool b);
    int LadoIcone() const { return FLadoIcone; }
    void SetLadoIcone(int v); // ≥ 0; 0 automatic
    int VaoIcone() const { return FVaoIcone; }
    void SetVaoIcone(int v);  // ≥ −1; −1 automatic
    // User fonts: stored and used from then on (the layout is rebuilt).
    void SetFonteTecla(const QFont& f);
    void SetFonteVisor(const QFont& f);
    void SetFonteExtras(const QFont& f);
    const TFonteTemaC& FonteTecla() const { return FFonteTecla; }
    const TFonteTemaC& FonteVisor() const { return FFonteVisor; }
    const TFonteTemaC& FonteExtras() const { return FFonteExtras; }
    bool DigitarNoFoco = false;
    TColor CorTecla = clDefault, CorTextoTecla = clDefault, CorAcento = clDefault, CorVisor = clDefault,
           CorTextoVisor = clDefault, CorExtras = clDefault;

    // The extra keys; change them through these so the layout is rebuilt.
    const QVector<TTeclaExtraC>& TeclasExtras() const { return FConfig.Extras; }
    TTeclaExtraC& Acrescentar(const QString& chave, const QString& rotulo, TIconeC icone = icNenhum,
                              TColor cor = clDefault, int colunas = 1);
    void DefinirExtras(const QVector<TTeclaExtraC>& extras);

    double Valor() const { return FValor.Valor(); }
    void SetValor(double v);

    std::function<void(TTecladoNumericoC*)> OnValorMudou;
    std::function<void(TTecladoNumericoC*)> OnTeclaEnter;
    std::function<void(TTecladoNumericoC*, const QString&)> OnTeclaExtra;

    void Pressionar(const QString& chave);
    void Limpar();
    void Apagar();
    void AcionarEnter();

    int ContagemTeclas();
    QString ChaveDaTecla(int i);
    bool TeclaHabilitada(int i);
    QRect RetanguloTecla(int i);
    int ContagemVazios();
    QRect RetanguloVazio(int i);
    QPoint CelulaDaTecla(int i);
    QPoint CelulaVazia(int i);
    QString TextoDoVisor() const;
    const TPosicoesTecladoC& Layout();

protected:
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void Escalar(int m, int d) override;

private:
    int CasasDoModo() const;
    bool AceitaVirgula() const;
    QWidget* AlvoDoFoco() const;
    void EnviarTecla(QWidget* alvo, int tecla, const QString& texto);
    void LimparAlvo(QWidget* alvo);
    void Invalidar();
    void Mudou();
    int TeclaEm(const QPoint& p);
    void RepintarTecla(int i);
    void PintarTecla(QPainter& p, const TTeclaC& t, int i);

    TModoTecladoC FModo = tnMoeda;
    int FDecimais = 2;
    bool FAceitaTecladoFisico = false;
    TConfigTecladoC FConfig;
    int FRaioCanto = -1;
    TElevacaoC FElevacao = 0;
    int FAlturaBase = 0;
    bool FPintarVazios = true;
    int FLadoIcone = 0, FVaoIcone = -1;
    TFonteTemaC FFonteTecla, FFonteVisor, FFonteExtras;
    TValorTecladoC FValor;
    TPosicoesTecladoC FLayout;
    bool FLayoutValido = false;
    QSize FLayoutTamanho;
    int FIndiceSobMouse = -1, FIndicePressionado = -1;
};

} // namespace mesalto::controles
