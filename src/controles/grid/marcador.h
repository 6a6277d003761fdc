#pragma once
// Check box and radio button of the card family, and a focusable check box
// for touch forms. Inside a card list one template control stands for every
// card, so the state has three sources tried in order: a bound field of the
// card's record, the owner's answer (OnObterMarca), and the control's own
// memory (per card key for checks in a list, the plain property outside).

#include "controles/cards/estado_por_chave.h"
#include "controles/foundation/controle_base.h"
#include "controles/cards/card_dados.h"

#include <functional>

namespace mesalto::controles {

enum TLadoMarcaC { lmEsquerda, lmDireita };

// (sender, card index, card key, marked)
using TMarcadorEventC = std::function<void(QObject*, int, const QString&, bool)>;
// The owner answers the state of the card (marcado preset to false).
using TObterMarcaEventC = std::function<void(QObject*, int, const QString&, bool& marcado)>;

class TMarcadorBaseC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TMarcadorBaseC(QWidget* parent = nullptr);

    QString Texto() const { return FTexto; }
    void SetTexto(const QString& t);
    TLadoMarcaC LadoMarca() const { return FLadoMarca; }
    void SetLadoMarca(TLadoMarcaC l);
    int Lado() const { return FLado; }
    void SetLado(int v); // 10..64
    int VaoTexto() const { return FVaoTexto; }
    void SetVaoTexto(int v); // 0..64
    TColor Cor() const { return FCor; }
    void SetCor(TColor c);
    TColor CorTexto() const { return FCorTexto; }
    void SetCorTexto(TColor c);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void SetSomenteLeitura(bool b);
    QString DataField() const { return CampoLigado(); }
    void SetDataField(const QString& f)
    {
        setCampoLigado(f);
        DadosMudaram();
    }
    TObterMarcaEventC OnObterMarca;

    int AlturaIdeal() const;
    int LarguraIdeal() const;
    bool ConsomeClique(const QPoint&) const override { return false; }

    QRect AreaMarca() const;
    QRect AreaTexto() const;
    QRect AreaDeToque() const;
    virtual bool EstaEscolhido() = 0;

protected:
    virtual void PintarMarca(QPainter& p, const QRect& r, bool escolhido, TColor cor) = 0;
    virtual void AcaoDoClique() = 0;
    void PintarCard(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    // Bound: DataSource and DataField both set.
    bool Ligado() const { return DataSource() && !DataField().isEmpty(); }
    bool ModoExterno() const { return OnObterMarca && !Ligado(); }
    bool Perguntar(bool& marcado);
    // Puts the dataset into edit mode; false when it refuses.
    bool EditarCampo();
    bool Ativo() const { return !FSomenteLeitura && isEnabled(); }

private:
    QString FTexto;
    TLadoMarcaC FLadoMarca = lmEsquerda;
    int FLado = 18, FVaoTexto = 8;
    TColor FCor = clDefault, FCorTexto = clDefault;
    bool FSomenteLeitura = false;
    bool FSob = false, FPress = false, FPerguntando = false;
};

class TCheckC : public TMarcadorBaseC {
    Q_OBJECT
public:
    explicit TCheckC(QWidget* parent = nullptr);

    bool Marcado() { return EstaEscolhido(); }
    void SetMarcado(bool v);
    QString ValorMarcado() const { return FValorMarcado; }
    void SetValorMarcado(const QString& v);
    QString ValorDesmarcado() const { return FValorDesmarcado; }
    void SetValorDesmarcado(const QString& v);
    TMarcadorEventC OnMudou;

    void Alternar();
    // Forgets every per-card state.
    void Invalidar();
    int EstadosGuardados() const { return FMarcas.Quantidade(); }
    bool EstaEscolhido() override;

protected:
    void PintarMarca(QPainter& p, const QRect& r, bool escolhido, TColor cor) override;
    void AcaoDoClique() override { Alternar(); }

private:
    bool ValorDoCampo() const;
    bool FMarcado = false;
    QString FValorMarcado, FValorDesmarcado;
    TEstadoPorChaveC<bool> FMarcas;
};

class TRadioC : public TMarcadorBaseC {
    Q_OBJECT
public:
    explicit TRadioC(QWidget* parent = nullptr);

    QString Valor() const { return FValor; }
    void SetValor(const QString& v);
    QString Grupo() const { return FGrupo; }
    void SetGrupo(const QString& g);
    QString Escolhido() const { return FEscolhido; }
    void SetEscolhido(const QString& v);
    TMarcadorEventC OnEscolher;

    void Escolher();
    bool EstaEscolhido() override;

protected:
    void PintarMarca(QPainter& p, const QRect& r, bool escolhido, TColor cor) override;
    void AcaoDoClique() override { Escolher(); }

private:
    QString ValorProprio();
    void AvisarGrupo();
    QString FValor, FGrupo, FEscolhido;
};

// A windowed, focusable check box for touch forms: Space toggles, a dotted
// accent ring shows the focus.
class TCheckFocoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TCheckFocoC(QWidget* parent = nullptr);

    TCheckC* Check() const { return FCheck; }
    bool Marcado() const { return FCheck->Marcado(); }
    void SetMarcado(bool v) { FCheck->SetMarcado(v); }
    void SetTexto(const QString& t) { FCheck->SetTexto(t); }
    bool MostrarFoco() const { return FMostrarFoco; }
    void SetMostrarFoco(bool b);
    void SetOnObterMarca(TObterMarcaEventC f);
    TMarcadorEventC OnMudou;
    std::function<void(TCheckFocoC*)> OnClick;

    void Alternar() { FCheck->Alternar(); }
    void Invalidar() { FCheck->Invalidar(); }
    int LarguraIdeal() const;
    int AlturaIdeal() const;
    // The focus ring's rectangle; empty when no ring shows.
    QRect AreaDoAnel() const;

protected:
    void Pintar(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TomarFoco();
    TCheckC* FCheck;
    QWidget* FAnel = nullptr;
    bool FMostrarFoco = true;
    TObterMarcaEventC FOnObterMarca;
};

} // namespace mesalto::controles
