#pragma once

#include "vcl/CxDataFilterCriteria.h"
#include "vcl/CxDataSummary.h"

#include "rtl/Variant.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace data {
class TDataSet;
class TDataSource;
class TField;
} // namespace data

namespace vcl {

class TcxGridColumn;
class TcxGridTableView;

// The data side of a table view, over the rows of its data source's dataset
// (all of them, held client-side). A record is a row of the dataset (record
// index = its 0-based position); a row is a record as the view shows it, after
// the view's filter and in the order of its sorted columns. The focused
// record is the dataset's current row: focusing a row moves the dataset, and
// moving the dataset moves the focus. An item index is a column's Index.
//
// While the dataset still reads its rows in batches, a view with no filter
// and no sorting shows the rows read so far (FetchedRowCount) and the grid's
// widgets read the rest a step at a time; everything asked from code
// (RowCount, RecordCount, the summaries), a filter and a sort read every row first.
class TcxGridDBDataController
{
public:
    explicit TcxGridDBDataController(TcxGridTableView* view);
    ~TcxGridDBDataController();
    TcxGridDBDataController(const TcxGridDBDataController&) = delete;
    TcxGridDBDataController& operator=(const TcxGridDBDataController&) = delete;

    TcxGridTableView* GridView() const { return view_; }
    data::TDataSource* DataSource() const;
    void SetDataSource(data::TDataSource* source);
    data::TDataSet* DataSet() const;
    // The dataset is open.
    bool Active() const;

    QString KeyFieldNames;
    // For a detail view: the master's fields and this view's fields that match them.
    QString MasterKeyFieldNames;
    QString DetailKeyFieldNames;

    // --- records (the dataset's rows)
    int RecordCount() const;
    rtl::Variant Values(int recordIndex, int itemIndex) const;
    QString DisplayTexts(int recordIndex, int itemIndex) const;
    // The value of any field of the dataset in a record.
    rtl::Variant FieldValue(int recordIndex, const data::TField* field) const;
    data::TField* ItemField(int itemIndex) const;
    // Focuses the record, edits it, writes the value and posts, as DX does in data-aware mode.
    void SetValues(int recordIndex, int itemIndex, const rtl::Variant& value);

    // --- rows (what the view shows)
    int RowCount() const;
    // The rows shown so far, without reading the rows still to come.
    int FetchedRowCount() const;
    // The dataset has rows still to come.
    bool Fetching() const;
    int FilteredRecordCount() const { return RowCount(); }
    int FilteredRecordIndex(int rowIndex) const { return RecordIndexOfRow(rowIndex); }
    int RecordIndexOfRow(int rowIndex) const;
    // -1 when the record is filtered out.
    int GetRowIndexByRecordIndex(int recordIndex) const;

    // --- focus
    int FocusedRecordIndex() const;
    void SetFocusedRecordIndex(int recordIndex);
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int rowIndex);
    // Focuses the record whose KeyFieldNames hold the value; false when none.
    bool LocateByKey(const rtl::Variant& key);

    // --- selection (the focused row alone unless the view allows multi-select)
    int GetSelectedCount() const;
    // The selected rows, in the order the view shows them.
    int GetSelectedRowIndex(int index) const;
    int GetSelectedRecordIndex(int index) const;
    bool IsRowSelected(int rowIndex) const;
    bool IsRecordSelected(int recordIndex) const;
    void ChangeRowSelection(int rowIndex, bool selected);
    void SelectRows(int fromRowIndex, int toRowIndex);
    void SelectAll();
    void ClearSelection();

    // --- filter, sort, summaries
    TcxDataFilterCriteria& Filter() { return filter_; }
    TcxDataSummary& Summary() { return summary_; }
    void ClearSorting();

    // --- editing the focused record
    bool IsEditing() const;
    void Edit();
    void SetEditValue(int itemIndex, const rtl::Variant& value);
    void Post();
    void Cancel();
    void Insert();
    void Append();
    void DeleteFocused();
    // Deletes the selected records (the focused one without multi-select).
    void DeleteSelection();
    // Writes a pending edit of the grid's in-place editor into the field.
    void PostEditingData();
    // Set by the grid's widgets: commits their open cell editor.
    std::function<void()> EditorCommit;
    void UpdateData() { PostEditingData(); }

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }
    // Re-reads the rows (after a change the dataset did not announce).
    void Refresh();

    // --- the view's side
    // The columns changed (added, removed, field names).
    void ItemsChanged();
    // The sort order of the columns changed.
    void SortingChanged();
    // The records of this (detail) controller that belong to a master record.
    QList<int> DetailRecordsOf(const TcxGridDBDataController& master, int masterRecordIndex) const;

private:
    class Link;
    friend class Link;

    void ensureRows() const;
    bool needsAllRows() const;
    void invalidate();
    void rowsFetched();
    void resolveFields() const;
    void dataSetActiveChanged();
    void dataSetChanged();
    void dataSetScrolled();
    void recordChanged(data::TField* field);
    void editingChanged();
    void checkFocus();
    void refilter();
    void notifyData();

    TcxGridTableView* view_;
    std::unique_ptr<Link> link_;
    TcxDataFilterCriteria filter_;
    TcxDataSummary summary_;
    mutable std::vector<int> rows_;
    mutable std::vector<int> rowOfRecord_;
    mutable bool rowsValid_ = false;
    mutable int rowsBuiltFrom_ = 0; // the dataset's rows read when rows_ was built
    mutable std::vector<data::TField*> fields_;
    mutable bool fieldsValid_ = false;
    QList<int> selected_; // record indexes
    int lastFocused_ = -1;
    int updating_ = 0;
    bool pendingNotify_ = false;
};

} // namespace vcl
