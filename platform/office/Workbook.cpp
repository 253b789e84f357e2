/*
 * Owns the sheets, guards their names and hands the finished workbook to the writer of the chosen
 * format. A sheet enters only through a name check and a search for duplicates, so the writers can
 * rely on valid, distinct names. Saving by file name alone first settles the format from the
 * extension, then takes the same path as saving with an explicit one.
 */
#include "office/Workbook.h"

#include "office/OfficeExceptions.h"
#include "office/XlsWriter.h"
#include "office/XlsxWriter.h"

#include <QFileInfo>

namespace office {

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

// Returns the first problem met, as a phrase without a final full stop that AddSheet sets into its
// own sentence. Length is counted in UTF-16 units, so a character outside the basic plane counts
// as two.
QString Workbook::SheetNameProblem(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty())
        return QStringLiteral("o nome da planilha está vazio");
    if (name.size() > 31)
        return QStringLiteral("o nome da planilha \"%1\" passa de 31 caracteres").arg(name);
    for (const QChar c : name)
        if (forbidden.contains(c))
            return QStringLiteral("o nome da planilha \"%1\" contém o caractere \"%2\"").arg(name, c);
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("o nome da planilha \"%1\" começa ou termina com apóstrofo").arg(name);
    return {};
}

Sheet& Workbook::AddSheet(const QString& name)
{
    const QString problem = SheetNameProblem(name);
    if (!problem.isEmpty())
        throw EOfficeError(QStringLiteral("Nome de planilha inválido: %1.").arg(problem));
    // Both tests come before the insertion, so a refused name leaves the workbook unchanged.
    // "Plan1" and "PLAN1" count as the same name.
    if (FindSheet(name) != nullptr)
        throw EOfficeError(QStringLiteral("Já existe uma planilha com o nome \"%1\".").arg(name));
    // Each sheet has its own allocation, so the returned reference survives later additions and a
    // move of the workbook.
    sheets_.push_back(std::make_unique<Sheet>(name));
    return *sheets_.back();
}

Sheet* Workbook::FindSheet(const QString& name) const
{
    for (const std::unique_ptr<Sheet>& sheet : sheets_)
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            return sheet.get();
    return nullptr;
}

std::optional<SpreadsheetFormat> Workbook::FormatOfFile(const QString& fileName)
{
    // The suffix is what follows the last dot: "vendas.v2.XLS" gives Xls, while "vendas.xlsx.bak"
    // gives no format.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return SpreadsheetFormat::Xlsx;
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return SpreadsheetFormat::Xls;
    return std::nullopt;
}

// The format given here decides alone; the extension of the file name is not compared with it.
void Workbook::SaveAs(const QString& fileName, SpreadsheetFormat format) const
{
    if (format == SpreadsheetFormat::Xls)
        XlsWriter::Write(*this, fileName);
    else
        XlsxWriter::Write(*this, fileName);
}

void Workbook::SaveAs(const QString& fileName) const
{
    const std::optional<SpreadsheetFormat> format = FormatOfFile(fileName);
    // Thrown before a writer is called, so an unknown extension touches no file.
    if (!format)
        throw EOfficeError(
            QStringLiteral("O arquivo \"%1\" não tem a extensão de uma planilha (.xlsx ou .xls).")
                .arg(fileName));
    SaveAs(fileName, *format);
}

} // namespace office
