#pragma once
// A vertical navigation bar docked at the side of a window: an optional header
// (icon, title, subtitle), a scrollable list of items and items pinned to the
// bottom. An item may own a page, shown while it is active with the others'
// hidden; an action item fires OnAcionar and is never active. Collapsed, the
// bar shows icons only, texts as per-item hints and badges as dots.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/menu_lateral_regras.h"

namespace mesalto::controles {

class TMenuLateralC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TMenuLateralC(QWidget* parent = nullptr);
    ~TMenuLateralC() override;

    TRegrasMenuLateralC& Itens() { return FRegras; }
    TItemMenuC* Acrescentar(const QString& texto, TIconeC icone = icNenhum,
                            QWidget* pagina = nullptr)
    {
        return FRegras.Acrescentar(texto, icone, pagina);
    }

    int IndiceAtivo() const { return FRegras.IndiceAtivo(); }
    void setIndiceAtivo(int v) { FRegras.setIndiceAtivo(v); }
    void Selecionar(int i) { FRegras.Selecionar(i); }
    void Proximo() { FRegras.Proximo(); }
    void Anterior() { FRegras.Anterior(); }
    void Alternar() { setColapsado(!FColapsado); }

    bool Colapsado() const { return FColapsado; }
    void setColapsado(bool v);
    int LarguraAberto() const { return FLarguraAberto; }
    void setLarguraAberto(int v);     // at least 80
    int LarguraColapsado() const { return FLarguraColapsado; }
    void setLarguraColapsado(int v);  // at least 40
    int AlturaItem() const { return FAlturaItem; }
    void setAlturaItem(int v);        // at least 24
    QString Titulo() const { return FTitulo; }
    void setTitulo(const QString& v);
    QString Subtitulo() const { return FSubtitulo; }
    void setSubtitulo(const QString& v);
    TIconeC IconeTitulo() const { return FIconeTitulo; }
    void setIconeTitulo(TIconeC v);
    QFont FonteItem() const { return FFonteItem; }
    void setFonteItem(const QFont& f);
    bool MostrarFoco = true;
    // clDefault: the palette's.
    TColor CorAtivo = clDefault, CorTexto = clDefault, CorTextoAtivo = clDefault,
           CorFundo = clDefault, CorHover = clDefault;

    QRect RetanguloDoItem(int i) const;
    int ItemEm(int x, int y) const;
    int LarguraIdeal() const;
    int AlturaCabecalho() const;
    int Rolagem() const { return Layout().Rolagem; }
    void Rolar(int delta);
    void GarantirVisivel(int i);
    // The hint of the item under a point: only collapsed and for an item with
    // a text ("Pedidos (3)" with a badge).
    QString HintEm(const QPoint& p) const;
    QWidget* PaginaMostrada() const { return FPaginaMostrada; }

    // Shortcuts to the rules' events.
    void setOnSelecionar(std::function<void()> f) { FRegras.OnSelecionar = std::move(f); }
    void setOnAntesDeSelecionar(std::function<void()> f) { FRegras.OnAntesDeSelecionar = std::move(f); }
    void setOnPodeSelecionar(std::function<void(int, bool&)> f) { FRegras.OnPodeSelecionar = std::move(f); }
    void setOnAcionar(std::function<void(TItemMenuC*)> f) { FRegras.OnAcionar = std::move(f); }

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TLayoutMenuC Layout() const;
    void MedirCabecalho() const;
    void AplicarLargura();
    void MostrarPaginaAtiva();
    void ItensMudaram();
    void ValidarPagina(TItemMenuC* item, QWidget* pagina) const;
    void RecalcularSob();
    void PintarItem(QPainter& p, int i, const QRect& r, TColor fundo);
    TColor CorDeFundo() const;

    TRegrasMenuLateralC FRegras;
    QPointer<QWidget> FPaginaMostrada;
    bool FColapsado = false;
    int FLarguraAberto = 220;
    int FLarguraColapsado = 56;
    int FAlturaItem = 44;
    QString FTitulo, FSubtitulo;
    TIconeC FIconeTitulo = icNenhum;
    QFont FFonteItem;
    int FSobIndice = -1;
    int FItemPressionado = -1;
    int FRolagem = 0;
    QPoint FUltimoMouse;
    bool FMouseDentro = false;
    mutable int FAlturaTitulo = 0, FAlturaSubtitulo = 0;
    mutable bool FCabecalhoMedido = false;
    bool FDestruindo = false;
};

} // namespace mesalto::controles
