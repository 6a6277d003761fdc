/*
 * Drives the payment screen's rules object by key presses and direct calls, then checks the page
 * it is on, its figures, the logged messages and the rows written to the database. A typical test
 * creates a table order or a delivery, opens the screen on it with abrirTela, picks a form, enters
 * a value and launches it. The account moves from ppForma to ppValor and back until it is paid,
 * when the page becomes ppQuitada and a further Enter may close it. Settings, callbacks and queued
 * dialog answers are shared fixture state, so each test sets them before the step that uses them.
 */
#include "fixture.h"

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using pagamento::teste_conta::Cartao;
using pagamento::teste_conta::Dinheiro;

// The table mixes case and accents: lower-case "pix" must match, and "Débito" or "Crédito Loja"
// must give the card icon without the word "Cartão". "Vale refeição" matches no known kind and
// falls to ifOutro.
TEST(IconeDaFormaTeste, PeloTipoSemAcentoNemCaixa) {
    struct {
        const char* tipo;
        TIconeFormaV2 icone;
    } casos[] = {
        {"Dinheiro", TIconeFormaV2::ifDinheiro},      {"pix", TIconeFormaV2::ifPix},
        {"Cheque", TIconeFormaV2::ifCheque},          {"Cartão de Crédito", TIconeFormaV2::ifCartao},
        {"Débito", TIconeFormaV2::ifCartao},          {"Crédito Loja", TIconeFormaV2::ifCartao},
        {"Vale refeição", TIconeFormaV2::ifOutro},
    };
    // Streaming c.tipo names the failing row, since the loop has one expectation for all of them.
    for (const auto& c : casos)
        EXPECT_EQ(IconeDaForma(QString::fromUtf8(c.tipo)), c.icone) << c.tipo;
}

TEST_F(TelaPagamentoTeste, TeclasDoPassoDaFormaEscolhemAEnesimaVisivel) {
    const int pedido = mesaCom(1, 35.5);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    // Fatal on purpose: at(4) below and the out-of-range key 7 both rely on there being exactly
    // five forms.
    ASSERT_EQ(t.TotalFormas(), 5);
    // FormaCorrente counts from 1 while the Formas list is indexed from 0, hence the minus 1.
    EXPECT_EQ(t.Formas().at(t.FormaCorrente() - 1).Descricao, QStringLiteral("Dinheiro"));
    EXPECT_EQ(t.Formas().at(4).Tecla, QStringLiteral("5"));

    // Rows with forma 0 must choose nothing: 0 and 7 lie outside 1 to 5, and Alt+2 is not a choice
    // although 2 alone would be. The keypad modifier must not get in the way of a digit, so keypad
    // 2 picks the card.
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        TPaginaPalcoV2 pagina;
        int forma;  // chosen form, 0 none
    } casos[] = {
        {Qt::Key_0, Qt::NoModifier, TPaginaPalcoV2::ppForma, 0},
        {Qt::Key_7, Qt::NoModifier, TPaginaPalcoV2::ppForma, 0},
        {Qt::Key_2, Qt::AltModifier, TPaginaPalcoV2::ppForma, 0},
        {Qt::Key_2, Qt::KeypadModifier, TPaginaPalcoV2::ppValor, Cartao},
        {Qt::Key_5, Qt::NoModifier, TPaginaPalcoV2::ppValor, Pix},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla);
        // A row that picked a form leaves the screen on the value page, so each row first returns
        // to the form step.
        t.VoltarParaForma();
        tecla(Qt::Key_Down);  // away from the first form, to see that 7 keeps it
        const int antes = t.FormaCorrente();
        // Digits without Alt must be reported as handled even when they pick nothing. For the Alt
        // row either return value is accepted; only the unchanged state matters there.
        EXPECT_TRUE(tecla(c.tecla, c.mod) || c.mod == Qt::AltModifier);
        EXPECT_EQ(t.Pagina(), c.pagina);
        EXPECT_EQ(t.CodFormaEscolhida(), c.forma);
        // The cursor is compared only for refused keys, because a successful pick is free to move
        // it.
        if (c.forma == 0) {
            EXPECT_EQ(t.FormaCorrente(), antes);
        }
    }

    // Up/Down walk the list; Enter picks the current one.
    t.VoltarParaForma();
    // The cursor goes 1, 2, 3 and back to 2. That result also needs VoltarParaForma to have put it
    // on the first form again.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Up);
    EXPECT_EQ(t.FormaCorrente(), 2);
    tecla(Qt::Key_Return);
    EXPECT_EQ(t.CodFormaEscolhida(), Cartao);
    // Esc and F1 on the value go back to the form choice.
    tecla(Qt::Key_Escape);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppForma);
    EXPECT_EQ(t.CodFormaEscolhida(), 0);
    tecla(Qt::Key_1);
    tecla(Qt::Key_F1);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppForma);
    // Stepping back from the value must not leave a trace in log, least of all a close entry.
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    // Esc on the form step leaves the screen with the cancel result.
    tecla(Qt::Key_Escape);
    // The whole log is compared, so a second close or an extra message would fail too.
    EXPECT_EQ(log, QStringList{QStringLiteral("fechar|cancelar")});
    EXPECT_FALSE(t.Resultado());
}

// The typed text is trimmed before it is stored and matched. Lower-case "credi" finds "Crediário"
// alone, so the counter reads one of five.
TEST_F(TelaPagamentoTeste, FiltroSemAcentoNemCaixaContaAsFormas) {
    const int pedido = mesaCom(1, 10);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    t.Filtrar(QStringLiteral("  credi "));
    EXPECT_EQ(t.Filtro(), QStringLiteral("credi"));
    EXPECT_EQ(t.ContagemFiltro(), QStringLiteral("1 de 5"));
    // Fatal, because at(0) on an empty list would be out of range.
    ASSERT_EQ(t.Formas().size(), 1);
    EXPECT_EQ(t.Formas().at(0).Descricao, QString::fromUtf8("Crediário"));
    // The key picks among the visible forms only.
    tecla(Qt::Key_1);
    EXPECT_EQ(t.NomeFormaEscolhida(), QString::fromUtf8("Crediário"));
    // Back to the form choice clears the filter.
    t.VoltarParaForma();
    EXPECT_EQ(t.ContagemFiltro(), QStringLiteral("5 de 5"));
}

// A table of 15,40 for three: each payment starts at the per-person value,
// the last one at what is left, the cent the division left over included.
TEST_F(TelaPagamentoTeste, CadaPagamentoComecaNoValorPorPessoa) {
    // 15.40 / 3 is 5.1333, rounded to 5.13. Two such payments make 10.26, so 5.14 is left for the
    // third.
    const int pedido = mesaCom(1, 15.4);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    t.AlterarPessoas(3);
    EXPECT_EQ(t.Quadro().Pessoas, 3);
    EXPECT_EQ(t.Quadro().ValorPorPessoa, R("5.13"));
    const QString porPessoa = QString::fromUtf8("Por pessoa — Enter confirma, digite para trocar");
    struct Passo {
        const char* valor;
        bool porPessoa;
    } passos[] = {{"5.13", true}, {"5.13", true}, {"5.14", false}};
    // Each Enter launches the payment and returns to the form step, which is why key 1 is pressed
    // again on every pass.
    for (const auto& p : passos) {
        SCOPED_TRACE(p.valor);
        tecla(Qt::Key_1);
        EXPECT_EQ(t.Valor(), R(p.valor));
        EXPECT_TRUE(t.Sugerido());
        // Compares two truths, so the last row demands that the label is not the per-person one,
        // without fixing its text.
        EXPECT_EQ(t.RotuloValor() == porPessoa, p.porPessoa) << t.RotuloValor().toStdString();
        tecla(Qt::Key_Return);
    }
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 3);
    // The coalesce makes a null cancelado count as not cancelled. The sum must come back to
    // exactly 15.4, showing that no cent was lost or added by the split.
    EXPECT_EQ(valor(QStringLiteral("select sum(valorpago) from pagamentoparcial where codpedido = :p and "
                                   "not coalesce(cancelado, false)"),
                    {{QStringLiteral("p"), pedido}})
                  .toDouble(),
              15.4);
    EXPECT_TRUE(t.Quadro().Quitada);
}

// Follows one account of 35.50 through the value step: the suggestion, typed values, a part
// payment of 2.00, refused launches and the final 33.50. The steps build on each other, so the
// order matters.
TEST_F(TelaPagamentoTeste, ValorSugeridoETrocadoPeloOperador) {
    const int pedido = mesaCom(1, 35.5);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    EXPECT_TRUE(t.Quadro().SugestaoVisivel);
    EXPECT_EQ(t.Quadro().SugestaoForma, QStringLiteral("Dinheiro"));
    tecla(Qt::Key_1);
    EXPECT_EQ(t.Valor(), R("35.5"));
    EXPECT_TRUE(t.Sugerido());
    EXPECT_EQ(t.RotuloValor(), QString::fromUtf8("Total — Enter confirma, digite para trocar"));
    // A digit clears the suggestion and reaches the field; Backspace is swallowed.
    EXPECT_FALSE(tecla(Qt::Key_2));
    EXPECT_FALSE(t.Sugerido());
    EXPECT_EQ(t.Valor(), Currency());
    EXPECT_TRUE(t.ValorDeTexto(QStringLiteral("2")));
    EXPECT_EQ(t.Valor(), R("2"));
    // Letters, two commas or nothing keep the value; "R$" and grouping are read.
    for (const char* ruim : {"abc", "1,2,3", ""})
        EXPECT_FALSE(t.ValorDeTexto(QString::fromLatin1(ruim))) << ruim;
    // The three refused texts must leave the last good value in place rather than reset it to
    // zero.
    EXPECT_EQ(t.Valor(), R("2"));
    // The dot is grouping and the comma opens the cents, so the text reads as 1234.50.
    EXPECT_TRUE(t.ValorDeTexto(QStringLiteral("R$ 1.234,50")));
    EXPECT_EQ(t.Valor(), R("1234.5"));
    t.ValorDigitado(R("2"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppForma);

    // With a payment the suggestion is the rest; Backspace on it starts empty.
    tecla(Qt::Key_2);
    // 35.50 less the 2.00 already paid.
    EXPECT_EQ(t.Valor(), R("33.5"));
    EXPECT_EQ(t.RotuloValor(), QString::fromUtf8("Restante — Enter confirma, digite para trocar"));
    // Unlike a digit, Backspace is consumed here: it empties the suggested value as a whole
    // instead of deleting its last character.
    EXPECT_TRUE(tecla(Qt::Key_Backspace));
    EXPECT_EQ(t.Valor(), Currency());
    // A zero launch while something is owed changes nothing and says nothing.
    tecla(Qt::Key_Return);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppValor);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_FALSE(logTem(QStringLiteral("informar")));
    // A negative value is refused with the rules' text.
    t.ValorDigitado(R("-5"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Pagamento|O pagamento não foi lançado.|Não é possível pagar valor negativo!")));

    // On a fully received account the value is 0, labelled "Valor".
    t.ValorDigitado(R("33.5"));  // on the card
    tecla(Qt::Key_Return);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppQuitada);
    t.EscolherForma(1);
    EXPECT_EQ(t.Valor(), Currency());
    EXPECT_FALSE(t.Sugerido());
    EXPECT_EQ(t.RotuloValor(), QStringLiteral("Valor"));
}

// Checks re-entry: the payer's name is asked from inside the launch, and the callback uses that
// moment to send Enter, F1 and a direct Lancar. All three must be ignored while Ocupado is true.
TEST_F(TelaPagamentoTeste, EnterRepetidoDuranteOLancamentoLancaUmPagamento) {
    const int pedido = mesaCom(1, 30);
    conn().executar(QStringLiteral("update configuracao2 set rest_solicita_nome_pagante = true"));
    int repeticoes = 0;
    // Set before the screen is opened, so it reaches the screen through the fixture's tela
    // pointer; t does not exist yet.
    acoes.DigitarTexto = [&](const QString&, const QString& rotulo, QString& texto, int maximo) {
        EXPECT_EQ(rotulo, QStringLiteral("Nome do pagante"));
        EXPECT_EQ(maximo, 15);
        // The operator hits Enter again while the payment is being written.
        EXPECT_TRUE(tela->Ocupado());
        // A busy screen returns true for the key, swallowing it so that nothing else acts on it.
        EXPECT_TRUE(tela->Tecla(Qt::Key_Return, Qt::NoModifier));
        EXPECT_TRUE(tela->Tecla(Qt::Key_F1, Qt::NoModifier));
        // Bypasses the key handling, so the launch itself has to refuse re-entry. If it did not,
        // it would ask for the name again and repeticoes would exceed 1.
        tela->Lancar();
        ++repeticoes;
        // The spaces around the name check that it is trimmed before being stored as "Ana".
        texto = QStringLiteral(" Ana ");
        return true;
    };
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    tecla(Qt::Key_1);
    tecla(Qt::Key_Return);
    EXPECT_EQ(repeticoes, 1);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_EQ(valor(QStringLiteral("select nomepagador from pagamentoparcial where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QStringLiteral("Ana"));
    EXPECT_FALSE(t.Ocupado());
    EXPECT_FALSE(dialogos.visivel);
    // The overlay came down for the question and went back up.
    EXPECT_EQ(dialogos.log.filter(QStringLiteral("aguarde|")).size(), 2);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppQuitada);
}

TEST_F(TelaPagamentoTeste, MesaDeDozeItensComDoisPagamentosETroco) {
    const int pedido = abrir(1);
    QList<std::tuple<int, double, double>> linhas;
    // Even positions are burgers and odd ones Coca, six of each.
    for (int i = 0; i < 12; ++i)
        linhas << std::tuple<int, double, double>{i % 2 ? Coca : Burger, 1, 0};
    lancar(1, pedido, linhas);
    // Sets fixed figures for the order: 72.73 plus a fee of 7.27 makes 80.00. The fee is 9.996% of
    // the consumption, which the badges show as 10%.
    figuras(pedido, 72.73, 7.27, 80);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    const auto& q = t.Quadro();
    EXPECT_EQ(q.Pill, QStringLiteral("Mesa 1"));
    EXPECT_EQ(q.ConsumoTexto, QString::fromUtf8("12 itens"));
    EXPECT_EQ(q.EstadoTitulo, QStringLiteral("RESTANTE"));
    EXPECT_EQ(q.RotuloTaxa, QString::fromUtf8("Taxa serviço"));
    EXPECT_EQ(q.SeloTaxa, QStringLiteral("10%"));
    EXPECT_EQ(q.SeloComissao, QString::fromUtf8("COMISSÃO 10%"));
    EXPECT_EQ(q.BotaoComissao, QString::fromUtf8("Zerar comissão  F2"));
    EXPECT_EQ(q.InfoPagamentos, QString::fromUtf8("nenhum lançado"));
    EXPECT_EQ(q.ConsumidorNome, QString::fromUtf8("Não informado"));
    EXPECT_FALSE(q.GravarHabilitado);
    EXPECT_EQ(t.TextoVoltar(), QStringLiteral("Voltar"));

    tecla(Qt::Key_2);  // card
    t.ValorDigitado(R("40"));
    tecla(Qt::Key_Return);
    // 40 of 80 received.
    EXPECT_EQ(t.Quadro().TextoRecebido, QStringLiteral("50% RECEBIDO"));
    EXPECT_TRUE(t.Quadro().FaltaLancarVisivel);
    EXPECT_FALSE(t.Quadro().GravarHabilitado);
    // Enter on an unsettled account never closes it.
    tecla(Qt::Key_1);
    // Only 40 is still owed, so 50 in cash settles the account and leaves 10 of change.
    t.ValorDigitado(R("50"));
    tecla(Qt::Key_Return);

    // The figures are fetched again after the payments instead of being read through q.
    const auto& f = t.Quadro();
    EXPECT_EQ(f.InfoPagamentos, QString::fromUtf8("2 lançados"));
    EXPECT_EQ(f.EstadoTitulo, QString::fromUtf8("PAGO · HÁ TROCO"));
    EXPECT_EQ(f.EstadoValor, R("10"));
    EXPECT_FALSE(f.TrocoApagado);
    EXPECT_EQ(f.SeloTroco, QStringLiteral("TROCO  R$ 10,00"));
    EXPECT_TRUE(f.SeloTrocoVisivel);
    // 90 was handed over for a bill of 80, yet the percentage stops at 100 because the extra is
    // change.
    EXPECT_EQ(f.TextoRecebido, QStringLiteral("100% RECEBIDO"));
    ASSERT_EQ(f.Fatias.size(), 2);
    EXPECT_DOUBLE_EQ(f.Fatias[0].Percentual, 50);
    EXPECT_EQ(f.Fatias[1].Rotulo, QStringLiteral("Dinheiro"));
    EXPECT_TRUE(f.GravarHabilitado);
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppQuitada);
    // Taken as a value, so the payment codes stay usable below while deletions alter the screen's
    // own list.
    const auto cards = t.Pagamentos();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[1].Icone, TIconeFormaV2::ifDinheiro);
    EXPECT_EQ(cards[1].SeloTroco, QStringLiteral("troco R$ 10,00"));
    EXPECT_TRUE(cards[0].SeloTroco.isEmpty());
    EXPECT_TRUE(cards[0].Chips.contains(QStringLiteral("caixa 1")));

    // Deleting a payment asks, then the account owes again.
    dialogos.respostas = {false};
    t.ExcluirPagamento(cards[1].CodPagamentoParcial);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_TRUE(logTem(QString::fromUtf8("motivo|Excluir pagamento|Dinheiro · R$ 50,00|O valor volta a faltar na conta.|Excluir")));
    dialogos.respostas = {true};
    t.ExcluirPagamento(cards[1].CodPagamentoParcial);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    // Without the 50 only 40 of 80 is received, so the screen leaves the settled page and saving
    // is disabled again.
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppForma);
    EXPECT_FALSE(t.Quadro().GravarHabilitado);
}

TEST_F(TelaPagamentoTeste, GravarFechaAMesaEEntregaOCupomSoComCaixaConfigurado) {
    struct Caso {
        int caixa;
        bool cupom;
    } casos[] = {{0, false}, {5, true}};
    int mesa = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        // Both logs are emptied per row; otherwise a message from the previous table could satisfy
        // or break this row's checks.
        log.clear();
        dialogos.log.clear();
        caixaNFCe = c.caixa;
        const int pedido = mesaCom(mesa, 80);
        auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
        // Not settled: told what is still owed.
        t.Gravar();
        EXPECT_TRUE(logTem(QString::fromUtf8("informar|Fechar a conta|A conta não foi fechada.|Ainda falta receber R$ 80,00.")));
        tecla(Qt::Key_1);
        tecla(Qt::Key_Return);
        ASSERT_EQ(t.Pagina(), TPaginaPalcoV2::ppQuitada);
        // The close is confirmed first; refused, nothing closes.
        dialogos.respostas = {false};
        // The first Enter, above, launched the payment; on the settled page Enter means closing
        // the table.
        tecla(Qt::Key_Return);
        EXPECT_FALSE(t.Resultado());
        dialogos.respostas = {true};
        tecla(Qt::Key_Return);
        EXPECT_TRUE(t.Resultado());
        EXPECT_TRUE(logTem(QString::fromUtf8("motivo|Fechar a mesa|Mesa %1|Deseja fechá-la? A mesa será liberada.").arg(mesa)));
        EXPECT_TRUE(valor(QStringLiteral("select fechado from pedido where codpedido = :p"),
                          {{QStringLiteral("p"), pedido}}).toBool());
        // Compared with c.cupom, so with caixa 0 the receipt entry must be absent, and with 5 it
        // must be present.
        EXPECT_EQ(logTem(QStringLiteral("cupom|MESA|%1|Mesa %2 fechada: conta de R$ 80,00 paga.").arg(pedido).arg(mesa)),
                  c.cupom);
        // The close entry comes last, so the receipt is handed over before the screen closes.
        EXPECT_EQ(log.last(), QStringLiteral("fechar|ok"));
        // The closed table is left alone; the next row and the final case each use a fresh one.
        ++mesa;
    }

    // With the setting on, the table closes without the question.
    conn().executar(QStringLiteral("update configuracao2 set rest_fechar_mesa_sem_perguntar = true"));
    // The update goes straight to the database, so the shared settings object is reloaded to see
    // it.
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    // The loop left "motivo|Fechar a mesa" entries here, and the absence check at the end would
    // find them.
    log.clear();
    const int pedido = mesaCom(mesa, 10);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    tecla(Qt::Key_1);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(t.Resultado());
    EXPECT_FALSE(logTem(QStringLiteral("motivo|Fechar a mesa")));
}

TEST_F(TelaPagamentoTeste, EntregaSemAcoesDeMesa) {
    const int cod = entrega(45, QStringLiteral("BALCAO"));
    conn().executar(QStringLiteral("update entrega set taxaentrega = 5, taxatotalgeral = 50 where codentrega = :c"),
                    {{QStringLiteral("c"), cod}});
    int lancados = 0, cancelados = 0;
    // Both hooks only count their calls, so a table key that got through on a delivery would show
    // in the sum.
    mesa::LancarItensNoPagamento = [&](int, int, const QString&, const mesa::TAvisoV2*) { return ++lancados; };
    mesa::CancelarMesaNoPagamento = [&](int, const mesa::TAvisoV2*) { return ++cancelados > 0; };
    auto& t = abrirTela(TTipoPagamentoRestV2::tprEntrega, cod);
    EXPECT_EQ(t.TextoVoltar(), QStringLiteral("Cancelar"));
    EXPECT_EQ(t.Quadro().Pill, QString::fromUtf8("Balcão %1").arg(cod));
    EXPECT_EQ(t.Quadro().RotuloTaxa, QStringLiteral("Taxa entrega  F2"));
    EXPECT_TRUE(t.Quadro().SeloTaxa.isEmpty());
    for (int k : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_F10})
        tecla(k);
    EXPECT_EQ(lancados + cancelados, 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    // Called directly rather than by key: the request is then answered with a message instead of
    // being ignored.
    t.PorItem();
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Pagamento por item|O pagamento por item vale para a mesa.")));
    // F2 zeroes the delivery fee, then says it is already zero.
    tecla(Qt::Key_F2);
    // 50 less the delivery fee of 5. The second F2 finds no fee and only reports that.
    EXPECT_EQ(t.Quadro().Total, R("45"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(log, (QStringList{QStringLiteral("aviso|Taxa de entrega zerada."),
                                QString::fromUtf8("aviso|A taxa de entrega já está zerada.")}));
    // The hooks outlive the test and capture its local counters by reference, so they must be
    // cleared before those go out of scope.
    mesa::LancarItensNoPagamento = nullptr;
    mesa::CancelarMesaNoPagamento = nullptr;
}

TEST_F(TelaPagamentoTeste, ComissaoZeradaSoComSupervisorEMotivo) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 20}});
    conn().executar(QStringLiteral("update configuracao2 set rest_senhaadmzerarcomissao = true"));
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    const Currency total = t.Quadro().Total;
    // Without a fee to zero, the unchanged total after the refusal would prove nothing.
    ASSERT_GT(t.Quadro().Taxa, Currency());
    // Authorisation refused: nothing changes, no question.
    dialogos.respostas = {false};
    tecla(Qt::Key_F2);
    EXPECT_EQ(t.Quadro().Total, total);
    EXPECT_FALSE(logTem(QStringLiteral("motivo|")));
    // Granted and confirmed: zeroed with the authoriser in the reason.
    dialogos.respostas = {true, true};
    tecla(Qt::Key_F2);
    EXPECT_TRUE(logTem(QString::fromUtf8("aviso|Comissão zerada.")));
    EXPECT_EQ(t.Quadro().RotuloTaxa, QStringLiteral("Taxa zerada"));
    EXPECT_EQ(t.Quadro().SeloComissao, QString::fromUtf8("SEM COMISSÃO"));
    EXPECT_TRUE(t.Quadro().SeloComissaoErro);
    EXPECT_EQ(t.Quadro().BotaoComissao, QStringLiteral("Recalcular  F2"));
    EXPECT_EQ(valor(QStringLiteral("select motivocomissaozerada from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}}).toString(), QStringLiteral("(CHEFE) cliente reclamou"));
    // With a payment the account cannot change.
    tecla(Qt::Key_1);
    t.ValorDigitado(R("5"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Comissão|A comissão não foi alterada.|Já foram informados pagamentos.")));
    tecla(Qt::Key_F4);
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Desconto e acréscimo|O valor da conta não foi alterado.")));
}

// "Mesa" is put before a bare name such as "7" or "Varanda", but not before one that already
// starts with the word mesa or comanda. NomeMesa keeps the stored name either way.
TEST_F(TelaPagamentoTeste, RotuloDaContaPeloNomeDaMesa) {
    struct {
        const char* nome;
        const char* pill;
    } casos[] = {{"7", "Mesa 7"}, {"MESA 7", "MESA 7"}, {"comanda 12", "comanda 12"}, {"Varanda", "Mesa Varanda"}};
    int mesa = 1;
    for (const auto& c : casos) {
        conn().executar(QStringLiteral("update mesa set nome = :n where codmesa = :m"),
                        {{QStringLiteral("n"), QString::fromLatin1(c.nome)}, {QStringLiteral("m"), mesa}});
        // The increment comes after the rename above, so the renamed table is the one opened and
        // the next row gets another.
        auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, abrir(mesa++));
        EXPECT_EQ(t.Quadro().Pill, QString::fromLatin1(c.pill));
        EXPECT_EQ(t.Quadro().NomeMesa, QString::fromLatin1(c.nome));
    }
}

TEST_F(TelaPagamentoTeste, ItensDaMesaCardapioEPorItem) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 20}});
    int porItem = 0;
    acoes.PagarPorItem = [&](int p, const QString& pill, const QString& cliente) {
        EXPECT_EQ(p, pedido);
        EXPECT_EQ(pill, QStringLiteral("Mesa 1"));
        EXPECT_EQ(cliente, QStringLiteral("JOAO"));
        ++porItem;
    };
    acoes.AlterarItem = [&](int, bool) { return true; };
    // Stands in for the menu: it adds two drinks to the order and returns that count. The screen
    // has to reload the account to show three items, and uses the count in its message.
    mesa::LancarItensNoPagamento = [&](int m, int p, const QString& nome, const mesa::TAvisoV2*) {
        EXPECT_EQ(m, 1);
        EXPECT_EQ(nome, QStringLiteral("1"));
        lancar(1, p, {{Coca, 1, 5}, {Coca, 1, 5}});
        return 2;
    };
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    EXPECT_EQ(t.Quadro().ConsumoTexto, QStringLiteral("1 item"));
    tecla(Qt::Key_F10);
    EXPECT_EQ(t.Quadro().ConsumoTexto, QStringLiteral("3 itens"));
    EXPECT_TRUE(logTem(QString::fromUtf8("aviso|2 itens lançados na mesa.")));
    // Cleared as soon as it has served, because the lambda captures this test's locals by
    // reference.
    mesa::LancarItensNoPagamento = nullptr;

    // An item with complements is refused before the dialog.
    t.OpcaoItem(1, 2, true);
    EXPECT_TRUE(logTem(QString::fromUtf8("informar|Alterar item|Item com complementos não pode ser alterado")));
    // With 0 in place of 2 the change is allowed, and AlterarItem returning true leads to the
    // success message.
    t.OpcaoItem(1, 0, false);
    EXPECT_TRUE(logTem(QString::fromUtf8("aviso|Acréscimo aplicado no item.")));
    // The text is split at each bar; the blank piece in the middle and the empty one after the
    // last bar are dropped.
    EXPECT_EQ(TRegrasPagamentoRestV2::Complementos(QStringLiteral("Bacon| |2x Queijo|")),
              (QStringList{QStringLiteral("Bacon"), QStringLiteral("2x Queijo")}));

    // Opened for a customer: pay by item once, after the first paint.
    t.Mostrar(true, QStringLiteral("JOAO"));
    t.DepoisDaPintura();
    // The second call imitates a later repaint: the request made by Mostrar is used up by the
    // first, so porItem stays at 1.
    t.DepoisDaPintura();
    EXPECT_EQ(porItem, 1);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
