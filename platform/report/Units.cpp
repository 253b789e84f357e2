/*
 * Converts lengths to and from millimetres with one factor per unit, used as multiplier one way
 * and divisor the other, so the two directions stay inverse: 96 pixels, 72 points or 1 inch give
 * 25.4 mm.
 */
#include "report/Units.h"

namespace report {

namespace {

double MillimetresPer(Unit unit)
{
    switch (unit) {
    case Unit::Millimetres:
        return 1.0;
    case Unit::Pixels:
        return 25.4 / 96.0;
    case Unit::Points:
        return 25.4 / 72.0;
    case Unit::Inches:
        return 25.4;
    }
    return 1.0;
}

} // namespace

double ToMillimetres(double value, Unit unit)
{
    return value * MillimetresPer(unit);
}

double FromMillimetres(double millimetres, Unit unit)
{
    return millimetres / MillimetresPer(unit);
}

QSizeF A4Size(PageOrientation orientation)
{
    return orientation == PageOrientation::Portrait ? QSizeF(210.0, 297.0) : QSizeF(297.0, 210.0);
}

} // namespace report
