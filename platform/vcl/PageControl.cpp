/*
 * Implements a tabbed page control on QTabWidget, with a tab bar of its own that can wrap its tabs
 * into several rows. Painting, hit testing and sizes in the wrapped mode all start from Places,
 * which works the layout out anew on each call from cached tab sizes; whatever changes a tab's
 * size must call Forget. Page changes meet in the handler of currentChanged, which runs OnHide,
 * OnShow and OnChange, while settingPage_ holds OnChange back for changes made by the program.
 * OnChanging is asked beforehand, for mouse presses and for SelectNextPage, as it can refuse.
 */
#include "vcl/PageControl.h"

#include "vcl/TabSheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <vector>

namespace vcl {

// Qt's tab bar knows one row only: on several lines this bar lays its tabs
// out, draws them and finds them under the mouse itself, and keeps Qt's for
// everything else (the tabs' texts, visibility, current index, keys).
class TPageControl::Bar : public QTabBar
{
public:
    explicit Bar(TPageControl* owner)
        : QTabBar(owner)
        , owner_(owner)
    {
        // The name QTabWidget gives its own bar, so style sheets and lookups by that name still
        // find this one.
        setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
        setDrawBase(false);
        // A click on a tab takes the focus, as Tab does.
        setFocusPolicy(Qt::StrongFocus);
        // The chosen tab and a tab's place change what the style makes of it.
        QObject::connect(this, &QTabBar::currentChanged, this, [this] { Forget(); });
        QObject::connect(this, &QTabBar::tabMoved, this, [this] { Forget(); });
    }

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine)
    {
        if (multiLine_ == multiLine)
            return;
        multiLine_ = multiLine;
        Forget();
        setUsesScrollButtons(!multiLine);
        setElideMode(multiLine ? Qt::ElideNone : Qt::ElideRight);
        // Tab positions differ between the two modes, so the tab last found under the mouse no
        // longer holds.
        hover_ = -1;
        updateGeometry();
        update();
    }

    // The tabs' places for a bar `width` wide: rows filled from the left,
    // a tab that does not fit starting the next row, each row stretched to
    // the width; the row of the chosen tab comes last, next to its page,
    // the others keeping their turn above it.
    std::vector<QRect> Places(int width) const
    {
        // Indexed like the tabs: a hidden one keeps an empty rectangle, which contains no point,
        // and row -1.
        std::vector<QRect> places(static_cast<std::size_t>(count()));
        std::vector<int> rowOf(places.size(), -1);
        int rowHeight = 0;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i))
                rowHeight = qMax(rowHeight, tabSizeHint(i).height());
        std::vector<int> row;
        int rows = 0;
        int x = 0;
        auto close = [&] {
            if (row.empty())
                return;
            // Hands the spare width out without losing a pixel to rounding: 10 spare over three
            // tabs gives 3, 3 and 4. Each tab also moves right by what those before it gained.
            const int spare = qMax(0, width - x);
            int shift = 0;
            for (std::size_t k = 0; k < row.size(); ++k) {
                QRect& r = places[std::size_t(row[k])];
                const int extra = int(spare * (k + 1) / row.size()) - int(spare * k / row.size());
                r.translate(shift, 0);
                r.setWidth(r.width() + extra);
                shift += extra;
            }
            row.clear();
            x = 0;
            ++rows;
        };
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i))
                continue;
            // A tab wider than the bar is cut to it and gets a row of its own.
            const int w = qMin(tabSizeHint(i).width(), qMax(1, width));
            if (x > 0 && x + w > width)
                close();
            places[std::size_t(i)] = QRect(x, 0, w, rowHeight);
            rowOf[std::size_t(i)] = rows;
            row.push_back(i);
            x += w;
        }
        close();
        const int current = currentIndex();
        // With no chosen tab, or a hidden one, the rows stay in their natural order.
        const int last = current >= 0 && current < count() && rowOf[std::size_t(current)] >= 0
            ? rowOf[std::size_t(current)]
            : rows - 1;
        for (std::size_t i = 0; i < places.size(); ++i)
            if (rowOf[i] >= 0)
                places[i].moveTop(((rowOf[i] - last - 1 + 2 * rows) % rows) * rowHeight);
        return places;
    }

    // The height depends on the width the bar is going to have, so the page control's width is
    // used; before it has one, Qt's hint stands in.
    int Width() const { return owner_->width() > 0 ? owner_->width() : QTabBar::sizeHint().width(); }

    // Qt's size of a tab, kept until the tabs change: the multi-line layout
    // asks for every tab at every measure.
    QSize tabSizeHint(int index) const override
    {
        if (index < 0 || index >= count())
            return QTabBar::tabSizeHint(index);
        // A changed count drops the sizes; a change that keeps the count, such as a new text, is
        // only noticed through Forget.
        if (sizes_.size() != std::size_t(count()))
            sizes_.assign(std::size_t(count()), QSize());
        QSize& size = sizes_[std::size_t(index)];
        if (!size.isValid())
            size = QTabBar::tabSizeHint(index);
        return size;
    }
    void Forget() { sizes_.clear(); }

    // An index out of range gives an empty rectangle.
    QRect Place(int index) const
    {
        if (!multiLine_)
            return tabRect(index);
        if (index < 0 || index >= count())
            return {};
        return Places(width())[std::size_t(index)];
    }

    int At(const QPoint& pos) const
    {
        if (!multiLine_)
            return tabAt(pos);
        const std::vector<QRect> places = Places(width());
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].contains(pos))
                return int(i);
        return -1;
    }

    QSize sizeHint() const override
    {
        if (!multiLine_)
            return QTabBar::sizeHint();
        return {Width(), Height(Width())};
    }

    QSize minimumSizeHint() const override
    {
        if (!multiLine_)
            return QTabBar::minimumSizeHint();
        // The bar may shrink to its widest tab, since narrower than that a tab would be cut.
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i))
                widest = qMax(widest, tabSizeHint(i).width());
        return {widest, Height(Width())};
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!multiLine_) {
            QTabBar::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        const std::vector<QRect> places = Places(width());
        const int current = currentIndex();
        // The chosen tab last, over its neighbours.
        for (int i = 0; i < count(); ++i)
            if (i != current && isTabVisible(i))
                Draw(painter, places, i);
        if (current >= 0 && isTabVisible(current))
            Draw(painter, places, current);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const int index = At(event->position().toPoint());
        // The focus moves before the page changes, so it is already on the bar when the old page
        // hides.
        if (event->button() == Qt::LeftButton && index >= 0 && !hasFocus())
            setFocus(Qt::MouseFocusReason);
        if (!multiLine_) {
            QTabBar::mousePressEvent(event);
            return;
        }
        if (event->button() != Qt::LeftButton) {
            // Left unhandled, so the parent widget can have the other buttons.
            event->ignore();
            return;
        }
        if (index < 0)
            return;
        // Qt's handler is bypassed here, so its signal is sent from here, for a disabled tab as
        // well.
        Q_EMIT tabBarClicked(index);
        if (isTabEnabled(index))
            setCurrentIndex(index);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // On several lines the event stops here: Qt's handling works with its own single row,
        // where the tabs stand elsewhere.
        if (!multiLine_)
            QTabBar::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!multiLine_)
            QTabBar::mouseReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!multiLine_) {
            QTabBar::mouseDoubleClickEvent(event);
            return;
        }
        const int index = At(event->position().toPoint());
        if (index >= 0)
            Q_EMIT tabBarDoubleClicked(index);
    }

    bool event(QEvent* event) override
    {
        if (multiLine_) {
            switch (event->type()) {
            case QEvent::HoverEnter:
            case QEvent::HoverMove: {
                const int index = At(static_cast<QHoverEvent*>(event)->position().toPoint());
                // Repaints only when the mouse reaches another tab, not at each move within one.
                if (index != hover_) {
                    hover_ = index;
                    update();
                }
                return true;
            }
            case QEvent::HoverLeave:
                hover_ = -1;
                update();
                return true;
            case QEvent::ToolTip:
                // Qt would look the tab up in its single row, so no tool tip is shown on several
                // lines.
                return true;
            default:
                break;
            }
        }
        return QTabBar::event(event);
    }

    void tabInserted(int index) override
    {
        // Before Qt's handler, so that a measure made from there does not meet old sizes. The
        // count check would miss a removal followed by an insertion.
        Forget();
        QTabBar::tabInserted(index);
    }

    void tabRemoved(int index) override
    {
        Forget();
        QTabBar::tabRemoved(index);
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::LayoutDirectionChange)
            Forget();
        QTabBar::changeEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTabBar::resizeEvent(event);
        // Another width can wrap the tabs differently, so the whole bar is drawn again.
        if (multiLine_)
            update();
    }

private:
    int Height(int width) const
    {
        int bottom = 0;
        // QRect::bottom() is the last row of pixels inside, hence the + 1: a tab at 0 with height
        // 20 has bottom 19.
        for (const QRect& r : Places(width))
            bottom = qMax(bottom, r.bottom() + 1);
        return bottom;
    }

    void Draw(QStylePainter& painter, const std::vector<QRect>& places, int index) const
    {
        QStyleOptionTab option;
        // Qt fills the option for its single row, so the rectangle, the text it may have shortened
        // and the hover state are replaced below.
        initStyleOption(&option, index);
        const QRect place = places[std::size_t(index)];
        option.rect = place;
        option.text = tabText(index);
        option.state &= ~QStyle::State_MouseOver;
        if (index == hover_ && isTabEnabled(index))
            option.state |= QStyle::State_MouseOver;
        // Its place in its row, for the style's joins.
        auto sameRow = [&](int other) {
            // The visibility test matters: a hidden tab's empty rectangle has top 0 and would seem
            // to stand in the topmost row.
            return other >= 0 && other < count() && isTabVisible(other)
                && places[std::size_t(other)].top() == place.top();
        };
        int before = index - 1;
        // The neighbour is the nearest visible tab; the search may end at -1 or count(), which
        // sameRow rejects.
        while (before >= 0 && !isTabVisible(before))
            --before;
        int after = index + 1;
        while (after < count() && !isTabVisible(after))
            ++after;
        const bool first = !sameRow(before);
        const bool last = !sameRow(after);
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
            : first                     ? QStyleOptionTab::Beginning
            : last                      ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        const int current = currentIndex();
        // The chosen tab counts as a neighbour only within the same row: the last tab of one row
        // does not touch the first of the next.
        option.selectedPosition = sameRow(before) && before == current ? QStyleOptionTab::PreviousIsSelected
            : sameRow(after) && after == current                       ? QStyleOptionTab::NextIsSelected
                                                                       : QStyleOptionTab::NotAdjacent;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }

    TPageControl* owner_;
    bool multiLine_ = false;
    int hover_ = -1;
    mutable std::vector<QSize> sizes_;
};

TPageControl::TPageControl(rtl::TComponent* owner)
    : QTabWidget(nullptr)
    , TWinControl(owner)
    , bar_(new Bar(this))
{
    // Qt requires its tab bar to be replaced before any tab is added.
    setTabBar(bar_);
    InitControl();
    WatchWidget(tabBar());
    QObject::connect(this, &QTabWidget::currentChanged, this, [this] {
        auto* before = dynamic_cast<TTabSheet*>(shownPage_.data());
        TTabSheet* now = ActivePage();
        // Stored before the handlers run, so a page change made inside one starts from the new
        // page.
        shownPage_ = now;
        if (before && before != now && before->OnHide)
            Dispatch([before] { before->OnHide(before); });
        if (now && now != before && now->OnShow)
            Dispatch([now] { now->OnShow(now); });
        // Only OnChange is held back for the program's own changes; OnHide and OnShow run for
        // those too.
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
    // Qt makes the first page added the current one, which must not count as a change by the user.
    // Children that are not tab sheets are placed by TWinControl instead.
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
    // A page that is null or belongs to another control is ignored, which also covers an index out
    // of range from SetActivePageIndex. OnChanging is not asked.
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

bool TPageControl::SelectNextPage(bool forward)
{
    const int total = count();
    for (int step = 1; step < total; ++step) {
        // Going back adds total - step so that the sum stays positive: from page 0 of 4, step 1
        // gives 3. The walk wraps around and stops short of the current page.
        const int i = (currentIndex() + (forward ? step : total - step)) % total;
        if (isTabVisible(i) && isTabEnabled(i)) {
            if (Allowed())
                setCurrentIndex(i);
            // True says that there was a page to go to, even when OnChanging refused it.
            return true;
        }
    }
    return false;
}

bool TPageControl::MultiLine() const
{
    return bar_->MultiLine();
}

void TPageControl::SetMultiLine(bool multiLine)
{
    bar_->SetMultiLine(multiLine);
}

QRect TPageControl::TabRect(int index) const
{
    return bar_->Place(index);
}

int TPageControl::TabAt(const QPoint& pos) const
{
    return bar_->At(pos);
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
    // A new caption keeps the tab count, so the size cache would not notice it; it has to be
    // emptied before Qt measures the tab again.
    bar_->Forget();
    setTabText(index, page->Caption());
    // Hiding the current tab makes Qt choose another one, which is not reported as a change by the
    // user.
    settingPage_ = true;
    setTabVisible(index, page->TabVisible());
    settingPage_ = false;
}

bool TPageControl::Allowed()
{
    if (!OnChanging)
        return true;
    // Stays true unless the handler clears it, so a handler that does nothing permits the change.
    bool allow = true;
    Dispatch([&] { OnChanging(this, allow); });
    return allow;
}

bool TPageControl::WidgetEvent(QWidget* watched, QEvent* event)
{
    // Asks while the old page is still current; a refused press is answered with true and goes no
    // further. A press on the current tab changes nothing, so it is not asked about.
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress && OnChanging) {
        const int index = TabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index >= 0 && index != currentIndex() && !Allowed())
            return true;
    }
    return TWinControl::WidgetEvent(watched, event);
}

void TPageControl::keyPressEvent(QKeyEvent* event)
{
    const std::optional<bool> forward = PageKeyDirection(*event);
    if (!forward) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    // The page left behind hides: a focus inside it waits on the tabs.
    QWidget* focus = QApplication::focusWidget();
    // Worked out before anything moves, because the focus widget may lie on the page about to
    // hide.
    const bool inside = focus && (focus == tabBar() || isAncestorOf(focus));
    int others = 0;
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex() && isTabVisible(i) && isTabEnabled(i))
            ++others;
    // Nothing to move to: the page control around this one takes the key.
    if (others == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Done before the switch: once the page hides, Qt would pick a new place for the focus itself.
    if (inside && focus != tabBar())
        tabBar()->setFocus(Qt::TabFocusReason);
    SelectNextPage(*forward);
}

// True for Ctrl+Tab, false for Ctrl+Shift+Tab and empty for other keys, including combinations
// with Alt or Meta.
std::optional<bool> PageKeyDirection(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return std::nullopt;
    // Qt usually reports Shift+Tab as Backtab, which already means backwards; the Shift test below
    // covers a plain Tab key with Shift held.
    if (event.key() == Qt::Key_Backtab)
        return false;
    if (event.key() == Qt::Key_Tab)
        return !(mods & Qt::ShiftModifier);
    return std::nullopt;
}

} // namespace vcl
