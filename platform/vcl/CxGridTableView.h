#pragma once

#include "vcl/CxGridColumn.h"
#include "vcl/CxGridCustomDraw.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/CxGridTableController.h"
#include "vcl/CxGridViewData.h"
#include "vcl/Types.h"

#include "rtl/Component.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

namespace vcl {

class TcxGrid;
class TcxGridLevel;
class TcxGridTableView;
class TcxStyle;

using TcxGridFocusedRecordChangedEvent = std::function<void(TcxGridTableView* sender,
    const TcxGridRecord& prevFocused, const TcxGridRecord& focused, bool newItemRecordFocusingChanged)>;
using TcxGridFocusedItemChangedEvent
    = std::function<void(TcxGridTableView* sender, TcxGridColumn* prevFocused, TcxGridColumn* focused)>;
using TcxGridCellClickEvent = std::function<void(TcxGridTableView* sender, const TcxGridCellViewInfo& cell,
    Qt::MouseButton button, TShiftState shift, bool& handled)>;
using TcxGridCustomDrawCellEvent = std::function<void(
    TcxGridTableView* sender, TcxCanvas& canvas, const TcxGridCellViewInfo& viewInfo, bool& done)>;
using TcxGridGetContentStyleEvent = std::function<void(
    TcxGridTableView* sender, const TcxGridRecord& record, TcxGridColumn* item, TcxStyle*& style)>;
using TcxGridColumnEvent = std::function<void(TcxGridTableView* sender, TcxGridColumn* column)>;
using TcxGridViewEvent = std::function<void(TcxGridTableView* sender)>;
// x and y are on the rows' area, as GetHitTest takes them.
using TcxGridMouseMoveEvent = std::function<void(TcxGridTableView* sender, TShiftState shift, int x, int y)>;

// What lies under a point of the rows' area (GetHitTest): a data cell, with
// its record and column, or anything else.
struct TcxGridHitTest
{
    bool IsDataCell = false;
    TcxGridRecord GridRecord;
    TcxGridColumn* Item = nullptr;
};

struct TcxGridTableOptionsData
{
    bool Editing = true;
    bool Inserting = true;
    bool Deleting = true;
    bool Appending = false;
    bool DeletingConfirmation = true;
    bool CancelOnExit = true;
};

struct TcxGridTableOptionsSelection
{
    bool MultiSelect = false;
    bool CellSelect = true;
    bool HideSelection = false;
    bool InvertSelect = true;
    // A check box column in front of the rows that shows and changes their selection.
    bool CheckBoxVisibility = false;
};

struct TcxGridTableOptionsView
{
    bool Header = true;
    bool Footer = false;
    bool GroupByBox = true;
    bool ColumnAutoWidth = false;
    bool Indicator = false;
    int HeaderHeight = 0;
    // Empty: the localised "<No data to display>".
    QString NoDataToDisplayInfoText;
};

struct TcxGridTableOptionsBehavior
{
    bool ImmediateEditor = true;
    bool GoToNextCellOnEnter = false;
    bool FocusCellOnTab = false;
    bool IncSearch = false;
    // Every edit is posted at once.
    bool ImmediatePost = false;
};

struct TcxGridTableOptionsCustomize
{
    bool ColumnSorting = true;
    bool ColumnFiltering = true;
    bool ColumnMoving = true;
    bool ColumnHorzSizing = true;
};

struct TcxGridTableViewStyles
{
    QPointer<TcxStyle> Content;
    QPointer<TcxStyle> ContentOdd;
    QPointer<TcxStyle> ContentEven;
    QPointer<TcxStyle> Selection;
    QPointer<TcxStyle> Inactive;
    QPointer<TcxStyle> Header;
    QPointer<TcxStyle> Footer;
    TcxGridGetContentStyleEvent OnGetContentStyle;
};

// A table view of a grid (TcxGridTableView): columns over the records of its
// data controller. A view is a component of the window, found by name; its
// level puts it into a grid. Everything a user does in the view (clicking a
// cell or a header, editing a cell, filtering a column) has a method here that
// the grid's Qt widgets call and that tests call directly.
class TcxGridTableView : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TcxGridTableView(rtl::TComponent* owner = nullptr);
    ~TcxGridTableView() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxGridTableView"); }

    // --- place
    TcxGridLevel* Level() const;
    TcxGrid* Control() const;
    // The view of the level under this one (details of each record); nullptr when none.
    TcxGridTableView* DetailView() const;
    bool IsMaster() const { return DetailView() != nullptr; }
    bool IsDetail() const;

    // --- columns
    int ColumnCount() const;
    TcxGridColumn* Columns(int index) const;
    int ItemCount() const { return ColumnCount(); }
    TcxGridColumn* Items(int index) const { return Columns(index); }
    virtual TcxGridColumn* CreateColumn();
    TcxGridColumn* GetColumnByFieldName(const QString& fieldName) const;
    // The columns as shown, left to right.
    virtual QList<TcxGridColumn*> VisibleColumnList() const;
    int VisibleColumnCount() const { return int(VisibleColumnList().size()); }
    TcxGridColumn* VisibleColumns(int index) const { return VisibleColumnList().value(index); }
    // The columns sorting the rows, in their sort order.
    QList<TcxGridColumn*> SortedColumns() const;

    // --- data
    TcxGridDBDataController* DataController() { return &dataController_; }
    const TcxGridDBDataController* DataController() const { return &dataController_; }
    TcxGridTableController* Controller() { return &controller_; }
    TcxGridViewData* ViewData() { return &viewData_; }

    TcxGridTableOptionsData OptionsData;
    TcxGridTableOptionsSelection OptionsSelection;
    TcxGridTableOptionsView OptionsView;
    TcxGridTableOptionsBehavior OptionsBehavior;
    TcxGridTableOptionsCustomize OptionsCustomize;
    TcxGridTableViewStyles Styles;

    TcxGridFocusedRecordChangedEvent OnFocusedRecordChanged;
    TcxGridFocusedItemChangedEvent OnFocusedItemChanged;
    TcxGridViewEvent OnSelectionChanged;
    TcxGridCellClickEvent OnCellClick;
    TcxGridCellClickEvent OnCellDblClick;
    TcxGridCustomDrawCellEvent OnCustomDrawCell;
    TcxGridColumnEvent OnColumnHeaderClick;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TcxGridMouseMoveEvent OnMouseMove;
    TcxGridViewEvent OnMouseLeave;

    // --- what the user does
    // A click on a cell: focuses its row and column, selects (Ctrl adds, Shift a
    // range, when multi-select), toggles a check box cell that can be edited,
    // then OnCellClick and OnClick.
    void ClickCell(int rowIndex, TcxGridColumn* column, TShiftState shift = {});
    // OnCellDblClick, then OnDblClick unless the first handled it.
    void DblClickCell(int rowIndex, TcxGridColumn* column);
    // Sorts by the column (again: the other way; Shift keeps the other sorted
    // columns; Ctrl takes the column out), then OnColumnHeaderClick.
    void ClickHeader(TcxGridColumn* column, TShiftState shift = {});
    // An edit of a cell by the user: focuses the row, puts the record into edit,
    // writes the value through the column's editor (validation, OnChange,
    // OnEditValueChanged) and posts when the editor or the view posts at once.
    void SetCellEditValue(int rowIndex, TcxGridColumn* column, const rtl::Variant& value);
    // The text typed into a cell, converted by the column's editor.
    void SetCellEditText(int rowIndex, TcxGridColumn* column, const QString& text);
    // The header filter: only rows whose value in the column equals `value` (Null: the blanks).
    void FilterColumn(TcxGridColumn* column, const rtl::Variant& value);
    void ClearColumnFilter(TcxGridColumn* column);
    // The check box column of the selection (OptionsSelection.CheckBoxVisibility).
    void ToggleRowCheck(int rowIndex);

    // The mouse moving over the rows (OnMouseMove) and leaving them (OnMouseLeave).
    void MouseMove(int x, int y, TShiftState shift = {});
    void MouseLeave();

    // --- drawing, for the grid's widgets and for tests
    TcxGridHitTest GetHitTest(int x, int y) const;
    // Where a cell is drawn on the rows' area; empty when it is not shown.
    QRect CellRect(int rowIndex, TcxGridColumn* column) const;
    // A point of the rows' area on the screen.
    QPoint ClientToScreen(int x, int y) const;
    // The colours a cell is drawn with: the styles, then OnCustomDrawCell.
    TcxCanvas CellCanvas(int rowIndex, TcxGridColumn* column);
    TcxGridCellViewInfo CellViewInfo(int rowIndex, TcxGridColumn* column) const;
    // The footer under a column.
    QString FooterText(const TcxGridColumn* column);
    QString NoDataText() const;

    // --- focus inside a row (Controller.FocusedColumn)
    TcxGridColumn* FocusedColumn() const;
    void SetFocusedColumn(TcxGridColumn* column);

    // --- master rows
    bool IsRecordExpanded(int recordIndex) const { return expanded_.contains(recordIndex); }
    void SetRecordExpanded(int recordIndex, bool expanded, bool recurse = false);
    void ExpandAll(bool recurse = false);
    void CollapseAll(bool recurse = false);
    // The detail view's records under a master record.
    QList<int> DetailRecords(int masterRecordIndex) const;

    // --- for levels, columns and the data controller
    void SetLevel(TcxGridLevel* level);
    void AddColumn(TcxGridColumn* column);
    void RemoveColumn(TcxGridColumn* column);
    void MoveColumn(TcxGridColumn* column, int index);
    void ColumnChanged(TcxGridColumn* column, bool layout);
    void ColumnSortChanged(TcxGridColumn* column);
    void MoveSortedColumn(TcxGridColumn* column, int sortIndex);
    void FocusedRecordChanged(int prevRecord, int focusedRecord);
    void SelectionChanged();
    void DataChanged();
    // More rows arrived at the end (the view neither filters nor sorts).
    void RowsFetched();
    void RecordChanged(int recordIndex);
    void ResetExpansion() { expanded_.clear(); }

Q_SIGNALS:
    void LayoutChangedSignal();
    void DataChangedSignal();
    void RowsFetchedSignal();
    void RecordChangedSignal(int recordIndex);
    void FocusChangedSignal();

protected:
    virtual TcxGridColumn* NewColumn(rtl::TComponent* owner);

private:
    void checkColumn(const TcxGridColumn* column) const;
    // The cell's view info; its value and text only when `content`.
    TcxGridCellViewInfo cellInfo(int rowIndex, TcxGridColumn* column, bool content) const;
    void focusCell(int rowIndex, TcxGridColumn* column);

    QPointer<TcxGridLevel> level_;
    QList<QPointer<TcxGridColumn>> columns_;
    QList<QPointer<TcxGridColumn>> sorted_;
    TcxGridDBDataController dataController_;
    TcxGridTableController controller_;
    TcxGridViewData viewData_;
    QPointer<TcxGridColumn> focusedColumn_;
    QSet<int> expanded_;
    int anchorRow_ = -1;
};

} // namespace vcl
