#include "vcl/PageControl.h"

#include "vcl/TabSheet.h"

#include <QMouseEvent>
#include <QTabBar>

namespace vcl {

TPageControl::TPageControl(rtl::TComponent* owner)
    : QTabWidget(nullptr)
    , TWinControl(owner)
{
    InitControl();
    WatchWidget(tabBar());
    QObject::connect(this, &QTabWidget::currentChanged, this, [this] {
        auto* before = dynamic_cast<TTabSheet*>(shownPage_.data());
        TTabSheet* now = ActivePage();
        shownPage_ = now;
        if (before && before != now && before->OnHide)
            Dispatch([before] { before->OnHide(before); });
        if (now && now != before && now->OnShow)
            Dispatch([now] { now->OnShow(now); });
        if (!settingPage_)
            Dispatch([this] { Change(); });
    });
}

void TPageControl::InsertControl(TControl* child)
{
    auto* page = dynamic_cast<TTabSheet*>(child);
    if (!page) {
        TWinControl::InsertControl(child);
        return;
    }
    settingPage_ = true;
    addTab(page, page->Caption());
    settingPage_ = false;
    UpdateTab(page);
}

TTabSheet* TPageControl::Pages(int index) const
{
    return dynamic_cast<TTabSheet*>(widget(index));
}

TTabSheet* TPageControl::ActivePage() const
{
    return dynamic_cast<TTabSheet*>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (!page || indexOf(page) < 0)
        return;
    settingPage_ = true;
    setCurrentWidget(page);
    settingPage_ = false;
}

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(Pages(index));
}

void TPageControl::SelectNextPage(bool forward)
{
    const int total = count();
    for (int step = 1; step < total; ++step) {
        const int i = (currentIndex() + (forward ? step : total - step)) % total;
        if (isTabVisible(i)) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TPageControl::Change()
{
    if (OnChange)
        OnChange(this);
}

void TPageControl::UpdateTab(TTabSheet* page)
{
    const int index = indexOf(page);
    if (index < 0)
        return;
    setTabText(index, page->Caption());
    settingPage_ = true;
    setTabVisible(index, page->TabVisible());
    settingPage_ = false;
}

bool TPageControl::WidgetEvent(QWidget* watched, QEvent* event)
{
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress && OnChanging) {
        const int index = tabBar()->tabAt(static_cast<QMouseEvent*>(event)->pos());
        if (index >= 0 && index != currentIndex()) {
            bool allow = true;
            Dispatch([&] { OnChanging(this, allow); });
            if (!allow)
                return true;
        }
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace vcl
