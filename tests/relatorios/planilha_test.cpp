/*
 * Checks the ABC curve both as an xlsx workbook and as a printed report. The workbook is unpacked
 * with the external unzip program and its XML parts are read into cells with resolved styles, so
 * the checks rest on the file itself and not on the code that wrote it. One test feeds made-up
 * rows to the exporter with no database. The fixture's tests seed three sold products and go
 * through TDMRelatorioRest, once to the printed layout and once through the save dialog hook,
 * which the test replaces.
 */
#include "relatorios/dm_relatorio_rest.h"
#include "relatorios/planilha_abc.h"
#include "plataforma/bd/conexao.h"
#include "relatorio_pronto.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Runs unzip -p, which writes the named member to standard output, so unzip must be on the PATH. A
// failed start or a run past 30 seconds fails the test but still returns, and empty bytes make the
// XML loops below end after one read.
QByteArray Membro(const QString& xlsx, const QString& membro) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, membro});
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.readAllStandardOutput();
}

// The workbook as a user's spreadsheet shows it: cell values, formulas,
// each cell's style resolved, column widths.
struct Planilha {
    // Serves twice: as a partial entry for one font or one fill while styles.xml is read, then as
    // the merged style of a cell format.
    struct Estilo {
        QString fonte;
        double tamanho = 0;
        bool negrito = false;
        QString fundo, alinhamento, formato;
    };
    struct Celula {
        QString valor, formula;
        Estilo estilo;
    };
    QMap<QString, Celula> celulas;
    QMap<int, double> larguras;   // 1-based column
    QStringList abas;

    // The parts are read in dependency order: the sheet's cells refer to shared strings and cell
    // formats by index, so both lists must be full before the sheet is read.
    explicit Planilha(const QString& arquivo) {
        QStringList textos;
        // The position in textos is the index that cells store. That holds while each shared
        // string is plain, with a single t element; a rich text string with two runs would shift
        // the entries after it.
        for (QXmlStreamReader x(Membro(arquivo, QStringLiteral("xl/sharedStrings.xml"))); !x.atEnd();)
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
                textos << x.readElementText();
        for (QXmlStreamReader x(Membro(arquivo, QStringLiteral("xl/workbook.xml"))); !x.atEnd();)
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
                abas << x.attributes().value(QLatin1String("name")).toString();
        // Styles: fonts, fills, number formats, then the cell formats.
        QList<Estilo> fontes, fills, xfs;
        // Filled from the numFmt entries, so a built-in format id that styles.xml does not declare
        // resolves to an empty string.
        QMap<int, QString> formatos;
        QString secao;
        for (QXmlStreamReader x(Membro(arquivo, QStringLiteral("xl/styles.xml"))); !x.atEnd();) {
            const auto t = x.readNext();
            if (t != QXmlStreamReader::StartElement)
                continue;
            const auto n = x.name().toString();
            const auto a = x.attributes();
            // The same element names occur in several tables, so secao remembers which one is
            // open. An xf under cellStyleXfs must not be counted, because a cell's style number
            // indexes the cellXfs list.
            if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("cellXfs") ||
                n == QLatin1String("cellStyleXfs"))
                secao = n;
            else if (n == QLatin1String("numFmt"))
                formatos[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
            else if (secao == QLatin1String("fonts") && n == QLatin1String("font"))
                fontes << Estilo{};
            else if (secao == QLatin1String("fonts") && n == QLatin1String("b"))
                fontes.last().negrito = true;
            else if (secao == QLatin1String("fonts") && n == QLatin1String("sz"))
                fontes.last().tamanho = a.value(QLatin1String("val")).toDouble();
            else if (secao == QLatin1String("fonts") && n == QLatin1String("name"))
                fontes.last().fonte = a.value(QLatin1String("val")).toString();
            else if (secao == QLatin1String("fills") && n == QLatin1String("fill"))
                fills << Estilo{};
            else if (secao == QLatin1String("fills") && n == QLatin1String("fgColor"))
                fills.last().fundo = a.value(QLatin1String("rgb")).toString();
            else if (secao == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
                // A cell format holds indexes into the fonts and fills, which come earlier in the
                // file and are complete by now. An index out of range gives a default Estilo.
                // Alignment is a child of xf, so it goes to the last one added.
                Estilo e = fontes.value(a.value(QLatin1String("fontId")).toInt());
                e.fundo = fills.value(a.value(QLatin1String("fillId")).toInt()).fundo;
                e.formato = formatos.value(a.value(QLatin1String("numFmtId")).toInt());
                xfs << e;
            } else if (secao == QLatin1String("cellXfs") && n == QLatin1String("alignment"))
                xfs.last().alinhamento = a.value(QLatin1String("horizontal")).toString();
        }
        // A cell's value and formula arrive as child elements after the c element itself, so its
        // reference and type are kept here until the next c.
        QString ref, tipo;
        for (QXmlStreamReader x(Membro(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"))); !x.atEnd();) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("col")) {
                // One col element can cover a run of columns: min 3 and max 4 give columns 3 and 4
                // the same width.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    larguras[c] = a.value(QLatin1String("width")).toDouble();
            } else if (x.name() == QLatin1String("c")) {
                ref = a.value(QLatin1String("r")).toString();
                tipo = a.value(QLatin1String("t")).toString();
                // This creates the entry even for a cell with a style and no value, so the tests
                // can check blank styled cells and use contains() for absence. Without an s
                // attribute the first cell format applies.
                celulas[ref].estilo = xfs.value(a.value(QLatin1String("s")).toInt());
            } else if (x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                // With type s the text is an index into the shared strings, so a v of 0 means
                // textos[0]; otherwise it is the value itself, such as 21. A formula cell carries
                // its cached result here.
                celulas[ref].valor = tipo == QLatin1String("s") ? textos.value(v.toInt()) : v;
            } else if (x.name() == QLatin1String("f")) {
                celulas[ref].formula = x.readElementText();
            }
        }
    }
    // An absent cell reads as an empty string, the same as a blank one.
    QString valor(const QString& ref) const { return celulas.value(ref).valor; }
};

// Row i + 1 has quantity i + 1, value 10.5 times that and accumulated share 10 times that. Three
// rows give values 10.5, 21 and 31.5 with classes A, A and C; zero gives an empty list.
std::vector<TLinhaCurvaABC> Linhas(int n) {
    std::vector<TLinhaCurvaABC> l;
    for (int i = 0; i < n; ++i)
        l.push_back({i + 1, 1, QStringLiteral("PRODUTO %1").arg(i + 1), double(i + 1), 10.5 * (i + 1), 0, 0,
                     double(i + 1) * 10, i < 2 ? QStringLiteral("A") : QStringLiteral("C")});
    return l;
}

// Captions, the heading style over A1:J1, labels and sums below the rows,
// formats in the file's notation and the widths the sheet ends with.
TEST(PlanilhaCurvaABC, CelulasFormatosELarguras) {
    QTemporaryDir pasta;
    // The empty run shows that captions, labels and sums are written even with no product rows.
    for (int n : {0, 3}) {
        const QString arquivo = pasta.filePath(QStringLiteral("curva%1.xlsx").arg(n));
        ExportarPlanilhaCurvaABC(arquivo, Linhas(n));
        const Planilha p(arquivo);
        EXPECT_EQ(p.abas, QStringList{QStringLiteral("Exportacao")});
        const char* const titulos[] = {"Cód. Produto", "Descricao", "Qtd.", "Valor", "%", "% Acunulado",
                                       "Classificação"};
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(p.valor(QString(QChar('A' + c)) + QStringLiteral("1")), U(titulos[c])) << c;
        // H1 and J1 lie past the last caption but carry the heading style too, and K1 must not
        // exist, which fixes where the styled band stops.
        for (const char* ref : {"A1", "G1", "H1", "J1"}) {
            const auto e = p.celulas.value(U(ref)).estilo;
            EXPECT_EQ(e.fonte, QStringLiteral("Arial")) << ref;
            EXPECT_EQ(e.tamanho, 10) << ref;
            EXPECT_TRUE(e.negrito) << ref;
            EXPECT_EQ(e.fundo, QStringLiteral("FF9BDDDD")) << ref;
            EXPECT_EQ(e.alinhamento, QStringLiteral("center")) << ref;
        }
        EXPECT_FALSE(p.celulas.contains(QStringLiteral("K1")));
        // With three products the rows are 2 to 4, the labels go on row 7 and the sums on row 8 as
        // SUM(C2:C7). With none, the labels are on row 4 and the sums on row 5 as SUM(C2:C4). The
        // labels sit in E and F, outside the summed columns C and D.
        const int s = n + 4;   // labels; sums one below, over rows 2..s
        EXPECT_EQ(p.valor(QStringLiteral("E%1").arg(s)), QStringLiteral("Soma Total Qtd."));
        EXPECT_EQ(p.valor(QStringLiteral("F%1").arg(s)), QStringLiteral("Soma Total Valor"));
        for (const char* col : {"A", "E", "H"})
            EXPECT_TRUE(p.celulas.value(QStringLiteral("%1%2").arg(U(col)).arg(s)).estilo.negrito) << col;
        const auto qtd = p.celulas.value(QStringLiteral("E%1").arg(s + 1));
        const auto valor = p.celulas.value(QStringLiteral("F%1").arg(s + 1));
        EXPECT_EQ(qtd.formula, QStringLiteral("SUM(C2:C%1)").arg(s));
        EXPECT_EQ(valor.formula, QStringLiteral("SUM(D2:D%1)").arg(s));
        EXPECT_EQ(qtd.estilo.formato, U(FormatoNumeroPlanilha));
        EXPECT_EQ(valor.estilo.formato, U(FormatoMoedaPlanilha));
        EXPECT_FALSE(qtd.estilo.negrito);
        // Widths: A 15, B ends 10 (set last), C 15, D 15, E 18, F 15, G 15.
        const double larguras[] = {15, 10, 15, 15, 18, 15, 15};
        // The tolerance accepts a stored width up to 0.75 away from the nominal one, so 15.7
        // passes for 15 and 16 does not.
        for (int c = 0; c < 7; ++c)
            EXPECT_NEAR(p.larguras.value(c + 1), larguras[c], 0.75) << c;
        // Product i sits on sheet row i + 1: D3 is the second product's 10.5 * 2 = 21. The sums on
        // row 8 are 1 + 2 + 3 = 6 and 10.5 + 21 + 31.5 = 63; nothing recalculates here, so the
        // exporter must store the results itself.
        if (n == 3) {
            EXPECT_EQ(p.valor(QStringLiteral("A2")), QStringLiteral("1"));
            EXPECT_EQ(p.valor(QStringLiteral("B4")), QStringLiteral("PRODUTO 3"));
            EXPECT_EQ(p.valor(QStringLiteral("D3")), QStringLiteral("21"));
            EXPECT_EQ(p.celulas.value(QStringLiteral("D3")).estilo.formato, U(FormatoMoedaPlanilha));
            EXPECT_EQ(p.valor(QStringLiteral("F4")), QStringLiteral("30"));
            EXPECT_EQ(p.valor(QStringLiteral("G4")), QStringLiteral("C"));
            EXPECT_EQ(p.valor(QStringLiteral("E8")), QStringLiteral("6"));   // cached sums
            EXPECT_EQ(p.valor(QStringLiteral("F8")), QStringLiteral("63"));
        }
    }
}

class ExportacaoCurvaABC : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '1')"));
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao, codgrupo) values "
                                       "(1, 'PIZZA', 1), (2, 'SUCO', 1), (3, 'VINHO', 2)"));
        conn().executar(QStringLiteral("insert into pedido (codpedido, fechado, cancelado, datahorafechamento, "
                                       "valortotalgeral) values (1, true, false, '2026-03-02 20:00', 100)"));
        // Values 50, 30 and 20 rank the products PIZZA, SUCO, VINHO, while quantities 1, 5 and 2
        // rank them SUCO, VINHO, PIZZA, so a mix-up of the two orders shows.
        conn().executar(QStringLiteral(
            "insert into produtopedido (codpedido, codproduto, quantidade, valortotal, situacao, sequenciaacrescimo, "
            "rodizio) values (1, 1, 1, 50, 'Válido', 0, false), (1, 2, 5, 30, 'Válido', 0, false), "
            "(1, 3, 2, 20, 'Válido', 0, false)"));
    }
    QTemporaryDir pasta;
};

// The printed curve: shares accumulated, classes, totals.
TEST_F(ExportacaoCurvaABC, ModeloImpresso) {
    TDMRelatorioRest dm(conn());
    // The laid-out pages point into the template: it must outlive them.
    const auto r = dm.MontarCurvaABC(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), false, QStringLiteral("Valor"), 0);
    const auto pronto = impresso::Preparar(r);
    impresso::Retratar(pronto, QStringLiteral("Curva_ABC"));
    impresso::Papel(r, QStringLiteral("Curva_ABC"));
    EXPECT_EQ(impresso::Cortados(pronto), QStringList());
    const QStringList textos = impresso::Textos(pronto);
    // Shares of 50, 30 and 20 accumulate to 50, 80 and 100, which puts one product in each of the
    // classes A, B and C.
    for (const char* t : {"Relatório de Vendas - Curva ABC", "Por Valores", "PIZZA", "50,000", "80", "100", "A", "B",
                          "C", "Valor Total:", "QTD Total:"})
        EXPECT_TRUE(textos.contains(U(t))) << t << textos.join(QLatin1Char('|')).toStdString();
}

// Every group is exported, by quantity when asked; the save dialog's path
// is used, a cancel writes nothing and an unwritable path keeps the file.
TEST_F(ExportacaoCurvaABC, TodosOsGruposNoCaminhoEscolhido) {
    TDMRelatorioRest dm(conn());
    QStringList pedidos;
    QString resposta = pasta.filePath(QStringLiteral("abc.xlsx"));
    // The hook captures resposta by reference, so changing that variable later changes the
    // dialog's answer, and pedidos records each request.
    dm.EscolherArquivo = [&](const QString& titulo, const QString& filtro, const QString& extensao) {
        pedidos << titulo + QLatin1Char('|') + filtro + QLatin1Char('|') + extensao;
        return resposta;
    };
    EXPECT_EQ(dm.ExportarCurvaABC(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), false,
                                  QStringLiteral("Quantidade")),
              resposta);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("Salvar Arquivo|Excel files (*.xlsx)|xlsx")});
    Planilha p(resposta);
    EXPECT_EQ((QStringList{p.valor(QStringLiteral("B2")), p.valor(QStringLiteral("B3")), p.valor(QStringLiteral("B4"))}),
              (QStringList{QStringLiteral("SUCO"), QStringLiteral("VINHO"), QStringLiteral("PIZZA")}));
    // SUCO sold 30 of 100, hence 30 in E2. Quantities 5 and 2 of 8 accumulate to 7 / 8 = 87.5 on
    // the second row, which falls in class B.
    EXPECT_EQ(p.valor(QStringLiteral("E2")), QStringLiteral("30"));   // "%" stays the value share
    EXPECT_EQ(p.valor(QStringLiteral("F3")), QStringLiteral("87.5"));   // quantity shares accumulated
    EXPECT_EQ(p.valor(QStringLiteral("G3")), QStringLiteral("B"));

    // An empty answer stands for a cancelled dialog: the export returns an empty path, and
    // abc.xlsx from the first export stays the one file in the folder.
    resposta.clear();
    EXPECT_EQ(dm.ExportarCurvaABC(U("01/03/2026"), U("31/03/2026"), false, QStringLiteral("Valor")), QString());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("abc.xlsx")});

    // A bad period never asks for a file.
    pedidos.clear();
    // The text is a date mask left blank. The list was cleared just before so that requests from
    // the earlier exports do not count.
    EXPECT_THROW(dm.ExportarCurvaABC(U("  /  /       "), U("31/03/2026"), false, QStringLiteral("Valor")),
                 ErroRelatorioRest);
    EXPECT_TRUE(pedidos.isEmpty());

    // A path that cannot be written (its folder is a file): a message, and
    // the file in the way untouched.
    QFile noCaminho(pasta.filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(noCaminho.open(QIODevice::WriteOnly));
    noCaminho.write("anotacoes");
    noCaminho.close();
    // A regular file used as a folder makes the path fail whatever the user's rights, which a
    // read-only folder would not do for an administrator.
    resposta = noCaminho.fileName() + QStringLiteral("/abc.xlsx");
    try {
        dm.ExportarCurvaABC(U("01/03/2026"), U("31/03/2026"), false, QStringLiteral("Valor"));
        // Reached when no exception came, so a silent success fails the test too.
        ADD_FAILURE() << "salvou num caminho impossivel";
    } catch (const ErroRelatorioRest& e) {
        EXPECT_EQ(e.mensagem(), U("Não foi possível salvar o arquivo %1.").arg(resposta));
    }
    ASSERT_TRUE(noCaminho.open(QIODevice::ReadOnly));
    EXPECT_EQ(noCaminho.readAll(), QByteArray("anotacoes"));
}

} // namespace
} // namespace mesalto::relatorios
