/*
 * Decides which sections of the closing report an employee finds marked and enabled, and how long
 * a period may be asked for. One table ties each section to its check box and to a permission
 * column of funcionario. CarregarEstadoFechamento reads those columns and EstadoFechamento turns
 * the row into a state. VerificarIntervalo then applies the hour limit to the typed dates.
 */
#include "relatorios/regras_fechamento.h"

#include "plataforma/bd/conexao.h"

#include <cstdlib>

namespace mesalto::relatorios {

const std::array<TCaixaSecaoFechamento, QtdSecoesFechamento>& CaixasSecoesFechamento() {
    using S = TSecaoFechamento;
    // EstadoFechamento fills its flags by position in this table, so moving a row moves its flag.
    // Produtos and LancamentosProduto share one permission column and are therefore granted
    // together.
    static const std::array<TCaixaSecaoFechamento, QtdSecoesFechamento> caixas{{
        {S::ListaMesas, "cbListaMesas", "Lista Mesas", "rest_rel_fechamento_listamesa"},
        {S::ListaEntrega, "cbListaEntrega", "Lista Entrega / Balcão", "rest_rel_fechamento_listaentrega"},
        {S::Totalizadores, "cbTotalizadores", "Totalizadores", "rest_rel_fechamento_totalizadores"},
        {S::TotalizadorPagamento, "cbTotalizadorPagamento", "Totalizadores por Pagamento",
         "rest_rel_fechamento_totalizadoresporpagamento"},
        {S::PagamentoPorTipo, "cbPagamentoPorTipo", "Pagamento Por Tipo", "rest_rel_fechamento_pagamentoportipo"},
        {S::MovimentoCaixa, "cbMovimentoCaixa", "Movimento Caixa", "rest_rel_fechamento_movimentocaixa"},
        {S::ComissaoGarcom, "cbComissaogarcon", "Comissão de Garçom", "rest_rel_fechamento_comissao"},
        {S::VendaPorVendedor, "cbVendaPorVendedor", "Venda Por Vendedor", "rest_rel_fechamento_vendaporvendedor"},
        {S::Produtos, "cbProdutos", "Produtos", "rest_rel_fechamento_produtos"},
        {S::LancamentosProduto, "cbLancamentosProduto", "Lançamentos Por Produto", "rest_rel_fechamento_produtos"},
        {S::Cancelamento, "cbCancelamento", "Cancelamentos", "rest_rel_fechamento_cancelamentos"},
        {S::ProdutoCancelado, "cbProdutoCancelado", "Produtos Cancelados", "rest_rel_fechamento_produtocancelado"},
        {S::PagamentoDetalhado, "cbPagamentoDetalhado", "Pagamento Detalhado",
         "rest_rel_fechamento_pagamentodetalhado"},
        {S::PedidoComissaoZerada, "cbPedidoComissaoZerada", "Pedido Com Comissão Zerada",
         "rest_rel_fechamento_comissaozerada"},
        {S::PedidoDescontoAcrescimo, "cbPedidoDescontoAcrescimo", "Descontos e Acréscimos",
         "rest_rel_fechamento_descontoacrescimo"},
    }};
    return caixas;
}

// Works on a plain map of column names to values and needs no connection. An empty map gives the
// default state.
TEstadoFechamento EstadoFechamento(const QVariantMap& funcionario) {
    TEstadoFechamento e;
    if (funcionario.isEmpty())
        return e;
    const auto& caixas = CaixasSecoesFechamento();
    for (int i = 0; i < QtdSecoesFechamento; ++i)
        e.Marcada[i] = funcionario.value(QString::fromLatin1(caixas[i].Permissao)).toBool();
    // An administrator keeps the marks read above, while IntervaloRel and Habilitada stay at their
    // defaults. For anyone else, exactly the marked sections are enabled.
    if (funcionario.value(QStringLiteral("administrador")).toBool())
        return e;
    e.IntervaloRel = funcionario.value(QStringLiteral("rest_rel_fechamento_horas_maximo_intervalo")).toInt();
    e.Habilitada = e.Marcada;
    return e;
}

TEstadoFechamento CarregarEstadoFechamento(bd::Conexao& c, int codfuncionario) {
    if (codfuncionario <= 0)
        return {};
    QStringList colunas{QStringLiteral("administrador"), QStringLiteral("rest_rel_fechamento_horas_maximo_intervalo")};
    for (const auto& cx : CaixasSecoesFechamento())
        colunas << QString::fromLatin1(cx.Permissao);
    // Needed because of the shared permission column, which would otherwise be selected twice.
    colunas.removeDuplicates();
    const auto r = c.executar(QStringLiteral("select %1 from funcionario where codfuncionario = :f")
                                  .arg(colunas.join(QStringLiteral(", "))),
                              {{QStringLiteral("f"), codfuncionario}});
    // Stays empty when the employee has no row, which leads to the same default state as a code of
    // zero or less.
    QVariantMap linha;
    if (r.linhas() > 0)
        for (const QString& col : colunas)
            linha.insert(col, r.valor(0, col));
    return EstadoFechamento(linha);
}

// Returns the message to show, or an empty string when the period is accepted. A limit of zero or
// less means none, and the dates are then not even parsed; otherwise an invalid date throws from
// LerPeriodo.
QString VerificarIntervalo(const QString& inicio, const QString& fim, int intervaloRel) {
    if (intervaloRel <= 0)
        return {};
    const TPeriodoRelatorio p = LerPeriodo(inicio, fim, false);
    // Whole hours, with the remainder dropped: 01/12 08:00 to 02/12 08:59 counts as 24 and passes
    // a limit of 24, while 09:00 makes 25 and is refused. The absolute value lets the two dates
    // come in either order.
    const qint64 horas = std::llabs(p.Inicio.msecsTo(p.Fim)) / 3600000;
    if (horas > intervaloRel)
        return QStringLiteral("Intervalo Selecionado Superior ao Permitido.");
    return {};
}

} // namespace mesalto::relatorios
