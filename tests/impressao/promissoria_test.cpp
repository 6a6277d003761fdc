/*
 * Follows the promissory note of a sale on credit from the queries, through the question put to
 * the user, to the paper that reaches a CUPS queue. A note exists when an order or a delivery has
 * receivables tied to a partial payment. The printer comes from the register and, when none is set
 * there, from the caller. Mesalto asks before printing, and one setting replaces the note with the
 * table's bill. Tests run on the fixture's rows and change the configuration between calls, so the
 * order of steps inside a test matters.
 */
#include "suporte/cups_teste.h"
#include "impressao/consultas_papeis.h"
#include "impressao/papeis.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::impressao;
using namespace mesalto::teste;

namespace {

// A table order 300 (table "7") and a delivery 40, each sold on credit to
// one customer: the order in one installment, the delivery in three of two
// payment forms.
class Promissoria : public TesteComBanco {
protected:
    // Rows go in before the ones that refer to them: customer and payment forms, then order or
    // delivery, then partial payment, then receivable. The amounts are tied to the credit check
    // further down: limit 500, 120 open on the order and 33.34 + 33.33 + 33.33 = 100 on the
    // delivery.
    void SetUp() override {
        TesteComBanco::SetUp();
        shell::definirPastaPrograma(pasta.caminho());
        auto& c = conn();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO emitente (razaosocial, nomefantasia, cnpjcpf) VALUES ('CANTINA "
                   "BELLA LTDA', 'CANTINA',"
                   " '11.222.333/0001-81')");
        c.executar("INSERT INTO cidade (codigomunicipio, codcidade, nomecidade, uf) VALUES "
                   "(3550308, 90, 'SAO PAULO', 'SP')");
        c.executar("INSERT INTO cliente (codcliente, razaosocialnome, cnpjcpf, logradouro, numero, "
                   "complemento, bairro,"
                   " cep, telefone, celular, codcidade, limite) VALUES (15, 'MARIA SOUZA', "
                   "'123.456.789-09',"
                   " 'RUA DAS FLORES', '120', 'AP 3', 'CENTRO', '01001-000', '1133334444', "
                   "'11999998888', 90, 500)");
        c.executar("INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, "
                   "'CREDIARIO'), (2, 'BOLETO')");
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (7, '7', 'ABERTA')");
        c.executar("INSERT INTO pedido (codpedido, codmesa, codcliente) VALUES (300, 7, 15)");
        c.executar("INSERT INTO pagamentoparcial (codpagamentoparcial, codpedido, "
                   "codformapagamento, valorpago, troco)"
                   " VALUES (50, 300, 1, 120, 0)");
        c.executar(
            "INSERT INTO contasareceber (codcontasarecebeer, codpedido, codcliente, "
            "codpagamentoparcial, documento,"
            " dataemissao, datavencimento, valor, parcela, valorrecebido)"
            " VALUES (20, 300, 15, 50, 'MESA-300', '2026-03-10', '2026-04-09', 120, '1', 0)");
        c.executar("INSERT INTO entrega (codentrega, tipo, codcliente) VALUES (40, 'ENTREGA', 15)");
        // Payment 60 covers two installments and 61 covers one, so a note's payment amount differs
        // from the installment's own.
        c.executar("INSERT INTO pagamentoparcial (codpagamentoparcial, codentrega, "
                   "codformapagamento, valorpago, troco)"
                   " VALUES (60, 40, 1, 100, 0), (61, 40, 2, 33.33, 0)");
        // 31 and 33 are CREDIARIO, 32 is BOLETO: BOLETO prints first
        c.executar(
            "INSERT INTO contasareceber (codcontasarecebeer, codentrega, codcliente, "
            "codpagamentoparcial,"
            " codformapagamento, documento, dataemissao, datavencimento, valor, parcela, "
            "valorrecebido) VALUES"
            " (31, 40, 15, 60, 1, 'ENTREGA-40-A', '2026-03-10', '2026-04-09', 33.34, '1', 0),"
            " (32, 40, 15, 61, 2, 'ENTREGA-40-B', '2026-03-10', '2026-05-09', 33.33, '2', 0),"
            " (33, 40, 15, 60, 1, 'ENTREGA-40-C', '2026-03-10', '2026-06-08', 33.33, '3', 0)");
    }

    // `programa` decides whether the user is asked before printing. The callback holds `this`, so
    // the unit must not outlive the fixture.
    std::unique_ptr<TImpressoresRestV3> unidade(Programa programa) {
        return std::make_unique<TImpressoresRestV3>([this]() -> bd::Conexao& { return conn(); },
                                                    OpcoesImpressao{programa, {}, 15000, {}, {}});
    }

    PastaTemporaria pasta;
};

// Works on its own copy; the caller's text keeps its blanks.
QString semBrancos(QString t) {
    return t.remove(u' ');
}

// Position of each text in `t`, -1 when missing.
std::vector<qsizetype> posicoes(const QString& t, std::initializer_list<const char*> textos) {
    // Finds the first occurrence of each text, so a text to be placed must belong to one note
    // alone. Results keep the order of `textos`.
    std::vector<qsizetype> r;
    for (const char* x : textos)
        r.push_back(t.indexOf(QString::fromUtf8(x)));
    return r;
}

} // namespace

TEST_F(Promissoria, TemPromissoriaSoComRecebiveisDoPedidoOuDaEntrega) {
    // a receivable without the partial payment that generated it lists nothing
    conn().executar("INSERT INTO mesa (codmesa, nome) VALUES (8, '8')");
    // Order 301 has no receivable at all; 302 gets one without a partial payment, which must count
    // the same as none.
    conn().executar("INSERT INTO pedido (codpedido, codmesa) VALUES (301, 8), (302, 8)");
    conn().executar("INSERT INTO contasareceber (codpedido, valor) VALUES (302, 10)");
    // A code is valid only together with its type: 300 is an order and 40 a delivery, and swapping
    // them gives false. The type is compared with its case, so "pedido" fails, and an unknown or
    // empty type gives false.
    struct Caso {
        const char* tipo;
        int codigo;
        bool esperado;
    } casos[] = {
        {"PEDIDO", 300, true},  {"ENTREGA", 40, true},   {"PEDIDO", 301, false},
        {"PEDIDO", 302, false}, {"ENTREGA", 300, false}, {"PEDIDO", 40, false},
        {"pedido", 300, false}, {"BALCAO", 40, false},   {"", 300, false},
    };
    auto u = unidade(Programa::Mesalto);
    for (const Caso& c : casos)
        EXPECT_EQ(u->TemPromissoria(QString::fromUtf8(c.tipo), c.codigo), c.esperado)
            << c.tipo << " " << c.codigo;
}

TEST_F(Promissoria, ConsultaDaEntregaOrdenadaPorFormaEParcela) {
    // Sorted by the description of the payment form and then by installment: BOLETO (32), then
    // CREDIARIO 1 and 3 (31 and 33). Sorting by the form's code would put CREDIARIO, code 1,
    // first.
    const auto r = conn().executar(sql_papeis::QPromissoriaEntrega, {{"codigo", 40}});
    ASSERT_EQ(r.linhas(), 3);
    EXPECT_EQ(r.valor(0, "codcontasarecebeer").toInt(), 32);
    EXPECT_EQ(r.valor(1, "codcontasarecebeer").toInt(), 31);
    EXPECT_EQ(r.valor(2, "codcontasarecebeer").toInt(), 33);
    EXPECT_EQ(r.valor(0, "descricao").toString(), "BOLETO");
    // Row 1 is receivable 31: valorpg is the 100 of its payment, not its installment of 33.34.
    EXPECT_DOUBLE_EQ(r.valor(1, "valorpg").toDouble(), 100);
    EXPECT_EQ(r.valor(0, "nomecidade").toString(), "SAO PAULO");

    // the order's note: available credit is the limit less the open receivables
    const auto p = conn().executar(sql_papeis::QPromissoriaPedido, {{"codigo", 300}});
    ASSERT_EQ(p.linhas(), 1);
    EXPECT_EQ(p.valor(0, "mesa").toString(), "7");
    // The delivery's three installments weigh on the order's note too, because credit belongs to
    // the customer: 500 - 120 - 100 = 280.
    EXPECT_DOUBLE_EQ(p.valor(0, "disponivel").toDouble(), 500 - 120 - 100);
}

TEST_F(Promissoria, EntregaEmTresParcelasSaiNaImpressoraDoCadastro) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("PROM"), rede.porta());
    const int id = conn()
                       .executar("INSERT INTO impressora (nome, impressora) VALUES ('PROMISSORIA', "
                                 "'NAO_INSTALADA_AQUI')"
                                 " RETURNING id")
                       .unicoValor()
                       .toInt();
    conn().executar("UPDATE configuracao2 SET impressora_promissoria_id = :i", {{"i", id}});
    auto u = unidade(Programa::Comandor);

    // the register's printer is not on this workstation: nothing prints, even
    // though the guide's printer was passed
    u->ImprimirPromissoria("ENTREGA", 40, fila.nome());
    EXPECT_FALSE(rede.esperar(1, 500));

    conn().executar("UPDATE impressora SET impressora = :f WHERE id = :i",
                    {{"f", fila.nome()}, {"i", id}});
    // No printer is passed this time, which shows that the one in the register is enough.
    u->ImprimirPromissoria("ENTREGA", 40, QString());
    ASSERT_TRUE(rede.esperar(1));
    // The three notes come in one job, so the whole text is searched at once and their order can
    // be compared.
    const QString t = textoDoPdf(rede.trabalhos().at(0));
    // the spaced title comes back from the PDF without its blanks
    EXPECT_EQ(semBrancos(t).count(QString::fromUtf8("PROMISSÓRIA")), 3) << t.toStdString();
    for (const char* e : {"CANTINA BELLA LTDA",
                          "11.222.333/0001-81",
                          "DADOS CLIENTE",
                          "MARIA SOUZA",
                          "Cód.: 15",
                          "Logradouro : RUA DAS FLORES",
                          "Número : 120",
                          "Compl. : AP 3",
                          "Bairro : CENTRO",
                          "CEP : 01001-000",
                          "Cidade : SAO PAULO",
                          "UF : SP",
                          "Tel. : 1133334444",
                          "Celular : 11999998888",
                          "CPF/CNPJ: 123.456.789-09",
                          "DADOS PARCELAMENTO",
                          "Emissão : 10/03/2026",
                          "Valor da Parcela : 33,34",
                          "Forma de Pagamento : CREDIARIO",
                          "Assinatura do Cliente",
                          "ENTREGA : 40"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // Indexes 0 to 2 are the documents and 3 to 5 the due dates, both in the expected order of
    // printing: B, A, C.
    const auto pos = posicoes(t, {"Documento : ENTREGA-40-B", "Documento : ENTREGA-40-A",
                                  "Documento : ENTREGA-40-C", "Vencimento : 09/05/2026",
                                  "Vencimento : 09/04/2026", "Vencimento : 08/06/2026"});
    // A missing text gives -1, which is less than a found position and could satisfy the
    // comparisons below, so presence is tested first.
    for (qsizetype p : pos)
        EXPECT_GE(p, 0);
    EXPECT_LT(pos[0], pos[1]);
    EXPECT_LT(pos[1], pos[2]);
    EXPECT_LT(pos[3], pos[4]);
    EXPECT_LT(pos[4], pos[5]);

    // without a register printer the caller's printer is used
    conn().executar("UPDATE configuracao2 SET impressora_promissoria_id = NULL");
    // With the register empty, the name passed here counts again, although the same name was
    // ignored while the register had a printer.
    u->ImprimirPromissoria("ENTREGA", 40, fila.nome());
    EXPECT_TRUE(rede.esperar(2));
}

TEST_F(Promissoria, PedidoPerguntaNoMesaltoEPodeVirarConta) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("PROMMESA"), rede.porta());
    auto u = unidade(Programa::Mesalto);
    int perguntas = 0;
    bool resposta = false;
    // The dialog hook is global and its lambda refers to locals of this test. Clearing it in a
    // destructor also covers an ASSERT that returns early, and since this object is declared after
    // those locals it runs before they go away.
    struct Restaura {
        ~Restaura() { DialogoConfirmarImpressao = nullptr; }
    } restaura;
    DialogoConfirmarImpressao = [&](const QString& q) {
        EXPECT_EQ(q, "Deseja Imprimir guia a prazo?");
        ++perguntas;
        return resposta;
    };
    // Answering no still counts as having been asked, but nothing may reach the printer.
    u->ImprimirPromissoria("PEDIDO", 300, fila.nome());
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(rede.esperar(1, 300));

    resposta = true;
    u->ImprimirPromissoria("PEDIDO", 300, fila.nome());
    ASSERT_TRUE(rede.esperar(1));
    const QString t = textoDoPdf(rede.trabalhos().at(0));
    EXPECT_TRUE(semBrancos(t).contains(QString::fromUtf8("PROMISSÓRIA")));
    for (const char* e : {"MESA : 7", "Pedido: 300", "Documento : MESA-300",
                          "Vencimento : 09/04/2026", "Valor da Parcela : 120,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();

    // an order without receivables asks nothing
    conn().executar("INSERT INTO pedido (codpedido, codmesa) VALUES (301, 7)");
    u->ImprimirPromissoria("PEDIDO", 301, fila.nome());
    // Still 2, from the refusal and the acceptance above: the receivables are looked up before the
    // question, so nobody is asked about an empty note.
    EXPECT_EQ(perguntas, 2);

    // printing errors reach the caller
    EXPECT_THROW(u->ImprimirPromissoria("PEDIDO", 300, QString()), std::runtime_error);

    // the bill replaces the note; Mesalto prints bills on its bill printer
    QFile ini(pasta.caminho() + "/confrest.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[impressora]\nconta=%1\n").arg(fila.nome()).toUtf8());
    // Closed before the next call so that the contents are on disk when the unit reads them. The
    // folder is the one SetUp gave as the program's folder.
    ini.close();
    conn().executar("UPDATE configuracao2 SET restguiacontaaoinvezdapromissoria = true");
    conn().executar(
        "INSERT INTO produto (codproduto, descricao, tipo) VALUES (1, 'LASANHA', 'Produto')");
    // The bill is made from the order's items, which the note did not need, so the order gets one
    // dish worth the 120 sold on credit.
    conn().executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, valorunitario, "
                    "valortotal, situacao)"
                    " VALUES (300, 1, 1, 120, 120, 'Válido')");
    // "outra" is not a queue of this test. The job arriving on `fila` shows that the bill takes
    // its printer from the ini file and not from the argument.
    u->ImprimirPromissoria("PEDIDO", 300, "outra");
    ASSERT_TRUE(rede.esperar(2));
    // The second job on the same queue; the first was the note printed above.
    const QString conta = textoDoPdf(rede.trabalhos().at(1));
    EXPECT_TRUE(conta.contains(QString::fromUtf8("Conferência de Conta"))) << conta.toStdString();
    EXPECT_FALSE(semBrancos(conta).contains(QString::fromUtf8("PROMISSÓRIA")));
}
