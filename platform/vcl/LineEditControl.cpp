/*
 * Maps the VCL's edit properties onto a QLineEdit and keeps the character case in force. Text
 * reaches the edit by two paths: typed keys pass through KeyPress, and text set by the program
 * passes through SetControlText. Each path reports through Change in its own way, since Qt's
 * textEdited signal is silent for setText.
 */
#include "vcl/LineEditControl.h"

namespace vcl {

TLineEditControl::TLineEditControl(rtl::TComponent* owner)
    : QLineEdit(nullptr)
    , TCustomEdit(owner)
{
    InitControl();
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { Dispatch([this] { Change(); }); });
}

int TLineEditControl::MaxLength() const
{
    // 32767 is Qt's own default limit and stands here for the VCL's 0, no limit; a limit set to
    // exactly 32767 therefore reads back as 0.
    return maxLength() == 32767 ? 0 : maxLength();
}

void TLineEditControl::SetMaxLength(int length)
{
    setMaxLength(length <= 0 ? 32767 : length);
}

int TLineEditControl::SelStart() const
{
    // With a selection the cursor may stand at its end, so the start is asked for separately.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TLineEditControl::SetSelStart(int start)
{
    // Moving the cursor drops the selection, so SelStart has to be set before SelLength: 2 and
    // then 3 selects the characters at 2, 3 and 4.
    setCursorPosition(start);
}

int TLineEditControl::SelLength() const
{
    return int(selectedText().size());
}

void TLineEditControl::SetSelLength(int length)
{
    const int start = SelStart();
    if (length <= 0)
        setCursorPosition(start);
    else
        setSelection(start, length);
}

void TLineEditControl::SetCharCase(TEditCharCase charCase)
{
    charCase_ = charCase;
    // Puts the present text through the new case; Change runs only if that alters it.
    SetControlText(text());
}

void TLineEditControl::SetPasswordChar(QChar c)
{
    passwordChar_ = c;
    // Only whether c is null decides the echo mode; c itself is just kept for PasswordChar.
    setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TLineEditControl::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void TLineEditControl::KeyPress(QChar& key)
{
    TCustomEdit::KeyPress(key);
    // OnKeyPress may have swallowed the key by making it null; there is nothing left to convert
    // then.
    if (key.isNull())
        return;
    if (charCase_ == ecUpperCase)
        key = key.toUpper();
    else if (charCase_ == ecLowerCase)
        key = key.toLower();
}

QString TLineEditControl::ApplyCharCase(const QString& text) const
{
    switch (charCase_) {
    case ecUpperCase:
        return text.toUpper();
    case ecLowerCase:
        return text.toLower();
    case ecNormal:
        break;
    }
    return text;
}

void TLineEditControl::SetControlText(const QString& text)
{
    const QString value = ApplyCharCase(text);
    // Compared after the case conversion: setting "abc" over "ABC" in upper case does nothing, so
    // the cursor, the modified flag and Change are left alone.
    if (value == QLineEdit::text())
        return;
    setText(value);
    Change();
}

} // namespace vcl
