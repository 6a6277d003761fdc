/*
 * Reads fiscal rows, draws document numbers through database functions and guards the issue of an
 * NFC-e with PostgreSQL advisory locks. NumeroInicioNF only looks at the next number,
 * TomarNumeroNF takes it at once, NumerarVendaAoConfirmar leaves that to the commit, and
 * NumerosSemCupom lists the numbers left without a receipt. SituacaoEmissao and
 * TReservaVendaGerada build the same lock key from ChaveReservaNFCe and the sale, which is how one
 * terminal notices another. The lock tells connections apart, not objects: a session that holds it
 * can take it again.
 */
#include "domain/controllers/fiscal_controllers.h"
#include "plataforma/nucleo/frase_operador.h"

#include <stdexcept>

namespace mesalto::domain {

std::shared_ptr<orm::iqvDAO<TModeloSerie>> TController_ModeloSerie::GetDao() {
    return orm::TqvDAO<TModeloSerie>::New(m_c, true);
}

std::unique_ptr<TModeloSerie> TController_ModeloSerie::Buscar(int CodModeloSerie) {
    return GetDao()->AddWhere(QStringLiteral("codmodeloserie"), CodModeloSerie).Find(1).First();
}

int TController_ModeloSerie::NumeroInicioNF(int CodModeloSerie) {
    auto dao = GetDao();
    dao->Campos({QStringLiteral("codmodeloserie"), QStringLiteral("numeroinicionf")})
        .AddWhere(QStringLiteral("codmodeloserie"), CodModeloSerie)
        .Find(1);
    if (dao->Itens().empty())
        throw erros::ErroOperadorComo<std::out_of_range>("Índice fora do intervalo: modelo e série {modeloserie} não encontrados.", {{"modeloserie", CodModeloSerie}});
    return dao->Itens().front()->Numeroinicionf;
}

int TController_ModeloSerie::TomarNumeroNF(int CodModeloSerie) {
    const QVariant n = m_c.executar(QStringLiteral("select fn_tomar_numero_nf(:m)"), {{QStringLiteral("m"), CodModeloSerie}})
                           .unicoValor();
    // Has to come before toInt, which turns a null into 0 and would pass a missing series off as
    // number 0.
    if (n.isNull())
        throw erros::ErroOperadorComo<std::out_of_range>(
            "Índice fora do intervalo: modelo e série {modeloserie} não encontrados.", {{"modeloserie", CodModeloSerie}});
    return n.toInt();
}

void TController_ModeloSerie::NumerarVendaAoConfirmar(int CodVenda) {
    m_c.executarAoConfirmar(QStringLiteral("select fn_numerar_venda(:v)"), {{QStringLiteral("v"), CodVenda}});
}

// Example: the next free number is 10 and sales hold 3, 4 and 7, of which 3 and 7 were
// transmitted. `lim` is 9. Each held number opens a gap up to the next held one: 3 gives 4 to 3,
// dropped as empty; 4 gives 5 to 6; 7, the last, gives 8 to 9. Number 4 comes from `pendente`, so
// the result is 4, 5, 6, 8 and 9, less any range in nfce_inutilizacao. A series without sales
// gives an empty list, because gaps start only from held numbers.
std::vector<TNumeroSemCupom> TController_ModeloSerie::NumerosSemCupom(int CodModeloSerie) {
    // Holes come from the gaps between the numbers the sales hold (and after
    // the highest, up to the next free): the work grows with the sales, not
    // with the width of the series.
    const auto r = m_c.executar(
        QStringLiteral(
            "with u as (select distinct numeronf from venda where codmodeloserie = :m and numeronf > 0), "
            "lim as (select coalesce(numeroinicionf, 1) - 1 as ultimo from modeloserie where codmodeloserie = :m), "
            "usado as (select distinct v.numeronf from venda v join nfce f on f.codvenda = v.codvenda "
            "  where v.codmodeloserie = :m and v.numeronf > 0 and trim(f.status) in "
            "  ('Transmitida', 'Cancelada', 'Inutilizada', 'Contingência', 'Contingência Inut.')), "
            "buraco as (select generate_series(g.ini, g.fim) as numero from (select u.numeronf + 1 as ini, "
            "  coalesce(lead(u.numeronf) over (order by u.numeronf) - 1, (select ultimo from lim)) as fim from u) g "
            "  where g.fim >= g.ini), "
            "pendente as (select distinct on (v.numeronf) v.numeronf as numero, v.codvenda, "
            "  coalesce((select trim(f.status) from nfce f where f.codvenda = v.codvenda order by f.codnfce desc "
            "  limit 1), '') as status, "
            "  coalesce((select max(c.codvenda) from venda c where c.codvendaorigemcontigencia = v.codvenda), 0) "
            "  as copia from venda v where v.codmodeloserie = :m and v.numeronf > 0 "
            "  and v.numeronf not in (select numeronf from usado) order by v.numeronf, v.codvenda desc), "
            "todos as (select numero, codvenda, status, copia from pendente "
            "  union all select numero, 0, '', 0 from buraco) "
            "select numero, codvenda, status, copia from todos t where not exists (select 1 from nfce_inutilizacao i "
            "  where i.codmodeloserie = :m and t.numero between i.ninicial and i.nfinal) order by numero"),
        {{QStringLiteral("m"), CodModeloSerie}});
    // A number held by several sales gives one row, that of the highest codvenda, and gives none
    // if any of those sales has a receipt in one of the `usado` statuses.
    std::vector<TNumeroSemCupom> l;
    l.reserve(size_t(r.linhas()));
    for (int i = 0; i < r.linhas(); ++i) {
        // Columns are read by position, so this must follow the order of the final select. A gap
        // arrives as 0, "" and 0 after its number.
        TNumeroSemCupom n;
        n.Numero = r.valor(i, 0).toInt();
        n.CodVenda = r.valor(i, 1).toInt();
        n.Status = r.valor(i, 2).toString();
        n.CodVendaContingencia = r.valor(i, 3).toInt();
        l.push_back(n);
    }
    return l;
}

std::shared_ptr<orm::iqvDAO<TRespostaTEF>> TController_RespostaTEF::GetDao() {
    return orm::TqvDAO<TRespostaTEF>::New(m_c, true);
}

std::unique_ptr<TRespostaTEF> TController_RespostaTEF::Buscar(int CodRespostaTEF) {
    return GetDao()
        ->Campos({QStringLiteral("codrespostatef"), QStringLiteral("autorizacao"),
                  QStringLiteral("cnpjcredenciadora"), QStringLiteral("bandeira")})
        .AddWhere(QStringLiteral("codrespostatef"), CodRespostaTEF)
        .Find(1)
        .First();
}

erros::FraseSistema TextoEmissaoEmOutroTerminal(int CodVenda) {
    return erros::Frase("A NFC-e da venda {venda} está sendo emitida em outro terminal. Aguarde a emissão terminar e "
                        "tente de novo para ver o cupom.",
                        {{"venda", CodVenda}});
}

TSituacaoEmissaoNFCe TController_NFce::SituacaoEmissao(int CodVenda) {
    const QString st = StatusNFceVenda(CodVenda).trimmed();
    // An issued sale is answered here, without touching the lock.
    if (st == QStringLiteral("Transmitida") || st == QString::fromUtf8("Contingência"))
        return TSituacaoEmissaoNFCe::seEmitida;
    // The try form answers at once instead of waiting for the other terminal. The casts select the
    // two-integer version of the function.
    const bool livre = m_c.executar(QStringLiteral("select pg_try_advisory_lock(cast(:k as integer), cast(:v as integer))"),
                                    {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), CodVenda}})
                           .unicoValor()
                           .toBool();
    if (!livre)
        return TSituacaoEmissaoNFCe::seEmOutroTerminal;
    // The lock was taken only as a probe. Kept, it would make other terminals see this sale as
    // being issued. Session locks are counted, so if this connection already held the sale, only
    // the probe's own hold is undone.
    m_c.executar(QStringLiteral("select pg_advisory_unlock(cast(:k as integer), cast(:v as integer))"),
                 {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), CodVenda}});
    return TSituacaoEmissaoNFCe::seLivre;
}

// One object holds one sale: Reservar(7) followed by Reservar(9) leaves only 9 locked. If the lock
// is refused no error is raised and m_venda stays 0, so there is nothing to release later.
void TReservaVendaGerada::Reservar(int CodVenda) {
    Soltar();
    // a new sale: nobody else can hold it yet
    if (m_c.executar(QStringLiteral("select pg_try_advisory_lock(cast(:k as integer), cast(:v as integer))"),
                     {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), CodVenda}})
            .unicoValor()
            .toBool())
        m_venda = CodVenda;
}

void TReservaVendaGerada::Soltar() {
    // m_venda above 0 is the sign that a lock is held. It makes a second call, such as the
    // destructor's after an explicit Soltar, do nothing.
    if (m_venda <= 0)
        return;
    const int v = m_venda;
    // Cleared before the statement runs, so a failed unlock is not tried again.
    m_venda = 0;
    // The destructor comes through here, and an exception leaving a destructor would end the
    // program.
    try {
        m_c.executar(QStringLiteral("select pg_advisory_unlock(cast(:k as integer), cast(:v as integer))"),
                     {{QStringLiteral("k"), ChaveReservaNFCe}, {QStringLiteral("v"), v}});
    } catch (const std::exception&) {
        // a broken connection has already dropped the lock
    }
}

// Uses the connection, which therefore has to outlive this object.
TReservaVendaGerada::~TReservaVendaGerada() { Soltar(); }

} // namespace mesalto::domain
