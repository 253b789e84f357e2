/*
 * Checks how a listing places its columns: each one adds a title to the header band and a field to
 * the detail band at the same left edge. A column that would pass the right edge first turns the
 * page to landscape, if that is allowed, and is left out of both bands if it still does not fit.
 * The tests work in screen pixels and follow the running right edge from column to column; the
 * last one prints a finished listing.
 */
#include "report/ColumnListing.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// A listing in screen pixels: 718 wide between margins of 38 in portrait.
struct Listing
{
    Listing()
    {
        report.Units = Unit::Pixels;
        // Margins stay in millimetres whatever the report's unit is, so 38 pixels are converted.
        // A4 is 793.7 pixels wide, and 793.7 - 76 leaves about 718.
        report.Margins.Left = report.Margins.Right = ToMillimetres(38, Unit::Pixels);
        header = report.AddBand(BandType::ColumnHeader, "ColumnHeaderBand1");
        header->Height = 20;
        detail = report.AddBand(BandType::Detail, "DetailBand1");
        detail->Height = 17;
    }

    QList<double> Lefts(const Band* band) const
    {
        QList<double> lefts;
        for (const Item* item : band->Items())
            lefts.append(item->Left);
        return lefts;
    }

    Report report;
    Band* header = nullptr;
    Band* detail = nullptr;
};

} // namespace

TEST(ColumnListing, ColumnsLineUpAGapApart)
{
    Listing l;
    ColumnListing listing(l.report, *l.header, *l.detail);

    const ListingColumnItems first = listing.AddColumn({"Código", 60, TextAlign::Right, "CODIGO"});
    const ListingColumnItems second = listing.AddColumn({"Nome", 200, TextAlign::Left, "NOME"});

    ASSERT_TRUE(first.Added());
    ASSERT_TRUE(second.Added());
    // The first column starts at 1. The next starts at 1 + 60 + 10 = 71, the 10 being the gap.
    EXPECT_EQ(l.Lefts(l.header), (QList<double>{1, 71}));
    EXPECT_EQ(l.Lefts(l.detail), (QList<double>{1, 71}));
    EXPECT_EQ(first.Title->Caption, "Código");
    EXPECT_TRUE(first.Title->Font.Bold);
    EXPECT_EQ(first.Title->Alignment, TextAlign::Right);
    EXPECT_EQ(first.Field->DataField, "CODIGO");
    EXPECT_EQ(first.Field->Alignment, TextAlign::Right);
    EXPECT_EQ(second.Field->Width, 200);
    // The field takes the full height of the detail band, set to 17 in Listing.
    EXPECT_EQ(second.Field->Height, 17);
    EXPECT_EQ(l.report.Orientation, PageOrientation::Portrait);
}

TEST(ColumnListing, WideColumnsTurnThePageOnceAndTooWideOnesAreLeftOut)
{
    Listing l;
    ColumnListing listing(l.report, *l.header, *l.detail);
    int turns = 0;
    // The handler runs once the orientation has changed, so it can adapt other parts of the report
    // to the wider page.
    listing.OnLandscape = [&turns](Report& report) {
        EXPECT_EQ(report.Orientation, PageOrientation::Landscape);
        ++turns;
    };

    EXPECT_TRUE(listing.AddColumn({"A", 400, TextAlign::Left, "A"}).Added());
    // Ends at 411 + 400 = 811 beyond 718: the page turns, 1047 wide.
    EXPECT_TRUE(listing.AddColumn({"B", 400, TextAlign::Left, "B"}).Added());
    EXPECT_EQ(l.report.Orientation, PageOrientation::Landscape);
    EXPECT_EQ(turns, 1);
    // Would end at 1221: both its items go.
    EXPECT_FALSE(listing.AddColumn({"C", 400, TextAlign::Left, "C"}).Added());
    EXPECT_EQ(l.header->Items().size(), 2);
    EXPECT_EQ(l.detail->Items().size(), 2);
    // A narrower one still fits after the rightmost remaining column.
    EXPECT_TRUE(listing.AddColumn({"D", 100, TextAlign::Left, "D"}).Added());
    EXPECT_EQ(l.Lefts(l.detail), (QList<double>{1, 411, 821}));
    // Neither the rejected column nor the one after it turns the page again. The last one starts
    // at 411 + 400 + 10 = 821 and ends at 921, within 1047.
    EXPECT_EQ(turns, 1);
}

TEST(ColumnListing, WithoutTurningAColumnBeyondThePortraitBandIsLeftOut)
{
    Listing l;
    ColumnListing listing(l.report, *l.header, *l.detail);
    listing.TurnToLandscape = false;

    // A ends at 701 and fits into 718. B would run from 711 to 721 and is left out, and the page
    // stays in portrait.
    EXPECT_TRUE(listing.AddColumn({"A", 700, TextAlign::Left, "A"}).Added());
    EXPECT_FALSE(listing.AddColumn({"B", 10, TextAlign::Left, "B"}).Added());
    EXPECT_EQ(l.report.Orientation, PageOrientation::Portrait);
    EXPECT_EQ(l.detail->Items().size(), 1);
}

TEST(ColumnListing, BuiltListingPrintsItsRows)
{
    Listing l;
    // The report keeps only a pointer to the rows, so they have to live until Prepare has
    // returned.
    MemoryPipeline rows({"CODIGO", "NOME"});
    rows.AppendRow({1, "Ana"});
    rows.AppendRow({2, "Bruno"});
    l.report.DataPipeline = &rows;
    ColumnListing listing(l.report, *l.header, *l.detail);
    listing.AddColumn({"Código", 60, TextAlign::Right, "CODIGO"});
    listing.AddColumn({"Nome", 200, TextAlign::Left, "NOME"});

    const Document document = l.report.Prepare();

    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_EQ(document.Pages.first().Lines(), (QStringList{"Código Nome", "1 Ana", "2 Bruno"}));
}
