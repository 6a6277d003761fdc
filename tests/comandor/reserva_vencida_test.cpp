// A document whose claim ran out while the program that printed it is still
// marking it: the program that takes it over reads the print records at the
// very moment the marking lands, and nothing prints twice.
#include "fixture_comandor.h"

#include "entrega/impressao_importada.h"
#include "impressao/guia_producao_entrega.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

enum class Documento { Mesa, Entrega, FichaApp, Ficha, Transferencia };
// Who takes the document over: another Comandor's pass, the delivery
// production unit called on its own, or Mesalto printing an imported order.
enum class Segundo { Passe, GuiaProducao, ProducaoFichaApp, ImpressaoLocal };

struct Caso {
    const char* nome;
    Documento documento;
    Segundo segundo;
    int guia, cozinha, bar; // papers on each printer in the end
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The queue rows of a document, the claim that covers them and the first
// program's marking of them.
struct Fila {
    QString reserva;
    int codigo;
    QString marcar;
};

Fila filaDe(Documento d) {
    switch (d) {
    case Documento::Mesa:
        return {"produtopedido", 500,
                "UPDATE produtopedido SET impressao = '1', datahoraimpressao = localtimestamp"
                " WHERE codpedido = 500 AND impressao IN ('0', '2')"};
    case Documento::Transferencia:
        return {"transfmesaimpressao", 70,
                "UPDATE transfmesaimpressao SET impressao = 1 WHERE codtransf = 70 AND impressao = 0"};
    default:
        return {"produtoentrega", 900,
                "UPDATE produtoentrega SET impressao = '1' WHERE codentrega = 900 AND impressao IS NULL"};
    }
}

// A connection of this test's database waits on a lock of the print records.
const char* QEsperaPapeis =
    "SELECT count(*) FROM pg_locks"
    " WHERE NOT granted AND relation = 'impressao_papel'::regclass"
    "   AND database = (SELECT oid FROM pg_database WHERE datname = current_database())";

} // namespace

class ReservaVencida : public ComandorTeste, public ::testing::WithParamInterface<Caso> {
protected:
    // A kitchen and a bar item (a pizza and a juice) on each document.
    void preparar(Documento d) {
        switch (d) {
        case Documento::Mesa:
            itemMesa(101, 500, 1, 1, "0");
            itemMesa(102, 500, 3, 1, "0");
            return;
        case Documento::Transferencia:
            conn().executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
            itemMesa(101, 500, 1, 1, "1");
            itemMesa(102, 500, 3, 1, "1");
            conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                            " VALUES (70, '12', '20', 0, 500)");
            return;
        case Documento::Entrega:
            entrega(900, "ENTREGA");
            break;
        case Documento::FichaApp:
            entrega(900, "BALCAO", true, true);
            break;
        case Documento::Ficha:
            entrega(900, "BALCAO", true); // fichas of model 01 on the counter printer
            break;
        }
        itemEntrega(1001, 900, 1, 1);
        itemEntrega(1002, 900, 3, 1);
    }

    // The first program prints everything and dies before its marking lands:
    // printed, recorded (CUPS completed every paper), not yet marked.
    void primeiroImprimeSemMarcar(const Fila& f) {
        MarcacaoFalha falha(conn(), f.reserva);
        EXPECT_TRUE(tickAte([&] {
            return inteiro("SELECT count(*) FROM impressao_papel WHERE situacao <> 'IMPRESSO'") == 0 &&
                   inteiro("SELECT count(*) FROM impressao_papel") > 0;
        }));
    }

    // Runs `segundo` on this thread while another connection holds the print
    // records; the moment `segundo` waits on them, that connection runs the
    // first program's marking and lets them go. False when `segundo` never
    // read the records.
    bool marcarQuandoLer(const QString& marcar, const std::function<void()>& segundo) {
        std::atomic<bool> travado{false}, leu{false}, fim{false};
        std::string erro;
        std::thread primeiro([&] {
            try {
                auto c = banco().novaConexao();
                bd::Transacao t(*c);
                c->executar("LOCK TABLE impressao_papel IN ACCESS EXCLUSIVE MODE");
                travado = true;
                QElapsedTimer r;
                r.start();
                while (!leu && r.elapsed() < 15000) {
                    leu = c->executar(QEsperaPapeis).unicoValor().toInt() > 0;
                    if (!leu)
                        QThread::msleep(20);
                }
                c->executar(marcar);
                t.confirmar();
            } catch (const std::exception& e) {
                erro = e.what();
            }
            fim = true;
        });
        while (!travado && !fim)
            QThread::msleep(10);
        segundo();
        primeiro.join();
        EXPECT_EQ(erro, "");
        return leu;
    }
};

TEST_P(ReservaVencida, QuemAssumeNaoImprimeDeNovoOQueOPrimeiroEstaMarcando) {
    const Caso& caso = GetParam();
    const Fila fila = filaDe(caso.documento);
    preparar(caso.documento);
    primeiroImprimeSemMarcar(fila);
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    QThread::msleep(300);
    const int guias = redeGuia.trabalhos().size();
    ASSERT_EQ(guias, caso.guia) << "the first program printed the order guide or the fichas";
    ASSERT_EQ(redeCozinha.trabalhos().size(), 1);
    ASSERT_EQ(redeBar.trabalhos().size(), 1);
    ASSERT_GT(inteiro("SELECT count(*) FROM impressao_papel WHERE situacao = 'IMPRESSO'"), 0);

    // its claim runs out while it still marks
    conn().executar("INSERT INTO impressao_reserva (tabela, documento, dono, ate)"
                    " VALUES (:t, :d, 'primeiro', localtimestamp - interval '1 second')",
                    {{"t", fila.reserva}, {"d", fila.codigo}});
    std::unique_ptr<impressao::TImpressoresRestV3> mesalto;
    if (caso.segundo == Segundo::ImpressaoLocal) {
        conn().executar("UPDATE configuracao2 SET integracao_impressao_local_painel = true");
        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Mesalto;
        mesalto = std::make_unique<impressao::TImpressoresRestV3>([this]() -> bd::Conexao& { return conn(); }, o);
    }
    const bool leu = marcarQuandoLer(fila.marcar, [&] {
        switch (caso.segundo) {
        case Segundo::Passe: {
            comandor::TServidorImpressao outro([this]() -> bd::Conexao& { return conn(); }, *unidade);
            outro.Timer1().stop();
            outro.Tick();
            outro.Timer1().stop();
            break;
        }
        case Segundo::GuiaProducao:
            EXPECT_TRUE(impressao::ImprimirGuiaProducao(*unidade, 900, false, false, false))
                << "nothing left to print is done";
            break;
        case Segundo::ProducaoFichaApp:
            EXPECT_TRUE(impressao::ImprimirGuiaProducaoFichaApp(*unidade, 900));
            break;
        case Segundo::ImpressaoLocal:
            entrega::ImprimirEntregaImportada(*mesalto, nullptr, 77, 900, entrega::TOrigemImpressaoDelivery::oidPainel);
            break;
        }
    });
    ASSERT_TRUE(leu) << "the second program never read the print records";
    QThread::msleep(500);
    EXPECT_EQ(redeGuia.trabalhos().size(), caso.guia);
    EXPECT_EQ(redeCozinha.trabalhos().size(), caso.cozinha);
    EXPECT_EQ(redeBar.trabalhos().size(), caso.bar);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtoentrega WHERE impressao IS NULL"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM transfmesaimpressao WHERE impressao = 0"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "marked rows leave no record behind";
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, ReservaVencida,
    ::testing::Values(Caso{"ProducaoDaMesa", Documento::Mesa, Segundo::Passe, 0, 1, 1},
                      Caso{"Entrega", Documento::Entrega, Segundo::Passe, 1, 1, 1},
                      Caso{"FichaDoAplicativo", Documento::FichaApp, Segundo::Passe, 0, 1, 1},
                      Caso{"FichasDoBalcao", Documento::Ficha, Segundo::Passe, 2, 1, 1},
                      Caso{"GuiaDeTransferencia", Documento::Transferencia, Segundo::Passe, 0, 1, 1},
                      Caso{"GuiaDeProducaoDaEntrega", Documento::Entrega, Segundo::GuiaProducao, 1, 1, 1},
                      Caso{"ProducaoDaFichaDoAplicativo", Documento::FichaApp, Segundo::ProducaoFichaApp, 0, 1, 1},
                      Caso{"EntregaImportadaImpressaNoMesalto", Documento::Entrega, Segundo::ImpressaoLocal, 1, 1, 1}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
