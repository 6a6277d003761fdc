#pragma once
// What each dashboard page shows, computed from the frame and its queries:
// card values, badges, sub-texts, chart points, slices and panel infos. The
// window's pages only bind these to controls. Each Carregar is the page's
// loader (run inside the frame's loading cycle).

#include "bi/moldura_bi.h"

namespace mesalto::bi {

// Page 0: PDV movement.
struct TPaginaPdvBI {
    TCardBI Venda, Cupons, Ticket, Lucro, Desconto;
    TFatiasBI Pagamentos;
    QString InfoPagamentos, InfoHorario, InfoCaixas, GradeInfo;
    QVector<TPontoBI> Horas;
    // tab badges: Produtos, Caixas, Formas, Alíquotas, Horários, Documentos ("" = none)
    QStringList BadgesAbas = QStringList(6, QString());
    int AbaAtiva = 0;
    void Carregar(TMolduraBI& m);
    // The tab control changed: loads the two on-demand tabs.
    void AbaMudou(TMolduraBI& m, int aba);
};

// Page 1: management.
struct TPaginaGerencialBI {
    TCardBI Faturamento, Lucro, Compras, Receber, Ticket;
    TFatiasBI Grupos;
    QString TituloGrupos, InfoGrupos, InfoDias, InfoAbc, InfoOperadores, RodapeOperadores;
    QVector<TPontoBI> Dias;
    void Carregar(TMolduraBI& m);
};

// Pages 4 and 5: revenue and purchases, twelve months.
struct TPaginaMensalBI {
    explicit TPaginaMensalBI(bool compras) : Compras(compras) {}
    bool Compras;
    TCardBI Total, Media, Melhor, PiorOuRelacao, Ultimo;
    QVector<TPontoBI> Evolucao, Variacao;
    QString InfoEvolucao, InfoVariacao, InfoGrade;
    void Carregar(TMolduraBI& m);
};

// Page 6: profitability.
struct TPaginaLucratividadeBI {
    TCardBI Total, Margem, Melhor, Pior, Ultimo;
    QVector<TPontoBI> Lucros, Margens;
    bool PorDia = true;
    QString TituloEvolucao, TituloGrade, ColunaPeriodo, ContagemPeriodo, InfoEvolucao, InfoMargem;
    void Carregar(TMolduraBI& m);
};

// Pages 7 and 8: payables and receivables.
struct TPaginaContasBI {
    explicit TPaginaContasBI(bool receber) : Receber(receber) {}
    bool Receber;
    TCardBI Quitado, Aberto, Vencido, Semana, Depois;
    TFatiasBI Situacao;
    QString InfoSituacao, Rodape, InfoParceiros;
    QVector<TPontoBI> Maiores;
    QString Q(const char* sufixo) const;   // "QPagarResumo" / "QReceberResumo"...
    void Carregar(TMolduraBI& m);
};

// Page 9: cash book.
struct TPaginaCaixaBI {
    TCardBI Entradas, Saidas, Saldo, Dia, Maior;
    TFatiasBI FatiasEntradas, FatiasSaidas;
    QString InfoEntradas, InfoSaidas;
    void Carregar(TMolduraBI& m);
};

} // namespace mesalto::bi

#include "bi/sugestoes_bi.h"

namespace mesalto::bi {

// Page 13: suggested actions, groups bought together, when the store sells.
struct TPaginaSugestoesBI {
    TPaginaSugestoesBI() { CriarTabelaAcoes(Acoes); }
    dados::ConjuntoDados Acoes;   // the action table, in catalogue order
    TCardBI Falta, Parado, UmItem, Promocoes, Clientes;
    TContagemTemas Contagem{};
    QStringList RotulosTemas;     // the theme selector's options with their counts
    int Tema = 0;                 // the selector's index; survives refreshes
    TFiltroTemaBI Filtro;
    QString InfoCesta, RodapeCesta, DiasDoMes;
    QStringList ColunasAnoPassado;
    // The page's loader: the queries, the rules in their order, the theme
    // counts and filter, then the two side panels.
    void PreencherSugestoes(TMolduraBI& m);
    // Groups bought together and when the store sells, from their queries.
    void PreencherPaineisSugestoes(TMolduraBI& m, const QVector<TCestaSug>& cesta);
    void SelecionarTema(int indice);
    // The grid an action opens, with its query's filter and order applied.
    TGradeDaAcaoBI AbrirDetalhe(TMolduraBI& m, int ordem);
};

} // namespace mesalto::bi

namespace mesalto::bi {

// Page 11: the period's sales by the tax codes written on each line.
struct TPaginaImpostosBI {
    TCardBI Icms, St, Isento, Pis, SemPis;
    TFatiasBI FatiasIcms, FatiasPis;
    QString InfoIcms, InfoPis, GradeInfo;
    // tab badges: Todos, Com ICMS, S.T., Isentos, Com PIS/COFINS, Sem PIS/COFINS
    QStringList BadgesAbas = QStringList(6, QString());
    int Aba = 0;   // survives refreshes
    void Carregar(TMolduraBI& m);
    // The tab's filter on the products (the query is not run again).
    void FiltrarProdutos(TMolduraBI& m, int aba);
    static QString FiltroDaAba(int aba);
};

} // namespace mesalto::bi

#include "bi/panorama_bi.h"

namespace mesalto::bi {

// Page 12: the store's financial health by area.
struct TPaginaPanoramaBI {
    dados::ConjuntoDados Areas;   // vtPanAreas
    TCardBI Saude, Vendas, Compras, Receber, Pagar;
    QString InfoAreas, InfoCaixa, InfoEstoque;
    void Carregar(TMolduraBI& m);
    // The page of the area at that row; -1 for none (stock).
    int PaginaDaArea(int linha);
};

} // namespace mesalto::bi

namespace mesalto::bi {

// The largest value above 0 of a query's field and the name of the first row
// that reached it (0 and "" when none); the query is left on its first row.
struct TMaiorBI {
    double Valor = 0;
    QString Nome;
};
TMaiorBI MaiorDaConsulta(dados::ConjuntoDados& q, const QString& campoValor, const QString& campoNome);

// One chart point per row, the value in thousands rounded to one decimal
// (halves to even); returns the first row's label with the largest value,
// that value and the total, unscaled.
struct TPicoBI {
    QString Rotulo;
    double Maior = 0, Total = 0;
};
TPicoBI PreencherGraficoPorRotulo(QVector<TPontoBI>& pontos, dados::ConjuntoDados& q, const QString& campoRotulo,
                                  const QString& campoValor);

// Page 3: tables, deliveries and counter.
struct TPaginaRestauranteBI {
    enum { abResumo, abItens, abClientes, abGarcons, abMesas, abEntregadores };
    TCardBI Total, Mesas, Entregas, Balcao, Ticket;
    QString InfoCanais, Rodape, InfoHorario, InfoGarcons, GradeInfo;
    QVector<TPontoBI> Horas;
    QStringList TextosAbas = QStringList(6, QString());
    QStringList BadgesAbas = QStringList(6, QString());   // "Resumo" has none
    int Aba = 0;
    double TaxaTotal = 0;
    void Carregar(TMolduraBI& m);
    // Tab badges from the datasets as they stand; the items grid tells whether
    // a column filter is on and its description.
    void AtualizarAbas(TMolduraBI& m, bool itensFiltrados = false, const QString& descricaoFiltros = {});
    void AbaMudou(int aba);
    // The value a click on the group grid filters the items' chip column by
    // (grupo_chip, or setor_chip in sector mode): "" when on no row.
    static QString ChipDoGrupo(TMolduraBI& m);
    static QString CampoChipDosItens(const TMolduraBI& m);
};

} // namespace mesalto::bi

namespace mesalto::bi {

// Page 2: sales orders and quotes.
struct TPaginaPedidosBI {
    enum { abProdutos, abClientes, abVendedores, abPagamentos };
    TCardBI Valor, Qtd, Ticket, Aberto, Nota;
    TFatiasBI Situacao;
    QString InfoSituacao, Rodape, TituloDias, InfoDias, InfoVendedores, GradeInfo;
    QVector<TPontoBI> Dias;
    QStringList TextosAbas = QStringList(4, QString());
    QStringList BadgesAbas = QStringList(4, QString());
    int Aba = 0;
    void Carregar(TMolduraBI& m);
    void AbaMudou(int aba);
};

} // namespace mesalto::bi

namespace mesalto::bi {

// One bar of the promotions' top-10 charts.
struct TBarraPromocao {
    int Codigo = 0;
    QString Rotulo;
    double Valor = 0;
};

// Page 10: the price promotions that overlap the period.
struct TPaginaPromocoesBI {
    static constexpr int CorNeutra = 13941929;   // a bar not selected
    TCardBI Vendido, Normal, Desconto, Lucro, Qtd;
    // The bars of each chart, largest first (profit rounded to whole reais),
    // with their colours, and the promotion code of each bar in bar order.
    QVector<TPontoBI> PontosLucro, PontosItens;
    QVector<int> FCodigosLucro, FCodigosItens;
    bool FPercorrendoPromocoes = false;
    // The products panel: the promotion shown (-1 none), title and info.
    int CodigoMostrado = -1;
    QString TituloProdutos = QStringLiteral("Produtos"), InfoProdutos;

    void PreencherPromocoes(TMolduraBI& m);
    // The cursor of QPromocoes moved: shows that promotion's products unless
    // the page is being filled; true when it did.
    bool QPromocoesAfterScroll(TMolduraBI& m);
    void MostrarProdutosDaPromocao(TMolduraBI& m);
    void DestacarPromocao(int codigo);

    // The ten largest, in descending value; equal values keep the grid's order.
    static QVector<TBarraPromocao> DezMaiores(QVector<TBarraPromocao> barras);
    // The "LUCRO BRUTO" badge: the promotions' margin, a warning when the
    // store's margin (both as shown, 2 decimals) is higher.
    static TBadgeBI BadgeDoLucro(double lucro, double faturamento, double margemLoja);
    // The products grid's subtitle field: detalhe_grupo, or detalhe_setor by sector.
    static QString CampoDetalheDosItens(const TMolduraBI& m);
};

} // namespace mesalto::bi

#include "bi/acoes_mkt_bi.h"

namespace mesalto::bi {

// What the marketing detail sheet shows: an action's or a profile's texts
// and colours (Windows colour values), then the grid behind it with its
// visible fields (empty: as designed) and the grid panel's info.
struct TFolhaMktBI {
    QString Icone, Canal, Quando, Titulo, Porque, Impacto, Legenda, Ver;
    int Cor = 0, CorImpacto = 0;
    int CorQuando = -1;   // -1: the palette's muted text
    QString Grade, Info;
    QStringList Campos;
};

// Page 14: marketing actions, customer profiles, the products that bring
// people in. Windows look back from the period's final date.
struct TPaginaMarketingBI {
    TPaginaMarketingBI();
    dados::ConjuntoDados Acoes, Perfis, Bairros;   // vtMktAcoes, vtMktPerfis, vtMktBairros
    TCardBI Ativos, Cupons, Aniversario, Ticket, Celular;
    QString InfoAcoes, InfoPerfis, InfoProdutos;
    QString ColunaSemana;   // the caption of grMktDetData's week column
    bool FMktTemData = false;
    TDataComemorativa FMktData, FMktDataAnterior;
    TFolhaMktBI Folha;      // the detail last opened
    // The page's loader.
    void PreencherMarketing(TMolduraBI& m);
    // The detail of the current action or profile, with its query's filter
    // and order; false (the sheet stays as it was) when there is none to show.
    bool AbrirDetalheAcaoMkt(TMolduraBI& m);
    bool AbrirDetalhePerfilMkt(TMolduraBI& m);
    void MostrarDetalheMkt(const QString& icone, int cor, const QString& canal, const QString& quando, int corQuando,
                           const QString& titulo, const QString& porque, const QString& impacto, int corImpacto,
                           const QString& legenda, const QString& ver);
    void MostrarGradeMkt(const QString& grade, const QString& info, const QStringList& campos = {});
};

} // namespace mesalto::bi
