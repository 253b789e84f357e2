/*
 * Shows a caption on a QLabel and uses its ampersand mark to move the focus to another control.
 * Two texts are in play: caption_ keeps the ampersands as they were set, while the QLabel text is
 * what ShowCaption derives from it, depending on whether there is a focus control. Both size hints
 * go through LabelHints, which looks the pair up by a key of the label's text, font, style and
 * layout settings, so labels with equal keys share one measurement. A setting that changes a
 * label's size must be part of that key, or a stale size comes back.
 */
#include "vcl/Label.h"

#include "vcl/TextWidth.h"
#include "vcl/WinControl.h"

#include <QHash>
#include <QMargins>
#include <QStyle>

namespace vcl {

TLabel::TLabel(rtl::TComponent* owner)
    : QLabel(nullptr)
    , TControl(owner)
{
    InitControl();
    // Without this Qt guesses the format, and a caption that looks like markup would be drawn as
    // rich text.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetControlText(const QString& text)
{
    caption_ = text;
    ShowCaption();
}

void TLabel::ShowCaption()
{
    // Qt draws the mnemonic only for a label with a buddy; without one the
    // ampersands are taken out here, as the VCL shows them.
    if (focusControl_) {
        setText(caption_);
        return;
    }
    QString shown;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        // An ampersand is dropped and the character after it is copied unseen by this test, so a
        // doubled one leaves one: "Save && &Exit" becomes "Save & Exit". One at the very end has
        // nothing to mark and stays.
        if (caption_.at(i) == u'&' && i + 1 < caption_.size())
            ++i;
        shown += caption_.at(i);
    }
    setText(shown);
}

namespace {

// Everything a plain-text label's sizes are made of.
struct THintsKey
{
    QString Text;
    QString Font; // FontKey(): a QFont may hold a plug-in's literal family name
    int Format;
    int Dpi;
    // Compared by address: two style objects of the same kind count as different.
    const QStyle* Style;
    int Alignment;
    bool WordWrap;
    int Indent;
    int Margin;
    int Frame;
    // With a buddy an ampersand in the text is a mnemonic mark and takes no width, without one it
    // is drawn, so equal texts can differ in size.
    bool Buddy;
    QMargins Contents;
    QSize Minimum;
    int MaximumWidth;

    bool operator==(const THintsKey& o) const
    {
        return Text == o.Text && Font == o.Font && Format == o.Format && Dpi == o.Dpi && Style == o.Style
            && Alignment == o.Alignment && WordWrap == o.WordWrap && Indent == o.Indent && Margin == o.Margin
            && Frame == o.Frame && Buddy == o.Buddy && Contents == o.Contents && Minimum == o.Minimum
            && MaximumWidth == o.MaximumWidth;
    }
};

// Hashes only some of the fields, which is enough: equal keys still hash alike, and operator==
// tells apart those that differ in the rest.
size_t qHash(const THintsKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.Text, k.Font, k.Dpi, k.Alignment, k.Minimum.width(), k.MaximumWidth);
}

} // namespace

std::pair<QSize, QSize> LabelHints(const QLabel& label)
{
    // The key holds nothing of a picture or a movie, so such labels are measured directly and not
    // kept.
    if (!label.pixmap().isNull() || label.movie())
        return {label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()};
    static QHash<THintsKey, std::pair<QSize, QSize>> kept;
    const THintsKey key{label.text(), FontKey(label.font()), int(label.textFormat()), label.logicalDpiX(),
        label.style(), int(label.alignment()), label.wordWrap(), label.indent(), label.margin(),
        label.frameWidth(), label.buddy() != nullptr, label.contentsMargins(), label.minimumSize(),
        label.maximumWidth()};
    return Kept(
        kept, key,
        [&] {
            // The QLabel:: prefix is needed: a plain virtual call on a TLabel would come back into
            // LabelHints without end.
            return std::pair{label.QLabel::sizeHint(), label.QLabel::minimumSizeHint()};
        },
        WithOwnedText<THintsKey>);
}

QSize TLabel::sizeHint() const
{
    return LabelHints(*this).first;
}

QSize TLabel::minimumSizeHint() const
{
    return LabelHints(*this).second;
}

TWinControl* TLabel::FocusControl() const
{
    // The pointer turns null when the target widget is destroyed. The cast goes sideways, from the
    // QWidget base to the TWinControl base of the same object.
    return focusControl_ ? dynamic_cast<TWinControl*>(focusControl_.data()) : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control)
{
    focusControl_ = control ? control->Widget() : nullptr;
    setBuddy(focusControl_);
    // Last, because ShowCaption looks at focusControl_ to choose between the marked caption and
    // the stripped one.
    ShowCaption();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    // Qt replaces both directions at once, so the vertical centring has to be given again with
    // each change.
    setAlignment(horizontal | Qt::AlignVCenter);
}

bool TLabel::DialogChar(QChar accelerator)
{
    // True means the focus was moved; without a target, a matching mark or a target that can take
    // the focus, the answer is false and nothing changes.
    TWinControl* target = FocusControl();
    if (!target || !IsAccel(accelerator, caption_) || !target->CanFocus())
        return false;
    target->SetFocus();
    return true;
}

} // namespace vcl
