#pragma once

#include "vcl/Graphics.h"

namespace vcl {

class TScreen;

// Sets the screen cursor for a scope and puts the former one back, also on error.
class TCursorScope
{
public:
    TCursorScope(TScreen& screen, TCursor cursor);
    ~TCursorScope();
    TCursorScope(const TCursorScope&) = delete;
    TCursorScope& operator=(const TCursorScope&) = delete;

private:
    TScreen& screen_;
    TCursor previous_;
};

} // namespace vcl
