#pragma once

namespace forms {

// Whether the server's clock and the workstation's (day numbers) are close
// enough to open a list window: three hours (0.125 day) either way, exactly
// three hours included.
bool RelogiosConcordam(double servidor, double local);

} // namespace forms
