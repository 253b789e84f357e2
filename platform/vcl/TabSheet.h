#pragma once

#include "vcl/WinControl.h"

#include <QWidget>

namespace vcl {

class TPageControl;

// A page of a TPageControl: put it in with SetPageControl (or SetParent).
// Only the active page is Visible; a page with TabVisible off has no tab.
class TTabSheet : public QWidget, public TWinControl
{
public:
    explicit TTabSheet(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TTabSheet"); }

    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    // Visible(true) makes it the active page.
    void SetVisible(bool visible) override;

    // Run when the page becomes the active one and when it stops being it,
    // whether the user or the code changed the page.
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    QString GetControlText() const override { return caption_; }
    void SetControlText(const QString& text) override;
    // The page control shows and hides its pages.
    void ParentChanged(bool) override { }

private:
    QString caption_;
    bool tabVisible_ = true;
};

} // namespace vcl
