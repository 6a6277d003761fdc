#pragma once
// The column menu of the data grid: a frameless window under a column title
// with sorting, a searchable value list with counts and condition rows. It
// takes the keyboard (Enter filters, Escape closes, except while an operator
// list is open) and closes when it loses activation, through a posted check.
// It knows nothing of datasets: everything comes in TDadosMenuColunaC.

#include "controles/grid/menu_coluna_regras.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace mesalto::controles {

class TAbasC;
class TBotaoC;
class TComboC;
class TDataC;
class TEditC;
class TIconeSoltoC;
class TPainelC;
class TRotuloC;
class TScrollBoxC;
class TSelecaoC;
class TSeparadorC;
class TValorC;

class TListaValoresFiltroC : public QWidget {
public:
    explicit TListaValoresFiltroC(QWidget* pai = nullptr);
    void Carregar(const QList<TValorFiltroC>& valores, const QList<bool>& marcados, bool chips);
    void Buscar(const QString& texto);
    TRegrasListaValoresC& Regras() { return FRegras; }
    QList<bool> Resultado() const { return FRegras.Resultado(); }
    bool AlgumMarcado() const { return FRegras.AlgumMarcado(); }
    int Topo() const { return FTopo; }
    int Foco() const { return FFoco; }
    int LinhasNaTela() const;
    QRect RetanguloDaLinha(int linha) const;
    int LinhaEm(const QPoint& p) const;
    void Clicar(int linha);
    std::function<void()> OnMudou;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    QRect Trilho() const;
    QRect Polegar() const;
    void DefinirTopo(int t);
    void Focar(int linha);
    TRegrasListaValoresC FRegras;
    bool FChips = false;
    int FTopo = 0, FFoco = 0, FSob = -1;
    bool FArrastando = false;
    int FArrasteY = 0, FArrasteTopo = 0;
};

class TLinhaCondicaoFiltroC : public QWidget {
public:
    explicit TLinhaCondicaoFiltroC(QWidget* pai = nullptr);
    void Preparar(TTipoFiltroC tipo, int casas, bool milhar);
    void Limpar();
    TOperadorFiltroC Operador() const;
    void Carregar(const TCondicaoFiltroC& c);
    TCondicaoFiltroC Condicao() const;
    void Arrumar();
    TComboC* cbOperador;
    TEditC* edTexto;
    TValorC *vlValor, *vlAte;
    TDataC* dtValor;
    TRotuloC* lbE;
    TBotaoC* btRemover;
    std::function<void(TLinhaCondicaoFiltroC*)> OnMudou, OnOperadorMudou, OnRemover;

private:
    TTipoFiltroC FTipo = tfTexto;
    int FCasas = 0;
    bool FMilhar = false;
    bool FCarregando = false;
};

class TMenuColunaGridC : public QWidget {
public:
    explicit TMenuColunaGridC(QWidget* dono = nullptr);
    ~TMenuColunaGridC() override;

    // Fills and shows the menu under the screen rectangle `ancora`; takes the data.
    void Abrir(std::unique_ptr<TDadosMenuColunaC> dados, const QRect& ancora);
    void Fechar();
    bool Aberto() const { return FAberto; }
    const TDadosMenuColunaC* Dados() const { return FDados.get(); }
    // The filter on screen ("Filtrar"/Enter), sorting and clearing.
    void Filtrar();
    void Ordenar(bool crescente);
    void Limpar();
    void AdicionarCondicao();
    void RemoverLinha(TLinhaCondicaoFiltroC* linha);
    void MostrarLinhas(int n);
    int LinhasEmUso() const { return FVisiveis; }
    QList<TLinhaCondicaoFiltroC*> Linhas() const { return FLinhas; }
    bool NaAbaCondicoes() const;
    void MostrarAba(bool condicoes);
    // Loss of activation: remembers when and posts the close check.
    void PerdeuAtivacao();
    qint64 FechouEm() const { return FFechouEm; }
    QString ChaveFechada() const { return FChaveFechada; }
    // Placement under (or above) the anchor inside the work area.
    static QPoint PosicaoJuntoA(const QRect& ancora, const QSize& tamanho, const QRect& area, int folga);

    TPainelC* pnFaixa;
    TIconeSoltoC* icTitulo;
    TRotuloC *lbTitulo, *lbInfo, *lbContagem, *lbAtender;
    TBotaoC *btCrescente, *btDecrescente, *btAdicionar, *btLimpar, *btCancelar, *btFiltrar;
    // "Valores" (page pnValores) and "Condições" (page pnCondicoes).
    TAbasC* abModo;
    TEditC* edBusca;
    TListaValoresFiltroC* lsValores;
    TSelecaoC* slJuncao;
    TScrollBoxC* rlCondicoes;
    TSeparadorC* spRodape;
    QWidget *pnValores, *pnCondicoes;

    std::function<void(TMenuColunaGridC*, const TFiltroColunaC* filtro)> OnFiltrar;
    std::function<void(TMenuColunaGridC*, bool crescente)> OnOrdenar;
    std::function<void(TMenuColunaGridC*)> OnLimpar, OnFechou;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void EsconderMenu();
    void PrepararTextos();
    void CarregarValores();
    void CarregarCondicoes();
    TLinhaCondicaoFiltroC* NovaLinha();
    QList<TCondicaoFiltroC> CondicoesNaTela() const;
    void ContarCondicoes();
    void AtualizarSeloDaBusca();
    void AtualizarBotoes();
    bool ListaAberta() const;

    std::unique_ptr<TDadosMenuColunaC> FDados;
    QList<TLinhaCondicaoFiltroC*> FLinhas;
    QWidget* FCaixaLinhas = nullptr;
    int FVisiveis = 1;
    int FPasso = 34;
    bool FAberto = false;
    bool FCarregando = false;
    qint64 FFechouEm = 0;
    QString FChaveFechada;
};

} // namespace mesalto::controles
