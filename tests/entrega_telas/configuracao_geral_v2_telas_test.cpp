// "Configurações gerais da integração" offscreen over the settings row and
// three payment forms.
#include "entrega_telas/configuracao_geral_v2_telas.h"

#include "controles/cards/abas.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/grid/marcador.h"
#include "entrega/configuracao_geral_regras.h"
#include "entrega/delivery_rest_v2_quadro.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Reseeds the payment forms and the settings row before each test, opens the screen without
// blocking, and collects what it would tell the operator in a list. The tests drive the widgets,
// save or press Esc, and compare the stored row with what was marked; the seeded refresh of 20 is
// what exposes a write that should not have happened.
class ConfiguracaoGeralTela : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        mesalto::entrega_telas::teste::FonteDosRetratos();
        conn().executar(QStringLiteral("delete from formapagamento"));
        // Insertion order (7, 3, 5), code order (3, 5, 7) and description order (5, 3, 7) all
        // differ, so the list assertion can prove that the boxes sort by description.
        conn().executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values "
                                       "(7, 'PIX'), (3, 'DINHEIRO'), (5, 'CARTAO')"));
        // The update below has no key and changes nothing on an empty table, so a row must exist
        // first.
        if (conn().executar(QStringLiteral("select count(*) from configuracao2")).unicoValor().toInt() == 0)
            conn().executar(QStringLiteral("insert into configuracao2 default values"));
        conn().executar(QStringLiteral("update configuracao2 set integracao_painel_refresh_seg = 20, integracao_dinheiro = 3, "
                                       "integracao_pix = 99, integracao_codforma_desconto = 5, integracao_etapa_pronto = true, "
                                       "integracao_etapa_em_rota = false"));
    }
    struct Informado {
        QString Titulo, Texto, Detalhe;
    };
    // Informar is replaced before the window shows, so every refusal lands in informados, where
    // the tests can count and read it.
    void abrir(TFConfiguracaoGeralV2& f) {
        f.Informar = [this](const QString& t, const QString& m, const QString& d) { informados.append({t, m, d}); };
        f.show();
        QApplication::processEvents();
    }
    void refresh(TFConfiguracaoGeralV2& f, const QString& t) {
        f.edRefresh->setText(t);
    }
    QVector<Informado> informados;
};

TEST_F(ConfiguracaoGeralTela, MostraOGravadoEGravaOQueOOperadorMarcou) {
    TFConfiguracaoGeralV2 f(conn());
    abrir(f);
    EXPECT_EQ(f.AbaAtiva(), TFConfiguracaoGeralV2::abGeral);
    EXPECT_FALSE(f.btnZerarSequencia->isVisible()); // no handler
    EXPECT_EQ(f.edRefresh->Text(), "20");
    EXPECT_TRUE(f.chkPronto->Marcado());
    EXPECT_FALSE(f.chkEmRota->Marcado());
    ASSERT_EQ(f.cbFormas.size(), 10);
    // Index 0 means no form and the rest follow the description: index 2 is code 3, index 3 is
    // code 7. The setIndice calls in these tests rely on that.
    EXPECT_EQ(f.cbFormas[0]->Itens(), QStringList({"(nenhuma)", "5 - CARTAO", "3 - DINHEIRO", "7 - PIX"}));
    EXPECT_EQ(f.cbFormas[0]->Valor(), "3 - DINHEIRO");
    EXPECT_EQ(f.cbFormas[3]->Valor(), "(nenhuma)"); // stored 99 is no payment form
    EXPECT_EQ(f.cbFormaDesconto->Valor(), "5 - CARTAO");
    const char* nomes[] = {"configuracao_geral_geral", "configuracao_geral_formas", "configuracao_geral_desconto",
                           "configuracao_geral_impressao"};
    for (int i = 0; i < 4; ++i) {
        f.AtivarAba(i);
        mesalto::entrega_telas::teste::Retratar(&f, QString::fromLatin1(nomes[i]));
    }
    f.chkEmRota->SetMarcado(true);
    f.chkOcultarBalcao->SetMarcado(true);
    f.chkImpressaoPainel->SetMarcado(true);
    // Box 9 is the one stored in integracao_outros; index 3 picks PIX, hence the 7 read back
    // below.
    f.cbFormas[9]->setIndice(3);
    // The upper limit itself, with spaces around it: it must be accepted and stored as 600.
    refresh(f, QStringLiteral(" 600 "));
    f.Salvar();
    EXPECT_TRUE(informados.isEmpty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const auto r = conn().executar(QStringLiteral(
        "select integracao_painel_refresh_seg, integracao_pix, integracao_outros, integracao_dinheiro, "
        "integracao_etapa_em_rota, integracao_painel_ocultar_balcao, integracao_impressao_local_painel, "
        "integracao_impressao_local_integrador, integracao_codforma_desconto from configuracao2"));
    EXPECT_EQ(r.valor(0, 0).toInt(), 600);
    EXPECT_EQ(r.valor(0, 1).toInt(), 0); // "(nenhuma)" saves 0
    EXPECT_EQ(r.valor(0, 2).toInt(), 7);
    EXPECT_EQ(r.valor(0, 3).toInt(), 3);
    EXPECT_TRUE(r.valor(0, 4).toBool());
    EXPECT_TRUE(r.valor(0, 5).toBool());
    EXPECT_TRUE(r.valor(0, 6).toBool());
    EXPECT_FALSE(r.valor(0, 7).toBool());
    EXPECT_EQ(r.valor(0, 8).toInt(), 5);
}

TEST_F(ConfiguracaoGeralTela, RecusasLevamAAbaCertaENadaGravam) {
    TFConfiguracaoGeralV2 f(conn());
    int zerou = 0;
    // Assigned before the window shows, because the button is hidden when there is no handler. The
    // handler receives the form, not the button.
    f.OnZerarSequencia = [&](QObject* s) {
        EXPECT_EQ(s, &f);
        ++zerou;
    };
    abrir(f);
    EXPECT_TRUE(f.btnZerarSequencia->isVisible());
    f.btnZerarSequencia->OnClick();
    EXPECT_EQ(zerou, 1);
    // One below the minimum, one above the maximum, empty and not a number: all four take the same
    // refusal.
    for (const char* t : {"2", "601", "", "abc"}) {
        informados.clear();
        // Starting from another tab proves that the refusal itself brings the operator back to the
        // general one.
        f.AtivarAba(TFConfiguracaoGeralV2::abImpressao);
        refresh(f, QString::fromLatin1(t));
        f.Salvar();
        ASSERT_EQ(informados.size(), 1) << t;
        EXPECT_EQ(informados[0].Titulo, "Configuração geral");
        EXPECT_EQ(informados[0].Texto, "Informe o intervalo de atualização do painel em segundos.");
        EXPECT_EQ(informados[0].Detalhe, "Entre 3 e 600.");
        EXPECT_EQ(f.AbaAtiva(), TFConfiguracaoGeralV2::abGeral) << t;
        EXPECT_TRUE(f.isVisible());
    }
    informados.clear();
    // 3 is the lowest accepted interval, so what is left to refuse is the discount marked as
    // payment with no form chosen.
    refresh(f, QStringLiteral("3"));
    f.chkDescontoComoPagamento->SetMarcado(true);
    f.cbFormaDesconto->setIndice(0);
    f.Salvar();
    ASSERT_EQ(informados.size(), 1);
    EXPECT_EQ(informados[0].Texto, "Informe a forma de pagamento do desconto da plataforma.");
    EXPECT_TRUE(informados[0].Detalhe.isEmpty());
    EXPECT_EQ(f.AbaAtiva(), TFConfiguracaoGeralV2::abDesconto);
    // The interval was valid, yet 20 is still stored: one refused field keeps the whole save from
    // being written.
    EXPECT_EQ(conn().executar(QStringLiteral("select integracao_painel_refresh_seg from configuracao2")).unicoValor().toInt(), 20);
    f.cbFormaDesconto->setIndice(3);
    f.Salvar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(conn().executar(QStringLiteral("select integracao_painel_refresh_seg from configuracao2")).unicoValor().toInt(), 3);
}

TEST_F(ConfiguracaoGeralTela, EscFechaSemGravarEOAbridorDoQuadroAbreATela) {
    TFConfiguracaoGeralV2 f(conn());
    abrir(f);
    // 99 is a valid interval, so only a missing save explains the 20 read below.
    refresh(f, QStringLiteral("99"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(conn().executar(QStringLiteral("select integracao_painel_refresh_seg from configuracao2")).unicoValor().toInt(), 20);

    // No board in this test: an earlier test's reset must not stay installed.
    entrega::ZerarSequenciaDiariaV2 = {};
    InstalarConfiguracoesDeliveryV2(conn());
    ASSERT_TRUE(entrega::AbridorConfiguracaoGeralV2);
    ASSERT_TRUE(entrega::AbridorAceiteAutomaticoV2);
    // The opener blocks in a modal loop, so the closing is scheduled beforehand; rejecting the
    // window makes the opener return false.
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<TFConfiguracaoGeralV2*>(QApplication::activeModalWidget())) {
            EXPECT_FALSE(d->btnZerarSequencia->isVisible()); // the board installed no reset
            d->reject();
        }
    });
    EXPECT_FALSE(entrega::AbridorConfiguracaoGeralV2());
    // Both openers are program-wide and were installed over this test's connection; left in place,
    // a later test could still call them.
    entrega::AbridorConfiguracaoGeralV2 = {};
    entrega::AbridorAceiteAutomaticoV2 = {};
}

} // namespace
