#pragma once

#include <functional>

namespace rtl {
class TComponent;
}

namespace vcl {

// Runs an event handler that the window system dispatched (a click, a key, a
// focus change, a timer...). An uncaught error goes to the application that owns
// `context` (its OnException, else its error box); EAbort is dropped silently;
// the screen cursor is put back as it was when the event began. The
// application's format settings are active while the handler runs. Returns
// false when the handler ended with an error (EAbort included).
//
// Code that calls a handler directly (Click(), setting Checked) does not go
// through here: its errors reach the caller, as in the VCL.
bool Dispatch(rtl::TComponent* context, const std::function<void()>& handler);

} // namespace vcl
