#pragma once
// TControleDeCardDBC: the base of card elements bound to one field. It keeps a
// change signature (dataset active, shown text and visibility) and repaints
// only when that signature changes, so scrolling through records
// that show the same thing paints nothing. TAvatarC: a photo from the image
// cache covering a circle or rounded square, else the initials of a name on a
// colour derived from that name, with an optional status dot.

#include "controles/cards/card_base.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/paleta.h"

#include <QPointer>

namespace mesalto::controles {

class TControleDeCardDBC : public TControleDeCardC {
    Q_OBJECT
public:
    explicit TControleDeCardDBC(QWidget* parent = nullptr);
    ~TControleDeCardDBC() override;

    mesalto::dados::ConjuntoDados* DataSource() const { return FLink.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    // The linked field (each element publishes it under its own name).
    QString CampoLigado() const { return FCampo; }
    void setCampoLigado(const QString& v);
    QString CampoVisivel() const { return FCampoVisivel; }
    void setCampoVisivel(const QString& v);
    const QFont& Fonte() const { return FFonte.fonte(); }
    void setFonte(const QFont& f);  // marks the font as the user's
    bool FonteDoUsuario() const { return FonteArmazenavel(&FFonte); }

    bool TemCampo() const { return !FCampo.isEmpty(); }
    // The bound field of the open dataset; nullptr when unset or missing.
    mesalto::dados::Campo* Field() const;
    // No field, no current record, or a null value.
    bool CampoNulo() const;
    // The field's text for the current record, '' without one.
    QString TextoDoCampo() const;

    // Re-reads the signature; CampoMudou runs when it changed.
    void DadosMudaram();

protected:
    // What the element shows; part of the signature.
    virtual QString TextoDoCard() const { return TextoDoCampo(); }
    virtual void CampoMudou();
    virtual void FonteMudou() { update(); }
    bool EstaVisivel() const override;
    void Escalar(int m, int d) override;
    // The theme default font at a size, without marking it as the user's.
    void AplicarFontePadrao(int tamanho, bool negrito, TColor cor);

    TLigacaoDadosC FLink;
    TFonteTemaC FFonte;

private:
    QString FCampo;
    QString FCampoVisivel;
    bool FAssinAtivo = false;
    int FAssinRec = -1;
    QString FAssinatura;
};

enum TFormatoAvatarC { afCirculo, afQuadrado };

class TAvatarC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TAvatarC(QWidget* parent = nullptr);
    ~TAvatarC() override;

    // First letter of the first word and of the last, upper-cased ("" for a blank name).
    static QString IniciaisDe(const QString& nome);
    // One of eight colours by a hash of the trimmed, upper-cased name.
    static TColor CorDoNome(const QString& nome);

    QString CampoChave() const { return CampoLigado(); }
    void setCampoChave(const QString& v) { setCampoLigado(v); }
    QString CampoNome() const { return FCampoNome; }
    void setCampoNome(const QString& v);
    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void setImagens(TCacheImagensC* c);
    QString Chave() const { return FChave; }
    void setChave(const QString& v);
    QString Nome() const { return FNome; }
    void setNome(const QString& v);
    int Lado() const { return FLado; }
    void setLado(int v);  // negative becomes 0
    TFormatoAvatarC Formato() const { return FFormato; }
    void setFormato(TFormatoAvatarC v);
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    TColor CorIniciais() const { return FCorIniciais; }
    void setCorIniciais(TColor v);
    TColor CorMarca() const { return FCorMarca; }
    void setCorMarca(TColor v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);  // below −1 becomes −1
    const QFont& FonteIniciais() const { return Fonte(); }
    void setFonteIniciais(const QFont& f) { setFonte(f); }

    QString ChaveEfetiva() const;
    QString NomeEfetivo() const;
    TColor CorEfetiva() const;
    // A photo is asked for only with a cache and a key other than "" and "0".
    bool PedeFoto() const;
    QRect AreaDoAvatar() const;
    int LadoEfetivo() const;
    // The status dot's square, empty without a mark colour.
    QRect AreaDaMarca() const;
    // The initials font: the user's, else bold at 40 % of the side.
    QFont FonteDasIniciais() const;

protected:
    QString TextoDoCard() const override;
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;

private:
    int RaioEfetivo(int lado) const;

    QPointer<TCacheImagensC> FImagens;
    QString FCampoNome, FChave, FNome;
    int FLado = 0;
    TFormatoAvatarC FFormato = afCirculo;
    TColor FCor = clDefault;
    TColor FCorIniciais = clDefault;
    TColor FCorMarca = clNone;
    int FRaioCanto = -1;
};

} // namespace mesalto::controles
