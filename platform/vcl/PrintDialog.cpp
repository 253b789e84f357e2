/*
 * Copies the dialog's fields into a request, lets the application's UI driver run it, and copies
 * the choices back when the driver reports success. The dialog must belong to an application,
 * which supplies the driver.
 */
#include "vcl/PrintDialog.h"

#include "vcl/Application.h"
#include "vcl/VclExceptions.h"

namespace vcl {

TPrintDialog::TPrintDialog(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

bool TPrintDialog::Execute()
{
    TApplication* app = TApplication::Of(this);
    if (!app)
        throw EInvalidOperation(QStringLiteral("O diálogo \"%1\" não pertence a uma aplicação").arg(Name()));
    PrintRequest request;
    request.Mode = Mode();
    request.PrinterName = PrinterName;
    request.OutputFileName = FileName;
    request.Copies = Copies;
    request.FromPage = FromPage;
    request.ToPage = ToPage;
    request.MinPage = MinPage;
    request.MaxPage = MaxPage;
    request.Collate = Collate;
    // Returning here leaves the fields as they were before the call. The page limits are only
    // passed in and are not read back afterwards.
    if (!app->Driver().ExecutePrintDialog(request))
        return false;
    PrinterName = request.PrinterName;
    FileName = request.OutputFileName;
    Copies = request.Copies;
    FromPage = request.FromPage;
    ToPage = request.ToPage;
    Collate = request.Collate;
    return true;
}

} // namespace vcl
