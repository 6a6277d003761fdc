#pragma once
// TValorC: the framed input for amounts, quantities and other numbers of the
// touch screens. It is a TEditC (frame, label, help and error row, caret);
// the typing engine (motor_valor.h) owns the text of the inner edit, flags
// the field in error when the value is unreadable or out of its limits, and
// this control paints the optional unit suffix at the right end. OnChange
// fires for every change the user makes, OnValorMudou only when the field is
// left with a changed value.

#include "controles/cards/edit.h"
#include "controles/grid/motor_valor.h"

#include <QLineEdit>
#include <functional>

namespace mesalto::controles {

class TValorC : public TEditC, private IHospedeValorC {
    Q_OBJECT
public:
    explicit TValorC(QWidget* parent = nullptr);
    ~TValorC() override;

    TMotorValorC& Motor() { return FMotor; }
    QLineEdit* Edit() const { return Campo(); }

    double Valor() const { return FMotor.Valor(); }
    void SetValor(double v) { FMotor.DefinirValor(v); }
    double GetValor() const { return Valor(); }
    bool Valida() const { return FMotor.Valida(); }
    void Normalizar() { FMotor.Normalizar(); }
    bool Vazio() const { return Text().trimmed().isEmpty(); }
    QRect AreaUnidade() const { return FMotor.AreaUnidade(); }

    // Writes the text without firing OnChange.
    void SetText(const QString& t) { setText(t); }
    void SetErro(bool e) { setErro(e); }
    void SetReadOnly(bool r) { setReadOnly(r); }
    void SetRecuo(int r) { setRecuo(r); }

    int Casas() const { return FMotor.Casas(); }
    void SetCasas(int n) { FMotor.DefinirCasas(n); }
    void SetMostrarMoeda(bool b) { FMotor.DefinirMostrarMoeda(b); }
    void SetSeparadorMilhar(bool b) { FMotor.DefinirSeparadorMilhar(b); }
    void SetPermitirNegativo(bool b) { FMotor.SetPermitirNegativo(b); }
    void SetDigitacaoPorCentavos(bool b) { FMotor.DefinirDigitacaoPorCentavos(b); }
    void SetComecarVazio(bool b);
    void SetMinimo(double v) { FMotor.SetMinimo(v); }
    void SetMaximo(double v) { FMotor.SetMaximo(v); }
    void SetUnidade(const QString& s);
    void SetVaoUnidade(int n) { FMotor.DefinirVaoUnidade(n); }
    void SetRecuoUnidade(int n) { FMotor.DefinirRecuoUnidade(n); }
    // A user font for the unit; unset, the unit takes the field's font.
    void SetFonteUnidade(const QFont& f);

    int LarguraReservadaDireita() const { return FMotor.LarguraReservada(); }

    // Hides TEditC::OnChange, which this control keeps for itself to forward
    // here with the value control as sender.
    std::function<void(TValorC*)> OnChange;
    std::function<void(TValorC*)> OnValorMudou;

protected:
    void Pintar(QPainter& p) override;
    void changeEvent(QEvent* e) override;
    void Escalar(int m, int d) override;
    int LarguraReservada() const override { return FMotor.LarguraReservada(); }
    bool EditKeyPress(QKeyEvent* e) override;
    void EditEnter() override;
    void EditExit() override;

private:
    QString TextoHospede() const override { return Campo()->text(); }
    void EscreverTextoHospede(const QString& t) override { setText(t); }
    void DefinirErroHospede(bool e) override { setErro(e); }
    void CursorNoFimHospede() override { Campo()->setCursorPosition(int(Campo()->text().size())); }
    bool SomenteLeituraHospede() const override { return ReadOnly(); }
    int RecuoHospede() const override { return Recuo(); }
    QRect AreaCampoHospede() const override { return AreaCampo(); }
    void ReposicionarHospede() override;
    void MedirUnidade();
    QFont FonteUnidadeEfetiva() const;

    TMotorValorC FMotor;
    bool FFonteUnidadeTocada = false;
    QFont FFonteUnidade;
};

} // namespace mesalto::controles
