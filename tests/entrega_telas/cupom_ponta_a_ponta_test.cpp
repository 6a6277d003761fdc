// A delivery from the queue to its printed receipt, on the real database, the
// stand-in authority and a CUPS raw queue: launched for a customer of a
// registered neighbourhood, paid in cash with change and closed, then "cupom"
// on the queue runs the installed receipt flow: the real consumer screen
// (a CPF typed), the real emission window issuing the NFC-e on its worker,
// the receipt printed on the bill printer.
#include "entrega/delivery_rest_v2_quadro.h"
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/instalar_entrega_v2.h"
#include "controles/cards/edit.h"
#include "mesa/busca_lancamento_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa_ligacao/ligacao_mesa.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "pagamento/nfce/autoridade_falsa.h"
#include "pagamento_telas/cupom_fiscal_rest_v2.h"
#include "pagamento_telas/emissao_cupom_rest_v2.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "plataforma/http/servidor_https_teste.h"
#include "retrato.h"
#include "shell/programa.h"
#include "suporte/cups_teste.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega::teste_v2;
namespace pt = mesalto::pagamento_telas;

namespace {

// Prepares everything a fiscal receipt needs around the delivery fixture: a local authority, a
// program folder with its files, the fiscal registration in the database and the program-wide
// hooks that link queue, payment, consumer screen, emission and printer. The test then works
// through the queue's own actions, while a timer answers the modal windows. Many hooks capture
// this object, so TearDown must clear them before the members go.
class CupomDaEntrega : public EntregaV2 {
protected:
    // The order matters: the base fixture supplies the connection and m_dm, the authority must
    // exist before its address table can be written, and both files are complete before the
    // program folder is pointed at them. The queue rules come last, once every hook they may reach
    // is installed.
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        sefaz = std::make_unique<mesalto::teste::AutoridadeFalsa>();
        QFile t(programa.arquivo("enderecos-nfce.tsv"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(sefaz->tabelaEnderecos(QStringLiteral("SP")));
        t.close();
        QFile ini(programa.arquivo("arquivo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The certificate chain named here is the same one that supplies the client certificate
        // stored in configuracaonfce below, so both ends of the connection belong to one test
        // authority.
        ini.write("[nfce]\r\ncabundle=" + QFile::encodeName(mesalto::teste::cadeiaTeste().ca) + "\r\n");
        ini.close();
        shell::definirPastaPrograma(programa.caminho());

        auto& c = conn();
        const auto& cad = mesalto::teste::cadeiaTeste();
        c.executar("insert into regime (codregime, nome) values (1, 'Normal')");
        c.executar("update emitente set razaosocial = 'Restaurante Teste Ltda', nomefantasia = 'Cantina & Cia', "
                   "cnpjcpf = '11.222.333/0001-81', telefone = '1133334444', cep = '01001-000', logradouro = 'Rua A', "
                   "numero = '100', bairro = 'Centro', inscricaoestadualrg = '111111111111', codregime = 1");
        c.executar("insert into configuracaonfce (codconfiguracao, certificadopfx, senhapfx, geralidtoken, geraltoken, "
                   "webservicesambiente, webservicesaguardar, qtdemcontigencia, temposaidacontigencia, "
                   "naoentraremcontingencia) values (1, :pfx, :senha, '000001', 'CSC-DE-TESTE-123', 'Homologação', '0', "
                   "5, 30, false)",
                   {{"pfx", cad.pfxCliente}, {"senha", QString::fromLatin1(cad.senhaCliente)}});
        // Model 65 is the NFC-e. The till is tied to this series, and to accumulated movement 70,
        // by the update that follows.
        c.executar("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 300)");
        c.executar("update caixa set codmodeloserie = 1, emcontigencia = false, qtdemcontigencia = 0, operadoraberto = true, "
                   "codmovimentoacumulado = 70 where codcaixa = 1");
        c.executar("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, datainicial) values (70, 1, now())");
        c.executar("insert into funcionario (nome, usuario) values ('CAIXA', 'caixa')");
        // The tax data forms a chain: the product's cti 'TTT' leads to the rate, the rate to CFOP
        // row 1, and the ncm must match a registered one. The product update has no filter, so the
        // bacon surcharge gets the same taxation as the burger.
        c.executar("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda')");
        c.executar("insert into ncm (ncm) values ('21069090')");
        c.executar("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1)");
        c.executar("update produto set cti = 'TTT', cst = '000', csosn = '102', aliquotaicms = 18, cstpis = '01', "
                   "cstcofins = '01', ncm = '21069090', unidademedida = 'UN'");
        c.executar("update produto set ofereceracrescimo = true where codproduto = :p", {{"p", m_lanche}});
        // Change has to be allowed on this form, because the test pays 100,00 for an order of
        // 72,50.
        c.executar("update formapagamento set tipotratamento = 'À Vista', permitetroco = true, nomepagamentonfce = 'Dinheiro', "
                   "exibirpdv = true, restlivrocaixa = false where codformapagamento = :f",
                   {{"f", m_dinheiro}});
        // Till 1 here must agree with CodCaixa in the payment context below and with the till
        // prepared above.
        c.executar("update configuracao2 set app_codcaixa = 1, fechamentoautomaticoentrega = true");

        // One set of options is shared by the table context, the generator and the printer, so
        // their messages all gather in mensagens and are shown when an assertion on the receipt
        // fails.
        nfce::ligacao::OpcoesLigacao o;
        o.aoMensagem = [this](const QString& m) { mensagens << m; };
        mesa::DefinirContextoMesaDoPrograma([o](bd::Conexao& conexao) {
            mesa::ligacao::TOpcoesMesaPrograma op;
            op.NFCe = o;
            op.Dashboard = false;
            return mesa::ligacao::MontarContextoMesa(conexao, op);
        });
        // The program's wiring: the queue's receipt opener, the consumer
        // screen and the emission window; the generator and printer on the
        // stand-in authority and the test's CUPS queue.
        entrega_telas::InstalarTelasEntregaV2(*m_dm);
        pt::InstalarTelasCupomV2([this] { return &conn(); });
        pt::InstalarEmissaoCupomV2([this] { return &conn(); });
        pt::GeradorCupomV2 = pt::GeradorCupomDoPrograma(conn().parametros(), o);
        // The queue name is asked for through a function because the CUPS queue is only created in
        // the test body, after this setup; until then the name is empty.
        pt::ImpressorCupomV2 = pt::ImpressorCupomDoPrograma(conn(), o, [this] { return fila ? fila->nome() : QString(); });

        pagamento::TContextoPagamentoRestV2 ctx;
        ctx.CodCaixa = 1;
        m_conta = std::make_unique<pagamento::TPagamentoRestV2>(c, ctx);
        // The V2 payment as the operator works it: 100,00 in cash, concluded.
        m_dm->Portas.AbrirPagamentoV2 = [this](int cod) {
            // Stands where the operator's payment window would be: loads the delivery's account,
            // puts in the cash and closes it. The result goes back to the caller as the success of
            // the payment.
            m_conta->CarregarContaV2(pagamento::TTipoPagamentoRestV2::tprEntrega, cod);
            QString msg;
            // A payment code of zero or less means that the insertion was refused; the account is
            // then left unclosed and the opener reports false.
            if (m_conta->InserirPagamentoV2(m_dinheiro, Currency::deInteiro(100), nullptr, msg) <= 0)
                return false;
            return m_conta->FecharContaV2(msg, false);
        };
        m_fila = std::make_unique<TRegrasFilaEntregaV2>(*m_dm, gravarAvisos());
    }
    // The hooks are global and several hold this fixture or its members, so all are emptied first.
    // Then the rules and the account go, since they work over m_dm and the connection, and the
    // base fixture, which owns those, is taken down last.
    void TearDown() override {
        AbridorLancamentoEntregaV2 = nullptr;
        AbridorFecharEmLoteV2 = nullptr;
        AbridorCupomEntregaV2 = nullptr;
        AbridorSelecionarClienteEntregaV2 = nullptr;
        AbridorOpcoesItemEntregaV2 = nullptr;
        AbridorAcrescimoEntregaV2 = nullptr;
        AbridorImportarPedidoV2 = nullptr;
        AbridorAlterarItemEntregaV2 = nullptr;
        DMEntregaDoQuadroV2 = nullptr;
        mesa::DefinirOpcoesItemV2(nullptr);
        pt::AbridorCupomFiscalV2 = nullptr;
        pt::AbridorEmissaoCupomV2 = nullptr;
        pt::CobrirCupomV2 = nullptr;
        pt::DescobrirCupomV2 = nullptr;
        pt::GeradorCupomV2 = nullptr;
        pt::ImpressorCupomV2 = nullptr;
        mesa::DefinirContextoMesaDoPrograma({});
        // The temporary folder disappears with the fixture, so the program must stop pointing at
        // it.
        shell::definirPastaPrograma(QString());
        m_fila.reset();
        m_conta.reset();
        fila.reset();
        sefaz.reset();
        EntregaV2::TearDown();
    }
    // While the modal receipt windows are up: a CPF on the consumer screen
    // and "Emitir"; each outcome of the emission window answered with Enter.
    void responderJanelas() {
        // The action that opens the windows does not return until they close, so the answers come
        // from a timer that fires inside their event loops. It belongs to dono and ends with the
        // fixture.
        auto* t = new QTimer(&dono);
        QObject::connect(t, &QTimer::timeout, t, [this] {
            for (QWidget* x : QApplication::topLevelWidgets()) {
                if (!x->isVisible())
                    continue;
                if (auto* f = qobject_cast<pt::TFCupomFiscalRestV2*>(x)) {
                    QTest::keyClicks(f->Documento()->Campo(), QStringLiteral("52998224725"));
                    // Lets the seal react to the typed CPF before its width is measured.
                    QCoreApplication::processEvents();
                    larguraSelo = f->SeloDocumento()->width();
                    larguraValido = f->SeloDocumento()->fontMetrics().horizontalAdvance(QString::fromUtf8("VÁLIDO"));
                    entrega_telas::teste::Retratar(f, QStringLiteral("cupom_entrega_consumidor"));
                    f->Emitir();
                } else if (auto* e = qobject_cast<pt::TFEmissaoCupomRestV2*>(x);
                           e && !e->Emitindo() && e->Regras()->Retorno().Estado != pt::TEstadoCupomV2::ecEmitindo) {
                    // Reached only when the window is neither issuing nor still in the issuing
                    // state, so what is recorded is an outcome. Each one adds an entry, which lets
                    // the test demand exactly one.
                    titulos << e->TituloCabecalho()->text();
                    avisosEmissao << e->UltimoAviso();
                    entrega_telas::teste::Retratar(e, QStringLiteral("cupom_entrega_emissao"));
                    // Sent straight to the window, so the answer does not depend on which control
                    // holds the focus.
                    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(e, &k);
                }
            }
        });
        t->start(50);
    }

    mesalto::teste::PastaTemporaria programa;
    std::unique_ptr<mesalto::teste::AutoridadeFalsa> sefaz;
    // Empty until the test creates it; the printer's name function checks for that.
    std::unique_ptr<mesalto::teste::FilaCups> fila;
    std::unique_ptr<pagamento::TPagamentoRestV2> m_conta;
    std::unique_ptr<TRegrasFilaEntregaV2> m_fila;
    QObject dono;
    QStringList mensagens, titulos, avisosEmissao;
    int larguraSelo = 0, larguraValido = 0;
};

// Follows one order all the way: three burgers with bacon make 72,50 with the fee, 100,00 in cash
// leaves 27,50 of change, and the same 72.50 must appear in the XML. The key read from the
// database is then looked for at the authority and on the paper.
TEST_F(CupomDaEntrega, PedidoFechadoNaFilaViraCupomAutorizadoEImpresso) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::ImpressoraDeRede rede;
    // The network printer comes first because the queue needs its port. The generated name keeps
    // this queue apart from others on the machine.
    fila = std::make_unique<mesalto::teste::FilaCups>(mesalto::teste::nomeFilaUnico(QStringLiteral("CUPOM_ENTREGA")),
                                                      rede.porta());

    AbridorSelecionarClienteEntregaV2 = [this](const QString&) { return m_cliente; };
    AbridorOpcoesItemEntregaV2 = [](const QString&, int, int qtd, QVector<mesa::TOpcaoItemRestV2>& o) {
        o = {{1, 3, "Mal passado"}, {2, 3, "Ao ponto"}};
        // For the three units launched here both options stay; any other quantity would cut or
        // extend the list to that size.
        o.resize(qtd == 3 ? 2 : qtd);
        return true;
    };
    AbridorAcrescimoEntregaV2 = [this](const QString&, QVector<TAcrescimoEscolhidoRest>& a) {
        // Three portions at 1,50, one for each burger.
        a = {{m_bacon, "Bacon", Currency::deDouble(1.5), 3}};
        return true;
    };
    bool fechou = false;
    // Holds local variables of the test by reference, so it may only run while the test body does;
    // TearDown removes it afterwards.
    AbridorLancamentoEntregaV2 = [&](int cod) {
        TRegrasLancamentoEntregaV2 tela(*m_dm, *m_comum, gravarAvisos());
        tela.Abrir(cod);
        // The search box takes a quantity before the asterisk: this launches three units of the
        // burger.
        EXPECT_EQ(tela.ResolverBusca(QString("3*%1").arg(m_lanche)), TResultadoBuscaV2::rbSucesso);
        // The scripted answer has to be in place before the calls below, which may ask for it.
        m_dialogos.respostas = {true};
        tela.LancarItem("sem cebola", TCampoEntregaV2::ceObservacao);
        fechou = tela.Fechar("troco para 100");
        return fechou;
    };
    m_fila->Abrir("");
    ASSERT_TRUE(m_fila->Executar("novaentrega"));
    ASSERT_TRUE(fechou);
    // The code is read from the queue itself, which must be standing on the order just created.
    const int e = m_fila->CodAtual();
    ASSERT_GT(e, 0);
    EXPECT_EQ(status(e), "Fechada");
    EXPECT_DOUBLE_EQ(valor("select troco from entrega where codentrega = :e", {{"e", e}}).toDouble(), 27.5) << "change of the 100,00";

    // "cupom" on the queue: the installed flow, the real windows.
    ASSERT_TRUE(m_fila->QFila.Locate("codentrega", e));
    ASSERT_EQ(m_fila->QFila.FieldByName("podecupom").AsString(), "1");
    // Must start before the action, which blocks until the windows have been answered.
    responderJanelas();
    EXPECT_TRUE(m_fila->Executar("cupom")) << mensagens.join('|').toStdString();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Cupom autorizado")}) << mensagens.join('|').toStdString();
    // Both widths start at 0, so this also fails if the consumer screen never appeared: 0 is less
    // than 0 + 12.
    EXPECT_GE(larguraSelo, larguraValido + 12) << "the CPF seal shows its whole word";

    const int v = inteiro("select codvenda from entrega where codentrega = :e", {{"e", e}});
    ASSERT_GT(v, 0);
    const bd::Parametros pv{{"v", v}};
    EXPECT_EQ(inteiro("select count(*) from produtovenda where codvenda = :v", pv), 2) << "the burger and its surcharge";
    EXPECT_EQ(valor("select status from nfce where codvenda = :v", pv).toString(), "Transmitida");
    const QString chave = valor("select chnfe from nfce where codvenda = :v", pv).toString();
    // 100 is the authority's status for an authorised document.
    EXPECT_EQ(sefaz->situacao(chave), 100);
    // A sale may hold more than one XML; the highest code is the latest.
    const QString xml =
        valor("select arquivoxml from xmlvenda where codvenda = :v order by codxmlvenda desc limit 1", pv).toString();
    EXPECT_TRUE(xml.contains("<CPF>52998224725</CPF>")) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<vNF>72.50</vNF>")) << "products, surcharges and the neighbourhood's fee";

    // Printed once on the bill printer, the key on the paper.
    ASSERT_TRUE(rede.esperar(1));
    // The job travels through CUPS on its own time, so it is read only after the wait above has
    // seen it arrive.
    const QString papel = mesalto::teste::textoDoPdf(rede.trabalhos().at(0));
    // The spacing of the printed key is ignored by removing all blanks, from a copy: the product
    // name below is looked for in the untouched text.
    EXPECT_TRUE(QString(papel).remove(QRegularExpression("\\s")).contains(chave)) << papel.toStdString();
    EXPECT_TRUE(papel.contains("X-Burger", Qt::CaseInsensitive)) << papel.toStdString();
    EXPECT_EQ(avisosEmissao, QStringList{QStringLiteral("Cupom impresso na %1.").arg(fila->nome())});

    // The queue no longer offers the receipt for this order.
    m_fila->Abrir("");
    ASSERT_TRUE(m_fila->QFila.Locate("codentrega", e));
    EXPECT_EQ(m_fila->QFila.FieldByName("podecupom").AsString(), "0");
    // Emptied so that the last entry can only come from the second attempt.
    m_dialogos.log.clear();
    EXPECT_FALSE(m_fila->Executar("cupom"));
    ASSERT_FALSE(m_dialogos.log.isEmpty());
    EXPECT_TRUE(m_dialogos.log.last().startsWith(QString::fromUtf8("informar|Cupom fiscal|Este pedido já tem cupom fiscal.")))
        << m_dialogos.log.last().toStdString();
    // Still the one job from before: the refused attempt printed nothing.
    EXPECT_EQ(rede.trabalhos().size(), 1);
}

} // namespace
