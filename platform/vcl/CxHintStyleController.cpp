/*
 * Shows a tooltip at a given point and remembers its text, position and whether it is shown.
 * Hiding clears only the shown flag.
 */
#include "vcl/CxHintStyleController.h"

#include <QToolTip>

namespace vcl {

TcxHintStyleController::TcxHintStyleController(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    // Freed with its owner's components, while the whole window exists.
    RegisterWithOwner();
}

void TcxHintStyleController::ShowHint(int x, int y, const QString& caption, const QString& hint)
{
    text_ = caption.isEmpty() ? hint : caption + QLatin1Char('\n') + hint;
    pos_ = QPoint(x, y);
    shown_ = true;
    QToolTip::showText(pos_, text_);
}

void TcxHintStyleController::HideHint()
{
    // QToolTip is shared by the whole application, so a tip shown by other code is left alone.
    if (!shown_)
        return;
    shown_ = false;
    QToolTip::hideText();
}

} // namespace vcl
