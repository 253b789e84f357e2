#pragma once

#include <QSizeF>

namespace report {

// The unit in which a report's geometry (bands, items, margins) is written.
// Pixels are screen pixels at 96 per inch, as the report designers measured.
enum class Unit { Millimetres, Pixels, Points, Inches };

enum class PageOrientation { Portrait, Landscape };

double ToMillimetres(double value, Unit unit);
double FromMillimetres(double millimetres, Unit unit);

// A4 in millimetres, turned for landscape.
QSizeF A4Size(PageOrientation orientation);

} // namespace report
