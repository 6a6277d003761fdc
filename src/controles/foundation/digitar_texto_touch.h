#pragma once
// Text input for touch terminals: a borderless dialog with a large field and
// big confirm/cancel buttons, fitted into the screen's work area. The
// on-screen keyboard belongs below the field (pnTeclado); it reaches the
// dialog through tecAlfaComando, where its Enter key confirms.
//
// Also the helpers of touch screens: PedirTexto (touch dialog or the plain
// input dialog), ColorirBotoesConfirmacao and AjustarJanelaTouch.

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/controle_base.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/pecas_dialogo.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace mesalto::controles {

class TGlifoBotaoC;
class TJanelaC;
class TPainelC;

// A focusable button painted by the shared button painter, its icon given
// by a glyph. Enter, Return and Space click it when it has the focus.
class TBotaoToqueC : public TControleJanelaC, public TBotaoDialogoC {
    Q_OBJECT
public:
    explicit TBotaoToqueC(QWidget* parent = nullptr);
    ~TBotaoToqueC() override;

    QWidget* Widget() override { return this; }
    QString Texto() const override { return FTexto; }
    void setTexto(const QString& v) override;
    QString Atalho() const { return FAtalho; }
    void setAtalho(const QString& v) override;
    TEstiloBotaoC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloBotaoC v) override;
    // clDefault: the palette's accent.
    TColor CorAcento() const override { return FCorAcento; }
    void setCorAcento(TColor v) override;
    TElevacaoC Elevacao() const { return FElevacao; }
    void setElevacao(TElevacaoC v) override;
    void setIcone(TIconeC v) override;
    void setAoClicar(std::function<void()> f) override { OnClick = std::move(f); }
    // The colour behind the button.
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor v);
    TGlifoBotaoC* Glifo() const { return FGlifo.get(); }
    // The content the painter gets for the current size.
    TConteudoBotaoC Conteudo() const;

    void Clicar();
    std::function<void()> OnClick;

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString FTexto;
    QString FAtalho;
    TEstiloBotaoC FEstilo = ebPrimario;
    TColor FCorAcento = clDefault;
    TElevacaoC FElevacao = 0;
    TColor FCorFundo = clWhite;
    std::unique_ptr<TGlifoBotaoC> FGlifo;
};

// Commands of the on-screen keyboard besides characters.
enum TComandoTecladoC { tcBackspace, tcEnter, tcTab };

// The on-screen keyboard lives in the upper control library, which registers
// how to build it: inside the slot, reporting its commands to aoComando.
// Without a registration the slot stays empty.
using TCriarTecladoC = std::function<QWidget*(QWidget* slot, std::function<void(TComandoTecladoC)> aoComando)>;
void RegistrarTecladoDeToque(TCriarTecladoC criar);

class TFDigitarTextoTouch : public QDialog {
    Q_OBJECT
public:
    explicit TFDigitarTextoTouch(QWidget* parent = nullptr);

    // True when confirmed; AValor takes the trimmed text.
    static bool Executar(const QString& ATitulo, const QString& ARotulo, QString& AValor,
                         int AMaximo, bool ASenha, const QString& APill);
    // Keeps the arguments for the showing.
    void Preparar(const QString& ATitulo, const QString& ARotulo, const QString& AValor,
                  int AMaximo, bool ASenha, const QString& APill);
    // The keyboard's command hook: Enter confirms.
    void tecAlfaComando(QObject* sender, TComandoTecladoC comando);
    void btConfirmarClick();
    void btCancelarClick();

    TPainelC* pnJanela;
    TBarraDialogoC* tbTopo;  // the registered bar, or the stand-in
    QWidget* pnCorpo;
    QLabel* lbTexto;
    QLineEdit* edTexto;
    QWidget* edMoldura;  // the framed edit around edTexto, or edTexto itself
    QLabel* lbContador;
    QWidget* pnTeclado;
    QWidget* tecAlfa = nullptr;  // the registered keyboard, inside pnTeclado
    TPainelC* pnRodape;
    QWidget* sepRodape;
    TBotaoDialogoC* btCancelar;  // the registered buttons, or the stand-ins
    TBotaoDialogoC* btConfirmar;
    TJanelaC* janela;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AtualizarContador();

    QString FTitulo;
    QString FRotulo;
    QString FValor;
    int FMaximo = 0;
    bool FSenha = false;
    QString FPill;
};

// Touch: the touch dialog (no password, no pill); otherwise the plain input
// dialog with the text not required. The caller decides Touch from the
// workstation's touch-keyboard setting.
bool PedirTexto(const QString& Titulo, const QString& Rotulo, QString& Valor, int TamanhoMaximo,
                bool Touch);

// A confirm button gets the palette colour "Sucesso" as accent, a cancel
// button "Erro"; null buttons are skipped. Any button with setCorAcento.
template <class TBotao> void ColorirBotoesConfirmacao(TBotao* Confirmar, TBotao* Cancelar) {
    TColor cor = clDefault;
    if (Confirmar && CorDoTemaPorNome(QStringLiteral("Sucesso"), cor))
        Confirmar->setCorAcento(cor);
    if (Cancelar && CorDoTemaPorNome(QStringLiteral("Erro"), cor))
        Cancelar->setCorAcento(cor);
}

// Fits a touch dialog into the work area of its screen: at its design size
// centred when that fits, else shrunk by the fitting factor, centred, with
// the form scaling switched on so the content follows. With Recapturar the
// design size is taken from the form's current client size first.
void AjustarJanelaTouch(QWidget* Form, TJanelaC* Janela, bool Recapturar);
// The same for a given work area.
void AjustarJanelaTouch(QWidget* Form, TJanelaC* Janela, bool Recapturar,
                        const QRect& AreaTrabalho);

} // namespace mesalto::controles
