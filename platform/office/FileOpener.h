#pragma once

#include <QString>

namespace office {

// Shows a file in the desktop's program for its kind (the spreadsheet
// program for a workbook). EOpenFileError names the file and the cause when
// the file cannot be handed over.
class FileOpener
{
public:
    virtual ~FileOpener() = default;
    virtual void Open(const QString& fileName) = 0;
};

} // namespace office
