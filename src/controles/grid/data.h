#pragma once
// TDataC: the date, date-and-time or time field of the newer screens, a
// framed edit that takes only date characters, types the separators for the
// user, reads short and compact forms, steps the value with the arrow and page
// keys, shows a calendar button that opens the drop-down calendar, reformats
// its text when the focus leaves, marks the frame while the text is not a
// date, and reports a changed value once per edit.
// The text rules are TDatasC; TMotorDataC is the engine attached to one host
// edit; TDataC owns an engine and routes its events to it.

#include "controles/cards/edit.h"
#include "controles/grid/datas.h"

#include <functional>
#include <memory>

namespace mesalto::controles {

class TMotorDataC {
public:
    explicit TMotorDataC(TEditC* host);

    TFormatoDataC Formato() const { return FFormato; }
    bool MostrarBotao() const { return FMostrarBotao; }
    int LarguraBotao() const { return FLarguraBotao; }
    std::function<void(QObject*)> OnValorMudou;

    // Room the inner edit leaves at its right for the button (0 without one).
    int LarguraReservada() const;
    QRect AreaBotao() const;
    void Pintar(QPainter& p) const;
    // True when the point hit the button (and the calendar opened).
    bool Clicou(const QPoint& p);
    // The value of the text; invalid when empty or not a value.
    QDateTime Valor() const;
    // Writes the value as text without a change notice.
    void DefinirValor(const QDateTime& v);
    bool Valida() const;
    void Normalizar();
    void AoSair();
    // A typed character; true when it was swallowed.
    bool TeclaPressionada(QChar c);
    // A key; true when consumed.
    bool TeclaBaixo(int tecla, Qt::KeyboardModifiers shift);
    void AbrirCalendario();
    void DataEscolhida(const QDate& dia);
    void DefinirFormato(TFormatoDataC f);
    void DefinirMostrarBotao(bool b);
    void Escalar(int m, int d);

private:
    void EscreverTexto(const QString& t);
    TEditC* FHost;
    TFormatoDataC FFormato = TFormatoDataC::fdData;
    bool FMostrarBotao = true;
    bool FNormalizando = false;
    QDateTime FUltimoValor;
    int FLarguraBotao = 22;
};

class TDataC : public TEditC {
    Q_OBJECT
public:
    explicit TDataC(QWidget* pai = nullptr);
    ~TDataC() override;

    TFormatoDataC Formato() const { return FMotor->Formato(); }
    void setFormato(TFormatoDataC f) { FMotor->DefinirFormato(f); }
    bool MostrarBotao() const { return FMotor->MostrarBotao(); }
    void setMostrarBotao(bool b) { FMotor->DefinirMostrarBotao(b); }
    // The value changed (Sender is this edit): when the focus leaves after an
    // edit, or a day is picked in the calendar.
    std::function<void(QObject*)> OnValorMudou;
    QDateTime Valor() const { return FMotor->Valor(); }
    void setValor(const QDateTime& v) { FMotor->DefinirValor(v); }

    bool Valida() const { return FMotor->Valida(); }
    void Normalizar() { FMotor->Normalizar(); }
    void AbrirCalendario() { FMotor->AbrirCalendario(); }
    bool Vazio() const { return Text().trimmed().isEmpty(); }
    QRect AreaBotao() const { return FMotor->AreaBotao(); }
    TMotorDataC& Motor() const { return *FMotor; }

protected:
    int LarguraReservada() const override { return FMotor ? FMotor->LarguraReservada() : 0; }
    void Escalar(int m, int d) override;
    void Pintar(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    std::unique_ptr<TMotorDataC> FMotor;
};

} // namespace mesalto::controles
