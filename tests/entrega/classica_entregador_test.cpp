// Who takes a delivery out: the couriers with their orders on the road, the
// current one first, the search, and the writes of both dialogs.
#include "entrega/classica_entregador.h"
#include "entrega/v2_fixture.h"

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Checks how a courier is put on an order and taken off it, through two routes. The list rules
// load the couriers with their count of orders on the road and write the choice themselves; the
// legacy dialog is a port that the data module calls, and the module does the writing. Both end in
// the same column of the order, which the helpers below fill and read back. In either route, no
// courier at all is a valid state of an order.
class EntregadorClassico : public teste_v2::EntregaV2 {
protected:
    // ativo is stored inverted in inativo, and eh fills the courier flag. A false in either one
    // makes somebody the lists must leave out.
    int entregador(const char* nome, bool ativo = true, bool eh = true) {
        return inteiro("insert into funcionario (nome, entregador, inativo) values (:n, :e, :i) returning codfuncionario",
                       {{"n", nome}, {"e", eh}, {"i", !ativo}});
    }
    // A courier of 0 becomes NULL through nullif, so such an order starts without a courier
    // instead of pointing at code 0.
    int pedido(int courier, const char* status, const char* etapa) {
        return inteiro("insert into entrega (tipo, status, codcliente, etapa, codfuncionarioentrega) "
                       "values ('ENTREGA', :s, :c, :t, nullif(:f, 0)) returning codentrega",
                       {{"s", status}, {"c", m_cliente}, {"t", etapa}, {"f", courier}});
    }
    // NULL and a stored 0 both come back as 0 here. A check that must tell them apart has to read
    // the column itself.
    int courierDe(int e) {
        return valor("select coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e", {{"e", e}}).toInt();
    }
    // Leaves the dataset at its end, so a caller that wants a certain row must position it again.
    QStringList linhas(TRegrasEntregadorV2& r) {
        QStringList l;
        auto& q = r.QEntregadores;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1|%2|%3").arg(q.FieldByName("nome").AsString(), q.FieldByName("subtexto").AsString(),
                                                q.FieldByName("selo").AsString());
        return l;
    }
};

TEST_F(EntregadorClassico, ListaComEmRotaAtualPrimeiroEBusca) {
    const int ana = entregador("Ana Souza");
    const int joao = entregador("João Lima");
    entregador("Benjo Alves");
    entregador("Jonas Parado", false);    // inactive
    entregador("Joana Caixa", true, false); // not a courier
    pedido(ana, "Aberta", "DESPACHADO");
    pedido(ana, "Aberta", "DESPACHADO");
    pedido(ana, "Fechada", "DESPACHADO"); // closed: not on the road
    pedido(ana, "Aberta", "PRONTO");      // not dispatched yet
    pedido(joao, "Aberta", "DESPACHADO");
    // The target is João's but only PRONTO: he is the current courier, and his count still stays
    // at 1.
    const int alvo = pedido(joao, "Aberta", "PRONTO");

    TRegrasEntregadorV2 r(conn(), alvo);
    r.Mostrar();
    EXPECT_EQ(r.CodAtual(), joao);
    r.Carregar("");
    EXPECT_EQ(linhas(r), QStringList({"João Lima|1 entrega em rota agora|ATUAL", "Ana Souza|2 entregas em rota agora|",
                                      "Benjo Alves|sem entrega em rota|"}))
        << "the current courier first even though Ana sorts before";
    // This text follows the last search, even while rows are showing: without a search it speaks
    // of registrations, with one it speaks of the name.
    EXPECT_EQ(r.TextoVazio(), "Nenhum entregador cadastrado");

    // The outer spaces are dropped before matching. Jonas and Joana also hold JO, but one is
    // inactive and the other is no courier.
    r.Carregar("  jo ");
    EXPECT_EQ(linhas(r), QStringList({"João Lima|1 entrega em rota agora|ATUAL", "Benjo Alves|sem entrega em rota|"}))
        << "JO anywhere in the upper-cased name, couriers only";
    r.Carregar("%");
    EXPECT_TRUE(r.QEntregadores.IsEmpty()) << "a typed % is a letter, not a wildcard";
    EXPECT_EQ(r.TextoVazio(), "Nenhum entregador com esse nome");
}

TEST_F(EntregadorClassico, EscolherRetirarEOrdemSemEntregador) {
    const int ana = entregador("Ana Souza");
    const int alvo = pedido(ana, "Aberta", "PRONTO");
    TRegrasEntregadorV2 r(conn(), alvo);
    r.Mostrar();
    r.Carregar("");
    QString aviso;
    EXPECT_FALSE(r.Escolher(0, aviso));
    EXPECT_EQ(aviso, "Escolha um entregador na lista.");
    EXPECT_FALSE(r.Alterou());
    EXPECT_TRUE(r.Escolher(ana, aviso)) << "the courier already assigned is written again";
    EXPECT_TRUE(r.Alterou());
    EXPECT_EQ(courierDe(alvo), ana);
    r.RetirarEntregador();
    EXPECT_EQ(courierDe(alvo), 0);
    // Read raw, because the helper would show 0 for a stored 0 as well.
    EXPECT_TRUE(valor("select codfuncionarioentrega from entrega where codentrega = :e", {{"e", alvo}}).isNull());

    const int sem = pedido(0, "Aberta", "PRONTO");
    TRegrasEntregadorV2 s(conn(), sem);
    s.Mostrar();
    EXPECT_EQ(s.CodAtual(), 0);
    s.Carregar("");
    // Carregar leaves the dataset on its first row, Ana, who carries no mark because the order has
    // no courier.
    EXPECT_EQ(s.QEntregadores.FieldByName("selo").AsString(), "");
}

TEST_F(EntregadorClassico, DialogoLegadoPeloInformarEntregador) {
    const int ana = entregador("Ana Souza");
    entregador("Carlos");
    entregador("Bruno", false);
    const int alvo = pedido(0, "Aberta", "PRONTO");
    QList<QPair<int, QString>> l = ListarEntregadoresLegado(conn());
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].second, "Ana Souza");
    EXPECT_EQ(l[1].second, "Carlos");

    int resposta = ana;
    bool cancelou = false;
    // Plays the operator: the code goes out through the parameter and the return value says
    // whether it was confirmed. The variables are captured by reference, so each step below can
    // change the answer.
    m_dm->Portas.Telas.EntregadorLegado = [&](int& cod) {
        cod = resposta;
        return !cancelou;
    };
    EXPECT_FALSE(m_dm->InformarEntregador(0, false));
    EXPECT_TRUE(m_dm->InformarEntregador(alvo, false));
    EXPECT_EQ(courierDe(alvo), ana);
    cancelou = true;
    // The code is 0 too, so a caller that ignored the cancel would clear Ana from the order.
    resposta = 0;
    EXPECT_FALSE(m_dm->InformarEntregador(alvo, false));
    EXPECT_EQ(courierDe(alvo), ana) << "cancelled: nothing written";
    cancelou = false;
    EXPECT_TRUE(m_dm->InformarEntregador(alvo, false));
    EXPECT_EQ(courierDe(alvo), 0) << "no courier chosen and confirmed: removed";

    // Outer spaces are accepted; an empty, non-numeric, zero or negative key reads as 0, no
    // courier.
    const struct {
        const char* chave;
        int esperado;
    } casos[] = {{"", 0}, {"12", 12}, {" 7 ", 7}, {"abc", 0}, {"-3", 0}, {"0", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoEntregadorEscolhido(c.chave), c.esperado) << c.chave;
}

} // namespace
