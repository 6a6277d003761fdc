// Stores and links on the real PostgreSQL.

#include "integracao/adapters.h"
#include "integracao/loja.h"
#include "integracao/vinculos.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;

namespace {

// Fixture for the store tests. Rows are written through the controller and mostly read back
// through coluna, so an assertion sees what reached the table and not what the controller's own
// mapping makes of it.
class Lojas : public teste::TesteComBanco {
protected:
    // Each credential gets its own text, so that the JSON test can tell which one leaked. Salvar
    // writes the generated key back into the object, which is how the key can be returned here.
    int novaLoja(const QString& plataforma = QStringLiteral("IFOOD")) {
        TIntegracaoDeliveryLoja l;
        l.Plataforma = plataforma;
        l.ClientSecret = QStringLiteral("SEGREDO-x1");
        l.AccessToken = QStringLiteral("TOKEN-x2");
        l.RefreshToken = QStringLiteral("REFRESH-x3");
        l.ApiKey = QStringLiteral("APIKEY-x4");
        l.AuthorizationCode = QStringLiteral("CODIGO-x5");
        l.AuthorizationCodeVerifier = QStringLiteral("VERIF-x6");
        TController_IntegracaoDeliveryLoja(conn()).Salvar(l);
        return l.CodIntegracaoDeliveryLoja;
    }
    // A column name cannot be a bound parameter, so it is joined into the SQL, while the key is
    // bound. The first row is read without checking that there is one, so the store must exist.
    QVariant coluna(int cod, const QString& col) {
        return conn()
            .executar("select " + col + " from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                      {{"c", cod}})
            .valor(0, 0);
    }
};

} // namespace

TEST_F(Lojas, getDeChaveAusenteDaLojaEmBrancoComPadroes) {
    // An absent key gives an object with key 0 and the default values, not a null pointer. Callers
    // therefore have to test the key to know whether the store was found.
    auto l = TController_IntegracaoDeliveryLoja(conn()).Get(999);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->CodIntegracaoDeliveryLoja, 0);
    EXPECT_TRUE(l->Ativo);
    EXPECT_EQ(l->IntervaloPolling, 30);
    EXPECT_EQ(l->PrecoEnvio, "VENDA");
}

TEST_F(Lojas, lojaNovaPassaNoCheckEOBancoRecusaNivelDePrecoInvalido) {
    const int cod = novaLoja();
    EXPECT_EQ(coluna(cod, "preco_envio").toString(), "VENDA");
    EXPECT_TRUE(coluna(cod, "preco_zerado_usa_venda").toBool());
    // The update has no where clause and relies on the store inserted above: a check constraint is
    // evaluated only for rows that are touched, so on an empty table this statement would pass
    // without an error.
    EXPECT_THROW(conn().executar("update integracaodeliveryloja set preco_envio = 'ATACADO'"), bd::ErroBD);
}

TEST_F(Lojas, atualizaPollingComIntervaloNuloAgendaTrintaSegundos) {
    const QDateTime agora(QDate(2026, 12, 17), QTime(20, 0, 0));
    // With the clock held at 20:00:00 the stored times can be compared for equality. It has to be
    // set before AtualizaPolling computes them.
    RelogioFixo fixo(agora);
    TController_IntegracaoDeliveryLoja ctl(conn());
    const int cod = novaLoja();
    // Zero and negative intervals both fall back to 30 seconds, giving 20:00:30, while 45 is used
    // as given and yields 20:00:45. The status text has 41 characters and is stored cut to 30.
    for (int intervalo : {0, -5, 45}) {
        ctl.AtualizaPolling(cod, "OK-status-muito-longo-que-passa-de-trinta", "msg", intervalo);
        EXPECT_EQ(coluna(cod, "proximo_polling_em").toDateTime(), agora.addSecs(intervalo > 0 ? intervalo : 30));
        EXPECT_EQ(coluna(cod, "ultimo_polling_em").toDateTime(), agora);
        EXPECT_EQ(coluna(cod, "ultimo_status_api").toString().size(), 30);
    }
}

TEST_F(Lojas, atualizacoesMudamSoAsColunasNomeadas) {
    TController_IntegracaoDeliveryLoja ctl(conn());
    const int cod = novaLoja();
    // A message of 300 characters is cut to 250 before it is stored, so a long answer from a
    // platform does not make the update fail.
    ctl.AtualizarStatusLoja(cod, "AVAILABLE", QString(300, QLatin1Char('m')));
    EXPECT_EQ(coluna(cod, "status_loja_msg").toString().size(), 250);
    ctl.AtualizarMerchant(cod, "m9", "Centro");
    ctl.AtualizarImportarAutomatico(cod, true, false);
    auto l = ctl.Get(cod);
    EXPECT_EQ(l->CodigoExternoLoja, "m9");
    EXPECT_EQ(l->Descricao, "Centro");
    EXPECT_TRUE(l->ImportarAutomatico);
    EXPECT_FALSE(l->AceitarAutomatico);
    EXPECT_EQ(l->AccessToken, "TOKEN-x2"); // untouched
    // A new authorization empties both tokens, since they belong to the previous one. The store is
    // loaded again afterwards because the object from the earlier Get keeps its old values.
    ctl.AtualizarAutorizacao(cod, "UC", "VER", "COD");
    l = ctl.Get(cod);
    EXPECT_EQ(l->AccessToken, "");
    EXPECT_EQ(l->RefreshToken, "");
    EXPECT_EQ(l->UserCode, "UC");
    // This call takes no key and clears the status of the stores in general. The null below means
    // something only because AtualizarStatusLoja wrote AVAILABLE into the column earlier in the
    // test.
    ctl.LimparStatusLojas();
    EXPECT_TRUE(coluna(cod, "status_loja").isNull());
    ctl.AtualizarLojas(cod, R"([{"id":"m9","selecionada":true}])", "m9");
    ctl.AtualizarEnvioProdutos(cod);
    EXPECT_FALSE(coluna(cod, "ultimo_envio_produtos_em").isNull());
}

TEST_F(Lojas, listarAtivasPorPlataforma) {
    // The stores are inserted in the reverse of the expected order, so the result shows sorting by
    // platform and not by key.
    novaLoja("ZAPETA");
    novaLoja("ANOTAAI");
    const int inativa = novaLoja("IFOOD");
    // novaLoja creates active stores, so the third one is switched off directly in the table. It
    // must then be missing from the list, which leaves two.
    conn().executar("update integracaodeliveryloja set ativo = false where codintegracaodeliveryloja = :c",
                    {{"c", inativa}});
    auto lista = TController_IntegracaoDeliveryLoja(conn()).ListarAtivas();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0]->Plataforma, "ANOTAAI");
    EXPECT_EQ(lista[1]->Plataforma, "ZAPETA");
}

TEST_F(Lojas, jsonDaLojaNaoLevaSegredos) {
    auto l = TController_IntegracaoDeliveryLoja(conn()).Get(novaLoja());
    const QString j = l->ToJSON();
    // Finding the platform name first shows that the JSON has content; an empty text would pass
    // the checks for absent secrets below.
    EXPECT_TRUE(j.contains("IFOOD"));
    // The search is for the values and not for field names, so a secret written under a different
    // name would be found too.
    for (const char* s : {"SEGREDO-x1", "TOKEN-x2", "REFRESH-x3", "APIKEY-x4", "CODIGO-x5", "VERIF-x6"})
        EXPECT_FALSE(j.contains(QString::fromLatin1(s))) << s;
}

// ---- links -----------------------------------------------------------------

namespace {

// Adds to the store fixture two products, the payment settings and one saved Zapeta store, held
// both as a key and as a loaded object. Tests of links start with no link rows of their own.
class Vinculos : public Lojas {
protected:
    // Overriding SetUp hides the inherited one, so it has to be called explicitly, and before the
    // first insert.
    void SetUp() override {
        Lojas::SetUp();
        conn().executar("insert into produto (codproduto, descricao) values (10, 'Pizza'), (20, 'Suco')");
        // Credit, meal and online have a payment form, while integracao_outros holds 0, which
        // reads as no form. A description that falls into that last column therefore stays
        // unresolved, and several tests depend on it.
        conn().executar("insert into configuracao2 (codconfiguracao, integracao_credito, integracao_refeicao, "
                        "integracao_outros, integracao_online) values (1, 3, 5, 0, 8)");
        cod = novaLoja("ZAPETA");
        loja = TController_IntegracaoDeliveryLoja(conn()).Get(cod);
    }
    // The two identifiers play different parts: codExt may itself be a product code, while id is
    // the key under which a link row is looked up.
    std::unique_ptr<TPedidoDeliveryItem> item(const QString& desc, const QString& codExt, const QString& id) {
        auto i = std::make_unique<TPedidoDeliveryItem>();
        i->Descricao = desc;
        i->CodigoExterno = codExt;
        i->IdExterno = id;
        return i;
    }
    // The parameter cod hides the member of the same name, so inside this function it is the
    // external code of the payment and not the store key.
    std::unique_ptr<TPedidoDeliveryPagamento> pag(const QString& desc, const QString& id = {},
                                                  const QString& cod = {}) {
        auto p = std::make_unique<TPedidoDeliveryPagamento>();
        p->Descricao = desc;
        p->IdExterno = id;
        p->CodigoExterno = cod;
        return p;
    }
    int cod = 0;
    std::unique_ptr<TIntegracaoDeliveryLoja> loja;
};

} // namespace

TEST_F(Vinculos, codigoDeProdutoDeTexto) {
    // Surrounding spaces are dropped, but the rest must be a number as a whole: "42a" gives 0 and
    // not 42. Zero is the answer for no product, also when the store key is 0.
    EXPECT_EQ(CodProdutoDeTexto(" 42 "), 42);
    EXPECT_EQ(CodProdutoDeTexto("42a"), 0);
    EXPECT_EQ(CodProdutoDeTexto(""), 0);
    EXPECT_EQ(CodProdutoVinculado(conn(), 0, "x"), 0);
}

TEST_F(Vinculos, itemPassaPeloCodigoExternoOuPorLinhaDeVinculo) {
    TPedidoDelivery p;
    // Pizza passes without any link row because its external code 10 is the key of an existing
    // product. Suco has a code that is no number and, at this point, no row for i-suco. The
    // payment resolves through the credit setting, so the item alone causes the failure.
    p.Itens.push_back(item("Pizza", "10", "i-sem-linha"));
    p.Itens.push_back(item("Suco", "SUCO-LARANJA", "i-suco"));
    p.Pagamentos.push_back(pag("Crédito"));
    auto r = ValidarVinculosPedido(conn(), loja.get(), &p);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Mensagem.contains("Suco (cod. externo: SUCO-LARANJA)"));
    EXPECT_FALSE(r.Mensagem.contains("Pizza"));
    // a link row to an existing product makes the non-number code pass
    TController_IntegracaoDeliveryCardapio(conn()).SalvarVinculo(cod, "ZAPETA", "i-suco", "Suco", 20, "", false, "");
    // The same order object is validated again after the link was saved, so the new result comes
    // from the database and not from a change in the order.
    r = ValidarVinculosPedido(conn(), loja.get(), &p);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem, "Vinculos validados.");
    // a link to a product that no longer exists does not
    conn().executar("delete from produto where codproduto = 20");
    EXPECT_FALSE(ValidarVinculosPedido(conn(), loja.get(), &p).Sucesso);
    // No order means nothing pending, so a null pointer counts as success.
    EXPECT_TRUE(ValidarVinculosPedido(conn(), loja.get(), nullptr).Sucesso);
}

TEST_F(Vinculos, noveItensSemVinculoDaoNoveNaMensagemEOitoLinhas) {
    TPedidoDelivery p;
    for (int i = 1; i <= 9; ++i)
        p.Itens.push_back(item(QStringLiteral("Item %1").arg(i), QStringLiteral("X%1").arg(i), QString()));
    // The last item is also flagged as pending by the channel. It is still counted once, so the
    // total stays at nine.
    p.Itens.back()->VinculoPendente = true;
    // This description matches none of the specific payment types and falls to integracao_outros,
    // which is 0 here, so it becomes the one pending payment.
    p.Pagamentos.push_back(pag("Cortesia da casa"));
    const auto r = ValidarVinculosPedido(conn(), loja.get(), &p);
    ASSERT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Mensagem.startsWith("Corrija em \"Ver detalhes\" antes de aceitar:\r\n\r\n9 item(ns) sem vinculo "
                                      "de produto:\r\n- Item 1 (cod. externo: X1)"))
        << r.Mensagem.toStdString();
    // The heading counts all nine items but only the first eight are listed, so the ninth appears
    // in the number alone.
    EXPECT_FALSE(r.Mensagem.contains("Item 9"));
    EXPECT_TRUE(r.Mensagem.endsWith("\r\n\r\n1 forma(s) de pagamento sem vinculo:\r\n- Cortesia da casa"));
    const auto& pend = r.Pendencias();
    // Eleven lines: index 0 is the title of the items, 1 to 8 are the items, 9 is the title of the
    // payments and 10 is the payment itself.
    ASSERT_EQ(pend.Count(), 1 + 8 + 1 + 1);
    EXPECT_EQ(pend.Tipo(0), lpTitulo);
    EXPECT_EQ(pend.Texto(0), "9 item(ns) sem vinculo de produto");
    EXPECT_EQ(pend.Tipo(8), lpItem);
    EXPECT_EQ(pend.Texto(9), "1 forma(s) de pagamento sem vinculo");
}

TEST_F(Vinculos, itemDoCanalSemProdutoDizOndeVincular) {
    TPedidoDelivery p;
    p.Itens.push_back(item("Combo", "", ""));
    // With the pending flag and no external code, the message tells where to make the link instead
    // of showing a code. Compare the text for items that do have one.
    p.Itens.back()->VinculoPendente = true;
    const auto r = ValidarVinculosPedido(conn(), loja.get(), &p);
    EXPECT_TRUE(r.Mensagem.contains("- Combo (item do canal sem produto amarrado: vincule no Pedilon"));
}

TEST_F(Vinculos, formaDePagamentoResolvidaNaOrdemCertaECampoPorTipo) {
    // The order of the rules shows in the table: "ONLINE CREDITO" goes to online although it also
    // names credit. Pix is matched as a whole word after trimming, so " pix " finds its column
    // while "PIX QR" falls to integracao_outros, as the empty description does.
    struct Caso {
        const char* desc;
        const char* campo;
    } casos[] = {
        {"ONLINE CREDITO", "integracao_online"}, {"cash", "integracao_dinheiro"},
        {"Crédito", "integracao_credito"},       {"cartão de débito", "integracao_debito"},
        {"VALE REFEICAO", "integracao_refeicao"}, {"FOOD_VOUCHER", "integracao_alimentacao"},
        {"gift", "integracao_giftcard"},         {"CARTEIRA DIGITAL", "integracao_carteiradigital"},
        {" pix ", "integracao_pix"},             {"PIX QR", "integracao_outros"},
        {"", "integracao_outros"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CampoConfiguracaoFormaPagamento(QString::fromUtf8(c.desc)), c.campo) << c.desc;

    EXPECT_EQ(ResolverFormaPagamento(conn(), cod, "f1", " 77 ", "qualquer"), 77); // explicit code first
    // With no explicit code and no link for f1 yet, the description picks the settings column:
    // credit gives 3, meal gives 5, and an unknown text reaches integracao_outros and gives 0.
    EXPECT_EQ(ResolverFormaPagamento(conn(), cod, "f1", "", "Crédito"), 3);
    EXPECT_EQ(ResolverFormaPagamento(conn(), cod, "f1", "", "VALE REFEICAO"), 5);
    EXPECT_EQ(ResolverFormaPagamento(conn(), cod, "f1", "", "sem regra"), 0);
    TController_IntegracaoDeliveryFormaPagamento(conn()).SalvarVinculo(cod, "ZAPETA", "f1", "Cartao", 9, "", false, "");
    // The description still points to 3 in the settings, so 9 can come only from the row just
    // saved.
    EXPECT_EQ(ResolverFormaPagamento(conn(), cod, "f1", "", "Crédito"), 9); // the link beats the setting
    EXPECT_EQ(CodFormaPagamentoVinculada(conn(), cod, "f1"), 9);
    RemoverVinculoFormaPagamento(conn(), cod, "f1");
    EXPECT_EQ(CodFormaPagamentoVinculada(conn(), cod, "f1"), 0);
}

TEST_F(Vinculos, formaSemIdGravaAColunaDaConfiguracao) {
    // A blank identifier cannot key a link row, so the choice is kept in the settings column that
    // the description maps to. That column was null after SetUp and now holds 12 for the whole
    // installation, not for this store alone.
    const auto r = SalvarVinculoFormaPagamento(conn(), loja.get(), "  ", "Pix", "PIX", 12);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, "Vinculo de forma salvo em configuracao2 (integracao_pix).");
    EXPECT_EQ(conn().executar("select integracao_pix from configuracao2").valor(0, 0).toInt(), 12);
    // Invalid input is answered with a message and not with an exception: first a payment form
    // code of 0, then a store that is null.
    EXPECT_EQ(SalvarVinculoFormaPagamento(conn(), loja.get(), "x", "", "", 0).Mensagem, "codformapagamento invalido.");
    EXPECT_EQ(SalvarVinculoFormaPagamento(conn(), nullptr, "x", "", "", 1).Mensagem,
              "Loja de integracao nao informada.");
}

namespace {

// A link adapter registered for the tests: accepts, refuses or is absent.
class VinculoRoteirizado : public IIntegracaoVinculo {
public:
    // Mode 0 declares no push support, mode 1 accepts both kinds of update, and any other value
    // refuses them. The product and payment calls share one answer, so a mode describes the whole
    // platform.
    explicit VinculoRoteirizado(int modo) : m_modo(modo) {}
    bool SuportaPush() override { return m_modo != 0; }
    TResultadoIntegracao AtualizarCodigoProduto(const QString&, int) override { return resposta(); }
    TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString&, int) override { return resposta(); }

private:
    TResultadoIntegracao resposta() {
        // The refusal repeats the store's access token on purpose. It lets the test see that the
        // token is masked before the text is shown or stored.
        return m_modo == 1 ? TResultadoIntegracao::Ok("aceito")
                           : TResultadoIntegracao::Falha("recusado pela plataforma com TOKEN-x2");
    }
    int m_modo;
};

// Puts the platform's menu adapter back when the test ends, as the program
// registered it (another test of the run may publish through it).
struct RestaurarAdapterCardapio {
    // Members are initialized in the order of declaration, and anterior is looked up with tipo, so
    // tipo has to stay first.
    TIntegracaoDeliveryTipo tipo;
    TCriadorCardapio anterior = CriadorAdapterCardapio(tipo);
    // Running in the destructor, this also happens when a failed assertion or an exception leaves
    // the test early.
    ~RestaurarAdapterCardapio() { RegistrarAdapterCardapio(tipo, anterior); }
};

} // namespace

TEST_F(Vinculos, pushAceitoRecusadoOuSemSuporteSempreSalvaOVinculo) {
    // Must be created before the loop registers its first adapter; later it would remember a
    // scripted one and put that back.
    RestaurarAdapterCardapio restaurar{idtZapeta};
    // In each of the three modes the save succeeds; only the message, the flag and the stored API
    // text differ. In mode 2 the token inside the refusal has become ***.
    struct Caso {
        int modo;
        const char* msgProduto;
        const char* msgForma;
        bool atualizadoApi;
        const char* ultima;
    } casos[] = {
        {0, "Vinculo de produto salvo localmente.", "Vinculo de forma salvo localmente (por id).", false, ""},
        {1, "Vinculo de produto salvo e enviado para a plataforma.",
         "Vinculo de forma salvo e enviado para a plataforma.", true, "aceito"},
        {2, "Vinculo de produto salvo localmente. API pendente: recusado pela plataforma com ***",
         "Vinculo de forma salvo localmente. API pendente: recusado pela plataforma com ***", false,
         "recusado pela plataforma com ***"},
    };
    for (const auto& c : casos) {
        // The callback captures this int by value, so it does not depend on the loop variable
        // after registration.
        const int modo = c.modo;
        RegistrarAdapterCardapio(idtZapeta, [modo](TIntegracaoDeliveryLoja*, bd::Conexao*) {
            TAdaptersCardapio a;
            a.Vinculo = std::make_shared<VinculoRoteirizado>(modo);
            return a;
        });
        // One identifier per mode keeps the rows apart, so a case cannot read the flag or message
        // left by the one before. The same text serves the product and the payment form, which are
        // stored in different tables.
        const QString id = QStringLiteral("item-%1").arg(modo);
        auto r = SalvarVinculoProduto(conn(), loja.get(), id, "Pizza", 10);
        EXPECT_TRUE(r.Sucesso);
        EXPECT_EQ(r.Mensagem, c.msgProduto);
        auto v = TController_IntegracaoDeliveryCardapio(conn()).BuscarVinculo(cod, id);
        EXPECT_GT(v->CodIntegracaoDeliveryCardapio, 0);
        // The status tells about the local link and is VINCULADO even when the platform refused;
        // the outcome of the push is kept apart in AtualizadoApi and UltimaMensagemApi.
        EXPECT_EQ(v->Status, "VINCULADO");
        EXPECT_EQ(v->CodigoExterno, "10");
        EXPECT_EQ(v->AtualizadoApi, c.atualizadoApi);
        EXPECT_EQ(v->UltimaMensagemApi, c.ultima);
        EXPECT_EQ(CodProdutoVinculado(conn(), cod, id), 10);

        r = SalvarVinculoFormaPagamento(conn(), loja.get(), id, "Cartao", "CREDIT", 4);
        EXPECT_EQ(r.Mensagem, c.msgForma);
        auto f = TController_IntegracaoDeliveryFormaPagamento(conn()).BuscarVinculo(cod, id);
        EXPECT_EQ(f->CodFormaPagamento.GetValueOrDefault(), 4);
        EXPECT_EQ(f->AtualizadoApi, c.atualizadoApi);
        EXPECT_EQ(f->UltimaMensagemApi, c.ultima);
    }
    // An empty creator takes the scripted adapter out, so the saves below do not go through it.
    RegistrarAdapterCardapio(idtZapeta, {});
    // saving again updates the one row of the pair
    SalvarVinculoProduto(conn(), loja.get(), "item-0", "Pizza grande", 10);
    EXPECT_EQ(conn()
                  .executar("select count(*) from integracaodeliverycardapio where id_item_externo = 'item-0'")
                  .valor(0, 0)
                  .toInt(),
              1);
    // Unlike a payment form, a product has no settings column to fall back to, so a blank
    // identifier is refused. Only the first 40 characters of the message are compared.
    EXPECT_EQ(SalvarVinculoProduto(conn(), loja.get(), " ", "x", 10).Mensagem.left(40),
              QString::fromUtf8("Este item não tem identificador na plata"));
    EXPECT_EQ(SalvarVinculoProduto(conn(), loja.get(), "i", "x", 0).Mensagem, "codproduto invalido.");
    RemoverVinculoProduto(conn(), cod, "item-0");
    EXPECT_EQ(CodProdutoVinculado(conn(), cod, "item-0"), 0);
}

TEST_F(Vinculos, atualizacaoDaFormaCarimbaUpdatedAt) {
    conn().executar("insert into integracaodeliveryformapagamento (codintegracaodeliveryloja, id_forma_externo, "
                    "updated_at) values (:c, 'f', '2000-01-01')",
                    {{"c", cod}});
    // The statement sets status alone. If updated_at has left the year 2000 afterwards, the
    // database stamped it itself, and code that updates this table need not do so.
    conn().executar("update integracaodeliveryformapagamento set status = 'VINCULADO'");
    EXPECT_GT(conn().executar("select updated_at from integracaodeliveryformapagamento").valor(0, 0).toDateTime().date().year(),
              2000);
}
