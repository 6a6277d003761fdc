/*
 * Writes one small, fixed pizza menu into a test database and keeps the generated codes as members
 * for the tests to compare with. PizzaNoBanco holds the insert helpers and the menu, and reaches
 * the database only through bancoDaPizza, so it can be mixed into a test class that has a
 * connection. CatalogoMontado is such a mix: before each test it runs the base set-up, leaves a
 * single configuration row and calls CriarPizza. Until CriarPizza has run, the codes are 0.
 */
#pragma once
// A pizza facade in PostgreSQL, shared by the catalogue and the screen tests.
#include "montado/wizard_montado_tipos.h"
#include "suporte/banco_teste.h"

namespace mesalto::montado::teste {

using namespace mesalto::teste;

// Takes the amount as text, so a value such as 45.33 does not pass through a double first.
inline Currency R(const char* v) {
    return Currency::deTexto(QString::fromLatin1(v));
}

// A pizza facade with sizes P (whole only), M (two flavours, average) and G
// (three flavours, highest), an inactive variant, flavours of its group, a
// charged edge group, a free sauce group, a group of only inactive products,
// a group bound to size M with an incorporated price, and an option group.
// Written on any test database (the table tests put it beside their own seed).
class PizzaNoBanco {
protected:
    // Asked for on each insert, so the connection must be ready before a helper is called.
    virtual bd::Conexao& bancoDaPizza() = 0;
    virtual ~PizzaNoBanco() = default;

    // The statement has to hand back one value, here through its returning clause; that is how the
    // generated code reaches the caller.
    int ins(const QString& sql, const bd::Parametros& p = {}) {
        return bancoDaPizza().executar(sql, p).unicoValor().toInt();
    }
    int grupo(const char* nome) {
        return ins(QStringLiteral("insert into grupo (nomegrupo) values (:n) returning codgrupo"),
                   {{"n", QString::fromUtf8(nome)}});
    }
    // codTamanho 0 is stored as NULL, meaning no size. exibirTablet has three states: left out it
    // is NULL and the product is still offered, as with Alho, while false hides it.
    int produto(const char* descricao, double preco, int codGrupo, int codTamanho = 0,
                bool inativo = false, QVariant exibirTablet = QVariant(), int posicao = 0) {
        return ins(QStringLiteral("insert into produto (descricao, preco, codgrupo, codtamanho, "
                                  "inativo, exibirtablet, "
                                  "posicao, quantidade, unidademedida) values (:d, :p, :g, "
                                  "nullif(:t, 0), :i, :e, :o, "
                                  "100, 'UN') returning codproduto"),
                   {{"d", QString::fromUtf8(descricao)},
                    {"p", preco},
                    {"g", codGrupo},
                    {"t", codTamanho},
                    {"i", inativo},
                    {"e", exibirTablet},
                    {"o", posicao}});
    }
    int tamanho(const char* nome, int maxSabores, const char* modo) {
        return ins(
            QStringLiteral(
                "insert into tamanho (nome, max_sabores, modo_preco_meio_meio) values (:n, :m, :p) "
                "returning codtamanho"),
            {{"n", QString::fromLatin1(nome)}, {"m", maxSabores}, {"p", QString::fromUtf8(modo)}});
    }
    // Minimum 0, maximum 2 and selection by quantity are the same for each link, which is where
    // the tests get their QuantidadeMaxima of 2. codTamanho 0 becomes NULL, so the group applies
    // to every size.
    int link(int codProduto, int codGrupo, const char* tipo, const char* comportamento, int posicao,
             bool obrigatorio = false, int codTamanho = 0, bool inativo = false) {
        return ins(
            QStringLiteral(
                "insert into produtogrupoadicionais (codproduto, codgrupo, tipo, "
                "comportamento_preco, "
                "posicao, obrigatorio, codtamanho_aplicavel, inativo, obs, quantidademinima, "
                "quantidademaxima, modo_selecao) values (:p, :g, :t, :c, :o, :b, nullif(:s, 0), "
                ":i, "
                "'', 0, 2, 'QUANTIDADE') returning codprodutogrupoadicionais"),
            {{"p", codProduto},
             {"g", codGrupo},
             {"t", QString::fromUtf8(tipo)},
             {"c", QString::fromLatin1(comportamento)},
             {"o", posicao},
             {"b", obrigatorio},
             {"s", codTamanho},
             {"i", inativo}});
    }

    // The order matters: sizes and groups come first, then the products that carry their codes,
    // then the links between them. A helper moved above the code it uses would pass 0.
    void CriarPizza() {
        auto& c = bancoDaPizza();
        tP = tamanho("P", 1, "MAIOR");
        tM = tamanho("M", 2, "MEDIA");
        tG = tamanho("G", 3, "MAIOR");
        gPizzas = grupo("Pizzas");
        gVariantes = grupo("Variantes");
        gBordas = grupo("Bordas");
        gMolhos = grupo("Molhos");
        gBebidas = grupo("Bebidas");
        gExtrasM = grupo("Extras M");
        opcoes = ins(QStringLiteral(
            "insert into grupoopcoes (descricao, observacao, exibirassistente) values "
            "('Ponto da massa', '  ', true) returning codgrupoopcoes"));
        // Inserted against their positions, so a list read in insertion order would start with
        // Fina instead of Grossa.
        c.executar(
            QStringLiteral("insert into opcoesitens (codgrupoopcoes, descricao, posicao) values "
                           "(:g, 'Fina', 2), (:g, 'Grossa', 1)"),
            {{"g", opcoes}});
        fachada = ins(
            QStringLiteral(
                "insert into produto (descricao, preco, codgrupo, eh_fachada, oferecerobs, "
                "qtdopcoes, codgrupoopcoes, unidademedida) values ('Pizza', 30, :g, true, true, 1, "
                ":o, 'UN') returning codproduto"),
            {{"g", gPizzas}, {"o", opcoes}});
        // The variants are in gVariantes, apart from the flavours in gPizzas, so no size is a
        // flavour of its own. Moving them to gPizzas would change which flavours are listed and
        // how many a half-and-half needs.
        vP = produto("Pizza P", 30, gVariantes, tP);
        vM = produto("Pizza M", 35, gVariantes, tM);
        vG = produto("Pizza G", 40, gVariantes, tG);
        const int vInativa = produto("Pizza GG", 60, gVariantes, tG, true);
        // produto() does not write codproduto_fachada, so the variants are tied to the facade
        // afterwards. The inactive one is tied as well; otherwise its absence from the sizes would
        // prove nothing.
        c.executar(
            QStringLiteral(
                "update produto set codproduto_fachada = :f where codproduto in (:a, :b, :c, :d)"),
            {{"f", fachada}, {"a", vP}, {"b", vM}, {"c", vG}, {"d", vInativa}});
        // Calabresa is first by insertion and by name but has position 2, so only sorting by
        // position puts Quatro queijos ahead.
        calabresa = produto("Calabresa", 46, gPizzas, tG, false, QVariant(), 2);
        queijos = produto("Quatro queijos", 50, gPizzas, tG, false, QVariant(), 1);
        mussarela = produto("Mussarela M", 38, gPizzas, tM);
        produto("Broto", 20, gPizzas, tP);            // whole-only size: not a flavour
        produto("Portuguesa", 48, gPizzas, tG, true); // inactive
        catupiry = produto("Catupiry", 5, gBordas, 0, false, true);
        produto("Cheddar", 6, gBordas, 0, true);        // inactive
        produto("Oculta", 7, gBordas, 0, false, false); // not shown on the tablet
        alho = produto("Alho", 3, gMolhos);
        produto("Suco", 8, gBebidas, 0, true);
        azeitona = produto("Azeitona", 4, gExtrasM);
        lBordas = link(fachada, gBordas, "", "SUBITEM_PAGO", 1, true);
        lMolhos = link(fachada, gMolhos, "Grátis", "", 2);
        // The link is mandatory, so it also shows that being required does not keep a group with
        // nothing to offer.
        link(fachada, gBebidas, "", "", 3, true); // only inactive products: not offered
        lExtrasM = link(fachada, gExtrasM, "", "INCORPORADO", 4, false, tM);
        link(fachada, gBordas, "TAMANHO", "", 5);          // sizes are not add-on groups
        link(fachada, gMolhos, "", "", 6, false, 0, true); // inactive link
    }

    int tP = 0, tM = 0, tG = 0, gPizzas = 0, gVariantes = 0, gBordas = 0, gMolhos = 0, gBebidas = 0,
        gExtrasM = 0;
    int opcoes = 0, fachada = 0, vP = 0, vM = 0, vG = 0, calabresa = 0, queijos = 0, mussarela = 0;
    int catupiry = 0, alho = 0, azeitona = 0, lBordas = 0, lMolhos = 0, lExtrasM = 0;
};

class CatalogoMontado : public TesteComBanco, public PizzaNoBanco {
protected:
    bd::Conexao& bancoDaPizza() override { return conn(); }
    void SetUp() override {
        // An override replaces the base's SetUp, so it must be called here, ahead of the first use
        // of conn().
        TesteComBanco::SetUp();
        // Clearing the table first makes the row written next the only one, so a sale in these
        // tests cannot pick up other stock settings.
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral(
            "insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo) "
            "values (false, true)"));
        CriarPizza();
    }
};

} // namespace mesalto::montado::teste
