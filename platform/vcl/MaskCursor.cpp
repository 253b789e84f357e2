/*
 * Places the cursor or the selection of a line edit with an input mask, once for entering it and
 * once after a click.
 */
#include "vcl/MaskCursor.h"

#include <QLineEdit>

namespace vcl {

namespace {

// The blank character of a Qt input mask ("99:99;_").
QChar BlankOf(const QLineEdit& edit)
{
    const QString mask = edit.inputMask();
    const qsizetype separator = mask.lastIndexOf(u';');
    // In "99:99;_" the separator is at 5 and the blank at 6. Without a separator, or with nothing
    // behind it, Qt's default blank, a space, applies.
    return separator >= 0 && separator + 1 < mask.size() ? mask.at(separator + 1) : QChar(u' ');
}

} // namespace

void MaskCursorOnEnter(QLineEdit& edit)
{
    if (edit.inputMask().isEmpty())
        return;
    // The negative length selects backwards, from the end to 0, which leaves the cursor at the
    // first position.
    edit.setSelection(edit.displayText().size(), -edit.displayText().size());
}

void MaskCursorAfterClick(QLineEdit& edit)
{
    if (edit.inputMask().isEmpty() || edit.hasSelectedText())
        return;
    // With "12:__" the first blank is at 3: a click at 5 moves back to 3, one at 1 stays. A full
    // edit has no blank and is left as clicked.
    const qsizetype blank = edit.displayText().indexOf(BlankOf(edit));
    if (blank >= 0 && edit.cursorPosition() > blank)
        edit.setCursorPosition(int(blank));
}

} // namespace vcl
