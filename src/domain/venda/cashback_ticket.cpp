/*
 * Reads what a movement earned or spent in cashback for its printed ticket, and classifies an
 * accumulation for display. Both ticket queries return the same column names, apart from the
 * validity, so one reader turns either result into a TicketCashback. The classification works on
 * values passed in and does not touch the database.
 */
#include "domain/venda/cashback_ticket.h"

#include "plataforma/bd/resultado.h"

#include <cmath>

namespace mesalto::domain {

namespace {

// Takes the first row only; no row means no ticket.
std::optional<TicketCashback> ler(const bd::Resultado& r, bool acumulado) {
    if (r.linhas() == 0) return std::nullopt;
    TicketCashback t;
    t.codcliente = r.valor(0, QStringLiteral("codcliente")).toInt();
    t.razaosocialnome = r.valor(0, QStringLiteral("razaosocialnome")).toString();
    t.disponivel_total = r.valor(0, QStringLiteral("disponivel_total")).toDouble();
    t.disponivel_dia = r.valor(0, QStringLiteral("disponivel_dia")).toDouble();
    t.mensagem = r.valor(0, QStringLiteral("mensagem")).toString();
    t.dataoperacao = r.valor(0, QStringLiteral("dataoperacao")).toDateTime();
    t.valor = r.valor(0, QStringLiteral("valor")).toDouble();
    // Only the accrual query selects a validade column, so it must not be read for a spend, whose
    // validade text stays empty.
    if (acumulado) {
        const QVariant v = r.valor(0, QStringLiteral("validade"));
        t.validade = QStringLiteral("Validade: ")
                     + (v.isNull() || !v.toDate().isValid() ? QStringLiteral("Não Expira")
                                                             : v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
    return t;
}

} // namespace

// The cashback data module (TDMCashback) is this query and TicketUtilizado's.
std::optional<TicketCashback> TicketAcumulado(bd::Conexao& c, const QString& origem, int codmovimento) {
    // The sum uses valor_original, so the ticket still shows the full amount earned after part of
    // it was spent. The left join keeps the ticket when the customer has no balance row and shows
    // zeros. SQL max skips nulls, so the validity is null only when none of the rows has a date.
    // If the movement has several customers, the lowest code is printed.
    return ler(c.executar(QStringLiteral(
                              "select ca.codcliente, cl.razaosocialnome, coalesce(s.disponivel_total, 0) as disponivel_total, "
                              "coalesce(s.disponivel_dia, 0) as disponivel_dia, "
                              "coalesce((select cashbackmsgacumulou from configuracao2 limit 1), :padrao) as mensagem, "
                              "max(ca.data_validade) as validade, max(ca.data) as dataoperacao, "
                              "sum(ca.valor_original) as valor "
                              "from cashback_acumulado ca join cliente cl on cl.codcliente = ca.codcliente "
                              "left join vcashback_saldo s on s.codcliente = ca.codcliente "
                              "where ca.origem = :origem and ca.codmovimento = :mov "
                              "group by ca.codcliente, cl.razaosocialnome, s.disponivel_total, s.disponivel_dia "
                              "order by ca.codcliente limit 1"),
                          {{QStringLiteral("origem"), origem}, {QStringLiteral("mov"), codmovimento},
                           {QStringLiteral("padrao"), MensagemPadraoAcumulou}}),
               true);
}

std::optional<TicketCashback> TicketUtilizado(bd::Conexao& c, const QString& origem, int codmovimento) {
    // Several spends on one movement are summed into one ticket, dated by the latest of them.
    return ler(c.executar(QStringLiteral(
                              "select cu.codcliente, cl.razaosocialnome, coalesce(s.disponivel_total, 0) as disponivel_total, "
                              "coalesce(s.disponivel_dia, 0) as disponivel_dia, "
                              "coalesce((select cashbackmsgulitizou from configuracao2 limit 1), :padrao) as mensagem, "
                              "max(cu.datahora) as dataoperacao, sum(cu.valor_total_utilizado) as valor "
                              "from cashback_utilizado cu join cliente cl on cl.codcliente = cu.codcliente "
                              "left join vcashback_saldo s on s.codcliente = cu.codcliente "
                              "where cu.origem = :origem and cu.codmovimento = :mov "
                              "group by cu.codcliente, cl.razaosocialnome, s.disponivel_total, s.disponivel_dia "
                              "order by cu.codcliente limit 1"),
                          {{QStringLiteral("origem"), origem}, {QStringLiteral("mov"), codmovimento},
                           {QStringLiteral("padrao"), MensagemPadraoUtilizou}}),
               false);
}

// With 10.00 earned and 4.00 left, the result is ParcialmenteUtilizado, or Expirado once the
// validity has passed; with nothing left it is Utilizado in both cases.
CorCashback CorAcumuladoCashback(const QDate& validade, double original, double valor, const QDate& hoje) {
    CorCashback cor = CorCashback::Nenhuma;
    // An invalid date means no expiry, and an accumulation is still valid on its last day. The
    // small tolerance keeps floating-point noise from counting as a partial use.
    if (validade.isValid() && validade < hoje) cor = CorCashback::Expirado;
    else if (std::abs(original - valor) > 1e-9 && valor > 0) cor = CorCashback::ParcialmenteUtilizado;
    // Checked last and on its own, so that it overrides Expirado.
    if (std::abs(valor) < 1e-9) cor = CorCashback::Utilizado;
    return cor;
}

} // namespace mesalto::domain
