// The order windows' tests run without the library's data module: no
// session of its own can be opened, so the credit refresh that needs one
// reads the figures as they stand.
#include "services/BaseDoHost.h"

namespace kalder2 {

data::TDatabase* BaseDoHost()
{
    return nullptr;
}

QString SenhaDoPapel()
{
    return {};
}

} // namespace kalder2
