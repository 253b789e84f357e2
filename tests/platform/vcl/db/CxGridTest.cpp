/*
 * Drives a grid mostly through its view objects, and shows the form where the tree, the header or
 * an editor matters. A view counts in two ways: a record index is a place in the dataset, a row
 * index a place among the rows left after filter and sort. Sorting, filtering and selection belong
 * to the view and leave the records alone, while the focused row and the dataset's current record
 * follow each other. The banded fixture builds on the plain one and then puts its own view on the
 * same level.
 */
#include "DbFixture.h"

#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridSite.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/CxStyle.h"
#include "vcl/CxTexts.h"

#include "lang/GridLocalizer.h"

#include "data/Field.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace vcl;
using vcldbtest::DbControlsTest;

namespace {

// A grid with a table view over the products: columns for every field
// (OBS hidden), named as the windows name them.
class CxGridTest : public DbControlsTest
{
public:
    void SetUp() override
    {
        // The view gets its source and key before its columns, and the query opens last, so the
        // view meets the first record with its columns in place. A column's index is its place in
        // the field list: CODIGO 0, NOME 1, GRUPO 2, up to OBS 8.
        DbControlsTest::SetUp();
        produtos = Produtos();
        grid = new TcxGrid(form_);
        grid->SetName(QStringLiteral("grd_Produto"));
        grid->SetParent(form_);
        view = grid->CreateView<TcxGridDBTableView>();
        view->SetName(QStringLiteral("view_Produto"));
        view->DataController()->SetDataSource(Source(produtos));
        view->DataController()->KeyFieldNames = QStringLiteral("CODIGO");
        level = grid->Levels()->Add();
        level->SetName(QStringLiteral("lvl_Produto"));
        level->SetGridView(view);
        const char* fields[]
            = {"CODIGO", "NOME", "GRUPO", "PRECO", "ATIVO", "VALIDADE", "QTDE", "SELECIONA", "OBS"};
        for (const char* name : fields) {
            TcxGridDBColumn* column = view->CreateColumn();
            column->SetName(QStringLiteral("view_Produto") + QLatin1String(name));
            column->SetFieldName(QLatin1String(name));
            column->SetCaption(QString::fromLatin1(name).toLower());
        }
        // Hidden after it is made, OBS keeps index 8; as the last column it leaves the numbers of
        // the visible ones unchanged.
        Column("OBS")->SetVisible(false);
        produtos->Open();
    }

    TcxGridDBColumn* Column(const char* field)
    {
        // The lookup returns the base column type. This view makes TcxGridDBColumn objects, which
        // the cast relies on, so do not use it for the columns of a banded view.
        return static_cast<TcxGridDBColumn*>(view->GetColumnByFieldName(QLatin1String(field)));
    }

    // The codes of the rows as the view shows them.
    QList<int> ShownCodes()
    {
        // The codes run from 1 to 5 in dataset order, so a code minus 1 is the record index: 3 in
        // the first place means that record 2 is shown on top.
        QList<int> codes;
        for (int row = 0; row < view->ViewData()->RowCount(); ++row)
            codes << view->ViewData()->Rows(row).Values(Column("CODIGO")->Index()).AsInteger();
        return codes;
    }

    data::TQuery* produtos = nullptr;
    TcxGrid* grid = nullptr;
    TcxGridDBTableView* view = nullptr;
    TcxGridLevel* level = nullptr;
};

TEST_F(CxGridTest, ViewsLevelsAndColumnsAreComponentsOfTheWindowWithTheirDelphiNames)
{
    EXPECT_EQ(form_->FindComponent(QStringLiteral("view_Produto")), view);
    EXPECT_EQ(form_->FindComponent(QStringLiteral("lvl_Produto")), level);
    EXPECT_EQ(form_->FindComponent(QStringLiteral("view_ProdutoNOME")), Column("NOME"));
    EXPECT_EQ(grid->ClassName(), "TcxGrid");
    EXPECT_EQ(view->ClassName(), "TcxGridDBTableView");
    EXPECT_EQ(Column("NOME")->ClassName(), "TcxGridDBColumn");
    EXPECT_EQ(level->ClassName(), "TcxGridLevel");
    EXPECT_EQ(grid->ActiveView(), view);
    EXPECT_EQ(view->Control(), grid);

    auto* banded = grid->CreateView<TcxGridDBBandedTableView>();
    EXPECT_EQ(banded->ClassName(), "TcxGridDBBandedTableView");
    EXPECT_EQ(banded->CreateColumn()->ClassName(), "TcxGridDBBandedColumn");
    // A banded view is a table view; a DB banded view is not a DB table view.
    EXPECT_NE(dynamic_cast<TcxGridTableView*>(banded), nullptr);
    // The cast goes through the common base so that it is decided at run time: the two DB views
    // are siblings under TcxGridTableView.
    EXPECT_EQ(dynamic_cast<TcxGridDBTableView*>(static_cast<TcxGridTableView*>(banded)), nullptr);
}

// A grid on a window not shown yet makes its tree only as it first shows,
// there laid out at once; asking for it makes it too.
TEST_F(CxGridTest, TheTreeIsMadeWhenTheGridFirstShowsOrIsAskedFor)
{
    // findChild() looks without asking the grid for anything; Site() would itself make the tree.
    EXPECT_EQ(grid->findChild<cxgrid::CxGridTree*>(), nullptr);
    EXPECT_EQ(view->ViewData()->RowCount(), produtos->RecordCount()) << "the rows need no tree";
    ShowForm();
    auto* tree = grid->findChild<cxgrid::CxGridTree*>();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_GT(tree->width(), 0) << "laid out with the grid";
    EXPECT_EQ(grid->Site()->Tree(), tree);

    auto* oculta = new TcxGrid(form_);
    oculta->Levels()->Add()->SetGridView(oculta->CreateView<TcxGridDBTableView>());
    EXPECT_EQ(oculta->findChild<cxgrid::CxGridTree*>(), nullptr);
    ASSERT_NE(oculta->Site(), nullptr);
    EXPECT_NE(oculta->findChild<cxgrid::CxGridTree*>(), nullptr);
}

TEST_F(CxGridTest, AHiddenColumnStaysAnItemWithItsValuesButIsNotShown)
{
    EXPECT_EQ(view->ColumnCount(), 9);
    EXPECT_EQ(view->VisibleColumnCount(), 8);
    EXPECT_FALSE(view->VisibleColumnList().contains(Column("OBS")));
    // Values() takes the record and the column's item index, not its visible place, so the hidden
    // OBS can still be read.
    EXPECT_EQ(view->DataController()->Values(0, Column("OBS")->Index()).AsString(), "tipo 1");
    EXPECT_EQ(Column("OBS")->Field(), produtos->FieldByName(QStringLiteral("OBS")));
    Column("OBS")->SetVisible(true);
    EXPECT_EQ(view->VisibleColumnCount(), 9);
}

struct ShownRowsCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* Name;
    // Runs on the fixture before the rows are read; it can reach view and Column() because they
    // are public in CxGridTest.
    std::function<void(CxGridTest&)> Arrange;
    QList<int> Codes;
};

class CxGridShownRows : public CxGridTest, public ::testing::WithParamInterface<ShownRowsCase>
{
};

TEST_P(CxGridShownRows, RowsFollowTheColumnFilterAndTheSortedColumns)
{
    GetParam().Arrange(*this);
    EXPECT_EQ(ShownCodes(), GetParam().Codes);
    EXPECT_EQ(view->DataController()->RecordCount(), 5); // the records stay
}

INSTANTIATE_TEST_SUITE_P(Cases, CxGridShownRows,
    ::testing::Values(ShownRowsCase{"DatasetOrder", [](CxGridTest&) {}, {1, 2, 3, 4, 5}},
        // Accented names sort as Portuguese does: Açúcar before Arroz, Café before Chá.
        ShownRowsCase{"ByNameAscending", [](CxGridTest& t) { t.Column("NOME")->SetSortOrder(soAscending); },
            {4, 1, 3, 5, 2}},
        ShownRowsCase{"ByNameDescending", [](CxGridTest& t) { t.Column("NOME")->SetSortOrder(soDescending); },
            {2, 5, 3, 1, 4}},
        // Null before every value.
        ShownRowsCase{"ByPriceNullFirst", [](CxGridTest& t) { t.Column("PRECO")->SetSortOrder(soAscending); },
            {5, 4, 2, 1, 3}},
        ShownRowsCase{"ByGroupThenPriceDescending",
            [](CxGridTest& t) {
                // BEBIDAS comes first with 18.90 before its null price, then DOCES, then GRAOS
                // with 12.50 before 7.25; a descending sort puts null last.
                t.Column("GRUPO")->SetSortOrder(soAscending);
                t.Column("PRECO")->SetSortOrder(soDescending);
            },
            {3, 5, 4, 1, 2}},
        ShownRowsCase{"SortIndexPutsQuantityFirst",
            [](CxGridTest& t) {
                t.Column("GRUPO")->SetSortOrder(soAscending);
                t.Column("QTDE")->SetSortOrder(soAscending);
                // Sort columns rank in the order they were added, GRUPO then QTDE. Index 0 moves
                // QTDE in front and leaves GRUPO to settle ties.
                t.Column("QTDE")->SetSortIndex(0);
            },
            {3, 5, 2, 1, 4}},
        ShownRowsCase{"FilterEqual",
            [](CxGridTest& t) { t.view->FilterColumn(t.Column("GRUPO"), QStringLiteral("BEBIDAS")); },
            {3, 5}},
        ShownRowsCase{"FilterBlanks",
            [](CxGridTest& t) { t.view->FilterColumn(t.Column("VALIDADE"), rtl::Variant::Null()); }, {2, 5}},
        ShownRowsCase{"FilterReplacesTheColumnsCondition",
            [](CxGridTest& t) {
                t.view->FilterColumn(t.Column("GRUPO"), QStringLiteral("BEBIDAS"));
                // The second call on a column takes the place of the first. Were both conditions
                // kept, no product could be in two groups and the list would be empty.
                t.view->FilterColumn(t.Column("GRUPO"), QStringLiteral("GRAOS"));
            },
            {1, 2}},
        ShownRowsCase{"FiltersOfTwoColumnsBothHold",
            [](CxGridTest& t) {
                t.view->FilterColumn(t.Column("GRUPO"), QStringLiteral("GRAOS"));
                t.view->FilterColumn(t.Column("ATIVO"), QStringLiteral("S"));
            },
            {1}},
        ShownRowsCase{"FilterThenSort",
            [](CxGridTest& t) {
                // S leaves products 1, 3 and 4; their prices from high to low, 18.90, 12.50 and
                // 4.10, give 3, 1, 4.
                t.view->FilterColumn(t.Column("ATIVO"), QStringLiteral("S"));
                t.Column("PRECO")->SetSortOrder(soDescending);
            },
            {3, 1, 4}},
        ShownRowsCase{"ClearedFilter",
            [](CxGridTest& t) {
                t.view->FilterColumn(t.Column("GRUPO"), QStringLiteral("DOCES"));
                t.view->ClearColumnFilter(t.Column("GRUPO"));
            },
            {1, 2, 3, 4, 5}},
        ShownRowsCase{"InactiveFilterShowsAll",
            [](CxGridTest& t) {
                t.view->FilterColumn(t.Column("GRUPO"), QStringLiteral("DOCES"));
                // The condition stays in the filter but is not applied while the filter is
                // inactive.
                t.view->DataController()->Filter().SetActive(false);
            },
            {1, 2, 3, 4, 5}},
        ShownRowsCase{"LikeAndGreater",
            [](CxGridTest& t) {
                // Items added to Root() directly are joined with AND unless BoolOperatorKind says
                // otherwise. SetActive(true) switches them on; the FilterColumn() cases need no
                // such call.
                TcxDataFilterCriteria& filter = t.view->DataController()->Filter();
                // An accented letter is a different letter here: the ã in Feijão does not match a.
                filter.Root()->AddItem(t.Column("NOME"), foLike, QStringLiteral("%a%"));
                filter.Root()->AddItem(t.Column("PRECO"), foGreater, 5.0);
                filter.SetActive(true);
            },
            // Case-sensitive: "Arroz" and "Chá" have no "a"; Açúcar's price is too low.
            {3}},
        ShownRowsCase{"OrGroupAndBetween",
            [](CxGridTest& t) {
                TcxDataFilterCriteria& filter = t.view->DataController()->Filter();
                filter.Root()->BoolOperatorKind = fboOr;
                filter.Root()->AddItem(t.Column("GRUPO"), foEqual, QStringLiteral("DOCES"));
                // foBetween takes its two bounds as a list. Products 1 and 2 have a quantity from
                // 4 to 10 and product 4 is let in by its group, while 3 and 5 meet neither
                // condition.
                filter.Root()->AddItem(t.Column("QTDE"), foBetween, QList<rtl::Variant>{4, 10});
                filter.SetActive(true);
            },
            {1, 2, 4}},
        ShownRowsCase{"CaseInsensitiveContains",
            [](CxGridTest& t) {
                TcxDataFilterCriteria& filter = t.view->DataController()->Filter();
                filter.CaseInsensitive = true;
                // With case ignored, CA is found at the start of Café and near the end of Açúcar.
                filter.Root()->AddItem(t.Column("NOME"), foContains, QStringLiteral("CA"));
                filter.SetActive(true);
            },
            {3, 4}}),
    [](const ::testing::TestParamInfo<ShownRowsCase>& info) { return std::string(info.param.Name); });

TEST_F(CxGridTest, HeaderClicksSortOneWayThenTheOtherShiftAddsCtrlRemovesThenTheHandlerRuns)
{
    QStringList log;
    view->OnColumnHeaderClick = [&](TcxGridTableView*, TcxGridColumn* column) {
        // The order is logged as a number: 1 ascending, 2 descending, 0 none. NOME:0 comes from
        // the Ctrl click that removed the column.
        log << column->FieldName() + QStringLiteral(":") + QString::number(column->SortOrder());
    };
    view->ClickHeader(Column("GRUPO"));
    EXPECT_EQ(ShownCodes(), (QList<int>{3, 5, 4, 1, 2}));
    view->ClickHeader(Column("GRUPO"));
    EXPECT_EQ(Column("GRUPO")->SortOrder(), soDescending);
    // Shift leaves GRUPO descending and adds PRECO ascending: GRAOS with 7.25 and 12.50, then
    // DOCES, then BEBIDAS with its null price first, so 2, 1, 4, 5, 3.
    view->ClickHeader(Column("PRECO"), ssShift);
    EXPECT_EQ(view->SortedColumns(), (QList<TcxGridColumn*>{Column("GRUPO"), Column("PRECO")}));
    EXPECT_EQ(ShownCodes(), (QList<int>{2, 1, 4, 5, 3}));
    view->ClickHeader(Column("NOME"));
    EXPECT_EQ(view->SortedColumns(), (QList<TcxGridColumn*>{Column("NOME")}));
    view->ClickHeader(Column("NOME"), ssCtrl);
    EXPECT_TRUE(view->SortedColumns().isEmpty());
    // The handler sees the order the click gave.
    EXPECT_EQ(log, (QStringList{"GRUPO:1", "GRUPO:2", "PRECO:1", "NOME:1", "NOME:0"}));

    Column("QTDE")->Options.Sorting = false;
    view->ClickHeader(Column("QTDE"));
    EXPECT_EQ(Column("QTDE")->SortOrder(), soNone);
}

TEST_F(CxGridTest, TheFocusedRowIsTheDatasetsCurrentRowBothWays)
{
    QStringList log;
    view->OnFocusedRecordChanged
        = [&](TcxGridTableView*, const TcxGridRecord& previous, const TcxGridRecord& focused, bool) {
              // Record indexes are logged, not rows: 0>2 is the move from product 1 to product 3.
              log << QStringLiteral("%1>%2").arg(previous.RecordIndex()).arg(focused.RecordIndex());
          };
    Column("PRECO")->SetSortOrder(soDescending); // rows 3 1 2 4 5
    // Sorting does not move the dataset. Product 1 stays current as record 0, but the dearer Café
    // now stands above it, so its row is 1.
    EXPECT_EQ(view->Controller()->FocusedRecordIndex(), 0);
    EXPECT_EQ(view->Controller()->FocusedRowIndex(), 1);

    view->Controller()->SetFocusedRowIndex(0);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 3);
    // Last() moves to the dataset's last record, product 5, which is also the last row shown
    // because its null price sorts there.
    produtos->Last();
    EXPECT_EQ(view->Controller()->FocusedRowIndex(), 4);
    EXPECT_EQ(view->Controller()->FocusedRecord().Values(Column("NOME")->Index()).AsString(), "Chá");
    view->Controller()->GoToPrev();
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 4);
    // Searches by KeyFieldNames, set to CODIGO in SetUp(): product 2 is record 1 and stands in row
    // 2.
    EXPECT_TRUE(view->DataController()->LocateByKey(2));
    EXPECT_EQ(view->Controller()->FocusedRowIndex(), 2);
    EXPECT_EQ(log, (QStringList{"0>2", "2>4", "4>3", "3>1"}));

    // A filter that hides the focused row moves the focus to the first row shown.
    view->FilterColumn(Column("GRUPO"), QStringLiteral("BEBIDAS"));
    EXPECT_EQ(view->Controller()->FocusedRowIndex(), 0);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 3);
}

TEST_F(CxGridTest, TheFocusedColumnFollowsClicksAndItsHandlerRuns)
{
    QStringList log;
    view->OnFocusedItemChanged = [&](TcxGridTableView*, TcxGridColumn* previous, TcxGridColumn* focused) {
        log << (previous ? previous->FieldName() : QString()) + QStringLiteral(">") + focused->FieldName();
    };
    EXPECT_EQ(view->Controller()->FocusedColumn(), Column("CODIGO"));
    view->ClickCell(2, Column("PRECO"));
    EXPECT_EQ(view->Controller()->FocusedColumn(), Column("PRECO"));
    EXPECT_EQ(view->Controller()->FocusedColumnIndex(), 3);
    EXPECT_EQ(view->Controller()->FocusedRowIndex(), 2);
    view->Controller()->SetFocusedColumnIndex(1);
    EXPECT_EQ(log, (QStringList{"CODIGO>PRECO", "PRECO>NOME"}));
    // The new column belongs to no view, so this view refuses it. The form is its owner.
    EXPECT_THROW(view->Controller()->SetFocusedColumn(new TcxGridDBColumn(form_)), rtl::Exception);
}

TEST_F(CxGridTest, MultiSelectSelectsByClickCtrlAndShiftAndListsTheRowsInShownOrder)
{
    view->OptionsSelection.MultiSelect = true;
    Column("NOME")->SetSortOrder(soAscending); // rows 4 1 3 5 2
    view->ClickCell(1, Column("NOME"));
    // Row 1 starts the range and Shift takes it to row 3, which selects products 1, 3 and 5. Ctrl
    // then adds product 4 in row 0 and takes out product 3 in row 2.
    view->ClickCell(3, Column("NOME"), ssShift);
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 3);
    view->ClickCell(0, Column("NOME"), ssCtrl);
    view->ClickCell(2, Column("NOME"), ssCtrl);
    QList<int> selected;
    for (int i = 0; i < view->Controller()->SelectedRowCount(); ++i)
        selected << view->Controller()->SelectedRows(i).Values(Column("CODIGO")->Index()).AsInteger();
    EXPECT_EQ(selected, (QList<int>{4, 1, 5}));
    EXPECT_TRUE(view->ViewData()->Rows(3).Selected());

    // A filter leaves out the selected rows it hides; clearing it brings them back.
    view->FilterColumn(Column("GRUPO"), QStringLiteral("BEBIDAS"));
    // Of products 4, 1 and 5 just the last is in BEBIDAS; the others stay selected out of sight.
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 1);
    view->ClearColumnFilter(Column("GRUPO"));
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 3);

    view->Controller()->SelectAll();
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 5);
    view->Controller()->ClearSelection();
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 0);
}

TEST_F(CxGridTest, WithoutMultiSelectTheFocusedRowIsTheSelection)
{
    // With MultiSelect on, Ctrl would add to the selection. Here it just moves the focus, so the
    // second click leaves record 1 alone.
    view->ClickCell(3, Column("NOME"), ssCtrl);
    view->ClickCell(1, Column("NOME"), ssCtrl);
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 1);
    EXPECT_EQ(view->Controller()->SelectedRows(0).RecordIndex(), 1);
}

TEST_F(CxGridTest, TheSelectionCheckBoxColumnSelectsRows)
{
    view->OptionsSelection.MultiSelect = true;
    view->OptionsSelection.CheckBoxVisibility = true;
    view->ToggleRowCheck(1);
    view->ToggleRowCheck(4);
    view->ToggleRowCheck(1);
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 1);
    EXPECT_EQ(view->Controller()->SelectedRows(0).RecordIndex(), 4);
}

TEST_F(CxGridTest, ACheckColumnTicksThroughTheDatasetAndItsHandlersRunBeforeThePost)
{
    auto* check = Column("SELECIONA")->SetPropertiesClass<TcxCheckBoxProperties>();
    check->ValueChecked = 1;
    check->ValueUnchecked = 0;
    // The click then writes the field and posts the record in one go, so the dataset is back in
    // browse afterwards.
    check->ImmediatePost = true;
    QStringList log;
    check->OnEditValueChanged = [&](TObject* sender) {
        // The sender is the column, and the logged state shows the record still open for editing,
        // so a handler can change other fields before the post.
        log << QStringLiteral("changed %1 state %2").arg(sender->Name()).arg(produtos->State());
    };
    produtos->BeforePost = [&](data::TDataSet*) { log << QStringLiteral("post"); };

    view->ClickCell(2, Column("SELECIONA"));
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("SELECIONA"))->AsInteger(), 1);
    EXPECT_EQ(produtos->State(), data::dsBrowse);
    EXPECT_EQ(log, (QStringList{"changed view_ProdutoSELECIONA state 2", "post"}));
    EXPECT_EQ(view->CellViewInfo(2, Column("SELECIONA")).Text, "True");
    view->ClickCell(2, Column("SELECIONA"));
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("SELECIONA"))->AsInteger(), 0);

    // Editing off in the column or in the view: a click only focuses.
    Column("SELECIONA")->Options.Editing = false;
    view->ClickCell(3, Column("SELECIONA"));
    EXPECT_EQ(view->DataController()->Values(3, Column("SELECIONA")->Index()).AsInteger(), 0);
    Column("SELECIONA")->Options.Editing = true;
    view->OptionsData.Editing = false;
    view->ClickCell(3, Column("SELECIONA"));
    EXPECT_EQ(view->DataController()->Values(3, Column("SELECIONA")->Index()).AsInteger(), 0);
}

TEST_F(CxGridTest, EditingACellWritesTheFieldAndKeepsTheRecordInEditUntilPosted)
{
    // Setting a cell's text also makes its row the current one, so the field read below is that of
    // row 1.
    view->SetCellEditText(1, Column("NOME"), QStringLiteral("Feijão preto"));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("NOME"))->AsString(), "Feijão preto");
    // Moving to another row posts it, as the dataset does.
    view->Controller()->SetFocusedRowIndex(3);
    EXPECT_EQ(produtos->State(), data::dsBrowse);
    EXPECT_TRUE(produtos->UpdatesPending());

    // The currency properties show two decimals, so 12.5 reads 12,50. Input follows the same
    // notation: in 1.234,5 the dot parts the thousands and the comma the decimals.
    auto* price = Column("PRECO")->SetPropertiesClass<TcxCurrencyEditProperties>();
    EXPECT_EQ(view->CellViewInfo(0, Column("PRECO")).Text, "12,50");
    view->SetCellEditText(0, Column("PRECO"), QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(produtos->FieldByName(QStringLiteral("PRECO"))->AsFloat(), 1234.5);
    EXPECT_EQ(view->CellViewInfo(0, Column("PRECO")).Text, "1.234,50");
    EXPECT_THROW(view->SetCellEditText(0, Column("PRECO"), QStringLiteral("doze")), rtl::Exception);

    // The error flag decides whether the value is refused; errorText then becomes the message of
    // the exception.
    price->OnValidate = [](TObject*, rtl::Variant& value, QString& errorText, bool& error) {
        error = value.AsDouble() < 0;
        errorText = QStringLiteral("Preço negativo");
    };
    try {
        view->SetCellEditText(0, Column("PRECO"), QStringLiteral("-1"));
        // FAIL() leaves the test at once, so the check of the field below runs only when the value
        // was refused.
        FAIL() << "a refused value was stored";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Preço negativo");
    }
    EXPECT_DOUBLE_EQ(produtos->FieldByName(QStringLiteral("PRECO"))->AsFloat(), 1234.5);
}

// A blob column's editor pops up as a memo of the size asked for with the
// whole text; it writes only where the column edits, and opens read-only
// where it does not.
TEST_F(CxGridTest, ABlobColumnsPopUpShowsTheWholeTextAndWritesOnlyWhereTheColumnEdits)
{
    auto* blob = Column("NOME")->SetPropertiesClass<TcxBlobEditProperties>();
    blob->PopupWidth = 300;
    blob->PopupHeight = 120;
    ShowForm();
    QTreeView* tree = grid->Site()->Tree();
    cxgrid::CxGridViewModel* model = grid->Site()->Model();
    const auto abre = [&](int row) -> QPlainTextEdit* {
        const QModelIndex cell = model->index(row, 1);
        tree->setCurrentIndex(cell);
        tree->edit(cell);
        return tree->findChild<QPlainTextEdit*>(QStringLiteral("cxBlobEditPopup"));
    };
    QPlainTextEdit* memo = abre(0);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->size(), QSize(300, 120));
    EXPECT_GE(memo->x(), 0);
    const QString nome = produtos->FieldByName(QStringLiteral("NOME"))->AsString();
    EXPECT_EQ(memo->toPlainText(), nome);
    EXPECT_FALSE(memo->isReadOnly());
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(QStringLiteral("\nem grão"));
    // Raised by hand, as the delegate does when an editor's text is to be stored; the tree then
    // has the delegate write it to the model.
    Q_EMIT tree->itemDelegate()->commitData(memo);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("NOME"))->AsString(), nome + QStringLiteral("\nem grão"));
    Q_EMIT tree->itemDelegate()->closeEditor(memo);
    produtos->Post();
    // Closing the editor only schedules the memo for deletion. With no event loop running, the
    // deletion has to be carried out here, or the next search by name could return the old memo.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view->OptionsData.Editing = false;
    memo = abre(1);
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    const QString antes = produtos->FieldByName(QStringLiteral("NOME"))->AsString();
    // Committing the read-only memo must leave the field alone and not even put the dataset into
    // edit.
    Q_EMIT tree->itemDelegate()->commitData(memo);
    EXPECT_EQ(produtos->State(), data::dsBrowse);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("NOME"))->AsString(), antes);
}

TEST_F(CxGridTest, FooterSummariesCountTheShownRowsInTheirMasks)
{
    view->OptionsView.Footer = true;
    TcxDataSummary& summary = view->DataController()->Summary();
    summary.AddFooterItem(Column("PRECO"), skSum, QStringLiteral(",0.00"));
    // Letters outside the number pattern are shown as they stand: 38 becomes Total:38.
    summary.AddFooterItem(Column("QTDE"), skSum, QStringLiteral("Total:,0"));
    TcxGridDBTableSummaryItem* count = summary.AddFooterItem(Column("NOME"), skCount, QStringLiteral(",0"));
    // The handler gets the text already formatted, here 5, and may replace it. It clears the text
    // at 0, so that an empty view shows no count.
    count->OnGetText = [](TcxGridDBTableSummaryItem*, const rtl::Variant& value, bool, QString& text) {
        text = value.AsInteger() == 0 ? QString() : text + QStringLiteral(" Produtos");
    };
    summary.AddFooterItem(Column("CODIGO"), skNone, QStringLiteral("Quantidade->"));
    summary.AddFooterItem(Column("VALIDADE"), skMax, QStringLiteral("dd/mm/yyyy"));
    TcxGridDBTableSummaryItem* average
        = summary.AddFooterItem(Column("GRUPO"), skAverage, QStringLiteral("0.00"));
    // The item stands under GRUPO but averages QTDE. The result 9,50 is 38 over 4, not over 5: a
    // product without a quantity is left out.
    average->FieldName = QStringLiteral("QTDE");

    EXPECT_EQ(view->FooterText(Column("PRECO")), "42,75"); // the null price adds nothing
    EXPECT_EQ(view->FooterText(Column("QTDE")), "Total:38");
    EXPECT_EQ(view->FooterText(Column("NOME")), "5 Produtos");
    EXPECT_EQ(view->FooterText(Column("CODIGO")), "Quantidade->");
    EXPECT_EQ(view->FooterText(Column("VALIDADE")), "01/06/2024");
    EXPECT_EQ(view->FooterText(Column("GRUPO")), "9,50");
    EXPECT_DOUBLE_EQ(summary.FooterSummaryValues(0).AsDouble(), 42.75);

    view->FilterColumn(Column("GRUPO"), QStringLiteral("BEBIDAS"));
    // Café has 18.90 and Chá no price, yet the count below takes in both.
    EXPECT_EQ(view->FooterText(Column("PRECO")), "18,90");
    EXPECT_EQ(view->FooterText(Column("NOME")), "2 Produtos");
    view->FilterColumn(Column("GRUPO"), QStringLiteral("NENHUM"));
    // With no rows the sum shows nothing instead of 0,00.
    EXPECT_EQ(view->FooterText(Column("PRECO")), "");
    EXPECT_EQ(view->FooterText(Column("NOME")), "");
    // Index 2 is the third item added, the count; its value is 0 although its text is empty.
    EXPECT_EQ(summary.FooterSummaryValues(2).AsInteger(), 0);
}

TEST_F(CxGridTest, CellColoursComeFromTheStylesThenTheCustomDrawHandler)
{
    auto* odd = new TcxStyle(form_);
    odd->Color = RGB(244, 244, 244);
    view->Styles.ContentOdd = odd;
    view->OnCustomDrawCell
        = [](TcxGridTableView*, TcxCanvas& canvas, const TcxGridCellViewInfo& info, bool&) {
              // Values() takes the index of the column as created, so 2 is GRUPO.
              if (info.GridRecord.Values(2).AsString() == QStringLiteral("BEBIDAS"))
                  canvas.Font.Color = clRed;
              // Comes after the group test so that a selected row wins: Chá in row 4 is first set
              // red and then white.
              if (info.Selected) {
                  canvas.Font.Color = clWhite;
                  canvas.Brush.Color = 6956042;
              }
          };
    produtos->Last(); // the focused row is the selected one
    EXPECT_EQ(view->CellCanvas(0, Column("NOME")).Brush.Color, clWindow);
    EXPECT_EQ(view->CellCanvas(1, Column("NOME")).Brush.Color, RGB(244, 244, 244));
    EXPECT_EQ(view->CellCanvas(2, Column("NOME")).Font.Color, clRed);
    EXPECT_EQ(view->CellCanvas(1, Column("NOME")).Font.Color, clWindowText);
    EXPECT_EQ(view->CellCanvas(4, Column("NOME")).Brush.Color, 6956042);
    EXPECT_EQ(view->CellCanvas(4, Column("NOME")).Font.Color, clWhite);
}

// A window being destroyed may still be asked for its cells (its datasets
// close, its grids repaint): the handlers, which read the window's members,
// are not called any more.
TEST_F(CxGridTest, AWindowBeingDestroyedRunsNoTextNorStyleHandlerOfItsGrids)
{
    int styles = 0;
    Column("NOME")->OnGetDisplayText
        = [](TcxGridColumn*, const TcxGridRecord&, QString& text) { text += QStringLiteral(" *"); };
    view->Styles.OnGetContentStyle
        = [&](TcxGridTableView*, const TcxGridRecord&, TcxGridColumn*, TcxStyle*&) { ++styles; };
    EXPECT_TRUE(Column("NOME")->CellText(0).endsWith(QStringLiteral(" *")));
    // Asking for the canvas is what calls the style handler, so the counter tells whether it ran.
    view->CellCanvas(0, Column("NOME"));
    EXPECT_EQ(styles, 1);

    // Puts the form in its destroying state without freeing it, so the same calls can be made
    // again on a live grid.
    form_->Destroying();
    EXPECT_FALSE(Column("NOME")->CellText(0).endsWith(QStringLiteral(" *")));
    view->CellCanvas(0, Column("NOME"));
    EXPECT_EQ(styles, 1);
}

TEST_F(CxGridTest, DoubleClicksRunTheCellHandlerThenTheViewsUnlessHandled)
{
    QStringList log;
    view->OnCellDblClick = [&](TcxGridTableView*, const TcxGridCellViewInfo& cell, Qt::MouseButton,
                               TShiftState, bool& handled) {
        log << QStringLiteral("cell ") + cell.Text;
        // Café sets handled and stops the chain, so the log has a view entry just for Feijão.
        handled = cell.Text == QStringLiteral("Café");
    };
    view->OnDblClick = [&](TObject*) { log << QStringLiteral("view"); };
    view->DblClickCell(1, Column("NOME"));
    view->DblClickCell(2, Column("NOME"));
    EXPECT_EQ(log, (QStringList{"cell Feijão", "view", "cell Café"}));
    // The double click also moves the focus: row 2 is the third record, and RecNo() counts from 1.
    EXPECT_EQ(produtos->RecNo(), 3);
}

TEST_F(CxGridTest, ReopeningTheDatasetReadsTheNewRowsAndClearsTheSelection)
{
    view->OptionsSelection.MultiSelect = true;
    view->Controller()->SelectAll();
    produtos->Close();
    EXPECT_EQ(view->ViewData()->RowCount(), 0);
    EXPECT_EQ(view->Controller()->FocusedRowIndex(), -1);
    // The rows are deleted on the server while the dataset is closed; the view learns of it when
    // Open() reads the table again.
    exec(conn(), "delete from public.produto where codigo > 2");
    produtos->Open();
    EXPECT_EQ(ShownCodes(), (QList<int>{1, 2}));
    EXPECT_EQ(view->Controller()->SelectedRowCount(), 0);
}

TEST_F(CxGridTest, TheGridsOwnTextsComeFromTheApplicationsLocalizer)
{
    produtos->Close();
    EXPECT_EQ(view->NoDataText(), "<No data to display>");
    QTemporaryDir folder;
    const QString ini = QDir(folder.path()).filePath(QStringLiteral("cxLocalizer.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The sections give the languages in order, so index 0 is English and 1 is Portuguese. The two
    // escaped bytes are á in UTF-8.
    file.write("[English]\nscxGridNoDataInfoText=<Nothing>\n"
               "[Portuguese]\nscxGridNoDataInfoText=<Sem dados para exibir>\nscxEditInvalidInput=Valor "
               "inv\xc3\xa1lido\n");
    file.close();
    // The plug-in's localiser belongs to a data module of the application; here to the application.
    auto* localizer = new lang::TcxLocalizer(&ui_->App());
    ASSERT_TRUE(localizer->LoadFromFile(ini));
    localizer->SetLanguageIndex(1);
    localizer->SetActive(true);
    EXPECT_EQ(view->NoDataText(), "<Sem dados para exibir>");
    EXPECT_EQ(CxResourceString(CxText::InvalidInput, view), "Valor inválido");
    EXPECT_EQ(CxResourceString(CxText::SortAscending, view), "Sort Ascending"); // not in the file
    localizer->SetLanguageIndex(0);
    EXPECT_EQ(view->NoDataText(), "<Nothing>");
    // A text set in the view goes before the localizer's.
    view->OptionsView.NoDataToDisplayInfoText = QStringLiteral("Nenhum produto");
    EXPECT_EQ(view->NoDataText(), "Nenhum produto");
}

TEST_F(CxGridTest, TheShownGridHasAColumnPerVisibleColumnWithItsCaptionWidthAndAlignment)
{
    // Width, alignment and sort are set before the grid has a tree, so they have to reach the
    // header when it is made.
    Column("NOME")->SetWidth(150);
    Column("PRECO")->HeaderAlignmentHorz = taRightJustify;
    Column("PRECO")->SetSortOrder(soDescending);
    ShowForm();
    cxgrid::CxGridViewModel* model = grid->Site()->Model();
    EXPECT_EQ(model->columnCount(), 8);
    EXPECT_EQ(grid->Site()->Tree()->header()->sectionSize(1), 150);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "nome");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "preco \u25BC");
    // The mask drops the vertical part of the alignment, so just the horizontal part is compared.
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
            & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), "Café");
    EXPECT_EQ(model->data(model->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>()
            & Qt::AlignHorizontal_Mask,
        Qt::AlignRight);
    Column("GRUPO")->SetVisible(false);
    EXPECT_EQ(model->columnCount(), 7);
}

// A banded view: two bands, a fixed right band with the selection column and a hidden band.
class CxBandedGridTest : public CxGridTest
{
protected:
    void SetUp() override
    {
        // The plain fixture runs first; its view stays in the grid, and the last step gives its
        // level to the banded view. Both views share one data source and so one current record.
        CxGridTest::SetUp();
        banded = grid->CreateView<TcxGridDBBandedTableView>();
        banded->SetName(QStringLiteral("view_Banded"));
        banded->DataController()->SetDataSource(view->DataController()->DataSource());
        // Bands are numbered in the order they are added, and the table below places columns by
        // that number: 0 right, 1 produto, 2 preco, 3 hidden.
        TcxGridBand* right = banded->Bands()->Add();
        right->SetCaption(QStringLiteral("Seleção"));
        right->SetFixedKind(fkRight);
        TcxGridBand* produto = banded->Bands()->Add();
        produto->SetCaption(QStringLiteral("Produto"));
        TcxGridBand* preco = banded->Bands()->Add();
        preco->SetCaption(QStringLiteral("Preço"));
        TcxGridBand* hidden = banded->Bands()->Add();
        hidden->SetVisible(false);
        struct
        {
            const char* Field;
            int Band;
            int Col;
        } columns[] = {{"SELECIONA", 0, 0}, {"NOME", 1, 1}, {"CODIGO", 1, 0}, {"PRECO", 2, 0}, {"QTDE", 2, 1},
            {"OBS", 3, 0}};
        for (const auto& c : columns) {
            TcxGridDBBandedColumn* column = banded->CreateColumn();
            column->SetFieldName(QLatin1String(c.Field));
            column->SetCaption(QLatin1String(c.Field));
            column->SetPosition(c.Band, c.Col);
        }
        level->SetGridView(banded);
    }

    QStringList ShownFields()
    {
        QStringList out;
        for (TcxGridColumn* column : banded->VisibleColumnList())
            out << column->FieldName();
        return out;
    }

    // Puts the banded view one level below a new view of the groups, which it returns. Tests that
    // also show the form call this first.
    TcxGridDBTableView* GroupsOverProducts();

    TcxGridDBBandedTableView* banded = nullptr;
};

TEST_F(CxBandedGridTest, ColumnsShowBandByBandFixedRightLastAndAHiddenBandHidesItsColumns)
{
    EXPECT_EQ(ShownFields(), (QStringList{"CODIGO", "NOME", "PRECO", "QTDE", "SELECIONA"}));
    TcxGridColumn* obs = banded->GetColumnByFieldName(QStringLiteral("OBS"));
    // The column's own flag stays true; the hidden band alone keeps it from being shown.
    EXPECT_TRUE(obs->Visible());
    banded->Bands()->Items(3)->SetVisible(true);
    EXPECT_TRUE(ShownFields().contains(QStringLiteral("OBS")));
    banded->GetColumnByFieldName(QStringLiteral("QTDE"))->SetVisible(false);
    banded->Bands()->Items(0)->SetFixedKind(fkLeft);
    EXPECT_EQ(ShownFields(), (QStringList{"SELECIONA", "CODIGO", "NOME", "PRECO", "OBS"}));
    EXPECT_EQ(grid->ActiveView(), banded);
    // A level has one view, so giving it to the banded view left the first one without a level.
    EXPECT_EQ(view->Level(), nullptr);
}

// The groups as master rows over the banded products.
TcxGridDBTableView* CxBandedGridTest::GroupsOverProducts()
{
    data::TQuery* grupos
        = Query(QStringLiteral("select codigo, descricao from public.grupo order by codigo"));
    auto* master = grid->CreateView<TcxGridDBTableView>();
    master->DataController()->SetDataSource(Source(grupos));
    TcxGridDBColumn* descricao = master->CreateColumn();
    descricao->SetFieldName(QStringLiteral("DESCRICAO"));
    // Takes the level over from the banded view, which moves to a new level inside it.
    level->SetGridView(master);
    TcxGridLevel* detailLevel = level->Add();
    detailLevel->SetGridView(banded);
    // Both settings are on the detail view: the first names the key in the groups, the second the
    // matching field in the products. The group with CODIGO BEBIDAS thus gets the products whose
    // GRUPO is BEBIDAS.
    banded->DataController()->MasterKeyFieldNames = QStringLiteral("CODIGO");
    banded->DataController()->DetailKeyFieldNames = QStringLiteral("GRUPO");
    grupos->Open();
    return master;
}

TEST_F(CxBandedGridTest, ADetailLevelListsTheRecordsOfEachMasterRowAndExpands)
{
    TcxGridDBTableView* master = GroupsOverProducts();
    EXPECT_TRUE(master->IsMaster());
    EXPECT_TRUE(banded->IsDetail());
    EXPECT_EQ(master->DetailRecords(0), (QList<int>{2, 4})); // BEBIDAS: Café, Chá
    // Record 2 of the groups is GRAOS, with Arroz and Feijão. The numbers listed are record
    // indexes in the products, not codes.
    EXPECT_EQ(master->DetailRecords(2), (QList<int>{0, 1}));
    master->ViewData()->Expand();
    EXPECT_TRUE(master->ViewData()->Rows(1).Expanded());
    master->ViewData()->Rows(1).Collapse();
    EXPECT_FALSE(master->ViewData()->Rows(1).Expanded());
    master->ViewData()->Collapse();
    EXPECT_FALSE(master->ViewData()->Rows(0).Expanded());
}

TEST_F(CxBandedGridTest, MasterRowsAreOneLineEachUntilOneShowsItsDetailsAtTheirHeight)
{
    TcxGridDBTableView* master = GroupsOverProducts();
    ShowForm();
    QTreeView* tree = grid->Site()->Tree();
    // Thousands of one-line rows are never measured one by one.
    EXPECT_TRUE(tree->uniformRowHeights());
    master->ViewData()->Rows(0).Expand();
    EXPECT_FALSE(tree->uniformRowHeights());
    // The details hang as a child row under the master row, and a widget set on that index shows
    // them.
    const QModelIndex details = tree->model()->index(0, 0, tree->model()->index(0, 0));
    QWidget* site = tree->indexWidget(details);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(tree->visualRect(details).height(), site->height());
    EXPECT_GT(site->height(), tree->visualRect(tree->model()->index(1, 0)).height());
    master->ViewData()->Collapse();
    EXPECT_TRUE(tree->uniformRowHeights());
}

TEST_F(CxBandedGridTest, TheFooterUnderAnExpandedMasterRowSumsThatRowsDetailsOnly)
{
    TcxGridDBTableView* master = GroupsOverProducts();
    banded->OptionsView.Footer = true;
    TcxGridColumn* preco = banded->GetColumnByFieldName(QStringLiteral("PRECO"));
    banded->DataController()->Summary().AddFooterItem(preco, skSum, QStringLiteral(",0.00"));
    ShowForm();
    master->ViewData()->Expand();
    QStringList footers;
    for (auto* model : grid->findChildren<cxgrid::CxGridViewModel*>()) {
        // The grid holds several models. FixedRecords() marks those made for one master row, whose
        // footer is summed over just these records.
        if (model->View() == banded && model->FixedRecords())
            footers << banded->DataController()->Summary().FooterTextOf(preco, *model->FixedRecords());
    }
    // The order in which the models are found does not matter, so the texts are sorted; as text,
    // 4,10 comes after 19,75.
    footers.sort();
    // Bebidas: Café and Chá without a price; Doces: Açúcar; Grãos: Arroz and Feijão.
    EXPECT_EQ(footers, (QStringList{"18,90", "19,75", "4,10"}));
    // Without a list of records the footer covers the whole view: 18.90 + 19.75 + 4.10 = 42.75.
    EXPECT_EQ(banded->FooterText(preco), "42,75");
}

} // namespace
