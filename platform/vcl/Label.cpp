#include "vcl/Label.h"

#include "vcl/WinControl.h"

namespace vcl {

TLabel::TLabel(rtl::TComponent* owner)
    : QLabel(nullptr)
    , TControl(owner)
{
    InitControl();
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
        if (caption_.at(i) == u'&' && i + 1 < caption_.size())
            ++i;
        shown += caption_.at(i);
    }
    setText(shown);
}

TWinControl* TLabel::FocusControl() const
{
    return focusControl_ ? dynamic_cast<TWinControl*>(focusControl_.data()) : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control)
{
    focusControl_ = control ? control->Widget() : nullptr;
    setBuddy(focusControl_);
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
    setAlignment(horizontal | Qt::AlignVCenter);
}

bool TLabel::DialogChar(QChar accelerator)
{
    TWinControl* target = FocusControl();
    if (!target || !IsAccel(accelerator, caption_) || !target->CanFocus())
        return false;
    target->SetFocus();
    return true;
}

} // namespace vcl
