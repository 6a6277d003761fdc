/*
 * Builds what an NFC-e test runs against: a fake authority, a program folder that points at it,
 * and rows for an issuer, a till and one sale. SetUp goes in order of dependency, since the
 * address table needs the running authority and the sale refers to rows inserted before it.
 * TearDown checks what the authority counted, then releases the sale services before the base
 * class ends its own part. Those services write through the connection the tests query, so a test
 * can read their effect with valor and contar.
 */
#include "pagamento/nfce/nfce_fixture.h"

#include "domain/venda/controller_venda.h"
#include "shell/programa.h"

#include <QDir>
#include <QFile>

namespace mesalto::teste {

// Runs the real item controller on the services' own connection. Unlike the other overrides it
// adds nothing to chamadas, so a test can see it only through the rows.
void ServicosVendaTeste::ajustarItens(int codvenda) {
    domain::venda::TController_ProdutoVenda(m_c).AjustarItens(codvenda);
}

// Copies a sale into a new one that points back to it through codvendaorigemcontigencia and is
// flagged as contingency. The copy takes a fresh number from the same series instead of repeating
// numeronf. Each SELECT list pairs with its INSERT columns by position, so a column added to one
// needs the same place in the other.
int ServicosVendaTeste::duplicarVendaContingencia(int codvenda) {
    chamadas << QStringLiteral("duplicarVendaContingencia %1").arg(codvenda);
    const int nova = m_c.executar(QStringLiteral(
        "INSERT INTO venda (codcliente, codmodeloserie, numeronf, dataemisao, datasaida, horasaida, "
        "basecalculoicms, valoricms, valortotalnf, valortotalproduto, descontoitens, acrescimoitens, codcaixa, "
        "valorpis, valorcofins, cnpjcpf, nome, codvendaorigemcontigencia, vendaemcontigencia) "
        "SELECT codcliente, codmodeloserie, fn_tomar_numero_nf(codmodeloserie), dataemisao, datasaida, horasaida, "
        "basecalculoicms, "
        "valoricms, valortotalnf, valortotalproduto, descontoitens, acrescimoitens, codcaixa, valorpis, valorcofins, "
        "cnpjcpf, nome, codvenda, true FROM venda WHERE codvenda = :cv RETURNING codvenda"),
                                        {{"cv", codvenda}}).unicoValor().toInt();
    // ORDER BY sequencia inserts the copies in the item order of the original; sequencia itself is
    // not among the copied columns.
    m_c.executar(QStringLiteral(
        "INSERT INTO produtovenda (codproduto, codvenda, codcfop, quantidade, valorunitario, valortotal, "
        "cst, aliquotaicms, baseicms, valoricms, desconto, ncmvenda, unidademedidavenda, cstpisvenda, "
        "cstcofinsvenda, basepis, basecofins, aliquotapis, aliquotacofins, valorpis, valorcofins) "
        "SELECT codproduto, :nova, codcfop, quantidade, valorunitario, valortotal, cst, aliquotaicms, "
        "baseicms, valoricms, desconto, ncmvenda, unidademedidavenda, cstpisvenda, cstcofinsvenda, basepis, "
        "basecofins, aliquotapis, aliquotacofins, valorpis, valorcofins FROM produtovenda WHERE codvenda = :cv "
        "ORDER BY sequencia"),
                 {{"cv", codvenda}, {"nova", nova}});
    m_c.executar(QStringLiteral(
        "INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, codcaixa) "
        "SELECT :nova, codformapagamento, formapagamento, valorpago, troco, codcaixa FROM pgtomovimentoecf "
        "WHERE codvenda = :cv"),
                 {{"cv", codvenda}, {"nova", nova}});
    return nova;
}

void NFCeTeste::SetUp() {
    TesteComBanco::SetUp();
    sefaz = std::make_unique<AutoridadeFalsa>();
    const CadeiaTeste& cad = cadeiaTeste();
    // the installation's settings: the address table beside the program
    // (replacing the built-in one) and the CA bundle in arquivo.ini
    apontarEnderecos("SP");
    QFile ini(programa.arquivo("arquivo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[nfce]\r\ncabundle=" + QFile::encodeName(cad.ca) + "\r\n");
    ini.close();
    shell::definirPastaPrograma(programa.caminho());

    auto& c = conn();
    // The city's state is the one whose address rows were written above, and the issuer below
    // refers to this city.
    c.executar(QStringLiteral("INSERT INTO cidade (codcidade, codigomunicipio, nomecidade, uf) "
                              "VALUES (1, 3550308, 'São Paulo', 'SP')"));
    c.executar(QStringLiteral(
        "INSERT INTO emitente (codemitente, razaosocial, nomefantasia, cnpjcpf, telefone, codcidade, cep, "
        "logradouro, numero, bairro, inscricaoestadualrg) VALUES (1, 'Restaurante Teste Ltda', 'Cantina & Cia', "
        "'11.222.333/0001-81', '1133334444', 1, '01001-000', 'Rua A', '100', 'Centro', '111111111111')"));
    // The authority demands a client certificate, so the configuration carries the one from the
    // same test chain as the CA bundle, with its password.
    c.executar(QStringLiteral(
        "INSERT INTO configuracaonfce (codconfiguracao, certificadopfx, senhapfx, geralidtoken, geraltoken, "
        "webservicesambiente, webservicesaguardar, qtdemcontigencia, temposaidacontigencia, "
        "naoentraremcontingencia) VALUES (1, :pfx, :senha, '000001', 'CSC-DE-TESTE-123', 'Homologação', '0', "
        "5, 30, false)"),
                {{"pfx", cad.pfxCliente}, {"senha", QString::fromLatin1(cad.senhaCliente)}});
    // Inserted only when the table is empty, so a row that is already there is kept and not
    // duplicated; configuracao2 is treated alike.
    if (!contar(QStringLiteral("SELECT count(*) FROM configuracao")))
        c.executar(QStringLiteral("INSERT INTO configuracao (codconfiguracao, contingenciaforcada) VALUES (1, false)"));
    if (!contar(QStringLiteral("SELECT count(*) FROM configuracao2")))
        c.executar(QStringLiteral("INSERT INTO configuracao2 (codconfiguracao) VALUES (1)"));
    c.executar(QStringLiteral("INSERT INTO modeloserie (codmodeloserie, modelo, serie, numeroinicionf) "
                              "VALUES (1, '65', '1', 101)"));
    c.executar(QStringLiteral("INSERT INTO caixa (codcaixa, emcontigencia, qtdemcontigencia, codmodeloserie) "
                              "VALUES (1, false, 0, 1)"));
    c.executar(QStringLiteral("INSERT INTO cfop (codcfop, codigo, nomecfop) VALUES (1, 5102, 'Venda'), "
                              "(2, 5405, 'Venda ST')"));
    c.executar(QStringLiteral("INSERT INTO produto (codproduto, descricao, unidademedida) VALUES "
                              "(10, 'Prato executivo', 'UN'), (20, 'Refrigerante lata', 'UN')"));
    c.executar(QStringLiteral("INSERT INTO formapagamento (codformapagamento, descricao, nomepagamentonfce) VALUES "
                              "(1, 'DINHEIRO', 'Dinheiro'), (2, 'CREDITO', 'Cartão de Crédito')"));
    servicos = std::make_unique<ServicosVendaTeste>(c);
    // Last, because the sale refers to the series, till, products, CFOPs and payment forms
    // inserted above.
    venda = inserirVenda();
}

void NFCeTeste::TearDown() {
    // every call of every test carried the action of its service, and every
    // lot the authority read passed the official schema
    if (sefaz) {
        // A test that provokes refusals on purpose sets recusasEsperadas to their number; on a
        // mismatch the list of calls is printed.
        EXPECT_EQ(sefaz->recusados(), recusasEsperadas) << sefaz->chamadas().join('\n').toStdString();
        EXPECT_EQ(sefaz->foraDoEsquema(), 0);
    }
    shell::definirPastaPrograma(QString());
    // The services were built on the test's connection, so they go before the base class's
    // TearDown.
    servicos.reset();
    sefaz.reset();
    TesteComBanco::TearDown();
}

// Can be called again in a test to change state: Truncate drops the former table. It returns void
// because ASSERT_TRUE requires that, and the file is flushed and closed when t leaves scope.
void NFCeTeste::apontarEnderecos(const QString& uf) {
    QFile t(programa.arquivo("enderecos-nfce.tsv"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
    t.write(sefaz->tabelaEnderecos(uf));
}

QString NFCeTeste::valor(const QString& sql, const bd::Parametros& p) {
    const auto r = conn().executar(sql, p);
    return r.linhas() ? r.valor(0, 0).toString() : QString();
}

// Goes through text, so NULL, no row and text that is not a number all give 0; SetUp relies on 0
// to mean an empty table.
int NFCeTeste::contar(const QString& sql, const bd::Parametros& p) { return valor(sql, p).toInt(); }

int NFCeTeste::numeroDaVenda(int v) {
    return contar(QStringLiteral("SELECT numeronf FROM venda WHERE codvenda = :v"), {{"v", v}});
}

// A placeholder can stand for a value but not for a column, so the name is put into the text and
// only the value is bound. With no WHERE, the update reaches every row.
void NFCeTeste::configurar(const QString& coluna, const QVariant& v) {
    // column names come from the tests themselves
    conn().executar(QStringLiteral("UPDATE configuracaonfce SET %1 = :v").arg(coluna), {{"v", v}});
}

int NFCeTeste::inserirVenda() {
    auto& c = conn();
    // the series' next number, as a sale is numbered
    const int v = c.executar(QStringLiteral(
        "INSERT INTO venda (codmodeloserie, numeronf, dataemisao, datasaida, horasaida, basecalculoicms, "
        "valoricms, valortotalnf, valortotalproduto, descontoitens, acrescimoitens, codcaixa, valorpis, "
        "valorcofins, cnpjcpf, nome) VALUES (1, fn_tomar_numero_nf(1), current_date, current_date, '12:30', 54, "
        "9.72, 63, 70, 0, 0, 1, 0.35, 1.62, '529.982.247-25', 'Consumidor Final') RETURNING codvenda"))
                             .unicoValor().toInt();
    // The first item is 2 x 30 = 60 less 6, a base of 54: ICMS at 18% is 9.72, PIS at 0.65% is
    // 0.35 and COFINS at 3% is 1.62. The second is 10 less 1 and carries no tax values. Together
    // they give the header's 70 of products and 63 of total, so a change here must be made there
    // too.
    c.executar(QStringLiteral(
        "INSERT INTO produtovenda (codproduto, codvenda, codcfop, quantidade, valorunitario, valortotal, "
        "cst, aliquotaicms, baseicms, valoricms, desconto, ncmvenda, unidademedidavenda, cstpisvenda, cstcofinsvenda, "
        "basepis, basecofins, aliquotapis, aliquotacofins, valorpis, valorcofins) VALUES "
        "(10, :v, 1, 2, 30, 60, '000', 18, 54, 9.72, 6, '21069090', 'UN', '01', '01', 54, 54, 0.65, 3, 0.35, 1.62), "
        "(20, :v, 2, 1, 10, 10, '060', 0, 0, 0, 1, '22021000', 'UN', '04', '04', 0, 0, 0, 0, 0, 0)"),
                 {{"v", v}});
    // Payments less change must equal the sale's total, or the authority refuses the document: 50
    // + 20 - 7 = 63.
    c.executar(QStringLiteral(
        "INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, codcaixa) "
        "VALUES (:v, 1, 'DINHEIRO', 50, 7, 1), (:v, 2, 'CREDITO', 20, 0, 1)"),
                 {{"v", v}});
    return v;
}

// Uses opcoes as it stands at the call, so a test sets its options first; servicos must already
// exist.
std::unique_ptr<nfce::TqvNFe> NFCeTeste::novoNFe() {
    return std::make_unique<nfce::TqvNFe>(conn(), *servicos, opcoes);
}

} // namespace mesalto::teste
