#include "vcl/ToolBar.h"

#include "vcl/Button.h"
#include "vcl/SpeedButton.h"

#include <QHBoxLayout>

#include <algorithm>

namespace vcl {

TToolBar::TToolBar(rtl::TComponent* owner)
    : QFrame(nullptr)
    , TWinControl(owner)
{
    InitControl();
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(2, 2, 2, 2);
    row_->setSpacing(1);
    row_->addStretch(1);
}

void TToolBar::InsertControl(TControl* child)
{
    child->Widget()->setParent(this);
    // Before the closing stretch, so the buttons stay on the left.
    row_->insertWidget(row_->count() - 1, child->Widget());
    SizeButton(child);
}

void TToolBar::MoveControl(TControl* child, int index)
{
    row_->removeWidget(child->Widget());
    row_->insertWidget(qBound(0, index, row_->count() - 1), child->Widget());
}

void TToolBar::SetButtonSize(int width, int height)
{
    buttonWidth_ = width;
    buttonHeight_ = height;
    for (TControl* child : Controls())
        SizeButton(child);
}

void TToolBar::SizeButton(TControl* child) const
{
    // The bar's width at least, wider where the caption needs it (no caption is cut).
    if (dynamic_cast<TSpeedButton*>(child) || dynamic_cast<TButton*>(child)) {
        QWidget* w = child->Widget();
        w->setFixedSize(std::max(buttonWidth_, w->sizeHint().width()), buttonHeight_);
    }
}

} // namespace vcl
