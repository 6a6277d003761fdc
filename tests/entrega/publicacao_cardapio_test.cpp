// Menu publication and link operations of the delivery board service, with a
// fake menu adapter registered for the platform and a recording wait overlay:
// what goes to the platform at the store's level, what is refused locally,
// when the links are recorded, and that the overlay is always hidden.

#include "entrega/delivery_rest_v2.h"
#include "integracao/produto_publicacao.h"
#include "integracao/vinculos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// Drives the board service with a fake platform and checks what reaches it, which links are stored
// and what the wait overlay shows. SetUp registers creators that return one shared fake in its
// three roles, so a call made through the service ends up in the lists the test reads. The overlay
// callbacks write to a list as well, which makes the order of show and hide checkable. TearDown
// has to put the previous creators back, because the registration outlives the fixture.
struct Enviado {
    int cod;
    double preco;
    bool ativo;
};

// One object behind the menu interfaces of a platform.
class CardapioFalso : public IIntegracaoCardapioPublicacao,
                      public IIntegracaoCardapioConsulta,
                      public IIntegracaoCatalogoEdicao {
public:
    // Operation names in call order. They are noted before a possible exception, so a call that
    // throws appears here but not in enviados.
    QList<QString> chamadas;
    QList<Enviado> enviados;
    // How many products of a batch the platform reports as refused. They still appear in enviados,
    // because they were sent.
    int falhasNoLote = 0;
    bool lancar = false;
    bool lancarNoCardapio = false;
    std::vector<std::tuple<QString, int, QString>> itensDoCardapio; // id, product, name

    // Common path of the single-product operations: note the call, throw if asked to, otherwise
    // keep what was sent and answer with success.
    TResultadoIntegracao registrar(const QString& op, const TProdutoPublicacaoDelivery& p) {
        chamadas << op;
        if (lancar)
            throw ErroIntegracao(QStringLiteral("Falha de comunicacao com a plataforma."));
        enviados << Enviado{p.CodProduto, p.Preco, p.Ativo};
        return TResultadoIntegracao::Ok(op + QStringLiteral(" ok"));
    }
    TResultadoIntegracao PublicarProduto(const TProdutoPublicacaoDelivery& p) override {
        return registrar("PublicarProduto", p);
    }
    TResultadoIntegracao AtualizarPreco(const TProdutoPublicacaoDelivery& p) override {
        return registrar("AtualizarPreco", p);
    }
    TResultadoPublicacaoLote PublicarProdutos(const std::vector<const TProdutoPublicacaoDelivery*>& ps) override {
        chamadas << "PublicarProdutos";
        if (lancar)
            throw ErroIntegracao(QStringLiteral("Falha de comunicacao com a plataforma."));
        TResultadoPublicacaoLote r;
        for (const auto* p : ps)
            enviados << Enviado{p->CodProduto, p->Preco, p->Ativo};
        // Limited to the batch size so that Criados can't go below zero: 2 failures asked for with
        // one product sent give 1 failure and 0 created.
        r.Falhas = std::min<int>(falhasNoLote, int(ps.size()));
        r.Criados = int(ps.size()) - r.Falhas;
        for (int i = 0; i < r.Falhas; ++i)
            r.Erros << QStringLiteral("recusado pela plataforma");
        return r;
    }
    // Builds a new menu from itensDoCardapio on each call, so a test can change the items between
    // two operations.
    std::shared_ptr<TCardapioDelivery> ConsultarCardapio() override {
        chamadas << "ConsultarCardapio";
        if (lancarNoCardapio)
            throw ErroIntegracao(QStringLiteral("cardapio indisponivel"));
        auto c = std::make_shared<TCardapioDelivery>();
        auto cat = std::make_unique<TCategoriaCardapioDelivery>();
        for (const auto& [id, cod, nome] : itensDoCardapio) {
            auto item = std::make_unique<TItemCardapioDelivery>();
            item->IdExterno = id;
            item->CodProduto = cod;
            item->Descricao = nome;
            cat->Itens.push_back(std::move(item));
        }
        c->Categorias.push_back(std::move(cat));
        return c;
    }
    std::shared_ptr<TItemCardapioDelivery> ConsultarProduto(const QString& cod) override {
        chamadas << "ConsultarProduto " + cod;
        // An empty answer, which the service has to pass on without failing.
        return nullptr;
    }
    TResultadoIntegracao AtualizarPorPatch(const TProdutoPublicacaoDelivery& p) override {
        return registrar("AtualizarPorPatch", p);
    }
    // The interface requires these operations; here they return a default result and leave no
    // trace in chamadas.
    TResultadoIntegracao CriarCategoria(const QString&, const QString&, QString&) override { return {}; }
    TResultadoIntegracao EnviarImagem(TImagemCatalogoDelivery&) override { return {}; }
    TResultadoIntegracao SalvarItem(TItemCatalogoDelivery&) override { return {}; }
    TResultadoIntegracao AlterarPrecoItem(const QString&, double, double) override { return {}; }
    TResultadoIntegracao AlterarStatusItem(const QString&, bool) override { return {}; }
    TResultadoIntegracao AlterarPrecoOpcao(const QString&, double) override { return {}; }
    TResultadoIntegracao AlterarStatusOpcao(const QString&, bool) override { return {}; }
    TResultadoIntegracao AcompanharLote(const QString&) override { return {}; }
};

class PublicacaoCardapio : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        falso = std::make_shared<CardapioFalso>();
        // The creators capture this copy of the shared pointer, so they keep the fake alive as
        // long as they are registered.
        auto f = falso;
        for (auto tipo : {idtIfood, idtZapeta}) {
            // Saved in loop order, iFood first and Zapeta second; TearDown relies on those
            // positions.
            anteriores.push_back(CriadorAdapterCardapio(tipo));
            RegistrarAdapterCardapio(tipo, [f](TIntegracaoDeliveryLoja*, bd::Conexao*) {
                TAdaptersCardapio a;
                a.Consulta = f;
                a.Publicacao = f;
                a.CatalogoEdicao = f;
                return a;
            });
        }
        // 10 active at 12 with a resale price; 11 active without one; 12
        // inactive without one; 13 active with a size-only group warning.
        conn().executar("insert into grupo (codgrupo, nomegrupo) values (1, 'Bebidas'), (2, 'Extras')");
        conn().executar("insert into produto (codproduto, descricao, preco, precorevenda, classe, codgrupo, inativo, "
                        "exibirtablet) values (10, 'Refri', 12, 9.5, 'comercializavel', 1, false, true), "
                        "(11, 'Suco', 8, null, 'comercializavel', 1, false, true), "
                        "(12, 'Cha', 7, null, 'comercializavel', 1, true, true), "
                        "(13, 'Agua', 5, 4, 'comercializavel', 1, false, true), "
                        "(20, 'Limao', 1, 1, 'comercializavel', 2, false, true)");
        // The group applies to size 4 alone, so publishing product 13 has to leave it out and say
        // so in a warning.
        conn().executar("insert into produtogrupoadicionais (codproduto, codgrupo, tipo, inativo, "
                        "codtamanho_aplicavel) values (13, 2, 'Pago', false, 4)");
        zapeta = loja("ZAPETA", false);
        // The callbacks capture the fixture and write to overlay, so the service must not outlive
        // it; TearDown releases the service before the database goes.
        service = std::make_unique<TcDeliveryRestV2>(
            conn(), TAguardeV2{[this](const QString& t) { overlay << "mostrar " + t; },
                               [this] { overlay << "esconder"; }});
    }
    void TearDown() override {
        RegistrarAdapterCardapio(idtIfood, anteriores[0]);
        RegistrarAdapterCardapio(idtZapeta, anteriores[1]);
        service.reset();
        TesteComBanco::TearDown();
    }
    // Creates and saves a store, which gives it the code that links refer to. It sends the resale
    // price and doesn't fall back to the sale price when that is zero, so product 11 is refused
    // although it sells at 8.
    std::unique_ptr<TIntegracaoDeliveryLoja> loja(const char* plataforma, bool catalogo) {
        auto l = std::make_unique<TIntegracaoDeliveryLoja>();
        l->Plataforma = plataforma;
        l->Descricao = "Loja";
        l->CatalogoIntegrado = catalogo;
        l->PrecoEnvio = "REVENDA";
        l->PrecoZeradoUsaVenda = false;
        TController_IntegracaoDeliveryLoja(conn()).Salvar(*l);
        return l;
    }
    // Counts the links of all stores together.
    int vinculos() {
        return conn().executar("select count(*) from integracaodeliverycardapio").valor(0, 0).toInt();
    }

    std::shared_ptr<CardapioFalso> falso;
    std::vector<TCriadorCardapio> anteriores;
    std::unique_ptr<TIntegracaoDeliveryLoja> zapeta;
    std::unique_ptr<TcDeliveryRestV2> service;
    QStringList overlay;
};

const QString SemPublicacao = QString::fromUtf8("Esta plataforma não publica cardápio por aqui.");

} // namespace

TEST_F(PublicacaoCardapio, lojaAnotaAiNaoPublicaNemEditaNemLeCardapio) {
    auto anota = loja("ANOTAAI", false);
    const auto um = service->PublicarProduto(anota.get(), 10);
    EXPECT_FALSE(um.Sucesso);
    EXPECT_EQ(um.Mensagem, SemPublicacao);
    EXPECT_EQ(service->AtualizarPreco(anota.get(), 10).Mensagem, SemPublicacao);
    const auto lote = service->PublicarProdutos(anota.get(), {10, 11});
    // A platform that can't publish gives one error for the whole batch and not one per product,
    // and the failure count stays at 0.
    EXPECT_EQ(lote.Erros, QStringList({SemPublicacao}));
    EXPECT_EQ(lote.Falhas, 0);
    EXPECT_EQ(lote.Enviados(), 0);
    EXPECT_EQ(service->AtualizarPorPatch(anota.get(), 10).Mensagem,
              QString::fromUtf8("Esta loja não edita o cardápio por API. No iFood, confira \"Catálogo integrado\" "
                                "na configuração."));
    // An iFood store without the integrated catalogue neither publishes nor patches.
    auto ifood = loja("IFOOD", false);
    EXPECT_EQ(service->PublicarProduto(ifood.get(), 10).Mensagem, SemPublicacao);
    EXPECT_FALSE(service->AtualizarPorPatch(ifood.get(), 10).Sucesso);
    // The refusals come before any work: the adapter was not called and the overlay was not shown.
    EXPECT_TRUE(falso->chamadas.isEmpty());
    EXPECT_TRUE(overlay.isEmpty());
    // AnotaAI reads its menu through its own adapter, which needs the store's token.
    EXPECT_THROW(service->ConsultarCardapio(anota.get()), ErroIntegracao);
}

TEST_F(PublicacaoCardapio, umProdutoNoNivelDaLojaOuRecusado) {
    const auto r = service->PublicarProduto(zapeta.get(), 10);
    EXPECT_TRUE(r.Sucesso);
    ASSERT_EQ(falso->enviados.size(), 1);
    // Product 10 sells at 12 and resells at 9.5; the store's level decides which one is sent.
    EXPECT_DOUBLE_EQ(falso->enviados[0].preco, 9.5);
    EXPECT_EQ(overlay, QStringList({QString::fromUtf8("mostrar Publicando o produto..."), "esconder"}));

    overlay.clear();
    EXPECT_TRUE(service->AtualizarPreco(zapeta.get(), 10).Sucesso);
    EXPECT_EQ(overlay.first(), QString::fromUtf8("mostrar Atualizando o preço..."));

    // Product 11 has no resale price, so the service refuses it itself, with a message naming the
    // product and the level.
    const auto recusado = service->AtualizarPreco(zapeta.get(), 11);
    EXPECT_FALSE(recusado.Sucesso);
    EXPECT_EQ(recusado.Mensagem, QString::fromUtf8("11 - Suco: preço de revenda zerado no cadastro (esta integração "
                                                   "envia o preço de revenda)."));
    EXPECT_EQ(service->PublicarProduto(zapeta.get(), 999).Mensagem,
              QString::fromUtf8("Produto 999 não encontrado no Vianor."));
    // An inactive product goes, so that it leaves the platform's menu.
    EXPECT_TRUE(service->PublicarProduto(zapeta.get(), 12).Sucesso);
    EXPECT_FALSE(falso->enviados.last().ativo);
    // At the sale price an active product without price is refused by the general rule.
    conn().executar("update produto set preco = 0 where codproduto = 11");
    // Changed in memory and not saved: the service takes the level from the store object it
    // receives.
    zapeta->PrecoEnvio = "VENDA";
    EXPECT_TRUE(service->PublicarProduto(zapeta.get(), 11).Mensagem.startsWith("11 - Suco: preco zerado. Se for"));
    // Product 10 published, its price updated, and product 12 published. The refused calls are not
    // among them.
    EXPECT_EQ(falso->chamadas.size(), 3);
}

TEST_F(PublicacaoCardapio, loteDeTresCodigosEnviaDoisRecusaUmEIgnoraOAusente) {
    // Two entries can become links; the one with a blank id and the one without a product must be
    // skipped.
    falso->itensDoCardapio = {{"z-10", 10, "Refri"}, {"z-12", 12, "Cha"}, {"  ", 13, "sem id"}, {"z-x", 0, "Outro"}};
    // One code for each outcome: 12 is inactive and goes, 11 is refused for its price, 999 doesn't
    // exist, and 13 goes with a warning.
    const auto r = service->PublicarProdutos(zapeta.get(), {12, 11, 999, 13});
    ASSERT_EQ(falso->enviados.size(), 2);
    EXPECT_EQ(falso->enviados[0].cod, 12);
    EXPECT_EQ(falso->enviados[1].cod, 13);
    EXPECT_EQ(r.Criados, 2);
    // Counts the local refusal of 11, as the platform refused nothing. The missing 999 adds
    // neither a failure nor an error.
    EXPECT_EQ(r.Falhas, 1);
    EXPECT_EQ(r.Erros, QStringList({QString::fromUtf8("11 - Suco: preço de revenda zerado no cadastro (esta "
                                                      "integração envia o preço de revenda).")}));
    ASSERT_EQ(r.Avisos.size(), 1);
    EXPECT_TRUE(r.Avisos[0].startsWith("13 - Agua: grupo \"Extras\" ficou de fora: no cadastro ele vale so"));
    EXPECT_EQ(overlay, QStringList({"mostrar Enviando os produtos...", "esconder"}));

    // The links the platform now holds, recorded as linked.
    const auto v = conn().executar("select id_item_externo, codproduto, status, ultima_mensagem_api, "
                                   "nome_item_externo from integracaodeliverycardapio order by id_item_externo");
    // Links follow the platform's menu, not the batch: product 10 is linked though it was not
    // sent, while 13 was sent but its menu entry has no usable id.
    ASSERT_EQ(v.linhas(), 2);
    EXPECT_EQ(v.valor(0, 0).toString(), "z-10");
    EXPECT_EQ(v.valor(0, 1).toInt(), 10);
    EXPECT_EQ(v.valor(0, 2).toString(), "VINCULADO");
    EXPECT_EQ(v.valor(0, 3).toString(), "Vinculo registrado na publicacao.");
    EXPECT_EQ(v.valor(1, 4).toString(), "Cha");
}

TEST_F(PublicacaoCardapio, semSincronizarQuandoTudoFalhaNaPlataforma) {
    falso->itensDoCardapio = {{"z-10", 10, "Refri"}};
    // Both products pass the local rules and are then refused by the platform, so nothing was
    // created and there is no reason to read the menu.
    falso->falhasNoLote = 2;
    const auto r = service->PublicarProdutos(zapeta.get(), {10, 12});
    EXPECT_EQ(r.Falhas, 2);
    EXPECT_FALSE(falso->chamadas.contains("ConsultarCardapio"));
    EXPECT_EQ(vinculos(), 0);

    // One of two accepted: the links are recorded.
    falso->falhasNoLote = 1;
    service->PublicarProdutos(zapeta.get(), {10, 12});
    // One accepted product is enough to start the synchronisation; the fake menu holds one item,
    // hence one link.
    EXPECT_EQ(vinculos(), 1);
}

TEST_F(PublicacaoCardapio, patchRecusaAtivoComMotivoEEnviaInativo) {
    // Patch needs an iFood store with the integrated catalogue, unlike the one refused in the
    // first test.
    auto ifood = loja("IFOOD", true);
    const auto ativo = service->AtualizarPorPatch(ifood.get(), 11);
    EXPECT_FALSE(ativo.Sucesso);
    EXPECT_TRUE(ativo.Mensagem.startsWith(QString::fromUtf8("11 - Suco: preço de revenda zerado")));
    EXPECT_TRUE(falso->enviados.isEmpty());
    const auto inativo = service->AtualizarPorPatch(ifood.get(), 12);
    EXPECT_TRUE(inativo.Sucesso);
    ASSERT_EQ(falso->enviados.size(), 1);
    EXPECT_EQ(falso->enviados[0].cod, 12);
    // A single pair, from product 12: the refusal of 11 came before the overlay was shown.
    EXPECT_EQ(overlay, QStringList({"mostrar Atualizando no iFood...", "esconder"}));
}

TEST_F(PublicacaoCardapio, excecaoDoAdapterEscondeOAguardeESincronizacaoEngole) {
    // Adapter exceptions reach the caller, yet each "mostrar" must be followed by "esconder";
    // otherwise the wait message would stay on screen after an error.
    falso->lancar = true;
    EXPECT_THROW(service->PublicarProduto(zapeta.get(), 10), ErroIntegracao);
    EXPECT_THROW(service->PublicarProdutos(zapeta.get(), {10}), ErroIntegracao);
    EXPECT_EQ(overlay, QStringList({QString::fromUtf8("mostrar Publicando o produto..."), "esconder",
                                    "mostrar Enviando os produtos...", "esconder"}));

    falso->lancar = false;
    // Now the batch succeeds and the menu read after it fails. The products are already on the
    // platform, so the result must still report one created and no error.
    falso->lancarNoCardapio = true;
    const auto r = service->PublicarProdutos(zapeta.get(), {10});
    EXPECT_EQ(r.Criados, 1);
    EXPECT_TRUE(r.Erros.isEmpty());
    EXPECT_TRUE(falso->chamadas.contains("ConsultarCardapio"));
    EXPECT_EQ(overlay.last(), "esconder");

    // A link that fails halfway leaves none written.
    falso->lancarNoCardapio = false;
    // The trigger lets z-10 through and fails on z-falha, which comes second, so a link has
    // already been written when the error occurs.
    conn().executar("create function falha_vinculo() returns trigger language plpgsql as $$ begin "
                    "if new.id_item_externo = 'z-falha' then raise exception 'falha'; end if; return new; end $$");
    conn().executar("create trigger tg_falha_vinculo before insert on integracaodeliverycardapio "
                    "for each row execute function falha_vinculo()");
    falso->itensDoCardapio = {{"z-10", 10, "Refri"}, {"z-falha", 12, "Cha"}};
    service->SincronizarVinculosCardapio(zapeta.get());
    // Zero and not one: the links of a synchronisation are written together or not at all. The
    // call above also returns without throwing.
    EXPECT_EQ(vinculos(), 0);
}

TEST_F(PublicacaoCardapio, leituraDoCardapioECorrecaoDeVinculos) {
    falso->itensDoCardapio = {{"z-10", 10, "Refri"}};
    const auto c = service->ConsultarCardapio(zapeta.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Categorias.size(), 1u);
    // The null answer of the fake comes back unchanged, and the overlay is still shown and hidden
    // around it.
    EXPECT_EQ(service->ConsultarProduto(zapeta.get(), "10"), nullptr);
    EXPECT_EQ(overlay, QStringList({QString::fromUtf8("mostrar Baixando o cardápio..."), "esconder",
                                    "mostrar Atualizando o item...", "esconder"}));

    overlay.clear();
    // Item z-20 is not in the fake's menu; a manual correction records the link from the values
    // given here.
    const auto r = service->CorrigirVinculoProduto(zapeta.get(), "z-20", "Limao siciliano", 20);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(overlay, QStringList({QString::fromUtf8("mostrar Gravando o vínculo..."), "esconder"}));
    // Read back with the stored-link lookup, to prove that the correction was written and not just
    // reported.
    EXPECT_EQ(CodProdutoVinculado(conn(), zapeta->CodIntegracaoDeliveryLoja, "z-20"), 20);

    const auto f = service->CorrigirVinculoFormaPagamento(zapeta.get(), "pg-1", "Pix online", "PIX", 3);
    // Payment methods have a lookup of their own; the platform's id "pg-1" has to lead to local
    // code 3.
    EXPECT_TRUE(f.Sucesso) << f.Mensagem.toStdString();
    EXPECT_EQ(CodFormaPagamentoVinculada(conn(), zapeta->CodIntegracaoDeliveryLoja, "pg-1"), 3);
}
