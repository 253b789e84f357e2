#include "vcl/DBDateEdit.h"

#include "vcl/Keys.h"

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
    : TCustomMaskEdit(owner)
    , calendar_(addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition))
{
    SetEditMask(kDateMask);
    link_.OnDataChange = [this] { dataChange(); };
    link_.OnEditingChange = [this] { editingChange(); };
    link_.OnActiveChange = [this] { editingChange(); };
    link_.OnUpdateData = [this] { updateData(); };
    QObject::connect(calendar_, &QAction::triggered, this, [this] { Dispatch([this] { openCalendar(); }); });
    setReadOnly(true);
}

TDBDateEdit::~TDBDateEdit()
{
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
}

void TDBDateEdit::SetDataSource(data::TDataSource* source)
{
    link_.SetDataSource(source);
    editingChange();
    dataChange();
}

void TDBDateEdit::SetDataField(const QString& name)
{
    link_.SetFieldName(name);
    editingChange();
    dataChange();
}

void TDBDateEdit::SetReadOnly(bool readOnly)
{
    link_.SetReadOnly(readOnly);
    editingChange();
}

bool TDBDateEdit::IsEmptyDate() const
{
    return !HasDigits(Text());
}

rtl::TDateTime TDBDateEdit::Date() const
{
    rtl::TDateTime date;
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
    QObject::connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& day) {
        menu.close();
        Dispatch([this, day] { ChooseDate(rtl::EncodeDate(day.year(), day.month(), day.day())); });
    });
    menu.exec(mapToGlobal(rect().bottomLeft()));
}

void TDBDateEdit::dataChange()
{
    loading_ = true;
    data::TField* field = link_.Field();
    const QString shown = field && !field->IsNull()
        ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), field->AsDateTime())
        : QString();
    if (HasDigits(shown) != HasDigits(Text()) || (HasDigits(shown) && Text() != shown))
        SetText(shown);
    loading_ = false;
}

void TDBDateEdit::editingChange()
{
    setReadOnly(!link_.Editing());
}

void TDBDateEdit::updateData()
{
    data::TField* field = link_.Field();
    if (!field)
        return;
    if (IsEmptyDate())
        field->Clear();
    else
        field->SetAsDateTime(rtl::StrToDate(Text()));
}

void TDBDateEdit::Change()
{
    if (!loading_)
        link_.Modified();
    TCustomMaskEdit::Change();
}

void TDBDateEdit::KeyDown(int& key, TShiftState shift)
{
    TCustomMaskEdit::KeyDown(key, shift);
    if (key == VK_DELETE || (key == VK_INSERT && (shift & ssShift)))
        link_.Edit();
}

void TDBDateEdit::KeyPress(QChar& key)
{
    TCustomMaskEdit::KeyPress(key);
    if (key.isNull())
        return;
    const char16_t c = key.unicode();
    if (c == 8 || c == 0x16 || c == 0x18 || c >= 32) {
        if (!link_.Edit())
            key = QChar();
    } else if (c == 27) {
        link_.Reset();
        SelectAll();
        key = QChar();
    }
}

void TDBDateEdit::CommitPendingEdit()
{
    try {
        link_.UpdateRecord();
    } catch (...) {
        SelectAll();
        throw;
    }
    TCustomMaskEdit::CommitPendingEdit();
}

} // namespace vcl
