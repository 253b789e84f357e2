/*
 * Holds a grid's columns and works out what each one shows. A caption, width or alignment that was
 * not assigned is computed on each call from the field, which is itself looked up by name in the
 * open dataset, so no field pointer is kept here. A column's setters store the value and tell the
 * grid through Changed. The list is either csDefault, remade from the dataset's visible fields, or
 * csCustomized, which RebuildDefault leaves alone.
 */
#include "vcl/DBGridColumns.h"

#include "vcl/DBGrid.h"

#include "data/DataSet.h"
#include "data/Field.h"

#include <algorithm>

namespace vcl {

// --- title

TColumnTitle::TColumnTitle(TColumn* column)
    : column_(column)
{ }

QString TColumnTitle::Caption() const
{
    // A flag and not a test of the text, so that an empty caption can be assigned too.
    if (assigned_)
        return caption_;
    const data::TField* field = column_->Field();
    return field ? field->DisplayLabel() : column_->FieldName();
}

void TColumnTitle::SetCaption(const QString& caption)
{
    caption_ = caption;
    assigned_ = true;
    column_->Changed();
}

// --- column

TColumn::TColumn(TDBGrid* grid)
    : grid_(grid)
    , title_(this)
{ }

int TColumn::Index() const
{
    // The result is -1 for a column that is no longer in the list.
    return grid_->Columns()->IndexOf(this);
}

void TColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    Changed();
}

data::TField* TColumn::Field() const
{
    data::TDataSet* dataSet = grid_->DataSet();
    return dataSet && dataSet->Active() && !fieldName_.isEmpty() ? dataSet->FindField(fieldName_) : nullptr;
}

int TColumn::Width() const
{
    // Zero counts as a set width; a negative one passed to SetWidth brings the computed width
    // back.
    if (width_ >= 0)
        return width_;
    const data::TField* field = Field();
    // The title is read whole, as the grid shows it, also before the rows come.
    int width = field ? grid_->CharWidth(field->DisplayWidth()) : 64;
    // With titles on, the caption's width plus 12 pixels is the minimum: a field of 40 pixels
    // under a caption of 70 gives 82.
    if (grid_->Options() & dgTitles)
        width = std::max(width, grid_->fontMetrics().horizontalAdvance(title_.Caption()) + 12);
    return width;
}

void TColumn::SetWidth(int width)
{
    width_ = width;
    Changed();
}

void TColumn::SetVisible(bool visible)
{
    visible_ = visible;
    Changed();
}

void TColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    Changed();
}

TAlignment TColumn::Alignment() const
{
    if (alignmentAssigned_)
        return alignment_;
    const data::TField* field = Field();
    return field && data::IsNumericType(field->DataType()) ? taRightJustify : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    alignmentAssigned_ = true;
    Changed();
}

void TColumn::Changed()
{
    grid_->ColumnsChanged();
}

// --- columns

TDBGridColumns::TDBGridColumns(TDBGrid* grid)
    : grid_(grid)
{ }

TDBGridColumns::~TDBGridColumns() = default;

TColumn* TDBGridColumns::Items(int index) const
{
    return index >= 0 && index < columns_.size() ? columns_.at(index).get() : nullptr;
}

TColumn* TDBGridColumns::Add()
{
    if (state_ == csDefault) {
        // The first column of its own replaces the ones made from the fields.
        columns_.clear();
        // From here on RebuildDefault returns at once, so opening a dataset no longer replaces the
        // columns.
        state_ = csCustomized;
    }
    columns_.append(std::make_shared<TColumn>(grid_));
    grid_->ColumnsChanged();
    return columns_.last().get();
}

void TDBGridColumns::Delete(int index)
{
    if (index < 0 || index >= columns_.size())
        return;
    // The state stays as it is, so a deleted default column comes back with the next
    // RebuildDefault if its field is still visible.
    columns_.removeAt(index);
    grid_->ColumnsChanged();
}

void TDBGridColumns::Clear()
{
    columns_.clear();
    grid_->ColumnsChanged();
}

void TDBGridColumns::SetState(TDBGridColumnsState state)
{
    // Going to csCustomized keeps the present columns as the grid's own; going to csDefault
    // discards them.
    state_ = state;
    if (state == csDefault)
        RebuildDefault();
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i).get() == column)
            return i;
    }
    return -1;
}

QList<TColumn*> TDBGridColumns::VisibleColumns() const
{
    QList<TColumn*> out;
    for (const auto& column : columns_) {
        if (column->Visible())
            out.append(column.get());
    }
    return out;
}

void TDBGridColumns::RebuildDefault()
{
    if (state_ != csDefault)
        return;
    // This lets go of the old columns, so TColumn pointers taken earlier must not be used
    // afterwards.
    columns_.clear();
    data::TDataSet* dataSet = grid_->DataSet();
    if (dataSet && dataSet->Active()) {
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            data::TField* field = dataSet->Fields(i);
            if (!field->Visible())
                continue;
            auto column = std::make_shared<TColumn>(grid_);
            // Set directly: a default column is not a change of the grid's own columns.
            columns_.append(column);
            // The setter notifies the grid while the list is still being filled, so ColumnsChanged
            // has to cope with a partial list.
            column->SetFieldName(field->FieldName());
        }
    }
    // Also reached when the dataset is closed, so that the grid learns its columns are gone.
    grid_->ColumnsChanged();
}

} // namespace vcl
