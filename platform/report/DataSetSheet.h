#pragma once

#include <QString>

namespace data {
class TDataSet;
}

namespace office {
class Workbook;
}

namespace report {

// A dataset as one sheet: the fields' display labels in row 0, then one
// row per record from the first. Cells follow the field type: floating,
// currency and decimal fields as numbers, integer fields as integers,
// dates and times as date-times, others as their display text; a null
// value is an empty cell. The dataset's cursor ends after the last row.
void FillSheetFromDataSet(data::TDataSet& dataSet, office::Workbook& workbook, const QString& sheetName);

// ".pdf" appended only when the name does not end in it (any case).
QString PdfFileName(const QString& path);

} // namespace report
