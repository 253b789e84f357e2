#pragma once

#include "vcl/Graphics.h"
#include "vcl/Types.h"

#include "lang/Translatable.h"
#include "rtl/Component.h"

#include <QPalette>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QEvent;
class QObject;
class QWidget;

namespace vcl {

class TApplication;
class TFont;
class TForm;
class TPopupMenu;
class TWinControl;

// The VCL's TControl as a mix-in beside a Qt widget. A control IS its widget:
//     class TEdit : public QLineEdit, public TCustomEdit   (TCustomEdit -> TWinControl -> TControl)
// so dynamic_cast follows the VCL classes while Qt sees an ordinary widget.
//  - The constructor takes the owner, which frees the control at its end; the
//    parent (the window tree, SetParent or a Qt layout) is set afterwards. The
//    Qt parent frees it too when it goes first; either way is safe.
//  - Visible, Enabled, Hint, Cursor, Color and Font work on the widget; Caption
//    and Text are one property, as in the VCL.
//  - Handlers are std::function members, readable and assignable at run time.
//    Events that come from Qt (a click, a key, a focus change) run through
//    vcl::Dispatch; methods called from code (Click(), SetChecked...) call the
//    handler directly, so its errors reach the caller.
// An implementation base (the class that joins the Qt widget and the mix-in)
// implements Widget() and calls InitControl() at the end of its constructor.
class TControl : public rtl::TComponent, public lang::ITranslatable
{
public:
    explicit TControl(rtl::TComponent* owner);
    ~TControl() override;

    virtual QWidget* Widget() = 0;
    const QWidget* Widget() const { return const_cast<TControl*>(this)->Widget(); }
    QObject* AsQObject() final;

    // The nearest window control among the widget's Qt parents; nullptr for a window.
    TWinControl* Parent() const;
    // Puts the control into `parent` (its client area, and its layout when it has one).
    void SetParent(TWinControl* parent);
    // The window the control is on (GetParentForm); a window is its own.
    TForm* Form() const;
    TApplication* Application() const;

    // The control's own flag, as the VCL: a control inside a hidden panel stays Visible.
    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Shown on screen: it and all its parents are visible.
    bool Showing() const;
    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    QString Caption() const { return GetControlText(); }
    void SetCaption(const QString& caption) { SetControlText(caption); }
    QString Text() const { return GetControlText(); }
    void SetText(const QString& text) { SetControlText(text); }

    QString Hint() const;
    void SetHint(const QString& hint);
    bool ShowHint = true;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TColor Color() const;
    void SetColor(TColor color);
    TFont* Font();

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    void BringToFront();
    void SendToBack();
    void Repaint();

    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);

    // Runs OnClick, also on a disabled control (the VCL's Click from code).
    virtual void Click();
    virtual void DblClick();
    // An "&" accelerator typed with Alt: act on it (click, focus) and return true.
    virtual bool DialogChar(QChar accelerator);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // lang::ITranslatable: "Caption" and "Hint".
    void SetTranslatedText(const QString& property, const QString& text) override;
    QString TranslatedText(const QString& property) const override;

protected:
    // Call at the end of the implementation base's constructor.
    void InitControl();
    // Caption/Text storage; controls with a text of their own override both.
    virtual QString GetControlText() const { return text_; }
    virtual void SetControlText(const QString& text) { text_ = text; }
    // Which palette role Color paints, and the colour a control starts with.
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }
    virtual TColor DefaultColor() const { return clBtnFace; }
    // After SetParent: Qt hides a widget that changes parent, so it is shown again.
    virtual void ParentChanged(bool wasVisible);
    // Controls without a click signal of their own (labels, panels, images) click on mouse-up.
    virtual bool ClickOnMouseUp() const { return false; }
    // Events of the widget (and of the inner widgets given to WatchWidget) before
    // the widget sees them; true swallows the event.
    virtual bool WidgetEvent(QWidget* watched, QEvent* event);
    void WatchWidget(QWidget* inner);
    // Runs a handler for an event that came from Qt (see vcl::Dispatch).
    bool Dispatch(const std::function<void()>& handler);
    // Whether `caption` holds "&" + accelerator (an "&&" is a plain ampersand).
    static bool IsAccel(QChar accelerator, const QString& caption);

private:
    friend class ControlEventFilter;

    QObject* filter_ = nullptr;
    std::unique_ptr<TFont> font_;
    QString text_;
    TColor color_ = clDefault;
    TCursor cursor_ = crDefault;
    bool visible_ = true;
    QPointer<QObject> popupMenu_;
};

} // namespace vcl
