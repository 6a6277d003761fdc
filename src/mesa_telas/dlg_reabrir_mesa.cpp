/*
 * Lists the bills of one table in a period, shows the items and payments of the chosen one, and
 * lets the operator reopen it, reprint it, issue or print its fiscal receipt, or release it to the
 * point of sale. The data class reads rows and computes in SQL the flags that decide which icons a
 * row shows; the rules class turns a bill into a refusal message or none. The window keeps the
 * bills, the row buttons and the payments in lists indexed like the grid and the cards, so they
 * have to be replaced together. FCarregando silences the signals while controls are filled by
 * code. Reopening, issuing and releasing first reload the bill and check it again, because another
 * terminal may have changed it.
 */
#include "mesa_telas/dlg_reabrir_mesa.h"

#include "controles/cards/lista_cards.h"

#include "controles/cards/botao.h"
#include "controles/foundation/botao_pintura.h"
#include "controles/cards/pintor_celula.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/glifo_botao.h"
#include "impressao/impressores.h"
#include "mesa/acoes_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa_telas/dlg_comum.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace mesalto::mesa_telas {

using controles::TTomAvisoC;

namespace {
// Amounts go through this one format, with two decimals and thousands separators, so the grids,
// cards and totals read alike.
QString num(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
// A joined bill is recognised by the start of its situation text, ignoring case and outer blanks.
// The query in Contas makes the same test for its reopen flag, so the two have to change together.
bool juntouNa(const TContaV2& c) { return c.Situacao.trimmed().startsWith(QLatin1String("JUNTOU NA"), Qt::CaseInsensitive); }
} // namespace

// ---------------------------------------------------------------- items

QVector<TItemContaV2> MontarItensContaV2(const QVector<TItemContaBrutoV2>& AItens) {
    // Maps a line's sequence to its position in the input, so that a link can be resolved wherever
    // its target stands in the list.
    QHash<int, int> porSeq;
    for (int i = 0; i < AItens.size(); ++i)
        porSeq.insert(AItens[i].Sequencia, i);
    // A line is a principal when neither link is above zero; Itens reads a null link as 0.
    const auto principal = [](const TItemContaBrutoV2& i) { return i.LigacaoAdicional <= 0 && i.LigacaoAcrescimo <= 0; };
    // Stays -1 for principals, and also for a linked line that has no known parent and no
    // principal before it.
    QVector<int> pai(AItens.size(), -1);
    int ultimoPrincipal = -1;
    for (int i = 0; i < AItens.size(); ++i) {
        const auto& it = AItens[i];
        if (principal(it)) {
            ultimoPrincipal = i;
            continue;
        }
        // When both links are filled the component link wins.
        const int ligacao = it.LigacaoAdicional > 0 ? it.LigacaoAdicional : it.LigacaoAcrescimo;
        pai[i] = porSeq.value(ligacao, ultimoPrincipal);
        // A line linked to its own sequence would become its own parent, so it takes the same
        // fallback.
        if (pai[i] == i)
            pai[i] = ultimoPrincipal;
    }
    const auto cancelado = [](const TItemContaBrutoV2& i) { return i.Situacao == QLatin1String("Cancelado"); };
    // Gives the text appended to a cancelled line, with "sem motivo" when the reason is blank;
    // other lines get an empty string.
    const auto sufixo = [&](const TItemContaBrutoV2& i) {
        return cancelado(i) ? QStringLiteral(" - CANCELADO: ") + (i.Motivo.trimmed().isEmpty() ? QStringLiteral("sem motivo")
                                                                                          : i.Motivo.trimmed())
                            : QString();
    };
    struct Chave {
        int OrdemPai, Nivel, Sequencia, Indice;
        bool operator<(const Chave& o) const {
            return std::tie(OrdemPai, Nivel, Sequencia) < std::tie(o.OrdemPai, o.Nivel, o.Sequencia);
        }
    };
    std::vector<Chave> ordem;
    for (int i = 0; i < AItens.size(); ++i) {
        // A linked line without a parent sorts by its own sequence at level 0, among the
        // principals.
        const bool filho = pai[i] >= 0;
        ordem.push_back({filho ? AItens[pai[i]].Sequencia : AItens[i].Sequencia, filho ? 1 : 0, AItens[i].Sequencia, i});
    }
    std::sort(ordem.begin(), ordem.end());
    QVector<TItemContaV2> r;
    for (const Chave& k : ordem) {
        const auto& it = AItens[k.Indice];
        TItemContaV2 l;
        l.Nivel = k.Nivel;
        l.Quantidade = it.Quantidade;
        l.Unitario = it.Unitario;
        l.Total = it.Total;
        l.Cancelado = cancelado(it);
        // A principal of 20.00 with a component of 5.00 and a surcharge of 2.00 shows 25.00. A
        // cancelled component is left out of the sum but still gets its own line.
        if (principal(it)) {
            // Components add to their item; surcharges are inside its unit price already.
            for (int j = 0; j < AItens.size(); ++j)
                if (pai[j] == k.Indice && AItens[j].LigacaoAdicional > 0 && !cancelado(AItens[j]))
                    l.Total += AItens[j].Total;
            l.Descricao = it.Descricao;
            l.Apoio = it.Hora;
            if (!it.Vendedor.trimmed().isEmpty())
                l.Apoio += QStringLiteral(" - ") + it.Vendedor.trimmed();
            if (!it.MesaOrigem.trimmed().isEmpty())
                l.Apoio += QStringLiteral(" - veio da mesa ") + it.MesaOrigem.trimmed();
        } else {
            l.Tipo = it.LigacaoAdicional > 0 ? QStringLiteral("componente") : QStringLiteral("acrescimo");
            // Level 0 in this branch means that no parent was found: the description is not
            // indented and the support text says so.
            l.Descricao = k.Nivel == 1 ? QStringLiteral("      + ") + it.Descricao : it.Descricao;
            l.Apoio = k.Nivel == 0                  ? QStringLiteral("sem item principal")
                      : it.LigacaoAdicional > 0 ? QStringLiteral("componente do montado")
                                                : QStringLiteral("acrescimo (ja embutido no item)");
        }
        l.Apoio += sufixo(it);
        r << l;
    }
    return r;
}

// ---------------------------------------------------------------- rules

TRecusaContaV2 TRegrasReabrirMesaV2::RecusaReabrir(const TContaV2& c, bool AMesaOcupada) {
    // The tests run in order and the first that matches gives the message. A cancelled bill is
    // refused here just for having been joined to another table; one cancelled otherwise goes on
    // to the same tests as the rest. AMesaOcupada comes from the caller, who reads the table at
    // that moment. The empty result at the end means the bill may be reopened.
    const QString t = QStringLiteral("Reabrir conta");
    if (c.Cancelado && juntouNa(c))
        return {t, QStringLiteral("Esta conta foi juntada em outra mesa."),
                QStringLiteral("O consumo dela está na mesa que a recebeu (%1).").arg(c.Situacao.trimmed())};
    if (c.Importada)
        return {t, QStringLiteral("O cupom fiscal já foi emitido."),
                QStringLiteral("Libere a conta para o PDV antes de reabrir.")};
    if (AMesaOcupada)
        return {t, QStringLiteral("A mesa está ocupada agora."),
                QStringLiteral("A conta só pode ser reaberta com a mesa livre.")};
    if (!c.Fechado)
        return {t, QStringLiteral("Esta conta ainda está aberta."), {}};
    return {};
}

TRecusaContaV2 TRegrasReabrirMesaV2::RecusaEmitir(const TContaV2& c) {
    // The condition itself is computed in Contas; this turns the flag into a message, so it is as
    // fresh as the bill that is passed in.
    if (!c.Emitir)
        return {QStringLiteral("Cupom fiscal"), QStringLiteral("O cupom não pode ser emitido."),
                QStringLiteral("Esta conta já tem cupom fiscal, está cancelada ou foi importada no PDV.")};
    return {};
}

TRecusaContaV2 TRegrasReabrirMesaV2::RecusaImprimirCupom(const TContaV2& c) {
    // Importada means that the order is linked to a sale, which is where the receipt to print
    // comes from.
    if (!c.Importada)
        return {QStringLiteral("Imprimir cupom"), QStringLiteral("Esta conta ainda não foi importada no PDV."),
                QStringLiteral("Só a conta com cupom fiscal tem cupom para imprimir.")};
    return {};
}

TRecusaContaV2 TRegrasReabrirMesaV2::RecusaLiberar(const TContaV2& c) {
    const QString t = QStringLiteral("Liberar para o PDV");
    // Cancelled is tested first, so a cancelled bill gets that reason even when it is linked to a
    // sale.
    if (c.Cancelado)
        return {t, QStringLiteral("Conta cancelada não pode ser liberada para o PDV."), {}};
    if (!c.Importada)
        return {t, QStringLiteral("Esta conta ainda não foi importada no PDV."),
                QStringLiteral("Não há o que liberar: o PDV ainda pode importá-la.")};
    return {};
}

TRecusaContaV2 TRegrasReabrirMesaV2::ContaMudou(const QString& ATitulo) {
    // Shared by Reconferir, when the bill is no longer in the list, and by Liberar, when its
    // update finds no row.
    return {ATitulo, QStringLiteral("Esta conta mudou enquanto a tela estava aberta."),
            QStringLiteral("A lista foi atualizada: confira a conta e tente de novo.")};
}

QString TRegrasReabrirMesaV2::PillCupom(const QString& AMesa) {
    // A name that already begins with "MESA" or "COMANDA", in either case, is kept; "12" becomes
    // "Mesa 12".
    if (AMesa.startsWith(QLatin1String("MESA"), Qt::CaseInsensitive) ||
        AMesa.startsWith(QLatin1String("COMANDA"), Qt::CaseInsensitive))
        return AMesa;
    return QStringLiteral("Mesa ") + AMesa;
}

QString TRegrasReabrirMesaV2::SituacaoCupom(const TContaV2& c) {
    return QStringLiteral("Conta fechada em %1 · pedido %2.").arg(c.Fechamento).arg(c.CodPedido);
}

TRegrasReabrirMesaV2::TResumo TRegrasReabrirMesaV2::Resumo(const QVector<TContaV2>& AContas) {
    // Cancelled bills are counted but their value is not added: one of 50.00 and a cancelled one
    // of 30.00 give two bills, one cancelled and a valid total of 50.00. The count of bills in the
    // point of sale does not look at cancellation.
    TResumo r;
    for (const TContaV2& c : AContas) {
        ++r.Contas;
        if (c.Cancelado)
            ++r.Canceladas;
        else
            r.TotalValido += c.Total;
        if (c.Importada)
            ++r.NoPdv;
    }
    return r;
}

// ---------------------------------------------------------------- data

QVector<QPair<int, QString>> TDadosReabrirMesaV2::Mesas() {
    // The order of this result becomes the order of the combo box and of the code list kept beside
    // it.
    const auto r = FConexao.executar(QStringLiteral("select codmesa, left(coalesce(nome, ''), 60) from mesa order by codmesa"));
    QVector<QPair<int, QString>> m;
    for (int i = 0; i < r.linhas(); ++i)
        m.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString()});
    return m;
}

TDadosReabrirMesaV2::TEstadoMesa TDadosReabrirMesaV2::EstadoMesa(int ACodMesa) {
    // The lateral join picks the newest order of the table that is neither closed nor cancelled.
    // Being a left join, it keeps the table's row when there is no such order, and the order code
    // is then 0. Occupied is decided by the table's status alone, not by whether an order was
    // found.
    const auto r = FConexao.executar(
        QStringLiteral("select m.codmesa, m.nome, coalesce(m.status, '') = 'ABERTA', coalesce(a.codpedido, 0), "
                       "coalesce(to_char(a.datahoraabertura, 'DD/MM HH24:MI'), '') from mesa m "
                       "left join lateral (select p.codpedido, p.datahoraabertura from pedido p "
                       "where p.codmesa = m.codmesa and not coalesce(p.fechado, false) "
                       "and not coalesce(p.cancelado, false) order by p.codpedido desc limit 1) a on true "
                       "where m.codmesa = :m"),
        {{QStringLiteral("m"), ACodMesa}});
    TEstadoMesa e;
    // An unknown table returns the struct as it was constructed, without setting Existe.
    if (r.linhas() == 0)
        return e;
    e.Existe = true;
    e.Nome = r.valor(0, 1).toString();
    e.Ocupada = r.valor(0, 2).toBool();
    e.CodPedidoAberto = r.valor(0, 3).toInt();
    e.DesdeAberto = r.valor(0, 4).toString();
    return e;
}

// Reads the bills of one table whose closing time, or opening time when there is no closing, lies
// between the two dates, both included. The action flags are computed in the query, so a row's
// icons and the refusals for issuing, printing and releasing rest on the same values.
QVector<TContaV2> TDadosReabrirMesaV2::Contas(int ACodMesa, const QDateTime& AD1, const QDateTime& AD2) {
    // The first part resolves the configured till, the second gathers the order with its table,
    // waiter, sale, series and till, and the outer select derives texts and flags. The joins to
    // the sale's side are left joins, so a bill without a sale is still listed. Open bills sort
    // first, because false comes before true, and then the highest order code. A bill still open
    // is timed against the program's clock, passed in as a parameter, not the server's.
    const auto r = FConexao.executar(
        QStringLiteral(
            "with cfg as (select (select app_codcaixa from configuracao2 order by codconfiguracao limit 1) as caixaapp), "
            "b as (select p.*, coalesce(p.fechado, false) as fech, coalesce(p.cancelado, false) as canc, "
            "m.nome as mesanome, coalesce(m.status, '') <> 'ABERTA' as livre, vd.nome as vendnome, v.codvenda as vcod, "
            "v.numeronf, v.codcaixa as vcaixa, coalesce(nullif(trim(v.dfe_status), ''), trim(v.situacao), '') as fiscal, "
            "coalesce(v.dfe_status, '') as dfe, v.dataemisao as vemissao, ms.modelo, ms.serie, c.numerocaixa "
            "from pedido p join mesa m on m.codmesa = p.codmesa "
            "left join vendedor vd on vd.codvendedor = p.codvendedor "
            "left join venda v on v.codvenda = p.codvenda "
            "left join modeloserie ms on ms.codmodeloserie = v.codmodeloserie "
            "left join caixa c on c.codcaixa = v.codcaixa "
            "where p.codmesa = :m and coalesce(p.datahorafechamento, p.datahoraabertura) between :d1 and :d2) "
            "select b.codpedido, b.codmesa, b.mesanome, coalesce(b.numpessoas, 0), coalesce(b.valortotalproduto, 0), "
            "coalesce(b.descontopedido, 0) - coalesce(b.acrescimopedido, 0), coalesce(b.acrescimo, 0), "
            "coalesce(b.valortotalnf, 0), b.canc, coalesce(b.codvenda, 0), b.codvenda is not null, "
            "coalesce(b.vendnome, ''), coalesce(b.motivocancelamentopedido, ''), coalesce(b.motivocomissaozerada, ''), "
            "coalesce(to_char(b.datahoraabertura, 'DD/MM HH24:MI'), ''), "
            "case when b.datahorafechamento is not null then to_char(b.datahorafechamento, 'DD/MM HH24:MI') "
            "when not b.fech then 'em aberto' else '--' end, b.fech, not b.fech and not b.canc, "
            "coalesce(b.situacao, ''), "
            "case when (b.fech and b.datahorafechamento is null) or b.datahoraabertura is null then '' else "
            "(select case when mi < 60 then mi || ' min' else (mi / 60) || 'h' || lpad((mi % 60)::text, 2, '0') end "
            "from (select floor(extract(epoch from (coalesce(b.datahorafechamento, cast(:agora as timestamp)) "
            "- b.datahoraabertura)) / 60)::bigint as mi) x) end, "
            "case when coalesce(b.numpessoas, 0) > 0 then coalesce(b.valortotalnf, 0) / b.numpessoas "
            "else coalesce(b.valortotalnf, 0) end, coalesce(b.numerocaixa, ''), "
            "case when b.vcod is null then '' else coalesce(b.modelo, '') || coalesce(' serie ' || b.serie, '') "
            "|| case when coalesce(b.numeronf, 0) > 0 then ' no ' || b.numeronf else '' end end, b.dfe, b.livre, "
            "case when b.canc then 'CANCELADA' when not b.fech then 'ABERTA' when b.codvenda is not null then 'NO PDV' "
            "else 'FECHADA' end, "
            "case when b.canc then 2960803 when not b.fech then 7031091 when b.codvenda is not null then 23480 "
            "else 5209390 end, "
            "b.fech and not (b.canc and upper(trim(coalesce(b.situacao, ''))) like 'JUNTOU NA%') "
            "and b.codvenda is null and b.livre, "
            "not b.canc, "
            "b.fech and not b.canc and (b.codvenda is null or (b.vcod is not null and b.fiscal = '' "
            "and b.vcaixa = (select caixaapp from cfg))), "
            "b.vcod is not null and b.fiscal <> '', b.codvenda is not null "
            "from b order by b.fech, b.codpedido desc"),
        {{QStringLiteral("m"), ACodMesa},
         {QStringLiteral("d1"), AD1},
         {QStringLiteral("d2"), AD2},
         {QStringLiteral("agora"), Relogio::agora()}});
    QVector<TContaV2> contas;
    for (int i = 0; i < r.linhas(); ++i) {
        TContaV2 c;
        // The columns are read by position, so this sequence has to match the select list; a
        // column added or moved there shifts each one after it here.
        int k = 0;
        c.CodPedido = r.valor(i, k++).toInt();
        c.CodMesa = r.valor(i, k++).toInt();
        c.Mesa = r.valor(i, k++).toString();
        c.NumPessoas = r.valor(i, k++).toInt();
        c.ValorProdutos = r.valor(i, k++).toDouble();
        // Discount minus surcharge: a discount of 10.00 with a surcharge of 3.00 gives 7.00, and a
        // surcharge of 5.00 alone gives -5.00.
        c.DescontoAcrescimo = r.valor(i, k++).toDouble();
        c.Servico = r.valor(i, k++).toDouble();
        c.Total = r.valor(i, k++).toDouble();
        c.Cancelado = r.valor(i, k++).toBool();
        c.CodVenda = r.valor(i, k++).toInt();
        // Tells whether the order has a sale code at all. CodVenda above cannot be used for that
        // with the same precision, since its null was already turned into 0.
        c.Importada = r.valor(i, k++).toBool();
        c.Vendedor = r.valor(i, k++).toString();
        c.MotivoCancelamento = r.valor(i, k++).toString();
        c.MotivoComissaoZerada = r.valor(i, k++).toString();
        c.Abertura = r.valor(i, k++).toString();
        // Holds the closing time, "em aberto" for a bill not closed, or "--" for one closed
        // without a recorded time.
        c.Fechamento = r.valor(i, k++).toString();
        c.Fechado = r.valor(i, k++).toBool();
        c.Aberta = r.valor(i, k++).toBool();
        c.Situacao = r.valor(i, k++).toString();
        // Whole minutes, rounded down: 45 gives "45 min" and 125 gives "2h05". Blank when the
        // opening is missing or when a closed bill has no closing time.
        c.Durou = r.valor(i, k++).toString();
        // 90.00 for three people gives 30.00. With no people recorded it is the bill's whole
        // total, which also avoids a division by zero.
        c.PorPessoa = r.valor(i, k++).toDouble();
        c.NumeroCaixa = r.valor(i, k++).toString();
        // Model, series and number of the sale, leaving out a missing series or a number that is
        // not above zero; blank when no sale row was joined.
        c.Cupom = r.valor(i, k++).toString();
        c.DfeStatus = r.valor(i, k++).toString();
        c.MesaLivre = r.valor(i, k++).toBool();
        // The first case that holds wins: cancelled, open, linked to a sale, closed. A cancelled
        // bill linked to a sale therefore reads "CANCELADA". The colour in the next column follows
        // the same order of cases.
        c.Status = r.valor(i, k++).toString();
        c.CorStatus = r.valor(i, k++).toInt();
        // True for a closed bill that was not joined to another, has no sale linked and whose
        // table is free at the time of the query. Reabrir checks again, since the table may be
        // taken afterwards.
        c.Reabrir = r.valor(i, k++).toBool();
        c.Conta = r.valor(i, k++).toBool();
        // True for a closed bill, not cancelled, that has no sale yet, or whose sale has no fiscal
        // status and belongs to the configured till.
        c.Emitir = r.valor(i, k++).toBool();
        // Needs a sale with a fiscal status, while issuing over an existing sale needs that status
        // to be blank; this is why the two icons do not appear together.
        c.ImprimirCupom = r.valor(i, k++).toBool();
        // The same condition as Importada, so it is also true for a cancelled bill, which
        // RecusaLiberar then turns away.
        c.Liberar = r.valor(i, k++).toBool();
        contas << c;
    }
    return contas;
}

QVector<TItemContaBrutoV2> TDadosReabrirMesaV2::Itens(int ACodPedido) {
    // Ordered by sequence because MontarItensContaV2 falls back to the last principal read before
    // a line. The left joins keep a line whose product, waiter or origin table is not found, with
    // blank texts.
    const auto r = FConexao.executar(
        QStringLiteral("select pp.sequencia, coalesce(pp.seq_principal_adicional, 0), coalesce(pp.sequenciaacrescimo, 0), "
                       "coalesce(pr.descricao, ''), coalesce(pp.situacao, ''), coalesce(pp.motivocancelamento, ''), "
                       "coalesce(v.nome, ''), coalesce(mo.nome, ''), coalesce(to_char(pp.datahorainsercao, 'HH24:MI'), ''), "
                       "coalesce(pp.quantidade, 0), coalesce(pp.valorunitario, 0), coalesce(pp.valortotal, 0) "
                       "from produtopedido pp left join produto pr on pr.codproduto = pp.codproduto "
                       "left join vendedor v on v.codvendedor = pp.codvendedor "
                       "left join mesa mo on mo.codmesa = pp.codmesaorigem "
                       "where pp.codpedido = :p order by pp.sequencia"),
        {{QStringLiteral("p"), ACodPedido}});
    QVector<TItemContaBrutoV2> itens;
    for (int i = 0; i < r.linhas(); ++i) {
        TItemContaBrutoV2 it;
        it.Sequencia = r.valor(i, 0).toInt();
        it.LigacaoAdicional = r.valor(i, 1).toInt();
        it.LigacaoAcrescimo = r.valor(i, 2).toInt();
        it.Descricao = r.valor(i, 3).toString();
        it.Situacao = r.valor(i, 4).toString();
        it.Motivo = r.valor(i, 5).toString();
        it.Vendedor = r.valor(i, 6).toString();
        it.MesaOrigem = r.valor(i, 7).toString();
        it.Hora = r.valor(i, 8).toString();
        it.Quantidade = r.valor(i, 9).toDouble();
        it.Unitario = r.valor(i, 10).toDouble();
        it.Total = r.valor(i, 11).toDouble();
        itens << it;
    }
    return itens;
}

QVector<TPagamentoContaV2> TDadosReabrirMesaV2::Pagamentos(int ACodPedido) {
    // Takes the payments of the order itself, those with no delivery code, with the cancelled ones
    // last. Each trace piece is a label joined to a value: when the value is blank the whole piece
    // becomes null and concat_ws skips it, so no bare "NSU" appears. Instalments show above one,
    // so "3" gives "3x" and "1" gives nothing.
    const auto r = FConexao.executar(
        QStringLiteral("select coalesce(fp.descricao, pg.descformapgto, ''), coalesce(pg.valorpago, 0), "
                       "coalesce(pg.troco, 0), coalesce(pg.nomepagador, ''), "
                       "coalesce(to_char(pg.horapagamento, 'HH24:MI'), '--'), coalesce(pg.cancelado, false), "
                       "concat_ws('|', nullif(trim(concat_ws(' ', pg.pay_bandeira, pg.pay_cartao)), ''), "
                       "'NSU ' || nullif(trim(pg.pay_nsu), ''), 'AUT ' || nullif(trim(pg.pay_atk), ''), "
                       "case when pg.pay_parcelas ~ '^[0-9]+$' and pg.pay_parcelas::int > 1 then pg.pay_parcelas || 'x' end, "
                       "nullif(trim(pg.pix_psp), ''), 'E2E ' || nullif(right(trim(pg.pix_endtoendid), 8), ''), "
                       "'IMEI ' || nullif(trim(pg.imei), ''), 'app ' || nullif(pg.codapp, 0), "
                       "'caixa ' || nullif(pg.codcaixa, 0)) "
                       "from pagamentoparcial pg left join formapagamento fp on fp.codformapagamento = pg.codformapagamento "
                       "where pg.codpedido = :p and coalesce(pg.codentrega, 0) = 0 "
                       "order by coalesce(pg.cancelado, false), pg.horapagamento, pg.codpagamentoparcial"),
        {{QStringLiteral("p"), ACodPedido}});
    QVector<TPagamentoContaV2> pags;
    for (int i = 0; i < r.linhas(); ++i) {
        TPagamentoContaV2 p;
        p.Forma = r.valor(i, 0).toString();
        const double pago = r.valor(i, 1).toDouble(), troco = r.valor(i, 2).toDouble();
        const QString pagador = r.valor(i, 3).toString().trimmed();
        p.Cancelado = r.valor(i, 5).toBool();
        // The card shows what stayed in the bill: 100.00 received with 20.00 of change gives
        // 80.00, and the support line then tells both figures.
        p.ValorTexto = QStringLiteral("R$ ") + num(pago - troco);
        // A cancelled payment carries zeros here, so the totals can add up the whole list without
        // testing; its text above keeps the original amount.
        p.ValorValido = p.Cancelado ? 0 : pago;
        p.TrocoValido = p.Cancelado ? 0 : troco;
        p.Situacao = p.Cancelado ? QStringLiteral("CANCELADO") : QString();
        p.Apoio = r.valor(i, 4).toString();
        if (!pagador.isEmpty())
            p.Apoio += QStringLiteral(" - ") + pagador;
        if (troco > 0)
            p.Apoio += QStringLiteral(" - recebeu %1 - troco %2").arg(num(pago), num(troco));
        // Splits the pieces that the query joined with "|". With no piece at all the list is empty
        // and the card has no chips.
        p.Rastro = r.valor(i, 6).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // The colour is chosen by words in the method's name, and the first match wins: a name
        // with both "PIX" and "CARTAO" takes the PIX colour. The accented and plain spellings are
        // both tested because the comparison does not fold accents.
        const QString forma = p.Forma.toUpper();
        if (p.Cancelado)
            p.CorFaixa = 2960803;
        else if (forma.contains(QLatin1String("DINHEIRO")))
            p.CorFaixa = 5209390;
        else if (forma.contains(QLatin1String("PIX")))
            p.CorFaixa = 11017323;
        else if (forma.contains(QLatin1String("CHEQUE")))
            p.CorFaixa = 23480;
        else if (forma.contains(QStringLiteral("CRÉDITO")) || forma.contains(QLatin1String("CREDITO")) ||
                 forma.contains(QStringLiteral("DÉBITO")) || forma.contains(QLatin1String("DEBITO")) ||
                 forma.contains(QStringLiteral("CARTÃO")) || forma.contains(QLatin1String("CARTAO")) ||
                 forma.contains(QLatin1String("VOUCHER")))
            p.CorFaixa = 7031091;
        else
            p.CorFaixa = 1005884;
        pags << p;
    }
    return pags;
}

bool TDadosReabrirMesaV2::ExigeSenhaReabrir() {
    const auto r = FConexao.executar(QStringLiteral(
        "select coalesce(restsenhaadmreabrirmesa, false) from configuracao2 order by codconfiguracao limit 1"));
    // With no configuration row the password is not required.
    return r.linhas() && r.valor(0, 0).toBool();
}

bool TDadosReabrirMesaV2::DesvincularVenda(int ACodPedido, int ACodVendaLida) {
    // The sale code that the caller read is part of the condition. If another terminal has changed
    // or cleared the link since then, no row matches and the result is false, instead of a newer
    // link being erased.
    return FConexao
               .executar(QStringLiteral("update pedido set codvenda = null where codpedido = :p and codvenda = :v"),
                         {{QStringLiteral("p"), ACodPedido}, {QStringLiteral("v"), ACodVendaLida}})
               .linhasAfetadas() > 0;
}

// ---------------------------------------------------------------- form

namespace {
// Builds an empty read-only grid that selects one whole row at a time. The section size of 34 is
// also the lowest row height that CarregarContas accepts.
QTableWidget* grade(const QStringList& colunas, QWidget* pai) {
    auto* g = new QTableWidget(0, int(colunas.size()), pai);
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(34);
    return g;
}
// The cell starts without an owner; the grid takes it over in setItem.
QTableWidgetItem* celula(const QString& t, bool direita = false) {
    auto* i = new QTableWidgetItem(t);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The lowest height of a payment card; AjustarAlturaDosPagamentos raises it when the texts need
// more.
constexpr int kAlturaCardPagamento = 80;

// The font comes in by value, so the caller's own stays as it was.
QFont pixels(QFont f, int px, bool negrito) {
    f.setPixelSize(px);
    f.setBold(negrito);
    return f;
}
} // namespace

// Used for measuring and for painting alike, so the lines counted in the layout are the lines
// drawn.
QFont TFReabrirMesaRestV2::fonteForma(const TPagamentoContaV2& APagamento) const {
    QFont f = FPagamentos->FonteTexto().fonte();
    f.setStrikeOut(APagamento.Cancelado);
    return f;
}

// Computes where each part of a payment card goes, without painting. The painter and
// AjustarAlturaDosPagamentos both call it, so what is measured is what is drawn. Of the rectangle
// given it uses the position and the width; the height that the content needs comes back in
// Altura.
TCardPagamentoV2 LayoutCardPagamento(const QRect& r, const TPagamentoContaV2& pg, const QFont& AForma,
                                     const QFont& AApoio) {
    TCardPagamentoV2 c;
    // The left margin leaves room for the colour bar, which is painted inside it.
    const int x0 = r.left() + controles::Escalar(18), direita = r.right() - controles::Escalar(10);
    const QFontMetrics valor(pixels(AApoio, 13, true));
    const int lv = valor.horizontalAdvance(pg.ValorTexto) + 1;
    // The +1 is there because a QRect's right edge is left + width - 1: with the limit at 300 and
    // a width of 60 the box starts at 241 and ends exactly at 300.
    c.Valor = QRect(direita - lv + 1, r.top() + 6, lv, 20);
    int y = r.top() + 8;
    // The method's name stops 8 pixels before the amount. The minimum of 1 keeps the width
    // positive in a very narrow card.
    const int lf = std::max(1, c.Valor.left() - 8 - x0);
    c.Forma = QRect(x0, y, lf, std::max(21, controles::MedirTextoQuebrado(AForma, pg.Forma, lf, 0).Altura));
    y += c.Forma.height();
    // The support line wraps beside the badge, never under it.
    int fim = direita;
    // A valid payment has an empty situation: its badge stays a null rectangle and the support
    // line uses the full width.
    if (!pg.Situacao.isEmpty()) {
        const int lb = QFontMetrics(pixels(AApoio, 10, true)).horizontalAdvance(pg.Situacao) + 12;
        c.Badge = QRect(direita - lb + 1, y + 1, lb, 16);
        fim = c.Badge.left() - 8;
    }
    const int la = std::max(1, fim - x0 + 1);
    const int ha = controles::MedirTextoQuebrado(AApoio, pg.Apoio, la, 0).Altura;
    // With a badge the line is at least 18 high, enough for the badge's 16 pixels and its offset
    // of 1, so the chips below do not touch it.
    c.Apoio = QRect(x0, y, la, std::max(ha, c.Badge.isNull() ? 0 : 18));
    y += c.Apoio.height() + 4;
    // The trace chips in rows, as many as they take.
    const QFontMetrics chip(pixels(AApoio, 10, false));
    int x = x0;
    for (const QString& t : pg.Rastro) {
        const int l = chip.horizontalAdvance(t) + 14;
        // A chip that would pass the right limit starts a new row. From 18 with a limit of 200,
        // two chips of 100 land on two rows, since the second would begin at 122 and reach 222.
        // The test x > x0 leaves a chip wider than the card on the row it opened, without a blank
        // row above it.
        if (x > x0 && x + l > direita) {
            x = x0;
            y += 21;
        }
        c.Chips << QRect(x, y, l, 17);
        x += l + 4;
    }
    // y still marks the top of the last row of chips, so its height of 17 is added here.
    if (!c.Chips.isEmpty())
        y += 17;
    c.Altura = y + 8 - r.top();
    return c;
}

// Builds the controls and connects them; no bill is read until showEvent. The order of the columns
// and the lists created here is what the loading methods later index by number.
TFReabrirMesaRestV2::TFReabrirMesaRestV2(bd::Conexao& AConexao, int ACodMesa, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Reabrir mesa"), QStringLiteral("#33496B"), APai), FConexao(AConexao),
      FDados(AConexao), FCodMesaInicial(ACodMesa) {
    // Design 1024 x 700 (a 1024 x 768 terminal less its task bar); the
    // layouts take a larger window from there, a smaller work area shrinks it.
    setMinimumSize(controles::Escalar(1024) * 6 / 10, controles::Escalar(700) * 6 / 10);
    resize(controles::Escalar(1024), controles::Escalar(700));
    Titulo()->setIconeTitulo(controles::icMesa);
    // The two printing functions are replaceable members; these are their defaults. The methods
    // that use them test whether one is set before calling.
    ImprimirConta = [this](int cod) {
        impressao::TImpressoresRestV3([this]() -> bd::Conexao& { return FConexao; }).GuiaContaMesa(cod, {}, {}, {});
    };
    ImprimirNFCe = [this](int venda) {
        const auto ctx = mesa::ContextoMesaDoPrograma(FConexao);
        // Without a sales module the receipt cannot be produced; the exception reaches
        // ImprimirCupom, which shows it to the operator.
        if (!ctx.Venda)
            throw erros::ErroOperador("A impressão do cupom fiscal não está disponível neste programa.");
        ctx.Venda->CriarNFCe(false)->Imprimir80C(venda);
    };
    auto* colunas = new QHBoxLayout;
    auto* filtros = new QVBoxLayout;
    filtros->addWidget(RotuloDlg(QStringLiteral("FILTROS"), 11, QStringLiteral("#5C6470"), true, Corpo()));
    filtros->addWidget(RotuloDlg(QStringLiteral("MESA / COMANDA"), 10, QStringLiteral("#5C6470"), true, Corpo()));
    FMesa = new QComboBox(Corpo());
    FMesa->setEditable(true);
    // Text typed in the box must not add an entry: the position in the combo is also the position
    // in FCodigosMesa, and an extra entry would break that match.
    FMesa->setInsertPolicy(QComboBox::NoInsert);
    FMesa->setPlaceholderText(QStringLiteral("Escolha a mesa"));
    filtros->addWidget(FMesa);
    FEstado = RotuloDlg({}, 13, QStringLiteral("#5C6470"), true, Corpo());
    FEstadoDetalhe = RotuloDlg({}, 11, QStringLiteral("#5C6470"), false, Corpo());
    filtros->addWidget(FEstado);
    filtros->addWidget(FEstadoDetalhe);
    filtros->addWidget(RotuloDlg(QStringLiteral("DE"), 10, QStringLiteral("#5C6470"), true, Corpo()));
    FDe = new QDateEdit(Corpo());
    FDe->setCalendarPopup(true);
    FDe->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtros->addWidget(FDe);
    filtros->addWidget(RotuloDlg(QStringLiteral("ATÉ"), 10, QStringLiteral("#5C6470"), true, Corpo()));
    FAte = new QDateEdit(Corpo());
    FAte->setCalendarPopup(true);
    FAte->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    filtros->addWidget(FAte);
    auto* periodos = new QHBoxLayout;
    // The number is how many days before today the period starts; "Hoje" uses 0, so both dates are
    // today.
    for (const auto& [texto, dias] : {std::pair{"Hoje", 0}, std::pair{"7 dias", 7}, std::pair{"30 dias", 30}}) {
        auto* b = new QPushButton(QString::fromUtf8(texto), Corpo());
        // A plain copy, because capturing a structured binding directly in a lambda is not allowed
        // in C++17.
        const int d = dias;
        QObject::connect(b, &QPushButton::clicked, this, [this, d] { Periodo(d); });
        periodos->addWidget(b);
    }
    filtros->addLayout(periodos);
    FResumo = RotuloDlg({}, 12, QStringLiteral("#1B1F24"), false, Corpo());
    FResumo->setTextFormat(Qt::RichText);
    filtros->addWidget(FResumo);
    filtros->addStretch(1);
    auto* colFiltros = new QWidget(Corpo());
    colFiltros->setFixedWidth(190);
    colFiltros->setLayout(filtros);
    colunas->addWidget(colFiltros);

    auto* direita = new QVBoxLayout;
    direita->addWidget(RotuloDlg(QStringLiteral("Contas da mesa"), 14, QStringLiteral("#1B1F24"), true, Corpo()));
    // These ten columns are addressed by number in the widths below and in CarregarContas, so a
    // column moved here has to move in both.
    FContas = grade({QStringLiteral("Pedido"), QStringLiteral("Abertura"), QStringLiteral("Fechamento"),
                     QStringLiteral("Durou"), QStringLiteral("Pes."), QStringLiteral("Produtos"),
                     QStringLiteral("Desc./Acré."), QStringLiteral("Total"), QStringLiteral("Situação"),
                     QStringLiteral("Ações")},
                    Corpo());
    {
        // Narrow figures so the actions column fits beside them; the closing stretches.
        // "emitir" and "cupom" never show together: four icons at most.
        const int larguras[] = {56, 88, 0, 54, 40, 72, 80, 68, 92, 4 * 30 + 4};
        // The headings are measured in bold, so a column sized from them also fits a heading drawn
        // in bold.
        QFont fonteTitulo = FContas->horizontalHeader()->font();
        fonteTitulo.setBold(true);
        const QFontMetrics mt(fonteTitulo);
        // A width of 0 marks the closing column, which is skipped here and takes the remaining
        // space below. The last width, 4 * 30 + 4 = 124, holds four buttons of 28 with their gaps
        // and margins.
        for (int k = 0; k < 10; ++k)
            if (larguras[k] > 0) {
                FContas->horizontalHeader()->setSectionResizeMode(k, QHeaderView::Fixed);
                // Never narrower than its heading ("Desc./Acré.").
                const QString titulo = FContas->horizontalHeaderItem(k)->text();
                const int margem = 2 * FContas->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2;
                FContas->setColumnWidth(k, std::max(larguras[k], mt.horizontalAdvance(titulo) + margem));
            }
        FContas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    }
    direita->addWidget(FContas, 3);
    FTituloDetalhe = RotuloDlg({}, 15, QStringLiteral("#1B1F24"), true, Corpo());
    FBanners = RotuloDlg({}, 12, QStringLiteral("#A32D2D"), true, Corpo());
    FBanners->setWordWrap(true);
    // "NO PDV": the point of sale's receipt of the bill, with its two actions.
    FBannerPdv = new QFrame(Corpo());
    // The style sheet selects the frame by this name, so the border does not spread to the label
    // and the buttons inside it.
    FBannerPdv->setObjectName(QStringLiteral("pnNoPdv"));
    FBannerPdv->setAttribute(Qt::WA_StyledBackground, true);
    FBannerPdv->setStyleSheet(
        QStringLiteral("#pnNoPdv { background: #E6F1FA; border: 1px solid #9CC3E4; border-radius: 6px; }"));
    auto* linhaPdv = new QHBoxLayout(FBannerPdv);
    linhaPdv->setContentsMargins(10, 4, 6, 4);
    FBannerPdvTexto = RotuloDlg({}, 12, controles::ParaQColor(23480).name(), true, FBannerPdv);
    FBannerPdvTexto->setObjectName(QStringLiteral("lblNoPdv"));
    FBannerPdvTexto->setWordWrap(true);
    linhaPdv->addWidget(FBannerPdvTexto, 1);
    // Creates one banner button and ties it to a method through a member pointer, so both buttons
    // share their look and their sizing.
    const auto botaoPdv = [this, linhaPdv](const QString& texto, const char* nome, void (TFReabrirMesaRestV2::*acao)()) {
        auto* b = new controles::TBotaoFocoC(FBannerPdv);
        b->setObjectName(QString::fromLatin1(nome));
        b->setTexto(texto);
        b->setEstilo(controles::ebSecundario);
        b->setFixedHeight(34);
        b->setFixedWidth(controles::LarguraIdealBotao(b->Conteudo()) + 16);
        b->OnClick = [this, acao] { (this->*acao)(); };
        linhaPdv->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    FBtImprimirCupom = botaoPdv(QStringLiteral("Imprimir cupom"), "btImprimirCupom",
                                &TFReabrirMesaRestV2::btImprimirCupomClick);
    FBtLiberarPDV = botaoPdv(QStringLiteral("Liberar p/ PDV"), "btLiberarPDV", &TFReabrirMesaRestV2::btLiberarPDVClick);
    FBannerPdv->hide();
    FIdent = RotuloDlg({}, 12, QStringLiteral("#1B1F24"), false, Corpo());
    FIdent->setWordWrap(true);
    direita->addWidget(FTituloDetalhe);
    direita->addWidget(FBanners);
    direita->addWidget(FBannerPdv);
    direita->addWidget(FIdent);
    auto* baixo = new QHBoxLayout;
    auto* itens = new QVBoxLayout;
    itens->addWidget(RotuloDlg(QStringLiteral("O que foi consumido"), 12, QStringLiteral("#5C6470"), true, Corpo()));
    FItens = grade({QStringLiteral("Item"), QStringLiteral("Qtd"), QStringLiteral("Unitário"), QStringLiteral("Total")},
                   Corpo());
    FItens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The label is a child of the grid's viewport and belongs to no layout, so its geometry is set
    // by hand: in eventFilter on a resize and in AtualizarDetalhe on a change of bill.
    FVazioItens = RotuloDlg(QStringLiteral("Conta sem itens"), 13, QStringLiteral("#5C6470"), false,
                            FItens->viewport());
    FVazioItens->setObjectName(QStringLiteral("lblContaSemItens"));
    FVazioItens->setAlignment(Qt::AlignCenter);
    FItens->viewport()->installEventFilter(this);
    itens->addWidget(FItens);
    baixo->addLayout(itens, 3);
    auto* pags = new QVBoxLayout;
    pags->addWidget(RotuloDlg(QStringLiteral("Como foi pago"), 12, QStringLiteral("#5C6470"), true, Corpo()));
    // One card per payment: its colour bar, the method (struck through when
    // cancelled), the amount and its badge, the support line and the trace chips.
    FPagamentos = new controles::TListaCardsC(Corpo());
    FPagamentos->setObjectName(QStringLiteral("lstPagamentos"));
    FPagamentos->setLayout(controles::lcLista);
    FPagamentos->setAlturaCard(kAlturaCardPagamento);
    FPagamentos->setEspacoVertical(6);
    FPagamentos->setSelecao(controles::msNenhuma);
    FPagamentos->setMostrarBarraCor(true);
    FPagamentos->setTextoVazio(QStringLiteral("Sem pagamento lançado"));
    // Paints the card whole in place of the list's own drawing. The card's index is looked up in
    // FListaPagamentos, so that list and the cards must keep the same order.
    FPagamentos->OnDesenharCard = [this](controles::TListaCardsC* l, QPainter& p, const QRect& r,
                                         const controles::TDadosCardC& d, bool& tratado) {
        // An index outside the list leaves tratado untouched and paints nothing here.
        if (d.Indice < 0 || d.Indice >= FListaPagamentos.size())
            return;
        tratado = true;
        const TPagamentoContaV2& pg = FListaPagamentos[d.Indice];
        // The card's base as the list paints it: fill, border and colour bar.
        const controles::TCoresCardC c = l->CoresDoCard(d);
        const int raio = l->RaioEfetivoCard();
        controles::DesenharRetanguloArredondado(p, r, raio, c.Fundo, c.Borda, 1);
        controles::PintarBarraDeStatus(p, r.translated(controles::Escalar(6), 0), c.Acento, controles::Escalar(4),
                                       std::max(raio + 2, controles::Escalar(10)));
        // The same layout call that sized the cards, with the same fonts, so the text falls inside
        // the height reserved for it.
        const TCardPagamentoV2 lay = LayoutCardPagamento(r, pg, fonteForma(pg), l->FonteSubtexto().fonte());
        // Paired with the restore at the end: the pens, brushes and fonts changed in between do
        // not reach the next card.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setFont(fonteForma(pg));
        p.setPen(controles::ParaQColor(l->FonteTexto().cor()));
        controles::DesenharTextoQuebrado(p, pg.Forma, lay.Forma, controles::alEsquerda, controles::vaMeio, 0);
        QFont f = pixels(p.font(), 13, true);
        f.setStrikeOut(pg.Cancelado);
        p.setFont(f);
        p.setPen(QColor(pg.Cancelado ? QStringLiteral("#8A93A0") : QStringLiteral("#1B1F24")));
        p.drawText(lay.Valor, Qt::AlignRight | Qt::AlignVCenter, pg.ValorTexto);
        p.setFont(l->FonteSubtexto().fonte());
        p.setPen(controles::ParaQColor(l->FonteSubtexto().cor()));
        controles::DesenharTextoQuebrado(p, pg.Apoio, lay.Apoio, controles::alEsquerda, controles::vaTopo, 0);
        if (!lay.Badge.isNull()) {
            // The painter holds the support font at this point, so the badge is drawn with the
            // font that the layout measured.
            p.setFont(pixels(p.font(), 10, true));
            p.setPen(Qt::NoPen);
            p.setBrush(controles::ParaQColor(2960803));
            p.drawRoundedRect(lay.Badge, 8, 8);
            p.setPen(Qt::white);
            p.drawText(lay.Badge, Qt::AlignCenter, pg.Situacao);
        }
        // Size and weight are both set again, so the chips look the same whether or not a badge
        // was drawn just before.
        p.setFont(pixels(p.font(), 10, false));
        for (int i = 0; i < lay.Chips.size(); ++i) {
            p.setPen(QColor(QStringLiteral("#C9D2DE")));
            p.setBrush(QColor(QStringLiteral("#EEF3FA")));
            p.drawRoundedRect(lay.Chips[i], 8.5, 8.5);
            p.setPen(QColor(QStringLiteral("#33496B")));
            p.drawText(lay.Chips[i], Qt::AlignCenter, pg.Rastro[i]);
        }
        p.restore();
    };
    // Every card as tall as the one whose texts need the most lines.
    FPagamentos->installEventFilter(this);
    FPagamentos->setMinimumHeight(180);
    pags->addWidget(FPagamentos, 1);
    FFechamentoPag = RotuloDlg({}, 11, QStringLiteral("#1B1F24"), false, Corpo());
    pags->addWidget(FFechamentoPag);
    baixo->addLayout(pags, 2);
    direita->addLayout(baixo, 3);
    colunas->addLayout(direita, 1);
    LayoutCorpo()->addLayout(colunas);
    // The screen has no single thing to confirm: the actions are in the rows and the banner, and
    // Reabrir closes the window itself.
    BotaoConfirmar()->hide();
    BotaoCancelar()->setTexto(QStringLiteral("Fechar"));

    // Picking a table refreshes its state and its bills. The guard matters because clearing and
    // filling the combo in CarregarMesas also changes the index.
    QObject::connect(FMesa, &QComboBox::currentIndexChanged, this, [this] {
        if (FCarregando)
            return;
        AtualizarEstado();
        CarregarContas();
    });
    for (QDateEdit* d : {FDe, FAte})
        QObject::connect(d, &QDateEdit::dateChanged, this, [this] {
            // showEvent and Periodo set both dates at once; with the guard they cause one load
            // afterwards, not one for each date.
            if (!FCarregando)
                CarregarContas();
        });
    // Emptying and refilling the grid also moves the current cell. CarregarContas holds the flag
    // meanwhile, so the detail is not read for rows still being built.
    QObject::connect(FContas, &QTableWidget::currentCellChanged, this, [this] {
        if (!FCarregando)
            AtualizarDetalhe();
    });
}

TFReabrirMesaRestV2::~TFReabrirMesaRestV2() = default;

// Reacts to the two resizes and passes the event on, so the widgets still handle it themselves.
bool TFReabrirMesaRestV2::eventFilter(QObject* AObjeto, QEvent* AEvento) {
    if (AObjeto == FPagamentos && AEvento->type() == QEvent::Resize)
        AjustarAlturaDosPagamentos();
    if (AObjeto == FItens->viewport() && AEvento->type() == QEvent::Resize)
        FVazioItens->setGeometry(FItens->viewport()->rect());
    return TJanelaDialogoV2::eventFilter(AObjeto, AEvento);
}

// Gives the payment cards one common height, that of the tallest. It has to run after
// FListaPagamentos is replaced and whenever the width changes, because the wrapping depends on
// both.
void TFReabrirMesaRestV2::AjustarAlturaDosPagamentos() {
    // Twice at most: a taller card may bring the scroll bar, which narrows them.
    for (int vez = 0; vez < 2; ++vez) {
        const QRect r(0, 0, FPagamentos->Geometria().LarguraDoItem(), kAlturaCardPagamento);
        int altura = kAlturaCardPagamento;
        for (const TPagamentoContaV2& pg : FListaPagamentos)
            altura = std::max(
                altura, LayoutCardPagamento(r, pg, fonteForma(pg), FPagamentos->FonteSubtexto().fonte()).Altura);
        // Leaves as soon as the height holds, so an unchanged height does not touch the list
        // again.
        if (altura == FPagamentos->AlturaCard())
            return;
        FPagamentos->setAlturaCard(altura);
    }
}

// A negative row stands for the current one. Hidden buttons are returned too, so a pointer does
// not mean that the action is allowed; null means an unknown key or a row outside the list.
controles::TBotaoC* TFReabrirMesaRestV2::Acao(const char* AChave, int ALinha) const {
    const int l = ALinha >= 0 ? ALinha : FContas->currentRow();
    return l >= 0 && l < FAcoes.size() ? FAcoes[l].value(QString::fromLatin1(AChave)) : nullptr;
}

// Returns 0 when no table is chosen, which AtualizarEstado treats as nothing selected.
int TFReabrirMesaRestV2::CodMesa() const {
    const int i = FMesa->currentIndex();
    return i >= 0 && i < FCodigosMesa.size() ? FCodigosMesa[i] : 0;
}

// The pointer goes into FListaContas and is good until the next CarregarContas, which replaces
// that list. Callers that reload in between copy the bill first.
const TContaV2* TFReabrirMesaRestV2::ContaAtual() const {
    const int r = FContas->currentRow();
    return r >= 0 && r < FListaContas.size() ? &FListaContas[r] : nullptr;
}

// The dates are set with the signals silenced, since no table is loaded yet. The tables come next
// because both the state and the bills depend on the one selected. The period starts again at the
// last seven days on each showing.
void TFReabrirMesaRestV2::showEvent(QShowEvent* e) {
    FCarregando = true;
    FAte->setDate(Hoje());
    FDe->setDate(Hoje().addDays(-7));
    FCarregando = false;
    CarregarMesas();
    AtualizarEstado();
    CarregarContas();
    TJanelaDialogoV2::showEvent(e);
}

void TFReabrirMesaRestV2::CarregarMesas() {
    FCarregando = true;
    FMesa->clear();
    FCodigosMesa.clear();
    // Stays -1 when the requested table is not in the list, and the combo then opens with nothing
    // selected.
    int atual = -1;
    for (const auto& [cod, nome] : FDados.Mesas()) {
        if (cod == FCodMesaInicial)
            atual = int(FCodigosMesa.size());
        FCodigosMesa << cod;
        FMesa->addItem(nome);
    }
    // Adding the first entry to an empty combo selects it, so the wanted index, or none, is set
    // once the list is complete.
    FMesa->setCurrentIndex(atual);
    FCarregando = false;
}

// Refreshes the label just for the operator to see; Reabrir reads the table again for its own
// decision.
void TFReabrirMesaRestV2::AtualizarEstado() {
    const int cod = CodMesa();
    if (cod <= 0) {
        FEstado->setText(QStringLiteral("ESCOLHA A MESA"));
        FEstado->setStyleSheet(QStringLiteral("color: #5C6470;"));
        FEstadoDetalhe->setText(QStringLiteral("nenhuma mesa selecionada"));
        return;
    }
    const auto e = FDados.EstadoMesa(cod);
    if (e.Ocupada) {
        FEstado->setText(QStringLiteral("MESA EM USO"));
        FEstado->setStyleSheet(QStringLiteral("color: #B85C00;"));
        FEstadoDetalhe->setText(QStringLiteral("pedido %1, aberto %2").arg(e.CodPedidoAberto).arg(e.DesdeAberto));
    } else {
        FEstado->setText(QStringLiteral("MESA LIVRE"));
        FEstado->setStyleSheet(QStringLiteral("color: #2E7D4F;"));
        FEstadoDetalhe->setText(QStringLiteral("dá para reabrir"));
    }
}

// Both dates change under the guard and the bills are loaded once at the end.
void TFReabrirMesaRestV2::Periodo(int ADias) {
    FCarregando = true;
    FAte->setDate(Hoje());
    FDe->setDate(Hoje().addDays(-ADias));
    FCarregando = false;
    CarregarContas();
}

// Reloads the bills and rebuilds the grid, the row buttons and the summary, then the detail.
// ALocalizar is the order to leave selected; when it is not in the new list the first row is
// selected, so a caller that needs that very bill has to compare the code afterwards, as
// Reconferir does.
void TFReabrirMesaRestV2::CarregarContas(int ALocalizar) {
    FCarregando = true;
    FListaContas = FDados.Contas(CodMesa(), TRegrasReabrirMesaV2::InicioPeriodo(FDe->date()),
                                 TRegrasReabrirMesaV2::FimPeriodo(FAte->date()));
    // The old buttons leave the lookup before setRowCount(0) discards the rows that hold them, so
    // Acao cannot return one that is gone.
    FAcoes.clear();
    FContas->setRowCount(0);
    FContas->setRowCount(int(FListaContas.size()));
    int atual = FListaContas.isEmpty() ? -1 : 0;
    double produtos = 0, total = 0;
    for (int i = 0; i < FListaContas.size(); ++i) {
        const TContaV2& c = FListaContas[i];
        FContas->setItem(i, 0, celula(QString::number(c.CodPedido)));
        FContas->setItem(i, 1, celula(c.Abertura));
        // The situation (a join) as the closing's second line.
        FContas->setItem(i, 2, celula(c.Situacao.isEmpty() ? c.Fechamento : c.Fechamento + QLatin1Char('\n') + c.Situacao.trimmed()));
        FContas->setItem(i, 3, celula(c.Durou));
        FContas->setItem(i, 4, celula(QString::number(c.NumPessoas), true));
        FContas->setItem(i, 5, celula(num(c.ValorProdutos), true));
        FContas->setItem(i, 6, celula(num(c.DescontoAcrescimo), true));
        auto* t = celula(num(c.Total), true);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        FContas->setItem(i, 7, t);
        auto* s = celula(c.Status);
        s->setForeground(Qt::white);
        s->setBackground(controles::ParaQColor(c.CorStatus));
        FContas->setItem(i, 8, s);
        // The row's icon actions, each only where its flag allows it; a
        // click makes the row current first.
        auto* caixa = new QWidget;
        auto* lb = new QHBoxLayout(caixa);
        lb->setContentsMargins(4, 0, 4, 0);
        lb->setSpacing(2);
        QHash<QString, controles::TBotaoC*> botoes;
        // One entry for each icon: its key for Acao, the picture, the hint, the bill's flag and
        // the method to run. A new action needs an entry here and room in the last column's width.
        const struct {
            const char* Chave;
            controles::TIconeC Icone;
            const char* Dica;
            bool Ligado;
            void (TFReabrirMesaRestV2::*Acao)();
        } acoes[] = {
            {"reabrir", controles::icCadeadoAberto, "Reabrir esta conta", c.Reabrir, &TFReabrirMesaRestV2::Reabrir},
            {"conta", controles::icImpressora, "Reimprimir a conta", c.Conta, &TFReabrirMesaRestV2::Reimprimir},
            {"emitir", controles::icRecibo, "Emitir o cupom fiscal (NFC-e)", c.Emitir, &TFReabrirMesaRestV2::Emitir},
            {"cupom", controles::icConferir, "Imprimir o cupom fiscal", c.ImprimirCupom,
             &TFReabrirMesaRestV2::ImprimirCupom},
            {"liberar", controles::icTransferir, "Liberar para importar no PDV de novo", c.Liberar,
             &TFReabrirMesaRestV2::Liberar},
        };
        for (const auto& a : acoes) {
            auto* b = new controles::TBotaoC(caixa);
            b->setObjectName(QString::fromLatin1(a.Chave));
            b->setEstilo(controles::ebSutil);
            b->Glifo()->setIcone(a.Icone);
            b->setToolTip(QString::fromUtf8(a.Dica));
            b->setFixedSize(28, 28);
            // Copied for the lambda. The number stays right because the buttons are created again
            // with each load.
            const int linha = i;
            const auto acao = a.Acao;
            // The actions work on ContaAtual(), the current row, and not on the row of the button;
            // without this step a click could act on another bill.
            b->OnClick = [this, linha, acao] {
                if (FContas->currentRow() != linha)
                    FContas->setCurrentCell(linha, 0);
                (this->*acao)();
            };
            // A forbidden action is hidden, not left out, so each row keeps the same set of keys.
            b->setVisible(a.Ligado);
            lb->addWidget(b);
            botoes.insert(QString::fromLatin1(a.Chave), b);
        }
        lb->addStretch(1);
        FContas->setCellWidget(i, 9, caixa);
        FAcoes << botoes;
        // These two sums take in cancelled bills and feed the grid's hint; the valid total in the
        // summary leaves them out.
        produtos += c.ValorProdutos;
        total += c.Total;
        if (c.CodPedido == ALocalizar)
            atual = i;
    }
    // A closing with its situation in a narrow column takes the lines it needs.
    for (int i = 0; i < FContas->rowCount(); ++i) {
        FContas->resizeRowToContents(i);
        // A row may grow for a second line but does not go below the grid's standard height.
        FContas->setRowHeight(i, std::max(FContas->verticalHeader()->defaultSectionSize(), FContas->rowHeight(i)));
    }
    // Done while the guard is still up, so the detail is loaded once, by the call at the end. With
    // no bills, -1 clears the current cell.
    FContas->setCurrentCell(atual, atual < 0 ? -1 : 0);
    FCarregando = false;
    const auto r = TRegrasReabrirMesaV2::Resumo(FListaContas);
    FResumo->setText(QStringLiteral("contas <b>%1</b><br>canceladas <b>%2</b><br>no PDV <b>%3</b><br>total válido <b>%4</b>")
                         .arg(r.Contas)
                         .arg(r.Canceladas)
                         .arg(r.NoPdv)
                         .arg(num(r.TotalValido)));
    FContas->setToolTip(FListaContas.isEmpty()
                            ? QStringLiteral("Nenhuma conta fechada no período\nTroque a mesa ou alargue as datas")
                            : QStringLiteral("produtos %1 · total %2").arg(num(produtos), num(total)));
    AtualizarDetalhe();
}

void TFReabrirMesaRestV2::Localizar(int ACodPedido) { CarregarContas(ACodPedido); }

// Reads the items and payments of the current bill and fills the lower half. With no current bill
// the lists become empty and the texts are cleared, so nothing of the previous one remains.
void TFReabrirMesaRestV2::AtualizarDetalhe() {
    const TContaV2* c = ContaAtual();
    const auto itens = c ? MontarItensContaV2(FDados.Itens(c->CodPedido)) : QVector<TItemContaV2>();
    FItens->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const TItemContaV2& it = itens[i];
        // Cancelled takes precedence over the colour of a child line, so a cancelled component
        // shows as cancelled.
        const QColor cor = it.Cancelado ? controles::ParaQColor(2960803)
                           : it.Nivel   ? controles::ParaQColor(10055772)
                                        : QColor(QStringLiteral("#1B1F24"));
        QTableWidgetItem* cels[] = {celula(it.Descricao + QLatin1Char('\n') + it.Apoio),
                                    celula(FormatFloat(QStringLiteral("0.000"), it.Quantidade), true),
                                    celula(num(it.Unitario), true), celula(num(it.Total), true)};
        for (int k = 0; k < 4; ++k) {
            cels[k]->setForeground(cor);
            FItens->setItem(i, k, cels[k]);
        }
        QFont f = cels[3]->font();
        f.setBold(true);
        cels[3]->setFont(f);
    }
    FItens->resizeRowsToContents();
    // A bill chosen whose items are none says so; with no bill the grid stays blank.
    FVazioItens->setGeometry(FItens->viewport()->rect());
    // c is tested as well, so the message appears for a bill without items and not when no bill is
    // selected.
    FVazioItens->setVisible(c && itens.isEmpty());
    // Replaced before the cards are rebuilt, because the painter looks up each card's payment in
    // this list by index.
    FListaPagamentos = c ? FDados.Pagamentos(c->CodPedido) : QVector<TPagamentoContaV2>();
    double recebido = 0, troco = 0;
    // The same pass that creates the cards adds up what was received and the change, which the
    // closing text below uses.
    FPagamentos->Itens().Carregar([&](controles::TItensCardC& itens) {
        itens.Clear();
        for (const TPagamentoContaV2& p : FListaPagamentos) {
            auto* it = itens.Acrescentar(p.Forma, {}, {});
            it->setSubtexto(p.Apoio);
            it->setCor(p.CorFaixa);
            if (p.Cancelado)
                it->setCorFundo(controles::DeQColor(QColor(QStringLiteral("#F6F7F9"))));
            recebido += p.ValorValido;
            troco += p.TrocoValido;
        }
    });
    // Needs the new payments already in place, since it measures their texts.
    AjustarAlturaDosPagamentos();
    if (!c) {
        FTituloDetalhe->setText(QStringLiteral("Nenhuma conta escolhida"));
        FBanners->clear();
        FBanners->hide();
        FBannerPdv->hide();
        FIdent->clear();
        FFechamentoPag->clear();
        return;
    }
    FTituloDetalhe->setText(QStringLiteral("Pedido %1").arg(c->CodPedido));
    // A bill can be cancelled and have its commission zeroed; both notices then show, one on each
    // line.
    QStringList banners;
    if (c->Cancelado)
        banners << QStringLiteral("CONTA CANCELADA  ") +
                       (c->MotivoCancelamento.trimmed().isEmpty() ? QStringLiteral("(sem motivo registrado)")
                                                                  : c->MotivoCancelamento.trimmed());
    if (!c->MotivoComissaoZerada.trimmed().isEmpty())
        banners << QStringLiteral("COMISSÃO ZERADA  ") + c->MotivoComissaoZerada.trimmed();
    FBanners->setText(banners.join(QLatin1Char('\n')));
    FBanners->setVisible(!banners.isEmpty());
    // The text is written just for a bill linked to a sale; for the others the banner is hidden,
    // so its old text is not seen.
    if (c->Importada)
        FBannerPdvTexto->setText(QStringLiteral("NO PDV  caixa %1   ·   venda %2   ·   cupom %3   ·   %4")
                                     .arg(c->NumeroCaixa)
                                     .arg(c->CodVenda)
                                     .arg(c->Cupom, c->DfeStatus));
    FBannerPdv->setVisible(c->Importada);
    FIdent->setText(QStringLiteral("ABRIU %1   FECHOU %2   DUROU %3   PESSOAS %4   VENDEDOR %5   SERVIÇO %6   POR PESSOA %7")
                        .arg(c->Abertura, c->Fechamento, c->Durou.trimmed().isEmpty() ? QStringLiteral("--") : c->Durou)
                        .arg(c->NumPessoas)
                        .arg(c->Vendedor.isEmpty() ? QStringLiteral("--") : c->Vendedor, num(c->Servico),
                             num(c->PorPessoa)));
    // Cancelled payments count as zero here. 100.00 received with 20.00 of change reads as 80.00
    // entered in the bill.
    FFechamentoPag->setText(QStringLiteral("recebido   %1\ntroco devolvido   %2\nentrou na conta   %3")
                                .arg(num(recebido), num(troco), num(recebido - troco)));
}

void TFReabrirMesaRestV2::Informar(const TRecusaContaV2& r) { mesa::InformarV2(r.Titulo, r.Mensagem, r.Detalhe); }

// Reloads the list and replaces the caller's copy with the bill as it is now. When it is no longer
// there, for instance because it left the period, the operator is told, the copy stays as it was
// and the action has to stop.
bool TFReabrirMesaRestV2::Reconferir(const QString& ATitulo, TContaV2& AConta) {
    const int cod = AConta.CodPedido;
    CarregarContas(cod);
    const TContaV2* c = ContaAtual();
    // The load selects the first row when the order is missing, so the code has to be compared or
    // the action would go on with another bill.
    if (!c || c->CodPedido != cod) {
        Informar(TRegrasReabrirMesaV2::ContaMudou(ATitulo));
        return false;
    }
    AConta = *c;
    return true;
}

// The order is: fresh data, refusal, password, then the reopening. The window closes on success;
// on failure it stays open with the list reloaded.
void TFReabrirMesaRestV2::Reabrir() {
    const TContaV2* atual = ContaAtual();
    if (!atual) {
        Aviso()->Mostrar(QStringLiteral("Escolha uma conta."), TTomAvisoC::taAlerta);
        return;
    }
    // A copy, because Reconferir replaces the list that the pointer goes into.
    TContaV2 c = *atual;
    AtualizarEstado();
    if (!Reconferir(QStringLiteral("Reabrir conta"), c))
        return;
    // The table is read from the database at this moment, using the table code of the reloaded
    // bill and not the one in the combo.
    const auto recusa = TRegrasReabrirMesaV2::RecusaReabrir(c, FDados.EstadoMesa(c.CodMesa).Ocupada);
    if (recusa.Recusou()) {
        Informar(recusa);
        return;
    }
    // Asked after the refusal test, so nobody types a password for a bill that cannot be reopened.
    // A denied authorisation ends the action with nothing changed.
    if (FDados.ExigeSenhaReabrir() && !mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador))
        return;
    mesa::MostrarAguarde(QStringLiteral("Reabrindo a mesa…"), QStringLiteral("desfazendo o fechamento da conta"));
    try {
        // The table's lock, the reopening and a cancelled bill's stock taken
        // out again are one transaction of the controller.
        mesa::CriarControllerMesa(FConexao)->ReabrirMesa(c.CodMesa, c.CodPedido);
    } catch (const std::exception& ex) {
        // The waiting notice is taken down on this path too, before the message that the operator
        // has to answer.
        mesa::EsconderAguarde();
        mesa::InformarV2(QStringLiteral("Reabrir conta"), QStringLiteral("A conta não foi reaberta."),
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFReabrirMesaRestV2.Reabrir")));
        CarregarContas(c.CodPedido);
        return;
    }
    mesa::EsconderAguarde();
    // Set once the controller has returned without an exception; Executar reads both values after
    // the window closes.
    FReabriu = true;
    FCodMesaReaberta = c.CodMesa;
    accept();
}

// Works on the bill as it was loaded, without reading it again: nothing here reloads the list, so
// the pointer stays good to the end. A printing error is recorded and shown, and the success toast
// is then skipped.
void TFReabrirMesaRestV2::Reimprimir() {
    const TContaV2* c = ContaAtual();
    if (!c) {
        Aviso()->Mostrar(QStringLiteral("Escolha uma conta."), TTomAvisoC::taAlerta);
        return;
    }
    mesa::MostrarAguarde(QStringLiteral("Reimprimindo a conta…"), QStringLiteral("enviando para a impressora"));
    try {
        if (ImprimirConta)
            ImprimirConta(c->CodPedido);
    } catch (const std::exception& ex) {
        mesa::EsconderAguarde();
        mesa::InformarV2(QStringLiteral("Reimprimir conta"), QStringLiteral("A conta não foi impressa."),
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFReabrirMesaRestV2.Reimprimir")));
        return;
    }
    mesa::EsconderAguarde();
    Aviso()->Mostrar(QStringLiteral("Conta enviada para a impressora."), TTomAvisoC::taSucesso);
}

// Checks the reloaded bill and hands it to the function registered for issuing. The list is loaded
// again when that function returns true, so the row's icons follow the new receipt; with none
// registered nothing happens.
void TFReabrirMesaRestV2::Emitir() {
    const TContaV2* atual = ContaAtual();
    if (!atual) {
        Aviso()->Mostrar(QStringLiteral("Escolha uma conta."), TTomAvisoC::taAlerta);
        return;
    }
    TContaV2 c = *atual;
    if (!Reconferir(QStringLiteral("Cupom fiscal"), c))
        return;
    const auto recusa = TRegrasReabrirMesaV2::RecusaEmitir(c);
    if (recusa.Recusou()) {
        Informar(recusa);
        return;
    }
    if (GanchoEmitirCupomMesaV2 && GanchoEmitirCupomMesaV2(c.CodPedido, TRegrasReabrirMesaV2::PillCupom(c.Mesa),
                                                           TRegrasReabrirMesaV2::SituacaoCupom(c), c.Total))
        CarregarContas(c.CodPedido);
}

// Prints from the bill as loaded, through the sale it is linked to. Errors raised by the printing,
// including the missing sales module, end up in the message below.
void TFReabrirMesaRestV2::ImprimirCupom() {
    const TContaV2* c = ContaAtual();
    if (!c) {
        Aviso()->Mostrar(QStringLiteral("Escolha uma conta."), TTomAvisoC::taAlerta);
        return;
    }
    const auto recusa = TRegrasReabrirMesaV2::RecusaImprimirCupom(*c);
    if (recusa.Recusou()) {
        Informar(recusa);
        return;
    }
    try {
        if (ImprimirNFCe)
            ImprimirNFCe(c->CodVenda);
    } catch (const std::exception& ex) {
        mesa::InformarV2(QStringLiteral("Imprimir cupom"), QStringLiteral("O cupom não foi impresso."),
                         erros::RegistrarErroOperador(ex, QStringLiteral("TFReabrirMesaRestV2.ImprimirCupom")));
    }
}

// The "NO PDV" banner's buttons: the same actions as the row's icons.
void TFReabrirMesaRestV2::btImprimirCupomClick() { ImprimirCupom(); }

void TFReabrirMesaRestV2::btLiberarPDVClick() { Liberar(); }

// Cuts the order's link to its sale, after which the bill no longer counts as imported. It follows
// the sequence of Reabrir: reload, refusal, password, change. The window stays open.
void TFReabrirMesaRestV2::Liberar() {
    const TContaV2* atual = ContaAtual();
    if (!atual) {
        Aviso()->Mostrar(QStringLiteral("Escolha uma conta."), TTomAvisoC::taAlerta);
        return;
    }
    TContaV2 c = *atual;
    const QString titulo = QStringLiteral("Liberar para o PDV");
    if (!Reconferir(titulo, c))
        return;
    const auto recusa = TRegrasReabrirMesaV2::RecusaLiberar(c);
    if (recusa.Recusou()) {
        Informar(recusa);
        return;
    }
    if (FDados.ExigeSenhaReabrir() && !mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador))
        return;
    // The bill was reloaded before the password was typed, and it may have changed in that time.
    // The update compares the sale code read then, so a change in between ends in the message and
    // not in a wrong release.
    if (!FDados.DesvincularVenda(c.CodPedido, c.CodVenda)) {
        Informar(TRegrasReabrirMesaV2::ContaMudou(titulo));
        CarregarContas(c.CodPedido);
        return;
    }
    Aviso()->Mostrar(QStringLiteral("Liberada para importar no PDV de novo."), TTomAvisoC::taSucesso);
    // Loads the bill again so that its status, banner and icons reflect the cut link, keeping it
    // selected.
    CarregarContas(c.CodPedido);
}

// Answers by what was done and not by how the window closed. ACodMesaReaberta is written just when
// a bill was reopened; otherwise the caller's value stays as it was.
bool TFReabrirMesaRestV2::Executar(bd::Conexao& AConexao, int ACodMesa, int& ACodMesaReaberta) {
    TFReabrirMesaRestV2 f(AConexao, ACodMesa);
    ExibirModalV2(&f);
    if (f.Reabriu())
        ACodMesaReaberta = f.CodMesaReaberta();
    return f.Reabriu();
}

} // namespace mesalto::mesa_telas
