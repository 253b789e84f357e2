#pragma once

#include "vcl/WinControl.h"

#include <QPointer>
#include <QTabWidget>

namespace vcl {

class TTabSheet;

using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

// Pages with tabs. ActivePage set from code runs no event; a user's choice of a
// tab runs OnChanging (which may refuse) and OnChange.
class TPageControl : public QTabWidget, public TWinControl
{
public:
    explicit TPageControl(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TPageControl"); }

    void InsertControl(TControl* child) override;
    int PageCount() const { return count(); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);
    // Tabs in order: the next (or previous) visible page after the active one.
    void SelectNextPage(bool forward);

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    virtual void Change();

    // Used by TTabSheet.
    void UpdateTab(TTabSheet* page);

protected:
    bool WidgetEvent(QWidget* watched, QEvent* event) override;

private:
    bool settingPage_ = false;
    QPointer<QWidget> shownPage_;
};

} // namespace vcl
