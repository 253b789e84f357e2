#pragma once

#include "vcl/Graphics.h"

namespace vcl {

// The application's screen: the cursor shown over all its windows (Screen.Cursor).
class TScreen
{
public:
    TScreen() = default;
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    TCursor Cursor() const { return cursor_; }
    // crDefault gives every control its own cursor back.
    void SetCursor(TCursor cursor);

private:
    TCursor cursor_ = crDefault;
    bool overriding_ = false;
};

} // namespace vcl
