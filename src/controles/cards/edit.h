#pragma once
// The single-line text input: a framed field around a borderless native edit
// (TEditInterno) that holds the text, caret and keyboard focus. Adds an input
// mask, a hint, a lookup seal fed by a search dataset, suggestions in the
// shared drop-down, and a per-card text for card templates painted once per
// card. OnChange fires only for the user's changes; text set from code does
// not fire it.

#include "controles/cards/area_rolavel.h"
#include "controles/cards/campo_moldurado.h"
#include "controles/foundation/ligacao_dados.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace mesalto::controles {

class TEditC;

class TEditInterno : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditInterno(TEditC* dono);
    // Where the coloured caret is painted (empty when the system caret is used).
    QRect RetanguloDoCursor() const;
    // The coloured caret blinks at the system's flash time while the edit has
    // the focus; it shows steadily again on every move or change.
    bool CursorAceso() const { return FCursorAceso; }
    bool CursorPiscando() const { return FPisca.isActive(); }
    void ReiniciarPisca();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TEditC* FDono;
    QTimer FPisca;
    bool FCursorAceso = true;
};

class TEditC : public TCampoMolduradoC {
    Q_OBJECT
public:
    explicit TEditC(QWidget* parent = nullptr);
    ~TEditC() override;

    // ---- text. Inside a replica of a card list, the per-card text.
    QString Text() const;
    void setText(const QString& v);
    QString TextHint() const { return FTextHint; }
    void setTextHint(const QString& v);
    TColor CorDica() const { return FCorDica; }
    void setCorDica(TColor v);
    int MaxLength() const;
    void setMaxLength(int v);
    QString Mascara() const { return FMascara; }
    void setMascara(const QString& v);
    bool Senha() const;
    void setSenha(bool v);
    bool ReadOnly() const;
    void setReadOnly(bool v);
    Qt::Alignment Alignment() const;
    void setAlignment(Qt::Alignment a);
    enum TCaixaC { ccNormal, ccMaiusculas, ccMinusculas };
    TCaixaC CharCase() const { return FCaixa; }
    void setCharCase(TCaixaC v);
    // The base layout properties this edit publishes.
    void setRotulo(const QString& v) { DefinirRotulo(v); }
    void setAlturaRotulo(int v) { DefinirAlturaRotulo(v); }
    void setRaioCanto(int v) { DefinirRaioCanto(v); }
    void setRecuo(int v) { DefinirRecuo(v); }

    TEditInterno* EditNativo() const { return FEdit; }
    TEditInterno* Campo() const { return FEdit; }
    QString TextoSemMascara() const;
    bool MascaraCompleta() const;
    void PosicionarEdit();
    void SelectAll();
    // Empties the text as a change from code: OnChange does not fire.
    void Clear();
    int AlturaIdeal() const;
    int SelStart() const;
    int SelLength() const;
    void setSelText(const QString& v);
    void SetFocus();
    bool Focused() const;

    // ---- lookup seal: the typed text filters the search dataset on CampoBusca.
    void setDataSourceBusca(mesalto::dados::ConjuntoDados* ds);
    mesalto::dados::ConjuntoDados* DataSourceBusca() const;
    void setCampoBusca(const QString& v);
    void setCampoTextoSelo(const QString& v);
    void setCampoCorSelo(const QString& v);
    void setCampoIconeSelo(const QString& v);
    void setTextoSeloAusente(const QString& v);
    void setCorSeloAusente(TColor v);
    void setIconeSeloAusente(TIconeC v);
    void AplicarBusca();

    // ---- suggestions
    void setDataSourceSugestoes(mesalto::dados::ConjuntoDados* ds);
    void setCamposSugestoes(const QString& v) { FCamposSugestoes = v; }
    void setCampoChaveSugestoes(const QString& v) { FCampoChaveSugestoes = v; }
    bool DestacarPrimeiraSugestao = false;
    // The suggestions open above the field when they fit there.
    bool SugestoesAcima = false;
    void MostrarSugestoes();
    void EsconderSugestoes();
    // Locates the key and reports it; the text is left to the handler.
    void EscolherSugestao(const QString& chave);

    // ---- events, Sender being this edit
    std::function<void(TEditC*)> OnChange;
    std::function<void(TEditC*, QKeyEvent*)> OnKeyDown;
    std::function<void(TEditC*, QKeyEvent*)> OnKeyUp;
    // The character may be changed; a null character drops the key.
    std::function<void(TEditC*, QChar&)> OnKeyPress;
    std::function<void(TEditC*)> OnEnter;
    std::function<void(TEditC*)> OnExit;
    std::function<void(TEditC*)> OnClick;
    std::function<void(TEditC*, const QString& chave)> OnEscolherSugestao;

    // Whether the edit is being painted as a replica of its card list now.
    bool PintandoReplica() const;

protected:
    void DesenharConteudo(QPainter& p) override;
    Qt::Alignment AlinhamentoDoConteudo() const override { return Alignment(); }
    TColor CorDeFundoExterna() const override;
    void Escalar(int m, int d) override;
    bool TemTexto() const override { return !Text().isEmpty(); }
    int ComprimentoDoTexto() const override { return int(Text().size()); }
    int LimiteDoContador() const override { return MaxLength(); }
    void LimparConteudo() override;
    void ReposicionarConteudo() override { PosicionarEdit(); }
    bool DadosDoSelo(TDadosSeloC& selo) const override;
    bool CampoFocado() const override { return Focused(); }
    void CursorMudou() override;
    void CorMudou() override { changeEvent(nullptr); }

    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    // Hooks of the inner edit. EditKeyPress is true when the key was consumed
    // (by the mask here); EditEnter and EditExit follow the inner edit's focus.
    virtual bool EditKeyPress(QKeyEvent* e);
    virtual void EditEnter();
    virtual void EditExit();

private:
    friend class TEditInterno;
    void EditChange();
    QString ComCaixa(const QString& s) const;
    void DefinirTextoInterno(const QString& v);
    int AlturaTexto() const;

    TEditInterno* FEdit = nullptr;
    TLigacaoDadosC FLinkBusca;
    QString FCampoBusca, FCampoTextoSelo, FCampoCorSelo, FCampoIconeSelo, FTextoSeloAusente;
    TColor FCorSeloAusente = clDefault;
    TIconeC FIconeSeloAusente = icNenhum;
    bool FFiltrando = false;
    QPointer<mesalto::dados::ConjuntoDados> FSugestoes;
    QString FCamposSugestoes, FCampoChaveSugestoes;
    QStringList FChavesSugestoes;
    QString FMascara;
    bool FAplicandoMascara = false;
    int FMudancaInterna = 0;
    mutable QString FTextoReplica;
    mutable bool FTextoReplicaDefinido = false;
    mutable quint32 FCarimboReplica = 0;
    bool FCliqueDoFilho = false;
    // A vertical swipe that starts on the edit scrolls the enclosing area instead of selecting.
    TGestoRolagemFilho FGesto;
    QString FTextHint;
    TColor FCorDica = clDefault;
    TCaixaC FCaixa = ccNormal;
};

// Makes the input dialogs of the lower library build this edit instead of
// their plain line edit; the program calls it once at start.
void RegistrarEditC();

} // namespace mesalto::controles
