/*
 * Reads a spreadsheet file into a grid of QVariant and gives access to its cells by header name.
 * TqvExcelReader picks the CSV or the .xlsx parser by file suffix, keeps the grid it returns, then
 * builds the header from row 1 and points the current row at 2. The .xlsx path unpacks single
 * parts of the ZIP in memory and parses them in order: workbook, relationships, shared strings,
 * styles and the sheet, because cells refer to strings and styles by index. Rows and columns are
 * numbered from 1 outside the grid and from 0 inside it. TqvExcelField converts one cell, mostly
 * by way of its text, and failures in the file are thrown as ErroOrm.
 */
#include "orm/planilha.h"

#include "orm/erros.h"
#include "plataforma/nucleo/formatador.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <zlib.h>

namespace mesalto::orm {

namespace {

// Reads a little-endian value whatever the byte order of the machine: bytes 50 4B 05 06 give
// 0x06054b50. The cast to unsigned keeps bytes from 0x80 up from being sign-extended. There is no
// bounds check, so the caller must know that p + 4 fits in b.
quint32 le32(const QByteArray& b, qsizetype p) {
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData()) + p;
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}
quint16 le16(const QByteArray& b, qsizetype p) {
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData()) + p;
    return quint16(u[0] | u[1] << 8);
}

// Because it is marked noreturn, callers need no return after a failed check.
[[noreturn]] void falhar(const QString& msg) { throw ErroOrm(msg); }

// Inflates one ZIP part in a single call. The output buffer has exactly the size the directory
// declares, so a stream that would expand beyond it does not reach Z_STREAM_END and is refused.
QByteArray inflarBruto(const QByteArray& dados, quint32 tamanho) {
    QByteArray saida;
    saida.resize(qsizetype(tamanho));
    // Negative window bits select raw deflate: ZIP parts carry no zlib header or checksum, and a
    // positive value would make inflate reject them.
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        falhar(QStringLiteral("Falha ao iniciar a descompactação da planilha"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = inflate(&z, Z_FINISH);
    // Runs before the result is tested, so that the zlib state is also released when falhar
    // throws.
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        falhar(QStringLiteral("Planilha corrompida: parte compactada ilegível"));
    saida.resize(qsizetype(z.total_out));
    return saida;
}

// Column number of a cell reference ("B12" -> 2); 0 when there are no letters.
int colunaDaReferencia(QStringView ref) {
    // Letters are digits from 1 to 26 with no zero: "AB7" gives 1 * 26 + 2 = 28. The first
    // character that is not a letter from A to Z ends the count.
    int col = 0;
    for (QChar c : ref) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            col = col * 26 + (c.unicode() - 'A' + 1);
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            col = col * 26 + (c.unicode() - 'a' + 1);
        else
            break;
    }
    return col;
}

// Skips the leading letters and reads the rest as a number: "B12" gives 12. A reference without
// digits gives 0, which lerXlsx replaces with the row it is in.
int linhaDaReferencia(QStringView ref) {
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return ref.mid(i).toInt();
}

// Tells whether a number format shows a date or time, since .xlsx stores dates as plain numbers
// and the format is what sets them apart. Built-in ids are decided by range because their codes
// need not appear in the styles part; other ids are judged by their custom code.
bool formatoEhData(int id, const QHash<int, QString>& personalizados) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    const auto it = personalizados.constFind(id);
    if (it == personalizados.constEnd())
        return false;
    // Date letters outside quoted text and [..] sections (colours, locales).
    const QString& f = *it;
    // With "[Red]0.00" the d is inside brackets and the result is false; "yyyy-mm-dd" returns true
    // at its first y. A backslash makes the next character literal, so that one is skipped too.
    bool aspas = false;
    int colchete = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            aspas = !aspas;
            continue;
        }
        if (aspas)
            continue;
        if (c == QLatin1Char('['))
            ++colchete;
        else if (c == QLatin1Char(']'))
            colchete = qMax(0, colchete - 1);
        else if (colchete == 0 && QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

// Compares the local name, without prefix, so "id" finds r:id on a <sheet>. A missing attribute
// gives an empty string, which toInt turns into 0.
QString atributo(const QXmlStreamReader& x, QLatin1String nome) {
    for (const auto& a : x.attributes())
        if (a.name() == nome)
            return a.value().toString();
    return {};
}

QByteArray lerArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        falhar(QStringLiteral("Não foi possível abrir a planilha \"%1\": %2").arg(arquivo, f.errorString()));
    return f.readAll();
}

} // namespace

// Returns the content of one part of the ZIP, found through the central directory at the end of
// the file. A missing part gives empty bytes and achou = false, which lets callers tell it from a
// part that exists but is empty; damaged or unsupported archives throw.
QByteArray planilha::entradaZip(const QByteArray& zip, const QString& nome, bool* achou) {
    if (achou)
        *achou = false;
    const qsizetype n = zip.size();
    qsizetype fimDir = -1;
    // The end record takes 22 bytes and may be followed by a comment of up to 65535, so the search
    // goes backwards from the last place it can start. With fewer than 22 bytes the loop does not
    // run and the file is refused.
    for (qsizetype p = n - 22; p >= 0 && p >= n - 22 - 65535; --p) {
        if (le32(zip, p) == 0x06054b50) {
            fimDir = p;
            break;
        }
    }
    if (fimDir < 0)
        falhar(QStringLiteral("O arquivo não é uma planilha .xlsx (ZIP sem diretório central)"));
    const quint16 total = le16(zip, fimDir + 10);
    qsizetype p = qsizetype(le32(zip, fimDir + 16));
    const QByteArray alvo = nome.toUtf8();
    for (int i = 0; i < total; ++i) {
        if (p + 46 > n || le32(zip, p) != 0x02014b50)
            falhar(QStringLiteral("Planilha corrompida: diretório central inválido"));
        const quint16 metodo = le16(zip, p + 10);
        // Sizes are taken from the directory, because a local header may leave them at zero when
        // the archive was written as a stream.
        const quint32 compactado = le32(zip, p + 20);
        const quint32 original = le32(zip, p + 24);
        const quint16 tNome = le16(zip, p + 28), tExtra = le16(zip, p + 30), tComent = le16(zip, p + 32);
        const quint32 local = le32(zip, p + 42);
        const QByteArray nomeEntrada = zip.mid(p + 46, tNome);
        // Moves to the next entry before the name is compared, so the continue below cannot stay
        // on the same one.
        p += 46 + tNome + tExtra + tComent;
        if (nomeEntrada != alvo)
            continue;
        if (compactado == 0xFFFFFFFFu || original == 0xFFFFFFFFu)
            falhar(QStringLiteral("Planilha em formato ZIP64 não é suportada"));
        if (qsizetype(local) + 30 > n || le32(zip, local) != 0x04034b50)
            falhar(QStringLiteral("Planilha corrompida: cabeçalho local inválido"));
        // Name and extra lengths are read again from the local header: its extra field can differ
        // in length from the directory's, and using the other would shift the start of the data.
        const qsizetype inicio = qsizetype(local) + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        // Needed because mid() would quietly return fewer bytes than asked.
        if (inicio + qsizetype(compactado) > n)
            falhar(QStringLiteral("Planilha corrompida: parte truncada"));
        const QByteArray dados = zip.mid(inicio, compactado);
        if (achou)
            *achou = true;
        if (metodo == 0)
            return dados;
        if (metodo == 8)
            return inflarBruto(dados, original);
        falhar(QStringLiteral("Planilha com método de compactação %1 não suportado").arg(metodo));
    }
    return {};
}

std::vector<std::vector<QVariant>> planilha::lerXlsx(const QString& arquivo) {
    const QByteArray zip = lerArquivo(arquivo);
    if (zip.size() < 22 || le32(zip, 0) != 0x04034b50)
        falhar(QStringLiteral("O arquivo \"%1\" não é uma planilha .xlsx").arg(arquivo));

    // First worksheet: the first <sheet> of the workbook, through its relationship.
    bool ok = false;
    const QByteArray livro = entradaZip(zip, QStringLiteral("xl/workbook.xml"), &ok);
    if (!ok)
        falhar(QStringLiteral("A planilha \"%1\" não tem pasta de trabalho").arg(arquivo));
    QString relId;
    bool data1904 = false;
    {
        QXmlStreamReader x(livro);
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const QString v = atributo(x, QLatin1String("date1904"));
                data1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet") && relId.isEmpty()) {
                relId = atributo(x, QLatin1String("id"));
            }
        }
    }
    // Path used when the workbook gives no relationship id or the id is not found.
    QString caminhoFolha = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!relId.isEmpty()) {
        QXmlStreamReader x(entradaZip(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement &&
                x.name() == QLatin1String("Relationship") && atributo(x, QLatin1String("Id")) == relId) {
                QString alvo = atributo(x, QLatin1String("Target"));
                // A Target with a leading slash counts from the root of the package, others from
                // xl/: "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
                caminhoFolha = alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
                break;
            }
        }
    }

    // One entry per <si>, empty ones included, since cells refer to it by position. Rich text
    // splits a string into several <t>, which are joined; phonetic guides (<rPh>) are left out.
    // Without this part the list stays empty.
    QStringList compartilhados;
    {
        QXmlStreamReader x(entradaZip(zip, QStringLiteral("xl/sharedStrings.xml")));
        QString atual;
        int profRun = 0;
        bool emFonetica = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == QLatin1String("si"))
                    atual.clear();
                else if (x.name() == QLatin1String("rPh"))
                    emFonetica = true;
                else if (x.name() == QLatin1String("t") && !emFonetica)
                    atual += x.readElementText();
                else if (x.name() == QLatin1String("r"))
                    ++profRun;
            } else if (t == QXmlStreamReader::EndElement) {
                if (x.name() == QLatin1String("si"))
                    compartilhados << atual;
                else if (x.name() == QLatin1String("rPh"))
                    emFonetica = false;
            }
        }
    }

    // Indexed by a cell's s attribute, that is, by the position of the <xf> inside <cellXfs>.
    // emXfs is needed because <cellStyleXfs> also holds <xf> elements, which would shift the
    // positions. Custom formats must already be in formatos here; the styles part lists them
    // before <cellXfs>.
    std::vector<bool> estiloData;
    {
        QXmlStreamReader x(entradaZip(zip, QStringLiteral("xl/styles.xml")));
        QHash<int, QString> formatos;
        bool emXfs = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == QLatin1String("numFmt"))
                    formatos.insert(atributo(x, QLatin1String("numFmtId")).toInt(),
                                    atributo(x, QLatin1String("formatCode")));
                else if (x.name() == QLatin1String("cellXfs"))
                    emXfs = true;
                else if (emXfs && x.name() == QLatin1String("xf"))
                    estiloData.push_back(
                        formatoEhData(atributo(x, QLatin1String("numFmtId")).toInt(), formatos));
            } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs")) {
                emXfs = false;
            }
        }
    }

    const QByteArray folha = entradaZip(zip, caminhoFolha, &ok);
    if (!ok)
        falhar(QStringLiteral("A planilha \"%1\" não tem a primeira folha (%2)").arg(arquivo, caminhoFolha));
    // Day zero of the serial dates. The 1900 system counts a 29 February 1900 that did not exist,
    // so starting at 30 December 1899 makes serial 61 fall on 1 March 1900.
    const QDateTime base = data1904 ? QDateTime(QDate(1904, 1, 1), QTime(0, 0))
                                    : QDateTime(QDate(1899, 12, 30), QTime(0, 0));

    std::vector<std::vector<QVariant>> linhas;
    QXmlStreamReader x(folha);
    int linhaAtual = 0, colunaAtual = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("row")) {
            const QString r = atributo(x, QLatin1String("r"));
            // Row and cell references are optional in the format; without one, the position
            // follows from the previous row or cell.
            linhaAtual = r.isEmpty() ? linhaAtual + 1 : r.toInt();
            colunaAtual = 0;
            continue;
        }
        if (x.name() != QLatin1String("c"))
            continue;
        const QString ref = atributo(x, QLatin1String("r"));
        const QString tipo = atributo(x, QLatin1String("t"));
        const int estilo = atributo(x, QLatin1String("s")).toInt();
        int coluna = ref.isEmpty() ? colunaAtual + 1 : colunaDaReferencia(ref);
        int linha = ref.isEmpty() ? linhaAtual : linhaDaReferencia(ref);
        if (linha <= 0)
            linha = linhaAtual;
        colunaAtual = coluna;
        QString bruto;
        bool temValor = false;
        // Children of <c>: <v>, <f>, <is><t>..</t></is>.
        while (!x.atEnd()) {
            const auto tt = x.readNext();
            if (tt == QXmlStreamReader::EndElement && x.name() == QLatin1String("c"))
                break;
            if (tt != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == QLatin1String("v")) {
                bruto = x.readElementText();
                temValor = true;
            } else if (x.name() == QLatin1String("t")) {
                bruto += x.readElementText();
                temValor = true;
            }
        }
        // A cell with style but no value is skipped, and its place in the grid stays an invalid
        // QVariant or beyond the end of the row.
        if (!temValor || coluna <= 0 || linha <= 0)
            continue;
        QVariant v;
        if (tipo == QLatin1String("s")) {
            const int i = bruto.toInt();
            v = (i >= 0 && i < compartilhados.size()) ? compartilhados[i] : QString();
        } else if (tipo == QLatin1String("inlineStr") || tipo == QLatin1String("str") ||
                   tipo == QLatin1String("e")) {
            v = bruto;
        } else if (tipo == QLatin1String("b")) {
            v = bruto.trimmed() == QLatin1String("1");
        } else {
            // Numbers usually come without a type. Text that does not parse is kept as it is, and
            // a style outside the table counts as not a date.
            bool num = false;
            const double d = bruto.toDouble(&num);
            if (!num)
                v = bruto;
            else if (estilo >= 0 && size_t(estilo) < estiloData.size() && estiloData[size_t(estilo)])
                v = base.addMSecs(qint64(std::llround(d * 86400000.0)));
            else
                v = d;
        }
        // The grid grows as cells arrive: B12 needs 12 rows and 2 columns in the last. Skipped
        // rows stay empty, so the index remains the sheet row minus 1, and rows may differ in
        // length.
        if (linhas.size() < size_t(linha))
            linhas.resize(size_t(linha));
        auto& l = linhas[size_t(linha - 1)];
        if (l.size() < size_t(coluna))
            l.resize(size_t(coluna));
        l[size_t(coluna - 1)] = v;
    }
    // Malformed XML also ends the loop, so without this check a partly read sheet would be
    // returned as complete.
    if (x.hasError())
        falhar(QStringLiteral("Planilha \"%1\" com XML inválido: %2").arg(arquivo, x.errorString()));
    return linhas;
}

// Splits the text in one pass, with aspas telling whether the position is inside quotes; there,
// separators and line breaks belong to the field. Values stay text, without conversion to number
// or date.
std::vector<std::vector<QVariant>> planilha::lerCsv(const QString& arquivo) {
    QString texto = QString::fromUtf8(lerArquivo(arquivo));
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    const qsizetype fimPrimeira = texto.indexOf(QLatin1Char('\n'));
    const QString primeira = texto.left(fimPrimeira < 0 ? texto.size() : fimPrimeira);
    // Chosen once, from the first line: a ';' anywhere in it wins over ','. "Nome;Valor" therefore
    // leaves commas such as the one in "12,5" inside the field.
    const QChar sep = primeira.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');

    std::vector<std::vector<QVariant>> linhas;
    std::vector<QVariant> linha;
    QString campo;
    bool aspas = false, campoComAspas = false;
    auto fecharCampo = [&] {
        // An unquoted empty field becomes an invalid QVariant (null), while a quoted one (\"\")
        // stays an empty string.
        linha.push_back(campo.isEmpty() && !campoComAspas ? QVariant() : QVariant(campo));
        campo.clear();
        campoComAspas = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one: "a""b" reads a"b. The second is
                // skipped so that it does not close the field.
                if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
            campoComAspas = true;
        } else if (c == sep) {
            fecharCampo();
        } else if (c == QLatin1Char('\n')) {
            fecharCampo();
            linhas.push_back(std::move(linha));
            // After the move the vector's content is unspecified; clear() makes it empty for the
            // next row.
            linha.clear();
        } else if (c != QLatin1Char('\r')) {
            campo += c;
        }
    }
    // Closes a last line without a line break. Text that ends in a line break has nothing pending
    // here and gains no extra row.
    if (!campo.isEmpty() || campoComAspas || !linha.empty()) {
        fecharCampo();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

bool TqvExcelField::IsNull() const { return !FValue.isValid() || FValue.isNull(); }

QString TqvExcelField::AsString() const {
    if (IsNull())
        return {};
    switch (FValue.typeId()) {
    case QMetaType::Double:
        return FloatToStr(FValue.toDouble());
    case QMetaType::Bool:
        return FValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return DateTimeToStr(FValue.toDateTime());
    default:
        return FValue.toString();
    }
}

// Converts through the text, so text cells work too: " 42 " gives 42. Null, or text that is not a
// whole number in range, gives 0.
qint64 TqvExcelField::AsInteger() const {
    bool ok = false;
    const qint64 v = AsString().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

double TqvExcelField::AsFloat() const { return StrToFloatDef(AsString(), 0.0); }

// True for "true", "yes" and "1" in either case, without trimming; the "True" that AsString gives
// for a boolean cell matches as well. Other values, null included, are false.
bool TqvExcelField::AsBoolean() const {
    const QString s = AsString().toLower();
    return s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("1");
}

// Returns a date just for cells that lerXlsx recognised by their style. Text and plain numbers
// give an invalid QDateTime, and so do CSV cells.
QDateTime TqvExcelField::AsDateTime() const {
    if (!IsNull() && FValue.typeId() == QMetaType::QDateTime)
        return FValue.toDateTime();
    return {};
}

TqvExcelReader::TqvExcelReader(const QString& AFileName) {
    if (!QFileInfo::exists(AFileName))
        throw ErroOrm(QStringLiteral("Planilha \"%1\" não encontrada").arg(AFileName));
    const QString ext = QFileInfo(AFileName).suffix().toLower();
    if (ext == QLatin1String("csv") || ext == QLatin1String("txt"))
        m_celulas = planilha::lerCsv(AFileName);
    else
        m_celulas = planilha::lerXlsx(AFileName);
    // Counts the header row too, so data rows run from 2 to FRowCount.
    FRowCount = int(m_celulas.size());
    for (const auto& l : m_celulas)
        FColCount = qMax(FColCount, int(l.size()));
    // Must come after FColCount is final, as it reads that many columns.
    LerCabecalho();
    FCurrentRow = 2;
}

TqvExcelReader::~TqvExcelReader() = default;

// Takes row and column from 1. A position outside the grid, or past the end of a short row, gives
// an invalid QVariant, so callers may ask for the full width of the sheet.
QVariant TqvExcelReader::celula(int linha, int coluna) const {
    if (linha < 1 || size_t(linha) > m_celulas.size())
        return {};
    const auto& l = m_celulas[size_t(linha - 1)];
    if (coluna < 1 || size_t(coluna) > l.size())
        return {};
    return l[size_t(coluna - 1)];
}

// Names are trimmed and put in upper case, as in the lookups, which makes these ignore case. Blank
// titles keep their place, so that index + 1 is still the column.
void TqvExcelReader::LerCabecalho() {
    FHeader.clear();
    for (int c = 1; c <= FColCount; ++c)
        FHeader << TqvExcelField(celula(1, c)).AsString().trimmed().toUpper();
}

// Looks up a column in the current row; an unknown name gives nullptr. The reader owns the field,
// and the next call destroys it, even one that finds nothing, so the pointer must not be kept.
// With repeated titles the first column wins.
TqvExcelField* TqvExcelReader::FieldByName(const QString& AName) {
    FLastField.reset();
    const int i = FHeader.indexOf(AName.trimmed().toUpper());
    if (i < 0)
        return nullptr;
    FLastField = std::make_unique<TqvExcelField>(celula(FCurrentRow, i + 1));
    return FLastField.get();
}

bool TqvExcelReader::FieldExists(const QString& AName) const {
    return FHeader.contains(AName.trimmed().toUpper());
}

} // namespace mesalto::orm
