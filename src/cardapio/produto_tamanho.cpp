/*
 * Checks what the user typed for a new sized product, then creates the product by copying the row
 * of its facade inside one transaction. ValidarProdutoTamanho turns the price text into a number
 * and gives the line to show. CriarProdutoDoTamanho takes data that is already filled in and does
 * not run that check itself. The copied column list is read from the database, so a column of
 * produto named in neither override table is carried over from the facade unchanged.
 */
#include "cardapio/produto_tamanho.h"

#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"

#include <QLocale>
#include <QMap>
#include <stdexcept>

namespace mesalto::cardapio {

// Two is a minimum width and not a limit: 7 gives "07" and 123 stays "123".
QString RotuloCodigoTamanho(int cod)
{
    return cod > 0 ? QStringLiteral("cad. #%1").arg(cod, 2, 10, QLatin1Char('0')) : QString();
}

// Both parts are trimmed, so "Pizza " with " Grande " gives "Pizza Grande", and a blank size
// leaves no trailing space.
QString DescricaoComTamanho(const QString& base, const QString& tamanho)
{
    const QString t = tamanho.trimmed();
    return t.isEmpty() ? base.trimmed() : base.trimmed() + QLatin1Char(' ') + t;
}

// Stops at the first failure, in the order description, group, size, price, so Texto holds one
// message at a time. Preco is filled only on success and stays 0 in a failed result.
ValidacaoProdutoTamanho ValidarProdutoTamanho(const QString& descricao, bool grupoEscolhido, bool tamanhoEscolhido,
                                              const QString& preco)
{
    ValidacaoProdutoTamanho v;
    // The text for a valid form; falha overwrites it.
    v.Texto = QStringLiteral("O produto herda os dados fiscais da fachada");
    auto falha = [&](const char* t) {
        v.Ok = false;
        v.Texto = QString::fromUtf8(t);
        return v;
    };
    if (descricao.trimmed().isEmpty())
        return falha("Informe a descrição do produto");
    if (!grupoEscolhido)
        return falha("Escolha o grupo");
    if (!tamanhoEscolhido)
        return falha("Escolha o tamanho");
    QString texto = preco.trimmed();
    if (texto.isEmpty())
        return falha("Informe o preço de venda");
    // The Brazilian locale reads the comma as the decimal mark, so "12.50" must become "12,50"
    // before the conversion. A price with both marks fails: "1.234,50" turns into "1,234,50",
    // which is not a number.
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
    if (!ok)
        return falha("Preço inválido");
    if (valor <= 0)
        return falha("O preço precisa ser maior que zero");
    v.Preco = valor;
    return v;
}

namespace {

// Columns emptied, zeroed or reset on the copy; "null" only where allowed.
const std::pair<const char*, const char*> kReiniciados[] = {
    {"codigobarra", "null"}, {"codalternativoa", "null"}, {"codalternativob", "null"}, {"codalternativoc", "null"},
    {"codigooriginal", "null"}, {"quantidade", "0"}, {"qtdeestoque1", "0"}, {"qtdeestoque2", "0"},
    {"qtdeestoque3", "0"}, {"qtdeestoque4", "0"}, {"qtdeestoque5", "0"}, {"qtdeestoque6", "0"},
    {"qtdtotaleestoquedetalhado", "0"}, {"quantidadeestoquesecundario", "0"}, {"quantidadecontagem", "0"},
    {"quantidadedefeito", "0"}, {"quantidadefarmaciapopular", "0"}, {"quantidadeimpressa", "0"},
    {"ultimacompra", "null"}, {"ultimavenda", "null"}, {"penultimavenda", "null"}, {"numeroultimacompra", "0"},
    {"numultimacompra", "0"}, {"qtdeultimacompra", "0"}, {"qtdultimacompra", "0"}, {"exportado", "false"},
};

} // namespace

int ProductCopier::CriarProdutoDoTamanho(int codFachada, const TDadosProdutoTamanho& d)
{
    try {
        // An exception destroys t during unwinding, before the catch body runs, so the message box
        // does not wait with the transaction still open.
        bd::Transacao t(m_c);
        // The key comes from the sequence: max + 1 collides across workstations.
        const int novo = m_c.executar(QStringLiteral("select nextval(pg_get_serial_sequence('produto', 'codproduto'))"))
                             .unicoValor()
                             .toInt();
        if (novo <= 0)
            throw erros::ErroOperador("Não foi possível gerar o código do produto.");

        // Columns whose value comes from the caller, keyed by lower-case name to match nome below.
        // The casts give PostgreSQL a type for placeholders standing alone in a select list, which
        // matters most when codtamanho is bound as null.
        const QMap<QString, QString> proprios{
            {QStringLiteral("codproduto"), QStringLiteral("cast(:novo as integer)")},
            {QStringLiteral("descricao"), QStringLiteral("cast(:descricao as text)")},
            {QStringLiteral("codgrupo"), QStringLiteral("cast(:codgrupo as integer)")},
            {QStringLiteral("preco"), QStringLiteral("cast(:preco as double precision)")},
            {QStringLiteral("codtamanho"), QStringLiteral("cast(:codtamanho as integer)")},
            {QStringLiteral("codproduto_fachada"), QStringLiteral("cast(:fachada as integer)")},
            {QStringLiteral("eh_fachada"), QStringLiteral("false")},
        };
        const auto cols = m_c.executar(QStringLiteral(
            "select column_name::text, quote_ident(column_name::text), is_nullable::text from information_schema.columns "
            "where table_schema = current_schema() and table_name = 'produto' order by ordinal_position"));
        QStringList lista, valores;
        for (int i = 0; i < cols.linhas(); ++i) {
            // The lower-case name is for the lookups; the quoted one goes into the SQL text.
            const QString nome = cols.valor(i, 0).toString().toLower();
            const QString citado = cols.valor(i, 1).toString();
            const bool anulavel = cols.valor(i, 2).toString().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
            // The default is to copy the facade's value.
            QString valor = QStringLiteral("p.") + citado;
            if (proprios.contains(nome)) {
                valor = proprios.value(nome);
            } else {
                // A "null" reset is skipped on a column that forbids nulls, which then keeps the
                // facade's value; "0" and "false" apply either way. So codigobarra becomes null if
                // nullable, else it is copied.
                for (const auto& [coluna, reinicio] : kReiniciados)
                    if (nome == QLatin1String(coluna) && (QLatin1String(reinicio) != QLatin1String("null") || anulavel))
                        valor = QString::fromLatin1(reinicio);
            }
            lista << citado;
            valores << valor;
        }
        // Names and expressions are appended in step, so the two lists match by position.
        // codFachada is bound twice: as the row to copy and as the new product's link to it. A
        // size code of 0 or less is bound as null.
        const qlonglong n =
            m_c.executar(QStringLiteral("insert into produto (%1) select %2 from produto p where p.codproduto = :o")
                             .arg(lista.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                         {{QStringLiteral("novo"), novo},
                          {QStringLiteral("descricao"), d.Descricao},
                          {QStringLiteral("codgrupo"), d.CodGrupo},
                          {QStringLiteral("preco"), d.Preco},
                          {QStringLiteral("codtamanho"), d.CodTamanho > 0 ? QVariant(d.CodTamanho) : QVariant()},
                          {QStringLiteral("fachada"), codFachada},
                          {QStringLiteral("o"), codFachada}})
                .linhasAfetadas();
        // The insert takes its row from a select, so a deleted facade raises no SQL error and
        // simply inserts 0 rows. Throwing here skips confirmar.
        if (n != 1)
            throw erros::ErroOperador("O produto da fachada não existe mais.");
        t.confirmar();
        return novo;
    } catch (const std::exception& e) {
        shell::ExibirMensagem(QStringLiteral("Não foi possível criar o produto:\n") +
                              erros::RegistrarErroOperador(e, QStringLiteral("ProductCopier.CriarProdutoDoTamanho")));
        return 0;
    }
}

} // namespace mesalto::cardapio
