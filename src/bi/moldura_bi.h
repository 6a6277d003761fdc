#pragma once
// The dashboard's frame, without widgets: the period chosen in the filter
// panel and its comparison, the period texts, the classification by group or
// sector, the page-ready flags and the loading cycle with its wait overlay,
// the shared sales summary and product totals, badge and slice rules. The
// window binds its controls to this; "today" comes from Relogio.

#include "bi/dm_bi.h"
#include "bi/formatacao_bi.h"

#include <QDateTime>
#include <QVector>
#include <array>
#include <functional>

namespace mesalto::bi {

enum TPaginaBI {
    pbPdv, pbGerencial, pbPedidos, pbRestaurante, pbFaturamento, pbCompras, pbLucratividade, pbPagar, pbReceber,
    pbCaixa, pbPromocoes, pbImpostos, pbPanorama, pbSugestoes, pbMarketing
};
constexpr int NumPaginasBI = 15;

struct TBadgeBI {
    QString Texto;
    TCorBI Cor = TCorBI::TextoMuted;
    int CorFixa = -1;   // a Windows colour value that replaces Cor when set
    bool operator==(const TBadgeBI&) const = default;
};

// A KPI card as the page computed it.
struct TCardBI {
    QString Rotulo, Valor, Sub;
    TBadgeBI Badge;
    bool TemBadge = false;
    TCorBI CorValor = TCorBI::Texto;
    // Windows colour values that replace the value's colour and the icon's
    // fixed background when set (a status the card itself shows).
    int CorValorFixa = -1, CorIcone = -1;
};

struct TFatiaBI {
    double Valor = 0;
    int Cor = -1;   // Windows colour value; -1: the avatar colour of the name
    QString Nome;
};
struct TFatiasBI {
    QVector<TFatiaBI> Fatias;
    double Maximo = 1;
};

struct TPontoBI {
    QString Rotulo;
    double Valor = 0;
    int Cor = -1;                  // fixed colour, or -1 for CorSemantica
    TCorBI CorSemantica = TCorBI::Acento;
};

struct TResumoPeriodoBI {
    double Total = 0, Qtd = 0, Desconto = 0, Acrescimo = 0;
};

// What the filter panel shows after a refresh or a page change.
struct TFiltroBI {
    bool NotaVisivel = false;
    QString Nota;
    bool ClassificacaoVisivel = false;
    bool DatasComHora = false;
    QString Pill;
};

// The wait overlay the window shows while a query runs.
class IEsperaBI {
public:
    virtual ~IEsperaBI() = default;
    virtual void Mostrar(const QString& titulo, const QString& ajuda, const QString& alvo) = 0;
    virtual void Esconder(const QString& alvo) = 0;
};

class TMolduraBI {
public:
    using Carregador = std::function<void(TMolduraBI&)>;

    TMolduraBI(TDMBIV2& dm, const QString& caminhoIni);

    TDMBIV2& DM() const { return *m_dm; }
    void SetEspera(IEsperaBI* e) { m_espera = e; }
    void SetCarregador(int pagina, Carregador c) { m_carregadores[size_t(pagina)] = std::move(c); }

    // ---- form creation and the filter panel's inputs
    void FormCreate();
    QDateTime dtInicial, dtFinal;
    int selPeriodo = 2;          // -1: no option
    int selClassificacao = 0;    // 0 grupo, 1 setor
    int IndiceAtivo = 0;         // the side menu's
    std::array<bool, NumPaginasBI> ItemVisivel{};
    bool FAjustandoFiltro = false;

    int PaginaAtiva() const { return IndiceAtivo >= 0 && IndiceAtivo < NumPaginasBI ? IndiceAtivo : 0; }
    void AbrirNaPagina(int pagina);
    // The option chosen in the period selector: sets the dates and refreshes.
    void selPeriodoMudou(int opcao);
    // A date typed in either input: only clears the selector.
    void dtPeriodoMudou(const QDateTime& inicial, const QDateTime& final_);
    void selClassificacaoMudou(int indice);
    void menuSelecionar(int pagina);
    void Atualizar();

    // ---- period
    void PrepararPeriodo();
    bool PeriodoComHoras() const;
    QDate FDataInicial, FDataFinal, FDataAnterior, FDataInicialMensal;
    QDateTime FHoraInicial, FHoraFinal, FHoraAnterior, FHoraAnteriorFim;
    QString TextoDoPeriodo() const;
    QString TextoDaComparacao() const;
    QString TextoDaComparacaoComHoras() const;
    TFiltroBI AtualizarFiltro() const;
    TFiltroBI Filtro;   // the last AtualizarFiltro
    QString Pill;

    // ---- classification
    bool FPorSetor = false;
    void LerClassificacao();
    void GravarClassificacao() const;
    void AplicarClassificacao();
    // "Faturamento por grupo" / "... por setor"
    QString TituloDosGrupos() const;

    // ---- loading
    std::array<bool, NumPaginasBI> FPaginaPronta{};
    bool FAberta = false;
    bool FUsoLido = false, FTemRestaurante = false;
    QString lbAtualizado;
    QString TituloDoCarregamento(int pagina) const;
    QString SubtituloDoCarregamento(int pagina) const;
    void CarregarPagina(int pagina);
    void PrepararEspera(const QString& titulo, const QString& ajuda, const QString& alvo);
    void MostrarEspera();
    void EsconderEspera();
    bool EsperaDePe() const { return m_esperaDePe; }
    bool AbrirConsulta(const QString& nome);   // true when it ran the query

    // ---- shared figures
    TResumoPeriodoBI LerResumoDoPeriodo(int periodo);
    void SomarProdutos();
    double FProdVenda = 0, FProdCusto = 0, FProdLucro = 0, FProdQtd = 0, FProdClasseA = 0, FProdValorA = 0;

    // ---- badge and slice rules
    static TBadgeBI MostrarVariacao(double atual, double anterior, int modo);
    static TBadgeBI MostrarBadgeComSeta(double x, int modo, const QString& sufixo);
    static TBadgeBI MostrarPercentual(double x, TCorBI cor, int casas);
    static TFatiasBI PreencherFatias(dados::ConjuntoDados& q, const QString& campoValor, const QString& campoCor,
                                     const QString& campoNome, int limite);
    // In-memory filter and order of an open query: the texts go to the
    // dataset layer's filter reader, never into SQL. ErroDados for a filter
    // text it cannot read (the query then shows every row).
    static void FiltrarEOrdenar(dados::ConjuntoDados& q, const QString& filtro, const QString& ordem);
    // The ranking bar's colour for the current record: `cor`, else -1 with the
    // name to take the avatar colour from.
    static int CorDoRanking(const dados::ConjuntoDados& q, QString* nome);

private:
    QString formatoData(const QDate& d) const;
    TDMBIV2* m_dm;
    QString m_ini;
    IEsperaBI* m_espera = nullptr;
    std::array<Carregador, NumPaginasBI> m_carregadores;
    bool m_esperaPreparada = false, m_esperaDePe = false;
    QString m_esperaTexto, m_esperaAjuda, m_esperaAlvo;
};

} // namespace mesalto::bi
