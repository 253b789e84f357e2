#pragma once

#include "vcl/PageControl.h"
#include "vcl/Strings.h"
#include "vcl/WinControl.h"

#include <QWidget>

#include <memory>

class QTabBar;
class QVBoxLayout;

namespace vcl {

// A row of tabs over one client area (the VCL's TTabControl): the controls
// put into it stay whatever tab is selected, and the window shows another
// part of its data on a change. Tabs is the list of captions; changing it
// or TabIndex from code runs no event; a user's choice of a tab runs
// OnChanging (which may refuse), then OnChange. TabIndex is -1 only without tabs.
class TTabControl : public QWidget, public TWinControl
{
public:
    explicit TTabControl(rtl::TComponent* owner);
    ~TTabControl() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TTabControl"); }

    TStrings* Tabs() const;
    int TabIndex() const;
    // An index out of range changes nothing: while there are tabs, one is selected.
    void SetTabIndex(int index);
    // As a click of the user on that tab.
    void SelectTab(int index);
    void Repaint();

    QTabBar* TabBar() const { return bar_; }

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    virtual void Change();

protected:
    bool WidgetEvent(QWidget* watched, QEvent* event) override;

private:
    class Captions;

    QTabBar* bar_;
    std::unique_ptr<Captions> tabs_;
    bool setting_ = false;
};

} // namespace vcl
