// The classic payment windows over the classic rules: layout per account,
// keys, the value field, the leave of the adjustment fields and the classic
// pay-by-item window.
#include "fixture.h"
#include "retrato.h"

#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "pagamento/telas/pagamento_legado_tela.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using pagamento::teste_conta::Dinheiro;

struct PerguntasGravadas : pagamento::IPerguntasPagamentoLegado {
    QStringList log;
    QString motivo = QStringLiteral("CLIENTE FIEL");
    QString campo;
    void Mensagem(const QString& t) override { log << QStringLiteral("mensagem|") + t; }
    bool Confirmar(const QString& t) override {
        log << QStringLiteral("confirmar|") + t;
        return true;
    }
    bool ObterCampo(const QString& t, const QString& r, QString& v) override {
        log << QStringLiteral("campo|%1|%2").arg(t, r);
        v = campo;
        return true;
    }
    QString PedirMotivoDescontoAcrescimo(bool a) override {
        log << QStringLiteral("motivo|%1").arg(a ? "acrescimo" : "desconto");
        return motivo;
    }
    bool PedirLiberacaoZerarComissao(QString&) override { return false; }
    bool ValidarAdministrador() override { return false; }
    int SelecionarCliente() override { return 0; }
    void ExibirSaldoCashback(int) override {}
    void InformarNumPessoas(int) override {}
    void AcrescimoPercentualItem(int) override {}
    void DescontoPercentualItem(int) override {}
    bool CancelarMesaLegado(int, int) override {
        log << QStringLiteral("cancelar mesa");
        return false;
    }
};

class LegadoTelaTeste : public TelaPagamentoTeste {
protected:
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        FonteDosRetratos();
        acoesLegado.Mensagem = [this](const QString& t) { log << QStringLiteral("mensagem|") + t; };
        acoesLegado.PermissaoDescontoAcrescimo = [this] {
            log << QStringLiteral("permissao");
            return permitir;
        };
        acoesLegado.ConsultarCliente = [this] { log << QStringLiteral("consultar cliente"); };
        acoesLegado.ImprimirConta = [this](int p) { log << QStringLiteral("conta %1").arg(p); };
        acoesLegado.ImprimirPagamentos = [this](int p) { log << QStringLiteral("pagamentos %1").arg(p); };
        acoesLegado.Carregando = [this](const std::function<void()>& f) {
            log << QStringLiteral("carregando");
            f();
        };
    }
    void TearDown() override {
        TFPagamento::AoMostrarPagamentoProduto = nullptr;
        janela.reset();
        regras.reset();
        TelaPagamentoTeste::TearDown();
    }
    TFPagamento& abrirLegado(pagamento::tTipoPagamento tipo, int codigo) {
        janela = std::make_unique<TFPagamento>();
        pagamento::TContextoPagamentoLegado ctx;
        ctx.Conta = ctxPg;
        ctx.Perguntas = &perguntas;
        ctx.Visao = janela.get();
        regras = std::make_unique<pagamento::TPagamentoLegado>(conn(), ctx);
        janela->Ligar(*regras, acoesLegado);
        regras->DefinirConta(tipo, codigo);
        regras->PrepararPagamento();
        regras->CarregarClientePagamento();
        const bool pedido = tipo == pagamento::tTipoPagamento::tpPedido;
        janela->Preparar(pedido ? 1130 : 539, pedido ? QStringLiteral("Voltar") : QStringLiteral("Cancelar"));
        janela->resize(janela->width(), 640);
        janela->show();
        janela->activateWindow();
        QCoreApplication::processEvents();
        return *janela;
    }
    void teclar(QWidget* alvo, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(alvo, &e);
        QCoreApplication::processEvents();
    }
    QStringList todos() const { return log + perguntas.log; }

    PerguntasGravadas perguntas;
    TAcoesTelaPagamentoLegado acoesLegado;
    std::unique_ptr<TFPagamento> janela;
    std::unique_ptr<pagamento::TPagamentoLegado> regras;
    bool permitir = false;
};

// A table order at full width, a delivery at 539 (side panel hidden); the
// function keys of table orders do nothing for a delivery.
TEST_F(LegadoTelaTeste, MesaLargaEEntregaEstreitaComSuasTeclas) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 2, 20}, {Coca, 1, 5}});
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    EXPECT_EQ(j.width(), 1130);
    EXPECT_TRUE(j.PainelLateral()->isVisible());
    EXPECT_EQ(j.BotaoCancelar()->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Pagamento MESA / COMANDA - Sub-Total : R$ 45,00"));
    EXPECT_EQ(j.Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("49,50"));
    EXPECT_EQ(j.GradeItens()->DataSet()->RecordCount(), 2);
    EXPECT_FALSE(j.Legenda()->text().contains(QStringLiteral("Cashback")));
    EXPECT_TRUE(j.Legenda()->text().contains(QStringLiteral("F8 - Excluir Pagamento")));
    Retratar(&j, QStringLiteral("legado_mesa_1130"));
    for (int k : {Qt::Key_F3, Qt::Key_F6})
        teclar(j.Valor(), k);
    EXPECT_EQ(log, (QStringList{QStringLiteral("conta %1").arg(pedido), QStringLiteral("pagamentos %1").arg(pedido)}));
    teclar(j.Valor(), Qt::Key_F9);
    EXPECT_TRUE(log.contains(QStringLiteral("consultar cliente")));

    const int cod = entrega(62.9);
    log.clear();
    auto& e = abrirLegado(pagamento::tTipoPagamento::tpEntrega, cod);
    EXPECT_EQ(e.width(), 539);
    EXPECT_FALSE(e.PainelLateral()->isVisible());
    EXPECT_EQ(e.BotaoCancelar()->text(), QStringLiteral("Cancelar"));
    Retratar(&e, QStringLiteral("legado_entrega_539"));
    for (int k : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F10, Qt::Key_F11})
        teclar(e.Valor(), k);
    EXPECT_TRUE(todos().isEmpty()) << todos().join('|').toStdString();
    EXPECT_TRUE(e.isVisible());
    // Esc is the cancel button.
    teclar(e.Valor(), Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.Resultado());
}

// Enter in the value field: a zero payment closes a zero account; 0 on an
// account with a total records nothing; Enter in the selector suggests the
// total, then the rest; once settled the focus goes to Gravar.
TEST_F(LegadoTelaTeste, EnterNoValorENaForma) {
    const int zero = mesaCom(2, 0);
    auto& z = abrirLegado(pagamento::tTipoPagamento::tpPedido, zero);
    z.Forma()->SetKeyValue(Dinheiro);
    z.Valor()->setText(QStringLiteral("0,00"));
    teclar(z.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), zero), 1);

    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    j.Forma()->SetKeyValue(Dinheiro);
    j.Valor()->setText(QStringLiteral("0"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    teclar(j.Forma(), Qt::Key_Return);
    EXPECT_EQ(j.Valor()->text(), QStringLiteral("80,00"));
    j.Valor()->setText(QStringLiteral("50,00"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_EQ(j.Restante()->text(), QStringLiteral("30,00"));
    j.Valor()->setText(QStringLiteral("0"));
    teclar(j.Forma(), Qt::Key_Return);
    EXPECT_EQ(j.Valor()->text(), QStringLiteral("30,00"));
    // A negative value is refused.
    j.Valor()->setText(QStringLiteral("-5"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_TRUE(log.contains(QString::fromUtf8("mensagem|Não e Possível Pagar Valor Negativo!")));
    j.Valor()->setText(QStringLiteral("40,00"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(j.Troco()->text(), QStringLiteral("10,00"));
    EXPECT_TRUE(j.BotaoGravar()->hasFocus());
    Retratar(&j, QStringLiteral("legado_mesa_paga"));
    // Received already reaches the total: nothing more is recorded.
    j.Valor()->setText(QStringLiteral("5"));
    teclar(j.Valor(), Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
}

// The adjustment fields on leave: permission, limit, reason, payments in the way.
TEST_F(LegadoTelaTeste, AjustesAoSairDosCampos) {
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'valor_maximo_desconto', '', '20')"));
    conn().executar(QStringLiteral("update configuracao2 set rest_informarmotivodescontoacrescimo = true"));
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    auto& t = *j.Tela();
    // 25 of discount above 20: the permission is asked; refused, nothing saved.
    EXPECT_FALSE(t.SairAjuste(TCampoAjusteLegado::caDesconto, R("25")));
    EXPECT_EQ(log, QStringList{QStringLiteral("permissao")});
    EXPECT_TRUE(perguntas.log.isEmpty());
    // Allowed: the reason is asked and the discount stored.
    permitir = true;
    EXPECT_TRUE(t.SairAjuste(TCampoAjusteLegado::caDesconto, R("25")));
    EXPECT_EQ(perguntas.log, QStringList{QStringLiteral("motivo|desconto")});
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotalnf from pedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}})
                         .toDouble(),
                     55);
    j.Atualizar();
    EXPECT_EQ(j.Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("55,00"));
    // The surcharge setting asks too.
    conn().executar(QStringLiteral("update configuracao2 set restsenhainseriracrescimo = true"));
    log.clear();
    permitir = false;
    EXPECT_FALSE(t.SairAjuste(TCampoAjusteLegado::caAcrescimo, R("5")));
    EXPECT_EQ(log, QStringList{QStringLiteral("permissao")});
    // A total of zero is refused with its message.
    log.clear();
    EXPECT_FALSE(t.SairAjuste(TCampoAjusteLegado::caTotal, R("0.00001")));
    EXPECT_EQ(log, QStringList{QStringLiteral("mensagem|Valor total nao pode ser zerado")});
    // With a payment the fields only say why they cannot change.
    regras->InserirPagamento(Dinheiro, R("10"));
    log.clear();
    const std::pair<TCampoAjusteLegado, const char*> casos[] = {
        {TCampoAjusteLegado::caAcrescimo, "do acéscimo"},
        {TCampoAjusteLegado::caDesconto, "do desconto"},
        {TCampoAjusteLegado::caTaxa, "da taxa"},
        {TCampoAjusteLegado::caTotal, "total"}};
    for (const auto& [campo, texto] : casos)
        EXPECT_FALSE(t.SairAjuste(campo, R("3")));
    ASSERT_EQ(log.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(log[i], QString::fromUtf8("mensagem|Já foram informados pagamentos, para alterar o valor %1 exclua os "
                                            "pagamentos")
                              .arg(QString::fromUtf8(casos[i].second)));

    // Leaving the widget with a refused value shows the stored one again.
    auto* desconto = j.Campo(TCampoAjusteLegado::caDesconto);
    desconto->setFocus();
    QCoreApplication::processEvents();
    desconto->setText(QStringLiteral("7,00"));
    j.Valor()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(desconto->text(), QStringLiteral("25,00"));
}

// "Excluir Todos": refused with the per-form product discount; otherwise
// every payment is cancelled inside the loading window.
TEST_F(LegadoTelaTeste, ExcluirTodos) {
    const int pedido = mesaCom(1, 80);
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    regras->InserirPagamento(Dinheiro, R("10"));
    regras->InserirPagamento(Dinheiro, R("20"));
    conn().executar(QStringLiteral("update configuracao2 set codformapagamentoutilizadescontoproduto = 2"));
    j.Tela()->ExcluirTodos();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(log, QStringList{QString::fromUtf8("mensagem|Impossível Excluir Todos Pagamentos Quando Se Utiliza "
                                                 "Desconto Produto Por Forma de Pagamento!")});
    conn().executar(QStringLiteral("update configuracao2 set codformapagamentoutilizadescontoproduto = null"));
    log.clear();
    j.Tela()->ExcluirTodos();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("carregando")});
}

TEST_F(LegadoTelaTeste, MotivoEmMaiusculasAte255) {
    TFMotivoDescontoAcrescimo m;
    m.Preparar(QStringLiteral("Motivo do Desconto"));
    m.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m.Memo()->hasFocus() || !m.isActiveWindow());
    QTest::keyClicks(m.Memo(), QStringLiteral("cliente fiel"));
    EXPECT_EQ(m.Memo()->toPlainText(), QStringLiteral("CLIENTE FIEL"));
    m.Memo()->setPlainText(QString(300, QLatin1Char('a')));
    EXPECT_EQ(m.Memo()->toPlainText(), QString(255, QLatin1Char('A')));
    Retratar(&m, QStringLiteral("legado_motivo"));
    m.Confirmar()->click();
    EXPECT_EQ(m.result(), int(QDialog::Accepted));
}

// The classic pay-by-item window from F11: two rows marked, cash and change,
// one payment for both; "Dividir Por" answered with 1 does nothing.
TEST_F(LegadoTelaTeste, PagamentoPorItemClassico) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 12.5}, {Coca, 1, 7.5}, {Burger, 1, 20}});
    conn().executar(QStringLiteral("update pedido set acrescimo = 0, valortotalnf = 40 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    auto& j = abrirLegado(pagamento::tTipoPagamento::tpPedido, pedido);
    j.Forma()->SetKeyValue(Dinheiro);
    j.AcoesPorItem.Mensagem = [this](const QString& t) { log << QStringLiteral("mensagem|") + t; };
    j.AcoesPorItem.ObterCampo = [this](const QString& t, const QString& r, QString& v) {
        log << QStringLiteral("campo|%1|%2").arg(t, r);
        v = QStringLiteral("1");
        return true;
    };
    bool visto = false;
    TFPagamento::AoMostrarPagamentoProduto = [&](TFPagamentoProduto& p) {
        visto = true;
        QCoreApplication::processEvents();
        EXPECT_EQ(p.Total()->text(), QStringLiteral("R$ 0,00"));
        EXPECT_FALSE(p.Dinheiro()->isVisible());
        auto* q = p.Lista()->DataSet();
        ASSERT_EQ(q->RecordCount(), 3);
        // The first two rows (12.50 and 7.50).
        p.Marcar(0);
        p.Marcar(1);
        EXPECT_EQ(p.Total()->text(), QStringLiteral("R$ 20,00"));
        EXPECT_TRUE(p.Dinheiro()->isVisible());
        EXPECT_FALSE(p.Troco()->isVisible());
        p.Dinheiro()->setText(QStringLiteral("50,00"));
        emit p.Dinheiro()->textEdited(p.Dinheiro()->text());
        EXPECT_TRUE(p.Troco()->isVisible());
        EXPECT_EQ(p.Troco()->text(), QStringLiteral("R$ 30,00"));
        p.Dinheiro()->setText(QStringLiteral("20,00"));
        emit p.Dinheiro()->textEdited(p.Dinheiro()->text());
        EXPECT_FALSE(p.Troco()->isVisible());
        Retratar(&p, QStringLiteral("legado_por_item"));
        p.BotaoPagar()->click();
        EXPECT_EQ(p.Total()->text(), QStringLiteral("R$ 0,00"));
        // The paid rows moved to the end, tinted green.
        const QImage pago = Retratar(&p, QStringLiteral("legado_por_item_pago"));
        const QRect celula = p.Lista()->visualRect(p.Lista()->model()->index(2, 2));
        const QColor cor = pago.pixelColor(p.Lista()->viewport()->mapTo(&p, celula.topLeft() + QPoint(3, 3)));
        EXPECT_GT(cor.green(), cor.red() + 20) << cor.name().toStdString();
        // Nothing marked: nothing recorded.
        p.Pagar();
        // "Dividir Por" answered with 1 splits nothing.
        q->First();
        p.Tela().Dividir();
        EXPECT_EQ(q->RecordCount(), 3);
    };
    teclar(j.Valor(), Qt::Key_F11);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(log.contains(QStringLiteral("campo|Pagamento Item|Dividir Por"))) << log.join('|').toStdString();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valorpago from pagamentoparcial where codpedido = :p and not "
                                          "cancelado"),
                           {{QStringLiteral("p"), pedido}})
                         .toDouble(),
                     20);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where codpedido = :p and "
                                   "coalesce(codpagamentoparcial, 0) > 0"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoprodutopedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}})
                  .toInt(),
              3);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

#include "entrega/dm_entrega.h"

#include <QTimer>

namespace mesalto::pagamento_telas::teste {
namespace {

// The delivery routines' classic payment opens this window, narrow, on the delivery.
TEST_F(LegadoTelaTeste, EntregaClassicaAbreAJanelaInstalada) {
    entrega::TDMEntrega dm(conn());
    InstalarPagamentoLegadoNoPrograma(conn(), dm);
    ASSERT_TRUE(dm.Portas.AbrirPagamentoLegado);
    const int cod = entrega(62.9);
    int vistas = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<TFPagamento*>(w); j && j->isVisible()) {
                ++vistas;
                EXPECT_EQ(j->width(), 539);
                EXPECT_EQ(j->BotaoCancelar()->text(), QStringLiteral("Cancelar"));
                EXPECT_EQ(j->Campo(TCampoAjusteLegado::caTotal)->text(), QStringLiteral("62,90"));
                j->BotaoCancelar()->click();
            }
    });
    EXPECT_FALSE(dm.Portas.AbrirPagamentoLegado(cod));
    EXPECT_EQ(vistas, 1);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
