// The spreadsheet reader on workbooks written here the way spreadsheet
// programs write them (shared strings, styles, inline strings, deflated parts).

#include "orm/erros.h"
#include "orm/planilha.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// A minimal ZIP writer: deflated entries (stored when `armazenar`).
QByteArray montarZip(const std::vector<std::pair<QString, QByteArray>>& entradas, bool armazenar = false) {
    // Two buffers grow side by side: zip takes the local records with their data, central takes
    // the directory. The directory goes last because its offset and size are known only once every
    // entry has been written.
    QByteArray zip, central;
    // ZIP numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12. u32
    // builds on this by writing its low half before its high half.
    auto u16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); };
    for (const auto& [nome, dados] : entradas) {
        // The checksum covers the original bytes, not the deflated ones, so it is the same for
        // both storage modes.
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(dados.constData()), uInt(dados.size()));
        QByteArray comp;
        if (armazenar) {
            comp = dados;
        } else {
            // Room for the worst case, so that the single deflate call below can finish the whole
            // entry without an output loop.
            comp.resize(qsizetype(compressBound(uLong(dados.size())) + 16));
            z_stream z{};
            // Negative window bits produce a raw deflate stream. ZIP entries hold no zlib header
            // or trailer, so the default wrapper would make the entry unreadable.
            deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
            z.avail_in = uInt(dados.size());
            z.next_out = reinterpret_cast<Bytef*>(comp.data());
            z.avail_out = uInt(comp.size());
            deflate(&z, Z_FINISH);
            // Cuts the buffer to the bytes really produced; the spare room would otherwise be
            // written as entry data and counted in the compressed size.
            comp.resize(qsizetype(z.total_out));
            deflateEnd(&z);
        }
        const QByteArray n = nome.toUtf8();
        // Taken before the header is appended, since the directory must point at the first byte of
        // this local record.
        const quint32 local = quint32(zip.size());
        u32(zip, 0x04034b50); u16(zip, 20); u16(zip, 0); u16(zip, armazenar ? 0 : 8); u16(zip, 0); u16(zip, 0);
        // The compressed size comes before the original size. For a stored entry the two are
        // equal.
        u32(zip, crc); u32(zip, quint32(comp.size())); u32(zip, quint32(dados.size()));
        u16(zip, quint16(n.size())); u16(zip, 0);
        zip += n;
        zip += comp;
        // The directory entry repeats method, checksum and sizes of the local header; the two must
        // agree. It ends with the offset saved in local.
        u32(central, 0x02014b50); u16(central, 20); u16(central, 20); u16(central, 0);
        u16(central, armazenar ? 0 : 8); u16(central, 0); u16(central, 0);
        u32(central, crc); u32(central, quint32(comp.size())); u32(central, quint32(dados.size()));
        u16(central, quint16(n.size())); u16(central, 0); u16(central, 0); u16(central, 0); u16(central, 0);
        u32(central, 0); u32(central, local);
        central += n;
    }
    // Must be read before central is appended, or the end record would point past the directory.
    const quint32 inicio = quint32(zip.size());
    zip += central;
    u32(zip, 0x06054b50); u16(zip, 0); u16(zip, 0);
    u16(zip, quint16(entradas.size())); u16(zip, quint16(entradas.size()));
    u32(zip, quint32(central.size())); u32(zip, inicio); u16(zip, 0);
    return zip;
}

// Workbook whose first sheet (named second in the archive on purpose) has:
// row 1 headings " codigo ", "Codigo", "Preco", "Data", "Ativo", "Nome"; two data rows.
QByteArray pastaDeTrabalho(bool armazenar = false) {
    // Sheet order comes from this list, not from file names: "Produtos" is first and its rId7
    // leads to sheet2.xml. A reader that simply opened sheet1.xml would get the sheet holding
    // "errada".
    const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr/><sheets><sheet name="Produtos" sheetId="1" r:id="rId7"/><sheet name="Outra" sheetId="2" r:id="rId1"/></sheets></workbook>)";
    // The two targets use different forms: rId1 is relative to the xl folder, rId7 starts at the
    // root of the package. Resolving the second as relative would give a path that is not in the
    // archive.
    const QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="worksheet" Target="/xl/worksheets/sheet2.xml"/></Relationships>)";
    // Cells refer to these strings by position from 0. Entry 3 is split into formatted runs that
    // must be joined, "Da" + "ta", while the phonetic text "x" must stay out of the heading.
    const QByteArray shared = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="6" uniqueCount="6">
<si><t xml:space="preserve"> codigo </t></si><si><t>Codigo</t></si><si><t>Preco</t></si>
<si><r><t>Da</t></r><r><rPr><b/></rPr><t>ta</t></r><rPh><t>x</t></rPh></si><si><t>Ativo</t></si><si><t>Yes</t></si></sst>)";
    // A cell's s attribute is an index into cellXfs, not a format id: s="1" gives format 14 and
    // s="2" gives 164, both read as dates, while s="3" gives format 4 and stays a number.
    const QByteArray styles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="4"/></cellXfs></styleSheet>)";
    // Row 3 and cell B4 are left out, as empty ones may be, so positions must come from the r
    // attributes and not from counting elements. F2 carries a formula whose saved result, not its
    // text, is the value.
    const QByteArray folha = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>
<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c><c r="F1" t="inlineStr"><is><t>Nome</t></is></c></row>
<row r="2"><c r="A2"><v>7</v></c><c r="B2"><v>8</v></c><c r="C2" s="3"><v>12.5</v></c>
<c r="D2" s="1"><v>45356</v></c><c r="E2" t="s"><v>5</v></c><c r="F2" t="str"><f>A1</f><v>Café, "bom"</v></c></row>
<row r="4"><c r="A4"><v>9</v></c><c r="C4" t="b"><v>1</v></c><c r="D4" s="2"><v>45356.5</v></c>
<c r="E4"><v>2</v></c><c r="F4" t="s"><v>4</v></c></row>
</sheetData></worksheet>)";
    const QByteArray outra = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>errada</t></is></c></row></sheetData></worksheet>)";
    return montarZip({{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
                      {QStringLiteral("xl/workbook.xml"), workbook},
                      {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                      {QStringLiteral("xl/sharedStrings.xml"), shared},
                      {QStringLiteral("xl/styles.xml"), styles},
                      {QStringLiteral("xl/worksheets/sheet1.xml"), outra},
                      {QStringLiteral("xl/worksheets/sheet2.xml"), folha}},
                     armazenar);
}

// Returns the full path. The file is flushed and closed when f goes out of scope, before the
// caller can open it, and pasta must outlive the use of that path.
QString gravar(const teste::PastaTemporaria& pasta, const QString& nome, const QByteArray& dados) {
    QFile f(pasta.arquivo(nome));
    f.open(QIODevice::WriteOnly);
    f.write(dados);
    return f.fileName();
}

TEST(TqvExcelReader, lePrimeiraFolhaComCabecalhoTiposEConversoes) {
    teste::PastaTemporaria pasta;
    // Deflated and stored archives go through the same checks, so both ways of unpacking an entry
    // must give equal results.
    for (bool armazenar : {false, true}) {
        TqvExcelReader r(gravar(pasta, QStringLiteral("p.xlsx"), pastaDeTrabalho(armazenar)));
        // The heading row counts, and so does row 3, which has no element in the sheet: the last
        // row number, 4, sets the total.
        EXPECT_EQ(r.RowCount(), 4);
        EXPECT_EQ(r.ColCount(), 6);
        // Headings are trimmed and upper-cased, and the repeated one is kept, so that list
        // positions still match the columns.
        EXPECT_EQ(r.Cabecalho(), (QStringList{"CODIGO", "CODIGO", "PRECO", "DATA", "ATIVO", "NOME"}));
        ASSERT_FALSE(r.Eof());
        // Repeated headings: the first wins, whatever the case and blanks asked.
        for (const QString& n : {QStringLiteral("CODIGO"), QStringLiteral("codigo "), QStringLiteral(" Codigo")})
            EXPECT_EQ(r.FieldByName(n)->AsInteger(), 7);
        TqvExcelField* preco = r.FieldByName(QStringLiteral("preco"));
        // Text uses a decimal comma although the file stores 12.5. The integer reading of the same
        // cell gives 0 rather than a truncated 12.
        EXPECT_EQ(preco->AsString(), QStringLiteral("12,5"));
        EXPECT_DOUBLE_EQ(preco->AsFloat(), 12.5);
        EXPECT_EQ(preco->AsInteger(), 0);
        // Dates are stored as day counts: 45356 is 5 March 2024. It is the cell's style that turns
        // the number into a date.
        EXPECT_EQ(r.FieldByName(QStringLiteral("data"))->AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        EXPECT_TRUE(r.FieldByName(QStringLiteral("ativo"))->AsBoolean()); // "Yes"
        EXPECT_EQ(r.FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("Café, \"bom\""));
        // An unknown column gives a null pointer, unlike an empty cell, which gives a field whose
        // IsNull is true.
        EXPECT_EQ(r.FieldByName(QStringLiteral("inexistente")), nullptr);
        EXPECT_FALSE(r.FieldExists(QStringLiteral("inexistente")));
        EXPECT_TRUE(r.FieldExists(QStringLiteral(" nome")));

        r.Next(); // row 3: empty
        TqvExcelField* vazio = r.FieldByName(QStringLiteral("nome"));
        EXPECT_TRUE(vazio->IsNull());
        EXPECT_EQ(vazio->AsString(), QString());
        EXPECT_FALSE(vazio->AsDateTime().isValid());

        r.Next(); // row 4
        // A boolean cell holding 1 reads as the word "True", not as the digit.
        EXPECT_EQ(r.FieldByName(QStringLiteral("preco"))->AsString(), QStringLiteral("True"));
        // The fraction is the part of the day: 45356.5 is noon on the same date as in row 2.
        EXPECT_EQ(r.FieldByName(QStringLiteral("data"))->AsDateTime(),
                  QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
        // Being different from zero is not enough to count as true.
        EXPECT_FALSE(r.FieldByName(QStringLiteral("ativo"))->AsBoolean()); // 2
        EXPECT_FALSE(r.FieldByName(QStringLiteral("nome"))->AsDateTime().isValid()); // text is not a date
        // Row 4 is the last, so this step moves past the data; First then goes back to a readable
        // row.
        r.Next();
        EXPECT_TRUE(r.Eof());
        r.First();
        EXPECT_FALSE(r.Eof());
    }
}

TEST(TqvExcelReader, soCabecalhoJaComecaNoFim) {
    teste::PastaTemporaria pasta;
    // The byte order mark must be dropped, or it would stick to the first heading. The literal is
    // split in two because the c of "codigo" would otherwise be read as part of the hex escape
    // before it.
    TqvExcelReader r(gravar(pasta, QStringLiteral("c.csv"), QByteArray("\xEF\xBB\xBF" "codigo;nome\n")));
    EXPECT_EQ(r.Cabecalho(), (QStringList{"CODIGO", "NOME"}));
    EXPECT_TRUE(r.Eof());
}

TEST(TqvExcelReader, csvComAspasEVirgula) {
    teste::PastaTemporaria pasta;
    // Quoted commas do not separate fields and a doubled quote stands for one quote, so the name
    // is Pão, "francês". The quoted 2,50 is read with its decimal comma, and the final line break
    // adds no fourth row.
    TqvExcelReader r(gravar(pasta, QStringLiteral("c.csv"),
                            QByteArray("codigo,nome,preco\r\n1,\"Pão, \"\"francês\"\"\",\"2,50\"\r\n2,,3\r\n")));
    ASSERT_EQ(r.RowCount(), 3);
    EXPECT_EQ(r.FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("Pão, \"francês\""));
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("preco"))->AsFloat(), 2.5);
    r.Next();
    // Nothing between two commas is a null field, and the fields around it keep their columns.
    EXPECT_TRUE(r.FieldByName(QStringLiteral("nome"))->IsNull());
    EXPECT_EQ(r.FieldByName(QStringLiteral("codigo"))->AsInteger(), 2);
}

TEST(TqvExcelReader, arquivoQueNaoEPlanilhaDaErroClaro) {
    teste::PastaTemporaria pasta;
    const QString ruim = gravar(pasta, QStringLiteral("ruim.xlsx"), QByteArray("não sou zip"));
    try {
        // Reading happens in the constructor, so a bad file must throw here; if it does not, FAIL
        // ends the test.
        TqvExcelReader r(ruim);
        FAIL();
    } catch (const ErroOrm& e) {
        // The message has to name the file, so that the user can tell which one was refused.
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("ruim.xlsx"))) << qPrintable(e.mensagem());
    }
    EXPECT_THROW(TqvExcelReader(pasta.arquivo(QStringLiteral("falta.xlsx"))), ErroOrm);
    // The cut loses the directory, which sits at the end of the archive, although the bytes that
    // are left begin like a valid ZIP.
    QByteArray truncado = pastaDeTrabalho().left(200);
    EXPECT_THROW(TqvExcelReader(gravar(pasta, QStringLiteral("t.xlsx"), truncado)), ErroOrm);
}

} // namespace
