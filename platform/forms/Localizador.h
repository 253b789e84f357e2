#pragma once

#include <QString>

namespace lang {
class TcxLocalizer;
}
namespace rtl {
class TComponent;
}

namespace forms {

// A grid-pack localiser whose one language is Portuguese, active: a plug-in
// whose texts are Portuguese owns one, so no window of it shows the grid
// pack's English (the empty grid, a refused editor value), with or without a
// translation file beside the host.
lang::TcxLocalizer* NovoLocalizadorPortugues(rtl::TComponent* dono, const QString& nome);

} // namespace forms
