/*
 * Checks that a report can read its rows from a live database query. The pipeline moves the data
 * set's own cursor, so the report's progress, the field formats and the end of the data are all
 * visible on the query itself. The fixture creates a small table, opens no query on its own and
 * leaves that to each test, because a closed data set is one of the cases.
 */
#include "report/DBCalc.h"
#include "report/DBText.h"
#include "report/DataSetPipeline.h"
#include "report/Group.h"
#include "report/Report.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace report;

namespace {

// A query over three sales, ordered by region and client.
class DataSetPipelineTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(conn(), "create table public.venda (regiao varchar(10), cliente varchar(40), valor numeric)");
        exec(conn(),
            "insert into public.venda values ('Norte', 'Ana', 10.5), ('Norte', 'Bia', 2), "
            "('Sul', 'Caio', 7.25)");
        database_ = std::make_unique<data::TDatabase>();
        database_->SetDatabaseName(QStringLiteral("Data_Base"));
        // The database object works on the connection of the test fixture, so it sees the table
        // created just above.
        database_->SetHandle(conn());
        query_ = std::make_unique<data::TQuery>();
        query_->SetDatabase(database_.get());
        query_->SQL().SetText(
            QStringLiteral("select regiao, cliente, valor from public.venda order by regiao, cliente"));
    }

    void TearDown() override
    {
        // The query refers to the database and the database to the connection, so they are
        // released in that order, before the base class cleans up.
        query_.reset();
        database_.reset();
        DatabaseTest::TearDown();
    }

    std::unique_ptr<data::TDatabase> database_;
    std::unique_ptr<data::TQuery> query_;
};

// The field name also serves as the item's name.
DBText* AddText(Band* band, const QString& field, double left)
{
    auto* text = band->Add<DBText>(field);
    text->DataField = field;
    text->Left = left;
    text->Width = 40;
    text->Height = 5;
    return text;
}

} // namespace

TEST_F(DataSetPipelineTest, ReportReadsTheQueryRowByRow)
{
    query_->Open();
    query_->FieldByName("VALOR")->SetDisplayFormat("#,0.00");
    int scrolls = 0;
    query_->AfterScroll = [&scrolls](data::TDataSet*) { ++scrolls; };
    DataSetPipeline pipeline(query_.get());
    Report report;
    report.DataPipeline = &pipeline;
    Group* region = report.AddGroup("Region", "REGIAO");
    region->Header()->Height = 6;
    AddText(region->Header(), "REGIAO", 0);
    region->Footer()->Height = 6;
    auto* sum = region->Footer()->Add<DBCalc>("Sum");
    sum->DataField = "VALOR";
    // The sum starts again with each region: 10.5 + 2 gives 12,50 for Norte, and Sul begins from
    // zero and shows 7,25.
    sum->ResetGroup = region;
    sum->DisplayFormat = "#,0.00";
    sum->Left = 100;
    sum->Width = 30;
    sum->Height = 5;
    Band* detail = report.AddBand(BandType::Detail);
    detail->Height = 6;
    AddText(detail, "CLIENTE", 10);
    // The field's own display format applies when the item has none.
    AddText(detail, "VALOR", 100);

    const Document document = report.Prepare();

    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_EQ(document.Pages.first().Lines(),
        (QStringList{"Norte", "Ana 10,50", "Bia 2,00", "12,50", "Sul", "Caio 7,25", "7,25"}));
    // The report moved the query itself and left it at its end, so a caller that needs the old
    // position has to restore it.
    EXPECT_GT(scrolls, 0);
    EXPECT_TRUE(query_->Eof());
}

TEST_F(DataSetPipelineTest, MissingFieldsAndClosedDataSetsRaise)
{
    DataSetPipeline pipeline(query_.get());
    // The query has not been opened yet; moving in a closed data set raises instead of acting like
    // an empty one.
    EXPECT_THROW(pipeline.First(), rtl::Exception);

    query_->Open();
    pipeline.First();
    // Field names are found regardless of case, as the upper-case names elsewhere show.
    EXPECT_EQ(pipeline.FieldText("cliente"), "Ana");
    EXPECT_EQ(pipeline.FieldValue("VALOR").AsDouble(), 10.5);
    EXPECT_THROW(pipeline.FieldValue("OUTRO"), rtl::EDatabaseError);
    // The first two steps reach Bia and Caio. The third finds no further row: it sets Eof but
    // leaves Caio current, which is why the later Prior lands on Bia.
    pipeline.Next();
    pipeline.Next();
    pipeline.Next();
    EXPECT_TRUE(pipeline.Eof());
    EXPECT_EQ(pipeline.FieldText("CLIENTE"), "Caio");
    pipeline.Prior();
    EXPECT_EQ(pipeline.FieldText("CLIENTE"), "Bia");
}

TEST_F(DataSetPipelineTest, AGoneDataSetLeavesAnEmptyPipeline)
{
    query_->Open();
    DataSetPipeline pipeline(query_.get());
    // The pipeline notices that its data set is destroyed and lets go of it. From then on it
    // behaves as one without rows, and with PrintIfEmpty off the report has no pages.
    query_.reset();

    EXPECT_EQ(pipeline.DataSet(), nullptr);
    pipeline.First();
    EXPECT_TRUE(pipeline.Eof());
    Report report;
    report.DataPipeline = &pipeline;
    report.PrintIfEmpty = false;
    EXPECT_EQ(report.Prepare().PageCount(), 0);
}
