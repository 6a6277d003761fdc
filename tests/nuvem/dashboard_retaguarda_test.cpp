/*
 * Checks how sales and orders of the back office reach the dashboard, against a real test
 * database. The lower layer is the SQL views, which decide whether a row is a document, its status
 * and whether it counts. MontarRetratoRetaguarda turns one document into a movement with items and
 * payments, and the export, enqueue and sweep paths stage such snapshots before a worker stores
 * them in dashboard_movimento. The fixture's helpers insert documents with fixed dates and a total
 * of 100, on which the expected figures rest. Sender settings and sync state are shared beyond one
 * test, so TearDown resets them.
 */
#include "nuvem/dashboard_retratos.h"
#include "nuvem/dashboard_store.h"
#include "nuvem/dashboard_sync.h"
#include "plataforma/http/servidor_https_teste.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"
#include "suporte_dashboard.h"

#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mesalto;
using namespace mesalto::nuvem;
using Json = nlohmann::ordered_json;

namespace {

// CFOP rows: 1 sells (5102), 2 does not (5949).
constexpr int CfopVenda = 1;
constexpr int CfopOutro = 2;

class Retaguarda : public ::testing::Test {
protected:
    // The codes fixed here are repeated as plain numbers in the tests' SQL, such as customer 4,
    // seller 3, product 11 and method 2. Several names carry outer blanks to show that the
    // snapshot trims them.
    void SetUp() override {
        x(QStringLiteral("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values (3550308, 1, 'SAO PAULO', 'SP')"));
        // Punctuated here, while retrato() and the expected keys use the bare digits.
        x(QStringLiteral("insert into emitente (cnpjcpf, codcidade) values ('12.345.678/0001-99', 1)"));
        x(QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard) values (1, 'CHAVE')"));
        // Item rows refer to the codcfop, 1 or 2, and the sales view judges the codigo behind it.
        x(QStringLiteral("insert into cfop (codcfop, codigo) values (1, 5102), (2, 5949)"));
        // The database assigns codmodeloserie here, which is why modelo() looks the code up
        // instead of assuming it.
        for (const char* m : {"55", "65", "0", "01", "02", "2D", "99"})
            x(QStringLiteral("insert into modeloserie (modelo, serie) values ('%1', ' 1 ')").arg(QLatin1String(m)));
        x(QStringLiteral("insert into funcionario (codfuncionario, nome) values (7, ' Ana Souza ')"));
        // Seller 3 is linked to employee 7. The snapshot is expected to carry the seller's code
        // with the employee's name, "Ana Souza" and not "ANA".
        x(QStringLiteral("insert into vendedor (codvendedor, nome, codfuncionario) values (3, 'ANA', 7)"));
        // Customer 5 has a blank name, which must turn into "Consumidor Final".
        x(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (4, ' Padaria Sol '), (5, '  ')"));
        x(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (2, ' Bebidas ')"));
        x(QStringLiteral("insert into produto (codproduto, descricao, unidademedida, codgrupo) values (11, 'Suco ', 'UN', 2)"));
        x(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (2, ' Cartao '), (3, 'Boleto')"));
        // the sender posts to a port of this machine where nothing listens
        ConfiguracaoDashboard cfg;
        cfg.endereco = QStringLiteral("https://127.0.0.1:%1/").arg(teste::portaLivreSemServidor());
        cfg.esperaMs = 30;
        // The settings belong to the class and not to an object, so they would outlive this test
        // if TearDown did not put the defaults back.
        TDashboardSync::DefinirConfiguracao(cfg);
    }
    // Finalizar comes first, while the test's settings still apply and the database still exists:
    // the member banco is destroyed only after TearDown.
    void TearDown() override {
        TDashboardSync::Finalizar();
        TDashboardSync::DefinirConfiguracao(configuracaoDashboardPadrao());
    }
    // Staged snapshots' labels, oldest first; the enqueue worker waits meanwhile.
    QStringList contextosPreparados() {
        // PostgreSQL counts advisory locks per session, so this nests inside the lock the calling
        // tests already hold. Each lock needs its own release: after the one below, the caller's
        // lock is still in force until the test releases it too.
        c().bloquearConsultivo(6517358);
        const auto r = x(QStringLiteral("select contexto from dashboard_retrato_pendente order by id"));
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i)
            l << r.valor(i, 0).toString();
        c().liberarConsultivo(6517358);
        return l;
    }

    bd::Conexao& c() { return banco.conexao(); }
    bd::Resultado x(const QString& sql, const bd::Parametros& p = {}) { return c().executar(sql, p); }
    // Expects one of the seven models that SetUp inserts, each exactly once, so the query has a
    // single answer.
    int modelo(const QString& m) {
        return x(QStringLiteral("select codmodeloserie from modeloserie where modelo = :m"), {{QStringLiteral("m"), m}})
            .unicoValor()
            .toInt();
    }
    // A sale with one active item of a sales CFOP unless `semItem`.
    int venda(const QString& modeloFiscal, const QVariant& dfe, const QString& colunas = {}, const QString& valores = {},
              bool semItem = false) {
        // The date, the time 14:30 and the total of 100 are what later tests compare with. The
        // status is a QVariant so that a case can pass no value at all instead of an empty text.
        const int v = x(QStringLiteral("insert into venda (codmodeloserie, dfe_status, dataemisao, horaemissao, valortotalnf, "
                                       "valortotalproduto) values (:m, :d, '2026-12-10', '14:30:00', 100, 100) returning codvenda"),
                        {{QStringLiteral("m"), modelo(modeloFiscal)}, {QStringLiteral("d"), dfe}})
                          .unicoValor()
                          .toInt();
        // Runs after the insert, so it can also override defaults such as dataemisao. row() is
        // needed because PostgreSQL does not take a plain parenthesised value for a single column.
        // The values must not contain a percent sign followed by a digit, as the second arg()
        // would take it for a marker.
        if (!colunas.isEmpty())
            x(QStringLiteral("update venda set (%1) = row(%2) where codvenda = %3").arg(colunas, valores).arg(v));
        // One item worth the whole sale, so items and total agree. Tests that build their own
        // items pass semItem.
        if (!semItem)
            item(v, CfopVenda, 100);
        return v;
    }
    // The quantity is fixed at 2 and the unit price is half the total: 50 is stored as 2 x 25.
    void item(int v, int cfop, double total, const QString& extra = QStringLiteral("null")) {
        x(QStringLiteral("insert into produtovenda (codvenda, codcfop, codproduto, quantidade, valorunitario, valortotal, desconto, "
                         "acrescimo, statusatualizado) values (:v, :c, 11, 2, :u, :t, 0, 0, %1)")
              .arg(extra),
          {{QStringLiteral("v"), v}, {QStringLiteral("c"), cfop}, {QStringLiteral("u"), total / 2}, {QStringLiteral("t"), total}});
    }
    // datapedido says 09:00 and horapedido 09:15, so a test can tell which of them supplies the
    // time. Unlike venda(), no item is added; the view lists orders without items.
    int pedido(const QString& tipo, const QString& status, const QString& colunas = {}, const QString& valores = {}) {
        const int p = x(QStringLiteral("insert into pedidovenda (tipo, status, datapedido, horapedido, valortotalpedido, "
                                       "valortotalprodutos) values (:t, :s, '2026-12-11 09:00', '09:15:00', 100, 100) "
                                       "returning codpedidovenda"),
                        {{QStringLiteral("t"), tipo}, {QStringLiteral("s"), status}})
                          .unicoValor()
                          .toInt();
        // Same rules as in venda(): matching lists, values as SQL text, applied over the defaults.
        if (!colunas.isEmpty())
            x(QStringLiteral("update pedidovenda set (%1) = row(%2) where codpedidovenda = %3").arg(colunas, valores).arg(p));
        return p;
    }
    // The document row as "status|valida|cancelado", or "-" when absent.
    QString documento(const QString& doc, int codigo) {
        // In SQL, joining with || gives NULL as soon as one part is NULL, so a document with an
        // unset flag would not match an expected text.
        const auto r = x(QStringLiteral("select status_movimento || '|' || valida || '|' || cancelado from "
                                        "vw_dashboard_retaguarda_documento where documento = :d and codigo = :c"),
                         {{QStringLiteral("d"), doc}, {QStringLiteral("c"), codigo}});
        return r.linhas() ? r.valor(0, 0).toString() : QStringLiteral("-");
    }
    // Asks a wider view than documento(): an NFC-e is an issued sale but no back-office document.
    // Comparing with exactly 1 also catches a sale that the view lists twice.
    bool valida(int v) {
        return teste::contar(c(), QStringLiteral("select count(*) from vw_dashboard_retaguarda_venda_valida where codvenda = %1").arg(v)) == 1;
    }
    // Gives a null pointer when there is nothing to build, so tests assert the result before they
    // read it.
    std::unique_ptr<TDashboardMovimentoPayload> retrato(const QString& doc, int codigo) {
        return MontarRetratoRetaguarda(c(), QStringLiteral("12345678000199"), doc, codigo);
    }
    // Counts snapshots staged but not yet taken over by the enqueue worker.
    int preparados() { return teste::contar(c(), QStringLiteral("select count(*) from dashboard_retrato_pendente")); }

    teste::BancoTeste banco;
};

} // namespace

TEST_F(Retaguarda, CfopsDeVendaSaoAsDasFaixas) {
    // Codes at the edges of the accepted groups; the next list holds their neighbours just
    // outside. 5101 and 5125 are in, 5100 and 5126 out, while 5667 stands alone, with 5666 out.
    const int dentro[] = {5101, 5125, 6101, 6125, 7101, 7127, 5401, 5405, 6401, 6404, 5651, 5656, 6651, 6656, 5667, 6667};
    const int fora[] = {5100, 5126, 6100, 6126, 7128, 5406, 6405, 5650, 5657, 6657, 5666, 6668, 5949, 1102};
    QStringList esperado;
    for (int k : dentro) {
        // The same number serves as codcfop and codigo, which cannot collide with the codes 1 and
        // 2 from SetUp.
        x(QStringLiteral("insert into cfop (codcfop, codigo) values (%1, %1)").arg(k));
        esperado << QString::number(k);
    }
    for (int k : fora)
        x(QStringLiteral("insert into cfop (codcfop, codigo) values (%1, %1)").arg(k));
    // Already inserted by SetUp and inside the first group, so the view returns it as well.
    esperado << QStringLiteral("5102");
    // The query orders by text, so the expected list is sorted as text too; with four digits
    // throughout, both orders agree.
    esperado.sort();
    // The view returns codcfop, so the join brings back the codigo to compare. Comparing whole
    // lists also reveals missing, extra or repeated rows.
    const auto r = x(QStringLiteral("select c.codigo::text from vw_dashboard_retaguarda_cfop_venda v join cfop c using (codcfop) order by 1"));
    QStringList obtido;
    for (int l = 0; l < r.linhas(); ++l)
        obtido << r.valor(l, 0).toString();
    EXPECT_EQ(obtido, esperado);
}

// Asks two questions of each sale: does it appear as a back-office document, and does it count as
// an issued sale? Many cases answer no to the first and yes to the second.
TEST_F(Retaguarda, VendasPorModeloESituacao) {
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* dfe; // nullptr: NULL
        // Receives the code of the sale just inserted, with its item, and changes it into the
        // situation under test.
        std::function<void(int)> preparar;
        const char* documento; // "-": not a back-office document
        bool valida;           // counts as an issued sale
    };
    const auto nada = [](int) {};
    // Model 55 needs a transmitted or contingency status, and a cancelled one stays listed as not
    // valid. Models 2D and 01 count without a status, and 02 with one does not. In the last two
    // cases another note points back through codvendaorigemcontigencia: a transmitted reissue
    // takes the contingency note out of the documents, a cancelled reissue leaves it in.
    const Caso casos[] = {
        {"nfe transmitida", "55", "Transmitida", nada, "TRANSMITIDA|true|false", true},
        {"nfe em contingencia", "55", "Contingência", nada, "CONTINGENCIA|true|false", true},
        {"nfe cancelada", "55", "Cancelada", nada, "CANCELADA|false|true", false},
        {"nfe nao transmitida", "55", "", nada, "-", false},
        {"nfce nao e retaguarda", "65", "Transmitida", nada, "-", true},
        {"modelo 0 fechado", "0", "Fechado", nada, "-", true},
        {"modelo 0 aberto", "0", "", nada, "-", false},
        {"ecf", "2D", nullptr, nada, "EMITIDA|true|false", true},
        {"nota de papel", "01", "", nada, "EMITIDA|true|false", true},
        {"papel com status", "02", "Transmitida", nada, "-", false},
        {"outro modelo", "99", "", nada, "-", false},
        {"devolucao de compra", "55", "Transmitida",
         [&](int v) { x(QStringLiteral("update venda set devcodcompra = 9 where codvenda = %1").arg(v)); }, "-", true},
        {"nota de debito", "55", "Transmitida",
         [&](int v) { x(QStringLiteral("update venda set tpnfdebito = '01' where codvenda = %1").arg(v)); }, "-", true},
        {"so itens fora de cfop de venda", "55", "Transmitida",
         [&](int v) { x(QStringLiteral("update produtovenda set codcfop = 2 where codvenda = %1").arg(v)); }, "-", true},
        {"item de venda cancelado", "55", "Transmitida",
         [&](int v) {
             // Cancelling the item alone could leave the sale's own CFOP to decide, so that one is
             // set outside the sales group too.
             x(QStringLiteral("update produtovenda set datahoracancelamento = now() where codvenda = %1").arg(v));
             x(QStringLiteral("update venda set codcfop = 2 where codvenda = %1").arg(v));
         },
         "-", true},
        {"sem itens, cfop da venda", "55", "Transmitida",
         [&](int v) {
             // With no items left, the CFOP on the sale itself decides, here code 1, a sales one.
             x(QStringLiteral("delete from produtovenda where codvenda = %1").arg(v));
             x(QStringLiteral("update venda set codcfop = 1 where codvenda = %1").arg(v));
         },
         "TRANSMITIDA|true|false", true},
        {"nfe que importa cupom valido", "55", "Transmitida",
         [&](int v) {
             // The coupon is an issued sale of its own. Listing the note that imports it would
             // count the same sale twice, so the note leaves the documents but stays a valid sale.
             const int cupom = venda(QStringLiteral("2D"), QString());
             x(QStringLiteral("insert into cupomimportado (codvendaecf, codvendanf) values (%1, %2)").arg(cupom).arg(v));
         },
         "-", true},
        {"cupom importado de compra", "55", "Transmitida",
         [&](int v) {
             // The same link marked as coming from a purchase does not take the note out.
             const int cupom = venda(QStringLiteral("2D"), QString());
             x(QStringLiteral("insert into cupomimportado (codvendaecf, codvendanf, importadocompra) values (%1, %2, true)").arg(cupom).arg(v));
         },
         "TRANSMITIDA|true|false", true},
        {"cupom importado invalido", "55", "Transmitida",
         [&](int v) {
             // A paper coupon with a status is not an issued sale, so nothing would be counted
             // twice and the note stays.
             const int cupom = venda(QStringLiteral("02"), QStringLiteral("Cancelada"));
             x(QStringLiteral("insert into cupomimportado (codvendaecf, codvendanf) values (%1, %2)").arg(cupom).arg(v));
         },
         "TRANSMITIDA|true|false", true},
        {"item vindo de cupom valido", "55", "Transmitida",
         [&](int v) {
             // Here the import row names no note; the link runs through the item's
             // codcupomimportado and must have the same effect.
             const int cupom = venda(QStringLiteral("2D"), QString());
             const int ci = x(QStringLiteral("insert into cupomimportado (codvendaecf) values (%1) returning codcupomimportado").arg(cupom))
                                .unicoValor()
                                .toInt();
             x(QStringLiteral("update produtovenda set codcupomimportado = %1 where codvenda = %2").arg(ci).arg(v));
         },
         "-", true},
        {"reemitida da contingencia", "55", "Contingência",
         [&](int v) { venda(QStringLiteral("55"), QStringLiteral("Transmitida"), QStringLiteral("codvendaorigemcontigencia"), QString::number(v)); },
         "-", true},
        {"reemissao cancelada", "55", "Contingência",
         [&](int v) { venda(QStringLiteral("55"), QStringLiteral("Cancelada"), QStringLiteral("codvendaorigemcontigencia"), QString::number(v)); },
         "CONTINGENCIA|true|false", true},
    };
    // Sales of earlier cases, and the extra ones they create, stay in the database, so both checks
    // ask by the code of this case's sale.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const int v = venda(QLatin1String(k.modelo), k.dfe ? QVariant(QString::fromUtf8(k.dfe)) : QVariant());
        k.preparar(v);
        EXPECT_EQ(documento(QStringLiteral("VENDA"), v), QString::fromUtf8(k.documento));
        EXPECT_EQ(valida(v), k.valida);
    }
}

// Each case expects the status, whether the order counts and whether it is cancelled, or "-" when
// the order is no document at all.
TEST_F(Retaguarda, PedidosPorTipoSituacaoEFaturamento) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* status;
        std::function<void(int)> preparar;
        const char* documento;
    };
    const auto nada = [](int) {};
    // Builds a preparation step that invoices the order: a model 55 sale whose given column points
    // back at it. The two pointers are captured by value because the parameters are gone by the
    // time the step runs.
    const auto faturar = [&](const char* coluna, const char* dfe) {
        return [&, coluna, dfe](int p) {
            venda(QStringLiteral("55"), QString::fromUtf8(dfe), QLatin1String(coluna), QString::number(p));
        };
    };
    // Type P closes with F, M or E, blanks ignored, and type A with F or CR, so M leaves an A
    // order open. An issued invoice overrides even a cancelled order and makes it not count, since
    // the sale counts instead. Being an entry takes a P order out, but not an A order.
    const Caso casos[] = {
        {"pedido fechado", "P", "F", nada, "FECHADO|true|false"},
        {"com motorista", "P", "M", nada, "FECHADO|true|false"},
        {"entregue", "P", " E", nada, "FECHADO|true|false"},
        {"aberto", "P", "A", nada, "ABERTO|false|false"},
        {"cancelado", "P", "C", nada, "CANCELADO|false|true"},
        {"os fechada com CR", "A", "CR", nada, "FECHADO|true|false"},
        {"os fechada", "A", "F", nada, "FECHADO|true|false"},
        {"os com M nao fecha", "A", "M", nada, "ABERTO|false|false"},
        {"faturado pelo codpedido", "P", "F", faturar("codpedido", "Transmitida"), "FATURADO|false|false"},
        {"faturado pelo codpedidovenda", "P", "F", faturar("codpedidovenda", "Contingência"), "FATURADO|false|false"},
        {"cancelado mas faturado", "P", "C", faturar("codpedidovenda", "Transmitida"), "FATURADO|false|false"},
        {"nota cancelada nao fatura", "P", "F", faturar("codpedido", "Cancelada"), "FECHADO|true|false"},
        {"faturado pela venda do pedido", "P", "F",
         [&](int p) {
             // The link in the other direction: the order names the sale. Model 01 without a
             // status is already an issued sale.
             const int v = venda(QStringLiteral("01"), QString());
             x(QStringLiteral("update pedidovenda set codvenda = %1 where codpedidovenda = %2").arg(v).arg(p));
         },
         "FATURADO|false|false"},
        {"entrada", "P", "F", [&](int p) { x(QStringLiteral("update pedidovenda set entrada = true where codpedidovenda = %1").arg(p)); }, "-"},
        {"os de entrada conta", "A", "F", [&](int p) { x(QStringLiteral("update pedidovenda set entrada = true where codpedidovenda = %1").arg(p)); },
         "FECHADO|true|false"},
        {"troca", "P", "F", [&](int p) { x(QStringLiteral("update pedidovenda set pedidotroca = true where codpedidovenda = %1").arg(p)); }, "-"},
        {"brinde", "A", "F", [&](int p) { x(QStringLiteral("update pedidovenda set pedidobrinde = true where codpedidovenda = %1").arg(p)); }, "-"},
        {"bonificacao do app", "P", "F",
         [&](int p) { x(QStringLiteral("update pedidovenda set tipobonificacaoapp = true where codpedidovenda = %1").arg(p)); }, "-"},
        {"orcamento", "O", "F", nada, "-"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const int p = pedido(QLatin1String(k.tipo), QLatin1String(k.status));
        k.preparar(p);
        EXPECT_EQ(documento(QStringLiteral("PEDIDO"), p), QString::fromUtf8(k.documento));
    }
}

TEST_F(Retaguarda, RetratoDeUmaNfe) {
    // The total of 119 is 100 in sales items plus 19 for an item outside the sales CFOPs. The -5
    // in descontoacrescimoproduto must come out as a discount of 5, beside the separate surcharge
    // of 3.
    const int v = venda(QStringLiteral("55"), QStringLiteral("Transmitida"),
                        QStringLiteral("codcliente, codvendedor, numeronf, descontoacrescimoproduto, acrescimo, valorfrete, "
                                       "valortotalnf, codpedido"),
                        QStringLiteral("4, 3, 321, -5, 3, 7, 119, 88"), true);
    item(v, CfopVenda, 50);
    item(v, CfopVenda, 50);
    // an active item outside the sales CFOPs is no sale: 20 - 2 + 1 off the total
    x(QStringLiteral("insert into produtovenda (codvenda, codcfop, valortotal, desconto, acrescimo) values (%1, 2, 20, 2, 1)").arg(v));
    // This one has a sales CFOP but statusatualizado set. It must neither become a line nor lower
    // the total: 119 - 19 stays 100, not 70.
    x(QStringLiteral("insert into produtovenda (codvenda, codcfop, valortotal, statusatualizado) values (%1, 1, 30, true)").arg(v));
    // Two NF-e rows for one sale; the one inserted last must supply key and protocol.
    x(QStringLiteral("insert into nfe (codvenda, idnfe, numeroprotocolo) values (%1, 'ANTIGA', '1'), (%1, 'NFe3526', '135')").arg(v));

    // The document kind is accepted in lower case, while the key and the fields still carry VENDA.
    auto r = retrato(QStringLiteral("venda"), v);
    ASSERT_TRUE(r);
    const auto& m = *r->Movimento;
    // Only the tax number, the kind and the code enter the key, so a change of status leaves it as
    // it is.
    EXPECT_EQ(m.Chave_integracao, QStringLiteral("12345678000199:RETAGUARDA:VENDA:%1").arg(v));
    EXPECT_EQ(m.Origem, QStringLiteral("RETAGUARDA"));
    EXPECT_EQ(m.Imei, QStringLiteral("RETAGUARDA"));
    EXPECT_EQ(m.Operacao, QStringLiteral("FINALIZACAO"));
    EXPECT_EQ(m.Tipo, QStringLiteral("NFE"));
    EXPECT_EQ(m.Status_movimento, QStringLiteral("TRANSMITIDA"));
    EXPECT_EQ(m.Cod_movimento_local, QString::number(v));
    EXPECT_EQ(m.Cod_movimento_servidor, QStringLiteral("VENDA:%1").arg(v));
    EXPECT_EQ(m.Cod_movimento_app.GetValueOrDefault(), v);
    EXPECT_EQ(m.Cod_venda.GetValueOrDefault(), v);
    EXPECT_EQ(m.Cod_pedido.GetValueOrDefault(), 88); // no codpedidovenda: the codpedido
    EXPECT_FALSE(m.Cod_caixa.HasValue());
    EXPECT_FALSE(m.Cod_mesa.HasValue());
    // The seller's code, although the name beside it comes from the linked employee 7.
    EXPECT_EQ(m.Cod_funcionario.GetValueOrDefault(), 3);
    EXPECT_EQ(m.Funcionario, QStringLiteral("Ana Souza"));
    EXPECT_EQ(m.Cliente, QStringLiteral("Padaria Sol"));
    EXPECT_EQ(m.Data_fechamento.GetValueOrDefault(), QDateTime(QDate(2026, 12, 10), QTime(14, 30)));
    // A back-office document has one moment, so opening and closing are the same.
    EXPECT_EQ(m.Data_abertura.GetValueOrDefault(), m.Data_fechamento.GetValueOrDefault());
    EXPECT_FALSE(m.Data_cancelamento.HasValue());
    // 119 less the non-sales item at its net value, 20 - 2 + 1 = 19.
    EXPECT_DOUBLE_EQ(m.Total_geral.GetValueOrDefault(), 100.0);
    EXPECT_DOUBLE_EQ(m.Desconto.GetValueOrDefault(), 5.0);
    EXPECT_DOUBLE_EQ(m.Acrescimo.GetValueOrDefault(), 3.0);
    EXPECT_DOUBLE_EQ(m.Taxa_entrega.GetValueOrDefault(), 7.0);
    EXPECT_TRUE(m.Fechado.GetValueOrDefault());
    EXPECT_FALSE(m.Cancelado.GetValueOrDefault());
    const Json e = Json::parse(m.Extras.toStdString());
    EXPECT_EQ(e["documento"], "VENDA");
    EXPECT_EQ(e["modelo"], "55");
    EXPECT_EQ(e["serie"], "1");
    EXPECT_EQ(e["numero"], 321);
    EXPECT_EQ(e["chave_nfe"], "NFe3526"); // the latest NF-e row
    EXPECT_EQ(e["protocolo"], "135");
    EXPECT_EQ(e["situacao"], "TRANSMITIDA");
    EXPECT_EQ(e["codpedidovenda"], 88);

    // only the live items of a sales CFOP
    ASSERT_EQ(r->Itens.size(), 2u);
    const auto& i = *r->Itens[0];
    EXPECT_EQ(i.Descricao, QStringLiteral("Suco"));
    EXPECT_EQ(i.Grupo, QStringLiteral("Bebidas"));
    EXPECT_EQ(i.Cod_grupo.GetValueOrDefault(), 2);
    EXPECT_EQ(i.Unidade, QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(i.Valor_total.GetValueOrDefault(), 50.0);
    EXPECT_EQ(i.Situacao, QStringLiteral("ATIVO"));
    EXPECT_EQ(i.Imei, QStringLiteral("RETAGUARDA"));
    EXPECT_EQ(i.Funcionario, QStringLiteral("Ana Souza"));

    // cancelled later: the same key, now a cancellation
    x(QStringLiteral("update venda set dfe_status = 'Cancelada' where codvenda = %1").arg(v));
    r = retrato(QStringLiteral("VENDA"), v);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Movimento->Chave_integracao, m.Chave_integracao);
    EXPECT_EQ(r->Movimento->Operacao, QStringLiteral("CANCELAMENTO"));
    // The test gives no separate cancellation time, so the issue date and time serve for it.
    EXPECT_EQ(r->Movimento->Data_cancelamento.GetValueOrDefault(), QDateTime(QDate(2026, 12, 10), QTime(14, 30)));
    EXPECT_TRUE(r->Itens[0]->Cancelado.GetValueOrDefault());
    EXPECT_EQ(r->Itens[0]->Situacao, QStringLiteral("CANCELADO"));
    // No payment was ever inserted; the one line is made up for the whole sale and is marked
    // cancelled along with it.
    EXPECT_TRUE(r->Pagamentos[0]->Cancelado.GetValueOrDefault());

    // nothing to build
    EXPECT_FALSE(retrato(QStringLiteral("VENDA"), 0));
    EXPECT_FALSE(MontarRetratoRetaguarda(c(), QStringLiteral("  "), QStringLiteral("VENDA"), v));
    EXPECT_FALSE(retrato(QStringLiteral("VENDA"), 987654));
    EXPECT_FALSE(retrato(QStringLiteral("PEDIDO"), v));
}

TEST_F(Retaguarda, RetratoDePedidoTiraBrindesEUsaDataDaOs) {
    // 115 is 100 in goods plus 10 for delivery and 5 for service. Type A is expected to take its
    // moment from dataentrega and horafechamento, not from datapedido.
    const int p = pedido(QStringLiteral("A"), QStringLiteral("A"),
                         QStringLiteral("dataentrega, horafechamento, codcliente, taxadeentrega, totalservico, valortotalpedido, "
                                        "desconto, acrescimo, valorfrete"),
                         QStringLiteral("'2026-12-12', '18:05:00', 5, 10, 5, 115, 4, 2, 10"));
    // An ordinary item of 60, a gift of 40, a cancelled gift of 10 and a cancelled item of 30.
    // Only the first becomes a line, and only the live gift lowers the total.
    x(QStringLiteral("insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal, descontoitem, "
                     "brinde, cancelado) values (%1, 11, 1, 60, 60, 1, false, false), (%1, 11, 1, 40, 40, 0, true, false), "
                     "(%1, 11, 1, 10, 10, 0, true, true), (%1, 11, 1, 30, 30, 0, false, true)")
          .arg(p));
    auto r = retrato(QStringLiteral("PEDIDO"), p);
    ASSERT_TRUE(r);
    const auto& m = *r->Movimento;
    EXPECT_EQ(m.Chave_integracao, QStringLiteral("12345678000199:RETAGUARDA:PEDIDO:%1").arg(p));
    EXPECT_EQ(m.Tipo, QStringLiteral("PEDIDO"));
    // neither closed nor cancelled
    EXPECT_EQ(m.Operacao, QStringLiteral("ATUALIZACAO"));
    EXPECT_EQ(m.Status_movimento, QStringLiteral("ABERTO"));
    EXPECT_FALSE(m.Cod_venda.HasValue());
    EXPECT_EQ(m.Cod_pedido.GetValueOrDefault(), p);
    EXPECT_EQ(m.Cliente, QStringLiteral("Consumidor Final")); // a blank customer name
    // Delivery date with closing time; the order's own date is 2026-12-11 at 09:15.
    EXPECT_EQ(m.Data_fechamento.GetValueOrDefault(), QDateTime(QDate(2026, 12, 12), QTime(18, 5)));
    // the gift's share: 40 x (115 - 10 - 5) / 100
    EXPECT_DOUBLE_EQ(m.Total_geral.GetValueOrDefault(), 75.0);
    EXPECT_DOUBLE_EQ(m.Desconto.GetValueOrDefault(), 4.0);
    EXPECT_DOUBLE_EQ(m.Taxa_entrega.GetValueOrDefault(), 10.0);
    EXPECT_EQ(Json::parse(m.Extras.toStdString())["modelo"], "OS");
    ASSERT_EQ(r->Itens.size(), 1u); // gifts and cancelled items are not lines
    EXPECT_DOUBLE_EQ(r->Itens[0]->Desconto.GetValueOrDefault(), 1.0);

    // an order of type P takes its own date, closed: a finalisation
    x(QStringLiteral("update pedidovenda set tipo = 'P', status = 'F' where codpedidovenda = %1").arg(p));
    r = retrato(QStringLiteral("PEDIDO"), p);
    EXPECT_EQ(r->Movimento->Operacao, QStringLiteral("FINALIZACAO"));
    // The time is that of horapedido, 09:15, and not the 09:00 written into datapedido.
    EXPECT_EQ(r->Movimento->Data_fechamento.GetValueOrDefault(), QDateTime(QDate(2026, 12, 11), QTime(9, 15)));
    EXPECT_EQ(Json::parse(r->Movimento->Extras.toStdString())["modelo"], "PV");

    // a time that is no time: the date alone; no date: no time at all
    x(QStringLiteral("update pedidovenda set horapedido = null where codpedidovenda = %1").arg(p));
    EXPECT_EQ(retrato(QStringLiteral("PEDIDO"), p)->Movimento->Data_fechamento.GetValueOrDefault(),
              QDateTime(QDate(2026, 12, 11), QTime(0, 0)));
    x(QStringLiteral("update pedidovenda set datapedido = null where codpedidovenda = %1").arg(p));
    r = retrato(QStringLiteral("PEDIDO"), p);
    EXPECT_FALSE(r->Movimento->Data_fechamento.HasValue());
    // A payment without its own time takes the document's, so with no date there both stay empty.
    EXPECT_FALSE(r->Pagamentos[0]->Data_pagamento.HasValue());
}

// Payments come from one source per document: till payments, receivables or a single made-up line
// for a sale, and order payments, receivables or a made-up line for an order. origem_pagamento
// tells which branch ran, and a branch with usable rows shuts out the ones after it.
TEST_F(Retaguarda, PagamentosDosSeisRamos) {
    struct Linha {
        const char* origem;
        double valor;
    };
    struct Caso {
        const char* nome;
        // Inserts the document with its payments and returns its kind and code, the two arguments
        // retrato() needs.
        std::function<std::pair<QString, int>()> preparar;
        std::vector<Linha> linhas;
    };
    const Caso casos[] = {
        {"pagamentos do caixa, sem rateio",
         [&] {
             // Till payments are taken net of change and not scaled to the total: 50 - 5 = 45 and
             // 70 make 115 for a sale of 100. The cancelled and the reversed row drop out, while
             // NULL flags count as neither.
             const int v = venda(QStringLiteral("55"), QStringLiteral("Transmitida"));
             x(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado, estorno) values "
                              "(%1, 2, 50, 5, false, 'N'), (%1, 2, 70, 0, null, null), (%1, 2, 9, 0, true, 'N'), "
                              "(%1, 2, 8, 0, false, 'S')")
                   .arg(v));
             // receivables of a sale paid at the till are not payments
             x(QStringLiteral("insert into contasareceber (codvenda, valor) values (%1, 100)").arg(v));
             return std::make_pair(QStringLiteral("VENDA"), v);
         },
         {{"ECF_POS", 45}, {"ECF_POS", 70}}},
        {"tres parcelas a receber",
         [&] {
             // Receivables serve as weights, not amounts. Three of 100 share a sale of 100 as
             // 33.33 each, and the last line takes what is left, 33.34, so that the lines add up
             // to the total.
             const int v = venda(QStringLiteral("01"), QString());
             x(QStringLiteral("insert into contasareceber (codvenda, valor, parcela) values (%1, 100, '1/3'), (%1, 100, '2/3'), "
                              "(%1, 100, '3/3')")
                   .arg(v));
             // a cancelled till payment does not keep the receivables out
             x(QStringLiteral("insert into pgtomovimentoecf (codvenda, valorpago, cancelado) values (%1, 100, true)").arg(v));
             return std::make_pair(QStringLiteral("VENDA"), v);
         },
         {{"FATURADO_CR", 33.33}, {"FATURADO_CR", 33.33}, {"FATURADO_CR", 33.34}}},
        {"venda sem pagamento",
         [&] { return std::make_pair(QStringLiteral("VENDA"), venda(QStringLiteral("2D"), QString())); },
         {{"VENDA_DIRETA", 100}}},
        {"pagamentos do pedido",
         [&] {
             // Order payments are net of change as well: 30 - 0 and 80 - 10 = 70. The receivable
             // of 500 is ignored because payments exist.
             const int p = pedido(QStringLiteral("P"), QStringLiteral("F"));
             x(QStringLiteral("insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) values "
                              "(%1, 3, 30, 0), (%1, null, 80, 10)")
                   .arg(p));
             x(QStringLiteral("insert into contasareceber (codpedidovenda, valor) values (%1, 500)").arg(p));
             return std::make_pair(QStringLiteral("PEDIDO"), p);
         },
         {{"PEDIDO_PGTO", 30}, {"PEDIDO_PGTO", 70}}},
        {"pedido a receber sem o resto",
         [&] {
             // A receivable that names another one in resto is the unpaid rest of it, so counting
             // it would weigh the same debt twice. Without the 20, the weights 60 and 40 give
             // exactly 60 and 40.
             const int p = pedido(QStringLiteral("P"), QStringLiteral("F"));
             const int a = x(QStringLiteral("insert into contasareceber (codpedidovenda, valor) values (%1, 60) returning codcontasarecebeer").arg(p))
                               .unicoValor()
                               .toInt();
             x(QStringLiteral("insert into contasareceber (codpedidovenda, valor) values (%1, 40)").arg(p));
             x(QStringLiteral("insert into contasareceber (codpedidovenda, valor, resto) values (%1, 20, %2)").arg(p).arg(a));
             return std::make_pair(QStringLiteral("PEDIDO"), p);
         },
         {{"FATURADO_CR", 60}, {"FATURADO_CR", 40}}},
        {"pedido sem pagamento",
         [&] { return std::make_pair(QStringLiteral("PEDIDO"), pedido(QStringLiteral("P"), QStringLiteral("F"))); },
         {{"PEDIDO_DIRETO", 100}}},
        {"pesos zerados: a ultima linha leva tudo",
         [&] {
             // With weights summing to zero there is no ratio to share by: the first line gets 0
             // and the last, which takes the remainder, gets the full 100.
             const int v = venda(QStringLiteral("01"), QString());
             x(QStringLiteral("insert into contasareceber (codvenda, valor) values (%1, 0), (%1, 0)").arg(v));
             return std::make_pair(QStringLiteral("VENDA"), v);
         },
         {{"FATURADO_CR", 0}, {"FATURADO_CR", 100}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        const auto [doc, codigo] = k.preparar();
        const auto r = retrato(doc, codigo);
        ASSERT_TRUE(r);
        // Stops here on a different count, since the loop below indexes both lists together.
        ASSERT_EQ(r->Pagamentos.size(), k.linhas.size());
        for (size_t l = 0; l < k.linhas.size(); ++l) {
            const auto& p = *r->Pagamentos[l];
            // Shared amounts come from rounding and subtraction in floating point, so they are
            // compared with a tolerance and not for equality.
            EXPECT_NEAR(p.Valor_pago.GetValueOrDefault(), k.linhas[l].valor, 1e-9) << l;
            EXPECT_EQ(Json::parse(p.Extras.toStdString())["origem_pagamento"], k.linhas[l].origem) << l;
            EXPECT_EQ(p.Imei, QStringLiteral("RETAGUARDA"));
        }
    }
}

TEST_F(Retaguarda, LinhasDePagamentoLevamFormaParcelaEDatas) {
    // The sale has method 3, yet the receivables below must not inherit it; only the made-up line
    // for a sale without payments uses it.
    const int v = venda(QStringLiteral("01"), QString(), QStringLiteral("codformapagamento"), QStringLiteral("3"));
    // 'P02/03' must be read as instalment 2, while 'X' holds no number and gives none. The second
    // row also lacks a due date.
    x(QStringLiteral("insert into contasareceber (codvenda, valor, parcela, datavencimento) values (%1, 50, 'P02/03', '2027-01-10'), "
                     "(%1, 50, 'X', null)")
          .arg(v));
    auto r = retrato(QStringLiteral("VENDA"), v);
    ASSERT_EQ(r->Pagamentos.size(), 2u);
    const auto& a = *r->Pagamentos[0];
    EXPECT_EQ(a.Cod_forma_pagamento.GetValueOrDefault(), 1); // the receivable names none: method 1
    EXPECT_EQ(a.Descricao_forma_pagamento, QString::fromUtf8("À PRAZO / FATURADO"));
    EXPECT_EQ(a.Numero_parcela.GetValueOrDefault(), 2);
    EXPECT_EQ(a.Data_vencimento.GetValueOrDefault(), QDateTime(QDate(2027, 1, 10), QTime(0, 0)));
    EXPECT_EQ(a.Data_pagamento.GetValueOrDefault(), QDateTime(QDate(2026, 12, 10), QTime(14, 30))); // the event time
    // The fallback of true makes an unset value fail: the field has to be present and false.
    EXPECT_FALSE(a.Tef.GetValueOrDefault(true));
    // Compared as raw text, so an added property or a space would show up.
    EXPECT_EQ(a.Extras, QStringLiteral("{\"origem_pagamento\":\"FATURADO_CR\"}"));
    EXPECT_FALSE(r->Pagamentos[1]->Numero_parcela.HasValue());
    EXPECT_FALSE(r->Pagamentos[1]->Data_vencimento.HasValue());

    // a sale without payments takes its own method; without one, method 1 "DINHEIRO"
    x(QStringLiteral("delete from contasareceber"));
    EXPECT_EQ(retrato(QStringLiteral("VENDA"), v)->Pagamentos[0]->Descricao_forma_pagamento, QStringLiteral("Boleto"));
    // No condition is needed, as this is still the only sale in the database.
    x(QStringLiteral("update venda set codformapagamento = null"));
    r = retrato(QStringLiteral("VENDA"), v);
    EXPECT_EQ(r->Pagamentos[0]->Cod_forma_pagamento.GetValueOrDefault(), 1);
    EXPECT_EQ(r->Pagamentos[0]->Descricao_forma_pagamento, QStringLiteral("DINHEIRO"));

    // till payments: their time, change and the method's name; the header sums the change
    x(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, datahora) values "
                     "(%1, 2, 60, 10, '2026-12-10 15:00'), (%1, 2, 52, 2, null)")
          .arg(v));
    // The till rows now win over the made-up line that the same sale gave a moment ago.
    r = retrato(QStringLiteral("VENDA"), v);
    ASSERT_EQ(r->Pagamentos.size(), 2u);
    EXPECT_EQ(r->Pagamentos[0]->Descricao_forma_pagamento, QStringLiteral("Cartao"));
    EXPECT_DOUBLE_EQ(r->Pagamentos[0]->Troco.GetValueOrDefault(), 10.0);
    EXPECT_EQ(r->Pagamentos[0]->Data_pagamento.GetValueOrDefault(), QDateTime(QDate(2026, 12, 10), QTime(15, 0)));
    EXPECT_DOUBLE_EQ(r->Movimento->Troco.GetValueOrDefault(), 12.0);

    // the order's payment without a method takes the order's
    const int p = pedido(QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("codformapagamento"), QStringLiteral("2"));
    x(QStringLiteral("insert into pgtopedidovenda (codpedidovenda, valorpagamento, troco) values (%1, 100, 0)").arg(p));
    r = retrato(QStringLiteral("PEDIDO"), p);
    EXPECT_EQ(r->Pagamentos[0]->Cod_forma_pagamento.GetValueOrDefault(), 2);
    EXPECT_EQ(r->Pagamentos[0]->Descricao_forma_pagamento, QStringLiteral("Cartao"));
}

// Follows a sale from the enqueue call to the stored movement. Calls that have nothing to send
// must return quietly and stage nothing.
TEST_F(Retaguarda, EntradaDaVendaDeRetaguarda) {
    const int v = venda(QStringLiteral("55"), QStringLiteral("Transmitida"));
    const int papel = venda(QStringLiteral("65"), QStringLiteral("Transmitida")); // not a back-office document
    // Neither an NFC-e nor code 0 yields a snapshot, so the count must still be zero after both
    // calls.
    TDashboardSync::EnfileirarVendaRetaguarda(c(), papel);
    TDashboardSync::EnfileirarVendaRetaguarda(c(), 0);
    EXPECT_EQ(preparados(), 0);
    TDashboardSync::EnfileirarVendaRetaguarda(c(), v);
    EXPECT_EQ(preparados(), 1);
    // Once this returns, the staged snapshot has been stored as a movement. It also drops the
    // remembered key, so the change of key below is noticed.
    TDashboardSync::Finalizar();
    EXPECT_EQ(teste::valorTexto(c(), QStringLiteral("select operacao from dashboard_movimento where chave_integracao = "
                                                    "'12345678000199:RETAGUARDA:VENDA:%1'").arg(v)),
              QStringLiteral("FINALIZACAO"));

    // without a key nothing is built
    x(QStringLiteral("update configuracao2 set apikeydashboard = ''"));
    TDashboardSync::EnfileirarVendaRetaguarda(c(), v);
    EXPECT_EQ(preparados(), 0);
    TDashboardSync::Finalizar();
}

// Covers which documents of a period are pending, with and without force, and that a re-export
// brings the stored rows up to date. The start of the period is included and its end is not.
TEST_F(Retaguarda, ContarEReexportarPorPeriodo) {
    const QDateTime ini(QDate(2026, 12, 1), QTime(0, 0)), fim(QDate(2026, 12, 11), QTime(0, 0));
    const int enviada = venda(QStringLiteral("55"), QStringLiteral("Transmitida"));
    // Cancelled before it was ever sent, so the dashboard has nothing to correct. The first sale,
    // cancelled further down, differs because a row for it exists.
    const int cancelada = venda(QStringLiteral("55"), QStringLiteral("Cancelada"));  // not valid, no row: left out
    // An open order does not count as valid and has no stored row either, so it is left out even
    // though its date is inside the period.
    const int aberto = pedido(QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("datapedido"), QStringLiteral("'2026-12-05'"));
    const int nova = venda(QStringLiteral("01"), QString());
    venda(QStringLiteral("01"), QString(), QStringLiteral("dataemisao"), QStringLiteral("'2026-12-11'")); // the range's end: out
    // One day before the start, the counterpart of the sale dated on the end.
    venda(QStringLiteral("01"), QString(), QStringLiteral("dataemisao"), QStringLiteral("'2026-11-30'"));
    const QString cnpj = QStringLiteral("12345678000199");

    // the outbox already holds the first sale, as it is now
    auto r = retrato(QStringLiteral("VENDA"), enviada);
    // Written straight to the outbox, without staging, so no worker is involved in the counts that
    // follow.
    TController_DashboardMovimento::GravarPayload(c(), r.get(), 0);
    EXPECT_EQ(ContarPendentesRetaguarda(c(), cnpj, ini, fim, false), 1); // the new one
    EXPECT_EQ(TDashboardSync::ContarRetaguarda(c(), ini, fim), 2);      // forced: also the one held
    // Start and end are equal, which makes the period empty.
    EXPECT_EQ(TDashboardSync::ContarRetaguarda(c(), fim, fim), 0);

    // a held document whose status changed is pending again
    x(QStringLiteral("update venda set dfe_status = 'Cancelada' where codvenda = %1").arg(enviada));
    EXPECT_EQ(ContarPendentesRetaguarda(c(), cnpj, ini, fim, false), 2);

    // without a key nothing is re-exported
    x(QStringLiteral("update configuracao2 set apikeydashboard = null"));
    EXPECT_EQ(TDashboardSync::ReexportarRetaguarda(c(), ini, fim), 0);
    TDashboardSync::Finalizar(); // forgets the key answer
    x(QStringLiteral("update configuracao2 set apikeydashboard = 'CHAVE'"));
    c().bloquearConsultivo(6517358); // the enqueue worker waits
    // Forced, like ContarRetaguarda, so its result must match what that count gave for the same
    // period.
    EXPECT_EQ(TDashboardSync::ReexportarRetaguarda(c(), ini, fim), 2);
    // Staging follows the order of the documents, and the label joins the caller's context, the
    // kind and the code.
    EXPECT_EQ(contextosPreparados(), (QStringList{QStringLiteral("ReexportarRetaguarda VENDA:%1").arg(enviada),
                                                  QStringLiteral("ReexportarRetaguarda VENDA:%1").arg(nova)}));
    // The last release of the nested lock. The worker needs it to store the staged rows, so it
    // must come before Finalizar.
    c().liberarConsultivo(6517358);
    TDashboardSync::Finalizar();
    // The row written earlier as transmitted now shows the cancellation; with a single row per
    // key, the text read here is unambiguous.
    EXPECT_EQ(teste::valorTexto(c(), QStringLiteral("select status_movimento from dashboard_movimento where cod_venda = %1").arg(enviada)),
              QStringLiteral("CANCELADA"));
    // Stored and current status agree again for both sales, so an unforced count finds nothing.
    EXPECT_EQ(ContarPendentesRetaguarda(c(), cnpj, ini, fim, false), 0);
    Q_UNUSED(cancelada);
    Q_UNUSED(aberto);
}

// One document that cannot be staged must cost only itself: the others are exported and the
// caller's transaction stays usable.
TEST_F(Retaguarda, DocumentoQueFalhaNaoParaAExportacao) {
    // Lower in code and earlier in date than the good sale, so an export that gave up at the first
    // failure in either order would stage nothing.
    const int ruim = venda(QStringLiteral("01"), QString(), QStringLiteral("dataemisao"), QStringLiteral("'2026-12-09'"));
    const int boa = venda(QStringLiteral("01"), QString());
    // staging that one document fails
    x(QStringLiteral("create function recusar_ruim() returns trigger language plpgsql as $$ begin "
                     "if new.contexto like '%:%1' then raise exception 'recusado'; end if; return new; end $$").arg(ruim));
    // The function it calls refuses labels ending in a colon and the bad sale's code. With the
    // colon in the pattern, a longer code that merely ends in the same digits still passes.
    x(QStringLiteral("create trigger recusar_ruim before insert on dashboard_retrato_pendente for each row "
                     "execute function recusar_ruim()"));
    const QDateTime ini(QDate(2026, 12, 1), QTime(0, 0)), fim(QDate(2026, 12, 31), QTime(0, 0));
    // inside the caller's transaction, which must survive it
    c().bloquearConsultivo(6517358); // the enqueue worker waits
    bd::Transacao t(c());
    // In PostgreSQL a failed statement blocks the rest of its transaction unless it is rolled back
    // to a savepoint. A result of 1 therefore shows that the failure was contained and the good
    // sale was staged after it.
    EXPECT_EQ(ExportarRetaguarda(c(), QStringLiteral("12345678000199"), ini, fim, false, QStringLiteral("Teste")), 1);
    // A blank tax number exports nothing.
    EXPECT_EQ(ExportarRetaguarda(c(), QStringLiteral(" "), ini, fim, false, QStringLiteral("Teste")), 0);
    t.confirmar();
    // Read after the commit, so it also proves that the good snapshot was kept by the caller's
    // transaction.
    EXPECT_EQ(contextosPreparados(), QStringList{QStringLiteral("Teste VENDA:%1").arg(boa)});
    c().liberarConsultivo(6517358);
}

// Drives the background sweep with a fixed clock: nothing before it is enabled, recent documents
// at the first sweep, changed ones once the interval has passed.
TEST_F(Retaguarda, VarreduraPegaDocumentosNovosEMudados) {
    RelogioFixo hoje(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    const int v = venda(QStringLiteral("55"), QStringLiteral("Transmitida"));
    // Eight days before the fixed date, one more than the sweep looks back, so it must never reach
    // the table.
    const int antiga = venda(QStringLiteral("01"), QString(), QStringLiteral("dataemisao"), QStringLiteral("'2026-12-04'"));
    Q_UNUSED(antiga);
    // Polls because the sweep works apart from the test's own calls. It returns as soon as the
    // count fits and gives up after 400 tries of 10 ms, about four seconds plus the queries.
    const auto esperar = [&](const QString& sql, int n) {
        for (int i = 0; i < 400; ++i) {
            if (teste::contar(c(), sql) == n)
                return true;
            QThread::msleep(10);
        }
        return false;
    };
    const QString linhas = QStringLiteral("select count(*) from dashboard_movimento where origem = 'RETAGUARDA'");
    TDashboardSync::Iniciar(c());
    // Absence cannot be polled for, as the count is zero from the start. The pause gives an
    // unwanted sweep time to show itself.
    QThread::msleep(100);
    EXPECT_EQ(teste::contar(c(), linhas), 0); // not enabled yet

    TDashboardSync::HabilitarVarreduraRetaguarda(c());
    ASSERT_TRUE(esperar(linhas, 1)); // the last seven days only
    EXPECT_EQ(teste::contar(c(), QStringLiteral("select count(*) from dashboard_movimento where cod_venda = %1").arg(v)), 1);

    // the note is cancelled: picked up at the next sweep, 300 s later
    x(QStringLiteral("update venda set dfe_status = 'Cancelada' where codvenda = %1").arg(v));
    const QString cancelada = QStringLiteral("select count(*) from dashboard_movimento where status_movimento = 'CANCELADA'");
    // Wakes the worker while the clock still reads 10:00, so a signal alone must not bring on
    // another sweep.
    TDashboardSync::SinalizarEnfileiramento();
    QThread::msleep(150);
    EXPECT_EQ(teste::contar(c(), cancelada), 0);
    // 301 seconds after the first sweep, just past the interval of 300.
    Relogio::fixar(QDateTime(QDate(2026, 12, 12), QTime(10, 5, 1)));
    // Signalled again so that the worker looks at the clock after it has moved.
    TDashboardSync::SinalizarEnfileiramento();
    EXPECT_TRUE(esperar(cancelada, 1));
    // The cancellation replaced the status in the existing row; a second row would mean that the
    // key had changed.
    EXPECT_EQ(teste::contar(c(), linhas), 1);
}
