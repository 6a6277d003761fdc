// A phone order through the classic screens, as an operator takes it: the
// service menu, F3, an unknown phone registered on the spot, a scale label
// and a burger with add-ons, F3 to the classic payment window paid in cash,
// the guides on real CUPS queues; then the list shows it closed in blue, it
// is reopened, and cancelled with a supervisor and a reason, its stock back.
#include "controles/grid/db_controles.h"
#include "entrega/classica_listas.h"
#include "entrega/v2_fixture.h"
#include "entrega_classica_telas/dialogos.h"
#include "entrega_classica_telas/entrada.h"
#include "entrega_classica_telas/instalar.h"
#include "entrega_classica_telas/listas.h"
#include "impressao/guia_entrega.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressores.h"
#include "mesa_classica/perguntas_falsas.h"
#include "pagamento_telas/pagamento_legado_tela.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "suporte/cups_teste.h"

#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega_classica_telas;

namespace {

// The quick registration as the operator fills it: the typed phone kept.
class CadastroRapido : public mesa::teste_classica::DialogosLegadoFalsos {
public:
    // Borrowed from the fixture. The test sets it before the menu opens, since a registration uses
    // it without checking for null.
    bd::Conexao* c = nullptr;
    QString telefoneRecebido;
    // Stands in for the registration window: it keeps the raw digits for a later check, stores the
    // phone formatted, and returns the new customer's key so the phone screen can go on with the
    // order.
    int CadastrarClienteRapidoComDados(const QString& tel, const QString&) override {
        telefoneRecebido = tel;
        return c->executar("insert into cliente (razaosocialnome, telefone, logradouro, numero, bairro) values "
                           "('Marta Souza', :t, 'Rua Sete', '77', 'Centro') returning codcliente",
                           {{"t", mesa::FormatarTelefoneRestaurante(tel)}})
            .unicoValor()
            .toInt();
    }
};

class PontaAPontaClassica : public entrega::teste_v2::EntregaV2 {
protected:
    // The question hook and the ports capture locals of the test body, which are gone by the time
    // this runs. They are emptied before the base class tears down, so nothing there can call into
    // them.
    void TearDown() override {
        entrega::JanelaPerguntaEntrega = nullptr;
        m_dm->Portas = {};
        EntregaV2::TearDown();
    }
};

TEST_F(PontaAPontaClassica, PedidoPorTelefoneDoMenuAoCancelamento) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    auto& c = conn();
    mesalto::teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    {
        // The inner block closes the file, and so flushes it, before any screen reads it. It names
        // till 1, the same till the statements below open with movement 70.
        QFile ini(pasta.arquivo("arquivo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[RESTAURANTE]\r\ncodcaixa=1\r\ncaixa=1\r\n");
    }
    // Change must be allowed because the robot hands over 100,00 for an order whose products come
    // to 53.
    c.executar("update formapagamento set tipotratamento = 'À Vista', permitetroco = true, nomepagamentonfce = 'Dinheiro', "
               "exibirpdv = true where codformapagamento = :f",
               {{"f", m_dinheiro}});
    c.executar("update caixa set operadoraberto = true, codmovimentoacumulado = 70 where codcaixa = 1");
    c.executar("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, datainicial) values (70, 1, now())");
    // Closing on payment is what takes the order to "Fechada" without another step. The reason and
    // the supervisor asked for on cancelling are answered further down by cadastro.motivo and
    // LiberarCancelamento.
    c.executar("update configuracao2 set fechamentoautomaticoentrega = true, rest_entrega_motivocancelamento = true");
    c.executar("update configuracao set cancelarcomsenha = true");
    // With add-ons offered and no option group, saving the burger leads to the add-on window that
    // the robot handles.
    c.executar("update produto set ofereceracrescimo = true, codgrupoopcoes = null where codproduto = :p", {{"p", m_lanche}});
    c.executar("insert into produto (codproduto, descricao, codgrupo, preco, quantidade, tipo, exibirtablet, inativo, "
               "unidademedida) values (123, 'Queijo minas', 1, 20, 10, 'Produto', true, false, 'KG')");
    c.executar("update emitente set nomefantasia = 'CASA DO TESTE'");

    // Each queue prints to its own network printer, so a guide and a kitchen ticket can be told
    // apart by where they arrive.
    mesalto::teste::ImpressoraDeRede redeGuia, redeCozinha;
    mesalto::teste::FilaCups guia(mesalto::teste::nomeFilaUnico("GUIA"), redeGuia.porta());
    mesalto::teste::FilaCups cozinha(mesalto::teste::nomeFilaUnico("COZ"), redeCozinha.porta());
    const auto registrar = [&](const char* nome, const QString& fila) {
        return inteiro("insert into impressora (nome, impressora) values (:n, :f) returning id", {{"n", nome}, {"f", fila}});
    };
    const int idGuia = registrar("GUIAS", guia.nome());
    const int idCozinha = registrar("COZINHA", cozinha.nome());
    c.executar("update configuracao2 set impressora_guiaentrega_id = :g, impressora_guiabalcao_id = :g", {{"g", idGuia}});
    // Both the burger and the cheese are routed to the kitchen printer.
    c.executar("insert into impressora_produto (impressora_id, codproduto) values (:c, :p), (:c, 123)",
               {{"c", idCozinha}, {"p", m_lanche}});
    impressao::TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); },
                                          impressao::OpcoesImpressao{impressao::Programa::Mesalto, {}, 3000, {}, {}});

    CadastroRapido cadastro;
    cadastro.c = &c;
    cadastro.motivo = QStringLiteral("cliente desistiu");
    mesa::teste_classica::PerguntasClassicasFalsas classicas;
    InstalarTelasEntregaClassica(*m_dm, &classicas);
    pagamento_telas::InstalarPagamentoLegadoNoPrograma(c, *m_dm);
    // Assigned after the two installers, so that these ports are the ones in force whatever the
    // installers put there.
    m_dm->Portas.Dialogos = &cadastro;
    m_dm->Portas.ImprimirGuiaEntrega = [&](int e) { impressao::ImprimirGuiaEntrega(unidade, e); };
    m_dm->Portas.ImprimirGuiaProducao = [&](int e, bool ca, bool r, bool a) {
        return impressao::ImprimirGuiaProducao(unidade, e, ca, r, a);
    };
    m_dm->Portas.LiberarCancelamento = [] { return entrega::TLiberacaoEntrega{true, QStringLiteral("Gerente Paulo")}; };
    QStringList perguntas;
    // Every question is answered yes and its text kept. The same list later receives the notices
    // too.
    entrega::JanelaPerguntaEntrega = [&](const QString& t) {
        perguntas << t;
        return true;
    };
    shell::TDialogosGravados dlg;
    shell::EscopoDialogos escopo(&dlg);
    // Taken after the setup statements, so the later differences come from the order alone.
    const double queijoAntes = estoque(123), lancheAntes = estoque(m_lanche), baconAntes = estoque(m_bacon);

    // The operator, one window at a time. Each action runs on its own
    // (it may open the next window), so the robot keeps ticking meanwhile.
    int passo = 0, ticks = 0;
    // Set on the first visit to the payment window, so the amount is entered once.
    bool pagou = false;
    // The last window acted on and the state it was in; the timer uses the pair to avoid repeating
    // an action.
    QPair<QWidget*, int> ultimo{nullptr, -1};
    // Acts on the window in front according to passo: 0 asks for a phone order, 1 enters the
    // label, 2 the burger, 3 waits for the add-ons, 4 goes to payment, and 5 backs out with
    // Escape. passo is advanced before the click that may open the next window, because that click
    // may not return until the window has closed.
    const auto agir = [&](QWidget* w) {
        if (auto* menu = qobject_cast<TFSelecionaTipoPedido*>(w)) {
            QTest::keyClick(menu, passo == 0 ? Qt::Key_F3 : Qt::Key_Escape);
        } else if (auto* tele = qobject_cast<TFTeleEntrega*>(w)) {
            if (passo == 0) {
                passo = 1;
                QTest::keyClicks(tele->edPesquisa, "1132165498");
                QTest::keyClick(tele->edPesquisa, Qt::Key_Return);
            } else {
                QTest::keyClick(tele->edPesquisa, Qt::Key_Escape);
            }
        } else if (auto* f = qobject_cast<TFEntrega*>(w)) {
            if (passo == 1) {
                passo = 2;
                f->btInserir->click();
                // The label alone brings product 123 and 1,500 kg; no quantity is typed.
                QTest::keyClicks(f->edCod, "2000123015000");
                f->btGravar->click();
            } else if (passo == 2) {
                passo = 3;
                f->btInserir->click();
                QTest::keyClicks(f->edCod, QString::number(m_lanche));
                f->btGravar->click();
            } else if (passo == 4) {
                passo = 5;
                QTest::keyClick(f->btInserir, Qt::Key_F3);
            }
        } else if (auto* a = qobject_cast<TFAcrescimoEntrega*>(w)) {
            // The bacon is found by product code, not by row. If it is missing the test fails, but
            // the window is still confirmed so the run can go on.
            int bacon = -1;
            for (int i = 0; i < a->Regras().Linhas().size(); ++i)
                if (a->Regras().Linhas()[i].CodProduto == m_bacon)
                    bacon = i;
            EXPECT_GE(bacon, 0);
            if (bacon >= 0) {
                a->Mais(bacon)->click();
                a->Mais(bacon)->click();
            }
            passo = 4;
            a->btConfirmar->click();
        } else if (auto* p = qobject_cast<pagamento_telas::TFPagamento*>(w)) {
            if (!pagou) {
                pagou = true;
                p->Forma()->SetKeyValue(m_dinheiro);
                p->Valor()->setText(QStringLiteral("100,00"));
                QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(p->Valor(), &k);
            }
            // pagou is part of the state the timer compares. If the window is still there after
            // the first visit, it counts as new once more and Gravar is pressed again without
            // retyping the amount.
            p->BotaoGravar()->click();
        }
    };
    QTimer robo;
    QObject::connect(&robo, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // At 30 ms a tick, 600 ticks are about 18 seconds. Past that, each tick rejects the dialog
        // in front until the menu call can return, so a stuck screen ends in a failure and not in
        // a hang.
        if (++ticks > 600) {
            ADD_FAILURE() << "stuck at step " << passo << " in " << (w ? w->metaObject()->className() : "-");
            if (auto* m = qobject_cast<QDialog*>(w))
                m->reject();
            return;
        }
        // The state packs both values into one number: step 4 is 8 before paying and 9 after. The
        // same window in the same state is left alone.
        if (!w || (ultimo.first == w && ultimo.second == passo * 2 + int(pagou)))
            return;
        ultimo = {w, passo * 2 + int(pagou)};
        // The window may be destroyed before the queued action runs. Having it as the timer's
        // context drops the call, and the QPointer is checked as well.
        QPointer<QWidget> alvo(w);
        QTimer::singleShot(0, w, [&agir, alvo] {
            if (alvo)
                agir(alvo);
        });
    });
    robo.start(30);
    // Returns when the menu closes, so the whole order is taken inside this call.
    m_dm->AbrirMenuAtendimento();
    robo.stop();

    EXPECT_EQ(cadastro.telefoneRecebido, "1132165498") << "the registration got the typed digits";
    const int marta = inteiro("select codcliente from cliente where razaosocialnome = 'Marta Souza'");
    const int e = inteiro("select max(codentrega) from entrega where codcliente = :c", {{"c", marta}});
    ASSERT_GT(e, 0);
    EXPECT_EQ(itens(e), 3) << "the label, the burger and its add-on";
    EXPECT_EQ(status(e), "Fechada") << dlg.Textos().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(estoque(123), queijoAntes - 1.5);
    EXPECT_DOUBLE_EQ(estoque(m_bacon), baconAntes - 2);
    // The cheese is 1,5 × 20 = 30, which leaves 23 for the burger and its two bacons.
    EXPECT_DOUBLE_EQ(valor("select totalprodutos from entrega where codentrega = :e", {{"e", e}}).toDouble(), 53);
    // Printing goes through real queues and takes time. The ASSERT also protects the at(0) below.
    ASSERT_TRUE(redeGuia.esperar(1));
    ASSERT_TRUE(redeCozinha.esperar(1));
    const QString g = mesalto::teste::textoDoPdf(redeGuia.trabalhos().at(0));
    EXPECT_TRUE(g.contains("Marta", Qt::CaseInsensitive)) << g.toStdString();
    EXPECT_TRUE(g.contains("Queijo minas", Qt::CaseInsensitive)) << g.toStdString();
    const QString k = mesalto::teste::textoDoPdf(redeCozinha.trabalhos().at(0));
    EXPECT_TRUE(k.contains("X-Burger", Qt::CaseInsensitive)) << k.toStdString();

    // The delivery list: closed, in blue; reopened; cancelled with a supervisor and a reason.
    entrega::TRegrasListaEntrega lista(*m_dm, &classicas, false);
    lista.Abrir(false);
    lista.Pesquisar();
    // Puts the list on this order; the commands that follow act on the current row.
    ASSERT_TRUE(lista.Lista().Locate("codentrega", e));
    EXPECT_EQ(lista.Lista().FieldByName("status").AsString(), "Fechada");
    // "Guia Pedido" of the closed order prints again, read back from the printer.
    lista.GuiaPedido();
    // The count is of all jobs so far, so the reprint is the second one, at index 1.
    ASSERT_TRUE(redeGuia.esperar(2));
    EXPECT_TRUE(mesalto::teste::textoDoPdf(redeGuia.trabalhos().at(1)).contains("Marta", Qt::CaseInsensitive));
    // A dead kitchen printer: the reprint is lost, the order is not.
    cozinha.desabilitar();
    lista.ProdutosProducao();
    EXPECT_EQ(status(e), "Fechada");
    EXPECT_EQ(itens(e), 3);
    cozinha.habilitar();
    // Run with the kitchen queue working again. The list must stay on the same order, since
    // Cancelar takes the current one.
    lista.Reabrir();
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_EQ(lista.CodAtual(), e);
    lista.Cancelar();
    EXPECT_EQ(status(e), "Cancelada");
    // The supervisor's name from LiberarCancelamento goes in brackets before the reason typed.
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(),
              "(Gerente Paulo) cliente desistiu");
    EXPECT_DOUBLE_EQ(estoque(123), queijoAntes) << "the stock came back";
    EXPECT_DOUBLE_EQ(estoque(m_lanche), lancheAntes);
    EXPECT_DOUBLE_EQ(estoque(m_bacon), baconAntes);
    // A null in cancelado counts as a payment still standing.
    EXPECT_EQ(inteiro("select count(*) from pagamentoparcial where codentrega = :e and not coalesce(cancelado, false)",
                      {{"e", e}}),
              0)
        << "its payments cancelled";
    // A cancelled order is not reprinted.
    entrega::JanelaAvisoEntrega = [&](const QString& t) { perguntas << t; };
    lista.GuiaPedido();
    EXPECT_EQ(perguntas.last(), "Impossível reimprimir!");
    // Two guides were printed so far; waiting 1500 ms for a third shows that none was sent.
    EXPECT_FALSE(redeGuia.esperar(3, 1500));
}

} // namespace
