#pragma once

#include "vcl/CxGridLevel.h"
#include "vcl/WinControl.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QTabBar;
class QVBoxLayout;

namespace vcl {

class TcxGridTableView;

namespace cxgrid {
class CxGridSite;
}

struct TcxLookAndFeel
{
    bool NativeStyle = true;
};

// The grid control (TcxGrid): its levels each show a view; the top levels are
// tabs when there are several. The views and levels are components of the
// window; CreateView makes one owned by the grid's owner.
class TcxGrid : public QWidget, public TWinControl
{
    Q_OBJECT

public:
    explicit TcxGrid(rtl::TComponent* owner);
    ~TcxGrid() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxGrid"); }

    // The root level; its levels are the grid's top levels.
    TcxGridLevel* Levels() const { return root_; }
    template <class View> View* CreateView() { return new View(Owner() ? Owner() : this); }
    // The shown top level and its view.
    TcxGridLevel* ActiveLevel() const;
    void SetActiveLevel(TcxGridLevel* level);
    TcxGridTableView* ActiveView() const;
    TcxGridTableView* FocusedView() const { return ActiveView(); }

    TcxLookAndFeel LookAndFeel;

    QWidget* FocusWidget() override;
    // Leaving the grid writes the open cell editor.
    void CommitPendingEdit() override;
    // The widgets showing the active view, made when the grid first shows
    // or when asked for here: a grid on a page or a dialog not shown yet
    // costs no tree.
    cxgrid::CxGridSite* Site() const;

protected:
    void showEvent(QShowEvent* event) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }

private:
    void rebuild();
    void placeSite();
    void realize();

    TcxGridLevel* root_;
    QVBoxLayout* layout_;
    QTabBar* tabs_;
    QPointer<cxgrid::CxGridSite> site_;
    QPointer<TcxGridTableView> shownView_;
    QPointer<TcxGridLevel> activeLevel_;
    bool rebuilding_ = false;
    bool realized_ = false;
};

} // namespace vcl
