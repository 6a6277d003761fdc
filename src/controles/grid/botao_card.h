#pragma once
// TBotaoCardC: a windowless push button of the card family, drawn by the
// library's shared button painter with text, icon or PNG glyph. On a card
// template it is painted once per card; copies never show hover or press, and
// a drag that starts on it scrolls the list instead of pressing it.

#include "controles/cards/card_base.h"
#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/paleta.h"

namespace mesalto::controles {

class TBotaoCardC : public TControleDeCardC {
    Q_OBJECT
public:
    explicit TBotaoCardC(QWidget* parent = nullptr);

    QString Texto() const { return FTexto; }
    void SetTexto(const QString& t);
    TEstiloBotaoC Estilo() const { return FEstilo; }
    void SetEstilo(TEstiloBotaoC e);
    TColor CorAcento() const { return FCorAcento; }
    void SetCorAcento(TColor c);
    TColor CorFundo() const { return FCorFundo; }
    void SetCorFundo(TColor c);
    int RaioCanto() const { return FRaioCanto; }
    void SetRaioCanto(int v); // −1: the palette's button radius
    void SetFonteBotao(const QFont& f);
    TGlifoBotaoC& Glifo() { return FGlifo; }

    int LarguraIdeal() const;
    // 3 disabled; 0 on card copies; else 2 pressed, 1 hovered, 0.
    virtual quint8 EstadoDoBotao() const;
    TConteudoBotaoC Conteudo() const;

protected:
    void PintarCard(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void Escalar(int m, int d) override;

private:
    QString FTexto;
    TEstiloBotaoC FEstilo = ebSecundario;
    TColor FCorAcento = clDefault, FCorFundo = clDefault;
    int FRaioCanto = -1;
    TFonteTemaC FFonteBotao;
    TGlifoBotaoC FGlifo;
    bool FSobMouse = false, FPressionado = false;
};

} // namespace mesalto::controles
