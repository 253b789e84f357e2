/*
 * Turns a workbook into an .xlsx file by having libxlsxwriter build it in a temporary folder and
 * then copying the result to the target. Write opens the book wrapper, adds the sheets one after
 * another, closes the book, which is when the library assembles the file, and only then copies.
 * Library error codes pass through Check and become EFileWriteError, so a failure on the way
 * leaves before the copy. Cell formats are cached in the wrapper and shared between the sheets of
 * one book.
 */
#include "office/XlsxWriter.h"

#include "office/FileOutput.h"
#include "office/OfficeExceptions.h"
#include "office/Workbook.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace office {

namespace {

// libxlsxwriter writes by file name, so it writes into a private temporary
// folder and the finished file is then copied over the target in one step.
class LxwBook
{
public:
    // The member copy of the folder name keeps the pointer in options.tmpdir valid for as long as
    // the book is open.
    LxwBook(const QByteArray& path, const QByteArray& tmpdir)
        : tmpdir_(tmpdir)
    {
        lxw_workbook_options options{};
        options.tmpdir = tmpdir_.data();
        book_ = workbook_new_opt(path.constData(), &options);
    }
    // Reached with an open book only when an exception leaves Write early; closing then frees the
    // library's memory, and the result is dropped because a destructor cannot report it.
    ~LxwBook()
    {
        if (book_ != nullptr)
            workbook_close(book_);
    }
    // A copy would hold the same workbook pointer, and both destructors would close it.
    LxwBook(const LxwBook&) = delete;
    LxwBook& operator=(const LxwBook&) = delete;

    lxw_workbook* Get() const { return book_; }
    // workbook_close frees the workbook even when it returns an error, so the pointer is cleared
    // either way; otherwise the destructor would free it again. The cached formats die with the
    // book, so Format must not be called afterwards.
    lxw_error Close()
    {
        const lxw_error result = workbook_close(book_);
        book_ = nullptr;
        return result;
    }

    lxw_format* Format(bool bold, const QString& numberFormat)
    {
        // A null format is the library's way of saying default formatting.
        if (!bold && numberFormat.isEmpty())
            return nullptr;
        // The prefix keeps bold and plain apart: "0.00" is cached as "b|0.00" or "n|0.00", and
        // bold without a number format as "b|". Reuse matters because the workbook holds each
        // format it creates until it is closed.
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("n|")) + numberFormat;
        lxw_format* format = formats_.value(key);
        if (format == nullptr) {
            format = workbook_add_format(book_);
            if (bold)
                format_set_bold(format);
            if (!numberFormat.isEmpty())
                format_set_num_format(format, numberFormat.toUtf8().constData());
            formats_.insert(key, format);
        }
        return format;
    }

private:
    QByteArray tmpdir_;
    lxw_workbook* book_ = nullptr;
    QHash<QString, lxw_format*> formats_;
};

// The library writes control characters as _xHHHH_ but leaves a text that
// already looks like that escape alone, which readers would then decode; its
// underscore is escaped itself so the text reads back as written.
QByteArray TextForXml(const QString& text)
{
    static const QRegularExpression escapeLike(QStringLiteral("_([xX][0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x"), Qt::CaseInsensitive))
        return text.toUtf8();
    QString escaped = text;
    // "_x0041_" matches with "x0041_" captured and becomes "_x005F_x0041_"; a reader decodes
    // "_x005F_" to the underscore and leaves the rest alone.
    escaped.replace(escapeLike, QStringLiteral("_x005F_\\1"));
    return escaped.toUtf8();
}

void Check(lxw_error error, const QString& fileName)
{
    if (error != LXW_NO_ERROR)
        throw EFileWriteError(fileName, QString::fromUtf8(lxw_strerror(error)));
}

void WriteSheet(LxwBook& book, const Sheet& sheet, const QString& fileName)
{
    // The library returns null for a name it rejects, such as one over 31 characters or one
    // already used in the book.
    lxw_worksheet* target = workbook_add_worksheet(book.Get(), sheet.Name().toUtf8().constData());
    if (target == nullptr)
        throw EFileWriteError(
            fileName, QStringLiteral("a planilha \"%1\" não pôde ser criada").arg(sheet.Name()));

    for (auto it = sheet.ColumnWidths().cbegin(); it != sheet.ColumnWidths().cend(); ++it)
        Check(worksheet_set_column(target, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr),
            fileName);

    const int rows = sheet.RowCount();
    for (int row = 0; row < rows; ++row) {
        const std::vector<Cell>& cells = sheet.Row(row);
        // Rows may differ in length; each is walked only as far as its own cells.
        for (int column = 0; column < int(cells.size()); ++column) {
            const Cell& cell = cells[std::size_t(column)];
            if (cell.IsBlank())
                continue;
            lxw_format* format
                = book.Format(sheet.EffectiveBold(row, column), sheet.EffectiveFormat(row, column));
            const auto r = lxw_row_t(row);
            const auto c = lxw_col_t(column);
            lxw_error result = LXW_NO_ERROR;
            switch (cell.Type()) {
            case CellType::Empty:
                // The library stores a blank only when it has a format, and ignores the call when
                // format is null.
                result = worksheet_write_blank(target, r, c, format);
                break;
            case CellType::Number:
            case CellType::Integer:
            case CellType::DateTime:
                // Dates go out as plain numbers too; only the number format makes a reader show
                // them as dates.
                result = worksheet_write_number(target, r, c, cell.NumberValue(), format);
                break;
            case CellType::Text:
                result
                    = worksheet_write_string(target, r, c, TextForXml(cell.TextValue()).constData(), format);
                break;
            case CellType::Boolean:
                result = worksheet_write_boolean(target, r, c, cell.BooleanValue() ? 1 : 0, format);
                break;
            }
            Check(result, fileName);
        }
    }
}

} // namespace

void XlsxWriter::Write(const Workbook& workbook, const QString& fileName)
{
    FileOutput::CheckTarget(fileName);
    // The folder and its contents are removed when this function is left, by an exception as well,
    // so the copy has to happen before that.
    QTemporaryDir work;
    if (!work.isValid())
        throw EFileWriteError(fileName, work.errorString());
    const QString scratch = work.filePath(QStringLiteral("book.xlsx"));
    {
        LxwBook book(QFile::encodeName(scratch), QFile::encodeName(work.path()));
        if (book.Get() == nullptr)
            throw EFileWriteError(
                fileName, QStringLiteral("a biblioteca de planilhas não iniciou o arquivo"));
        // A workbook without sheets still yields a file with one empty sheet under the default
        // name; the loop below then does nothing.
        if (workbook.SheetCount() == 0)
            WriteSheet(book, Sheet(Workbook::DefaultSheetName()), fileName);
        for (int index = 0; index < workbook.SheetCount(); ++index)
            WriteSheet(book, workbook.SheetAt(index), fileName);
        // Closed explicitly because errors in assembling the file surface here, and the destructor
        // would swallow them.
        Check(book.Close(), fileName);
    }
    FileOutput::CopyFrom(scratch, fileName);
}

} // namespace office
