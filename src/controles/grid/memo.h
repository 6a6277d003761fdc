#pragma once
// TMemoC: the multi-line text input of the framed-field family. The framed
// base paints the frame, label row, counter, clear button, seal, halo and
// help row; the memo places a borderless QPlainTextEdit inside the frame.
// OnChange fires only for changes the user makes; text set in code never
// fires it. Clicks on the frame's margin go to the edit at the nearest point.
// A copy painted for a card list (where the native edit does not paint) shows
// the lines or the placeholder.

#include "controles/cards/campo_moldurado.h"

#include <QPlainTextEdit>
#include <functional>

namespace mesalto::controles {

class TMemoC : public TCampoMolduradoC {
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
    void SetRecuo(int v);    // negative → 0
    int RecuoTopo() const { return FRecuoTopo; }
    void SetRecuoTopo(int v); // −1: Recuo; below −1 ignored
    void SetRotulo(const QString& t) { DefinirRotulo(t); }
    void SetAlturaRotulo(int v) { DefinirAlturaRotulo(std::max(0, v)); }
    void SetRaioCanto(int v) { DefinirRaioCanto(v); }
    void SetMostrarContador(bool b) { setMostrarContador(b); }
    void SetMostrarLimpar(bool b) { setMostrarLimpar(b); }

    std::function<void(TMemoC*)> OnChange;
    std::function<void(TMemoC*)> OnClick;

    int AlturaDaLinha() const;
    int AlturaIdeal(int linhas) const;
    // The clear button (empty while it does not show).
    QRect AreaLimpar() const { return RetanguloLimpar(); }
    // What the counter shows ("3 / 5", or the length without a maximum), shown or not.
    QString TextoContador() const;
    // The copy of a card list: frame, and lines or placeholder, the edit not painting.
    void PintarComoCopia(QPainter& p) { PintarCopia(p); }

protected:
    void DesenharConteudo(QPainter& p) override;
    Qt::Alignment AlinhamentoDoConteudo() const override;
    TColor CorDeFundoExterna() const override;
    bool TemTexto() const override { return !FMemo->document()->isEmpty(); }
    int ComprimentoDoTexto() const override { return int(Text().size()); }
    int LimiteDoContador() const override { return FMaxLength; }
    void LimparConteudo() override;
    void ReposicionarConteudo() override { Posicionar(); }
    int AlturaDaLinhaCampo() const override { return AlturaDaLinha() + 2 * MargemTopo(); }
    bool CampoFocado() const override { return FMemo->hasFocus(); }
    void CorMudou() override { AplicarCores(); }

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
    int MargemTopo() const { return FRecuoTopo >= 0 ? FRecuoTopo : Recuo(); }

    QPlainTextEdit* FMemo;
    int FMudancaInterna = 0;
    QString FTextHint;
    TColor FCorDica = clDefault;
    int FMaxLength = 0;
    int FRecuoTopo = -1;
    bool FCliqueDoFilho = false;
};

} // namespace mesalto::controles
