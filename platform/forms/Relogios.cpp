#include "forms/Relogios.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>

namespace forms {

bool RelogiosConcordam(double servidor, double local)
{
    // Compared in whole milliseconds, so that exactly three hours passes
    // whatever the rounding of the day fractions.
    const qint64 diferenca = std::llround((servidor - local) * 86400000.0);
    return std::llabs(diferenca) <= qint64(3) * 3600 * 1000;
}

} // namespace forms
