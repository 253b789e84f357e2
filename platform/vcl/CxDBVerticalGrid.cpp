/*
 * Shows the current record as rows and holds at most one edited value until it is written to its
 * field. SetRowEditValue() puts the dataset into edit and fills pendingRow_, pendingValue_ and
 * pendingText_; PostEditingData() validates and writes them when another row takes the focus, on
 * HideEdit() or when the data link asks for the data. Dataset changes come in through Link, which
 * resets the model first and then syncs the tree. Such a change drops the pending value unless a
 * write is running or only the record's fields changed.
 */
#include "vcl/CxDBVerticalGrid.h"

#include "vcl/CxVerticalGridModel.h"
#include "vcl/CxVerticalGridTree.h"

#include "data/DataLink.h"
#include "data/DataSet.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"

#include <QVBoxLayout>

namespace vcl {

class TcxDBVerticalGrid::Link : public data::TDataLink
{
public:
    explicit Link(TcxDBVerticalGrid* grid)
        : grid_(grid)
    { }

protected:
    void ActiveChanged() override { grid_->dataChanged(); }
    void DataSetChanged() override { grid_->dataChanged(); }
    void DataSetScrolled(int) override { grid_->dataChanged(); }
    // A field changing must not lose the value still pending in another row, so this refreshes
    // without dropPending().
    void RecordChanged(data::TField*) override
    {
        grid_->model_->Reset();
        grid_->tree_->SyncFromRows();
    }
    void UpdateData() override { grid_->PostEditingData(); }

private:
    TcxDBVerticalGrid* grid_;
};

TcxDBVerticalGrid::TcxDBVerticalGrid(rtl::TComponent* owner)
    : QWidget(nullptr)
    , TWinControl(owner)
    , link_(std::make_unique<Link>(this))
    , model_(new cxvgrid::CxVerticalGridModel(this))
    , tree_(new cxvgrid::CxVerticalGridTree(this, model_))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    resize(300, 200);
    InitControl();
    WatchWidget(tree_);
}

TcxDBVerticalGrid::~TcxDBVerticalGrid()
{
    // Rows that outlive the grid (owned by its window, or its Qt children
    // freed by ~QWidget) must not call back into what is left of it.
    for (TcxCustomRow* row : AllRows())
        row->DetachGrid();
    top_.clear();
    // Detached while model_ and tree_ still exist, because link notifications reach both.
    link_->SetDataSource(nullptr);
}

data::TDataSource* TcxDBVerticalGrid::DataSource() const
{
    return link_->DataSource();
}

void TcxDBVerticalGrid::SetDataSource(data::TDataSource* source)
{
    link_->SetDataSource(source);
    dataChanged();
}

data::TDataSet* TcxDBVerticalGrid::DataSet() const
{
    // Rows find no field while the link is inactive, so they have no value and cannot be edited.
    return link_->Active() ? link_->DataSet() : nullptr;
}

QList<TcxCustomRow*> TcxDBVerticalGrid::TopRows() const
{
    QList<TcxCustomRow*> out;
    for (const QPointer<TcxCustomRow>& row : top_) {
        if (row)
            out.append(row);
    }
    return out;
}

QList<TcxCustomRow*> TcxDBVerticalGrid::AllRows() const
{
    QList<TcxCustomRow*> out;
    std::function<void(TcxCustomRow*)> walk = [&](TcxCustomRow* row) {
        out.append(row);
        for (int i = 0; i < row->Count(); ++i)
            if (TcxCustomRow* child = row->Rows(i))
                walk(child);
    };
    for (TcxCustomRow* row : TopRows())
        walk(row);
    return out;
}

TcxDBEditorRow* TcxDBVerticalGrid::RowByFieldName(const QString& fieldName) const
{
    for (TcxCustomRow* row : AllRows()) {
        auto* editor = dynamic_cast<TcxDBEditorRow*>(row);
        if (editor && editor->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return editor;
    }
    return nullptr;
}

void TcxDBVerticalGrid::SetFocusedRow(TcxCustomRow* row)
{
    if (row == focused_)
        return;
    if (row && row->VerticalGrid() != this)
        throw rtl::Exception(QStringLiteral("The row %1 is not a row of %2").arg(row->Name(), Name()));
    // The editor open on the row left gives its value first.
    tree_->CommitEditor();
    // Runs before focused_ changes: if validating or writing throws, the focus stays on the row
    // left. Focusing the pending row itself writes nothing.
    if (pendingRow_ && pendingRow_ != row)
        PostEditingData();
    TcxCustomRow* old = focused_;
    focused_ = row;
    tree_->SyncFromRows();
    if (OnFocusedRowChanged)
        OnFocusedRowChanged(this, old, row);
}

rtl::Variant TcxDBVerticalGrid::PendingValue(const TcxDBEditorRow* row) const
{
    return row && pendingRow_ == row ? pendingValue_ : rtl::Variant();
}

void TcxDBVerticalGrid::SetRowEditValue(TcxDBEditorRow* row, const rtl::Variant& value)
{
    if (!row || !row->CanEdit())
        return;
    SetFocusedRow(row);
    link_->Edit();
    if (!link_->Editing())
        return;
    // Stored after Edit(), since a notification passing through dataChanged() on the way would
    // drop it.
    pendingRow_ = row;
    pendingValue_ = value;
    pendingText_ = false;
    TcxCustomEditProperties* properties = row->EditProperties();
    model_->RowChanged(row);
    if (properties->OnChange)
        properties->OnChange(row);
    // Written before OnEditValueChanged, so that handler finds the new value in the field; without
    // ImmediatePost it is still pending then.
    if (properties->ImmediatePost)
        PostEditingData();
    if (properties->OnEditValueChanged)
        properties->OnEditValueChanged(row);
}

void TcxDBVerticalGrid::SetRowEditText(TcxDBEditorRow* row, const QString& text)
{
    if (!row || !row->CanEdit())
        return;
    QString errorText;
    if (!row->EditProperties()->ValidateText(text, errorText))
        throw rtl::Exception(errorText);
    const rtl::Variant value = row->EditProperties()->ValueFromText(text);
    // Text the properties cannot turn into a value is held as it is, and pendingText_ makes the
    // later write go through the field's SetText().
    SetRowEditValue(row, value.IsEmpty() ? rtl::Variant(text) : value);
    // Set only now, as SetRowEditValue() clears the flag.
    if (pendingRow_ == row)
        pendingText_ = value.IsEmpty();
}

void TcxDBVerticalGrid::PostEditingData()
{
    // The write itself can lead back here through the link's UpdateData(); writing_ stops that
    // second round.
    if (!pendingRow_ || writing_)
        return;
    auto* row = static_cast<TcxDBEditorRow*>(pendingRow_.data());
    data::TField* field = row->Field();
    if (!field) {
        dropPending();
        return;
    }
    rtl::Variant value = pendingValue_;
    // An exception from here or from the write leaves the value pending, to be corrected or posted
    // again.
    row->EditProperties()->Validate(value);
    writing_ = true;
    try {
        if (pendingText_)
            field->SetText(rtl::VarToStr(value));
        else
            field->SetValue(value);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    dropPending();
    model_->RowChanged(row);
}

void TcxDBVerticalGrid::HideEdit()
{
    tree_->CommitEditor();
    PostEditingData();
}

void TcxDBVerticalGrid::CommitPendingEdit()
{
    HideEdit();
    TWinControl::CommitPendingEdit();
}

void TcxDBVerticalGrid::ClickRowButton(TcxDBEditorRow* row, int buttonIndex)
{
    auto* buttons = row ? dynamic_cast<TcxButtonEditProperties*>(row->EditProperties()) : nullptr;
    if (!buttons)
        return;
    SetFocusedRow(row);
    buttons->ClickButton(buttonIndex);
}

QRect TcxDBVerticalGrid::RowButtonRect(const TcxDBEditorRow* row, int buttonIndex) const
{
    const QRect rect = tree_->ButtonRects(row).value(buttonIndex);
    if (rect.isEmpty())
        return {};
    return QRect(tree_->viewport()->mapTo(this, rect.topLeft()), rect.size());
}

void TcxDBVerticalGrid::ExpandRow(TcxCustomRow* row, bool expanded)
{
    if (row)
        row->SetExpanded(expanded);
}

QWidget* TcxDBVerticalGrid::FocusWidget()
{
    return tree_;
}

void TcxDBVerticalGrid::AddTopRow(TcxCustomRow* row)
{
    if (!top_.contains(row))
        top_.append(row);
}

void TcxDBVerticalGrid::RowsChanged()
{
    model_->Reset();
    tree_->SyncFromRows();
}

void TcxDBVerticalGrid::RowGone(TcxCustomRow* row)
{
    // Everything pointing at the row is cleared before RowsChanged(), so the model and tree are
    // rebuilt without it; its unwritten value is discarded.
    top_.removeAll(row);
    if (focused_ == row)
        focused_ = nullptr;
    if (pendingRow_ == row)
        dropPending();
    RowsChanged();
}

void TcxDBVerticalGrid::RowDataChanged(const TcxCustomRow* row)
{
    model_->RowChanged(row);
}

void TcxDBVerticalGrid::dropPending()
{
    pendingRow_ = nullptr;
    pendingValue_ = rtl::Variant();
    pendingText_ = false;
}

void TcxDBVerticalGrid::dataChanged()
{
    // A write can send notifications of its own, and PostEditingData() clears the value itself
    // when done. Otherwise the value belongs to the former state of the record and is given up.
    if (!writing_)
        dropPending();
    model_->Reset();
    tree_->SyncFromRows();
}

} // namespace vcl
