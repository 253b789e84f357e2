/*
 * Derives a QFrame's look from a VCL shape and style. Both setters store their value and rerun
 * Apply, which sets frame shape and shadow from the two fields together, so the order of the calls
 * does not matter.
 */
#include "vcl/Bevel.h"

namespace vcl {

TBevel::TBevel(rtl::TComponent* owner)
    : QFrame(nullptr)
    , TControl(owner)
{
    InitControl();
    Apply();
}

void TBevel::SetShape(TBevelShape shape)
{
    shape_ = shape;
    Apply();
}

void TBevel::SetStyle(TBevelStyle style)
{
    style_ = style;
    Apply();
}

void TBevel::Apply()
{
    switch (shape_) {
    case bsTopLine:
    case bsBottomLine:
        setFrameShape(QFrame::HLine);
        break;
    case bsLeftLine:
    case bsRightLine:
        setFrameShape(QFrame::VLine);
        break;
    case bsSpacer:
        setFrameShape(QFrame::NoFrame);
        break;
    case bsBox:
    case bsFrame:
        setFrameShape(QFrame::Box);
        break;
    }
    setFrameShadow(style_ == bsRaised ? QFrame::Raised : QFrame::Sunken);
}

} // namespace vcl
