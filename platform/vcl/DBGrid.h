#pragma once

#include "vcl/DBGridColumns.h"
#include "vcl/WinControl.h"

#include <QFlags>
#include <QTableView>

#include <set>

#include <functional>
#include <memory>

namespace data {
class TDataSet;
class TDataSource;
class TField;
} // namespace data

namespace vcl {

class TRowFetcher;

namespace dbgrid {
class DBGridModel;
}

enum TDBGridOption {
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)

// The VCL's TDBGridClickEvent: the column, no sender.
using TDBGridClickEvent = std::function<void(TColumn* column)>;

// A grid over the rows of a data source's dataset (the VCL's TDBGrid), drawn
// by a Qt table view. Its rows are the dataset's rows and its current row is
// the dataset's current row (clicking a row moves the dataset); SelectedIndex
// is the current column among Columns. Typing into a cell (when the grid and
// the column are not read-only, dgEditing is on and the field can be written)
// puts the dataset into edit and writes the field. Every user action has a
// method here that the Qt view calls and tests call directly. Tab never stays
// in the grid: it goes on to the next control, as Ctrl+Tab does (which turns
// the pages of a page control around the grid instead).
class TDBGrid : public QTableView, public TWinControl
{
public:
    explicit TDBGrid(rtl::TComponent* owner);
    ~TDBGrid() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDBGrid"); }

    data::TDataSource* DataSource() const;
    void SetDataSource(data::TDataSource* source);
    data::TDataSet* DataSet() const;

    TDBGridColumns* Columns() { return &columns_; }
    const TDBGridColumns* Columns() const { return &columns_; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    data::TField* SelectedField() const;
    void SetSelectedField(data::TField* field);
    // The fields of the visible columns, in order.
    int FieldCount() const;
    data::TField* Fields(int index) const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);

    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;

    // dgMultiSelect: the records the user selected (from 0, in order), drawn
    // in the selection's colours. A click selects one record, Ctrl+click and
    // Space toggle one, Shift with a click or the arrows selects a range.
    // Opening or closing the dataset clears them.
    QList<int> SelectedRows() const;
    int SelectedRowCount() const { return int(SelectedRows().size()); }
    bool RowSelected(int recordIndex) const { return selectedRows_.count(recordIndex) > 0; }
    void SelectRow(int recordIndex, bool selected);
    void ClearSelection();

    // The columns without a width of their own share the grid's width: each
    // as wide as its title and its widest text among the first rows, and the
    // room left spread among them (a lookup's list).
    bool ColumnsShareWidth() const { return shareWidth_; }
    void SetColumnsShareWidth(bool share);

    // --- what the user does (records are the dataset's rows, from 0)
    void ClickCell(int recordIndex, TColumn* column);
    void DblClickCell(int recordIndex, TColumn* column);
    void TitleClick(TColumn* column);
    // Types `text` into the column's cell of the current row; false when the cell cannot be edited.
    bool EditCell(TColumn* column, const QString& text);
    bool CanEditColumn(const TColumn* column) const;

    QWidget* FocusWidget() override { return this; }
    // Leaving the grid writes the open cell editor.
    void CommitPendingEdit() override;

    // The columns' side.
    void ColumnsChanged();
    // The width in pixels of `characters` digits, as the grid measures a field's display width.
    int CharWidth(int characters) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }

private:
    class Link;
    friend class Link;

    void activeChanged();
    void dataSetChanged();
    void rowsFetched();
    void scrolled();
    void recordChanged();
    void applyLayout();
    void sizeColumns();
    // The widths of the shown columns when they share the grid's width.
    QList<int> sharedWidths() const;
    // Shift with the arrows: the records from the anchor to the current one.
    void selectToCurrent();
    void syncCurrent();
    TColumn* columnAtSection(int section) const;
    bool runUser(const std::function<void()>& action);

    std::unique_ptr<Link> link_;
    TDBGridColumns columns_;
    dbgrid::DBGridModel* model_;
    TRowFetcher* fetcher_;
    int selectedIndex_ = 0;
    std::set<int> selectedRows_;
    // Where a range that Shift selects starts: the last record clicked or toggled.
    int anchor_ = -1;
    bool shareWidth_ = false;
    bool readOnly_ = false;
    TDBGridOptions options_;
    bool syncing_ = false;
};

} // namespace vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TDBGridOptions)
