#include "office/XlsWriter.h"

#include "office/BiffStream.h"
#include "office/CompoundFile.h"
#include "office/FileOutput.h"
#include "office/OfficeExceptions.h"
#include "office/SharedStringTable.h"
#include "office/Workbook.h"

#include <QHash>
#include <QList>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace office {

namespace {

namespace record {
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Font = 0x0031;
constexpr quint16 Format = 0x041E;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Style = 0x0293;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 ColInfo = 0x007D;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Row = 0x0208;
constexpr quint16 Number = 0x0203;
constexpr quint16 Rk = 0x027E;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 Blank = 0x0201;
constexpr quint16 Window2 = 0x023E;
} // namespace record

constexpr quint16 Utf16CodePage = 1200;
constexpr quint16 FirstCustomFormat = 164;
// The first cell XF follows the 15 style XFs.
constexpr quint16 DefaultCellXf = 15;
// Font 4 does not exist in BIFF: the fifth FONT record is font 5.
constexpr quint16 BoldFont = 5;

// Fonts, number formats and the XF table, built as the cells ask for them.
class Styles
{
public:
    quint16 Xf(bool bold, const QString& format)
    {
        const quint16 font = bold ? BoldFont : 0;
        const quint16 formatIndex = FormatIndex(format);
        const quint32 key = quint32(font) << 16 | formatIndex;
        if (font == 0 && formatIndex == 0)
            return DefaultCellXf;
        const auto found = xfs_.constFind(key);
        if (found != xfs_.cend())
            return found.value();
        const auto index = quint16(DefaultCellXf + 1 + cellXfs_.size());
        cellXfs_.append({font, formatIndex});
        xfs_.insert(key, index);
        return index;
    }

    void Write(BiffStream& out) const
    {
        for (int i = 0; i < 5; ++i)
            WriteFont(out, i == 4);
        for (int i = 0; i < formats_.size(); ++i) {
            out.Begin(record::Format);
            out.U16(quint16(FirstCustomFormat + i));
            WriteString16(out, formats_.at(i));
            out.End();
        }
        // The 15 style XFs Excel expects before any cell XF: Normal, then the outline levels.
        for (int i = 0; i < 15; ++i)
            WriteXf(out, i == 1 || i == 2 ? 1 : (i == 3 || i == 4 ? 2 : 0), 0, true, i == 0 ? 0x00 : 0xF4);
        WriteXf(out, 0, 0, false, 0x00);
        for (const auto& [font, format] : cellXfs_)
            WriteXf(out, font, format, false, quint8((format != 0 ? 0x04 : 0) | (font != 0 ? 0x08 : 0)));
        out.Begin(record::Style);
        out.U16(0x8000); // built-in style on XF 0
        out.U8(0x00); // Normal
        out.U8(0xFF);
        out.End();
    }

    // A string with a 16-bit length (XLUnicodeString).
    static void WriteString16(BiffStream& out, const QString& text)
    {
        const bool wide = !BiffStream::Compressible(text);
        out.U16(quint16(text.size()));
        out.U8(wide ? 0x01 : 0x00);
        out.Chars(text, 0, int(text.size()), wide);
    }

    // A string with an 8-bit length (ShortXLUnicodeString).
    static void WriteString8(BiffStream& out, const QString& text)
    {
        const bool wide = !BiffStream::Compressible(text);
        out.U8(quint8(text.size()));
        out.U8(wide ? 0x01 : 0x00);
        out.Chars(text, 0, int(text.size()), wide);
    }

private:
    quint16 FormatIndex(const QString& format)
    {
        if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            return 0;
        const auto found = formatIndexes_.constFind(format);
        if (found != formatIndexes_.cend())
            return found.value();
        if (format.size() > 255)
            throw EOfficeError(
                QStringLiteral("O formato de número \"%1\" passa de 255 caracteres.").arg(format));
        const auto index = quint16(FirstCustomFormat + formats_.size());
        formats_.append(format);
        formatIndexes_.insert(format, index);
        return index;
    }

    static void WriteFont(BiffStream& out, bool bold)
    {
        out.Begin(record::Font);
        out.U16(200); // 10 points in twips
        out.U16(0x0000); // not italic, not struck out
        out.U16(0x7FFF); // automatic colour
        out.U16(bold ? 700 : 400);
        out.U16(0); // no super- or subscript
        out.U8(0); // no underline
        out.U8(2); // swiss family
        out.U8(0); // ANSI character set
        out.U8(0);
        WriteString8(out, QStringLiteral("Arial"));
        out.End();
    }

    static void WriteXf(BiffStream& out, quint16 font, quint16 format, bool style, quint8 used)
    {
        out.Begin(record::Xf);
        out.U16(font);
        out.U16(format);
        // Locked; a style XF has no parent (0xFFF), a cell XF's parent is Normal.
        out.U16(style ? 0xFFF5 : 0x0001);
        out.U8(0x20); // bottom-aligned, general horizontal alignment
        out.U8(0); // no rotation
        out.U8(0); // no indent
        out.U8(used);
        out.U32(0); // no borders
        out.U32(0);
        out.U16(0x20C0); // pattern colours: system foreground and background
        out.End();
    }

    QStringList formats_;
    QHash<QString, quint16> formatIndexes_;
    QList<std::pair<quint16, quint16>> cellXfs_;
    QHash<quint32, quint16> xfs_;
};

void WriteBof(BiffStream& out, quint16 kind)
{
    out.Begin(record::Bof);
    out.U16(0x0600); // BIFF8
    out.U16(kind);
    out.U16(0x0DBB); // build
    out.U16(0x07CC); // year
    out.U32(0);
    out.U32(0x00000006); // lowest version that can read it: BIFF8
    out.End();
}

// The 30-bit RK form of a number when it holds the value exactly: an
// integer, an integer divided by 100, or a double whose low 34 bits are 0.
bool ToRk(double value, quint32& rk)
{
    constexpr double low = -536870912.0; // -2^29
    constexpr double high = 536870911.0;
    if (value == std::floor(value) && value >= low && value <= high) {
        rk = (quint32(qint32(value)) << 2) | 0x2;
        return true;
    }
    const double hundred = std::round(value * 100.0);
    if (hundred >= low && hundred <= high && hundred / 100.0 == value) {
        rk = (quint32(qint32(hundred)) << 2) | 0x3;
        return true;
    }
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x3FFFFFFFFULL) == 0) {
        rk = quint32(bits >> 32) & 0xFFFFFFFCu;
        return true;
    }
    return false;
}

// Column width in characters to BIFF's 1/256 of a character, padding
// included, with the same rounding .xlsx files use.
quint16 ColumnWidthUnits(double characters)
{
    // 7 pixels a digit of the default font, 5 of padding; a narrow column
    // spreads the padding over its width.
    const double pixels
        = characters < 1.0 ? std::floor(characters * 12.0 + 0.5) : std::floor(characters * 7.0 + 0.5) + 5.0;
    const double units = std::floor(pixels / 7.0 * 256.0);
    return quint16(std::min(units, 65535.0));
}

void WriteCellHeader(BiffStream& out, quint16 type, int row, int column, quint16 xf)
{
    out.Begin(type);
    out.U16(quint16(row));
    out.U16(quint16(column));
    out.U16(xf);
}

void WriteNumber(BiffStream& out, int row, int column, quint16 xf, double value)
{
    quint32 rk = 0;
    if (ToRk(value, rk)) {
        WriteCellHeader(out, record::Rk, row, column, xf);
        out.U32(rk);
    } else {
        WriteCellHeader(out, record::Number, row, column, xf);
        out.F64(value);
    }
    out.End();
}

QByteArray SheetStream(const Sheet& sheet, bool selected, Styles& styles, SharedStringTable& texts)
{
    BiffStream out;
    WriteBof(out, 0x0010);

    const QMap<int, double>& widths = sheet.ColumnWidths();
    for (auto it = widths.cbegin(); it != widths.cend() && it.key() < XlsWriter::MaxColumns; ++it) {
        out.Begin(record::ColInfo);
        out.U16(quint16(it.key()));
        out.U16(quint16(it.key()));
        out.U16(ColumnWidthUnits(it.value()));
        out.U16(DefaultCellXf);
        out.U16(0);
        out.U16(0);
        out.End();
    }

    const int rows = sheet.RowCount();
    const int columns = sheet.ColumnCount();
    out.Begin(record::Dimensions);
    out.U32(0);
    out.U32(quint32(rows));
    out.U16(0);
    out.U16(quint16(columns));
    out.U16(0);
    out.End();

    for (int row = 0; row < rows; ++row) {
        const std::vector<Cell>& cells = sheet.Row(row);
        int first = 0;
        int last = int(cells.size());
        while (first < last && cells[std::size_t(first)].IsBlank())
            ++first;
        while (last > first && cells[std::size_t(last - 1)].IsBlank())
            --last;
        if (first == last)
            continue;
        // Each row's description before its cells, as Excel's own files have it.
        out.Begin(record::Row);
        out.U16(quint16(row));
        out.U16(quint16(first));
        out.U16(quint16(last));
        out.U16(0x00FF); // default height
        out.U16(0);
        out.U16(0);
        out.U16(0x0100);
        out.U16(DefaultCellXf);
        out.End();
        for (int column = first; column < last; ++column) {
            const Cell& cell = cells[std::size_t(column)];
            if (cell.IsBlank())
                continue;
            const quint16 xf
                = styles.Xf(sheet.EffectiveBold(row, column), sheet.EffectiveFormat(row, column));
            switch (cell.Type()) {
            case CellType::Empty:
                WriteCellHeader(out, record::Blank, row, column, xf);
                out.End();
                break;
            case CellType::Number:
            case CellType::Integer:
            case CellType::DateTime:
                WriteNumber(out, row, column, xf, cell.NumberValue());
                break;
            case CellType::Text:
                WriteCellHeader(out, record::LabelSst, row, column, xf);
                out.U32(texts.Add(cell.TextValue()));
                out.End();
                break;
            case CellType::Boolean:
                WriteCellHeader(out, record::BoolErr, row, column, xf);
                out.U8(cell.BooleanValue() ? 1 : 0);
                out.U8(0); // a Boolean, not an error code
                out.End();
                break;
            }
        }
    }

    out.Begin(record::Window2);
    // Grid lines, headers, zeros, default grid colour, outline symbols; the
    // first sheet is the selected, shown one.
    out.U16(selected ? 0x06B6 : 0x00B6);
    out.U16(0); // top row
    out.U16(0); // left column
    out.U16(0x0040);
    out.U16(0);
    out.U16(0);
    out.U16(0);
    out.U32(0);
    out.End();
    out.Empty(record::Eof);
    return out.Data();
}

} // namespace

QByteArray XlsWriter::Build(const Workbook& workbook)
{
    std::vector<const Sheet*> sheets;
    const Sheet fallback(Workbook::DefaultSheetName());
    for (int index = 0; index < workbook.SheetCount(); ++index)
        sheets.push_back(&workbook.SheetAt(index));
    if (sheets.empty())
        sheets.push_back(&fallback);
    for (const Sheet* sheet : sheets) {
        const int rows = sheet->RowCount();
        const int columns = sheet->ColumnCount();
        if (rows > MaxRows || columns > MaxColumns)
            throw ESheetTooLarge(sheet->Name(), rows, columns, MaxRows, MaxColumns, QStringLiteral(".xls"));
    }

    Styles styles;
    SharedStringTable texts;
    std::vector<QByteArray> sheetStreams;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        sheetStreams.push_back(SheetStream(*sheets[i], i == 0, styles, texts));

    BiffStream globals;
    WriteBof(globals, 0x0005);
    globals.Begin(record::CodePage);
    globals.U16(Utf16CodePage);
    globals.End();
    globals.Begin(record::Window1);
    globals.U16(0x0168); // window position and size in twips
    globals.U16(0x001E);
    globals.U16(0x3A5C);
    globals.U16(0x2328);
    globals.U16(0x0038); // scroll bars and sheet tabs shown
    globals.U16(0); // first sheet active
    globals.U16(0); // first tab shown
    globals.U16(1); // one tab selected
    globals.U16(0x0258); // tab bar ratio
    globals.End();
    globals.Begin(record::DateMode);
    globals.U16(0); // 1900 date system
    globals.End();
    styles.Write(globals);

    std::vector<qint64> offsetFields;
    for (const Sheet* sheet : sheets) {
        globals.Begin(record::BoundSheet);
        offsetFields.push_back(globals.Position());
        globals.U32(0);
        globals.U8(0); // visible
        globals.U8(0); // worksheet
        Styles::WriteString8(globals, sheet->Name());
        globals.End();
    }
    texts.Write(globals);
    globals.Empty(record::Eof);

    qint64 offset = globals.Position();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        globals.PatchU32(offsetFields[i], quint32(offset));
        offset += sheetStreams[i].size();
    }
    for (const QByteArray& stream : sheetStreams)
        globals.Append(stream);
    return CompoundFile::WithStream(QStringLiteral("Workbook"), globals.Data());
}

void XlsWriter::Write(const Workbook& workbook, const QString& fileName)
{
    FileOutput::CheckTarget(fileName);
    FileOutput::Write(fileName, Build(workbook));
}

} // namespace office
