/*
 * Fills a test database with a small catalogue and two delivery stores, and offers helpers to add
 * more. SetUp runs for each test and keeps the codes returned by the inserts in members, so tests
 * refer to products and stores through them and not through fixed numbers. Links between platform
 * items and products are not created up front: a test adds them with vinculo. A derived fixture
 * must call this SetUp before it uses any of the codes.
 */
#pragma once
// A restaurant with a marketplace menu: groups, saleable products (one
// inactive, one blocked for delivery, a pizza facade with a size and
// add-ons, a deleted code), stores on iFood, Zapeta and AnotaAI, and stored
// links between platform items and products.
#include "integracao/loja.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::entrega_telas::teste {

class CardapioPlataformas : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        FonteDosRetratos();
        auto& c = conn();
        c.executar("insert into grupo (codgrupo, nomegrupo) values (1, 'Lanches'), (2, 'Bebidas'), (3, 'Pizzas'), "
                   "(4, 'Porções')");
        m_burger = produto("X-Burger", 1, 20);
        m_salada = produto("X-Salada", 1, 22);
        m_batata = produto("Batata frita", 4, 18.5);
        m_suco = produto("Suco de laranja", 2, 9, true);
        m_cerveja = produto("Cerveja long neck", 2, 12, false, true);
        m_coca = produto("Coca-Cola lata", 2, 6.5);
        m_pizza = produto("Pizza calabresa", 3, 45);
        // The pizza becomes a facade with add-ons; the broto created next points to it, so the
        // facade's code has to exist first.
        c.executar("update produto set eh_fachada = true, tem_adicionais = true where codproduto = :p", {{"p", m_pizza}});
        m_broto = produto("Pizza calabresa broto", 3, 30);
        c.executar("update produto set codproduto_fachada = :f where codproduto = :p", {{"f", m_pizza}, {"p", m_broto}});
        m_insumo = produto("Farinha de trigo", 1, 3);
        // The helper creates every product as "Comercialização", so the flour is changed to
        // "Insumo" afterwards to have one product of another class.
        c.executar("update produto set classe = 'Insumo' where codproduto = :p", {{"p", m_insumo}});
        m_bloqueadoFora = produto("Água com gás", 2, 4, false, true);
        m_ifood = loja("IFOOD", "Loja Shopping", false);
        m_zapeta = loja("ZAPETA", "Loja Centro", false);
    }
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    // Inserts one product and returns the code the database gave it. The flags default to an
    // active product that may go to delivery: m_suco sets the first one, m_cerveja and
    // m_bloqueadoFora the second.
    int produto(const char* nome, int grupo, double preco, bool inativo = false, bool bloqueado = false) {
        return inteiro("insert into produto (descricao, codgrupo, preco, classe, inativo, naoenviardelivery, tipo, "
                       "unidademedida) values (:d, :g, :p, 'Comercialização', :i, :b, 'Produto', 'UN') "
                       "returning codproduto",
                       {{"d", QString::fromUtf8(nome)}, {"g", grupo}, {"p", preco}, {"i", inativo}, {"b", bloqueado}});
    }
    // Creates an active store that sends the sale price. Its url_base points to the local machine,
    // so a test that needs a platform to answer must update it first.
    int loja(const char* plataforma, const char* descricao, bool catalogo) {
        return inteiro("insert into integracaodeliveryloja (plataforma, descricao, ativo, preco_envio, "
                       "preco_zerado_usa_venda, catalogo_integrado, url_base) "
                       "values (:p, :d, true, 'VENDA', true, :c, 'https://127.0.0.1:9') returning codintegracaodeliveryloja",
                       {{"p", plataforma}, {"d", descricao}, {"c", catalogo}});
    }
    // The platform is copied from the store's row by the select, so the two cannot disagree. With
    // a store code that does not exist the select is empty and nothing is inserted, with no error.
    // The product code is stored twice, as a number and as text in codigo_externo.
    void vinculo(int loja, const char* id, const char* nome, int cod) {
        conn().executar("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, id_item_externo, "
                        "nome_item_externo, codigo_externo, codproduto, status) "
                        "select :l, plataforma, :i, :n, :ce, :c, 'VINCULADO' from integracaodeliveryloja "
                        "where codintegracaodeliveryloja = :l",
                        {{"l", loja}, {"i", id}, {"n", QString::fromUtf8(nome)}, {"ce", QString::number(cod)}, {"c", cod}});
    }
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> lerLoja(int cod) {
        return integracao::TController_IntegracaoDeliveryLoja(conn()).Get(cod);
    }

    int m_burger = 0, m_salada = 0, m_batata = 0, m_suco = 0, m_cerveja = 0, m_coca = 0, m_pizza = 0, m_broto = 0,
        m_insumo = 0, m_bloqueadoFora = 0;
    int m_ifood = 0, m_zapeta = 0;
};

} // namespace mesalto::entrega_telas::teste
