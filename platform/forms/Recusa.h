#pragma once

#include "vcl/Types.h"

#include <QString>

namespace vcl {
class TControl;
}

namespace forms {

// Refuses what the user asked for: shows `texto` with OK from `janela`'s
// application, then abandons the action silently (EAbort). The one spelling
// of "message, then abort".
[[noreturn]] void Recusa(vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo = vcl::mtWarning);

} // namespace forms
