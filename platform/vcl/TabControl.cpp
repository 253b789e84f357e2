/*
 * Shows a row of tabs whose captions live in the tab bar itself, edited there through Captions.
 * The bar's currentChanged signal leads to Change and so to OnChange. Qt sends that signal for
 * changes made by code as well, so such code sets setting_ to mute it. A mouse press is put to
 * OnChanging before the bar handles it, while SelectTab asks OnChanging itself.
 */
#include "vcl/TabControl.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace vcl {

// The captions are the bar's own tab texts: what the list holds is what is shown.
class TTabControl::Captions : public TStrings
{
public:
    explicit Captions(TTabControl* control)
        : control_(control)
    { }

    int Count() const override { return control_->bar_->count(); }
    QString Get(int index) const override { return control_->bar_->tabText(index); }
    void Put(int index, const QString& text) override { control_->bar_->setTabText(index, text); }
    void Insert(int index, const QString& text) override
    {
        // The first tab inserted becomes current, which would otherwise run OnChange.
        Quiet quiet(control_);
        // An index beyond the end appends: 9 with three tabs becomes 3.
        control_->bar_->insertTab(qBound(0, index, Count()), text);
    }
    void Delete(int index) override
    {
        // Removing the current tab makes the bar select another one, which is not a user's choice.
        Quiet quiet(control_);
        control_->bar_->removeTab(index);
    }
    void Clear() override
    {
        Quiet quiet(control_);
        while (control_->bar_->count() > 0)
            control_->bar_->removeTab(control_->bar_->count() - 1);
    }

private:
    struct Quiet
    {
        explicit Quiet(TTabControl* c)
            : control(c)
            , before(c->setting_)
        {
            c->setting_ = true;
        }
        // Puts back the former value instead of false, so an enclosing muted section stays muted.
        ~Quiet() { control->setting_ = before; }
        TTabControl* control;
        bool before;
    };

    TTabControl* control_;
};

TTabControl::TTabControl(rtl::TComponent* owner)
    : QWidget(nullptr)
    , TWinControl(owner)
    , bar_(new QTabBar(this))
    , tabs_(std::make_unique<Captions>(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_->setExpanding(false);
    bar_->setDrawBase(true);
    layout->addWidget(bar_);
    InitControl();
    WatchWidget(bar_);
    QObject::connect(bar_, &QTabBar::currentChanged, this, [this] {
        if (!setting_)
            Dispatch([this] { Change(); });
    });
}

TTabControl::~TTabControl() = default;

TStrings* TTabControl::Tabs() const
{
    return tabs_.get();
}

int TTabControl::TabIndex() const
{
    return bar_->currentIndex();
}

void TTabControl::SetTabIndex(int index)
{
    if (index < 0 || index >= bar_->count())
        return;
    const bool before = setting_;
    setting_ = true;
    bar_->setCurrentIndex(index);
    setting_ = before;
}

void TTabControl::SelectTab(int index)
{
    if (index < 0 || index >= bar_->count() || index == bar_->currentIndex())
        return;
    if (OnChanging) {
        bool allow = true;
        OnChanging(this, allow);
        if (!allow)
            return;
    }
    // SetTabIndex mutes the signal, so Change has to be called here, and it runs just once.
    SetTabIndex(index);
    Change();
}

void TTabControl::Repaint()
{
    bar_->update();
    update();
}

void TTabControl::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TTabControl::WidgetEvent(QWidget* watched, QEvent* event)
{
    if (watched == bar_ && event->type() == QEvent::MouseButtonPress && OnChanging) {
        const int index = bar_->tabAt(static_cast<QMouseEvent*>(event)->pos());
        // A press beside the tabs gives -1, and one on the current tab changes nothing, so neither
        // asks OnChanging.
        if (index >= 0 && index != bar_->currentIndex()) {
            bool allow = true;
            Dispatch([&] { OnChanging(this, allow); });
            // Swallowing the press keeps the bar from switching, so no currentChanged follows.
            if (!allow)
                return true;
        }
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace vcl
