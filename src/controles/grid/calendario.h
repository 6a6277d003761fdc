#pragma once
// TCalendarioC: a month calendar (header with the month and two arrows, the
// weekday initials and six weeks starting on Sunday) driven by mouse and keys.
// TCalendarioSuspensoC: the same calendar as the one drop-down of the program
// under a date field: a frameless tool window shown without activation (the
// field keeps the keyboard), keys through the global key dispatcher and the
// mouse through a grab; it closes on a choice, Esc, a click outside, another
// window taking the mouse or the program being left.
// A day is a QDate; an invalid one is "none". "Today" comes from Relogio.

#include "controles/foundation/controle_base.h"

#include <QDate>
#include <QPointer>
#include <functional>

class QTimer;

namespace mesalto::controles {

class TJanelaSuaveC;

using TEscolhaDataEvent = std::function<void(QObject* sender, const QDate& data)>;

// The Sunday on or before the first of the month: the first of the 42 days shown.
QDate PrimeiroDiaDaGrade(int ano, int mes);
// Where a drop-down of `tamanho` opens for the anchor inside the work area:
// under it (4 px gap), above it when it does not fit below, kept inside.
QPoint PosicaoDoSuspenso(const QRect& ancora, const QSize& tamanho, const QRect& area);

class TCalendarioC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TCalendarioC(QWidget* pai = nullptr);

    QDate Data() const { return FData; }
    // A valid day also shows its month.
    void SetData(const QDate& d);
    int Mes() const { return FMes; }
    int Ano() const { return FAno; }
    TColor CorAcento() const { return FCorAcento; }
    void SetCorAcento(TColor c);
    void SetCorHoje(TColor c);
    void SetCorEscolhido(TColor c);
    void SetCorOutroMes(TColor c);
    void SetCorTexto(TColor c);
    // Font of the weekday row and the day numbers (default: the theme's text size).
    QFont FonteDias() const;
    void SetFonteDias(const QFont& f);
    void SetRaioCanto(int r);
    QDate DiaHover() const { return FDiaHover; }

    TEscolhaDataEvent OnEscolher;
    std::function<void(QObject*)> OnMesMudou;

    QSize TamanhoIdeal() const;
    QRect CelulaDe(int coluna, int linha) const;
    QRect AreaSetaEsquerda() const;
    QRect AreaSetaDireita() const;
    QRect RetanguloDoDia(const QDate& d) const;
    QDate DiaEm(const QPoint& p) const;
    void Navegar(int meses);
    // Ignored out of 1..12 / 1900..9999 or when already shown.
    void MostrarMes(int ano, int mes);
    void IrParaHoje();
    virtual void EscolherDia(const QDate& d);
    // The calendar's keys; true when consumed.
    bool TratarTecla(int tecla);
    // "Março 2026".
    QString TextoDoCabecalho() const;

protected:
    void Pintar(QPainter& p) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    QDate FData;
    QDate FDiaHover;

private:
    int Margem() const;
    int AlturaCabecalho() const;
    void DefinirCor(TColor& campo, TColor c);
    int FMes = 1, FAno = 2000;
    TColor FCorAcento = clDefault, FCorHoje = clDefault, FCorEscolhido = clDefault, FCorOutroMes = clDefault,
           FCorTexto = clDefault;
    QFont FFonteDias;
    bool FFonteDiasPropria = false;
    int FRaioCanto = -1;
};

class TCalendarioSuspensoC : public TCalendarioC {
    Q_OBJECT
public:
    TCalendarioSuspensoC();
    ~TCalendarioSuspensoC() override;

    // Opens under the screen rectangle for `dono` with the day `atual` (invalid:
    // none); a drop-down open for another field closes first without a choice.
    void Mostrar(QWidget* dono, const QRect& ancoraTela, const QDate& atual, TEscolhaDataEvent aoEscolher);
    // With `escolheu` the callback receives the chosen day.
    void Fechar(bool escolheu);
    void EscolherDia(const QDate& d) override;
    bool Aberta() const { return FAberta; }
    QObject* DonoAbertura() const { return FDonoAbertura; }
    TJanelaSuaveC* Suave() const { return FSuave; }
    // The key handler registered with the global dispatcher while open.
    bool TeclaGlobal(int tecla);
    // Forgets the callback (the field is going away).
    void EsquecerCallback() { FAoEscolher = nullptr; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FAberta = false;
    QRect FAncora;
    TEscolhaDataEvent FAoEscolher;
    QPointer<QObject> FDonoAbertura;
    TJanelaSuaveC* FSuave = nullptr;
    QTimer* FVigiaCaptura = nullptr;
};

// The one drop-down calendar, created on first use.
TCalendarioSuspensoC* CalendarioSuspenso();
void AbrirCalendarioSuspenso(QWidget* dono, const QRect& ancoraTela, const QDate& atual, TEscolhaDataEvent aoEscolher);
// Only when it is open for that control: closes it without a choice.
void FecharCalendarioSuspensoDe(const QObject* controle);

} // namespace mesalto::controles
