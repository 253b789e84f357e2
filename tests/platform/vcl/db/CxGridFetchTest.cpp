/*
 * Compares a grid whose query is still fetching with one that has its full set, and expects the
 * same answers from both. One helper builds the two, so the rowset size is the single difference
 * between them. Showing a grid is content with the rows fetched so far, and its row model grows as
 * batches arrive. A sort or a filter first brings in the rest, and footers and counts are those of
 * the full set, so the partial state has to be checked before such a question is asked.
 */
#include "DbFixture.h"

#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridSite.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/DBGrid.h"

#include "data/Field.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vcl;
using vcldbtest::DbControlsTest;

namespace {

// Two banded views over the same 95 rows (id, grupo 'G0'..'G4', valor, nome):
// one read at once, one in batches of ten, each with a sum and a count in
// its footer.
class CxGridFetchTest : public DbControlsTest
{
protected:
    struct Shown
    {
        data::TQuery* Query = nullptr;
        TcxGrid* Grid = nullptr;
        TcxGridDBBandedTableView* View = nullptr;
        TcxGridColumn* Column(const char* field) const
        {
            return View->GetColumnByFieldName(QLatin1String(field));
        }
        QList<int> Ids() const
        {
            QList<int> ids;
            for (int row = 0; row < View->ViewData()->RowCount(); ++row)
                ids << View->ViewData()->Rows(row).Values(Column("ID")->Index()).AsInteger();
            return ids;
        }
    };

    void SetUp() override
    {
        DbControlsTest::SetUp();
        // The remainders repeat values across rows, so sorts meet ties and filters meet groups: 95
        // rows over 5 groups give 19 each, and valor runs from 0 to 30.
        exec(conn(),
            "create table public.lote as select g id, 'G' || (g % 5) grupo, (g % 13) * 2.5 valor, "
            "'nome ' || (g % 17) nome from generate_series(1, 95) g");
        whole = make(0);
        batched = make(10);
    }

    // A size of 0 reads everything at Open(). The footer items look their columns up by field
    // name, so the columns are made before them, and Open() comes last, when source, columns and
    // summaries are in place.
    Shown make(int rowsetSize)
    {
        Shown s;
        s.Query = Query(QStringLiteral("select id, grupo, valor, nome from public.lote order by id"));
        s.Query->SetRowsetSize(rowsetSize);
        s.Grid = new TcxGrid(form_);
        s.Grid->SetParent(form_);
        s.View = s.Grid->CreateView<TcxGridDBBandedTableView>();
        s.View->DataController()->SetDataSource(Source(s.Query));
        s.View->OptionsView.Footer = true;
        s.View->Bands()->Add();
        for (const char* field : {"ID", "GRUPO", "VALOR", "NOME"}) {
            TcxGridDBBandedColumn* column = s.View->CreateColumn();
            column->SetFieldName(QLatin1String(field));
            // ColumnCount() already includes the new column, so the first gets place 0 and the
            // fourth place 3 in the one band.
            column->SetPosition(0, s.View->ColumnCount() - 1);
        }
        TcxDataSummary& summary = s.View->DataController()->Summary();
        summary.AddFooterItem(s.Column("VALOR"), skSum, QStringLiteral(",0.00"));
        summary.AddFooterItem(s.Column("ID"), skCount, QStringLiteral(",0"));
        s.Grid->Levels()->Add()->SetGridView(s.View);
        s.Query->Open();
        return s;
    }

    static std::string footer(const Shown& s)
    {
        return QString(s.View->FooterText(s.Column("VALOR")) + u'|' + s.View->FooterText(s.Column("ID")))
            .toStdString();
    }

    Shown whole;
    Shown batched;
};

TEST_F(CxGridFetchTest, TheGridShowsTheFirstBatchAndTheRestAsItArrives)
{
    ShowForm();
    cxgrid::CxGridViewModel* model = batched.Grid->Site()->Model();
    // Still fetching although the form is shown with a footer: showing alone must not read the
    // whole table.
    EXPECT_TRUE(batched.Query->Fetching());
    EXPECT_EQ(model->rowCount(), 10);
    EXPECT_EQ(model->data(model->index(9, 0), Qt::DisplayRole).toString(), "10");
    // 30 more on top of 10 gives at least 40; whole batches may bring a few more, but not the full
    // 95.
    batched.Query->FetchMore(30);
    EXPECT_GE(model->rowCount(), 40);
    EXPECT_LT(model->rowCount(), 95);
    EXPECT_EQ(model->rowCount(), batched.Query->FetchedRowCount());
    batched.Query->FetchAll();
    EXPECT_EQ(model->rowCount(), 95);
    EXPECT_EQ(model->data(model->index(94, 0), Qt::DisplayRole).toString(), "95");
    EXPECT_EQ(whole.Grid->Site()->Model()->rowCount(), 95);
}

TEST_F(CxGridFetchTest, RecordCountAndFootersAreThoseOfAFullFetch)
{
    // Has to be the first check, because the footer and the counts below need rows beyond the
    // first ten.
    EXPECT_EQ(batched.Query->FetchedRowCount(), 10);
    EXPECT_EQ(footer(batched), footer(whole));
    // The sum of g % 13 is seven full rounds of 78 plus 1 + 2 + 3 + 4, which makes 556; times 2.5
    // that is 1390.
    EXPECT_EQ(footer(whole), "1.390,00|95");
    EXPECT_EQ(batched.View->DataController()->RecordCount(), 95);
    EXPECT_EQ(batched.View->ViewData()->RowCount(), 95);
    EXPECT_EQ(batched.Ids(), whole.Ids());
}

TEST_F(CxGridFetchTest, FootersFollowAnEditOfTheRecordAndTheFilter)
{
    EXPECT_EQ(footer(batched), "1.390,00|95");
    batched.Query->SetCachedUpdates(true);
    batched.Query->First(); // id 1, valor 2.5
    batched.Query->Edit();
    batched.Query->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(102.5);
    // The footer takes in the value being edited before any post: 2.5 becomes 102.5, so the sum
    // rises by 100, and Cancel() takes it back.
    EXPECT_EQ(footer(batched), "1.490,00|95");
    batched.Query->Cancel();
    EXPECT_EQ(footer(batched), "1.390,00|95");
    batched.View->FilterColumn(batched.Column("GRUPO"), QStringLiteral("G1"));
    whole.View->FilterColumn(whole.Column("GRUPO"), QStringLiteral("G1"));
    EXPECT_EQ(footer(batched), footer(whole));
    EXPECT_EQ(batched.Ids(), whole.Ids());
    EXPECT_EQ(batched.Ids().size(), 19);
}

// A sort or a filter on a grid whose rows are still arriving sees every row.
struct WhileFetchingCase
{
    const char* name;
    // Takes the column lookup as a function pointer, so that one action can run on either view and
    // find that view's own column.
    std::function<void(TcxGridTableView*, TcxGridColumn* (*)(TcxGridTableView*, const char*))> Act;
};

TcxGridColumn* ColumnOf(TcxGridTableView* view, const char* field)
{
    return view->GetColumnByFieldName(QLatin1String(field));
}

class CxGridWhileFetching : public CxGridFetchTest, public ::testing::WithParamInterface<WhileFetchingCase>
{
};

TEST_P(CxGridWhileFetching, TheViewShowsWhatAFullFetchShows)
{
    ShowForm();
    // The batched view gets the action while its rows are still arriving. Afterwards nothing may
    // be left to fetch, and the focus must be on the same record as in the full view.
    GetParam().Act(batched.View, &ColumnOf);
    GetParam().Act(whole.View, &ColumnOf);
    EXPECT_FALSE(batched.Query->Fetching());
    EXPECT_EQ(batched.Ids(), whole.Ids());
    EXPECT_EQ(footer(batched), footer(whole));
    EXPECT_EQ(batched.Grid->Site()->Model()->rowCount(), whole.Grid->Site()->Model()->rowCount());
    EXPECT_EQ(batched.View->DataController()->FocusedRecordIndex(),
        whole.View->DataController()->FocusedRecordIndex());
}

INSTANTIATE_TEST_SUITE_P(Cases, CxGridWhileFetching,
    ::testing::Values(WhileFetchingCase{"SortByValue",
                          [](TcxGridTableView* v, auto column) { v->ClickHeader(column(v, "VALOR")); }},
        WhileFetchingCase{"SortByNameDescending",
            [](TcxGridTableView* v, auto column) {
                v->ClickHeader(column(v, "NOME"));
                v->ClickHeader(column(v, "NOME"));
            }},
        WhileFetchingCase{"SortByGroupThenValue",
            [](TcxGridTableView* v, auto column) {
                v->ClickHeader(column(v, "GRUPO"));
                v->ClickHeader(column(v, "VALOR"), ssShift);
            }},
        WhileFetchingCase{"Filter",
            [](TcxGridTableView* v, auto column) {
                v->FilterColumn(column(v, "GRUPO"), QStringLiteral("G3"));
            }},
        WhileFetchingCase{"GoToLast", [](TcxGridTableView* v, auto) { v->Controller()->GoToLast(); }},
        WhileFetchingCase{"LocateByKey",
            [](TcxGridTableView* v, auto) {
                v->DataController()->KeyFieldNames = QStringLiteral("ID");
                v->DataController()->LocateByKey(77);
                // Last() reaches the end of the set, so the fetch is complete when the shared
                // checks run.
                v->DataController()->DataSet()->Last();
            }}),
    testsupport::CaseName());

TEST_F(CxGridFetchTest, TheDBGridShowsTheFirstBatchAndTheRestAsItArrives)
{
    auto* dbGrid = new TDBGrid(form_);
    dbGrid->SetParent(form_);
    dbGrid->SetDataSource(batched.View->DataController()->DataSource());
    ShowForm();
    EXPECT_EQ(dbGrid->model()->rowCount(), 10);
    // Asking for one row may bring a whole batch, so the check is for more than 10 and not for 11.
    batched.Query->FetchMore(1);
    EXPECT_GT(dbGrid->model()->rowCount(), 10);
    EXPECT_EQ(dbGrid->model()->rowCount(), batched.Query->FetchedRowCount());
    batched.Query->Last();
    EXPECT_EQ(dbGrid->model()->rowCount(), 95);
    EXPECT_EQ(dbGrid->currentIndex().row(), 94);
}

} // namespace
