#pragma once
// The check every snapshot goes through: the screen is painted once more into
// a sheet that keeps, for each text drawn, its box, the clip it was drawn
// under and the widget that drew it. What a user would read as broken is
// reported: a text cut by its clip or by the window, a text ending in the
// ellipsis of an elision, an emoji glyph, a child that reaches outside the
// window. The picture itself is saved under <build>/snapshots/<pasta>/.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

class QWidget;

namespace mesalto::teste {

struct TextoPintado {
    QString texto;       // empty for glyph runs with no characters
    QRectF caixa;        // ink box in window coordinates
    QRectF recortePintor;  // the painter's own clip, within the window
    QRectF recorteSistema; // what the window shows of the widget (null: all)
    QPointer<QWidget> autor;
    QPointF origemAutor;   // where the painter put the widget's (0, 0)
};

struct RegrasDoRetrato {
    // Elements laid out as scrolling: a text cut at their edge is allowed.
    QList<const QWidget*> rolam;
    // Panels laid over the screen with no curtain (a sheet sliding in over a
    // page): what they cover is hidden, not cut.
    QList<const QWidget*> sobrepoem;
    // Texts whose own wording ends in an ellipsis ("Aguarde…", "Carregando...").
    QStringList reticenciasProprias;
    // A screen smaller than the window it is drawn in is not checked for size.
    bool conferirTamanho = true;
};

// Every text the window paints, as it paints it.
QList<TextoPintado> TextosPintados(QWidget* janela);

// Texts drawn elided or cut, emoji glyphs: one line per fault, "" when clean.
// MESALTO_RETRATO_TEXTOS set lists every text drawn, its box and clips.
QStringList TextosCortados(QWidget* janela, const RegrasDoRetrato& regras = {});

// Children on show whose rectangle reaches outside the window, and a window
// whose least size does not fit 1024 x 768.
QStringList ForaDaJanela(QWidget* janela, const RegrasDoRetrato& regras = {});

// A window on a 1024 x 768 terminal as the program drives it: measured as
// the program opened it, then watched through every page change, data load and
// dialog until the watch ends. Each time the window ends up larger than the
// screen (a page whose least size does not fit grows it, as a layout grows
// its window) a fault is noted with the size it took.
class VigiaDaTela {
public:
    explicit VigiaDaTela(QWidget* janela, QSize tela = QSize(1024, 768));
    ~VigiaDaTela();
    VigiaDaTela(const VigiaDaTela&) = delete;
    VigiaDaTela& operator=(const VigiaDaTela&) = delete;
    // Settles pending layouts and measures now (call after a page change).
    void Conferir(const QString& momento);
    // "<momento>: janela de W x H numa tela de 1024 x 768", one per fault.
    QStringList Defeitos() const { return FDefeitos; }

private:
    class Filtro;
    QPointer<QWidget> FJanela;
    QSize FTela;
    QStringList FDefeitos;
    Filtro* FFiltro = nullptr;
    QString FMomento;
    void Medir();
    friend class Filtro;
};

// True for an emoji code point (pictographs, emoji presentation, joiners).
bool EhEmoji(char32_t c);

// Saves <build>/snapshots/<pasta>/<nome>.png and adds a test failure for each
// fault of TextosCortados and ForaDaJanela not listed in
// tests/suporte/cortes_conhecidos.txt (faults still to be mended, by picture).
QImage RetratarVerificado(QWidget* w, const QString& pasta, const QString& nome, const RegrasDoRetrato& regras = {});

// The window as a 1024 x 768 terminal and a 1920 x 1080 screen show it, each
// through RetratarVerificado: "<nome>" at the size it has, then a window
// larger than the terminal cut to it as a window manager does (never below
// its least size) as "<nome>_1024x768", or a maximised / full-screen window
// grown to the large screen as "<nome>_1920x1080". Any other window is laid
// out the same on the large screen: checked once, its picture saved under
// both names. The window gets its own size back.
QImage RetratarNasDuasTelas(QWidget* w, const QString& pasta, const QString& nome, const RegrasDoRetrato& regras = {});

// Faults of a picture (what RetratarVerificado checks), without saving.
QStringList DefeitosDoRetrato(QWidget* w, const RegrasDoRetrato& regras = {});

} // namespace mesalto::teste
