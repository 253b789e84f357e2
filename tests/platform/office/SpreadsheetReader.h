#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace officetest {

// What an independent reader (python3 with xlrd, plus the xlsx XML through
// zipfile) finds in a spreadsheet file.
struct ReadCell
{
    QString type; // xlrd's kind: "text", "number", "xldate", "bool", "blank"
    QJsonValue value;
    QList<int> date; // year, month, day, hour, minute, second for an "xldate"
    QString xmlType; // .xlsx only: the t attribute ("s", "n", "b", ...)
    bool bold = false;
    QString format;
};

class ReadSheet
{
public:
    explicit ReadSheet(QJsonObject json);
    QString Name() const;
    int Rows() const;
    int Columns() const;
    bool Has(int row, int column) const;
    // Fails the test (and returns an empty cell) when the reader found nothing there.
    ReadCell At(int row, int column) const;
    // Column width in characters as stored; 0 when the column has none.
    double Width(int column) const;

private:
    QJsonObject json_;
};

class ReadBook
{
public:
    QString Format() const { return json_.value(QStringLiteral("format")).toString(); }
    int SheetCount() const { return int(json_.value(QStringLiteral("sheets")).toArray().size()); }
    ReadSheet Sheet(int index) const;
    // The reader's own warnings about the file; empty when it found none.
    QString Log() const { return json_.value(QStringLiteral("log")).toString(); }
    // .xls only: how many records of a BIFF type the workbook stream holds.
    int RecordCount(quint16 type) const;
    int LongestRecord() const { return json_.value(QStringLiteral("longestRecord")).toInt(); }
    QString Signature() const { return json_.value(QStringLiteral("signature")).toString(); }
    // .xls only: every EXTSST bucket points at the start of its text in the SST.
    bool ExtSstOk() const { return json_.value(QStringLiteral("extsstOk")).toBool(); }
    int DifatSectors() const { return json_.value(QStringLiteral("difatSectors")).toInt(); }

    QJsonObject json_;
};

// Reads a file; rows limits the cells reported to those rows (all when
// empty). Fails the calling test when the reader cannot run or rejects the file.
ReadBook ReadSpreadsheet(const QString& fileName, const QList<int>& rows = {});

} // namespace officetest
