// Two till periods of a touch-only till, every dialog the real one: the
// count typed on its keypad by taps, the closing paper signed and read back,
// a delivery paid in the first period and finished in the second counted
// once, and the first period's reprint the paper of its close.
#include "apoio.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/caixa/reimprimir_operador.h"
#include "pagamento_caixa_telas/dialogos_caixa.h"
#include "pagamento_caixa_telas/instalar_caixa.h"
#include "pagamento_caixa_telas/supervisor.h"
#include "shell/login/login.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"
#include "suporte/cups_teste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace mesalto::pagamento::caixa_telas {
namespace {

using namespace teste;
using teste_conta::Cartao;
using teste_conta::Dinheiro;

struct DialogosSim : shell::TDialogosGravados {
    bool ExibirMensagem(const QString& m, shell::TTipoAlerta t, const QString& l1, const QString& l2) override {
        Mensagens.append({m, t, l1, l2});
        return t != shell::TTipoAlerta::TAPressioneESC;
    }
};

// A tap: the pointer pressed and released on the widget, as on a touch screen.
void tocar(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The operator of a touch till: the chooser, the float, and the count
// typed with the dialog's own keypad, nothing but taps.
struct Operador : QObject {
    QStringList vistos;
    QString suprimento = QStringLiteral("50,00");
    // per counted line (in the dialog's order): the keys tapped
    QList<QStringList> contagem;
    bool tecladoVisivel = false;
    void responder() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* o = qobject_cast<TFSelecionaOperador*>(w)) {
                o->Lista()->setCurrentIndex(o->Lista()->findText(QStringLiteral("CAIXA")));
                o->Confirmar();
            } else if (auto* s = qobject_cast<TFSuprimentoSangria*>(w)) {
                s->Valor()->setText(suprimento);
                s->Confirmar();
            } else if (auto* c = qobject_cast<TFConferenciaFechamento*>(w)) {
                vistos << QStringLiteral("contagem");
                QApplication::setActiveWindow(c);
                tecladoVisivel = c->Teclado()->isVisible();
                for (int i = 0; i < c->Edits().size() && i < contagem.size(); ++i) {
                    tocar(c->Edits()[i]);
                    QApplication::processEvents();
                    for (const QString& k : contagem[i])
                        for (auto* b : c->Teclado()->findChildren<QPushButton*>())
                            if (b->text() == k)
                                tocar(b);
                }
                tocar(c->BotaoGravar());
            } else if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) {
                p->reject();
            }
        }
    }
};

class PeriodosDoCaixa : public CaixaTelasTeste {
protected:
    void SetUp() override {
        CaixaTelasTeste::SetUp();
        config(QStringLiteral("operadorrestaurante"), true);
        config2(QStringLiteral("restconferirfechamentobrigatorio"), true);
        conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
        conn().executar(QStringLiteral("update movimentoacumulado set datafinal = now() - interval '1 hour'"));
        // Counted: cash first, then the card; nothing else is offered.
        conn().executar(QStringLiteral("update formapagamento set posicao = codformapagamento, exibirpdv = "
                                       "(codformapagamento in (1, 2))"));
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina do Porto', "
                                       "'12.345.678/0001-90')"));
        shell::DefinirTecladoNaTela([] { return true; });
        telasShell = std::make_unique<shell::TTelasCaixaShell>(conn());
        cx = std::make_unique<caixa::TCaixaRestaurante>(conn(), telasShell.get());
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
        InstalarTelasCaixa(conn(), *cx);
        // The papers are read back as text instead of previewed.
        fe = std::make_unique<caixa::TFechamentoOperador>(conn(), *cx);
        fe->Imprimir = [this](relatorio::Relatorio& r) { papeis << ::mesalto::teste::textoDoPdf(r.gerarPdf()); };
        shell::GanchosTelasCaixa().ImprimirFechamentoOperador = [this](int m, bool emBranco) {
            fe->ImprimirFechamentoOperador(m, emBranco);
        };
        QObject::connect(&robo, &QTimer::timeout, &operador, &Operador::responder);
        robo.start(20);
    }
    void TearDown() override {
        robo.stop();
        shell::DefinirTecladoNaTela({});
        shell::ServicosPrincipal() = {};
        shell::GanchosTelasCaixa() = {};
        CaixaTelasTeste::TearDown();
    }
    bool executar(TBotaoSupervisor b) {
        TRegrasSupervisor regras(conn(), *cx, ComandosSupervisor(conn(), *cx));
        return regras.Executar(b);
    }
    int movimento() { return valor(QStringLiteral("select coalesce(codmovimentoacumulado, 0) from caixa where codcaixa = 1")).toInt(); }
    QString sql(const QString& s, const bd::Parametros& p = {}) { return valor(s, p).toString(); }
    void pagar(int pedido, bool entrega, int forma, const char* v) {
        pg->CarregarContaV2(entrega ? TTipoPagamentoRestV2::tprEntrega : TTipoPagamentoRestV2::tprMesa, pedido);
        QString msg;
        ASSERT_GT(pg->InserirPagamentoV2(forma, R(v), nullptr, msg), 0) << msg.toStdString();
    }

    DialogosSim sim;
    shell::EscopoDialogos outro{&sim};
    std::unique_ptr<shell::TTelasCaixaShell> telasShell;
    std::unique_ptr<caixa::TCaixaRestaurante> cx;
    std::unique_ptr<caixa::TFechamentoOperador> fe;
    Operador operador;
    QTimer robo;
    QStringList papeis;
};

TEST_F(PeriodosDoCaixa, ContagemPorToqueDizAFaltaEOPedidoDoOutroPeriodoContaUmaVez) {
    ASSERT_TRUE(executar(TBotaoSupervisor::Abertura));
    const int primeiro = movimento();
    ASSERT_GT(primeiro, 10);
    // 50,00 of float, a table paid 31,90 in cash, one 20,00 by card, and a
    // delivery paid 25,00 in cash when it was ordered, still open.
    pagar(mesaCom(1, 31.90), false, Dinheiro, "31.90");
    pagar(mesaCom(2, 20), false, Cartao, "20");
    const int entrega = this->entrega(25);
    pagar(entrega, true, Dinheiro, "25");
    const int balcao = this->entrega(12, QStringLiteral("BALCAO"));
    pagar(balcao, true, Dinheiro, "12");

    // The check before any count: what the system expects, no count.
    fe->VerificarSaldoOperador();
    ASSERT_EQ(papeis.size(), 1);
    EXPECT_TRUE(papeis[0].contains(U("CONFERÊNCIA DE OPERADOR")));
    EXPECT_TRUE(papeis[0].contains(U("81,90"))) << papeis[0].toStdString();
    EXPECT_FALSE(papeis[0].contains(U("Informado"))) << papeis[0].toStdString();
    EXPECT_FALSE(papeis[0].contains(U("Diferença"))) << papeis[0].toStdString();
    papeis.clear();

    // The close, by taps: 81,85 of cash (5 cents short) and the card's 20,00.
    operador.contagem = {{U("8"), U("1"), U(","), U("8"), U("5")}, {U("2"), U("0")}};
    ASSERT_TRUE(executar(TBotaoSupervisor::Fechamento));
    EXPECT_TRUE(operador.tecladoVisivel) << "a touch till counts on the dialog's keypad";
    EXPECT_EQ(sql(QStringLiteral("select string_agg(codformapagamento || ':' || valor::numeric(10,2), ',' order by "
                                 "codformapagamento) from conferenciafechamento where codmovimentoacumulado = :m"),
                  {{QStringLiteral("m"), primeiro}}),
              U("1:81.85,2:20.00"));
    // The cash that left is what was counted.
    EXPECT_EQ(sql(QStringLiteral("select valoroperacao::numeric(10,2)::text from operadordecaixa where "
                                 "codmovimentoacumulado = :m and fechamento"),
                  {{QStringLiteral("m"), primeiro}}),
              U("81.85"));
    ASSERT_EQ(papeis.size(), 1);
    const QString fechamento = papeis[0];
    EXPECT_TRUE(fechamento.contains(U("FECHAMENTO DE OPERADOR")));
    EXPECT_TRUE(fechamento.contains(U("-0,05 (falta)"))) << fechamento.toStdString();
    // cash is counted under the available cash only, never as a method's count
    EXPECT_FALSE(fechamento.contains(QRegularExpression(QStringLiteral("Informado\\s+0,00"))))
        << fechamento.toStdString();
    EXPECT_FALSE(fechamento.contains(U("31,90 (falta)"))) << fechamento.toStdString();
    EXPECT_TRUE(fechamento.contains(QRegularExpression(QStringLiteral("Informado\\s+20,00"))))
        << fechamento.toStdString();
    // the delivery still open is on this paper apart, not in its cash
    EXPECT_TRUE(fechamento.contains(U("PAGOS E AINDA EM ABERTO")));
    EXPECT_TRUE(fechamento.contains(U("Entrega %1").arg(entrega))) << fechamento.toStdString();
    EXPECT_TRUE(fechamento.contains(U("Balcão %1").arg(balcao))) << fechamento.toStdString();
    papeis.clear();
    // the counter order is finished while the till is closed (a batch close)
    conn().executar(QStringLiteral("update entrega set status = 'Fechada', datahorafechamento = now() "
                                   "where codentrega = :e"),
                    {{QStringLiteral("e"), balcao}});

    // The next period takes the delivery's payment; finished there, it is
    // counted there.
    operador.suprimento = U("10,00");
    ASSERT_TRUE(executar(TBotaoSupervisor::Abertura));
    const int segundo = movimento();
    ASSERT_GT(segundo, primeiro);
    for (int e : {entrega, balcao})
        EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from pagamentoparcial where codentrega = :e"),
                        {{QStringLiteral("e"), e}})
                      .toInt(),
                  segundo)
            << e;
    conn().executar(QStringLiteral("update entrega set status = 'Fechada', datahorafechamento = now() "
                                   "where codentrega = :e"),
                    {{QStringLiteral("e"), entrega}});
    EXPECT_EQ(cx->SaldoMovimento(segundo).Disponivel, R("47"));
    EXPECT_EQ(cx->SaldoMovimento(primeiro).PagamentosEntrega, Currency()) << "never in both periods";
    operador.contagem = {{U("4"), U("7")}, {}};
    ASSERT_TRUE(executar(TBotaoSupervisor::Fechamento));
    ASSERT_EQ(papeis.size(), 1);
    EXPECT_TRUE(papeis[0].contains(U("PAGAMENTOS POR ORIGEM")));
    EXPECT_TRUE(papeis[0].contains(U("25,00"))) << papeis[0].toStdString();
    EXPECT_FALSE(papeis[0].contains(U("PAGOS E AINDA EM ABERTO")));
    papeis.clear();

    // "Reimprimir Fechamento" of the first period: the paper of its close.
    caixa::TReimpressaoOperador reimpressao(conn(), *fe);
    ASSERT_TRUE(reimpressao.Confirmar(primeiro));
    ASSERT_EQ(papeis.size(), 1);
    EXPECT_EQ(papeis[0], fechamento);
}

} // namespace
} // namespace mesalto::pagamento::caixa_telas
