/*
 * Runs the SQL behind products, sizes, CFOPs and add-on groups on the connection each controller
 * holds. Reads that need whole entities go through ler and primeiro, while narrow checks and
 * updates send their own statement with bound parameters. The facade methods work together on
 * codproduto_fachada, codtamanho and eh_fachada, which decide whether a product heads a size
 * family or is a variant in one. Only ObterCodCfop opens a transaction, because it may insert
 * after looking; the other writes are one statement each.
 */
#include "domain/controllers/catalogo.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QStringList>

#include "domain/internos/acesso.h"

#include <stdexcept>

namespace mesalto::domain {

using namespace internos;

std::unique_ptr<TProduto> TController_Produto::Buscar(int CodProduto, int) {
    return primeiro<TProduto>(m_c, QStringLiteral("where p.codproduto = :cod"), {{QStringLiteral("cod"), CodProduto}});
}

bool TController_Produto::Existe(const QString& Texto) {
    bool ok = false;
    // Spaces around the number are accepted, so " 15 " is looked up as 15. An empty text, "12a" or
    // a number too large for an int fails the conversion and never reaches the database.
    const int cod = Texto.trimmed().toInt(&ok);
    if (!ok || cod == 0)
        return false;
    return m_c.executar(QStringLiteral("select codproduto from produto where codproduto = :cod limit 1"),
                        {{QStringLiteral("cod"), cod}})
               .linhas() > 0;
}

// Codes of 0 or less are dropped. Duplicates do no harm, since the statement only tests membership
// and the result is a set.
QSet<int> TController_Produto::Existentes(const QList<int>& Codigos) {
    QSet<int> r;
    QStringList l;
    for (int c : Codigos)
        if (c > 0)
            l << QString::number(c);
    if (l.isEmpty())
        return r;
    // The list travels as one text parameter in PostgreSQL array form: 3, 0 and 7 become "{3,7}",
    // which the statement casts to int[]. The text is built from ints alone, so it needs no
    // quoting.
    const auto q = m_c.executar(QStringLiteral("select codproduto from produto where codproduto = any(cast(:c as int[]))"),
                                {{QStringLiteral("c"), QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}')}});
    for (int i = 0; i < q.linhas(); ++i)
        r.insert(q.valor(i, 0).toInt());
    return r;
}

QMap<int, TCClassTribProduto> TController_Produto::CClassTribDaVenda(int CodVenda) {
    // A product sold on two lines of the sale would come back twice without distinct. The coalesce
    // turns a missing classification into an empty text.
    const auto r = m_c.executar(QStringLiteral(
        "select distinct p.codproduto,        coalesce(p.cclasstrib_nfe, '')  as cclasstrib_nfe,        "
        "coalesce(p.cclasstrib_nfce, '') as cclasstrib_nfce from produtovenda pv inner join produto p on "
        "p.codproduto = pv.codproduto where pv.codvenda = :codvenda"),
        {{QStringLiteral("codvenda"), CodVenda}});
    QMap<int, TCClassTribProduto> m;
    for (int i = 0; i < r.linhas(); ++i)
        m.insert(r.valor(i, 0).toInt(), {r.valor(i, 1).toString().trimmed(), r.valor(i, 2).toString().trimmed()});
    return m;
}

orm::ListaEntidades<TProduto> TController_Produto::ListarVariacoesFachada(int CodProdutoFachada, int) {
    // A null inativo counts as active. PostgreSQL sorts nulls last in ascending order, so variants
    // without a size follow the sized ones.
    return ler<TProduto>(m_c,
                         QStringLiteral("where p.codproduto_fachada = :f and coalesce(p.inativo, false) = false "
                                        "order by p.codtamanho asc, p.descricao asc"),
                         {{QStringLiteral("f"), CodProdutoFachada}});
}

// Clears the size together with the link, since codtamanho places the product within its family.
// The eh_fachada flag keeps its value.
void TController_Produto::DesvincularFachada(int CodProduto, int) {
    m_c.executar(QStringLiteral("update produto set codproduto_fachada = null, codtamanho = null where codproduto = :c"),
                 {{QStringLiteral("c"), CodProduto}});
}

void TController_Produto::MarcarFachada(int CodProduto, int) {
    m_c.executar(QStringLiteral("update produto set eh_fachada = true, codtamanho = null where codproduto = :c"),
                 {{QStringLiteral("c"), CodProduto}});
}

// Link, size and flag change in one update, so a linked product is never left marked as a facade
// itself. Facade 40 with size 0 stores 40 and a NULL size.
void TController_Produto::VincularFachada(int CodProduto, int CodProdutoFachada, int CodTamanho, int) {
    // 0 is "no link": stored as NULL like every foreign key.
    m_c.executar(QStringLiteral("update produto set codproduto_fachada = :f, codtamanho = :t, eh_fachada = false "
                                "where codproduto = :c"),
                 {{QStringLiteral("f"), CodProdutoFachada > 0 ? QVariant(CodProdutoFachada) : QVariant()},
                  {QStringLiteral("t"), CodTamanho > 0 ? QVariant(CodTamanho) : QVariant()},
                  {QStringLiteral("c"), CodProduto}});
}

void TController_Produto::DesvincularVariacoesFachada(int CodProdutoFachada, int) {
    // VincularFachada stores "no link" as NULL, so a code of 0 names no family to undo.
    if (CodProdutoFachada <= 0)
        return;
    m_c.executar(QStringLiteral("update produto set codproduto_fachada = null, codtamanho = null "
                                "where codproduto_fachada = :f"),
                 {{QStringLiteral("f"), CodProdutoFachada}});
}

int TController_Produto::ContarVariacoesFachada(int CodProdutoFachada, int) {
    if (CodProdutoFachada <= 0)
        return 0;
    // Has no inativo filter, so the count can be higher than the number of rows
    // ListarVariacoesFachada gives.
    return m_c.executar(QStringLiteral("select count(*) from produto where codproduto_fachada = :f"),
                        {{QStringLiteral("f"), CodProdutoFachada}})
        .unicoValor()
        .toInt();
}

// Takes no values from the caller: the three columns get fixed ones.
void TController_Produto::GravarDadosFachada(int CodProduto, int) {
    m_c.executar(QStringLiteral("update produto set eh_fachada = false, codtamanho = null, tem_adicionais = false "
                                "where codproduto = :c"),
                 {{QStringLiteral("c"), CodProduto}});
}

// A group of 0 or less is stored as NULL, but qtdopcoes is written as given even then.
void TController_Produto::GravarGrupoOpcoes(int CodProduto, int CodGrupoOpcoes, int QtdOpcoes, int) {
    m_c.executar(QStringLiteral("update produto set codgrupoopcoes = :g, qtdopcoes = :q where codproduto = :c"),
                 {{QStringLiteral("g"), CodGrupoOpcoes > 0 ? QVariant(CodGrupoOpcoes) : QVariant()},
                  {QStringLiteral("q"), QtdOpcoes},
                  {QStringLiteral("c"), CodProduto}});
}

orm::ListaEntidades<TTamanho> TController_Tamanho::Listar(bool IncluirInativos) {
    return ler<TTamanho>(m_c, QString(IncluirInativos ? "" : "where coalesce(t.inativo, false) = false ") +
                                  QStringLiteral("order by t.posicao asc, t.codtamanho asc"));
}

std::unique_ptr<TTamanho> TController_Tamanho::Buscar(int CodTamanho) {
    return primeiro<TTamanho>(m_c, QStringLiteral("where t.codtamanho = :c"), {{QStringLiteral("c"), CodTamanho}});
}

int TController_CFOP::ObterCodCfop(const QString& Texto) {
    const QString numero = Texto.trimmed();
    const QString onde = QStringLiteral("where cast(cf.codigo as text) = :codigo");
    // Comparing as text lets the first look run before the number is checked: "abc" finds nothing
    // here and is refused below. A miss shows as an entity whose Codcfop is 0.
    auto achado = primeiro<TCfop>(m_c, onde, {{QStringLiteral("codigo"), numero}});
    if (achado->Codcfop != 0)
        return achado->Codcfop;
    bool ok = false;
    const int codigo = numero.toInt(&ok);
    if (!ok)
        throw erros::ErroOperadorComo<std::invalid_argument>("'{numero}' não é um número de CFOP válido", {{"numero", numero}});
    // Look again under a lock on that number, so two terminals insert one row.
    bd::Transacao t(m_c);
    // The upper half of the key is fixed and the lower half is the number, so 5102 and 5405 do not
    // wait for each other. The quint32 cast keeps a negative number from spreading its sign into
    // the upper half.
    m_c.bloquearConsultivoTransacao((qint64(0x43464f50) << 32) | quint32(codigo));
    // Another terminal may have inserted the row while this one waited for the lock. The result of
    // the first look can't be used any more.
    achado = primeiro<TCfop>(m_c, onde, {{QStringLiteral("codigo"), numero}});
    if (achado->Codcfop == 0) {
        achado->Codigo = codigo;
        inserir(m_c, *achado);
    }
    // The lock lasts until the transaction ends, so a waiting terminal looks again only after this
    // row is committed.
    t.confirmar();
    return achado->Codcfop;
}

bool TController_CFOP::NaoAlteraEstoque(int CodCfop) {
    if (CodCfop == 0)
        return false;
    const auto r = m_c.executar(QStringLiteral("select naoalteraestoque from cfop where codcfop = :c limit 1"),
                                {{QStringLiteral("c"), CodCfop}});
    // An unknown code is an error and not "false", so a caller can't mistake a missing CFOP for
    // one that alters stock.
    if (r.linhas() == 0)
        throw erros::ErroOperadorComo<std::out_of_range>("CFOP {cfop} não cadastrado", {{"cfop", CodCfop}});
    return r.valor(0, 0).toBool();
}

std::shared_ptr<orm::iqvDAO<TProduto>> TController_Produto::GetDao() {
    return orm::TqvDAO<TProduto>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TTamanho>> TController_Tamanho::GetDao() {
    return orm::TqvDAO<TTamanho>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TCfop>> TController_CFOP::GetDao() {
    return orm::TqvDAO<TCfop>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TProdutoGrupoAdicionais>> TController_ProdutoGrupoAdicionais::GetDao() {
    return orm::TqvDAO<TProdutoGrupoAdicionais>::New(m_c, true);
}

} // namespace mesalto::domain
