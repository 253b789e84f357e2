#pragma once

#include "rtl/Exceptions.h"

#include <QString>

namespace office {

// Base of the errors of this layer: a value, name or file the spreadsheet cannot take.
class EOfficeError : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EOfficeError"); }
};

// A sheet holds more rows or columns than the file format can store.
class ESheetTooLarge : public EOfficeError
{
public:
    ESheetTooLarge(QString sheetName, int rows, int columns, int maxRows, int maxColumns, QString formatName);
    const QString& SheetName() const { return sheetName_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int MaxRows() const { return maxRows_; }
    int MaxColumns() const { return maxColumns_; }
    QString ClassName() const override { return QStringLiteral("ESheetTooLarge"); }

private:
    QString sheetName_;
    int rows_;
    int columns_;
    int maxRows_;
    int maxColumns_;
};

// A file that could not be written; no part of it is left on disk.
class EFileWriteError : public EOfficeError
{
public:
    EFileWriteError(QString fileName, QString cause);
    const QString& FileName() const { return fileName_; }
    const QString& Cause() const { return cause_; }
    QString ClassName() const override { return QStringLiteral("EFileWriteError"); }

private:
    QString fileName_;
    QString cause_;
};

// A file that could not be handed to the desktop's spreadsheet program.
class EOpenFileError : public EOfficeError
{
public:
    EOpenFileError(QString fileName, QString cause);
    const QString& FileName() const { return fileName_; }
    const QString& Cause() const { return cause_; }
    QString ClassName() const override { return QStringLiteral("EOpenFileError"); }

private:
    QString fileName_;
    QString cause_;
};

} // namespace office
