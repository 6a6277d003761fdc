/*
 * Checks how a till sale is turned into a dashboard snapshot, from the spelling of its status to
 * the stored movement. The fixture fills a test database with the rows a sale refers to; the tests
 * add sales by SQL and have MontarRetratoVendaPdv read them back as a movement with payments. The
 * last test goes through TDashboardSync instead: the snapshot is first staged in
 * dashboard_retrato_pendente and has become a dashboard_movimento row once Finalizar returns.
 */
#include "nuvem/dashboard_retratos.h"
#include "nuvem/dashboard_sync.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mesalto;
using namespace mesalto::nuvem;
using Json = nlohmann::ordered_json;

namespace {

class RetratoPdv : public ::testing::Test {
protected:
    // The codes given here (till 5, series 1, payment method 1) are repeated as literals in
    // venda() and in the tests' SQL, so they must change together.
    void SetUp() override {
        c().executar(QStringLiteral("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values "
                                    "(3550308, 1, 'SAO PAULO', 'SP')"));
        // Stored with punctuation on purpose: the integration keys expected below hold the digits
        // alone, 12345678000199.
        c().executar(QStringLiteral("insert into emitente (cnpjcpf, codcidade) values ('12.345.678/0001-99', 1)"));
        // The outer blanks and the colon exercise the key builder. The colon separates key parts,
        // so this till must appear as "1-A".
        c().executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa) values (5, ' 1:A ')"));
        c().executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro')"));
        c().executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1)"));
    }
    bd::Conexao& c() { return banco.conexao(); }
    // Extra columns and values are pasted in as SQL text, so both lists need the same length and
    // text values need their own quotes. "codmovimentoacumulado, sequenciadiaria" with "9, 12"
    // ends the row as 30, 30, 9, 12.
    int venda(const QString& colunas, const QString& valores) {
        return c()
            .executar(QStringLiteral("insert into venda (codmodeloserie, codcaixa, valortotalnf, valortotalproduto%1) values (1, 5, 30, 30%2) "
                                     "returning codvenda")
                          .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas,
                               valores.isEmpty() ? QString() : QStringLiteral(", ") + valores))
            .unicoValor()
            .toInt();
    }
    teste::BancoTeste banco;
};

} // namespace

TEST(StatusPdv, FormaCanonica) {
    // Case, outer blanks and a missing accent are forgiven, but "Cancelada" and "Cancelado" stay
    // apart. A status outside the known ones comes back trimmed with its own capitals, as " Outra
    // Coisa " shows.
    const std::pair<const char*, const char*> casos[] = {
        {" fechado ", "Fechado"},         {"CONTINGÊNCIA", "Contingência"}, {"contingencia", "Contingência"},
        {"Transmitida", "Transmitida"},   {"cancelada", "Cancelada"},       {"CANCELADO", "Cancelado"},
        {"contingencia inut.", "Contingência Inut."}, {"CONTINGÊNCIA INUT.", "Contingência Inut."},
        {"inutilizada", "Inutilizada"},   {"", ""},                         {" Outra Coisa ", "Outra Coisa"}};
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(NormalizarStatusPdv(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;
}

TEST_F(RetratoPdv, ChaveCompostaSemDataTrocaDoisPontosEUsaOPrimeiroDispositivo) {
    // No date and no identifier are given, so the key has to fall back on the accumulated movement
    // 9 and the daily sequence 12.
    const int v = venda(QStringLiteral("codmovimentoacumulado, sequenciadiaria"), QStringLiteral("9, 12"));
    // The first payment has a blank device, so the key must look further and take POS9 from the
    // second. The change is 2 + 1 = 3, with the cancelled payment's 4 left out.
    c().executar(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, imei, cancelado, "
                                "canceladopos, pay_parcelas) values (:v, 1, 20, 2, '', false, false, ''), "
                                "(:v, 1, 10, 1, 'POS9', false, false, '2x'), (:v, 1, 5, 4, 'POS1', true, false, '')"),
                 {{QStringLiteral("v"), v}});
    auto r = MontarRetratoVendaPdv(c(), v, QStringLiteral("finalizacao"), QString());
    const auto& m = *r->Movimento;
    // Order of the parts: tax number, device, origin, till, date or SEM_DATA, accumulated
    // movement, daily sequence.
    EXPECT_EQ(m.Chave_integracao, QStringLiteral("12345678000199:POS9:PDV:1-A:SEM_DATA:9:12"));
    EXPECT_EQ(m.Origem, QStringLiteral("PDV"));
    // The type argument was empty, so it defaults to PDV; the operation, passed in lower case,
    // comes back in capitals.
    EXPECT_EQ(m.Tipo, QStringLiteral("PDV"));
    EXPECT_EQ(m.Operacao, QStringLiteral("FINALIZACAO"));
    EXPECT_EQ(m.Status_movimento, QStringLiteral("Fechado"));
    EXPECT_TRUE(m.Fechado.GetValueOrDefault());
    EXPECT_FALSE(m.Cancelado.GetValueOrDefault());
    EXPECT_EQ(m.Cliente, QStringLiteral("Consumidor Final"));
    EXPECT_DOUBLE_EQ(m.Troco.GetValueOrDefault(), 3.0); // the cancelled payment's change does not count
    ASSERT_EQ(r->Pagamentos.size(), 3u);
    // This payment was stored without a device and takes the one found for the sale.
    EXPECT_EQ(r->Pagamentos[0]->Imei, QStringLiteral("POS9"));
    // The number is read from the front of '2x'.
    EXPECT_EQ(r->Pagamentos[1]->Numero_parcela.GetValueOrDefault(), 2);
    // A cancelled payment remains a line of the snapshot, flagged, although its change is left out
    // of the header.
    EXPECT_TRUE(r->Pagamentos[2]->Cancelado.GetValueOrDefault());

    // with an identifier: the short key, ":" replaced
    c().executar(QStringLiteral("update venda set dashboard_uuid = 'ab:cd', dataemisao = '2026-12-17', "
                                "horaemissao = '20:15:00' where codvenda = :v"),
                 {{QStringLiteral("v"), v}});
    r = MontarRetratoVendaPdv(c(), v, QStringLiteral("X"), QStringLiteral("nfce"));
    EXPECT_EQ(r->Movimento->Chave_integracao, QStringLiteral("12345678000199:POS9:PDV:ab-cd"));
    EXPECT_EQ(r->Movimento->Tipo, QStringLiteral("NFCE"));
    // The opening time joins two columns, the issue date and the issue time.
    EXPECT_EQ(r->Movimento->Data_abertura.GetValueOrDefault(), QDateTime(QDate(2026, 12, 17), QTime(20, 15)));

    // An unknown sale throws here, while the enqueue entry in the last test takes the same code
    // without passing an error to its caller.
    EXPECT_THROW(MontarRetratoVendaPdv(c(), 987654, QStringLiteral("X"), QString()), std::runtime_error);
}

TEST_F(RetratoPdv, StatusDaNotaDecideCanceladoEFechado) {
    struct Caso {
        const char* nfce;    // nullptr: no NFC-e row
        const char* dfe;
        const char* operacao;
        bool contingencia;
        const char* status;
        bool cancelado, fechado;
    };
    // The status comes from the NFC-e row or dfe_status where one has text, otherwise from the
    // contingency flag or the operation. A cancelled sale also counts as closed, and "Pendente"
    // keeps a sale open even under FINALIZACAO.
    const Caso casos[] = {
        {"CONTINGÊNCIA INUT.", "", "ATUALIZACAO", false, "Contingência Inut.", true, true},
        {nullptr, "", "CANCELAMENTO", false, "Cancelado", true, true},
        {nullptr, "", "FINALIZACAO", true, "Contingência", false, true},
        {nullptr, "transmitida", "FINALIZACAO", false, "Transmitida", false, true},
        {nullptr, "Pendente", "FINALIZACAO", false, "Pendente", false, false},
    };
    for (const auto& k : casos) {
        // The reason is stored for uncancelled sales too, so the check on Observacoes shows that
        // it is passed on only with a cancellation.
        const int v = venda(QStringLiteral("dfe_status, vendaemcontigencia, justificativacancelamento"),
                            QStringLiteral("'%1', %2, 'cliente desistiu'").arg(QString::fromUtf8(k.dfe), k.contingencia ? QStringLiteral("true") : QStringLiteral("false")));
        if (k.nfce)
            c().executar(QStringLiteral("insert into nfce (codvenda, status, chnfe, nprot) values (:v, :s, 'CH', 'PR')"),
                         {{QStringLiteral("v"), v}, {QStringLiteral("s"), QString::fromUtf8(k.nfce)}});
        auto r = MontarRetratoVendaPdv(c(), v, QString::fromLatin1(k.operacao), QString());
        const auto& m = *r->Movimento;
        SCOPED_TRACE(k.status);
        EXPECT_EQ(m.Status_movimento, QString::fromUtf8(k.status));
        EXPECT_EQ(m.Cancelado.GetValueOrDefault(), k.cancelado);
        EXPECT_EQ(m.Fechado.GetValueOrDefault(), k.fechado);
        EXPECT_EQ(m.Data_cancelamento.HasValue(), k.cancelado);
        EXPECT_EQ(m.Observacoes, k.cancelado ? QStringLiteral("cliente desistiu") : QString());
        const Json e = Json::parse(m.Extras.toStdString());
        // The NFC-e key may appear in Extras only when the sale has an nfce row.
        EXPECT_EQ(e.contains("nfce_chave"), k.nfce != nullptr);
    }
}

TEST_F(RetratoPdv, EntradaSemChaveNadaMontaEVendaAusenteSoRegistra) {
    // The dashboard key is set before the first call, so the zero count that follows is due to the
    // missing sale and not to a missing key.
    c().executar(QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard) values (1, 'CHAVE')"));
    TDashboardSync::EnfileirarVendaPdv(c(), 987654, QStringLiteral("FINALIZACAO"), QStringLiteral("PDV"));
    EXPECT_EQ(c().executar(QStringLiteral("select count(*) from dashboard_retrato_pendente")).unicoValor().toInt(), 0);
    const int v = venda({}, {});
    TDashboardSync::EnfileirarVendaPdv(c(), v, QStringLiteral("FINALIZACAO"), QStringLiteral("PDV"));
    EXPECT_EQ(c().executar(QStringLiteral("select count(*) from dashboard_retrato_pendente")).unicoValor().toInt(), 1);
    // Moving the staged snapshot on is separate from the enqueue call, so the final table is read
    // only after this returns.
    TDashboardSync::Finalizar();
    EXPECT_EQ(c().executar(QStringLiteral("select count(*) from dashboard_movimento where origem = 'PDV' and cod_venda = %1").arg(v))
                  .unicoValor()
                  .toInt(),
              1);
}
