// "Cardápio nas plataformas" over the database's stores, products and stored
// links, with the platform work of a fake service: a live Zapeta menu with
// items in every link status, an iFood store without integrated catalogue
// that cannot read its menu, and the card actions.
#include "cardapio_plataformas_fixture.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/rotulo.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "entrega/cores_plataforma.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/manutencao_cardapio_dados.h"
#include "entrega_telas/manutencao_cardapio_telas.h"
#include "entrega_telas/pendencias_vinculo_v2.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <stdexcept>

using namespace mesalto;
using namespace mesalto::entrega_telas;
using namespace mesalto::controles;
using integracao::TCardapioDelivery;
using integracao::TItemCardapioDelivery;
using integracao::TResultadoIntegracao;

namespace {

// Builds one menu item for the fake platform. A cod of 0 leaves the item without a product and
// with "SEM-COD" as its external code, so only a stored link or a pick by the user can link it.
// The code is not checked against the database, which lets menu() offer 9999 for a product that
// does not exist.
std::unique_ptr<TItemCardapioDelivery> item(const char* id, int cod, const char* nome, double preco) {
    auto i = std::make_unique<TItemCardapioDelivery>();
    i->IdExterno = QString::fromLatin1(id);
    i->CodigoExterno = cod > 0 ? QString::number(cod) : QStringLiteral("SEM-COD");
    i->CodProduto = cod;
    i->Descricao = QString::fromUtf8(nome);
    i->Preco = preco;
    i->Disponivel = true;
    return i;
}

// The fake service's lambdas capture this and read the flags when they are called, so a test can
// change resultado, escolhido, falhaDownload or falhaConsulta with the form already open and the
// next action follows the new value. The lambdas store nothing in the database: a row that changes
// after an action was changed by the form.
class ManutencaoCardapioTela : public entrega_telas::teste::CardapioPlataformas {
protected:
    void SetUp() override {
        CardapioPlataformas::SetUp();
        dados = std::make_unique<entrega::TDadosManutencaoCardapioSql>(conn());
        // The iFood store cannot read its menu: its stored link is what shows.
        vinculo(m_ifood, "if-burger", "X-Burger duplo", m_burger);
        // The Zapeta menu names no code for the fries; the stored link gives it.
        vinculo(m_zapeta, "zp-3", "Batata frita grande", m_batata);
        // The read is logged before the failure check, so a failed download still appears in
        // consultas.
        servico.ConsultarCardapio = [this](TServicoCardapioV2::Loja l) -> std::shared_ptr<TCardapioDelivery> {
            consultas << l->Plataforma;
            if (falhaDownload)
                throw mesalto::erros::ErroOperador("Tempo esgotado"); // the transport's own sentence
            // Null stands for a store whose menu cannot be read, and the form then lists the
            // stored links. Every other store gets the same zp-1 to zp-7 menu, including an iFood
            // store with the integrated catalogue. Each download builds a new menu, so changes to
            // one never reach the next.
            return l->PlataformaNormalizada() == "IFOOD" && !l->CatalogoIntegrado ? nullptr : menu();
        };
        // Whatever code is asked for, the answer is zp-2, the salad at 22,00. A test that lets
        // this succeed should therefore be acting on the salad's card. The call is logged before
        // it can throw.
        servico.ConsultarProduto = [this](TServicoCardapioV2::Loja, const QString& cod) {
            chamadas << "consultar " + cod;
            if (falhaConsulta)
                throw mesalto::erros::ErroOperador("A plataforma não respondeu");
            std::shared_ptr<TItemCardapioDelivery> i(item("zp-2", m_salada, "X-Salada especial", 22).release());
            return i;
        };
        // The link, price and patch calls share one answer, resultado. The log line keeps the
        // arguments, so tests can check which item and product the form sent.
        servico.CorrigirVinculoProduto = [this](TServicoCardapioV2::Loja, const QString& id, const QString& nome, int cod) {
            chamadas << QStringLiteral("vincular %1 %2 %3").arg(id, nome).arg(cod);
            return resultado;
        };
        servico.AtualizarPreco = [this](TServicoCardapioV2::Loja, int cod) {
            chamadas << QStringLiteral("preco %1").arg(cod);
            return resultado;
        };
        servico.AtualizarPorPatch = [this](TServicoCardapioV2::Loja, int cod) {
            chamadas << QStringLiteral("patch %1").arg(cod);
            return resultado;
        };
        servico.AbrirEnviarProdutos = [this](TServicoCardapioV2::Loja l) { chamadas << "enviar " + l->Descricao; };
        // Replaces the product search window, so no test using this service waits on a dialog. An
        // escolhido of 0 means the user picked nothing.
        servico.EscolherProduto = [this](QWidget*) {
            chamadas << "escolher";
            return escolhido;
        };
        resultado = TResultadoIntegracao::Ok(QStringLiteral("Item atualizado no iFood."));
    }
    void TearDown() override {
        // dados was built on the connection, so it goes before the base fixture is torn down.
        dados.reset();
        CardapioPlataformas::TearDown();
    }
    // One item for each link outcome: zp-1 and zp-2 carry valid codes, zp-3 has no code but a
    // stored link, zp-4 has neither, zp-5 names a missing product, zp-6 an inactive one, and zp-7
    // a price that differs by a fraction of a cent.
    std::shared_ptr<TCardapioDelivery> menu() {
        auto m = std::make_shared<TCardapioDelivery>();
        // The returned raw pointer stays valid when later categories are added: a growing vector
        // moves the smart pointers, not the categories they own.
        auto categoria = [&](const char* nome) {
            auto c = std::make_unique<integracao::TCategoriaCardapioDelivery>();
            c->Descricao = QString::fromUtf8(nome);
            m->Categorias.push_back(std::move(c));
            return m->Categorias.back().get();
        };
        auto* lanches = categoria("Lanches");
        lanches->Itens.push_back(item("zp-1", m_burger, "X-Burger", 20));
        lanches->Itens.push_back(item("zp-2", m_salada, "X-Salada", 24.9));
        categoria("Porções")->Itens.push_back(item("zp-3", 0, "Batata frita grande", 18.5));
        auto* bebidas = categoria("Bebidas");
        bebidas->Itens.push_back(item("zp-4", 0, "Refrigerante 2L", 12));
        bebidas->Itens.push_back(item("zp-5", 9999, "Suco de uva", 8));
        bebidas->Itens.push_back(item("zp-6", m_suco, "Suco de laranja", 9));
        bebidas->Itens.push_back(item("zp-7", m_coca, "Coca-Cola lata", 6.504));
        return m;
    }
    // Opening the form already downloads the first store's menu, so consultas holds an entry
    // before the test selects anything.
    std::unique_ptr<TFManutencaoCardapioRestV2> abrir() {
        auto f = std::make_unique<TFManutencaoCardapioRestV2>(conn(), *dados, servico);
        f->show();
        QApplication::processEvents();
        return f;
    }
    static int indice(TFManutencaoCardapioRestV2& f, const QString& id) { return f.Lista()->IndiceDeChave(id); }
    // The cards share one set of template controls, which hold the values of the card prepared
    // last. Call this before reading a badge, price or button, or the check reads another card's
    // values.
    static void prepararCard(TFManutencaoCardapioRestV2& f, const QString& id) {
        const int i = indice(f, id);
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // template still showing the previous card.
        ASSERT_GE(i, 0) << id.toStdString();
        f.Lista()->FocarPorIndice(i);
        f.Lista()->PrepararCard(i, f.Lista()->DadosDe(i, true));
    }
    // Where a template control of the card of item `id` is on the list.
    static QPoint ponto(TFManutencaoCardapioRestV2& f, const QString& id, QWidget* controle) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in a function that returns a point.
        const int i = indice(f, id);
        EXPECT_GE(i, 0) << id.toStdString();
        // The control's geometry is relative to its parent, so it works as an offset inside the
        // card. With a card whose corner is at (0, 120) in the list and a button centred at (30,
        // 20) in the template, the click lands on (30, 140).
        return f.Lista()->TelaDe(f.Lista()->RetanguloDe(i)).topLeft() + controle->geometry().center();
    }
    // A click on that control, as the user does it.
    static void clicar(TFManutencaoCardapioRestV2& f, const QString& id, QWidget* controle) {
        // Scroll first, then compute the point: ponto() depends on the scroll position, so a point
        // taken earlier would hit whatever card had moved there.
        f.Lista()->GarantirVisivel(indice(f, id));
        QApplication::processEvents();
        QTest::mouseClick(f.Lista(), Qt::LeftButton, {}, ponto(f, id, controle));
    }
    // Walks the form's own dataset and leaves its cursor on the row found, or at the end. A
    // missing row gives "<ausente>" and not an empty text, so expecting "" for a price also proves
    // that the row exists.
    static QString campo(TFManutencaoCardapioRestV2& f, const QString& id, const char* nome) {
        auto& ds = f.Cardapio();
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName("id_externo").AsString() == id)
                return ds.FieldByName(nome).AsString();
        return "<ausente>";
    }
    // A missing row also gives false, so the tests pair a false result with a campo() check on the
    // same id.
    static bool diferente(TFManutencaoCardapioRestV2& f, const QString& id) {
        auto& ds = f.Cardapio();
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName("id_externo").AsString() == id)
                return ds.FieldByName("dif_preco").AsBoolean();
        return false;
    }

    std::unique_ptr<entrega::TDadosManutencaoCardapioSql> dados;
    TServicoCardapioV2 servico;
    TResultadoIntegracao resultado;
    bool falhaDownload = false, falhaConsulta = false;
    int escolhido = 0;
    // consultas records menu downloads by platform; chamadas records every other service call, in
    // order. Tests clear them between steps to check only what the next action did.
    QStringList consultas, chamadas;
};

TEST_F(ManutencaoCardapioTela, CardapioVivoComTodasAsSituacoesEVinculosGravados) {
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), "Cardápio nas plataformas");
    EXPECT_EQ(f->size(), QSize(944, 604));
    EXPECT_EQ(f->ComboLoja()->Itens(), (QStringList{"iFood - Loja Shopping", "Zapeta - Loja Centro"}));
    // The first store (iFood, no integrated catalogue) cannot read its menu: its stored link shows.
    EXPECT_EQ(f->BadgePlataforma()->Texto(), "IFOOD");
    EXPECT_EQ(f->Cardapio().RecordCount(), 1);
    EXPECT_EQ(campo(*f, "if-burger", "item"), "X-Burger duplo");
    EXPECT_EQ(campo(*f, "if-burger", "preco_plataforma"), "");
    EXPECT_FALSE(diferente(*f, "if-burger"));
    // A stored link brings no platform price, so there is nothing to compare and the row counts as
    // linked.
    EXPECT_EQ(f->Contador()->Texto(), "1 vinculados");

    f->SelecionarLoja(1);
    EXPECT_EQ(consultas, (QStringList{"IFOOD", "ZAPETA"}));
    EXPECT_EQ(f->BadgePlataforma()->Texto(), "ZAPETA");
    EXPECT_EQ(f->BadgePlataforma()->Cor(), TColor(entrega::CorPlataforma("ZAPETA")));
    EXPECT_EQ(f->Cardapio().RecordCount(), 7);
    // To resolve are zp-4 (no link), zp-5 (missing product) and zp-6 (inactive product). zp-2
    // counts as ok although its prices differ: the counter follows the link, not the price.
    EXPECT_EQ(f->Contador()->Texto(), "3 a resolver · 4 ok");
    EXPECT_EQ(f->Lista()->TextoVazio(), "Nenhum item no cardápio desta loja.");

    struct Caso {
        QString id, badge;
        TColor corBadge;
        QString precoPlataforma, precoCadastro, vincular;
        bool precoVisivel;
    };
    const QString b = QString::number(m_batata), s = QString::number(m_salada), j = QString::number(m_suco);
    const QList<Caso> casos = {
        {"zp-1", QStringLiteral("Cód. %1  ·  X-Burger").arg(m_burger), Paleta.Sucesso, "R$ 20,00", "R$ 20,00",
         "Trocar vínculo", false},
        {"zp-2", "Cód. " + s + "  ·  X-Salada", Paleta.Sucesso, "R$ 24,90", "R$ 22,00", "Trocar vínculo", true},
        {"zp-3", "Cód. " + b + "  ·  Batata frita", Paleta.Sucesso, "R$ 18,50", "R$ 18,50", "Trocar vínculo", false},
        {"zp-4", "SEM VÍNCULO", Paleta.Erro, "R$ 12,00", "", "Vincular produto", false},
        {"zp-5", "Cód. 9999  ·  produto não existe mais", Paleta.Erro, "R$ 8,00", "", "Trocar vínculo", false},
        {"zp-6", "Cód. " + j + "  ·  Suco de laranja  (INATIVO)", Paleta.Alerta, "R$ 9,00", "R$ 9,00", "Trocar vínculo",
         false},
        // 6,504 against 6,50: less than a cent apart.
        {"zp-7", QStringLiteral("Cód. %1  ·  Coca-Cola lata").arg(m_coca), Paleta.Sucesso, "R$ 6,50", "R$ 6,50",
         "Trocar vínculo", false},
    };
    // For this store the price button depends on the difference between the two prices: zp-2 shows
    // it with 24,90 against 22,00, while zp-7 hides it. zp-4 and zp-5 have no registered product,
    // hence an empty register price.
    for (const auto& c : casos) {
        prepararCard(*f, c.id);
        const std::string id = c.id.toStdString();
        EXPECT_EQ(f->BadgeVinculo()->Texto(), c.badge) << id;
        EXPECT_EQ(f->BadgeVinculo()->Cor(), c.corBadge) << id;
        EXPECT_EQ(f->PrecoPlataforma()->TextoEfetivo(), c.precoPlataforma) << id;
        EXPECT_EQ(f->PrecoCadastro()->TextoEfetivo(), c.precoCadastro) << id;
        EXPECT_EQ(f->BotaoVincular()->Texto(), c.vincular) << id;
        // isVisibleTo asks whether the button would show if the template were shown; isVisible
        // would also depend on the template itself being on screen.
        EXPECT_EQ(f->BotaoPreco()->isVisibleTo(f->Lista()->Modelo()), c.precoVisivel) << id;
        EXPECT_EQ(f->BotaoPreco()->Texto(), "Enviar preço") << id;
    }
    // A price difference colours both prices, while the link badge of the same card keeps the
    // success colour.
    prepararCard(*f, "zp-2");
    EXPECT_EQ(f->PrecoPlataforma()->CorTexto(), Paleta.Alerta);
    EXPECT_EQ(f->PrecoCadastro()->CorTexto(), Paleta.Alerta);
    prepararCard(*f, "zp-1");
    EXPECT_EQ(f->PrecoPlataforma()->CorTexto(), Paleta.TextoMuted);
    EXPECT_EQ(f->PrecoCadastro()->CorTexto(), Paleta.Texto);
    f->Lista()->FocarPorIndice(0);
    entrega_telas::teste::Retratar(f.get(), "manutencao_cardapio");

    // Situation and search filter the cards; the counter follows what is shown.
    f->ComboSituacao()->setIndice(1);
    // The test calls the change handler itself after setting the index. The four rows left are
    // zp-1, zp-2, zp-3 and zp-7, the ones with a good link.
    f->ComboSituacao()->OnMudou(f->ComboSituacao());
    EXPECT_EQ(f->Cardapio().RecordCount(), 4);
    EXPECT_EQ(f->Contador()->Texto(), "4 vinculados");
    f->ComboSituacao()->setIndice(0);
    f->Busca()->SetFocus();
    QTest::keyClicks(f->Busca()->EditNativo(), "SUCO");
    // The search ignores case and finds zp-5 and zp-6. Neither is ok, so a count of 2 also shows
    // that the situation filter is back at index 0; with the linked-only filter it would be 0.
    EXPECT_EQ(f->Cardapio().RecordCount(), 2);
    EXPECT_EQ(f->Contador()->Texto(), "2 a resolver · 0 ok");
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ManutencaoCardapioTela, BotoesDoCardAgemNoProprioCardEUmaAcaoPorVez) {
    auto f = abrir();
    f->SelecionarLoja(1);
    escolhido = m_salada;
    // Two quick clicks: the link of the soda's card waits, the second is dropped.
    QTest::mouseClick(f->Lista(), Qt::LeftButton, {}, ponto(*f, "zp-4", f->BotaoVincular()));
    // No events run between the two clicks, so the first action is still pending when the second
    // click arrives. Processing events in between would turn this into two separate actions.
    QTest::mouseClick(f->Lista(), Qt::LeftButton, {}, ponto(*f, "zp-1", f->BotaoVincular()));
    EXPECT_TRUE(chamadas.isEmpty()) << "the action runs after the click, not inside it";
    QApplication::processEvents();
    EXPECT_EQ(chamadas, (QStringList{"escolher", QStringLiteral("vincular zp-4 Refrigerante 2L %1").arg(m_salada)}));
    EXPECT_EQ(campo(*f, "zp-4", "status"), "OK");
    EXPECT_EQ(campo(*f, "zp-4", "codproduto"), QString::number(m_salada));
    EXPECT_TRUE(diferente(*f, "zp-4")) << "12,00 on the platform against 22,00";
    EXPECT_EQ(campo(*f, "zp-1", "codproduto"), QString::number(m_burger));
    // zp-4 moved from one group to the other, so the 3 and 4 of the freshly loaded menu become 2
    // and 5.
    EXPECT_EQ(f->Contador()->Texto(), "2 a resolver · 5 ok");

    // The price of the salad goes out; the card is read again from the platform.
    chamadas.clear();
    // ponto() reads the button's place from the template, so the template is first given this
    // card's values.
    prepararCard(*f, "zp-2");
    clicar(*f, "zp-2", f->BotaoPreco());
    QApplication::processEvents();
    // The order matters: the price is sent, then the item is queried. The new name and the 22,00
    // come from that query, and since the register also has 22,00 the difference clears.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("preco %1").arg(m_salada), "consultar " + QString::number(m_salada)}));
    EXPECT_EQ(campo(*f, "zp-2", "item"), "X-Salada especial");
    EXPECT_EQ(campo(*f, "zp-2", "preco_plataforma"), "R$ 22,00");
    EXPECT_FALSE(diferente(*f, "zp-2"));
    // resultado carries a success text, but this price path does not show it; the iFood patch in
    // the next test does.
    EXPECT_TRUE(f->UltimoAviso().isEmpty());

    // A refused price: the error notice, the row as it was.
    chamadas.clear();
    resultado = TResultadoIntegracao::Falha(QStringLiteral("Preço recusado pela plataforma"));
    prepararCard(*f, "zp-4");
    clicar(*f, "zp-4", f->BotaoPreco());
    QApplication::processEvents();
    // No "consultar" entry: after a refusal the item is not read again, so the row keeps its
    // 12,00.
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("preco %1").arg(m_salada)});
    EXPECT_EQ(f->UltimoAviso(), "Preço recusado pela plataforma");
    EXPECT_EQ(f->TomUltimoAviso(), "erro");
    EXPECT_EQ(campo(*f, "zp-4", "preco_plataforma"), "R$ 12,00");

    // A platform that throws while the card is refreshed gives a notice, not a crash.
    resultado = TResultadoIntegracao::Ok(QString());
    // The send itself succeeds, so the exception comes from the query that follows it.
    falhaConsulta = true;
    clicar(*f, "zp-4", f->BotaoPreco());
    QApplication::processEvents();
    EXPECT_EQ(f->UltimoAviso(), "A plataforma não respondeu");
    EXPECT_TRUE(f->isVisible());

    // Picking no product changes nothing.
    chamadas.clear();
    escolhido = 0;
    clicar(*f, "zp-5", f->BotaoVincular());
    QApplication::processEvents();
    // The action stops after the pick: no "vincular" call is made.
    EXPECT_EQ(chamadas, QStringList{"escolher"});
}

TEST_F(ManutencaoCardapioTela, AcoesDeCadaLojaEAjuda) {
    const int anota = loja("ANOTAAI", "Loja Bairro", false);
    const int catalogo = loja("IFOOD", "Loja Norte", true);
    vinculo(anota, "an-1", "X-Burger", m_burger);
    auto f = abrir();
    struct Caso {
        int loja;
        bool publicar;
        QString ajuda;
    };
    // Publishing depends on the platform and, for iFood, also on the store's integrated catalogue:
    // m_ifood and catalogo are both iFood stores and differ in the button and in the help text.
    const QList<Caso> casos = {
        {anota, false,
         "Nesta plataforma o cardápio é editado no portal dela; aqui você confere e corrige o vínculo com o Vianor."},
        {m_ifood, false,
         "Esta loja está sem \"Catálogo integrado no iFood\" na configuração da integração; aqui você confere e corrige "
         "o vínculo."},
        {catalogo, true,
         "Clique no card para vincular o produto. \"Enviar preço\" aparece quando o preço da plataforma difere do "
         "cadastro."},
        {m_zapeta, true,
         "Clique no card para vincular o produto. \"Enviar preço\" aparece quando o preço da plataforma difere do "
         "cadastro."},
    };
    for (const auto& c : casos) {
        // Stores are found by code, so the test does not depend on where the added ones fall in
        // the combo.
        f->SelecionarLoja(f->ComboLoja()->IndicePorCodigo(c.loja));
        EXPECT_EQ(f->Loja()->CodIntegracaoDeliveryLoja, c.loja);
        EXPECT_EQ(f->BotaoPublicar()->isVisibleTo(f.get()), c.publicar) << c.loja;
        EXPECT_TRUE(f->BotaoBaixar()->isVisibleTo(f.get())) << c.loja;
        EXPECT_EQ(f->Ajuda()->Texto(), c.ajuda) << c.loja;
    }

    // With the integrated catalogue every linked card updates on iFood by PATCH.
    f->SelecionarLoja(f->ComboLoja()->IndicePorCodigo(catalogo));
    prepararCard(*f, "zp-4");
    EXPECT_EQ(f->BotaoPreco()->Texto(), "Atualizar no iFood");
    EXPECT_FALSE(f->BotaoPreco()->isVisibleTo(f->Lista()->Modelo()));
    // zp-1 has equal prices, 20,00 on both sides, and still shows the button. With the integrated
    // catalogue the link decides, which is why the unlinked zp-4 hides it.
    prepararCard(*f, "zp-1");
    EXPECT_TRUE(f->BotaoPreco()->isVisibleTo(f->Lista()->Modelo()));
    clicar(*f, "zp-1", f->BotaoPreco());
    QApplication::processEvents();
    // Only the first call is checked, so the test does not fix what the form does after the patch.
    EXPECT_EQ(chamadas.first(), QStringLiteral("patch %1").arg(m_burger));
    EXPECT_EQ(f->UltimoAviso(), "Item atualizado no iFood.");
    EXPECT_EQ(f->TomUltimoAviso(), "sucesso");
    entrega_telas::teste::Retratar(f.get(), "manutencao_cardapio_ifood");

    // "Enviar produtos" opens the send screen for the store, then reads the menu again.
    chamadas.clear();
    consultas.clear();
    QTest::mouseClick(f->BotaoPublicar(), Qt::LeftButton);
    // Checked without processing events: this button acts inside the click, unlike the card
    // buttons, whose action is queued.
    EXPECT_EQ(chamadas, QStringList{"enviar Loja Norte"});
    EXPECT_EQ(consultas, QStringList{"IFOOD"});
}

TEST_F(ManutencaoCardapioTela, FalhaNoDownloadMostraVinculosEAvisaSoQuandoPedido) {
    // Set before the form opens, so the automatic download of the first store fails too, also
    // without a notice.
    falhaDownload = true;
    auto f = abrir();
    f->SelecionarLoja(1);
    EXPECT_TRUE(f->UltimoAviso().isEmpty()) << "a silent download says nothing";
    // The one row is the zp-3 link stored in SetUp. A stored link has a name and a product but no
    // platform price.
    EXPECT_EQ(f->Cardapio().RecordCount(), 1);
    EXPECT_EQ(campo(*f, "zp-3", "item"), "Batata frita grande");
    EXPECT_EQ(campo(*f, "zp-3", "preco_plataforma"), "");
    EXPECT_EQ(campo(*f, "zp-3", "status"), "OK");
    QTest::mouseClick(f->BotaoBaixar(), Qt::LeftButton);
    EXPECT_EQ(f->UltimoAviso(), "Falha ao baixar o cardápio da plataforma: Tempo esgotado\nExibindo os vínculos já gravados.");
    EXPECT_EQ(f->TomUltimoAviso(), "erro");
    EXPECT_EQ(f->Cardapio().RecordCount(), 1);
    entrega_telas::teste::Retratar(f.get(), "manutencao_cardapio_falha");
}

TEST_F(ManutencaoCardapioTela, SemLojasNadaAListarEAcoesPedemLoja) {
    // Run before the form opens, so that its store list comes up empty; with no store, no download
    // is attempted.
    conn().executar("update integracaodeliveryloja set ativo = false");
    auto f = abrir();
    EXPECT_EQ(f->ComboLoja()->Indice(), -1);
    EXPECT_EQ(f->Loja(), nullptr);
    EXPECT_EQ(f->Cardapio().RecordCount(), 0);
    EXPECT_EQ(f->Contador()->Texto(), "");
    EXPECT_FALSE(f->BotaoPublicar()->isVisibleTo(f.get()));
    EXPECT_TRUE(consultas.isEmpty());
}

// The product search of a link: the product chosen, or 0 when closed.
TEST_F(ManutencaoCardapioTela, PesquisaDeProdutoDevolveOEscolhidoOuZero) {
    // Must be called before the search opens: the call to escolher does not return until the
    // window closes, and the zero timer fires inside that window's event loop to answer it. A cod
    // of 0 closes it with Esc.
    auto responder = [](int cod) {
        // cod is captured by value because responder has already returned when the timer fires.
        QTimer::singleShot(0, [cod] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TFPesquisaProdutoDelivery*>(w); p && p->isVisible()) {
                    EXPECT_EQ(p->windowTitle(), "Pesquisa de Produto");
                    EXPECT_FALSE(p->BtnNovo->isVisibleTo(p));
                    if (cod > 0) {
                        ASSERT_TRUE(p->Pesquisa()->Locate("codproduto", cod));
                        p->BtnConfirmaClick();
                    } else {
                        QTest::keyClick(p, Qt::Key_Escape);
                    }
                }
        });
    };
    // The screen's link fixing picks through the delivery product search.
    const auto escolher = ServicoCardapioPadrao(conn()).EscolherProduto;
    responder(m_salada);
    EXPECT_EQ(escolher(nullptr), m_salada);
    responder(0);
    EXPECT_EQ(escolher(nullptr), 0);
    entrega::DescartarDMDeliveryRestV2();
}

} // namespace
