/*
 * Translates between the texts of the account form's combos and their stored codes, reads accounts
 * and bank accounts as code and text pairs, and recomputes bank balances in SQL. The order of the
 * two item lists is part of the mapping, because the conversion functions work with positions in
 * them. Nothing is cached between calls except those fixed lists.
 */
#include "cadastro_financeiro/plano_contas.h"

#include "plataforma/bd/resultado.h"

namespace mesalto::cadastro_financeiro {

const QStringList& ItensTipoPlanoConta() {
    static const QStringList i{QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Ambos")};
    return i;
}

// The text must match an item exactly: "Saída" gives "S", while "saída" gives an empty string.
QString TipoDoItem(const QString& item) {
    return ItensTipoPlanoConta().contains(item) ? item.left(1) : QString();
}

// The returned positions must follow the order of ItensTipoPlanoConta: " s " is trimmed and raised
// to "S", giving 1, which is "Saída".
int ItemDoTipo(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == u"E") return 0;
    if (t == u"S") return 1;
    if (t == u"A") return 2;
    return -1;
}

const QStringList& NaturezasConta() {
    static const QStringList n{QStringLiteral("Contas de ativo"),     QStringLiteral("Contas de passivo"),
                               QStringLiteral("Patrimônio líquido"),  QStringLiteral("Contas de resultado"),
                               QStringLiteral("Contas de compensação"), QStringLiteral("Outras")};
    return n;
}

// The code is the position plus one: "Patrimônio líquido" is at index 2 and gives 3. Reordering
// the list would change what stored numbers mean.
std::optional<int> CodigoNatureza(const QString& natureza) {
    const int i = NaturezasConta().indexOf(natureza);
    if (i < 0) return std::nullopt;
    return i + 1;
}

QString NaturezaDoCodigo(int codigo) {
    return codigo >= 1 && codigo <= NaturezasConta().size() ? NaturezasConta()[codigo - 1] : QString();
}

namespace {

// Expects the key in column 0 and the text in column 1, so each query passed in must select them
// in that order.
std::vector<ItemLista> lista(const bd::Resultado& r) {
    std::vector<ItemLista> v;
    for (int l = 0; l < r.linhas(); ++l) v.push_back({r.valor(l, 0).toInt(), r.valor(l, 1).toString()});
    return v;
}

} // namespace

// For Entrada or Saida, the constant row would come back once per account; distinct reduces it to
// one. Accounts of type 'A' are listed only under Todas, since the filter compares tipo with 'E'
// or 'S'.
std::vector<ItemLista> ListaPlanoContas(bd::Conexao& c, ListaContas tipo) {
    if (tipo == ListaContas::Todas)
        return lista(c.executar(QStringLiteral("select codplanoconta, coalesce(descicao, '') from planoconta "
                                               "order by descicao, codplanoconta")));
    // the blank row comes from the table itself: none when it is empty
    return lista(c.executar(QStringLiteral("select codplanoconta, descicao from ("
                                           "select distinct 0 as codplanoconta, cast('' as varchar(41)) as descicao "
                                           "from planoconta union all "
                                           "select codplanoconta, coalesce(descicao, '') from planoconta where tipo = :t"
                                           ") x order by descicao, codplanoconta"),
                            {{QStringLiteral("t"), tipo == ListaContas::Entrada ? QStringLiteral("E")
                                                                                : QStringLiteral("S")}}));
}

std::vector<ItemLista> ListaBancoConta(bd::Conexao& c, std::optional<int> codbanco) {
    if (!codbanco)
        return lista(c.executar(QStringLiteral("select codconta, coalesce(numeroconta, '') from contabanco "
                                               "order by numeroconta, codconta")));
    return lista(c.executar(QStringLiteral("select codconta, coalesce(numeroconta, '') from contabanco "
                                           "where codbanco = :b order by numeroconta, codconta"),
                            {{QStringLiteral("b"), *codbanco}}));
}

// Example: an 'E' row of 100, an 'S' row of 30 and an 'A' row of 20 with tipoambos 'S' give 50.
// The balance is rebuilt rather than adjusted, so repeating the call on the same rows gives the
// same result.
void AtualizaSaldoBanco_Conta(bd::Conexao& c) {
    c.executar(QStringLiteral(
        "update contabanco cb set saldatual = coalesce(("
        "select sum(case when p.tipo = 'S' then -l.valor "
        "                when p.tipo = 'E' then l.valor "
        "                when p.tipo = 'A' and l.tipoambos = 'S' then -l.valor "
        "                when p.tipo = 'A' then l.valor else 0 end) "
        "from livrocaixa l join planoconta p on p.codplanoconta = l.codplanoconta "
        "where p.codcontabanco = cb.codconta and p.codbanco is not null), 0)"));
}

} // namespace mesalto::cadastro_financeiro
