#pragma once
// Photo card: a card element showing a product's, group's or option's photo
// from the image cache, keyed by a field of the record being painted. It fits
// or fills the photo (optionally with rounded corners), paints an empty-state
// illustration while there is none, shows a small seal in one corner with a
// halo, and offers the swap (the screen's OnClick) with a veil and a camera
// while hovered. Arriving images repaint the enclosing list once.

#include "controles/cards/card_base.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/paleta.h"

namespace mesalto::controles {

// Named apart from the framed field's seal side, which shares the namespace.
enum TPosicaoSeloFotoC { psInferiorEsquerdo, psInferiorDireito, psSuperiorEsquerdo, psSuperiorDireito };
enum TAjusteFotoC { afEncaixar, afPreencher };

// Where a w × h image goes in area: fit (proportional, centred) or fill
// (covers the area, centred, may overhang). The area itself for empty sizes.
QRect RetanguloDaImagem(int w, int h, const QRect& area, TAjusteFotoC ajuste);

class TFotoCardC : public TControleDeCardC {
    Q_OBJECT
public:
    explicit TFotoCardC(QWidget* parent = nullptr);
    ~TFotoCardC() override;

    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void setImagens(TCacheImagensC* c);
    mesalto::dados::ConjuntoDados* DataSource() const { return FLink.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    QString CampoChave() const { return FCampoChave; }
    void setCampoChave(const QString& v);
    QString Chave() const { return FChave; }
    void setChave(const QString& v);
    QString CampoVisivel() const { return FCampoVisivel; }
    void setCampoVisivel(const QString& v);
    int Lado() const { return FLado; }
    void setLado(int v);  // negative becomes 0
    bool PermitirTrocar() const { return FPermitirTrocar; }
    void setPermitirTrocar(bool v);
    bool MostrarGlifoVazio() const { return FMostrarGlifoVazio; }
    void setMostrarGlifoVazio(bool v);
    QString CampoSelo() const { return FCampoSelo; }
    void setCampoSelo(const QString& v);
    QString TextoSelo() const { return FTextoSelo; }
    void setTextoSelo(const QString& v);
    TColor CorSelo() const { return FCorSelo; }
    void setCorSelo(TColor c);
    TPosicaoSeloFotoC PosicaoSelo() const { return FPosicaoSelo; }
    void setPosicaoSelo(TPosicaoSeloFotoC p);
    TFonteTemaC& FonteSelo() { return FFonteSelo; }
    void setFonteSelo(const QFont& f);
    int RecuoSelo() const { return FRecuoSelo; }
    void setRecuoSelo(int v);  // ≥ −1
    int SaidaSeloX() const { return FSaidaSeloX; }
    void setSaidaSeloX(int v);  // ≥ 0
    int SaidaSeloY() const { return FSaidaSeloY; }
    void setSaidaSeloY(int v);  // ≥ 0
    TAjusteFotoC Ajuste() const { return FAjuste; }
    void setAjuste(TAjusteFotoC a);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);  // ≥ 0

    bool SobMouse() const { return FSob && FPermitirTrocar; }
    QRect AreaDaFoto() const;
    QString TextoDoSelo() const;
    QString ChaveDaFoto() const;
    int LadoDaFoto() const;
    // The seal's rectangle (empty without a text).
    QRect RetanguloDoSelo() const;

protected:
    void PintarCard(QPainter& p) override;
    bool EstaVisivel() const override;
    void Escalar(int m, int d) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void VerificarMudanca();
    template <class T> void Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return;
        campo = valor;
        update();
    }

    QPointer<TCacheImagensC> FImagens;
    TLigacaoDadosC FLink;
    QString FCampoChave, FChave, FCampoVisivel, FCampoSelo, FTextoSelo;
    int FLado = 0;
    bool FPermitirTrocar = true, FMostrarGlifoVazio = true;
    TColor FCorSelo = clDefault;
    TPosicaoSeloFotoC FPosicaoSelo = psInferiorEsquerdo;
    TFonteTemaC FFonteSelo;
    int FRecuoSelo = -1, FSaidaSeloX = 0, FSaidaSeloY = 0;
    TAjusteFotoC FAjuste = afEncaixar;
    int FRaioCanto = 0;
    bool FSob = false;
    struct {
        bool ativo = false;
        int recno = -1;
        bool visivel = true;
    } FAssinatura;
};

} // namespace mesalto::controles
