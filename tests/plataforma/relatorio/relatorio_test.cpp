/*
 * Runs small JSON report templates over in-memory data sets and checks what comes out at three
 * depths: the elements laid out by preparar in millimetres, the pixels drawn by pintar, and the
 * words pdftotext reads back from the PDF. A test loads the template with deJson, registers data
 * sets and variables under the names the template uses, and then prepares or prints. Layout needs
 * a device with a known resolution, which a tiny 300 dpi image supplies. PDF positions are in
 * points, so the template's millimetres are converted before they are compared. The barcode
 * functions are tested directly, without a template.
 */
#include "plataforma/dados/conjunto.h"
#include "plataforma/relatorio/codigos.h"
#include "plataforma/relatorio/relatorio.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <set>

using namespace mesalto;
using namespace mesalto::relatorio;

namespace {

// The bytes go through a temporary file because pdftotext is a separate program; the flush makes
// them visible to it before it starts. The final "-" sends the text to standard output, and
// -layout keeps columns side by side on their line. The checks here don't stop the test, so
// without the tool it goes on with an empty text.
QString textoDoPdf(const QByteArray& pdf) {
    QTemporaryFile f;
    EXPECT_TRUE(f.open());
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.fileName(), QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The paper has a width but no height, so it is a roll whose length follows the content. Items are
// grouped by grupo, and the rows of Obs whose item equals the master's id are printed under that
// item.
const char* const Modelo = R"({
  "nome": "teste",
  "papel": { "largura": 80 },
  "bandas": [
    { "tipo": "titulo", "nome": "Titulo", "altura": 6, "objetos": [
      { "nome": "mTitulo", "texto": "PEDIDOS [Upper(loja)]", "fonte": { "tamanho": 12, "negrito": true } } ] },
    { "tipo": "mestre", "nome": "Mestre", "conjunto": "Itens", "altura": 4,
      "cabecalho": { "nome": "Cab", "altura": 4, "objetos": [ { "texto": "QTD Descricao" } ] },
      "grupos": [ { "condicao": "grupo",
         "cabecalho": { "altura": 4, "objetos": [ { "texto": "Grupo [grupo]" } ] },
         "rodape": { "altura": 4, "objetos": [ { "texto": "Fim [grupo]" } ] } } ],
      "detalhes": [ { "conjunto": "Obs", "campoMestre": "id", "campoDetalhe": "item", "altura": 4,
         "objetos": [ { "texto": "obs: [Obs.texto]" } ] } ],
      "objetos": [ { "nome": "mQtd", "largura": 12, "texto": "[FormatFloat('0.###', qtd)]" },
                   { "x": 14, "texto": "[descricao]" } ] },
    { "tipo": "resumo", "nome": "Resumo", "altura": 4, "objetos": [
      { "nome": "mTotal", "texto": "Total: [total]", "mascara": "#,##0.00" },
      { "nome": "mQr", "tipo": "qrcode", "y": 5, "largura": 20, "altura": 20, "texto": "https://x/[loja]" } ] }
  ]
})";

// The items are stored already ordered by grupo, so the two BAR rows fall in one group and COZINHA
// opens a second. Tests declare this before the report, which gets the sets by address, so the
// sets are destroyed after it.
struct Dados {
    dados::ConjuntoDados itens, obs;
    Dados() {
        itens.AdicionarCampo("id", dados::TipoCampo::Inteiro32);
        itens.AdicionarCampo("grupo", dados::TipoCampo::Texto, 20);
        itens.AdicionarCampo("qtd", dados::TipoCampo::Flutuante);
        itens.AdicionarCampo("descricao", dados::TipoCampo::Texto, 50);
        itens.Open();
        itens.AppendRecord({1, "BAR", 2.0, "SUCO"});
        itens.AppendRecord({2, "BAR", 0.5, "CERVEJA"});
        itens.AppendRecord({3, "COZINHA", 1.0, "PIZZA"});
        obs.AdicionarCampo("item", dados::TipoCampo::Inteiro32);
        obs.AdicionarCampo("texto", dados::TipoCampo::Texto, 50);
        obs.Open();
        obs.AppendRecord({3, "sem cebola"});
    }
};

} // namespace

TEST(Relatorio, BandasMestreGruposDetalheEResumoNoPdf) {
    Dados dd;
    Relatorio r = Relatorio::deJson(Modelo);
    r.registrarConjunto("Itens", &dd.itens);
    r.registrarConjunto("Obs", &dd.obs);
    r.definirVariavel("loja", "centro");
    r.definirVariavel("total", 1234.5);
    const QString t = textoDoPdf(r.gerarPdf());
    const QStringList esperado{"PEDIDOS CENTRO", "QTD Descricao", "Grupo BAR", "2", "SUCO", "0,5", "CERVEJA",
                               "Fim BAR", "Grupo COZINHA", "PIZZA", "obs: sem cebola", "Fim COZINHA",
                               "Total: 1.234,50"};
    // The search for each text starts where the last one ended, so the order is tested as well as
    // the presence. "2", for example, must come after "Grupo BAR" and before "SUCO".
    int pos = 0;
    for (const QString& e : esperado) {
        const int i = t.indexOf(e, pos);
        ASSERT_GE(i, 0) << e.toStdString() << " fora de ordem em:\n" << t.toStdString();
        pos = i + e.size();
    }
    // Item 3 alone has a note, so one line shows that the detail is filtered by the master's id.
    // Without the filter the note would appear under the three items.
    EXPECT_EQ(t.count(QStringLiteral("obs:")), 1);
}

TEST(Relatorio, ObjetosEBandasMudamPeloNome) {
    Dados dd;
    Relatorio r = Relatorio::deJson(Modelo);
    r.registrarConjunto("Itens", &dd.itens);
    r.registrarConjunto("Obs", &dd.obs);
    r.definirVariavel("loja", "x");
    r.definirVariavel("total", 1);
    r.objeto("mTitulo").definirTexto(QStringLiteral("CANCELAR"));
    r.objeto("mTotal").visivel = false;
    // Hiding a band takes its objects with it: "QTD Descricao" belongs to Cab and has no name of
    // its own.
    r.banda("Cab").visivel = false;
    r.objeto("mTitulo").fundo = Qt::black;
    r.objeto("mTitulo").cor = Qt::white;
    const QString t = textoDoPdf(r.gerarPdf());
    EXPECT_TRUE(t.contains("CANCELAR"));
    EXPECT_FALSE(t.contains("PEDIDOS"));
    EXPECT_FALSE(t.contains("Total:"));
    EXPECT_FALSE(t.contains("QTD Descricao"));
    EXPECT_THROW(r.objeto("naoExiste"), ErroRelatorio);
    EXPECT_THROW(r.banda("naoExiste"), ErroRelatorio);
}

TEST(Relatorio, MestreSemLinhasNaoImprimeCabecalhoEORoloAcompanhaOConteudo) {
    Dados dd;
    dd.itens.EmptyDataSet();
    Relatorio r = Relatorio::deJson(Modelo);
    r.registrarConjunto("Itens", &dd.itens);
    r.registrarConjunto("Obs", &dd.obs);
    r.definirVariavel("loja", "x");
    r.definirVariavel("total", 1);
    QImage medidor(10, 10, QImage::Format_RGB32);
    // 11811 dots per metre is 300 dpi (11811 × 0.0254 ≈ 300). The size of the image doesn't matter
    // here, as it serves to measure text and is not painted on.
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    const RelatorioPronto vazio = r.preparar(medidor);
    ASSERT_EQ(vazio.paginas.size(), 1u);
    EXPECT_DOUBLE_EQ(vazio.tamanho.width(), 80);
    for (const auto& e : vazio.paginas[0].elementos) EXPECT_NE(e.texto, QStringLiteral("QTD Descricao"));

    Dados cheio;
    // Registering under the same name again replaces the empty set, so one report object gives
    // both layouts.
    r.registrarConjunto("Itens", &cheio.itens);
    // The rows add a 4 mm header, two groups with 8 mm of header and footer each, three 4 mm rows
    // and a 4 mm note: 4 + 16 + 12 + 4 = 36 mm, well over the 20 asked for.
    EXPECT_GT(r.preparar(medidor).tamanho.height(), vazio.tamanho.height() + 20);
}

TEST(Relatorio, TextoLongoEsticaEEmpurraOsObjetosDeBaixo) {
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":58},"bandas":[{"tipo":"faixa","altura":4,"objetos":[
        {"nome":"a","texto":"[t]","altura":4},{"nome":"b","y":4,"texto":"depois"}]}]})");
    // A blank after each run of nine letters gives the text places to wrap: 400 letters make 44
    // full runs and four letters over.
    r.definirVariavel("t", QString(400, u'x').replace(QRegularExpression("(x{9})"), "\\1 "));
    QImage medidor(10, 10, QImage::Format_RGB32);
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    const auto pronto = r.preparar(medidor);
    const auto& els = pronto.paginas.at(0).elementos;
    ASSERT_EQ(els.size(), 2u);
    EXPECT_GT(els[0].altura, 10);
    // Object b is placed at 4 mm, right under a's original height. Once a has grown, b must start
    // at or below a's new bottom edge; the 0.01 allows for rounding.
    EXPECT_GE(els[1].y, els[0].y + els[0].altura - 0.01);
}

// The cases are broken JSON, an unknown band type, an expression with bad syntax, a master band
// without a data set, and a file that doesn't exist. The syntax error must surface when the
// template is loaded, before there is any data.
TEST(Relatorio, ModeloInvalidoDizOndeEstaOErro) {
    EXPECT_THROW(Relatorio::deJson("{", "x.json"), ErroRelatorio);
    EXPECT_THROW(Relatorio::deJson(R"({"bandas":[{"tipo":"nada"}]})"), ErroRelatorio);
    EXPECT_THROW(Relatorio::deJson(R"({"bandas":[{"tipo":"faixa","objetos":[{"texto":"[1 +]"}]}]})"), ErroRelatorio);
    EXPECT_THROW(Relatorio::deJson(R"({"bandas":[{"tipo":"mestre"}]})"), ErroRelatorio);
    EXPECT_THROW(Relatorio::carregar("/nao/existe.json"), ErroRelatorio);
}

TEST(CodigosRelatorio, QRCodeECodigo128) {
    int lado = 0;
    const auto m = modulosQRCode(QStringLiteral("https://exemplo/nfce?p=123"), lado);
    // The smallest QR code has 21 modules on a side, and longer content needs a larger one, so the
    // test sets a lower bound and not an exact size.
    EXPECT_GE(lado, 21);
    EXPECT_EQ(m.size(), size_t(lado * lado));
    // finder pattern: the top-left corner module is dark
    EXPECT_TRUE(m[0]);

    const auto w = larguras128(QStringLiteral("ABC123"));
    // start + 6 symbols + check = 8 symbols of 11 modules, stop of 13
    int soma = 0;
    for (int x : w) soma += x;
    EXPECT_EQ(soma, 8 * 11 + 13);
    // Text that can't be encoded gives an empty list and no exception, so a caller must check for
    // empty before drawing.
    EXPECT_TRUE(larguras128(QStringLiteral("ção")).empty());
}

namespace {

// An A4 list: captions on every page, shaded odd rows, a footer summing the
// master's rows, a group footer summing its group and "page of pages".
const char* const ModeloA4 = R"({
  "nome": "lista",
  "papel": { "largura": 210, "altura": 297, "margens": [5, 5, 5, 5] },
  "bandas": [
    { "tipo": "cabecalhoPagina", "nome": "Cab", "altura": 6, "objetos": [
      { "texto": "CODIGO", "largura": 30, "bordas": "todas" } ] },
    { "tipo": "mestre", "nome": "MasterData1", "conjunto": "Linhas", "altura": 5,
      "grupos": [ { "condicao": "grupo",
         "rodape": { "altura": 5, "objetos": [ { "texto": "subtotal [grupo] [Sum(valor)]" } ] } } ],
      "rodape": { "altura": 5, "objetos": [ { "nome": "mSoma", "texto": "soma [Sum(valor, MasterData1)]",
                                              "bordas": ["topo"] } ] },
      "objetos": [
        { "nome": "Zebra", "altura": 5, "texto": "", "destaque": { "condicao": "Int(Linha / 2) * 2 <> Linha",
                                                                  "fundo": "#e4e4e4" } },
        { "x": 0, "largura": 30, "texto": "L[Linha] [codigo]" } ] },
    { "tipo": "resumo", "nome": "Resumo", "altura": 5, "objetos": [ { "texto": "geral [Sum(valor * 2)]" } ] },
    { "tipo": "rodapePagina", "nome": "Rodape", "altura": 5, "objetos": [
      { "texto": "[Pagina] de [TotalPaginas]", "alinhamento": "direita" } ] }
  ]
})";

// The first half of the rows is group A and the rest B. The halving is integer division, so 3 rows
// give one A and two B. Row i is worth 1.5 × i, which makes the sums easy to work out by hand.
struct Linhas {
    dados::ConjuntoDados ds;
    explicit Linhas(int n) {
        ds.AdicionarCampo("codigo", dados::TipoCampo::Inteiro32);
        ds.AdicionarCampo("grupo", dados::TipoCampo::Texto, 10);
        ds.AdicionarCampo("valor", dados::TipoCampo::Flutuante);
        ds.Open();
        for (int i = 1; i <= n; ++i) ds.AppendRecord({i, i <= n / 2 ? "A" : "B", i * 1.5});
    }
};

QImage medidor300() {
    QImage m(10, 10, QImage::Format_RGB32);
    m.setDotsPerMeterX(11811);
    m.setDotsPerMeterY(11811);
    return m;
}

} // namespace

TEST(Relatorio, SomasNosRodapesPaginasDePaginasENumeroDaLinha) {
    // The margins, the 6 mm header and the 5 mm footer leave 297 − 10 − 11 = 276 mm, or 55 bands
    // of 5 mm a page. With 120 rows, two subtotals, the sum and the summary there are 124 bands:
    // 55 + 55 + 14.
    Linhas l(120); // 5 mm rows on A4: three pages
    Relatorio r = Relatorio::deJson(ModeloA4);
    r.registrarConjunto("Linhas", &l.ds);
    QImage m = medidor300();
    const RelatorioPronto pronto = r.preparar(m);
    ASSERT_EQ(pronto.paginas.size(), 3u);
    EXPECT_DOUBLE_EQ(pronto.tamanho.width(), 210);
    EXPECT_DOUBLE_EQ(pronto.tamanho.height(), 297);
    QStringList textos;
    for (const auto& p : pronto.paginas)
        for (const auto& e : p.elementos) textos << e.texto;
    // the sum of 1.5 * i for i in 1..n; group A holds 1..60
    EXPECT_TRUE(textos.contains(QStringLiteral("soma 10890"))) << textos.join('|').toStdString();
    // Group sums start again at each group: A is 1.5 × 60 × 61 / 2 = 2745, and B is the rest of
    // 10890, which is 8145.
    EXPECT_TRUE(textos.contains(QStringLiteral("subtotal A 2745")));
    EXPECT_TRUE(textos.contains(QStringLiteral("subtotal B 8145")));
    // The argument of Sum is evaluated row by row before adding, so valor * 2 gives twice 10890.
    // The summary names no band and still sums the master's rows.
    EXPECT_TRUE(textos.contains(QStringLiteral("geral 21780")));
    // The first page already shows the total, which is known only once the whole report has been
    // laid out.
    EXPECT_TRUE(textos.contains(QStringLiteral("1 de 3")));
    EXPECT_TRUE(textos.contains(QStringLiteral("3 de 3")));
    EXPECT_TRUE(textos.contains(QStringLiteral("L120 120")));
    // The page header is repeated, once on each of the three pages.
    EXPECT_EQ(textos.count(QStringLiteral("CODIGO")), 3);
    // the master row under the cursor is left where it was
    EXPECT_EQ(l.ds.RecNo(), 120);

    // landscape: same template with the sides swapped
    Relatorio p = Relatorio::deJson(QByteArray(ModeloA4).replace("\"largura\": 210, \"altura\": 297",
                                                                  "\"largura\": 297, \"altura\": 210"));
    // The replacement above matches the template's text exactly, spaces included. If that line of
    // the template is rewritten, the paper stays upright and the width check fails. Lying down, a
    // page holds 37 bands (189 mm / 5), so the 124 bands need four pages.
    p.registrarConjunto("Linhas", &l.ds);
    const RelatorioPronto paisagem = p.preparar(m);
    EXPECT_DOUBLE_EQ(paisagem.tamanho.width(), 297);
    EXPECT_GT(paisagem.paginas.size(), 3u);
}

TEST(Relatorio, DestaqueSombreiaAsLinhasImparesEBordasSaoPintadas) {
    Linhas l(4);
    for (bool sombrear : {true, false}) {
        Relatorio r = Relatorio::deJson(ModeloA4);
        r.registrarConjunto("Linhas", &l.ds);
        // Without its condition the highlight doesn't apply, so the second pass proves that the
        // grey comes from the highlight and not from something else painted there.
        if (!sombrear) r.objeto("Zebra").destaqueCondicao.clear();
        QImage m = medidor300();
        const RelatorioPronto pronto = r.preparar(m);
        // At 11.811 pixels per millimetre an A4 page is 2480 × 3508 pixels, the same resolution
        // the layout was measured with.
        QImage pagina(qRound(210 * 11.811), qRound(297 * 11.811), QImage::Format_RGB32);
        pagina.setDotsPerMeterX(11811);
        pagina.setDotsPerMeterY(11811);
        pagina.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&pagina);
            Relatorio::pintar(p, pronto.paginas[0], pronto.margemEsquerda);
        }
        // rows start under the 6 mm header at 5 mm; row 3 follows group A's subtotal
        auto cor = [&](double yMm) { return QColor(pagina.pixel(int(150 * 11.811), int(yMm * 11.811))).red(); };
        // Row 1 spans 11 to 16 mm and is sampled at its middle, 150 mm across, clear of the text.
        // Int(1 / 2) * 2 is 0, not 1, so the row is shaded: 228 is the e4 of the template's
        // colour.
        EXPECT_EQ(cor(11 + 2.5), sombrear ? 228 : 255) << sombrear;
        // Row 2 stays white, since Int(2 / 2) * 2 equals 2.
        EXPECT_EQ(cor(16 + 2.5), 255);
        // This band is group A's subtotal, as four rows put two in each group. It pushes row 3
        // down to 26 mm.
        EXPECT_EQ(cor(21 + 2.5), 255);
        EXPECT_EQ(cor(26 + 2.5), sombrear ? 228 : 255);
        // the caption box is framed: its left edge is dark
        EXPECT_LT(QColor(pagina.pixel(int(5 * 11.811) + 1, int(8 * 11.811))).red(), 128);
    }
}

TEST(Relatorio, SomaForaDeRodapeEBandaDesconhecidaFalham) {
    Linhas l(3);
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80},"bandas":[
        {"tipo":"mestre","nome":"M","conjunto":"Linhas","altura":4,"objetos":[{"texto":"[codigo]"}]},
        {"tipo":"resumo","altura":4,"objetos":[{"texto":"[Sum(valor, Outra)]"}]}]})");
    r.registrarConjunto("Linhas", &l.ds);
    QImage m = medidor300();
    // The band name inside Sum is resolved during layout: loading this template succeeds and
    // preparing it throws.
    EXPECT_THROW(r.preparar(m), ErroRelatorio);
    Expressao e = Expressao::analisar(QStringLiteral("Sum(1)"));
    // Sum parses anywhere but needs the rows of a report, so evaluating it alone, with no
    // resolver, fails.
    EXPECT_THROW(e.avaliar({}), ErroExpressao);
}

namespace {

// A word of a PDF page with its box in points (pdftotext -bbox).
struct PalavraPdf {
    QString texto;
    // The origin is the top left of the page and y grows downwards, so y0 is the top of the word
    // and a smaller y is higher up.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<PalavraPdf> palavrasDoPdf(const QByteArray& pdf) {
    QTemporaryFile f;
    EXPECT_TRUE(f.open());
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), f.fileName(), QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The word itself is taken up to the next "<". That is enough because pdftotext writes a
    // literal "<" as an entity, which is turned back into the character below.
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PalavraPdf> r;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        r.push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
    }
    return r;
}

// Gives the first match in the order pdftotext lists the words, or null. The pointer goes into the
// caller's vector, so it holds while that vector lives unchanged.
const PalavraPdf* palavra(const std::vector<PalavraPdf>& ps, const QString& t) {
    for (const auto& p : ps)
        if (p.texto == t) return &p;
    return nullptr;
}

double pt(double mm) { return mm * 72.0 / 25.4; }

} // namespace

TEST(RelatorioNoPapel, OTituloSaiAcimaDoCabecalhoDePaginaNaPrimeiraPaginaEOCabecalhoRepeteNasOutras) {
    // After the margins and the 5 mm header, 133 mm are left, or 26 rows a page, and fewer on the
    // first because of the title. The 80 rows are therefore sure to reach a second page.
    Linhas l(80);
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":210,"altura":148,"margens":[5,5,5,5]},"bandas":[
        {"tipo":"cabecalhoPagina","altura":5,"objetos":[{"texto":"LEGENDA"}]},
        {"tipo":"titulo","altura":8,"objetos":[{"texto":"TITULAR","fonte":{"tamanho":14}}]},
        {"tipo":"mestre","conjunto":"Linhas","altura":5,"objetos":[{"texto":"linha [codigo]"}]}]})");
    r.registrarConjunto("Linhas", &l.ds);
    const auto ps = palavrasDoPdf(r.gerarPdf());
    std::vector<const PalavraPdf*> legendas, titulos;
    for (const auto& p : ps) {
        if (p.texto == u"LEGENDA") legendas.push_back(&p);
        if (p.texto == u"TITULAR") titulos.push_back(&p);
    }
    ASSERT_EQ(titulos.size(), 1u);
    ASSERT_GE(legendas.size(), 2u);
    // first page: the title on top, the captions under it, the rows under them
    EXPECT_LT(titulos[0]->y1, legendas[0]->y0);
    const PalavraPdf* primeira = palavra(ps, QStringLiteral("linha"));
    ASSERT_TRUE(primeira);
    EXPECT_LT(legendas[0]->y1, primeira->y0 + 0.01);
    // later pages open with the captions at the top margin
    EXPECT_NEAR(legendas[1]->y0, legendas[0]->y0 - pt(8), 1.5);
}

TEST(RelatorioNoPapel, RetornoDeCarroSozinhoQuebraALinha) {
    for (const char* sep : {"\r", "\r\n", "\n"}) {
        Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80},"bandas":[
            {"tipo":"faixa","altura":4,"objetos":[{"texto":"[cliente]"}]},
            {"tipo":"faixa","altura":4,"objetos":[{"texto":"FIM"}]}]})");
        const QStringList campos{"Ana Paula", "Rua Flores", "123", "Centro", "99999-0000"};
        r.definirVariavel("cliente", campos.join(QString::fromLatin1(sep)));
        const auto ps = palavrasDoPdf(r.gerarPdf());
        // Starts above the page so that the first field passes; from then on each field must be at
        // least a point lower than the one before.
        double acima = -1;
        for (const QString& c : campos) {
            // pdftotext lists single words, so a field such as "Ana Paula" is looked up by its
            // first word.
            const PalavraPdf* p = palavra(ps, c.section(u' ', 0, 0));
            ASSERT_TRUE(p) << c.toStdString();
            EXPECT_GT(p->y0, acima + 1) << c.toStdString() << " na mesma linha do anterior (" << sep[0] << ")";
            EXPECT_LT(p->x0, pt(2) + 2) << c.toStdString() << " não começa a linha";
            acima = p->y0;
        }
        // the band grew: what follows is under the last field
        EXPECT_GT(palavra(ps, QStringLiteral("FIM"))->y0, acima + 1);
    }
}

TEST(RelatorioNoPapel, LinhaQueNaoCresceMostraSoLinhasInteirasDentroDaCaixa) {
    // a 4 mm fixed row 24 mm wide: one line of 8 pt fits, the name does not
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","altura":4,"objetos":[
            {"nome":"nome","largura":24,"altura":4,"esticar":false,"texto":"[nome]"},
            {"x":26,"largura":20,"altura":4,"esticar":false,"texto":"R$ 12,00"}]},
        {"tipo":"faixa","altura":4,"objetos":[{"texto":"SEGUINTE"}]}]})");
    r.definirVariavel("nome", "Maria Aparecida dos Santos");
    const QByteArray pdf = r.gerarPdf();
    const auto ps = palavrasDoPdf(pdf);
    const PalavraPdf* maria = palavra(ps, QStringLiteral("Maria"));
    ASSERT_TRUE(maria);
    // The bottom and right edges of the name's box, in points: the 2 mm margin plus the row's 4 mm
    // of height and the box's 24 mm of width.
    const double base = pt(2 + 4), direita = pt(2 + 24);
    for (const auto& p : ps) {
        if (p.texto == u"SEGUINTE") { EXPECT_GE(p.y0, base - 0.5); continue; }
        if (p.x0 >= direita) continue; // the value column
        // every word of the name on the row's one line, inside its box
        EXPECT_NEAR(p.y0, maria->y0, 0.5) << p.texto.toStdString();
        EXPECT_LE(p.y1, base + 0.5) << p.texto.toStdString();
        EXPECT_LE(p.x1, direita + 0.5) << p.texto.toStdString();
    }
    // cut at the edge, not at the first blank, and marked as cut
    bool cortada = false;
    // The word must be cut partway and end in an ellipsis (U+2026). Dropping "Aparecida" whole
    // would leave room unused.
    for (const auto& p : ps)
        cortada = cortada || (p.texto.startsWith(QStringLiteral("Apare")) && p.texto.endsWith(QChar(0x2026)));
    EXPECT_TRUE(cortada);
    EXPECT_TRUE(textoDoPdf(pdf).contains(QStringLiteral("R$ 12,00")));

    // two lines fit in a row of 8 mm
    Relatorio dois = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","altura":8,"objetos":[{"largura":24,"altura":8,"esticar":false,"texto":"[nome]"}]}]})");
    dois.definirVariavel("nome", "FILÉ À PARMEGIANA COM FRITAS E ARROZ");
    const auto ps2 = palavrasDoPdf(dois.gerarPdf());
    ASSERT_TRUE(palavra(ps2, QStringLiteral("FILÉ")));
    std::set<int> linhas;
    for (const auto& p : ps2) {
        EXPECT_LE(p.y1, pt(2 + 8) + 0.5) << p.texto.toStdString();
        EXPECT_LE(p.x1, pt(2 + 24) + 0.5) << p.texto.toStdString();
        // The rounded tops of the words stand for lines: words on one line share a value, so the
        // size of the set is the number of lines printed.
        linhas.insert(qRound(p.y0));
    }
    EXPECT_EQ(linhas.size(), 2u);
}

TEST(RelatorioNoPapel, PalavraMaisLargaQueACaixaQuebraNaBordaSemPerderTexto) {
    const QString url = QStringLiteral("www.homologacao.nfce.fazenda.sp.gov.br/nfce/consulta");
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","altura":4,"objetos":[{"x":10,"largura":40,"texto":"Consulte em [url]"}]}]})");
    r.definirVariavel("url", url);
    const auto ps = palavrasDoPdf(r.gerarPdf());
    QString junto;
    for (const auto& p : ps) {
        EXPECT_LE(p.x1, pt(2 + 10 + 40) + 0.5) << p.texto.toStdString();
        EXPECT_GE(p.x0, pt(2 + 10) - 0.5) << p.texto.toStdString();
        // pdftotext gives the pieces of the broken address as separate words. Joined without
        // blanks they must give back the full text, which shows that no character was lost or
        // added at the breaks.
        junto += p.texto;
    }
    EXPECT_EQ(junto, QStringLiteral("Consulteem") + url);
}

TEST(RelatorioNoPapel, BooleanosSaemSimENao) {
    dados::ConjuntoDados ds;
    ds.AdicionarCampo("nome", dados::TipoCampo::Texto, 20);
    ds.AdicionarCampo("ativo", dados::TipoCampo::Booleano);
    ds.Open();
    ds.AppendRecord({"Ana", true});
    ds.AppendRecord({"Bia", false});
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80},"bandas":[
        {"tipo":"mestre","conjunto":"Pessoas","altura":4,"objetos":[
            {"largura":30,"texto":"[nome]"},{"x":30,"texto":"[ativo] [IIF(ativo, 'ligado', 'desligado')]"}]}]})");
    r.registrarConjunto("Pessoas", &ds);
    const QString t = textoDoPdf(r.gerarPdf());
    // The two columns are separate objects, and -layout fills the gap between them with a varying
    // number of blanks, hence the \s+.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Ana\\s+Sim ligado")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Bia\\s+Não desligado")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("True")));
}

namespace {

// The one element holding `texto` on a prepared report.
const ElementoPronto* elemento(const RelatorioPronto& p, const QString& texto) {
    // The comparison uses the element's full text, not its lines, so it finds elements whose lines
    // were wrapped or cut. The pointer belongs to the prepared report, which must outlive it.
    for (const auto& pg : p.paginas)
        for (const auto& e : pg.elementos)
            if (e.texto == texto) return &e;
    return nullptr;
}

} // namespace

TEST(RelatorioNoPapel, NumeroNaoQuebraEntreLinhasEncolheAteCaberOuFicaInteiro) {
    struct Caso {
        const char* texto;
        // The box width in millimetres. "0,452" takes about 4 × 1.8 + 0.9 = 8.1 mm at 8 points, so
        // a 7 mm box needs about 86% of the size. "1.234.567,89" takes about 18.9 mm even without
        // bold, and 12 mm would need 63%, below the 70% floor.
        double largura;
        bool negrito, quebra, encolhe;
    };
    // 8 pt DejaVu Sans: a digit is about 1,8 mm, a separator 0,9 mm
    const Caso casos[] = {
        {"0,452", 7, false, true, true},               // a weight in a quantity column
        {"100,00", 9, false, true, true},              // a share in a narrow box
        {"148.960,00", 14, false, true, true},         // a month's sales
        {"1.234,56", 10, true, true, true},            // a bold total
        {"01/03/2026 14:30", 20, false, true, true},   // a date with its time
        {"R$ 12.345,67", 16, false, true, true},       // money with its sign
        {"Fechamento : 04/03/2026 10:00", 34, false, false, true}, // a one-line box
        {"1.234.567,89", 12, true, true, false},       // past the floor: whole on its line
        {"12,50", 20, false, true, false},             // fits: untouched
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The width fills %1 first, then the two-argument call fills %2 and %3 together with the
        // wrap and bold flags.
        Relatorio r = Relatorio::deJson(QStringLiteral(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
            {"tipo":"faixa","altura":4,"objetos":[{"x":20,"largura":%1,"texto":"[v]","quebra":%2,
               "alinhamento":"direita","fonte":{"negrito":%3}}]},
            {"tipo":"faixa","altura":4,"objetos":[{"texto":"FIM"}]}]})")
                                            .arg(c.largura)
                                            .arg(c.quebra ? "true" : "false", c.negrito ? "true" : "false")
                                            .toUtf8());
        r.definirVariavel("v", QString::fromUtf8(c.texto));
        QImage m = medidor300();
        const RelatorioPronto p = r.preparar(m);
        const ElementoPronto* e = elemento(p, QString::fromUtf8(c.texto));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->linhas, QStringList{QString::fromUtf8(c.texto)});
        if (c.encolhe) {
            EXPECT_LT(e->fonte.tamanho, 8);
            // The floor is 70% of the template's size: 5.6 points for the default 8.
            EXPECT_GE(e->fonte.tamanho, 8 * 0.7 - 0.01);
            // as large as fits: a quarter point more would not
            QFont maior(e->fonte.familia);
            maior.setBold(c.negrito);
            maior.setPointSizeF(e->fonte.tamanho + 0.25);
            // Measured on the same image the layout used, so both sides are in its pixels: a 7 mm
            // box is 7 × 11.811 ≈ 82.7 pixels wide.
            EXPECT_GT(QFontMetricsF(maior, &m).horizontalAdvance(QString::fromUtf8(c.texto)), c.largura * 11811 / 1000.0);
        } else {
            EXPECT_GE(e->fonte.tamanho, 8 * 0.7 - 0.01);
        }
        const QString t = textoDoPdf(r.gerarPdf());
        // gerarPdf lays the report out again for its own device. A figure broken there would have
        // a line break inside it and would not be found.
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.texto))) << t.toStdString();
    }
}

TEST(RelatorioNoPapel, PalavrasAindaQuebramNosBrancosSemEncolherEONumeroVaiInteiroParaALinhaSeguinte) {
    Relatorio r = Relatorio::deJson(R"({"papel":{"largura":80,"margens":[2,2,2,2]},"bandas":[
        {"tipo":"faixa","altura":4,"objetos":[{"largura":24,"texto":"[nome]"}]},
        {"tipo":"faixa","altura":4,"objetos":[{"largura":24,"texto":"[total]"}]},
        {"tipo":"faixa","altura":4,"objetos":[{"largura":24,"altura":4,"esticar":false,"texto":"[fixo]"}]},
        {"tipo":"faixa","altura":4,"objetos":[{"largura":24,"quebra":false,"texto":"[linha]"}]}]})");
    r.definirVariavel("nome", "Maria Aparecida dos Santos");
    r.definirVariavel("total", "Total do pedido: 1.234.567,89");
    r.definirVariavel("fixo", "Pago 1.234.567,89");
    r.definirVariavel("linha", "Maria Aparecida dos Santos 2");
    QImage m = medidor300();
    const RelatorioPronto p = r.preparar(m);
    const ElementoPronto* nome = elemento(p, QStringLiteral("Maria Aparecida dos Santos"));
    ASSERT_TRUE(nome);
    EXPECT_EQ(nome->fonte.tamanho, 8);
    EXPECT_GT(nome->linhas.size(), 1);
    EXPECT_EQ(nome->linhas.join(u' '), nome->texto) << "broken at its blanks only";
    // the figure fits its box alone: the text wraps before it, nothing shrinks
    const ElementoPronto* total = elemento(p, QStringLiteral("Total do pedido: 1.234.567,89"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->fonte.tamanho, 8);
    // The figure needs about 9 × 1.8 + 3 × 0.9 = 18.9 mm and fits the 24 mm box when it has a line
    // to itself.
    EXPECT_EQ(total->linhas.last(), QStringLiteral("1.234.567,89"));
    // a fixed row that cannot hold the figure beside its label cuts before it,
    // never inside it
    const ElementoPronto* fixo = elemento(p, QStringLiteral("Pago 1.234.567,89"));
    ASSERT_TRUE(fixo);
    EXPECT_EQ(fixo->linhas, QStringList{QString::fromUtf8("Pago…")});
    // a one-line box whose edge falls in the words keeps its size: the
    // figure past the edge is left out whole
    const ElementoPronto* linha = elemento(p, QStringLiteral("Maria Aparecida dos Santos 2"));
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->fonte.tamanho, 8);
    // With wrapping off there is one line whatever the length; the rest of the text is cut and
    // marked with the ellipsis.
    ASSERT_EQ(linha->linhas.size(), 1);
    EXPECT_TRUE(linha->linhas[0].startsWith(QStringLiteral("Maria Apareci"))) << linha->linhas[0].toStdString();
    EXPECT_TRUE(linha->linhas[0].endsWith(QChar(0x2026))) << linha->linhas[0].toStdString();
}
