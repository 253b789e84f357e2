/*
 * Holds a column's settings and reports changes of them to the view it belongs to. Setters return
 * early on an equal value, so setting the same value again causes no refresh; Changed passes on
 * whether the layout is affected or just the look. Cell text, the field and the edit permission
 * are not stored here but worked out on request from the view's data controller, by the column's
 * current Index. A column without a view keeps its settings and answers with empty results.
 */
#include "vcl/CxGridColumn.h"

#include "vcl/CxGridRecord.h"
#include "vcl/CxGridTableView.h"
#include "vcl/Form.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace vcl {

TcxGridColumn::TcxGridColumn(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
    , properties_(std::make_unique<TcxTextEditProperties>())
{
    properties_->SetOwner(this);
    RegisterWithOwner();
}

// The view's column list must not keep a pointer to a destroyed column. view_ is a QPointer, so a
// view that was destroyed first reads as null here.
TcxGridColumn::~TcxGridColumn()
{
    if (view_)
        view_->RemoveColumn(this);
}

TcxGridTableView* TcxGridColumn::GridView() const
{
    return view_.data();
}

void TcxGridColumn::SetGridView(TcxGridTableView* view)
{
    if (view_ == view)
        return;
    // The old view has to let go while view_ still points to it; only then is the new view stored
    // and told to add the column.
    if (view_)
        view_->RemoveColumn(this);
    view_ = view;
    if (view_)
        view_->AddColumn(this);
}

// Searches the view's list each time, so the result stays right after a move. It costs a pass over
// the columns, so loops over many records should fetch it once.
int TcxGridColumn::Index() const
{
    if (!view_)
        return -1;
    for (int i = 0; i < view_->ColumnCount(); ++i) {
        if (view_->Columns(i) == this)
            return i;
    }
    return -1;
}

void TcxGridColumn::SetIndex(int index)
{
    if (view_)
        view_->MoveColumn(this, index);
}

void TcxGridColumn::SetCaption(const QString& caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    Changed(false);
}

void TcxGridColumn::SetFieldName(const QString& name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    // The data controller caches fields by column position and must look them up again before the
    // view lays itself out and reads cells.
    if (view_)
        view_->DataController()->ItemsChanged();
    Changed(true);
}

data::TField* TcxGridColumn::Field() const
{
    if (!view_)
        return nullptr;
    const int index = Index();
    return index >= 0 ? view_->DataController()->ItemField(index) : nullptr;
}

void TcxGridColumn::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    Changed(true);
}

void TcxGridColumn::SetWidth(int width)
{
    width = std::max(width, 0);
    if (width_ == width)
        return;
    width_ = width;
    Changed(true);
}

void TcxGridColumn::SetSortOrder(TcxDataSortOrder order)
{
    if (sortOrder_ == order)
        return;
    sortOrder_ = order;
    if (view_)
        view_->ColumnSortChanged(this);
}

int TcxGridColumn::SortIndex() const
{
    return view_ && sortOrder_ != soNone
        ? int(view_->SortedColumns().indexOf(const_cast<TcxGridColumn*>(this)))
        : -1;
}

void TcxGridColumn::SetSortIndex(int index)
{
    if (view_ && sortOrder_ != soNone)
        view_->MoveSortedColumn(this, index);
}

void TcxGridColumn::SetProperties(std::unique_ptr<TcxCustomEditProperties> properties)
{
    // Replacing null with a text editor keeps properties_ set, which the code that uses
    // Properties() without a test depends on.
    if (!properties)
        properties = std::make_unique<TcxTextEditProperties>();
    properties_ = std::move(properties);
    properties_->SetOwner(this);
    Changed(false);
}

bool TcxGridColumn::CanEdit() const
{
    if (!view_ || !view_->OptionsData.Editing || !Options.Editing || properties_->ReadOnly)
        return false;
    data::TField* field = Field();
    return field && field->CanModify();
}

QString TcxGridColumn::CellText(int recordIndex) const
{
    if (!view_)
        return {};
    const int index = Index();
    QString text = view_->DataController()->DisplayTexts(recordIndex, index);
    // The handler runs last and can replace the finished text. It is skipped while the form is
    // being destroyed, when the objects it uses may be gone.
    if (OnGetDisplayText && !InDestroyingForm(this))
        OnGetDisplayText(const_cast<TcxGridColumn*>(this), TcxGridRecord(view_.data(), recordIndex), text);
    return text;
}

// Only clears the pointer and does not call the view, so a view can use it while removing the
// column without starting a second removal.
void TcxGridColumn::DetachFromView()
{
    view_ = nullptr;
}

void TcxGridColumn::Changed(bool layout)
{
    if (view_)
        view_->ColumnChanged(this, layout);
}

} // namespace vcl
