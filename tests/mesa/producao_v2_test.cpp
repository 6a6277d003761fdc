/*
 * Exercises sending an order's lines to production, through the rows of produtopedido and a print
 * hook that stands in for the printer. EnviarParaProducao marks the rows and then, if the setting
 * is on, prints at once or waits while printing is suspended; RetomarImpressaoImediata releases
 * what was held. The hook, the suspension depth and the configuration object outlive a single
 * test, so the fixture sets them up and puts them back each time.
 */
#include "dialogos_falsos.h"
#include "plataforma/nucleo/frase_operador.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "fixture.h"
#include "mesa/producao_v2.h"

#include <stdexcept>

namespace mesalto::mesa::teste_mesa {
namespace {

class ProducaoTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // Must come before imprimir, which reloads this shared configuration. TearDown detaches
        // the connection before the base fixture finishes.
        cfg().UsarConexao(&conn());
        imprimir(false);
        GanchoGuiaProducaoMesa = [this](int p) {
            // Recorded before the possible throw, so the list also holds failed attempts.
            impressos << p;
            if (falhar)
                throw erros::ErroOperador("impressora desligada");
        };
    }
    void TearDown() override {
        // The hook captures this fixture, so leaving it set would keep a dangling pointer for the
        // next test.
        GanchoGuiaProducaoMesa = nullptr;
        // A test that stops halfway may leave suspensions behind, and these would hold back the
        // next test's printing.
        while (ProfundidadeSuspensaoImpressao() > 0)
            SuspensaoDesfeita();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    void imprimir(bool ligado) {
        conn().executar(QStringLiteral("update configuracao2 set restimprimirsemenviarproimpressoes = :v"),
                        {{QStringLiteral("v"), ligado}});
        cfg().Recarregar();
    }
    static void SuspensaoDesfeita() {
        GanchoGuiaProducaoMesa = nullptr;
        RetomarImpressaoImediata(0);
    }
    int abrirComItens(int mesa, int n) {
        auto a = ctrl->AbrirMesa(mesa, 1, 1, {}, {}, {});
        const int pedido = a->Mesa->Codpedido;
        ListaItens itens;
        for (int i = 0; i < n; ++i)
            itens.push_back(item(Coca, 1, 5));
        EXPECT_TRUE(ctrl->LancarItensMesa(mesa, pedido, itens, false, false, 0, {}, false));
        return pedido;
    }
    // Returns one "impressao/situacao" text per row in launch sequence, so positions can be
    // compared. The coalesce keeps a null mark distinct from an empty one.
    QStringList estados(int pedido) {
        QStringList r;
        const auto res = conn().executar(
            QStringLiteral("select coalesce(impressao, 'NULL') || '/' || situacao from produtopedido "
                           "where codpedido = :p order by sequencia"),
            {{QStringLiteral("p"), pedido}});
        for (int i = 0; i < res.linhas(); ++i)
            r << res.valor(i, 0).toString();
        return r;
    }
    QList<int> impressos;
    bool falhar = false;
};

TEST_F(ProducaoTeste, EnviarMarcaSoAsLinhasValidasNuncaEnviadas) {
    const int pedido = abrirComItens(1, 6);
    const int outro = abrirComItens(2, 1);
    // Gives the six rows the marks null, 0, 1, 2, null and null, and cancels the fifth. Only rows
    // 1 and 6 may then turn to 0; row 5 keeps its null because it is cancelled.
    conn().executar(QStringLiteral(
        "with l as (select sequencia, row_number() over (order by sequencia) n from produtopedido where codpedido = :p) "
        "update produtopedido pp set impressao = case l.n when 1 then null when 2 then '0' when 3 then '1' "
        "when 4 then '2' else null end, situacao = case when l.n = 5 then 'Cancelado' else 'Válido' end "
        "from l where l.sequencia = pp.sequencia"),
        {{QStringLiteral("p"), pedido}});
    EnviarParaProducao(*ctrl, pedido);
    EXPECT_EQ(estados(pedido), (QStringList{"0/Válido", "0/Válido", "1/Válido", "2/Válido", "NULL/Cancelado",
                                            "0/Válido"}));
    EXPECT_EQ(estados(outro), QStringList{"NULL/Válido"});
    EXPECT_TRUE(impressos.isEmpty()); // switch off: the print-control program prints
    // Order 0 must touch nothing, so the other table's row is still unmarked.
    EnviarParaProducao(*ctrl, 0);
    EXPECT_EQ(estados(outro), QStringList{"NULL/Válido"});
}

TEST_F(ProducaoTeste, ImprimeNaHoraOuUmaVezAoRetomar) {
    imprimir(true);
    const int pedido = abrirComItens(1, 2);
    EnviarParaProducao(*ctrl, pedido);
    EXPECT_EQ(impressos, QList<int>{pedido}); // no suspension: at once

    impressos.clear();
    SuspenderImpressaoImediata();
    EnviarParaProducao(*ctrl, pedido);
    ImprimirProducaoImediata(pedido);
    EXPECT_TRUE(impressos.isEmpty());
    SuspenderImpressaoImediata(); // nested launch screen
    // Depth goes from 2 to 1 here, so printing stays held; the next resume reaches 0 and prints
    // one time for the two held requests.
    RetomarImpressaoImediata(pedido);
    EXPECT_TRUE(impressos.isEmpty());
    RetomarImpressaoImediata(pedido);
    EXPECT_EQ(impressos, QList<int>{pedido}); // once, on the last resume
    RetomarImpressaoImediata(pedido);         // without a suspension: at once
    EXPECT_EQ(impressos.size(), 2);
    EXPECT_EQ(ProfundidadeSuspensaoImpressao(), 0);
}

TEST_F(ProducaoTeste, ImpressoraMortaAvisaENaoPerdeAsLinhas) {
    teste_v2::DialogosFalsos d;
    imprimir(true);
    falhar = true;
    const int pedido = abrirComItens(1, 1);
    EnviarParaProducao(*ctrl, pedido);
    // The mark stays although printing failed, so the line is not lost.
    EXPECT_EQ(estados(pedido), QStringList{"0/Válido"});
    // Stops the test on a mismatch, since reading d.log[0] from an empty list would be invalid. A
    // single entry also shows that launching the item did not print by itself.
    ASSERT_EQ(d.log.size(), 1);
    EXPECT_TRUE(d.log[0].startsWith(QStringLiteral("informar|Produção|Não foi possível imprimir a produção agora."
                                                   "|impressora desligada")))
        << d.log[0].toStdString();
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
