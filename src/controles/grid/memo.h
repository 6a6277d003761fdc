#pragma once
// TMemoC: the multi-line text input of the framed-field family. It paints the
// frame, an optional label row, the character counter and the clear button,
// and places a borderless QPlainTextEdit inside the frame. OnChange fires only
// for changes the user makes; text set in code never fires it. Clicks on the
// frame's margin go to the edit at the nearest point. A copy painted for a card
// list (where the native edit does not paint) shows the lines or the
// placeholder.

#include "controles/foundation/controle_base.h"

#include <QPlainTextEdit>
#include <functional>

namespace mesalto::controles {

class TMemoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TMemoC(QWidget* parent = nullptr);

    QPlainTextEdit* Campo() const { return FMemo; }
    QString Text() const { return FMemo->toPlainText(); }
    // Changes made in code: OnChange does not fire.
    void SetText(const QString& t);
    void SetLines(const QStringList& linhas) { SetText(linhas.join(QLatin1Char('\n'))); }
    void SetSelText(const QString& t);
    void Clear() { SetText(QString()); }
    void SelectAll() { FMemo->selectAll(); }

    QString TextHint() const { return FTextHint; }
    void SetTextHint(const QString& t);
    TColor CorDica() const { return FCorDica; }
    void SetCorDica(TColor c);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int n);
    void SetReadOnly(bool b) { FMemo->setReadOnly(b); }
    int Recuo() const { return FRecuo; }
    void SetRecuo(int v);    // negative → 0
    int RecuoTopo() const { return FRecuoTopo; }
    void SetRecuoTopo(int v); // −1: Recuo; below −1 ignored
    QString Rotulo() const { return FRotulo; }
    void SetRotulo(const QString& t);
    int AlturaRotulo() const { return FAlturaRotulo; }
    void SetAlturaRotulo(int v); // negative → 0
    bool MostrarContador() const { return FMostrarContador; }
    void SetMostrarContador(bool b);
    bool MostrarLimpar() const { return FMostrarLimpar; }
    void SetMostrarLimpar(bool b);

    std::function<void(TMemoC*)> OnChange;
    std::function<void(TMemoC*)> OnClick;

    int AlturaDaLinha() const;
    int AlturaIdeal(int linhas) const;
    bool TemCabecalho() const;
    QRect AreaCampo() const;
    QRect AreaLimpar() const;
    QString TextoContador() const;
    // The copy of a card list: lines or placeholder, the edit not painting.
    void PintarComoCopia(QPainter& p);

protected:
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Escalar(int m, int d) override;

private:
    void Posicionar();
    void AplicarCores();
    int MargemTopo() const { return FRecuoTopo >= 0 ? FRecuoTopo : FRecuo; }
    bool PodeLimpar() const { return FMostrarLimpar && !FMemo->isReadOnly() && isEnabled(); }

    QPlainTextEdit* FMemo;
    int FMudancaInterna = 0;
    QString FTextHint;
    TColor FCorDica = clDefault;
    int FMaxLength = 0;
    int FRecuo = 6, FRecuoTopo = -1, FAlturaRotulo = 16;
    QString FRotulo;
    bool FMostrarContador = false, FMostrarLimpar = false;
    bool FCliqueNoLimpar = false;
};

} // namespace mesalto::controles
