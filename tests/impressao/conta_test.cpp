/*
 * Checks the table's bill at two levels: the rows its SQL returns and the paper that comes out of
 * the printer. The first and last tests run the queries directly on the fixture's order 900. The
 * three between them send a bill through a CUPS queue aimed at a test printer, wait for the job to
 * arrive and read the words and their positions back from its PDF. Those tests need CUPS, and set
 * the program folder and the settings before the print call. Positions in the PDF are in points,
 * so limits given in millimetres are multiplied by 72 / 25.4.
 */
#include "suporte/cups_teste.h"
#include "impressao/consultas.h"
#include "impressao/impressores.h"
#include "plataforma/relatorio/relatorio.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/papel_teste.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::impressao;
using namespace mesalto::teste;

namespace {

// Order 900 on table 5, for four people and two guests. The amounts are tied together: the printed
// shares, the total per guest and the balance asserted below all derive from 88, 12 and 100, so
// changing one item means reworking them.
class ContaMesa : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO emitente (razaosocial, nomefantasia, telefone) VALUES ('REST LTDA', 'CANTINA', '1133334444')");
        c.executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES (1, 'REFRIGERANTE', 'Produto'),"
                   " (2, 'PIZZA', 'Produto'), (3, 'BORDA CHEDDAR', 'Produto')");
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (5, '5', 'ABERTA')");
        // 3 sodas + 1 with a note + pizza 60 with a priced component 8: 4*5 + 60 + 8 = 88; service 8,80 ... total 100
        c.executar("INSERT INTO pedido (codpedido, codmesa, numpessoas, valortotalproduto, acrescimo, valortotalnf,"
                   " datahoraabertura) VALUES (900, 5, 4, 88, 12, 100, '2026-03-01 19:30')");
        item(1, 1, 1, 5, 5, "", "ana");
        // Same guest as "ana" but with other case and blanks around: the item rows keep it apart,
        // while the total per guest must fold both into ANA.
        item(2, 1, 1, 5, 5, "", " ANA ");
        item(3, 1, 1, 5, 5, "", "ana");
        item(4, 1, 1, 5, 5, "sem gelo", "bia");
        item(5, 2, 1, 60, 60, "", "bia");
        // A component row: seq_principal_adicional points at sequence 5, the pizza. It has no
        // reference of its own, yet its 8 counts for the pizza's guest: BIA has 5 + 60 + 8 = 73.
        conn().executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, valortotal,"
                        " situacao, seq_principal_adicional) VALUES (6, 900, 3, 1, 8, 8, 'Válido', 5)");
    }
    // Adds a valid item to order 900. The total is stored as given, not worked out from quantity
    // and unit price, and an empty note is stored as an empty text, not as null.
    void item(int seq, int prod, double q, double unit, double total, const char* obs, const char* ref) {
        conn().executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, valortotal,"
                        " observacoes, referencia, situacao) VALUES (:s, 900, :p, :q, :u, :t, :o, :r, 'Válido')",
                        {{"s", seq}, {"p", prod}, {"q", q}, {"u", unit}, {"t", total}, {"o", obs}, {"r", ref}});
    }
};

} // namespace

TEST_F(ContaMesa, LinhasAgrupadasComponentesEPorCliente) {
    // Grouped with notes kept: the pizza, two sodas of "ana", one of " ANA " and the one with a
    // note make four rows. The component gets no row of its own.
    const auto linhas = conn().executar(sql::QItensContaV3, {{"codpedido", 900}, {"agrupado", true}, {"semobs", false}});
    ASSERT_EQ(linhas.linhas(), 4) << "PIZZA, REFRIGERANTE x2 (ana, ANA), REFRIGERANTE com obs";
    // rows ordered by description then reference
    EXPECT_EQ(linhas.valor(0, "descricao").toString(), "PIZZA");
    // The component travels as text inside its main item's row, and the item's total includes it:
    // 60 + 8 = 68.
    EXPECT_EQ(linhas.valor(0, "subitens_descricao").toString(),
              "  + 1 BORDA CHEDDAR  R$ 8,00\n  = Total do item: R$ 68,00");
    double qtdSemObs = 0;
    bool achouObs = false;
    // The order among the three soda rows is not relied on: the row with the note is recognised by
    // its text, and the other two must add up to 2 + 1 = 3.
    for (int l = 1; l < 4; ++l) {
        if (linhas.valor(l, "subitens_descricao").toString() == "  Obs.: sem gelo") achouObs = true;
        else qtdSemObs += linhas.valor(l, "quantidade").toDouble();
    }
    EXPECT_TRUE(achouObs);
    EXPECT_DOUBLE_EQ(qtdSemObs, 3);

    // without the notes the fourth soda joins the others of its guest
    const auto semObs = conn().executar(sql::QItensContaV3, {{"codpedido", 900}, {"agrupado", true}, {"semobs", true}});
    // Still four rows: the soda with the note is the single one under "bia", so leaving the note
    // out gives it no row to merge with.
    EXPECT_EQ(semObs.linhas(), 4);

    // The service is spread in proportion to what each guest consumed. 15 becomes 17.045 and 73
    // becomes 82.954; rounded to cents, 17.05 + 82.95 gives back the order's 100.
    const auto refs = conn().executar(sql::QReferenciaConta, {{"codpedido", 900}});
    ASSERT_EQ(refs.linhas(), 2);
    EXPECT_EQ(refs.valor(0, "referencia").toString(), "ANA");
    // 15 * (1 + 12/88)
    EXPECT_DOUBLE_EQ(refs.valor(0, "totalporreferencia").toDouble(), 17.05);
    EXPECT_EQ(refs.valor(1, "referencia").toString(), "BIA");
    EXPECT_DOUBLE_EQ(refs.valor(1, "totalporreferencia").toDouble(), 82.95); // 73 * (1 + 12/88)
}

TEST_F(ContaMesa, ContaImpressaNaImpressoraDoGarcomBloqueiaAMesa) {
    ASSERT_TRUE(exigirCups());
    PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("CONTA"), rede.porta());
    conn().executar("UPDATE configuracao SET produtoagrupadotablet = true");
    // 30 already paid leaves 70,00 of the 100 to pay; the 25,00 looked for on the paper is 100
    // shared by four people.
    conn().executar("INSERT INTO pagamentoparcial (codpedido, valorpago, troco) VALUES (900, 30, 0)");
    TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); },
                               OpcoesImpressao{Programa::Comandor, {}, 15000, {}, {}});
    EXPECT_TRUE(unidade.GuiaContaMesaV3(900, "C", "MARIA", fila.nome()));
    // The print call returns before the job is sure to have reached the printer, so the test waits
    // for it; reading trabalhos() earlier could find an empty list.
    ASSERT_TRUE(rede.esperar(1));
    const QString t = textoDoPdf(rede.trabalhos().at(0));
    for (const char* e : {"Conferência de Conta", "CANTINA", "NÃO É DOCUMENTO FISCAL", "Nº: 5", "REFRIGERANTE",
                          "Obs.: sem gelo", "= Total do item: R$ 68,00", "100,00", "25,00", "70,00", "TOTAL POR CLIENTE",
                          "17,05", "82,95", "Solicitado Por:", "MARIA", "Maquina Cartão"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // Printing the bill also marks the table as closing, a change in the database that callers
    // must expect.
    EXPECT_TRUE(conn().executar("SELECT fecharmesa FROM mesa WHERE codmesa = 5").unicoValor().toBool());
    // no customer on the table: no bare "Cliente:" line; the opening time shown
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente:"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Abertura: 01/03/2026 19:30"))) << t.toStdString();

    // on the roll: the guest reference trimmed, the summary's colons in one column
    const QByteArray pdf = rede.trabalhos().at(0);
    GuardarPapel(pdf, QStringLiteral("frxContaV3"));
    EXPECT_NEAR(LarguraDoPdfMm(pdf), 80, 0.5);
    // (the name may wrap in its column: the reference is a word of its own)
    bool referencia = false;
    // Compared as a whole word: a reference printed with its blanks would be split into "(", "ANA"
    // and ")" and not match.
    for (const PalavraPdf& p : PalavrasDoPdf(pdf)) referencia = referencia || p.texto == u"(ANA)";
    EXPECT_TRUE(referencia) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("( ANA )")));
    std::vector<double> colunaDoisPontos; // the right edge of each leader's colon
    // A leader is either a colon alone or a run of dots ending in one. Labels such as "Cliente:"
    // start with a letter and stay out of the comparison.
    for (const PalavraPdf& p : PalavrasDoPdf(pdf))
        if (p.texto.endsWith(u':') && (p.texto == u":" || p.texto.startsWith(u'.'))) colunaDoisPontos.push_back(p.x1);
    // The exact count guards the alignment check below, which would pass on an empty list. A line
    // added to or taken from the summary changes this number.
    ASSERT_EQ(colunaDoisPontos.size(), 8u);
    for (double x : colunaDoisPontos) EXPECT_NEAR(x, colunaDoisPontos[0], 0.5);

    // nothing billable: false, nothing printed
    conn().executar("UPDATE produtopedido SET situacao = 'Cancelado'");
    EXPECT_FALSE(unidade.GuiaContaMesaV3(900, "", "", fila.nome()));
    // Jobs accumulate in the test printer, so the bill printed above is the first and a second
    // must not show up within 300 ms.
    EXPECT_FALSE(rede.esperar(2, 300));
}

TEST_F(ContaMesa, NomesDePratosCabemNaColunaDaDescricao) {
    ASSERT_TRUE(exigirCups());
    PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("CONTA"), rede.porta());
    conn().executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES (1201, 'FILÉ À PARMEGIANA', 'Produto'),"
                    " (1202, 'ESPAGUETE À BOLONHESA', 'Produto'), (1203, 'CAIPIRINHA DE LIMÃO', 'Produto'),"
                    " (1204, 'ÁGUA MINERAL SEM GÁS', 'Produto'), (1205, 'BUFÊ POR QUILO', 'Produto')");
    conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (12, '12', 'ABERTA')");
    // The bill's totals are read from the order and are not the sum of the items below: 1290.4 +
    // 129.04 = 1419.44.
    conn().executar("INSERT INTO pedido (codpedido, codmesa, numpessoas, valortotalproduto, acrescimo, valortotalnf,"
                    " nomemesacliente) VALUES (912, 12, 2, 1290.4, 129.04, 1419.44, 'Maria Aparecida dos Santos')");
    // Sequence, product, quantity and unit price. The cases stretch the columns: 11 x 89.9 =
    // 988.90 for a wide total, and 0.452 x 69.9 = 31.5948, printed 31,59, for a quantity sold by
    // weight.
    const std::tuple<int, int, double, double> itens[] = {
        {1, 1201, 2, 89.9}, {2, 1202, 1, 64.5}, {3, 1203, 3, 24}, {4, 1204, 2, 6.5}, {5, 1201, 11, 89.9},
        {6, 1205, 0.452, 69.9}};
    // The offset of 100 keeps these sequences clear of 1 to 6, which the fixture gave to order
    // 900.
    for (const auto& [seq, prod, q, unit] : itens)
        conn().executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario,"
                        " valortotal, situacao) VALUES (:s, 912, :p, :q, :u, :t, 'Válido')",
                        {{"s", seq + 100}, {"p", prod}, {"q", q}, {"u", unit}, {"t", q * unit}});
    TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); },
                               OpcoesImpressao{Programa::Comandor, {}, 15000, {}, {}});
    EXPECT_TRUE(unidade.GuiaContaMesaV3(912, "", "", fila.nome()));
    ASSERT_TRUE(rede.esperar(1));
    const QByteArray pdf = rede.trabalhos().at(0);
    GuardarPapel(pdf, QStringLiteral("frxContaV3_pratos"));
    const QString t = textoDoPdf(pdf);
    // the money whole in its columns, nothing past the right margin
    for (const char* e : {"FILÉ À PARMEGIANA", "988,90", "1.419,44", "129,04", "0,452", "31,59",
                          "Cliente: Maria Aparecida dos Santos"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    const auto ps = PalavrasDoPdf(pdf);
    // The right edge of a word may reach 2 mm short of the 80 mm roll: 78 x 72 / 25.4 is about
    // 221.1 points, plus half a point of tolerance.
    for (const PalavraPdf& p : ps) EXPECT_LE(p.x1, (80 - 2) * 72 / 25.4 + 0.5) << p.texto.toStdString();
    // a dish name takes two lines at most: its last word at most one line under its first
    auto acha = [&](const char* w) {
        // Takes the first word that matches exactly. A missing word is recorded as a failure and
        // an empty one returned, so the remaining dishes are still checked.
        for (const PalavraPdf& p : ps)
            if (p.texto == QString::fromUtf8(w)) return p;
        ADD_FAILURE() << w;
        return PalavraPdf{};
    };
    const std::pair<const char*, const char*> pratos[] = {
        {"ESPAGUETE", "BOLONHESA"}, {"CAIPIRINHA", "LIMÃO"}, {"ÁGUA", "GÁS"}};
    for (const auto& [primeira, ultima] : pratos) {
        const PalavraPdf a = acha(primeira), b = acha(ultima);
        // y0 grows down the page. One line further down is about one word height, within the 1.5
        // allowed; a third line would be about two.
        EXPECT_LE(b.y0 - a.y0, (a.y1 - a.y0) * 1.5) << primeira;
        EXPECT_GE(LinhaDe(ps, a).size(), 4u) << primeira << ": code, words, quantity and money on its first line";
    }
}

// The roll's width of the settings: at 58 mm as at 80 mm every value of the
// bill is on the paper, whole, and apart from its neighbours (a six-digit
// code, a quantity of 1000 and a five-digit total among them).
TEST_F(ContaMesa, NosRolosDe58E80mmCadaValorFicaInteiroEApartadoDentroDoPapel) {
    ASSERT_TRUE(exigirCups());
    PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("CONTA"), rede.porta());
    conn().executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES"
                    " (123456, 'FILÉ À PARMEGIANA COM FRITAS E ARROZ À GREGA', 'Produto')");
    conn().executar("INSERT INTO mesa (codmesa, nome, status) VALUES (13, '13', 'ABERTA')");
    conn().executar("INSERT INTO pedido (codpedido, codmesa, numpessoas, valortotalproduto, acrescimo, valortotalnf)"
                    " VALUES (913, 13, 1, 99990, 0, 99990)");
    conn().executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, valortotal,"
                    " situacao) VALUES (301, 913, 123456, 1000, 99.99, 99990, 'Válido')");
    TImpressoresRestV3 unidade([this]() -> bd::Conexao& { return conn(); },
                               OpcoesImpressao{Programa::Comandor, {}, 15000, {}, {}});
    // Counts the jobs expected so far, since the printer keeps the earlier ones: the 58 mm bill is
    // job 1 at index 0, the 80 mm bill job 2 at index 1.
    int trabalho = 0;
    for (int largura : {58, 80}) {
        SCOPED_TRACE(largura);
        // The same print unit serves both widths, so the setting has to be read again for each
        // bill; a width kept from the first print would fail at 80.
        conn().executar("UPDATE configuracao2 SET rest_largura_papel = :l", {{"l", largura}});
        ASSERT_TRUE(unidade.GuiaContaMesaV3(913, "", "", fila.nome()));
        ASSERT_TRUE(rede.esperar(++trabalho));
        const QByteArray pdf = rede.trabalhos().at(trabalho - 1);
        GuardarPapel(pdf, QStringLiteral("frxContaV3_%1mm").arg(largura));
        EXPECT_NEAR(LarguraDoPdfMm(pdf), largura, 0.5);
        const auto ps = PalavrasDoPdf(pdf);
        QStringList palavras;
        for (const PalavraPdf& p : ps) {
            palavras << p.texto;
            EXPECT_LE(p.x1, (largura - 2) * 72 / 25.4 + 0.5) << p.texto.toStdString() << " past the paper";
        }
        // Each value must be a word by itself: one that is cut, wrapped or run into its neighbour
        // no longer matches. The total is 1000 x 99.99 = 99990.
        for (const char* v : {"123456", "1000", "99,99", "99.990,00"})
            EXPECT_GE(palavras.count(QString::fromLatin1(v)), 1) << v << " not a word of its own: "
                                                                 << palavras.join(u' ').toStdString();
        // the item's figures on their line keep the gap
        for (const PalavraPdf& p : ps) {
            // The quantity serves as the anchor that finds the item's line.
            if (p.texto != u"1000") continue;
            const auto linha = LinhaDe(ps, p);
            auto figura = [](const QString& w) { return w.contains(QRegularExpression(QStringLiteral("\\d"))); };
            // Pairs with a digit on either side must keep the report's minimum gap; two plain
            // words of a dish name are parted by an ordinary space and are skipped. Writing i + 1
            // < size also keeps an empty line from underflowing the unsigned size.
            for (size_t i = 0; i + 1 < linha.size(); ++i)
                if (figura(linha[i].texto) || figura(linha[i + 1].texto)) {
                    EXPECT_GE(linha[i + 1].x0 - linha[i].x1, relatorio::FolgaEntreTextos * 72 / 25.4 - 0.2)
                    << linha[i].texto.toStdString() << " | " << linha[i + 1].texto.toStdString();
                }
        }
    }
}

// A bill names its own order's customer: the table's name is its current
// party's, so a closed order's reprint never takes the next party's name.
TEST_F(ContaMesa, ContaReimpressaNomeiaOClienteDoProprioPedido) {
    // The order's own name wins. Without one the table's name is used while the order is open, or
    // once closed if the table still points to it; otherwise the bill stays without a name.
    struct Caso {
        const char* oQue;
        bool fechado;
        const char* doPedido;   // pedido.nomemesacliente
        int pedidoDaMesa;       // mesa.codpedido (0: none)
        const char* daMesa;     // mesa.nomecliente
        const char* esperado;
    } casos[] = {
        {"the open order of the table", false, "", 900, "JOAO", "JOAO"},
        {"an open order, the table naming no order", false, "", 0, "JOAO", "JOAO"},
        {"closed, still the table's order", true, "", 900, "JOAO", "JOAO"},
        {"closed, the next party at the table", true, "", 901, "MARIA", ""},
        {"closed, the table freed", true, "", 0, "MARIA", ""},
        {"closed with its own name, the next party at the table", true, "JOAO", 901, "MARIA", "JOAO"},
    };
    for (const Caso& c : casos) {
        conn().executar("UPDATE pedido SET fechado = :f, nomemesacliente = :n WHERE codpedido = 900",
                        {{"f", c.fechado}, {"n", QString::fromUtf8(c.doPedido)}});
        // Zero in the case table stands for a table with no order and is stored as null.
        conn().executar("UPDATE mesa SET codpedido = nullif(:p, 0), nomecliente = :n WHERE codmesa = 5",
                        {{"p", c.pedidoDaMesa}, {"n", QString::fromUtf8(c.daMesa)}});
        const auto r = conn().executar(sql::QConta, {{"codpedido", 900}});
        ASSERT_EQ(r.linhas(), 1);
        EXPECT_EQ(r.valor(0, "nomecliente").toString(), QString::fromUtf8(c.esperado)) << c.oQue;
    }
}
