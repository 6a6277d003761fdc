/*
 * Fills a test database with a fixed dining room and points the shared settings object at it.
 * SalaoTeste seeds after the base class has set up the connection, then makes the settings read
 * through that connection and reload. The settings object keeps its values between reads, so a
 * change made by SQL is seen after a reload, which definir does along with the update. On the way
 * out the object is detached before the base class tears down.
 */
#pragma once
// A dining room in every state for the V2 board queries: free tables (one
// still flagged with the bill), open tables, a bill asked, an open table with
// nothing launched, and one order with a built item (components, a surcharge,
// a cancelled component), a cancelled line, a transferred line and rodizio
// lines; a touch menu with accented names, codes and barcodes.

#include "domain/controllers/configuracao_rest_v2.h"
#include "suporte/banco_teste.h"

namespace mesalto::mesa::teste_salao {

// Statements run in list order and later ones refer to codes set earlier. The first two add a
// settings row just when the table has none, so the update that follows has a row to change.
inline void semearSalao(bd::Conexao& c) {
    // Several values are near misses on purpose of a search. The text 789 is the code of one
    // product, the alternative code of another, a barcode of a third and part of the name of a
    // fourth, while 1789 and 17890 merely contain it. Table code 5 is named 15, and two customers
    // differ by case and a trailing space. Order totals are written by hand, not summed: the valid
    // rows of order 30 add up to 40 + 3 + 4 + 5 = 52, but it stores 50.
    const char* const sql[] = {
        "insert into configuracao (versaobanco) select null where not exists (select 1 from configuracao)",
        "insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)",
        "update configuracao set calculacomissao = false, comissaopedido = 10",
        "insert into funcionario (codfuncionario, nome, inativo) values (1, 'Ana', false), (3, 'Caio', true)",
        "insert into vendedor (codvendedor, nome, codfuncionario, inativo) values "
        "(1, 'ANA', 1, false), (2, 'BETO', null, true), (3, 'CAIO', 3, false), (4, 'DORA', null, false)",
        "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false), ('KG', true)",
        "insert into grupo (codgrupo, nomegrupo, exibirgrupotablet, ingresso) values "
        "(1, 'LANCHES', true, false), (2, 'BEBIDAS', true, false), (3, 'INGRESSOS', true, true), (4, 'OCULTO', false, false)",
        "insert into produto (codproduto, descricao, unidademedida, preco, codgrupo, exibirtablet, inativo, posicao, "
        "codalternativoa) values "
        "(1, 'Burger', 'UN', 20, 1, true, false, 2, null), (2, 'Bacon', 'UN', 2, 1, false, false, null, null), "
        "(3, 'Queijo', 'UN', 3, 1, false, false, null, null), (4, 'Coca', 'UN', 5, 2, true, false, 1, 'C1'), "
        "(5, 'Pão Francês', 'KG', 12.5, 1, true, false, null, null), (6, 'Guaraná', 'UN', 6, 2, true, false, null, '789'), "
        "(7, 'Suco', 'UN', 7, 2, true, false, null, null), (8, 'Água', 'UN', 3, 2, true, false, null, null), "
        "(9, 'X 789', 'UN', 9, 1, true, false, null, null), (789, 'Cerveja', 'UN', 10, 2, true, false, null, null), "
        "(10, 'Show', 'UN', 50, 3, true, false, null, null), (11, 'Inativo', 'UN', 1, 1, true, true, null, null), "
        "(12, 'Tapioca', 'UN', 8, 1, true, false, null, null), (13, 'Secreto', 'UN', 1, 4, true, false, null, null)",
        "insert into codigobarra (codproduto, codigobarra) values (7, '1789'), (7, '789'), (8, '17890')",
        "insert into pedido (codpedido, codmesa, codvendedor, numpessoas, datahoraabertura, valortotalnf, "
        "valortotalproduto) values "
        "(30, 3, 1, 2, '2026-12-18 19:05', 50, 50), (40, 4, 4, 1, '2026-12-18 20:00', 20, 20), "
        "(50, 5, null, null, '2026-12-18 20:10', 0, 0), (70, 7, null, null, '2026-12-18 21:30', 15, 15)",
        "insert into mesa (codmesa, nome, status, fecharmesa, codpedido, nomecliente, telefonecliente) values "
        "(1, '1', 'LIVRE', false, null, null, null), (2, '2', 'LIVRE', true, null, null, null), "
        "(3, '3', 'ABERTA', false, 30, 'Maria', '9999'), (4, '4', 'ABERTA', true, 40, 'maria ', null), "
        "(5, '15', 'ABERTA', false, 50, null, '8888'), (7, '7', 'ABERTA', false, 70, 'Zeca', null)",
        "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, totalproduto, "
        "valortotal, situacao, impressao, codvendedor, referencia, observacoes, seq_principal_adicional, "
        "sequenciaacrescimo, rodizio, codmesaorigem, motivocancelamento, datahorainsercao, desconto, acrescimo, "
        "codprodutopedido) values "
        "(101, 30, 1, 2, 20, 40, 40, 'Válido', '1', 1, ' joão ', 'OBS: sem cebola', 0, 0, false, null, null, "
        "'2026-12-18 19:10', 0.004, 0, 1), "
        "(102, 30, 3, 1, 3, 3, 3, 'Válido', '1', 1, null, null, 101, 0, false, null, null, '2026-12-18 19:10', 0, 0, 2), "
        "(103, 30, 2, 2, 2, 4, 4, 'Válido', '1', 1, null, null, 0, 101, false, null, null, '2026-12-18 19:10', 0, 0, 3), "
        "(104, 30, 3, 0.5, 3, 1.5, 1.5, 'Cancelado', '1', 1, null, null, 101, 0, false, null, 'x', "
        "'2026-12-18 19:10', 0, 0, 4), "
        "(105, 30, 4, 1, 5, 5, 5, 'Cancelado', '2', 1, null, null, 0, 0, false, null, null, '2026-12-18 19:20', 0, 0, 5), "
        "(106, 30, 4, 1, 5, 5, 5, 'Válido', null, 4, null, 'OBS: Transferido da mesa 4', 0, 0, false, 4, null, "
        "'2026-12-18 19:30', 0, 0.5, 6), "
        "(107, 30, 1, 1, 0, 0, 0, 'Válido', '1', 1, null, null, 0, 0, true, null, null, '2026-12-18 19:31', 0, 0, 7), "
        "(108, 30, 1, 1, 0, 0, 0, 'Válido', '1', 1, null, null, 0, 0, null, null, null, '2026-12-18 19:32', 0, 0, 8), "
        "(701, 70, 7, 1, 10, 10, 10, 'Válido', '0', 4, 'ana', null, 0, 0, false, null, null, '2026-12-18 21:31', 0, 0, 1), "
        "(702, 70, 4, 1, 5, 5, 5, 'Válido', '0', 4, '', null, 0, 0, false, null, null, '2026-12-18 21:32', 0, 0, 2)",
    };
    // The literals hold accented names, so they are converted as UTF-8 before they are sent.
    for (const char* s : sql)
        c.executar(QString::fromUtf8(s));
}

class SalaoTeste : public teste::TesteComBanco {
protected:
    // The base class comes first because conn() depends on its setup, and the seed comes before
    // Recarregar so that the values loaded are the seeded ones.
    void SetUp() override {
        TesteComBanco::SetUp();
        semearSalao(conn());
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
    }
    // The settings object outlives the test, so it must let go of the connection while that
    // connection still exists.
    void TearDown() override {
        cfg().UsarConexao(nullptr);
        TesteComBanco::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // come from the test itself; the value is bound. There is no where clause: each row of the
    // table gets the value, which suits the one-row settings tables.
    void definir(const QString& tabela, const QString& coluna, const QVariant& v) {
        conn().executar(QStringLiteral("update %1 set %2 = :v").arg(tabela, coluna), {{QStringLiteral("v"), v}});
        cfg().Recarregar();
    }
};

} // namespace mesalto::mesa::teste_salao
