/*
 * Drives the rules behind the discount, surcharge, total and delivery fee adjustments of a payment
 * account, with no window open. Tests seed an account with SQL and load it through one helper,
 * which hands back a rules object working on the shared pg account. Values and keys then go in,
 * and texts, the confirm result and the stored amounts are checked. raAplicou means written,
 * raCancela that there was nothing to change, and raFica a refusal.
 */
#include "fixture.h"

#include "pagamento_telas/regras_ajuste_conta_rest_v2.h"

namespace mesalto::pagamento_telas::teste {
namespace {

class AjusteTeste : public TelaPagamentoTeste {
protected:
    // Loads the account before building the rules, since they start from what pg holds. Assigning
    // to a destroys the rules of the previous call, so a reference from an earlier ajuste()
    // dangles after the next one: once s exists in the first test, r must not be touched.
    TRegrasAjusteContaRestV2& ajuste(TTipoPagamentoRestV2 tipo, int codigo, TAlvoAjusteRestV2 alvo) {
        pg->CarregarContaV2(tipo, codigo);
        a = std::make_unique<TRegrasAjusteContaRestV2>(*pg, alvo, QStringLiteral("Mesa 1"),
                                                       [this](const QString& t, mesa::TTomAvisoV2) {
                                                           log << QStringLiteral("aviso|") + t;
                                                       });
        return *a;
    }
    std::unique_ptr<TRegrasAjusteContaRestV2> a;
};

TEST_F(AjusteTeste, DescontoPercentualSobreOsProdutos) {
    const int pedido = mesaCom(1, 80);
    auto& r = ajuste(TTipoPagamentoRestV2::tprMesa, pedido, TAlvoAjusteRestV2::alTaxa);
    // A table has no fee tab: it starts on the discount.
    EXPECT_FALSE(r.TaxaVisivel());
    EXPECT_EQ(r.Alvo(), TAlvoAjusteRestV2::alDesconto);
    EXPECT_EQ(r.Prefixo(), QString::fromUtf8("− R$"));
    EXPECT_EQ(r.LinhaAtual(), QStringLiteral("Desconto atual: nenhum"));
    // Shift+5 counts as the percent sign too, and the result tells the caller that the key was
    // consumed.
    EXPECT_TRUE(r.Tecla(Qt::Key_5, Qt::ShiftModifier, false));
    EXPECT_TRUE(r.EmPercentual());
    EXPECT_EQ(r.Prefixo(), QString::fromUtf8("− %"));
    r.DefinirValor(R("10"));
    // 10 % of the 80.00 in products is 8.00, which leaves 72.00; the caption and the button show
    // the amount in reais, not the typed percentage.
    EXPECT_EQ(r.ValorEfetivo(), R("8"));
    EXPECT_EQ(r.TotalAgora(), R("80"));
    EXPECT_EQ(r.TotalDepois(), R("72"));
    EXPECT_EQ(r.LegendaDepois(), QString::fromUtf8("TOTAL DEPOIS  ·  R$ 8,00"));
    EXPECT_EQ(r.TextoConfirmar(), QStringLiteral("Aplicar desconto de R$ 8,00"));

    // 150 % is refused and nothing is written.
    r.DefinirValor(R("150"));
    EXPECT_EQ(r.Confirmar(), TResultadoAjusteV2::raFica);
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|O percentual vai até 100%."));
    EXPECT_EQ(pg->DescontoConta(), Currency());

    r.DefinirValor(R("10"));
    ASSERT_EQ(r.Confirmar(), TResultadoAjusteV2::raAplicou);
    EXPECT_EQ(r.Mensagem(), QStringLiteral("Desconto de R$ 8,00 aplicado."));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select descontopedido from pedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}}).toDouble(), 8);

    // The same discount again closes without applying; 0 removes it.
    auto& s = ajuste(TTipoPagamentoRestV2::tprMesa, pedido, TAlvoAjusteRestV2::alDesconto);
    // New rules are back to amounts in reais: 8 equals the stored 8.00, while 8 % of 80.00 would
    // be 6.40 and count as a change.
    s.DefinirValor(R("8"));
    EXPECT_EQ(s.Confirmar(), TResultadoAjusteV2::raCancela);
    EXPECT_TRUE(s.Mensagem().isEmpty());
    s.DefinirValor(Currency());
    EXPECT_EQ(s.TextoConfirmar(), QStringLiteral("Remover desconto"));
    ASSERT_EQ(s.Confirmar(), TResultadoAjusteV2::raAplicou);
    EXPECT_EQ(s.Mensagem(), QStringLiteral("Desconto removido."));
    EXPECT_EQ(pg->DescontoConta(), Currency());
}

TEST_F(AjusteTeste, TotalSemAjusteEAcimaDoLimitePedeSupervisor) {
    const int pedido = mesaCom(1, 80);
    conn().executar(QStringLiteral("update pedido set descontopedido = 5, valortotalnf = 75 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'valor_maximo_desconto', '', '20')"));
    auto& r = ajuste(TTipoPagamentoRestV2::tprMesa, pedido, TAlvoAjusteRestV2::alTotal);
    EXPECT_FALSE(r.PercentualPermitido());
    EXPECT_FALSE(r.Tecla(Qt::Key_Percent, Qt::NoModifier, true));  // in the reason field: not ours
    // Outside the reason field the key does reach the rules, but a total has no percentage form,
    // so the mode stays as it was.
    r.Tecla(Qt::Key_Percent, Qt::NoModifier, false);
    EXPECT_FALSE(r.EmPercentual());
    // The typed total is measured against products plus fee without adjustment (80), not against
    // the current total (75). So 90 is a surcharge of 90 − 80 = 10 and 70 a discount of 80 − 70 =
    // 10. Zero, the current total and 80 itself get the neutral colour, and zero also leaves the
    // amount off the button.
    struct Caso {
        const char* total;
        const char* legenda;
        TCorAjusteV2 cor;
        const char* confirmar;
    } casos[] = {
        {"0", "TOTAL DEPOIS", TCorAjusteV2::caAlvo, "Ajustar total"},
        {"75", "TOTAL DEPOIS", TCorAjusteV2::caAlvo, "Ajustar total para R$ 75,00"},  // unchanged
        {"80", "SEM AJUSTE", TCorAjusteV2::caAlvo, "Ajustar total para R$ 80,00"},    // products + fee
        {"90", "VIRA ACRÉSCIMO DE R$ 10,00", TCorAjusteV2::caAcrescimo, "Ajustar total para R$ 90,00"},
        {"70", "VIRA DESCONTO DE R$ 10,00", TCorAjusteV2::caDesconto, "Ajustar total para R$ 70,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        r.DefinirValor(R(c.total));
        EXPECT_EQ(r.LegendaDepois(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(r.CorLegenda(), c.cor);
        EXPECT_EQ(r.TextoConfirmar(), QString::fromUtf8(c.confirmar));
    }
    // Holds because the loop ended on 70, a total that implies a discount; reordering the cases
    // would change this label.
    EXPECT_EQ(r.RotuloMotivo(), QStringLiteral("Motivo do desconto"));

    // A discount of 25 against a limit of 20: told, and the supervisor is asked.
    r.MoverAlvo(-1);
    r.MoverAlvo(-1);
    ASSERT_EQ(r.Alvo(), TAlvoAjusteRestV2::alDesconto);
    r.DefinirValor(R("25"));
    EXPECT_EQ(r.LinhaSupervisor(), QStringLiteral("Acima de R$ 20,00, o desconto pede a senha do supervisor."));
    // The supervisor's answer has to be queued before Confirmar asks for it. Refused, the stored
    // discount stays at 5.
    dialogos.respostas = {false};
    EXPECT_EQ(r.Confirmar(), TResultadoAjusteV2::raFica);
    EXPECT_TRUE(logTem(QStringLiteral("autorizar|2")));
    EXPECT_EQ(pg->DescontoConta(), R("5"));
    r.DefinirValor(R("15"));
    EXPECT_TRUE(r.LinhaSupervisor().isEmpty());
    dialogos.respostas = {true};
    r.DefinirValor(R("25"));
    EXPECT_EQ(r.Confirmar(), TResultadoAjusteV2::raAplicou);
    EXPECT_EQ(pg->DescontoConta(), R("25"));
}

TEST_F(AjusteTeste, MotivoObrigatorioETaxaDaEntrega) {
    conn().executar(QStringLiteral("update configuracao2 set rest_informarmotivodescontoacrescimo = true"));
    const int cod = entrega(40);
    conn().executar(QStringLiteral("update entrega set taxaentrega = 6, taxatotalgeral = 46 where codentrega = :c"),
                    {{QStringLiteral("c"), cod}});
    auto& r = ajuste(TTipoPagamentoRestV2::tprEntrega, cod, TAlvoAjusteRestV2::alAcrescimo);
    EXPECT_TRUE(r.MotivoVisivel());
    EXPECT_TRUE(r.TaxaVisivel());
    r.DefinirValor(R("4"));
    EXPECT_TRUE(r.MotivoObrigatorio());
    EXPECT_EQ(r.RotuloMotivo(), QString::fromUtf8("Motivo do acréscimo"));
    EXPECT_EQ(r.Confirmar(), TResultadoAjusteV2::raFica);
    EXPECT_TRUE(r.MotivoComErro());
    EXPECT_TRUE(r.FocarMotivo());
    EXPECT_EQ(log.last(), QStringLiteral("aviso|Informe o motivo: ele sai na fita de fechamento."));
    // Entering a reason clears the error mark at once, without waiting for the next Confirmar.
    r.DefinirMotivo(QStringLiteral("embalagem"));
    EXPECT_FALSE(r.MotivoComErro());
    ASSERT_EQ(r.Confirmar(), TResultadoAjusteV2::raAplicou);
    EXPECT_EQ(r.Mensagem(), QString::fromUtf8("Acréscimo de R$ 4,00 aplicado."));

    // Right moves to the total, then the fee; the fee takes no reason nor percentage.
    auto& t = ajuste(TTipoPagamentoRestV2::tprEntrega, cod, TAlvoAjusteRestV2::alAcrescimo);
    EXPECT_EQ(t.LinhaAtual(), QString::fromUtf8("Acréscimo atual: R$ 4,00  ·  embalagem"));
    t.Tecla(Qt::Key_Right, Qt::NoModifier, false);
    t.Tecla(Qt::Key_Right, Qt::NoModifier, false);
    // A third press past the last tab stays on the fee instead of wrapping round.
    t.Tecla(Qt::Key_Right, Qt::NoModifier, false);
    ASSERT_EQ(t.Alvo(), TAlvoAjusteRestV2::alTaxa);
    EXPECT_FALSE(t.MotivoHabilitado());
    EXPECT_EQ(t.RotuloMotivo(), QStringLiteral("Motivo"));
    EXPECT_EQ(t.LinhaAtual(), QStringLiteral("Taxa atual: R$ 6,00"));
    // No value was typed on this tab, so it is zero, and zero over a stored fee of 6.00 means
    // removal.
    EXPECT_EQ(t.TextoConfirmar(), QStringLiteral("Remover taxa"));
    ASSERT_EQ(t.Confirmar(), TResultadoAjusteV2::raAplicou);
    EXPECT_EQ(t.Mensagem(), QStringLiteral("Taxa de entrega removida."));
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
