/*
 * Backs the choice of a delivery's courier, both for the picker with its count of orders on the
 * road and for the plain list of the older dialog. Mostrar reads the order's courier into
 * FCodAtual and Carregar binds that value, so Mostrar has to run first for the current courier to
 * be marked and sorted to the top. Writes go through TController_Entrega and raise FAlterou, which
 * is never lowered again.
 */
#include "entrega/classica_entregador.h"

#include "entrega/controller_entrega.h"
#include "mesa/dm_restaurante_v2.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::entrega {

namespace {

// A courier with no dispatched open order has no row in the grouped subquery; the left join keeps
// him and coalesce turns the null into 0. A null entregador flag leaves an employee out, while a
// null inativo flag leaves him in.
const char* const SqlEntregadores =
    "select f.codfuncionario, left(f.nome, 60) as nome, coalesce(r.emrota, 0) as emrota, "
    "case when coalesce(r.emrota, 0) = 0 then 'sem entrega em rota' "
    "when r.emrota = 1 then '1 entrega em rota agora' "
    "else r.emrota::text || ' entregas em rota agora' end as subtexto, "
    "case when f.codfuncionario = cast(:codatual as integer) then 'ATUAL' else '' end as selo "
    "from funcionario f "
    "left join (select codfuncionarioentrega, count(*) as emrota from entrega "
    "where status = 'Aberta' and etapa = 'DESPACHADO' group by codfuncionarioentrega) r "
    "on r.codfuncionarioentrega = f.codfuncionario "
    "where coalesce(f.entregador, false) and not coalesce(f.inativo, false) "
    "and upper(coalesce(f.nome, '')) like cast(:busca as text) "
    "order by case when f.codfuncionario = cast(:codatual as integer) then 0 else 1 end, f.nome, f.codfuncionario";

} // namespace

TRegrasEntregadorV2::TRegrasEntregadorV2(bd::Conexao& c, int CodEntrega)
    : QEntregadores(c), FConexao(c), FCodEntrega(CodEntrega) {
    QEntregadores.SetSQL(QString::fromLatin1(SqlEntregadores));
    FTextoVazio = QStringLiteral("Nenhum entregador cadastrado");
}

void TRegrasEntregadorV2::Mostrar() {
    // Reset first, so an order that is not found or has no courier does not keep the code of an
    // earlier call.
    FCodAtual = 0;
    if (FCodEntrega <= 0)
        return;
    TController_Entrega ctl(FConexao);
    if (auto e = ctl.Get(FCodEntrega))
        FCodAtual = e->CodFuncionarioEntrega.GetValueOrDefault(0);
}

void TRegrasEntregadorV2::Carregar(const QString& Busca) {
    // Upper case because the query compares with upper(nome).
    const QString b = Busca.trimmed().toUpper();
    QEntregadores.Close();
    // Typed % and _ are letters here, not wildcards.
    QEntregadores.ParamByName(QStringLiteral("busca"), mesa::PadraoLike(b));
    QEntregadores.ParamByName(QStringLiteral("codatual"), FCodAtual);
    QEntregadores.Open();
    QEntregadores.First();
    FTextoVazio = b.isEmpty() ? QStringLiteral("Nenhum entregador cadastrado")
                              : QStringLiteral("Nenhum entregador com esse nome");
}

bool TRegrasEntregadorV2::Escolher(int CodFuncionario, QString& Aviso) {
    if (CodFuncionario <= 0) {
        Aviso = QStringLiteral("Escolha um entregador na lista.");
        return false;
    }
    TController_Entrega(FConexao).DefinirEntregador(FCodEntrega, CodFuncionario);
    // Reached only once the write has returned, so an exception leaves the flag as it was.
    FAlterou = true;
    return true;
}

void TRegrasEntregadorV2::RetirarEntregador() {
    TController_Entrega(FConexao).RemoverEntregador(FCodEntrega);
    FAlterou = true;
}

QList<QPair<int, QString>> ListarEntregadoresLegado(bd::Conexao& c) {
    QList<QPair<int, QString>> r;
    const auto q = c.executar(QStringLiteral(
        "select codfuncionario, nome from funcionario where coalesce(entregador, false) "
        "and not coalesce(inativo, false) order by nome, codfuncionario"));
    for (int i = 0; i < q.linhas(); ++i)
        r.append({q.valor(i, 0).toInt(), q.valor(i, 1).toString()});
    return r;
}

int CodigoEntregadorEscolhido(const QString& Chave) {
    bool ok = false;
    const int v = Chave.trimmed().toInt(&ok);
    // " 12 " gives 12; "12a", an empty key and "-3" all give 0.
    return ok && v > 0 ? v : 0;
}

} // namespace mesalto::entrega
