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
    void Carregar(TMolduraBI& m);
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
