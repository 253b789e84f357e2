#include "DbFixture.h"

#include "vcl/DBGrid.h"
#include "vcl/Edit.h"

#include "data/Field.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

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
    EXPECT_EQ(grid->Columns()->Count(), 9);
    EXPECT_EQ(grid->Columns()->Items(1)->Title()->Caption(), "NOME");
    EXPECT_EQ(grid->model()->rowCount(), 5);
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
    EXPECT_EQ(grid->FieldCount(), 3);
    EXPECT_EQ(grid->Fields(2), produtos->FieldByName(QStringLiteral("PRECO")));
    EXPECT_EQ(grid->Columns()->Items(2)->Field(), produtos->FieldByName(QStringLiteral("GRUPO")));
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2), Qt::DisplayRole).toString(), "12,5");
    // Numbers to the right.
    EXPECT_EQ(grid->Columns()->Items(3)->Alignment(), taRightJustify);
    EXPECT_EQ(grid->Columns()->Items(1)->Alignment(), taLeftJustify);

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
    grid->ClickCell(3, grid->Columns()->Items(3));
    EXPECT_EQ(produtos->RecNo(), 4);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    EXPECT_EQ(grid->SelectedField(), produtos->FieldByName(QStringLiteral("PRECO")));
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    produtos->First();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    grid->SetSelectedIndex(1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    grid->DblClickCell(2, grid->Columns()->Items(0));
    EXPECT_EQ(log, (QStringList{"cell PRECO", "dblclick 3"}));
    // The indicator marks the current row and its state.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "\u25B6");
    produtos->Edit();
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "I");
}

TEST_F(DBGridTest, TypingIntoACellEditsTheDatasetUnlessTheGridOrColumnIsReadOnly)
{
    Customize();
    produtos->Open();
    TColumn* name = grid->Columns()->Items(1);
    EXPECT_TRUE(grid->EditCell(name, QStringLiteral("Arroz branco")));
    EXPECT_EQ(produtos->State(), data::dsEdit);
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("NOME"))->AsString(), "Arroz branco");
    produtos->Post();

    grid->SetReadOnly(true);
    EXPECT_FALSE(grid->EditCell(name, QStringLiteral("x")));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    grid->SetReadOnly(false);
    name->SetReadOnly(true);
    EXPECT_FALSE(grid->EditCell(name, QStringLiteral("x")));
    name->SetReadOnly(false);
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
    grid->setFixedSize(160, 120);
    produtos->Open();
    form_->Show();
    grid->SetFocus();
    testsupport::ScriptedUi::Key(grid, Qt::Key_End);
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    produtos->Close();
    produtos->Open();
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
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
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 3}));
    clica(3, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0}));
    clica(0, Qt::NoModifier);
    clica(2, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 1, 2})) << "from the last click to this one";
}

TEST_F(DBGridTest, MultiSelectKeepsTheChosenRecordsInOrderAndReopeningClearsThem)
{
    grid->SelectRow(1, true);
    EXPECT_EQ(grid->SelectedRowCount(), 0) << "without dgMultiSelect nothing is selected";
    grid->SetOptions(grid->Options() | dgMultiSelect);
    grid->SelectRow(2, true);
    grid->SelectRow(0, true);
    grid->SelectRow(1, true);
    grid->SelectRow(1, false);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 2}));
    produtos->Close();
    produtos->Open();
    EXPECT_EQ(grid->SelectedRowCount(), 0);
}
