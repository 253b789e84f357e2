/*
 * Maps the records of a dataset to the rows a grid view shows, and keeps focus, selection and
 * editing in step between them. A record index is a place in the dataset, a row index a place
 * after filtering and sorting; focus and selection are held as records. Dataset events arrive
 * through Link, drop the cached fields, rows or totals they affect, and then reach the view. The
 * caches are rebuilt on the next read. Between BeginUpdate and EndUpdate data notices are held
 * back and sent as one.
 */
#include "vcl/CxGridDBDataController.h"

#include "vcl/CxGridColumn.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DbValues.h"

#include "data/DataLink.h"
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace vcl {

namespace {

// Splits a list of field names at semicolons, trims each and drops blanks, so " A; ;B" gives A and
// B.
QStringList SplitNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

} // namespace

// The controller's observer of its data source.
class TcxGridDBDataController::Link : public data::TDataLink
{
public:
    explicit Link(TcxGridDBDataController* owner)
        : owner_(owner)
    { }

protected:
    void ActiveChanged() override { owner_->dataSetActiveChanged(); }
    void DataSetChanged() override { owner_->dataSetChanged(); }
    void DataSetScrolled(int) override { owner_->dataSetScrolled(); }
    void LayoutChanged() override
    {
        // The cached field pointers may belong to the old layout, so they are dropped before
        // dataSetChanged lets the view read again.
        owner_->fieldsValid_ = false;
        owner_->dataSetChanged();
    }
    void RecordChanged(data::TField* field) override { owner_->recordChanged(field); }
    void EditingChanged() override { owner_->editingChanged(); }
    void RowsFetched() override { owner_->rowsFetched(); }
    // The data link asks here for input that is still pending, and the commit hook gives an open
    // cell editor the chance to hand it over.
    void UpdateData() override { owner_->PostEditingData(); }

private:
    TcxGridDBDataController* owner_;
};

TcxGridDBDataController::TcxGridDBDataController(TcxGridTableView* view)
    : view_(view)
    , link_(std::make_unique<Link>(this))
    , summary_(this)
{
    filter_.OnChanged = [this] { refilter(); };
}

// Defined here because link_ is a unique_ptr to Link, which is a complete type only in this source
// file.
TcxGridDBDataController::~TcxGridDBDataController() = default;

data::TDataSource* TcxGridDBDataController::DataSource() const
{
    return link_->DataSource();
}

void TcxGridDBDataController::SetDataSource(data::TDataSource* source)
{
    link_->SetDataSource(source);
    // All caches depend on the dataset, so they go first; the focus and data notices after them
    // make the view read from the new source.
    fieldsValid_ = false;
    invalidate();
    checkFocus();
    notifyData();
}

data::TDataSet* TcxGridDBDataController::DataSet() const
{
    return link_->DataSet();
}

bool TcxGridDBDataController::Active() const
{
    return link_->Active() && DataSet();
}

// --- records

int TcxGridDBDataController::RecordCount() const
{
    return Active() ? DataSet()->RowCount() : 0;
}

// Fills one slot per column in view order. A slot stays null when the dataset is closed, the
// column has no field name or the name is not found.
void TcxGridDBDataController::resolveFields() const
{
    fields_.assign(size_t(view_->ColumnCount()), nullptr);
    data::TDataSet* dataSet = DataSet();
    if (Active()) {
        for (int i = 0; i < view_->ColumnCount(); ++i) {
            const QString name = view_->Columns(i)->FieldName();
            if (!name.isEmpty())
                fields_[size_t(i)] = dataSet->FindField(name);
        }
    }
    fieldsValid_ = true;
}

data::TField* TcxGridDBDataController::ItemField(int itemIndex) const
{
    // The size test catches added and removed columns. A move or a changed field name leaves the
    // size alike, so those need ItemsChanged to drop the cache.
    if (!fieldsValid_ || fields_.size() != size_t(view_->ColumnCount()))
        resolveFields();
    return itemIndex >= 0 && size_t(itemIndex) < fields_.size() ? fields_[size_t(itemIndex)] : nullptr;
}

rtl::Variant TcxGridDBDataController::FieldValue(int recordIndex, const data::TField* field) const
{
    // ValueAt gives Null past the last row.
    if (!field || !Active() || recordIndex < 0)
        return rtl::Variant::Null();
    return DataSet()->ValueAt(recordIndex, field);
}

rtl::Variant TcxGridDBDataController::Values(int recordIndex, int itemIndex) const
{
    return FieldValue(recordIndex, ItemField(itemIndex));
}

QString TcxGridDBDataController::DisplayTexts(int recordIndex, int itemIndex) const
{
    data::TField* field = ItemField(itemIndex);
    if (!field || !Active() || !DataSet()->HasRow(recordIndex))
        return {};
    data::TDataSet* dataSet = DataSet();
    const QString fieldText = dataSet->DisplayTextAt(recordIndex, field);
    const TcxGridColumn* column = view_->Columns(itemIndex);
    // The column's properties have the last word on the text: they get the raw value as well as
    // the field's own text, so a lookup can show something else than the stored key.
    return column->Properties()->DisplayText(dataSet->ValueAt(recordIndex, field), fieldText);
}

void TcxGridDBDataController::SetValues(int recordIndex, int itemIndex, const rtl::Variant& value)
{
    // A field is written in the dataset's current record, so the focus has to move before the
    // value is set. Post then ends the edit at once.
    SetFocusedRecordIndex(recordIndex);
    SetEditValue(itemIndex, value);
    Post();
}

// --- rows

void TcxGridDBDataController::invalidate()
{
    rowsValid_ = false;
    summary_.Invalidate();
}

// A filter or a sort order is only right over the whole set, since a record not yet read could
// belong in front of those already shown.
bool TcxGridDBDataController::needsAllRows() const
{
    return filter_.IsFiltering() || !view_->SortedColumns().isEmpty();
}

// Builds rows_ (record of each row) and rowOfRecord_ (row of each record, -1 when filtered out),
// which must stay inverse to each other. With five records of which 1, 3 and 4 pass the filter and
// sort as 4, 1, 3, rows_ is 4, 1, 3 and rowOfRecord_ is -1, 1, -1, 2, 0.
void TcxGridDBDataController::ensureRows() const
{
    data::TDataSet* dataSet = Active() ? DataSet() : nullptr;
    // Rows read since the build (a getter reads them unannounced) show too.
    if (rowsValid_ && (!dataSet || rowsBuiltFrom_ == dataSet->FetchedRowCount()))
        return;
    rowsValid_ = true;
    rows_.clear();
    const int count = !dataSet ? 0 : (needsAllRows() ? dataSet->RowCount() : dataSet->FetchedRowCount());
    // Remembered so that the next call can tell by FetchedRowCount whether more rows have come in
    // since.
    rowsBuiltFrom_ = count;
    rowOfRecord_.assign(size_t(count), -1);
    if (count == 0)
        return;
    rows_.reserve(size_t(count));
    if (!filter_.IsFiltering()) {
        for (int record = 0; record < count; ++record)
            rows_.push_back(record);
    } else {
        for (int record = 0; record < count; ++record) {
            const bool passes = filter_.Matches([&](TcxGridColumn* column) {
                // A filter condition may name a column that is not in this view; its value counts
                // as Null.
                const int index = column->GridView() == view_ ? column->Index() : -1;
                return index >= 0 ? Values(record, index) : rtl::Variant::Null();
            });
            if (passes)
                rows_.push_back(record);
        }
    }
    const QList<TcxGridColumn*> sorted = view_->SortedColumns();
    if (!sorted.isEmpty()) {
        // Each value is read and prepared once, not at every comparison.
        std::vector<std::vector<TSortKey>> keys;
        // Indexed by record, not by row, so that the comparison can use the entries of rows_
        // directly. Slots of records the filter dropped hold no current value, which does no harm
        // as they are not in rows_.
        std::vector<rtl::Variant> values(static_cast<size_t>(count));
        for (TcxGridColumn* column : sorted) {
            const int index = column->Index();
            for (int record : rows_)
                values[size_t(record)] = Values(record, index);
            keys.push_back(SortKeysOf(values));
        }
        // The columns are compared in sort order and the first difference decides. Descending
        // turns the test round instead of reversing the list, so records equal in all sort columns
        // keep their dataset order either way.
        std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
            for (int k = 0; k < int(sorted.size()); ++k) {
                const int order = CompareSortKeys(keys[size_t(k)][size_t(a)], keys[size_t(k)][size_t(b)]);
                if (order != 0)
                    return sorted.at(k)->SortOrder() == soDescending ? order > 0 : order < 0;
            }
            return false;
        });
    }
    for (size_t row = 0; row < rows_.size(); ++row)
        rowOfRecord_[size_t(rows_[row])] = int(row);
}

int TcxGridDBDataController::RowCount() const
{
    // The count itself is not used. Asking the dataset for it brings in the remaining rows, and
    // ensureRows then sees that the fetched count has changed. FetchedRowCount is the variant that
    // does not ask for more.
    if (Active())
        DataSet()->RowCount();
    ensureRows();
    return int(rows_.size());
}

int TcxGridDBDataController::FetchedRowCount() const
{
    ensureRows();
    return int(rows_.size());
}

bool TcxGridDBDataController::Fetching() const
{
    return Active() && DataSet()->Fetching();
}

void TcxGridDBDataController::rowsFetched()
{
    invalidate();
    if (updating_ > 0) {
        pendingNotify_ = true;
        return;
    }
    view_->RowsFetched();
}

int TcxGridDBDataController::RecordIndexOfRow(int rowIndex) const
{
    ensureRows();
    // A row past the end may just not be read yet, so the full count is requested once before -1
    // is given.
    if (rowIndex >= int(rows_.size()) && Fetching())
        RowCount();
    return rowIndex >= 0 && size_t(rowIndex) < rows_.size() ? rows_[size_t(rowIndex)] : -1;
}

int TcxGridDBDataController::GetRowIndexByRecordIndex(int recordIndex) const
{
    ensureRows();
    // HasRow can read further rows, after which the second ensureRows extends the map to cover the
    // record.
    if (recordIndex >= int(rowOfRecord_.size()) && Fetching() && DataSet()->HasRow(recordIndex))
        ensureRows();
    return recordIndex >= 0 && size_t(recordIndex) < rowOfRecord_.size() ? rowOfRecord_[size_t(recordIndex)]
                                                                         : -1;
}

// --- focus

int TcxGridDBDataController::FocusedRecordIndex() const
{
    return Active() ? DataSet()->CurrentRow() : -1;
}

void TcxGridDBDataController::SetFocusedRecordIndex(int recordIndex)
{
    if (!Active() || !DataSet()->HasRow(recordIndex) || recordIndex == FocusedRecordIndex())
        return;
    // RecNo counts from 1, record indexes from 0, so record 0 is RecNo 1. The early return above
    // keeps an unchanged focus from causing a scroll.
    DataSet()->SetRecNo(recordIndex + 1);
}

int TcxGridDBDataController::FocusedRowIndex() const
{
    return GetRowIndexByRecordIndex(FocusedRecordIndex());
}

void TcxGridDBDataController::SetFocusedRowIndex(int rowIndex)
{
    const int record = RecordIndexOfRow(rowIndex);
    if (record >= 0)
        SetFocusedRecordIndex(record);
}

// Walks the records from the first and stops at the first match. Works with exactly one name in
// KeyFieldNames; with none or several it returns false and leaves the focus alone. It searches
// records, so a match may be one the filter hides.
bool TcxGridDBDataController::LocateByKey(const rtl::Variant& key)
{
    data::TDataSet* dataSet = DataSet();
    const QStringList keys = SplitNames(KeyFieldNames);
    if (!Active() || keys.size() != 1)
        return false;
    data::TField* field = dataSet->FindField(keys.first());
    if (!field)
        return false;
    for (int record = 0; dataSet->HasRow(record); ++record) {
        if (SameVariant(dataSet->ValueAt(record, field), key)) {
            SetFocusedRecordIndex(record);
            return true;
        }
    }
    return false;
}

void TcxGridDBDataController::checkFocus()
{
    const int focused = FocusedRecordIndex();
    if (focused == lastFocused_)
        return;
    const int previous = lastFocused_;
    // Stored before the view is told, so that a nested call, made when a handler moves the focus
    // again, compares against the new record and does not report the same change twice.
    lastFocused_ = focused;
    view_->FocusedRecordChanged(previous, focused);
}

// --- selection

int TcxGridDBDataController::GetSelectedCount() const
{
    if (!view_->OptionsSelection.MultiSelect)
        return FocusedRowIndex() >= 0 ? 1 : 0;
    int count = 0;
    for (int record : selected_) {
        if (GetRowIndexByRecordIndex(record) >= 0)
            ++count;
    }
    return count;
}

int TcxGridDBDataController::GetSelectedRowIndex(int index) const
{
    if (!view_->OptionsSelection.MultiSelect)
        return index == 0 ? FocusedRowIndex() : -1;
    QList<int> rows;
    for (int record : selected_) {
        const int row = GetRowIndexByRecordIndex(record);
        if (row >= 0)
            rows.append(row);
    }
    // selected_ is in the order of selecting, while callers get the rows from top to bottom. An
    // index out of range gives -1.
    std::sort(rows.begin(), rows.end());
    return rows.value(index, -1);
}

int TcxGridDBDataController::GetSelectedRecordIndex(int index) const
{
    return RecordIndexOfRow(GetSelectedRowIndex(index));
}

bool TcxGridDBDataController::IsRecordSelected(int recordIndex) const
{
    if (recordIndex < 0)
        return false;
    if (!view_->OptionsSelection.MultiSelect)
        return recordIndex == FocusedRecordIndex();
    return selected_.contains(recordIndex) && GetRowIndexByRecordIndex(recordIndex) >= 0;
}

bool TcxGridDBDataController::IsRowSelected(int rowIndex) const
{
    return IsRecordSelected(RecordIndexOfRow(rowIndex));
}

void TcxGridDBDataController::ChangeRowSelection(int rowIndex, bool selected)
{
    const int record = RecordIndexOfRow(rowIndex);
    if (record < 0)
        return;
    // In single selection, selecting a row means focusing it, and there is nothing to deselect.
    if (!view_->OptionsSelection.MultiSelect) {
        if (selected)
            SetFocusedRecordIndex(record);
        return;
    }
    if (selected == selected_.contains(record))
        return;
    if (selected)
        selected_.append(record);
    else
        selected_.removeAll(record);
    view_->SelectionChanged();
}

void TcxGridDBDataController::SelectRows(int fromRowIndex, int toRowIndex)
{
    if (!view_->OptionsSelection.MultiSelect)
        return;
    // The two ends may come in either order and are cut to the rows present. From 5 to 2 in a grid
    // of 4 rows selects rows 2 and 3. With no rows, last is -1 and the loop does not run.
    const int first = std::max(0, std::min(fromRowIndex, toRowIndex));
    const int last = std::min(RowCount() - 1, std::max(fromRowIndex, toRowIndex));
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        const int record = RecordIndexOfRow(row);
        if (!selected_.contains(record)) {
            selected_.append(record);
            changed = true;
        }
    }
    // One notice for the whole range, and none when its rows were all selected before.
    if (changed)
        view_->SelectionChanged();
}

void TcxGridDBDataController::SelectAll()
{
    SelectRows(0, RowCount() - 1);
}

void TcxGridDBDataController::ClearSelection()
{
    if (selected_.isEmpty())
        return;
    selected_.clear();
    view_->SelectionChanged();
}

// --- sorting

void TcxGridDBDataController::ClearSorting()
{
    // Works from its own copy of the list, since each SetSortOrder makes the view update its
    // sorted columns.
    const QList<TcxGridColumn*> sorted = view_->SortedColumns();
    BeginUpdate();
    for (TcxGridColumn* column : sorted)
        column->SetSortOrder(soNone);
    EndUpdate();
}

void TcxGridDBDataController::SortingChanged()
{
    // The order changes, the totals stay.
    rowsValid_ = false;
    notifyData();
}

// For changes in which columns exist, their order or their field names: values are looked up by
// item index, so fields, rows and totals are all out of date.
void TcxGridDBDataController::ItemsChanged()
{
    fieldsValid_ = false;
    invalidate();
    notifyData();
}

void TcxGridDBDataController::refilter()
{
    invalidate();
    // The focus leaves a row the filter hides, for the first row shown.
    if (Active() && RowCount() > 0 && FocusedRowIndex() < 0)
        SetFocusedRowIndex(0);
    notifyData();
}

// --- editing

bool TcxGridDBDataController::IsEditing() const
{
    data::TDataSet* dataSet = DataSet();
    return dataSet && (dataSet->State() == data::dsEdit || dataSet->State() == data::dsInsert);
}

void TcxGridDBDataController::Edit()
{
    // An edit is started only from browse state. A record being edited or inserted stays as it is
    // and takes further values until Post or Cancel.
    data::TDataSet* dataSet = DataSet();
    if (Active() && dataSet->State() == data::dsBrowse)
        dataSet->Edit();
}

void TcxGridDBDataController::SetEditValue(int itemIndex, const rtl::Variant& value)
{
    data::TField* field = ItemField(itemIndex);
    // Without a field the value would have nowhere to go, so the caller gets an exception instead
    // of a silent loss.
    if (!field)
        throw rtl::EDatabaseError(
            QStringLiteral("Field '%1' not found")
                .arg(view_->Columns(itemIndex) ? view_->Columns(itemIndex)->FieldName() : QString()));
    Edit();
    field->SetValue(value);
}

void TcxGridDBDataController::Post()
{
    if (IsEditing())
        DataSet()->Post();
}

void TcxGridDBDataController::Cancel()
{
    if (IsEditing())
        DataSet()->Cancel();
}

void TcxGridDBDataController::Insert()
{
    if (Active())
        DataSet()->Insert();
}

void TcxGridDBDataController::Append()
{
    if (Active())
        DataSet()->Append();
}

void TcxGridDBDataController::DeleteFocused()
{
    if (Active() && !DataSet()->IsEmpty())
        DataSet()->Delete();
}

void TcxGridDBDataController::DeleteSelection()
{
    if (!view_->OptionsSelection.MultiSelect) {
        DeleteFocused();
        return;
    }
    // The records are copied out first, because each delete can lead to dataSetChanged, which
    // trims selected_. With 2, 5 and 7 selected they go as 7, 5, 2, and the lower numbers remain
    // valid.
    QList<int> records;
    for (int i = 0; i < GetSelectedCount(); ++i)
        records.append(GetSelectedRecordIndex(i));
    // From the last record back, so that the indexes still to delete stay put.
    std::sort(records.begin(), records.end(), std::greater<int>());
    BeginUpdate();
    try {
        for (int record : records) {
            SetFocusedRecordIndex(record);
            DataSet()->Delete();
        }
    } catch (...) {
        // The records left over no longer match what was selected, so the selection is dropped.
        // EndUpdate must run before the exception goes on, or the view would get no more data
        // notices.
        selected_.clear();
        EndUpdate();
        throw;
    }
    selected_.clear();
    EndUpdate();
}

void TcxGridDBDataController::PostEditingData()
{
    if (EditorCommit)
        EditorCommit();
}

void TcxGridDBDataController::BeginUpdate()
{
    ++updating_;
}

void TcxGridDBDataController::EndUpdate()
{
    // Calls may be nested and only the outermost one sends the notice, and only if something was
    // held back. An EndUpdate without a BeginUpdate does nothing. The focus is checked first, so
    // the view has the new focused record before it rebuilds.
    if (updating_ > 0 && --updating_ == 0 && pendingNotify_) {
        pendingNotify_ = false;
        checkFocus();
        notifyData();
    }
}

void TcxGridDBDataController::Refresh()
{
    fieldsValid_ = false;
    invalidate();
    notifyData();
}

// --- dataset events

void TcxGridDBDataController::dataSetActiveChanged()
{
    fieldsValid_ = false;
    invalidate();
    // Selected record indexes mean nothing in another result set, and the view's expanded rows are
    // reset for the same reason.
    selected_.clear();
    view_->ResetExpansion();
    if (!Active()) {
        // No focus event on close: the window may be going away.
        lastFocused_ = -1;
        notifyData();
        return;
    }
    checkFocus();
    notifyData();
}

void TcxGridDBDataController::dataSetChanged()
{
    invalidate();
    // Selection is kept by index, so entries beyond the rows now fetched are removed. With 10
    // rows, record 9 stays and 10 goes. A closed dataset counts as 0 rows and empties the
    // selection.
    const int count = Active() ? DataSet()->FetchedRowCount() : 0;
    selected_.removeIf([count](int record) { return record >= count; });
    if (updating_ > 0) {
        pendingNotify_ = true;
        return;
    }
    checkFocus();
    notifyData();
}

void TcxGridDBDataController::dataSetScrolled()
{
    // Only the current record has moved, so rows and totals stay valid and a focus check is
    // enough.
    if (updating_ > 0) {
        pendingNotify_ = true;
        return;
    }
    checkFocus();
}

void TcxGridDBDataController::recordChanged(data::TField*)
{
    // The totals read the record in edit.
    summary_.Invalidate();
    view_->RecordChanged(FocusedRecordIndex());
}

void TcxGridDBDataController::editingChanged()
{
    // Entering or leaving edit state can change the values that the totals read, as cancelling
    // does when it restores the old ones. Only the focused record is redrawn.
    summary_.Invalidate();
    view_->RecordChanged(FocusedRecordIndex());
}

void TcxGridDBDataController::notifyData()
{
    if (updating_ > 0) {
        pendingNotify_ = true;
        return;
    }
    view_->DataChanged();
}

// Finds the records of this controller whose key fields equal those of one master record, names
// being paired by position: with master keys "A;B" and detail keys "C;D", C must equal A and D
// must equal B. The result follows the rows shown, so it respects the filter and the sort order.
// Closed datasets, unequal numbers of names or an unknown field give an empty list.
QList<int> TcxGridDBDataController::DetailRecordsOf(
    const TcxGridDBDataController& master, int masterRecordIndex) const
{
    QList<int> out;
    data::TDataSet* masterSet = master.DataSet();
    data::TDataSet* detailSet = DataSet();
    const QStringList masterKeys = SplitNames(MasterKeyFieldNames);
    const QStringList detailKeys = SplitNames(DetailKeyFieldNames);
    if (!master.Active() || !Active() || masterKeys.isEmpty() || masterKeys.size() != detailKeys.size())
        return out;
    QList<rtl::Variant> keyValues;
    QList<data::TField*> detailFields;
    for (int i = 0; i < masterKeys.size(); ++i) {
        data::TField* masterField = masterSet->FindField(masterKeys.at(i));
        data::TField* detailField = detailSet->FindField(detailKeys.at(i));
        if (!masterField || !detailField)
            return out;
        keyValues.append(master.FieldValue(masterRecordIndex, masterField));
        detailFields.append(detailField);
    }
    // RowCount brings in the rows not yet read, so details further down are not missed.
    const int rows = RowCount();
    for (int row = 0; row < rows; ++row) {
        const int record = RecordIndexOfRow(row);
        bool all = true;
        for (int i = 0; i < detailFields.size() && all; ++i) {
            const rtl::Variant v = FieldValue(record, detailFields.at(i));
            // A Null key matches nothing, not even a Null in the master, so detail records without
            // a key do not appear under any master.
            all = !v.IsNull() && SameVariant(v, keyValues.at(i));
        }
        if (all)
            out.append(record);
    }
    return out;
}

} // namespace vcl
