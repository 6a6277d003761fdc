/*
 * Sends sales as electronic receipts to a simulated tax authority and checks both the message it
 * received and what was left in the database. A test usually picks a scenario for the authority,
 * passes a local copy of the sale code to Transmitir, then reads back nfce, xmlvenda, venda and
 * caixa. The outcomes covered are authorisation, rejection, an answer recovered by consultation, a
 * connection failure that puts the till in contingency, and offline issue. The till's state in the
 * database decides whether a later sale goes online, so steps within a test depend on the order
 * they run in. The last two tests follow rounding from the sale's lines to the receipt's totals.
 */
#include "pagamento/nfce/nfce_fixture.h"

#include "domain/controllers/caixa_contingencia.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// The column is spliced in with %1 because SQL parameters can bind values but not identifiers; the
// sale code stays a bound parameter.
const QString SqlNfce = QStringLiteral("SELECT %1 FROM nfce WHERE codvenda = :v");

} // namespace

class Transmissao : public NFCeTeste {
protected:
    // Leaving v at 0 means the fixture's own sale; tests that create further sales must pass their
    // code, or they would read the wrong receipt.
    QString nfce(const char* coluna, int v = 0) {
        return valor(SqlNfce.arg(QLatin1String(coluna)), {{"v", v ? v : venda}});
    }
    // A sale can have several XML rows, one per stage of its transmission. The newest is taken,
    // with codxmlvenda breaking the tie when two rows carry the same date.
    QString ultimoXml(const char* coluna, int v = 0) {
        return valor(QStringLiteral("SELECT %1 FROM xmlvenda WHERE codvenda = :v ORDER BY data DESC, codxmlvenda DESC "
                                    "LIMIT 1").arg(QLatin1String(coluna)),
                     {{"v", v ? v : venda}});
    }
    // The boolean comes back as text, hence the comparison with "true". The till is fixed at code
    // 1, the one the contingency tests put in that state.
    bool emContingencia() { return valor(QStringLiteral("SELECT emcontigencia FROM caixa WHERE codcaixa = 1")) == "true"; }
};

TEST_F(Transmissao, autorizadaGravaProtocoloXmlEStatusNaVendaEPagamentos) {
    auto nfe = novoNFe();
    // Transmitir may put another sale's code in its argument when it issues a contingency copy, so
    // a local variable is passed. Finding it unchanged afterwards shows that no copy took the
    // sale's place.
    int v = venda;
    ASSERT_TRUE(nfe->Transmitir(v, false));
    EXPECT_EQ(v, venda);
    const QString chave = nfce("chnfe");
    EXPECT_TRUE(fiscal::chaveValida(chave)) << chave.toStdString();
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(nfce("cstat"), "100");
    EXPECT_EQ(nfce("nprot"), sefaz->protocolo(chave));
    EXPECT_EQ(valor("SELECT dfe_status FROM venda WHERE codvenda = :v", {{"v", venda}}), "Transmitida");
    // The sale was paid in two parts, and both payment rows must take the status; the two detPag
    // groups checked further down are the same payments in the message.
    EXPECT_EQ(contar("SELECT count(*) FROM pgtomovimentoecf WHERE codvenda = :v AND status = 'Transmitida'",
                     {{"v", venda}}), 2);
    EXPECT_FALSE(emContingencia());
    // what was sent: the emitter's client certificate, a lot the schema accepts
    EXPECT_EQ(sefaz->titularCertificado(), "RESTAURANTE TESTE:11222333000181");
    const QByteArray enviado = sefaz->ultimaMensagem("NFeAutorizacao4");
    EXPECT_NO_THROW(fiscal::validarEsquema(enviado, "enviNFe_v4.00.xsd"));
    EXPECT_TRUE(enviado.contains("<CPF>52998224725</CPF>"));
    EXPECT_EQ(enviado.count("<detPag>"), 2);
    EXPECT_TRUE(enviado.contains("<vTroco>7.00</vTroco>"));
    EXPECT_TRUE(enviado.contains("<qrCode>"));
    // stored: the document with its protocol
    const QByteArray proc = ultimoXml("arquivoxml").toUtf8();
    // The sent lot and the stored document have different root elements, so they are validated
    // against different schemas: enviNFe for the request, procNFe for the receipt joined to its
    // protocol.
    EXPECT_NO_THROW(fiscal::validarEsquema(proc, "procNFe_v4.00.xsd"));
    EXPECT_EQ(ultimoXml("status"), "Transmitida");
    EXPECT_EQ(ultimoXml("cstat"), "100");
}

TEST_F(Transmissao, autorizacaoForaDePrazoContaComoTransmitida) {
    sefaz->cenario(CenarioAutorizacao::AutorizarForaPrazo);
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    EXPECT_EQ(nfce("status"), "Transmitida");
    // Code 150 is an authorisation given out of time. Accepting 100 alone would leave an
    // authorised receipt without its status.
    EXPECT_EQ(nfce("cstat"), "150");
}

TEST_F(Transmissao, rejeicaoChegaAoChamadorSemStatusESemContingencia) {
    struct Caso { int codigo; const char* motivo; };
    for (const Caso& caso : {Caso{778, "Rejeicao: Informado NCM inexistente"},
                             Caso{302, "Uso Denegado: Irregularidade fiscal do destinatario"}}) {
        SCOPED_TRACE(caso.codigo);
        // A new sale for each case keeps the counts apart: the single xmlvenda row expected below
        // must come from this attempt.
        const int v0 = inserirVenda();
        sefaz->codigoRejeicao = caso.codigo;
        sefaz->motivoRejeicao = QString::fromLatin1(caso.motivo);
        sefaz->cenario(CenarioAutorizacao::Rejeitar);
        int v = v0;
        try {
            // A contingency copy is allowed here, yet none may be made: the authority did answer,
            // and its refusal is not a connection failure. The unchanged v and the missing
            // "duplicar" call below confirm it.
            novoNFe()->Transmitir(v, true);
            ADD_FAILURE() << "a rejeição deveria chegar ao chamador";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::number(caso.codigo))) << e.what();
            // the authority's own answer, told apart from any failure here
            const auto* r = dynamic_cast<const nfce::RejeicaoSefaz*>(&e);
            // The cast gives null for any other exception type. The assertion ends the test there,
            // before the pointer is used to read the code.
            ASSERT_NE(r, nullptr) << e.what();
            EXPECT_EQ(r->codigo(), caso.codigo);
        }
        EXPECT_EQ(v, v0);
        EXPECT_EQ(nfce("status", v0), "");
        EXPECT_TRUE(fiscal::chaveValida(nfce("chnfe", v0)));
        // The coalesce separates null from empty text: a null status would read as 'nulo' and
        // fail, so the rejection must leave an empty string.
        EXPECT_EQ(valor("SELECT coalesce(dfe_status, 'nulo') FROM venda WHERE codvenda = :v", {{"v", v0}}), "");
        EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v AND coalesce(status, '') = ''",
                         {{"v", v0}}), 1);
        EXPECT_FALSE(emContingencia());
        EXPECT_FALSE(servicos->chamadas.join(',').contains("duplicar"));
    }
    // the consultation looked for it after each rejection
    EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4"), 2);
}

TEST_F(Transmissao, duplicidadeComProtocoloAnteriorFicaTransmitida) {
    auto nfe = novoNFe();
    nfe->NaoAtualizarDataHora = true;
    nfe->GerarNFCe(venda, false); // fixes the random code, hence the key
    const QString chave = nfe->GerarChaveVenda(venda, 1);
    // The receipt is registered under the very key that Transmitir will send. With a different key
    // the consultation would not find this protocol, and the duplicate could not be resolved.
    sefaz->registrar(chave, 100, "135250000000099");
    sefaz->cenario(CenarioAutorizacao::Duplicidade);
    int v = venda;
    nfe->NaoAtualizarDataHora = true;
    ASSERT_TRUE(nfe->Transmitir(v, false));
    EXPECT_EQ(nfce("chnfe"), chave);
    EXPECT_EQ(nfce("status"), "Transmitida");
    // The protocol must be the one registered beforehand, not a new one: the duplicate answer
    // leads back to the earlier authorisation.
    EXPECT_EQ(nfce("nprot"), "135250000000099");
    EXPECT_TRUE(ultimoXml("arquivoxml").contains("<nProt>135250000000099</nProt>"));
}

TEST_F(Transmissao, respostaPerdidaEncontradaPelaConsultaContaComoAutorizada) {
    sefaz->cenario(CenarioAutorizacao::RespostaPerdida);
    int v = venda;
    // The copy is permitted, but the authority already holds this receipt as authorised and just
    // its answer was lost. Issuing a copy would record the same sale twice, so the consultation
    // has to settle the matter first.
    ASSERT_TRUE(novoNFe()->Transmitir(v, true));
    EXPECT_EQ(v, venda);
    const QString chave = nfce("chnfe");
    EXPECT_EQ(sefaz->situacao(chave), 100);
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(nfce("nprot"), sefaz->protocolo(chave));
    EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4"), 1);
    // first the key without answer, then the document completed by the consultation
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 2);
    EXPECT_TRUE(ultimoXml("arquivoxml").contains("<protNFe"));
    EXPECT_EQ(ultimoXml("status"), "Transmitida");
    EXPECT_FALSE(emContingencia());
}

TEST_F(Transmissao, falhaDeConexaoGravaMotivoEColocaOCaixaEmContingencia) {
    // Only the time-out case runs on a short limit: the others fail at once, and a
    // short limit on a loaded machine would turn them into time-outs too.
    struct Caso { CenarioAutorizacao cenario; bool parar; int tempoTotalMs; const char* motivo; };
    // The case that stops the authority stays last, because the loop never starts it again and a
    // later case would find no server.
    const Caso casos[] = {
        {CenarioAutorizacao::TempoEsgotado, false, 1000, "12002 - ERRO TIMEOUT DE CONEXÃO COM O SERVIDOR"},
        {CenarioAutorizacao::ForaDoAr, false, 30000, "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
        {CenarioAutorizacao::Autorizar, true, 30000, "12029 - ATINGIDO LIMITE DE TEMPO DE CONEXÃO"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        opcoes.tempoTotalMs = caso.tempoTotalMs;
        // The previous case left the till in contingency. Without this reset the next sale would
        // be issued offline and never meet the failure being tested.
        conn().executar("UPDATE caixa SET emcontigencia = false, qtdemcontigencia = 0");
        const int v0 = inserirVenda();
        sefaz->cenario(caso.cenario);
        if (caso.parar) sefaz->parar();
        int v = v0;
        EXPECT_FALSE(novoNFe()->Transmitir(v, false));
        EXPECT_EQ(v, v0);
        EXPECT_EQ(nfce("status", v0), "");
        EXPECT_EQ(nfce("xmotivo", v0), QString::fromUtf8(caso.motivo));
        EXPECT_TRUE(emContingencia());
        // Entering contingency does not count a receipt by itself. The counter stays at 0 here
        // because nothing was issued offline; it reaches 1 in the tests where a receipt is.
        EXPECT_EQ(valor("SELECT qtdemcontigencia FROM caixa WHERE codcaixa = 1"), "0");
    }
}

TEST_F(Transmissao, semContingenciaPermitidaAFalhaChegaAoChamador) {
    configurar("naoentraremcontingencia", true);
    sefaz->cenario(CenarioAutorizacao::ForaDoAr);
    int v = venda;
    // With contingency forbidden by the setting, even a call that permits a copy must throw, so
    // that the caller learns the sale was not issued.
    EXPECT_THROW(novoNFe()->Transmitir(v, true), std::runtime_error);
    EXPECT_FALSE(emContingencia());
    EXPECT_EQ(nfce("status"), "");
}

TEST_F(Transmissao, falhaComCopiaPermitidaEmiteACopiaEmContingencia) {
    sefaz->cenario(CenarioAutorizacao::ForaDoAr);
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, true));
    // On return v holds the copy's code. The receipt in contingency belongs to the copy, while the
    // original sale keeps an empty status, so callers must go on with v.
    EXPECT_NE(v, venda);
    EXPECT_TRUE(servicos->chamadas.contains(QStringLiteral("duplicarVendaContingencia %1").arg(venda)));
    EXPECT_EQ(nfce("status", v), "Contingência");
    EXPECT_EQ(nfce("status", venda), "");
    EXPECT_EQ(valor("SELECT qtdemcontigencia FROM caixa WHERE codcaixa = 1"), "1");
}

TEST_F(Transmissao, caixaEmContingenciaEmiteOfflineEDepoisTransmite) {
    // One base time serves the whole test, so the 10 and 31 minutes below are exact distances from
    // the moment the till entered contingency.
    const QDateTime t0 = QDateTime::currentDateTime();
    {
        RelogioFixo r(t0);
        domain::TController_Caixa(conn()).EntrarContingencia(1);
    }
    {
        // Ten minutes in, the till is still in contingency: the receipt is issued offline and
        // Transmitir succeeds without any authorisation request. The block ends the fixed clock
        // before the next one is created.
        RelogioFixo r(t0.addSecs(10 * 60));
        int v = venda;
        ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    }
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 0);
    EXPECT_EQ(nfce("status"), "Contingência");
    EXPECT_EQ(nfce("cont_tpemis"), "teOffLine");
    EXPECT_EQ(nfce("xmotivo"), "Sem Retorno da Sefaz de Origem!");
    const QString chaveOffline = nfce("chnfe");
    EXPECT_TRUE(fiscal::chaveValida(chaveOffline));
    // Index 34 of the 44-digit key is the emission type, after state (2), year and month (4), CNPJ
    // (14), model (2), series (3) and number (9): 2+4+14+2+3+9 = 34. A 9 there marks offline
    // issue, a 1 normal issue.
    EXPECT_EQ(chaveOffline.at(34), QChar('9'));
    EXPECT_TRUE(ultimoXml("arquivoxml").contains("<tpEmis>9</tpEmis>"));
    EXPECT_EQ(ultimoXml("status"), "Contingência");
    EXPECT_EQ(valor("SELECT dfe_status FROM venda WHERE codvenda = :v", {{"v", venda}}), "Contingência");
    EXPECT_EQ(valor("SELECT qtdemcontigencia FROM caixa WHERE codcaixa = 1"), "1");

    // the pending offline receipt goes later with the key and time it was issued with
    novoNFe()->AtualizarNotasContigencia(1);
    EXPECT_EQ(nfce("status"), "Transmitida");
    // The key must survive the later transmission, since it is the one the offline receipt was
    // issued with. Its emission type therefore stays 9 even though it now goes online.
    EXPECT_EQ(nfce("chnfe"), chaveOffline);
    EXPECT_EQ(sefaz->situacao(chaveOffline), 100);
    EXPECT_TRUE(ultimoXml("arquivoxml").contains("<tpEmis>9</tpEmis>"));

    // after 31 minutes the next sale goes online and the till leaves contingency
    const int v2 = inserirVenda();
    {
        RelogioFixo r(t0.addSecs(31 * 60));
        int v = v2;
        ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    }
    EXPECT_EQ(nfce("status", v2), "Transmitida");
    EXPECT_EQ(nfce("chnfe", v2).at(34), QChar('1'));
    EXPECT_FALSE(emContingencia());
}

TEST_F(Transmissao, contingenciaEsgotadaComAutoridadeForaDoArNaoDaSucesso) {
    const QDateTime t0 = QDateTime::currentDateTime();
    {
        RelogioFixo r(t0);
        domain::TController_Caixa(conn()).EntrarContingencia(1);
    }
    sefaz->cenario(CenarioAutorizacao::ForaDoAr);
    // This clock stays fixed until the test ends, so the transmission happens 45 minutes after
    // entry, when the till tries to go online again instead of issuing offline.
    RelogioFixo r(t0.addSecs(45 * 60));
    int v = venda;
    // not authorised and not stored offline: never reported as issued
    EXPECT_FALSE(novoNFe()->Transmitir(v, false));
    EXPECT_EQ(nfce("status"), "");
}

TEST_F(Transmissao, statusDoServico) {
    EXPECT_TRUE(novoNFe()->StatusServico());
    sefaz->cenario(CenarioAutorizacao::ForaDoAr);
    // An unreachable authority must come back as false here, not as an exception.
    EXPECT_FALSE(novoNFe()->StatusServico());
}

// The setting accepts both units: a small figure such as 5 is read as seconds and becomes 5000,
// while 3000 is already milliseconds and stays as it is. Empty text gives 0, and text that is not
// a number throws.
TEST(ConfiguracaoNFe, tempoDeEsperaEmSegundosOuMilissegundos) {
    EXPECT_EQ(nfce::TqvNFe::TempoAguardarMs("5"), 5000);
    EXPECT_EQ(nfce::TqvNFe::TempoAguardarMs("3000"), 3000);
    EXPECT_EQ(nfce::TqvNFe::TempoAguardarMs(""), 0);
    EXPECT_THROW(nfce::TqvNFe::TempoAguardarMs("cinco"), std::runtime_error);
}

// Two 59,90/kg lines of 0,452 kg kept at four decimals (27,0748 each, the sale
// 54,1496): the receipt's totals are the sum of its items as written (54,14),
// which the authority checks, and vNF matches the 54,14 paid.
TEST_F(Transmissao, totaisDoCupomSaoASomaDosItens) {
    auto& c = conn();
    // Both lines get the same figures. Each rounds from 27.0748 to 27.07, and twice that is 54.14,
    // while rounding the sale's own 54.1496 would give 54.15, a cent more than the items add up
    // to.
    c.executar("UPDATE produtovenda SET quantidade = 0.452, valorunitario = 59.90, valortotal = 27.0748, desconto = 0 "
               "WHERE codvenda = :v", {{"v", venda}});
    c.executar("UPDATE venda SET valortotalproduto = 54.1496, valortotalnf = 54.1496, descontoitens = 0 "
               "WHERE codvenda = :v", {{"v", venda}});
    // One payment is removed so that the remaining row covers the whole 54.14 without change.
    c.executar("DELETE FROM pgtomovimentoecf WHERE codvenda = :v AND codformapagamento = 2", {{"v", venda}});
    c.executar("UPDATE pgtomovimentoecf SET valorpago = 54.14, troco = 0 WHERE codvenda = :v", {{"v", venda}});
    auto nfe = novoNFe();
    int v = venda;
    ASSERT_TRUE(nfe->Transmitir(v, false)) << nfce("xmotivo").toStdString();
    EXPECT_EQ(nfce("cstat"), "100") << nfce("xmotivo").toStdString();
    const QByteArray enviado = sefaz->ultimaMensagem("NFeAutorizacao4");
    EXPECT_EQ(enviado.count("<vProd>27.07</vProd>"), 2);
    // vProd appears in the items as well as in the totals, so the totals block is cut out and
    // searched alone. indexOf gives -1 when the tag is missing, hence the assertion before the
    // cut.
    const qsizetype tot = enviado.indexOf("<ICMSTot>");
    ASSERT_GE(tot, 0);
    const QByteArray icmsTot = enviado.mid(tot, enviado.indexOf("</ICMSTot>") - tot);
    EXPECT_TRUE(icmsTot.contains("<vProd>54.14</vProd>")) << icmsTot.toStdString();
    EXPECT_TRUE(icmsTot.contains("<vNF>54.14</vNF>")) << icmsTot.toStdString();
}

// Line totals on ties, fractional and weighed quantities, by both rules (ABNT
// NBR 5891 for the V2 table, half away from zero for the classic launches),
// worked by hand: the routine gives them, the receipt's item carries the stored
// figure as it is and its totals are the sum of its items (with the 10,00 line).
TEST_F(Transmissao, totaisDaLinhaPorRegraChegamAoCupom) {
    // On a tie ABNT goes to the even cent: 0.5 x 2.25 = 1.125 gives 1.12, against 1.13 away from
    // zero. For 0.25 x 4.22 = 1.055 the even cent is the upper one, so both rules give 1.06. The
    // 0.452 x 59.90 line is no tie and also agrees.
    struct Caso {
        double q;
        const char *unitario, *abnt, *afastando;
    } casos[] = {{0.5, "2.25", "1.12", "1.13"},     {0.25, "12.90", "3.22", "3.23"},   {1.5, "0.75", "1.12", "1.13"},
                 {0.25, "4.22", "1.06", "1.06"},    {0.452, "59.90", "27.07", "27.07"}, {3, "3.335", "10.00", "10.01"}};
    auto& c = conn();
    for (const auto& k : casos) {
        for (const auto regra : {TRegraCentavos::ABNT, TRegraCentavos::AfastandoZero}) {
            const QString esperado = QString::fromLatin1(regra == TRegraCentavos::ABNT ? k.abnt : k.afastando);
            SCOPED_TRACE(QStringLiteral("%1 x %2 -> %3").arg(k.q).arg(QLatin1String(k.unitario), esperado).toStdString());
            const Currency total = TotalDaLinha(k.q, Currency::deTexto(QString::fromLatin1(k.unitario)), regra);
            ASSERT_EQ(total, Currency::deTexto(esperado));
            const int v = inserirVenda();
            const Currency soma = total + Currency::deTexto(QStringLiteral("10"));
            c.executar("UPDATE produtovenda SET quantidade = :q, valorunitario = :u, valortotal = :t, desconto = 0 "
                       "WHERE codvenda = :v AND codproduto = 10",
                       {{"q", k.q}, {"u", QString::fromLatin1(k.unitario)}, {"t", QVariant::fromValue(total)}, {"v", v}});
            // The other line's discount must go too; otherwise vNF would fall below the sum of the
            // items and the two totals could not both equal soma.
            c.executar("UPDATE produtovenda SET desconto = 0 WHERE codvenda = :v", {{"v", v}});
            c.executar("UPDATE venda SET valortotalproduto = :s, valortotalnf = :s, descontoitens = 0 WHERE codvenda = :v",
                       {{"s", QVariant::fromValue(soma)}, {"v", v}});
            c.executar("DELETE FROM pgtomovimentoecf WHERE codvenda = :v AND codformapagamento = 2", {{"v", v}});
            c.executar("UPDATE pgtomovimentoecf SET valorpago = :s, troco = 0 WHERE codvenda = :v",
                       {{"s", QVariant::fromValue(soma)}, {"v", v}});
            auto nfe = novoNFe();
            int codigo = v;
            ASSERT_TRUE(nfe->Transmitir(codigo, false)) << nfce("xmotivo", v).toStdString();
            EXPECT_EQ(nfce("cstat", v), "100") << nfce("xmotivo", v).toStdString();
            const QByteArray enviado = sefaz->ultimaMensagem("NFeAutorizacao4");
            const qsizetype tot = enviado.indexOf("<ICMSTot>");
            ASSERT_GE(tot, 0);
            // Everything before the totals block is kept, so a match on the line's value cannot
            // come from the totals.
            const QByteArray itens = enviado.left(tot);
            const QByteArray icmsTot = enviado.mid(tot, enviado.indexOf("</ICMSTot>") - tot);
            EXPECT_TRUE(itens.contains("<vProd>" + esperado.toLatin1() + "</vProd>")) << itens.toStdString();
            // The sum is written with two decimals and a point, as in the XML: 1.12 plus the 10.00
            // line becomes "11.12".
            const QByteArray somaTexto = QByteArray::number(soma.paraDouble(), 'f', 2);
            EXPECT_TRUE(icmsTot.contains("<vProd>" + somaTexto + "</vProd>")) << icmsTot.toStdString();
            EXPECT_TRUE(icmsTot.contains("<vNF>" + somaTexto + "</vNF>")) << icmsTot.toStdString();
        }
    }
}
