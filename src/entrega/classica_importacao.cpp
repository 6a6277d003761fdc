/*
 * Copies the items of another order of the same customer into the order FCodEntrega. Abrir loads
 * the customer's other orders, newest first, and opens the items of the first one; AbrirItens
 * switches to another. Importar copies whatever qListaItens holds at that moment, so the source is
 * the order last opened. Stock is checked for all products before the first insert, so a refusal
 * leaves the target order unchanged.
 */
#include "entrega/classica_importacao.h"

#include "domain/estoque/estoque.h"
#include "entrega/internos.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/currency.h"

#include <QMap>
#include <QStringList>
#include <QVector>

namespace mesalto::entrega {

TImportacaoEntregaClassica::TImportacaoEntregaClassica(bd::Conexao& c, int CodEntrega)
    : QListaEntregas(c), qListaItens(c), FConexao(c), FCodEntrega(CodEntrega) {
    // An order without a customer gets an empty list, since comparing codcliente with null matches
    // no row.
    QListaEntregas.SetSQL(QStringLiteral(
        "select e.codcliente, c.razaosocialnome, e.codentrega, e.datahorasolicitacao, e.taxatotalgeral, e.tipo "
        "from entrega e left join cliente c on c.codcliente = e.codcliente "
        "where e.codcliente = (select codcliente from entrega where codentrega = :codentrega) "
        "and e.codentrega <> :codentrega order by e.datahorasolicitacao desc nulls last, e.codentrega desc"));
    // Cancelled rows stay behind: they were never sold.
    qListaItens.SetSQL(QStringLiteral(
        "select pe.codproduto, pe.quantidade, p.descricao, pe.observacoes, p.preco as preco_atual "
        "from produtoentrega pe join produto p on p.codproduto = pe.codproduto "
        "where pe.codentrega = :codentrega and not coalesce(pe.cancelado, false) order by pe.sequencia"));
}

void TImportacaoEntregaClassica::Abrir() {
    const auto r = FConexao.executar(
        QStringLiteral("select coalesce(c.razaosocialnome, '') from entrega e left join cliente c on c.codcliente = e.codcliente "
                       "where e.codentrega = :e"),
        {{QStringLiteral("e"), FCodEntrega}});
    // Empty both when the order is not found and when it has no customer.
    FNomeCliente = r.linhas() ? r.valor(0, 0).toString() : QString();
    QListaEntregas.Close();
    QListaEntregas.ParamByName(QStringLiteral("codentrega"), FCodEntrega);
    QListaEntregas.Open();
    QListaEntregas.FieldByName(QStringLiteral("taxatotalgeral")).SetCurrency(true);
    QListaEntregas.FieldByName(QStringLiteral("datahorasolicitacao")).SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    QListaEntregas.First();
    // With no other order to offer, code 0 is opened, so items from an earlier load do not stay on
    // screen.
    AbrirItens(QListaEntregas.IsEmpty() ? 0 : int(QListaEntregas.FieldByName(QStringLiteral("codentrega")).AsInteger()));
}

void TImportacaoEntregaClassica::AbrirItens(int CodOrigem) {
    qListaItens.Close();
    qListaItens.ParamByName(QStringLiteral("codentrega"), CodOrigem);
    qListaItens.Open();
    qListaItens.FieldByName(QStringLiteral("preco_atual")).SetCurrency(true);
    qListaItens.First();
}

bool TImportacaoEntregaClassica::Importar(QString& Recusa) {
    Recusa.clear();
    if (!TemItens()) {
        Recusa = QStringLiteral("Impossível Importar Entrega/Balcão Sem Itens");
        return false;
    }
    struct Linha {
        int prod;
        double qtd;
        Currency preco;
        QString obs, descricao;
    };
    // The rows are read into memory first; the checks and inserts below no longer depend on the
    // dataset's cursor.
    QVector<Linha> linhas;
    QMap<int, double> porProduto;
    QMap<int, QString> nomes;
    auto f = [this](const char* n) -> dados::Campo& { return qListaItens.FieldByName(QLatin1String(n)); };
    for (qListaItens.First(); !qListaItens.Eof(); qListaItens.Next()) {
        linhas.append({int(f("codproduto").AsInteger()), f("quantidade").AsFloat(), f("preco_atual").AsCurrency(),
                       f("observacoes").AsString(), f("descricao").AsString()});
        // Summed per product because lines can repeat one: with 4 in stock, lines of 2 and 3 would
        // each pass alone, but together they ask for 5.
        porProduto[linhas.last().prod] += linhas.last().qtd;
        nomes[linhas.last().prod] = linhas.last().descricao;
    }
    // The loop ends past the last row; this puts the cursor back on the first.
    qListaItens.First();
    auto& c = FConexao;
    bd::Transacao t(c);
    // Runs inside the transaction and ahead of the stock check and the inserts, so a closed order
    // is refused before anything is written.
    if (!internos::travarEntregaEmAberto(c, FCodEntrega)) {
        Recusa = internos::TextoEntregaEncerrada();
        return false;
    }
    auto saida = domain::CriarEstoque(c)->Saida();
    QStringList semEstoque;
    // Does not stop at the first shortage, so the refusal names each product that falls short.
    for (auto it = porProduto.cbegin(); it != porProduto.cend(); ++it)
        if (!saida->VerificarQuantidade(domain::tmEntrega, it.key(), it.value()))
            semEstoque << nomes.value(it.key());
    if (!semEstoque.isEmpty()) {
        Recusa = QStringLiteral("Sem estoque: ") + semEstoque.join(QStringLiteral(", ")) +
                 QStringLiteral(". Nada foi importado.");
        return false;
    }
    for (const auto& l : linhas) {
        // The price is the product's present one, not what the source order charged, so the total
        // is computed anew: 2.5 × 1.25 = 3.125 becomes 3.13.
        const Currency total = TotalDaLinha(l.qtd, l.preco, TRegraCentavos::AfastandoZero);
        const int seq = c.executar(QStringLiteral("insert into produtoentrega (codproduto, quantidade, valorunitario, "
                                                  "observacoes, codentrega, valortotal, impressao, datahorainsercao) "
                                                  "values (:p, :q, :u, :o, :e, :t, 'R', now()) returning sequencia"),
                                   {{QStringLiteral("p"), l.prod},
                                    {QStringLiteral("q"), l.qtd},
                                    {QStringLiteral("u"), QVariant::fromValue(l.preco)},
                                    {QStringLiteral("o"), l.obs},
                                    {QStringLiteral("e"), FCodEntrega},
                                    {QStringLiteral("t"), QVariant::fromValue(total)}})
                            .unicoValor()
                            .toInt();
        // Needs the sequencia returned by the insert, so the row has to exist before its stock is
        // taken out.
        saida->BaixaItem(domain::tmEntrega, seq);
    }
    // Confirmed only after the last item; an exception in the loop leaves before this point, so no
    // partial import is committed.
    t.confirmar();
    return true;
}

} // namespace mesalto::entrega
