/*
 * Answers the classic table screens with statements run directly on the connection, each result
 * copied into plain values or structs, so nothing stays open between calls. Creating tables is the
 * one write; it runs in a transaction behind an advisory lock, and its failures reach the operator
 * as a readable message. One instance serves the process: CriarDMMesa builds it, DMMesa finds it
 * and LiberarDMMesa drops it, and the connection it refers to must outlive it.
 */
#include "mesa/dm_mesa.h"
#include "plataforma/erros/erro_operador.h"

#include "mesa/dm_restaurante_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/resultado.h"

#include <memory>
#include <stdexcept>

namespace mesalto::mesa {

namespace {

// Serialises table creation across terminals: the mesa table has no unique
// name, so two "where not exists" inserts could both add table 5.
constexpr qint64 ChaveCriarMesas = 0x4d45534143524941LL;

// Written for the alias p. A null inativo or exibirtablet drops the product, while a null tipo
// passes through the coalesce. The accent in the text is why both users convert it with fromUtf8;
// read as Latin-1 the surcharge type would no longer match.
const char* const FiltroLancavel =
    "p.inativo = false and coalesce(p.tipo, '') <> 'Acréscimo' and p.exibirtablet is true";

std::unique_ptr<TDMMesa> g_dm;

} // namespace

QString TDMMesa::StatusMesa(int ACodMesa) {
    const auto r = FConexao.executar(QStringLiteral("select m.codmesa, m.nome, m.status from mesa m "
                                                    "where m.codmesa = :codmesa"),
                                     {{QStringLiteral("codmesa"), ACodMesa}});
    return r.linhas() ? r.valor(0, QStringLiteral("status")).toString() : QString();
}

// A closed or unknown order gives 0, the same answer as an open order without valid items.
int TDMMesa::QtdItensValidos(int ACodPedido) {
    return FConexao
        .executar(QStringLiteral("select count(pp.*) as qtditem from pedido p inner join produtopedido pp "
                                 "on pp.codpedido = p.codpedido where p.codpedido = :codpedido "
                                 "and p.fechado = false and pp.situacao = 'Válido'"),
                  {{QStringLiteral("codpedido"), ACodPedido}})
        .unicoValor()
        .toInt();
}

// Counts rows whatever their names, so the result need not be the highest table number.
int TDMMesa::QuantidadeMesas() {
    return FConexao.executar(QStringLiteral("select count(*) as qtd from mesa")).unicoValor().toInt();
}

// Only gaps are filled: with tables 1, 2 and 4 present and AQtd 5, tables 3 and 5 are added. Names
// are compared as text, so a table called '05' does not stand for '5', and tables beyond AQtd are
// left as they are.
void TDMMesa::CriarMesas(int AQtd) {
    if (AQtd <= 0)
        return;
    try {
        // The sorted subquery is kept apart so codes follow the names.
        bd::Transacao t(FConexao);
        // Must come before the insert and in the same transaction: a second terminal waits here
        // until the first has finished, and its own "not exists" test then sees the tables just
        // added.
        FConexao.bloquearConsultivoTransacao(ChaveCriarMesas);
        FConexao.executar(
            QStringLiteral("insert into mesa (nome, status, nomecliente, fecharmesa, telefonecliente, nomecliente2) "
                           "select cast(s.g as varchar(10)), 'LIVRE', '', false, '', '' "
                           "from (select g from generate_series(1, cast(:qtd as integer)) g "
                           "where not exists (select 1 from mesa m where m.nome = cast(g as varchar(10))) "
                           "order by g) s"),
            {{QStringLiteral("qtd"), AQtd}});
        t.confirmar();
    } catch (const std::exception& e) {
        // the cause's sentence of the system; the original stays in the log
        throw erros::ErroOperador("Não foi possível criar as mesas.\r\n{motivo}", {{"motivo", erros::TextoErroOperador(e)}});
    }
}

// ACodigo above 0 replaces the description test by the code test, but the alternative code, when
// asked for, is still compared with ATexto. The two tests stand in one pair of parentheses so that
// the launchable filter applies to both. The distinct on keeps a product with several barcodes to
// one row, and a product without any shows its own code instead.
QVector<TProdutoLocalizado> TDMMesa::LocalizarProduto(int ACodigo, const QString& ATexto, bool ACodAlternativo) {
    const auto r = FConexao.executar(
        QStringLiteral("select cast(rpad(cast(p.codproduto as varchar), 9) || ' - ' || rpad(coalesce(p.descricao, ''), 51) "
                       "|| '  -  ' || texto_moeda_br(p.preco) as varchar(100)) as descpreco, "
                       "p.codproduto, p.descricao, p.codalternativoa, "
                       "case when length(cb.codigobarra) > 0 then cb.codigobarra "
                       "else cast(p.codproduto as varchar(14)) end as codigobarra "
                       "from produto p left join (select distinct on (codproduto) codproduto, codigobarra "
                       "from codigobarra) cb on cb.codproduto = p.codproduto "
                       "where (case when cast(:codigo as integer) > 0 then p.codproduto = cast(:codigo as integer) "
                       "else upper(remove_acento(coalesce(p.descricao, ''))) like upper(remove_acento(cast(:p1 as text))) end "
                       "or case when :codalternativoa = 'sim' then p.codalternativoa ilike :p1 end) and %1 "
                       "order by p.descricao asc")
            .arg(QString::fromUtf8(FiltroLancavel)),
        {{QStringLiteral("codigo"), ACodigo},
         {QStringLiteral("p1"), PadraoLike(ATexto)},
         {QStringLiteral("codalternativoa"), ACodAlternativo ? QStringLiteral("sim") : QStringLiteral("nao")}});
    QVector<TProdutoLocalizado> lista;
    lista.reserve(r.linhas());
    // The struct wants the code first and the display text second, while the query returns them
    // the other way round; hence index 1 before 0.
    for (int i = 0; i < r.linhas(); ++i)
        lista.push_back({r.valor(i, 1).toInt(), r.valor(i, 0).toString(), r.valor(i, 2).toString(),
                         r.valor(i, 3).toString(), r.valor(i, 4).toString()});
    return lista;
}

// A product with three barcodes comes three times, one without any comes once with an empty
// CodigoBarra. The rows have no guaranteed order.
QVector<TProdutoListado> TDMMesa::ListaProduto() {
    const auto r = FConexao.executar(
        QStringLiteral("select p.codproduto, p.descricao, p.unidademedida, p.quantidade, p.comissao, p.preco, "
                       "cb.codigobarra, p.tipo, p.inativo, u.vendafracionada, p.solicitarprecovendapdv, "
                       "p.registraritenscompostoindividualmente, p.precorevenda, p.codalternativoa "
                       "from produto p left join codigobarra cb on cb.codproduto = p.codproduto "
                       "left join unidademedida u on u.nomenclatura = p.unidademedida where %1")
            .arg(QString::fromUtf8(FiltroLancavel)));
    QVector<TProdutoListado> lista;
    lista.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        TProdutoListado p;
        p.CodProduto = r.valor(i, 0).toInt();
        p.Descricao = r.valor(i, 1).toString();
        p.UnidadeMedida = r.valor(i, 2).toString();
        p.Quantidade = r.valor(i, 3).toDouble();
        p.Comissao = r.valor(i, 4).toDouble();
        p.Preco = r.valor(i, 5).toDouble();
        p.CodigoBarra = r.valor(i, 6).toString();
        p.Tipo = r.valor(i, 7).toString();
        p.Inativo = r.valor(i, 8).toBool();
        p.VendaFracionada = r.valor(i, 9).toBool();
        p.SolicitarPreco = r.valor(i, 10).toBool();
        p.ItensCompostosIndividuais = r.valor(i, 11).toBool();
        p.PrecoRevenda = r.valor(i, 12).toDouble();
        p.CodAlternativoA = r.valor(i, 13).toString();
        lista.push_back(std::move(p));
    }
    return lista;
}

// While an instance exists the connection passed is ignored; to move to another one, LiberarDMMesa
// has to be called first, and references obtained earlier are then no longer valid.
TDMMesa& CriarDMMesa(bd::Conexao& AConexao) {
    if (!g_dm)
        g_dm = std::make_unique<TDMMesa>(AConexao);
    return *g_dm;
}

TDMMesa* DMMesa() { return g_dm.get(); }

void LiberarDMMesa() { g_dm.reset(); }

} // namespace mesalto::mesa
