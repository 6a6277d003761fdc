#pragma once
// Base of every framed text input: header row (label, required mark,
// counter; a label too long for the row breaks between words when the row
// is tall enough for two lines or more), the rounded frame whose colour follows focus, hover, error and
// enabled state, a focus halo, leading icon, prefix, seal, round clear button
// and a help or error row. The text itself is edited by a native child each
// subclass creates and places; the base reaches it only through the virtual
// operations below. Sizes are design pixels passed through Escalar; -1 or 0
// in a size means its default, clDefault a colour means the palette's.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/icones.h"

namespace mesalto::controles {

enum TPosicaoSeloC { psDireita, psEsquerda };
enum TEstiloSeloC { esChapado, esSuave, esFundo };

struct TDadosSeloC {
    QString Texto;
    TColor Cor = clDefault;
    TIconeC Icone = icNenhum;
};

class TCampoMolduradoC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TCampoMolduradoC(QWidget* parent = nullptr);
    ~TCampoMolduradoC() override;

    // ---- properties. A setter ignores an unchanged value and one below its minimum.
    QString Rotulo() const { return FRotulo; }
    int AlturaRotulo() const { return FAlturaRotulo; }
    int RaioCanto() const { return FRaioCanto; }
    int Recuo() const { return FRecuo; }
    const QFont& FonteRotulo() const { return FFonteRotulo.fonte(); }
    TColor CorFonteRotulo() const { return FFonteRotulo.cor(); }
    void setFonteRotulo(const QFont& f);
    int RecuoRotulo() const { return FRecuoRotulo; }
    void setRecuoRotulo(int v);
    int RecuoTopoRotulo() const { return FRecuoTopoRotulo; }
    void setRecuoTopoRotulo(int v);
    // The field's own fill (the palette's Superficie at creation).
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor v);
    TColor CorAcento() const { return FCorAcento; }
    void setCorAcento(TColor v);
    bool Erro() const { return FErro; }
    void setErro(bool v);
    int AlturaAjuda() const { return FAlturaAjuda; }
    void setAlturaAjuda(int v);
    QString TextoAjuda() const { return FTextoAjuda; }
    void setTextoAjuda(const QString& v);
    QString TextoErro() const { return FTextoErro; }
    void setTextoErro(const QString& v);
    bool Obrigatorio() const { return FObrigatorio; }
    void setObrigatorio(bool v);
    int AlturaObrigatorio() const { return FAlturaObrigatorio; }
    void setAlturaObrigatorio(int v);
    int RecuoObrigatorio() const { return FRecuoObrigatorio; }
    void setRecuoObrigatorio(int v);
    bool MostrarContador() const { return FMostrarContador; }
    void setMostrarContador(bool v);
    const QFont& FonteContador() const { return FFonteContador.fonte(); }
    void setFonteContador(const QFont& f);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    int RecuoIcone() const { return FRecuoIcone; }
    void setRecuoIcone(int v);
    int LadoIcone() const { return FLadoIcone; }
    void setLadoIcone(int v);
    int VaoIcone() const { return FVaoIcone; }
    void setVaoIcone(int v);
    QString Prefixo() const { return FPrefixo; }
    void setPrefixo(const QString& v);
    TColor CorPrefixo() const { return FCorPrefixo; }
    void setCorPrefixo(TColor v);
    QString TextoSelo() const { return FTextoSelo; }
    void setTextoSelo(const QString& v);
    TColor CorSelo() const { return FCorSelo; }
    void setCorSelo(TColor v);
    TIconeC IconeSelo() const { return FIconeSelo; }
    void setIconeSelo(TIconeC v);
    TPosicaoSeloC PosicaoSelo() const { return FPosicaoSelo; }
    void setPosicaoSelo(TPosicaoSeloC v);
    TEstiloSeloC EstiloSelo() const { return FEstiloSelo; }
    void setEstiloSelo(TEstiloSeloC v);
    TColor CorFundoSelo() const { return FCorFundoSelo; }
    void setCorFundoSelo(TColor v);
    const QFont& FonteSelo() const { return FFonteSelo.fonte(); }
    void setFonteSelo(const QFont& f);
    int AlturaSelo() const { return FAlturaSelo; }
    void setAlturaSelo(int v);
    int RecuoSelo() const { return FRecuoSelo; }
    void setRecuoSelo(int v);
    int MargemSelo() const { return FMargemSelo; }
    void setMargemSelo(int v);
    bool MostrarLimpar() const { return FMostrarLimpar; }
    void setMostrarLimpar(bool v);
    int LadoLimpar() const { return FLadoLimpar; }
    void setLadoLimpar(int v);
    int RecuoLimpar() const { return FRecuoLimpar; }
    void setRecuoLimpar(int v);
    TColor CorLimpar() const { return FCorLimpar; }
    void setCorLimpar(TColor v);
    bool HaloFoco() const { return FHaloFoco; }
    void setHaloFoco(bool v);
    int LarguraCursor() const { return FLarguraCursor; }
    void setLarguraCursor(int v);
    int AlturaCursor() const { return FAlturaCursor; }
    void setAlturaCursor(int v);
    TColor CorCursor() const { return FCorCursor; }
    void setCorCursor(TColor v);

    // ---- geometry (control coordinates)
    QRect AreaCampo() const;
    QRect LinhaCabecalho() const;
    QRect LinhaAjuda() const;
    QRect RetanguloIcone() const;
    QRect RetanguloPrefixo() const;
    // Empty when no seal shows.
    QRect RetanguloSelo() const;
    // Empty when the clear button does not show.
    QRect RetanguloLimpar() const;
    bool LimparVisivel() const;
    int InicioDoTexto() const;
    int FimDoTexto() const;
    bool TemCabecalho() const;
    // The frame colour and width of live painting.
    TColor CorDaBorda() const;
    int LarguraDaBorda() const;
    // Counter text and colour (empty text without counter).
    QString TextoDoContador() const;
    TColor CorDoContador() const;
    // TextoErro while in error and set, else TextoAjuda.
    QString TextoDaAjuda() const;
    TColor CorDoCampo() const;
    // The caret's colour and its width as the inner edit sees it (0: system caret).
    TColor CorDoCursor() const;
    int LarguraDoCursor() const;
    int RaioEfetivoCampo() const;

    // Paints the field as a copy (a card-list replica): no halo, no clear
    // button, and the content drawn by DesenharConteudo.
    void PintarCopia(QPainter& p);

protected:
    virtual void DesenharConteudo(QPainter& p) = 0;
    virtual Qt::Alignment AlinhamentoDoConteudo() const = 0;
    virtual TColor CorDeFundoExterna() const = 0;
    void Escalar(int m, int d) override;
    virtual int LarguraReservada() const { return 0; }
    virtual bool TemTexto() const = 0;
    virtual int ComprimentoDoTexto() const = 0;
    virtual int LimiteDoContador() const { return 0; }
    virtual void LimparConteudo() {}
    virtual void ReposicionarConteudo() {}
    virtual int AlturaDaLinhaCampo() const { return AreaCampo().height(); }
    virtual bool DadosDoSelo(TDadosSeloC& selo) const;
    // Whether the field counts as focused (subclasses answer for their inner edit).
    virtual bool CampoFocado() const { return hasFocus(); }

    // Subclass setters of the layout properties.
    void DefinirRotulo(const QString& v);
    void DefinirAlturaRotulo(int v);
    void DefinirRaioCanto(int v);
    // Refused below minimo (the single-line edit needs 3; a memo allows 0).
    void DefinirRecuo(int v, int minimo = 3);

    void AtualizarReservas();
    void AtualizarSelo();
    bool CliqueNoLimpar(const QPoint& pt);
    bool ConsumirClique();
    // The caret properties changed: the inner edit repaints its caret.
    virtual void CursorMudou() {}
    virtual void CorMudou() {}
    QFont FontePrefixo() const;

    void Pintar(QPainter& p) override;
    void PintarCampo(QPainter& p, bool copia);

    int FReservaDireitaEncaixada = 0;

private:
    void Layout();
    int RecuoAntesDoTexto() const;
    int LarguraSelo(const TDadosSeloC& selo) const;
    int AlturaDaLinhaEfetiva() const;
    void InvalidarContador();
    void InvalidarFimDireito();

    QString FRotulo;
    int FAlturaRotulo = 16;
    TFonteTemaC FFonteRotulo;
    int FRecuoRotulo = -1;
    int FRecuoTopoRotulo = 0;
    TColor FCor = Paleta.Superficie;
    TColor FCorBorda = clDefault;
    TColor FCorAcento = clDefault;
    bool FErro = false;
    int FRaioCanto = -1;
    int FRecuo = 6;
    int FAlturaAjuda = 0;
    QString FTextoAjuda, FTextoErro;
    bool FObrigatorio = false;
    int FAlturaObrigatorio = 0;
    int FRecuoObrigatorio = -1;
    bool FMostrarContador = false;
    TFonteTemaC FFonteContador;
    TIconeC FIcone = icNenhum;
    int FRecuoIcone = -1;
    int FLadoIcone = 0;
    int FVaoIcone = -1;
    QString FPrefixo;
    TColor FCorPrefixo = clDefault;
    QString FTextoSelo;
    TColor FCorSelo = clDefault;
    TIconeC FIconeSelo = icNenhum;
    TPosicaoSeloC FPosicaoSelo = psDireita;
    TEstiloSeloC FEstiloSelo = esChapado;
    TColor FCorFundoSelo = clDefault;
    TFonteTemaC FFonteSelo;
    int FAlturaSelo = 0;
    int FRecuoSelo = -1;
    int FMargemSelo = -1;
    bool FMostrarLimpar = false;
    int FLadoLimpar = 0;
    int FRecuoLimpar = -1;
    TColor FCorLimpar = clDefault;
    bool FHaloFoco = false;
    int FLarguraCursor = 0;
    int FAlturaCursor = 0;
    TColor FCorCursor = clDefault;
    bool FCliqueConsumido = false;
};

} // namespace mesalto::controles
