/*
 * Checks a grid listing report and a sheet export against a small sales table. The fixture fills
 * the table and opens a query on it, which the TEST_F cases pass to CriaRelatorio or
 * FillSheetFromDataSet. CriaRelatorio places the columns and settles the orientation, so it runs
 * before Prepare, which turns the report into a Document whose pages are read as text lines or
 * written out as PNG and PDF. The plain TEST cases need no rows and run without the database
 * fixture.
 */
#include "report/DataSetSheet.h"
#include "report/DBText.h"
#include "report/Image.h"
#include "report/Shape.h"
#include "report/Label.h"
#include "report/ListingReport.h"
#include "report/ReportOutput.h"
#include "report/SysData.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "office/Sheet.h"
#include "office/Workbook.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace report;

namespace {

// Sales with one column of each kind the listing and the sheet tell apart.
class ListingReportTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because conn() is used from the next statement on.
        DatabaseTest::SetUp();
        exec(conn(),
            "create table public.venda (codigo integer, cliente varchar(40), valor numeric(12,2), "
            "peso double precision, emissao date, registro timestamp, ativo boolean)");
        // The nulls are placed on purpose: row 2 has no peso and no registro, row 3 has no
        // emissao. The sheet test looks for empty cells at two of these spots, so a change here
        // moves its expectations.
        exec(conn(),
            "insert into public.venda values (1, 'Ana', 10.50, 1.25, '2024-03-01', '2024-03-01 10:30', "
            "true), "
            "(2, 'Bia', 2, null, '2024-03-02', null, false), (3, 'Caio', 7.25, 3, null, '2024-03-03 08:00', "
            "true)");
        database_ = std::make_unique<data::TDatabase>();
        database_->SetDatabaseName(QStringLiteral("Data_Base"));
        database_->SetHandle(conn());
        query_ = std::make_unique<data::TQuery>();
        query_->SetDatabase(database_.get());
        // The select order fixes the field indexes, codigo 0 to ativo 6, that the sheet test uses
        // as column numbers. The order by makes row n hold codigo n.
        query_->SQL().SetText(QStringLiteral("select codigo, cliente, valor, peso, emissao, registro, ativo "
                                             "from public.venda order by codigo"));
        query_->Open();
    }

    void TearDown() override
    {
        // Released in reverse order of set-up: the query points at the database object, which in
        // turn was given the base fixture's connection.
        query_.reset();
        database_.reset();
        DatabaseTest::TearDown();
    }

    std::unique_ptr<data::TDatabase> database_;
    std::unique_ptr<data::TQuery> query_;
};

// Builds visible columns from name and width pairs. The title is the field name in upper case
// while the field name itself stays as given, so {"codigo", 50} gives the title CODIGO over the
// field codigo, and tests can tell titles from field names.
QList<GridListingColumn> Columns(std::initializer_list<std::pair<const char*, int>> fields)
{
    QList<GridListingColumn> columns;
    for (const auto& [name, width] : fields)
        columns.append({QString::fromLatin1(name).toUpper(), width, QString::fromLatin1(name), true});
    return columns;
}

} // namespace

TEST(ListingReportFrame, PortraitBandsAndFooterAsDesigned)
{
    ListingReport r;
    EXPECT_EQ(r.Relatorio.Units, Unit::Pixels);
    // The widths are computed values, hence the half-pixel tolerance. The 718 is the portrait
    // limit that the wide grid test has to exceed.
    EXPECT_NEAR(r.DetailBand1->Width(), 718.0, 0.5);
    EXPECT_NEAR(r.ColumnHeaderBand1->Width(), 718.0, 0.5);
    EXPECT_EQ(r.ColumnHeaderBand1->Height, 20);
    EXPECT_EQ(r.DetailBand1->Height, 17);
    EXPECT_EQ(r.ColumnHeaderBand1->Color, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(r.QRShape2->Visible);
    EXPECT_FALSE(r.ShapeRodape->Visible);
    // Portrait positions of the footer items; the wide grid test expects these same values plus a
    // shift.
    EXPECT_EQ(r.QRLabel5->Left, 393);
    EXPECT_EQ(r.QRSysData1->Left, 451);
    EXPECT_EQ(r.QRLabel1->Caption, QStringLiteral("Título do Relatório"));
    EXPECT_TRUE(r.Relatorio.PrintIfEmpty);
    EXPECT_TRUE(r.Relatorio.FirstPageHeader);
    EXPECT_TRUE(r.Relatorio.LastPageFooter);
}

TEST(ListingReportFrame, NumericAlignmentByGridKind)
{
    struct Case
    {
        data::TFieldType type;
        bool dataGrid;
        bool views;
    };
    // Only ftString and ftDateTime differ between the kinds: left in a DataGrid, right in both
    // views. ftDate does not follow ftDateTime and stays left everywhere.
    const Case cases[]
        = {{data::ftSmallint, true, true}, {data::ftInteger, true, true}, {data::ftWord, true, true},
            {data::ftFloat, true, true}, {data::ftCurrency, true, true}, {data::ftBCD, true, true},
            {data::ftLargeint, true, true}, {data::ftString, false, true}, {data::ftDateTime, false, true},
            {data::ftDate, false, false}, {data::ftBoolean, false, false}, {data::ftMemo, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ListingReport::AlignsRight(c.type, ListingGridKind::DataGrid), c.dataGrid) << c.type;
        EXPECT_EQ(ListingReport::AlignsRight(c.type, ListingGridKind::TableView), c.views) << c.type;
        EXPECT_EQ(ListingReport::AlignsRight(c.type, ListingGridKind::BandedView), c.views) << c.type;
    }
}

TEST(ListingReportFrame, WithoutDataSetNothingIsBuilt)
{
    ListingReport r;
    // A null data set yields an empty list even though a column was asked for, and leaves both the
    // header band and the pipeline untouched.
    EXPECT_TRUE(r.CriaRelatorio(nullptr, Columns({{"codigo", 50}}), ListingGridKind::DataGrid).isEmpty());
    EXPECT_TRUE(r.ColumnHeaderBand1->Items().isEmpty());
    EXPECT_EQ(r.Relatorio.DataPipeline, nullptr);
}

TEST(LogoOfDefaultReport, LoadedOnceAndAnErrorKeepsTheDesignPicture)
{
    int calls = 0;
    DefaultReport r;
    QImage design(4, 4, QImage::Format_RGB32);
    design.fill(Qt::red);
    r.QRImage1->Picture = design;
    // Counts its calls and then throws, so one run shows both that the loader is asked once and
    // that its exception does not escape Prepare.
    r.Logotipo = [&calls]() -> QImage {
        ++calls;
        throw std::runtime_error("no logo");
    };
    r.Relatorio.Prepare();
    EXPECT_EQ(calls, 1);
    // Tag becomes 1 although the loader failed.
    EXPECT_EQ(r.QRImage1->Tag, 1);
    EXPECT_EQ(r.QRImage1->Picture, design);

    DefaultReport empty;
    empty.QRImage1->Picture = design;
    // A null image returned without an exception counts as a result and replaces the design
    // picture, unlike the throwing case above.
    empty.Logotipo = [] { return QImage(); };
    empty.Relatorio.Prepare();
    EXPECT_TRUE(empty.QRImage1->Picture.isNull());
}

TEST_F(ListingReportTest, ColumnsSitTenPixelsApartWithTheirAlignment)
{
    ListingReport r;
    const QStringList listed = r.CriaRelatorio(query_.get(),
        Columns({{"codigo", 50}, {"cliente", 120}, {"emissao", 80}}), ListingGridKind::DataGrid);
    EXPECT_EQ(listed, (QStringList{"codigo", "cliente", "emissao"}));
    const QList<Item*> titles = r.ColumnHeaderBand1->Items();
    const QList<Item*> fields = r.DetailBand1->Items();
    // Asserted rather than expected, because the loop below indexes both lists up to 2.
    ASSERT_EQ(titles.size(), 3);
    ASSERT_EQ(fields.size(), 3);
    // Each left edge is the previous one plus its width plus 10: 1, then 1 + 50 + 10 = 61, then 61
    // + 120 + 10 = 191.
    const double lefts[] = {1, 61, 191};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(titles[i]->Left, lefts[i]);
        EXPECT_EQ(fields[i]->Left, lefts[i]);
        EXPECT_EQ(fields[i]->Width, titles[i]->Width);
        EXPECT_TRUE(static_cast<Label*>(titles[i])->Font.Bold);
    }
    // In a DataGrid the integer codigo goes right and the string cliente goes left.
    EXPECT_EQ(static_cast<DBText*>(fields[0])->Alignment, TextAlign::Right);
    EXPECT_EQ(static_cast<DBText*>(fields[1])->Alignment, TextAlign::Left);
    EXPECT_EQ(r.Relatorio.Orientation, PageOrientation::Portrait);

    const Document doc = r.Relatorio.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    const QString all = doc.Pages[0].Lines().join('\n');
    // The titles and names come from the columns and rows, while the two accented captions come
    // from the report's own footer, so they are decoded as UTF-8.
    for (const char* text : {"CODIGO", "CLIENTE", "Ana", "Caio", "Emissão:", "Página:"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
}

TEST_F(ListingReportTest, WideGridTurnsLandscapeMovesFooterAndDropsWhatStillDoesNotFit)
{
    ListingReport r;
    // 1+300 | 311+300 | 621+300 passes 718: landscape (1046 wide) keeps it;
    // 931+200 ends beyond even landscape and is left out; 1141 > 1046 too
    // for the next, but a narrow one at 931 still fits.
    const QStringList listed = r.CriaRelatorio(query_.get(),
        Columns({{"cliente", 300}, {"valor", 300}, {"peso", 300}, {"emissao", 200}, {"codigo", 100}}),
        ListingGridKind::TableView);
    EXPECT_EQ(r.Relatorio.Orientation, PageOrientation::Landscape);
    EXPECT_EQ(listed, (QStringList{"cliente", "valor", "peso", "codigo"}));
    EXPECT_EQ(r.DetailBand1->Items().last()->Left, 931);
    // The footer items move by the width gained in the turn, 1046 - 718 = 328, which keeps their
    // distance from the right edge.
    EXPECT_EQ(r.QRLabel5->Left, 393 + 328);
    EXPECT_EQ(r.QRSysData1->Left, 451 + 328);
    EXPECT_EQ(r.QRLabel6->Left, 620 + 328);
    EXPECT_EQ(r.QRSysData2->Left, 668 + 328);
    // Text columns of the views align right.
    EXPECT_EQ(static_cast<DBText*>(r.DetailBand1->Items().first())->Alignment, TextAlign::Right);
    const Document doc = r.Relatorio.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.Pages[0].Orientation, PageOrientation::Landscape);
}

TEST_F(ListingReportTest, HiddenColumnsListedExceptInTheBandedView)
{
    QList<GridListingColumn> columns = Columns({{"codigo", 50}, {"cliente", 100}});
    // Only codigo is hidden. The flag is ignored for DataGrid and TableView, which still list it,
    // and honoured for BandedView.
    columns[0].Visible = false;
    for (auto kind : {ListingGridKind::DataGrid, ListingGridKind::TableView, ListingGridKind::BandedView}) {
        // A new report for each kind, so columns placed in one pass cannot affect the next.
        ListingReport r;
        const QStringList listed = r.CriaRelatorio(query_.get(), columns, kind);
        if (kind == ListingGridKind::BandedView)
            EXPECT_EQ(listed, QStringList{"cliente"});
        else
            EXPECT_EQ(listed, (QStringList{"codigo", "cliente"}));
    }
}

TEST_F(ListingReportTest, ListingRendersToPngAndPdf)
{
    ListingReport r;
    r.QRLabel1->Caption = QStringLiteral("Listagem Vendas");
    r.CriaRelatorio(query_.get(), Columns({{"codigo", 60}, {"cliente", 200}, {"valor", 90}, {"emissao", 90}}),
        ListingGridKind::DataGrid);
    const Document doc = r.Relatorio.Prepare();
    const QStringList pngs = SavePngPages(doc,
        QDir(QStringLiteral(VELMORO_REPORT_OUT_DIR)).filePath(QStringLiteral("listing")), "listagem", 96);
    ASSERT_EQ(pngs.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(pngs[0]));

    // The skip comes after the PNG checks, so those still run where the tool is missing.
    if (QStringLiteral(VELMORO_PDFTOTEXT).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listagem.pdf");
    WritePdf(doc, pdf);
    QProcess process;
    process.start(QStringLiteral(VELMORO_PDFTOTEXT), {"-enc", "UTF-8", "-layout", pdf, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The value 10.50 is looked for with a decimal comma. "10,5" also matches "10,50", so the
    // number of decimals is not pinned down.
    for (const char* expected : {"Listagem Vendas", "CLIENTE", "Bia", "10,5", "Emissão:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ListingReportTest, SheetCellsFollowTheFieldType)
{
    office::Workbook workbook;
    FillSheetFromDataSet(*query_, workbook, QStringLiteral("Relatório"));
    ASSERT_EQ(workbook.SheetCount(), 1);
    const office::Sheet& sheet = workbook.SheetAt(0);
    EXPECT_EQ(sheet.Name(), QStringLiteral("Relatório"));
    // One title row plus three data rows; sheet rows and columns count from 0, so data row n is
    // sheet row n.
    EXPECT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.CellAt(0, 0).TextValue(), query_->Fields(0)->DisplayLabel());
    EXPECT_TRUE(sheet.RowBold(0));
    EXPECT_EQ(sheet.CellAt(1, 0).Type(), office::CellType::Integer);
    EXPECT_EQ(sheet.CellAt(3, 0).IntegerValue(), 3);
    EXPECT_EQ(sheet.CellAt(1, 1).Type(), office::CellType::Text);
    EXPECT_EQ(sheet.CellAt(1, 1).TextValue(), QStringLiteral("Ana"));
    EXPECT_EQ(sheet.CellAt(1, 2).Type(), office::CellType::Number);
    EXPECT_DOUBLE_EQ(sheet.CellAt(1, 2).NumberValue(), 10.5);
    EXPECT_EQ(sheet.CellAt(1, 3).Type(), office::CellType::Number);
    // Bia's missing peso must give an empty cell, not a zero.
    EXPECT_TRUE(sheet.CellAt(2, 3).IsEmpty()); // null
    EXPECT_EQ(sheet.CellAt(1, 4).Type(), office::CellType::DateTime);
    // Caio's missing emissao, the same rule for a date column.
    EXPECT_TRUE(sheet.CellAt(3, 4).IsEmpty());
    EXPECT_EQ(sheet.CellAt(1, 5).Type(), office::CellType::DateTime);
    // Both cells fall on 2024-03-01, but registro also carries 10:30. It is the greater number
    // only if the time of day survives the export.
    EXPECT_GT(sheet.CellAt(1, 5).NumberValue(), sheet.CellAt(1, 4).NumberValue());
    // Booleans are written as text, not as a cell type of their own.
    EXPECT_EQ(sheet.CellAt(1, 6).Type(), office::CellType::Text);
}

TEST(PdfFileNameOfExport, AppendsOnlyWhenMissing)
{
    // The suffix test ignores case and needs the dot: "rel.PDF" is kept, "/tmp/pdf" gets ".pdf".
    // Another extension is kept and added to, not replaced.
    const std::pair<const char*, const char*> cases[]
        = {{"/tmp/rel", "/tmp/rel.pdf"}, {"/tmp/rel.pdf", "/tmp/rel.pdf"}, {"/tmp/rel.PDF", "/tmp/rel.PDF"},
            {"/tmp/rel.xlsx", "/tmp/rel.xlsx.pdf"}, {"/tmp/pdf", "/tmp/pdf.pdf"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(PdfFileName(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}
