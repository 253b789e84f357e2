/*
 * Edits a date as masked text, with a calendar as a second way in. ShowField formats the field
 * into the mask and WriteField parses it back, while a day picked in the calendar goes through
 * ChooseDate, which asks for edit mode first. Emptiness is judged by digits throughout, because a
 * blank mask still holds its separators.
 */
#include "vcl/DBDateEdit.h"

#include "data/Field.h"
#include "rtl/SysUtils.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>

namespace vcl {

namespace {

const QString kDateMask = QStringLiteral("!99/99/9999;1;_");

bool HasDigits(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

TDBDateEdit::TDBDateEdit(rtl::TComponent* owner)
    : TFieldMaskEdit(owner)
    , calendar_(addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition))
{
    SetEditMask(kDateMask);
    QObject::connect(calendar_, &QAction::triggered, this, [this] { Dispatch([this] { openCalendar(); }); });
}

TDBDateEdit::~TDBDateEdit() = default;

bool TDBDateEdit::IsEmptyDate() const
{
    return !HasDigits(Text());
}

rtl::TDateTime TDBDateEdit::Date() const
{
    rtl::TDateTime date;
    // Unparsable text gives 0 just as an empty edit does, so a caller that must tell them apart
    // asks IsEmptyDate too. WriteField uses StrToDate instead, which raises on such text.
    if (IsEmptyDate() || !rtl::TryStrToDate(Text(), date))
        return 0.0;
    return date;
}

void TDBDateEdit::SetDate(rtl::TDateTime date)
{
    SetText(double(date) == 0.0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), date));
}

void TDBDateEdit::ChooseDate(rtl::TDateTime date)
{
    // Edit mode comes first: entering it may show the field again, which would overwrite a date
    // already set.
    if (!link_.Edit())
        return;
    SetDate(date);
}

void TDBDateEdit::openCalendar()
{
    if (!link_.CanModify())
        return;
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    if (!IsEmptyDate())
        calendar->setSelectedDate(
            QDate(rtl::DecodeDate(Date()).Year, rtl::DecodeDate(Date()).Month, rtl::DecodeDate(Date()).Day));
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    // The menu lives on the stack and exec blocks until it closes, so the lambda can hold it by
    // reference. It closes before the date is applied, so an error raised there does not appear
    // under an open popup.
    QObject::connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& day) {
        menu.close();
        Dispatch([this, day] { ChooseDate(rtl::EncodeDate(day.year(), day.month(), day.day())); });
    });
    menu.exec(mapToGlobal(rect().bottomLeft()));
}

void TDBDateEdit::ShowField()
{
    data::TField* field = link_.Field();
    const QString shown = field && !field->IsNull()
        ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), field->AsDateTime())
        : QString();
    // A blank mask and an empty string differ as text but both mean no date, so they are left
    // alone. Text is set when one side has digits and the other has none, or when two dates
    // differ.
    if (HasDigits(shown) != HasDigits(Text()) || (HasDigits(shown) && Text() != shown))
        SetText(shown);
}

void TDBDateEdit::WriteField()
{
    data::TField* field = link_.Field();
    if (!field)
        return;
    if (IsEmptyDate())
        field->Clear();
    else
        field->SetAsDateTime(rtl::StrToDate(Text()));
}

} // namespace vcl
