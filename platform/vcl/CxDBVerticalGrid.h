#pragma once

#include "vcl/CxCategoryRow.h"
#include "vcl/CxDBEditorRow.h"
#include "vcl/WinControl.h"

#include "rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class QTreeView;

namespace data {
class TDataSet;
class TDataSource;
} // namespace data

namespace vcl {

namespace cxvgrid {
class CxVerticalGridModel;
class CxVerticalGridTree;
} // namespace cxvgrid

struct TcxVerticalGridOptionsView
{
    int RowHeaderWidth = 150;
    bool ShowEditButtonsForFocusedRowOnly = false;
};

struct TcxVerticalGridOptionsData
{
    bool Editing = true;
};

using TcxVerticalGridFocusedRowChangedEvent
    = std::function<void(TcxDBVerticalGrid* sender, TcxCustomRow* oldRow, TcxCustomRow* newRow)>;

// The data-aware vertical grid (TcxDBVerticalGrid): the current record of its
// data source, one field per editor row, with category rows grouping them.
// Editing a row puts the dataset into edit; the value waits in the row's
// editor until the row is left, the grid loses the focus, the dataset posts
// or PostEditingData is called (a value-changed handler does that first to
// read the new value); with Properties.ImmediatePost it is written at once.
// Every user action has a method here that the Qt tree calls and tests call.
class TcxDBVerticalGrid : public QWidget, public TWinControl
{
public:
    explicit TcxDBVerticalGrid(rtl::TComponent* owner);
    ~TcxDBVerticalGrid() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxDBVerticalGrid"); }

    // DataController.DataSource.
    data::TDataSource* DataSource() const;
    void SetDataSource(data::TDataSource* source);
    data::TDataSet* DataSet() const;

    // A new row at the end of the top rows, or of `parent`'s rows; owned by the grid's owner.
    template <class Row> Row* Add() { return AddChild<Row>(nullptr); }
    template <class Row> Row* AddChild(TcxCustomRow* parent)
    {
        auto* row = new Row(Owner() ? Owner() : this);
        row->Attach(this, parent);
        return row;
    }
    // The top rows, and every row in tree order.
    QList<TcxCustomRow*> TopRows() const;
    QList<TcxCustomRow*> AllRows() const;
    int RowCount() const { return int(AllRows().size()); }
    TcxCustomRow* Rows(int index) const { return AllRows().value(index); }
    // The editor row of a field; nullptr when none.
    TcxDBEditorRow* RowByFieldName(const QString& fieldName) const;

    TcxVerticalGridOptionsView OptionsView;
    TcxVerticalGridOptionsData OptionsData;

    TcxCustomRow* FocusedRow() const { return focused_.data(); }
    // Leaving a row writes its pending value (an error keeps the focus there).
    void SetFocusedRow(TcxCustomRow* row);
    TcxVerticalGridFocusedRowChangedEvent OnFocusedRowChanged;

    // --- what the user does
    // Edits a row's value through its editor: the dataset goes into edit,
    // Properties.OnChange and OnEditValueChanged run.
    void SetRowEditValue(TcxDBEditorRow* row, const rtl::Variant& value);
    void SetRowEditText(TcxDBEditorRow* row, const QString& text);
    // Clicks a button of a button-edit row (F3 clicks the default one).
    void ClickRowButton(TcxDBEditorRow* row, int buttonIndex = 0);
    // Where a button of a button-edit row is drawn, in the grid's own
    // coordinates; empty while it is not drawn (see
    // OptionsView.ShowEditButtonsForFocusedRowOnly). A mouse click there
    // clicks it.
    QRect RowButtonRect(const TcxDBEditorRow* row, int buttonIndex = 0) const;
    void ExpandRow(TcxCustomRow* row, bool expanded);

    // The value a row's editor holds while not yet written (Unassigned when none).
    rtl::Variant PendingValue(const TcxDBEditorRow* row) const;
    bool HasPendingValue() const { return !pendingRow_.isNull(); }
    // Validates and writes the pending value of the editor into the field.
    void PostEditingData();
    // As HideEdit in DX: writes the pending value and closes the editor.
    void HideEdit();

    void CommitPendingEdit() override;
    QWidget* FocusWidget() override;

    // --- the rows' side
    void AddTopRow(TcxCustomRow* row);
    void RowsChanged();
    void RowGone(TcxCustomRow* row);
    void RowDataChanged(const TcxCustomRow* row);

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }

private:
    class Link;
    friend class Link;

    void dataChanged();
    void dropPending();

    std::unique_ptr<Link> link_;
    QList<QPointer<TcxCustomRow>> top_;
    QPointer<TcxCustomRow> focused_;
    // Held as the base: a row leaving its own destructor is no editor row any more.
    QPointer<TcxCustomRow> pendingRow_;
    rtl::Variant pendingValue_;
    bool pendingText_ = false;
    cxvgrid::CxVerticalGridModel* model_;
    cxvgrid::CxVerticalGridTree* tree_;
    bool writing_ = false;

    friend class cxvgrid::CxVerticalGridModel;
};

} // namespace vcl
