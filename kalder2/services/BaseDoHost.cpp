/*
 * Returns the current library's database, or null without library or data module; the role
 * password comes from a static call.
 */
#include "services/BaseDoHost.h"

#include "bridge/Library.h"
#include "bridge/U_Datamodule_Library.h"

namespace kalder2 {

data::TDatabase* BaseDoHost()
{
    Library* library = Library::Current();
    if (!library || !library->DataModule_Library)
        return nullptr;
    return library->DataModule_Library->Database1;
}

QString SenhaDoPapel()
{
    return TDataModule_Library::RolePassword();
}

} // namespace kalder2
