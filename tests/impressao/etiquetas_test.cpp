/*
 * Takes delivery labels from database rows to printed paper. Tests add items to delivery 70 and
 * set configuration columns. They then either build the label paper and look at its dataset, copy
 * count and PDF text, or print through a CUPS queue and read the job that reached a test network
 * printer. Both ways use the fixture's connection, so rows changed early in a test still hold for
 * its later calls. The parser of the model text is tested on its own, without a database.
 */
#include "suporte/cups_teste.h"
#include "impressao/etiquetas.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/papel_teste.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::impressao;
using namespace mesalto::teste;

namespace {

// Delivery 70 with its customer, and products picked for their roles: 3 is flagged to get no label
// and 4 serves as a component of a pizza. The items are left to the tests.
class Etiquetas : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        shell::definirPastaPrograma(pasta.caminho());
        auto& c = conn();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO emitente (razaosocial, nomefantasia) VALUES ('PIZZARIA NAPOLI "
                   "LTDA', 'NAPOLI')");
        c.executar("INSERT INTO cliente (codcliente, razaosocialnome) VALUES (15, 'JOAO PEREIRA')");
        c.executar(
            "INSERT INTO produto (codproduto, descricao, tipo, naoimprimiretiquetaentrega) VALUES"
            " (1, 'PIZZA CALABRESA', 'Produto', false), (2, 'REFRIGERANTE', 'Produto', false),"
            " (3, 'SACOLA', 'Produto', true), (4, 'BORDA CATUPIRY', 'Produto', false)");
        c.executar("INSERT INTO entrega (codentrega, tipo, codcliente, sequenciadiariaentrega) "
                   "VALUES (70, 'ENTREGA', 15, 12)");
    }

    // Returns the sequence the database gave the row, so that it can be passed as `pai` for a
    // component; 0 makes a line of its own.
    int item(int prod, double qtd, const char* obs = "", int pai = 0, bool cancelado = false) {
        return conn()
            .executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, observacoes,"
                      " seq_principal_adicional, cancelado) VALUES (70, :p, :q, :o, :pai, :c) "
                      "RETURNING sequencia",
                      {{"p", prod}, {"q", qtd}, {"o", obs}, {"pai", pai}, {"c", cancelado}})
            .unicoValor()
            .toInt();
    }

    // The configuration is read again on each call, so an UPDATE between two calls takes effect in
    // the second. The data module is a member and stays alive while the returned paper is read;
    // the next call replaces it, so finish with one paper before building another.
    PapelPronto montar(int modelo) {
        dm = std::make_unique<TDMImpressoesRestV3>(conn(), opcoes);
        dm->ReabrirConfiguracao();
        TDMEtiquetaRest et;
        et.ReabrirConfiguracao(conn());
        return et.Montar(*dm, 70, modelo);
    }

    // `linha` counts from 0 and RecNo from 1, so linha 0 is record 1. The dataset's cursor moves
    // although the paper is const.
    static QVariant campo(const PapelPronto& p, int linha, const char* nome) {
        p.dados.at(0)->SetRecNo(linha + 1);
        return p.dados.at(0)->FindField(QString::fromLatin1(nome))->Value();
    }

    PastaTemporaria pasta;
    OpcoesImpressao opcoes;
    std::unique_ptr<TDMImpressoesRestV3> dm;
};

} // namespace

// A number counts only between "Modelo " and a later " - "; the other texts give -1, the empty one
// too. Case matters. In "2a" the letter is dropped and 2 remains, while 99999999999 does not fit a
// 32-bit int and is refused instead of wrapping.
TEST(NumeroModeloEtiqueta, LeONumeroEntreModeloESeparador) {
    struct Caso {
        const char* texto;
        int numero;
    } casos[] = {
        {"Modelo 1 - Resumo do pedido", 1},
        {"Modelo 2 - Uma por item", 2},
        {"Etiqueta Modelo 12 - grande", 12},
        {"Modelo 2a - digitos apenas", 2},
        {"Modelo 2", -1}, // no " - " after the number
        {"Modelo 2-x", -1},
        {"Resumo - 1", -1}, // no "Modelo "
        {"modelo 1 - minusculas", -1},
        {"Modelo  - sem numero", -1},
        {"Modelo 99999999999 - grande demais", -1},
        {"", -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroModeloEtiqueta(QString::fromUtf8(c.texto)), c.numero) << c.texto;
}

// Model 1 is one summary printed several times. The pizzas make 2 + 0.5 = 2.5, floored to 2
// copies. The bag adds no copy but counts in the total, 2.5 + 1 = 3.5. The component and the
// cancelled item stay out of both numbers.
TEST_F(Etiquetas, Modelo1UmaCopiaPorUnidadeInteira) {
    const int pizza = item(1, 2);
    item(4, 1, "", pizza);   // a component: inside its pizza, not a line
    item(1, 0.5);            // half a pizza
    item(3, 1);              // no label for the bag, but it is an item
    item(1, 4, "", 0, true); // cancelled

    PapelPronto p = montar(1);
    EXPECT_EQ(p.copias, 2) << "floor of 2,5 pizzas";
    ASSERT_EQ(p.dados.at(0)->RecordCount(), 3);
    EXPECT_DOUBLE_EQ(campo(p, 0, "total_itens").toDouble(), 3.5);
    EXPECT_EQ(campo(p, 0, "codigo").toInt(), 70);
    const QString t = textoDoPdf(p.relatorio.gerarPdf());
    for (const char* e : {"ENTREGA", "PIZZARIA NAPOLI LTDA", "Pedido: 70", "Itens",
                          "Total Itens: 3,5", "PIZZA CALABRESA", "0,5", "SACOLA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("BORDA"));

    // the daily number of the kind when the daily sequence is on
    conn().executar("UPDATE configuracao SET sequenciadiaria = true");
    EXPECT_EQ(campo(montar(1), 0, "codigo").toInt(), 12);

    // only half a pizza still gets one label
    conn().executar("DELETE FROM produtoentrega WHERE quantidade <> 0.5");
    // The floor of 0.5 is 0, so a minimum of one copy has to apply once there is something to
    // label.
    EXPECT_EQ(montar(1).copias, 1);
}

// Model 2 repeats records instead of copies: one per unit, 3 + 1 = 4, printed once. The total of
// items still counts the two bags, 3 + 1 + 2 = 6.
TEST_F(Etiquetas, Modelo2UmaEtiquetaPorUnidadeComCliente) {
    item(2, 3, "sem gelo");
    item(1, 1, "bem assada");
    item(3, 2);

    PapelPronto p = montar(2);
    EXPECT_EQ(p.copias, 1);
    ASSERT_EQ(p.dados.at(0)->RecordCount(), 4) << "3 drinks and 1 pizza, no bag";
    EXPECT_EQ(campo(p, 0, "descricao").toString(), "PIZZA CALABRESA");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(campo(p, i, "descricao").toString(), "REFRIGERANTE");
        EXPECT_EQ(campo(p, i, "contador").toInt(), i);
    }
    const QString t = textoDoPdf(p.relatorio.gerarPdf());
    // The extracted text carries one form feed per page, so it counts the pages.
    EXPECT_EQ(t.count(u'\f'), 4) << "one page per label\n" << t.toStdString();
    EXPECT_EQ(t.count("JOAO PEREIRA"), 4);
    // The printed "1:" is the same on all three labels, so it is not contador, which runs from 1
    // to 3.
    EXPECT_EQ(t.count("1: REFRIGERANTE"), 3);
    EXPECT_EQ(t.count("sem gelo"), 3);
    for (const char* e : {"1: PIZZA CALABRESA", "bem assada", "Total Itens: 6", "Pedido: 70",
                          "PIZZARIA NAPOLI LTDA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();

    // without a customer there is no model 2 label
    conn().executar("UPDATE entrega SET codcliente = NULL");
    EXPECT_EQ(montar(2).copias, 0);
}

TEST_F(Etiquetas, ProdutosSemEtiquetaNaoImprimemEmNenhumModelo) {
    item(3, 2);
    item(3, 1);
    EXPECT_EQ(montar(1).copias, 0);
    EXPECT_EQ(montar(2).copias, 0);
    EXPECT_EQ(montar(3).copias, 0);
}

// Three calls, one job. The first has neither a usable printer nor a usable model text, the second
// lacks just the text, and the third has both.
TEST_F(Etiquetas, ImprimeNaImpressoraDeEtiquetasDoCadastro) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("ETIQ"), rede.porta());
    item(1, 2);
    item(1, 0.5);
    const int id = conn()
                       .executar("INSERT INTO impressora (nome, impressora) VALUES ('ETIQUETAS', "
                                 "'NAO_INSTALADA_AQUI')"
                                 " RETURNING id")
                       .unicoValor()
                       .toInt();
    conn().executar("UPDATE configuracao2 SET impressora_etiquetaentrega_id = :i, "
                    "modeloetiquetaentrega = 'Modelo 1'",
                    {{"i", id}});
    TImpressoresRestV3 u([this]() -> bd::Conexao& { return conn(); },
                         OpcoesImpressao{Programa::Comandor, {}, 15000, {}, {}});

    // a printer not installed here prints nothing; nor does a model text
    // without " - " after the number
    u.ImprimirEtiquetasEntrega(70);
    conn().executar("UPDATE impressora SET impressora = :f", {{"f", fila.nome()}});
    u.ImprimirEtiquetasEntrega(70);
    conn().executar("UPDATE configuracao2 SET modeloetiquetaentrega = 'Modelo 1 - Resumo'");
    u.ImprimirEtiquetasEntrega(70);

    ASSERT_TRUE(rede.esperar(1));
    // A second job would mean that an earlier call printed after all, or that the copies went out
    // separately.
    EXPECT_FALSE(rede.esperar(2, 300));
    const QByteArray job = rede.trabalhos().at(0);
    // The copies travel in one job as whole PDFs, one after the other, so counting file headers
    // counts copies.
    EXPECT_EQ(job.count("%PDF-"), 2) << "two copies";
    const QString t = textoDoPdf(job);
    EXPECT_TRUE(t.contains("Total Itens: 2,5")) << t.toStdString();
}

// On a 58 mm roll, a store without a logo: each label starts at the top
// with the order's kind; the per-unit label shows the customer on two lines,
// the first beside the total of items, the second across the label, cut
// with "…".
TEST_F(Etiquetas, A58mmSemLogoComecaNoTopoEOClienteTemDuasLinhas) {
    conn().executar("UPDATE configuracao2 SET rest_largura_papel = 58");
    conn().executar(QString::fromUtf8("UPDATE cliente SET razaosocialnome = 'MARIA APARECIDA DOS SANTOS OLIVEIRA "
                                      "DE ALBUQUERQUE GONÇALVES' WHERE codcliente = 15"));
    item(1, 2);
    for (const int modelo : {1, 2}) {
        SCOPED_TRACE(modelo);
        const PapelPronto p = montar(modelo);
        const QByteArray pdf = p.relatorio.gerarPdf();
        teste::GuardarPapel(pdf, QStringLiteral("etiqueta_modelo%1_58mm_sem_logo").arg(modelo));
        EXPECT_NEAR(teste::LarguraDoPdfMm(pdf), 58, 0.5);
        const auto ps = teste::PalavrasDoPdf(pdf);
        ASSERT_FALSE(ps.empty());
        const auto primeira = std::min_element(ps.begin(), ps.end(), [](const auto& a, const auto& b) {
            return a.pagina != b.pagina ? a.pagina < b.pagina : a.y0 < b.y0;
        });
        EXPECT_EQ(primeira->texto, QStringLiteral("ENTREGA"));
        // 4 mm in PDF points, about 11.3.
        EXPECT_LT(primeira->y0, 4 * 72 / 25.4) << "no blank where the logo would be";
        if (modelo != 2) continue;
        const auto maria = std::find_if(ps.begin(), ps.end(), [](const auto& w) { return w.texto == u"MARIA"; });
        ASSERT_NE(maria, ps.end());
        QStringList primeiraLinha, segundaLinha;
        for (const auto& w : teste::LinhaDe(ps, *maria)) primeiraLinha << w.texto;
        // A word is on the second line when its top lies from 0.5 point above to 6 points below
        // the bottom of MARIA: with y1 = 30, from 29.5 to 36. The page is compared because two
        // units give two pages with the same text.
        for (const auto& w : ps)
            if (w.pagina == maria->pagina && w.y0 > maria->y1 - 0.5 && w.y0 < maria->y1 + 6) segundaLinha << w.texto;
        EXPECT_EQ(primeiraLinha.join(u' '), QStringLiteral("MARIA Total Itens: 2"));
        EXPECT_TRUE(segundaLinha.join(u' ').startsWith(QStringLiteral("APARECIDA DOS SANTOS")))
            << segundaLinha.join(u' ').toStdString();
        EXPECT_TRUE(segundaLinha.join(u' ').endsWith(QChar(0x2026))) << segundaLinha.join(u' ').toStdString();
    }
}
