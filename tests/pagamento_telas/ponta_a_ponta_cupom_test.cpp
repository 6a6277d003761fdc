// From the table's bill to the printed receipt, on the real database, the
// stand-in authority and a CUPS raw queue: the V2 payment screen takes cash
// with change and a card, records the close, the consumer screen takes a CPF,
// the emission window issues the NFC-e through the program's generator on its
// worker and prints the receipt on the bill printer.
#include "fixture.h"
#include "retrato.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/grid/valor.h"
#include "mesa/contexto_programa.h"
#include "mesa_ligacao/ligacao_mesa.h"
#include "pagamento/nfce/autoridade_falsa.h"
#include "pagamento_telas/cupom_fiscal_rest_v2.h"
#include "pagamento_telas/emissao_cupom_rest_v2.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/programa.h"
#include "suporte/cups_teste.h"
#include "suporte/disco_cheio.h"
#include "suporte/proxy_banco.h"
#include "suporte/segredos_teste.h"

#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <pwd.h>
#include <unistd.h>

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;

// Fixture for receipt tests that run the program's own generator and printing code against a test
// authority. SetUp writes a program folder, fills the fiscal tables and points the global V2 hooks
// at this object. A test then either drives the payment screen with fecharMesa or prepares a paid
// delivery with entregaPaga, and compares what the database, the authority and the printer each
// hold. The hooks outlive the fixture and several capture `this`, so TearDown has to clear them.
class CupomPontaAPonta : public TelaPagamentoTeste {
protected:
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        FonteDosRetratos();
        // The authority has to exist before the address table is written, because the table's
        // content comes from it. The table is asked for SP, the same uf as the city inserted for
        // the issuer below; change one and the other must follow.
        sefaz = std::make_unique<mesalto::teste::AutoridadeFalsa>();
        QFile t(programa.arquivo("enderecos-nfce.tsv"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(sefaz->tabelaEnderecos(QStringLiteral("SP")));
        t.close();
        QFile ini(programa.arquivo("arquivo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The bundle is the CA of the same test chain that supplies the client certificate stored
        // in configuracaonfce below, so both ends of the HTTPS connection belong to one chain.
        ini.write("[nfce]\r\ncabundle=" + QFile::encodeName(mesalto::teste::cadeiaTeste().ca) + "\r\n");
        ini.close();
        // Done once both files are written and closed, so a reader of the program folder finds
        // them complete.
        shell::definirPastaPrograma(programa.caminho());

        auto& c = conn();
        const auto& cad = mesalto::teste::cadeiaTeste();
        c.executar(QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) "
                                  "values (1, 3550308, 'São Paulo', 'SP')"));
        c.executar(QStringLiteral("insert into regime (codregime, nome) values (1, 'Normal')"));
        c.executar(QStringLiteral(
            "insert into emitente (codemitente, razaosocial, nomefantasia, cnpjcpf, telefone, codcidade, cep, "
            "logradouro, numero, bairro, inscricaoestadualrg, codregime) values (1, 'Restaurante Teste Ltda', "
            "'Cantina & Cia', '11.222.333/0001-81', '1133334444', 1, '01001-000', 'Rua A', '100', 'Centro', "
            "'111111111111', 1)"));
        // The certificate is binary, so it goes in as a bound parameter together with its
        // password. The false in naoentraremcontingencia matters to the test with the authority
        // down, which expects the till to end up in contingency.
        c.executar(QStringLiteral(
            "insert into configuracaonfce (codconfiguracao, certificadopfx, senhapfx, geralidtoken, geraltoken, "
            "webservicesambiente, webservicesaguardar, qtdemcontigencia, temposaidacontigencia, "
            "naoentraremcontingencia) values (1, :pfx, :senha, '000001', 'CSC-DE-TESTE-123', 'Homologação', '0', "
            "5, 30, false)"),
                   {{QStringLiteral("pfx"), cad.pfxCliente}, {QStringLiteral("senha"), QString::fromLatin1(cad.senhaCliente)}});
        // Numbering starts at 200 for model 65, series 1. This is where the tests get their
        // expected values: the first sale carries 200, the authority lists it as "65/1/200", and a
        // second sale in the same test takes 201.
        c.executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) "
                                  "values (1, '65', '1', 200)"));
        c.executar(QStringLiteral("update caixa set codmodeloserie = 1, emcontigencia = false, qtdemcontigencia = 0 "
                                  "where codcaixa = 1"));
        c.executar(QStringLiteral("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda'), "
                                  "(2, 5405, 'Venda ST')"));
        c.executar(QStringLiteral("insert into ncm (ncm) values ('21069090'), ('22021000')"));
        // Two rows share the cti 'TTT' and differ by rate, and the two products updated below
        // match one each: product 2 at 18 pairs with codcfop 1 (5102), product 1 at 0 pairs with
        // codcfop 2 (5405). A rate changed in one place has to change in the other.
        c.executar(QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1), "
                                  "('TTT', 0, 2)"));
        c.executar(QStringLiteral(
            "update produto set cti = 'TTT', cst = '000', csosn = '102', aliquotaicms = 18, cstpis = '01', "
            "cstcofins = '01', ncm = '21069090', unidademedida = 'UN' where codproduto = 2"));
        c.executar(QStringLiteral(
            "update produto set cti = 'TTT', cst = '060', csosn = '500', aliquotaicms = 0, cstpis = '04', "
            "cstcofins = '04', ncm = '22021000', unidademedida = 'UN' where codproduto = 1"));
        c.executar(QStringLiteral("update formapagamento set restlivrocaixa = false"));
        c.executar(QStringLiteral("update configuracao2 set app_codcaixa = 1"));

        nfce::ligacao::OpcoesLigacao& o = opcoesNFCe;
        // Set before the options are copied into the lambda and the generator below; a callback
        // assigned after that would be missing from those copies. The copies still hold this
        // fixture's pointer, so their messages land in `mensagens`.
        o.aoMensagem = [this](const QString& m) { mensagens << m; };
        mesa::DefinirContextoMesaDoPrograma([o](bd::Conexao& conexao) {
            mesa::ligacao::TOpcoesMesaPrograma op;
            op.NFCe = o;
            op.Dashboard = false;
            return mesa::ligacao::MontarContextoMesa(conexao, op);
        });
        InstalarEmissaoCupomV2([this] { return &conn(); });
        GeradorCupomV2 = GeradorCupomDoPrograma(conn().parametros(), o);
        // The queue's name is looked up when it is asked for, not here: `fila` is still null
        // during SetUp and a test creates it later. Without a queue the name is empty, so the
        // tests that make none switch automatic printing off.
        ImpressorCupomV2 = ImpressorCupomDoPrograma(conn(), o, [this] { return fila ? fila->nome() : QString(); });
        // The real consumer screen, a CPF typed in it.
        AbridorCupomFiscalV2 = [this](TOrigemCupomV2 origem, int cod, int caixa, const QString& pill,
                                      const QString& sit, double valor, TEscolhaCupomV2& e) {
            // The screen is shown without a modal loop and driven from this function, so its
            // result can be read straight after Emitir. If it is not accepted, the function
            // answers false and leaves `e` as it came.
            TFCupomFiscalRestV2 f(conn(), false);
            f.Preparar(origem, cod, caixa, pill, sit, valor);
            f.show();
            QCoreApplication::processEvents();
            // The document must pass the CPF check digits for the seal to read as valid. The first
            // nine digits give a weighted sum of 295, and 2950 mod 11 is 2; with that digit added
            // the sum is 347, and 3470 mod 11 is 5, hence the ending 25.
            QTest::keyClicks(f.Documento()->Campo(), QStringLiteral("52998224725"));
            QCoreApplication::processEvents();
            // The seal shows its whole word beside the document.
            EXPECT_EQ(f.SeloDocumento()->text(), QString::fromUtf8("VÁLIDO"));
            // text() returns the whole word even when the label is too narrow to show it, so the
            // width is measured too: the word in the label's own font plus 12 pixels.
            EXPECT_GE(f.SeloDocumento()->width(),
                      f.SeloDocumento()->fontMetrics().horizontalAdvance(QString::fromUtf8("VÁLIDO")) + 12);
            // Copied to the fixture because the screen is destroyed when this function returns,
            // while the test checks the texts later.
            textosConsumidor = TextosVisiveis(&f);
            Retratar(&f, QStringLiteral("ponta_consumidor"));
            f.Emitir();
            if (f.result() != QDialog::Accepted)
                return false;
            e = f.Regras()->Escolha();
            return true;
        };
        acoes.EmitirCupom = nullptr;
        acoes.CaixaNFCe = nullptr;
        acoes.Fechar = nullptr;
    }
    void TearDown() override {
        // The window goes first: the timer of responderEmissao is its child and writes to this
        // fixture's lists. The hooks follow, since they capture `this` or use the queue, and only
        // then are the queue and the authority destroyed. The base class comes last because it was
        // set up first.
        w.reset();
        AbridorCupomFiscalV2 = nullptr;
        AbridorEmissaoCupomV2 = nullptr;
        GeradorCupomV2 = nullptr;
        ImpressorCupomV2 = nullptr;
        mesa::DefinirContextoMesaDoPrograma({});
        shell::definirPastaPrograma(QString());
        fila.reset();
        sefaz.reset();
        TelaPagamentoTeste::TearDown();
    }
    void teclar(int k, const QString& texto = {}) {
        // The event is delivered straight to the payment window, whatever widget has the focus,
        // and the handler has run when sendEvent returns. processEvents then lets work queued by
        // the handler happen before the next key.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w.get(), &e);
        QCoreApplication::processEvents();
    }
    // Picks the form by name on the form step and pays `valor` with it.
    void pagar(const QString& forma, const QString& valor) {
        // Finds the digit that selects the form, so the test does not depend on the order of the
        // forms. Zero means not found, and also covers a Tecla that is not a number.
        int n = 0;
        const auto formas = w->Regras()->Formas();
        for (const auto& f : formas)
            if (f.Descricao == forma)
                n = f.Tecla.toInt();
        // A failed ASSERT leaves this function only; fecharMesa carries on with its next step, so
        // look at the first failure reported.
        ASSERT_GT(n, 0) << forma.toStdString();
        // Qt's digit key codes are consecutive, so form 3 becomes Key_0 + 3, that is Key_3, with
        // the text "3". This holds for a single digit, 1 to 9.
        teclar(Qt::Key_0 + n, QString::number(n));
        QTest::keyClicks(w->CampoValor()->Edit(), valor);
        teclar(Qt::Key_Return);
    }
    // While a modal emission window is up: answer each outcome with Enter
    // (OK, or the retry), remembering what it showed.
    void responderEmissao() {
        // Polling is needed because the key that records the close can sit inside a modal loop,
        // where the test's own code does not run but timers do. Start it before that key is sent.
        // The payment window owns the timer, so destroying the window stops it.
        QTimer* t = new QTimer(w.get());
        QObject::connect(t, &QTimer::timeout, t, [this] {
            for (QWidget* x : QApplication::topLevelWidgets())
                if (auto* e = qobject_cast<TFEmissaoCupomRestV2*>(x); e && e->isVisible() && !e->Emitindo() &&
                                                                       e->Regras()->Retorno().Estado !=
                                                                           TEstadoCupomV2::ecEmitindo) {
                    // Recorded before Enter is sent, because Enter closes the window or starts the
                    // retry and the outcome would be gone. The size is read after the append, so
                    // the first picture is ponta_1. An outcome still showing at the next tick
                    // would be recorded twice, which the exact title lists in the tests would
                    // catch.
                    titulos << e->TituloCabecalho()->text();
                    avisos << e->UltimoAviso();
                    Retratar(e, QStringLiteral("ponta_") + QString::number(titulos.size()));
                    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(e, &k);
                }
        });
        t->start(50);
    }
    // Opens the payment screen on table 1 with two items, pays the card part
    // and 30 in cash for the last 20, and records the close.
    int fecharMesa(double& total) {
        const int pedido = abrir(1);
        lancar(1, pedido, {{Burger, 2, 20}, {Coca, 1, 5}});
        // The total is read back instead of assumed to be 45, the sum of the items (2 x 20 + 5),
        // so an amount added by the program does not upset the payments below.
        total = valor(QStringLiteral("select valortotalnf from pedido where codpedido = :p"),
                      {{QStringLiteral("p"), pedido}})
                    .toDouble();
        // The account is loaded into the payment rules before the screen is prepared, since
        // Preparar receives those same rules.
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        w = std::make_unique<TFPagamentoRestV2>();
        w->Preparar(*pg, false, {}, acoes);
        w->show();
        w->resize(1130, 680);
        QCoreApplication::processEvents();
        // Paying total - 20 by card keeps the rest at 20 whatever the total is, so 30 in cash
        // gives 10 of change. With a total of 45 the card amount is typed as "25,00", with the
        // decimal comma.
        pagar(QStringLiteral("Cartão"), QString::number(total - 20, 'f', 2).replace('.', ','));
        pagar(QStringLiteral("Dinheiro"), QStringLiteral("30"));
        EXPECT_TRUE(w->BotaoGravar()->isEnabled());
        // The responder and the answer to the confirmation must both be in place before the final
        // Enter, which closes the account and leads on to the consumer screen and the emission
        // window.
        responderEmissao();
        dialogos.respostas = {true};
        teclar(Qt::Key_Return);
        return pedido;
    }

    // The sale of two items paid in two forms with 10.00 of change, its NFC-e
    // authorised by the authority with the consumer's CPF; answers the key.
    QString conferirVendaAutorizada(int v, const QString& conta, int codigo) {
        const bd::Parametros pv{{QStringLiteral("v"), v}};
        EXPECT_EQ(valor(QStringLiteral("select count(*) from produtovenda where codvenda = :v"), pv).toInt(), 2);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :v"), pv).toInt(), 2);
        // `conta` is a column name, codpedido or codentrega, and SQL cannot bind a column name, so
        // it is put into the text; the value is still bound. Cancelled payments are left out of
        // the sum.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(troco) from pagamentoparcial where %1 = :c and not cancelado")
                                   .arg(conta),
                               {{QStringLiteral("c"), codigo}})
                             .toDouble(),
                         10);
        EXPECT_EQ(valor(QStringLiteral("select status from nfce where codvenda = :v"), pv).toString(),
                  QStringLiteral("Transmitida"));
        const QString chave = valor(QStringLiteral("select chnfe from nfce where codvenda = :v"), pv).toString();
        // Asks the authority about the key rather than trusting the stored status alone: 100 is
        // its code for an authorised document.
        EXPECT_EQ(sefaz->situacao(chave), 100);
        const QString xml = valor(QStringLiteral("select arquivoxml from xmlvenda where codvenda = :v order by "
                                                 "codxmlvenda desc limit 1"),
                                  pv)
                                .toString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<CPF>52998224725</CPF>"))) << xml.left(300).toStdString();
        return chave;
    }

    // A delivery of 45.00 (two items) paid by card and cash with change,
    // closed and waiting for its receipt.
    int entregaPaga() {
        const int cod = entrega(45);
        // The items add up to the 45 given to the delivery: 2 x 20 + 1 x 5.
        conn().executar(QStringLiteral(
                            "insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                            "sequenciaacrescimo, cancelado, datahorainsercao) values (:e, :b, 2, 20, 40, 0, false, now()), "
                            "(:e, :c, 1, 5, 5, 0, false, now())"),
                        {{QStringLiteral("e"), cod}, {QStringLiteral("b"), int(Burger)}, {QStringLiteral("c"), int(Coca)}});
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, cod);
        QString msg;
        // No screen is involved here: 25 by card leaves 20, and 30 in cash gives the 10 of change
        // that conferirVendaAutorizada expects. The payments have to go in before the account can
        // be closed.
        EXPECT_GT(pg->InserirPagamentoV2(pagamento::teste_conta::Cartao, R("25"), nullptr, msg), 0) << msg.toStdString();
        EXPECT_GT(pg->InserirPagamentoV2(pagamento::teste_conta::Dinheiro, R("30"), nullptr, msg), 0) << msg.toStdString();
        EXPECT_TRUE(pg->FecharContaEntregaV2(cod, msg)) << msg.toStdString();
        return cod;
    }
    // Zero stands for a delivery not yet linked to a sale, which is why the tests assert a value
    // above zero before using it.
    int vendaDaEntrega(int cod) {
        return valor(QStringLiteral("select coalesce(codvenda, 0) from entrega where codentrega = :e"),
                     {{QStringLiteral("e"), cod}})
            .toInt();
    }
    // "number status" of the sale as stored, the number its stored receipt
    // carries ("-" without one).
    QString numeroEStatus(int v) {
        // Joins three independent records so that one comparison shows whether they agree: "200 -
        // -" is a sale that took its number but has no receipt, "200 200 Transmitida" one whose
        // stored receipt carries that same number. A status may contain spaces, so tests that need
        // just the first parts cut them with section().
        const bd::Parametros pv{{QStringLiteral("v"), v}};
        const QString xml = valor(QStringLiteral("select coalesce((select arquivoxml from xmlvenda where codvenda = :v "
                                                 "order by codxmlvenda desc limit 1), '')"),
                                  pv)
                                .toString();
        const qsizetype i = xml.indexOf(QStringLiteral("<nNF>"));
        // The 5 is the length of the opening tag. For "<nNF>200</nNF>" at position 0 the closing
        // tag is at 8, so three characters are taken from position 5.
        const QString noXml = i < 0 ? QStringLiteral("-") : xml.mid(i + 5, xml.indexOf(QStringLiteral("</nNF>")) - i - 5);
        return valor(QStringLiteral("select numeronf from venda where codvenda = :v"), pv).toString() + QLatin1Char(' ') +
               noXml + QLatin1Char(' ') +
               valor(QStringLiteral("select coalesce((select status from nfce where codvenda = :v order by codnfce "
                                    "desc limit 1), '-')"),
                     pv)
                   .toString();
    }

    // Kept as a member so a test can build a second generator with the same options, as the lost
    // connection test does.
    nfce::ligacao::OpcoesLigacao opcoesNFCe;
    mesalto::teste::PastaTemporaria programa;
    std::unique_ptr<mesalto::teste::AutoridadeFalsa> sefaz;
    // Null until a test creates it. It needs the port of an ImpressoraDeRede, so the printer is
    // made first.
    std::unique_ptr<mesalto::teste::FilaCups> fila;
    std::unique_ptr<TFPagamentoRestV2> w;
    // `titulos` and `avisos` grow together in responderEmissao, one entry per outcome in the order
    // shown.
    QStringList mensagens, titulos, avisos, textosConsumidor;
};

TEST_F(CupomPontaAPonta, ContaDaMesaPagaViraCupomAutorizadoEImpresso) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::ImpressoraDeRede rede;
    fila = std::make_unique<mesalto::teste::FilaCups>(mesalto::teste::nomeFilaUnico(QStringLiteral("CUPOM_V2")),
                                                      rede.porta());

    double total = 0;
    const int pedido = fecharMesa(total);
    ASSERT_GT(total, 45 - 0.001);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    // Both conditions are needed: an outcome was recorded, and the payment screen has closed after
    // it. Either one alone could let the checks below run while the flow is still going.
    ASSERT_TRUE(EsperarAte([this] { return !titulos.isEmpty() && !w->isVisible(); }, 60000));
    // Comparing the whole list also proves that there was a single outcome, with no retry on the
    // way.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Cupom autorizado")});
    EXPECT_TRUE(textosConsumidor.contains(QString::fromUtf8("VÁLIDO"))) << textosConsumidor.join('|').toStdString();

    const int v =
        valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}}).toInt();
    ASSERT_GT(v, 0);
    EXPECT_EQ(valor(QStringLiteral("select fechado from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toBool(),
              true);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
    const QString chave = conferirVendaAutorizada(v, QStringLiteral("codpedido"), pedido);

    // Printed by itself on the bill printer, once.
    ASSERT_TRUE(rede.esperar(1));
    const QString papel = mesalto::teste::textoDoPdf(rede.trabalhos().at(0));
    // The printed key is broken into groups and the PDF's text may wrap it, so whitespace is
    // removed before looking for the unbroken key.
    EXPECT_TRUE(QString(papel).remove(QRegularExpression(QStringLiteral("\\s"))).contains(chave)) << papel.toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("Burger")));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Cupom impresso na %1.").arg(fila->nome())});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The authority is down: the first run leaves the sale without receipt and
// the till in contingency; "Emitir em contingência" issues it offline, and
// the offline receipt prints.
TEST_F(CupomPontaAPonta, SefazForaDoArEmiteEmContingenciaNaSegundaVez) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::ImpressoraDeRede rede;
    fila = std::make_unique<mesalto::teste::FilaCups>(mesalto::teste::nomeFilaUnico(QStringLiteral("CUPOM_OFF")),
                                                      rede.porta());
    // Must come before fecharMesa, because the issue starts inside it.
    sefaz->cenario(mesalto::teste::CenarioAutorizacao::ForaDoAr);
    double total = 0;
    const int pedido = fecharMesa(total);
    // Two outcomes are expected because the Enter sent on the first one starts the retry. The wait
    // is longer than in the test above since it covers both runs.
    ASSERT_TRUE(EsperarAte([this] { return titulos.size() >= 2 && !w->isVisible(); }, 90000))
        << titulos.join('|').toStdString();
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("A SEFAZ não respondeu"),
                                    QString::fromUtf8("Cupom emitido em contingência")}));
    EXPECT_TRUE(valor(QStringLiteral("select emcontigencia from caixa where codcaixa = 1")).toBool());
    const int v =
        valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}}).toInt();
    ASSERT_GT(v, 0);
    EXPECT_TRUE(valor(QStringLiteral("select status from nfce where codvenda = :v order by codnfce desc limit 1"),
                      {{QStringLiteral("v"), v}})
                    .toString()
                    .startsWith(QString::fromUtf8("Contingência")));
    ASSERT_TRUE(rede.esperar(1));
    const QString papel = mesalto::teste::textoDoPdf(rede.trabalhos().at(0));
    EXPECT_TRUE(papel.contains(QStringLiteral("Burger"))) << papel.toStdString();
    // The first run left no receipt, so the offline one is the single job the printer may have
    // received.
    EXPECT_EQ(rede.trabalhos().size(), 1);
}

// A delivery's account: paid through the payment rules (cash with change and
// a card), then its receipt issued through the program's generator on the
// emission window's worker, authorised and printed on the bill printer.
TEST_F(CupomPontaAPonta, EntregaPagaViraCupomPeloGeradorDoPrograma) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::ImpressoraDeRede rede;
    fila = std::make_unique<mesalto::teste::FilaCups>(mesalto::teste::nomeFilaUnico(QStringLiteral("CUPOM_ENT")),
                                                      rede.porta());
    const int cod = entregaPaga();

    TEscolhaCupomV2 escolha;
    // The digits are what ends up in the receipt's XML; the formatted text in Consumidor is the
    // readable form of the same document.
    escolha.CnpjCpf = QStringLiteral("52998224725");
    escolha.Consumidor = QStringLiteral("CPF 529.982.247-25");
    escolha.Caixa = QString::fromUtf8("caixa 1 · série 1");
    TFEmissaoCupomRestV2 j(conn());
    j.Preparar(TOrigemCupomV2::ocEntrega, cod, 1, QStringLiteral("Entrega 1"), 45, escolha);
    j.show();
    // The issue runs on a worker, so the test pumps events until the worker has stopped and the
    // state has left ecEmitindo, the same pair of conditions responderEmissao uses.
    ASSERT_TRUE(EsperarAte(
        [&] { return !j.Emitindo() && j.Regras()->Retorno().Estado != TEstadoCupomV2::ecEmitindo; }, 60000));
    Retratar(&j, QStringLiteral("ponta_entrega"));
    EXPECT_EQ(j.TituloCabecalho()->text(), QStringLiteral("Cupom autorizado")) << mensagens.join('|').toStdString();

    const int v = valor(QStringLiteral("select codvenda from entrega where codentrega = :e"), {{QStringLiteral("e"), cod}})
                      .toInt();
    ASSERT_GT(v, 0);
    const QString chave = conferirVendaAutorizada(v, QStringLiteral("codentrega"), cod);
    ASSERT_TRUE(rede.esperar(1));
    const QString papel = mesalto::teste::textoDoPdf(rede.trabalhos().at(0));
    EXPECT_TRUE(QString(papel).remove(QRegularExpression(QStringLiteral("\\s"))).contains(chave)) << papel.toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("Coca")));
    EXPECT_EQ(j.UltimoAviso(), QStringLiteral("Cupom impresso na %1.").arg(fila->nome()));
}

// The database of the tests with the receipts' XML table on a disk of its
// own that the test fills: a really full disk under the server, for
// xmlvenda only (the rest of the database writes as usual). Needs root (a
// tmpfs mounted); `pronto` is false elsewhere.
class XmlNumDiscoCheio {
public:
    // Any step that cannot be done returns early with m_pronto still false, which makes pronto()
    // answer no and the destructor leave the database alone.
    explicit XmlNumDiscoCheio(bd::Conexao& c) : m_c(c) {
        if (!m_disco.montado())
            return;
        const passwd* pg = ::getpwnam("postgres");
        // PostgreSQL requires a tablespace folder to belong to the user the server runs as, and
        // changing the owner needs root.
        if (!pg || ::chown(QFile::encodeName(m_disco.caminho()).constData(), pg->pw_uid, pg->pw_gid) != 0)
            return;
        // one cluster serves the tests running at once: a name of this database's own
        m_nome = QStringLiteral("xml_cheio_") + m_c.executar(QStringLiteral("select current_database()"))
                                                     .unicoValor()
                                                     .toString()
                                                     .remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
        // the name and the folder are the test's own, never input
        m_c.executar(QStringLiteral("create tablespace %1 location '%2'").arg(m_nome, m_disco.caminho()));
        // Moves the table's data but not its indexes, which stay where they were.
        m_c.executar(QStringLiteral("alter table xmlvenda set tablespace %1").arg(m_nome));
        m_pronto = true;
    }
    ~XmlNumDiscoCheio() {
        if (!m_pronto)
            return;
        // The order matters: free the space, move the table back, then drop the tablespace, which
        // PostgreSQL allows only when it is empty. The disk is a member, so it is still mounted
        // during these steps. Exceptions stop here because one leaving a destructor would end the
        // whole test program.
        try {
            m_disco.esvaziar();
            m_c.executar(QStringLiteral("alter table xmlvenda set tablespace pg_default"));
            m_c.executar(QStringLiteral("drop tablespace %1").arg(m_nome));
        } catch (const std::exception&) {
        }
    }
    bool pronto() const { return m_pronto; }
    bool encher() { return m_disco.encher(); }
    void esvaziar() { m_disco.esvaziar(); }

private:
    // Borrowed, so the connection must outlive this object. In the test it is a local variable and
    // is destroyed before TearDown runs.
    bd::Conexao& m_c;
    mesalto::teste::DiscoCheio m_disco{512};
    QString m_nome;
    bool m_pronto = false;
};

// A failure here never reads as the authority's answer: a workstation
// without the secrets' key, a full database disk while the receipt's XML is
// stored (online and offline), a connection lost once the authority
// authorised, each through the program's generator, each with its own
// sentence, and the retry once it is mended issues the sale's receipt with
// the number the sale took.
TEST_F(CupomPontaAPonta, SemChaveDosSegredosOCupomNaoFoiGeradoENaoEhRecusaDaSefaz) {
    conn().executar(QStringLiteral("update configuracao2 set rest_imprimir_venda_automaticamente = false"));
    const int cod = entregaPaga();
    TEscolhaCupomV2 escolha;
    mesalto::teste::EstacaoComSegredos estacao(conn(), true);
    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    QString semChave;
    try {
        // The expected sentence is taken from the configuration controller itself, so the test
        // checks that the screen passes on the original reason without repeating its wording here.
        domain::TController_ConfiguracaoNfce(conn()).Buscar();
    } catch (const std::exception& e) {
        semChave = QString::fromUtf8(e.what());
    }
    ASSERT_FALSE(semChave.isEmpty());
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocEntrega, cod, 1, QStringLiteral("Entrega 1"), 45, escolha);
    r.Emitir();
    // The state is ecSemVenda although a sale was stored: the checks below find the sale linked to
    // the delivery and holding number 200.
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecSemVenda);
    EXPECT_EQ(r.Vista().Titulo, QString::fromUtf8("O cupom não foi gerado"));
    EXPECT_EQ(r.Vista().TextoCaixa, semChave);
    const int v = vendaDaEntrega(cod);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(r.Vista().Nota.contains(QStringLiteral("A venda %1 ficou gravada, sem cupom.").arg(v)));
    EXPECT_EQ(numeroEStatus(v), QStringLiteral("200 - -"));
    // No authorisation request reached the authority, so the failure cannot be an answer of its
    // own.
    EXPECT_EQ(sefaz->pedidos(QStringLiteral("NFeAutorizacao4")), 0);

    // the key copied in: the same sale, its number, authorised
    ASSERT_EQ(estacao.ComChave(), shell::TSituacaoSegredos::Pronto);
    // The address table and the bundle are written again through the shell's functions, not
    // through `programa`, so they land in whatever folder is the program's now that the station
    // has been set up.
    QFile t(shell::arquivoNaPastaPrograma(QStringLiteral("enderecos-nfce.tsv")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(sefaz->tabelaEnderecos(QStringLiteral("SP")));
    t.close();
    shell::GravarArquivoIni(QStringLiteral("nfce"), QStringLiteral("cabundle"), mesalto::teste::cadeiaTeste().ca);
    r.Emitir();
    EXPECT_EQ(r.Vista().Titulo, QStringLiteral("Cupom autorizado")) << r.Vista().TextoCaixa.toStdString();
    // The retry must reuse the sale. A new one would take 201, and the two checks that follow
    // would show it.
    EXPECT_EQ(vendaDaEntrega(cod), v);
    EXPECT_EQ(numeroEStatus(v), QStringLiteral("200 200 Transmitida"));
    EXPECT_EQ(sefaz->numerosAutorizados(), QStringList{QStringLiteral("65/1/200")});
}

TEST_F(CupomPontaAPonta, DiscoCheioAoGravarOXmlTemFraseProprianoEnvioENaContingencia) {
    XmlNumDiscoCheio disco(conn());
    if (!disco.pronto())
        GTEST_SKIP() << "sem permissão para montar um tmpfs e criar o tablespace aqui";
    conn().executar(QStringLiteral("update configuracao2 set rest_imprimir_venda_automaticamente = false"));
    TEscolhaCupomV2 escolha;
    // Each row is one way of issuing, with the title and status expected after the disk has room
    // again. The rows run in order on the same till, so the first sale takes 200 and the second
    // 201.
    struct Caso {
        const char* nome;
        bool contingencia;
        const char* depois; // title once the disk has room again
        const char* status;
    } casos[] = {
        {"online", false, "Cupom autorizado", "Transmitida"},
        {"contingencia", true, "Cupom emitido em contingência", "Contingência"},
    };
    int numero = 200;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The till's state is set for each case, so the second does not depend on what the first
        // left behind.
        conn().executar(QStringLiteral("update caixa set emcontigencia = :c, datahoraentradacontigencia = now(), "
                                       "qtdemcontigencia = 0 where codcaixa = 1"),
                        {{QStringLiteral("c"), c.contingencia}});
        const int cod = entregaPaga();
        // Filled after the delivery is paid and closed, so the issue is the first step to meet the
        // full disk.
        ASSERT_TRUE(disco.encher());
        TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocEntrega, cod, 1, QStringLiteral("Entrega 1"), 45, escolha);
        r.Emitir();
        EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecSemVenda);
        EXPECT_EQ(r.Vista().Titulo, QString::fromUtf8("O cupom não foi gerado"));
        EXPECT_EQ(r.Vista().TextoCaixa, QString::fromUtf8(bd::MensagemDiscoCheio));
        const int v = vendaDaEntrega(cod);
        ASSERT_GT(v, 0);
        EXPECT_TRUE(r.Vista().Nota.contains(QStringLiteral("A venda %1 ficou gravada, sem cupom.").arg(v)));
        // Compares the number and the missing XML, for example "200 -", and leaves out the status.
        EXPECT_EQ(numeroEStatus(v).section(QLatin1Char(' '), 0, 1), QStringLiteral("%1 -").arg(numero));
        if (!c.contingencia) {
            // authorised, and the document sent kept for the next issue
            const QString chave = valor(QStringLiteral("select chnfe from nfce_envio where codvenda = :v"),
                                        {{QStringLiteral("v"), v}})
                                      .toString();
            EXPECT_EQ(sefaz->situacao(chave), 100);
        }
        disco.esvaziar();
        r.Emitir();
        EXPECT_EQ(r.Vista().Titulo, QString::fromUtf8(c.depois)) << r.Vista().TextoCaixa.toStdString();
        // The first arg() replaces both %1, so the number of the sale and that of the XML must be
        // equal: "200 200 Transmitida", then "201 201 Contingência".
        EXPECT_EQ(numeroEStatus(v), QStringLiteral("%1 %1 %2").arg(numero).arg(QString::fromUtf8(c.status)));
        // Counts the whole table: once the receipt is stored, no sent document may be left
        // waiting.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from nfce_envio")).toInt(), 0);
        ++numero;
    }
    // Number 201 is absent because that receipt was issued offline and was not sent to the
    // authority.
    EXPECT_EQ(sefaz->numerosAutorizados(), QStringList{QStringLiteral("65/1/200")});
}

TEST_F(CupomPontaAPonta, ConexaoPerdidaDepoisDaAutorizacaoTemFraseProprianaoRecusa) {
    conn().executar(QStringLiteral("update configuracao2 set rest_imprimir_venda_automaticamente = false"));
    const int cod = entregaPaga();
    mesalto::teste::ProxyBanco proxy(conn().parametros());
    // Only the generator goes through the proxy. The rules and the test's own queries keep conn(),
    // so they still work while the proxy is off.
    GeradorCupomV2 = GeradorCupomDoPrograma(proxy.parametros(), opcoesNFCe);
    // the authority answers; this workstation's connection is gone before it stores the answer
    sefaz->aoReceber = [&proxy](const QString& servico) {
        // Cutting on this service lets the submission, NFeAutorizacao4, go through first. The
        // document is then authorised while the workstation can no longer store the result.
        if (servico == QLatin1String("NFeRetAutorizacao4"))
            proxy.desligar();
    };
    TEscolhaCupomV2 escolha;
    TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocEntrega, cod, 1, QStringLiteral("Entrega 1"), 45, escolha);
    r.Emitir();
    EXPECT_EQ(r.Retorno().Estado, TEstadoCupomV2::ecSemVenda);
    EXPECT_EQ(r.Vista().Titulo, QString::fromUtf8("O cupom não foi gerado"));
    EXPECT_TRUE(r.Vista().TextoCaixa.contains(QStringLiteral("conexão com o banco de dados"))) << r.Vista().TextoCaixa.toStdString();
    EXPECT_FALSE(r.Vista().TextoCaixa.contains(QStringLiteral("SEFAZ")));
    const int v = vendaDaEntrega(cod);
    ASSERT_GT(v, 0);
    EXPECT_EQ(numeroEStatus(v).section(QLatin1Char(' '), 0, 0), QStringLiteral("200"));
    EXPECT_EQ(sefaz->numerosAutorizados(), QStringList{QStringLiteral("65/1/200")});

    // connected again: the retry consults the authority about the document sent
    sefaz->aoReceber = nullptr;
    // The callback was removed just above; otherwise the retry's own query of this service could
    // cut the connection again. It also held a reference to `proxy`, which is destroyed before the
    // authority.
    proxy.ligar();
    r.Emitir();
    EXPECT_EQ(r.Vista().Titulo, QStringLiteral("Cupom autorizado")) << r.Vista().TextoCaixa.toStdString();
    EXPECT_EQ(numeroEStatus(v), QStringLiteral("200 200 Transmitida"));
    // Still one submission after both runs: the retry recovered the authorised document by asking
    // about it and did not send it again.
    EXPECT_EQ(sefaz->pedidos(QStringLiteral("NFeAutorizacao4")), 1);
}

// The issuing object finds no receipt to print for the sale (none stored, or
// one never sent): the operator is told the receipt was not printed and why;
// the sale stays linked to the order.
TEST_F(CupomPontaAPonta, SemCupomParaImprimirDizOMotivoEGuardaAVenda) {
    const int pedido = mesaCom(1, 35.5);
    // The sale is inserted by hand, without an issue, so that it has no nfce row at first.
    const int v = valor(QStringLiteral("insert into venda (codcaixa, codmodeloserie, numeronf) values (1, 1, 250) "
                                       "returning codvenda"))
                      .toInt();
    conn().executar(QStringLiteral("update pedido set codvenda = :v where codpedido = :p"),
                    {{QStringLiteral("v"), v}, {QStringLiteral("p"), pedido}});
    // The order matters: the first case needs a sale without an nfce row, and the row added by the
    // second, with an empty status, is not removed.
    const std::pair<bool, const char*> casos[] = {
        {false, "Não Existem NFC-e Selecionada Para Efetuar a Impressão"},
        {true, "NFC-e não Transmitida!"},
    };
    TEscolhaCupomV2 escolha;
    for (const auto& [linha, motivo] : casos) {
        SCOPED_TRACE(motivo);
        if (linha)
            conn().executar(QStringLiteral("insert into nfce (codvenda, status) values (:v, '')"),
                            {{QStringLiteral("v"), v}});
        TRegrasEmissaoCupomRestV2 r(conn(), TOrigemCupomV2::ocMesa, pedido, 1, QStringLiteral("Mesa 1"), 35.5, escolha);
        // Builds the outcome from an empty return instead of calling Emitir, so printing is tried
        // without issuing anything.
        r.MostrarResultado(r.LerRetorno({}));
        // Cleared so that the last entry belongs to this case. An entry joins the kind of dialog,
        // its title, its text and the reason with bars.
        dialogos.log.clear();
        QString aviso;
        EXPECT_FALSE(r.ImprimirCupom(aviso));
        ASSERT_FALSE(dialogos.log.isEmpty());
        EXPECT_TRUE(dialogos.log.last().startsWith(
            QString::fromUtf8("informar|Cupom fiscal|O cupom não foi impresso.|") + QString::fromUtf8(motivo)))
            << dialogos.log.last().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select codvenda from pedido where codpedido = :p"),
                        {{QStringLiteral("p"), pedido}})
                      .toInt(),
                  v);
    }
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
