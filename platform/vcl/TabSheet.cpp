/*
 * Ties a page to its page control, which is simply its parent when that is a TPageControl. Caption
 * and tab visibility are stored here and passed on if there is one.
 */
#include "vcl/TabSheet.h"

#include "vcl/PageControl.h"

#include <QTabBar>

namespace vcl {

TTabSheet::TTabSheet(rtl::TComponent* owner)
    : QWidget(nullptr)
    , TWinControl(owner)
{
    InitControl();
}

TPageControl* TTabSheet::PageControl() const
{
    return dynamic_cast<TPageControl*>(Parent());
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    SetParent(pageControl);
}

int TTabSheet::PageIndex() const
{
    const TPageControl* pages = PageControl();
    return pages ? pages->indexOf(const_cast<TTabSheet*>(this)) : -1;
}

void TTabSheet::SetPageIndex(int index)
{
    TPageControl* pages = PageControl();
    if (!pages)
        return;
    const int from = PageIndex();
    // Only a move between two different existing positions is made: with three pages, index 3
    // changes nothing.
    if (from >= 0 && index >= 0 && index < pages->count() && from != index)
        pages->tabBar()->moveTab(from, index);
}

void TTabSheet::SetTabVisible(bool visible)
{
    tabVisible_ = visible;
    if (TPageControl* pages = PageControl())
        pages->UpdateTab(this);
}

void TTabSheet::SetVisible(bool visible)
{
    // Showing a page means making it the active one; hiding is ignored, since no other page is
    // named to replace it.
    if (!visible)
        return;
    if (TPageControl* pages = PageControl())
        pages->SetActivePage(this);
}

void TTabSheet::SetControlText(const QString& text)
{
    caption_ = text;
    if (TPageControl* pages = PageControl())
        pages->UpdateTab(this);
}

} // namespace vcl
