#pragma once

#include "vcl/Types.h"

#include <QString>

#include <functional>

namespace vcl {
class TControl;
}

namespace forms {

// Refuses what the user asked for: shows `texto` with OK from `janela`'s
// application, then abandons the action silently (EAbort). The one spelling
// of "message, then abort".
[[noreturn]] void Recusa(vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo = vcl::mtWarning);

// The same, with `depois` run once the message is closed and before the
// abort: for what the refusal leaves behind, such as the focus on the field
// to mend. Moving the focus before the message would run the exit handler of
// the field being left first, so the order matters.
[[noreturn]] void Recusa(
    vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo, const std::function<void()>& depois);

// The same with the message's own buttons, for the refusals that answer
// with another button than OK.
[[noreturn]] void Recusa(
    vcl::TControl* janela, const QString& texto, vcl::TMsgDlgType tipo, const vcl::TMsgDlgButtons& botoes);

} // namespace forms
