/*
 * Reads a written spreadsheet with a separate Python program, so the tests don't check the writer
 * against its own code. ReadSpreadsheet runs the embedded script once and keeps its JSON output in
 * a ReadBook; Sheet and At then pick parts out of it without touching the file again. Problems
 * with the reader are reported as test failures, and the caller gets an empty book instead of an
 * exception. Rows and columns count from 0 throughout.
 */
#include "SpreadsheetReader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

#include <utility>

namespace officetest {

namespace {

// Takes the path and an optional comma-separated row list, and prints one JSON object. For xlsx,
// xlrd supplies the values, while bold, formats and widths are read from the XML parts. For xls,
// xlrd supplies the styles too, and the script also counts the raw records, notes the longest one
// and checks that the EXTSST entries point at the right strings. Cells are stored under
// "row,column", such as "2,1"; the methods below build the same keys. An uncaught exception gives
// a nonzero exit code, which ReadSpreadsheet reports.
const char* const ReaderScript = R"PY(
import io, json, struct, sys, zipfile
import xml.etree.ElementTree as ET
import xlrd

path = sys.argv[1]
wanted = None
if len(sys.argv) > 2 and sys.argv[2]:
    wanted = set(int(r) for r in sys.argv[2].split(","))
data = open(path, "rb").read()
log = io.StringIO()
out = {"sheets": []}

def cell_json(book, sheet, r, c):
    cell = sheet.cell(r, c)
    entry = {"type": xlrd.sheet.ctype_text.get(cell.ctype, str(cell.ctype)), "value": cell.value}
    if cell.ctype == xlrd.XL_CELL_DATE:
        entry["date"] = list(xlrd.xldate_as_tuple(cell.value, book.datemode))
    return entry

def check_extsst(stream):
    # Where each text of the SST starts (stream offset, offset in its record),
    # following the CONTINUE rules; then each EXTSST bucket must point there.
    pos, starts, buckets, dsst = 0, [], None, None
    records = []
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        records.append((rtype, pos, stream[pos + 4:pos + 4 + length]))
        pos += 4 + length
        if rtype == 0x000A:
            break
    i = next(k for k, r in enumerate(records) if r[0] == 0x00FC)
    rtype, rpos, body = records[i]
    unique = struct.unpack_from("<I", body, 4)[0]
    off = 8
    for n in range(unique):
        if off >= len(body):
            i += 1
            rtype, rpos, body = records[i]
            assert rtype == 0x003C
            off = 0
        starts.append((rpos + 4 + off, 4 + off))
        cch, flags = struct.unpack_from("<HB", body, off)
        off += 3
        size = 2 if flags & 1 else 1
        while cch > 0:
            if off >= len(body):
                i += 1
                rtype, rpos, body = records[i]
                assert rtype == 0x003C
                size = 2 if body[0] & 1 else 1
                off = 1
            take = min(cch, (len(body) - off) // size)
            assert take > 0
            cch -= take
            off += take * size
    ext = next(r for r in records if r[0] == 0x00FF)[2]
    dsst = struct.unpack_from("<H", ext, 0)[0]
    expected = [starts[k] for k in range(0, unique, dsst)]
    got = [struct.unpack_from("<IH", ext, 2 + 8 * k) for k in range((len(ext) - 2) // 8)]
    return [tuple(g) for g in got] == expected

if data[:2] == b"PK":
    out["format"] = "xlsx"
    book = xlrd.open_workbook(file_contents=data, logfile=log)
    z = zipfile.ZipFile(io.BytesIO(data))
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
    styles = ET.fromstring(z.read("xl/styles.xml"))
    fonts = [f.find("m:b", ns) is not None for f in styles.find("m:fonts", ns)]
    numfmts = {}
    nf = styles.find("m:numFmts", ns)
    if nf is not None:
        for f in nf:
            numfmts[int(f.get("numFmtId"))] = f.get("formatCode")
    xfs = [(int(x.get("fontId", "0")), int(x.get("numFmtId", "0"))) for x in styles.find("m:cellXfs", ns)]
    for index, sheet in enumerate(book.sheets()):
        root = ET.fromstring(z.read("xl/worksheets/sheet%d.xml" % (index + 1)))
        xml_cells = {}
        for c in root.iter("{%s}c" % ns["m"]):
            xml_cells[c.get("r")] = c
        widths = {}
        cols = root.find("m:cols", ns)
        if cols is not None:
            for col in cols:
                for k in range(int(col.get("min")), int(col.get("max")) + 1):
                    widths[str(k - 1)] = float(col.get("width"))
        s = {"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": {}, "widths": widths}
        for r in range(sheet.nrows):
            if wanted is not None and r not in wanted:
                continue
            for c in range(sheet.ncols):
                ref = xlrd.formula.cellname(r, c).replace("$", "")
                x = xml_cells.get(ref)
                if x is None:
                    continue
                entry = cell_json(book, sheet, r, c)
                entry["xmlType"] = x.get("t", "n")
                font, fmt = xfs[int(x.get("s", "0"))]
                entry["bold"] = fonts[font]
                if fmt in numfmts:
                    entry["format"] = numfmts[fmt]
                else:
                    entry["format"] = "" if fmt == 0 else xlrd.formatting.std_format_strings.get(fmt, "?")
                s["cells"]["%d,%d" % (r, c)] = entry
        out["sheets"].append(s)
else:
    out["format"] = "xls"
    out["signature"] = data[:8].hex()
    out["difatSectors"] = struct.unpack_from("<I", data, 72)[0]
    book = xlrd.open_workbook(file_contents=data, formatting_info=True, logfile=log)
    stream = xlrd.compdoc.CompDoc(data, logfile=log).get_named_stream("Workbook")
    records = {}
    pos = 0
    longest = 0
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        if rtype == 0 and length == 0 and pos >= len(stream) - 4096:
            break
        records["%04X" % rtype] = records.get("%04X" % rtype, 0) + 1
        longest = max(longest, length)
        pos += 4 + length
    out["records"] = records
    out["longestRecord"] = longest
    out["extsstOk"] = check_extsst(stream)
    for sheet in book.sheets():
        widths = {str(c): info.width / 256.0 for c, info in sheet.colinfo_map.items()}
        s = {"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": {}, "widths": widths}
        for r in range(sheet.nrows):
            if wanted is not None and r not in wanted:
                continue
            for c in range(sheet.ncols):
                if sheet.cell_type(r, c) == xlrd.XL_CELL_EMPTY:
                    continue
                entry = cell_json(book, sheet, r, c)
                xf = book.xf_list[sheet.cell_xf_index(r, c)]
                entry["bold"] = book.font_list[xf.font_index].weight >= 700
                fmt = book.format_map.get(xf.format_key)
                entry["format"] = "" if xf.format_key == 0 else (fmt.format_str if fmt else "")
                s["cells"]["%d,%d" % (r, c)] = entry
        out["sheets"].append(s)
out["log"] = log.getvalue()
json.dump(out, sys.stdout)
)PY";

} // namespace

ReadSheet::ReadSheet(QJsonObject json)
    : json_(std::move(json))
{ }

QString ReadSheet::Name() const
{
    return json_.value(QStringLiteral("name")).toString();
}

// Covers the whole sheet even when rows were filtered, because the filter just thins out the
// cells.
int ReadSheet::Rows() const
{
    return json_.value(QStringLiteral("nrows")).toInt();
}

int ReadSheet::Columns() const
{
    return json_.value(QStringLiteral("ncols")).toInt();
}

// False for a cell the script left out, which includes all cells in rows that weren't asked for.
// Unlike At, it reports no failure, so it suits checks that a cell is absent.
bool ReadSheet::Has(int row, int column) const
{
    return json_.value(QStringLiteral("cells"))
        .toObject()
        .contains(QStringLiteral("%1,%2").arg(row).arg(column));
}

ReadCell ReadSheet::At(int row, int column) const
{
    const QString key = QStringLiteral("%1,%2").arg(row).arg(column);
    const QJsonObject cells = json_.value(QStringLiteral("cells")).toObject();
    ReadCell cell;
    // The failure doesn't stop the test: the caller goes on with a default cell, and its further
    // checks may fail as well.
    if (!cells.contains(key)) {
        ADD_FAILURE() << "no cell at row " << row << ", column " << column;
        return cell;
    }
    const QJsonObject json = cells.value(key).toObject();
    cell.type = json.value(QStringLiteral("type")).toString();
    // Kept as a JSON value, so a test can still tell a number from a text.
    cell.value = json.value(QStringLiteral("value"));
    // Year, month, day, hour, minute and second, in that order. For cells that aren't dates the
    // key is missing and the list stays empty.
    for (const QJsonValue part : json.value(QStringLiteral("date")).toArray())
        cell.date.append(part.toInt());
    // Set for xlsx alone, where it is the t attribute of the cell, or "n" when there is none. For
    // xls it stays empty.
    cell.xmlType = json.value(QStringLiteral("xmlType")).toString();
    cell.bold = json.value(QStringLiteral("bold")).toBool();
    cell.format = json.value(QStringLiteral("format")).toString();
    return cell;
}

// A column without a stored width gives 0. The script has already turned both formats into
// character units: xls widths are divided by 256, and xlsx column ranges are spread over single
// columns.
double ReadSheet::Width(int column) const
{
    return json_.value(QStringLiteral("widths")).toObject().value(QString::number(column)).toDouble();
}

// An index out of range gives a sheet with no name, rows or cells, not a crash.
ReadSheet ReadBook::Sheet(int index) const
{
    return ReadSheet(json_.value(QStringLiteral("sheets")).toArray().at(index).toObject());
}

// Builds the key the script uses, four uppercase hex digits: 0xFC becomes "00fc" and then "00FC".
// A type that doesn't occur gives 0, and so does every type in an xlsx file, which has no such
// records.
int ReadBook::RecordCount(quint16 type) const
{
    return json_.value(QStringLiteral("records"))
        .toObject()
        .value(QStringLiteral("%1").arg(type, 4, 16, QLatin1Char('0')).toUpper())
        .toInt();
}

ReadBook ReadSpreadsheet(const QString& fileName, const QList<int>& rows)
{
    ReadBook book;
    // Fixed when the tests are configured, so a missing interpreter is noticed here, before a
    // process is started.
    const QString python = QStringLiteral(OFFICE_TEST_PYTHON);
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 with the xlrd module was found when the tests were configured "
                         "(Debian package python3-xlrd)";
        return book;
    }
    // Rows 0 and 5 become "0,5". An empty list becomes an empty argument, which the script takes
    // as all rows; naming a few keeps the output small for large sheets.
    QStringList wanted;
    for (const int row : rows)
        wanted.append(QString::number(row));
    QProcess process;
    // The arguments are handed over as a list without a shell, so blanks and accents in the file
    // name need no quoting. After -c and the script text, the file name is sys.argv[1] and the
    // rows are sys.argv[2].
    process.start(
        python, {QStringLiteral("-c"), QString::fromUtf8(ReaderScript), fileName, wanted.join(',')});
    // The reader is a child that ends on its own; this waits for it, not for a timer.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        // The error string explains a process that didn't start, and the standard error output
        // holds the Python traceback when the script itself failed.
        ADD_FAILURE() << "the reader rejected " << fileName.toStdString() << ": "
                      << process.errorString().toStdString() << "\n"
                      << process.readAllStandardError().toStdString();
        return book;
    }
    QJsonParseError error;
    // Standard output has to be pure JSON. The script therefore sends xlrd's messages to a buffer
    // and returns them under "log".
    const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError) {
        ADD_FAILURE() << "unreadable reader output: " << error.errorString().toStdString();
        return book;
    }
    book.json_ = document.object();
    return book;
}

} // namespace officetest
