// The board's rules without widgets: drops, header texts, panel amounts,
// steps, buttons, and the bell with its cancellation notices.
#include "entrega/delivery_rest_v2.h"
#include "entrega/regras_quadro_v2.h"

#include <gtest/gtest.h>

namespace mesalto::entrega {
namespace {

TPedidoQuadroV2 Card(int cod, int entrega, const char* origem, const char* etapa, const char* plataforma = "VIANOR") {
    TPedidoQuadroV2 p;
    p.Cod = cod;
    p.CodEntrega = entrega;
    p.Numero = "7";
    p.Plataforma = plataforma;
    p.Origem = origem;
    p.Etapa = etapa;
    return p;
}

Currency R(double v) { return Currency::deDouble(v); }

// Each row drops one card from a column onto another and gives the exact refusal text. The card
// with both codes 0 is refused without a text; the other refusals state a reason, and accepted
// drops give none.
TEST(PodeMoverPedido, MotivosDeRecusa) {
    // Both callbacks ask the real AcoesDoPedido, so the rows test it together with
    // PodeMoverPedido. With the first flag false, a card in EM_PREPARO may go straight to
    // cqEmRota.
    auto acoes = [](const TPedidoQuadroV2& p) { return TcDeliveryRestV2::AcoesDoPedido(p, {true, true, true}); };
    auto semPronto = [](const TPedidoQuadroV2& p) { return TcDeliveryRestV2::AcoesDoPedido(p, {false, true, true}); };
    struct Caso {
        const char* nome;
        TPedidoQuadroV2 p;
        TColunaQuadroV2 de, para;
        QString bloqueio;
        // A std::function lets a row bring its own callback. The one in the last row throws, and
        // PodeMoverPedido must still answer with an ordinary refusal instead of letting the
        // exception out.
        std::function<TAcoesPedidoV2(const TPedidoQuadroV2&)> f;
        bool ok;
        const char* motivo;
    } casos[] = {
        {"vazio", Card(0, 0, "ENTREGA", "EM_PREPARO"), cqPreparo, cqProntos, {}, acoes, false, ""},
        {"volta", Card(0, 9, "ENTREGA", "PRONTO"), cqProntos, cqPreparo, {}, acoes, false, "O pedido não volta de etapa"},
        {"para novos", Card(0, 9, "ENTREGA", "PRONTO"), cqProntos, cqNovos, {}, acoes, false,
         "O pedido não volta de etapa"},
        {"novo sem aceite", Card(5, 0, "DELIVERY", "NOVO", "IFOOD"), cqNovos, cqProntos, {}, acoes, false,
         "Aceite primeiro: solte em Em preparo"},
        {"novo com vínculo pendente", Card(5, 0, "DELIVERY", "NOVO", "IFOOD"), cqNovos, cqPreparo,
         "1 vínculo pendente: corrija no detalhe", acoes, false, "1 vínculo pendente: corrija no detalhe"},
        {"novo aceito", Card(5, 0, "DELIVERY", "NOVO", "IFOOD"), cqNovos, cqPreparo, {}, acoes, true, ""},
        {"balcão em rota", Card(0, 9, "BALCAO", "PRONTO"), cqProntos, cqEmRota, {}, acoes, false,
         "Balcão não sai para entrega"},
        {"sem pronto, preparo para rota", Card(0, 9, "ENTREGA", "EM_PREPARO"), cqPreparo, cqEmRota, {}, semPronto, true,
         ""},
        {"sem despacho na plataforma", Card(5, 9, "DELIVERY", "PRONTO", "RAPPI"), cqProntos, cqEmRota, {}, acoes, false,
         "Esta plataforma não tem despacho"},
        {"falha nas ações", Card(0, 9, "ENTREGA", "PRONTO"), cqProntos, cqFinalizados, {},
         [](const TPedidoQuadroV2&) -> TAcoesPedidoV2 { throw std::runtime_error("x"); }, false,
         "Despache antes de finalizar"},
    };
    for (const auto& c : casos) {
        const auto m = PodeMoverPedido(c.p, c.de, c.para, c.bloqueio, c.f);
        EXPECT_EQ(m.Permitido, c.ok) << c.nome;
        EXPECT_EQ(m.Motivo, QString::fromUtf8(c.motivo)) << c.nome;
    }
    // The table has no column for Acao, so the drop that skips Pronto is repeated to check which
    // action it asks for.
    EXPECT_EQ(PodeMoverPedido(Card(0, 9, "ENTREGA", "EM_PREPARO"), cqPreparo, cqEmRota, {}, semPronto).Acao, apDespachar);
}

TEST(ResumoDoQuadro, Textos) {
    TResumoDeliveryV2 r;
    // Entregas keeps its default here, which shows that 0 takes the plural and 1 the singular.
    r.Pedidos = 1;
    EXPECT_EQ(SubtituloHoje(r), "1 pedido · 0 entregas");
    r.Pedidos = 3;
    r.Entregas = 1;
    EXPECT_EQ(SubtituloHoje(r), "3 pedidos · 1 entrega");
    EXPECT_EQ(SubtituloAndamento(r), "nenhum espera o aceite");
    r.Novos = 1;
    EXPECT_EQ(SubtituloAndamento(r), "1 espera o aceite");
    r.Novos = 4;
    EXPECT_EQ(SubtituloAndamento(r), "4 esperam o aceite");
    EXPECT_EQ(FormatarReais(1234.5), "R$ 1.234,50");
}

TEST(PainelDoPedido, ValoresComPrePagoETroco) {
    TEntradaValoresPedidoV2 e;
    e.Entrega = true;
    e.Origem = "DELIVERY";
    // The order's own total is 55, the platform's 50. With TemPedidoPlataforma set, the platform's
    // pair counts: 50 - 5 gives 45 for products, where 55 - 5 would give 50.
    e.Total = R(55);
    e.Taxa = R(5);
    e.TemPedidoPlataforma = true;
    e.PlatTotal = R(50);
    e.PlatTaxa = R(5);
    e.Logradouro = "Rua B";
    e.Numero = "12";
    e.Bairro = "Centro";
    e.Complemento = "ap 3";
    // The last value marks what is already paid: Pix 20 goes to PrePago and Cartão 30 stays to be
    // received. The blanks around Cartão must be gone when the name reaches the label.
    e.Pagamentos = {{" Cartão ", R(30), {}, false}, {"Pix", R(20), {}, true}};
    auto v = CalcularValoresPedido(e);
    EXPECT_EQ(v.Produtos, R(45));
    EXPECT_EQ(v.AReceber, R(30));
    EXPECT_EQ(v.PrePago, R(20));
    EXPECT_EQ(v.Endereco, "Rua B, 12 - Centro (ap 3)");
    auto t = TextosValoresPedido(v, true, false, "iFood");
    EXPECT_EQ(t.RotuloPrePago, "Pix (pago pelo iFood)");
    EXPECT_EQ(t.PrePago, "R$ 20,00");
    EXPECT_EQ(t.RotuloReceber, "A receber em Cartão");
    EXPECT_EQ(t.Receber, "R$ 30,00");
    EXPECT_TRUE(t.Troco.isEmpty());

    // The third value is the cash the customer will hand over, so the change is 50 - 45 = 5.
    e.Pagamentos = {{"Dinheiro", R(45), R(50), false}};
    t = TextosValoresPedido(CalcularValoresPedido(e), true, false, "iFood");
    EXPECT_EQ(t.Troco, "troco para R$ 50,00: levar R$ 5,00");

    // Imported and closed: the record's amounts, nothing to receive shown.
    e.Importado = true;
    e.TemDetalheEntrega = true;
    // The record's amounts add up on their own: 57 + 5 + 0 - 0.99 = 61.01. The earlier 55 and 50
    // are still in e, so this total shows which source wins.
    e.DetTotal = R(61.01);
    e.DetTaxa = R(5);
    e.DetProdutos = R(57);
    e.DetAcrescimo = R(0);
    e.DetDesconto = R(0.99);
    e.DetStatus = "fechada";
    v = CalcularValoresPedido(e);
    EXPECT_EQ(v.Total, R(61.01));
    t = TextosValoresPedido(v, true, false, "iFood");
    EXPECT_EQ(t.RotuloAjuste, "Desconto");
    EXPECT_EQ(t.Ajuste, "- R$ 0,99");
    EXPECT_TRUE(t.RotuloReceber.isEmpty());
    // The cash line with change for 50 is still in e.Pagamentos; the text is empty because of the
    // order's state, not for lack of data.
    EXPECT_TRUE(t.Troco.isEmpty());

    // A fresh input keeps the delivery data out. Without payment lines the whole 12 is due, and
    // the label names no payment method.
    TEntradaValoresPedidoV2 balcao;
    balcao.Origem = "BALCAO";
    balcao.Total = R(12);
    v = CalcularValoresPedido(balcao);
    EXPECT_EQ(v.Endereco, "Retirada no balcão");
    t = TextosValoresPedido(v, false, false, "Vianor");
    EXPECT_EQ(t.RotuloReceber, "A receber");
    EXPECT_EQ(t.Receber, "R$ 12,00");
}

TEST(PainelDoPedido, PassosNotaEBotoes) {
    const TEtapasLigadasV2 tudo;
    EXPECT_EQ(PassosDoPedido(true, tudo), (QStringList{"Recebido", "Em preparo", "Pronto", "Em rota", "Entregue"}));
    EXPECT_EQ(PassosDoPedido(false, {false, true, true}), (QStringList{"Recebido", "Em preparo", "Finalizado"}));
    EXPECT_EQ(PassoAtualDoPedido(Card(5, 0, "DELIVERY", "NOVO"), tudo), 0);
    EXPECT_EQ(PassoAtualDoPedido(Card(0, 9, "ENTREGA", "EM_PREPARO"), tudo), 1);
    // The index counts from 0 within the card's own list. A lower-case despachado is Em rota at 3;
    // a counter order has no such step, so Finalizado sits at 3.
    EXPECT_EQ(PassoAtualDoPedido(Card(0, 9, "ENTREGA", "despachado"), tudo), 3);
    EXPECT_EQ(PassoAtualDoPedido(Card(0, 9, "BALCAO", "FINALIZADO"), tudo), 3);

    EXPECT_EQ(NotaDoPedido(Card(5, 0, "DELIVERY", "NOVO"), "", ""), "espera o aceite — a cozinha só recebe depois dele");
    EXPECT_EQ(NotaDoPedido(Card(5, 0, "DELIVERY", "EM_PREPARO"), "", ""),
              "já aceito na plataforma — falta trazer a entrega");
    // The reference is trimmed and left out when it only repeats the card's number, "7".
    EXPECT_EQ(NotaDoPedido(Card(5, 9, "DELIVERY", "PRONTO"), "", " 7 "), "");
    EXPECT_EQ(NotaDoPedido(Card(5, 9, "DELIVERY", "PRONTO"), "", "A-77"), "A-77");

    // In accept mode apCancelar appears as Recusar, so Cancelar itself must stay off.
    auto b = BotoesDoPedido(Card(5, 0, "DELIVERY", "NOVO", "IFOOD"), {apAceitar, apCancelar});
    EXPECT_TRUE(b.ModoAceite && b.Aceitar && b.Recusar);
    EXPECT_FALSE(b.Alterar || b.Imprimir || b.Cancelar);
    EXPECT_EQ(b.TextoAceitar, "Aceitar pedido");
    EXPECT_EQ(BotoesDoPedido(Card(5, 0, "DELIVERY", "EM_PREPARO", "IFOOD"), {apAceitar}).TextoAceitar,
              "Importar entrega");
    // apCancelar leads the list but takes neither step button. apPronto and apDespachar fill the
    // two places, which leaves none for apFinalizar.
    b = BotoesDoPedido(Card(0, 9, "ENTREGA", "EM_PREPARO"), {apCancelar, apPronto, apDespachar, apFinalizar});
    EXPECT_EQ(b.Avancar, apPronto);
    EXPECT_EQ(b.Segundo, apDespachar);
    EXPECT_TRUE(b.AlterarHabilitado && b.ImprimirHabilitado && b.CancelarHabilitado);
    b = BotoesDoPedido(Card(0, 9, "ENTREGA", "PRONTO"), {apCancelar, apFinalizar});
    EXPECT_EQ(b.Avancar, apFinalizar);
    EXPECT_EQ(b.Segundo, -1);
    b = BotoesDoPedido(Card(0, 9, "ENTREGA", "FINALIZADO"), {apReabrir});
    EXPECT_EQ(b.Avancar, apReabrir);
    EXPECT_FALSE(b.AlterarHabilitado || b.CancelarHabilitado);
}

TEST(Campainha, LinhaDeBaseNovosECancelamentos) {
    TCampainhaV2 c;
    // Notices and bell calls share one list, so the checks cover their order too.
    QStringList eventos;
    c.Tocar = [&] { eventos << "tocar"; };
    c.Parar = [&] { eventos << "parar"; };
    c.AvisoNovo = [&](const QString& t) { eventos << t; };
    c.AvisoCancelado = [&](const QString& t) { eventos << t; };
    TNovosAguardandoV2 n;
    n.Quantidade = 2;
    n.MaiorCod = 10;
    // The first reading only sets the baseline, code 10; the 12 below then counts as new.
    c.VerificarNovos(n);
    EXPECT_TRUE(eventos.isEmpty()) << "orders waiting at the start do not ring";

    n.Quantidade = 4;
    n.MaiorCod = 12; // two new ones: one notice, the newest
    n.Numero = "88";
    n.Cliente = "Ana";
    n.Plataforma = "ZAPETA";
    // The channel decides the name in the notice, ahead of Plataforma.
    n.Canal = "ifood";
    n.Valor = 42.5;
    c.VerificarNovos(n);
    EXPECT_EQ(eventos, (QStringList{"Pedido novo do iFood: 88 · Ana · R$ 42,50", "tocar"}));
    c.VerificarNovos(n);
    EXPECT_EQ(eventos.size(), 2) << "a ringing bell keeps ringing, no new notice";

    // Log code 50 must come back from UltimoLog, and delivery code 0 adds the sentence about not
    // being imported. The notice goes out before the bell stops.
    c.VerificarCancelados({{50, 0, "", "IFOOD", "1", "", }});
    EXPECT_EQ(eventos.mid(2), (QStringList{"PEDIDO CANCELADO (iFood): 1. Ainda não tinha sido importado.", "parar"}));
    // The same reading rings again, because orders are still waiting and the cancellation had
    // silenced the bell.
    c.VerificarNovos(n);
    EXPECT_EQ(eventos.last(), "tocar") << "the bell comes back after the notice";
    EXPECT_EQ(c.UltimoLog(), 50);

    c.PararCampainha();
    EXPECT_FALSE(c.Tocando());
    // MaiorCod still holds 12, yet with nobody waiting the remembered code returns to 0.
    n.Quantidade = 0;
    c.VerificarNovos(n);
    EXPECT_EQ(c.UltimoCodNovo(), 0);
}

TEST(Campainha, TresCancelamentosNumaMensagem) {
    // The name comes from the channel if there is one (bigou), otherwise from the platform. The
    // combined text leaves out the customer, whom the single-order text includes.
    const QList<TCampainhaV2::TCancelado> l{{1, 0, "", "IFOOD", " 10 ", "Ana"},
                                            {2, 33, "bigou", "ZAPETA", "11", ""},
                                            {3, 0, "", "ANOTAAI", "12", ""}};
    EXPECT_EQ(MensagemCancelados(l), "3 PEDIDOS CANCELADOS pela plataforma: 10 (iFood), 11 (Bigou), 12 (AnotaAI). "
                                     "Pare a produção e a entrega.");
    EXPECT_EQ(MensagemCancelados({l[0]}), "PEDIDO CANCELADO (iFood): 10 - Ana. Ainda não tinha sido importado.");
}

} // namespace
} // namespace mesalto::entrega
