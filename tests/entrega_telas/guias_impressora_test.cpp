// Closing an order on the entry rules prints its guide and its production
// guide on real CUPS raw queues in front of listening "printers".
#include "entrega/lancamento_entrega_v2.h"
#include "entrega/v2_fixture.h"
#include "impressao/guia_entrega.h"
#include "impressao/guia_producao_entrega.h"
#include "impressao/impressores.h"
#include "shell/programa.h"
#include "suporte/cups_teste.h"
#include "suporte/papel_teste.h"

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega::teste_v2;

namespace {

// Adds nothing to the base fixture; it gives this test a suite name of its own over the same
// database, order rules and dialog answers.
class GuiasNaImpressora : public EntregaV2 {};

TEST_F(GuiasNaImpressora, AoFecharOPedidoAGuiaEAProducaoSaemNasFilasDeVerdade) {
    // The test needs a working CUPS; the ASSERT ends it here, before any queue is made, when there
    // is none.
    ASSERT_TRUE(mesalto::teste::exigirCups());
    PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    // The printers come before the queues because each queue is given its printer's port. Being
    // destroyed in reverse order, the queues also go before the printers they point to.
    mesalto::teste::ImpressoraDeRede redeGuia, redeCozinha;
    mesalto::teste::FilaCups guia(mesalto::teste::nomeFilaUnico("GUIA"), redeGuia.porta());
    mesalto::teste::FilaCups cozinha(mesalto::teste::nomeFilaUnico("COZ"), redeCozinha.porta());
    // Enters a CUPS queue as a printer of the program and returns its id, which the settings below
    // refer to.
    auto registrar = [&](const char* nome, const QString& fila) {
        return inteiro("insert into impressora (nome, impressora) values (:n, :f) returning id", {{"n", nome}, {"f", fila}});
    };
    const int idGuia = registrar("GUIAS", guia.nome());
    const int idCozinha = registrar("COZINHA", cozinha.nome());
    // Delivery and counter guides share one printer. The production guide goes by product instead:
    // linking the burger to the kitchen printer is what sends it there.
    conn().executar("update configuracao2 set impressora_guiaentrega_id = :g, impressora_guiabalcao_id = :g", {{"g", idGuia}});
    conn().executar("insert into impressora_produto (impressora_id, codproduto) values (:c, :p)", {{"c", idCozinha}, {"p", m_lanche}});
    conn().executar("update emitente set nomefantasia = 'CASA DO TESTE'");
    // Fills the customer's fields with long values, so the label checks below also cover a street
    // and a note that need much of the paper's width.
    conn().executar("update cliente set logradouro = 'Rua Doutor Antônio Bento de Souza Queiroz', numero = '1250',"
                    " complemento = 'apto 42 bloco B', observacao = 'portão azul, tocar o interfone',"
                    " telefone = '(11) 3456-7890' where codcliente = :c", {{"c", m_cliente}});
    impressao::TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); },
                                          impressao::OpcoesImpressao{impressao::Programa::Mesalto, {}, 3000, {}, {}});
    // Both hooks hold the printing unit by reference and sit in m_dm, which outlives it, so
    // nothing may print through them once this test's body ends.
    m_dm->Portas.ImprimirGuiaEntrega = [&](int e) { impressao::ImprimirGuiaEntrega(unidade, e); };
    m_dm->Portas.ImprimirGuiaProducao = [&](int e, bool c, bool r, bool a) { return impressao::ImprimirGuiaProducao(unidade, e, c, r, a); };
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TRegrasLancamentoEntregaV2 tela(*m_dm, *m_comum, gravarAvisos());
    tela.Abrir(e);
    // The search text puts "2*" before the product code. It only resolves the product; LancarItem
    // then enters it in the order, here with a note for the kitchen.
    tela.ResolverBusca(QString("2*%1").arg(m_lanche));
    // Dialogs are answered inside the calls that follow, so the "no" has to be waiting before the
    // item is entered.
    m_dialogos.respostas = {false};
    tela.LancarItem("sem cebola", TCampoEntregaV2::ceObservacao);
    ASSERT_TRUE(tela.Fechar({}));
    // The jobs travel through the spooler and arrive after Fechar has returned. Waiting for one on
    // each printer makes sure that the list of jobs has a first entry to read.
    ASSERT_TRUE(redeGuia.esperar(1));
    ASSERT_TRUE(redeCozinha.esperar(1));
    const QString g = mesalto::teste::textoDoPdf(redeGuia.trabalhos().at(0));
    EXPECT_TRUE(g.contains("X-Burger", Qt::CaseInsensitive)) << g.toStdString();
    EXPECT_TRUE(g.contains("Ana", Qt::CaseInsensitive)) << g.toStdString();
    // the courier's copy: one customer field a line, each opening with its label
    const QByteArray pdfGuia = redeGuia.trabalhos().at(0);
    mesalto::teste::GuardarPapel(pdfGuia, QStringLiteral("frxGuiaEntregaV2"));
    mesalto::teste::GuardarPapel(redeCozinha.trabalhos().at(0), QStringLiteral("frxGuiaProducaoEntrega"));
    // The page must be 80 mm wide, give or take half a millimetre.
    EXPECT_NEAR(mesalto::teste::LarguraDoPdfMm(pdfGuia), 80, 0.5);
    const auto ps = mesalto::teste::PalavrasDoPdf(pdfGuia);
    // Holds the height of the label above. It starts at -1 so that the first label passes anywhere
    // below the top edge; each next one must then lie more than 1 unit lower, which checks the
    // order of the labels as well as their separate lines.
    double acima = -1;
    for (const char* rotulo : {"Nome..:", "End.....:", "Nº........:", "Compl.:", "Bairro.:", "Obs.....:", "Tel......:"}) {
        // Looks for the label as one whole word, dots included. It is read as UTF-8 because of the
        // sign in "Nº".
        const auto it = std::find_if(ps.begin(), ps.end(), [&](const auto& w) { return w.texto == QString::fromUtf8(rotulo); });
        ASSERT_NE(it, ps.end()) << rotulo << "\n" << g.toStdString();
        const auto linha = mesalto::teste::LinhaDe(ps, *it);
        EXPECT_EQ(linha.front().texto, QString::fromUtf8(rotulo)) << "the label opens its line";
        // More than one word on the line means that a value stands beside the label; an empty
        // field would leave the label alone.
        EXPECT_GT(linha.size(), 1u) << rotulo << ": its value beside it";
        EXPECT_GT(it->y0, acima + 1) << rotulo << " shares a line with the field above";
        acima = it->y0;
    }
    // The whole note in one piece: cut short or broken by other text, it would not be found.
    EXPECT_TRUE(g.contains(QString::fromUtf8("portão azul, tocar o interfone"))) << g.toStdString();
    const QString p = mesalto::teste::textoDoPdf(redeCozinha.trabalhos().at(0));
    EXPECT_TRUE(p.contains("X-Burger", Qt::CaseInsensitive)) << p.toStdString();
    EXPECT_TRUE(p.contains("sem cebola", Qt::CaseInsensitive)) << p.toStdString();

    // A dead kitchen printer: the order still closes, nothing is lost. The
    // customer now has only a mobile: the courier's copy still has a number.
    conn().executar("update cliente set telefone = null, celular = '(11)98765-4321' where codcliente = :c",
                    {{"c", m_cliente}});
    // Only the kitchen queue is stopped; the guide's queue goes on working, so the second guide
    // can still be awaited below.
    cozinha.desabilitar();
    const int outra = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    // The same rules object moves on to the second order, as it would when an operator enters one
    // order after another.
    tela.Abrir(outra);
    tela.ResolverBusca(QString::number(m_lanche));
    m_dialogos.respostas = {false};
    tela.LancarItem({}, TCampoEntregaV2::ceQuantidade);
    EXPECT_TRUE(tela.Fechar({}));
    EXPECT_EQ(itens(outra), 1);
    EXPECT_EQ(status(outra), "Aberta") << "no automatic closing configured: waits for its payment close";
    // The count runs from the start of the test: the first order's guide is job 0, so this order's
    // guide is the second to arrive and is read at index 1.
    ASSERT_TRUE(redeGuia.esperar(2));
    mesalto::teste::GuardarPapel(redeGuia.trabalhos().at(1), QStringLiteral("frxGuiaEntregaV2_celular"));
    const QString soCelular = mesalto::teste::textoDoPdf(redeGuia.trabalhos().at(1));
    // The phone is null, so the mobile number takes its place on the line, under the same label.
    EXPECT_TRUE(soCelular.contains(QString::fromUtf8("Tel......: (11)98765-4321"))) << soCelular.toStdString();
    cozinha.habilitar();
}

} // namespace
