#pragma once
// TRotuloC: the text label of the card screens. A main text in one of four
// typographic variants, optionally followed on the same line by a smaller
// detail; text, colours, strike-out and detail may come from fields. It wraps
// with a line limit, can fit its width to its content, and reports the extent
// of what it draws so that siblings anchored after it line up with its text.

#include "controles/cards/card_dados.h"

#include <QStringList>

namespace mesalto::controles {

enum TVarianteRotuloC { trTitulo, trCampo, trAjuda, trSubtexto };

// Font size (points), bold flag and default colour of a variant.
struct TEstiloVarianteC {
    int Tamanho;
    bool Negrito;
    TColor Cor;
};
TEstiloVarianteC EstiloDaVariante(TVarianteRotuloC v);

class TRotuloC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TRotuloC(QWidget* parent = nullptr);

    // The bound field, published under this name.
    QString CampoTexto() const { return CampoLigado(); }
    void setCampoTexto(const QString& nome);
    QString Texto() const { return FTexto; }
    void SetTexto(const QString& v);
    TVarianteRotuloC Variante() const { return FVariante; }
    void SetVariante(TVarianteRotuloC v);
    TColor CorTexto() const { return FCorTexto; }
    void SetCorTexto(TColor c);
    // A user font: stored and used whole from now on.
    void SetFonteRotulo(const QFont& f, TColor cor = clDefault);
    Qt::Alignment Alinhamento() const { return FAlinhamento; }
    void SetAlinhamento(Qt::Alignment a); // AlignLeft, AlignRight or AlignHCenter
    Qt::Alignment AlinhamentoVertical() const { return FAlinhamentoVertical; }
    void SetAlinhamentoVertical(Qt::Alignment a); // AlignTop, AlignVCenter or AlignBottom
    bool QuebrarLinha() const { return FQuebrarLinha; }
    void SetQuebrarLinha(bool v);
    bool Elidir() const { return FElidir; }
    void SetElidir(bool v);
    int MaximoLinhas() const { return FMaximoLinhas; }
    void SetMaximoLinhas(int v); // negative ignored
    bool AutoLargura() const { return FAutoLargura; }
    void SetAutoLargura(bool v);
    QString Prefixo() const { return FPrefixo; }
    void SetPrefixo(const QString& v);
    QString Sufixo() const { return FSufixo; }
    void SetSufixo(const QString& v);
    QString Formato() const { return FFormato; }
    void SetFormato(const QString& v);
    QString CampoCor() const { return FCampoCor; }
    void SetCampoCor(const QString& v);
    bool Riscado() const { return FRiscado; }
    void SetRiscado(bool v);
    QString CampoRiscado() const { return FCampoRiscado; }
    void SetCampoRiscado(const QString& v);
    QString Detalhe() const { return FDetalhe; }
    void SetDetalhe(const QString& v);
    TColor CorDetalhe() const { return FCorDetalhe; }
    void SetCorDetalhe(TColor c);
    QString CampoDetalhe() const { return FCampoDetalhe; }
    void SetCampoDetalhe(const QString& v);
    QString CampoCorDetalhe() const { return FCampoCorDetalhe; }
    void SetCampoCorDetalhe(const QString& v);
    bool NegritoDetalhe() const { return FNegritoDetalhe; }
    void SetNegritoDetalhe(bool v);
    int AlturaDetalhe() const { return FAlturaDetalhe; }
    void SetAlturaDetalhe(int v); // negative ignored
    int VaoDetalhe() const { return FVaoDetalhe; }
    void SetVaoDetalhe(int v); // below −1 ignored
    int EspacoLetras() const { return FEspacoLetras; }
    void SetEspacoLetras(int v); // negative ignored

    QString TextoEfetivo() const;
    QString DetalheEfetivo() const;
    bool RiscadoEfetivo() const;
    QFont FontePrincipal() const;
    TColor CorPrincipal() const;
    QFont FonteDoDetalhe() const;
    TColor CorDoDetalhe() const;
    // Width the detail takes with its gap (the gap only when comGap).
    int LarguraDetalhe(bool comGap) const;

    int LarguraDoTexto() const;
    int AlturaDoTexto() const;
    QStringList LinhasDoTexto() const;
    void AjustarLargura();
    int InicioDoConteudo() const override;
    int FimDoConteudo() const override;

protected:
    QString TextoDoCard() const override;
    void CampoMudou() override;
    void FonteMudou() override;
    QRect AreaDeFundo() const override;
    bool TemConteudo() const override;
    void PintarCard(QPainter& p) override;
    void Escalar(int m, int d) override;

private:
    void AjustarSeAuto();
    void MudouMedida(bool realinhar);
    bool NadaAMostrar() const;
    // The text of another field of the current record; '' when missing or NULL.
    QString TextoDe(const QString& nome) const;
    int LarguraPrincipal(const QString& texto) const;
    quint32 FlagsDeTexto() const;

    QString FTexto;
    TVarianteRotuloC FVariante = trCampo;
    TColor FCorTexto = clDefault;
    Qt::Alignment FAlinhamento = Qt::AlignLeft;
    Qt::Alignment FAlinhamentoVertical = Qt::AlignVCenter;
    bool FQuebrarLinha = false;
    bool FElidir = true;
    bool FAutoLargura = false;
    QString FPrefixo, FSufixo, FFormato, FCampoCor;
    int FMaximoLinhas = 0;
    bool FRiscado = false;
    QString FCampoRiscado, FDetalhe;
    TColor FCorDetalhe = clDefault;
    QString FCampoDetalhe, FCampoCorDetalhe;
    bool FNegritoDetalhe = false;
    int FAlturaDetalhe = 0;
    int FVaoDetalhe = -1;
    int FEspacoLetras = 0;
};

} // namespace mesalto::controles
