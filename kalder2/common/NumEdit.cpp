/*
 * Edits a number whose only store is the text itself: Value() reads the text again at each call
 * and SetValue() writes it in fixed notation. KeyPress filters and rewrites what is typed, DoEnter
 * tidies the text, DoExit checks the range and paintEvent draws a version with separators while
 * the focus is elsewhere. The decimal separator is asked of the active format settings each time,
 * so text and settings have to agree.
 */
#include "common/NumEdit.h"

#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

#include <QFocusEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kalder2 {

namespace {

// Control keys arrive as the letter's place in the alphabet: Ctrl+C is 3, Ctrl+V is 22 and Ctrl+X
// is 24.
constexpr QChar kBackspace = QChar(8);
constexpr QChar kCopy = QChar(3);
constexpr QChar kPaste = QChar(22);
constexpr QChar kCut = QChar(24);
constexpr QChar kTab = QChar(9);

QChar DecimalSeparator()
{
    return rtl::ActiveFormatSettings().DecimalSeparator;
}

} // namespace

TNumEdit::TNumEdit(rtl::TComponent* owner)
    : vcl::TLineEditControl(owner)
{
    SetAlignment(vcl::taRightJustify);
    setText(FixedText(0));
}

void TNumEdit::SetDecimals(std::uint8_t decimals)
{
    // Read before the decimals change and written back after. Going from 2 decimals to 0 loses the
    // fraction for good, as no other copy of the number exists.
    const double value = Value();
    decimals_ = decimals;
    SetValue(value);
}

void TNumEdit::SetShowSeparator(bool show)
{
    showSeparator_ = show;
    update();
}

double TNumEdit::Value() const
{
    const QString text = Text();
    // A text equal to the component's name is no number: without this test a control named "Edit1"
    // would read as 1.
    if (text == Name())
        return 0;
    return ValueOf(text, DecimalSeparator());
}

// With a comma as separator "-1.234,56" becomes "01234.56" and gives -1234.56. A second separator
// is dropped but its digits stay, so "1,2,3" gives 1.23.
double TNumEdit::ValueOf(const QString& text, QChar separator)
{
    // The leading zero makes an empty text read as 0.
    QString kept = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            kept += c;
        } else if (c == separator && !separatorSeen) {
            kept += u'.';
            separatorSeen = true;
        }
    }
    double value = QLocale::c().toDouble(kept);
    // The test for 0 keeps "-0" from becoming a negative zero.
    if (value != 0 && text.startsWith(u'-'))
        value = -value;
    return value;
}

void TNumEdit::SetValue(double value)
{
    SetText(FixedText(value));
    // With everything selected, the next key replaces the new value.
    if (Focused())
        SelectAll();
    update();
}

QString TNumEdit::FixedText(double value) const
{
    return rtl::FloatToStrF(value, rtl::ffFixed, 18, decimals_);
}

QString TNumEdit::DisplayText() const
{
    return rtl::FloatToStrF(Value(), showSeparator_ ? rtl::ffNumber : rtl::ffFixed, 18, decimals_);
}

// Both limits are inclusive. Only the pair 0 and 0 switches the check off, so a range from -5 to 0
// still works.
bool TNumEdit::InRange(double value) const
{
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    return value >= minValue_ && value <= maxValue_;
}

void TNumEdit::Refuse(QChar& key)
{
    if (vcl::TApplication* application = Application())
        application->Beep();
    key = QChar();
}

// A key set to null is used up; a key left in place goes on to the control, which inserts it after
// the changes made to the text here.
void TNumEdit::KeyPress(QChar& key)
{
    vcl::TLineEditControl::KeyPress(key);
    // Tab moves the focus; it never reaches the text.
    if (key.isNull() || key == kTab)
        return;
    const QChar separator = DecimalSeparator();
    // Either character gives the active separator, whichever the keyboard sends.
    if (key == u',' || key == u'.')
        key = separator;

    QString text = Text();
    int selStart = SelStart();
    int selLength = SelLength();
    // An empty text counts as wholly selected too (0 equals 0), so a minus sign or a separator can
    // start a number.
    const bool wholeSelected = selLength == int(text.size());
    const bool allowed = (key >= u'0' && key <= u'9') || key == u'-' || key == separator || key == kBackspace
        || key == kCopy || key == kPaste || key == kCut;
    // Nothing can be typed in front of the minus sign.
    const bool beforeSign = Value() < 0 && selStart == 0 && selLength == 0 && key != u'-';
    if (!allowed || beforeSign || (key == separator && decimals_ == 0)) {
        Refuse(key);
        return;
    }

    if (key == u'-' && !wholeSelected) {
        // The sign toggles; the caret keeps its place among the digits.
        const double value = Value();
        if (value > 0) {
            SetText(u'-' + text);
            SetSelStart(selStart + 1);
        } else if (value < 0) {
            SetText(text.mid(1));
            SetSelStart(std::max(selStart - 1, 0));
        }
        key = QChar();
        return;
    }

    if (key == separator && !wholeSelected) {
        const int existing = int(text.indexOf(separator));
        if (existing >= 0) {
            SetSelStart(existing + 1);
            key = QChar();
            return;
        }
        // At most Decimals digits may follow the new separator.
        SetText(text.left(selStart + decimals_));
        text = Text();
        SetSelStart(std::min(selStart, int(text.size())));
        if (selLength > 0)
            SetSelLength(std::min(selLength, int(text.size()) - selStart));
        selLength = SelLength();
    }

    // The decimal part is full: a key typed among the decimals takes the
    // place of the last one; at the end only Backspace still works.
    text = Text();
    selStart = SelStart();
    selLength = SelLength();
    const int position = int(text.indexOf(separator));
    if (position >= 0 && selStart > position && selLength == 0
        && int(text.size()) - position - 1 >= decimals_) {
        // Typing 5 right after the comma of "1,23" first shortens the text to "1,2" and so ends as
        // "1,52".
        if (selStart < int(text.size())) {
            SetText(text.left(text.size() - 1));
            SetSelStart(selStart);
        } else if (key != kBackspace) {
            Refuse(key);
        }
    }
}

void TNumEdit::DoEnter()
{
    // Whatever was typed that does not parse is dropped.
    SetText(FixedText(Value()));
    SelectAll();
    vcl::TLineEditControl::DoEnter();
}

void TNumEdit::DoExit()
{
    if (InRange(Value())) {
        // Repaints, because the separators appear once the focus is gone.
        update();
        vcl::TLineEditControl::DoExit();
        return;
    }
    if (OnOutOfRange)
        OnOutOfRange(this);
    else if (vcl::TApplication* application = Application())
        application->Beep();
    SelectAll();
    // The focus stays, so the exit event does not run.
    if (CanFocus())
        SetFocus();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Set only when the mouse brought the focus. Press and release both select everything again,
    // as the base's mouse handling may move the caret.
    clickEntry_ = event->reason() == Qt::MouseFocusReason;
    vcl::TLineEditControl::focusInEvent(event);
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    vcl::TLineEditControl::mousePressEvent(event);
    if (clickEntry_)
        SelectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    vcl::TLineEditControl::mouseReleaseEvent(event);
    // The click that brought the focus selects everything.
    if (clickEntry_)
        SelectAll();
    clickEntry_ = false;
}

// Only the painting changes: the text stays "1234,50" while "1.234,50" is shown, so Value() never
// meets the thousands separators added here.
void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (Focused() || hasFocus()) {
        vcl::TLineEditControl::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    const QMargins margins = textMargins();
    area = area.marginsRemoved(margins);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (Alignment() == vcl::taRightJustify) {
        horizontal = Qt::AlignRight;
        area.setRight(area.right() - 1);
    } else if (Alignment() == vcl::taCenter) {
        horizontal = Qt::AlignHCenter;
    }
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), DisplayText());
}

} // namespace kalder2
