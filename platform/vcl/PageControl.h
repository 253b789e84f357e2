#pragma once

#include "vcl/WinControl.h"

#include <QPointer>
#include <QTabWidget>

#include <optional>

namespace vcl {

class TTabSheet;

using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

// Pages with tabs. ActivePage set from code runs no event; a user's choice of a
// tab (a click, Ctrl+Tab) runs OnChanging (which may refuse) and OnChange. A
// click on a tab gives the page control the focus. Ctrl+Tab and Ctrl+Shift+Tab
// move the innermost page control holding the focus to its next or previous
// visible tab (the window moves its first page control when the focus is in
// none); a focus that was inside it goes to its tabs.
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
    // As the user's choice: the next (or previous) visible page after the
    // active one, when OnChanging allows; false when there is none to go to.
    bool SelectNextPage(bool forward);

    // The tabs on as many rows as the width needs, each row filled to the
    // width, instead of one row behind scroll arrows.
    bool MultiLine() const;
    void SetMultiLine(bool multiLine);
    // Where the tab of page `index` is drawn, in the tab bar's coordinates
    // (empty for a hidden tab), and the tab under `pos` (-1 for none).
    QRect TabRect(int index) const;
    int TabAt(const QPoint& pos) const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    virtual void Change();

    // Used by TTabSheet.
    void UpdateTab(TTabSheet* page);

protected:
    bool WidgetEvent(QWidget* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Bar;

    bool Allowed();

    Bar* bar_;
    bool settingPage_ = false;
    QPointer<QWidget> shownPage_;
};

// Ctrl+Tab (forward) or Ctrl+Shift+Tab (backward); nullopt for any other key.
std::optional<bool> PageKeyDirection(const QKeyEvent& event);

} // namespace vcl
