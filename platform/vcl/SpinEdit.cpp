/*
 * Adapts Qt's spin box to the edit interface, with limits that may be absent. Typed changes reach
 * Change through the textChanged signal. Value and limit changes made by code go through
 * ChangeByCode, which mutes that path and calls Change itself if the text came out different.
 */
#include "vcl/SpinEdit.h"

#include <QLineEdit>

#include <limits>

namespace vcl {

TSpinEdit::TSpinEdit(rtl::TComponent* owner)
    : QSpinBox(nullptr)
    , TCustomEdit(owner)
{
    InitControl();
    WatchWidget(lineEdit());
    // With both limits 0, this widens Qt's default range of 0 to 99 to the whole of int.
    ChangeByCode([this] {
        ApplyLimits();
        setValue(0);
    });
    QObject::connect(this, &QSpinBox::textChanged, this, [this] {
        if (!codeChange_)
            Dispatch([this] { Change(); });
    });
}

int TSpinEdit::CheckValue(int value) const
{
    // Until both limits are set, a maximum below the minimum limits nothing.
    if (minValue_ >= maxValue_)
        return value;
    return qBound(minValue_, value, maxValue_);
}

void TSpinEdit::ApplyLimits()
{
    if (minValue_ >= maxValue_)
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        setRange(minValue_, maxValue_);
}

void TSpinEdit::ChangeByCode(const std::function<void()>& change)
{
    // Lowering the maximum to 10 while 25 is shown turns the text into "10", and Change runs once,
    // after the new state is complete.
    const QString before = text();
    codeChange_ = true;
    try {
        change();
    } catch (...) {
        // Left set, the flag would silence the user's later edits.
        codeChange_ = false;
        throw;
    }
    codeChange_ = false;
    if (text() != before)
        Change();
}

void TSpinEdit::SetMinValue(int value)
{
    minValue_ = value;
    ChangeByCode([this] { ApplyLimits(); });
}

void TSpinEdit::SetMaxValue(int value)
{
    maxValue_ = value;
    ChangeByCode([this] { ApplyLimits(); });
}

int TSpinEdit::Value() const
{
    bool ok = false;
    // Reads the text itself, so a half-typed "-" gives MinValue.
    const int value = locale().toInt(cleanText(), &ok);
    return ok ? value : minValue_;
}

void TSpinEdit::SetValue(int value)
{
    ChangeByCode([&] { setValue(CheckValue(value)); });
}

void TSpinEdit::SetControlText(const QString& text)
{
    bool ok = false;
    const int value = locale().toInt(text.trimmed(), &ok);
    SetValue(ok ? value : minValue_);
}

int TSpinEdit::MaxLength() const
{
    // 32767 is the line edit's default, reported as 0 for no limit; SetMaxLength maps it back.
    return lineEdit()->maxLength() == 32767 ? 0 : lineEdit()->maxLength();
}

void TSpinEdit::SetMaxLength(int length)
{
    lineEdit()->setMaxLength(length <= 0 ? 32767 : length);
}

int TSpinEdit::SelStart() const
{
    const QLineEdit* edit = lineEdit();
    // Without a selection selectionStart() is -1, so the cursor position serves instead.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TSpinEdit::SetSelStart(int start)
{
    lineEdit()->setCursorPosition(start);
}

int TSpinEdit::SelLength() const
{
    return int(lineEdit()->selectedText().size());
}

void TSpinEdit::SetSelLength(int length)
{
    const int start = SelStart();
    if (length <= 0)
        lineEdit()->setCursorPosition(start);
    else
        lineEdit()->setSelection(start, length);
}

QString TSpinEdit::SelText() const
{
    return lineEdit()->selectedText();
}

bool TSpinEdit::Modified() const
{
    return lineEdit()->isModified();
}

void TSpinEdit::SetModified(bool modified)
{
    lineEdit()->setModified(modified);
}

} // namespace vcl
