/*
 * Runs a file dialog through the application's UI driver: the public fields are copied into a
 * request, and an accepted result is copied back into them. A cancelled dialog leaves the fields
 * as they were, so the component can be executed again and starts from its last accepted values.
 */
#include "vcl/OpenDialog.h"

#include "vcl/Application.h"
#include "vcl/FileFilter.h"
#include "vcl/VclExceptions.h"

namespace vcl {

TOpenDialog::TOpenDialog(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

bool TOpenDialog::Execute()
{
    TApplication* app = TApplication::Of(this);
    // The driver is reached through the application, so a dialog outside one cannot run and
    // throws.
    if (!app)
        throw EInvalidOperation(QStringLiteral("O diálogo \"%1\" não pertence a uma aplicação").arg(Name()));
    FileDialogRequest request;
    request.Mode = Mode();
    request.Title = Title;
    request.InitialDir = InitialDir;
    request.FileName = FileName;
    request.Filter = Filter;
    request.FilterIndex = FilterIndex;
    request.DefaultExt = DefaultExt;
    request.AllowMultiSelect = Options.testFlag(ofAllowMultiSelect);
    request.OverwritePrompt = Options.testFlag(ofOverwritePrompt);
    const FileDialogResult result = app->Driver().ExecuteFileDialog(request);
    // An accepted result without files counts as cancelled, which also keeps first() below from
    // meeting an empty list.
    if (!result.Accepted || result.Files.isEmpty())
        return false;
    files_.clear();
    for (const QString& file : result.Files)
        files_.append(ApplyDefaultExt(file, DefaultExt));
    // Taken from files_ and not from the result, so it carries the default extension too.
    FileName = files_.first();
    FilterIndex = result.FilterIndex;
    return true;
}

} // namespace vcl
