#pragma once
// TqvExcelReader: reads the first worksheet of a workbook row by row, the first
// row holding the column headings. Formats: .xlsx (Office Open XML, read
// directly: a ZIP of XML parts) and .csv (UTF-8, ';' or ',' separated, the
// separator taken from the heading line). No spreadsheet program is involved.
//
// Cell values are a QVariant: invalid (empty cell), QString, double, bool or
// QDateTime (numbers whose cell format is a date or time format).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace mesalto::orm {

// One cell value with typed readers; text forms follow pt_BR.
class TqvExcelField {
public:
    explicit TqvExcelField(const QVariant& AValue) : FValue(AValue) {}
    const QVariant& Value() const { return FValue; }
    bool IsNull() const;
    // "" when null; numbers with decimal comma and no grouping ("12,5");
    // Booleans "True"/"False"; dates "dd/mm/yyyy hh:nn:ss" (time left out at midnight).
    QString AsString() const;
    qint64 AsInteger() const;   // AsString as a decimal integer, else 0
    double AsFloat() const;     // AsString as a pt_BR number, else 0
    bool AsBoolean() const;     // "true", "yes" or "1" in any case
    QDateTime AsDateTime() const; // only date cells; invalid otherwise

private:
    QVariant FValue;
};

class TqvExcelReader {
public:
    // Reads the whole first worksheet. Throws ErroOrm with a Portuguese message
    // naming the file when it cannot be read or is not a workbook.
    explicit TqvExcelReader(const QString& AFileName);
    ~TqvExcelReader();
    TqvExcelReader(const TqvExcelReader&) = delete;
    TqvExcelReader& operator=(const TqvExcelReader&) = delete;

    void First() { FCurrentRow = 2; }
    bool Eof() const { return FCurrentRow > FRowCount; }
    void Next() { ++FCurrentRow; }
    // The cell of the heading (trimmed, case ignored; the first of repeated
    // headings) in the current row; nullptr when no such heading. Valid until
    // the next FieldByName call or the reader's end.
    TqvExcelField* FieldByName(const QString& AName);
    bool FieldExists(const QString& AName) const;

    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    int CurrentRow() const { return FCurrentRow; }
    // Headings of row 1, trimmed and in upper case.
    const QStringList& Cabecalho() const { return FHeader; }

private:
    QVariant celula(int linha, int coluna) const; // 1-based
    void LerCabecalho();

    std::vector<std::vector<QVariant>> m_celulas; // [row-1][col-1]
    int FRowCount = 0;
    int FColCount = 0;
    int FCurrentRow = 2;
    QStringList FHeader;
    std::unique_ptr<TqvExcelField> FLastField;
};

namespace planilha {
// Cells of the first worksheet of an .xlsx file as rows of values (row 1
// first). Throws ErroOrm on a file that is not a readable workbook.
std::vector<std::vector<QVariant>> lerXlsx(const QString& arquivo);
// Rows of a CSV file: texts, empty cells invalid.
std::vector<std::vector<QVariant>> lerCsv(const QString& arquivo);
// The entries of a ZIP archive by name (stored or deflated).
QByteArray entradaZip(const QByteArray& zip, const QString& nome, bool* achou = nullptr);
} // namespace planilha

} // namespace mesalto::orm
