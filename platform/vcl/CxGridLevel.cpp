/*
 * Keeps the tree of levels and the two-way link between a level and its view. A view sits on one
 * level at a time, so giving it to another level first frees the old one. Changes are signalled
 * from the level they happen on up to the root, and Control climbs the same chain to find the
 * grid.
 */
#include "vcl/CxGridLevel.h"

#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"

namespace vcl {

TcxGridLevel::TcxGridLevel(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TcxGridLevel::~TcxGridLevel()
{
    if (view_) {
        TcxGridTableView* view = view_;
        // Cleared before the call, so code run by SetLevel finds this level already without a
        // view.
        view_ = nullptr;
        view->SetLevel(nullptr);
    }
    // Children are detached here, not deleted; one that dies later must not call childGone on this
    // level.
    for (const QPointer<TcxGridLevel>& child : children_) {
        if (child)
            child->parent_ = nullptr;
    }
    if (parent_)
        parent_->childGone(this);
}

void TcxGridLevel::SetGridView(TcxGridTableView* view)
{
    if (view_ == view)
        return;
    if (view_ && view_->Level() == this)
        view_->SetLevel(nullptr);
    view_ = view;
    if (view_) {
        // The old level lets go before SetLevel(this); the other way round, its own
        // SetLevel(nullptr) could undo the new link.
        if (TcxGridLevel* old = view_->Level(); old && old != this)
            old->SetGridView(nullptr);
        view_->SetLevel(this);
    }
    // The change reaches the grid through the root level.
    for (TcxGridLevel* level = this; level; level = level->Parent())
        Q_EMIT level->Changed();
}

void TcxGridLevel::SetControlOfRoot(TcxGrid* grid)
{
    grid_ = grid;
}

bool TcxGridLevel::IsRoot() const
{
    return !grid_.isNull();
}

TcxGrid* TcxGridLevel::Control() const
{
    const TcxGridLevel* level = this;
    while (level->Parent())
        level = level->Parent();
    return level->grid_.data();
}

TcxGridLevel* TcxGridLevel::Items(int index) const
{
    return index >= 0 && index < children_.size() ? children_.at(index).data() : nullptr;
}

TcxGridLevel* TcxGridLevel::Add()
{
    // Levels are components of the window, as the grid's views are.
    rtl::TComponent* owner
        = Control() && Control()->Owner() ? Control()->Owner() : (Owner() ? Owner() : this);
    auto* child = new TcxGridLevel(owner);
    child->parent_ = this;
    children_.append(child);
    for (TcxGridLevel* level = this; level; level = level->Parent())
        Q_EMIT level->Changed();
    return child;
}

void TcxGridLevel::childGone(TcxGridLevel* child)
{
    // Called from the child's destructor body, before QObject clears the weak pointers to it, so
    // the entry still compares equal.
    children_.removeAll(child);
    for (TcxGridLevel* level = this; level; level = level->Parent())
        Q_EMIT level->Changed();
}

} // namespace vcl
