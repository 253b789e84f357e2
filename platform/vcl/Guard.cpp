/*
 * Wraps a handler call so that no exception leaves it, taking the format settings and cursor from
 * the context's application, or logging errors when there is none.
 */
#include "vcl/Guard.h"

#include "vcl/Application.h"
#include "vcl/Screen.h"

#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <QDebug>

#include <memory>

namespace vcl {

bool Dispatch(rtl::TComponent* context, const std::function<void()>& handler)
{
    TApplication* app = TApplication::Of(context);
    // Held by pointer so that the settings outlive the if block and stay active until the error
    // has been handled too.
    std::unique_ptr<rtl::ScopedFormatSettings> settings;
    TCursor cursor = crDefault;
    if (app) {
        settings = std::make_unique<rtl::ScopedFormatSettings>(app->FormatSettings());
        cursor = app->Screen()->Cursor();
    }
    try {
        // A handler that returns normally keeps the cursor it set; only the error paths put the
        // old one back.
        handler();
        return true;
    } catch (const rtl::EAbort&) {
        if (app)
            app->Screen()->SetCursor(cursor);
    } catch (...) {
        if (app) {
            app->Screen()->SetCursor(cursor);
            app->HandleException(context, std::current_exception());
        } else {
            // Nobody to report to; never let the error unwind through Qt.
            try {
                throw;
            } catch (const std::exception& e) {
                qWarning("Unhandled error in an event without application: %s", e.what());
            } catch (...) {
                qWarning("Unhandled error in an event without application");
            }
        }
    }
    return false;
}

} // namespace vcl
