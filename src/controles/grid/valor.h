#pragma once
// TValorC: the framed input for amounts, quantities and other numbers of the
// touch screens. The typing engine (motor_valor.h) owns the text of the inner
// edit; this widget draws the frame (the error look when the engine flags the
// value), the optional unit suffix at the right end, and forwards keys and
// focus to the engine. OnChange fires for every change the user makes,
// OnValorMudou only when the field is left with a changed value.

#include "controles/foundation/controle_base.h"
#include "controles/grid/motor_valor.h"

#include <QLineEdit>
#include <functional>

namespace mesalto::controles {

class TValorC : public TControleJanelaC, private IHospedeValorC {
    Q_OBJECT
public:
    explicit TValorC(QWidget* parent = nullptr);
    ~TValorC() override;

    TMotorValorC& Motor() { return FMotor; }
    QLineEdit* Edit() const { return FEdit; }

    double Valor() const { return FMotor.Valor(); }
    void SetValor(double v) { FMotor.DefinirValor(v); }
    double GetValor() const { return Valor(); }
    bool Valida() const { return FMotor.Valida(); }
    void Normalizar() { FMotor.Normalizar(); }
    bool Vazio() const { return Text().trimmed().isEmpty(); }
    QRect AreaUnidade() const { return FMotor.AreaUnidade(); }

    QString Text() const { return FEdit->text(); }
    // Writes the text without firing OnChange.
    void SetText(const QString& t);
    bool Erro() const { return FErro; }
    void SetErro(bool e);
    bool ReadOnly() const { return FEdit->isReadOnly(); }
    void SetReadOnly(bool r) { FEdit->setReadOnly(r); }
    int Recuo() const { return FRecuo; }
    void SetRecuo(int r);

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

    // The framed field (the whole control less the focus ring's margin).
    QRect AreaCampo() const;
    int LarguraReservadaDireita() const { return FMotor.LarguraReservada(); }

    std::function<void(TValorC*)> OnChange;
    std::function<void(TValorC*)> OnValorMudou;

protected:
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Escalar(int m, int d) override;

private:
    QString TextoHospede() const override { return FEdit->text(); }
    void EscreverTextoHospede(const QString& t) override { SetText(t); }
    void DefinirErroHospede(bool e) override { SetErro(e); }
    void CursorNoFimHospede() override { FEdit->setCursorPosition(int(FEdit->text().size())); }
    bool SomenteLeituraHospede() const override { return FEdit->isReadOnly(); }
    int RecuoHospede() const override { return FRecuo; }
    QRect AreaCampoHospede() const override { return AreaCampo(); }
    void ReposicionarHospede() override;
    void MedirUnidade();
    QFont FonteUnidadeEfetiva() const;
    void PosicionarEdit();

    QLineEdit* FEdit;
    TMotorValorC FMotor;
    bool FErro = false;
    int FRecuo = 6;
    bool FFonteUnidadeTocada = false;
    QFont FFonteUnidade;
    bool FEscrevendoTexto = false;
};

} // namespace mesalto::controles
