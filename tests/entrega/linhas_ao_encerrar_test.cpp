// What a counter or delivery order's lines ask of the print queue when the
// order ends, by every path that ends one: closed, its lines held by an entry
// never finished ('R') go to the queue (NULL); cancelled, its lines not yet
// printed are held. Printed lines stay printed either way.
#include "entrega/controller_entrega.h"
#include "entrega/dm_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/fechar_lote_v2.h"
#include "entrega/importacao_pedido.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

namespace {

class LinhasAoEncerrar : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        c.executar("insert into configuracao (codconfiguracao) values (1) on conflict do nothing");
        c.executar("insert into configuracao2 (codconfiguracao) values (1) on conflict do nothing");
        c.executar("insert into produto (codproduto, descricao, tipo) values (1, 'PIZZA', 'Produto'), "
                   "(2, 'CERVEJA', 'Produto'), (3, 'SUCO', 'Produto')");
        dm = std::make_unique<TDMEntrega>(c);
        dm->Portas.AbrirPagamentoV2 = [](int) { return true; };
        dm->Portas.AbrirPagamentoLegado = [](int) { return true; };
        dm->Portas.FecharContaEntregaV2 = [](int, QString&) { return true; };
    }
    void TearDown() override {
        dm.reset();
        TesteComBanco::TearDown();
    }

    // An open order with a line in each state: held ('R'), waiting (NULL),
    // printed ('1').
    int pedido() {
        const int cliente = inteiro("insert into cliente (razaosocialnome) values ('ANA') returning codcliente");
        const int e = inteiro("insert into entrega (tipo, status, datahorasolicitacao, codfuncionario, codcliente) "
                              "values ('BALCAO', 'Aberta', localtimestamp, 0, :c) returning codentrega",
                              {{"c", cliente}});
        const char* estados[] = {"R", nullptr, "1"};
        for (int i = 0; i < 3; ++i)
            seqs[i] = inteiro("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, "
                              "valortotal, impressao, datahorainsercao) values (:e, :p, 1, 10, 10, :i, localtimestamp) "
                              "returning sequencia",
                              {{"e", e}, {"p", i + 1}, {"i", estados[i] ? QVariant(QString::fromLatin1(estados[i])) : QVariant()}});
        dm->CarregarEntrega(e);
        return e;
    }
    QString estados() {
        QStringList l;
        for (int s : seqs)
            l << conn()
                     .executar("select coalesce(impressao, 'NULL') from produtoentrega where sequencia = :s", {{"s", s}})
                     .unicoValor()
                     .toString();
        return l.join(u'/');
    }
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    QString status(int e) {
        return conn().executar("select status from entrega where codentrega = :e", {{"e", e}}).unicoValor().toString();
    }

    std::unique_ptr<TDMEntrega> dm;
    int seqs[3] = {0, 0, 0};
};

struct Caminho {
    const char* nome;
    std::function<void(LinhasAoEncerrar&, TDMEntrega&, bd::Conexao&, int)> encerrar;
    const char* status;
    const char* estados; // held / waiting / printed, after it
};
void PrintTo(const Caminho& c, std::ostream* os) { *os << c.nome; }

class PorCaminho : public LinhasAoEncerrar, public ::testing::WithParamInterface<Caminho> {};

TEST_P(PorCaminho, AsLinhasSeguemOPedido) {
    const int e = pedido();
    ASSERT_EQ(estados(), "R/NULL/1");
    GetParam().encerrar(*this, *dm, conn(), e);
    EXPECT_EQ(status(e), GetParam().status);
    EXPECT_EQ(estados(), GetParam().estados);
}

const Caminho Caminhos[] = {
    {"FinalizarDoQuadro", [](auto&, TDMEntrega& d, bd::Conexao&, int e) { ASSERT_TRUE(FecharPedidoEntregaV2(d, e, false)); },
     "Fechada", "NULL/NULL/1"},
    {"FecharDaListaClassica",
     [](auto&, TDMEntrega& d, bd::Conexao&, int e) { ASSERT_TRUE(FecharPedidoEntregaLegado(d, e, false)); }, "Fechada",
     "NULL/NULL/1"},
    {"FecharEmLote",
     [](auto&, TDMEntrega& d, bd::Conexao&, int e) {
         QString m;
         ASSERT_TRUE(FecharEntregaEmLote(d, e, m)) << m.toStdString();
     },
     "Fechada", "NULL/NULL/1"},
    {"FecharQuitadaEmLoteV2",
     [](auto&, TDMEntrega& d, bd::Conexao&, int e) {
         QString m;
         ASSERT_TRUE(FecharEntregaQuitadaV2(d, e, m)) << m.toStdString();
     },
     "Fechada", "NULL/NULL/1"},
    {"MarcarFechada", [](auto&, TDMEntrega& d, bd::Conexao&, int e) { MarcarEntregaFechada(d, e); }, "Fechada",
     "NULL/NULL/1"},
    {"VendaGerada", [](auto&, TDMEntrega&, bd::Conexao& c, int e) { TController_Entrega(c).Fechar(e, 0); }, "Fechada",
     "NULL/NULL/1"},
    {"Plataforma", [](auto&, TDMEntrega&, bd::Conexao& c, int e) { TController_EntregaIntegracao(c).FecharEntrega(e); },
     "Fechada", "NULL/NULL/1"},
    {"OutroProgramaEmMaiusculas",
     [](auto&, TDMEntrega&, bd::Conexao& c, int e) {
         c.executar("update entrega set status = 'FECHADA' where codentrega = :e", {{"e", e}});
     },
     "FECHADA", "NULL/NULL/1"},
    {"CancelarDaFila",
     [](auto&, TDMEntrega& d, bd::Conexao&, int) { ASSERT_TRUE(CancelarEntregaAbertaV2(d, QStringLiteral("x"), false)); },
     "Cancelada", "R/R/1"},
    {"CancelarClassico", [](auto&, TDMEntrega& d, bd::Conexao&, int e) { CancelarEntrega(d, e, false); }, "Cancelada",
     "R/R/1"},
    {"CancelarDaPlataforma",
     [](auto&, TDMEntrega&, bd::Conexao& c, int e) { TController_EntregaIntegracao(c).CancelarEntrega(e); },
     "Cancelada", "R/R/1"},
    // reopened after a cancel and closed: what was held goes to the queue
    {"CanceladoReabertoEFechado",
     [](auto&, TDMEntrega& d, bd::Conexao&, int e) {
         CancelarEntrega(d, e, false);
         GanchoPerguntaEntrega = [](const QString&) { return true; };
         ReabrirEntrega(d, e);
         GanchoPerguntaEntrega = nullptr;
         ASSERT_TRUE(FecharPedidoEntregaV2(d, e, false));
     },
     "Fechada", "NULL/NULL/1"},
};

INSTANTIATE_TEST_SUITE_P(Entrega, PorCaminho, ::testing::ValuesIn(Caminhos),
                         [](const ::testing::TestParamInfo<Caminho>& i) { return std::string(i.param.nome); });

// The entry of an order is open on this terminal while another one cancels
// it from the queue: the finish is refused, the order stays cancelled and its
// lines held, so nothing of it prints.
TEST_F(LinhasAoEncerrar, FinalizarPedidoCanceladoEmOutroTerminalERecusado) {
    const int e = pedido();
    auto outro = banco().novaConexao();
    TDMEntrega dmOutro(*outro);
    dmOutro.CarregarEntrega(e);
    ASSERT_TRUE(CancelarEntregaAbertaV2(dmOutro, QStringLiteral("desistiu"), false));
    QStringList avisos;
    GanchoAvisoEntrega = [&](const QString& t) { avisos << t; };
    EXPECT_FALSE(GravarEntrega(*dm, true));
    GanchoAvisoEntrega = nullptr;
    EXPECT_EQ(status(e), "Cancelada");
    EXPECT_EQ(estados(), "R/R/1");
    EXPECT_EQ(avisos, QStringList{"Pedido cancelado não se fecha."});
}

// A change that is not an end touches no line; neither does an order closed
// again (already closed, nothing held is released twice).
TEST_F(LinhasAoEncerrar, MudancaQueNaoEncerraNaoMexeNasLinhas) {
    const int e = pedido();
    conn().executar("update entrega set etapa = 'PRONTO', status = 'Aberta' where codentrega = :e", {{"e", e}});
    EXPECT_EQ(estados(), "R/NULL/1");
    conn().executar("update entrega set status = 'Fechada' where codentrega = :e", {{"e", e}});
    conn().executar("update produtoentrega set impressao = 'R' where sequencia = :s", {{"s", seqs[0]}});
    conn().executar("update entrega set status = 'Fechada', etapa = 'FINALIZADO' where codentrega = :e", {{"e", e}});
    EXPECT_EQ(estados(), "R/NULL/1") << "only a change of status counts";
}

} // namespace
