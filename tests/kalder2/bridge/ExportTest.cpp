/*
 * Exports a grid over a small table with ExportaGridExcel and inspects the files that result. The
 * scripted driver answers the file dialog with a name and a filter number, and a test that expects
 * success also queues the closing message before the call. The .xlsx files are read back by a
 * separate python3 process, so cell types and values are judged from the file's own XML. Each test
 * names its files under tempRoot().
 */
#include "BridgeFixture.h"

#include "common/U_VORTA.h"

#include "data/DataSource.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/CxDataSummary.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/Form.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using namespace kalder2;
using bridgetest::BridgeTest;

// The cells of the first sheet of an .xlsx, read with python's zipfile and
// XML reader: {"A1": ["s", "text"], "B2": ["n", "12.5"], ...} with shared
// strings resolved and the style's bold flag.
QJsonObject ReadXlsx(const QString& fileName)
{
    // A cell without a type attribute counts as a number, "n". A cell of type "s" holds an index
    // into the shared strings, which is replaced by the text itself, and a cell without a value
    // gives an empty text. Cells absent from the sheet are absent from the result too.
    static const char* script = R"PY(
import json, sys, zipfile
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
cells = {}
for c in sheet.iter('{%s}c' % ns['m']):
    t = c.get('t', 'n')
    v = c.find('m:v', ns)
    text = v.text if v is not None else ''
    if t == 's':
        text = shared[int(text)]
    elif t == 'inlineStr':
        text = ''.join(x.text or '' for x in c.iter('{%s}t' % ns['m']))
    cells[c.get('r')] = [t, text]
print(json.dumps(cells))
)PY";
    QProcess python;
    // With -c the script is an argument itself, so the file name arrives as sys.argv[1].
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), fileName});
    // A failure is recorded but does not stop the calling test, which goes on with an empty
    // object.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 could not read " << fileName.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Wires query, data source, view and grid on the form in the way a real window would. The tests
// then change sorting, filter or footer before they export.
class GridExport : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        exec(conn(),
            "create table public.produto (codigo integer, nome varchar(30), lote varchar(10), "
            "peso numeric, validade timestamp, obs varchar(20))");
        // Each row has a purpose: lots with leading zeros must stay text, the second row brings
        // nulls, and the third has a date with a time.
        exec(conn(),
            "insert into public.produto values "
            "(1, 'Picanha', '00123', 12.5, '2024-03-05', 'a'), "
            "(2, 'Alcatra', '00456', null, null, 'b'), "
            "(3, 'Fraldinha', '007', 3.25, '2025-01-31 10:30:00', 'c')");
        query = new data::TQuery(form());
        query->SetDatabaseName(QStringLiteral("Data_Base"));
        query->SQL().Add(QStringLiteral(
            "select codigo, nome, lote, peso, validade, obs from public.produto order by codigo"));
        auto* source = new data::TDataSource(form());
        source->SetDataSet(query);
        grid = new vcl::TcxGrid(form());
        grid->SetName(QStringLiteral("cxGridProduto"));
        grid->SetParent(form());
        view = grid->CreateView<vcl::TcxGridDBTableView>();
        view->SetName(QStringLiteral("view_Produto"));
        view->DataController()->SetDataSource(source);
        grid->Levels()->Add()->SetGridView(view);
        const char* fields[][2] = {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"LOTE", "Lote"}, {"PESO", "Peso"},
            {"VALIDADE", "Validade"}, {"OBS", "Obs"}};
        for (const auto& f : fields) {
            vcl::TcxGridDBColumn* column = view->CreateColumn();
            column->SetFieldName(QLatin1String(f[0]));
            column->SetCaption(QString::fromUtf8(f[1]));
        }
        // The query still delivers this field, so its absence from the export can only come from
        // the column being hidden.
        view->GetColumnByFieldName(QStringLiteral("OBS"))->SetVisible(false);
        query->Open();
    }

    QString file(const QString& name) const { return QDir(tempRoot()).filePath(name); }

    // Call this before ExportaGridExcel, since the message appears during that call.
    void expectDone()
    {
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Exportação do grid concluída.")).Icon(vcl::mtInformation));
    }

    data::TQuery* query = nullptr;
    vcl::TcxGrid* grid = nullptr;
    vcl::TcxGridDBTableView* view = nullptr;
};

TEST_F(GridExport, WritesTheShownRowsAsTypedCellsInXlsx)
{
    // Sets a filter and removes it again: all three rows must be back in the export, not just code
    // 2.
    view->FilterColumn(view->GetColumnByFieldName(QStringLiteral("CODIGO")), 2);
    view->ClearColumnFilter(view->GetColumnByFieldName(QStringLiteral("CODIGO")));
    // The query delivers the rows by code, with Picanha first. Sorting by name moves it to the
    // last place, row 4 below the captions.
    view->GetColumnByFieldName(QStringLiteral("NOME"))->SetSortOrder(vcl::soAscending);
    view->OptionsView.Footer = true;
    view->DataController()->Summary().AddFooterItem(
        view->GetColumnByFieldName(QStringLiteral("CODIGO")), vcl::skCount, QStringLiteral("Total:,0"));

    // The name has no extension; the chosen filter, number 1, has to supply .xlsx.
    driver().ExpectFileDialog(testsupport::File(file("produtos"), 1));
    expectDone();
    ExportaGridExcel(grid);

    const QJsonObject cells = ReadXlsx(file("produtos.xlsx"));
    // An unknown reference gives an empty array, which is how a cell missing from the sheet is
    // recognised.
    auto cell = [&](const char* ref) { return cells.value(QLatin1String(ref)).toArray(); };
    // The captions of the visible columns; the hidden one is left out.
    EXPECT_EQ(cell("A1")[1].toString(), QStringLiteral("Código"));
    EXPECT_EQ(cell("E1")[1].toString(), QStringLiteral("Validade"));
    EXPECT_TRUE(cell("F1").isEmpty());
    // Sorted by name as the grid shows it: Alcatra, Fraldinha, Picanha.
    EXPECT_EQ(cell("B2")[1].toString(), QStringLiteral("Alcatra"));
    EXPECT_EQ(cell("B4")[1].toString(), QStringLiteral("Picanha"));
    // Numbers as numbers, texts keep their zeros, dates as date serials, nulls empty.
    EXPECT_EQ(cell("A4")[0].toString(), QStringLiteral("n"));
    EXPECT_EQ(cell("A4")[1].toString(), QStringLiteral("1"));
    EXPECT_EQ(cell("C4")[0].toString(), QStringLiteral("s"));
    EXPECT_EQ(cell("C4")[1].toString(), QStringLiteral("00123"));
    EXPECT_EQ(cell("D4")[1].toString().toDouble(), 12.5);
    EXPECT_EQ(cell("E4")[0].toString(), QStringLiteral("n"));
    // The serial counts days: 2024-01-01 is 45292, and 5 March comes 31 + 29 + 4 = 64 days later.
    EXPECT_EQ(cell("E4")[1].toString().toDouble(), 45356.0); // 2024-03-05
    // Row 2 is Alcatra, whose weight is null. Leaving the cell out and writing it without a value
    // are both accepted.
    EXPECT_TRUE(cell("D2").isEmpty() || cell("D2")[1].toString().isEmpty());
    // The footer under the rows.
    EXPECT_EQ(cell("A5")[1].toString(), QStringLiteral("Total:3"));
}

TEST_F(GridExport, WritesARealXlsFileForTheXlsFilter)
{
    // Filter 2 adds .xls to the bare name.
    driver().ExpectFileDialog(testsupport::File(file("produtos"), 2));
    expectDone();
    ExportaGridExcel(grid);
    QFile written(file("produtos.xls"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An OLE2 compound file, not a zip.
    EXPECT_EQ(written.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

TEST_F(GridExport, RefusesAnotherExtensionAndWritesNothing)
{
    // A typed extension is kept and not replaced by the one of filter 1, so the export has to
    // refuse it. No closing message is queued.
    driver().ExpectFileDialog(testsupport::File(file("produtos.csv"), 1));
    try {
        ExportaGridExcel(grid);
        ADD_FAILURE() << "exported";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Extensão de arquivo não suportada!"));
    }
    EXPECT_FALSE(QFile::exists(file("produtos.csv")));
}

TEST_F(GridExport, CancelDoesNothing)
{
    // An empty answer stands for a cancelled dialog; neither a message nor a file may follow.
    driver().ExpectFileDialog(testsupport::File(std::nullopt));
    ExportaGridExcel(grid);
    EXPECT_TRUE(QDir(tempRoot()).entryList(QDir::Files).isEmpty());
}

TEST_F(GridExport, AnUpperCaseExtensionIsAccepted)
{
    // The name asks for .XLSX while filter 2 stands for .xls. The extension in the name decides,
    // as the file must be readable as a workbook of the newer kind. Without a sort the first row
    // is Picanha, code 1.
    driver().ExpectFileDialog(testsupport::File(file("PRODUTOS.XLSX"), 2));
    expectDone();
    ExportaGridExcel(grid);
    EXPECT_EQ(ReadXlsx(file("PRODUTOS.XLSX")).value(QStringLiteral("B2")).toArray()[1].toString(),
        QStringLiteral("Picanha"));
}

} // namespace
