/*
 * Keeps a vertical grid's rows as a tree of weak pointers and reports changes to the grid. Attach
 * links a row under a parent or among the grid's top rows, and setters end in Changed, which asks
 * the grid to refresh. Without a grid a row still keeps its state, and Changed does nothing.
 */
#include "vcl/CxVerticalGridRow.h"

#include "vcl/CxDBVerticalGrid.h"

namespace vcl {

TcxCustomRow::TcxCustomRow(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TcxCustomRow::~TcxCustomRow()
{
    // The pointers are weak and read null once their target is gone, so a parent or grid destroyed
    // first is not called. The row is still whole here, so DetachChild can find it in the list.
    if (parent_)
        parent_->DetachChild(this);
    if (grid_)
        grid_->RowGone(this);
}

void TcxCustomRow::DetachGrid()
{
    grid_ = nullptr;
}

TcxDBVerticalGrid* TcxCustomRow::VerticalGrid() const
{
    return grid_.data();
}

TcxCustomRow* TcxCustomRow::Rows(int index) const
{
    return index >= 0 && index < children_.size() ? children_.at(index).data() : nullptr;
}

int TcxCustomRow::Index() const
{
    if (parent_)
        return int(parent_->children_.indexOf(const_cast<TcxCustomRow*>(this)));
    // A row with neither parent nor grid has index -1.
    return grid_ ? int(grid_->TopRows().indexOf(const_cast<TcxCustomRow*>(this))) : -1;
}

void TcxCustomRow::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

void TcxCustomRow::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    Changed();
}

void TcxCustomRow::SetExpanded(bool expanded)
{
    if (expanded_ == expanded)
        return;
    expanded_ = expanded;
    Changed();
}

bool TcxCustomRow::IsShown() const
{
    if (!visible_)
        return false;
    // The row's own expanded state plays no part, as it affects the rows below it.
    for (const TcxCustomRow* p = parent_; p; p = p->Parent()) {
        if (!p->Visible() || !p->Expanded())
            return false;
    }
    return true;
}

void TcxCustomRow::Attach(TcxDBVerticalGrid* grid, TcxCustomRow* parent)
{
    grid_ = grid;
    parent_ = parent;
    if (parent)
        parent->children_.append(this);
    else if (grid)
        grid->AddTopRow(this);
    Changed();
}

void TcxCustomRow::DetachChild(TcxCustomRow* child)
{
    children_.removeAll(child);
    Changed();
}

void TcxCustomRow::Changed()
{
    if (grid_)
        grid_->RowsChanged();
}

} // namespace vcl
