/*
 * Extends the text editor with a calendar popup and an optional input mask for dates. A picked day
 * is submitted as text, so it is parsed and validated on the same path as typing. Date reads the
 * pending text or the stored value, whichever is current.
 */
#include "vcl/CxDBDateEdit.h"

#include "rtl/SysUtils.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>

namespace vcl {

TcxDBDateEdit::TcxDBDateEdit(rtl::TComponent* owner)
    : TcxDBTextEdit(owner, std::make_unique<TcxDateEditProperties>())
{
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    QObject::connect(calendar, &QAction::triggered, this, [this] { Dispatch([this] { openCalendar(); }); });
}

rtl::TDateTime TcxDBDateEdit::Date() const
{
    rtl::Variant value = editValue_;
    // Pending input is raw text, so a half-typed date that does not parse yields 0.
    if (ModifiedAfterEnter() && value.Type() == rtl::VarType::String) {
        rtl::TDateTime date;
        return rtl::TryStrToDate(rtl::Trim(value.AsString()), date) ? date : rtl::TDateTime(0.0);
    }
    return value.IsNull() || value.IsEmpty() ? rtl::TDateTime(0.0) : value.AsDateTime();
}

QString TcxDBDateEdit::FocusedText() const
{
    if (ModifiedAfterEnter())
        return rtl::VarToStr(editValue_);
    return DisplayText();
}

void TcxDBDateEdit::ShowValue()
{
    const QString mask = Properties()->InputMask();
    // Setting a mask resets the text and cursor of the line edit, so it is done only when the mask
    // differs.
    if (inputMask() != mask)
        setInputMask(mask);
    // A mask with nothing typed reads back as its separators alone.
    if (!mask.isEmpty() && TcxDateEditProperties::IsBlank(text())
        && TcxDateEditProperties::IsBlank(HasFocus() && CanModify() ? FocusedText() : DisplayText())) {
        // Returning here skips the base class, so the read-only state has to be set separately.
        setReadOnly(EditProperties()->ReadOnly);
        return;
    }
    TcxDBTextEdit::ShowValue();
}

void TcxDBDateEdit::DoEnter()
{
    // The base class redraws the text, which can move the cursor, so the cursor is placed
    // afterwards.
    TcxDBTextEdit::DoEnter();
    // Reached by Enter or from code, typing starts at the day; a click
    // places the cursor itself afterwards.
    if (!inputMask().isEmpty())
        setCursorPosition(0);
}

void TcxDBDateEdit::ChooseDate(rtl::TDateTime date)
{
    UserChanged(rtl::DateToStr(date), false);
    loading_ = true;
    // UserChanged does not redraw for text input, and here nothing was typed, so the picked date
    // must be shown explicitly.
    ShowValue();
    loading_ = false;
    if (Properties()->OnCloseUp)
        Properties()->OnCloseUp(this);
}

void TcxDBDateEdit::openCalendar()
{
    if (!CanModify())
        return;
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    // Zero stands for no date and leaves the calendar on its default, the current day.
    if (double(Date()) != 0.0) {
        const rtl::TDecodedDate d = rtl::DecodeDate(Date());
        calendar->setSelectedDate(QDate(d.Year, d.Month, d.Day));
    }
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    // Capturing the local menu by reference works because exec blocks until it closes, and the
    // connection ends with the menu.
    QObject::connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& day) {
        menu.close();
        Dispatch([this, day] { ChooseDate(rtl::EncodeDate(day.year(), day.month(), day.day())); });
    });
    menu.exec(mapToGlobal(rect().bottomLeft()));
}

} // namespace vcl
