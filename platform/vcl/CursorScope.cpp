/*
 * Reads the screen's cursor before replacing it, so nested scopes restore in reverse order.
 */
#include "vcl/CursorScope.h"

#include "vcl/Screen.h"

namespace vcl {

TCursorScope::TCursorScope(TScreen& screen, TCursor cursor)
    : screen_(screen)
    , previous_(screen.Cursor())
{
    screen_.SetCursor(cursor);
}

TCursorScope::~TCursorScope()
{
    screen_.SetCursor(previous_);
}

} // namespace vcl
