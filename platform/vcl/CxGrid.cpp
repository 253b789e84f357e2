/*
 * Shows one view at a time in a grid control, with a tab bar when more than one top level is
 * visible. A change in the levels, a tab click or SetActiveLevel leads to rebuild(), which refills
 * the tabs and, once realized_ is set, has placeSite() swap in the widgets of the active view.
 * realize() sets that flag on the first show or the first Site() call, so earlier changes touch
 * only the tabs. rebuilding_ keeps the tab bar's own signals from starting another rebuild.
 */
#include "vcl/CxGrid.h"

#include "vcl/CxGridSite.h"
#include "vcl/CxGridTableView.h"
#include "vcl/CxGridTree.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace vcl {

TcxGrid::TcxGrid(rtl::TComponent* owner)
    : QWidget(nullptr)
    , TWinControl(owner)
    , root_(new TcxGridLevel(this))
    , layout_(new QVBoxLayout(this))
    , tabs_(new QTabBar(this))
{
    root_->SetControlOfRoot(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(tabs_);
    tabs_->hide();
    setFocusPolicy(Qt::StrongFocus);
    resize(250, 200);
    connect(root_, &TcxGridLevel::Changed, this, [this] { rebuild(); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (rebuilding_)
            return;
        // Tabs exist for visible levels only, so the tab index counts just those: with levels
        // hidden, shown, shown, tab 1 is Items(2).
        int visible = -1;
        for (int i = 0; i < root_->Count(); ++i) {
            if (root_->Items(i)->Visible && ++visible == index) {
                SetActiveLevel(root_->Items(i));
                return;
            }
        }
    });
    InitControl();
}

TcxGrid::~TcxGrid()
{
    // The site goes before the views it shows.
    delete site_.data();
}

TcxGridLevel* TcxGrid::ActiveLevel() const
{
    // The chosen level counts only while it is a visible child of the root. The choice itself is
    // kept, so a level hidden and then shown again is active again.
    if (activeLevel_ && activeLevel_->Parent() == root_ && activeLevel_->Visible)
        return activeLevel_;
    for (int i = 0; i < root_->Count(); ++i) {
        if (root_->Items(i)->Visible)
            return root_->Items(i);
    }
    return nullptr;
}

void TcxGrid::SetActiveLevel(TcxGridLevel* level)
{
    activeLevel_ = level;
    rebuild();
}

TcxGridTableView* TcxGrid::ActiveView() const
{
    TcxGridLevel* level = ActiveLevel();
    return level ? level->GridView() : nullptr;
}

cxgrid::CxGridSite* TcxGrid::Site() const
{
    const_cast<TcxGrid*>(this)->realize();
    return site_.data();
}

void TcxGrid::showEvent(QShowEvent* event)
{
    realize();
    QWidget::showEvent(event);
}

void TcxGrid::realize()
{
    if (realized_)
        return;
    realized_ = true;
    // The old value is put back instead of false, so that a call made during rebuild() does not
    // lift its guard.
    const bool rebuilding = rebuilding_;
    rebuilding_ = true;
    placeSite();
    rebuilding_ = rebuilding;
    if (!site_)
        return;
    // Made while the grid shows: shown and laid out now, not at the next event.
    if (isVisible()) {
        site_->show();
        layout_->activate();
    }
    if (hasFocus())
        site_->Tree()->setFocus();
}

QWidget* TcxGrid::FocusWidget()
{
    cxgrid::CxGridSite* site = Site();
    return site ? static_cast<QWidget*>(site->Tree()) : this;
}

void TcxGrid::CommitPendingEdit()
{
    // Tests site_ and not Site(), which would build the widgets only to find no editor open.
    if (site_)
        site_->Tree()->CommitEditor();
}

void TcxGrid::rebuild()
{
    if (rebuilding_)
        return;
    rebuilding_ = true;
    // Tabs for several top levels.
    QList<TcxGridLevel*> visible;
    for (int i = 0; i < root_->Count(); ++i) {
        if (root_->Items(i)->Visible)
            visible.append(root_->Items(i));
    }
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (TcxGridLevel* level : visible)
        tabs_->addTab(level->Caption);
    tabs_->setVisible(visible.size() > 1);
    TcxGridLevel* active = ActiveLevel();
    tabs_->setCurrentIndex(int(visible.indexOf(active)));
    if (realized_)
        placeSite();
    rebuilding_ = false;
}

void TcxGrid::placeSite()
{
    TcxGridLevel* active = ActiveLevel();
    TcxGridTableView* view = active ? active->GridView() : nullptr;
    if (view != shownView_ || !site_ || (site_ && site_->View() != view)) {
        // Read before the delete, because the focus goes with the old tree. site_ is a QPointer,
        // so it turns null there and stays null without a view.
        const bool hadFocus = site_ && site_->Tree()->hasFocus();
        delete site_.data();
        shownView_ = view;
        if (view) {
            site_ = new cxgrid::CxGridSite(view, std::nullopt, this);
            layout_->addWidget(site_, 1);
            WatchWidget(site_->Tree());
            if (hadFocus)
                site_->Tree()->setFocus();
        }
    }
}

} // namespace vcl
