// Every receipt its own number of its series at the authority: receipts in a
// row, a contingency copy whose origin's number is voided, the numbers no
// receipt used listed and voided until the series has no gap.
#include "pagamento/nfce/nfce_fixture.h"

#include "domain/controllers/fiscal_controllers.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

class Numeracao : public NFCeTeste {
protected:
    QString status(int v) {
        return valor(QStringLiteral("SELECT status FROM nfce WHERE codvenda = :v ORDER BY codnfce DESC LIMIT 1"),
                     {{"v", v}});
    }
    // nNF of the sale's newest stored document.
    QString numeroNoXml(int v) {
        const QString xml = valor(QStringLiteral("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v ORDER BY "
                                                 "codxmlvenda DESC LIMIT 1"),
                                  {{"v", v}});
        const qsizetype i = xml.indexOf(QStringLiteral("<nNF>"));
        return i < 0 ? QString() : xml.mid(i + 5, xml.indexOf(QStringLiteral("</nNF>"), i) - i - 5);
    }
    QStringList semCupom() {
        QStringList l;
        for (const auto& n : domain::TController_ModeloSerie(conn()).NumerosSemCupom(1))
            l << QStringLiteral("%1:%2").arg(n.Numero).arg(n.CodVenda);
        return l;
    }
};

// Two sales one after the other: two receipts, two numbers, both authorised.
TEST_F(Numeracao, DuasVendasEmSeguidaSaoDoisCuponsComNumerosProprios) {
    const int outra = inserirVenda();
    for (int v : {venda, outra}) {
        int emitida = v;
        ASSERT_TRUE(novoNFe()->Transmitir(emitida, false)) << v;
    }
    EXPECT_EQ(numeroNoXml(venda), "101");
    EXPECT_EQ(numeroNoXml(outra), "102");
    EXPECT_EQ(sefaz->numerosAutorizados(), (QStringList{"65/1/101", "65/1/102"}));
    EXPECT_EQ(domain::TController_ModeloSerie(conn()).NumeroInicioNF(1), 103);
    EXPECT_TRUE(semCupom().isEmpty());
}

// The authority is down and a copy is allowed: the copy takes the next real
// number and goes out offline; the origin's number, never used, is listed
// and voided; the copy is authorised when the authority returns. The series
// at the authority: one number voided, the next authorised, no gap.
TEST_F(Numeracao, CopiaDeContingenciaTemNumeroProprioEONumeroDaOrigemEhInutilizado) {
    sefaz->cenario(CenarioAutorizacao::ForaDoAr);
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, true));
    const int copia = v;
    ASSERT_NE(copia, venda);
    EXPECT_EQ(status(copia), QString::fromUtf8("Contingência"));
    EXPECT_EQ(numeroNoXml(copia), "102");
    EXPECT_EQ(numeroDaVenda(venda), 101);
    const auto lista = domain::TController_ModeloSerie(conn()).NumerosSemCupom(1);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].Numero, 101);
    EXPECT_EQ(lista[0].CodVenda, venda);

    sefaz->cenario(CenarioAutorizacao::Autorizar);
    novoNFe()->AtualizarNotasContigencia(1);
    EXPECT_EQ(status(copia), "Transmitida");
    ASSERT_TRUE(novoNFe()->InutilizaVenda(venda, QStringLiteral("Numero substituido pela contingencia")));
    EXPECT_EQ(status(venda), "Inutilizada");
    EXPECT_TRUE(semCupom().isEmpty());
    EXPECT_EQ(sefaz->numerosAutorizados(), QStringList{"65/1/102"});
    EXPECT_EQ(sefaz->numerosInutilizados(), QStringList{"65/1/101"});
}

// Numbers no sale holds (the series moved on by hand) are voided as a range,
// which is recorded and leaves the list; a range holding a sale's number is
// refused without asking the authority.
TEST_F(Numeracao, FaixaSemVendaEhInutilizadaERegistradaEComVendaEhRecusada) {
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    conn().executar(QStringLiteral("UPDATE modeloserie SET numeroinicionf = 106 WHERE codmodeloserie = 1"));
    EXPECT_EQ(semCupom(), (QStringList{"102:0", "103:0", "104:0", "105:0"}));
    QString protocolo, motivo;
    auto nfe = novoNFe();
    EXPECT_FALSE(nfe->InutilizarFaixa(1, 101, 103, QStringLiteral("Numeracao pulada por falha"), protocolo, motivo));
    EXPECT_EQ(nfe->UltimaMensagem(), QString::fromUtf8("O número 101 é de uma venda: a inutilização dele é pela venda."));
    EXPECT_EQ(sefaz->pedidos("NFeInutilizacao4"), 0);
    ASSERT_TRUE(nfe->InutilizarFaixa(1, 102, 105, QStringLiteral("Numeracao pulada por falha"), protocolo, motivo));
    EXPECT_FALSE(protocolo.isEmpty());
    EXPECT_TRUE(semCupom().isEmpty());
    EXPECT_EQ(sefaz->numerosInutilizados(), (QStringList{"65/1/102", "65/1/103", "65/1/104", "65/1/105"}));
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao WHERE ninicial = 102 AND nfinal = 105")), 1);
    // the next sale still takes the next free number
    const int nova = inserirVenda();
    EXPECT_EQ(numeroDaVenda(nova), 106);
}

} // namespace
