/*
 * Checks the places, texts and page breaks that laying out a report yields. A test takes the
 * ready-made customer report or builds its own, changes bands, items or handlers, calls Prepare,
 * and reads the returned document back by text or item name. Places are in millimetres on the
 * page, and the expected ones come from adding up margins and the heights of the bands above. When
 * a printed page count is involved the layout runs twice, so handlers that keep state must start
 * afresh in each pass.
 */
#include "ReportFixture.h"
#include "support/CaseName.h"

#include "report/DBCalc.h"
#include "report/DBMemo.h"
#include "report/Group.h"
#include "report/Image.h"
#include "report/Memo.h"
#include "report/Shape.h"
#include "report/SubReport.h"

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace report;
using reporttest::CustomerReport;
using reporttest::TextsFrom;

namespace {

// In millimetres; it absorbs rounding in unit conversions and is far below any band height used
// here.
constexpr double Tolerance = 0.01;

// Counts the texts that came from the Code item, which prints once in each detail band. It falls
// short of the rows if a test hides that item.
int DetailRows(const Page& page)
{
    return int(TextsFrom(page, QStringLiteral("Code")).size());
}

} // namespace

// The places follow from the heights: margin 10, header 15, title 10, column header 8, details 10
// each. So the title is at 25, the column header at 35, the rows at 43, 53 and 63, and the summary
// at 73. The footer is 10 high and stands on the bottom margin: 297 - 10 - 10 = 277.
TEST(ReportLayout, BandsPrintInOrderAtTheirPlaces)
{
    CustomerReport r(3);
    const Document document = r.report.Prepare();

    ASSERT_EQ(document.PageCount(), 1);
    const Page& page = document.Pages.first();
    EXPECT_EQ(page.Size, QSizeF(210, 297));
    EXPECT_EQ(page.Lines(),
        (QStringList{"Listagem de Clientes", "Relatório de teste", "Código Nome", "1 Cliente 1",
            "2 Cliente 2", "3 Cliente 3", "Fim", "1/1"}));

    // Header at the top margin, title and column header below it, the
    // details one band height apart, the footer at the bottom margin.
    EXPECT_NEAR(page.FindText("Listagem de Clientes")->Rect.top(), 10, Tolerance);
    EXPECT_NEAR(page.FindText("Relatório de teste")->Rect.top(), 25, Tolerance);
    EXPECT_NEAR(page.FindText("Código")->Rect.top(), 35, Tolerance);
    EXPECT_NEAR(page.FindText("Cliente 1")->Rect.top(), 43, Tolerance);
    EXPECT_NEAR(page.FindText("Cliente 3")->Rect.top(), 63, Tolerance);
    EXPECT_NEAR(page.FindText("Fim")->Rect.top(), 73, Tolerance);
    EXPECT_NEAR(page.FindText("1/1")->Rect.top(), 277, Tolerance);
    // Items sit at the left margin plus their own left.
    EXPECT_NEAR(page.FindText("Cliente 1")->Rect.left(), 40, Tolerance);
    EXPECT_EQ(page.FindText("1/1")->Alignment, TextAlign::Right);

    const QList<const PageItem*> rule = page.ItemsFrom("HeaderRule");
    ASSERT_EQ(rule.size(), 1);
    EXPECT_EQ(rule.first()->Kind, PageItemKind::Line);
    EXPECT_NEAR(rule.first()->Line.y1(), 21, Tolerance);
    // The rule ends at the right margin, 210 - 10.
    EXPECT_NEAR(rule.first()->Line.x2(), 200, Tolerance);
}

TEST(ReportLayout, DetailsFlowOverPagesWithHeadersAndFootersOnEach)
{
    CustomerReport r(50);
    const Document document = r.report.Prepare();

    ASSERT_EQ(document.PageCount(), 3);
    // Page 1 has 277 - 43 = 234 mm for details, which is 23 rows of 10. Page 2 has no title, so
    // its details start at 33 and 244 mm hold 24 rows. The last 3 of the 50 go to page 3.
    const int rowsPerPage[] = {23, 24, 3};
    for (int i = 0; i < 3; ++i) {
        const Page& page = document.Pages.at(i);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(page.Number, i + 1);
        EXPECT_EQ(DetailRows(page), rowsPerPage[i]);
        EXPECT_NE(page.FindText("Listagem de Clientes"), nullptr);
        EXPECT_NE(page.FindText("Código"), nullptr);
        EXPECT_EQ(TextsFrom(page, "PageNumber"), QStringList{QStringLiteral("%1/3").arg(i + 1)});
        // The title only on the first page, the summary only on the last.
        EXPECT_EQ(page.FindText("Relatório de teste") != nullptr, i == 0);
        EXPECT_EQ(page.FindText("Fim") != nullptr, i == 2);
    }
    // Rows 1 to 23 are on the first page, so the second starts with 24.
    EXPECT_EQ(TextsFrom(document.Pages.at(1), "Name").first(), "Cliente 24");
    // A later page has no title: its details start right under the column header.
    EXPECT_NEAR(document.Pages.at(1).FindText("Cliente 24")->Rect.top(), 33, Tolerance);
    // No detail runs into the footer.
    for (const Page& page : document.Pages) {
        for (const PageItem* item : page.ItemsFrom("Code"))
            EXPECT_LE(item->Rect.top() + 10, 277 + Tolerance);
    }
}

struct PassCase
{
    const char* name;
    SysDataKind footerKind;
    bool twoPass;
    // Expected number of layout runs: 2 when a footer text needs the total or TwoPass asks for it,
    // otherwise 1.
    int passes;
};

// gtest finds this through the parameter's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PassCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportPasses : public ::testing::TestWithParam<PassCase>
{
};

TEST_P(ReportPasses, PageCountTakesASecondPass)
{
    CustomerReport r(30);
    r.pageNumber->Kind = GetParam().footerKind;
    r.report.TwoPass = GetParam().twoPass;
    QList<int> passes;
    // The handler runs at the start of each pass and Pass counts from 1, so both the length of the
    // list and its last entry give the number of passes.
    r.report.OnBeforePrint = [&passes](Report& report) { passes.append(report.Pass()); };

    const Document document = r.report.Prepare();

    EXPECT_EQ(passes.size(), GetParam().passes);
    EXPECT_EQ(passes.last(), GetParam().passes);
    EXPECT_EQ(document.PageCount(), 2);
    // The flag has to be down again after the last pass, or the report would look busy to its next
    // caller.
    EXPECT_FALSE(r.report.Preparing());
}

INSTANTIATE_TEST_SUITE_P(ReportLayout, ReportPasses,
    ::testing::Values(PassCase{"PageOfCount", SysDataKind::PageNumberOfCount, false, 2},
        PassCase{"PageCount", SysDataKind::PageCount, false, 2},
        PassCase{"PageNumberOnly", SysDataKind::PageNumber, false, 1},
        PassCase{"TwoPassForced", SysDataKind::PageNumber, true, 2}),
    testsupport::CaseName());

TEST(ReportLayout, PageCountAndNumberTexts)
{
    CustomerReport r(50);
    auto* count = r.footer->Add<SysData>("Count");
    count->Kind = SysDataKind::PageCount;
    // Text is put in front of the computed value, so the count 3 prints as "Páginas: 3".
    count->Text = "Páginas: ";
    count->Width = 40;
    count->Height = 5;
    auto* number = r.footer->Add<SysData>("Number");
    number->Kind = SysDataKind::PageNumber;
    number->Text = "Página: ";
    number->Left = 60;
    number->Width = 40;
    number->Height = 5;

    const Document document = r.report.Prepare();

    ASSERT_EQ(document.PageCount(), 3);
    // The total is right on page 2 although page 3 is laid out after it; the first pass has
    // already counted the pages.
    EXPECT_EQ(TextsFrom(document.Pages.at(1), "Count"), QStringList{"Páginas: 3"});
    EXPECT_EQ(TextsFrom(document.Pages.at(1), "Number"), QStringList{"Página: 2"});
}

struct PageOptionsCase
{
    const char* name;
    bool firstPageHeader;
    bool lastPageFooter;
};

void PrintTo(const PageOptionsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportPageOptions : public ::testing::TestWithParam<PageOptionsCase>
{
};

// Each option touches one page only: the header on the last page and the footer on the first are
// expected in all four cases.
TEST_P(ReportPageOptions, FirstHeaderAndLastFooterFollowTheirOptions)
{
    CustomerReport r(30);
    r.report.FirstPageHeader = GetParam().firstPageHeader;
    r.report.LastPageFooter = GetParam().lastPageFooter;

    const Document document = r.report.Prepare();

    // Leaving out the first header does not change the page count. The details then start at 28
    // instead of 43, so page 1 takes 24 rows instead of 23, and the rest of the 30 still needs a
    // second page.
    ASSERT_EQ(document.PageCount(), 2);
    const Page& first = document.Pages.at(0);
    const Page& last = document.Pages.at(1);
    EXPECT_EQ(first.FindText("Listagem de Clientes") != nullptr, GetParam().firstPageHeader);
    EXPECT_NE(last.FindText("Listagem de Clientes"), nullptr);
    EXPECT_EQ(TextsFrom(first, "PageNumber"), QStringList{"1/2"});
    EXPECT_EQ(TextsFrom(last, "PageNumber").size(), GetParam().lastPageFooter ? 1 : 0);
    // Without the first header the title takes its place at the top.
    EXPECT_NEAR(
        first.FindText("Relatório de teste")->Rect.top(), GetParam().firstPageHeader ? 25 : 10, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(ReportLayout, ReportPageOptions,
    ::testing::Values(PageOptionsCase{"Both", true, true}, PageOptionsCase{"NoFirstHeader", false, true},
        PageOptionsCase{"NoLastFooter", true, false}, PageOptionsCase{"Neither", false, false}),
    testsupport::CaseName());

// With no rows, the detail band is skipped while the other bands print as usual. With PrintIfEmpty
// off the document has no pages at all, not one blank page.
TEST(ReportLayout, EmptyReportPrintsOnlyWithPrintIfEmpty)
{
    CustomerReport r(0);

    r.report.PrintIfEmpty = true;
    const Document printed = r.report.Prepare();
    ASSERT_EQ(printed.PageCount(), 1);
    EXPECT_EQ(printed.Pages.first().Lines(),
        (QStringList{"Listagem de Clientes", "Relatório de teste", "Código Nome", "Fim", "1/1"}));

    r.report.PrintIfEmpty = false;
    EXPECT_EQ(r.report.Prepare().PageCount(), 0);
}

TEST(ReportLayout, ReportWithoutPipelinePrintsItsDetailOnce)
{
    CustomerReport r(0);
    // Having no pipeline differs from having one without rows: the detail prints once, and
    // PrintIfEmpty being off does not suppress the page.
    r.report.DataPipeline = nullptr;
    r.report.PrintIfEmpty = false;
    auto* note = r.detail->Add<Label>("Note");
    note->Caption = "Sem dados";
    note->Width = 50;
    note->Height = 5;

    const Document document = r.report.Prepare();

    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_EQ(TextsFrom(document.Pages.first(), "Note"), QStringList{"Sem dados"});
}

TEST(ReportLayout, BandBeforePrintCanLeaveTheBandOut)
{
    CustomerReport r(6);
    // The flag is an output argument and applies to this row only, so rows 2, 4 and 6 are skipped
    // and the next row is asked again.
    r.detail->OnBeforePrint
        = [&r](Band&, bool& print) { print = r.pipeline.FieldValue("CODIGO").AsInteger() % 2 == 1; };
    // Hiding the band from inside its own handler also takes effect at once, in time for this very
    // print.
    r.summary->OnBeforePrint = [](Band& band, bool&) { band.Visible = false; };
    // The page count makes two passes; state of the handlers starts again with each.
    int afterPrints = 0;
    // Three bands print in each of two passes. Without the reset at the start of a pass the count
    // would end at 6 instead of 3.
    r.report.OnBeforePrint = [&afterPrints](Report&) { afterPrints = 0; };
    r.detail->OnAfterPrint = [&afterPrints](Band&) { ++afterPrints; };

    const Document document = r.report.Prepare();

    const Page& page = document.Pages.first();
    EXPECT_EQ(TextsFrom(page, "Name"), (QStringList{"Cliente 1", "Cliente 3", "Cliente 5"}));
    // Left-out bands leave no gap.
    EXPECT_NEAR(page.FindText("Cliente 3")->Rect.top(), 53, Tolerance);
    EXPECT_EQ(page.FindText("Fim"), nullptr);
    EXPECT_EQ(afterPrints, 3);
}

TEST(ReportLayout, ItemBeforePrintChangesOrHidesItsText)
{
    CustomerReport r(3);
    // The text is passed by reference, so a handler can replace what prints without touching the
    // data. Clearing the flag drops this one item and keeps the rest of the band.
    r.name->OnBeforePrint = [](Item&, QString& text, bool& print) {
        if (text == "Cliente 2")
            print = false;
        else
            text = text.toUpper();
    };
    r.code->OnBeforePrint = [&r](Item& item, QString&, bool&) {
        // Visible stays as set, so the handler assigns it for each row instead of only switching
        // it off. Row 3 loses its code but keeps its name.
        item.Visible = r.pipeline.FieldValue("CODIGO").AsInteger() != 3;
    };
    r.headerTitle->Caption = "Título trocado";

    // The page is copied out because the document returned by Prepare is a temporary that ends
    // with this statement.
    const Page page = r.report.Prepare().Pages.first();

    EXPECT_EQ(TextsFrom(page, "Name"), (QStringList{"CLIENTE 1", "CLIENTE 3"}));
    EXPECT_EQ(TextsFrom(page, "Code"), (QStringList{"1", "2"}));
    EXPECT_NE(page.FindText("Título trocado"), nullptr);
}

// The turned page is 297 by 210. The bands widen to 297 - 20 = 277, and the footer moves up to 210
// - 10 - 10 = 190.
TEST(ReportLayout, LandscapeTurnsThePageAndWidensTheBands)
{
    CustomerReport r(40);
    r.report.Orientation = PageOrientation::Landscape;
    r.pageNumber->AlignToBand = true;

    EXPECT_NEAR(r.detail->Width(), 277, Tolerance);
    const Document document = r.report.Prepare();

    // Page 1 holds 14 rows. Page 2 has no title and holds 15, which leaves 11 of the 40 for page
    // 3.
    ASSERT_EQ(document.PageCount(), 3);
    const Page& page = document.Pages.first();
    EXPECT_EQ(page.Orientation, PageOrientation::Landscape);
    EXPECT_EQ(page.Size, QSizeF(297, 210));
    // Right-aligned to the band: its right edge is the right margin.
    EXPECT_NEAR(page.FindText("1/3")->Rect.right(), 287, Tolerance);
    EXPECT_NEAR(page.FindText("1/3")->Rect.top(), 190, Tolerance);
    // 210 - 20 margins - 10 footer - 15 header - 10 title - 8 columns: 14 rows.
    EXPECT_EQ(DetailRows(page), 14);
}

TEST(ReportLayout, PixelUnitsAreScreenPixels)
{
    CustomerReport r(1);
    r.report.Units = Unit::Pixels;
    // As the conversion shows, margins are kept in millimetres even when the bands and items are
    // measured in pixels.
    r.report.Margins.Left = ToMillimetres(38, Unit::Pixels);
    r.report.Margins.Right = ToMillimetres(38, Unit::Pixels);
    r.detail->Height = 17;
    r.name->Left = 96;

    // A4 is 793.7 pixels wide.
    EXPECT_NEAR(r.detail->Width(), 718, 0.5);
    const Page page = r.report.Prepare().Pages.first();
    // An inch is 96 pixels or 25.4 mm. Margin and left make 38 + 96 = 134 pixels, about 35.45 mm
    // on the page.
    EXPECT_NEAR(page.FindText("Cliente 1")->Rect.left(), (38 + 96) * 25.4 / 96, Tolerance);
}

// Both labels start as boxes 100 wide at 20 in the band, so from 30 to 130 on the page. Shrinking
// to the text keeps the left edge at 30 for the first and the right edge at 130 for the
// right-aligned one. The widths depend on the font, so they are only bounded.
TEST(ReportLayout, AutoSizeKeepsTheAlignedEdge)
{
    CustomerReport r(1);
    auto* left = r.summary->Add<Label>("Left");
    left->Caption = "Esquerda";
    left->Left = 20;
    left->Width = 100;
    left->Height = 5;
    left->AutoSize = true;
    auto* right = r.summary->Add<Label>("Right");
    right->Caption = "Direita";
    right->Left = 20;
    right->Width = 100;
    right->Height = 5;
    right->AutoSize = true;
    right->Alignment = TextAlign::Right;

    const Page page = r.report.Prepare().Pages.first();

    const QRectF leftRect = page.FindText("Esquerda")->Rect;
    const QRectF rightRect = page.FindText("Direita")->Rect;
    EXPECT_NEAR(leftRect.left(), 30, Tolerance);
    EXPECT_LT(leftRect.width(), 30);
    EXPECT_GT(leftRect.width(), 5);
    EXPECT_NEAR(rightRect.right(), 130, Tolerance);
    EXPECT_LT(rightRect.width(), 30);
}

TEST(ReportLayout, GroupsPrintHeadersAndFootersAroundTheirRows)
{
    // The rows are sorted by region and then by city, because a group breaks whenever its value
    // changes from one row to the next. Unsorted rows would open the same region twice.
    report::MemoryPipeline pipeline({"REGIAO", "CIDADE", "VALOR"});
    pipeline.AppendRow({"Norte", "Belém", 10.0});
    pipeline.AppendRow({"Norte", "Belém", 20.0});
    pipeline.AppendRow({"Norte", "Manaus", 5.0});
    pipeline.AppendRow({"Sul", "Curitiba", 7.0});
    Report report;
    report.DataPipeline = &pipeline;
    auto addText = [](Band* band, const QString& name, const QString& field) {
        auto* text = band->Add<DBText>(name);
        text->DataField = field;
        text->Width = 40;
        text->Height = 5;
        return text;
    };
    auto addSum = [](Band* band, const QString& name, Group* reset) {
        auto* sum = band->Add<DBCalc>(name);
        sum->DataField = "VALOR";
        sum->ResetGroup = reset;
        sum->Left = 100;
        sum->Width = 20;
        sum->Height = 5;
        return sum;
    };
    // The order of creation sets the nesting: the region is the outer group and the city the inner
    // one. When a region ends, the city's footer prints before the region's.
    Group* region = report.AddGroup("Region", "REGIAO");
    Group* city = report.AddGroup("City", "CIDADE");
    region->Header()->Height = 6;
    city->Header()->Height = 6;
    region->Footer()->Height = 6;
    city->Footer()->Height = 6;
    addText(region->Header(), "RegionHeader", "REGIAO");
    addText(city->Header(), "CityHeader", "CIDADE");
    // A footer prints while the group's last row is current.
    addText(city->Footer(), "CityFooter", "CIDADE");
    addSum(city->Footer(), "CitySum", city);
    addText(region->Footer(), "RegionFooter", "REGIAO");
    addSum(region->Footer(), "RegionSum", region);
    Band* detail = report.AddBand(BandType::Detail);
    detail->Height = 5;
    addText(detail, "Value", "VALOR");
    // Without a reset group the sum runs on through the whole report, so it prints 10, 30, 35 and
    // 42 in the rows, and the summary repeats 42. The city sums restart and give 30, 5 and 7, the
    // region sums 35 and 7.
    addSum(detail, "Running", nullptr);
    Band* summary = report.AddBand(BandType::Summary);
    summary->Height = 6;
    addSum(summary, "Total", nullptr);

    const Page page = report.Prepare().Pages.first();

    EXPECT_EQ(page.Lines(),
        (QStringList{"Norte", "Belém", "10 10", "20 30", "Belém 30", "Manaus", "5 35", "Manaus 5", "Norte 35",
            "Sul", "Curitiba", "7 42", "Curitiba 7", "Sul 7", "42"}));
}

TEST(ReportLayout, GroupNewPageStartsEachGroupButTheFirstOnANewPage)
{
    CustomerReport r(6);
    // Only the rows are replaced. The fields stay, so each new row must give code, name, group and
    // value in that order.
    r.pipeline.Clear();
    for (const char* group : {"A", "A", "B", "C", "C", "D"})
        r.pipeline.AppendRow({1, "x", group, 1.0});
    Group* group = r.report.AddGroup("Group", "GRUPO");
    group->Header()->Height = 6;
    auto* key = group->Header()->Add<DBText>("Key");
    key->DataField = "GRUPO";
    key->Width = 20;
    key->Height = 5;
    // The footer's page count causes a second pass, and the first one leaves NewPage switched off.
    // Setting it here lets both passes break at the same places; otherwise the second would put
    // all groups on one page.
    r.report.OnBeforePrint = [group](Report&) { group->NewPage = true; };
    // Changed while printing, it counts from the next break: after "B" the
    // groups share pages.
    group->Header()->OnAfterPrint = [group, &r](Band&) {
        if (r.pipeline.FieldValue("GRUPO").AsString() == "B")
            group->NewPage = false;
    };

    const Document document = r.report.Prepare();

    // A is the first group and needs no break, B starts page 2, and C and D follow on that page
    // because the option is off by then.
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(TextsFrom(document.Pages.at(0), "Key"), QStringList{"A"});
    EXPECT_EQ(TextsFrom(document.Pages.at(1), "Key"), (QStringList{"B", "C", "D"}));
}

TEST(ReportLayout, RunningCountInTheDetail)
{
    CustomerReport r(3);
    auto* count = r.detail->Add<DBCalc>("Count");
    // Counting needs no data field. The numbers start from 1 in the final output although the
    // layout ran twice, so calculated items are cleared between passes.
    count->Kind = CalcKind::Count;
    count->Left = 150;
    count->Width = 20;
    count->Height = 5;

    const Page page = r.report.Prepare().Pages.first();
    EXPECT_EQ(TextsFrom(page, "Count"), (QStringList{"1", "2", "3"}));
}

TEST(ReportLayout, StretchingMemoGrowsItsBand)
{
    CustomerReport r(2);
    r.pipeline.Clear();
    const QString longText = QString("palavra ").repeated(40).trimmed();
    r.pipeline.AppendRow({1, longText, "A", 1.0});
    r.pipeline.AppendRow({2, "curto", "A", 1.0});
    // The memo shows the same field in nearly the same place, so the plain name item is taken out
    // first.
    r.detail->RemoveItem(r.name);
    auto* memo = r.detail->Add<DBMemo>("Memo");
    memo->DataField = "NOME";
    memo->Left = 30;
    memo->Width = 60;
    memo->Height = 5;

    const Page page = r.report.Prepare().Pages.first();

    const QStringList lines = TextsFrom(page, "Memo");
    ASSERT_GT(lines.size(), 3);
    // All entries but the last belong to the first row. The text breaks at spaces and drops them,
    // so joining the lines with single spaces gives the original back.
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(' '), longText);
    EXPECT_EQ(lines.last(), "curto");
    const QList<const PageItem*> runs = page.ItemsFrom("Memo");
    for (const PageItem* run : runs)
        EXPECT_LE(run->Rect.width(), 60 + Tolerance);
    // The line height depends on the font, so it is measured from the first two lines instead of
    // being assumed.
    const double lineHeight = runs.at(1)->Rect.top() - runs.at(0)->Rect.top();
    EXPECT_GT(lineHeight, 3);
    // The band grew by what the memo needs beyond its own height.
    const double grownBand = 10 + (lines.size() - 1) * lineHeight - 5;
    EXPECT_NEAR(page.FindText("curto")->Rect.top(), 43 + grownBand, Tolerance);
}

TEST(ReportLayout, MemoWithoutStretchShowsWhatFits)
{
    CustomerReport r(1);
    auto* memo = r.detail->Add<Memo>("Memo");
    memo->Lines = "um\ndois\ntrês\nquatro";
    memo->Left = 120;
    memo->Width = 60;
    memo->Height = 9;
    // Without stretching the memo is cut to whole lines: two fit into 9 mm at 8 points and the
    // other two are not printed. The band keeps its 10 mm, so the summary still starts at 53.
    memo->Stretch = false;
    memo->Font.Size = 8;

    const Page page = r.report.Prepare().Pages.first();

    EXPECT_EQ(TextsFrom(page, "Memo"), (QStringList{"um", "dois"}));
    EXPECT_NEAR(page.FindText("Fim")->Rect.top(), 53, Tolerance);
}

TEST(ReportLayout, BandThatDoesNotFitMovesWholeToTheNextPage)
{
    // The 22 rows end at 43 + 220 = 263, which leaves 14 mm above the footer at 277. That is
    // enough for a row of 10 but not for one stretched to four lines.
    CustomerReport r(22);
    // A plain row 23 would still fit on page 1; with a memo of four lines it does not.
    r.pipeline.AppendRow({23, "linha 1\nlinha 2\nlinha 3\nlinha 4", "A", 1.0});
    r.detail->RemoveItem(r.name);
    auto* memo = r.detail->Add<DBMemo>("Memo");
    memo->DataField = "NOME";
    memo->Left = 30;
    memo->Width = 80;
    memo->Height = 5;

    const Document document = r.report.Prepare();

    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(TextsFrom(document.Pages.at(0), "Code").size(), 22);
    // The band is not split between pages: all four lines move together and start right under the
    // column header, at 33.
    EXPECT_EQ(
        TextsFrom(document.Pages.at(1), "Memo"), (QStringList{"linha 1", "linha 2", "linha 3", "linha 4"}));
    EXPECT_NEAR(document.Pages.at(1).FindText("linha 1")->Rect.top(), 33, Tolerance);
    EXPECT_EQ(TextsFrom(document.Pages.at(1), "PageNumber"), QStringList{"2/2"});
}

TEST(ReportLayout, ItemsAreCreatedAndRemovedAtRunTime)
{
    CustomerReport r(1);
    // Items are found by name regardless of case, as this one is called "Name" elsewhere.
    EXPECT_EQ(r.report.FindItem("name"), r.name);
    // RightEdge is the largest left plus width in the band. The name gives 30 + 80 = 110, the new
    // label 120 + 30 = 150, and with both removed the code item leaves 20.
    EXPECT_NEAR(r.detail->RightEdge(), 110, Tolerance);

    auto* extra = r.detail->Add<Label>("Extra");
    extra->Caption = "novo";
    extra->Left = 120;
    extra->Width = 30;
    extra->Height = 5;
    EXPECT_NEAR(r.detail->RightEdge(), 150, Tolerance);
    // The report is prepared again after each change, so items and bands may come and go between
    // runs.
    EXPECT_NE(r.report.Prepare().Pages.first().FindText("novo"), nullptr);

    r.detail->RemoveItem(extra);
    r.detail->RemoveItem(r.name);
    EXPECT_EQ(r.report.FindItem("Extra"), nullptr);
    EXPECT_NEAR(r.detail->RightEdge(), 20, Tolerance);
    const Page page = r.report.Prepare().Pages.first();
    EXPECT_EQ(page.FindText("novo"), nullptr);
    EXPECT_EQ(page.FindText("Cliente 1"), nullptr);

    r.report.RemoveBand(BandType::Title);
    EXPECT_EQ(r.report.FindBand(BandType::Title), nullptr);
    EXPECT_EQ(r.report.Prepare().Pages.first().FindText("Relatório de teste"), nullptr);
}

TEST(ReportLayout, ShapesImagesAndBandColours)
{
    CustomerReport r(1);
    r.detail->Color = QColor(Qt::lightGray);
    auto* box = r.summary->Add<Shape>("Box");
    box->Kind = ShapeKind::Rectangle;
    box->Left = 100;
    box->Width = 50;
    box->Height = 8;
    box->BrushColor = Qt::yellow;
    auto* bar = r.summary->Add<Shape>("Bar");
    bar->Kind = ShapeKind::VerticalLine;
    bar->Left = 160;
    bar->Width = 4;
    bar->Height = 8;
    bar->PenWidth = 1;
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // 3780 dots per metre is 96 dpi, so the natural size of the picture does not depend on the
    // screen of the machine.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    auto* stretched = r.header->Add<Image>("Logo");
    stretched->Picture = picture;
    stretched->Left = 150;
    stretched->Width = 40;
    stretched->Height = 10;
    stretched->Stretch = true;
    auto* natural = r.header->Add<Image>("Natural");
    natural->Picture = picture;
    natural->Left = 100;
    natural->Width = 40;
    natural->Height = 10;

    const Page page = r.report.Prepare().Pages.first();

    // A coloured band adds a filled rectangle under the band's own name, spanning the page between
    // the margins: 190 wide. The comparison further down is between pointers into the page's item
    // list, where a lower address means an earlier item.
    const QList<const PageItem*> band = page.ItemsFrom("Detail");
    ASSERT_EQ(band.size(), 1);
    EXPECT_EQ(band.first()->Kind, PageItemKind::Rect);
    EXPECT_EQ(band.first()->Rect, QRectF(10, 43, 190, 10));
    // The band's colour lies behind its items.
    EXPECT_LT(band.first(), page.FindText("Cliente 1"));

    const PageItem* boxItem = page.ItemsFrom("Box").first();
    EXPECT_EQ(boxItem->Kind, PageItemKind::Rect);
    EXPECT_EQ(boxItem->Rect, QRectF(110, 53, 50, 8));
    EXPECT_EQ(boxItem->BrushColor, QColor(Qt::yellow));
    const PageItem* barItem = page.ItemsFrom("Bar").first();
    // The line runs down the middle of its box: 10 + 160 + 4 / 2 = 172. The summary starts at 53,
    // after the single row, and the bar is 8 high.
    EXPECT_EQ(barItem->Line, QLineF(172, 53, 172, 61));
    EXPECT_DOUBLE_EQ(barItem->PenWidth, 1);

    EXPECT_EQ(page.ItemsFrom("Logo").first()->Rect, QRectF(160, 10, 40, 10));
    // 96 by 48 pixels at 96 dpi is 25.4 by 12.7 mm: shrunk to 10 mm high.
    const QRectF naturalRect = page.ItemsFrom("Natural").first()->Rect;
    EXPECT_NEAR(naturalRect.height(), 10, Tolerance);
    // Without Stretch the picture keeps its proportions: 25.4 by 12.7 scaled to a height of 10
    // gives 20 by 10, placed at the left of its box of 40.
    EXPECT_NEAR(naturalRect.width(), 20, Tolerance);
    EXPECT_NEAR(naturalRect.left(), 110, Tolerance);
}

// Three orders hold 2, 30 and 2 items, so the second cannot finish on the first page. The child
// report runs once for each order, within the detail band, and the band stretches around it.
TEST(ReportLayout, SubReportRunsForEachRowAndContinuesOnTheNextPage)
{
    report::MemoryPipeline orders({"PEDIDO"});
    for (int order = 1; order <= 3; ++order)
        orders.AppendRow({order});
    report::MemoryPipeline items({"PEDIDO", "PRODUTO", "QUANTIDADE"});
    auto fillItems = [&items](int order) {
        // The rows of the previous order have to go first, because the same pipeline serves all
        // orders.
        items.Clear();
        const int count = order == 2 ? 30 : 2;
        for (int i = 1; i <= count; ++i)
            items.AppendRow({order, QStringLiteral("P%1-%2").arg(order).arg(i), 1.5});
    };

    Report report("Pedidos");
    report.DataPipeline = &orders;
    Band* footer = report.AddBand(BandType::PageFooter);
    footer->Height = 10;
    Band* detail = report.AddBand(BandType::Detail);
    detail->Height = 20;
    auto* number = detail->Add<DBText>("Order");
    number->DataField = "PEDIDO";
    number->Width = 30;
    number->Height = 5;
    // The items of the order are fetched when its number prints.
    number->OnBeforePrint = [&orders, &fillItems](Item&, QString&, bool&) {
        fillItems(orders.FieldValue("PEDIDO").AsInteger());
    };
    auto* sub = detail->Add<SubReport>("Items");
    // The subreport declares a height of 8 but takes what its rows need. Items that lie below it,
    // such as the label at 15, are pushed down to stay after it.
    sub->Top = 6;
    sub->Left = 5;
    sub->Height = 8;
    auto* below = detail->Add<Label>("Below");
    below->Caption = "fim do pedido";
    below->Top = 15;
    below->Width = 40;
    below->Height = 5;

    Report& child = sub->ChildReport();
    // The child reads whatever the pipeline holds when it starts, so the order's rows must be in
    // place by then. That is the job of the handler on the order number above it.
    child.DataPipeline = &items;
    Band* childColumns = child.AddBand(BandType::ColumnHeader);
    childColumns->Height = 6;
    auto* productTitle = childColumns->Add<Label>("ProductTitle");
    productTitle->Caption = "Produto";
    productTitle->Width = 40;
    productTitle->Height = 5;
    Band* childDetail = child.AddBand(BandType::Detail);
    childDetail->Height = 10;
    auto* product = childDetail->Add<DBText>("Product");
    product->DataField = "PRODUTO";
    product->Width = 40;
    product->Height = 5;
    Band* childSummary = child.AddBand(BandType::Summary);
    childSummary->Height = 6;
    auto* total = childSummary->Add<DBCalc>("Total");
    total->DataField = "QUANTIDADE";
    total->Width = 40;
    total->Height = 5;

    // A search from the main report also reaches items inside its subreports.
    EXPECT_EQ(report.FindItem("Product"), product);
    const Document document = report.Prepare();

    ASSERT_EQ(document.PageCount(), 2);
    const Page& first = document.Pages.at(0);
    const Page& second = document.Pages.at(1);
    EXPECT_EQ(TextsFrom(first, "Order"), (QStringList{"1", "2"}));
    // The order number is not repeated when order 2 continues, so page 2 shows only the number of
    // order 3.
    EXPECT_EQ(TextsFrom(second, "Order"), QStringList{"3"});
    // Order 1: items under its number, offset by the subreport's place.
    EXPECT_NEAR(first.FindText("P1-1")->Rect.top(), 10 + 6 + 6, Tolerance);
    EXPECT_NEAR(first.FindText("P1-1")->Rect.left(), 15, Tolerance);
    // Order 2 continues on page 2 under a repeated column header.
    EXPECT_EQ(TextsFrom(first, "ProductTitle").size(), 2);
    // On page 1 the titles belong to orders 1 and 2; on page 2 to the rest of order 2 and to order
    // 3.
    EXPECT_EQ(TextsFrom(second, "ProductTitle").size(), 2);
    const QStringList continued = TextsFrom(second, "Product");
    ASSERT_FALSE(continued.isEmpty());
    EXPECT_NEAR(second.FindText(continued.first())->Rect.top(), 10 + 6, Tolerance);
    // No item is lost or printed twice at the page break, wherever it falls.
    EXPECT_EQ(TextsFrom(first, "Product").size() + continued.size(), 2 + 30 + 2);
    // Each order's total, and the band's item below the subreport after it.
    EXPECT_EQ(TextsFrom(first, "Total"), QStringList{"3"});
    // The child's total starts again for each order although it has no reset group: 30 * 1.5 = 45
    // and 2 * 1.5 = 3.
    EXPECT_EQ(TextsFrom(second, "Total"), (QStringList{"45", "3"}));
    const PageItem* order2End = second.ItemsFrom("Below").first();
    EXPECT_GT(order2End->Rect.top(), second.FindText("45")->Rect.top());
    // Page 1 has only the closing label of order 1. That of order 2 follows its last item onto
    // page 2.
    EXPECT_EQ(TextsFrom(first, "Below").size(), 1);
}

TEST(ReportLayout, PrintDateComesFromTheWorkstationClock)
{
    // The clock is fixed so that the expected texts are constant. It is shared by the whole
    // process and is therefore released at the end of the test.
    rtl::SetTestClock(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 30, 15, 0));
    CustomerReport r(1);
    // An empty format means the default for the kind. In the explicit one nn stands for minutes,
    // because mm is the month. The title kind ignores the clock and prints the name of the report.
    const struct
    {
        SysDataKind kind;
        QString format;
        QString expected;
    } cases[] = {
        {SysDataKind::Date, {}, "Emissão: 05/03/2024"},
        {SysDataKind::Time, {}, "Emissão: 14:30:15"},
        {SysDataKind::DateTime, {}, "Emissão: 05/03/2024 14:30:15"},
        {SysDataKind::DateTime, "dd/mm/yy hh:nn", "Emissão: 05/03/24 14:30"},
        {SysDataKind::ReportTitle, {}, "Emissão: Clientes"},
    };
    auto* printed = r.footer->Add<SysData>("Printed");
    printed->Text = "Emissão: ";
    printed->Width = 80;
    printed->Height = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        printed->Kind = c.kind;
        // The same item serves all cases, so the format is assigned even when empty; otherwise one
        // case's format would carry over to the next.
        printed->DisplayFormat = c.format;
        EXPECT_EQ(TextsFrom(r.report.Prepare().Pages.first(), "Printed"), QStringList{c.expected});
    }
    rtl::ClearTestClock();
}

TEST(ReportLayout, DisplayFormatsOfFieldsAndSums)
{
    CustomerReport r(2);
    r.pipeline.Clear();
    r.pipeline.AppendRow({1, "12345678000195", "A", 1234.5});
    r.pipeline.AppendRow({2, "1234", "A", -2.25});
    // A text's format is an edit mask; a text that does not fit it shows as it is.
    auto* cnpj = r.detail->Add<DBText>("Cnpj");
    cnpj->DataField = "NOME";
    // The mask takes 14 digits, and the 0 after it says that the punctuation is not part of the
    // stored text. So 12345678000195 gets its separators, while 1234 is too short and prints
    // unchanged.
    cnpj->DisplayFormat = "99.999.999/9999-99;0;_";
    cnpj->Width = 40;
    cnpj->Height = 5;
    auto* value = r.detail->Add<DBText>("Value");
    value->DataField = "VALOR";
    // For a number the same property is a numeric format. The part after the semicolon is for
    // negative values, so -2.25 prints as (2,25). The comma and point in the format are
    // placeholders and come out as point and comma.
    value->DisplayFormat = "#,0.00;(#,0.00)";
    value->Left = 120;
    value->Width = 40;
    value->Height = 5;
    auto* sum = r.summary->Add<DBCalc>("Sum");
    sum->DataField = "VALOR";
    sum->DisplayFormat = "#,0.000";
    sum->Left = 120;
    sum->Width = 40;
    sum->Height = 5;

    const Page page = r.report.Prepare().Pages.first();

    EXPECT_EQ(TextsFrom(page, "Value"), (QStringList{"1.234,50", "(2,25)"}));
    EXPECT_EQ(TextsFrom(page, "Cnpj"), (QStringList{"12.345.678/0001-95", "1234"}));
    // 1234.5 - 2.25 = 1232.25, shown with the sum's own three decimals and not with the format of
    // the rows.
    EXPECT_EQ(TextsFrom(page, "Sum"), QStringList{"1.232,250"});
}

TEST(ReportLayout, Errors)
{
    CustomerReport r(1);
    r.name->DataField = "NAO_EXISTE";
    EXPECT_THROW(r.report.Prepare(), rtl::EDatabaseError);
    // A failed layout leaves the report ready to print again.
    EXPECT_FALSE(r.report.Preparing());
    r.name->DataField = "NOME";
    EXPECT_EQ(r.report.Prepare().PageCount(), 1);

    // Group bands cannot be added singly; they come in pairs from AddGroup, which ties them to a
    // field.
    EXPECT_THROW(r.report.AddBand(BandType::GroupHeader), rtl::Exception);
    auto* sub = r.detail->Add<SubReport>("Sub");
    // A child report runs only as part of its parent's layout and refuses to be prepared by
    // itself.
    EXPECT_THROW(sub->ChildReport().Prepare(), rtl::Exception);
    // Starting a layout from within a layout raises. This comes last because the handler stays
    // set, and any further Prepare of this report would fail too.
    r.report.OnBeforePrint = [](Report& report) { report.Prepare(); };
    EXPECT_THROW(r.report.Prepare(), rtl::Exception);
}
