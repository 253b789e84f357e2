#pragma once

#include <QByteArray>
#include <QString>

namespace office {

class Workbook;

// Excel 97-2003 (.xls) output: a BIFF8 workbook stream in an OLE2 compound
// file, texts in the shared string table, dates as numbers with a date format.
class XlsWriter
{
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    // The whole file. ESheetTooLarge when a sheet passes MaxRows or MaxColumns.
    static QByteArray Build(const Workbook& workbook);
    // Builds and writes the file whole or not at all (EFileWriteError).
    static void Write(const Workbook& workbook, const QString& fileName);
};

} // namespace office
