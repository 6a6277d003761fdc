#pragma once
// The library's buttons. TBotaoC is the graphic one (never takes focus): touch
// margin, data binding, radio groups with a marked style, automatic width.
// TBotaoFocoC is the focusable twin: focus ring, Space press and release,
// Enter and Esc as dialog keys for Default and Cancel, ModalResult closing
// its dialog. Both paint through DesenharBotao and keep their icon in a
// TGlifoBotaoC.

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/controle_base.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/sombra.h"

#include <QEvent>
#include <QMargins>
#include <functional>
#include <memory>

namespace mesalto::controles {

// Dialog results a focus button hands to its QDialog.
enum TModalResultC : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// What both buttons show and read from data.
struct TTextosBotaoC {
    QString Texto;
    QString Atalho;
    TPosicaoAtalhoC PosicaoAtalho = paDepoisDoTexto;
    QString Subtexto;
    QString Contador;
    TColor CorContador = clDefault;
    QString CampoTexto;
    QString CampoContador;
    bool QuebrarTexto = false;
    int RecuoLateral = -1;
    int RecuoDireito = -1;
};

// The field's display text when a field is named, the link is active and its
// dataset has a current record; otherwise the literal.
QString TextoLigadoOu(const TLigacaoDadosC& link, const QString& campo, const QString& literal);
// r shrunk by margem on every side when margem > 0.
QRect AreaComMargem(const QRect& r, int margem);
// The painter's content: texts (field texts first), the glyph for the height
// less the shadow reach, and the font.
TConteudoBotaoC MontarConteudoBotao(const TTextosBotaoC& t, const TLigacaoDadosC& link, const TGlifoBotaoC& glifo,
                                    const QFont& fonte, int altura, int recuoSombra);
// The focus ring's colour: the accent for the outlined styles, SobreAcento for the filled ones.
TColor CorDoAnelDeFoco(TEstiloBotaoC estilo, TColor corAcento);

// What both buttons share: texts, data binding, touch margin, look, font and
// icon. A setter that may change the button's size calls Mudou(true), one that
// only changes the look Mudou(false).
class TFamiliaBotaoC {
public:
    virtual ~TFamiliaBotaoC();
    TFamiliaBotaoC(const TFamiliaBotaoC&) = delete;
    TFamiliaBotaoC& operator=(const TFamiliaBotaoC&) = delete;

    QString Texto() const { return FTextos.Texto; }
    void setTexto(const QString& v);
    QString Atalho() const { return FTextos.Atalho; }
    void setAtalho(const QString& v);
    TPosicaoAtalhoC PosicaoAtalho() const { return FTextos.PosicaoAtalho; }
    void setPosicaoAtalho(TPosicaoAtalhoC v);
    QString Subtexto() const { return FTextos.Subtexto; }
    void setSubtexto(const QString& v);
    QString Contador() const { return FTextos.Contador; }
    void setContador(const QString& v);
    TColor CorContador() const { return FTextos.CorContador; }
    void setCorContador(TColor v);
    mesalto::dados::ConjuntoDados* DataSource() const { return FLink.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    QString CampoTexto() const { return FTextos.CampoTexto; }
    void setCampoTexto(const QString& v);
    QString CampoContador() const { return FTextos.CampoContador; }
    void setCampoContador(const QString& v);
    int MargemToque() const { return FMargemToque; }
    void setMargemToque(int v);  // negative ignored
    int RecuoLateral() const { return FTextos.RecuoLateral; }
    void setRecuoLateral(int v);  // below −1 ignored
    int RecuoDireito() const { return FTextos.RecuoDireito; }
    void setRecuoDireito(int v);  // below −1 ignored
    bool QuebrarTexto() const { return FTextos.QuebrarTexto; }
    void setQuebrarTexto(bool v);
    bool BordaTracejada() const { return FBordaTracejada; }
    void setBordaTracejada(bool v);
    TEstiloBotaoC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloBotaoC v);
    TColor CorAcento() const { return FCorAcento; }
    void setCorAcento(TColor v);
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor v);
    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor v);
    TColor CorFundoHospedeiro() const { return FCorFundoHospedeiro; }
    void setCorFundoHospedeiro(TColor v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);
    TElevacaoC Elevacao() const { return FElevacao; }
    void setElevacao(TElevacaoC v);  // clamped to 0..4
    const QFont& FonteBotao() const { return FFonte.fonte(); }
    void setFonteBotao(const QFont& f);
    // Icon settings; their changes count as size changes.
    TGlifoBotaoC* Glifo() const { return FGlifo.get(); }

    QString TextoEfetivo() const;
    QString ContadorEfetivo() const;
    // The caption follows the name while it still equals the old one.
    void DefinirNome(const QString& nome);

protected:
    TFamiliaBotaoC(QWidget* botao, TEstiloBotaoC estilo, TElevacaoC elevacao);
    // Repaint; with medida the button may also fit its width.
    virtual void Mudou(bool medida) = 0;
    virtual void MargemToqueMudou() { Mudou(true); }
    TConteudoBotaoC ConteudoBase(int altura, int recuoSombra) const;
    // Scales the shared design measures and the font by M/D.
    void EscalarFamilia(int m, int d);

    TTextosBotaoC FTextos;
    TLigacaoDadosC FLink;
    TEstiloBotaoC FEstilo;
    TColor FCorAcento = clDefault;
    TColor FCorFundo = clDefault;
    TColor FCorFundoHospedeiro = clDefault;
    TColor FCorBorda = clDefault;
    int FRaioCanto = -1;
    TElevacaoC FElevacao;
    TFonteTemaC FFonte;
    std::unique_ptr<TGlifoBotaoC> FGlifo;
    int FMargemToque = 0;
    bool FBordaTracejada = false;

private:
    QWidget* FBotao;
    bool FVivo = false;  // the button's own part exists: Mudou may be called
};

class TBotaoC : public TControleGraficoC, public TFamiliaBotaoC {
    Q_OBJECT
public:
    explicit TBotaoC(QWidget* parent = nullptr);
    ~TBotaoC() override;

    bool AutoLargura() const { return FAutoLargura; }
    void setAutoLargura(bool v);
    int GroupIndex() const { return FGroupIndex; }
    void setGroupIndex(int v);
    bool Down() const { return FDown; }
    void setDown(bool v);
    bool AllowAllUp() const { return FAllowAllUp; }
    void setAllowAllUp(bool v) { FAllowAllUp = v; }
    TEstiloBotaoC EstiloMarcado() const { return FTemEstiloMarcado ? FEstiloMarcado : FEstilo; }
    void setEstiloMarcado(TEstiloBotaoC v);

    // While set (a form restoring its settings) nothing fits; Loaded clears it and fits.
    void setCarregando(bool v) { FCarregando = v; }
    void Loaded();

    QRect AreaDesenhada() const;
    TEstiloBotaoC EstiloEfetivo() const;
    TConteudoBotaoC Conteudo() const;
    void AjustarLargura();

    quint8 EstadoVisual() const override;
    // Toggles Down in a group, then OnClick.
    virtual void Click();
    std::function<void()> OnClick;

protected:
    void Mudou(bool medida) override;
    void MargemToqueMudou() override;
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void SoltarOutrosDoGrupo();

    bool FAutoLargura = false;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    TEstiloBotaoC FEstiloMarcado = ebSecundario;
    bool FTemEstiloMarcado = false;
    bool FCarregando = false;
};

class TBotaoFocoC : public TControleJanelaC, public TFamiliaBotaoC {
    Q_OBJECT
public:
    explicit TBotaoFocoC(QWidget* parent = nullptr);
    ~TBotaoFocoC() override;

    // Changes repaint.
    TSombraC& Sombra() { return FSombra; }
    QMargins Padding() const { return FPadding; }
    void setPadding(const QMargins& m);
    bool Default() const { return FDefault; }
    void setDefault(bool v);
    bool Cancel() const { return FCancel; }
    void setCancel(bool v) { FCancel = v; }
    int ModalResult() const { return FModalResult; }
    void setModalResult(int v) { FModalResult = v; }
    bool MostrarFoco() const { return FMostrarFoco; }
    void setMostrarFoco(bool v);

    // Reacts to Enter as a dialog key: the focused focus button, or the
    // Default one while the focus is on anything else.
    bool Ativo() const { return FAtivo; }

    QRect AreaDesenhada() const;
    TConteudoBotaoC Conteudo() const;

    // OnClick, then ModalResult to the dialog (which closes it).
    virtual void Click();
    std::function<void()> OnClick;
    std::function<void(QKeyEvent*)> OnKeyDown;
    std::function<void(QKeyEvent*)> OnKeyUp;

    // The window's dialog-key pass: Enter for the active button, Esc for a
    // Cancel one. True when a button clicked.
    static bool TeclaDeDialogo(QWidget* janela, int tecla, Qt::KeyboardModifiers mods);
    // Every focus button of the window recomputes Ativo for the focused widget.
    static void FocoMudou(QWidget* janela, QWidget* focado);

protected:
    void Mudou(bool medida) override;
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void LigarJanela();
    void SimularMouse(QEvent::Type tipo);

    TSombraC FSombra;
    QMargins FPadding;
    bool FDefault = false;
    bool FCancel = false;
    bool FMostrarFoco = true;
    int FModalResult = mrNone;
    bool FTeclaApertada = false;
    bool FAtivo = false;
};

} // namespace mesalto::controles
