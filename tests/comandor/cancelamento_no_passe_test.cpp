// A waiter cancels an item through the table's real cancellation while the
// print server has its kitchen ticket in hand: while the pass prints it, and
// when a slow printer keeps the job long after the pass ended. The kitchen
// gets the ticket once and the "CANCELAR" ticket once; an item no pass ever
// took leaves the queue with no paper at all.
#include "fixture_comandor.h"

#include "mesa/controller_mesa.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

int quantos(const QStringList& textos, const QString& trecho) { return int(textos.filter(trecho).size()); }

enum class Momento { DuranteOPasse, ImpressoraLenta, AntesDoPasse };

struct Caso {
    const char* nome;
    Momento momento;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class CancelamentoNoPasse : public ComandorTeste, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
        itemMesa(101, 500, 1, 1, "0");
    }

    // The table's cancellation, on a terminal of its own.
    std::string cancelar() {
        try {
            auto c = banco().novaConexao();
            mesa::TContextoMesa ctx;
            ctx.TipoMesa = QStringLiteral("MESA");
            auto r = mesa::TController_Mesa(*c, ctx).CancelaItem(12, 500, 101, QStringLiteral("desistiu"));
            if (r->Acao != QStringLiteral("Canelamento Item OK"))
                return r->Mensagem.toStdString();
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }
};

TEST_P(CancelamentoNoPasse, ACozinhaRecebeOCancelarUmaVez) {
    std::string erro = "not cancelled";
    switch (GetParam().momento) {
    case Momento::DuranteOPasse: {
        // the job reaches the printer, which holds it while the pass waits
        redeCozinha.segurar(1500);
        std::thread garcom([&] {
            if (redeCozinha.esperarConexao(1))
                erro = cancelar();
        });
        tick();
        garcom.join();
        break;
    }
    case Momento::ImpressoraLenta:
        // the pass ends with the job still at CUPS
        unidade->opcoes().esperaTrabalhoMs = 300;
        redeCozinha.segurar(4000);
        tick();
        ASSERT_TRUE(redeCozinha.esperarConexao(1));
        ASSERT_EQ(estadoMesa(101).toStdString(), "0") << "the printer has not finished it";
        erro = cancelar();
        break;
    case Momento::AntesDoPasse:
        erro = cancelar();
        break;
    }
    ASSERT_EQ(erro, "");
    const bool pegou = GetParam().momento != Momento::AntesDoPasse;
    EXPECT_EQ(estadoMesa(101).toStdString(), pegou ? "2" : "NULL");

    // 15 s of passes at most: the ticket, then the cancellation, nothing more.
    redeCozinha.segurar(0);
    if (pegou) {
        ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1" && redeCozinha.trabalhos().size() >= 2; }, 15000))
            << "state " << estadoMesa(101).toStdString() << ", " << redeCozinha.trabalhos().size() << " papers";
    }
    for (int i = 0; i < 3; ++i)
        tick();
    QThread::msleep(500);
    const QStringList papeis = textos(redeCozinha);
    if (!pegou) {
        EXPECT_TRUE(papeis.isEmpty()) << papeis.join("\n---\n").toStdString();
        EXPECT_EQ(estadoMesa(101).toStdString(), "NULL");
        return;
    }
    ASSERT_EQ(papeis.size(), 2) << papeis.join("\n---\n").toStdString();
    EXPECT_TRUE(papeis.at(0).contains("PIZZA CALABRESA"));
    EXPECT_FALSE(papeis.at(0).contains("CANCELAR"));
    EXPECT_TRUE(papeis.at(1).contains("CANCELAR")) << papeis.at(1).toStdString();
    EXPECT_TRUE(papeis.at(1).contains("PIZZA CALABRESA"));
    EXPECT_EQ(quantos(papeis, "MESA: 12"), 2);
    EXPECT_EQ(estadoMesa(101).toStdString(), "1");
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_reserva"), 0) << "no claim left behind";
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "a marked line leaves no record behind";
}

INSTANTIATE_TEST_SUITE_P(Cozinha, CancelamentoNoPasse,
                         ::testing::Values(Caso{"DuranteOPasse", Momento::DuranteOPasse},
                                           Caso{"ImpressoraLenta", Momento::ImpressoraLenta},
                                           Caso{"AntesDoPasse", Momento::AntesDoPasse}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

} // namespace

namespace {

// While a pass prints one item of the order (holding its claim), another
// item of it, queued after the pass read the order and on no paper, is
// cancelled: it leaves the queue, and the kitchen gets no "CANCELAR" for a
// ticket it never had.
TEST_F(ComandorTeste, CancelarNaoSaiParaItemQueNenhumPapelLevou) {
    conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
    itemMesa(101, 500, 1, 1, "0");
    redeCozinha.segurar(1500);
    std::string erro = "not cancelled";
    std::thread garcom([&] {
        if (!redeCozinha.esperarConexao(1))
            return;
        try {
            auto c = banco().novaConexao();
            c->executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, impressao,"
                        " codvendedor, situacao, datahorainsercao, prioridade, valorunitario, valortotal, totalproduto)"
                        " VALUES (102, 500, 5, 1, '0', 3, 'Válido', localtimestamp, '0', 10, 10, 10)");
            mesa::TContextoMesa ctx;
            ctx.TipoMesa = QStringLiteral("MESA");
            auto r = mesa::TController_Mesa(*c, ctx).CancelaItem(12, 500, 102, QStringLiteral("desistiu"));
            erro = r->Acao == QStringLiteral("Canelamento Item OK") ? std::string() : r->Mensagem.toStdString();
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    tick();
    garcom.join();
    ASSERT_EQ(erro, "");
    EXPECT_EQ(estadoMesa(102).toStdString(), "NULL");
    redeCozinha.segurar(0);
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1"; }));
    tick();
    tick();
    QThread::msleep(500);
    const QStringList papeis = textos(redeCozinha);
    ASSERT_EQ(papeis.size(), 1) << papeis.join("\n---\n").toStdString();
    EXPECT_TRUE(papeis.at(0).contains("PIZZA CALABRESA"));
    EXPECT_FALSE(papeis.at(0).contains("HAMBURGUER"));
    EXPECT_EQ(quantos(papeis, "CANCELAR"), 0);
}

} // namespace

namespace {

// A dish cancelled while CUPS still holds its ticket for a printer that is
// off, and CUPS then gives that ticket up (error policy abort-job): the
// printer never showed the dish, so it gets no "CANCELAR" of it, now or when
// it is back. With the dish on a second printer that printed it, that one
// gets its ticket and its "CANCELAR", once each.
struct CasoAbortado {
    const char* nome;
    bool duasImpressoras; // the pizza also goes to the bar, which is the one off
};
void PrintTo(const CasoAbortado& c, std::ostream* os) { *os << c.nome; }

class TicketAbortadoCancelado : public ComandorTeste, public ::testing::WithParamInterface<CasoAbortado> {
protected:
    void SetUp() override {
        ComandorTeste::SetUp();
        if (HasFatalFailure())
            return;
        conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
        const bool duas = GetParam().duasImpressoras;
        if (duas)
            ligar(1, idBar);
        auto& fila = duas ? bar : cozinha;
        fila = std::make_unique<FilaCups>(nomeFilaUnico(duas ? "BARA" : "COZA"), desligada().porta(),
                                          FalhaDaFila{QStringLiteral("abort-job"), 1});
        conn().executar("UPDATE impressora SET impressora = :f WHERE id = :i",
                        {{"f", fila->nome()}, {"i", duas ? idBar : idCozinha}});
        itemMesa(101, 500, 1, 1, "0");
    }
    ImpressoraDeRede& desligada() { return GetParam().duasImpressoras ? redeBar : redeCozinha; }
};

TEST_P(TicketAbortadoCancelado, AImpressoraQueNaoMostrouOPratoNaoRecebeOCancelar) {
    const bool duas = GetParam().duasImpressoras;
    unidade->opcoes().esperaTrabalhoMs = 300;
    desligada().recusar();
    tick();
    ASSERT_EQ(estadoMesa(101).toStdString(), "0");
    ASSERT_GT(inteiro("SELECT count(*) FROM impressao_papel WHERE estado = '0'"), 0) << "the ticket is out at CUPS";

    std::string erro;
    try {
        mesa::TContextoMesa ctx;
        ctx.TipoMesa = QStringLiteral("MESA");
        auto c = banco().novaConexao();
        auto r = mesa::TController_Mesa(*c, ctx).CancelaItem(12, 500, 101, QStringLiteral("desistiu"));
        if (r->Acao != QStringLiteral("Canelamento Item OK"))
            erro = r->Mensagem.toStdString();
    } catch (const std::exception& e) {
        erro = e.what();
    }
    ASSERT_EQ(erro, "");
    ASSERT_EQ(estadoMesa(101).toStdString(), "2") << "the ticket may yet come out";

    // CUPS gives the ticket up while the printer is still off
    const char* fim = duas ? "1" : "NULL";
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == fim; }, 40000)) << estadoMesa(101).toStdString();
    desligada().aceitar();
    for (int i = 0; i < 4; ++i)
        tick();
    QThread::msleep(800);
    EXPECT_TRUE(desligada().trabalhos().isEmpty()) << textos(desligada()).join("\n---\n").toStdString();
    if (duas) {
        const QStringList coz = textos(redeCozinha);
        ASSERT_EQ(coz.size(), 2) << coz.join("\n---\n").toStdString();
        EXPECT_FALSE(coz.at(0).contains("CANCELAR"));
        EXPECT_TRUE(coz.at(1).contains("CANCELAR"));
    } else {
        EXPECT_TRUE(redeBar.trabalhos().isEmpty());
    }
    EXPECT_EQ(estadoMesa(101).toStdString(), fim);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "the line leaves no record behind";
}

INSTANTIATE_TEST_SUITE_P(Impressoras, TicketAbortadoCancelado,
                         ::testing::Values(CasoAbortado{"UmaImpressora", false}, CasoAbortado{"DuasImpressoras", true}),
                         [](const ::testing::TestParamInfo<CasoAbortado>& i) { return std::string(i.param.nome); });

} // namespace

namespace {

// A dish for the kitchen and the bar cancelled when only the kitchen's
// ticket had been written down (the bar linked after that pass, as a pass
// stopped between the two printers leaves it): the kitchen gets its ticket
// and its "CANCELAR", the bar, which never showed the dish, nothing.
TEST_F(ComandorTeste, CancelarSoSaiNaImpressoraQueTeveOTicket) {
    conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
    itemMesa(101, 500, 1, 1, "0");
    unidade->opcoes().esperaTrabalhoMs = 300;
    redeCozinha.segurar(2000);
    tick();
    ASSERT_TRUE(redeCozinha.esperarConexao(1));
    ligar(1, idBar);
    mesa::TContextoMesa ctx;
    ctx.TipoMesa = QStringLiteral("MESA");
    auto c = banco().novaConexao();
    auto r = mesa::TController_Mesa(*c, ctx).CancelaItem(12, 500, 101, QStringLiteral("desistiu"));
    ASSERT_EQ(r->Acao, QStringLiteral("Canelamento Item OK")) << r->Mensagem.toStdString();
    ASSERT_EQ(estadoMesa(101).toStdString(), "2");
    redeCozinha.segurar(0);
    ASSERT_TRUE(tickAte([&] { return estadoMesa(101) == "1"; }, 15000)) << estadoMesa(101).toStdString();
    for (int i = 0; i < 3; ++i)
        tick();
    QThread::msleep(500);
    const QStringList coz = textos(redeCozinha);
    ASSERT_EQ(coz.size(), 2) << coz.join("\n---\n").toStdString();
    EXPECT_FALSE(coz.at(0).contains("CANCELAR"));
    EXPECT_TRUE(coz.at(1).contains("CANCELAR"));
    EXPECT_TRUE(redeBar.trabalhos().isEmpty()) << textos(redeBar).join("\n---\n").toStdString();
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
}

} // namespace

namespace {

// The settling forgets a ticket CUPS gave up (its transaction still open)
// at the moment a waiter cancels the dish on another terminal: the cancel
// waits for the line, then finds no ticket out and takes the dish off the
// queue; nothing deadlocks and no record is left.
TEST_F(ComandorTeste, CancelarEnquantoOAcertoEsqueceOTicketEsperaELeOQueFicou) {
    conn().executar("UPDATE configuracao SET imprimirguiacancelamento = true");
    itemMesa(101, 500, 1, 1, "0");
    conn().executar("INSERT INTO impressao_papel (tabela, documento, sequencia, estado, papel, impressora_id, situacao,"
                    " titulo, fila, trabalho, estacao)"
                    " VALUES ('produtopedido', 500, 101, '0', 'PRODUCAO', :i, 'ENTREGUE', 'ProducaoMesa.Pedido500 x',"
                    " 'COZ', 7, 'aqui')",
                    {{"i", idCozinha}});
    auto acerto = banco().novaConexao();
    acerto->executar("begin");
    acerto->executar("SELECT fn_impressao_papel_esquecer(ARRAY['ProducaoMesa.Pedido500 x'])");

    std::atomic<bool> fim{false};
    std::string erro = "not cancelled";
    std::thread garcom([&] {
        try {
            auto c = banco().novaConexao();
            mesa::TContextoMesa ctx;
            ctx.TipoMesa = QStringLiteral("MESA");
            auto r = mesa::TController_Mesa(*c, ctx).CancelaItem(12, 500, 101, QStringLiteral("desistiu"));
            erro = r->Acao == QStringLiteral("Canelamento Item OK") ? std::string() : r->Mensagem.toStdString();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        fim = true;
    });
    QThread::msleep(700);
    EXPECT_FALSE(fim) << "the cancel waits for the line the settling holds";
    acerto->executar("commit");
    garcom.join();
    ASSERT_EQ(erro, "");
    EXPECT_EQ(estadoMesa(101).toStdString(), "NULL") << "no ticket was out: nothing to cancel on paper";
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0);
    for (int i = 0; i < 2; ++i)
        tick();
    QThread::msleep(300);
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty());
}

} // namespace

