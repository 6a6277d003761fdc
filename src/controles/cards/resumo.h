#pragma once
// A scrollable list of short styled lines summarising what an operation did or
// will do: a title, lines marked new, pending, kept or removed, neutral lines
// and separators. Screens refill it between Comecar and Terminar, which lays
// it out once. Line tops are cached, so painting costs a bisection plus the
// visible lines, and without wrapping no text is measured at all.

#include "controles/cards/area_rolavel.h"

#include <memory>
#include <vector>

namespace mesalto::controles {

enum TTipoLinhaResumoC { lrNeutro, lrTitulo, lrNovo, lrPendente, lrMantido, lrRemovido, lrSeparador };

// Tops of lines of the given heights from the margin, plus the end of the last.
QVector<int> ToposDoResumo(const QVector<int>& alturas, int margem);
// The first line whose bottom lies below y (bisection); the count past the end.
int LinhaNosTopos(const QVector<int>& topos, int y);
// "+", "!", ">", "−" (U+2212) or none.
QString SinalDoResumo(TTipoLinhaResumoC tipo);

class TResumoC;

class TLinhaResumoC {
public:
    TTipoLinhaResumoC Tipo() const { return FTipo; }
    void setTipo(TTipoLinhaResumoC v);
    QString Texto() const { return FTexto; }
    void setTexto(const QString& v);
    TColor Cor() const { return FCor; }
    void setCor(TColor v);  // clDefault: the type's colour; a separator ignores it

private:
    friend class TResumoC;
    explicit TLinhaResumoC(TResumoC* dono) : FDono(dono) {}
    TResumoC* FDono;
    TTipoLinhaResumoC FTipo = lrNeutro;
    QString FTexto;
    TColor FCor = clDefault;
};

class TResumoC : public TAreaRolavelC {
    Q_OBJECT
public:
    explicit TResumoC(QWidget* parent = nullptr);
    ~TResumoC() override;

    // A refill: no layout per line until Terminar, which also scrolls to the top.
    void Comecar();
    void Terminar();
    void Limpar();
    TLinhaResumoC* Acrescentar(TTipoLinhaResumoC tipo, const QString& texto);
    TLinhaResumoC* Titulo(const QString& t) { return Acrescentar(lrTitulo, t); }
    TLinhaResumoC* Novo(const QString& t) { return Acrescentar(lrNovo, t); }
    TLinhaResumoC* Pendente(const QString& t) { return Acrescentar(lrPendente, t); }
    TLinhaResumoC* Mantido(const QString& t) { return Acrescentar(lrMantido, t); }
    TLinhaResumoC* Removido(const QString& t) { return Acrescentar(lrRemovido, t); }
    TLinhaResumoC* Neutro(const QString& t) { return Acrescentar(lrNeutro, t); }
    TLinhaResumoC* Separador() { return Acrescentar(lrSeparador, QString()); }
    int Quantidade() const { return int(FLinhas.size()); }
    TLinhaResumoC* Linha(int i) const;
    int Contar(TTipoLinhaResumoC tipo) const;

    int AlturaLinha() const { return FAlturaLinha; }
    void setAlturaLinha(int v);  // 8..200
    int Margem() const { return FMargem; }
    void setMargem(int v);       // 0..100
    bool QuebrarLinha() const { return FQuebrarLinha; }
    void setQuebrarLinha(bool v);
    int RecuoTexto() const { return FRecuoTexto; }
    void setRecuoTexto(int v);   // 0..200
    bool MostrarSinal() const { return FMostrarSinal; }
    void setMostrarSinal(bool v);
    QFont FonteLinha() const { return FFonteLinha.fonte(); }
    void setFonteLinha(const QFont& f);
    QFont FonteTitulo() const { return FFonteTitulo.fonte(); }
    void setFonteTitulo(const QFont& f);
    // 0 new, 1 pending, 2 kept, 3 removed; clDefault: the palette's.
    TColor CorDoTipo(int indice) const;
    void setCorDoTipo(int indice, TColor c);

    // The content height with both margins.
    int AlturaIdeal();
    int TopoDaLinha(int i);
    int AlturaDaLinha(int i) const;
    int LinhaEm(int y);
    // The colour a line is written in.
    TColor CorDaLinha(const TLinhaResumoC& l) const;
    void AtualizarResumo();

protected:
    bool EstaVazio() const override { return FLinhas.empty(); }
    QString TextoVazioPadrao() const override;
    void DesenharConteudo(QPainter& p, const QRect& janelaConteudo) override;
    virtual void DesenharLinha(QPainter& p, const QRect& r, const TLinhaResumoC& l);
    void Escalar(int m, int d) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TLinhaResumoC;
    void CalcularTopos();
    int LarguraDoTexto(const TLinhaResumoC& l) const;

    std::vector<std::unique_ptr<TLinhaResumoC>> FLinhas;
    QVector<int> FTopos;
    bool FToposValidos = false;
    int FAtualizando = 0;
    int FAlturaLinha = 22;
    int FMargem = 8;
    bool FQuebrarLinha = false;
    int FRecuoTexto = 16;
    bool FMostrarSinal = true;
    TFonteTemaC FFonteLinha, FFonteTitulo;
    TColor FCores[4] = {clDefault, clDefault, clDefault, clDefault};
    bool FDestruindo = false;
};

} // namespace mesalto::controles
