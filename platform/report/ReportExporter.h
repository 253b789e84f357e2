#pragma once

#include <QString>

#include <memory>

namespace data {
class TDataSet;
}

namespace office {
class FileOpener;
}

namespace vcl {
class TApplication;
}

namespace report {

class Report;

// The exports of the print-parameter windows: a report to a PDF file and a
// dataset to a spreadsheet, with their questions and messages through the
// application's driver, so that every plug-in's print window exports alike.
class ReportExporter
{
public:
    explicit ReportExporter(vcl::TApplication& application);
    ~ReportExporter();
    ReportExporter(const ReportExporter&) = delete;
    ReportExporter& operator=(const ReportExporter&) = delete;

    // Where an exported spreadsheet is shown; the desktop's program unless
    // set. Not owned.
    office::FileOpener* Opener = nullptr;

    // Asks before it overwrites a file; says so when the file is written.
    // Failures raise.
    void ExportPdf(Report& report, const QString& fileName);
    // The first `columns` fields (0: all) to the spreadsheet, asking before
    // it overwrites a file; each column wide enough for its title and its
    // longest value. Failures raise.
    void ExportSheet(data::TDataSet& dataSet, const QString& fileName, int columns);
    // The file's extension chooses the format; a failure is shown with its
    // cause. Once written, offers to show the file in the spreadsheet program.
    void ExportSheetAndOffer(data::TDataSet& dataSet, const QString& fileName);

private:
    bool MayOverwrite(const QString& fileName);
    void Show(const QString& fileName);

    vcl::TApplication& app_;
    std::unique_ptr<office::FileOpener> desktop_;
};

} // namespace report
