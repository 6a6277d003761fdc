#pragma once
#include <QHash>
#include <QSet>
// TFBIV2, the business-intelligence dashboard window: side menu, filter
// panel, toolbar with the period pill, and one page per analysis. Every
// figure comes from the page models of src/bi; this only binds them.
// The window component scales the whole form by min(width / 1280,
// height / 720), never below 0.6: fonts, the library controls' measures, the
// layouts' margins and gaps, the fixed sizes and the grids' columns. Qt
// layouts keep the design proportions at any size (never below 768 x 432) and
// keep the right-edge controls attached.

#include "bi/paginas_bi.h"
#include "bi_telas/ranking_bi.h"
#include "bi_telas/sugestoes_tela.h"
#include "bi_telas/marketing_tela.h"
#include "controles/grid/coluna.h"

#include <QDialog>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QLayout;
class QStackedWidget;
class QHBoxLayout;

namespace mesalto::controles {
class TMenuLateralC;
class TToolbarC;
class TDataC;
class TSelecaoC;
class TBotaoC;
class TRotuloC;
class TBadgeC;
class TGraficoC;
class TProgressoC;
class TDBGridCv2;
class TPanelTituloC;
class TAbasC;
class TAbaItemC;
class TListaCardsC;
class TIconeSoltoC;
class TJanelaC;
} // namespace mesalto::controles

namespace mesalto::bi {

// One KPI card: caption, value, badge and sub-text.
// The icon of a card: a white glyph on a square in the card's colour.
class TCardKpiBI : public QWidget {
public:
    TCardKpiBI(const QString& nome, controles::TIconeC icone, int cor, QWidget* pai);
    void Mostrar(const TCardBI& c);
    controles::TRotuloC *Rotulo, *Valor, *Sub;
    controles::TBadgeC* Badge;
    controles::TIconeSoltoC* Icone;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The caption and the sub-text take the lines their texts need at the
    // card's width: a narrow card wraps them instead of cutting them.
    void ajustarAlturas();
    int m_corIcone;
};

// A KPI card's name after "kp" ("PdvVenda"), its icon and the icon's colour.
struct TDefCardBI {
    const char* Nome;
    controles::TIconeC Icone;
    int Cor;
};

// A page: five cards, a middle row of a chart with its slices and of the
// page's ranking lists and second chart, and a grid on one query.
class TPaginaTelaBI : public QWidget {
public:
    TPaginaTelaBI(const QString& nome, const QString& curto, const TDefCardBI (&cards)[5], QWidget* pai);
    TCardKpiBI* Cards[5];
    controles::TPanelTituloC *PainelGrafico, *PainelGrade;
    controles::TGraficoC* Grafico;
    controles::TProgressoC* Fatias;
    controles::TDBGridCv2* Grade;
    void MostrarPontos(const QVector<TPontoBI>& pontos);
    void MostrarFatias(const TFatiasBI& f);
    // A ranking panel in the middle row: before the chart (antes) or after it.
    TPainelRankingBI* AcrescentarRanking(const QString& painel, const TDefRankingBI& def, bool comFatias,
                                         bool comRodape, bool antes, int peso = 1);
    // A panel at the start of the middle row.
    void InserirNoMeio(QWidget* w, int peso);
    // The share of the middle row's width a panel of it takes.
    void PesoNoMeio(QWidget* w, int peso);
    // A second chart after the first one.
    void CriarSegundoGrafico(const QString& painel, const QString& grafico, const QString& titulo);
    controles::TPanelTituloC* PainelGrafico2 = nullptr;
    controles::TGraficoC* Grafico2 = nullptr;
    std::vector<std::unique_ptr<TPainelRankingBI>> Rankings;
    // When a panel of the middle row is too narrow for its title and info,
    // the row is shared by what each header needs; else by the design shares.
    void DividirMeio();

private:
    QHBoxLayout* m_meio = nullptr;
    QHash<QWidget*, int> m_pesos;   // design shares of the middle row
};

// Points of a chart (cleared first) and the slices of a segmented bar.
void MostrarPontosBI(controles::TGraficoC* g, const QVector<TPontoBI>& pontos);
// The text shown over a chart while it has no point (the chart alone shows
// only its background), and the one showing now ("" when none).
void DefinirVazioDoGrafico(controles::TGraficoC* g, const QString& texto);
QString VazioVisivelDoGrafico(const controles::TGraficoC* g);
void MostrarFatiasBI(controles::TProgressoC* barra, const TFatiasBI& f);

class TFBIV2 : public QDialog, public IEsperaBI {
    Q_OBJECT
public:
    TFBIV2(TDMBIV2& dm, QWidget* telaAcima, const QString& caminhoIni, QWidget* dono = nullptr);
    ~TFBIV2() override;

    void AbrirNaPagina(int pagina);
    // The first refresh, queued so the window is on screen first.
    void AgendarAtualizacao();
    void Atualizar();
    // The work area below the form above, at least 768 x 432.
    void OcuparAreaDeTrabalho(const QRect& areaDeTrabalho);

    TMolduraBI& Moldura() { return m_moldura; }
    TPaginaTelaBI* Pagina(int p) const { return m_paginas[p]; }
    // A ranking list's panel by the list's name ("lcPdvPagamentos"); null when none.
    TPainelRankingBI* Ranking(const QString& lista) const;
    controles::TMenuLateralC* Menu() const { return m_menu; }
    // The PDV page's tabs (Produtos, Caixas, Formas de pagamento, Alíquotas, Horários, Documentos).
    controles::TAbasC* AbasPdv() const { return m_abasPdv; }
    controles::TAbaItemC* AbaPdv(int i) const { return m_abaPdv[i]; }
    controles::TDBGridCv2* GradePdv(int i) const { return m_gradesPdv[i]; }
    void SelecionarAbaPdv(int i);
    controles::TToolbarC* Topo() const { return m_topo; }
    // The bar's close button (Esc by touch).
    controles::TBotaoC* BotaoFechar() const { return m_fechar; }
    controles::TDataC *DataInicial() const { return m_dtInicial; }
    controles::TDataC *DataFinal() const { return m_dtFinal; }
    controles::TSelecaoC* SelPeriodo() const { return m_selPeriodo; }
    controles::TSelecaoC* SelClassificacao() const { return m_selClassificacao; }
    QLabel* Atualizado() const { return m_lbAtualizado; }
    QLabel* Nota() const { return m_lbNota; }
    // Size changes: one relayout per settled size, with "Ajustando a tela…"
    // while a noticeable rescale redraws.
    int Relayouts() const { return m_relayouts; }
    bool EsperaDaEscala() const { return m_esperaDaEscala; }
    double FatorArrumado() const { return m_fatorArrumado; }
    // The window component and the factor in force (1 at 1280 x 720).
    controles::TJanelaC* Janela() const { return m_janela; }
    double Fator() const;
    // What the last failing refresh said ("" when none).
    QString UltimoErro() const { return m_erro; }
    // Every grid back at its design widths (wide enough for its titles); the
    // grids then fill the width they have.
    void AplicarLargurasDasGrades();
    // A grid whose rows just changed (a filter, a sheet's view): each column
    // shown whole by its content when the width allows it.
    void InteirasPeloConteudo(controles::TDBGridCv2* g);

    // IEsperaBI
    void Mostrar(const QString& titulo, const QString& ajuda, const QString& alvo) override;
    void Esconder(const QString& alvo) override;

    TPaginaPdvBI Pdv;
    TPaginaGerencialBI Gerencial;
    TPaginaMensalBI Faturamento{false}, Compras{true};
    TPaginaLucratividadeBI Lucratividade;
    TPaginaContasBI Pagar{false}, Receber{true};
    TPaginaCaixaBI Caixa;
    TPaginaSugestoesBI Sugestoes;
    TPaginaImpostosBI Impostos;
    TPaginaPanoramaBI Panorama;
    TPaginaRestauranteBI Restaurante;
    TPaginaPedidosBI Pedidos;
    TPaginaMarketingBI Marketing;
    TTelaMarketingBI* TelaMarketing() const { return m_mkt.get(); }
    controles::TAbasC* AbasPedidos() const { return m_abasPed; }
    controles::TDBGridCv2* GradePedidos(int i) const { return m_gradesPed[i]; }
    controles::TAbasC* AbasRestaurante() const { return m_abasRest; }
    // 0 channels, 1 groups, 2 items, 3 customers, 4 waiters, 5 tables, 6 couriers
    controles::TDBGridCv2* GradeRestaurante(int i) const { return m_gradesRest[i]; }
    // A click on the group grid's current row: the items of that group (or sector).
    void GruposDoRestauranteClicados();
    controles::TListaCardsC* ListaAreas() const { return m_lcPanAreas; }
    controles::TRotuloC* NotaDoCaixaAvulso() const { return m_lbPanCaixaNota; }
    controles::TAbasC* AbasImpostos() const { return m_abasImp; }
    TTelaSugestoesBI* TelaSugestoes() const { return m_sug.get(); }
    // Closes the detail sheets (at once on a page or period change).
    void FecharFolhas(bool animado);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool escalaVaiMudar() const;
    void redesenhar();
    void guardarLargurasDasGrades();
    // The layouts' margins and gaps and the widgets' least and greatest sizes
    // at the design scale, put back at the factor in force when it changes.
    void guardarCaixas();
    void aplicarCaixas();
    // The dates' and selectors' least sizes for their texts in the font in force.
    void larguraDoFiltro();
    QVector<int> m_desenhoDasOpcoes;   // the selectors' least widths at the design size
    struct CaixaDoLayout {
        QPointer<QLayout> layout;
        QMargins margens;
        int espaco, espacoH, espacoV;
    };
    struct CaixaDoWidget {
        QPointer<QWidget> widget;
        QSize minimo, maximo;
    };
    std::vector<CaixaDoLayout> m_caixasLayout;
    std::vector<CaixaDoWidget> m_caixasWidget;
    double m_fatorDasCaixas = 1;
    controles::TJanelaC* m_janela = nullptr;
    // The design widths at the factor in force.
    QVector<int> larguras(controles::TDBGridCv2* g, const QVector<int>& desenho) const;
    // On a window narrower than the design, a grid whose design widths do not
    // fit takes its columns' content widths when those fit, then fills.
    void caberNaLargura(controles::TDBGridCv2* g, const QVector<int>& larguras);
    // A column narrower than its content takes the room it lacks from the
    // width left over, then from the elastic column, then from the columns
    // wider than their content; nothing when that is not enough.
    void inteirasPeloConteudo(controles::TDBGridCv2* g);
    bool eventFilter(QObject* o, QEvent* e) override;
    void dividirMeios();
    QSet<const controles::TDBGridCv2*> m_gradesCabidas;   // on their content widths
    bool m_meiosPostados = false;
    std::vector<std::pair<controles::TDBGridCv2*, QVector<int>>> m_larguras;
    int m_relayouts = 0;
    bool m_esperaDaEscala = false, m_escalouPostada = false;
    double m_fatorArrumado = 0;
    QSize m_tamanhoArrumado;
    void criarTela();
    void ligarPaginas();
    void aplicarClassificacao();
    void carregarComAviso(const std::function<void()>& f);
    void mostrarFiltro();
    TDMBIV2& m_dm;
    QPointer<QWidget> m_acima;
    TMolduraBI m_moldura;
    controles::TMenuLateralC* m_menu = nullptr;
    controles::TToolbarC* m_topo = nullptr;
    controles::TBotaoC* m_fechar = nullptr;
    controles::TDataC *m_dtInicial = nullptr, *m_dtFinal = nullptr;
    controles::TSelecaoC *m_selPeriodo = nullptr, *m_selClassificacao = nullptr;
    QLabel *m_lbAtualizado = nullptr, *m_lbNota = nullptr;
    QStackedWidget* m_pilha = nullptr;
    TPaginaTelaBI* m_paginas[NumPaginasBI] = {};
    QString m_erro;
    controles::TAbasC* m_abasPdv = nullptr;
    controles::TAbaItemC* m_abaPdv[6] = {};
    controles::TDBGridCv2* m_gradesPdv[6] = {};
    QStackedWidget* m_pilhaPdv = nullptr;
    void criarAbasPdv();
    void criarRankings();
    void criarImpostos();
    void criarPanorama();
    void criarRestaurante();
    void criarPedidos();
    void criarPromocoes();
    controles::TAbasC* m_abasPed = nullptr;
    controles::TAbaItemC* m_abaPed[4] = {};
    controles::TDBGridCv2* m_gradesPed[4] = {};
    QStackedWidget* m_pilhaPed = nullptr;
    void abasDoRestaurante();
    void larguraDosGrupos();
    void repartirResumo();
    controles::TAbasC* m_abasRest = nullptr;
    controles::TAbaItemC* m_abaRest[6] = {};
    controles::TDBGridCv2* m_gradesRest[7] = {};
    QStackedWidget* m_pilhaRest = nullptr;
    controles::TPanelTituloC* m_panAreas = nullptr;
    controles::TListaCardsC* m_lcPanAreas = nullptr;
    controles::TRotuloC* m_lbPanCaixaNota = nullptr;
    controles::TAbasC* m_abasImp = nullptr;
    controles::TAbaItemC* m_abaImp[6] = {};
    std::unique_ptr<TTelaSugestoesBI> m_sug;
    void criarMarketing();   // in marketing_tela.cpp
    std::unique_ptr<TTelaMarketingBI> m_mkt;
    void rankingsNoInicio(int pagina);
    void mostrarAbasPdv();
};

// Opens the dashboard below `telaAcima` (may be null) on `pagina`, modal;
// the data module lives for this opening only. An error is written to the
// error log (module "BIV2", table "venda", routine `rotina`) and shown.
void AbrirBIV2(bd::Conexao& conexao, QWidget* telaAcima, int pagina, const QString& rotina);
// The V2 reports menu's "bi" entry: the dashboard on its restaurant page.
void ChamaListaRestaurante(bd::Conexao& conexao);

} // namespace mesalto::bi
