/*
 * Holds the rules behind the iFood order list, order text and store chooser, with no widgets. Rows
 * read from the polling table carry both the platform state and its translated label, and that
 * label is what the button rules compare. The raw order text travels in the row and is parsed only
 * when TextoPedidoIntegracao turns it into printable lines. For stores, the list is loaded,
 * checked for an empty selection and written back in one transaction.
 */
#include "integracao_legado/painel_ifood.h"

#include "integracao/ipedido.h"
#include "plataforma/bd/conexao.h"

#include "plataforma/nucleo/formatador.h"

namespace mesalto::integracao {

namespace {

// Both rulers are 45 characters wide: dashes separate the sections of the order text, dots the
// parts inside a section.
const QString Tracos(45, QLatin1Char('-'));
const QString Pontos(45, QLatin1Char('.'));

// pt_BR whatever the process locale is.
QString Dinheiro(double v) { return FormatarNumero(v, 2); }
QString Numero(double v) { return FloatToStr(v); }

} // namespace

// The labels are more than display text: BotoesPedidoIntegracao compares with "FINALIZADO", so
// renaming that one changes which buttons appear. Both spellings of the pickup state give
// "PRONTO". A state not in the table is shown as it came, cut to 30 characters.
QString RotuloFullCode(const QString& f) {
    static const QList<QPair<QString, QString>> rotulos = {
        {QStringLiteral("PLACED"), QStringLiteral("NOVO")},
        {QStringLiteral("CONFIRMED"), QStringLiteral("ACEITO")},
        {QStringLiteral("PREPARATION_STARTED"), QStringLiteral("PREPARANDO")},
        {QStringLiteral("DISPATCHED"), QStringLiteral("DESPACHADO")},
        {QStringLiteral("READ_TO_PICKUP"), QStringLiteral("PRONTO")},
        {QStringLiteral("READY_TO_PICKUP"), QStringLiteral("PRONTO")},
        {QStringLiteral("CONCLUDED"), QStringLiteral("FINALIZADO")},
        {QStringLiteral("CANCELLED"), QStringLiteral("CANCELADO")},
    };
    for (const auto& [de, para] : rotulos)
        if (f == de)
            return para;
    return f.left(30);
}

QStringList TextoPedidoIntegracao(const QString& texto) {
    QStringList l;
    if (texto.isEmpty())
        return l;
    std::unique_ptr<TiPedido> p;
    // Text that cannot be read becomes a one-line message, so the memo shows the reason. Only
    // ErroIntegracao is turned into text; other exceptions reach the caller.
    try {
        p = std::make_unique<TiPedido>(texto);
    } catch (const ErroIntegracao& e) {
        return {QStringLiteral("Pedido ilegível: ") + e.mensagem()};
    }
    // The customer, delivery, product and payment parts can be absent, so each is tested before
    // use. The customer line is printed even without a customer, with an empty name.
    l << QStringLiteral("             P E D I D O ") + p->DisplayId << Tracos
      << (p->OrderType == TTipoPedido::TifEntrega ? QStringLiteral("                    ENTREGA")
                                                  : QStringLiteral("                    RETIRADA"))
      << QStringLiteral("Data do Pedido :") + DateTimeToStr(p->CreatedAt)
      << QStringLiteral("Cliente : ") + (p->Cliente ? p->Cliente->Nome : QString());
    if (p->Entrega)
        l << QStringLiteral("Bairro  : ") + p->Entrega->Bairro;
    if (p->Cliente && !p->Cliente->Documento.isEmpty())
        l << QStringLiteral("Incluir CPF na nota fiscal : ") + p->Cliente->Documento;
    // The scheduled line needs a start later than midnight of 1 January 2000, besides the
    // scheduled timing. A valid but very old date, such as one in 1899, is therefore treated as no
    // schedule.
    if (p->OrderTiming == TTipoMomento::TAgendado && p->DTInicioEntrega.isValid() &&
        p->DTInicioEntrega > QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
        l << QStringLiteral("AGENDADO PARA ") + p->DTInicioEntrega.toString(QStringLiteral("hh:mm")) +
                 QStringLiteral(" - ") + p->DTFimEntrega.toString(QStringLiteral("hh:mm"));
    l << Tracos << QStringLiteral("              ITENS DO PEDIDO") << Pontos;
    if (p->Produtos)
        for (const TiItem& it : *p->Produtos) {
            l << Numero(it.Quantidade) + QLatin1Char(' ') + it.Unidade + QStringLiteral(" -  ") + it.Nome +
                     QStringLiteral(" R$ ") + Dinheiro(it.Preco);
            if (!it.Observacoes.isEmpty())
                l << it.Observacoes;
            for (const TiOpcao& o : it.Opcoes)
                l << QStringLiteral("    ") + Numero(o.Quantidade) + QLatin1Char(' ') + o.Unidade + QStringLiteral("  ") +
                         o.Nome + QStringLiteral(" R$ ") + Dinheiro(o.Total);
            // The item total is printed as the order gives it; nothing is added up here, so it
            // need not match the lines above it.
            l << QStringLiteral("Total : ") + Dinheiro(it.PrecoTotal) << Pontos;
        }
    l << QString() << QString() << QStringLiteral("              TOTAL DO PEDIDO") << Pontos
      << QStringLiteral("Total dos Produtos......: R$ ") + Dinheiro(p->SubTotal)
      << QStringLiteral("Taxa de Entrega.........: R$ ") + Dinheiro(p->TaxaEntrega)
      << QStringLiteral("Taxa Adicional..........: R$ ") + Dinheiro(p->Acrescimo)
      << QStringLiteral("Desconto (IFOOD / LOJA).: R$ ") + Dinheiro(p->Desconto);
    // Coupons with a zero or negative value are left out, though the discount line above always
    // appears.
    for (const TiCupom& c : p->Cupons)
        if (c.Valor > 0)
            l << QStringLiteral("    ") + c.Tipo + QStringLiteral("..: R$ ") + Dinheiro(c.Valor);
    l << QStringLiteral("VALOR TOTAL.............: R$ ") + Dinheiro(p->TotalPedido) << Tracos << QString()
      << QStringLiteral("              FORMA DE PAGAMENTO") << Pontos;
    if (p->Pagamentos) {
        if (p->Pagamentos->PrePago > 0)
            l << QStringLiteral("Pagamento Online : ") + Dinheiro(p->Pagamentos->PrePago);
        // Only offline methods are listed one by one, with the card brand added when there is one.
        // Online money appears through the prepaid amount above, so listing those methods too
        // would show it twice.
        for (const TiPagamento& pg : p->Pagamentos->Metodos)
            if (pg.Tipo == TTipoPagamento::TOffline)
                l << (pg.Bandeira.isEmpty() ? pg.Metodo : pg.Metodo + QStringLiteral(" - ") + pg.Bandeira) +
                         QStringLiteral(" R$ ") + Dinheiro(pg.Valor);
        if (p->Pagamentos->TotalTroco > 0)
            l << Pontos << QStringLiteral("TROCO : R$ ") + Dinheiro(p->Pagamentos->TotalTroco);
    }
    return l;
}

// For an unfinished order, an empty status offers Cancelar and Aceitar, "ACEITO" offers Cancelar
// and Despachar, and any other status offers nothing. A codPolling of 0 or less means no order is
// selected and leaves the defaults.
TBotoesPedidoIntegracao BotoesPedidoIntegracao(int codPolling, const QString& tipo, const QString& status,
                                               const QString& fullCodeExibido) {
    TBotoesPedidoIntegracao b;
    if (codPolling <= 0)
        return b;
    // The caption is set before the finished test, so a finished takeaway order still reads
    // "Pronto" although its buttons are off.
    b.LegendaDespachar = tipo == QLatin1String("ENTREGA") ? QStringLiteral("Despachar") : QStringLiteral("Pronto");
    // The translated label is expected here. Passing the platform's own "CONCLUDED" would not
    // match and could leave buttons enabled.
    if (fullCodeExibido == QLatin1String("FINALIZADO"))
        return b;
    if (status.isEmpty()) {
        b.Cancelar = b.Aceitar = true;
    } else if (status == QLatin1String("ACEITO")) {
        b.Cancelar = b.Despachar = true;
    }
    return b;
}

// The comparison is exact, so "ok" in lower case counts as unknown. The empty result lets the
// caller tell an unknown state from a real colour.
std::optional<QColor> CorStatusLoja(const QString& s) {
    if (s == QLatin1String("OK"))
        return QColor(Qt::darkGreen);
    if (s == QLatin1String("WARNING"))
        return QColor(0xB8, 0x86, 0x0B); // dark yellow, readable on the light panel
    if (s == QLatin1String("CLOSED"))
        return QColor(Qt::gray);
    if (s == QLatin1String("ERROR"))
        return QColor(Qt::red);
    return std::nullopt;
}

// A blank order number turns that filter off, and a typed one must match exactly after trimming.
// Rows without an order date never pass the date condition.
QList<TLinhaPainelIntegracao> ListarPedidosIntegracao(bd::Conexao& c, const QDate& desde, const QString& displayId) {
    const auto r = c.executar(
        QStringLiteral("select codpolling, coalesce(codentrega, 0), coalesce(displayid, ''), coalesce(fullcode, ''), "
                       "coalesce(tipo, ''), coalesce(status, ''), coalesce(pedido, ''), datahorapedido from polling "
                       "where datahorapedido >= :desde and (:numero = '' or displayid = :numero) "
                       "order by codpolling desc"),
        {{"desde", QDateTime(desde, QTime(0, 0, 1))}, {"numero", displayId.trimmed()}});
    QList<TLinhaPainelIntegracao> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TLinhaPainelIntegracao x;
        x.CodPolling = r.valor(i, 0).toInt();
        x.CodEntrega = r.valor(i, 1).toInt();
        x.DisplayId = r.valor(i, 2).toString();
        x.FullCode = r.valor(i, 3).toString();
        // The label is worked out once per row, so the list and the button rules can use the same
        // text.
        x.FullCodeExibido = RotuloFullCode(x.FullCode);
        x.Tipo = r.valor(i, 4).toString();
        x.Status = r.valor(i, 5).toString();
        x.Pedido = r.valor(i, 6).toString();
        x.DataHoraPedido = r.valor(i, 7).toDateTime();
        l << x;
    }
    return l;
}

// The text joins both names: "Centro" with "ABC Ltda" gives "Centro   (ABC Ltda)".
QList<TLojaEscolha> LojasParaEscolha(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral("select merchantid, btrim(coalesce(nome, '')), "
                                             "btrim(coalesce(razaosocial, '')), selecionada from ifood_loja "
                                             "order by nome, codifoodloja"));
    QList<TLojaEscolha> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TLojaEscolha x;
        x.MerchantId = r.valor(i, 0).toString();
        x.Texto = r.valor(i, 1).toString();
        const QString razao = r.valor(i, 2).toString();
        if (!razao.isEmpty())
            x.Texto += QStringLiteral("   (") + razao + QLatin1Char(')');
        // A store with neither name is shown by its merchant id, so no row is blank.
        if (x.Texto.trimmed().isEmpty())
            x.Texto = x.MerchantId;
        x.Marcada = r.valor(i, 3).toBool();
        l << x;
    }
    return l;
}

// The question is needed only when nothing is marked and there is a choice to make: three unmarked
// stores ask, while one store or an empty list does not.
bool PerguntarAoConfirmarLojas(const QList<TLojaEscolha>& lojas) {
    for (const auto& l : lojas)
        if (l.Marcada)
            return false;
    return lojas.size() > 1;
}

// Every store in the list is written, marked or not, so clearing a mark is saved too. It only
// updates existing rows, and confirming after the last one makes the selection a single change.
void GravarLojasEscolhidas(bd::Conexao& c, const QList<TLojaEscolha>& lojas) {
    bd::Transacao t(c);
    for (const auto& l : lojas)
        c.executar(QStringLiteral("update ifood_loja set selecionada = :s where merchantid = :m"),
                   {{"s", l.Marcada}, {"m", l.MerchantId}});
    t.confirmar();
}

} // namespace mesalto::integracao
