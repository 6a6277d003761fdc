/*
 * Keeps an ordered set of tabs and draws and drives them as one strip widget. Ownership runs
 * downward: the strip holds the collection and the collection holds the items, both through
 * unique_ptr, while raw pointers lead back up so that a changed item can reach the strip. Pages
 * stay outside this chain and are held only through QPointer. Tab widths are cached and worked out
 * again after an invalidation, and the active tab is tracked both as an index and as a pointer.
 */
#pragma once
// Tab strip: a row of tabs in one of four styles, each tab optionally showing a
// page while it is active. Tabs that do not fit scroll behind two arrows. A
// user's change of tab asks OnPodeMudar, then OnAntesDeMudar, and ends with
// OnMudou; setting IndiceAtivo selects without events. Ctrl+Tab (Shift for
// back) cycles the tabs from inside the active page through a filter on the
// window.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

enum TEstiloAbasC { eaSublinhado, eaPilulas, eaCartoes, eaSegmentado };

// Declared ahead because the item points to its collection and the collection to its strip, each
// before the full type is known.
class TAbasC;
class TAbasColecaoC;

class TAbaItemC {
public:
    // Stores the pointer without a check; the item relies on the collection outliving it.
    explicit TAbaItemC(TAbasColecaoC* colecao) : FColecao(colecao) {}

    QString Texto() const { return FTexto; }
    void setTexto(const QString& t);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC i);
    QString Badge() const { return FBadge; }
    void setBadge(const QString& b);
    TColor CorBadge() const { return FCorBadge; }
    void setCorBadge(TColor c);
    TColor Cor() const { return FCor; }
    void setCor(TColor c);
    bool Habilitada() const { return FHabilitada; }
    void setHabilitada(bool h);
    bool Visivel() const { return FVisivel; }
    void setVisivel(bool v);
    QWidget* Pagina() const { return FPagina; }
    // Refuses the strip itself or a container of it (std::logic_error).
    void setPagina(QWidget* p);
    // A plain public field: writing it notifies nobody, so it causes no layout or repaint.
    qint64 Tag = 0;

    void Assign(const TAbaItemC& outro);
    int Index() const;

private:
    void Changed();
    TAbasColecaoC* FColecao;
    QString FTexto;
    TIconeC FIcone = icNenhum;
    QString FBadge;
    TColor FCorBadge = clDefault;
    TColor FCor = clDefault;
    bool FHabilitada = true;
    bool FVisivel = true;
    // Does not own the page. QPointer turns null when the widget is destroyed, so Pagina() can
    // return null even after a page was set.
    QPointer<QWidget> FPagina;
};

class TAbasColecaoC {
public:
    explicit TAbasColecaoC(TAbasC* dono) : FDono(dono) {}

    // Counts hidden and disabled tabs too, since it is simply the size of FItens.
    int Count() const { return int(FItens.size()); }
    TAbaItemC* Items(int i) const;
    TAbaItemC* Add();
    TAbaItemC* Acrescentar(const QString& texto, QWidget* pagina);
    void Delete(int i);
    void Clear();
    void Move(int de, int para);
    int IndexOf(const TAbaItemC* item) const;
    void Assign(const TAbasColecaoC& outra);
    // Changes inside an update reach the strip once, at EndUpdate.
    void BeginUpdate() { ++FAtualizando; }
    void EndUpdate();
    TAbasC* Dono() const { return FDono; }

private:
    // Both friends need the private part: an item has to reach Update() to report its change.
    friend class TAbaItemC;
    friend class TAbasC;
    void Update();
    TAbasC* FDono;
    // Each item lives in its own heap block, so a TAbaItemC* stays valid when the vector grows or
    // reorders; only removing that item ends it.
    std::vector<std::unique_ptr<TAbaItemC>> FItens;
    // A depth, not a flag: two nested BeginUpdate calls bring it to 2, so every BeginUpdate needs
    // its own EndUpdate.
    int FAtualizando = 0;
};

// Slot widths: each visible slot its natural width; with distribuir, when all
// fit, the client width split evenly, the remainder one pixel each to the
// first visible slots. Hidden slots get 0.
QVector<int> LargurasDasAbas(const QVector<int>& naturais, const QVector<bool>& visiveis, bool distribuir,
                             int larguraCliente);

class TAbasC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TAbasC(QWidget* parent = nullptr);
    ~TAbasC() override;

    // Dereferences FAbas without a test, so the collection must exist for as long as the strip is
    // in use.
    TAbasColecaoC& Abas() { return *FAbas; }
    const TAbasColecaoC& Abas() const { return *FAbas; }
    int IndiceAtivo() const { return FIndiceAtivo; }
    void setIndiceAtivo(int i);
    TAbaItemC* AbaAtiva() const { return FAbaAtiva; }

    TEstiloAbasC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloAbasC e);
    bool Distribuir() const { return FDistribuir; }
    void setDistribuir(bool d);
    int LarguraMinimaAba() const { return FLarguraMinimaAba; }
    void setLarguraMinimaAba(int l);
    int Recuo() const { return FRecuo; }
    void setRecuo(int r);
    int EspessuraBarra() const { return FEspessuraBarra; }
    void setEspessuraBarra(int e);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int r);
    TColor CorAtiva() const { return FCorAtiva; }
    void setCorAtiva(TColor c);
    TColor CorTexto() const { return FCorTexto; }
    void setCorTexto(TColor c);
    TColor CorTextoInativa() const { return FCorTextoInativa; }
    void setCorTextoInativa(TColor c);
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor c);
    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor c);
    TColor CorBadge() const { return FCorBadge; }
    void setCorBadge(TColor c);
    TColor CorFundoAtiva() const { return FCorFundoAtiva; }
    void setCorFundoAtiva(TColor c);
    // Hands out a mutable reference, so edits bypass the strip and leave cached widths as they
    // were.
    TFonteTemaC& FonteAba() { return FFonteAba; }
    // Call after changing FonteAba.
    void FonteMudou();
    bool MostrarFoco() const { return FMostrarFoco; }
    void setMostrarFoco(bool m);

    // The handler answers by writing to permitir, which is passed by reference. All three
    // callbacks start empty, and calling an empty std::function throws std::bad_function_call, so
    // each needs a test first.
    std::function<void(TAbasC*, int nova, bool& permitir)> OnPodeMudar;
    std::function<void(TAbasC*)> OnAntesDeMudar;
    std::function<void(TAbasC*)> OnMudou;

    // The user's change: fires the events; false when refused.
    bool Ativar(int i);
    void Proxima();
    void Anterior();

    QRect RetanguloDaAba(int i) const;
    int AbaEm(int x, int y) const;
    bool TemOverflow() const;
    QRect RetanguloSeta(bool direita) const;
    void Rolar(int delta);
    void GarantirAbaVisivel(int i);
    int AlturaIdeal() const;
    int LarguraIdeal() const;
    TColor CorDaAba(int i) const;
    TColor CorDaAbaAtiva() const { return CorDaAba(FIndiceAtivo); }
    int Deslocamento() const { return FOffset; }
    int DeslocamentoMaximo() const;
    QRect AreaDasAbas() const;
    int SobIndice() const { return FSobIndice; }

    // Called by the collection after any change.
    void ColecaoMudou();

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    // In Qt, returning true here stops the event from reaching the watched object.
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class TAbaItemC;
    friend class TAbasColecaoC;
    void Invalidar();
    // Const so that const geometry queries can trigger it; its results go into the mutable fields
    // FLarguras and FLayoutValido.
    void CalcularLayout() const;
    int LarguraNaturalDaAba(int i) const;
    int LarguraTotal() const;
    int VisivelMaisProxima(int i) const;
    int PrimeiraAtivavel(int de, int passo) const;
    void MostrarPaginaAtiva();
    void AtivaSaiu(const TAbaItemC* item);
    void AtivaFicouInvisivel(const TAbaItemC* item);
    bool PaginaProtegida(const QWidget* pagina) const;
    void ReavaliarSob();
    void InstalarFiltro();
    bool CtrlTab(bool paraTras);
    void PintarAba(QPainter& p, int i, const QRect& t, bool ativa, bool sob) const;
    void PintarSetas(QPainter& p, int raio, TColor borda) const;
    int PassoDaSeta() const;
    // Shared body for setters. Both parameters deduce T, so the field and the value must have
    // exactly the same type. Pass layout as true when the field affects tab widths.
    template <class T> void Trocar(T& campo, const T& valor, bool layout)
    {
        // Setting FRecuo from 14 to 14 ends here, with no layout dropped and no repaint.
        if (campo == valor) return;
        campo = valor;
        if (layout) Invalidar();
        // Only queues a paint, so several changes made in a row are normally merged into one
        // repaint.
        update();
    }

    // Declared before the other fields, so implicit destruction reaches it last, after the fields
    // that refer to its items.
    std::unique_ptr<TAbasColecaoC> FAbas;
    int FIndiceAtivo = 0;
    TEstiloAbasC FEstilo = eaSublinhado;
    bool FDistribuir = false;
    int FLarguraMinimaAba = 72;
    int FRecuo = 14;
    int FEspessuraBarra = 3;
    int FRaioCanto = -1;
    TColor FCorAtiva = clDefault;
    TColor FCorTexto = clDefault;
    TColor FCorTextoInativa = clDefault;
    TColor FCorFundo = clDefault;
    TColor FCorBorda = clDefault;
    TColor FCorBadge = clDefault;
    TColor FCorFundoAtiva = clDefault;
    TFonteTemaC FFonteAba;
    bool FMostrarFoco = true;

    int FOffset = 0;
    // Tab indices start at 0, so -1 stands for no tab here and in FPressionado.
    int FSobIndice = -1;
    int FPressionado = -1;
    int FSetaPressionada = 0;
    int FSobSeta = 0;
    mutable QVector<int> FLarguras;
    // Starts false, so the first use of the widths has to compute them.
    mutable bool FLayoutValido = false;
    // Not owned; FItens owns the item, so this must be dropped before that item is freed. It
    // identifies the tab where an index cannot: with tab 2 active, deleting tab 0 makes its index
    // 1 while the pointer stays the same.
    TAbaItemC* FAbaAtiva = nullptr;
    QPointer<QWidget> FPaginaMostrada;
    bool FNenhumaEscolhida = false;
    bool FMudando = false;
    bool FDestruindo = false;
    QPoint FUltimoMouse;
    // Needed beside FUltimoMouse, whose initial (0, 0) is itself a valid position and cannot mean
    // that the mouse is outside.
    bool FMouseDentro = false;
    // Remembers which window got the filter, because window() may name a different one after
    // reparenting. It turns null if that window is destroyed first.
    QPointer<QWidget> FJanelaFiltrada;
};

} // namespace mesalto::controles
