/*
 * Tests a grid that shows a dataset as rows and columns: its titles, current row and column, cell
 * editing, multiple selection, tab order and shared widths. The grid is itself a Qt view, so the
 * tests act through its own methods or through mouse and key events, and read the outcome from its
 * model, its viewport or the dataset. SetUp does not open the query, which lets a test give the
 * grid its own columns first. Two ways of counting run through the tests: grid rows start at 0
 * while RecNo starts at 1, and Columns() includes hidden columns while the model leaves them out.
 * A second fixture puts an edit before and after the grid for the tests about focus.
 */
#include "DbFixture.h"
#include "support/CaseName.h"

#include "vcl/DBGrid.h"
#include "vcl/Edit.h"

#include "data/Field.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <QHeaderView>
#include <QScrollBar>

using namespace vcl;
using vcldbtest::DbControlsTest;

namespace {

class DBGridTest : public DbControlsTest
{
protected:
    void SetUp() override
    {
        DbControlsTest::SetUp();
        produtos = Produtos();
        grid = new TDBGrid(form_);
        grid->SetName(QStringLiteral("Grid"));
        grid->SetParent(form_);
        grid->SetDataSource(Source(produtos));
    }

    // Columns of its own: code, name, a hidden group, price.
    void Customize()
    {
        // GRUPO is hidden in the middle on purpose, so that the two ways of counting columns part:
        // PRECO is item 3 of Columns() but column 2 of the model.
        struct
        {
            const char* Field;
            const char* Title;
            int Width;
            bool Visible;
        } columns[] = {{"CODIGO", "Código", 50, true}, {"NOME", "Nome", 180, true},
            {"GRUPO", "Grupo", 80, false}, {"PRECO", "Preço", 70, true}};
        for (const auto& c : columns) {
            TColumn* column = grid->Columns()->Add();
            column->SetFieldName(QLatin1String(c.Field));
            column->Title()->SetCaption(QString::fromUtf8(c.Title));
            column->SetWidth(c.Width);
            column->SetVisible(c.Visible);
        }
    }

    // Takes the titles from the model, so only shown columns appear, from left to right.
    QStringList Headers()
    {
        QStringList out;
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            out << grid->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }

    data::TQuery* produtos = nullptr;
    TDBGrid* grid = nullptr;
};

TEST_F(DBGridTest, WithoutColumnsOfItsOwnTheGridShowsEveryVisibleField)
{
    produtos->Open();
    EXPECT_EQ(grid->Columns()->State(), csDefault);
    // One column for each field of the query. These default columns live as long as the dataset is
    // open: after Close the count is 0.
    EXPECT_EQ(grid->Columns()->Count(), 9);
    EXPECT_EQ(grid->Columns()->Items(1)->Title()->Caption(), "NOME");
    EXPECT_EQ(grid->model()->rowCount(), 5);
    // This is the name in the second record, read without moving the dataset: the model serves the
    // other rows as well as the current one.
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, 1), Qt::DisplayRole).toString(), "Feijão");
    produtos->Close();
    EXPECT_EQ(grid->Columns()->Count(), 0);
}

TEST_F(DBGridTest, ColumnsOfItsOwnKeepTheHiddenOneButDoNotShowIt)
{
    Customize();
    produtos->Open();
    EXPECT_EQ(grid->Columns()->State(), csCustomized);
    EXPECT_EQ(grid->Columns()->Count(), 4);
    EXPECT_EQ(Headers(), (QStringList{"Código", "Nome", "Preço"}));
    EXPECT_EQ(grid->columnWidth(1), 180);
    // FieldCount and Fields go by the shown columns, so Fields(2) is PRECO, while item 2 of
    // Columns() is still the hidden GRUPO.
    EXPECT_EQ(grid->FieldCount(), 3);
    EXPECT_EQ(grid->Fields(2), produtos->FieldByName(QStringLiteral("PRECO")));
    EXPECT_EQ(grid->Columns()->Items(2)->Field(), produtos->FieldByName(QStringLiteral("GRUPO")));
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2), Qt::DisplayRole).toString(), "12,5");
    // Numbers to the right.
    EXPECT_EQ(grid->Columns()->Items(3)->Alignment(), taRightJustify);
    EXPECT_EQ(grid->Columns()->Items(1)->Alignment(), taLeftJustify);

    // Showing the column puts it back in its own place between "Nome" and "Preço", not at the end.
    grid->Columns()->Items(2)->SetVisible(true);
    EXPECT_EQ(Headers(), (QStringList{"Código", "Nome", "Grupo", "Preço"}));
    // A title without a caption of its own shows the field's label.
    grid->Columns()->Add()->SetFieldName(QStringLiteral("QTDE"));
    EXPECT_EQ(Headers().last(), "QTDE");
}

TEST_F(DBGridTest, ATitleClickHandsTheColumnToTheHandler)
{
    Customize();
    produtos->Open();
    QStringList clicked;
    grid->OnTitleClick = [&](TColumn* column) { clicked << column->FieldName(); };
    // The two clicks name their column differently. Items(1) counts hidden columns and gives NOME;
    // a header section counts shown ones, so section 2 is PRECO and not the hidden GRUPO.
    grid->TitleClick(grid->Columns()->Items(1));
    Q_EMIT grid->horizontalHeader()->sectionClicked(2); // the header of the third shown column
    EXPECT_EQ(clicked, (QStringList{"NOME", "PRECO"}));
}

TEST_F(DBGridTest, TheCurrentRowIsTheDatasetsAndSelectedIndexTheCurrentColumn)
{
    Customize();
    produtos->Open();
    QStringList log;
    grid->OnCellClick = [&](TColumn* column) { log << QStringLiteral("cell ") + column->FieldName(); };
    grid->OnDblClick = [&](TObject*) { log << QStringLiteral("dblclick %1").arg(produtos->RecNo()); };
    // Grid row 3 is record 4, and the click moves the dataset there.
    grid->ClickCell(3, grid->Columns()->Items(3));
    EXPECT_EQ(produtos->RecNo(), 4);
    // SelectedIndex counts hidden columns, so PRECO is 3 here, while the view's current index
    // below gives column 2 for the same cell.
    EXPECT_EQ(grid->SelectedIndex(), 3);
    EXPECT_EQ(grid->SelectedField(), produtos->FieldByName(QStringLiteral("PRECO")));
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    // It works the other way too: moving the dataset moves the grid's current row.
    produtos->First();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    grid->SetSelectedIndex(1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    // The dataset is already on record 3 when the handler runs, as "dblclick 3" shows, and no
    // separate cell click is logged.
    grid->DblClickCell(2, grid->Columns()->Items(0));
    EXPECT_EQ(log, (QStringList{"cell PRECO", "dblclick 3"}));
    // The indicator marks the current row and its state.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "\u25B6");
    // Row 2 is still current from the double click, so the same header cell goes from the arrow to
    // the edit mark.
    produtos->Edit();
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "I");
}

TEST_F(DBGridTest, TypingIntoACellEditsTheDatasetUnlessTheGridOrColumnIsReadOnly)
{
    Customize();
    produtos->Open();
    TColumn* name = grid->Columns()->Items(1);
    // EditCell tells whether the text was taken, and puts the dataset into edit state by itself.
    EXPECT_TRUE(grid->EditCell(name, QStringLiteral("Arroz branco")));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("NOME"))->AsString(), "Arroz branco");
    // Posted so that the dataset is back in browse state. The last check can then show that none
    // of the refused edits below started a new one.
    produtos->Post();

    // Each switch is put back before the next is tried, so every refusal has a single cause.
    grid->SetReadOnly(true);
    EXPECT_FALSE(grid->EditCell(name, QStringLiteral("x")));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    grid->SetReadOnly(false);
    name->SetReadOnly(true);
    EXPECT_FALSE(grid->EditCell(name, QStringLiteral("x")));
    name->SetReadOnly(false);
    // Clears the one flag and leaves the other options as they were.
    grid->SetOptions(grid->Options() & ~TDBGridOptions(dgEditing));
    EXPECT_FALSE(grid->EditCell(name, QStringLiteral("x")));
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("NOME"))->AsString(), "Arroz branco");
    EXPECT_EQ(produtos->State(), data::dsBrowse);
}

} // namespace

// A grid scrolled to its last column and opened again (a lookup window
// opened once more) starts at its first column: its headers and rows are in
// view, not the empty area right of them.
TEST_F(DBGridTest, OpenedAgainItStartsAtItsFirstColumn)
{
    // Too narrow for the nine default columns, so there is something to scroll. The assertion
    // after the End key makes sure the grid did scroll, without which the final checks would prove
    // nothing.
    grid->setFixedSize(160, 120);
    produtos->Open();
    form_->Show();
    grid->SetFocus();
    testsupport::ScriptedUi::Key(grid, Qt::Key_End);
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    produtos->Close();
    produtos->Open();
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    // The position is relative to the visible area and would be negative if the column were still
    // scrolled off to the left.
    EXPECT_GE(grid->columnViewportPosition(0), 0) << "the first column in view";
    EXPECT_LT(grid->columnViewportPosition(0), grid->viewport()->width());
}

// Clicks select as in desktop grids: a plain click the clicked row alone,
// Ctrl+click adds (or takes away), Shift+click the range from the last click.
TEST_F(DBGridTest, MultiSelectClicksSelectAsDesktopGridsDo)
{
    grid->SetOptions(grid->Options() | dgMultiSelect);
    produtos->Open();
    form_->Show();
    // Sends press and release straight to the viewport with the given modifiers. The release
    // carries NoButton because no button is held down any more. sendEvent returns after delivery,
    // so the selection can be read at once.
    auto clica = [this](int row, Qt::KeyboardModifiers modifiers) {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QMouseEvent press(QEvent::MouseButtonPress, r.center(), grid->viewport()->mapToGlobal(r.center()),
            Qt::LeftButton, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, r.center(), grid->viewport()->mapToGlobal(r.center()),
            Qt::LeftButton, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(grid->viewport(), &release);
    };
    clica(1, Qt::NoModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1}));
    clica(3, Qt::NoModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{3})) << "a plain click selects only the clicked row";
    clica(0, Qt::ControlModifier);
    // The rows come in grid order, although row 3 was clicked first.
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 3}));
    clica(3, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0}));
    // A plain click sets the start of the range; Shift+click on row 2 then gives 0, 1 and 2.
    clica(0, Qt::NoModifier);
    clica(2, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 1, 2})) << "from the last click to this one";
}

TEST_F(DBGridTest, MultiSelectKeepsTheChosenRecordsInOrderAndReopeningClearsThem)
{
    grid->SelectRow(1, true);
    EXPECT_EQ(grid->SelectedRowCount(), 0) << "without dgMultiSelect nothing is selected";
    grid->SetOptions(grid->Options() | dgMultiSelect);
    // Rows 2, 0 and 1 are chosen in that order and 1 is taken away again. What is left is listed
    // as 0, 2, in row order and not in the order of choosing.
    grid->SelectRow(2, true);
    grid->SelectRow(0, true);
    grid->SelectRow(1, true);
    grid->SelectRow(1, false);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 2}));
    produtos->Close();
    produtos->Open();
    EXPECT_EQ(grid->SelectedRowCount(), 0);
}

namespace {

// The grid between two edits, shown, with the focus in it.
class GridEntreEdits : public DBGridTest
{
protected:
    void SetUp() override
    {
        DBGridTest::SetUp();
        // Created after the grid, so it would stand below it if it were not moved to the top of
        // the layout.
        antes = new TEdit(form_);
        antes->SetName(QStringLiteral("Antes"));
        antes->SetParent(form_);
        // Above the grid: the window's tab order is its reading order.
        static_cast<QBoxLayout*>(form_->layout())->insertWidget(0, antes);
        depois = new TEdit(form_);
        depois->SetName(QStringLiteral("Depois"));
        depois->SetParent(form_);
        grid->SetReadOnly(true);
        grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
        produtos->Open();
        ShowForm();
        grid->SetFocus();
        // Fatal on purpose: the tests send keys to the grid, and without the focus in it their
        // results would mean nothing.
        ASSERT_EQ(form_->ActiveControl(), grid);
    }

    TEdit* antes = nullptr;
    TEdit* depois = nullptr;
};

// One key press and where it should send the focus: ParaFrente true stands for the edit after the
// grid, false for the one before it.
struct CasoTab
{
    const char* name;
    int Tecla;
    Qt::KeyboardModifiers Modificadores;
    bool ParaFrente;
};

// googletest finds this function through the type's namespace and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const CasoTab& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test.
// TestWithParam would bring in that base a second time.
class TabCasos : public GridEntreEdits, public ::testing::WithParamInterface<CasoTab>
{
};

// The grid keeps the arrows and gives Tab back to the window.
TEST_P(TabCasos, TheKeyLeavesTheGridForTheNextOrPreviousControl)
{
    const CasoTab& caso = GetParam();
    // Starts from the second record, so that a Tab taken as a cursor movement would show up in
    // RecNo in either direction.
    produtos->Next();
    testsupport::ScriptedUi::Key(grid, caso.Tecla, caso.Modificadores);
    EXPECT_EQ(form_->ActiveControl(), caso.ParaFrente ? static_cast<TWinControl*>(depois) : antes);
    EXPECT_EQ(produtos->RecNo(), 2) << "Tab does not move the current row";
    EXPECT_EQ(grid->SelectedIndex(), 0) << "nor the current column";
}

// Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the backward cases use that key.
// Holding Ctrl as well does not change where the focus goes.
INSTANTIATE_TEST_SUITE_P(Teclas, TabCasos,
    ::testing::Values(CasoTab{"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        CasoTab{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        CasoTab{"CtrlTab", Qt::Key_Tab, Qt::ControlModifier, true},
        CasoTab{"CtrlShiftTab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false}),
    testsupport::CaseName());

// What the user chose is what the grid paints in the selection's colour:
// clicks, Ctrl+click, Space and Shift with the arrows.
TEST_F(GridEntreEdits, TheRowsChosenByMouseOrKeysAreDrawnSelected)
{
    auto clica = [this](int row, Qt::KeyboardModifiers modifiers) {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        QMouseEvent press(QEvent::MouseButtonPress, r.center(), grid->viewport()->mapToGlobal(r.center()),
            Qt::LeftButton, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, r.center(), grid->viewport()->mapToGlobal(r.center()),
            Qt::LeftButton, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(grid->viewport(), &release);
    };
    // The colour of the active state serves for the last check too, where the grid has lost the
    // focus: the selection must not change to another colour then.
    const QColor selecao = grid->palette().color(QPalette::Active, QPalette::Highlight);
    // The rows painted in the selection's colour, read from the grid's picture.
    auto pintadas = [&] {
        // One pixel per row is compared, 3 pixels in from the right edge and at half the height.
        // It must match the selection's colour exactly, so the point has to stay clear of text and
        // grid lines.
        const QImage imagem = grid->viewport()->grab().toImage();
        QList<int> linhas;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QRect r = grid->visualRect(grid->model()->index(row, 3));
            // The right end of the price cell: no text there.
            if (QColor(imagem.pixel(r.right() - 3, r.center().y())) == selecao)
                linhas << row;
        }
        return linhas;
    };
    const QList<int> nenhuma;
    // The current row is not painted as chosen just for being current, even with dgRowSelect set.
    EXPECT_EQ(pintadas(), nenhuma);
    clica(1, Qt::NoModifier);
    // Ctrl+click also makes row 3 the current row, which is the one Space acts on next.
    clica(3, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1, 3}));
    EXPECT_EQ(pintadas(), (QList<int>{1, 3}));

    // Space toggles the current row; the plain arrows move without choosing.
    testsupport::ScriptedUi::Key(grid, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1})) << "Space took row 3 away";
    // Three steps up from row 3 lead to row 0, which is record 1; the selection stays as it was.
    for (int i = 0; i < 3; ++i)
        testsupport::ScriptedUi::Key(grid, Qt::Key_Up);
    EXPECT_EQ(produtos->RecNo(), 1);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1}));
    testsupport::ScriptedUi::Key(grid, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(pintadas(), (QList<int>{0, 1}));

    // Shift with the arrows: from the last row chosen to the current one.
    testsupport::ScriptedUi::Key(grid, Qt::Key_Down);
    // The range starts at row 1, where the plain Down left the current row. Two steps with Shift
    // reach row 3 and give 1, 2 and 3; row 0, chosen before, drops out.
    testsupport::ScriptedUi::Key(grid, Qt::Key_Down, Qt::ShiftModifier);
    testsupport::ScriptedUi::Key(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(produtos->RecNo(), 4);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(pintadas(), (QList<int>{1, 2, 3}));
    // Going back with Shift shortens the range at its moving end: row 3 is given up, and the start
    // at row 1 stays.
    testsupport::ScriptedUi::Key(grid, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{1, 2}));

    // Still drawn when the focus has gone elsewhere.
    testsupport::ScriptedUi::Key(grid, Qt::Key_Tab);
    EXPECT_EQ(form_->ActiveControl(), depois);
    EXPECT_EQ(pintadas(), (QList<int>{1, 2}));
}

// A grid whose columns share its width: each shows its widest text whole,
// together they fill the grid (the texts take the room left), and a column
// with a width of its own keeps it.
TEST_F(DBGridTest, SharedColumnsShowTheirTextWholeAndFillTheGrid)
{
    // The added phrase makes the second column much wider than the other two, so it is the one
    // that needs the shared room.
    data::TQuery* q = Query(QStringLiteral("select codigo, nome || ' em fardo de trinta quilos' descricao, "
                                           "grupo from public.produto order by 1"));
    // Takes the place of the source set in SetUp, before the new query is opened.
    grid->SetDataSource(Source(q));
    grid->SetReadOnly(true);
    grid->SetColumnsShareWidth(true);
    q->Open();
    ShowForm();
    const QString longa = QStringLiteral("Açúcar em fardo de trinta quilos");
    ASSERT_EQ(grid->model()->columnCount(), 3);
    const int texto = grid->fontMetrics().horizontalAdvance(longa);
    EXPECT_GT(grid->columnWidth(1), texto);
    int soma = 0;
    for (int i = 0; i < 3; ++i)
        soma += grid->columnWidth(i);
    // Equality is meant: the columns leave no gap at the right and do not run past the edge.
    EXPECT_EQ(soma, grid->viewport()->width());
    EXPECT_GT(grid->columnWidth(1), grid->columnWidth(0) + grid->columnWidth(2))
        << "the widest text takes most of the room";
    // The title's width plus 12 pixels. The column keeps this width when the window grows, so the
    // extra room goes to the text columns.
    const int codigo = grid->fontMetrics().horizontalAdvance(QStringLiteral("CODIGO")) + 12;
    EXPECT_EQ(grid->columnWidth(0), codigo) << "a column of numbers takes no room of the texts";

    // A wider window: the columns follow.
    form_->resize(900, 480);
    // Lets pending layout and resize events run, so that the widths read below belong to the new
    // window size.
    QCoreApplication::processEvents();
    soma = 0;
    for (int i = 0; i < 3; ++i)
        soma += grid->columnWidth(i);
    EXPECT_EQ(soma, grid->viewport()->width());
    EXPECT_EQ(grid->columnWidth(0), codigo);

    // A width set by hand takes this column out of the sharing, while the column of names must
    // still show its text whole.
    grid->Columns()->Items(0)->SetWidth(40);
    EXPECT_EQ(grid->columnWidth(0), 40);
    EXPECT_GT(grid->columnWidth(1), texto);
}

} // namespace
