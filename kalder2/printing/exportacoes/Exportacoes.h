#pragma once

#include <exception>
#include <functional>

namespace kalder2::printing {

// Where the print exports report an error: the plug-in sets its error
// handler when it starts and clears it when it ends.
using TRelatorErros = std::function<void(std::exception_ptr)>;
void DefineRelatorErros(TRelatorErros Relator);

} // namespace kalder2::printing
