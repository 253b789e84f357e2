#pragma once

#include "office/Sheet.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace office {

enum class SpreadsheetFormat { Xlsx, Xls };

// A workbook of typed sheets that writes itself as .xlsx or .xls.
class Workbook
{
public:
    // The name of the one empty sheet written for a workbook that has none.
    static QString DefaultSheetName() { return QStringLiteral("Plan1"); }

    Workbook();
    ~Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;

    // EOfficeError for a name a spreadsheet refuses (empty, over 31
    // characters, one of []:*?/\, an apostrophe at either end) or one that
    // another sheet has (case-insensitive).
    Sheet& AddSheet(const QString& name);
    int SheetCount() const { return int(sheets_.size()); }
    Sheet& SheetAt(int index) { return *sheets_.at(std::size_t(index)); }
    const Sheet& SheetAt(int index) const { return *sheets_.at(std::size_t(index)); }
    Sheet* FindSheet(const QString& name) const;

    // Writes the whole file or nothing: EFileWriteError names the file and
    // the cause; ESheetTooLarge when a sheet exceeds the format's limits.
    void SaveAs(const QString& fileName, SpreadsheetFormat format) const;
    // The format from the extension (".xlsx", ".xls", any case); EOfficeError for another.
    void SaveAs(const QString& fileName) const;
    static std::optional<SpreadsheetFormat> FormatOfFile(const QString& fileName);

    // Why a sheet name is refused; empty when it is accepted.
    static QString SheetNameProblem(const QString& name);

private:
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

} // namespace office
