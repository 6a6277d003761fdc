// "Despachar vários" on deliveries in preparation and ready, one of them a
// marketplace order its platform refuses to dispatch, with a courier; and the
// summary that follows.
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/foundation/aviso.h"
#include "entrega/adapter_pedidos_falso.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/despachar_varios_v2.h"
#include "integracao/adapters.h"
#include "integracao/pedido_delivery.h"
#include "retrato.h"

#include <QLabel>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega_telas;
using namespace mesalto::integracao;

namespace {

// Sets up four deliveries that differ in type, stage and origin, with an adapter that refuses the
// marketplace one, and replaces the summary window by a hook that stores its lists. The tests
// mark, filter and dispatch through the window's own controls, then read stage and courier back
// from the database to see which deliveries really left.
class DespacharVariosTela : public teste_v2::EntregaV2 {
protected:
    int loja = 0, marcos = 0, pronta = 0, preparo = 0, balcao = 0, plataforma = 0, pedPlataforma = 0;
    QStringList resumoSucessos, resumoFalhas;
    int resumos = 0;

    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        // This refusal text is followed to the end: it must close the failure line that the
        // summary receives.
        teste_v2::RegistrarAdapterFalso(nullptr, QStringLiteral("Entregador da plataforma já a caminho"));
        conn().executar("update configuracao2 set integracao_solicitar_entregador = true");
        marcos = inteiro("insert into funcionario (nome, entregador) values ('Marcos', true) returning codfuncionario");
        inteiro("insert into funcionario (nome, entregador) values ('Rita', true) returning codfuncionario");
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao, ativo) values ('ZAPETA', 'Loja', true) "
                       "returning codintegracaodeliveryloja");
        // Bruno lives in Centro and holds both the ready delivery and the marketplace one, so the
        // filter by that neighbourhood leaves exactly these two.
        const int bruno = inteiro("insert into cliente (razaosocialnome, logradouro, numero, bairro) "
                                  "values ('Bruno Ávila', 'Av. B', '200', 'Centro') returning codcliente");
        // The request times lie 5, 3, 2 and 1 minutes back, so no two deliveries tie on time.
        pronta = entrega("ENTREGA", "PRONTO", bruno, 5);
        preparo = entrega("ENTREGA", "EM_PREPARO", m_cliente, 3);
        balcao = entrega("BALCAO", "EM_PREPARO", 0, 2);
        // Order and delivery point at each other: the order is inserted first to obtain its code,
        // the delivery is created with it, and the update afterwards writes the delivery's code
        // into the order.
        pedPlataforma = inteiro("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, numero_pedido, "
                                "id_externo, status_v2, origem, cliente, valor_total) values (:l, 'ZAPETA', '7788', 'z-7788', "
                                "'PRONTO', 'DELIVERY', 'Carla', 61) returning codintegracaodeliverypedido",
                                {{"l", loja}});
        plataforma = entrega("ENTREGA", "PRONTO", bruno, 1, pedPlataforma);
        conn().executar("update integracaodeliverypedido set codentrega = :e where codintegracaodeliverypedido = :p",
                        {{"e", plataforma}, {"p", pedPlataforma}});
    }
    // The shared data module was obtained over this fixture's connection, so it is dropped before
    // the base takes that down.
    void TearDown() override {
        DescartarDMDeliveryRestV2();
        EntregaV2::TearDown();
    }
    // Inserts an open delivery requested the given number of minutes ago and returns its code. A
    // customer or integration of 0 is stored as null, as with the counter order, which has
    // neither.
    int entrega(const char* tipo, const char* etapa, int cliente, int minutos, int integracao = 0) {
        return inteiro("insert into entrega (tipo, etapa, datahorasolicitacao, codcliente, status, codintegracao, "
                       "taxatotalgeral, taxaentrega) values (:t, :e, now() - make_interval(mins => :m), :c, 'Aberta', :i, "
                       "42, 6) returning codentrega",
                       {{"t", tipo}, {"e", etapa}, {"m", minutos}, {"c", cliente > 0 ? QVariant(cliente) : QVariant()},
                        {"i", integracao > 0 ? QVariant(integracao) : QVariant()}});
    }
    // Gives stage and courier as one text, such as "DESPACHADO/Marcos". The left join and the dash
    // keep a delivery without courier in the result, as "PRONTO/-".
    QString etapaECourier(int e) {
        return valor("select e.etapa || '/' || coalesce(f.nome, '-') from entrega e left join funcionario f "
                     "on f.codfuncionario = e.codfuncionarioentrega where e.codentrega = :e",
                     {{"e", e}})
            .toString();
    }
    // Shows the window without blocking. It keeps working with the session passed in, so the tests
    // declare that one first and it outlives the window.
    std::unique_ptr<TFDespacharVariosRestV2> abrir(TcDeliveryRestV2& s) {
        auto f = std::make_unique<TFDespacharVariosRestV2>(ObterDMDeliveryRestV2(conn()), s);
        // Takes the place of the summary window; the counter tells a summary with empty lists from
        // none at all.
        f->MostrarResumo = [this](const QStringList& suc, const QStringList& fal) {
            ++resumos;
            resumoSucessos = suc;
            resumoFalhas = fal;
        };
        f->show();
        QApplication::processEvents();
        return f;
    }
};

TEST_F(DespacharVariosTela, FiltroMarcasECourierSoNosQueSairam) {
    TcDeliveryRestV2 s(conn());
    auto f = abrir(s);
    QStringList lista;
    for (const auto& it : f->Regras().Itens())
        lista << QString::number(it.CodEntrega);
    EXPECT_EQ(lista.size(), 3) << "the counter order in preparation is never offered";
    EXPECT_FALSE(lista.contains(QString::number(balcao)));
    EXPECT_EQ(f->Ajuda()->text(),
              "Marque as entregas a despachar (verde: pronta, laranja: em preparo). Filtre por rua ou bairro.");
    EXPECT_TRUE(f->Entregadores()->isVisible());
    EXPECT_EQ(f->Entregadores()->Itens(), (QStringList{"Marcos", "Rita"}));
    EXPECT_EQ(f->Contador()->text(), "Nenhuma marcada");
    EXPECT_FALSE(f->BotaoConfirmar()->isEnabled());

    // A filter: "Marcar todos" marks only what shows; the counter counts every mark.
    QTest::keyClicks(f->Filtro()->EditNativo(), "centro");
    QApplication::processEvents();
    // The delivery in preparation belongs to the other customer and drops out of the list.
    EXPECT_EQ(f->Lista()->Quantidade(), 2);
    f->BotaoMarcarTodos()->Click();
    EXPECT_TRUE(f->Regras().Marcado(pronta));
    EXPECT_TRUE(f->Regras().Marcado(plataforma));
    EXPECT_FALSE(f->Regras().Marcado(preparo));
    EXPECT_EQ(f->Contador()->text(), "2 marcadas");
    f->Filtro()->Clear();
    // The change is announced by hand after clearing, so that the list is filled again; the two
    // marks must survive both the filter and its removal.
    f->Filtro()->OnChange(f->Filtro());
    EXPECT_EQ(f->Lista()->Quantidade(), 3);
    EXPECT_EQ(f->Contador()->text(), "2 marcadas");
    f->resize(760, 640);
    // The courier box's own prompt ends in an ellipsis: no elision.
    ::mesalto::teste::RegrasDoRetrato regras;
    regras.reticenciasProprias << QStringLiteral("Selecione o entregador...");
    entrega_telas::teste::Retratar(f.get(), "despachar_varios", regras);

    // Index 0 is Marcos, and the window must translate the position into his employee code.
    f->Entregadores()->setIndice(0);
    EXPECT_EQ(f->EntregadorEscolhido(), marcos);
    // Two are marked: the ready one leaves, while the marketplace one is refused by its adapter.
    // The unmarked one must not change at all.
    f->BotaoConfirmar()->Click();
    EXPECT_EQ(resumos, 1);
    EXPECT_EQ(f->result(), QDialog::Accepted) << "a dispatch with a failure still closes as done";
    EXPECT_EQ(etapaECourier(pronta), "DESPACHADO/Marcos");
    EXPECT_EQ(etapaECourier(plataforma), "PRONTO/-") << "the refused one keeps its stage and gets no courier";
    EXPECT_EQ(etapaECourier(preparo), "EM_PREPARO/-");
    ASSERT_EQ(resumoFalhas.size(), 1);
    // The adapter's own words reach the operator, after the dash that separates them from the
    // delivery.
    EXPECT_TRUE(resumoFalhas[0].endsWith("  —  Entregador da plataforma já a caminho")) << resumoFalhas[0].toStdString();
    EXPECT_EQ(resumoSucessos.size(), 1);
}

TEST_F(DespacharVariosTela, NadaMarcadoAvisa) {
    TcDeliveryRestV2 s(conn());
    auto f = abrir(s);
    // Called directly because the confirm button is disabled while nothing is marked; this reaches
    // the check inside the method itself.
    f->Despachar();
    EXPECT_EQ(f->UltimoAviso(), "Marque ao menos uma entrega para despachar.");
    EXPECT_EQ(resumos, 0);
    EXPECT_TRUE(f->isVisible());
}

// Needs no database, so it runs without the fixture and has to load the portrait font itself.
TEST(ResumoDespacho, FalhasAntesDosSucessos) {
    entrega_telas::teste::FonteDosRetratos();
    const QStringList suc{"ENTREGA 4  ·  Bruno Ávila", "ENTREGA 2  ·  Ana Lúcia"};
    const QStringList fal{"ENTREGA 7788  ·  Carla  —  a plataforma não aceitou o despacho."};
    // Successes come first in this call and failures second, although the window shows them the
    // other way round.
    const auto t = TextosResumoDespacho(2, 1);
    TFResumoDespachoRestV2 r(t.Titulo, t.Intro, t.RotuloFalhas, t.RotuloSucessos, &suc, &fal);
    r.show();
    QApplication::processEvents();
    EXPECT_EQ(r.Intro()->text(), "2 entregas saíram e 1 ficou para trás. As que falharam continuam onde estavam.");
    auto* l = r.Resumo();
    // Two headings, one failure, one separator and two successes: 1 + 1 + 1 + 1 + 2 = 6. Index 1
    // is therefore the failure and index 5 the last success.
    ASSERT_EQ(l->Quantidade(), 6);
    EXPECT_EQ(l->Linha(0)->Texto(), "1 não aceita pela plataforma");
    EXPECT_EQ(l->Linha(1)->Tipo(), controles::lrRemovido);
    EXPECT_EQ(l->Linha(2)->Tipo(), controles::lrSeparador);
    EXPECT_EQ(l->Linha(3)->Texto(), "2 despachadas");
    EXPECT_EQ(l->Linha(5)->Tipo(), controles::lrNovo);
    entrega_telas::teste::Retratar(&r, "resumo_despacho");

    // Null lists are accepted and give no rows, not even the headings or the separator, although
    // the texts still speak of 2 and 1.
    TFResumoDespachoRestV2 vazio(t.Titulo, t.Intro, t.RotuloFalhas, t.RotuloSucessos, nullptr, nullptr);
    EXPECT_EQ(vazio.Resumo()->Quantidade(), 0);
    EXPECT_EQ(vazio.Resumo()->TextoVazio(), "Nada a mostrar.");
}

} // namespace
