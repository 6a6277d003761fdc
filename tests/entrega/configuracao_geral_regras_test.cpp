/*
 * Checks the general settings of the delivery integration: what the validation refuses, and that
 * each value written to configuracao2 is read back unchanged. Validation reports the tab to show
 * together with the message. GravarConfiguracaoGeral refuses the same invalid settings before it
 * writes anything.
 */
#include "entrega/configuracao_geral_regras.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

TEST(ConfiguracaoGeralTexto, RefreshEntre3E600EDescontoComForma) {
    struct Caso {
        const char* texto;
        bool aceito;
    } casos[] = {{"2", false}, {"601", false}, {"", false}, {"abc", false}, {" 3 ", true}, {"600", true}, {"-5", false}};
    for (const auto& k : casos) {
        // Starts from the defaults, so the refresh interval is the only thing that can be refused
        // here.
        TConfiguracaoGeralIntegracao c;
        c.RefreshSeg = RefreshDoTexto(QString::fromLatin1(k.texto));
        const auto v = ValidarConfiguracaoGeral(c);
        EXPECT_EQ(v.ok(), k.aceito) << k.texto;
        if (!k.aceito) {
            EXPECT_EQ(v.Aba, TAbaConfiguracaoGeral::acGeral);
            EXPECT_EQ(v.Mensagem, QStringLiteral("Informe o intervalo de atualização do painel em segundos."));
            EXPECT_EQ(v.Detalhe, QStringLiteral("Entre 3 e 600."));
        }
    }
    // RefreshSeg keeps its default, which must lie within the limits: otherwise the general tab
    // would be reported here and the final ok() would fail.
    TConfiguracaoGeralIntegracao c;
    c.DescontoComoPagamento = true;
    auto v = ValidarConfiguracaoGeral(c);
    EXPECT_EQ(v.Aba, TAbaConfiguracaoGeral::acDesconto);
    EXPECT_EQ(v.Mensagem, QStringLiteral("Informe a forma de pagamento do desconto da plataforma."));
    c.CodFormaDesconto = 4;
    EXPECT_TRUE(ValidarConfiguracaoGeral(c).ok());
    EXPECT_EQ(TiposPagamentoIntegracao().size(), 10);
    EXPECT_EQ(TiposPagamentoIntegracao().first().Coluna, QStringLiteral("integracao_dinheiro"));
}

class ConfiguracaoGeral : public TesteComBanco {};

TEST_F(ConfiguracaoGeral, GravaCadaColunaELeDeVolta) {
    // Emptied first so the list has a known size: the two forms inserted next plus the "(nenhuma)"
    // entry at index 0. Code 7 is inserted before 3, yet 3 is listed first.
    conn().executar(QStringLiteral("delete from formapagamento"));
    conn().executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (7, 'PIX'), (3, 'DINHEIRO')"));
    // The update that follows needs a row to act on; without one it would change nothing and raise
    // no error.
    if (conn().executar(QStringLiteral("select count(*) from configuracao2")).unicoValor().toInt() == 0)
        conn().executar(QStringLiteral("insert into configuracao2 default values"));
    // No payment form has code 99, which imitates a setting that points to a form no longer
    // registered.
    conn().executar(QStringLiteral("update configuracao2 set integracao_pix = 99"));
    const auto formas = FormasPagamentoIntegracao(conn());
    ASSERT_EQ(formas.size(), 3);
    EXPECT_EQ(formas[0].Texto, QStringLiteral("(nenhuma)"));
    EXPECT_EQ(formas[1].Texto, QStringLiteral("3 - DINHEIRO"));
    auto c = LerConfiguracaoGeral(conn());
    EXPECT_EQ(c.Formas[3], 99);
    EXPECT_EQ(IndiceDaForma(formas, c.Formas[3]), 0) << "a code not in the list shows (nenhuma)";

    c.SolicitarEntregador = true;
    c.OcultarBalcao = true;
    c.RefreshSeg = 45;
    c.EtapaPronto = false;
    c.EtapaEmRota = false;
    c.EtapaFinalizado = false;
    // Neighbouring positions get different codes, 3 at even and 7 at odd, so a value saved to the
    // column next to its own would show up in the comparison.
    for (int i = 0; i < c.Formas.size(); ++i)
        c.Formas[i] = i % 2 ? 7 : 3;
    // The unknown code selects index 0, whose Codigo is 0, so saving what the list shows replaces
    // the 99.
    c.Formas[3] = formas[IndiceDaForma(formas, 99)].Codigo; // saved as 0
    c.DescontoComoPagamento = true;
    c.CodFormaDesconto = 7;
    c.ImpressaoLocalIntegrador = true;
    c.ImpressaoLocalPainel = true;
    GravarConfiguracaoGeral(conn(), c);
    const auto l = LerConfiguracaoGeral(conn());
    EXPECT_TRUE(l.SolicitarEntregador && l.OcultarBalcao && l.DescontoComoPagamento);
    EXPECT_TRUE(l.ImpressaoLocalIntegrador && l.ImpressaoLocalPainel);
    EXPECT_FALSE(l.EtapaPronto || l.EtapaEmRota || l.EtapaFinalizado);
    EXPECT_EQ(l.RefreshSeg, 45);
    EXPECT_EQ(l.CodFormaDesconto, 7);
    EXPECT_EQ(l.Formas, c.Formas);
    EXPECT_EQ(l.Formas[3], 0);

    // Refused: nothing written.
    auto ruim = l;
    ruim.RefreshSeg = 2;
    // A valid change sent along with the invalid interval. Reading OcultarBalcao back as true
    // shows that no part of the refused settings was stored.
    ruim.OcultarBalcao = false;
    EXPECT_ANY_THROW(GravarConfiguracaoGeral(conn(), ruim));
    EXPECT_TRUE(LerConfiguracaoGeral(conn()).OcultarBalcao);
}
