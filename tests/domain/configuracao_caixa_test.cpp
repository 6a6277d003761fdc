// Settings rows (strict, lenient and guarded reads; all-rows setters), the
// cached settings reader, the till's contingency state, and the item tax and
// unit-price rules.
#include "domain/controllers/caixa_contingencia.h"
#include "domain/controllers/configuracao.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/controllers/nfce_controllers.h"
#include "domain/entidades/fiscal.h"
#include "orm/dao.h"
#include "orm/nucleo_dao.h"
#include "domain/entidades/financeiro.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/entidades/produto_venda.h"
#include "domain/internos/arredondamento.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {
// The schema's upgrade steps may leave a settings row; each test sets its own.
class ConfiguracaoBanco : public teste::TesteComBanco {
protected:
    void SetUp() override {
        teste::TesteComBanco::SetUp();
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("delete from configuracao2"));
    }
};
class CaixaContingencia : public ConfiguracaoBanco {};
} // namespace

TEST_F(ConfiguracaoBanco, TabelasVaziasGettersEstritosFalhamLenientesDaoPadrao) {
    TController_Configuracao c1(conn());
    TController_Configuracao2 c2(conn());
    EXPECT_THROW(c1.EmContingenciaForcada(), std::out_of_range);
    EXPECT_THROW(c1.ComissaoPedido(), std::out_of_range);
    EXPECT_THROW(c1.InformacoesFisco(), std::out_of_range);
    EXPECT_THROW(c2.AppCodCaixa(), std::out_of_range);
    EXPECT_THROW(c2.GetIntegracaoPorCampo(QStringLiteral("integracao_credito")), std::out_of_range);
    EXPECT_EQ(c2.GetIntegracaoPorCampo(QStringLiteral("  ")), 0);
    EXPECT_EQ(c1.GetConfigDanfeNfce()->CodConfiguracao, 0);
    EXPECT_EQ(c1.getConfigLocalizaProduto()->CodConfiguracao, 0);
    EXPECT_TRUE(c1.GetLogoDataString().isEmpty());
    EXPECT_EQ(c2.CashbackValidade(), 0);
    EXPECT_FALSE(c2.cashback_mesa());
    EXPECT_EQ(c2.CashbackPorcentagemMaxima(), 0.0);
    EXPECT_FALSE(c2.Rest_QuebrarLinhaObsItens());
    EXPECT_FALSE(c2.Pdv_Alerta_Tela_Cheia());
    EXPECT_FALSE(c2.TefSmartpos());
    EXPECT_EQ(c2.GetConfig2()->CodConfiguracao, 0);
    QString ini = QStringLiteral("x"), fim = QStringLiteral("y");
    c2.Rest_SemComissao(ini, fim);
    EXPECT_TRUE(ini.isEmpty() && fim.isEmpty());
    int modelo = 0;
    EXPECT_FALSE(c2.Rest_RetiradaMesaNoApp(modelo));
    EXPECT_EQ(modelo, 1);
    c1.SetContingenciaForcada(true); // nothing to change
    c2.SetIntegracaoEtapaPronto(true);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from configuracao")).unicoValor().toInt(), 0);
}

TEST_F(ConfiguracaoBanco, NulosLidosComoPadraoESettersGravamTodasAsLinhas) {
    auto& c = conn();
    c.executar(QStringLiteral("insert into configuracao (codconfiguracao) values (1), (2)"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, integracao_credito, "
                              "rest_senha_retirada_mesa, rest_retirada_mesa_app, rest_modelo_guia_retirada) "
                              "values (1, 7, false, true, 3)"));
    TController_Configuracao c1(c);
    TController_Configuracao2 c2(c);
    EXPECT_FALSE(c1.EmContingenciaForcada());
    EXPECT_EQ(c1.ComissaoPedido(), 0.0);
    c1.setZerarSequenciaDiaria(true);
    EXPECT_EQ(c.executar(QStringLiteral("select count(*) from configuracao where zerarsequenciadiaria "
                                        "and zerarsequenciadiariabalcao"))
                  .unicoValor()
                  .toInt(),
              2);
    c1.setZerarSequenciaDiaria(false);
    EXPECT_FALSE(c1.ZerarSequenciaDiaria());
    EXPECT_EQ(c2.GetIntegracaoPorCampo(QStringLiteral("Integracao_Credito")), 7);
    EXPECT_EQ(c2.GetIntegracaoPorCampo(QStringLiteral("nao_existe")), 0);
    c2.SetIntegracao(QStringLiteral("integracao_pix"), 9);
    EXPECT_EQ(c2.GetIntegracaoPorCampo(QStringLiteral("integracao_pix")), 9);
    EXPECT_THROW(c2.SetIntegracao(QStringLiteral("codconfiguracao"), 1), std::invalid_argument);
    c2.SetIntegracaoImpressaoLocal(false, true);
    EXPECT_TRUE(c2.GetIntegracaoImpressaoLocalPainel());
    EXPECT_FALSE(c2.GetIntegracaoImpressaoLocalIntegrador());
    c2.setTef_Ip(QStringLiteral("10.0.0.5"));
    EXPECT_EQ(c2.Tef_Ip(), QStringLiteral("10.0.0.5"));
    // Take-away needs the password switch; the guide model is reported anyway.
    int modelo = 0;
    EXPECT_FALSE(c2.Rest_RetiradaMesaNoApp(modelo));
    EXPECT_EQ(modelo, 3);
    RelogioFixo r(QDateTime(QDate(2025, 5, 1), QTime(9, 30)));
    auto cfg = c2.GetConfig2();
    EXPECT_TRUE(c2.AtualizaUltimaExportacaoApi(*cfg));
    EXPECT_EQ(c2.GetConfig2()->UltimaExportacaoImportacaoApi, QDateTime(QDate(2025, 5, 1), QTime(9, 30)));
}

TEST_F(ConfiguracaoBanco, LeitorEmCacheConfiguracaoVenceMesmoNula) {
    auto& c = conn();
    // A column both tables have: tipomesa added to configuracao2 for the test.
    c.executar(QStringLiteral("alter table configuracao2 add column if not exists tipomesa boolean"));
    c.executar(QStringLiteral("insert into configuracao (codconfiguracao, tipomesa, calculacomissao, "
                              "informacoesfisco) values (1, null, true, '   ')"));
    c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, tipomesa, cashback_mesa, app_codcaixa, "
                              "cashbackporcentagemmaxima) values (1, false, true, 4, 2.5)"));
    TcConfiguracaoRestV2 leitor;
    EXPECT_FALSE(leitor.Ligada(QStringLiteral("calculacomissao"), false)); // no connection: default
    leitor.UsarConexao(&c);
    EXPECT_TRUE(leitor.Ligada(QStringLiteral("tipomesa"), true)); // NULL in configuracao: default, not false
    EXPECT_EQ(leitor.TipoMesa(), QStringLiteral("mesa"));
    EXPECT_FALSE(leitor.Ligada2(QStringLiteral("tipomesa"), true));
    EXPECT_TRUE(leitor.Ligada(QStringLiteral("CALCULACOMISSAO"), false));
    EXPECT_TRUE(leitor.Ligada(QStringLiteral("cashback_mesa"), false)); // only in configuracao2
    EXPECT_EQ(leitor.Numero(QStringLiteral("app_codcaixa"), 0), 4);
    EXPECT_EQ(leitor.Valor(QStringLiteral("cashbackporcentagemmaxima"), 0), 2.5);
    EXPECT_EQ(leitor.Texto(QStringLiteral("informacoesfisco"), QStringLiteral("p")), QStringLiteral("p"));
    EXPECT_FALSE(leitor.Campo(QStringLiteral("nao_existe")).has_value());
    const int leituras = leitor.Leituras();
    c.executar(QStringLiteral("update configuracao set tipomesa = false"));
    EXPECT_EQ(leitor.TipoMesa(), QStringLiteral("mesa")); // cached
    leitor.UsarConexao(&c);
    EXPECT_EQ(leitor.Leituras(), leituras);
    leitor.Recarregar();
    EXPECT_EQ(leitor.TipoMesa(), QStringLiteral("comanda"));
}

TEST_F(CaixaContingencia, EntraRenovaAs24HorasESai) {
    auto& c = conn();
    c.executar(QStringLiteral("insert into configuracao (codconfiguracao, contingenciaforcada) values (1, false)"));
    c.executar(QStringLiteral("insert into configuracaonfce (codconfiguracao, temposaidacontigencia, "
                              "qtdemcontigencia) values (1, 30, 5)"));
    c.executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa) values (3, '003')"));
    TController_Caixa cx(c);
    const QDateTime t0(QDate(2025, 3, 10), QTime(8, 0));
    {
        RelogioFixo r(t0);
        cx.EntrarContingencia(3);
    }
    EXPECT_TRUE(cx.EmContingencia(3, false));
    EXPECT_EQ(cx.DataHoraEntradaContingencia(3), t0);
    {
        RelogioFixo r(t0.addSecs(30 * 60));
        EXPECT_FALSE(cx.TempoContingenciaEsgotado(3)); // 30 < 30 is false
    }
    {
        RelogioFixo r(t0.addSecs(31 * 60));
        // The limits come through the NFC-e settings unit's data access object.
        QStringList lidos;
        orm::DefinirMedidorDAO([&](const QString& m) { lidos << m; });
        EXPECT_TRUE(cx.TempoContingenciaEsgotado(3));
        orm::DefinirMedidorDAO({});
        EXPECT_TRUE(lidos.filter(QStringLiteral("DAO TConfiguracaoNfce: 1 reg")).size() == 1) << lidos.join('|').toStdString();
    }
    {
        RelogioFixo r(t0.addSecs(23 * 3600 + 59 * 60));
        cx.RenovarEntradaContingencia(3);
        EXPECT_EQ(cx.DataHoraEntradaContingencia(3), t0);
        for (int i = 0; i < 5; ++i)
            cx.IncrementarQtdContingencia(3);
    }
    {
        RelogioFixo r(t0.addSecs(24 * 3600));
        cx.RenovarEntradaContingencia(3);
        EXPECT_EQ(cx.DataHoraEntradaContingencia(3), t0.addSecs(24 * 3600));
        EXPECT_TRUE(cx.TempoContingenciaEsgotado(3)); // count 5 of 5
    }
    TController_Configuracao(c).SetContingenciaForcada(true);
    EXPECT_FALSE(cx.TempoContingenciaEsgotado(3));
    cx.SairContingencia(3);
    EXPECT_FALSE(cx.EmContingencia(3, true));
    EXPECT_FALSE(TController_Configuracao(c).EmContingenciaForcada());
    const auto r = c.executar(QStringLiteral("select emcontigencia, datahoraentradacontigencia is null, "
                                             "qtdemcontigencia, atualizarcontigencia from caixa where codcaixa = 3"));
    EXPECT_FALSE(r.valor(0, 0).toBool());
    EXPECT_TRUE(r.valor(0, 1).toBool());
    EXPECT_EQ(r.valor(0, 2).toInt(), 0);
    EXPECT_TRUE(r.valor(0, 3).toBool());
    // A missing till: reads fail, the renewal swallows it.
    EXPECT_THROW(cx.NumeroCaixa(99), std::out_of_range);
    EXPECT_NO_THROW(cx.RenovarEntradaContingencia(99));
    EXPECT_FALSE(cx.Existe(99));
    EXPECT_EQ(cx.NumeroCaixa(3), QStringLiteral("003"));
}

TEST_F(CaixaContingencia, ContingenciaForcadaEVendaAtualEMovimentoAberto) {
    auto& c = conn();
    c.executar(QStringLiteral("insert into configuracao (codconfiguracao, contingenciaforcada) values (1, true)"));
    c.executar(QStringLiteral("insert into caixa (codcaixa, emcontigencia, operadoraberto, codmovimentoacumulado) "
                              "values (3, false, true, 0)"));
    TController_Caixa cx(c);
    EXPECT_TRUE(cx.EmContingencia(3, true));
    EXPECT_FALSE(cx.EmContingencia(3, false));
    cx.GravarVendaAtual(3, 0);
    EXPECT_EQ(c.executar(QStringLiteral("select codvenda from caixa")).unicoValor().toString(), QString());
    cx.GravarVendaAtual(3, 42);
    EXPECT_EQ(c.executar(QStringLiteral("select codvenda from caixa")).unicoValor().toString(), QStringLiteral("42"));
    int mov = -1;
    EXPECT_FALSE(TController_MovimentoAcumulado(c).MovimentoAberto(3, mov));
    EXPECT_EQ(mov, 0);
    c.executar(QStringLiteral("update caixa set codmovimentoacumulado = 8"));
    EXPECT_TRUE(TController_MovimentoAcumulado(c).MovimentoAberto(3, mov));
    EXPECT_EQ(mov, 8);
    EXPECT_FALSE(TController_MovimentoAcumulado(c).MovimentoAberto(77, mov));
    EXPECT_EQ(mov, 0);
}

TEST(RegrasDeItem, SetTributacaoArredondaIcmsPelaAbnt) {
    struct Caso { double total, aliquota, icms, base; };
    for (const Caso& k : {Caso{10.25, 18, 1.84, 10.25}, Caso{10.35, 18, 1.86, 10.35}, Caso{10.35, 0, 0, 0}}) {
        TVTribProdutoPdv t;
        t.Cstcsosn = QStringLiteral("000");
        t.Aliquotaicms = k.aliquota;
        t.Codcfopsaida = 3;
        t.Ncm = QStringLiteral("21069090");
        t.CClassTrib_Nfce = QStringLiteral("000001");
        TProdutoVenda pv;
        pv.Valortotal = k.total;
        pv.SetTributacao(t, [](const QString&, double v) { return v / 10; });
        EXPECT_DOUBLE_EQ(pv.Valoricms, k.icms) << k.total << " " << k.aliquota;
        EXPECT_DOUBLE_EQ(pv.Baseicms, k.base);
        EXPECT_EQ(pv.Codcfop, 3);
        EXPECT_EQ(pv.Ibscbs_cst, QStringLiteral("000"));
        EXPECT_DOUBLE_EQ(pv.ValorImpostoIbpt, k.total / 10);
    }
    TProdutoVenda pv;
    pv.Ibscbs_cclasstrib = QStringLiteral("   ");
    pv.AjustaIbsCbs_CSTbyCclassTrib();
    EXPECT_TRUE(pv.Ibscbs_cst.isEmpty());
}

TEST(RegrasDeItem, UnitarioPdvETotaisDoItemEDaVenda) {
    TProdutoPedidoVenda a;
    a.Quantidade = 3;
    a.Valorunitario = 3.33;
    a.Valortotal = 10;
    EXPECT_DOUBLE_EQ(a.UnitarioPDV(), 3.3333333333);
    TProdutoPedidoVenda b;
    b.Quantidade = 2;
    b.Valorunitario = 1.005;
    b.Valortotal = 2.01;
    EXPECT_DOUBLE_EQ(b.UnitarioPDV(), 1.005);

    TProdutoVenda pv;
    pv.Quantidade = 3;
    pv.Valorunitario = 10;
    pv.Valortotal = 27;
    pv.Descontoitem = 3;
    EXPECT_DOUBLE_EQ(pv.TotalNFE(), 30);
    EXPECT_DOUBLE_EQ(pv.UnitarioNFE(), 10);
    pv.Descontoitem = 0;
    pv.Valorunitario = 9.5;
    EXPECT_DOUBLE_EQ(pv.UnitarioNFE(), 9.5);

    TVenda v;
    v.DescontoAcrescimoProduto = -5;
    v.DescontoItens = 2;
    v.AcrescimoItens = 1;
    EXPECT_DOUBLE_EQ(v.DescontoTotal(), 7);
    EXPECT_DOUBLE_EQ(v.AcrescimoTotal(), 1);
    v.Valortotalproduto = 100;
    v.Valorfrete = 5;
    v.DescontoAcrescimoProduto = -10;
    v.AjustaValorTotal();
    EXPECT_DOUBLE_EQ(v.Valortotalnf, 95);

    TCupomDeTroca cupom;
    cupom.ValorTotal = 10.005;
    EXPECT_DOUBLE_EQ(cupom.ValorLiquido(), 10.00);
    EXPECT_DOUBLE_EQ(internos::ArredondarABNT(-1.845, 2), -1.84);
    EXPECT_DOUBLE_EQ(internos::ArredondarABNT(1.8451, 2), 1.85);
}

// The NFC-e units hand out the data access objects of their tables.
TEST_F(CaixaContingencia, UnidadesDaNfceAbremSeusObjetosDeAcesso) {
    auto& c = conn();
    c.executar(QStringLiteral("insert into configuracaonfce (codconfiguracao, temposaidacontigencia) values (4, 12)"));
    auto cfg = TController_ConfiguracaoNfce(c).AbrirDaoConfiguracaoNfce();
    EXPECT_EQ(cfg->AddWhere(QStringLiteral("codconfiguracao"), 4).Find(1).First()->Temposaidacontigencia, 12);
    EXPECT_EQ(TController_NFce(c).AbrirDaoNFce()->Count(), 0);
    EXPECT_EQ(TController_XmlVenda(c).AbrirDaoXmlVenda()->Count(), 0);
    EXPECT_EQ(&TController_EmitenteDFe(c).AbrirDaoEmitenteDFe()->Conn(), &c);
}
