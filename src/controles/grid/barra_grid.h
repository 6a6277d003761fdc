#pragma once
// TBarraGridC: the strip above or below a TDBGridCv2 with a search box, filter
// chips (its own and the grid's column filters), column, density and copy
// buttons and a main action; while rows are marked a batch bar replaces the
// tools; in status mode it shows the record count and page buttons. It holds
// no data: it reads the grid and raises events for what the screen decides.
// Buttons that leave the bar are freed later (one posted event), never inside
// their own click.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/icones.h"
#include "controles/grid/grid.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace mesalto::controles {

class TBarraGridC;
class TBotaoC;
class TMenuAcoesC;

enum TModoBarraGridC { mbFerramentas, mbStatus };

struct TFiltroBarraC {
    QString Texto;
    QString Chave;
};

struct TAcaoLoteC {
    QString Texto;
    QString Chave;
    TIconeC Icone = icNenhum;
    bool Destrutiva = false;
};

// "1 registro" / "25 registros", then " · 2 marcados" with marks; "" without a count.
QString TextoStatusDaBarra(const QString& contador, int marcados);
// Tags of the page buttons: -1 (previous), at most seven page numbers around
// the current one, -2 (next); none without pages.
std::vector<int> BotoesDePagina(int pagina, int paginas);

class TBarraGridC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TBarraGridC(QWidget* pai = nullptr);
    ~TBarraGridC() override;

    TDBGridCv2* Grid() const { return FGrid; }
    void SetGrid(TDBGridCv2* g);
    TModoBarraGridC Modo() const { return FModo; }
    void SetModo(TModoBarraGridC m);
    // 0 busca, 1 colunas, 2 densidade, 3 copiar.
    bool Mostrar(int i) const { return FMostrar[i]; }
    void SetMostrar(int i, bool v);
    QString TextoBusca() const { return FTextoBusca; }
    void SetTextoBusca(const QString& v);
    QString TextoAcao() const { return FTextoAcao; }
    void SetTextoAcao(const QString& v);
    TIconeC IconeAcao() const { return FIconeAcao; }
    void SetIconeAcao(TIconeC v);
    QString TextoLimpar() const { return FTextoLimpar; }
    void SetTextoLimpar(const QString& v);
    int Pagina() const { return FPagina; }
    void SetPagina(int v);
    int Paginas() const { return FPaginas; }
    void SetPaginas(int v);
    // 0 CorFundo, 1 CorTexto.
    TColor Cor(int i) const { return FCores[i]; }
    void SetCor(int i, TColor v);

    // ---- the bar's own chips and batch actions
    int QuantidadeFiltros() const { return int(FFiltros.size()); }
    TFiltroBarraC* Filtro(int i) const;
    TFiltroBarraC* AcrescentarFiltro(const QString& texto, const QString& chave);
    void LimparFiltros();
    int QuantidadeAcoesLote() const { return int(FAcoesLote.size()); }
    void AcrescentarAcaoLote(const QString& texto, const QString& chave, TIconeC icone = icNenhum,
                             bool destrutiva = false);
    void LimparAcoesLote();

    std::function<void(TBarraGridC*, const QString& texto)> OnBuscar;
    std::function<void(TBarraGridC*, TFiltroBarraC* filtro)> OnFiltroRemovido;
    std::function<void(TBarraGridC*)> OnAcao;
    std::function<void(TBarraGridC*, const QString& chave)> OnAcaoLote;
    std::function<void(TBarraGridC*)> OnCopiar;
    std::function<void(TBarraGridC*, int pagina)> OnMudarPagina;

    bool EmLote() const;
    QString TextoContador() const;
    QString TextoStatus() const;
    void Reorganizar();
    // OnFiltroRemovido first; the chip goes when the handler left it there.
    void RemoverFiltro(int indice);
    void AbrirMenuColunas();
    TMenuAcoesC* MenuColunas() const { return FMenuColunas; }
    TBotaoC* BotaoLote(int i) const;
    TBotaoC* BotaoPagina(int i) const;
    int QuantidadeBotoesPagina() const { return int(FBotoesPagina.size()); }
    QRect RetanguloDoChip(int i) const;
    QRect RetanguloDoXDoChip(int i) const;
    // Chip captions in order: the bar's own, then the grid's column filters.
    int QuantidadeChips() const;
    QString TextoDoChip(int i) const;
    QRect Capsula() const { return FCapsula; }
    QRect LimparBusca() const { return FLimparBusca; }
    QLineEdit* Busca() const { return FBusca; }
    TBotaoC* BotaoColunas() const { return FBotaoColunas; }
    TBotaoC* BotaoDensidade() const { return FBotaoDensidade; }
    TBotaoC* BotaoCopiar() const { return FBotaoCopiar; }
    TBotaoC* BotaoAcao() const { return FBotaoAcao; }
    TBotaoC* BotaoLimpar() const { return FBotaoLimpar; }
    // Layouts run so far (the grid listener re-lays only on a few changes).
    int Layouts() const { return FLayouts; }
    int Descartados() const { return int(FDescartados.size()); }

protected:
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    TBotaoC* NovoBotao(const QString& texto, TIconeC icone, int estilo, std::function<void()> clique);
    void Assinar();
    void Desassinar();
    void GradeMudou();
    void AtualizarChipsDaGrade();
    void LayoutCapsula(int left, int y, int largura, int h);
    void AplicarDicaDaBusca();
    void BuscaMudou(const QString& texto);
    void LimparTextoDaBusca();
    void RecriarBotoesLote();
    void RecriarBotoesPagina();
    void CliquePagina(int tag);
    void Descartar(TBotaoC* b);
    void LiberarDescartados();
    int ChipDoXEm(const QPoint& p) const;

    QPointer<TDBGridCv2> FGrid;
    QPointer<TDBGridCv2> FAssinada;
    TModoBarraGridC FModo = mbFerramentas;
    bool FMostrar[4] = {true, true, true, true};
    QString FTextoBusca, FTextoAcao, FTextoLimpar;
    TIconeC FIconeAcao = icNenhum;
    int FPagina = 1, FPaginas = 0;
    TColor FCores[2] = {clDefault, clDefault};
    std::vector<std::unique_ptr<TFiltroBarraC>> FFiltros;
    std::vector<TAcaoLoteC> FAcoesLote;

    QLineEdit* FBusca = nullptr;
    TBotaoC *FBotaoColunas = nullptr, *FBotaoDensidade = nullptr, *FBotaoCopiar = nullptr, *FBotaoAcao = nullptr,
            *FBotaoLimpar = nullptr;
    std::vector<TBotaoC*> FBotoesLote, FBotoesPagina;
    std::vector<QPointer<TBotaoC>> FDescartados;
    bool FLiberacaoPendente = false;
    TMenuAcoesC* FMenuColunas = nullptr;
    QRect FCapsula, FLimparBusca;
    std::vector<QRect> FChips;
    int FChipPressionado = -1, FXDoChipSob = -1;
    bool FLimparBuscaSob = false, FLimparBuscaPressionado = false;
    bool FOrganizando = false, FDestruindo = false;
    bool FUltimoLote = false;
    QString FContadorNoLayout;
    QStringList FChipsDaGrade, FCamposDaGrade;
    QString FAssinaturaDaGrade;
    int FLayouts = 0;
};

} // namespace mesalto::controles
