/*
 * Copies a dataset into a new worksheet, labels first and then record by record, with WriteField
 * choosing the cell type; a separate helper completes PDF file names.
 */
#include "report/DataSetSheet.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "office/Sheet.h"
#include "office/Workbook.h"

namespace report {

namespace {

void WriteField(office::Sheet& sheet, int row, int column, const data::TField& field)
{
    // Tested before the type, so a null number stays an empty cell and does not go through a
    // numeric conversion.
    if (field.IsNull()) {
        sheet.SetEmpty(row, column);
        return;
    }
    switch (data::FamilyOf(field.DataType())) {
    case data::TFieldFamily::Float:
        sheet.SetNumber(row, column, field.AsFloat());
        break;
    case data::TFieldFamily::Integer:
        sheet.SetInteger(row, column, field.AsLargeInt());
        break;
    case data::TFieldFamily::DateTime:
        sheet.SetDateTime(row, column, field.AsDateTime());
        break;
    default:
        sheet.SetText(row, column, field.DisplayText());
        break;
    }
}

} // namespace

void FillSheetFromDataSet(data::TDataSet& dataSet, office::Workbook& workbook, const QString& sheetName)
{
    office::Sheet& sheet = workbook.AddSheet(sheetName);
    for (int c = 0; c < dataSet.FieldCount(); ++c)
        sheet.SetText(0, c, dataSet.Fields(c)->DisplayLabel());
    sheet.SetRowBold(0);
    int row = 1;
    // The row number advances together with the cursor, so the first record lands on row 1, just
    // below the labels.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++row) {
        for (int c = 0; c < dataSet.FieldCount(); ++c)
            WriteField(sheet, row, c, *dataSet.Fields(c));
    }
}

QString PdfFileName(const QString& path)
{
    // "lista.PDF" is returned as it is, while "lista.v2" becomes "lista.v2.pdf".
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

} // namespace report
