/*
 * Implements the half of a control that works on its Qt widget: most properties read and write the
 * widget directly, and few values are kept beside it. A filter object, installed by InitControl,
 * passes the widget's events to WidgetEvent first. From there mouse and menu events go through
 * Dispatch, which drops them while the form is being destroyed, to Click, DblClick or the popup
 * menu. Calls from code reach Click and DblClick without Dispatch.
 */
#include "vcl/Control.h"

#include "vcl/Application.h"
#include "vcl/Font.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/PopupMenu.h"
#include "vcl/WinControl.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vcl {

// Hands the widget's events to its control before the widget sees them.
class ControlEventFilter : public QObject
{
public:
    ControlEventFilter(TControl* control, QWidget* widget)
        : QObject(widget)
        , control_(control)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return control_->WidgetEvent(static_cast<QWidget*>(watched), event);
    }

private:
    TControl* control_;
};

TControl::TControl(rtl::TComponent* owner)
    : rtl::TComponent(owner)
{ }

// The filter is a child of the widget; deleting it here also takes it off the widget's child list,
// so Qt does not free it again.
TControl::~TControl()
{
    // The widget outlives this part of the object: it must stop calling in.
    delete filter_;
}

QObject* TControl::AsQObject()
{
    return Widget();
}

// Cannot move into TControl's constructor: Widget() is still pure virtual there.
void TControl::InitControl()
{
    RegisterWithOwner();
    QWidget* widget = Widget();
    filter_ = new ControlEventFilter(this, widget);
    widget->installEventFilter(filter_);
}

// The inner widget's events arrive at the same WidgetEvent, told apart by `watched`. Before
// InitControl there is no filter and the call does nothing.
void TControl::WatchWidget(QWidget* inner)
{
    if (inner && filter_)
        inner->installEventFilter(filter_);
}

TWinControl* TControl::Parent() const
{
    // Starts above the control's own widget and steps over plain Qt containers. The dynamic_cast
    // crosses from the QWidget to the mix-in beside it.
    for (QWidget* w = Widget()->parentWidget(); w; w = w->parentWidget()) {
        if (auto* control = dynamic_cast<TWinControl*>(w))
            return control;
    }
    return nullptr;
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == this)
        return;
    if (!parent) {
        // Saved before setParent: without a parent, Visible() answers from visible_, while the
        // widget's own flag is changed by the move.
        visible_ = Visible();
        Widget()->setParent(nullptr);
        return;
    }
    // Has to be read before InsertControl moves the widget, for the same reason.
    const bool visible = Visible();
    parent->InsertControl(this);
    ParentChanged(visible);
}

void TControl::ParentChanged(bool wasVisible)
{
    // Under a parent not shown yet a widget that was not hidden shows with
    // it; showing it now would lay it out and polish it before its time.
    if (Widget()->isHidden() == wasVisible)
        Widget()->setVisible(wasVisible);
}

TForm* TControl::Form() const
{
    for (QWidget* w = const_cast<QWidget*>(Widget()); w; w = w->parentWidget()) {
        if (auto* form = dynamic_cast<TForm*>(w))
            return form;
    }
    return nullptr;
}

TApplication* TControl::Application() const
{
    return TApplication::Of(this);
}

bool TControl::Visible() const
{
    const QWidget* widget = Widget();
    // isHidden() is the widget's own flag, so a hidden parent does not count. A parentless widget
    // that was never shown is hidden to Qt, hence the stored flag.
    return widget->parentWidget() ? !widget->isHidden() : visible_;
}

void TControl::SetVisible(bool visible)
{
    // Stored even when the widget is left alone: a later SetParent reads it through Visible() and
    // applies it in ParentChanged.
    visible_ = visible;
    QWidget* widget = Widget();
    // A control without parent would become a window of its own.
    if (widget->parentWidget() || !visible)
        widget->setVisible(visible);
}

bool TControl::Showing() const
{
    return Widget()->isVisible();
}

bool TControl::Enabled() const
{
    // The attribute records an explicit setEnabled(false) on this widget; isEnabled() would also
    // be false under a disabled parent.
    return !Widget()->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool enabled)
{
    Widget()->setEnabled(enabled);
}

QString TControl::Hint() const
{
    return Widget()->toolTip();
}

void TControl::SetHint(const QString& hint)
{
    Widget()->setToolTip(hint);
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (cursor == crDefault)
        Widget()->unsetCursor();
    else
        Widget()->setCursor(QCursor(CursorShapeOf(cursor)));
}

TColor TControl::Color() const
{
    return color_ == clDefault ? DefaultColor() : color_;
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    QWidget* widget = Widget();
    QPalette palette = widget->palette();
    const QPalette::ColorRole role = ColorRole();
    // A default-constructed QPalette is the application's palette, so clDefault takes back the
    // standard colour for this role only.
    if (color == clDefault)
        palette.setColor(role, QPalette().color(role));
    else
        palette.setColor(role, ColorToQColor(color));
    widget->setPalette(palette);
    // Qt does not paint the Window role of a plain child widget unless it fills its background.
    // With clDefault the fill is off and the parent shows through.
    if (role == QPalette::Window)
        widget->setAutoFillBackground(color != clDefault);
}

TFont* TControl::Font()
{
    // Made on first use, so a control whose font is never asked for has no TFont.
    if (!font_)
        font_ = std::make_unique<TFont>(Widget());
    return font_.get();
}

int TControl::Left() const
{
    return Widget()->x();
}

int TControl::Top() const
{
    return Widget()->y();
}

int TControl::Width() const
{
    return Widget()->width();
}

int TControl::Height() const
{
    return Widget()->height();
}

void TControl::SetLeft(int left)
{
    Widget()->move(left, Top());
}

void TControl::SetTop(int top)
{
    Widget()->move(Left(), top);
}

void TControl::SetWidth(int width)
{
    Widget()->resize(width, Height());
}

void TControl::SetHeight(int height)
{
    Widget()->resize(Width(), height);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    Widget()->setGeometry(left, top, width, height);
}

void TControl::BringToFront()
{
    Widget()->raise();
}

void TControl::SendToBack()
{
    Widget()->lower();
}

void TControl::Repaint()
{
    Widget()->update();
}

TPopupMenu* TControl::PopupMenu() const
{
    // The QPointer turns null when the menu is freed, so a freed menu reads as none.
    return popupMenu_ ? dynamic_cast<TPopupMenu*>(popupMenu_.data()) : nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    popupMenu_ = menu ? menu->AsQObject() : nullptr;
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool TControl::DialogChar(QChar /*accelerator*/)
{
    return false;
}

void TControl::SetTranslatedText(const QString& property, const QString& text)
{
    // Names compare without regard to case, and a property other than these three is ignored.
    if (property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0
        || property.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
        SetControlText(text);
    else if (property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        SetHint(text);
}

QString TControl::TranslatedText(const QString& property) const
{
    if (property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0
        || property.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
        return GetControlText();
    if (property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        return Hint();
    return {};
}

bool TControl::WidgetEvent(QWidget* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (OnDblClick)
            Dispatch([this] { DblClick(); });
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Releasing the button outside the widget cancels the click. The event still goes on to
        // the widget.
        if (ClickOnMouseUp() && mouse->button() == Qt::LeftButton && Widget()->rect().contains(mouse->pos()))
            Dispatch([this] { Click(); });
        return false;
    }
    case QEvent::ContextMenu:
        if (TPopupMenu* menu = PopupMenu()) {
            const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
            Dispatch([menu, at, this] { menu->Popup(at.x(), at.y(), this); });
            // Swallowed so that the widget's own context menu, such as a line edit's, does not
            // open as well.
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TControl::Dispatch(const std::function<void()>& handler)
{
    // A window being freed takes its controls down without running their events.
    if (const TForm* form = Form(); form && form->IsDestroying())
        return false;
    return vcl::Dispatch(this, handler);
}

bool TControl::IsAccel(QChar accelerator, const QString& caption)
{
    // The first single "&" decides. In "Save && E&xit" the pair is skipped as a whole, then "&x"
    // is compared with the accelerator, so x and X match and E does not. An "&" at the very end
    // marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper() == accelerator.toUpper();
    }
    return false;
}

} // namespace vcl
