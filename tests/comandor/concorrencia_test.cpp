// Two Comandor programs on one database: every job comes out exactly once.
#include "fixture_comandor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <iostream>
#include <map>
#include <set>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// Order codes run from 600 to 611, and the checks find them on paper with `Pedido: (6\d\d)`. A
// larger number of orders must keep the codes within 600 to 699, or the papers past that would not
// be counted.
constexpr int Pedidos = 12;

// Orders 600.. on tables 600.., each with a kitchen and (`completa`) a bar
// item; deliveries 950..; when `completa`, a bill request and a transfer.
void encherFila(bd::Conexao& c, bool completa = true) {
    for (int i = 0; i < Pedidos; ++i) {
        const int cod = 600 + i;
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (:c, :n, 'ABERTA')",
                   {{"c", cod}, {"n", QString::number(cod)}});
        c.executar("INSERT INTO pedido (codpedido, codmesa, codvendedor, dataemisao) VALUES (:c, "
                   ":c, 3, current_date)",
                   {{"c", cod}});
        c.executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, impressao, "
                   "situacao, datahorainsercao,"
                   " prioridade, codvendedor, valorunitario, valortotal)"
                   " VALUES (:c, 1, 1, '0', 'Válido', localtimestamp, '0', 3, 10, 10)",
                   {{"c", cod}});
        // Without `completa` an order has just product 1, so the test that links that product to
        // two printers can expect the same number of papers on both.
        if (completa)
            c.executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, impressao, "
                       "situacao, datahorainsercao, prioridade, codvendedor, valorunitario, valortotal)"
                       " VALUES (:c, 3, 1, '0', 'Válido', localtimestamp, '0', 3, 10, 10)",
                       {{"c", cod}});
    }
    for (int i = 0; i < 4; ++i) {
        const int cod = 950 + i;
        // `impressao` is left out here, whereas the table items above are queued with '0'. That is
        // why the final checks look for NULL on delivery lines and for anything other than '1' on
        // table items.
        c.executar("INSERT INTO entrega (codentrega, codcliente, tipo, datahorasolicitacao, "
                   "taxatotalgeral)"
                   " VALUES (:c, 50, 'ENTREGA', localtimestamp, 30)",
                   {{"c", cod}});
        c.executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, valorunitario, "
                   "valortotal)"
                   " VALUES (:c, 5, 1, 30, 30)",
                   {{"c", cod}});
    }
    if (!completa)
        return;
    c.executar("INSERT INTO solicitacaoconta (codmesa, codpedido, impressao, pagamento) VALUES "
               "(600, 600, 0, 'D')");
    c.executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    // The order is 601, which has a kitchen and a bar item, so one row gives two guides. No table,
    // order or delivery code inserted here contains 77, which lets the check find the guides by
    // that number alone.
    c.executar("INSERT INTO transfmesaimpressao (mesaorigem, mesadestino, impressao, codpedido)"
               " VALUES ('600', '77', 0, 601)");
}

constexpr int Transferencias = 6;

// Orders 700.. on tables 700.., their kitchen and bar items already printed,
// each moved to table 90 + i with its transfer guide pending.
void encherTransferencias(bd::Conexao& c) {
    c.executar("UPDATE configuracao SET imprimeguiatransfmesa = true");
    for (int i = 0; i < Transferencias; ++i) {
        const int cod = 700 + i;
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (:c, :n, 'ABERTA')",
                   {{"c", cod}, {"n", QString::number(cod)}});
        c.executar("INSERT INTO pedido (codpedido, codmesa, codvendedor, dataemisao) VALUES (:c, :c, 3, current_date)",
                   {{"c", cod}});
        // One product for each printer, already at '1': the order still leads its transfer guide
        // to both kitchen and bar, but puts no ticket of its own in the queue. The guides are then
        // the whole output, 6 papers per printer.
        for (int prod : {1, 3})
            c.executar("INSERT INTO produtopedido (codpedido, codproduto, quantidade, impressao, situacao,"
                       " datahorainsercao, prioridade, codvendedor, valorunitario, valortotal)"
                       " VALUES (:c, :p, 1, '1', 'Válido', localtimestamp, '0', 3, 10, 10)",
                       {{"c", cod}, {"p", prod}});
        c.executar("INSERT INTO transfmesaimpressao (mesaorigem, mesadestino, impressao, codpedido)"
                   " VALUES (:o, :d, 0, :c)",
                   {{"o", QString::number(cod)}, {"d", QString::number(90 + i)}, {"c", cod}});
    }
}

// How many papers mention each match of `re` (captured number).
std::map<int, int> contar(const QStringList& textos, const QRegularExpression& re) {
    std::map<int, int> n;
    for (const QString& t : textos) {
        auto it = re.globalMatch(t);
        // A set per paper, so a number repeated on one paper counts once. Two papers with "Pedido:
        // 600", one of them showing it twice, give n[600] = 2, not 3. A number found on no paper
        // has no entry, so callers test count() before at().
        std::set<int> vistos;
        while (it.hasNext())
            vistos.insert(it.next().captured(1).toInt());
        for (int v : vistos)
            ++n[v];
    }
    return n;
}

} // namespace

// Tests fill the queue first, then let two servers compete for it, then compare papers and
// database rows. conferirUmaVezCada() expects exactly what encherFila() inserts with `completa`,
// so a change to one needs the matching change in the other.
class DoisComandores : public ComandorTeste {
protected:
    // Two print servers, each on its own connection in its own thread, `ticks` ticks each.
    void rodarDois(int ticks) {
        auto rodar = [this, ticks]() {
            // The connection is opened inside the thread that uses it, and declared before the two
            // objects whose lambdas refer to it, so it is destroyed after them.
            auto c = banco().novaConexao();
            impressao::OpcoesImpressao o;
            o.programa = impressao::Programa::Comandor;
            impressao::TImpressoresRestV3 u([&c]() -> bd::Conexao& { return *c; }, o);
            comandor::TServidorImpressao s([&c]() -> bd::Conexao& { return *c; }, u);
            // Passes are driven by hand. The timer is stopped here and again after each Tick(), so
            // that it adds no pass beyond `ticks`.
            s.Timer1().stop();
            for (int i = 0; i < ticks; ++i) {
                s.Tick();
                s.Timer1().stop();
            }
        };
        QThread* a = QThread::create(rodar);
        QThread* b = QThread::create(rodar);
        // Both threads start before either is waited for; waiting for the first before starting
        // the second would run the servers in turn and test no competition.
        a->start();
        b->start();
        EXPECT_TRUE(a->wait(120000));
        EXPECT_TRUE(b->wait(120000));
        delete a;
        delete b;
    }

    void conferirUmaVezCada() {
        // kitchen: one guide per order (tables) plus one per delivery
        ASSERT_TRUE(redeCozinha.esperar(Pedidos + 4, 30000));
        ASSERT_TRUE(redeBar.esperar(Pedidos, 30000));
        ASSERT_TRUE(redeGuia.esperar(4, 30000));
        ASSERT_TRUE(redeConta.esperar(1, 30000));
        QThread::msleep(1500);
        const QStringList coz = textos(redeCozinha), bar = textos(redeBar),
                          guias = textos(redeGuia);
        // Delivery tickets also reach the kitchen, but their 95x codes do not match this pattern.
        // Order 601 is expected once as well, so its transfer guide must not carry the text
        // "Pedido: 601".
        const auto porPedidoCoz =
            contar(coz, QRegularExpression(QStringLiteral("Pedido: (6\\d\\d)")));
        const auto porPedidoBar =
            contar(bar, QRegularExpression(QStringLiteral("Pedido: (6\\d\\d)")));
        for (int i = 0; i < Pedidos; ++i) {
            EXPECT_EQ(porPedidoCoz.count(600 + i) ? porPedidoCoz.at(600 + i) : 0, 1)
                << "pedido " << 600 + i;
            EXPECT_EQ(porPedidoBar.count(600 + i) ? porPedidoBar.at(600 + i) : 0, 1)
                << "pedido " << 600 + i;
        }
        const auto porEntrega =
            contar(guias, QRegularExpression(QStringLiteral("PEDIDO Nº : (95\\d)")));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(porEntrega.count(950 + i) ? porEntrega.at(950 + i) : 0, 1)
                << "entrega " << 950 + i;
        // the transfer guide goes to the kitchen and the bar of order 601
        EXPECT_EQ(coz.filter(QStringLiteral("77")).size() + bar.filter(QStringLiteral("77")).size(),
                  2);
        EXPECT_EQ(redeConta.trabalhos().size(), 1);
        // Exact totals catch a surplus paper that no pattern recognises: 12 orders + 4 deliveries
        // + 1 transfer guide = 17 in the kitchen, and 12 + 1 = 13 at the bar.
        EXPECT_EQ(redeCozinha.trabalhos().size(), Pedidos + 4 + 1);
        EXPECT_EQ(redeBar.trabalhos().size(), Pedidos + 1);
        EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'"), 0);
        EXPECT_EQ(inteiro("SELECT count(*) FROM produtoentrega WHERE impressao IS NULL"), 0);
        EXPECT_EQ(inteiro("SELECT count(*) FROM solicitacaoconta WHERE impressao = 0"), 0);
        EXPECT_EQ(inteiro("SELECT count(*) FROM transfmesaimpressao WHERE impressao = 0"), 0);
    }
};

TEST_F(DoisComandores, DuasConexoesAoMesmoTempoImprimemCadaTrabalhoUmaVez) {
    encherFila(conn());
    // One tick could be enough to print the queue; the further ones meet work already taken, so a
    // job printed again would show in the totals.
    rodarDois(3);
    conferirUmaVezCada();
}

TEST_F(DoisComandores, DoisProgramasDeVerdadeImprimemCadaTrabalhoUmaVez) {
    encherFila(conn());
    const bd::ParametrosConexao p = banco().parametros();
    // Declared before the processes, so the folders are removed after the process objects are
    // gone. The unique_ptr keeps each folder at the same address while the vector grows.
    std::vector<std::unique_ptr<PastaTemporaria>> estacoes;
    std::vector<std::unique_ptr<QProcess>> programas;
    for (int i = 0; i < 2; ++i) {
        estacoes.push_back(std::make_unique<PastaTemporaria>());
        programas.push_back(iniciarComandor(*estacoes.back(), p));
    }
    const bool chegou =
        redeCozinha.esperar(Pedidos + 4 + 1, 40000) && redeBar.esperar(Pedidos + 1, 20000);
    QThread::msleep(2000); // a few more ticks with nothing to print
    for (auto& proc : programas) {
        // Checked before they are stopped: had one program exited early, the other could print
        // everything alone and the paper counts would still pass without any competition.
        EXPECT_EQ(proc->state(), QProcess::Running) << proc->readAll().toStdString();
        encerrar(*proc);
    }
    // Their output is shown only when papers are late, and before the checks, whose failures would
    // not tell what the programs were doing.
    if (!chegou)
        for (auto& proc : programas)
            std::cerr << proc->readAll().toStdString();
    conferirUmaVezCada();
}

TEST_F(DoisComandores, ImpressoraParadaComDoisComandoresNaoDuplicaNemPerde) {
    // pizza and hamburger go to the kitchen and the bar; the kitchen is stopped
    ligar(1, idBar);
    // With both products on two printers, each order and each delivery owes one paper to the
    // kitchen and one to the bar: 12 + 4 = 16 on each.
    ligar(5, idBar);
    encherFila(conn(), false);
    cozinha->desabilitar();
    rodarDois(3);
    ASSERT_TRUE(redeBar.esperar(Pedidos + 4, 30000));
    // The bar has all its papers, yet no line may be marked: a line counts as printed only when
    // both of its printers have delivered.
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE impressao = '1'"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtoentrega WHERE impressao = '1'"), 0);

    cozinha->habilitar();
    // These servers are new objects on new connections. They must still know which papers the bar
    // already had, or its total would pass 16.
    rodarDois(2);
    ASSERT_TRUE(redeCozinha.esperar(Pedidos + 4, 30000));
    QThread::msleep(1500);
    const QStringList coz = textos(redeCozinha), bar = textos(redeBar), guias = textos(redeGuia);
    const QRegularExpression mesa(QStringLiteral("Pedido: (6\\d\\d)"));
    const QRegularExpression entrega(QStringLiteral("PEDIDO Nº : (95\\d)"));
    for (const auto& [nome, papeis] : {std::pair{"cozinha", coz}, std::pair{"bar", bar}}) {
        const auto porPedido = contar(papeis, mesa);
        for (int i = 0; i < Pedidos; ++i)
            EXPECT_EQ(porPedido.count(600 + i) ? porPedido.at(600 + i) : 0, 1) << nome << " pedido " << 600 + i;
        // Covers the 4 delivery tickets too, which the order pattern above does not count.
        EXPECT_EQ(papeis.size(), Pedidos + 4) << nome;
    }
    const auto porEntrega = contar(guias, entrega);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(porEntrega.count(950 + i) ? porEntrega.at(950 + i) : 0, 1) << "entrega " << 950 + i;
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtopedido WHERE impressao <> '1'"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM produtoentrega WHERE impressao IS NULL"), 0);
}

TEST_F(DoisComandores, GuiasDeTransferenciaComImpressoraParadaSaemUmaVezEmCadaImpressora) {
    encherTransferencias(conn());
    cozinha->desabilitar();
    rodarDois(3);
    ASSERT_TRUE(redeBar.esperar(Transferencias, 30000));
    EXPECT_EQ(inteiro("SELECT count(*) FROM transfmesaimpressao WHERE impressao = 0"), Transferencias)
        << "the kitchen has printed none";

    cozinha->habilitar();
    rodarDois(2);
    ASSERT_TRUE(redeCozinha.esperar(Transferencias, 30000));
    // One more pass once the kitchen has its guides: it can mark rows whose last paper finished
    // after the earlier passes, and a guide sent twice would show in the sizes below.
    rodarDois(1);
    QThread::msleep(1500);
    // Matches the destination tables 90 to 95. The origin tables are 700 to 705 and cannot match,
    // and `\b` rejects a longer number such as 901.
    const QRegularExpression destino(QStringLiteral("MESA (9\\d)\\b"));
    for (const auto& [nome, rede] : {std::pair{"cozinha", &redeCozinha}, std::pair{"bar", &redeBar}}) {
        const QStringList papeis = textos(*rede);
        const auto porMesa = contar(papeis, destino);
        for (int i = 0; i < Transferencias; ++i)
            EXPECT_EQ(porMesa.count(90 + i) ? porMesa.at(90 + i) : 0, 1) << nome << " mesa " << 90 + i;
        EXPECT_EQ(papeis.size(), Transferencias) << nome;
    }
    EXPECT_EQ(inteiro("SELECT count(*) FROM transfmesaimpressao WHERE impressao = 0"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "printed guides leave nothing behind";
    // Neither server may leave a claim behind, even after passes that found the kitchen stopped.
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_reserva"), 0);
}
