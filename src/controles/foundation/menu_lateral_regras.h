#pragma once
// The rules of the side menu, apart from the widget: the items, which one is
// active (kept as index and as object, so it survives reordering), the user's
// selection through its three events against the program's silent one,
// navigation order, and the layout of header, body and footer.

#include "controles/foundation/icones.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

class TRegrasMenuLateralC;

class TItemMenuC {
public:
    QString Texto() const { return FTexto; }
    void setTexto(const QString& v);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    QString Badge() const { return FBadge; }
    void setBadge(const QString& v);
    bool Rodape() const { return FRodape; }
    void setRodape(bool v);
    bool Habilitado() const { return FHabilitado; }
    void setHabilitado(bool v);
    bool Visivel() const { return FVisivel; }
    void setVisivel(bool v);
    bool Acao() const { return FAcao; }
    void setAcao(bool v);
    // The page shown while the item is active; freed pages read as nullptr.
    // The menu itself or a widget holding it is refused (std::logic_error).
    QWidget* Pagina() const { return FPagina; }
    void setPagina(QWidget* v);
    qint64 Tag = 0;

private:
    friend class TRegrasMenuLateralC;
    explicit TItemMenuC(TRegrasMenuLateralC* dono) : FDono(dono) {}
    void Mudou();
    TRegrasMenuLateralC* FDono;
    QString FTexto;
    TIconeC FIcone = icNenhum;
    QString FBadge;
    bool FRodape = false;
    bool FHabilitado = true;
    bool FVisivel = true;
    bool FAcao = false;
    QPointer<QWidget> FPagina;
};

// Where everything lies for a client of a given size.
struct TLayoutMenuC {
    QVector<QRect> Itens;  // per item; empty when hidden
    int AlturaCabecalho = 0;
    int FimDaFaixa = 0;    // the scroll band ends here (footer above)
    int RolagemMaxima = 0;
    int Rolagem = 0;       // effective (clamped)
    // The item at the point: footer first, then the body inside the band; −1.
    int ItemEm(const QPoint& p, const QVector<bool>& rodape) const;
};

class TRegrasMenuLateralC {
public:
    TRegrasMenuLateralC();
    ~TRegrasMenuLateralC();

    int Quantidade() const { return int(FItens.size()); }
    TItemMenuC* Item(int i) const;
    int IndiceDe(const TItemMenuC* item) const;
    TItemMenuC* Acrescentar(const QString& texto, TIconeC icone = icNenhum,
                            QWidget* pagina = nullptr);
    void Excluir(int i);
    void Mover(int de, int para);
    void Limpar();

    int IndiceAtivo() const { return FIndiceAtivo; }
    TItemMenuC* ItemAtivo() const { return FItemAtivo; }
    bool NenhumEscolhido() const { return FNenhumEscolhido; }
    // The program's choice: no events; disabled or hidden items allowed, an
    // action, an index below −1 or past the items ignored.
    void setIndiceAtivo(int v);
    // The user's choice: OnPodeSelecionar, OnAntesDeSelecionar, OnSelecionar.
    void Selecionar(int i);
    void Proximo();
    void Anterior();
    void Primeiro();
    void Ultimo();

    bool PodeSerAtivo(int i) const;      // visible, not an action
    bool ItemSelecionavel(int i) const;  // enabled too
    int ProximoAtivavel(int i) const;
    // Visible body items in index order, then visible footer items.
    QVector<int> OrdemDeNavegacao() const;
    QVector<bool> Rodapes() const;

    TLayoutMenuC Dispor(int largura, int altura, int alturaCabecalho, int alturaItem,
                        int margemRodape, int rolagem) const;

    std::function<void(int novo, bool& permitir)> OnPodeSelecionar;
    std::function<void()> OnAntesDeSelecionar;
    std::function<void()> OnSelecionar;
    std::function<void(TItemMenuC*)> OnAcionar;

    // The widget's hooks: the active item changed (show its page, bring it into
    // view, repaint); the items changed; a page is about to be set (throws to refuse).
    std::function<void()> AoMudarAtivo;
    std::function<void()> AoMudarItens;
    std::function<void(TItemMenuC*, QWidget*)> ValidarPagina;

private:
    friend class TItemMenuC;
    void Atualizar();
    void ItemSaiu(const TItemMenuC* item);

    std::vector<std::unique_ptr<TItemMenuC>> FItens;
    int FIndiceAtivo = 0;
    TItemMenuC* FItemAtivo = nullptr;
    bool FNenhumEscolhido = false;
    bool FMudando = false;
    bool FDestruindo = false;
};

} // namespace mesalto::controles
