#pragma once

#include "vcl/Guard.h"

namespace testsupport {

// A click as the user makes it, through the event guard: an error goes to the
// application, as from the window system.
template <class B> void Clica(B* botao)
{
    vcl::Dispatch(botao, [botao] { botao->Click(); });
}

} // namespace testsupport
