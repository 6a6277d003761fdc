#pragma once
// TQuantidadeC: the minus / value / plus stepper of item quantities. A card
// element: inside a card list it keeps one value per card key (outside, one
// value). Values are clamped to Minimo/Maximo (0: no maximum), rounded half
// away from zero in integer mode and stepped by Passo; one click is one step.
// TQuantidadeFocoC wraps it for ordinary forms: focus ring, typed digits and
// keyboard steps.

#include "controles/cards/card_base.h"
#include "controles/cards/estado_por_chave.h"
#include "controles/foundation/controle_base.h"
#include "plataforma/dados/conjunto.h"

#include <functional>

namespace mesalto::controles {

enum TTipoQuantidadeC { tqInteiro, tqDecimal };
enum TEstiloQuantidadeC { eqBotoes, eqSegmentado };

// (sender, card index, card key, value)
using TQuantidadeMudouEventC = std::function<void(QObject*, int, const QString&, double)>;
using TObterQuantidadeEventC = std::function<void(QObject*, int, const QString&, double& valor)>;

class TQuantidadeC : public TControleDeCardC {
    Q_OBJECT
public:
    explicit TQuantidadeC(QWidget* parent = nullptr);

    double Valor();
    void SetValor(double v) { AplicarValor(v); }
    double Minimo() const { return FMinimo; }
    void SetMinimo(double v);
    double Maximo() const { return FMaximo; }
    void SetMaximo(double v);
    double Passo() const { return FPasso; }
    void SetPasso(double v); // > 0 only
    TTipoQuantidadeC Tipo() const { return FTipo; }
    void SetTipo(TTipoQuantidadeC t);
    int Decimais() const { return FDecimais; }
    void SetDecimais(int n); // 0..4
    bool PermitirDigitar() const { return FPermitirDigitar; }
    void SetPermitirDigitar(bool b);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void SetSomenteLeitura(bool b);
    int LarguraBotao() const { return FLarguraBotao; }
    void SetLarguraBotao(int v); // 16..80
    int LarguraValor() const { return FLarguraValor; }
    void SetLarguraValor(int v); // 16..120
    TEstiloQuantidadeC Estilo() const { return FEstilo; }
    void SetEstilo(TEstiloQuantidadeC e);
    TColor CorAcento = clDefault, CorBotao = clDefault, CorAcentoMais = clDefault, CorBotaoMais = clDefault,
           CorAcentoMenos = clDefault, CorBotaoMenos = clDefault, CorValor = clDefault;
    bool NegritoValor = true;
    mesalto::dados::ConjuntoDados* DataSource() const { return FDataSource.data(); }
    void SetDataSource(mesalto::dados::ConjuntoDados* ds);
    void SetCampoChave(const QString& c);
    void SetCampoValor(const QString& c);
    // A user font for the buttons: the segmented style then shows "−" and "+".
    void SetFonteBotoes(const QFont& f);
    QString TextoEmEdicao() const { return FTextoEmEdicao; }
    void SetTextoEmEdicao(const QString& t);

    TQuantidadeMudouEventC OnMudou;
    TObterQuantidadeEventC OnObterValor;
    // The input dialog; answers false to cancel. Unset: the library's TInputC.
    std::function<bool(bool decimal, QString& texto, int& inteiro)> PerguntarValor;

    void Mais();
    void Menos();
    void Digitar();
    void Invalidar();
    int LarguraIdeal() const;
    int AlturaIdeal() const { return FLarguraBotao; }
    bool PontoAbreDigitacao(int x, int y);
    bool ConsomeClique(const QPoint& p) const override;
    // "1.5" and "1,5" read 1.5; false for a blank or unreadable text.
    static bool ValorDeTexto(const QString& s, double& v);
    QString FormatarQuantidade(double v) const;
    QRect AreaMenos() { CalcularAreas(); return FRMenos; }
    QRect AreaValor() { CalcularAreas(); return FRValor; }
    QRect AreaMais() { CalcularAreas(); return FRMais; }

protected:
    void PintarCard(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void Escalar(int m, int d) override;

private:
    void CarregarValor();
    double ValorAtual();
    void AplicarValor(double x);
    double Limitar(double v) const;
    double Arredondar(double v) const;
    void CalcularAreas() const;
    quint8 EstadoDoBotao(bool press, bool sob) const;
    void PintarSegmentado(QPainter& p, bool foraDeReplica);
    bool Ativo() const { return !FSomenteLeitura && isEnabled(); }

    double FValor = 0, FMinimo = 0, FMaximo = 0, FPasso = 1;
    TTipoQuantidadeC FTipo = tqInteiro;
    int FDecimais = 3;
    bool FPermitirDigitar = false, FSomenteLeitura = false;
    int FLarguraBotao = 28, FLarguraValor = 34;
    TEstiloQuantidadeC FEstilo = eqBotoes;
    QString FTextoEmEdicao;
    QPointer<mesalto::dados::ConjuntoDados> FDataSource;
    QString FCampoChave, FCampoValor;
    TEstadoPorChaveC<double> FValores;
    bool FCarregando = false;
    mutable QRect FRMenos, FRValor, FRMais;
    bool FSobMenos = false, FSobMais = false, FSobValor = false;
    bool FPressMenos = false, FPressMais = false, FPressValor = false;
    TFonteTemaC FFonteBotoes;
};

class TQuantidadeFocoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TQuantidadeFocoC(QWidget* parent = nullptr);

    TQuantidadeC* Stepper() const { return FQtd; }
    double Valor() const { return FQtd->Valor(); }
    // While loading the value waits for Loaded (limits may come after it).
    void SetValor(double v);
    void IniciarCarga() { FCarregando = true; }
    void Loaded();
    bool MostrarFoco() const { return FMostrarFoco; }
    void SetMostrarFoco(bool b);
    bool Digitando() const { return !FDigitado.isEmpty(); }
    void Mais();
    void Menos();
    int AlturaIdeal() const { return std::max(FQtd->AlturaIdeal(), 22); }
    TQuantidadeMudouEventC OnMudou;
    std::function<void(TQuantidadeFocoC*)> OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Pintar(QPainter& p) override;

public:
    QRect AreaDoAnel() const;

private:
    void AplicarDigitado();
    void DescartarDigitado();
    void TomarFoco();
    TQuantidadeC* FQtd;
    QWidget* FAnel = nullptr;
    double FValorPendente = 0;
    bool FTemValorPendente = false, FAplicandoPendente = false, FCarregando = false;
    bool FMostrarFoco = true;
    QString FDigitado;
};

} // namespace mesalto::controles
