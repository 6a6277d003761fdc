#pragma once
// A card element painting one small pill (or a dot with a label): a status, a
// platform, a count. Text, colour, icon and visibility are literal or come
// from fields, so one badge on a card template shows each record's own. It
// hovers and presses like a button when it has an OnClick, reports the painted
// pill as its content edges, and can size itself to its content.

#include "controles/cards/card_base.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/paleta.h"

namespace mesalto::controles {

enum TEstiloDoBadgeC { beSolido, beSuave, beContorno, beCampo, beIndicador };
// The pill's place in the control (the cell painter's alignment, without its header).
enum TAlinhaBadgeC { abEsquerda, abCentro, abDireita };

class TBadgeC : public TControleDeCardC {
    Q_OBJECT
public:
    explicit TBadgeC(QWidget* parent = nullptr);
    ~TBadgeC() override;

    QString Texto() const { return FTexto; }
    void setTexto(const QString& t);
    TColor Cor() const { return FCor; }
    void setCor(TColor c);
    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor c);
    TEstiloDoBadgeC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloDoBadgeC e);
    TAlinhaBadgeC Alinhamento() const { return FAlinhamento; }
    void setAlinhamento(TAlinhaBadgeC a);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int r);  // −1..40
    bool AjustarLargura() const { return FAjustarLargura; }
    void setAjustarLargura(bool v);
    int MargemToque() const { return FMargemToque; }
    void setMargemToque(int v);  // ≥ 0
    int RecuoLateral() const { return FRecuoLateral; }
    void setRecuoLateral(int v);  // ≥ −1
    const QFont& Fonte() const { return FFonte.fonte(); }
    void setFonte(const QFont& f);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void setSomenteLeitura(bool v);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC i);

    mesalto::dados::ConjuntoDados* DataSource() const { return FLink.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    QString CampoTexto() const { return FCampoTexto; }
    void setCampoTexto(const QString& v);
    QString CampoCor() const { return FCampoCor; }
    void setCampoCor(const QString& v);
    QString CampoVisivel() const { return FCampoVisivel; }
    void setCampoVisivel(const QString& v);
    QString CampoIcone() const { return FCampoIcone; }
    void setCampoIcone(const QString& v);

    QRect RetanguloPintado() const { return FPintado; }
    QRect AreaDeToque() const;
    int LarguraIdeal() const;
    int AlturaIdeal() const;
    bool ConsomeClique(const QPoint& p) const override;
    int InicioDoConteudo() const override;
    int FimDoConteudo() const override;

    QString TextoEfetivo() const;
    TIconeC IconeEfetivo() const;
    // Before the hover, press and read-only rules.
    TColor CorBase() const;
    TColor CorEfetiva(bool copia) const;
    bool Hovered() const { return FSob; }
    // How many times the shown content changed (the signature moved).
    int Mudancas() const { return FMudancas; }

protected:
    QRect AreaDeFundo() const override;
    void PintarCard(QPainter& p) override;
    bool EstaVisivel() const override;
    bool TemConteudo() const override;
    void Escalar(int m, int d) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

public:
    void Click() override;

private:
    QRect AreaUtil() const;
    QRect RetanguloDoBadge(const QString& texto) const;
    void AjustarAoConteudo();
    void VerificarMudanca();
    template <class T> bool Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return false;
        campo = valor;
        update();
        return true;
    }

    QString FTexto;
    TColor FCor = clDefault;
    TColor FCorBorda = clDefault;
    TEstiloDoBadgeC FEstilo = beSolido;
    TAlinhaBadgeC FAlinhamento = abEsquerda;
    int FRaioCanto = -1;
    bool FAjustarLargura = false;
    int FMargemToque = 0;
    int FRecuoLateral = -1;
    TFonteTemaC FFonte;
    bool FSomenteLeitura = false;
    TIconeC FIcone = icNenhum;
    QString FCampoTexto, FCampoCor, FCampoVisivel, FCampoIcone;
    TLigacaoDadosC FLink;
    bool FSob = false;
    bool FApertado = false;
    QRect FPintado;
    bool FAssinAtivo = false;
    int FAssinRec = -1;
    QString FAssinatura;
    int FMudancas = 0;
    bool FSoltando = false;
    QPoint FPontoSoltura;
};

} // namespace mesalto::controles
