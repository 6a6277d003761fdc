// The V2 delivery page on a real day: orders of several platforms in every
// column (one late), drags between columns, the order panel for an own
// delivery, a counter order and a marketplace order waiting for acceptance,
// and the new-order bell.
#include "controles/cards/botao.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/kanban.h"
#include "controles/cards/linha_do_tempo.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/aviso.h"
#include "entrega/adapter_pedidos_falso.h"
#include "entrega/delivery_rest_v2_quadro.h"
#include "entrega_classica_telas/entregador.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/quadro_delivery_v2.h"
#include "impressao/guia_entrega.h"
#include "impressao/impressores.h"
#include "suporte/cups_teste.h"
#include "integracao/adapters.h"
#include "integracao/pedido_delivery.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/principal_rest_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/nucleo/frase_operador.h"
#include "retrato.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/log_desempenho_teste.h"
#include "suporte/proxy_banco.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega_telas;
using namespace mesalto::integracao;

namespace {

// Every stored order reads as R$ 50,00: 30,00 in cash on delivery (change for
// 50,00) and 20,00 prepaid.
std::unique_ptr<TPedidoDelivery> PedidoDoPainel(const QString&) {
    auto p = std::make_unique<TPedidoDelivery>();
    p->ValorTotal = 50;
    p->TaxaEntrega = 6;
    p->Endereco = std::make_unique<TPedidoDeliveryEndereco>();
    p->Endereco->Logradouro = QStringLiteral("Rua das Flores");
    p->Endereco->Numero = QStringLiteral("120");
    p->Endereco->Bairro = QStringLiteral("Centro");
    auto dinheiro = std::make_unique<TPedidoDeliveryPagamento>();
    dinheiro->Descricao = QStringLiteral("Dinheiro");
    dinheiro->Valor = 30;
    dinheiro->TrocoPara = 50;
    auto online = std::make_unique<TPedidoDeliveryPagamento>();
    online->Descricao = QStringLiteral("Pix online");
    online->Valor = 20;
    online->PrePago = true;
    p->Pagamentos.push_back(std::move(dinheiro));
    p->Pagamentos.push_back(std::move(online));
    return p;
}

class QuadroDeliveryTela : public teste_v2::EntregaV2 {
protected:
    QDateTime agora;
    std::unique_ptr<RelogioFixo> relogio;
    int loja = 0, bruno = 0;
    int novoZapeta = 0, casaAtrasada = 0, balcao = 0, pronta = 0, emRota = 0, finalizada = 0, preparoIfood = 0;
    int toques = 0, paradas = 0;

    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        agora = QDateTime(QDate::currentDate(), QTime(12, 30));
        relogio = std::make_unique<RelogioFixo>(agora);
        teste_v2::RegistrarAdapterFalso(PedidoDoPainel);
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao, ativo) values ('ZAPETA', 'Loja Centro', true) "
                       "returning codintegracaodeliveryloja");
        bruno = inteiro("insert into cliente (razaosocialnome, celular, logradouro, numero, bairro) "
                        "values ('Bruno Ávila', '11988887777', 'Av. B', '200', 'Jardim') returning codcliente");
        novoZapeta = pedido("ZAPETA", "4321", "NOVO", agora.addSecs(-4 * 60), "Carla Mota", "");
        preparoIfood = importado(pedido("ZAPETA", "5512", "EM_PREPARO", agora.addSecs(-12 * 60), "Diego Lima", "ifood"),
                                 "ENTREGA", "EM_PREPARO");
        casaAtrasada = entrega("ENTREGA", "EM_PREPARO", agora.addSecs(-52 * 60), m_cliente);
        balcao = entrega("BALCAO", "EM_PREPARO", agora.addSecs(-8 * 60), 0);
        pronta = entrega("ENTREGA", "PRONTO", agora.addSecs(-25 * 60), bruno);
        emRota = entrega("ENTREGA", "DESPACHADO", agora.addSecs(-35 * 60), m_cliente);
        const int marcos = inteiro("insert into funcionario (nome) values ('Marcos') returning codfuncionario");
        conn().executar("update entrega set codfuncionarioentrega = :f where codentrega = :e", {{"e", emRota}, {"f", marcos}});
        finalizada = entrega("ENTREGA", "FINALIZADO", agora.addSecs(-90 * 60), bruno, "Fechada");
        carlos = inteiro("insert into funcionario (nome, entregador) values ('Carlos Entregador', true) "
                         "returning codfuncionario");
        // The board's courier question is the real picker.
        m_dm->Portas.Telas.EntregadorV2 = [this](int cod) {
            return entrega_classica_telas::TFEntregadorRestV2::Executar(conn(), cod);
        };
        DMEntregaDoQuadroV2 = [this] { return m_dm.get(); };
    }
    void TearDown() override {
        DMEntregaDoQuadroV2 = nullptr;
        DescartarDMDeliveryRestV2();
        mesa_telas::FabricaPaginaDeliveryV2 = nullptr;
        relogio.reset();
        EntregaV2::TearDown();
    }
    int pedido(const char* plataforma, const char* numero, const char* status, const QDateTime& recebido, const char* cliente,
               const char* canal) {
        return inteiro("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, numero_pedido, id_externo, "
                       "status_v2, recebido_em, origem, canal, cliente, valor_total, pagamento, json_pedido) "
                       "values (:l, :p, :n, :x, :s, :r, 'DELIVERY', :c, :cl, 50, 'Dinheiro', '{}') "
                       "returning codintegracaodeliverypedido",
                       {{"l", loja}, {"p", plataforma}, {"n", numero}, {"x", QStringLiteral("ext-%1").arg(numero)},
                        {"s", status}, {"r", recebido}, {"c", canal}, {"cl", cliente}});
    }
    int entrega(const char* tipo, const char* etapa, const QDateTime& quando, int cliente, const char* status = "Aberta",
                int integracao = 0) {
        return inteiro("insert into entrega (tipo, etapa, datahorasolicitacao, datahoraetapa, codcliente, status, codintegracao, "
                       "taxatotalgeral, taxaentrega, totalprodutos) values (:t, :e, :d, :d, :c, :s, :i, 38.5, 6, 32.5) returning codentrega",
                       {{"t", tipo}, {"e", etapa}, {"d", quando}, {"c", cliente > 0 ? QVariant(cliente) : QVariant()},
                        {"s", status}, {"i", integracao > 0 ? QVariant(integracao) : QVariant()}});
    }
    int importado(int ped, const char* tipo, const char* etapa) {
        const int e = entrega(tipo, etapa, agora.addSecs(-12 * 60), bruno, "Aberta", ped);
        conn().executar("update integracaodeliverypedido set codentrega = :e where codintegracaodeliverypedido = :p",
                        {{"e", e}, {"p", ped}});
        return e;
    }
    QString etapa(int e) { return valor("select etapa from entrega where codentrega = :e", {{"e", e}}).toString(); }
    int entregador(int e) {
        return valor("select coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e", {{"e", e}}).toInt();
    }
    // The courier picker, when it opens, answered by keys: the name, and
    // Enter picks the only courier of that name; no name, Esc closes it.
    // The courier picker is answered once it shows and has the focus,
    // however long the drop or the button takes to open it on a busy
    // machine (up to 20 s).
    void responderEntregador(const QString& nome, int tentativas = 400) {
        perguntasEntregador = 0;
        QTimer::singleShot(50, &m_vivo, [this, nome, tentativas] {
            auto* d = qobject_cast<entrega_classica_telas::TFEntregadorRestV2*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                if (tentativas > 1)
                    responderEntregador(nome, tentativas - 1);
                return;
            }
            ++perguntasEntregador;
            EXPECT_TRUE(QTest::qWaitForWindowActive(d, 10000)) << "the picker never got the focus";
            QWidget* busca = QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget())
                                 ? QApplication::focusWidget()
                                 : d;
            if (nome.isEmpty()) {
                QTest::keyClick(busca, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(busca, nome);
            QTest::keyClick(busca, Qt::Key_Return);
        });
    }
    int carlos = 0, perguntasEntregador = 0;
    QObject m_vivo; // the answers still waiting die with the test

    std::unique_ptr<TFQuadroDeliveryRestV2> abrir() {
        auto q = std::make_unique<TFQuadroDeliveryRestV2>(ObterDMDeliveryRestV2(conn()));
        q->TocarSom = [this] { ++toques; };
        q->PararSom = [this] { ++paradas; };
        q->Contador = [](int) {};
        q->resize(1400, 780);
        q->show();
        QApplication::processEvents();
        q->AtualizarAbaDelivery(true, false);
        QApplication::processEvents();
        return q;
    }
    static int indice(TFQuadroDeliveryRestV2& q, TColunaQuadroV2 c, const QString& chave) {
        auto* l = q.Lista(c);
        for (int i = 0; i < l->Quantidade(); ++i)
            if (l->ChaveDe(i) == chave)
                return i;
        return -1;
    }
    // Lifts the card and drops it on the column, as the board does for a mouse drag.
    static void arrastar(TFQuadroDeliveryRestV2& q, TColunaQuadroV2 de, const QString& chave, TColunaQuadroV2 para) {
        auto* k = q.Quadro();
        const int i = indice(q, de, chave);
        ASSERT_GE(i, 0) << chave.toStdString();
        ASSERT_TRUE(k->PodeLevantar(q.Lista(de), i));
        k->ArrasteIniciado(q.Lista(de), i);
        k->Soltar(q.Lista(de), i, q.Lista(para), 0);
        k->ArrasteTerminado(q.Lista(de));
        QApplication::processEvents();
    }
    static void clicar(TFQuadroDeliveryRestV2& q, TColunaQuadroV2 c, const QString& chave) {
        const int i = indice(q, c, chave);
        ASSERT_GE(i, 0) << chave.toStdString();
        // the card's row becomes the current one, as a click on it does
        if (auto* ds = q.Lista(c)->DataSet())
            ds->SetRecNo(i + 1);
        q.Quadro()->CardClicado(q.Lista(c), i);
        QApplication::processEvents();
    }
    // The board's window at 1024 x 768 on its delivery page, reached as the
    // operator does (F12); null when it does not get there.
    static TFQuadroDeliveryRestV2* paginaDelivery(mesa_telas::TFPrincipalRestV2& w) {
        auto* q = w.findChild<TFQuadroDeliveryRestV2*>();
        if (!q)
            return nullptr;
        q->TocarSom = [] {};
        q->PararSom = [] {};
        w.resize(1024, 768);
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return nullptr;
        QTest::keyClick(&w, Qt::Key_F12);
        return w.Frame().AbaDelivery() ? q : nullptr;
    }
    static QString E(int cod) { return QStringLiteral("E%1").arg(cod); }
    static QString P(int cod) { return QStringLiteral("P%1").arg(cod); }
};

// Narrower than its five columns, the board scrolls them sideways: a column
// beyond its edge is scrolled away, not cut.
::mesalto::teste::RegrasDoRetrato RegrasDoQuadro(QWidget* janela) {
    ::mesalto::teste::RegrasDoRetrato r;
    r.rolam << janela->findChild<controles::TKanbanC*>(QStringLiteral("kbPedidos"));
    // The order's texts scroll in their panel.
    if (auto* corpo = janela->findChild<QScrollArea*>(QStringLiteral("rlPedCorpo")))
        r.rolam << corpo->viewport();
    return r;
}

TEST_F(QuadroDeliveryTela, ColunasResumoFiltrosERetrato) {
    auto q = abrir();
    const QStringList titulos{"Novos (1)", "Em preparo (3)", "Prontos (1)", "Em rota (1)", "Finalizados (1)"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(q->Coluna(TColunaQuadroV2(c))->TextoDoTitulo(), titulos[c]);
    EXPECT_GE(indice(*q, cqPreparo, E(casaAtrasada)), 0);
    EXPECT_EQ(q->CardAndamento()->Valor(), "6") << "one waiting, five on their way";
    EXPECT_EQ(q->CardAndamento()->Subtitulo(), "1 espera o aceite");
    EXPECT_TRUE(q->CardHoje()->Valor().startsWith("R$ ")) << q->CardHoje()->Valor().toStdString();
    EXPECT_EQ(q->Plataformas()->Itens().value(1), "Vianor");
    EXPECT_EQ(q->Plataformas()->Itens().value(2), "Zapeta - Loja Centro");
    EXPECT_TRUE(q->PainelVazio()->isVisible());
    EXPECT_EQ(q->Botao("btDelBalcao")->Atalho(), "F2");
    EXPECT_EQ(q->Botao("btDelEntrega")->Atalho(), "F3");
    const QImage img = entrega_telas::teste::Retratar(q.get(), "quadro_delivery", RegrasDoQuadro(q.get()));
    EXPECT_FALSE(img.isNull());

    // The search filters the loaded columns in memory.
    q->Busca()->SetFocus();
    QTest::keyClicks(q->Busca()->EditNativo(), "ana");
    QApplication::processEvents();
    EXPECT_EQ(q->Lista(cqPreparo)->Quantidade(), 1);
    EXPECT_GE(indice(*q, cqPreparo, E(casaAtrasada)), 0);
    EXPECT_EQ(q->Lista(cqEmRota)->Quantidade(), 1);
    EXPECT_EQ(q->Lista(cqNovos)->Quantidade(), 0);
    q->Busca()->Clear();
    q->Busca()->OnChange(q->Busca());

    // The own channel: only own orders, and no marketplace card.
    ASSERT_TRUE(q->Plataformas()->SelecionarPorCodigo(-1));
    q->AtualizarAbaDelivery(true, false);
    EXPECT_EQ(q->Coluna(cqNovos)->Contagem(), 0);
    EXPECT_EQ(indice(*q, cqPreparo, P(valor("select codintegracao from entrega where codentrega = :e",
                                            {{"e", preparoIfood}}).toInt())),
              -1);
    EXPECT_GE(indice(*q, cqPreparo, E(balcao)), 0);
}

TEST_F(QuadroDeliveryTela, ArrastesAvancamOuRecusamComAviso) {
    auto q = abrir();
    arrastar(*q, cqPreparo, E(casaAtrasada), cqProntos);
    EXPECT_EQ(etapa(casaAtrasada), "PRONTO");
    EXPECT_EQ(q->Coluna(cqProntos)->TextoDoTitulo(), "Prontos (2)") << "the board reloaded after the move";

    arrastar(*q, cqPreparo, E(balcao), cqEmRota);
    EXPECT_EQ(q->Aviso()->Texto(), "Balcão não sai para entrega");
    EXPECT_EQ(etapa(balcao), "EM_PREPARO");

    arrastar(*q, cqProntos, E(pronta), cqPreparo);
    EXPECT_EQ(q->Aviso()->Texto(), "O pedido não volta de etapa");
    EXPECT_EQ(etapa(pronta), "PRONTO");

    arrastar(*q, cqNovos, P(novoZapeta), cqProntos);
    EXPECT_EQ(q->Aviso()->Texto(), "Aceite primeiro: solte em Em preparo");
    {
        // The notice leaves the search and the type filter readable.
        auto* balao = q->findChild<controles::TJanelaAvisoC*>();
        ASSERT_NE(balao, nullptr);
        ASSERT_TRUE(balao->isVisible());
        for (const char* n : {"selTipoPedido", "edBuscaPedido", "cbPlataformaPedido"}) {
            auto* x = q->findChild<QWidget*>(QLatin1String(n));
            ASSERT_NE(x, nullptr) << n;
            EXPECT_FALSE(balao->geometry().intersects(QRect(x->mapTo(q.get(), QPoint()), x->size()))) << n;
        }
    }

    const int i = indice(*q, cqFinalizados, E(finalizada));
    ASSERT_GE(i, 0);
    EXPECT_FALSE(q->Quadro()->PodeLevantar(q->Lista(cqFinalizados), i)) << "finished cards stay put";
    entrega_telas::teste::Retratar(q.get(), "quadro_delivery_recusa", RegrasDoQuadro(q.get()));
}

TEST_F(QuadroDeliveryTela, EtapaProntoDesligadaSomeEDespachaDoPreparo) {
    auto q = abrir();
    conn().executar("update configuracao2 set integracao_etapa_pronto = false, integracao_painel_refresh_seg = 30");
    q->AtualizarAbaDelivery(false, false);
    EXPECT_TRUE(q->Coluna(cqProntos)->isHidden()) << "the next tick hides the column";
    EXPECT_EQ(q->RefreshSeg(), 30);
    responderEntregador(QStringLiteral("Carlos"));
    arrastar(*q, cqPreparo, E(casaAtrasada), cqEmRota);
    EXPECT_EQ(perguntasEntregador, 1) << "the courier is asked before the road";
    EXPECT_EQ(etapa(casaAtrasada), "DESPACHADO");
    EXPECT_EQ(entregador(casaAtrasada), carlos);
}

TEST_F(QuadroDeliveryTela, ArrasteComOMouse) {
    auto q = abrir();
    auto* de = q->Lista(cqPreparo);
    auto* para = q->Lista(cqProntos);
    ASSERT_EQ(indice(*q, cqPreparo, E(balcao)), 0) << "the newest card comes first";
    const QPoint inicio(de->width() / 2, 40);
    const QPoint alvo(para->width() / 2, 60);
    QTest::mousePress(de, Qt::LeftButton, Qt::NoModifier, inicio);
    for (int dx = 10; dx <= 60; dx += 10)
        QTest::mouseMove(de, inicio + QPoint(dx, 0));
    const QPoint noDestino = de->mapFromGlobal(para->mapToGlobal(alvo));
    QTest::mouseMove(de, noDestino);
    EXPECT_TRUE(q->ArrastandoCartao());
    QTest::mouseRelease(de, Qt::LeftButton, Qt::NoModifier, noDestino);
    QApplication::processEvents();
    EXPECT_FALSE(q->ArrastandoCartao());
    EXPECT_EQ(etapa(balcao), "PRONTO") << "the counter order dragged onto Prontos";
    EXPECT_EQ(q->Coluna(cqProntos)->Contagem(), 2);
}

TEST_F(QuadroDeliveryTela, PainelDoPedidoEntregaBalcaoEAceite) {
    conn().executar("update entrega set taxaentrega = 6, taxatotalgeral = 38.5 where codentrega = :e", {{"e", pronta}});
    conn().executar("update entrega set codfuncionarioentrega = null where codentrega = :e", {{"e", emRota}});
    auto q = abrir();

    clicar(*q, cqProntos, E(pronta));
    EXPECT_TRUE(q->PainelDetalhe()->isVisible());
    EXPECT_FALSE(q->PainelVazio()->isVisible());
    EXPECT_EQ(q->Rotulo("lblPedCliente")->text(), "Bruno Ávila");
    EXPECT_TRUE(q->Rotulo("lblPedEntregador")->isVisible());
    EXPECT_EQ(q->Rotulo("lblPedEntregador")->text(), "ao despachar");
    EXPECT_EQ(q->Rotulo("lblPedProdutos")->text(), "R$ 32,50");
    EXPECT_EQ(q->Rotulo("lblPedTaxa")->text(), "R$ 6,00");
    EXPECT_EQ(q->Rotulo("lblPedTotal")->text(), "R$ 38,50");
    EXPECT_EQ(q->Rotulo("lblRotReceber")->text(), "A receber na entrega");
    EXPECT_EQ(q->Passos()->PassoAtual(), 2);
    EXPECT_FALSE(q->Botao("btPedAceitar")->isVisible());
    EXPECT_TRUE(q->Botao("btPedAlterar")->isVisible());
    EXPECT_TRUE(q->Botao("btPedImprimir")->isEnabled());
    EXPECT_EQ(q->Botao("btPedAvancar")->Texto(), "Despachar");
    EXPECT_EQ(q->Botao("btPedDespachar")->Texto(), "Finalizar");
    entrega_telas::teste::Retratar(q.get(), "painel_entrega", RegrasDoQuadro(q.get()));
    ImprimirGuiaEntregaV2 = [](int) { throw mesalto::erros::ErroOperador("impressora desligada"); };
    q->Botao("btPedImprimir")->Click();
    EXPECT_EQ(q->UltimoAviso(), "A guia não foi impressa: impressora desligada") << "a print failure is a notice, not a crash";
    ImprimirGuiaEntregaV2 = nullptr;

    // On the road with no courier named (dispatched elsewhere): said as such.
    clicar(*q, cqEmRota, E(emRota));
    EXPECT_EQ(q->Rotulo("lblPedEntregador")->text(), QString::fromUtf8("não informado"));
    clicar(*q, cqProntos, E(pronta));
    // "Despachar" on the panel asks the courier, then moves it on; Esc on
    // the picker leaves it where it was.
    responderEntregador({});
    q->Botao("btPedAvancar")->Click();
    QApplication::processEvents();
    EXPECT_EQ(perguntasEntregador, 1);
    EXPECT_EQ(etapa(pronta), "PRONTO");
    responderEntregador(QStringLiteral("Carlos"));
    q->Botao("btPedAvancar")->Click();
    QApplication::processEvents();
    EXPECT_EQ(perguntasEntregador, 1);
    EXPECT_EQ(etapa(pronta), "DESPACHADO");
    EXPECT_EQ(entregador(pronta), carlos);
    EXPECT_EQ(q->Coluna(cqEmRota)->Contagem(), 2);
    clicar(*q, cqEmRota, E(pronta));
    EXPECT_EQ(q->Rotulo("lblPedEntregador")->text(), "Carlos Entregador");

    clicar(*q, cqPreparo, E(balcao));
    EXPECT_EQ(q->Rotulo("lblPedEndereco")->text(), "Retirada no balcão");
    EXPECT_FALSE(q->Rotulo("lblPedEntregador")->isVisible());
    EXPECT_EQ(q->Botao("btPedAvancar")->Texto(), "Marcar pronto");

    clicar(*q, cqNovos, P(novoZapeta));
    EXPECT_TRUE(q->Botao("btPedAceitar")->isVisible());
    EXPECT_EQ(q->Botao("btPedAceitar")->Texto(), "Aceitar pedido");
    EXPECT_TRUE(q->Botao("btPedRecusar")->isVisible());
    EXPECT_FALSE(q->Botao("btPedAlterar")->isVisible());
    EXPECT_FALSE(q->Botao("btPedCancelar")->isVisible());
    EXPECT_FALSE(q->Botao("btPedAvancar")->isVisible());
    EXPECT_EQ(q->Passos()->PassoAtual(), 0);
    EXPECT_EQ(q->Rotulo("lblPedCodPlat")->text(), "espera o aceite — a cozinha só recebe depois dele");
    EXPECT_EQ(q->Rotulo("lblPedEndereco")->text(), "Rua das Flores, 120 - Centro");
    EXPECT_EQ(q->Rotulo("lblPedTotal")->text(), "R$ 50,00");
    EXPECT_EQ(q->Rotulo("lblPedExtra")->text(), "Pix online (pago pelo Zapeta)");
    EXPECT_EQ(q->Rotulo("lblPedExtraValor")->text(), "R$ 20,00");
    EXPECT_EQ(q->Rotulo("lblRotReceber")->text(), "A receber em Dinheiro");
    EXPECT_EQ(q->Rotulo("lblPedReceber")->text(), "R$ 30,00");
    EXPECT_EQ(q->Rotulo("lblPedTroco")->text().replace(QChar(0xA0), QLatin1Char(' ')), "troco para R$ 50,00: levar R$ 20,00");
    EXPECT_TRUE(q->Rotulo("lblPedTroco")->text().endsWith(QString::fromUtf8("R$\u00A020,00"))) << "the figure never breaks";
    entrega_telas::teste::Retratar(q.get(), "painel_aceite", RegrasDoQuadro(q.get()));

    q->Quadro()->LimparSelecao();
    QApplication::processEvents();
    EXPECT_TRUE(q->PainelVazio()->isVisible());
}

// Cash recorded when the order was taken is still the customer's: the
// courier is told to collect it and how much change to take for the note
// the customer hands. The order keeps its cash in its payment fields until
// the print server's pass turns them into its payment row and prints its
// guide (to a real CUPS queue); Pix paid before is not collected again, nor
// a counter order's cash, received at the counter.
TEST_F(QuadroDeliveryTela, EntregadorCobraODinheiroLancadoNoPedido) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    mesalto::teste::ImpressoraDeRede rede;
    mesalto::teste::FilaCups fila(mesalto::teste::nomeFilaUnico("GUIA"), rede.porta());
    const int guia = inteiro("insert into impressora (nome, impressora) values ('GUIAS', :f) returning id", {{"f", fila.nome()}});
    conn().executar("update configuracao2 set impressora_guiaentrega_id = :g, impressora_guiabalcao_id = :g", {{"g", guia}});
    conn().executar("update formapagamento set permitetroco = true where codformapagamento = :f", {{"f", m_dinheiro}});
    const int pix = inteiro("insert into formapagamento (descricao, permitetroco) values ('Pix', false) "
                            "returning codformapagamento");
    // 17,00, paid "Dinheiro R$ 50,00, troco R$ 33,00" when it was ordered
    conn().executar("update entrega set taxatotalgeral = 17, taxaentrega = 5, totalprodutos = 12, formapagamento = :f, "
                    "pagamentoemdinheiro = 50, troco = 33 where codentrega = :e",
                    {{"f", m_dinheiro}, {"e", pronta}});
    impressao::TImpressoresRestV3 comandor([this]() -> bd::Conexao& { return conn(); },
                                           impressao::OpcoesImpressao{impressao::Programa::Comandor, {}, 15000, {}, {}});
    impressao::ImprimirGuiaEntrega(comandor, pronta);
    ASSERT_TRUE(rede.esperar(1));
    const QString papel = mesalto::teste::textoDoPdf(rede.trabalhos().at(0));
    EXPECT_TRUE(papel.contains(QStringLiteral("Troco: 33,00"))) << papel.toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("50,00"))) << papel.toStdString();
    EXPECT_EQ(valor("select string_agg(descformapgto || ' ' || valorpago::numeric(10,2) || ' ' || troco::numeric(10,2), ', ') "
                    "from pagamentoparcial where codentrega = :e", {{"e", pronta}}).toString(),
              QStringLiteral("Dinheiro 50.00 33.00"));
    // a counter order paid 20,00 in cash on 14,00, a delivery paid by Pix
    conn().executar("update entrega set taxatotalgeral = 14, taxaentrega = 0, totalprodutos = 14 where codentrega = :e",
                    {{"e", balcao}});
    conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, descformapgto, cancelado) "
                    "values (:b, :d, 20, 6, 'Dinheiro', false), (:c, :p, 38.5, 0, 'Pix', false)",
                    {{"b", balcao}, {"d", m_dinheiro}, {"c", casaAtrasada}, {"p", pix}});

    auto q = abrir();
    const auto troco = [&q] { return q->Rotulo("lblPedTroco")->text().replace(QChar(0xA0), QLatin1Char(' ')); };
    clicar(*q, cqProntos, E(pronta));
    EXPECT_EQ(q->Rotulo("lblRotReceber")->text(), "A receber na entrega");
    EXPECT_EQ(q->Rotulo("lblPedReceber")->text(), "R$ 17,00");
    EXPECT_TRUE(q->Rotulo("lblPedTroco")->isVisible());
    EXPECT_EQ(troco(), "troco para R$ 50,00: levar R$ 33,00");
    entrega_telas::teste::Retratar(q.get(), "painel_dinheiro_a_receber", RegrasDoQuadro(q.get()));
    // on the road, the same
    conn().executar("update entrega set etapa = 'DESPACHADO', codfuncionarioentrega = :f where codentrega = :e",
                    {{"e", pronta}, {"f", carlos}});
    q->AtualizarAbaDelivery(true, false);
    QApplication::processEvents();
    clicar(*q, cqEmRota, E(pronta));
    EXPECT_EQ(q->Rotulo("lblPedReceber")->text(), "R$ 17,00");
    EXPECT_EQ(troco(), "troco para R$ 50,00: levar R$ 33,00");

    // the counter order's cash was handed over the counter and its change
    // given there: nothing to collect, no change to take
    clicar(*q, cqPreparo, E(balcao));
    EXPECT_EQ(q->Rotulo("lblRotReceber")->text(), "Nada a receber");
    EXPECT_EQ(q->Rotulo("lblPedReceber")->text(), "-");
    EXPECT_FALSE(q->Rotulo("lblPedTroco")->isVisible());

    clicar(*q, cqPreparo, E(casaAtrasada));
    EXPECT_EQ(q->Rotulo("lblRotReceber")->text(), "Nada a receber");
    EXPECT_FALSE(q->Rotulo("lblPedTroco")->isVisible());
}

// A card clicked right after a tick reloaded the board, with what the reload
// posted still waiting, shows its order at once, and the next tick keeps it:
// the board takes its choice from the click, not from a posted notice.
TEST_F(QuadroDeliveryTela, CardClicadoLogoAposUmaRecargaMostraOPedido) {
    auto q = abrir();
    clicar(*q, cqPreparo, E(balcao));
    auto* l = q->Lista(cqProntos);
    const auto tique = [&] {
        const int recargas = l->Recargas();
        entrega("BALCAO", "PRONTO", agora.addSecs(-60), 0); // another terminal
        q->AtualizarAbaDelivery(false, false);
        EXPECT_GT(l->Recargas(), recargas);
    };
    tique();
    const int i = indice(*q, cqProntos, E(pronta));
    ASSERT_GE(i, 0);
    const QPointF p = QRectF(l->TelaDe(l->RetanguloDe(i))).center();
    for (const bool pressionar : {true, false}) {
        QMouseEvent e(pressionar ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, p, l->mapToGlobal(p),
                      Qt::LeftButton, pressionar ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(l, &e);
    }
    EXPECT_EQ(q->Rotulo("lblPedCliente")->text(), "Bruno Ávila");
    QApplication::processEvents();
    tique();
    QApplication::processEvents();
    EXPECT_EQ(q->Quadro()->ColunaSelecionada(), q->Coluna(cqProntos));
    EXPECT_EQ(l->ChaveDe(l->IndiceCorrente()), E(pronta));
    EXPECT_EQ(q->Rotulo("lblPedCliente")->text(), "Bruno Ávila");
}

TEST_F(QuadroDeliveryTela, CampainhaTocaUmaVezPorPedidoNovo) {
    auto q = abrir();
    q->VerificarPedidosNovos();
    EXPECT_EQ(toques, 0) << "orders waiting when the screen opens do not ring";

    const int novo = pedido("ZAPETA", "4400", "NOVO", agora, "Elisa", "");
    q->VerificarPedidosNovos();
    EXPECT_EQ(toques, 1);
    EXPECT_EQ(q->UltimoAviso(), "Pedido novo do Zapeta: 4400 · Elisa · R$ 50,00");
    q->VerificarPedidosNovos();
    EXPECT_EQ(toques, 1) << "a repeat tick does not ring again";

    q->AtualizarAbaDelivery(true, false);
    clicar(*q, cqNovos, P(novo));
    EXPECT_EQ(paradas, 1) << "a card click stops the bell";
    EXPECT_FALSE(q->Campainha().Tocando());
}

TEST_F(QuadroDeliveryTela, CancelamentosDaPlataformaNumAvisoQueFica) {
    auto q = abrir();
    auto cancelar = [this](int ped) {
        conn().executar("insert into integracaodeliverylog (codintegracaodeliverypedido, evento, mensagem) "
                        "values (:p, 'ETAPA', 'Pedido cancelado pela plataforma.')",
                        {{"p", ped}});
    };
    cancelar(novoZapeta); // before the screen opened: never announced
    q->VerificarPedidosNovos();
    q->VerificarCanceladosPlataforma();
    q->VerificarCanceladosPlataforma();
    EXPECT_TRUE(q->UltimoAviso().isEmpty()) << q->UltimoAviso().toStdString();
    const int duracao = q->Aviso()->Duracao();

    pedido("ZAPETA", "4500", "NOVO", agora, "Elisa", "");
    q->VerificarPedidosNovos();
    EXPECT_EQ(toques, 1);
    const int outro = pedido("ZAPETA", "4501", "NOVO", agora, "Fábio", "ifood");
    const int importadoPed = valor("select codintegracao from entrega where codentrega = :e", {{"e", preparoIfood}}).toInt();
    cancelar(outro);
    cancelar(importadoPed);
    cancelar(novoZapeta);
    q->VerificarCanceladosPlataforma();
    EXPECT_EQ(q->UltimoAviso(), "3 PEDIDOS CANCELADOS pela plataforma: 4501 (iFood), 5512 (iFood), 4321 (Zapeta). "
                                "Pare a produção e a entrega.");
    EXPECT_EQ(q->Aviso()->Duracao(), duracao) << "the notice's duration is given back";
    EXPECT_FALSE(q->Campainha().Tocando());
    q->VerificarPedidosNovos();
    EXPECT_EQ(toques, 2) << "the bell comes back while orders still wait";
}

// The program's page reads the bell and the cancellations off the GUI
// thread: the same bell and notices, and while the server hangs the timer's
// calls return at once and send nothing on the page's connection.
TEST_F(QuadroDeliveryTela, CampainhaLidaForaDaTelaMesmoComOServidorTravado) {
    mesalto::teste::ProxyBanco proxy(banco().parametros());
    bd::Conexao c(proxy.parametros());
    TDMDeliveryRestV2 dm(c);
    TFQuadroDeliveryRestV2 q(dm);
    q.TocarSom = [this] { ++toques; };
    q.PararSom = [this] { ++paradas; };
    q.Contador = [](int) {};
    q.LerNovosEmSegundoPlano();
    const auto esperar = [&q](int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (q.LendoNovos() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // the baseline, as the first show takes it: orders already waiting do not ring
    q.VerificarPedidosNovos();
    q.VerificarCanceladosPlataforma();
    esperar();
    EXPECT_EQ(toques, 0);
    EXPECT_TRUE(q.Campainha().MarcoLido());

    const qint64 naTela = c.contadorComandos();
    pedido("ZAPETA", "4500", "NOVO", agora, "Elisa", "");
    proxy.travar();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 3; ++i) {
        q.VerificarPedidosNovos();
        q.VerificarCanceladosPlataforma();
    }
    EXPECT_LT(t.elapsed(), 200);
    QTest::qWait(500);
    EXPECT_EQ(toques, 0); // the reading waits on the hung server, not the screen
    proxy.soltar();
    esperar();
    EXPECT_EQ(toques, 1);
    EXPECT_EQ(q.UltimoAviso(), "Pedido novo do Zapeta: 4500 · Elisa · R$ 50,00");

    conn().executar("insert into integracaodeliverylog (codintegracaodeliverypedido, evento, mensagem) "
                    "values (:p, 'ETAPA', 'Pedido cancelado pela plataforma.')",
                    {{"p", novoZapeta}});
    q.VerificarCanceladosPlataforma();
    esperar();
    EXPECT_EQ(q.UltimoAviso(), "PEDIDO CANCELADO (Zapeta): 4321 - Carla Mota. Ainda não tinha sido importado.");
    EXPECT_EQ(c.contadorComandos(), naTela);
}

// The board's tick reads off the GUI thread too: while the server hangs it
// returns at once; what it read is applied, an order another terminal made
// shows in its column, and an unchanged board reloads nothing.
TEST_F(QuadroDeliveryTela, TiqueDoQuadroLidoForaDaTelaMesmoComOServidorTravado) {
    mesalto::teste::ProxyBanco proxy(banco().parametros());
    bd::Conexao c(proxy.parametros());
    TDMDeliveryRestV2 dm(c);
    TFQuadroDeliveryRestV2 q(dm);
    q.TocarSom = [] {};
    q.PararSom = [] {};
    q.Contador = [](int) {};
    q.resize(1400, 780);
    q.show();
    q.LerNovosEmSegundoPlano();
    q.AtualizarAbaDelivery(true, false); // the tab shown: read in place, as the operator opened it
    QApplication::processEvents();
    const auto esperar = [&q](int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (q.LendoQuadro() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    ASSERT_GE(indice(q, cqPreparo, E(balcao)), 0);
    const int naPreparo = q.Lista(cqPreparo)->Quantidade();
    const qint64 naTela = c.contadorComandos();

    // nothing changed: one reading, no reload
    q.AtualizarAbaDelivery(false, false);
    esperar();
    EXPECT_EQ(q.Lista(cqPreparo)->Quantidade(), naPreparo);

    const int nova = entrega("BALCAO", "EM_PREPARO", agora.addSecs(-60), 0);
    proxy.travar();
    QElapsedTimer t;
    t.start();
    q.AtualizarAbaDelivery(false, false);
    q.AtualizarAbaDelivery(false, false);
    EXPECT_LT(t.elapsed(), 200);
    QTest::qWait(300);
    EXPECT_LT(indice(q, cqPreparo, E(nova)), 0);
    proxy.soltar();
    esperar();
    EXPECT_GE(indice(q, cqPreparo, E(nova)), 0);
    EXPECT_EQ(q.Lista(cqPreparo)->Quantidade(), naPreparo + 1);
    EXPECT_EQ(q.CardHoje()->Valor().isEmpty(), false);
    EXPECT_EQ(c.contadorComandos(), naTela);
}

TEST_F(QuadroDeliveryTela, TeclasEMenuDasPlataformas) {
    auto q = abrir();
    QList<bool> novos;
    AbridorNovoPedidoQuadroV2 = [&](bool balcao) { novos << balcao; };
    QTest::keyClick(q.get(), Qt::Key_F2);
    QTest::keyClick(q.get(), Qt::Key_F3);
    EXPECT_EQ(novos, (QList<bool>{true, false}));
    AbridorNovoPedidoQuadroV2 = nullptr;

    int aberturas = 0;
    AbridorConfiguracaoGeralV2 = [&] {
        ++aberturas;
        return true;
    };
    QStringList escolhas{"configuracao", "configuracao"};
    q->EscolherPlataformas = [&](const QPoint&) { return escolhas.takeFirst(); };
    m_dialogos.respostas = {false, true};
    q->Botao("btPlataformas")->Click();
    EXPECT_EQ(aberturas, 0) << "the administrator refused";
    q->Botao("btPlataformas")->Click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(q->UltimoAviso(), "Configuração do delivery salva.");
    AbridorConfiguracaoGeralV2 = nullptr;
}

// Every platforms entry asks the administrator first; a refusal opens nothing,
// a save is told on the board.
TEST_F(QuadroDeliveryTela, MenuDasPlataformasPedeOAdministrador) {
    auto q = abrir();
    QStringList abertas;
    AbridorManutencaoCardapioV2 = [&] { abertas << "cardapio"; };
    entrega::AbridorAceiteAutomaticoV2 = [&] {
        abertas << "aceite";
        return true;
    };
    AbridorConfiguracaoGeralV2 = [&] {
        abertas << "configuracao";
        return true;
    };
    QString escolha;
    q->EscolherPlataformas = [&](const QPoint&) { return escolha; };
    const struct {
        const char* chave;
        const char* aviso;
    } casos[] = {{"cardapio", ""}, {"aceite", "Aceite automático salvo."}, {"configuracao", "Configuração do delivery salva."}};
    const QString administrador = QStringLiteral("autorizar|%1").arg(int(mesa::TCTipoUsuario::TCAdministrador));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        escolha = c.chave;
        abertas.clear();
        m_dialogos.log.clear();
        m_dialogos.respostas = {false};
        const QString antes = q->UltimoAviso();
        q->Botao("btPlataformas")->Click();
        EXPECT_TRUE(abertas.isEmpty()) << "the administrator refused";
        EXPECT_EQ(q->UltimoAviso(), antes);
        EXPECT_EQ(m_dialogos.log, QStringList{administrador});
        m_dialogos.respostas = {true};
        q->Botao("btPlataformas")->Click();
        EXPECT_EQ(abertas, QStringList{c.chave});
        if (*c.aviso) {
            EXPECT_EQ(q->UltimoAviso(), QString::fromUtf8(c.aviso));
        }
    }
    // Closed without saving: no notice of a save.
    entrega::AbridorAceiteAutomaticoV2 = [] { return false; };
    escolha = "aceite";
    m_dialogos.respostas = {true};
    q->Botao("btPlataformas")->Click();
    EXPECT_EQ(q->UltimoAviso(), "Configuração do delivery salva.") << "the last notice still";
    AbridorManutencaoCardapioV2 = nullptr;
    entrega::AbridorAceiteAutomaticoV2 = nullptr;
    AbridorConfiguracaoGeralV2 = nullptr;
}

// Orders already on the board when the page first opens: the cards drawn
// whole from a 1024 x 768 terminal to full HD, and every column on screen,
// "Finalizados" included, the board never scrolling sideways.
TEST_F(QuadroDeliveryTela, PedidosJaNoQuadroCabemDe1024AFullHd) {
    InstalarQuadroDeliveryV2(conn());
    mesa::TDMRestauranteV2 dm(conn());
    mesa_telas::TFPrincipalRestV2 w(dm);
    auto* q = paginaDelivery(w);
    ASSERT_NE(q, nullptr);
    for (const QSize tela : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(tela.width());
        w.resize(tela);
        QApplication::processEvents();
        // A card keeps the design width where five columns leave it; on the
        // terminal, at least the narrow card's.
        for (int c = cqNovos; c <= cqFinalizados; ++c)
            if (q->Lista(TColunaQuadroV2(c))->Quantidade() > 0) {
                EXPECT_GE(q->Lista(TColunaQuadroV2(c))->RetanguloDe(0).width(), tela.width() >= 1280 ? 150 : 112) << c;
            }
        EXPECT_FALSE(q->Quadro()->PodeRolar());
        const auto regras = RegrasDoQuadro(&w);
        for (int c = cqNovos; c <= cqFinalizados; ++c) {
            auto* col = q->Coluna(TColunaQuadroV2(c));
            const QRect r(col->mapTo(&w, QPoint(0, 0)), col->size());
            EXPECT_TRUE(w.rect().contains(r)) << col->TextoDoTitulo().toStdString();
        }
        entrega_telas::teste::Retratar(&w, QStringLiteral("quadro_v2_delivery_%1x%2").arg(tela.width()).arg(tela.height()),
                                       regras);
    }
}

// A 1024 x 768 terminal with an order open in the panel: the five columns
// share the room beside it, no sideways bar, every title and card whole, also
// in a column whose list scrolls (its bar takes room from the cards) and with
// a long name and neighbourhood on a card.
TEST_F(QuadroDeliveryTela, CincoColunasCabemAoLadoDoPainelEm1024) {
    const int maria = inteiro("insert into cliente (razaosocialnome, celular, logradouro, numero, bairro) "
                              "values ('Maria da Silva Santos', '11977776666', 'Rua A', '10', 'Vila Mariana') "
                              "returning codcliente");
    for (int i = 0; i < 3; ++i)
        entrega("ENTREGA", "EM_PREPARO", agora.addSecs(-(20 + i) * 60), maria);
    entrega("ENTREGA", "PRONTO", agora.addSecs(-150 * 60), maria);
    InstalarQuadroDeliveryV2(conn());
    mesa::TDMRestauranteV2 dm(conn());
    mesa_telas::TFPrincipalRestV2 w(dm);
    auto* q = paginaDelivery(w);
    ASSERT_NE(q, nullptr);
    ::mesalto::teste::VigiaDaTela vigia(&w);
    vigia.Conferir("quadro de entregas");
    clicar(*q, cqProntos, E(pronta));
    ASSERT_TRUE(q->findChild<QWidget*>("pnPedidoDetalhe")->isVisible()) << "the order panel is on";
    vigia.Conferir("pedido no painel");
    EXPECT_EQ(vigia.Defeitos(), QStringList());
    auto* k = q->Quadro();
    EXPECT_FALSE(k->PodeRolar()) << "no sideways bar: " << k->Alcance() << " px out of sight";
    const QRect janela = w.rect();
    ::mesalto::teste::RegrasDoRetrato regras;
    regras.rolam << q->RolagemDoPedido()->viewport(); // the order's texts scroll in the panel
    for (int c = cqNovos; c <= cqFinalizados; ++c) {
        auto* col = q->Coluna(TColunaQuadroV2(c));
        auto* l = q->Lista(TColunaQuadroV2(c));
        SCOPED_TRACE(col->TextoDoTitulo().toStdString());
        regras.rolam << l; // lists scroll up and down, the board does not scroll sideways
        const QRect r(col->mapTo(&w, QPoint(0, 0)), col->size());
        EXPECT_TRUE(janela.contains(r));
        EXPECT_TRUE(k->AreaColunas().contains(col->geometry()));
        for (int i = 0; i < l->Quantidade(); ++i) {
            EXPECT_LE(l->RetanguloDe(i).right(), l->LarguraUtil()) << i;
            EXPECT_GE(l->RetanguloDe(i).width(), 112) << i;
        }
        // The template laid out for the card holds every child it shows.
        if (l->Quantidade() > 0) {
            auto* m = l->Modelo();
            m->resize(l->RetanguloDe(0).size());
            m->Relayout();
            for (auto* f : m->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!f->isHidden() && f->height() > 0) {
                    EXPECT_TRUE(m->rect().contains(f->geometry())) << f->objectName().toStdString();
                }
        }
    }
    EXPECT_TRUE(q->Lista(cqPreparo)->PodeRolar()) << "six orders in preparation scroll their column";
    entrega_telas::teste::Retratar(&w, "quadro_v2_delivery_1024_com_painel", regras);
}

// On the terminal with the order panel: an address of three lines reads whole
// above "ORIGEM", and a column with a scroll bar keeps each card's type badge
// clear of the elapsed time.
TEST_F(QuadroDeliveryTela, EnderecoLongoEBadgeDoTipoInteirosEm1024) {
    conn().executar("update cliente set logradouro = 'Avenida Engenheiro Luís Carlos Berrini, Bloco B apartamento 1204 "
                    "(portaria dos fundos)', numero = '1748' where codcliente = :c",
                    {{"c", bruno}});
    for (int i = 0; i < 4; ++i)
        entrega(i % 2 ? "BALCAO" : "ENTREGA", "EM_PREPARO", agora.addSecs(-(14 + i) * 60), bruno);
    InstalarQuadroDeliveryV2(conn());
    mesa::TDMRestauranteV2 dm(conn());
    mesa_telas::TFPrincipalRestV2 w(dm);
    auto* q = paginaDelivery(w);
    ASSERT_NE(q, nullptr);
    ::mesalto::teste::VigiaDaTela vigia(&w);
    clicar(*q, cqProntos, E(pronta));
    vigia.Conferir("pedido com endereço longo no painel");
    EXPECT_EQ(vigia.Defeitos(), QStringList());
    auto* endereco = q->Rotulo("lblPedEndereco");
    auto* origem = q->Rotulo("lblRotOrigem");
    ASSERT_TRUE(endereco->text().startsWith("Avenida Engenheiro"));
    QApplication::processEvents();
    const QRect rOrigem(origem->mapTo(&w, QPoint(0, 0)), origem->size());
    int linhas = 0;
    for (const auto& t : ::mesalto::teste::TextosPintados(&w)) {
        if (t.autor == endereco && !t.texto.trimmed().isEmpty()) {
            ++linhas;
            EXPECT_LE(t.caixa.bottom(), rOrigem.top() + 1) << t.texto.toStdString() << " runs under ORIGEM";
            EXPECT_TRUE(QRectF(endereco->mapTo(&w, QPoint(0, 0)), endereco->size()).contains(t.caixa.adjusted(0, 1, 0, -1)))
                << t.texto.toStdString() << " cut by its label";
        }
    }
    EXPECT_GE(linhas, 3) << "the address breaks onto three lines";

    // The preparation column scrolls: every card's type badge ends left of its age.
    auto* l = q->Lista(cqPreparo);
    ASSERT_TRUE(l->PodeRolar());
    auto* m = l->Modelo();
    m->resize(l->RetanguloDe(0).size());
    m->Relayout();
    for (int i = 0; i < l->Quantidade(); ++i) {
        m->resize(l->RetanguloDe(i).size());
        m->Relayout();
        auto* tipo = m->findChild<QWidget*>("bdgPreTipo");
        auto* tempo = m->findChild<QWidget*>("tmpPre");
        ASSERT_TRUE(tipo && tempo);
        EXPECT_FALSE(tipo->geometry().intersects(tempo->geometry()))
            << i << ": " << tipo->geometry().right() << " / " << tempo->geometry().left();
    }
    ::mesalto::teste::RegrasDoRetrato regras = RegrasDoQuadro(&w);
    for (int c = cqNovos; c <= cqFinalizados; ++c)
        regras.rolam << q->Lista(TColunaQuadroV2(c));
    entrega_telas::teste::Retratar(&w, "quadro_v2_delivery_1024_endereco_longo", regras);
}

// On the board the window's shortcuts see F2 and F3 first: they must still
// reach the delivery page, and on the table page stay the table keys.
TEST_F(QuadroDeliveryTela, F2EF3DoQuadroV2AbremPedidosNaPaginaDelivery) {
    InstalarQuadroDeliveryV2(conn());
    QList<bool> novos;
    AbridorNovoPedidoQuadroV2 = [&](bool balcao) {
        novos << balcao;
        entrega(balcao ? "BALCAO" : "ENTREGA", "EM_PREPARO", agora, balcao ? 0 : bruno);
    };
    mesa::TDMRestauranteV2 dm(conn());
    mesa_telas::TFPrincipalRestV2 w(dm);
    auto* q = w.findChild<TFQuadroDeliveryRestV2*>();
    ASSERT_NE(q, nullptr);
    q->TocarSom = [] {};
    q->PararSom = [] {};
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F12);
    ASSERT_TRUE(w.Frame().AbaDelivery());
    q->Busca()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(novos, (QList<bool>{true, false}));
    EXPECT_EQ(q->Coluna(cqPreparo)->TextoDoTitulo(), "Em preparo (5)") << "the board reloads after each new order";
    // Five orders in preparation scroll their column: the cards leave the bar
    // its room, narrow on the terminal and of the design width on a wide screen.
    for (const QSize tela : {QSize(1024, 768), QSize(1400, 800)}) {
        SCOPED_TRACE(tela.width());
        w.resize(tela);
        QApplication::processEvents();
        auto* l = q->Lista(cqPreparo);
        ASSERT_TRUE(l->PodeRolar());
        ASSERT_LT(l->LarguraUtil(), l->width()) << "the bar has its room";
        for (int i = 0; i < l->Quantidade(); ++i) {
            EXPECT_LE(l->RetanguloDe(i).right(), l->LarguraUtil()) << i;
            EXPECT_GE(l->RetanguloDe(i).width(), tela.width() >= 1280 ? 150 : 112) << i << " " << w.width();
        }
    }
    entrega_telas::teste::Retratar(&w, "quadro_v2_delivery_teclas", RegrasDoQuadro(&w));
    QTest::keyClick(&w, Qt::Key_F12);
    ASSERT_FALSE(w.Frame().AbaDelivery());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(novos.size(), 2) << "F2 on the table page opens a table";
    AbridorNovoPedidoQuadroV2 = nullptr;
}

TEST_F(QuadroDeliveryTela, CaixaDaEstacaoSoQuandoExiste) {
    EXPECT_EQ(CaixaDaEstacao(conn(), 1), 1) << "the fixture's till";
    EXPECT_EQ(CaixaDaEstacao(conn(), 77), 0) << "a till the database does not have";
    EXPECT_EQ(CaixaDaEstacao(conn(), 0), 0);
}

TEST_F(QuadroDeliveryTela, PaginaRegistradaNoQuadroV2) {
    InstalarQuadroDeliveryV2(conn());
    ASSERT_TRUE(bool(mesa_telas::FabricaPaginaDeliveryV2));
    QWidget pai;
    auto pagina = mesa_telas::FabricaPaginaDeliveryV2(&pai);
    ASSERT_TRUE(pagina);
    auto* q = qobject_cast<TFQuadroDeliveryRestV2*>(pagina->Widget());
    ASSERT_NE(q, nullptr);
    q->TocarSom = [] {};
    q->PararSom = [] {};
    EXPECT_EQ(pagina->RefreshSeg(), 10);
    EXPECT_FALSE(pagina->ArrastandoCartao());
}

// With the performance log on, the delivery page writes its own entries: the
// page shown, the board's tick and refresh with their steps, an order's
// detail and an action on an order.
TEST_F(QuadroDeliveryTela, LogDeDesempenhoDaAbaDoQuadroEDoPedido) {
    ::mesalto::teste::LogDesempenhoLigado logDesempenho;

    InstalarQuadroDeliveryV2(conn());
    mesa::TDMRestauranteV2 dm(conn());
    mesa_telas::TFPrincipalRestV2 w(dm);
    auto* q = w.findChild<TFQuadroDeliveryRestV2*>();
    ASSERT_NE(q, nullptr);
    q->TocarSom = [] {};
    q->PararSom = [] {};
    w.resize(1024, 768);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F12);
    ASSERT_TRUE(w.Frame().AbaDelivery());
    w.Frame().TiqueDoQuadro();
    // the tick reads on its own thread: its entry lands when the reading comes back
    QElapsedTimer lendo;
    lendo.start();
    while (q->LendoQuadro() && lendo.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(q->LendoQuadro());
    clicar(*q, cqPreparo, E(casaAtrasada));
    arrastar(*q, cqPreparo, E(casaAtrasada), cqProntos);
    ASSERT_EQ(etapa(casaAtrasada), "PRONTO");
    // A refresh of its own is an entry of its own (inside another, its steps join that one's).
    q->AtualizarAbaDelivery(true, false);

    QFile f(logDesempenho.caminhoLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    const QString numero = QString::number(casaAtrasada);
    for (const QString& e :
         {QStringLiteral("Delivery: abrir a aba  ---- TOTAL"), QStringLiteral("mostrou a aba (quadro da ultima carga)"),
          QStringLiteral("Delivery: tique do quadro  ---- TOTAL"), QStringLiteral("Delivery: atualizar a aba  ---- TOTAL"),
          QStringLiteral("filtro de plataformas"), QStringLiteral("chaves do quadro (configuracao2)"),
          QStringLiteral("assinatura do quadro"), QStringLiteral("nada mudou: o quadro fica como esta"),
          QStringLiteral("resumo do dia"), QStringLiteral("coluna Em preparo"), QStringLiteral("coluna Finalizados"),
          QStringLiteral("busca e tipo em memoria"), QStringLiteral("quadro devolveu escolha, rolagem e contagens"),
          QStringLiteral("pintou a aba"), QStringLiteral("Delivery: detalhe do pedido ") + numero,
          QStringLiteral("valores (entrega e JSON da plataforma)"), QStringLiteral("botoes (regras da plataforma)"),
          QStringLiteral("Delivery: acao no pedido ") + numero, QStringLiteral("acao (com o tempo do operador)")})
        EXPECT_TRUE(log.contains(e)) << e.toStdString() << "\n" << log.toStdString();
}

} // namespace
