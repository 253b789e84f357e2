#pragma once

#include <QString>

namespace office {

class Workbook;

// Office Open XML (.xlsx) output on libxlsxwriter.
class XlsxWriter
{
public:
    // Writes the workbook to fileName whole or not at all (EFileWriteError).
    static void Write(const Workbook& workbook, const QString& fileName);
};

} // namespace office
