/*
 * Keeps at most one override cursor on Qt's application-wide stack, present while a cursor other
 * than crDefault is set.
 */
#include "vcl/Screen.h"

#include <QGuiApplication>

namespace vcl {

TScreen::~TScreen()
{
    SetCursor(crDefault);
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    if (!QGuiApplication::instance())
        return;
    if (cursor == crDefault) {
        if (overriding_)
            QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
    } else if (overriding_) {
        // Replaces the entry already pushed, so a single restore undoes any number of changes.
        QGuiApplication::changeOverrideCursor(QCursor(CursorShapeOf(cursor)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(CursorShapeOf(cursor)));
        overriding_ = true;
    }
}

} // namespace vcl
