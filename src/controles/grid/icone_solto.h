#pragma once
// TIconeSoltoC: one icon on a card or form, a vector icon of the library or a
// PNG of an icon list, optionally on a circle, a rounded square or a filled
// background; icon, colours and background may come from dataset fields.
// TAtalhoC: a keyboard shortcut ("Ctrl+Shift+P") as a row of key caps, in a
// compact style when the control is lower than the key height; its width
// follows the caps.

#include "controles/cards/card_base.h"
#include "controles/cards/card_dados.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/lista_icones.h"

#include <QPointer>

namespace mesalto::controles {

struct TMetricasTeclaC;

enum TFundoIconeC { fiNenhum, fiCirculo, fiQuadrado, fiPreenchido };

class TIconeSoltoC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TIconeSoltoC(QWidget* pai = nullptr);

    static TIconeC IconeDoNome(const QString& nome) { return controles::IconeDoNome(nome); }

    QString CampoIcone() const { return CampoLigado(); }
    void setCampoIcone(const QString& v) { setCampoLigado(v); }
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    TListaIconesC* ListaIcones() const { return FListaIcones; }
    void setListaIcones(TListaIconesC* l);
    int IndiceIcone() const { return FIndiceIcone; }
    void setIndiceIcone(int v);
    QString NomeIcone() const { return FNomeIcone; }
    void setNomeIcone(const QString& v);
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    TFundoIconeC Fundo() const { return FFundo; }
    void setFundo(TFundoIconeC v);
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor v);
    QString CampoCor() const { return FCampoCor; }
    void setCampoCor(const QString& v);
    QString CampoCorFundo() const { return FCampoCorFundo; }
    void setCampoCorFundo(const QString& v);
    int Lado() const { return FLado; }
    void setLado(int v);
    int QuadroIcone() const { return FQuadroIcone; }
    void setQuadroIcone(int v);
    int TracoIcone() const { return FTracoIcone; }
    void setTracoIcone(int v);
    int DeslocIconeX() const { return FDeslocIconeX; }
    void setDeslocIconeX(int v);
    int DeslocIconeY() const { return FDeslocIconeY; }
    void setDeslocIconeY(int v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);

    int IndiceEfetivo() const;
    TIconeC IconeEfetivo() const;
    TColor CorEfetiva() const;
    TColor CorFundoEfetiva() const;
    // The icon side painted (at least 4).
    int LadoEfetivo() const;
    // Radius of the rounded square (palette's field radius for -1, at most half the side).
    int RaioEfetivo() const;

protected:
    QString TextoDoCard() const override;
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;

private:
    bool Ligado() const;
    QString TextoDe(const QString& campo) const;
    TIconeC FIcone = icNenhum;
    QPointer<TListaIconesC> FListaIcones;
    int FIndiceIcone = -1;
    QString FNomeIcone;
    TColor FCor = clDefault;
    TFundoIconeC FFundo = fiNenhum;
    TColor FCorFundo = clDefault;
    int FLado = 0;
    int FRaioCanto = -1;
    QString FCampoCor, FCampoCorFundo;
    int FQuadroIcone = 0, FTracoIcone = 0, FDeslocIconeX = 0, FDeslocIconeY = 0;
};

class TAtalhoC : public TControleDeCardC {
    Q_OBJECT
public:
    explicit TAtalhoC(QWidget* pai = nullptr);

    QString Atalho() const { return FAtalho; }
    void setAtalho(const QString& v);
    bool AutoAjustar() const { return FAutoAjustar; }
    void setAutoAjustar(bool v);
    // 0 CorTecla, 1 CorTexto, 2 CorBorda.
    TColor Cor(int i) const { return FCores[i]; }
    void setCor(int i, TColor v);
    TColor CorTecla() const { return FCores[0]; }
    void setCorTecla(TColor v) { setCor(0, v); }
    TColor CorTexto() const { return FCores[1]; }
    void setCorTexto(TColor v) { setCor(1, v); }
    TColor CorBorda() const { return FCores[2]; }
    void setCorBorda(TColor v) { setCor(2, v); }

    QStringList Teclas() const;
    bool Compacta() const;
    int AltTecla() const { return FAltTecla; }
    QRect AreaDasTeclas() const;
    TMetricasTeclaC Metricas() const;
    QFont FonteDasTeclas() const;
    int LarguraIdeal() const;
    void AjustarLargura();

protected:
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString FAtalho;
    TColor FCores[3] = {clDefault, clDefault, clDefault};
    bool FAutoAjustar = true;
    bool FAjustando = false;
    int FAltTecla = 22, FVao = 4, FRecuoTecla = 8, FLargMin = 20, FRaio = 4, FLarguraVazia = 60, FRecuoCompacto = 5,
        FRaioCompacto = 3, FVaoCompacto = 3, FFonteCompacta = 9;
};

} // namespace mesalto::controles
