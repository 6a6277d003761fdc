#pragma once
// Bottom bar of the library's step-by-step dialogs: "Cancelar" at the left,
// "Voltar" and "Avançar" (or "Concluir" on the last step) at the right, a
// status text between them, and Enter/Esc handling. The three buttons are
// areas of the bar painted with the shared button painter, not child widgets.
// The owner moves Passo in its OnAvancar/OnVoltar handlers; the bar never
// changes Passo itself.

#include "controles/foundation/controle_base.h"

#include <QPointer>
#include <array>
#include <functional>

namespace mesalto::controles {

enum TAcaoWizard { awVoltar = 0, awCancelar = 1, awAvancar = 2 };

class TWizardFooterC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TWizardFooterC(QWidget* parent = nullptr);
    ~TWizardFooterC() override;

    int Passo() const { return FPasso; }
    void setPasso(int v);  // clamped to 0 .. TotalPassos − 1
    int TotalPassos() const { return FTotalPassos; }
    void setTotalPassos(int v);  // ≤ 0 refused; lowering pulls Passo down
    QString Status() const { return FStatus; }
    void setStatus(const QString& v);
    bool MostrarCancelar() const { return FMostrarCancelar; }
    void setMostrarCancelar(bool v);
    bool PodeAvancar() const { return FPodeAvancar; }
    void setPodeAvancar(bool v);
    QString TextoVoltar() const { return FTextoVoltar; }
    void setTextoVoltar(const QString& v);
    QString TextoAvancar() const { return FTextoAvancar; }
    void setTextoAvancar(const QString& v);
    QString TextoConcluir() const { return FTextoConcluir; }
    void setTextoConcluir(const QString& v);
    QString TextoCancelar() const { return FTextoCancelar; }
    void setTextoCancelar(const QString& v);
    TColor CorAcento() const { return FCorAcento; }
    void setCorAcento(TColor v);
    TColor CorCancelar() const { return FCorCancelar; }
    void setCorCancelar(TColor v);
    int AlturaBotao() const { return FAlturaBotao; }
    void setAlturaBotao(int v);  // ≤ 15 refused
    int Recuo() const { return FRecuo; }
    void setRecuo(int v);  // negative refused
    TFonteTemaC& FonteBotao() { return FFonteBotao; }
    TFonteTemaC& FonteStatus() { return FFonteStatus; }
    void setFonteBotao(const QFont& f);
    void setFonteStatus(const QFont& f);

    std::function<void(QObject*)> OnVoltar, OnAvancar, OnConcluir, OnCancelar;

    bool EhUltimoPasso() const { return FPasso >= FTotalPassos - 1; }
    bool AcaoVisivel(TAcaoWizard a) const;
    // Performs an action as a click would; false when not visible or, for
    // advance, not allowed.
    bool Disparar(TAcaoWizard a);
    // The focus is in a text field.
    static bool FocoEmCampoDeTexto();
    // Enter advances, Esc cancels (not from a text field); true when handled.
    bool CMDialogKey(int tecla);

    QString TextoDaAcao(TAcaoWizard a) const;
    int LarguraDoBotao(const QString& texto) const;
    // Where each button was last painted (empty when hidden).
    QRect Area(TAcaoWizard a) const { return FAreas[a]; }
    QRect AreaStatus() const { return FAreaStatus; }
    int AcaoEm(const QPoint& p) const;
    int Hover() const { return FHoverA; }
    int PressionadoA() const { return FPressionadoA; }
    // Runs the layout of Pintar without painting (tests, hit-testing before a paint).
    void CalcularAreas();

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DesenharAcao(QPainter& p, const QRect& r, const QString& texto, bool primario, bool habilitado,
                      bool hover, bool pressionado, TColor cor);
    void InvalidarAcao(int a);
    TColor CorDoCancelar() const;
    TColor CorAcentoEfetiva() const;
    void Layout(QPainter* p);

    int FPasso = 0;
    int FTotalPassos = 3;
    QString FStatus;
    bool FPodeAvancar = true;
    bool FMostrarCancelar = true;
    QString FTextoVoltar, FTextoAvancar, FTextoConcluir, FTextoCancelar;
    TColor FCorAcento = clDefault;
    TColor FCorCancelar = clDefault;
    int FAlturaBotao = 32;
    int FRecuo = 18;
    TFonteTemaC FFonteBotao, FFonteStatus;
    std::array<QRect, 3> FAreas{};
    std::array<bool, 3> FVisivel{};
    QRect FAreaStatus;
    int FHoverA = -1;
    int FPressionadoA = -1;
    QPointer<QWidget> FJanelaFiltrada;
};

} // namespace mesalto::controles
