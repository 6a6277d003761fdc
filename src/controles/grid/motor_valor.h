#pragma once
// TMotorValorC: the typing engine of the value input. It owns the text of its
// host field: filters keys, keeps the value, re-formats the text, flags the
// field in error when the value does not read or lies outside its limits, and
// reports a changed value only when the field is left.
//
// Free typing parses and re-formats on leaving. Typing by cents keeps the
// digits itself and shows them after every key, each digit shifting in from
// the right as on a till (1, 2, 3 → «0,01», «0,12», «1,23»); the comma key
// switches to typing decimals explicitly.

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

namespace mesalto::controles {

// What the engine needs of the field it types into.
class IHospedeValorC {
public:
    virtual ~IHospedeValorC() = default;
    virtual QString TextoHospede() const = 0;
    // Writes the text without the field's change notice.
    virtual void EscreverTextoHospede(const QString& texto) = 0;
    virtual void DefinirErroHospede(bool erro) = 0;
    virtual void CursorNoFimHospede() = 0;
    virtual bool SomenteLeituraHospede() const = 0;
    virtual int RecuoHospede() const = 0;
    // The framed field's rectangle, in the host's coordinates.
    virtual QRect AreaCampoHospede() const = 0;
    // The reserved right width changed: lay out the inner edit and repaint.
    virtual void ReposicionarHospede() = 0;
};

// Control characters the key hook sees.
inline constexpr char16_t TeclaApagar = 8;
inline constexpr char16_t TeclaEnter = 13;
inline constexpr char16_t TeclaEsc = 27;
inline constexpr char16_t CtrlA = 1, CtrlC = 3, CtrlV = 22, CtrlX = 24;

class TMotorValorC {
public:
    explicit TMotorValorC(IHospedeValorC* host) : FHost(host) {}

    bool Escrevendo() const { return FNormalizando; }
    int Casas() const { return FCasas; }
    bool MostrarMoeda() const { return FMostrarMoeda; }
    bool SeparadorMilhar() const { return FSeparadorMilhar; }
    bool PermitirNegativo() const { return FPermitirNegativo; }
    void SetPermitirNegativo(bool b) { FPermitirNegativo = b; }
    bool DigitacaoPorCentavos() const { return FDigitacaoPorCentavos; }
    bool ComecarVazio() const { return FComecarVazio; }
    void SetComecarVazio(bool b) { FComecarVazio = b; }
    double Minimo() const { return FMinimo; }
    void SetMinimo(double v) { FMinimo = v; }
    double Maximo() const { return FMaximo; }
    void SetMaximo(double v) { FMaximo = v; }
    QString Unidade() const { return FUnidade; }
    int VaoUnidade() const { return FVaoUnidade; }
    int RecuoUnidade() const { return FRecuoUnidade; }
    int LarguraUnidade() const { return FLarguraUnidade; }

    // Fired on leaving with a value other than the last one set or reported.
    std::function<void()> OnValorMudou;

    double Valor() const;
    // Shows v; sets the error flag by the limits; fires nothing.
    void DefinirValor(double v);
    // The text reads (blank is 0) and the value lies within the limits.
    bool Valida() const;
    void Normalizar();
    void AoEntrar();
    void AoSair();
    // Key in and out; 0 on return means swallowed.
    void TeclaPressionada(char16_t& tecla);

    QString TextoFormatado(double v) const;
    void DefinirCasas(int n);
    void DefinirMostrarMoeda(bool b);
    void DefinirSeparadorMilhar(bool b);
    void DefinirDigitacaoPorCentavos(bool b);
    void DefinirUnidade(const QString& s);
    void DefinirLarguraUnidade(int w);
    void DefinirVaoUnidade(int n);
    void DefinirRecuoUnidade(int n);

    bool ForaDosLimites(double v) const;
    // The unit's rectangle at the right of the field; empty without a unit.
    QRect AreaUnidade() const;
    // Pixels the inner edit leaves free at the right for the unit.
    int LarguraReservada() const;
    void EscalarUnidade(int m, int d);

private:
    int VaoUnidadeEfetivo() const;
    int RecuoUnidadeEfetivo() const;
    void Reescrever();
    void EscreverTexto(const QString& t);
    bool TextoVazio() const { return FHost->TextoHospede().trimmed().isEmpty(); }

    IHospedeValorC* FHost;
    int FCasas = 2;
    bool FMostrarMoeda = false;
    bool FSeparadorMilhar = true;
    bool FPermitirNegativo = false;
    bool FDigitacaoPorCentavos = false;
    double FMinimo = 0, FMaximo = 0;
    QString FUnidade;
    int FLarguraUnidade = 0;
    QString FDigitos;
    int FPosVirgula = -1;
    bool FNormalizando = false;
    double FUltimoValor = 0;
    bool FComecarVazio = false;
    int FVaoUnidade = -1;
    int FRecuoUnidade = -1;
};

} // namespace mesalto::controles
