/*
 * Forwards text both ways to the application's driver, asking for the driver at each call instead
 * of keeping it.
 */
#include "vcl/Clipboard.h"

#include "vcl/Application.h"
#include "vcl/UiDriver.h"

namespace vcl {

TClipboard::TClipboard(TApplication& application)
    : application_(application)
{ }

QString TClipboard::AsText() const
{
    return application_.Driver().ClipboardText();
}

void TClipboard::SetAsText(const QString& text)
{
    application_.Driver().SetClipboardText(text);
}

} // namespace vcl
