// The list pager: page rules as a table, search conditions, and the pager
// over a real query (count, ordering, parameters, statements per page).
#include "orm/paginacao.h"
#include "plataforma/dados/consulta.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::orm;
using dados::TipoCampo;

// The text wins when it is a usable number, then the second argument, and 25 applies when neither
// gives a positive size: "0" with 0 ends at 25.
TEST(Paginacao, itensPorPaginaDoTextoDoDefaultOu25) {
    EXPECT_EQ(itensPorPagina("50", 10), 50);
    EXPECT_EQ(itensPorPagina("cinquenta", 10), 10);
    EXPECT_EQ(itensPorPagina("", 10), 10);
    EXPECT_EQ(itensPorPagina("", 0), 25);
    EXPECT_EQ(itensPorPagina("0", 0), 25);
}

// The page count rounds up: 101 records at 25 make 5 pages, while 50 make exactly 2. Page 5 starts
// at 4 * 25 + 1 = 101 and its end is cut from 125 to the total. An empty list starts at record 0,
// not 1, and a single record uses the singular word.
TEST(Paginacao, figurasETextosDaPagina) {
    struct Caso { int total, pagina, itens, paginas, ini, fim; const char* registros; const char* pagina_; };
    const Caso casos[] = {
        {101, 1, 25, 5, 1, 25, "Mostrando de 1 até 25 de 101 registros", "Pagina 1 / 5"},
        {101, 5, 25, 5, 101, 101, "Mostrando de 101 até 101 de 101 registros", "Pagina 5 / 5"},
        {101, 3, 25, 5, 51, 75, "Mostrando de 51 até 75 de 101 registros", "Pagina 3 / 5"},
        {0, 1, 25, 0, 0, 0, "Mostrando de 0 até 0 de 0 registros", "Pagina 1 / 0"},
        {50, 2, 25, 2, 26, 50, "Mostrando de 26 até 50 de 50 registros", "Pagina 2 / 2"},
        {1, 1, 25, 1, 1, 1, "Mostrando de 1 até 1 de 1 registro", "Pagina 1 / 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registros);
        const FigurasPagina f = figurasPagina(c.total, c.pagina, c.itens);
        EXPECT_EQ(f.paginaTotal, c.paginas);
        EXPECT_EQ(f.registroInicial, c.ini);
        EXPECT_EQ(f.registroFinal, c.fim);
        EXPECT_EQ(f.textoRegistros, QString::fromUtf8(c.registros));
        EXPECT_EQ(f.textoPagina, QString::fromUtf8(c.pagina_));
    }
}

// The window holds five consecutive numbers with the current page in the middle when there is
// room. The four cases agree with first = min(max(page - 2, 1), total - 4): page 19 of 20 gives
// min(17, 16) = 16. With 3 pages the start falls to -1, so values below 1 stand for no page.
TEST(Paginacao, numerosDosCincoBotoes) {
    EXPECT_EQ(paginasDosBotoes(1, 3), (std::array<int, 5>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(paginasDosBotoes(10, 20), (std::array<int, 5>{8, 9, 10, 11, 12}));
    EXPECT_EQ(paginasDosBotoes(19, 20), (std::array<int, 5>{16, 17, 18, 19, 20}));
    EXPECT_EQ(paginasDosBotoes(2, 20), (std::array<int, 5>{1, 2, 3, 4, 5}));
}

// A type with no operators gives an empty list, as booleans and bytes do. In the search text an
// asterisk separates words, while bars hold a phrase together, so "sao paulo" stays one word.
TEST(Paginacao, operadoresPorTipoEPalavras) {
    EXPECT_EQ(operadoresPaginacao(TipoCampo::Texto), (QStringList{"Contém", "Igual"}));
    EXPECT_EQ(operadoresPaginacao(TipoCampo::Moeda).size(), 6);
    EXPECT_EQ(operadoresPaginacao(TipoCampo::DataHora).last(), "Entre");
    EXPECT_TRUE(operadoresPaginacao(TipoCampo::Booleano).isEmpty());
    EXPECT_TRUE(operadoresPaginacao(TipoCampo::Bytes).isEmpty());
    EXPECT_EQ(palavrasPesquisa("  pizza*grande |sao paulo| x "),
              (QStringList{"pizza", "grande", "sao paulo", "x"}));
    EXPECT_EQ(semSetasOrdenacao("Nome ↓"), "Nome");
}

namespace {
const std::vector<CampoPaginacao> kCampos = {
    {"nome", "Nome", "cliente.nome", TipoCampo::Texto},
    {"cidade", "Cidade", "cliente.cidade", TipoCampo::Texto},
    {"valor", "Valor", "cliente.valor", TipoCampo::Flutuante},
    {"ativo", "Ativo", "cliente.ativo", TipoCampo::Booleano},
    {"nascido", "Nascido", "cliente.nascido", TipoCampo::Data},
};
}

TEST(Paginacao, condicoesDaPesquisaLigamPalavrasComoParametros) {
    // Two words on "Todos": each must match some text field; both required.
    CondicaoPesquisa c = condicaoPesquisa(kCampos, "Todos", "", "ana' or 1=1 centro");
    // The text splits at blanks into four words: ana', or, 1=1 and centro. Each is tried against
    // two text fields, which makes eight parameters, numbered 0 to 7 across the whole condition.
    EXPECT_EQ(c.sql, " (  _pag.\"nome\"::text ilike :mesalto_pq0  or  _pag.\"cidade\"::text ilike :mesalto_pq1  )"
                     " and (  _pag.\"nome\"::text ilike :mesalto_pq2  or  _pag.\"cidade\"::text ilike :mesalto_pq3  ) and"
                     " (  _pag.\"nome\"::text ilike :mesalto_pq4  or  _pag.\"cidade\"::text ilike :mesalto_pq5  ) and"
                     " (  _pag.\"nome\"::text ilike :mesalto_pq6  or  _pag.\"cidade\"::text ilike :mesalto_pq7  )");
    // The percent signs belong to the bound value, not to the SQL, and the quote passes through
    // unchanged.
    EXPECT_EQ(c.valores.valor("mesalto_pq0").toString(), "%ana'%");
    EXPECT_FALSE(c.sql.contains("ana"));

    // "Entre" with three numbers: the third adds nothing.
    c = condicaoPesquisa(kCampos, "Valor", "Entre", "10*20*30");
    EXPECT_EQ(c.sql, "  _pag.\"valor\" >= :mesalto_pq0  and  _pag.\"valor\" <= :mesalto_pq1 ");
    EXPECT_EQ(c.valores.valor("mesalto_pq1").toLongLong(), 20);

    // A comma decimal is a number; "0.0" is not; "0" is.
    c = condicaoPesquisa(kCampos, "Valor", "Maior", "12,5");
    EXPECT_EQ(c.sql, " (  _pag.\"valor\" > :mesalto_pq0  )");
    EXPECT_DOUBLE_EQ(c.valores.valor("mesalto_pq0").toDouble(), 12.5);
    // An empty condition is how unusable input is reported: no exception is raised.
    EXPECT_TRUE(condicaoPesquisa(kCampos, "Valor", "Igual", "0.0").sql.isEmpty());
    EXPECT_TRUE(condicaoPesquisa(kCampos, "Valor", "Igual", "abc").sql.isEmpty());
    EXPECT_FALSE(condicaoPesquisa(kCampos, "Valor", "Igual", "0").sql.isEmpty());

    // Boolean words, any case; others nothing.
    EXPECT_EQ(condicaoPesquisa(kCampos, "Ativo", "", "Não").sql, " (  _pag.\"ativo\" is false  )");
    EXPECT_EQ(condicaoPesquisa(kCampos, "Ativo", "", "sim").sql, " (  _pag.\"ativo\" is true  )");
    EXPECT_TRUE(condicaoPesquisa(kCampos, "Ativo", "", "talvez").sql.isEmpty());

    // Dates in dd/mm/yyyy; text "Igual" is exact.
    c = condicaoPesquisa(kCampos, "Nascido", "Menor", "05/03/2024");
    // The day comes first: 05/03/2024 is 5 March, not 3 May.
    EXPECT_EQ(c.valores.valor("mesalto_pq0").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(condicaoPesquisa(kCampos, "Nome", "Igual", "Ana").sql, " (  _pag.\"nome\"::text = :mesalto_pq0  )");
}

namespace {
// Holds 130 customers: the first 101 in loja 1 and the other 29 in loja 2. Even numbers are in São
// Paulo and odd ones in Recife, valor is the number times 1.5, and multiples of 3 are active. The
// totals expected below follow from these rules, so changing the insert changes them too.
class PaginacaoBanco : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar("create table pag_cliente (id serial primary key, nome text not null, cidade text, "
                        "valor numeric(10,2), ativo boolean, loja int not null)");
        // The number is padded to three digits so that names sort in numeric order; without it
        // "Cliente 99" would come after "Cliente 101".
        conn().executar("insert into pag_cliente (nome, cidade, valor, ativo, loja) "
                        "select 'Cliente ' || lpad(g::text, 3, '0'), case when g % 2 = 0 then 'São Paulo' "
                        "else 'Recife' end, g * 1.5, g % 3 = 0, case when g <= 101 then 1 else 2 end "
                        "from generate_series(1, 130) g");
    }
};
} // namespace

TEST_F(PaginacaoBanco, paginaContaComOsParametrosDaListaEOrdenaPelaOrigem) {
    dados::Consulta q(conn());
    q.SetSQL("select id, nome, cidade, valor, ativo from pag_cliente where loja = :loja");
    TPaginacao p;
    p.SetQuery(&q);
    // The callback supplies :loja, which the count needs as much as the page does: a total of 101
    // instead of 130 shows that it reached both.
    p.PreencherParametros = [&] { q.ParamByName("loja", 1); };
    p.AbrirLista();
    EXPECT_EQ(p.TotalRegistros(), 101);
    EXPECT_EQ(p.PaginaTotal(), 5);
    EXPECT_EQ(q.RecordCount(), 25);
    // The list has no order of its own, so the pager falls back to the origin of the first column.
    EXPECT_EQ(p.CampoOrdenacao, "pag_cliente.id");
    EXPECT_EQ(p.TextoTotalRegistros(), "Mostrando de 1 até 25 de 101 registros");
    EXPECT_EQ(p.ItensCampoPesquisa(), (QStringList{"Todos", "id", "nome", "cidade", "valor", "ativo"}));

    // A page change sends two statements: the count and the page.
    const qint64 antes = conn().contadorComandos();
    // Four full pages take 100 of the 101 records, which leaves one for the last page.
    p.Ir_Ultima();
    EXPECT_EQ(conn().contadorComandos() - antes, 2);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(p.TextoTotalPagina(), "Pagina 5 / 5");

    // A title click: descending by origin, back to page 1.
    p.Ordenar("pag_cliente.nome", true, "nome");
    EXPECT_EQ(p.PaginaAtual, 1);
    q.First();
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Cliente 101");

    // An ordering that is not a column of the list never reaches the SQL.
    p.CampoOrdenacao = "1; drop table pag_cliente";
    p.Ir_Primeira();
    EXPECT_FALSE(p.UltimoSqlLista().contains("drop"));
    q.First();
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 1);
}

TEST_F(PaginacaoBanco, pesquisaPorCampoEOperadorSemTocarOTextoDaLista) {
    dados::Consulta q(conn());
    q.SetSQL("select id, nome, cidade, valor, ativo from pag_cliente where loja = :loja order by id");
    // Here the parameter is set once on the query with no callback, so its value has to survive
    // each change the pager makes to the SQL.
    q.ParamByName("loja", 1);
    TPaginacao p;
    p.SetQuery(&q);
    // With 50 per page, 101 records need 3 pages.
    p.TextoLimit = "50";
    p.AbrirLista();
    EXPECT_EQ(p.PaginaTotal(), 3);

    p.EscolherCampo("cidade");
    EXPECT_EQ(p.OperadoresDisponiveis(), (QStringList{"Contém", "Igual"}));
    p.AdicionaPesquisa("sao");
    EXPECT_EQ(p.TotalRegistros(), 0); // ilike does not fold accents
    // A new search replaces the last one: joined with the earlier "sao" it would still find
    // nothing. The 50 are the even numbers up to 101.
    p.AdicionaPesquisa("são");
    EXPECT_EQ(p.TotalRegistros(), 50);

    p.EscolherCampo("valor");
    p.EscolherOperador("Entre");
    EXPECT_EQ(p.FundoEdtPesquisa, "De: valor Até: valor");
    // The city condition is gone as well; had it stayed, only the five even numbers from 2 to 10
    // would match instead of nine.
    p.AdicionaPesquisa("3*15");
    EXPECT_EQ(p.TotalRegistros(), 9); // 2..10 -> 3,0 .. 15,0

    p.EscolherCampo("ativo");
    EXPECT_TRUE(p.OperadoresDisponiveis().isEmpty());
    // The multiples of 3 up to 101 run from 3 to 99, which makes 33.
    p.AdicionaPesquisa("sim");
    EXPECT_EQ(p.TotalRegistros(), 33);
    EXPECT_EQ(p.SqlOriginal, "select id, nome, cidade, valor, ativo from pag_cliente where loja = :loja order by id");

    // A quote in the search is data, not SQL.
    p.EscolherCampo("Todos");
    p.AdicionaPesquisa("x' or '1'='1");
    EXPECT_EQ(p.TotalRegistros(), 0);
    EXPECT_EQ(p.TextoTotalRegistros(), "Mostrando de 0 até 0 de 0 registros");

    // While paging, the query carries the pager's SQL; this call gives it back the list's own
    // text.
    p.RestoreSqlQuery();
    EXPECT_EQ(q.SQL(), p.SqlOriginal);
}

// The defaults are set after a first opening and take effect at the next one, which then empties
// them, so a later opening has nothing to apply again. Blanks around the field name are trimmed.
TEST_F(PaginacaoBanco, padroesDeUmaVez) {
    dados::Consulta q(conn());
    q.SetSQL("select id, nome, valor from pag_cliente");
    TPaginacao p;
    p.SetQuery(&q);
    p.AbrirLista();
    p.CampoPesquisaPadrao = " valor ";
    p.OperadorPadrao = "Maior";
    p.OrdenacaoPadrao = "pag_cliente.valor desc";
    // Had this text been kept, valor above 190 would match only customers 127 to 130 (190.5 to
    // 195), four rows. Applying the default field clears it, so all 130 are counted.
    p.TextoPesquisar = "190";
    p.AbrirLista();
    EXPECT_EQ(p.CampoPesquisar, "valor");
    EXPECT_EQ(p.OperadorPesquisa, "Maior");
    EXPECT_EQ(p.TextoCampoOrdenado, "valor");
    EXPECT_TRUE(p.CampoPesquisaPadrao.isEmpty());
    EXPECT_TRUE(p.OrdenacaoPadrao.isEmpty());
    // the field change cleared the typed text
    EXPECT_EQ(p.TotalRegistros(), 130);
    q.First();
    // The descending default puts the highest valor first: 130 * 1.5 = 195.
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 130);
}
